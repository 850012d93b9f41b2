#include "qo/base/SymbolDisplayField.h"

#include <cstdlib>
#include <string>

#include "qoStock/StockKey.h"

int GetSymbolDisplayField(const CStockKey* pKey) {
  if (!pKey) return FIELD_NO_VALUE;
  const int field = pKey->GetSymbolType() == SYMBOL_TYPE_EMERGING ? 176 : FIELD_LOT_SIZE;
  std::string text;
  if (pKey->GetFieldString(field, text) == FIELD_NO_VALUE) return FIELD_NO_VALUE;
  return std::atoi(text.c_str());
}
