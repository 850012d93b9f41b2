/*
 * Defines the symbols of two dealer-driven boards and generates the quotes their dealers post.
 * DealerQuotesOf is a pure function of seed, symbol, day, trade count and last price.
 * DealerQuotesAt looks those up in the market for a moment, and the count and write functions
 * build on it. Each call generates the list anew, so there is no state to keep in step with the
 * trades.
 */
#include "MVSim/SimEmerging.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "MVSim/SimClock.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SimRandom.h"
#include "MVSim/SimTypes.h"
#include "feed/QuoteRecords.h"

namespace mvsim {

namespace {

// The dealers posting quotes: their codes.
constexpr const char* kEmgDealers[] = {"1160", "1260", "1380", "5380", "5850", "6160",
                                       "7000", "8150", "9100", "9200", "9600", "920S"};
constexpr int kEmgMaxDealers = 8;
constexpr int kEmgLotShares = 1000;

// The dealers of the posted-quote board: their codes and names.
struct PostedDealer {
  const char* code;
  const char* name;
};
constexpr PostedDealer kPostedDealers[] = {
    {"B101", "模擬一號證券"}, {"B102", "模擬二號證券"}, {"B205", "模擬綜合證券"},
    {"B310", "模擬票券"},     {"B411", "模擬銀行"},     {"B512", "模擬商業銀行"},
    {"B620", "模擬投資證券"}, {"B733", "模擬國際證券"}, {"B845", "模擬金融"},
    {"B950", "模擬債券"}};

// The arguments are what differs between stocks; the settings written out here are shared by the
// whole board.
SimSymbol Emerging(const char* id, const char* name, const char* english, double base,
                   double volume, double ticks) {
  SimSymbol s = NamedSymbol(id, name, english);
  s.type = kTypeEmerging;
  s.subType = 0;
  s.decimals = 2;
  s.rule = TickRule::TwStock;
  s.lotSize = kEmgLotShares;
  s.base = base;
  s.dailyVolume = volume;
  s.ticksPerMinute = ticks;
  s.volatility = 0.015;
  s.driver = "OTC.TW";
  s.beta = 1;
  s.limits = false;  // the board has no price limits
  s.sessions = {MakeSession(900, 1500)};
  return s;
}

// A quieter instrument than an emerging stock: volatility 0.003 against 0.015 and beta 0.2 against
// 1, a fifth of each. With a lot size of 1, volume is counted in single units.
SimSymbol Posted(const char* id, const char* name, const char* english, double base) {
  SimSymbol s = NamedSymbol(id, name, english);
  s.type = kTypePosted;
  s.subType = 0;
  s.decimals = 2;
  s.rule = TickRule::TwStock;
  s.lotSize = 1;
  s.base = base;
  s.dailyVolume = 300;
  s.ticksPerMinute = 0.5;
  s.volatility = 0.003;
  s.driver = "TSE.TW";
  s.beta = 0.2;
  s.limits = false;  // dealers quote without price limits
  s.sessions = {MakeSession(900, 1330)};
  return s;
}

}  // namespace

bool IsEmerging(const SimSymbol& symbol) { return symbol.type == kTypeEmerging; }
bool IsPosted(const SimSymbol& symbol) { return symbol.type == kTypePosted; }
bool IsDealerBoard(const SimSymbol& symbol) { return IsEmerging(symbol) || IsPosted(symbol); }

std::vector<SimSymbol> EmergingSymbols() {
  return {Emerging("7610.TW", "興櫃模擬科技", "Emerging Sim Tech", 86.5, 800, 0.8)};
}

std::vector<SimSymbol> PostedSymbols() {
  return {Posted("A16101.TW", "模擬公債", "Sim Government Bond", 101.5)};
}

std::string PostedDealerInfoRows() {
  std::string rows;
  for (const PostedDealer& d : kPostedDealers) rows += std::string(d.code) + "\t" + d.name + "\n";
  return rows;
}

// An emerging stock gives 1000 here; a posted symbol has a lot size too, but reports no value.
int32_t SymbolUnitField(const SimSymbol& symbol) {
  return IsEmerging(symbol) ? symbol.lotSize : FIELD_NO_VALUE;
}

std::vector<DealerQuoteEntry> DealerQuotesOf(uint64_t seed, const SimSymbol& symbol, int day,
                                             int trades, int32_t last) {
  std::vector<DealerQuoteEntry> out;
  if (trades <= 0 || last <= 0 || !IsDealerBoard(symbol)) return out;
  const bool posted = IsPosted(symbol);
  // The "dealers" text sets this stream apart from one seeded with the same seed, symbol, day and
  // trade count alone. The last price is not hashed; it only sets where the quotes start.
  CSimRandom rng(HashCombine(
      HashCombine(HashCombine(seed, HashText(symbol.id)), HashText("dealers")),
      HashCombine(static_cast<uint64_t>(day), static_cast<uint64_t>(trades))));
  for (int side = 0; side < 2; ++side) {
    const int dealers = rng.Range(3, kEmgMaxDealers);
    // The price carries over from dealer to dealer, so each side comes out best first without
    // sorting. Steps of 1, 0 and 2 put three buyers 1, 1 and 3 ticks below the last trade. Each
    // side starts again from the last price.
    int32_t price = last;
    for (int i = 0; i < dealers; ++i) {
      // The best quotes stand at or a step off the last trade; the others further out.
      const int steps = i == 0 ? rng.Range(0, 1) : rng.Range(0, 2);
      // Moving one tick at a time lets each step depend on the price reached so far, as the tick
      // size can change with the price.
      for (int k = 0; k < steps; ++k)
        price = side == 0 ? symbol.ticks.Down(price) : symbol.ticks.Up(price);
      DealerQuoteEntry e;
      e.side = side;
      // Dealers are drawn independently, so one code can appear more than once on a side.
      e.code = posted ? kPostedDealers[rng.Range(0, static_cast<int>(std::size(kPostedDealers)) - 1)].code
                      : kEmgDealers[rng.Range(0, static_cast<int>(std::size(kEmgDealers)) - 1)];
      e.price = price;
      // For posted symbols the condition below stops before Chance, so they use no draw for odd
      // shares. For emerging stocks odd shares stay between 1 and 999, always less than a lot.
      e.lots = rng.Range(1, 50);
      // Posted quotes are whole lots.
      e.oddShares = !posted && rng.Chance(0.3) ? rng.Range(1, kEmgLotShares - 1) : 0;
      out.push_back(e);
    }
  }
  return out;
}

namespace {

std::vector<DealerQuoteEntry> DealerQuotesAt(const CSimMarket& market, const SimSymbol& symbol,
                                             const SimMoment& at) {
  if (!IsDealerBoard(symbol)) return {};
  const auto [td, seconds] = market.Shown(symbol, at.day, at.seconds);
  (void)seconds;
  const int trades = market.TradeCount(symbol, at.day, at.seconds);
  // Leaving here without trades also keeps the index trades - 1 below from going negative.
  if (trades <= 0) return {};
  const auto day = market.Day(symbol, td);
  // The trade count is used as a position in the day's ticks: after 3 trades the last price is
  // that of ticks[2]. A day that is absent or holds fewer ticks gives no quotes instead of a read
  // past the end.
  if (!day || day->ticks.size() < static_cast<size_t>(trades)) return {};
  return DealerQuotesOf(market.Settings().seed, symbol, td, trades,
                        day->ticks[static_cast<size_t>(trades) - 1].price);
}

}  // namespace

int DealerQuoteCount(const CSimMarket& market, const SimSymbol& symbol, const SimMoment& at) {
  return static_cast<int>(DealerQuotesAt(market, symbol, at).size());
}

// Returns the number of records written, which is less than count when the list ends first. Use
// one moment for all pages of a list, since a trade in between replaces every quote.
int WriteDealerQuotes(const CSimMarket& market, const SimSymbol& symbol, const SimMoment& at,
                      int start, int count, int length, unsigned char* out) {
  if (!out || count <= 0 || length <= 0 || start < 0) return 0;
  const auto quotes = DealerQuotesAt(market, symbol, at);
  int written = 0;
  for (int i = start; i < static_cast<int>(quotes.size()) && written < count; ++i, ++written) {
    const DealerQuoteEntry& e = quotes[static_cast<size_t>(i)];
    // Zeroing the record first, with the copy below limited to one byte less than the field, keeps
    // szCode terminated even if a code is too long.
    SimDealerQuoteRecord r{};
    r.nSide = e.side == 0 ? '0' : '1';
    r.nPrice = e.price;
    r.nLots = e.lots;
    r.nOdd = e.oddShares;
    std::strncpy(r.szCode, e.code.c_str(), sizeof r.szCode - 1);
    // The offset is computed in size_t, so a large record length cannot overflow an int.
    unsigned char* dest = out + static_cast<size_t>(written) * static_cast<size_t>(length);
    const size_t n = std::min(static_cast<size_t>(length), sizeof r);
    std::memcpy(dest, &r, n);
    if (static_cast<size_t>(length) > n) std::memset(dest + n, 0, static_cast<size_t>(length) - n);
  }
  return written;
}

}  // namespace mvsim
