// The chart model's layout numbers: the main chart's value range and price labels, the
// sub-chart ranges, the title rectangles, bar widths, moving-average marks, the high and low
// labels and the time-mark counts the time axis picks its spacing from.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "qo/base/AppLog.h"
#include "qo/base/FontRef.h"
#include "qo/base/SymbolChecks.h"
#include "qo/base/ValueFormat.h"
#include "qo/ta/KChartSettings.h"
#include "qo/ta/TADetail.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/TAPerf.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Dc.h"
#include "win/Time.h"

namespace {

using ta::detail::HasValidPrices;
using ta::detail::Pow10;

// Bar body widths in pixels: 3 twice, then the odd widths 5 to 41.
constexpr int kBarWidths[21] = {3,  3,  5,  7,  9,  11, 13, 15, 17, 19, 21,
                                23, 25, 27, 29, 31, 33, 35, 37, 39, 41};

// Range sentinels, compared by exact equality in CalcMainChartScale. A reset stores them in area
// 0, where the maximum lies below real prices, so the next range cannot count as inside the shown
// one and is applied at once.
constexpr double kNoMax = -1e8;
constexpr double kNoMin = 1e8;

// Natural logarithm for the log scale; values whose logarithm is not above 0 count as 0, as the
// y mapping does.
double ToLog(double v) {
  // The early return keeps zero and negative values away from std::log. Because results are
  // floored at 0, a price below 1 that goes through ToLog and then std::exp comes back as 1.
  if (v <= 0.0) return 0.0;
  const double l = std::log(v);
  return l > 0.0 ? l : 0.0;
}

// Without a font the height is 0, and the text margins computed from it in CalcMainChartScale
// shrink to nothing.
int FontHeight(CFontRef* font) { return font ? font->GetHeight() : 0; }

// Id 3007 is deliberately not in the set: the ids run from 3001 to 3006 and go on with 3008 and
// 3009. MAMarkColorSlot relies on this filter, since its last line accepts whatever id is left.
bool IsMAMarkId(int id) { return (id >= 3001 && id <= 3006) || id == 3008 || id == 3009; }

// Despite the return type this is an index for GetColor, not a colour. Ids 3001 to 3006 map to 215
// to 220, so 3003 gives 217.
COLORREF MAMarkColorSlot(int id) {
  if (id == 3008) return 227;
  if (id == 3009) return 238;
  return static_cast<COLORREF>(215 + (id - 3001));
}

}  // namespace

// ---- bar widths and rectangles ----

int CTAObj::GetBarWidth(int nWidth, int nCount) {
  // Tries the widest body first, with 2 pixels added per bar as the gap. For 400 pixels and 40
  // bars, width 9 needs 440 and fails, while width 7 needs 360 and is returned. The product is
  // 64-bit so that a large count cannot overflow.
  for (int i = 20; i >= 0; --i)
    if (static_cast<long long>(nCount) * (kBarWidths[i] + 2) < nWidth) return kBarWidths[i];
  // Reached when even the narrowest body does not fit. The result is then still 3, so callers
  // cannot take it as proof that the bars fit the width.
  return 3;
}

// Takes one pixel off the left, right and bottom edges, then splits the margin. The right side
// gets the odd pixel: a margin of 5 takes 2 from the left and 3 from the right. The result can be
// empty for a narrow area, so callers that need room must check it.
CRect CTAObj::GetPlotRect(const RECT& rect, int nMargin) {
  CRect r(rect.left + 1, rect.top, rect.right - 1, rect.bottom - 1);
  r.left += nMargin / 2;
  r.right -= nMargin - nMargin / 2;
  return r;
}

// Gives the same insets as GetPlotRect for a margin above 0, but hands an empty rectangle back
// unchanged and ignores a margin of 0 or less.
void CTAObj::GetInnerRect(const RECT& rect, int nMargin, CRect& out) {
  out = CRect(rect.left, rect.top, rect.right, rect.bottom);
  if (out.IsRectEmpty()) return;
  out.left += 1;
  out.right -= 1;
  out.bottom -= 1;
  if (nMargin > 0) {
    out.left += nMargin / 2;
    out.right -= nMargin - nMargin / 2;
  }
}

// The body is ordered by min and max of the two y values, so top is never below bottom whether the
// bar rose or fell. With open equal to close the body has no height, and a caller that wants a
// visible line has to draw it itself.
void CTAObj::CalcCandleRect(const QOHistData& record, const RECT& rcBar, double dMax, double dMin,
                            CRect& body, int& yHigh, int& yLow, bool bLog) {
  const int yOpen = ValueToY(record.nOpen, rcBar, dMax, dMin, bLog);
  const int yClose = ValueToY(record.nClose, rcBar, dMax, dMin, bLog);
  body = CRect(rcBar.left, std::min(yOpen, yClose), rcBar.right, std::max(yOpen, yClose));
  yHigh = ValueToY(record.nHigh, rcBar, dMax, dMin, bLog);
  yLow = ValueToY(record.nLow, rcBar, dMax, dMin, bLog);
}

