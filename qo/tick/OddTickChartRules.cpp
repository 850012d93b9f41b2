/*
 * Works out sessions, areas, scales, marks and menu states for an odd-lot tick chart from plain
 * numbers, without touching a window or device context. Nothing is kept between calls; results go
 * back through return values, output arguments or the caller's map. PriceMarkOf picks the mark
 * that PriceMarkText and PriceMarkSlot translate, and the map built by OptionStates is the one
 * ToggleOption edits. Field values come in raw, so a missing one arrives as FIELD_NO_VALUE and has
 * to be told apart from a price.
 */
#include "qo/tick/OddTickChartRules.h"

#include <algorithm>

#include "feed/Fields.h"
#include "qo/tick/TickSeconds.h"

namespace oddchart {

namespace {

// The upper four digits are the start as HHMM: 9001330 gives 900, so 9 * 60 + 0 = 540 minutes and
// 32400 seconds.
UINT StartSeconds(int span) {
  const int hhmm = span / 10000;
  return static_cast<UINT>((hhmm / 100 * 60 + hhmm % 100) * 60);
}

// The lower four digits are the end, and the extension is added in minutes before the conversion:
// 9001330 with 5 gives 5 + 780 + 30 = 815 minutes, or 48900 seconds.
UINT EndSeconds(int span, int extension) {
  const int hhmm = span % 10000;
  return static_cast<UINT>((extension + hhmm / 100 * 60 + hhmm % 100) * 60);
}

bool Present(int32_t v) { return v != FIELD_NO_VALUE && v != 0; }

}  // namespace

int BuildSessionTable(const int tradeTimes[4], const int oddTimes[4], int extensionMinutes,
                      std::vector<UINT>& starts, std::vector<UINT>& ends) {
  starts.clear();
  ends.clear();
  // The first invalid regular time stops the loop, so later entries are ignored even if valid.
  // Invalid odd-lot times below are merely skipped.
  for (int i = 0; i < 4 && IsValidTradeTime(tradeTimes[i]); ++i) {
    starts.push_back(StartSeconds(tradeTimes[i]));
    ends.push_back(EndSeconds(tradeTimes[i], extensionMinutes));
  }
  std::vector<std::pair<UINT, UINT>> odd;
  for (int i = 0; i < 4; ++i)
    if (IsValidTradeTime(oddTimes[i]))
      odd.emplace_back(StartSeconds(oddTimes[i]), EndSeconds(oddTimes[i], extensionMinutes));
  // The walk visits the sessions it appends as well; a session joins the table once.
  for (size_t v = 0; v < starts.size(); ++v) {
    for (const auto& [start, end] : odd) {
      if (start == starts[v] && end == ends[v]) continue;
      // Both sides still carry the extension. After a regular end of 13:30 plus 5 minutes (48900),
      // an odd-lot start of 13:40 (49200) joins, while one of 13:35 does not follow this session.
      if (start <= ends[v]) continue;
      bool held = false;
      for (size_t k = 0; k < starts.size(); ++k) held = held || (starts[k] == start && ends[k] == end);
      if (held) continue;
      starts.push_back(start);
      ends.push_back(end);
    }
  }
  // The extension comes off only now, because the comparisons above need the extended ends. With 5
  // minutes, an earlier end held as 43500 goes back to 43200 (12:00), and the last entry keeps its
  // extension.
  for (size_t i = 1; i < ends.size(); ++i) ends[i - 1] -= static_cast<UINT>(extensionMinutes * 60);
  return static_cast<int>(starts.size());
}

CRect TitleRect(const RECT& client, int sampleHeight) {
  CRect rc(client);
  if (rc.IsRectEmpty() || sampleHeight <= 0) return CRect();
  return CRect(rc.left, rc.top, rc.right, rc.top + sampleHeight + 6);
}

BOOL LayoutChart(const RECT& region, const LayoutInput& in, CRect areas[kAreaCount]) {
  for (int i = 0; i < kAreaCount; ++i) areas[i].SetRectEmpty();
  CRect rc(region);
  rc.DeflateRect(1, 1);
  rc.left += 10;
  if (rc.Width() < 10 || rc.Height() < 10) return FALSE;
  const int h = in.textHeight;
  CRect& time = areas[kAreaTime];
  time = CRect(rc.left, rc.bottom - h, rc.right, rc.bottom);
  CRect& chart = areas[kAreaChart];
  // Half a text height plus 3 pixels is kept free above and below the chart, since the scale
  // columns reach half a text height beyond the price and volume areas.
  chart = CRect(rc.left, rc.top + h / 2 + 3, rc.right, time.top - h / 2 - 3);
  if (chart.Width() < 3 * h || chart.Height() < h) {
    time.SetRectEmpty();
    return TRUE;
  }
  const int priceW = std::max(in.priceLabelWidth, 2);
  const int volumeW = std::max(in.volumeLabelWidth, 2);
  // Both scale columns end at this x, so the wider label decides where the chart starts and the
  // narrower column is aligned to its right edge.
  const int column = rc.left + std::max(priceW, volumeW);
  chart.left = column + 3;
  chart.right -= 3;
  // Volume gets 33 percent rounded down and price takes the remainder, so no row is lost: a height
  // of 168 gives 55 for volume and 113 for price.
  const int priceHeight = chart.Height() - chart.Height() * 33 / 100;
  areas[kAreaPrice] = CRect(chart.left, chart.top, chart.right, chart.top + priceHeight);
  areas[kAreaVolume] = CRect(chart.left, chart.top + priceHeight, chart.right, chart.bottom);
  const CRect& price = areas[kAreaPrice];
  areas[kAreaPriceScale] =
      CRect(column - priceW, price.top - h / 2, column, price.bottom + h / 2);
  areas[kAreaVolumeScale] =
      CRect(column - volumeW, price.bottom + h / 2, column, areas[kAreaVolume].bottom + h / 2);
  time.left = chart.left - in.timeTextWidth / 2;
  time.right = chart.right;
  return TRUE;
}

ScaleKind PriceScaleKind(int coordSetting, int defaultRangeKind, BOOL boardLimits) {
  if (coordSetting == 0) return ScaleKind{0, 4};
  // The limit scale needs usable board-lot limits; without them the range scale is used with range
  // kind 3 instead of the default kind.
  if (coordSetting == 1) return boardLimits ? ScaleKind{1, defaultRangeKind} : ScaleKind{0, 3};
  return ScaleKind{coordSetting, defaultRangeKind};
}

// An odd-lot limit replaces the board lot's only where it widens the range: 11000 and 9000 with
// odd-lot 11200 and 9100 give 11200 and 9000. The outputs are written even when the result is
// FALSE.
BOOL LimitPriceRange(int32_t f10, int32_t f11, int32_t f853, int32_t f854, int32_t* pMax,
                     int32_t* pMin) {
  // A missing odd-lot limit leaves the board lot's.
  *pMax = f853 != FIELD_NO_VALUE && f853 > f10 ? f853 : f10;
  *pMin = f854 != FIELD_NO_VALUE && f854 != 0 && f854 < f11 ? f854 : f11;
  if (*pMax == FIELD_NO_VALUE || *pMin == FIELD_NO_VALUE) return FALSE;
  return *pMax != 0 || *pMin != 0;
}

void CapByLimits(int32_t f10, int32_t f11, int32_t f853, int32_t f854, int32_t* pMax,
                 int32_t* pMin) {
  // One absent or zero limit leaves the range untouched. Otherwise the wider limit of each pair is
  // the bound, so a maximum of 11250 with limits 11000 and 11200 becomes 11200.
  if (!Present(f10) || !Present(f11) || !Present(f853) || !Present(f854)) return;
  *pMax = std::min(*pMax, std::max(f10, f853));
  *pMin = std::max(*pMin, std::min(f11, f854));
}

BOOL VolumeScaleStep(int nMax, int* pStep) {
  *pStep = 0;
  if (nMax < 0) return FALSE;
  // The maximum gets a fifth of headroom, in 64 bits because multiplying by 12 can overflow an
  // int.
  const int64_t a = static_cast<int64_t>(nMax) * 12 / 10;
  int d = 0;
  for (int64_t v = a; v > 0; v /= 10) ++d;
  int64_t c = a;
  if (c == 0)
    c = 6;
  else if (c < 5)
    c = c + 1;
  int64_t unit = 1;
  for (int i = 0; i < d - 2; ++i) unit *= 10;
  // Reduces the value to its two leading digits, at most 99, so the last step, 25, still exceeds
  // 99 / 4 and a step is found for each input. A maximum of 1000 gives 1200, unit 100 and c = 12;
  // the first step above 3 is 5, so the result is 500.
  if (d > 2) c /= unit;
  static constexpr int kSteps[] = {1, 2, 3, 5, 10, 15, 20, 25};
  int e = 0;
  for (int s : kSteps)
    if (s > c / 4.0) {
      e = s;
      break;
    }
  *pStep = static_cast<int>(unit * e);
  return TRUE;
}

std::vector<bool> ItemsShown(const int widths[5], int x, int right) {
  std::vector<bool> shown(5, false);
  int running = x;
  for (int i = 0; i < 5 && running < right; ++i) {
    running += widths[i];
    // An item ending exactly at the right edge does not count as fitting. With x 10, right 100 and
    // widths 40, 30, 50, the running ends are 50, 80 and 130: two items show and the loop stops.
    shown[static_cast<size_t>(i)] = running < right;
  }
  return shown;
}

// The order of the tests is the priority: end-of-day and delay hide the market state, and the
// comparison with the previous price is reached only when nothing earlier applies.
PriceMark PriceMarkOf(const PriceMarkInput& in) {
  if (in.eod) return PriceMark::kEod;
  if (in.delay) return PriceMark::kDelay;
  if (in.twClose) return PriceMark::kClose;
  if (in.marketCode == '1') return PriceMark::kHalt;
  if (in.marketCode == '2') return PriceMark::kBang;
  if (in.board == '1' || in.board == '2') return PriceMark::kStar;
  if (in.prevPrice == 0 || in.prevPrice == FIELD_NO_VALUE) return PriceMark::kNone;
  if (in.prevPrice == in.price) return PriceMark::kEven;
  return in.prevPrice > in.price ? PriceMark::kDown : PriceMark::kUp;
}

const char* PriceMarkText(PriceMark mark) {
  switch (mark) {
    case PriceMark::kEod:
      return "e";
    case PriceMark::kDelay:
      return "d";
    case PriceMark::kClose:
      return "c";
    case PriceMark::kHalt:
      return "s";
    case PriceMark::kBang:
      return "!";
    case PriceMark::kStar:
      return "*";
    default:
      return "";
  }
}

int PriceMarkSlot(PriceMark mark) {
  struct Row {
    PriceMark mark;
    int slot;
  };
  static constexpr Row kSlots[] = {{PriceMark::kEod, 546},  {PriceMark::kDelay, 545},
                                   {PriceMark::kClose, 547}, {PriceMark::kHalt, 27},
                                   {PriceMark::kBang, 466},  {PriceMark::kStar, 469},
                                   {PriceMark::kEven, 27},   {PriceMark::kDown, 29},
                                   {PriceMark::kUp, 28}};
  for (const Row& r : kSlots)
    if (r.mark == mark) return r.slot;
  // kNone has no row and falls back to 27, the slot that kEven and kHalt use too.
  return 27;
}

Status StatusOf(int32_t marketCode, int32_t board, BOOL delay, BOOL eod) {
  struct Row {
    bool byMarket;
    int32_t code;
    UINT id;
  };
  static constexpr Row kRows[] = {{true, '2', 40114}, {true, '3', 40115}, {true, '7', 40118},
                                  {false, '1', 64754}, {false, '2', 64755}};
  // The first matching row wins, so a market code beats a board code. Delay is tested before
  // end-of-day here, the reverse of PriceMarkOf.
  for (const Row& r : kRows)
    if ((r.byMarket ? marketCode : board) == r.code) return Status{r.id, 548, FALSE};
  if (delay) return Status{64632, 548, TRUE};
  if (eod) return Status{64630, 152, FALSE};
  return Status{};
}

std::map<int, bool> OptionStates(BOOL boardLot, BOOL priceDif, BOOL highLow, int coordSetting) {
  return {{kCmdBoardLot, boardLot != FALSE},
          {kCmdPriceDif, priceDif != FALSE},
          {kCmdHighLow, highLow != FALSE},
          {kCmdRangeScale, coordSetting == 0},
          {kCmdLimitScale, coordSetting == 1}};
}

// The two scale commands exclude each other: switching one off switches the other on, so one of
// them is checked after either command. Unchecking kCmdRangeScale sets *pCoord to 1 and checks
// kCmdLimitScale.
BOOL ToggleOption(std::map<int, bool>& states, UINT nId, int* pCoord) {
  auto it = states.find(static_cast<int>(nId));
  if (it == states.end()) return FALSE;
  const bool now = !it->second;
  it->second = now;
  if (nId == kCmdRangeScale) {
    *pCoord = now ? 0 : 1;
    states[kCmdLimitScale] = !now;
  } else if (nId == kCmdLimitScale) {
    *pCoord = now ? 1 : 0;
    states[kCmdRangeScale] = !now;
  }
  return TRUE;
}

}  // namespace oddchart
