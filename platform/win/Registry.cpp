// The registry as text files, one per hive, in $QO_REGISTRY_DIR, else
// $XDG_CONFIG_HOME/qozRuvo/registry, else ~/.config/qozRuvo/registry:
//
//   HKEY_CURRENT_USER.reg, HKEY_LOCAL_MACHINE.reg, HKEY_CLASSES_ROOT.reg
//
// File format (UTF-8, one item per line; lines starting with ';' are comments):
//
//   [Software\Company\Product]          a key, its full path below the hive; [] is the hive root
//   "Name"=sz:"text"                    REG_SZ, stored without its terminating zero
//   "Count"=dword:0000002a              REG_DWORD, eight hex digits
//   "Blob"=hex:01,02,ff                 REG_BINARY
//   "Other"=hex(7):41,00,00             any other type, by number
//   ""=sz:"..."                         the key's unnamed (default) value
//
// In quoted text \\, \", \n, \r and \t are escaped and other control bytes are written \xHH;
// every other byte is written as it is. Keys are listed depth first, parents before children,
// keys and values in the order they were created: enumeration follows that order. A key gets a
// section when it holds values or has no subkeys; one that only leads to deeper keys is made by
// their sections (a header names every key on its path), so a file stays about as long as its
// names and values however deep the keys nest. Files that list such keys too read the same. Key
// and value names compare without regard to ASCII case and keep the case they were created with.
// Key names may not hold control characters. Keys nest at most 512 levels below the root; a
// deeper section is skipped on load.
//
// Bounds, far above what the program keeps (some hundred keys, tens of kilobytes): a hive holds
// at most 200,000 keys and its file at most 32 MiB. A load reads no further than either bound
// (the rest is logged as left out and is gone at the next write); creating a key past the first
// or a write whose file would pass the second is refused with ERROR_REGISTRY_QUOTA_LIMIT and
// logged. Children and values are found through per-key indexes by name, never by a scan.
//
// A hive is loaded on first use and re-read whenever its file changed on disk (another process
// wrote it). Every change rewrites the whole file through a temporary and an atomic rename, under
// an exclusive lock on "<hive>.lock" so writers in several processes take turns and each applies
// its change to the latest content. A write batch (CRegistryWriteBatch) holds the lock from its
// first change of a hive to its end and writes the hive once then. The file is 0600 and its folder 0700, made so again on each
// write when an older copy was open to others.

#include "win/Registry.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "win/Path.h"

