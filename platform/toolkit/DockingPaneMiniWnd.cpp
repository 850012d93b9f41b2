#include "toolkit/DockingPaneMiniWnd.h"

#include <algorithm>

#include "toolkit/DockingPane.h"
#include "toolkit/DockingPaneManager.h"
#include "toolkit/DockingPaneTabbedContainer.h"
#include "toolkit/DrawDefaults.h"
#include "win/Dc.h"

IMPLEMENT_DYNCREATE(CXTPDockingPaneMiniWnd, CWnd)

using toolkit::detail::kButtonGap;
using toolkit::detail::kButtonSize;

CXTPDockingPaneMiniWnd::CXTPDockingPaneMiniWnd() : CXTPDockingPaneBase(xtpPaneTypeMiniWnd) {
  m_buttons.push_back(
      std::make_unique<CXTPDockingPaneCaptionButton>(XTP_IDS_DOCKINGPANE_CLOSE, this));
}

CXTPDockingPaneMiniWnd::~CXTPDockingPaneMiniWnd() {
  if (m_hWnd) DestroyWindow();
}

BOOL CXTPDockingPaneMiniWnd::CreateFrame(CWnd* pSite, const CRect& rcScreen) {
  return CreateEx(WS_EX_TOOLWINDOW, nullptr, "", WS_POPUP | WS_THICKFRAME | WS_CLIPCHILDREN,
                  rcScreen, pSite, 0);
}

CXTPDockingPaneCaptionButton* CXTPDockingPaneMiniWnd::FindCaptionButton(UINT nID) const {
  return FindCaptionButtonIn(m_buttons, nID);
}

CXTPDockingPaneCaptionButton* CXTPDockingPaneMiniWnd::AddCaptionButton(UINT nID) {
  bool added = false;
  CXTPDockingPaneCaptionButton* b = AddCaptionButtonTo(m_buttons, nID, this, &added);
  if (added) RecalcMiniLayout();
  return b;
}

BOOL CXTPDockingPaneMiniWnd::IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) {
  if (pButton->GetID() != XTP_IDS_DOCKINGPANE_CLOSE) return TRUE;
  CXTPDockingPane* sel = m_pTopContainer ? m_pTopContainer->GetSelected() : nullptr;
  return !(sel && (sel->GetOptions() & xtpPaneNoCloseable));
}

void CXTPDockingPaneMiniWnd::OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) {
  if (pButton->GetID() != XTP_IDS_DOCKINGPANE_CLOSE || !m_pManager || !m_pTopContainer) return;
  CXTPDockingPaneManager* manager = m_pManager;
  for (CXTPDockingPane* pane : m_pTopContainer->GetPanes()) manager->ClosePane(pane);
}

void CXTPDockingPaneMiniWnd::InvalidatePane(BOOL) {
  CXTPDockingPane* sel = m_pTopContainer ? m_pTopContainer->GetSelected() : nullptr;
  if (m_hWnd) {
    std::string title = sel ? sel->GetTitle() : std::string();
    std::string now;
    GetWindowText(now);
    if (now != title) SetWindowText(title.c_str());
  }
  RecalcMiniLayout();
  if (m_hWnd) Invalidate(FALSE);
}

void CXTPDockingPaneMiniWnd::RecalcMiniLayout() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const int height = m_pManager ? m_pManager->GetPaintManager()->GetCaptionHeight() : 18;
  m_rcCaption = CRect(rc.left, rc.top, rc.right, std::min<LONG>(rc.bottom, rc.top + height));
  int x = m_rcCaption.right - kButtonGap;
  const int cy = (m_rcCaption.top + m_rcCaption.bottom) / 2;
  for (const auto& b : m_buttons) {
    if (IsCaptionButtonVisible(b.get())) {
      b->m_rc = CRect(x - kButtonSize, cy - kButtonSize / 2, x, cy + kButtonSize / 2);
      x -= kButtonSize + kButtonGap;
    } else {
      b->m_rc.SetRectEmpty();
    }
  }
  if (m_pTopContainer) {
    CRect body = rc;
    body.top = m_rcCaption.bottom;
    m_pTopContainer->OnSizeParent(body);
  }
}

void CXTPDockingPaneMiniWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CXTPDockingPaneTheme* theme = m_pManager ? m_pManager->GetPaintManager() : nullptr;
  dc.FillSolidRect(&rc, GetPaneFaceColor(m_pManager));
  COLORREF back = theme ? theme->m_clrInactiveCaption : GetSysColor(COLOR_INACTIVECAPTION);
  COLORREF text = theme ? theme->m_clrCaptionText : GetSysColor(COLOR_INACTIVECAPTIONTEXT);
  dc.FillSolidRect(&m_rcCaption, back);
  CXTPDockingPane* sel = m_pTopContainer ? m_pTopContainer->GetSelected() : nullptr;
  CRect rcText = m_rcCaption;
  rcText.left += 4;
  for (const auto& b : m_buttons)
    if (!b->GetRect().IsRectEmpty())
      rcText.right = std::min(rcText.right, b->GetRect().left - kButtonGap);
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
  for (const auto& b : m_buttons) {
    if (theme)
      theme->DrawCaptionButton(&dc, b.get(), text);
    else
      b->Draw(&dc, text);
  }
}

BOOL CXTPDockingPaneMiniWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPDockingPaneMiniWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  RecalcMiniLayout();
  Invalidate(FALSE);
}

void CXTPDockingPaneMiniWnd::OnLButtonDown(UINT, CPoint point) {
  if (m_tracker.OnButtonDown(point)) {
    SetCapture();
    Invalidate(FALSE);
    return;
  }
  if (m_rcCaption.PtInRect(point)) {
    m_bMoving = true;
    m_ptGrab = point;
    SetCapture();
  }
}

void CXTPDockingPaneMiniWnd::OnMouseMove(UINT, CPoint point) {
  if (!m_bMoving) {
    if (!m_tracker.OnMouseMove(point)) return;
    if (m_tracker.HitTest(point) && !m_tracker.IsTracking()) {
      TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
      ::TrackMouseEvent(&tme);
    }
    Invalidate(FALSE);
    return;
  }
  CRect rc;
  GetWindowRect(&rc);
  CPoint screen = point;
  ClientToScreen(&screen);
  SetWindowPos(nullptr, screen.x - m_ptGrab.x, screen.y - m_ptGrab.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CXTPDockingPaneMiniWnd::OnLButtonUp(UINT, CPoint point) {
  if (m_tracker.IsTracking()) {
    CXTPDockingPaneCaptionButton* clicked = m_tracker.OnButtonUp(point);
    if (GetCapture() == this) ::ReleaseCapture();
    Invalidate(FALSE);
    // The handler may close this frame: nothing of it is touched afterwards.
    if (clicked) OnCaptionButtonClick(clicked);
    return;
  }
  if (!m_bMoving) return;
  m_bMoving = false;
  ::ReleaseCapture();
}

void CXTPDockingPaneMiniWnd::OnMouseLeave() {
  if (m_tracker.OnMouseLeave()) Invalidate(FALSE);
}

void CXTPDockingPaneMiniWnd::OnCaptureChanged(CWnd* pWnd) {
  if (pWnd != this && m_tracker.Cancel()) Invalidate(FALSE);
  CWnd::OnCaptureChanged(pWnd);
}

void CXTPDockingPaneMiniWnd::OnLButtonDblClk(UINT, CPoint point) {
  if (!m_rcCaption.PtInRect(point) || !m_pManager || !m_pTopContainer) return;
  m_pManager->ToggleDocking(m_pTopContainer);
}

void CXTPDockingPaneMiniWnd::OnClose() {
  if (CXTPDockingPaneCaptionButton* b = FindCaptionButton(XTP_IDS_DOCKINGPANE_CLOSE))
    OnCaptionButtonClick(b);
}

LRESULT CXTPDockingPaneMiniWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND || message == WM_NOTIFY) {
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result)) return result;
    CWnd* site = m_pManager ? m_pManager->GetSite() : nullptr;
    return site ? site->SendMessage(message, wParam, lParam) : 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
