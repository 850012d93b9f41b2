/*
 * Free functions for painting, colouring, scrolling and hit-testing a two-list ranking window.
 * None of them keeps state: the caller passes in its window, bars, rectangles and row height. A
 * scroll message takes two steps, as StepRankScroll only computes the wanted position and
 * MoveRankBar clips it to the bar's range and applies it. HitRankRow folds list and row into one
 * index, which callers split again with the same row count.
 */
#include "qo/ranking/RankListParts.h"

#include <algorithm>

#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/quote/ExchangeEntitlement.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"

namespace {

constexpr int kFirstRankedExchange = 8;
constexpr int kSecondRankedExchange = 9;
// The name of a ranked symbol that has only its kind's colour.
constexpr int kSlotKindColouredName = 430;
constexpr UINT kLeftKeyCode = 6;
constexpr UINT kRightKeyCode = 7;

}  // namespace

RankListFonts PickRankListFonts(CTickModeData& mode) {
  auto fontOf = [](CFontRef* ref) { return ref ? ref->GetFont() : nullptr; };
  RankListFonts fonts;
  fonts.title = fontOf(mode.GetLargerFont(2));
  fonts.header = fontOf(mode.GetFont(0));
  fonts.text = fontOf(mode.GetSmallerFont(0));
  fonts.digits = fontOf(mode.GetSmallerFont(1));
  return fonts;
}

CRect RankPaintClip(CWnd* pWnd, const CRect& client) {
  CRect clip;
  {
    // The inner block releases the window's DC as soon as the clip box is read.
    CClientDC dc(pWnd);
    dc.GetClipBox(&clip);
  }
  if (clip.IsRectEmpty()) clip = client;
  return clip;
}

void BlitRankBuffer(CDC* pDC, CDC* pBuffer, const CRect& clip) {
  // Source and target use the same coordinates, so the buffer must be drawn in the window's own
  // client coordinates.
  pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pBuffer, clip.left, clip.top,
              SRCCOPY);
}

BOOL IsRankExchangeAvailable(CStockKey* pKey) {
  if (!pKey) return TRUE;
  const int exchange = pKey->GetExchID();
  return (exchange == kFirstRankedExchange || exchange == kSecondRankedExchange) &&
                 HasExchangeEntitlement(exchange)
             ? TRUE
             : FALSE;
}

COLORREF RankNameColor(const std::string& symbolId, CColorScheme* pScheme) {
  if (!pScheme) return 0;
  const COLORREF own = GetSymbolColor(symbolId, pScheme);
  return own == GetSymbolKindColor(pScheme, symbolId) ? pScheme->GetColor(kSlotKindColouredName)
                                                       : own;
}

void RecolorRankBars(CColorScheme* pScheme, CFlatScrollbar& vBar, CFlatScrollbar& hBar) {
  if (!pScheme) return;
  if (vBar.GetSafeHwnd()) vBar.ColorSetChange(pScheme->GetStyle());
  if (hBar.GetSafeHwnd()) hBar.ColorSetChange(pScheme->GetStyle());
}

// The result is not clipped here, so *pPos may end up below the minimum or past the end. A page
// step is nPage - 1 and keeps one old line in view: page 20 at position 40 goes to 59.
BOOL StepRankScroll(UINT nCode, UINT nThumb, BOOL bHorizontal, int nPage, int* pPos) {
  switch (nCode) {
    case SB_PAGEUP:
      *pPos -= nPage - 1;
      return TRUE;
    case SB_PAGEDOWN:
      *pPos += nPage - 1;
      return TRUE;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      *pPos = static_cast<int>(nThumb);
      return TRUE;
    default:
      break;
  }
  const UINT back = bHorizontal ? kLeftKeyCode : static_cast<UINT>(SB_LINEUP);
  const UINT forth = bHorizontal ? kRightKeyCode : static_cast<UINT>(SB_LINEDOWN);
  if (nCode == back) {
    --*pPos;
    return TRUE;
  }
  if (nCode == forth) {
    ++*pPos;
    return TRUE;
  }
  return FALSE;
}

int RankBarPage(const CFlatScrollbar& bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  bar.GetScrollInfo(&info);
  return static_cast<int>(info.nPage);
}

BOOL MoveRankBar(CFlatScrollbar& bar, int nPos) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  if (!bar.GetSafeHwnd() || !bar.GetScrollInfo(&info)) return FALSE;
  // The last position leaves a full page in view: range 0..99 with page 20 stops at 80. When the
  // page exceeds the range, the outer max wins and gives nMin.
  nPos = std::max(info.nMin, std::min(nPos, info.nMax - static_cast<int>(info.nPage) + 1));
  if (nPos == info.nPos) return FALSE;
  bar.SetScrollPos(nPos, TRUE);
  return TRUE;
}

int HitRankRow(const RECT& area, const RECT (&rows)[2], int nRowHeight, int nRows, CPoint point) {
  if (!CRect(area).PtInRect(point) || nRowHeight <= 0) return -1;
  for (int list = 0; list < 2; ++list) {
    const CRect listRows(rows[list]);
    if (!listRows.PtInRect(point)) continue;
    // With rows 20 high from y = 50, y = 95 gives row 2; in list 1 with nRows 10 the result is 12.
    const int row = (point.y - listRows.top) / nRowHeight;
    if (row >= 0 && row < nRows) return row + list * nRows;
  }
  return -1;
}
