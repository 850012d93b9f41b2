#pragma once
// Copies an off-screen drawing to its target: in one piece on the screen, in tiles for a
// printer, whose drivers take large bitmaps badly.

#include "win/Types.h"

class CDC;
struct RECT;

// The rectangle of pSrc to the same place of pDst: one BitBlt, or 50 x 50 tiles when bPrint is
// set. FALSE when a DC is missing or a copy fails.
BOOL TileBitBlt(CDC* pDst, CDC* pSrc, const RECT& rc, BOOL bPrint);
