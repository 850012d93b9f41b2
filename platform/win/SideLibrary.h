#pragma once
// A library of this build that a part of the platform keeps out of the program's start: it sits
// beside the running program (and beside the test programs in a build), is opened on the first
// call that needs it and stays open. It exports one entry function answering a table whose
// first member is the table's version. Header-only: layers below the window layer use it too.

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

namespace win {

// Opens `fileName` beside the running program and answers what its `entryName` function
// returns, once its version is `version`. Null when the library cannot be loaded or is of
// another build; `what` names it in the line that then goes to stderr.
inline const void* OpenSideLibrary(const char* fileName, const char* entryName, int version,
                                   const char* what) {
  char exe[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  std::string path = n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string();
  const size_t slash = path.rfind('/');
  path = slash == std::string::npos ? std::string(fileName) : path.substr(0, slash + 1) + fileName;
  void* lib = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  const void* entry = nullptr;
  if (lib) {
    // Every entry is declared returning const void*: a call through another function type is
    // undefined.
    using EntryFunction = const void* (*)();
    auto get = reinterpret_cast<EntryFunction>(::dlsym(lib, entryName));
    entry = get ? get() : nullptr;
    // Every entry table starts with its version.
    if (entry && *static_cast<const int*>(entry) != version) entry = nullptr;
  }
  if (!entry) {
    const char* why = lib ? "not of this build" : ::dlerror();
    std::fprintf(stderr, "cannot load %s %s: %s\n", what, path.c_str(), why ? why : "");
  }
  return entry;
}

}  // namespace win
