#pragma once
// The Hong Kong tele pages: numbered text pages of 23 lines of 80 characters, one for each Hong
// Kong stock and fund of the master, listed in the page groups of group type 7 (a top-level
// group with sub-groups whose symbols are the page ids, "0700.HK"). A page's text is fixed by
// the seed, its symbol and its revision: each revision rewrites one line of its table, so a live
// feed can push the change of that line alone.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "MVSim/SymbolMaster.h"

namespace mvsim {

inline constexpr int kTeleGroupType = 7;
inline constexpr int kTelePageRows = 23;
inline constexpr int kTelePageColumns = 80;
inline constexpr int kTelePageSize = kTelePageRows * kTelePageColumns;
// The page number a page id's symbol serves its tele page under.
inline constexpr int kTelePageNumber = 1;

struct TeleGroup {
  std::string id;    // "TP01"
  std::string name;  // UTF-8
  bool hasSubGroups = false;
};

// The groups under a parent (an empty id: the top level), in order; none for an unknown id.
std::vector<TeleGroup> TeleSubGroups(const std::string& parentId);
// The page ids a sub-group lists, in the master's order; none for an unknown group.
std::vector<const SimSymbol*> TeleGroupPages(const CSymbolMaster& master, const std::string& id);
// Whether the symbol has a tele page.
bool HasTelePage(const SimSymbol& symbol);
// The extended attribute text of a page: "PAGE=1;COLS=80;ROWS=23;SIZE=1840;TEXT=1".
std::string TelePageAttr();
// The page's bytes at a revision (0: as first served): kTelePageSize ASCII bytes, space padded.
std::string TelePageText(uint64_t seed, const SimSymbol& symbol, int revision);
// Market seconds between two revisions of a page.
inline constexpr int kTelePageSeconds = 10;
// The revision a page shows at a moment's seconds of the day.
inline int TelePageRevision(int seconds) { return seconds > 0 ? seconds / kTelePageSeconds : 0; }
// The byte range a revision rewrote from the one before: (offset, length) of one table line.
std::pair<int, int> TelePageChange(int revision);

}  // namespace mvsim
