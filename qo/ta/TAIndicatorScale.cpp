// The indicator's value axis (range of the visible rows, step, labels), its integer tick and bar
// ranges, and the texts of its values, scale labels and units.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "qo/base/EmgStockDisplay.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/ta/TADetail.h"
#include "qo/ta/TAIndicator.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {

using ta::detail::ClampToInt;
using ta::detail::Pow10;
using ta::detail::Res;

// Unit and no-value texts of the resource library.
constexpr UINT IDS_UNIT_41055 = 41055;
constexpr UINT IDS_UNIT_41059 = 41059;
constexpr UINT IDS_UNIT_41061 = 41061;
constexpr UINT IDS_UNIT_41062 = 41062;
constexpr UINT IDS_UNIT_41063 = 41063;
constexpr UINT IDS_UNIT_41115 = 41115;
constexpr UINT IDS_UNIT_41147 = 41147;
constexpr UINT IDS_UNIT_41167 = 41167;
constexpr UINT IDS_UNIT_41168 = 41168;
constexpr UINT IDS_NO_VALUE = 41169;

// Integer label steps, ascending.
constexpr int kNiceSteps[] = {
    1,        2,        5,        10,        25,        50,        100,       110,      120,
    130,      140,      150,      160,       170,       180,       190,       200,      250,
    300,      400,      500,      600,       700,       800,       900,       1000,     1100,
    1200,     1300,     1400,     1500,      1600,      1700,      1800,      1900,     2000,
    2500,     3000,     4000,     5000,      6000,      7000,      8000,      9000,     10000,
    20000,    25000,    30000,    40000,     50000,     60000,     70000,     80000,    90000,
    100000,   200000,   250000,   300000,    400000,    500000,    600000,    700000,   800000,
    900000,   1000000,  2000000,  2500000,   3000000,   4000000,   5000000,   6000000,  7000000,
    8000000,  9000000,  10000000, 20000000,  25000000,  30000000,  40000000,  50000000, 60000000,
    70000000, 80000000, 90000000, 100000000, 200000000, 250000000, 300000000,
};

// Percent ticks: (count, step), the first whose count fits is taken.
constexpr int kPercentTicks[][2] = {{21, 5}, {11, 10}, {6, 20}, {5, 25}, {3, 50}, {2, 100}};

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool OneOf(int v, std::initializer_list<int> list) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// Decimal count of a number as "%f" writes it, trailing zeros removed.
int StepDecimals(double step) { return CountDecimals(FormatText("%f", step)); }

// "%f" of the value cut to n decimals (at the point for n <= 0).
std::string CutFixed(double value, int n) {
  // TruncateDecimals cuts instead of rounding, so 1.239 at n = 2 becomes "1.23". The fixed "%f"
  // form keeps at most six decimals, which also limits what a larger n can show.
  std::string text = FormatText("%f", value);
  TruncateDecimals(text, n);
  return text;
}

// Emerging-stock values in the symbol's own format for indicator values (kind 51); "0" for 0.
// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void FormatEmgValue(const CStockAttr* pAttr, double value, std::string* pOut) {
  // Zero is settled before the symbol's format is fetched, so it reads "0" whatever decimals that
  // format would add.
  if (value == 0.0) {
    *pOut = "0";
    return;
  }
  std::string fmt;
  FormatNumberWithFormat(fmt, pAttr, 51, value);
  *pOut = IsOneDoubleFormat(fmt) ? ApplyDoubleFormat(fmt, value) : FormatText("%.0f", value);
}
#pragma GCC diagnostic pop

// value / divisor without a step: "%f" trimmed, "%.2f" when decimals remain.
void PlainDivided(const CStockAttr* pAttr, double value, double divisor, std::string* pOut) {
  // The three null pointers stand for step, max and min, so the label depends on the value and
  // divisor alone. StepDivided passes the real ones to the same helper.
  FormatScaledAxisLabel(pAttr, value, divisor, nullptr, nullptr, nullptr, *pOut, FALSE, FALSE);
}

// value / divisor with the decimals of the step (K/M scale for a divisor of 1).
void StepDivided(const CStockAttr* pAttr, double value, double divisor, double step, double max,
                 double min, int flag, std::string* pOut) {
  FormatScaledAxisLabel(pAttr, value, divisor, &step, &max, &min, *pOut, flag ? TRUE : FALSE,
                        FALSE);
}

void VolumeScale(double value, double step, double max, double min, int flag, std::string* pOut) {
  FormatAxisNumber(value, step, *pOut, nullptr, &max, &min, flag ? TRUE : FALSE, FALSE);
}

// Very large amounts: units of 10^12 or 10^10 (unit kind 1: resource texts; kind 2: letters).
void FormatHuge(double value, std::string* pOut, int unitKind, bool twoDecimals) {
  // Below 10^10 the K/M formatter takes over and unitKind plays no part. From there up to 10^12
  // the value is counted in units of 10^10, so 2.5e11 prints as 25 plus the unit. A unitKind other
  // than 1 or 2 prints the bare number.
  if (std::fabs(value) < 1e10) {
    FormatAmountKmbt(value, *pOut, twoDecimals ? TRUE : FALSE);
    return;
  }
  const bool trillions = std::fabs(value) >= 1e12;
  const double v = value * (trillions ? 1e-12 : 1e-10);
  std::string unit;
  if (unitKind == 1) {
    unit = Res(trillions ? IDS_UNIT_41115 : IDS_UNIT_41062);
  } else if (unitKind == 2) {
    unit = trillions ? "MM" : "HM";
  }
  *pOut = FormatText(twoDecimals ? "%.2f" : "%.0f", v) + unit;
}

int SymbolType(const CStockAttr* pAttr) { return pAttr ? pAttr->GetSymbolType() : 0; }

// Digits after the point of the symbol's tick size near the value (in display units).
int SpreadDigits(const CStockAttr* pAttr, double value, int decimals) {
  if (!pAttr) return std::max(decimals, 0);
  const double a = std::fabs(value);
  // Converting a double outside the int32 range is undefined in C++, so large magnitudes are
  // pinned to INT32_MAX before the tick size lookup. The fraction is dropped, and the sign was
  // removed above.
  const int32_t price = a >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(a);
  const int32_t spread = pAttr->FindSpread(price);
  if (spread <= 0) return std::max(decimals, 0);
  // The tick size is an integer in the same raw units as the price. A spread of 5 with 2 decimals
  // is 0.05 and gives 2 digits; a spread of 50 is 0.5 and gives 1.
  return StepDecimals(spread / Pow10(decimals));
}