// Starts from the whole area and moves just the left edge, so with fewer than two visible bars the
// full area is returned. The right edge stays at the area's edge.
bool CTAObj::CalcLastBarRect(const RECT& rcArea, int nFirst, int nLast, int nMargin,
                             CRect& out) const {
  TADataSeriesRef main = GetMainData();
  if (!main || main->GetCount() == 0) return false;
  const CRect plot = GetPlotRect(rcArea, nMargin);
  const int w = GetBarWidth(plot.Width(), nLast - nFirst + 1);
  out = CRect(rcArea.left, rcArea.top, rcArea.right, rcArea.bottom);
  const int V = main->GetV();
  if (V >= 2) {
    // From the third newest bar on, so that a bar that closed with the tick is repainted too.
    const int x = BarToX(plot, V == 2 ? 0 : V - 3, 0, main->GetS());
    // Half a body is taken off so that the third newest bar is covered whole. With V at 10 the
    // slot is 7, which leaves slots 7, 8 and 9 inside the rectangle.
    out.left = x - w / 2;
  }
  return true;
}

// ---- main chart range and price labels ----

bool CTAObj::CalcMainChartScale(CStockKey* pKey, IKChartSettings* pSettings, const RECT& rect,
                                int nVisibleEnd, double& dMax, double& dMin, bool bReset,
                                bool bMargin, bool bLog) {
  // The range is built in a fixed order: bar prices, limit prices, text margin, overlay lines,
  // then the comparison with the range already shown, and finally the labels, which widen it once
  // more. Each stage works on the result of the one before.
  TADataSeriesRef main = GetMainData();
  const CRect rc(rect.left, rect.top, rect.right, rect.bottom);
  if (!main || !pKey || !pKey->IsQuoteValid() || rc.IsRectEmpty()) return false;
  const QOHistData* recs = main->GetHist();
  if (!recs) return false;
  if (bReset) {
    m_areaMax[0] = kNoMax;
    m_areaMin[0] = kNoMin;
  }
  const int h = pSettings ? FontHeight(pSettings->GetSmallerFont(1)) : 0;
  const int type = pKey->GetSymbolType();
  const int subType = pKey->GetSubType();
  const int F = main->GetF();
  // The bars in view plus the extra A rows, cut to what the series has allocated, so the loops
  // below cannot index past the records.
  const int last = std::min(F + main->GetV() + main->GetA(), main->GetAllocatedCount()) - 1;

  // The caller's dMax and dMin seed the search, which can only widen them. To get the range of the
  // bars alone, the caller has to pass the sentinel values.
  double max = dMax;
  double min = dMin;
  m_maxVolume = -1;
  for (int i = std::max(F, 0); i <= last; ++i) {
    const QOHistData& r = recs[i];
    if (!IsValidPrice(r.nHigh, type, subType) || !IsValidPrice(r.nLow, type, subType)) continue;
    max = std::max(max, static_cast<double>(r.nHigh));
    min = std::min(min, static_cast<double>(r.nLow));
    m_maxVolume = std::max(m_maxVolume, r.dVolume);
    m_minVolume = std::min(m_minVolume, r.dVolume);
  }

  // Today's limit prices stay inside the daily chart, so the scale does not jump when they
  // are reached.
  if (type == 1 && last >= 0 && recs[last].nDate >= m_lastHistDate && nVisibleEnd >= m_barCount &&
      CFrequencyUtility::IsDayOrLonger(GetFrequency(pKey))) {
    // Both limits must be above 0 before either is used. When no bar had a valid price and the
    // range still holds the sentinels, the two limits supply the range by themselves.
    const int32_t upper = pKey->GetField(FIELD_UPPER_LIMIT);
    const int32_t lower = pKey->GetField(FIELD_LOWER_LIMIT);
    if (upper > 0 && lower > 0) {
      if (upper > static_cast<int64_t>(max)) max = upper;
      if (lower < static_cast<int64_t>(min)) min = lower;
    }
  }

  // Without a price the sentinels must reach step 7 unchanged.
  const bool found = max != kNoMax && min != kNoMin && max >= min;
  const double height = rc.Height();
  if (found && bMargin) {
    // Reserves one text line above and one below. With height 300, h 15 and a price range of 90, l
    // is 270 and d is 5; the new range of 100 gives 3 pixels per unit, so 5 units are the 15
    // pixels of a line. On the log scale this is done on logarithms, because pixels are
    // proportional to those.
    const double l = height - 2.0 * h;
    if (l > 0) {
      double hi = bLog ? ToLog(max) : max;
      double lo = bLog ? ToLog(min) : min;
      const double d = (height / l - 1.0) * (hi - lo) * 0.5;
      hi += d;
      lo -= d;
      max = bLog ? std::exp(hi) : hi;
      min = bLog ? std::exp(lo) : lo;
    }
  }

  const bool hasOverlay = std::any_of(m_mainIndicators.begin(), m_mainIndicators.end(),
                                      [](const TAIndicatorRef& ind) { return ind != nullptr; });
  if (found && hasOverlay) {
    // The overlay extremes go into separate variables, so a far-off line cannot stretch the price
    // range directly; the caps below decide how much of it counts.
    double im = max;
    double in = min;
    for (const TAIndicatorRef& ind : m_mainIndicators) {
      if (!ind) continue;
      const int lines = ind->GetShownLineCount();
      for (int line = 0; line < lines; ++line) ind->ExtendLineRange(F, last, line, &im, &in);
    }
    double hi = bLog ? ToLog(max) : max;
    double lo = bLog ? ToLog(min) : min;
    const double ihi = bLog ? ToLog(im) : im;
    const double ilo = bLog ? ToLog(in) : in;
    // Overlays may raise the top by a tenth of the price range and lower the bottom by 8 %.
    hi = std::min(ihi, hi * 1.1 - lo * 0.1);
    // Uses the top that was just raised, so the 8 % is of the enlarged range. For prices from 100
    // to 200 with overlays far outside, the top becomes 210 and the bottom 100 - 0.08 * 110 =
    // 91.2.
    lo = std::max(ilo, lo * 1.08 - hi * 0.08);
    // Room for the title lines: two thirds above, one third below.
    const double l = height - 1.5 * h;
    // The title room is 1.5 text heights in total. With height 300, h 20 and a range of 90, e is
    // 10; at 3 pixels per unit two thirds of it are 20 pixels above and one third is 10 below.
    if (l > 0) {
      const double e = (height / l - 1.0) * (hi - lo);
      hi += e * 2.0 / 3.0;
      lo -= e / 3.0;
    }
    max = bLog ? std::exp(hi) : hi;
    min = bLog ? std::exp(lo) : lo;
  }

  // With the sentinels still in place nothing is stored, dMax and dMin stay as the caller passed
  // them, and the method still returns true. The return value therefore does not tell whether a
  // price was found.
  if (max != kNoMax && min != kNoMin) {
    // Scrolling within the shown range keeps it; a wider range replaces it at once.
    const bool inside = m_areaMax[0] > max && m_areaMin[0] < min;
    if (!inside) {
      // The range is kept here before the labels widen it. Feeding the widened m_areaMax and
      // m_areaMin back in would add the label margin again on each call, and the chart would
      // shrink step by step while scrolling.
      m_appliedMax[0] = max;
      m_appliedMin[0] = min;
    }
    m_areaMax[0] = m_appliedMax[0];
    m_areaMin[0] = m_appliedMin[0];
    double labelMax = m_appliedMax[0];
    double labelMin = m_appliedMin[0];
    CalcPriceScaleLabels(pKey, pSettings, rect, labelMax, labelMin, bMargin, bLog);
    // When the label step gives up it leaves these values alone. For type 17 it lowers the minimum
    // without a check against 0, so a bound can end at 0 or below; the range without the label
    // margin is used then.
    if (labelMax <= 0 || labelMin <= 0) {
      labelMax = m_appliedMax[0];
      labelMin = m_appliedMin[0];
    }
    m_areaMax[0] = labelMax;
    m_areaMin[0] = labelMin;
    dMax = labelMax;
    dMin = labelMin;
  }
  return true;
}

