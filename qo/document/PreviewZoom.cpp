/*
 * Pure arithmetic without state of its own. Zoom states index the scale table, while list
 * positions put the same scales in rising order, so a zoom step converts the state to its
 * position, moves by one and converts back.
 */
#include "qo/document/PreviewZoom.h"

#include <algorithm>

namespace preview {

namespace {

constexpr ZoomScale kScales[kZoomStates] = {
    {5, 10}, {75, 100}, {1, 1}, {125, 100}, {15, 10}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {25, 100},
};
constexpr int kInset = 8;
constexpr int kUnknownPages = 0xFFFF;

}  // namespace

ZoomScale ScaleOf(UINT nZoomState) {
  return nZoomState < kZoomStates ? kScales[nZoomState] : ZoomScale{1, 1};
}

int ListPosOf(UINT nZoomState) { return static_cast<int>((nZoomState + 1) % kZoomStates); }

// The double modulo also takes positions outside 0 to 9: -1 becomes 9, which is state 8.
UINT StateOfListPos(int nListPos) {
  const int pos = ((nListPos % 10) + 10) % 10;
  return static_cast<UINT>((pos + 9) % 10);
}

UINT ZoomIn(UINT nZoomState) {
  // Without this stop, position 9 + 1 would wrap to 0 and jump from 500 % to 25 %.
  if (nZoomState == kZoomLargest) return nZoomState;
  return StateOfListPos(ListPosOf(nZoomState) + 1);
}

UINT ZoomOut(UINT nZoomState) {
  if (nZoomState == kZoomSmallest) return nZoomState;
  return StateOfListPos(ListPosOf(nZoomState) - 1);
}

CSize DisplaySize(CSize client, UINT nPagesShown, BOOL bOverview, UINT nMaxPage, int cxVScroll) {
  CSize size(client.cx - 2 * kInset, client.cy - 2 * kInset);
  if (bOverview && nMaxPage != kUnknownPages && nMaxPage > 1) size.cx -= cxVScroll;
  if (nPagesShown == 2) size.cx = (size.cx - 3 * kInset) / 2;
  return size;
}

CRect PageRect(CSize unscaled, ZoomScale scale, BOOL bOverview, CSize client, UINT nPagesShown,
               UINT nIndex) {
  const int den = scale.den == 0 ? 1 : scale.den;
  // Multiplying before dividing matters in integers: 800 * 75 / 100 is 600, while 75 / 100 alone
  // is 0.
  const int cx = unscaled.cx * scale.num / den;
  const int cy = unscaled.cy * scale.num / den;
  CRect rc(kInset, kInset, cx + 11, cy + 11);
  if (!bOverview) return rc;
  // Centred; two pages split the client in halves.
  const int width = nPagesShown == 2 ? (client.cx - kInset) / 2 : client.cx;
  // Subtracting the inset cancels the one already in rc: a 403 wide rectangle in a 1000 wide
  // client moves by 290 and starts at 298.
  const int dx = std::max(0, (width - rc.Width()) / 2) - kInset;
  const int dy = std::max(0, (client.cy - rc.Height()) / 2) - kInset;
  rc.OffsetRect(dx, dy);
  if (nIndex == 1) rc.OffsetRect((client.cx - kInset) / 2, 0);
  return rc;
}

UINT PageStep(UINT nMinPage, UINT nMaxPage) {
  const UINT range = nMaxPage >= nMinPage ? nMaxPage - nMinPage + 1 : 1;
  return std::max<UINT>(1, (range + 9) / 10);
}

}  // namespace preview
