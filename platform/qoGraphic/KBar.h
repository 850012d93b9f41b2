#pragma once
// The candle of one K-bar, as the quote lists draw it in a cell.

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;

class CKBar {
 public:
  // Draws the candle of open, high, low and close inside the rectangle: prices from the lower
  // bound (bottom edge) to the upper bound (top edge); when the bounds leave out a price or do not
  // make a range, the bar's own low and high span the rectangle. The wick is drawn in the border
  // colour at the centre column, the body from open to close (at least one pixel high) filled in
  // the fill colour and, when it is more than two pixels wide and high, framed in the border
  // colour. Nothing for an empty rectangle or
  // prices that are not above 0.
  static void DrawKBar(CDC* pDC, const CRect& rect, int open, int high, int low, int close,
                       int upper, int lower, COLORREF fill, COLORREF border);
  // The pixel row of a price between the bounds in a rectangle.
  static int PriceToY(const CRect& rect, int price, int upper, int lower);
};
