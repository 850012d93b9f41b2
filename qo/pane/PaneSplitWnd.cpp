/*
 * Creates the sub-windows of a divided pane and works out the one or two rectangles they fill. An
 * area is laid out first, then handed to CreatePanes, which copies it and makes one window per
 * rectangle.
 */
#include "qo/pane/PaneSplitWnd.h"

#include "win/RuntimeClass.h"

IMPLEMENT_DYNCREATE(CPaneSplitWnd, CQOSplitWnd)

BOOL CPaneSplitWnd::CreatePanes(const CArea& area, CRuntimeClass* const* pClasses,
                                const LPVOID* params) {
  if (!m_hWnd || !pClasses) return FALSE;
  // Windows of an earlier layout would otherwise stay behind as orphans.
  for (int i = GetPaneCount() - 1; i >= 0; --i) DestroyPaneWindow(i);
  m_area = area;
  for (int i = 0; i < m_area.m_nCount && i < QO_AREA_MAX_PANES; ++i) {
    // A sub-window can read this through GetCreateParam only while it is being created; it is null
    // again right afterwards.
    m_pCreateParam = params ? params[i] : nullptr;
    SetPaneClass(pClasses[i]);
    CWnd* pWnd = pClasses[i]
                     ? CreatePaneWindow(i, m_area.m_rect[i], GetNextPaneID(), m_pCreateParam)
                     : nullptr;
    m_pCreateParam = nullptr;
    if (!pWnd) return FALSE;
    pWnd->ShowWindow(SW_SHOW);
  }
  SaveLastArea();
  return TRUE;
}

void CSplitPaneArea::Layout(int bShowFirst, int bShowSecond, const int* pTopWeight,
                            const int* pBottomWeight) {
  const int w = m_size.cx;
  const int h = m_size.cy;
  const int m = m_nMargin;
  if (bShowFirst && bShowSecond) {
    const int top = pTopWeight ? *pTopWeight : 0;
    const int bottom = pBottomWeight ? *pBottomWeight : 0;
    // 64-bit arithmetic: stored sizes are pixel heights, but a damaged page may hold anything.
    const long long sum = static_cast<long long>(top) + bottom;
    // With h = 300 and weights 100 and 200, s is 100: at margin 1 the first rectangle spans 1 to
    // 99, the second 101 to 299.
    int s = sum != 0 ? static_cast<int>(static_cast<long long>(h) * top / sum) : h;
    // A first part that rounds down to nothing takes the full height instead.
    if (s == 0) s = h;
    m_nCount = 2;
    m_rect[0] = CRect(m, m, w - m, s - m);
    m_rect[1] = CRect(m, s + m, w - m, h - m);
  } else {
    m_nCount = 1;
    m_rect[0] = CRect(m, m, w - m, h - m);
  }
}

CWnd* GetParentWnd(CWnd* pWnd) {
  if (!pWnd || !pWnd->m_hWnd) return nullptr;
  const HWND hParent = ::GetParent(pWnd->m_hWnd);
  return hParent ? CWnd::FromHandle(hParent) : nullptr;
}
