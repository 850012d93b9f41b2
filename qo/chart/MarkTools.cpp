/*
 * Places, paints and hit-tests a filled arrow that hangs on one chart point. arrow_mark::Polygon
 * alone defines the shape, so painting and hit testing agree on it. Mouse and key messages go to
 * inherited one-point handlers that share m_ptStored, the point DrawMarks reads back to erase the
 * arrow in XOR. Size and colour are looked up from the pane at each use, so they are not stored
 * with the item.
 */
#include "qo/chart/MarkTools.h"

#include <memory>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/ToolDraw.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/pane/PaneRecord.h"
#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(CArrowTool, CVertTool)

using tool_draw::CClipScope;
using tool_draw::CSelectScope;

namespace arrow_mark {

// With s = 10 at (100, 100) and bUp, the tip is (100, 80), the head's base runs from x 90 to 110
// at y 90, and the shaft, x 95 to 105, ends at y 110. The anchor thus lies inside the shaft, and
// the arrow is 3s tall and 2s wide.
void Polygon(POINT pt, int s, bool bUp, POINT out[kPoints]) {
  const int h = s / 2;
  const int d = bUp ? -1 : 1;  // towards the tip
  const int x = pt.x, y = pt.y;
  out[0] = {x, y + d * 2 * s};
  out[1] = {x - s, y + d * s};
  out[2] = {x - h, y + d * s};
  out[3] = {x - h, y - d * s};
  out[4] = {x + h, y - d * s};
  out[5] = {x + h, y + d * s};
  out[6] = {x + s, y + d * s};
}

}  // namespace arrow_mark

// Any direction but 1 becomes 0, so the tests against 1 elsewhere have just two outcomes.
CArrowTool::CArrowTool(int nDirection) : m_nDirection(nDirection == 1 ? 1 : 0) {
  m_bCrosshairDuringDrag = FALSE;
}

// The flag is set again after the base call, so it is FALSE whatever CBaseTool::Init leaves in it.
BOOL CArrowTool::Init() {
  CBaseTool::Init();
  m_bCrosshairDuringDrag = FALSE;
  return TRUE;
}

int CArrowTool::OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) {
  return OnMouseOnePoint(pPane, message, nFlags, x, y, &m_ptStored, this, false);
}

int CArrowTool::OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) {
  return OnKeyOnePoint(pPane, message, nKey, nRepeat, nFlags, &m_ptStored, this, false);
}

void CArrowTool::DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) {
  // Outside a drag of this tool on this pane there is no XOR arrow, and the base draws its own
  // marks.
  if (!pPane || !pPane->IsToolDragging() || !IsActiveOn(pPane)) {
    CBaseTool::DrawMarks(pPane, pDC, bHide);
    return;
  }
  if (!pDC) return;
  // XOR: hiding draws again where the arrow was; showing follows a fresh paint, on which the
  // anchor may stand elsewhere (the chart scrolled or was resized under the drag).
  if (bHide && m_bMarksHidden) return;
  // Remembers that the arrow is off the screen. A second hide returns above, since another XOR
  // pass would bring the arrow back.
  m_bMarksHidden = bHide;
  if (!bHide) {
    POINT pt{};
    bool ok = false;
    const bool placed =
        StoredAnchorToScreen(pPane, &m_item, &m_item.anchors[0], &pt, &ok, true) && ok;
    // The next move erases at the stored point: none when nothing was drawn.
    m_ptStored = placed ? CPoint(pt) : CPoint(kNoPoint, kNoPoint);
  }
  CRect chart;
  // kNoPoint in x means no arrow stands on the screen, so there is nothing to draw or erase.
  if (m_ptStored.x == kNoPoint || !pPane->GetAreaRect(&chart, -1)) return;
  DrawOutline(pPane, &m_item, pDC, m_ptStored.x, m_ptStored.y, m_ptStored.x, m_ptStored.y, &chart,
              true, false);
}

