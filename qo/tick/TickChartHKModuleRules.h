#pragma once
// The Hong Kong intraday chart module's strokes without a window: the price line by pixel
// column (each column's first move coloured against the column before, its high and low spans
// falling and rising), a benchmark's line, and the hourly time labels with their grid lines.

#include <cstdint>
#include <string>
#include <vector>

#include "qo/tick/HKChartScale.h"
#include "win/Geometry.h"

// One point of a line: pixels and the price it stands for.
struct HKLinePoint {
  int x = 0, y = 0;
  int32_t price = 0;
};

// A segment to draw with the pen of a colour slot (76 rising, 77 falling, 78 unchanged).
struct HKLineStroke {
  POINT from{}, to{};
  int slot = 78;
  bool operator==(const HKLineStroke& o) const {
    return from.x == o.from.x && from.y == o.from.y && to.x == o.to.x && to.y == o.to.y &&
           slot == o.slot;
  }
};

inline constexpr int kHKSlotRise = 76;
inline constexpr int kHKSlotFall = 77;
inline constexpr int kHKSlotFlat = 78;

// The main line from the reference point (opening the first column with the reference price)
// through the ticks in order; a point with x or y of 0 or less, or left of the current column,
// is skipped. Without bColoured every stroke is flat.
std::vector<HKLineStroke> HKChartMainLineStrokes(POINT start, int32_t ref,
                                                 const std::vector<HKLinePoint>& ticks,
                                                 bool bColoured);

// A benchmark's line: from the start to its first point, then through the points; a point with
// a negative coordinate or left of the previous one is skipped, and the pen only moves where
// this or the previous point has an x or y of 0 (the run starts at (0, 0)).
std::vector<HKLineStroke> HKChartBenchStrokes(POINT start, const std::vector<POINT>& points);

// One hour label of the time axis and the grid line beside it.
struct HKTimeLabel {
  int hour = 0;
  int x = 0;
  std::string text;  // "%d:00"
  bool drawn = false;  // the text and its tick mark
  bool grid = false;   // the grid line through the plotting rectangle
};

// The whole hours of the axis's sessions over the plotting rectangle; textHalf is half the width of
// a label's text, gap max(width of "0", 3), stripRight the right edge of the time strip.
std::vector<HKTimeLabel> HKChartTimeLabels(const CHKChartTimeAxis& axis, const RECT& plot,
                                           int stripRight, int gap,
                                           int (*textHalf)(const std::string&, void*), void* ctx);

// The line passes through the square: its vertex, the segment from the previous vertex, or the
// vertical extent of the ticks sharing the vertex's column.
struct HKLineHitInput {
  POINT vertex{};
  bool hasPrevious = false;
  POINT previous{};
  int columnTop = 0, columnBottom = 0;  // y extent of the column's ticks
};
bool HKChartLineHits(const HKLineHitInput& in, const RECT& square);
