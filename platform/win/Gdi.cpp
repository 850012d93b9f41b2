/*
 * Keeps pens, brushes, fonts, bitmaps and regions in one process-wide table that maps a counted
 * handle to a shared object. The plain functions make an object, add it to the table and return
 * its handle; the wrapper classes attach that handle, answer for it in FromHandle and delete it
 * with themselves. Lookups first try a small per-thread store, which holds good only while the
 * table's change counter stands still, so code that removes an entry or changes its owner must
 * raise that counter under the lock. Stock objects, system colour brushes and the default bitmap
 * are permanent and outlive DeleteObject. Shapes are computed here as rows of pixels and held as
 * QRegion.
 */
#include "win/Gdi.h"

#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "win/Dc.h"
#include "win/detail/GdiImpl.h"
#include "win/detail/QtSurface.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace win::detail {
namespace {

// owner is a plain pointer to the wrapper attached to the handle and is not kept alive by the
// table; temp belongs to the table and goes with the entry.
struct Entry {
  GdiObjPtr obj;
  CGdiObject* owner = nullptr;
  std::unique_ptr<CGdiObject> temp;  // FromHandle's wrapper when no owner exists
};

struct GdiTable {
  std::mutex mu;
  std::unordered_map<uintptr_t, Entry> entries;
  // Handles are running numbers, not addresses. Starting well above zero keeps them apart from a
  // null handle, and neighbours differ in their low four bits, which spreads them over a thread's
  // kept cells.
  uintptr_t next = 0x10000;
  // Changed under mu whenever an entry goes or its owner changes: the answers a thread keeps
  // (below) hold until then. Handles are never reused.
  std::atomic<uint64_t> changes{0};
};

// Never destroyed: wrappers of permanent objects may be used during static destruction.
GdiTable& GetTable() {
  static GdiTable* t = new GdiTable;
  return *t;
}

// The class made here has to agree with the one WrapperFits tests for the same kind, since the
// typed FromHandle functions cast the result without a further check.
std::unique_ptr<CGdiObject> MakeWrapper(DWORD kind) {
  switch (kind) {
    case OBJ_PEN:
      return std::make_unique<CPen>();
    case OBJ_BRUSH:
      return std::make_unique<CBrush>();
    case OBJ_FONT:
      return std::make_unique<CFont>();
    case OBJ_BITMAP:
      return std::make_unique<CBitmap>();
    case OBJ_REGION:
      return std::make_unique<CRgn>();
    default:
      return std::make_unique<CGdiObject>();
  }
}

// Attach takes a handle of any kind, so an owner's class may not suit the object: a CPen can hold
// a brush handle. Such an owner must not be handed out as a CBrush.
bool WrapperFits(CGdiObject* w, DWORD kind) {
  switch (kind) {
    case OBJ_PEN:
      return dynamic_cast<CPen*>(w) != nullptr;
    case OBJ_BRUSH:
      return dynamic_cast<CBrush*>(w) != nullptr;
    case OBJ_FONT:
      return dynamic_cast<CFont*>(w) != nullptr;
    case OBJ_BITMAP:
      return dynamic_cast<CBitmap*>(w) != nullptr;
    case OBJ_REGION:
      return dynamic_cast<CRgn*>(w) != nullptr;
    default:
      return true;
  }
}

// Sets the owner only where the present one is `expected`. Attach expects none, so when two
// wrappers attach the same stock object the first stays its owner; Detach expects itself, so the
// second wrapper letting go does not clear the first one's claim.
void SetOwner(HGDIOBJ h, CGdiObject* owner, CGdiObject* expected) {
  GdiTable& t = GetTable();
  std::lock_guard lock(t.mu);
  auto it = t.entries.find(reinterpret_cast<uintptr_t>(static_cast<HGDIOBJ>(h)));
  if (it == t.entries.end()) return;
  // An update that would leave the owner as it was does not raise the counter, which would make
  // every thread's kept answers stale for nothing.
  if (it->second.owner == expected && owner != expected) {
    it->second.owner = owner;
    t.changes.fetch_add(1, std::memory_order_release);
  }
}

// FromHandle's answer for an entry: its owner when of the entry's kind, else a wrapper of the
// table's own. Called under the table's lock.
CGdiObject* WrapperLocked(Entry& e, uintptr_t h) {
  const DWORD kind = e.obj->kind;
  if (e.owner && WrapperFits(e.owner, kind)) return e.owner;
  if (!e.temp) {
    // The handle is written straight into the wrapper. Attach would look the handle up and take
    // the table's lock, which is already held here and is not recursive, and it would also make
    // this wrapper the owner.
    e.temp = MakeWrapper(kind);
    e.temp->m_hObject = reinterpret_cast<HGDIOBJ>(h);
  }
  return e.temp.get();
}

// A thread's last answers about a handle. Every cell of a paint selects, measures and asks
// after the same few fonts, pens and brushes, so most lookups end here without the lock.
// Bitmaps are not kept: a bitmap's end is seen by its surface's listeners, so nothing may hold
// one past DeleteObject.
struct KeptHandle {
  // Zero marks an empty cell. It can't match a lookup, because null handles are turned away before
  // FindKept and real ones start at 0x10000.
  uintptr_t h = 0;
  uint64_t changes = 0;
  // This is a counted reference, so a deleted object may live on in a cell until the cell is
  // filled anew or the thread ends.
  GdiObjPtr obj;
  CGdiObject* wrapper = nullptr;  // FromHandle's answer once asked for
};

struct KeptHandles {
  std::array<KeptHandle, 16> handles;
};
// A plain pointer, so that a lookup reads the thread's storage once and with no guard; its
// owner frees the table when the thread ends.
thread_local KeptHandles* t_kept = nullptr;
struct KeptHandlesOwner {
  std::unique_ptr<KeptHandles> table;
  // Runs before the member frees the table, so the plain pointer is cleared while what it points
  // to still exists.
  ~KeptHandlesOwner() { t_kept = nullptr; }
};

// Taken on a thread's first lookup; afterwards t_kept leads to the table without touching the
// guarded thread_local.
KeptHandles& MakeKept() {
  thread_local KeptHandlesOwner owner;
  if (!owner.table) owner.table = std::make_unique<KeptHandles>();
  t_kept = owner.table.get();
  return *t_kept;
}

// The kept answer for h, made under the lock when missing or stale; null for an unknown
// handle and for bitmaps (whose answer then goes to *locked).
KeptHandle* FindKept(uintptr_t h, bool wantWrapper, GdiObjPtr* locked, CGdiObject** lockedWrapper) {
  GdiTable& t = GetTable();
  KeptHandles* kept = t_kept;
  // The low four bits pick the one cell a handle may use. Handles 0x10003 and 0x10013 both land in
  // cell 3 and push each other out; that costs a locked lookup but never gives a wrong answer, as
  // the full handle is compared next.
  KeptHandle& k = (kept ? *kept : MakeKept()).handles[h & 15];
  // The acquire load pairs with the release increments in SetOwner and DeleteObject. An equal
  // count means that no entry has gone and no owner has changed since the cell was filled. A cell
  // filled by a plain lookup has no wrapper yet and falls through to the locked path when one is
  // wanted.
  if (k.h == h && k.changes == t.changes.load(std::memory_order_acquire) &&
      (!wantWrapper || k.wrapper))
    return &k;
  std::lock_guard lock(t.mu);
  auto it = t.entries.find(h);
  // An unknown handle leaves the cell as it was and is not remembered. That is why adding an entry
  // needs no change of the counter.
  if (it == t.entries.end()) return nullptr;
  Entry& e = it->second;
  CGdiObject* w = wantWrapper ? WrapperLocked(e, h) : nullptr;
  if (e.obj->kind == OBJ_BITMAP) {
    *locked = e.obj;
    *lockedWrapper = w;
    return nullptr;
  }
  // A relaxed load is enough because the counter only moves under the lock held here. The old
  // wrapper is cleared along with the rest, or it would be paired with another handle's object.
  // When only the wrapper was missing, the cell is still good and is kept.
  if (k.h != h || k.changes != t.changes.load(std::memory_order_relaxed)) {
    k.wrapper = nullptr;
    k.obj = e.obj;
    k.h = h;
    k.changes = t.changes.load(std::memory_order_relaxed);
  }
  if (w) k.wrapper = w;
  // The cell may be refilled by the thread's next lookup, so callers take what they need from it
  // before looking up anything else.
  return &k;
}

LOGFONT MakeLogFont(LONG height, LONG weight, BYTE pitch, BYTE charset, const char* face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = charset;
  lf.lfPitchAndFamily = pitch;
  // Copies at most LF_FACESIZE - 1 bytes into a zeroed struct, which leaves the last byte as the
  // terminator even for a name that is too long.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// Builds a new object at each call; GetStockObject calls it once per index and keeps the handle.
// An index with no stock object here gives null.
GdiObjPtr MakeStock(int index) {
  auto o = std::make_shared<GdiObj>();
  // DeleteObject reports success for a permanent object but leaves it in the table, so code may
  // delete a stock handle like any other.
  o->permanent = true;
  auto brush = [&](UINT style, COLORREF c) {
    o->kind = OBJ_BRUSH;
    o->brush.style = style;
    o->brush.colour = c;
  };
  auto pen = [&](int style, COLORREF c) {
    o->kind = OBJ_PEN;
    o->pen.style = style;
    o->pen.colour = c;
  };
  auto font = [&](const LOGFONT& lf) {
    o->kind = OBJ_FONT;
    o->font = lf;
  };
  switch (index) {
    case WHITE_BRUSH:
      brush(BS_SOLID, RGB(255, 255, 255));
      break;
    case LTGRAY_BRUSH:
      brush(BS_SOLID, RGB(192, 192, 192));
      break;
    case GRAY_BRUSH:
      brush(BS_SOLID, RGB(128, 128, 128));
      break;
    case DKGRAY_BRUSH:
      brush(BS_SOLID, RGB(64, 64, 64));
      break;
    case BLACK_BRUSH:
      brush(BS_SOLID, RGB(0, 0, 0));
      break;
    case NULL_BRUSH:
      brush(BS_NULL, 0);
      break;
    case WHITE_PEN:
      pen(PS_SOLID, RGB(255, 255, 255));
      break;
    case BLACK_PEN:
      pen(PS_SOLID, RGB(0, 0, 0));
      break;
    case NULL_PEN:
      pen(PS_NULL, 0);
      break;
    case OEM_FIXED_FONT:
      font(MakeLogFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, OEM_CHARSET, "Terminal"));
      break;
    case ANSI_FIXED_FONT:
      font(MakeLogFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, ANSI_CHARSET, "Courier"));
      break;
    case ANSI_VAR_FONT:
      font(MakeLogFont(12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET, "MS Sans Serif"));
      break;
    case SYSTEM_FONT:
    // Both indexes describe the same font, but each gets an object and a handle of its own.
    case DEVICE_DEFAULT_FONT:
      font(MakeLogFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, DEFAULT_CHARSET, "System"));
      break;
    case SYSTEM_FIXED_FONT:
      font(MakeLogFont(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, DEFAULT_CHARSET, "Fixedsys"));
      break;
    case DEFAULT_GUI_FONT:
      // In a LOGFONT a negative height asks for the height of the characters and a positive one
      // for that of the whole cell, so this -12 is not on the same scale as the 12 of the fonts
      // above.
      font(MakeLogFont(-12, FW_NORMAL, DEFAULT_PITCH, CHINESEBIG5_CHARSET, "新細明體"));
      break;
    default:
      return nullptr;
  }
  return o;
}

}  // namespace

