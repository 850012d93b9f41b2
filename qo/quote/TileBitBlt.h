#pragma once
// Copies an off-screen drawing to its target: in one piece on the screen, in tiles of 50 x 50
// through a small bitmap for a printer, whose drivers take large bitmaps badly.

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;
struct RECT;

// The rect of pSrc to the same place of pDst: one BitBlt on the screen, tile by tile through a
// 50 x 50 bitmap when bPrint is set. FALSE when a DC is missing or a copy fails.
BOOL TileBitBlt(CDC* pDst, CDC* pSrc, const RECT& rc, BOOL bPrint);
// Copies srcRect of the bitmap selected in the memory DC to dstRect of pDst, stretched to fit.
BOOL StretchDIBCopy(CDC* pDst, CDC* pMemDC, CRect dstRect, CRect srcRect);
