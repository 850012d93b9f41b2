#pragma once
// Drawing routines of the maker's drawing library that the charts share.

#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;

class CDrawFunc {
 public:
  // Halo of a text: drawn in the colour one pixel down-right and one up-left of the rectangle.
  static void DrawAdumbrate(CDC* pDC, const std::string& text, const CRect& rect, COLORREF color,
                            UINT nFormat);
  // Filled rise (bUp) or fall arrow centred in the box; nAvail limits or centres the height.
  static void DrawArrow(CDC* pDC, bool bUp, COLORREF color, int x, int y, int width, int height,
                        int nAvail);
};
