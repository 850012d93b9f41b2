#pragma once
// Drawing routines of the maker's drawing library that the charts share.

#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;

class CDrawFunc {
 public:
  // A patterned line from (x1, y1) towards (x2, y2), its end point left out as LineTo does:
  // pixel k takes the colour when bit 7 - k % 8 of the pattern is set, else the background
  // (170 gives every other pixel).
  static void DrawArtLine(CDC* pDC, int x1, int y1, int x2, int y2, BYTE nPattern, COLORREF color,
                          COLORREF back);
  // Halo of a text: drawn in the colour one pixel down-right and one up-left of the rectangle.
  static void DrawAdumbrate(CDC* pDC, const std::string& text, const CRect& rect, COLORREF color,
                            UINT nFormat);
  // Filled rise (bUp) or fall arrow centred in the box; nAvail limits or centres the height.
  static void DrawArrow(CDC* pDC, bool bUp, COLORREF color, int x, int y, int width, int height,
                        int nAvail);
  // The unchanged mark "=": two 1-pixel lines from x + 1 to x + width - 2, at y + height / 3 + 1
  // and y + 2 * (height / 3).
  static void DrawEven(CDC* pDC, COLORREF color, int x, int y, int width, int height);
  // The x of a time on a session axis: left + 1 + (width - 2) * (t - start) / (end - start + 5),
  // kept within left .. right - 1.
  static int MapMinuteX(int nTime, int nStart, int nEnd, const CRect& rect);
  // A text icon: the rectangle filled in the back colour, the label centred on it in the text
  // colour with the DC's font (a label wider than the box is clipped to it). The DC's text
  // colour and background mode are put back.
  // The border of a rectangle, nWidth pixels inside it, in the colour (a rectangle no wider or
  // higher than twice the width is filled); nothing for an empty rectangle.
  static void DrawChartBorder(CDC* pDC, const CRect& rect, COLORREF color, int nWidth);
  static void DrawTextICON(CDC* pDC, const CRect& rect, const std::string& label, COLORREF crText,
                           COLORREF crBack);
};
