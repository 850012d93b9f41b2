#include "qo/trade/QotView.h"

#include "qo/base/AppLog.h"

IMPLEMENT_DYNCREATE(CQotView, CView)

void CQotView::OnDraw(CDC*) {}

HWND CQotView::GetCurrentTabHwnd() {
  return m_hSingleView && ::IsWindow(m_hSingleView) ? m_hSingleView : nullptr;
}

BOOL CQotView::SelectGroup(int nGroup) {
  if (nGroup < 0) return FALSE;
  if (m_nCurrentGroup != nGroup) {
    m_nCurrentGroup = nGroup;
    QoLog().Write(QOLOG_TRACE, "CQotView: group %d selected; its views are not available", nGroup);
  }
  if (GetSafeHwnd()) Invalidate();
  return TRUE;
}

CWnd* CQotView::GetTabView(int nTab) {
  // One view and no tabs until the trade pages come.
  HWND hWnd = nTab == 0 ? GetCurrentTabHwnd() : nullptr;
  return hWnd ? CWnd::FromHandle(hWnd) : nullptr;
}

void CQotView::RefreshView() {
  if (GetSafeHwnd()) Invalidate();
}
