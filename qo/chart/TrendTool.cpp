/*
 * Draws, hit-tests and drags four line tools on a chart pane: a line through two points, a
 * segment, a vertical line and a horizontal line. Input goes to shared two-point or one-point
 * handlers, which get the address of the tool's pixel points. Finished items hold anchors instead,
 * converted by StoredAnchorToScreen whenever they are drawn or tested. DrawOutline serves both
 * uses: DrawMarks calls it with bXor set for the rubber band, DrawItem without it after selecting
 * the item's pen. Marks are toggled, so every show must be matched by exactly one hide with the
 * same points.
 */
#include "qo/chart/TrendTool.h"

#include <algorithm>
#include <cstdlib>

#include "qo/base/FontRef.h"
#include "qo/chart/ToolDraw.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/pane/PaneRecord.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"

IMPLEMENT_DYNAMIC(CTrendTool, CBaseTool)
IMPLEMENT_DYNAMIC(CLineTool, CTrendTool)
IMPLEMENT_DYNAMIC(CVertTool, CBaseTool)
IMPLEMENT_DYNAMIC(CHorzTool, CVertTool)

using tool_draw::CClipScope;
using tool_draw::COutlineMode;
using tool_draw::MakeItemPen;

namespace {

bool SamePixel(int x0, int y0, int x1, int y1) { return x0 == x1 && y0 == y1; }

}  // namespace

// ---- Trend line ----

CTrendTool::CTrendTool() { m_bCrosshairDuringDrag = TRUE; }

BOOL CTrendTool::Init() {
  CBaseTool::Init();
  // Set after the base Init, so the flag ends up TRUE whatever the base does with it.
  m_bCrosshairDuringDrag = TRUE;
  return TRUE;
}

int CTrendTool::OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) {
  return OnMouseTwoPoint(pPane, message, nFlags, x, y, &m_ptStart, &m_ptEnd, this);
}

int CTrendTool::OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) {
  return OnKeyTwoPoint(pPane, message, nKey, nRepeat, nFlags, &m_ptStart, &m_ptEnd, this);
}

void CTrendTool::DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) {
  if (!pPane || !pPane->IsToolDragging() || !IsActiveOn(pPane)) {
    CBaseTool::DrawMarks(pPane, pDC, bHide);
    return;
  }
  if (!pDC) return;
  // The marks are drawn with R2_NOT and XOR: drawing them again removes them. Hiding erases what
  // is on the image; showing follows a fresh paint, which left none.
  if (bHide && m_bMarksHidden) return;
  // This flag makes hiding idempotent: a second hide without a show between would draw the marks
  // back onto the image.
  m_bMarksHidden = bHide;
  if (bHide) {
    MoveCrosshair(pPane, pDC, nullptr);
  } else {
    // The fresh image holds no crosshair, so the remembered position is dropped first; otherwise
    // the move could try to erase lines that are not there and so draw them.
    ForgetCrosshair();
    if (m_bCrosshairDuringDrag && m_ptEnd.x != kNoPoint) MoveCrosshair(pPane, pDC, &m_ptEnd);
  }
  AreaInfo info;
  if (m_ptStart.x == kNoPoint || m_ptEnd.x == kNoPoint || !pPane->GetAreaInfo(m_nArea, &info))
    return;
  // The same call shows and erases the band. It works only while both points and the area are the
  // same as when the band was drawn.
  DrawOutline(pPane, &m_item, pDC, m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y, &info.rcArea,
              true, false);
}

// Gives the item's two screen points, and on request its area and rectangle. Both anchors must
// convert and be usable. On failure pArea and pRect are left alone, but p0 and p1 may already have
// been written.
BOOL CTrendTool::ItemPoints(CToolPaneBase* pPane, const ToolItem* pItem, POINT* p0, POINT* p1,
                            int* pArea, CRect* pRect, bool bClamp) {
  if (!pPane || !pItem) return FALSE;
  const int area = pPane->FindAreaByKey(pItem->strAreaKey.c_str(), true);
  AreaInfo info;
  if (area < 0 || !pPane->GetAreaInfo(area, &info)) return FALSE;
  bool ok0 = false, ok1 = false;
  if (!StoredAnchorToScreen(pPane, pItem, &pItem->anchors[0], p0, &ok0, bClamp) ||
      !StoredAnchorToScreen(pPane, pItem, &pItem->anchors[1], p1, &ok1, bClamp))
    return FALSE;
  if (!ok0 || !ok1) return FALSE;
  if (pArea) *pArea = area;
  if (pRect) *pRect = info.rcArea;
  return TRUE;
}

