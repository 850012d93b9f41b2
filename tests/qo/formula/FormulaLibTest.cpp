#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "qo/formula/FormulaLib.h"
#include "tests/qo/formula/FormulaTestSupport.h"

using namespace formulatest;

namespace {

TABar LibBar(int32_t date, int32_t o, int32_t h, int32_t l, int32_t c, double v = 0.0) {
  return TABar(date, 0, o, h, l, c, v);
}

}  // namespace

TEST(FormulaLib, PriceByKind) {
  const TABar bar = LibBar(20260101, 10, 40, 5, 20, 1234.5);
  struct Case {
    int kind;
    double price;
  } cases[] = {
      {0, 20},        {1, 40},        {2, 5},      {3, 65 * 0.3333333333333333},
      {4, 85 * 0.25}, {5, 75 * 0.25}, {7, 1234.5}, {6, 0},
      {8, 0},         {-1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.price, TAGetPrice(bar, c.kind)) << c.kind;

  // The integer sum is multiplied by the constant, not divided by 3.
  EXPECT_EQ(21.666666666666664, TAGetPrice(bar, 3));
  EXPECT_NE(65.0 / 3, TAGetPrice(bar, 3));
  // Sums near the 32-bit limit stay exact.
  const TABar big = LibBar(1, 0, 700000000, 700000000, 700000000);
  EXPECT_EQ(2100000000 * 0.3333333333333333, TAGetPrice(big, 3));
  // A missing price reads as 0.
  EXPECT_EQ(0.0, TAGetPrice(LibBar(1, 0, 0, 0, INT32_MIN), 0));
  EXPECT_EQ(0.0, TAGetPrice(LibBar(1, 0, 0, 0, 0, M), 7));
}

TEST(FormulaLib, HighestAndLowestOverValidBars) {
  const TABars bars = {
      LibBar(20260101, 0, 10, 5, 8), LibBar(0, 0, 99, 1, 50),         // no date: skipped
      LibBar(20260103, 0, 12, 6, 9), LibBar(INT32_MIN, 0, 99, 1, 1),  // invalid date: skipped
      LibBar(-5, 0, 99, 1, 1),       LibBar(20260106, 0, 11, 4, 7),
  };
  struct Case {
    int from, to, kind;
    double high, low;
  } cases[] = {
      {0, 6, 1, 12, 10},
      {0, 6, 2, 6, 4},
      {0, 6, 0, 9, 7},
      {1, 2, 1, TA_HIGHEST_START, TA_LOWEST_START},  // only an undated bar
      {3, 3, 1, TA_HIGHEST_START, TA_LOWEST_START},  // empty window
      {5, 4, 1, TA_HIGHEST_START, TA_LOWEST_START},
      {0, 7, 1, M, M},  // beyond the series
      {-2, 1, 2, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << ".." << c.to << " kind " << c.kind);
    EXPECT_EQ(c.high, TAHighest(bars, c.from, c.to, c.kind));
    EXPECT_EQ(c.low, TALowest(bars, c.from, c.to, c.kind));
  }
  EXPECT_EQ(2.2250738585072014e-308, TA_HIGHEST_START);
  EXPECT_EQ(1.7976931348623157e308, TA_LOWEST_START);
  EXPECT_EQ(M, TAHighest({}, 0, 1, 0));
}

TEST(FormulaLib, SmaOfArray) {
  const std::vector<double> src = {1, 2, 3, 4, 5, 6};
  struct Case {
    int start, end, n;
    std::vector<double> dst;
  } cases[] = {
      {0, 6, 3, {M, M, 2, 3, 4, 5}},
      {0, 6, 1, {1, 2, 3, 4, 5, 6}},
      {2, 6, 2, {-1, -1, M, 3.5, 4.5, 5.5}},
      {2, 4, 3, {-1, -1, M, M, -1, -1}},  // fewer than n in range: missing only
      {0, 6, 6, {M, M, M, M, M, 3.5}},
      {0, 6, 0, {M, M, M, M, M, M}},
      {4, 8, 2, {-1, -1, -1, -1, M, 5.5, M, M}},  // past the source: nothing to average
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << ".." << c.end << " n " << c.n);
    std::vector<double> dst(6, -1);
    TASmaOfArray(src, dst, c.start, c.end, c.n);
    EXPECT_EQ(c.dst, dst);
  }
}