bool CTAObj::CalcPriceScaleLabels(CStockKey* pKey, IKChartSettings* pSettings, const RECT& rect,
                                  double& dMax, double& dMin, bool bMargin, bool bLog) {
  // The label margin applies with or without the chart margin flag.
  (void)bMargin;
  // Cleared before the checks, so a call that fails leaves no labels from an earlier scale.
  m_priceLabels.clear();
  CFontRef* font = pSettings ? pSettings->GetSmallerFont(1) : nullptr;
  const CRect rc(rect.left, rect.top, rect.right, rect.bottom);
  if (!pKey || !font || rc.IsRectEmpty()) return false;
  const int h = font->GetHeight();
  if (h <= 0) return false;
  const int decimals = pKey->GetDecimalPt();
  const int type = pKey->GetSymbolType();
  double max = dMax;
  double min = dMin;

  // The price step is looked up at the top of the range, except for type 17, which takes the step
  // at price 1.
  const int32_t spread =
      type == 17 ? pKey->FindSpread(1) : pKey->FindSpread(static_cast<int32_t>(max));
  if (spread <= 0 || rc.Height() / h == 0 || max == 0 || min == 0) return false;

  if (type == 17 && static_cast<int64_t>(max) % 10 != 0) max += 10;
  // The margin share falls as the range grows: a range of 8 gets 4, one of 30 gets 3 and one of
  // 200 gets 6. A range of 0 takes the smallest price's spread instead, since the divisions below
  // need max above min.
  const double range = max - min;
  double margin = 0;
  if (range > 0)
    margin = range < 10 ? range * 0.5 : (range < 40 ? range * 0.1 : range * 0.03);
  else
    margin = pKey->FindSpread(1);
  max += margin;
  // Apart from type 17, the bottom is lowered only if it does not go below 0; otherwise the margin
  // is added at the top alone.
  if (type == 17 || min - margin >= 0) min -= margin;

  // Large prices with many decimals are labelled on whole units.
  double tick = spread;
  // Both tests must hold. With spread 5, 2 decimals and a minimum of 150000, the quotients are
  // 30000 and 1500, so the tick grows from 5 to 500.
  if (type != 17 && type != 6 && min / tick >= 10000 && min / Pow10(decimals) > 1000)
    tick *= Pow10(decimals);

  const int pixels = rc.Height() - 1;
  if (pixels <= 0 || max - min <= 0) return false;
  // The divisor is the number of pixels per tick, and the step is the smallest whole number of
  // ticks that leaves room for a text line plus 4 pixels. With h 14, 300 pixels, a range of 600
  // and tick 5, a tick is 2.5 pixels; 18 / 2.5 = 7.2 rounds up to 8 ticks, a step of 40.
  double step = std::ceil((h + 4) / (pixels * tick / (max - min))) * tick;
  // Raises the step to a multiple of 10, so the labels, which are multiples of the step, also end
  // on tens.
  if (type == 17) step = std::ceil(step / 10.0) * 10.0;
  // Written as a negated comparison so that a NaN step is rejected along with zero and negative
  // ones. The label loop depends on a finite, positive step to end.
  if (!(step > 0) || !std::isfinite(step)) return false;

  char buf[64];
  // The decimals come from the tick in display units, not from the symbol: a tick of 5 with 2
  // decimals prints as 0.050000 and is trimmed to 0.05. Without the trimming the padding zeros
  // would count too.
  std::snprintf(buf, sizeof(buf), "%f", tick / Pow10(decimals));
  std::string tickText = buf;
  TrimTrailingZeros(tickText);
  const int labelDecimals = CountDecimals(tickText);
  m_areaDecimals[0] = labelDecimals + 1;

  // Captures max and min by reference, so it must not run until both have their final margins;
  // otherwise the label positions would not match the range stored below.
  auto addLabel = [&](double value) {
    TAPosLabel label;
    label.pos = ValueToY(value, rect, max, min, bLog);
    label.text = FormatPriceTrunc(pKey, value, labelDecimals);
    m_priceLabels.push_back(std::move(label));
  };
  // Starts at the highest multiple of the step within the range. With max 1037 and step 40 the
  // first label is 1000, followed by 960. Truncation moves a negative maximum up, which the loop
  // below corrects.
  double c = step * std::trunc(max / step);
  while (c > max) c -= step;
  // Labels are at least h + 4 pixels apart: more than the height allows means a stuck step.
  for (int guard = 0; c > min && guard <= rc.Height(); ++guard) {
    addLabel(c);
    c -= step;
  }
  // A range that contains no multiple of the step still gets one label, at its truncated midpoint.
  if (m_priceLabels.empty()) addLabel(std::trunc((max + min) / 2));

  // The area range must be the one the labels were placed with, so it is stored here and also
  // handed back through dMax and dMin.
  m_areaMax[0] = max;
  m_areaMin[0] = min;
  dMax = max;
  dMin = min;
  return true;
}

