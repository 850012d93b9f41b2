// The price scale of the intraday tick chart: scale kinds and the reference price, the price
// range by scale kind, and the price grid with its price-to-row mapping.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <ctime>
#include <memory>

#include "QOLog/QOLog.h"
#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickChartAxis.h"
#include "qo/tick/TickChartAxisDetail.h"
#include "qo/tick/TickChartVolume.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickValueKinds.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {

// Marks a minimum that has not been calculated. As the largest int it loses to the first real
// price in std::min. The maximum's counterpart is FIELD_NO_VALUE, so a range is known only when
// neither end holds its marker.
constexpr int kScaleRangeReset = INT32_MAX;

// A limit of zero counts as absent, just like FIELD_NO_VALUE.
bool ScaleSet(int32_t v) { return v != 0 && v != FIELD_NO_VALUE; }

// Counts the decimal digits of the magnitude: 12345 gives 5, -12345 also 5, and 0 gives 1. The
// 64-bit parameter lets the smallest 32-bit int be negated without overflow.
int ScaleDigits(int64_t v) {
  v = std::llabs(v);
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

// Cuts toward zero, so a negative price moves up: -10.7 becomes -10.
int ScaleTrunc(double v) { return static_cast<int>(std::trunc(v)); }

// Both limits set: the range stays inside them.
void ScaleClampToLimits(const ITickChartSource& src, int* pMax, int* pMin) {
  const int32_t up = src.GetQuoteField(FIELD_UPPER_LIMIT);
  const int32_t down = src.GetQuoteField(FIELD_LOWER_LIMIT);
  // With only one of the two limits present nothing is clamped, not even on the side that has one.
  if (!ScaleSet(up) || !ScaleSet(down)) return;
  *pMax = std::min(*pMax, up);
  *pMin = std::max(*pMin, down);
}

bool ScaleSpecial(const ITickChartSource& src) {
  return TickAllowsNegativePrices(src.GetSymbolType(), src.GetSubType());
}

}  // namespace

// ---- Scale kinds and the reference price ----

BOOL TickAllowsNegativePrices(int symbolType, int subType) {
  // This single pair of type and subtype is what lets zero and negative prices count as valid and
  // switches off the one-tick floors on the minimum further down.
  return symbolType == 6 && subType == 1;
}

// Zero is rejected for ordinary symbols but is a real price where negative ones are allowed.
// FIELD_NO_VALUE is refused in both cases.
BOOL TickIsValidPrice(int32_t price, BOOL allowNegative) {
  if (price == FIELD_NO_VALUE) return FALSE;
  return allowNegative || price > 0;
}

// Chooses how TickRangeByKind fits the range: 2 takes percentage steps, 3 a range symmetric about
// the reference, 4 the data's own range. Sub-kind 1 has no case there, because TickScaleKind pairs
// it with kind 2, which takes the price limits directly.
int TickSubKindBySymbol(const ITickChartSource& src) {
  switch (src.GetSymbolType()) {
    case 1:
      return ScaleSet(src.GetQuoteField(FIELD_UPPER_LIMIT)) &&
                     ScaleSet(src.GetQuoteField(FIELD_LOWER_LIMIT))
                 ? 1
                 : 4;
    case 2:
    case 3:
    case 4:
      return 2;
    case 12:
    case 15:
    case 16:
    case 26:
    case 27:
      return 3;
    default:
      return 4;
  }
}

// Turns the Y scale setting into a scale kind and a sub-kind. Kind 2 spans the price limits, kind
// 3 fits the data by sub-kind and kind 4 is the fixed percentage. For example, setting 1 on symbol
// type 2 gives kind 3 with sub-kind 2, while on type 1 with both limits present it gives kind 2.
void TickScaleKind(const ITickChartSource& src, int yScale, int* pScaleKind, int* pSubKind) {
  int sub = TickSubKindBySymbol(src);
  int kind = yScale;
  switch (yScale) {
    case 1:
      if (sub == 1) {
        kind = 2;
      } else {
        kind = 3;
        if (src.GetSymbolType() == 15) sub = 3;
      }
      break;
    case 2:
      // The limits were asked for, but one is missing: the symmetric range takes their place,
      // whatever sub-kind the symbol type would give.
      if (!ScaleSet(src.GetQuoteField(FIELD_UPPER_LIMIT)) ||
          !ScaleSet(src.GetQuoteField(FIELD_LOWER_LIMIT))) {
        kind = 3;
        sub = 3;
      } else {
        kind = 2;
      }
      break;
    case 3:
      // Setting 3 uses the data's own range for every symbol type, overriding the choice made from
      // the type.
      kind = 3;
      sub = 4;
      break;
    case 5:
      // Setting 5 forces the range symmetric about the reference for every symbol type.
      kind = 3;
      sub = 3;
      break;
    // Other settings pass through as the kind. TickCalcPriceRange knows 4 as the percentage scale;
    // a value it doesn't know produces no range and FALSE.
    default:
      break;
  }
  *pScaleKind = kind;
  *pSubKind = sub;
}

// The reference is the quote's own reference price or, failing that, the first valid last price in
// the tick list. When neither exists the result is FALSE and the price stays FIELD_NO_VALUE.
BOOL TickRefPriceOf(const ITickChartSource& src, int tickListKind, int32_t* pPrice) {
  *pPrice = FIELD_NO_VALUE;
  const BOOL neg = ScaleSpecial(src);
  const int32_t ref = src.GetQuoteField(FIELD_REF_PRICE);
  // A reference of zero or below is taken only for symbols that may trade negative; for others the
  // search goes on in the tick records.
  if (ref != FIELD_NO_VALUE && (ref >= 1 || neg)) {
    *pPrice = ref;
    return TRUE;
  }
  // The scan runs from the start of the list and stops at the first valid price, so records added
  // later at the end don't move a reference already found this way.
  const int n = src.GetTickRecordCount(tickListKind);
  for (int i = 0; i < n; ++i) {
    const int32_t p = src.GetTickField(tickListKind, i, FIELD_LAST_PRICE);
    if (TickIsValidPrice(p, neg)) {
      *pPrice = p;
      return TRUE;
    }
  }
  return FALSE;
}

// Applies the plain rule. TickRefPrice goes through this operation rather than calling
// TickRefPriceOf itself, so a source that supplies its own reference is respected by all the scale
// rules here.
BOOL ITickChartSource::FindRefPrice(int tickListKind, int32_t* pPrice) const {
  return TickRefPriceOf(*this, tickListKind, pPrice);
}

// Accepts a null source, and puts FIELD_NO_VALUE back on failure so that a value the source may
// have left behind can't be mistaken for a price.
BOOL TickRefPrice(const ITickChartSource* src, int tickListKind, int32_t* pPrice) {
  *pPrice = FIELD_NO_VALUE;
  if (!src) return FALSE;
  if (src->FindRefPrice(tickListKind, pPrice)) return TRUE;
  *pPrice = FIELD_NO_VALUE;
  return FALSE;
}

// Tells where the reference lies in the range: 1 in the exact middle, 2 inside but off the middle,
// 3 outside, on an edge or unknown. GetPricePaintFrame uses the answer to choose between one
// linear scale and two halves.
int TickRefPosition(const ITickChartSource& src, int subKind, int tickListKind, int priceMax,
                    int priceMin) {
  int32_t r = FIELD_NO_VALUE;
  if (subKind == 0 || !TickRefPrice(&src, tickListKind, &r)) return 3;
  const int64_t hi = priceMax, lo = priceMin, ref = r;
  const bool inside = lo < ref && ref < hi;
  if (src.GetSymbolType() == 9) {
    const int64_t d = static_cast<int64_t>(std::llround(std::pow(10.0, src.GetDecimalPt())));
    const int64_t below = lo == d / 10 ? ref - lo - d / 10 : ref - lo;
    if (inside && hi - ref == below) return 1;
    return inside ? 2 : 3;
  }
  // Doubling the reference avoids halving an odd sum: for 101 and 100 no integer is the middle,
  // and 2 * ref never equals 201. The sums are 64-bit, so they can't overflow. A flat range lying
  // on the reference also counts as centred.
  if (2 * ref == hi + lo) return 1;
  return inside ? 2 : 3;
}

// Category 1 gets rounded range ends, the centred grid and shortened labels, category 2 the grid
// of type 17, and category 0 the grid built around the reference price.
int TickSymbolCategory(int symbolType) {
  if (symbolType == 2 || symbolType == 3 || symbolType == 4 || symbolType == 15) return 1;
  if (symbolType == 17) return 2;
  return 0;
}

// Keeps labels short by dropping one decimal for each digit beyond four. With two decimals and a
// five-digit reference one decimal remains, so 12346 is shown as 123.5; with seven digits none
// remain. oneMore adds one decimal back.
std::string TickFormatScaledValue(const ITickChartSource& src, int refPrice, int priceMax,
                                  int value, BOOL oneMore) {
  // The smaller of the two decides, so a range crossing a power of ten keeps the finer text: 9990
  // against 10010 counts as four digits and loses no decimals.
  const int digits = ScaleDigits(std::min(refPrice, priceMax));
  const int e = std::max(digits - 4, 0);
  const int p = src.GetDecimalPt();
  char fmt[16];
  // The doubled percent sign survives the first snprintf as a single one, so fmt ends up as a
  // format such as %.1f. Once no decimals are left, whole units are printed, or one decimal with
  // oneMore.
  if (p > e)
    std::snprintf(fmt, sizeof fmt, "%%.%df", p - e + (oneMore ? 1 : 0));
  else
    std::snprintf(fmt, sizeof fmt, "%s", oneMore ? "%.1f" : "%.f");
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, value / std::pow(10.0, p));
  return buf;
}

// Prints one decimal more than the tick size needs, so values between two ticks stay
// distinguishable. At two decimals and a tick of 5, 12345 becomes 123.450; with a tick of 10 it
// becomes 123.45.
std::string TickFormatSpreadValue(const ITickChartSource& src, double value) {
  const int p = std::clamp(src.GetDecimalPt(), 0, 9);
  // Decimals of the tick size in price units: a tick of 5 at two decimals is 0.05, two.
  int64_t tick = std::max<int32_t>(src.FindSpread(static_cast<int32_t>(value)), 1);
  // Each trailing zero of the tick saves a decimal: at two decimals a tick of 10 leaves s at 1, a
  // tick of 100 leaves it at 0. The tick was raised to at least 1 above, since a zero tick would
  // strip every decimal.
  int s = p;
  while (s > 0 && tick % 10 == 0) {
    tick /= 10;
    --s;
  }
  char fmt[16];
  std::snprintf(fmt, sizeof fmt, "%%.%df", s + 1);
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, value / std::pow(10.0, p));
  return buf;
}

