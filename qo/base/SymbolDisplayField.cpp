#include "qo/base/SymbolDisplayField.h"

#include <string>

#include "qoStock/StockKey.h"

int GetSymbolDisplayField(const CStockKey* pKey) {
  if (!pKey) return FIELD_NO_VALUE;
  const int field = pKey->GetSymbolType() == SYMBOL_TYPE_EMERGING ? 176 : FIELD_LOT_SIZE;
  // The value is what counts; its text is not used.
  std::string text = "--";
  return pKey->GetFieldString(field, text, 0);
}