TEST(FormulaLib, SmaIntoRowsKeepsItsSumInTheRows) {
  const std::vector<double> a = {2, 4, 6, 8, 10, 12};
  TAValueRows rows = Prepared(6);
  TASmaIntoRows(a, 0, rows, 0, 3, 0, 6);
  EXPECT_EQ((std::vector<double>{M, M, 4, 6, 8, 10}), Column(rows, 0));
  EXPECT_EQ(a, Column(rows, 3));
  EXPECT_EQ((std::vector<double>{2, 6, 12, 18, 24, 30}), Column(rows, 4));

  // A later first element: the rows before it average nothing.
  rows = Prepared(6);
  TASmaIntoRows(a, 2, rows, 1, 2, 0, 6);
  EXPECT_EQ((std::vector<double>{M, M, M, 7, 9, 11}), Column(rows, 1));
  EXPECT_EQ(M, rows[0].GetValue(0));  // other lines untouched

  // An incremental run continues from the rows before it.
  for (int start = 1; start < 6; ++start) {
    SCOPED_TRACE(start);
    TAValueRows full = Prepared(6);
    TASmaIntoRows(a, 0, full, 0, 3, 0, 6);
    TAValueRows part = Prepared(6);
    TASmaIntoRows(a, 0, part, 0, 3, 0, 6);
    std::vector<double> tail(a.begin() + start, a.end());
    for (double& v : tail) v += 1;
    TASmaIntoRows(tail, 0, part, 0, 3, start, 6);
    std::vector<double> changed(a.begin(), a.begin() + start);
    changed.insert(changed.end(), tail.begin(), tail.end());
    TASmaIntoRows(changed, 0, full, 0, 3, 0, 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(full[i].GetValues(), part[i].GetValues()) << i;
  }
}

TEST(FormulaLib, SmaIntoRowsWithMissingInputs) {
  // A missing input is kept in value 3, its line is missing, and it adds nothing to the sum.
  const std::vector<double> a = {M, 3, 6, M, 9, 12, 15, 18};
  TAValueRows rows = Prepared(8);
  TASmaIntoRows(a, 1, rows, 0, 3, 0, 8);
  EXPECT_EQ(M, rows[0].GetValue(3));
  EXPECT_EQ(0.0, rows[0].GetValue(4));
  EXPECT_EQ(M, rows[0].GetValue(0));
  EXPECT_EQ(M, rows[3].GetValue(0));
  EXPECT_EQ(M, rows[3].GetValue(3));
  // Windows of three ending at 4 to 7: {6, -, 9}, {-, 9, 12}, {9, 12, 15}, {12, 15, 18}.
  EXPECT_EQ((std::vector<double>{15.0 / 3, 21.0 / 3, 36.0 / 3, 45.0 / 3}),
            std::vector<double>({rows[4].GetValue(0), rows[5].GetValue(0), rows[6].GetValue(0),
                                 rows[7].GetValue(0)}));
  EXPECT_EQ(45.0, rows[7].GetValue(4));
}

TEST(FormulaLib, WritingAHighValueFillsTheGapWithZero) {
  TAValueRows rows = Prepared(1);
  rows[0].SetValue(1.5, 6);
  EXPECT_EQ((std::vector<double>{M, M, M, M, 0.0, 0.0, 1.5}), rows[0].GetValues());
}

TEST(FormulaLib, EmaOfArray) {
  std::vector<double> out = {99};
  EXPECT_FALSE(TAEmaOfArray({}, out, 3));
  EXPECT_EQ(std::vector<double>{99}, out);
  EXPECT_FALSE(TAEmaOfArray({1, 2}, out, -1));

  ASSERT_TRUE(TAEmaOfArray({10, 20, 20, 0}, out, 3));
  // ((n - 1) * old + 2 * x) / (n + 1) with n = 3.
  EXPECT_EQ((std::vector<double>{10, 15, 17.5, 8.75}), out);
  ASSERT_TRUE(TAEmaOfArray({4}, out, 1));
  EXPECT_EQ(std::vector<double>{4}, out);
  // Only an empty array (or a period that divides by zero) is refused.
  ASSERT_TRUE(TAEmaOfArray({1, 2}, out, 0));
  EXPECT_EQ((std::vector<double>{1, 3}), out);
}

TEST(FormulaLib, AbsChanges) {
  const std::vector<double> a = {10, 12.7, 9.2, 9.2, -1.5};
  TAValueRows rows = Prepared(5);
  std::vector<double> out = {7};
  ASSERT_TRUE(TAAbsChanges(a, out, 0, 5, rows, 5));
  EXPECT_EQ((std::vector<double>{7, 0, 2, 3, 0, 10}), out);
  EXPECT_EQ((std::vector<double>{0, 2, 3, 0, 10}), Column(rows, 5));
  EXPECT_EQ(0.0, rows[1].GetValue(4));

  // A range only touches its rows and appends its own changes.
  TAValueRows part = Prepared(5);
  std::vector<double> partOut;
  ASSERT_TRUE(TAAbsChanges(a, partOut, 3, 5, part, 0));
  EXPECT_EQ((std::vector<double>{0, 10}), partOut);
  EXPECT_EQ(M, part[2].GetValue(0));
  EXPECT_EQ(10.0, part[4].GetValue(0));

  EXPECT_FALSE(TAAbsChanges({}, out, 0, 1, rows, 0));
}

TEST(FormulaLib, UsableBarTests) {
  struct Case {
    int32_t date;
    bool valid, dated;
  } cases[] = {{20260101, true, true},
               {0, false, false},
               {-3, false, true},
               {INT32_MIN, false, true},
               {1, true, true}};
  for (const Case& c : cases) {
    const TABar bar = LibBar(c.date, 1, 1, 1, 1);
    EXPECT_EQ(c.valid, TAIsValidBar(bar)) << c.date;
    EXPECT_EQ(c.dated, TAIsDatedBar(bar)) << c.date;
  }
}

// Bars kept by field: a view reads and writes its bar's fields in the columns, a bar copied in
// or out keeps every field and its extras, and growing or shrinking keeps the bars before.
TEST(FormulaLib, BarsKeptByField) {
  TABars bars = {TABar(20260101, 900, 10, 12, 9, 11, 100.0),
                 TABar(20260102, 901, 11, 15, 10, 14, 200.0)};
  bars.emplace_back(20260103, 902, 14, 16, 13, 13, 300.0, std::vector<double>{1.5, 2.5});
  ASSERT_EQ(3u, bars.size());
  EXPECT_EQ(14, bars[1].close);
  EXPECT_EQ(15, bars.Highs()[1]);
  EXPECT_EQ(300.0, bars.Volumes()[2]);
  EXPECT_EQ(2.5, bars[2].GetExtra(1));
  EXPECT_TRUE(bars[0].GetExtras().empty());

  // Writes through a view land in the columns; other bars keep theirs.
  bars[0].close = 8;
  bars[0].SetHigh(20);
  bars[0].SetExtra(7.0, 2);
  EXPECT_EQ(8, bars.Closes()[0]);
  EXPECT_EQ(20, bars.Highs()[0]);
  EXPECT_EQ((std::vector<double>{0.0, 0.0, 7.0}), bars[0].GetExtras());
  EXPECT_EQ(11, bars.Opens()[1]);

  // A bar copied out is a standalone TABar; assigning one stores every field.
  const TABar out = bars[2];
  EXPECT_EQ(20260103, out.date);
  EXPECT_EQ((std::vector<double>{1.5, 2.5}), out.extra);
  bars[1] = out;
  EXPECT_EQ(902, bars[1].time);
  EXPECT_EQ(13, bars.Lows()[1]);
  EXPECT_EQ((std::vector<double>{1.5, 2.5}), bars[1].extra);
  EXPECT_EQ(20260103, bars[2].date);

  // Price selectors read the same from a view as from the bar.
  for (int selector : {0, 1, 2, 3, 4, 5, 7, 6})
    EXPECT_EQ(out.GetPrice(selector), bars[2].GetPrice(selector)) << selector;

  // Iteration and a range copy see the same bars in order.
  std::vector<int32_t> dates;
  for (const TABarCRef b : bars) dates.push_back(b.date);
  EXPECT_EQ((std::vector<int32_t>{20260101, 20260103, 20260103}), dates);
  const TABars head(bars.begin(), bars.begin() + 2);
  ASSERT_EQ(2u, head.size());
  EXPECT_EQ(8, head[0].close);
  EXPECT_EQ(902, head[1].time);

  // New bars are zero; bars before keep their fields.
  bars.resize(5);
  EXPECT_EQ(0, bars[4].date);
  EXPECT_EQ(0.0, bars[4].volume);
  EXPECT_EQ(8, bars[0].close);
  bars.resize(1);
  EXPECT_EQ(1u, bars.size());
  EXPECT_EQ(20, bars[0].high);
}

// Value cells kept by column: bars of different value counts, a bar growing past the widest,
// a bar shrinking (its dropped cells read 0 again), copies out and back, and bars removed and
// added again (a new bar never sees the cells of the bar it replaces).
TEST(FormulaLib, BarsKeepValueCellsByColumn) {
  TABars bars = {TABar(20260101, 0, 1, 1, 1, 1, 1.0), TABar(20260102, 0, 1, 1, 1, 1, 1.0, {1, 2}),
                 TABar(20260103, 0, 1, 1, 1, 1, 1.0, {3, 4, 5})};
  ASSERT_EQ(3u, bars.ExtraColumns());
  EXPECT_EQ((std::vector<size_t>{0, 2, 3}),
            (std::vector<size_t>{bars.ExtraCount(0), bars.ExtraCount(1), bars.ExtraCount(2)}));
  auto column = [&bars](size_t k) {
    const double* c = bars.Extras(k);
    return c ? std::vector<double>(c, c + bars.size()) : std::vector<double>();
  };
  EXPECT_EQ((std::vector<double>{0, 1, 3}), column(0));
  EXPECT_EQ((std::vector<double>{0, 0, 5}), column(2));
  EXPECT_EQ(nullptr, bars.Extras(3));
  EXPECT_EQ((std::vector<double>{1, 2}), bars[1].GetExtras());
  EXPECT_TRUE(bars[0].extra.empty());
  EXPECT_EQ(std::vector<double>(bars[2].extra.begin(), bars[2].extra.end()),
            (std::vector<double>{3, 4, 5}));

  // Growing past the widest bar adds a column; the others read 0 there and keep their cells.
  bars[0].SetExtra(9.0, 3);
  ASSERT_EQ(4u, bars.ExtraColumns());
  EXPECT_EQ((std::vector<double>{0, 0, 0, 9}), bars[0].GetExtras());
  EXPECT_EQ((std::vector<double>{9, 0, 0}), column(3));
  EXPECT_EQ((std::vector<double>{1, 2}), bars[1].GetExtras());
  bars[1].extra.push_back(2.5);
  bars[1].extra[0] = 1.5;
  EXPECT_EQ((std::vector<double>{1.5, 2, 2.5}), bars[1].GetExtras());

  // Shrinking drops the cells back to 0: grown again, they come back as 0, not as before.
  bars[2].extra.resize(1);
  EXPECT_EQ((std::vector<double>{3}), bars[2].GetExtras());
  EXPECT_EQ((std::vector<double>{0, 2, 0}), column(1));
  bars[2].extra.resize(3);
  EXPECT_EQ((std::vector<double>{3, 0, 0}), bars[2].GetExtras());
  bars[2].SetExtras({3, 4, 5});

  // Out to a TABar and back, into a bar of another width; a view copies the cells, not itself.
  const TABar out = bars[2];
  EXPECT_EQ((std::vector<double>{3, 4, 5}), out.extra);
  bars[0] = out;
  EXPECT_EQ((std::vector<double>{3, 4, 5}), bars[0].GetExtras());
  EXPECT_EQ(0.0, column(3)[0]);
  bars[1].extra = bars[0].extra;
  bars[0].extra.clear();
  EXPECT_EQ((std::vector<double>{3, 4, 5}), bars[1].GetExtras());
  bars[1] = bars[1];
  EXPECT_EQ((std::vector<double>{3, 4, 5}), bars[1].GetExtras());
  EXPECT_TRUE(bars[0].GetExtras() == std::vector<double>{});

  // Bars removed and added again start with no cells, whatever the removed bar held.
  bars.pop_back();
  bars.push_back(TABar(20260104, 0, 1, 1, 1, 1, 1.0));
  bars.resize(5);
  EXPECT_EQ(0u, bars.ExtraCount(2));
  EXPECT_EQ((std::vector<double>{0, 3, 0, 0, 0}), column(0));
  EXPECT_EQ((std::vector<double>{0, 5, 0, 0, 0}), column(2));

  // Swapping swaps the columns; a cleared series starts as narrow as its next bars.
  TABars other = {TABar(20260201, 0, 2, 2, 2, 2, 2.0, {7})};
  bars.swap(other);
  ASSERT_EQ(1u, bars.size());
  EXPECT_EQ(1u, bars.ExtraColumns());
  EXPECT_EQ((std::vector<double>{7}), bars[0].GetExtras());
  EXPECT_EQ((std::vector<double>{3, 4, 5}), other[1].GetExtras());
  other.clear();
  other.push_back(TABar(20260301, 0, 1, 1, 1, 1, 1.0, {6}));
  EXPECT_EQ(1u, other.ExtraColumns());
  EXPECT_EQ((std::vector<double>{6}), other[0].GetExtras());
}

// Rows keep a few values inside themselves and more on the heap; copies, moves and swaps between
// the two forms keep every value.
TEST(FormulaLib, ValueRowsInsideAndOnTheHeap) {
  TAValueRow small(20260101, 930, {1, 2, 3});
  TAValueRow big(20260102, 931, {});
  for (int i = 0; i < 12; ++i) big.SetValue(i * 1.5, i);
  std::vector<double> bigValues;
  for (int i = 0; i < 12; ++i) bigValues.push_back(i * 1.5);
  EXPECT_EQ(bigValues, big.GetValues());
  EXPECT_EQ(M, big.GetValue(12));
  EXPECT_EQ(M, small.GetValue(-1));

  // Growing an inline row past its room fills the gap with 0 and keeps what it held.
  TAValueRow grown = small;
  grown.SetValue(9, 9);
  EXPECT_EQ((std::vector<double>{1, 2, 3, 0, 0, 0, 0, 0, 0, 9}), grown.GetValues());
  EXPECT_EQ((std::vector<double>{1, 2, 3}), small.GetValues());

  TAValueRow copy = big;
  EXPECT_EQ(big.GetValues(), copy.GetValues());
  copy.SetValue(-1, 0);
  EXPECT_EQ(0.0, big.GetValue(0));

  TAValueRow moved = std::move(copy);
  EXPECT_EQ(-1.0, moved.GetValue(0));
  EXPECT_EQ(12, moved.GetValueCount());

  swap(small, moved);
  EXPECT_EQ(12, small.GetValueCount());
  EXPECT_EQ((std::vector<double>{1, 2, 3}), moved.GetValues());
  EXPECT_EQ(20260101, moved.GetDate());

  // Assigning shrinks or grows the values to the source, either form to either form.
  small = moved;
  EXPECT_EQ((std::vector<double>{1, 2, 3}), small.GetValues());
  moved = big;
  EXPECT_EQ(bigValues, moved.GetValues());
  moved.SetValues({4, 5});
  EXPECT_EQ((std::vector<double>{4, 5}), moved.GetValues());
  moved = moved;
  EXPECT_EQ((std::vector<double>{4, 5}), moved.GetValues());

  // A vector of rows that grows moves its rows without losing a value.
  TAValueRows rows;
  for (int r = 0; r < 100; ++r) {
    rows.emplace_back(r, 0, std::vector<double>(static_cast<size_t>(r % 11), r));
  }
  for (int r = 0; r < 100; ++r) {
    ASSERT_EQ(r % 11, rows[static_cast<size_t>(r)].GetValueCount()) << r;
    if (r % 11) {
      EXPECT_EQ(r, rows[static_cast<size_t>(r)].GetValue(r % 11 - 1)) << r;
    }
  }
}

// The block of a long series' rows is kept when freed and handed out again for the next block
// of its size, which then holds only the rows built in it; a block of another size is not it.
TEST(FormulaLib, RowBlocksOfLongSeriesAreReused) {
  TARowBlockTrim();
  constexpr size_t kRows = 100000;  // a value block of a few MB
  uintptr_t freed = 0;
  {
    TAValueRows rows(kRows, TAValueRow(20260101, 930, {1, 2, 3}));
    freed = reinterpret_cast<uintptr_t>(rows.Values(0));
  }
  TAValueRows other(kRows * 3, TAValueRow(20260101, 930, {1, 2, 3}));
  EXPECT_NE(freed, reinterpret_cast<uintptr_t>(other.Values(0)));
  TAValueRows again(kRows, TAValueRow(20260102, 931, {4, 5, 6}));
  EXPECT_EQ(freed, reinterpret_cast<uintptr_t>(again.Values(0)));
  EXPECT_EQ((std::vector<double>{4, 5, 6}), again[kRows - 1].GetValues());
  again.resize(kRows + 1);
  EXPECT_EQ(0, again[kRows].GetValueCount());
  EXPECT_EQ(0, again[kRows].GetDate());
  again[kRows].SetValue(5, 0);
  EXPECT_EQ(5.0, again[kRows].GetValue(0));
  EXPECT_EQ(6.0, again[kRows - 1].GetValue(2));
  TARowBlockTrim();
}
