/*
 * Works out strokes, hour labels and line hits from pixel positions and session times, keeping no
 * state between calls. The main line gathers the ticks that share a pixel column and emits them
 * together when the column closes, while a benchmark's line is emitted point by point. An hour
 * whose text finds no room stays in the list, because its grid line may still be wanted. The hit
 * test judges one vertex that the caller has prepared.
 */
#include "qo/tick/TickChartHKModuleRules.h"

#include <algorithm>
#include <cstdio>

#include "qo/tick/TickChartWnd.h"

namespace {

struct HkColumn {
  int x = 0;
  POINT first{}, last{}, high{}, low{};
  int32_t firstPrice = 0, lastPrice = 0;
};

int HkSlotOf(int32_t price, int32_t before, bool bColoured) {
  if (!bColoured) return kHKSlotFlat;
  return price > before ? kHKSlotRise : price < before ? kHKSlotFall : kHKSlotFlat;
}

}  // namespace

std::vector<HKLineStroke> HKChartMainLineStrokes(POINT start, int32_t ref,
                                                 const std::vector<HKLinePoint>& ticks,
                                                 bool bColoured) {
  std::vector<HKLineStroke> out;
  POINT pen = start;
  int32_t before = ref;
  HkColumn col;
  col.x = start.x;
  col.first = col.last = col.high = col.low = start;
  col.firstPrice = col.lastPrice = ref;
  // With start (10,50), ref 100 and ticks (10,40) at 101, (10,60) at 99, (12,55) at 100, column 10
  // closes with a falling span between y 40 and 60, and the pen leaves (10,60) at 99. The move to
  // column 12 therefore rises.
  auto close = [&]() {
    out.push_back({pen, col.first, HkSlotOf(col.firstPrice, before, bColoured)});
    // The column's high down to its last point falls, its low up to it rises.
    if (col.high.y != col.last.y)
      out.push_back({col.last, col.high, bColoured ? kHKSlotFall : kHKSlotFlat});
    if (col.low.y != col.last.y)
      out.push_back({col.last, col.low, bColoured ? kHKSlotRise : kHKSlotFlat});
    pen = col.last;
    before = col.lastPrice;
  };
  for (const HKLinePoint& t : ticks) {
    if (t.x <= 0 || t.y <= 0 || t.x < col.x) continue;
    const POINT p{t.x, t.y};
    if (t.x == col.x) {
      if (p.y < col.high.y) col.high = p;
      if (p.y > col.low.y) col.low = p;
      col.last = p;
      col.lastPrice = t.price;
      continue;
    }
    close();
    col.x = t.x;
    col.first = col.last = col.high = col.low = p;
    col.firstPrice = col.lastPrice = t.price;
  }
  // The loop closes a column when a later one begins, so the last column needs this call. With no
  // ticks it yields one flat stroke of zero length at start.
  close();
  return out;
}

std::vector<HKLineStroke> HKChartBenchStrokes(POINT start, const std::vector<POINT>& points) {
  std::vector<HKLineStroke> out;
  if (points.empty()) return out;
  POINT pen = start;
  bool first = true;
  POINT prev{0, 0};
  for (const POINT& p : points) {
    if (p.x < 0 || p.y < 0 || p.x < prev.x) continue;
    if (first) {
      out.push_back({start, p, kHKSlotFlat});
      first = false;
    }
    const bool move = p.x == 0 || p.y == 0 || prev.x == 0 || prev.y == 0;
    if (!move) out.push_back({pen, p, kHKSlotFlat});
    pen = p;
    prev = p;
  }
  return out;
}

std::vector<HKTimeLabel> HKChartTimeLabels(const CHKChartTimeAxis& axis, const RECT& plot,
                                           int stripRight, int gap,
                                           int (*textHalf)(const std::string&, void*), void* ctx) {
  const HKChartSessions& s = axis.GetSessions();
  std::vector<HKTimeLabel> out;
  bool any = false;
  int lastEnd = 0;
  const int starts[2] = {s.s0, s.s1}, ends[2] = {s.e0, s.e1};
  for (int i = 0; i < 2; ++i) {
    if (starts[i] == ends[i] || starts[i] < 0 || ends[i] < 0) continue;
    // Rounds the session start up to a whole hour: 34200 (9:30) gives 10, 32400 (9:00) gives 9.
    int hour = (starts[i] + 3599) / 3600;
    // When the second session begins where the first ended, say at 12:00, the first has already
    // listed that hour.
    if (i == 1 && s.e0 % 86400 == s.s1 % 86400) ++hour;
    for (; hour <= ends[i] / 3600; ++hour) {
      HKTimeLabel l;
      l.hour = hour;
      l.x = axis.TimeToX(plot.left, plot.right, hour * 3600);
      char text[16];
      std::snprintf(text, sizeof text, "%d:00", hour);
      l.text = text;
      const int w = textHalf ? textHalf(l.text, ctx) : 0;
      // With w 15 and gap 6, a label drawn at x 100 sets lastEnd to 121, so one at x 130, whose
      // text would begin at 115, loses its text.
      if ((!any || l.x - w > lastEnd) && l.x + w < stripRight) {
        l.drawn = true;
        any = true;
        lastEnd = l.x + w + gap;
      }
      l.grid = l.x != plot.left + 1 && l.x != plot.right - 1;
      out.push_back(l);
    }
  }
  return out;
}

bool HKChartLineHits(const HKLineHitInput& in, const RECT& square) {
  auto inside = [&](int x, int y) {
    return x >= square.left && x < square.right && y >= square.top && y < square.bottom;
  };
  if (inside(in.vertex.x, in.vertex.y)) return true;
  // The corners of the square are its outermost pixels.
  const RECT corners{square.left, square.top, square.right - 1, square.bottom - 1};
  if (in.hasPrevious &&
      CTickChartWnd::SegmentCrossesRect(in.previous.x, in.previous.y, in.vertex.x, in.vertex.y,
                                        corners))
    return true;
  return in.vertex.x >= square.left && in.vertex.x < square.right &&
         in.columnTop < square.bottom && in.columnBottom >= square.top;
}
