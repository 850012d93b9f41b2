// The scroll-bar control: its values never hide it, and the mouse on it reaches its parent as
// scroll codes carrying the control's handle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScrollTestUtil.h"
#include "win/Messages.h"
#include "win/ScrollBar.h"
#include "win/Snapshot.h"
#include "win/Wnd.h"

namespace {

class ScrollBarTest : public ScrollMouseTest {
 protected:
  void SetUp() override {
    ScrollMouseTest::SetUp();
    m_top.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
      if (msg == WM_VSCROLL || msg == WM_HSCROLL) {
        m_heard.push_back({msg, LOWORD(wParam), static_cast<short>(HIWORD(wParam)), lParam});
        // The track position is the control's, read while it is dragged.
        SCROLLINFO si{};
        auto* bar = dynamic_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
        if (bar && bar->GetScrollInfo(&si, SIF_TRACKPOS)) m_trackPos.push_back(si.nTrackPos);
      }
      return false;
    };
    PumpPosted();
  }
  // At (10, 20) of the top window: (210, 170) on the screen.
  void Make(DWORD style, int cx, int cy) {
    ASSERT_TRUE(
        m_bar.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 20, 10 + cx, 20 + cy), &m_top, 9490));
    PumpPosted();
  }
  void SetInfo(int min, int max, UINT page, int pos) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, min, max, page, pos, 0};
    m_bar.SetScrollInfo(&si);
  }
  LPARAM Handle() const { return reinterpret_cast<LPARAM>(m_bar.GetSafeHwnd()); }

  CScrollBar m_bar;
  std::vector<ScrollHeard> m_heard;
  std::vector<int> m_trackPos;
};

TEST_F(ScrollBarTest, ValuesStayInRangeAndNothingToScrollKeepsTheControl) {
  Make(SBS_VERT, 16, 96);
  EXPECT_EQ(SB_VERT, m_bar.GetBar());
  struct Step {
    const char* what;
    UINT mask;
    int min, max;
    UINT page;
    int pos;
    int wantPos;
    int limit;
  };
  const std::vector<Step> steps = {
      {"a range and a page", SIF_RANGE | SIF_PAGE, 0, 99, 25, 0, 0, 75},
      {"past the end stops at the last page", SIF_POS, 0, 0, 0, 500, 75, 75},
      {"before the start", SIF_POS, 0, 0, 0, -4, 0, 75},
      {"a page over the range: nothing to scroll", SIF_PAGE | SIF_POS, 0, 0, 500, 30, 0, 0},
      {"a range again", SIF_RANGE | SIF_POS, 0, 20, 0, 90, 0, 0},
      {"a smaller page scrolls again", SIF_PAGE | SIF_POS, 0, 0, 6, 90, 15, 15},
  };
  for (const Step& s : steps) {
    SCROLLINFO si{sizeof(SCROLLINFO), s.mask, s.min, s.max, s.page, s.pos, 0};
    ASSERT_TRUE(m_bar.SetScrollInfo(&si)) << s.what;
    EXPECT_EQ(s.wantPos, m_bar.GetScrollPos()) << s.what;
    EXPECT_EQ(s.limit, m_bar.GetScrollLimit()) << s.what;
    // The control stays, a bar across all of it.
    EXPECT_TRUE(m_bar.IsWindowVisible()) << s.what;
    EXPECT_TRUE(m_bar.GetStyle() & WS_VSCROLL) << s.what;
    CRect client;
    m_bar.GetClientRect(&client);
    EXPECT_EQ(0, client.Width()) << s.what;
  }
  m_bar.SetScrollRange(3, 40);
  int lo = -1, hi = -1;
  m_bar.GetScrollRange(&lo, &hi);
  EXPECT_EQ(3, lo);
  EXPECT_EQ(40, hi);
  EXPECT_EQ(15, m_bar.SetScrollPos(90));
  EXPECT_EQ(35, m_bar.GetScrollPos());  // 40 less the page of 6, plus one
  m_bar.ShowScrollBar(FALSE);
  EXPECT_FALSE(m_bar.IsWindowVisible());
}

