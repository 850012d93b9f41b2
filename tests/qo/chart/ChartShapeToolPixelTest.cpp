// The tools' shapes as pixel pictures on a small memory DC: the arrow marks, the Gann fan's rays
// of a narrow fan, the arcs facing the earlier anchor and kept to their hit region, and the
// rectangle's XOR band.
#include <gtest/gtest.h>

#include <string>

#include "qo/chart/FiboTools.h"
#include "qo/chart/MarkTools.h"
#include "qo/chart/ShapeTools.h"
#include "qo/chart/ToolPaneBase.h"
#include "tests/platform/win/DcTestUtil.h"
#include "win/Dc.h"
#include "win/Gdi.h"

using namespace qo_test;

namespace {

// A host outside every frame: no colour table (every slot black), no pane record (arrows of
// size 2).
class CShapePixelHost : public CToolPaneBase {};

}  // namespace

TEST(ChartShapeToolPixels, ArrowsPointUpAndDownFromTheAnchor) {
  CShapePixelHost host;
  CArrowTool up(1), down(0);
  const RECT area{0, 0, 11, 11};
  MemDc m(11, 11);
  ASSERT_TRUE(up.DrawOutline(&host, nullptr, &m.dc, 5, 5, 5, 5, &area, false, true));
  // Size 2: the tip 4 above the anchor, the head 2 wide each side at 2 above, the shaft 1 wide
  // each side down to 2 below.
  EXPECT_EQ(m.Picture(),
            "...........\n"
            ".....#.....\n"
            "....###....\n"
            "...#####...\n"
            "....###....\n"
            "....###....\n"
            "....###....\n"
            "....###....\n"
            "...........\n"
            "...........\n"
            "...........\n");
  MemDc d(11, 11);
  ASSERT_TRUE(down.DrawOutline(&host, nullptr, &d.dc, 5, 5, 5, 5, &area, false, true));
  EXPECT_EQ(d.Picture(),
            "...........\n"
            "...........\n"
            "...........\n"
            "....###....\n"
            "....###....\n"
            "....###....\n"
            "....###....\n"
            "...#####...\n"
            "....###....\n"
            ".....#.....\n"
            "...........\n");
}

TEST(ChartShapeToolPixels, ANarrowGannFanStartsWithVerticalRays) {
  CShapePixelHost host;
  CGannTool gann;
  const RECT area{0, 0, 12, 10};
  MemDc m(12, 10);
  CPen pen(PS_SOLID, 1, kRed);
  CPen* old = m.dc.SelectObject(&pen);
  ToolItem item;
  item.lineStyle.crLine = static_cast<int>(kBlack);
  // Three pixels wide: dx / 8 and dx / 4 are 0.
  ASSERT_TRUE(gann.DrawOutline(&host, &item, &m.dc, 1, 1, 4, 9, &area, false, true));
  m.dc.SelectObject(old);
  const std::string picture = m.Picture();
  // The vertical rays from anchor 0 down the column x = 1, over the dotted frame's left edge.
  for (int y = 2; y < 9; ++y) EXPECT_EQ(picture[y * 13 + 1], 'R') << y;
  // Nothing left of anchor 0: the ray rectangle starts there.
  for (int y = 0; y < 10; ++y) EXPECT_EQ(picture[y * 13 + 0], '.') << y;
}

TEST(ChartShapeToolPixels, ArcsFaceTheEarlierAnchor) {
  CShapePixelHost host;
  CFibArcTool arcs;
  const RECT area{0, 0, 40, 40};
  auto inkAboveAndBelow = [&](POINT L, POINT R, int* above, int* below, int* left, int* right) {
    MemDc m(40, 40);
    CPen pen(PS_SOLID, 1, kRed);
    CPen* old = m.dc.SelectObject(&pen);
    arcs.DrawOutline(&host, nullptr, &m.dc, L.x, L.y, R.x, R.y, &area, false, true);
    m.dc.SelectObject(old);
    *above = *below = *left = *right = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if (m.Surface().GetPixel(x, y) == kRed) {
          *above += y < R.y - 1;
          *below += y > R.y + 1;
          *left += x < R.x - 1;
          *right += x > R.x + 1;
        }
  };
  int above = 0, below = 0, left = 0, right = 0;
  // The earlier anchor above: upper half circles.
  inkAboveAndBelow({8, 2}, {20, 18}, &above, &below, &left, &right);
  EXPECT_GT(above, 20);
  EXPECT_EQ(below, 0);
  // Level with it: left half circles.
  inkAboveAndBelow({2, 20}, {22, 20}, &above, &below, &left, &right);
  EXPECT_GT(left, 20);
  EXPECT_EQ(right, 0);
  // Same x: nothing.
  inkAboveAndBelow({20, 2}, {20, 30}, &above, &below, &left, &right);
  EXPECT_EQ(above + below, 0);
}

// Clipped to the hit region: a wide pen leaves nothing outside the rings a click would hit, and
// a one-pixel pen keeps its arcs whole.
TEST(ChartShapeToolPixels, ArcsStayInsideTheirHitRegion) {
  CShapePixelHost host;
  CFibArcTool arcs;
  const RECT area{0, 0, 60, 60};
  const POINT L{4, 8}, R{40, 44};
  CRgn region;
  ASSERT_TRUE(fibo::ArcRegion(L, R, &region));
  // The red pixels drawn with a pen of the width, by the tool or as the bare arcs.
  auto redPixels = [&](int width, bool byTool, int* outside) {
    MemDc m(60, 60);
    CPen pen(PS_SOLID, width, kRed);
    CPen* old = m.dc.SelectObject(&pen);
    if (byTool) {
      arcs.DrawOutline(&host, nullptr, &m.dc, L.x, L.y, R.x, R.y, &area, false, true);
    } else {
      for (double k : fibo::kArcFanRatios) {
        const fibo::HalfArc arc = fibo::ArcFor(L, R, k);
        m.dc.Arc(&arc.box, arc.start, arc.end);
      }
    }
    m.dc.SelectObject(old);
    int n = 0;
    *outside = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x)
        if (m.Surface().GetPixel(x, y) == kRed) {
          ++n;
          *outside += !region.PtInRegion(x, y);
        }
    return n;
  };
  int outside = 0;
  const int bare = redPixels(5, false, &outside);
  ASSERT_GT(outside, 50);  // the wide pen's arcs do spill over the rings
  EXPECT_GT(redPixels(5, true, &outside), bare / 4);
  EXPECT_EQ(outside, 0);
  const int thin = redPixels(1, false, &outside);
  EXPECT_GE(redPixels(1, true, &outside), thin * 9 / 10);
  EXPECT_EQ(outside, 0);
}

TEST(ChartShapeToolPixels, TheRectanglesBandIsItsFrameInvertedTwiceAway) {
  CShapePixelHost host;
  CRectTool rect;
  const RECT area{0, 0, 8, 6};
  MemDc m(8, 6);
  ASSERT_TRUE(rect.DrawOutline(&host, nullptr, &m.dc, 1, 1, 6, 5, &area, true, false));
  EXPECT_EQ(m.Picture(),
            "........\n"
            ".#####..\n"
            ".#...#..\n"
            ".#...#..\n"
            ".#####..\n"
            "........\n");
  rect.DrawOutline(&host, nullptr, &m.dc, 1, 1, 6, 5, &area, true, false);
  EXPECT_EQ(m.Picture(),
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n");
  // Zero height: nothing.
  EXPECT_FALSE(rect.DrawOutline(&host, nullptr, &m.dc, 1, 3, 6, 3, &area, true, false));
}
