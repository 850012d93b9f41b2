// Working orders fill from the simulated market's trades: a limit order once a trade crosses its
// price and not before, at the trade's price, as much as the trade's volume holds; a market order
// at once at the market's price. Each fill appends its report once. The market's clock stands
// still between the steps, so every fill is known from the market's own trades.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "BrokerReports.h"
#include "BrokerTestSupport.h"
#include "MVSim/SimCalendar.h"
#include "MVSim/SimMarket.h"
#include "support/TestEnv.h"

using tsbroker::CBrokerOrder;
using tsbroker::CBrokerOrderRequest;

namespace {

const std::string kStock = tsbroker::kStockBookName;
const std::string kFut = tsbroker::kFutOptBookName;
const std::string kHK = tsbroker::kHKBookName;

constexpr int kDate = 20260105;  // a Monday
constexpr int kTen = 10 * 3600;
constexpr std::chrono::seconds kPatience(60);

std::shared_ptr<mvsim::CSimMarket> MakeMarket() {
  mvsim::SimSettings settings;
  settings.seed = 1;
  settings.date = kDate;
  settings.startTime = kTen;
  auto market = std::make_shared<mvsim::CSimMarket>(settings);
  market->Clock().Freeze(mvsim::DayFromYmd(kDate), kTen);
  return market;
}

// A fill's time stamp on the market's clock, less its milliseconds.
std::string MarketStamp(int ymd, int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%08d %02d%02d%02d", ymd, seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

// A fill as the market's trades give it: quantity in the order's units, price in the market's.
struct CFill {
  long quantity = 0;
  int32_t price = 0;
  bool operator==(const CFill&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CFill& f) {
  return out << f.quantity << "@" << f.price;
}

class BrokerMatcherTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(MakeMarket(), ""); }

  void Open(std::shared_ptr<mvsim::CSimMarket> market, const std::string& folder) {
    broker.reset();
    m_market = std::move(market);
    tsbroker::CBrokerOptions options;
    options.market = m_market;
    options.matchIntervalMs = 5;
    options.dataFolder = folder;
    broker = std::make_unique<tsbroker::CBrokerServer>(brokertest::ShippedSecrets(), options);
    broker->SetReportSink([this](const std::string& report) {
      std::lock_guard lock(m_sinkLock);
      m_sunk.push_back(report);
    });
    std::string error;
    ASSERT_TRUE(broker->Start(&error)) << error;
  }

  int Day() const { return mvsim::DayFromYmd(kDate); }
  // Moves the market's clock and lets the matcher finish a whole round after it.
  void MoveTo(int day, int seconds) {
    m_market->Clock().Freeze(day, seconds);
    Settle();
  }
  void Settle() {
    tsbroker::CBrokerMatcher& matcher = *broker->Matcher();
    const uint64_t seen = matcher.Rounds();
    ASSERT_GE(matcher.WaitRounds(seen, 2, kPatience), seen + 2);
  }

  const mvsim::SimSymbol& Symbol(const std::string& id) const {
    const mvsim::SimSymbol* s = m_market->Master().Find(id);
    EXPECT_NE(s, nullptr) << id;
    return *s;
  }
  // The trades of the day from index `from` up to the moment.
  std::vector<mvsim::SimTick> Trades(const mvsim::SimSymbol& s, int seconds, int from,
                                     int day = 0) const {
    std::vector<mvsim::SimTick> out;
    m_market->Trades(s, day ? day : Day(), seconds, from, out);
    return out;
  }
  int Count(const mvsim::SimSymbol& s, int seconds) const {
    return m_market->TradeCount(s, Day(), seconds);
  }

  tsbroker::CBrokerBook& BookOf(const std::string& name) {
    return name == tsbroker::kHKBookName       ? broker->HKBook()
           : name == tsbroker::kFutOptBookName ? broker->FutOptBook()
                                               : broker->Book();
  }
  CBrokerOrder Place(const std::string& book, const std::string& stockId, const std::string& side,
                     long qty, const std::string& priceType, const std::string& price,
                     const std::string& account = "A1") {
    CBrokerOrderRequest r;
    r.account = account;
    // The futures book's product type: futures, or options for the market's options.
    r.tradeType = book != tsbroker::kFutOptBookName ? "0" : stockId.rfind("TXO", 0) == 0 ? "O" : "F";
    r.orderType = "0";
    r.side = side;
    r.stockId = stockId;
    r.quantity = std::to_string(qty);
    r.priceType = priceType;
    r.price = price;
    r.cond = "R";
    CBrokerOrder placed;
    EXPECT_EQ(BookOf(book).Place(r, &placed), "");
    return placed;
  }
  CBrokerOrder Reread(const std::string& book, const CBrokerOrder& o) {
    CBrokerOrder now;
    EXPECT_TRUE(BookOf(book).Find(o.account, o.orderNo, &now));
    return now;
  }
  std::vector<CFill> Fills(const CBrokerOrder& o, const mvsim::SimSymbol& s) const {
    std::vector<CFill> fills;
    for (const tsbroker::CBrokerMatch& m : o.matches)
      fills.push_back(
          {m.quantity, static_cast<int32_t>(std::llround(std::stod(m.price) * s.PriceScale()))});
    return fills;
  }
  std::vector<std::string> Sunk() {
    std::lock_guard lock(m_sinkLock);
    return m_sunk;
  }

  std::unique_ptr<tsbroker::CBrokerServer> broker;

 private:
  std::shared_ptr<mvsim::CSimMarket> m_market;
  std::mutex m_sinkLock;
  std::vector<std::string> m_sunk;
};

// Orders crossed by every trade, in the order accepted, share each trade's volume (lots).
std::vector<std::vector<CFill>> Shared(const std::vector<mvsim::SimTick>& trades,
                                       std::vector<long> wanted) {
  std::vector<std::vector<CFill>> fills(wanted.size());
  for (const mvsim::SimTick& t : trades) {
    long volume = t.volume;
    for (size_t i = 0; i < wanted.size() && volume > 0; ++i) {
      const long q = std::min(volume, wanted[i]);
      if (q <= 0) continue;
      fills[i].push_back({q, t.price});
      wanted[i] -= q;
      volume -= q;
    }
  }
  return fills;
}

}  // namespace