// The table takes over one reference and the caller gets only the number. The counter of changes
// stays as it is, because no thread can have kept an answer about a number not given out before.
HGDIOBJ AddGdiObject(GdiObjPtr obj) {
  GdiTable& t = GetTable();
  std::lock_guard lock(t.mu);
  const uintptr_t id = t.next++;
  t.entries[id].obj = std::move(obj);
  return reinterpret_cast<HGDIOBJ>(id);
}

// Spares the caller a copy of the shared pointer. The result points into the thread's kept cell
// or, for a bitmap, at scratch; it is good until the thread's next lookup and no longer than
// scratch itself. Code that goes on to use other handles should take the copy that LookupGdiObject
// returns.
const GdiObjPtr* PeekGdiObject(CGdiHandle h, GdiObjPtr& scratch) {
  if (!static_cast<HGDIOBJ>(h)) return nullptr;
  CGdiObject* w = nullptr;
  KeptHandle* k =
      FindKept(reinterpret_cast<uintptr_t>(static_cast<HGDIOBJ>(h)), false, &scratch, &w);
  if (k) return &k->obj;
  return scratch ? &scratch : nullptr;
}

GdiObjPtr LookupGdiObject(CGdiHandle h) {
  GdiObjPtr scratch;
  const GdiObjPtr* o = PeekGdiObject(h, scratch);
  return o ? *o : nullptr;
}

