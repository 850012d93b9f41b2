#pragma once
// Display helpers for emerging-stock symbols (symbol type 12), whose values carry their own
// decimals and unit. Every other symbol gets the neutral answer (an empty text), so callers may
// call them for any symbol.

#include <string>

class CStockAttr;

// The printf format (one double) in which the symbol shows the field's value; empty for a null
// symbol and for symbols that are not emerging stocks.
void FormatNumberWithFormat(std::string& out, const CStockAttr* pSymbol, int nField, double value);
// The unit caption of an emerging-stock symbol; empty otherwise.
void GetEMGTitleUnit(std::string& out, const CStockAttr* pSymbol);
