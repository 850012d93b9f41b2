/*
 * Lets the user log the trading service in again under another account, working on the branch list
 * and service id that Prepare stores beforehand. The chosen market decides which branches are
 * listed, and the rows carry indexes back into that list, so later steps read the full branch
 * record instead of parsing the row's text. OK runs a chain of checks, writes branch, market,
 * account and password into the shared login record and only then asks the session manager to log
 * in. The dialog can be closed while that login runs, so its state is checked again afterwards.
 */
#include "qo/trade/ZAVReLoginDlg.h"

#include <algorithm>
#include <cstring>

#include "NXProxy2/TSObject.h"
#include "qo/base/AppWnd.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/session/UidMgr.h"
#include "win/Module.h"

namespace {
constexpr UINT kZrlCaptionId = 57344;
constexpr UINT kZrlStockText = 37497;
constexpr UINT kZrlFuturesText = 37498;
constexpr UINT kZrlNoAccount = 59394;
constexpr UINT kZrlNoPassword = 59388;
constexpr UINT kZrlDuplicate = 37050;
constexpr UINT kZrlBranchUnreadable = 37092;
constexpr UINT kZrlCancelText = 59251;
// Shown when a failed re-login leaves no error text of its own.
constexpr UINT kZrlLoginFailed = 37047;
constexpr int kZrlAbortResult = 1;

std::string ZrlRes(UINT id) { return win::LoadStringText(id); }

// Blanks inside the text stay: " 12 34 " has begin 1 and end 5, which gives the five characters
// "12 34". Text of blanks alone comes back empty, so OnOK's empty checks catch it too.
std::string ZrlTrimmed(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return std::string();
  const auto end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

// A zero-terminated text of a fixed field (its end when no terminator).
std::string ZrlField(const char* field, size_t size) {
  // strnlen stops at size, so a field filled to its last byte is not read past its end.
  return std::string(field, strnlen(field, size));
}
}  // namespace

ZAVReLoginDlg::ZAVReLoginDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 200, 100,
              ZrlRes(kZrlCaptionId));
}

ZAVReLoginDlg::~ZAVReLoginDlg() {
  if (m_pBranches) m_pBranches->Release();
}

void ZAVReLoginDlg::Prepare(ITSConfig* pBranches, const std::string& serviceId) {
  // The new reference is taken before the old one is released; with the same list passed twice,
  // the other order could free it in between.
  if (pBranches) pBranches->AddRef();
  if (m_pBranches) m_pBranches->Release();
  m_pBranches = pBranches;
  m_strServiceId = serviceId;
}

// "12345" gets 7 - 5 = 2 zeros and becomes "0012345". The early return also protects the unsigned
// subtraction, which would wrap for accounts longer than seven characters.
std::string ZAVReLoginDlg::PadAccount(const std::string& account) {
  if (account.size() >= static_cast<size_t>(kAccountDigits)) return account;
  return std::string(static_cast<size_t>(kAccountDigits) - account.size(), '0') + account;
}