// The chart model's share-count mode of the volume sub-chart and its lot multiplier; the lot
// size is unknown (0) until bars are loaded, which counts as 1 as in the bar series.
bool ShareMode(const CTAObj* pOwner) { return pOwner && pOwner->HasVolume() != 0; }
int Multiplier(const CTAObj* pOwner) {
  const int lot = pOwner ? pOwner->GetLotSize() : 0;
  return lot > 0 ? lot : 1;
}

// Text height of the tick operations: "9" in the current font; 0 without a device context.
int ScaleDigitHeight(CDC* pDC) { return pDC ? static_cast<int>(pDC->GetTextExtent("9").cy) : 0; }

// The multiple of the step where ticks start: one below that of min when min is negative or
// lies on a step, so the lowest value never sits on the axis end.
int64_t StartMultiple(int min, int step) {
  // The step must not be 0. Integer division goes toward zero, so a negative min needs the extra
  // decrement: min -7 with step 5 gives -1, then -2, and ticks start at -10. Min 10 gives 2, then
  // 1, and starts at 5; min 7 stays at 1.
  int64_t k = min / step;
  if (min < 0 || min % step == 0) --k;
  return k;
}

// Rounds a step up to 1, 2 or 5 times a power of ten; with wholeOnly never below 1.
double NiceStep(double step, bool wholeOnly) {
  // Single precision as the axis always had; the logarithm itself in double so that tiny steps
  // do not underflow.
  const float e = static_cast<float>(std::log10(step));
  // The logarithm splits into a power of ten k and a fraction f that picks the mantissa. For a
  // step of 30, k = 1 and f is about 0.477, between log10(2) and log10(5), so the result is 50.
  // For 70, f is about 0.845, k moves up to 2 and the result is 100. The step must be greater than
  // 0, which BuildScaleLabels checks before calling.
  int k = static_cast<int>(std::floor(e));
  const float f = e - static_cast<float>(k);
  double mantissa = 1.0;
  if (f == 0.0f) {
    mantissa = 1.0;
  } else if (f < std::log10(2.0f)) {
    mantissa = 2.0;
  } else if (f < std::log10(5.0f)) {
    mantissa = 5.0;
  } else {
    ++k;
  }
  double s = mantissa * Pow10(k);
  // The whole-number axis: 10^(k+1) alone is still below 1 for k <= -2, so the step is 1.
  if (wholeOnly && std::trunc(s) == 0.0) s = std::max(Pow10(k + 1), 1.0);
  return s;
}

}  // namespace

// ---- ranges ----

void CTAIndicator::ExtendLineRange(int fromRow, int toRow, int line, double* pMax, double* pMin) {
  // Widens the range passed in and never resets it, so the caller must seed both ends. With seeds
  // of -1e9 and 1e9 and no valid row, max stays below min, and BuildScaleLabels then builds no
  // axis.
  if (!pMax || !pMin) return;
  // The last row is bounded by the computed rows as well as the bar count, since either can be the
  // smaller one. This and the max with 0 below keep the index into m_rows within range.
  const int end = std::min({toRow, GetRowCount() - 1, m_nBarCount - 1});
  for (int r = std::max(fromRow, 0); r <= end; ++r) {
    const double v = m_rows[static_cast<size_t>(r)].GetValue(line);
    if (!IsValidValue(v, line)) continue;
    if (v > *pMax) *pMax = v;
    if (v < *pMin) *pMin = v;
  }
}

// Picks how the value range is found: modes 0 to 2 go to the helpers for fixed ranges, mode 3
// takes the extent of the data. BuildScaleLabels pads and rounds the axis only in mode 3, so
// moving an id to another mode changes both the range and the labels.
int CTAIndicator::GetScaleRangeMode() const {
  const int id = GetId();
  if (OneOf(id, {15, 1001, 1002, 1003, 1015, 1017})) return 0;
  if (id == 1019) return 1;
  if (id == 1012) return 2;
  return 3;
}

// Picks the way BuildScaleLabels lays out the axis: 0 uses fixed label values, 1 a rounded step, 2
// a rounded step that is never below 1, 3 a reciprocal axis around 1, and 4 and 5 an axis mirrored
// around 0.
int CTAIndicator::GetScaleLabelMode() const {
  const int id = GetId();
  if (OneOf(id, {15, 1001, 1002, 1003, 1012, 1015})) return 0;
  if (OneOf(id, {1, 2, 10, 12, 13, 14, 17, 18, 19, 21, 23, 25, 27, 31, 32, 33, 2001, 2007, 2008}) ||
      In(id, 4, 8) || In(id, 48, 52) || In(id, 214, 218))
    return 2;
  if (id == 24) return 3;
  if (id == 1004) return 4;
  if (id == 22 || id == 26) return 5;
  return 1;
}

void CTAIndicator::GetLineRangeByMode(int firstRow, int lastRow, int line, double* pMax,
                                      double* pMin) {
  switch (GetScaleRangeMode()) {
    case 0:
      GetRange0To100(firstRow, lastRow, line, pMax, pMin);
      break;
    case 1:
      GetRangeMinus100To100(firstRow, lastRow, line, pMax, pMin);
      break;
    case 2:
      GetRangeMinus100To0(firstRow, lastRow, line, pMax, pMin);
      break;
    default:
      ExtendLineRange(firstRow, lastRow, line, pMax, pMin);
      break;
  }
}

