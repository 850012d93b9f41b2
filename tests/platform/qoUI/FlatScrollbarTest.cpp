/*
 * Drives a self-drawn scroll bar by messages and looks at three things: the numbers it keeps, the
 * scroll messages its parent gets, and what it paints. The bar reports what the user wants but
 * does not move itself; the position changes only through SetScrollInfo and SetScrollPos. SetInfo,
 * Click and Scrolls wrap these steps, and the parent's log must be cleared before the messages of
 * interest.
 */
#include "qoUI/FlatScrollbar.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

class FlatScrollbarTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateTop(10, 10, 300, 300));
    ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 16, 216),
                           &parent, 7600, 0, 0));
  }
  // Fills every field, but the mask decides which ones the bar takes over; the others may hold
  // anything.
  void SetInfo(UINT mask, int nMin, int nMax, UINT page, int pos) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = mask;
    si.nMin = nMin;
    si.nMax = nMax;
    si.nPage = page;
    si.nPos = pos;
    bar.SetScrollInfo(&si, TRUE);
  }
  // (code, position) of the scroll messages the parent got.
  std::vector<std::pair<int, int>> Scrolls(UINT msg = WM_VSCROLL) const {
    std::vector<std::pair<int, int>> out;
    for (const RecordedMsg& m : parent.m_log)
      if (m.msg == msg) {
        // A scroll message names its control in lParam, so each one is also checked to come from
        // this bar.
        EXPECT_EQ(reinterpret_cast<HWND>(m.lParam), bar.m_hWnd);
        // The position travels in the upper 16 bits of wParam; the cast to short restores its
        // sign.
        out.emplace_back(LOWORD(m.wParam), static_cast<short>(HIWORD(m.wParam)));
      }
    return out;
  }
  void Click(CWnd& w, int x, int y) {
    w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }

  CRecordingWnd parent{"parent"};
  CFlatScrollbar bar;
};

// With a page the highest position is max - page + 1, so that the last page fills the view: 99 -
// 10 + 1 = 90, and 20 - 5 + 1 = 16 for the offset range. Without a page it is max itself. A page
// is cut to the number of units, 100 for 0 to 99, which leaves only position 0 and nothing to
// scroll.
TEST_F(FlatScrollbarTest, RangesAndPositionsTable) {
  struct Case {
    const char* what;
    UINT mask;
    int nMin, nMax;
    UINT page;
    int pos;
    int wantPos, wantMaxPos;
    UINT wantPage;
    bool scrolls;
  };
  const Case cases[] = {
      {"a page keeps the last page in view", SIF_ALL, 0, 99, 10, 95, 90, 90, 10, true},
      {"without a page the position reaches max", SIF_ALL, 0, 99, 0, 150, 99, 99, 0, true},
      {"below the range", SIF_ALL, 0, 99, 10, -5, 0, 90, 10, true},
      {"a page as large as the range", SIF_ALL, 0, 99, 100, 50, 0, 0, 100, false},
      {"a page larger than the range is cut to it", SIF_ALL, 0, 99, 500, 50, 0, 0, 100, false},
      {"an offset range", SIF_ALL, 10, 20, 5, 30, 16, 16, 5, true},
      {"max below min reads as an empty range", SIF_ALL, 5, 2, 0, 3, 5, 5, 0, false},
  };
  for (const Case& c : cases) {
    SetInfo(c.mask, c.nMin, c.nMax, c.page, c.pos);
    EXPECT_EQ(bar.GetScrollPos(), c.wantPos) << c.what;
    EXPECT_EQ(bar.GetMaxScrollPos(), c.wantMaxPos) << c.what;
    EXPECT_EQ(bar.CanScroll(), c.scrolls ? TRUE : FALSE) << c.what;
    SCROLLINFO si{};
    ASSERT_TRUE(bar.GetScrollInfo(&si, SIF_ALL));
    EXPECT_EQ(si.nPage, c.wantPage) << c.what;
    EXPECT_EQ(si.nPos, c.wantPos) << c.what;
    EXPECT_EQ(si.nTrackPos, c.wantPos) << c.what;
  }
  // A range change pulls the position back in; SetScrollPos answers the old position.
  SetInfo(SIF_ALL, 0, 99, 10, 80);
  // Only the range is taken, so the page stays 10 and the position drops from 80 to 49 - 10 + 1 =
  // 40.
  SetInfo(SIF_RANGE, 0, 49, 0, 0);
  EXPECT_EQ(bar.GetScrollPos(), 40);
  EXPECT_EQ(bar.SetScrollPos(12), 40);
  EXPECT_EQ(bar.GetScrollPos(), 12);
  int lo = -1, hi = -1;
  bar.GetScrollRange(&lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 49);
}

