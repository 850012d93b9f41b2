#pragma once
// Delivers a registered window message to the windows that answer to it. A window answers by
// returning the message's own number when it gets the message with wParam 0; the object finds
// those windows among the top-level windows once, when it is made, and Send reaches them.

#include <vector>

#include "win/Types.h"

class CProcessMsg {
 public:
  // nMsg: a number from RegisterWindowMessage; others (below 0xC000) find nobody.
  explicit CProcessMsg(UINT nMsg);

  // TRUE when at least one window answered.
  BOOL IsValid() const { return !m_windows.empty(); }
  UINT GetMessage() const { return m_nMsg; }
  const std::vector<HWND>& GetWindows() const { return m_windows; }
  // Sends the message to every window found that still exists, in the order found; returns how
  // many got it.
  int Send(WPARAM wParam, LPARAM lParam);

 private:
  UINT m_nMsg;
  std::vector<HWND> m_windows;
};
