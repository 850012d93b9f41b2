/*
 * Checks the alert ticks that AlertTicks yields for a list, a tick list, a day and a cut-off in
 * seconds since midnight. Each alert is held against the master and the market's quote at its own
 * time, then whole runs are compared across cut-offs and seeds. The last test covers requests that
 * must come back empty and the Hong Kong hours.
 */
#include "MVSim/AlertFeed.h"

#include <gtest/gtest.h>

#include "MVSim/SimMarket.h"
#include "SimTestSupport.h"

namespace {

using namespace mvsim;

// GoogleTest builds a new fixture for each test, so every test starts from its own market of seed
// 1.
class AlertFeedTest : public ::testing::Test {
 protected:
  CSimMarket m_market{Seeded(1)};
};

TEST_F(AlertFeedTest, AlertsComeEveryHalfMinuteToTwoAndAHalfAndNameAMemberOnTheirSide) {
  const int close = 13 * 3600 + 30 * 60;
  for (const char* id : {"AL000134.TW", "AL000135.TW"}) {
    SCOPED_TRACE(id);
    const std::vector<SimAlertTick> ticks = AlertTicks(m_market, id, kTickAlerts, kDay, close);
    ASSERT_GT(ticks.size(), 20u);
    const int kind = FindAlertList(id)->kind;
    // Starting at 09:00 (32400) means the first alert may not come before 09:00:30.
    int32_t previous = 9 * 3600;
    for (const SimAlertTick& t : ticks) {
      EXPECT_GE(t.time - previous, 30);
      EXPECT_LT(t.time, close);
      previous = t.time;
      const SimSymbol* s = m_market.Master().Find(t.symbol);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->exchange, kExchTW);
      EXPECT_EQ(s->type, kTypeStock);
      // Quoted at the alert's own second: a later price may have crossed the reference again.
      const SimQuote q = m_market.Quote(*s, kDay, t.time);
      if (kind == 0)
        EXPECT_GT(q.Get(FIELD_LAST_PRICE), q.Get(FIELD_REF_PRICE)) << t.symbol << " " << t.time;
      else
        EXPECT_LT(q.Get(FIELD_LAST_PRICE), q.Get(FIELD_REF_PRICE)) << t.symbol << " " << t.time;
    }
  }
}

// What arrives when is fixed by the seed: an earlier moment sees the first ticks of a later one,
// the same seed the same ticks, another seed others.
TEST_F(AlertFeedTest, TheSeedFixesWhatArrivesWhen) {
  const auto day = AlertTicks(m_market, "AL000134.TW", kTickAlerts, kDay, 14 * 3600);
  const auto morning = AlertTicks(m_market, "AL000134.TW", kTickAlerts, kDay, 10 * 3600);
  ASSERT_FALSE(morning.empty());
  // Strictly fewer, so the later cut-off really adds ticks and day[i] stays in range below.
  ASSERT_LT(morning.size(), day.size());
  for (size_t i = 0; i < morning.size(); ++i) {
    EXPECT_EQ(morning[i].time, day[i].time);
    EXPECT_EQ(morning[i].symbol, day[i].symbol);
  }
  EXPECT_LE(morning.back().time, 10 * 3600);
  // A separate market shows that the ticks don't hang on what m_market was asked before.
  CSimMarket same{Seeded(1)};
  const auto again = AlertTicks(same, "AL000134.TW", kTickAlerts, kDay, 14 * 3600);
  ASSERT_EQ(again.size(), day.size());
  EXPECT_EQ(again.back().symbol, day.back().symbol);
  CSimMarket other{Seeded(2)};
  const auto changed = AlertTicks(other, "AL000134.TW", kTickAlerts, kDay, 14 * 3600);
  bool differs = changed.size() != day.size();
  // Unequal sizes settle it and skip the loop, so changed[i] is read only when both runs are
  // equally long.
  for (size_t i = 0; !differs && i < day.size(); ++i)
    differs = changed[i].time != day[i].time || changed[i].symbol != day[i].symbol;
  EXPECT_TRUE(differs);
  // The two tick lists of a list are two streams.
  const auto second = AlertTicks(m_market, "AL000134.TW", kTickAlerts2, kDay, 14 * 3600);
  ASSERT_FALSE(second.empty());
  EXPECT_NE(second.front().time, day.front().time);
}

TEST_F(AlertFeedTest, OnlyServedListsAndTickListsHaveAlerts) {
  const int noon = 12 * 3600;
  EXPECT_TRUE(AlertTicks(m_market, "AL000064.SH", kTickAlerts, kDay, noon).empty());
  EXPECT_TRUE(AlertTicks(m_market, "2330.TW", kTickAlerts, kDay, noon).empty());
  EXPECT_TRUE(AlertTicks(m_market, "AL000134.TW", 1, kDay, noon).empty());
  // Hong Kong lists serve one tick list, and none before the market opens.
  EXPECT_TRUE(AlertTicks(m_market, "AL000057.HK", kTickAlerts2, kDay, 15 * 3600).empty());
  EXPECT_TRUE(AlertTicks(m_market, "AL000057.HK", kTickAlerts, kDay, 9 * 3600).empty());
  // The id is matched in lower case too.
  const auto hk = AlertTicks(m_market, "al000057.hk", kTickAlerts, kDay, 16 * 3600);
  ASSERT_FALSE(hk.empty());
  for (const SimAlertTick& t : hk) {
    EXPECT_EQ(m_market.Master().Find(t.symbol)->exchange, kExchHK);
    // None in the lunch break.
    EXPECT_FALSE(t.time >= 12 * 3600 && t.time < 13 * 3600) << t.time;
  }
}

}  // namespace
