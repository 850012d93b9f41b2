// Private-profile files. A file is parsed once and kept, with an index of its first sections and
// their keys, until its stamp on disk (device, inode, size, modification and change times) differs,
// so a change by another process is seen at the next call while start-up's thousands of reads of
// one file cost one parse. Calls in this process take turns on one mutex.

#include "win/Profile.h"
#include "win/ErrorReturn.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <time.h>
#include <unordered_map>

#include "win/Codec.h"
#include "win/Path.h"

using win::detail::Fail;

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

// One line of the file. A line read from the file keeps its bytes and its own line end, so a
// write puts back every line it did not change exactly as it stood; only new or changed lines
// are encoded.
struct IniLine {
  std::string text;  // UTF-8, without line end
  std::string raw;   // the file's bytes, without line end
  std::string end;   // the file's line end for this line ("" on an unended last line)
  bool fromFile = false;

  IniLine() = default;
  IniLine(std::string t) : text(std::move(t)) {}      // NOLINT: a new line from its text
  operator std::string_view() const { return text; }  // NOLINT
};

struct IniFile {
  std::vector<IniLine> lines;
  UINT cp = win::CP_UTF8;  // decided once from the file's bytes as read
  bool bom = false;
  std::string eol = "\n";
  bool finalEol = true;
};

enum class LineKind { Other, Section, Entry };

struct Line {
  LineKind kind = LineKind::Other;
  std::string_view name;   // section or key, trimmed
  std::string_view value;  // entry value, trimmed, quotes kept
};

// A CR left by a CRLF file ends a line only, so it is trimmed at the end alone.
std::string_view TrimIni(std::string_view s) {
  return win::TrimRightView(win::TrimLeftView(s, " \t"), " \t\r");
}

