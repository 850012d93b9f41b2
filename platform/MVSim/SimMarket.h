#pragma once
// The simulated market: settings, the symbol master, day models with a cache, quotes as of any
// moment and history bars. Thread-safe; both feed providers share one instance per Config
// folder (SharedMarket).
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "MVSim/DayModel.h"
#include "MVSim/MarketStats.h"
#include "MVSim/SimClock.h"
#include "MVSim/SimOddLot.h"
#include "MVSim/SimTypes.h"
#include "MVSim/SymbolMaster.h"
#include "feed/Fields.h"

namespace mvsim {

// Settings of the file "MVSim.ini" in the engine's Config folder, section [Market]:
//   Seed=1            same seed, same market
//   Speed=1           simulated seconds per real second (time compression)
//   Date=20261216     the simulated day at connect (default: today)
//   StartTime=090000  the simulated time at connect, HHMMSS (default: now)
//   BuiltIn=1         0 leaves out the built-in symbols
//   SymbolFile=Symbols.ini   a symbol file in the Config folder (SymbolMaster.h)
//   Symbols=5000      fills the master up to this many with generated Taiwan stocks
// and, from the environment, QO_MARKET_EPOCH: the real moment (Unix seconds) at which the clock
// read Date and StartTime, so that every process given it (the client, the loopback broker)
// runs the same clock from its start on, instead of waiting idle for the feed's connect.
struct SimSettings {
  uint64_t seed = 1;
  double speed = 1;
  int date = 0;        // yyyymmdd; 0 = today
  int startTime = -1;  // seconds of the day; -1 = the current time
  bool builtIn = true;
  std::string symbolFile;  // native path; empty = none
  int symbols = 0;         // 0: no generated symbols
  double epoch = 0;        // Unix seconds; 0: the clock idles until the feed connects

  static constexpr const char* kFileName = "MVSim.ini";
  // Reads folder\MVSim.ini; defaults for whatever is missing. A symbol file name that would
  // leave the folder is ignored.
  static SimSettings Load(const std::string& configFolder);
};

// Quote fields 0 to 260 (the side headers, 251 to 260, last).
constexpr size_t kSimQuoteFields = 261;

struct SimQuote {
  int day = 0;     // the trading day shown
  int time = 0;    // seconds of the day the quote is as of
  int trades = 0;  // trades of the day up to then
  std::array<int32_t, kSimQuoteFields> fields;
  SimQuote() { fields.fill(FIELD_NO_VALUE); }
  int32_t Get(int id) const {
    return id >= 0 && id < static_cast<int>(fields.size()) ? fields[static_cast<size_t>(id)]
                                                           : FIELD_NO_VALUE;
  }
};

// What a live feed reports of a symbol at a moment (CSimMarket::Report).
struct SimReport {
  int day = 0;     // the trading day shown
  int trades = 0;  // its trades up to the moment
  std::vector<SimTick> recent;
  SimQuote quote;
};

struct SimBar {
  int date = 0;  // yyyymmdd of the bar (the last trading day of a longer period)
  int time = 0;  // HHMM of a minute bar's end; 0 for daily and longer bars
  int32_t open = 0, high = 0, low = 0, close = 0;
  int64_t volume = 0;
};

class SimLiveCursor;
class CSimSectors;

class CSimMarket {
 public:
  explicit CSimMarket(const SimSettings& settings);

  const SimSettings& Settings() const { return m_settings; }
  const CSymbolMaster& Master() const { return m_master; }
  // The members of the sector indices (SimSectors.h).
  const CSimSectors& Sectors() const { return *m_sectors; }
  // Idle at the settings' date and start time until the real-time provider connects.
  CSimClock& Clock() const { return m_clock; }

  // Plan of a trading day (no ticks); null for a day without trading.
  std::shared_ptr<const DayData> Plan(const SimSymbol& symbol, int day) const;
  // The same with its ticks built.
  std::shared_ptr<const DayData> Day(const SimSymbol& symbol, int day) const;

