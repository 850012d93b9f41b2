#pragma once
// Value checks on symbols and prices shared by the quote windows and the chart engine.

#include <cstdint>

class CStockKey;

// A listed Taiwan stock (exchange 1, type 1, subtype 0 to 7) in a trading state whose quote
// also carries the counterpart fields (467 and on); false for a null key.
bool IsListedStockOfKind(const CStockKey* pKey);
// The counterpart field of 47, 48, 51, 52, 53, 78 and 79; other fields unchanged.
int MapFieldCode(int nField);
// A price that can be shown: above 0 (any value but the missing mark for type 6, subtype 1).
bool IsValidPrice(int32_t price, int nSymbolType, int nSubType);
// A time of day in seconds that is set and within 1 to 86400.
bool IsValidSeconds(int32_t seconds);
// A volume that is set (not the missing mark) and not negative.
bool IsValidDouble(double value);
bool IsValidPositiveInt(int32_t value);
