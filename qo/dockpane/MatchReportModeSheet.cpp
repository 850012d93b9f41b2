/*
 * Edits the match report pane's settings on two pages, one for display and one for accounts, which
 * both work on the sheet's working data. Each page reads that data when its dialog starts and
 * writes it back in SaveToModeData. An account is added in two steps: Add sends a verification
 * request and locks the buttons, then the answer arrives as a window message and either enters the
 * account or shows why not. m_nRequestId ties an answer to its request, with 0 for none, and
 * Unlock ends the request in both the answered and the abandoned case.
 */
#include "qo/dockpane/MatchReportModeSheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/dockpane/DockSheetCopy.h"
#include "qo/marketdata/ReportServerInfo.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/mode/ModePageControls.h"
#include "qo/pane/PaneShared.h"
#include "qo/session/Entitlements.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "win/Dc.h"
#include "win/Messages.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CMatchReportModeSheet, CModePropertySheet)

namespace {

using pane::shared::IDS_DEFAULT_DIGIT_FACE;
using pane::shared::IDS_DEFAULT_TEXT_FACE;
using pane::shared::kChild;
using pane::shared::kIconBitmap;
using pane::shared::kIconMask;
using pane::shared::kPageStyle;

// The first of three consecutive text ids, 44002 to 44004, for the speeds 1 to 3 in that order.
constexpr UINT kMrFirstSpeedText = 44002;
constexpr int kMrAccountFeature = 14;
constexpr int kMrAddImage = 5;
constexpr int kMrDeleteImage = 7;
// The same seven places that NormalizeAccount pads a short account number to.
constexpr UINT kMrAccountLimit = 7;
constexpr UINT kMrPasswordLimit = 10;

// Messages of the accounts page.
constexpr UINT kMrNotLoggedIn = 57602;
constexpr UINT kMrFeatureRefused = 57603;
constexpr UINT kMrNoAccount = 57605;
constexpr UINT kMrDuplicate = 50274;
constexpr UINT kMrListFull = 50278;

// The id after IDC_MR_FIRST_SEPARATOR is taken too: the page has two separators and counts up from
// the first.
enum : UINT {
  IDC_MR_LIST = 1178,
  IDC_MR_BAR = 1179,
  IDC_MR_SPEED = 1290,
  IDC_MR_FONT_SIZE = 1291,
  IDC_MR_TEXT_FACE = 1292,
  IDC_MR_DIGIT_FACE = 1293,
  IDC_MR_TITLE = 1208,
  IDC_MR_KIND_1 = 1209,
  IDC_MR_KIND_2 = 1210,
  IDC_MR_FIRST_SEPARATOR = 1151,
};

enum : UINT {
  IDC_MR_ACCOUNT = 1121,
  IDC_MR_PASSWORD = 1122,
  IDC_MR_ADD = 1101,
  IDC_MR_DELETE = 1102,
  IDC_MR_ACCOUNTS = 1240,
};

// Copies at most size - 1 bytes into a zeroed field, so the text is terminated even when it is
// cut: an 8-byte field keeps 7 characters. The size must be at least 1, or the subtraction wraps
// around.
void MrCopyField(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// A page without this kind of sheet as parent gets one shared fallback object, so callers need no
// null check, but what they write there reaches no sheet.
CMatchReportModeData& MrDataOf(CModePropertyPage* pPage) {
  auto* sheet = DYNAMIC_DOWNCAST(CMatchReportModeSheet, pPage->GetParentWnd());
  static CMatchReportModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

}  // namespace

// Brings digit accounts to one spelling, so that the same number typed in different ways compares
// equal: "123" becomes "0000123". Empty texts, texts with other characters and runs of zeros come
// back unchanged.
std::string match_report::NormalizeAccount(const std::string& account) {
  if (account.empty() ||
      !std::all_of(account.begin(), account.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return account;
  // Long digit runs are compared as text: only their value's being 0 matters.
  if (account.find_first_not_of('0') == std::string::npos) return account;
  const std::string digits = account.substr(account.find_first_not_of('0'));
  // Longer numbers lose their leading zeros and are not cut: "0012345678" gives "12345678".
  if (digits.size() >= 7) return digits;
  return std::string(7 - digits.size(), '0') + digits;
}

// Gives the text id for a failed verification, or 0 for no message. The status counts only with
// answer 0: answer 0 with status 8 gives 50301, while answer 3 gives 57607 whatever the status.
UINT match_report::VerifyAnswerMessage(WPARAM nAnswer, int nStatus) {
  switch (nAnswer) {
    case 0:
      switch (nStatus) {
        case 7:
          return 50300;
        case 8:
          return 50301;
        case 9:
          return 50302;
        case 10:
          return 57604;
        case 12:
          return 50303;
        default:
          return 0;
      }
    case 1:
      return 50276;
    case 2:
    case 9:
      return 50308;
    case 3:
      return 57607;
    case 4:
      return 57606;
    case 5:
      return 50304;
    default:
      return 0;
  }
}

KELParamVerify match_report::MakeVerifyRecord(const std::string& server2, const std::string& bid,
                                              const std::string& account, const std::string& userId,
                                              const std::string& password) {
  // The braces zero the whole record, so fields not filled here hold zeros rather than stack
  // contents.
  KELParamVerify record{};
  MrCopyField(record.szServer, sizeof(record.szServer), server2);
  MrCopyField(record.szBID, sizeof(record.szBID), bid);
  MrCopyField(record.szAccount, sizeof(record.szAccount), account);
  MrCopyField(record.szUserID, sizeof(record.szUserID), userId);
  MrCopyField(record.szPassword, sizeof(record.szPassword), password);
  return record;
}

// ---- CMatchReportDisplayPage ----

CMatchReportDisplayPage::CMatchReportDisplayPage() : CModePropertyPage(kTemplateId) {
  SetTemplate(kPageStyle, 260, 130, "顯示");
}

CMatchReportModeData& CMatchReportDisplayPage::Data() { return MrDataOf(this); }

BOOL CMatchReportDisplayPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
  const DWORD radio = kChild | BS_AUTORADIOBUTTON;
  const DWORD combo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  // WS_GROUP on the first radio button and again on the speed list marks where the radio group
  // starts and ends, which the arrow keys follow.
  m_radList.Create("清單", radio | WS_GROUP | WS_TABSTOP, Dlu(8, 8, 70, 20), this, IDC_MR_LIST);
  m_radBar.Create("跑馬燈", radio, Dlu(74, 8, 140, 20), this, IDC_MR_BAR);
  m_labels[0].Create("速度", kChild, Dlu(146, 10, 172, 20), this);
  m_cboSpeed.Create(combo | WS_GROUP, Dlu(174, 8, 252, 80), this, IDC_MR_SPEED);
  m_seps[0].Create("", kChild, Dlu(8, 26, 252, 28), this, IDC_MR_FIRST_SEPARATOR);
  m_labels[1].Create("字型", kChild, Dlu(8, 36, 40, 46), this);
  m_cboSize.Create(combo, Dlu(42, 34, 90, 120), this, IDC_MR_FONT_SIZE);
  m_cboTextFace.Create(combo, Dlu(94, 34, 172, 120), this, IDC_MR_TEXT_FACE);
  m_cboDigitFace.Create(combo, Dlu(176, 34, 252, 120), this, IDC_MR_DIGIT_FACE);
  m_seps[1].Create("", kChild, Dlu(8, 52, 252, 54), this, IDC_MR_FIRST_SEPARATOR + 1);
  m_chkTitle.Create("顯示標題", check, Dlu(8, 60, 80, 72), this, IDC_MR_TITLE);
  m_labels[2].Create("回報", kChild, Dlu(8, 80, 40, 90), this);
  m_chkKind1.Create("委託", check, Dlu(42, 78, 100, 90), this, IDC_MR_KIND_1);
  m_chkKind2.Create("成交", check, Dlu(104, 78, 160, 90), this, IDC_MR_KIND_2);
  // The separator windows just mark positions: they stay hidden, and OnPaint draws the lines by
  // their ids.
  for (CStatic& sep : m_seps) sep.ShowWindow(SW_HIDE);
  // Loading comes last because it fills and checks the controls created above.
  LoadFromModeData();
  return TRUE;
}

void CMatchReportDisplayPage::OnPaint() {
  CPaintDC dc(this);
  for (UINT i = 0; i < 2; ++i) DrawSeparator(&dc, this, IDC_MR_FIRST_SEPARATOR + i);
}

void CMatchReportDisplayPage::LoadFromModeData() {
  CMatchReportModeData& data = Data();
  // A show type other than 0 or 1 leaves both radio buttons as they are. If neither is checked,
  // saving then stores 0.
  if (data.GetShowType() == 0) {
    SetButtonCheck(m_radList, TRUE);
    SetButtonCheck(m_radBar, FALSE);
    m_cboSpeed.EnableWindow(FALSE);
  } else if (data.GetShowType() == 1) {
    SetButtonCheck(m_radList, FALSE);
    SetButtonCheck(m_radBar, TRUE);
    m_cboSpeed.EnableWindow(TRUE);
  }
  // The lists are emptied before they are filled, so a repeated load does not double their
  // entries.
  m_cboTextFace.ResetContent();
  m_cboDigitFace.ResetContent();
  for (const auto& [key, face] : GetInstalledFontFaces()) {
    m_cboTextFace.AddString(face.c_str());
    m_cboDigitFace.AddString(face.c_str());
  }
  m_cboSize.Fill();
  m_cboSize.SelectSize(data.GetFontSize());
  SelectFaceOrDefault(m_cboTextFace, data.GetTextFontFace(), IDS_DEFAULT_TEXT_FACE);
  SelectFaceOrDefault(m_cboDigitFace, data.GetDigitFontFace(), IDS_DEFAULT_DIGIT_FACE);
  m_cboSpeed.ResetContent();
  for (UINT i = 0; i < 3; ++i)
    m_cboSpeed.AddString(win::LoadStringText(kMrFirstSpeedText + i).c_str());
  const int speed = data.GetSpeed();
  // The positions 0, 1 and 2 stand for the speeds 1, 2 and 3, and any other stored speed shows as
  // 3. SaveToModeData maps back the same way, with no selection stored as 3.
  m_cboSpeed.SetCurSel(speed == 1 ? 0 : speed == 2 ? 1 : 2);
  SetButtonCheck(m_chkTitle, data.GetShowTitle());
  SetButtonCheck(m_chkKind1, FALSE);
  SetButtonCheck(m_chkKind2, FALSE);
  // GetDisTypes turns an empty list into both kinds, so a pane saved with neither box ticked comes
  // back with both ticked.
  for (int type : data.GetDisTypes()) {
    if (type == 1) SetButtonCheck(m_chkKind1, TRUE);
    if (type == 2) SetButtonCheck(m_chkKind2, TRUE);
  }
}

BOOL CMatchReportDisplayPage::SaveToModeData() {
  CMatchReportModeData& data = Data();
  // The list wins when both buttons are checked or neither is; the bar needs to be the one
  // checked.
  data.SetShowType(!IsButtonChecked(m_radList) && IsButtonChecked(m_radBar) ? 1 : 0);
  const int sel = m_cboSpeed.GetCurSel();
  data.SetSpeed(sel == 0 ? 1 : sel == 1 ? 2 : 3);
  data.SetFontSize(m_cboSize.GetSelSize());
  data.SetTextFontFace(SelectedComboText(m_cboTextFace));
  data.SetDigitFontFace(SelectedComboText(m_cboDigitFace));
  data.SetShowTitle(IsButtonChecked(m_chkTitle) ? 1 : 0);
  std::vector<int> types;
  if (IsButtonChecked(m_chkKind1)) types.push_back(1);
  if (IsButtonChecked(m_chkKind2)) types.push_back(2);
  data.SetDisTypes(types);
  return TRUE;
}

BOOL CMatchReportDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (id == IDC_MR_LIST || id == IDC_MR_BAR)) {
    // Both buttons are set explicitly from the clicked id, and the speed list follows, since the
    // speed matters for the bar alone.
    SetButtonCheck(m_radList, id == IDC_MR_LIST);
    SetButtonCheck(m_radBar, id == IDC_MR_BAR);
    m_cboSpeed.EnableWindow(id == IDC_MR_BAR);
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CMatchReportAccountPage ----

CMatchReportAccountPage::CMatchReportAccountPage() : CModePropertyPage(kTemplateId) {
  SetTemplate(kPageStyle, 260, 150, "帳號");
}

CMatchReportAccountPage::~CMatchReportAccountPage() {
  // The record may hold a typed password.
  std::memset(&m_verify, 0, sizeof(m_verify));
}

CMatchReportModeData& CMatchReportAccountPage::Data() { return MrDataOf(this); }

// Registers the window with the stock manager for its notices. OnDestroy takes the same handle off
// again, so the manager keeps no handle of a destroyed window.
int CMatchReportAccountPage::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CModePropertyPage::OnCreate(lpCreateStruct) == -1) return -1;
  if (g_pStockMgr) g_pStockMgr->AddNotifyWnd(m_hWnd);
  return 0;
}

void CMatchReportAccountPage::OnDestroy() {
  if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  // A request still running is released while the window exists, as its answer would have no
  // window to go to.
  if (m_bPending) KELRelease(m_nRequestId);
  m_bPending = FALSE;
  CModePropertyPage::OnDestroy();
}

BOOL CMatchReportAccountPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  m_labels[0].Create("帳號", kChild, Dlu(8, 10, 36, 20), this);
  m_edtAccount.Create(kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, Dlu(38, 8, 100, 20), this,
                      IDC_MR_ACCOUNT);
  m_labels[1].Create("密碼", kChild, Dlu(106, 10, 134, 20), this);
  m_edtPassword.Create(kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD,
                       Dlu(136, 8, 200, 20), this, IDC_MR_PASSWORD);
  m_btnAdd.Create("", kChild | WS_TABSTOP, Dlu(206, 7, 220, 21), this, IDC_MR_ADD);
  m_btnDelete.Create("", kChild | WS_TABSTOP, Dlu(224, 7, 238, 21), this, IDC_MR_DELETE);
  m_sep.Create("", kChild, Dlu(8, 26, 252, 28), this, 1151);
  m_lstAccounts.Create(
      kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
      Dlu(8, 32, 252, 142), this, IDC_MR_ACCOUNTS);
  // Hidden like the separators of the display page: it gives OnPaint the place for the line.
  m_sep.ShowWindow(SW_HIDE);
  LoadFromModeData();
  m_btnAdd.SetBitmap(kIconBitmap, 16, 16, kMrAddImage, kIconMask);
  m_btnDelete.SetBitmap(kIconBitmap, 16, 16, kMrDeleteImage, kIconMask);
  m_edtAccount.SetLimitText(kMrAccountLimit);
  m_edtPassword.SetLimitText(kMrPasswordLimit);
  return FALSE;
}

