// Lines, shapes, rectangle fills, pixels and block transfers.

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "win/Dc.h"
#include "win/Surface.h"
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
using win::detail::PenData;
using win::detail::PixelMask;
using win::detail::Raster;
using win::detail::ToQRgb;

namespace {

// Mask values of an outline: the pen's colour, a style gap in the background colour, or a
// style gap left alone (transparent background). All three keep the brush out.
constexpr uint8_t kPenPixel = 1;
constexpr uint8_t kGapOpaque = 2;
constexpr uint8_t kGapClear = 3;

// The reference points into the pen object selected in the DC state, so it is valid only while
// that pen stays selected.
const PenData& Pen(const DcImpl& d) { return d.st.obj.pen->pen; }
const BrushData& Brush(const DcImpl& d) { return d.st.obj.brush->brush; }
bool NullPen(const DcImpl& d) { return Pen(d).style == PS_NULL; }

// A null pen is recorded as CLR_INVALID with width 0, while flags still carries PS_NULL, so a
// reader of the record can tell it from a black pen.
void PenInfo(const DcImpl& d, DrawRecord& r) {
  const PenData& p = Pen(d);
  r.colour = p.style == PS_NULL ? CLR_INVALID : p.colour;
  r.penWidth = p.style == PS_NULL ? 0 : p.width;
  r.flags = static_cast<UINT>(p.style);
}

// The brush goes into colour2 because PenInfo has already taken colour; shapes call both on the
// same record.
void BrushInfo(const DcImpl& d, DrawRecord& r) {
  const BrushData& b = Brush(d);
  r.colour2 = b.style == BS_NULL ? CLR_INVALID : b.colour;
}

// On/off run lengths of the cosmetic styles.
const std::vector<int>& StylePattern(int style) {
  // The lists are static because StyleWalker keeps a reference to the one returned here. Even
  // entries are pen runs and odd entries gaps, so each list has an even length and its period ends
  // with a gap.
  static const std::vector<int> none;
  static const std::vector<int> dash{18, 6};
  static const std::vector<int> dot{3, 3};
  static const std::vector<int> dashDot{9, 6, 3, 6};
  static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH:
      return dash;
    case PS_DOT:
      return dot;
    case PS_DASHDOT:
      return dashDot;
    case PS_DASHDOTDOT:
      return dashDotDot;
    default:
      return none;
  }
}

// The style of a pixel by its position along the pen's path; the pattern runs on across
// segments.
class StyleWalker {
 public:
  // For a style without a pattern m_period stays 0, and At returns before it would divide by it.
  // The background mode is read once here, so a walker describes the DC as it was when
  // constructed.
  explicit StyleWalker(const DcImpl& d)
      : m_pattern(StylePattern(Pen(d).style)), m_opaque(d.st.bkMode == OPAQUE) {
    for (int n : m_pattern) m_period += n;
  }
  // Reduces the position to one period and subtracts runs until it falls inside one. With
  // PS_DASHDOT (9, 6, 3, 6, period 24), position 16 leaves 7 after the first run and 1 after the
  // second, which lies in the third run: a pen pixel.
  uint8_t At(int64_t pos) const {
    if (m_pattern.empty()) return kPenPixel;
    int64_t m = pos % m_period;
    for (size_t k = 0; k < m_pattern.size(); ++k) {
      if (m < m_pattern[k]) return k % 2 == 0 ? kPenPixel : (m_opaque ? kGapOpaque : kGapClear);
      m -= m_pattern[k];
    }
    return kPenPixel;
  }

 private:
  const std::vector<int>& m_pattern;
  bool m_opaque;
  int64_t m_period = 0;
};

// Device pixels that can matter to a call: the clip's bounds and a pixel around them.
QRect Limit(const Raster& r) { return r.ClipBounds().adjusted(-1, -1, 1, 1); }

// Widths 0 and 1 both count as thin and are walked pixel by pixel; only wider pens go through a
// stroked path.
bool WidePen(const PenData& p) { return p.width > 1; }

// Only geometric pens choose their caps. Cosmetic ones, and any end cap value not listed, are
// round.
Qt::PenCapStyle QtCap(const PenData& p) {
  if (!p.geometric) return Qt::RoundCap;
  switch (p.endCap) {
    case PS_ENDCAP_SQUARE:
      return Qt::SquareCap;
    case PS_ENDCAP_FLAT:
      return Qt::FlatCap;
    default:
      return Qt::RoundCap;
  }
}

Qt::PenJoinStyle QtJoin(const PenData& p) {
  if (!p.geometric) return Qt::RoundJoin;
  switch (p.join) {
    case PS_JOIN_BEVEL:
      return Qt::BevelJoin;
    case PS_JOIN_MITER:
      return Qt::MiterJoin;
    default:
      return Qt::RoundJoin;
  }
}

