/*
 * Draws a stock's yearly dividend events from a generator seeded per year, then formats them as
 * rows. A later last day therefore adds events without changing those of earlier years.
 */
#include "MVSim/SimExRights.h"

#include <cstdio>

#include "MVSim/SimCalendar.h"
#include "MVSim/SimRandom.h"
#include "MVSim/SimTypes.h"

namespace mvsim {

std::vector<SimExRightsEvent> ExRightsEvents(uint64_t seed, const SimSymbol& symbol, int lastDay) {
  std::vector<SimExRightsEvent> events;
  if (symbol.type != kTypeStock || symbol.exchange != 1 || symbol.base <= 0) return events;
  const int year = YmdFromDay(lastDay) / 10000;
  for (int y = year - kExRightsYears; y <= year; ++y) {
    CSimRandom r(HashCombine(HashCombine(seed ^ 0x44, HashText(symbol.id)),
                             static_cast<uint64_t>(y)));
    // Counted from 1 July, so a draw of 50 gives 20 August; a weekend date moves on to Monday.
    int day = DayFromYmd(y * 10000 + 701) + r.Range(0, 50);
    if (!IsTradingDay(day)) day = NextTradingDay(day);
    if (day > lastDay) continue;
    const int32_t date = YmdFromDay(day);
    char text[64];
    if (r.Chance(0.3)) {
      snprintf(text, sizeof text, "股票股利 %.2f 元", 0.2 + 0.1 * r.Range(0, 15));
      events.push_back({date, text, 1});
    }
    // The cash amount is 1% to 4% of the base price: a base of 100 pays 1.00 to 4.00.
    snprintf(text, sizeof text, "現金股利 %.2f 元", symbol.base * (0.01 + 0.0005 * r.Range(0, 60)));
    events.push_back({date, text, 2});
  }
  return events;
}

std::string FormatExRightsRows(const std::vector<SimExRightsEvent>& events) {
  std::string out;
  for (const SimExRightsEvent& e : events)
    out += std::to_string(e.date) + "\t" + e.text + "\t" + std::to_string(e.kind) + "\n";
  return out;
}

}  // namespace mvsim
