#pragma once
// The clipboard and the movable memory blocks that carry its data.
//
// The clipboard belongs to the process: a format registered by name gets a number from 0xC000
// on (the same name always the same number), and what one window puts there every other window
// of the process reads. One window at a time has it open; data is set and read only while it is
// open. A block handed to SetClipboardData belongs to the clipboard from then on and is freed by
// the next EmptyClipboard (or at exit); a block read with GetClipboardData stays the
// clipboard's. Used on the UI thread; the calls are nonetheless safe from any thread.

#include <cstddef>

#include "win/Types.h"

using HGLOBAL = HANDLE;

// GlobalAlloc flags. Blocks are always movable: GlobalLock gives the current address.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Standard formats.
constexpr UINT CF_TEXT = 1;
constexpr UINT CF_UNICODETEXT = 13;

// A new block (zero-filled with GMEM_ZEROINIT); null when it cannot be had.
HGLOBAL GlobalAlloc(UINT uFlags, std::size_t dwBytes);
// Grows or shrinks the block (new bytes zeroed with GMEM_ZEROINIT); null, the block unchanged,
// when it is not a block or locked.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, std::size_t dwBytes, UINT uFlags);
// The block's bytes (valid until GlobalUnlock); null for a stale handle or a zero-size block.
LPVOID GlobalLock(HGLOBAL hMem);
// FALSE once the lock count is back at 0.
BOOL GlobalUnlock(HGLOBAL hMem);
// 0 for a stale handle.
std::size_t GlobalSize(HGLOBAL hMem);
// Null when freed; the handle back when it was not a block of ours.
HGLOBAL GlobalFree(HGLOBAL hMem);

UINT RegisterClipboardFormat(LPCSTR lpszFormat);
// FALSE while another window has it open (or the same window opened it already).
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
// Frees every block and makes the opener the owner; FALSE unless open.
BOOL EmptyClipboard();
// Takes the block; the block of that format held before is freed. Null unless open.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// Null unless open or when the format is not there.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
