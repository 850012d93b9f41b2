// The simulated market's prices, trades, quotes and history bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <vector>

#include "MVSim/SimMarket.h"
#include "SimTestSupport.h"
#include "support/TestEnv.h"

using namespace mvsim;

namespace {

// Symbols of every kind the master holds.
const char* const kKinds[] = {"2330.TW",       "1101.TW", "0050.TW",   "6488.TW",
                              "030001.TW",     "TSE.TW",  "FITX00.TF", "TXO22600L6.TF",
                              "TXO22600X6.TF", "0700.HK", "HSI.HK",    "FITXN00.TF"};

bool InSessions(const SimSymbol& s, int seconds) {
  for (const Session& session : s.sessions)
    if (seconds >= session.start * 60 && seconds <= session.end * 60) return true;
  return false;
}

}  // namespace

TEST(SimMarket, MasterHoldsEveryKindWithItsAttributes) {
  CSimMarket market(Seeded(1));
  const CSymbolMaster& master = market.Master();
  for (const char* id : kKinds) EXPECT_NE(master.Find(id), nullptr) << id;
  const SimSymbol* tsmc = master.Find("2330.tw");
  ASSERT_NE(tsmc, nullptr);
  EXPECT_EQ(tsmc->name, "台積電");
  EXPECT_EQ(tsmc->exchange, kExchTW);
  EXPECT_EQ(tsmc->type, kTypeStock);
  EXPECT_EQ(tsmc->lotSize, 1000);
  EXPECT_EQ(master.FindByCode("2330", kExchTW), tsmc);
  EXPECT_EQ(master.BySerial(tsmc->serial), tsmc);
  EXPECT_EQ(master.Find("6488.TW")->subType, kSubOtc);
  EXPECT_EQ(master.Find("030001.TW")->subType, kSubWarrant);
  EXPECT_EQ(master.Find("TXO22600X6.TF")->subType, kSubPut);
  EXPECT_EQ(master.Find("0700.HK")->sessions.size(), 2u);
  EXPECT_EQ(master.Find("FITX00.TF")->sessions[0].Span(), 8451345);
  EXPECT_EQ(master.Find("NOPE.TW"), nullptr);
}

TEST(SimMarket, SameSeedSameMarketOtherSeedOtherMarket) {
  CSimMarket a(Seeded(7)), b(Seeded(7)), c(Seeded(8));
  for (const char* id : {"2330.TW", "TXO22600L6.TF", "0700.HK"}) {
    const SimSymbol& s = *a.Master().Find(id);
    auto da = a.Day(s, kDay), db = b.Day(*b.Master().Find(id), kDay);
    ASSERT_TRUE(da && db);
    ASSERT_EQ(da->ticks.size(), db->ticks.size()) << id;
    for (size_t i = 0; i < da->ticks.size(); ++i) {
      ASSERT_EQ(da->ticks[i].time, db->ticks[i].time);
      ASSERT_EQ(da->ticks[i].price, db->ticks[i].price);
      ASSERT_EQ(da->ticks[i].volume, db->ticks[i].volume);
    }
    const SimQuote qa = a.Quote(s, kDay, 11 * 3600),
                   qb = b.Quote(*b.Master().Find(id), kDay, 11 * 3600);
    EXPECT_EQ(qa.fields, qb.fields) << id;
    const auto ba = a.Bars(s, kFreqDaily, kDay - 200, kDay, kDay, 86400);
    const auto bb = b.Bars(*b.Master().Find(id), kFreqDaily, kDay - 200, kDay, kDay, 86400);
    ASSERT_EQ(ba.size(), bb.size());
    for (size_t i = 0; i < ba.size(); ++i) EXPECT_EQ(ba[i].close, bb[i].close);
  }
  // Another seed: other closes over a month (one equal close could be chance).
  const SimSymbol& s = *a.Master().Find("2330.TW");
  const auto mine = a.Bars(s, kFreqDaily, kDay - 30, kDay, kDay, 86400);
  const auto other = c.Bars(*c.Master().Find("2330.TW"), kFreqDaily, kDay - 30, kDay, kDay, 86400);
  ASSERT_EQ(mine.size(), other.size());
  int differing = 0;
  for (size_t i = 0; i < mine.size(); ++i) differing += mine[i].close != other[i].close;
  EXPECT_GT(differing, static_cast<int>(mine.size()) / 2);
}

TEST(SimMarket, AnyDayBuildsTheSameAloneOrInARange) {
  CSimMarket a(Seeded(3)), b(Seeded(3));
  const SimSymbol& s = *a.Master().Find("2317.TW");
  const auto range = a.Bars(s, kFreqDaily, kDay - 60, kDay, kDay, 86400);
  ASSERT_GT(range.size(), 30u);
  const SimBar& middle = range[range.size() / 2];
  const auto alone = b.Plan(*b.Master().Find("2317.TW"), DayFromYmd(middle.date));
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->close, middle.close);
  EXPECT_EQ(alone->high, middle.high);
  EXPECT_EQ(alone->volume, middle.volume);
}

