// The trade report pane's layout arithmetic.

#include "qo/trade/TradeReportLayoutRules.h"

#include <algorithm>

#include "qo/trade/TradeReportPaneColumns.h"

namespace trlayoutrules {

// Bounds a value without the precondition of std::clamp: a lower bound above the upper one wins.
int Bound(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace trlayoutrules

TradeReportStackedRects PlaceTradeReportStacked(const CRect& rcRest, BOOL bRatioKnown,
                                                int nSplitterTop, int nBandHeight) {
  TradeReportStackedRects r;
  int orderBottom;
  if (bRatioKnown) {
    orderBottom = std::max(static_cast<int>(rcRest.top), nSplitterTop - 1);
  } else {
    const int half = std::max(0, (static_cast<int>(rcRest.Height()) - nBandHeight - 7) / 2);
    orderBottom = rcRest.top + half;
  }
  r.rcOrder = CRect(rcRest.left, rcRest.top, rcRest.right, orderBottom);
  const int splitterTop = orderBottom + 1;
  r.rcSplitter =
      CRect(rcRest.left, splitterTop, rcRest.right, splitterTop + kTradeReportSplitterSize);
  const int bandTop = r.rcSplitter.bottom + 1;
  r.rcBand = CRect(rcRest.left, bandTop, rcRest.right, bandTop + nBandHeight);
  r.rcMatch = CRect(rcRest.left, r.rcBand.bottom, rcRest.right,
                    std::max(static_cast<int>(r.rcBand.bottom), static_cast<int>(rcRest.bottom)));
  return r;
}

TradeReportSideRects PlaceTradeReportSide(const CRect& rcRest, BOOL bRatioKnown,
                                          int nSplitterLeft) {
  TradeReportSideRects r;
  const int left =
      bRatioKnown
          ? trlayoutrules::Bound(nSplitterLeft, rcRest.left,
                                 rcRest.right - kTradeReportSplitterSize)
          : std::max(0, static_cast<int>(rcRest.left) +
                            (static_cast<int>(rcRest.Width()) - kTradeReportSplitterSize) / 2);
  r.rcSplitter = CRect(left, rcRest.top, left + kTradeReportSplitterSize, rcRest.bottom);
  r.rcOrder = CRect(rcRest.left, rcRest.top, std::max(static_cast<int>(rcRest.left), left - 1),
                    rcRest.bottom);
  r.rcMatch =
      CRect(r.rcSplitter.right + 1, rcRest.top,
            std::max(static_cast<int>(r.rcSplitter.right) + 1, static_cast<int>(rcRest.right)),
            rcRest.bottom);
  return r;
}

CRect TradeReportStackedSplitter(const CRect& rcClient, double dRatio) {
  const int top = static_cast<int>(rcClient.Height() * dRatio);
  return CRect(rcClient.left, top, rcClient.right, top + kTradeReportSplitterSize);
}

CRect TradeReportSideSplitter(const CRect& rcClient, double dRatio, int nTop) {
  const int left = static_cast<int>(rcClient.Width() * dRatio);
  return CRect(left, nTop, left + kTradeReportSplitterSize, rcClient.bottom);
}

int TradeReportDragStackedTop(int y, int nTopAreaBottom, int nClientBottom, int nBandHeight) {
  return trlayoutrules::Bound(y, nTopAreaBottom, nClientBottom - nBandHeight);
}

int TradeReportDragSideLeft(int x, int nClientLeft, int nClientRight) {
  return trlayoutrules::Bound(x, nClientLeft, nClientRight - kTradeReportSplitterSize);
}

double TradeReportSplitterRatio(int nPosition, int nClientSize) {
  if (nClientSize < 1) return 0;
  return static_cast<double>(nPosition) / nClientSize;
}

TradeReportColumnPlan GetTradeReportColumnPlan(int nLayout, int nMarket, BOOL bMatch,
                                               BOOL bSimulated) {
  TradeReportColumnPlan plan;
  if (nLayout != 1 && nLayout != 2) {
    // Orders only: the match grid shows nothing.
    plan.bHideAll = TRUE;
    if (bMatch) return plan;
    switch (nMarket) {
      case kTradeReportStock:
        plan.shown = {2, 3, 4, 5, 6, 12, 8, 7, 10, 14, 13, 0};
        if (bSimulated) plan.shown.erase(std::find(plan.shown.begin(), plan.shown.end(), 6));
        break;
      case kTradeReportFutOpt:
        plan.shown = {1, 2, 3, 4, 10, 5, 6, 8, 11, 14, 0};
        plan.nCaptionColumn = 6;
        plan.nCaption = 61138;
        break;
      case kTradeReportHK:
        plan.shown = {0, 1, 3, 2, 6, 4, 7, 16, 5, 8, 13, 9, 12, 15};
        break;
      default:
        break;
    }
    return plan;
  }
  switch (nMarket) {
    case kTradeReportStock:
      if (nLayout == 2 && !bMatch) {
        plan.hidden = {11};
        if (bSimulated) plan.hidden.push_back(6);
      } else if (nLayout == 2 && bSimulated) {
        plan.hidden = {4};
      }
      break;
    case kTradeReportFutOpt:
      if (nLayout == 2 && !bMatch) plan.hidden = {9};
      break;
    case kTradeReportHK:
      plan.bHideAll = TRUE;
      plan.shown = bMatch ? std::vector<int>{7, 10, 3, 2, 5, 4, 6, 12}
                          : std::vector<int>{0, 1, 6, 7, 5, 8, 13, 9, 12, 16};
      break;
    default:
      break;
  }
  return plan;
}

std::vector<int> GetTradeReportAdjustedCells(int nMarket) {
  switch (nMarket) {
    case kTradeReportStock:
      return {7, 11};
    case kTradeReportFutOpt:
      return {5, 9};
    case kTradeReportHK:
      return {9, 14};
    default:
      return {};
  }
}

int GetTradeReportCellDisplay(int nLayout) { return nLayout == 1 || nLayout == 2 ? 1 : 0; }