BOOL CTrendTool::DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn* pClip) {
  if (!pDC || !pItem) return FALSE;
  POINT p0{}, p1{};
  CRect rc;
  if (!ItemPoints(pPane, pItem, &p0, &p1, nullptr, &rc)) return FALSE;
  // The clip's bounding box replaces the area's rectangle altogether, so it decides how far the
  // line reaches.
  if (pClip) {
    CRect box;
    pClip->GetRgnBox(&box);
    rc = box;
  }
  CPen pen;
  // The colour slot is found from GetToolId, so a derived tool that uses this method gets the
  // scheme colour of its own id.
  if (!MakeItemPen(&pen, *pItem, GetSchemeColour(pPane, kSlotToolLineBase + GetToolId())))
    return FALSE;
  CPen* old = pDC->SelectObject(&pen);
  const BOOL drawn = DrawOutline(pPane, pItem, pDC, p0.x, p0.y, p1.x, p1.y, &rc, false, true);
  // The old pen goes back before the local pen is destroyed, since GDI does not delete a pen still
  // selected in a DC.
  pDC->SelectObject(old);
  return drawn;
}

BOOL CTrendTool::HitShape(CToolPaneBase*, POINT p0, POINT p1, POINT pt, const CRect&) {
  // The line is passed as a direction and a starting point: (10,20) to (40,60) becomes direction
  // (30,40) from (10,20).
  return IsPointNearLine(p1.x - p0.x, p1.y - p0.y, p0.x, p0.y, pt.x, pt.y);
}

BOOL CTrendTool::HitTestItem(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem,
                             bool bAnyFrequency, bool) {
  // Both conversions must succeed, but one usable anchor is enough to go on to HitShape. HitShape
  // is the step CLineTool replaces, so the two tools share everything else here.
  return HitTestInArea(pPane, pPoint, pItem, bAnyFrequency, [&](const AreaInfo& info) {
    POINT p0{}, p1{};
    bool ok0 = false, ok1 = false;
    return StoredAnchorToScreen(pPane, pItem, &pItem->anchors[0], &p0, &ok0, ClampsAnchors()) &&
           StoredAnchorToScreen(pPane, pItem, &pItem->anchors[1], &p1, &ok1, ClampsAnchors()) &&
           (ok0 || ok1) && HitShape(pPane, p0, p1, *pPoint, info.rcArea);
  });
}

// Tests the tool's own m_item, with clamping on. The second conversion overwrites pt and ok, which
// are no longer needed by then.
BOOL CTrendTool::AnchorsVisible(CToolPaneBase* pPane, bool bFirstOnly) {
  POINT pt{};
  bool ok = false;
  if (!StoredAnchorToScreen(pPane, &m_item, &m_item.anchors[0], &pt, &ok, true) || !ok)
    return FALSE;
  if (bFirstOnly) return TRUE;
  return StoredAnchorToScreen(pPane, &m_item, &m_item.anchors[1], &pt, &ok, true) && ok;
}

// Only gives up the mouse capture, and only if the pane holds it, so another window's capture is
// not disturbed. The stored points are not reset here.
void CTrendTool::CancelDrag() {
  CToolPaneBase* pane = GetPane();
  if (pane && pane->GetSafeHwnd() && CWnd::GetCapture() == pane) ::ReleaseCapture();
}

