/*
 * Checks the rectangle, point and packing helpers by plain arithmetic, without any window.
 * Rectangles are half-open: left and top belong to them, right and bottom do not. The first test
 * changes one rectangle step by step, so each expectation there builds on the result before it.
 */
#include <gtest/gtest.h>

#include "win/Geometry.h"

TEST(Geometry, RectArithmeticFollowsTheFramework) {
  CRect r(10, 20, 110, 70);
  EXPECT_EQ(r.Width(), 100);
  EXPECT_EQ(r.Height(), 50);
  EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
  EXPECT_FALSE(r.PtInRect(CPoint(110, 20)));  // right edge is outside
  EXPECT_FALSE(r.PtInRect(CPoint(10, 70)));   // bottom edge is outside
  r.DeflateRect(1, 2);
  EXPECT_EQ(r, CRect(11, 22, 109, 68));
  // Each side has its own amount: 11 + 1, 22 + 2, 109 - 3, 68 - 4.
  r.DeflateRect(1, 2, 3, 4);
  EXPECT_EQ(r, CRect(12, 24, 106, 64));
  r.OffsetRect(CPoint(-12, -24));
  EXPECT_EQ(r.TopLeft(), CPoint(0, 0));
  EXPECT_EQ(r.CenterPoint(), CPoint(47, 20));
}

TEST(Geometry, IntersectUnionSubtract) {
  struct Case {
    CRect a, b, inter, uni;
    BOOL hit;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}, TRUE},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}, FALSE},  // touching only
      {{0, 0, 10, 10}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 10, 10}, FALSE},
  };
  for (const auto& c : cases) {
    CRect i, u;
    EXPECT_EQ(i.IntersectRect(&c.a, &c.b), c.hit);
    EXPECT_EQ(i, c.inter);
    u.UnionRect(&c.a, &c.b);
    EXPECT_EQ(u, c.uni);
  }
  CRect src(0, 0, 10, 10), out;
  CRect left(0, 0, 4, 10);
  // The strip spans the full height, so what remains is still one rectangle.
  EXPECT_TRUE(out.SubtractRect(&src, &left));
  EXPECT_EQ(out, CRect(4, 0, 10, 10));
  CRect middle(3, 3, 6, 6);  // would leave a hole: source unchanged
  EXPECT_TRUE(out.SubtractRect(&src, &middle));
  EXPECT_EQ(out, src);
}

TEST(Geometry, PackedCoordinatesAreSigned) {
  // As a WORD, -5 is 0xFFFB; reading it back must extend the sign.
  const LPARAM lp = MAKELPARAM(static_cast<WORD>(-5), 300);
  EXPECT_EQ(GET_X_LPARAM(lp), -5);
  EXPECT_EQ(GET_Y_LPARAM(lp), 300);
  EXPECT_EQ(CPoint(static_cast<DWORD>(lp)), CPoint(-5, 300));
  EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
  EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}
