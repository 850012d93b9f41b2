#include "qo/base/AppWnd.h"

#include <string>

#include "qo/base/AppHost.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/MainFrameHost.h"
#include "qoCommon/QoCommon.h"
#include "toolkit/DockingPane.h"
#include "toolkit/DockingPaneManager.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/ToolTips.h"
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

namespace {
DockPaneManagerLookup g_pfnDockPaneManager = nullptr;

CXTPDockingPaneManager* DockPaneManagerOf(CWnd* pWnd) {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(pWnd));
  return frame && g_pfnDockPaneManager ? g_pfnDockPaneManager(frame) : nullptr;
}
}  // namespace

CColorScheme* GetFrameColorTable(CWnd* pWnd) {
  if (!pWnd) return nullptr;
  if (auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(pWnd)))
    return frame->GetColorTable();
  for (CWnd* wnd = pWnd; wnd; wnd = wnd->GetParent())
    if (auto* owner = dynamic_cast<IColorTableWnd*>(wnd)) return owner->GetColorTable();
  return nullptr;
}

void SetDockPaneManagerLookup(DockPaneManagerLookup lookup) { g_pfnDockPaneManager = lookup; }

CXTPDockingPaneManager* GetOwnerDockPaneManager(CWnd* pWnd) { return DockPaneManagerOf(pWnd); }

CWnd* FindDockPaneWnd(CWnd* pWnd, const std::string& name) {
  CXTPDockingPaneManager* manager = DockPaneManagerOf(pWnd);
  if (!manager) return nullptr;
  for (CXTPDockingPane* pane : manager->GetPaneList())
    if (pane && pane->GetTitle() == name) return pane->GetChild();
  return nullptr;
}

std::string GetActiveDockPaneName(CWnd* pWnd) {
  CXTPDockingPaneManager* manager = DockPaneManagerOf(pWnd);
  CXTPDockingPane* pane = manager ? manager->GetActivePane() : nullptr;
  return pane ? pane->GetKeptText() : std::string();
}

CToolTipCtrl* GetThreadToolTip() { return win::GetThreadToolTip(); }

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