BOOL CTrendTool::DrawOutline(CToolPaneBase*, ToolItem*, CDC* pDC, int x0, int y0, int x1, int y1,
                             const RECT* pArea, bool bXor, bool) {
  if (!pDC || !pArea) return FALSE;
  // Two equal points give no direction to draw along. For the rubber band that counts as success
  // with nothing drawn, and the matching erase skips it in the same way.
  if (bXor && SamePixel(x0, y0, x1, y1)) return TRUE;
  const CRect rc(*pArea);
  // Mode and clip must be named locals although nothing refers to them again: an unnamed temporary
  // would be destroyed before the line is drawn.
  COutlineMode mode(pDC, bXor);
  CClipScope clip(pDC, rc);
  return DrawLineAcrossRect(pDC, POINT{x1 - x0, y1 - y0}, POINT{x1, y1}, rc);
}

// ---- Line segment ----

BOOL CLineTool::DrawOutline(CToolPaneBase*, ToolItem*, CDC* pDC, int x0, int y0, int x1, int y1,
                            const RECT* pArea, bool bXor, bool) {
  if (!pDC || !pArea) return FALSE;
  // Unlike the trend line, a segment of no length is skipped in both modes, and still reported as
  // success.
  if (SamePixel(x0, y0, x1, y1)) return TRUE;
  tool_draw::DrawOutlineSegment(pDC, CRect(*pArea), POINT{x0, y0}, POINT{x1, y1}, bXor);
  return TRUE;
}

BOOL CLineTool::HitShape(CToolPaneBase*, POINT p0, POINT p1, POINT pt, const CRect&) {
  // The band lies within a pixel of the segment's box: a point further off needs no region.
  CRect box(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x) + 1,
            std::max(p0.y, p1.y) + 1);
  // The +1 above makes up for PtInRect leaving out the right and bottom edges. For (10,10) to
  // (50,30) the box grows to 8..53 by 8..33, so x from 8 to 52 and y from 8 to 32 pass.
  box.InflateRect(2, 2);
  if (!box.PtInRect(pt)) return FALSE;
  CRgn band;
  // The region is asked only if it could be made; a failure counts as a miss.
  return MakeLineRegion(nullptr, p0.x, p0.y, p1.x, p1.y, &band) && band.PtInRegion(pt);
}

// ---- Vertical line ----

CVertTool::CVertTool() { m_bCrosshairDuringDrag = TRUE; }

BOOL CVertTool::Init() {
  CBaseTool::Init();
  m_bCrosshairDuringDrag = TRUE;
  return TRUE;
}

int CVertTool::OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) {
  return OnMouseOnePoint(pPane, message, nFlags, x, y, &m_ptStored, this, true);
}

int CVertTool::OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) {
  return OnKeyOnePoint(pPane, message, nKey, nRepeat, nFlags, &m_ptStored, this, true);
}

void CVertTool::CancelDrag() {
  CToolPaneBase* pane = GetPane();
  if (pane && pane->GetSafeHwnd() && CWnd::GetCapture() == pane) ::ReleaseCapture();
}

// Hides and shows by the same toggling rules as CTrendTool::DrawMarks, with one stored point
// instead of two.
void CVertTool::DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) {
  if (!pPane || !pPane->IsToolDragging() || !IsActiveOn(pPane)) {
    CBaseTool::DrawMarks(pPane, pDC, bHide);
    return;
  }
  if (!pDC) return;
  // As the trend line's: the band at the stored point and the crosshair, erased by drawing again.
  if (bHide && m_bMarksHidden) return;
  m_bMarksHidden = bHide;
  // An x of kNoPoint means that no point has been stored yet; there is then neither crosshair nor
  // band to draw.
  const bool placed = m_ptStored.x != kNoPoint;
  if (bHide) {
    MoveCrosshair(pPane, pDC, nullptr);
  } else {
    ForgetCrosshair();
    if (m_bCrosshairDuringDrag && placed) MoveCrosshair(pPane, pDC, &m_ptStored);
  }
  CRect chart;
  // Area -1 stands for the whole chart, which this line crosses from top to bottom.
  if (!placed || !pPane->GetAreaRect(&chart, -1)) return;
  DrawOutline(pPane, &m_item, pDC, m_ptStored.x, m_ptStored.y, m_ptStored.x, m_ptStored.y, &chart,
              true, false);
}

