#pragma once
// Odd-lot trading of the simulated Taiwan stocks: trades of less than a board lot, matched once
// a minute beside the board lot during the regular session (at the board lot's close of the
// minute, moved by a step now and then) and once more at the end of the after-hours odd-lot
// session (13:40 to 14:30). Drawn from the seed like every other value, so any moment can be
// rebuilt on its own.
#include <cstdint>
#include <vector>

#include "MVSim/SimCalendar.h"
#include "MVSim/SymbolMaster.h"

namespace mvsim {

struct SimBar;

// One odd-lot match and the bar of its interval.
struct OddLotMatch {
  int time = 0;  // seconds of the trading day
  int32_t price = 0;
  char side = 0;  // '1' below the board lot's price, '2' at or above it
  int32_t open = 0, high = 0, low = 0, close = 0;
  int64_t volume = 0;  // shares
  int64_t cumVolume = 0;
  int32_t priceDiff = 0;  // against the board lot's last price
  int32_t prevPrice = 0;  // the match before; 0 for the first
};

// What the odd-lot matches of a day read of its plan.
struct OddLotDay {
  uint64_t seed = 0;
  int day = 0;
  int32_t reference = 0;
  int32_t limitUp = 0;  // FIELD_NO_VALUE without limits
  int32_t limitDown = 0;
};

// The odd-lot sessions of a symbol: its regular sessions and the after-hours one for Taiwan
// stocks; none for other symbols.
std::vector<Session> OddLotSessionsOf(const SimSymbol& symbol);
// The matches up to the trading-day time `at` (seconds) from the day's board-lot minute bars up
// to then.
std::vector<OddLotMatch> OddLotMatchesOf(const SimSymbol& symbol, const OddLotDay& day,
                                         const std::vector<SimBar>& boardMinutes, int at);

}  // namespace mvsim
