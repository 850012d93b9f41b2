#pragma once
// The trade report pane's layout arithmetic over explicit inputs: where the stacked (1) and the
// side-by-side (2) layouts put their grids, splitter and caption band, where a splitter drag
// stops, the ratio a splitter position stores, and which columns each layout shows per market
// and grid, in which order, with which number-cell display.

#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

constexpr int kTradeReportSplitterSize = 4;

// The stacked layout below the top rows (rcRest): the order grid above the splitter, one pixel
// of gap, the caption band (nBandHeight high) and the match grid below. With a known ratio the
// order grid ends one pixel above nSplitterTop; otherwise it takes half of what the splitter and
// the band leave.
struct TradeReportStackedRects {
  CRect rcOrder;
  CRect rcSplitter;
  CRect rcBand;
  CRect rcMatch;
};
TradeReportStackedRects PlaceTradeReportStacked(const CRect& rcRest, BOOL bRatioKnown,
                                                int nSplitterTop, int nBandHeight);

// The side-by-side layout below the top row: the splitter at the stored left (kept inside the
// rest) or in the middle; the order grid left of it and the match grid right of it, one pixel
// away on each side.
struct TradeReportSideRects {
  CRect rcSplitter;
  CRect rcOrder;
  CRect rcMatch;
};
TradeReportSideRects PlaceTradeReportSide(const CRect& rcRest, BOOL bRatioKnown, int nSplitterLeft);

// The splitter a stored ratio gives before placing: stacked (client left, height x ratio, client
// right, + 4); side by side (width x ratio, nTop, + 4, client bottom).
CRect TradeReportStackedSplitter(const CRect& rcClient, double dRatio);
CRect TradeReportSideSplitter(const CRect& rcClient, double dRatio, int nTop);

// Where a drag puts the splitter: stacked between the top area's bottom and the client bottom
// less the caption band; side by side between the client left and the client right less the
// splitter's width.
int TradeReportDragStackedTop(int y, int nTopAreaBottom, int nClientBottom, int nBandHeight);
int TradeReportDragSideLeft(int x, int nClientLeft, int nClientRight);
// The ratio a splitter position stores (position / client size); 0 for a size below 1.
double TradeReportSplitterRatio(int nPosition, int nClientSize);

// How a layout arranges one grid's columns for a market. With bHideAll every column is hidden
// and the listed ones are shown at positions 0, 1, 2 ... in list order; otherwise the columns
// stand in column-set order, each shown by its definition's flag, except the listed hidden ones.
struct TradeReportColumnPlan {
  BOOL bHideAll = FALSE;
  std::vector<int> shown;
  std::vector<int> hidden;
  int nCaptionColumn = -1;  // a column that takes another caption, -1 none
  UINT nCaption = 0;
};
TradeReportColumnPlan GetTradeReportColumnPlan(int nLayout, int nMarket, BOOL bMatch,
                                               BOOL bSimulated);

// The item positions of the order grid's number cells whose display a layout sets, per market;
// empty for another market. Their display is 0 in layout 0 and 1 in the others.
std::vector<int> GetTradeReportAdjustedCells(int nMarket);
int GetTradeReportCellDisplay(int nLayout);
