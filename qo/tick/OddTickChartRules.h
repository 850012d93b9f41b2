#pragma once
// The odd-lot tick chart's rules as functions over explicit inputs: its session table (the
// regular sessions followed by the odd-lot ones), the title strip and chart area layout, the
// scale kinds and the limit range, the volume scale step, the title items that fit, the price
// state mark, the status text and the option menu's check states.
// COddTickChart (OddTickChart.h) keeps the state and calls these; the time axis itself is the
// intraday chart's (AxisXOfTime, TickChartAxis.h) over these sessions.

#include <cstdint>
#include <map>
#include <vector>

#include "win/Geometry.h"

namespace oddchart {

// ---- Sessions ----

// The regular trade times (HHMMhhmm, up to 4; 0, negative or missing ends them) then the odd-lot
// times (positive ones only): an odd-lot session that differs from a session of the table and
// starts after its end joins the table (once). Ends carry the close extension (minutes) only on
// the last session. Returns the session count.
int BuildSessionTable(const int tradeTimes[4], const int oddTimes[4], int extensionMinutes,
                      std::vector<UINT>& starts, std::vector<UINT>& ends);

// ---- Layout ----

// The ten areas of a layout.
enum Area {
  kAreaChart = 0,
  kAreaPrice = 1,
  kAreaPriceScale = 2,
  kAreaVolume = 3,
  kAreaVolumeScale = 4,
  kAreaTime = 8,
  kAreaCount = 10
};

// The title strip at the client's top: the height of the sample character plus 6; empty for an
// empty client or no height.
CRect TitleRect(const RECT& client, int sampleHeight);
// Where the chart region starts below a title strip.
inline int ChartRegionTop(const CRect& title) { return title.bottom + 6; }

struct LayoutInput {
  int textHeight = 0;     // of "00:00" in the chart font
  int timeTextWidth = 0;  // of "00:00"
  int priceLabelWidth = 0;
  int volumeLabelWidth = 0;
};
// The chart region's areas. FALSE when less than 10 pixels remain after the insets; TRUE with
// only the chart area (no time strip) when the chart is too small for scales.
BOOL LayoutChart(const RECT& region, const LayoutInput& in, CRect areas[kAreaCount]);

// ---- Scales ----

struct ScaleKind {
  int scaleKind = 0;  // 0 range scale, 1 limit scale, else the setting's value
  int rangeKind = 4;
};
// From "ChartCoordTypeForOdd"; boardLimits: Fields 10 and 11 are both valid prices.
ScaleKind PriceScaleKind(int coordSetting, int defaultRangeKind, BOOL boardLimits);
// The limit scale's range from the board-lot limits (10, 11) and the odd-lot ones (853, 854).
BOOL LimitPriceRange(int32_t f10, int32_t f11, int32_t f853, int32_t f854, int32_t* pMax,
                     int32_t* pMin);
// The cap of a widened range by the limits, when all four are present and not zero.
void CapByLimits(int32_t f10, int32_t f11, int32_t f853, int32_t f854, int32_t* pMax,
                 int32_t* pMin);
// The volume scale's step for a maximum volume; FALSE for a negative maximum.
BOOL VolumeScaleStep(int nMax, int* pStep);

// ---- Title strip ----

// Title items by tick-field number.
enum Item { kItemTime = 47, kItemPrice = 48, kItemVolume = 52, kItemChange = 78, kItemRatio = 79 };
// The order they are given room in, and the order they are drawn in.
inline constexpr int kPriorityOrder[5] = {kItemPrice, kItemChange, kItemVolume, kItemRatio,
                                          kItemTime};
inline constexpr int kDisplayOrder[5] = {kItemTime, kItemPrice, kItemChange, kItemRatio,
                                         kItemVolume};
// Which items are shown: widths in priority order; an item that does not fit ends the list.
// Result in priority order.
std::vector<bool> ItemsShown(const int widths[5], int x, int right);
// The option button's side for a text height ("國" + 1).
inline int OptionButtonSize(int textHeight) { return 3 * (textHeight + 2) / 4; }

// The mark after the title's price.
enum class PriceMark { kNone, kEod, kDelay, kClose, kHalt, kBang, kStar, kEven, kDown, kUp };
struct PriceMarkInput {
  BOOL eod = FALSE;
  BOOL delay = FALSE;
  BOOL twClose = FALSE;
  int32_t marketCode = 0;  // Field 872
  int32_t board = 0;       // Field 826
  int32_t prevPrice = 0;   // Field 867
  int32_t price = 0;
};
PriceMark PriceMarkOf(const PriceMarkInput& in);
// The mark's text ("e", "d", "c", "s", "!", "*") and colour slot; empty text for the drawn
// marks (even, arrows) and none.
const char* PriceMarkText(PriceMark mark);
int PriceMarkSlot(PriceMark mark);

// ---- Status text ----

struct Status {
  UINT stringId = 0;  // 0: none
  int slot = 0;
  BOOL withDelay = FALSE;  // the string takes the delay minutes
};
Status StatusOf(int32_t marketCode, int32_t board, BOOL delay, BOOL eod);

// ---- Options ----

inline constexpr UINT kCmdBoardLot = 26515;
inline constexpr UINT kCmdPriceDif = 26516;
inline constexpr UINT kCmdHighLow = 26517;
inline constexpr UINT kCmdRangeScale = 26518;
inline constexpr UINT kCmdLimitScale = 26519;
// The check states from the settings.
std::map<int, bool> OptionStates(BOOL boardLot, BOOL priceDif, BOOL highLow, int coordSetting);
// Toggles a command: FALSE for an id without a state. *pCoord: the coordinate setting after a
// coordinate command (unchanged otherwise).
BOOL ToggleOption(std::map<int, bool>& states, UINT nId, int* pCoord);

}  // namespace oddchart
