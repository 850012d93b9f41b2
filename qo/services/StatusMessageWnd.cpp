/*
 * Start stores the text, arms the timer and asks the bar to repaint; OnTimer only posts the end to
 * the bar, so the flags stay set until Stop runs.
 */
#include "qo/services/StatusMessageWnd.h"

IMPLEMENT_DYNAMIC(CStatusMessageWnd, CXTPStatusBarPaneWnd)

BOOL CStatusMessageWnd::CreateIn(CWnd* pBar) {
  return CWnd::Create(nullptr, "", WS_CHILD, CRect(0, 0, 0, 0), pBar, 0);
}

void CStatusMessageWnd::Start(const std::string& text, int nLeft) {
  ShowWindow(SW_SHOW);
  m_bShowing = TRUE;
  m_strText = text;
  m_nLeft = nLeft;
  // An empty text arms no timer; one already running still fires.
  if (text.empty()) return;
  SetTimer(kTimer, kShowMs, nullptr);
  m_bActive = TRUE;
  if (CWnd* bar = GetParent()) bar->PostMessage(kBarMessage, 0, 0);
}

void CStatusMessageWnd::Stop() {
  m_bActive = FALSE;
  m_bPaintPaneOnly = FALSE;
  m_bShowing = FALSE;
  KillTimer(kTimer);
  ShowWindow(SW_HIDE);
}

void CStatusMessageWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTimer) return CWnd::OnTimer(nIDEvent);
  // Window timers repeat, so without this the end would be posted every 10 seconds.
  KillTimer(kTimer);
  if (CWnd* bar = GetParent()) bar->PostMessage(kBarMessage, 1, 0);
}
