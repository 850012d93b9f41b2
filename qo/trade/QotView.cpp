#include "qo/trade/QotView.h"

IMPLEMENT_DYNCREATE(CQotView, CView)

void CQotView::OnDraw(CDC*) {}

HWND CQotView::GetCurrentTabHwnd() {
  return m_hSingleView && ::IsWindow(m_hSingleView) ? m_hSingleView : nullptr;
}
