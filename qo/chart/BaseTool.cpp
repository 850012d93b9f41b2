#include "qo/chart/BaseTool.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "qo/base/MainFrameHost.h"
#include "qo/chart/ChartDetail.h"
#include "qo/chart/TABaseWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneWnd.h"
#include "qo/services/StatusBar.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "win/MulDiv.h"

IMPLEMENT_DYNAMIC(CBaseTool, CTool)

namespace {

constexpr UINT kKeyEnter = 13;
constexpr UINT kKeyEscape = 27;
constexpr UINT kKeySpace = 32;
constexpr UINT kKeyLeft = 37;
constexpr UINT kKeyUp = 38;
constexpr UINT kKeyRight = 39;
constexpr UINT kKeyDown = 40;
constexpr int kSnapHigh = 2;
constexpr int kSnapLow = 3;
constexpr int kSnapClose = 4;
constexpr int kColourSlots = 613;
// Cursor resources of the drawing tools start here for colour-scheme style 0.
constexpr int kDefaultCursorBase = 101;
// The status bar's idle text.
constexpr UINT kIdleMessageId = 57345;

bool IsLiveWnd(CWnd* pWnd) {
  return pWnd && pWnd->GetSafeHwnd() && ::IsWindow(pWnd->GetSafeHwnd());
}

bool IsMouseMessage(UINT message) {
  return message == 0 || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

bool IsKeyEvent(UINT message) { return message == WM_KEYDOWN || message == WM_CHAR; }

bool IsNoPoint(const POINT& pt) { return pt.x == kNoPoint && pt.y == kNoPoint; }

bool KeyDown(int vk) { return (::GetKeyState(vk) & 0x8000) != 0; }

// The price of the bar nearest the value: 2 high, 3 low, 4 close (open counts too, as 1).
int NearestPrice(const ToolAnchor& anchor) {
  const int prices[4] = {anchor.nOpen, anchor.nHigh, anchor.nLow, anchor.nClose};
  int best = 0;
  long long bestDiff = -1;
  for (int i = 0; i < 4; ++i) {
    const long long diff = std::llabs(static_cast<long long>(anchor.dValue - prices[i]));
    if (bestDiff < 0 || diff < bestDiff) {
      bestDiff = diff;
      best = i + 1;
    }
  }
  return best;
}

}  // namespace

CBaseTool::CBaseTool() { m_bCrosshairDuringDrag = FALSE; }

BOOL CBaseTool::Init() {
  m_bCrosshairDuringDrag = FALSE;
  m_bSnapped = false;
  m_ptSnap = CPoint(kNoPoint, kNoPoint);
  return TRUE;
}

// ---- Events ----

int CBaseTool::OnMouse(CToolPaneBase* pPane, UINT message, UINT, int x, int y) {
  if (message == WM_MOUSEMOVE && pPane) {
    POINT out{};
    ToolItemAnchor store;
    TrackCursor(x, y, &out, &store, false, false, false);
  }
  return 0;
}

int CBaseTool::OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT) {
  if (!pPane || GetToolId() == 0) return 0;
  if (IsKeyEvent(message)) {
    POINT pt{};
    ::GetCursorPos(&pt);
    pPane->ScreenToClient(&pt);
    ToolAnchor anchor;
    if (TrackPoint(pPane, &pt, &anchor, nullptr, message, nKey, nRepeat, false)) {
      POINT screen = pt;
      pPane->ClientToScreen(&screen);
      ::SetCursorPos(screen.x, screen.y);
      return 1;
    }
    return 0;
  }
  if (message == WM_KEYUP && nKey == kKeyEscape && pPane->IsToolDragging()) {
    pPane->SendMessage(WM_CANCELMODE, 0, 0);
    return 1;
  }
  return 0;
}

void CBaseTool::OnCancelMode(CToolPaneBase* pPane) {
  if (GetToolId() == 0) return;
  if (IsLiveWnd(pPane)) {
    CClientDC dc(pPane);
    DrawMarks(pPane, &dc, true);
    // The drag is over: its crosshair goes with it.
    MoveCrosshair(pPane, &dc, nullptr);
  }
  m_bCrosshairFrozen = false;
  m_bResetPending = true;
  ClearSnap();
  ::ClipCursor(nullptr);
}

void CBaseTool::DropQueuedMouseMoves(CToolPaneBase* pPane) {
  const HWND hwnd = pPane ? pPane->GetSafeHwnd() : nullptr;
  if (!hwnd) return;
  MSG msg;
  while (::PeekMessage(&msg, hwnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
  }
}

BOOL CBaseTool::OnSetCursor(CToolPaneBase* pPane, UINT, UINT) {
  HCURSOR cursor = nullptr;
  if (pPane && GetToolId() != 0) {
    POINT pt{};
    ::GetCursorPos(&pt);
    pPane->ScreenToClient(&pt);
    CRect chart;
    bool inChart = pPane->GetAreaRect(&chart, -1) != FALSE;
    if (!pPane->IsToolDragging()) inChart = inChart || pPane->HitTestArea(&pt, nullptr, false) >= 0;
    if (inChart && chart.PtInRect(pt)) {
      CColorScheme* colours = nullptr;
      if (auto* chartWnd = dynamic_cast<CTABaseWnd*>(pPane)) {
        colours = chartWnd->GetFrameColorTable();
      } else if (CMainFrameHost* frame = chart::detail::MainFrameOf(pPane)) {
        colours = frame->GetColorTable();
      }
      const int base = colours ? colours->GetStyleResourceID() : kDefaultCursorBase;
      cursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(base + GetToolId() - 1));
      // Without the tool's own picture the drawing cursor is the cross.
      if (!cursor) cursor = ::LoadCursor(nullptr, IDC_CROSS);
    }
  }
  ::SetCursor(cursor ? cursor : ::LoadCursor(nullptr, IDC_ARROW));
  return TRUE;
}

