/*
 * Writes text rows about the trading days before a given day: closes read from the market's day
 * plans, and credit rates drawn from a generator seeded with the seed, the symbol's id and the
 * day.
 */
#include "MVSim/SimHKModules.h"

#include "MVSim/DayModel.h"
#include "MVSim/SimCalendar.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SimPriceHistory.h"
#include "MVSim/SimRandom.h"

namespace mvsim {

namespace {

constexpr int kHkStockType = 16;

}  // namespace

std::string FormatDailyCloseRows(const CSimMarket& market, const SimSymbol& symbol, int day) {
  std::string rows;
  int newest = 0;
  int d = day;
  for (int n = 0; n < kDailyHistoryDays; ++n) {
    d = PrevTradingDay(d);
    auto plan = market.Plan(symbol, d);
    // A day without a plan still uses up one of the 20 steps, so fewer rows can result; with no
    // plan at all the date is 0.
    if (!plan) continue;
    if (newest == 0) newest = YmdFromDay(d);
    rows += FormatRowPrice(plan->close, symbol.decimals) + "\n";
  }
  return "#DATE=" + std::to_string(newest) + "\n" + rows;
}

std::string FormatCreditRateRows(uint64_t seed, const SimSymbol& symbol, int day) {
  if (symbol.type != kHkStockType) return std::string();
  CSimRandom r(
      HashCombine(HashCombine(seed ^ 0x17, HashText(symbol.id)), static_cast<uint64_t>(day)));
  const int last = PrevTradingDay(day);
  const int before = PrevTradingDay(last);
  auto record = [&](int d, const char* grade) {
    const int rate = 30 + 5 * static_cast<int>(r.Next() % 9);  // 30 % to 70 %
    return std::to_string(YmdFromDay(d)) + "\t" + std::to_string(rate) + "%\t" + grade + "\n";
  };
  // Each call takes the next draw, so reordering these calls changes the rates too.
  std::string rows = record(before, "B");
  rows += record(last, "A");
  rows += record(last, "B");
  return rows;
}

}  // namespace mvsim
