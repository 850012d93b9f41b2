// Registry hive files: the keys and values a hive file loads with (as the registry calls list
// them) load the same again after a change made and undone has rewritten the file, and rewriting
// that file once more gives the same bytes. A hive at its bounds refuses the change and is left
// as it is.
// Libraries: platform_win
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "win/Path.h"
#include "win/Registry.h"

namespace {

// Points the registry at the input's folder for one input, and back afterwards.
class RegistryFolderScope {
 public:
  explicit RegistryFolderScope(const std::filesystem::path& dir) {
    if (const char* old = std::getenv("QO_REGISTRY_DIR")) m_old = old;
    setenv("QO_REGISTRY_DIR", dir.c_str(), 1);
    win::RegReloadHives();
  }
  ~RegistryFolderScope() {
    if (m_old)
      setenv("QO_REGISTRY_DIR", m_old->c_str(), 1);
    else
      unsetenv("QO_REGISTRY_DIR");
    win::RegReloadHives();
  }
  RegistryFolderScope(const RegistryFolderScope&) = delete;
  RegistryFolderScope& operator=(const RegistryFolderScope&) = delete;

 private:
  std::optional<std::string> m_old;
};

std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02x", c);
    out += buf;
  }
  return out;
}

// One line per key and value, depth first in enumeration order, each led by its depth.
void Dump(HKEY key, int depth, std::vector<std::string>& out) {
  DWORD subKeys = 0, maxSubKey = 0, values = 0, maxValueName = 0, maxValue = 0;
  if (RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subKeys, &maxSubKey, nullptr, &values,
                      &maxValueName, &maxValue, nullptr, nullptr) != ERROR_SUCCESS) {
    out.push_back(std::to_string(depth) + ' ' + "(no info)");
    return;
  }
  for (DWORD i = 0; i < values; ++i) {
    std::string name(maxValueName + 1, '\0'), data(maxValue, '\0');
    DWORD nameLen = maxValueName + 1, type = 0, dataLen = maxValue;
    if (RegEnumValue(key, i, name.data(), &nameLen, nullptr, &type,
                     reinterpret_cast<BYTE*>(data.data()), &dataLen) != ERROR_SUCCESS) {
      out.push_back(std::to_string(depth) + ' ' + "(value " + std::to_string(i) + " unreadable)");
      continue;
    }
    name.resize(nameLen);
    data.resize(dataLen);
    out.push_back(std::to_string(depth) + ' ' + "value " + Hex(name) + " type " +
                  std::to_string(type) + " = " + Hex(data));
  }
  for (DWORD i = 0; i < subKeys; ++i) {
    std::string name(maxSubKey + 1, '\0');
    DWORD nameLen = maxSubKey + 1;
    if (RegEnumKeyEx(key, i, name.data(), &nameLen, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      out.push_back(std::to_string(depth) + ' ' + "(key " + std::to_string(i) + " unreadable)");
      continue;
    }
    name.resize(nameLen);
    out.push_back(std::to_string(depth) + ' ' + "key " + Hex(name));
    HKEY sub = nullptr;
    if (RegOpenKeyEx(key, name.c_str(), 0, KEY_READ, &sub) != ERROR_SUCCESS) {
      out.push_back(std::to_string(depth + 1) + ' ' + "(cannot open)");
      continue;
    }
    Dump(sub, depth + 1, out);
    RegCloseKey(sub);
  }
}

std::vector<std::string> DumpHive() {
  std::vector<std::string> out;
  Dump(HKEY_CURRENT_USER, 0, out);
  return out;
}

// A key no input's dump holds at the root: making and deleting it rewrites the file.
constexpr char kProbe[] = "QoFuzz\x7fProbe";

LSTATUS RewriteHive() {
  HKEY key = nullptr;
  if (LSTATUS s = RegCreateKeyEx(HKEY_CURRENT_USER, kProbe, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_ALL_ACCESS, nullptr, &key, nullptr);
      s != ERROR_SUCCESS)
    return s;
  RegCloseKey(key);
  return RegDeleteKey(HKEY_CURRENT_USER, kProbe);
}

std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return "line " + std::to_string(i) + ": \"" + (i < a.size() ? a[i] : "(end)") +
         "\" became \"" + (i < b.size() ? b[i] : "(end)") + "\"";
}

std::string ReadAll(const std::filesystem::path& file) {
  std::string bytes;
  win::ReadFileBytes(file.string(), bytes);
  return bytes;
}

}  // namespace

QO_FUZZ_TARGET(registry) {
  const std::filesystem::path file = qo::fuzz::WriteInput("HKEY_CURRENT_USER.reg", data, size);
  const std::filesystem::path dir = file.parent_path();
  RegistryFolderScope scope(dir);

  const std::vector<std::string> loaded = DumpHive();
  HKEY probe = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kProbe, 0, KEY_READ, &probe) == ERROR_SUCCESS) {
    RegCloseKey(probe);
    return;  // the input spells the probe
  }

  const LSTATUS rewritten = RewriteHive();
  if (rewritten == ERROR_REGISTRY_QUOTA_LIMIT) return;  // a hive at its bounds takes no probe
  QO_FUZZ_CHECK(rewritten == ERROR_SUCCESS);
  const std::string saved = ReadAll(file);
  win::RegReloadHives();
  const std::vector<std::string> reloaded = DumpHive();
  QO_FUZZ_CHECK_MSG(reloaded == loaded, FirstDifference(loaded, reloaded));

  QO_FUZZ_CHECK(RewriteHive() == ERROR_SUCCESS);
  const std::string again = ReadAll(file);
  QO_FUZZ_CHECK_MSG(again == saved, "a second rewrite changed the file");
}