// Every trade of every kind of symbol on several days: on the price grid, inside the day's
// bounds and limits, inside the sessions, in time order, with the best bid below the best ask.
TEST(SimMarket, TradesRespectGridLimitsSessionsAndBook) {
  CSimMarket market(Seeded(11));
  for (const char* id : kKinds) {
    const SimSymbol& s = *market.Master().Find(id);
    for (int day = kDay - 20; day <= kDay; ++day) {
      auto d = market.Day(s, day);
      if (!IsTradingDay(day)) {
        EXPECT_EQ(d, nullptr);
        continue;
      }
      ASSERT_TRUE(d) << id;
      ASSERT_FALSE(d->ticks.empty()) << id;
      SCOPED_TRACE(testing::Message() << id << " " << YmdFromDay(day));
      EXPECT_EQ(d->ticks.front().price, d->open);
      EXPECT_EQ(d->ticks.back().price, d->close);
      EXPECT_EQ(d->ticks.back().time, s.sessions.back().end * 60);  // the closing trade
      if (s.limits && !s.IsDerived()) {  // derived limits follow the underlying's
        EXPECT_NE(d->limitUp, FIELD_NO_VALUE);
        EXPECT_LE(d->limitUp, d->reference * 1.1 + 1);
        EXPECT_GE(d->limitDown, d->reference * 0.9 - 1);
      }
      int64_t total = 0;
      for (size_t i = 0; i < d->ticks.size(); ++i) {
        const SimTick& t = d->ticks[i];
        ASSERT_TRUE(s.ticks.OnGrid(t.price)) << t.price;
        ASSERT_GE(t.price, d->bandLow);
        ASSERT_LE(t.price, d->bandHigh);
        ASSERT_TRUE(InSessions(s, t.time)) << t.time;
        if (i > 0) {
          ASSERT_GT(t.time, d->ticks[i - 1].time);
        }
        ASSERT_GT(t.volume, 0);
        total += t.volume;
        ASSERT_EQ(t.total, total);
        if (s.HasBook()) {
          ASSERT_TRUE(t.side == '1' || t.side == '2');
          if (t.bid != FIELD_NO_VALUE && t.ask != FIELD_NO_VALUE) {
            ASSERT_LT(t.bid, t.ask);
          }
          ASSERT_TRUE(t.side == '1' ? t.bid == t.price : t.ask == t.price);
        } else {
          ASSERT_EQ(t.bid, FIELD_NO_VALUE);
        }
      }
      EXPECT_EQ(total, d->volume);
    }
  }
}

TEST(SimMarket, FiveLevelBookStaysOrderedInsideLimits) {
  CSimMarket market(Seeded(5));
  for (const char* id : {"2330.TW", "1101.TW", "FITX00.TF", "TXO22200X6.TF", "0700.HK"}) {
    const SimSymbol& s = *market.Master().Find(id);
    auto d = market.Day(s, kDay);
    for (int seconds = 9 * 3600 + 30; seconds < 16 * 3600; seconds += 97) {
      const SimQuote q = market.Quote(s, kDay, seconds);
      if (q.trades == 0) continue;
      SCOPED_TRACE(testing::Message() << id << " " << seconds);
      int32_t previousBid = INT32_MAX, previousAsk = 0;
      for (int k = 0; k < 5; ++k) {
        const int32_t bid = q.Get(FIELD_BID_PRICE1 + k), ask = q.Get(FIELD_ASK_PRICE1 + k);
        if (bid != FIELD_NO_VALUE) {
          ASSERT_LT(bid, previousBid);
          ASSERT_GE(bid, d->bandLow);
          ASSERT_TRUE(s.ticks.OnGrid(bid));
          ASSERT_GT(q.Get(FIELD_BID_VOLUME1 + k), 0);
          previousBid = bid;
        }
        if (ask != FIELD_NO_VALUE) {
          ASSERT_GT(ask, previousAsk);
          ASSERT_LE(ask, d->bandHigh);
          previousAsk = ask;
        }
      }
      if (q.Get(FIELD_BID_PRICE1) != FIELD_NO_VALUE && q.Get(FIELD_ASK_PRICE1) != FIELD_NO_VALUE) {
        ASSERT_LT(q.Get(FIELD_BID_PRICE1), q.Get(FIELD_ASK_PRICE1));
      }
      ASSERT_EQ(q.Get(FIELD_BEST_BID), q.Get(FIELD_BID_PRICE1));
    }
  }
}

