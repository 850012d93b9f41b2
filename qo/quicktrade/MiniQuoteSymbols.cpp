/*
 * Turns texts and ids into the symbol or key the mini quote strip works with. Typed text goes to
 * the symbol table, while keys come from the trading stock pool through PoolKeyOf. The search for
 * an option's underlying tries the pool's relations first and falls back to the product route,
 * which gets the same pool lookup as a function pointer.
 */
#include "qo/quicktrade/MiniQuoteSymbols.h"

#include <cstring>

#include "feed/Fields.h"
#include "qo/marketdata/StockMgr.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "qoTrade/StockMgr2.h"
#include "server/MVProxy2/MVProxy.h"

namespace {

constexpr int kUnderlyingRelation = 3;
constexpr int kMonthAttr = 17;

std::unique_ptr<CStockKey> PoolKeyOf(const std::string& id) {
  CStockMgr2* pool = StockMgr();
  if (!pool || id.empty()) return nullptr;
  return std::unique_ptr<CStockKey>(pool->GetNewStockKey(id, nullptr, 1, false));
}

}  // namespace

bool ResolveMiniQuoteSymbol(const std::string& text, std::string& id) {
  id.clear();
  CSymbolTableMgr* table = g_pStockMgr ? g_pStockMgr->GetSymbolTableMgr() : nullptr;
  if (!table || text.empty()) return false;
  std::string found;
  if (table->LookUpSymbolGetString(SYMQ_ID, text, "", found) && !found.empty()) {
    // The id is written only on success, so it stays empty after every failed lookup.
    id = found;
    return true;
  }
  return false;
}

std::unique_ptr<CStockKey> FindUnderlyingByProduct(const std::string& id, MiniQuoteKeyOf pKeyOf) {
  std::unique_ptr<CStockKey> key = pKeyOf(id);
  if (!key) return nullptr;
  const std::size_t dot = id.rfind('.');
  if (dot == std::string::npos || dot == 0) return nullptr;
  std::string product;
  key->GetFieldString(FIELD_PROD_CODE, product);
  // The part taken from the id keeps its dot: with id "AB12.X" and product code "AB" the next key
  // asked for is "AB.X".
  key = pKeyOf(product + id.substr(dot));
  if (!key) return nullptr;
  std::string month;
  // Without a month value the product's own key is already the answer.
  if (!key->GetExtAttrField(kMonthAttr, "V1", month) || month.empty()) return key;
  key = pKeyOf(month);
  if (!key) return nullptr;
  std::string spot;
  key->GetSpotID(spot);
  if (spot.empty()) return key;
  return pKeyOf(spot);
}

std::unique_ptr<CStockKey> FindOptionUnderlying(const std::string& id) {
  if (std::unique_ptr<CStockKey> key = PoolKeyOf(id)) {
    CStockMgr2* pool = StockMgr();
    const std::vector<std::string> related =
        pool ? pool->GetRelationIDs(id, kUnderlyingRelation) : std::vector<std::string>();
    if (!related.empty())
      if (std::unique_ptr<CStockKey> first = PoolKeyOf(related.front())) return first;
  }
  return FindUnderlyingByProduct(id, PoolKeyOf);
}

std::string NoticeSymbolText(const void* pRecord) {
  if (!pRecord) return std::string();
  const char* text = static_cast<const char*>(pRecord);
  // The length is bounded, so a record without a terminator is not read past its symbol field.
  return std::string(text, strnlen(text, MV_SYMBOL_ID_SIZE - 1));
}
