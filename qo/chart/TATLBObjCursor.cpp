// The three-line-break model's cursor: points to boxes and back, tool anchors moved by keys and
// the mouse, anchor visibility and the box tip.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "qo/base/SymbolChecks.h"
#include "qo/base/ValueFormat.h"
#include "qo/chart/TATLBObj.h"
#include "qo/chart/TATLBObjDetail.h"
#include "qo/ta/ToolAnchor.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"

namespace {

using namespace tlb::detail;

constexpr UINT kFmtPercent = 41066;
constexpr UINT kFmtTip = 43754;

// NaN becomes 0 and values outside the int range are pinned to plus or minus 2147483647, since
// casting them would be undefined. The cast drops the fraction, so 12.9 gives 12.
int ToInt(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -2147483647.0, 2147483647.0));
}

}  // namespace

// Copies the box's date, time and prices into the anchor and leaves nBar and dValue to the
// callers. High and low come from the box's top and bottom, not from its nHigh and nLow. When
// GetBox gives no box the anchor stays as it was.
void CTATLBObj::FillAnchor(CStockKey* pKey, const CTADataSeries* pSeries, int nBox,
                           ToolAnchor* pOut) const {
  const TLBBox* b = GetBox(nBox);
  if (!b || !pOut) return;
  pOut->nDate = b->nLastDate;
  pOut->nTime = GetBoxTime(pKey, pSeries ? pSeries->GetRecords() : nullptr, nBox);
  pOut->nOpen = b->nOpen;
  pOut->nHigh = ToInt(b->GetValue(TLBBox::VALUE_TOP));
  pOut->nLow = ToInt(b->GetValue(TLBBox::VALUE_BOTTOM));
  pOut->nClose = b->nClose;
}

bool CTATLBObj::GetCursorBoxInfo(CStockKey* pKey, int32_t* pClose, int32_t* pDate,
                                 int32_t* pTime) const {
  TLBSeriesRef main = GetMainData();
  const int n = GetBoxCount();
  if (!main || !main->GetRecords() || n <= 0 || !pClose || !pDate || !pTime) return false;
  // The right end of the fetched range stands for the cursor here. With first box 10 and GetV() 20
  // the index is 29, and with 25 boxes in all it is cut back to 24.
  int idx = m_firstVisibleBox + main->GetV() - 1;
  if (idx < 0) return false;
  idx = std::min(idx, n - 1);
  const TLBBox* b = GetBox(idx);
  if (!b) return false;
  *pClose = b->nClose;
  *pDate = b->nLastDate;
  *pTime = GetBoxTime(pKey, main->GetRecords(), idx);
  return true;
}

// Turns a mouse point into an anchor: x picks the bar, y the value. The result is true on every
// path, the early exits included, so it does not say whether pOut was filled. An area that is
// neither the main chart nor a sub-chart gets its bar fields but no new dValue.
bool CTATLBObj::GetCursorBarInfo(CStockKey* pKey, int nArea, const RECT* pAreaRect, int nBarMargin,
                                 bool bLog, const POINT* pPt, ToolAnchor* pOut,
                                 bool* pPastLast) const {
  TLBSeriesRef main = GetMainData();
  if (!main || !main->GetRecords() || m_boxes.empty() || !pAreaRect || !pPt || !pOut) return true;
  const int fetch = main->GetV(), visible = main->GetS();
  if (fetch <= 0 || visible <= 0) return true;
  const CRect plot = GetPlotRect(*pAreaRect, nBarMargin);
  int l;
  if (pPt->x > plot.right)
    l = fetch;
  else if (pPt->x < plot.left)
    l = 0;
  else
    l = XToBar(plot.left, plot.top, plot.right, plot.bottom, pPt->x, visible);
  l = std::clamp(l, 0, fetch - 1);
  if (pPastLast) *pPastLast = l == fetch - 1;
  const int lastBox = GetBoxCount() - 1;
  const int box = std::min(m_firstVisibleBox + l, lastBox);
  // nBar counts from m_firstVisibleBox. With first box 10, last box 15 and slot 8 the slot would
  // be box 18, so box becomes 15 and nBar 5. Both must be cut alike, or the anchor's bar and
  // prices would disagree.
  pOut->nBar = m_firstVisibleBox + l > lastBox ? lastBox - m_firstVisibleBox : l;
  FillAnchor(pKey, main.get(), box, pOut);
  double value;
  if (nArea == 0) {
    // YToValue takes the minimum before the maximum, while ValueToY takes the maximum first.
    // Mixing them up would turn the scale upside down.
    const auto at = [&](int y) {
      return YToValue(plot.left, plot.top, plot.right, plot.bottom, y, m_areaMin[0], m_areaMax[0],
                      bLog);
    };
    value = at(pPt->y);
    const double a = at(pPt->y - 1), b = at(pPt->y + 1);
    // A point within a pixel of the close means the close.
    if (pOut->nClose >= std::min(a, b) && pOut->nClose <= std::max(a, b)) value = pOut->nClose;
  } else if (nArea >= 1 && nArea < AREA_COUNT &&
             nArea - 1 < static_cast<int>(m_subIndicators.size())) {
    value = 0.0;
  } else {
    return true;
  }
  value = std::clamp(value, std::min(m_areaMin[nArea], m_areaMax[nArea]),
                     std::max(m_areaMin[nArea], m_areaMax[nArea]));
  if (value == 1e9 || value == -1e9) value = 0.0;
  pOut->dValue = value;
  return true;
}

