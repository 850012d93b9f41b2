#include "MVSim/MarketStats.h"

#include <algorithm>
#include <cmath>

#include "MVSim/SimBidAsk.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SimRandom.h"
#include "feed/Fields.h"

namespace mvsim {

namespace {

constexpr const char* kTse = "TSE.TW";
constexpr const char* kOtc = "OTC.TW";

// Share of the aggressive orders entered at the limit price to be sure of a fill.
constexpr double kLimitOrderShare = 0.125;
// Share of the shown book that is new each minute.
constexpr int kBookRenewal = 5;
// Salt of the per-trade draws, apart from those of the book.
constexpr uint64_t kStatsSalt = 0x5354415453ULL;

enum Part { kPartStock, kPartEtf, kPartWarrant, kPartCount };

Part PartOf(const SimSymbol& s) {
  if (s.subType == kSubEtf) return kPartEtf;
  if (s.subType == kSubWarrant) return kPartWarrant;
  return kPartStock;
}

size_t Slot(int kind) {
  for (size_t i = 0; i < kStatsKinds.size(); ++i)
    if (kStatsKinds[i] == kind) return i;
  return kStatsKinds.size();
}

// A member's figures go to the record of the first market minute at or after the minute of the
// trade; a trade after the market's last minute counts nowhere.
void AddMember(const CSimMarket& market, const SimSymbol& s, const DayData& d,
               const std::vector<int>& minutes, std::vector<StatsFigures>& deltas) {
  // Orders in the book average a tenth of a level's volume (CSimMarket::FillBook).
  const double levelLots = std::max(1.0, s.dailyVolume / 300.0);
  const int64_t orderSize = std::max<int64_t>(1, std::llround(levelLots / 10.0));
  const bool limits = d.limitUp != FIELD_NO_VALUE && d.limitDown != FIELD_NO_VALUE;
  const uint64_t key = HashCombine(HashCombine(market.Settings().seed, HashText(s.id)),
                                   static_cast<uint64_t>(d.day));
  for (size_t j = 0; j < d.ticks.size(); ++j) {
    const SimTick& t = d.ticks[j];
    int minute = t.time / 60;
    for (const Session& session : s.sessions)
      if (t.time == session.end * 60) minute = session.end - 1;  // the closing trade
    const auto at = std::lower_bound(minutes.begin(), minutes.end(), minute);
    if (at == minutes.end()) continue;
    StatsFigures& f = deltas[static_cast<size_t>(at - minutes.begin())];

    // One order of the aggressor meets the resting orders of the other side that it fills.
    const int64_t v = t.volume;
    const int64_t filled = (v + orderSize - 1) / orderSize;
    const bool buyerAggressive = t.side == '2';
    const int64_t bids = buyerAggressive ? 1 : filled;
    const int64_t asks = buyerAggressive ? filled : 1;
    f.trades += 1;
    f.tradeVolume += v;
    f.bidOrders += bids;
    f.bidVolume += v;
    f.askOrders += asks;
    f.askVolume += v;
    if (limits) {
      CSimRandom rng(HashCombine(key, kStatsSalt + j));
      const bool limitOrder = rng.Chance(kLimitOrderShare);
      // At a limit price every order on that side was entered at it.
      if (t.price == d.limitUp) {
        f.limitBidOrders += bids;
        f.limitBidVolume += v;
      } else if (buyerAggressive && limitOrder) {
        f.limitBidOrders += 1;
        f.limitBidVolume += v;
      }
      if (t.price == d.limitDown) {
        f.limitAskOrders += asks;
        f.limitAskVolume += v;
      } else if (!buyerAggressive && limitOrder) {
        f.limitAskOrders += 1;
        f.limitAskVolume += v;
      }
    }

    // After the last trade of a minute, new resting orders: a part of the book it shows.
    if (j + 1 < d.ticks.size() && d.ticks[j + 1].minute == t.minute) continue;
    SimQuote book;
    market.FillBook(s, d, static_cast<int>(j), book);
    const auto renewed = [](int32_t shown) {
      return shown > 0 ? (static_cast<int64_t>(shown) + kBookRenewal - 1) / kBookRenewal : 0;
    };
    const int64_t newBids = renewed(book.Get(FIELD_BID_ORDERS));
    const int64_t newBidVolume = renewed(book.Get(FIELD_BID_ORDER_VOL));
    const int64_t newAsks = renewed(book.Get(FIELD_ASK_ORDERS));
    const int64_t newAskVolume = renewed(book.Get(FIELD_ASK_ORDER_VOL));
    f.bidOrders += newBids;
    f.bidVolume += newBidVolume;
    f.askOrders += newAsks;
    f.askVolume += newAskVolume;
    if (limits && book.Get(FIELD_BEST_BID) == d.limitUp) {
      f.limitBidOrders += newBids;
      f.limitBidVolume += newBidVolume;
    }
    if (limits && book.Get(FIELD_BEST_ASK) == d.limitDown) {
      f.limitAskOrders += newAsks;
      f.limitAskVolume += newAskVolume;
    }
  }
}

}  // namespace

StatsFigures& StatsFigures::operator+=(const StatsFigures& o) {
  bidOrders += o.bidOrders;
  bidVolume += o.bidVolume;
  askOrders += o.askOrders;
  askVolume += o.askVolume;
  trades += o.trades;
  tradeVolume += o.tradeVolume;
  limitBidOrders += o.limitBidOrders;
  limitBidVolume += o.limitBidVolume;
  limitAskOrders += o.limitAskOrders;
  limitAskVolume += o.limitAskVolume;
  return *this;
}

bool IsStatsKind(int kind) { return Slot(kind) < kStatsKinds.size(); }

const std::vector<StatsRecord>* StatsDay::List(int kind) const {
  const size_t slot = Slot(kind);
  return slot < lists.size() ? &lists[slot] : nullptr;
}

bool IsStatsMarket(const SimSymbol& symbol) {
  return symbol.id == kTse || symbol.id == kOtc || HasOwnOrderStats(symbol);
}

std::string StatsMarketOf(const CSymbolMaster& master, const SimSymbol& s) {
  if (s.exchange != kExchTW || s.type != kTypeStock) return {};
  switch (s.subType) {
    case kSubOtc:
      return kOtc;
    case kSubWarrant: {
      // A warrant trades on the market of its underlying stock.
      const SimSymbol* under = master.Find(s.underlying);
      return under && under->subType == kSubOtc ? kOtc : kTse;
    }
    case kSubEtf:
      return s.driver == kOtc ? kOtc : kTse;
    default:
      return kTse;
  }
}

std::shared_ptr<StatsDay> BuildStatsDay(const CSimMarket& market, const SimSymbol& m, int day) {
  if (!IsStatsMarket(m) || !IsTradingDay(day) || m.sessions.empty()) return nullptr;
  std::vector<int> minutes;  // the market's session minutes, one record each
  for (const Session& session : m.sessions)
    for (int minute = session.start; minute < session.end; ++minute) minutes.push_back(minute);

  std::array<std::vector<StatsFigures>, kPartCount> deltas;
  std::array<bool, kPartCount> members{};
  for (auto& d : deltas) d.resize(minutes.size());
  const CSymbolMaster& master = market.Master();
  // A futures contract counts its own orders (SimBidAsk.h): lists 2 and 33 only.
  const bool own = HasOwnOrderStats(m);
  for (const SimSymbol& s : master.Symbols()) {
    if (own ? s.id != m.id : StatsMarketOf(master, s) != m.id) continue;
    const Part part = PartOf(s);
    members[part] = true;
    if (auto data = market.Day(s, day)) AddMember(market, s, *data, minutes, deltas[part]);
  }
  if (own) members = {};

  auto out = std::make_shared<StatsDay>();
  out->day = day;
  std::array<StatsFigures, kPartCount> sum{};
  for (size_t r = 0; r < minutes.size(); ++r) {
    for (int p = 0; p < kPartCount; ++p) sum[p] += deltas[p][r];
    const int32_t time = (minutes[r] + 1) * 60;
    StatsFigures funds = sum[kPartEtf];
    funds += sum[kPartWarrant];
    StatsFigures all = sum[kPartStock];
    all += funds;
    auto put = [&](int kind, bool present, const StatsFigures& f) {
      if (present) out->lists[Slot(kind)].push_back({time, f});
    };
    put(kTickStatsMarket, true, all);
    put(kTickStatsAll, true, all);
    put(kTickStatsStocks, members[kPartStock], sum[kPartStock]);
    put(kTickStatsFunds, members[kPartEtf] || members[kPartWarrant], funds);
    put(kTickStatsEtf, members[kPartEtf], sum[kPartEtf]);
    put(kTickStatsWarrant, members[kPartWarrant], sum[kPartWarrant]);
  }
  return out;
}

}  // namespace mvsim
