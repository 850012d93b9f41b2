#pragma once
// The splash shown while the program starts and while it closes. The owner configures it, then
// resumes it (the window appears), and later closes it.
//
// The toolkit paints windows on the UI thread alone, so the splash window lives there; the
// start's managers load on the phase thread while the UI thread keeps pumping and painting.

#include <memory>
#include <string>

#include "qo/services/SplashWnd.h"
#include "win/Geometry.h"
#include "win/Types.h"

class CSplashThread {
 public:
  using WatchdogProc = CSplashWnd::TimeoutHandler;

  CSplashThread();
  virtual ~CSplashThread();
  CSplashThread(const CSplashThread&) = delete;
  CSplashThread& operator=(const CSplashThread&) = delete;

  // Configuration, before Resume.
  void LoadBitmapResource(UINT nBitmapId, COLORREF crKey);
  void SetText(const std::string& text);
  void SetTextRect(int left, int top, int right, int bottom);
  void SetTextColor(COLORREF cr);
  void SetShowProgress(BOOL bShow);
  void SetTimeoutHandler(WatchdogProc proc);
  void SetMinimizeAfter(int nSeconds);

  // Creates and shows the splash window; FALSE when it could not be made.
  virtual BOOL InitInstance();
  BOOL Resume() { return m_bRunning = InitInstance(); }
  // Closes the splash window; TRUE when it is gone (ms is kept for callers that wait).
  BOOL Close(DWORD ms = 10000);
  BOOL IsRunning() const { return m_bRunning; }
  CSplashWnd* GetSplashWnd() const { return m_pWnd.get(); }

  UINT GetBitmapId() const { return Wnd().GetBitmapId(); }
  COLORREF GetTransparentColor() const { return Wnd().GetColorKey(); }
  COLORREF GetTextColor() const { return Wnd().GetTextColor(); }
  BOOL IsClosing() const { return Wnd().GetShowProgress(); }
  WatchdogProc GetWatchdog() const { return Wnd().GetTimeoutHandler(); }
  int GetCountdown() const { return Wnd().GetMinimizeAfter(); }
  const std::string& GetText() const { return Wnd().GetText(); }
  const CRect& GetRect() const { return Wnd().GetTextRect(); }

 protected:
  virtual std::unique_ptr<CSplashWnd> CreateSplashWnd();

 private:
  CSplashWnd& Wnd();
  const CSplashWnd& Wnd() const;
  mutable std::unique_ptr<CSplashWnd> m_pWnd;
  BOOL m_bRunning = FALSE;
};
