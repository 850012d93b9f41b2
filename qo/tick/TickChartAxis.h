#pragma once
// The intraday tick chart's geometry and scale rules as functions over explicit inputs: the
// time axis over the trading sessions and the slot axis of the tick-by-tick chart, the tick
// lookups under a position, the chart area layout, the scale kinds and reference price, the
// price range and the price grid with its price-to-row mapping. CTickChartWnd keeps the state
// and calls these through thin members (TickChartAxis.cpp, TickChartScale.cpp); the symbol's
// data comes through ITickChartSource, so a derived window's own data or a test table works
// the same way.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "win/Geometry.h"

// ---- What the rules read of a symbol ----

class ITickChartSource {
 public:
  virtual ~ITickChartSource() = default;
  // Data, as the window's data-access operations give it.
  virtual int GetTickRecordCount(int kind) const = 0;
  virtual int32_t GetTickField(int kind, int index, int field) const = 0;
  virtual int32_t GetQuoteField(int field) const = 0;
  // Attributes.
  virtual int GetSymbolType() const = 0;
  virtual int GetSubType() const = 0;
  virtual int GetDecimalPt() const = 0;
  virtual int GetExchID() const { return 0; }
  // The price grid: the tick size at a price (at least 1). The neighbours below follow from it
  // unless a source knows better.
  virtual int32_t FindSpread(int32_t price) const = 0;
  // The price itself on the grid, else the grid price above / below it.
  virtual int32_t CheckUpperPrice(int32_t price) const;
  virtual int32_t CheckLowerPrice(int32_t price) const;
  // The next grid price strictly above / below (form 1: positive prices).
  virtual int32_t FindUpperPrice1(int32_t price) const;
  virtual int32_t FindLowerPrice1(int32_t price) const;
  // The same for negative prices, mirrored about 0.
  int32_t FindUpperPrice2(int32_t price) const { return -FindLowerPrice1(-price); }
  int32_t FindLowerPrice2(int32_t price) const { return -FindUpperPrice1(-price); }
  // The plain price text (the symbol's decimals); "--" for no value.
  virtual std::string GetPriceString(int32_t price) const;
  // The change ratio text of the scale labels (TickChangeRatioText) in the symbol key's words;
  // a source without a key words it as any key does.
  virtual std::string GetChangeRatioText(int32_t price, int32_t ref) const;
  // The reference price every scale rule centres on: field 6, else the first valid trade of
  // the list (TickRefPrice's rule). A window that defines its own reference overrides this.
  virtual BOOL FindRefPrice(int tickListKind, int32_t* pPrice) const;
};

// ---- Time axis ----

// The window's session table: starts and ends in seconds of the day, count sessions.
struct TickSessions {
  const std::vector<UINT>& starts;
  const std::vector<UINT>& ends;
  int count;
};

// A source with the minute list the time axis consults for times in a break; src null means no
// symbol key.
struct TickMinuteRef {
  const ITickChartSource* src = nullptr;
  int minuteListKind = 50;
};

// Position of a time on the time axis; left for no session.
int AxisXOfTime(const TickSessions& s, const RECT& area, int t, BOOL clipAfterSingleSession,
                const TickMinuteRef& minutes);
// Inverse of AxisXOfTime.
int AxisTimeOfX(const TickSessions& s, double x, const RECT& area);
// The trading seconds before t along the axis (AxisXOfTime before it becomes pixels); -1 when
// the axis has no length or no key is given where one is needed.
int AxisElapsed(const TickSessions& s, int t, BOOL clip, const TickMinuteRef& minutes,
                int* pTotal = nullptr);
// Index of the session holding t; the last one after the last end; -1 before or in a break.
int AxisSessionOfTime(const TickSessions& s, int t);
// Rounds *pTime down to its minute and finds the minute record stamped with it.
BOOL AxisFindMinuteRecord(const ITickChartSource* src, int minuteListKind, int* pTime, int* pIndex);
// Total length of the sessions (end - start summed), seconds.
int AxisTotalSessionSeconds(const TickSessions& s);

// ---- Slot axis (tick-by-tick chart) ----

