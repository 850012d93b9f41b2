#pragma once
// Copies an off-screen drawing to its target: in one piece on the screen, in tiles of 50 x 50
// through a small bitmap for a printer, whose drivers take large bitmaps badly.

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;

// The rect (left, top, right, bottom) of pSrc to the same place of pDst: one BitBlt when bDirect
// is set, else tile by tile through a 50 x 50 bitmap. FALSE when a DC is missing or a copy
// fails.
BOOL TileBitBlt(CDC* pDst, CDC* pSrc, int left, int top, int right, int bottom, BOOL bDirect);
// Copies srcRect of the bitmap selected in the memory DC to dstRect of pDst, stretched to fit.
BOOL StretchDIBCopy(CDC* pDst, CDC* pMemDC, CRect dstRect, CRect srcRect);