  // The trading day a moment (calendar day, seconds of the day) shows for the symbol and the
  // trade time within it (seconds from that day's midnight): the evening before a trading day,
  // from the start of a night session, already shows that day (negative times); a day without
  // trading shows the end of the last trading day.
  std::pair<int, int> Shown(const SimSymbol& symbol, int day, int seconds) const;
  // The symbol's trading state at (day, seconds) (kStateTrading, kStateBeforeOpen or
  // kStateClosed); a day without trading shows the last trading day closed.
  int32_t TradingState(const SimSymbol& symbol, int day, int seconds) const;
  // The quote as of (day, seconds). A day without trading shows the final state of the last
  // trading day before it; before the first trade of a day only the day's reference values
  // are set.
  SimQuote Quote(const SimSymbol& symbol, int day, int seconds) const;
  // Trades of the trading day up to and including seconds (0 on days without trading).
  int TradeCount(const SimSymbol& symbol, int day, int seconds) const;
  // The trades of the trading day shown at (day, seconds), from index `from` (0-based) up to
  // then, into out (emptied first).
  //
  void Trades(const SimSymbol& symbol, int day, int seconds, int from,
              std::vector<SimTick>& out) const;
  // A live feed's step for one symbol: the trades of the day shown up to (day, seconds); when
  // their count differs from `known`, also the quote and the trades from index
  // max(known, trades - newest, 0) on, at least the newest one, and true.
  bool Report(const SimSymbol& symbol, int day, int seconds, int known, int newest,
              SimReport& out) const;
  // The same through a cursor that a feed keeps for the symbol: it holds the symbol's live day,
  // so that a round does not look the day up under the market's lock.
  bool Report(const SimSymbol& symbol, int day, int seconds, int known, int newest,
              SimReport& out, SimLiveCursor& cursor) const;
  //
  // Quote, TradeCount, Trades and Report build a day's trades only as far as the moment asked, a
  // minute at a time, and keep only the newest few and those a feed has yet to report, so
  // following many symbols as the clock moves on costs the new trades alone; a moment before
  // those kept is rebuilt from the running figures marked every few minutes. How often that
  // happened:
  int64_t Rebuilds() const { return m_rebuilds.load(std::memory_order_relaxed); }
  // Best five levels of the book after trade index (0-based) of the day.
  void FillBook(const SimSymbol& symbol, const DayData& data, int trade, SimQuote& quote) const;

  // Bars of a history frequency (SimTypes.h) for the days [fromDay, toDay], as of the moment
  // (asOfDay, asOfSeconds): later days are left out and the bars of asOfDay hold only the
  // trades up to asOfSeconds. Longer bars cover whole weeks, months, ... from the one holding
  // fromDay. Empty for a frequency without bars.
  std::vector<SimBar> Bars(const SimSymbol& symbol, int frequency, int fromDay, int toDay,
                           int asOfDay, int asOfSeconds) const;
  // One-minute bars of the trading day shown at (day, seconds), up to then.
  std::vector<SimBar> DayMinutes(const SimSymbol& symbol, int day, int seconds) const;
  // How many: every planned minute trades, so the bars are those of the minutes up to the last
  // trade's.
  int DayMinuteCount(const SimSymbol& symbol, int day, int seconds) const;

  // The price-volume list of the trading day shown at (day, seconds) (tick list 3): per side
  // ('1' at the bid, then '2' at the ask) and price, ascending, the volume traded there so far.
  std::vector<PriceVolumeEntry> PriceVolumes(const SimSymbol& symbol, int day, int seconds) const;

  // The odd-lot matches of the trading day shown at (day, seconds), up to then (SimOddLot.h;
  // the engine's tick list 58); empty for symbols without odd-lot trading.
  std::vector<OddLotMatch> OddLotMatches(const SimSymbol& symbol, int day, int seconds) const;

  // Order statistics of a market symbol (TSE.TW, OTC.TW) for a trading day (MarketStats.h);
  // null for other symbols and days without trading.
  std::shared_ptr<const StatsDay> Stats(const SimSymbol& marketSymbol, int day) const;
  // The records of a statistics list shown at (day, seconds): a minute's record counts from the
  // minute's end on; a day without trading shows the last trading day's whole list.
  int StatsCount(const SimSymbol& marketSymbol, int kind, int day, int seconds) const;

