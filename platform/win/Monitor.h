#pragma once
// Display monitors: each screen of the desktop is one monitor, the primary first. A monitor
// handle is the monitor's place in that list plus one; it stays good while the screens do.
// Rectangles are in device pixels of the virtual desktop; the work area leaves out panels and
// docks.

#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

struct HMONITOR__;
using HMONITOR = HMONITOR__*;

constexpr DWORD MONITORINFOF_PRIMARY = 0x00000001;

constexpr DWORD MONITOR_DEFAULTTONULL = 0x00000000;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 0x00000001;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 0x00000002;

struct MONITORINFO {
  DWORD cbSize;  // set by the caller to sizeof(MONITORINFO)
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
};
using LPMONITORINFO = MONITORINFO*;

// Returns FALSE to end the enumeration early.
using MONITORENUMPROC = BOOL (*)(HMONITOR hMonitor, HDC hdc, LPRECT lprcMonitor, LPARAM dwData);

// Calls lpfnEnum for every monitor that meets lprcClip (null: every monitor), with the part of
// the monitor inside the clip. A device context is not supported and must be null. FALSE when
// the callback ended it early.
BOOL EnumDisplayMonitors(HDC hdc, LPCRECT lprcClip, MONITORENUMPROC lpfnEnum, LPARAM dwData);
// FALSE for a handle that names no monitor (now) or a cbSize smaller than the structure.
BOOL GetMonitorInfo(HMONITOR hMonitor, LPMONITORINFO lpmi);
// The monitor that holds the point, else by dwFlags: null, the primary or the nearest one.
HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags);
// The monitor that shares the largest area with the rectangle (the first on equal areas).
HMONITOR MonitorFromRect(LPCRECT lprc, DWORD dwFlags);
// As MonitorFromRect with the window's rectangle.
HMONITOR MonitorFromWindow(HWND hWnd, DWORD dwFlags);

namespace win {

// Replaces the screens' monitors with a fixed list (primary first) until called with null;
// for machines whose layout cannot be had otherwise (a headless run, tests).
void OverrideMonitors(const std::vector<MONITORINFO>* monitors);

}  // namespace win
