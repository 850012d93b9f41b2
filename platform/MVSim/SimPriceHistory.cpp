/*
 * Sums past trades by price and works out highs, lows and average closes, then formats both as
 * tab-separated text. Both calculations step back one trading day at a time from the given day,
 * which is itself left out. The history reads the trades of each day, the levels only its plan.
 * One table drives the levels and their display names, so the keys in the two texts match.
 */
#include "MVSim/SimPriceHistory.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "MVSim/SimCalendar.h"
#include "MVSim/SimMarket.h"

namespace mvsim {

namespace {

struct PvhLevelName {
  const char* name;
  const char* text;
  int days;
  int what;  // 0 the high, 1 the low, 2 the average close
};
constexpr PvhLevelName kPvhLevelNames[] = {
    {"H5", "五日高點", 5, 0},    {"L5", "五日低點", 5, 1},    {"MA5", "五日均價", 5, 2},
    {"H20", "月高點", 20, 0},    {"L20", "月低點", 20, 1},    {"MA20", "月均價", 20, 2},
    {"H60", "季高點", 60, 0},    {"L60", "季低點", 60, 1},    {"MA60", "季均價", 60, 2},
};

}  // namespace

SimPriceVolumeHistory PriceVolumeHistory(const CSimMarket& market, const SimSymbol& symbol,
                                         int day, int days) {
  SimPriceVolumeHistory out;
  // Ordered by key, which is what makes the rows come out ascending by price.
  std::map<int32_t, int64_t> sums;
  int d = day;
  for (int n = 0; n < days; ++n) {
    d = PrevTradingDay(d);
    auto data = market.Day(symbol, d);
    // A day without data still uses up one of the days asked for; no older day is taken in its
    // place.
    if (!data) continue;
    if (out.date == 0) out.date = YmdFromDay(d);
    for (const SimTick& t : data->ticks)
      if (t.price > 0 && t.volume > 0) sums[t.price] += t.volume;
  }
  out.rows.assign(sums.begin(), sums.end());
  return out;
}

std::string FormatRowPrice(int32_t price, int decimals) {
  double scale = 1.0;
  for (int k = 0; k < decimals; ++k) scale *= 10.0;
  char buf[48];
  // A price of 12345 with 2 decimals becomes "123.45"; negative decimals count as 0.
  std::snprintf(buf, sizeof buf, "%.*f", std::max(decimals, 0), price / scale);
  return buf;
}

std::string FormatPriceVolumeHistoryRows(const SimPriceVolumeHistory& history,
                                         const SimSymbol& symbol) {
  std::string text = "#DATE=" + std::to_string(history.date) + "\n";
  // A lot size of 0 or less counts as 1, so the volume is not wiped out.
  const int64_t lot = symbol.lotSize > 0 ? symbol.lotSize : 1;
  for (const auto& [price, volume] : history.rows)
    text += FormatRowPrice(price, symbol.decimals) + "\t" + std::to_string(volume * lot) + "\n";
  return text;
}

std::vector<SimPriceLevel> PriceLevels(const CSimMarket& market, const SimSymbol& symbol, int day) {
  // The past 60 trading days, newest first.
  std::vector<std::shared_ptr<const DayData>> past;
  int d = day;
  for (int n = 0; n < 60; ++n) {
    d = PrevTradingDay(d);
    if (auto plan = market.Plan(symbol, d)) past.push_back(plan);
  }
  std::vector<SimPriceLevel> levels;
  for (const PvhLevelName& level : kPvhLevelNames) {
    // With fewer plans than the level spans, it uses those there are: with 12 plans, the 20-day
    // and 60-day levels both cover the same 12. The newest come first, so the front of the list is
    // the right part.
    const size_t count = std::min(past.size(), static_cast<size_t>(level.days));
    if (count == 0) continue;
    int32_t high = 0, low = 0;
    int64_t closes = 0;
    for (size_t i = 0; i < count; ++i) {
      high = i == 0 ? past[i]->high : std::max(high, past[i]->high);
      low = i == 0 ? past[i]->low : std::min(low, past[i]->low);
      closes += past[i]->close;
    }
    // The average drops its fraction: closes summing to 511 over 5 days give 102. The sum is
    // 64-bit so that 60 closes can't overflow it.
    const int32_t price = level.what == 0   ? high
                          : level.what == 1 ? low
                                            : static_cast<int32_t>(closes / int64_t(count));
    if (price > 0) levels.push_back({level.name, price});
  }
  return levels;
}

std::string FormatPriceLevelRows(const std::vector<SimPriceLevel>& levels,
                                 const SimSymbol& symbol) {
  std::string text;
  for (const SimPriceLevel& level : levels)
    text += level.name + "\t" + FormatRowPrice(level.price, symbol.decimals) + "\n";
  return text;
}

// Lists all the names in the table, including those PriceLevels leaves out for a symbol.
std::string PriceLevelInfoRows() {
  std::string text;
  for (const PvhLevelName& level : kPvhLevelNames)
    text += std::string(level.name) + "\t" + level.text + "\n";
  return text;
}

}  // namespace mvsim
