#include "qo/report/ViewTabContainer.h"

#include <cstdio>
#include <memory>

#include "qo/report/ViewNotBuilt.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeLog.h"
#include "toolkit/PropExchange.h"
#include "win/Dc.h"
#include "win/Frame.h"
#include "win/MulDiv.h"

IMPLEMENT_DYNCREATE(CViewTabContainer, CViewBase)

CViewTabContainer::CViewTabContainer() = default;
CViewTabContainer::~CViewTabContainer() = default;

int CViewTabContainer::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewBase::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTabCtrlId)) return -1;
  SetTabPaintFont(&m_tab, m_tabFont);
  return 0;
}

BOOL SetTabPaintFont(CWnd* pTab, CFont& font, const LOGFONT* pGiven) {
  if (!pTab || !pTab->m_hWnd) return FALSE;
  LOGFONT lf{};
  if (pGiven) {
    lf = *pGiven;
  } else {
    if (!SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0)) return FALSE;
    CDC screen;
    const int dpi = screen.CreateCompatibleDC(nullptr) ? screen.GetDeviceCaps(LOGPIXELSY) : 96;
    // Font heights are negative: 2 points more is 2 minus the (negative) point size.
    const int points = MulDiv(lf.lfHeight, 72, dpi);
    lf.lfHeight = -MulDiv(2 - points, dpi, 72);
  }
  font.DeleteObject();
  if (!font.CreateFontIndirect(&lf)) return FALSE;
  pTab->SetFont(&font);
  return TRUE;
}

void CViewTabContainer::LoadViewState(CXTPPropExchange* pPX) {
  if (!pPX) return;
  DWORD initView = 0;
  if (pPX->IsStoring()) {
    const int sel = m_tab.m_hWnd ? m_tab.GetCurSel() : -1;
    initView = sel < 0 ? 0 : static_cast<DWORD>(sel);
    PX_DWord(pPX, "InitView", initView, 0);
    return;
  }
  PX_DWord(pPX, "InitView", initView, 0);
  if (GetTabCount() == 0) {
    for (int i = 0; i < m_nViewType; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%d", "View-", i);
      // The section is the caller's to delete.
      std::unique_ptr<CXTPPropExchange> owned(pPX->GetSection(name));
      CXTPPropExchange* section = owned.get();
      if (!section) return;
      section->SetCompactMode(TRUE);
      std::string className;
      PX_String(section, "Class", className, "");
      CRuntimeClass* pClass = CRuntimeClass::FromName(className.c_str());
      // A tab of a view class this program does not have yet says so, and the tabs after it
      // still come; any other class fails the load (the tabs made so far stay, and the first,
      // selected when it was added, stays shown).
      if (!pClass && !className.empty()) {
        TradeLog().Write(QOLOG_INFO, "CViewTabContainer: tab %d, view %s not available", i,
                         className.c_str());
        pClass = RUNTIME_CLASS(CViewNotBuilt);
      }
      if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CViewBase))) return;
      DWORD footer = 0;
      DWORD viewData = 0;
      std::string caption;
      int icon = -1;
      PX_DWord(section, "Footer", footer, 0);
      PX_String(section, "Description", caption, "");
      PX_Int(section, "IconIndex", icon, -1);
      PX_DWord(section, "ViewData", viewData, 0);
      if (!AddTabView(pClass, caption, static_cast<int>(viewData), section)) return;
      m_footers.push_back(footer != 0);
    }
  }
  SelectTabView(static_cast<int>(initView));
}

BOOL CViewTabContainer::GetTabFooter(int nTab) const {
  return nTab >= 0 && nTab < static_cast<int>(m_footers.size()) ? m_footers[nTab] : FALSE;
}

std::string CViewTabContainer::GetCurrentTabCaption() const {
  if (!m_tab.m_hWnd) return std::string();
  const int sel = m_tab.GetCurSel();
  return sel < 0 ? std::string() : m_tab.GetItemText(sel);
}

void CViewTabContainer::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  for (int i = 0; i < GetTabCount(); ++i)
    if (CViewBase* view = GetTabView(i); view && view->m_hWnd)
      view->OnTradeServiceChanged(strServiceId, bConnected);
}

