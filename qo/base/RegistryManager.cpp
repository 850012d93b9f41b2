#include "qo/base/RegistryManager.h"

#include <cstring>
#include <utility>

#include "qo/base/AppLog.h"
#include "win/WinApp.h"

namespace {

constexpr REGSAM kWriteBits = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

struct CKeyCloser {
  HKEY key;
  ~CKeyCloser() {
    if (key) RegCloseKey(key);
  }
};

}  // namespace

CRegistryManager::CRegistryManager(HKEY hRoot, REGSAM access) : m_hRoot(hRoot), m_access(access) {
  // Nothing here writes outside the user's own settings.
  if (hRoot != HKEY_CURRENT_USER && (access & kWriteBits)) {
    QoLog().Write(QOLOG_ERROR, "CRegistryManager: write access outside the user's key refused");
    m_access = KEY_READ;
  }
}

void CRegistryManager::SetApplicationNames(const std::string& companyKey,
                                           const std::string& profileName) {
  m_strCompanyKey = companyKey;
  m_strProfileName = profileName;
}

HKEY CRegistryManager::GetAppRegistryKey() {
  if (m_strCompanyKey.empty() || m_strProfileName.empty()) {
    if (CWinApp* app = AfxGetApp()) {
      if (m_strCompanyKey.empty()) m_strCompanyKey = app->m_pszRegistryKey;
      if (m_strProfileName.empty()) m_strProfileName = app->m_pszProfileName;
    }
    if (m_strCompanyKey.empty() || m_strProfileName.empty()) return nullptr;
  }
  // A new hive has no "Software" yet: a manager that may create keys makes it.
  HKEY software = nullptr;
  const LSTATUS opened =
      (m_access & KEY_CREATE_SUB_KEY)
          ? RegCreateKeyEx(m_hRoot, "Software", 0, nullptr, REG_OPTION_NON_VOLATILE, m_access,
                           nullptr, &software, nullptr)
          : RegOpenKeyEx(m_hRoot, "Software", 0, m_access, &software);
  if (opened != ERROR_SUCCESS) return nullptr;
  CKeyCloser softwareCloser{software};
  HKEY company = nullptr;
  if (RegCreateKeyEx(software, m_strCompanyKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                     m_access, nullptr, &company, nullptr) != ERROR_SUCCESS)
    return nullptr;
  CKeyCloser companyCloser{company};
  HKEY profile = nullptr;
  if (RegCreateKeyEx(company, m_strProfileName.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                     m_access, nullptr, &profile, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return profile;
}

HKEY CRegistryManager::GetSectionKey(LPCSTR lpszSection) {
  if (!lpszSection) return nullptr;
  HKEY app = GetAppRegistryKey();
  if (!app) return nullptr;
  CKeyCloser appCloser{app};
  HKEY section = nullptr;
  if (RegCreateKeyEx(app, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE, m_access, nullptr,
                     &section, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return section;
}

std::string CRegistryManager::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry,
                                               LPCSTR lpszDefault) {
  const std::string fallback = lpszDefault ? lpszDefault : "";
  CKeyCloser key{GetSectionKey(lpszSection)};
  if (!key.key) return fallback;
  DWORD type = 0, size = 0;
  if (RegQueryValueEx(key.key, lpszEntry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return fallback;
  std::string text(size, '\0');
  if (size && RegQueryValueEx(key.key, lpszEntry, nullptr, &type,
                              reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
    return fallback;
  text.resize(std::strlen(text.c_str()));
  return text;
}

BOOL CRegistryManager::GetProfileDword(LPCSTR lpszSection, LPCSTR lpszEntry, DWORD* pValue) {
  if (!pValue) return FALSE;
  CKeyCloser key{GetSectionKey(lpszSection)};
  if (!key.key) return FALSE;
  DWORD type = 0, value = 0, size = sizeof value;
  if (RegQueryValueEx(key.key, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                      &size) != ERROR_SUCCESS ||
      type != REG_DWORD)
    return FALSE;
  *pValue = value;
  return TRUE;
}

UINT CRegistryManager::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
  DWORD value = 0;
  return GetProfileDword(lpszSection, lpszEntry, &value) ? value : static_cast<UINT>(nDefault);
}

BOOL CRegistryManager::SetValue(LPCSTR lpszSection, LPCSTR lpszEntry, DWORD type,
                                const BYTE* data, DWORD size) {
  CKeyCloser key{GetSectionKey(lpszSection)};
  if (!key.key) return FALSE;
  return RegSetValueEx(key.key, lpszEntry, 0, type, data, size) == ERROR_SUCCESS;
}

BOOL CRegistryManager::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry,
                                          LPCSTR lpszValue) {
  const char* text = lpszValue ? lpszValue : "";
  return SetValue(lpszSection, lpszEntry, REG_SZ, reinterpret_cast<const BYTE*>(text),
                  static_cast<DWORD>(std::strlen(text) + 1));
}

BOOL CRegistryManager::WriteProfileDword(LPCSTR lpszSection, LPCSTR lpszEntry, DWORD dwValue) {
  return SetValue(lpszSection, lpszEntry, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                  sizeof dwValue);
}

BOOL CRegistryManager::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
  return WriteProfileDword(lpszSection, lpszEntry, static_cast<DWORD>(nValue));
}

int CRegistryManager::EnumValues(LPCSTR lpszSection, std::map<std::string, DWORD>* pTypes,
                                 std::vector<std::string>* pNames) {
  CKeyCloser key{GetSectionKey(lpszSection)};
  if (!key.key) return -1;
  int count = 0;
  for (DWORD index = 0;; ++index) {
    char name[16384];  // the longest value name a key may hold, with its zero
    DWORD nameLen = sizeof name;
    DWORD type = 0;
    const LSTATUS rc =
        RegEnumValue(key.key, index, name, &nameLen, nullptr, &type, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) return count > 0 ? count : -1;
    if (pTypes) (*pTypes)[name] = type;
    if (pNames) pNames->push_back(name);
    ++count;
  }
  return count;
}

int ReadSectionValues(CRegistryManager& manager, LPCSTR lpszSection,
                      std::map<std::string, std::string>* pValues) {
  std::vector<std::string> names;
  const int count = manager.EnumValues(lpszSection, nullptr, &names);
  if (count <= 0) return count;
  for (const std::string& name : names) {
    std::string value = manager.GetProfileString(lpszSection, name.c_str(), "");
    if (pValues) (*pValues)[name] = std::move(value);
  }
  return count;
}
