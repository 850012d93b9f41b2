#pragma once
// The bid/ask symbol groups (group kind 4) of the hub's symbol-list manager: categories, each
// with sub-groups of symbols; a sub-group's last symbol is the market symbol it stands for.

#include <functional>
#include <string>

#include "qoSymbol/SymbolRecords.h"

class CQOSymbolListMgr;

constexpr int kBidAskGroupKind = 4;

// Calls fn(manager, category index, sub-group index, sub-group) for every sub-group that holds
// symbols, in order; fn returns true to stop. Nothing without the hub's manager.
void WalkBidAskGroups(const std::function<bool(CQOSymbolListMgr&, int, int, HSYMGROUP)>& fn);

// The id of a symbol record.
std::string BidAskSymbolID(const SymbolInfo& info);

// Whether the symbol is the last symbol of one of the sub-groups.
bool IsBidAskGroupSymbol(const std::string& symbol);
