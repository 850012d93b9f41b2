#pragma once
// Small drawing pieces shared by quote cells, charts and indicators: doubled text and the
// filled up/down arrow of a change mark.

#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;

// Draws the text twice in the colour, at the rectangle moved by (+1, +1) and by (-1, -1), so
// that the text drawn over it afterwards gets a halo; the DC's text colour is put back.
void DrawShadowText(CDC* pDC, std::string text, CRect rect, COLORREF color, UINT nFormat);

// A filled arrow in the colour, centred in the box (x, y, width, height): its head about 6/7 of
// the width, its length about 5/7 of the height. A box lower than nAvail is centred in it; one
// higher is cut to it (nAvail 0: no limit).
void DrawUpDownArrow(CDC* pDC, bool bUp, COLORREF color, int x, int y, int width, int height,
                     int nAvail);
