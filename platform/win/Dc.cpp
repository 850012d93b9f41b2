// The DC table, DC state, objects, attributes, coordinates and clipping.

#include "win/Dc.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "win/Surface.h"
#include "win/UiThread.h"
#include "win/detail/DcImpl.h"
#include "win/detail/QtSurface.h"

// Keeps all device contexts in one table from handle to DcImpl and builds CDC and the handle
// functions on it. A call finds its DcImpl, then reads or changes the state in st; drawing maps
// logical to device pixels with ToDev and writes through a Raster, which clips and adds what it
// touched to the DC's dirty rectangle. DeleteDC hands that rectangle to the release callback, so a
// Raster must end before its DC does. The table's mutex guards the map only: callers work on the
// bare DcImpl pointer after the lock is gone.
IMPLEMENT_DYNAMIC(CDC, CObject)

namespace win::detail {
namespace {

struct DcTable {
  std::mutex mu;
  std::unordered_map<uintptr_t, std::unique_ptr<DcImpl>> dcs;
  // A handle is this counter's value cast to a pointer type, a key for the map that must not be
  // dereferenced.
  uintptr_t next = 0x20000;
  std::atomic<uint64_t> deletes{0};  // changed under mu by every DeleteDC
};

// Created on first use and not destroyed, so a CDC that dies during program exit still finds the
// table and its mutex.
DcTable& Dcs() {
  static DcTable* t = new DcTable;
  return *t;
}

// Each slot holds the handle and the object behind it, so drawing can use the object without
// another look-up. Only memory DCs get a bitmap; the others draw into the surface they were given.
void SelectDefaults(DcImpl& d, bool memory) {
  auto& o = d.st.obj;
  o.hPen = GetStockObject(BLACK_PEN);
  o.pen = LookupGdiObject(o.hPen);
  o.hBrush = GetStockObject(WHITE_BRUSH);
  o.brush = LookupGdiObject(o.hBrush);
  o.hFont = GetStockObject(SYSTEM_FONT);
  o.font = LookupGdiObject(o.hFont);
  if (memory) {
    o.hBitmap = DefaultBitmap();
    o.bitmap = LookupGdiObject(o.hBitmap);
  }
}

}  // namespace

// The table takes ownership. The handle is written into the DcImpl before the move, which leaves
// impl empty.
HDC NewDc(std::unique_ptr<DcImpl> impl) {
  DcTable& t = Dcs();
  std::lock_guard lock(t.mu);
  const uintptr_t id = t.next++;
  impl->hdc = reinterpret_cast<HDC>(id);
  HDC h = impl->hdc;
  t.dcs[id] = std::move(impl);
  return h;
}

std::unique_ptr<DcImpl> MakeDc(DcKind kind) {
  auto d = std::make_unique<DcImpl>();
  d->kind = kind;
  SelectDefaults(*d, kind == DcKind::Memory);
  return d;
}

DcImpl* LookupDc(HDC hdc) {
  if (!hdc) return nullptr;
  DcTable& t = Dcs();
  // Every drawing call looks its DC up, many times in a row for the same one: the thread's last
  // answer holds until any DC is deleted (handles are never reused).
  // One thread-local block, so a hit costs one look-up of the thread's storage.
  struct Last {
    HDC hdc;
    DcImpl* impl;
    uint64_t deletes;
  };
  thread_local Last last{nullptr, nullptr, 0};
  Last& l = last;
  // Pairs with the release increment in DeleteDC. If the stored count is 5 and some DC has been
  // deleted since, this reads 6, the cached pointer is dropped and the map is asked.
  const uint64_t deletes = t.deletes.load(std::memory_order_acquire);
  if (hdc == l.hdc && deletes == l.deletes) return l.impl;
  std::lock_guard lock(t.mu);
  auto it = t.dcs.find(reinterpret_cast<uintptr_t>(hdc));
  DcImpl* d = it == t.dcs.end() ? nullptr : it->second.get();
  // Relaxed is enough here: the count changes only under the mutex held now. A miss is not
  // remembered, so an unknown handle takes the lock each time.
  if (d) l = Last{hdc, d, t.deletes.load(std::memory_order_relaxed)};
  return d;
}

// Cuts the link from DCs to a surface that is going away. Their Image() is null from then on and a
// new Raster on them draws nothing.
void ForgetSurfaceInDcs(const CSurface* s) {
  DcTable& t = Dcs();
  std::lock_guard lock(t.mu);
  for (auto& [id, d] : t.dcs)
    if (d->surface == s) d->surface = nullptr;
}

CSurface* DcImpl::Target() const {
  // A memory DC follows its selected bitmap, so selecting another one redirects the next Raster.
  // Other kinds keep one surface, which may be null.
  if (kind == DcKind::Memory) return st.obj.bitmap ? &st.obj.bitmap->bitmap->surface : nullptr;
  return surface;
}

QImage* DcImpl::Image() const {
  CSurface* s = Target();
  if (!s || s->IsEmpty()) return nullptr;
  return &SurfaceImage(*s);
}

namespace {
int MapLen(int v, int from, int to) {
  if (from == to || from == 0) return v;
  return static_cast<int>(std::lround(static_cast<double>(v) * to / from));
}
}  // namespace

// Subtracts the window origin, scales, then adds the viewport origin. With window origin 10,
// extents 200 to 100 and viewport origin 100, x = 50 becomes 40 * 100 / 200 + 100 = 120.
QPoint DcImpl::ToDev(int x, int y) const {
  if (st.mapMode == MM_TEXT) {
    return QPoint(x - st.winOrg.x + st.vpOrg.x, y - st.winOrg.y + st.vpOrg.y);
  }
  return QPoint(MapLen(x - st.winOrg.x, st.winExt.cx, st.vpExt.cx) + st.vpOrg.x,
                MapLen(y - st.winOrg.y, st.winExt.cy, st.vpExt.cy) + st.vpOrg.y);
}

// Undoes ToDev step by step in reverse order, but rounding can lose a unit: with the same numbers
// 51 maps to 121, and 121 comes back as 52.
QPoint DcImpl::ToLog(int x, int y) const {
  if (st.mapMode == MM_TEXT) {
    return QPoint(x - st.vpOrg.x + st.winOrg.x, y - st.vpOrg.y + st.winOrg.y);
  }
  return QPoint(MapLen(x - st.vpOrg.x, st.vpExt.cx, st.winExt.cx) + st.winOrg.x,
                MapLen(y - st.vpOrg.y, st.vpExt.cy, st.winExt.cy) + st.winOrg.y);
}

// Lengths take no origin, only the scale, and change sign when just one of the two extents is
// negative.
int DcImpl::ScaleX(int cx) const {
  return st.mapMode == MM_TEXT ? cx : MapLen(cx, st.winExt.cx, st.vpExt.cx);
}
int DcImpl::ScaleY(int cy) const {
  return st.mapMode == MM_TEXT ? cy : MapLen(cy, st.winExt.cy, st.vpExt.cy);
}

// The result is in device pixels: surface bounds, cut by the system clip and by the selected clip
// where they exist. It is empty when there is nothing to draw into.
QRegion DcImpl::EffectiveClip() const {
  CSurface* s = Target();
  if (!s || s->IsEmpty()) return QRegion();
  QRegion r(QRect(0, 0, s->Width(), s->Height()));
  if (hasSysClip) r &= sysClip;
  if (st.hasClip) r &= st.clip;
  return r;
}

// Extents of opposite sign mirror an axis, so the mapped corners are sorted. Right and bottom stay
// exclusive: left 2 and right 5 cover columns 2 to 4.
QRect DevRect(const DcImpl& d, const RECT& rc) {
  const QPoint a = d.ToDev(rc.left, rc.top);
  const QPoint b = d.ToDev(rc.right, rc.bottom);
  const int l = QoMin(a.x(), b.x()), r = QoMax(a.x(), b.x());
  const int t = QoMin(a.y(), b.y()), bt = QoMax(a.y(), b.y());
  return QRect(l, t, r - l, bt - t);
}

// Walks a Bresenham line from a to b and calls f for each step. The index i counts from a even
// when the first steps are skipped, so a pattern keyed on it keeps its phase under clipping. The
// minor coordinate is not held to limit, so f must cope with points outside it.
void WalkLine(QPoint a, QPoint b, bool includeEnd, const QRect& limit,
              const std::function<void(int x, int y, int64_t i)>& f) {
  // 64 bits, because the distance between two int coordinates can exceed an int.
  const int64_t x0 = a.x(), y0 = a.y();
  const int64_t dx = std::llabs(int64_t(b.x()) - x0), dy = std::llabs(int64_t(b.y()) - y0);
  const int64_t sx = b.x() > x0 ? 1 : -1, sy = b.y() > y0 ? 1 : -1;
  const bool xMajor = dx >= dy;
  const int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  const int64_t last = includeEnd ? major : major - 1;
  // A line of no length gives last = -1 without its end point and is skipped; with the end point
  // last is 0 and one pixel is walked.
  if (last < 0 || limit.isEmpty()) return;
  // Only the steps whose major coordinate lies inside the limit are walked.
  const int64_t m0 = xMajor ? x0 : y0, sm = xMajor ? sx : sy;
  const int64_t lo = xMajor ? limit.left() : limit.top();
  const int64_t hi = xMajor ? limit.right() : limit.bottom();
  // Steps needed to enter and leave the limit. Going right from -1000 into 0 to 99 gives first
  // 1000 and stop 1099; going left from 200 gives first 101. Both are then held to the line
  // itself.
  int64_t first = sm > 0 ? lo - m0 : m0 - hi;
  int64_t stop = sm > 0 ? hi - m0 : m0 - lo;
  first = QoMax<int64_t>(first, 0);
  stop = QoMin<int64_t>(stop, last);
  if (first > stop) return;
  // The minor coordinate and error term after `first` steps, in closed form.
  const int64_t e0 = major / 2;
  int64_t k = 0;
  // k is (first * minor - e0) / major rounded up, the number of minor steps the loop would have
  // taken. For major 10, minor 3 and first 4: e0 = 5, k = (12 - 5 + 9) / 10 = 1 and err = 5 - 12 +
  // 10 = 3, the same as four turns of the loop.
  if (major > 0 && first * minor > e0) k = (first * minor - e0 + major - 1) / major;
  int64_t err = e0 - first * minor + k * major;
  int64_t mj = m0 + sm * first;
  int64_t mn = (xMajor ? y0 : x0) + (xMajor ? sy : sx) * k;
  const int64_t smn = xMajor ? sy : sx;
  for (int64_t i = first; i <= stop; ++i) {
    if (xMajor)
      f(static_cast<int>(mj), static_cast<int>(mn), i);
    else
      f(static_cast<int>(mn), static_cast<int>(mj), i);
    mj += sm;
    err -= minor;
    // One correction is enough because minor is at most major.
    if (err < 0) {
      mn += smn;
      err += major;
    }
  }
}

// ---- Raster ----

Raster::Raster(DcImpl& dc) : m_dc(dc) {
  // Null without a surface or with an empty one; the drawing methods test m_img and then do
  // nothing.
  m_img = dc.Image();
  if (!m_img) return;
  // Clips of one rectangle each (the usual case) meet in one rectangle.
  const bool sysRect = !dc.hasSysClip || dc.sysClip.rectCount() <= 1;
  const bool ownRect = !dc.st.hasClip || dc.st.clip.rectCount() <= 1;
  // Intersecting plain rectangles avoids building a QRegion for each Raster. m_simple then lets
  // FillRect clip with a single rectangle intersection.
  if (sysRect && ownRect) {
    QRect b = m_img->rect();
    if (dc.hasSysClip) b &= dc.sysClip.boundingRect();
    if (dc.st.hasClip) b &= dc.st.clip.boundingRect();
    m_clipBounds = b.isEmpty() ? QRect() : b;
    m_simple = true;
    return;
  }
  m_clip = dc.EffectiveClip();
  m_clipMade = true;
  m_clipBounds = m_clip.boundingRect();
  // Clips of several rectangles may still meet in one, and then the short path applies again.
  m_simple = m_clip.rectCount() <= 1;
}

Raster::~Raster() {
  // The touched bounds are inclusive, so m_x0 above m_x1 means that no pixel was written and the
  // DC's dirty rectangle stays as it is.
  if (m_x0 > m_x1) return;
  const QRect t(QPoint(m_x0, m_y0), QPoint(m_x1, m_y1));
  m_dc.dirty = m_dc.dirty.isValid() ? (m_dc.dirty | t) : t;
}

void Raster::Put(int x, int y, uint32_t p) {
  if (!m_img || !Visible(x, y)) return;
  // The alpha byte is forced to opaque whatever the caller passes.
  Row(y)[x] = p | 0xFF000000u;
  TouchPixel(x, y);
}

void Raster::Mix(int x, int y, uint32_t p, int rop2) {
  if (!m_img || !Visible(x, y)) return;
  uint32_t& px = Row(y)[x];
  // Plain copying needs no old pixel; every other mode combines p with what is there.
  px = rop2 == R2_COPYPEN ? (p | 0xFF000000u) : ApplyRop2(rop2, p, px);
  TouchPixel(x, y);
}

// Gives the brush's colour at a device pixel. False means the brush leaves that pixel alone, as in
// the gaps of a hatch with a transparent background, and *out is then not written.
bool Raster::BrushPixel(const BrushData& b, int x, int y, uint32_t* out) const {
  switch (b.style) {
    case BS_SOLID:
      *out = ToQRgb(b.colour);
      return true;
    case BS_HATCHED: {
      // The mask repeats the hatch every 8 pixels and also works left of the origin: x = 1 with
      // origin 3 gives -2 & 7 = 6.
      const int hx = (x - m_dc.st.brushOrg.x) & 7, hy = (y - m_dc.st.brushOrg.y) & 7;
      bool on = false;
      switch (b.hatch) {
        case HS_HORIZONTAL:
          on = hy == 0;
          break;
        case HS_VERTICAL:
          on = hx == 0;
          break;
        case HS_FDIAGONAL:
          on = hx == hy;
          break;
        case HS_BDIAGONAL:
          on = hx == 7 - hy;
          break;
        case HS_CROSS:
          on = hx == 0 || hy == 0;
          break;
        case HS_DIAGCROSS:
          on = hx == hy || hx == 7 - hy;
          break;
        default:
          break;
      }
      if (on) {
        *out = ToQRgb(b.colour);
        return true;
      }
      if (m_dc.st.bkMode == OPAQUE) {
        *out = ToQRgb(m_dc.st.bkColor);
        return true;
      }
      return false;
    }
    case BS_PATTERN: {
      if (!b.pattern || b.pattern->IsEmpty()) return false;
      const int w = b.pattern->Width(), h = b.pattern->Height();
      // The remainder of a negative number is negative in C++, so the width is added once more: -1
      // with width 8 gives (-1 + 8) % 8 = 7.
      const int px = ((x - m_dc.st.brushOrg.x) % w + w) % w;
      const int py = ((y - m_dc.st.brushOrg.y) % h + h) % h;
      *out = ToQRgb(b.pattern->GetPixel(px, py));
      return true;
    }
    default:
      return false;
  }
}

void Raster::FillRegion(const QRegion& rgn, const BrushData* brush, uint32_t solid, int rop2) {
  if (!m_img) return;
  if (brush && brush->style == BS_NULL) return;
  // Goes to FillRect only when m_simple holds, while FillRect comes back here only when it does
  // not, so the two cannot call each other in a circle.
  if (m_simple && rgn.rectCount() <= 1) {
    FillRect(rgn.boundingRect(), brush, solid, rop2);
    return;
  }
  // The intersection breaks up into rectangles that do not overlap and lie inside the clip, so
  // FillRows needs no test per pixel and a mode such as XOR meets each pixel once.
  for (const QRect& r : rgn& Clip()) FillRows(r, brush, solid, rop2);
}

// A null brush pointer means the colour in solid; a BS_NULL brush means no fill at all.
void Raster::FillRect(const QRect& rc, const BrushData* brush, uint32_t solid, int rop2) {
  if (!m_img) return;
  if (brush && brush->style == BS_NULL) return;
  if (m_simple) {
    const QRect r = rc & m_clipBounds;
    if (!r.isEmpty()) FillRows(r, brush, solid, rop2);
    return;
  }
  FillRegion(QRegion(rc), brush, solid, rop2);
}

// Fills one rectangle inside the clip, row by row.
void Raster::FillRows(const QRect& r, const BrushData* brush, uint32_t solid, int rop2) {
  const bool plain = !brush || brush->style == BS_SOLID;
  const uint32_t colour = brush && brush->style == BS_SOLID ? ToQRgb(brush->colour) : solid;
  auto row = [&](int y) { return Row(y); };
  // A single colour without mixing can be written a row at a time; patterns and other raster modes
  // have to go pixel by pixel.
  if (plain && rop2 == R2_COPYPEN) {
    const uint32_t p = colour | 0xFF000000u;
    for (int y = r.top(); y <= r.bottom(); ++y) std::fill_n(row(y) + r.left(), r.width(), p);
  } else {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      uint32_t* line = row(y);
      for (int x = r.left(); x <= r.right(); ++x) {
        uint32_t p = colour;
        // A gap in the hatch keeps the pixel below.
        if (!plain && !BrushPixel(*brush, x, y, &p)) continue;
        line[x] = rop2 == R2_COPYPEN ? (p | 0xFF000000u) : ApplyRop2(rop2, p, line[x]);
      }
    }
  }
  // Two opposite corners stretch the touched bounds over the whole rectangle, hatch gaps included.
  TouchPixel(r.left(), r.top());
  TouchPixel(r.right(), r.bottom());
}

