/*
 * Collects the keys a chart is compared with: Rebuild walks the benchmark list chosen by the
 * settings' index and asks the given maker for a key per enabled entry. StockMgrKeyMaker supplies
 * a maker backed by the global stock manager.
 */
#include "qo/tick/HKChartCompareList.h"

#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/StockMgrService.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"

BOOL CHKChartCompareList::IsShown() const { return GetMode() && GetMode()->GetShowBenchmark(); }

BOOL CHKChartCompareList::Rebuild(std::vector<std::unique_ptr<CStockKey>>& keys,
                                  const HKChartKeyMaker& make) const {
  keys.clear();
  CTickModeData* mode = GetMode();
  if (!mode || !make) return FALSE;
  if (!mode->GetShowBenchmark()) return TRUE;
  const std::shared_ptr<CBenchmarkList> list = mode->GetBenchmarkList(mode->GetBenchmarkIndex());
  if (!list) return TRUE;
  for (const CBenchmarkList::Entry& e : list->GetEntries()) {
    if (e.bOn != 1) continue;
    std::unique_ptr<CStockKey> key = make(e.strSymbol);
    // A symbol the maker cannot resolve is skipped, so keys may be shorter than the enabled
    // entries and must not be matched to them by index.
    if (!key) continue;
    key->UpdateTick(1, 0, 0);
    keys.push_back(std::move(key));
  }
  return TRUE;
}

HKChartKeyMaker CHKChartCompareList::StockMgrKeyMaker() {
  return [](const std::string& id) -> std::unique_ptr<CStockKey> {
    IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
    CStockKey* created = nullptr;
    if (!service || id.empty() || !service->NewStockKey(id.c_str(), &created, 1)) return nullptr;
    return std::unique_ptr<CStockKey>(created);
  };
}
