#pragma once
// A picture of the screen (0xRRGGBB per pixel) and the checks made on its regions.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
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

// Leaves a vector's new elements unset: a look overwrites every pixel of its picture, and
// zeroing 6 MB first cost as much as the copy.
template <class T>
struct CUnsetAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = CUnsetAllocator<U>;
  };
  CUnsetAllocator() = default;
  template <class U>
  CUnsetAllocator(const CUnsetAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};

class CPicture {
 public:
  CPicture() = default;
  CPicture(int width, int height)
      : m_width(width), m_height(height), m_pixels(size_t(width) * height, 0) {}
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool Empty() const { return m_pixels.empty(); }
  uint32_t At(int x, int y) const { return m_pixels[size_t(y) * m_width + x]; }
  void Set(int x, int y, uint32_t rgb) { m_pixels[size_t(y) * m_width + x] = rgb; }
  // Another size; the pixels' storage is kept when the size stays (a look refills one picture).
  // New pixels are left unset: the caller writes every one.
  void Resize(int width, int height) {
    m_width = width;
    m_height = height;
    m_pixels.resize(size_t(width) * height);
  }
  uint32_t* Row(int y) { return m_pixels.data() + size_t(y) * m_width; }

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
  std::vector<uint32_t, CUnsetAllocator<uint32_t>> m_pixels;
};