// Uses only x0 and looks up the chart rectangle itself, which is why DrawItem can pass a null
// area.
BOOL CVertTool::DrawOutline(CToolPaneBase* pPane, ToolItem*, CDC* pDC, int x0, int, int, int,
                            const RECT*, bool bXor, bool) {
  CRect chart;
  if (!pDC || !pPane || !pPane->GetAreaRect(&chart, -1)) return FALSE;
  COutlineMode mode(pDC, bXor);
  CClipScope clip(pDC, chart);
  pDC->MoveTo(x0, chart.top);
  // LineTo leaves out its end point, so the line is taken one pixel further and the clip cuts off
  // any excess.
  pDC->LineTo(x0, chart.bottom + 1);
  return TRUE;
}

BOOL CVertTool::DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn*) {
  if (!pDC || !pItem) return FALSE;
  POINT pt{};
  bool ok = false;
  if (!StoredAnchorToScreen(pPane, pItem, &pItem->anchors[0], &pt, &ok, true) || !ok) return FALSE;
  CPen pen;
  if (!MakeItemPen(&pen, *pItem, GetSchemeColour(pPane, kSlotToolLineBase + GetToolId())))
    return FALSE;
  CPen* old = pDC->SelectObject(&pen);
  // Across the whole chart, whatever clip the caller gave.
  const BOOL drawn =
      CVertTool::DrawOutline(pPane, pItem, pDC, pt.x, pt.y, pt.x, pt.y, nullptr, false, true);
  pDC->SelectObject(old);
  return drawn;
}

// Returns whether the point hits the line, and repaints the item as a side effect. The point
// (-1,-1) asks for the repaint alone and returns FALSE. An item of another frequency can be hit
// when bAnyFrequency is set, but it is not repainted.
BOOL CVertTool::HitTestItem(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem,
                            bool bAnyFrequency, bool) {
  if (!pPane || !pPoint || !pItem) return FALSE;
  const int area = pPane->FindAreaByKey(pItem->strAreaKey.c_str(), true);
  AreaInfo info;
  CRect chart;
  if (area < 0 || !pPane->GetAreaInfo(area, &info) || !pPane->GetAreaRect(&chart, -1)) return FALSE;
  const bool sameFreq = info.nFreqCode == pItem->nFrequency;
  const bool repaintOnly = pPoint->x == -1 && pPoint->y == -1;
  bool hit = false;
  // A hit means at most 2 pixels to either side: a line at x 100 takes 98 to 102. The point may
  // lie anywhere in the chart, not just in the item's own area, because the line crosses all of
  // it.
  if (!repaintOnly && (sameFreq || bAnyFrequency)) {
    POINT pt{};
    bool ok = false;
    if (StoredAnchorToScreen(pPane, pItem, &pItem->anchors[0], &pt, &ok, true) && ok &&
        chart.PtInRect(*pPoint))
      hit = std::abs(pPoint->x - pt.x) < 3;
  }
  if ((hit || repaintOnly) && sameFreq) RepaintItem(pPane, pItem, &chart, false);
  return hit ? TRUE : FALSE;
}

// Looks for a vertical line of the same area, frequency, date and time; the anchor's value plays
// no part. Nothing excludes pItem itself, so an item already in the record would match itself: ask
// before adding it.
BOOL CVertTool::IsDuplicateItem(CToolPaneBase* pPane, ToolItem* pItem) {
  CPaneRecord* record = pPane && pItem ? pPane->GetPaneRecord() : nullptr;
  if (!record) return FALSE;
  std::string key = pItem->strAreaKey;
  pPane->NormalizeAreaKey(&key);
  for (const ToolItem& other : record->GetToolData()) {
    // NormalizeAreaKey works on the string it is given, so a copy keeps the stored item's key
    // unchanged.
    std::string otherKey = other.strAreaKey;
    pPane->NormalizeAreaKey(&otherKey);
    if (other.nKind == kId && otherKey == key && other.nFrequency == pItem->nFrequency &&
        other.anchors[0].nDate == pItem->anchors[0].nDate &&
        other.anchors[0].nTime == pItem->anchors[0].nTime)
      return TRUE;
  }
  return FALSE;
}

// ---- Horizontal line ----

