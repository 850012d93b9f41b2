// The row layout of child controls: rows close up over hidden controls, controls beside each other
// share a row as tall as its tallest one.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qoUtil/LayoutUtil.h"
#include "support/UiTest.h"
#include "win/Controls.h"

namespace {

class LayoutUtilTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "layout", WS_POPUP, CRect(0, 0, 400, 400), nullptr, 0));
  }
  void TearDown() override {
    children.clear();
    parent.DestroyWindow();
  }
  void Add(UINT id, const CRect& rect) {
    auto child = std::make_unique<CStatic>();
    ASSERT_TRUE(child->Create("", WS_CHILD | WS_VISIBLE, rect, &parent, id));
    children.push_back(std::move(child));
  }
  CRect Place(UINT id) {
    CRect r;
    parent.GetDlgItem(static_cast<int>(id))->GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
  }

  CWnd parent;
  std::vector<std::unique_ptr<CStatic>> children;
};

TEST_F(LayoutUtilTest, RowsCloseUpOverHiddenControlsAndKeepTheSizes) {
  Add(1, CRect(10, 200, 110, 220));  // 100 x 20
  Add(2, CRect(10, 300, 60, 310));   // hidden: no room
  Add(3, CRect(30, 5, 230, 45));     // 200 x 40
  Add(4, CRect(10, 90, 60, 115));    // 50 x 25, a row of its own ...
  Add(5, CRect(150, 90, 200, 120));  // ... with 5 beside it (50 x 30), keeping its place
  Add(6, CRect(300, 0, 320, 10));    // placed right of 5 in the same row
  const std::vector<FieldLayoutSet> rows = {
      {1, 1, 1, 1}, {2, 1, 1, 0}, {3, 1, 1, 1}, {4, 1, 1, 1},
      {5, 0, 1, 1}, {6, 0, 0, 1}, {99, 1, 1, 1}};  // no such control
  const int bottom = LayoutUtil::Place(CRect(0, 50, 400, 400), rows, &parent, 4, 6);
  EXPECT_EQ(Place(1), CRect(10, 54, 110, 74));
  EXPECT_FALSE(parent.GetDlgItem(2)->IsWindowVisible());
  EXPECT_EQ(Place(3), CRect(30, 80, 230, 120));
  EXPECT_EQ(Place(4), CRect(10, 126, 60, 151));
  EXPECT_EQ(Place(5), CRect(150, 126, 200, 156));
  EXPECT_EQ(Place(6), CRect(206, 126, 226, 136));
  EXPECT_EQ(bottom, 156);
}

TEST_F(LayoutUtilTest, NothingToPlaceLeavesTheTop) {
  Add(1, CRect(0, 0, 10, 10));
  EXPECT_EQ(LayoutUtil::Place(CRect(0, 50, 100, 100), {{1, 1, 1, 0}}, &parent, 4, 6), 50);
  EXPECT_EQ(LayoutUtil::Place(CRect(0, 50, 100, 100), {{1, 1, 1, 1}}, nullptr, 4, 6), 50);
}

}  // namespace