// Main chart values are raw prices, scaled down by the symbol's decimals and printed with the
// area's own: 12346 with 2 symbol decimals and 1 area decimal is 123.46 and prints as 123.5.
// Sub-chart values are left to the indicator. Area 0 without pAttr, or a sub-chart without an
// indicator, gives false.
bool CTATLBObj::FormatAreaValue(const CStockAttr* pAttr, int nArea, double dValue,
                                std::string* pOut) const {
  if (!pOut) return false;
  if (nArea == 0 && pAttr) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(m_areaDecimals[0], 0, 9),
                  dValue / std::pow(10.0, std::clamp(pAttr->GetDecimalPt(), 0, 9)));
    *pOut = buf;
    return true;
  }
  if (nArea >= 1 && nArea - 1 < static_cast<int>(m_subIndicators.size())) {
    const TLBIndicatorRef& ind = m_subIndicators[static_cast<size_t>(nArea - 1)];
    if (!ind) return false;
    ind->FormatScaleValue(pAttr, GetFreq(nullptr), dValue, pOut, 0);
    return true;
  }
  return false;
}

// Builds the two axis texts of the cursor and the points where they go. The outputs are written at
// the very end, so a false return leaves all four as they were.
bool CTATLBObj::FormatCursorValues(CStockKey* pKey, const ToolAnchor& anchor, int nArea,
                                   const RECT& rcArea, const RECT& rcPriceAxis,
                                   const RECT& rcTimeAxis, std::string* pPriceText,
                                   std::string* pDateText, POINT* pPricePt, POINT* pDatePt,
                                   bool bLog) const {
  TLBSeriesRef main = GetMainData();
  const int n = GetBoxCount();
  if (!main || !main->GetRecords() || nArea < 0 || n <= 0 || !pPriceText || !pDateText ||
      !pPricePt || !pDatePt)
    return false;
  const int first = m_firstVisibleBox;
  const int last = first + main->GetS() - 1;
  const int r = anchor.nBar;
  // A negative nBar is accepted while it still reaches box 0 or later: with first box 10, -10 is
  // the lowest. Together with n > 0 and the cap at n - 1 this keeps the direct m_boxes access
  // below in range.
  if (r >= main->GetV() || first + r < 0) return false;
  const TLBBox& box = m_boxes[static_cast<size_t>(std::min(first + r, n - 1))];
  const int idx = std::min(first + r, n - 1);
  const int32_t date = box.nLastCalDate > 0 ? box.nLastCalDate : box.nLastDate;
  const int32_t time = box.nLastTime;
  std::string price;
  int y = 0;
  if (nArea == 0) {
    if (!FormatAreaValue(pKey, 0, anchor.dValue, &price)) return false;
    y = ValueToY(anchor.dValue, rcArea.left, rcArea.top, rcArea.right, rcArea.bottom, m_areaMax[0],
                 m_areaMin[0], bLog);
  } else {
    const size_t k = static_cast<size_t>(nArea - 1);
    if (k >= m_subIndicators.size() || !m_subIndicators[k]) return false;
    CTAIndicator& ind = *m_subIndicators[k];
    y = ind.ValueToY(anchor.dValue, rcArea.top, rcArea.bottom);
    if (ind.GetRowCount() > 0)
      ind.FormatScaleValue(pKey, GetFreq(pKey), anchor.dValue, &price, 0);
    else
      price = Res(kNoValueText);
  }
  const int f = GetFreq(pKey);
  // Dates are packed as YYYYMMDD and times as HHMMSS: 20240315 splits into 2024, 3 and 15, and
  // 93015 prints as 09:30.
  const int yy = date / 10000, mm = date / 100 % 100, dd = date % 100;
  char text[48];
  if (date == 0)
    std::snprintf(text, sizeof text, "%s", Res(kNoValueText).c_str());
  else if (FU::IsYear(f))
    std::snprintf(text, sizeof text, "%d", yy);
  else if (FU::IsQHY(f))
    std::snprintf(text, sizeof text, "%d/%02d", yy, mm);
  else if (FU::IsDWM(f) || FU::IsAdjustDWM(f))
    std::snprintf(text, sizeof text, "%d/%02d/%02d", yy, mm, dd);
  else
    std::snprintf(text, sizeof text, "%02d/%02d %02d:%02d", mm, dd, time / 10000, time / 100 % 100);
  *pPriceText = price;
  *pDateText = text;
  pPricePt->x = rcPriceAxis.left;
  pPricePt->y = y;
  pDatePt->x = BarToX(&rcArea, idx, first, last);
  pDatePt->y = rcTimeAxis.top + 2;
  return true;
}