// A kind of 0 accepts any object; otherwise a handle of another kind gives null. Together with
// WrapperLocked, which only returns a wrapper fitting the object's kind, this is what the
// static_cast in each typed FromHandle rests on.
CGdiObject* WrapperOf(CGdiHandle h, DWORD kind) {
  if (!static_cast<HGDIOBJ>(h)) return nullptr;
  GdiObjPtr locked;
  CGdiObject* w = nullptr;
  KeptHandle* k = FindKept(reinterpret_cast<uintptr_t>(static_cast<HGDIOBJ>(h)), true, &locked, &w);
  if (k) return kind == 0 || k->obj->kind == kind ? k->wrapper : nullptr;
  return locked && (kind == 0 || locked->kind == kind) ? w : nullptr;
}

DWORD KindOf(CGdiHandle h) {
  GdiObjPtr scratch;
  const GdiObjPtr* o = PeekGdiObject(h, scratch);
  return o ? (*o)->kind : 0;
}

GdiObjPtr LookupGdiObject(CGdiHandle h, DWORD kind) {
  GdiObjPtr o = LookupGdiObject(h);
  return o && o->kind == kind ? o : nullptr;
}

// The local reference ends with this call; the table's own keeps the region in place. The pointer
// is therefore good only as long as the handle is not deleted, and callers use it at once rather
// than store it.
QRegion* RegionOf(CGdiHandle h) {
  GdiObjPtr o = LookupGdiObject(h, OBJ_REGION);
  return o ? &o->region : nullptr;
}