// ---- Recording ----

bool Recording(const DcImpl& d) { return d.recorder || AnyRecorderActive(); }

// Starts a record with the state common to all operations. The clip is stored as its bounding box
// in logical units, without regard to the surface's size.
DrawRecord MakeRecord(const DcImpl& d, const char* op) {
  DrawRecord r;
  r.op = op;
  r.rop = d.st.rop2;
  r.bkMode = d.st.bkMode;
  if (d.st.hasClip || d.hasSysClip) {
    QRegion c = d.st.hasClip ? d.st.clip : d.sysClip;
    if (d.st.hasClip && d.hasSysClip) c &= d.sysClip;
    r.clipped = true;
    // When the clips leave nothing, the record still says clipped and its rectangle keeps its
    // initial value.
    if (!c.isEmpty()) {
      const QRect b = c.boundingRect();
      const QPoint a = d.ToLog(b.left(), b.top());
      // QRect's right and bottom are the last pixels inside, so 1 is added for an exclusive edge
      // before mapping.
      const QPoint e = d.ToLog(b.right() + 1, b.bottom() + 1);
      r.clip = CRect(a.x(), a.y(), e.x(), e.y());
    }
  }
  return r;
}

void Emit(DcImpl& d, DrawRecord&& r) {
  std::vector<CDrawRecorder*> recs;
  CollectRecorders(d.recorder, d.Target(), recs);
  if (recs.empty()) return;
  // All but the last recorder get a copy and the last takes the record itself, which spares a copy
  // in the usual case of one recorder.
  for (size_t i = 0; i + 1 < recs.size(); ++i) recs[i]->Add(r);
  recs.back()->Add(std::move(r));
}

