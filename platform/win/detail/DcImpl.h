#pragma once
// Private: the state behind an HDC, the DC table and the pixel writer the drawing calls share.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/detail/GdiImpl.h"

namespace win::detail {

struct DcObjects {
  HGDIOBJ hPen = nullptr;
  HGDIOBJ hBrush = nullptr;
  HGDIOBJ hFont = nullptr;
  HGDIOBJ hBitmap = nullptr;
  GdiObjPtr pen, brush, font, bitmap;
};

// What SaveDC keeps.
struct DcState {
  DcObjects obj;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int rop2 = R2_COPYPEN;
  int polyFillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  int charExtra = 0;
  POINT curPos{0, 0};
  POINT brushOrg{0, 0};
  int mapMode = MM_TEXT;
  POINT winOrg{0, 0};
  POINT vpOrg{0, 0};
  SIZE winExt{1, 1};
  SIZE vpExt{1, 1};
  bool hasClip = false;
  QRegion clip;  // device coordinates
};

enum class DcKind { Memory, Surface, Recording };

struct DcImpl {
  HDC hdc = nullptr;
  DcKind kind = DcKind::Memory;
  DcState st;
  std::vector<DcState> saved;
  CSurface* surface = nullptr;  // Surface and Recording kinds; memory DCs draw into the bitmap
  bool hasSysClip = false;
  QRegion sysClip;  // the paint rectangle of a paint DC
  std::function<void(const RECT&)> onRelease;
  QRect dirty;
  CDrawRecorder* recorder = nullptr;
  CDC* owner = nullptr;
  std::unique_ptr<CDC> temp;
  int depth = 0;  // > 0 while a call runs, so calls made inside are not recorded again
  // A printer DC (win/Print.h) answers its page's capabilities instead of the screen's.
  struct PrinterCaps {
    int horzRes = 0;  // 0: not a printer DC
    int vertRes = 0;
    int dpi = 0;
    int numColors = 0;
  } printer;

  CSurface* Target() const;
  QImage* Image() const;

  // Logical to device and back.
  QPoint ToDev(int x, int y) const;
  QPoint ToLog(int x, int y) const;
  int ScaleX(int cx) const;  // a logical length along x in device pixels
  int ScaleY(int cy) const;
  // The region drawing may touch: surface, paint rectangle and clip region (device).
  QRegion EffectiveClip() const;
  const LOGFONT& Font() const { return st.obj.font->font; }
  const GdiObj& FontObj() const { return *st.obj.font; }
};

DcImpl* LookupDc(HDC hdc);
// The short form the DC sources use.
inline DcImpl* Impl(HDC hdc) { return LookupDc(hdc); }
// A new DC with the default objects (memory DCs also get the 1 x 1 bitmap), and its handle.
std::unique_ptr<DcImpl> MakeDc(DcKind kind);
HDC NewDc(std::unique_ptr<DcImpl> impl);

// ---- Raster operations ----
inline uint32_t ApplyRop2(int rop2, uint32_t p, uint32_t d) {
  const unsigned t = static_cast<unsigned>(rop2 - 1) & 0xF;
  uint32_t r = 0;
  if (t & 8) r |= p & d;
  if (t & 4) r |= p & ~d;
  if (t & 2) r |= ~p & d;
  if (t & 1) r |= ~p & ~d;
  return (r & 0xFFFFFF) | 0xFF000000u;
}

inline uint32_t ApplyRop3(DWORD rop, uint32_t p, uint32_t s, uint32_t d) {
  const unsigned t = (rop >> 16) & 0xFF;
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(t & (1u << i))) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return (r & 0xFFFFFF) | 0xFF000000u;
}

inline bool Rop3UsesPattern(DWORD rop) {
  const unsigned t = (rop >> 16) & 0xFF;
  return ((t >> 4) & 0xF) != (t & 0xF);
}
inline bool Rop3UsesSource(DWORD rop) {
  const unsigned t = (rop >> 16) & 0xFF;
  return ((t >> 2) & 0x33) != (t & 0x33);
}

// Whether (x, y) lies in r, inline (QRect::contains is a call into the library).
inline bool Inside(const QRect& r, int x, int y) {
  return x >= r.left() && x <= r.right() && y >= r.top() && y <= r.bottom();
}

// A set of device pixels, one byte each (0: not in the set).
struct PixelMask {
  QRect bounds;
  std::vector<uint8_t> bits;
  explicit PixelMask(const QRect& r)
      : bounds(r), bits(static_cast<size_t>(QoMax(0, r.width()) * QoMax(0, r.height())), 0) {}
  bool Has(int x, int y) const { return Get(x, y) != 0; }
  uint8_t Get(int x, int y) const {
    return Inside(bounds, x, y) ? bits[static_cast<size_t>((y - bounds.top()) * bounds.width() +
                                                           (x - bounds.left()))]
                                : 0;
  }
  void Set(int x, int y, uint8_t v = 1) {
    if (Inside(bounds, x, y))
      bits[static_cast<size_t>((y - bounds.top()) * bounds.width() + (x - bounds.left()))] = v;
  }
};

