// The HT tick tables' and the HTS depth view's arithmetic: the HT types, band grouping, column
// gaps and centring, merging measurements, sharing widths, the depth grid's fitting and the
// statistics values.
#include "qo/tick/TickHTTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "feed/Fields.h"

namespace {

using namespace ht_table;

TEST(TickHTTableTest, HTTypesNameListColumnsAndBanding) {
  struct Case {
    int type;
    int kind;
    bool snapshot, banded, growing;
    std::vector<int> fields;
  } cases[] = {
      {1, 53, true, false, false, {1, 49, 101, 50, 102}},
      {2, 39, false, false, true, {47, 1, 49, 50, 48, 51}},
      {3, 43, true, true, false, {1, 71, 48, 51}},
      {4, 42, false, true, true, {47, 1, 48, 51}},
  };
  for (const Case& c : cases) {
    const HTTypeRow* row = HTTypeOf(c.type);
    ASSERT_NE(row, nullptr) << c.type;
    EXPECT_EQ(row->nKind, c.kind) << c.type;
    EXPECT_EQ(row->bSnapshot, c.snapshot) << c.type;
    EXPECT_EQ(row->bBanded, c.banded) << c.type;
    EXPECT_EQ(IsGrowingHTType(c.type), c.growing) << c.type;
    EXPECT_EQ(std::vector<int>(row->aFields, row->aFields + row->nColumns), c.fields) << c.type;
  }
  for (int type : {0, 5, -1}) {
    EXPECT_EQ(HTTypeOf(type), nullptr) << type;
    EXPECT_FALSE(IsGrowingHTType(type)) << type;
  }
}

TEST(TickHTTableTest, BandsFlipWhereField417ChangesAndGrowOnAppend) {
  std::vector<int> band = {5, 5, 7, 7, 7, 9, 9};
  auto value = [&](int i) { return band[static_cast<size_t>(i)]; };
  std::vector<HTRowEntry> rows;
  AppendRows(rows, 5, true, value);
  auto flags = [&] {
    std::vector<bool> out;
    for (const HTRowEntry& r : rows) out.push_back(r.bBand);
    return out;
  };
  EXPECT_EQ(flags(), (std::vector<bool>{false, false, true, true, true}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)].nTickIndex, i);
  // A later tick with the band value of the last row joins its band; a new value flips it.
  band[5] = 7;
  AppendRows(rows, 7, true, value);
  EXPECT_EQ(flags(), (std::vector<bool>{false, false, true, true, true, true, false}));
  // Unbanded lists keep every flag clear; nothing is appended for a shorter list.
  std::vector<HTRowEntry> plain;
  AppendRows(plain, 4, false, value);
  AppendRows(plain, 2, false, value);
  ASSERT_EQ(plain.size(), 4u);
  for (const HTRowEntry& r : plain) EXPECT_FALSE(r.bBand);
}

TEST(TickHTTableTest, BandRunsJoinEqualNeighbours) {
  const auto runs = BandRuns({false, false, true, true, false});
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].nFirst, 0);
  EXPECT_EQ(runs[0].nLast, 1);
  EXPECT_TRUE(runs[1].bBand);
  EXPECT_EQ(runs[1].nFirst, 2);
  EXPECT_EQ(runs[1].nLast, 3);
  EXPECT_EQ(runs[2].nFirst, 4);
  EXPECT_TRUE(BandRuns({}).empty());
}

TEST(TickHTTableTest, GapIsCappedAndNeverNegative) {
  struct Case {
    int width, sum, count, gap;
  } cases[] = {
      {100, 300, 4, 0},   // narrower than the columns
      {1000, 300, 4, 70}, // wide: at most 70
      {390, 300, 4, 30},
      {500, 100, 1, 0},   // one column
  };
  for (const Case& c : cases)
    EXPECT_EQ(HTColumnGap(c.width, c.sum, c.count), c.gap) << c.width << " " << c.sum;
  EXPECT_EQ(CenterShift(1000, 300, 4, 70), (1000 - 510) / 2);
  EXPECT_EQ(CenterShift(100, 300, 4, 0), 0);
}

TEST(TickHTTableTest, MergeTakesTheLargerOrGrows) {
  struct Case {
    std::vector<int> stored;
    bool titles, cells;
    std::vector<int> want;
    bool changed;
  } cases[] = {
      {{50, 50}, true, true, {40, 60}, true},    // both: the larger of the two, even smaller
      {{50, 50}, true, false, {50, 50}, false},  // titles only: grow only
      {{10, 10}, false, true, {20, 60}, true},   // cells only: grow to the cells
      {{40, 60}, false, false, {40, 60}, false},
  };
  for (const Case& c : cases) {
    std::vector<int> stored = c.stored;
    EXPECT_EQ(MergeWidths(stored, {40, 30}, c.titles, {20, 60}, c.cells), c.changed);
    EXPECT_EQ(stored, c.want);
  }
}

