// Block transfers: PatBlt, BitBlt and StretchBlt. They run row by row over the rectangles of the
// clip with one evaluator of the raster operation, so a plain copy is one pass over its rows
// (the target detached once, not per pixel), and every operation, clip and overlap keeps the
// pixels the per-pixel rules give.

#include <QImage>
#include <QRegion>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "win/Dc.h"
#include "win/detail/DcImpl.h"
#include "win/detail/QtSurface.h"

using win::DrawRecord;
using win::detail::BrushData;
using win::detail::CallScope;
using win::detail::DcImpl;
using win::detail::DevRect;
using win::detail::Emit;
using win::detail::Impl;
using win::detail::MakeRecord;
using win::detail::Raster;
using win::detail::ToQRgb;

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

const BrushData& SelectedBrush(const DcImpl& d) { return d.st.obj.brush->brush; }

// A ternary raster operation on whole pixels, bit by bit and without branches: the code's eight
// result bits as masks, chosen by the destination, then the source, then the pattern. The same
// truth table as ApplyRop3, in a form the compiler vectorises.
class CRop3 {
 public:
  explicit CRop3(DWORD rop) {
    const unsigned t = (rop >> 16) & 0xFF;
    for (int i = 0; i < 8; ++i) m_mask[i] = ((t >> i) & 1u) ? ~0u : 0u;
  }
  uint32_t operator()(uint32_t p, uint32_t s, uint32_t d) const {
    const uint32_t d00 = (d & m_mask[1]) | (~d & m_mask[0]);  // pattern 0, source 0
    const uint32_t d01 = (d & m_mask[3]) | (~d & m_mask[2]);  // pattern 0, source 1
    const uint32_t d10 = (d & m_mask[5]) | (~d & m_mask[4]);
    const uint32_t d11 = (d & m_mask[7]) | (~d & m_mask[6]);
    const uint32_t p0 = (s & d01) | (~s & d00);
    const uint32_t p1 = (s & d11) | (~s & d10);
    return (((p & p1) | (~p & p0)) & 0xFFFFFFu) | kOpaque;
  }

 private:
  uint32_t m_mask[8];
};

// What a transfer takes as its pattern: nothing, one colour (a solid brush), or the brush's pixel
// at each point (hatches and patterns, which may leave a pixel alone).
struct CPatternSource {
  enum Kind { kNone, kSolid, kPerPixel };
  Kind kind = kNone;
  uint32_t colour = 0;
  const BrushData* brush = nullptr;

  CPatternSource(DWORD rop, const DcImpl& d) {
    if (!win::detail::Rop3UsesPattern(rop)) return;
    brush = &SelectedBrush(d);
    if (brush->style == BS_SOLID) {
      kind = kSolid;
      colour = ToQRgb(brush->colour);
    } else {
      kind = kPerPixel;
    }
  }
};

// The target's pixels, detached from any shared copy once for the whole call.
struct CTargetRows {
  uchar* bits;
  qsizetype stride;
  explicit CTargetRows(const Raster& r)
      : bits(r.Image()->bits()), stride(r.Image()->bytesPerLine()) {}
  uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(bits + y * stride); }
};

// The source pixels a transfer reads: in place, or from a copy where the source is the target's
// own image and the read and written areas overlap, so no pixel is read after it was written.
class CSourceRows {
 public:
  // want: the source rectangle the transfer reads, written: the target rectangle it writes
  // (device coordinates of each). False when nothing of want exists.
  bool Open(const DcImpl& src, const QRect& want, const CTargetRows& target, const QRect& written) {
    const QImage* img = src.Image();
    if (!img) return false;
    m_area = want & img->rect();
    if (m_area.isEmpty()) return false;
    if (img->constBits() == target.bits && m_area.intersects(written)) {
      m_copy = img->copy(m_area);
      m_bits = m_copy.constBits();
      m_stride = m_copy.bytesPerLine();
      m_origin = m_area.topLeft();
    } else {
      m_bits = img->constBits();
      m_stride = img->bytesPerLine();
      m_origin = QPoint(0, 0);
    }
    return true;
  }
  // The source pixels that exist, in the source's device coordinates.
  const QRect& Area() const { return m_area; }
  // Row y from column x on; x and y inside Area().
  const uint32_t* At(int x, int y) const {
    return reinterpret_cast<const uint32_t*>(m_bits + (y - m_origin.y()) * m_stride) +
           (x - m_origin.x());
  }

 private:
  QImage m_copy;
  const uchar* m_bits = nullptr;
  qsizetype m_stride = 0;
  QPoint m_origin;
  QRect m_area;
};

