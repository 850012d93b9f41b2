#pragma once
// Pieces the two-list ranking windows share. COrderCancelRankWnd keeps its own state apart from
// CRankBase, so what both do the same (the markets offered, bar colours, scroll steps, the row
// under the mouse) lives here as free functions. UI thread only.

#include <string>

#include "win/Geometry.h"

class CColorScheme;
class CDC;
class CFont;
class CFlatScrollbar;
class CStockKey;
class CTickModeData;
class CWnd;

// The fonts a ranked list draws with: title, header row, text cells, digit cells (null where
// the mode has none).
struct RankListFonts {
  CFont* title = nullptr;
  CFont* header = nullptr;
  CFont* text = nullptr;
  CFont* digits = nullptr;
};

RankListFonts PickRankListFonts(CTickModeData& mode);
// The part of the window a paint covers: its clip box, the whole client when that is empty.
CRect RankPaintClip(CWnd* pWnd, const CRect& client);
// Copies the clip from the pane's buffer onto the window's DC.
void BlitRankBuffer(CDC* pDC, CDC* pBuffer, const CRect& clip);
// FALSE for a symbol of an exchange other than the two ranked ones, or of one the login does not
// grant; TRUE without a symbol.
BOOL IsRankExchangeAvailable(CStockKey* pKey);
// The colour of a ranked symbol's name: its own colour, or slot 430 when that is merely its
// kind's colour (no colour of its own); 0 without a scheme.
COLORREF RankNameColor(const std::string& symbolId, CColorScheme* pScheme);
// Both bars take the scheme's style (no-op without a scheme or for a bar not created).
void RecolorRankBars(CColorScheme* pScheme, CFlatScrollbar& vBar, CFlatScrollbar& hBar);
// Moves *pPos by a scroll code: a line (vertical bar's line codes, horizontal bar's arrow-key
// codes), a page less one, or the thumb. FALSE for a code the bar does not take.
BOOL StepRankScroll(UINT nCode, UINT nThumb, BOOL bHorizontal, int nPage, int* pPos);
// The bar's page (0 when it has no information).
int RankBarPage(const CFlatScrollbar& bar);
// Sets the bar to pos clipped to min..max - page + 1; FALSE when unchanged or not created.
BOOL MoveRankBar(CFlatScrollbar& bar, int nPos);
// The row under a point: list * nRows + row, or -1 outside the area or the lists' rows.
int HitRankRow(const RECT& area, const RECT (&rows)[2], int nRowHeight, int nRows, CPoint point);
