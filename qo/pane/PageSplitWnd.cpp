/*
 * Runs the splitter window of one page: dragging bars, undoing drags, zooming one pane over the
 * others and painting the ground behind them. Mouse messages go on to the base class unless a pane
 * is zoomed or the page set is locked. A button press that starts a drag first records the layout
 * and tells the pane frames; the release tells them again with 0. While a pane is zoomed the
 * stored layout is left alone, and ZoomPane brings it up to date when the zoom ends. The page view
 * is found through the parent window and receives the layout actions.
 */
#include "qo/pane/PageSplitWnd.h"

#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/base/MainFrameHost.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "win/Dc.h"

IMPLEMENT_DYNCREATE(CPageSplitWnd, CQOSplitWnd)

namespace {
constexpr int kSlotPageBackground = 0;
constexpr int kSlotDisplayMode2 = 2;
}  // namespace

CPageSplitWnd::CPageSplitWnd() = default;

CPageSplitWnd::~CPageSplitWnd() { ClearUndoHistory(); }

CPageViewWnd* CPageSplitWnd::GetPageView() const {
  return DYNAMIC_DOWNCAST(CPageViewWnd, GetParent());
}

CPageSet* CPageSplitWnd::GetPageSet() const {
  CPageViewWnd* view = GetPageView();
  return view ? view->GetPageSet() : nullptr;
}

// A splitter without a page view or page set counts as locked, so no drag can start there.
BOOL CPageSplitWnd::IsMouseLocked() const {
  CPageSet* set = GetPageSet();
  return !set || set->m_nLock;
}

// ---- Zoom ----

void CPageSplitWnd::PlaceZoomed() {
  if (!m_pZoomed || !m_pZoomed->GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(GetBorderWidth(), GetBorderWidth());
  m_pZoomed->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                          SWP_NOACTIVATE | SWP_NOZORDER);
}

void CPageSplitWnd::ZoomPane(CWnd* pPane, BOOL bZoom) {
  if (bZoom) {
    if (!pPane || !pPane->GetSafeHwnd() || FindPane(pPane) < 0) return;
    m_pZoomed = pPane;
    // The rectangle must be saved before PlaceZoomed moves the pane. It is kept in client
    // coordinates because SetWindowPos places a child window relative to its parent's client area.
    pPane->GetWindowRect(&m_rcSaved);
    ScreenToClient(&m_rcSaved);
    PlaceZoomed();
    for (int i = 0; i < GetPaneCount(); ++i) {
      CWnd* other = GetPaneWnd(i);
      if (other && other != pPane) other->ShowWindow(SW_HIDE);
    }
    return;
  }
  if (!m_pZoomed) return;
  if (m_pZoomed->GetSafeHwnd())
    m_pZoomed->SetWindowPos(nullptr, m_rcSaved.left, m_rcSaved.top, m_rcSaved.Width(),
                            m_rcSaved.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
  for (int i = 0; i < GetPaneCount(); ++i) {
    CWnd* other = GetPaneWnd(i);
    if (other && other != m_pZoomed) other->ShowWindow(SW_SHOW);
  }
  m_pZoomed = nullptr;
  m_rcSaved.SetRectEmpty();
  // The split window may have changed size while the pane covered it.
  CRect rc;
  // OnSize bypasses the base class during a zoom, so the area may still have the size from before
  // it; the missed resize is made up here.
  GetClientRect(&rc);
  if (!rc.IsRectEmpty() && rc.Size() != GetArea().m_size)
    CQOSplitWnd::OnSize(0, rc.Width(), rc.Height());
}

// ---- Undo ----

void CPageSplitWnd::PushUndo() {
  auto entry = std::make_unique<UndoEntry>();
  for (int i = 0; i < QO_AREA_MAX_PANES; ++i) {
    CWnd* pane = GetPaneWnd(i);
    entry->panes[i] = pane ? pane->GetSafeHwnd() : nullptr;
    entry->rects[i] = GetArea().m_rect[i];
  }
  entry->size = GetArea().m_size;
  // A full history drops its oldest entry, and the position moves down with it: 10 becomes 9, and
  // the new entry brings it back to 10.
  if (m_nHistoryPos >= kMaxUndo) {
    m_history.erase(m_history.begin());
    --m_nHistoryPos;
  }
  // Entries at or above the position were already undone. With 5 entries and position 3, two are
  // cut before the new one is added.
  m_history.resize(static_cast<size_t>(m_nHistoryPos));
  m_history.push_back(std::move(entry));
  ++m_nHistoryPos;
}

// Steps back one drag. The entry stays in the history until the next PushUndo cuts it off; only
// the position moves.
void CPageSplitWnd::Undo() {
  if (m_nHistoryPos <= 0) return;
  const UndoEntry& entry = *m_history[static_cast<size_t>(m_nHistoryPos - 1)];
  for (int i = 0; i < GetPaneCount(); ++i) {
    const CRect& rc = entry.rects[i];
    // A pane window that went away since keeps its place empty.
    CWnd* pane = ::IsWindow(entry.panes[i]) ? CWnd::FromHandlePermanent(entry.panes[i]) : nullptr;
    SetPaneRect(i, rc);
    SetPaneWnd(i, pane);
    if (pane) pane->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER);
  }
  --m_nHistoryPos;
  // The restored rectangles belong to the recorded size, so the area must carry that size before
  // Resize scales them to the client area.
  GetArea().m_size = entry.size;
  ResortPanes();
  // Recorded at another size: scale the layout to the one the window has now.
  CRect client;
  GetClientRect(&client);
  if (!client.IsRectEmpty() && client.Size() != entry.size &&
      GetArea().Resize(client.Width(), client.Height())) {
    SaveLastArea();
    RecalcLayout();
  }
  Invalidate();
  OnAction(QO_SPLIT_ACTION_BARS);
}