Line Classify(std::string_view raw) {
  Line l;
  std::string_view t = TrimIni(raw);
  if (t.empty() || t[0] == ';') return l;
  if (t[0] == '[') {
    auto close = t.find(']');
    l.kind = LineKind::Section;
    l.name =
        TrimIni(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return l;
  }
  auto eq = t.find('=');
  if (eq == std::string_view::npos) return l;
  l.name = TrimIni(t.substr(0, eq));
  if (l.name.empty()) return l;
  l.kind = LineKind::Entry;
  l.value = TrimIni(t.substr(eq + 1));
  return l;
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// Reads the file; false when it does not exist or cannot be read.
bool LoadIni(const std::string& file, IniFile& ini) {
  std::string bytes;
  if (!win::ReadFileBytes(file, bytes)) return false;
  std::string_view b = bytes;
  if (b.substr(0, 3) == kBom) {
    ini.bom = true;
    b.remove_prefix(3);
  }
  if (!ini.bom && !win::IsValidUtf8(b)) ini.cp = win::CP_BIG5;
  auto nl = b.find('\n');
  if (nl != std::string_view::npos && nl > 0 && b[nl - 1] == '\r') ini.eol = "\r\n";
  ini.finalEol = b.empty() || b.back() == '\n';
  // Neither code page has 0x0A inside a character, so lines split on bytes.
  std::string_view rest = b;
  while (!rest.empty()) {
    auto n = rest.find('\n');
    IniLine line;
    line.fromFile = true;
    std::string_view raw = rest.substr(0, n);
    if (n != std::string_view::npos) line.end = "\n";
    // A CR ends a line only before LF: on an unended last line it stays part of the line, so a
    // line appended after it starts on a line of its own.
    if (n != std::string_view::npos && !raw.empty() && raw.back() == '\r') {
      raw.remove_suffix(1);
      line.end.insert(0, "\r");
    }
    line.raw.assign(raw);
    line.text = ini.cp == win::CP_UTF8 ? line.raw : win::FromCodePage(raw, ini.cp);
    ini.lines.push_back(std::move(line));
    if (n == std::string_view::npos) break;
    rest.remove_prefix(n + 1);
  }
  return true;
}

bool SaveIni(const std::string& file, const IniFile& ini) {
  std::string bytes = ini.bom ? kBom : "";
  for (std::size_t i = 0; i < ini.lines.size(); ++i) {
    const IniLine& l = ini.lines[i];
    if (l.fromFile)
      bytes += l.raw;
    else
      bytes += ini.cp == win::CP_UTF8 ? l.text : win::ToCodePage(l.text, ini.cp);
    if (i + 1 < ini.lines.size() || ini.finalEol) bytes += l.end.empty() ? ini.eol : l.end;
  }
  return win::WriteFileAtomic(file, bytes);
}

// [begin, end) of a section's body: the lines after its header up to the next header.
struct Range {
  std::size_t header, begin, end;
};

std::vector<Range> Sections(const IniFile& ini, std::string_view name) {
  std::vector<Range> out;
  for (std::size_t i = 0; i < ini.lines.size(); ++i) {
    Line l = Classify(ini.lines[i]);
    if (l.kind != LineKind::Section || !win::EqualNoCase(l.name, name)) continue;
    std::size_t end = i + 1;
    while (end < ini.lines.size() && Classify(ini.lines[end]).kind != LineKind::Section) ++end;
    out.push_back({i, i + 1, end});
  }
  return out;
}

std::optional<Range> FirstSection(const IniFile& ini, std::string_view name) {
  std::vector<Range> all = Sections(ini, name);
  if (all.empty()) return std::nullopt;
  return all.front();
}

DWORD CopyText(std::string_view text, LPSTR buf, DWORD size) {
  return static_cast<DWORD>(win::CopyUtf8Prefix(text, buf, size));
}

// Zero-separated list with a closing zero; cut to size-2 when it does not fit.
DWORD CopyList(const std::vector<std::string>& items, LPSTR buf, DWORD size) {
  if (!buf || size == 0) return 0;
  std::string all;
  for (const auto& s : items) {
    all += s;
    all += '\0';
  }
  if (all.size() + 1 <= size) {
    std::memcpy(buf, all.data(), all.size());
    buf[all.size()] = '\0';
    if (all.empty() && size > 1) buf[1] = '\0';
    return static_cast<DWORD>(all.size());
  }
  if (size < 2) {
    buf[0] = '\0';
    return 0;
  }
  std::size_t n = win::Utf8PrefixLength(all, size - 2);
  std::memcpy(buf, all.data(), n);
  std::memset(buf + n, 0, size - n);
  return size - 2;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool ValidSection(std::string_view s) { return !HasLineBreak(s) && s.find(']') == s.npos; }

bool ValidKey(std::string_view k) {
  return !HasLineBreak(k) && k.find('=') == k.npos && !TrimIni(k).empty() && TrimIni(k)[0] != '[' &&
         TrimIni(k)[0] != ';';
}


// Index after the last non-blank line of a section (its header when the body is blank).
std::size_t InsertPoint(const IniFile& ini, const Range& r) {
  std::size_t at = r.begin;
  for (std::size_t i = r.begin; i < r.end; ++i)
    if (!TrimIni(ini.lines[i]).empty()) at = i + 1;
  return at;
}

void AppendSection(IniFile& ini, std::string_view section, const std::vector<std::string>& body) {
  if (!ini.lines.empty() && !TrimIni(ini.lines.back()).empty()) ini.lines.emplace_back();
  ini.lines.emplace_back("[" + std::string(section) + "]");
  ini.lines.insert(ini.lines.end(), body.begin(), body.end());
  ini.finalEol = true;
}

// Removes every section of that name. True when one was found.
bool RemoveSections(IniFile& ini, std::string_view section) {
  std::vector<Range> all = Sections(ini, section);
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(it->header),
                    ini.lines.begin() + static_cast<std::ptrdiff_t>(it->end));
  return !all.empty();
}

// Removes the key from every section of that name. True when one was found.
bool RemoveKey(IniFile& ini, std::string_view section, std::string_view key) {
  bool found = false;
  std::vector<Range> all = Sections(ini, section);
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    for (std::size_t i = it->end; i-- > it->begin;) {
      Line l = Classify(ini.lines[i]);
      if (l.kind == LineKind::Entry && win::EqualNoCase(l.name, key)) {
        ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(i));
        found = true;
      }
    }
  return found;
}

// Sets key=value in the first section of that name. False when nothing changed.
bool SetKey(IniFile& ini, std::string_view section, std::string_view key, std::string_view value) {
  auto sec = FirstSection(ini, section);
  if (!sec) {
    AppendSection(ini, TrimIni(section), {std::string(TrimIni(key)) + "=" + std::string(value)});
    return true;
  }
  for (std::size_t i = sec->begin; i < sec->end; ++i) {
    Line l = Classify(ini.lines[i]);
    if (l.kind != LineKind::Entry || !win::EqualNoCase(l.name, key)) continue;
    std::string line = std::string(l.name) + "=" + std::string(value);
    if (line == ini.lines[i].text) return false;
    IniLine changed(std::move(line));
    changed.end = ini.lines[i].end;
    ini.lines[i] = std::move(changed);
    return true;
  }
  ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(InsertPoint(ini, *sec)),
                   std::string(TrimIni(key)) + "=" + std::string(value));
  return true;
}

