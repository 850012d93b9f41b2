#include "qo/pane/PageTabBar.h"

#include "qo/document/ColorScheme.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {
constexpr int kSlotBarBack = 20;
}

CPageTabBar::CPageTabBar(BOOL bHorizontal)
    : m_bHorizontal(bHorizontal), m_crBack(GetSysColor(COLOR_BTNFACE)) {}

BOOL CPageTabBar::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CWnd::PreCreateWindow(cs);
}

BOOL CPageTabBar::InsertTab(int nIndex, const std::string& name) {
  if (nIndex < 0 || nIndex > GetTabCount())
    m_tabs.push_back(name);
  else
    m_tabs.insert(m_tabs.begin() + nIndex, name);
  if (m_nActive < 0) m_nActive = 0;
  return TRUE;
}

void CPageTabBar::RemoveTab(int nIndex) {
  if (nIndex < 0 || nIndex >= GetTabCount()) return;
  m_tabs.erase(m_tabs.begin() + nIndex);
  if (m_nActive >= GetTabCount()) m_nActive = GetTabCount() - 1;
  RecalcLayout();
}

void CPageTabBar::SetTabName(const std::string& name, int nIndex) {
  if (nIndex >= 0 && nIndex < GetTabCount()) m_tabs[static_cast<size_t>(nIndex)] = name;
}

BOOL CPageTabBar::GetTabName(int nIndex, std::string& text) const {
  if (nIndex < 0 || nIndex >= GetTabCount()) return FALSE;
  text = m_tabs[static_cast<size_t>(nIndex)];
  return TRUE;
}

BOOL CPageTabBar::SetActiveTab(int nIndex, BOOL bNotify) {
  if (nIndex < 0 || nIndex >= GetTabCount()) return FALSE;
  m_nActive = nIndex;
  if (m_hWnd) RecalcLayout();
  if (bNotify && m_hWnd) {
    if (CWnd* owner = GetParent())
      owner->SendMessage(m_bHorizontal ? QOM_MODE_TAB_PICKED : QOM_PAGE_TAB_PICKED,
                         static_cast<WPARAM>(nIndex), 0);
  }
  return TRUE;
}

void CPageTabBar::SetBarFont(CFont* pFont, BOOL bRedraw) {
  m_pFont = pFont;
  if (bRedraw && m_hWnd) {
    Invalidate();
    UpdateWindow();
  }
}

void CPageTabBar::ApplyColours(const CColorScheme* pColors) {
  if (!pColors) return;
  m_crBack = pColors->GetColor(kSlotBarBack);
  if (m_hWnd) Invalidate();
}

void CPageTabBar::RecalcLayout() {
  if (m_hWnd) Invalidate(FALSE);
}

void CPageTabBar::DrawBar(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, m_crBack);
}

void CPageTabBar::OnPaint() {
  CPaintDC dc(this);
  DrawBar(&dc);
}

BOOL CPageTabBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CPageTabBar::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) RecalcLayout();
}