TEST_F(ScrollBarTest, TheParentHearsTheCodesWithTheControlsHandle) {
  // 16 x 96: up arrow y 0-15, track 16-79, down arrow 80-95; a page of 25 in 100 gives a 16-pixel
  // thumb, at 16 for position 0.
  Make(SBS_VERT, 16, 96);
  SetInfo(0, 99, 25, 0);
  const LPARAM h = Handle();
  struct Click {
    const char* what;
    int pos;
    int y;
    std::vector<ScrollHeard> want;
  };
  const std::vector<Click> clicks = {
      {"down arrow", 0, 88, {{WM_VSCROLL, SB_LINEDOWN, 0, h}, {WM_VSCROLL, SB_ENDSCROLL, 0, h}}},
      {"up arrow", 40, 4, {{WM_VSCROLL, SB_LINEUP, 0, h}, {WM_VSCROLL, SB_ENDSCROLL, 0, h}}},
      {"track below the thumb",
       0,
       60,
       {{WM_VSCROLL, SB_PAGEDOWN, 0, h}, {WM_VSCROLL, SB_ENDSCROLL, 0, h}}},
  };
  for (const Click& c : clicks) {
    m_bar.SetScrollPos(c.pos);
    m_heard.clear();
    ClickAt(8, c.y);
    EXPECT_EQ(c.want, m_heard) << c.what << ": " << DescribeHeard(m_heard, true);
  }
  // The thumb dragged 24 of its 48 pixels: half of 75, rounded; the track position follows.
  m_bar.SetScrollPos(0);
  m_heard.clear();
  m_trackPos.clear();
  MoveTo(8, 20);
  Button(true);
  MoveTo(8, 44);
  Button(false);
  const std::vector<ScrollHeard> drag = {{WM_VSCROLL, SB_THUMBTRACK, 38, h},
                                     {WM_VSCROLL, SB_THUMBPOSITION, 38, h},
                                     {WM_VSCROLL, SB_ENDSCROLL, 0, h}};
  EXPECT_EQ(drag, m_heard) << DescribeHeard(m_heard, true);
  ASSERT_FALSE(m_trackPos.empty());
  EXPECT_EQ(38, m_trackPos.front());
  // The parent sets the position itself.
  EXPECT_EQ(0, m_bar.GetScrollPos());
  // A bar with nothing to scroll takes the click and sends nothing.
  SetInfo(0, 9, 20, 0);
  m_heard.clear();
  ClickAt(8, 88);
  EXPECT_TRUE(m_heard.empty()) << DescribeHeard(m_heard, true);
}

TEST_F(ScrollBarTest, AHorizontalControlSendsHorizontalCodes) {
  Make(SBS_HORZ, 96, 16);
  EXPECT_EQ(SB_HORZ, m_bar.GetBar());
  EXPECT_TRUE(m_bar.GetStyle() & WS_HSCROLL);
  EXPECT_FALSE(m_bar.GetStyle() & WS_VSCROLL);
  SetInfo(0, 99, 25, 0);
  ClickAt(88, 8);
  const LPARAM h = Handle();
  const std::vector<ScrollHeard> want = {{WM_HSCROLL, SB_LINEDOWN, 0, h},
                                     {WM_HSCROLL, SB_ENDSCROLL, 0, h}};
  EXPECT_EQ(want, m_heard) << DescribeHeard(m_heard, true);
}

TEST_F(ScrollBarTest, TheThumbIsDrawnWhereThePositionIs) {
  Make(SBS_VERT, 16, 96);
  // A thumb's face is one colour down its middle; the track's dither alternates.
  const auto thumbAt = [&](int pos) {
    m_bar.SetScrollPos(pos);
    const win::CSurface s = win::SnapshotWindowFrame(&m_bar);
    for (int y = 16; y + 1 < 80; ++y)
      if (s.GetPixel(7, y) == ::GetSysColor(COLOR_3DFACE) &&
          s.GetPixel(7, y + 1) == ::GetSysColor(COLOR_3DFACE))
        return y;
    return -1;
  };
  SetInfo(0, 99, 25, 0);
  const int top = thumbAt(0);
  const int bottom = thumbAt(75);
  EXPECT_GE(top, 16);
  EXPECT_LT(top, 20);
  EXPECT_GE(bottom, 64);
  EXPECT_LT(bottom, 68);
}

}  // namespace
