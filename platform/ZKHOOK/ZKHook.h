#pragma once
// The keyboard-hook library: catches the program's hot keys and tells one window of them with
// message 32869 (wParam the key code). The original is numbered by ordinal; the names say which:
// 5 ZKHookSetWindow, 6 ZKHookStart, 7 ZKHookStop, 8 ZKHookAddKey, 9 ZKHookRemoveKey.
//
// There is no system-wide keyboard hook here: the keys are caught while one of the program's own
// windows has the keyboard focus, not while another program has it.

#include "win/Types.h"

// The message posted to the window on a hot key (wParam the virtual-key code, lParam 0).
constexpr UINT ZKHOOK_HOTKEY_MESSAGE = 32869;

// 5: the window told of the hot keys.
BOOL ZKHookSetWindow(HWND hWnd);
// 6: catching starts; 7: it stops, and every key and the window are forgotten.
BOOL ZKHookStart();
void ZKHookStop();
// 8 and 9: a key (1 to 254) joins or leaves the hot keys; the two flags are the callers' (1 and
// 0 for a plain key) and kept with it. FALSE for a key outside the range (or not there, for 9).
BOOL ZKHookAddKey(int nKey, int nFlag1, int nFlag2);
BOOL ZKHookRemoveKey(int nKey, int nFlag1, int nFlag2);
// TRUE while catching.
BOOL ZKHookIsActive();