int RegionKind(const QRegion& r) {
  if (r.isEmpty()) return NULLREGION;
  return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// One permanent 1 x 1 bitmap of one bit per pixel, made at the first call and shared by all
// callers.
HGDIOBJ DefaultBitmap() {
  static HGDIOBJ h = [] {
    auto o = std::make_shared<GdiObj>();
    o->kind = OBJ_BITMAP;
    o->permanent = true;
    o->bitmap = std::make_shared<BitmapData>();
    o->bitmap->surface.Resize(1, 1);
    o->bitmap->bitsPixel = 1;
    return AddGdiObject(o);
  }();
  return h;
}

QRegion PolygonRegion(const POINT* pts, int n, int fillMode) {
  // Fewer than three points enclose nothing and give an empty region, not an error.
  if (!pts || n < 3) return QRegion();
  QPolygon poly;
  poly.reserve(n);
  for (int i = 0; i < n; ++i) poly << QPoint(pts[i].x, pts[i].y);
  return QRegion(poly, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

namespace {
// Columns [x0, x1] of the ellipse inscribed in box on row y (pixel centres inside); false when
// the row misses it. Symmetric about both centre lines by construction.
bool EllipseSpan(const QRect& box, int y, int* x0, int* x1) {
  // Measures from pixel centres. For a 4 x 4 box at 0,0 the centre is 1.5 and row 0 gives dy =
  // -0.75, half about 1.32, so columns 1 to 2; row 1 gives half about 1.94, so columns 0 to 3. The
  // box must not be empty, since its height is a divisor; both callers check that.
  const double a = box.width() / 2.0, b = box.height() / 2.0;
  const double cx = box.left() + (box.width() - 1) / 2.0;
  const double cy = box.top() + (box.height() - 1) / 2.0;
  const double dy = (y - cy) / b;
  if (dy * dy > 1.0) return false;
  // The tiny addition keeps a pixel whose centre lies exactly on the curve from being lost to
  // rounding.
  const double half = a * std::sqrt(1.0 - dy * dy) + 1e-9;
  *x0 = static_cast<int>(std::ceil(cx - half));
  *x1 = static_cast<int>(std::floor(cx + half));
  // A row can cross the ellipse and still hold no pixel centre: in a box 2 wide and 10 high, row 0
  // has half about 0.44 around 0.5, which rounds to x0 = 1 and x1 = 0.
  return *x0 <= *x1;
}
}  // namespace

namespace {
// Clips the rows in place, so the caller's vector is changed.
QRegion FromRows(std::vector<QRect>& rows, const QRect* limit) {
  if (limit) {
    for (QRect& r : rows) r &= *limit;
    // setRects takes the list as it stands and wants it sorted by row without overlaps. The
    // callers add at most one rectangle per row from top to bottom, and clipping keeps that order,
    // but rectangles clipped to nothing have to be taken out.
    std::erase_if(rows, [](const QRect& r) { return r.isEmpty(); });
  }
  QRegion out;
  if (!rows.empty()) out.setRects(rows.data(), static_cast<int>(rows.size()));
  return out;
}
}  // namespace

QRegion EllipseRegion(const QRect& box, const QRect* limit) {
  if (box.width() <= 0 || box.height() <= 0) return QRegion();
  // The limit only cuts down the rows that are visited. The curve is still computed from the whole
  // box, so a clipped ellipse has the same pixels inside the limit as an unclipped one.
  const int top = limit ? QoMax(box.top(), limit->top()) : box.top();
  const int bottom = limit ? QoMin(box.bottom(), limit->bottom()) : box.bottom();
  std::vector<QRect> rows;
  for (int y = top; y <= bottom; ++y) {
    int x0, x1;
    if (EllipseSpan(box, y, &x0, &x1)) rows.emplace_back(x0, y, x1 - x0 + 1, 1);
  }
  return FromRows(rows, limit);
}

QRegion RoundRectRegion(const QRect& box, int ellipseW, int ellipseH, const QRect* limit) {
  if (box.width() <= 0 || box.height() <= 0) return QRegion();
  const int ew = QoMin(ellipseW, box.width()), eh = QoMin(ellipseH, box.height());
  // With a corner ellipse under two pixels in either direction there is nothing to round, and the
  // shape is the plain rectangle.
  if (ew < 2 || eh < 2) return limit ? QRegion(box & *limit) : QRegion(box);
  // Each corner is a quarter of an ew x eh ellipse; rows between the corners are full.
  const QRect corner(box.left(), box.top(), ew, eh);
  const int top = limit ? QoMax(box.top(), limit->top()) : box.top();
  const int bottom = limit ? QoMin(box.bottom(), limit->bottom()) : box.bottom();
  std::vector<QRect> rows;
  for (int y = top; y <= bottom; ++y) {
    int yy = -1;
    // Rows of the lower corners are mirrored onto the upper ones, so one corner ellipse serves
    // both. In a box with rows 0 to 9 and eh = 4, rows 0 and 1 are upper corner rows, 8 and 9 map
    // to 1 and 0, and 2 to 7 run the full width.
    if (y < box.top() + eh / 2)
      yy = y;
    else if (y > box.bottom() - eh / 2)
      yy = box.top() + box.bottom() - y;
    int left = box.left();
    if (yy >= 0) {
      int x0, x1;
      if (!EllipseSpan(corner, yy, &x0, &x1)) continue;
      left = x0;
    }
    // Mirrors the left end about the box's centre line: with columns 0 to 9 and left = 2, right is
    // 7.
    const int right = box.left() + box.right() - left;
    if (left <= right) rows.emplace_back(left, y, right - left + 1, 1);
  }
  return FromRows(rows, limit);
}

}  // namespace win::detail

using win::detail::GdiObj;
using win::detail::GdiObjPtr;
using win::detail::GetTable;
using win::detail::LookupGdiObject;

// ---- CGdiObject ----

CGdiObject::~CGdiObject() {
  // A wrapper owns the object it is attached to, so an object meant to outlive it has to be
  // detached first. Permanent objects survive this.
  if (m_hObject) DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(win::CGdiHandle h) { return win::detail::WrapperOf(h, 0); }

BOOL CGdiObject::Attach(win::CGdiHandle h) {
  // A null or unknown handle is refused before the held object is touched. The Create methods rely
  // on this: when the plain function fails and returns null, they return FALSE and the wrapper
  // keeps what it had.
  if (!h || !LookupGdiObject(h)) return FALSE;
  // The object held until now is deleted, not just let go.
  if (m_hObject) DeleteObject();
  m_hObject = h;
  win::detail::SetOwner(h, this, nullptr);
  return TRUE;
}

// The caller becomes responsible for the handle. The table forgets this wrapper as the owner, so
// FromHandle no longer answers with it.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  if (h) win::detail::SetOwner(h, nullptr, this);
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detaching first takes this wrapper out of the table and clears m_hObject, so the member is
  // already null whatever the plain function returns.
  return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const {
  return ::GetObject(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }

// Attaches the shared stock object itself, not a copy. Deleting it through this wrapper later only
// lets go of it.
BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

// ---- Handle functions ----

HGDIOBJ GetStockObject(int nIndex) {
  // Guards the stock array, so that two threads asking for the same index at once get one handle.
  // The table's lock is taken inside this one by AddGdiObject; code holding the table's lock must
  // not call in here.
  static std::mutex mu;
  static HGDIOBJ stock[20] = {};
  if (nIndex < 0 || nIndex >= 20) return nullptr;
  std::lock_guard lock(mu);
  if (!stock[nIndex]) {
    GdiObjPtr o = win::detail::MakeStock(nIndex);
    if (!o) return nullptr;
    stock[nIndex] = win::detail::AddGdiObject(o);
  }
  return stock[nIndex];
}

BOOL DeleteObject(win::CGdiHandle hObject) {
  if (!hObject) return FALSE;
  // Declared outside the locked block so that the wrapper is destroyed after the lock is released;
  // a wrapper's destructor may itself need the table.
  std::unique_ptr<CGdiObject> temp;
  {
    auto& t = GetTable();
    std::lock_guard lock(t.mu);
    auto it = t.entries.find(reinterpret_cast<uintptr_t>(static_cast<HGDIOBJ>(hObject)));
    if (it == t.entries.end()) return FALSE;
    if (it->second.obj->permanent) return TRUE;
    temp = std::move(it->second.temp);
    // Only the table's reference goes. Code that still holds a GdiObjPtr keeps the object alive,
    // though its handle no longer finds it. A wrapper still holding the number can't reach another
    // object by it, because numbers are not given out twice.
    t.entries.erase(it);
    // Raised in the same locked section as the removal, so that every thread's kept answers count
    // as stale from here on.
    t.changes.fetch_add(1, std::memory_order_release);
  }
  // Without this the wrapper's destructor would try to delete the handle a second time.
  if (temp) temp->m_hObject = nullptr;
  return TRUE;
}

DWORD GetObjectType(win::CGdiHandle h) { return win::detail::KindOf(h); }

// Returns the number of bytes copied, or the full size needed when lpObject is null. A short
// buffer gets the first nCount bytes. Unknown handles and regions give 0.
int GetObject(win::CGdiHandle h, int nCount, LPVOID lpObject) {
  GdiObjPtr o = LookupGdiObject(h);
  if (!o) return 0;
  auto copy = [&](const void* src, int size) {
    if (!lpObject) return size;
    const int n = QoMin(nCount, size);
    if (n <= 0) return 0;
    std::memcpy(lpObject, src, static_cast<size_t>(n));
    return n;
  };
  switch (o->kind) {
    case OBJ_PEN: {
      LOGPEN lp{static_cast<UINT>(o->pen.style), POINT{o->pen.width, 0}, o->pen.colour};
      return copy(&lp, sizeof lp);
    }
    case OBJ_BRUSH: {
      LOGBRUSH lb{o->brush.style, o->brush.colour, static_cast<ULONG_PTR>(o->brush.hatch)};
      return copy(&lb, sizeof lb);
    }
    case OBJ_FONT:
      return copy(&o->font, sizeof o->font);
    case OBJ_BITMAP: {
      const win::CSurface& s = o->bitmap->surface;
      const int bpp = o->bitmap->bitsPixel;
      // The bytes per row are rounded up to whole 16-bit words: 17 pixels at 1 bit give (17 + 15)
      // / 16 = 2 words, so 4 bytes; 10 pixels at 32 bits give 40. The pixel pointer is reported as
      // null, so pixels can't be read this way.
      BITMAP bm{0,          s.Width(),
                s.Height(), ((s.Width() * bpp + 15) / 16) * 2,
                1,          static_cast<WORD>(bpp),
                nullptr};
      return copy(&bm, sizeof bm);
    }
    default:
      return 0;
  }
}

namespace {

HGDIOBJ NewPen(int style, int width, COLORREF colour, bool geometric, int endCap, int join) {
  auto o = std::make_shared<GdiObj>();
  o->kind = OBJ_PEN;
  // A style outside the known range becomes a solid pen instead of a failure.
  if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
  o->pen.style = style;
  // A width of 0 or less becomes 1, and GetObject then reports 1 as well.
  o->pen.width = QoMax(width, 1);
  // Only the three colour bytes are kept; any flag in the top byte of a COLORREF is dropped.
  o->pen.colour = colour & 0xFFFFFF;
  o->pen.geometric = geometric;
  o->pen.endCap = endCap;
  o->pen.join = join;
  return win::detail::AddGdiObject(o);
}

HGDIOBJ NewBrush(UINT style, COLORREF colour, int hatch) {
  auto o = std::make_shared<GdiObj>();
  o->kind = OBJ_BRUSH;
  o->brush.style = style;
  o->brush.colour = colour & 0xFFFFFF;
  o->brush.hatch = hatch;
  return win::detail::AddGdiObject(o);
}

HGDIOBJ NewRegion(const QRegion& r) {
  auto o = std::make_shared<GdiObj>();
  o->kind = OBJ_REGION;
  o->region = r;
  return win::detail::AddGdiObject(o);
}

QRect NormRect(int x1, int y1, int x2, int y2) {
  // Takes the corners in any order and turns exclusive right and bottom edges into QRect's
  // inclusive ones. Corners 5,5 and 2,1 give columns 2 to 4 and rows 1 to 4. Two equal coordinates
  // give a width or height of 0, hence an empty region.
  return QRect(QPoint(QoMin(x1, x2), QoMin(y1, y2)), QPoint(QoMax(x1, x2) - 1, QoMax(y1, y2) - 1));
}

}  // namespace

HPEN CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  return reinterpret_cast<HPEN>(
      NewPen(nPenStyle & PS_STYLE_MASK, nWidth, crColor, false, PS_ENDCAP_ROUND, PS_JOIN_ROUND));
}

// From the LOGBRUSH only the colour counts, apart from BS_NULL, which makes a null pen; with no
// LOGBRUSH the pen is black. The width is used for geometric pens only, a cosmetic one is 1 wide.
// The dash array is not used.
HPEN ExtCreatePen(DWORD dwPenStyle, DWORD dwWidth, const LOGBRUSH* lplb, DWORD, const DWORD*) {
  const COLORREF colour = lplb ? lplb->lbColor : 0;
  const bool geometric = (dwPenStyle & PS_TYPE_MASK) == static_cast<DWORD>(PS_GEOMETRIC);
  if (lplb && lplb->lbStyle == BS_NULL) dwPenStyle = (dwPenStyle & ~PS_STYLE_MASK) | PS_NULL;
  return reinterpret_cast<HPEN>(NewPen(dwPenStyle & PS_STYLE_MASK,
                                       geometric ? static_cast<int>(dwWidth) : 1, colour, geometric,
                                       dwPenStyle & PS_ENDCAP_MASK, dwPenStyle & PS_JOIN_MASK));
}

HBRUSH CreateSolidBrush(COLORREF crColor) {
  return reinterpret_cast<HBRUSH>(NewBrush(BS_SOLID, crColor, 0));
}

HBRUSH CreateHatchBrush(int nIndex, COLORREF crColor) {
  if (nIndex < HS_HORIZONTAL || nIndex > HS_DIAGCROSS) return nullptr;
  return reinterpret_cast<HBRUSH>(NewBrush(BS_HATCHED, crColor, nIndex));
}

// Knows solid, null and hatched brushes only; any other style gives null. Pattern brushes come
// from CBrush::CreatePatternBrush.
HBRUSH CreateBrushIndirect(const LOGBRUSH* lplb) {
  if (!lplb) return nullptr;
  switch (lplb->lbStyle) {
    case BS_SOLID:
      return CreateSolidBrush(lplb->lbColor);
    case BS_NULL:
      return reinterpret_cast<HBRUSH>(NewBrush(BS_NULL, 0, 0));
    case BS_HATCHED:
      return CreateHatchBrush(static_cast<int>(lplb->lbHatch), lplb->lbColor);
    default:
      return nullptr;
  }
}

HFONT CreateFontIndirect(const LOGFONT* lplf) {
  if (!lplf) return nullptr;
  auto o = std::make_shared<GdiObj>();
  o->kind = OBJ_FONT;
  o->font = *lplf;
  // The caller's struct may have its face name filled to the last byte, so the terminator is
  // forced here.
  o->font.lfFaceName[LF_FACESIZE - 1] = 0;
  return reinterpret_cast<HFONT>(win::detail::AddGdiObject(o));
}

HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
  return reinterpret_cast<HRGN>(NewRegion(QRegion(NormRect(x1, y1, x2, y2))));
}

HRGN CreateRectRgnIndirect(LPCRECT lpRect) {
  if (!lpRect) return nullptr;
  return CreateRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
  QRegion* dst = win::detail::RegionOf(hrgnDst);
  QRegion* a = win::detail::RegionOf(hrgnSrc1);
  // The second source is looked up only after the copy case, since RGN_COPY may be called without
  // one.
  if (!dst || !a) return RGN_ERROR;
  if (iMode == RGN_COPY) {
    *dst = QRegion(*a);
    return win::detail::RegionKind(*dst);
  }
  QRegion* b = win::detail::RegionOf(hrgnSrc2);
  if (!b) return RGN_ERROR;
  // The result is built apart from the destination. The destination may thus be one of the
  // sources, and an unknown mode leaves it unchanged.
  QRegion r;
  switch (iMode) {
    case RGN_AND:
      r = *a & *b;
      break;
    case RGN_OR:
      r = *a | *b;
      break;
    case RGN_XOR:
      r = *a ^ *b;
      break;
    case RGN_DIFF:
      r = *a - *b;
      break;
    default:
      return RGN_ERROR;
  }
  *dst = r;
  return win::detail::RegionKind(*dst);
}

BOOL PtInRegion(HRGN hrgn, int x, int y) {
  QRegion* r = win::detail::RegionOf(hrgn);
  return r && r->contains(QPoint(x, y));
}

int GetRgnBox(HRGN hrgn, LPRECT lprc) {
  QRegion* r = win::detail::RegionOf(hrgn);
  if (!r || !lprc) return RGN_ERROR;
  // QRect's right and bottom are the last pixels inside while RECT's are one past them, hence the
  // + 1 below. An empty region is reported as all zeros.
  const QRect b = r->boundingRect();
  if (r->isEmpty())
    *lprc = RECT{0, 0, 0, 0};
  else
    *lprc = RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
  return win::detail::RegionKind(*r);
}

int OffsetRgn(HRGN hrgn, int x, int y) {
  QRegion* r = win::detail::RegionOf(hrgn);
  if (!r) return RGN_ERROR;
  r->translate(x, y);
  return win::detail::RegionKind(*r);
}

// ---- CPen ----

CPen* CPen::FromHandle(HPEN h) { return static_cast<CPen*>(win::detail::WrapperOf(h, OBJ_PEN)); }

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount,
                     const DWORD* lpStyle) {
  return Attach(::ExtCreatePen(static_cast<DWORD>(nPenStyle), static_cast<DWORD>(nWidth), pLogBrush,
                               static_cast<DWORD>(nStyleCount), lpStyle));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen) {
  if (!lpLogPen) return FALSE;
  return CreatePen(static_cast<int>(lpLogPen->lopnStyle), lpLogPen->lopnWidth.x,
                   lpLogPen->lopnColor);
}

int CPen::GetLogPen(LOGPEN* pLogPen) const {
  return GetObject(static_cast<int>(sizeof(LOGPEN)), pLogPen);
}

// ---- CBrush ----

CBrush* CBrush::FromHandle(HBRUSH h) {
  return static_cast<CBrush*>(win::detail::WrapperOf(h, OBJ_BRUSH));
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) {
  return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
  if (!pBitmap) return FALSE;
  GdiObjPtr bmp = LookupGdiObject(pBitmap->m_hObject, OBJ_BITMAP);
  if (!bmp || bmp->bitmap->surface.IsEmpty()) return FALSE;
  auto o = std::make_shared<GdiObj>();
  o->kind = OBJ_BRUSH;
  o->brush.style = BS_PATTERN;
  // The brush gets a surface of its own made from the bitmap's and keeps no reference to the
  // bitmap object, which may be deleted while the brush is in use.
  o->brush.pattern = std::make_shared<win::CSurface>(bmp->bitmap->surface);
  return Attach(win::detail::AddGdiObject(o));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
  return Attach(::CreateBrushIndirect(lpLogBrush));
}

// The brush is the shared permanent one for that colour, so deleting it through this wrapper
// leaves it for other users.
BOOL CBrush::CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)); }

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const {
  return GetObject(static_cast<int>(sizeof(LOGBRUSH)), pLogBrush);
}