TEST_F(BrokerMatcherTest, ALimitOrderFillsWhenATradeCrossesItsPriceAndNotBefore) {
  struct Case {
    std::string book, stockId, symbol, side;
  };
  // The option's strike is one the market lists near the money, of the near month on the
  // test's day (January 2026: letter A, year 6).
  const Case cases[] = {{kStock, "2330", "2330.TW", "B"},     {kStock, "2317", "2317.TW", "S"},
                        {kHK, "00700", "0700.HK", "B"},       {kHK, "00005", "0005.HK", "S"},
                        {kFut, "FITX00", "FITX00.TF", "S"},   {kFut, "FIMTX00", "FIMTX00.TF", "B"},
                        {kFut, "TXO22600A6", "TXO22600A6.TF", "B"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol + " " + c.side);
    MoveTo(Day(), kTen);
    const mvsim::SimSymbol& s = Symbol(c.symbol);
    const int first = Count(s, kTen);
    const std::vector<mvsim::SimTick> later = Trades(s, 16 * 3600, first);
    ASSERT_GT(later.size(), 50u);
    // The best price of the next fifty trades for the order's side, and the first trade at it.
    const bool buy = c.side == "B";
    int32_t limit = later[0].price;
    for (size_t k = 0; k < 50; ++k)
      limit = buy ? std::min(limit, later[k].price) : std::max(limit, later[k].price);
    size_t hit = 0;
    while (buy ? later[hit].price > limit : later[hit].price < limit) ++hit;
    char price[32];
    std::snprintf(price, sizeof price, "%.*f", s.decimals, limit / s.PriceScale());
    const CBrokerOrder order = Place(c.book, c.stockId, c.side, 1, "0", price);
    EXPECT_EQ(order.placed.trade, first);

    MoveTo(Day(), later[hit].time - 1);
    EXPECT_TRUE(Reread(c.book, order).matches.empty()) << "no trade crossed yet";
    MoveTo(Day(), later[hit].time);
    const CBrokerOrder filled = Reread(c.book, order);
    EXPECT_EQ(Fills(filled, s), (std::vector<CFill>{{1, later[hit].price}}));
    ASSERT_EQ(filled.matches.size(), 1u);
    EXPECT_EQ(filled.matches[0].time.substr(0, 15), MarketStamp(kDate, later[hit].time))
        << "the trade's time, not the wall clock's";
    EXPECT_EQ(filled.state, tsbroker::kStateMatched);
  }
}