struct TickSlots {
  int firstVisibleTick = -1;
  int slotWidth = 1;
  const std::vector<UINT>* times = nullptr;  // time of every tick from firstVisibleTick on
  int Count() const { return times ? static_cast<int>(times->size()) : 0; }
  int TimeAt(int slot) const { return static_cast<int>((*times)[slot]); }
};

int SlotX(const TickSlots& sl, const RECT& area, int slot);
int SlotXOfVisibleTick(const TickSlots& sl, const RECT& area, int tick);
int SlotXOfTime(const TickSlots& sl, const RECT& area, int time);
int SlotAtX(const TickSlots& sl, const RECT& area, int x);
int SlotVisibleTickAtX(const TickSlots& sl, const RECT& area, int x, int tickCount);
int SlotNearestAtX(const TickSlots& sl, const RECT& area, int x);
int SlotNearestVisibleTickAtX(const TickSlots& sl, const RECT& area, int x, int tickCount);
// Pixels per tick for a client width: 1 up to 100, 2 up to 200, else 4.
int SlotWidthForClient(int width);
// Keeps the newest of tickCount ticks in view of a price area w pixels wide (empty: FALSE).
BOOL SlotScrollToNewest(int tickCount, int width, BOOL areaEmpty, int slotWidth,
                        int* pFirstVisibleTick, BOOL* pChanged);
BOOL SlotKeepNewestVisible(int tickCount, int width, int slotWidth, int* pFirstVisibleTick);

// ---- Tick lookups ----

// A list of records whose first field is a time: the trade ticks (usable with a time and a
// price) or the indicator calculator's series (usable with a time).
struct TickSeries {
  int count = 0;
  std::function<int32_t(int)> time;
  std::function<bool(int)> usable;
};
// The trade ticks of a list kind of a source.
TickSeries MakeTradeSeries(const ITickChartSource& src, int kind);
// A series of records with a time only.
TickSeries MakeTimeSeries(int count, std::function<int32_t(int)> time);

BOOL TickNarrowRange(const TickSeries& ts, int t, int* pLo, int* pHi);
BOOL TickAtOrAfterX(const TickSeries& ts, const TickSessions& s, const TickMinuteRef& m,
                    const RECT& area, int x, int* pIndex);
BOOL TickNearestAtX(const TickSeries& ts, const TickSessions& s, const TickMinuteRef& m,
                    const RECT& area, int x, int* pIndex);
// As TickNearestAtX, but x left of the first record gives FALSE.
BOOL TickRecordAtX(const TickSeries& ts, const TickSessions& s, const TickMinuteRef& m,
                   const RECT& area, int x, int* pIndex);
BOOL TickOfTime(const TickSeries& ts, const TickSessions& s, const TickMinuteRef& m,
                const RECT& area, int x, int time, int* pIndex);
int TickLastNotAfter(const TickSeries& ts, int from, int to, int time);
BOOL TickVisibleRange(const TickSeries& ts, const TickSlots& sl, int tickCount, int* pFirst,
                      int* pLast);
BOOL TickSlotRange(const TickSeries& ts, const TickSlots& sl, const RECT& area, int x,
                   int tickCount, int* pLow, int* pHigh, int* pLast, int* pSlotIndex);
// First and last record of a series to draw: in tick mode by the slots' times, else from the
// stretch before the time tr (hasClip FALSE: from the first to the last record with a time).
BOOL TickRecordRange(const TickSeries& ts, BOOL tickMode, const TickSlots& sl, BOOL hasClip, int tr,
                     int totalSessionSeconds, int* pFirst, int* pLast);

// ---- Chart area layout ----

struct TickLayoutInput {
  int textHeight = 0;     // of "00:00" in the digit font
  int timeTextWidth = 0;  // of "00:00"
  int priceLabelWidth = 0;
  int volumeLabelWidth = 0;
  int indicatorLabelWidth = 0;
  int volumeOverlayTop = -1;
  int volumeMode = 0;
  BOOL indicatorShown = FALSE;
};

struct TickLayout {
  CRect chart, price, priceLabels, volume, volumeLabelsLeft, volumeLabelsRight, indicator,
      indicatorLabels, time, cdp;
};

