/*
 * Moves a crosshair over a chart pane and feeds the values under it to the inspect window. Mouse
 * and key events are first snapped to an anchor, then Attach makes the pane the owner, MoveTo
 * stores and draws the position, Tell passes it to the pane and UpdateInspectWindow fills the bar.
 * The position is kept as date, time and value with an area key, and is turned into pixels again
 * whenever it is needed. The lines are drawn by XOR, so m_ptDrawn and m_pDrawnOn must match what
 * is on screen. Erase must run before the owner changes, because it draws only on the owner.
 */
#include "qo/chart/InspectTool.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "qo/base/MainFrameHost.h"
#include "qo/chart/ChartDetail.h"
#include "qo/chart/InspectBar.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"

IMPLEMENT_DYNAMIC(CInspectorTool, CBaseTool)

namespace {

constexpr UINT kItEsc = 27;
constexpr UINT kItMouseLeave = 0x2A3;
// A date of -1 marks an anchor as empty; its other fields then mean nothing.
constexpr int kItNoDate = -1;

bool ItLive(CWnd* pWnd) { return pWnd && pWnd->GetSafeHwnd() && ::IsWindow(pWnd->GetSafeHwnd()); }
// Both coordinates must hold the marker for the point to count as unset.
bool ItNone(const CPoint& pt) { return pt.x == kNoPoint && pt.y == kNoPoint; }

}  // namespace

CInspectorTool::CInspectorTool(bool bAskPane) : m_bAskPane(bAskPane) {
  m_cross.nKind = kId;
  m_cross.anchors[kPosAnchor].nDate = kItNoDate;
  m_cross.anchors[kWorkAnchor].nDate = kItNoDate;
}

BOOL CInspectorTool::Init() {
  CBaseTool::Init();
  m_bCrosshairDuringDrag = FALSE;
  m_pOwner = nullptr;
  m_nClickArea = 0;
  return TRUE;
}

// ---- Where the crosshair is ----

bool CInspectorTool::Visibility(CToolPaneBase* pPane) const {
  // Decides only whether the bar is shown; the rows are handed to it either way.
  return m_bAskPane && pPane && pPane->IsInspectAllowed();
}

bool CInspectorTool::IsFollowOn(CToolPaneBase* pPane) const {
  return IsPageCursorSync(pPane) != FALSE;
}

int CInspectorTool::AreaOf(CToolPaneBase* pPane) const {
  // The area is looked up by its stored key at each use, so no index is held across changes in the
  // pane. -1 means no such area.
  return pPane ? pPane->FindAreaByKey(m_cross.strAreaKey.c_str(), true) : -1;
}

bool CInspectorTool::ToPoint(CToolPaneBase* pPane, const ToolItemAnchor& pos, POINT* pPoint,
                             ToolAnchor* pFound) {
  // An empty position or a pane whose window is gone fails before the pane is asked anything. On
  // failure neither output is touched.
  if (!ItLive(pPane) || pos.nDate == kItNoDate) return false;
  const int area = AreaOf(pPane);
  if (area < 0) return false;
  ToolAnchor found;
  int inRange = 0;
  if (!pPane->FindAnchor(area, m_cross.nFrequency, pos.nDate, pos.nTime, pos.dValue, &found,
                         &inRange))
    return false;
  // The search result supplies the bar, but the height of the horizontal line comes from the
  // stored value.
  found.dValue = pos.dValue;
  POINT pt{};
  if (!pPane->AnchorToPoint(area, &pt, &found, false, nullptr)) return false;
  if (pPoint) *pPoint = pt;
  if (pFound) *pFound = found;
  return true;
}

void CInspectorTool::Attach(CToolPaneBase* pPane) {
  // Erase comes first: EndInspect clears m_pOwner, and after that the old lines could no longer be
  // drawn away.
  if (m_pOwner && m_pOwner != pPane) {
    Erase();
    EndInspect();
  }
  m_cross.nKind = kId;
  std::string key;
  // Reads m_nArea and m_nAreaFrequency, so the point must be tracked before Attach is called. If
  // the pane gives no key, the previous one stays.
  if (pPane->GetAreaKey(m_nArea, &key)) m_cross.strAreaKey = key;
  m_cross.nFrequency = m_nAreaFrequency;
  m_pOwner = pPane;
  SetPane(pPane);
}

