/*
 * Keeps pixels in a 32-bit image that is allocated late: a surface with a size but a null image
 * stands for all white. Made builds that image on demand, Resize carries the old rows into a new
 * one, and GetPixel answers white without building anything. The drawing methods clip to the image
 * before they touch a scan line, so coordinates outside it change nothing.
 */
#include "win/Surface.h"

#include <QPainter>

#include <utility>

#include "win/detail/DcImpl.h"
#include "win/detail/QtSurface.h"

namespace win {

namespace {

QImage MakeWhite(int cx, int cy) {
  if (cx <= 0 || cy <= 0) return QImage();
  QImage img(cx, cy, QImage::Format_RGB32);
  img.fill(0xffffffffu);
  return img;
}

}  // namespace

namespace detail {

const QImage& SurfaceData::Made() const {
  if (image.isNull() && width > 0 && height > 0) {
    image = MakeWhite(width, height);
    // A failed allocation takes the size down to 0 by 0, so the null image no longer stands for
    // white pixels and the next call does not try again.
    if (image.isNull()) width = height = 0;
  }
  return image;
}

}  // namespace detail

CSurface::CSurface() : m_p(std::make_unique<detail::SurfaceData>()) {}
CSurface::CSurface(int cx, int cy) : m_p(std::make_unique<detail::SurfaceData>()) {
  Resize(cx, cy);
}
CSurface::~CSurface() {
  // Both calls run while m_p still exists, as members are destroyed after this body.
  detail::OnSurfaceDestroyed(this);
  detail::ForgetSurfaceInDcs(this);
}
CSurface::CSurface(const CSurface& other) : m_p(std::make_unique<detail::SurfaceData>()) {
  *this = other;
}
CSurface& CSurface::operator=(const CSurface& other) {
  if (this != &other) {
    // copy() makes separate pixels at once. A null image stays null, so an undrawn source gives an
    // undrawn copy of the same size.
    m_p->image = other.m_p->image.copy();
    m_p->width = other.m_p->width;
    m_p->height = other.m_p->height;
  }
  return *this;
}
CSurface::CSurface(CSurface&& other) noexcept : m_p(std::make_unique<detail::SurfaceData>()) {
  *this = std::move(other);
}
CSurface& CSurface::operator=(CSurface&& other) noexcept {
  if (this != &other) {
    // The source keeps its own m_p, now empty at 0 by 0, so a moved-from surface can still be
    // resized or assigned.
    m_p->image = QImage();
    m_p->image.swap(other.m_p->image);
    m_p->width = std::exchange(other.m_p->width, 0);
    m_p->height = std::exchange(other.m_p->height, 0);
  }
  return *this;
}

void CSurface::Resize(int cx, int cy) {
  cx = QoMax(cx, 0);
  cy = QoMax(cy, 0);
  if (cx == Width() && cy == Height()) return;
  detail::SurfaceData& d = *m_p;
  d.width = cx;
  d.height = cy;
  // Never drawn: still all white, nothing to keep.
  if (d.image.isNull()) return;
  QImage next = MakeWhite(cx, cy);
  // old refers to d.image, so its rows must be copied before the move below replaces them.
  const QImage& old = d.image;
  if (!next.isNull()) {
    const int w = QoMin(cx, old.width());
    const int h = QoMin(cy, old.height());
    for (int y = 0; y < h; ++y) {
      memcpy(next.scanLine(y), old.constScanLine(y), static_cast<size_t>(w) * 4);
    }
  } else {
    d.width = d.height = 0;
  }
  d.image = std::move(next);
}

int CSurface::Width() const { return m_p->width; }
int CSurface::Height() const { return m_p->height; }

COLORREF CSurface::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return CLR_INVALID;
  const QImage& img = m_p->image;
  if (img.isNull()) return RGB(255, 255, 255);
  return detail::FromQRgb(reinterpret_cast<const QRgb*>(img.constScanLine(y))[x]);
}

void CSurface::SetPixel(int x, int y, COLORREF colour) {
  QImage& img = detail::SurfaceImage(*this);
  if (img.isNull() || x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
  reinterpret_cast<QRgb*>(img.scanLine(y))[x] = detail::ToQRgb(colour);
}

void CSurface::Fill(const RECT& rc, COLORREF colour) {
  QImage& img = detail::SurfaceImage(*this);
  if (img.isNull()) return;
  const int l = QoMax<int>(rc.left, 0), t = QoMax<int>(rc.top, 0);
  const int r = QoMin<int>(rc.right, img.width()), b = QoMin<int>(rc.bottom, img.height());
  if (l >= r || t >= b) return;
  const QRgb px = detail::ToQRgb(colour);
  for (int y = t; y < b; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = l; x < r; ++x) line[x] = px;
  }
}

void CSurface::CopyFrom(const CSurface& src, const RECT& rcSrc, int x, int y) {
  QImage& dst = detail::SurfaceImage(*this);
  const QImage& from = detail::SurfaceImage(src);
  if (dst.isNull() || from.isNull()) return;
  int sl = rcSrc.left, st = rcSrc.top, sr = rcSrc.right, sb = rcSrc.bottom;
  // Clip the source to its image, moving the destination along.
  if (sl < 0) {
    // With rcSrc.left -3 and x 10, sl becomes 0 and x becomes 13, so the remaining pixels land
    // where they would have without clipping.
    x -= sl;
    sl = 0;
  }
  if (st < 0) {
    y -= st;
    st = 0;
  }
  sr = QoMin(sr, from.width());
  sb = QoMin(sb, from.height());
  // Then to the destination.
  if (x < 0) {
    sl -= x;
    x = 0;
  }
  if (y < 0) {
    st -= y;
    y = 0;
  }
  // Limits the columns to those right of x: sl 5, a destination 100 wide and x 90 give an sr of at
  // most 15, which is 10 columns.
  sr = QoMin(sr, sl + dst.width() - x);
  sb = QoMin(sb, st + dst.height() - y);
  if (sl >= sr || st >= sb) return;
  // Within one surface the two rectangles may overlap, and rows written early could be read again
  // as source, so the copy reads from a snapshot.
  const QImage copy = (&src == this) ? from.copy() : QImage();
  const QImage& s = (&src == this) ? copy : from;
  for (int row = 0; row < sb - st; ++row) {
    memcpy(reinterpret_cast<QRgb*>(dst.scanLine(y + row)) + x,
           reinterpret_cast<const QRgb*>(s.constScanLine(st + row)) + sl,
           static_cast<size_t>(sr - sl) * 4);
  }
}

}  // namespace win
