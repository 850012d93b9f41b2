#pragma once
// Where the desktop's input focus is, apart from what the toolkit believes: the toolkit may take
// the activation from a window that the desktop still focuses.

#include <functional>

#include "win/Types.h"

namespace win::detail {

// The top-level window of ours that the desktop's input focus is on (the X server's focus; where
// there is no such desktop, the toolkit's focus window), nullptr when it is on none of ours.
HWND DesktopFocusTop();
// Tests stand a desktop in: while set, DesktopFocusTop answers with it.
void SetDesktopFocusForTest(std::function<HWND()> answer);
// For tests: the window manager activates hWnd's top-level window and the toolkit focuses hWnd's
// widget (or the control inside it), whatever our windows think of it.
void DeliverDesktopFocus(HWND hWnd);

}  // namespace win::detail