// ---- CFont ----

CFont* CFont::FromHandle(HFONT h) {
  return static_cast<CFont*>(win::detail::WrapperOf(h, OBJ_FONT));
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
  return Attach(::CreateFontIndirect(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily,
                       LPCSTR lpszFacename) {
  // Zeroing the struct leaves the face name empty when none is given, and terminated when the name
  // given is too long.
  LOGFONT lf{};
  lf.lfHeight = nHeight;
  lf.lfWidth = nWidth;
  lf.lfEscapement = nEscapement;
  lf.lfOrientation = nOrientation;
  lf.lfWeight = nWeight;
  lf.lfItalic = bItalic;
  lf.lfUnderline = bUnderline;
  lf.lfStrikeOut = cStrikeOut;
  lf.lfCharSet = nCharSet;
  lf.lfOutPrecision = nOutPrecision;
  lf.lfClipPrecision = nClipPrecision;
  lf.lfQuality = nQuality;
  lf.lfPitchAndFamily = nPitchAndFamily;
  if (lpszFacename) std::strncpy(lf.lfFaceName, lpszFacename, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC) {
  LOGFONT lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  // The height travels in tenths of a point here; CreatePointFontIndirect turns it into pixels.
  lf.lfHeight = nPointSize;
  if (lpszFaceName) std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC) {
  if (!lpLogFont) return FALSE;
  LOGFONT lf = *lpLogFont;
  // Tenths of a point to pixels at 96 dpi, rounded half away from zero.
  const int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96;
  // 720 is 72 points to the inch times ten. A height of 120 at 96 dpi gives (11520 + 360) / 720 =
  // 16, and 90 gives 12 after the fraction is cut. The wider type keeps the product from
  // overflowing.
  const long long num = static_cast<long long>(lf.lfHeight) * dpi;
  const int px = static_cast<int>((num + (num >= 0 ? 360 : -360)) / 720);
  // The result is negative whatever the sign given, so a point size always means character height:
  // 120 and -120 both become -16 at 96 dpi.
  lf.lfHeight = -(px < 0 ? -px : px);
  return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const {
  return GetObject(static_cast<int>(sizeof(LOGFONT)), pLogFont);
}

// ---- CBitmap ----

CBitmap* CBitmap::FromHandle(HBITMAP h) {
  return static_cast<CBitmap*>(win::detail::WrapperOf(h, OBJ_BITMAP));
}

namespace {
HGDIOBJ NewBitmap(int cx, int cy, int bpp) {
  auto o = std::make_shared<GdiObj>();
  o->kind = OBJ_BITMAP;
  o->bitmap = std::make_shared<win::detail::BitmapData>();
  o->bitmap->surface.Resize(cx, cy);
  // New bitmaps start out black. CreateBitmap relies on this when it is given no bits or a depth
  // it does not read.
  o->bitmap->surface.Fill(RECT{0, 0, cx, cy}, RGB(0, 0, 0));
  o->bitmap->bitsPixel = bpp;
  return win::detail::AddGdiObject(o);
}
}  // namespace

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight) {
  if (nWidth < 0 || nHeight < 0) return FALSE;
  // A zero size gives the system's 1 x 1 bitmap.
  if (nWidth == 0 || nHeight == 0) nWidth = nHeight = 1;
  // The device context plays no part; the bitmap has 32 bits per pixel in every case.
  return Attach(NewBitmap(nWidth, nHeight, 32));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT, UINT nBitcount, const void* lpBits) {
  if (nWidth <= 0 || nHeight <= 0) return FALSE;
  // Every depth other than 1 is stored as 32. Source bits are read only for depths 1 and 32; with
  // another depth the call still succeeds and the bitmap stays black.
  const int bpp = nBitcount == 1 ? 1 : 32;
  HGDIOBJ h = NewBitmap(nWidth, nHeight, bpp);
  GdiObjPtr o = LookupGdiObject(h);
  if (lpBits && (nBitcount == 1 || nBitcount == 32)) {
    win::CSurface& s = o->bitmap->surface;
    const auto* bytes = static_cast<const uint8_t*>(lpBits);
    if (nBitcount == 1) {
      // Rows of one-bit data are padded to 16-bit words, as GetObject reports them: a width of 17
      // takes 4 bytes per row.
      const int stride = ((nWidth + 15) / 16) * 2;
      for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
          // The highest bit of a byte is its leftmost pixel: x = 10 is found in byte 1 under the
          // mask 0x20. A set bit is white, a clear one black.
          const bool set = bytes[y * stride + x / 8] & (0x80 >> (x % 8));
          s.SetPixel(x, y, set ? RGB(255, 255, 255) : RGB(0, 0, 0));
        }
      }
    } else {
      const auto* px = static_cast<const uint32_t*>(lpBits);
      for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
          // Rows of 32-bit data follow each other without padding, top row first. Red sits in bits
          // 16 to 23 and blue in the lowest byte, the reverse of a COLORREF, so the parts are
          // taken out one by one; the top byte is ignored.
          const uint32_t v = px[y * nWidth + x];
          s.SetPixel(x, y, RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff));
        }
      }
    }
  }
  return Attach(h);
}

