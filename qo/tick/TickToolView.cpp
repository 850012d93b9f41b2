/*
 * Tries the active view as a child view first and asks a page view for its child only when that
 * cast fails; a null at any step gives false.
 */
#include "qo/tick/TickToolView.h"

#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/qoView.h"
#include "win/RuntimeClass.h"

bool IsToolViewLive(CWnd* pWnd) {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(pWnd));
  if (!frame || !frame->GetActiveDocument()) return false;
  CWnd* view = frame->GetActiveViewWnd();
  CWnd* child = DYNAMIC_DOWNCAST(CChildViewWnd, view);
  if (!child)
    if (auto* qoView = DYNAMIC_DOWNCAST(CqoView, view)) child = qoView->GetChildView();
  return child && ::IsWindow(child->GetSafeHwnd());
}
