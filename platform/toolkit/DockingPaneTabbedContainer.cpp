#include "toolkit/DockingPaneTabbedContainer.h"

#include <algorithm>

#include "toolkit/DockingPane.h"
#include "toolkit/DockingPaneManager.h"
#include "toolkit/DockingPaneMiniWnd.h"
#include "toolkit/DrawDefaults.h"
#include "toolkit/TabPaintManager.h"
#include "win/Dc.h"

IMPLEMENT_DYNCREATE(CXTPDockingPaneTabbedContainer, CWnd)

using toolkit::detail::kButtonGap;
using toolkit::detail::kButtonSize;

namespace {

CXTPDockingPane* PaneOf(const CXTPTabManagerItem* item) {
  return item ? reinterpret_cast<CXTPDockingPane*>(item->GetData()) : nullptr;
}

}  // namespace

// Glyphs of the caption buttons, drawn with single pixels so they stay exact.
void CXTPDockingPaneCaptionButton::DrawGlyph(CDC* pDC, COLORREF clr) const {
  if (m_rc.IsRectEmpty()) return;
  CPoint c = m_rc.CenterPoint();
  switch (m_nID) {
    case XTP_IDS_DOCKINGPANE_CLOSE:
      for (int i = -3; i <= 3; ++i) {
        pDC->FillSolidRect(c.x + i, c.y + i, 1, 1, clr);
        pDC->FillSolidRect(c.x + i, c.y - i, 1, 1, clr);
      }
      break;
    case XTP_IDS_DOCKINGPANE_AUTOHIDE:
      pDC->Draw3dRect(c.x - 2, c.y - 4, 5, 6, clr, clr);
      pDC->FillSolidRect(c.x - 4, c.y + 2, 9, 1, clr);
      pDC->FillSolidRect(c.x, c.y + 3, 1, 2, clr);
      break;
    case XTP_IDS_DOCKINGPANE_MENU:
      for (int i = 0; i < 3; ++i) pDC->FillSolidRect(c.x - 2 + i, c.y - 1 + i, 5 - 2 * i, 1, clr);
      break;
    default:
      break;
  }
}

void CXTPDockingPaneCaptionButton::Draw(CDC* pDC, COLORREF clr) const {
  CRect rc = m_rc;
  if (rc.IsRectEmpty()) return;
  if (m_bPressed) pDC->Draw3dRect(&rc, clr, clr);
  DrawGlyph(pDC, clr);
}

// ---- CXTPCaptionButtonTracker ----

CXTPDockingPaneCaptionButton* CXTPCaptionButtonTracker::HitTest(CPoint pt) const {
  for (const auto& b : m_buttons)
    if (!b->m_rc.IsRectEmpty() && b->m_rc.PtInRect(pt)) return b.get();
  return nullptr;
}

bool CXTPCaptionButtonTracker::OnMouseMove(CPoint pt) {
  CXTPDockingPaneCaptionButton* over = HitTest(pt);
  bool changed = false;
  for (const auto& b : m_buttons) {
    // While a press is tracked only its button shows a state.
    const BOOL hot = b.get() == over && (!m_pPressed || m_pPressed == over);
    const BOOL pressed = m_pPressed == b.get() && over == b.get();
    changed |= b->m_bHot != hot || b->m_bPressed != pressed;
    b->m_bHot = hot;
    b->m_bPressed = pressed;
  }
  return changed;
}

bool CXTPCaptionButtonTracker::OnMouseLeave() {
  if (m_pPressed) return false;  // the capture still reports the mouse
  bool changed = false;
  for (const auto& b : m_buttons) {
    changed |= b->m_bHot != FALSE;
    b->m_bHot = FALSE;
  }
  return changed;
}

bool CXTPCaptionButtonTracker::OnButtonDown(CPoint pt) {
  CXTPDockingPaneCaptionButton* b = HitTest(pt);
  if (!b) return false;
  m_pPressed = b;
  OnMouseMove(pt);
  return true;
}

