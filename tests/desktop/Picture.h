#pragma once
// A picture of the screen (0xRRGGBB per pixel) and the checks made on its regions.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A rectangle of the screen: left and top inside, right and bottom outside.
struct CArea {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  std::string Text() const;
};

// A colour a region may hold: every channel within tolerance of rgb.
struct CColour {
  uint32_t rgb = 0;
  int tolerance = 0;
  bool Matches(uint32_t pixel) const;
  std::string Text() const;
};

// The pixels are a plain array, not a vector: a look overwrites every pixel of its picture, and
// the test code's unoptimised vector zeroed and destroyed 6 MB a pixel at a time.
class CPicture {
 public:
  CPicture() = default;
  CPicture(int width, int height) {
    Resize(width, height);
    if (m_size) std::memset(m_pixels.get(), 0, m_size * sizeof(uint32_t));
  }
  CPicture(const CPicture& other) { *this = other; }
  CPicture(CPicture&& other) noexcept { *this = std::move(other); }
  CPicture& operator=(const CPicture& other) {
    if (this != &other) {
      Resize(other.m_width, other.m_height);
      if (m_size) std::memcpy(m_pixels.get(), other.m_pixels.get(), m_size * sizeof(uint32_t));
    }
    return *this;
  }
  CPicture& operator=(CPicture&& other) noexcept {
    if (this != &other) {
      m_width = std::exchange(other.m_width, 0);
      m_height = std::exchange(other.m_height, 0);
      m_size = std::exchange(other.m_size, 0);
      m_capacity = std::exchange(other.m_capacity, 0);
      m_pixels = std::move(other.m_pixels);
    }
    return *this;
  }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool Empty() const { return m_size == 0; }
  uint32_t At(int x, int y) const { return m_pixels[size_t(y) * m_width + x]; }
  void Set(int x, int y, uint32_t rgb) { m_pixels[size_t(y) * m_width + x] = rgb; }
  // Another size; the pixels' storage is kept when it is large enough (a look refills one
  // picture). The pixels are left unset: the caller writes every one.
  void Resize(int width, int height) {
    m_width = width;
    m_height = height;
    m_size = size_t(width) * height;
    if (m_size > m_capacity) {
      m_pixels.reset(new uint32_t[m_size]);
      m_capacity = m_size;
    }
  }
  uint32_t* Row(int y) { return m_pixels.get() + size_t(y) * m_width; }

  // The area clipped to the picture.
  CArea Clip(const CArea& area) const;
  // Pixels of the area that differ from the same pixels of other (pictures of one size).
  long Differences(const CPicture& other, const CArea& area) const;
  // Pixels of the area that match the colour.
  long Count(const CArea& area, const CColour& colour) const;

  // As an 8-bit RGB PNG; false with a reason.
  bool WritePng(const std::filesystem::path& path, std::string* error) const;

 private:
  int m_width = 0;
  int m_height = 0;
  size_t m_size = 0;
  size_t m_capacity = 0;
  std::unique_ptr<uint32_t[]> m_pixels;
};
