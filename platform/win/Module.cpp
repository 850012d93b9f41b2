/*
 * Emulates Win32 modules and their resources on top of folders and shared objects. A module is
 * either a data folder with text files or a library opened with dlopen, and its handle is a number
 * looked up in a table. Strings, menus, toolbars and accelerators are parsed on first use and then
 * served from memory. One non-recursive mutex guards the module and accelerator tables: functions
 * ending in Locked expect the caller to hold it, and the load functions release it while a library
 * is being opened, because its constructors may call back in.
 */
#include "win/Module.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "win/Menu.h"
#include "win/Messages.h"
#include "win/Path.h"
#include "win/Wnd.h"

namespace {

// The program's own data module. Its folder cannot carry the program's name: the executable
// itself has that name in the module folder.
constexpr const char* kProgramName = "qozRuvo";
// The ending is not ".dll", so Stem keeps it and the folder is "qozRuvo.res" below the module
// folder.
constexpr const char* kProgramDataFolder = "qozRuvo.res";

// One item of a menu resource; popups hold their items.
struct MenuNode {
  bool popup = false;
  bool separator = false;
  UINT id = 0;
  UINT flags = 0;
  std::string text;
  std::vector<MenuNode> items;
};

// Either folder or library is set, depending on the kind of module. A pointer to an entry holds
// while the mutex is held; adding other modules does not move it, but FreeLibrary erases it.
struct Module {
  std::string key;     // lower-case name without ".dll"
  std::string folder;  // data modules
  void* library = nullptr;
  int references = 1;
  // Separate from resourcesLoaded, so asking for a string does not parse the menu, toolbar and
  // accelerator files.
  bool tableLoaded = false;
  std::unordered_map<UINT, std::string> strings;
  bool resourcesLoaded = false;
  std::map<UINT, MenuNode> menus;
  std::map<UINT, std::vector<UINT>> toolbars;
  std::map<UINT, std::vector<ACCEL>> accelerators;
};

// Accelerator tables by handle value; owner is the module whose file it came from (0: made by
// CreateAcceleratorTable).
struct AccelTable {
  uintptr_t owner = 0;
  UINT id = 0;
  std::vector<ACCEL> entries;
};
// These tables are allocated and not freed, so code that runs during static destruction can still
// use them. The mutex declared below guards this one too.
auto& g_accelTables = *new std::map<uintptr_t, AccelTable>;
uintptr_t g_nextAccel = 0x20000;

std::mutex& g_moduleTableMutex = *new std::mutex;
auto& g_modules = *new std::map<uintptr_t, Module>;
// Handles go up by 0x10 and are not reused, so a handle kept after FreeLibrary is not found
// instead of meaning another module. After 4096 loads the values reach 0x20000, where accelerator
// handles start, which does no harm because the two kinds live in separate maps.
uintptr_t g_nextModuleHandle = 0x10000;
// 0 until ProgramLocked first runs; no module has the handle 0.
uintptr_t g_program = 0;
// Until the program sets one, the resource handle is the program itself.
bool g_resourceSet = false;
// May be null even after it was set, which is why a separate flag tells whether to use it.
HINSTANCE g_resource = nullptr;

// "C:\\x\\qoVersion.dll" -> "qoVersion"; empty when nothing usable remains.
std::string Stem(const std::string& fileName) {
  std::string name = fileName;
  size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  // The length test leaves a bare ".dll" as it is, so the ending is cut only where a name remains:
  // "a.DLL" gives "a".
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

// Takes the module with the one reference its first caller owns. The caller has already made sure
// under the same lock that no entry has this key.
HMODULE AddLocked(Module m) {
  uintptr_t value = g_nextModuleHandle;
  g_nextModuleHandle += 0x10;
  g_modules.emplace(value, std::move(m));
  return reinterpret_cast<HMODULE>(value);
}

Module* FindLocked(HMODULE h) {
  auto it = g_modules.find(reinterpret_cast<uintptr_t>(h));
  return it == g_modules.end() ? nullptr : &it->second;
}

HMODULE ProgramLocked() {
  // The program is entered on first demand. Its entry stays for good, since FreeLibrary neither
  // counts it down nor erases it.
  if (!g_program) {
    Module m;
    m.key = win::LowerAscii(kProgramName);
    m.folder = win::ResourceFolderFor(kProgramDataFolder);
    HMODULE h = AddLocked(std::move(m));
    g_program = reinterpret_cast<uintptr_t>(h);
    // Runs with the table mutex held, so RegisterModule must not call anything here that locks it
    // again.
    win::RegisterModule(h, win::GetModulePath());
  }
  return reinterpret_cast<HMODULE>(g_program);
}

std::string Unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both characters of a known escape are consumed together, so an escaped backslash followed by
    // n gives a backslash and an n, not a line feed. An unknown escape such as \q and a backslash
    // at the end stay as written.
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
  // Set before the file is read, so a missing file is tried once and then counts as an empty
  // table.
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
    // The largest id, 4294967295, has ten digits. Limiting the column to ten also keeps the sum
    // below far inside 64 bits, so the range check after the loop is reliable.
    if (tab == 0 || tab == std::string::npos || tab > 10) continue;
    uint64_t id = 0;
    bool digits = true;
    for (size_t i = 0; i < tab; ++i) {
      // A character that is no digit still enters the sum, but the flag discards the line. An
      // indented line fails here as well, unlike in the other resource files.
      if (!std::isdigit(static_cast<unsigned char>(line[i]))) digits = false;
      id = id * 10 + static_cast<unsigned>(line[i] - '0');
    }
    if (!digits || id > 0xFFFFFFFFu) continue;
    // The text runs to the end of the line, including further TABs. A repeated id replaces the
    // earlier text.
    m.strings[static_cast<UINT>(id)] = Unescape(line.substr(tab + 1));
  }
}

