/*
 * Finds the main window for a given window and shows message boxes with a default icon. The id
 * form goes through the text form, so both follow the same icon rule.
 */
#include "qo/app/AppWnd.h"

#include <string>

#include "qo/app/FrameMgr.h"
#include "qo/app/qoApp.h"
#include "qo/frame/MainFrame.h"
#include "qoCommon/QoCommon.h"
#include "win/Module.h"
#include "win/Wnd.h"

CFrameMgr* GetFrameMgr() {
  CqoApp* app = GetQoApp();
  return app ? app->GetFrameMgrObject() : nullptr;
}

CWnd* GetOwnerMainFrame(CWnd* pWnd) {
  if (pWnd) {
    CWnd* top = pWnd->GetTopLevelParent();
    if (top &&
        (top->IsKindOf(RUNTIME_CLASS(CMainFrame)) || top->IsKindOf(RUNTIME_CLASS(CFrameMgr))))
      return top;
    // No fallback to the first main frame here; that is only for a null window.
    return nullptr;
  }
  CFrameMgr* mgr = GetFrameMgr();
  return mgr ? mgr->GetMainFrame(0) : nullptr;
}

UINT AddDefaultMessageIcon(UINT flags) {
  const UINT buttons = flags & 0x0F;
  // Yes/No (4) without an icon becomes 0x34; flags with an icon stay unchanged.
  if ((flags & 0xF0) == 0 && (buttons == 0 || buttons == 1 || buttons == 3 || buttons == 4))
    flags |= 0x30;
  return flags;
}

int ShowMessageBox(CWnd* pOwner, LPCSTR text, UINT flags) {
  return qoShowMessageStr(pOwner ? pOwner->GetSafeHwnd() : nullptr, text,
                          AddDefaultMessageIcon(flags));
}

int ShowMessageBoxId(CWnd* pOwner, UINT stringId, UINT flags) {
  return ShowMessageBox(pOwner, win::LoadStringText(stringId).c_str(), flags);
}
