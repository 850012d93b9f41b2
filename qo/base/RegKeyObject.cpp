#include "qo/base/RegKeyObject.h"

CRegKeyObject::CRegKeyObject(HKEY hRoot, LPCSTR lpSubKey, REGSAM samDesired, BOOL bCreate,
                             DWORD dwOptions, void* pSecurity, DWORD* pDisposition) {
  Open(hRoot, lpSubKey, samDesired, bCreate, dwOptions, pSecurity, pDisposition);
}

CRegKeyObject::~CRegKeyObject() { Close(); }

int CRegKeyObject::Open(HKEY hRoot, LPCSTR lpSubKey, REGSAM samDesired, BOOL bCreate,
                        DWORD dwOptions, void* pSecurity, DWORD* pDisposition) {
  Close();
  m_nLastError = RegOpenKeyEx(hRoot, lpSubKey, 0, samDesired, &m_hKey);
  if (m_nLastError == ERROR_SUCCESS) {
    m_bOpen = 1;
    if (pDisposition) *pDisposition = REG_OPENED_EXISTING_KEY;
  } else if (bCreate) {
    m_hKey = nullptr;
    m_nLastError = RegCreateKeyEx(hRoot, lpSubKey, 0, nullptr, dwOptions, samDesired, pSecurity,
                                  &m_hKey, pDisposition);
    m_bOpen = m_nLastError == ERROR_SUCCESS ? 1 : 0;
  }
  if (!m_bOpen) m_hKey = nullptr;
  return m_bOpen;
}

int CRegKeyObject::QueryValue(LPCSTR lpValueName, BYTE* lpData, DWORD* lpcbData, DWORD* lpType) {
  if (!m_bOpen) return 0;
  m_nLastError = RegQueryValueEx(m_hKey, lpValueName, nullptr, lpType, lpData, lpcbData);
  return m_nLastError == ERROR_SUCCESS;
}

int CRegKeyObject::SetValue(LPCSTR lpValueName, const BYTE* lpData, DWORD cbData, DWORD dwType) {
  if (!m_bOpen) return 0;
  m_nLastError = RegSetValueEx(m_hKey, lpValueName, 0, dwType, lpData, cbData);
  return m_nLastError == ERROR_SUCCESS;
}

int CRegKeyObject::EnumKey(DWORD dwIndex, LPSTR lpName, DWORD* lpcchName) {
  if (!m_bOpen) return 0;
  m_nLastError =
      RegEnumKeyEx(m_hKey, dwIndex, lpName, lpcchName, nullptr, nullptr, nullptr, nullptr);
  return m_nLastError == ERROR_SUCCESS;
}

int CRegKeyObject::EnumValue(DWORD dwIndex, LPSTR lpValueName, DWORD* lpcchValueName, DWORD* lpType,
                             BYTE* lpData, DWORD* lpcbData) {
  if (!m_bOpen) return 0;
  m_nLastError =
      RegEnumValue(m_hKey, dwIndex, lpValueName, lpcchValueName, nullptr, lpType, lpData, lpcbData);
  return m_nLastError == ERROR_SUCCESS;
}

int CRegKeyObject::QueryInfo(LPSTR lpClass, DWORD* lpcchClass, DWORD* lpcSubKeys,
                             DWORD* lpcbMaxSubKeyLen, DWORD* lpcbMaxClassLen, DWORD* lpcValues,
                             DWORD* lpcbMaxValueNameLen, DWORD* lpcbMaxValueLen,
                             DWORD* lpcbSecurityDescriptor, void* lpftLastWriteTime) {
  if (!m_bOpen) return 0;
  m_nLastError = RegQueryInfoKey(m_hKey, lpClass, lpcchClass, nullptr, lpcSubKeys, lpcbMaxSubKeyLen,
                                 lpcbMaxClassLen, lpcValues, lpcbMaxValueNameLen, lpcbMaxValueLen,
                                 lpcbSecurityDescriptor, lpftLastWriteTime);
  return m_nLastError == ERROR_SUCCESS;
}

int CRegKeyObject::GetSubKeyCount() {
  DWORD count = 0;
  return QueryInfo(nullptr, nullptr, &count) ? static_cast<int>(count) : 0;
}

int CRegKeyObject::GetValueCount() {
  DWORD count = 0;
  return QueryInfo(nullptr, nullptr, nullptr, nullptr, nullptr, &count) ? static_cast<int>(count)
                                                                        : -1;
}

int CRegKeyObject::DeleteTree(BOOL bRecursive) {
  if (!m_bOpen) return 0;
  int result = 1;
  if (bRecursive) {
    while (GetSubKeyCount() > 0) {
      char name[kMaxKeyName] = {};
      DWORD length = kMaxKeyName;
      // A subkey that cannot be named or reached ends the walk instead of spinning on it.
      if (!EnumKey(0, name, &length)) return 0;
      CRegKeyObject child(m_hKey, name, KEY_ALL_ACCESS);
      if (!child.DeleteTree(TRUE)) {
        m_nLastError = child.GetLastError();
        return 0;
      }
    }
  }
  m_nLastError = RegDeleteKey(m_hKey, "");
  // A key that stays is no success, whatever its subkeys did.
  if (m_nLastError != ERROR_SUCCESS) return 0;
  Close();
  return result;
}

void CRegKeyObject::Close() {
  if (m_bOpen && m_hKey) RegCloseKey(m_hKey);
  m_hKey = nullptr;
  m_bOpen = 0;
}