namespace {

// Names ordered without regard to ASCII case: the indexes below find a name in log time, with
// no worst case an input could force.
struct NoCaseLess {
  bool operator()(std::string_view a, std::string_view b) const {
    return win::CompareNoCase(a, b) < 0;
  }
};

// Index of a key's children or values by name. The views point at the names the entries own;
// an entry keeps its name while it is indexed.
template <class T>
using NameIndex = std::map<std::string_view, T*, NoCaseLess>;

struct RegValue {
  std::string name;
  DWORD type = REG_NONE;
  std::string data;  // REG_SZ: the text without its zero
};

struct RegKey {
  std::string name;
  uint64_t id = 0;
  std::vector<std::unique_ptr<RegKey>> subkeys;  // creation order, for enumeration
  NameIndex<RegKey> subkeyIndex;
  std::vector<std::unique_ptr<RegValue>> values;  // creation order, for enumeration
  NameIndex<RegValue> valueIndex;
};

// A hive past these is damaged or foreign: see the file's header comment. Tests lower them.
std::atomic<std::size_t> g_maxHiveKeys{200000};
std::atomic<std::size_t> g_maxHiveBytes{32u << 20};

struct Hive {
  explicit Hive(const char* n) : name(n) {}
  const char* name;
  std::unique_ptr<RegKey> root;
  std::size_t keys = 0;  // below the root
  bool loaded = false;
  bool stale = false;
  std::string file;
  win::FileStamp stamp;
  // Inside a write batch: changes not yet in the file, and the file lock held until it ends.
  bool unsaved = false;
  int batchLockFd = -1;
};

struct HandleEntry {
  int hive = 0;
  std::vector<std::string> path;
  uint64_t id = 0;
  REGSAM access = 0;
};

std::mutex g_hiveMutex;
Hive g_hives[3] = {Hive("HKEY_CLASSES_ROOT"), Hive("HKEY_CURRENT_USER"),
                   Hive("HKEY_LOCAL_MACHINE")};
std::map<uintptr_t, HandleEntry> g_handles;
uintptr_t g_nextKeyHandle = 0x1000;  // handles are never reused, so a stale one is detected
uint64_t g_nextKeyId = 1;
int g_batchDepth = 0;  // open write batches (under g_hiveMutex)

constexpr REGSAM kQuery = KEY_QUERY_VALUE;
constexpr REGSAM kSet = KEY_SET_VALUE;
constexpr REGSAM kCreate = KEY_CREATE_SUB_KEY;
constexpr REGSAM kEnum = KEY_ENUMERATE_SUB_KEYS;
constexpr REGSAM kRightsMask = 0x3F;

REGSAM EffectiveAccess(REGSAM sam) {
  REGSAM r = sam & kRightsMask;
  if (sam & 0x02000000u) r |= kRightsMask;  // MAXIMUM_ALLOWED
  if (sam & 0x10000000u) r |= kRightsMask;  // GENERIC_ALL
  if (sam & 0x80000000u) r |= KEY_READ & kRightsMask;
  if (sam & 0x40000000u) r |= KEY_WRITE & kRightsMask;
  return r;
}

template <class T>
T* FindIn(const NameIndex<T>& index, std::string_view name) {
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

RegKey* FindChild(const RegKey* key, std::string_view name) {
  return FindIn(key->subkeyIndex, name);
}

RegValue* FindValue(const RegKey* key, std::string_view name) {
  return FindIn(key->valueIndex, name);
}

RegKey* AddChild(RegKey* key, std::string_view name) {
  auto k = std::make_unique<RegKey>();
  k->name = std::string(name);
  k->id = g_nextKeyId++;
  RegKey* added = k.get();
  key->subkeys.push_back(std::move(k));
  key->subkeyIndex.emplace(added->name, added);
  return added;
}

void AddValue(RegKey* key, RegValue v) {
  auto owned = std::make_unique<RegValue>(std::move(v));
  RegValue* added = owned.get();
  key->values.push_back(std::move(owned));
  key->valueIndex.emplace(added->name, added);
}

// Takes an entry out of its list and index; false when there is none of that name.
template <class T>
bool RemoveNamed(std::vector<std::unique_ptr<T>>& list, NameIndex<T>& index,
                 std::string_view name) {
  auto it = index.find(name);
  if (it == index.end()) return false;
  const T* entry = it->second;
  index.erase(it);
  list.erase(std::find_if(list.begin(), list.end(),
                          [entry](const std::unique_ptr<T>& e) { return e.get() == entry; }));
  return true;
}

std::size_t CountKeys(const RegKey& key) {
  std::size_t n = key.subkeys.size();
  for (const auto& k : key.subkeys) n += CountKeys(*k);
  return n;
}

// Splits "a\\b\\c" into its parts; empty parts (doubled or trailing separators) are skipped.
std::vector<std::string> SplitKeyPath(LPCSTR path) {
  return win::Split(path, '\\', win::SplitEmpty::Drop);
}

// Levels of keys below a hive's root, as Windows allows. The tree is walked recursively (saving,
// reloading, freeing), so a file may not nest it deeper.
constexpr std::size_t kMaxKeyDepth = 512;

bool ValidKeyName(const std::string& name) {
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// ---- Files ----

std::string RegistryDir() {
  if (const char* d = std::getenv("QO_REGISTRY_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
    return std::string(x) + "/qozRuvo/registry";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  return home + "/.config/qozRuvo/registry";
}

std::string HiveFile(const Hive& h) { return RegistryDir() + "/" + h.name + ".reg"; }

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted text at the start of s; advances s past it. False when malformed.
bool ParseQuoted(std::string_view& s, std::string& out) {
  if (s.empty() || s[0] != '"') return false;
  out.clear();
  std::size_t i = 1;
  while (i < s.size()) {
    char c = s[i++];
    if (c == '"') {
      s.remove_prefix(i);
      return true;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i >= s.size()) return false;
    char e = s[i++];
    switch (e) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'x': {
        if (i + 2 > s.size()) return false;
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        i += 2;
        out += static_cast<char>(hi * 16 + lo);
        break;
      }
      default:
        out += e;  // \\ and \"
    }
  }
  return false;
}

bool ParseHex(std::string_view s, std::string& out) {
  out.clear();
  while (!s.empty()) {
    if (s.size() < 2) return false;
    int hi = HexDigit(s[0]), lo = HexDigit(s[1]);
    if (hi < 0 || lo < 0) return false;
    int v = hi * 16 + lo;
    out += static_cast<char>(v);
    s.remove_prefix(2);
    if (!s.empty()) {
      if (s[0] != ',') return false;
      s.remove_prefix(1);
    }
  }
  return true;
}

void AppendHex(std::string& out, const std::string& data) {
  static const char digits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i) out += ',';
    auto b = static_cast<unsigned char>(data[i]);
    out += digits[b >> 4];
    out += digits[b & 15];
  }
}

// path holds the key's full path while its section is written; children extend it in place and
// take their part off again, so no level copies it. A key with subkeys and no values needs no
// section: its descendants' headers make it, at the same place in the order.
void SerializeKey(const RegKey& key, std::string& path, std::string& out, bool isRoot) {
  if (!key.values.empty() || (!isRoot && key.subkeys.empty())) {
    if (out.size() < 2 || out.compare(out.size() - 2, 2, "\n\n") != 0) out += '\n';
    out += '[';
    out += path;
    out += "]\n";
  }
  for (const auto& value : key.values) {
    const RegValue& v = *value;
    AppendQuoted(out, v.name);
    out += '=';
    if (v.type == REG_SZ) {
      out += "sz:";
      AppendQuoted(out, v.data);
    } else if (v.type == REG_DWORD && v.data.size() == 4) {
      DWORD d;
      std::memcpy(&d, v.data.data(), 4);
      char buf[32];
      std::snprintf(buf, sizeof buf, "dword:%08x", d);
      out += buf;
    } else {
      out += v.type == REG_BINARY ? "hex:" : "hex(" + std::to_string(v.type) + "):";
      AppendHex(out, v.data);
    }
    out += '\n';
  }
  const std::size_t length = path.size();
  for (const auto& k : key.subkeys) {
    if (!isRoot) path += '\\';
    path += k->name;
    SerializeKey(*k, path, out, false);
    path.resize(length);
  }
}

std::string Serialize(const Hive& h) {
  std::string out = "; qozRuvo registry hive " + std::string(h.name) +
                    " (format 1). Edit only while the program is not running.\n\n";
  std::string path;
  SerializeKey(*h.root, path, out, true);
  return out;
}

void ParseValueLine(RegKey* key, std::string_view line) {
  std::string name;
  if (!ParseQuoted(line, name) || line.empty() || line[0] != '=') return;
  line.remove_prefix(1);
  RegValue v;
  v.name = name;
  if (line.substr(0, 3) == "sz:") {
    line.remove_prefix(3);
    if (!ParseQuoted(line, v.data)) return;
    v.type = REG_SZ;
  } else if (line.substr(0, 6) == "dword:") {
    std::string digits(line.substr(6));
    if (digits.empty() || digits.size() > 8) return;
    char* end = nullptr;
    unsigned long d = std::strtoul(digits.c_str(), &end, 16);
    if (*end) return;
    DWORD dw = static_cast<DWORD>(d);
    v.type = REG_DWORD;
    v.data.assign(reinterpret_cast<const char*>(&dw), 4);
  } else if (line.substr(0, 4) == "hex:") {
    if (!ParseHex(line.substr(4), v.data)) return;
    v.type = REG_BINARY;
  } else if (line.substr(0, 4) == "hex(") {
    auto close = line.find("):");
    if (close == std::string_view::npos) return;
    std::string num(line.substr(4, close - 4));
    char* end = nullptr;
    unsigned long t = std::strtoul(num.c_str(), &end, 10);
    if (num.empty() || *end) return;
    if (!ParseHex(line.substr(close + 2), v.data)) return;
    v.type = static_cast<DWORD>(t);
  } else {
    return;
  }
  if (RegValue* old = FindValue(key, v.name)) {
    // A later line of the same name wins, spelling included: re-index it under its new name.
    key->valueIndex.erase(old->name);
    *old = std::move(v);
    key->valueIndex.emplace(old->name, old);
  } else {
    AddValue(key, std::move(v));
  }
}

// The tree a hive file holds and its number of keys, up to the bound.
std::unique_ptr<RegKey> ParseHiveText(std::string_view text, const std::string& file,
                                      std::size_t& keys) {
  auto root = std::make_unique<RegKey>();
  keys = 0;
  const std::size_t maxKeys = g_maxHiveKeys;
  RegKey* current = root.get();
  while (!text.empty()) {
    auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      auto close = line.rfind(']');
      if (close == std::string_view::npos) {
        current = nullptr;  // a broken header: skip its values
        continue;
      }
      const std::vector<std::string> parts =
          SplitKeyPath(std::string(line.substr(1, close - 1)).c_str());
      if (parts.size() > kMaxKeyDepth) {
        // Deeper than any key can be: the section is skipped whole (no part of its path is
        // made, its values are dropped), as a broken one is. The next write leaves it out.
        current = nullptr;
        continue;
      }
      current = root.get();
      for (const std::string& part : parts) {
        RegKey* child = FindChild(current, part);
        if (!child && keys >= maxKeys) {
          std::fprintf(stderr, "registry: %s holds more than %zu keys; the rest is not loaded\n",
                       file.c_str(), maxKeys);
          return root;
        }
        if (!child) ++keys;
        current = child ? child : AddChild(current, part);
      }
    } else if (line[0] == '"' && current) {
      ParseValueLine(current, line);
    }
  }
  return root;
}

// Keeps the identity of keys that still exist, so open handles stay valid across a reload.
void CarryIds(RegKey* fresh, const RegKey* old) {
  fresh->id = old->id;
  for (auto& k : fresh->subkeys)
    if (const RegKey* o = FindChild(old, k->name)) CarryIds(k.get(), o);
}

// The file's bytes up to the bound, cut after the last whole line when it is longer. False when
// it cannot be read.
bool ReadHiveBytes(const std::string& file, std::string& out) {
  const std::size_t maxBytes = g_maxHiveBytes;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  out.clear();
  char buf[65536];
  bool ok = true;
  while (out.size() <= maxBytes) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (ok && out.size() > maxBytes) {
    std::fprintf(stderr, "registry: %s is over %zu bytes; the rest is not loaded\n", file.c_str(),
                 maxBytes);
    const std::size_t end = maxBytes ? out.rfind('\n', maxBytes - 1) : std::string::npos;
    out.resize(end == std::string::npos ? 0 : end + 1);
  }
  return ok;
}

void LoadHive(Hive& h, const std::string& file) {
  win::FileStamp stamp = win::GetFileStamp(file);
  std::string bytes;
  std::size_t keys = 0;
  std::unique_ptr<RegKey> root = ReadHiveBytes(win::NativePath(file), bytes)
                                     ? ParseHiveText(bytes, file, keys)
                                     : std::make_unique<RegKey>();
  h.keys = keys;
  if (h.root)
    CarryIds(root.get(), h.root.get());
  else
    root->id = g_nextKeyId++;
  h.root = std::move(root);
  h.file = file;
  h.stamp = stamp;
  h.loaded = true;
  h.stale = false;
  h.unsaved = false;
}

// Brings the hive up to date with its file.
Hive& Current(int index) {
  Hive& h = g_hives[index];
  std::string file = HiveFile(h);
  if (!h.loaded || h.stale || file != h.file || win::GetFileStamp(file) != h.stamp)
    LoadHive(h, file);
  return h;
}

// The hive holds saved logins and settings: an existing file or folder that others can read is
// made private again when it is written. Never through a link, never another user's.
void MakePrivate(const std::string& path, bool folder) {
  const int fd = ::open(path.c_str(),
                        O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (folder ? O_DIRECTORY : 0));
  if (fd < 0) return;
  struct stat st {};
  const mode_t wanted = folder ? 0700 : 0600;
  if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() &&
      (folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) && (st.st_mode & 07777) != wanted)
    ::fchmod(fd, wanted);
  ::close(fd);
}