// The main layout of a rectangle (every output but cdp).
BOOL LayoutTickChart(const RECT& rect, const TickLayoutInput& in, TickLayout* out);
// Reserves the CDP strip (starWidth: of "*" in the digit font) and lays out the rest with the
// given main layout.
BOOL CalcTickChartLayout(const RECT& client, BOOL showCDP, int starWidth,
                         const std::function<BOOL(const RECT&, TickLayout*)>& layout,
                         TickLayout* out);
// The box of a label text at the top left of an area.
CRect TickLabelBox(const RECT& area, int textHeight);

// ---- Scale kinds, reference price, texts ----

BOOL TickAllowsNegativePrices(int symbolType, int subType);
BOOL TickIsValidPrice(int32_t price, BOOL allowNegative);
int TickSubKindBySymbol(const ITickChartSource& src);
// Scale kind and sub-kind for the setting "YScale".
void TickScaleKind(const ITickChartSource& src, int yScale, int* pScaleKind, int* pSubKind);
// The source's reference price (FindRefPrice); FALSE (and FIELD_NO_VALUE) without a source or
// when there is none.
BOOL TickRefPrice(const ITickChartSource* src, int tickListKind, int32_t* pPrice);
// The rule itself: field 6, else the first valid trade price of the list.
BOOL TickRefPriceOf(const ITickChartSource& src, int tickListKind, int32_t* pPrice);
// 1 the reference is in the middle of [min, max], 2 inside, 3 outside or missing.
int TickRefPosition(const ITickChartSource& src, int subKind, int tickListKind, int priceMax,
                    int priceMin);
// 1 for symbol types 2 to 4 and 15, 2 for 17, else 0.
int TickSymbolCategory(int symbolType);
std::string TickFormatScaledValue(const ITickChartSource& src, int refPrice, int priceMax,
                                  int value, BOOL oneMore);
std::string TickFormatSpreadValue(const ITickChartSource& src, double value);
std::string TickFormatScalePrice(const ITickChartSource& src, double price);
double TickLog10(double x);
double TickPow10(double x);

// ---- Price range ----

struct TickRangeSettings {
  int yScale = 1;
  int percent = 5;
  BOOL showCDP = FALSE;
  BOOL showBenchmark = FALSE;
  int chart = 1;
  BOOL tickMode = FALSE;
};

// A benchmark symbol's part in the range: its data and the records to read.
struct TickBenchRange {
  const ITickChartSource* src = nullptr;
  BOOL sameDate = FALSE;  // its trade date (field 3) equals the main symbol's
  int from = 0;
  int to = -1;
  int decimals = 0;
};

struct TickRangeInput {
  const ITickChartSource* src = nullptr;  // null: no symbol key
  TickRangeSettings set;
  int tickListKind = 1;
  int minuteListKind = 50;
  int firstVisibleTick = -1;
  int priceAnchor = -1;  // first minute record of the last partial repaint
  int cdp[4] = {FIELD_NO_VALUE, FIELD_NO_VALUE, FIELD_NO_VALUE, FIELD_NO_VALUE};
  int benchIndex = 1;  // list 0 scales by reference price, list 1 by decimals
  std::vector<TickBenchRange> bench;
  // The main symbol's highest and lowest price over records [from, to], and the range by
  // sub-kind: a window's own versions; empty: the rules below.
  std::function<BOOL(int from, int to, int* pMax, int* pMin)> dataMaxMin;
  std::function<BOOL(int subKind, int* pMax, int* pMin)> rangeByKind;
};

// Resets and recomputes [*pMin, *pMax] (the window's current range on entry).
BOOL TickCalcPriceRange(const TickRangeInput& in, int* pMax, int* pMin, BOOL* pChanged);
BOOL TickRangeByKind(const TickRangeInput& in, int subKind, int* pMax, int* pMin);
BOOL TickDataRange(const TickRangeInput& in, int* pMax, int* pMin);
BOOL TickDataMaxMin(const ITickChartSource& src, int kind, BOOL tickMode, int tickListKind,
                    int from, int to, int* pMax, int* pMin);
