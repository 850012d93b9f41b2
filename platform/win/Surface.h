#pragma once
// A window's or memory DC's pixels: a 32-bit RGB image that drawing lands in and that a test
// can read back pixel by pixel.

#include <memory>

#include "win/Geometry.h"
#include "win/Types.h"

namespace win {

namespace detail {
struct SurfaceData;
}

class CSurface {
 public:
  CSurface();
  CSurface(int cx, int cy);  // white
  ~CSurface();
  CSurface(const CSurface& other);
  CSurface& operator=(const CSurface& other);
  CSurface(CSurface&&) noexcept;
  CSurface& operator=(CSurface&&) noexcept;

  // Keeps the overlapping content; the new area is white. Negative sizes count as 0.
  void Resize(int cx, int cy);
  int Width() const;
  int Height() const;
  BOOL IsEmpty() const { return Width() <= 0 || Height() <= 0; }

  // CLR_INVALID outside the image.
  COLORREF GetPixel(int x, int y) const;
  void SetPixel(int x, int y, COLORREF colour);
  // Clipped to the image; right and bottom are outside.
  void Fill(const RECT& rc, COLORREF colour);
  // Copies src's rectangle rcSrc so that its top-left lands on (x, y), clipped on both sides.
  void CopyFrom(const CSurface& src, const RECT& rcSrc, int x, int y);

 private:
  friend struct detail::SurfaceData;
  std::unique_ptr<detail::SurfaceData> m_p;
};

}  // namespace win