void CBaseTool::DrawMarks(CToolPaneBase* pPane, CDC*, bool bHide) {
  m_bMarksHidden = bHide;
  if (!IsActiveOn(pPane) || IsNoPoint(m_ptLast)) return;
  if (m_bResetPending) ResetPoints();
  POINT pt = m_ptLast;
  pPane->ScreenToClient(&pt);
  POINT out{};
  ToolItemAnchor store;
  m_bRetracking = true;
  TrackCursor(pt.x, pt.y, &out, &store, false, false, false);
  m_bRetracking = false;
  if (m_bResetPending) ResetPoints();
}

BOOL CBaseTool::Activate(bool bOn) {
  CToolPaneBase* pane = GetPane();
  if (GetToolId() != 0 && !bOn && IsLiveWnd(pane)) {
    pane->UpdateWindow();
    POINT out{};
    ToolItemAnchor store;
    TrackCursor(kNoPoint, kNoPoint, &out, &store, false, false, false);
  }
  return TRUE;
}

void CBaseTool::AttachPane(CToolPaneBase* pPane, bool bOn) {
  if (bOn && pPane) m_ptLast = CPoint(kNoPoint, kNoPoint);
}

BOOL CBaseTool::ResetCursor() {
  CToolPaneBase* pane = GetPane();
  if (GetToolId() != 0 && IsLiveWnd(pane)) {
    pane->UpdateWindow();
    POINT out{};
    ToolItemAnchor store;
    TrackCursor(kNoPoint, kNoPoint, &out, &store, false, false, false);
  }
  return TRUE;
}

int CBaseTool::ShowCursor(CToolPaneBase* pPane, bool) {
  OnCancelMode(pPane);
  if (IsLiveWnd(pPane) && CWnd::GetCapture() == pPane) ::ReleaseCapture();
  return 0;
}

void CBaseTool::SetItem(CToolPaneBase* pPane, ToolItem* pItem) {
  SetPane(pPane);
  if (pItem) m_item = *pItem;
}

COLORREF CBaseTool::GetSchemeColour(CToolPaneBase* pPane, int nSlot) {
  if (nSlot < 0 || nSlot >= kColourSlots || !pPane) return 0;
  CColorScheme* colours = nullptr;
  // The chart windows know their frame's table (and the mini trade-quote window's).
  if (auto* chartWnd = dynamic_cast<CTABaseWnd*>(pPane)) {
    colours = chartWnd->GetFrameColorTable();
  } else {
    CMainFrameHost* frame = chart::detail::MainFrameOf(pPane);
    colours = frame ? frame->GetColorTable() : nullptr;
  }
  return colours ? colours->GetColor(nSlot) : 0;
}

// ---- Tracking ----

void CBaseTool::ClearSnap() {
  m_bSnapped = false;
  m_ptSnap = CPoint(kNoPoint, kNoPoint);
  m_nPendingSnap = 0;
}

bool CBaseTool::ApplySnap(CToolPaneBase* pPane, ToolAnchor* pAnchor, UINT message, UINT nKey,
                          bool bDragging) {
  const UINT key = IsKeyEvent(message) ? nKey : static_cast<UINT>(m_nHeldKey);
  const bool ctrlOk = bDragging || KeyDown(VK_CONTROL);
  const bool confirm = key == kKeySpace || key == kKeyEnter;
  auto matches = [&](int target) {
    bool armed = false;
    switch (target) {
      case kSnapHigh:
        armed = ((key == 81 || key == 113) && ctrlOk) || key == 33 || key == 93;
        break;
      case kSnapLow:
        armed = ((key == 65 || key == 97) && ctrlOk) || key == 34 || key == 39;
        break;
      case kSnapClose:
        armed = ((key == 87 || key == 119) && ctrlOk) || key == 91;
        break;
    }
    if (armed) {
      m_nPendingSnap = target;
      return true;
    }
    if (confirm && m_nPendingSnap == target && NearestPrice(*pAnchor) == target) {
      m_nPendingSnap = 0;
      return true;
    }
    return false;
  };
  const int mask = pPane->GetToolKindMask();
  if (mask & 0x2) {
    const int targets[3] = {kSnapHigh, kSnapLow, kSnapClose};
    for (int target : targets)
      if (matches(target)) {
        pAnchor->dValue = target == kSnapHigh  ? pAnchor->nHigh
                          : target == kSnapLow ? pAnchor->nLow
                                               : pAnchor->nClose;
        m_bSnapped = true;
        return true;
      }
    return false;
  }
  if (mask & 0x1) {
    if (matches(kSnapHigh) || matches(kSnapLow) || matches(kSnapClose)) {
      pAnchor->dValue = pAnchor->nClose;
      m_bSnapped = true;
      return true;
    }
  }
  return false;
}

