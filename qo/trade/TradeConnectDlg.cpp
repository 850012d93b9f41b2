#include "qo/trade/TradeConnectDlg.h"

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppLog.h"
#include "qo/services/ProgressCtrlEx.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "win/ButtonTexts.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {
constexpr UINT kConnectTitle = 57344;
constexpr COLORREF kConnectMessageColor = 0xFF0000;  // a COLORREF: blue
// The reasons of the proxy's error types 1 to 4.
constexpr UINT kReasonTexts[] = {37365, 37366, 37368, 37367};
constexpr UINT kReasonUnknown = 37367;
}  // namespace

CTradeConnectDlg::CTradeConnectDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER, 220, 70,
              win::LoadStringText(kConnectTitle));
}

CTradeConnectDlg::~CTradeConnectDlg() { StopProgress(); }

std::string CTradeConnectDlg::FailureLine(const std::string& name, BOOL bKnown, int type,
                                          const std::string& code, const std::string& description) {
  if (!bKnown) return name + " " + win::LoadStringText(kReasonUnknown) + "\n";
  if (type < 1 || type > 4) return std::string();
  const std::string error = code.empty() && description.empty()
                                ? std::string()
                                : "[" + code + "] - " + description + "\n";
  return name + " " + win::LoadStringText(kReasonTexts[type - 1]) + "\n" + error;
}

BOOL CTradeConnectDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // A start-up that cannot show the dialog goes on rather than stopping the program.
  try {
    if (InitControls()) return TRUE;
  } catch (...) {
    QoLog().Write(QOLOG_ERROR, "CTradeConnectDlg::OnInitDialog() fails.");
  }
  EndDialog(kReady);
  return TRUE;
}

BOOL CTradeConnectDlg::InitControls() {
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  if (!m_message.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 7, 213, 27), this,
                        kMessageLabel))
    return FALSE;
  m_place.Create("", WS_CHILD | WS_VISIBLE, rc(7, 30, 213, 40), this, kProgressPlace);
  m_btnRetry.Create(win::kRetryText, WS_CHILD | WS_TABSTOP, rc(105, 48, 155, 62), this,
                    kRetryButton);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(161, 48, 211, 62), this,
                 IDOK);
  m_pProgress = std::make_unique<CProgressCtrlEx>(16, 0);
  m_pProgress->m_nStepInterval = 80;
  m_pProgress->m_clrSegment = 0xC4C4C4;
  m_pProgress->m_clrSegmentBorder = 0xFFFFFF;
  m_pProgress->m_clrLit = 0x808080;
  m_pProgress->m_clrLitBorder = 0;
  m_pProgress->SetMode(1);
  m_pProgress->SetState(2);
  m_pProgress->SetStepMode(1);
  if (m_pProgress->TakeOverControl(this, kProgressPlace)) m_pProgress->StartAnimation();
  m_message.m_clrText = kConnectMessageColor;
  SetTimer(kAttemptTimer, 1, nullptr);
  return TRUE;
}

int CTradeConnectDlg::RunAttempt() {
  m_strMessage.clear();
  m_nReady = 0;
  CMgrNX2* mgr = GetMgrNX();
  const int count = mgr ? mgr->GetTradeServiceCount() : 0;
  for (int i = 0; i < count; ++i) {
    CTradeSvcBase* svc = mgr->FindTradeServiceById(mgr->GetTradeServiceId(i));
    if (!svc) continue;
    if (svc->InitTSObject(mgr->GetRequestTracker())) {
      ++m_nReady;
      continue;
    }
    int type = 0;
    std::string code, description;
    const BOOL known = NXGetLastError(&type, &code, &description) ? TRUE : FALSE;
    m_strMessage += FailureLine(svc->GetDisplayName(), known, type, code, description);
  }
  return m_nReady;
}

void CTradeConnectDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kAttemptTimer) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  KillTimer(kAttemptTimer);
  RunAttempt();
  CMgrNX2* mgr = GetMgrNX();
  const int services = mgr ? mgr->GetTradeServiceCount() : 0;
  if (m_nReady == services) {
    EndDialog(kReady);
    return;
  }
  ShowFailures(services);
}

void CTradeConnectDlg::ShowFailures(int nServices) {
  if (m_pProgress) m_pProgress->StopAnimation();
  const int k = nServices - m_nReady - 1;
  CRect label;
  m_message.GetWindowRect(&label);
  if (m_nLineHeight == 0) m_nLineHeight = label.Height();
  // The label takes k + 1 of its first heights; a retry that lists as many lines again leaves
  // the dialog as it is, so the dialog never grows beyond its list.
  const int grow = k > 0 ? (k + 1) * m_nLineHeight - label.Height() : 0;
  if (grow > 0) {
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, window.left, window.top - grow / 2, window.Width(),
                 window.Height() + grow, SWP_NOZORDER);
    m_message.SetWindowPos(nullptr, 0, 0, label.Width(), label.Height() + grow,
                           SWP_NOMOVE | SWP_NOZORDER);
    for (CButton* button : {&m_btnRetry, &m_btnOk}) {
      CRect r;
      button->GetWindowRect(&r);
      ScreenToClient(&r);
      button->SetWindowPos(nullptr, r.left, r.top + grow, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
  }
  m_message.SetLabelText(m_strMessage);
  for (CButton* button : {&m_btnRetry, &m_btnOk}) {
    button->ShowWindow(SW_SHOW);
    button->EnableWindow(TRUE);
  }
  m_btnOk.SetFocus();
}

BOOL CTradeConnectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kRetryButton && HIWORD(wParam) == BN_CLICKED) {
    for (CButton* button : {&m_btnRetry, &m_btnOk}) {
      button->ShowWindow(SW_HIDE);
      button->EnableWindow(FALSE);
    }
    if (m_pProgress) m_pProgress->StartAnimation();
    SetTimer(kAttemptTimer, 1, nullptr);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CTradeConnectDlg::OnOK() {
  if (m_nReady > 0) {
    EndDialog(kReady);
    return;
  }
  CDialog::OnOK();
}

void CTradeConnectDlg::OnCancel() {
  if (m_nReady > 0) {
    EndDialog(kReady);
    return;
  }
  CDialog::OnCancel();
}

void CTradeConnectDlg::StopProgress() {
  if (!m_pProgress) return;
  m_pProgress->StopAnimation();
  if (m_pProgress->GetSafeHwnd()) m_pProgress->DestroyWindow();
  m_pProgress.reset();
}

void CTradeConnectDlg::OnDestroy() {
  StopProgress();
  CDialog::OnDestroy();
}
