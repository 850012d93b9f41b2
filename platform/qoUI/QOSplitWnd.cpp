/*
 * Keeps pane windows in step with the rectangles of an area: m_hPanes[i] is the window for
 * m_area.m_rect[i], so each change to one array needs the same change to the other. A split or
 * merge changes the area first, then makes or destroys windows, moves the panes affected, saves
 * the layout and calls OnAction last. A bar drag runs from OnLButtonDown through OnMouseMove to
 * EndBarDrag; until it ends just an inverted tracker moves, and the area stays as it was.
 */
#include "qoUI/QOSplitWnd.h"

#include <algorithm>
#include <memory>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/RuntimeClass.h"

IMPLEMENT_DYNCREATE(CQOSplitWnd, CWnd)

CQOSplitWnd::CQOSplitWnd() { m_area.m_nCount = 0; }

CQOSplitWnd::~CQOSplitWnd() {
  // Our OnDestroy must run while this is still a split window.
  if (m_hWnd) DestroyWindow();
}

// ---- Creation ----

BOOL CQOSplitWnd::CreatePanes(const CArea& area, const LPVOID* params, CRuntimeClass* pClass) {
  if (!m_hWnd || !area.IsValid() || !pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
    return FALSE;
  // Done while m_area still holds the old count, and from the last pane down, because
  // DestroyPaneWindow moves later handles forward.
  for (int i = GetPaneCount() - 1; i >= 0; --i) DestroyPaneWindow(i);
  m_area = area;
  m_pPaneClass = pClass;
  for (int i = 0; i < m_area.m_nCount; ++i) {
    if (!CreatePaneWindow(i, m_area.m_rect[i], m_nNextPaneID, params ? params[i] : nullptr)) {
      // Takes back the panes made so far and empties the area, so that no rectangle is left
      // without a window.
      for (int k = i - 1; k >= 0; --k) DestroyPaneWindow(k);
      m_area.m_nCount = 0;
      return FALSE;
    }
  }
  // Saved before the fit to the client size below, so later resizes scale from the area the caller
  // gave.
  SaveLastArea();
  CRect rc;
  GetClientRect(&rc);
  if (!rc.IsRectEmpty() && rc.Size() != m_area.m_size && m_area.Resize(rc.Width(), rc.Height()))
    RecalcLayout();
  Invalidate();
  return TRUE;
}

CWnd* CQOSplitWnd::CreatePaneWindow(int nPane, const RECT& rc, UINT nID, LPVOID pParam) {
  if (!m_hWnd || nPane < 0 || nPane >= QO_AREA_MAX_PANES || !m_pPaneClass) return nullptr;
  // The unique_ptr frees an object of the wrong class; once creation starts, ownership passes to
  // the window.
  std::unique_ptr<CObject> obj(m_pPaneClass->CreateObject());
  CWnd* pWnd = obj && obj->IsKindOf(RUNTIME_CLASS(CWnd)) ? static_cast<CWnd*>(obj.get()) : nullptr;
  if (!pWnd) return nullptr;
  // A window that fails in its own creation is destroyed and deletes itself; nothing to free.
  obj.release();
  if (!pWnd->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rc, this, nID,
                      pParam))
    return nullptr;
  // Keeps the next id above any id a caller chose: after 0xE905 it is at least 0xE906, while a
  // lower id leaves it alone.
  m_nNextPaneID = std::max(m_nNextPaneID, nID + 1);
  m_hPanes[nPane] = pWnd->m_hWnd;
  return pWnd;
}

// ---- State ----

CWnd* CQOSplitWnd::GetPaneWnd(int i) const {
  if (i < 0 || i >= QO_AREA_MAX_PANES || !m_hPanes[i]) return nullptr;
  return CWnd::FromHandlePermanent(m_hPanes[i]);
}

void CQOSplitWnd::SetPaneWnd(int i, CWnd* pWnd) {
  if (i >= 0 && i < QO_AREA_MAX_PANES) m_hPanes[i] = pWnd ? pWnd->m_hWnd : nullptr;
}

