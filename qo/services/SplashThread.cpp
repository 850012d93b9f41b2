#include "qo/services/SplashThread.h"

CSplashThread::CSplashThread() = default;
CSplashThread::~CSplashThread() { Close(); }

std::unique_ptr<CSplashWnd> CSplashThread::CreateSplashWnd() { return std::make_unique<CSplashWnd>(); }

CSplashWnd& CSplashThread::Wnd() {
  if (!m_pWnd) m_pWnd = CreateSplashWnd();
  return *m_pWnd;
}

const CSplashWnd& CSplashThread::Wnd() const {
  if (!m_pWnd) m_pWnd = const_cast<CSplashThread*>(this)->CreateSplashWnd();
  return *m_pWnd;
}

void CSplashThread::LoadBitmapResource(UINT nBitmapId, COLORREF crKey) {
  Wnd().LoadBitmapResource(nBitmapId, crKey);
}
void CSplashThread::SetText(const std::string& text) { Wnd().SetText(text); }
void CSplashThread::SetTextRect(int left, int top, int right, int bottom) {
  Wnd().SetTextRect(left, top, right, bottom);
}
void CSplashThread::SetTextColor(COLORREF cr) { Wnd().SetTextColor(cr); }
void CSplashThread::SetShowProgress(BOOL bShow) { Wnd().SetShowProgress(bShow); }
void CSplashThread::SetTimeoutHandler(WatchdogProc proc) { Wnd().SetTimeoutHandler(proc); }
void CSplashThread::SetMinimizeAfter(int nSeconds) { Wnd().SetMinimizeAfter(nSeconds); }

BOOL CSplashThread::InitInstance() {
  CSplashWnd& wnd = Wnd();
  if (wnd.GetSafeHwnd()) return TRUE;
  return wnd.CreateSplash();
}

BOOL CSplashThread::Close(DWORD) {
  m_bRunning = FALSE;
  if (!m_pWnd || !m_pWnd->GetSafeHwnd()) return TRUE;
  m_pWnd->AllowClose();
  m_pWnd->SendMessage(WM_CLOSE, 0, 0);
  return !m_pWnd->GetSafeHwnd();
}
