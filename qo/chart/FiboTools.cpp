/*
 * Draws and hit-tests retracements, Gann fans, arcs, fans and time zones, with the arithmetic in
 * namespace fibo and the pane work in the tool classes. Painting and hit testing take their
 * geometry from the same helpers, so what is seen and what can be clicked stay in step. During a
 * drag DrawOutline runs with bXor set, and the same call made again takes the band off the screen,
 * so both calls must see the same points. The flags m_bBand and m_bAfterHit change what the
 * retracement draws and are set just for the length of one call.
 */
#include "qo/chart/FiboTools.h"

#include <climits>
#include <cmath>
#include <memory>
#include <cstdio>
#include <cstdlib>

#include "qo/base/FontRef.h"
#include "qo/chart/ToolDraw.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/pane/PaneRecord.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"

IMPLEMENT_DYNAMIC(CSwingTool, CTrendTool)
IMPLEMENT_DYNAMIC(CFibRetracementTool, CSwingTool)
IMPLEMENT_DYNAMIC(CGannTool, CSwingTool)
IMPLEMENT_DYNAMIC(CFibArcTool, CTrendTool)
IMPLEMENT_DYNAMIC(CFibFanTool, CTrendTool)
IMPLEMENT_DYNAMIC(CRateBlockTool, CFibFanTool)
IMPLEMENT_DYNAMIC(CFibSectionTool, CVertTool)

using tool_draw::CClipScope;
using tool_draw::COutlineMode;
using tool_draw::CSelectScope;
using tool_draw::ItemLineColour;

