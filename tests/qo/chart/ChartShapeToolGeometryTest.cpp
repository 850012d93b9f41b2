// The analysis tools' geometry by hand: the retracement levels and labels, the Fibonacci time
// zones, arcs and fan lines, the Gann rays, the regression channel, the arrow outline and the
// comment's word wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "qo/chart/FiboTools.h"
#include "qo/chart/MarkTools.h"
#include "qo/chart/RegressionTool.h"
#include "qo/chart/TextTool.h"
#include "win/Dc.h"

namespace {

// Calls the tools' geometry functions directly with hand-picked anchors and compares the results
// with numbers worked out beforehand, so no chart, mouse input or drawing is involved. Most tests
// walk a table of cases, and SCOPED_TRACE names the failing row. The tests share no state and can
// run in any order. ASSERT stands where later lines use the output of a call that may return
// false; EXPECT lets the remaining rows run. SameXY exists because a plain POINT has no equality
// operator for EXPECT_EQ to use.
bool SameXY(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

}  // namespace

TEST(FibRetracementLevels, RatiosValuesAndLabels) {
  struct Case {
    int i;
    const char* ratio;
    double value;  // of a swing from 100 (later) to 200 (earlier)
  };
  const Case cases[] = {{0, "0", 100},         {1, "0.236", 123.6}, {2, "0.382", 138.2},
                        {3, "0.500", 150},     {4, "0.618", 161.8}, {5, "1.000", 200},
                        {6, "1.618", 261.8},   {7, "2.618", 361.8}, {8, "4.236", 523.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.i);
    EXPECT_EQ(fibo::RatioText(fibo::kLevels[c.i]), c.ratio);
    // The level is the later value plus the ratio times the way back to the earlier one: 100 +
    // 0.618 * 100 = 161.8. With the ends swapped it is 200 - 61.8 = 138.2, which is 300 - 161.8.
    EXPECT_NEAR(fibo::LevelValue(100, 200, c.i), c.value, 1e-9);
    // Downward swings mirror the levels.
    EXPECT_NEAR(fibo::LevelValue(200, 100, c.i), 300 - c.value, 1e-9);
  }
  EXPECT_EQ(fibo::LevelLabel("123.60", "0.236"), "123.60 ( 0.236)");
  // Without a ratio the brackets go too, leaving the bare value.
  EXPECT_EQ(fibo::LevelLabel("123.60", ""), "123.60");
}

TEST(FibTimeZones, LinesStandOnFibonacciBarCountsAndEvenOnesCarryLabels) {
  struct Case {
    const char* name;
    int spacing;
    // Maps an x to its bar. The count moves on only when this result changes, so it decides the
    // spacing of the lines, not the pixel step alone.
    std::function<int(int)> barAt;
    std::vector<int> xs;
  };
  // The anchor's own bar counts as 1, so number f stands f - 1 bars on. At three pixels a bar, 8
  // gives 10 + 7 * 3 = 31 and 21 gives 70; 34 would give 109, past the right edge at 100.
  const std::vector<Case> cases = {
      {"one pixel per bar", 1, [](int x) { return x; }, {10, 11, 12, 14, 17, 22, 30, 43, 64, 98}},
      {"three pixels per bar", 3, [](int x) { return x / 3; }, {10, 13, 16, 22, 31, 46, 70}},
      // Two steps on one bar count once.
      {"steps within a bar", 1, [](int x) { return x / 2; }, {10, 12, 14, 18, 24, 34, 50, 76}},
      {"below one pixel", 0, [](int x) { return x; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<fibo::ZoneLine> lines = fibo::ZoneLines(10, 100, c.spacing, c.barAt);
    std::vector<int> xs;
    for (const fibo::ZoneLine& line : lines) xs.push_back(line.x);
    EXPECT_EQ(xs, c.xs);
    // Must be at least as long as the longest xs list above, now ten, because the loop indexes it
    // by the number of lines returned.
    const int fibs[] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89};
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].nFib, fibs[i]);
  }
  std::vector<int> labelled;
  for (int f : {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144})
    if (fibo::ZoneHasLabel(f)) labelled.push_back(f);
  EXPECT_EQ(labelled, (std::vector<int>{2, 8, 34, 144}));
}