CXTPDockingPaneCaptionButton* CXTPCaptionButtonTracker::OnButtonUp(CPoint pt) {
  CXTPDockingPaneCaptionButton* pressed = m_pPressed;
  m_pPressed = nullptr;
  if (!pressed) return nullptr;
  const bool click = HitTest(pt) == pressed;
  pressed->m_bPressed = FALSE;
  OnMouseMove(pt);
  return click ? pressed : nullptr;
}

bool CXTPCaptionButtonTracker::Cancel() {
  if (!m_pPressed) return false;
  m_pPressed = nullptr;
  for (const auto& b : m_buttons) b->m_bPressed = FALSE;
  return true;
}

CXTPDockingPaneTabbedContainer::CXTPDockingPaneTabbedContainer()
    : CXTPDockingPaneBase(xtpPaneTypeTabbedContainer) {
  // Right to left in the caption.
  for (UINT id :
       {XTP_IDS_DOCKINGPANE_CLOSE, XTP_IDS_DOCKINGPANE_MAXIMIZE, XTP_IDS_DOCKINGPANE_RESTORE,
        XTP_IDS_DOCKINGPANE_AUTOHIDE, XTP_IDS_DOCKINGPANE_MENU})
    m_buttons.push_back(std::make_unique<CXTPDockingPaneCaptionButton>(id, this));
}

CXTPDockingPaneTabbedContainer::~CXTPDockingPaneTabbedContainer() {
  if (m_hWnd) DestroyWindow();
}

std::vector<CXTPDockingPane*> CXTPDockingPaneTabbedContainer::GetPanes() const {
  std::vector<CXTPDockingPane*> panes;
  for (int i = 0; i < GetItemCount(); ++i) panes.push_back(PaneOf(GetItem(i)));
  return panes;
}

CXTPDockingPane* CXTPDockingPaneTabbedContainer::GetSelected() const {
  return PaneOf(GetSelectedItem());
}

BOOL CXTPDockingPaneTabbedContainer::IsFloating() const {
  return m_pParentContainer && m_pParentContainer->GetType() == xtpPaneTypeMiniWnd;
}

void CXTPDockingPaneTabbedContainer::InsertPane(CXTPDockingPane* pPane, int nIndex) {
  if (!pPane || FindItem(reinterpret_cast<DWORD_PTR>(pPane))) return;
  CXTPTabManagerItem* item = InsertItem(nIndex, pPane->GetTabCaption().c_str());
  item->SetData(reinterpret_cast<DWORD_PTR>(pPane));
  if (!m_bSlider) pPane->m_pParentContainer = this;
  if (CWnd* child = pPane->GetChild(); child && m_hWnd) {
    child->ShowWindow(SW_HIDE);
    if (child->GetParent() != this) child->SetParent(this);
  }
  if (!GetSelectedItem()) SetSelectedItem(item);
  RecalcContainerLayout();
}

void CXTPDockingPaneTabbedContainer::RemovePane(CXTPDockingPane* pPane) {
  CXTPTabManagerItem* item = FindItem(reinterpret_cast<DWORD_PTR>(pPane));
  if (!item) return;
  int index = item->GetIndex();
  bool selected = item == GetSelectedItem();
  DeleteItem(index);
  if (selected && GetItemCount() > 0) SetSelectedItem(GetItem(std::min(index, GetItemCount() - 1)));
  RecalcContainerLayout();
}

void CXTPDockingPaneTabbedContainer::SelectPane(CXTPDockingPane* pPane, BOOL bSetFocus) {
  CXTPTabManagerItem* item = FindItem(reinterpret_cast<DWORD_PTR>(pPane));
  if (!item) return;
  SetSelectedItem(item);
  if (bSetFocus)
    if (CWnd* child = pPane->GetChild()) child->SetFocus();
}

