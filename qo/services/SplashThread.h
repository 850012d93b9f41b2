#pragma once
// The splash shown while the program starts and while it closes. The owner sets it up while it
// is suspended, then resumes it, and later asks it to close.
//
// The splash window and its drawing come with the main-frame services; until then the object
// keeps what it was given and shows nothing.

#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

class CSplashThread {
 public:
  using WatchdogProc = void (*)();

  void SetBitmap(UINT nBitmapId, COLORREF crTransparent) {
    m_nBitmapId = nBitmapId;
    m_crTransparent = crTransparent;
  }
  void SetTextColor(COLORREF cr) { m_crText = cr; }
  void SetClosing(BOOL bClosing) { m_bClosing = bClosing; }
  void SetWatchdog(WatchdogProc proc) { m_pfnWatchdog = proc; }
  void SetCountdown(int nCount) { m_nCountdown = nCount; }
  void SetText(const std::string& text) { m_strText = text; }
  void SetRect(const CRect& rc) { m_rect = rc; }

  // Starts the splash.
  void Resume() { m_bRunning = TRUE; }
  // Asks the splash to close and waits at most ms milliseconds for it; TRUE when it ended.
  BOOL Close(DWORD ms);
  BOOL IsRunning() const { return m_bRunning; }

  UINT GetBitmapId() const { return m_nBitmapId; }
  COLORREF GetTransparentColor() const { return m_crTransparent; }
  COLORREF GetTextColor() const { return m_crText; }
  BOOL IsClosing() const { return m_bClosing; }
  WatchdogProc GetWatchdog() const { return m_pfnWatchdog; }
  int GetCountdown() const { return m_nCountdown; }
  const std::string& GetText() const { return m_strText; }
  const CRect& GetRect() const { return m_rect; }

 private:
  UINT m_nBitmapId = 0;
  COLORREF m_crTransparent = 0;
  COLORREF m_crText = 0;
  BOOL m_bClosing = FALSE;
  WatchdogProc m_pfnWatchdog = nullptr;
  int m_nCountdown = 0;
  std::string m_strText;
  CRect m_rect;
  BOOL m_bRunning = FALSE;
};