TEST_F(FlatScrollbarTest, ThumbFollowsThePositionAlongTheTrack) {
  // 216 high: arrows of 16, a track of 184; a page of 10 in 100 makes an 18-pixel thumb.
  SetInfo(SIF_ALL, 0, 99, 10, 0);
  // The thumb has 184 - 18 = 166 pixels to travel over 90 positions. Position 45 moves it by 83,
  // from 16 to 99, and position 90 puts its end at 200, where the lower arrow starts.
  EXPECT_EQ(bar.GetThumbRect(), CRect(0, 16, 16, 34));
  bar.SetScrollPos(45);
  EXPECT_EQ(bar.GetThumbRect(), CRect(0, 99, 16, 117));
  bar.SetScrollPos(90);
  EXPECT_EQ(bar.GetThumbRect(), CRect(0, 182, 16, 200));
  EXPECT_EQ(bar.HitTest(CPoint(8, 5)), CFlatScrollbar::kArrowUp);
  // The thumb is still at its lowest place, from 182, so this point on the track lies above it.
  EXPECT_EQ(bar.HitTest(CPoint(8, 100)), CFlatScrollbar::kPageUp);
  EXPECT_EQ(bar.HitTest(CPoint(8, 190)), CFlatScrollbar::kThumb);
  EXPECT_EQ(bar.HitTest(CPoint(8, 210)), CFlatScrollbar::kArrowDown);
  // Nothing to scroll: no thumb.
  SetInfo(SIF_ALL, 0, 9, 10, 0);
  EXPECT_TRUE(bar.GetThumbRect().IsRectEmpty());
}

TEST_F(FlatScrollbarTest, ClicksAndDragsReportToTheParentWithoutMovingTheBar) {
  SetInfo(SIF_ALL, 0, 99, 10, 0);
  parent.Clear();
  Click(bar, 8, 210);  // down arrow
  Click(bar, 8, 150);  // track below the thumb
  using P = std::pair<int, int>;
  EXPECT_EQ(
      Scrolls(),
      (std::vector<P>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}));
  // Moving is left to the parent, which has to set the new position in answer to the messages.
  EXPECT_EQ(bar.GetScrollPos(), 0);

  // Grab the thumb 5 pixels into it and drag it to the middle of the track.
  parent.Clear();
  bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 21));
  // The grip of 5 pixels is kept: the thumb's top goes to 99, 83 pixels down the track, and 83 *
  // 90 / 166 = 45. Only the track position shows this while the drag lasts.
  bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 104));
  SCROLLINFO si{};
  bar.GetScrollInfo(&si, SIF_TRACKPOS | SIF_POS);
  EXPECT_EQ(si.nTrackPos, 45);
  EXPECT_EQ(si.nPos, 0);
  // Far below the bar the position stops at its highest value, 90.
  bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 400));  // past the end
  bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(8, 400));
  EXPECT_EQ(
      Scrolls(),
      (std::vector<P>{
          {SB_THUMBTRACK, 45}, {SB_THUMBTRACK, 90}, {SB_THUMBPOSITION, 90}, {SB_ENDSCROLL, 0}}));
  EXPECT_EQ(bar.GetScrollPos(), 0);
  // The release must give the mouse back, or later clicks elsewhere would still reach the bar.
  EXPECT_NE(CWnd::GetCapture(), &bar);

  // Nothing to scroll, or disabled: clicks report nothing.
  parent.Clear();
  SetInfo(SIF_ALL, 0, 9, 10, 0);
  Click(bar, 8, 210);
  // The range can scroll again, so that being disabled is the only reason left for the second
  // click to report nothing.
  SetInfo(SIF_ALL, 0, 99, 10, 0);
  bar.EnableWindow(FALSE);
  Click(bar, 8, 210);
  EXPECT_TRUE(Scrolls().empty());
}

TEST_F(FlatScrollbarTest, HorizontalBarsSendHScroll) {
  CFlatScrollbar hbar;
  ASSERT_TRUE(hbar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 250, 216, 266), &parent, 8551, 0, 1));
  EXPECT_FALSE(hbar.IsVertical());
  // The fields in order: size, mask, minimum, maximum, page, position, track position.
  SCROLLINFO si{static_cast<UINT>(sizeof(SCROLLINFO)), SIF_ALL, 0, 99, 10, 0, 0};
  hbar.SetScrollInfo(&si);
  EXPECT_EQ(hbar.GetThumbRect(), CRect(16, 0, 34, 16));
  parent.Clear();
  Click(hbar, 5, 8);
  ASSERT_EQ(parent.Count(WM_HSCROLL), 2);
  // Reads the first log entry without a filter, which works only because the log was cleared right
  // before the click. The left arrow sends the same code as the upper one, followed by the end
  // message.
  EXPECT_EQ(LOWORD(parent.m_log[0].wParam), SB_LINEUP);
  EXPECT_EQ(parent.Count(WM_VSCROLL), 0);
}

TEST_F(FlatScrollbarTest, PrintingDrawsInTheColourStyle) {
  SetInfo(SIF_ALL, 0, 99, 10, 0);
  // Sets the style, paints into a recorder instead of a screen and returns the colour of the first
  // fill. That fill must cover the whole bar, which makes it the track under the arrows and the
  // thumb.
  auto trackColour = [&](int style) {
    bar.ColorSetChange(style);
    win::CDrawRecorder rec;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, 16, 216));
    bar.Printing(&dc);
    auto fills = rec.Find("FillSolidRect");
    EXPECT_GE(fills.size(), 4u);  // track, two arrows, thumb
    EXPECT_EQ(fills.front().rc, CRect(0, 0, 16, 216));
    return fills.front().colour;
  };
  const COLORREF light = trackColour(0);
  const COLORREF blue = trackColour(1);
  const COLORREF black = trackColour(2);
  EXPECT_NE(light, blue);
  EXPECT_NE(blue, black);
  EXPECT_EQ(black, RGB(0, 0, 0));
  bar.ColorSetChange(-1);  // ignored
  // Still the style from the last call of trackColour.
  EXPECT_EQ(bar.GetColorStyle(), 2);
}

}  // namespace