void TickWidenRange(const ITickChartSource& src, int* pMax, int* pMin);
BOOL TickPercentStepRange(const ITickChartSource& src, int ref, int* pMax, int* pMin);
BOOL TickSymmetricRange(const ITickChartSource& src, int ref, int* pMax, int* pMin);
BOOL TickPaddedDataRange(const ITickChartSource& src, int* pMax, int* pMin);
void TickType17Round(const ITickChartSource& src, int* pMax, int* pMin);
BOOL TickPercentRange(const ITickChartSource& src, int ref, int percent, BOOL exact, int* pMax,
                      int* pMin);
void TickRoundToPowerStep(int* pMax, int* pMin);
// 10^(decimal digits of v - 4), at least 1.
int TickPowerUnit(int v);

// One CDP level: value, price text, label.
struct TickCdpLevel {
  int value = FIELD_NO_VALUE;
  std::string priceText;
  std::string label;
};
// One database item of the symbol: when nameList[0] names a level (names: the four level names,
// letter case ignored), that level takes the value of valueText in the symbol's scale, its price
// text and nameList[1] as its label. FALSE when the item names no level.
BOOL TickApplyCdpItem(const ITickChartSource& src, const std::string names[4],
                      const std::vector<std::string>& nameList, const std::string& valueText,
                      TickCdpLevel levels[4]);
// Levels with equal prices share one label: the lower level's name, a line break, the upper's.
void TickMergeCdpLabels(TickCdpLevel levels[4]);

// ---- Price grid and price-to-row mapping ----

int TickYOfPrice(int price, const RECT& upper, const RECT& lower, int split, int max, int min,
                 BOOL single);
double TickYOfPriceD(double price, const RECT& upper, const RECT& lower, double split, double max,
                     double min, BOOL single);
double TickPriceOfY(double y, const RECT& upper, const RECT& lower, double split, double max,
                    double min, BOOL single);
// upper = area down to splitY + 1, lower = area from splitY; with cutHeight > 0 the area first
// loses that many rows at top and bottom.
BOOL TickSplitAreas(const RECT& area, int cutHeight, RECT* pUpper, RECT* pLower, int splitY);
// The row of the center price: top + (height - 1) x r / (r + 1), r = (max - center) /
// (center - min).
int TickSplitY(int symbolType, int center, int priceMax, int priceMin, const RECT& area);
BOOL TickSplitRow(int symbolType, int center, int priceMax, int priceMin, const RECT& area,
                  int cutHeight, RECT* pUpper, RECT* pLower, int* pSplitY);
BOOL TickStepWithin(int n, int lines, int unit, int maxLines, int hi, int lo, int* pStep,
                    int* pCount);
BOOL TickStepWithinMinusOne(int n, int lines, int unit, int maxLines, int hi, int lo, int priceMax,
                            int priceMin, int* pStep, int* pCount);
BOOL TickLineCapacity(const RECT& area, int lineHeight, int* pCount);
BOOL TickLineCapacityPositive(const RECT& area, int lineHeight, int* pCount);
BOOL TickUniformTickGrid(const ITickChartSource& src, const RECT& area, int lineHeight,
                         int priceMax, int priceMin, int* pStep, int* pCount);

struct TickGridInput {
  const ITickChartSource* src = nullptr;
  int priceMax = 0;
  int priceMin = 0;
  int scaleKind = 0;
  int percent = 5;
  int tickListKind = 1;
  RECT area{};  // the price area of the layout
  int lineHeight = 0;
  int cutHeight = 0;  // "ShowMaxMinPrice": the chart font's height, else 0
  int volumeMode = 0;
};

// Fills grid[10] (FIELD_NO_VALUE where unused) and the overlay row (-1 when none).
BOOL TickCalcPriceGrid(const TickGridInput& in, int grid[10], int* pVolumeOverlayTop);
// The exact percent range's rows: the area cut to the rows of [priceMin, priceMax] under it.
RECT TickPercentArea(const RECT& area, int priceMax, int priceMin, int pctMax, int pctMin);
// The label texts of the grid entries whose widths make the label column; *pAddZero: the
// width of "0" is added to the widest (no symbol or reference price).
std::vector<std::string> TickPriceLabelTexts(const ITickChartSource* src, const int grid[10],
                                             int priceMax, int priceMin, int yLabel,
                                             int tickListKind, BOOL* pAddZero);