BOOL ZAVReLoginDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The coordinates below are dialog units; MapDialogRect turns them into pixels for the dialog's
  // font.
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_labelKind.Create("市場", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 9, 47, 19), this, 0xFFFF);
  m_comboKind.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL,
                     rc(50, 7, 193, 67), this, kKindCombo);
  m_labelBranch.Create("分公司", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 25, 47, 35), this, 0xFFFF);
  m_comboBranch.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL,
                       rc(50, 23, 193, 123), this, kBranchCombo);
  m_labelAccount.Create("帳號", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 41, 47, 51), this, 0xFFFF);
  m_editAccount.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                       rc(50, 39, 193, 51), this, kAccountEdit);
  m_labelPassword.Create("密碼", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 57, 47, 67), this, 0xFFFF);
  m_editPassword.Create(
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD,
      rc(50, 55, 193, 67), this, kPasswordEdit);
  m_btnOk.Create("確定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(86, 78, 136, 92),
                 this, IDOK);
  m_btnCancel.Create(ZrlRes(kZrlCancelText).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     rc(143, 78, 193, 92), this, IDCANCEL);

  const int stock = m_comboKind.AddString(ZrlRes(kZrlStockText).c_str());
  // The kind travels as item data, so SelectedKind does not depend on the row order or the shown
  // text.
  m_comboKind.SetItemData(stock, kKindStock);
  const int futures = m_comboKind.AddString(ZrlRes(kZrlFuturesText).c_str());
  m_comboKind.SetItemData(futures, kKindFutures);
  const CLoginInfo* login = GetLoginInfo();
  const int kind = login ? login->m_tradeLoginSetting.m_nTradeMethod : 0;
  // Any stored method other than futures, including 0 when there is no login record, preselects
  // stock.
  m_comboKind.SetCurSel(kind == kKindFutures ? futures : stock);
  // Has to follow SetCurSel, because the list depends on the selected kind and a selection made in
  // code sends no CBN_SELCHANGE.
  FillBranches();
  return TRUE;
}

int ZAVReLoginDlg::SelectedKind() const {
  const int sel = m_comboKind.GetCurSel();
  return sel < 0 ? kKindStock : static_cast<int>(m_comboKind.GetItemData(sel));
}

void ZAVReLoginDlg::FillBranches() {
  m_comboBranch.ResetContent();
  const char* letter = SelectedKind() == kKindFutures ? "F" : "S";
  const int count = m_pBranches ? m_pBranches->GetBranchCount() : 0;
  for (int i = 0; i < count; ++i) {
    NXP_BRANCH_INFO record;
    // The result of GetBranchInfo is not looked at here: a record it leaves untouched stays zero,
    // has an empty code and is skipped below.
    std::memset(&record, 0, sizeof record);
    m_pBranches->GetBranchInfo(i, &record);
    const std::string code = ZrlField(record.szCode, sizeof record.szCode);
    if (code.empty() || ZrlField(record.szMarket, sizeof record.szMarket) != letter) continue;
    const std::string item = ZrlField(record.szName, sizeof record.szName) + "-" + code;
    const int index = m_comboBranch.AddString(item.c_str());
    // Rows and list indexes differ once other markets are filtered out: if record 0 is "F" and
    // record 1 is "S", the first stock row carries 1.
    m_comboBranch.SetItemData(index, static_cast<DWORD_PTR>(i));
  }
  // With no matching branch this selects nothing, and ReadSelectedBranch then returns FALSE.
  m_comboBranch.SetCurSel(0);
}