// The row length in bmWidthBytes is not consulted; the bits have to be laid out as CreateBitmap
// expects.
BOOL CBitmap::CreateBitmapIndirect(const BITMAP* lpBitmap) {
  if (!lpBitmap) return FALSE;
  return CreateBitmap(lpBitmap->bmWidth, lpBitmap->bmHeight, lpBitmap->bmPlanes,
                      lpBitmap->bmBitsPixel, lpBitmap->bmBits);
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const {
  return GetObject(static_cast<int>(sizeof(BITMAP)), pBitMap);
}

CSize CBitmap::GetBitmapDimension() const { return CSize(0, 0); }

win::CSurface* CBitmap::GetSurface() const {
  GdiObjPtr o = LookupGdiObject(m_hObject, OBJ_BITMAP);
  // The data lives as long as its handle.
  return o ? &o->bitmap->surface : nullptr;
}

// ---- CRgn ----

CRgn* CRgn::FromHandle(HRGN h) { return static_cast<CRgn*>(win::detail::WrapperOf(h, OBJ_REGION)); }

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
  return Attach(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) {
  return Attach(NewRegion(win::detail::EllipseRegion(NormRect(x1, y1, x2, y2))));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect) {
  if (!lpRect) return FALSE;
  return CreateEllipticRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// Missing or too few points still succeed, with an empty region attached.
BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) {
  return Attach(NewRegion(win::detail::PolygonRegion(lpPoints, nCount, nMode)));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
  return Attach(NewRegion(win::detail::RoundRectRegion(NormRect(x1, y1, x2, y2), x3, y3)));
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) {
  // Changes the region in place, so its handle stays the same. Without a region attached nothing
  // happens.
  if (QRegion* r = win::detail::RegionOf(m_hObject)) *r = QRegion(NormRect(x1, y1, x2, y2));
}

void CRgn::SetRectRgn(LPCRECT lpRect) {
  if (lpRect) SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
  // The result goes into the region this object already holds; with none attached the call gives
  // RGN_ERROR. A null source is passed on as a null handle, which fails as well, except for the
  // second source of a copy.
  return ::CombineRgn(*this, pRgn1 ? static_cast<HRGN>(*pRgn1) : nullptr,
                      pRgn2 ? static_cast<HRGN>(*pRgn2) : nullptr, nCombineMode);
}

int CRgn::CopyRgn(const CRgn* pRgnSrc) { return CombineRgn(pRgnSrc, nullptr, RGN_COPY); }

BOOL CRgn::EqualRgn(const CRgn* pRgn) const {
  QRegion* a = win::detail::RegionOf(m_hObject);
  QRegion* b = pRgn ? win::detail::RegionOf(pRgn->m_hObject) : nullptr;
  // Two objects without a region do not count as equal.
  return a && b && *a == *b;
}

int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn(*this, x, y); }

