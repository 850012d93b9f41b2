#pragma once
// Enumeration of this program's top-level windows (other processes' windows are not listed).

#include "win/Types.h"

// Returns FALSE to end the enumeration early.
using WNDENUMPROC = BOOL (*)(HWND hWnd, LPARAM lParam);

// Calls lpEnumFunc for every top-level window, hidden ones included; the order is not fixed.
// Windows created or destroyed by the callback are not seen or skipped. FALSE when the
// callback ended it early. UI thread only.
BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
