#pragma once
// The keys that scroll a tick-pane list: Page Up, Page Down, Up and Down, sent to the window as
// its vertical scroll bar's buttons would send them.
#include <algorithm>
#include <optional>

#include "qoUI/FlatScrollbar.h"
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

// The row a scroll bar code moves a list from pos to, a page of page rows (a step less, one row
// stays); nullopt for a code that does not scroll. The thumb's place comes from the bar, as a
// long day has more rows than the message's 16 bits.
inline std::optional<int> ScrollCodePos(UINT nSBCode, UINT nPos, int pos, int page,
                                        const CFlatScrollbar* pBar) {
  switch (nSBCode) {
    case SB_LINEUP: return pos - 1;
    case SB_LINEDOWN: return pos + 1;
    case SB_PAGEUP: return pos - (page - 1);
    case SB_PAGEDOWN: return pos + (page - 1);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return ThumbMessagePos(pBar, nPos);
    default: return std::nullopt;
  }
}

// The list's first row after the code, kept within the bar's range (a code that does not scroll
// keeps the row, still kept within the range).
inline int ScrolledListPos(const SCROLLINFO& si, UINT nSBCode, UINT nPos,
                           const CFlatScrollbar* pBar) {
  const int page = static_cast<int>(si.nPage);
  const int pos = ScrollCodePos(nSBCode, nPos, si.nPos, page, pBar).value_or(si.nPos);
  return std::min(std::max(pos, si.nMin), si.nMax - page + 1);
}
