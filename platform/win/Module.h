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
// GetModuleHandle(nullptr), the program itself, is a data module too: its own strings live in
// qozRuvo.res/strings.txt of the module folder (the executable is named qozRuvo).

#include <string>

#include "win/Error.h"
#include "win/Types.h"


// No-argument void: casting it to the real function type draws no warning.
using FARPROC = void (*)();

HMODULE LoadLibrary(LPCSTR fileName);
BOOL FreeLibrary(HMODULE module);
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

// Where a resource library of the given name would live (<module folder>/<name without .dll>),
// whether or not it exists; empty when no name remains.
std::string ResourceFolderFor(const std::string& libraryName);

}  // namespace win
