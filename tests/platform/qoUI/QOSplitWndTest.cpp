/*
 * Checks a window that tiles its client area with pane windows, placed by a layout object and
 * parted by bars two pixels wide. Each test prepares a CArea, hands it to CreatePanes, then
 * splits, merges, drags or resizes and compares the pane windows' real rectangles with expected
 * ones. The split window's subclass logs reported actions and tracker drawings. Panes delete
 * themselves, so a shared live count shows whether windows were made and removed as they should
 * be.
 */
#include "qoUI/QOSplitWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QOUITestSupport.h"
#include "support/UiTest.h"
#include "win/RuntimeClass.h"

// A pane window that keeps its creation parameter and deletes itself, as pane frames do.
class CTestPaneWnd : public CWnd {
  // Runtime creation lets CreatePanes build panes from the class object alone, without knowing
  // this type.
  DECLARE_DYNCREATE(CTestPaneWnd)

 public:
  static int s_alive;
  CTestPaneWnd() { ++s_alive; }
  ~CTestPaneWnd() override { --s_alive; }
  int OnCreate(LPCREATESTRUCT cs) override {
    m_param = cs->lpCreateParams;
    return CWnd::OnCreate(cs);
  }
  // The object goes away with its window, so it must live on the heap, and a pointer to it is
  // invalid once the window is destroyed.
  void PostNcDestroy() override { delete this; }
  LPVOID m_param = nullptr;
};
IMPLEMENT_DYNCREATE(CTestPaneWnd, CWnd)
int CTestPaneWnd::s_alive = 0;

namespace {

class CTestSplitWnd : public CQOSplitWnd {
 public:
  void OnAction(int nAction) override { actions.push_back(nAction); }
  // Keeps the rectangle, then lets the base class do its usual work, so the drag runs as it would
  // without the log.
  void OnInvertTracker(const CRect& rc) override {
    trackers.push_back(rc);
    CQOSplitWnd::OnInvertTracker(rc);
  }
  std::vector<int> actions;
  std::vector<CRect> trackers;
};

class QOSplitWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(top.CreateTop(20, 20, 1000, 600));
    ASSERT_TRUE(
        split.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 600), &top, 1));
  }
  // Destroying the split window takes its child panes along; a count above zero afterwards means a
  // pane leaked.
  void TearDown() override {
    split.DestroyWindow();
    top.DestroyWindow();
    EXPECT_EQ(CTestPaneWnd::s_alive, 0);
  }
  // The pane windows' rectangles in the split window's client coordinates.
  std::vector<std::string> WindowRects() {
    std::vector<std::string> out;
    for (int i = 0; i < split.GetPaneCount(); ++i) {
      CWnd* w = split.GetPaneWnd(i);
      if (!w) {
        out.push_back("null");
        continue;
      }
      CRect rc;
      w->GetWindowRect(&rc);
      // GetWindowRect answers in screen coordinates, so without this step the results would depend
      // on where the top window stands.
      split.ScreenToClient(&rc);
      out.push_back(Str(rc));
    }
    return out;
  }
  void Mouse(UINT msg, int x, int y) {
    // The button-up message carries no MK_LBUTTON, since wParam tells which buttons are still
    // down.
    split.SendMessage(msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
  }

  CRecordingWnd top{"top"};
  CTestSplitWnd split;
};

TEST_F(QOSplitWndTest, CreatePanesMakesOneWindowPerRectangleWithItsParameter) {
  CArea area;
  area.SetSingle(1000, 600);
  ASSERT_TRUE(area.Split(0, QO_SPLIT_VERT));
  // The arrays have 32 entries, but an area of two panes takes its parameters from the first two.
  int params[32] = {};
  LPVOID p[32] = {};
  for (int i = 0; i < 32; ++i) p[i] = &params[i];
  ASSERT_TRUE(split.CreatePanes(area, p, RUNTIME_CLASS(CTestPaneWnd)));
  ASSERT_EQ(split.GetPaneCount(), 2);
  // The border leaves 998 of the 1000 pixels; less the bar of 2 that makes 996, so each half is
  // 498 wide: 1 to 499 and 501 to 999.
  EXPECT_EQ(WindowRects(), (std::vector<std::string>{"(1,1,499,599)", "(501,1,999,599)"}));
  for (int i = 0; i < 2; ++i) {
    auto* pane = DYNAMIC_DOWNCAST(CTestPaneWnd, split.GetPaneWnd(i));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->m_param, &params[i]);
    EXPECT_EQ(split.FindPane(pane), i);
  }
  EXPECT_NE(split.GetPaneWnd(0)->GetDlgCtrlID(), split.GetPaneWnd(1)->GetDlgCtrlID());
  // An invalid area or a class that is no window makes nothing.
  CArea empty;
  EXPECT_FALSE(split.CreatePanes(empty, nullptr, RUNTIME_CLASS(CTestPaneWnd)));
  EXPECT_FALSE(split.CreatePanes(area, nullptr, RUNTIME_CLASS(CObject)));
}