// Pixels covered by a path stroked with a wide pen (centred on the pixel centres).
PixelMask StrokeMask(const QPainterPath& path, int width, Qt::PenCapStyle cap,
                     Qt::PenJoinStyle join, Qt::PenStyle style, const QRect& limit) {
  // The path's bounds are grown to make room for the pen's width and then cut to limit, so a huge
  // shape costs no more memory than the part near the clip.
  const QRect b =
      path.boundingRect().toAlignedRect().adjusted(-width - 2, -width - 2, width + 2, width + 2) &
      limit;
  // When nothing lies inside limit the mask goes back with empty bounds, which ApplyMask takes as
  // nothing to draw.
  PixelMask mask(b);
  if (b.isEmpty()) return mask;
  // One scratch image per thread, grown as needed: a new image would set up a new paint engine
  // for every line. Only its top-left b.size() is cleared and drawn into.
  thread_local QImage scratch;
  // Each dimension keeps its largest value so far, so the image never shrinks: a 200 by 50 stroke
  // followed by a 50 by 200 one leaves it at 200 by 200.
  if (scratch.width() < b.width() || scratch.height() < b.height())
    scratch = QImage(QoMax(scratch.width(), b.width()), QoMax(scratch.height(), b.height()),
                     QImage::Format_ARGB32_Premultiplied);
  QImage& tmp = scratch;
  // The image still holds the previous stroke of this thread, and any leftover pixel would be read
  // below as part of this one.
  for (int y = 0; y < b.height(); ++y)
    std::fill_n(reinterpret_cast<uint32_t*>(tmp.scanLine(y)), b.width(), 0u);
  {
    // The enclosing block ends the painter before the pixels are read, and before a later call can
    // replace the scratch image.
    QPainter p(&tmp);
    // Without antialiasing a pixel is either covered or not, which is what a mask of whole pixels
    // needs.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The scratch image may be larger than b; the clip holds the stroke to the part that was
    // cleared and will be read.
    p.setClipRect(QRect(QPoint(0, 0), b.size()));
    // Device pixel (b.left(), b.top()) lands on (0.5, 0.5), the centre of the scratch image's
    // first pixel, so integer path points run through pixel centres.
    p.translate(-b.left() + 0.5, -b.top() + 0.5);
    // Width 0 is a valid input: Qt then draws a cosmetic line one pixel wide, which Arc uses for
    // thin pens. The black is never shown, since only coverage is taken from the image.
    QPen pen(Qt::black, width, style, cap, join);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
  for (int y = 0; y < b.height(); ++y) {
    const auto* line = reinterpret_cast<const uint32_t*>(tmp.constScanLine(y));
    for (int x = 0; x < b.width(); ++x) {
      // The test looks at alpha, because black and the cleared background differ in nothing else.
      if (line[x] >> 24) mask.Set(b.left() + x, b.top() + y, kPenPixel);
    }
  }
  return mask;
}

// Each point counts as a 1 by 1 rectangle, so a horizontal line still has a height: (2, 5) and (8,
// 5) give a box 7 wide and 1 high. An empty list gives an invalid, empty rectangle.
QRect PointsBounds(const std::vector<QPoint>& pts) {
  QRect b;
  for (const QPoint& p : pts) b = b.isValid() ? (b | QRect(p, QSize(1, 1))) : QRect(p, QSize(1, 1));
  return b;
}

// The pen's pixels along a polyline (device points).
PixelMask PolylineMask(const DcImpl& d, const std::vector<QPoint>& pts, bool closed,
                       const QRect& limit) {
  const PenData& pen = Pen(d);
  // Wide pens are stroked as one path, so corners get joins and overlapping segments still mark
  // each pixel only once.
  if (WidePen(pen)) {
    QPainterPath path;
    if (!pts.empty()) path.moveTo(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i) path.lineTo(pts[i]);
    // Closing the subpath gives the first point a join; a plain line back to it would leave two
    // caps there.
    if (closed) path.closeSubpath();
    Qt::PenStyle style = Qt::SolidLine;
    // A wide pen shows its dashes only when it is geometric; a wide cosmetic pen is stroked solid.
    if (pen.geometric) {
      switch (pen.style) {
        case PS_DASH:
          style = Qt::DashLine;
          break;
        case PS_DOT:
          style = Qt::DotLine;
          break;
        case PS_DASHDOT:
          style = Qt::DashDotLine;
          break;
        case PS_DASHDOTDOT:
          style = Qt::DashDotDotLine;
          break;
        default:
          break;
      }
    }
    return StrokeMask(path, pen.width, QtCap(pen), QtJoin(pen), style, limit);
  }
  PixelMask mask(PointsBounds(pts) & limit);
  if (mask.bounds.isEmpty()) return mask;
  const StyleWalker walk(d);
  int64_t pos = 0;
  std::vector<QPoint> v = pts;
  // The closing segment is walked like the others, so the style pattern runs on through it.
  if (closed && !v.empty()) v.push_back(v.front());
  // A one-pixel geometric pen with caps reaches its last point.
  const bool lastIncluded = pen.geometric && pen.endCap != PS_ENDCAP_FLAT && !closed;
  // Written as i + 1 < size because size() - 1 would wrap around for an empty list.
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    // Only the last segment may take in its end point. At an inner vertex that point is the start
    // of the next segment.
    const bool end = lastIncluded && i + 2 == v.size();
    win::detail::WalkLine(v[i], v[i + 1], end, mask.bounds, [&](int x, int y, int64_t k) {
      // A pen pixel is never turned back into a gap, while a gap may still become a pen pixel, so
      // where a dashed line crosses itself the pen wins whatever the order of the segments.
      if (mask.Get(x, y) != kPenPixel) mask.Set(x, y, walk.At(pos + k));
    });
    // Advances by the segment's longer axis, one position per pixel step: from (0, 0) to (10, 4)
    // adds 10, and with PS_DOT (period 6) the next segment starts at remainder 4, inside a gap.
    // The unclipped end points are used, so clipping does not shift the dashes.
    pos += QoMax(std::abs(v[i + 1].x() - v[i].x()), std::abs(v[i + 1].y() - v[i].y()));
  }
  return mask;
}

// Mixes each marked pixel exactly once, however many segments crossed it. That matters for
// operations such as XOR, where a second mix would undo the first. kGapClear pixels match neither
// branch and keep the target's contents.
void ApplyMask(Raster& r, const PixelMask& mask, const DcImpl& d) {
  const uint32_t pen = ToQRgb(Pen(d).colour);
  const uint32_t bk = ToQRgb(d.st.bkColor);
  const int rop2 = d.st.rop2;
  const QRect& b = mask.bounds;
  if (b.isEmpty()) return;
  // The pointer advances in step with x, row after row, so it relies on the mask storing exactly
  // the pixels of its bounds in that order, without padding.
  const uint8_t* v = mask.bits.data();
  for (int y = b.top(); y <= b.bottom(); ++y) {
    for (int x = b.left(); x <= b.right(); ++x, ++v) {
      if (*v == kPenPixel)
        r.Mix(x, y, pen, rop2);
      else if (*v == kGapOpaque)
        r.Mix(x, y, bk, rop2);
    }
  }
}

// Fills a region with the current brush, leaving out the outline's pixels.
void FillShape(Raster& r, const QRegion& fill, const PixelMask* outline, const DcImpl& d) {
  const BrushData& brush = Brush(d);
  // A null brush leaves the inside as it is, so outlined shapes may call this without checking the
  // brush.
  if (brush.style == BS_NULL) return;
  // Without an outline to spare, the whole region goes to the raster in one call; the loop below
  // is needed only to test each pixel against the mask.
  if (!outline) {
    r.FillRegion(fill, &brush, 0, d.st.rop2);
    return;
  }
  for (const QRect& rc : fill& r.Clip()) {
    for (int y = rc.top(); y <= rc.bottom(); ++y) {
      for (int x = rc.left(); x <= rc.right(); ++x) {
        // Gap pixels count as outline too, so the brush does not show through the gaps of a dashed
        // border.
        if (outline->Has(x, y)) continue;
        uint32_t p;
        // BrushPixel returns false where the brush paints nothing, and that pixel then stays
        // untouched.
        if (r.BrushPixel(brush, x, y, &p)) r.Mix(x, y, p, d.st.rop2);
      }
    }
  }
}

