#pragma once
// The recent-symbol list: the last symbols the user opened, newest first, kept in the program's
// registry key (section "QozSymbolEntry", values "QozSymbol #1" ...).

#include <string>
#include <vector>

class CRecentSymbolList {
 public:
  static constexpr int kMaxEntries = 50;

  // Puts the symbol first (an entry already listed moves up); the list keeps kMaxEntries.
  void Add(const std::string& symbol);
  const std::vector<std::string>& GetEntries() const { return m_entries; }
  void RemoveAll() { m_entries.clear(); }
  // Through the application's profile; nothing without an application object.
  void Load();
  void Save() const;

 private:
  std::vector<std::string> m_entries;
};

CRecentSymbolList* GetRecentSymbolList();