TEST_F(BrokerMatcherTest, OrdersFillPartlyFromEachTradesVolumeInTheOrderTheyCame) {
  const mvsim::SimSymbol& s = Symbol("2330.TW");
  const int first = Count(s, kTen);
  const std::vector<mvsim::SimTick> next = Trades(s, 13 * 3600, first);
  ASSERT_GT(next.size(), 4u);
  // The first takes the first trade whole and two lots more; the second what is left after.
  const long wantA = next[0].volume + 2;
  const long wantB = next[1].volume + next[2].volume;
  // At the upper limit price a buy is crossed by every trade.
  const CBrokerOrder a = Place(kStock, "2330", "B", wantA, "1", "");
  const CBrokerOrder b = Place(kStock, "2330", "B", wantB, "1", "");
  const CBrokerOrder unknown = Place(kStock, "9998", "B", 1, "4", "");

  const int moment = next[1].time;
  MoveTo(Day(), moment);
  std::vector<mvsim::SimTick> seen;
  for (const mvsim::SimTick& t : next)
    if (t.time <= moment) seen.push_back(t);
  auto expected = Shared(seen, {wantA, wantB});
  EXPECT_EQ(Fills(Reread(kStock, a), s), expected[0]);
  EXPECT_EQ(Fills(Reread(kStock, b), s), expected[1]);
  EXPECT_EQ(Reread(kStock, b).state, tsbroker::kStatePartMatched);

  MoveTo(Day(), 13 * 3600);
  expected = Shared(next, {wantA, wantB});
  const CBrokerOrder doneA = Reread(kStock, a), doneB = Reread(kStock, b);
  EXPECT_EQ(Fills(doneA, s), expected[0]);
  EXPECT_EQ(Fills(doneB, s), expected[1]);
  EXPECT_EQ(doneA.state, tsbroker::kStateMatched);
  EXPECT_EQ(doneB.state, tsbroker::kStateMatched);
  EXPECT_EQ(Reread(kStock, unknown).state, tsbroker::kStateWorking) << "no such symbol trades";

  // One report per change, once, numbered in order: both new orders, the third, then the fills
  // in the order they were made; the sink saw the same bytes after each commit.
  Settle();
  const auto records = broker->MsgLog().Read(tsbroker::kReportMsgId, "A1", 0, 1000);
  const size_t deals = doneA.matches.size() + doneB.matches.size();
  ASSERT_EQ(records.size(), 3 + deals);
  EXPECT_EQ(broker->MsgLog().State(tsbroker::kReportMsgId, "A1").count,
            static_cast<int64_t>(records.size()));
  const std::vector<std::string> sunk = Sunk();
  ASSERT_EQ(sunk.size(), records.size());
  size_t fromA = 0, fromB = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].index, static_cast<int64_t>(i + 1));
    EXPECT_EQ(records[i].data, sunk[i]) << i;
    if (i < 3) continue;
    // The fills went trade by trade: a's share of a trade before b's.
    const bool ofA = records[i].data.find("4\x06" + a.orderNo) != std::string::npos;
    const CBrokerOrder& o = ofA ? doneA : doneB;
    const size_t at = ofA ? fromA++ : fromB++;
    const tsbroker::CBrokerMatch& m = o.matches[at];
    // The order as it stood after this fill: the report tells what was working before it.
    CBrokerOrder then = o;
    then.qMatched = 0;
    for (size_t k = 0; k <= at; ++k) then.qMatched += o.matches[k].quantity;
    EXPECT_EQ(records[i].data,
              tsbroker::BuildStockReport(then, tsbroker::kReportDeal, m.quantity, m.price, m.time));
  }
  EXPECT_EQ(fromA, doneA.matches.size());
  EXPECT_EQ(fromB, doneB.matches.size());
}

