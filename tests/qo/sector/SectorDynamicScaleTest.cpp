// The dynamic chart's geometry: the axes' places, the value-to-pixel mapping, the axis labels and
// the bubbles' radii, against values worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qo/sector/SectorDynamicScale.h"

namespace {

using namespace sectordyn;

constexpr int kLabelWidth = 50;

Scale ScaleOf(const CRect& plot, double xMin, double xMax, double yMin, double yMax, int mode) {
  Scale s;
  s.plot = plot;
  s.m_xMin = xMin;
  s.m_xMax = xMax;
  s.m_yMin = yMin;
  s.m_yMax = yMax;
  PlaceAxes(s, mode, kLabelWidth);
  return s;
}

TEST(SectorDynamicScaleTest, ThePlotLeavesRoomForTheTabs) {
  EXPECT_EQ(PlotOfClient(CRect(0, 0, 500, 300)), CRect(10, 10, 490, 270));
}

TEST(SectorDynamicScaleTest, TheAxesStandWhereTheRangesPutThem) {
  struct Case {
    const char* what;
    double xMin, xMax;
    int mode;
    int axisX;
  };
  // A 400-pixel plot from x 10; the zero line at yMax / (yMax - yMin) of the height.
  const Case cases[] = {
      {"shares: the axis a label's width in", 0, 3, 0, 60},
      {"group shares alike", 0, 3, 2, 60},
      {"a symmetric change range: the middle", -1.5, 1.5, 1, 210},
      // x0 = 1.5 / 31.5 x 400 + 10 = 29, closer to the left edge than a label: moved right of it.
      {"every share above its reference", -1.5, 30, 1, 29 + kLabelWidth},
      // x0 = 30 / 31.5 x 400 + 10 = 390: moved left of the right edge.
      {"every share below its reference", -30, 1.5, 3, 390 - kLabelWidth},
  };
  for (const Case& c : cases) {
    const Scale s = ScaleOf(CRect(10, 10, 410, 210), c.xMin, c.xMax, -3, 1, c.mode);
    EXPECT_EQ(s.m_axisX, c.axisX) << c.what;
    EXPECT_EQ(s.m_axisY, 10 + 50) << c.what;
  }
}

TEST(SectorDynamicScaleTest, ValuesMapOntoThePlotsEdges) {
  const Scale s = ScaleOf(CRect(10, 10, 410, 210), -1.5, 3, -2, 2, 1);
  EXPECT_EQ(MapX(s, 0), s.m_axisX);
  EXPECT_EQ(MapX(s, 3), 410);
  EXPECT_EQ(MapX(s, -1.5), 10);
  EXPECT_EQ(MapY(s, 0), s.m_axisY);
  EXPECT_EQ(MapY(s, 2), 10);
  EXPECT_EQ(MapY(s, -2), 210);
}

TEST(SectorDynamicScaleTest, LabelsStandSymmetricAboutTheMiddleAxis) {
  const Scale s = ScaleOf(CRect(10, 10, 410, 210), -1.5, 1.5, -2, 2, 1);
  std::vector<AxisLabel> xs, ys;
  // Label text 40 x 12: a step of 2 x 40 x 1.5 / 200 = 0.6, below 1, so 1 percent.
  BuildAxisLabels(s, 40, 12, xs, ys);
  // Inside the plot (the drawing skips the others, here -2% left of it).
  std::vector<AxisLabel> shown;
  for (const AxisLabel& l : xs)
    if (s.plot.PtInRect(CPoint(l.x, l.y))) shown.push_back(l);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "-1%");
  EXPECT_EQ(shown[1].text, "0%");
  EXPECT_EQ(shown[2].text, "1%");
  EXPECT_EQ(shown[1].x, s.m_axisX);
  // Mapped pixels truncate toward zero: a pixel apart at most.
  EXPECT_NEAR(s.m_axisX - shown[0].x, shown[2].x - s.m_axisX, 1);
  for (const AxisLabel& l : xs) EXPECT_EQ(l.y, s.m_axisY);
  // Vertical: a step of 2 x 12 x 4 / 200 = 0.48 -> 1, from -2 while below 2.
  std::vector<std::string> texts;
  for (const AxisLabel& l : ys) texts.push_back(l.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"-2.00%", "-1.00%", "0.00%", "1.00%"}));
  EXPECT_EQ(ys[2].y, s.m_axisY);
}

TEST(SectorDynamicScaleTest, WideRangesStepAtWholePercents) {
  const Scale s = ScaleOf(CRect(0, 0, 460, 200), 0, 30, -1, 1, 0);
  std::vector<AxisLabel> xs, ys;
  // Step 2 x 40 x 30 / 410 = 5.85 -> 6: 0, 6, ... 30.
  BuildAxisLabels(s, 40, 12, xs, ys);
  ASSERT_EQ(xs.size(), 6u);
  EXPECT_EQ(xs.front().text, "0%");
  EXPECT_EQ(xs.back().text, "30%");
  EXPECT_EQ(xs.back().x, 460);
}

TEST(SectorDynamicScaleTest, ABubblesAreaFollowsItsShareOfTheMarket) {
  const CRect wide(0, 0, 400, 200);  // aspect 2: a twenty-fourth of the plot
  // sqrt(80000 / 24 x 0.25 / pi) = 16.29
  EXPECT_EQ(GetBubbleRadius(wide, 250, 1000), 16);
  const CRect square(0, 0, 200, 200);                  // aspect 1: a sixteenth
  EXPECT_EQ(GetBubbleRadius(square, 1000, 1000), 28);  // sqrt(40000 / 16 / pi) = 28.2
  EXPECT_EQ(GetBubbleRadius(square, 1, 1e9), 2) << "at least 2";
  EXPECT_EQ(GetBubbleRadius(square, 0, 1000), 0);
  EXPECT_EQ(GetBubbleRadius(square, 100, 0), 0);
  EXPECT_EQ(GetBubbleRadius(square, 100, -2147483648.0), 0);
}

TEST(SectorDynamicScaleTest, ABubbleNearAnEdgeShrinksToTouchIt) {
  const CRect plot(10, 10, 410, 210);
  EXPECT_EQ(FitBubbleRadius(10, 200, 100, plot), 20) << "doubled in the open";
  const int r = FitBubbleRadius(10, 15, 100, plot);
  EXPECT_EQ(15 - r, plot.left) << "touches the left edge";
  EXPECT_EQ(FitBubbleRadius(30, 200, 200, plot), 10) << "the bottom";
}

TEST(SectorDynamicScaleTest, TheColoursRepeatAfterThirty) {
  EXPECT_EQ(BubbleColour(0), 0x1B75BCu);
  EXPECT_EQ(BubbleColour(11), BubbleColour(19));
  EXPECT_EQ(BubbleColour(30), BubbleColour(0));
}

}  // namespace
