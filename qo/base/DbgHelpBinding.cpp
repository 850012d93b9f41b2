#include "qo/base/DbgHelpBinding.h"

#include <string>

#include "win/Module.h"

namespace {

HMODULE g_hDbgHelp = nullptr;
std::string& LibraryName() {
  static std::string name = "DbgHelp.dll";
  return name;
}

// The function of the library by name, looked up at each call; null when either is missing.
template <typename Fn>
Fn Lookup(const char* name) {
  if (!LoadDbgHelp()) return nullptr;
  return reinterpret_cast<Fn>(::GetProcAddress(g_hDbgHelp, name));
}

}  // namespace

bool LoadDbgHelp() {
  if (g_hDbgHelp) return true;
  g_hDbgHelp = ::LoadLibrary(LibraryName().c_str());
  return g_hDbgHelp != nullptr;
}

void FreeDbgHelp() {
  if (!g_hDbgHelp) return;
  ::FreeLibrary(g_hDbgHelp);
  g_hDbgHelp = nullptr;
}

void qo::detail::SetDbgHelpLibraryName(const char* name) {
  FreeDbgHelp();
  LibraryName() = name ? name : "";
}

BOOL DbgMiniDumpWriteDump(HANDLE process, DWORD processId, HANDLE file, int dumpType,
                          void* exceptionParam, void* userStreamParam, void* callbackParam) {
  auto fn = Lookup<decltype(&MiniDumpWriteDump)>("MiniDumpWriteDump");
  return fn ? fn(process, processId, file, dumpType, exceptionParam, userStreamParam, callbackParam)
            : FALSE;
}

BOOL DbgSymCleanup(HANDLE process) {
  auto fn = Lookup<decltype(&SymCleanup)>("SymCleanup");
  return fn ? fn(process) : FALSE;
}

BOOL DbgSymInitialize(HANDLE process, const char* userSearchPath, BOOL invadeProcess) {
  auto fn = Lookup<decltype(&SymInitialize)>("SymInitialize");
  return fn ? fn(process, userSearchPath, invadeProcess) : FALSE;
}

DWORD DbgSymSetOptions(DWORD options) {
  auto fn = Lookup<decltype(&SymSetOptions)>("SymSetOptions");
  return fn ? fn(options) : 0;
}

BOOL DbgSymGetLineFromAddr64(HANDLE process, DWORD64 address, DWORD* displacement,
                             IMAGEHLP_LINE64* line) {
  auto fn = Lookup<decltype(&SymGetLineFromAddr64)>("SymGetLineFromAddr64");
  return fn ? fn(process, address, displacement, line) : FALSE;
}

BOOL DbgSymGetSymFromAddr64(HANDLE process, DWORD64 address, DWORD64* displacement,
                            IMAGEHLP_SYMBOL64* symbol) {
  auto fn = Lookup<decltype(&SymGetSymFromAddr64)>("SymGetSymFromAddr64");
  return fn ? fn(process, address, displacement, symbol) : FALSE;
}

BOOL DbgStackWalk(DWORD machineType, HANDLE process, HANDLE thread, STACKFRAME64* frame,
                  void* context, PREAD_PROCESS_MEMORY_ROUTINE64 readMemory,
                  PFUNCTION_TABLE_ACCESS_ROUTINE64 functionTableAccess,
                  PGET_MODULE_BASE_ROUTINE64 getModuleBase,
                  PTRANSLATE_ADDRESS_ROUTINE64 translateAddress) {
  auto fn = Lookup<decltype(&StackWalk)>("StackWalk");
  return fn ? fn(machineType, process, thread, frame, context, readMemory, functionTableAccess,
                 getModuleBase, translateAddress)
            : FALSE;
}

void* DbgSymFunctionTableAccess(HANDLE process, DWORD64 addrBase) {
  auto fn = Lookup<decltype(&SymFunctionTableAccess)>("SymFunctionTableAccess");
  return fn ? fn(process, addrBase) : nullptr;
}

DWORD64 DbgSymGetModuleBase(HANDLE process, DWORD64 address) {
  auto fn = Lookup<decltype(&SymGetModuleBase)>("SymGetModuleBase");
  return fn ? fn(process, address) : 0;
}