TEST_F(BrokerMatcherTest, AMarketOrderFillsAtOnceAtTheMarketsPriceAndTheRestFromLaterTrades) {
  const mvsim::SimSymbol& s = Symbol("2454.TW");
  const int first = Count(s, kTen);
  ASSERT_GT(first, 0);
  const mvsim::SimTick last = Trades(s, kTen, first - 1).front();
  const CBrokerOrder order = Place(kStock, "2454", "S", last.volume + 3, "4", "");
  EXPECT_TRUE(order.placed.atOnce);
  Settle();
  const CBrokerOrder atOnce = Reread(kStock, order);
  EXPECT_EQ(Fills(atOnce, s), (std::vector<CFill>{{last.volume, last.price}}));
  // At the moment it was accepted, though the trade it fills from came before it.
  ASSERT_FALSE(atOnce.matches.empty());
  EXPECT_EQ(atOnce.matches[0].time.substr(0, 15), MarketStamp(kDate, kTen));

  const std::vector<mvsim::SimTick> next = Trades(s, 13 * 3600, first);
  MoveTo(Day(), 13 * 3600);
  std::vector<CFill> expected{{last.volume, last.price}};
  const std::vector<CFill> rest = Shared(next, {3})[0];
  expected.insert(expected.end(), rest.begin(), rest.end());
  const CBrokerOrder filled = Reread(kStock, order);
  EXPECT_EQ(Fills(filled, s), expected);
  EXPECT_EQ(filled.state, tsbroker::kStateMatched);

  // After the close nothing trades: the next order waits for the next day's opening trade.
  MoveTo(Day(), 14 * 3600);
  const CBrokerOrder late = Place(kStock, "2454", "B", 1, "4", "");
  EXPECT_FALSE(late.placed.atOnce);
  Settle();
  EXPECT_TRUE(Reread(kStock, late).matches.empty());
  const int nextDay = mvsim::NextTradingDay(Day());
  MoveTo(nextDay, 9 * 3600);
  const std::vector<mvsim::SimTick> opening = Trades(s, 9 * 3600, 0, nextDay);
  ASSERT_FALSE(opening.empty());
  EXPECT_EQ(Fills(Reread(kStock, late), s), (std::vector<CFill>{{1, opening.front().price}}));
}

// Orders are stamped on the market's clock, as their fills are: placed, cancelled, reduced and
// repriced at the market's moment, so none shows after its own fill whatever the wall clock says.
TEST_F(BrokerMatcherTest, OrdersTakeTheMarketsTimeAsTheirFillsDo) {
  struct Case {
    std::string book, stockId;
  } cases[] = {{kStock, "2330"}, {kFut, "FITX00"}, {kHK, "00700"}, {kStock, "NOSUCH"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stockId);
    MoveTo(Day(), kTen);
    const CBrokerOrder order = Place(c.book, c.stockId, "B", 3, "0", "1");
    EXPECT_EQ(order.createTime.substr(0, 15), MarketStamp(kDate, kTen));
    EXPECT_EQ(order.updateTime, order.createTime);
    EXPECT_EQ(order.tdate, std::to_string(kDate));
    tsbroker::CBrokerBook& book = BookOf(c.book);
    CBrokerOrder changed;
    MoveTo(Day(), kTen + 60);
    ASSERT_EQ(book.Reduce(order.account, order.orderNo, 2, &changed), "");
    EXPECT_EQ(changed.updateTime.substr(0, 15), MarketStamp(kDate, kTen + 60));
    MoveTo(Day(), kTen + 120);
    ASSERT_EQ(book.ChangePrice(order.account, order.orderNo, "2", "", "", &changed), "");
    EXPECT_EQ(changed.updateTime.substr(0, 15), MarketStamp(kDate, kTen + 120));
    MoveTo(Day(), kTen + 180);
    ASSERT_EQ(book.Cancel(order.account, order.orderNo, &changed), "");
    EXPECT_EQ(changed.updateTime.substr(0, 15), MarketStamp(kDate, kTen + 180));
  }
  // A market order filled at once: the fill is not before its order.
  const CBrokerOrder atOnce = Place(kStock, "2454", "S", 1, "4", "");
  ASSERT_TRUE(atOnce.placed.atOnce);
  Settle();
  const CBrokerOrder filled = Reread(kStock, atOnce);
  ASSERT_FALSE(filled.matches.empty());
  EXPECT_LE(filled.createTime, filled.matches[0].time);
}

