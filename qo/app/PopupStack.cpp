/*
 * Moves one candidate rectangle past the open popups and returns its bottom-right corner. A 300 by
 * 170 popup anchored at (1000, 700) over an equal one becomes (700, 360, 1000, 530), so the answer
 * is (1000, 530).
 */
#include "qo/app/PopupStack.h"

CPoint PlaceStackedAnchor(CSize size, CPoint anchor, const std::vector<CRect>& others) {
  const int X = anchor.x;
  const int Y = anchor.y;
  CRect candidate(X - size.cx, Y - size.cy, X, Y);
  auto inBounds = [&](const CRect& rc) { return rc.left >= 0 && rc.bottom <= Y && rc.right <= X; };
  for (const CRect& other : others) {
    CRect overlap;
    if (overlap.IntersectRect(&candidate, &other)) {
      candidate = CRect(other.right - size.cx, other.top - size.cy, other.right, other.top);
      if (candidate.top < 0) {
        candidate = CRect(other.left - size.cx, Y - size.cy, other.left, Y);
        if (candidate.top < 0) return anchor;
      }
    } else if (candidate.top < 0) {
      return anchor;
    }
    if (!inBounds(candidate)) return anchor;
  }
  if (inBounds(candidate) && candidate.top >= 0) return candidate.BottomRight();
  return anchor;
}
