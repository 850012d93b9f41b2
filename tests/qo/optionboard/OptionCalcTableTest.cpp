// The rows each side's calculation table holds, and the intrinsic and time values it shows.

#include <gtest/gtest.h>

#include <memory>

#include "qo/optionboard/OptionCalcTable.h"
#include "qo/optionboard/OptionSeries.h"

namespace {

using namespace optioncalc;

// Five rows; row 2 has no put (a placeholder).
struct Fixture {
  // The series holds plain pointers, so the contracts need an owner that lives as long as the
  // fixture does.
  std::vector<std::unique_ptr<OptionContract>> owned;
  OptionSeries series;
  // Both sides grow in step, so position r is the same strike on each: row 1 pairs TXO21600L6.TF
  // with TXO21600X6.TF. The placeholder put still takes its position, marked by index -1 and given
  // no id, which keeps the later rows aligned.
  Fixture() {
    for (int r = 0; r < 5; ++r)
      for (bool call : {true, false}) {
        auto c = std::make_unique<OptionContract>();
        c->index = call ? r : (r == 2 ? -1 : r);
        if (c->index >= 0)
          std::snprintf(c->symbolId, sizeof c->symbolId, "TXO%d%c6.TF", 21500 + 100 * r,
                        call ? 'L' : 'X');
        (call ? series.calls : series.puts).push_back(c.get());
        // The pointer is taken before this move; moving a unique_ptr leaves the contract at the
        // same address, so the series stays valid.
        owned.push_back(std::move(c));
      }
  }
};

TEST(OptionCalcTableTest, RowsOfEachSideForTheShowType) {
  Fixture f;
  f.series.firstRow = 1;
  // Three rows from first row 1 give 1, 2 and 3. The put side drops row 2, and its keys are the
  // row numbers themselves, so they show the gap too.
  SideRows rows = CollectCalcRows(f.series, 3, true, 1);
  EXPECT_EQ(rows.calls.rows, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(rows.puts.rows, (std::vector<int>{1, 3})) << "the placeholder put is left out";
  EXPECT_EQ(rows.calls.ids[0], "TXO21600L6.TF");
  EXPECT_EQ(rows.puts.keys, (std::vector<double>{1, 3}));
  rows = CollectCalcRows(f.series, 3, true, 2);
  EXPECT_TRUE(rows.puts.ids.empty()) << "calls only";
  EXPECT_EQ(rows.calls.ids.size(), 3u);
  rows = CollectCalcRows(f.series, 3, true, 3);
  EXPECT_TRUE(rows.calls.ids.empty()) << "puts only";
  rows = CollectCalcRows(f.series, 40, true, 1);
  EXPECT_EQ(rows.calls.rows.back(), 4) << "clamped to the rows there are";
  // With the flag false, the first row and the count of 1 no longer limit the result.
  rows = CollectCalcRows(f.series, 1, false, 1);
  EXPECT_EQ(rows.calls.rows.size(), 5u) << "all rows";
  // Calls keep five entries and puts four, so row 4 has no partner and is dropped from the calls
  // as well.
  f.series.puts.pop_back();
  EXPECT_EQ(CollectCalcRows(f.series, 1, false, 1).calls.rows.size(), 4u)
      << "the shorter side bounds both";
}

TEST(OptionCalcTableTest, IntrinsicAndTimeValues) {
  EXPECT_TRUE(HasCalculatedField({49, 139}));
  EXPECT_TRUE(HasCalculatedField({270}));
  EXPECT_FALSE(HasCalculatedField({49, 50, 48}));
  EXPECT_TRUE(HasInnerTimeField({151}));
  EXPECT_FALSE(HasInnerTimeField({139}));

  struct Case {
    bool call;
    double spot, strike, last;
    int32_t inner, time;
    const char* innerText;
  };
  // Row one: 21712.5 - 21500 = 212.5, held as 21250 with two decimals, and 260 - 212.5 = 47.5
  // gives 4750. Row two is a put out of the money: the inner value stops at 0, so the whole price
  // of 40 is time value. A missing last price costs only the time value, while a missing spot or
  // zero strike loses both.
  const Case cases[] = {
      {true, 21712.5, 21500, 260, 21250, 4750, "212.50"},
      {false, 21712.5, 21500, 40, 0, 4000, "0.00"},
      {false, 21712.5, 22000, 300, 28750, 1250, "287.50"},
      {true, 21712.5, 21500, optionseries::kMissing, 21250, FIELD_NO_VALUE, "212.50"},
      {true, optionseries::kMissing, 21500, 260, FIELD_NO_VALUE, FIELD_NO_VALUE, "--"},
      {true, 21712.5, 0, 260, FIELD_NO_VALUE, FIELD_NO_VALUE, "--"},  // a zero strike
  };
  for (const Case& c : cases) {
    const InnerTime v = InnerTimeValues(c.call, c.spot, c.strike, c.last, 2);
    EXPECT_EQ(v.inner, c.inner) << c.strike;
    EXPECT_EQ(v.time, c.time) << c.strike;
    EXPECT_EQ(v.innerText, c.innerText) << c.strike;
  }
}

}  // namespace