// ---- Menus, toolbars and accelerators ----

// The lines of a UTF-8 resource file without BOM, CR, comments and blank lines, each split at
// TABs after its leading blanks (so nested items may be indented).
std::vector<std::vector<std::string>> ReadResourceLines(const std::string& path) {
  // A file that cannot be opened gives no lines, so its parser simply adds nothing.
  std::vector<std::vector<std::string>> out;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    first = false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    out.push_back(win::Split(std::string_view(line).substr(start), '\t'));
  }
  return out;
}

// A decimal or 0x number; false for anything else or a value above limit.
bool ParseNumber(const std::string& text, uint64_t limit, uint64_t* value) {
  std::string t = win::Trim(text, " \t");
  if (t.empty()) return false;
  int base = 10;
  size_t i = 0;
  // A bare "0x" is too short to count as hexadecimal and fails at the x.
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    base = 16;
    i = 2;
  }
  uint64_t v = 0;
  for (; i < t.size(); ++i) {
    int d;
    char c = t[i];
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) {
      d = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    } else {
      return false;
    }
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    // Checking after each digit stops long input before the value can overflow. With limit 24,
    // "25" goes 2, then 25, and is refused; the output is written on success alone.
    if (v > limit) return false;
  }
  *value = v;
  return true;
}

// Builds nested menus with a stack. For MENU 128, POPUP, ITEM 100, END, END, the first END moves
// the popup with its item into the menu and the second stores the menu under 128.
void ParseMenus(const std::string& path, std::map<UINT, MenuNode>& menus) {
  // The open menu and popups, innermost last; id of the open menu.
  std::vector<MenuNode> stack;
  UINT menuId = 0;
  auto closeOne = [&] {
    // Moved out before the pop destroys the element; after the pop, the top of the stack is the
    // parent.
    MenuNode done = std::move(stack.back());
    stack.pop_back();
    if (stack.empty()) {
      // A menu id that appears twice keeps the later menu.
      menus[menuId] = std::move(done);
    } else {
      stack.back().items.push_back(std::move(done));
    }
  };
  for (const auto& f : ReadResourceLines(path)) {
    const std::string word = win::UpperAscii(win::Trim(f[0], " \t"));
    uint64_t n = 0;
    if (word == "MENU") {
      while (!stack.empty()) closeOne();  // an unclosed menu ends where the next begins
      // With a bad id the stack stays empty, so the lines that follow are skipped up to the next
      // valid MENU.
      if (f.size() < 2 || !ParseNumber(f[1], 0xFFFF, &n)) continue;
      menuId = static_cast<UINT>(n);
      stack.emplace_back();
      stack.back().popup = true;
    } else if (stack.empty()) {
      continue;
    } else if (word == "POPUP") {
      MenuNode popup;
      popup.popup = true;
      popup.text = f.size() > 1 ? Unescape(f[1]) : std::string();
      stack.push_back(std::move(popup));
    } else if (word == "ITEM") {
      if (f.size() < 2 || !ParseNumber(f[1], 0xFFFF, &n)) continue;
      MenuNode item;
      item.id = static_cast<UINT>(n);
      // Fields are split at real TABs, so a TAB inside the text, as before a shortcut, has to be
      // written as the escape \t.
      item.text = f.size() > 2 ? Unescape(f[2]) : std::string();
      if (f.size() > 3) {
        const std::string flags = win::UpperAscii(f[3]);
        // Flags are searched for anywhere in the field, so they can be combined in any order, such
        // as "GRAYED CHECKED".
        if (flags.find("GRAYED") != std::string::npos) item.flags |= MF_GRAYED;
        if (flags.find("DISABLED") != std::string::npos) item.flags |= MF_DISABLED;
        if (flags.find("CHECKED") != std::string::npos) item.flags |= MF_CHECKED;
      }
      stack.back().items.push_back(std::move(item));
    } else if (word == "SEPARATOR") {
      MenuNode sep;
      sep.separator = true;
      stack.back().items.push_back(std::move(sep));
    } else if (word == "END") {
      // Closes the innermost level, be it a popup or the menu itself.
      closeOne();
    }
  }
  while (!stack.empty()) closeOne();
}