// The fraction is cut before formatting, so 1234.9 gives the text of 1234.
std::string TickFormatScalePrice(const ITickChartSource& src, double price) {
  // The symbol service gives one text form for both the scale and the plain price.
  return src.GetPriceString(static_cast<int32_t>(price));
}

double TickLog10(double x) { return std::log10(x); }
double TickPow10(double x) { return std::pow(10.0, x); }

// ---- Price range ----

int TickPowerUnit(int v) {
  // The unit that leaves four leading digits, and at least 1: 123456 has six digits and gives 100,
  // while 9999 and anything shorter give 1.
  const int e = ScaleDigits(v) - 4;
  int b = 1;
  for (int i = 0; i < e; ++i) b *= 10;
  return std::max(b, 1);
}

// Moves both ends outward to multiples of the maximum's power unit. 123456 and 120010 have a unit
// of 100 and become 123500 and 120000. Values of up to four digits stay as they are.
void TickRoundToPowerStep(int* pMax, int* pMin) {
  const int b = TickPowerUnit(*pMax);
  if (b <= 1) return;
  // Integer division cuts toward zero, which would move a negative price up. This rounds down for
  // both signs: -250 by 100 gives -3.
  auto floorDiv = [](int a, int d) { return a >= 0 ? a / d : -((-a + d - 1) / d); };
  *pMax = (floorDiv(*pMax, b) + (*pMax % b != 0 ? 1 : 0)) * b;
  *pMin = floorDiv(*pMin, b) * b;
}

// Finds the extremes of the records from one index to another, using last prices in tick mode and
// each minute's high and low otherwise. It fails only when there is no reference price; without
// records in the span both ends become the reference and the result is still TRUE.
BOOL TickDataMaxMin(const ITickChartSource& src, int kind, BOOL tickMode, int tickListKind,
                    int from, int to, int* pMax, int* pMin) {
  int32_t ref = FIELD_NO_VALUE;
  if (!TickRefPrice(&src, tickListKind, &ref)) return FALSE;
  const BOOL neg = ScaleSpecial(src);
  const int n = src.GetTickRecordCount(kind);
  // The bounds are cut to the existing records, so callers may pass a negative start or an end
  // past the list.
  to = std::min(to, n - 1);
  from = std::max(from, 0);
  if (n <= 0 || from > to) {
    *pMax = *pMin = ref;
    return TRUE;
  }
  // A scan from the first record starts from the reference. One that begins later starts from its
  // first valid price, so in minute mode a distant reference doesn't stretch the extremes of a
  // partial scan. If no valid price is found the reference is still used.
  int start = ref;
  if (from != 0) {
    for (int i = from; i <= to; ++i) {
      const int32_t p = src.GetTickField(kind, i, FIELD_LAST_PRICE);
      if (TickIsValidPrice(p, neg)) {
        start = p;
        break;
      }
    }
  }
  int hi = start, lo = start;
  for (int i = from; i <= to; ++i) {
    if (tickMode) {
      const int32_t p = src.GetTickField(kind, i, FIELD_LAST_PRICE);
      if (!TickIsValidPrice(p, neg)) continue;
      hi = std::max(hi, p);
      lo = std::min(lo, p);
    } else {
      // High and low are tested separately, so a minute that lacks one of them still contributes
      // the other.
      const int32_t h = src.GetTickField(kind, i, FIELD_MINUTE_HIGH);
      const int32_t l = src.GetTickField(kind, i, FIELD_MINUTE_LOW);
      if (TickIsValidPrice(h, neg)) hi = std::max(hi, h);
      if (TickIsValidPrice(l, neg)) lo = std::min(lo, l);
    }
  }
  // The visible ticks may all lie on one side of the reference, so it is added here and tick
  // mode's range includes it wherever the view is scrolled.
  if (tickMode) {
    hi = std::max(hi, ref);
    lo = std::min(lo, ref);
  }
  *pMax = hi;
  *pMin = lo;
  return TRUE;
}

// The data's extremes, widened by the CDP levels when these are shown. TickRangeByKind builds each
// sub-kind's range on this result.
BOOL TickDataRange(const TickRangeInput& in, int* pMax, int* pMin) {
  if (!in.src) return FALSE;
  const ITickChartSource& src = *in.src;
  const int kind = in.set.tickMode ? in.tickListKind : in.minuteListKind;
  // In minute mode only the records from the price anchor on are scanned. Earlier extremes are not
  // lost, because TickCalcPriceRange lets the range only grow on the time axis. A negative anchor
  // means the whole list.
  const int from = in.set.tickMode ? in.firstVisibleTick : std::max(in.priceAnchor, 0);
  const int to = src.GetTickRecordCount(kind) - 1;
  // With a hook the window does the scan; without one the shared rule runs directly on the source.
  const BOOL ok = in.dataMaxMin ? in.dataMaxMin(from, to, pMax, pMin)
                                : TickDataMaxMin(src, kind, in.set.tickMode, in.tickListKind, from,
                                                 to, pMax, pMin);
  if (!ok) return FALSE;
  if (!in.set.showCDP) return TRUE;
  const int32_t up = src.GetQuoteField(FIELD_UPPER_LIMIT);
  const int32_t down = src.GetQuoteField(FIELD_LOWER_LIMIT);
  const int exch = src.GetExchID();
  const bool limits = up != FIELD_NO_VALUE && down != FIELD_NO_VALUE && up >= 1 && down >= 1;
  // On these three exchange ids, with both limits present, a level beyond the limits is ignored:
  // with limits of 90 and 110, a level of 108 may raise the maximum but 115 is skipped. In all
  // other cases every level present counts.
  if ((exch != 1 && exch != 8 && exch != 9) || !limits) {
    int hi = FIELD_NO_VALUE, lo = kScaleRangeReset;
    for (int v : in.cdp) {
      if (v == FIELD_NO_VALUE) continue;
      hi = std::max(hi, v);
      lo = std::min(lo, v);
    }
    // If no level is present the markers are still in place, and the data range must not be mixed
    // with them.
    if (hi != FIELD_NO_VALUE) *pMax = std::max(*pMax, hi);
    if (lo != kScaleRangeReset) *pMin = std::min(*pMin, lo);
  } else {
    for (int v : in.cdp) {
      if (v == FIELD_NO_VALUE || v < down || v > up) continue;
      *pMax = std::max(*pMax, v);
      *pMin = std::min(*pMin, v);
    }
  }
  return TRUE;
}

// Gives about half a percent of air at both ends, then moves them to prices supplied by the
// source. A range still holding a reset marker is left alone, since scaling the marker would turn
// it into a seemingly real price.
void TickWidenRange(const ITickChartSource& src, int* pMax, int* pMin) {
  if (*pMax == FIELD_NO_VALUE || *pMin == FIELD_NO_VALUE || *pMin == kScaleRangeReset) return;
  // For a negative price the factors swap, because making it larger in magnitude moves it down: a
  // maximum of -1000 has to become -995 to gain room above.
  int hi = ScaleTrunc(*pMax * (*pMax <= 0 ? 0.995 : 1.005));
  int lo = ScaleTrunc(*pMin * (*pMin <= 0 ? 1.005 : 0.995));
  hi = hi < 0 ? src.FindUpperPrice2(hi) : src.FindUpperPrice1(hi);
  lo = lo < 0 ? src.FindLowerPrice2(lo) : src.FindLowerPrice1(lo);
  // The clamp comes last, as the widening may have gone past the price limits.
  ScaleClampToLimits(src, &hi, &lo);
  *pMax = hi;
  *pMin = lo;
}

// Takes the first percentage step that lies strictly beyond the largest deviation plus one tick.
// With a reference of 10000, extremes of 10300 and 9900 and a tick of 10, the deviation is 310: 2
// percent (10200) is too small, so 5 percent gives 10500 and 9500.
BOOL TickPercentStepRange(const ITickChartSource& src, int ref, int* pMax, int* pMin) {
  static constexpr int kSteps[] = {2, 5, 7, 10, 15, 25, 50, 100, 200, 300, 500};
  int64_t dev;
  // A range of 0 and 0 means no data; one tick around the reference then selects the step, instead
  // of a deviation as large as the reference itself.
  if (*pMax == 0 && *pMin == 0)
    dev = src.FindSpread(ref);
  else
    dev = std::max(std::llabs(static_cast<int64_t>(*pMax) - ref),
                   std::llabs(static_cast<int64_t>(*pMin) - ref)) +
          src.FindSpread(*pMax);
  // A deviation beyond the last step matches nothing, and the data range goes on unchanged to the
  // clamp.
  for (int p : kSteps) {
    const int top = ScaleTrunc(ref * (1.0 + p / 100.0));
    if (ref + dev < top) {
      *pMax = top;
      *pMin = ScaleTrunc(ref * (1.0 - p / 100.0));
      break;
    }
  }
  ScaleClampToLimits(src, pMax, pMin);
  return TRUE;
}

