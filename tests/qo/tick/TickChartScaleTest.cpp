#include <gtest/gtest.h>

#include <string>

#include "TickChartTestSource.h"
#include "feed/Fields.h"
#include "qo/tick/TickChartAxis.h"

namespace {

constexpr int kReset = INT32_MAX;

// A stock with reference 100.00 and ticks of 0.05.
CTickTableSource Stock(int ref = 10000) {
  CTickTableSource s;
  s.m_type = 1;
  if (ref != FIELD_NO_VALUE) s.m_quote[6] = ref;
  return s;
}

TEST(TickChartScaleKindTest, KindsBySettingAndSymbol) {
  struct Case {
    const char* what;
    int type;
    int up, down;
    int yScale;
    int kind, sub;
  } cases[] = {
      {"stock with limits, limit scale", 1, 11000, 9000, 1, 2, 1},
      {"stock without limits, limit scale", 1, FIELD_NO_VALUE, FIELD_NO_VALUE, 1, 3, 4},
      {"stock without limits, limit setting 2", 1, FIELD_NO_VALUE, 9000, 2, 3, 3},
      {"stock with limits, setting 2", 1, 11000, 9000, 2, 2, 1},
      {"index keeps its percent steps", 2, FIELD_NO_VALUE, FIELD_NO_VALUE, 1, 3, 2},
      {"type 15 turns symmetric", 15, FIELD_NO_VALUE, FIELD_NO_VALUE, 1, 3, 3},
      {"padded data range", 1, 11000, 9000, 3, 3, 4},
      {"symmetric range", 2, FIELD_NO_VALUE, FIELD_NO_VALUE, 5, 3, 3},
      {"percent scale", 12, FIELD_NO_VALUE, FIELD_NO_VALUE, 4, 4, 3},
      {"other type", 9, FIELD_NO_VALUE, FIELD_NO_VALUE, 4, 4, 4},
  };
  for (const Case& c : cases) {
    CTickTableSource s = Stock();
    s.m_type = c.type;
    if (c.up != FIELD_NO_VALUE) s.m_quote[10] = c.up;
    if (c.down != FIELD_NO_VALUE) s.m_quote[11] = c.down;
    int kind = 0, sub = 0;
    TickScaleKind(s, c.yScale, &kind, &sub);
    EXPECT_EQ(kind, c.kind) << c.what;
    EXPECT_EQ(sub, c.sub) << c.what;
  }
}

TEST(TickChartScaleKindTest, ReferencePriceAndItsPosition) {
  int32_t ref = 0;
  CTickTableSource s = Stock(0);
  s.AddTick(32400, 0);
  s.AddTick(32401, 9950);
  EXPECT_TRUE(TickRefPrice(&s, 1, &ref));
  EXPECT_EQ(ref, 9950);  // 0 is no reference for a stock: the first valid trade
  s.m_type = 6;
  s.m_subType = 1;
  EXPECT_TRUE(TickRefPrice(&s, 1, &ref));
  EXPECT_EQ(ref, 0);  // prices may be 0 or negative there
  CTickTableSource none = Stock(FIELD_NO_VALUE);
  EXPECT_FALSE(TickRefPrice(&none, 1, &ref));
  EXPECT_EQ(ref, FIELD_NO_VALUE);
  EXPECT_FALSE(TickRefPrice(nullptr, 1, &ref));

  struct Case {
    int ref, max, min, pos;
  } cases[] = {
      {10000, 10100, 9900, 1}, {10050, 10100, 9900, 2},          {9800, 10100, 9900, 3},
      {10100, 10100, 9900, 3}, {FIELD_NO_VALUE, 10100, 9900, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TickRefPosition(Stock(c.ref), 1, 1, c.max, c.min), c.pos) << c.ref;
  EXPECT_EQ(TickRefPosition(Stock(10000), 0, 1, 10100, 9900), 3);  // no sub-kind
  CTickTableSource t9 = Stock(1000);
  t9.m_type = 9;
  t9.m_decimals = 2;  // d / 10 = 10: a bottom of 10 counts 10 less below
  EXPECT_EQ(TickRefPosition(t9, 1, 1, 1980, 10), 1);
  EXPECT_EQ(TickRefPosition(t9, 1, 1, 1990, 10), 2);
}

TEST(TickChartScaleKindTest, ScaleValueTexts) {
  CTickTableSource s = Stock();
  EXPECT_EQ(TickFormatScaledValue(s, 1234567, 1234567, 1234567, FALSE), "12346");
  EXPECT_EQ(TickFormatScaledValue(s, 1234567, 1234567, 1234567, TRUE), "12345.7");
  EXPECT_EQ(TickFormatScaledValue(s, 1000, 9999, 1234, FALSE), "12.34");
  EXPECT_EQ(TickFormatScaledValue(s, 1000, 9999, 1234, TRUE), "12.340");
  EXPECT_EQ(TickFormatSpreadValue(s, 1234), "12.340");  // tick 0.05: two decimals, one more
  s.m_bands = {{0, 50}};
  EXPECT_EQ(TickFormatSpreadValue(s, 1234), "12.34");
  EXPECT_EQ(TickFormatScalePrice(s, 1234), "12.34");
  EXPECT_EQ(TickSymbolCategory(2), 1);
  EXPECT_EQ(TickSymbolCategory(15), 1);
  EXPECT_EQ(TickSymbolCategory(17), 2);
  EXPECT_EQ(TickSymbolCategory(1), 0);
  EXPECT_DOUBLE_EQ(TickPow10(TickLog10(250.0)), 250.0);
}

TEST(TickChartPriceRangeTest, RangesByStepKind) {
  CTickTableSource s = Stock();
  // Data high 101.50, low 99.00 around 100.00, tick 0.05.
  int max = 10150, min = 9900;
  TickPercentStepRange(s, 10000, &max, &min);
  EXPECT_EQ(max, 10200);
  EXPECT_EQ(min, 9800);
  max = 10150, min = 9900;
  TickSymmetricRange(s, 10000, &max, &min);
  EXPECT_EQ(max, 10200);
  EXPECT_EQ(min, 9800);
  // A flat day: half a percent of the reference, in whole ticks.
  max = min = 10000;
  TickSymmetricRange(s, 10000, &max, &min);
  EXPECT_EQ(max, 10050);
  EXPECT_EQ(min, 9950);
  // Limits bound the range.
  s.m_quote[10] = 11000;
  s.m_quote[11] = 9000;
  max = 10900, min = 9950;
  TickSymmetricRange(s, 10000, &max, &min);
  EXPECT_EQ(max, 11000);
  EXPECT_EQ(min, 9000);
  max = 11200, min = 9500;
  TickWidenRange(s, &max, &min);
  EXPECT_EQ(max, 11000);
  EXPECT_EQ(min, 9450);  // 9452 down to the tick below
  // The padded data range of a single price: a tick either side.
  max = min = 10000;
  EXPECT_TRUE(TickPaddedDataRange(s, &max, &min));
  EXPECT_EQ(max, 10005);
  EXPECT_EQ(min, 9995);
  max = min = 0;
  EXPECT_FALSE(TickPaddedDataRange(s, &max, &min));
  // Percent range: exact, and in whole ticks inside the percentage.
  EXPECT_TRUE(TickPercentRange(s, 10003, 5, TRUE, &max, &min));
  EXPECT_EQ(max, 10503);
  EXPECT_EQ(min, 9502);
  EXPECT_TRUE(TickPercentRange(s, 10003, 5, FALSE, &max, &min));
  EXPECT_EQ(max, 10500);
  EXPECT_EQ(min, 9505);
}

TEST(TickChartPriceRangeTest, Type17RoundsToTenTicks) {
  CTickTableSource s = Stock();
  s.m_type = 17;
  s.m_bands = {{0, 1}};
  int max = 1234, min = 1180;
  TickType17Round(s, &max, &min);
  EXPECT_EQ(max, 1240);
  EXPECT_EQ(min, 1170);  // a multiple of ten moves one step down
  max = 1203, min = 1201;
  TickType17Round(s, &max, &min);
  EXPECT_EQ(max, 1210 + 5);  // under 20 ticks apart: half a step more either side
  EXPECT_EQ(min, 1200 - 5);
  int a = 123456, b = 120001;
  TickRoundToPowerStep(&a, &b);
  EXPECT_EQ(a, 123500);
  EXPECT_EQ(b, 120000);
}

// A day of minute records for the range computation.
TickRangeInput RangeInput(const CTickTableSource& s, int yScale) {
  TickRangeInput in;
  in.src = &s;
  in.set.yScale = yScale;
  return in;
}

TEST(TickChartPriceRangeTest, DaysAndScaleSettings) {
  struct Case {
    const char* what;
    int type;
    int ref;
    int up, down;
    int high, low;  // minute data; FIELD_NO_VALUE: no records
    int yScale;
    BOOL ok;
    int max, min;
    int trade = FIELD_NO_VALUE;  // the first trade of list 1
  } cases[] = {
      // Flat day, symmetric: 100.50 / 99.50, widened by half a percent and a tick.
      {"flat day", 1, 10000, FIELD_NO_VALUE, FIELD_NO_VALUE, FIELD_NO_VALUE, FIELD_NO_VALUE, 5,
       TRUE, 10105, 9895},
      // Limit-up day on the limit scale: the limits themselves.
      {"limit-up day, limit scale", 1, 10000, 11000, 9000, 11000, 10000, 1, TRUE, 11000, 9000},
      // The same day on the symmetric scale: clamped to the limits after widening.
      {"limit-up day, symmetric", 1, 10000, 11000, 9000, 11000, 10000, 5, TRUE, 11000, 9000},
      // An index by percent steps: 2 % around 100.00, widened and rounded to tens.
      {"index by steps", 2, 10000, FIELD_NO_VALUE, FIELD_NO_VALUE, 10150, 9900, 1, TRUE, 10260,
       9750},
      // No reference and no trades: the range stays reset.
      {"missing reference", 1, FIELD_NO_VALUE, FIELD_NO_VALUE, FIELD_NO_VALUE, FIELD_NO_VALUE,
       FIELD_NO_VALUE, 5, FALSE, FIELD_NO_VALUE, kReset},
      // No field 6 but a first trade at 99.50: the 2 % band around it, half 200 in whole ticks.
      {"missing field 6, first trade stands in", 1, FIELD_NO_VALUE, FIELD_NO_VALUE, FIELD_NO_VALUE,
       10000, 9900, 5, TRUE, 10205, 9700, 9950},
  };
  for (const Case& c : cases) {
    CTickTableSource s = Stock(c.ref);
    s.m_type = c.type;
    if (c.up != FIELD_NO_VALUE) s.m_quote[10] = c.up;
    if (c.down != FIELD_NO_VALUE) s.m_quote[11] = c.down;
    if (c.high != FIELD_NO_VALUE) s.AddMinute(32460, c.high, c.high, c.low);
    if (c.trade != FIELD_NO_VALUE) s.AddTick(32460, c.trade);
    int max = FIELD_NO_VALUE, min = kReset;
    BOOL changed = FALSE;
    EXPECT_EQ(TickCalcPriceRange(RangeInput(s, c.yScale), &max, &min, &changed), c.ok) << c.what;
    EXPECT_EQ(max, c.max) << c.what;
    EXPECT_EQ(min, c.min) << c.what;
    EXPECT_EQ(changed, c.ok) << c.what;
  }
}

TEST(TickChartPriceRangeTest, TimeAxisRangeOnlyGrows) {
  CTickTableSource s = Stock();
  s.m_type = 2;  // percent steps of an index
  s.AddMinute(32460, 10100, 10150, 9900);
  TickRangeInput in = RangeInput(s, 1);
  int max = FIELD_NO_VALUE, min = kReset;
  BOOL changed = FALSE;
  TickCalcPriceRange(in, &max, &min, &changed);
  EXPECT_EQ(max, 10260);
  EXPECT_EQ(min, 9750);
  // A new low of 96.00 takes the 5 % step: both bounds grow, and the change is reported.
  s.AddMinute(32520, 9700, 9710, 9600);
  TickCalcPriceRange(in, &max, &min, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(max, 10560);
  EXPECT_EQ(min, 9450);
  // Data that would give a smaller range keeps the old bounds.
  s.m_lists[50].clear();
  s.AddMinute(32460, 10000, 10010, 9990);
  TickCalcPriceRange(in, &max, &min, &changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(max, 10560);
  EXPECT_EQ(min, 9450);
  // In tick mode the range follows the data both ways.
  in.set.tickMode = TRUE;
  s.AddTick(32460, 10000);
  TickCalcPriceRange(in, &max, &min, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(max, 10260);
  EXPECT_EQ(min, 9750);
}

TEST(TickChartPriceRangeTest, CdpLevelsWidenTheDataAndShareLabels) {
  CTickTableSource s = Stock();
  s.m_exch = 3;
  s.AddMinute(32460, 10000, 10100, 9900);
  TickRangeInput in = RangeInput(s, 3);
  in.set.showCDP = TRUE;
  in.cdp[0] = 10400;
  in.cdp[3] = 9700;
  int max = FIELD_NO_VALUE, min = kReset;
  EXPECT_TRUE(TickDataRange(in, &max, &min));
  EXPECT_EQ(max, 10400);
  EXPECT_EQ(min, 9700);
  // Limits known on a listed exchange: only the levels between them count.
  s.m_exch = 1;
  s.m_quote[10] = 10300;
  s.m_quote[11] = 9800;
  in.cdp[1] = 10200;
  EXPECT_TRUE(TickDataRange(in, &max, &min));
  EXPECT_EQ(max, 10200);
  EXPECT_EQ(min, 9900);

  // Items name their level (letter case ignored) and carry a decimal value.
  const std::string levelNames[4] = {"AH", "NH", "NL", "AL"};
  TickCdpLevel items[4];
  EXPECT_TRUE(TickApplyCdpItem(s, levelNames, {"nh", "high"}, "102.004", items));
  EXPECT_FALSE(TickApplyCdpItem(s, levelNames, {"XX", "other"}, "1", items));
  EXPECT_EQ(items[1].value, 10200);
  EXPECT_EQ(items[1].priceText, "102.00");
  EXPECT_EQ(items[1].label, "high");
  EXPECT_EQ(items[0].value, FIELD_NO_VALUE);

  TickCdpLevel levels[4];
  const char* names[4] = {"AH", "NH", "NL", "AL"};
  const int prices[4] = {10400, 10200, 10200, 10200};
  for (int i = 0; i < 4; ++i) {
    levels[i].value = prices[i];
    levels[i].label = names[i];
  }
  TickMergeCdpLabels(levels);
  EXPECT_EQ(levels[0].label, "AH");
  EXPECT_EQ(levels[1].label, "AL\nNL\nNH");
  EXPECT_EQ(levels[2].label, "AL\nNL\nNH");
  EXPECT_EQ(levels[3].label, "AL\nNL\nNH");
}

TEST(TickChartPriceGridTest, PricesMapToRowsAndBack) {
  const RECT area{0, 0, 50, 181};  // rows 0..180
  EXPECT_EQ(TickYOfPrice(10000, area, area, 0, 10200, 9800, TRUE), 90);
  EXPECT_EQ(TickYOfPrice(10200, area, area, 0, 10200, 9800, TRUE), 0);
  EXPECT_EQ(TickYOfPrice(9800, area, area, 0, 10200, 9800, TRUE), 180);
  EXPECT_EQ(TickYOfPrice(11000, area, area, 0, 10200, 9800, TRUE), 0);  // clamped
  EXPECT_EQ(TickYOfPrice(10000, area, area, 0, 10000, 10000, TRUE), 0);
  EXPECT_DOUBLE_EQ(TickPriceOfY(90, area, area, 0, 10200, 9800, TRUE), 10000);
  EXPECT_DOUBLE_EQ(TickYOfPriceD(10001, area, area, 0, 10200, 9800, TRUE), 90 - 0.45);

  // Split at 10000: above 100 price units over rows 0..30, below 300 over rows 30..180.
  RECT up{}, low{};
  int split = 0;
  ASSERT_TRUE(TickSplitRow(1, 10000, 10100, 9700, area, 0, &up, &low, &split));
  EXPECT_EQ(split, 45);  // 180 x (1/3) / (4/3)
  EXPECT_EQ(up.bottom, 46);
  EXPECT_EQ(low.top, 45);
  EXPECT_EQ(TickYOfPrice(10000, up, low, 10000, 10100, 9700, FALSE), 45);
  EXPECT_EQ(TickYOfPrice(10100, up, low, 10000, 10100, 9700, FALSE), 0);
  EXPECT_EQ(TickYOfPrice(9850, up, low, 10000, 10100, 9700, FALSE), 113);
  EXPECT_EQ(TickYOfPrice(9700, up, low, 10000, 10100, 9700, FALSE), 180);
  for (int y : {0, 20, 45, 100, 180}) {
    const double p = TickPriceOfY(y, up, low, 10000, 10100, 9700, FALSE);
    EXPECT_NEAR(TickYOfPriceD(p, up, low, 10000, 10100, 9700, FALSE), y, 1e-9) << y;
  }
  // A maximum on the split stays on the split row.
  EXPECT_EQ(TickYOfPrice(10000, up, low, 10000, 10000, 9700, FALSE), 45);
  // A centre above the maximum (every trade below the reference) splits just above the area;
  // one over a single price (maximum = minimum) divided by zero.
  for (int max : {9900, 9700, 9600}) EXPECT_EQ(TickSplitY(1, 10000, max, 9600, area), -1) << max;
  // "ShowMaxMinPrice" takes a font height off top and bottom first.
  ASSERT_TRUE(TickSplitAreas(area, 12, &up, &low, 90));
  EXPECT_EQ(up.top, 12);
  EXPECT_EQ(low.bottom, 169);
  EXPECT_FALSE(TickSplitAreas(RECT{0, 0, 50, 20}, 10, &up, &low, 5));
}

TEST(TickChartPriceGridTest, StepsAndCapacity) {
  int step = 0, count = 0;
  // 40 ticks of 5 over 5 lines: 40, 45, 50 give 4 lines, 55 gives 3.
  EXPECT_TRUE(TickStepWithin(40, 5, 5, 3, 10200, 10000, &step, &count));
  EXPECT_EQ(step, 55);
  EXPECT_EQ(count, 3);
  EXPECT_FALSE(TickStepWithin(0, 5, 5, 3, 10200, 10000, &step, &count));
  // Many lines: the step is multiplied.
  EXPECT_TRUE(TickStepWithin(1000, 1, 1, 3, 1000, 0, &step, &count));
  EXPECT_EQ(step, 1000);
  EXPECT_TRUE(TickStepWithin(100, 100, 1, 3, 100, 0, &step, &count));
  EXPECT_EQ(step, 33);
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(TickLineCapacity(RECT{0, 0, 10, 90}, 14, &count));
  EXPECT_EQ(count, 5);
  EXPECT_TRUE(TickLineCapacity(RECT{0, 0, 10, 10}, 14, &count));
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(TickLineCapacityPositive(RECT{0, 0, 10, 10}, 14, &count));
}

TEST(TickChartPriceGridTest, ReferenceGridAroundTheReference) {
  CTickTableSource s = Stock();
  TickGridInput in;
  in.src = &s;
  in.priceMax = 10200;
  in.priceMin = 9800;
  in.scaleKind = 3;
  in.area = RECT{0, 0, 100, 180};
  in.lineHeight = 14;
  int grid[10], overlay = 0;
  ASSERT_TRUE(TickCalcPriceGrid(in, grid, &overlay));
  // Split row 89: above at rows 65, 41, 16 and the top; below 114, 139 and the bottom
  // (9835 at row 164 is too near the bottom).
  const int expect[10] = {10000, 10055, 10110, 10165,          10200,
                          9945,  9890,  9800,  FIELD_NO_VALUE, FIELD_NO_VALUE};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(grid[i], expect[i]) << i;
  EXPECT_EQ(overlay, -1);
  in.volumeMode = 2;
  TickCalcPriceGrid(in, grid, &overlay);
  EXPECT_EQ(overlay, 180 - 180 / 3);

  // A flat range on the percent scale shows one line; otherwise none.
  in.priceMax = in.priceMin = 10000;
  in.scaleKind = 4;
  EXPECT_TRUE(TickCalcPriceGrid(in, grid, &overlay));
  EXPECT_EQ(grid[0], 10000);
  EXPECT_EQ(grid[1], FIELD_NO_VALUE);
  in.scaleKind = 3;
  EXPECT_FALSE(TickCalcPriceGrid(in, grid, &overlay));
  EXPECT_EQ(grid[0], FIELD_NO_VALUE);
  in.priceMax = FIELD_NO_VALUE;  // a range still reset
  in.priceMin = kReset;
  EXPECT_FALSE(TickCalcPriceGrid(in, grid, &overlay));
  EXPECT_EQ(grid[0], FIELD_NO_VALUE);
  in.src = nullptr;
  EXPECT_FALSE(TickCalcPriceGrid(in, grid, &overlay));
}

TEST(TickChartPriceGridTest, IndexAndType17Grids) {
  CTickTableSource idx = Stock(1234567);  // an index at 12345.67
  idx.m_type = 2;
  idx.m_bands = {{0, 1}};
  TickGridInput in;
  in.src = &idx;
  in.priceMax = 1260000;
  in.priceMin = 1210000;
  in.area = RECT{0, 0, 100, 200};
  in.lineHeight = 14;
  int grid[10], overlay = 0;
  ASSERT_TRUE(TickCalcPriceGrid(in, grid, &overlay));
  // Steps of 1000 (the unit of a seven-digit price) from the reference rounded to it,
  // 1235000; the center's own row lies on the split, one row above the first check.
  EXPECT_EQ(grid[0], 1242000);
  for (int i = 0; i < 10 && grid[i] != FIELD_NO_VALUE; ++i) {
    EXPECT_EQ(grid[i] % 1000, 0) << i;
    EXPECT_NE(grid[i], 1235000) << i;
  }

  CTickTableSource t17 = Stock(500);
  t17.m_type = 17;
  t17.m_decimals = 2;
  t17.m_bands = {{0, 1}};
  in.src = &t17;
  in.priceMax = 600;
  in.priceMin = 400;
  ASSERT_TRUE(TickCalcPriceGrid(in, grid, &overlay));
  for (int i = 0; i < 10 && grid[i] != FIELD_NO_VALUE; ++i) {
    EXPECT_GE(grid[i], 400) << i;
    EXPECT_LE(grid[i], 600) << i;
    EXPECT_EQ(grid[i] % 10, 0) << i;
  }
  EXPECT_EQ(grid[0], 400);

  BOOL addZero = FALSE;
  auto texts = TickPriceLabelTexts(nullptr, grid, 0, 0, 1, 1, &addZero);
  EXPECT_TRUE(addZero);
  ASSERT_EQ(texts.size(), 1u);
  CTickTableSource s = Stock();
  const int g[10] = {10000,          10500,          FIELD_NO_VALUE, FIELD_NO_VALUE,
                     FIELD_NO_VALUE, FIELD_NO_VALUE, FIELD_NO_VALUE, FIELD_NO_VALUE,
                     FIELD_NO_VALUE, FIELD_NO_VALUE};
  texts = TickPriceLabelTexts(&s, g, 10500, 9500, 1, 1, &addZero);
  EXPECT_EQ(texts, (std::vector<std::string>{"100.00", "105.00"}));
  texts = TickPriceLabelTexts(&s, g, 10500, 9500, 2, 1, &addZero);
  EXPECT_EQ(texts, (std::vector<std::string>{"0.00%", "5.00%"}));
}

}  // namespace
