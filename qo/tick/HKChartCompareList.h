#pragma once
// The Hong Kong intraday chart's comparison symbols: one key per enabled entry of the benchmark
// list the tick settings choose, while the settings show benchmarks. The chart owns the keys.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qo/tick/HKChartPart.h"
#include "win/Types.h"

class CStockKey;
class CTickModeData;

// A new key for a symbol id, owned by the caller; null when it cannot be made.
using HKChartKeyMaker = std::function<std::unique_ptr<CStockKey>(const std::string& id)>;

class CHKChartCompareList : public CHKChartPart {
 public:
  // The settings' "ShowBenchmark"; FALSE without settings.
  BOOL IsShown() const;
  // Empties keys, then appends a key per enabled entry when benchmarks are shown; FALSE without
  // settings or a key maker.
  BOOL Rebuild(std::vector<std::unique_ptr<CStockKey>>& keys, const HKChartKeyMaker& make) const;
  // Keys from the stock manager (creation kind 1).
  static HKChartKeyMaker StockMgrKeyMaker();
};
