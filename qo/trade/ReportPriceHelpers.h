#pragma once
// The price helpers of the account report rows and windows: a price text in the symbol's
// decimals, the limit-up and limit-down tests of a cell's price, and the symbol kind whose
// prices take no limit marks.

#include <string>

class CStockAttr;
class CStockKey;

// With an attribute the value rounded half away from zero to the symbol's decimals, in the
// attribute's price text (0 is the attribute's text of 0, a NaN "--"); without one printed with
// the format.
std::string FormatReportPrice(double dValue, const CStockAttr* pAttr, const char* pszFormat);
// Whether the price is the symbol's limit-up (limit-down) price: quote field 10 (11) of a key
// with a valid quote, else the symbol table's column 170 (171) for the id; both prices compared
// as FormatReportPrice texts ("%.2f"). False when no limit is known or it is 0.
bool IsLimitUpPrice(const std::string& symbol, double dPrice, const CStockKey* pKey);
bool IsLimitDownPrice(const std::string& symbol, double dPrice, const CStockKey* pKey);
// An attribute is given and its symbol type is 6.
bool IsSymbolOfType6(const CStockAttr* pAttr);