TEST(SimMarket, DaysChainAndStayInsideTheirLimits) {
  // Every symbol for twenty years: a close never leaves the limits of its reference.
  CSimMarket market(Seeded(21));
  CDayModel model(market.Master(), 21);
  for (const SimSymbol& s : market.Master().Symbols()) {
    int32_t previous = model.Close(s, DayFromYmd(20061229));
    for (int day = DayFromYmd(20070101); day <= kDay; day = NextTradingDay(day)) {
      const int32_t close = model.Close(s, day);
      if (!s.IsDerived()) {
        ASSERT_LE(close, s.ticks.RoundDown(previous * 1.1)) << s.id << " " << YmdFromDay(day);
        ASSERT_GE(close, s.ticks.RoundUp(previous * 0.9)) << s.id << " " << YmdFromDay(day);
      }
      ASSERT_EQ(model.Reference(s, day), previous);
      previous = close;
    }
  }
  // The plans of a stretch of days chain: each day opens on the close before it.
  for (const char* id : {"2603.TW", "0700.HK", "030001.TW"}) {
    const SimSymbol& s = *market.Master().Find(id);
    int32_t previousClose = 0;
    for (int day = NextTradingDay(kDay - 60); day <= kDay; day = NextTradingDay(day)) {
      auto plan = market.Plan(s, day);
      ASSERT_TRUE(plan) << id;
      if (previousClose) {
        ASSERT_EQ(plan->reference, previousClose) << id << YmdFromDay(day);
      }
      ASSERT_EQ(plan->close, model.Close(s, day));
      previousClose = plan->close;
    }
  }
}

TEST(SimMarket, QuoteBeforeDuringAndAfterTheSession) {
  CSimMarket market(Seeded(2));
  const SimSymbol& s = *market.Master().Find("2330.TW");
  auto d = market.Day(s, kDay);

  const SimQuote early = market.Quote(s, kDay, 8 * 3600);
  EXPECT_EQ(early.trades, 0);
  EXPECT_EQ(early.Get(FIELD_REF_PRICE), d->reference);
  EXPECT_EQ(early.Get(FIELD_UPPER_LIMIT), d->limitUp);
  EXPECT_EQ(early.Get(FIELD_LAST_PRICE), FIELD_NO_VALUE);
  EXPECT_EQ(early.Get(FIELD_LOT_SIZE), 1000);
  EXPECT_EQ(early.Get(FIELD_STATUS), kStateBeforeOpen);

  const SimQuote mid = market.Quote(s, kDay, 11 * 3600);
  ASSERT_GT(mid.trades, 0);
  const SimTick& t = d->ticks[static_cast<size_t>(mid.trades - 1)];
  EXPECT_LE(t.time, 11 * 3600);
  EXPECT_GT(d->ticks[static_cast<size_t>(mid.trades)].time, 11 * 3600);
  EXPECT_EQ(mid.Get(FIELD_LAST_PRICE), t.price);
  EXPECT_EQ(mid.Get(FIELD_TIME), t.time);
  EXPECT_EQ(mid.Get(FIELD_OPEN_PRICE), d->open);
  EXPECT_EQ(mid.Get(FIELD_CHANGE), t.price - d->reference);
  EXPECT_GE(mid.Get(FIELD_HIGH_PRICE), mid.Get(FIELD_LAST_PRICE));
  EXPECT_LE(mid.Get(FIELD_LOW_PRICE), mid.Get(FIELD_LAST_PRICE));
  EXPECT_EQ(mid.Get(FIELD_TOTAL_VOLUME), t.total);
  EXPECT_EQ(mid.Get(FIELD_INNER_VOLUME) + mid.Get(FIELD_OUTER_VOLUME), t.total);
  EXPECT_GE(mid.Get(FIELD_AVG_PRICE), mid.Get(FIELD_LOW_PRICE));
  EXPECT_LE(mid.Get(FIELD_AVG_PRICE), mid.Get(FIELD_HIGH_PRICE));
  EXPECT_EQ(mid.Get(FIELD_STATUS), kStateTrading);

  const SimQuote after = market.Quote(s, kDay, 15 * 3600);
  EXPECT_EQ(after.trades, static_cast<int>(d->ticks.size()));
  EXPECT_EQ(after.Get(FIELD_LAST_PRICE), d->close);
  EXPECT_EQ(after.Get(FIELD_HIGH_PRICE), d->high);
  EXPECT_EQ(after.Get(FIELD_STATUS), kStateClosed);
  // The state turns at the session's edges, as the feed reports it.
  EXPECT_EQ(market.TradingState(s, kDay, 9 * 3600 - 1), kStateBeforeOpen);
  EXPECT_EQ(market.TradingState(s, kDay, 9 * 3600), kStateTrading);
  EXPECT_EQ(market.TradingState(s, kDay, 13 * 3600 + 30 * 60 - 1), kStateTrading);
  EXPECT_EQ(market.TradingState(s, kDay, 13 * 3600 + 30 * 60), kStateClosed);

  // A Saturday shows Friday's final state.
  const int saturday = DayFromYmd(20261219);
  const SimQuote weekend = market.Quote(s, saturday, 10 * 3600);
  EXPECT_EQ(YmdFromDay(weekend.day), 20261218);
  EXPECT_EQ(weekend.Get(FIELD_STATUS), kStateClosed);
  EXPECT_EQ(weekend.Get(FIELD_LAST_PRICE), market.Day(s, DayFromYmd(20261218))->close);
  EXPECT_EQ(market.TradeCount(s, saturday, 10 * 3600),
            static_cast<int>(market.Day(s, DayFromYmd(20261218))->ticks.size()));
}