// The surface is not owned. A null rcClip allows the whole surface, while an empty rectangle gives
// a system clip that lets nothing through. onRelease runs in DeleteDC, and only if something was
// drawn.
HDC CreateSurfaceDC(CSurface* surface, const RECT* rcClip,
                    std::function<void(const RECT& rcDrawn)> onRelease) {
  auto d = MakeDc(DcKind::Surface);
  d->surface = surface;
  if (rcClip) {
    const CRect rc(rcClip);
    d->hasSysClip = true;
    d->sysClip = rc.IsRectEmpty() ? QRegion() : QRegion(rc.left, rc.top, rc.Width(), rc.Height());
  }
  d->onRelease = std::move(onRelease);
  return NewDc(std::move(d));
}

}  // namespace win::detail

using win::detail::DcImpl;
using win::detail::Impl;
using win::detail::LookupDc;
using win::detail::LookupGdiObject;

// ---- Life cycle ----

CDC::~CDC() {
  // The destructor deletes the DC it holds, so a handle that must live on has to be taken out with
  // Detach first.
  if (m_hDC) DeleteDC();
}

// Prefers the CDC that is attached to the handle. Otherwise it makes one wrapper, kept in the
// DcImpl and returned again on later calls; that pointer dies with the DC.
CDC* CDC::FromHandle(HDC hDC) {
  DcImpl* d = LookupDc(hDC);
  if (!d) return nullptr;
  if (d->owner) return d->owner;
  if (!d->temp) {
    d->temp = std::make_unique<CDC>();
    d->temp->m_hDC = d->temp->m_hAttribDC = hDC;
  }
  return d->temp.get();
}

