#pragma once
// CFrameTrayIcon: the frame manager's notification-area icon, which can tell where it stands on
// the screen so that the tray menu opens at the icon rather than at the mouse.
//
// Windows has no call for an icon's place: there it is read from the buttons of the taskbar's
// notification toolbar ("Shell_TrayWnd" > "TrayNotifyWnd" > "ToolbarWindow32"). Here the
// desktop's tray tells the place of the icon it shows; an icon it does not show (hidden, or a
// desktop that does not tell) falls back to the notification toolbar's window when one exists,
// else to the 40 x 20 pixels at the bottom-right corner of the screen.

#include "toolkit/TrayIcon.h"
#include "win/Geometry.h"

class CFrameTrayIcon : public CXTPTrayIcon {
 public:
  CFrameTrayIcon();
  ~CFrameTrayIcon() override;

  // 1 with the icon's rectangle in screen coordinates. 0 when it was not found: the rectangle
  // then holds the fallback rectangle when a notification toolbar exists, and is untouched
  // otherwise.
  int GetIconRect(CRect& rc) const;

  // The notification toolbar of the taskbar, else its notification window; null without a
  // taskbar.
  static HWND FindTrayToolbar();
  // The window rectangle of FindTrayToolbar's window; without one the 40 x 20 rectangle at the
  // bottom-right corner of the screen.
  static CRect GetTrayFallbackRect();
};
