#pragma once
// Where the product lists of the quick-trade windows come from: the contracts the continuous-
// month index futures read now, the futures and options groups of the symbol groups, and the
// index option nearest below the option underlying's price.

#include <string>
#include <vector>

#include "qoSymbol/SymbolRecords.h"

class CQOSymbolListMgr;
class CStockMgr2;

// The kind of the symbol groups the product lists read.
inline constexpr int kProductSymbolGroups = 1;

// The continuous-month ids, in the order the lists offer them.
extern const char* const kProductContinuousFutures[4];

// The contracts the continuous-month ids read now, in their order (an id the pool has no key
// for gives none). Their keys stay in the pool: the lists trade what they read.
std::vector<std::string> ContinuousFuturesReadIds(CStockMgr2& pool);

// The symbols of a sub-group of the product group "G01010" (group kind 1), in group order;
// FALSE without the product group or that sub-group.
bool ProductGroupSymbols(const CQOSymbolListMgr& lists, const std::string& subGroup,
                         std::vector<SymbolInfo>* symbols);

// The option of the sub-group "G11010110" whose id holds the strike of "TXO00.TF" (its last
// price with the last two digits of the integer part dropped) after its first character, else
// the group's last; empty without the group or symbols. The underlying's key is let go again.
std::string PickStrikeOption(const CQOSymbolListMgr& lists, CStockMgr2& pool);
