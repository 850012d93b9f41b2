#pragma once
// Texts of quote fields from a symbol key: the field rules of FormatFieldNumber and
// FormatQuoteValue (qo/base/ValueFormat.h) fed with the key's id, kind, field 13 and field 128.

#include <string>

#include "win/Types.h"

class CStockKey;

// FormatFieldNumber with the key's id, symbol type, sub type, field 13 as the reference value
// and field 128 as the scale; nothing without a key.
void FormatKeyFieldNumber(const CStockKey* pKey, std::string* pText, double value, int nField,
                          double* pNumber = nullptr, BOOL bAdaptive = FALSE);
// FormatQuoteValue with the key's id, type, subtype, field 13 and field 128; nothing without key.
void FormatKeyQuoteValue(const CStockKey* pKey, std::string& text, double value, int nField);