TEST(TickHTTableTest, DepthLayoutsFitTheArea) {
  // Sharing: the wide column keeps its width, the others share the rest.
  std::vector<int> widths = {80, 10, 10, 10};
  ShareWidth(140, widths);
  EXPECT_EQ(widths, (std::vector<int>{80, 20, 20, 20}));
  // Bars shrink until the layout fits, then the gap takes the slack.
  std::vector<int> bars = {30, 60, 40, 40, 60, 30};
  const int gap = FitBarLayout(300, bars);
  EXPECT_EQ(bars[1], bars[4]);
  EXPECT_LT(30 + 40 + 40 + 30 + 2 * bars[1] + 3 * 10 + 20, 300);
  EXPECT_EQ(gap, (300 - (140 + 2 * bars[1]) - 20) / 3);
  // Too narrow for any bar: both become 0.
  std::vector<int> none = {60, 40, 60, 60, 40, 60};
  FitBarLayout(200, none);
  EXPECT_EQ(none[1], 0);
  EXPECT_EQ(none[4], 0);
  // The narrow layout spreads equal columns over a wide area.
  std::vector<int> narrow = {20, 30, 30, 20};
  EXPECT_EQ(FitNarrowLayout(300, narrow), (300 - 120) / 3);
  EXPECT_EQ(narrow, (std::vector<int>{30, 30, 30, 30}));
  std::vector<int> tight = {20, 30, 30, 20};
  EXPECT_EQ(FitNarrowLayout(100, tight), 5);
  EXPECT_EQ(tight, (std::vector<int>{20, 30, 30, 20}));  // does not fit: unchanged
}

TEST(TickHTTableTest, StatisticsColumnsSpreadOrKeepTheirWidths) {
  std::vector<int> wide = {20, 30, 40, 30};
  EXPECT_EQ(PlaceStatColumns(400, wide), (400 - 160) / 3 - 1);
  EXPECT_EQ(wide, (std::vector<int>{40, 40, 40, 40}));
  std::vector<int> own = {20, 30, 40, 30};
  EXPECT_EQ(PlaceStatColumns(150, own), (150 - 120) / 3 - 1);
  EXPECT_EQ(own, (std::vector<int>{20, 30, 40, 30}));
  std::vector<int> part = {20, 30, 40, 30};
  EXPECT_EQ(PlaceStatColumns(60, part), 1);
  std::vector<int> nothing = {20, 30, 40, 30};
  EXPECT_EQ(PlaceStatColumns(10, nothing), 0);
  std::vector<int> single = {20, 0, 0, 0};
  EXPECT_EQ(PlaceStatColumns(400, single), 0);
}

TEST(TickHTTableTest, StatisticsValuesFromTheNewestTick) {
  constexpr int32_t kNone = FIELD_NO_VALUE;
  struct Case {
    int field;
    int32_t f40, f41, f42, f43;
    const char* text;
    int slot;
  } cases[] = {
      {40, 120, 300, 80, 200, "120", 28},  {43, 120, 300, 80, 200, "200", 29},
      {41, 120, kNone, 80, 200, "--", 27}, {42, 120, 300, 0, 200, "0", 29},
      {115, 120, 300, 80, 200, "+40", 28}, {116, 120, 300, 80, 400, "-100", 29},
      {115, 80, 300, 80, 200, "0", 0},     {115, kNone, 300, 80, 200, "--", 27},
      {117, 120, 300, 80, 200, "0.40", 28}, {118, 120, 300, 80, 200, "0.40", 29},
      {117, 120, 0, 80, 200, "--", 27},    {117, 0, 300, 80, 200, "0", 28},
      {120, 120, 300, 80, 100, "-0.40", 29}, {120, 300, 100, 80, 100, "+2.20", 28},
      {120, 120, 300, 80, 200, "0", 0},    {120, 120, 0, 80, 200, "--", 27},
  };
  for (const Case& c : cases) {
    const StatValue v = StatValueOf(c.field, c.f40, c.f41, c.f42, c.f43);
    EXPECT_EQ(v.text, c.text) << c.field << " " << c.f40 << "/" << c.f41;
    EXPECT_EQ(v.nSlot, c.slot) << c.field << " " << c.f40 << "/" << c.f41;
  }
  EXPECT_EQ(StatValueOf(99, 1, 1, 1, 1).text, "");
}

TEST(TickHTTableTest, DepthTextsShortenToEllipses) {
  auto width = [](const std::string& s) { return static_cast<int>(s.size()) * 6; };
  EXPECT_EQ(FitDepthText("1234", 24, "9...", width), "1234");
  EXPECT_EQ(FitDepthText("123456", 30, "9...", width), "123456");  // DrawText's ellipsis
  EXPECT_EQ(FitDepthText("123456", 12, "9...", width), "...");
  EXPECT_EQ(FitDepthText("(123456)", 26, "(9...", width), "(...");
  EXPECT_EQ(FitDepthText("(123456)", 20, "(9...", width), "...");
}

}  // namespace
