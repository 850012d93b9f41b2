#pragma once
// The page-number table: page numbers 0 to 999 mapped to page addresses and display names. The
// user's numbers 500 to 999 are kept in "\PageNo.xml" of the user's data folder; the numbers of
// the user-rights menus (below 500, and the reserved ones) are filled at run time by the menus.
// It also keeps the page keys of the companion program (key to tag). One table exists
// program-wide.
//
// Reading and writing "\PageNo.xml" are not built yet.

#include <array>
#include <map>
#include <string>

#include "win/Types.h"

class CPageNoTable {
 public:
  static constexpr int kCount = 1000;
  static constexpr int kFirstUserNo = 500;

  // Keeps the folder and runs Load; its result.
  BOOL LoadFromFolder(const std::string& folder);
  // Reads "\PageNo.xml" of the folder. Not read yet: FALSE, and the user entries stay empty.
  BOOL Load();
  const std::string& GetFolder() const { return m_strFolder; }
  void SetFolder(const std::string& folder) { m_strFolder = folder; }
  // Writes "\PageNo.xml" of the folder. Not written yet: FALSE.
  BOOL Save() const { return FALSE; }

  static BOOL IsUserNo(int n) { return n >= kFirstUserNo && n < kCount; }
  static BOOL IsSystemNo(int n) { return n >= 0 && n < kFirstUserNo; }
  // 891, 893, 895, 981, 983 and 985: numbers that stand for module pages.
  static BOOL IsReservedNo(int n);

  // Both outputs emptied; TRUE with the user entry when its address is not empty, else with the
  // rights entry when that one is not. FALSE for a number outside 0 to 999.
  BOOL GetEntry(int n, std::string& address, std::string& name) const;
  // An entry of the rights menus; nothing for a number outside 0 to 999.
  void SetEntry(int n, const std::string& address, const std::string& name);
  // Empties the rights entries 0 to 499 and those of the reserved numbers.
  void ClearRightsEntries();

  // The companion program's page keys: a key's tag. Lookup is TRUE for a non-empty tag.
  void SetPageKey(const std::string& key, const std::string& tag);
  BOOL LookupPageKey(const std::string& key, std::string& tag) const;

 private:
  struct CEntry {
    std::string address;
    std::string name;
  };
  std::string m_strFolder;
  std::array<CEntry, kCount> m_user;
  std::array<CEntry, kCount> m_rights;
  std::map<std::string, std::string> m_pageKeys;
};

CPageNoTable* GetPageNoTable();
