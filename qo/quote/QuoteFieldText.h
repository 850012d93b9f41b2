#pragma once
// Texts of quote fields as the quote windows show them: numbers by field and symbol kind, the
// display name of a symbol and the items of its extended list attribute.

#include <string>
#include <vector>

class CStockKey;

// Rewrites the text of a numeric field for the symbol kinds whose values need their own scale or
// units (scaled price types 2, 3, 4 and 11, emerging stocks, types 15 to 17, 31 and 32); other
// symbols keep the key library's text, which already shows their decimals. Nothing for a
// missing value.
void FormatFieldNumber(const std::string& symbolId, int nSymbolType, int nSubType,
                       std::string& text, double value, int nField, int nKeyField13, int nDecimals);
// FormatFieldNumber with the key's id, type, subtype, field 13 and lot size; nothing without key.
void FormatKeyFieldNumber(const CStockKey* pKey, std::string& text, double value, int nField);
// FormatQuoteValue with the key's id, type, subtype, field 13 and lot size; nothing without key.
void FormatKeyQuoteValue(const CStockKey* pKey, std::string& text, double value, int nField);
// The symbol's name from the hub's symbol table; the id when the lookup fails. bWithId:
// "name(id)" with the id in the hub's default-exchange form.
void GetSymbolDisplayName(std::string& out, const std::string& symbolId, bool bWithId);
// Appends the distinct comma-separated items of the key's extended attribute (group 12, "V1")
// in first-seen order; nothing for a null key.
void GetSymbolExtList(const CStockKey* pKey, std::vector<std::string>& out);