// Prints the scaled price with six decimals and then cuts the text, so digits are dropped, not
// rounded. A price of 123456 with 4 decimals prints as 12.345600, and asking for 2 gives 12.34.
// With 0 decimals the point goes as well.
std::string CTAObj::FormatPriceTrunc(const CStockAttr* pAttr, double dPrice, int nDecimals) {
  const int decimals = pAttr ? pAttr->GetDecimalPt() : 0;
  const double value = dPrice / Pow10(decimals);
  const int n = std::snprintf(nullptr, 0, "%f", value);
  if (n <= 0) return std::string();
  // The first snprintf only measured the length. The extra byte holds the terminator that the
  // second call writes, and the later resize removes it from the string.
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%f", value);
  text.resize(static_cast<size_t>(n));
  const size_t dot = text.find('.');
  if (dot != std::string::npos)
    text.resize(nDecimals > 0 ? std::min(text.size(), dot + 1 + static_cast<size_t>(nDecimals))
                              : dot);
  return text;
}

// ---- sub-chart ranges ----

bool CTAObj::CalcSubChartRange(CStockKey* pKey, IKChartSettings* pSettings, int nIndex,
                               const RECT& rect, double& dMax, double& dMin, int& nDecimals) {
  // Area 0 is the main chart, so sub-charts count from 1 and area nIndex belongs to the indicator
  // at nIndex - 1.
  if (nIndex < 1 || nIndex >= AREA_COUNT || !pKey || !pSettings) return false;
  if (nIndex > static_cast<int>(m_subIndicators.size())) return false;
  const TAIndicatorRef& ind = m_subIndicators[static_cast<size_t>(nIndex - 1)];
  if (!ind) return false;
  const int id = ind->GetId();
  TADataSeriesRef series = GetFitHistData(GetDataTypeForIndicator(id), ind->GetName().c_str());
  // Set before the remaining checks, so an area whose series or font is unavailable keeps a usable
  // axis from -1 to 1 instead of a stale or empty one. The output parameters are not written in
  // that case.
  m_areaMax[nIndex] = 1.0;
  m_areaMin[nIndex] = -1.0;
  CFontRef* font = pSettings->GetSmallerFont(1);
  if (!series || !font || series->GetF() + series->GetV() <= 0) return false;

  const int F = series->GetF();
  double max = 0;
  double min = 0;
  double step = 0;
  int labelCount = 0;
  // The scale is asked for over the S slots starting at F, not just the V bars, and the results
  // come back through the four pointers.
  ind->PrepareScale(pKey, F, F + series->GetS() - 1, rect.left, rect.top, rect.right, rect.bottom,
                    font, pKey->GetDecimalPt(), GetFrequency(pKey), &max, &min, &step, &labelCount);
  // A flat signal line is shown on its fixed -1..1 axis.
  if (id == 1031 && max - min <= 2) {
    // This path returns the axis stored above and leaves nDecimals and the area's stored decimals
    // untouched.
    dMax = m_areaMax[nIndex];
    dMin = m_areaMin[nIndex];
    return true;
  }
  // CalcMainChartScale writes the same two volume members from the bars in view, so they hold the
  // result of whichever method ran last.
  if (id == 2001) {
    m_maxVolume = max;
    m_minVolume = min;
  }
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%f", step);
  m_areaDecimals[nIndex] = CountDecimals(buf) + 1;
  nDecimals = m_areaDecimals[nIndex];
  m_areaMax[nIndex] = max;
  m_areaMin[nIndex] = min;
  dMax = max;
  dMin = min;
  return true;
}

