/*
 * Creates the message window by its class name, so nothing here depends on the implementing class,
 * and can lay it over a dialog's placeholder.
 */
#include "qo/session/HtmlMessageView.h"

#include "qo/base/AppLog.h"
#include "win/RuntimeClass.h"
#include "win/Wnd.h"

std::unique_ptr<IHtmlMessageView> MakeHtmlMessageView() {
  CObject* made = CRuntimeClass::CreateObject("CHtmlMessageWnd");
  auto* view = dynamic_cast<IHtmlMessageView*>(made);
  // The cast gives null for a missing object and for one of another type; the delete covers both.
  if (!view) {
    delete made;
    QoLog().Write(QOLOG_INFO, "the HTML message window is not available");
    return nullptr;
  }
  return std::unique_ptr<IHtmlMessageView>(view);
}

std::unique_ptr<IHtmlMessageView> MakeHtmlMessageViewOver(CWnd* pDialog, UINT nPlaceholderId,
                                                          UINT nViewId) {
  if (!pDialog || !pDialog->GetSafeHwnd()) return nullptr;
  CWnd* place = pDialog->GetDlgItem(static_cast<int>(nPlaceholderId));
  CRect rect;
  if (place) {
    // The rectangle comes in screen coordinates, but a child window is placed in its parent's
    // client coordinates.
    place->GetWindowRect(&rect);
    pDialog->ScreenToClient(&rect);
    place->ShowWindow(SW_HIDE);
  }
  std::unique_ptr<IHtmlMessageView> view = MakeHtmlMessageView();
  if (!view || !view->CreateView(pDialog, rect, nViewId)) return nullptr;
  return view;
}
