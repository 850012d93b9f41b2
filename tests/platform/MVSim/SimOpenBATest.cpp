// The opening call's totals: a past day's record of data type 13 and the day in progress agree,
// and the day in progress has none before its opening.
#include <gtest/gtest.h>

#include "MVSim/SimOpenBA.h"
#include "MVSim/SimTAData.h"
#include "tests/platform/MVSim/SimTestSupport.h"

using namespace mvsim;

TEST(SimOpenBA, TheDayInProgressHasItsOpeningFromTheOpenOn) {
  CSimMarket m(Seeded(4));
  const SimSymbol& s = *m.Master().Find("2330.TW");
  SimTARecord today;
  m.Clock().Freeze(kDay, 8 * 3600 + 50 * 60);
  EXPECT_FALSE(TodayTARecord(m, s, kOpenBidAskType, &today));
  m.Clock().Freeze(kDay, 9 * 3600 + 5);
  ASSERT_TRUE(TodayTARecord(m, s, kOpenBidAskType, &today));
  EXPECT_EQ(today.date, 20261216);
  EXPECT_GT(today.values[0], 0);
  EXPECT_GT(today.values[1], 0);

  // The same figures as the day's record once the history holds it, and other days' differ.
  const auto bars = m.Bars(s, 8, kDay - 10, kDay, kDay + 1, 12 * 3600);
  ASSERT_GE(bars.size(), 2u);
  const auto records = TADataRecords(m, s, kOpenBidAskType, 8, bars, kDay + 1, 12 * 3600);
  ASSERT_EQ(records.size(), bars.size());
  const SimTARecord* same = nullptr;
  for (const SimTARecord& r : records)
    if (r.date == 20261216) same = &r;
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->values[0], today.values[0]);
  EXPECT_EQ(same->values[1], today.values[1]);
  EXPECT_NE(records.front().values[0] + records.front().values[1] * 3,
            today.values[0] + today.values[1] * 3);
}

// Every other series' record of the day in progress: the day's record of the daily history as of
// the same moment (a table over types of one to four values, a future's open interest); none
// for a type the symbol has no series of, nor before the opening.
TEST(SimOpenBA, TheDayInProgressOfEverySeriesIsItsHistorysRecordAsOfNow) {
  CSimMarket m(Seeded(4));
  struct Case {
    const char* symbol;
    int type;
  } const cases[] = {{"2330.TW", 1}, {"2330.TW", 11}, {"2330.TW", 14},
                     {"2330.TW", 16}, {"FITX00.TF", 22}, {"FITX00.TF", 23}};
  const int seconds = 11 * 3600 + 17 * 60;
  m.Clock().Freeze(kDay, seconds);
  for (const Case& c : cases) {
    const SimSymbol& s = *m.Master().Find(c.symbol);
    SimTARecord today;
    ASSERT_TRUE(TodayTARecord(m, s, c.type, &today)) << c.symbol << " type " << c.type;
    EXPECT_EQ(today.date, 20261216);
    const auto bars = m.Bars(s, 8, kDay - 20, kDay, kDay, seconds);
    const auto records = TADataRecords(m, s, c.type, 8, bars, kDay, seconds);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().date, 20261216);
    for (int v = 0; v < TADataValueCount(c.type); ++v)
      EXPECT_EQ(today.values[v], records.back().values[v]) << c.symbol << " type " << c.type;
  }
  SimTARecord none;
  EXPECT_FALSE(TodayTARecord(m, *m.Master().Find("2330.TW"), 22, &none)) << "a stock has no OI";
  m.Clock().Freeze(kDay, 8 * 3600 + 50 * 60);
  EXPECT_FALSE(TodayTARecord(m, *m.Master().Find("2330.TW"), 11, &none));
}