// ---- Parsed files kept between calls ----

struct IniStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  int64_t size = -1, mtimeNs = -1, ctimeNs = -1;
  bool operator==(const IniStamp&) const = default;
};

int64_t Nanoseconds(const timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// False when the file cannot be looked at.
bool StampOf(const std::string& native, IniStamp& out) {
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) return false;
  out.dev = st.st_dev;
  out.ino = st.st_ino;
  out.size = static_cast<int64_t>(st.st_size);
  out.mtimeNs = Nanoseconds(st.st_mtim);
  out.ctimeNs = Nanoseconds(st.st_ctim);
  return true;
}

// File times advance in coarse steps: a file written within the last moments could be written
// again with the same stamp, so it is not kept until its modification time is safely past.
bool SettledStamp(const IniStamp& s) {
  constexpr int64_t kSettleNs = 100'000'000;
  timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now) - s.mtimeNs > kSettleNs;
}

// The first section of each name (as the readers find it) and the first entry of each key in it.
struct IniIndex {
  struct Section {
    Range range{};
    std::unordered_map<std::string, std::size_t> keys;  // ASCII-lowered key -> line
    std::vector<std::string> keyNames;                  // first spelling, file order
  };
  std::vector<std::string> sectionNames;  // first spelling, file order
  std::unordered_map<std::string, Section> sections;  // ASCII-lowered name -> first section

  explicit IniIndex(const IniFile& ini) {
    Section* current = nullptr;
    for (std::size_t i = 0; i < ini.lines.size(); ++i) {
      const Line l = Classify(ini.lines[i]);
      if (l.kind == LineKind::Section) {
        if (current) current->range.end = i;
        auto [it, fresh] = sections.try_emplace(win::LowerAscii(std::string(l.name)));
        current = nullptr;
        if (fresh) {
          sectionNames.emplace_back(l.name);
          it->second.range = {i, i + 1, ini.lines.size()};
          current = &it->second;
        }
      } else if (l.kind == LineKind::Entry && current) {
        if (current->keys.try_emplace(win::LowerAscii(std::string(l.name)), i).second)
          current->keyNames.emplace_back(l.name);
      }
    }
  }

  const Section* Find(std::string_view section) const {
    auto it = sections.find(win::LowerAscii(std::string(section)));
    return it == sections.end() ? nullptr : &it->second;
  }
};

struct CachedIni {
  IniStamp stamp;
  IniFile ini;
  std::unique_ptr<IniIndex> index;

  const IniIndex& Index() {
    if (!index) index = std::make_unique<IniIndex>(ini);
    return *index;
  }
};

std::mutex g_profileMutex;  // guards the kept files; writes take turns on it
std::size_t g_parses = 0;   // guarded by g_profileMutex
std::unordered_map<std::string, CachedIni>& KeptFiles() {
  static std::unordered_map<std::string, CachedIni> kept;
  return kept;
}
constexpr std::size_t kMaxKeptFiles = 64;