// The quote carries its trading date as the calendar time of that day's local midnight: before
// the opening, on a weekend (the last trading day) and in a night session (the next day).
TEST(SimMarket, QuoteCarriesItsTradingDate) {
  CSimMarket market(Seeded(2));
  auto localYmd = [](int32_t stamp) {
    const std::time_t t = stamp;
    std::tm tm{};
    localtime_r(&t, &tm);
    return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
  };
  const struct {
    const char* code;
    int ymd, seconds, shown;
  } cases[] = {
      {"2330.TW", 20261216, 8 * 3600, 20261216},
      {"2330.TW", 20261216, 11 * 3600, 20261216},
      {"2330.TW", 20261219, 10 * 3600, 20261218},    // Saturday: Friday
      {"FITXN00.TF", 20261216, 16 * 3600, 20261217},  // the evening opens the next day
      {"TSE.TW", 20261216, 12 * 3600, 20261216},
  };
  for (const auto& c : cases) {
    const SimQuote q = market.Quote(*market.Master().Find(c.code), DayFromYmd(c.ymd), c.seconds);
    const int32_t stamp = q.Get(FIELD_QUOTE_DATE);
    ASSERT_GT(stamp, 0) << c.code << " " << c.ymd;
    EXPECT_EQ(localYmd(stamp), c.shown) << c.code << " " << c.ymd;
    const std::time_t t = stamp;
    std::tm tm{};
    localtime_r(&t, &tm);
    EXPECT_EQ(tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec, 0) << c.code;
  }
}

// A night session opens the evening before its trading day and runs over midnight into the
// day session; the lunch break of Hong Kong splits its day in two.
TEST(SimMarket, NightSessionOverMidnightAndLunchBreak) {
  CSimMarket market(Seeded(5));
  const SimSymbol& s = *market.Master().Find("FITXN00.TF");
  ASSERT_EQ(s.sessions.size(), 3u);
  EXPECT_EQ(s.sessions[0].Span(), 15002400);
  EXPECT_EQ(s.sessions[1].Span(), 500);
  EXPECT_EQ(s.sessions[2].Span(), 8451345);
  EXPECT_EQ(market.Master().Find("0700.HK")->sessions[1].Span(), 13001600);

  auto d = market.Day(s, kDay);  // a Wednesday: its night runs from Tuesday 15:00
  ASSERT_TRUE(d);
  EXPECT_EQ(d->ticks.front().time, -9 * 3600);  // the night opening, 15:00 the evening before
  EXPECT_EQ(TimeOfDay(d->ticks.front().time), 15 * 3600);
  int beforeMidnight = 0, afterMidnight = 0, day = 0;
  for (const SimTick& t : d->ticks) {
    const int32_t served = TimeOfDay(t.time);
    ASSERT_GE(served, 1);  // never 00:00:00: midnight is no closing and no opening
    ASSERT_LE(served, 86400);
    (t.time < 0 ? beforeMidnight : t.time <= 5 * 3600 ? afterMidnight : day) += 1;
  }
  EXPECT_GT(beforeMidnight, 1000);
  EXPECT_GT(afterMidnight, 1000);
  EXPECT_GT(day, 1000);

  // Tuesday 16:00 already shows Wednesday's trading day with the night's first hour.
  const SimQuote evening = market.Quote(s, kDay - 1, 16 * 3600);
  EXPECT_EQ(evening.day, kDay);
  EXPECT_EQ(evening.trades, market.TradeCount(s, kDay - 1, 16 * 3600));
  ASSERT_GT(evening.trades, 0);
  EXPECT_LE(d->ticks[static_cast<size_t>(evening.trades - 1)].time, -8 * 3600);
  EXPECT_GT(d->ticks[static_cast<size_t>(evening.trades)].time, -8 * 3600);
  EXPECT_GE(evening.Get(FIELD_TIME), 15 * 3600);
  EXPECT_LE(evening.Get(FIELD_TIME), 16 * 3600);
  // Stocks still show Tuesday then.
  EXPECT_EQ(market.Quote(*market.Master().Find("2330.TW"), kDay - 1, 16 * 3600).day, kDay - 1);
  // Wednesday 03:00: the night goes on; 14:00: the whole day.
  EXPECT_EQ(market.Quote(s, kDay, 3 * 3600).day, kDay);
  // The night opens the trading day and the break before the day session stays in it.
  EXPECT_EQ(market.TradingState(s, kDay - 1, 16 * 3600), kStateTrading);
  EXPECT_EQ(market.TradingState(s, kDay, 6 * 3600), kStateTrading);
  EXPECT_EQ(market.TradingState(s, kDay, 14 * 3600), kStateClosed);
  EXPECT_EQ(market.TradeCount(s, kDay, 14 * 3600), static_cast<int>(d->ticks.size()));
  // Friday evening has no night (Saturday does not trade); Sunday evening opens Monday's.
  EXPECT_EQ(market.Quote(s, kDay + 2, 16 * 3600).day, kDay + 2);
  EXPECT_EQ(market.Quote(s, kDay + 4, 16 * 3600).day, kDay + 5);
  EXPECT_EQ(market.Quote(s, kDay + 4, 10 * 3600).day, kDay + 2);

  // The day's minute bars carry their end times of day: 15:01 first, 24:00 at midnight.
  const auto bars = market.DayMinutes(s, kDay, 14 * 3600);
  ASSERT_FALSE(bars.empty());
  EXPECT_EQ(bars.front().time, 1501);
  EXPECT_TRUE(
      std::any_of(bars.begin(), bars.end(), [](const SimBar& b) { return b.time == 2400; }));
  EXPECT_EQ(bars.back().time, 1345);
}