void CMatchReportAccountPage::OnPaint() {
  CPaintDC dc(this);
  DrawSeparator(&dc, this, 1151);
}

void CMatchReportAccountPage::LoadFromModeData() {
  CMatchReportModeData& data = Data();
  // Items and columns are both removed first, so a second load starts from an empty list and adds
  // the one column again, as wide as the list's client area.
  m_lstAccounts.DeleteAllItems();
  while (m_lstAccounts.GetColumnCount() > 0) m_lstAccounts.DeleteColumn(0);
  CRect client;
  m_lstAccounts.GetClientRect(&client);
  m_lstAccounts.InsertColumn(0, "帳號", LVCFMT_LEFT, client.Width());
  // Accounts verified with another report service are not shown (and the next save replaces
  // them); when the entry cannot be read they are taken as they are.
  std::vector<std::string> accounts;
  std::string first, second;
  if (!GetReportServerInfo(first, second, 0, FALSE) || data.GetBID() == first)
    accounts = data.GetAccounts();
  // The limit is applied to the stored accounts before the filter below, so fewer than
  // kMaxAccounts may be shown even when more are stored.
  if (accounts.size() > static_cast<size_t>(match_report::kMaxAccounts))
    accounts.resize(match_report::kMaxAccounts);
  // Only the accounts the report service serves this user are shown.
  for (const std::string& account : accounts)
    if (!account.empty() && (!g_pStockMgr || g_pStockMgr->IsListedID(account)))
      m_lstAccounts.InsertItem(m_lstAccounts.GetItemCount(), account.c_str());
  UpdateDeleteButton();
}

