#include "MVSim/SimOpenBA.h"

#include <algorithm>
#include <cmath>

#include "MVSim/SimCalendar.h"
#include "MVSim/SimRandom.h"
#include "MVSim/SimTypes.h"

namespace mvsim {

void OpenBidAskValues(const CSimMarket& market, const SimSymbol& symbol, int ymd, double out[2]) {
  const double lots = std::max(symbol.dailyVolume, 1.0);
  const uint64_t base = HashCombine(HashCombine(market.Settings().seed, HashText(symbol.id)),
                                    static_cast<uint64_t>(kOpenBidAskType));
  CSimRandom rnd(HashCombine(base, static_cast<uint64_t>(ymd)));
  const double u = rnd.Uniform(), w = rnd.Uniform();
  out[0] = std::round(lots * 0.05 * (1 + u));
  out[1] = std::round(lots * 0.05 * (1 + w));
}

bool TodayTARecord(const CSimMarket& market, const SimSymbol& symbol, int type, SimTARecord* out) {
  if (type != kOpenBidAskType || !out || !HasTAData(symbol, type)) return false;
  const SimMoment now = market.Clock().Now();
  if (market.TradingState(symbol, now.day, now.seconds) == kStateBeforeOpen) return false;
  *out = SimTARecord{};
  out->date = YmdFromDay(market.Shown(symbol, now.day, now.seconds).first);
  OpenBidAskValues(market, symbol, out->date, out->values);
  return true;
}

}  // namespace mvsim
