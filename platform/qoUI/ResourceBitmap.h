#pragma once
// Bitmaps of the resource library: bitmap id N is the file bitmap/N.bitmap of the library's
// data folder (win::FindResourceFile), a Windows bitmap file (uncompressed, 1, 4, 8, 24 or 32
// bits per pixel).

#include <string>

#include "win/Gdi.h"

// Loads bitmap nID of the current resource library into bmp. FALSE when the library has no such
// bitmap or the file is not one we can read.
BOOL QOLoadResourceBitmap(UINT nID, CBitmap& bmp);
// The same from the bytes of a bitmap file.
BOOL QOLoadBitmapFromBytes(const std::string& bytes, CBitmap& bmp);
