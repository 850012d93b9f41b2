/*
 * Gives the opening call's bid and ask totals of a date and the record a symbol shows for its
 * current day. TodayTARecord draws the totals through OpenBidAskValues and takes every other type
 * from the series that TADataRecords makes of daily bars.
 */
#include "MVSim/SimOpenBA.h"

#include <algorithm>
#include <cmath>

#include "MVSim/SimCalendar.h"
#include "MVSim/SimRandom.h"
#include "MVSim/SimTypes.h"

namespace mvsim {

void OpenBidAskValues(const CSimMarket& market, const SimSymbol& symbol, int ymd, double out[2]) {
  // The floor of 1 keeps the scale positive. With 20000 lots a day and u = 0.5, the bid total is
  // 20000 * 0.05 * 1.5 = 1500.
  const double lots = std::max(symbol.dailyVolume, 1.0);
  const uint64_t base = HashCombine(HashCombine(market.Settings().seed, HashText(symbol.id)),
                                    static_cast<uint64_t>(kOpenBidAskType));
  CSimRandom rnd(HashCombine(base, static_cast<uint64_t>(ymd)));
  // The bid takes the first draw and the ask the second; swapping them would change every date's
  // figures.
  const double u = rnd.Uniform(), w = rnd.Uniform();
  out[0] = std::round(lots * 0.05 * (1 + u));
  out[1] = std::round(lots * 0.05 * (1 + w));
}

bool TodayTARecord(const CSimMarket& market, const SimSymbol& symbol, int type, SimTARecord* out) {
  if (!out || !HasTAData(symbol, type)) return false;
  const SimMoment now = market.Clock().Now();
  if (market.TradingState(symbol, now.day, now.seconds) == kStateBeforeOpen) return false;
  const int day = market.Shown(symbol, now.day, now.seconds).first;
  if (type == kOpenBidAskType) {
    *out = SimTARecord{};
    out->date = YmdFromDay(day);
    OpenBidAskValues(market, symbol, out->date, out->values);
    return true;
  }
  // A record is made of its bar and the bar before: the daily bars of the last two weeks (a
  // long holiday between them included), the day's as of now.
  constexpr int kDaysBack = 14;
  const std::vector<SimBar> bars =
      market.Bars(symbol, kFreqDaily, day - kDaysBack, day, now.day, now.seconds);
  if (bars.empty()) return false;
  const std::vector<SimTARecord> records =
      TADataRecords(market, symbol, type, kFreqDaily, bars, now.day, now.seconds);
  // The last record may belong to an earlier day when the shown day has no bar yet, and it must
  // not pass for today's.
  if (records.empty() || records.back().date != YmdFromDay(day)) return false;
  *out = records.back();
  return true;
}

}  // namespace mvsim