BOOL CDC::Attach(HDC hDC) {
  DcImpl* d = LookupDc(hDC);
  // Tested before the current DC is deleted, so a bad handle costs the caller nothing.
  if (!d) return FALSE;
  if (m_hDC) DeleteDC();
  m_hDC = m_hAttribDC = hDC;
  // The first CDC attached stays the owner; a later one holds the handle, but FromHandle does not
  // return it.
  if (!d->owner) d->owner = this;
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  if (DcImpl* d = LookupDc(h)) {
    // Only the owner clears the link, so detaching a second holder leaves FromHandle's answer as
    // it was.
    if (d->owner == this) d->owner = nullptr;
  }
  m_hDC = m_hAttribDC = nullptr;
  return h;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // Detach comes first, so this CDC no longer holds the handle when the DC is destroyed.
  return ::DeleteDC(Detach());
}

// The given DC is not consulted: memory DCs start alike, with the default bitmap and objects.
BOOL CDC::CreateCompatibleDC(CDC*) { return Attach(::CreateCompatibleDC(nullptr)); }

// The DC draws into the recorder's own surface, resized here to cx by cy. It keeps bare pointers
// to both, so the recorder has to outlive the drawing.
BOOL CDC::CreateRecordingDC(win::CDrawRecorder* pRecorder, int cx, int cy) {
  if (!pRecorder) return FALSE;
  auto d = win::detail::MakeDc(win::detail::DcKind::Recording);
  pRecorder->Surface().Resize(cx, cy);
  d->surface = &pRecorder->Surface();
  d->recorder = pRecorder;
  return Attach(win::detail::NewDc(std::move(d)));
}

HDC CreateCompatibleDC(HDC) {
  return win::detail::NewDc(win::detail::MakeDc(win::detail::DcKind::Memory));
}