// Both pointers must be valid and hold seeds, since the line ranges are merged into them. The
// result also goes into m_dMaxValue and m_dMinValue, which the value texts read to choose their
// unit.
void CTAIndicator::ComputeSubChartRange(int firstRow, int lastRow, double* pMax, double* pMin) {
  std::fill(m_lineMax.begin(), m_lineMax.end(), -1e9);
  std::fill(m_lineMin.begin(), m_lineMin.end(), 1e9);
  const int mode = GetScaleRangeMode();
  if (mode == 3) {
    // Shown lines may outnumber the slots kept for line ranges, so the count is capped to stay
    // inside both vectors.
    const int lines = std::min(GetShownLineCount(), static_cast<int>(m_lineMax.size()));
    for (int j = 0; j < lines; ++j) {
      GetLineRangeByMode(firstRow, lastRow, j, &m_lineMax[static_cast<size_t>(j)],
                         &m_lineMin[static_cast<size_t>(j)]);
      *pMax = std::max(*pMax, m_lineMax[static_cast<size_t>(j)]);
      *pMin = std::min(*pMin, m_lineMin[static_cast<size_t>(j)]);
    }
  } else {
    GetLineRangeByMode(firstRow, lastRow, 0, pMax, pMin);
  }

  const size_t lines = m_lineMax.size();
  switch (GetDrawKind()) {
    case 6:
      if (lines > 2) {
        *pMax = m_lineMax[2];
        *pMin = m_lineMin[2];
      }
      break;
    case 13:
      *pMax = std::max(*pMax, 0.0);
      *pMin = std::min(*pMin, 0.0);
      break;
    case 14:
    case 15:
      if (GetShownLineCount() < 3 || lines < 2) {
        if (lines > 0) {
          *pMax = m_lineMax[0];
          *pMin = m_lineMin[0];
        }
      } else {
        *pMax = std::max(m_lineMax[0], m_lineMax[1]);
        *pMin = std::min(m_lineMin[0], m_lineMin[1]);
      }
      break;
    default:
      // Id 2001 stands on a base of 0 rather than on its lowest visible value.
      if (GetId() == 2001) *pMin = 0.0;
      break;
  }
  m_dMaxValue = *pMax;
  m_dMinValue = *pMin;
}

// Finds the range of the visible rows, lets BuildScaleLabels turn it into axis ends, step and
// labels, and stores the result for later calls such as FormatScaleValue. The output pointers may
// be null; the members are set either way.
void CTAIndicator::PrepareScale(const CStockAttr* pAttr, int firstRow, int lastRow, int left,
                                int top, int right, int bottom, CFontRef* pFont, int decimals,
                                int frequency, double* pMax, double* pMin, double* pStep,
                                int* pLabelCount) {
  if (firstRow < 0 || lastRow < 0) {
    // No visible data: a usable axis all the same; the old labels stay.
    const bool log = IsLogScale();
    // A logarithmic axis cannot reach 0, so it gets 2 and 0.5, which lie evenly around 1. The
    // linear one gets 1 and -1. The step is a hundredth of the span, 0.015 or 0.02.
    m_dMaxValue = log ? 2.0 : 1.0;
    m_dMinValue = log ? 1.0 / m_dMaxValue : -1.0;
    m_dScaleStep = (m_dMaxValue - m_dMinValue) * 0.01;
  } else {
    double max = -1e9;
    double min = 1e9;
    double step = 0.0;
    ComputeSubChartRange(firstRow, lastRow, &max, &min);
    const int kind = GetDrawKind();
    const bool symmetric = kind == 14 || kind == 15 || kind == 20 || kind == 21;
    // While the labels are built, m_dMaxValue still holds the data maximum left by
    // ComputeSubChartRange, and the texts of ids 10 and 13 read it. The members take the axis ends
    // only after this call.
    BuildScaleLabels(pAttr, &max, &min, &step, left, top, right, bottom,
                     pFont ? pFont->GetHeight() : 0, decimals, frequency, symmetric);
    m_dMaxValue = max;
    m_dMinValue = min;
    m_dScaleStep = step;
  }
  if (pMax) *pMax = m_dMaxValue;
  if (pMin) *pMin = m_dMinValue;
  if (pStep) *pStep = m_dScaleStep;
  if (pLabelCount) *pLabelCount = static_cast<int>(m_labelTexts.size());
}

void CTAIndicator::AddScaleLabel(std::string text, int y) {
  try {
    // The text goes in before its position because the handler trims only m_labelTexts. If the
    // second push fails, the text without a position is dropped and both vectors keep the same
    // length.
    m_labelTexts.push_back(std::move(text));
    m_labelY.push_back(y);
  } catch (const std::bad_alloc&) {
    // The labels built so far stay, paired.
    m_labelTexts.resize(std::min(m_labelTexts.size(), m_labelY.size()));
  }
}