// Calls f with each rectangle of area inside the clip: one for a rectangular clip, the region's
// own rectangles otherwise.
template <class F>
void ForEachClipped(const Raster& r, const QRect& area, F&& f) {
  if (r.SimpleClip()) {
    const QRect rc = area & r.ClipBounds();
    if (!rc.isEmpty()) f(rc);
    return;
  }
  for (const QRect& rc : QRegion(area) & r.Clip()) f(rc);
}

// Runs of whole pixels: the operation by value and the rows as restrict pointers, so the
// compiler knows no write changes the masks or the other row, and vectorises. Two runs never
// overlap: a transfer within one image reads from a copy where the areas overlap.
// A plain copy is the C library's: every surface is RGB32 and every writer keeps its pixels
// opaque, so there is nothing to mix.
void CopyRun(uint32_t* __restrict dst, const uint32_t* __restrict src, int n) {
  std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint32_t));
}
// The inverting copy (destination XOR source) alone, as the evaluator gives it, without the
// evaluator's masks: it ends many a rubber band and caret.
void InvertRun(uint32_t* __restrict dst, const uint32_t* __restrict src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = ((dst[i] ^ src[i]) & 0xFFFFFFu) | kOpaque;
}
void MixSourceRun(uint32_t* __restrict dst, const uint32_t* __restrict src, int n, uint32_t p,
                  const CRop3 op) {
  for (int i = 0; i < n; ++i) dst[i] = op(p, src[i], dst[i]);
}
void MixPatternRun(uint32_t* __restrict dst, int n, uint32_t p, const CRop3 op) {
  for (int i = 0; i < n; ++i) dst[i] = op(p, 0, dst[i]);
}

