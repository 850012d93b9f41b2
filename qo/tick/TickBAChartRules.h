#pragma once
// The bid/ask chart's rules without a window: the minute series built from the symbol's tick
// lists, the sessions and their time axis, the value scale and the mappings of points, values
// and times to pixels, the difference bars and the drawing-tool areas. CTickBAChartWnd keeps the
// state and calls these; the symbol's lists come through BATickReader, so a test table works the
// same way as the stock key.

#include <functional>
#include <string>
#include <vector>

#include "win/Geometry.h"

// One minute of the series.
struct BAChartPoint {
  int minute = 0;     // seconds of the day of the minute's start (1 for midnight)
  int firstTick = 0;  // the minute's first tick index
  int endTick = 0;    // one past the last tick folded in
  double bidValue = 0;
  double askValue = 0;
  double tradeValue = 0;  // index-like symbols only
  double difference = 0;  // bidValue - askValue as built
};

// Where a partial repaint starts: the first point redrawn (-1: from the start) and its x, for
// the lines and for the bars.
struct BAPaintStart {
  int lineIndex = -1;
  int lineX = 0;
  int barIndex = -1;
  int barX = 0;
};

namespace bachart {

inline constexpr int kMaxSessions = 3;
// The tick list of the second sub-market's figures.
inline constexpr int kSubMarketTickList = 33;

// ---- Symbol rules ----

// 2 for symbol types 2, 4, 6, 9; 1 for type 1 (and 12, 16, 18, 23, 24 when extended); else -1.
int TickListKindOf(int symbolType, bool extended);
BOOL HasSubMarketChoice(int symbolType);
BOOL IsIndexLike(int symbolType);
// Minutes the last session runs on after its nominal end.
int SessionEndExtension(int symbolType);
int UnitStringIdOf(int symbolType);
// The first of the legend's and inspector's series strings.
int SeriesStringBase(int symbolType);
int SeriesCount(int symbolType);
// Text of a value ("%.*f", one decimal or none; type 2 in ten thousands).
std::string FormatSeriesValue(int symbolType, double value, bool oneDecimal);
// A tick's minute: t - t mod 60, 1 for midnight.
int MinuteOfTime(int t);

// ---- Sessions ----

struct BASessions {
  int starts[kMaxSessions] = {0, 0, 0};
  int ends[kMaxSessions] = {0, 0, 0};
};

// Session i from the packed HHMMhhmm numbers (tradeTimes[i], 0 or -1 missing) with the end
// extension of e minutes; later sessions keep what s holds when a number is missing.
void LoadSessionTimes(const int tradeTimes[kMaxSessions], int e, BASessions* s);
// 3 when session 2 is given, 2 when session 1 is, else 1 (0 or -1: not given).
int SessionCountOf(const int tradeTimes[kMaxSessions]);

// ---- Series building ----

// What a build pass reads of the symbol.
struct BATickReader {
  int symbolType = 0;
  int exchange = 0;
  int subMarket = 1;
  BASessions sessions;
  // Records of a tick list; a field of a record; the text of a field; a request of a list.
  std::function<int(int kind)> count;
  std::function<int(int kind, int index, int field)> field;
  std::function<std::string(int kind, int index, int field)> text;
  std::function<void(int kind)> request;
};

struct BASeries {
  std::vector<BAChartPoint> points;
  int maxAbsDifference = 0;
  BOOL noPositiveDifference = TRUE;
  double valueMin = 0;
  double valueMax = 0;
  void Clear() {
    points.clear();
    maxAbsDifference = 0;
  }
};

// One pass over the ticks from the resume index; TRUE when it ran (the scale is then set and
// rounded). reset starts from tick 0.
BOOL BuildSeries(const BATickReader& in, BOOL reset, BASeries* s);
// A trade tick's contribution: side code 2 to the bid, 1 to the ask; FALSE for a tick the
// sessions or the time reject.
BOOL ReadTradeSide(const BATickReader& in, int index, double* bid, double* ask, double* trade,
                   double* difference, BOOL* noPositive);
// The values of the second sub-market at a tick time: list 33 less lists 36 and 37.
BOOL ReadSubMarketValues(const BATickReader& in, int tickTime, BOOL withTrade, double* bid,
                         double* ask, double* trade, int* position);

// ---- Value scale ----

void RoundValueScale(double* valueMin, double* valueMax);
// The scale's span: hi = max(|min|, max), lo = max(min, 0).
void ScaleSpan(double valueMin, double valueMax, double* hi, double* lo);
// The strip of the difference bars: one sixth of the plot; 0 for an empty scale.
int StripHeight(double valueMin, double valueMax, int plotHeight);
// The line area and the bar strip of a plot.
void SplitPlot(const RECT& plot, double valueMin, double valueMax, RECT* lineRect, RECT* barRect);
int ValueToY(double value, double valueMin, double valueMax, const RECT& rect);
// A grid level's row in the line area.
int ValueToLineY(double v, double valueMin, double valueMax, const RECT& lineRect);

// ---- Time axis and points ----

int MapTimeToX(int t, int start, int end, const RECT& rect);
// The session rectangles of the plot (count 1 to 3).
void SessionRects(const RECT& plot, const BASessions& s, int count, RECT out[kMaxSessions]);
// A point's x over the sessions laid end to end; index 0 and minutes not positive at
// lineLeft + 1.
int RecordToX(const BASessions& s, int count, int index, int minute, const RECT& rect,
              int lineLeft);

// One hour of the time axis.
struct BAHourMark {
  int hour = 0;
  std::string text;  // "%d:00"
  int x = 0;         // the hour's x
  int labelX = 0;    // the label's left
  BOOL label = FALSE;
  BOOL line = FALSE;
};
// The hours of the axis with their labels (widths by textWidth) and dotted lines.
std::vector<BAHourMark> TimeAxisMarks(const RECT& plot, const RECT& labelRow, const BASessions& s,
                                      int count,
                                      const std::function<int(const std::string&)>& textWidth);

// ---- Difference bars ----

// The bar of a difference at x in the strip, and its colour slot (133 below zero, else 132).
RECT DifferenceBar(const RECT& barRect, int x, int d, int maxAbsDifference, int* slot);

// ---- Drawing-tool areas ----

struct BAValueRange {
  int low = 0;
  int high = 0;
};
// Area 0: the scale; area 1: a fifth of the scale below its bottom.
void AreaValueRanges(double valueMin, double valueMax, BAValueRange ranges[2]);
// Area 0 the line area, 1 the strip under it, others the union.
RECT AreaRectOf(int area, const RECT& lineRect, const RECT& barRect);
double AreaValueToY(double value, int low, int high, const RECT& rect);
double AreaYToValue(int y, int low, int high, const RECT& rect);

}  // namespace bachart