// The file as it stands on disk, parsed; null when it does not exist or cannot be read. Called
// with g_profileMutex held; the entry lives until the next call.
CachedIni* Fetch(const std::string& file) {
  static CachedIni unsettled;
  auto& kept = KeptFiles();
  const std::string native = win::NativePath(file);
  IniStamp stamp;
  if (!StampOf(native, stamp)) {
    kept.erase(native);
    return nullptr;
  }
  if (auto it = kept.find(native); it != kept.end()) {
    if (it->second.stamp == stamp) return &it->second;
    kept.erase(it);
  }
  // The stamp is taken before the read: a change in between only costs another parse later.
  CachedIni fresh;
  fresh.stamp = stamp;
  if (!LoadIni(file, fresh.ini)) return nullptr;
  ++g_parses;
  if (!SettledStamp(stamp)) {
    unsettled = std::move(fresh);
    return &unsettled;
  }
  if (kept.size() >= kMaxKeptFiles) kept.clear();
  return &kept.insert_or_assign(native, std::move(fresh)).first->second;
}

// The file's lines for a write, which then replaces the file: the kept copy is given up.
IniFile TakeForWrite(const std::string& file) {
  IniFile ini;
  if (CachedIni* c = Fetch(file)) ini = std::move(c->ini);
  KeptFiles().erase(win::NativePath(file));
  return ini;
}

std::optional<std::string> LookupKept(CachedIni& c, std::string_view section, std::string_view key) {
  const IniIndex::Section* sec = c.Index().Find(section);
  if (!sec) return std::nullopt;
  auto it = sec->keys.find(win::LowerAscii(std::string(key)));
  if (it == sec->keys.end()) return std::nullopt;
  return std::string(Unquote(Classify(c.ini.lines[it->second]).value));
}

// Leading decimal number with an optional sign, saturated to the int range.
std::optional<int> ParseProfileInt(std::string_view s) {
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
  long long v = 0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
    v = v * 10 + (s[i] - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (neg) v = -v;
  if (v > INT_MAX) v = INT_MAX;
  return static_cast<int>(v);
}

}  // namespace

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                              DWORD size, LPCSTR file) {
  if (!buffer || size == 0) return 0;
  std::lock_guard lock(g_profileMutex);
  CachedIni* c = file ? Fetch(file) : nullptr;
  if (!section) return CopyList(c ? c->Index().sectionNames : std::vector<std::string>{}, buffer, size);
  if (!key) {
    const IniIndex::Section* sec = c ? c->Index().Find(TrimIni(section)) : nullptr;
    return CopyList(sec ? sec->keyNames : std::vector<std::string>{}, buffer, size);
  }
  if (c)
    if (auto v = LookupKept(*c, TrimIni(section), TrimIni(key))) return CopyText(*v, buffer, size);
  SetLastError(ERROR_FILE_NOT_FOUND);
  std::string_view def = defaultValue ? defaultValue : "";
  def = win::TrimRightView(def, " \t");
  return CopyText(def, buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file) {
  if (!file || !section || !key) return static_cast<UINT>(defaultValue);
  std::lock_guard lock(g_profileMutex);
  CachedIni* c = Fetch(file);
  if (!c) return static_cast<UINT>(defaultValue);
  auto v = LookupKept(*c, TrimIni(section), TrimIni(key));
  if (!v || v->empty()) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(ParseProfileInt(*v).value_or(0));
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  if (!section && !key && !value) return TRUE;  // a flush: nothing is cached
  if (!section || !file) return Fail(ERROR_INVALID_PARAMETER);
  if (!ValidSection(section) || (key && !ValidKey(key)) || (value && HasLineBreak(value)))
    return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard lock(g_profileMutex);
  IniFile ini = TakeForWrite(file);
  bool changed;
  if (!key)
    changed = RemoveSections(ini, TrimIni(section));
  else if (!value)
    changed = RemoveKey(ini, TrimIni(section), TrimIni(key));
  else
    changed = SetKey(ini, TrimIni(section), TrimIni(key), value);
  if (!changed) return TRUE;
  return SaveIni(file, ini) ? TRUE : FALSE;
}

DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR file) {
  if (!buffer || size == 0) return 0;
  std::vector<std::string> entries;
  std::lock_guard lock(g_profileMutex);
  CachedIni* c = section && file ? Fetch(file) : nullptr;
  if (const IniIndex::Section* sec = c ? c->Index().Find(TrimIni(section)) : nullptr)
    for (std::size_t i = sec->range.begin; i < sec->range.end; ++i) {
      Line l = Classify(c->ini.lines[i]);
      if (l.kind == LineKind::Entry)
        entries.push_back(std::string(l.name) + "=" + std::string(l.value));
    }
  return CopyList(entries, buffer, size);
}