void CViewTabContainer::OnInitialUpdate() {
  // Only the shown tab's view initialises; the container has nothing of its own.
  if (m_tab.m_hWnd && m_tab.GetCurSel() >= 0) SelectTabView(m_tab.GetCurSel());
}

void CViewTabContainer::OnUserTabChange() {
  MSG msg;
  while (::PeekMessage(&msg, m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) {
  }
  DealMgr()->CancelRequest();
  SelectTabView(m_tab.GetCurSel());
}

BOOL CViewTabContainer::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == kForwardedMessage) {
    if (const HWND h = GetCurrentViewHwnd())
      if (dynamic_cast<CViewBase*>(CWnd::FromHandlePermanent(h)))
        ::PostMessage(h, message, wParam, lParam);
    *pResult = 1;
    return TRUE;
  }
  return CViewBase::OnMessage(message, wParam, lParam, pResult);
}

CViewBase* CViewTabContainer::AddTabView(CRuntimeClass* pClass, const std::string& caption,
                                         int nViewType, CXTPPropExchange* pNode) {
  if (!m_hWnd || !m_tab.m_hWnd || !pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CViewBase)))
    return nullptr;
  auto* view = dynamic_cast<CViewBase*>(pClass->CreateObject());
  if (!view) return nullptr;
  view->SetShowTitle(m_nShowTitle);
  const UINT id = AFX_IDW_PANE_FIRST + static_cast<UINT>(m_views.size());
  // A view that fails its creation deletes itself.
  if (!view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 0, 0), this, id, nullptr)) return nullptr;
  // The type comes once the window exists: views lay their controls out for it.
  view->SetViewType(nViewType);
  m_views.push_back(view->m_hWnd);
  m_tab.InsertItem(static_cast<int>(m_views.size()) - 1, caption.c_str());
  view->LoadViewState(pNode);
  PlaceViews();
  if (m_views.size() == 1) SelectTabView(0);
  return view;
}

CViewBase* CViewTabContainer::GetTabView(int nTab) const {
  if (nTab < 0 || nTab >= GetTabCount()) return nullptr;
  return dynamic_cast<CViewBase*>(CWnd::FromHandlePermanent(m_views[static_cast<size_t>(nTab)]));
}

HWND CViewTabContainer::GetCurrentViewHwnd() const {
  if (!m_tab.m_hWnd) return nullptr;
  const int sel = m_tab.GetCurSel();
  if (sel < 0 || sel >= GetTabCount()) return nullptr;
  const HWND h = m_views[static_cast<size_t>(sel)];
  return ::IsWindow(h) ? h : nullptr;
}

BOOL CViewTabContainer::SelectTabView(int nTab) {
  CViewBase* view = GetTabView(nTab);
  if (!view || !view->m_hWnd) return FALSE;
  if (m_tab.GetCurSel() != nTab) m_tab.SetCurSel(nTab);
  CViewBase* old = m_nShown != nTab ? GetTabView(m_nShown) : nullptr;
  if (old && old->m_hWnd) {
    old->OnTabDeactivate();
    old->ShowWindow(SW_HIDE);
  }
  m_nShown = nTab;
  view->ShowWindow(SW_SHOW);
  view->SendMessage(WM_INITIALUPDATE, 0, 0);
  view->UpdateWindow();
  if (CFrameWnd* frame = AfxGetParentFrame(this)) frame->SetActiveView(view);
  return TRUE;
}

void CViewTabContainer::PlaceViews() {
  if (!m_tab.m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  ExcludeBottomBar(rc);
  m_tab.MoveWindow(&rc);
  CRect area = rc;
  m_tab.AdjustRect(FALSE, &area);
  for (int i = 0; i < GetTabCount(); ++i)
    if (CViewBase* view = GetTabView(i)) view->MoveWindow(&area);
}

void CViewTabContainer::OnSize(UINT nType, int cx, int cy) {
  CViewBase::OnSize(nType, cx, cy);
  PlaceViews();
}

BOOL CViewTabContainer::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->hwndFrom == m_tab.m_hWnd && hdr->code == CTabCtrl::kSelChange) {
    OnUserTabChange();
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CViewBase::OnNotify(wParam, lParam, pResult);
}
