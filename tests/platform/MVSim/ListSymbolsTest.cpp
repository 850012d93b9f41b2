// The market's list symbols: the alert lists and the rankings, their place in the master, the
// alerts as a feed works them out round by round, and the rankings made at every minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MVSim/AlertFeed.h"
#include "MVSim/RankingFeed.h"
#include "MVSim/SimMarket.h"
#include "SimTestSupport.h"

namespace {

using namespace mvsim;

class ListSymbolsTest : public ::testing::Test {
 protected:
  CSimMarket m_market{Seeded(1)};
};

TEST_F(ListSymbolsTest, ListSymbolsFollowTheMasterAndTradeNothing) {
  const CSymbolMaster& master = m_market.Master();
  std::set<std::string> ids;
  for (const SimSymbol& s : master.Lists()) ids.insert(s.id);
  EXPECT_EQ(ids,
            (std::set<std::string>{"AL000134.TW", "AL000135.TW", "AL000057.HK", "AL000058.HK",
                                   "RK000001.TW", "RK000002.TW", "RK000003.TW", "RK000011.HK",
                                   "01AB.SH",     "01AA.SH",     "01BB.SH",     "01BA.SH",
                                   "02A.SH",      "02B.SH",      "03AB.SH",     "03AA.SH",
                                   "03BB.SH",     "03BA.SH",     "04AB.SH",     "04AA.SH",
                                   "04BB.SH",     "04BA.SH"}));
  const int last = static_cast<int>(master.Symbols().size());
  for (size_t i = 0; i < master.Lists().size(); ++i) {
    const SimSymbol& s = master.Lists()[i];
    SCOPED_TRACE(s.id);
    // Numbered after the tradable symbols, found by serial, code and id, but not among them.
    EXPECT_EQ(s.serial, last + 1 + static_cast<int>(i));
    EXPECT_EQ(master.BySerial(s.serial), &s);
    EXPECT_EQ(master.FindList(s.id.substr(0, 3) == "AL" ? "al" + s.id.substr(2) : s.id), &s);
    EXPECT_EQ(master.FindListByCode(s.code, s.exchange), &s);
    EXPECT_EQ(master.Find(s.id), nullptr);
    EXPECT_EQ(s.type, kTypeList);
    const SimQuote q = m_market.Quote(s, kDay, 12 * 3600);
    EXPECT_EQ(q.trades, 0);
    EXPECT_EQ(q.Get(FIELD_LAST_PRICE), FIELD_NO_VALUE);
    EXPECT_TRUE(m_market.Bars(s, kFreqDaily, kDay - 30, kDay, kDay, 12 * 3600).empty());
  }
  EXPECT_EQ(master.FindList("2330.TW"), nullptr);
  // A generated market keeps its list symbols after its symbols.
  SimSettings settings = Seeded(1);
  settings.symbols = 245;
  CSimMarket big(settings);
  EXPECT_EQ(big.Master().Lists().front().serial, 246);
}

// A feed asks for the alerts round by round, now and then a moment behind another reader: it
// sees the alerts of a fresh day's work, alert for alert, and a new day starts afresh.
TEST_F(ListSymbolsTest, AnAlertStreamGivesTheDaysAlertsAsTheClockMoves) {
  for (const char* id : {"AL000135.TW", "AL000057.HK"}) {
    SCOPED_TRACE(id);
    const auto whole = AlertTicks(m_market, id, kTickAlerts, kDay, 16 * 3600);
    ASSERT_GT(whole.size(), 10u);
    CSimAlertStream stream(m_market, id, kTickAlerts);
    for (int t = 8 * 3600; t <= 16 * 3600; t += 97) {
      // A reader a few seconds behind the one before.
      for (int at : {t, t - 5}) {
        const int count = stream.Advance(kDay, at);
        const auto upTo = std::count_if(whole.begin(), whole.end(),
                                        [&](const SimAlertTick& a) { return a.time <= at; });
        ASSERT_EQ(count, upTo) << at;
        for (int i = 0; i < count; ++i) {
          ASSERT_EQ(stream.Ticks()[static_cast<size_t>(i)].time,
                    whole[static_cast<size_t>(i)].time);
          ASSERT_EQ(stream.Ticks()[static_cast<size_t>(i)].symbol,
                    whole[static_cast<size_t>(i)].symbol);
        }
      }
    }
    EXPECT_EQ(stream.TradingDate(), 20261216);
    const auto next = AlertTicks(m_market, id, kTickAlerts, kDay + 1, 10 * 3600);
    ASSERT_EQ(stream.Advance(kDay + 1, 10 * 3600), static_cast<int>(next.size()));
    EXPECT_EQ(stream.TradingDate(), 20261217);
  }
  // No stream for a tick list the alert list does not serve.
  CSimAlertStream none(m_market, "AL000057.HK", kTickAlerts2);
  EXPECT_EQ(none.Advance(kDay, 15 * 3600), 0);
}

TEST_F(ListSymbolsTest, ARankingOrdersItsMarketsTradedMembersByItsMeasureAtEachMinute) {
  struct Case {
    const char* id;
    int16_t exchange;
    int field;
    bool ascending;
  };
  const Case cases[] = {
      {"RK000001.TW", kExchTW, FIELD_CHANGE_RATIO, false},
      {"RK000002.TW", kExchTW, FIELD_CHANGE_RATIO, true},
      {"rk000003.tw", kExchTW, FIELD_TOTAL_VOLUME, false},
      {"RK000011.HK", kExchHK, FIELD_CHANGE_RATIO, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const int at = 10 * 3600 + 7 * 60 + 41;
    const SimRankMoment moment = RankingMoment(m_market, c.id, kDay, at);
    EXPECT_EQ(moment.day, kDay);
    EXPECT_EQ(moment.seconds, 10 * 3600 + 7 * 60);  // the last whole minute
    const std::vector<SimRankEntry> entries = Ranking(m_market, c.id, kDay, at);
    ASSERT_GE(entries.size(), 4u);
    EXPECT_LE(entries.size(), static_cast<size_t>(kRankingSize));
    for (size_t i = 0; i < entries.size(); ++i) {
      const SimSymbol* s = m_market.Master().Find(entries[i].symbol);
      ASSERT_NE(s, nullptr) << entries[i].symbol;
      EXPECT_EQ(s->exchange, c.exchange);
      EXPECT_EQ(s->type, c.exchange == kExchHK ? kTypeOverseas : kTypeStock);
      EXPECT_EQ(entries[i].value, m_market.Quote(*s, kDay, moment.seconds).Get(c.field));
      if (i > 0) {
        EXPECT_TRUE(c.ascending ? entries[i - 1].value <= entries[i].value
                                : entries[i - 1].value >= entries[i].value)
            << i;
      }
    }
    // The same minute gives the same ranking; the market moves it later on.
    EXPECT_EQ(Ranking(m_market, c.id, kDay, moment.seconds), entries);
    EXPECT_NE(Ranking(m_market, c.id, kDay, at + 2 * 3600), entries);
  }
  // Before the opening trade there is nothing to rank; an unknown id ranks nothing.
  EXPECT_TRUE(Ranking(m_market, "RK000001.TW", kDay, 9 * 3600 - 1).empty());
  EXPECT_TRUE(Ranking(m_market, "RK000099.TW", kDay, 11 * 3600).empty());
  // After the close the ranking stays the one of the day's end.
  const SimRankMoment evening = RankingMoment(m_market, "RK000001.TW", kDay, 20 * 3600);
  EXPECT_EQ(evening.seconds, 20 * 3600);
  EXPECT_EQ(Ranking(m_market, "RK000001.TW", kDay, 20 * 3600),
            Ranking(m_market, "RK000001.TW", kDay, 14 * 3600));
}

}  // namespace