namespace fibo {

// Entries are thousandths: 0 gives "0", 382 gives "0.382" and 1618 gives "1.618". The zero padding
// keeps 50 as "0.050" and 1000 as "1.000".
std::string RatioText(int nEntry) {
  char text[32];
  if (nEntry == 0)
    std::snprintf(text, sizeof text, "%d", nEntry);
  else if (nEntry < 1000)
    std::snprintf(text, sizeof text, "0.%03d", nEntry);
  else
    std::snprintf(text, sizeof text, "%d.%03d", nEntry / 1000, nEntry % 1000);
  return text;
}

std::string LevelLabel(const std::string& price, const std::string& ratio) {
  return ratio.empty() ? price : price + " ( " + ratio + ")";
}

// Counts from the later end back towards the earlier one: with later 200 and earlier 100, an entry
// of 382 gives 200 + 0.382 * (100 - 200) = 161.8. The ends may be prices or pixel rows. An index
// out of range falls back to the later end.
double LevelValue(double dLater, double dEarlier, int i) {
  if (i < 0 || i >= kLevelCount) return dLater;
  return dLater + kLevels[i] * 0.001 * (dEarlier - dLater);
}

namespace {

void Order(POINT a, POINT b, POINT* L, POINT* R) {
  *L = a.x <= b.x ? a : b;
  *R = a.x <= b.x ? b : a;
}

}  // namespace

// The circle is centred on R, with k times the distance from L to R as its radius. GDI draws arcs
// anticlockwise, so start and end are ordered to give the half facing L: with L (0,0), R (30,40)
// and k 0.5 the radius is 25, and the arc runs from (55,40) over the top to (5,40).
HalfArc ArcFor(POINT L, POINT R, double k) {
  HalfArc arc;
  const double d = std::hypot(static_cast<double>(R.y - L.y), static_cast<double>(R.x - L.x));
  const double r = d * k;
  arc.box = CRect(static_cast<int>(R.x - r), static_cast<int>(R.y - r), static_cast<int>(R.x + r),
                  static_cast<int>(R.y + r));
  const int ir = static_cast<int>(r);
  if (L.y == R.y) {
    arc.start = {R.x, static_cast<int>(R.y - r)};
    arc.end = {R.x, static_cast<int>(R.y + r)};
  } else if (L.y < R.y) {
    arc.start = {static_cast<int>(R.x + r), R.y};
    arc.end = {static_cast<int>(R.x - r), R.y};
  } else {
    arc.start = {static_cast<int>(R.x - r), R.y};
    arc.end = {static_cast<int>(R.x + r), R.y};
  }
  // GDI draws a whole ellipse when both end points coincide, so a radius under one pixel is marked
  // as not to be drawn.
  arc.bDrawn = ir > 0 && CPoint(arc.start) != CPoint(arc.end);
  return arc;
}

// Builds the union of the band along the line from L to R and one half ring for each ratio. The
// painter clips to it and the hit test asks it, so a change here moves both. pRgn must come in
// without a handle, because MakeLineRegion creates the region in it; after a false return it may
// hold part of the shape.
bool ArcRegion(POINT L, POINT R, CRgn* pRgn) {
  if (!pRgn || pRgn->GetSafeHandle() || L.x == R.x) return false;
  if (!CBaseTool::MakeLineRegion(nullptr, L.x, L.y, R.x, R.y, pRgn)) return false;
  for (double k : kArcFanRatios) {
    const HalfArc arc = ArcFor(L, R, k);
    // The arc is drawn inside its box, half a pixel in from its right and bottom; an elliptic
    // region takes the whole box. A pixel more off the inner box keeps the ring even about the
    // drawn arc: one pixel and a half either side.
    CRect outer = arc.box, inner = arc.box;
    outer.InflateRect(1, 1);
    inner.DeflateRect(2, 2);
    // The half towards L, cut at the diameter through R (the diameter's own row or column in).
    CRect half = outer;
    if (L.y == R.y)
      half.right = R.x + 1;
    else if (L.y < R.y)
      half.bottom = R.y + 1;
    else
      half.top = R.y;
    CRgn ring, hole, side;
    if (!ring.CreateEllipticRgnIndirect(&outer) || !side.CreateRectRgnIndirect(&half)) return false;
    // A box up to four pixels across leaves no room for the hole, and its half then stays filled.
    if (!inner.IsRectEmpty() && hole.CreateEllipticRgnIndirect(&inner))
      ring.CombineRgn(&ring, &hole, RGN_DIFF);
    ring.CombineRgn(&ring, &side, RGN_AND);
    pRgn->CombineRgn(pRgn, &ring, RGN_OR);
  }
  return true;
}

// The ray starts at L, passes R's column at a height moved back from R by k times the rise, and is
// extended to the area's edge. With L (0,0), R (100,80) and k 0.5 the slope is 0.4; in an area
// with right 300 and bottom 200 it would meet the bottom at x 500, so it ends on the right edge at
// (300,120). L has to be the left point.
bool FanLineEnd(POINT L, POINT R, double k, const RECT& rcArea, POINT* pEnd) {
  if (L.y == R.y || R.x == L.x || !pEnd) return false;
  const double h = std::abs(R.y - L.y);
  const bool falling = L.y < R.y;
  const double target = falling ? R.y - k * h : R.y + k * h;
  const double s = (target - L.y) / (R.x - L.x);
  if (s == 0) {
    *pEnd = {rcArea.right, L.y};
    return true;
  }
  const int edge = falling ? rcArea.bottom : rcArea.top;
  const int x = static_cast<int>(L.x + (edge - L.y) / s);
  if (x > rcArea.right)
    *pEnd = {rcArea.right, static_cast<int>(L.y + s * (rcArea.right - L.x))};
  else
    *pEnd = {x, edge};
  return true;
}

// Walks the columns from x0 and keeps those whose running count is 1, 2, 3, 5, 8 and so on. The
// count rises once per change of bar: steps that land on bars 7, 7, 8, 9 give lines at the first,
// third and fourth step. A spacing below 1 is refused because the loop would not end.
std::vector<ZoneLine> ZoneLines(int x0, int nRight, int nSpacing,
                                const std::function<int(int x)>& barAt) {
  std::vector<ZoneLine> lines;
  if (nSpacing < 1 || !barAt) return lines;
  int prev = 1, next = 1;  // the sequence 1, 2, 3, 5, ...
  int count = 0;
  bool first = true;
  int lastBar = 0;
  for (int x = x0; x <= nRight; x += nSpacing) {
    const int bar = barAt(x);
    if (!first && bar == lastBar) continue;
    first = false;
    lastBar = bar;
    ++count;
    if (count == next) {
      lines.push_back({x, next});
      const int after = count == 1 ? 2 : prev + next;
      prev = next;
      next = after;
    }
  }
  return lines;
}

// Fills nine directions: four steeper than the diagonal, the diagonal at index 4, then four
// flatter, so kGannRays must match. Division truncates: dx 40 and dy 24 give (5,24), (10,24),
// (13,24), (20,24), (40,24), (40,3), (40,6), (40,8) and (40,12).
void GannDirections(int dx, int dy, POINT out[kGannRays]) {
  static constexpr int kDivisors[4] = {8, 4, 3, 2};
  for (int i = 0; i < 4; ++i) out[i] = {dx / kDivisors[i], dy};
  out[4] = {dx, dy};
  for (int i = 0; i < 4; ++i) out[5 + i] = {dx, dy / kDivisors[i]};
}

// Cuts the area down to the quadrant that a1 lies in as seen from a0, so the rays run one way
// only. Right and bottom are exclusive, hence the + 1 that keeps a0's own column and row inside.
CRect GannRayRect(POINT a0, POINT a1, const RECT& rcArea) {
  CRect rc(rcArea);
  if (a0.x < a1.x)
    rc.left = a0.x;
  else
    rc.right = a0.x + 1;
  if (a0.y < a1.y)
    rc.top = a0.y;
  else
    rc.bottom = a0.y + 1;
  return rc;
}

CRect GannFrame(POINT a0, POINT a1) {
  return CRect(std::min(a0.x, a1.x), std::min(a0.y, a1.y), std::max(a0.x, a1.x),
               std::max(a0.y, a1.y) + 1);
}

}  // namespace fibo