TEST(SimMarket, DerivedPricesFollowTheUnderlying) {
  CSimMarket market(Seeded(4));
  const SimSymbol& future = *market.Master().Find("FITX00.TF");
  auto under = market.Day(future, kDay);
  int32_t lastCall = 0, lastPut = INT32_MAX;
  for (int strike = 22200; strike <= 23000; strike += 200) {
    // Deeper in the money, dearer: calls fall and puts rise with the strike.
    const std::string k = std::to_string(strike);
    auto call = market.Plan(*market.Master().Find("TXO" + k + "L6.TF"), kDay);
    auto put = market.Plan(*market.Master().Find("TXO" + k + "X6.TF"), kDay);
    ASSERT_TRUE(call && put);
    if (lastCall) {
      EXPECT_LE(call->close, lastCall);
    }
    if (lastPut != INT32_MAX) {
      EXPECT_GE(put->close, lastPut);
    }
    lastCall = call->close;
    lastPut = put->close;
    EXPECT_LT(put->limitDown, put->limitUp);
  }
  // Calls move with the underlying, puts against it (or stay on the same price step).
  const int underMove = (under->close > under->open) - (under->close < under->open);
  for (const char* id : {"TXO22600L6.TF", "TXO22600X6.TF"}) {
    auto plan = market.Plan(*market.Master().Find(id), kDay);
    const int move = (plan->close > plan->open) - (plan->close < plan->open);
    const int expected = market.Master().Find(id)->IsPut() ? -underMove : underMove;
    EXPECT_TRUE(move == 0 || move == expected) << id;
  }
}

TEST(SimMarket, HistoryBarsAreConsistent) {
  CSimMarket market(Seeded(9));
  const int asOf = kDay, asOfSeconds = 11 * 3600;
  for (const char* id : {"2330.TW", "TSE.TW", "0700.HK", "TXO22600L6.TF"}) {
    const SimSymbol& s = *market.Master().Find(id);
    for (int freq : {2, 3, 7, 19, 8, 9, 10, 14, 16, 11}) {
      SCOPED_TRACE(testing::Message() << id << " freq " << freq);
      const int from = FrequencyToBarShape(freq).unit == BarUnit::Minute ? kDay - 6 : kDay - 400;
      const auto bars = market.Bars(s, freq, from, kDay + 30, asOf, asOfSeconds);
      ASSERT_FALSE(bars.empty());
      for (size_t i = 0; i < bars.size(); ++i) {
        const SimBar& b = bars[i];
        ASSERT_GE(b.high, std::max(b.open, b.close));
        ASSERT_LE(b.low, std::min(b.open, b.close));
        ASSERT_GT(b.low, 0);
        ASSERT_GE(b.volume, 0);
        ASSERT_LE(b.date, 20261216);
        if (i > 0) {
          ASSERT_GT(b.date * 10000LL + b.time, bars[i - 1].date * 10000LL + bars[i - 1].time);
        }
      }
      // The newest bar holds today's trades up to 11:00 only.
      const SimQuote q = market.Quote(s, kDay, asOfSeconds);
      EXPECT_EQ(bars.back().close, q.Get(FIELD_LAST_PRICE));
    }
  }
  EXPECT_TRUE(
      market.Bars(*market.Master().Find("2330.TW"), 1, kDay - 5, kDay, kDay, 86400).empty());
}

