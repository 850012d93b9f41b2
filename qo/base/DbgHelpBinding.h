#pragma once
// The debug-help library as the program reaches it: "DbgHelp.dll" (platform/DbgHelp) is opened on
// the first call and each forwarder looks its function up by name at every call, so the program
// runs without the library and a library that lacks a function fails only that forwarder. Every
// forwarder returns 0 when the library or the function is missing, without calling anything.
// Not thread safe: the one caller (the diagnostics) serialises its use.

#include "DbgHelp/DbgHelp.h"

BOOL DbgMiniDumpWriteDump(HANDLE process, DWORD processId, HANDLE file, int dumpType,
                          void* exceptionParam, void* userStreamParam, void* callbackParam);
BOOL DbgSymCleanup(HANDLE process);
BOOL DbgSymInitialize(HANDLE process, const char* userSearchPath, BOOL invadeProcess);
DWORD DbgSymSetOptions(DWORD options);
BOOL DbgSymGetLineFromAddr64(HANDLE process, DWORD64 address, DWORD* displacement,
                             IMAGEHLP_LINE64* line);
BOOL DbgSymGetSymFromAddr64(HANDLE process, DWORD64 address, DWORD64* displacement,
                            IMAGEHLP_SYMBOL64* symbol);
BOOL DbgStackWalk(DWORD machineType, HANDLE process, HANDLE thread, STACKFRAME64* frame,
                  void* context, PREAD_PROCESS_MEMORY_ROUTINE64 readMemory,
                  PFUNCTION_TABLE_ACCESS_ROUTINE64 functionTableAccess,
                  PGET_MODULE_BASE_ROUTINE64 getModuleBase,
                  PTRANSLATE_ADDRESS_ROUTINE64 translateAddress);
// The callbacks the stack walk is handed.
void* DbgSymFunctionTableAccess(HANDLE process, DWORD64 addrBase);
DWORD64 DbgSymGetModuleBase(HANDLE process, DWORD64 address);

// True when the library is loaded (now or before); a failed load is tried again next time.
bool LoadDbgHelp();
// Frees the library when it is loaded.
void FreeDbgHelp();

namespace qo::detail {
// The library the binding opens ("DbgHelp.dll"); tests point it at libraries of their own. Frees
// the one loaded.
void SetDbgHelpLibraryName(const char* name);
}  // namespace qo::detail