// Takes the data range in *pMax and *pMin and replaces it with the axis ends. The stages depend on
// their order: padding, mirroring, step, rounding, row fitting, and labels last, because both
// position and text of a label need the final ends and step.
void CTAIndicator::BuildScaleLabels(const CStockAttr* pAttr, double* pMax, double* pMin,
                                    double* pStep, int left, int top, int right, int bottom,
                                    int fontHeight, int decimals, int frequency, bool symmetric) {
  (void)left;
  (void)right;
  // The last pixel row inside the pane is bottom - 1, so the usable height is one less than bottom
  // - top.
  const int H = bottom - 1 - top;
  const int h = fontHeight;
  const int id = GetId();
  const int rangeMode = GetScaleRangeMode();
  const int labelMode = GetScaleLabelMode();
  const bool allowNegative = AllowNegativeScale(nullptr);

  m_labelTexts.clear();
  m_labelY.clear();
  int n = 0;
  if (h >= H) {
    n = 0;
  } else if (h <= 0) {
    n = 5;  // no font: any number of rows fits
  } else {
    // Between 3 and 5 rows are aimed for, whatever the height: 99 pixels with a 20 pixel font give
    // 4, and with a 50 pixel font 1, raised to 3.
    n = std::clamp(H / h, 3, 5);
  }
  double max = *pMax;
  double min = *pMin;
  // An inverted range, or a pane no taller than the font, leaves with the old labels already
  // cleared and the three outputs untouched.
  if (max < min || n == 0) return;

  // The range before padding is kept because the sliding step further down compares the axis with
  // the real data.
  const double max0 = max;
  const double min0 = min;
  // Padding is 1% of the span from 10 upward and 10% below that. For 100 to 200, min drops to 99,
  // and max then grows by a hundredth of the widened span to 201.01.
  const double d = max - min >= 10 ? 100.0 : 10.0;
  if (labelMode != 0 && rangeMode == 3 && id != 1020) {
    if (min > 0 || allowNegative) {
      // Padding must not push a positive range to 0 or below unless negative scales are allowed.
      // For 1 to 200 the lowered value would be -0.99, so min stays at 1.
      const double lowered = min - (max - min) / d;
      if (lowered > 0 || allowNegative) min = lowered;
    }
    max += (max - min) / d;
  }

  const int labelTop = top;
  const int labelBottom = bottom - 1;
  auto yOf = [&](double v, double hi, double lo) {
    return LinearValueToY(v, labelTop, labelBottom, hi, lo);
  };

  if (labelMode == 0) {
    static constexpr int kNegative[3][5] = {{-50}, {-100, -50, 0}, {-100, -80, -50, -20, 0}};
    static constexpr int kQuarters[3][5] = {{50}, {0, 50, 100}, {0, 25, 50, 75, 100}};
    static constexpr int kFifths[3][5] = {{50}, {0, 50, 100}, {0, 20, 50, 80, 100}};
    static constexpr int kSizes[3] = {1, 3, 5};
    const int(*sets)[5] = rangeMode != 0                ? kNegative
                          : OneOf(id, {15, 1015, 1017}) ? kQuarters
                                                        : kFifths;
    // Counts the text rows that fit between the middle label and the edge. With H = 99 and h = 20
    // this is (49 - 10) / 20 = 1, which picks the set of three; 0 leaves only the middle label.
    const int rows = h > 0 ? (H / 2 - h / 2) / h : 2;
    const int pick = rows < 1 ? 0 : (rows == 1 ? 1 : 2);
    for (int i = 0; i < kSizes[pick]; ++i) {
      const int v = sets[pick][i];
      // Labels on the axis ends are left out, so an axis from 0 to 100 with the quarter set shows
      // 25, 50 and 75.
      if (v == max || v == min) continue;
      AddScaleLabel(FormatText("%d", v), yOf(v, max, min));
    }
    *pMax = max;
    *pMin = min;
    *pStep = 25.0;
    return;
  }

  if (labelMode == 3) {
    double m = max;
    // The axis has to cover the reciprocal of the low end as well. For a padded range of 0.25 to
    // 1.5, 1 / min is 4, m becomes 4.5, max is rounded up to 5 and min becomes 0.2.
    if (min > 0 && m <= 1.0 / min) m = 1.0 / min + 0.5;
    max = std::ceil(m);
    // Values at or below 0 have no logarithm: the axis still spans at least 0.5..2 around 1.
    if (!std::isfinite(max) || max < 2.0) max = 2.0;
    min = 1.0 / max;
    // As min is the reciprocal of max, their logarithms are equally far from 0, so the value 1
    // belongs exactly in the middle and needs no mapping.
    AddScaleLabel("1", labelTop + (labelBottom - labelTop) / 2);
    *pMax = max;
    *pMin = min;
    *pStep = std::trunc((max - min) * 100.0) * 0.001;
    return;
  }

  if (labelMode == 5) {
    // Symmetric around 0 on the larger side, so no data falls outside the axis.
    if (max >= -min) {
      min = -max;
    } else {
      max = -min;
    }
  } else if (labelMode == 4) {
    // A range wholly below 0 takes the second branch: -10 to -5 becomes -10 to 10. The mirroring
    // must come before the step is computed, since it can double the span.
    if (max > 0 && (min > 0 || max > -min)) {
      min = -max;
    } else {
      max = -min;
    }
  }

  // Step, nice step and rounding to whole steps.
  const double unit = id == 28 ? 1e6 : 1.0;
  // For id 28 the step is searched on values a million times larger. Both ways out of this section
  // divide by the unit again, so the outputs stay in the indicator's own scale.
  max *= unit;
  min *= unit;
  // n rows enclose n - 1 gaps. n is at least 3 here, so the divisor cannot be 0.
  double step = (max - min) / (n - 1);
  if (step <= 0 && rangeMode == 3) {
    if (max != 0) {
      // A flat line has no span to divide, so it is opened by 1% on both sides: a constant 200
      // becomes 198 to 202 with step 2. A constant 0 has no percentage to take and gets -1 to 1
      // below.
      const double pad = std::fabs(max) * 0.01;
      min -= pad;
      max += pad;
      step = pad;
    } else {
      min = -1;
      max = 1;
      step = 1;
    }
  }
  // Written as a negation so that NaN is caught too. NiceStep takes a logarithm and would not work
  // with such a step.
  if (!(step > 0) || !std::isfinite(step)) {
    *pMax = max / unit;
    *pMin = min / unit;
    *pStep = 0.0;
    return;
  }
  step = NiceStep(step, labelMode == 2);
  if (rangeMode == 3) {
    // Adding a step before cutting leaves room above the data even when max lies on a step: with
    // step 50, both 120 and 100 become 150.
    max = step * std::trunc((max + step) / step);
    // The cut below goes toward zero, which would lift a negative min above the data. One step
    // down first corrects that: with step 50, -20 goes to -70 and is cut to -50.
    if (min < 0 && (id != 1019 || min < -50)) min -= step;
    min = step * std::trunc(min / step);
    if (id == 1019) {
      min = std::max(min, -100.0);
      max = std::min(max, 100.0);
    }
  }
  max /= unit;
  min /= unit;
  step /= unit;

  int labelDecimals = 0;
  if (labelMode == 4) {
    // The rows are counted anew from the rounded ends, as rounding may have changed how many steps
    // fit. The limits 3 and 5 match those of the first estimate.
    n = std::clamp(static_cast<int>((max - min) / step + 1), 3, 5);
    labelDecimals = step == std::trunc(step) ? 0 : StepDecimals(step);
  } else {
    // Label fitting in hundredths.
    double M = max * 100.0;
    double m = min * 100.0;
    const double s = step * 100.0;
    const double M0 = max0 * 100.0;
    const double m0 = min0 * 100.0;
    int j = n - 1;
    // low is the value of the n-th row counted from the top. The loop below moves this row, with j
    // kept at n - 1, until it meets the bottom of the axis.
    double low = M - j * s;
    bool shortAxis = true;
    if (n > 3) {
      for (int guard = 0; j > 2 && guard < 1000; ++guard) {
        // The small tolerance keeps a row that equals m up to floating-point noise from counting
        // as lying above it, which would add a row too many.
        if (low >= m + 0.00001) {
          ++n;
          ++j;
        } else if (!symmetric) {
          // Without symmetry the rows are simply counted. Data from 0 to 120 with n = 5 gives an
          // axis of 0 to 150 and step 50; the fifth row would be at -50, so n becomes 150 / 50 + 1
          // = 4.
          n = static_cast<int>((M - m) / s + 1);
          break;
        } else if (m >= 0 && low < 0 && !allowNegative) {
          // A symmetric axis over data that is not negative gives up a row rather than reach below
          // 0 when negative scales are not allowed.
          --n;
          --j;
        } else {
          m = low;
          // Only an odd row count has a middle row. From 150 to -100 with step 50 the search
          // passes six rows and ends at seven, with the bottom at -150 and 0 on the fourth row.
          if (n % 2 == 1) break;
          if (low >= 0 && low - s < 0) M += s;
          ++n;
          ++j;
        }
        low = M - j * s;
      }
      shortAxis = j <= 2;
    }
    if (id != 2001 && id != 1004) {
      for (int guard = 0; guard < 1000; ++guard) {
        // Counts the whole steps free below and above the data. While more are free below, the
        // axis slides up one step at a time: 2 below and 0 above become 1 and 1. The span and the
        // step do not change.
        const double below = std::trunc((m0 - m) / s);
        const double above = std::trunc((M - M0) / s);
        if (!(below > above)) break;
        M += s;
        m += s;
      }
    }
    double s2 = s;
    // With too few rows the axis keeps its ends and gets a single label halfway between them, so
    // the step becomes half the span.
    if (shortAxis && h < H) {
      n = 1;
      s2 = (M - m) / 2;
    }
    max = M / 100.0;
    min = m / 100.0;
    step = s2 / 100.0;
    // In hundredths, 100 is a step of 1. Larger steps are labelled without decimals, while a step
    // of 0.5 (s2 = 50) gets one.
    labelDecimals = (s2 > 100 || s2 <= -100) ? 0 : StepDecimals(step);
  }

  // Inner labels from the top down.
  auto addLabel = [&](double v) {
    std::string text;
    FormatScaleText(pAttr, frequency, v, step, max, min, decimals, labelDecimals, 0, &text);
    AddScaleLabel(std::move(text), yOf(v, max, min));
  };
  if (n > 3) {
    // Rows 0 and n - 1 are the axis ends and get no label. An axis of 0 to 150 with step 50 and n
    // = 4 shows 100 and 50. Each value is taken from max directly, so rounding errors do not add
    // up.
    for (int i = 1; i <= n - 2; ++i) {
      const double v = max - i * step;
      if (!symmetric && v * 100.0 <= min * 100.0 + 0.00001) break;
      addLabel(v);
    }
  } else {
    addLabel(max - step);
  }
  *pMax = max;
  *pMin = min;
  *pStep = step;
}