namespace {

// y of a value in an area: area 0 on its own range, a sub-chart on its indicator's.
bool AreaY(const CTATLBObj& obj, const std::vector<TLBIndicatorRef>& subs, int nArea,
           const CRect& plot, double value, bool bLog, int* pY) {
  if (nArea == 0) {
    *pY = CTATLBObj::ValueToY(value, plot.left, plot.top, plot.right, plot.bottom,
                              obj.GetAreaMax(0), obj.GetAreaMin(0), bLog);
    return true;
  }
  if (nArea >= 1 && nArea - 1 < static_cast<int>(subs.size()) && subs[nArea - 1]) {
    *pY = subs[nArea - 1]->ValueToY(value, plot.top, plot.bottom);
    return true;
  }
  return false;
}

// The reverse of AreaY, for turning a shifted y back into a value. An area without an indicator
// gives 0.0 and no sign of failure, which is why MoveAnchorByKeys asks AreaY first.
double AreaValue(const CTATLBObj& obj, const std::vector<TLBIndicatorRef>& subs, int nArea,
                 const CRect& plot, int y, bool bLog) {
  if (nArea == 0)
    return CTATLBObj::YToValue(plot.left, plot.top, plot.right, plot.bottom, y, obj.GetAreaMin(0),
                               obj.GetAreaMax(0), bLog);
  if (nArea >= 1 && nArea - 1 < static_cast<int>(subs.size()) && subs[nArea - 1]) {
    const CTAIndicator& ind = *subs[nArea - 1];
    return ind.YToValue(y, plot.top, plot.bottom, ind.GetRangeMax(), ind.GetRangeMin());
  }
  return 0.0;
}

}  // namespace

// Forces the anchor's bar into the fetched range, so an anchor that has scrolled away sits at the
// nearer end. x is set before the area is checked and changes even when the result is false. A
// value outside the plot still returns true but keeps the y the caller put in pOut.
bool CTATLBObj::AnchorToPoint(int nArea, const RECT& rcArea, int nBarMargin,
                              const ToolAnchor* pAnchor, POINT* pOut, bool bLog) const {
  TLBSeriesRef main = GetMainData();
  if (!main || !pAnchor || !pOut || main->GetV() <= 0) return false;
  const CRect plot = GetPlotRect(rcArea, nBarMargin);
  const int index = std::clamp(pAnchor->nBar, 0, main->GetV() - 1);
  int first = 0, last = 0;
  GetVisibleIndexRange(&first, &last);
  pOut->x = BarToX(&plot, first + index, first, last);
  int y = 0;
  if (!AreaY(*this, m_subIndicators, nArea, plot, pAnchor->dValue, bLog, &y)) return false;
  if (y >= plot.top && y <= plot.bottom) pOut->y = y;
  return true;
}

