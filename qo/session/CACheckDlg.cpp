#include "qo/session/CACheckDlg.h"

#include <cstring>
#include <set>

#include "qo/services/ProgressCtrlEx.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionDetail.h"
#include "qo/session/SessionHost.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {
constexpr UINT kCckCloseText = 37073;
using session::detail::FieldText;
}  // namespace

CCACheckDlg::CCACheckDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER, 220, 70,
              win::LoadStringText(session::detail::kAppTitleId));
}

CCACheckDlg::~CCACheckDlg() { StopProgress(); }

BOOL CCACheckDlg::NeedsCheck(const NXP_CA_RECORD& ca) {
  return ca.nRequire != 0 && ca.szCLSID[0] != '\0' && ca.szSigner[0] != '\0' &&
                 ca.szInitSignString[0] != '\0'
             ? TRUE
             : FALSE;
}

std::string CCACheckDlg::CertificateKey(const NXP_CA_RECORD& ca) {
  return FieldText(ca.szSigner, sizeof ca.szSigner) + "-" +
         FieldText(ca.szSignerKey, sizeof ca.szSignerKey) + "-" +
         FieldText(ca.szCLSID, sizeof ca.szCLSID);
}

BOOL CCACheckDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_text.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 7, 213, 27), this, kMessageText);
  m_place.Create("", WS_CHILD | WS_VISIBLE, rc(7, 30, 213, 40), this, kProgressPlace);
  m_btnClose.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(85, 48, 135, 62), this, IDCANCEL);
  m_pProgress = std::make_unique<CProgressCtrlEx>(16, 0);
  m_pProgress->m_nStepInterval = 120;
  m_pProgress->m_clrSegment = 0xC4C4C4;
  m_pProgress->m_clrLit = 0x808080;
  if (!m_pProgress->TakeOverControl(this, kProgressPlace) || !m_pProgress->StartAnimation() ||
      !SetTimer(kCheckTimer, 1, nullptr)) {
    EndDialog(kStartFailed);
    return TRUE;
  }
  return TRUE;
}

void CCACheckDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kCheckTimer) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  KillTimer(kCheckTimer);
  const int count = RunChecks();
  if (count == 0) {
    EndDialog(IDOK);
    return;
  }
  ShowMessages(count);
}

int CCACheckDlg::RunChecks() {
  m_strMessages.clear();
  CMgrNX2* mgr = GetMgrNX();
  ITSObject* object = mgr ? mgr->GetTSObject(m_strServiceId) : nullptr;
  if (!object || object->GetAccCount() <= 0) return 0;
  object->AddRef();
  std::set<std::string> seen;
  int count = 0;
  for (int i = 0; i < object->GetAccCount(); ++i) {
    NXP_ACCOUNT_RECORD account;
    NXP_CA_RECORD ca;
    std::memset(&account, 0, sizeof account);
    std::memset(&ca, 0, sizeof ca);
    BOOL read = object->GetAccount(i, &account);
    if (read) {
      const std::string idno(account.szIDNO, strnlen(account.szIDNO, sizeof account.szIDNO));
      read = object->GetCAInfo(account.nAccType, &ca, idno.c_str());
    }
    std::memset(&account, 0, sizeof account);
    if (!read || !seen.insert(CertificateKey(ca)).second || !NeedsCheck(ca)) {
      std::memset(&ca, 0, sizeof ca);
      continue;
    }
    mgr->SignCheck(object, &ca);
    std::memset(&ca, 0, sizeof ca);
    if (!mgr->GetLastError().empty()) {
      m_strMessages += mgr->GetLastError() + "\n";
      ++count;
    }
  }
  object->Release();
  return count;
}

void CCACheckDlg::ShowMessages(int nCount) {
  StopProgress();
  if (nCount > 1) {
    int lineHeight = 16;
    {
      CClientDC dc(&m_text);
      TEXTMETRIC tm{};
      if (dc.GetTextMetrics(&tm) && tm.tmHeight > 0) lineHeight = tm.tmHeight;
    }
    const int grow = (nCount - 1) * lineHeight;
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, window.left, window.top - grow / 2, window.Width(),
                 window.Height() + grow, SWP_NOZORDER);
    CRect text;
    m_text.GetWindowRect(&text);
    ScreenToClient(&text);
    m_text.SetWindowPos(nullptr, 0, 0, text.Width(), text.Height() + grow,
                        SWP_NOMOVE | SWP_NOZORDER);
    CRect button;
    m_btnClose.GetWindowRect(&button);
    ScreenToClient(&button);
    m_btnClose.SetWindowPos(nullptr, button.left, button.top + grow, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER);
  }
  m_text.SetWindowText(m_strMessages.c_str());
  m_btnClose.SetWindowText(win::LoadStringText(kCckCloseText).c_str());
}

void CCACheckDlg::StopProgress() {
  if (!m_pProgress) return;
  m_pProgress->StopAnimation();
  if (m_pProgress->GetSafeHwnd()) m_pProgress->DestroyWindow();
  m_pProgress.reset();
}

void CCACheckDlg::OnCancel() {
  if (CMgrNX2* mgr = GetMgrNX(); mgr && mgr->GetRequestTracker().IsBusy())
    mgr->GetRequestTracker().Abort(1);
  StopProgress();
  CDialog::OnCancel();
}

void CCACheckDlg::OnOK() {
  StopProgress();
  CDialog::OnOK();
}

void CCACheckDlg::OnDestroy() {
  StopProgress();
  CDialog::OnDestroy();
}