namespace {

// The dotted one-pixel line of the arcs and fan, in the colour (R2_NOT in the band).
void DrawFiboDottedSegment(CDC* pDC, POINT a, POINT b, COLORREF colour) {
  CPen dotted(PS_DOT, 1, colour);
  CSelectScope<CPen> pen(pDC, &dotted);
  // In opaque mode GDI would fill the gaps between the dots with the background colour.
  const int mode = pDC->SetBkMode(TRANSPARENT);
  pDC->MoveTo(a.x, a.y);
  pDC->LineTo(b.x, b.y);
  pDC->SetBkMode(mode);
}

bool InFiboBand(POINT a, POINT b, POINT pt) {
  CRgn band;
  return CBaseTool::MakeLineRegion(nullptr, a.x, a.y, b.x, b.y, &band) && band.PtInRegion(pt);
}

COLORREF FiboDefaultColour(CBaseTool* tool, CToolPaneBase* pane) {
  return tool->GetSchemeColour(pane, CBaseTool::kSlotToolLineBase + tool->GetToolId());
}

// An outline's colour: a placed item's own, the tool's default for the rubber band.
COLORREF FiboOutlineColour(CBaseTool* tool, CToolPaneBase* pane, const ToolItem* item, bool bXor) {
  return item && !bXor ? ItemLineColour(*item, FiboDefaultColour(tool, pane))
                       : FiboDefaultColour(tool, pane);
}

// The tool-text font of the pane (index 1 of its font setting).
class CFiboFontScope {
 public:
  CFiboFontScope(CToolPaneBase* pPane, CDC* pDC) : m_pDC(pDC) {
    pPane->GetToolFont(&m_fonts);
    CFontRef* ref = m_fonts.GetFont(1);
    CFont* font = ref ? ref->GetFont() : nullptr;
    m_pOld = font ? pDC->SelectObject(font) : nullptr;
  }
  // The destructor body runs before m_fonts is destroyed, so the font leaves the DC first. When
  // the setting gave no font, nothing was selected and nothing is put back.
  ~CFiboFontScope() {
    if (m_pOld) m_pDC->SelectObject(m_pOld);
  }
  CFiboFontScope(const CFiboFontScope&) = delete;
  CFiboFontScope& operator=(const CFiboFontScope&) = delete;

 private:
  CDC* m_pDC;
  CFontSizeSetting m_fonts;
  CFont* m_pOld = nullptr;
};

}  // namespace

// ---- Moving the start with the keys ----

int CSwingTool::OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) {
  // True while a drag is on and the end still lies on the start. In that state Space and Enter
  // take the trend tool's path and other keys go straight to the base tool; once the band is
  // stretched, the trend tool gets them all.
  const bool unstretched = pPane && pPane->IsToolDragging() && m_ptStart.x != kNoPoint &&
                           m_ptStart == m_ptEnd;
  if (!unstretched || nKey == VK_SPACE || nKey == VK_RETURN)
    return CTrendTool::OnKey(pPane, message, nKey, nRepeat, nFlags);
  const int moved = CBaseTool::OnKey(pPane, message, nKey, nRepeat, nFlags);
  const bool keyDown = message == WM_KEYDOWN;
  if (moved == 1 && keyDown && (nKey == VK_LEFT || nKey == VK_RIGHT)) {
    // Sideways the band stretches as the trend line's does.
    POINT at{};
    ::GetCursorPos(&at);
    pPane->ScreenToClient(&at);
    OnMouseTwoPoint(pPane, WM_MOUSEMOVE, 0, at.x, at.y, &m_ptStart, &m_ptEnd, this);
    return moved;
  }
  // Up, Down and a price snap (on the price chart only) move the start instead.
  const bool vertical = keyDown && (nKey == VK_UP || nKey == VK_DOWN);
  const bool snapped = IsSnapped() && m_nArea == 0;
  POINT pt{};
  AreaInfo info;
  if (moved != 1 || !(vertical || snapped) ||
      !pPane->AnchorToPointClamped(m_nArea, &m_curAnchor, &pt) ||
      !pPane->GetAreaInfo(m_nArea, &info))
    return moved;
  CClientDC dc(pPane);
  // Takes the old outline off at its old points, which is why this comes before the anchors and
  // points change; the matching call after them draws it at the new place.
  DrawOutline(pPane, &m_item, &dc, m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y, &info.rcArea,
              true, false);
  ToolItemAnchor& start = m_item.anchors[0];
  start.nDate = m_curAnchor.nDate;
  start.nTime = m_curAnchor.nTime;
  start.dValue = m_curAnchor.dValue;
  pPane->StoreAnchorBar(m_nArea, &m_curAnchor, &start, 0, false);
  m_item.anchors[1] = start;
  m_ptStart = m_ptEnd = pt;
  DrawOutline(pPane, &m_item, &dc, m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y, &info.rcArea,
              true, false);
  return 1;
}