BOOL CBaseTool::TrackPoint(CToolPaneBase* pPane, POINT* pPoint, ToolAnchor* pAnchor, bool* pOutside,
                           UINT message, UINT nKey, UINT nRepeat, bool bNoCache) {
  if (!pPane || !pPoint || !pAnchor) return FALSE;
  const bool dragging = pPane->IsToolDragging() != FALSE;
  const int previousArea = m_nArea;
  const POINT passed = *pPoint;
  bool snapped = false;
  auto fail = [&] {
    m_bAreaFound = m_nArea >= 0 && false;
    ResetPoints();
    return FALSE;
  };

  AreaInfo info;
  m_nArea = pPane->HitTestArea(pPoint, &info, false);
  if (dragging) {
    m_nArea = std::max(previousArea, 0);
    if (GetToolId() == 13) {
      const int vertical = pPane->HitTestArea(pPoint, &info, true);
      if (vertical >= 0) m_nArea = vertical;
    }
  }
  if (m_nArea < 0) {
    m_nArea = previousArea;
    return fail();
  }
  if (GetToolId() == 13) pPane->GetAreaKey(m_nArea, &m_item.strAreaKey);
  if (!pPane->GetAreaInfo(m_nArea, &info) || (m_nArea != 0 && !(GetPaneMask() & 0x2000)))
    return fail();
  m_nAreaFrequency = info.nFreqCode;

  const CPoint cached = m_bTrackingPrevious ? m_ptPrev : m_ptCur;
  if (!bNoCache && CPoint(*pPoint) == cached) {
    *pAnchor = m_bTrackingPrevious ? m_prevAnchor : m_curAnchor;
  } else if (!pPane->PointToAnchor(m_nArea, pPoint, pAnchor)) {
    if (pOutside) *pOutside = true;
    if (!dragging) return fail();
  }

  const bool arrow = message == WM_KEYDOWN && nKey >= kKeyLeft && nKey <= kKeyDown;
  bool moved = false;
  if (arrow) {
    m_nPendingSnap = 0;
    int step = KeyDown(VK_SHIFT) ? 3 : 1;
    if (KeyDown(VK_CONTROL)) step = 20;
    int dx = 0, dy = 0;
    if (nKey == kKeyLeft) dx = -step;
    if (nKey == kKeyRight) dx = step;
    if (nKey == kKeyUp) dy = -step;
    if (nKey == kKeyDown) dy = step;
    ClearSnap();
    ToolAnchor next = *pAnchor;
    int newArea = m_nArea;
    bool atTop = false, atBottom = false;
    if (!pPane->MoveAnchor(m_nArea, pAnchor, &next, dx, dy, &newArea, &atTop, &atBottom))
      return fail();
    if (newArea == m_nArea || dy == 0) {
      *pAnchor = next;
      moved = true;
    } else {
      AreaInfo target;
      if (!pPane->GetAreaInfo(newArea, &target)) return fail();
      POINT pt{pPoint->x, pPoint->y};
      if (atTop)
        pt.y = target.rcPlot.top + dy;
      else if (atBottom)
        pt.y = target.rcPlot.bottom + dy;
      ToolAnchor nested;
      if (pPane->HitTestArea(&pt, nullptr, false) != newArea) return fail();
      const int keep = m_nArea;
      m_nArea = newArea;
      if (!TrackPoint(pPane, &pt, &nested, nullptr, 0, 0, 0, true)) {
        m_nArea = keep;
        return fail();
      }
      *pAnchor = next;
      *pPoint = pt;
      m_bAreaFound = true;
      DropQueuedMouseMoves(pPane);
      return TRUE;
    }
  } else {
    // A key held with a click snaps only in the price area; below it nothing snaps, so the key
    // does not take the click there.
    const bool snapEvent =
        IsKeyEvent(message) ||
        (IsMouseMessage(message) && m_nHeldKey != 0 && !m_bTrackingPrevious && m_nArea == 0);
    if (snapEvent) {
      if (m_nArea != 0 || !ApplySnap(pPane, pAnchor, message, nKey, dragging)) return fail();
      snapped = true;
    }
  }
  (void)nRepeat;
  // Moves the user made before the pointer was put on the new spot would drag it back.
  if (moved || snapped) DropQueuedMouseMoves(pPane);

  if (!pPane->AnchorToPointClamped(m_nArea, pAnchor, pPoint)) {
    if (pOutside) *pOutside = true;
    if (!dragging) {
      ToolAnchor probe;
      const bool sideKey = IsKeyEvent(message) && (nKey == kKeyLeft || nKey == kKeyRight);
      if (!(sideKey && m_nArea == 0 && pPane->PointToAnchor(0, pPoint, &probe))) return fail();
    }
  }
  if (snapped) m_ptSnap = *pPoint;
  if (!m_bTrackingPrevious) {
    if (IsKeyEvent(message)) {
      m_ptCur = *pPoint;
      m_curAnchor = *pAnchor;
    } else {
      m_ptCur = passed;
      m_curAnchor = *pAnchor;
      m_ptPrev = m_ptCur;
      m_prevAnchor = m_curAnchor;
    }
  }
  m_bAreaFound = m_nArea >= 0;
  return TRUE;
}

void CBaseTool::DrawCrosshair(CToolPaneBase* pPane, CDC* pDC, POINT pt) {
  CRect chart;
  if (!pDC || !pPane->GetAreaRect(&chart, -1) || !chart.PtInRect(pt)) return;
  CPen pen(PS_SOLID, 1, GetSchemeColour(pPane, kSlotCrosshair));
  CPen* old = pDC->SelectObject(&pen);
  const int rop = pDC->SetROP2(R2_XORPEN);
  pDC->MoveTo(pt.x, chart.top);
  pDC->LineTo(pt.x, chart.bottom);
  pDC->MoveTo(chart.left, pt.y);
  pDC->LineTo(chart.right, pt.y);
  pDC->SetROP2(rop);
  pDC->SelectObject(old);
}

void CBaseTool::MoveCrosshair(CToolPaneBase* pPane, CDC* pDC, const POINT* pPoint) {
  if (!pPane || !pDC) return;
  // A crosshair on another window went with that window's drag.
  if (!IsNoPoint(m_ptCrosshair) && m_pCrosshairPane == pPane)
    DrawCrosshair(pPane, pDC, m_ptCrosshair);
  m_ptCrosshair = pPoint ? CPoint(*pPoint) : CPoint(kNoPoint, kNoPoint);
  m_pCrosshairPane = pPane;
  if (pPoint) DrawCrosshair(pPane, pDC, *pPoint);
}

