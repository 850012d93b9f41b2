/*
 * Turns a module name into the path of its version.ini, reads the [Version] section into a map and
 * fills a CFileVersion from it. Open runs these steps in order and starts from a blank object, so
 * nothing of an earlier record survives a failed call. It sets m_open last, and the string getters
 * return empty text until then.
 */
#include "qoVersion/FileVersion.h"
#include "win/TextCase.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "win/Module.h"
#include "win/Path.h"
#include "win/TextUtil.h"

namespace {

// tail must be given in lower case, because only the end of s is lowered before the comparison.
bool EndsWithNoCase(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && win::LowerAscii(s.substr(s.size() - tail.size())) == tail;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The tests go from the most exact form to the loosest. A name that is neither an .ini file nor an
// existing folder loses its path and a final .exe: "C:\app\Main.exe" asks ResourceFolderFor for
// "Main". An empty result means that no folder was found.
std::string RecordPath(const std::string& modulePath) {
  std::string name = modulePath.empty() ? std::string("qoVersion.dll") : modulePath;
  if (EndsWithNoCase(name, ".ini")) return win::NativePath(name);
  std::string native = win::NativePath(name);
  if (IsFolder(native)) return native + "/version.ini";
  size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  if (EndsWithNoCase(name, ".exe")) name.resize(name.size() - 4);
  std::string folder = win::ResourceFolderFor(name);
  return folder.empty() ? std::string() : folder + "/version.ini";
}

// Keys of section [Version], lower-cased.
std::map<std::string, std::string> ReadSection(const std::string& bytes) {
  std::map<std::string, std::string> values;
  bool inVersion = false;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    std::string line = win::Trim(bytes.substr(pos, end - pos));
    // On a last line without a newline, end is the size, so pos moves past it and the loop stops.
    pos = end + 1;
    // A UTF-8 byte order mark would otherwise hide a section header on the first line.
    if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line = win::Trim(line.substr(3));
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      inVersion = win::LowerAscii(line) == "[version]";
      continue;
    }
    size_t eq = line.find('=');
    if (!inVersion || eq == std::string::npos) continue;
    // Only the first '=' splits the line, so a value may contain more of them. A repeated key
    // keeps its last value.
    values[win::LowerAscii(win::Trim(line.substr(0, eq)))] = win::Trim(line.substr(eq + 1));
  }
  return values;
}

// "1.2.3.4" -> four numbers; false unless one to four dot-separated numbers below 65536.
bool ParseVersion(const std::string& text, WORD parts[4]) {
  std::fill(parts, parts + 4, WORD(0));
  int count = 0;
  for (const std::string& part : win::Split(text, '.')) {
    // Five digits at most keep stoul from overflowing; the check below then refuses 65536 to
    // 99999. "1.2" gives 1, 2, 0, 0.
    if (count == 4 || part.empty() || part.size() > 5 ||
        !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }))
      return false;
    unsigned long v = std::stoul(part);
    if (v > 0xFFFF) return false;
    parts[count++] = static_cast<WORD>(v);
  }
  return true;
}

}  // namespace

const std::string& CVerInfo::GetText(int index) const {
  static const std::string empty;
  return index >= 0 && index < VI_COUNT ? m_text[index] : empty;
}

BOOL CFileVersion::Open(const std::string& modulePath) {
  *this = CFileVersion();
  std::string path = RecordPath(modulePath);
  std::string bytes;
  if (path.empty() || !win::ReadFileBytes(path, bytes)) return FALSE;
  auto values = ReadSection(bytes);
  WORD version[4];
  auto version_it = values.find("version");
  if (version_it == values.end() || !ParseVersion(version_it->second, version)) return FALSE;
  static const char* const kKeys[VI_COUNT] = {
      "appid",      "company",   "description", "productkey",   "productname",
      "executable", "copyright", "cfgfile",     "editionlogin", "productversion",
      "edition"};
  for (int i = 0; i < VI_COUNT; ++i) {
    auto it = values.find(kKeys[i]);
    if (it != values.end()) m_info.m_text[i] = it->second;
  }
  if (m_info.m_text[VI_APPID].empty()) {
    // Drops the texts already copied, so a record without an application id leaves none behind.
    m_info = CVerInfo();
    return FALSE;
  }
  std::copy(version, version + 4, m_version);
  // operator[] yields empty text for a missing key: language and build are optional.
  m_lang = values["lang"];
  m_build = values["build"];
  m_open = true;
  return TRUE;
}

BOOL CFileVersion::VersionInfo(const std::string& modulePath, CVerInfo& info) {
  BOOL ok = Open(modulePath);
  info = m_info;
  return ok;
}

std::string CFileVersion::QoVerString(int shortForm) const {
  if (!m_open) return {};
  char text[32];
  if (shortForm)
    std::snprintf(text, sizeof text, "%u.%u.%u", m_version[0], m_version[1], m_version[2]);
  else
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", m_version[0], m_version[1], m_version[2],
                  m_version[3]);
  return text;
}

std::string CFileVersion::QoLangString() const { return m_open ? m_lang : std::string(); }

std::string CFileVersion::QoFullVerString() const {
  std::string full = QoVerString(0);
  if (!full.empty() && !m_build.empty()) full += "." + m_build;
  return full;
}

void CFileVersion::GetVersion(WORD parts[4]) const { std::copy(m_version, m_version + 4, parts); }
