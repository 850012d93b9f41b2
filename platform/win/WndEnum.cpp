/*
 * Collects the handles of this program's top-level windows from the toolkit's widgets, then passes
 * them to the callback until it returns FALSE.
 */
#include "win/WndEnum.h"

#include <QApplication>

#include <vector>

#include "win/Error.h"
#include "win/Wnd.h"
#include "win/detail/WndImpl.h"

BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (!lpEnumFunc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Handles first: a callback may destroy windows, which deletes their widgets.
  std::vector<HWND> list;
  // With no application object the list stays empty and the result is TRUE.
  if (qApp) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* ww = dynamic_cast<win::detail::CWndWidget*>(w);
      if (ww && ww->m_impl && ww->m_impl->hwnd && !(ww->m_impl->style & WS_CHILD))
        list.push_back(ww->m_impl->hwnd);
    }
  }
  for (HWND h : list) {
    // Checked right before its call: an earlier callback may have destroyed h.
    if (!IsWindow(h)) continue;
    if (!lpEnumFunc(h, lParam)) return FALSE;
  }
  return TRUE;
}