// Draw kinds other than these four leave *pMax and *pMin as the caller set them.
void CTAIndicator::GetHistogramRangeInt(int* pMax, int* pMin, CDC* pDC, int left, int top,
                                        int right, int bottom) {
  (void)left;
  (void)right;
  switch (GetDrawKind()) {
    case 7:
    case 8:
      GetStepRangeInt(pMax, pMin, pDC, top, bottom);
      break;
    case 12:
    case 13:
      GetSymmetricRangeInt(pMax, pMin, pDC, top, bottom);
      break;
    default:
      break;
  }
}

// Returns the tick step, or 0 when an output pointer is null. The axis ends are multiples of this
// step, so a caller can rebuild the ticks from *pMin.
int CTAIndicator::GetStepRangeInt(int* pMax, int* pMin, CDC* pDC, int top, int bottom) {
  if (!pMax || !pMin) return 0;
  const int line = GetDrawKind() == 8 ? 2 : 1;
  int max = 0;
  int min = 0;
  GetLineRangeInt(&max, &min, line);
  // Each row takes the digit height plus 2 pixels, and two more rows cover the ends. 100 pixels
  // with 12 pixel digits give 7 + 2 = 9 rows; values of 0 to 100 then get step 25 and an axis from
  // -25 to 175.
  const int rows = (bottom - top) / (ScaleDigitHeight(pDC) + 2) + 2;
  const int step = GetNiceStep(rows, max, min);
  const int64_t k = StartMultiple(min, step);
  *pMin = ClampToInt(static_cast<int64_t>(step) * k);
  *pMax = ClampToInt(static_cast<int64_t>(step) * (k + rows - 1));
  return step;
}

void CTAIndicator::GetSymmetricRangeInt(int* pMax, int* pMin, CDC* pDC, int top, int bottom) {
  if (!pMax || !pMin) return;
  const int line = GetDrawKind() == 13 ? 2 : 1;
  int max = 0;
  int min = 0;
  GetLineRangeInt(&max, &min, line);
  const int v = std::max(std::abs(max), std::abs(min));
  int rows = (bottom - top) / (ScaleDigitHeight(pDC) + 2);
  // Makes the row count odd so that 0 has a row of its own in the middle: 7 grows by 2 and 8 by 1,
  // both to 9.
  rows += ((rows + 2) % 2 == 0 && rows + 2 > 0) ? 1 : 2;
  // Only the upper half is fitted, from 0 to the larger magnitude, and then mirrored. With 9 rows
  // and a magnitude of 30, five rows give step 25, and the ends are 125 and -125.
  const int step = GetNiceStep(rows / 2 + 1, v, 0);
  *pMax = ClampToInt(static_cast<int64_t>(step) * (rows - rows / 2));
  *pMin = -*pMax;
}

void CTAIndicator::GetLinesRange(double* pMax, double* pMin) {
  if (!pMax || !pMin) return;
  switch (GetDrawKind()) {
    case 1:
    case 10:
      GetLineRange(pMax, pMin, 0);
      break;
    case 2:
    case 7:
    case 12: {
      // The second line starts from the caller's values, copied before the first GetLineRange call
      // can change them. The two results are then merged.
      double max1 = *pMax;
      double min1 = *pMin;
      GetLineRange(pMax, pMin, 0);
      GetLineRange(&max1, &min1, 1);
      *pMax = std::max(*pMax, max1);
      *pMin = std::min(*pMin, min1);
      break;
    }
    case 3:
    case 8:
    case 13:
      // These kinds leave the caller's range unchanged, whereas kinds not listed at all set it to
      // 0.
      break;
    default:
      *pMax = 0;
      *pMin = 0;
      break;
  }
}

