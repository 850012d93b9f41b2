#include "qo/quote/QuoteFieldText.h"

#include "qo/base/ValueFormat.h"
#include "qoStock/StockKey.h"

int GetKeyValueScale(const CStockKey* pKey) {
  if (!pKey) return 1;
  return pKey->GetSymbolType() == SYMBOL_TYPE_EMERGING ? pKey->GetField(FIELD_LOT_SIZE) : 1;
}

void FormatKeyFieldNumber(const CStockKey* pKey, std::string* pText, double value, int nField,
                          double* pNumber, BOOL bAdaptive) {
  if (!pKey) return;
  std::string id;
  pKey->GetID(id, 0);
  FormatFieldNumber(id, pKey->GetSymbolType(), pKey->GetSubType(), pText, value, nField,
                    pKey->GetField(FIELD_PREV_VOLUME), GetKeyValueScale(pKey), pNumber, bAdaptive);
}

void FormatKeyQuoteValue(const CStockKey* pKey, std::string& text, double value, int nField) {
  if (!pKey) return;
  std::string id;
  pKey->GetID(id);
  FormatQuoteValue(id, pKey->GetSymbolType(), pKey->GetSubType(), text, value, nField,
                   pKey->GetField(FIELD_PREV_VOLUME), pKey->GetField(FIELD_LOT_SIZE), nullptr,
                   FALSE);
}