void CPageSplitWnd::ClearUndoHistory() {
  m_history.clear();
  m_nHistoryPos = 0;
}

// The bar is looked up at y = 1 on the old right edge. No undo entry is recorded for this move.
void CPageSplitWnd::MoveVerticalBar(const CRect& rcOld, const CRect& rcNew, UINT) {
  std::vector<int> before, after;
  if (!GetArea().AdjustTrackingPanes(CPoint(rcOld.right, 1), CPoint(rcNew.right, 1), FALSE, TRUE,
                                     FALSE, before, after))
    return;
  for (int i : before) SetPaneWindowPos(i);
  for (int i : after) SetPaneWindowPos(i);
  ResortPanes();
  Invalidate();
  OnAction(QO_SPLIT_ACTION_BARS);
}

// ---- Hooks ----

void CPageSplitWnd::OnAction(int nAction) {
  if (CPageViewWnd* view = GetPageView()) view->OnSplitAction(nAction);
}

void CPageSplitWnd::OnDrawPaneBorder(CDC* pDC, CWnd* pPane, const CRect& rc) {
  if (CPageViewWnd* view = GetPageView()) view->DrawPaneBorder(pDC, pPane, rc);
}

void CPageSplitWnd::NotifyBarDrag(int nValue) {
  for (int i = 0; i < GetPaneCount(); ++i)
    if (auto* frame = DYNAMIC_DOWNCAST(CPaneFrame, GetPaneWnd(i))) frame->NotifyBarDrag(nValue);
}

// ---- Messages ----

BOOL CPageSplitWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CPageSplitWnd::OnSize(UINT nType, int cx, int cy) {
  if (m_pZoomed) {
    // Skips the split window's own handler, which would lay out the hidden panes.
    CWnd::OnSize(nType, cx, cy);
    PlaceZoomed();
    OnAction(QO_SPLIT_ACTION_SIZE);
    return;
  }
  CQOSplitWnd::OnSize(nType, cx, cy);
}

void CPageSplitWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_pZoomed || IsMouseLocked()) return;
  CQOSplitWnd::OnMouseMove(nFlags, point);
}

void CPageSplitWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_pZoomed || IsMouseLocked()) return;
  CQOSplitWnd::OnLButtonDown(nFlags, point);
  // The drag value is known only after the base class has tested the point against the bars.
  const int drag = GetBarDrag();
  if (drag) {
    // Nothing has moved yet: the layout recorded is the one before the drag.
    PushUndo();
    NotifyBarDrag(drag);
  }
}

void CPageSplitWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (IsMouseLocked()) return;
  if (GetBarDrag()) NotifyBarDrag(0);
  CQOSplitWnd::OnLButtonUp(nFlags, point);
}

void CPageSplitWnd::OnPaint() {
  // Constructed before the early return because it validates the update region; otherwise Windows
  // would keep sending WM_PAINT.
  CPaintDC dc(this);
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  CColorScheme* colors = frame ? frame->GetColorTable() : nullptr;
  if (!colors) return;
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(
      &rc, colors->GetColor(frame->IsDisplayMode2() ? kSlotDisplayMode2 : kSlotPageBackground));
}
