// The strategy order view's K-line chart: its bar slots, the empty slots right of the newest bar
// and the visible bars they give, its settings, and its tool areas' names.
#include "qo/alert/StrategyKChart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qo/tick/TickKLineRules.h"
#include "win/RuntimeClass.h"

namespace {

TEST(StrategyKChartRulesTest, SlotsMarginsAndTheVisibleBars) {
  struct SlotCase {
    int width, slots;
  } slots[] = {{329, 41}, {332, 42}, {328, 41}, {4, 1}, {0, 1}};
  for (const SlotCase& c : slots)
    EXPECT_EQ(strategykchart::CalcBarSlots(c.width), c.slots) << c.width;
  struct MarginCase {
    int slots;
    bool tick;
    int margin;
  } margins[] = {{50, true, 10}, {50, false, 2}, {3, true, 0}, {3, false, 2},
                 {2, true, 1},   {1, false, 0}};
  for (const MarginCase& c : margins)
    EXPECT_EQ(strategykchart::CalcRightMargin(c.slots, c.tick), c.margin) << c.slots;

  // 500 daily bars in a chart area 329 wide: bars 461 to 499 and two empty slots.
  const int n = strategykchart::CalcBarSlots(329);
  const tickkline::VisibleRange r =
      tickkline::CalcVisibleRange(500, n, strategykchart::CalcRightMargin(n, false));
  EXPECT_EQ(r.first, 461);
  EXPECT_EQ(r.last, 501);
}

TEST(StrategyKChartRulesTest, SettingsStartDailyAndCopyTheirOwnFields) {
  std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CStrategyKChartModeData"));
  auto* data = dynamic_cast<CStrategyKChartModeData*>(made.get());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetFreq(), 8);
  EXPECT_EQ(data->GetDrawOption(), 1);
  data->SetFreq(9);
  CStrategyKChartModeData copy;
  copy.CopyFrom(*data);
  EXPECT_EQ(copy.GetFreq(), 9);
  EXPECT_NE(CRuntimeClass::FromName("CStrategyKChart"), nullptr);
}

TEST(StrategyKChartRulesTest, ToolAreasByName) {
  CStrategyKChart chart;
  std::string name;
  ASSERT_TRUE(chart.GetAreaKey(1, &name));
  EXPECT_EQ(name, "2001,5,10,2,1");
  chart.NormalizeAreaKey(&name);
  EXPECT_EQ(name, "2001,5,10,2");
  EXPECT_EQ(chart.FindAreaByKey("2001,5,10,2,1", false), 1);
  EXPECT_EQ(chart.FindAreaByKey("2", false), 0);
  EXPECT_EQ(chart.FindAreaByKey("1001,6", false), 0);
  EXPECT_EQ(chart.GetToolKindMask(), 4097);
  EXPECT_FALSE(chart.CanUseTool(1)) << "the chart takes no drawing tool";
}

}  // namespace
