// Painting of the intraday chart: the buffer and clip, the order of the steps, the series of
// the price area, the frames, and where each series starts on a partial repaint.

#include <algorithm>

#include "qo/tick/TickChartPaint.h"

namespace tickpaint {

int FindStartIndex(const StartSearch& s, const std::function<bool(int, int*)>& xOfRecord) {
  if (s.anchorIndex < 0) return 0;
  const int clipWidth = s.clip.Width();
  if (clipWidth >= s.area.Width()) return 0;
  for (const CRect& u : s.labelUnions)
    if (u.Width() >= 1 && clipWidth >= u.Width()) return 0;

  const int limit = s.clip.left - s.margin;
  if (s.rule == StartRule::kOnePointPlain) {
    if (s.anchorX < s.clip.left) return s.anchorIndex;
  } else if (s.anchorX < std::max(limit, 0)) {
    return s.anchorIndex;
  }
  if (!xOfRecord) return 0;

  if (s.rule == StartRule::kFourPoint) {
    int walkLimit = std::max(limit, static_cast<int>(s.area.left));
    int counted = 0;
    for (int i = s.anchorIndex - 1; i >= 0; --i) {
      int x = 0;
      if (!xOfRecord(i, &x) || x > walkLimit) continue;
      walkLimit = x - s.margin;
      if (++counted == 4) return i;
    }
    return 0;
  }
  const int walkLimit =
      s.rule == StartRule::kOnePoint ? std::max(static_cast<int>(s.area.left), limit) : limit;
  for (int i = s.anchorIndex - 1; i >= 0; --i) {
    int x = 0;
    if (xOfRecord(i, &x) && x < walkLimit) return i;
  }
  return 0;
}

}  // namespace tickpaint