COLORREF CArrowTool::GetSchemeColour(CToolPaneBase* pPane, int) {
  return CBaseTool::GetSchemeColour(pPane, m_nDirection == 1 ? kSlotUp : kSlotDown);
}

// A missing pane or record, mode data of another type and a width of 0 or less all give 2, so
// Polygon gets a positive size.
int CArrowTool::ArrowSize(CToolPaneBase* pPane) const {
  CPaneRecord* record = pPane ? pPane->GetPaneRecord() : nullptr;
  auto* data = record ? dynamic_cast<CKChartModeData*>(record->GetModeData(10)) : nullptr;
  const int size = data ? data->GetBarWidth() : 0;
  return size > 0 ? size : 2;
}

BOOL CArrowTool::DrawOutline(CToolPaneBase* pPane, ToolItem*, CDC* pDC, int x0, int y0, int, int,
                             const RECT* pArea, bool bXor, bool) {
  if (!pDC || !pPane) return FALSE;
  CRect rc;
  if (pArea)
    rc = *pArea;
  else if (!pPane->GetAreaRect(&rc, -1))
    return FALSE;
  DrawArrowMark(pDC, {x0, y0}, ArrowSize(pPane), rc, GetSchemeColour(pPane, 0), bXor);
  return TRUE;
}

void CArrowTool::DrawArrowMark(CDC* pDC, POINT pt, int nSize, const RECT& rcArea,
                               COLORREF colour, bool bXor) const {
  POINT pts[arrow_mark::kPoints];
  arrow_mark::Polygon(pt, nSize, m_nDirection == 1, pts);
  CPen pen(PS_SOLID, 1, colour);
  // Pen and brush are declared before the scopes that select them and so are destroyed after them;
  // GDI cannot delete an object that is still selected into a DC.
  CBrush brush(colour);
  CSelectScope<CBrush> selBrush(pDC, &brush);
  std::unique_ptr<CSelectScope<CPen>> selPen;
  if (!bXor) selPen = std::make_unique<CSelectScope<CPen>>(pDC, &pen);
  tool_draw::COutlineMode mode(pDC, bXor);
  CClipScope clip(pDC, CRect(rcArea));
  pDC->Polygon(pts, arrow_mark::kPoints);
}

BOOL CArrowTool::DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn*) {
  if (!pDC || !pItem || !pPane) return FALSE;
  POINT pt{};
  bool ok = false;
  if (!StoredAnchorToScreen(pPane, pItem, &pItem->anchors[0], &pt, &ok, false) || !ok)
    return FALSE;
  // The item names its area by key. The index is looked up at each paint, and an item whose area
  // is not found is not drawn.
  const int area = pPane->FindAreaByKey(pItem->strAreaKey.c_str(), true);
  AreaInfo info;
  if (area < 0 || !pPane->GetAreaInfo(area, &info)) return FALSE;
  return DrawOutline(pPane, pItem, pDC, pt.x, pt.y, pt.x, pt.y, &info.rcArea, false, true);
}

// Tests the painted polygon, not its bounding box: for the example at Polygon, (100, 85) hits the
// head, while (92, 105) beside the shaft misses.
BOOL CArrowTool::HitTestItem(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem,
                             bool bAnyFrequency, bool) {
  return HitTestInArea(pPane, pPoint, pItem, bAnyFrequency, [&](const AreaInfo&) {
    POINT pt{};
    bool ok = false;
    if (!StoredAnchorToScreen(pPane, pItem, &pItem->anchors[0], &pt, &ok, false) || !ok)
      return false;
    POINT pts[arrow_mark::kPoints];
    arrow_mark::Polygon(pt, ArrowSize(pPane), m_nDirection == 1, pts);
    CRgn rgn;
    return rgn.CreatePolygonRgn(pts, arrow_mark::kPoints, ALTERNATE) && rgn.PtInRegion(*pPoint);
  });
}