TEST_F(QOSplitWndTest, SplitAndMergeManageTheWindowsAndReportActions) {
  CArea area;
  area.SetSingle(1000, 600);
  ASSERT_TRUE(split.CreatePanes(area, nullptr, RUNTIME_CLASS(CTestPaneWnd)));
  CWnd* first = split.GetPaneWnd(0);
  int p1 = 1, p2 = 2, p3 = 3;
  EXPECT_TRUE(split.CheckCanSplit(first, QO_SPLIT_VERT));
  EXPECT_FALSE(split.Split(first, QO_SPLIT_VERT3, &p1));  // three parts need Split3
  ASSERT_TRUE(split.Split(first, QO_SPLIT_VERT, &p1));
  // The right column is 598 high; two bars leave 594, or 198 for each part. The split pane keeps
  // index 1 and the new ones are appended as 2 and 3.
  ASSERT_TRUE(split.Split3(1, QO_SPLIT_HORZ3, &p2, &p3));
  EXPECT_EQ(split.actions, (std::vector<int>{QO_SPLIT_ACTION_SPLIT, QO_SPLIT_ACTION_SPLIT}));
  EXPECT_EQ(CTestPaneWnd::s_alive, 4);
  EXPECT_EQ(WindowRects(), (std::vector<std::string>{"(1,1,499,599)", "(501,1,999,199)",
                                                     "(501,201,999,399)", "(501,401,999,599)"}));
  EXPECT_EQ(static_cast<CTestPaneWnd*>(split.GetPaneWnd(0))->m_param, nullptr);
  EXPECT_EQ(static_cast<CTestPaneWnd*>(split.GetPaneWnd(1))->m_param, &p1);  // kept its window
  EXPECT_EQ(static_cast<CTestPaneWnd*>(split.GetPaneWnd(2))->m_param, &p2);
  EXPECT_EQ(static_cast<CTestPaneWnd*>(split.GetPaneWnd(3))->m_param, &p3);

  // The middle right pane goes; the one below takes its place.
  split.actions.clear();
  // The left pane spans the full height while pane 2 covers 201 to 399, so it could not take over
  // that space and stay a rectangle.
  EXPECT_FALSE(split.CanMergedBy(2, QO_MERGE_LEFT));
  ASSERT_TRUE(split.MergedBy(2, QO_MERGE_BOTTOM));
  EXPECT_EQ(CTestPaneWnd::s_alive, 3);
  EXPECT_EQ(WindowRects(),
            (std::vector<std::string>{"(1,1,499,599)", "(501,1,999,199)", "(501,201,999,599)"}));
  // The left pane takes over the right column.
  ASSERT_TRUE(split.Merge(first, QO_MERGE_RIGHT));
  EXPECT_EQ(CTestPaneWnd::s_alive, 1);
  EXPECT_EQ(WindowRects(), std::vector<std::string>{"(1,1,999,599)"});
  EXPECT_EQ(split.GetPaneWnd(0), first);
  EXPECT_EQ(split.actions, (std::vector<int>{QO_SPLIT_ACTION_MERGE, QO_SPLIT_ACTION_MERGE}));
  EXPECT_FALSE(split.MergedBy(0, QO_MERGE_RIGHT));  // the last pane stays
}

TEST_F(QOSplitWndTest, RefusedSplitsChangeNothing) {
  CArea area;
  area.SetSingle(1000, 600);
  // The height of 598 less a bar of 2 gives halves of 298, just under this minimum, so the
  // horizontal split must be refused.
  area.SetMinSize(300);
  ASSERT_TRUE(split.CreatePanes(area, nullptr, RUNTIME_CLASS(CTestPaneWnd)));
  EXPECT_FALSE(split.CanSplit(0, QO_SPLIT_HORZ));  // halves of 298
  EXPECT_FALSE(split.Split(0, QO_SPLIT_HORZ, nullptr));
  EXPECT_FALSE(split.CheckCanSplit(nullptr, QO_SPLIT_VERT));
  EXPECT_EQ(split.GetPaneCount(), 1);
  EXPECT_EQ(CTestPaneWnd::s_alive, 1);
  EXPECT_TRUE(split.actions.empty());
}