// One-pixel boundary of a region: its pixels with a 4-neighbour outside it.
PixelMask RegionBoundary(const QRegion& rgn, const QRect& limit) {
  const QRect b = rgn.boundingRect() & limit;
  // One pixel larger than b on each side, so that the neighbour tests below have real data for
  // pixels on b's border.
  PixelMask inside(b.adjusted(-1, -1, 1, 1));
  // The region itself is not cut to limit here, so this loop relies on Set accepting points
  // outside the mask's bounds.
  for (const QRect& rc : rgn) {
    for (int y = rc.top(); y <= rc.bottom(); ++y)
      for (int x = rc.left(); x <= rc.right(); ++x) inside.Set(x, y);
  }
  PixelMask edge(b);
  for (int y = b.top(); y <= b.bottom(); ++y) {
    for (int x = b.left(); x <= b.right(); ++x) {
      if (!inside.Has(x, y)) continue;
      // Diagonal neighbours are not tested, which keeps the outline thin: a 3 by 3 square yields
      // its 8 outer pixels and leaves the centre to the brush.
      if (!inside.Has(x - 1, y) || !inside.Has(x + 1, y) || !inside.Has(x, y - 1) ||
          !inside.Has(x, y + 1)) {
        edge.Set(x, y, kPenPixel);
      }
    }
  }
  return edge;
}

// A closed shape given as a region: outlined inside its edge with the pen, filled with the
// brush. The region shrinks by one pixel at right and bottom without a pen.
// shape(inset, limit) gives the shape shrunk by inset pixels, rows outside limit left out.
void DrawRegionShape(DcImpl& d, const std::function<QRegion(int, const QRect&)>& shapeOf) {
  // The shape is asked for by inset because a wide outline is the difference between the shape and
  // a smaller version of it. Pen and brush areas never overlap, so each pixel is mixed once.
  Raster r(d);
  if (!r.Ok()) return;
  // One pixel wider than the clip's bounds on purpose. A shape cut off at the limit gets a false
  // boundary along the cut, and that row then lies outside the clip.
  const QRect limit = Limit(r);
  const QRegion shape = shapeOf(0, limit);
  if (shape.isEmpty()) return;
  // No shrinking happens here: Ellipse, RoundRect and Pie pass a box from ShapeBox, which has
  // already dropped the right and bottom pixels.
  if (NullPen(d)) {
    FillShape(r, shape, nullptr, d);
    return;
  }
  const int w = Pen(d).width;
  if (w <= 1) {
    // Every boundary pixel is marked kPenPixel, so the outline of these shapes carries no dash
    // pattern.
    PixelMask edge = RegionBoundary(shape, limit);
    ApplyMask(r, edge, d);
    FillShape(r, shape, &edge, d);
    return;
  }
  // An inset of w on all sides puts the full pen width inside the shape: a 20 by 10 box with a pen
  // of width 3 leaves an inner box of 14 by 4. Where the inner shape is empty, the ring is the
  // whole shape and the brush gets nothing.
  const QRegion inner = shapeOf(w, limit);
  const QRegion ring = shape - inner;
  const uint32_t pen = ToQRgb(Pen(d).colour);
  for (const QRect& rc : ring& r.Clip())
    for (int y = rc.top(); y <= rc.bottom(); ++y)
      for (int x = rc.left(); x <= rc.right(); ++x) r.Mix(x, y, pen, d.st.rop2);
  FillShape(r, inner, nullptr, d);
}

// Takes the null pen into account once for all insets: a 10 by 10 box becomes 9 by 9, and the
// shapes then inset from that result.
QRect ShapeBox(const DcImpl& d, int x1, int y1, int x2, int y2) {
  QRect b = DevRect(d, RECT{x1, y1, x2, y2});
  if (NullPen(d)) b.adjust(0, 0, -1, -1);
  return b;
}

// Degrees, counter-clockwise on screen, of the ray from the box centre through (x, y).
double RayAngle(const QRectF& box, int x, int y) {
  // Only the direction from the centre matters, so the point need not lie on the ellipse.
  const QPointF c = box.center();
  // Device y grows downwards, so it is negated to make angles counter-clockwise, as QPainterPath
  // expects. A point straight above the centre gives 90; results lie between -180 and 180.
  return std::atan2(-(y - c.y()), x - c.x()) * 180.0 / M_PI;
}

// Brings the difference into the range above 0 up to and including 360. From 90 to 30 is -60 and
// becomes 300; equal angles become 360, so identical start and end rays give a full turn.
double Sweep(double a0, double a1) {
  double s = a1 - a0;
  while (s <= 0) s += 360.0;
  while (s > 360.0) s -= 360.0;
  return s;
}

}  // namespace

// ---- Lines ----

CPoint CDC::MoveTo(int x, int y) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return CPoint();
  const CPoint old(d->st.curPos);
  // The position is kept in logical coordinates and converted only when LineTo draws, so a change
  // of mapping in between applies to it.
  d->st.curPos = POINT{x, y};
  return old;
}

CPoint CDC::GetCurrentPosition() const {
  DcImpl* d = Impl(m_hDC);
  return d ? CPoint(d->st.curPos) : CPoint();
}

