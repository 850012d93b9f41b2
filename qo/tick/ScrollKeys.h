#pragma once
// The keys that scroll a tick-pane list: Page Up, Page Down, Up and Down, sent to the window as
// its vertical scroll bar's buttons would send them.
#include "win/Messages.h"
#include "win/Wnd.h"

// Sends the key's WM_VSCROLL (the bar as its sender, none without one) to pWnd; FALSE for a key
// that does not scroll.
inline BOOL SendKeyAsVScroll(CWnd* pWnd, UINT nChar, CWnd* pBar) {
  struct KeyCode {
    UINT key;
    UINT code;
  };
  static constexpr KeyCode kKeys[] = {
      {VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN}, {VK_UP, SB_LINEUP}, {VK_DOWN, SB_LINEDOWN}};
  for (const KeyCode& k : kKeys) {
    if (k.key != nChar) continue;
    pWnd->SendMessage(WM_VSCROLL, MAKEWPARAM(k.code, 0),
                      reinterpret_cast<LPARAM>(pBar ? pBar->GetSafeHwnd() : nullptr));
    return TRUE;
  }
  return FALSE;
}