void CXTPDockingPaneTabbedContainer::SetSelectedItem(CXTPTabManagerItem* pItem) {
  if (pItem == GetSelectedItem()) return;
  CXTPTabManager::SetSelectedItem(pItem);
  RecalcContainerLayout();
  if (m_hWnd) Invalidate(FALSE);
  if (auto* mini = dynamic_cast<CXTPDockingPaneMiniWnd*>(m_pParentContainer))
    mini->InvalidatePane(TRUE);
  if (m_pManager) m_pManager->ScheduleCheck();
}

void CXTPDockingPaneTabbedContainer::OnItemClick(CXTPTabManagerItem* pItem) {
  CXTPDockingPane* pane = PaneOf(pItem);
  if (pane && m_pManager && !m_bSlider) m_pManager->ShowPane(pane, TRUE);
}

void CXTPDockingPaneTabbedContainer::ShowTitle(BOOL bShow) {
  if (m_bShowTitle == bShow) return;
  m_bShowTitle = bShow;
  RecalcContainerLayout();
}

CXTPDockingPaneCaptionButton* CXTPDockingPaneTabbedContainer::FindCaptionButton(UINT nID) const {
  return FindCaptionButtonIn(m_buttons, nID);
}

CXTPDockingPaneCaptionButton* CXTPDockingPaneTabbedContainer::AddCaptionButton(UINT nID) {
  bool added = false;
  CXTPDockingPaneCaptionButton* b = AddCaptionButtonTo(m_buttons, nID, this, &added);
  if (added) RecalcContainerLayout();
  return b;
}

BOOL CXTPDockingPaneTabbedContainer::IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) {
  CXTPDockingPane* sel = GetSelected();
  DWORD options = sel ? sel->GetOptions() : 0;
  switch (pButton->GetID()) {
    case XTP_IDS_DOCKINGPANE_CLOSE:
      return (options & xtpPaneNoCloseable) == 0;
    case XTP_IDS_DOCKINGPANE_AUTOHIDE:
      return (options & xtpPaneNoHideable) == 0 && !IsFloating();
    case XTP_IDS_DOCKINGPANE_MAXIMIZE:
    case XTP_IDS_DOCKINGPANE_RESTORE:
      return FALSE;
    case XTP_IDS_DOCKINGPANE_MENU:
      return (options & xtpPaneHasMenuButton) != 0;
    default:
      return TRUE;
  }
}

void CXTPDockingPaneTabbedContainer::OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) {
  CXTPDockingPaneManager* manager = m_pManager;
  CXTPDockingPane* sel = GetSelected();
  if (!manager || !sel) return;
  switch (pButton->GetID()) {
    case XTP_IDS_DOCKINGPANE_CLOSE:
      if (manager->IsCloseGroupOnButtonClick() && !m_bSlider) {
        for (CXTPDockingPane* pane : GetPanes()) manager->ClosePane(pane);
      } else {
        manager->ClosePane(sel);
      }
      return;
    case XTP_IDS_DOCKINGPANE_AUTOHIDE:
      if (m_bSlider || !manager->IsHideGroupOnButtonClick())
        manager->ToggleAutoHide(sel);
      else
        manager->ToggleAutoHide(this);
      return;
    default:
      return;
  }
}

void CXTPDockingPaneTabbedContainer::OnSizeParent(CRect rect) {
  CXTPDockingPaneBase::OnSizeParent(rect);
  if (m_hWnd) {
    CRect now;
    GetWindowRect(&now);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&now);
    if (now != rect) MoveWindow(&rect);
  }
  RecalcContainerLayout();
  if (CXTPDockingPane* sel = GetSelected()) sel->OnSizeParent(rect);
}