BOOL DeleteDC(HDC hdc) {
  // Takes the DC out of the table so that it is destroyed after the lock is released. The callback
  // and the wrapper's destructor can then call DC functions without blocking on the mutex.
  std::unique_ptr<DcImpl> d;
  {
    auto& t = win::detail::Dcs();
    std::lock_guard lock(t.mu);
    auto it = t.dcs.find(reinterpret_cast<uintptr_t>(hdc));
    if (it == t.dcs.end()) return FALSE;
    // Raised under the lock before the DC is destroyed, which voids the answer LookupDc has cached
    // in each thread.
    t.deletes.fetch_add(1, std::memory_order_release);
    d = std::move(it->second);
    t.dcs.erase(it);
  }
  // The wrapper dies with d; with its handle still set, its destructor would try to delete this DC
  // again.
  if (d->temp) d->temp->m_hDC = d->temp->m_hAttribDC = nullptr;
  if (d->onRelease && d->dirty.isValid()) {
    const QRect& r = d->dirty;
    // The dirty rectangle is inclusive and RECT is not: pixels 5 to 9 are reported as 5 to 10.
    d->onRelease(RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  }
  return TRUE;
}

int CDC::SaveDC() {
  DcImpl* d = Impl(m_hDC);
  if (!d) return 0;
  // Copies the whole state: objects, colours, mapping and selected clip. The number returned
  // counts from 1, which leaves 0 for failure.
  d->saved.push_back(d->st);
  return static_cast<int>(d->saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return FALSE;
  const int n = static_cast<int>(d->saved.size());
  // Positive numbers name a level, negative ones count back from the newest. With three saved, 1
  // gives index 0 and -1 gives index 2.
  const int index = nSavedDC < 0 ? n + nSavedDC : nSavedDC - 1;
  if (nSavedDC == 0 || index < 0 || index >= n) return FALSE;
  d->st = d->saved[static_cast<size_t>(index)];
  // The restored level goes as well as those above it: restoring level 1 of three leaves none.
  d->saved.resize(static_cast<size_t>(index));
  return TRUE;
}

// ---- Objects ----

HGDIOBJ CDC::SelectObject(win::CGdiHandle hObject) {
  DcImpl* d = Impl(m_hDC);
  // Cells select their font and the old one back many times a paint: the object is not copied
  // on the way, and a slot that holds it already is left alone.
  win::detail::GdiObjPtr scratch;
  const win::detail::GdiObjPtr* po = win::detail::PeekGdiObject(hObject, scratch);
  if (!d || !po) return nullptr;
  const win::detail::GdiObj* o = po->get();
  // Returns the old handle so the caller can put it back later. The handle is always updated, the
  // object pointer only when it differs.
  auto swap = [&](HGDIOBJ& h, win::detail::GdiObjPtr& p) {
    HGDIOBJ old = h;
    h = hObject;
    if (p.get() != o) p = *po;
    return old;
  };
  auto& s = d->st.obj;
  switch (o->kind) {
    case OBJ_PEN:
      return swap(s.hPen, s.pen);
    case OBJ_BRUSH:
      return swap(s.hBrush, s.brush);
    case OBJ_FONT:
      return swap(s.hFont, s.font);
    case OBJ_BITMAP:
      // Only memory DCs hold a bitmap.
      if (d->kind != win::detail::DcKind::Memory) return nullptr;
      return swap(s.hBitmap, s.bitmap);
    case OBJ_REGION: {
      // A region is not held like the other objects: its shape is copied into the clip, and the
      // result is the clip's kind cast to a handle, not a previous object.
      CRgn* rgn = CRgn::FromHandle(reinterpret_cast<HRGN>(static_cast<HGDIOBJ>(hObject)));
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(rgn)));
    }
    default:
      return nullptr;
  }
}

CPen* CDC::SelectObject(CPen* pPen) {
  if (!pPen) return nullptr;
  return CPen::FromHandle(reinterpret_cast<HPEN>(SelectObject(pPen->m_hObject)));
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
  if (!pBrush) return nullptr;
  return CBrush::FromHandle(reinterpret_cast<HBRUSH>(SelectObject(pBrush->m_hObject)));
}

CFont* CDC::SelectObject(CFont* pFont) {
  if (!pFont) return nullptr;
  return CFont::FromHandle(reinterpret_cast<HFONT>(SelectObject(pFont->m_hObject)));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  if (!pBitmap) return nullptr;
  return CBitmap::FromHandle(reinterpret_cast<HBITMAP>(SelectObject(pBitmap->m_hObject)));
}

int CDC::SelectObject(CRgn* pRgn) { return SelectClipRgn(pRgn); }

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  if (!pObject) return nullptr;
  if (GetObjectType(pObject->m_hObject) == OBJ_REGION) {
    SelectClipRgn(static_cast<CRgn*>(pObject));
    // No region object stays selected, so there is no old one to return.
    return nullptr;
  }
  return CGdiObject::FromHandle(SelectObject(pObject->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
  HGDIOBJ h = ::GetStockObject(nIndex);
  return h ? CGdiObject::FromHandle(SelectObject(h)) : nullptr;
}

CPen* CDC::GetCurrentPen() const {
  DcImpl* d = Impl(m_hDC);
  return d ? CPen::FromHandle(reinterpret_cast<HPEN>(d->st.obj.hPen)) : nullptr;
}
CBrush* CDC::GetCurrentBrush() const {
  DcImpl* d = Impl(m_hDC);
  return d ? CBrush::FromHandle(reinterpret_cast<HBRUSH>(d->st.obj.hBrush)) : nullptr;
}
CFont* CDC::GetCurrentFont() const {
  DcImpl* d = Impl(m_hDC);
  return d ? CFont::FromHandle(reinterpret_cast<HFONT>(d->st.obj.hFont)) : nullptr;
}
CBitmap* CDC::GetCurrentBitmap() const {
  DcImpl* d = Impl(m_hDC);
  return d ? CBitmap::FromHandle(reinterpret_cast<HBITMAP>(d->st.obj.hBitmap)) : nullptr;
}

// ---- Attributes ----

#define QO_DC_SETTER(Type, Name, field, bad) \
  Type CDC::Set##Name(Type v) {              \
    DcImpl* d = Impl(m_hDC);                 \
    if (!d) return bad;                      \
    Type old = d->st.field;                  \
    d->st.field = v;                         \
    return old;                              \
  }                                          \
  Type CDC::Get##Name() const {              \
    DcImpl* d = Impl(m_hDC);                 \
    return d ? d->st.field : bad;            \
  }

// These setters store the value unchecked and return the previous one. The last argument is what
// setter and getter return when there is no DC.
QO_DC_SETTER(COLORREF, TextColor, textColor, CLR_INVALID)
QO_DC_SETTER(COLORREF, BkColor, bkColor, CLR_INVALID)
QO_DC_SETTER(UINT, TextAlign, textAlign, 0xFFFFFFFFu)
QO_DC_SETTER(int, PolyFillMode, polyFillMode, 0)
QO_DC_SETTER(int, StretchBltMode, stretchMode, 0)
QO_DC_SETTER(int, TextCharacterExtra, charExtra, 0)
#undef QO_DC_SETTER

int CDC::SetBkMode(int nBkMode) {
  DcImpl* d = Impl(m_hDC);
  // An unknown mode is refused and leaves the state alone; 0 reports it.
  if (!d || (nBkMode != OPAQUE && nBkMode != TRANSPARENT)) return 0;
  const int old = d->st.bkMode;
  d->st.bkMode = nBkMode;
  return old;
}
int CDC::GetBkMode() const {
  DcImpl* d = Impl(m_hDC);
  return d ? d->st.bkMode : 0;
}

