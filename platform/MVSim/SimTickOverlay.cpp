/*
 * Works out four price levels from a day's high, low and close and writes them and their names as
 * tab-separated lines. CdpLevels takes the day's figures from the market's plan and CdpLevelsOf
 * does the sums; kCdpNames names the results by position, so its order must match the values array
 * there.
 */
#include "MVSim/SimTickOverlay.h"

#include <algorithm>
#include <cstdio>

#include "MVSim/SimCalendar.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SimPriceHistory.h"

namespace mvsim {

namespace {

struct CdpName {
  const char* name;
  const char* text;
};
// The names are the chart's level names; the texts its balloons show.
constexpr CdpName kCdpNames[] = {
    {"AH", "最高值"}, {"NH", "近高值"}, {"NL", "近低值"}, {"AL", "最低值"}};

}  // namespace

std::vector<SimCdpLevel> CdpLevelsOf(int32_t high, int32_t low, int32_t close) {
  if (high <= 0 || low <= 0 || close <= 0) return {};
  // Summed in 64 bits, as the total can pass 32; the division drops the remainder. H 110, L 100, C
  // 104 give 418 / 4 = 104 and the levels 114, 108, 98 and 94.
  const int64_t cdp = (int64_t(high) + low + 2 * int64_t(close)) / 4;
  const int64_t span = int64_t(high) - low;
  const int64_t values[4] = {cdp + span, 2 * cdp - low, 2 * cdp - high, cdp - span};
  std::vector<SimCdpLevel> out;
  // A wide day can push the lower levels to 0 or below. Those are left out, so fewer than four may
  // come back.
  for (int i = 0; i < 4; ++i)
    if (values[i] > 0) out.push_back({kCdpNames[i].name, static_cast<int32_t>(values[i])});
  return out;
}

std::vector<SimCdpLevel> CdpLevels(const CSimMarket& market, const SimSymbol& symbol, int day) {
  const auto plan = market.Plan(symbol, PrevTradingDay(day));
  if (!plan) return {};
  return CdpLevelsOf(plan->high, plan->low, plan->close);
}

std::string FormatCdpLevelRows(const std::vector<SimCdpLevel>& levels, const SimSymbol& symbol) {
  std::string text;
  for (const SimCdpLevel& level : levels)
    text += std::string(level.name) + "\t" + FormatRowPrice(level.price, symbol.decimals) + "\n";
  return text;
}

std::string CdpLevelInfoRows() {
  std::string text;
  for (const CdpName& n : kCdpNames) text += std::string(n.name) + "\t" + n.text + "\n";
  return text;
}

}  // namespace mvsim
