#pragma once
// Modules: shared libraries loaded at run time, and the resource libraries, which are data.
//
// LoadLibrary("X.dll") (any folder part is dropped, so a name never reaches outside the module
// folder):
//   - when the module folder holds X/strings.txt (the build copies resources/X/ there), X is a
//     resource library: a data module whose texts are that string table (format in
//     platform/qoVersion/README.md). It has no code: GetProcAddress finds nothing in it;
//   - otherwise libX.so in the module folder is opened (dlopen, RTLD_NOW | RTLD_LOCAL); a
//     missing library or unresolved symbol fails with ERROR_MOD_NOT_FOUND.
// Loading the same name again returns the same handle and counts a reference; FreeLibrary drops
// one. Handle values are never reused, so a freed handle fails cleanly.
//
// win::LoadLibraryBelowModuleFolder opens code libraries of a folder inside the module folder
// (the installation's plug-in folder), and nothing outside it.
//
// GetModuleHandle(nullptr), the program itself, is a data module too: its own strings live in
// qozRuvo.res/strings.txt of the module folder (the executable is named qozRuvo).

#include <string>
#include <vector>

#include "win/Error.h"
#include "win/Types.h"

struct MSG;

// No-argument void: casting it to the real function type draws no warning.
using FARPROC = void (*)();

HMODULE LoadLibrary(LPCSTR fileName);
BOOL FreeLibrary(HMODULE module);
namespace win {
// A code library below the module folder, named by a relative path of plain names:
// "Plugin\qoQuickTrade.dll" opens <module folder>/Plugin/libqoQuickTrade.so. Any other path
// (absolute, a drive, "." or ".." parts, empty parts, no folder part) and a library whose real
// path leaves its folder (a link pointing elsewhere) are refused with ERROR_ACCESS_DENIED and
// nothing is opened; a missing library fails with ERROR_MOD_NOT_FOUND. The handle works with
// GetProcAddress and FreeLibrary; the same path again counts a reference. Each folder on the
// way must pass IsTrustedModuleSubfolder, else ERROR_ACCESS_DENIED.
HMODULE LoadLibraryBelowModuleFolder(LPCSTR relativePath);
// Whether every folder of the relative path (plain names, "\" or "/" between them) below the
// module folder is a real folder, not a symbolic link, owned by the user or root and writable by
// nobody else: where code may be loaded from.
bool IsTrustedModuleSubfolder(const std::string& relativeFolder);
}  // namespace win
// The address of an exported function or variable; null with ERROR_PROC_NOT_FOUND.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// nullptr: the program. A name: the module already loaded under that name (no reference taken),
// else null.
HMODULE GetModuleHandle(LPCSTR moduleName);

// The framework's instance handle (the program) and resource handle: the module that texts,
// menus and icons come from (the program until set).
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resource);

// ---- Menus, toolbars and accelerator tables of a data module ----
// They live beside strings.txt as menus.txt, toolbars.txt and accelerators.txt (formats in
// platform/qoVersion/README.md). A missing file or id fails with ERROR_RESOURCE_NAME_NOT_FOUND.

// A new menu bar (CreateMenu) with its popups; the caller owns it. lpMenuName is
// MAKEINTRESOURCE(id). Null on failure.
HMENU LoadMenu(HINSTANCE instance, LPCSTR lpMenuName);

// Accelerator flags (ACCEL::fVirt).
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

// FVIRTKEY: key is a virtual-key code matched on WM_KEYDOWN / WM_SYSKEYDOWN with exactly the
// FSHIFT / FCONTROL / FALT modifiers down; otherwise key is a character matched on WM_CHAR.
struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
using LPACCEL = ACCEL*;

struct HACCEL__;
using HACCEL = HACCEL__*;

// A table of the module's accelerators.txt; lpTableName is MAKEINTRESOURCE(id). Loading the
// same table again gives the same handle. Null on failure.
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR lpTableName);
HACCEL CreateAcceleratorTable(const ACCEL* paccel, int cAccel);
// Tables from LoadAccelerators live as long as their module; destroying one does nothing.
BOOL DestroyAcceleratorTable(HACCEL hAccel);
// Copies at most cAccelEntries entries; with a null lpAccelDst, the number of entries. 0 for
// a bad handle.
int CopyAcceleratorTable(HACCEL hAccelSrc, ACCEL* lpAccelDst, int cAccelEntries);
// A key message that matches an entry is sent to hWnd as WM_COMMAND (high word 1) and eaten
// (non-zero result); other messages are left alone (0).
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, MSG* lpMsg);

// Copies string id of the module's table into buffer (cut on a character boundary to fit
// bufferMax - 1 bytes, zero-terminated) and returns its length in bytes; 0 when the module or
// string is missing (then buffer holds an empty string).
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);

namespace win {

// The text of string id: of the current resource handle, or of the given module. Empty when
// missing.
std::string LoadStringText(UINT id);
std::string LoadStringText(HINSTANCE instance, UINT id);

// The data folder of a resource library (native, no trailing separator); empty for code
// modules and bad handles.
std::string GetModuleDataFolder(HMODULE module);

// The command ids of toolbar resource id, in order; 0 stands for a separator. False when the
// module has no such toolbar.
bool LoadToolBarResource(HINSTANCE instance, UINT id, std::vector<UINT>& commands);
// The entries of accelerator table id. False when the module has no such table.
bool LoadAcceleratorEntries(HINSTANCE instance, UINT id, std::vector<ACCEL>& entries);
// Whether the accelerator entry matches a key message (WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR,
// WM_SYSCHAR); the modifiers are read with GetKeyState.
bool AcceleratorMatches(const ACCEL& accel, UINT message, WPARAM wParam, LPARAM lParam);

// Where a resource library of the given name would live (<module folder>/<name without .dll>),
// whether or not it exists; empty when no name remains.
std::string ResourceFolderFor(const std::string& libraryName);

}  // namespace win

namespace win {

// The file of resource id of a type in a resource library:
// <data folder>/<type in lower case>/<id>.<type in lower case>, e.g. xml/141.xml. Empty for code
// modules, bad handles, a type that is not plain letters and digits, or no such file.
std::string FindResourceFile(HINSTANCE module, const std::string& type, UINT id);

// A raw-data resource (RT_RCDATA) of a resource library by name: the file of that name in the
// library's "xml" folder (its embedded XML copies). Read once and kept for the process, so the
// bytes stay valid for a memory file attached to them; callers must not write to them. FALSE for
// code modules, bad handles, a name that is not a plain file name, or no such file; *pSize is 0
// for an empty file.
BOOL LockRawDataResource(HMODULE module, const std::string& name, BYTE** ppData, DWORD* pSize);

}  // namespace win
