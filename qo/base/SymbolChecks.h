#pragma once
// Checks of market-data field values, shared by the quote windows and the chart engine. Integer
// fields hold -2147483648 (FIELD_NO_VALUE) for no value, double fields the same number; every
// check treats it as invalid. Pure functions, any thread.

#include <cstdint>

// A price that can be shown: above 0 (any value but the missing mark for type 6, subtype 1).
bool IsValidPrice(int32_t price, int nSymbolType, int nSubType);
// A time of day in seconds that is set and within 1 to 86400.
bool IsValidSeconds(int32_t seconds);
// Set (not the missing mark) and not negative; a NaN is invalid.
bool IsValidDouble(double value);
// Set and above 0.
bool IsValidPositiveInt(int32_t value);
