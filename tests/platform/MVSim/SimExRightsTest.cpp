// The simulated market's ex-rights and dividend events.
#include <gtest/gtest.h>

#include "MVSim/SimCalendar.h"
#include "MVSim/SimExRights.h"
#include "MVSim/SimMarket.h"
#include "SimTestSupport.h"

using namespace mvsim;

TEST(SimExRights, EventsFollowTheSeedAndFallOnTradingDaysOfSummer) {
  CSimMarket market(Seeded(1));
  const SimSymbol* tsmc = market.Master().Find("2330.TW");
  ASSERT_NE(tsmc, nullptr);
  const int last = DayFromYmd(20261231);
  const std::vector<SimExRightsEvent> events = ExRightsEvents(1, *tsmc, last);
  // One cash dividend a year over the years shown, some with a stock dividend on its day.
  int cash = 0;
  for (const SimExRightsEvent& e : events) {
    EXPECT_TRUE(IsTradingDay(DayFromYmd(e.date))) << e.date;
    const int md = e.date % 10000;
    EXPECT_GE(md, 701);
    EXPECT_LE(md, 831);
    EXPECT_TRUE(e.kind == 1 || e.kind == 2);
    if (e.kind == 2) ++cash;
  }
  EXPECT_EQ(cash, kExRightsYears + 1);
  for (size_t i = 1; i < events.size(); ++i) EXPECT_LE(events[i - 1].date, events[i].date);
  // The same seed gives the same events, another seed other days.
  const std::vector<SimExRightsEvent> again = ExRightsEvents(1, *tsmc, last);
  ASSERT_EQ(again.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(again[i].date, events[i].date);
  bool differs = false;
  const std::vector<SimExRightsEvent> other = ExRightsEvents(7, *tsmc, last);
  for (size_t i = 0; i < other.size() && i < events.size(); ++i)
    differs |= other[i].date != events[i].date || other[i].text != events[i].text;
  EXPECT_TRUE(differs);
  // Nothing after the day, nothing for an index or a future.
  for (const SimExRightsEvent& e : ExRightsEvents(1, *tsmc, DayFromYmd(20260601)))
    EXPECT_LT(e.date, 20260601);
  EXPECT_TRUE(ExRightsEvents(1, *market.Master().Find("TSE.TW"), last).empty());
  EXPECT_TRUE(ExRightsEvents(1, *market.Master().Find("FITX00.TF"), last).empty());
  // The database item's text: one tab-separated line an event.
  EXPECT_EQ(FormatExRightsRows({{20260715, "現金股利 3.00 元", 2}}), "20260715\t現金股利 3.00 元\t2\n");
}