// Unlike AnchorToPoint this reports whether the bar is within reach. Bars left of the view count
// down to box 0: with first box 10 and 50 fetched bars, nBar -10 to 49 is inside. With clamping,
// nBar 60 is placed at bar 49 and the result is still false.
bool CTATLBObj::BarValueToPoint(int nArea, const RECT& rcArea, int nBarMargin,
                                const ToolAnchor* pAnchor, POINT* pOut, bool bClamp,
                                const bool* pNoClamp, bool bLog) const {
  TLBSeriesRef main = GetMainData();
  if (!main || !pAnchor || !pOut || main->GetV() <= 0) return false;
  const int fetch = main->GetV();
  int index = pAnchor->nBar;
  const bool inside = index >= -m_firstVisibleBox && index < fetch;
  const bool clamp = bClamp && !(pNoClamp && *pNoClamp);
  if (clamp) index = std::clamp(index, 0, fetch - 1);
  if (!inside && !clamp) {
    pOut->x = pOut->y = 0;
    return false;
  }
  const CRect plot = GetPlotRect(rcArea, nBarMargin);
  int first = 0, last = 0;
  GetVisibleIndexRange(&first, &last);
  pOut->x = BarToX(&plot, first + index, first, last);
  int y = 0;
  if (AreaY(*this, m_subIndicators, nArea, plot, pAnchor->dValue, bLog, &y) && y >= plot.top &&
      y <= plot.bottom)
    pOut->y = y;
  return inside;
}

// The first box with this date and time decides whether it is the newest. Without a match
// *pIsNewest is not written, so the caller's preset value stands.
void CTATLBObj::FindBoxByDateTime(CStockKey* pKey, int32_t nDate, int32_t nTime, double /*dPrice*/,
                                  bool* pIsNewest) const {
  TLBSeriesRef main = GetMainData();
  const int n = GetBoxCount();
  if (!main || n <= 0) return;
  for (int i = 0; i < n; ++i)
    if (m_boxes[static_cast<size_t>(i)].nLastDate == nDate &&
        GetBoxTime(pKey, main->GetRecords(), i) == nTime) {
      if (pIsNewest) *pIsNewest = i == n - 1;
      return;
    }
}

// pOut is both input and output. A true result means that the search could be made, not that a box
// was found: an unknown date returns true with *pVisible 0 and the anchor untouched.
bool CTATLBObj::FindAnchorBox(CStockKey* pKey, bool bForce, int32_t nDate, int32_t nTime,
                              double dValue, ToolAnchor* pOut, int* pVisible) const {
  TLBSeriesRef main = GetMainData();
  if (!main || !main->GetRecords() || m_boxes.empty() || !pOut) return false;
  int found = -1;
  if (nDate == -10) {
    // No date to look for: the anchor keeps its place.
    found = m_firstVisibleBox + pOut->nBar;
    if (!GetBox(found)) found = -1;
  } else {
    for (int i = 0; i < GetBoxCount(); ++i)
      if (m_boxes[static_cast<size_t>(i)].nLastDate == nDate &&
          GetBoxTime(pKey, main->GetRecords(), i) == nTime) {
        found = i;
        break;
      }
    if (found < 0) {
      if (pVisible) *pVisible = 0;
      return true;
    }
    // The bar is stored relative to the first visible box, so box 7 with first box 10 gives -3.
    // The test below reports a negative bar as not visible.
    pOut->nBar = found - m_firstVisibleBox;
  }
  if (found >= 0) FillAnchor(pKey, main.get(), found, pOut);
  pOut->dValue = dValue;
  // bForce skips the price range test but not the test for a negative bar. The range is that of
  // the main chart, and limits of 0 and 0 hide the anchor.
  if (pVisible) {
    if (pOut->nBar < 0)
      *pVisible = 0;
    else if (bForce)
      *pVisible = 1;
    else
      *pVisible = dValue >= m_areaMin[0] && dValue <= m_areaMax[0] &&
                          (m_areaMin[0] != 0 || m_areaMax[0] != 0)
                      ? 1
                      : 0;
  }
  return true;
}

