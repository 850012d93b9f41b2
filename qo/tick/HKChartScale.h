#pragma once
// The Hong Kong intraday chart's scale rules as functions over explicit inputs: the trading
// sessions read from the symbol's trade times, the x position of a time, the split of the
// window into price, volume, label and time-axis areas, the price range with its percentage
// tables, the split price mapping with its labels, and the one-minute volume buckets with
// their scale. The symbol's data comes through ITickChartSource, so tests use tables.

#include <cstdint>
#include <string>
#include <vector>

#include "qo/tick/TickChartAxis.h"
#include "win/Geometry.h"

// ---- Sessions and the time axis ----

// Session starts and ends in seconds after midnight; -1 until read; a one-session day has
// s1 = e1 = 0.
struct HKChartSessions {
  int s0 = -1, s1 = -1, e0 = -1, e1 = -1;
};

// Minutes the day's last session is extended by: 10 with benchmarks shown or for index-like
// and type-11 symbols, else 7.
int HKChartClosingExtension(BOOL showBenchmark, int symbolType);
// Reads up to two sessions from trade times packed as HHMMhhmm; entries of missing sessions are
// 0. Only the last session of the day gets the extension. FALSE when there is no first session.
BOOL HKChartReadSessions(const int32_t tradeTimes[2], int extensionMinutes, HKChartSessions* out);
// Pixel column of time t between left and right; the lunch break takes no width.
int HKChartTimeToX(const HKChartSessions& s, int left, int right, int t);

// Tick searches over list 1 by column; ticks without a time or price are skipped. FALSE when
// the list has none.
// The first tick at or right of x; the newest when x lies right of it.
BOOL HKChartFindTickAtOrAfterX(const ITickChartSource& src, const HKChartSessions& s,
                               const RECT& area, int x, int* pIndex);
// The newest tick in column x, else the nearer neighbour (the right one on a tie); FALSE when x
// lies right of the newest tick.
BOOL HKChartFindTickNearX(const ITickChartSource& src, const HKChartSessions& s, const RECT& area,
                          int x, int* pIndex);
// The tick at time t, else the last one before it; the newest when x and t are at or past it.
// FALSE when x lies left of the first tick.
BOOL HKChartFindTickAtTime(const ITickChartSource& src, const HKChartSessions& s, const RECT& area,
                           int x, int t, int* pIndex);

// ---- Symbol classes ----

// 1 = stock with both limits, 2 = index (types 2, 3, 4), 3 = stock without limits and other
// limitless kinds, 4 = everything else.
int HKChartSymbolClass(int symbolType, BOOL bothLimits);
BOOL HKChartIsIndexLike(int symbolType);

// ---- Layout ----

struct HKChartTextSizes {
  SIZE zeroDot{0, 0};    // "0." in the label font
  SIZE timeLabel{0, 0};  // "00:00"
};

struct HKChartRects {
  RECT chart{};  // after a full layout the plotting rectangle of both areas
  RECT price{}, priceLabel{}, volume{}, volumeLabel{}, timeAxis{};
};

// FALSE, with every rectangle empty, when the areas do not fit.
BOOL HKChartCalcLayout(const RECT& client, const HKChartTextSizes& text, int priceLabelWidth,
                       int volumeLabelWidth, HKChartRects* out);

// ---- Price range and mapping ----

// Field 6 when positive, else the first positive minute close of list 50; FIELD_NO_VALUE when
// neither.
int32_t HKChartReferencePrice(const ITickChartSource& src);

struct HKChartRangeInput {
  const ITickChartSource* src = nullptr;
  int yScale = 0;                                   // 1 clamps to the limits, 3 plain
  std::vector<const ITickChartSource*> compares;    // benchmark symbols
};

// Recomputes *pMax and *pMin; *pChanged tells whether either moved. FALSE without a symbol, a
// reference price or any price.
BOOL HKChartCalcRange(const HKChartRangeInput& in, int32_t* pMax, int32_t* pMin, BOOL* pChanged);

enum HKChartSplitKind { kHKSplitSymmetric = 1, kHKSplitAsymmetric = 2, kHKSplitPlain = 3 };
int HKChartSplitKind(int symbolClass, int32_t ref, int32_t max, int32_t min);

struct HKChartMappingFrame {
  RECT upper{}, lower{};
  int32_t max = 0, min = 0, ref = 0;
  BOOL linear = FALSE;
};

// FALSE when the range is unset or empty, the reference is missing, or a split has min = ref.
BOOL HKChartGetMappingFrame(const RECT& area, int32_t max, int32_t min, int32_t ref, int splitKind,
                            int symbolType, HKChartMappingFrame* out);
int HKChartPriceToY(int32_t price, const HKChartMappingFrame& f);
int HKChartValueToY(double value, const HKChartMappingFrame& f);
double HKChartYToValue(int y, const HKChartMappingFrame& f);

// The 10 label prices (0 = empty slot) for a split frame; textHeight is the height of "0".
BOOL HKChartCalcPriceLabels(const ITickChartSource& src, const HKChartMappingFrame& f,
                            const RECT& priceArea, int textHeight, int32_t labels[10]);

// An index-like price with as many decimals as fit four leading digits of the smaller of the
// reference and the maximum; a tooltip shows one decimal more.
std::string HKChartFormatIndexPrice(int32_t price, int decimals, int32_t ref, int32_t max,
                                    BOOL tooltip);

// ---- Volume ----

struct HKChartBuckets {
  std::vector<uint32_t> times;    // minute starts, seconds
  std::vector<uint32_t> volumes;  // summed volume of each minute
};

// Consecutive ticks of list 1 in one minute merge into one bucket.
void HKChartBuildMinuteBuckets(const ITickChartSource& src, HKChartBuckets* out);
uint32_t HKChartMaxVolume(const HKChartBuckets& b);
// Index of the bucket of t's minute; -1 when none.
int HKChartFindMinuteBucket(const HKChartBuckets& b, int t);
int HKChartVolumeToY(double v, const RECT& area, double max);
double HKChartYToVolume(int y, const RECT& area, double max);
// The 4 label values (slot 0 always 0); FALSE when the area has no rows.
BOOL HKChartCalcVolumeLabels(uint32_t maxVolume, const RECT& area, int textHeight,
                             uint32_t labels[4]);
