/*
 * Turns a press-drag-release and a second press into a base line with evenly spaced copies, then
 * draws and hit-tests the result. OnMouse runs the drag in two phases held in m_nPhase: 0
 * stretches the base line, 1 waits for the third point; OnKey feeds the same path with simulated
 * clicks. The preview is drawn by inversion, so m_bFeedbackShown has to match the screen, and an
 * old preview must be erased before its points or the phase change. Drawing and hit testing both
 * go through Spacing and GridLines, which keeps the clickable lines on the drawn ones.
 */
#include "qo/chart/ParallelTool.h"

#include <algorithm>
#include <cstdlib>

#include "qo/chart/ToolPaneBase.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "win/MulDiv.h"

IMPLEMENT_DYNAMIC(CParallelTool, CTrendTool)

namespace parallel {

// sx is how far q lies from the line measured along x, sy the same along y. For a (0,0), b
// (100,50) and q (40,60) the line is at x 120 on q's height and at y 20 on q's x, giving sx 80 and
// sy 40. On a false result the outputs stay untouched.
bool Spacing(POINT a, POINT b, POINT q, int* pStepX, int* pStepY) {
  if (a.x > b.x) std::swap(a, b);
  if (a.x == b.x && a.y == b.y) return false;
  int sx = 0, sy = 0;
  // Vertical and horizontal lines are split off because the general formula would use a zero
  // divisor for them; the other axis keeps 0.
  if (a.x == b.x) {
    sx = std::abs(q.x - a.x);
  } else if (a.y == b.y) {
    sy = std::abs(q.y - a.y);
  } else {
    sx = std::abs(q.x - a.x - MulDiv(q.y - a.y, b.x - a.x, b.y - a.y));
    sy = std::abs(q.y - a.y - MulDiv(q.x - a.x, b.y - a.y, b.x - a.x));
  }
  if (sx <= 2 && sy <= 2) return false;
  // The smaller distance decides, and on a flat line that is sy. The line (0,0)-(100,10) with q
  // (50,7) has sx 20 but sy 2: it passes the test above and is refused here, as its copies would
  // nearly touch.
  const bool flat = std::abs(b.y - a.y) < std::abs(b.x - a.x);
  if ((flat ? sy : sx) <= 2) return false;
  if (pStepX) *pStepX = sx;
  if (pStepY) *pStepY = sy;
  return true;
}

namespace {

// The line through p along d has rectangle corners on both sides (or on it).
bool CrossesRect(POINT p, POINT d, const RECT& rc) {
  const POINT corners[4] = {
      {rc.left, rc.top}, {rc.right, rc.top}, {rc.left, rc.bottom}, {rc.right, rc.bottom}};
  bool neg = false, pos = false;
  for (const POINT& c : corners) {
    // The sign tells on which side of the line the corner lies. A zero counts for both sides, so a
    // line that just touches a corner still crosses.
    const long long cross =
        static_cast<long long>(d.x) * (c.y - p.y) - static_cast<long long>(d.y) * (c.x - p.x);
    if (cross <= 0) neg = true;
    if (cross >= 0) pos = true;
  }
  return neg && pos;
}

// No area is wider than this many lines.
constexpr int kMaxParallelLines = 4096;

}  // namespace

// Walks outwards from the right end b, first with positive steps, then with negative ones, and
// ends each direction at the first copy that misses the rectangle; this counts on the base line
// crossing it. A vertical base at x 50 with step 40 in a rectangle from x 0 to 200 yields 50, 90,
// 130, 170 and then 10. The steps should come from a successful Spacing call, since a zero step
// would repeat one point up to the limit.
std::vector<POINT> GridLines(POINT a, POINT b, int nStepX, int nStepY, const RECT& rc) {
  std::vector<POINT> lines;
  if (CRect(rc).IsRectEmpty() || (nStepX <= 0 && nStepY <= 0)) return lines;
  if (a.x > b.x) std::swap(a, b);
  const POINT dir{b.x - a.x, b.y - a.y};
  // The lines are spread along the x axis unless the base line is horizontal.
  const POINT step = a.y == b.y ? POINT{0, nStepY} : POINT{nStepX, 0};
  lines.push_back(b);
  for (int sign : {1, -1})
    for (int k = 1; k < kMaxParallelLines; ++k) {
      const POINT p{b.x + sign * k * step.x, b.y + sign * k * step.y};
      if (!CrossesRect(p, dir, rc)) break;
      lines.push_back(p);
    }
  return lines;
}

}  // namespace parallel

