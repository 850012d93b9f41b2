#pragma once
// Small drawing pieces shared by quote cells, charts and indicators: marks and arrows, bars, lines,
// doubled text, gradients and the fitting of a number into a cell. Each puts back the pen, brush,
// font, text and background colours and modes it changes and frees what it creates.

#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;
class CFontRef;

// The range of a bar column of a quote table: the signed bars use the first pair, the positive
// bars the second.
struct CColumnBarStats {
  double m_dMax = 0.0;
  double m_dMin = 0.0;
  double m_dMax2 = 0.0;
  double m_dMin2 = 0.0;
};

// Draws the text twice in the colour, at the rectangle moved by (+1, +1) and by (-1, -1), so
// that the text drawn over it afterwards gets a halo; the DC's text colour is put back.
void DrawShadowText(CDC* pDC, std::string text, CRect rect, COLORREF color, UINT nFormat);

// A filled arrow in the colour, centred in the box (x, y, width, height): its head about 6/7 of
// the width, its length about 5/7 of the height. A box lower than nAvail is centred in it; one
// higher is cut to it (nAvail 0: no limit).
void DrawUpDownArrow(CDC* pDC, bool bUp, COLORREF color, int x, int y, int width, int height,
                     int nAvail);

// The flat mark "=": two 1-pixel lines from x + 1 to x + width - 2 at a third and two thirds of
// the height.
void DrawFlatMark(CDC* pDC, COLORREF color, int x, int y, int width, int height);

// One mark per character of the text ("U" up arrow, "D" down arrow, "E" flat mark, anything
// else a gap), each as wide as "s" in the font, right-aligned in room for 12 marks. Returns an
// empty text (the cell shows the marks instead of it).
std::string DrawTrendMarks(CDC* pDC, CFontRef* pFont, int left, int top, int right, int bottom,
                           std::string marks, COLORREF flatColor, COLORREF upColor,
                           COLORREF downColor);

// A filled triangle inside the rect less one pixel on each side: up with its apex at the top
// centre, down with its apex at the bottom centre.
void DrawUpDownTriangle(CDC* pDC, CRect rect, COLORREF color, BOOL bUp);

// A vertical (x1 = x2) or horizontal (y1 = y2) 1-pixel line as a filled rect; other lines draw
// nothing. nUnused is not read.
void DrawSolidLine(CDC* pDC, int x1, int y1, int x2, int y2, int nUnused, COLORREF color);

// An outlined triangle with a black and a white pen for a raised look; nUp 1 up, 0 down, other
// values draw nothing.
void DrawBevelTriangle(CDC* pDC, int nUp, int left, int top, int right, int bottom);

// The pixel row of a value between minimum and maximum in the band top..bottom, never bottom or
// below it. nUnused is not read.
int ScaleValueToPixel(double value, double minimum, double maximum, int top, int nUnused,
                      int bottom);

// A framed two-part bar: the first part over firstPercent of the frame from the left, the second
// over the rest. Both 0: the frame is filled with its colour unless bNoFill is set.
void DrawRatioBar(CDC* pDC, CRect rect, COLORREF firstColor, double firstPercent,
                  COLORREF secondColor, double secondPercent, COLORREF frameColor, BOOL bNoFill);

// A bar from the left proportional to the value against the larger of |max| and |min| of the
// column, on the background colour; "-" or "+" for values beyond the range.
void DrawSignedBar(CDC* pDC, const CColumnBarStats& stats, CRect rect, COLORREF positiveColor,
                   COLORREF negativeColor, double value, COLORREF backColor);
// The same against the second range for values that are never drawn negative.
void DrawPositiveBar(CDC* pDC, const CColumnBarStats& stats, CRect rect, COLORREF color,
                     double value);

// A two-colour gradient over the rect, nMode 0 horizontal, 1 vertical; the API's result, 0 for
// a null DC or an empty rect.
BOOL GradientFillRect(CDC* pDC, CRect rect, COLORREF startColor, COLORREF endColor, int nMode);

// Where a number goes in a cell and whether it shows at all: *pAlign 0 left or 2 right; the text
// is emptied when not even "1" (or "..." for text fields) fits. Without a DC or font, or for an
// empty cell, the text is emptied.
void FitCellText(CDC* pDC, CFontRef* pFont, std::string* pText, int* pAlign, CRect cell,
                 int nField);

// A text wider than right - left becomes "..." and the longest end of the text that fits with
// it. nUnused is not read.
void FitTextWithLeadingEllipsis(CDC* pDC, CFontRef* pFont, std::string* pText, int left,
                                int nUnused, int right);