BOOL CDC::LineTo(int x, int y) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return FALSE;
  CallScope scope(*d);
  // Copied before the current position is overwritten below; both the record and the drawing need
  // the old point.
  const POINT from = d->st.curPos;
  // Recording comes before the pen and surface checks, so a line that paints nothing still leaves
  // its record. The other drawing calls keep the same order.
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "LineTo");
    rec.pts = {CPoint(from), CPoint(x, y)};
    PenInfo(*d, rec);
    Emit(*d, std::move(rec));
  }
  // Moved ahead of the early returns, so a null pen or a missing surface still advances the
  // position for the next LineTo.
  d->st.curPos = POINT{x, y};
  if (NullPen(*d)) return TRUE;
  Raster r(*d);
  if (!r.Ok()) return TRUE;
  const QPoint a = d->ToDev(from.x, from.y), b = d->ToDev(x, y);
  const PenData& pen = Pen(*d);
  if (WidePen(pen)) {
    ApplyMask(r, PolylineMask(*d, {a, b}, false, Limit(r)), *d);
    return TRUE;
  }
  // A thin pen's one segment meets each pixel once: drawn as it is walked, without a mask.
  const StyleWalker walk(*d);
  // A cosmetic pen leaves out its end point. In a chain of LineTo calls the shared point is then
  // mixed by the next line alone, which keeps XOR drawing intact.
  const bool reachesEnd = pen.geometric && pen.endCap != PS_ENDCAP_FLAT;
  const uint32_t penPixel = ToQRgb(pen.colour), bkPixel = ToQRgb(d->st.bkColor);
  const int rop2 = d->st.rop2;
  win::detail::WalkLine(a, b, reachesEnd, Limit(r), [&](int px, int py, int64_t k) {
    // The style starts afresh with each LineTo, unlike in PolylineMask, where pos carries it from
    // one segment to the next.
    const uint8_t v = walk.At(k);
    if (v == kPenPixel)
      r.Mix(px, py, penPixel, rop2);
    else if (v == kGapOpaque)
      r.Mix(px, py, bkPixel, rop2);
  });
  return TRUE;
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount) {
  DcImpl* d = Impl(m_hDC);
  // A single point makes no segment and is refused. The current position is neither read nor
  // changed by this call.
  if (!d || !lpPoints || nCount < 2) return FALSE;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "Polyline");
    for (int i = 0; i < nCount; ++i) rec.pts.emplace_back(lpPoints[i]);
    PenInfo(*d, rec);
    Emit(*d, std::move(rec));
  }
  if (NullPen(*d)) return TRUE;
  Raster r(*d);
  if (!r.Ok()) return TRUE;
  std::vector<QPoint> pts;
  for (int i = 0; i < nCount; ++i) pts.push_back(d->ToDev(lpPoints[i].x, lpPoints[i].y));
  // All segments share one mask, so vertices and crossings are mixed once rather than once per
  // segment.
  ApplyMask(r, PolylineMask(*d, pts, false, Limit(r)), *d);
  return TRUE;
}

BOOL CDC::PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount) {
  if (!lpPoints || !lpPolyPoints) return FALSE;
  BOOL ok = TRUE;
  for (int i = 0; i < nCount; ++i) {
    // The call stands left of && so that it runs even after an earlier failure. A group with fewer
    // than two points makes the result FALSE, but the groups after it are still drawn.
    ok = Polyline(lpPoints, static_cast<int>(lpPolyPoints[i])) && ok;
    // The groups lie back to back in one array: counts of 3 and 2 use points 0 to 2, then 3 and 4.
    lpPoints += lpPolyPoints[i];
  }
  return ok;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return FALSE;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "Arc");
    rec.rc = CRect(x1, y1, x2, y2);
    rec.pts = {CPoint(x3, y3), CPoint(x4, y4)};
    PenInfo(*d, rec);
    Emit(*d, std::move(rec));
  }
  if (NullPen(*d)) return TRUE;
  Raster r(*d);
  if (!r.Ok()) return TRUE;
  const QRect box = DevRect(*d, RECT{x1, y1, x2, y2});
  // The ellipse below spans one pixel less than the box, so a box one pixel wide or high would
  // leave it no extent.
  if (box.width() < 2 || box.height() < 2) return TRUE;
  // The extent runs from the centre of the first pixel to the centre of the last. A box of 10
  // pixels at 0 gives 0 to 9, which StrokeMask's half-pixel shift turns into 0.5 to 9.5.
  const QRectF f(box.left(), box.top(), box.width() - 1, box.height() - 1);
  const QPoint s = d->ToDev(x3, y3), e = d->ToDev(x4, y4);
  const double a0 = RayAngle(f, s.x(), s.y());
  QPainterPath path;
  // Starts the path on the ellipse itself; arcTo alone would first draw a line from the path's
  // origin to the arc.
  path.arcMoveTo(f, a0);
  path.arcTo(f, a0, Sweep(a0, RayAngle(f, e.x(), e.y())));
  const PenData& pen = Pen(*d);
  // Thin pens pass width 0 to get Qt's one-pixel line. The arc is stroked solid whatever the pen's
  // style.
  ApplyMask(r,
            StrokeMask(path, WidePen(pen) ? pen.width : 0, QtCap(pen), QtJoin(pen), Qt::SolidLine,
                       Limit(r)),
            *d);
  return TRUE;
}

BOOL CDC::Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd) {
  if (!lpRect) return FALSE;
  return Arc(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y,
             ptEnd.x, ptEnd.y);
}

// ---- Shapes ----

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return FALSE;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "Rectangle");
    rec.rc = CRect(x1, y1, x2, y2);
    PenInfo(*d, rec);
    BrushInfo(*d, rec);
    Emit(*d, std::move(rec));
  }
  Raster r(*d);
  if (!r.Ok()) return TRUE;
  QRect box = DevRect(*d, RECT{x1, y1, x2, y2});
  if (box.isEmpty()) return TRUE;
  // Without a pen the brush covers the box less its right column and bottom row, the same
  // reduction ShapeBox makes for the curved shapes.
  if (NullPen(*d)) {
    FillShape(r, QRegion(box.adjusted(0, 0, -1, -1)), nullptr, *d);
    return TRUE;
  }
  const PenData& pen = Pen(*d);
  if (pen.style == PS_INSIDEFRAME && pen.width > 1) {
    // The whole outline stays inside the box.
    const int h = pen.width / 2;
    // Only the sign of the size is used: it turns negative when the box is smaller than the pen,
    // such as a box 4 wide with a pen of width 5. Such a box gets the brush alone.
    const QRect inner = box.adjusted(h, h, -(pen.width - h), -(pen.width - h));
    if (inner.width() < 0 || inner.height() < 0) {
      FillShape(r, QRegion(box), nullptr, *d);
      return TRUE;
    }
  }
  std::vector<QPoint> pts;
  if (WidePen(pen)) {
    // These are the pen's centre line. An inside-frame pen moves it inwards: with width 3 and a
    // box from 0 to 9, h is 1, l becomes 1 and rr becomes 8, so the strokes cover 0 to 2 and 7 to
    // 9. Other wide pens stay centred on the box's edge and reach beyond it.
    int l = box.left(), t = box.top(), rr = box.right(), b = box.bottom();
    if (pen.style == PS_INSIDEFRAME) {
      const int h = pen.width / 2;
      l += h;
      t += h;
      rr -= (pen.width - 1) - h;
      b -= (pen.width - 1) - h;
    }
    QPainterPath path;
    path.addRect(QRectF(QPointF(l, t), QPointF(rr, b)));
    // Mitre joins are fixed here, so the corners stay square whatever join the pen asks for.
    PixelMask mask =
        StrokeMask(path, pen.width, Qt::SquareCap, Qt::MiterJoin, Qt::SolidLine, Limit(r));
    ApplyMask(r, mask, *d);
    // The whole box is offered to the brush, and the mask keeps it off the pixels the pen has
    // taken.
    FillShape(r, QRegion(box), &mask, *d);
    return TRUE;
  }
  // The corners go round in order and the polyline is closed, so a dash pattern runs on round the
  // corners.
  pts = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
  PixelMask mask = PolylineMask(*d, pts, true, Limit(r));
  ApplyMask(r, mask, *d);
  // A one-pixel outline is exactly the box's edge: the brush takes the inside.
  FillShape(r, QRegion(box.adjusted(1, 1, -1, -1)), nullptr, *d);
  return TRUE;
}