// Builds a range with the reference in the middle, its half height taken from the table. With a
// reference of 10000 and a deviation of 310, 3 percent (10300) falls short and 4 percent gives a
// half of 400, so 10400 and 9600 before the limits apply.
BOOL TickSymmetricRange(const ITickChartSource& src, int ref, int* pMax, int* pMin) {
  static constexpr double kSteps[] = {0.5,  2,    3,    4,    5,    7,    10,   15,
                                      25,   50,   100,  200,  300,  500,  1000, 1150,
                                      1300, 1500, 1650, 1800, 2000, 2300, 2500, 3000};
  // Every step is a share of the reference and the test below divides by it, so zero can't be
  // handled.
  if (ref == 0) return FALSE;
  const int64_t dev = std::max(std::llabs(static_cast<int64_t>(*pMax) - ref),
                               std::llabs(static_cast<int64_t>(*pMin) - ref)) +
                      src.FindSpread(ref);
  int half = 0;
  bool table = false;
  bool found = true;
  // Small moves skip the table and get half a percent: at 10000 a deviation of 40 is a ratio of
  // 1.004, so the half is 50.
  if (dev == 0 || static_cast<double>(dev + ref) / ref < 1.005) {
    half = ScaleTrunc(ref * 0.005);
  } else {
    table = true;
    found = false;
    for (double p : kSteps) {
      if (dev + ref < ScaleTrunc(ref * (1.0 + p / 100.0))) {
        half = ScaleTrunc(ref * p / 100.0);
        found = true;
        break;
      }
    }
  }
  // Beyond the last table step nothing was found, and the data range is kept apart from the clamp.
  if (found) {
    const int t = std::max<int32_t>(src.FindSpread(ref), 1);
    // Rounds the half height up to whole ticks: 73 with a tick of 5 becomes 75. With a tick of 1
    // there is nothing to round.
    if (!table || t >= 2) half = (half + t - 1) / t * t;
    // At least one tick each way, so that a tiny reference doesn't produce a flat range.
    half = std::max(half, t);
    int hi = src.CheckUpperPrice(ref + half);
    // If the price check brings the maximum back to the reference, the next price above is used
    // instead. The minimum is mirrored from the final maximum, which keeps the reference in the
    // middle.
    if (hi == ref) hi = src.FindUpperPrice1(ref);
    *pMax = hi;
    *pMin = 2 * ref - hi;
  }
  // The limits may cut just one side, so the range handed back need not be symmetric any more.
  ScaleClampToLimits(src, pMax, pMin);
  return TRUE;
}

// Moves the ends of type 17 outward to multiples of ten ticks, leaving other types alone. With a
// tick of 1, 123 and 101 become 130 and 100.
void TickType17Round(const ITickChartSource& src, int* pMax, int* pMin) {
  if (src.GetSymbolType() != 17) return;
  const int tick = std::max<int32_t>(src.FindSpread(*pMax), 1);
  const int b = 10 * tick;
  auto floorDiv = [](int a, int d) { return a >= 0 ? a / d : -((-a + d - 1) / d); };
  // Always the next multiple above, so a maximum of exactly 120 goes to 130 and the highest price
  // doesn't sit on the edge. The minimum gets the same treatment below, with 100 going to 90, but
  // stops at zero.
  int hi = (floorDiv(*pMax, b) + 1) * b;
  int lo = floorDiv(*pMin, b) * b;
  if (lo == *pMin) lo -= b;
  lo = std::max(lo, 0);
  // A span under twenty ticks gets five more on each side: 105 and 101 first become 110 and 100,
  // then 115 and 95.
  if (hi - lo < 20 * tick) {
    hi += b / 2;
    lo = std::max(lo - b / 2, 0);
  }
  *pMax = hi;
  *pMin = lo;
}

BOOL TickPaddedDataRange(const ITickChartSource& src, int* pMax, int* pMin) {
  // Both of these pairs stand for a range without data, and there is nothing to pad.
  if ((*pMax == -1 && *pMin == -1) || (*pMax == 0 && *pMin == 0)) return FALSE;
  // One price alone would give a scale of no height, so the ends move apart by a tick: 100 and 100
  // become 101 and 99 with a tick of 1.
  if (*pMax == *pMin) {
    *pMax += src.FindSpread(*pMax);
    *pMin -= src.FindSpread(*pMax);
  }
  TickType17Round(src, pMax, pMin);
  return TRUE;
}

// The range a fixed percentage above and below the reference. The exact form gives the bare
// percentage bounds for placing rows; the other keeps to whole ticks, because its ends are shown
// as prices.
BOOL TickPercentRange(const ITickChartSource& src, int ref, int percent, BOOL exact, int* pMax,
                      int* pMin) {
  if (ref == FIELD_NO_VALUE || ref == 0) return FALSE;
  const double up = ref * (1.0 + percent / 100.0);
  const double down = ref * (1.0 - percent / 100.0);
  // The small addition makes up for floating-point products that land just under a whole number,
  // which the cut would otherwise lower by one.
  if (exact) {
    *pMax = ScaleTrunc(up + 0.0001);
    *pMin = ScaleTrunc(down + 0.0001);
    return TRUE;
  }
  // The ends are put on the tick grid and then moved inward until they are within the percentage.
  // For 1003, 7 percent and ticks of 5, 1073.21 gives 1070; 932.79 first gives 930, which is 7.28
  // percent away, and so moves up to 935.
  const int tu = std::max<int32_t>(src.FindSpread(ScaleTrunc(up)), 1);
  int hi = up / tu >= 2 ? static_cast<int>(std::floor(up / tu)) * tu
                        : (static_cast<int>(std::floor(up / tu)) + 1) * tu;
  while (hi > ref && (hi - ref) * 100.0 / ref > percent) hi -= tu;
  const int td = std::max<int32_t>(src.FindSpread(ScaleTrunc(down)), 1);
  int lo = static_cast<int>(std::floor(down / td)) * td;
  while (lo < ref && (ref - lo) * 100.0 / ref > percent) lo += td;
  // Keeps the minimum at one smallest tick or above, unless the symbol may trade at zero or below.
  if (!ScaleSpecial(src)) lo = std::max<int>(lo, src.FindSpread(0));
  TickType17Round(src, &hi, &lo);
  *pMax = hi;
  *pMin = lo;
  return TRUE;
}

// Runs the data range through benchmarks, the sub-kind's fit and the widening, then merges it with
// what the outputs already hold. The outputs are therefore inputs too: the caller must set them to
// the reset markers or to a range that is to be kept.
BOOL TickRangeByKind(const TickRangeInput& in, int subKind, int* pMax, int* pMin) {
  if (!in.src) return FALSE;
  const ITickChartSource& src = *in.src;
  int32_t ref = FIELD_NO_VALUE;
  if (!TickRefPrice(&src, in.tickListKind, &ref)) return FALSE;
  int hi = FIELD_NO_VALUE, lo = kScaleRangeReset;
  if (!TickDataRange(in, &hi, &lo)) return FALSE;

  if (in.set.showBenchmark) {
    const int mainDate = src.GetQuoteField(FIELD_QUOTE_DATE);
    (void)mainDate;
    for (const TickBenchRange& b : in.bench) {
      // A benchmark quoted on another day than the main symbol would stretch the scale with prices
      // of a different session, so it is left out.
      if (!b.src || !b.sameDate) continue;
      int32_t bref = FIELD_NO_VALUE;
      if (!TickRefPrice(b.src, in.tickListKind, &bref)) continue;
      const int kind = in.set.tickMode ? in.tickListKind : in.minuteListKind;
      int bhi = 0, blo = 0;
      if (!TickDataMaxMin(*b.src, kind, in.set.tickMode, in.tickListKind, b.from, b.to, &bhi, &blo))
        continue;
      // Negative benchmark prices are raised to zero before they are converted to the main
      // symbol's scale.
      bhi = std::max(bhi, 0);
      blo = std::max(blo, 0);
      double h, l;
      // Benchmark group 0 is compared by relative change: a high of 210 on a reference of 200
      // becomes 10500 on a main reference of 10000. The other group keeps its price and only
      // adapts the decimals: 150 at one decimal is 1500 at two.
      if (in.benchIndex == 0) {
        // The conversion divides by the benchmark's reference, so a zero leaves this benchmark
        // out.
        if (bref == 0) continue;
        h = static_cast<double>(bhi) * ref / bref;
        l = static_cast<double>(blo) * ref / bref;
      } else {
        const double f = std::pow(10.0, src.GetDecimalPt()) / std::pow(10.0, b.decimals);
        h = bhi * f;
        l = blo * f;
      }
      hi = std::max(hi, ScaleTrunc(h));
      lo = std::min(lo, ScaleTrunc(l));
    }
  }

  BOOL ok = FALSE;
  switch (subKind) {
    case 2:
      ok = TickPercentStepRange(src, ref, &hi, &lo);
      break;
    case 3:
      ok = TickSymmetricRange(src, ref, &hi, &lo);
      break;
    case 4:
      ok = TickPaddedDataRange(src, &hi, &lo);
      break;
    // A sub-kind without a case leaves ok FALSE, and the merge below is skipped.
    default:
      break;
  }
  TickWidenRange(src, &hi, &lo);
  const BOOL neg = ScaleSpecial(src);
  if (ok) {
    if (!neg) lo = std::max<int>(lo, src.FindSpread(0));
    // An incoming end that is valid and already further out is kept, so the fit may widen a range
    // that was passed in but not narrow it.
    if (!(TickIsValidPrice(*pMax, neg) && *pMax > hi)) *pMax = hi;
    if (!(TickIsValidPrice(*pMin, neg) && *pMin < lo && *pMin != kScaleRangeReset)) *pMin = lo;
    // Rounding comes after the merge, so the final ends are the multiples that the centred grid
    // counts in.
    if (TickSymbolCategory(src.GetSymbolType()) == 1) TickRoundToPowerStep(pMax, pMin);
  }
  // Under setting 1 the result is held to whichever price limit is present. ScaleClampToLimits
  // needs both, so this step covers a symbol with a single limit. For positive prices a maximum of
  // 11200 comes down to a limit of 11000, and a minimum of 8800 goes up to one of 9000.
  if (in.set.yScale == 1 && *pMax != FIELD_NO_VALUE && *pMin != kScaleRangeReset) {
    const int32_t up = src.GetQuoteField(FIELD_UPPER_LIMIT);
    const int32_t down = src.GetQuoteField(FIELD_LOWER_LIMIT);
    auto present = [neg](int32_t v) {
      return neg ? v != FIELD_NO_VALUE : (v > 0 && v != FIELD_NO_VALUE);
    };
    if (present(up)) {
      const int64_t a = std::llabs(static_cast<int64_t>(*pMax));
      const int64_t u = std::llabs(static_cast<int64_t>(up));
      if (u < a) *pMax = static_cast<int>(*pMax >= 0 ? u : -u);
    }
    if (present(down)) {
      const int64_t a = std::llabs(static_cast<int64_t>(*pMin));
      const int64_t d = std::llabs(static_cast<int64_t>(down));
      const int64_t m = std::max(a, d);
      *pMin = static_cast<int>(*pMin >= 0 ? m : -m);
    } else {
      const int tick = std::max<int32_t>(src.FindSpread(0), 1);
      if (*pMin >= 0)
        *pMin = std::max(*pMin, tick);
      else if (-static_cast<int64_t>(*pMin) >= tick)
        *pMin = -tick;
    }
  }
  return ok;
}

