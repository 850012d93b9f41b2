#include "qo/trade/FrameTrayIcon.h"

#include <string>

#include "win/ShellNotify.h"
#include "win/TextCase.h"
#include "win/Wnd.h"
#include "win/WndIpc.h"

namespace {

// The first descendant of the window whose class is that name (case-insensitive), depth first
// in z order; null when there is none.
HWND FindDescendant(HWND hParent, const char* className) {
  CWnd* parent = CWnd::FromHandle(hParent);
  if (!parent) return nullptr;
  for (CWnd* child = parent->GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
    if (win::EqualNoCase(child->GetClassName(), className)) return child->GetSafeHwnd();
    if (HWND below = FindDescendant(child->GetSafeHwnd(), className)) return below;
  }
  return nullptr;
}

}  // namespace

CFrameTrayIcon::CFrameTrayIcon() = default;
CFrameTrayIcon::~CFrameTrayIcon() = default;

HWND CFrameTrayIcon::FindTrayToolbar() {
  HWND taskbar = ::FindWindow("Shell_TrayWnd", nullptr);
  if (!taskbar) return nullptr;
  HWND notify = FindDescendant(taskbar, "TrayNotifyWnd");
  if (!notify) return nullptr;
  HWND toolbar = FindDescendant(notify, "ToolbarWindow32");
  return toolbar ? toolbar : notify;
}

CRect CFrameTrayIcon::GetTrayFallbackRect() {
  if (HWND toolbar = FindTrayToolbar()) {
    RECT rc{};
    ::GetWindowRect(toolbar, &rc);
    return CRect(rc);
  }
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  const int cy = GetSystemMetrics(SM_CYSCREEN);
  return CRect(cx - 40, cy - 20, cx, cy);
}

int CFrameTrayIcon::GetIconRect(CRect& rc) const {
  // The desktop's tray answers for the icon it shows (owner window and icon id), as the
  // toolbar's button of the icon does on Windows.
  RECT icon{};
  if (IsCreated() && !IsHidden() && GetNotifyIconRect(GetNotifyHwnd(), GetIconUid(), &icon)) {
    rc = CRect(icon);
    return 1;
  }
  if (!FindTrayToolbar()) return 0;
  rc = GetTrayFallbackRect();
  return 0;
}
