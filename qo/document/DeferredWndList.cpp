#include "qo/document/DeferredWndList.h"

#include "win/Wnd.h"

BOOL CDeferredWndList::Add(HWND hWnd) {
  m_arrWnds.push_back(hWnd);
  return TRUE;
}

void CDeferredWndList::DisposeAll() {
  std::vector<HWND> wnds;
  wnds.swap(m_arrWnds);
  // A handle whose window went another way is stale and refused by the handle table.
  for (HWND hWnd : wnds) ::DestroyWindow(hWnd);
}
