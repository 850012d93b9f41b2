/*
 * Runs one UID login from entry to outcome. The opener sets m_pUidMgr and, if wanted, m_nAutoMode
 * before the dialog runs; OnInitDialog then builds the controls and may start the timer, whose
 * tick calls OnOK as the button does. OnOK checks the texts, calls ConnectUid and leaves the
 * outcome in m_nSuccess and m_nLoggedIn. The enabled state of the OK button doubles as the mark of
 * a running login, which OnCancel reads to choose between aborting and closing.
 */
#include "qo/trade/UidLoginDlg.h"

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/session/UidMgr.h"
#include "win/Module.h"
#include "win/TextCase.h"

namespace {
constexpr UINT kUldCaptionId = 57344;
constexpr UINT kUldConnecting = 37375;
constexpr UINT kUldLoginFailed = 37047;
constexpr UINT kUldCancelled = 37165;
constexpr UINT kUldCloseText = 47051;
constexpr UINT kUldCancelText = 59251;
constexpr UINT kUldLoggedIn = 59383;
constexpr UINT kUldAlreadyLoggedIn = 59384;
constexpr UINT kUldNoUid = 59387;
constexpr UINT kUldNoPassword = 59388;
// The style of the success box: every icon bit set, so the common library adds no warning icon.
constexpr UINT kUldSuccessStyle = 240;
// The end code the opener reads as "not cancelled".
constexpr int kUldEnded = 0;

std::string UldRes(UINT id) { return win::LoadStringText(id); }
}  // namespace

CUidLoginDlg::CUidLoginDlg(const std::string& uid, CWnd* pParent)
    : CUidLoginDlg(uid, std::string(), pParent) {}

CUidLoginDlg::CUidLoginDlg(const std::string& uid, const std::string& password, CWnd* pParent)
    : CDialog(IDD, pParent), m_strUid(uid), m_strPassword(password) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 186, 92,
              UldRes(kUldCaptionId));
}

CUidLoginDlg::~CUidLoginDlg() { WipePassword(); }

void CUidLoginDlg::WipePassword() {
  // The characters are overwritten first, since clear() alone resets the length and can leave them
  // in the buffer.
  std::fill(m_strPassword.begin(), m_strPassword.end(), '\0');
  m_strPassword.clear();
}

BOOL CUidLoginDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Positions are given in dialog units and mapped to pixels, so the layout follows the dialog
  // font. The right edge 179 leaves a margin of 7 in the width of 186.
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_labelUid.Create("帳號", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 9, 47, 19), this, 0xFFFF);
  m_editUid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                   rc(50, 7, 179, 19), this, kUidEdit);
  m_labelPassword.Create("密碼", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 27, 47, 37), this, 0xFFFF);
  m_editPassword.Create(
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD,
      rc(50, 25, 179, 37), this, kPasswordEdit);
  m_status.Create(WS_CHILD | WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL, rc(7, 45, 179, 57), this,
                  kStatusLine);
  m_btnOk.Create("確定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(72, 68, 122, 82),
                 this, IDOK);
  m_btnCancel.Create(UldRes(kUldCancelText).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     rc(129, 68, 179, 82), this, IDCANCEL);
  m_editUid.SetWindowText(m_strUid.c_str());
  m_editPassword.SetWindowText(m_strPassword.c_str());

  if (m_nAutoMode)
    m_nTimerId = SetTimer(kAutoTimer, kAutoDelayMs, nullptr);
  else
    m_editUid.EnableWindow(FALSE);

  // FALSE tells the dialog manager that the focus is already placed; TRUE would let it move the
  // focus to the first tab stop.
  if (m_strUid.empty()) {
    m_editUid.SetFocus();
    return FALSE;
  }
  if (m_strPassword.empty()) {
    m_editPassword.SetFocus();
    return FALSE;
  }
  m_editUid.EnableWindow(FALSE);
  return TRUE;
}