// Recalculates the range from the reset markers and then compares it with the previous one. In
// tick mode the new range replaces the old, even if narrower, and a failure leaves the markers in
// place. pChanged may be null.
BOOL TickCalcPriceRange(const TickRangeInput& in, int* pMax, int* pMin, BOOL* pChanged) {
  // The old values are read before the outputs are overwritten, as they are needed for the
  // comparison at the end.
  const int oldMax = *pMax, oldMin = *pMin;
  *pMax = FIELD_NO_VALUE;
  *pMin = kScaleRangeReset;
  if (pChanged) *pChanged = FALSE;
  BOOL ok = FALSE;
  if (in.src) {
    const ITickChartSource& src = *in.src;
    int kind = 0, sub = 0;
    TickScaleKind(src, in.set.yScale, &kind, &sub);
    if (kind == 2) {
      const int32_t up = src.GetQuoteField(FIELD_UPPER_LIMIT);
      const int32_t down = src.GetQuoteField(FIELD_LOWER_LIMIT);
      // Without usable limits the data's own range is used, with the same sub-kind 4 that setting
      // 3 selects.
      if (up == FIELD_NO_VALUE || down == FIELD_NO_VALUE || (up == 0 && down == 0)) {
        ok = in.rangeByKind ? in.rangeByKind(4, pMax, pMin) : TickRangeByKind(in, 4, pMax, pMin);
      } else {
        *pMax = up;
        *pMin = down;
        ok = TRUE;
      }
    } else if (kind == 3 || kind == 5) {
      ok = in.rangeByKind ? in.rangeByKind(sub, pMax, pMin) : TickRangeByKind(in, sub, pMax, pMin);
    } else if (kind == 4) {
      int32_t ref = FIELD_NO_VALUE;
      if (TickRefPrice(&src, in.tickListKind, &ref))
        ok = TickPercentRange(src, ref, in.set.percent, FALSE, pMax, pMin);
    }
  }
  if (in.set.tickMode) {
    if (pChanged) *pChanged = *pMax != oldMax || *pMin != oldMin;
    return ok;
  }
  // On the time axis the range only grows.
  BOOL changed = FALSE;
  // Each end is judged alone: from 10500 and 9500, a new 10400 and 9400 gives 10500 and 9400,
  // reported as changed. When the calculation failed the markers fail these tests and the old
  // range comes back.
  if (*pMax != FIELD_NO_VALUE && (oldMax == FIELD_NO_VALUE || *pMax > oldMax))
    changed = TRUE;
  else
    *pMax = oldMax;
  if (*pMin != kScaleRangeReset && (oldMin == kScaleRangeReset || *pMin < oldMin))
    changed = TRUE;
  else
    *pMin = oldMin;
  if (pChanged) *pChanged = changed;
  return ok;
}

// Stores one CDP value in the level whose name equals the first entry of nameList, ignoring case.
// The second entry, if there is one, becomes the label. FALSE means that no name matched and no
// level was touched.
BOOL TickApplyCdpItem(const ITickChartSource& src, const std::string names[4],
                      const std::vector<std::string>& nameList, const std::string& valueText,
                      TickCdpLevel levels[4]) {
  if (nameList.empty()) return FALSE;
  const double scale = std::pow(10.0, src.GetDecimalPt());
  // Adding a half rounds a positive value to the nearest unit before the cut: 12.34 at two
  // decimals becomes 1234, even if the product falls slightly below it.
  const int value = static_cast<int>(std::atof(valueText.c_str()) * scale + 0.5);
  std::string priceText;
  // Type 2 shows whole units only, taking two decimals as given: 123456 is printed as 1235.
  if (src.GetSymbolType() == 2) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.f", value * 0.01);
    priceText = buf;
  } else {
    priceText = src.GetPriceString(value);
  }
  for (int i = 0; i < 4; ++i) {
    if (strcasecmp(nameList[0].c_str(), names[i].c_str()) != 0) continue;
    levels[i].value = value;
    levels[i].priceText = priceText;
    levels[i].label = nameList.size() > 1 ? nameList[1] : std::string();
    return TRUE;
  }
  return FALSE;
}

// Neighbouring levels with the same value would draw their labels over each other, so they share
// one joined text. If levels 1 to 3 are equal and labelled B, C and D, the first match joins D and
// C and the next adds B. Equal values with a different one between them are not joined.
void TickMergeCdpLabels(TickCdpLevel levels[4]) {
  for (int i = 3; i >= 1; --i) {
    if (levels[i].value == FIELD_NO_VALUE || levels[i].value != levels[i - 1].value) continue;
    const std::string joined = levels[i].label + "\n" + levels[i - 1].label;
    levels[i].label = levels[i - 1].label = joined;
    // Levels above that were joined in an earlier pass also need the longer text, or they would
    // keep a shorter version of it.
    for (int j = i + 1; j < 4 && levels[j].value == levels[i].value; ++j) levels[j].label = joined;
  }
}

// ---- Price-to-row mapping ----

namespace {

// Linear mapping with the maximum on the top row and the minimum on the last one, bottom - 1. With
// rows 0 to 100 and prices 100 to 200, 150 lands on row 50. Prices outside the range stick to the
// edge, and the 64-bit product can't overflow.
int ScaleYSingle(int64_t price, const RECT& a, int64_t max, int64_t min) {
  if (max == min) return a.top;
  const int64_t b1 = a.bottom - 1;
  const int64_t y = b1 - (b1 - a.top) * (price - min) / (max - min);
  // The inner max keeps the bounds of the clamp in order when the area has no rows; std::clamp is
  // undefined if its upper bound is below its lower.
  return static_cast<int>(std::clamp<int64_t>(y, a.top, std::max<int64_t>(b1, a.top)));
}

// The same mapping without cutting to whole rows, for positions between pixels.
double ScaleYSingleD(double price, const RECT& a, double max, double min) {
  if (max == min) return a.top;
  const double b1 = a.bottom - 1;
  const double y = b1 - (b1 - a.top) * (price - min) / (max - min);
  return std::clamp(y, static_cast<double>(a.top), std::max(b1, static_cast<double>(a.top)));
}

// The inverse of ScaleYSingleD. Rows outside the area are moved to its edge first, and an area of
// one row or less returns the minimum, which avoids a division by zero.
double ScalePriceSingle(double y, const RECT& a, double max, double min) {
  const double b1 = a.bottom - 1;
  if (b1 <= a.top) return min;
  y = std::clamp(y, static_cast<double>(a.top), b1);
  return min + (b1 - y) * (max - min) / (b1 - a.top);
}

}  // namespace

int TickYOfPrice(int price, const RECT& upper, const RECT& lower, int split, int max, int min,
                 BOOL single) {
  // Without a single scale the prices at or above the split use the upper area and the rest the
  // lower, each with its own linear scale. With a split of 100 on row 50, a maximum of 110 on row
  // 0 and a minimum of 80 on row 100, 105 lands on 25 and 90 on 75.
  if (single) return ScaleYSingle(price, upper, max, min);
  if (price >= split) {
    // The upper half has no height in prices here. ScaleYSingle would answer with its top row, but
    // the split belongs on the last row, where the lower area begins.
    if (max == split) return upper.bottom - 1;
    return ScaleYSingle(price, upper, max, split);
  }
  if (min == split) return lower.bottom - 1;
  return ScaleYSingle(price, lower, split, min);
}

double TickYOfPriceD(double price, const RECT& upper, const RECT& lower, double split, double max,
                     double min, BOOL single) {
  if (single) return ScaleYSingleD(price, upper, max, min);
  if (price >= split) {
    if (max == split) return upper.bottom - 1;
    return ScaleYSingleD(price, upper, max, split);
  }
  if (min == split) return lower.bottom - 1;
  return ScaleYSingleD(price, lower, split, min);
}

double TickPriceOfY(double y, const RECT& upper, const RECT& lower, double split, double max,
                    double min, BOOL single) {
  if (single) return ScalePriceSingle(y, upper, max, min);
  // The row shared by both areas is read as part of the upper one; either scale gives the split
  // price there.
  if (y >= upper.top && y < upper.bottom) return ScalePriceSingle(y, upper, max, split);
  return ScalePriceSingle(y, lower, split, min);
}

// Takes cutHeight off both ends and divides the rest at splitY. An area left without rows gives
// FALSE and leaves the outputs unset.
BOOL TickSplitAreas(const RECT& area, int cutHeight, RECT* pUpper, RECT* pLower, int splitY) {
  CRect a(area);
  if (cutHeight > 0) {
    a.top += cutHeight;
    a.bottom -= cutHeight;
  }
  if (a.IsRectEmpty()) return FALSE;
  *pUpper = a;
  // Bottom is exclusive, so the upper area still contains row splitY, which is also the lower
  // area's first row. The two curves thus meet on the same row.
  pUpper->bottom = splitY + 1;
  *pLower = a;
  pLower->top = splitY;
  return TRUE;
}

// Places the centre by the ratio of the price distances above and below it. With 101 rows, a
// maximum of 110, a centre of 100 and a minimum of 80 the ratio is 0.5, and the row is 100 * 0.5 /
// 1.5, cut to 33.
int TickSplitY(int symbolType, int center, int priceMax, int priceMin, const RECT& area) {
  const int height = area.bottom - area.top;
  const int64_t above = static_cast<int64_t>(priceMax) - center;
  const int64_t below = static_cast<int64_t>(center) - priceMin;
  double r;
  // For type 9 an upper part at least five times the lower, or a lower part of nothing, counts as
  // exactly five, which leaves the lower half about a sixth of the rows.
  if (symbolType == 9 && (below == 0 || (below > 0 && above / below >= 5)))
    r = 5;
  else if (below <= 0)
    return area.top + std::max(height - 1, 0);  // nothing below: the bottom row
  else if (above < 0)
    return area.top - 1;  // the centre above the maximum: out of the area, above it
  else
    r = static_cast<double>(above) / below;
  return area.top + static_cast<int>(std::trunc((height - 1) * r / (r + 1)));
}

BOOL TickSplitRow(int symbolType, int center, int priceMax, int priceMin, const RECT& area,
                  int cutHeight, RECT* pUpper, RECT* pLower, int* pSplitY) {
  *pSplitY = TickSplitY(symbolType, center, priceMax, priceMin, area);
  return TickSplitAreas(area, cutHeight, pUpper, pLower, *pSplitY);
}

// ---- Grid steps ----