BOOL ZAVReLoginDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kKindCombo && HIWORD(wParam) == CBN_SELCHANGE) {
    FillBranches();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL ZAVReLoginDlg::ReadSelectedBranch(NXP_BRANCH_INFO& record) const {
  std::memset(&record, 0, sizeof record);
  const int sel = m_comboBranch.GetCurSel();
  if (sel < 0 || !m_pBranches) return FALSE;
  const int index = static_cast<int>(m_comboBranch.GetItemData(sel));
  return m_pBranches->GetBranchInfo(index, &record) == S_OK ? TRUE : FALSE;
}

// Expects the account already padded, since the comparison is exact: code "B1" and account
// "0012345" are looked up as "B1-0012345". Without a current user record nothing counts as held,
// and the scan ends at the first null entry.
BOOL ZAVReLoginDlg::IsDuplicate(const std::string& account) {
  CUidMgr* uids = GetUidMgrArray().FindTradeService(m_strServiceId);
  const CUidRecord* user = uids ? uids->FindByUid(uids->GetCurrentUid()) : nullptr;
  if (!user) return FALSE;
  for (const auto& held : user->m_arrAccounts) {
    if (!held) break;
    NXP_BRANCH_INFO branch;
    if (!ReadSelectedBranch(branch)) {
      ShowMessageBoxId(this, kZrlBranchUnreadable, 0);
      return FALSE;
    }
    const std::string wanted = ZrlField(branch.szCode, sizeof branch.szCode) + "-" + account;
    if (ZrlField(held->szAccount, sizeof held->szAccount) == wanted) {
      ShowMessageBoxId(this, kZrlDuplicate, 0);
      return TRUE;
    }
  }
  return FALSE;
}

void ZAVReLoginDlg::OnOK() {
  m_bLoginStarted = 1;
  std::string account, password;
  m_editAccount.GetWindowText(account);
  m_editPassword.GetWindowText(password);
  account = ZrlTrimmed(account);
  const std::string trimmed = ZrlTrimmed(password);
  std::fill(password.begin(), password.end(), '\0');
  password = trimmed;
  auto wipe = [&password] { std::fill(password.begin(), password.end(), '\0'); };
  if (account.empty()) {
    ShowMessageBoxId(this, kZrlNoAccount, 0);
    m_editAccount.SetFocus();
    return;
  }
  if (password.empty()) {
    ShowMessageBoxId(this, kZrlNoPassword, 0);
    m_editPassword.SetFocus();
    return;
  }
  // Padding comes before the duplicate check and the login record, so both see the same
  // seven-digit form, and the user sees it in the edit field.
  account = PadAccount(account);
  m_editAccount.SetWindowText(account.c_str());
  if (IsDuplicate(account)) {
    wipe();
    return;
  }
  NXP_BRANCH_INFO branch;
  if (!ReadSelectedBranch(branch)) {
    wipe();
    ShowMessageBoxId(this, kZrlBranchUnreadable, 0);
    return;
  }
  if (CLoginInfo* login = GetLoginInfo()) {
    login->SetBranch(ZrlField(branch.szCode, sizeof branch.szCode));
    CTradeLoginSetting& s = login->m_tradeLoginSetting;
    const int kind = SelectedKind();
    s.m_nTradeMethod = kind;
    // Only the chosen market's account number is replaced; the other market's stays as it was.
    if (kind == kKindStock)
      s.m_strTradeIVACNO = account;
    else
      s.m_strTradeFOID = account;
    login->SetPassword(password);
  }
  // The login record has been given the password by now, and ReLogin takes none as an argument.
  wipe();
  std::string error;
  if (ReLogin(error)) {
    // Cancel may already have ended the dialog while ReLogin was running, so it is ended here only
    // if it is still open.
    if (IsWindow(m_hWnd) && !IsEnded()) EndDialog(IDOK);
    return;
  }
  // A login that failed because the dialog was closed shows no error.
  if (!IsWindow(m_hWnd) || IsEnded()) return;
  if (error.empty()) error = ZrlRes(kZrlLoginFailed);
  ShowMessageBox(this, error.c_str(), 0);
}

// A running request is aborted before the base class closes the dialog; clearing the flag keeps a
// further cancel from aborting again.
void ZAVReLoginDlg::OnCancel() {
  if (m_bLoginStarted) {
    AbortLogin();
    m_bLoginStarted = 0;
  }
  CDialog::OnCancel();
}

// Without a session manager it returns 0 and leaves errorText alone, so OnOK falls back to its
// general failure text.
int ZAVReLoginDlg::ReLogin(std::string& errorText) {
  CMgrNX2* mgr = GetMgrNX();
  if (!mgr) return 0;
  const int index = mgr->FindTradeServiceIndex(m_strServiceId);
  // The service's own index, so that a re-login of a service that is not the first one does not
  // log the first one in.
  const int result = mgr->ReloginTradeService(m_strServiceId, index < 0 ? 0 : index, this, -1);
  if (!result) errorText = mgr->GetLastError();
  return result;
}

void ZAVReLoginDlg::AbortLogin() {
  if (CMgrNX2* mgr = GetMgrNX()) mgr->GetRequestTracker().Abort(kZrlAbortResult);
}