int CDC::SetROP2(int nDrawMode) {
  DcImpl* d = Impl(m_hDC);
  // Keeps the stored mode within R2_BLACK to R2_WHITE, since fills and pixel mixing pass such a
  // code on to ApplyRop2.
  if (!d || nDrawMode < R2_BLACK || nDrawMode > R2_WHITE) return 0;
  const int old = d->st.rop2;
  d->st.rop2 = nDrawMode;
  return old;
}
int CDC::GetROP2() const {
  DcImpl* d = Impl(m_hDC);
  return d ? d->st.rop2 : 0;
}

CPoint CDC::SetBrushOrg(int x, int y) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return CPoint();
  const CPoint old(d->st.brushOrg);
  // In device pixels: BrushPixel subtracts it from device coordinates, so a changed mapping does
  // not move the pattern.
  d->st.brushOrg = POINT{x, y};
  return old;
}
CPoint CDC::GetBrushOrg() const {
  DcImpl* d = Impl(m_hDC);
  return d ? CPoint(d->st.brushOrg) : CPoint();
}

// ---- Coordinates ----

int CDC::SetMapMode(int nMapMode) {
  DcImpl* d = Impl(m_hDC);
  if (!d || nMapMode < MM_TEXT || nMapMode > MM_ANISOTROPIC) return 0;
  const int old = d->st.mapMode;
  // The metric modes are not laid out here; they draw like MM_TEXT.
  d->st.mapMode = (nMapMode == MM_ISOTROPIC || nMapMode == MM_ANISOTROPIC) ? nMapMode : MM_TEXT;
  // Back to a scale of one, so a later switch to an anisotropic mode does not pick up old extents.
  if (d->st.mapMode == MM_TEXT) d->st.winExt = d->st.vpExt = SIZE{1, 1};
  return old;
}
int CDC::GetMapMode() const {
  DcImpl* d = Impl(m_hDC);
  return d ? d->st.mapMode : 0;
}

CPoint CDC::SetViewportOrg(int x, int y) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return CPoint();
  const CPoint old(d->st.vpOrg);
  d->st.vpOrg = POINT{x, y};
  return old;
}
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
  const CPoint old = GetViewportOrg();
  SetViewportOrg(old.x + nWidth, old.y + nHeight);
  return old;
}
CPoint CDC::GetViewportOrg() const {
  DcImpl* d = Impl(m_hDC);
  return d ? CPoint(d->st.vpOrg) : CPoint();
}
CPoint CDC::SetWindowOrg(int x, int y) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return CPoint();
  const CPoint old(d->st.winOrg);
  d->st.winOrg = POINT{x, y};
  return old;
}
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
  const CPoint old = GetWindowOrg();
  SetWindowOrg(old.x + nWidth, old.y + nHeight);
  return old;
}
CPoint CDC::GetWindowOrg() const {
  DcImpl* d = Impl(m_hDC);
  return d ? CPoint(d->st.winOrg) : CPoint();
}

namespace {
// Isotropic mode keeps one unit square: the viewport extent shrinks on the longer axis.
void FixIsotropic(win::detail::DcState& s) {
  // Both axes get the smaller scale. Window 100 x 100 with viewport 400 x 200 gives scales 4 and
  // 2, so the viewport becomes 200 x 200. The two sign factors make the changed extent keep its
  // own direction.
  if (s.mapMode != MM_ISOTROPIC || !s.winExt.cx || !s.winExt.cy) return;
  const double sx = std::fabs(static_cast<double>(s.vpExt.cx) / s.winExt.cx);
  const double sy = std::fabs(static_cast<double>(s.vpExt.cy) / s.winExt.cy);
  if (sx > sy)
    s.vpExt.cx = static_cast<LONG>(
        std::lround(s.winExt.cx * sy * (s.vpExt.cx < 0 ? -1 : 1) * (s.winExt.cx < 0 ? -1 : 1)));
  else if (sy > sx)
    s.vpExt.cy = static_cast<LONG>(
        std::lround(s.winExt.cy * sx * (s.vpExt.cy < 0 ? -1 : 1) * (s.winExt.cy < 0 ? -1 : 1)));
}
}  // namespace