TEST_F(QOSplitWndTest, DraggingABarMovesThePanesWithinTheirMinimum) {
  CArea area;
  area.SetSingle(1000, 600);
  area.SetMinSize(100);
  ASSERT_TRUE(area.Split(0, QO_SPLIT_VERT));
  ASSERT_TRUE(split.CreatePanes(area, nullptr, RUNTIME_CLASS(CTestPaneWnd)));
  EXPECT_EQ(split.GetBarDrag(), QO_BAR_NONE);

  Mouse(WM_LBUTTONDOWN, 500, 300);
  EXPECT_EQ(split.GetBarDrag(), QO_BAR_VERT);
  // With the capture held, mouse messages keep coming to the split window even when the pointer
  // leaves it.
  EXPECT_EQ(CWnd::GetCapture(), &split);
  Mouse(WM_MOUSEMOVE, 980, 300);         // past the right pane's minimum
  ASSERT_EQ(split.trackers.size(), 3u);  // shown, hidden, shown again at the limit
  // The right pane ends at 999 and needs 100 pixels, so it can start no later than 899, which puts
  // the bar at 897 to 899.
  EXPECT_EQ(Str(split.trackers[2]), "(897,1,899,599)");
  // During the drag just the tracker moves; the panes get their new places on button-up.
  EXPECT_EQ(WindowRects(), (std::vector<std::string>{"(1,1,499,599)", "(501,1,999,599)"}));
  Mouse(WM_LBUTTONUP, 980, 300);
  EXPECT_EQ(split.GetBarDrag(), QO_BAR_NONE);
  EXPECT_NE(CWnd::GetCapture(), &split);
  EXPECT_EQ(WindowRects(), (std::vector<std::string>{"(1,1,897,599)", "(899,1,999,599)"}));
  EXPECT_EQ(split.actions, std::vector<int>{QO_SPLIT_ACTION_BARS});

  // A click inside a pane starts nothing.
  Mouse(WM_LBUTTONDOWN, 200, 200);
  EXPECT_EQ(split.GetBarDrag(), QO_BAR_NONE);
  Mouse(WM_LBUTTONUP, 200, 200);
  EXPECT_EQ(split.actions.size(), 1u);
}

TEST_F(QOSplitWndTest, ResizeScalesFromTheLastLayoutAndKeepsPanesWhenTooSmall) {
  CArea area;
  area.SetSingle(1000, 600);
  area.SetMinSize(20);
  ASSERT_TRUE(area.Split(0, QO_SPLIT_VERT));
  ASSERT_TRUE(split.CreatePanes(area, nullptr, RUNTIME_CLASS(CTestPaneWnd)));
  split.MoveWindow(0, 0, 500, 300);
  // Halving the edge at 499 gives 249.5, which becomes 250, so the panes are 249 and 247 wide
  // rather than equal.
  EXPECT_EQ(WindowRects(), (std::vector<std::string>{"(1,1,250,299)", "(252,1,499,299)"}));
  EXPECT_EQ(split.actions, std::vector<int>{QO_SPLIT_ACTION_SIZE});
  split.MoveWindow(0, 0, 30, 300);  // 14-pixel panes: below the minimum
  EXPECT_EQ(WindowRects(), (std::vector<std::string>{"(1,1,250,299)", "(252,1,499,299)"}));
  // The refused size also reports no action.
  EXPECT_EQ(split.actions.size(), 1u);
  // Scaling the rounded 250 back up would give 500. Getting 499 again shows that sizes are worked
  // out from the stored layout, so rounding does not pile up over many resizes.
  split.MoveWindow(0, 0, 1000, 600);  // back exactly where the layout started
  EXPECT_EQ(WindowRects(), (std::vector<std::string>{"(1,1,499,599)", "(501,1,999,599)"}));
}

TEST_F(QOSplitWndTest, ResortPanesOrdersWindowsWithTheirRectangles) {
  CArea area;
  area.SetSingle(1000, 600);
  ASSERT_TRUE(split.CreatePanes(area, nullptr, RUNTIME_CLASS(CTestPaneWnd)));
  CWnd* upper = split.GetPaneWnd(0);
  ASSERT_TRUE(split.Split(0, QO_SPLIT_HORZ, nullptr));
  CWnd* lower = split.GetPaneWnd(1);
  // The new pane is appended, so the upper right one has index 2, behind the lower one at 1, until
  // the panes are sorted.
  ASSERT_TRUE(split.Split(0, QO_SPLIT_VERT, nullptr));
  CWnd* upperRight = split.GetPaneWnd(2);
  // Sorting goes by row and then from left to right. Windows and rectangles must move together, or
  // an index would pair a window with another pane's place.
  split.ResortPanes();
  EXPECT_EQ(split.GetPaneWnd(0), upper);
  EXPECT_EQ(split.GetPaneWnd(1), upperRight);
  EXPECT_EQ(split.GetPaneWnd(2), lower);
  EXPECT_EQ(Str(split.GetPaneRect(1)), "(501,1,999,299)");
  // A pane window destroyed from outside reads as null, not as a dangling object.
  lower->DestroyWindow();
  // The object behind lower is already deleted here, so the test must not use that pointer again.
  EXPECT_EQ(split.GetPaneWnd(2), nullptr);
}

}  // namespace