// One key step: nBoxes shifts the bar, nPixels the value. The result and *pChanged say whether the
// anchor differs from pFrom. pNextArea, pPastTop and pPastBottom are written only when the step
// runs into an edge, so the caller must preset them.
bool CTATLBObj::MoveAnchorByKeys(CStockKey* pKey, int nArea, int nAreaCount, const RECT& rcArea,
                                 int nBarMargin, const ToolAnchor* pFrom, ToolAnchor* pOut,
                                 int nBoxes, int nPixels, bool* pAtLast, int* pChanged,
                                 int* pNextArea, bool* pPastBottom, bool* pPastTop) const {
  TLBSeriesRef main = GetMainData();
  if (!main || !main->GetRecords() || m_boxes.empty() || !pFrom || !pOut) return false;
  const int fetch = main->GetV();
  // m is the number of fetched bars beyond the last box and u the last bar that has one. With 50
  // fetched bars, first box 80 and 120 boxes, m is 10 and u is 39, which is box 119.
  const int m = std::max(fetch + m_firstVisibleBox - GetBoxCount(), 0);
  const int u = fetch - m - 1;
  // A step right from the last bar, or left from the first, stops before pOut is written. A pixel
  // move passed in the same call is dropped too.
  if (pFrom->nBar == u && nBoxes > 0) {
    if (pAtLast) *pAtLast = true;
    if (pChanged) *pChanged = 0;
    return false;
  }
  if (pFrom->nBar == 0 && nBoxes < 0) {
    if (pChanged) *pChanged = 0;
    return false;
  }
  ToolAnchor out = *pFrom;
  const int index = std::clamp(pFrom->nBar + nBoxes, 0, std::max(u, 0));
  const int box = std::min(m_firstVisibleBox + index, GetBoxCount() - 1);
  out.nBar = index;
  FillAnchor(pKey, main.get(), box, &out);
  if (pAtLast) *pAtLast = index == u;
  const CRect plot = GetPlotRect(rcArea, nBarMargin);
  double value = pFrom->dValue;
  int y = 0;
  bool moved = false;
  if (nPixels != 0 && AreaY(*this, m_subIndicators, nArea, plot, pFrom->dValue, m_logScale, &y)) {
    const int target = y + nPixels;
    // The lowest row an anchor may take is the plot's bottom less 2. With top 10, bottom 110, y
    // 105 and nPixels 5, the target 110 is held at 108 and counts as past the bottom.
    y = std::clamp(target, static_cast<int>(plot.top), static_cast<int>(plot.bottom) - 2);
    value = AreaValue(*this, m_subIndicators, nArea, plot, y, m_logScale);
    moved = true;
    if (nPixels > 0 && target >= plot.bottom - 2) {
      if (pPastBottom) *pPastBottom = true;
      if (pNextArea && nArea + 1 < nAreaCount) *pNextArea = nArea + 1;
    } else if (nPixels < 0 && target <= plot.top) {
      if (pPastTop) *pPastTop = true;
      if (pNextArea && nArea > 0) *pNextArea = nArea - 1;
    }
  } else if (nArea == 0) {
    value = out.nClose;
  }
  // On the main chart a sideways step ends on the new box's close, even if pixels were given as
  // well; a close of 0 keeps the value worked out above. Other moves are held to the area's range,
  // while a sub-chart value that was not moved passes unchanged.
  if (nBoxes == 0 || nArea != 0) {
    if (nArea >= 0 && nArea < AREA_COUNT && (moved || nArea == 0))
      value = std::clamp(value, std::min(m_areaMin[nArea], m_areaMax[nArea]),
                         std::max(m_areaMin[nArea], m_areaMax[nArea]));
  } else if (out.nClose != 0) {
    value = out.nClose;
  }
  out.dValue = value;
  // Compared before pOut is written, so pFrom and pOut may be the same anchor.
  const bool changed = !(out == *pFrom);
  *pOut = out;
  if (pChanged) *pChanged = changed ? 1 : 0;
  return changed;
}

// nBar goes to BarToX as it is, so it must count in the same numbering as nFirst and nLast;
// AnchorToPoint, by contrast, adds the first visible box. -1 marks an anchor without a place. The
// y is not held to the plot.
bool CTATLBObj::AreaValueToPoint(int nArea, const RECT& rcArea, int nBarMargin, int nFirst,
                                 int nLast, const ToolAnchor* pAnchor, POINT* pOut, bool* pOk,
                                 bool bLog) const {
  if (!pAnchor || !pOut || pAnchor->nBar == -1) {
    if (pOk) *pOk = false;
    return false;
  }
  const CRect plot = GetPlotRect(rcArea, nBarMargin);
  int y = 0;
  if (!AreaY(*this, m_subIndicators, nArea, plot, pAnchor->dValue, bLog, &y)) {
    if (pOk) *pOk = false;
    return false;
  }
  pOut->x = BarToX(&plot, pAnchor->nBar, nFirst, nLast);
  pOut->y = y;
  if (pOk) *pOk = true;
  return true;
}