BOOL TickStepWithin(int n, int lines, int unit, int maxLines, int hi, int lo, int* pStep,
                    int* pCount) {
  *pStep = *pCount = 0;
  // Finds a step in whole units that fits the range on the available lines. Here n is the range in
  // units: 100 units on 20 lines with a unit of 1 start with a step of 5 and a count of 20. On
  // failure step and count stay 0, which the grid loops take as no lines.
  lines = std::max(lines, 1);
  if (unit <= 0 || maxLines <= 0) return FALSE;
  int step = (n + lines - 1) / lines * unit;
  // A range of less than one unit gives no step, for example when the split lies on the maximum.
  if (step <= 0) return FALSE;
  int count = (hi - lo) / step;
  if (count <= 0) return FALSE;
  // The step grows in each pass until maxLines suffices, by one unit when close and by a factor
  // when far off. With at most 3 lines, a count of 20 multiplies a step of 5 by 6, and 30 gives 3
  // lines.
  while (count > maxLines) {
    if (count / maxLines < 3)
      step = (step / unit + 1) * unit;
    else
      step *= count / maxLines;
    count = (hi - lo) / step;
  }
  *pStep = step;
  *pCount = count;
  return TRUE;
}

BOOL TickStepWithinMinusOne(int n, int lines, int unit, int maxLines, int hi, int lo, int priceMax,
                            int priceMin, int* pStep, int* pCount) {
  *pStep = *pCount = 0;
  // A pair of -1 asks for the price range itself; ScaleType17Grid passes it this way.
  if (hi == -1 && lo == -1) {
    hi = priceMax;
    lo = priceMin;
  }
  lines = std::max(lines, 1);
  if (unit <= 0 || maxLines <= 0) return FALSE;
  int step = (n + lines - 1) / lines * unit;
  if (step <= 0) return FALSE;
  int count = (hi - lo) / step;
  if (count <= 0) return FALSE;
  while (count > maxLines) {
    if (count / maxLines < 3)
      step = (step / unit + 1) * unit;
    else
      step *= count / maxLines;
    // After a larger step the count is one less than what fits. ScaleType17Grid walks up to count
    // + 1, so the topmost line is still tried.
    count = (hi - lo) / step - 1;
  }
  *pStep = step;
  *pCount = count;
  return TRUE;
}

// Counts text lines with one pixel between them, after reserving half a line at the bottom: 100
// rows and a line height of 12 give 93 / 13, so 7. Very small areas can give 0 or less, which the
// step search raises to 1.
BOOL TickLineCapacity(const RECT& area, int lineHeight, int* pCount) {
  *pCount = (area.bottom - lineHeight / 2 - area.top - 1) / (lineHeight + 1);
  return *pCount >= 0;
}

BOOL TickLineCapacityPositive(const RECT& area, int lineHeight, int* pCount) {
  TickLineCapacity(area, lineHeight, pCount);
  return *pCount > 0;
}

BOOL TickUniformTickGrid(const ITickChartSource& src, const RECT& area, int lineHeight,
                         int priceMax, int priceMin, int* pStep, int* pCount) {
  // The tick at the minimum is the unit; it is raised to 1 so that the division below can't fail
  // on zero.
  const int unit = std::max<int32_t>(src.FindSpread(priceMin), 1);
  int lines = 0;
  TickLineCapacity(area, lineHeight, &lines);
  return TickStepWithin((priceMax - priceMin) / unit, lines, unit, 7, priceMax, priceMin, pStep,
                        pCount);
}

// ---- Price grid ----

RECT TickPercentArea(const RECT& area, int priceMax, int priceMin, int pctMax, int pctMin) {
  // Finds the rows that the price range takes up inside the exact percentage range. With 101 rows
  // for 90 to 110, prices from 95 to 108 fill rows 10 to 75. The added 1 makes the bottom
  // exclusive again.
  RECT a = area;
  a.top = ScaleYSingle(priceMax, area, pctMax, pctMin);
  a.bottom = ScaleYSingle(priceMin, area, pctMax, pctMin) + 1;
  return a;
}

namespace {

// Collects lines into the caller's array of ten entries; further ones are dropped silently.
struct ScaleGridOut {
  int* grid;
  int n = 0;
  void Add(int price) {
    if (n < 10) grid[n++] = price;
  }
};

// Writes the reference first, then the steps upward and the maximum, then the steps downward and
// the minimum. The entries are therefore not sorted by price. Lines that would crowd a neighbour
// are left out.
void ScaleReferenceGrid(const TickGridInput& in, const RECT& area, ScaleGridOut& g) {
  const ITickChartSource& src = *in.src;
  int32_t ref = FIELD_NO_VALUE;
  if (!TickRefPrice(in.src, in.tickListKind, &ref)) return;
  const int max = in.priceMax, min = in.priceMin;
  RECT up{}, low{};
  int splitY = 0;
  if (!TickSplitRow(src.GetSymbolType(), ref, max, min, area, in.cutHeight, &up, &low, &splitY))
    return;
  auto Y = [&](int p) { return TickYOfPrice(p, up, low, ref, max, min, FALSE); };
  const int line = in.lineHeight + 1;
  int capUp = 0, capLow = 0, stepUp = 0, countUp = 0, stepLow = 0, countLow = 0;
  TickLineCapacity(up, in.lineHeight, &capUp);
  TickLineCapacity(low, in.lineHeight, &capLow);
  // The tick size may depend on the price, so each half counts in the tick at its upper end: the
  // maximum for the upper half and the reference for the lower.
  const int unitUp = std::max<int32_t>(src.FindSpread(max), 1);
  const int unitLow = std::max<int32_t>(src.FindSpread(ref), 1);
  TickStepWithin((max - ref) / unitUp, capUp, unitUp, 3, max, ref, &stepUp, &countUp);
  TickStepWithin((ref - min) / unitLow, capLow, unitLow, 3, ref, min, &stepLow, &countLow);
  if (area.bottom - area.top < in.lineHeight / 2) return;
  g.Add(ref);
  int prev = Y(ref);
  for (int k = 1; k <= countUp && stepUp > 0; ++k) {
    const int p = src.CheckUpperPrice(ref + k * stepUp);
    // A step line needs more than a line's height to both the previous line and the maximum. Room
    // for the maximum is thus kept free, and a step too close to it gives way. The test against
    // max is still needed because CheckUpperPrice may move the price.
    if (p < max && prev - Y(p) > line && Y(p) - Y(max) > line) {
      g.Add(p);
      prev = Y(p);
    }
  }
  if (prev - Y(max) > line) g.Add(max);
  prev = splitY - 1;
  for (int k = 1; k <= countLow && stepLow > 0; ++k) {
    const int p = src.CheckLowerPrice(ref - k * stepLow);
    if (p > min && Y(p) - prev > line && Y(min) - Y(p) > line) {
      g.Add(p);
      prev = Y(p);
    }
  }
  if (Y(min) - prev > line) g.Add(min);
}

// Centres the grid on the reference rounded to the power unit, so that labels with shortened
// decimals stand for round values. A reference of 123456 with a unit of 100 centres on 123500, and
// the steps are multiples of 100.
void ScaleCentredGrid(const TickGridInput& in, const RECT& area, ScaleGridOut& g) {
  const ITickChartSource& src = *in.src;
  int32_t ref = FIELD_NO_VALUE;
  if (!TickRefPrice(in.src, in.tickListKind, &ref)) return;
  const int max = in.priceMax, min = in.priceMin;
  const int unit = TickPowerUnit(std::min(max, static_cast<int>(ref)));
  int center = ref;
  if (unit >= 2)
    center = static_cast<int>(std::floor(static_cast<double>(ref) / unit + 0.5)) * unit;
  RECT up{}, low{};
  int splitY = 0;
  if (!TickSplitRow(src.GetSymbolType(), center, max, min, area, in.cutHeight, &up, &low, &splitY))
    return;
  auto Y = [&](int p) { return TickYOfPrice(p, up, low, center, max, min, FALSE); };
  const int line = in.lineHeight + 1;
  int capUp = 0, capLow = 0, stepUp = 0, countUp = 0, stepLow = 0, countLow = 0;
  TickLineCapacity(up, in.lineHeight, &capUp);
  TickLineCapacity(low, in.lineHeight, &capLow);
  TickStepWithin((max - center) / unit, capUp, unit, 3, max, center, &stepUp, &countUp);
  TickStepWithin((center - min) / unit, capLow, unit, 3, center, min, &stepLow, &countLow);
  int prev = up.bottom;
  for (int k = 0; k <= countUp; ++k) {
    const int p = center + k * stepUp;
    // Unlike in ScaleReferenceGrid no room is reserved for the maximum: a step line close to it
    // stays, and the maximum is then the one left out.
    if (p <= max && prev - Y(p) > line) {
      g.Add(p);
      prev = Y(p);
    }
    if (stepUp <= 0) break;
  }
  if (prev - Y(max) > line) g.Add(max);
  prev = low.top - 1;
  for (int k = 1; k <= countLow + 1 && stepLow > 0; ++k) {
    const int p = center - k * stepLow;
    if (p >= min && Y(p) - prev > line) {
      g.Add(p);
      prev = Y(p);
    }
  }
  if (Y(min) - prev > line) g.Add(min);
}

// Draws type 17 on one linear scale, from the bottom upward, so the first grid entry is the lowest
// line.
void ScaleType17Grid(const TickGridInput& in, const RECT& area, ScaleGridOut& g, int* pOverlayTop) {
  const ITickChartSource& src = *in.src;
  const int max = in.priceMax, min = in.priceMin;
  const int dec = src.GetDecimalPt();
  // The step unit is 10, and from five decimals on it grows with them: five give 10, six give 100.
  int unit = 10;
  if (dec >= 5) unit = static_cast<int>(std::lround(std::pow(10.0, dec - 4)));
  int lines = 0, step = 0, count = 0;
  TickLineCapacity(area, in.lineHeight, &lines);
  if (!TickStepWithinMinusOne((max - min) / unit, lines, unit, 8, -1, -1, max, min, &step, &count))
    return;
  const int line = in.lineHeight + 1;
  // The first line is the first multiple of ten at or above the minimum: 120 stays, 123 starts at
  // 130.
  const int start = (min % 10 == 0 || min < 0) ? min / 10 * 10 : (min / 10 + 1) * 10;
  // A row far below the area lets the first line in range pass the spacing test. This needs the
  // area's rows to stay more than a line's height under 3000.
  int prev = 3000;
  for (int j = 0; j <= count + 1; ++j) {
    const int p = start + j * step;
    if (p < min || p > max) continue;
    const int y = TickYOfPrice(p, area, area, 0, max, min, TRUE);
    if (prev - y > line) {
      g.Add(p);
      prev = y;
    }
  }
  // With just two lines and the lower one above the minimum, the volume overlay begins at that
  // lower line instead of at the usual third.
  if (in.volumeMode == 2 && g.n == 2 && min != 0 && min != g.grid[0])
    *pOverlayTop = TickYOfPrice(g.grid[0], area, area, 0, max, min, TRUE);
}

}  // namespace

