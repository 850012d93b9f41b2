#pragma once
// Private: the image behind a CSurface, for the layer's own .cpp files.

#include <QImage>

#include "win/Surface.h"

namespace win::detail {

// Format_RGB32; never null once the surface has a size.
struct SurfaceData {
  QImage image;
  static QImage& Image(CSurface& s) { return s.m_p->image; }
  static const QImage& Image(const CSurface& s) { return s.m_p->image; }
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