void CXTPDockingPaneTabbedContainer::RecalcContainerLayout() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  CXTPDockingPane* sel = GetSelected();
  const bool caption =
      m_bShowTitle && !IsFloating() && !(sel && (sel->GetOptions() & xtpPaneNoCaption));
  CXTPDockingPaneTheme* theme = m_pManager ? m_pManager->GetPaintManager() : nullptr;
  m_bVerticalCaption = caption && theme && !m_bSlider && theme->IsCaptionVertical(rc.Size());
  CRect body = rc;
  if (m_bVerticalCaption) {
    const int width = theme->GetVerticalCaptionWidth();
    m_rcCaption = CRect(rc.left, rc.top, std::min<LONG>(rc.right, rc.left + width), rc.bottom);
    body.left = m_rcCaption.right;
    int y = m_rcCaption.top + kButtonGap;
    const int cx = (m_rcCaption.left + m_rcCaption.right) / 2;
    for (const auto& b : m_buttons) {
      if (IsCaptionButtonVisible(b.get())) {
        b->m_rc = CRect(cx - kButtonSize / 2, y, cx + kButtonSize / 2, y + kButtonSize);
        y += kButtonSize + kButtonGap;
      } else {
        b->m_rc.SetRectEmpty();
      }
    }
  } else {
    const int height = theme ? theme->GetCaptionHeight() : 18;
    m_rcCaption = caption
                      ? CRect(rc.left, rc.top, rc.right, std::min<LONG>(rc.bottom, rc.top + height))
                      : CRect();
    if (caption) body.top = m_rcCaption.bottom;
    int x = m_rcCaption.right - kButtonGap;
    const int cy = (m_rcCaption.top + m_rcCaption.bottom) / 2;
    for (const auto& b : m_buttons) {
      if (caption && IsCaptionButtonVisible(b.get())) {
        b->m_rc = CRect(x - kButtonSize, cy - kButtonSize / 2, x, cy + kButtonSize / 2);
        x -= kButtonSize + kButtonGap;
      } else {
        b->m_rc.SetRectEmpty();
      }
    }
  }
  // ShowTabs lays out again itself when it changes; the plain case lays out here.
  const BOOL tabs = GetItemCount() > ((theme && theme->m_bDrawSingleTab) ? 0 : 1);
  if (IsShowTabs() != tabs) {
    Reposition(body);
    ShowTabs(tabs);
  } else {
    Reposition(body);
  }
  PositionPaneWindows();
}

void CXTPDockingPaneTabbedContainer::PositionPaneWindows() {
  if (!m_hWnd) return;
  CXTPDockingPane* sel = GetSelected();
  for (CXTPDockingPane* pane : GetPanes()) {
    CWnd* child = pane->GetChild();
    if (!child) continue;
    if (child->GetParent() != this) child->SetParent(this);
    if (pane != sel) {
      if (child->GetStyle() & WS_VISIBLE) child->ShowWindow(SW_HIDE);
      continue;
    }
    CRect rc = GetTabClientRect();
    CRect now;
    child->GetWindowRect(&now);
    ScreenToClient(&now);
    if (now != rc) child->MoveWindow(&rc);
    if (!(child->GetStyle() & WS_VISIBLE)) child->ShowWindow(SW_SHOWNA);
  }
}

void CXTPDockingPaneTabbedContainer::RedrawControl() {
  if (m_hWnd) Invalidate(FALSE);
}

void CXTPDockingPaneTabbedContainer::OnSelectionChanged() { PositionPaneWindows(); }

