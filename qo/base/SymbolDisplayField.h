#pragma once
// The number a symbol's volumes are shown in: its lot size (field 128; field 176 for
// emerging-stock symbols).

class CStockKey;

// The numeric value of the key's display field as the library gives its text; -2147483648
// without a key or without a value.
int GetSymbolDisplayField(const CStockKey* pKey);
