#pragma once
// Private: what a GDI handle stands for, and the handle table.

#include <QRegion>
#include <atomic>
#include <memory>
#include <vector>

#include "win/Gdi.h"
#include "win/Surface.h"

namespace win::detail {

struct PenData {
  int style = PS_SOLID;  // PS_SOLID..PS_INSIDEFRAME
  int width = 1;
  COLORREF colour = 0;
  bool geometric = false;
  int endCap = PS_ENDCAP_ROUND;
  int join = PS_JOIN_ROUND;
};

struct BitmapData {
  CSurface surface;
  int bitsPixel = 32;
};

struct BrushData {
  UINT style = BS_SOLID;
  COLORREF colour = 0;
  int hatch = 0;
  std::shared_ptr<CSurface> pattern;  // BS_PATTERN: a private copy of the tile
};

struct GdiObj {
  DWORD kind = 0;          // OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION
  bool permanent = false;  // stock objects and system colour brushes: never deleted
  PenData pen;
  BrushData brush;
  LOGFONT font{};
  // The font's realized form (TextMetrics.cpp), set on first use.
  mutable std::atomic<void*> realized{nullptr};
  std::shared_ptr<BitmapData> bitmap;
  QRegion region;
};
using GdiObjPtr = std::shared_ptr<GdiObj>;

// A new handle for the object.
HGDIOBJ AddGdiObject(GdiObjPtr obj);
// The object of a live handle, or null.
GdiObjPtr LookupGdiObject(CGdiHandle h);
// Same, only when of that kind.
GdiObjPtr LookupGdiObject(CGdiHandle h, DWORD kind);
// The same without a copy: the thread's kept answer (valid until its next lookup), or scratch
// filled in; null when the handle is not live.
const GdiObjPtr* PeekGdiObject(CGdiHandle h, GdiObjPtr& scratch);
// CGdiObject::FromHandle of a live handle of that kind (0: any), or null.
CGdiObject* WrapperOf(CGdiHandle h, DWORD kind);
// The kind of a live handle, or 0.
DWORD KindOf(CGdiHandle h);

// The region of a region handle, or null.
QRegion* RegionOf(CGdiHandle h);

// Kinds of the region calls for a region.
int RegionKind(const QRegion& r);

// The shared 1 x 1 bitmap a memory DC starts with.
HGDIOBJ DefaultBitmap();

// Region from a polygon (device pixels whose centres lie inside, right and bottom edges out).
QRegion PolygonRegion(const POINT* pts, int n, int fillMode);
// Rows outside limit (when given) are left out, so huge shapes cost what is visible.
QRegion EllipseRegion(const QRect& box, const QRect* limit = nullptr);
QRegion RoundRectRegion(const QRect& box, int ellipseW, int ellipseH, const QRect* limit = nullptr);

}  // namespace win::detail
