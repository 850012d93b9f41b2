#include "qoUI/ResourceBitmap.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "win/Module.h"
#include "win/Path.h"

namespace {

uint32_t U32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) |
                               (static_cast<uint8_t>(b[at + 1]) << 8));
}

}  // namespace

BOOL QOLoadBitmapFromBytes(const std::string& b, CBitmap& bmp) {
  // File header (14 bytes) and an info header of at least 40 bytes.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return FALSE;
  const uint32_t dataAt = U32(b, 10);
  const uint32_t infoSize = U32(b, 14);
  if (infoSize < 40 || 14 + static_cast<size_t>(infoSize) > b.size()) return FALSE;
  const int32_t width = static_cast<int32_t>(U32(b, 18));
  const int32_t rawHeight = static_cast<int32_t>(U32(b, 22));
  const uint16_t bits = U16(b, 28);
  const uint32_t compression = U32(b, 30);
  uint32_t colours = U32(b, 46);
  if (width <= 0 || width > 16384 || rawHeight == 0 || rawHeight < -16384 || rawHeight > 16384)
    return FALSE;
  // Only plain pixels (BI_RGB, or BI_BITFIELDS with the usual masks for 32 bits).
  if (compression != 0 && !(compression == 3 && bits == 32)) return FALSE;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return FALSE;
  const bool bottomUp = rawHeight > 0;
  const int height = bottomUp ? rawHeight : -rawHeight;
  std::vector<uint32_t> palette;
  if (bits <= 8) {
    if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
    const size_t at = 14 + infoSize;
    if (at + colours * 4 > b.size()) return FALSE;
    for (uint32_t i = 0; i < colours; ++i) palette.push_back(U32(b, at + i * 4) & 0xffffff);
  }
  const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  if (dataAt > b.size() || stride * static_cast<size_t>(height) > b.size() - dataAt) return FALSE;
  std::vector<uint32_t> px(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const size_t row = dataAt + stride * static_cast<size_t>(bottomUp ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      uint32_t v = 0;
      const size_t ux = static_cast<size_t>(x);
      switch (bits) {
        case 32:
          v = U32(b, row + ux * 4) & 0xffffff;
          break;
        case 24:
          v = static_cast<uint8_t>(b[row + ux * 3]) |
              (static_cast<uint8_t>(b[row + ux * 3 + 1]) << 8) |
              (static_cast<uint8_t>(b[row + ux * 3 + 2]) << 16);
          break;
        default: {
          const size_t bit = ux * bits;
          const uint8_t byte = static_cast<uint8_t>(b[row + bit / 8]);
          const unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
          v = index < palette.size() ? palette[index] : 0;
        }
      }
      px[static_cast<size_t>(y) * static_cast<size_t>(width) + ux] = v;  // 0x00RRGGBB
    }
  }
  bmp.DeleteObject();
  return bmp.CreateBitmap(width, height, 1, 32, px.data());
}

BOOL QOLoadResourceBitmap(UINT nID, CBitmap& bmp) {
  const std::string path = win::FindResourceFile(AfxGetResourceHandle(), "bitmap", nID);
  std::string bytes;
  if (path.empty() || !win::ReadFileBytes(path, bytes)) return FALSE;
  return QOLoadBitmapFromBytes(bytes, bmp);
}
