#pragma once
// Pieces the symbol-list grids share (the tick pane's list grid and
// the sector index list's grid), so that each keeps its own class yet measures and paints
// these the same way.

#include <string>

#include "win/Geometry.h"

class CColorScheme;
class CDC;
class CFontRef;
class CWnd;

// The font's own height, else the height of a wide glyph in it; 0 without a font.
int GridTextHeight(CFontRef* pFont);
// Fills the rectangle with the scheme's colour of the slot.
void FillGridBack(CDC* pDC, const CRect& rect, CColorScheme* pScheme, int nSlot);
// Whether x, y falls on a symbol's name as a name cell shows it: after the expand mark and
// nPad pixels, no wider than the cell. FALSE without a font.
BOOL HitSymbolNameText(CWnd* pWnd, CFontRef* pFont, const std::string& symbol, int nPad, int x,
                       int y, const CRect& cell);

