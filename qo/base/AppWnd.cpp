#include "qo/base/AppWnd.h"

#include <string>

#include "qo/base/AppHost.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/MainFrameHost.h"
#include "qoCommon/QoCommon.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/Wnd.h"

CFrameMgrHost* GetFrameMgrHost() {
  CAppHost* app = GetAppHost();
  return app ? app->GetFrameMgrHost() : nullptr;
}

CWnd* GetOwnerMainFrame(CWnd* pWnd) {
  if (pWnd) {
    CWnd* top = pWnd->GetTopLevelParent();
    if (top && (top->IsKindOf(RUNTIME_CLASS(CMainFrameHost)) ||
                top->IsKindOf(RUNTIME_CLASS(CFrameMgrHost))))
      return top;
    return nullptr;
  }
  CFrameMgrHost* mgr = GetFrameMgrHost();
  return mgr ? mgr->GetMainFrameHost(0) : nullptr;
}

UINT AddDefaultMessageIcon(UINT flags) {
  const UINT buttons = flags & 0x0F;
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

int ShowFrameMessage(LPCSTR text, CWnd* pOwner, UINT flags) {
  CWnd* owner = pOwner ? pOwner : static_cast<CWnd*>(GetFrameMgrHost());
  return ShowMessageBox(owner, text, flags | MB_TOPMOST);
}