BOOL CDC::Rectangle(LPCRECT lpRect) {
  return lpRect ? Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : FALSE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return FALSE;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "Ellipse");
    rec.rc = CRect(x1, y1, x2, y2);
    PenInfo(*d, rec);
    BrushInfo(*d, rec);
    Emit(*d, std::move(rec));
  }
  const QRect box = ShapeBox(*d, x1, y1, x2, y2);
  // DrawRegionShape calls this with inset 0 for the full shape and, for a wide pen, again with the
  // pen's width. The box is captured by reference and is used only during the call.
  DrawRegionShape(*d, [&](int w, const QRect& limit) {
    return win::detail::EllipseRegion(box.adjusted(w, w, -w, -w), &limit);
  });
  return TRUE;
}

BOOL CDC::Ellipse(LPCRECT lpRect) {
  return lpRect ? Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : FALSE;
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return FALSE;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "RoundRect");
    rec.rc = CRect(x1, y1, x2, y2);
    rec.pts = {CPoint(x3, y3)};
    PenInfo(*d, rec);
    BrushInfo(*d, rec);
    Emit(*d, std::move(rec));
  }
  const QRect box = ShapeBox(*d, x1, y1, x2, y2);
  // The corner sizes are lengths, so they are scaled without the origin offset that ToDev would
  // add.
  const int ew = d->ScaleX(x3), eh = d->ScaleY(y3);
  DrawRegionShape(*d, [&](int w, const QRect& limit) {
    // The box loses w on both sides, so the corner ellipse shrinks by 2 * w as well: with a pen of
    // 3, a corner width of 12 becomes 6, and the inner curve keeps the same centre as the outer
    // one.
    return win::detail::RoundRectRegion(box.adjusted(w, w, -w, -w), ew - 2 * w, eh - 2 * w, &limit);
  });
  return TRUE;
}

BOOL CDC::RoundRect(LPCRECT lpRect, POINT point) {
  return lpRect
             ? RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y)
             : FALSE;
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return FALSE;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "Pie");
    rec.rc = CRect(x1, y1, x2, y2);
    rec.pts = {CPoint(x3, y3), CPoint(x4, y4)};
    PenInfo(*d, rec);
    BrushInfo(*d, rec);
    Emit(*d, std::move(rec));
  }
  const QRect box = ShapeBox(*d, x1, y1, x2, y2);
  if (box.width() < 2 || box.height() < 2) return TRUE;
  const QPoint s = d->ToDev(x3, y3), e = d->ToDev(x4, y4);
  // Builds the pie for one inset. The inset is the same on all sides, so the centre, and with it
  // the two ray angles, does not change between calls.
  auto pie = [&](const QRect& b) {
    // A pen can be wider than the box allows: an inset of 6 in a box 10 wide leaves -2. The empty
    // region then makes DrawRegionShape paint the whole pie with the pen.
    if (b.width() < 1 || b.height() < 1) return QRegion();
    const QRectF f(b);
    const double a0 = RayAngle(f, s.x(), s.y());
    QPainterPath path;
    path.moveTo(f.center());
    path.arcTo(f, a0, Sweep(a0, RayAngle(f, e.x(), e.y())));
    path.closeSubpath();
    // The curve is flattened and its points rounded to whole pixels, since a QRegion takes integer
    // polygons only.
    return QRegion(path.toFillPolygon().toPolygon());
  };
  // The limit is not used: the full pie is built each time and is cut to the visible part later,
  // by RegionBoundary or the clip.
  DrawRegionShape(*d, [&](int w, const QRect&) { return pie(box.adjusted(w, w, -w, -w)); });
  return TRUE;
}

BOOL CDC::Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd) {
  if (!lpRect) return FALSE;
  return Pie(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y,
             ptEnd.x, ptEnd.y);
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount) {
  DcImpl* d = Impl(m_hDC);
  if (!d || !lpPoints || nCount < 2) return FALSE;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "Polygon");
    for (int i = 0; i < nCount; ++i) rec.pts.emplace_back(lpPoints[i]);
    PenInfo(*d, rec);
    BrushInfo(*d, rec);
    Emit(*d, std::move(rec));
  }
  Raster r(*d);
  if (!r.Ok()) return TRUE;
  std::vector<QPoint> pts;
  std::vector<POINT> dev;
  for (int i = 0; i < nCount; ++i) {
    pts.push_back(d->ToDev(lpPoints[i].x, lpPoints[i].y));
    // The same device points in a second type: PolygonRegion takes POINT, the outline takes
    // QPoint. Converting once keeps fill and border on identical vertices.
    dev.push_back(POINT{pts.back().x(), pts.back().y()});
  }
  const QRegion fill =
      win::detail::PolygonRegion(dev.data(), static_cast<int>(dev.size()), d->st.polyFillMode);
  if (NullPen(*d)) {
    FillShape(r, fill, nullptr, *d);
    return TRUE;
  }
  // The fill region and the border can share pixels along the edges. The mask settles this: the
  // pen's pixels and its gaps are left out of the fill.
  PixelMask mask = PolylineMask(*d, pts, true, Limit(r));
  ApplyMask(r, mask, *d);
  FillShape(r, fill, &mask, *d);
  return TRUE;
}

