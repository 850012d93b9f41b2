/*
 * Compares and counts pixels of a picture and saves it as a PNG. Both counting methods cut the
 * area with Clip first, since At checks no bounds. Saving builds the whole file in memory: raw
 * rows are packed by zlib, wrapped in chunks by the helpers below, and written in one go at the
 * end.
 */
#include "desktop/Picture.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

void PutBe32(std::string& out, uint32_t v) {
  out += static_cast<char>(v >> 24);
  out += static_cast<char>(v >> 16);
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}

// The length counts the data alone, while the CRC covers type and data, so those two are joined
// first. type must point to at least four characters.
void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  std::string body(type, 4);
  body += data;
  out += body;
  PutBe32(out, static_cast<uint32_t>(::crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                             static_cast<uInt>(body.size()))));
}

}  // namespace

std::string CArea::Text() const {
  return "(" + std::to_string(left) + "," + std::to_string(top) + ")-(" + std::to_string(right) +
         "," + std::to_string(bottom) + ")";
}

// The top byte is ignored. With rgb 0xFF8000 and tolerance 8, 0xF77808 matches, each channel being
// 8 away; 0xF67808 does not, its red being 9 away.
bool CColour::Matches(uint32_t pixel) const {
  for (int shift : {16, 8, 0}) {
    const int a = static_cast<int>((pixel >> shift) & 0xFF);
    const int b = static_cast<int>((rgb >> shift) & 0xFF);
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

std::string CColour::Text() const {
  char text[48];
  std::snprintf(text, sizeof(text), "#%06X (within %d)", rgb & 0xFFFFFF, tolerance);
  return text;
}

CArea CPicture::Clip(const CArea& area) const {
  CArea a = area;
  // An area wholly outside collapses: at width 3, left 50 and right 60 both become 3, so loops
  // over it do nothing.
  a.left = std::clamp(a.left, 0, m_width);
  a.right = std::clamp(a.right, 0, m_width);
  a.top = std::clamp(a.top, 0, m_height);
  a.bottom = std::clamp(a.bottom, 0, m_height);
  return a;
}

long CPicture::Differences(const CPicture& other, const CArea& area) const {
  // -1 sets unequal sizes apart from a count of 0, and keeps other.At inside its array, as the
  // clip uses this picture's size.
  if (other.m_width != m_width || other.m_height != m_height) return -1;
  const CArea a = Clip(area);
  long n = 0;
  for (int y = a.top; y < a.bottom; ++y)
    for (int x = a.left; x < a.right; ++x) n += At(x, y) != other.At(x, y);
  return n;
}

long CPicture::Count(const CArea& area, const CColour& colour) const {
  const CArea a = Clip(area);
  long n = 0;
  for (int y = a.top; y < a.bottom; ++y)
    for (int x = a.left; x < a.right; ++x) n += colour.Matches(At(x, y));
  return n;
}

bool CPicture::WritePng(const std::filesystem::path& path, std::string* error) const {
  std::string raw;
  raw.reserve(size_t(m_height) * (size_t(m_width) * 3 + 1));
  for (int y = 0; y < m_height; ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < m_width; ++x) {
      const uint32_t p = At(x, y);
      raw += static_cast<char>(p >> 16);
      raw += static_cast<char>(p >> 8);
      raw += static_cast<char>(p);
    }
  }
  // packedSize goes in as the room available, the worst case for this input, and comes back as the
  // bytes used; packed is then cut to it.
  uLongf packedSize = ::compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (::compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  6) != Z_OK) {
    *error = "cannot pack the picture";
    return false;
  }
  packed.resize(packedSize);
  std::string header;
  PutBe32(header, static_cast<uint32_t>(m_width));
  PutBe32(header, static_cast<uint32_t>(m_height));
  // The explicit length keeps the zero bytes, where a plain C string would end.
  header +=
      std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", std::string());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  if (!out) {
    *error = "cannot write " + path.string();
    return false;
  }
  return true;
}
