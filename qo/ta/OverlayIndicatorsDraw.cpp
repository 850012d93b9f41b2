// Drawing of the overlays on the price chart: their lines over the bars that carry prices, the
// stop-and-reverse plus marks and the Ichimoku cloud. Everything is drawn on the price range
// the chart passes (its logarithms in a logarithmic chart).

#include <algorithm>
#include <cmath>
#include <vector>

#include "qo/base/SymbolChecks.h"
#include "qo/ta/OverlayIndicators.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TAObj.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

bool IsLogChart(const CTAIndicator& ind, const CTAObj* pObj) {
  if (!pObj) pObj = ind.GetOwner();
  return pObj && pObj->IsLogScale();
}

// The price range the points are placed on; false when a logarithmic chart has no positive
// bounds to take the logarithms of.
bool PlotRange(bool log, double high, double low, double* pHigh, double* pLow) {
  if (!log) {
    *pHigh = high;
    *pLow = low;
    return true;
  }
  if (!(high > 0) || !(low > 0)) return false;
  *pHigh = std::log(high);
  *pLow = std::log(low);
  return true;
}

// A value on the plot's scale; false for a value a logarithmic chart cannot place.
bool PlotValue(bool log, double value, double* pOut) {
  if (!log) {
    *pOut = value;
    return true;
  }
  if (!(value > 0)) return false;
  *pOut = std::log(value);
  return true;
}

// The bar behind a row has its four prices: by the symbol's price rule for the moving
// averages, above 0 for the other overlays.
bool RecordHasPrices(const QOHistData* pRecords, int count, int r, const CStockAttr* pAttr,
                     bool bySymbolRule) {
  if (!pRecords || r < 0 || r >= count) return false;
  const QOHistData& rec = pRecords[r];
  if (bySymbolRule) {
    const int type = pAttr ? pAttr->GetSymbolType() : 0;
    const int sub = pAttr ? pAttr->GetSubType() : 0;
    return IsValidPrice(rec.nClose, type, sub) && IsValidPrice(rec.nOpen, type, sub) &&
           IsValidPrice(rec.nHigh, type, sub) && IsValidPrice(rec.nLow, type, sub);
  }
  return rec.nClose > 0 && rec.nOpen > 0 && rec.nHigh > 0 && rec.nLow > 0;
}

struct LineStyle {
  bool stopAtBarCount = true;  // no points on rows past the indicator's bars
  bool bySymbolRule = false;   // price check of the moving averages
};

// One line through the rows firstRow..lastRow that hold a value over a bar with prices; rows
// without a point are bridged by the segment between their neighbours.
void DrawOverlayLine(CTAIndicator& ind, const TADrawContext& ctx, bool log, int line,
                     LineStyle style) {
  if (!ctx.pDC || !ctx.pMain) return;
  double hi = 0.0, lo = 0.0;
  if (!PlotRange(log, ctx.high, ctx.low, &hi, &lo)) return;
  const QOHistData* pRecords = ctx.pMain->GetHist();
  const int count = pRecords ? ctx.pMain->GetAllocatedCount() : 0;
  int end = std::min(ctx.lastRow, ind.GetRowCount() - 1);
  if (style.stopAtBarCount) end = std::min(end, ind.GetBarCount() - 1);
  std::vector<int> rows;
  std::vector<double> values;
  for (int r = std::max(ctx.firstRow, 0); r <= end; ++r) {
    double v = ind.GetRow(r).GetValue(line);
    if (!ind.IsValidValue(v, line)) continue;
    if (!RecordHasPrices(pRecords, count, r, ctx.pAttr, style.bySymbolRule)) continue;
    if (!PlotValue(log, v, &v)) continue;
    rows.push_back(r);
    values.push_back(v);
  }
  ind.DrawPolyline(rows, values, ctx.firstRow, ctx.lastRow, hi, lo, ctx.pDC, ctx.plot,
                   ind.GetLineColor(line), ctx.lineWidth);
}

void DrawOverlayLines(CTAIndicator& ind, int lines, const TADrawContext& ctx, LineStyle style) {
  const bool log = IsLogChart(ind, ctx.pModel);
  for (int i = 0; i < lines; ++i) DrawOverlayLine(ind, ctx, log, i, style);
}

}  // namespace

void CTAInd3001::Draw(const TADrawContext& ctx) {
  if (!ctx.pDC || ctx.plot.Height() < 30) return;
  if (!ctx.pMain || !HasRowsInRange(ctx.firstRow, ctx.lastRow)) {
    const CRect& area = ctx.area;
    DrawNoData(ctx.pDC, area.left, area.top, area.right, area.bottom, ctx.pFont);
    return;
  }
  LineStyle style;
  style.bySymbolRule = true;
  DrawOverlayLines(*this, 1, ctx, style);
}

void CTAInd3007::Draw(const TADrawContext& ctx) {
  // The lines are shifted forward, so they run on into the rows after the last bar.
  LineStyle style;
  style.stopAtBarCount = false;
  DrawOverlayLines(*this, 3, ctx, style);
}