// ---- Rectangles ----

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
  DcImpl* d = Impl(m_hDC);
  if (!d || !lpRect || !pBrush) return;
  win::detail::GdiObjPtr b = win::detail::LookupGdiObject(pBrush->m_hObject, OBJ_BRUSH);
  if (!b) return;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "FillRect");
    rec.rc = CRect(lpRect);
    rec.colour = b->brush.style == BS_NULL ? CLR_INVALID : b->brush.colour;
    // The operation is fixed, so the DC's own rop2 has no influence on this fill; the record says
    // the same.
    rec.rop = R2_COPYPEN;
    Emit(*d, std::move(rec));
  }
  Raster r(*d);
  if (r.Ok()) r.FillRect(DevRect(*d, *lpRect), &b->brush, 0, R2_COPYPEN);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
  DcImpl* d = Impl(m_hDC);
  if (!d || !lpRect || !pBrush) return;
  win::detail::GdiObjPtr b = win::detail::LookupGdiObject(pBrush->m_hObject, OBJ_BRUSH);
  if (!b) return;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "FrameRect");
    rec.rc = CRect(lpRect);
    rec.colour = b->brush.style == BS_NULL ? CLR_INVALID : b->brush.colour;
    rec.rop = R2_COPYPEN;
    Emit(*d, std::move(rec));
  }
  const CRect rc(lpRect);
  // An empty rectangle leaves a record but draws nothing.
  if (rc.IsRectEmpty()) return;
  Raster r(*d);
  if (!r.Ok()) return;
  const QRect box = DevRect(*d, rc);
  // The shrinking is done in device pixels, so the frame is one pixel thick at any scale. A 10 by
  // 6 box less its 8 by 4 inside leaves 28 pixels; a box up to 2 pixels wide or high has no inside
  // and is filled whole.
  r.FillRegion(QRegion(box) - QRegion(box.adjusted(1, 1, -1, -1)), &b->brush, 0, R2_COPYPEN);
}

void CDC::InvertRect(LPCRECT lpRect) {
  DcImpl* d = Impl(m_hDC);
  if (!d || !lpRect) return;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "InvertRect");
    rec.rc = CRect(lpRect);
    rec.rop = R2_NOT;
    Emit(*d, std::move(rec));
  }
  Raster r(*d);
  // R2_NOT depends on the destination alone, so neither brush nor colour is needed, and a second
  // call on the same rectangle restores the pixels.
  if (r.Ok()) r.FillRect(DevRect(*d, *lpRect), nullptr, 0, R2_NOT);
}

void CDC::DrawFocusRect(LPCRECT lpRect) {
  DcImpl* d = Impl(m_hDC);
  if (!d || !lpRect) return;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "DrawFocusRect");
    rec.rc = CRect(lpRect);
    rec.rop = R2_NOT;
    Emit(*d, std::move(rec));
  }
  Raster r(*d);
  if (!r.Ok()) return;
  const QRect box = DevRect(*d, *lpRect);
  if (box.isEmpty()) return;
  // Every other pixel of the frame inverted, so drawing it again removes it.
  const QRegion frame = QRegion(box) - QRegion(box.adjusted(1, 1, -1, -1));
  // The pattern follows the parity of the device coordinates, not the rectangle's corner, so the
  // same rectangle must be drawn at the same device position to be removed. The parity test also
  // holds for negative sums.
  for (const QRect& rc : frame)
    for (int y = rc.top(); y <= rc.bottom(); ++y)
      for (int x = rc.left(); x <= rc.right(); ++x)
        if (((x + y) & 1) == 0) r.Mix(x, y, 0, R2_NOT);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  DcImpl* d = Impl(m_hDC);
  if (!d || !lpRect) return;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "FillSolidRect");
    rec.rc = CRect(lpRect);
    rec.colour = clr;
    rec.rop = R2_COPYPEN;
    Emit(*d, std::move(rec));
  }
  // A lasting side effect: the background colour stays clr after the call, even when there is no
  // surface to paint on, and later drawing that uses it sees the new value.
  d->st.bkColor = clr;
  Raster r(*d);
  if (r.Ok()) r.FillRect(DevRect(*d, *lpRect), nullptr, ToQRgb(clr), R2_COPYPEN);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  const RECT rc{x, y, x + cx, y + cy};
  FillSolidRect(&rc, clr);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "Draw3dRect");
    rec.rc = CRect(x, y, x + cx, y + cy);
    rec.colour = clrTopLeft;
    rec.colour2 = clrBottomRight;
    rec.rop = R2_COPYPEN;
    Emit(*d, std::move(rec));
  }
  // The top and left strips stop one short, leaving the top-right and bottom-left corners to the
  // second colour. The last fill also leaves clrBottomRight behind as the DC's background colour.
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  // The negative width makes the strip grow leftwards from the outer edge: with x 10 and cx 20 it
  // runs from 30 back to 29, which is column 29, the last inside the box. This relies on DevRect
  // accepting reversed edges, as does the bottom strip.
  FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
  FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  if (!lpRect) return;
  Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
             clrTopLeft, clrBottomRight);
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) {
  DcImpl* d = Impl(m_hDC);
  if (!d || !lpRect) return FALSE;
  const UINT kind = nState & 0xFF;
  // Radio buttons are the one control drawn here. Anything else returns FALSE before a record is
  // made.
  if (nType != DFC_BUTTON || kind != DFCS_BUTTONRADIO) return FALSE;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "DrawFrameControl");
    rec.rc = CRect(lpRect);
    rec.flags = nState;
    Emit(*d, std::move(rec));
  }
  const CRect rc(lpRect);
  // The circle takes the largest square that fits, centred in the rectangle: in 20 by 13 it is 13
  // wide and starts 3 pixels in.
  const int s = std::min(rc.Width(), rc.Height());
  if (s <= 0) return TRUE;
  const int left = rc.left + (rc.Width() - s) / 2;
  const int top = rc.top + (rc.Height() - s) / 2;
  // In half pixels from the centre: the outer ring, the inner ring, the inside and the dot. The
  // rings are dark above the anti-diagonal and light below it, as a sunken edge.
  const int outer = s * s, inner = (s - 2) * (s - 2), inside = (s - 4) * (s - 4);
  // Squared like the radii above, so no square root is needed. For size 13 the radius is 39 / 7 =
  // 5 half pixels, and the limits are 169, 121, 81 and 25 for the dot.
  const int dot = (s * 3 / 7) * (s * 3 / 7);
  const bool checked = (nState & DFCS_CHECKED) != 0;
  const bool inactive = (nState & DFCS_INACTIVE) != 0;
  for (int j = 0; j < s; ++j) {
    for (int i = 0; i < s; ++i) {
      // Doubling the distance keeps it an integer and symmetric for odd and even sizes: with s =
      // 13, i runs from -12 through 0 to 12. Pixel (0, 6) gives 144, between 121 and 169, so it
      // belongs to the outer ring.
      const int dx = 2 * i + 1 - s, dy = 2 * j + 1 - s;
      const int d2 = dx * dx + dy * dy;
      // Pixels outside the circle keep the background: the corner (0, 0) of size 13 gives 288,
      // above 169.
      if (d2 > outer) continue;
      // Pixels exactly on the anti-diagonal have no side of their own; the second test makes the
      // upper-right half dark and the rest light.
      const bool upper = dx + dy < 0 || (dx + dy == 0 && dy < 0);
      int colour = inactive ? COLOR_BTNFACE : COLOR_WINDOW;
      if (d2 > inner)
        colour = upper ? COLOR_3DSHADOW : COLOR_3DHILIGHT;
      else if (d2 > inside)
        colour = upper ? COLOR_3DDKSHADOW : COLOR_3DLIGHT;
      else if (checked && d2 <= dot)
        colour = inactive ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT;
      SetPixel(left + i, top + j, GetSysColor(colour));
    }
  }
  return TRUE;
}

