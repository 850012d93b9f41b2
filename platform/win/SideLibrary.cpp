/*
 * Loads a library from the running program's directory and returns its entry table only if the
 * leading int equals the wanted version; otherwise it prints one line to stderr and returns null.
 */
#include "win/SideLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "win/Path.h"

namespace win {

const void* OpenSideLibrary(const char* fileName, const char* entryName, int version,
                            const char* what) {
  const std::string exe = GetModulePath();
  const size_t slash = exe.rfind('/');
  // For /opt/app/prog, slash is 8 and substr(0, 9) keeps "/opt/app/".
  const std::string path =
      slash == std::string::npos ? std::string(fileName) : exe.substr(0, slash + 1) + fileName;
  void* lib = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  const void* entry = nullptr;
  if (lib) {
    using EntryFunction = const void* (*)();
    auto get = reinterpret_cast<EntryFunction>(::dlsym(lib, entryName));
    entry = get ? get() : nullptr;
    // Every entry table starts with its version.
    if (entry && *static_cast<const int*>(entry) != version) entry = nullptr;
  }
  if (!entry) {
    // A missing entry function, a null table and a version mismatch share one text.
    const char* why = lib ? "not of this build" : ::dlerror();
    std::fprintf(stderr, "cannot load %s %s: %s\n", what, path.c_str(), why ? why : "");
  }
  return entry;
}

}  // namespace win