TEST(SimMarket, LongerBarsAggregateShorterOnes) {
  CSimMarket market(Seeded(12));
  const SimSymbol& s = *market.Master().Find("2454.TW");
  const int yesterday = PrevTradingDay(kDay);
  // Minute bars of a finished day come from the plan; rebuilt from its trades they agree.
  const auto planned = market.Bars(s, 2, yesterday, yesterday, kDay, 0);
  const auto traded = market.DayMinutes(s, yesterday, 86400);
  ASSERT_EQ(planned.size(), traded.size());
  for (size_t i = 0; i < planned.size(); ++i) {
    EXPECT_EQ(planned[i].time, traded[i].time);
    EXPECT_EQ(planned[i].open, traded[i].open);
    EXPECT_EQ(planned[i].high, traded[i].high);
    EXPECT_EQ(planned[i].low, traded[i].low);
    EXPECT_EQ(planned[i].close, traded[i].close);
    EXPECT_EQ(planned[i].volume, traded[i].volume);
  }
  EXPECT_EQ(planned.front().time, 901);
  EXPECT_EQ(planned.back().time, 1330);
  // Five-minute bars, the day's bar and the week's bar agree with the minutes.
  const auto five = market.Bars(s, 3, yesterday, yesterday, kDay, 0);
  const auto daily = market.Bars(s, kFreqDaily, yesterday, yesterday, kDay, 0);
  ASSERT_EQ(daily.size(), 1u);
  int64_t volume = 0;
  int32_t high = 0, low = INT32_MAX;
  for (const SimBar& b : five) {
    volume += b.volume;
    high = std::max(high, b.high);
    low = std::min(low, b.low);
    EXPECT_EQ(b.time % 5, 0);
  }
  EXPECT_EQ(five.size(), 54u);
  EXPECT_EQ(volume, daily[0].volume);
  EXPECT_EQ(high, daily[0].high);
  EXPECT_EQ(low, daily[0].low);
  EXPECT_EQ(five.front().open, daily[0].open);
  EXPECT_EQ(five.back().close, daily[0].close);

  const int monday = DayFromYmd(20261214);
  const auto days = market.Bars(s, kFreqDaily, monday, monday + 4, monday + 7, 0);
  const auto week = market.Bars(s, kFreqWeekly, monday + 2, monday + 4, monday + 7, 0);
  ASSERT_EQ(days.size(), 5u);
  ASSERT_EQ(week.size(), 1u);  // the whole week, though the range starts on Wednesday
  EXPECT_EQ(week[0].date, 20261218);
  EXPECT_EQ(week[0].open, days.front().open);
  EXPECT_EQ(week[0].close, days.back().close);
  int64_t weekVolume = 0;
  for (const SimBar& b : days) weekVolume += b.volume;
  EXPECT_EQ(week[0].volume, weekVolume);
}

TEST(SimMarket, SettingsFileAndSymbolFile) {
  const auto folder = QoTestScratch() / "simcfg";
  std::filesystem::create_directories(folder);
  {
    std::ofstream ini(folder / "MVSim.ini");
    ini << "[Market]\nSeed=42\nSpeed=600\nDate=20261216\nStartTime=091500\n"
           "SymbolFile=Symbols.ini\nBuiltIn=1\n";
    std::ofstream symbols(folder / "Symbols.ini");
    symbols << "[9999.TW]\nName=測試股\nBase=55.5\nVolume=1000\nTicks=2\nSubType=1\n"
               "[2330.TW]\nName=台積電\nBase=600\n"
               "[BAD.XX]\nBase=10\n"
               "[1234.TW]\nSessions=0900-0800\nBase=10\n"
               "[1235.TF]\nType=2\nSessions=1500-2400,0000-0500,0845-1345\nBase=100\n"
               "[1236.TF]\nType=2\nSessions=1500-2400,0000-1600\nBase=100\n"
               "[1237.TF]\nType=2\nSessions=1500-2400,0000-0500,0100-0200\nBase=100\n";
  }
  const SimSettings s = SimSettings::Load(folder.string());
  EXPECT_EQ(s.seed, 42u);
  EXPECT_EQ(s.speed, 600);
  EXPECT_EQ(s.date, 20261216);
  EXPECT_EQ(s.startTime, 9 * 3600 + 15 * 60);
  CSimMarket market(s);
  const SimSymbol* added = market.Master().Find("9999.TW");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->name, "測試股");
  EXPECT_EQ(added->subType, kSubOtc);
  EXPECT_EQ(market.Master().Find("2330.TW")->base, 600);  // replaced
  EXPECT_EQ(market.Master().Find("BAD.XX"), nullptr);     // unknown exchange
  EXPECT_EQ(market.Master().Find("1234.TW"), nullptr);    // broken sessions
  ASSERT_NE(market.Master().Find("1235.TF"), nullptr);    // a night session
  EXPECT_EQ(market.Master().Find("1235.TF")->sessions[0].Span(), 15002400);
  EXPECT_EQ(market.Master().Find("1236.TF"), nullptr);  // more than a day
  EXPECT_EQ(market.Master().Find("1237.TF"), nullptr);  // twice past midnight
  EXPECT_EQ(market.Clock().Now(), (SimMoment{kDay, 9 * 3600 + 15 * 60}));
  EXPECT_FALSE(market.Clock().IsRunning());
  EXPECT_NE(market.Day(*added, kDay), nullptr);

  // A symbol file outside the Config folder is not read; defaults without a settings file.
  {
    std::ofstream ini(folder / "MVSim.ini");
    ini << "[Market]\nSymbolFile=..\\..\\Symbols.ini\nSpeed=-3\nDate=20261345\n";
  }
  const SimSettings escaped = SimSettings::Load(folder.string());
  EXPECT_TRUE(escaped.symbolFile.empty());
  EXPECT_EQ(escaped.speed, 1);
  EXPECT_EQ(escaped.date, 0);
  const SimSettings none = SimSettings::Load((QoTestScratch() / "missing").string());
  EXPECT_EQ(none.seed, 1u);
  EXPECT_TRUE(none.builtIn);
}