namespace {
// Moves the region by the device position of the logical origin: with that origin at (5, 7), a
// region starting at (0, 0) starts at (5, 7).
QRegion DeviceRegion(const DcImpl& d, const QRegion& logical) {
  const QPoint o = d.ToDev(0, 0);
  return logical.translated(o);
}
}  // namespace

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) {
  DcImpl* d = Impl(m_hDC);
  QRegion* rgn = pRgn ? win::detail::RegionOf(pRgn->m_hObject) : nullptr;
  win::detail::GdiObjPtr b =
      pBrush ? win::detail::LookupGdiObject(pBrush->m_hObject, OBJ_BRUSH) : nullptr;
  // All three lookups are checked together, before the record is made, so a failed call leaves
  // neither a record nor pixels.
  if (!d || !rgn || !b) return FALSE;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "FillRgn");
    RECT box;
    ::GetRgnBox(*pRgn, &box);
    rec.rc = CRect(box);
    rec.colour = b->brush.style == BS_NULL ? CLR_INVALID : b->brush.colour;
    Emit(*d, std::move(rec));
  }
  Raster r(*d);
  if (r.Ok()) r.FillRegion(DeviceRegion(*d, *rgn), &b->brush, 0, R2_COPYPEN);
  return TRUE;
}

BOOL CDC::PaintRgn(CRgn* pRgn) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return FALSE;
  CBrush* brush = CBrush::FromHandle(reinterpret_cast<HBRUSH>(d->st.obj.hBrush));
  if (!brush) return FALSE;
  // Goes through FillRgn, so the call is recorded under that name and copies the selected brush
  // without regard to the DC's rop2.
  return FillRgn(pRgn, brush);
}

BOOL CDC::InvertRgn(CRgn* pRgn) {
  DcImpl* d = Impl(m_hDC);
  QRegion* rgn = pRgn ? win::detail::RegionOf(pRgn->m_hObject) : nullptr;
  if (!d || !rgn) return FALSE;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "InvertRgn");
    RECT box;
    ::GetRgnBox(*pRgn, &box);
    rec.rc = CRect(box);
    rec.rop = R2_NOT;
    Emit(*d, std::move(rec));
  }
  Raster r(*d);
  if (r.Ok()) r.FillRegion(DeviceRegion(*d, *rgn), nullptr, 0, R2_NOT);
  return TRUE;
}

BOOL CDC::GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements,
                       DWORD dwMode) {
  DcImpl* d = Impl(m_hDC);
  if (!d || !pVertices || !pMesh) return FALSE;
  // Only the two rectangle modes are accepted, which is what allows pMesh to be read as
  // GRADIENT_RECT below.
  if (dwMode != GRADIENT_FILL_RECT_H && dwMode != GRADIENT_FILL_RECT_V) return FALSE;
  const auto* rects = static_cast<const GRADIENT_RECT*>(pMesh);
  CallScope scope(*d);
  for (ULONG m = 0; m < nMeshElements; ++m) {
    // Checked per element just before its vertices are read. A bad index ends the call with FALSE,
    // but the rectangles before it are already painted.
    if (rects[m].UpperLeft >= nVertices || rects[m].LowerRight >= nVertices) return FALSE;
    const TRIVERTEX& a = pVertices[rects[m].UpperLeft];
    const TRIVERTEX& b = pVertices[rects[m].LowerRight];
    if (scope.Record()) {
      DrawRecord rec = MakeRecord(*d, "GradientFill");
      rec.rc = CRect(a.x, a.y, b.x, b.y);
      // Vertex colours have 16 bits per channel; the high byte is the 8-bit value.
      rec.colour = RGB(a.Red >> 8, a.Green >> 8, a.Blue >> 8);
      rec.colour2 = RGB(b.Red >> 8, b.Green >> 8, b.Blue >> 8);
      rec.flags = dwMode;
      Emit(*d, std::move(rec));
    }
    Raster r(*d);
    if (!r.Ok()) continue;
    const QRect box = DevRect(*d, RECT{a.x, a.y, b.x, b.y});
    if (box.isEmpty()) continue;
    const bool horz = dwMode == GRADIENT_FILL_RECT_H;
    const int n = horz ? box.width() : box.height();
    // The start colour is at the upper-left vertex whichever way the rectangle was given.
    const bool flip = horz ? a.x > b.x : a.y > b.y;
    for (int i = 0; i < n; ++i) {
      // Strips are painted from left or top, while k counts from the side of vertex a. With
      // reversed corners and n = 4, strip 0 therefore takes k = 3.
      const int k = flip ? n - 1 - i : i;
      auto mix = [&](USHORT c0, USHORT c1) {
        // n is at least 1, because empty boxes were skipped. From 0x0000 to 0xFF00 over 4 strips
        // this gives 0, 63, 127 and 191: a's colour is met exactly, while b's is only approached,
        // since k stops at n - 1.
        return static_cast<int>(((c0 >> 8) * (n - k) + (c1 >> 8) * k) / n);
      };
      const uint32_t p = ToQRgb(RGB(mix(a.Red, b.Red), mix(a.Green, b.Green), mix(a.Blue, b.Blue)));
      const QRect strip = horz ? QRect(box.left() + i, box.top(), 1, box.height())
                               : QRect(box.left(), box.top() + i, box.width(), 1);
      r.FillRect(strip, nullptr, p, R2_COPYPEN);
    }
  }
  return TRUE;
}