void CBaseTool::ShowStatusText(CToolPaneBase* pPane, bool bValid, const ToolAnchor& anchor) {
  CMainFrameHost* frame = chart::detail::MainFrameOf(pPane);
  if (!frame) return;
  if (!bValid) {
    // Outside every area the bar shows its idle text again.
    frame->SendMessage(WM_SETMESSAGESTRING, kIdleMessageId, 0);
    return;
  }
  std::string text;
  pPane->GetAnchorTipText(m_nArea, &anchor, &text);
  if (CStatusBar* bar = frame->GetStatusBar()) {
    bar->SetPaneText(0, text.c_str(), TRUE);
    bar->UpdateWindow();
  }
}

void CBaseTool::ShowItemValueLabel(CToolPaneBase* pPane, const ToolItemAnchor& anchor) {
  const int area = pPane->FindAreaByKey(m_item.strAreaKey.c_str(), true);
  ToolAnchor found;
  int inRange = 0;
  pPane->FindAnchor(area, m_item.nFrequency, anchor.nDate, anchor.nTime, anchor.dValue, &found,
                    &inRange);
  pPane->ShowValueLabel(anchor.dValue, area, found, GetSchemeColour(pPane, kSlotLabel), true);
}

void CBaseTool::HideValueLabel(CToolPaneBase* pPane) {
  pPane->ShowValueLabel(-1, -1, ToolAnchor(), GetSchemeColour(pPane, kSlotLabel), false);
}

BOOL CBaseTool::TrackCursor(int x, int y, POINT* pOut, ToolItemAnchor* pStore, bool bWithItem,
                            bool bFinal, bool bForce) {
  CToolPaneBase* pane = GetPane();
  if (!IsLiveWnd(pane)) return FALSE;
  POINT screen{x, y};
  if (x != kNoPoint || y != kNoPoint) pane->ClientToScreen(&screen);
  m_ptLast = screen;
  if (pOut) *pOut = POINT{x, y};
  // Hidden marks stay hidden through the re-tracking of DrawMarks; the pointer's next event shows
  // them again. Tracking itself goes on either way, so a hidden tool still starts its items.
  if (!m_bRetracking) m_bMarksHidden = false;
  CRect chart;
  if (!pane->GetAreaRect(&chart, -1)) return FALSE;

  // Where the feedback is now.
  POINT prevPt{kNoPoint, kNoPoint};
  bool prevValid = false;
  if (bWithItem && pStore) {
    bool ok = false;
    prevValid = StoredAnchorToScreen(pane, &m_item, pStore, &prevPt, &ok, true) && ok;
  } else {
    prevPt = m_ptPrev;
    ToolAnchor prevAnchor;
    m_bTrackingPrevious = true;
    prevValid =
        !IsNoPoint(prevPt) && TrackPoint(pane, &prevPt, &prevAnchor, nullptr, 0, 0, 0, false);
    m_bTrackingPrevious = false;
  }

  bool outside = false;
  if (bFinal) ResetPoints();
  POINT newPt{x, y};
  ToolAnchor anchor;
  const bool newValid =
      !IsNoPoint(newPt) &&
      TrackPoint(pane, &newPt, &anchor, bFinal ? &outside : nullptr, 0, 0, 0, false);
  auto fillStore = [&] {
    if (!pStore) return;
    pStore->nDate = anchor.nDate;
    pStore->nTime = anchor.nTime;
    pStore->dValue = anchor.dValue;
    if (newValid) pane->StoreAnchorBar(m_nArea, &anchor, pStore, 0, false);
  };
  if (pOut && newValid) *pOut = newPt;

  if (!bFinal) {
    if (!prevValid && !newValid) {
      fillStore();
      return FALSE;
    }
    const bool samePoint = prevValid && newValid && CPoint(prevPt) == CPoint(newPt);
    if (samePoint && !(bForce && newValid)) {
      if (m_nPendingSnap) return FALSE;
      fillStore();
      return newValid ? TRUE : FALSE;
    }
  }

  if (IsCrosshairShown(pane) && !m_bCrosshairFrozen && !m_bMarksHidden) {
    // The crosshair drawn last is where the previous point was put; erasing that one keeps the
    // image right even when the previous point no longer converts.
    CClientDC dc(pane);
    MoveCrosshair(pane, &dc, newValid ? &newPt : nullptr);
    if (bWithItem && newValid && pStore) {
      ToolItemAnchor label = *pStore;
      label.dValue = anchor.dValue;
      ShowItemValueLabel(pane, label);
    }
  }
  if (bForce && newValid) m_bCrosshairFrozen = true;
  ShowStatusText(pane, newValid, anchor);
  fillStore();
  return newValid ? TRUE : FALSE;
}

BOOL CBaseTool::RetrackQuietly(CToolPaneBase* pPane, POINT* pPoint, ToolItemAnchor* pStore) {
  // Afresh: the point's cached anchor is the one of the chart before it moved.
  ToolAnchor anchor;
  if (!pPane || !pStore || !TrackPoint(pPane, pPoint, &anchor, nullptr, 0, 0, 0, true))
    return FALSE;
  pStore->nDate = anchor.nDate;
  pStore->nTime = anchor.nTime;
  pStore->dValue = anchor.dValue;
  pPane->StoreAnchorBar(m_nArea, &anchor, pStore, 0, false);
  return TRUE;
}

// ---- Placement ----