void CTAInd3008::Draw(const TADrawContext& ctx) {
  DrawOverlayLines(*this, GetShownLineCount(), ctx, LineStyle());
}

void CTAInd3009::Draw(const TADrawContext& ctx) {
  DrawOverlayLines(*this, GetShownLineCount(), ctx, LineStyle());
}

void CTAInd3011::Draw(const TADrawContext& ctx) { DrawOverlayLines(*this, 5, ctx, LineStyle()); }

void CTAInd3010::Draw(const TADrawContext& ctx) {
  CDC* const pDC = ctx.pDC;
  if (!pDC) return;
  const bool log = IsLogChart(*this, ctx.pModel);
  double hi = 0.0, lo = 0.0;
  if (!PlotRange(log, ctx.high, ctx.low, &hi, &lo)) return;
  const CRect& plot = ctx.plot;
  const int firstRow = ctx.firstRow, lastRow = ctx.lastRow;
  CPen pen(PS_SOLID, 1, GetColor(249));
  CPen* pOld = pDC->SelectObject(&pen);
  const int end = std::min({lastRow, m_nBarCount - 1, GetRowCount() - 1});
  for (int r = std::max(firstRow, 0); r <= end; ++r) {
    double v = GetRow(r).GetValue(0);
    // The missing value is below 0 as well.
    if (!(v > 0) || !PlotValue(log, v, &v)) continue;
    const int x = BarToX(plot.left, plot.right, r, firstRow, lastRow);
    const int y = LinearValueToY(v, plot.top, plot.bottom, hi, lo);
    // A plus sign three pixels across (LineTo leaves out its end point).
    pDC->MoveTo(x - 1, y);
    pDC->LineTo(x + 2, y);
    pDC->MoveTo(x, y - 1);
    pDC->LineTo(x, y + 2);
  }
  pDC->SelectObject(pOld);
}

void CTAInd3012::Draw(const TADrawContext& ctx) {
  CDC* const pDC = ctx.pDC;
  CTADataSeries* const pMain = ctx.pMain;
  if (!pDC || !pMain) return;
  const bool log = IsLogChart(*this, ctx.pModel);
  double hi = 0.0, lo = 0.0;
  if (!PlotRange(log, ctx.high, ctx.low, &hi, &lo)) return;
  const CRect& plot = ctx.plot;
  const int firstRow = ctx.firstRow, lastRow = ctx.lastRow, lineWidth = ctx.lineWidth;
  const QOHistData* pRecords = pMain->GetHist();
  const int count = pRecords ? pMain->GetAllocatedCount() : 0;
  const int calcCount = pMain->GetAllocatedCount();
  const int dataEnd = pMain->GetEnd();
  // Dated bars, and the reserved rows past everything the series computes (where the leading
  // spans run on).
  auto eligible = [&](int r) {
    if (r >= m_nBarCount && r >= calcCount) return true;
    return r < count && IsValidPositiveInt(pRecords[r].nDate);
  };
  const int first = std::max(firstRow, 0);
  const int end = std::min(lastRow, GetRowCount() - 1);

  for (int i = 0; i < 5; ++i) {
    std::vector<int> rows;
    std::vector<double> values;
    for (int r = first; r <= end; ++r) {
      if (!eligible(r)) continue;
      // Conversion and base line never run past the last data bar.
      if (i <= 1 && r >= dataEnd) continue;
      double v = GetRow(r).GetValue(i);
      if (!IsValidValue(v, i) || !PlotValue(log, v, &v)) continue;
      rows.push_back(r);
      values.push_back(v);
    }
    DrawPolyline(rows, values, firstRow, lastRow, hi, lo, pDC, plot, GetLineColor(i), lineWidth);
  }

  // The cloud between the leading spans, one vertical stroke per bar, over the lines.
  const int oldBk = pDC->SetBkMode(OPAQUE);
  const auto clampY = [&](int y) {
    return std::min(std::max(y, static_cast<int>(plot.top)), static_cast<int>(plot.bottom));
  };
  for (int r = first; r <= end; ++r) {
    if (!eligible(r)) continue;
    double a = GetRow(r).GetValue(3);
    double b = GetRow(r).GetValue(4);
    if (!IsValidValue(a, 3) || !IsValidValue(b, 4)) continue;
    if (!PlotValue(log, a, &a) || !PlotValue(log, b, &b)) continue;
    const int x = BarToX(plot.left, plot.right, r, firstRow, lastRow);
    const int ya = clampY(LinearValueToY(a, plot.top, plot.bottom, hi, lo));
    const int yb = clampY(LinearValueToY(b, plot.top, plot.bottom, hi, lo));
    const COLORREF color = GetLineColor(yb < ya ? 6 : 5);
    DrawSegment(pDC, x, ya, x, yb, color, lineWidth);
  }
  pDC->SetBkMode(oldBk);
}