// Each line holds a toolbar id, a TAB and the command ids: "128", then "100, 101, 0" stores the
// three commands under 128.
void ParseToolbars(const std::string& path, std::map<UINT, std::vector<UINT>>& toolbars) {
  for (const auto& f : ReadResourceLines(path)) {
    uint64_t id = 0;
    if (f.size() < 2 || !ParseNumber(f[0], 0xFFFF, &id)) continue;
    std::vector<UINT> commands;
    bool ok = true;
    for (const std::string& item : win::SplitAny(f[1], ", ", win::SplitEmpty::Drop)) {
      uint64_t cmd = 0;
      // One bad number drops the whole toolbar, so the commands never shift against their
      // positions. An empty list is stored as an empty toolbar, and a repeated id replaces the
      // earlier one.
      ok = ParseNumber(item, 0xFFFF, &cmd);
      if (!ok) break;
      commands.push_back(static_cast<UINT>(cmd));
    }
    if (ok) toolbars[static_cast<UINT>(id)] = std::move(commands);
  }
}

// Key names of accelerators.txt.
bool ParseKey(const std::string& text, bool virtKey, WORD* key) {
  const std::string t = win::Trim(text, " \t");
  if (t.empty()) return false;
  // A single character is the key itself, so "5" is the 5 key; the key code 5 has to be written
  // "05" or "0x5". Virtual-key codes of letters equal their capital letters, hence the upper case
  // for "a".
  if (t.size() == 1) {
    unsigned char c = static_cast<unsigned char>(t[0]);
    *key = virtKey ? static_cast<WORD>(std::toupper(c)) : static_cast<WORD>(c);
    return true;
  }
  const std::string u = win::UpperAscii(t);
  static const std::pair<const char*, UINT> kNames[] = {
      {"BACK", VK_BACK},         {"TAB", VK_TAB},
      {"RETURN", VK_RETURN},     {"ENTER", VK_RETURN},
      {"ESCAPE", VK_ESCAPE},     {"SPACE", VK_SPACE},
      {"PRIOR", VK_PRIOR},       {"PAGEUP", VK_PRIOR},
      {"NEXT", VK_NEXT},         {"PAGEDOWN", VK_NEXT},
      {"END", VK_END},           {"HOME", VK_HOME},
      {"LEFT", VK_LEFT},         {"UP", VK_UP},
      {"RIGHT", VK_RIGHT},       {"DOWN", VK_DOWN},
      {"INSERT", VK_INSERT},     {"DELETE", VK_DELETE},
      {"ADD", VK_ADD},           {"SUBTRACT", VK_SUBTRACT},
      {"MULTIPLY", VK_MULTIPLY}, {"DIVIDE", VK_DIVIDE},
      {"DECIMAL", VK_DECIMAL}};
  for (const auto& [name, vk] : kNames) {
    if (u == name) {
      *key = static_cast<WORD>(vk);
      return true;
    }
  }
  uint64_t n = 0;
  // F13 gives VK_F1 + 12. "F0" and "F25" fall through and are refused, since they are not plain
  // numbers either.
  if (u[0] == 'F' && ParseNumber(u.substr(1), 24, &n) && n >= 1) {
    *key = static_cast<WORD>(VK_F1 + n - 1);
    return true;
  }
  if (u.compare(0, 6, "NUMPAD") == 0 && ParseNumber(u.substr(6), 9, &n)) {
    *key = static_cast<WORD>(VK_NUMPAD0 + n);
    return true;
  }
  if (ParseNumber(t, 0xFFFF, &n)) {
    *key = static_cast<WORD>(n);
    return true;
  }
  return false;
}

