#pragma once
// The numbered data series of the simulated market: besides its price bars a symbol has, per
// bar of a history frequency (daily and longer; none for minute bars), records of a data type
// holding one to four values. Every record is computed from the bar it belongs to, the bar
// before it, the underlying's or driver's bar of the same date and a draw seeded by (seed,
// symbol, type, date), so a record depends on nothing else: the same seed gives the same
// series, and the record of the day in progress follows that day's bar as of the moment.
//
// What the types hold here (values in order; prices in price units, volumes in lots):
//   1        bid orders, ask orders, bid volume, ask volume of the day
//   2-5      three figures of the day (5: a share pair and a count)
//   6        two shares (fractions 0..1 summing to 1) and their difference
//   7        three volumes; 8 a pair whose ratio is near 1; 9 four figures
//   10, 20   one level; 16 the average trade size (volume / trades)
//   11, 12   volume at the bid (inner) and at the ask (outer); 12 the same in trades
//   13       the opening bid and ask volumes; 14 bid and ask volume; 15 their averages
//   17, 18   buy and sell volume; 19 and 21 two volumes; 25, 26 two figures (26 signed)
//   27       the driver's close (the chart of another symbol); 41, 57, 58, 63 one figure
//   59       a count that is 0 on some days; 60 four volumes whose ratio makes a breadth figure
//   61, 99   one figure per period; 62 two volumes; 69-71 two figures; 88, 89, 94 three
// Futures and options only:
//   22       open interest; 23 the basis (future: close minus the driver's close; option: the
//            underlying's basis); 66, 77, 80, 82 long and short positions of two investor kinds
// Options and warrants only (priced off the underlying's close, a tenor of 10 to 39 days and a
// volatility drawn around the underlying's own):
//   24       inner value; 28 time value; 29 historical volatility (a fraction); 30 delta;
//   31 gamma; 32 theta (per day); 33 vega (per volatility point); 34 rho; 35 theoretical
//   price; 36 probable volatility; 37 implied volatility; 38 probable implied volatility;
//   39 implied over historical volatility; 40 put/call open interest ratio
// Options only: 90-93 four volatility figures (call side, put side, skew, term).
// Series of the same type do not depend on the name a subscription gives them.
#include <vector>

#include "MVSim/SimMarket.h"

namespace mvsim {

struct SimTARecord {
  int date = 0;  // yyyymmdd of the bar
  double values[4] = {0, 0, 0, 0};
};

// Values per record of a data type (1 to 4); 0 for a type the simulated market has no series of.
int TADataValueCount(int type);
// Whether the symbol has a series of the type (derivative types only for derivatives).
bool HasTAData(const SimSymbol& symbol, int type);

// One record per bar of `bars` (the symbol's bars of a history frequency, oldest first, as of
// the moment asOfDay, asOfSeconds, which the underlying's or driver's bars are read as of too);
// empty when the symbol has no series of the type or the frequency has minute bars.
std::vector<SimTARecord> TADataRecords(const CSimMarket& market, const SimSymbol& symbol, int type,
                                       int frequency, const std::vector<SimBar>& bars, int asOfDay,
                                       int asOfSeconds);

}  // namespace mvsim
