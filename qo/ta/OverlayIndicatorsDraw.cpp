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
void DrawOverlayLine(CTAIndicator& ind, CDC* pDC, const CStockAttr* pAttr, CTADataSeries* pMain,
                     const CRect& plot, int firstRow, int lastRow, double high, double low,
                     bool log, int line, int lineWidth, LineStyle style) {
  if (!pDC || !pMain) return;
  double hi = 0.0, lo = 0.0;
  if (!PlotRange(log, high, low, &hi, &lo)) return;
  const QOHistData* pRecords = pMain->GetHist();
  const int count = pRecords ? pMain->GetAllocatedCount() : 0;
  int end = std::min(lastRow, ind.GetRowCount() - 1);
  if (style.stopAtBarCount) end = std::min(end, ind.GetBarCount() - 1);
  std::vector<int> rows;
  std::vector<double> values;
  for (int r = std::max(firstRow, 0); r <= end; ++r) {
    double v = ind.GetRow(r).GetValue(line);
    if (!ind.IsValidValue(v, line)) continue;
    if (!RecordHasPrices(pRecords, count, r, pAttr, style.bySymbolRule)) continue;
    if (!PlotValue(log, v, &v)) continue;
    rows.push_back(r);
    values.push_back(v);
  }
  ind.DrawPolyline(rows, values, firstRow, lastRow, hi, lo, pDC, plot, ind.GetLineColor(line),
                   lineWidth);
}

void DrawOverlayLines(CTAIndicator& ind, int lines, CDC* pDC, const CStockAttr* pAttr,
                      CTADataSeries* pMain, const CRect& plot, int firstRow, int lastRow,
                      double high, double low, CTAObj* pObj, int lineWidth, LineStyle style) {
  const bool log = IsLogChart(ind, pObj);
  for (int i = 0; i < lines; ++i)
    DrawOverlayLine(ind, pDC, pAttr, pMain, plot, firstRow, lastRow, high, low, log, i, lineWidth,
                    style);
}

}  // namespace

void CTAInd3001::Draw(CDC* pDC, const CStockAttr* pAttr, CTADataSeries* pMain, CTADataSeries*,
                      const CRect& plot, const CRect& area, const CRect&, const CRect&,
                      int firstRow, int lastRow, double high, double low, int, CFont* pFont,
                      CTAObj* pObj, bool, int lineWidth) {
  if (!pDC || plot.Height() < 30) return;
  if (!pMain || !HasRowsInRange(firstRow, lastRow)) {
    DrawNoData(pDC, area.left, area.top, area.right, area.bottom, pFont);
    return;
  }
  LineStyle style;
  style.bySymbolRule = true;
  DrawOverlayLines(*this, 1, pDC, pAttr, pMain, plot, firstRow, lastRow, high, low, pObj, lineWidth,
                   style);
}

void CTAInd3007::Draw(CDC* pDC, const CStockAttr* pAttr, CTADataSeries* pMain, CTADataSeries*,
                      const CRect& plot, const CRect&, const CRect&, const CRect&, int firstRow,
                      int lastRow, double high, double low, int, CFont*, CTAObj* pObj, bool,
                      int lineWidth) {
  // The lines are shifted forward, so they run on into the rows after the last bar.
  LineStyle style;
  style.stopAtBarCount = false;
  DrawOverlayLines(*this, 3, pDC, pAttr, pMain, plot, firstRow, lastRow, high, low, pObj, lineWidth,
                   style);
}

void CTAInd3008::Draw(CDC* pDC, const CStockAttr* pAttr, CTADataSeries* pMain, CTADataSeries*,
                      const CRect& plot, const CRect&, const CRect&, const CRect&, int firstRow,
                      int lastRow, double high, double low, int, CFont*, CTAObj* pObj, bool,
                      int lineWidth) {
  DrawOverlayLines(*this, GetShownLineCount(), pDC, pAttr, pMain, plot, firstRow, lastRow, high,
                   low, pObj, lineWidth, LineStyle());
}

void CTAInd3009::Draw(CDC* pDC, const CStockAttr* pAttr, CTADataSeries* pMain, CTADataSeries*,
                      const CRect& plot, const CRect&, const CRect&, const CRect&, int firstRow,
                      int lastRow, double high, double low, int, CFont*, CTAObj* pObj, bool,
                      int lineWidth) {
  DrawOverlayLines(*this, GetShownLineCount(), pDC, pAttr, pMain, plot, firstRow, lastRow, high,
                   low, pObj, lineWidth, LineStyle());
}

void CTAInd3011::Draw(CDC* pDC, const CStockAttr* pAttr, CTADataSeries* pMain, CTADataSeries*,
                      const CRect& plot, const CRect&, const CRect&, const CRect&, int firstRow,
                      int lastRow, double high, double low, int, CFont*, CTAObj* pObj, bool,
                      int lineWidth) {
  DrawOverlayLines(*this, 5, pDC, pAttr, pMain, plot, firstRow, lastRow, high, low, pObj, lineWidth,
                   LineStyle());
}

void CTAInd3010::Draw(CDC* pDC, const CStockAttr*, CTADataSeries*, CTADataSeries*,
                      const CRect& plot, const CRect&, const CRect&, const CRect&, int firstRow,
                      int lastRow, double high, double low, int, CFont*, CTAObj* pObj, bool, int) {
  if (!pDC) return;
  const bool log = IsLogChart(*this, pObj);
  double hi = 0.0, lo = 0.0;
  if (!PlotRange(log, high, low, &hi, &lo)) return;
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

void CTAInd3012::Draw(CDC* pDC, const CStockAttr*, CTADataSeries* pMain, CTADataSeries*,
                      const CRect& plot, const CRect&, const CRect&, const CRect&, int firstRow,
                      int lastRow, double high, double low, int, CFont*, CTAObj* pObj, bool,
                      int lineWidth) {
  if (!pDC || !pMain) return;
  const bool log = IsLogChart(*this, pObj);
  double hi = 0.0, lo = 0.0;
  if (!PlotRange(log, high, low, &hi, &lo)) return;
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
