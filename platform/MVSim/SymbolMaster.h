#pragma once
// The symbol master of the simulated market: built-in Taiwan, futures, options, warrant and Hong
// Kong symbols, optionally extended or replaced from a symbol file of the profile-file kind:
//
//   [2330.TW]              ; the symbol id: code, '.', exchange code (TW, TF, HK)
//   Name=台積電
//   EnglishName=TSMC
//   Type=1                 ; symbol type (SimTypes.h), SubType=0
//   Base=1085              ; the level the price wanders around, in price units
//   Decimals=2
//   Rule=TwStock           ; TwStock TwEtf TwWarrant Index Future TxOption HkStock
//   Lot=1000               ; shares per lot
//   Volume=30000           ; average lots per day
//   Ticks=8                ; average trades per minute
//   TradeEvery=5           ; a trade at least every this many seconds while it trades (a
//                          ; divisor of 60; none by default): a load that never pauses
//   Volatility=0.012       ; daily scale of the symbol's own moves
//   Driver=TSE.TW          ; daily co-movement with another symbol, Beta=1
//   Sessions=0900-1330     ; up to four, comma-separated, in trading order; one turn past
//                          ; midnight opens the day the evening before (1500-2400,0000-0500,...)
//   Limits=1               ; ±10 % price limits
//   Underlying=FITX00.TF   ; derived price (options, warrants): Strike=, Ratio=, TimeValue=
//   Product=TXO            ; a future's or option's product (an option product lists its
//                          ; contracts by it)
//
// Keys left out take the defaults of the symbol type.
//
// A master with fewer symbols than asked for (the market's Symbols setting) is filled up with
// generated Taiwan stocks after the others: codes 1000, 1001, ... (5 digits past 9999) that no
// symbol holds yet, named 模擬<code>, listed or OTC, their level, volume, trades, volatility and
// beta drawn from the seed and the code, so the same settings make the same master.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "MVSim/SimCalendar.h"
#include "MVSim/SimTypes.h"
#include "MVSim/TickSize.h"

namespace mvsim {

struct SimSymbol {
  std::string id;    // "2330.TW"
  std::string code;  // "2330"
  std::string name;  // UTF-8
  std::string englishName;
  int16_t exchange = 0;
  std::string exchangeCode;
  int type = 0;
  int subType = 0;
  int decimals = 2;
  TickRule rule = TickRule::TwStock;
  CTickTable ticks;
  int lotSize = 1000;
  double base = 0;         // price units
  double dailyVolume = 0;  // lots
  double ticksPerMinute = 1;
  // A trade at every multiple of this many seconds of a traded minute besides the drawn ones
  // (0: only the drawn ones). Only a symbol file sets it.
  int tradeEvery = 0;
  double volatility = 0.01;
  std::string driver;
  double beta = 0;
  bool limits = true;
  std::vector<Session> sessions;
  // Derived price: the value of a call (put for option sub type 2) on the underlying, times
  // ratio, with a time value that fades out over timeValue price units from the strike.
  std::string underlying;
  double strike = 0;
  double ratio = 1;
  double timeValue = 0;
  int16_t serial = 0;  // position in the master, from 1; the second symbol number
  // Futures and options: the code of the product the contract belongs to ("TX", "TXO");
  // empty for everything else.
  std::string productCode;
  // The market-state mark of its quote (FIELD_MARKET_STATE, which the market tags read as the
  // board): '0' normal, '1' a full-delivery stock, '2' one traded in periodic call auctions.
  char boardMark = kBoardNormal;

  bool IsList() const { return type == kTypeList; }

  bool IsDerived() const { return !underlying.empty(); }
  bool IsPut() const { return type == 3 && subType == 2; }
  bool HasBook() const { return type != 7; }  // an index has no bid/ask
  double PriceScale() const;                  // 10^decimals
};

// A symbol with its id, the code and exchange the id names ("2330.TW": "2330" of TW), and its
// names; the rest at the defaults, for the caller to set.
SimSymbol NamedSymbol(const std::string& id, const std::string& name = std::string(),
                      const std::string& english = std::string());

struct SimExchange {
  int16_t id;
  std::string code;  // "TW"
  std::string name;  // UTF-8
};

class CSymbolMaster {
 public:
  // The built-in symbols (builtIn) plus those of the file (may be empty or missing), then
  // generated ones up to `symbols` in all (30,000 at most). A file entry with the id of a
  // built-in symbol replaces it. The built-in option chain lists the near and the next month of
  // the day optionDate (yyyymmdd; the market passes its own day).
  void Load(bool builtIn, const std::string& symbolFile, int symbols = 0, uint64_t seed = 1,
            int optionDate = kDefaultOptionDate);
  // The day of a master loaded without the market's: December 2026 is the near month.
  static constexpr int kDefaultOptionDate = 20261216;

  const std::vector<SimSymbol>& Symbols() const { return m_symbols; }
  // The list symbols: the alert lists (AlertFeed.h) and the rankings (RankingFeed.h), of type
  // kTypeList. They trade nothing, so they stand apart from Symbols() and Find; their serials
  // follow those of Symbols(), and BySerial finds them too.
  const std::vector<SimSymbol>& Lists() const { return m_lists; }
  const SimSymbol* FindList(const std::string& id) const;  // case-insensitive
  const SimSymbol* FindListByCode(const std::string& code, int exchange) const;
  const std::vector<SimExchange>& Exchanges() const { return m_exchanges; }
  // Case-insensitive; null when unknown.
  const SimSymbol* Find(const std::string& id) const;
  const SimSymbol* FindByCode(const std::string& code, int exchange) const;
  const SimSymbol* BySerial(int serial) const;
  const SimExchange* FindExchange(int id) const;
  // The contract a continuous-month id stands for now: "FITX*1.TF" (the nearest month) reads
  // the near-month future FITX00.TF; null for any other id or without that future. The market
  // has one month of each future, so only "*1" names one.
  const SimSymbol* FindContinuous(const std::string& id) const;

 private:
  void Add(SimSymbol symbol);
  void Generate(int symbols, uint64_t seed);
  void Finish();

  void MakeLists();

  std::vector<SimSymbol> m_symbols;
  std::vector<SimSymbol> m_lists;
  std::vector<SimExchange> m_exchanges;
  // Hashed: the engine's hub looks a symbol up by code for every tick-list change of the feed.
  struct CodeHash {
    size_t operator()(const std::pair<int, std::string>& k) const {
      return std::hash<std::string>()(k.second) * 31 + static_cast<size_t>(k.first);
    }
  };
  std::unordered_map<std::string, size_t> m_index;  // upper-case id -> position
  std::unordered_map<std::pair<int, std::string>, size_t, CodeHash>
      m_codes;  // (exchange, upper-case code)
};

// The products of the futures and options, one "code<TAB>name<TAB>multiplier" line each (the
// value of a point: 200 for the index futures, 50 for the mini futures and the index options).
std::string ProductInfoRows();

}  // namespace mvsim