BOOL CMatchReportAccountPage::SaveToModeData() {
  // The data gets exactly the accounts in the list, so those that loading filtered out are dropped
  // by this save.
  CMatchReportModeData& data = Data();
  std::vector<std::string> accounts;
  for (int i = 0; i < m_lstAccounts.GetItemCount(); ++i)
    accounts.push_back(m_lstAccounts.GetItemText(i, 0));
  data.SetAccounts(accounts);
  std::string first, second;
  // The service id is stored beside the accounts because later reads compare it with the current
  // one. If it cannot be read, the earlier id stays.
  if (GetReportServerInfo(first, second, 0, TRUE)) data.SetBID(first);
  return TRUE;
}

// Deleting needs both an entry and a selection mark. The mark is -1 while nothing has been marked.
void CMatchReportAccountPage::UpdateDeleteButton() {
  m_btnDelete.EnableWindow(m_lstAccounts.GetItemCount() > 0 &&
                           m_lstAccounts.GetSelectionMark() >= 0);
}

std::string CMatchReportAccountPage::ReadEdits(std::string& password) {
  std::string account;
  m_edtAccount.GetWindowText(account);
  m_edtPassword.GetWindowText(password);
  account = match_report::NormalizeAccount(account);
  // The normalized number is written back because OnVerifyAnswer takes the account from the edit
  // when the answer comes, and would otherwise enter it as typed.
  m_edtAccount.SetWindowText(account.c_str());
  return account;
}

