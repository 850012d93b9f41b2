// The drawing tools' shared geometry and statistics: a line through a rectangle, the near-line
// and band hit tests, and the regression helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "qo/chart/BaseTool.h"
#include "support/UiTest.h"
#include "win/Gdi.h"
#include "win/UiThread.h"

TEST(BaseToolGeometryTest, LineThroughTheRectangleEndsOnItsEdges) {
  struct Case {
    const char* name;
    POINT pt, dir;
    POINT a, b;
  };
  // The first end is the left one, or the top one for an upright line. Steep case: from (50, 25)
  // along (10, 10), 25 pixels up reaches the top edge at x 25 and 25 down the bottom edge at x 75.
  const Case cases[] = {
      {"level: full width", {30, 20}, {10, 0}, {0, 20}, {100, 20}},
      {"upright: full height", {30, 20}, {0, 5}, {30, 0}, {30, 50}},
      {"steep, falling right", {50, 25}, {10, 10}, {25, 0}, {75, 50}},
      {"shallow: left and right edges", {50, 25}, {100, 10}, {0, 20}, {100, 30}},
      {"rising right", {50, 25}, {10, -10}, {25, 50}, {75, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // xb, yb carry the point in and the second end out; xa, ya are only filled.
    int xa = 0, ya = 0, xb = c.pt.x, yb = c.pt.y;
    CBaseTool::ClipLineToRect(&xa, &ya, &xb, &yb, c.dir.x, c.dir.y, 0, 0, 100, 50);
    EXPECT_EQ(CPoint(xa, ya), CPoint(c.a));
    EXPECT_EQ(CPoint(xb, yb), CPoint(c.b));
  }
}

// The cases fit a tolerance counted per axis: (20, 24) is 2 from (22, 22) both ways and hits,
// while (20, 25) is at least 2.5 off in one axis.
TEST(BaseToolGeometryTest, NearLineWithinTwoPixels) {
  struct Case {
    const char* name;
    int dx, dy, px, py;
    bool near;
  };
  const Case cases[] = {
      {"2 beside an upright line", 0, 10, 52, 30, true},
      {"3 beside an upright line", 0, 10, 53, 30, false},
      {"2 beside a level line", 10, 0, 80, 2, true},
      {"3 beside a level line", 10, 0, 80, -3, false},
      {"on a sloped line far from its point", 10, 10, 250, 250, true},
      {"inside the sloped band", 10, 10, 20, 24, true},
      {"outside the sloped band", 10, 10, 20, 25, false},
      {"by the anchor itself", 10, 3, 2, -2, true},
      {"no direction: one coordinate close", 0, 0, 2, 40, true},
      {"no direction: both far", 0, 0, 3, 40, false},
  };
  for (const Case& c : cases) {
    // The line passes (50, 0) for the upright case, (0, 0) otherwise.
    const int x0 = c.dx == 0 && c.dy != 0 ? 50 : 0;
    EXPECT_EQ(CBaseTool::IsPointNearLine(c.dx, c.dy, x0, 0, c.px, c.py) != FALSE, c.near) << c.name;
  }
}

TEST(BaseToolGeometryTest, SegmentBandHitsBetweenItsEndsOnly) {
  win::EnsureUiApp();
  CRgn band;
  ASSERT_TRUE(CBaseTool::MakeLineRegion(nullptr, 10, 10, 50, 10, &band));
  EXPECT_TRUE(band.PtInRegion(30, 10));
  EXPECT_TRUE(band.PtInRegion(10, 10));
  // Ten pixels past the end misses, whereas the near-line test above treats its line as endless.
  EXPECT_FALSE(band.PtInRegion(60, 10));
  EXPECT_FALSE(band.PtInRegion(30, 13));
  // A region already made is not replaced.
  EXPECT_FALSE(CBaseTool::MakeLineRegion(nullptr, 0, 0, 5, 5, &band));
  CRgn steep;
  ASSERT_TRUE(CBaseTool::MakeLineRegion(nullptr, 20, 10, 22, 60, &steep));
  // At y 35 the line is at x 21, so this point is on it and x 26 is 5 away.
  EXPECT_TRUE(steep.PtInRegion(21, 35));
  EXPECT_FALSE(steep.PtInRegion(26, 35));
}

TEST(BaseToolGeometryTest, StatisticsOfTheRegression) {
  const double x[] = {1, 2, 3};
  const double y[] = {2, 4, 6};
  double out = 0;
  ASSERT_TRUE(CBaseTool::Mean(x, 3, &out));
  EXPECT_DOUBLE_EQ(out, 2);
  EXPECT_FALSE(CBaseTool::Mean(x, 0, &out));
  ASSERT_TRUE(CBaseTool::Covariance(x, y, 3, &out));
  // Divides by n - 1: the products about the means 2 and 4 add up to 4, and 4 / 2 is 2. One sample
  // would divide by zero, hence the refusal.
  EXPECT_DOUBLE_EQ(out, 2);
  EXPECT_FALSE(CBaseTool::Covariance(x, y, 1, &out));
  const double s[] = {2, 4, 4, 4, 5, 5, 7, 9};
  ASSERT_TRUE(CBaseTool::StdDev(s, 8, &out));
  // The mean is 5 and the squared deviations add up to 32, again over n - 1.
  EXPECT_DOUBLE_EQ(out, std::sqrt(32.0 / 7));
  // With true it computes 2 * 3 + 1 = 7; with false it solves for x, (7 - 1) / 2 = 3, which a zero
  // slope makes impossible.
  ASSERT_TRUE(CBaseTool::EvalLine(2, 1, 3, &out, true));
  EXPECT_DOUBLE_EQ(out, 7);
  ASSERT_TRUE(CBaseTool::EvalLine(2, 1, 7, &out, false));
  EXPECT_DOUBLE_EQ(out, 3);
  EXPECT_FALSE(CBaseTool::EvalLine(0, 1, 7, &out, false));
}
