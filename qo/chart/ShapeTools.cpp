/*
 * Draws and hit-tests a box spanned by two anchors, as a rectangle or as the ellipse inside it.
 * DrawItem and DrawOutline both end in DrawRect, which prepares pen, brush and clipping and leaves
 * the figure to Shape. A hit test runs from HitTestItem through HitShape to InShape, so
 * CCircleTool needs just its own Shape and InShape here.
 */
#include "qo/chart/ShapeTools.h"

#include "qo/chart/ToolDraw.h"
#include "qo/chart/ToolPaneBase.h"
#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(CRectTool, CTrendTool)
IMPLEMENT_DYNAMIC(CCircleTool, CRectTool)

using tool_draw::CClipScope;
using tool_draw::CNullBrushScope;
using tool_draw::COutlineMode;
using tool_draw::CSelectScope;

BOOL CRectTool::DrawRect(CToolPaneBase* pPane, CDC* pDC, int left, int top, int right, int bottom,
                         const RECT* pArea, COLORREF, ToolItem* pItem, int, bool bXor) {
  if (!pPane || !pDC || !IsDrawn(left, top, right, bottom)) return FALSE;
  CRect area;
  if (pArea) area = *pArea;
  CClipScope clip(pDC, area);
  CNullBrushScope nullBrush(pDC);
  const CRect rc(left, top, right, bottom);
  // This branch does not call Shape, so the inverted outline is a plain rectangle for the circle
  // too.
  if (bXor) {
    COutlineMode mode(pDC, true);
    pDC->Rectangle(&rc);
    return TRUE;
  }
  const COLORREF background = GetSchemeColour(pPane, 0);
  const COLORREF outline = GetSchemeColour(pPane, LineSlot());
  const ToolLineStyle style = pItem ? pItem->lineStyle : ToolLineStyle{};
  // A value of -1 means no colour was chosen: the fill then takes the background and the line the
  // tool's scheme colour.
  const COLORREF fill = style.crFill == -1 ? background : static_cast<COLORREF>(style.crFill);
  COLORREF line = style.crLine == -1 ? outline : static_cast<COLORREF>(style.crLine);
  // A line in the background's colour would vanish.
  if (line == background) line = outline;
  // A geometric pen takes its colour from this brush. Widths below 1 are raised to 1.
  LOGBRUSH penBrush{BS_SOLID, line, 0};
  CPen pen;
  if (!pen.CreatePen(style.nPenStyle | PS_GEOMETRIC | PS_ENDCAP_SQUARE,
                     std::max(style.nPenWidth, 1), &penBrush))
    return FALSE;
  CBrush brush(fill);
  // The selections are declared after pen and brush and so are undone before those are destroyed.
  CSelectScope<CPen> selPen(pDC, &pen);
  CSelectScope<CBrush> selBrush(pDC, &brush);
  COutlineMode mode(pDC, false);
  Shape(pDC, rc);
  return TRUE;
}

void CRectTool::Shape(CDC* pDC, const CRect& rc) { pDC->Rectangle(&rc); }

void CCircleTool::Shape(CDC* pDC, const CRect& rc) { pDC->Ellipse(&rc); }

BOOL CRectTool::DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0,
                            int x1, int y1, const RECT* pArea, bool bXor, bool) {
  return DrawRect(pPane, pDC, x0, y0, x1, y1, pArea, GetSchemeColour(pPane, LineSlot()), pItem, 0,
                  bXor);
}

BOOL CRectTool::AnchorsVisible(CToolPaneBase* pPane, bool bFirstOnly) {
  return CTrendTool::AnchorsVisible(pPane, bFirstOnly);
}

BOOL CRectTool::DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn*) {
  if (!pDC || !pItem) return FALSE;
  POINT p0{}, p1{};
  CRect rc;
  if (!ItemPoints(pPane, pItem, &p0, &p1, nullptr, &rc, false)) return FALSE;
  return DrawRect(pPane, pDC, p0.x, p0.y, p1.x, p1.y, &rc, GetSchemeColour(pPane, LineSlot()),
                  pItem, 0, false);
}

BOOL CRectTool::HitShape(CToolPaneBase*, POINT p0, POINT p1, POINT pt, const CRect&) {
  // The anchors may lie in any order, so the box can be inside out until it is normalised.
  CRect box(p0, p1);
  box.NormalizeRect();
  return InShape(box, pt);
}

BOOL CRectTool::HitTestItem(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem,
                            bool bAnyFrequency, bool) {
  return HitTestInArea(pPane, pPoint, pItem, bAnyFrequency, [&](const AreaInfo& info) {
    POINT p0{}, p1{};
    // p0 and p1 are used only after ItemPoints has succeeded.
    return ItemPoints(pPane, pItem, &p0, &p1, nullptr, nullptr, false) &&
           HitShape(pPane, p0, p1, *pPoint, info.rcArea);
  });
}

CCircleTool::CCircleTool() { m_bCrosshairDuringDrag = TRUE; }

// Corners of the box lie outside the ellipse: in a box from (0,0) to (100,100) the point (5,5) is
// no hit. If the region cannot be created, nothing is hit.
BOOL CCircleTool::InShape(const CRect& box, POINT pt) {
  CRgn rgn;
  return rgn.CreateEllipticRgnIndirect(&box) && rgn.PtInRegion(pt);
}
