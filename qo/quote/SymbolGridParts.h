#pragma once
// Pieces the symbol-list grids and the windows around them share (the tick pane's list grid and
// derived list, the sector index list and its grid), so that each keeps its own class yet
// measures, paints and scrolls these the same way.

#include <string>

#include "win/Geometry.h"

class CColorScheme;
class CDC;
class CFlatScrollbar;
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

// The height of a wide glyph in the font on the window's DC; -1 without a font or window.
int WindowTextHeight(CWnd* pWnd, CFontRef* pFont);
// Sets the list's bar: range nMin..nMax (-1 either: left as it is), the position unless -1, the
// page unless 0 or -1; no-op for a bar not created.
void SetListBarInfo(CFlatScrollbar& bar, int nMin, int nMax, int nPos, int nPage);
// A whole wheel notch pages the list through its bar while the bar is needed; FALSE otherwise.
BOOL WheelPagesList(CWnd* pWnd, const CFlatScrollbar& bar, BOOL bBarNeeded, short zDelta);
