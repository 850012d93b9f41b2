#pragma once
// Keyboard layouts: one current layout for the whole program. A layout is named by its eight hex
// digits ("00000404": the language id in the low four, a variant in the high four); its handle
// carries the language id in its low word. Until a program activates one, the current layout is
// the input method's language where the toolkit reports one, US English otherwise. The layout
// only names the language the program types in: the X server's own key mapping is not changed.

#include "win/Types.h"

struct HKL__;
using HKL = HKL__*;

constexpr int KL_NAMELENGTH = 9;
constexpr UINT KLF_ACTIVATE = 0x00000001;

// The current layout (the thread id is not looked at: every thread shares it).
HKL GetKeyboardLayout(DWORD idThread);
// Makes hkl the current layout; answers the layout it replaces, null for a null handle.
HKL ActivateKeyboardLayout(HKL hkl, UINT flags);
// The current layout's name, KL_NAMELENGTH bytes with the terminating zero.
BOOL GetKeyboardLayoutName(LPSTR pwszKLID);
// The layout of an eight-digit name (KLF_ACTIVATE also makes it current); null for a name that
// is not eight hex digits, has a language id of 0 or a variant above 0FFF.
HKL LoadKeyboardLayout(LPCSTR pwszKLID, UINT flags);