// ---- titles ----

bool CTAObj::CalcMainChartTitleRects(CDC* pDC, CStockKey* pKey, IKChartSettings* pSettings,
                                     const RECT& rcArea, int nDecimals, int nSymbolType,
                                     CRect& rcOut) {
  TADataSeriesRef main = GetMainData();
  if (!pDC || !pKey || !pSettings || !main || main->GetCount() == 0) return false;
  CFontRef* font = pSettings->GetSmallerFont(1);
  if (!font) return false;
  CSize digit;
  // One digit supplies both the row height and the unit for the gap between titles.
  font->MeasureText(digit, pDC, "9");
  const int w = digit.cx;
  const int h = digit.cy;
  const CRect area(rcArea.left, rcArea.top, rcArea.right, rcArea.bottom);
  CRect r = area;
  r.DeflateRect(2, 2);
  r.bottom = r.top + h;
  bool fits = false;
  int lines = 0;
  int placed = 0;
  const int freq = GetFrequency(pKey);
  const int lastRow = main->GetF() + main->GetV() + main->GetA() - 1;
  // The titles laid out so far; the moving averages continue after its right edge.
  CRect titles;
  for (const TAIndicatorRef& ind : m_mainIndicators) {
    if (!ind) continue;
    const int id = ind->GetId();
    // Ids 3001 to 3006 share a row, each starting two digit widths after the titles so far. Ids
    // 3007 to 3014 open a new row at the left edge unless they come first. Other ids are laid out
    // in the current rectangle.
    if (id >= 3001 && id <= 3006) {
      if (placed > 0 && !titles.IsRectEmpty()) r.left = titles.right + 2 * w;
    } else if (id >= 3007 && id <= 3014) {
      if (placed > 0) {
        ++lines;
        r = area;
        r.DeflateRect(2, 2);
        // Computed from the area's top, not from the previous row, with 2 pixels between rows. For
        // h 12 and an area at 0, the first row starts at 2 and the next at 16.
        r.top = area.top + 2 + (h + 2) * lines;
        r.bottom = r.top + h;
      }
    }
    if (r.bottom < area.bottom) fits = true;
    ind->LayoutTitle(pKey, pDC, pSettings, freq, r.left, r.top, r.right, r.bottom, lastRow,
                     nDecimals, nSymbolType, &titles, fits);
    ++placed;
  }
  // The union includes whatever rcOut held on entry. A caller that wants the titles alone has to
  // pass an empty rectangle.
  rcOut.UnionRect(rcOut, titles);
  m_titleRects[0] = rcOut;
  return true;
}