int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(*this, lpRect); }

BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }

BOOL CRgn::RectInRegion(LPCRECT lpRect) const {
  QRegion* r = win::detail::RegionOf(m_hObject);
  if (!r || !lpRect) return FALSE;
  const CRect rc(lpRect);
  // An empty rectangle touches nothing, even when its corner lies inside the region.
  if (rc.IsRectEmpty()) return FALSE;
  return r->intersects(QRect(rc.left, rc.top, rc.Width(), rc.Height()));
}

// ---- System colours ----

COLORREF GetSysColor(int nIndex) {
  switch (nIndex) {
    case COLOR_SCROLLBAR:
      return RGB(212, 208, 200);
    case COLOR_BACKGROUND:
      return RGB(58, 110, 165);
    case COLOR_ACTIVECAPTION:
      return RGB(10, 36, 106);
    case COLOR_INACTIVECAPTION:
      return RGB(128, 128, 128);
    case COLOR_MENU:
      return RGB(212, 208, 200);
    case COLOR_WINDOW:
      return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME:
      return RGB(0, 0, 0);
    case COLOR_MENUTEXT:
      return RGB(0, 0, 0);
    case COLOR_WINDOWTEXT:
      return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT:
      return RGB(255, 255, 255);
    case COLOR_ACTIVEBORDER:
      return RGB(212, 208, 200);
    case COLOR_INACTIVEBORDER:
      return RGB(212, 208, 200);
    case COLOR_APPWORKSPACE:
      return RGB(128, 128, 128);
    case COLOR_HIGHLIGHT:
      return RGB(10, 36, 106);
    case COLOR_HIGHLIGHTTEXT:
      return RGB(255, 255, 255);
    case COLOR_BTNFACE:
      return RGB(212, 208, 200);
    case COLOR_BTNSHADOW:
      return RGB(128, 128, 128);
    case COLOR_GRAYTEXT:
      return RGB(128, 128, 128);
    case COLOR_BTNTEXT:
      return RGB(0, 0, 0);
    case COLOR_INACTIVECAPTIONTEXT:
      return RGB(212, 208, 200);
    case COLOR_BTNHIGHLIGHT:
      return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW:
      return RGB(64, 64, 64);
    case COLOR_3DLIGHT:
      return RGB(212, 208, 200);
    case COLOR_INFOTEXT:
      return RGB(0, 0, 0);
    case COLOR_INFOBK:
      return RGB(255, 255, 225);
    case COLOR_HOTLIGHT:
      return RGB(0, 0, 128);
    case COLOR_GRADIENTACTIVECAPTION:
      return RGB(166, 202, 240);
    case COLOR_GRADIENTINACTIVECAPTION:
      return RGB(192, 192, 192);
    case COLOR_MENUHILIGHT:
      return RGB(10, 36, 106);
    case COLOR_MENUBAR:
      return RGB(212, 208, 200);
    default:
      return 0;
  }
}

