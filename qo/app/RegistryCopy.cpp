#include "qo/app/RegistryCopy.h"

#include <vector>

namespace app::detail {

namespace {
constexpr DWORD kMaxRegName = 1024;

// The key's values as they are stored.
struct CRegValue {
  std::string name;
  DWORD type = 0;
  std::vector<BYTE> data;
};
}  // namespace

BOOL CopyRegistryKey(HKEY srcRoot, const std::string& srcPath, HKEY dstRoot,
                     const std::string& dstPath) {
  HKEY src = nullptr;
  if (RegOpenKeyEx(srcRoot, srcPath.c_str(), 0, KEY_READ, &src) != ERROR_SUCCESS) return FALSE;
  DWORD subKeys = 0, values = 0, maxValue = 0;
  RegQueryInfoKey(src, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                  &maxValue, nullptr, nullptr);
  std::vector<CRegValue> copied;
  for (DWORD i = 0; i < values; ++i) {
    char name[kMaxRegName] = {};
    DWORD nameLen = sizeof name;
    CRegValue value;
    value.data.resize(maxValue + 1);
    DWORD dataLen = static_cast<DWORD>(value.data.size());
    if (RegEnumValue(src, i, name, &nameLen, nullptr, &value.type, value.data.data(), &dataLen) !=
        ERROR_SUCCESS)
      continue;
    value.name.assign(name, nameLen);
    value.data.resize(dataLen);
    copied.push_back(std::move(value));
  }
  std::vector<std::string> children;
  for (DWORD i = 0; i < subKeys; ++i) {
    char name[kMaxRegName] = {};
    DWORD nameLen = sizeof name;
    if (RegEnumKeyEx(src, i, name, &nameLen, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
      children.emplace_back(name, nameLen);
  }
  RegCloseKey(src);

  HKEY dst = nullptr;
  if (RegCreateKeyEx(dstRoot, dstPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                     nullptr, &dst, nullptr) != ERROR_SUCCESS)
    return FALSE;
  for (const CRegValue& value : copied)
    RegSetValueEx(dst, value.name.c_str(), 0, value.type, value.data.data(),
                  static_cast<DWORD>(value.data.size()));
  RegCloseKey(dst);
  for (const std::string& child : children)
    CopyRegistryKey(srcRoot, srcPath + "\\" + child, dstRoot, dstPath + "\\" + child);
  return TRUE;
}

}  // namespace app::detail
