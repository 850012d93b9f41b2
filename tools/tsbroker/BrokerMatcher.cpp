#include "BrokerMatcher.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "BrokerStore.h"
#include "BrokerXml.h"
#include "MVSim/SimCalendar.h"
#include "MVSim/SimMarket.h"

namespace tsbroker {

namespace brokermatcher {

// A broker down longer than this many trading days catches up from today's first trade.
constexpr int kCatchUpDays = 5;

bool IsMarketPrice(const std::string& priceType) { return priceType == "4" || priceType == "24"; }

// The order's limit in the market's price units, or any price; false when it has no price to
// fill at (a limit order without a readable price).
bool LimitOf(const CBrokerOrder& o, const mvsim::SimSymbol& s, const mvsim::DayData* plan,
             bool* any, int32_t* limit) {
  *any = false;
  if (IsMarketPrice(o.priceType)) {
    *any = true;
    return true;
  }
  if (o.priceType == "1" || o.priceType == "2" || o.priceType == "3") {
    if (!plan) return false;
    const int32_t v = o.priceType == "1"   ? plan->limitUp
                      : o.priceType == "2" ? plan->limitDown
                                           : plan->reference;
    // A symbol without price limits: the limit price is the market's.
    *any = v == FIELD_NO_VALUE;
    *limit = v;
    return true;
  }
  char* end = nullptr;
  const double price = std::strtod(o.price.c_str(), &end);
  if (o.price.empty() || *end != '\0' || !(price > 0) || price > 1e7) return false;
  *limit = static_cast<int32_t>(std::llround(price * s.PriceScale()));
  return true;
}

bool Crosses(const CBrokerOrder& o, bool any, int32_t limit, int32_t price) {
  if (any) return true;
  return IsBuySide(o.side) ? price <= limit : price >= limit;
}

std::string PriceText(int32_t price, const mvsim::SimSymbol& s) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", s.decimals, price / s.PriceScale());
  return text;
}

// What one unit of the order's quantity is in the market's smallest unit, shares: the stock
// book's board lots (trade type 0) count lots, its other trade types shares, the Hong Kong book
// shares, the futures and options book contracts.
int64_t SharesPerUnit(const CBrokerBook& book, const CBrokerOrder& o, const mvsim::SimSymbol& s) {
  if (book.Name() == kHKBookName || book.Name() == kFutOptBookName) return 1;
  return o.tradeType.empty() || o.tradeType == "0" ? s.lotSize : 1;
}

// A trade's volume in shares: the Taiwan market counts lots, Hong Kong shares.
int64_t SharesOfTrade(const mvsim::SimSymbol& s, int32_t volume) {
  return s.exchange == mvsim::kExchHK ? volume : static_cast<int64_t>(volume) * s.lotSize;
}

bool InSession(const mvsim::SimSymbol& s, int seconds) {
  return std::any_of(s.sessions.begin(), s.sessions.end(), [&](const mvsim::Session& session) {
    return seconds >= session.start * 60 && seconds <= session.end * 60;
  });
}

// Whether the trade (day, index) came after the order was accepted.
bool After(const CBrokerMarketStamp& placed, int day, int index) {
  return day > placed.day || (day == placed.day && index >= placed.trade);
}

// The moment of a trade on the market's clock, as the book stamps its fill: the day a trade
// before the trading day's midnight (a night session) belongs to is the calendar day before.
std::string MarketStamp(int day, int32_t seconds) {
  if (seconds < 0) {
    seconds += 86400;
    --day;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%08d %02d%02d%02d000", mvsim::YmdFromDay(day), seconds / 3600,
                seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace brokermatcher

using namespace brokermatcher;

struct CBrokerMatcher::CGroup {
  const mvsim::SimSymbol* symbol = nullptr;
  std::vector<CBrokerOrder> orders;  // in the order they were accepted
};

CBrokerMatcher::CBrokerMatcher(std::shared_ptr<const mvsim::CSimMarket> market,
                               std::vector<CBrokerBook*> books)
    : m_market(std::move(market)), m_books(std::move(books)) {}

CBrokerMatcher::~CBrokerMatcher() { Stop(); }

const mvsim::SimSymbol* CBrokerMatcher::SymbolOf(const CBrokerBook& book,
                                                 const std::string& stockId) const {
  if (stockId.empty()) return nullptr;
  const bool hk = book.Name() == kHKBookName;
  const bool futOpt = book.Name() == kFutOptBookName;
  std::string code = stockId;
  // The Hong Kong pages number stocks with five digits, the market with four.
  if (hk && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
    while (code.size() > 4 && code.front() == '0') code.erase(0, 1);
  const char* suffix = hk ? ".HK" : futOpt ? ".TF" : ".TW";
  const int exchange = hk ? mvsim::kExchHK : futOpt ? mvsim::kExchTF : mvsim::kExchTW;
  const mvsim::SimSymbol* s = m_market->Master().Find(code + suffix);
  if (!s || s->IsList() || !s->HasBook() || s->exchange != exchange) return nullptr;
  return s;
}

CBrokerMarketStamp CBrokerMatcher::StampFor(const CBrokerBook& book,
                                            const CBrokerOrder& order) const {
  CBrokerMarketStamp stamp;
  const mvsim::SimSymbol* s = SymbolOf(book, order.stockId);
  if (!s) return stamp;
  const mvsim::SimMoment now = m_market->Clock().Now();
  const auto [day, seconds] = m_market->Shown(*s, now.day, now.seconds);
  stamp.day = day;
  stamp.trade = m_market->TradeCount(*s, now.day, now.seconds);
  stamp.atOnce = IsMarketPrice(order.priceType) && stamp.trade > 0 && InSession(*s, seconds);
  return stamp;
}

std::string CBrokerMatcher::MomentFor(const CBrokerBook& book, const CBrokerOrder& order) const {
  const mvsim::SimMoment now = m_market->Clock().Now();
  const mvsim::SimSymbol* s = SymbolOf(book, order.stockId);
  if (!s) return MarketStamp(now.day, now.seconds);
  const auto [day, seconds] = m_market->Shown(*s, now.day, now.seconds);
  return MarketStamp(day, seconds);
}

void CBrokerMatcher::RunRound() {
  {
    std::lock_guard round(m_roundLock);
    if (!m_books.empty()) {
      CBrokerTxn txn(m_books.front()->Store());
      if (txn.Ok()) {
        for (CBrokerBook* book : m_books) {
          // By symbol id, so that the fills (and their reports) come in the same order each time.
          std::map<std::string, CGroup> groups;
          for (CBrokerOrder& order : book->WorkingOrders()) {
            const mvsim::SimSymbol* s = SymbolOf(*book, order.stockId);
            if (!s) continue;
            CGroup& group = groups[s->id];
            group.symbol = s;
            group.orders.push_back(std::move(order));
          }
          for (auto& [id, group] : groups) MatchSymbol(*book, *group.symbol, group);
        }
        txn.Commit();
      }
    }
  }
  {
    std::lock_guard lock(m_lock);
    ++m_rounds;
  }
  m_cv.notify_all();
}

void CBrokerMatcher::MatchSymbol(CBrokerBook& book, const mvsim::SimSymbol& symbol, CGroup& group) {
  CBrokerStore& store = book.Store();
  const mvsim::SimMoment now = m_market->Clock().Now();
  const int today = m_market->Shown(symbol, now.day, now.seconds).first;
  const int countNow = m_market->TradeCount(symbol, now.day, now.seconds);

  // Where the last round stopped; a symbol met for the first time starts at its first order.
  std::pair<int, int> start{today, countNow};
  bool stamped = false;
  for (const CBrokerOrder& o : group.orders) {
    if (o.placed.day == 0) continue;  // accepted before the market was there: any trade fills it
    const std::pair<int, int> placed{o.placed.day, o.placed.trade};
    if (!stamped || placed < start) start = placed;
    stamped = true;
  }
  std::pair<int, int> saved{-1, -1};
  {
    CBrokerSql cursor(store, "SELECT day, next FROM market_cursors WHERE book=? AND symbol=?");
    cursor.Bind(1, book.Name()).Bind(2, symbol.id);
    if (cursor.Row()) {
      saved = {static_cast<int>(cursor.Int(0)), static_cast<int>(cursor.Int(1))};
      start = std::max(start, saved);
    }
  }

  // Fills carry the market's time, not the wall clock's: the client shows them beside its
  // simulated quotes.
  const auto fill = [&](CBrokerOrder& o, const mvsim::SimTick& t, int64_t* shares,
                        const std::string& stamp) {
    const int64_t unit = SharesPerUnit(book, o, symbol);
    const long quantity = static_cast<long>(std::min<int64_t>(o.Remaining(), *shares / unit));
    if (quantity <= 0) return;
    CBrokerOrder changed;
    if (!book.Match(o.account, o.orderNo, quantity, PriceText(t.price, symbol), &changed, stamp)
             .empty())
      return;
    o = std::move(changed);
    *shares -= quantity * unit;
  };

  // Market orders accepted while the symbol traded: at once, from the trade before them.
  std::vector<mvsim::SimTick> trades;
  for (CBrokerOrder& o : group.orders) {
    if (!o.placed.atOnce) continue;
    if (o.placed.trade > 0) {
      m_market->Trades(symbol, o.placed.day == today ? now.day : o.placed.day,
                       o.placed.day == today ? now.seconds : 86399, o.placed.trade - 1, trades);
      if (!trades.empty()) {
        int64_t shares = SharesOfTrade(symbol, trades.front().volume);
        // At the round's moment, just after it was accepted: the trade it fills from came before.
        const auto [shownDay, shownSeconds] = m_market->Shown(symbol, now.day, now.seconds);
        fill(o, trades.front(), &shares, MarketStamp(shownDay, shownSeconds));
      }
    }
    book.EndAtOnce(o);
  }

  // Each trade since, its volume to the orders it crosses in the order they were accepted.
  int day = start.first;
  int from = start.second;
  for (int days = 0; day <= today; ++days) {
    // A day before today: all of its trades.
    const bool past = day < today;
    m_market->Trades(symbol, past ? day : now.day, past ? 86399 : now.seconds, from, trades);
    std::shared_ptr<const mvsim::DayData> plan = m_market->Plan(symbol, day);
    for (size_t k = 0; k < trades.size(); ++k) {
      const mvsim::SimTick& t = trades[k];
      const int index = from + static_cast<int>(k);
      int64_t shares = SharesOfTrade(symbol, t.volume);
      for (CBrokerOrder& o : group.orders) {
        if (shares <= 0) break;
        if (o.Closed() || o.Remaining() <= 0 || !After(o.placed, day, index)) continue;
        bool any = false;
        int32_t limit = 0;
        if (!LimitOf(o, symbol, plan.get(), &any, &limit) || !Crosses(o, any, limit, t.price))
          continue;
        fill(o, t, &shares, MarketStamp(day, t.time));
      }
    }
    from += static_cast<int>(trades.size());
    if (!past) break;
    day = days >= kCatchUpDays ? today : mvsim::NextTradingDay(day);
    from = 0;
  }
  // Written only when it moved: a round without trades writes nothing to the disk.
  if (saved == std::pair<int, int>{day, from}) return;
  CBrokerSql save(store,
                  "INSERT OR REPLACE INTO market_cursors(book, symbol, day, next) "
                  "VALUES(?, ?, ?, ?)");
  save.Bind(1, book.Name())
      .Bind(2, symbol.id)
      .Bind(3, static_cast<int64_t>(day))
      .Bind(4, static_cast<int64_t>(from))
      .Run();
}

void CBrokerMatcher::Start(std::chrono::milliseconds interval) {
  std::lock_guard lock(m_lock);
  if (m_thread.joinable()) return;
  m_stop = false;
  m_thread = std::thread([this, interval] {
    std::unique_lock lock(m_lock);
    while (!m_stop) {
      lock.unlock();
      RunRound();
      lock.lock();
      m_cv.wait_for(lock, interval, [this] { return m_stop; });
    }
  });
}

void CBrokerMatcher::Stop() {
  {
    std::lock_guard lock(m_lock);
    m_stop = true;
  }
  m_cv.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

uint64_t CBrokerMatcher::Rounds() const {
  std::lock_guard lock(m_lock);
  return m_rounds;
}

uint64_t CBrokerMatcher::WaitRounds(uint64_t seen, uint64_t count,
                                    std::chrono::milliseconds timeout) const {
  std::unique_lock lock(m_lock);
  m_cv.wait_for(lock, timeout, [&] { return m_rounds >= seen + count; });
  return m_rounds;
}

}  // namespace tsbroker