// Without a market the books keep the wall clock.
TEST(BrokerBookClockTest, WithoutAMarketOrdersTakeTheWallClock) {
  tsbroker::CBrokerOptions options;
  tsbroker::CBrokerServer broker(brokertest::ShippedSecrets(), options);
  std::string error;
  ASSERT_TRUE(broker.Start(&error)) << error;
  CBrokerOrderRequest r;
  r.account = "A1";
  r.tradeType = "0";
  r.orderType = "0";
  r.side = "B";
  r.stockId = "2330";
  r.quantity = "1";
  r.priceType = "0";
  r.price = "500";
  CBrokerOrder placed;
  const std::string before = tsbroker::BrokerNowStamp();
  ASSERT_EQ(broker.Book().Place(r, &placed), "");
  const std::string after = tsbroker::BrokerNowStamp();
  EXPECT_GE(placed.createTime, before);
  EXPECT_LE(placed.createTime, after);
}

TEST_F(BrokerMatcherTest, ARestartedBrokerGoesOnFromTheNextTradeAndFillsNothingTwice) {
  const auto folder = QoTestScratch() / "book-matcher";
  std::filesystem::remove_all(folder);
  Open(MakeMarket(), folder.string());
  const int first = Count(Symbol("2330.TW"), kTen);
  const std::vector<mvsim::SimTick> next = Trades(Symbol("2330.TW"), 13 * 3600, first);
  ASSERT_GT(next.size(), 3u);
  const long want = next[0].volume + next[1].volume + next[2].volume;
  const CBrokerOrder order = Place(kStock, "2330", "B", want, "1", "");
  // A futures order of another account beside it, in the same book file.
  const std::vector<mvsim::SimTick> futNext =
      Trades(Symbol("FITX00.TF"), 13 * 3600, Count(Symbol("FITX00.TF"), kTen));
  ASSERT_GT(futNext.size(), 3u);
  const long futWant = futNext[0].volume + futNext[1].volume + futNext[2].volume;
  const CBrokerOrder futOrder = Place(kFut, "FITX00", "S", futWant, "2", "", "F1");
  const int moment = std::max(next[0].time, futNext[0].time);
  MoveTo(Day(), moment);
  const size_t before = Reread(kStock, order).matches.size();
  const size_t futBefore = Reread(kFut, futOrder).matches.size();
  ASSERT_GE(before, 1u);
  ASSERT_GE(futBefore, 1u);

  // The same market (seed and settings), as a new broker process would make it.
  auto market = MakeMarket();
  market->Clock().Freeze(Day(), moment);
  Open(market, folder.string());
  Settle();
  EXPECT_EQ(Reread(kStock, order).matches.size(), before);
  EXPECT_EQ(Reread(kFut, futOrder).matches.size(), futBefore);
  MoveTo(Day(), 13 * 3600);
  const CBrokerOrder filled = Reread(kStock, order);
  EXPECT_EQ(Fills(filled, Symbol("2330.TW")), Shared(next, {want})[0]);
  EXPECT_EQ(broker->MsgLog().State(tsbroker::kReportMsgId, "A1").count,
            static_cast<int64_t>(1 + filled.matches.size()));
  const CBrokerOrder futFilled = Reread(kFut, futOrder);
  EXPECT_EQ(Fills(futFilled, Symbol("FITX00.TF")), Shared(futNext, {futWant})[0]);
  EXPECT_EQ(broker->MsgLog().State(tsbroker::kReportMsgId, "F1").count,
            static_cast<int64_t>(1 + futFilled.matches.size()));
  // Numbers go on after the restart: the next futures order is the book's second.
  EXPECT_NE(Place(kFut, "FITX00", "B", 1, "0", "1", "F1").orderNo, futOrder.orderNo);
}

