#pragma once
// Drawing steps the tool objects share: the pen of a placed item, the raster operation of an
// outline and a clip rectangle held for a scope.

#include <algorithm>

#include "qo/ta/ToolItem.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace tool_draw {

// The colour of a placed item's line, or the kind's default when the item has none of its own.
inline COLORREF ItemLineColour(const ToolItem& item, COLORREF crDefault) {
  return item.lineStyle.crLine == -1 ? crDefault : static_cast<COLORREF>(item.lineStyle.crLine);
}

// The pen of a placed item: its own style, width and line colour, square ends.
inline bool MakeItemPen(CPen* pPen, const ToolItem& item, COLORREF crDefault) {
  LOGBRUSH brush{BS_SOLID, ItemLineColour(item, crDefault), 0};
  return pPen->CreatePen(item.lineStyle.nPenStyle | PS_GEOMETRIC | PS_ENDCAP_SQUARE,
                         std::max(item.lineStyle.nPenWidth, 1), &brush) != FALSE;
}

// Raster operation of an outline: R2_NOT for the rubber band, else the DC's own pen.
class COutlineMode {
 public:
  COutlineMode(CDC* pDC, bool bXor)
      : m_pDC(pDC), m_nRop(pDC->SetROP2(bXor ? R2_NOT : R2_COPYPEN)) {}
  ~COutlineMode() { m_pDC->SetROP2(m_nRop); }
  COutlineMode(const COutlineMode&) = delete;
  COutlineMode& operator=(const COutlineMode&) = delete;

 private:
  CDC* m_pDC;
  int m_nRop;
};

// Clips the DC to a rectangle for the life of the object.
class CClipScope {
 public:
  CClipScope(CDC* pDC, const CRect& rc) : m_pDC(pDC) {
    if (m_rgn.CreateRectRgnIndirect(&rc)) m_pDC->SelectClipRgn(&m_rgn);
  }
  ~CClipScope() { m_pDC->SelectClipRgn(nullptr); }
  CClipScope(const CClipScope&) = delete;
  CClipScope& operator=(const CClipScope&) = delete;

 private:
  CDC* m_pDC;
  CRgn m_rgn;
};

// A segment in outline mode (R2_NOT while bXor), clipped to the area.
inline void DrawOutlineSegment(CDC* pDC, const CRect& rcArea, POINT a, POINT b, bool bXor) {
  COutlineMode mode(pDC, bXor);
  CClipScope clip(pDC, rcArea);
  pDC->MoveTo(a.x, a.y);
  pDC->LineTo(b.x, b.y);
}

// Selects a GDI object for the life of the object.
template <class T>
class CSelectScope {
 public:
  CSelectScope(CDC* pDC, T* pObject) : m_pDC(pDC), m_pOld(pDC->SelectObject(pObject)) {}
  ~CSelectScope() {
    if (m_pOld) m_pDC->SelectObject(m_pOld);
  }
  CSelectScope(const CSelectScope&) = delete;
  CSelectScope& operator=(const CSelectScope&) = delete;

 private:
  CDC* m_pDC;
  T* m_pOld;
};

// Selects the null brush for the life of the object.
class CNullBrushScope {
 public:
  explicit CNullBrushScope(CDC* pDC) : m_pDC(pDC), m_pOld(pDC->SelectStockObject(NULL_BRUSH)) {}
  ~CNullBrushScope() {
    if (m_pOld) m_pDC->SelectObject(m_pOld);
  }
  CNullBrushScope(const CNullBrushScope&) = delete;
  CNullBrushScope& operator=(const CNullBrushScope&) = delete;

 private:
  CDC* m_pDC;
  CGdiObject* m_pOld;
};

}  // namespace tool_draw
