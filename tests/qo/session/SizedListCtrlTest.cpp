// The program's list control: columns titled by string ids, the flat header put in the place of
// the list's own, and header clicks that sort the rows as texts with the arrow on the header.

#include "qo/session/SizedListCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/UiTest.h"
#include "win/Module.h"

namespace {

class SizedListCtrlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateTop(0, 0, 400, 300));
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 6646));
  }
  void TearDown() override {
    list.DestroyWindow();
    parent.DestroyWindow();
  }
  std::vector<std::string> Column(int col) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetItemCount(); ++i) out.push_back(list.GetItemText(i, col));
    return out;
  }
  void ClickHeader(int col, bool right) {
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    CRect rc;
    ASSERT_TRUE(header->GetItemRect(col, &rc));
    const CPoint at = rc.CenterPoint();
    header->SendMessage(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
    header->SendMessage(right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }

  CRecordingWnd parent{"parent"};
  CSizedListCtrl list;
};

}  // namespace

TEST_F(SizedListCtrlTest, ColumnsComeFromStringIdsWithTheirStyle) {
  const UINT ids[] = {37105, 37106};
  list.SetColumns(ids, 2, TRUE);
  ASSERT_EQ(list.GetColumnCount(), 2);
  EXPECT_EQ(list.GetColumnHeading(1), win::LoadStringText(37106));
  EXPECT_EQ(list.GetExtendedStyle(), 0x505u);
  CSizedListCtrl plain;
  ASSERT_TRUE(plain.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 100, 100), &parent, 6647));
  plain.SetColumns(ids, 1, FALSE);
  EXPECT_EQ(plain.GetExtendedStyle(), 0x501u);
}

TEST_F(SizedListCtrlTest, HeaderClicksSortAsTextsAndTheFlatHeaderShowsTheArrow) {
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
  list.InsertColumn(1, "Version", LVCFMT_LEFT, 100);
  EXPECT_EQ(list.GetFlatHeader(), nullptr);
  list.AttachHeader(FALSE);
  CXTHeaderCtrl* flat = list.GetFlatHeader();
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->GetItemText(1), "Version");
  const char* rows[][2] = {{"b", "2"}, {"c", "1"}, {"a", "3"}};
  for (const auto& row : rows) {
    const int i = list.InsertItem(list.GetItemCount(), row[0]);
    list.SetItemText(i, 1, row[1]);
  }
  ClickHeader(0, false);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b", "c"}));
  BOOL ascending = FALSE;
  EXPECT_EQ(flat->GetSortedCol(&ascending), 0);
  EXPECT_TRUE(ascending);
  ClickHeader(0, false);  // the same column again: the other way
  EXPECT_EQ(Column(0), (std::vector<std::string>{"c", "b", "a"}));
  ClickHeader(1, false);  // a new column: ascending
  EXPECT_EQ(Column(1), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(list.GetSortColumn(), 1);
  // A right click sorts in the direction the header shows, after rows came in unsorted.
  flat->SetSortImage(1, FALSE);
  list.InsertItem(0, "d");
  list.SetItemText(0, 1, "0");
  ClickHeader(1, true);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_FALSE(list.IsSortAscending());
  list.RedrawWindow();
}
