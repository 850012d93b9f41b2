#pragma once
// The table of the maker's programs installed on the machine, held by the frame manager: the
// login service asks through it which versions and configuration files the program has. Built
// so far: the entries and the table's keyed list; reading it from the registry and the state of
// update downloads come later.

#include <map>
#include <memory>
#include <string>

#include "win/Types.h"

class CInstalledProgram {
 public:
  virtual ~CInstalledProgram() = default;

  std::string m_strName;
  std::string m_strExecutable;
  int m_nCommandId = 0;
  int m_nShow = 1;
  std::string m_strVersion;
  std::string m_strLang;
  // Relative to the program folder; empty when the program names no configuration file.
  std::string m_strCfgFile;
};

class CInstalledProgramTable {
 public:
  // FALSE (entry dropped) when the id is present.
  BOOL Add(UINT nCommandId, std::unique_ptr<CInstalledProgram> pEntry);
  BOOL Remove(UINT nCommandId);
  void RemoveAll() { m_entries.clear(); }
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  // The first entry (by command id) whose name equals name exactly; null when none.
  CInstalledProgram* FindByName(const std::string& name) const;

 private:
  std::map<UINT, std::unique_ptr<CInstalledProgram>> m_entries;
};