namespace {

// These numbers are both the virtual key codes of WM_KEYDOWN and the characters of WM_CHAR, so
// OnKey can compare either message with them.
constexpr UINT kParallelEnter = 13;
constexpr UINT kParallelEscape = 27;
constexpr UINT kParallelSpace = 32;
constexpr int kSlotFeedback = CBaseTool::kSlotToolLineBase + CParallelTool::kId;

bool IsNoParallelPoint(const CPoint& pt) { return pt.x == kNoPoint && pt.y == kNoPoint; }

// The pen of the feedback lines, inverting.
class CParallelFeedbackPen {
 public:
  // R2_NOT inverts the pixels and ignores the pen's colour, so drawing the same line twice
  // restores the screen. Members are initialised in declaration order: m_pen must exist before it
  // is selected.
  CParallelFeedbackPen(CDC* pDC, COLORREF colour)
      : m_pDC(pDC),
        m_pen(PS_SOLID, 1, colour),
        m_pOld(pDC->SelectObject(&m_pen)),
        m_nRop(pDC->SetROP2(R2_NOT)) {}
  // The old pen goes back before m_pen is destroyed; a GDI pen must not be deleted while it is
  // selected.
  ~CParallelFeedbackPen() {
    m_pDC->SetROP2(m_nRop);
    m_pDC->SelectObject(m_pOld);
  }
  CParallelFeedbackPen(const CParallelFeedbackPen&) = delete;
  CParallelFeedbackPen& operator=(const CParallelFeedbackPen&) = delete;

 private:
  CDC* m_pDC;
  CPen m_pen;
  CPen* m_pOld;
  int m_nRop;
};

}  // namespace

CParallelTool::CParallelTool() { m_bCrosshairDuringDrag = TRUE; }

BOOL CParallelTool::Init() {
  CTrendTool::Init();
  m_bCrosshairDuringDrag = TRUE;
  return TRUE;
}

bool CParallelTool::ThirdPoint(CToolPaneBase* pPane, const ToolItem& item, POINT* pOut) {
  bool ok = false;
  return StoredAnchorToScreen(pPane, &item, &item.anchors[2], pOut, &ok, true) != FALSE;
}

// An early return leaves the flag as it was. A segment of zero length draws nothing yet still
// flips it, which evens out because the erasing call draws nothing either.
void CParallelTool::ToggleFeedback(CToolPaneBase* pPane, CDC* pDC) {
  AreaInfo info;
  if (IsNoParallelPoint(m_ptStart) || IsNoParallelPoint(m_ptEnd) ||
      !pPane->GetAreaInfo(m_nArea, &info))
    return;
  CParallelFeedbackPen pen(pDC, GetSchemeColour(pPane, kSlotFeedback));
  CRgn clip;
  if (clip.CreateRectRgnIndirect(&info.rcArea)) pDC->SelectClipRgn(&clip);
  if (m_nPhase == 0) {
    if (m_ptStart != m_ptEnd) {
      pDC->MoveTo(m_ptStart.x, m_ptStart.y);
      pDC->LineTo(m_ptEnd.x, m_ptEnd.y);
    }
  } else {
    DrawLineAcrossRect(pDC, POINT{m_ptEnd.x - m_ptStart.x, m_ptEnd.y - m_ptStart.y}, m_ptEnd,
                       info.rcArea);
  }
  pDC->SelectClipRgn(nullptr);
  m_bFeedbackShown = !m_bFeedbackShown;
}

