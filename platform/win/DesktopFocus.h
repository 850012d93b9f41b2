// For tests: the window manager's focus, moved behind our windows' backs.
#pragma once

#include "win/Types.h"

namespace win::detail {
// The window manager activates hWnd's top-level window and the toolkit focuses hWnd's widget (or
// the control inside it), whatever our windows think of it.
void DeliverDesktopFocus(HWND hWnd);
}  // namespace win::detail