BOOL CUidLoginDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // Entering either edit makes OK the default button again, so Enter starts the login even after
  // another button had been the default.
  if (HIWORD(wParam) == EN_SETFOCUS && (id == kUidEdit || id == kPasswordEdit)) {
    SendMessage(DM_SETDEFID, IDOK, 0);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CUidLoginDlg::OnTimer(UINT_PTR nIDEvent) {
  // The timer is stopped before OnOK, because the message boxes there run a message loop in which
  // it could fire again.
  KillTimer(nIDEvent);
  if (nIDEvent == m_nTimerId) m_nTimerId = 0;
  OnOK();
}

void CUidLoginDlg::SetStatus(const std::string& text) { m_status.SetWindowText(text.c_str()); }

void CUidLoginDlg::SetCancelText(UINT nStringId) {
  m_btnCancel.SetWindowText(UldRes(nStringId).c_str());
}

void CUidLoginDlg::EnableOk(BOOL bEnable) { m_btnOk.EnableWindow(bEnable); }

void CUidLoginDlg::OnOK() {
  if (!m_pUidMgr) return;
  SetStatus(std::string());
  m_editUid.GetWindowText(m_strUid);
  m_editPassword.GetWindowText(m_strPassword);
  SetStatus(UldRes(kUldConnecting));
  // From here OnCancel takes the dialog as busy, so each path that leaves it open must enable OK
  // again.
  EnableOk(FALSE);
  SetCancelText(kUldCancelText);

  if (m_strUid.empty()) {
    m_editUid.SetFocus();
    ShowMessageBoxId(this, kUldNoUid, 0);
    SetStatus(UldRes(kUldNoUid));
    EnableOk(TRUE);
    return;
  }
  m_strUid = win::UpperAscii(m_strUid);
  if (m_strPassword.empty()) {
    m_editPassword.SetFocus();
    ShowMessageBoxId(this, kUldNoPassword, 0);
    SetStatus(UldRes(kUldNoPassword));
    EnableOk(TRUE);
    return;
  }
  // The main UID only brings a message and the dialog stays open, whereas a further UID that is
  // already logged in ends it below as a success.
  if (m_strUid == m_pUidMgr->SetMainUid(std::string())) {
    ShowMessageBoxId(this, kUldAlreadyLoggedIn, 0);
    SetStatus(std::string());
    EnableOk(TRUE);
    return;
  }
  if (const CUidRecord* record = m_pUidMgr->FindByUid(m_strUid);
      record && record->m_nLoginState == 1) {
    ShowMessageBoxId(this, kUldAlreadyLoggedIn, 0);
    SetStatus(std::string());
    EnableOk(TRUE);
    m_nSuccess = 1;
    EndDialog(kUldEnded);
    return;
  }

  std::string error;
  const int ok = ConnectUid(m_pUidMgr->m_strTSID, m_strUid, m_strPassword, 1, error);
  // The dialog may have been ended by a close during the login's message loop.
  if (!IsWindow(m_hWnd) || IsEnded()) return;
  if (!ok) {
    // An empty error text, as when there is no trading manager, falls back to the general failure
    // text.
    const std::string text = error.empty() ? UldRes(kUldLoginFailed) : error;
    SetStatus(text);
    ShowMessageBox(this, text.c_str(), 0);
    EnableOk(TRUE);
    SetDefID(IDOK);
    m_editPassword.SendMessage(WM_CLEAR, 0, 0);
    m_editPassword.SetFocus();
    m_nSuccess = 0;
    // In automatic mode a failure closes the dialog with m_nSuccess 0; otherwise it stays open for
    // another try.
    if (m_nAutoMode) EndDialog(kUldEnded);
    return;
  }
  SetStatus(UldRes(kUldLoggedIn));
  // The flags and the OK button are set before the message box, so a close handled during its
  // message loop already finds a finished login and keeps the UID.
  m_nLoggedIn = 1;
  m_nSuccess = 1;
  EnableOk(TRUE);
  ShowMessageBoxId(this, kUldLoggedIn, kUldSuccessStyle);
  SetCancelText(kUldCloseText);
  m_btnCancel.SetFocus();
  // The dialog closes itself only when the set now holds the UID. Otherwise it stays until the
  // user closes it, which goes through the m_nLoggedIn branch of OnCancel.
  if (m_pUidMgr->FindByUid(m_strUid)) EndDialog(kUldEnded);
}

void CUidLoginDlg::OnCancel() {
  if (!m_btnOk.IsWindowEnabled()) {
    // A login is under way: stop it and stay.
    AbortRequest();
    SetStatus(UldRes(kUldCancelled));
    EnableOk(TRUE);
    SetCancelText(kUldCloseText);
    return;
  }
  // After a login the dialog ends as with OK and m_strUid stays filled; the path below empties it
  // to show a cancel.
  if (m_nLoggedIn == 1) {
    CDialog::OnOK();
    return;
  }
  m_strUid.clear();
  CDialog::OnCancel();
}

int CUidLoginDlg::ConnectUid(const std::string& serviceId, const std::string& uid,
                             const std::string& password, int bConnect, std::string& errorText) {
  CMgrNX2* mgr = GetMgrNX();
  if (!mgr) return 0;
  const int result = mgr->ConnectUid(serviceId, uid, password, bConnect, this);
  if (!result) errorText = mgr->GetLastError();
  return result;
}

void CUidLoginDlg::AbortRequest() {
  if (CMgrNX2* mgr = GetMgrNX()) mgr->GetRequestTracker().Abort(1);
}
