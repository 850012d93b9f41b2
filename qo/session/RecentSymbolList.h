#pragma once
// The recent-symbol list: the last symbols the user opened through a symbol box, newest first,
// kept in the program's registry key (section "QozSymbolEntry", values "QozSymbol #1" to
// "QozSymbol #50"). CRecentSymbols holds the one list of the program (GetRecentSymbols). UI
// thread only.

#include <memory>
#include <string>
#include <vector>

#include "win/RecentFileList.h"

class CRecentSymbolList : public CRecentFileList {
 public:
  static constexpr int kMaxEntries = 50;
  // Longest text an entry takes (a symbol id is far shorter); a longer one is not added.
  static constexpr size_t kMaxText = 259;

  CRecentSymbolList();

  // The symbol id first, as it is (no path); an equal id (letters without case) moves up.
  void Add(LPCSTR lpszSymbol) override;
  // Keeps the stored ids that hold a "." after their first character and, while the program has
  // a market-data hub, name a symbol it knows; they fill the list from the top in stored order.
  void ReadList() override;

  // The ids in order, without the free slots.
  std::vector<std::string> GetEntries() const;
};

class CRecentSymbols {
 public:
  CRecentSymbols();
  // Saves the list, then frees it.
  ~CRecentSymbols();
  CRecentSymbols(const CRecentSymbols&) = delete;
  CRecentSymbols& operator=(const CRecentSymbols&) = delete;

  // FALSE for a null text; makes the list when there is none and puts the id first.
  BOOL Add(LPCSTR lpszSymbol);
  // Makes the list anew and reads it from the profile; TRUE.
  BOOL Load();
  // When there is a list: makes it anew (keeping its order) and writes it to the profile.
  void Save();
  // Removes every entry, last to first.
  void Clear();

  // The list, or null before the first Add or Load.
  CRecentSymbolList* GetList() const { return m_pList.get(); }
  // The ids in order; none without a list.
  std::vector<std::string> GetEntries() const;

 private:
  // A new list with the entries of the old one in the same order; none when memory runs out.
  void Recreate();

  std::unique_ptr<CRecentSymbolList> m_pList;
};

// The program's recent symbols.
CRecentSymbols* GetRecentSymbols();
