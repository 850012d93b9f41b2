#include "toolkit/DockingPaneTabbedContainer.h"

#include <algorithm>

#include "toolkit/DockingPane.h"
#include "toolkit/DockingPaneManager.h"
#include "toolkit/DockingPaneMiniWnd.h"
#include "toolkit/DrawDefaults.h"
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
void CXTPDockingPaneCaptionButton::Draw(CDC* pDC, COLORREF clr) const {
  CRect rc = m_rc;
  if (rc.IsRectEmpty()) return;
  if (m_bPressed) pDC->Draw3dRect(&rc, clr, clr);
  CPoint c = rc.CenterPoint();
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
      pDC->Draw3dRect(c.x - 3, c.y - 3, 7, 7, clr, clr);
      break;
  }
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
  const int height = m_pManager ? m_pManager->GetPaintManager()->GetCaptionHeight() : 18;
  m_rcCaption = caption
                    ? CRect(rc.left, rc.top, rc.right, std::min<LONG>(rc.bottom, rc.top + height))
                    : CRect();
  CRect body = rc;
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
  // ShowTabs lays out again itself when it changes; the plain case lays out here.
  const BOOL tabs = GetItemCount() > 1;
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
    const bool active = sel && m_pManager && m_pManager->GetActivePane() == sel;
    COLORREF back = theme ? (active ? theme->m_clrActiveCaption : theme->m_clrInactiveCaption)
                          : GetSysColor(COLOR_INACTIVECAPTION);
    COLORREF text = theme ? (active ? theme->m_clrActiveCaptionText : theme->m_clrCaptionText)
                          : GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    dc.FillSolidRect(&m_rcCaption, back);
    CRect rcText = m_rcCaption;
    rcText.left += 4;
    for (const auto& b : m_buttons)
      if (!b->m_rc.IsRectEmpty()) rcText.right = std::min(rcText.right, b->m_rc.left - kButtonGap);
    if (sel && rcText.Width() > 0) {
      CFont font;
      if (theme) font.CreateFontIndirect(&theme->m_lfCaption);
      CFont* old = theme ? dc.SelectObject(&font) : nullptr;
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextColor(text);
      dc.DrawText(sel->GetTitle(), &rcText,
                  DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
      if (old) dc.SelectObject(old);
    }
    for (const auto& b : m_buttons) b->Draw(&dc, text);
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
  for (const auto& b : m_buttons) {
    if (!b->m_rc.IsRectEmpty() && b->m_rc.PtInRect(point)) {
      // The handler may retire this container: nothing of it is touched afterwards.
      OnCaptionButtonClick(b.get());
      return;
    }
  }
  PerformClick(point);
}

void CXTPDockingPaneTabbedContainer::OnLButtonDblClk(UINT, CPoint point) {
  if (!m_rcCaption.PtInRect(point) || !m_pManager || m_bSlider) return;
  CXTPDockingPane* sel = GetSelected();
  if (sel && !(sel->GetOptions() & xtpPaneNoFloatable)) m_pManager->ToggleDocking(this);
}