bool CInspectorTool::Snap(CToolPaneBase* pPane, UINT message, POINT* pPoint, ToolAnchor* pAnchor) {
  return TrackPoint(pPane, pPoint, pAnchor, nullptr, message, 0, 0, false) != FALSE;
}

// ---- Drawing ----

void CInspectorTool::DrawCross(CToolPaneBase* pPane, CDC* pDC, POINT pt) {
  CRect chart;
  // A point outside the chart draws nothing, and the same test on erasing skips it again.
  if (!pDC || !pPane->GetAreaRect(&chart, -1) || !chart.PtInRect(pt)) return;
  const bool screen = !pDC->IsPrinting();
  // On paper there is nothing to take back, so the lines are drawn once in the DC's own mode.
  const int rop = screen ? pDC->SetROP2(R2_XORPEN) : pDC->GetROP2();
  auto lines = [&](COLORREF colour) {
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = pDC->SelectObject(&pen);
    pDC->MoveTo(pt.x, chart.top);
    pDC->LineTo(pt.x, chart.bottom);
    pDC->MoveTo(chart.left, pt.y);
    pDC->LineTo(chart.right, pt.y);
    pDC->SelectObject(old);
  };
  // Both passes by XOR leave the crosshair colour on the chart background; drawn again, they
  // give the picture back.
  if (screen) lines(GetSchemeColour(pPane, kSlotBackground));
  lines(GetSchemeColour(pPane, kSlotCrosshair));
  pDC->SetROP2(rop);
}

// Repeats the drawing at the same point, which cancels it. This works only while the pane still
// holds those pixels and the scheme colours are the same.
void CInspectorTool::Erase() {
  if (ItNone(m_ptDrawn)) return;
  if (ItLive(m_pDrawnOn) && m_pDrawnOn == m_pOwner) {
    CClientDC dc(m_pDrawnOn);
    DrawCross(m_pDrawnOn, &dc, m_ptDrawn);
  }
  // Forgotten even when nothing could be drawn, so a later call can't put lines on a pane that has
  // none.
  m_ptDrawn = CPoint(kNoPoint, kNoPoint);
  m_pDrawnOn = nullptr;
}

void CInspectorTool::RefreshLabel(CToolPaneBase* pPane) {
  POINT pt{};
  ToolAnchor found;
  const ToolItemAnchor& pos = GetPosition();
  if (ToPoint(pPane, pos, &pt, &found))
    pPane->ShowValueLabel(pos.dValue, AreaOf(pPane), found, GetSchemeColour(pPane, kSlotLabel),
                          true);
  else
    HideValueLabel(pPane);
}

void CInspectorTool::MoveTo(CToolPaneBase* pPane, const ToolAnchor& anchor) {
  // After EndInspect the key is empty, and without one ToPoint would find no area.
  if (m_cross.strAreaKey.empty()) pPane->GetAreaKey(m_nArea, &m_cross.strAreaKey);
  // A copy, because the stored position is overwritten below and the old one is still needed for
  // the comparison.
  const ToolItemAnchor prev = GetPosition();
  ToolItemAnchor next;
  next.nDate = anchor.nDate;
  next.nTime = anchor.nTime;
  next.dValue = anchor.dValue;
  pPane->StoreAnchorBar(m_nArea, &anchor, &next, 0, false);
  POINT prevPt{}, nextPt{};
  const bool prevOk = ToPoint(pPane, prev, &prevPt, nullptr);
  m_cross.anchors[kPosAnchor] = next;
  ToolAnchor found;
  const bool nextOk = ToPoint(pPane, next, &nextPt, &found);
  // An unchanged crosshair that is already drawn is left alone, which avoids flicker. With nothing
  // drawn, the lines must be painted even if the position is the same.
  if (prevOk && nextOk && CPoint(prevPt) == CPoint(nextPt) && prev.nDate == next.nDate &&
      prev.nTime == next.nTime && prev.dValue == next.dValue && !ItNone(m_ptDrawn))
    return;
  Erase();
  // The new position stays stored though it has no point on the chart; only the lines and the
  // label go.
  if (!nextOk) {
    HideValueLabel(pPane);
    return;
  }
  CClientDC dc(pPane);
  DrawCross(pPane, &dc, nextPt);
  m_ptDrawn = nextPt;
  m_pDrawnOn = pPane;
  pPane->ShowValueLabel(next.dValue, AreaOf(pPane), found, GetSchemeColour(pPane, kSlotLabel),
                        true);
}

