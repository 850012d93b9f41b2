#pragma once
// Display helpers for emerging-stock symbols (symbol type 12), whose values carry their own
// decimals and unit. Every other symbol gets the neutral answer (an empty text), so callers may
// call them for any symbol.

#include <string>

class CStockAttr;

// The printf format (one double) in which the symbol shows the field's value; empty for a null
// symbol and for symbols that are not emerging stocks.
void FormatNumberWithFormat(std::string& out, const CStockAttr* pSymbol, int nField, double value);
// The printf format of a field's value in an item of that kind for a symbol of that type:
// emerging stocks only (empty for others); kind 602 shows whole numbers; volume and amount
// fields three decimals when the value has a fraction within them, else none; fields 180 and
// 181 two decimals; other fields empty.
void GetEMGFieldFormat(std::string& out, int nSymbolType, int nItemKind, int nField, double value);
// The unit caption of an emerging-stock symbol; empty otherwise.
void GetEMGTitleUnit(std::string& out, const CStockAttr* pSymbol);
