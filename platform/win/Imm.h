#pragma once
// The input method's composition in a one-line edit control. While the input method shows text
// being composed in the edit (before it is committed), the edit's window has had
// WM_IME_STARTCOMPOSITION; WM_IME_ENDCOMPOSITION comes when the text is committed or dropped.
// The calls below read and drive that composition as a program drives its input context.

#include "win/Types.h"

struct HIMC__;
using HIMC = HIMC__*;

constexpr DWORD GCS_COMPSTR = 0x0008;
constexpr DWORD SCS_SETSTR = 0x0009;
constexpr DWORD NI_COMPOSITIONSTR = 0x0015;
constexpr DWORD CPS_COMPLETE = 0x0001;
constexpr DWORD CPS_CANCEL = 0x0004;

// The input context of a one-line edit window; null for any other window.
HIMC ImmGetContext(HWND hWnd);
BOOL ImmReleaseContext(HWND hWnd, HIMC hIMC);
// GCS_COMPSTR: the text being composed (UTF-8), copied into lpBuf when dwBufLen holds it; its
// length in bytes (0 while nothing is composed), -1 for another index or context.
LONG ImmGetCompositionString(HIMC hIMC, DWORD dwIndex, LPVOID lpBuf, DWORD dwBufLen);
// SCS_SETSTR: the input method now composes lpComp (dwCompLen bytes of UTF-8); an empty text
// ends the composition without typing anything. The reading string is not used.
BOOL ImmSetCompositionString(HIMC hIMC, DWORD dwIndex, LPCVOID lpComp, DWORD dwCompLen,
                             LPCVOID lpRead, DWORD dwReadLen);
// NI_COMPOSITIONSTR with CPS_COMPLETE types the composed text into the edit, with CPS_CANCEL
// drops it; either ends the composition.
BOOL ImmNotifyIME(HIMC hIMC, DWORD dwAction, DWORD dwIndex, DWORD dwValue);