 private:
  struct DaySummary {
    int32_t open, high, low, close;
    int64_t volume;
  };
  using Key = std::pair<int, int>;  // serial, day
  // What a quote reads of a day's plan, kept beside the live day so that a report reads no plan.
  struct DayRefs {
    int day = 0;
    int32_t reference = 0, limitUp = 0, limitDown = 0, bandHigh = 0, bandLow = 0;
    static DayRefs Of(const DayData& data) {
      return {data.day, data.reference, data.limitUp, data.limitDown, data.bandHigh,
              data.bandLow};
    }
  };
  // A day's trades built as far as asked; what a moment of a trading day shows.
  struct LiveDay;
  struct Moment;
  friend class SimLiveCursor;
  std::shared_ptr<LiveDay> Live(const SimSymbol& symbol, int day) const;
  // The moment `at` of trading day `day` (seconds from its midnight), with the trades from
  // index max(known, trades - newest, 0) into recent when given; false on a day without trading.
  // A cursor given holds the live day (or takes it).
  bool At(const SimSymbol& symbol, int day, int at, int known, int newest, Moment& out,
          std::vector<SimTick>* recent, SimLiveCursor* cursor = nullptr) const;
  bool ReportAt(const SimSymbol& symbol, int day, int seconds, int known, int newest,
                SimReport& out, SimLiveCursor* cursor) const;
  // The quote fields of a moment (null: a day without trading).
  void FillQuote(const SimSymbol& symbol, const Moment* moment, SimQuote& quote) const;
  // The five levels of the book after trade index `trade`, t, of the day.
  void BookAt(const SimSymbol& symbol, const DayRefs& data, int trade, const SimTick& t,
              SimQuote& quote) const;
  bool Summary(const SimSymbol& symbol, int day, int asOfDay, int asOfSeconds,
               DaySummary& out) const;
  void MinuteBars(const SimSymbol& symbol, int day, int asOfDay, int asOfSeconds, int length,
                  std::vector<SimBar>& out) const;

  // Tells markets apart for a cursor, whatever their addresses.
  const uint64_t m_instance;
  SimSettings m_settings;
  CSymbolMaster m_master;
  CDayModel m_model;
  std::shared_ptr<const CSimSectors> m_sectors;  // shared: the type is incomplete here
  mutable CSimClock m_clock;
  mutable std::mutex m_lock;
  mutable std::map<Key, std::shared_ptr<DayData>> m_plans;  // bounded, see Plan
  mutable std::map<Key, std::shared_ptr<DayData>> m_days;   // with ticks; bounded
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<uint64_t>()(static_cast<uint64_t>(k.first) << 32 ^
                                   static_cast<uint32_t>(k.second));
    }
  };
  mutable std::unordered_map<Key, std::shared_ptr<LiveDay>, KeyHash> m_live;  // bounded, Live
  mutable std::atomic<int64_t> m_rebuilds{0};
  mutable std::map<Key, DaySummary> m_summaries;
  mutable std::map<Key, std::shared_ptr<StatsDay>> m_stats;  // bounded
};

// A feed's hold on one symbol's live day (CSimMarket::Report): the day is looked up once, not
// every round. Empty until the first report; it follows the day the symbol shows.
class SimLiveCursor {
 public:
  // Asks the processor for what the next report through this cursor reads first (a feed calls
  // it a few symbols ahead: at thousands of symbols each one's state is out of the caches).
  void Prefetch() const;
  // Then, once that has arrived: the trades after the `known` ones, which the report reads next
  // (skipped while another thread holds the day).
  void PrefetchTrades(int known) const;

 private:
  friend class CSimMarket;
  uint64_t m_market = 0;  // the market's instance
  int m_serial = 0;
  int m_day = -1;
  std::shared_ptr<CSimMarket::LiveDay> m_live;
  // Where the next report reads first, after m_hintKnown trades: kept here, beside what the feed
  // reads anyway, so that asking for the trades does not wait for the day itself.
  const SimTick* m_hint = nullptr;
  int m_hintKnown = -1;
  // The symbol's record and the arrays a report reads of it (its sessions, its price steps), as
  // addresses to ask for only: at thousands of symbols each is a cold line.
  const SimSymbol* m_symbol = nullptr;
  const void* m_symbolArrays[2] = {};
};

// One market per Config folder and settings, shared by the two providers of a process; the
// last holder's release frees it.
std::shared_ptr<CSimMarket> SharedMarket(const std::string& configFolder);

}  // namespace mvsim