// ---- Retracement ----

namespace {

// The item with anchor 0 the later end of the swing.
ToolItem SwingLaterFirst(const ToolItem& item) {
  // Compares dates, then times within the same date; ends that agree in both keep their order.
  // Working on a copy leaves the item's own anchors as they were placed.
  ToolItem copy = item;
  const ToolItemAnchor& a0 = item.anchors[0];
  const ToolItemAnchor& a1 = item.anchors[1];
  if (a0.nDate < a1.nDate || (a0.nDate == a1.nDate && a0.nTime < a1.nTime))
    std::swap(copy.anchors[0], copy.anchors[1]);
  return copy;
}

}  // namespace

int CFibRetracementTool::OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) {
  // m_bBand tells DrawOutline that the call comes from this tool's own drag, so it shows the
  // levels too. Callers outside these three wrappers find it false and get the line alone, so a
  // path that left without clearing it would give them the levels as well.
  m_bBand = true;
  const int result = CTrendTool::OnMouse(pPane, message, nFlags, x, y);
  m_bBand = false;
  return result;
}

int CFibRetracementTool::OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat,
                               UINT nFlags) {
  m_bBand = true;
  const int result = CSwingTool::OnKey(pPane, message, nKey, nRepeat, nFlags);
  m_bBand = false;
  return result;
}

void CFibRetracementTool::DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) {
  m_bBand = true;
  CTrendTool::DrawMarks(pPane, pDC, bHide);
  m_bBand = false;
}

BOOL CFibRetracementTool::CanPlaceItem(CToolPaneBase*, const ToolItem* pItem) {
  return pItem && pItem->anchors[0].dValue != pItem->anchors[1].dValue ? TRUE : FALSE;
}

BOOL CFibRetracementTool::DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0,
                                      int y0, int x1, int y1, const RECT* pArea, bool bXor, bool) {
  if (!pDC || !pArea) return FALSE;
  const CRect rc(*pArea);
  if (!m_bBand) {
    // The selection tool moves the swing's line only.
    if (bXor) tool_draw::DrawOutlineSegment(pDC, rc, POINT{x0, y0}, POINT{x1, y1}, true);
    return TRUE;
  }
  if (!bXor) {
    // The finished drag: the levels with their labels, from the anchors' values.
    if (!pItem || !CanPlaceItem(pPane, pItem)) return FALSE;
    CPen pen(PS_SOLID, 1, GetSchemeColour(pPane, kSlotBand));
    CSelectScope<CPen> sel(pDC, &pen);
    DrawRetracementLevels(pPane, pDC, *pItem, rc, GetSchemeColour(pPane, kSlotBand));
    return TRUE;
  }
  // The band: the swing and the nine levels by the rows of its two ends (the later end is the
  // one further right).
  CPen pen(PS_SOLID, 1, GetSchemeColour(pPane, kSlotBand));
  CSelectScope<CPen> sel(pDC, &pen);
  COutlineMode mode(pDC, true);
  CClipScope clip(pDC, rc);
  if (x0 == x1 && y0 == y1) return TRUE;
  pDC->MoveTo(x0, y0);
  pDC->LineTo(x1, y1);
  // These are pixel rows, not prices: a drag from (10,100) to (60,200) has later 200 and earlier
  // 100, and an entry of 500 gives row 150. With both points in one column the second counts as
  // the later.
  const int later = x1 >= x0 ? y1 : y0, earlier = x1 >= x0 ? y0 : y1;
  if (later == earlier) return TRUE;
  int last = kNoPoint;
  for (int i = 0; i < fibo::kLevelCount; ++i) {
    int y = static_cast<int>(fibo::LevelValue(later, earlier, i));
    y = std::clamp(y, rc.top, rc.bottom - 1);
    // The band inverts pixels, so a second line on the same row would wipe out the first. Levels
    // beyond the area are clamped to its edge rows and can meet there.
    if (y == last) continue;
    last = y;
    pDC->MoveTo(rc.left, y);
    pDC->LineTo(rc.right, y);
  }
  return TRUE;
}