// Picks the grid by symbol category and returns TRUE if at least one line was found. It also sets
// the top row for volume drawn over the prices, or -1 when there is none.
BOOL TickCalcPriceGrid(const TickGridInput& in, int grid[10], int* pOverlayTop) {
  // Unused entries keep this marker, by which TickPriceLabelTexts recognises them.
  for (int i = 0; i < 10; ++i) grid[i] = FIELD_NO_VALUE;
  *pOverlayTop = -1;
  if (!in.src || (in.priceMax == 0 && in.priceMin == 0)) return FALSE;
  // A range still reset (no data yet) has no grid.
  if (in.priceMax == FIELD_NO_VALUE || in.priceMin == kScaleRangeReset || in.priceMax < in.priceMin)
    return FALSE;
  const ITickChartSource& src = *in.src;
  int32_t ref = FIELD_NO_VALUE;
  const BOOL hasRef = TickRefPrice(in.src, in.tickListKind, &ref);
  // A flat range can only be placed on the percentage scale, where the exact percentage bounds
  // still give it a height; it gets a single line at that price.
  if (in.priceMax == in.priceMin) {
    int pmax = 0, pmin = 0;
    if (in.scaleKind == 4 && hasRef && TickPercentRange(src, ref, in.percent, TRUE, &pmax, &pmin) &&
        pmax != pmin) {
      grid[0] = in.priceMax;
      return TRUE;
    }
    return FALSE;
  }
  RECT area = in.area;
  if (CRect(area).IsRectEmpty()) return FALSE;
  // The grid must use the same reduced rows as GetPricePaintFrame, or the lines would not match
  // the prices drawn.
  if (in.scaleKind == 4 && hasRef) {
    int pmax = 0, pmin = 0;
    if (TickPercentRange(src, ref, in.percent, TRUE, &pmax, &pmin) && pmax != pmin)
      area = TickPercentArea(area, in.priceMax, in.priceMin, pmax, pmin);
  }
  ScaleGridOut g{grid};
  int type17Overlay = -1;
  switch (TickSymbolCategory(src.GetSymbolType())) {
    case 1:
      ScaleCentredGrid(in, area, g);
      break;
    case 2:
      ScaleType17Grid(in, area, g, &type17Overlay);
      break;
    default:
      ScaleReferenceGrid(in, area, g);
      break;
  }
  // The default overlay takes the lower third: in an area from 0 to 90 it starts at row 60.
  if (in.volumeMode == 2)
    *pOverlayTop = type17Overlay != -1 ? type17Overlay : area.bottom - (area.bottom - area.top) / 3;
  return g.n > 0;
}

// Collects the texts only to measure the label column. Without a reference a placeholder gives the
// column a width before data arrives, and pAddZero asks for the width of one more digit.
std::vector<std::string> TickPriceLabelTexts(const ITickChartSource* src, const int grid[10],
                                             int priceMax, int priceMin, int yLabel,
                                             int tickListKind, BOOL* pAddZero) {
  std::vector<std::string> texts;
  *pAddZero = FALSE;
  int32_t ref = FIELD_NO_VALUE;
  if (!src || !TickRefPrice(src, tickListKind, &ref)) {
    texts.push_back("00.00");
    *pAddZero = TRUE;
    return texts;
  }
  if (yLabel == 2) {
    for (int i = 0; i < 10; ++i) {
      // A grid price of zero gets no percentage text, in addition to the unused entries.
      if (grid[i] == FIELD_NO_VALUE || grid[i] == 0) continue;
      const std::string text = src->GetChangeRatioText(grid[i], ref);
      if (!text.empty()) texts.push_back(text);
    }
    if (priceMax == 0 || priceMin == 0) texts.push_back("00.00");
    return texts;
  }
  const bool category1 = TickSymbolCategory(src->GetSymbolType()) == 1;
  if (priceMax != 0 && priceMin != 0) {
    for (int i = 0; i < 10; ++i) {
      if (grid[i] == FIELD_NO_VALUE) continue;
      texts.push_back(category1 ? TickFormatScaledValue(*src, ref, priceMax, grid[i], FALSE)
                                : src->GetPriceString(grid[i]));
    }
  } else {
    texts.push_back(category1 ? TickFormatScaledValue(*src, ref, ref, ref, FALSE) : "00.00");
  }
  return texts;
}

// ---- CTickChartWnd: scale kinds and the reference price ----

BOOL CTickChartWnd::GetScaleKind(CStockKey* pKey, int* pScaleKind, int* pSubKind) {
  CTickModeData* mode = GetModeData();
  // Without settings or a key the outputs are left untouched, so a caller must check the result or
  // preset them.
  if (!mode || !pKey) return FALSE;
  CTickChartKeySource src(*this, pKey);
  TickScaleKind(src, mode->GetYScale(), pScaleKind, pSubKind);
  return TRUE;
}

int CTickChartWnd::GetSubKindBySymbol(CStockKey* pKey) {
  if (!pKey) return 4;
  CTickChartKeySource src(*this, pKey);
  return TickSubKindBySymbol(src);
}

int CTickChartWnd::GetRefPrice(CStockKey* pKey, BOOL* pFound) {
  int32_t price = FIELD_NO_VALUE;
  BOOL found = FALSE;
  if (pKey) {
    // The rule itself: the key source hands the scale rules this operation, so a window's own
    // reference reaches them.
    CTickChartKeySource src(*this, pKey);
    found = TickRefPriceOf(src, m_nTickListKind, &price);
  }
  if (pFound) *pFound = found;
  return price;
}

BOOL CTickChartWnd::AllowsNegativePrices(CStockKey* pKey) {
  return pKey && TickAllowsNegativePrices(pKey->GetSymbolType(), pKey->GetSubType());
}

BOOL CTickChartWnd::GetRefPosition(CStockKey* pKey, int* pPosition, int* pScaleKind) {
  *pPosition = 0;
  int sub = 0;
  if (!GetScaleKind(pKey, pScaleKind, &sub)) return FALSE;
  CTickChartKeySource src(*this, pKey);
  *pPosition = TickRefPosition(src, sub, m_nTickListKind, m_nPriceMax, m_nPriceMin);
  return TRUE;
}

BOOL CTickChartWnd::GetPricePaintFrame(CStockKey* pKey, const RECT& area, RECT* pUpper,
                                       RECT* pLower, int* pTop, int* pBottom, int* pRefPrice,
                                       BOOL* pSingle) {
  *pLower = RECT{};
  *pRefPrice = FIELD_NO_VALUE;
  int position = 0, kind = 0;
  if (!GetRefPosition(pKey, &position, &kind)) return FALSE;
  BOOL found = FALSE;
  const int ref = GetRefPrice(pKey, &found);
  *pRefPrice = ref;
  // Markers of a range without data. Nothing can be mapped yet, but the reference price has
  // already been handed out.
  if (m_nPriceMax == -1 || m_nPriceMin == -1 || (m_nPriceMax == 0 && m_nPriceMin == 0))
    return FALSE;
  if (m_nPriceMax == FIELD_NO_VALUE || m_nPriceMin == kScaleRangeReset) return FALSE;  // reset
  *pTop = m_nPriceMax;
  *pBottom = m_nPriceMin;
  RECT a = area;
  if (IsPercentKind(kind) && found) {
    // The percentage scale maps over the rows the exact percentage range leaves.
    CTickChartKeySource src(*this, pKey);
    CTickModeData* mode = GetModeData();
    int pmax = 0, pmin = 0;
    // The fallback of 5 percent matches the one in CalcPriceGrid. The two must stay equal, or grid
    // lines and prices would be placed on different rows.
    if (TickPercentRange(src, ref, mode ? mode->GetPercent() : 5, TRUE, &pmax, &pmin) &&
        pmax != pmin)
      a = TickPercentArea(area, m_nPriceMax, m_nPriceMin, pmax, pmin);
  }
  if (*pTop == *pBottom) return FALSE;
  // Without a reference, or with it outside the range, one linear scale serves the area.
  if (!found || IsRefOutside(position)) {
    *pUpper = a;
    *pSingle = TRUE;
    return TRUE;
  }
  int splitY = 0;
  *pSingle = FALSE;
  // The split row follows from the reduced area, so on the percentage scale both halves stay
  // inside it.
  return SplitRow(pKey, ref, a, pUpper, pLower, &splitY);
}

int CTickChartWnd::GetSymbolCategory(CStockKey* pKey, int* pCategory) {
  // A null key counts as type 0, which falls into category 0.
  const int type = pKey ? pKey->GetSymbolType() : 0;
  if (pCategory) *pCategory = TickSymbolCategory(type);
  return type;
}

BOOL CTickChartWnd::IsIndexLike(CStockKey* pKey) {
  int category = 0;
  GetSymbolCategory(pKey, &category);
  return category == 1;
}

std::string CTickChartWnd::FormatScaledValue(CStockKey* pKey, int nValue, BOOL bOneMore) {
  if (!pKey) return "--";
  BOOL found = FALSE;
  const int ref = GetRefPrice(pKey, &found);
  CTickChartKeySource src(*this, pKey);
  // Without a reference the maximum alone decides how many decimals are shown.
  return TickFormatScaledValue(src, found ? ref : m_nPriceMax, m_nPriceMax, nValue, bOneMore);
}

std::string CTickChartWnd::FormatSpreadValue(CStockKey* pKey, double dValue) {
  if (!pKey) return "--";
  CTickChartKeySource src(*this, pKey);
  return TickFormatSpreadValue(src, dValue);
}

std::string CTickChartWnd::FormatScalePrice(CStockKey* pKey, double dPrice) {
  if (!pKey) return "--";
  CTickChartKeySource src(*this, pKey);
  return TickFormatScalePrice(src, dPrice);
}