TEST(FibArcs, HalfCirclesFaceTheEarlierAnchor) {
  struct Case {
    const char* name;
    POINT L;
    POINT R;
    POINT start, end;
  };
  // D = 100 (and 50 for the last), ratio 0.5.
  const Case cases[] = {
      {"same height: left half", {0, 100}, {100, 100}, {100, 50}, {100, 150}},
      {"earlier above: upper half", {40, 20}, {100, 100}, {150, 100}, {50, 100}},
      {"earlier below: lower half", {40, 180}, {100, 100}, {50, 100}, {150, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // R is the centre and the radius is the ratio times the distance L-R. For L (40, 20) the sides
    // are 60 and 80, so the distance is 100 and the radius 50. GDI draws arcs counterclockwise by
    // default, so swapping start and end picks the other half.
    const fibo::HalfArc arc = fibo::ArcFor(c.L, c.R, 0.5);
    EXPECT_TRUE(arc.bDrawn);
    EXPECT_EQ(arc.box, CRect(50, 50, 150, 150));
    EXPECT_TRUE(SameXY(arc.start, c.start));
    EXPECT_TRUE(SameXY(arc.end, c.end));
  }
  // 0.382 of 100 is cut to 38.
  EXPECT_EQ(fibo::ArcFor({0, 100}, {100, 100}, 0.382).box, CRect(61, 61, 138, 138));
  // Coinciding anchors give no radius.
  EXPECT_FALSE(fibo::ArcFor({100, 100}, {100, 100}, 0.5).bDrawn);
  // The region: a ring around each circle on the half facing L, and the band along L-R. Points
  // on the 0.5 circle (its box not cut) are in it, points 4 pixels off every circle are not;
  // off the band's rows.
  const POINT L{0, 100}, R{100, 100};
  CRgn region;
  ASSERT_TRUE(fibo::ArcRegion(L, R, &region));
  int on = 0, off = 0;
  for (int y = 30; y < 171; ++y)
    for (int x = 30; x < 171; ++x) {
      // The band along L-R lies on these rows and would make points far from every circle count as
      // inside.
      if (std::abs(y - R.y) <= 2) continue;
      const double d = std::hypot(x - R.x, y - R.y);
      double nearest = 1e9;
      for (double k : fibo::kArcFanRatios) nearest = std::min(nearest, std::abs(d - 100 * k));
      const bool in = region.PtInRegion(x, y) != FALSE;
      if (x <= R.x && std::abs(d - 50) <= 0.5) {
        EXPECT_TRUE(in) << x << "," << y;
        ++on;
      }
      // Points between 0.5 and 4 pixels from a circle are left unchecked on L's side, so the
      // ring's exact width is not fixed here.
      if (x > R.x + 1 || nearest >= 4) {
        EXPECT_FALSE(in) << x << "," << y;
        ++off;
      }
    }
  // The counts guard against a scan that checks next to nothing. The half circle of radius 50 is
  // about 157 pixels long, and the columns right of R alone give 69 * 136 = 9384 outside points.
  EXPECT_GT(on, 80);
  EXPECT_GT(off, 5000);
  CRgn none;
  // Anchors on one x have no side to face, so the call reports failure.
  EXPECT_FALSE(fibo::ArcRegion({100, 20}, {100, 100}, &none));
}

TEST(FibFanLines, EndAtTheEdgeTheyLeaveBy) {
  const RECT area{0, 0, 1000, 200};
  struct Case {
    const char* name;
    POINT L, R;
    double k;
    RECT rc;
    POINT end;
  };
  // k is the share of the swing taken back at R's x, so the slope is (1 - k) * dy / dx. For 0.333
  // and a swing of 100 by 90 that is 0.6003, and the bottom at 200 is reached at x = 333.17, cut
  // to 333.
  const Case cases[] = {
      {"falling to the bottom", {0, 0}, {100, 100}, 0.5, area, {400, 200}},
      {"falling past the right edge", {0, 0}, {100, 100}, 0.5, {0, 0, 300, 200}, {300, 150}},
      {"rising to the top", {0, 200}, {100, 100}, 0.5, area, {400, 0}},
      {"rate block's own line", {0, 0}, {100, 100}, 0.0, area, {200, 200}},
      {"rate block 0.333", {0, 0}, {100, 90}, 0.333, area, {333, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    POINT end{};
    ASSERT_TRUE(fibo::FanLineEnd(c.L, c.R, c.k, c.rc, &end));
    EXPECT_TRUE(SameXY(end, c.end)) << end.x << "," << end.y;
  }
  POINT end{};
  // A level swing has no slope to divide, so there is no fan line.
  EXPECT_FALSE(fibo::FanLineEnd({0, 50}, {100, 50}, 0.5, area, &end));
}

TEST(GannFan, RaysFrameAndRayRectangle) {
  POINT dirs[fibo::kGannRays];
  // Three pixels wide: dx / 8 and dx / 4 are 0, the first two rays vertical.
  fibo::GannDirections(3, 10, dirs);
  // The first four rays divide dx by 8, 4, 3 and 2, the fifth is the swing itself, and the last
  // four divide dy by 8, 4, 3 and 2, all in whole numbers: 10 / 8 is 1, 10 / 3 is 3.
  const POINT expected[] = {{0, 10}, {0, 10}, {1, 10}, {1, 10}, {3, 10},
                            {3, 1},  {3, 2},  {3, 3},  {3, 5}};
  for (int i = 0; i < fibo::kGannRays; ++i) EXPECT_TRUE(SameXY(dirs[i], expected[i])) << i;
  // Anchor 1 left of and below anchor 0: the rays run down and to the left.
  EXPECT_EQ(fibo::GannRayRect({100, 100}, {50, 150}, RECT{0, 0, 500, 300}),
            CRect(0, 100, 101, 300));
  // The rectangle runs from anchor 0 to the area's edges on anchor 1's side. Its bottom is 101
  // because a RECT excludes its last row, and row 100 must stay in.
  EXPECT_EQ(fibo::GannRayRect({100, 100}, {150, 50}, RECT{0, 0, 500, 300}),
            CRect(100, 0, 500, 101));
  EXPECT_EQ(fibo::GannFrame({100, 100}, {50, 150}), CRect(50, 100, 100, 151));
}

TEST(RegressionChannel, LeastSquaresAndExtremesByHand) {
  regression::Line line;
  ASSERT_TRUE(regression::Fit({{0, 10}, {1, 12}, {2, 14}, {3, 16}}, &line));
  EXPECT_NEAR(line.slope, 2.0, 1e-12);
  EXPECT_NEAR(line.intercept, 10.0, 1e-12);
  // Means 1 and 5/3; covariance 2, variance of x 1.
  const std::vector<POINT> pts = {{0, 0}, {1, 1}, {2, 4}};
  ASSERT_TRUE(regression::Fit(pts, &line));
  EXPECT_NEAR(line.slope, 2.0, 1e-12);
  EXPECT_NEAR(line.intercept, -1.0 / 3, 1e-12);
  EXPECT_EQ(regression::YAt(line, 3), 5);  // 5.67 cut
  // Residuals 0, -1, 0: the first smallest above, the first largest below.
  int upper = -1, lower = -1;
  // The slope alone is enough: the intercept shifts all residuals equally and leaves their order
  // unchanged. Points 0 and 2 tie for the lower line, and the first wins.
  regression::Extremes(pts, line.slope, &upper, &lower);
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);
  EXPECT_FALSE(regression::Fit({{5, 5}}, &line));            // one bar
  // Equal x values make the variance zero, which the slope would be divided by.
  EXPECT_FALSE(regression::Fit({{5, 5}, {5, 9}}, &line));    // no spread of x
}

TEST(ArrowMarks, OutlineAtTheSmallestZoom) {
  POINT up[arrow_mark::kPoints], down[arrow_mark::kPoints];
  arrow_mark::Polygon({100, 100}, 3, true, up);
  arrow_mark::Polygon({100, 100}, 3, false, down);
  // From the tip, 2 * 3 above the anchor, the outline goes to the head's left corner, in to the
  // shaft, down and round its foot, and back up to the right corner.
  const POINT upExpected[] = {{100, 94}, {97, 97}, {99, 97}, {99, 103},
                              {101, 103}, {101, 97}, {103, 97}};
  for (int i = 0; i < arrow_mark::kPoints; ++i) {
    EXPECT_TRUE(SameXY(up[i], upExpected[i])) << i;
    EXPECT_EQ(down[i].x, up[i].x);
    // The down arrow is mirrored about the anchor's row, 100, with the points in the same order.
    EXPECT_EQ(down[i].y, 200 - up[i].y);
  }
}

TEST(CommentLayout, WrapsInsideWordsKeepsCharactersWholeAndCutsAtTheHeight) {
  // Ten pixels a character, twelve a line.
  auto measure = [](const std::string& s) {
    int chars = 0;
    // Steps by whole characters, so a character of several bytes is still ten pixels wide.
    for (size_t i = 0; i < s.size(); i += comment_text::CharLength(s, i)) ++chars;
    return CSize(10 * chars, 12);
  };
  struct Case {
    const char* name;
    std::string text;
    CRect box;
    std::vector<std::string> lines;
  };
  // A box 45 by 30 takes four characters a line (40 pixels) and two lines (24). In a box 5 wide no
  // character fits, yet empty lines are placed until the height is used up, so the loop still
  // ends.
  const std::vector<Case> cases = {
      {"a long word breaks inside", "abcdefgh", CRect(0, 0, 45, 30), {"abcd", "efgh"}},
      {"line feeds", "ab\ncd", CRect(0, 0, 45, 30), {"ab", "cd"}},
      {"cut after the last whole line", "ab\ncd\nef", CRect(0, 0, 45, 30), {"ab", "cd"}},
      {"double-byte characters stay whole", "\u4e2d\u6587\u5b57\u9ad4", CRect(0, 0, 25, 30),
       {"\u4e2d\u6587", "\u5b57\u9ad4"}},
      {"narrower than a character", "abc", CRect(0, 0, 5, 30), {"", ""}},
      {"too low for a line", "abc", CRect(0, 0, 100, 10), {}},
      {"empty text", "", CRect(0, 0, 100, 100), {}},
      {"empty box", "abc", CRect(0, 0, 0, 100), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> got;
    int top = c.box.top;
    for (const comment_text::PlacedLine& line : comment_text::LayOutCommentText(c.text, c.box, measure)) {
      got.push_back(line.text);
      EXPECT_EQ(line.nTop, top);
      top += 12;
    }
    EXPECT_EQ(got, c.lines);
  }
  EXPECT_EQ(comment_text::AlignFormat(1), DT_CENTER);
  EXPECT_EQ(comment_text::AlignFormat(2), DT_RIGHT);
  // A value outside the known alignments falls back to left.
  EXPECT_EQ(comment_text::AlignFormat(-1), DT_LEFT);
}
