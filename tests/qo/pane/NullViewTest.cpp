// The empty view: its main frame's slot-20 colour, black without a main frame.

#include <gtest/gtest.h>

#include "PageWindowFixture.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/NullViewWnd.h"
#include "win/Dc.h"

namespace {

using namespace pagewnd_test;

// Paints the empty view and reads pixels back from its window. One test puts it into the main
// frame and switches the colour style; the other puts it into a bare popup window, where it must
// fall back to black.
class NullViewTest : public PageWindowTest {
 protected:
  static COLORREF PaintedAt(CWnd* wnd, CPoint pt) {
    // Invalidate with UpdateWindow paints at once, so the pixel read below shows the current style
    // and not an earlier picture.
    wnd->Invalidate();
    wnd->UpdateWindow();
    CClientDC dc(wnd);
    return dc.GetPixel(pt);
  }
};

TEST_F(NullViewTest, PaintsTheFramesSlot20AndFollowsTheStyle) {
  auto* view = new CNullViewWnd;
  ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 80), m_pFrame,
                           0x1234));
  CColorScheme* colors = m_pFrame->GetColorTable();
  ASSERT_NE(colors, nullptr);
  const int before = colors->GetStyle();
  EXPECT_EQ(PaintedAt(view, CPoint(5, 5)), colors->GetColor(20));
  // The last pixel of the 120 by 80 view, so the fill must reach the far corner.
  EXPECT_EQ(PaintedAt(view, CPoint(119, 79)), colors->GetColor(20));
  // Another style: the next paint takes its slot 20.
  int other = -1;
  const COLORREF old = colors->GetColor(20);
  // Stops with the differing style still selected; the paint below relies on that.
  for (int style = 0; style < COLOR_STYLE_COUNT && other < 0; ++style) {
    colors->SelectStyle(style);
    if (colors->GetColor(20) != old) other = style;
  }
  ASSERT_GE(other, 0) << "the styles share slot 20";
  EXPECT_EQ(PaintedAt(view, CPoint(5, 5)), colors->GetColor(20));
  EXPECT_NE(PaintedAt(view, CPoint(5, 5)), old);
  colors->SelectStyle(before);
  view->DestroyWindow();
}

TEST_F(NullViewTest, WithoutAMainFramePaintsBlack) {
  CWnd host;
  ASSERT_TRUE(
      host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
  auto* view = new CNullViewWnd;
  ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &host, 1));
  EXPECT_EQ(view->GetBackColor(), RGB(0, 0, 0));
  EXPECT_EQ(PaintedAt(view, CPoint(10, 10)), RGB(0, 0, 0));
  host.DestroyWindow();
}

}  // namespace
