// The application's profile: HKEY_CURRENT_USER\Software\<key>\<profile name>\<section> once
// SetRegistryKey was called, otherwise the profile file named by m_pszProfileName.

#include <cstring>

#include "win/Profile.h"
#include "win/Registry.h"
#include "win/WinApp.h"

namespace {

// Keys for reading are opened without creating them, so a read never leaves empty keys behind.
HKEY OpenSection(CWinApp& app, LPCSTR section, bool create, REGSAM sam = KEY_READ) {
  if (app.m_pszRegistryKey.empty() || !section) return nullptr;
  // The unnamed section is the program's key itself.
  std::string path = "Software\\" + app.m_pszRegistryKey + "\\" + app.m_pszProfileName;
  if (*section) path += std::string("\\") + section;
  HKEY key = nullptr;
  LSTATUS rc = create
                   ? RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr,
                                    REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr)
                   : RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, sam, &key);
  return rc == ERROR_SUCCESS ? key : nullptr;
}

struct KeyCloser {
  HKEY key;
  ~KeyCloser() {
    if (key) RegCloseKey(key);
  }
};

// The profile file keeps binary values as text: each byte as two letters 'A'+nibble.
std::string EncodeBinary(const BYTE* p, UINT n) {
  std::string s;
  s.reserve(n * 2);
  for (UINT i = 0; i < n; ++i) {
    s += static_cast<char>('A' + (p[i] & 0x0F));
    s += static_cast<char>('A' + ((p[i] >> 4) & 0x0F));
  }
  return s;
}

}  // namespace

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
  m_pszRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
  m_pszProfileName = m_pszAppName;
}

HKEY CWinApp::GetAppRegistryKey() {
  if (m_pszRegistryKey.empty()) return nullptr;
  std::string path = "Software\\" + m_pszRegistryKey + "\\" + m_pszProfileName;
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                     KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

HKEY CWinApp::GetSectionKey(LPCSTR lpszSection) { return OpenSection(*this, lpszSection, true); }

UINT CWinApp::GetProfileInt(LPCSTR section, LPCSTR entry, int nDefault) {
  if (m_pszRegistryKey.empty())
    return GetPrivateProfileInt(section, entry, nDefault, m_pszProfileName.c_str());
  KeyCloser k{OpenSection(*this, section, false)};
  if (!k.key) return static_cast<UINT>(nDefault);
  DWORD type = 0, value = 0, size = sizeof value;
  if (RegQueryValueEx(k.key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD)
    return static_cast<UINT>(nDefault);
  return value;
}

std::string CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR lpszDefault) {
  const std::string def = lpszDefault ? lpszDefault : "";
  if (m_pszRegistryKey.empty()) {
    return win::ProfileGetString(m_pszProfileName, section ? section : "", entry ? entry : "", def);
  }
  KeyCloser k{OpenSection(*this, section, false)};
  if (!k.key) return def;
  DWORD type = 0, size = 0;
  if (RegQueryValueEx(k.key, entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return def;
  std::string s(size, '\0');
  if (size && RegQueryValueEx(k.key, entry, nullptr, &type, reinterpret_cast<BYTE*>(s.data()),
                              &size) != ERROR_SUCCESS)
    return def;
  s.resize(std::strlen(s.c_str()));
  return s;
}

BOOL CWinApp::GetProfileBinary(LPCSTR section, LPCSTR entry, std::vector<BYTE>& data) {
  data.clear();
  if (m_pszRegistryKey.empty()) {
    std::string s =
        win::ProfileGetString(m_pszProfileName, section ? section : "", entry ? entry : "", "");
    if (s.empty() || s.size() % 2) return FALSE;
    for (size_t i = 0; i < s.size(); i += 2)
      data.push_back(static_cast<BYTE>(((s[i] - 'A') & 0x0F) | (((s[i + 1] - 'A') & 0x0F) << 4)));
    return TRUE;
  }
  KeyCloser k{OpenSection(*this, section, false)};
  if (!k.key) return FALSE;
  DWORD type = 0, size = 0;
  if (RegQueryValueEx(k.key, entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_BINARY)
    return FALSE;
  data.resize(size);
  if (size && RegQueryValueEx(k.key, entry, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) {
    data.clear();
    return FALSE;
  }
  data.resize(size);
  return TRUE;
}

std::vector<BYTE> CWinApp::GetProfileBinary(LPCSTR section, LPCSTR entry) {
  std::vector<BYTE> data;
  GetProfileBinary(section, entry, data);
  return data;
}

BOOL CWinApp::WriteProfileInt(LPCSTR section, LPCSTR entry, int nValue) {
  if (m_pszRegistryKey.empty()) {
    return WritePrivateProfileString(section, entry, std::to_string(nValue).c_str(),
                                     m_pszProfileName.c_str());
  }
  KeyCloser k{OpenSection(*this, section, true)};
  if (!k.key) return FALSE;
  DWORD v = static_cast<DWORD>(nValue);
  return RegSetValueEx(k.key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v) ==
                 ERROR_SUCCESS
             ? TRUE
             : FALSE;
}

BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) {
  if (m_pszRegistryKey.empty())
    return WritePrivateProfileString(section, entry, value, m_pszProfileName.c_str());
  if (!section) return FALSE;
  if (!entry) {
    // No entry: the whole section goes.
    HKEY app = GetAppRegistryKey();
    if (!app) return FALSE;
    KeyCloser k{app};
    LSTATUS rc = RegDeleteKey(app, section);
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND ? TRUE : FALSE;
  }
  if (!value) {
    KeyCloser k{OpenSection(*this, section, false, KEY_ALL_ACCESS)};
    if (!k.key) return TRUE;
    LSTATUS rc = RegDeleteValue(k.key, entry);
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND ? TRUE : FALSE;
  }
  KeyCloser k{OpenSection(*this, section, true)};
  if (!k.key) return FALSE;
  return RegSetValueEx(k.key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                       static_cast<DWORD>(std::strlen(value) + 1)) == ERROR_SUCCESS
             ? TRUE
             : FALSE;
}

BOOL CWinApp::WriteProfileBinary(LPCSTR section, LPCSTR entry, const BYTE* pData, UINT nBytes) {
  if (m_pszRegistryKey.empty()) {
    return WritePrivateProfileString(section, entry, EncodeBinary(pData, nBytes).c_str(),
                                     m_pszProfileName.c_str());
  }
  KeyCloser k{OpenSection(*this, section, true)};
  if (!k.key) return FALSE;
  return RegSetValueEx(k.key, entry, 0, REG_BINARY, pData, nBytes) == ERROR_SUCCESS ? TRUE : FALSE;
}
