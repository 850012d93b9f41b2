// The list view in report view: columns and rows, states and the parent's notifications (a
// refused change stays undone), check boxes, header clicks, sorting and scrolling.

#include "win/ListCtrl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/UiTest.h"

namespace {

struct Notice {
  UINT code;
  int item;
  int subItem;
  UINT oldState;
  UINT newState;
};

class ListCtrlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    parent.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
      if (msg != WM_NOTIFY) return false;
      const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
      notices.push_back({nm->hdr.code, nm->iItem, nm->iSubItem, nm->uOldState, nm->uNewState});
      *result = refuse && nm->hdr.code == LVN_ITEMCHANGING ? 1 : 0;
      return true;
    };
    ASSERT_TRUE(parent.CreateTop(0, 0, 400, 300));
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 77));
  }
  void Fill(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      const int i = list.InsertItem(list.GetItemCount(), name.c_str());
      list.SetItemText(i, 1, (name + "-1").c_str());
    }
  }
  std::vector<std::string> Column(int col) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetItemCount(); ++i) out.push_back(list.GetItemText(i, col));
    return out;
  }
  CPoint RowPoint(int item, int x = 50) {
    CRect rc;
    EXPECT_TRUE(list.GetItemRect(item, &rc, LVIR_BOUNDS));
    return CPoint(x, rc.top + rc.Height() / 2);
  }

  CRecordingWnd parent{"parent"};
  CListCtrl list;
  std::vector<Notice> notices;
  bool refuse = false;
};

TEST_F(ListCtrlTest, ColumnsRowsTextsAndAutoSizes) {
  EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 80), 0);
  EXPECT_EQ(list.InsertColumn(9, "Value", LVCFMT_LEFT, 60), 1);
  EXPECT_EQ(list.InsertColumn(-1, "x"), -1);
  Fill({"b", "a"});
  EXPECT_EQ(list.InsertItem(0, "top"), 0);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"top", "b", "a"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"", "b-1", "a-1"}));
  EXPECT_FALSE(list.SetItemText(0, 2, "no such column"));
  EXPECT_TRUE(list.SetItemData(2, 42));
  EXPECT_EQ(list.GetItemData(2), 42u);
  EXPECT_EQ(list.GetItemData(9), 0u);
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_FALSE(list.DeleteItem(5));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"b", "a"}));
  // Auto sizes: the widest text, or with the heading the last column fills the client.
  list.SetColumnWidth(0, LVSCW_AUTOSIZE);
  const int fitted = list.GetColumnWidth(0);
  EXPECT_LT(fitted, 80);
  list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
  EXPECT_EQ(fitted + list.GetColumnWidth(1), 300);
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ListCtrlTest, UsersStateChangesAskTheParentFirstAndOneRowIsSelected) {
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 80);
  Fill({"a", "b", "c"});
  // States set in code tell nobody; one row is selected at a time.
  notices.clear();
  ASSERT_TRUE(list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
  ASSERT_TRUE(list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(list.GetSelectedCount(), 1u);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
  // The user's click asks first, then tells, then reports the click.
  list.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(RowPoint(0).x, RowPoint(0).y));
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0].code, LVN_ITEMCHANGING);
  EXPECT_EQ(notices[1].code, LVN_ITEMCHANGED);
  EXPECT_EQ(notices[1].item, 0);
  EXPECT_EQ(notices[1].newState & LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(notices[2].code, NM_CLICK);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 0);
  // A refused choice stays undone.
  refuse = true;
  list.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(RowPoint(1).x, RowPoint(1).y));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
  refuse = false;
  list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
  list.SendMessage(WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
}

TEST_F(ListCtrlTest, CheckBoxesToggleOnClickUnlessTheParentRefuses) {
  list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
  Fill({"a", "b"});
  EXPECT_FALSE(list.GetCheck(0));
  EXPECT_TRUE(list.SetCheck(1, TRUE));
  EXPECT_TRUE(list.GetCheck(1));
  EXPECT_EQ(list.GetItemState(1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
  const CPoint onBox = RowPoint(0, 8);
  UINT flags = 0;
  EXPECT_EQ(list.HitTest(onBox, &flags), 0);
  EXPECT_EQ(flags, LVHT_ONITEMSTATEICON);
  list.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(onBox.x, onBox.y));
  EXPECT_TRUE(list.GetCheck(0));
  refuse = true;
  list.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(onBox.x, onBox.y));
  EXPECT_TRUE(list.GetCheck(0));
  // A click beside the box selects without checking.
  refuse = false;
  list.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(RowPoint(1, 80).x, RowPoint(1, 80).y));
  EXPECT_TRUE(list.GetCheck(1));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
}

class CHeaderRecordingList : public CListCtrl {
 public:
  void OnHeaderClick(int nCol, BOOL bRight) override {
    clicks.push_back(nCol * 10 + (bRight ? 1 : 0));
    CListCtrl::OnHeaderClick(nCol, bRight);
  }
  std::vector<int> clicks;
};

TEST_F(ListCtrlTest, HeaderClicksReachTheListAndTheLeftOnesTheParent) {
  CHeaderRecordingList header;
  ASSERT_TRUE(header.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 78));
  header.InsertColumn(0, "A", LVCFMT_LEFT, 50);
  header.InsertColumn(1, "B", LVCFMT_LEFT, 50);
  CRect second;
  ASSERT_TRUE(header.GetHeaderItemRect(1, &second));
  EXPECT_EQ(second.left, 50);
  notices.clear();
  header.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(60, 4));
  header.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(10, 4));
  EXPECT_EQ(header.clicks, (std::vector<int>{10, 1}));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].code, LVN_COLUMNCLICK);
  EXPECT_EQ(notices[0].subItem, 1);
}

int CompareTexts(LPARAM a, LPARAM b, LPARAM data) {
  const auto* list = reinterpret_cast<const CListCtrl*>(data);
  return list->GetItemText(static_cast<int>(a), 1)
      .compare(list->GetItemText(static_cast<int>(b), 1));
}

TEST_F(ListCtrlTest, SortsByTheRowsOwnTextsStably) {
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 80);
  list.InsertColumn(1, "Key", LVCFMT_LEFT, 80);
  const char* rows[][2] = {{"one", "b"}, {"two", "a"}, {"three", "b"}, {"four", "a"}};
  for (const auto& row : rows) {
    const int i = list.InsertItem(list.GetItemCount(), row[0]);
    list.SetItemText(i, 1, row[1]);
  }
  ASSERT_TRUE(list.SortItemsEx(CompareTexts, reinterpret_cast<DWORD_PTR>(&list)));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"two", "four", "one", "three"}));
}

TEST_F(ListCtrlTest, ScrollsToKeepTheChosenRowInView) {
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 80);
  std::vector<std::string> names;
  for (int i = 0; i < 100; ++i) names.push_back("row " + std::to_string(i));
  Fill(names);
  const int page = list.GetCountPerPage();
  ASSERT_LT(page, 100);
  EXPECT_EQ(list.GetTopIndex(), 0);
  list.EnsureVisible(50, FALSE);
  EXPECT_EQ(list.GetTopIndex(), 50 - page + 1);
  list.EnsureVisible(10, FALSE);
  EXPECT_EQ(list.GetTopIndex(), 10);
  list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_EQ(list.GetTopIndex(), 13);
  list.EnsureVisible(99, FALSE);
  EXPECT_EQ(list.GetTopIndex(), 100 - page);
  // The top stays in range when rows go.
  for (int i = 0; i < 60; ++i) list.DeleteItem(0);
  EXPECT_EQ(list.GetTopIndex(), 40 - page);
}

}  // namespace