// Hands over the position that MoveTo has just stored, so it must come after it.
void CInspectorTool::Tell(CToolPaneBase* pPane) {
  const ToolItemAnchor& pos = GetPosition();
  pPane->ScrollToAnchor(AreaOf(pPane), m_cross.nFrequency, pos.nDate, pos.nTime, pos.dValue);
}

// ---- The inspect window ----

COLORREF CInspectorTool::RowColour(CToolPaneBase* pPane, const std::string& text) {
  // "#255" is a decimal COLORREF, here pure red, while "28" is a slot of the colour scheme. An
  // empty text takes the label's slot.
  if (!text.empty() && text[0] == '#')
    return static_cast<COLORREF>(std::strtoul(text.c_str() + 1, nullptr, 10));
  const int slot = text.empty() ? kSlotLabel : std::atoi(text.c_str());
  return GetSchemeColour(pPane, slot);
}

bool CInspectorTool::UpdateInspectWindow(CToolPaneBase* pPane, bool bFollow, bool bVisible) {
  if (!ItLive(pPane)) return false;
  int area = AreaOf(pPane);
  if (area < 0) {
    // While following, a missing area falls back to the first one and a failed anchor search is
    // accepted; otherwise either ends the update.
    if (!bFollow) return false;
    area = 0;
  }
  const ToolItemAnchor& pos = GetPosition();
  ToolAnchor found;
  int inRange = 0;
  const BOOL ok = pPane->FindAnchor(area, m_cross.nFrequency, pos.nDate, pos.nTime, pos.dValue,
                                    &found, &inRange);
  if (!ok && !bFollow) return false;
  found.dValue = pos.dValue;
  auto texts = std::make_unique<std::string[][4]>(kRowCapacity);
  // Each row has four texts: caption, value, colour and the extra text, in that order. The count
  // is capped so that the loop below stays inside the buffer.
  const int n = std::min(pPane->GetCursorValueTexts(area, &found, texts.get()), kRowCapacity);
  // Without rows the bar is not called and keeps what it shows.
  if (n <= 0) return false;
  std::vector<InspectRow> rows(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    InspectRow& row = rows[static_cast<size_t>(i)];
    row.strCaption = texts[i][0];
    row.strValue = texts[i][1];
    row.clrValue = RowColour(pPane, texts[i][2]);
    row.strExtra = texts[i][3];
  }
  CInspectBar* bar = FindInspectBar(pPane);
  if (!bar) return false;
  bar->ShowRows(pPane, found, m_cross.nFrequency, area, n, rows.data(), bFollow, bVisible);
  return true;
}

// Leaves the lines on the chart, so callers erase them first where the pane still lives. The owner
// is cleared last because it is needed to find the bar.
void CInspectorTool::EndInspect() {
  m_cross.anchors[kPosAnchor].nDate = kItNoDate;
  m_cross.strAreaKey.clear();
  if (m_pOwner)
    if (CInspectBar* bar = FindInspectBar(m_pOwner)) bar->ShowBar(FALSE);
  m_pOwner = nullptr;
}

CInspectBar* CInspectorTool::FindInspectBar(CToolPaneBase* pPane) {
  CWnd* frame = ItLive(pPane) ? chart::detail::MainFrameOf(pPane) : nullptr;
  // Without a live pane, or with one that has no main frame, the manager's frame is used, so the
  // bar can still be hidden.
  if (!frame && m_pManager) frame = m_pManager->GetFrame();
  return CInspectBar::FromFrame(frame);
}

