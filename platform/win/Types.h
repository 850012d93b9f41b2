/*
 * Gives code written for the Windows API its integer names at fixed widths, so LONG and DWORD stay
 * 32 bits even where the platform's own long has 64, while WPARAM, LPARAM and LRESULT grow with
 * the pointer. The handle macros make a separate tag struct per kind, so passing an HMENU for an
 * HWND fails to compile. The constexpr helpers split and pack words, bytes and colours, masking
 * before they narrow.
 */
#pragma once
// Scalars, handles and colour of the Windows programming model, as plain C++.

#include <cstddef>
#include <cstdint>

using BOOL = int32_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using INT = int32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using CHAR = char;
using TCHAR = char;
using UCHAR = unsigned char;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using ATOM = WORD;
using COLORREF = DWORD;
using LPCSTR = const char*;
using LPSTR = char*;
using LPCTSTR = const char*;
using LPTSTR = char*;
using LPVOID = void*;
using LPCVOID = const void*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Opaque handles. Window handles are table entries (see win/Wnd.h), never pointers to objects.
#define QO_DECLARE_HANDLE(name) \
  struct name##__;              \
  using name = name##__*
QO_DECLARE_HANDLE(HWND);
QO_DECLARE_HANDLE(HDC);
// GDI object handles convert to HGDIOBJ as on the system (SelectObject, DeleteObject).
struct HGDIOBJ__ {};
using HGDIOBJ = HGDIOBJ__*;
// The tag is defined, not just declared, because the implicit conversion to HGDIOBJ needs the base
// class to be visible; the way back takes a cast.
#define QO_DECLARE_GDI_HANDLE(name)  \
  struct name##__ : HGDIOBJ__ {}; \
  using name = name##__*
QO_DECLARE_GDI_HANDLE(HPEN);
QO_DECLARE_GDI_HANDLE(HBRUSH);
QO_DECLARE_GDI_HANDLE(HFONT);
QO_DECLARE_GDI_HANDLE(HBITMAP);
QO_DECLARE_GDI_HANDLE(HRGN);
#undef QO_DECLARE_GDI_HANDLE
QO_DECLARE_HANDLE(HMENU);
QO_DECLARE_HANDLE(HICON);
QO_DECLARE_HANDLE(HCURSOR);
QO_DECLARE_HANDLE(HINSTANCE);
QO_DECLARE_HANDLE(HKEY);
#undef QO_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HANDLE = void*;
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xffff); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xffff); }
constexpr BYTE LOBYTE(uintptr_t v) { return static_cast<BYTE>(v & 0xff); }
constexpr BYTE HIBYTE(uintptr_t v) { return static_cast<BYTE>((v >> 8) & 0xff); }
// The high word is widened before the shift; promoted to a signed int, 0x8000 would be shifted
// into the sign bit.
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
constexpr WORD MAKEWORD(BYTE lo, BYTE hi) { return static_cast<WORD>(lo | (hi << 8)); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return MAKELONG(lo, hi); }
// Goes through int32_t to extend the sign: lo 0 and hi 0xFFFF give -65536 in a 64-bit LPARAM,
// where MAKEWPARAM gives 0xFFFF0000.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(static_cast<int32_t>(MAKELONG(lo, hi))); }
// Signed coordinates packed in an lParam (mouse messages).
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lp))); }
// The SHORT cast brings the sign back: a high word of 0xFFFB is -5, not 65531.
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(lp))); }

// 0x00BBGGRR: red in the low byte.
constexpr COLORREF RGB(int r, int g, int b) {
  // Components wrap instead of clamping, so 256 counts as 0; RGB(255, 128, 0) is 0x000080FF.
  return static_cast<COLORREF>((r & 0xff) | ((g & 0xff) << 8) | ((b & 0xff) << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xff); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xff); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xff); }
// RGB leaves the top byte zero, so it cannot produce this value.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

#define MAX_PATH 260
#define INFINITE 0xFFFFFFFFu

template <class T>
constexpr T QoMin(T a, T b) { return b < a ? b : a; }
template <class T>
constexpr T QoMax(T a, T b) { return a < b ? b : a; }