void CTAIndicator::GetLinesRangeInt(int* pMax, int* pMin) {
  if (!pMax || !pMin) return;
  int lines = 0;
  switch (GetDrawKind()) {
    case 1:
    case 10:
      lines = 1;
      break;
    case 2:
    case 7:
    case 12:
    case 15:
    case 20:
    case 21:
      lines = 2;
      break;
    case 3:
    case 8:
    case 13:
    case 14:
      lines = 3;
      break;
    case 4:
      lines = 4;
      break;
    case 9:
      lines = 5;
      break;
    default:
      break;
  }
  // The draw kind may ask for more lines than the indicator holds, so the capacity limits what is
  // read. With no line left the range is 0 to 0.
  lines = std::min(lines, m_nLineCapacity);
  if (lines == 0) {
    *pMax = 0;
    *pMin = 0;
    return;
  }
  GetLineRangeInt(pMax, pMin, 0);
  for (int line = 1; line < lines; ++line) {
    int max = 0;
    int min = 0;
    GetLineRangeInt(&max, &min, line);
    *pMax = std::max(*pMax, max);
    *pMin = std::min(*pMin, min);
  }
}

// Returns the smallest table step whose ticks, begun at StartMultiple, end strictly above max. A
// count of 1 or less has no gap to divide and returns 1.
int CTAIndicator::GetNiceStep(int count, int max, int min) {
  if (count <= 1) return 1;
  constexpr size_t kCount = sizeof kNiceSteps / sizeof kNiceSteps[0];
  // The subtraction is done in 64 bits because the distance between two ints can exceed an int.
  const int64_t raw = (static_cast<int64_t>(max) - min) / (count - 1);
  size_t i = 0;
  while (i < kCount && kNiceSteps[i] <= raw) ++i;
  // An average gap of 300000000 or more is beyond the table, and the step falls back to 1.
  if (i == kCount) return 1;
  for (; i + 1 < kCount; ++i) {
    const int64_t step = kNiceSteps[i];
    const int64_t k = StartMultiple(min, kNiceSteps[i]);
    // The start lies at or below min, so a step larger than the average gap may still end too low.
    // With count 5, min 0 and max 30, step 10 starts at -10 and ends at 30, which is not above
    // max, so 25 is taken. The last table entry is accepted without this test.
    if (static_cast<int64_t>(max) < step * (count + k - 1)) break;
  }
  return kNiceSteps[i];
}