CRect CTAObj::CalcSubChartTATitleRect(CDC* pDC, CStockKey* pKey, IKChartSettings* pSettings,
                                      const RECT& rcArea, int nIndex, int nDecimals,
                                      int nSymbolType) {
  CRect out;
  if (!pDC || !pKey || !pSettings || nIndex < 1 || nIndex >= AREA_COUNT) return out;
  CFontRef* textFont = pSettings->GetSmallerFont(0);
  CFontRef* digitFont = pSettings->GetSmallerFont(1);
  if (!textFont || !digitFont) return out;
  if (nIndex > static_cast<int>(m_subIndicators.size()) ||
      !m_subIndicators[static_cast<size_t>(nIndex - 1)]) {
    // An area without an indicator stores an empty rectangle, so the title of one that was removed
    // does not linger. The argument checks above leave the stored rectangle as it was.
    m_titleRects[nIndex] = out;
    return out;
  }
  CSize a;
  CSize b;
  // Both fonts are measured with the same wide character and the taller one sets the row height,
  // so that neither is cut off.
  textFont->MeasureText(a, pDC, "國");
  digitFont->MeasureText(b, pDC, "國");
  const int h = std::max(a.cy, b.cy);

  const TAIndicatorRef ind = m_subIndicators[static_cast<size_t>(nIndex - 1)];
  // Zero switches the timing off. The check before every logSlow call also protects the division
  // inside it.
  const LONGLONG ticksPerMs = m_perfTicksPerMs;
  auto logSlow = [&](LONGLONG start, const char* format) {
    const LONGLONG ms = (TAPerfNow() - start) / ticksPerMs;
    // The division drops fractions, so reports start at 2 whole milliseconds.
    if (ms <= 1) return;
    std::string id;
    pKey->GetID(id);
    std::vector<std::string> items;
    ind->AppendTitleItems(&items);
    const std::string caption = items.empty() ? ind->GetName() : items.front();
    // Both format strings must take a string, an int, a string and an int in this order. The
    // logged index counts sub-charts from 0.
    QoLog().Write(QOLOG_INFO, format, id.c_str(), nIndex - 1, caption.c_str(),
                  static_cast<int>(ms));
  };

  LONGLONG start = ticksPerMs ? TAPerfNow() : 0;
  TADataSeriesRef series =
      GetFitHistData(GetDataTypeForIndicator(ind->GetId()), ind->GetName().c_str());
  if (ticksPerMs)
    logSlow(start,
            "[%s]TAObj CalcSubChartTATitleRect%d(%s) GetFitHistData over elapse([%d]millisecs)!");
  if (!series) {
    m_titleRects[nIndex] = out;
    return out;
  }

  // The clock is restarted so that the second report covers the layout alone and not the history
  // lookup.
  start = ticksPerMs ? TAPerfNow() : 0;
  const CRect area(rcArea.left, rcArea.top, rcArea.right, rcArea.bottom);
  CRect r = area;
  r.DeflateRect(2, 2);
  r.bottom = r.top + h;
  const bool fits = r.top + h < area.bottom;
  ind->LayoutTitle(pKey, pDC, pSettings, GetFrequency(pKey), r.left, r.top, r.right, r.bottom,
                   series->GetF() + series->GetV() - 1, nDecimals, nSymbolType, &out, fits);
  if (ticksPerMs)
    logSlow(start, "[%s]TAObj CalcSubChartTATitleRect%d(%s) over elapse([%d]millisecs)!");
  m_titleRects[nIndex] = out;
  return out;
}

bool CTAObj::MeasureSymbolCaption(CDC* pDC, const CStockAttr* pAttr, IKChartSettings* pSettings,
                                  CRect& rect) const {
  if (!pDC || !pAttr || !pSettings) return false;
  CFontRef* font = pSettings->GetLargerFont(0);
  std::string symbol;
  pAttr->GetID(symbol);
  if (!font || symbol.empty()) return false;
  const IKChartSettings* k = pSettings;
  std::string name;
  GetSymbolDisplayName(name, symbol, k && k->GetShowSymbolID());
  CSize size;
  font->MeasureText(size, pDC, name);
  // Only the right edge is written. The caller must have set rect.left, and on failure the
  // rectangle is unchanged.
  rect.right = rect.left + size.cx;
  return true;
}

// ---- moving-average marks ----

bool CTAObj::CalcMABackInfo(int nLeft, int nTop, int nRight, int nBottom, int nMargin) {
  TADataSeriesRef main = GetMainData();
  if (!main || main->GetCount() == 0) return false;
  // These are the horizontal insets of GetPlotRect; marks computed with others would not line up
  // with the bars. The top and bottom are taken as given.
  int left = nLeft + 1 + nMargin / 2;
  int right = nRight - 1 - (nMargin - nMargin / 2);
  const int S = main->GetS();
  const int V = main->GetV();
  const int F = main->GetF();
  const int bw = GetBarWidth(right - left, S);
  // The list is rebuilt from scratch, so repeated calls do not pile up marks.
  ClearMABackMarks();
  const CRect plot(left, nTop, right, nBottom);
  for (const TAIndicatorRef& ind : m_mainIndicators) {
    if (!ind || !IsMAMarkId(ind->GetId()) || ind->GetParams().empty()) continue;
    const int period = ind->GetParam(0);
    // A period that is not above 0 drops no bar.
    if (period <= 0 || !(F < F + S - 1 - period)) continue;
    MABackMark mark;
    mark.nIndicatorId = ind->GetId();
    mark.nPeriod = period;
    // Marks the oldest of the newest nPeriod visible bars, the one an average of that period drops
    // when the next bar arrives. With F 100, V 60 and period 20 the index is 140, and bars 140 to
    // 159 are the 20 in the window.
    mark.x = BarToX(plot, (F + V - 1) - period + 1, F, F + S - 1);
    mark.xLeft = mark.x - bw / 2;
    mark.xRight = mark.x + bw / 2;
    mark.color = GetColor(static_cast<int>(MAMarkColorSlot(mark.nIndicatorId)));
    AddMABackMark(mark);
  }
  return true;
}

void CTAObj::AddMABackMark(const MABackMark& mark) {
  // Stores its own copy, so the caller may reuse or discard the mark.
  m_maBackMarks.push_back(std::make_shared<MABackMark>(mark));
}

void CTAObj::ClearMABackMarks() { m_maBackMarks.clear(); }

// ---- high and low marks ----

