// The simulated market's numbered data series: which symbols have which types, one record per
// bar, the same records from the same seed, the day in progress as of the moment, and the
// figures that follow from the prices (flow split, basis, option values).
#include <gtest/gtest.h>

#include <cmath>

#include "MVSim/SimTAData.h"
#include "MVSim/SimTypes.h"
#include "tests/platform/MVSim/SimTestSupport.h"

using namespace mvsim;

namespace sim_ta_test {

// The tests compare the records TADataRecords returns with the bars they are made from. Daily
// fetches the bars, and the same period, day and moment then go to TADataRecords, so that the last
// bar and the last record describe the same day. Further checks cover which kinds of symbol have
// which types, how the seed fixes the values, and how figures of futures and options follow from
// closing prices.
constexpr int kDaily = 8;

// Asks for the bars from 60 days before kDay up to kDay. The default of 86400 seconds is the end
// of the day, so the last bar is complete; an earlier moment gives the bar as far as it has got.
std::vector<SimBar> Daily(const CSimMarket& m, const SimSymbol& s, int seconds = 86400) {
  return m.Bars(s, kDaily, kDay - 60, kDay, kDay, seconds);
}

TEST(SimTAData, TypesBySymbolKind) {
  CSimMarket m(Seeded(1));
  const SimSymbol& stock = *m.Master().Find("2330.TW");
  const SimSymbol& future = *m.Master().Find("FITX00.TF");
  const SimSymbol& call = *m.Master().Find("TXO22600L6.TF");
  const SimSymbol& warrant = *m.Master().Find("030001.TW");
  struct Case {
    // values is the count of values in one record of the type; the flags say which kinds of symbol
    // have it. Type 22 has one value and exists for the future and the option only, while 42 has a
    // count of 0 and exists for none.
    int type, values;
    bool stock, future, option, warrant;
  };
  const Case cases[] = {
      {1, 4, true, true, true, true},      {11, 2, true, true, true, true},
      {16, 1, true, true, true, true},     {22, 1, false, true, true, false},
      {23, 1, false, true, true, false},   {24, 1, false, false, true, true},
      {30, 1, false, false, true, true},   {66, 2, false, true, true, false},
      {91, 1, false, false, true, false},  {60, 4, true, true, true, true},
      {42, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.values, TADataValueCount(c.type)) << c.type;
    EXPECT_EQ(c.stock, HasTAData(stock, c.type)) << c.type;
    EXPECT_EQ(c.future, HasTAData(future, c.type)) << c.type;
    EXPECT_EQ(c.option, HasTAData(call, c.type)) << c.type;
    EXPECT_EQ(c.warrant, HasTAData(warrant, c.type)) << c.type;
  }
  // No series of minute bars, nor of a type the symbol lacks.
  const auto minutes = m.Bars(stock, 3, kDay, kDay, kDay, 11 * 3600);
  // The stock does have type 11, so the minute period alone must make this empty; in the next
  // check the period is daily and the type is what the stock lacks.
  EXPECT_TRUE(TADataRecords(m, stock, 11, 3, minutes, kDay, 11 * 3600).empty());
  EXPECT_TRUE(TADataRecords(m, stock, 22, kDaily, Daily(m, stock), kDay, 86400).empty());
}

TEST(SimTAData, OneRecordPerBarFromTheSeed) {
  CSimMarket a(Seeded(5)), b(Seeded(5)), c(Seeded(6));
  const SimSymbol& s = *a.Master().Find("2317.TW");
  const auto bars = Daily(a, s);
  const auto ra = TADataRecords(a, s, 9, kDaily, bars, kDay, 86400);
  // Each market gets the symbol from its own master, but all three get the bars of the first, so a
  // difference in the records comes from the seed and not from other bars.
  const auto rb = TADataRecords(b, *b.Master().Find("2317.TW"), 9, kDaily, bars, kDay, 86400);
  const auto rc = TADataRecords(c, *c.Master().Find("2317.TW"), 9, kDaily, bars, kDay, 86400);
  ASSERT_EQ(bars.size(), ra.size());
  bool differs = false;
  for (size_t i = 0; i < ra.size(); ++i) {
    EXPECT_EQ(bars[i].date, ra[i].date);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(ra[i].values[k], rb[i].values[k]);
      // One differing value is enough, since single values of two seeds may coincide.
      differs = differs || ra[i].values[k] != rc[i].values[k];
    }
  }
  EXPECT_TRUE(differs);
}