// Writes pixels of one drawing call: clipped, mixed, and the touched area remembered.
class Raster {
 public:
  explicit Raster(DcImpl& dc);
  ~Raster();
  bool Ok() const { return m_img != nullptr && !m_clipBounds.isEmpty(); }
  bool Visible(int x, int y) const {
    return m_simple ? Inside(m_clipBounds, x, y) : m_clip.contains(QPoint(x, y));
  }
  uint32_t Pixel(int x, int y) const {
    return reinterpret_cast<const uint32_t*>(m_img->constScanLine(y))[x];
  }
  // p is a 0xffRRGGBB pixel value.
  void Mix(int x, int y, uint32_t p, int rop2);
  void Put(int x, int y, uint32_t p);
  // Fills the region with the brush (or a solid colour when brush is null) mixed by rop2.
  void FillRegion(const QRegion& rgn, const BrushData* brush, uint32_t solid, int rop2);
  // The same for one rectangle (device coordinates).
  void FillRect(const QRect& rc, const BrushData* brush, uint32_t solid, int rop2);
  // Pixel of the brush at a device point; false where the brush leaves the pixel alone.
  bool BrushPixel(const BrushData& b, int x, int y, uint32_t* out) const;
  const QRegion& Clip() const {
    if (!m_clipMade) {
      m_clip = m_clipBounds.isEmpty() ? QRegion() : QRegion(m_clipBounds);
      m_clipMade = true;
    }
    return m_clip;
  }
  // True when the clip is one rectangle (or nothing): ClipBounds() is then the whole clip.
  bool SimpleClip() const { return m_simple; }
  const QRect& ClipBounds() const { return m_clipBounds; }
  QImage* Image() const { return m_img; }
  // Adds to the touched area what was painted by other means (text).
  void Touch(const QRect& r) {
    const QRect c = r & m_clipBounds;
    if (c.isEmpty()) return;
    TouchPixel(c.left(), c.top());
    TouchPixel(c.right(), c.bottom());
  }
  DcImpl& Dc() const { return m_dc; }
  // Row y of the image for writing; the image is detached from any shared copy on the first
  // call, not per pixel.
  uint32_t* Row(int y) {
    if (!m_bits) {
      m_bits = m_img->bits();
      m_stride = m_img->bytesPerLine();
    }
    return reinterpret_cast<uint32_t*>(m_bits + y * m_stride);
  }

 private:
  DcImpl& m_dc;
  QImage* m_img = nullptr;  // not owned
  // A clip of one rectangle is only its bounds until someone asks for the region: most calls
  // draw through such a clip, and a region costs allocations.
  uchar* m_bits = nullptr;
  qsizetype m_stride = 0;
  mutable QRegion m_clip;
  mutable bool m_clipMade = false;
  QRect m_clipBounds;
  bool m_simple = true;
  void FillRows(const QRect& r, const BrushData* brush, uint32_t solid, int rop2);
  void TouchPixel(int x, int y) {
    if (x < m_x0) m_x0 = x;
    if (x > m_x1) m_x1 = x;
    if (y < m_y0) m_y0 = y;
    if (y > m_y1) m_y1 = y;
  }
  int m_x0 = INT32_MAX, m_y0 = INT32_MAX, m_x1 = INT32_MIN, m_y1 = INT32_MIN;
};

// Shared by the drawing files.
QRect DevRect(const DcImpl& d, const RECT& rc);  // normalised device rectangle
// Calls f for each pixel of the line from a to b (b itself only with includeEnd) whose major
// coordinate lies inside limit; i counts the pixels from a.
void WalkLine(QPoint a, QPoint b, bool includeEnd, const QRect& limit,
              const std::function<void(int x, int y, int64_t i)>& f);

// Recording: fills the common fields and hands the record to every recorder the DC has.
bool Recording(const DcImpl& d);
DrawRecord MakeRecord(const DcImpl& d, const char* op);
void Emit(DcImpl& d, DrawRecord&& r);

// Recorders of this DC: its own, the target surface's listener, and the thread-wide ones.
void CollectRecorders(CDrawRecorder* own, const CSurface* target, std::vector<CDrawRecorder*>& out);
bool AnyRecorderActive();
void OnSurfaceDestroyed(const CSurface* s);
// DCs over a surface that goes away draw nothing from then on.
void ForgetSurfaceInDcs(const CSurface* s);

// Runs a public call: while it runs, calls it makes are not recorded.
struct CallScope {
  DcImpl& d;
  bool top;
  explicit CallScope(DcImpl& dc) : d(dc), top(dc.depth == 0) { ++d.depth; }
  ~CallScope() { --d.depth; }
  bool Record() const { return top && Recording(d); }
};

}  // namespace win::detail