int CHorzTool::OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) {
  // The final false is the only difference from CVertTool's call, which passes true.
  return OnMouseOnePoint(pPane, message, nFlags, x, y, &m_ptStored, this, false);
}

int CHorzTool::OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) {
  return OnKeyOnePoint(pPane, message, nKey, nRepeat, nFlags, &m_ptStored, this, false);
}

BOOL CHorzTool::DrawOutline(CToolPaneBase* pPane, ToolItem*, CDC* pDC, int, int y0, int, int,
                            const RECT* pArea, bool bXor, bool) {
  if (!pDC || !pPane) return FALSE;
  CRect rc;
  // Without a rectangle from the caller, the area the tool is active in, m_nArea, sets the extent.
  if (pArea)
    rc = *pArea;
  else if (!pPane->GetAreaRect(&rc, m_nArea))
    return FALSE;
  // The rubber band spans the area under the point.
  POINT probe{rc.left + 1, y0};
  AreaInfo info;
  const int area = pPane->HitTestArea(&probe, &info, true);
  // A finished item keeps the rectangle it was given. The band keeps it too when no area lies
  // under the point.
  if (bXor && area >= 0) rc = info.rcArea;
  COutlineMode mode(pDC, bXor);
  // Widened by one column to match LineTo below, which stops before its end point: with left 0 and
  // right 100, columns 0 to 100 are painted.
  CClipScope clip(pDC, CRect(rc.left, rc.top, rc.right + 1, rc.bottom));
  pDC->MoveTo(rc.left, y0);
  pDC->LineTo(rc.right + 1, y0);
  return TRUE;
}

// Draws the value label just right of the area, or with bInvalidate only marks its place for
// repainting. Both uses share one calculation, so the invalidated box matches the drawn text as
// long as font and area are the same.
void CHorzTool::DrawPriceLabel(CToolPaneBase* pPane, CDC* pDC, const ToolItem* pItem, int y,
                               const CRect& rcArea, bool bInvalidate) {
  POINT left{rcArea.left + 1, y};
  ToolAnchor anchor;
  // Serves only as a test: if the line's left end cannot be turned into an anchor there is no
  // label. The anchor itself is not used.
  if (!pPane->PointToAnchor(pPane->HitTestArea(&left, nullptr, true), &left, &anchor)) return;
  POINT right{rcArea.right, y};
  std::string text;
  const int area = pPane->HitTestArea(&right, nullptr, true);
  // The text comes from the stored value, not from y, so rounding to pixels does not alter the
  // number shown.
  if (!pPane->FormatAreaValue(area, pItem->anchors[0].dValue, &text) || text.empty()) return;
  // Must stay in scope while the font obtained through it is selected; the old font is put back at
  // the end, before this object goes.
  CFontSizeSetting fonts;
  pPane->GetToolFont(&fonts);
  CFontRef* ref = fonts.GetFont(1);
  CFont* font = ref ? ref->GetFont() : nullptr;
  CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
  const CSize extent = pDC->GetTextExtent(text);
  const int h = extent.cy;
  // The label must fit wholly inside the area's height, or it is left out. With a text height of
  // 14 and an area from 100 to 300, y may run from 108 to 292.
  if (rcArea.top < y - h / 2 && y + h / 2 < rcArea.bottom) {
    const CPoint at(rcArea.right + 1, y - h / 2);
    if (bInvalidate) {
      CRect label(at, extent);
      label.InflateRect(2, 2);
      pPane->InvalidateRect(&label, FALSE);
    } else {
      // A crLine of -1 means the item has no colour of its own and takes the scheme's colour for
      // this tool.
      const COLORREF line = pItem->lineStyle.crLine == -1
                                ? GetSchemeColour(pPane, kSlotToolLineBase + kId)
                                : static_cast<COLORREF>(pItem->lineStyle.crLine);
      pDC->SetTextColor(line);
      pDC->SetBkColor(GetSchemeColour(pPane, kSlotBackground));
      const int mode = pDC->SetBkMode(OPAQUE);
      pDC->TextOut(at.x, at.y, text);
      pDC->SetBkMode(mode);
    }
  }
  if (oldFont) pDC->SelectObject(oldFont);
}