// n pixels of one row from column x: the target row dst mixed with the source row src (null:
// no source) and the pattern. Returns false when pixels were touched one by one (a brush that
// may leave pixels alone), true when the caller is to count the whole run as drawn.
bool MixRun(Raster& r, uint32_t* dst, const uint32_t* src, int x, int y, int n, DWORD rop,
            const CRop3& op, const CPatternSource& pat) {
  if (rop == SRCCOPY && src) {
    CopyRun(dst, src, n);
    return true;
  }
  if (rop == SRCINVERT && src) {
    InvertRun(dst, src, n);
    return true;
  }
  if (pat.kind != CPatternSource::kPerPixel) {
    if (src)
      MixSourceRun(dst, src, n, pat.colour, op);
    else
      MixPatternRun(dst, n, pat.colour, op);
    return true;
  }
  for (int i = 0; i < n; ++i) {
    uint32_t p = 0;
    if (!r.BrushPixel(*pat.brush, x + i, y, &p)) continue;
    dst[i] = op(p, src ? src[i] : 0, dst[i]);
    r.Touch(QRect(x + i, y, 1, 1));
  }
  return false;
}

}  // namespace

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return FALSE;
  if (win::detail::Rop3UsesSource(dwRop)) return FALSE;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "PatBlt");
    rec.rc = CRect(x, y, x + nWidth, y + nHeight);
    const BrushData& b = SelectedBrush(*d);
    rec.colour2 = b.style == BS_NULL ? CLR_INVALID : b.colour;
    rec.rop = static_cast<int>(dwRop);
    Emit(*d, std::move(rec));
  }
  Raster r(*d);
  if (!r.Ok()) return TRUE;
  const QRect box = DevRect(*d, RECT{x, y, x + nWidth, y + nHeight});
  const CTargetRows dst(r);
  const CRop3 op(dwRop);
  const CPatternSource pat(dwRop, *d);
  ForEachClipped(r, box, [&](const QRect& rc) {
    bool whole = true;
    for (int yy = rc.top(); yy <= rc.bottom(); ++yy)
      whole =
          MixRun(r, dst.Row(yy) + rc.left(), nullptr, rc.left(), yy, rc.width(), dwRop, op, pat);
    if (whole) r.Touch(rc);
  });
  return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return FALSE;
  if (!win::detail::Rop3UsesSource(dwRop)) return PatBlt(x, y, nWidth, nHeight, dwRop);
  DcImpl* s = pSrcDC ? Impl(pSrcDC->m_hDC) : nullptr;
  if (!s) return FALSE;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "BitBlt");
    rec.rc = CRect(x, y, x + nWidth, y + nHeight);
    rec.pts = {CPoint(xSrc, ySrc)};
    rec.rop = static_cast<int>(dwRop);
    Emit(*d, std::move(rec));
  }
  Raster r(*d);
  if (!r.Ok()) return TRUE;
  const QRect box = DevRect(*d, RECT{x, y, x + nWidth, y + nHeight});
  const QPoint s0 = s->ToDev(xSrc, ySrc);
  const QPoint shift = s0 - box.topLeft();  // target pixel p reads the source at p + shift
  const CTargetRows dst(r);
  CSourceRows src;
  if (!src.Open(*s, QRect(s0, box.size()), dst, box)) return TRUE;
  const CRop3 op(dwRop);
  const CPatternSource pat(dwRop, *d);
  // Only target pixels with a source pixel are written.
  ForEachClipped(r, src.Area().translated(-shift), [&](const QRect& rc) {
    bool whole = true;
    for (int yy = rc.top(); yy <= rc.bottom(); ++yy)
      whole = MixRun(r, dst.Row(yy) + rc.left(), src.At(rc.left() + shift.x(), yy + shift.y()),
                     rc.left(), yy, rc.width(), dwRop, op, pat);
    if (whole) r.Touch(rc);
  });
  return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return FALSE;
  if (!win::detail::Rop3UsesSource(dwRop)) return PatBlt(x, y, nWidth, nHeight, dwRop);
  DcImpl* s = pSrcDC ? Impl(pSrcDC->m_hDC) : nullptr;
  if (!s || nWidth == 0 || nHeight == 0 || nSrcWidth == 0 || nSrcHeight == 0) return FALSE;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "StretchBlt");
    rec.rc = CRect(x, y, x + nWidth, y + nHeight);
    rec.pts = {CPoint(xSrc, ySrc), CPoint(xSrc + nSrcWidth, ySrc + nSrcHeight)};
    rec.rop = static_cast<int>(dwRop);
    Emit(*d, std::move(rec));
  }
  Raster r(*d);
  if (!r.Ok()) return TRUE;
  const QPoint d0 = d->ToDev(x, y), d1 = d->ToDev(x + nWidth, y + nHeight);
  const QPoint s0 = s->ToDev(xSrc, ySrc), s1 = s->ToDev(xSrc + nSrcWidth, ySrc + nSrcHeight);
  const int dw = d1.x() - d0.x(), dh = d1.y() - d0.y();
  const int sw = s1.x() - s0.x(), sh = s1.y() - s0.y();
  if (!dw || !dh || !sw || !sh) return TRUE;
  const QRect want = QRect(QPoint(QoMin(s0.x(), s1.x()), QoMin(s0.y(), s1.y())),
                           QSize(std::abs(sw), std::abs(sh)));
  const QRect box = DevRect(*d, RECT{x, y, x + nWidth, y + nHeight});
  const CTargetRows dst(r);
  CSourceRows src;
  if (!src.Open(*s, want, dst, box)) return TRUE;
  const QRect& have = src.Area();
  // Each target pixel takes the nearest source pixel; a negative extent on either side mirrors.
  auto nearest = [](int t, int t0, int tn, int s0, int sn) {
    const int i = tn > 0 ? t - t0 : t0 - 1 - t;
    const int f = static_cast<int>((static_cast<long long>(i) * std::abs(sn)) / std::abs(tn));
    return sn > 0 ? s0 + f : s0 - 1 - f;
  };
  const CRop3 op(dwRop);
  const CPatternSource pat(dwRop, *d);
  std::vector<int> column;
  ForEachClipped(r, box, [&](const QRect& rc) {
    // The source column of each target column (from have's left); the ones with a source pixel
    // are one run, since the mapping is monotonic.
    column.resize(static_cast<size_t>(rc.width()));
    int first = INT_MAX, last = INT_MIN;
    for (int i = 0; i < rc.width(); ++i) {
      const int sx = nearest(rc.left() + i, d0.x(), dw, s0.x(), sw);
      column[static_cast<size_t>(i)] = sx - have.left();
      if (sx >= have.left() && sx <= have.right()) {
        first = QoMin(first, i);
        last = QoMax(last, i);
      }
    }
    if (first > last) return;
    int top = INT_MAX, bottom = INT_MIN;
    bool whole = true;
    for (int yy = rc.top(); yy <= rc.bottom(); ++yy) {
      const int sy = nearest(yy, d0.y(), dh, s0.y(), sh);
      if (sy < have.top() || sy > have.bottom()) continue;
      top = QoMin(top, yy);
      bottom = QoMax(bottom, yy);
      const uint32_t* srow = src.At(have.left(), sy);
      uint32_t* drow = dst.Row(yy);
      for (int i = first; i <= last; ++i) {
        const int xx = rc.left() + i;
        const uint32_t sp = srow[column[static_cast<size_t>(i)]];
        uint32_t p = pat.colour;
        if (pat.kind == CPatternSource::kPerPixel) {
          whole = false;
          if (!r.BrushPixel(*pat.brush, xx, yy, &p)) continue;
          r.Touch(QRect(xx, yy, 1, 1));
        }
        drow[xx] = op(p, sp, drow[xx]);
      }
    }
    if (whole && top <= bottom)
      r.Touch(QRect(QPoint(rc.left() + first, top), QPoint(rc.left() + last, bottom)));
  });
  return TRUE;
}
