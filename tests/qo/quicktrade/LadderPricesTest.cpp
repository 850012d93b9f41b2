// The price ladder's row prices, centring, fill range, typed-price check and keyboard cursors,
// over tick grids of Taiwan futures and options given as band tables.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "qo/quicktrade/LadderPrices.h"
#include "LadderTickBands.h"

namespace {

// An expected price for one row, so that a case can name the few telling rows of a ladder instead
// of all 101.
struct PriceAt {
  int row;
  int32_t price;
};

// Two ladders are possible. The fixed one has 101 rows with the last price in row 50; the full one
// runs from the upper to the lower limit. Both end in a blank row, held as price 0.
TEST(LadderPricesTest, RowsFromLimitsLastPriceAndBands) {
  const CBandTickGrid futures = CBandTickGrid::Futures();  // base 1
  const CBandTickGrid options = CBandTickGrid::Options();  // base 10
  const CBandTickGrid half = CBandTickGrid::Constant(5);   // 0.5 at base 10
  // A field without a value, which must be treated like 0 and never as a very low price.
  constexpr int32_t kMissing = INT32_MIN;
  struct Case {
    const char* name;
    const CBandTickGrid* grid;
    // In order: upper limit, lower limit, last price, reference price, scaled by the grid's base.
    LadderQuote quote;
    // Limits are used only when this is true; otherwise the fixed ladder comes first. For the 0.5
    // grid that gives 1000 + 50 x 5 = 1250 at the top and 1000 - 49 x 5 = 755 in row 99.
    bool firstBuilt;  // a build happened before
    bool centring;
    int rows;
    int lastRow;
    std::vector<PriceAt> at;
  };
  const std::vector<Case> cases = {
      {"no limits: the fixed ladder around the last price",
       &futures,
       {0, 0, 18000, 17900},
       true,
       false,
       101,
       50,
       {{0, 18050}, {49, 18001}, {50, 18000}, {99, 17951}, {100, 0}}},
      {"the first build is fixed even with limits",
       &half,
       {1100, 900, 1000, 990},
       false,
       false,
       101,
       50,
       {{0, 1250}, {50, 1000}, {99, 755}, {100, 0}}},
      {"limits 110.0 / 90.0 by 0.5: 41 prices and a blank row",
       &half,
       {1100, 900, 1000, 990},
       true,
       false,
       42,
       20,
       {{0, 1100}, {20, 1000}, {40, 900}, {41, 0}}},
      {"a missing last price takes the reference price",
       &futures,
       {kMissing, kMissing, kMissing, 17000},
       true,
       false,
       101,
       50,
       {{50, 17000}, {0, 17050}}},
      {"last and reference missing: 101 blank rows",
       &futures,
       {0, 0, kMissing, 0},
       true,
       false,
       101,
       0,
       {{0, 0}, {50, 0}, {100, 0}}},
      {"missing limits (no value) are no limits",
       &futures,
       {kMissing, kMissing, 100, 0},
       true,
       false,
       101,
       50,
       {{50, 100}}},
      {"a lower limit at the upper one is no ladder between them",
       &futures,
       {18000, 18000, 18000, 0},
       true,
       false,
       101,
       50,
       {{50, 18000}}},
      // Options: 1.0 from 50 up, 0.5 below; the step below 50.0 is the smaller one.
      {"option bands: the fixed ladder crosses 50.0",
       &options,
       {0, 0, 520, 0},
       true,
       false,
       101,
       50,
       {{49, 530}, {52, 500}, {53, 495}, {54, 490}}},
      {"option bands: the full ladder 60.0 to 45.0",
       &options,
       {600, 450, 520, 0},
       true,
       false,
       22,
       8,
       {{0, 600}, {10, 500}, {11, 495}, {20, 450}, {21, 0}}},
      {"option near zero: the fixed ladder ends in zeros",
       &options,
       {0, 0, 3, 0},
       true,
       false,
       101,
       50,
       {{49, 4}, {50, 3}, {51, 2}, {52, 1}, {53, 0}, {99, 0}}},
      {"a last price off the ladder counts the prices above it",
       &half,
       {1100, 900, 1002, 0},
       true,
       false,
       42,
       20,
       {{19, 1005}, {20, 1000}}},
  };
  for (const Case& c : cases) {
    LadderPriceRows rows;
    rows.firstBuilt = c.firstBuilt;
    EXPECT_TRUE(BuildLadderPrices(c.quote, *c.grid, c.centring, rows)) << c.name;
    // The full option ladder shows the count: 60.0 to 50.0 by 1.0 is 11 rows, 49.5 to 45.0 by 0.5
    // is 10 more, and the blank row makes 22.
    EXPECT_EQ(rows.RowCount(), c.rows) << c.name;
    // The row equals the number of prices above the last price, which also works off the grid: for
    // 1002 the rows 1100 to 1005 are 20, so it is row 20.
    EXPECT_EQ(rows.lastRow, c.lastRow) << c.name;
    for (const PriceAt& a : c.at)
      EXPECT_EQ(rows.PriceAt(a.row), a.price) << c.name << " row " << a.row;
    EXPECT_TRUE(rows.firstBuilt) << c.name;
    ASSERT_FALSE(rows.prices.empty()) << c.name;
    EXPECT_EQ(rows.prices.back(), 0) << c.name;
  }
}

// The same rows object goes through the calls, because the first one sets firstBuilt and so lets
// the second use the limits.
TEST(LadderPricesTest, RefreshesFirstShowTheFixedLadderThenTheFullOne) {
  const CBandTickGrid half = CBandTickGrid::Constant(5);
  const LadderQuote quote{1100, 900, 1000, 0};
  LadderPriceRows rows;
  EXPECT_TRUE(BuildLadderPrices(quote, half, false, rows));
  EXPECT_EQ(rows.RowCount(), 101);
  EXPECT_TRUE(BuildLadderPrices(quote, half, false, rows));
  EXPECT_EQ(rows.RowCount(), 42);
  // The same ladder again: no change to report, the last-price row found again.
  EXPECT_FALSE(BuildLadderPrices(LadderQuote{1100, 900, 1050, 0}, half, false, rows));
  // (1100 - 1050) / 5 = 10: lastRow is updated even when the call reports no change, so a caller
  // must not take FALSE to mean that nothing moved.
  EXPECT_EQ(rows.lastRow, 10);
}

TEST(LadderPricesTest, TheFixedLadderStaysUnlessCentringOrBlank) {
  const CBandTickGrid futures = CBandTickGrid::Futures();
  LadderPriceRows rows;
  // Skips the first-build stage, so that the ladder is fixed for lack of limits and not because it
  // is the first.
  rows.firstBuilt = true;
  ASSERT_TRUE(BuildLadderPrices({0, 0, 18000, 0}, futures, false, rows));
  // Centring off: the rows stay; the moved last price is located in them.
  EXPECT_FALSE(BuildLadderPrices({0, 0, 18010, 0}, futures, false, rows));
  EXPECT_EQ(rows.PriceAt(50), 18000);
  // The rows step by 1 here, so a last price 10 higher sits 10 rows above row 50.
  EXPECT_EQ(rows.lastRow, 40);
  // Centring on: built anew around the new last price.
  EXPECT_TRUE(BuildLadderPrices({0, 0, 18010, 0}, futures, true, rows));
  EXPECT_EQ(rows.PriceAt(50), 18010);
  EXPECT_EQ(rows.lastRow, 50);
  // A blank ladder is built as soon as a price comes.
  LadderPriceRows blank;
  blank.firstBuilt = true;
  ASSERT_TRUE(BuildLadderPrices({0, 0, 0, 0}, futures, false, blank));
  // There is neither a last nor a reference price, so the blank rows stay as they are and no
  // change is reported.
  EXPECT_FALSE(BuildLadderPrices({0, 0, 0, 0}, futures, false, blank));
  EXPECT_TRUE(BuildLadderPrices({0, 0, 500, 0}, futures, false, blank));
  EXPECT_EQ(blank.PriceAt(50), 500);
}

// The limits 200 and 100 ask for a full ladder, which is built by stepping down until the lower
// limit. A step that returns the same price has to end the loop.
TEST(LadderPricesTest, AGridThatDoesNotStepDownEndsTheLadder) {
  // A broken rule (no step below a price) must not loop for ever.
  class Stuck : public ILadderTickGrid {
   public:
    int32_t FindLowerPrice(int32_t p) const override { return p; }
    int32_t FindUpperPrice1(int32_t p) const override { return p + 1; }
    int32_t FindLowerPrice1(int32_t p) const override { return p; }
    int32_t FindSpread(int32_t) const override { return 0; }
    int32_t CheckUpperPrice(int32_t p) const override { return p; }
  } stuck;
  LadderPriceRows rows;
  rows.firstBuilt = true;
  BuildLadderPrices({200, 100, 150, 0}, stuck, false, rows);
  // The upper limit is entered, the step from 200 gives 200 again, and the blank row closes the
  // ladder.
  EXPECT_EQ(rows.prices, (std::vector<int32_t>{200, 0}));
}

// The top row is lastRow - page / 2 + 1, kept between 0 and scrollMax - page + 1: 50 - 10 + 1 =
// 41, while 98 would give 89 and is held at 81. When the page is larger than the ladder the upper
// bound is negative and 0 wins.
TEST(LadderPricesTest, CentreTopAndFillRange) {
  struct Centre {
    int lastRow, page, scrollMax, top;
  };
  for (const Centre& c : {Centre{50, 20, 100, 41}, Centre{3, 20, 100, 0}, Centre{98, 20, 100, 81},
                          Centre{10, 30, 20, 0}, Centre{20, 21, 41, 11}})
    EXPECT_EQ(LadderCentreTop(c.lastRow, c.page, c.scrollMax), c.top) << c.lastRow;

  struct Fill {
    int top, summary, rowCount;
    bool multi;
    int count, interval, first, last;
  };
  // Without multi-order the range is simply top to summary, cut at the last row. With it, rows off
  // the screen are filled too: 10 - 4 = 6 and 30 + 4 + 1 = 35.
  for (const Fill& f : {Fill{10, 30, 101, false, 3, 2, 10, 30},
                        Fill{10, 30, 101, true, 3, 2, 6, 35},    // (3 - 1) x 2 up, + 1 down
                        Fill{2, 30, 101, true, 3, 2, 0, 35},     // not above row 0
                        Fill{80, 99, 101, true, 3, 2, 76, 100},  // not beyond the last row
                        Fill{0, 150, 42, false, 1, 1, 0, 41}}) {
    const LadderFillRange r =
        LadderRowsToFill(f.top, f.summary, f.rowCount, f.multi, f.count, f.interval);
    EXPECT_EQ(r.first, f.first) << f.top << "/" << f.multi;
    EXPECT_EQ(r.last, f.last) << f.top << "/" << f.multi;
  }
}

// The typed price is a real price and the quote is scaled, so 100.5 is compared as 1005, and
// 100.25 becomes 1002.5, which no 0.5 step reaches. The upper limit decides whether there is a
// check at all: without it even an off-grid price passes.
TEST(LadderPricesTest, TypedPricesWithinLimitsAndOnTheGrid) {
  const CBandTickGrid half = CBandTickGrid::Constant(5);  // 0.5 at base 10
  const CBandTickGrid options = CBandTickGrid::Options();
  struct Case {
    const CBandTickGrid* grid;
    double price;
    LadderQuote quote;
    bool valid;
  };
  const std::vector<Case> cases = {
      {&half, 100.5, {1100, 900, 1000, 0}, true},
      {&half, 100.25, {1100, 900, 1000, 0}, false},  // off the grid
      {&half, 110.0, {1100, 900, 1000, 0}, true},    // at the upper limit
      {&half, 110.5, {1100, 900, 1000, 0}, false},   // above it
      {&half, 89.5, {1100, 900, 1000, 0}, false},    // below the lower limit
      {&half, 100.25, {0, 900, 1000, 0}, true},      // no upper limit: no check
      {&half, 100.25, {INT32_MIN, INT32_MIN, 1000, 0}, true},
      {&half, 100.0, {900, 1100, 1000, 0}, false},  // limits the wrong way round
      {&options, 49.5, {600, 450, 520, 0}, true},   // 0.5 below 50
      {&options, 50.5, {600, 450, 520, 0}, false},  // 1.0 from 50 up
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsLadderTypedPriceValid(c.price, 10, c.quote, *c.grid), c.valid) << c.price;
}

// Up moves the buy cursor up and the sell cursor down, and Down does the reverse, so the pair
// opens or closes around the last price.
TEST(LadderPricesTest, CursorsWidenAroundTheLastPriceAndStayOnTheLadder) {
  struct Step {
    bool up;
    int buy, sell;
  };
  struct Case {
    const char* name;
    int lastRow, rowCount;
    LadderCursors start;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"up from unset", 20, 101, {}, {{true, 19, 21}, {true, 18, 22}}},
      {"down from unset", 20, 101, {}, {{false, 21, 19}, {false, 22, 18}}},
      {"up then down comes back", 20, 101, {}, {{true, 19, 21}, {false, 20, 20}}},
      {"an unbalanced pair is evened out", 20, 101, {15, 21}, {{true, 14, 21}}},
      {"clamped at the top", 1, 101, {}, {{true, 0, 2}, {true, 0, 3}}},
      {"clamped above the blank row", 99, 101, {}, {{false, 99, 98}}},
  };
  for (const Case& c : cases) {
    // Carried through the steps of a case: the second step starts where the first ended.
    LadderCursors cur = c.start;
    for (const Step& s : c.steps) {
      // TRUE even if one cursor is held at an edge. With the last price in row 1, the second Up
      // leaves the buy at 0 and still moves the sell to 3.
      EXPECT_TRUE(MoveLadderCursors(s.up, c.lastRow, c.rowCount, cur)) << c.name;
      EXPECT_EQ(cur.buy, s.buy) << c.name;
      EXPECT_EQ(cur.sell, s.sell) << c.name;
    }
  }
  LadderCursors none;
  // A lastRow of 0 gives unset cursors no place to start, so they stay unset.
  EXPECT_FALSE(MoveLadderCursors(true, 0, 101, none));
  EXPECT_FALSE(none.IsSet());

  LadderCursors set{10, 12};
  // 10 - 15 and 12 - 15 are both negative and are clamped one by one, so the gap between the
  // cursors is lost at the edge.
  ShiftLadderCursors(-15, 101, set);
  EXPECT_EQ(set.buy, 0);
  EXPECT_EQ(set.sell, 0);
  LadderCursors unset;
  // An unset pair must not be shifted, or the offset would turn it into a pair that looks set.
  ShiftLadderCursors(5, 101, unset);
  EXPECT_FALSE(unset.IsSet());
}

}  // namespace
