#pragma once
// A registry key that closes itself: open or create, read, write, enumerate and delete a whole
// tree, each call keeping the registry's result code as the last error. Every operation answers
// 1 on success and 0 on failure (GetValueCount -1), and 0 without a registry call while the
// object is closed. The maintenance commands copy, read and delete the product's trees with it.

#include "win/Registry.h"

class CRegKeyObject {
 public:
  // Room for one subkey name of a tree walk (DeleteTree).
  static constexpr DWORD kMaxKeyName = 260;

  CRegKeyObject() = default;
  // A closed object that then opens (or creates) the key with the same arguments.
  CRegKeyObject(HKEY hRoot, LPCSTR lpSubKey, REGSAM samDesired, BOOL bCreate = FALSE,
                DWORD dwOptions = REG_OPTION_NON_VOLATILE, void* pSecurity = nullptr,
                DWORD* pDisposition = nullptr);
  virtual ~CRegKeyObject();
  CRegKeyObject(const CRegKeyObject&) = delete;
  CRegKeyObject& operator=(const CRegKeyObject&) = delete;

  // Closes first; opens the subkey, else creates it when bCreate is set. The disposition is
  // REG_OPENED_EXISTING_KEY for an opened key, the system's answer for a created one. Answers
  // the open flag.
  int Open(HKEY hRoot, LPCSTR lpSubKey, REGSAM samDesired, BOOL bCreate = FALSE,
           DWORD dwOptions = REG_OPTION_NON_VOLATILE, void* pSecurity = nullptr,
           DWORD* pDisposition = nullptr);
  int QueryValue(LPCSTR lpValueName, BYTE* lpData, DWORD* lpcbData, DWORD* lpType = nullptr);
  int SetValue(LPCSTR lpValueName, const BYTE* lpData, DWORD cbData, DWORD dwType);
  int EnumKey(DWORD dwIndex, LPSTR lpName, DWORD* lpcchName);
  int EnumValue(DWORD dwIndex, LPSTR lpValueName, DWORD* lpcchValueName, DWORD* lpType,
                BYTE* lpData, DWORD* lpcbData);
  // Any of the outs may be null.
  int QueryInfo(LPSTR lpClass = nullptr, DWORD* lpcchClass = nullptr, DWORD* lpcSubKeys = nullptr,
                DWORD* lpcbMaxSubKeyLen = nullptr, DWORD* lpcbMaxClassLen = nullptr,
                DWORD* lpcValues = nullptr, DWORD* lpcbMaxValueNameLen = nullptr,
                DWORD* lpcbMaxValueLen = nullptr, DWORD* lpcbSecurityDescriptor = nullptr,
                void* lpftLastWriteTime = nullptr);
  // 0 on failure.
  int GetSubKeyCount();
  // -1 on failure.
  int GetValueCount();
  // Deletes this key (with bRecursive its subkeys first, deepest first) and closes the object.
  int DeleteTree(BOOL bRecursive);
  void Close();

  HKEY GetKey() const { return m_hKey; }
  int IsOpen() const { return m_bOpen; }
  int GetLastError() const { return m_nLastError; }

 private:
  HKEY m_hKey = nullptr;
  int m_bOpen = 0;
  int m_nLastError = 0;
};
