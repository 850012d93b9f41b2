// The chart marker: placed above its point, moved into the area with clamp or left out without
// it (its rectangle kept either way), drawn from its frame with the mask colour see-through.

#include "qo/pane/ChartMarker.h"

#include <gtest/gtest.h>

#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

class ChartMarkerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(library.Load());
  }
  void TearDown() override { library.Unload(); }
  // Draws into a fresh white 200 x 200 surface.
  BOOL DrawAt(CChartMarker& marker, POINT point, int frame) {
    ok = dc.CreateRecordingDC(&rec, 200, 200);
    dc.FillSolidRect(CRect(0, 0, 200, 200), RGB(255, 255, 255));
    return marker.Draw(&dc, area, point, 0, frame);
  }
  CRect Last(const CChartMarker& marker) const {
    RECT rc{};
    marker.GetLastRect(&rc);
    return CRect(rc);
  }
  COLORREF Pixel(int x, int y) { return rec.Surface().GetPixel(x, y); }

  CResourceLibrary library;
  const CRect area{10, 10, 110, 110};
  win::CDrawRecorder rec;
  CDC dc;
  BOOL ok = FALSE;
};

TEST_F(ChartMarkerTest, FramesComeFromTheSixFrameBitmap) {
  CSize size;
  CChartMarker::GetFrameSize(CChartMarker::kMarkerBitmap, &size);
  EXPECT_EQ(size, CSize(11, 11));
  CChartMarker::GetFrameSize(1, &size);
  EXPECT_EQ(size, CSize(0, 0)) << "no such bitmap";
}

TEST_F(ChartMarkerTest, ClampMovesAMarkerNearTheTopIntoTheArea) {
  CChartMarker marker;
  marker.SetClamp(1);
  // 3 pixels below the top: 2 of lift and 11 of height would put it above the area.
  EXPECT_TRUE(DrawAt(marker, CPoint(50, 13), 0));
  ASSERT_TRUE(ok);
  EXPECT_EQ(Last(marker), CRect(45, 10, 56, 21));
  // Frame 0 is a red arrow head, its tip at the middle of its top row; the corners are mask.
  EXPECT_EQ(Pixel(50, 10), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(45, 20), RGB(255, 255, 255));
  // Frame 1 in its own colour.
  EXPECT_TRUE(DrawAt(marker, CPoint(50, 60), 1));
  EXPECT_EQ(Last(marker), CRect(45, 47, 56, 58));
  EXPECT_EQ(Pixel(50, 47), RGB(0, 160, 0));
}

TEST_F(ChartMarkerTest, WithoutClampAMarkerThatSticksOutIsLeftOut) {
  CChartMarker marker;
  EXPECT_TRUE(DrawAt(marker, CPoint(50, 13), 0));
  EXPECT_EQ(Last(marker), CRect(45, 0, 56, 11)) << "kept although not drawn";
  for (int y = 0; y < 21; ++y) EXPECT_EQ(Pixel(50, y), RGB(255, 255, 255)) << y;
  // Wholly inside: drawn where it stands.
  EXPECT_TRUE(DrawAt(marker, CPoint(108, 60), 0));
  EXPECT_EQ(Pixel(108, 47), RGB(255, 255, 255)) << "sticks out at the right";
  EXPECT_TRUE(DrawAt(marker, CPoint(60, 60), 0));
  EXPECT_EQ(Pixel(60, 47), RGB(255, 0, 0));
}

TEST_F(ChartMarkerTest, NothingForAPointOutsideOrNoDc) {
  CChartMarker marker;
  EXPECT_FALSE(DrawAt(marker, CPoint(5, 50), 0));
  EXPECT_FALSE(DrawAt(marker, CPoint(110, 50), 0)) << "the right edge is outside";
  EXPECT_EQ(Last(marker), CRect(0, 0, 0, 0));
  EXPECT_FALSE(marker.Draw(nullptr, area, CPoint(50, 50), 0, 0));
  // An area lower than the marker.
  CDC small;
  ASSERT_TRUE(small.CreateRecordingDC(&rec, 50, 50));
  EXPECT_FALSE(marker.Draw(&small, CRect(0, 0, 50, 8), CPoint(20, 4), 0, 0));
}

}  // namespace