CSize CDC::SetViewportExt(int cx, int cy) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return CSize();
  const CSize old(d->st.vpExt);
  // A zero extent is refused because the mappings divide by it. The current extent comes back in
  // this case too, so the result does not show a refusal.
  if (d->st.mapMode == MM_TEXT || cx == 0 || cy == 0) return old;
  d->st.vpExt = SIZE{cx, cy};
  FixIsotropic(d->st);
  return old;
}
CSize CDC::GetViewportExt() const {
  DcImpl* d = Impl(m_hDC);
  return d ? CSize(d->st.vpExt) : CSize();
}
CSize CDC::SetWindowExt(int cx, int cy) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return CSize();
  const CSize old(d->st.winExt);
  if (d->st.mapMode == MM_TEXT || cx == 0 || cy == 0) return old;
  d->st.winExt = SIZE{cx, cy};
  // Refits the viewport as it stands, already shrunk or not, so in isotropic mode the window
  // extent should be set first. Viewport 400 x 200 over window 1 x 1 shrinks to 200 x 200, and
  // window 200 x 100 then makes it 200 x 100; in the other order it stays 400 x 200.
  FixIsotropic(d->st);
  return old;
}
CSize CDC::GetWindowExt() const {
  DcImpl* d = Impl(m_hDC);
  return d ? CSize(d->st.winExt) : CSize();
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const {
  DcImpl* d = Impl(m_hDC);
  if (!d || !lpPoints) return;
  for (int i = 0; i < nCount; ++i) {
    const QPoint p = d->ToDev(lpPoints[i].x, lpPoints[i].y);
    lpPoints[i] = POINT{p.x(), p.y()};
  }
}
// Reads the RECT as two points, left/top and right/bottom. They are not sorted, so a mirrored axis
// can leave left greater than right.
void CDC::LPtoDP(LPRECT lpRect) const { LPtoDP(reinterpret_cast<LPPOINT>(lpRect), 2); }
void CDC::LPtoDP(SIZE* lpSize) const {
  DcImpl* d = Impl(m_hDC);
  if (!d || !lpSize) return;
  lpSize->cx = d->ScaleX(lpSize->cx);
  lpSize->cy = d->ScaleY(lpSize->cy);
}
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const {
  DcImpl* d = Impl(m_hDC);
  if (!d || !lpPoints) return;
  for (int i = 0; i < nCount; ++i) {
    const QPoint p = d->ToLog(lpPoints[i].x, lpPoints[i].y);
    lpPoints[i] = POINT{p.x(), p.y()};
  }
}
void CDC::DPtoLP(LPRECT lpRect) const { DPtoLP(reinterpret_cast<LPPOINT>(lpRect), 2); }
void CDC::DPtoLP(SIZE* lpSize) const {
  DcImpl* d = Impl(m_hDC);
  if (!d || !lpSize) return;
  // Sizes are unscaled in this mode, so the value already stands.
  if (d->st.mapMode == MM_TEXT) return;
  lpSize->cx = static_cast<LONG>(
      std::lround(static_cast<double>(lpSize->cx) * d->st.winExt.cx / d->st.vpExt.cx));
  lpSize->cy = static_cast<LONG>(
      std::lround(static_cast<double>(lpSize->cy) * d->st.winExt.cy / d->st.vpExt.cy));
}

// ---- Clipping ----

namespace {
// Stands for "no clip region" where a region must be combined with one.
const QRegion& Everything() {
  // Reaches from -16777216 to 16777216 on both axes, a finite region that others can be subtracted
  // from or combined with.
  static const QRegion r(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);
  return r;
}

// Leaves the surface's size out: with no clip at all the kind is that of one large rectangle.
int ClipKind(const DcImpl& d) {
  QRegion r = d.st.hasClip ? d.st.clip : Everything();
  if (d.hasSysClip) r &= d.sysClip;
  return win::detail::RegionKind(r);
}
}  // namespace

int CDC::SelectClipRgn(CRgn* pRgn) { return SelectClipRgn(pRgn, RGN_COPY); }

int CDC::SelectClipRgn(CRgn* pRgn, int nMode) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return RGN_ERROR;
  // The region is taken as device pixels without mapping, unlike the rectangles of
  // IntersectClipRect and ExcludeClipRect.
  QRegion* r = pRgn ? win::detail::RegionOf(pRgn->m_hObject) : nullptr;
  if (nMode == RGN_COPY) {
    // Copying a null region removes the selected clip; the other modes report an error for one.
    d->st.hasClip = r != nullptr;
    d->st.clip = r ? *r : QRegion();
    return ClipKind(*d);
  }
  if (!r) return RGN_ERROR;
  const QRegion cur = d->st.hasClip ? d->st.clip : Everything();
  switch (nMode) {
    case RGN_AND:
      d->st.clip = cur & *r;
      break;
    case RGN_OR:
      d->st.clip = cur | *r;
      break;
    case RGN_XOR:
      d->st.clip = cur ^ *r;
      break;
    case RGN_DIFF:
      d->st.clip = cur - *r;
      break;
    default:
      return RGN_ERROR;
  }
  // Set only after the switch, so an unknown mode leaves the clip untouched.
  d->st.hasClip = true;
  return ClipKind(*d);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return RGN_ERROR;
  // Mapped at the time of the call: a later change of origin or extents does not move the clip.
  const QRect r = win::detail::DevRect(*d, RECT{x1, y1, x2, y2});
  d->st.clip = (d->st.hasClip ? d->st.clip : Everything()) & QRegion(r);
  d->st.hasClip = true;
  return ClipKind(*d);
}
int CDC::IntersectClipRect(LPCRECT lpRect) {
  return lpRect ? IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom)
                : RGN_ERROR;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return RGN_ERROR;
  const QRect r = win::detail::DevRect(*d, RECT{x1, y1, x2, y2});
  // A hole cut in the middle of a rectangle leaves several rectangles, and a Raster on this DC can
  // then no longer count on the one-rectangle path.
  d->st.clip = (d->st.hasClip ? d->st.clip : Everything()) - QRegion(r);
  d->st.hasClip = true;
  return ClipKind(*d);
}
int CDC::ExcludeClipRect(LPCRECT lpRect) {
  return lpRect ? ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom)
                : RGN_ERROR;
}

int CDC::OffsetClipRgn(int x, int y) {
  DcImpl* d = Impl(m_hDC);
  if (!d) return RGN_ERROR;
  // The offset is logical and only scaled. The system clip stays where it is, and without a
  // selected clip nothing moves.
  if (d->st.hasClip) d->st.clip.translate(d->ScaleX(x), d->ScaleY(y));
  return ClipKind(*d);
}

int CDC::GetClipBox(LPRECT lpRect) const {
  DcImpl* d = Impl(m_hDC);
  if (!d || !lpRect) return RGN_ERROR;
  QRegion r;
  if (d->Target() && !d->Target()->IsEmpty()) {
    r = d->EffectiveClip();
  } else {
    // Nothing to draw into: the clip is whatever was selected.
    r = d->st.hasClip ? d->st.clip : QRegion();
    if (d->hasSysClip) r &= d->sysClip;
  }
  if (r.isEmpty()) {
    *lpRect = RECT{0, 0, 0, 0};
    return NULLREGION;
  }
  const QRect b = r.boundingRect();
  const QPoint a = d->ToLog(b.left(), b.top());
  // Mapped from the exclusive edge; the corners are sorted below because a mirrored axis swaps
  // them.
  const QPoint e = d->ToLog(b.right() + 1, b.bottom() + 1);
  *lpRect =
      RECT{QoMin(a.x(), e.x()), QoMin(a.y(), e.y()), QoMax(a.x(), e.x()), QoMax(a.y(), e.y())};
  return win::detail::RegionKind(r);
}

BOOL CDC::PtVisible(int x, int y) const {
  DcImpl* d = Impl(m_hDC);
  if (!d) return FALSE;
  // Without a surface the effective clip is empty, so no point is visible.
  return d->EffectiveClip().contains(d->ToDev(x, y));
}

BOOL CDC::RectVisible(LPCRECT lpRect) const {
  DcImpl* d = Impl(m_hDC);
  if (!d || !lpRect) return FALSE;
  const QRect r = win::detail::DevRect(*d, *lpRect);
  // Overlap with any part of the clip is enough; a rectangle that maps to no pixels is not
  // visible.
  return !r.isEmpty() && d->EffectiveClip().intersects(r);
}