void CBaseTool::StartItem(CToolPaneBase* pPane, bool bAllAreas) {
  m_item.nKind = GetToolId();
  m_item.strAreaKey.clear();
  pPane->GetAreaKey(m_nArea, &m_item.strAreaKey);
  m_item.nFrequency = m_nAreaFrequency;
  m_item.bAllAreas = bAllAreas;
}

int CBaseTool::OnMouseOnePoint(CToolPaneBase* pPane, UINT message, UINT, int x, int y,
                               POINT* pStored, CBaseTool* pDrawer, bool bAllAreas) {
  if (!pPane || !pStored) return 0;
  CBaseTool* drawer = pDrawer ? pDrawer : this;
  const bool dragging = pPane->IsToolDragging() != FALSE;
  CRect chart;
  pPane->GetAreaRect(&chart, -1);
  POINT pt{};
  switch (message) {
    case WM_MOUSEMOVE: {
      if (!dragging) {
        ToolItemAnchor store;
        TrackCursor(x, y, &pt, &store, false, false, false);
        return 0;
      }
      TrackCursor(x, y, &pt, &m_item.anchors[0], true, false, false);
      if (!(m_item == m_workItem)) {
        ShowItemValueLabel(pPane, m_item.anchors[0]);
        m_workItem = m_item;
      }
      CClientDC dc(pPane);
      drawer->DrawOutline(pPane, &m_item, &dc, pStored->x, pStored->y, pStored->x, pStored->y,
                          &chart, true, false);
      drawer->DrawOutline(pPane, &m_item, &dc, pt.x, pt.y, pt.x, pt.y, &chart, true, false);
      *pStored = pt;
      return 1;
    }
    case WM_LBUTTONDOWN: {
      if (!TrackCursor(x, y, &pt, &m_item.anchors[0], false, false, false)) return 0;
      *pStored = pt;
      {
        CClientDC dc(pPane);
        drawer->DrawOutline(pPane, &m_item, &dc, pt.x, pt.y, pt.x, pt.y, &chart, true, false);
      }
      StartItem(pPane, bAllAreas);
      pPane->InvalidateArea(m_nArea, m_item.strAreaKey.c_str());
      return 2;
    }
    case WM_LBUTTONUP: {
      if (!dragging) return 0;
      TrackCursor(x, y, &pt, &m_item.anchors[0], true, true, false);
      CClientDC dc(pPane);
      // The drag ends: its crosshair is erased before the item is drawn over it.
      MoveCrosshair(pPane, &dc, nullptr);
      drawer->DrawOutline(pPane, &m_item, &dc, pStored->x, pStored->y, pStored->x, pStored->y,
                          &chart, true, false);
      m_item.nFrequency = m_nAreaFrequency;
      m_item.bAllAreas = bAllAreas;
      pPane->NormalizeAreaKey(&m_item.strAreaKey);
      if (!IsDuplicateItem(pPane, &m_item)) {
        *pStored = pt;
        drawer->DrawOutline(pPane, &m_item, &dc, pt.x, pt.y, pt.x, pt.y, &chart, false, true);
        PlaceItem(pPane, &m_item);
      }
      pPane->InvalidateArea(m_nArea, m_item.strAreaKey.c_str());
      return 3;
    }
    default:
      return 0;
  }
}

int CBaseTool::OnKeyOnePoint(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat,
                             UINT nFlags, POINT* pStored, CBaseTool* pDrawer, bool bAllAreas) {
  if (!pPane) return 0;
  CBaseTool* drawer = pDrawer ? pDrawer : this;
  const bool place = nKey == kKeySpace || nKey == kKeyEnter;
  if (place && message == WM_KEYDOWN && !pPane->IsToolDragging()) {
    POINT pt{};
    ::GetCursorPos(&pt);
    pPane->ScreenToClient(&pt);
    if (!TrackCursor(pt.x, pt.y, &pt, &m_item.anchors[0], false, false, true)) return 1;
    ToolAnchor anchor;
    POINT snapPt = pt;
    if (TrackPoint(pPane, &snapPt, &anchor, nullptr, message, nKey, nRepeat, true))
      m_item.anchors[0].dValue = anchor.dValue;
    StartItem(pPane, bAllAreas);
    CRect chart;
    pPane->GetAreaRect(&chart, -1);
    {
      CClientDC dc(pPane);
      drawer->DrawOutline(pPane, &m_item, &dc, pt.x, pt.y, pt.x, pt.y, &chart, false, true);
    }
    pPane->NormalizeAreaKey(&m_item.strAreaKey);
    if (pStored) *pStored = pt;
    if (!IsDuplicateItem(pPane, &m_item)) PlaceItem(pPane, &m_item);
    pPane->InvalidateArea(m_nArea, m_item.strAreaKey.c_str());
    return 1;
  }
  if (place && message == WM_CHAR) return 1;
  return CBaseTool::OnKey(pPane, message, nKey, nRepeat, nFlags);
}

