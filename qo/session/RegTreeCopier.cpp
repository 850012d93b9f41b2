/*
 * Copies a registry tree to another root and path and can delete the source key afterwards. Set
 * has to be called before Run, which leaves a destination that already has content as it is.
 * CopyKey walks the source recursively and names the current target key in m_strCurrentDst;
 * WriteString and WriteDword open that key, write one value and close it again. Only string
 * (REG_SZ) and DWORD values are carried over.
 */
#include "qo/session/RegTreeCopier.h"

#include <cstring>
#include <vector>

#include "win/Error.h"
#include "win/TextCase.h"

namespace {

constexpr DWORD kMaxKeyName = 1024;
constexpr DWORD kMaxValueData = 65535;

std::string JoinKeyPath(const std::string& path, const std::string& name) { return path + "\\" + name; }

}  // namespace

void CRegTreeCopier::Set(HKEY srcRoot, const std::string& srcPath, HKEY dstRoot,
                         const std::string& dstPath, const std::string& skipName) {
  m_hSrcRoot = srcRoot;
  m_strSrcPath = srcPath;
  m_hDstRoot = dstRoot;
  m_strDstPath = dstPath;
  m_strSkipName = skipName;
}

HKEY CRegTreeCopier::CreateDestination() {
  HKEY key = nullptr;
  DWORD disposition = 0;
  // Opens the key if it exists and otherwise creates it along with missing parents. As this runs
  // only when a value is written, a source key with no copied values anywhere below it leaves no
  // key in the destination. The caller closes the handle.
  if (RegCreateKeyEx(m_hDstRoot, m_strCurrentDst.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                     KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, nullptr, &key,
                     &disposition) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

BOOL CRegTreeCopier::WriteString(const std::string& name, const std::string& text) {
  HKEY key = CreateDestination();
  if (!key) return FALSE;
  // The size of REG_SZ data includes the terminator, so "abc" is written as 4 bytes.
  const std::string data = text + '\0';
  const LSTATUS status = RegSetValueEx(key, name.c_str(), 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(data.data()),
                                       static_cast<DWORD>(data.size()));
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

BOOL CRegTreeCopier::WriteDword(const std::string& name, DWORD value) {
  HKEY key = CreateDestination();
  if (!key) return FALSE;
  const LSTATUS status =
      RegSetValueEx(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

BOOL CRegTreeCopier::CopyKey(const std::string& srcPath, const std::string& dstPath) {
  HKEY src = nullptr;
  if (RegOpenKeyEx(m_hSrcRoot, srcPath.c_str(), 0, KEY_READ, &src) != ERROR_SUCCESS) return FALSE;
  std::vector<std::string> subkeys;
  for (DWORD i = 0;; ++i) {
    char name[kMaxKeyName + 1] = {};
    // The call takes the buffer size in this variable and returns the name's length in it, so it
    // is set again for each index.
    DWORD length = kMaxKeyName;
    if (RegEnumKeyEx(src, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    subkeys.emplace_back(name, length);
  }
  // Values of every key are kept, in the matching key below the destination: moving a tree must
  // not flatten it or drop the values of keys that have subkeys.
  m_strCurrentDst = dstPath;
  for (DWORD i = 0;; ++i) {
    char name[kMaxKeyName + 1] = {};
    DWORD nameLength = kMaxKeyName;
    std::vector<BYTE> data(kMaxValueData + 1);
    DWORD dataLength = kMaxValueData;
    DWORD type = 0;
    if (RegEnumValue(src, i, name, &nameLength, nullptr, &type, data.data(), &dataLength) !=
        ERROR_SUCCESS)
      break;
    const std::string valueName(name, nameLength);
    if (type == REG_SZ) {
      std::string text(reinterpret_cast<const char*>(data.data()), dataLength);
      // Registry strings may be stored with or without a terminator. The text ends at the first
      // zero, and without one all of it is kept.
      text = text.substr(0, text.find('\0'));
      WriteString(valueName, text);
    } else if (type == REG_DWORD && dataLength == sizeof(DWORD)) {
      DWORD value = 0;
      std::memcpy(&value, data.data(), sizeof value);
      WriteDword(valueName, value);
    }
  }
  // Closed before the recursion, so only one source key is open at a time, however deep the tree
  // is.
  RegCloseKey(src);
  for (const std::string& name : subkeys) {
    // Compared at each level, not just directly below the source; a skipped key is left out with
    // everything under it. An empty skip name skips nothing.
    if (!m_strSkipName.empty() && win::EqualNoCase(name, m_strSkipName)) continue;
    // The nested call changes m_strCurrentDst, so the values of this key have to be written before
    // it.
    CopyKey(JoinKeyPath(srcPath, name), JoinKeyPath(dstPath, name));
  }
  return TRUE;
}

BOOL CRegTreeCopier::Run(BOOL bMove) {
  if (!m_hSrcRoot || !m_hDstRoot || m_strSrcPath.empty() || m_strDstPath.empty()) return FALSE;
  HKEY dst = nullptr;
  if (RegOpenKeyEx(m_hDstRoot, m_strDstPath.c_str(), 0, KEY_READ, &dst) == ERROR_SUCCESS) {
    DWORD subkeys = 0;
    DWORD values = 0;
    RegQueryInfoKey(dst, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                    nullptr, nullptr, nullptr);
    RegCloseKey(dst);
    // A destination that exists but is empty does not count as filled, and the copy goes ahead.
    // TRUE therefore does not tell the caller whether anything was copied.
    if (subkeys || values) return TRUE;
  }
  // A source that cannot be opened has nothing to copy, and nothing is deleted.
  if (CopyKey(m_strSrcPath, m_strDstPath) && bMove) RegDeleteKey(m_hSrcRoot, m_strSrcPath.c_str());
  return TRUE;
}