// Exclusive lock between processes for one read-modify-write of a hive file.
class HiveLock {
 public:
  explicit HiveLock(Hive& h) {
    // An open batch keeps the lock it took with its first change of the hive.
    if (h.batchLockFd >= 0) return;
    Lock(h);
    if (g_batchDepth > 0) h.batchLockFd = std::exchange(m_fd, -1);
  }
  ~HiveLock() {
    if (m_fd >= 0) ::close(m_fd);
  }
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;

 private:
  void Lock(const Hive& h) {
    std::string dir = RegistryDir();
    // Private, and so are the parents made for it on a fresh profile.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) win::CreateDirectories(dir, 0700);
    MakePrivate(dir, true);
    std::string lock = dir + "/" + h.name + ".lock";
    m_fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd >= 0)
      while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  int m_fd = -1;
};

// Temporaries of writers that died mid-write. Only called under the hive's file lock, when no
// other writer can be between creating and renaming its temporary.
void RemoveLeftovers(const Hive& h) {
  const std::string dir = RegistryDir();
  const std::string prefix = std::string(h.name) + ".reg.tmp";
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d))
      if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0)
        ::unlink((dir + "/" + e->d_name).c_str());
    ::closedir(d);
  }
}

LSTATUS SaveHive(Hive& h) {
  const std::string text = Serialize(h);
  if (const std::size_t maxBytes = g_maxHiveBytes; text.size() > maxBytes) {
    std::fprintf(stderr, "registry: a change would make %s %zu bytes, over %zu; refused\n",
                 h.file.c_str(), text.size(), maxBytes);
    h.stale = true;  // drop the change
    return ERROR_REGISTRY_QUOTA_LIMIT;
  }
  if (g_batchDepth > 0) {
    h.unsaved = true;  // written once, when the batch ends
    return ERROR_SUCCESS;
  }
  RemoveLeftovers(h);
  // The replacement takes the file's mode: narrow it first, so no moment shows more.
  MakePrivate(h.file, false);
  if (!win::WriteFileAtomic(h.file, text, 0600)) {  // a new hive is private
    h.stale = true;  // drop the change that did not reach the file
    return ERROR_ACCESS_DENIED;
  }
  h.stamp = win::GetFileStamp(h.file);
  return ERROR_SUCCESS;
}