int CBaseTool::OnMouseTwoPoint(CToolPaneBase* pPane, UINT message, UINT, int x, int y,
                               POINT* pStart, POINT* pEnd, CBaseTool* pDrawer) {
  if (!pPane || !pStart || !pEnd) return 0;
  CBaseTool* drawer = pDrawer ? pDrawer : this;
  const bool dragging = pPane->IsToolDragging() != FALSE;
  POINT pt{};
  auto bandRect = [&] {
    AreaInfo info;
    CRect rc;
    if (pPane->GetAreaInfo(m_nArea, &info)) rc = info.rcArea;
    return rc;
  };
  if (message == WM_MOUSEMOVE && !dragging) {
    ToolItemAnchor store;
    TrackCursor(x, y, &pt, &store, false, false, false);
    return 0;
  }
  if (message == WM_MOUSEMOVE) {
    if (AnchorsVisible(pPane, true)) {
      if (m_bSnapped && CPoint(m_ptSnap) != CPoint(x, y)) ClearSnap();
      TrackCursor(x, y, &pt, &m_item.anchors[1], true, false, false);
      if (!(m_item == m_workItem)) {
        ShowItemValueLabel(pPane, m_item.anchors[1]);
        m_workItem = m_item;
      }
      const CRect rc = bandRect();
      CClientDC dc(pPane);
      if (!IsNoPoint(*pStart))
        drawer->DrawOutline(pPane, &m_item, &dc, pStart->x, pStart->y, pEnd->x, pEnd->y, &rc, true,
                            false);
      *pEnd = pt;
      if (!IsNoPoint(*pStart))
        drawer->DrawOutline(pPane, &m_item, &dc, pStart->x, pStart->y, pEnd->x, pEnd->y, &rc, true,
                            false);
    } else {
      *pStart = *pEnd = CPoint(kNoPoint, kNoPoint);
      m_item.anchors[0].nDate = -1;
      m_item.anchors[1].nDate = -1;
      HideValueLabel(pPane);
    }
    return 1;
  }
  if (message == WM_LBUTTONDOWN && !dragging) {
    if (!TrackCursor(x, y, &pt, &m_item.anchors[0], false, false, false)) return 0;
    m_item.anchors[1] = m_item.anchors[0];
    *pStart = *pEnd = pt;
    StartItem(pPane, false);
    m_workItem = m_item;
    const CRect rc = bandRect();
    CClientDC dc(pPane);
    drawer->DrawOutline(pPane, &m_item, &dc, pt.x, pt.y, pt.x, pt.y, &rc, true, false);
    if (m_bCrosshairDuringDrag) MoveCrosshair(pPane, &dc, &pt);
    return 2;
  }
  if (message == WM_LBUTTONUP || message == WM_LBUTTONDOWN) {
    if (AnchorsVisible(pPane, false)) {
      const bool keepSnap = m_bSnapped;
      const ToolItemAnchor snapped = m_item.anchors[1];
      TrackCursor(x, y, &pt, &m_item.anchors[1], true, true, false);
      if (keepSnap) m_item.anchors[1] = snapped;
      const CRect rc = bandRect();
      CClientDC dc(pPane);
      // The drag ends: its crosshair is erased before the item is drawn over it.
      MoveCrosshair(pPane, &dc, nullptr);
      if (!IsNoPoint(*pStart))
        drawer->DrawOutline(pPane, &m_item, &dc, pStart->x, pStart->y, pEnd->x, pEnd->y, &rc, true,
                            false);
      if (!keepSnap) *pEnd = pt;
      if (!IsNoPoint(*pStart) && CPoint(*pEnd) != CPoint(*pStart) &&
          drawer->CanPlaceItem(pPane, &m_item)) {
        drawer->DrawOutline(pPane, &m_item, &dc, pStart->x, pStart->y, pEnd->x, pEnd->y, &rc, false,
                            true);
        m_item.bAllAreas = false;
        m_item.nFrequency = m_nAreaFrequency;
        pPane->NormalizeAreaKey(&m_item.strAreaKey);
        PlaceItem(pPane, &m_item);
        pPane->InvalidateArea(m_nArea, m_item.strAreaKey.c_str());
        ClearSnap();
      }
    } else {
      CClientDC dc(pPane);
      MoveCrosshair(pPane, &dc, nullptr);
      HideValueLabel(pPane);
    }
    return 3;
  }
  return 0;
}

int CBaseTool::OnKeyTwoPoint(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat,
                             UINT nFlags, POINT* pStart, POINT* pEnd, CBaseTool* pDrawer) {
  if (!pPane || !pStart || !pEnd) return 0;
  POINT before{};
  ::GetCursorPos(&before);
  const int moved = CBaseTool::OnKey(pPane, message, nKey, nRepeat, nFlags);
  const bool place = nKey == kKeySpace || nKey == kKeyEnter;
  POINT pt{};
  ::GetCursorPos(&pt);
  pPane->ScreenToClient(&pt);
  if (message == WM_KEYDOWN && place) {
    if (!pPane->IsToolDragging())
      return OnMouseTwoPoint(pPane, WM_LBUTTONDOWN, 0, pt.x, pt.y, pStart, pEnd, pDrawer) == 2
                 ? 2
                 : moved;
    OnMouseTwoPoint(pPane, WM_LBUTTONUP, 0, pt.x, pt.y, pStart, pEnd, pDrawer);
    return 3;
  }
  if (moved && pPane->IsToolDragging()) {
    const bool snapKey = m_bSnapped && m_nArea == 0;
    if (nKey == kKeyUp || nKey == kKeyDown || snapKey || nKey == kKeyLeft || nKey == kKeyRight)
      OnMouseTwoPoint(pPane, WM_MOUSEMOVE, 0, pt.x, pt.y, pStart, pEnd, pDrawer);
  }
  return moved;
}

