#pragma once
// Hooks of the UI thread. Only keyboard hooks exist: a hook sees every key press and release
// meant for one of the program's windows before the window does. There is no system-wide hook:
// keys typed into other programs are never seen.

#include "win/Types.h"

constexpr int WH_KEYBOARD = 2;
constexpr int HC_ACTION = 0;

struct HHOOK__;
using HHOOK = HHOOK__*;
// nCode HC_ACTION, wParam the virtual-key code, lParam the key message's lParam (bit 31 set for
// a release, bit 30 for a key that was down already). Non-zero discards the key.
using HOOKPROC = LRESULT (*)(int nCode, WPARAM wParam, LPARAM lParam);

// The newest hook is called first; it passes a key on with CallNextHookEx. Null for another
// kind of hook or a null procedure. The module and thread arguments are not used.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
BOOL UnhookWindowsHookEx(HHOOK hhk);
LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);

namespace win::detail {
// The window layer's call for a key message (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP):
// true when a hook discarded it.
bool RunKeyboardHooks(UINT message, WPARAM wParam, LPARAM lParam);
}  // namespace win::detail