// A symbol file's TradeEvery puts a trade on every multiple of that many seconds while the
// symbol trades, besides the drawn ones, so that no stretch of that length passes without one;
// the minute bars count the trades their minutes hold. A value that does not divide the minute
// is ignored.
TEST(SimMarket, TradeEveryLeavesNoStretchWithoutATrade) {
  const auto folder = QoTestScratch() / "tradeevery";
  std::filesystem::create_directories(folder);
  {
    std::ofstream ini(folder / "MVSim.ini");
    ini << "[Market]\nSeed=7\nDate=20261216\nSymbolFile=Symbols.ini\nBuiltIn=0\n";
    std::ofstream symbols(folder / "Symbols.ini");
    symbols << "[9001.TW]\nBase=50\nTicks=0.5\nTradeEvery=5\n"
               "[9002.TW]\nBase=50\nTicks=25\nTradeEvery=6\n"
               "[9003.TW]\nBase=50\nTicks=0.5\nTradeEvery=7\n";
  }
  CSimMarket market(SimSettings::Load(folder.string()));
  struct Case {
    const char* id;
    int every;  // 0: no spacing
  };
  for (const Case& c : {Case{"9001.TW", 5}, Case{"9002.TW", 6}, Case{"9003.TW", 0}}) {
    SCOPED_TRACE(c.id);
    const SimSymbol* sym = market.Master().Find(c.id);
    ASSERT_NE(sym, nullptr);
    EXPECT_EQ(sym->tradeEvery, c.every);
    const auto day = market.Day(*sym, kDay);
    ASSERT_NE(day, nullptr);
    ASSERT_FALSE(day->ticks.empty());
    int longest = 0;
    for (size_t i = 1; i < day->ticks.size(); ++i) {
      EXPECT_GT(day->ticks[i].time, day->ticks[i - 1].time);
      longest = std::max(longest, day->ticks[i].time - day->ticks[i - 1].time);
    }
    std::vector<int> perBar(day->minutes.size(), 0);
    for (const SimTick& t : day->ticks) ++perBar[static_cast<size_t>(t.minute)];
    // A minute holds the trades its bar counts, at most one a second (a busier bar holds 60),
    // the closing minute its closing trade besides.
    for (size_t b = 0; b < day->minutes.size(); ++b) {
      const int closing = b + 1 == perBar.size() ? 1 : 0;
      EXPECT_EQ(perBar[b], std::min(day->minutes[b].trades - closing, 60) + closing);
    }
    if (c.every > 0) {
      EXPECT_EQ(day->ticks.front().time, 9 * 3600);
      EXPECT_EQ(day->ticks.back().time, 13 * 3600 + 30 * 60);
      EXPECT_EQ(day->minutes.size(), 270u);  // every minute trades
      EXPECT_LE(longest, c.every);
    } else {
      EXPECT_GT(longest, 60);  // half a trade a minute leaves long gaps
    }
  }
}

TEST(SimMarket, SharedMarketIsOnePerFolderWhileHeld) {
  const std::string folder = (QoTestScratch() / "shared").string();
  auto a = SharedMarket(folder);
  auto b = SharedMarket(folder);
  EXPECT_EQ(a, b);
  EXPECT_NE(SharedMarket((QoTestScratch() / "other").string()), a);
}

