#pragma once
// The debug-help library (libDbgHelp.so, loaded at run time as "DbgHelp.dll"): call stacks and
// symbols of the running process through the system's unwinder (glibc's backtrace, the one the
// crash report uses) and the dynamic linker's symbol tables (dladdr). Only what the program's
// binding forwards, with 64-bit addresses:
// - StackWalk walks the calling thread's own stack, one frame per call, from the program counter
//   the caller seeds in the frame (a frame left at 0 starts at the walker's caller); the
//   context, thread and callbacks are not needed by this unwinder and are ignored.
// - SymGetSymFromAddr64 names the exported symbol that holds an address (C++ names demangled),
//   SymGetModuleBase gives its module's load address, SymFunctionTableAccess the same address as
//   the module's unwind table handle (null outside every module).
// - SymGetLineFromAddr64 fails: no line tables are read here. MiniDumpWriteDump fails: the dump
//   of a crash is the system's core file (see the crash report).
// - SymInitialize, SymCleanup succeed; SymSetOptions keeps the options and returns them.

#include <cstdint>

#include "win/Types.h"

using DWORD64 = uint64_t;

constexpr DWORD IMAGE_FILE_MACHINE_AMD64 = 0x8664;
constexpr DWORD SYMOPT_UNDNAME = 0x00000002;
constexpr DWORD SYMOPT_DEFERRED_LOADS = 0x00000004;
constexpr DWORD SYMOPT_LOAD_LINES = 0x00000010;

enum ADDRESS_MODE { AddrMode1616, AddrMode1632, AddrModeReal, AddrModeFlat };

struct ADDRESS64 {
  DWORD64 Offset = 0;
  WORD Segment = 0;
  ADDRESS_MODE Mode = AddrModeFlat;
};

struct STACKFRAME64 {
  ADDRESS64 AddrPC;
  ADDRESS64 AddrReturn;
  ADDRESS64 AddrFrame;
  ADDRESS64 AddrStack;
  ADDRESS64 AddrBStore;
  void* FuncTableEntry = nullptr;
  DWORD64 Params[4] = {};
  BOOL Far = FALSE;
  BOOL Virtual = FALSE;
  DWORD64 Reserved[3] = {};  // the walker's own: [0] the next frame's index
};

struct IMAGEHLP_SYMBOL64 {
  DWORD SizeOfStruct = sizeof(IMAGEHLP_SYMBOL64);
  DWORD64 Address = 0;
  DWORD Size = 0;
  DWORD Flags = 0;
  DWORD MaxNameLength = 0;  // room in Name after its first byte
  char Name[1] = {};        // the caller allocates MaxNameLength more bytes behind it
};

struct IMAGEHLP_LINE64 {
  DWORD SizeOfStruct = sizeof(IMAGEHLP_LINE64);
  void* Key = nullptr;
  DWORD LineNumber = 0;
  char* FileName = nullptr;
  DWORD64 Address = 0;
};

using PREAD_PROCESS_MEMORY_ROUTINE64 = BOOL (*)(HANDLE process, DWORD64 base, void* buffer,
                                                DWORD size, DWORD* read);
using PFUNCTION_TABLE_ACCESS_ROUTINE64 = void* (*)(HANDLE process, DWORD64 addrBase);
using PGET_MODULE_BASE_ROUTINE64 = DWORD64 (*)(HANDLE process, DWORD64 address);
using PTRANSLATE_ADDRESS_ROUTINE64 = DWORD64 (*)(HANDLE process, HANDLE thread, ADDRESS64* addr);

// The library's exports, as the binding looks them up by name.
extern "C" {
BOOL MiniDumpWriteDump(HANDLE process, DWORD processId, HANDLE file, int dumpType,
                       void* exceptionParam, void* userStreamParam, void* callbackParam);
BOOL SymCleanup(HANDLE process);
BOOL SymInitialize(HANDLE process, const char* userSearchPath, BOOL invadeProcess);
DWORD SymSetOptions(DWORD options);
BOOL SymGetLineFromAddr64(HANDLE process, DWORD64 address, DWORD* displacement,
                          IMAGEHLP_LINE64* line);
BOOL SymGetSymFromAddr64(HANDLE process, DWORD64 address, DWORD64* displacement,
                         IMAGEHLP_SYMBOL64* symbol);
BOOL StackWalk(DWORD machineType, HANDLE process, HANDLE thread, STACKFRAME64* frame, void* context,
               PREAD_PROCESS_MEMORY_ROUTINE64 readMemory,
               PFUNCTION_TABLE_ACCESS_ROUTINE64 functionTableAccess,
               PGET_MODULE_BASE_ROUTINE64 getModuleBase,
               PTRANSLATE_ADDRESS_ROUTINE64 translateAddress);
void* SymFunctionTableAccess(HANDLE process, DWORD64 addrBase);
DWORD64 SymGetModuleBase(HANDLE process, DWORD64 address);
}
