#pragma once
// The strip of the intraday chart that new data at the right end of a series makes stale, and
// the record the series' drawing restarts from (its repaint anchor). Pure rules over the x of
// each record, so that the window only feeds them its axis.

#include <functional>

#include "qo/tick/TickChartDrawCache.h"

namespace tickrepaint {

// A record's x, or kNoX when its time is not a valid second of the day.
inline constexpr int kNoX = -2147483647 - 1;

struct StripInput {
  int count = 0;
  std::function<int(int)> xOf;
  int lineWidth = 1;
  int areaLeft = 0;
  int areaRight = 0;
  int extra = 0;  // pixels right of the newest record
  // The odd-lot lines: the walk starts below the newest record, the thresholds are one and
  // three pixels, the second qualifying record is the anchor, and no last index is kept.
  bool oddLot = false;
};

struct Strip {
  int left = 0;
  int right = 0;
  int xLast = 0;
};

// FALSE (empty strip, anchor untouched) when no record has a valid time. Otherwise the strip
// from the first record at least a line width left of the newest to the newest plus extra; the
// fourth such record (the second for the odd-lot lines) becomes the anchor, none at all resets
// it to the area's left edge, and one to three leave it as it was.
bool SearchStrip(const StripInput& in, SeriesAnchor* pAnchor, Strip* pOut);

}  // namespace tickrepaint