LRESULT CXTPDockingPaneTabbedContainer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND || message == WM_NOTIFY) {
    // The panes' windows talk to the frame, as they did before they were docked.
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result)) return result;
    CWnd* site = m_pManager ? m_pManager->GetSite() : nullptr;
    return site ? site->SendMessage(message, wParam, lParam) : 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CXTPDockingPaneTabbedContainer::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CXTPDockingPaneTheme* theme = m_pManager ? m_pManager->GetPaintManager() : nullptr;
  dc.FillSolidRect(&rc, GetPaneFaceColor(m_pManager));
  CXTPDockingPane* sel = GetSelected();
  if (!m_rcCaption.IsRectEmpty()) {
    const bool active = sel && m_pManager && m_pManager->GetActivePane() == sel &&
                        (!theme || theme->m_bHighlightActiveCaption);
    COLORREF back = theme ? (active ? theme->m_clrActiveCaption : theme->m_clrInactiveCaption)
                          : GetSysColor(COLOR_INACTIVECAPTION);
    COLORREF text = theme ? (active ? theme->m_clrActiveCaptionText : theme->m_clrCaptionText)
                          : GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    dc.FillSolidRect(&m_rcCaption, back);
    CRect rcText = m_rcCaption;
    if (m_bVerticalCaption) {
      rcText.top += 4;
      for (const auto& b : m_buttons)
        if (!b->m_rc.IsRectEmpty()) rcText.top = std::max(rcText.top, b->m_rc.bottom + kButtonGap);
    } else {
      rcText.left += 4;
      for (const auto& b : m_buttons)
        if (!b->m_rc.IsRectEmpty())
          rcText.right = std::min(rcText.right, b->m_rc.left - kButtonGap);
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(text);
    if (sel && m_bVerticalCaption && rcText.Height() > 0) {
      LOGFONT lf = theme->m_lfCaptionVertical;
      if (theme->m_bUseBoldCaptionFont) lf.lfWeight = FW_BOLD;
      XTPDrawVerticalText(&dc, sel->GetTitle(), rcText, lf, DT_END_ELLIPSIS);
    } else if (sel && rcText.Width() > 0) {
      CFont font;
      if (theme) {
        LOGFONT lf = theme->m_lfCaption;
        if (theme->m_bUseBoldCaptionFont) lf.lfWeight = FW_BOLD;
        font.CreateFontIndirect(&lf);
      }
      CFont* old = theme ? dc.SelectObject(&font) : nullptr;
      dc.DrawText(sel->GetTitle(), &rcText,
                  DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
      if (old) dc.SelectObject(old);
    }
    for (const auto& b : m_buttons) {
      if (theme)
        theme->DrawCaptionButton(&dc, b.get(), text);
      else
        b->Draw(&dc, text);
    }
  }
  DrawTabs(&dc);
}

BOOL CXTPDockingPaneTabbedContainer::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPDockingPaneTabbedContainer::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  RecalcContainerLayout();
  Invalidate(FALSE);
}

void CXTPDockingPaneTabbedContainer::OnLButtonDown(UINT, CPoint point) {
  if (m_tracker.OnButtonDown(point)) {
    SetCapture();
    Invalidate(FALSE);
    return;
  }
  PerformClick(point);
}

void CXTPDockingPaneTabbedContainer::OnLButtonUp(UINT, CPoint point) {
  if (!m_tracker.IsTracking()) return;
  CXTPDockingPaneCaptionButton* clicked = m_tracker.OnButtonUp(point);
  if (GetCapture() == this) ::ReleaseCapture();
  Invalidate(FALSE);
  // The handler may retire this container: nothing of it is touched afterwards.
  if (clicked) OnCaptionButtonClick(clicked);
}

void CXTPDockingPaneTabbedContainer::OnMouseMove(UINT, CPoint point) {
  if (!m_tracker.OnMouseMove(point)) return;
  if (m_tracker.HitTest(point) && !m_tracker.IsTracking()) {
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
  }
  Invalidate(FALSE);
}

void CXTPDockingPaneTabbedContainer::OnMouseLeave() {
  if (m_tracker.OnMouseLeave()) Invalidate(FALSE);
}

void CXTPDockingPaneTabbedContainer::OnCaptureChanged(CWnd* pWnd) {
  if (pWnd != this && m_tracker.Cancel()) Invalidate(FALSE);
  CWnd::OnCaptureChanged(pWnd);
}

void CXTPDockingPaneTabbedContainer::OnLButtonDblClk(UINT, CPoint point) {
  if (!m_rcCaption.PtInRect(point) || !m_pManager || m_bSlider) return;
  CXTPDockingPane* sel = GetSelected();
  if (sel && !(sel->GetOptions() & xtpPaneNoFloatable)) m_pManager->ToggleDocking(this);
}