// ---- Events ----

int CInspectorTool::OnMouse(CToolPaneBase* pPane, UINT message, UINT, int x, int y) {
  if (!ItLive(pPane)) return 0;
  POINT pt{x, y};
  ToolAnchor anchor;
  switch (message) {
    case WM_MOUSEMOVE:
      // During a drag only the owner moves the crosshair, but the message counts as handled for
      // other panes too, and also when the snap fails.
      if (pPane->IsToolDragging()) {
        if (m_pOwner == pPane && Snap(pPane, message, &pt, &anchor)) {
          MoveTo(pPane, anchor);
          Tell(pPane);
          UpdateInspectWindow(pPane, true, Visibility(pPane));
        }
        return 1;
      }
      // Without a button the crosshair moves only while Shift is held, which makes the key state
      // negative, or while following is on. The result stays 0 even when it moved.
      if ((::GetAsyncKeyState(VK_SHIFT) < 0 || IsFollowOn(pPane)) &&
          Snap(pPane, message, &pt, &anchor)) {
        Attach(pPane);
        MoveTo(pPane, anchor);
        Tell(pPane);
        UpdateInspectWindow(pPane, true, Visibility(pPane));
      }
      return 0;
    case WM_LBUTTONDOWN: {
      if (!Snap(pPane, message, &pt, &anchor)) return 0;
      Attach(pPane);
      // Remembered for later moves that have no tracked area of their own: the mouse leaving the
      // pane and ShowCursor putting the crosshair back.
      m_nClickArea = m_nArea;
      MoveTo(pPane, anchor);
      Tell(pPane);
      // Gives 2 only if the window received rows. The crosshair has moved even when the result is
      // 0.
      return UpdateInspectWindow(pPane, true, Visibility(pPane)) ? 2 : 0;
    }
    case WM_LBUTTONUP:
      if (!pPane->IsToolDragging()) return 0;
      if (Snap(pPane, message, &pt, &anchor)) {
        MoveTo(pPane, anchor);
        Tell(pPane);
        UpdateInspectWindow(pPane, true, Visibility(pPane));
      }
      return 3;
    case kItMouseLeave:
      // When the mouse leaves, its real position is converted in the area last clicked, not in the
      // one last tracked. Tell is not called here.
      if (IsFollowOn(pPane) && m_pOwner == pPane) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        pPane->ScreenToClient(&cursor);
        ToolAnchor left;
        if (pPane->PointToAnchor(m_nClickArea, &cursor, &left)) {
          m_nArea = m_nClickArea;
          MoveTo(pPane, left);
          UpdateInspectWindow(pPane, true, Visibility(pPane));
        }
      }
      return 0;
    default:
      return 0;
  }
}

int CInspectorTool::OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT) {
  if (!ItLive(pPane)) return 0;
  if (message == WM_KEYDOWN || message == WM_CHAR) {
    // The keys step from the crosshair; without one, from the pointer.
    POINT pt{};
    // The drawn point is used only if this pane owns the crosshair.
    if (m_pOwner == pPane && !ItNone(m_ptDrawn)) {
      pt = m_ptDrawn;
    } else {
      ::GetCursorPos(&pt);
      pPane->ScreenToClient(&pt);
    }
    ToolAnchor anchor;
    if (!TrackPoint(pPane, &pt, &anchor, nullptr, message, nKey, nRepeat, false)) return 0;
    Attach(pPane);
    // The pointer is moved along to the new point, so that later mouse messages start from where
    // the crosshair is.
    POINT screen = pt;
    pPane->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    MoveTo(pPane, anchor);
    Tell(pPane);
    UpdateInspectWindow(pPane, true, Visibility(pPane));
    return 1;
  }
  // Esc acts on release and only during a drag, by sending the pane the usual cancel message.
  if (message == WM_KEYUP && nKey == kItEsc && pPane->IsToolDragging()) {
    pPane->SendMessage(WM_CANCELMODE, 0, 0);
    return 1;
  }
  return 0;
}

