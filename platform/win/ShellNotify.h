#pragma once
// Notification-area icons (the shell's notify-icon calls) over the desktop's system tray. Where
// the desktop offers no tray (offscreen, CI), NIM_ADD fails as the shell does and nothing shows.
// Every icon's last state is also kept as a record, so that a caller's display can be read back.

#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

constexpr DWORD NIM_ADD = 0x0;
constexpr DWORD NIM_MODIFY = 0x1;
constexpr DWORD NIM_DELETE = 0x2;

constexpr UINT NIF_MESSAGE = 0x01;
constexpr UINT NIF_ICON = 0x02;
constexpr UINT NIF_TIP = 0x04;
constexpr UINT NIF_INFO = 0x10;

constexpr DWORD NIIF_NONE = 0x0;
constexpr DWORD NIIF_INFO = 0x1;
constexpr DWORD NIIF_WARNING = 0x2;
constexpr DWORD NIIF_ERROR = 0x3;

// The icon is named by its resource number (there are no icon handles here).
struct NOTIFYICONDATA {
  HWND hWnd = nullptr;
  UINT uID = 0;
  UINT uFlags = 0;
  UINT uCallbackMessage = 0;
  UINT uIconId = 0;
  std::string szTip;
  std::string szInfo;  // an empty text removes the balloon shown
  std::string szInfoTitle;
  UINT uTimeout = 0;  // seconds
  DWORD dwInfoFlags = NIIF_NONE;
};

// The callback message goes to hWnd with wParam uID and lParam's low word the mouse message
// (WM_LBUTTONUP, WM_RBUTTONUP, WM_LBUTTONDBLCLK).
BOOL Shell_NotifyIcon(DWORD dwMessage, const NOTIFYICONDATA* pData);
// The icon's place on the screen; FALSE when the desktop does not tell it.
BOOL GetNotifyIconRect(HWND hWnd, UINT uID, RECT* pRect);

namespace win {
// The state last given to an icon. FALSE when the icon is not there.
struct NotifyIconRecord {
  UINT uCallbackMessage = 0;
  UINT uIconId = 0;
  std::string tip;
  std::string balloon;
  std::string balloonTitle;
  UINT balloonTimeout = 0;
  DWORD balloonFlags = NIIF_NONE;
};
BOOL GetNotifyIconRecord(HWND hWnd, UINT uID, NotifyIconRecord* pRecord);
// -1: the desktop decides (the default); 0: no tray; 1: a tray that keeps records only and shows
// nothing (tests).
void SetNotifyAreaMode(int nMode);
}  // namespace win