HBRUSH GetSysColorBrush(int nIndex) {
  static std::mutex mu;
  // One brush per index from 0 to COLOR_MENUBAR, made when first asked for. Being permanent, it
  // keeps its handle for the rest of the run, so callers may compare handles and need not delete
  // them.
  static HGDIOBJ brushes[31] = {};
  if (nIndex < 0 || nIndex > COLOR_MENUBAR) return nullptr;
  std::lock_guard lock(mu);
  if (!brushes[nIndex]) {
    auto o = std::make_shared<GdiObj>();
    o->kind = OBJ_BRUSH;
    o->permanent = true;
    o->brush.colour = GetSysColor(nIndex);
    brushes[nIndex] = win::detail::AddGdiObject(o);
  }
  return reinterpret_cast<HBRUSH>(brushes[nIndex]);
}

// ---- The system's fonts of window parts ----

BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT) {
  if (!pvParam) return FALSE;
  LOGFONT gui{};
  ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
  switch (uiAction) {
    case SPI_GETICONTITLELOGFONT:
      *static_cast<LOGFONT*>(pvParam) = gui;
      return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
      // A size of 0 counts as not given and is accepted. A stated size too small for the struct is
      // refused, because the whole struct is written below.
      if (uiParam != 0 && uiParam < sizeof(NONCLIENTMETRICS)) return FALSE;
      NONCLIENTMETRICS m{};
      m.cbSize = sizeof m;
      m.iBorderWidth = 1;
      m.iScrollWidth = m.iScrollHeight = 16;
      m.iCaptionWidth = m.iCaptionHeight = 18;
      m.iSmCaptionWidth = m.iSmCaptionHeight = 15;
      m.iMenuWidth = m.iMenuHeight = 19;
      // The bold weight is set after this copy and on the main caption only, so the small caption
      // keeps the normal weight.
      m.lfCaptionFont = m.lfSmCaptionFont = gui;
      m.lfCaptionFont.lfWeight = FW_BOLD;
      m.lfMenuFont = m.lfStatusFont = m.lfMessageFont = gui;
      *static_cast<NONCLIENTMETRICS*>(pvParam) = m;
      return TRUE;
    }
    default:
      return FALSE;
  }
}