// Checks login, entitlement and account in this order and stops with a message at the first that
// fails, before anything is sent. The account enters the list later, in OnVerifyAnswer.
void CMatchReportAccountPage::Add() {
  if (!QOVIsLogin()) {
    ShowMessageBoxId(this, kMrNotLoggedIn, 0);
    return;
  }
  if (!IsFeatureAllowed(kMrAccountFeature)) {
    ShowMessageBoxId(this, kMrFeatureRefused, 0);
    return;
  }
  std::string password;
  const std::string account = ReadEdits(password);
  if (account.empty()) {
    ShowMessageBoxId(this, kMrNoAccount, 0);
    return;
  }
  std::string first, second;
  GetReportServerInfo(first, second, 0, TRUE);
  CLoginInfo* login = GetLoginInfo();
  const std::string user = login ? login->Name() : std::string();
  // The record takes the second server value as its server and the first as its service id, the
  // reverse of the order in which they are read.
  m_verify = match_report::MakeVerifyRecord(second, first, account, user, password);
  QoLog().Write(QOLOG_TRACE, "Send Add account Message to Server\n");
  const int sent = KELVerify(&m_verify, &m_nRequestId);
  // The password is not kept beyond the request.
  std::memset(m_verify.szPassword, 0, sizeof(m_verify.szPassword));
  // A request counts as started when the call succeeds and yields a non-zero id. Otherwise the id
  // goes back to 0 and the buttons stay usable, since nothing would come to unlock them.
  if (!sent || m_nRequestId == 0) {
    QoLog().Write(QOLOG_INFO,
                  "CMatchReportAccountPage: the report service's account verification is not "
                  "available");
    m_nRequestId = 0;
    return;
  }
  QoLog().Write(QOLOG_TRACE, "LockButton\n");
  // The buttons stay locked until Unlock runs, after the answer or after Escape; m_bPending is
  // what lets Escape act on the request.
  m_btnAdd.EnableWindow(FALSE);
  m_btnDelete.EnableWindow(FALSE);
  m_bPending = TRUE;
}