void CTAIndicator::GetIntScaleTicks(int* pCount, std::vector<int>* pTicks, CDC* pDC, int left,
                                    int top, int right, int bottom) {
  (void)left;
  (void)right;
  if (!pCount || !pTicks) return;
  int max = 0;
  int min = 0;
  GetLinesRangeInt(&max, &min);
  const int count = (bottom - top) / (ScaleDigitHeight(pDC) + 2) + 2;
  const int step = GetNiceStep(count, max, min);
  const int64_t k = StartMultiple(min, step);
  try {
    // The ticks are built aside and swapped in once complete, so a failed allocation leaves both
    // the old list and the old count in place.
    std::vector<int> ticks(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
      ticks[static_cast<size_t>(i)] = ClampToInt(static_cast<int64_t>(step) * (k + i));
    pTicks->swap(ticks);
    *pCount = count;
  } catch (const std::bad_alloc&) {
    // The previous ticks stay.
  }
}

// Chooses the densest division of 0 to 100 that fits the height. In each table entry count - 1
// steps make exactly 100: with 9 rows the entry of 6 ticks is the first to fit and gives 0, 20,
// 40, 60, 80, 100. Without a fitting entry, 0 and 100 remain.
int CTAIndicator::TAPercentScaleTicks(int* pCount, std::vector<int>* pTicks, CDC* pDC, int top,
                                      int bottom) {
  const int rows = (bottom - top) / (ScaleDigitHeight(pDC) + 2) + 2;
  int count = 2;
  int step = 100;
  for (const auto& option : kPercentTicks) {
    if (option[0] <= rows) {
      count = option[0];
      step = option[1];
      break;
    }
  }
  if (pTicks) {
    try {
      std::vector<int> ticks(static_cast<size_t>(count));
      for (int j = 0; j < count; ++j) ticks[static_cast<size_t>(j)] = step * j;
      pTicks->swap(ticks);
    } catch (const std::bad_alloc&) {
      // The old ticks are still in place, so the count reported is the caller's earlier one.
      return pCount ? *pCount : 0;
    }
  }
  if (pCount) *pCount = count;
  return count;
}

// ---- value, scale and unit texts ----

void CTAIndicator::FormatValue(const CStockAttr* pAttr, int frequency, std::string* pOut,
                               double value, int line, int decimals, bool twoDecimals) {
  (void)frequency;
  if (!pOut) return;
  if (!IsValidValue(value, line)) {
    *pOut = Res(IDS_NO_VALUE);
    return;
  }
  const int id = GetId();
  const int type = SymbolType(pAttr);
  const bool scaledType = In(type, 2, 4);

  // For the listed ids an exact zero means nothing to show and prints "--". The test comes before
  // formatting, so a small value that rounds to 0.00 still prints as a number.
  auto defaultRule = [&](double v) {
    if (v == 0.0 && OneOf(id, {210, 211, 3502, 3503, 3504, 3513})) {
      *pOut = "--";
    } else {
      *pOut = FormatText(twoDecimals ? "%.2f" : "%.0f", v);
    }
  };
  auto asIs = [&](double v) { PlainDivided(pAttr, v, 1.0, pOut); };
  auto perTenThousand = [&](double v) { PlainDivided(pAttr, v, 10000.0, pOut); };
  // Rounds the digit count up to an even number of at least 2: 0 and 1 become 2, and 3 becomes 4.
  auto evenSpreadDigits = [&](double v) {
    int p = SpreadDigits(pAttr, v, decimals);
    if (p % 2 != 0) ++p;
    return std::max(p, 2);
  };

  if (OneOf(id, {1, 5, 6, 7, 8}) || In(id, 48, 52)) {
    if (type == 1) {
      asIs(value);
    } else if (scaledType) {
      perTenThousand(value);
    } else if (type == SYMBOL_TYPE_EMERGING) {
      FormatEmgValue(pAttr, value, pOut);
    }
  } else if (OneOf(id, {2, 4, 12, 17, 18})) {
    if (OneOf(type, {1, 6, 9})) {
      *pOut = FormatText("%.0f", value);
    } else {
      perTenThousand(value);
    }
  } else if (id == 10) {
    if (line == 2 && m_dMaxValue > 1000) {
      perTenThousand(value);
    } else {
      asIs(value);
    }
  } else if (id == 13) {
    // The axis maximum decides, not the value itself, so the texts of one chart share a unit. It
    // comes from the latest range computation, which therefore has to run first. GetUnitText
    // changes the unit of this id at the same limit of 1000.
    if (m_dMaxValue > 1000) {
      perTenThousand(value);
    } else {
      asIs(value);
    }
  } else if (OneOf(id, {14, 27, 45, 2008})) {
    if (scaledType) {
      perTenThousand(value);
    } else {
      asIs(value);
    }
  } else if (OneOf(id, {16, 22, 23, 25, 26, 31, 53, 101, 102, 2002, 2014, 2015}) ||
             In(id, 215, 218)) {
    *pOut = FormatText("%.0f", value);
  } else if (id == 19) {
    if (type == 2) {
      perTenThousand(value);
    } else {
      *pOut = FormatText("%.0f", value);
    }
  } else if (OneOf(id, {28, 212, 213}) || In(id, 203, 207) || In(id, 3507, 3511)) {
    *pOut = FormatText("%.4f", value);
  } else if (OneOf(id, {202}) || In(id, 209, 211) || In(id, 3501, 3504)) {
    // These ids hold ratios and are shown as percentages: 0.1234 prints as 12.34 with two
    // decimals. Zero remains zero here, so the "--" rule still applies.
    defaultRule(value * 100.0);
  } else if (OneOf(id, {1004, 1010, 1011, 1021, 1022})) {
    *pOut = FormatText("%.*f", evenSpreadDigits(value), value / Pow10(decimals));
  } else if (OneOf(id, {1020, 1028, 1029, 1031}) || In(id, 3001, 3014)) {
    *pOut = FormatText("%.*f", SpreadDigits(pAttr, value, decimals), value / Pow10(decimals));
  } else if (id == 1034) {
    const int p = evenSpreadDigits(value);
    double v = value / Pow10(decimals);
    // One unit of the first dropped digit is added away from zero before rounding. At p = 2,
    // 1.2345 becomes 1.2355 and prints as 1.24, where plain rounding would give 1.23.
    const double nudge = 1.0 / Pow10(p + 1);
    v += v >= 0 ? nudge : -nudge;
    *pOut = FormatText("%.*f", p, v);
  } else if (id == 2001) {
    if (ShareMode(m_pOwner)) {
      FormatChartAxisLabel(pAttr, value, m_dMaxValue, Multiplier(m_pOwner), *pOut);
    } else {
      *pOut = Res(IDS_NO_VALUE);
    }
  } else if (id == 2004 || id == 2007) {
    FormatAmountKmbt(value, *pOut, twoDecimals ? TRUE : FALSE);
  } else if (id == 2006) {
    defaultRule(value * Pow10(decimals) * Multiplier(m_pOwner));
  } else if (id == 2009) {
    // The decimal shift is removed first, and symbol types 2 to 4 are then multiplied by 10000, so
    // that FormatHuge picks its unit from the full amount.
    double v = value / Pow10(decimals);
    if (scaledType) v *= 10000.0;
    FormatHuge(v, pOut, 1, twoDecimals);
  } else if (id == 2010) {
    *pOut = FormatText("%.*f", 4, value);
  } else {
    defaultRule(value);
  }
}

// Formats a single value with the step and ends stored by the last PrepareScale, so its text
// follows the axis currently shown.
void CTAIndicator::FormatScaleValue(const CStockAttr* pAttr, int frequency, double value,
                                    std::string* pOut, int flag) {
  if (!pOut) return;
  // A span of 2 or less also covers the stand-by axes that PrepareScale sets when no rows are
  // visible.
  if (GetId() == 1031 && m_dMaxValue - m_dMinValue <= 2) {
    *pOut = Res(IDS_NO_VALUE);
    return;
  }
  FormatScaleText(pAttr, frequency, value, m_dScaleStep, m_dMaxValue, m_dMinValue,
                  pAttr ? pAttr->GetDecimalPt() : 0, StepDecimals(m_dScaleStep), flag, pOut);
}

// Used both for the labels under construction and for single values, which is why step and ends
// are passed in instead of read from the members. A non-zero flag asks for finer output, one
// decimal more in the branches that cut the text themselves.
void CTAIndicator::FormatScaleText(const CStockAttr* pAttr, int frequency, double value,
                                   double step, double max, double min, int decimals,
                                   int stepDecimals, int flag, std::string* pOut) {
  const int id = GetId();
  const int type = SymbolType(pAttr);
  const bool scaledType = In(type, 2, 4);
  const int d = stepDecimals;
  const bool c = d >= 2;
  const int extra = flag ? 1 : 0;

  // Decimals of the step as the value texts write it.
  auto stepTextDecimals = [&]() {
    std::string text;
    // The step goes through the same rule as the values, including its scaling, because the
    // decimals of the raw step would not match a text that was divided or multiplied.
    FormatValue(pAttr, frequency, &text, step, 0, decimals, true);
    return CountDecimals(text);
  };

  if (OneOf(id, {1, 5, 6, 7, 8, 12, 51, 52}) || OneOf(id, {14, 45})) {
    if (type == 1) {
      VolumeScale(value, step, max, min, flag, pOut);
    } else if (scaledType) {
      StepDivided(pAttr, value, 10000.0, step, max, min, flag, pOut);
    } else if (type == SYMBOL_TYPE_EMERGING && id != 14 && id != 45) {
      FormatEmgValue(pAttr, value, pOut);
    } else {
      *pOut = Res(IDS_NO_VALUE);
    }
  } else if (OneOf(id, {2, 4, 17, 18})) {
    // The divisor follows the same symbol types as in FormatValue, so axis labels and value texts
    // of these ids share one unit.
    StepDivided(pAttr, value, OneOf(type, {1, 6, 9}) ? 1.0 : 10000.0, step, max, min, flag, pOut);
  } else if (id == 10 || id == 13) {
    StepDivided(pAttr, value, m_dMaxValue > 1000 ? 10000.0 : 1.0, step, max, min, flag, pOut);
  } else if (id == 19) {
    if (type == 2) {
      StepDivided(pAttr, value, 10000.0, step, max, min, flag, pOut);
    } else {
      *pOut = FormatText("%.0f", value);
    }
  } else if (id == 27 || id == 2008) {
    PlainDivided(pAttr, value, scaledType ? 10000.0 : 1.0, pOut);
  } else if (OneOf(id, {202, 2006, 3513}) || In(id, 209, 211) || In(id, 3501, 3504)) {
    // The count is stored in m_nScaleDecimals, so formatting a label changes the state of the
    // indicator.
    m_nScaleDecimals = stepTextDecimals();
    std::string text;
    // The value is written with its normal rule and then cut to the decimals of the step, so
    // neighbouring labels have matching precision.
    FormatValue(pAttr, frequency, &text, value, 0, decimals, true);
    TruncateDecimals(text, m_nScaleDecimals + extra);
    *pOut = text;
  } else if (OneOf(id, {1004, 1010, 1011, 1021, 1022, 1034})) {
    m_nScaleDecimals = stepTextDecimals();
    *pOut = CutFixed(value / Pow10(decimals), m_nScaleDecimals + extra);
  } else if (OneOf(id, {1020, 1028, 1029, 1031})) {
    *pOut = CutFixed(value / Pow10(decimals), m_nScaleDecimals);
  } else if (id == 2001) {
    const double k = Multiplier(m_pOwner);
    double v = value * k;
    double hi = max * k;
    double lo = min * k;
    // Ends and step are multiplied like the value, so that the precision is chosen in the scale
    // that is printed. A step of 0 is replaced by the whole span.
    double s = (step == 0 ? max - min : step) * k;
    FormatAxisLabel(pAttr, v, &hi, &lo, &s, *pOut, flag ? TRUE : FALSE, FALSE);
  } else if (id == 2007) {
    FormatAmountKmbt(value, *pOut, FALSE);
  } else if (id == 2009) {
    FormatValue(pAttr, frequency, pOut, value, 0, decimals, false);
  } else if (id == 2010) {
    std::string text = FormatText("%.1f", value);
    TrimTrailingZeros(text);
    *pOut = text;
  } else if (In(id, 3001, 3014)) {
    *pOut = FormatText(c ? "%.2f" : "%.0f", value / Pow10(decimals));
  } else if (c) {
    *pOut = CutFixed(value, d + extra);
  } else if (value != 0.0) {
    // Reached with a step of fewer than two decimals. Zero skips the number scaling and prints
    // without decimals below.
    VolumeScale(value, step, max, min, flag, pOut);
  } else {
    *pOut = FormatText("%.0f", value);
  }
}

// Depends on id, symbol type and, for some ids, on the largest value or the line. Several branches
// clear the text for unknown types, but an id without a branch leaves *pOut as it was, so callers
// should pass an empty string.
void CTAIndicator::GetUnitText(const CStockAttr* pAttr, int frequency, double maxValue, int line,
                               std::string* pOut) {
  (void)frequency;
  if (!pOut) return;
  const int id = GetId();
  const int type = SymbolType(pAttr);
  const int sub = pAttr ? pAttr->GetSubType() : 0;
  auto set = [&](UINT res) { *pOut = Res(res); };
  auto pair = [&]() { *pOut = Res(IDS_UNIT_41167) + Res(IDS_UNIT_41059); };
  auto empty = [&]() { pOut->clear(); };

  if (OneOf(id, {1, 5, 6, 7, 8, 12})) {
    if (type == 1) {
      set(IDS_UNIT_41059);
    } else if (type == 2) {
      set(IDS_UNIT_41062);
    } else if (type == 3 || type == 4) {
      pair();
    } else if (type == SYMBOL_TYPE_EMERGING) {
      GetEMGTitleUnit(*pOut, pAttr);
    } else {
      empty();
    }
  } else if (OneOf(id, {2, 4, 17, 18})) {
    if (type == 1) {
      set(IDS_UNIT_41059);
    } else if (In(type, 2, 4)) {
      pair();
    } else if (type == 6 || type == 9) {
      set(IDS_UNIT_41061);
    } else {
      empty();
    }
  } else if (OneOf(id, {16, 20, 21})) {
    set(IDS_UNIT_41059);
  } else if (id == 31) {
    set(IDS_UNIT_41061);
  } else if (id == 10) {
    if (line == 0) {
      set(IDS_UNIT_41147);
    } else if (line == 1) {
      set(IDS_UNIT_41168);
    } else if (line == 2) {
      set(maxValue > 100 ? IDS_UNIT_41062 : IDS_UNIT_41167);
    }
  } else if (OneOf(id, {22, 26, 101, 102})) {
    set(IDS_UNIT_41147);
  } else if (id == 13) {
    set(maxValue <= 1000 ? IDS_UNIT_41167 : IDS_UNIT_41062);
  } else if (id == 27) {
    set(IDS_UNIT_41062);
  } else if (id == 14) {
    if (type == 1) {
      set(IDS_UNIT_41059);
    } else if (In(type, 2, 4)) {
      set(IDS_UNIT_41062);
    }
  } else if (id == 19) {
    if (type == 2) {
      pair();
    } else if (type == 6 || type == 9) {
      set(IDS_UNIT_41061);
    } else if (type == 11) {
      set(IDS_UNIT_41059);
    } else {
      empty();
    }
  } else if (id == 45) {
    if (In(type, 1, 4)) set(IDS_UNIT_41147);
  } else if (OneOf(id, {48, 49, 50, 53, 2001, 2008})) {
    GetSymbolTypeTextByValue(pAttr, maxValue, *pOut);
  } else if (id == 51 || id == 52) {
    if (type == 1) {
      set(IDS_UNIT_41059);
    } else if (type == 2 || type == 3 || type == 4) {
      pair();
    } else if (type == 16 && OneOf(sub, {1, 101, 102, 103, 107})) {
      set(IDS_UNIT_41055);
    } else {
      empty();
    }
  } else if (OneOf(id, {210, 211}) || In(id, 3501, 3504)) {
    // With a maximum of 0 no unit is written and *pOut keeps its content.
    if (maxValue != 0) set(IDS_UNIT_41063);
  } else if (OneOf(id, {3, 9, 11, 15, 34, 35, 47, 202, 209, 1012, 1015, 1024, 1030, 2005, 2016,
                        2017}) ||
             In(id, 28, 30) || In(id, 41, 44) || In(id, 1001, 1003) || In(id, 1005, 1008)) {
    set(IDS_UNIT_41063);
  }
}

void CTAIndicator::GetUnitTextForValue(const CStockAttr* pAttr, int frequency, double value,
                                       std::string* pOut) {
  GetUnitText(pAttr, frequency, value, GetId() == 10 ? 2 : 0, pOut);
}