// The fields are table id, flags, key and command id. A line that does not parse is left out
// without affecting the rest of its table.
void ParseAccelerators(const std::string& path, std::map<UINT, std::vector<ACCEL>>& tables) {
  for (const auto& f : ReadResourceLines(path)) {
    uint64_t table = 0, cmd = 0;
    if (f.size() < 4 || !ParseNumber(f[0], 0xFFFF, &table) || !ParseNumber(f[3], 0xFFFF, &cmd))
      continue;
    BYTE fVirt = 0;
    std::string flags = win::UpperAscii(win::Trim(f[1], " \t"));
    bool ok = true;
    // A dash or an empty field means a character accelerator without modifiers.
    if (flags != "-" && !flags.empty()) {
      for (const std::string& w : win::SplitAny(flags, "+, ", win::SplitEmpty::Drop)) {
        if (w == "VIRTKEY") {
          fVirt |= FVIRTKEY;
        } else if (w == "SHIFT") {
          fVirt |= FSHIFT;
        } else if (w == "CONTROL" || w == "CTRL") {
          fVirt |= FCONTROL;
        } else if (w == "ALT") {
          fVirt |= FALT;
        } else if (w == "NOINVERT") {
          fVirt |= FNOINVERT;
        } else {
          // An unknown word drops the line; ignoring the word would bind the command to a
          // different key combination.
          ok = false;
        }
      }
    }
    WORD key = 0;
    // The flags have to be read first, because VIRTKEY decides whether a letter is turned into a
    // key code.
    if (!ok || !ParseKey(f[2], (fVirt & FVIRTKEY) != 0, &key)) continue;
    // Entries keep the order of the file, and TranslateAccelerator takes the first one that
    // matches.
    tables[static_cast<UINT>(table)].push_back(ACCEL{fVirt, key, static_cast<WORD>(cmd)});
  }
}

void LoadResourcesLocked(Module& m) {
  if (m.resourcesLoaded) return;
  // As with the strings, the files are read once; later changes on disk show only after the module
  // is freed and loaded again.
  m.resourcesLoaded = true;
  if (m.folder.empty()) return;
  ParseMenus(m.folder + "/menus.txt", m.menus);
  ParseToolbars(m.folder + "/toolbars.txt", m.toolbars);
  ParseAccelerators(m.folder + "/accelerators.txt", m.accelerators);
}

// Builds the items of node into hMenu.
void BuildMenu(HMENU hMenu, const MenuNode& node) {
  for (const MenuNode& item : node.items) {
    if (item.separator) {
      ::AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
    } else if (item.popup) {
      HMENU sub = ::CreatePopupMenu();
      // The submenu is filled by recursion before it is attached, so nesting may be as deep as the
      // file makes it.
      BuildMenu(sub, item);
      ::AppendMenu(hMenu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), item.text.c_str());
    } else {
      ::AppendMenu(hMenu, MF_STRING | item.flags, item.id, item.text.c_str());
    }
  }
}

// The module's resource tables, or null (with the error set) for a bad handle.
Module* ResourceModuleLocked(HINSTANCE instance) {
  Module* m = FindLocked(instance);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Parses the files while the mutex is held, so other threads wait through a module's first
  // resource access.
  LoadResourcesLocked(*m);
  return m;
}

}  // namespace

// Takes one more reference on a loaded module of that name; null when none is loaded.
static HMODULE ReferenceLocked(const std::string& key) {
  for (auto& [value, m] : g_modules) {
    // The program is passed over because its references are not counted. Loading its name
    // therefore goes on to look for a folder or library.
    if (m.key == key && value != g_program) {
      ++m.references;
      return reinterpret_cast<HMODULE>(value);
    }
  }
  return nullptr;
}