// The duplicate test comes before the limit, so an account already in a full list is reported as a
// duplicate, not as one too many.
void CMatchReportAccountPage::AddAccepted(const std::string& account) {
  for (int i = 0; i < m_lstAccounts.GetItemCount(); ++i) {
    if (m_lstAccounts.GetItemText(i, 0) == account) {
      ShowMessageBoxId(this, kMrDuplicate, 0);
      return;
    }
  }
  if (m_lstAccounts.GetItemCount() >= match_report::kMaxAccounts) {
    ShowMessageBoxId(this, kMrListFull, 0);
    return;
  }
  m_lstAccounts.InsertItem(m_lstAccounts.GetItemCount(), account.c_str());
}

BOOL CMatchReportAccountPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                        LRESULT* pResult) {
  // The verification answer arrives as a message to this window, with the answer code in wParam
  // and the request id in lParam.
  if (message == KEL_NOTIFY_MESSAGE) {
    *pResult = OnVerifyAnswer(wParam, lParam);
    return TRUE;
  }
  return CModePropertyPage::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CMatchReportAccountPage::OnVerifyAnswer(WPARAM wParam, LPARAM lParam) {
  QoLog().Write(QOLOG_TRACE, "Get Server Notify\n");
  // Answers to another program's request, or to one given up with Escape, are not ours.
  if (m_nRequestId == 0 || lParam != static_cast<LPARAM>(m_nRequestId)) return 0;
  // Stays -1 when the answer is not 0 or no result can be had. With answer 0 that matches no
  // message, so the attempt ends silently.
  int status = -1;
  if (wParam == 0) {
    IKELVerify* verify = nullptr;
    if (KELGetInterfaceVerify(m_nRequestId, &verify))
      if (const KELVerifyResult* result = verify->GetResult()) status = result->nStatus;
  }
  if (wParam == 0 && status == match_report::kVerifyAccepted) {
    // The account the edit holds now: it stays editable while the request runs.
    std::string account;
    m_edtAccount.GetWindowText(account);
    if (!account.empty()) AddAccepted(account);
    // The edits are cleared on acceptance alone; after a refusal both keep their text, so that it
    // can be corrected and sent again.
    m_edtAccount.SetWindowText("");
    m_edtPassword.SetWindowText("");
  } else if (const UINT text = match_report::VerifyAnswerMessage(wParam, status)) {
    ShowMessageBoxId(this, text, 0);
  }
  m_edtAccount.SetFocus();
  m_edtAccount.SetSel(0, -1);
  // Comes last because it releases the request, and the result read above belongs to that request.
  Unlock();
  return 0;
}

// Ends a request for OnVerifyAnswer and Escape alike. Setting the id to 0 is what makes a late
// answer fail the test at the start of OnVerifyAnswer.
void CMatchReportAccountPage::Unlock() {
  if (m_nRequestId) KELRelease(m_nRequestId);
  m_nRequestId = 0;
  m_bPending = FALSE;
  QoLog().Write(QOLOG_TRACE, "Enable Button\n");
  m_btnAdd.EnableWindow(TRUE);
  // The delete button is not simply enabled: the list may be empty or have nothing marked.
  UpdateDeleteButton();
}

void CMatchReportAccountPage::Delete() {
  const int sel = m_lstAccounts.GetSelectionMark();
  if (sel < 0) return;
  m_lstAccounts.DeleteItem(sel);
  // The remaining texts are collected and the list is filled anew from them, which also drops
  // entries with an empty text.
  std::vector<std::string> rest;
  for (int i = 0; i < m_lstAccounts.GetItemCount(); ++i) {
    std::string text = m_lstAccounts.GetItemText(i, 0);
    if (!text.empty()) rest.push_back(std::move(text));
  }
  m_lstAccounts.DeleteAllItems();
  for (const std::string& text : rest)
    m_lstAccounts.InsertItem(m_lstAccounts.GetItemCount(), text.c_str());
  const int count = m_lstAccounts.GetItemCount();
  if (count > 0) {
    // The selection stays at the same position, or moves to the new last entry: deleting position
    // 2 of three leaves two entries and selects position 1.
    const int next = std::min(sel, count - 1);
    m_lstAccounts.SetItemState(next, LVIS_SELECTED, LVIS_SELECTED);
  }
  m_lstAccounts.SetFocus();
  UpdateDeleteButton();
}

// Returns TRUE when the key was used here; FALSE leaves it to the normal dialog handling. The
// edits are read first, so the account is normalized even when FALSE comes back.
BOOL CMatchReportAccountPage::OnEnter() {
  std::string password;
  const std::string account = ReadEdits(password);
  CWnd* focus = CWnd::GetFocus();
  const HWND focused = focus ? focus->GetSafeHwnd() : nullptr;
  if (focused && focused == m_edtAccount.GetSafeHwnd() && !account.empty()) {
    // With a password already typed the account can be sent at once; without one, Enter just moves
    // on to the password.
    if (!password.empty()) {
      Add();
      m_edtAccount.SetFocus();
    } else {
      m_edtPassword.SetFocus();
    }
    return TRUE;
  }
  if (focused && focused == m_edtPassword.GetSafeHwnd()) {
    // An empty account is not tested here, since Add has its own message for it.
    Add();
    m_edtAccount.SetFocus();
    return TRUE;
  }
  return FALSE;
}

BOOL CMatchReportAccountPage::PreTranslateMessage(MSG* pMsg) {
  // Key codes of letters are the capitals.
  if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'D') {
    Delete();
    return TRUE;
  }
  // Alt+A shares the path of Enter, so it adds an account while the focus is in one of the two
  // edits. With the focus elsewhere both keys go on to the base class.
  if ((pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'A') ||
      (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)) {
    if (OnEnter()) return TRUE;
  } else if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_bPending) {
    // Escape gives up the request; an answer that comes later is ignored.
    Unlock();
    return TRUE;
  }
  // Escape without a pending request ends up here too and keeps its usual meaning for the dialog.
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

