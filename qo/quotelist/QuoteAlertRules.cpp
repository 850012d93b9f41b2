#include "qo/quotelist/QuoteAlertRules.h"

#include <cstdio>

#include "win/TextCase.h"

namespace quotealert {

namespace {

constexpr UINT kTaiwanText = 47337;
constexpr UINT kHongKongText = 47338;
constexpr UINT kShanghaiText = 47339;

struct KindEntry {
  const char* id;
  int kind;
};
constexpr KindEntry kKinds[] = {{"AL000134.TW", 0}, {"AL000135.TW", 1}, {"AL000057.HK", 0},
                                {"AL000058.HK", 1}, {"AL000064.SH", 0}, {"AL000065.SH", 1}};

// Every "%n" that is not the head of a longer number ("%1" leaves "%10" alone).
void ReplaceMark(std::string& text, const std::string& mark, const std::string& to) {
  for (size_t p = text.find(mark); p != std::string::npos;) {
    const size_t end = p + mark.size();
    if (end < text.size() && text[end] >= '0' && text[end] <= '9') {
      p = text.find(mark, end);
      continue;
    }
    text.replace(p, mark.size(), to);
    p = text.find(mark, p + to.size());
  }
}

}  // namespace

AlertMarket GetAlertMarket(const std::string& alertId) {
  AlertMarket m;
  if (alertId.find("TW") != std::string::npos) {
    m = {0, kTaiwanText, {24, 25}, 1, 1};
  } else if (alertId.find("HK") != std::string::npos) {
    m = {1, kHongKongText, {24}, 7, 10000};
  } else if (alertId.find("SH") != std::string::npos) {
    m = {2, kShanghaiText, {24, 25}, 8, 1};
  }
  return m;
}

bool GetAlertKind(const std::string& alertId, int* pKind) {
  for (const KindEntry& e : kKinds)
    if (alertId == e.id) {
      if (pKind) *pKind = e.kind;
      return true;
    }
  return false;
}

bool NewestTickNames(const std::vector<AlertTick>& ticks, const std::string& symbol,
                     int32_t* pValue) {
  for (auto it = ticks.rbegin(); it != ticks.rend(); ++it) {
    if (it->value <= 0 || it->valueText.empty() || it->valueText == "--") continue;
    if (win::CompareNoCase(it->symbol, symbol) != 0) return false;
    if (pValue) *pValue = it->value;
    return true;
  }
  return false;
}

int FillConditionValues(std::string& text, const std::vector<AlertCondition>& conditions,
                        int nConditionMarket, int nKind, int nPriceFactor, double price) {
  if (price <= 0) return 0;
  for (const AlertCondition& c : conditions) {
    if (c.nMarket != nConditionMarket || c.nKind != nKind || c.values.empty()) continue;
    if (nKind != 0) return 1;
    for (size_t i = 0; i < c.values.size(); ++i) {
      if (price > static_cast<double>(nPriceFactor) * c.values[i]) {
        char mark[16];
        std::snprintf(mark, sizeof mark, "%%%d", static_cast<int>(i + 1));
        ReplaceMark(text, mark, std::to_string(c.values[i]));
      } else {
        text.clear();
      }
    }
    return 1;
  }
  return 1;
}

}  // namespace quotealert
