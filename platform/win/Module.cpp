#include "win/Module.h"
#include "win/TextCase.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <map>
#include <mutex>
#include <unordered_map>

#include "win/Path.h"

namespace {

// The program's own data module. Its folder cannot carry the program's name: the executable
// itself has that name in the module folder.
constexpr const char* kProgramName = "qozRuvo";
constexpr const char* kProgramDataFolder = "qozRuvo.res";

struct Module {
  std::string key;     // lower-case name without ".dll"
  std::string folder;  // data modules
  void* library = nullptr;
  int references = 1;
  bool tableLoaded = false;
  std::unordered_map<UINT, std::string> strings;
};

std::mutex& g_mutex = *new std::mutex;
auto& g_modules = *new std::map<uintptr_t, Module>;
uintptr_t g_nextHandle = 0x10000;
uintptr_t g_program = 0;
// Until the program sets one, the resource handle is the program itself.
bool g_resourceSet = false;
HINSTANCE g_resource = nullptr;

// "C:\\x\\qoVersion.dll" -> "qoVersion"; empty when nothing usable remains.
std::string Stem(const std::string& fileName) {
  std::string name = fileName;
  size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  if (name.size() > 4) {
    std::string ext = name.substr(name.size() - 4);
    if (win::EqualNoCase(ext, ".dll")) name.resize(name.size() - 4);
  }
  if (name.empty() || name == "." || name == "..") return {};
  return name;
}

// A resource library is a folder with a string table; other folders of the installation
// ("Data", "Log") are not modules.
bool IsResourceLibrary(const std::string& folder) {
  struct stat st {};
  return ::stat((folder + "/strings.txt").c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

HMODULE AddLocked(Module m) {
  uintptr_t value = g_nextHandle;
  g_nextHandle += 0x10;
  g_modules.emplace(value, std::move(m));
  return reinterpret_cast<HMODULE>(value);
}

Module* FindLocked(HMODULE h) {
  auto it = g_modules.find(reinterpret_cast<uintptr_t>(h));
  return it == g_modules.end() ? nullptr : &it->second;
}

HMODULE ProgramLocked() {
  if (!g_program) {
    Module m;
    m.key = win::LowerAscii(kProgramName);
    m.folder = win::ResourceFolderFor(kProgramDataFolder);
    HMODULE h = AddLocked(std::move(m));
    g_program = reinterpret_cast<uintptr_t>(h);
    win::RegisterModule(h, win::GetModulePath());
  }
  return reinterpret_cast<HMODULE>(g_program);
}

std::string Unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      char c = text[i + 1];
      if (c == 'n' || c == 't' || c == 'r' || c == '\\') {
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : '\\';
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

void LoadTableLocked(Module& m) {
  if (m.tableLoaded) return;
  m.tableLoaded = true;
  if (m.folder.empty()) return;
  std::ifstream in(m.folder + "/strings.txt", std::ios::binary);
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    first = false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    if (tab == 0 || tab == std::string::npos || tab > 10) continue;
    uint64_t id = 0;
    bool digits = true;
    for (size_t i = 0; i < tab; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(line[i]))) digits = false;
      id = id * 10 + static_cast<unsigned>(line[i] - '0');
    }
    if (!digits || id > 0xFFFFFFFFu) continue;
    m.strings[static_cast<UINT>(id)] = Unescape(line.substr(tab + 1));
  }
}

}  // namespace

// Takes one more reference on a loaded module of that name; null when none is loaded.
static HMODULE ReferenceLocked(const std::string& key) {
  for (auto& [value, m] : g_modules) {
    if (m.key == key && value != g_program) {
      ++m.references;
      return reinterpret_cast<HMODULE>(value);
    }
  }
  return nullptr;
}

HMODULE LoadLibrary(LPCSTR fileName) {
  std::string stem = fileName ? Stem(fileName) : std::string();
  if (stem.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string key = win::LowerAscii(stem);
  {
    std::lock_guard lk(g_mutex);
    if (HMODULE h = ReferenceLocked(key)) return h;
  }
  Module m;
  m.key = key;
  std::string path;
  std::string folder = win::ResourceFolderFor(stem);
  if (IsResourceLibrary(folder)) {
    m.folder = folder;
    path = folder;
  } else {
    // Outside the lock: a library's constructors may load texts or other libraries.
    path = win::GetModuleFolder() + "/lib" + stem + ".so";
    m.library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m.library) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return nullptr;
    }
  }
  std::lock_guard lk(g_mutex);
  if (HMODULE h = ReferenceLocked(key)) {  // another thread was quicker
    if (m.library) ::dlclose(m.library);
    return h;
  }
  HMODULE h = AddLocked(std::move(m));
  win::RegisterModule(h, path);
  return h;
}

BOOL FreeLibrary(HMODULE module) {
  void* library = nullptr;
  {
    std::lock_guard lk(g_mutex);
    Module* m = FindLocked(module);
    if (!m) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    if (reinterpret_cast<uintptr_t>(module) == g_program || --m->references > 0) return TRUE;
    library = m->library;
    g_modules.erase(reinterpret_cast<uintptr_t>(module));
    win::RegisterModule(module, "");
  }
  if (library) ::dlclose(library);  // outside the lock: destructors may call back
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  std::lock_guard lk(g_mutex);
  Module* m = FindLocked(module);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* symbol = (m->library && procName) ? ::dlsym(m->library, procName) : nullptr;
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

HMODULE GetModuleHandle(LPCSTR moduleName) {
  std::lock_guard lk(g_mutex);
  if (!moduleName) return ProgramLocked();
  std::string key = win::LowerAscii(Stem(moduleName));
  for (auto& [value, m] : g_modules) {
    if (m.key == key) return reinterpret_cast<HMODULE>(value);
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

HINSTANCE AfxGetInstanceHandle() { return GetModuleHandle(nullptr); }

HINSTANCE AfxGetResourceHandle() {
  {
    std::lock_guard lk(g_mutex);
    if (g_resourceSet) return g_resource;
  }
  return AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE resource) {
  std::lock_guard lk(g_mutex);
  g_resourceSet = true;
  g_resource = resource;
}

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax) {
  if (!buffer || bufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  buffer[0] = '\0';
  std::string text;
  {
    std::lock_guard lk(g_mutex);
    Module* m = FindLocked(instance);
    if (!m) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    LoadTableLocked(*m);
    auto it = m->strings.find(id);
    if (it == m->strings.end()) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return 0;
    }
    text = it->second;
  }
  size_t n = std::min(text.size(), static_cast<size_t>(bufferMax - 1));
  // Never split a UTF-8 sequence.
  while (n < text.size() && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::copy_n(text.data(), n, buffer);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

namespace win {

std::string LoadStringText(UINT id) { return LoadStringText(AfxGetResourceHandle(), id); }

std::string LoadStringText(HINSTANCE instance, UINT id) {
  std::lock_guard lk(g_mutex);
  Module* m = FindLocked(instance);
  if (!m) return {};
  LoadTableLocked(*m);
  auto it = m->strings.find(id);
  return it == m->strings.end() ? std::string() : it->second;
}

std::string GetModuleDataFolder(HMODULE module) {
  std::lock_guard lk(g_mutex);
  Module* m = FindLocked(module);
  return m ? m->folder : std::string();
}

std::string ResourceFolderFor(const std::string& libraryName) {
  std::string stem = Stem(libraryName);
  if (stem.empty()) return {};
  return GetModuleFolder() + "/" + stem;
}

}  // namespace win
