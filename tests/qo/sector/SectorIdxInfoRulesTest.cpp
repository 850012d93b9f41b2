// The arithmetic of the index information windows: column sets, the sort cycle, the column fit,
// scroll targets and the weight of a member against a straight computation.

#include "qo/sector/SectorIdxInfoRules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "win/Messages.h"

namespace sector_idxinfo_rules_test {

using namespace idxinfo;

namespace {

int Sum(const std::vector<int>& w) { return std::accumulate(w.begin(), w.end(), 0); }

std::string Hundredths(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

}  // namespace

TEST(SectorIdxInfoRules, ColumnSetsOfTheTabTypes) {
  EXPECT_EQ(IdxInfoColumns(0).fields, (std::vector<int>{2, 79, 199, 200}));
  EXPECT_EQ(IdxInfoColumns(1).fields, (std::vector<int>{2, 49, 50, 48, 78, 79, 52, 13}));
  EXPECT_EQ(IdxInfoColumns(3).titles,
            (std::vector<UINT>{62679, 62681, 62682, 62683, 62684, 62685}));
  // The member window's tab 0 is the information window's tab 0; its tab 1 the computed ones.
  EXPECT_EQ(MemberColumns(0).fields, IdxInfoColumns(0).fields);
  EXPECT_EQ(MemberColumns(1).fields, (std::vector<int>{2, 158, 159, -1034}));
  EXPECT_TRUE(HasComputedColumn(MemberColumns(1).fields));
  EXPECT_FALSE(HasComputedColumn(IdxInfoColumns(2).fields));
  for (int type : {-1, 4, 9}) EXPECT_TRUE(IdxInfoColumns(type).fields.empty()) << type;
  for (int type : {-1, 2, 3}) EXPECT_TRUE(MemberColumns(type).titles.empty()) << type;
}

TEST(SectorIdxInfoRules, HeaderClicksCycleDescendingAscendingNone) {
  int state = NextSortState(0, false);
  EXPECT_EQ(state, 1);
  state = NextSortState(state, true);
  EXPECT_EQ(state, 2);
  state = NextSortState(state, true);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(NextSortState(state, true), 1);
  // Another column starts descending whatever the state was.
  EXPECT_EQ(NextSortState(2, false), 1);
}

TEST(SectorIdxInfoRules, ColumnsFillTheWidthExactlyOrDropFromTheRight) {
  struct Case {
    const char* name;
    std::vector<int> widths;
    int available;
    std::vector<int> want;
  } cases[] = {
      // Spare 13 over 4 columns: 3 each, the last takes the rest.
      {"spread", {40, 30, 30, 30}, 143, {43, 33, 33, 34}},
      {"exact", {40, 30, 30, 30}, 130, {40, 30, 30, 30}},
      // A zero column stays zero and takes no share.
      {"zero kept", {40, 0, 30}, 80, {45, 0, 35}},
      // Too wide by 10: the last column goes, the 20 left over are spread over the three kept.
      {"drop one", {40, 30, 30, 30}, 120, {46, 36, 38, 0}},
      // Only the first two are never dropped.
      {"keep two", {40, 30, 30, 30}, 75, {42, 33, 0, 0}},
      // Not even the first two fit: they keep their widths, the last takes what is left.
      {"too narrow", {40, 30, 30}, 50, {40, 10, 0}},
  };
  for (const Case& c : cases) {
    const std::vector<int> got = FitColumnWidths(c.widths, c.available);
    EXPECT_EQ(got, c.want) << c.name;
    EXPECT_EQ(Sum(got), c.available) << c.name;
  }
}

TEST(SectorIdxInfoRules, ScrollTargets) {
  struct Case {
    const char* name;
    UINT code;
    int thumb, top, visible, count;
    bool moves;
    int want;
  } cases[] = {
      {"line up", SB_LINEUP, 0, 5, 10, 40, true, 4},
      {"line up at top", SB_LINEUP, 0, 0, 10, 40, true, -1},
      {"page up floors at 0", SB_PAGEUP, 0, 4, 10, 40, true, 0},
      {"page down", SB_PAGEDOWN, 0, 5, 10, 40, true, 15},
      // The last row stays at the bottom.
      {"page down to the end", SB_PAGEDOWN, 0, 25, 10, 40, true, 30},
      {"line down at the last page", SB_LINEDOWN, 0, 30, 10, 40, true, 30},
      {"thumb", SB_THUMBPOSITION, 17, 3, 10, 40, true, 17},
      {"thumb tracking", SB_THUMBTRACK, 17, 3, 10, 40, false, 0},
      {"end", SB_ENDSCROLL, 0, 3, 10, 40, false, 0},
  };
  for (const Case& c : cases) {
    int got = -99;
    EXPECT_EQ(ScrollTarget(c.code, c.thumb, c.top, c.visible, c.count, &got), c.moves) << c.name;
    if (c.moves) {
      EXPECT_EQ(got, c.want) << c.name;
    }
  }
  EXPECT_EQ(ClampTopRow(35, 39, 10), 30);
  EXPECT_EQ(ClampTopRow(5, 3, 10), 0);
  EXPECT_EQ(ClampTopRow(5, 39, 10), 5);
}

TEST(SectorIdxInfoRules, WeightAgainstAStraightComputation) {
  struct Case {
    const char* name;
    int type;
    double value;
    std::vector<int32_t> volumes;
    int32_t lot;
    double divisor;  // < 0: no value
  } cases[] = {
      {"stock", 1, 580.0, {120000, 80000}, 1000, 200000.0 * 10000},
      {"direct total", 3, 580.0, {120000, 80000}, 1000, 200000.0},
      {"type 16 by lot", 16, 95.5, {3000}, 1000, 3000.0 * 1000},
      {"type 16 lot 0 counts as 1", 16, 95.5, {3000}, 0, 3000.0},
      {"type 16 without lot", 16, 95.5, {3000}, FIELD_NO_VALUE, -1},
      {"a base without volume", 1, 580.0, {120000, FIELD_NO_VALUE}, 1000, -1},
      {"a base at 0", 1, 580.0, {120000, 0}, 1000, -1},
      {"no value", 1, 0.0, {120000}, 1000, -1},
      {"no bases", 1, 580.0, {}, 1000, -1},
  };
  for (const Case& c : cases) {
    WeightInput in;
    in.nSymbolType = c.type;
    in.bValueRead = c.value > 0;
    in.dValue = c.value;
    for (int32_t v : c.volumes) in.bases.push_back({true, v});
    in.nLastLot = c.lot;
    const ComputedText got = ComputeWeight(in);
    if (c.divisor < 0) {
      EXPECT_EQ(got.text, "--") << c.name;
      EXPECT_EQ(got.nResult, FIELD_NO_VALUE) << c.name;
      continue;
    }
    const int32_t result = static_cast<int32_t>(c.value / c.divisor * 1000000.0);
    EXPECT_EQ(got.nResult, result) << c.name;
    EXPECT_EQ(got.text, Hundredths(result * 0.0001)) << c.name;
  }
  // A base stock not in the list leaves the weight without a value.
  WeightInput missing;
  missing.bValueRead = true;
  missing.dValue = 10;
  missing.bases.push_back({false, 100});
  EXPECT_EQ(ComputeWeight(missing).text, "--");
}

TEST(SectorIdxInfoRules, WeightChangeLessTheTenDayAverage) {
  ComputedText weight;
  weight.text = "3.75";
  weight.nResult = 37500;
  const ComputedText up = ComputeWeightDiff(weight, true, "0.025");
  EXPECT_EQ(up.text, "1.25");
  EXPECT_EQ(up.nResult, 4);
  EXPECT_EQ(ComputeWeightDiff(weight, true, "0.0375").text, "0.00");
  EXPECT_EQ(ComputeWeightDiff(weight, true, "0.05").text, "-1.25");
  EXPECT_EQ(ComputeWeightDiff(weight, false, "").text, "--");
  EXPECT_EQ(ComputeWeightDiff(ComputedText{}, true, "0.05").text, "--");
}

TEST(SectorIdxInfoRules, BaseStockIdsAreDistinctAndTrimmed) {
  EXPECT_EQ(SplitBaseStocks(" 2330.TW,2317.TW,,2330.TW , 2454.TW"),
            (std::vector<std::string>{"2330.TW", "2317.TW", "2454.TW"}));
  EXPECT_TRUE(SplitBaseStocks("").empty());
}

}  // namespace sector_idxinfo_rules_test
