#pragma once
// A registry configuration: a key of the program (Software\<company>\<product> under
// HKEY_LOCAL_MACHINE, or Software\<company>\<product>\<app id> under HKEY_CURRENT_USER) with
// values by section and name.

#include <string>

#include "win/Types.h"

class CUserRegConfig {
 public:
  // -2: the machine-wide key; -1: the per-user key; n >= 0: the per-user subkey "<n>" (mode 0)
  // or "<n>-Simple" (mode 1) of a main frame. FALSE for other numbers or modes, or before the
  // application knows its registry names.
  BOOL Open(int nNumber, int nMode = 0);
  BOOL IsOpen() const { return m_root != nullptr; }
  const std::string& GetSubKey() const { return m_strSubKey; }

  BOOL SaveString(const std::string& section, const std::string& name, const std::string& value);
  BOOL SaveInt(const std::string& section, const std::string& name, int value);
  std::string LoadString(const std::string& section, const std::string& name,
                         const std::string& defaultValue) const;
  int LoadInt(const std::string& section, const std::string& name, int defaultValue) const;

 private:
  HKEY m_root = nullptr;
  std::string m_strSubKey;
};