BOOL CBaseTool::PlaceItem(CToolPaneBase* pPane, ToolItem* pItem) {
  CPaneRecord* record = pPane && pItem ? pPane->GetPaneRecord() : nullptr;
  if (!record) return FALSE;
  ToolItem item = *pItem;
  if (item.nKind >= 1 && item.nKind <= 12) {
    item.lineStyle.crLine =
        static_cast<int>(GetSchemeColour(pPane, kSlotToolLineBase + item.nKind));
  } else if (item.nKind == 17) {
    item.lineStyle.crFill = static_cast<int>(GetSchemeColour(pPane, 283));
    item.lineStyle.crLine = static_cast<int>(GetSchemeColour(pPane, 279));
  } else if (item.nKind == 18) {
    item.lineStyle.crFill = static_cast<int>(GetSchemeColour(pPane, 282));
    item.lineStyle.crLine = static_cast<int>(GetSchemeColour(pPane, 280));
  }
  const size_t before = record->GetToolData().size();
  record->AddTool(item);
  if (record->GetToolData().size() == before) return FALSE;
  pPane->OnToolNotify(CToolPaneBase::kToolItemsChanged);
  pPane->BroadcastToolMessage(record->GetNameText().c_str());
  return TRUE;
}

// ---- Placed items ----

BOOL CBaseTool::StoredAnchorToScreen(CToolPaneBase* pPane, const ToolItem* pItem,
                                     const ToolItemAnchor* pStored, POINT* pOut, bool* pOk,
                                     bool bClamp) {
  if (pOk) *pOk = false;
  if (!pPane || !pItem || !pStored || !pOut) return FALSE;
  const int area = pPane->FindAreaByKey(pItem->strAreaKey.c_str(), true);
  if (area < 0) return FALSE;
  ToolAnchor anchor;
  int inRange = 0;
  const BOOL found = pPane->FindAnchor(area, pItem->nFrequency, pStored->nDate, pStored->nTime,
                                       pStored->dValue, &anchor, &inRange);
  int flag = 0;
  if (found && pPane->AnchorToPoint(area, pOut, &anchor, bClamp, &flag)) {
    if (pOk) *pOk = true;
    return TRUE;
  }
  if (pItem->nKind != 13 && pItem->nKind != 2) {
    int ok = 0;
    if (pPane->StoredAnchorToPoint(area, pItem, pStored, pOut, &ok, bClamp)) {
      if (pOk) *pOk = ok != 0;
      return TRUE;
    }
  }
  return found && bClamp ? TRUE : FALSE;
}

BOOL CBaseTool::RepaintItem(CToolPaneBase* pPane, ToolItem* pItem, const RECT* pArea,
                            bool bToRightEdge) {
  if (!IsLiveWnd(pPane) || !pItem || !pArea) return FALSE;
  CRect rc(*pArea);
  if (bToRightEdge) {
    CRect client;
    pPane->GetClientRect(&client);
    rc.right = client.right;
  }
  CClientDC dc(pPane);
  CRgn clip;
  if (!clip.CreateRectRgnIndirect(&rc)) return FALSE;
  dc.SelectClipRgn(&clip);
  const BOOL drawn = DrawItem(pPane, &dc, pItem, &clip);
  dc.SelectClipRgn(nullptr);
  return drawn;
}

BOOL CBaseTool::IsCrosshairShown(CToolPaneBase* pPane) const {
  return m_bCrosshairDuringDrag && pPane && pPane->IsToolDragging() ? TRUE : FALSE;
}

BOOL CBaseTool::IsPageCursorSync(CToolPaneBase* pPane) const {
  // The page's cross line makes the current crosshair follow the mouse on windows that take part.
  if (GetToolId() != 13 || !IsLiveWnd(pPane) || !pPane->IsCursorSyncPane()) return FALSE;
  if (m_pManager && m_pManager->GetCurrentToolId() != 13) return FALSE;
  CPaneWnd* pane = nullptr;
  for (CWnd* w = pPane; w && !pane; w = w->GetParent()) pane = dynamic_cast<CPaneWnd*>(w);
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  CPageItem* page = view ? view->GetActivePage() : nullptr;
  return page && page->GetShowCrossLine() ? TRUE : FALSE;
}

// ---- Geometry ----

void CBaseTool::DrawSegment(CDC* pDC, int x0, int y0, int x1, int y1, bool bXor, CRgn* pClip) {
  if (!pDC) return;
  if (pClip) pDC->SelectClipRgn(pClip);
  const int rop = bXor ? pDC->SetROP2(R2_NOT) : pDC->GetROP2();
  const int mode = bXor ? pDC->GetBkMode() : pDC->SetBkMode(TRANSPARENT);
  pDC->MoveTo(x0, y0);
  pDC->LineTo(x1, y1);
  if (bXor)
    pDC->SetROP2(rop);
  else
    pDC->SetBkMode(mode);
  if (pClip) pDC->SelectClipRgn(nullptr);
}

void CBaseTool::ClipLineToRect(int* xa, int* ya, int* xb, int* yb, int dx, int dy, int left,
                               int top, int right, int bottom) {
  const int x2 = *xb, y2 = *yb;
  if (dy == 0) {
    *xa = left;
    *ya = y2;
    *xb = right;
    return;
  }
  if (dx == 0) {
    *xa = x2;
    *ya = top;
    *yb = bottom;
    return;
  }
  const int yLeft = y2 + MulDiv(left - x2, dy, dx);
  const int yRight = y2 + MulDiv(right - x2, dy, dx);
  const int xTop = x2 + MulDiv(top - y2, dx, dy);
  const int xBottom = x2 + MulDiv(bottom - y2, dx, dy);
  const bool sameSign = (dx > 0) == (dy > 0);
  int sx = sameSign ? xTop : xBottom;
  int ex = sameSign ? xBottom : xTop;
  int sy = yLeft, ey = yRight;
  // Each end on its own: clamped to the top or bottom edge (x the crossing there), or, inside,
  // on the left or right edge.
  if (yLeft < top)
    sy = top;
  else if (yLeft > bottom)
    sy = bottom;
  else if (yLeft > top && yLeft < bottom)
    sx = sx > left ? right : left;
  if (yRight < top)
    ey = top;
  else if (yRight > bottom)
    ey = bottom;
  else if (yRight > top && yRight < bottom)
    ex = ex > left ? right : left;
  *xa = sx;
  *ya = sy;
  *xb = ex;
  *yb = ey;
}