int PredefinedHive(HKEY key) {
  if (key == HKEY_CLASSES_ROOT) return 0;
  if (key == HKEY_CURRENT_USER) return 1;
  if (key == HKEY_LOCAL_MACHINE) return 2;
  return -1;
}

// The hive behind a predefined root or an open handle; -1 for an unknown handle.
// The caller holds g_hiveMutex.
int HiveOf(HKEY key) {
  if (int hive = PredefinedHive(key); hive >= 0) return hive;
  auto it = g_handles.find(reinterpret_cast<uintptr_t>(key));
  return it == g_handles.end() ? -1 : it->second.hive;
}

RegKey* Walk(RegKey* key, const std::vector<std::string>& path) {
  for (const std::string& part : path) {
    key = FindChild(key, part);
    if (!key) return nullptr;
  }
  return key;
}

// The key behind a handle, with the hive brought up to date. Caller holds g_hiveMutex.
struct Resolved {
  LSTATUS status = ERROR_SUCCESS;
  int hive = -1;
  RegKey* key = nullptr;
  std::vector<std::string> path;
};

Resolved ResolveHandle(HKEY handle, REGSAM needed) {
  Resolved r;
  if (int hive = PredefinedHive(handle); hive >= 0) {
    r.hive = hive;
    r.key = Current(hive).root.get();
    return r;
  }
  auto it = g_handles.find(reinterpret_cast<uintptr_t>(handle));
  if (it == g_handles.end()) {
    r.status = ERROR_INVALID_HANDLE;
    return r;
  }
  const HandleEntry& e = it->second;
  if ((e.access & needed) != needed) {
    r.status = ERROR_ACCESS_DENIED;
    return r;
  }
  r.hive = e.hive;
  r.path = e.path;
  r.key = Walk(Current(e.hive).root.get(), e.path);
  if (!r.key || r.key->id != e.id) {
    r.key = nullptr;
    r.status = ERROR_KEY_DELETED;
  }
  return r;
}

