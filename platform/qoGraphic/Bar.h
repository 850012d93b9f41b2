#pragma once
// A volume bar of the drawing library: a share of a rectangle proportional to value / maximum,
// filled in one colour.

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;

class CBar {
 public:
  // Anchoring of the filled share.
  static constexpr int kFromLeft = 2;
  static constexpr int kFromRight = 3;

  // Fills value / maximum of the rectangle's width, from the right edge for kFromRight and from
  // the left for any other flag. Nothing for an empty rectangle, a maximum of 0 or less or a
  // value of 0 or less; a value above the maximum fills the whole width.
  static void DrawBar(CDC* pDC, const CRect& rect, double maximum, double value, COLORREF color,
                      int nFlag);
};
