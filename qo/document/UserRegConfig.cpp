/*
 * Turns a number and a mode into one registry key, then reads and writes values in sections below
 * it. Open comes first: it fills the root and the subkey that the other calls share. Until it has
 * succeeded, saves return FALSE and loads hand back the caller's default.
 */
#include "qo/document/UserRegConfig.h"

#include <string>

#include "qo/base/AppHost.h"
#include "win/Registry.h"

// Open only builds text, so it can succeed for a key that does not exist yet. A refused call
// leaves an earlier binding in place. Open(3, 1) ends in "\3-Simple"; -1 and -2 ignore nMode.
BOOL CUserRegConfig::Open(int nNumber, int nMode) {
  CAppHost* app = GetAppHost();
  if (!app || app->GetCompanyKey().empty()) return FALSE;
  const std::string product = "Software\\" + app->GetCompanyKey() + "\\" + app->GetProductKey();
  const std::string user = product + "\\" + app->GetAppId();
  if (nNumber == -2) {
    m_root = HKEY_LOCAL_MACHINE;
    m_strSubKey = product;
  } else if (nNumber == -1) {
    m_root = HKEY_CURRENT_USER;
    m_strSubKey = user;
  } else if (nNumber >= 0 && (nMode == 0 || nMode == 1)) {
    m_root = HKEY_CURRENT_USER;
    m_strSubKey = user + "\\" + std::to_string(nNumber) + (nMode == 1 ? "-Simple" : "");
  } else {
    return FALSE;
  }
  return TRUE;
}

BOOL CUserRegConfig::SaveString(const std::string& section, const std::string& name,
                                const std::string& value) {
  if (!m_root) return FALSE;
  return win::RegWriteString(m_root, m_strSubKey + "\\" + section, name, value) ? TRUE : FALSE;
}

BOOL CUserRegConfig::SaveInt(const std::string& section, const std::string& name, int value) {
  if (!m_root) return FALSE;
  // The casts keep the bits: -1 is stored as 0xFFFFFFFF and LoadInt returns -1 again.
  return win::RegWriteDword(m_root, m_strSubKey + "\\" + section, name, static_cast<DWORD>(value))
             ? TRUE
             : FALSE;
}

std::string CUserRegConfig::LoadString(const std::string& section, const std::string& name,
                                       const std::string& defaultValue) const {
  std::string value;
  if (m_root && win::RegReadString(m_root, m_strSubKey + "\\" + section, name, value)) return value;
  return defaultValue;
}

int CUserRegConfig::LoadInt(const std::string& section, const std::string& name,
                            int defaultValue) const {
  DWORD value = 0;
  if (m_root && win::RegReadDword(m_root, m_strSubKey + "\\" + section, name, value))
    return static_cast<int>(value);
  return defaultValue;
}