// Returns 2 when a drag starts, 3 when it ends, placed or abandoned, 1 for the moves of phase 0
// and the release that fixes the base line, and 0 otherwise. Whether a drag is running is asked of
// the pane; only the phase is kept here.
int CParallelTool::OnMouse(CToolPaneBase* pPane, UINT message, UINT, int x, int y) {
  if (!pPane) return 0;
  const bool dragging = pPane->IsToolDragging() != FALSE;
  POINT pt{};
  if (message == WM_LBUTTONDOWN && !dragging) {
    m_nPhase = 0;
    if (!TrackCursor(x, y, &pt, &m_item.anchors[0], false, false, false)) {
      m_ptThird = CPoint(kNoPoint, kNoPoint);
      return 0;
    }
    m_item.anchors[1] = m_item.anchors[2] = m_item.anchors[0];
    m_ptStart = m_ptEnd = m_ptThird = pt;
    StartItem(pPane, false);
    m_item.nFrequency = m_nAreaFrequency;
    m_bFeedbackShown = false;
    CClientDC dc(pPane);
    if (m_bCrosshairDuringDrag) MoveCrosshair(pPane, &dc, &pt);
    return 2;
  }
  if (message == WM_MOUSEMOVE && dragging && m_nPhase == 0) {
    CClientDC dc(pPane);
    // The old segment has to be inverted away while m_ptEnd still holds the position it was drawn
    // at.
    if (m_bFeedbackShown) ToggleFeedback(pPane, &dc);
    if (AnchorsVisible(pPane, true)) {
      TrackCursor(x, y, &pt, &m_item.anchors[1], true, false, false);
      m_item.anchors[2] = m_item.anchors[1];
      m_ptEnd = m_ptThird = pt;
      ShowItemValueLabel(pPane, m_item.anchors[1]);
      ToggleFeedback(pPane, &dc);
    } else {
      // This voids the drag without ending it: with the points gone ToggleFeedback does nothing,
      // and the coming release returns 3 without a base line.
      m_ptStart = m_ptEnd = m_ptThird = CPoint(kNoPoint, kNoPoint);
      for (ToolItemAnchor& a : m_item.anchors) a.nDate = -1;
      HideValueLabel(pPane);
    }
    return 1;
  }
  if (message == WM_LBUTTONUP && dragging && m_nPhase == 0) {
    CClientDC dc(pPane);
    if (m_bFeedbackShown) ToggleFeedback(pPane, &dc);
    if (!IsNoParallelPoint(m_ptStart)) {
      TrackCursor(x, y, &pt, &m_item.anchors[1], true, false, false);
      m_item.anchors[2] = m_item.anchors[1];
      m_ptEnd = m_ptThird = pt;
    }
    AreaInfo info;
    // A click without movement gives the copies no direction, so the drag ends here instead of
    // entering phase 1.
    if (IsNoParallelPoint(m_ptStart) || m_ptStart == m_ptEnd ||
        !pPane->GetAreaInfo(m_nArea, &info)) {
      MoveCrosshair(pPane, &dc, nullptr);
      ClearSnap();
      ::ClipCursor(nullptr);
      return 3;
    }
    // The phase changes between erasing and redrawing: the segment went away under phase 0, and
    // the next toggle draws the line across the whole area.
    m_nPhase = 1;
    ToggleFeedback(pPane, &dc);
    CRect screen = info.rcArea;
    pPane->ClientToScreen(&screen);
    ::ClipCursor(&screen);
    return 1;
  }
  if (message == WM_MOUSEMOVE) {
    // Only the third point moves now; the base line on screen stays as it is, so no feedback is
    // toggled.
    if (dragging && m_nPhase == 1 && !IsNoParallelPoint(m_ptThird)) {
      TrackCursor(x, y, &pt, &m_item.anchors[2], true, false, false);
      m_ptThird = pt;
      ShowItemValueLabel(pPane, m_item.anchors[2]);
    } else if (!dragging) {
      // Also after a cancel or a rejected start: the marks keep following the pointer.
      ToolItemAnchor store;
      TrackCursor(x, y, &pt, &store, false, false, false);
    }
    return 0;
  }
  if (message == WM_LBUTTONDOWN && dragging && m_nPhase == 1) {
    TrackCursor(x, y, &pt, &m_item.anchors[2], true, false, false);
    m_ptThird = pt;
    CClientDC dc(pPane);
    MoveCrosshair(pPane, &dc, nullptr);
    // Must come before m_nPhase is reset, or the toggle would invert the short segment instead of
    // the long line on screen.
    if (m_bFeedbackShown) ToggleFeedback(pPane, &dc);
    int sx = 0, sy = 0;
    // A third point too close to the base line places nothing. Neither does a base line lost in
    // DrawMarks, whose ends are then both kNoPoint and so equal. The drag ends in each case.
    if (parallel::Spacing(m_ptStart, m_ptEnd, m_ptThird, &sx, &sy)) {
      m_item.nFrequency = m_nAreaFrequency;
      m_item.bAllAreas = false;
      pPane->NormalizeAreaKey(&m_item.strAreaKey);
      PlaceItem(pPane, &m_item);
    }
    HideValueLabel(pPane);
    pPane->InvalidateArea(m_nArea, m_item.strAreaKey.c_str());
    ::ClipCursor(nullptr);
    m_nPhase = 0;
    ClearSnap();
    return 3;
  }
  return 0;
}

