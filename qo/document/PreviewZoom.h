#pragma once
// The print preview's ten zoom states: their scales, their places in the zoom list, zooming in
// and out by one step, and the page layout arithmetic of the preview window.

#include "win/Geometry.h"
#include "win/Types.h"

namespace preview {

constexpr UINT kZoomStates = 10;
// The overview (50 %), the smallest (25 %) and the largest (500 %) states.
constexpr UINT kZoomOverview = 0;
constexpr UINT kZoomSmallest = 9;
constexpr UINT kZoomLargest = 8;

struct ZoomScale {
  int num;
  int den;
};

// The scale of a state (of the page's unscaled size); 1/1 outside the table.
ZoomScale ScaleOf(UINT nZoomState);
// List position = (state + 1) mod 10 and back.
int ListPosOf(UINT nZoomState);
UINT StateOfListPos(int nListPos);
// One list position in (a left click) or out (a right click); the same state at the ends.
UINT ZoomIn(UINT nZoomState);
UINT ZoomOut(UINT nZoomState);

// The area a page may take: the client less 16 each way; two pages side by side take
// (width - 24) / 2 each; in the overview the vertical scroll bar's width is left out unless the
// page count is unknown (65535) or 1.
CSize DisplaySize(CSize client, UINT nPagesShown, BOOL bOverview, UINT nMaxPage, int cxVScroll);
// A page's rectangle at a scale: (8, 8) to (scaled width + 11, scaled height + 11); in the
// overview centred in the client, the second page (index 1) shifted by (width - 8) / 2.
CRect PageRect(CSize unscaled, ZoomScale scale, BOOL bOverview, CSize client, UINT nPagesShown,
               UINT nIndex);
// Page up / down in the overview: a tenth of the page range, rounded up (at least 1).
UINT PageStep(UINT nMinPage, UINT nMaxPage);

}  // namespace preview
