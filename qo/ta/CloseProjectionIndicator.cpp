#include "qo/ta/CloseProjectionIndicator.h"

#include <algorithm>

#include "qo/formula/FormulaMomentum.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/MomentumIndicators.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TADetail.h"
#include "win/Dc.h"

namespace {

using ta::detail::Make;
using ta::detail::SetTitle;

constexpr UINT kName1034 = 44109;
constexpr UINT kLineTitles1034 = 63801;  // lines 0 to 4
constexpr int kRiseSlot = 28;
constexpr int kFallSlot = 29;
// The colour line 4 is drawn and listed in.
constexpr int kRescaledColorLine = 8;

const CTAIndicatorRegistration g_closeProjectionRegistration("CTAInd1034", &Make<CTAInd1034>);

}  // namespace

bool CTAInd1034::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcExtrapolation, bars);
}

bool CTAInd1034::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  // When the tail cannot be calculated alone, the full calculation takes over and decides the
  // result.
  if (TAOscCalcTail(*this, &TACalcExtrapolation, bars, newCount)) return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1034::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kName1034, pTexts);
}

std::string* CTAInd1034::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  return SetTitle(pOut, line >= 0 && line <= 4
                            ? win::LoadStringText(kLineTitles1034 + static_cast<UINT>(line))
                            : std::string());
}

void CTAInd1034::ExtendLineRange(int fromRow, int toRow, int, double* pMax, double* pMin) {
  CTAIndicator::ExtendLineRange(fromRow, toRow, 0, pMax, pMin);
}

int CTAInd1034::GetDrawKind() const { return GetFlag(1) ? 9 : 4; }

void CTAInd1034::Draw(const TADrawContext& ctx) {
  CDC* const pDC = ctx.pDC;
  if (!pDC) return;
  CRect meet;
  // The scale is needed when either the area or the label strip has to be repainted, the lines
  // just when the area has.
  const bool areaMeets = meet.IntersectRect(&ctx.area, &ctx.clip) != FALSE;
  const bool labelMeets = meet.IntersectRect(&ctx.label, &ctx.clip) != FALSE;
  if (areaMeets || labelMeets) {
    if (!ctx.pOwn || !HasRowsInRange(ctx.firstRow, ctx.lastRow)) {
      DrawNoData(pDC, ctx.area.left, ctx.area.top, ctx.area.right, ctx.area.bottom, ctx.pFont);
      return;
    }
    if (ctx.plot.Height() < 30) return;
    DrawScaleAndGrid(pDC, ctx.area, ctx.label, ctx.clip, ctx.showGrid, m_dMaxValue, m_dMinValue,
                     ctx.pFont, m_labelY, m_labelTexts);
  }
  if (!ctx.pMain || !areaMeets) return;
  CRect plot = ctx.plot;
  plot.bottom -= 1;
  const int kind = GetDrawKind();
  // GetDrawKind is virtual, so an override that returns another kind gets the scale without lines.
  if (kind != 4 && kind != 9) return;
  double max = 0.0, min = 0.0;
  GetValueRange(&max, &min, pDC, plot.left, plot.top, plot.right, plot.bottom);
  DrawRiseFallLine(ctx.pOwn, ctx.firstRow, ctx.lastRow, max, min, pDC, plot, 0, ctx.lineWidth);
  if (kind == 9)
    DrawRescaledLine(ctx.pOwn, ctx.firstRow, ctx.lastRow, max, min, pDC, plot, 4, ctx.lineWidth);
}

void CTAInd1034::DrawRiseFallLine(CTADataSeries*, int firstRow, int lastRow, double max, double min,
                                  CDC* pDC, const CRect& plot, int line, int lineWidth) {
  if (!pDC) return;
  const int end = std::min({lastRow, GetBarCount(), GetRowCount()});
  // Used until the first move, so a line that starts flat is drawn in the rise colour.
  COLORREF color = GetColor(kRiseSlot);
  bool havePrev = false;
  int px = 0, py = 0;
  for (int r = std::max(firstRow, 0); r < end; ++r) {
    const double v = GetRow(r).GetValue(line);
    if (!IsValidValue(v, line)) continue;
    const int x = BarToX(plot.left, plot.right, r, firstRow, lastRow);
    const int y = LinearValueToY(v, plot.top, plot.bottom, max, min);
    if (havePrev) {
      // Pixel rows grow downwards, so a smaller y is a rise. Pixels are compared, not values: a
      // change too small to move the point keeps the colour before it.
      if (y < py)
        color = GetColor(kRiseSlot);
      else if (y > py)
        color = GetColor(kFallSlot);
      DrawSegment(pDC, px, py, x, y, color, lineWidth);
    }
    px = x;
    py = y;
    havePrev = true;
  }
}

void CTAInd1034::DrawRescaledLine(CTADataSeries*, int firstRow, int lastRow, double max, double min,
                                  CDC* pDC, const CRect& plot, int line, int lineWidth) {
  if (!pDC) return;
  const int end = std::min({lastRow, GetBarCount(), GetRowCount()});
  const int from = std::max(firstRow, 0);
  // Starting values lie the wrong way round, so the first pair of valid values replaces them as
  // long as it is within these bounds.
  double max0 = -1000000.0, min0 = 1000000.0;
  double maxL = -10000.0, minL = 10000.0;
  for (int r = from; r < end; ++r) {
    const double v0 = GetRow(r).GetValue(0);
    const double v = GetRow(r).GetValue(line);
    // A row counts when both lines are valid, so the two spans are taken over the same rows.
    if (!IsValidValue(v0, 0) || !IsValidValue(v, line)) continue;
    max0 = std::max(max0, v0);
    min0 = std::min(min0, v0);
    maxL = std::max(maxL, v);
    minL = std::min(minL, v);
  }
  std::vector<int> rows;
  std::vector<double> values;
  for (int r = from; r < end; ++r) {
    const double v = GetRow(r).GetValue(line);
    if (!IsValidValue(v, line)) continue;
    rows.push_back(r);
    // A line that does not move over the rows has no span to stretch: it runs through the
    // middle of line 0's span.
    values.push_back(maxL > minL ? (v - minL) / (maxL - minL) * (max0 - min0) + min0
                                 : (max0 + min0) / 2);
  }
  DrawPolyline(rows, values, firstRow, lastRow, max, min, pDC, plot,
               GetLineColor(kRescaledColorLine), lineWidth);
}