BOOL CHorzTool::DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn*) {
  if (!pDC || !pItem || !pPane) return FALSE;
  const int area = pPane->FindAreaByKey(pItem->strAreaKey.c_str(), true);
  AreaInfo info;
  if (area < 0 || !pPane->GetAreaInfo(area, &info)) return FALSE;
  POINT pt{};
  bool ok = false;
  if (!StoredAnchorToScreen(pPane, pItem, &pItem->anchors[0], &pt, &ok, true) || !ok) return FALSE;
  CPen pen;
  if (!MakeItemPen(&pen, *pItem, GetSchemeColour(pPane, kSlotToolLineBase + kId))) return FALSE;
  CPen* old = pDC->SelectObject(&pen);
  // The qualified name bypasses virtual dispatch, so a derived class's outline would not be used
  // here.
  CHorzTool::DrawOutline(pPane, pItem, pDC, pt.x, pt.y, pt.x, pt.y, &info.rcArea, false, true);
  pDC->SelectObject(old);
  // The label does not affect the result: the item counts as drawn even if no label fits.
  DrawPriceLabel(pPane, pDC, pItem, pt.y, info.rcArea, false);
  return TRUE;
}

// Follows the same (-1,-1) and frequency rules as the vertical line's test, but measures in y and
// accepts points only within the item's own area.
BOOL CHorzTool::HitTestItem(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem,
                            bool bAnyFrequency, bool) {
  if (!pPane || !pPoint || !pItem) return FALSE;
  const int area = pPane->FindAreaByKey(pItem->strAreaKey.c_str(), true);
  AreaInfo info;
  if (area < 0 || !pPane->GetAreaInfo(area, &info)) return FALSE;
  const bool sameFreq = info.nFreqCode == pItem->nFrequency;
  const bool repaintOnly = pPoint->x == -1 && pPoint->y == -1;
  bool hit = false;
  POINT pt{};
  bool ok = false;
  // Worked out even for a pure repaint, because the label's place depends on the line's y.
  const bool placed = StoredAnchorToScreen(pPane, pItem, &pItem->anchors[0], &pt, &ok, true) && ok;
  if (!repaintOnly && (sameFreq || bAnyFrequency) && placed && info.rcArea.PtInRect(*pPoint))
    hit = std::abs(pPoint->y - pt.y) < 3;
  if ((hit || repaintOnly) && sameFreq) {
    RepaintItem(pPane, pItem, &info.rcArea, false);
    // The label lies right of the area rectangle handed to RepaintItem, so its box is invalidated
    // separately. The DC is needed only to measure the text.
    if (placed && pPane->GetSafeHwnd()) {
      CClientDC dc(pPane);
      DrawPriceLabel(pPane, &dc, pItem, pt.y, info.rcArea, true);
    }
  }
  return hit ? TRUE : FALSE;
}

BOOL CHorzTool::IsDuplicateItem(CToolPaneBase* pPane, ToolItem* pItem) {
  CPaneRecord* record = pPane && pItem ? pPane->GetPaneRecord() : nullptr;
  if (!record) return FALSE;
  POINT mine{};
  bool okMine = false;
  // The return value can be ignored: okMine stays false if the conversion fails, and then only
  // equal values count as duplicates.
  StoredAnchorToScreen(pPane, pItem, &pItem->anchors[0], &mine, &okMine, true);
  for (ToolItem& other : record->GetToolData()) {
    if (other.nKind != kId || other.strAreaKey != pItem->strAreaKey ||
        other.nFrequency != pItem->nFrequency)
      continue;
    // Equal values match at once. Different values also match when they fall on the same pixel
    // row: 10.01 and 10.02 both at y 150 are duplicates, so the answer can change with the chart's
    // scale. As with the vertical line, an item already in the record matches itself.
    if (other.anchors[0].dValue == pItem->anchors[0].dValue) return TRUE;
    POINT theirs{};
    bool ok = false;
    if (okMine && StoredAnchorToScreen(pPane, &other, &other.anchors[0], &theirs, &ok, true) &&
        ok && theirs.y == mine.y)
      return TRUE;
  }
  return FALSE;
}
