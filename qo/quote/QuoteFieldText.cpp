/*
 * Reads what the field rules need from a symbol key and passes it on with the value, so that
 * callers supply just the key, the value and the field. FormatKeyFieldNumber scales by
 * GetKeyValueScale, while FormatKeyQuoteValue passes the lot size field itself.
 */
#include "qo/quote/QuoteFieldText.h"

#include "qo/base/ValueFormat.h"
#include "qoStock/StockKey.h"

namespace {
// Money-market deals and rates: their amounts are counted in units of field 128 (thousands).
constexpr int kMoneyMarketTypes[] = {31, 32};
}  // namespace

int GetKeyValueScale(const CStockKey* pKey) {
  if (!pKey) return 1;
  const int type = pKey->GetSymbolType();
  if (type == SYMBOL_TYPE_EMERGING) return pKey->GetField(FIELD_LOT_SIZE);
  for (int money : kMoneyMarketTypes) {
    if (type != money) continue;
    const int unit = pKey->GetField(FIELD_LOT_SIZE);
    // A lot field of 1000 gives 1000; 0 or a negative one gives 1, so the scale never wipes out or
    // flips an amount.
    return unit >= 1 ? unit : 1;
  }
  return 1;
}

void FormatKeyFieldNumber(const CStockKey* pKey, std::string* pText, double value, int nField,
                          double* pNumber, BOOL bAdaptive) {
  // Without a key, pText and pNumber stay untouched.
  if (!pKey) return;
  std::string id;
  pKey->GetID(id, 0);
  // Futures and options count contracts: their volumes are no scaled values.
  FormatFieldNumber(id, TableKindOfSymbolType(pKey->GetSymbolType()), pKey->GetSubType(), pText,
                    value, nField,
                    pKey->GetField(FIELD_PREV_VOLUME), GetKeyValueScale(pKey), pNumber, bAdaptive);
}

void FormatKeyQuoteValue(const CStockKey* pKey, std::string& text, double value, int nField) {
  if (!pKey) return;
  std::string id;
  pKey->GetID(id);
  FormatQuoteValue(id, TableKindOfSymbolType(pKey->GetSymbolType()), pKey->GetSubType(), text,
                   value, nField,
                   pKey->GetField(FIELD_PREV_VOLUME), pKey->GetField(FIELD_LOT_SIZE), nullptr,
                   FALSE);
}
