#include "qo/mode/AlertCondition.h"

#include <algorithm>

namespace {

// The market alert lists: market, id of kind 0, id of kind 1.
struct MarketAlertLists {
  int nMarket;
  const char* pKind0;
  const char* pKind1;
};
constexpr MarketAlertLists kMarketAlertLists[] = {
    {1, "AL000134.TW", "AL000135.TW"},
    {7, "AL000057.HK", "AL000058.HK"},
    {8, "AL000064.SH", "AL000065.SH"},
};

}  // namespace

void RebuildAlertConditionIDs(std::vector<std::string>& ids,
                              std::vector<AlertCondition>& conditions) {
  ids.erase(std::remove_if(ids.begin(), ids.end(),
                           [](const std::string& id) {
                             for (const auto& m : kMarketAlertLists)
                               if (id == m.pKind0 || id == m.pKind1) return true;
                             return false;
                           }),
            ids.end());
  for (const auto& market : kMarketAlertLists) {
    for (AlertCondition& condition : conditions) {
      if (condition.nMarket != market.nMarket || !condition.bEnabled) continue;
      if (condition.nKind == 0 || condition.nKind == 1) {
        ids.push_back(condition.nKind == 0 ? market.pKind0 : market.pKind1);
        condition.nListIndex = static_cast<int>(ids.size()) - 1;
      } else {
        condition.nListIndex = -1;
      }
    }
  }
}

std::string FormatAlertConditionText(const std::vector<AlertCondition>& conditions) {
  std::string text;
  for (const AlertCondition& c : conditions) {
    if (c.values.empty()) continue;
    if (!text.empty()) text += ';';
    text +=
        std::to_string(c.nMarket) + ',' + std::to_string(c.nKind) + ',' + (c.bEnabled ? "1" : "0");
    for (int value : c.values) text += ',' + std::to_string(value);
  }
  return text;
}