// The index into the result is the index into kLevels, which the drawing depends on for its labels
// and the dotted line. That is why a level that cannot be placed ends the list rather than being
// skipped. Equal ends give an empty list.
std::vector<int> CFibRetracementTool::LevelRows(CToolPaneBase* pPane, const ToolItem& item) {
  std::vector<int> rows;
  const ToolItem swing = SwingLaterFirst(item);
  const double later = swing.anchors[0].dValue, earlier = swing.anchors[1].dValue;
  if (later == earlier) return rows;
  for (int i = 0; i < fibo::kLevelCount; ++i) {
    ToolItemAnchor at = swing.anchors[1];
    at.dValue = fibo::LevelValue(later, earlier, i);
    POINT pt{};
    bool ok = false;
    if (!StoredAnchorToScreen(pPane, &swing, &at, &pt, &ok, true) || !ok) break;
    rows.push_back(pt.y);
  }
  return rows;
}

void CFibRetracementTool::DrawRetracementLevels(CToolPaneBase* pPane, CDC* pDC, const ToolItem& item,
                                     const CRect& rcArea, COLORREF colour) {
  const ToolItem swing = SwingLaterFirst(item);
  const double later = swing.anchors[0].dValue, earlier = swing.anchors[1].dValue;
  const bool upward = later < earlier;
  const std::vector<int> rows = LevelRows(pPane, item);
  CClipScope clip(pDC, rcArea);
  const int bkMode = pDC->SetBkMode(TRANSPARENT);
  CFiboFontScope font(pPane, pDC);
  const int textHeight = pDC->GetTextExtent("0", 1).cy;
  int lastDrawn = kNoPoint;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int y = rows[i];
    // A first level on an edge row is just passed over, as the ones after it may lie inside; a
    // later one ends the drawing.
    const bool edgeRow = y <= rcArea.top + 1 || y >= rcArea.bottom - 2;
    if (edgeRow) {
      if (i == 0) continue;
      break;
    }
    if (y == lastDrawn) continue;
    // The row above that a label must stay clear of. When the earlier end has the higher value,
    // the next level is taken as the one above; otherwise it is the last one drawn, or the area's
    // top.
    const int above = upward ? (i + 1 < rows.size() ? rows[i + 1] : rcArea.top)
                             : (lastDrawn == kNoPoint ? rcArea.top : lastDrawn);
    if (static_cast<int>(i) == fibo::kDottedLevel) {
      CPen dotted(PS_DOT, 1, colour);
      CSelectScope<CPen> sel(pDC, &dotted);
      pDC->MoveTo(rcArea.left, y);
      pDC->LineTo(rcArea.right, y);
    } else {
      pDC->MoveTo(rcArea.left, y);
      pDC->LineTo(rcArea.right, y);
    }
    lastDrawn = y;
    POINT probe{rcArea.right - 1, y};
    std::string price;
    const int area = pPane->HitTestArea(&probe, nullptr, true);
    const double value = fibo::LevelValue(later, earlier, static_cast<int>(i));
    if (!pPane->FormatAreaValue(area, value, &price) || price.empty()) continue;
    const int top = y - textHeight;
    // The label sits on top of its line and is left out when it would not fit: with text 12 high
    // and y 100 its top is 88, so a neighbour at 90 drops the label while the line stays.
    if (top > rcArea.top && top > above) {
      const std::string label = fibo::LevelLabel(price, fibo::RatioText(fibo::kLevels[i]));
      if (m_bAfterHit) {
        // The next paint draws it over the chart's own image.
        CRect rc(CPoint(rcArea.left + 1, top), pDC->GetTextExtent(label));
        rc.InflateRect(2, 2);
        pPane->InvalidateRect(&rc, FALSE);
      } else {
        pDC->SetTextColor(colour);
        pDC->SetBkColor(GetSchemeColour(pPane, kSlotBackground));
        pDC->TextOut(rcArea.left + 1, top, label);
      }
    }
  }
  pDC->SetBkMode(bkMode);
}

BOOL CFibRetracementTool::DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn* pClip) {
  if (!pDC || !pItem) return FALSE;
  POINT p0{}, p1{};
  CRect rc;
  if (!ItemPoints(pPane, pItem, &p0, &p1, nullptr, &rc)) return FALSE;
  if (pItem->anchors[0].dValue == pItem->anchors[1].dValue) return FALSE;
  const COLORREF colour = ItemLineColour(*pItem, FiboDefaultColour(this, pPane));
  CPen pen;
  if (!tool_draw::MakeItemPen(&pen, *pItem, colour)) return FALSE;
  CSelectScope<CPen> sel(pDC, &pen);
  if (pClip) pDC->SelectClipRgn(pClip);
  DrawRetracementLevels(pPane, pDC, *pItem, rc, colour);
  return TRUE;
}

