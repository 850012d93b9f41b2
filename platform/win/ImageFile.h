#pragma once
// Writing a bitmap's pixels as a picture file through the toolkit's image writers.

#include <string>

#include "win/Types.h"

namespace win {

enum class ImageFormat { Bmp, Png };

// The format a file name asks for: ".png" (any case) is PNG, everything else BMP.
ImageFormat ImageFormatOf(const std::string& path);
// Writes the bitmap (native path); FALSE without a bitmap or when the file cannot be written.
BOOL SaveBitmapFile(HBITMAP hBitmap, const std::string& path, ImageFormat format);

}  // namespace win