void CInspectorTool::OnCancelMode(CToolPaneBase* pPane) {
  m_bMarksHidden = true;
  if (ItLive(pPane) && pPane == m_pOwner) RefreshLabel(pPane);
}

void CInspectorTool::DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) {
  // Only the owner carries the lines; other panes are left alone.
  if (!ItLive(pPane) || pPane != m_pOwner) return;
  if (bHide) {
    Erase();
    return;
  }
  POINT pt{};
  if (!ToPoint(pPane, GetPosition(), &pt, nullptr)) {
    HideValueLabel(pPane);
    return;
  }
  // A client DC draws over what is on screen; any other DC holds a freshly painted chart.
  const bool onScreen = dynamic_cast<CClientDC*>(pDC) != nullptr;
  if (onScreen) {
    // Drawing the same lines again by XOR would wipe them out.
    if (!ItNone(m_ptDrawn) && m_pDrawnOn == pPane && CPoint(pt) == m_ptDrawn) return;
    // Needed for the screen only: on a freshly painted chart the old lines are already gone, and
    // erasing them would draw stray ones.
    Erase();
  }
  DrawCross(pPane, pDC, pt);
  m_ptDrawn = pt;
  m_pDrawnOn = pPane;
  UpdateInspectWindow(pPane, true, Visibility(pPane));
  RefreshLabel(pPane);
}

BOOL CInspectorTool::Activate(bool bOn) {
  CBaseTool::Activate(bOn);
  if (!bOn) {
    if (ItLive(m_pOwner)) {
      m_cross.anchors[kWorkAnchor].nDate = kItNoDate;
      // Before EndInspect, which clears the owner that Erase needs.
      Erase();
    }
    EndInspect();
  }
  return TRUE;
}

void CInspectorTool::AttachPane(CToolPaneBase* pPane, bool bOn) {
  if (!bOn) return;
  m_bMarksHidden = false;
  // Only a change to another pane ends the inspection; attaching the owner again keeps the
  // crosshair and the rows.
  if (m_pOwner && pPane && m_pOwner != pPane) {
    Erase();
    EndInspect();
  }
}

BOOL CInspectorTool::IsActiveOn(CToolPaneBase* pPane) const {
  return pPane && pPane == m_pOwner ? TRUE : FALSE;
}

int CInspectorTool::GetActiveArea(CToolPaneBase* pPane) const {
  // Although const, this call changes the tool: it may adopt the pane as owner, replace the area
  // key and set m_nArea.
  auto* self = const_cast<CInspectorTool*>(this);
  if (!m_pOwner && pPane) self->m_pOwner = pPane;
  if (!ItLive(m_pOwner)) return -1;
  int area = AreaOf(m_pOwner);
  CRect rc;
  // If the stored area is gone or has no rectangle, the first area that has one takes its place
  // along with its key. With none, the result is -1.
  if (area < 0 || !m_pOwner->GetAreaRect(&rc, area)) {
    area = -1;
    for (int i = 0; i < m_pOwner->GetAreaCount(); ++i)
      if (m_pOwner->GetAreaRect(&rc, i)) {
        area = i;
        m_pOwner->GetAreaKey(i, &self->m_cross.strAreaKey);
        break;
      }
  }
  self->m_nArea = area;
  return area;
}

void CInspectorTool::GetAnchor(CToolPaneBase* pPane, ToolItemAnchor* pAnchor) {
  if (pAnchor && pPane && pPane == m_pOwner) *pAnchor = GetPosition();
}

