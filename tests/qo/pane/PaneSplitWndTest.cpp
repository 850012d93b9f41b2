/*
 * Checks how a split area is cut into rectangles and how a split window fills such rectangles with
 * child windows. The layout test needs no window and works on the area alone. The window tests
 * build a real host and split window for each test, then pass CreatePanes three rectangles with
 * matching arrays of runtime classes and parameters. Each child reads its parameter back from its
 * parent while it is being created, so a null entry in the array makes that one creation fail on
 * demand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qo/pane/PaneSplitWnd.h"
#include "support/UiTest.h"

namespace {

TEST(SplitPaneAreaTest, LayoutOfOneOrTwoStackedRectangles) {
  struct Case {
    int first, second;
    int top, bottom;
    int count;
    CRect rc0, rc1;
  } cases[] = {
      {1, 1, 1, 2, 2, CRect(1, 1, 199, 99), CRect(1, 101, 199, 299)},
      // No weights: the split line is the whole height and the second part is empty.
      {1, 1, 0, 0, 2, CRect(1, 1, 199, 299), CRect(1, 301, 199, 299)},
      // A split line at 0 also takes the whole height.
      {1, 1, 0, 5, 2, CRect(1, 1, 199, 299), CRect(1, 301, 199, 299)},
      {1, 0, 1, 2, 1, CRect(1, 1, 199, 299), CRect()},
      {0, 1, 1, 2, 1, CRect(1, 1, 199, 299), CRect()},
  };
  for (const Case& c : cases) {
    CSplitPaneArea area;
    EXPECT_EQ(area.GetCount(), 0);
    area.m_size = CSize(200, 300);
    // With weights 1 and 2 and a height of 300, the split line falls at 300 * 1 / 3 = 100. Each
    // rectangle is then inset by 1 on every side, giving 1 to 99 and 101 to 299.
    area.Layout(c.first, c.second, &c.top, &c.bottom);
    ASSERT_EQ(area.GetCount(), c.count);
    EXPECT_EQ(area.m_rect[0], c.rc0);
    // With a count of 1 the second rectangle is not compared, so rc1 is only a filler in those
    // rows.
    if (c.count == 2) { EXPECT_EQ(area.m_rect[1], c.rc1); }
  }
}

// A sub-window that reads its creation parameter from the parent and fails when it is 0.
class CParamWnd : public CWnd {
  DECLARE_DYNCREATE(CParamWnd)

 public:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override {
    auto* split = DYNAMIC_DOWNCAST(CPaneSplitWnd, GetParentWnd(this));
    m_pParam = split ? split->GetCreateParam() : nullptr;
    // Returning -1 from OnCreate makes the window's creation fail.
    if (!m_pParam) return -1;
    return CWnd::OnCreate(lpCreateStruct);
  }
  // The object frees itself with its window, so no test deletes a pane.
  void PostNcDestroy() override { delete this; }
  LPVOID m_pParam = nullptr;
};
IMPLEMENT_DYNCREATE(CParamWnd, CWnd)

class PaneSplitWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_host.CreateTop(0, 0, 200, 400));
    ASSERT_TRUE(
        m_split.Create(nullptr, "split", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 400), &m_host, 1));
  }
  void TearDown() override {
    m_split.DestroyWindow();
    m_host.DestroyWindow();
  }
  // Three stacked rectangles.
  static CArea ThreeRows() {
    CArea area;
    area.m_size = CSize(200, 400);
    area.m_nCount = 3;
    area.m_rect[0] = CRect(1, 1, 199, 99);
    area.m_rect[1] = CRect(1, 101, 199, 199);
    area.m_rect[2] = CRect(1, 201, 199, 399);
    return area;
  }

  CRecordingWnd m_host{"host"};
  CPaneSplitWnd m_split;
  int m_params[3] = {10, 20, 30};
};

TEST_F(PaneSplitWndTest, CreatesOneVisibleWindowPerRectangleWithConsecutiveIds) {
  CRuntimeClass* classes[] = {RUNTIME_CLASS(CParamWnd), RUNTIME_CLASS(CParamWnd),
                              RUNTIME_CLASS(CParamWnd)};
  const LPVOID params[] = {&m_params[0], &m_params[1], &m_params[2]};
  // Must be read before CreatePanes, because the panes are expected to take this id and the two
  // after it.
  const UINT firstId = m_split.GetNextPaneID();
  ASSERT_TRUE(m_split.CreatePanes(ThreeRows(), classes, params));
  ASSERT_EQ(m_split.GetPaneCount(), 3);
  for (int i = 0; i < 3; ++i) {
    auto* pane = DYNAMIC_DOWNCAST(CParamWnd, m_split.GetPaneWnd(i));
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->IsWindowVisible());
    EXPECT_EQ(static_cast<UINT>(pane->GetDlgCtrlID()), firstId + i);
    EXPECT_EQ(pane->m_pParam, params[i]);
    CRect rc;
    pane->GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, while the layout is relative to the split window's
    // client area.
    m_split.ScreenToClient(&rc);
    EXPECT_EQ(rc, ThreeRows().m_rect[i]);
  }
  // The parameter is only there while a window is being created.
  EXPECT_EQ(m_split.GetCreateParam(), nullptr);
  EXPECT_EQ(GetParentWnd(m_split.GetPaneWnd(0)), &m_split);
  EXPECT_EQ(GetParentWnd(nullptr), nullptr);
}

TEST_F(PaneSplitWndTest, StopsAtTheFirstWindowThatFailsAndKeepsTheOnesBefore) {
  CRuntimeClass* classes[] = {RUNTIME_CLASS(CParamWnd), RUNTIME_CLASS(CParamWnd),
                              RUNTIME_CLASS(CParamWnd)};
  // The third parameter is valid, so a missing third pane shows that creation stopped, not that
  // this pane failed too.
  const LPVOID params[] = {&m_params[0], nullptr, &m_params[2]};
  EXPECT_FALSE(m_split.CreatePanes(ThreeRows(), classes, params));
  ASSERT_NE(m_split.GetPaneWnd(0), nullptr);
  EXPECT_TRUE(m_split.GetPaneWnd(0)->IsWindowVisible());
  EXPECT_EQ(m_split.GetPaneWnd(1), nullptr);
  EXPECT_EQ(m_split.GetPaneWnd(2), nullptr);
  // A second layout replaces the windows of the first.
  const HWND old = m_split.GetPaneWnd(0)->m_hWnd;
  const LPVOID good[] = {&m_params[0], &m_params[1], &m_params[2]};
  ASSERT_TRUE(m_split.CreatePanes(ThreeRows(), classes, good));
  EXPECT_FALSE(::IsWindow(old));
}

}  // namespace