BOOL CBaseTool::DrawLineAcrossRect(CDC* pDC, POINT dir, POINT pt, RECT rc) {
  if (!pDC || CRect(rc).IsRectEmpty()) return FALSE;
  int xa = 0, ya = 0, xb = pt.x, yb = pt.y;
  ClipLineToRect(&xa, &ya, &xb, &yb, dir.x, dir.y, rc.left, rc.top, rc.right, rc.bottom);
  pDC->MoveTo(xa, ya);
  pDC->LineTo(xb, yb);
  return TRUE;
}

BOOL CBaseTool::IsPointNearLine(int dx, int dy, int x0, int y0, int px, int py) {
  const int ex = px - x0, ey = py - y0;
  if (std::abs(ex) <= 2 && std::abs(ey) <= 2) return TRUE;
  if (dx != 0 && dy != 0) {
    long long e = 0, d = 0;
    if (std::abs(dy) < std::abs(dx)) {
      const int f = MulDiv(2, -MulDiv(dy, dy, dx), dy);
      e = static_cast<long long>(ex + f) * dy - static_cast<long long>(ey + 2) * dx;
      d = static_cast<long long>(ey - 2) * dx - static_cast<long long>(ex - f) * dy;
    } else {
      const int f = MulDiv(2, -MulDiv(dx, dx, dy), dx);
      e = static_cast<long long>(ex + 2) * dy - static_cast<long long>(ey + f) * dx;
      d = static_cast<long long>(ey - f) * dx - static_cast<long long>(ex - 2) * dy;
    }
    return d == 0 || e == 0 || (d > 0) == (e > 0) ? TRUE : FALSE;
  }
  if (dx == 0 && dy == 0) return std::abs(ex) < 3 || std::abs(ey) < 3 ? TRUE : FALSE;
  if (dy == 0) return std::abs(ey) <= 2 ? TRUE : FALSE;
  return std::abs(ex) <= 2 ? TRUE : FALSE;
}

BOOL CBaseTool::MakeLineRegion(CDC* pDC, int x0, int y0, int x1, int y1, CRgn* pRgn) {
  if (!pRgn || pRgn->GetSafeHandle()) return FALSE;
  POINT pts[4];
  if (std::abs(y1 - y0) < std::abs(x1 - x0)) {
    pts[0] = {x0 - 1, y0 - 1};
    pts[1] = {x0 - 1, y0 + 1};
    pts[2] = {x1 + 1, y1 + 1};
    pts[3] = {x1 + 1, y1 - 1};
  } else {
    pts[0] = {x0 - 1, y0 + 1};
    pts[1] = {x0 + 1, y0 + 1};
    pts[2] = {x1 + 1, y1 - 1};
    pts[3] = {x1 - 1, y1 - 1};
  }
  // A polygon region either way: the path form gives the same band.
  (void)pDC;
  return pRgn->CreatePolygonRgn(pts, 4, ALTERNATE);
}

BOOL CBaseTool::BuildChannelPoints(CToolPaneBase* pPane, int x0, int x1, std::vector<POINT>* pClose,
                                   std::vector<POINT>* pHigh, std::vector<POINT>* pLow) {
  if (!pPane || !pClose || !pHigh || !pLow) return FALSE;
  const int spacing = pPane->GetBarSpacing();
  if (spacing < 1) return FALSE;
  std::set<int> seen;
  for (int x = std::min(x0, x1); x <= std::max(x0, x1); x += spacing) {
    POINT pt{x, 0};
    AreaInfo info;
    if (pPane->GetAreaInfo(m_nArea, &info)) pt.y = info.rcArea.CenterPoint().y;
    ToolAnchor anchor;
    if (!pPane->PointToAnchor(m_nArea, &pt, &anchor) || !seen.insert(anchor.nBar).second) continue;
    const int prices[3] = {anchor.nClose, anchor.nHigh, anchor.nLow};
    std::vector<POINT>* outs[3] = {pClose, pHigh, pLow};
    for (int k = 0; k < 3; ++k) {
      ToolAnchor at = anchor;
      at.dValue = prices[k];
      POINT p{};
      if (pPane->AnchorToPointClamped(m_nArea, &at, &p)) outs[k]->push_back(p);
    }
  }
  return TRUE;
}

// ---- Statistics ----

BOOL CBaseTool::Mean(const double* pValues, int n, double* pOut) {
  if (!pValues || !pOut || n <= 0) return FALSE;
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += pValues[i];
  *pOut = sum / n;
  return TRUE;
}

BOOL CBaseTool::Covariance(const double* x, const double* y, int n, double* pOut) {
  double mx = 0, my = 0;
  if (n <= 1 || !pOut || !Mean(x, n, &mx) || !Mean(y, n, &my)) return FALSE;
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += (x[i] - mx) * (y[i] - my);
  *pOut = sum / (n - 1);
  return TRUE;
}

BOOL CBaseTool::StdDev(const double* pValues, int n, double* pOut) {
  double var = 0;
  if (!Covariance(pValues, pValues, n, &var)) return FALSE;
  *pOut = std::sqrt(var);
  return TRUE;
}

BOOL CBaseTool::EvalLine(double a, double b, double c, double* pOut, bool bForward) {
  if (!pOut) return FALSE;
  if (bForward) {
    *pOut = b + a * c;
    return TRUE;
  }
  if (a == 0) return FALSE;
  *pOut = (c - b) / a;
  return TRUE;
}
