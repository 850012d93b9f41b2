#pragma once
// The scale in which a symbol's values are shown: its lot size (field 128; field 176 for
// emerging-stock symbols). Callers multiply a price given as text by it or divide a stored
// value by it, and skip that step for the no-value marker.

class CStockKey;

// The value of the key's display field as the library reads it; -2147483648 (FIELD_NO_VALUE)
// without a key or without a value.
int GetSymbolDisplayField(const CStockKey* pKey);
