// Window DCs: they draw into the window's backing image.

#include <gtest/gtest.h>

#include "DcTestUtil.h"
#include "win/Dc.h"
#include "win/Surface.h"
#include "win/Wnd.h"

using namespace qo_test;

namespace {

// Stores what its CPaintDC reports in fields that outlive the DC, then tries to fill the whole
// client area red, so a test can check both the paint state and which pixels the clip let through.
class CPaintProbe : public CWnd {
 public:
  int paints = 0;
  bool paintDcKind = false;
  bool ownsHandle = false;
  CRect paintRect;
  void OnPaint() override {
    CPaintDC dc(this);
    ++paints;
    paintDcKind = dc.IsKindOf(RUNTIME_CLASS(CPaintDC));
    // The handle must map back to this very stack object, not to another wrapper for the same
    // handle.
    ownsHandle = CDC::FromHandle(dc.m_hDC) == &dc;
    paintRect = dc.m_ps.rcPaint;
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, kRed);  // only the update rectangle takes it
  }
};

}  // namespace

TEST(DcWindowTest, ClientDcDrawsIntoTheBackingImage) {
  win::EnsureUiApp();
  CWnd w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "dc", WS_POPUP | WS_VISIBLE, 0, 0, 20, 10, nullptr, nullptr));
  {
    CClientDC dc(&w);
    EXPECT_EQ(dc.m_hWnd, w.GetSafeHwnd());
    CRect box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 20, 10));
    // Covers 2 to 4 on both axes, so (4, 4) is the last blue pixel and (5, 5) is already outside.
    dc.FillSolidRect(2, 2, 3, 3, kBlue);
    dc.MoveTo(0, 9);
    // LineTo leaves out its end point, so the last pixel drawn is (19, 9).
    dc.LineTo(20, 9);
  }
  EXPECT_EQ(w.GetSurface().GetPixel(2, 2), kBlue);
  EXPECT_EQ(w.GetSurface().GetPixel(4, 4), kBlue);
  EXPECT_NE(w.GetSurface().GetPixel(5, 5), kBlue);
  EXPECT_EQ(w.GetSurface().GetPixel(19, 9), kBlack);
  {
    CWindowDC dc(&w);
    dc.SetPixel(0, 0, kGreen);
  }
  EXPECT_EQ(w.GetSurface().GetPixel(0, 0), kGreen);
  w.DestroyWindow();
}

TEST(DcWindowTest, PaintDcIsClippedToTheUpdateRectangle) {
  win::EnsureUiApp();
  CPaintProbe w;
  ASSERT_TRUE(
      w.CreateEx(0, nullptr, "paint", WS_POPUP | WS_VISIBLE, 0, 0, 20, 10, nullptr, nullptr));
  w.UpdateWindow();
  {
    CClientDC dc(&w);
    // A white base is needed because red from an earlier paint would hide a failed clip.
    dc.FillSolidRect(0, 0, 20, 10, kWhite);
  }
  w.paints = 0;
  // Right and bottom are exclusive: x 3 to 7 and y 2 to 5 turn red, and the white checks sit just
  // outside.
  w.InvalidateRect(CRect(3, 2, 8, 6), FALSE);
  w.UpdateWindow();
  ASSERT_EQ(w.paints, 1);
  EXPECT_TRUE(w.paintDcKind);
  EXPECT_TRUE(w.ownsHandle);
  EXPECT_EQ(w.paintRect, CRect(3, 2, 8, 6));
  const win::CSurface& s = w.GetSurface();
  EXPECT_EQ(s.GetPixel(3, 2), kRed);
  EXPECT_EQ(s.GetPixel(7, 5), kRed);
  EXPECT_EQ(s.GetPixel(8, 5), kWhite);
  EXPECT_EQ(s.GetPixel(2, 2), kWhite);
  EXPECT_EQ(s.GetPixel(7, 6), kWhite);
  w.DestroyWindow();
}

TEST(DcWindowTest, ClientDcWithoutWindowMeasuresAndDrawsNothing) {
  win::EnsureUiApp();
  TestFont tf;
  CClientDC dc(nullptr);
  ASSERT_NE(dc.GetSafeHdc(), nullptr);
  CFont font;
  font.CreateFont(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "");
  dc.SelectObject(&font);
  // Two narrow characters of 6 pixels each, one 12-pixel line high.
  EXPECT_EQ(dc.GetTextExtent("ab"), CSize(12, 12));
  dc.FillSolidRect(0, 0, 10, 10, kRed);
  EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
}
