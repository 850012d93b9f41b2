// A debug-help library of the tests: every function but SymGetLineFromAddr64, each answering a
// value of its own made from its arguments, so a forwarder shows it passed them on unchanged.
#include "DbgHelp/DbgHelp.h"

extern "C" {

BOOL MiniDumpWriteDump(HANDLE, DWORD processId, HANDLE, int dumpType, void*, void*, void*) {
  return static_cast<BOOL>(processId + dumpType);
}
BOOL SymCleanup(HANDLE process) { return process ? 11 : 12; }
BOOL SymInitialize(HANDLE, const char* path, BOOL invade) { return path && invade ? 21 : 22; }
DWORD SymSetOptions(DWORD options) { return options | 0x1000; }
BOOL SymGetSymFromAddr64(HANDLE, DWORD64 address, DWORD64* displacement, IMAGEHLP_SYMBOL64*) {
  if (displacement) *displacement = address & 0xF;
  return 31;
}
BOOL StackWalk(DWORD machine, HANDLE, HANDLE, STACKFRAME64* frame, void*,
               PREAD_PROCESS_MEMORY_ROUTINE64, PFUNCTION_TABLE_ACCESS_ROUTINE64 access,
               PGET_MODULE_BASE_ROUTINE64 base, PTRANSLATE_ADDRESS_ROUTINE64) {
  if (frame) frame->AddrPC.Offset = machine;
  return access && base ? 41 : 42;
}
void* SymFunctionTableAccess(HANDLE, DWORD64 addrBase) {
  return reinterpret_cast<void*>(addrBase + 1);
}
DWORD64 SymGetModuleBase(HANDLE, DWORD64 address) { return address + 2; }

}  // extern "C"
