#include "qo/trade/UidAssocDlg.h"

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/session/UidMgr.h"
#include "qo/trade/UidLoginDlg.h"
#include "qoUI/QOIconButton.h"
#include "win/Module.h"
#include "win/TextCase.h"

namespace {
constexpr UINT kUadCaptionId = 57344;
constexpr UINT kUadLogoutFailed = 59345;
constexpr UINT kUadAlreadyLoggedIn = 59384;
constexpr UINT kUadAskRemove = 59385;
constexpr UINT kUadAskLogoutRemove = 59386;
constexpr UINT kUadNoUid = 59387;
constexpr UINT kUadNoPassword = 59388;
constexpr UINT kUadAskLogoutHead = 59389;
constexpr UINT kUadAskLogoutTail = 59391;
constexpr COLORREF kUadIconMask = RGB(192, 192, 192);
// Images of bitmap 55 for move up, move down and remove.
constexpr int kUadIconImages[] = {3, 4, 7};
constexpr int kUadIconStyle = 2;

std::string UadRes(UINT id) { return win::LoadStringText(id); }

std::string UadTrimmed(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return std::string();
  const auto end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

void UadWipe(std::string& secret) {
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}
}  // namespace

CWnd* GetParentWindow(CWnd* pWnd) { return pWnd ? pWnd->GetParent() : nullptr; }

CUidAssocDlg::CUidAssocDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 220, 170,
              UadRes(kUadCaptionId));
}

CUidAssocDlg::~CUidAssocDlg() = default;

BOOL CUidAssocDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_labelCurrent.Create("目前帳號", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 7, 57, 17), this,
                        0xFFFF);
  m_current.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(60, 7, 213, 17), this, kCurrentUidText);
  m_labelUid.Create("帳號", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 24, 57, 34), this, 0xFFFF);
  m_editUid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                   rc(60, 22, 155, 34), this, kUidEdit);
  m_labelPassword.Create("密碼", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 40, 57, 50), this, 0xFFFF);
  m_editPassword.Create(
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD,
      rc(60, 38, 155, 50), this, kPasswordEdit);
  m_btnAdd.Create("關聯", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                  rc(163, 22, 213, 36), this, kAddButton);
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
                rc(7, 58, 187, 146), this, kUidList);
  static const char* const kIconCaptions[] = {"", "", "", "登入", "登出"};
  for (int i = 0; i < 5; ++i) {
    auto& button = m_btnIcons[i];
    button = std::make_unique<CQOIconButton>();
    const int top = 58 + i * 18;
    button->Create(kIconCaptions[i], WS_CHILD | WS_VISIBLE, rc(192, top, 213, top + 14), this,
                   static_cast<UINT>(kUpButton + i));
    if (i < 3) button->SetBitmap(kIconBitmap, 16, 16, kUadIconImages[i], kUadIconMask);
    button->SetStyle(kUadIconStyle);
    button->SetNoFocus(TRUE);
  }
  m_btnClose.Create("關閉", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(163, 150, 213, 164), this,
                    kCloseButton);
  if (m_pUidMgr) ShowCurrentUid();
  FillList();
  return TRUE;
}

std::string CUidAssocDlg::CurrentUidText() const {
  if (!m_pUidMgr) return std::string();
  const std::string current = m_pUidMgr->GetCurrentUid();
  const CUidRecord* record = m_pUidMgr->FindByUid(current);
  return record && !record->m_strDispUid.empty() ? record->m_strDispUid : current;
}

void CUidAssocDlg::ShowCurrentUid() { m_current.SetWindowText(CurrentUidText().c_str()); }

