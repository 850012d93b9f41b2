// The price range and scale of the three-line-break main area: the range of the boxes in view
// (with the price limits of a stock's daily chart at its newest bar), kept while new data stays
// inside it, and the scale labels with their step and decimals.

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/TATLBObj.h"
#include "qo/chart/TATLBObjDetail.h"
#include "feed/Fields.h"

using namespace tlb::detail;

namespace {

// kTlbNoMax and kTlbNoMin are the extremes CalcKChartInfo starts from. If either is still there
// after the boxes are read, nothing in view had a value.
constexpr double kTlbNoMax = -1e8;
constexpr double kTlbNoMin = 1e8;
constexpr double kTlbResetMin = 1e9;
constexpr int kTlbSymbolTypeStock = 1;
constexpr int kTlbSymbolTypeIndexFuture = 17;
constexpr int kTlbSymbolTypeNoStepScale = 6;

bool TlbIsPeriodFreq(int f) {
  return FU::IsDAdjustD(f) || FU::IsWAdjustW(f) || FU::IsMAdjustM(f) || FU::IsQHY(f);
}

// Prices are whole numbers scaled by a power of ten; dividing by this factor gives the displayed
// value. It is 1 for n of 0 or less.
double TlbPow10(int n) {
  double v = 1.0;
  for (int i = 0; i < n; ++i) v *= 10.0;
  return v;
}

}  // namespace

// The smaller the range, the larger the share added: a range of 8 gives 4, 30 gives 3 and 200
// gives 6. A flat range takes the unit spread, so that a positive spread still separates top and
// bottom.
double CTATLBObj::CalcScaleMargin(double dMax, double dMin, int32_t nUnitSpread) {
  const double r = dMax - dMin;
  if (r <= 0) return nUnitSpread;
  if (r < 10) return r * 0.5;
  if (r < 40) return r * 0.1;
  return r * 0.03;
}

// Widens *pMax and *pMin by the boxes in view, settles whether the stored scale still fits, and
// has CalcMainChartScale add margins and labels. Only area 0 is handled.
void CTATLBObj::CalcMainChartRange(CStockKey* pKey, CKChartModeData* pSettings, int nArea,
                                   int nLastShown, double* pMax, double* pMin, bool bReset,
                                   bool /*bHighLow*/, bool bLog) {
  if (m_boxes.empty() || !pKey || !pMax || !pMin || nArea != 0) return;
  TLBSeriesRef main = GetMainData();
  if (!main || !pKey->IsQuoteValid() || m_areaRects[0].IsRectEmpty()) return;
  // An inverted stored range can contain no data, so the containment test below fails and the
  // fresh extremes are taken.
  if (bReset) {
    m_areaMax[0] = kTlbNoMax;
    m_areaMin[0] = kTlbResetMin;
  }
  const int first = std::max(m_firstVisibleBox, 0);
  // The slots in view can reach past the last box into the right reserve, hence the second bound.
  const int last = std::min(m_firstVisibleBox + main->GetS() - 1, GetBoxCount() - 1);
  double volume = -1.0;
  for (int i = first; i <= last; ++i) {
    const TLBBox& b = m_boxes[static_cast<size_t>(i)];
    // Tracks the largest volume among boxes in view with positive prices; m_volumeHigh stays at -1
    // when there are none.
    if (b.nHigh > 0 && b.nLow > 0 && b.dVolume > volume) volume = b.dVolume;
    const double top = b.GetValue(TLBBox::VALUE_TOP);
    const double bottom = b.GetValue(TLBBox::VALUE_BOTTOM);
    if (top == TLB_NO_VALUE || bottom == TLB_NO_VALUE) continue;
    *pMax = std::max(*pMax, top);
    *pMin = std::min(*pMin, bottom);
  }
  m_volumeHigh = volume;
  // A stock's period chart at its newest bar keeps the day's limits in view.
  const QOHistData* recs = main->GetHist();
  const int count = main->GetCount();
  const int32_t up = pKey->GetField(FIELD_UPPER_LIMIT);
  const int32_t down = pKey->GetField(FIELD_LOWER_LIMIT);
  // The limits apply when the newest record is not older than the last history date and the view
  // reaches the end of the bars. Scrolled back, the chart is scaled by its boxes alone.
  if (recs && count > 0 && recs[count - 1].nDate >= m_lastHistDate && nLastShown >= m_barCount &&
      up >= 1 && down >= 1 && TlbIsPeriodFreq(GetFreq(pKey)) &&
      pKey->GetSymbolType() == kTlbSymbolTypeStock) {
    if (std::trunc(*pMax) < up) *pMax = up;
    if (std::trunc(*pMin) > down) *pMin = down;
  }
  // With nothing in view the saved extremes and the labels of the last scale are left as they are.
  if (*pMax == kTlbNoMax || *pMin == kTlbNoMin) return;
  // The stored range holds the last scale's margins: data inside it keeps the scale.
  if (!(m_areaMax[0] > *pMax && m_areaMin[0] < *pMin)) {
    // The saved pair holds the extremes before margins, while m_areaMax and m_areaMin end up
    // holding them after.
    m_savedMax = *pMax;
    m_savedMin = *pMin;
  }
  // The scale is worked out again from the saved extremes; starting from the stored range would
  // add a further margin on each call.
  m_areaMax[0] = m_savedMax;
  m_areaMin[0] = m_savedMin;
  double mx = m_savedMax, mn = m_savedMin;
  CalcMainChartScale(pKey, pSettings, &mx, &mn, bLog);
  m_areaMax[0] = mx;
  m_areaMin[0] = mn;
  *pMax = mx;
  *pMin = mn;
}