// The client and the broker each make the market from the same settings; given the same epoch
// their clocks agree, both as far on from the settings' start as the real time since the epoch.
TEST(BrokerMarketClock, TheSameEpochGivesTheClientAndTheBrokerOneClock) {
  const auto folder = QoTestScratch() / "clock-market";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "MVSim.ini") << "[Market]\nSeed=1\nSpeed=60\nDate=20260105\n"
                                         "StartTime=090000\n";
  using Seconds = std::chrono::duration<double>;
  const auto wall = [] { return Seconds(std::chrono::system_clock::now().time_since_epoch()); };
  const double epoch = wall().count() - 100;
  const double before = wall().count();
  setenv("QO_MARKET_EPOCH", std::to_string(epoch).c_str(), 1);
  const auto client = std::make_shared<mvsim::CSimMarket>(mvsim::SimSettings::Load(folder));
  const auto broker = std::make_shared<mvsim::CSimMarket>(mvsim::SimSettings::Load(folder));
  unsetenv("QO_MARKET_EPOCH");
  const auto seconds = [](const mvsim::CSimMarket& m) {
    const mvsim::SimMoment now = m.Clock().Now();
    return static_cast<double>(now.day) * 86400 + now.seconds;
  };
  const double first = seconds(*client);
  const double other = seconds(*broker);
  const double last = seconds(*client);
  const double after = wall().count();
  EXPECT_TRUE(client->Clock().IsRunning()) << "running without a feed's connect";
  EXPECT_GE(other, first - 1);
  EXPECT_LE(other, last + 1);
  const double start = mvsim::DayFromYmd(20260105) * 86400.0 + 9 * 3600;
  EXPECT_GE(first, start + (before - epoch) * 60 - 1);
  EXPECT_LE(first, start + (after - epoch) * 60 + 1);
}

// /control/match acts on the book it names.
TEST(BrokerControlMatch, NamesTheStockTheFuturesOrTheHongKongBook) {
  brokertest::CBrokerFixture broker;
  CBrokerOrderRequest r;
  r.account = "A1";
  r.side = "B";
  r.stockId = "00700";
  r.quantity = "500";
  r.price = "480";
  CBrokerOrder hk, stock;
  ASSERT_EQ(broker.server->HKBook().Place(r, &hk), "");
  r.stockId = "2330";
  r.quantity = "3";
  ASSERT_EQ(broker.server->Book().Place(r, &stock), "");
  CBrokerOrder fut;
  r.stockId = "FITX00";
  r.tradeType = "F";
  ASSERT_EQ(broker.server->FutOptBook().Place(r, &fut), "");
  ASSERT_EQ(hk.orderNo, stock.orderNo) << "each book numbers its own orders";
  ASSERT_EQ(fut.orderNo, stock.orderNo);
  EXPECT_EQ(
      broker.PostForm("/control/match", "account=A1&order=" + fut.orderNo + "&qty=2&book=fut")
          .status,
      200);
  ASSERT_TRUE(broker.server->FutOptBook().Find("A1", fut.orderNo, &fut));
  EXPECT_EQ(fut.qMatched, 2);
  EXPECT_EQ(broker.PostForm("/control/match", "account=A1&order=" + hk.orderNo + "&qty=100&book=hk")
                .status,
            200);
  EXPECT_EQ(
      broker.PostForm("/control/match", "account=A1&order=" + stock.orderNo + "&qty=1").status,
      200);
  ASSERT_TRUE(broker.server->HKBook().Find("A1", hk.orderNo, &hk));
  ASSERT_TRUE(broker.server->Book().Find("A1", stock.orderNo, &stock));
  EXPECT_EQ(hk.qMatched, 100);
  EXPECT_EQ(stock.qMatched, 1);
}