int CTickChartWnd::GetRefPriceText(CStockKey* pKey, std::string* pOut) {
  const int price = GetRefPrice(pKey, nullptr);
  // The text is written only when a price was found; otherwise the caller's string keeps its old
  // content.
  if (price != FIELD_NO_VALUE && pKey && pOut) pKey->GetPriceString(price, *pOut, 0);
  return price;
}

// ---- CTickChartWnd: setting tests ----

BOOL CTickChartWnd::IsPercentLabels(BOOL* pOut) {
  // The return value says whether settings exist, and the answer itself is in pOut, which stays
  // untouched on FALSE. IsLimitScaleSetting and IsLinearVolumeScale work the same way.
  CTickModeData* mode = GetModeData();
  if (!mode) return FALSE;
  *pOut = mode->GetYLabel() == 2;
  return TRUE;
}

BOOL CTickChartWnd::IsDirectionColours() {
  CTickModeData* mode = GetModeData();
  // Without settings the direction colours are on.
  return !mode || mode->GetLineColor() == 2;
}

BOOL CTickChartWnd::IsLimitScaleSetting(BOOL* pOut) {
  CTickModeData* mode = GetModeData();
  if (!mode) return FALSE;
  *pOut = mode->GetYScale() == 1;
  return TRUE;
}

BOOL CTickChartWnd::IsBenchmarkShown() {
  CTickModeData* mode = GetModeData();
  return mode && mode->GetShowBenchmark();
}

int CTickChartWnd::GetBenchIndex() {
  CTickModeData* mode = GetModeData();
  return mode ? mode->GetBenchmarkIndex() : 1;
}

BOOL CTickChartWnd::IsLinearVolumeScale(BOOL* pOut) {
  CTickModeData* mode = GetModeData();
  if (!mode) return FALSE;
  *pOut = mode->GetVolumeScale() == 1;
  return TRUE;
}

BOOL CTickChartWnd::IsPercentScale(CStockKey* pKey) {
  int position = 0, kind = 0;
  return GetRefPosition(pKey, &position, &kind) && IsPercentKind(kind);
}

// ---- CTickChartWnd: price range ----

namespace {

// Two quote times (field 3) on the same local calendar day.
bool ScaleSameDate(int32_t a, int32_t b) {
  // An unknown time never matches, so a benchmark without a quote time does not affect the range.
  if (a == FIELD_NO_VALUE || b == FIELD_NO_VALUE) return false;
  const time_t ta = a, tb = b;
  std::tm da{}, db{};
  localtime_r(&ta, &da);
  localtime_r(&tb, &db);
  // Day of the year and year together: the day alone would match the same day of different years.
  return da.tm_year == db.tm_year && da.tm_yday == db.tm_yday;
}

}  // namespace

// The range rules' input for the window's key: its sources live as long as the context.
struct CTickChartRangeContext {
  std::unique_ptr<CTickChartKeySource> main;
  // TickRangeInput refers to the sources by raw pointer. Holding each through its own unique_ptr
  // keeps its address fixed while the vector grows.
  std::vector<std::unique_ptr<CTickChartKeySource>> bench;
  TickRangeInput in;
};

// Fills the input for the range rules from the window's state and settings. The two hooks hold a
// reference to the window and the bare key pointer, so the context must not outlive either.
void CTickChartKeySource::FillRangeInput(CTickChartWnd& wnd, CStockKey* pKey,
                                         CTickChartRangeContext& ctx) {
  TickRangeInput& in = ctx.in;
  in.tickListKind = wnd.m_nTickListKind;
  in.minuteListKind = wnd.m_nMinuteListKind;
  in.firstVisibleTick = wnd.m_nFirstVisibleTick;
  in.priceAnchor = wnd.m_drawCache.priceAnchor.anchorIndex;
  for (int i = 0; i < 4; ++i) in.cdp[i] = wnd.m_cdpLevels[i].nValue;
  in.set.tickMode = wnd.m_bTickMode;
  if (CTickModeData* mode = wnd.GetModeData()) {
    in.set.yScale = mode->GetYScale();
    in.set.percent = mode->GetPercent();
    in.set.showCDP = mode->GetShowCDP() != 0;
    in.set.showBenchmark = mode->GetShowBenchmark();
    in.set.chart = mode->GetChart();
  }
  in.benchIndex = wnd.GetBenchIndex();
  // Without a key the source stays null, and the range rules answer FALSE.
  if (!pKey) return;
  ctx.main = std::make_unique<CTickChartKeySource>(wnd, pKey);
  in.src = ctx.main.get();
  in.dataMaxMin = [&wnd, pKey](int from, int to, int* pMax, int* pMin) {
    return wnd.DataMaxMin(pKey, from, to, pMax, pMin);
  };
  in.rangeByKind = [&wnd, pKey](int sub, int* pMax, int* pMin) {
    // The window's range lives in its fields: the rules read and write them there.
    // The outputs may be those very fields: put the fields back before handing the result out.
    const int keepMax = wnd.m_nPriceMax, keepMin = wnd.m_nPriceMin;
    wnd.m_nPriceMax = *pMax;
    wnd.m_nPriceMin = *pMin;
    const BOOL ok = wnd.CalcRangeByKind(pKey, sub);
    const int newMax = wnd.m_nPriceMax, newMin = wnd.m_nPriceMin;
    wnd.m_nPriceMax = keepMax;
    wnd.m_nPriceMin = keepMin;
    *pMax = newMax;
    *pMin = newMin;
    return ok;
  };
  // Only groups 0 and 1 are looked up in m_benchKeys; another index means no benchmark is added.
  if (!in.set.showBenchmark || in.benchIndex < 0 || in.benchIndex > 1) return;
  const int32_t mainDate = wnd.GetQuoteField(pKey, 3);
  const auto& keys = wnd.m_benchKeys[in.benchIndex];
  for (size_t i = 0; i < keys.size(); ++i) {
    CStockKey* key = keys[i].get();
    if (!key) continue;
    auto src = std::make_unique<CTickChartKeySource>(wnd, key);
    TickBenchRange b;
    b.src = src.get();
    b.sameDate = ScaleSameDate(wnd.GetQuoteField(key, 3), mainDate);
    b.decimals = key->GetDecimalPt();
    // In tick mode each benchmark contributes its own visible part. Otherwise it is scanned from
    // its own anchor, found by the same index as its key; skipping a null key must therefore not
    // shift the index. Without an anchor the whole list is scanned.
    if (in.set.tickMode) {
      const int count = wnd.GetTickRecordCount(key, in.tickListKind);
      TickVisibleRange(MakeTradeSeries(*src, in.tickListKind), wnd.AxisSlots(), count, &b.from,
                       &b.to);
    } else {
      const auto& anchors = wnd.m_drawCache.benchAnchors;
      b.from = i < anchors.size() ? std::max(anchors[i].anchorIndex, 0) : 0;
      b.to = wnd.GetTickRecordCount(key, in.minuteListKind) - 1;
    }
    in.bench.push_back(b);
    // Moving the unique_ptr leaves the source where it is, so the pointer stored in b stays valid.
    ctx.bench.push_back(std::move(src));
  }
}

// Passes the window's own fields as outputs, so their previous values serve as the old range in
// TickCalcPriceRange. From there control returns through the rangeByKind hook to CalcRangeByKind.
BOOL CTickChartWnd::CalcPriceRange(BOOL* pChanged) {
  CTickChartRangeContext ctx;
  CTickChartKeySource::FillRangeInput(*this, GetStockKey(), ctx);
  return TickCalcPriceRange(ctx.in, &m_nPriceMax, &m_nPriceMin, pChanged);
}

BOOL CTickChartWnd::CalcRangeByKind(CStockKey* pKey, int nSubKind) {
  CTickChartRangeContext ctx;
  CTickChartKeySource::FillRangeInput(*this, pKey, ctx);
  // The hook leads back to this method, so it is removed from the context used here.
  ctx.in.rangeByKind = nullptr;
  return TickRangeByKind(ctx.in, nSubKind, &m_nPriceMax, &m_nPriceMin);
}

void CTickChartWnd::WidenRange(CStockKey* pKey, int* pMax, int* pMin) {
  if (!pKey) return;
  CTickChartKeySource src(*this, pKey);
  TickWidenRange(src, pMax, pMin);
}

BOOL CTickChartWnd::DataRange(CStockKey* pKey, int* pMax, int* pMin) {
  CTickChartRangeContext ctx;
  CTickChartKeySource::FillRangeInput(*this, pKey, ctx);
  return TickDataRange(ctx.in, pMax, pMin);
}

BOOL CTickChartWnd::DataMaxMin(CStockKey* pKey, int nFrom, int nTo, int* pMax, int* pMin) {
  if (!pKey) return FALSE;
  CTickChartKeySource src(*this, pKey);
  const int kind = m_bTickMode ? m_nTickListKind : m_nMinuteListKind;
  return TickDataMaxMin(src, kind, m_bTickMode, m_nTickListKind, nFrom, nTo, pMax, pMin);
}

BOOL CTickChartWnd::LoadCdpLevels(CStockKey* pKey) {
  // The old levels are cleared first, so a null key or a symbol without data leaves no levels of
  // the previous symbol.
  for (CdpLevel& level : m_cdpLevels) level = CdpLevel();
  if (!pKey) return TRUE;
  std::string names[4];
  // Four consecutive string resources name the levels; their order fixes which entry of
  // m_cdpLevels each one fills.
  for (int i = 0; i < 4; ++i) names[i] = win::LoadStringText(39139 + i);
  TickCdpLevel levels[4];
  CTickChartKeySource src(*this, pKey);
  const int count = pKey->GetDBItemCount(2, std::string());
  for (int i = 0; i < count; ++i) {
    std::vector<std::string> row;
    // A row needs both a name key and a value, and incomplete ones are skipped without giving up
    // the rest.
    if (!pKey->GetDBItemStringArrayAt(2, i, std::string(), row) || row.size() < 2) continue;
    const StockInfoRecord* list = nullptr;
    if (!CStockKey::GetInfoStringArray(2, row[0], &list, nullptr, 0) || !list) continue;
    TickApplyCdpItem(src, names, *list, row[1], levels);
  }
  // Labels can be joined only after all rows are in, as each level is compared with its neighbour.
  TickMergeCdpLabels(levels);
  for (int i = 0; i < 4; ++i) {
    m_cdpLevels[i].nValue = levels[i].value;
    m_cdpLevels[i].title = levels[i].priceText;
    m_cdpLevels[i].text = levels[i].label;
  }
  return TRUE;
}