BOOL CFibRetracementTool::HitTestItem(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem,
                                      bool bAnyFrequency, bool) {
  // Just the row counts, since the levels run across the whole area: a level at row 100 takes
  // clicks from 98 to 102. Both ends must convert to screen points, but one of the two ok flags is
  // enough.
  const auto nearLevel = [&](const AreaInfo&) {
    POINT p0{}, p1{};
    bool ok0 = false, ok1 = false;
    if (!StoredAnchorToScreen(pPane, pItem, &pItem->anchors[0], &p0, &ok0, true) ||
        !StoredAnchorToScreen(pPane, pItem, &pItem->anchors[1], &p1, &ok1, true) || !(ok0 || ok1))
      return false;
    for (int y : LevelRows(pPane, *pItem))
      if (std::abs(pPoint->y - y) < 3) return true;
    return false;
  };
  // The labels are drawn over the chart's own image by the next paint, out to the right edge.
  const auto repaint = [&](const AreaInfo& info) {
    // While the flag is set, DrawRetracementLevels invalidates the label rectangles instead of
    // writing text, so it must be cleared before the next ordinary paint.
    m_bAfterHit = true;
    RepaintItem(pPane, pItem, &info.rcArea, true);
    m_bAfterHit = false;
  };
  return HitTestInArea(pPane, pPoint, pItem, bAnyFrequency, nearLevel, repaint);
}

// ---- Gann fan ----

BOOL CGannTool::DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0,
                            int x1, int y1, const RECT* pArea, bool bXor, bool) {
  if (!pDC || !pArea) return FALSE;
  DrawGannFan(pDC, {x0, y0}, {x1, y1}, *pArea, FiboOutlineColour(this, pPane, pItem, bXor), bXor);
  return TRUE;
}

void CGannTool::DrawGannFan(CDC* pDC, POINT a0, POINT a1, const RECT& rcArea, COLORREF colour,
                            bool bXor) {
  const CRect rc(rcArea);
  CPen bandPen(PS_SOLID, 1, colour);
  std::unique_ptr<CSelectScope<CPen>> bandSel;
  // The band brings its own pen; a placed item keeps the one its caller selected, and just the
  // frame switches to dots. bandPen is declared first so that it outlives its selection.
  if (bXor) bandSel = std::make_unique<CSelectScope<CPen>>(pDC, &bandPen);
  COutlineMode mode(pDC, bXor);
  CClipScope clip(pDC, rc);
  const int bkMode = pDC->SetBkMode(TRANSPARENT);
  // Without a null brush Rectangle would fill the frame and hide the chart.
  tool_draw::CNullBrushScope brush(pDC);
  const CRect frame = fibo::GannFrame(a0, a1);
  if (bXor) {
    pDC->Rectangle(frame);
  } else {
    CPen dotted(PS_DOT, 1, colour);
    CSelectScope<CPen> sel(pDC, &dotted);
    pDC->Rectangle(frame);
  }
  POINT dirs[fibo::kGannRays];
  fibo::GannDirections(a1.x - a0.x, a1.y - a0.y, dirs);
  const CRect rays = fibo::GannRayRect(a0, a1, rc);
  for (const POINT& d : dirs) DrawLineAcrossRect(pDC, d, a0, rays);
  pDC->SetBkMode(bkMode);
}

BOOL CGannTool::HitShape(CToolPaneBase*, POINT p0, POINT p1, POINT pt, const CRect& rcArea) {
  const CRect frame = fibo::GannFrame(p0, p1);
  CRect inner = frame;
  inner.DeflateRect(1, 1);
  if (frame.PtInRect(pt) && !inner.PtInRect(pt)) return TRUE;
  POINT dirs[fibo::kGannRays];
  fibo::GannDirections(p1.x - p0.x, p1.y - p0.y, dirs);
  // The rays are cut to the same quadrant as when drawn, so a click on the far side of p0 misses.
  const CRect rays = fibo::GannRayRect(p0, p1, rcArea);
  if (!rays.PtInRect(pt)) return FALSE;
  for (const POINT& d : dirs) {
    int xa = 0, ya = 0, xb = p0.x, yb = p0.y;
    ClipLineToRect(&xa, &ya, &xb, &yb, d.x, d.y, rays.left, rays.top, rays.right, rays.bottom);
    if (InFiboBand({xa, ya}, {xb, yb}, pt)) return TRUE;
  }
  return FALSE;
}

// ---- Arcs ----

BOOL CFibArcTool::DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0,
                              int x1, int y1, const RECT* pArea, bool bXor, bool) {
  if (!pDC || !pArea) return FALSE;
  POINT L{}, R{};
  fibo::Order({x0, y0}, {x1, y1}, &L, &R);
  // A vertical drag has no left and right end, so it draws nothing yet reports success; HitShape
  // misses it too, because ArcRegion refuses it.
  if (L.x == R.x) return TRUE;
  const COLORREF colour = FiboOutlineColour(this, pPane, pItem, bXor);
  // Nothing strays outside the bands a click would hit, whatever the pen's width.
  CRgn clip, area;
  if (!fibo::ArcRegion(L, R, &clip) || !area.CreateRectRgnIndirect(pArea)) return FALSE;
  clip.CombineRgn(&clip, &area, RGN_AND);
  COutlineMode mode(pDC, bXor);
  pDC->SelectClipRgn(&clip);
  DrawFiboDottedSegment(pDC, L, R, colour);
  for (double k : fibo::kArcFanRatios) {
    const fibo::HalfArc arc = fibo::ArcFor(L, R, k);
    if (arc.bDrawn) pDC->Arc(&arc.box, arc.start, arc.end);
  }
  pDC->SelectClipRgn(nullptr);
  return TRUE;
}

