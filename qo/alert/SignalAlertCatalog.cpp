/*
 * Reaches the symbol managers through the global stock manager, giving null when a link is absent,
 * and maps market names to codes and codes to suffixes by way of string resources.
 */
#include "qo/alert/SignalAlertCatalog.h"

#include "qo/marketdata/StockMgr.h"
#include "win/Module.h"

namespace signalalert {

namespace {
constexpr UINT IDS_SUFFIX_TAIWAN = 47340;
constexpr UINT IDS_SUFFIX_HONG_KONG = 47341;
constexpr UINT IDS_SUFFIX_MAINLAND = 47342;
constexpr UINT IDS_MARKET_TAIWAN = 47343;
constexpr UINT IDS_MARKET_HONG_KONG = 47344;
constexpr UINT IDS_MARKET_MAINLAND = 47345;

// An empty resource text must not count as a match: find succeeds at position 0 for an empty
// string, so every name would seem to hold it.
bool Holds(const std::string& name, UINT id) {
  const std::string text = win::LoadStringText(id);
  return !text.empty() && name.find(text) != std::string::npos;
}
}  // namespace

CQOSymbolListMgr* ListMgr() {
  IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
  return service ? service->GetSymbolListMgr() : nullptr;
}

CSymbolTableMgr* TableMgr() {
  IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
  return service ? service->GetSymbolTableMgr() : nullptr;
}

int MarketOfGroupName(const std::string& name) {
  if (Holds(name, IDS_MARKET_TAIWAN)) return kTaiwanMarket;
  if (Holds(name, IDS_MARKET_HONG_KONG)) return kHongKongMarket;
  if (Holds(name, IDS_MARKET_MAINLAND)) return kMainlandMarket;
  return -1;
}

// Codes 8 and 9 share a suffix, though MarketOfGroupName yields only 8 of the two. Other codes
// give an empty string, so callers append the result without a test.
std::string MarketSuffix(int nMarket) {
  switch (nMarket) {
    case kTaiwanMarket:
      return win::LoadStringText(IDS_SUFFIX_TAIWAN);
    case kHongKongMarket:
      return win::LoadStringText(IDS_SUFFIX_HONG_KONG);
    case 8:
    case 9:
      return win::LoadStringText(IDS_SUFFIX_MAINLAND);
    default:
      return std::string();
  }
}

}  // namespace signalalert