int CDC::GetDeviceCaps(int nIndex) const {
  // A DC with printer figures answers from them first. Indexes not listed here go on to the
  // screen's answers below.
  if (const DcImpl* d = Impl(m_hDC); d && d->printer.horzRes > 0) {
    const auto& p = d->printer;
    switch (nIndex) {
      case TECHNOLOGY:
        return 2;  // DT_RASPRINTER
      case HORZRES:
      case PHYSICALWIDTH:
        return p.horzRes;
      case VERTRES:
      case PHYSICALHEIGHT:
        return p.vertRes;
      case HORZSIZE:
        // Dots to millimetres at 25.4 per inch in whole numbers, rounded down: 2480 dots at 300
        // dpi are 2480 * 254 / 3000 = 209.
        return p.horzRes * 254 / (p.dpi * 10);
      case VERTSIZE:
        return p.vertRes * 254 / (p.dpi * 10);
      case LOGPIXELSX:
      case LOGPIXELSY:
        return p.dpi;
      case NUMCOLORS:
        return p.numColors;
      case PHYSICALOFFSETX:
      case PHYSICALOFFSETY:
        return 0;
      default:
        break;
    }
  }
  // The screen's size is known only once the toolkit runs: a measure taken before the first
  // window (a default font size chosen at start-up) must not get a made-up screen.
  if (!QCoreApplication::instance()) win::EnsureUiApp();
  // Used when the application has no GUI or no primary screen.
  int w = 1024, h = 768;
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (QScreen* s = app->primaryScreen()) {
      w = s->geometry().width();
      h = s->geometry().height();
    }
  }
  switch (nIndex) {
    case DRIVERVERSION:
      return 0x4000;
    case TECHNOLOGY:
      return DT_RASDISPLAY;
    case HORZSIZE:
      // The same conversion for a fixed 96 dpi, where 960 is 96 * 10: a width of 1920 gives 508
      // mm. It has to change together with LOGPIXELSX.
      return w * 254 / 960;
    case VERTSIZE:
      return h * 254 / 960;
    case HORZRES:
    case PHYSICALWIDTH:
      return w;
    case VERTRES:
    case PHYSICALHEIGHT:
      return h;
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;
    case RASTERCAPS:
      return 0x0001 | 0x0008 | 0x0800;  // block transfers, bitmaps, stretching
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    case SIZEPALETTE:
      return 0;
    default:
      return 0;
  }
}

// ---- Free functions ----

HGDIOBJ SelectObject(HDC hdc, win::CGdiHandle h) {
  CDC* dc = CDC::FromHandle(hdc);
  return dc ? dc->SelectObject(h) : nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  // Reads the stored handle directly, without making a CDC wrapper for the DC.
  DcImpl* d = Impl(hdc);
  if (!d) return nullptr;
  switch (type) {
    case OBJ_PEN:
      return d->st.obj.hPen;
    case OBJ_BRUSH:
      return d->st.obj.hBrush;
    case OBJ_FONT:
      return d->st.obj.hFont;
    case OBJ_BITMAP:
      return d->st.obj.hBitmap;
    default:
      return nullptr;
  }
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  CBitmap b;
  if (!b.CreateCompatibleBitmap(CDC::FromHandle(hdc), cx, cy)) return nullptr;
  // Detach hands the bitmap to the caller; otherwise b's destructor would still hold it.
  return reinterpret_cast<HBITMAP>(b.Detach());
}

// Forms the whole body of a function: it declares dc, returns bad when the handle is unknown and
// otherwise returns the method's result. It expects the parameter to be called hdc.
#define QO_DC_CALL(expr, bad)     \
  CDC* dc = CDC::FromHandle(hdc); \
  if (!dc) return bad;            \
  return dc->expr;

int SaveDC(HDC hdc){QO_DC_CALL(SaveDC(), 0)} BOOL
    RestoreDC(HDC hdc, int n){QO_DC_CALL(RestoreDC(n), FALSE)} COLORREF
    SetTextColor(HDC hdc, COLORREF c){QO_DC_CALL(SetTextColor(c), CLR_INVALID)} COLORREF
    SetBkColor(HDC hdc, COLORREF c) {
  QO_DC_CALL(SetBkColor(c), CLR_INVALID)
}
int SetBkMode(HDC hdc, int mode){QO_DC_CALL(SetBkMode(mode), 0)} UINT
    SetTextAlign(HDC hdc, UINT align) {
  QO_DC_CALL(SetTextAlign(align), 0xFFFFFFFFu)
}
int SetROP2(HDC hdc, int rop2) { QO_DC_CALL(SetROP2(rop2), 0) }
int SelectClipRgn(HDC hdc, HRGN hrgn) {
  QO_DC_CALL(SelectClipRgn(CRgn::FromHandle(hrgn)), RGN_ERROR)
}
int IntersectClipRect(HDC hdc, int l, int t, int r, int b) {
  QO_DC_CALL(IntersectClipRect(l, t, r, b), RGN_ERROR)
}
int ExcludeClipRect(HDC hdc, int l, int t, int r, int b) {
  QO_DC_CALL(ExcludeClipRect(l, t, r, b), RGN_ERROR)
}
int GetClipBox(HDC hdc, LPRECT rc) { QO_DC_CALL(GetClipBox(rc), RGN_ERROR) }
int GetDeviceCaps(HDC hdc, int index) {
  // A null handle asks about the screen; a CDC without a DC skips the printer figures and answers
  // that.
  if (!hdc) return CDC().GetDeviceCaps(index);
  QO_DC_CALL(GetDeviceCaps(index), 0)
}
#undef QO_DC_CALL

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  CDC* dc = CDC::FromHandle(hdc);
  // Tested here because SetViewportOrg returns (0, 0) without a DC, which is also a valid old
  // origin.
  if (!dc) return FALSE;
  const CPoint old = dc->SetViewportOrg(x, y);
  if (lppt) *lppt = old;
  return TRUE;
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  CDC* dc = CDC::FromHandle(hdc);
  if (!dc) return FALSE;
  const CPoint old = dc->SetWindowOrg(x, y);
  // The old origin is optional: a null lppt still sets the new one.
  if (lppt) *lppt = old;
  return TRUE;
}
