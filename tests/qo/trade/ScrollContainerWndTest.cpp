// The scroll container: the position each scroll request asks for, how the bar and the current
// position follow it, the remembered page, and creation without a frame colour table.

#include <gtest/gtest.h>

#include <memory>

#include "qo/document/ColorScheme.h"
#include "qo/trade/ScrollContainerWnd.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "win/Messages.h"

namespace {

TEST(ScrollContainerRules, EachCodeAsksForItsPosition) {
  struct Row {
    UINT code;
    int thumb, p, page, max, expected;
  };
  const Row rows[] = {
      {SB_PAGELEFT, 0, 25, 10, 100, 15},
      {SB_PAGELEFT, 0, 5, 10, 100, 0},
      {SB_PAGERIGHT, 0, 20, 10, 100, 30},
      {SB_PAGERIGHT, 0, 85, 10, 100, 91},  // stops at M - P + 1
      {SB_PAGERIGHT, 0, 80, 10, 100, 90},  // 80 + 19 < 100: a whole page
      {SB_THUMBPOSITION, 42, 3, 10, 100, 42},
      {SB_LEFT, 0, 0, 10, 100, -1},
      {SB_RIGHT, 0, 50, 10, 100, 51},
      {SB_RIGHT, 0, 90, 10, 100, 91},
      {SB_LINELEFT, 0, 50, 10, 100, 50},
      {SB_LINERIGHT, 0, 50, 10, 100, 50},
      {SB_THUMBTRACK, 70, 50, 10, 100, 50},
      {SB_ENDSCROLL, 0, 50, 10, 100, 50},
  };
  for (const Row& r : rows)
    EXPECT_EQ(CScrollContainerWnd::RequestedPos(r.code, r.thumb, r.p, r.page, r.max), r.expected)
        << "code " << r.code << " from " << r.p;
}

class CSchemeFrame : public CTestMainFrameHost {
 public:
  CColorScheme* GetColorTable() const override { return scheme.get(); }
  std::unique_ptr<CColorScheme> scheme = std::make_unique<CColorScheme>();
};

class ScrollContainerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    frame = new CSchemeFrame;  // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW));
    ASSERT_TRUE(wnd.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 16), frame, 3));
  }
  void TearDown() override {
    wnd.DestroyWindow();
    frame->DestroyWindow();
  }
  void Scroll(UINT code, int pos = 0) {
    wnd.SendMessage(WM_HSCROLL, MAKEWPARAM(code, pos),
                    reinterpret_cast<LPARAM>(wnd.GetScrollBar()->GetSafeHwnd()));
  }
  CSchemeFrame* frame = nullptr;
  CScrollContainerWnd wnd;
};

TEST_F(ScrollContainerTest, RequestsMoveTheBarWithinTheRangeAndThePageIsKept) {
  CRect bar;
  wnd.GetScrollBar()->GetClientRect(&bar);
  EXPECT_EQ(bar, CRect(0, 0, 300, 16)) << "the bar fills the window";
  EXPECT_EQ(wnd.GetScrollBar()->GetDlgCtrlID(), 9683);

  wnd.SetScrollRange(0, 100, 85, 10);
  ASSERT_EQ(wnd.GetScrollPos(), 85);
  Scroll(SB_PAGERIGHT);
  EXPECT_EQ(wnd.GetScrollPos(), 91) << "near the end a page stops at M - P + 1";
  EXPECT_EQ(wnd.GetCurrentPos(), 91);
  Scroll(SB_LINELEFT);
  EXPECT_EQ(wnd.GetScrollPos(), 91) << "line codes do not move";

  // A page of 0 (or -1) keeps the remembered page.
  wnd.SetScrollRange(-1, -1, 20, 0);
  Scroll(SB_PAGELEFT);
  EXPECT_EQ(wnd.GetScrollPos(), 10);

  // Below 0 the current position becomes 0 but the bar stays.
  wnd.SetScrollRange(-1, -1, 0, -1);
  Scroll(SB_THUMBPOSITION, 30);
  EXPECT_EQ(wnd.GetCurrentPos(), 30);
  wnd.SetScrollRange(-1, -1, 0, -1);
  Scroll(SB_LEFT);
  EXPECT_EQ(wnd.GetCurrentPos(), 0);
  EXPECT_EQ(wnd.GetScrollPos(), 0);

  wnd.HideScrollBar();
  EXPECT_EQ(wnd.GetScrollBar()->GetStyle() & WS_VISIBLE, 0u);
  wnd.SetScrollRange(0, 100, -1, 10);
  EXPECT_NE(wnd.GetScrollBar()->GetStyle() & WS_VISIBLE, 0u) << "a new range shows the bar";
}

TEST_F(ScrollContainerTest, WithoutAFrameColourTableTheWindowIsNotMade) {
  CRecordingWnd lone{"lone"};
  ASSERT_TRUE(lone.CreateTop(0, 0, 100, 40, WS_POPUP));
  CScrollContainerWnd other;
  EXPECT_FALSE(other.Create(nullptr, "", WS_CHILD, CRect(0, 0, 100, 16), &lone, 1));
  lone.DestroyWindow();
}

}  // namespace
