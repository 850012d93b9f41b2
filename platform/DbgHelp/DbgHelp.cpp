#include "DbgHelp/DbgHelp.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxFrames = 128;

std::atomic<DWORD> g_options{0};

// One capture per thread: a walk reads its own thread's stack and the frames stay until the
// next walk of the same thread starts.
thread_local void* t_frames[kMaxFrames];
thread_local int t_count = 0;

bool AddressInfo(DWORD64 address, Dl_info& info) {
  std::memset(&info, 0, sizeof info);
  return address && ::dladdr(reinterpret_cast<void*>(address), &info) != 0;
}

bool InModule(void* pc, void* base) {
  Dl_info info;
  return base && AddressInfo(reinterpret_cast<DWORD64>(pc), info) && info.dli_fbase == base;
}

}  // namespace

extern "C" {

BOOL MiniDumpWriteDump(HANDLE, DWORD, HANDLE, int, void*, void*, void*) { return FALSE; }

BOOL SymCleanup(HANDLE) { return TRUE; }

BOOL SymInitialize(HANDLE, const char*, BOOL) { return TRUE; }

DWORD SymSetOptions(DWORD options) {
  g_options = options;
  return options;
}

BOOL SymGetLineFromAddr64(HANDLE, DWORD64, DWORD*, IMAGEHLP_LINE64*) { return FALSE; }

BOOL SymGetSymFromAddr64(HANDLE, DWORD64 address, DWORD64* displacement,
                         IMAGEHLP_SYMBOL64* symbol) {
  Dl_info info;
  if (!symbol || !AddressInfo(address, info) || !info.dli_sname || !info.dli_saddr) return FALSE;
  const auto start = reinterpret_cast<DWORD64>(info.dli_saddr);
  int status = -1;
  char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
  const char* name = status == 0 && demangled ? demangled : info.dli_sname;
  const size_t room = symbol->MaxNameLength;  // Name[0] plus MaxNameLength bytes behind it
  std::strncpy(symbol->Name, name, room);
  symbol->Name[room] = '\0';
  std::free(demangled);
  symbol->Address = start;
  symbol->Size = 0;
  symbol->Flags = 0;
  if (displacement) *displacement = address - start;
  return TRUE;
}

BOOL StackWalk(DWORD, HANDLE, HANDLE, STACKFRAME64* frame, void*, PREAD_PROCESS_MEMORY_ROUTINE64,
               PFUNCTION_TABLE_ACCESS_ROUTINE64, PGET_MODULE_BASE_ROUTINE64,
               PTRANSLATE_ADDRESS_ROUTINE64) {
  if (!frame) return FALSE;
  DWORD64& next = frame->Reserved[0];
  if (next == 0) {
    // A new walk: from the seeded program counter when the stack holds it, else from our caller.
    t_count = ::backtrace(t_frames, kMaxFrames);
    // The walk's own frames (this library, and an interceptor of backtrace before it) are left
    // out: the first frame outside this library is the walker's caller.
    Dl_info own;
    AddressInfo(reinterpret_cast<DWORD64>(&StackWalk), own);
    int first = 0;
    while (first < t_count && !InModule(t_frames[first], own.dli_fbase)) ++first;
    while (first < t_count && InModule(t_frames[first], own.dli_fbase)) ++first;
    if (frame->AddrPC.Offset) {
      for (int i = 0; i < t_count; ++i) {
        if (reinterpret_cast<DWORD64>(t_frames[i]) == frame->AddrPC.Offset) {
          first = i;
          break;
        }
      }
    }
    next = static_cast<DWORD64>(first) + 1;  // stored one above, so 0 stays "new walk"
  }
  const int index = static_cast<int>(next - 1);
  if (index >= t_count) return FALSE;
  frame->AddrPC.Offset = reinterpret_cast<DWORD64>(t_frames[index]);
  frame->AddrPC.Mode = AddrModeFlat;
  frame->AddrReturn.Offset =
      index + 1 < t_count ? reinterpret_cast<DWORD64>(t_frames[index + 1]) : 0;
  frame->AddrReturn.Mode = AddrModeFlat;
  ++next;
  return TRUE;
}

void* SymFunctionTableAccess(HANDLE, DWORD64 addrBase) {
  Dl_info info;
  return AddressInfo(addrBase, info) ? info.dli_fbase : nullptr;
}

DWORD64 SymGetModuleBase(HANDLE, DWORD64 address) {
  Dl_info info;
  return AddressInfo(address, info) ? reinterpret_cast<DWORD64>(info.dli_fbase) : 0;
}

}  // extern "C"