void CInspectorTool::MoveCursor(CToolPaneBase* pPane, int nFlag, double, int, int) {
  if (!ItLive(pPane)) return;
  int area = AreaOf(pPane);
  if (area < 0) area = pPane->GetDefaultArea();
  m_nArea = area;
  // A non-zero flag keeps the whole crosshair for ShowCursor to bring back, and takes the lines
  // off the owner. Zero keeps only the pixel of the working anchor, for ShowCursor to move to when
  // hiding.
  if (nFlag) {
    if (pPane->IsToolDragging()) {
      // Nothing is kept in mid-drag, and clearing the flag stops ShowCursor from restoring an
      // older crosshair.
      m_bSaved = false;
      return;
    }
    m_savedItem = m_cross;
    if (pPane == m_pOwner) Erase();
    RefreshLabel(pPane);
  } else {
    // Reset first, so a missing or unfound working anchor leaves the point unset.
    m_ptSaved = CPoint(kNoPoint, kNoPoint);
    const ToolItemAnchor& work = m_cross.anchors[kWorkAnchor];
    ToolAnchor found;
    int inRange = 0;
    POINT pt{};
    if (work.nDate != kItNoDate &&
        pPane->FindAnchor(area, m_cross.nFrequency, work.nDate, work.nTime, work.dValue, &found,
                          &inRange) &&
        pPane->AnchorToPointClamped(area, &found, &pt))
      m_ptSaved = pt;
    if (pPane->IsToolDragging()) return;
  }
  m_bSaved = true;
}

int CInspectorTool::ShowCursor(CToolPaneBase* pPane, bool bShow) {
  if (!ItLive(pPane) || pPane != m_pOwner) return 0;
  // Hiding moves the crosshair to the saved point if there is one. Otherwise it is erased and both
  // anchors are emptied.
  if (!bShow) {
    ToolAnchor anchor;
    POINT pt{m_ptSaved.x, m_ptSaved.y};
    if (!ItNone(m_ptSaved) && pPane->PointToAnchor(m_nClickArea, &pt, &anchor)) {
      m_nArea = m_nClickArea;
      MoveTo(pPane, anchor);
      UpdateInspectWindow(pPane, true, Visibility(pPane));
    } else {
      Erase();
      m_cross.anchors[kPosAnchor].nDate = kItNoDate;
      m_cross.anchors[kWorkAnchor].nDate = kItNoDate;
      m_ptSaved = CPoint(kNoPoint, kNoPoint);
    }
    return 0;
  }
  // The flag stays set afterwards, so the same crosshair can be restored again.
  if (!m_bSaved) return 0;
  m_cross = m_savedItem;
  POINT pt{};
  if (ToPoint(pPane, GetPosition(), &pt, nullptr)) {
    // The old lines go before the new ones are drawn, since m_ptDrawn can hold only one point.
    Erase();
    CClientDC dc(pPane);
    DrawCross(pPane, &dc, pt);
    m_ptDrawn = pt;
    m_pDrawnOn = pPane;
  }
  UpdateInspectWindow(pPane, true, Visibility(pPane));
  return 1;
}

void CInspectorTool::SetItem(CToolPaneBase* pPane, ToolItem* pItem) {
  if (!pItem) return;
  m_pOwner = pPane;
  SetPane(pPane);
  // The item must be copied before AreaOf, which searches by the key it brings.
  m_cross = *pItem;
  m_nArea = AreaOf(pPane);
}

void CInspectorTool::UpdateCursor(CToolPaneBase* pPane) {
  UpdateInspectWindow(pPane, true, Visibility(pPane));
}

// Empties the position only; the owner, the area key and the drawn lines stay as they are.
void CInspectorTool::CancelDrag() { m_cross.anchors[kPosAnchor].nDate = kItNoDate; }

void CInspectorTool::ForgetPane(CToolPaneBase* pPane) {
  if (!pPane) return;
  if (m_pDrawnOn == pPane) {
    // Its pixels go with it: nothing to erase.
    m_pDrawnOn = nullptr;
    m_ptDrawn = CPoint(kNoPoint, kNoPoint);
  }
  // Drops the remaining links to the pane. Clearing m_bSaved also keeps ShowCursor from bringing
  // back a crosshair stored for it.
  if (m_pOwner == pPane) {
    m_cross.anchors[kWorkAnchor].nDate = kItNoDate;
    EndInspect();
    m_bSaved = false;
    m_ptSaved = CPoint(kNoPoint, kNoPoint);
  }
}