BOOL CMatchReportAccountPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && id == IDC_MR_ADD) {
    Add();
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && id == IDC_MR_DELETE) {
    Delete();
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

BOOL CMatchReportAccountPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->idFrom == IDC_MR_ACCOUNTS &&
      (header->code == NM_CLICK || header->code == LVN_ITEMCHANGED)) {
    // The mark can change by mouse or by keyboard, so a click and an item change both refresh the
    // button.
    UpdateDeleteButton();
    return TRUE;
  }
  return CModePropertyPage::OnNotify(wParam, lParam, pResult);
}

// ---- CMatchReportModeSheet ----

CMatchReportModeSheet::CMatchReportModeSheet(CWnd* pParentWnd)
    : CModePropertySheet(kGuid, pParentWnd, CMatchReportModeData::kModeId) {
  // The pages are members of the sheet and are added by address, display first, so they live as
  // long as the sheet does.
  AddPage(&m_display);
  AddPage(&m_accounts);
}

BOOL CMatchReportModeSheet::OnInitDialog() {
  CModePropertySheet::OnInitDialog();
  static const char* const kCaptions[2] = {"(&G)", "(&I)"};
  // The two buttons get an empty rectangle and so take no visible space; their captions still
  // carry the access keys G and I. Their ids count up from kFirstJumpId.
  const CRect none(0, 0, 0, 0);
  for (int i = 0; i < 2; ++i)
    m_btnJumps[i].Create(kCaptions[i], WS_CHILD | WS_VISIBLE, none, this,
                         kFirstJumpId + static_cast<UINT>(i));
  return TRUE;
}

BOOL CMatchReportModeSheet::RestoreDefaults() {
  // Restoring and saving defaults pass the same copy function, so the fields that are saved as
  // defaults are the ones that come back. A change to one call needs the same change in the other.
  return RestoreDefaultsInto(m_data, &dock_sheet::CopyFontAndOwnFields);
}

BOOL CMatchReportModeSheet::SaveAsDefaults() {
  return SaveDefaultsFrom(m_data, &dock_sheet::CopyFontAndOwnFields);
}