// ---- CTickChartWnd: recalculation order ----

namespace {

// The price grid and labels, the volume scale when the volume area is shown, then the
// indicator's range, grid and label width, which follow the indicator area's height and the font.
void ScaleRecalcGrids(CTickChartWnd& wnd, CDC* pDC) {
  // The label width is measured from the grid entries, so the grid has to come first.
  wnd.CalcPriceGrid(pDC);
  wnd.CalcPriceLabelWidth(pDC);
  RECT volume{};
  if (wnd.GetVolumeAreaRect(pDC, &volume)) {
    BOOL changed = FALSE;
    wnd.CalcVolumeRange(&changed);
    wnd.CalcVolumeLabels(pDC);
    wnd.CalcVolumeLabelWidth(pDC);
  }
  BOOL changed = FALSE;
  wnd.UpdateIndicatorRange(pDC, &changed);
}

// The indicator of the settings (or the calculator's own) is made or run again on what the key
// holds now; nothing happens while the sub-chart is hidden.
void ScaleRefreshIndicator(CTickChartWnd& wnd, CStockKey* pKey, BOOL bUseSetting) {
  int id = 0;
  if (!pKey || !(bUseSetting ? wnd.GetSettingIndicatorId(&id) : wnd.GetCalcIndicatorId(&id)))
    return;
  int calcId = 0;
  // An indicator of another id, or none at all, has to be created; the same one is only run again
  // on the current data.
  if (!wnd.GetCalcIndicatorId(&calcId) || calcId != id)
    wnd.CreateIndicator(pKey, id);
  else
    wnd.RecalcIndicator(pKey, id);
}

}  // namespace

BOOL CTickChartWnd::RecalcScales(CDC* pDC, CStockKey* pKey, BOOL bUseSetting, int nUnused) {
  (void)nUnused;
  // The scroll position is settled first, because in tick mode the price range covers only the
  // records from the first visible tick on.
  if (m_bTickMode) {
    BOOL moved = FALSE;
    ScrollToNewest(pKey, &moved);
    KeepNewestVisible(pKey);
    FillVisibleTickTimes();
  }
  BOOL changed = FALSE;
  // The range comes before the grids, which divide up m_nPriceMax and m_nPriceMin.
  CalcPriceRange(&changed);
  if (m_bIndicatorShown) ScaleRefreshIndicator(*this, pKey, bUseSetting);
  ScaleRecalcGrids(*this, pDC);
  return TRUE;
}

// Keeps the view where the user left it and refreshes the indicator the calculator already holds,
// not the one in the settings.
BOOL CTickChartWnd::RecalcScalesNoScroll(CDC* pDC, CStockKey* pKey) {
  BOOL changed = FALSE;
  CalcPriceRange(&changed);
  if (m_bIndicatorShown) ScaleRefreshIndicator(*this, pKey, FALSE);
  ScaleRecalcGrids(*this, pDC);
  return TRUE;
}

// Lays out grids and labels again over the price range as it stands, without reading the records
// for a new one.
BOOL CTickChartWnd::RecalcGridsOnly(CDC* pDC, CStockKey* pKey) {
  ScaleRecalcGrids(*this, pDC);
  if (m_bTickMode) {
    KeepNewestVisible(pKey);
    FillVisibleTickTimes();
  }
  return TRUE;
}

// ---- CTickChartWnd: price grid ----

BOOL CTickChartWnd::GetLineHeight(CDC* pDC, int* pHeight) {
  CFontRef* font = nullptr;
  // On failure the height is not written; CalcPriceGrid then empties its area, so no grid is made.
  if (!GetChartFont(&font, FALSE)) return FALSE;
  CSize size;
  font->GetTextExtent(size, pDC, "0");
  *pHeight = ScaleRowHeight(size.cy);
  return TRUE;
}

namespace {

// "ShowMaxMinPrice" keeps a font height free at top and bottom for the day's high and low.
int ScaleCutHeight(CTickChartWnd& wnd, CTickModeData* mode, CDC* pDC) {
  CFontRef* font = nullptr;
  // Without the setting or a font nothing is cut, and the price rows use the full area.
  if (!mode || !mode->GetShowMaxMinPrice() || !wnd.GetChartFont(&font, FALSE)) return 0;
  CSize size;
  font->GetTextExtent(size, pDC, "0");
  return size.cy;
}

}  // namespace

BOOL CTickChartWnd::SplitAreas(const RECT& area, RECT* pUpper, RECT* pLower, int nSplitY) {
  return TickSplitAreas(area, ScaleCutHeight(*this, GetModeData(), nullptr), pUpper, pLower,
                        nSplitY);
}

BOOL CTickChartWnd::SplitRow(CStockKey* pKey, int nCenter, const RECT& area, RECT* pUpper,
                             RECT* pLower, int* pSplitY) {
  if (!pKey) return FALSE;
  *pSplitY = TickSplitY(pKey->GetSymbolType(), nCenter, m_nPriceMax, m_nPriceMin, area);
  return SplitAreas(area, pUpper, pLower, *pSplitY);
}

BOOL CTickChartWnd::CalcPriceGrid(CDC* pDC) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  std::unique_ptr<CTickChartKeySource> src;
  if (key) src = std::make_unique<CTickChartKeySource>(*this, key);
  TickGridInput in;
  in.src = src.get();
  in.priceMax = m_nPriceMax;
  in.priceMin = m_nPriceMin;
  in.tickListKind = m_nTickListKind;
  in.volumeMode = m_nVolumeMode;
  in.percent = mode ? mode->GetPercent() : 5;
  int sub = 0;
  if (key && !GetScaleKind(key, &in.scaleKind, &sub)) in.scaleKind = 0;
  // An empty area makes TickCalcPriceGrid clear the old grid and return FALSE, so no lines from an
  // earlier layout remain.
  if (!GetPriceAreaRect(pDC, &in.area)) in.area = RECT{};
  if (!GetLineHeight(pDC, &in.lineHeight)) in.area = RECT{};
  in.cutHeight = ScaleCutHeight(*this, mode, pDC);
  return TickCalcPriceGrid(in, m_nPriceGrid, &m_nVolumeOverlayTop);
}

BOOL CTickChartWnd::CalcPriceLabelWidth(CDC* pDC) {
  // Starts from zero on each call, so the column can also become narrower when shorter labels
  // follow.
  m_nPriceLabelWidth = 0;
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  std::unique_ptr<CTickChartKeySource> src;
  if (key) src = std::make_unique<CTickChartKeySource>(*this, key);
  BOOL addZero = FALSE;
  const std::vector<std::string> texts =
      TickPriceLabelTexts(src.get(), m_nPriceGrid, m_nPriceMax, m_nPriceMin,
                          mode ? mode->GetYLabel() : 1, m_nTickListKind, &addZero);
  // Labels are measured in both chart fonts; the wider counts.
  for (BOOL textFace : {FALSE, TRUE}) {
    CFontRef* font = nullptr;
    if (!GetChartFont(&font, textFace)) continue;
    for (const std::string& text : texts) {
      CSize size;
      font->GetTextExtent(size, pDC, text);
      int width = size.cx;
      // Only the placeholder for a missing reference sets this; the extra digit leaves room for
      // longer prices.
      if (addZero) {
        CSize zero;
        font->GetTextExtent(zero, pDC, "0");
        width += zero.cx;
      }
      m_nPriceLabelWidth = std::max(m_nPriceLabelWidth, width);
    }
  }
  return TRUE;
}

BOOL CTickChartWnd::UniformTickGrid(CStockKey* pKey, const RECT& area, int nLineHeight, int* pStep,
                                    int* pCount) {
  *pStep = *pCount = 0;
  if (!pKey) return FALSE;
  CTickChartKeySource src(*this, pKey);
  return TickUniformTickGrid(src, area, nLineHeight, m_nPriceMax, m_nPriceMin, pStep, pCount);
}

// ---- CTickChartWnd: indicator labels ----

void CTickChartWnd::DrawIndicatorLabels(CDC* pDC, const CRect& rcLabels, const CRect& rcIndicator) {
  CTickModeData* mode = GetModeData();
  CFontRef* fontRef = mode ? mode->GetSmallerFont(1) : nullptr;
  CFont* font = fontRef ? fontRef->GetFont() : nullptr;
  CStockKey* key = GetStockKey();
  int id = 0;
  // Everything drawn here depends on a font, a key and a running indicator, and the checks come
  // before the device context is changed, so an early return has nothing to restore.
  if (!pDC || !font || !key || !m_bIndicatorShown || !m_pIndicatorCalc ||
      !GetCalcIndicatorId(&id) || rcLabels.IsRectEmpty() || rcIndicator.IsRectEmpty())
    return;
  TickValueKind kind;
  if (!GetAxisValueKind(id, key, &kind.format, &kind.kind, &kind.flag, FALSE) || kind.kind < 1 ||
      kind.kind > 10)
    return;
  CSize digits;
  fontRef->GetTextExtent(digits, pDC, "0000000000");
  // Labels are kept at least one text height plus a pixel apart.
  const int minDistance = digits.cy + 1;
  CFont* oldFont = pDC->SelectObject(font);
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), 21));
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(GetScheme(), 20));
  const COLORREF grid = GetSchemeColor(GetScheme(), 73);
  const std::vector<TickIndicatorLabel> labels =
      TickPlaceIndicatorLabels(m_dIndicatorGrid, m_dIndicatorMax, m_dIndicatorMin, rcIndicator,
                               minDistance, [&](double v) { return YOfIndicator(v, rcIndicator); });
  for (const TickIndicatorLabel& l : labels) {
    std::string text;
    // A label may carry text, a grid line or both; if its value can't be formatted, the line is
    // still drawn.
    if (l.text && tick_value::FormatAxisValue(kind, key, l.value, FALSE, &text, nullptr)) {
      const CSize size = pDC->GetTextExtent(text);
      // The text is aligned to the right edge, centred on its row and clipped to the label area.
      pDC->ExtTextOut(rcLabels.right - size.cx, l.y - size.cy / 2, ETO_CLIPPED, &rcLabels, text,
                      nullptr);
    }
    if (l.gridLine) DrawSolidLine(pDC, rcIndicator.left + 1, l.y, rcIndicator.right, l.y, 0, grid);
  }
  // The caller's device context gets its colours and font back, so later drawing is unaffected and
  // the chart font is no longer selected in it.
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
  pDC->SelectObject(oldFont);
}