int CParallelTool::OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) {
  if (!pPane) return 0;
  const bool place = nKey == kParallelSpace || nKey == kParallelEnter;
  if (place && message == WM_CHAR) return 1;
  if (place && message == WM_KEYDOWN) {
    POINT pt{};
    ::GetCursorPos(&pt);
    pPane->ScreenToClient(&pt);
    const bool dragging = pPane->IsToolDragging() != FALSE;
    // Three presses of Enter do the whole job: the first acts as button down and starts the drag,
    // the second as button up and fixes the base line, the third as button down and sets the
    // spacing.
    const UINT click = dragging && m_nPhase == 0 ? WM_LBUTTONUP : WM_LBUTTONDOWN;
    return OnMouse(pPane, click, 0, pt.x, pt.y);
  }
  if (nKey == kParallelEscape && m_nPhase == 1 && pPane->IsToolDragging()) {
    ::ClipCursor(nullptr);
    pPane->SendMessage(WM_CANCELMODE, 0, 0);
    return 1;
  }
  return CBaseTool::OnKey(pPane, message, nKey, nRepeat, nFlags);
}

void CParallelTool::OnCancelMode(CToolPaneBase* pPane) {
  // Read before the base class handles the cancel, because the label below depends on whether a
  // drag was running on entry.
  const bool dragging = pPane && pPane->IsToolDragging();
  if (pPane && pPane->GetSafeHwnd() && m_bFeedbackShown) {
    CClientDC dc(pPane);
    ToggleFeedback(pPane, &dc);
  }
  m_bFeedbackShown = false;
  CBaseTool::OnCancelMode(pPane);
  // A cancelled drag leaves the label on the anchor it stood on: the base line's end while the
  // spacing was chosen, its start before. An idle cancel has no anchor of its own to show.
  if (dragging)
    ShowItemValueLabel(pPane, m_item.anchors[m_nPhase == 1 ? 1 : 0]);
  else if (pPane)
    HideValueLabel(pPane);
  m_nPhase = 0;
  m_ptThird = CPoint(kNoPoint, kNoPoint);
  ::ClipCursor(nullptr);
}

BOOL CParallelTool::AnchorsVisible(CToolPaneBase* pPane, bool) {
  return CTrendTool::AnchorsVisible(pPane, false);
}