BOOL CFibArcTool::HitShape(CToolPaneBase*, POINT p0, POINT p1, POINT pt, const CRect&) {
  POINT L{}, R{};
  fibo::Order(p0, p1, &L, &R);
  CRgn region;
  return fibo::ArcRegion(L, R, &region) && region.PtInRegion(pt);
}

// ---- Fan and rate block ----

std::vector<std::pair<POINT, POINT>> CFibFanTool::Lines(POINT L, POINT R, const CRect& rcArea,
                                                        bool bHitTest) {
  std::vector<std::pair<POINT, POINT>> lines;
  if (L.y == R.y) {
    // Flat: the rate block has its one line, the fan only in its hit region.
    if (!HasSegment() || bHitTest) lines.push_back({L, POINT{rcArea.right, R.y}});
    return lines;
  }
  const double* ratios = Ratios();
  for (int i = 0; i < 3; ++i) {
    POINT end{};
    if (fibo::FanLineEnd(L, R, ratios[i], rcArea, &end)) lines.push_back({L, end});
  }
  return lines;
}

BOOL CFibFanTool::DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0,
                              int x1, int y1, const RECT* pArea, bool bXor, bool) {
  if (!pDC || !pArea) return FALSE;
  POINT L{}, R{};
  fibo::Order({x0, y0}, {x1, y1}, &L, &R);
  if (L.x == R.x) return TRUE;
  const CRect rc(*pArea);
  COutlineMode mode(pDC, bXor);
  CClipScope clip(pDC, rc);
  if (HasSegment()) {
    const COLORREF colour = FiboOutlineColour(this, pPane, pItem, bXor);
    DrawFiboDottedSegment(pDC, L, R, colour);
  }
  for (const auto& [a, b] : Lines(L, R, rc, false)) {
    pDC->MoveTo(a.x, a.y);
    pDC->LineTo(b.x, b.y);
  }
  return TRUE;
}

BOOL CFibFanTool::HitShape(CToolPaneBase*, POINT p0, POINT p1, POINT pt, const CRect& rcArea) {
  POINT L{}, R{};
  fibo::Order(p0, p1, &L, &R);
  if (L.x == R.x) return FALSE;
  if (HasSegment() && InFiboBand(L, R, pt)) return TRUE;
  // Asks with bHitTest set, so a flat fan can be hit along its row out to the right edge, though
  // only its segment is painted.
  for (const auto& [a, b] : Lines(L, R, rcArea, true))
    if (InFiboBand(a, b, pt)) return TRUE;
  return FALSE;
}

// ---- Time zones ----

std::vector<fibo::ZoneLine> CFibSectionTool::ZoneLinesAt(CToolPaneBase* pPane,
                                                         const ToolItem* pItem, int x0) {
  CRect chart;
  if (!pPane || !pPane->GetAreaRect(&chart, -1)) return {};
  int area = pItem ? pPane->FindAreaByKey(pItem->strAreaKey.c_str(), true) : -1;
  if (area < 0) area = 0;
  AreaInfo info;
  if (!pPane->GetAreaInfo(area, &info)) return {};
  const int y = info.rcArea.CenterPoint().y;
  return fibo::ZoneLines(x0, chart.right, pPane->GetBarSpacing(), [&](int x) {
    POINT pt{x, y};
    ToolAnchor anchor;
    // Where no anchor is found the result is INT_MIN + x, which differs from column to column, so
    // each such step still counts as a bar of its own.
    return pPane->PointToAnchor(area, &pt, &anchor) ? anchor.nBar : INT_MIN + x;
  });
}