// The price-volume list sums the trades up to the moment by side and price, each side's prices
// ascending; the same seed gives the same list, and both sides add up to the day's volume.
TEST(SimMarket, PriceVolumeListSumsTheTradesBySideAndPrice) {
  const SimTick ticks[] = {{0, 500, 3, 0, '1'}, {0, 505, 2, 0, '2'}, {0, 500, 4, 0, '1'},
                           {0, 495, 1, 0, '1'}, {0, 505, 5, 0, '2'}, {0, 500, 6, 0, '2'},
                           {0, 22000, 9, 0, 0}};
  const auto list = PriceVolumesOf(ticks, std::size(ticks));
  struct Want {
    int32_t price;
    int64_t volume;
    char side;
  } const want[] = {{495, 1, '1'}, {500, 7, '1'}, {500, 6, '2'}, {505, 7, '2'}};
  ASSERT_EQ(list.size(), std::size(want));
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].price, want[i].price) << i;
    EXPECT_EQ(list[i].volume, want[i].volume) << i;
    EXPECT_EQ(list[i].side, want[i].side) << i;
  }
  EXPECT_TRUE(PriceVolumesOf(ticks, 0).empty());

  CSimMarket market(Seeded(5));
  CSimMarket again(Seeded(5));
  const SimSymbol& s = *market.Master().Find("2330.TW");
  const int noon = 12 * 3600;
  const auto byNoon = market.PriceVolumes(s, kDay, noon);
  ASSERT_FALSE(byNoon.empty());
  const auto sameSeed = again.PriceVolumes(*again.Master().Find("2330.TW"), kDay, noon);
  ASSERT_EQ(byNoon.size(), sameSeed.size());
  int64_t sum = 0;
  for (size_t i = 0; i < byNoon.size(); ++i) {
    EXPECT_EQ(byNoon[i].price, sameSeed[i].price);
    EXPECT_EQ(byNoon[i].volume, sameSeed[i].volume);
    sum += byNoon[i].volume;
  }
  std::vector<SimTick> trades;
  market.Trades(s, kDay, noon, 0, trades);
  ASSERT_FALSE(trades.empty());
  EXPECT_EQ(sum, trades.back().total);
  // An index has no sides, so no list.
  EXPECT_TRUE(market.PriceVolumes(*market.Master().Find("TSE.TW"), kDay, noon).empty());
}

// The Shanghai stock's quote has ten levels a side and each side's header, a price at or beyond
// the best; no other symbol has the headers.
TEST(SimMarket, ShanghaiQuoteCarriesTheSideHeaders) {
  CSimMarket market(Seeded(2));
  const SimSymbol* sh = market.Master().Find("601318.SH");
  ASSERT_NE(sh, nullptr);
  EXPECT_EQ(sh->exchange, kExchSH);
  EXPECT_EQ(sh->type, kTypeOverseas);
  ASSERT_NE(market.Master().FindExchange(kExchSH), nullptr);
  EXPECT_EQ(market.Master().FindExchange(kExchSH)->code, "SH");
  int beyond = 0;
  for (int seconds = 10 * 3600; seconds < 11 * 3600; seconds += 300) {
    const SimQuote q = market.Quote(*sh, kDay, seconds);
    ASSERT_GT(q.trades, 0);
    EXPECT_NE(q.Get(FIELD_BID_PRICE6 + 4), FIELD_NO_VALUE);
    EXPECT_NE(q.Get(FIELD_ASK_PRICE6 + 4), FIELD_NO_VALUE);
    const int32_t bid = q.Get(FIELD_BID_HEADER_PRICE), ask = q.Get(FIELD_ASK_HEADER_PRICE);
    ASSERT_NE(bid, FIELD_NO_VALUE);
    ASSERT_NE(ask, FIELD_NO_VALUE);
    EXPECT_LE(bid, q.Get(FIELD_BID_PRICE1));
    EXPECT_GE(ask, q.Get(FIELD_ASK_PRICE1));
    EXPECT_GT(q.Get(FIELD_BID_HEADER_VOLUME), 0);
    EXPECT_GT(q.Get(FIELD_ASK_HEADER_VOLUME), 0);
    beyond += bid < q.Get(FIELD_BID_PRICE6 + 4);
  }
  EXPECT_GT(beyond, 0);  // now and then beyond the tenth level
  const SimQuote tw = market.Quote(*market.Master().Find("2330.TW"), kDay, 11 * 3600);
  EXPECT_EQ(tw.Get(FIELD_BID_HEADER_PRICE), FIELD_NO_VALUE);
  EXPECT_EQ(tw.Get(FIELD_ASK_HEADER_VOLUME), FIELD_NO_VALUE);
}