TEST(SimTAData, TheDayInProgressFollowsItsBar) {
  CSimMarket m(Seeded(2));
  const SimSymbol& s = *m.Master().Find("2454.TW");
  for (int seconds : {10 * 3600, 13 * 3600}) {
    const auto bars = Daily(m, s, seconds);
    const auto flow = TADataRecords(m, s, 11, kDaily, bars, kDay, seconds);
    // back() on an empty vector is undefined, so this must stop the test first.
    ASSERT_FALSE(flow.empty());
    // Inner plus outer volume is the bar's volume, today's as far as the moment.
    EXPECT_EQ(static_cast<double>(bars.back().volume),
              flow.back().values[0] + flow.back().values[1]);
    EXPECT_EQ(20261216, flow.back().date);
  }
}

TEST(SimTAData, DerivativeFiguresFollowThePrices) {
  CSimMarket m(Seeded(3));
  const SimSymbol& future = *m.Master().Find("FITX00.TF");
  const SimSymbol& index = *m.Master().Find(future.driver);
  const auto fb = Daily(m, future);
  const auto ib = Daily(m, index);
  const auto basis = TADataRecords(m, future, 23, kDaily, fb, kDay, 86400);
  ASSERT_EQ(fb.size(), basis.size());
  // The basis subtracts one close from the other, which only makes sense if both last bars are of
  // the same day.
  ASSERT_EQ(ib.back().date, fb.back().date);
  // Closes are scaled integers, and each is divided by the scale of its own symbol before the two
  // are subtracted.
  EXPECT_NEAR(fb.back().close / future.PriceScale() - ib.back().close / index.PriceScale(),
              basis.back().values[0], 0.01);

  for (const char* id : {"TXO22600L6.TF", "TXO22600X6.TF"}) {
    const SimSymbol& o = *m.Master().Find(id);
    const auto ob = Daily(m, o);
    const auto inner = TADataRecords(m, o, 24, kDaily, ob, kDay, 86400);
    const auto delta = TADataRecords(m, o, 30, kDaily, ob, kDay, 86400);
    const auto gamma = TADataRecords(m, o, 31, kDaily, ob, kDay, 86400);
    ASSERT_FALSE(inner.empty());
    // The underlying price is the future's close, not the index's.
    const double s = fb.back().close / future.PriceScale();
    // With a strike of 22600 and s at 22700 the call is worth 100 and the put max(0, -100) = 0.
    EXPECT_DOUBLE_EQ(std::max(0.0, o.IsPut() ? o.strike - s : s - o.strike), inner.back().values[0])
        << id;
    // A call's delta lies in [0, 1], a put's in [-1, 0]; deeper in the money, nearer 1 or -1.
    const double d = delta.back().values[0];
    EXPECT_GE(d, o.IsPut() ? -1.0 : 0.0) << id;
    EXPECT_LE(d, o.IsPut() ? 0.0 : 1.0) << id;
    // At or out of the money the inner value is 0 and the size of the delta is left open; only in
    // the money must it exceed one half.
    if (inner.back().values[0] > 0) {
      EXPECT_GT(std::fabs(d), 0.5) << id;
    }
    // Unlike delta, gamma has the same sign for the call and the put.
    EXPECT_GE(gamma.back().values[0], 0.0);
  }
}

}  // namespace sim_ta_test