// Without bPlaced this is the band: all lines in the pen already selected, and no labels. A placed
// item has its first line dotted, and numbers at the top of those lines that ZoneHasLabel picks.
void CFibSectionTool::DrawZones(CToolPaneBase* pPane, CDC* pDC, const ToolItem* pItem, int x0,
                                bool bPlaced) {
  CRect chart;
  if (!pPane->GetAreaRect(&chart, -1)) return;
  const std::vector<fibo::ZoneLine> lines = ZoneLinesAt(pPane, pItem, x0);
  CClipScope clip(pDC, chart);
  const COLORREF colour =
      pItem && bPlaced ? ItemLineColour(*pItem, FiboDefaultColour(this, pPane)) : 0;
  for (const fibo::ZoneLine& line : lines) {
    if (bPlaced && line.nFib == 1) {
      CPen dotted(PS_DOT, 1, colour);
      CSelectScope<CPen> sel(pDC, &dotted);
      const int mode = pDC->SetBkMode(TRANSPARENT);
      pDC->MoveTo(line.x, chart.top);
      pDC->LineTo(line.x, chart.bottom);
      pDC->SetBkMode(mode);
    } else {
      pDC->MoveTo(line.x, chart.top);
      pDC->LineTo(line.x, chart.bottom);
    }
  }
  if (!bPlaced) return;
  CFiboFontScope font(pPane, pDC);
  const int mode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(colour);
  for (const fibo::ZoneLine& line : lines) {
    if (!fibo::ZoneHasLabel(line.nFib)) continue;
    char text[16];
    std::snprintf(text, sizeof text, "%d", line.nFib);
    CRect size(0, 0, 0, 0);
    pDC->DrawText(text, -1, &size, DT_CALCRECT | DT_SINGLELINE);
    CRect at(line.x - size.Width() / 2, chart.top, line.x - size.Width() / 2 + size.Width(),
             chart.top + size.Height());
    pDC->DrawText(text, -1, &at, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  pDC->SetBkMode(mode);
}

// Just the start column matters, so dragging the other end leaves the zones where they are.
BOOL CFibSectionTool::DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int,
                                  int, int, const RECT*, bool bXor, bool) {
  if (!pDC || !pPane) return FALSE;
  CPen pen(PS_SOLID, 1, FiboDefaultColour(this, pPane));
  CSelectScope<CPen> sel(pDC, &pen);
  COutlineMode mode(pDC, bXor);
  DrawZones(pPane, pDC, pItem, x0, false);
  return TRUE;
}

BOOL CFibSectionTool::DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn*) {
  if (!pDC || !pItem || !pPane) return FALSE;
  POINT pt{};
  bool ok = false;
  if (!StoredAnchorToScreen(pPane, pItem, &pItem->anchors[0], &pt, &ok, true) || !ok) return FALSE;
  CPen pen;
  if (!tool_draw::MakeItemPen(&pen, *pItem, FiboDefaultColour(this, pPane))) return FALSE;
  CSelectScope<CPen> sel(pDC, &pen);
  DrawZones(pPane, pDC, pItem, pt.x, true);
  return TRUE;
}

BOOL CFibSectionTool::HitTestItem(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem,
                                  bool bAnyFrequency, bool) {
  if (!pPane || !pPoint || !pItem) return FALSE;
  const int area = pPane->FindAreaByKey(pItem->strAreaKey.c_str(), true);
  AreaInfo info;
  CRect chart;
  if (area < 0 || !pPane->GetAreaInfo(area, &info) || !pPane->GetAreaRect(&chart, -1)) return FALSE;
  const bool sameFreq = info.nFreqCode == pItem->nFrequency;
  // A point of (-1,-1) asks for a repaint without a test and is answered with TRUE. An item of
  // another frequency can be hit when bAnyFrequency is set, but it is not repainted.
  const bool repaintOnly = pPoint->x == -1 && pPoint->y == -1;
  bool hit = false;
  if (!repaintOnly && (sameFreq || bAnyFrequency) && chart.PtInRect(*pPoint)) {
    POINT pt{};
    bool ok = false;
    if (StoredAnchorToScreen(pPane, pItem, &pItem->anchors[0], &pt, &ok, true) && ok)
      for (const fibo::ZoneLine& line : ZoneLinesAt(pPane, pItem, pt.x))
        if (IsPointNearLine(0, 1, line.x, pPoint->y, pPoint->x, pPoint->y)) {
          hit = true;
          break;
        }
  }
  if ((hit || repaintOnly) && sameFreq) RepaintItem(pPane, pItem, &chart, false);
  return hit || repaintOnly ? TRUE : FALSE;
}

// Two zone items are the same when key, frequency and the start's date and time agree; the value
// is left out because the lines span the chart's full height. Keys are normalised on copies, so
// the stored ones do not change, and without a record nothing counts as a duplicate.
BOOL CFibSectionTool::IsDuplicateItem(CToolPaneBase* pPane, ToolItem* pItem) {
  CPaneRecord* record = pPane && pItem ? pPane->GetPaneRecord() : nullptr;
  if (!record) return FALSE;
  std::string key = pItem->strAreaKey;
  pPane->NormalizeAreaKey(&key);
  for (const ToolItem& other : record->GetToolData()) {
    std::string otherKey = other.strAreaKey;
    pPane->NormalizeAreaKey(&otherKey);
    if (other.nKind == kId && otherKey == key && other.nFrequency == pItem->nFrequency &&
        other.anchors[0].nDate == pItem->anchors[0].nDate &&
        other.anchors[0].nTime == pItem->anchors[0].nTime)
      return TRUE;
  }
  return FALSE;
}