// ---- Pixels ----

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return CLR_INVALID;
  CallScope scope(*d);
  if (scope.Record()) {
    DrawRecord rec = MakeRecord(*d, "SetPixel");
    rec.pts = {CPoint(x, y)};
    rec.colour = crColor;
    Emit(*d, std::move(rec));
  }
  Raster r(*d);
  const QPoint p = d->ToDev(x, y);
  // A pixel that is clipped away reports CLR_INVALID, the same as a missing surface, although the
  // call has been recorded by then.
  if (!r.Ok() || !r.Visible(p.x(), p.y())) return CLR_INVALID;
  r.Put(p.x(), p.y(), ToQRgb(crColor));
  // Clearing the high byte keeps a successful result distinct from CLR_INVALID, whose bits are all
  // set. SetPixelV depends on this.
  return crColor & 0xFFFFFF;
}

BOOL CDC::SetPixelV(int x, int y, COLORREF crColor) {
  return SetPixel(x, y, crColor) != CLR_INVALID;
}

COLORREF CDC::GetPixel(int x, int y) const {
  DcImpl* d = Impl(m_hDC);
  if (!d) return CLR_INVALID;
  const QPoint p = d->ToDev(x, y);
  // Tested before the target is read, so a point outside the clip yields CLR_INVALID and never an
  // out-of-range read. Reading leaves no record.
  if (!d->EffectiveClip().contains(p)) return CLR_INVALID;
  return d->Target()->GetPixel(p.x(), p.y());
}

// ---- Free functions ----

#define QO_DC_CALL(expr, bad)     \
  CDC* dc = CDC::FromHandle(hdc); \
  if (!dc) return bad;            \
  return dc->expr;

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
  CDC* dc = CDC::FromHandle(hdc);
  if (!dc) return FALSE;
  const CPoint old = dc->MoveTo(x, y);
  // The old position is optional; passing null simply discards it.
  if (lppt) *lppt = old;
  return TRUE;
}
// The macro supplies the whole body, including the return and a local named dc, so it can appear
// only once in a function. Its second argument is the result for a handle without a DC.
BOOL LineTo(HDC hdc, int x, int y){QO_DC_CALL(LineTo(x, y), FALSE)} BOOL
    Polyline(HDC hdc, const POINT* apt, int cpt){QO_DC_CALL(Polyline(apt, cpt), FALSE)} BOOL
    Polygon(HDC hdc, const POINT* apt, int cpt){QO_DC_CALL(Polygon(apt, cpt), FALSE)} BOOL
    Rectangle(HDC hdc, int l, int t, int r, int b){QO_DC_CALL(Rectangle(l, t, r, b), FALSE)} BOOL
    Ellipse(HDC hdc, int l, int t, int r, int b) {
  QO_DC_CALL(Ellipse(l, t, r, b), FALSE)
}
int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr) {
  CDC* dc = CDC::FromHandle(hdc);
  CBrush* b = CBrush::FromHandle(hbr);
  // The result tells only whether both handles were found. The member function returns nothing, so
  // a null rectangle still yields 1.
  if (!dc || !b) return 0;
  dc->FillRect(lprc, b);
  return 1;
}
int FrameRect(HDC hdc, const RECT* lprc, HBRUSH hbr) {
  CDC* dc = CDC::FromHandle(hdc);
  CBrush* b = CBrush::FromHandle(hbr);
  if (!dc || !b) return 0;
  dc->FrameRect(lprc, b);
  return 1;
}
BOOL InvertRect(HDC hdc, const RECT* lprc) {
  CDC* dc = CDC::FromHandle(hdc);
  if (!dc) return FALSE;
  dc->InvertRect(lprc);
  return TRUE;
}
BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState) {
  CDC* dc = CDC::FromHandle(hdc);
  return dc ? dc->DrawFrameControl(lprc, uType, uState) : FALSE;
}
BOOL DrawFocusRect(HDC hdc, const RECT* lprc) {
  CDC* dc = CDC::FromHandle(hdc);
  if (!dc) return FALSE;
  dc->DrawFocusRect(lprc);
  return TRUE;
}
// These two fail with CLR_INVALID rather than FALSE, because 0 is a valid colour: black.
COLORREF SetPixel(HDC hdc, int x, int y,
                  COLORREF c){QO_DC_CALL(SetPixel(x, y, c), CLR_INVALID)} COLORREF
    GetPixel(HDC hdc, int x, int y){QO_DC_CALL(GetPixel(x, y), CLR_INVALID)} BOOL
    PatBlt(HDC hdc, int x, int y, int w, int h,
           DWORD rop){QO_DC_CALL(PatBlt(x, y, w, h, rop), FALSE)} BOOL
    BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop){
        // The source may come out null here, and that is left to the member function: it refuses a
        // null source only for operations that read one and passes the others on to PatBlt.
        QO_DC_CALL(BitBlt(x, y, cx, cy, CDC::FromHandle(hdcSrc), x1, y1, rop), FALSE)} BOOL
    StretchBlt(HDC hdc, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc,
               int wSrc, int hSrc,
               DWORD rop){QO_DC_CALL(StretchBlt(xDest, yDest, wDest, hDest, CDC::FromHandle(hdcSrc),
                                                xSrc, ySrc, wSrc, hSrc, rop),
                                     FALSE)} BOOL
    GradientFill(HDC hdc, TRIVERTEX* pVertex, ULONG nVertex, void* pMesh, ULONG nMesh,
                 ULONG ulMode) {
  QO_DC_CALL(GradientFill(pVertex, nVertex, pMesh, nMesh, ulMode), FALSE)
}
#undef QO_DC_CALL
