#pragma once
// The program's registry accessor. It reads and writes values of a section key below
// <root>\Software\<company key>\<profile name>\<section>, and opens every key with the access
// mask it was made with, so code that only reads asks for read access alone (and a read of a
// key that is missing leaves nothing behind). The company key and profile name are the
// application's (SetRegistryKey) unless set on the manager.
//
// Made on the stack for one operation: each key is closed by the call that opened it. Only the
// user's own hive is ever written: on any other root the mask is cut to KEY_READ.

#include <map>
#include <string>
#include <vector>

#include "win/Registry.h"
#include "win/Types.h"

class CRegistryManager {
 public:
  explicit CRegistryManager(HKEY hRoot = HKEY_CURRENT_USER, REGSAM access = KEY_ALL_ACCESS);
  virtual ~CRegistryManager() = default;
  CRegistryManager(const CRegistryManager&) = delete;
  CRegistryManager& operator=(const CRegistryManager&) = delete;

  // Overrides the application's names for this manager (the company key may hold backslashes).
  void SetApplicationNames(const std::string& companyKey, const std::string& profileName);
  REGSAM GetAccess() const { return m_access; }

  // Software\<company>\<profile> opened (created when the mask allows) with the mask; 0 when a
  // name is empty or a key cannot be opened. The caller closes the key.
  virtual HKEY GetAppRegistryKey();
  // The section key under the application key, the same way; 0 on failure.
  virtual HKEY GetSectionKey(LPCSTR lpszSection);

  // ---- Profile operations: reads give their default on any failure ----
  std::string GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
  UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
  // FALSE (value untouched) when the value is missing or not a number.
  BOOL GetProfileDword(LPCSTR lpszSection, LPCSTR lpszEntry, DWORD* pValue);
  BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
  BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
  BOOL WriteProfileDword(LPCSTR lpszSection, LPCSTR lpszEntry, DWORD dwValue);
  // The value names of a section in their order (and their kinds); the count, or -1 when the
  // section cannot be listed.
  int EnumValues(LPCSTR lpszSection, std::map<std::string, DWORD>* pTypes,
                 std::vector<std::string>* pNames);

 private:
  BOOL SetValue(LPCSTR lpszSection, LPCSTR lpszEntry, DWORD type, const BYTE* data, DWORD size);

  HKEY m_hRoot;
  REGSAM m_access;
  std::string m_strCompanyKey;
  std::string m_strProfileName;
};

// Reads every value of a section as text (a value of another kind reads empty) into pValues
// when given; the number of values, 0 or less when the section cannot be listed.
int ReadSectionValues(CRegistryManager& manager, LPCSTR lpszSection,
                      std::map<std::string, std::string>* pValues);
