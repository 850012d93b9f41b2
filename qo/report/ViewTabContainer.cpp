#include "qo/report/ViewTabContainer.h"

#include "qo/base/AppLog.h"
#include "win/Frame.h"

IMPLEMENT_DYNCREATE(CViewTabContainer, CViewBase)

CViewTabContainer::CViewTabContainer() = default;
CViewTabContainer::~CViewTabContainer() = default;

int CViewTabContainer::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewBase::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTabCtrlId)) return -1;
  return 0;
}

void CViewTabContainer::LoadViewState(CXTPPropExchange*) {
  static bool s_bTold = false;
  if (!s_bTold) {
    s_bTold = true;
    QoLog().Write(QOLOG_INFO,
                  "CViewTabContainer::LoadViewState() the tabs of a page layout are not "
                  "available yet");
  }
}

CViewBase* CViewTabContainer::AddTabView(CRuntimeClass* pClass, const std::string& caption,
                                         int nViewType, CXTPPropExchange* pNode) {
  if (!m_hWnd || !m_tab.m_hWnd || !pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CViewBase)))
    return nullptr;
  auto* view = dynamic_cast<CViewBase*>(pClass->CreateObject());
  if (!view) return nullptr;
  view->SetShowTitle(m_nShowTitle);
  view->SetViewType(nViewType);
  const UINT id = AFX_IDW_PANE_FIRST + static_cast<UINT>(m_views.size());
  // A view that fails its creation deletes itself.
  if (!view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 0, 0), this, id, nullptr)) return nullptr;
  view->LoadViewState(pNode);
  m_views.push_back(view->m_hWnd);
  m_tab.InsertItem(static_cast<int>(m_views.size()) - 1, caption.c_str());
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
    SelectTabView(m_tab.GetCurSel());
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CViewBase::OnNotify(wParam, lParam, pResult);
}
