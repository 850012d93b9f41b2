// Pictures of windows: a child's image lands at its place, and a picture saved as PNG reads back
// pixel for pixel.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Snapshot.h"

namespace {

class SnapshotTest : public UiTest {};

TEST_F(SnapshotTest, PictureHoldsTheChildAtItsPlaceAndReadsBackFromPng) {
  CRecordingWnd top("top");
  ASSERT_TRUE(top.CreateTop(0, 0, 60, 40));
  CRecordingWnd child("child");
  ASSERT_TRUE(child.CreateChild(&top, 1, 10, 5, 20, 10));
  {
    CClientDC dc(&top);
    dc.FillSolidRect(CRect(0, 0, 60, 40), RGB(0, 0, 255));
  }
  {
    CClientDC dc(&child);
    dc.FillSolidRect(CRect(0, 0, 20, 10), RGB(255, 0, 0));
    dc.SetPixel(19, 9, RGB(0, 128, 0));
  }
  const win::CSurface picture = win::SnapshotWindow(&top);
  ASSERT_EQ(picture.Width(), 60);
  ASSERT_EQ(picture.Height(), 40);
  EXPECT_EQ(picture.GetPixel(9, 5), RGB(0, 0, 255));
  EXPECT_EQ(picture.GetPixel(10, 5), RGB(255, 0, 0));
  EXPECT_EQ(picture.GetPixel(29, 14), RGB(0, 128, 0));
  EXPECT_EQ(picture.GetPixel(30, 15), RGB(0, 0, 255));

  const std::string path = (QoTestScratch() / "snapshot.png").string();
  ASSERT_TRUE(win::SaveSurfacePng(picture, path));
  win::CSurface back;
  ASSERT_TRUE(win::LoadSurfacePng(path, back));
  ASSERT_EQ(back.Width(), 60);
  ASSERT_EQ(back.Height(), 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
      ASSERT_EQ(back.GetPixel(x, y), picture.GetPixel(x, y)) << x << "," << y;

  // A file that is no PNG leaves the surface as it was.
  const std::string bad = (QoTestScratch() / "not-a.png").string();
  std::ofstream(bad) << "text";
  EXPECT_FALSE(win::LoadSurfacePng(bad, back));
  EXPECT_FALSE(win::LoadSurfacePng((QoTestScratch() / "missing.png").string(), back));
  EXPECT_EQ(back.Width(), 60);
  child.DestroyWindow();
  top.DestroyWindow();
}

// Two overlapping siblings: the picture shows over the overlap the window the screen has there
// (the one a click there reaches), before and after the z order is set.
TEST_F(SnapshotTest, OverlappingSiblingsStackAsOnTheScreen) {
  CRecordingWnd top("top");
  ASSERT_TRUE(top.CreateTop(0, 0, 60, 40));
  top.ShowWindow(SW_SHOW);
  CRecordingWnd first("first");
  ASSERT_TRUE(first.CreateChild(&top, 1, 0, 0, 40, 30));
  CRecordingWnd second("second");
  ASSERT_TRUE(second.CreateChild(&top, 2, 20, 10, 40, 30));
  const COLORREF firstColour = RGB(255, 0, 0), secondColour = RGB(0, 0, 255);
  {
    CClientDC dc(&first);
    dc.FillSolidRect(CRect(0, 0, 40, 30), firstColour);
  }
  {
    CClientDC dc(&second);
    dc.FillSolidRect(CRect(0, 0, 40, 30), secondColour);
  }
  const CPoint overlap(30, 20);
  auto shownAt = [&] {
    CPoint screen = overlap;
    top.ClientToScreen(&screen);
    return ::WindowFromPoint(screen);
  };
  auto pictured = [&] { return win::SnapshotWindow(&top).GetPixel(overlap.x, overlap.y); };
  ASSERT_TRUE(shownAt() == first.GetSafeHwnd() || shownAt() == second.GetSafeHwnd());
  EXPECT_EQ(pictured(), shownAt() == first.GetSafeHwnd() ? firstColour : secondColour);
  EXPECT_EQ(pictured(), secondColour) << "the later sibling shows over the earlier one";

  // Raised, the first one shows over the second.
  ::SetWindowPos(first.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(shownAt(), first.GetSafeHwnd());
  EXPECT_EQ(pictured(), firstColour);
  second.DestroyWindow();
  first.DestroyWindow();
  top.DestroyWindow();
}

}  // namespace