bool CTAObj::FindHighLowBars(const CTADataSeries* pSeries, const CStockAttr* pAttr, int nFirst,
                             int nCount, int nStyle) {
  // Styles 0 and 4 search closes, 1 and 2 search highs and lows. For other styles the method
  // returns before touching the stored indexes.
  const bool closeOnly = nStyle == 0 || nStyle == 4;
  if (!closeOnly && nStyle != 1 && nStyle != 2) return false;
  const QOHistData* recs = pSeries ? pSeries->GetHist() : nullptr;
  if (!recs) return false;
  const int type = pAttr ? pAttr->GetSymbolType() : 0;
  const int subType = pAttr ? pAttr->GetSubType() : 0;
  // nCount acts as an end index, not as a number of bars after nFirst: with nFirst 50 and nCount
  // 80 the loop covers bars 50 to 79.
  const int end = std::min(pSeries->GetCount(), nCount);
  int high = -1;
  int low = -1;
  int32_t highValue = 0;
  int32_t lowValue = 0;
  for (int i = std::max(nFirst, 0); i < end; ++i) {
    const QOHistData& r = recs[i];
    if (!HasValidPrices(r, type, subType)) continue;
    const int32_t hi = closeOnly ? r.nClose : r.nHigh;
    const int32_t lo = closeOnly ? r.nClose : r.nLow;
    // Equal values replace the earlier hit here and in the low search, so ties go to the newest
    // bar. Values of 10, 12 and 12 make the third bar the high.
    if (high < 0 || hi >= highValue) {
      high = i;
      highValue = hi;
    }
    if (low < 0 || lo <= lowValue) {
      low = i;
      lowValue = lo;
    }
  }
  // The first valid bar sets both indexes, so they are either both found or both -1, and testing
  // the high one is enough for the return value.
  m_highBarIndex = high;
  m_lowBarIndex = low;
  return high >= 0;
}

bool CTAObj::DrawHighLowLabels(CDC* pDC, CStockKey* pKey, const TADateTime* pDates, int nDateCount,
                               const RECT& rect, int nMargin, int nFirst, int nLast, int nHighIndex,
                               int nLowIndex, bool bLog) {
  // Despite the name this outputs no text; its results are the two label rectangles kept in the
  // members. It reads the range of area 0, so CalcMainChartScale has to run first.
  TADataSeriesRef main = GetMainData();
  const QOHistData* recs = main ? main->GetHist() : nullptr;
  if (!pDC || !pKey || !recs || !pDates || nDateCount <= 0) return false;
  const CRect plot = GetPlotRect(rect, nMargin);
  if (plot.IsRectEmpty()) return false;
  const int freq = GetFrequency(pKey);
  IKChartSettings* settings = GetKChartModeData();
  const int style = settings ? settings->GetChartType(freq) : 0;
  const bool byClose = style != 1 && style != 2;
  // Cleared up front, because a bar that is invalid or not in the date list is skipped and would
  // otherwise keep its old label position.
  m_highLabelRect.SetRectEmpty();
  m_lowLabelRect.SetRectEmpty();
  auto place = [&](int index, bool high) {
    if (index < 0 || index >= main->GetCount()) return;
    const QOHistData& r = recs[index];
    if (r.nDate <= 0 || r.nOpen <= 0 || r.nHigh <= 0 || r.nLow <= 0 || r.nClose <= 0) return;
    // The x position comes from the bar's place in the date list, not from its index in the
    // series, since the axis follows that list.
    const int slot = FindDateInList(pDates, nFirst, nLast, r.nDate, r.nTime, freq, nDateCount);
    if (slot < 0) return;
    const int x = BarToX(plot, slot, nFirst, nLast);
    // The text is the bar's high or low for the bar styles, yet the dual chart draws closes
    // only: the label stands by the close it draws.
    const int32_t price = byClose ? r.nClose : (high ? r.nHigh : r.nLow);
    const int y = ValueToY(r.nClose, plot, m_areaMax[0], m_areaMin[0], bLog);
    if (high)
      CalcHighLabelRect(pDC, pKey, price, x, y, plot);
    else
      CalcLowLabelRect(pDC, pKey, price, x, y, plot);
  };
  place(nHighIndex, true);
  place(nLowIndex, false);
  return true;
}

namespace {

// The extent of a price's text.
CSize PriceTextSize(CDC* pDC, const CStockAttr* pAttr, int32_t nPrice) {
  std::string text;
  if (pAttr)
    pAttr->GetPriceString(nPrice, text, 1);
  else
    text = std::to_string(nPrice);
  // Without a device context the size is 0 by 0, and the label rectangle built from it is empty.
  return pDC ? pDC->GetTextExtent(text) : CSize(0, 0);
}

}  // namespace

CRect CTAObj::HighLabelRectAt(CSize text, int x, int y, const RECT& rcPlot) {
  // The right edge is the left edge plus the full width, so an odd width loses no pixel to the
  // halving. A label wider than the plot is aligned with the left edge.
  CRect r(x - text.cx / 2, 0, x - text.cx / 2 + text.cx, text.cy);
  if (r.left < rcPlot.left)
    r.OffsetRect(rcPlot.left - r.left, 0);
  else if (r.right > rcPlot.right)
    r.OffsetRect(rcPlot.right - r.right, 0);
  // Puts the label above the point with a gap of a tenth of its height: for a height of 20 and y
  // 50 it spans 28 to 48. If that is above the plot it is pushed down, and may then cover the
  // point.
  r.OffsetRect(0, y - r.bottom - r.Height() / 10);
  if (r.top < rcPlot.top) r.OffsetRect(0, rcPlot.top - r.top);
  return r;
}