BOOL WritePrivateProfileSection(LPCSTR section, LPCSTR entries, LPCSTR file) {
  if (!section || !file || !ValidSection(section)) return Fail(ERROR_INVALID_PARAMETER);
  std::vector<std::string> body;
  if (entries)
    for (const char* p = entries; *p; p += std::strlen(p) + 1) {
      if (HasLineBreak(p)) return Fail(ERROR_INVALID_PARAMETER);
      body.emplace_back(p);
    }
  std::lock_guard lock(g_profileMutex);
  IniFile ini = TakeForWrite(file);
  if (!entries) {
    if (!RemoveSections(ini, TrimIni(section))) return TRUE;
    return SaveIni(file, ini) ? TRUE : FALSE;
  }
  auto sec = FirstSection(ini, TrimIni(section));
  if (!sec) {
    AppendSection(ini, TrimIni(section), body);
  } else {
    // Keep the blank lines that separate it from the next section.
    std::size_t end = InsertPoint(ini, *sec);
    ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(sec->begin),
                    ini.lines.begin() + static_cast<std::ptrdiff_t>(end));
    ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(sec->begin), body.begin(),
                     body.end());
  }
  return SaveIni(file, ini) ? TRUE : FALSE;
}

DWORD GetPrivateProfileSectionNames(LPSTR buffer, DWORD size, LPCSTR file) {
  return GetPrivateProfileString(nullptr, nullptr, nullptr, buffer, size, file);
}

namespace win {

std::string ProfileGetString(const std::string& file, const std::string& section,
                             const std::string& key, const std::string& defaultValue) {
  {
    std::lock_guard lock(g_profileMutex);
    if (CachedIni* c = Fetch(file))
      if (auto v = LookupKept(*c, TrimIni(section), TrimIni(key))) return *v;
  }
  std::string_view def = defaultValue;
  def = win::TrimRightView(def, " \t");
  return std::string(def);
}

int ProfileGetInt(const std::string& file, const std::string& section, const std::string& key,
                  int defaultValue) {
  return static_cast<int>(
      GetPrivateProfileInt(section.c_str(), key.c_str(), defaultValue, file.c_str()));
}

bool ProfileWriteString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value) {
  return WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), file.c_str()) !=
         FALSE;
}

bool ProfileWriteInt(const std::string& file, const std::string& section, const std::string& key,
                     int value) {
  return ProfileWriteString(file, section, key, std::to_string(value));
}

bool ProfileDeleteKey(const std::string& file, const std::string& section, const std::string& key) {
  return WritePrivateProfileString(section.c_str(), key.c_str(), nullptr, file.c_str()) != FALSE;
}

bool ProfileDeleteSection(const std::string& file, const std::string& section) {
  return WritePrivateProfileString(section.c_str(), nullptr, nullptr, file.c_str()) != FALSE;
}

std::vector<std::string> ProfileGetSections(const std::string& file) {
  std::lock_guard lock(g_profileMutex);
  CachedIni* c = Fetch(file);
  return c ? c->Index().sectionNames : std::vector<std::string>{};
}

std::size_t detail::ProfileParseCount() {
  std::lock_guard lock(g_profileMutex);
  return g_parses;
}

std::vector<std::string> ProfileGetKeys(const std::string& file, const std::string& section) {
  std::lock_guard lock(g_profileMutex);
  CachedIni* c = Fetch(file);
  const IniIndex::Section* sec = c ? c->Index().Find(TrimIni(section)) : nullptr;
  return sec ? sec->keyNames : std::vector<std::string>{};
}

}  // namespace win
