#pragma once
// The symbol table: every symbol the market serves, by id, with the attributes the program looks
// up by query code. The symbols come from the simulated market's symbol master.
//
// The look-ups may run on any thread (the symbol searches of the symbol boxes run on a worker);
// changes of the table and the entry pointers that Find and GetEntries hand out belong to the UI
// thread.

#include <map>
#include <set>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include "feed/Fields.h"
#include "qoSymbol/SymbolRecords.h"
#include "win/Types.h"

// The query codes of the look-ups (SYMQ_*) are fields of the symbol table: feed/Fields.h.

struct SymbolTableEntry {
  SymbolInfo info{};
  int type = 0;
  int subType = 0;
  std::string englishName;
  std::string exchCode;
  int decimals = 2;
};

class CSymbolTableMgr {
 public:
  CSymbolTableMgr();
  ~CSymbolTableMgr();

  // Rebuilds the symbols of one exchange (-1 all) from the market's symbol master. The text
  // argument is unused. Number of symbols in the table afterwards.
  int RebuildSymbolTable(const std::string& text, int exch);
  // Adds, updates or removes the listed ids (count ids of 19 characters each) of an exchange.
  int AddSymbols(int exch, const char* ids, int count);
  int UpdateSymbols(int exch, const char* ids, int count);
  int RemoveSymbols(int exch, const char* ids, int count);
  // Puts an entry in directly (for symbols the master does not hold).
  void AddEntry(const SymbolTableEntry& entry);

  // Every exchange is authorised until a list is given; an empty list authorises all again.
  void InitAuthorizedExch(const std::vector<std::string>& exchCodes = {});
  BOOL IsAuthorizedExch(const std::string& exchCode) const;

  // Non-zero when the symbol is known; the id is matched case-insensitively. A non-empty key2
  // is the exchange code of a plain code ("2330", "TW"). For the id (1) and the name (2), a
  // plain code without an exchange is also found by its code (the first such symbol of the
  // master).
  BOOL LookUpSymbolGetString(int query, const std::string& id, const std::string& key2,
                             std::string& out) const;
  BOOL LookUpSymbolGetInt(int query, const std::string& id, const std::string& key2,
                          int& out) const;
  BOOL LookUpSymbolGetValue(int query, const std::string& id, const std::string& key2,
                            long& out) const;
  // The id of the symbol with that name (or code); FALSE when none.
  BOOL LookUpNameGetSymbolID(const std::string& name, std::string& id) const;
  // The exchange codes ("TW,HK") of a comma-separated list of exchange ids, in list order; an id
  // no symbol of the table carries is left out. FALSE, with names untouched, for an empty list.
  BOOL MapExchIDsToExchName(const std::string& ids, std::string& names) const;
  // The code and the exchange code of a known symbol ("2330.TW" gives "2330" and "TW").
  BOOL GetSymbolAndExchID(const std::string& id, std::pair<std::string, std::string>& out) const;
  // The exchange code of an exchange number ("TW" for 1); empty when no symbol has it.
  std::string GetExchCode(int exch) const;

  const SymbolTableEntry* Find(const std::string& id) const;
  // The entries in master order.
  std::vector<const SymbolTableEntry*> GetEntries() const;
  size_t GetCount() const;

 private:
  const SymbolTableEntry* FindLocked(const std::string& id) const;
  // The entry of a query's id and exchange (see LookUpSymbolGetString).
  const SymbolTableEntry* FindQuery(int query, const std::string& id,
                                    const std::string& key2) const;
  void AddEntryLocked(const SymbolTableEntry& entry);

  mutable std::shared_mutex m_lock;                   // readers: look-ups; writer: changes
  std::map<std::string, SymbolTableEntry> m_entries;  // upper-case id
  std::vector<std::string> m_order;                   // upper-case ids in master order
  std::set<std::string> m_authExch;
};
