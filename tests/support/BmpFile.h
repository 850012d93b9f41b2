#pragma once
// A 24-bit BMP file of the given pixels (row by row from the top), as the resource library keeps
// bitmaps: for tests that load pictures through it.

#include <cstdint>
#include <string>
#include <vector>

#include "win/Types.h"

inline std::string BmpFile(int width, int height, const std::vector<COLORREF>& px) {
  const int stride = ((width * 3 + 3) / 4) * 4;
  std::string b(54 + static_cast<size_t>(stride * height), '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<uint32_t>(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF c = px[static_cast<size_t>(y * width + x)];
      const size_t at = 54 + static_cast<size_t>((height - 1 - y) * stride + x * 3);
      b[at] = static_cast<char>(GetBValue(c));
      b[at + 1] = static_cast<char>(GetGValue(c));
      b[at + 2] = static_cast<char>(GetRValue(c));
    }
  return b;
}