// Moves the anchor by the distance between two mouse points, not to the second point, so the grip
// on it is kept. When the bar is held at a limit the result is false and pTo->x is set to the held
// bar, but the value has moved all the same.
bool CTATLBObj::DragAnchor(int nArea, const RECT& rcArea, int nBarMargin, ToolAnchor* pAnchor,
                           const POINT* pFrom, POINT* pTo, bool* pAtLast, bool* pAtFirst,
                           bool bLog) const {
  TLBSeriesRef main = GetMainData();
  if (!main || !pAnchor || !pFrom || !pTo || main->GetV() <= 0) return false;
  const int fetch = main->GetV(), visible = main->GetS();
  const CRect plot = GetPlotRect(rcArea, nBarMargin);
  double value = pAnchor->dValue;
  // Equal pixel steps are unequal value steps on a log scale, so there the shift is made in pixels
  // and converted back. On a linear scale the value difference is enough: dragging from a row
  // worth 120 to one worth 110 takes an anchor at 100 to 90.
  if (bLog) {
    int y = 0;
    if (AreaY(*this, m_subIndicators, nArea, plot, value, true, &y))
      value = AreaValue(*this, m_subIndicators, nArea, plot, y + (pTo->y - pFrom->y), true);
  } else {
    value += AreaValue(*this, m_subIndicators, nArea, plot, pTo->y, false) -
             AreaValue(*this, m_subIndicators, nArea, plot, pFrom->y, false);
  }
  if (nArea == 0) value = std::max(value, 0.0);
  pAnchor->dValue = value;
  const int dx = XToBar(plot.left, plot.top, plot.right, plot.bottom, pTo->x, visible) -
                 XToBar(plot.left, plot.top, plot.right, plot.bottom, pFrom->x, visible);
  if (pAtLast) *pAtLast = dx > 0 && pAnchor->nBar >= fetch - 1;
  if (pAtFirst) *pAtFirst = dx < 0 && pAnchor->nBar <= 0;
  int index = pAnchor->nBar + dx;
  // The reserve at the right is closed to the anchor. With 50 fetched bars, 120 boxes, a reserve
  // of 5 and first box 80, the limit is 34 rather than 49.
  const int allowed = std::min(fetch - 1, GetBoxCount() - 1 - m_rightReserve - m_firstVisibleBox);
  int first = 0, last = 0;
  GetVisibleIndexRange(&first, &last);
  bool ok = true;
  if (index > allowed || index < 0) {
    // Held at the last box it may reach.
    index = index < 0 ? 0 : std::max(allowed, 0);
    pTo->x = BarToX(&plot, first + index, first, last);
    ok = false;
  }
  pAnchor->nBar = std::clamp(index, 0, fetch - 1);
  return ok;
}

// nBar is taken here relative to nOldFirst: with first box 10, nOldFirst 3 and nBar 5 the box is
// 12. The lower test amounts to asking for box 0 or later. Bar, prices and value of the anchor
// stay as they were.
bool CTATLBObj::GetAnchorDateTime(CStockKey* pKey, int nOldFirst, ToolAnchor* pAnchor) const {
  TLBSeriesRef main = GetMainData();
  if (!main || !pAnchor) return false;
  const int fetch = main->GetV();
  if (pAnchor->nBar < nOldFirst - m_firstVisibleBox || pAnchor->nBar >= fetch + nOldFirst - 1)
    return false;
  const int box = m_firstVisibleBox + pAnchor->nBar - nOldFirst;
  const TLBBox* b = GetBox(box);
  if (!b) return false;
  pAnchor->nDate = b->nLastDate;
  pAnchor->nTime = GetBoxTime(pKey, main->GetRecords(), box);
  return true;
}

// Bars are spaced over GetS() slots, so the right end falls short of the plot when fewer bars than
// slots are fetched. The top and bottom of pOut are not set.
bool CTATLBObj::GetVisibleXRange(const RECT& rcArea, int nBarMargin, RECT* pOut) const {
  TLBSeriesRef main = GetMainData();
  if (!main || !pOut) return false;
  const CRect plot = GetPlotRect(rcArea, nBarMargin);
  pOut->left = BarToX(&plot, 0, 0, main->GetS() - 1);
  pOut->right = BarToX(&plot, main->GetV() - 1, 0, main->GetS() - 1);
  return true;
}

