#pragma once
// How the mini quote strip finds the symbol it shows: an order's symbol through the symbol
// table, an option's underlying (its related id of relation 3, else through its product code,
// month and spot id), and the symbol a notice names.

#include <memory>
#include <string>

class CStockKey;

// The strip's notice types: a quote change (the key reads its quote anew) and a symbol notice
// whose record names a symbol.
inline constexpr int kMiniQuoteQuoteNotice = 3;
inline constexpr int kMiniQuoteSymbolNotice = 6;
// The deal type whose orders show the underlying instead of the symbol itself.
inline constexpr int kMiniQuoteOptionDealType = 3;

// The symbol table's id of a typed or given text; FALSE (id empty) without a table or for a
// text it does not know.
bool ResolveMiniQuoteSymbol(const std::string& text, std::string& id);
// A key of the option's underlying; null when none is found.
std::unique_ptr<CStockKey> FindOptionUnderlying(const std::string& id);
// The id of the underlying by the second route: product code (field 184) and the id's part from
// its last '.', that key's extended attribute 17 "V1", that key's spot id. pKeyOf gives a key
// of an id (null when unknown); empty when a step finds nothing.
using MiniQuoteKeyOf = std::unique_ptr<CStockKey> (*)(const std::string& id);
std::unique_ptr<CStockKey> FindUnderlyingByProduct(const std::string& id, MiniQuoteKeyOf pKeyOf);
// The symbol id a notice record starts with (at most 19 characters).
std::string NoticeSymbolText(const void* pRecord);
