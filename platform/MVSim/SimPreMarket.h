#pragma once
// The futures exchange kExchFE, which numbers its own kinds (6 futures, 9 options): its near-month
// index future TXF00.FE runs the day session 08:45-13:45 and, before it, a pre-market simulation
// from 08:30:00 to 08:44:50: a simulated match every 10 seconds (tick list 48), the prices moving
// from the reference to the day's opening price, wobbling less as the opening nears, the volume
// building up over the matches. The simulation's period is the symbol's extended attribute of
// group kExtAttrSimPeriods ("V1=08300845").
//
// The contract's quote also carries its derived orders, the best bid and ask that the spread
// orders between its months imply: fields 193 and 195 their prices (at or a step outside the
// board's best prices, inside the limits), 194 and 196 their volumes (1 to 30 lots), drawn from
// the seed, the symbol, the day and the day's trade count; none before the first trade.
#include <cstdint>
#include <string>
#include <vector>

#include "MVSim/DayModel.h"
#include "MVSim/SymbolMaster.h"
#include "MVSim/SimTypes.h"

namespace mvsim {

struct SimQuote;

// A symbol of kExchFE of kind 9, or of kind 6 but not a spread.
bool HasPreMarketSim(const SimSymbol& symbol);
// A futures contract of kExchFE (kind 6).
bool HasDerivedOrders(const SimSymbol& symbol);

// The exchange's contracts, in the order they join the master.
std::vector<SimSymbol> PreMarketSymbols();

// The extended attribute text of the simulation's periods ("V1=HHMMhhmm"); empty for a symbol
// without a simulation.
std::string PreMarketPeriodAttr(const SimSymbol& symbol);

// The times of the day's simulated matches (seconds of the day, ascending); empty without.
std::vector<int> PreMarketTimes(const SimSymbol& symbol);

// The day's simulated matches (time order); empty for a symbol without a simulation. Made from
// the day's plan alone (its reference and opening price).
std::vector<SimTick> PreMarketMatchesOf(uint64_t seed, const SimSymbol& symbol,
                                        const DayData& day);

// The quote's derived-order fields after `trades` trades of the day, at the board's best bid and
// ask; the limits keep the prices inside (FIELD_NO_VALUE for none). Sets nothing for another
// symbol; no values before the first trade.
void FillDerivedOrders(uint64_t seed, const SimSymbol& symbol, int day, int trades, int32_t bid,
                       int32_t ask, int32_t limitUp, int32_t limitDown, SimQuote& q);

}  // namespace mvsim
