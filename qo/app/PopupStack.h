#pragma once
// Where a new popup goes among the ones already stacked at the bottom right of the screen.

#include <vector>

#include "win/Geometry.h"

// The new popup's anchor (its bottom-right corner) for a popup of that size starting at anchor,
// with the open popups' rectangles in list order. One walk of the list: a popup the candidate
// covers sends it straight above that popup, or, when that leaves the screen's top, to its left
// with the bottom at the anchor; the walk gives up when the candidate leaves the screen's top or
// the bounds (left >= 0, bottom <= anchor.y, right <= anchor.x). Giving up keeps the anchor, so
// the new popup covers older ones.
CPoint PlaceStackedAnchor(CSize size, CPoint anchor, const std::vector<CRect>& others);
