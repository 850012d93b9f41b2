/*
 * Turns each symbol into a row of match key, text position and pointer to the input string, sorts
 * the rows and copies the strings out in that order. RankSymbolIds replaces what out holds, while
 * SortSymbolMatches adds to it. The rows point into the input, and out is cleared or regrown
 * before the copy, so the two must be different vectors.
 */
#include "qo/quicktrade/SymbolRanking.h"

#include <algorithm>
#include <utility>

#include "feed/Fields.h"
#include "qo/base/StockMgrLink.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "win/TextCase.h"

namespace {

BOOL LookUpName(const std::string& code, const std::string& exch, const CSymbolTableMgr* table,
                std::string& name) {
  // A given table answers alone; the hub is not asked when the table lacks the name.
  if (table) return table->LookUpSymbolGetString(SYMQ_NAME, code, exch, name);
  IStockMgrLink* hub = GetStockMgrLink();
  return hub && hub->LookUpSymbolGetString(SYMQ_NAME, code, exch, name);
}

struct RankedEntry {
  long long position;
  std::string key;
  const std::string* entry;
};

// Orders the entries by (position, key without case); the sort is stable for equal keys.
void SortByPosition(std::vector<RankedEntry>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const RankedEntry& a, const RankedEntry& b) {
    if (a.position != b.position) return a.position < b.position;
    return win::CompareNoCase(a.key, b.key) < 0;
  });
}

// An empty text is found at 0 in every key, which leaves the order to the keys alone.
long long PositionOf(const std::string& key, const std::string& text) {
  const size_t at = key.find(text);
  return at == std::string::npos ? -1 : static_cast<long long>(at);
}

}  // namespace

std::string BuildSymbolMatchKey(const std::string& entry, const CSymbolTableMgr* table) {
  // Splits at the first dot and drops it: "12.AB" named "Gold" gives "12ABGold", where a typed
  // "12AB" stands at 0 and a typed "12.AB" is not found.
  const size_t dot = entry.find('.');
  if (dot == std::string::npos || dot == 0) return entry;
  const std::string code = entry.substr(0, dot);
  const std::string exch = entry.substr(dot + 1);
  std::string name;
  if (!LookUpName(code, exch, table, name)) name.clear();
  return code + exch + name;
}

void RankSymbolIds(const std::vector<std::string>& ids, std::vector<std::string>& out,
                   const std::string& text, const CSymbolTableMgr* table) {
  out.clear();
  if (ids.size() <= 1) {
    out = ids;
    return;
  }
  const std::string upper = win::UpperAscii(text);
  std::vector<RankedEntry> rows;
  rows.reserve(ids.size());
  for (const std::string& id : ids) {
    std::string key = BuildSymbolMatchKey(id, table);
    // Braced values are evaluated from left to right, so the position is taken from key before key
    // is moved away.
    rows.push_back({PositionOf(win::UpperAscii(key), upper), std::move(key), &id});
  }
  SortByPosition(rows);
  out.reserve(rows.size());
  for (const RankedEntry& r : rows) out.push_back(*r.entry);
}

int SortSymbolMatches(const std::vector<std::string>& candidates, std::vector<std::string>& out,
                      std::string text, const CSymbolTableMgr* table) {
  if (candidates.empty()) return 0;
  if (candidates.size() == 1) {
    out.push_back(candidates.front());
    return 1;
  }
  std::vector<RankedEntry> rows;
  rows.reserve(candidates.size());
  for (const std::string& entry : candidates) {
    std::string key = BuildSymbolMatchKey(entry, table);
    rows.push_back({PositionOf(key, text), std::move(key), &entry});
  }
  SortByPosition(rows);
  out.reserve(out.size() + rows.size());
  for (const RankedEntry& r : rows) out.push_back(*r.entry);
  return 1;
}