void CParallelTool::DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) {
  if (!pPane || !pPane->IsToolDragging() || !IsActiveOn(pPane)) {
    CBaseTool::DrawMarks(pPane, pDC, bHide);
    return;
  }
  if (!pDC) return;
  if (bHide) {
    if (m_bFeedbackShown) ToggleFeedback(pPane, pDC);
    MoveCrosshair(pPane, pDC, nullptr);
    return;
  }
  // A fresh paint took the feedback away, and the chart may have moved under the drag (a resize,
  // a scroll, a new bar): the base line stands where its anchors convert now.
  m_bFeedbackShown = false;
  ForgetCrosshair();
  POINT a{}, b{};
  bool okA = false, okB = false;
  AreaInfo info;
  // The chain stops at the first failure, so b and info may be used only when placed is true.
  const bool placed = StoredAnchorToScreen(pPane, &m_item, &m_item.anchors[0], &a, &okA, true) &&
                      okA &&
                      StoredAnchorToScreen(pPane, &m_item, &m_item.anchors[1], &b, &okB, true) &&
                      okB && pPane->GetAreaInfo(m_nArea, &info);
  if (!placed) {
    m_ptStart = m_ptEnd = m_ptThird = CPoint(kNoPoint, kNoPoint);
    for (ToolItemAnchor& anchor : m_item.anchors) anchor.nDate = -1;
    HideValueLabel(pPane);
    ::ClipCursor(nullptr);
    return;
  }
  m_ptStart = a;
  if (m_nPhase == 1) {
    m_ptEnd = b;
    // The area may lie elsewhere on the screen by now, so the pointer is confined anew to its
    // current rectangle.
    CRect screen = info.rcArea;
    pPane->ClientToScreen(&screen);
    ::ClipCursor(&screen);
    if (!IsNoParallelPoint(m_ptThird)) {
      // A copy is passed, so m_ptThird keeps its pixel whatever the call writes into pt.
      POINT pt = m_ptThird;
      RetrackQuietly(pPane, &pt, &m_item.anchors[2]);
      ShowItemValueLabel(pPane, m_item.anchors[2]);
    }
  } else {
    // The base line's end follows the pointer, which stayed where it was.
    POINT pt{};
    ::GetCursorPos(&pt);
    pPane->ScreenToClient(&pt);
    if (!RetrackQuietly(pPane, &pt, &m_item.anchors[1])) pt = b;
    m_item.anchors[2] = m_item.anchors[1];
    m_ptEnd = m_ptThird = pt;
    ShowItemValueLabel(pPane, m_item.anchors[1]);
  }
  ToggleFeedback(pPane, pDC);
  const CPoint& at = m_nPhase == 1 ? m_ptThird : m_ptEnd;
  if (m_bCrosshairDuringDrag && !IsNoParallelPoint(at)) MoveCrosshair(pPane, pDC, &at);
}

BOOL CParallelTool::DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0,
                                int x1, int y1, const RECT* pArea, bool bXor, bool bFlag) {
  if (!pDC || !pArea) return FALSE;
  POINT q{};
  int sx = 0, sy = 0;
  const POINT a{x0, y0}, b{x1, y1};
  // Without a usable third point or spacing the base class draws the item.
  if (!pItem || !ThirdPoint(pPane, *pItem, &q) || !parallel::Spacing(a, b, q, &sx, &sy))
    return CTrendTool::DrawOutline(pPane, pItem, pDC, x0, y0, x1, y1, pArea, bXor, bFlag);
  const int rop = pDC->SetROP2(bXor ? R2_NOT : R2_COPYPEN);
  CRgn clip;
  if (clip.CreateRectRgnIndirect(pArea)) pDC->SelectClipRgn(&clip);
  for (const POINT& p : parallel::GridLines(a, b, sx, sy, *pArea))
    DrawLineAcrossRect(pDC, POINT{x1 - x0, y1 - y0}, p, *pArea);
  pDC->SelectClipRgn(nullptr);
  pDC->SetROP2(rop);
  return TRUE;
}

BOOL CParallelTool::HitTestItem(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem,
                                bool bAnyFrequency, bool) {
  return HitTestInArea(pPane, pPoint, pItem, bAnyFrequency, [&](const AreaInfo& info) {
    POINT p[3]{};
    bool ok[3] = {false, false, false};
    bool all = true;
    for (int i = 0; i < 3; ++i)
      all = all && StoredAnchorToScreen(pPane, pItem, &pItem->anchors[static_cast<size_t>(i)],
                                        &p[i], &ok[i], true);
    int sx = 0, sy = 0;
    if (!all || !(ok[0] || ok[1] || ok[2]) || !parallel::Spacing(p[0], p[1], p[2], &sx, &sy))
      return false;
    // The same left-to-right order as in Spacing and GridLines, so that b - a is the direction the
    // grid was built with.
    const POINT a = p[0].x <= p[1].x ? p[0] : p[1];
    const POINT b = p[0].x <= p[1].x ? p[1] : p[0];
    for (const POINT& start : parallel::GridLines(a, b, sx, sy, info.rcArea))
      if (IsPointNearLine(b.x - a.x, b.y - a.y, start.x, start.y, pPoint->x, pPoint->y)) return true;
    return false;
  });
}
