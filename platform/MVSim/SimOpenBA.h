#pragma once
// The opening call's totals of the simulated market (data type 13 of SimTAData.h): the total
// bid and total ask volume (lots) entered for a symbol's opening on a trading day. They come
// from a draw seeded by (seed, symbol, type, date) around a twentieth of the symbol's daily
// volume, so a past day's record and the day in progress agree. The day in progress has its
// figures from the opening of its first session on; before it there are none.
#include "MVSim/SimMarket.h"
#include "MVSim/SimTAData.h"

namespace mvsim {

inline constexpr int kOpenBidAskType = 13;

// The bid and ask totals of a trading day (yyyymmdd).
void OpenBidAskValues(const CSimMarket& market, const SimSymbol& symbol, int ymd, double out[2]);
// The record of the day the symbol shows now, once the day opened (false before, and for a type
// the symbol has no series of): the opening totals, or the day's record of its series as of now.
bool TodayTARecord(const CSimMarket& market, const SimSymbol& symbol, int type, SimTARecord* out);

}  // namespace mvsim
