#pragma once
// The opening bid/ask chart's rules without a window: the day records made of the TA data and
// today's instant figures, the newest days that fit the chart, the scales of the two areas, the
// grid counts, the bar and value mappings and the month marks of the date axis.
// CTickOpenBAWnd keeps the state and calls these.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qo/tick/TickBAChartRules.h"
#include "win/Geometry.h"

// One day of the chart.
struct OpenBARecord {
  int32_t date = 0;  // yyyymmdd
  int32_t bid = 0;
  int32_t ask = 0;
  int32_t diff = 0;  // bid - ask, truncated from the doubles
  bool operator==(const OpenBARecord&) const = default;
};

namespace openba {

inline constexpr int kSlotWidth = 12;
inline constexpr int kBarWidth = 7;
inline constexpr int kMaxDays = 100;
// The tick-list id of a symbol that follows no list.
inline constexpr int kNoTickList = 63;

// ---- Symbol rules ----

BOOL IsSupportedType(int symbolType);
// Types 2, 3, 4 and 11 choose between market 1 and market 2 with the title strip's buttons.
inline BOOL HasMarketButtons(int symbolType) { return bachart::HasSubMarketChoice(symbolType); }
// 8, 2 or kNoTickList.
int TickListIdOf(int symbolType);
inline int UnitStringIdOf(int symbolType) { return bachart::UnitStringIdOf(symbolType); }
// "%.*f" with one decimal or none; type 2 in ten thousands.
inline std::string FormatValue(int symbolType, double value, bool oneDecimal) {
  return bachart::FormatSeriesValue(symbolType, value, oneDecimal);
}

// ---- Records ----

OpenBARecord MakeRecord(int32_t date, double bid, double ask);
// n records of 24 bytes (date at 0, bid at 8, ask at 16) from the TA data; fewer when the bytes
// run short.
std::vector<OpenBARecord> RecordsFromTAData(const std::vector<unsigned char>& data, int n);
// Today's record into the days: the last one replaced or today appended (todayAppended tells
// whether the last record is today's own). TRUE when the days changed.
BOOL MergeToday(std::vector<OpenBARecord>& records, int& todayAppended, const OpenBARecord& today);

// ---- Visible days and bars ----

struct VisibleRange {
  int slots = 0;  // 12-pixel slots of the chart
  int first = 0;  // the first shown record
  int count = 0;  // shown records, the newest last
  bool Contains(int index) const { return index >= first && index < first + count; }
};
VisibleRange VisibleRangeOf(int recordCount, int chartWidth);
int BarLeft(const RECT& area, int index, const VisibleRange& v);
inline int BarCentre(const RECT& area, int index, const VisibleRange& v) {
  return BarLeft(area, index, v) + 3;
}
// The shown record whose bar centre lies nearest x (the earlier of two as near); -1 when none.
int NearestBar(int x, const RECT& area, const VisibleRange& v);

// ---- Scales ----

struct Scale {
  int upperMin = 0;
  int upperMax = 0;
  int lowerMin = 0;
  int lowerMax = 0;
};
// The top of a scale whose largest value is m: the next multiple of its decade's step above it,
// doubled up to at least 10. A value below 1 gives 16.
int RoundScaleTop(int m);
// Over the shown records; FALSE (the scale all 0) when none is shown.
BOOL Rescale(const std::vector<OpenBARecord>& records, const VisibleRange& v, Scale* s);
// Grid lines of area 0 and area 1 for a strip of `height` pixels and a text line of h.
int CalcUpperGridCount(int height, int h, const Scale& s);
int CalcLowerGridCount(int height, int h, const Scale& s);
// The grid step of area 1 for g lines; 0 when none.
int LowerGridStep(int g, const Scale& s);
// Area 0: upperMin..upperMax; area 1 widened by a third of a grid step each way (g its grid
// count); others 0..0.
bachart::BAValueRange AreaRange(int area, const Scale& s, int lowerGridCount);
inline double ValueToY(double v, const bachart::BAValueRange& r, const RECT& area) {
  return bachart::AreaValueToY(v, r.low, r.high, area);
}
inline double YToValue(int y, const bachart::BAValueRange& r, const RECT& area) {
  return bachart::AreaYToValue(y, r.low, r.high, area);
}

// ---- Date axis ----

struct MonthMark {
  int index = 0;  // the first record of the month
  int x = 0;      // its bar centre: the line's x
  std::string text;
  CRect label;  // the label's box
  bool labelled = false;
};
// Where the shown records change their month (the first shown record never counts), and which
// marks carry a label: one centred under its line, not left of 0, not overlapping the label
// before.
std::vector<MonthMark> MonthMarks(const std::vector<OpenBARecord>& records, const VisibleRange& v,
                                  const RECT& chart, const RECT& dateAxis,
                                  const std::function<int(const std::string&)>& textWidth);

}  // namespace openba
