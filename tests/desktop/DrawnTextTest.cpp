// The drawn-words check of the rows (DrawnText.h): it tells the words a window draws apart by
// their shape, wherever in the spot and in whatever colour they stand.

#include <gtest/gtest.h>

#include "desktop/DrawnText.h"
#include "support/UiTest.h"

namespace {

class DrawnTextTest : public UiTest {};

const CDrawnText kTime{"時間", "新細明體", -14};
const CDrawnText kDate{"日期", "新細明體", -14};

// A picture of a dark ground with the shape drawn in the colour at (x, y).
CPicture Drawn(const CInkShape& shape, int x, int y, uint32_t rgb) {
  CPicture p(120, 40);
  for (int py = 0; py < p.Height(); ++py)
    for (int px = 0; px < p.Width(); ++px) p.Set(px, py, 0x101010);
  for (int sy = 0; sy < shape.height; ++sy)
    for (int sx = 0; sx < shape.width; ++sx)
      if (shape.ink[size_t(sy) * shape.width + sx]) p.Set(x + sx, y + sy, rgb);
  return p;
}

TEST_F(DrawnTextTest, TellsTheWordsApartWhereverTheyStand) {
  const CInkShape time = ShapeOfText(kTime);
  const CInkShape date = ShapeOfText(kDate);
  // Two characters of a 14-pixel CJK face: strokes, not an empty or a missing-glyph box.
  ASSERT_GT(time.Count(), 60);
  ASSERT_GT(date.Count(), 40);
  EXPECT_GT(ShapeDifference(time, date), time.Count() / 3);
  const CColour cyan{0x00E0E0, 8};
  for (const CArea& at : {CArea{0, 0, 120, 40}, CArea{30, 5, 90, 35}}) {
    SCOPED_TRACE(at.Text());
    const CPicture picture = Drawn(time, at.left + 3, at.top + 2, 0x00E0E0);
    EXPECT_EQ(ShapeDifference(ShapeInPicture(picture, at, cyan), time), 0);
    EXPECT_GT(ShapeDifference(ShapeInPicture(picture, at, cyan), date), 0);
    // Another colour's pixels are no ink of this one.
    EXPECT_EQ(ShapeInPicture(picture, at, CColour{0xFFFFFF, 8}).Count(), 0);
  }
}

}  // namespace
