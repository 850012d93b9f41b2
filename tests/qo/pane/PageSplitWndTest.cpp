// The page split window inside a page view: bar drags with their undo history of ten layouts,
// the notice to the panes while a bar is dragged, the page lock and the zoom against dragging,
// and the bar move made by code.

#include <gtest/gtest.h>

#include <vector>

#include "PageWindowFixture.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/pane/PaneFrame.h"

namespace {

using namespace pagewnd_test;

class PageSplitTest : public PageWindowTest {
 protected:
  // A page cut left and right.
  void SetUp() override {
    PageWindowTest::SetUp();
    m_set = MakeSet(1);
    m_pDoc = OpenPage(*m_set);
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = PageViewOf(m_pDoc);
    ASSERT_NE(m_pView, nullptr);
    m_pView->SendMessage(WM_COMMAND, ID_PAGE_SPLIT_VERT, 0);
    m_pSplit = m_pView->GetPageSplitWnd();
    ASSERT_EQ(m_pSplit->GetPaneCount(), 2);
  }
  // The x where the bar between the two panes starts.
  int Bar() const { return m_pSplit->GetPaneRect(0).right; }
  // Drags the bar by dx.
  void Drag(int dx) {
    const int x = Bar();
    m_pSplit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 20));
    m_pSplit->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx, 20));
    m_pSplit->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + dx, 20));
  }
  CPaneFrame* Pane(int i) const { return DYNAMIC_DOWNCAST(CPaneFrame, m_pSplit->GetPaneWnd(i)); }
  // Where the left pane's window really is.
  int WindowBar() const {
    CRect rc;
    m_pSplit->GetPaneWnd(0)->GetWindowRect(&rc);
    m_pSplit->ScreenToClient(&rc);
    return rc.right;
  }

  std::unique_ptr<CPageSet> m_set;
  CqoDoc* m_pDoc = nullptr;
  CPageViewWnd* m_pView = nullptr;
  CPageSplitWnd* m_pSplit = nullptr;
};

TEST_F(PageSplitTest, DragMovesTheBarAndTellsThePanes) {
  const int x = Bar();
  m_pSplit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 20));
  EXPECT_EQ(m_pSplit->GetBarDragValue(), QO_BAR_VERT);
  EXPECT_EQ(m_pView->GetSplitInfo(), QO_BAR_VERT);
  EXPECT_EQ(Pane(0)->GetBarDragNotice(), QO_BAR_VERT);
  EXPECT_EQ(Pane(1)->GetBarDragNotice(), QO_BAR_VERT);
  EXPECT_EQ(m_pSplit->GetUndoPosition(), 1);
  m_pSplit->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 30, 20));
  m_pSplit->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + 30, 20));
  EXPECT_EQ(Pane(0)->GetBarDragNotice(), 0);
  EXPECT_EQ(Pane(1)->GetBarDragNotice(), 0);
  EXPECT_EQ(Bar(), x + 30);
  EXPECT_EQ(WindowBar(), x + 30);
  // The page model follows the move.
  EXPECT_EQ(m_pDoc->GetActivePage()->GetPaneModeData(0)->GetRect().right, x + 30);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
}

TEST_F(PageSplitTest, UndoKeepsTheLastTenLayouts) {
  std::vector<int> bars = {Bar()};
  for (int k = 0; k < 11; ++k) {
    Drag(5);
    bars.push_back(Bar());
  }
  EXPECT_EQ(m_pSplit->GetUndoCount(), 10);
  EXPECT_EQ(State(m_pView, ID_PAGE_UNDO_SPLIT).enabled, 1);
  // Eleven undos restore ten layouts, back to the one before the second drag.
  for (int k = 0; k < 10; ++k) {
    m_pView->SendMessage(WM_COMMAND, ID_PAGE_UNDO_SPLIT, 0);
    EXPECT_EQ(Bar(), bars[10 - k]) << k;
    EXPECT_EQ(WindowBar(), bars[10 - k]) << k;
  }
  EXPECT_FALSE(m_pSplit->HasUndo());
  EXPECT_EQ(State(m_pView, ID_PAGE_UNDO_SPLIT).enabled, 0);
  m_pView->SendMessage(WM_COMMAND, ID_PAGE_UNDO_SPLIT, 0);
  EXPECT_EQ(Bar(), bars[1]);
  EXPECT_EQ(m_pDoc->GetActivePage()->GetPaneModeData(0)->GetRect().right, bars[1]);
}

TEST_F(PageSplitTest, UndoAfterANewDragDiscardsTheUndoneLayouts) {
  const int start = Bar();
  Drag(10);
  Drag(10);
  Drag(10);
  m_pSplit->Undo();
  m_pSplit->Undo();
  EXPECT_EQ(Bar(), start + 10);
  Drag(-30);
  EXPECT_EQ(m_pSplit->GetUndoCount(), 2);
  m_pSplit->Undo();
  EXPECT_EQ(Bar(), start + 10) << "the layout before the new drag";
  m_pSplit->Undo();
  EXPECT_EQ(Bar(), start) << "the layout before the very first drag";
  m_pSplit->Undo();
  EXPECT_EQ(Bar(), start);
}

TEST_F(PageSplitTest, LockedPageAndZoomedPaneIgnoreTheMouse) {
  const int start = Bar();
  m_pDoc->GetPageSet()->m_nLock = 1;
  Drag(20);
  EXPECT_EQ(Bar(), start);
  EXPECT_EQ(m_pSplit->GetUndoCount(), 0);
  EXPECT_EQ(Pane(0)->GetBarDragNotice(), 0);
  m_pDoc->GetPageSet()->m_nLock = 0;

  ASSERT_EQ(m_pView->ZoomActivePane(TRUE), 1);
  m_pSplit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start, 20));
  EXPECT_EQ(m_pSplit->GetBarDragValue(), 0);
  EXPECT_EQ(m_pSplit->GetUndoCount(), 0);
  ASSERT_EQ(m_pView->ZoomActivePane(FALSE), 1);
  Drag(20);
  EXPECT_EQ(Bar(), start + 20);
}

TEST_F(PageSplitTest, BarMovedByCode) {
  const CRect left = m_pSplit->GetPaneRect(0);
  CRect wider = left;
  wider.right += 40;
  m_pSplit->MoveVerticalBar(left, wider, 0);
  EXPECT_EQ(Bar(), left.right + 40);
  EXPECT_EQ(WindowBar(), left.right + 40);
  EXPECT_EQ(m_pSplit->GetPaneRect(1).left, left.right + 40 + m_pSplit->GetBarWidth());
  EXPECT_EQ(m_pDoc->GetActivePage()->GetPaneModeData(1)->GetRect(), m_pSplit->GetPaneRect(1));
}

}  // namespace