// Turns raw extremes into the padded range and the price labels. The padded range is written back
// near the end, so an early return leaves the caller's extremes as they were, with the label list
// already empty.
void CTATLBObj::CalcMainChartScale(CStockKey* pKey, CKChartModeData* pSettings, double* pMax,
                                   double* pMin, bool bLog) {
  if (!pKey || !pMax || !pMin || !pKey->IsQuoteValid()) return;
  m_priceLabels.clear();
  try {
    CFontRef* font = pSettings ? pSettings->GetSmallerFont(1) : nullptr;
    const int fontHeight = font ? std::max(0, font->GetHeight()) : 0;
    const int dec = std::clamp(pKey->GetDecimalPt(), 0, 9);
    const int type = pKey->GetSymbolType();
    const CRect area = m_areaRects[0];
    double mx = *pMax, mn = *pMin;
    const int32_t unitSpread = pKey->FindSpread(1);
    int32_t u = type == kTlbSymbolTypeIndexFuture ? unitSpread
                                                : pKey->FindSpread(static_cast<int32_t>(mx));
    // Without room for one text line, or with an extreme of exactly zero, no scale is made.
    if (fontHeight <= 0 || area.Height() / fontHeight == 0 || mx == 0.0 || mn == 0.0) return;
    // A top off the tens is raised by ten before the margin: 18234 becomes 18244.
    if (type == kTlbSymbolTypeIndexFuture && static_cast<int64_t>(mx) % 10 != 0) mx += 10.0;
    const double margin = CalcScaleMargin(mx, mn, unitSpread);
    mx += margin;
    // The lower margin is dropped when it would push the bottom below zero.
    if (mn - margin >= 0) mn -= margin;
    if (u <= 0) u = 1;
    double unit = u;
    // High prices get a coarser unit: with two decimals, a unit of 10 and a minimum of 200000, the
    // tests give 20000 and 2000, so the unit becomes 1000.
    if (type != kTlbSymbolTypeIndexFuture && type != kTlbSymbolTypeNoStepScale && mn / unit >= 10000 &&
        mn / TlbPow10(dec) > 1000)
      unit *= static_cast<double>(static_cast<int64_t>(TlbPow10(dec)));
    const int h = area.bottom - 1 - area.top;
    if (mx <= mn) return;
    const double perUnit = h * unit / (mx - mn);
    if (perUnit <= 0) return;
    // The fewest units that hold a text line and 4 pixels of gap. With a font height of 12 and 5
    // pixels per unit, 16 / 5 rounds up to 4 units a step.
    const int n = static_cast<int>(std::ceil((fontHeight + 4) / perUnit));
    double step = n * unit;
    // Steps for this type are rounded up to the next ten, so 25 becomes 30.
    if (type == kTlbSymbolTypeIndexFuture && static_cast<int64_t>(step) % 10 != 0)
      step = (static_cast<int64_t>(step) / 10 + 1) * 10.0;
    if (step < 0) return;
    char buf[64];
    // The unit decides the decimals: a unit of 5 with two decimal places is 0.05, so labels show 2
    // decimals and m_areaDecimals gets 3.
    std::snprintf(buf, sizeof buf, "%f", unit / TlbPow10(dec));
    std::string text = buf;
    TrimTrailingZeros(text);
    const int c = CountDecimals(text);
    m_areaDecimals[0] = c + 1;
    if (step > 0) {
      const int64_t s = static_cast<int64_t>(step);
      // Integer division finds the highest multiple of the step not above the top: 1037 with a
      // step of 50 starts at 1000. Labels then run down while above the bottom.
      for (double v = static_cast<double>(static_cast<int64_t>(mx) / s * s); v > mn; v -= step) {
        std::string label;
        FormatPrice(pKey, &label, static_cast<int32_t>(v), c);
        m_priceLabels.push_back(
            {ValueToY(v, area.left, area.top, area.right, area.bottom - 1, mx, mn, bLog), label});
      }
    }
    *pMax = mx;
    *pMin = mn;
    m_areaMax[0] = mx;
    m_areaMin[0] = mn;
  } catch (const std::exception&) {
    // The scale stays as far as it came.
  }
}
