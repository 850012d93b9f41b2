#pragma once
// Private: the image behind a CSurface, for the layer's own .cpp files.

#include <QImage>

#include "win/Surface.h"

namespace win::detail {

// Format_RGB32. The image is made on its first use: until then the surface is white at its size,
// so a window laid out many times while it is built allocates its image once, when it is first
// drawn or shown. Never null once used with a size (unless the allocation failed, which leaves
// the surface empty).
struct SurfaceData {
  mutable QImage image;  // null, or width x height
  mutable int width = 0;
  mutable int height = 0;
  const QImage& Made() const;
  static QImage& Image(CSurface& s) { return const_cast<QImage&>(s.m_p->Made()); }
  static const QImage& Image(const CSurface& s) { return s.m_p->Made(); }
};

inline QImage& SurfaceImage(CSurface& s) { return SurfaceData::Image(s); }
inline const QImage& SurfaceImage(const CSurface& s) { return SurfaceData::Image(s); }

// COLORREF is 0x00BBGGRR, a Format_RGB32 pixel is 0xffRRGGBB.
inline QRgb ToQRgb(COLORREF c) {
  return 0xff000000u | ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
}
inline COLORREF FromQRgb(QRgb p) {
  return ((p >> 16) & 0xffu) | (p & 0xff00u) | ((p & 0xffu) << 16);
}

}  // namespace win::detail
