#pragma once
// Texts of quote fields from a symbol key: the field rules of FormatFieldNumber and
// FormatQuoteValue (qo/base/ValueFormat.h) fed with the key's id, kind, field 13 and field 128.

#include <string>

#include "win/Types.h"

class CStockKey;

// The scale the field rules multiply a key's values by. The engine's field 128 is shares per
// lot: volumes are already lots (shares for Hong Kong), so multiplying them by it would show
// shares per lot times too many. Emerging stocks, whose rules divide their share volumes by it
// to show lots, take it; so do the money-market kinds (31, 32), whose amounts come in units of
// it (thousands) and whose rule shows the amount itself in millions (1 when it is missing).
// Every other kind takes 1. 1 without a key.
int GetKeyValueScale(const CStockKey* pKey);
// FormatFieldNumber with the key's id, the table kind of its symbol type (futures and options
// as kinds 6 and 9, TableKindOfSymbolType), sub type, field 13 as the reference value and
// GetKeyValueScale as the scale; nothing without a key.
void FormatKeyFieldNumber(const CStockKey* pKey, std::string* pText, double value, int nField,
                          double* pNumber = nullptr, BOOL bAdaptive = FALSE);
// FormatQuoteValue with the key's id, table kind, subtype, field 13 and field 128; nothing
// without key.
void FormatKeyQuoteValue(const CStockKey* pKey, std::string& text, double value, int nField);
