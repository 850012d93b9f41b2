/*
 * Exercises the split window that stacks a chart above a quote table inside the test pane. The
 * fixture writes visibility and split sizes to the pane's settings, lays out an area from them and
 * has the split window create its panes from that area. The tests then switch panes, drag the bar
 * or send notices, and compare pane rectangles, pane classes and the stored settings. When panes
 * are switched, the settings are changed first and ShowPanes is called after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BidAskTestPane.h"
#include "qo/bidask/BidAskSplitWnd.h"

using namespace bidask_test;

namespace {

class BidAskSplitWndTest : public BidAskWindowTest {
 protected:
  // The pane's layout step: a two-part area of the split window's size divided by the split
  // sizes, and the panes of the child class list.
  void Create(int bChart, int bTable, int top, int down) {
    CreatePane(400, 600);
    CBidAskModeData* settings = m_pane->Settings();
    settings->SetShowChart(bChart);
    settings->SetShowTable(bTable);
    settings->SetTopDownSize(top, down);
    m_pane->m_rows = {MakeRow(9 * 3600, 1, 2, 3, 4, 5, 6)};
    m_split = new CBidAskSplitWnd;
    ASSERT_TRUE(
        m_split->Create(nullptr, "split", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 600), m_pane, 1));
    CSplitPaneArea area;
    area.m_size = CSize(400, 600);
    int t = 0, d = 0;
    settings->GetTopDownSize(t, d);
    area.Layout(bChart, bTable, &t, &d);
    // One entry for each class a list can name, at most two; both panes work on the same settings
    // object.
    const LPVOID params[] = {settings, settings};
    // List 0 names both classes even when only the chart is shown; the area laid out without a
    // table is then what keeps the count at one pane.
    ASSERT_TRUE(m_split->CreatePanes(area, m_pane->GetChildClassList(bChart ? 0 : 1), params));
  }
  CRect PaneRect(int i) {
    CRect rc;
    m_split->GetPaneWnd(i)->GetWindowRect(&rc);
    // GetWindowRect answers in screen coordinates, while the expected rectangles are relative to
    // the split window.
    m_split->ScreenToClient(&rc);
    return rc;
  }
  void TearDown() override {
    // The split window goes before the base class destroys the pane, its parent, which would take
    // the child window with it. Its object does not delete itself, so it is deleted here once the
    // window is gone.
    if (m_split && m_split->GetSafeHwnd()) m_split->DestroyWindow();
    delete m_split;
    m_split = nullptr;
    BidAskWindowTest::TearDown();
  }

  CBidAskSplitWnd* m_split = nullptr;
};

TEST_F(BidAskSplitWndTest, CreatesChartAboveTableInTheRatioOfTheSplitSizes) {
  Create(1, 1, 1, 2);
  ASSERT_EQ(m_split->GetPaneCount(), 2);
  ASSERT_NE(m_split->GetChart(), nullptr);
  ASSERT_NE(m_split->GetTable(), nullptr);
  EXPECT_EQ(m_split->GetPaneWnd(0), m_split->GetChart());
  // 600 pixels shared 1 to 2 put the border at 200, and each window sits one pixel inside its
  // part: 1 to 199 and 201 to 599.
  EXPECT_EQ(PaneRect(0), CRect(1, 1, 399, 199));
  EXPECT_EQ(PaneRect(1), CRect(1, 201, 399, 599));
}

TEST_F(BidAskSplitWndTest, TableOnlyListCreatesTheTableAlone) {
  Create(0, 1, 1, 1);
  ASSERT_EQ(m_split->GetPaneCount(), 1);
  EXPECT_EQ(m_split->GetChart(), nullptr);
  ASSERT_NE(m_split->GetTable(), nullptr);
  EXPECT_EQ(PaneRect(0), CRect(1, 1, 399, 599));
}

TEST_F(BidAskSplitWndTest, ShowPanesAddsAndMergesAwayTheTable) {
  Create(1, 0, 1, 1);
  ASSERT_EQ(m_split->GetPaneCount(), 1);
  CBidAskModeData* settings = m_pane->Settings();
  // Chart only -> chart and table: a table below the chart.
  settings->SetShowTable(1);
  // The first two arguments are the wanted chart and table, the last two what was shown before.
  m_split->ShowPanes(1, 1, 1, 0);
  ASSERT_EQ(m_split->GetPaneCount(), 2);
  EXPECT_NE(DYNAMIC_DOWNCAST(CBidAskChart, m_split->GetPaneWnd(0)), nullptr);
  EXPECT_NE(DYNAMIC_DOWNCAST(CBidAskQuoteTable, m_split->GetPaneWnd(1)), nullptr);
  EXPECT_LT(PaneRect(0).top, PaneRect(1).top);
  // And back: the table is merged away, the chart takes the whole window.
  settings->SetShowTable(0);
  m_split->ShowPanes(1, 0, 1, 1);
  ASSERT_EQ(m_split->GetPaneCount(), 1);
  EXPECT_NE(m_split->GetChart(), nullptr);
  EXPECT_EQ(PaneRect(0), CRect(1, 1, 399, 599));
}

TEST_F(BidAskSplitWndTest, ChartAddedToATableGoesFirst) {
  Create(0, 1, 1, 1);
  CBidAskModeData* settings = m_pane->Settings();
  settings->SetShowChart(1);
  m_split->ShowPanes(1, 1, 0, 1);
  ASSERT_EQ(m_split->GetPaneCount(), 2);
  EXPECT_NE(DYNAMIC_DOWNCAST(CBidAskChart, m_split->GetPaneWnd(0)), nullptr);
  EXPECT_NE(m_split->GetTable(), nullptr);
  EXPECT_LT(PaneRect(0).top, PaneRect(1).top);
}

TEST_F(BidAskSplitWndTest, DraggingTheBarStoresBothHeights) {
  Create(1, 1, 1, 1);
  const CRect first = m_split->GetPaneRect(0);
  // One pixel below the first pane's rectangle lies on the bar, so the press starts a drag.
  const CPoint bar(200, first.bottom + 1);
  m_split->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.x, bar.y));
  m_split->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar.x, bar.y + 100));
  m_split->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(bar.x, bar.y + 100));
  int top = 0, down = 0;
  m_pane->Settings()->GetTopDownSize(top, down);
  EXPECT_EQ(top, m_split->GetPaneRect(0).Height());
  EXPECT_EQ(down, m_split->GetPaneRect(1).Height());
  // The stored sizes are now pixel heights in place of the 1 to 1 given to Create.
  EXPECT_EQ(top, first.Height() + 100);
}

TEST_F(BidAskSplitWndTest, ReloadEmptiesThePaneRowsAndNoticesReachTheTable) {
  Create(1, 1, 1, 1);
  m_pane->m_rows.push_back(MakeRow(9 * 3600 + 60, 1, 2, 3, 4, 5, 6));
  m_split->OnDataNotice(4, nullptr);
  EXPECT_EQ(m_split->GetTable()->GetBottomRow(), 1);
  m_split->Reload();
  EXPECT_EQ(m_pane->m_nCleared, 1);
  EXPECT_EQ(m_pane->GetRowCount(), 0);
  // With no rows left the bottom row is 0, not -1.
  EXPECT_EQ(m_split->GetTable()->GetBottomRow(), 0);
}

}  // namespace