int CQOSplitWnd::FindPane(const CWnd* pWnd) const {
  // Without the handle check a CWnd that has no window would match an empty slot.
  if (!pWnd || !pWnd->m_hWnd) return -1;
  for (int i = 0; i < GetPaneCount(); ++i)
    if (m_hPanes[i] == pWnd->m_hWnd) return i;
  return -1;
}

// ---- Splitting and merging ----

BOOL CQOSplitWnd::CanSplit(int nPane, int nType) const { return m_area.CanSplit(nPane, nType); }

BOOL CQOSplitWnd::CheckCanSplit(const CWnd* pPane, int nType) const {
  const int i = FindPane(pPane);
  return i >= 0 && ::IsWindow(m_hPanes[i]) && CanSplit(i, nType);
}

BOOL CQOSplitWnd::Split(int nPane, int nType, LPVOID pParam) {
  // The three-way types are refused because just one window is made here; they belong to Split3.
  if (nType != QO_SPLIT_HORZ && nType != QO_SPLIT_VERT) return FALSE;
  if (!m_hWnd || !CanSplit(nPane, nType)) return FALSE;
  const CArea before = m_area;
  m_area.Split(nPane, nType);
  // The new rectangle is taken to be the last one, so the existing panes keep their indices and
  // handles.
  const int added = m_area.m_nCount - 1;
  if (!CreatePaneWindow(added, m_area.m_rect[added], m_nNextPaneID, pParam)) {
    m_area = before;
    return FALSE;
  }
  // The pane that was cut shrinks once the new window exists, so a failure above has no window to
  // move back.
  SetPaneWindowPos(nPane);
  SaveLastArea();
  Invalidate();
  OnAction(QO_SPLIT_ACTION_SPLIT);
  return TRUE;
}

BOOL CQOSplitWnd::Split3(int nPane, int nType, LPVOID pParam1, LPVOID pParam2) {
  if (nType != QO_SPLIT_HORZ3 && nType != QO_SPLIT_VERT3) return FALSE;
  if (!m_hWnd || !CanSplit(nPane, nType)) return FALSE;
  const CArea before = m_area;
  m_area.Split(nPane, nType);
  // Both new rectangles are at the end: with 4 panes before, the new ones are 4 and 5.
  const int first = m_area.m_nCount - 2;
  if (!CreatePaneWindow(first, m_area.m_rect[first], m_nNextPaneID, pParam1)) {
    m_area = before;
    return FALSE;
  }
  if (!CreatePaneWindow(first + 1, m_area.m_rect[first + 1], m_nNextPaneID, pParam2)) {
    // The second window failed, so the first one goes too before the area is put back.
    DestroyPaneWindow(first);
    m_area = before;
    return FALSE;
  }
  SetPaneWindowPos(nPane);
  SaveLastArea();
  Invalidate();
  OnAction(QO_SPLIT_ACTION_SPLIT);
  return TRUE;
}

BOOL CQOSplitWnd::MergedBy(int nPane, int nDir) {
  std::vector<int> grown;
  if (!m_area.MergedBy(nPane, nDir, &grown)) return FALSE;
  // The area has already dropped this pane, so its handle must go before any others are moved, or
  // rectangles and windows would be paired wrongly.
  DestroyPaneWindow(nPane);
  for (int i : grown) SetPaneWindowPos(i);
  SaveLastArea();
  Invalidate();
  OnAction(QO_SPLIT_ACTION_MERGE);
  return TRUE;
}

BOOL CQOSplitWnd::Merge(int nPane, int nDir) {
  std::vector<int> removed;
  int newIndex = -1;
  if (!m_area.Merge(nPane, nDir, &removed, &newIndex)) return FALSE;
  for (int i : removed) DestroyPaneWindow(i);  // descending, so indices stay right
  // The pane that stays can have a lower index once panes before it are gone, so nPane is no
  // longer used.
  SetPaneWindowPos(newIndex);
  SaveLastArea();
  Invalidate();
  OnAction(QO_SPLIT_ACTION_MERGE);
  return TRUE;
}

