#pragma once
// The bitmap-saving library: writes a bitmap as a device-independent bitmap file (BMP), or as a
// PNG file when the path ends in ".png".

#include "win/Types.h"

// nFlags is kept for the callers; no flag changes the file. FALSE when nothing was written.
BOOL SaveDIB(LPCSTR lpszPath, HBITMAP hBitmap, int nFlags);