CRect CTAObj::LowLabelRectAt(CSize text, int x, int y, const RECT& rcPlot) {
  CRect r(x - text.cx / 2, 0, x - text.cx / 2 + text.cx, text.cy);
  if (r.left < rcPlot.left)
    r.OffsetRect(rcPlot.left - r.left, 0);
  else if (r.right > rcPlot.right)
    r.OffsetRect(rcPlot.right - r.right, 0);
  // Mirrors the high label: the top goes below y by a tenth of the height, so a height of 20 at y
  // 50 spans 52 to 72. Near the bottom edge it is pushed up instead.
  r.OffsetRect(0, y - r.top + r.Height() / 10);
  if (r.bottom > rcPlot.bottom) r.OffsetRect(0, rcPlot.bottom - r.bottom);
  return r;
}

CRect CTAObj::CalcHighLabelRect(CDC* pDC, const CStockAttr* pAttr, int32_t nPrice, int x, int y,
                                const RECT& rcPlot) {
  m_highLabelRect = HighLabelRectAt(PriceTextSize(pDC, pAttr, nPrice), x, y, rcPlot);
  return m_highLabelRect;
}

CRect CTAObj::CalcLowLabelRect(CDC* pDC, const CStockAttr* pAttr, int32_t nPrice, int x, int y,
                               const RECT& rcPlot) {
  m_lowLabelRect = LowLabelRectAt(PriceTextSize(pDC, pAttr, nPrice), x, y, rcPlot);
  return m_lowLabelRect;
}

// ---- time marks and lines ----

bool CTAObj::CountTimeMarks(int (&counts)[7]) const {
  // Zeroed before the data check, so the counts are defined even when the method returns false.
  std::fill(std::begin(counts), std::end(counts), 0);
  TADataSeriesRef main = GetMainData();
  const QOHistData* recs = main ? main->GetHist() : nullptr;
  if (!recs) return false;
  enum { kMonths, kDays, kHours, kHalfHours, kQuarters, kFives, kMinutes };
  int32_t prevDay = 0;
  int lastHour = -1;
  int lastHalf = -1;
  int lastQuarter = -1;
  int lastFive = -1;
  int lastMinute = -1;
  // Counts to the end of the allocated rows, not just to the last visible bar. Rows without a full
  // set of prices are skipped in the loop.
  const int end = main->GetAllocatedCount();
  for (int i = std::max(main->GetF(), 0); i < end; ++i) {
    const QOHistData& r = recs[i];
    if (r.nDate <= 0 || r.nOpen <= 0 || r.nHigh <= 0 || r.nLow <= 0 || r.nClose <= 0) continue;
    // The calendar date is used when it is set, and the record's own date otherwise.
    const int32_t day = r.nCalDate >= 1 ? r.nCalDate : r.nDate;
    if (day != prevDay) {
      ++counts[kDays];
      // Year and month: a yearly series has a new month mark every bar.
      if (day / 100 != prevDay / 100) ++counts[kMonths];
      prevDay = day;
      // The first bar of a day counts as a day mark, and perhaps a month mark, but adds nothing to
      // the time counts.
      continue;
    }
    if (r.nTime == -1) continue;
    // Times are packed as hours, minutes and seconds: 93500 gives hour 9 and minute 35.
    const int hour = r.nTime / 10000;
    const int minute = r.nTime / 100 % 100;
    if (hour != lastHour) {
      ++counts[kHours];
      lastHour = hour;
    }
    // The comparison is with the last minute counted, not with the hour. Minutes 0, 30, 0 count
    // three times, while a run of bars all at minute 0 counts once. The quarter, five-minute and
    // minute counts work the same way.
    if (minute % 30 == 0 && minute != lastHalf) {
      ++counts[kHalfHours];
      lastHalf = minute;
    }
    if (minute % 15 == 0 && minute != lastQuarter) {
      ++counts[kQuarters];
      lastQuarter = minute;
    }
    if (minute % 5 == 0 && minute != lastFive) {
      ++counts[kFives];
      lastFive = minute;
    }
    if (minute != lastMinute) {
      ++counts[kMinutes];
      lastMinute = minute;
    }
  }
  return true;
}

// Draws by filling a rectangle one pixel thick, so it handles vertical and horizontal lines; a
// slanted one is silently ignored.
void CTAObj::DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF color) {
  if (!pDC) return;
  CRect r;
  if (x1 == x2)
    r = CRect(x1, y1, x1 + 1, y2);
  else if (y1 == y2)
    r = CRect(x1, y1, x2, y2 + 1);
  else
    return;
  // Filling changes the background colour; the caller's stays.
  const COLORREF back = pDC->GetBkColor();
  pDC->FillSolidRect(&r, color);
  pDC->SetBkColor(back);
}