BOOL CUidAssocDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kUidList) {
    if (code == LBN_SELCHANGE) UpdateButtons();
    return TRUE;
  }
  if (code != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (id) {
    case kAddButton:
      OnAddUid();
      return TRUE;
    case kCloseButton:
      EndDialog(0);
      return TRUE;
    case kUpButton:
      OnMoveUp();
      return TRUE;
    case kDownButton:
      OnMoveDown();
      return TRUE;
    case kRemoveButton:
      OnRemoveUid();
      return TRUE;
    case kLoginButton:
      OnLoginUid();
      return TRUE;
    case kLogoutButton:
      OnLogoutUid();
      return TRUE;
    case kNothingCommand:
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

// Enter associates the typed UID instead of closing the dialog.
void CUidAssocDlg::OnOK() { OnAddUid(); }

void CUidAssocDlg::FillList() {
  m_list.ResetContent();
  m_model.Clear();
  if (m_pUidMgr) {
    const std::string mainUid = m_pUidMgr->SetMainUid(std::string());
    for (int i = 0; i < m_pUidMgr->GetUidCount(); ++i) {
      const CUidRecord* record = m_pUidMgr->GetUidAt(i);
      if (!record || record->m_strUid.empty() || record->m_strUid == mainUid) continue;
      const std::string& name =
          record->m_strDispUid.empty() ? record->m_strUid : record->m_strDispUid;
      m_model.Add(record->m_strUid, name, record->m_nLoginState);
      m_list.AddString(m_model.GetText(m_model.GetCount() - 1).c_str());
    }
  }
  m_list.SetCurSel(m_list.GetCount() > 0 ? 0 : -1);
  UpdateButtons();
}

void CUidAssocDlg::EnableItem(int nID, BOOL bEnable) {
  if (CWnd* item = GetDlgItem(nID)) item->EnableWindow(bEnable);
}

void CUidAssocDlg::UpdateButtons() {
  const int n = m_list.GetCount();
  const int s = m_list.GetCurSel();
  if (n == 0) {
    m_list.EnableWindow(FALSE);
    for (int id = kUpButton; id <= kLogoutButton; ++id) EnableItem(id, FALSE);
    return;
  }
  m_list.EnableWindow(TRUE);
  if (n > 1 && s < 0) {
    for (int id = kUpButton; id <= kLogoutButton; ++id) EnableItem(id, FALSE);
    return;
  }
  const int line = n == 1 ? 0 : s;
  const BOOL loggedIn = m_model.GetFlag(line) != 0;
  EnableItem(kLoginButton, !loggedIn);
  EnableItem(kLogoutButton, loggedIn);
  EnableItem(kRemoveButton, TRUE);
  if (n == 1) {
    EnableItem(kUpButton, FALSE);
    EnableItem(kDownButton, FALSE);
  } else if (s == n - 1) {
    EnableItem(kUpButton, TRUE);
    EnableItem(kDownButton, FALSE);
  } else {
    EnableItem(kUpButton, s != 0);
    EnableItem(kDownButton, TRUE);
  }
}

void CUidAssocDlg::ReplaceLine(int index) {
  m_list.DeleteString(static_cast<UINT>(index));
  m_list.InsertString(index, m_model.GetText(index).c_str());
}

void CUidAssocDlg::OnAddUid() {
  if (!m_pUidMgr) return;
  std::string uid, password;
  m_editUid.GetWindowText(uid);
  m_editPassword.GetWindowText(password);
  uid = UadTrimmed(uid);
  const std::string trimmed = UadTrimmed(password);
  UadWipe(password);
  password = trimmed;
  if (uid.empty()) {
    m_editUid.SetFocus();
    ShowMessageBoxId(this, kUadNoUid, 0);
    m_editUid.SetFocus();
    return;
  }
  uid = win::UpperAscii(uid);
  if (password.empty()) {
    m_editPassword.SetFocus();
    ShowMessageBoxId(this, kUadNoPassword, 0);
    m_editPassword.SetFocus();
    return;
  }
  if (const CUidRecord* record = m_pUidMgr->FindByUid(uid); record && record->m_nLoginState == 1) {
    UadWipe(password);
    ShowMessageBoxId(this, kUadAlreadyLoggedIn, 0);
    return;
  }
  CUidLoginDlg dlg(uid, password, this);
  UadWipe(password);
  dlg.m_pUidMgr = m_pUidMgr;
  dlg.m_nAutoMode = 1;
  const INT_PTR result = RunLoginDlg(dlg);
  if (result != IDCANCEL && dlg.m_nSuccess) {
    m_editUid.SetWindowText("");
    m_editPassword.SetWindowText("");
    if (!dlg.m_strUid.empty() && dlg.m_strUid != m_pUidMgr->GetCurrentUid())
      SwitchTradeUid(m_pUidMgr->m_strTSID, dlg.m_strUid);
    FillList();
    m_list.SetCurSel(m_list.GetCount() - 1);
    m_list.SetFocus();
    UpdateButtons();
    ShowCurrentUid();
  } else if (!dlg.m_nSuccess) {
    m_editUid.SetFocus();
  }
}

void CUidAssocDlg::OnMoveUp() {
  const int s = m_list.GetCurSel();
  if (!m_pUidMgr || s <= 0) return;
  if (!m_pUidMgr->Swap(m_model.GetUid(s), m_model.GetUid(s - 1))) return;
  m_model.Swap(s - 1, s);
  m_list.DeleteString(static_cast<UINT>(s));
  m_list.DeleteString(static_cast<UINT>(s - 1));
  m_list.InsertString(s - 1, m_model.GetText(s - 1).c_str());
  m_list.InsertString(s, m_model.GetText(s).c_str());
  m_list.SetFocus();
  m_list.SetCurSel(s - 1);
  UpdateButtons();
}

void CUidAssocDlg::OnMoveDown() {
  const int s = m_list.GetCurSel();
  if (!m_pUidMgr || s < 0 || s >= m_list.GetCount() - 1) return;
  if (!m_pUidMgr->Swap(m_model.GetUid(s), m_model.GetUid(s + 1))) return;
  m_model.Swap(s, s + 1);
  m_list.DeleteString(static_cast<UINT>(s + 1));
  m_list.InsertString(s, m_model.GetText(s).c_str());
  m_list.SetFocus();
  m_list.SetCurSel(s + 1);
  UpdateButtons();
}

BOOL CUidAssocDlg::LogoutUid(const std::string& uid) {
  std::string error;
  if (ConnectUid(m_pUidMgr->m_strTSID, uid, 0, error)) return TRUE;
  const std::string text = error.empty() ? UadRes(kUadLogoutFailed) : error;
  ShowMessageBox(this, text.c_str(), 0);
  return FALSE;
}

void CUidAssocDlg::SwitchBackToMain() {
  SwitchTradeUid(m_pUidMgr->m_strTSID, m_pUidMgr->SetMainUid(std::string()));
}

void CUidAssocDlg::OnRemoveUid() {
  const int s = m_list.GetCurSel();
  if (!m_pUidMgr || m_list.GetCount() == 0 || s < 0) return;
  const std::string uid = m_model.GetUid(s);
  if (m_pUidMgr->GetLoginState(uid) == 1) {
    if (ShowMessageBoxId(this, kUadAskLogoutRemove, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    if (!LogoutUid(uid)) return;
    if (m_pUidMgr->FindByUid(uid)) {
      const bool wasCurrent = uid == m_pUidMgr->GetCurrentUid();
      m_pUidMgr->RemoveUid(uid, TRUE);
      m_model.Remove(s);
      m_list.DeleteString(static_cast<UINT>(s));
      if (wasCurrent) SwitchBackToMain();
    }
  } else {
    if (ShowMessageBoxId(this, kUadAskRemove, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    m_pUidMgr->RemoveUid(uid, TRUE);
    m_model.Remove(s);
    m_list.DeleteString(static_cast<UINT>(s));
  }
  m_list.SetCurSel(s > 0 ? s - 1 : 0);
  m_list.SetFocus();
  ShowCurrentUid();
  UpdateButtons();
}

void CUidAssocDlg::OnLoginUid() {
  const int s = m_list.GetCurSel();
  if (s < 0) return;
  const std::string uid = m_model.GetUid(s);
  CUidLoginDlg dlg(uid, this);
  dlg.m_pUidMgr = m_pUidMgr;
  if (RunLoginDlg(dlg) == IDCANCEL) return;
  if (!dlg.m_strUid.empty() && m_pUidMgr && m_pUidMgr->GetCurrentUid() != dlg.m_strUid)
    SwitchTradeUid(m_pUidMgr->m_strTSID, uid);
  if (m_pUidMgr && m_pUidMgr->FindByUid(uid)) {
    m_model.SetFlag(s, m_pUidMgr->GetLoginState(uid));
    ReplaceLine(s);
    m_list.SetCurSel(s);
    m_list.SetFocus();
    UpdateButtons();
    ShowCurrentUid();
  }
}

void CUidAssocDlg::OnLogoutUid() {
  if (!m_pUidMgr) return;
  const std::string question = UadRes(kUadAskLogoutHead) + m_pUidMgr->SetMainUid(std::string()) +
                               "\n" + UadRes(kUadAskLogoutTail);
  if (ShowMessageBox(this, question.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const int s = m_list.GetCurSel();
  if (s < 0) return;
  const std::string uid = m_model.GetUid(s);
  if (!LogoutUid(uid)) return;
  if (!m_pUidMgr->FindByUid(uid)) return;
  m_model.SetFlag(m_model.FindIndex(uid), 0);
  ReplaceLine(s);
  m_list.SetCurSel(s);
  m_list.SetFocus();
  UpdateButtons();
  if (uid == m_pUidMgr->GetCurrentUid()) SwitchBackToMain();
  ShowCurrentUid();
}

INT_PTR CUidAssocDlg::RunLoginDlg(CUidLoginDlg& dlg) { return dlg.DoModal(); }

int CUidAssocDlg::ConnectUid(const std::string& serviceId, const std::string& uid, int bConnect,
                             std::string& errorText) {
  CMgrNX2* mgr = GetMgrNX();
  if (!mgr) return 0;
  const int result = mgr->ConnectUid(serviceId, uid, std::string(), bConnect, this);
  if (!result) errorText = mgr->GetLastError();
  return result;
}

void CUidAssocDlg::SwitchTradeUid(const std::string& serviceId, const std::string& uid) {
  if (CFrameMgrHost* mgr = GetFrameMgrHost()) mgr->SwitchTradeUid(serviceId, uid, 0);
}
