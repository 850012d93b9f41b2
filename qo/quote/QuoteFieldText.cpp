#include "qo/quote/QuoteFieldText.h"

#include <algorithm>

#include "qo/base/ValueFormat.h"
#include "qo/marketdata/QuoteFieldFormatter.h"
#include "qo/marketdata/StockMgr.h"
#include "qoStock/StockKey.h"
#include "win/TextUtil.h"

namespace {

bool HasOwnScale(int nSymbolType) {
  switch (nSymbolType) {
    case 2:
    case 3:
    case 4:
    case 11:
    case SYMBOL_TYPE_EMERGING:
    case 15:
    case 16:
    case 17:
    case 31:
    case 32:
      return true;
    default:
      return false;
  }
}

}  // namespace

void FormatFieldNumber(const std::string& symbolId, int nSymbolType, int nSubType,
                       std::string& text, double value, int nField, int nKeyField13,
                       int nDecimals) {
  if (value == VALUE_MISSING || !HasOwnScale(nSymbolType)) return;
  FormatQuoteValue(symbolId, nSymbolType, nSubType, text, value, nField, nKeyField13,
                   nSymbolType == SYMBOL_TYPE_EMERGING ? nDecimals : 1, nullptr, FALSE);
}

void FormatKeyFieldNumber(const CStockKey* pKey, std::string& text, double value, int nField) {
  if (!pKey) return;
  std::string id;
  pKey->GetID(id);
  FormatFieldNumber(id, pKey->GetSymbolType(), pKey->GetSubType(), text, value, nField,
                    pKey->GetField(13), pKey->GetField(FIELD_LOT_SIZE));
}

void FormatKeyQuoteValue(const CStockKey* pKey, std::string& text, double value, int nField) {
  if (!pKey) return;
  std::string id;
  pKey->GetID(id);
  FormatQuoteValue(id, pKey->GetSymbolType(), pKey->GetSubType(), text, value, nField,
                   pKey->GetField(13), pKey->GetField(FIELD_LOT_SIZE), nullptr, FALSE);
}

void GetSymbolDisplayName(std::string& out, const std::string& symbolId, bool bWithId) {
  std::string name;
  IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
  if (!service || !service->LookUpSymbolGetString(2, symbolId, std::string(), name) ||
      name.empty()) {
    out = symbolId;
    return;
  }
  out = bWithId ? name + "(" + service->HandleDefaultExchangeSymbol(symbolId) + ")" : name;
}

void GetSymbolExtList(const CStockKey* pKey, std::vector<std::string>& out) {
  if (!pKey) return;
  const std::string text = GetQuoteKeyReader()->GetExtAttr(pKey, 12, "V1");
  for (const std::string& item : win::Split(text, ',', win::SplitEmpty::Drop))
    if (std::find(out.begin(), out.end(), item) == out.end()) out.push_back(item);
}