HKEY NewHandle(int hive, std::vector<std::string> path, uint64_t id, REGSAM sam) {
  g_nextKeyHandle += 4;
  g_handles[g_nextKeyHandle] = HandleEntry{hive, std::move(path), id, EffectiveAccess(sam)};
  return reinterpret_cast<HKEY>(g_nextKeyHandle);
}

std::string ValueBytes(const RegValue& v) {
  if (v.type == REG_SZ) return v.data + '\0';
  return v.data;
}

// Windows answer for a value's data: size only, too small, or the bytes.
LSTATUS CopyData(const std::string& bytes, BYTE* data, DWORD* size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  if (!size) return ERROR_SUCCESS;
  const auto needed = static_cast<DWORD>(bytes.size());
  if (!data) {
    *size = needed;
    return ERROR_SUCCESS;
  }
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (needed) std::memcpy(data, bytes.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

// Copies a name into a buffer of *len characters; *len becomes its length without the zero.
LSTATUS CopyName(const std::string& name, LPSTR buf, DWORD* len) {
  if (!buf || !len) return ERROR_INVALID_PARAMETER;
  if (name.size() + 1 > *len) return ERROR_MORE_DATA;
  std::memcpy(buf, name.c_str(), name.size() + 1);
  *len = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

void ClearFileTime(void* lastWrite) {
  if (lastWrite) std::memset(lastWrite, 0, 8);  // a FILETIME: two DWORDs
}

LSTATUS OpenOrCreate(HKEY parent, LPCSTR subKey, REGSAM sam, PHKEY result, DWORD* disposition,
                     bool create) {
  if (!result) return ERROR_INVALID_PARAMETER;
  std::vector<std::string> parts = SplitKeyPath(subKey);
  for (const std::string& p : parts)
    if (!ValidKeyName(p)) return ERROR_INVALID_PARAMETER;
  std::lock_guard lock(g_hiveMutex);
  std::unique_ptr<HiveLock> fileLock;
  if (create) {
    // Lock before reading, so the hive we extend is the latest one on disk.
    const int hive = HiveOf(parent);
    if (hive < 0) return ERROR_INVALID_HANDLE;
    fileLock = std::make_unique<HiveLock>(g_hives[hive]);
  }
  Resolved r = ResolveHandle(parent, 0);
  if (r.status != ERROR_SUCCESS) return r.status;
  RegKey* key = r.key;
  std::vector<std::string> path = r.path;
  // A key deeper than a load takes would be lost at the next start.
  if (create && path.size() + parts.size() > kMaxKeyDepth) return ERROR_INVALID_PARAMETER;
  Hive& h = g_hives[r.hive];
  bool created = false;
  for (const std::string& part : parts) {
    RegKey* child = FindChild(key, part);
    if (!child) {
      if (!create) return ERROR_FILE_NOT_FOUND;
      if (!created && PredefinedHive(parent) < 0 &&
          (g_handles[reinterpret_cast<uintptr_t>(parent)].access & kCreate) != kCreate)
        return ERROR_ACCESS_DENIED;
      if (const std::size_t maxKeys = g_maxHiveKeys; h.keys >= maxKeys) {
        std::fprintf(stderr, "registry: %s holds %zu keys; no more are made\n", h.file.c_str(),
                     maxKeys);
        if (created) h.stale = true;  // drop the keys made so far
        return ERROR_REGISTRY_QUOTA_LIMIT;
      }
      child = AddChild(key, part);
      ++h.keys;
      created = true;
    }
    key = child;
    path.push_back(child->name);
  }
  if (created) {
    if (LSTATUS s = SaveHive(h); s != ERROR_SUCCESS) return s;
  }
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(r.hive, std::move(path), key->id, sam);
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegOpenKeyEx(HKEY parent, LPCSTR subKey, DWORD /*options*/, REGSAM sam, PHKEY result) {
  return OpenOrCreate(parent, subKey, sam, result, nullptr, false);
}

LSTATUS RegCreateKeyEx(HKEY parent, LPCSTR subKey, DWORD /*reserved*/, LPSTR /*cls*/,
                       DWORD /*options*/, REGSAM sam, void* /*security*/, PHKEY result,
                       DWORD* disposition) {
  return OpenOrCreate(parent, subKey, sam, result, disposition, true);
}

LSTATUS RegOpenKey(HKEY parent, LPCSTR subKey, PHKEY result) {
  return OpenOrCreate(parent, subKey, KEY_ALL_ACCESS, result, nullptr, false);
}

LSTATUS RegCreateKey(HKEY parent, LPCSTR subKey, PHKEY result) {
  return OpenOrCreate(parent, subKey, KEY_ALL_ACCESS, result, nullptr, true);
}

LSTATUS RegCloseKey(HKEY key) {
  if (PredefinedHive(key) >= 0) return ERROR_SUCCESS;
  std::lock_guard lock(g_hiveMutex);
  return g_handles.erase(reinterpret_cast<uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueEx(HKEY key, LPCSTR name, DWORD* /*reserved*/, DWORD* type, BYTE* data,
                        DWORD* size) {
  std::lock_guard lock(g_hiveMutex);
  Resolved r = ResolveHandle(key, kQuery);
  if (r.status != ERROR_SUCCESS) return r.status;
  const RegValue* v = FindValue(r.key, name ? name : "");
  if (!v) return ERROR_FILE_NOT_FOUND;
  if (type) *type = v->type;
  return CopyData(ValueBytes(*v), data, size);
}

LSTATUS RegSetValueEx(HKEY key, LPCSTR name, DWORD /*reserved*/, DWORD type, const BYTE* data,
                      DWORD size) {
  if (!data && size) return ERROR_INVALID_PARAMETER;
  if (const std::size_t maxBytes = g_maxHiveBytes; size > maxBytes) {
    std::fprintf(stderr, "registry: a value of %u bytes is over the hive's %zu; refused\n",
                 static_cast<unsigned>(size), maxBytes);
    return ERROR_REGISTRY_QUOTA_LIMIT;
  }
  RegValue v;
  v.name = name ? name : "";
  v.type = type;
  const char* bytes = reinterpret_cast<const char*>(data);
  if (type == REG_SZ) {
    std::size_t n = 0;
    while (n < size && bytes[n]) ++n;  // up to the zero, which is not stored
    v.data.assign(bytes ? bytes : "", n);
  } else if (type == REG_DWORD) {
    if (size != 4) return ERROR_INVALID_PARAMETER;
    v.data.assign(bytes, 4);
  } else {
    v.data.assign(bytes ? bytes : "", size);
  }
  std::lock_guard lock(g_hiveMutex);
  const int hive = HiveOf(key);
  if (hive < 0) return ERROR_INVALID_HANDLE;
  HiveLock fileLock(g_hives[hive]);
  Resolved r = ResolveHandle(key, kSet);
  if (r.status != ERROR_SUCCESS) return r.status;
  if (RegValue* old = FindValue(r.key, v.name)) {
    if (old->type == v.type && old->data == v.data) return ERROR_SUCCESS;  // nothing to write
    old->type = v.type;
    old->data = std::move(v.data);
  } else {
    AddValue(r.key, std::move(v));
  }
  return SaveHive(g_hives[r.hive]);
}

LSTATUS RegDeleteValue(HKEY key, LPCSTR name) {
  std::lock_guard lock(g_hiveMutex);
  const int hive = HiveOf(key);
  if (hive < 0) return ERROR_INVALID_HANDLE;
  HiveLock fileLock(g_hives[hive]);
  Resolved r = ResolveHandle(key, kSet);
  if (r.status != ERROR_SUCCESS) return r.status;
  if (!RemoveNamed(r.key->values, r.key->valueIndex, name ? name : "")) return ERROR_FILE_NOT_FOUND;
  return SaveHive(g_hives[r.hive]);
}

LSTATUS RegDeleteKey(HKEY parent, LPCSTR subKey) {
  std::vector<std::string> parts = SplitKeyPath(subKey);
  std::lock_guard lock(g_hiveMutex);
  const int hive = HiveOf(parent);
  if (hive < 0) return ERROR_INVALID_HANDLE;
  HiveLock fileLock(g_hives[hive]);
  Resolved r = ResolveHandle(parent, 0);
  if (r.status != ERROR_SUCCESS) return r.status;
  std::vector<std::string> full = r.path;
  full.insert(full.end(), parts.begin(), parts.end());
  if (full.empty()) return ERROR_ACCESS_DENIED;  // a hive's root stays
  RegKey* owner = Walk(g_hives[r.hive].root.get(), {full.begin(), full.end() - 1});
  if (!owner) return ERROR_FILE_NOT_FOUND;
  const RegKey* gone = FindChild(owner, full.back());
  if (!gone) return ERROR_FILE_NOT_FOUND;
  Hive& h = g_hives[r.hive];
  h.keys -= 1 + CountKeys(*gone);
  // The whole subtree; handles into it now see ERROR_KEY_DELETED.
  RemoveNamed(owner->subkeys, owner->subkeyIndex, full.back());
  return SaveHive(h);
}

LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, DWORD* nameLen, DWORD* /*reserved*/,
                     LPSTR cls, DWORD* clsLen, void* lastWrite) {
  std::lock_guard lock(g_hiveMutex);
  Resolved r = ResolveHandle(key, kEnum);
  if (r.status != ERROR_SUCCESS) return r.status;
  if (index >= r.key->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  if (LSTATUS s = CopyName(r.key->subkeys[index]->name, name, nameLen); s != ERROR_SUCCESS)
    return s;
  if (cls && clsLen && *clsLen) cls[0] = '\0';
  if (clsLen) *clsLen = 0;
  ClearFileTime(lastWrite);
  return ERROR_SUCCESS;
}

LSTATUS RegEnumValue(HKEY key, DWORD index, LPSTR name, DWORD* nameLen, DWORD* /*reserved*/,
                     DWORD* type, BYTE* data, DWORD* dataLen) {
  std::lock_guard lock(g_hiveMutex);
  Resolved r = ResolveHandle(key, kQuery);
  if (r.status != ERROR_SUCCESS) return r.status;
  if (index >= r.key->values.size()) return ERROR_NO_MORE_ITEMS;
  const RegValue& v = *r.key->values[index];
  if (LSTATUS s = CopyName(v.name, name, nameLen); s != ERROR_SUCCESS) return s;
  if (type) *type = v.type;
  return CopyData(ValueBytes(v), data, dataLen);
}

LSTATUS RegQueryInfoKey(HKEY key, LPSTR cls, DWORD* clsLen, DWORD* /*reserved*/, DWORD* subKeys,
                        DWORD* maxSubKeyLen, DWORD* maxClassLen, DWORD* values,
                        DWORD* maxValueNameLen, DWORD* maxValueLen, DWORD* securityDescriptor,
                        void* lastWrite) {
  std::lock_guard lock(g_hiveMutex);
  Resolved r = ResolveHandle(key, kQuery);
  if (r.status != ERROR_SUCCESS) return r.status;
  DWORD maxSub = 0, maxName = 0, maxData = 0;
  for (const auto& k : r.key->subkeys) maxSub = QoMax(maxSub, static_cast<DWORD>(k->name.size()));
  for (const auto& v : r.key->values) {
    maxName = QoMax(maxName, static_cast<DWORD>(v->name.size()));
    maxData = QoMax(maxData, static_cast<DWORD>(ValueBytes(*v).size()));
  }
  if (cls && clsLen && *clsLen) cls[0] = '\0';
  if (clsLen) *clsLen = 0;
  if (subKeys) *subKeys = static_cast<DWORD>(r.key->subkeys.size());
  if (maxSubKeyLen) *maxSubKeyLen = maxSub;
  if (maxClassLen) *maxClassLen = 0;
  if (values) *values = static_cast<DWORD>(r.key->values.size());
  if (maxValueNameLen) *maxValueNameLen = maxName;
  if (maxValueLen) *maxValueLen = maxData;
  if (securityDescriptor) *securityDescriptor = 0;
  ClearFileTime(lastWrite);
  return ERROR_SUCCESS;
}

LSTATUS RegFlushKey(HKEY key) {
  // Every change is already on disk.
  std::lock_guard lock(g_hiveMutex);
  return ResolveHandle(key, 0).status;
}

namespace win {

bool RegReadString(HKEY root, const std::string& path, const std::string& name, std::string& out) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0, size = 0;
  bool ok = false;
  if (RegQueryValueEx(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      type == REG_SZ) {
    std::string buf(size, '\0');
    if (RegQueryValueEx(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf.data()),
                        &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
      buf.resize(size);
      if (!buf.empty() && buf.back() == '\0') buf.pop_back();
      out = std::move(buf);
      ok = true;
    }
  }
  RegCloseKey(key);
  return ok;
}

bool RegReadDword(HKEY root, const std::string& path, const std::string& name, DWORD& out) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0, value = 0, size = sizeof value;
  bool ok = RegQueryValueEx(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                            &size) == ERROR_SUCCESS &&
            type == REG_DWORD && size == sizeof value;
  if (ok) out = value;
  RegCloseKey(key);
  return ok;
}

bool RegWriteString(HKEY root, const std::string& path, const std::string& name,
                    const std::string& value) {
  HKEY key = nullptr;
  if (RegCreateKeyEx(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                     &key, nullptr) != ERROR_SUCCESS)
    return false;
  bool ok =
      RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                    static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

bool RegWriteDword(HKEY root, const std::string& path, const std::string& name, DWORD value) {
  HKEY key = nullptr;
  if (RegCreateKeyEx(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                     &key, nullptr) != ERROR_SUCCESS)
    return false;
  bool ok = RegSetValueEx(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

CRegistryWriteBatch::CRegistryWriteBatch() {
  std::lock_guard lock(g_hiveMutex);
  ++g_batchDepth;
}

CRegistryWriteBatch::~CRegistryWriteBatch() {
  std::lock_guard lock(g_hiveMutex);
  if (--g_batchDepth > 0) return;
  for (Hive& h : g_hives) {
    if (h.unsaved) {
      h.unsaved = false;
      // A failure drops the batch's changes of the hive (SaveHive marks it stale) and is told.
      if (SaveHive(h) != ERROR_SUCCESS)
        std::fprintf(stderr, "registry: the changes to %s could not be written\n", h.file.c_str());
    }
    if (h.batchLockFd >= 0) ::close(std::exchange(h.batchLockFd, -1));
  }
}

void RegReloadHives() {
  std::lock_guard lock(g_hiveMutex);
  for (Hive& h : g_hives) h.stale = true;  // the old tree stays until then to carry key ids
}

detail::RegHiveBounds detail::SetRegHiveBounds(RegHiveBounds bounds) {
  return {g_maxHiveKeys.exchange(bounds.keys), g_maxHiveBytes.exchange(bounds.bytes)};
}

}  // namespace win
