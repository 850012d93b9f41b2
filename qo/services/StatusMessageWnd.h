#pragma once
// The timed message of a status bar's message pane: an invisible child of the bar that holds the
// text and runs its 10-second timer. Whether a message shows is the window's visible state; the
// window has no size and paints nothing.

#include <string>

#include "toolkit/StatusBar.h"

class CStatusMessageWnd : public CXTPStatusBarPaneWnd {
  DECLARE_DYNAMIC(CStatusMessageWnd)

 public:
  // Posted to the bar: wParam 0 repaints the message pane, 1 ends the message.
  static constexpr UINT kBarMessage = 2023;
  static constexpr UINT_PTR kTimer = 1;
  static constexpr UINT kShowMs = 10000;

  BOOL CreateIn(CWnd* pBar);
  BOOL IsShowing() const { return m_bShowing; }
  BOOL IsActive() const { return m_bActive; }
  const std::string& GetText() const { return m_strText; }
  int GetLeft() const { return m_nLeft; }
  BOOL& PaintPaneOnly() { return m_bPaintPaneOnly; }

  // Shows text from x (the message pane's left edge); an empty text shows nothing for long.
  void Start(const std::string& text, int nLeft);
  // Clears the flags, stops the timer and hides the window.
  void Stop();

 protected:
  void OnTimer(UINT_PTR nIDEvent) override;

 private:
  std::string m_strText;
  int m_nLeft = 0;
  BOOL m_bPaintPaneOnly = FALSE;
  BOOL m_bActive = FALSE;
  BOOL m_bShowing = FALSE;
};
