// The status bar's drop-down button face: the arrow inside its 10-pixel area at the right
// margin, none when the button is too narrow, the caption between the margin and the arrow.

#include <gtest/gtest.h>

#include "../../platform/win/DcTestUtil.h"
#include "qo/services/StatusMenuButton.h"

using namespace qo_test;

namespace {

// The arrow is five pixels wide and centred in its area. With width 16 and right margin 2 the area
// covers columns 4 to 13 and the arrow columns 7 to 11; without the margin both move right by two.
// In the last case 11 less the left margin 2 leaves 9 pixels, one short of the area.
TEST(StatusMenuButtonTest, ArrowAreaAndPixels) {
  struct Case {
    const char* name;
    CRect rc;
    int left, right;
    const char* picture;  // 16 x 6
  } cases[] = {
      {"arrow in the area ending at the right margin", CRect(0, 0, 16, 6), 2, 2,
       "................\n"
       "................\n"
       ".......#####....\n"
       "........###.....\n"
       ".........#......\n"
       "................\n"},
      {"no right margin", CRect(0, 0, 16, 6), 0, 0,
       "................\n"
       "................\n"
       ".........#####..\n"
       "..........###...\n"
       "...........#....\n"
       "................\n"},
      {"narrower than the arrow: none", CRect(0, 0, 11, 6), 2, 0,
       "................\n"
       "................\n"
       "................\n"
       "................\n"
       "................\n"
       "................\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemDc mem(16, 6);
    DrawStatusMenuButton(&mem.dc, c.rc, "", c.left, c.right);
    EXPECT_EQ(mem.Picture(), c.picture);
  }
  // The right edge is 40 - 4 = 36 and the left edge 36 - 10 = 26, over the full height.
  EXPECT_EQ(GetStatusMenuArrowRect(CRect(0, 0, 40, 10), 3, 4), CRect(26, 0, 36, 10));
  EXPECT_TRUE(GetStatusMenuArrowRect(CRect(0, 0, 12, 10), 3, 0).IsRectEmpty());
}

TEST(StatusMenuButtonTest, CaptionStaysLeftOfTheArrow) {
  TestFont font;
  MemDc mem(40, 12);
  mem.dc.SetTextColor(kBlack);
  DrawStatusMenuButton(&mem.dc, CRect(0, 0, 40, 12), "AB", 2, 2);
  const win::CSurface& s = mem.Surface();
  // -1 means no ink found, so a caption that was not drawn fails the check on firstInk.
  int firstInk = -1, lastTextInk = -1;
  // Rows 5 to 7 hold the arrow at this height and are skipped, so the ink counted is the
  // caption's.
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 12; ++y)
      if (s.GetPixel(x, y) != kWhite && y != 5 && y != 6 && y != 7) {
        if (firstInk < 0) firstInk = x;
        lastTextInk = x;
      }
  ASSERT_GE(firstInk, 2);
  // The arrow area starts at 40 - 2 - 10 = 28.
  EXPECT_LT(lastTextInk, 28) << "the caption ends before the arrow area";
}

}  // namespace