// Looks the name up, opens the module without the lock, then looks again before adding it. Keys
// are lower case, so "QOVERSION" finds a loaded "qoVersion.dll", while a first load uses the
// spelling given to build the path.
HMODULE LoadLibrary(LPCSTR fileName) {
  std::string stem = fileName ? Stem(fileName) : std::string();
  if (stem.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string key = win::LowerAscii(stem);
  {
    std::lock_guard lk(g_moduleTableMutex);
    if (HMODULE h = ReferenceLocked(key)) return h;
  }
  Module m;
  m.key = key;
  std::string path;
  std::string folder = win::ResourceFolderFor(stem);
  // A data folder takes precedence over a shared object of the same name. A library leaves the
  // module's folder empty and so has no strings or menus.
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
  std::lock_guard lk(g_moduleTableMutex);
  if (HMODULE h = ReferenceLocked(key)) {  // another thread was quicker
    // The loader counts opens of a library, so this gives back the extra one and leaves the first
    // thread's handle valid.
    if (m.library) ::dlclose(m.library);
    return h;
  }
  HMODULE h = AddLocked(std::move(m));
  win::RegisterModule(h, path);
  return h;
}

namespace {

// A plain name of a path part: letters, digits and "._-", not "." or "..".
bool IsPlainPathPart(const std::string& part) {
  // An empty part comes from a doubled, leading or trailing separator, so such paths are refused
  // too.
  if (part.empty() || part == "." || part == "..") return false;
  for (unsigned char c : part)
    if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
  return true;
}

// The real path of an existing file or folder; empty when it cannot be resolved.
std::string RealPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return {};
  std::string result = real;
  std::free(real);
  return result;
}

// A folder code may load from: a real folder (no link), owned by the user or root, that
// nobody else can write into, so no one else can put a library there or swap it.
bool IsTrustedFolder(const std::string& path) {
  struct stat st {};
  // lstat examines a link itself, so a link to a folder is not taken for a directory.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (st.st_uid != ::geteuid() && st.st_uid != 0) return false;
  // Mode 0755 passes; 0775 fails because the group may write.
  return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

bool win::IsTrustedModuleSubfolder(const std::string& relativeFolder) {
  std::string folder = win::GetModuleFolder();
  size_t start = 0;
  // The comparison includes the end, so an empty argument or a trailing separator yields one empty
  // part and fails. For "a/b" start goes 0, 2, 4, and both levels are checked on the way.
  while (start <= relativeFolder.size()) {
    size_t end = relativeFolder.find_first_of("\\/", start);
    if (end == std::string::npos) end = relativeFolder.size();
    const std::string part = relativeFolder.substr(start, end - start);
    if (!IsPlainPathPart(part)) return false;
    folder += "/" + part;
    if (!IsTrustedFolder(folder)) return false;
    start = end + 1;
  }
  return true;
}

// Loads a shared object from a subfolder, checking each folder level on the way down.
// "Plug\Foo.dll" becomes Plug/libFoo.so below the module folder. Names and folders that are
// refused give ERROR_ACCESS_DENIED; a missing or unloadable library gives ERROR_MOD_NOT_FOUND.
HMODULE win::LoadLibraryBelowModuleFolder(LPCSTR relativePath) {
  std::vector<std::string> parts;
  std::string text = relativePath ? relativePath : "";
  size_t start = 0;
  while (true) {
    const size_t end = text.find_first_of("\\/", start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // At least one folder is required, so a bare library name is refused here.
  std::string stem = parts.size() >= 2 ? Stem(parts.back()) : std::string();
  bool plain = !stem.empty() && IsPlainPathPart(stem);
  for (size_t i = 0; plain && i + 1 < parts.size(); ++i) plain = IsPlainPathPart(parts[i]);
  if (!plain) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  std::string folder = win::GetModuleFolder();
  // The key holds the folders as well, such as "plug/foo". It cannot equal a key of LoadLibrary,
  // where Stem removes the folders; GetModuleHandle does the same and so does not find these
  // modules.
  std::string key;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    folder += "/" + parts[i];
    key += win::LowerAscii(parts[i]) + "/";
    if (!IsTrustedFolder(folder)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
  }
  key += win::LowerAscii(stem);
  {
    // The folder checks above run on each call, even when the library is already loaded.
    std::lock_guard lk(g_moduleTableMutex);
    if (HMODULE h = ReferenceLocked(key)) return h;
  }
  const std::string path = folder + "/lib" + stem + ".so";
  struct stat st {};
  // A separate test, because RealPath also fails on a missing file and that would be reported as
  // denied.
  if (::stat(path.c_str(), &st) != 0) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // A link in the folder must not lead the loader to a library elsewhere.
  const std::string realFolder = RealPath(folder);
  const std::string realPath = RealPath(path);
  // The resolved file must lie directly in the resolved folder. With /a/b as the folder,
  // /a/b/libx.so passes; /a/bc/libx.so fails on the slash in the prefix, and /a/b/c/libx.so on the
  // further slash.
  if (realFolder.empty() || realPath.compare(0, realFolder.size() + 1, realFolder + "/") != 0 ||
      realPath.find('/', realFolder.size() + 1) != std::string::npos) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  Module m;
  m.key = key;
  // Opens the resolved path, the one that was just compared.
  m.library = ::dlopen(realPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m.library) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  std::lock_guard lk(g_moduleTableMutex);
  // The lock was free during dlopen, so another thread may have added the module; its entry is
  // used and this open is given back.
  if (HMODULE h = ReferenceLocked(key)) {
    ::dlclose(m.library);
    return h;
  }
  HMODULE h = AddLocked(std::move(m));
  win::RegisterModule(h, path);
  return h;
}

BOOL FreeLibrary(HMODULE module) {
  void* library = nullptr;
  {
    std::lock_guard lk(g_moduleTableMutex);
    Module* m = FindLocked(module);
    if (!m) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    // The program succeeds without being counted down, since the test stops at its handle.
    // Otherwise two loads need two calls before the module goes.
    if (reinterpret_cast<uintptr_t>(module) == g_program || --m->references > 0) return TRUE;
    // Copied first because the erase destroys the entry m points to.
    library = m->library;
    g_modules.erase(reinterpret_cast<uintptr_t>(module));
    // Accelerator handles loaded from this module end with it. Tables made by
    // CreateAcceleratorTable have owner 0 and stay.
    std::erase_if(g_accelTables, [module](const auto& entry) {
      return entry.second.owner == reinterpret_cast<uintptr_t>(module);
    });
    win::RegisterModule(module, "");
  }
  if (library) ::dlclose(library);  // outside the lock: destructors may call back
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  std::lock_guard lk(g_moduleTableMutex);
  Module* m = FindLocked(module);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A data module has no library, so every name in it is reported as not found.
  void* symbol = (m->library && procName) ? ::dlsym(m->library, procName) : nullptr;
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

// Takes no reference, so the handle must not be passed to FreeLibrary on its own account and holds
// only as long as someone else keeps the module loaded.
HMODULE GetModuleHandle(LPCSTR moduleName) {
  std::lock_guard lk(g_moduleTableMutex);
  if (!moduleName) return ProgramLocked();
  std::string key = win::LowerAscii(Stem(moduleName));
  for (auto& [value, m] : g_modules) {
    if (m.key == key) return reinterpret_cast<HMODULE>(value);
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

HINSTANCE AfxGetInstanceHandle() { return GetModuleHandle(nullptr); }

// The lock must be released before AfxGetInstanceHandle, which takes the same non-recursive mutex
// through GetModuleHandle.
HINSTANCE AfxGetResourceHandle() {
  {
    std::lock_guard lk(g_moduleTableMutex);
    if (g_resourceSet) return g_resource;
  }
  return AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE resource) {
  std::lock_guard lk(g_moduleTableMutex);
  // Null counts as a set value, so setting null does not bring back the program as the default.
  g_resourceSet = true;
  g_resource = resource;
}

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax) {
  if (!buffer || bufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Cleared before the lookup, so the caller has an empty string on a bad handle or a missing id.
  buffer[0] = '\0';
  std::string text;
  {
    std::lock_guard lk(g_moduleTableMutex);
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
    // Copied under the lock, because the module may be freed by another thread once it is
    // released.
    text = it->second;
  }
  // Never split a UTF-8 sequence.
  return static_cast<int>(win::CopyUtf8Prefix(text, buffer, static_cast<size_t>(bufferMax)));
}

namespace win {

std::string LoadStringText(UINT id) { return LoadStringText(AfxGetResourceHandle(), id); }

// Gives an empty text for a bad handle, a missing id and a text that is empty, and sets no error
// itself, so callers cannot tell these apart.
std::string LoadStringText(HINSTANCE instance, UINT id) {
  std::lock_guard lk(g_moduleTableMutex);
  Module* m = FindLocked(instance);
  if (!m) return {};
  LoadTableLocked(*m);
  auto it = m->strings.find(id);
  return it == m->strings.end() ? std::string() : it->second;
}

std::string GetModuleDataFolder(HMODULE module) {
  std::lock_guard lk(g_moduleTableMutex);
  Module* m = FindLocked(module);
  // Empty for a shared library as well as for an unknown handle; the resource file lookups treat
  // both as not found.
  return m ? m->folder : std::string();
}

// Only forms the path; whether the folder exists is up to the caller. It must not take the table
// mutex, since ProgramLocked calls it with the lock held.
std::string ResourceFolderFor(const std::string& libraryName) {
  std::string stem = Stem(libraryName);
  if (stem.empty()) return {};
  return GetModuleFolder() + "/" + stem;
}

}  // namespace win

namespace win {

std::string FindResourceFile(HINSTANCE module, const std::string& type, UINT id) {
  // The type becomes a folder and a file extension: nothing that could leave the library.
  if (type.empty() || type.size() > 32) return {};
  for (char c : type) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return {};
  }
  std::string folder = GetModuleDataFolder(module);
  if (folder.empty()) return {};
  std::string kind = LowerAscii(type);
  // Type "HTML" with id 5 gives html/5.html in the module's folder, so folder and extension have
  // to be lower case on disk.
  std::string path = folder + "/" + kind + "/" + std::to_string(id) + "." + kind;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return path;
}

// Returns a pointer into a process-wide cache, not a copy. Callers asking for an unchanged file
// share the same bytes, so writing through the pointer would alter them for everyone.
BOOL LockRawDataResource(HMODULE module, const std::string& name, BYTE** ppData, DWORD* pSize) {
  if (!ppData || !pSize) return FALSE;
  // A plain file name: nothing that could leave the library's folder.
  if (name.empty() || name.size() > 255 || name == "." || name == ".." ||
      name.find_first_of("/\\") != std::string::npos)
    return FALSE;
  const std::string folder = GetModuleDataFolder(module);
  if (folder.empty()) return FALSE;
  const std::string path = folder + "/xml/" + name;
  struct Cached {
    FileStamp stamp;
    std::string* bytes = nullptr;
    // Earlier readings, kept (and reachable) for the memory files still attached to them.
    std::vector<std::unique_ptr<std::string>> earlier;
  };
  static std::mutex cacheMutex;
  // Never freed: the bytes stay valid for every memory file attached to them, also after the
  // file changed and was read again.
  static auto& cache = *new std::map<std::string, Cached>;
  // Taken after GetModuleDataFolder has released the table mutex, so the two locks are not held
  // together here. It also covers the file reading.
  std::lock_guard lk(cacheMutex);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return FALSE;
  // Taken before the reading: if the file changes meanwhile, the older stamp is stored and the
  // next call sees a difference and reads again.
  const FileStamp stamp = GetFileStamp(path);
  Cached& entry = cache[path];
  if (!entry.bytes || !(entry.stamp == stamp)) {
    std::ifstream in(path, std::ios::binary);
    // When the file cannot be opened, the earlier bytes and their stamp stay in the cache.
    if (!in) return FALSE;
    // Moves the old bytes to the kept list before the pointer is replaced, so each changed reading
    // adds to memory use.
    if (entry.bytes) entry.earlier.emplace_back(entry.bytes);
    entry.bytes =
        new std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    entry.stamp = stamp;
  }
  *ppData = reinterpret_cast<BYTE*>(entry.bytes->data());
  *pSize = static_cast<DWORD>(entry.bytes->size());
  return TRUE;
}

}  // namespace win

// ---- Menus, toolbars and accelerator tables ----

HMENU LoadMenu(HINSTANCE instance, LPCSTR lpMenuName) {
  // Resources are known by number alone, so a menu name given as a real string is refused like a
  // missing one.
  if (!lpMenuName || !IS_INTRESOURCE(lpMenuName)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const UINT id = static_cast<UINT>(reinterpret_cast<uintptr_t>(lpMenuName));
  MenuNode node;
  {
    std::lock_guard lk(g_moduleTableMutex);
    Module* m = ResourceModuleLocked(instance);
    if (!m) return nullptr;
    auto it = m->menus.find(id);
    if (it == m->menus.end()) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    // A copy lets the menu be built after the lock is released, independent of the module's
    // lifetime. Each call builds a new menu.
    node = it->second;
  }
  HMENU hMenu = ::CreateMenu();
  BuildMenu(hMenu, node);
  return hMenu;
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
  HMENU h = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
  if (!h) return FALSE;
  // If the object does not take the handle, nobody else holds it, so it is destroyed here.
  if (!Attach(h)) {
    ::DestroyMenu(h);
    return FALSE;
  }
  return TRUE;
}

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR lpTableName) {
  if (!lpTableName || !IS_INTRESOURCE(lpTableName)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const UINT id = static_cast<UINT>(reinterpret_cast<uintptr_t>(lpTableName));
  std::lock_guard lk(g_moduleTableMutex);
  Module* m = ResourceModuleLocked(instance);
  if (!m) return nullptr;
  auto it = m->accelerators.find(id);
  if (it == m->accelerators.end()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const uintptr_t owner = reinterpret_cast<uintptr_t>(instance);
  // Loading the same table again returns the same handle, so handles do not pile up. It holds
  // until the module is freed.
  for (const auto& [value, table] : g_accelTables)
    if (table.owner == owner && table.id == id) return reinterpret_cast<HACCEL>(value);
  const uintptr_t value = g_nextAccel;
  g_nextAccel += 0x10;
  g_accelTables[value] = AccelTable{owner, id, it->second};
  return reinterpret_cast<HACCEL>(value);
}

HACCEL CreateAcceleratorTable(const ACCEL* paccel, int cAccel) {
  if (!paccel || cAccel <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard lk(g_moduleTableMutex);
  const uintptr_t value = g_nextAccel;
  g_nextAccel += 0x10;
  // Owner 0 marks a table made by the program; module handles start at 0x10000, so it matches
  // none.
  g_accelTables[value] = AccelTable{0, 0, std::vector<ACCEL>(paccel, paccel + cAccel)};
  return reinterpret_cast<HACCEL>(value);
}

BOOL DestroyAcceleratorTable(HACCEL hAccel) {
  std::lock_guard lk(g_moduleTableMutex);
  auto it = g_accelTables.find(reinterpret_cast<uintptr_t>(hAccel));
  if (it == g_accelTables.end()) return FALSE;
  // A table from a module is left in place although the call succeeds, because LoadAccelerators
  // hands the same handle to several callers.
  if (it->second.owner == 0) g_accelTables.erase(it);
  return TRUE;
}

int CopyAcceleratorTable(HACCEL hAccelSrc, ACCEL* lpAccelDst, int cAccelEntries) {
  std::lock_guard lk(g_moduleTableMutex);
  auto it = g_accelTables.find(reinterpret_cast<uintptr_t>(hAccelSrc));
  if (it == g_accelTables.end()) return 0;
  const auto& entries = it->second.entries;
  // Without a buffer the call gives the number of entries, so a caller can size one first.
  if (!lpAccelDst) return static_cast<int>(entries.size());
  // With 5 entries, asking for 3 copies 3 and asking for 9 copies 5. A negative count copies
  // nothing and returns 0.
  const int n = std::min(cAccelEntries, static_cast<int>(entries.size()));
  for (int i = 0; i < n; ++i) lpAccelDst[i] = entries[static_cast<size_t>(i)];
  return std::max(n, 0);
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, MSG* lpMsg) {
  if (!lpMsg || !::IsWindow(hWnd)) return 0;
  std::vector<ACCEL> entries;
  {
    std::lock_guard lk(g_moduleTableMutex);
    auto it = g_accelTables.find(reinterpret_cast<uintptr_t>(hAccTable));
    if (it == g_accelTables.end()) return 0;
    // Works on a copy because the command handler runs inside SendMessage and may load or destroy
    // tables, which needs the mutex.
    entries = it->second.entries;
  }
  for (const ACCEL& a : entries) {
    // The first match ends the search, and the message counts as handled whatever the window does
    // with the command. The 1 in the high word marks the command as coming from an accelerator.
    if (win::AcceleratorMatches(a, lpMsg->message, lpMsg->wParam, lpMsg->lParam)) {
      ::SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
      return 1;
    }
  }
  return 0;
}

namespace win {

namespace {

// Copies the entry id of one resource table of the module; false (and the last error) when the
// module or the entry is missing.
template <class Table, class Value>
bool CopyResourceEntry(HINSTANCE instance, Table Module::*table, UINT id, Value& out) {
  // The member pointer selects which of the module's maps to search. The output is replaced as a
  // whole on success and left untouched on failure.
  std::lock_guard lk(g_moduleTableMutex);
  Module* m = ResourceModuleLocked(instance);
  if (!m) return false;
  auto it = (m->*table).find(id);
  if (it == (m->*table).end()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return false;
  }
  out = it->second;
  return true;
}

}  // namespace

bool LoadToolBarResource(HINSTANCE instance, UINT id, std::vector<UINT>& commands) {
  return CopyResourceEntry(instance, &Module::toolbars, id, commands);
}

bool LoadAcceleratorEntries(HINSTANCE instance, UINT id, std::vector<ACCEL>& entries) {
  return CopyResourceEntry(instance, &Module::accelerators, id, entries);
}

bool AcceleratorMatches(const ACCEL& accel, UINT message, WPARAM wParam, LPARAM lParam) {
  // GetKeyState returns a negative value while the key is down.
  const bool shift = ::GetKeyState(VK_SHIFT) < 0;
  const bool control = ::GetKeyState(VK_CONTROL) < 0;
  if (accel.fVirt & FVIRTKEY) {
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN) return false;
    // Alt counts when the key state shows it or when the message itself carries the bit.
    const bool alt =
        ::GetKeyState(VK_MENU) < 0 || (message == WM_SYSKEYDOWN && (lParam & KF_ALTDOWN_BIT) != 0);
    // Modifiers must match exactly in both directions: Ctrl+Shift+S does not trigger an entry for
    // Ctrl+S.
    return wParam == accel.key && shift == ((accel.fVirt & FSHIFT) != 0) &&
           control == ((accel.fVirt & FCONTROL) != 0) && alt == ((accel.fVirt & FALT) != 0);
  }
  // Character accelerators: Alt comes as WM_SYSCHAR.
  if (message != WM_CHAR && message != WM_SYSCHAR) return false;
  // Shift and Ctrl are not compared here, since the character already reflects them: "A" and "a"
  // are different entries.
  return wParam == accel.key && (message == WM_SYSCHAR) == ((accel.fVirt & FALT) != 0);
}

}  // namespace win
