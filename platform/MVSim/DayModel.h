#pragma once
// One trading day of one symbol. The day is built in two steps, both fixed by (seed, symbol,
// day) alone:
//   plan:  reference, limits, open and close, and one bar per traded minute (the minute's
//          open, high, low, close, volume and trade count); history bars aggregate plans;
//   ticks: the trades inside each planned minute, hitting exactly its open, high, low and close,
//          with the best bid and ask after each trade; live quotes read ticks. Each minute draws
//          from a generator of its own and carries only running totals into the next, so a day
//          can be built a minute at a time (BuildMinute) as a live feed moves on.
// Daily closes follow a bounded multi-scale random path around the symbol's base price, so
// any day can be built without building the days before it, and a day never moves more than
// its price limits allow. Derived symbols (options, warrants) price off the underlying's day.
#include <cstdint>
#include <memory>
#include <vector>

#include "MVSim/SymbolMaster.h"

namespace mvsim {

struct MinuteBar {
  int minute = 0;  // minute of the day the bar starts at
  int32_t open = 0, high = 0, low = 0, close = 0;
  int64_t volume = 0;
  int trades = 0;
};

struct SimTick {
  int32_t time = 0;  // seconds from the trading day's midnight (TimeOfDay: the time of day)
  int32_t price = 0;
  int32_t volume = 0;
  int64_t total = 0;  // volume of the day up to and including this trade
  char side = 0;      // '1' at the bid, '2' at the ask, 0 for an index
  int32_t bid = 0;    // best bid and ask after the trade (FIELD_NO_VALUE when none)
  int32_t ask = 0;
  int64_t inner = 0;  // cumulative volume traded at the bid
  int64_t outer = 0;  // cumulative volume traded at the ask
  int32_t high = 0;   // of the day so far
  int32_t low = 0;
  double amount = 0;  // sum of price x volume so far, for the average price
  int minute = 0;     // index of the trade's bar in DayData::minutes
};

// One entry of a day's price-volume list: the volume traded at a price on one side.
struct PriceVolumeEntry {
  int32_t price = 0;
  int64_t volume = 0;
  char side = 0;  // '1' at the bid, '2' at the ask
};
// The first count trades summed by side and price: the bid side first, prices ascending;
// index trades (no side) are left out.
std::vector<PriceVolumeEntry> PriceVolumesOf(const SimTick* ticks, size_t count);

// The running figures of a day's trades, carried from one planned minute to the next.
struct TickCarry {
  size_t bar = 0;       // the next minute to build: index in DayData::minutes
  int trades = 0;       // trades built so far
  int32_t prev = 0;     // price of the last trade (the reference before the first)
  char prevSide = '2';  // its side
  int64_t total = 0, inner = 0, outer = 0;
  int32_t high = 0, low = 0;
  double amount = 0;
};

struct DayData {
  int day = 0;
  int32_t reference = 0;
  int32_t limitUp = 0;  // FIELD_NO_VALUE for symbols without price limits
  int32_t limitDown = 0;
  int32_t bandHigh = 0;  // the bounds prices stay in (the limits, or ±10 % without them)
  int32_t bandLow = 0;
  int32_t open = 0, high = 0, low = 0, close = 0;
  int64_t volume = 0;
  std::vector<MinuteBar> minutes;  // traded minutes, in time order
  std::vector<SimTick> ticks;      // empty until built
};

class CSimMarket;

class CDayModel {
 public:
  CDayModel(const CSymbolMaster& master, uint64_t seed) : m_master(master), m_seed(seed) {}

  // Close of a trading day on the symbol's price grid.
  int32_t Close(const SimSymbol& symbol, int day) const;
  // Close of the trading day before day.
  int32_t Reference(const SimSymbol& symbol, int day) const;
  // The plan of a trading day (ticks not built); under is the underlying's plan for a derived
  // symbol (required then), ignored otherwise.
  std::shared_ptr<DayData> BuildPlan(const SimSymbol& symbol, int day, const DayData* under) const;
  // Every trade of the day into data.ticks.
  void BuildTicks(const SimSymbol& symbol, DayData& data) const;
  // Before the day's first trade.
  static TickCarry StartTicks(const DayData& plan);
  // Appends the trades of the next planned minute (plan.minutes[carry.bar]) to out and moves
  // carry past it; nothing when every minute is built. The trades are those BuildTicks makes.
  void BuildMinute(const SimSymbol& symbol, const DayData& plan, TickCarry& carry,
                   std::vector<SimTick>& out) const;

 private:
  uint64_t SymbolKey(const SimSymbol& symbol) const;
  double Noise(uint64_t key, int ordinal) const;
  double Level(const SimSymbol& symbol, int day) const;
  double DriverVolatility(const SimSymbol& symbol) const;
  int32_t Derive(const SimSymbol& symbol, const SimSymbol& under, int32_t underPrice) const;
  void Bands(const SimSymbol& symbol, int32_t reference, DayData& data) const;
  void PlanPlain(const SimSymbol& symbol, DayData& data) const;
  void PlanDerived(const SimSymbol& symbol, const DayData& under, DayData& data) const;

  const CSymbolMaster& m_master;
  uint64_t m_seed;
};

// Minute weights of a day: busy at the opening, quieter at noon, busier towards the close.
double MinuteWeight(int index, int count);

}  // namespace mvsim
