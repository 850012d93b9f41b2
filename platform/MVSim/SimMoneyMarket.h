#pragma once
// The money market's deal feeds (symbol type 32): the bills market's reported deals ("SIRQ.TW")
// and the rate symbols of five terms ("RIT01.TW" ... of the bills, "RI01.TW" ... of the money
// market). Each trade of such a symbol is a reported deal: its price is the rate (a fraction in
// millionths: 16500 is 1.65 %), its volume the amount, and it carries a deal serial, a class
// (1-5), a sub-class (1-2), a term in days and a record kind. A few records amend a deal reported
// shortly before: a correction (kind 1, its new rate and amount) or a cancellation (kind 2),
// under that deal's serial, class, sub-class and term. The seed, the symbol, the day and the
// trade's position fix every record, so any moment rebuilds on its own.
#include <cstdint>
#include <vector>

#include "MVSim/SymbolMaster.h"
#include "MVSim/SimTypes.h"

namespace mvsim {

inline constexpr int kSubDealFeed = 0;  // SIRQ.TW: every class and term
inline constexpr int kSubBillRate = 1;  // RITnn.TW: the bills of one term
inline constexpr int kSubMoneyRate = 2;  // RInn.TW: the money market of one term

// Record kinds of a deal (FIELD_DEAL_RECORD_KIND).
inline constexpr int32_t kDealOrdinary = 0;
inline constexpr int32_t kDealCorrection = 1;
inline constexpr int32_t kDealCancellation = 2;

bool IsMoneyMarket(const SimSymbol& symbol);

// The deal feeds and rate symbols, in the order they join the master.
std::vector<SimSymbol> MoneyMarketSymbols();

struct DealFields {
  int32_t serial = 0;     // > 0; an amendment carries the serial of the deal it amends
  int32_t dealClass = 0;  // 1-5
  int32_t subClass = 0;   // 1-2
  int32_t term = 0;       // days
  int32_t kind = kDealOrdinary;
};

// The deal fields of the trade at `index` (from 0) of the symbol's day `day`.
DealFields DealOf(uint64_t seed, const SimSymbol& symbol, int day, int index);

}  // namespace mvsim