// The range covers GetS() slots and is not cut at the last box, so BarToX keeps its spacing when
// the boxes run out: first box 80 with 60 slots gives 80 to 139 even if there are 120 boxes.
// Without a series it is a single slot.
void CTATLBObj::GetVisibleIndexRange(int* pFirst, int* pLast) const {
  TLBSeriesRef main = GetMainData();
  const int first = m_firstVisibleBox;
  if (pFirst) *pFirst = first;
  if (pLast) *pLast = first + (main ? main->GetS() : 1) - 1;
}

int CTATLBObj::GetCursorValueTexts(const CStockAttr* pAttr, int nBarIndex, int nDecimals,
                                   std::vector<std::string>* pTexts) {
  if (nBarIndex < 0) return 0;
  TLBSeriesRef main = GetMainData();
  return BuildCursorValueTexts(main.get(), pAttr, nBarIndex, nDecimals, pTexts);
}

// Matches by date and time and ignores nBar, which is relative to the first visible box and goes
// stale when that changes.
bool CTATLBObj::IsAnchorVisible(CStockKey* pKey, const ToolAnchor* pAnchor) const {
  TLBSeriesRef main = GetMainData();
  if (!main || !pAnchor) return false;
  const int last = std::min(m_firstVisibleBox + main->GetV(), GetBoxCount());
  for (int i = std::max(m_firstVisibleBox, 0); i < last; ++i)
    if (m_boxes[static_cast<size_t>(i)].nLastDate == pAnchor->nDate &&
        GetBoxTime(pKey, main->GetRecords(), i) == pAnchor->nTime)
      return true;
  return false;
}

// The prices in the tip come from the anchor, the date and volume from the box, so the anchor must
// have been filled for the same box. pOut is written at the end and stays as it was when data is
// missing.
void CTATLBObj::GetBarTipText(const CStockAttr* pAttr, const ToolAnchor* pAnchor,
                              std::string* pOut) const {
  TLBSeriesRef main = GetMainData();
  const QOHistData* recs = main ? main->GetHist() : nullptr;
  if (!pOut || !pAttr || !pAnchor || !recs || m_boxes.empty()) return;
  const int fetch = main->GetV();
  if (m_firstVisibleBox + fetch == 0) return;
  int index = m_firstVisibleBox + pAnchor->nBar;
  if (index >= m_firstVisibleBox + fetch) index = m_firstVisibleBox + fetch - 1;
  const TLBBox* b = GetBox(index);
  if (!b) return;
  auto* key = dynamic_cast<CStockKey*>(const_cast<CStockAttr*>(pAttr));
  const int32_t date = b->nLastCalDate >= 1 ? b->nLastCalDate : b->nLastDate;
  const std::string dateText = PeriodDateText(GetFreq(key), date, b->nLastTime);
  std::string open, high, low, close;
  pAttr->GetPriceString(pAnchor->nOpen, open, 0);
  pAttr->GetPriceString(pAnchor->nHigh, high, 0);
  pAttr->GetPriceString(pAnchor->nLow, low, 0);
  pAttr->GetPriceString(pAnchor->nClose, close, 0);
  char buf[64];
  const double volume = static_cast<double>(m_lotSize) * b->dVolume;
  std::snprintf(buf, sizeof buf, volume == std::floor(volume) ? "%.0f" : "%.2f", volume);
  const std::string volumeText = buf;
  // Change against the series' close before the box's position.
  std::string change = Res(kNoValueText), percent = Res(kNoValueText);
  const int room = main->GetAllocatedCount();
  // Index 0 has nothing before it, so its change stays the no-value text; room keeps both reads
  // inside the records.
  if (index >= 1 && index < room) {
    const int32_t c = recs[index].nClose, p = recs[index - 1].nClose;
    const int type = pAttr->GetSymbolType(), sub = pAttr->GetSubType();
    // Dividing by the absolute value keeps the sign of the change for negative prices: from -100
    // to -90 is 10 percent up. A previous close of 0 leaves the percentage at the no-value text.
    if (IsValidPrice(c, type, sub) && IsValidPrice(p, type, sub)) {
      pAttr->GetPriceString(c - p, change, 1);
      if (p != 0)
        percent = FormatResourceText(Res(kFmtPercent), {}, {}, (c - p) * 100.0 / std::abs(p));
    }
  }
  std::string name;
  pAttr->GetName(name);
  *pOut = FormatResourceText(Res(kFmtTip), {},
                             {name, dateText, open, high, low, close, volumeText, change, percent});
}