void CQOSplitWnd::DestroyPaneWindow(int i) {
  if (i < 0 || i >= QO_AREA_MAX_PANES) return;
  const HWND h = m_hPanes[i];
  // The slot is closed before the window is destroyed, so code that runs during the destruction no
  // longer finds the pane. With A, B, C and i = 1 the array becomes A, C, null. The area's count
  // is left to the caller.
  for (int k = i; k + 1 < QO_AREA_MAX_PANES; ++k) m_hPanes[k] = m_hPanes[k + 1];
  m_hPanes[QO_AREA_MAX_PANES - 1] = nullptr;
  if (h && ::IsWindow(h)) ::DestroyWindow(h);
}

// ---- Layout ----

void CQOSplitWnd::ResortPanes() {
  std::vector<int> order;
  m_area.SortPanes(&order);
  HWND sorted[QO_AREA_MAX_PANES] = {};
  // order[i] is the old index of the pane now at i. The copy is needed because writing in place
  // would overwrite handles still to be read: A, B, C with the order 2, 0, 1 becomes C, A, B.
  for (size_t i = 0; i < order.size(); ++i) sorted[i] = m_hPanes[order[i]];
  for (size_t i = 0; i < order.size(); ++i) m_hPanes[i] = sorted[i];
  SaveLastArea();
}

void CQOSplitWnd::SetPaneWindowPos(int i) {
  if (i < 0 || i >= GetPaneCount() || !::IsWindow(m_hPanes[i])) return;
  const CRect& rc = m_area.m_rect[i];
  ::SetWindowPos(m_hPanes[i], nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQOSplitWnd::RecalcLayout() {
  for (int i = 0; i < GetPaneCount(); ++i) SetPaneWindowPos(i);
}

// ---- Virtual operations ----

void CQOSplitWnd::OnAction(int) {}

void CQOSplitWnd::OnDrawPaneBorder(CDC* pDC, CWnd*, const CRect& rc) {
  if (!pDC || GetBorderWidth() <= 0) return;
  CRect frame = rc;
  // The frame lies one pixel outside the pane, where the pane's window does not cover it.
  frame.InflateRect(1, 1);
  pDC->Draw3dRect(&frame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

void CQOSplitWnd::OnInvertTracker(const CRect& rc) {
  if (!m_hWnd || rc.IsRectEmpty()) return;
  CClientDC dc(this);
  // Inverting the same rectangle twice restores the pixels, so each tracker shown must be inverted
  // once more with the same rectangle.
  dc.PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), DSTINVERT);
}

// ---- Handlers ----

int CQOSplitWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  return CWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CQOSplitWnd::OnDestroy() {
  // Ends the drag while the window can still be drawn on and can release the capture.
  if (m_nBarDrag) EndBarDrag(FALSE, m_ptDragStart);
  for (int i = GetPaneCount() - 1; i >= 0; --i) DestroyPaneWindow(i);
  m_area.m_nCount = 0;
  CWnd::OnDestroy();
}

void CQOSplitWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || GetPaneCount() == 0) return;
  if (m_area.m_size == CSize(cx, cy)) return;
  // Scales a copy of the last saved layout, falling back to the current one when the pane counts
  // differ. m_lastArea is not updated here: going from 800 wide to 400 and back starts from the
  // saved layout both times, so rounding does not add up.
  CArea area = m_lastArea.m_nCount == m_area.m_nCount ? m_lastArea : m_area;
  // Too small for the panes: they stay where they are.
  if (!area.Resize(cx, cy)) return;
  m_area = area;
  RecalcLayout();
  Invalidate();
  OnAction(QO_SPLIT_ACTION_SIZE);
}

// OnPaint fills the whole client area, so a separate erase would just flicker.
BOOL CQOSplitWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CQOSplitWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  for (int i = 0; i < GetPaneCount(); ++i) OnDrawPaneBorder(&dc, GetPaneWnd(i), m_area.m_rect[i]);
}

void CQOSplitWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_nBarDrag) {
    CWnd::OnMouseMove(nFlags, point);
    return;
  }
  const bool vert = m_nBarDrag == QO_BAR_VERT;
  const int delta = vert ? point.x - m_ptDragStart.x : point.y - m_ptDragStart.y;
  // The offset is taken from the start of the drag, not from the last move. A bar at 200 with
  // limits 100 and 300, dragged 150 to the right, stops at 300.
  const int pos = std::clamp(m_dragBar.nPos + delta, m_dragBar.nMin, m_dragBar.nMax);
  if (pos == m_nDragPos) return;
  // Removes the old tracker before m_rcTracker changes; the call at the end draws the new one.
  OnInvertTracker(m_rcTracker);
  m_nDragPos = pos;
  m_rcTracker = m_dragBar.rc;
  if (vert)
    m_rcTracker.OffsetRect(pos - m_dragBar.nPos, 0);
  else
    m_rcTracker.OffsetRect(0, pos - m_dragBar.nPos);
  OnInvertTracker(m_rcTracker);
}

void CQOSplitWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  const int kind = m_nBarDrag ? QO_BAR_NONE : m_area.HitTestBar(point);
  CArea::BarInfo bar;
  // Limits that cross leave the bar no room to move, and std::clamp in OnMouseMove needs nMin <=
  // nMax.
  if (kind == QO_BAR_NONE || !m_area.FindBar(point, kind, &bar) || bar.nMin > bar.nMax) {
    CWnd::OnLButtonDown(nFlags, point);
    return;
  }
  m_dragBar = std::move(bar);
  m_nBarDrag = kind;
  m_ptDragStart = point;
  m_nDragPos = m_dragBar.nPos;
  m_rcTracker = m_dragBar.rc;
  // With the capture, moves and the button release arrive even when the mouse is outside the
  // window.
  SetCapture();
  OnInvertTracker(m_rcTracker);
}

void CQOSplitWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_nBarDrag)
    EndBarDrag(TRUE, point);
  else
    CWnd::OnLButtonUp(nFlags, point);
}

void CQOSplitWnd::OnCaptureChanged(CWnd* pWnd) {
  // Another window took the mouse, so the drag is dropped and the layout stays.
  if (m_nBarDrag && pWnd != this) EndBarDrag(FALSE, m_ptDragStart);
  CWnd::OnCaptureChanged(pWnd);
}

void CQOSplitWnd::EndBarDrag(BOOL bApply, CPoint) {
  const int kind = m_nBarDrag;
  OnInvertTracker(m_rcTracker);
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED: OnCaptureChanged would otherwise
  // end the drag a second time and invert the tracker again.
  m_nBarDrag = QO_BAR_NONE;
  if (CWnd::GetCapture() == this) ::ReleaseCapture();
  if (!bApply || m_nDragPos == m_dragBar.nPos) return;
  // The target comes from the clamped bar position and not from the release point. Pressed at x
  // 203 on a bar at 200 and dragged to 300, it is 303.
  CPoint to = m_ptDragStart;
  if (kind == QO_BAR_VERT)
    to.x += m_nDragPos - m_dragBar.nPos;
  else
    to.y += m_nDragPos - m_dragBar.nPos;
  std::vector<int> before, after;
  if (!m_area.AdjustTrackingPanes(m_ptDragStart, to, kind == QO_BAR_HORZ, kind == QO_BAR_VERT,
                                  FALSE, before, after))
    return;
  for (int i : before) SetPaneWindowPos(i);
  for (int i : after) SetPaneWindowPos(i);
  // Sorting comes after the moves, because before and after hold indices from the unsorted order.
  // It also saves the new layout.
  ResortPanes();
  Invalidate();
  OnAction(QO_SPLIT_ACTION_BARS);
}

BOOL CQOSplitWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (pWnd == this) {
    int kind = m_nBarDrag;
    if (!kind) {
      CPoint pt;
      ::GetCursorPos(&pt);
      // The message carries no position, so the cursor's screen position is fetched and converted
      // for the hit test.
      ScreenToClient(&pt);
      kind = m_area.HitTestBar(pt);
    }
    if (kind != QO_BAR_NONE) {
      ::SetCursor(::LoadCursor(nullptr, kind == QO_BAR_VERT ? IDC_SIZEWE : IDC_SIZENS));
      return TRUE;
    }
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
