// The list view in report form and its header: columns kept by the header, header clicks told to
// the list's parent (the header's HDN_ITEMCLICK, then the list's LVN_COLUMNCLICK), a click that
// selects a row only when the parent allows it, owner-drawn rows the parent measures and draws,
// scroll bars that come when the rows or columns do not fit, stable sorts, a header put in the
// place of the list's own, rows of their own colours; and the date picker's range and
// notifications.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/UiTest.h"
#include "win/Controls.h"
#include "win/Gdi.h"
#include "win/ListCtrl.h"
#include "win/Snapshot.h"

namespace {

// A recording parent window holds the lists and pickers that the tests create as its children. Its
// handler notes notification codes, clicked columns and drawn rows in members that the tests read
// afterwards, and it can also answer for the parent. Input goes in through SendMessage, so the
// records are complete when the call returns and can be compared at once. The codes pile up in
// order of arrival, so a test that wants to see one step alone clears them first.
class ListCtrlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The result is written just in the branches that return true, the row height and the refusal.
    // The others record what came and return false.
    parent.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
      if (msg == WM_MEASUREITEM) {
        // The owner-draw test expects this 23 back from GetRowHeight, which shows that the height
        // came through this answer.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 23;
        *result = 1;
        return true;
      }
      if (msg == WM_DRAWITEM) {
        drawn.push_back(static_cast<int>(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->itemID));
        return false;
      }
      if (msg != WM_NOTIFY) return false;
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      // Recorded before the refusal is looked at, so a refused change still leaves its
      // LVN_ITEMCHANGING here, and the refusal shows in the missing LVN_ITEMCHANGED.
      codes.push_back(hdr->code);
      if (hdr->code == LVN_ITEMCHANGING && refuse) {
        *result = 1;
        return true;
      }
      // The header's message carries an NMHEADER and the list's an NMLISTVIEW, both beginning with
      // an NMHDR. The code must be known before the pointer is cast to either.
      if (hdr->code == HDN_ITEMCLICK)
        clickedItem = reinterpret_cast<const NMHEADER*>(lParam)->iItem;
      if (hdr->code == LVN_COLUMNCLICK)
        clickedColumn = reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem;
      return false;
    };
    ASSERT_TRUE(parent.CreateTop(0, 0, 400, 300));
  }
  // The controls are locals of the test bodies, so their objects are gone before the parent is
  // destroyed here.
  void TearDown() override { parent.DestroyWindow(); }
  // Takes a point in the client coordinates of w. The release carries no MK_LBUTTON because the
  // button is up by then.
  void Click(CWnd& w, CPoint at) {
    w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }
  std::vector<std::string> Texts(CListCtrl& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetItemCount(); ++i) out.push_back(list.GetItemText(i, 0));
    return out;
  }

  CRecordingWnd parent{"parent"};
  std::vector<UINT> codes;
  std::vector<int> drawn;
  bool refuse = false;
  // -1 means no click so far, which cannot be mistaken for column 0.
  int clickedItem = -1;
  int clickedColumn = -1;
};

TEST_F(ListCtrlTest, ColumnsLiveInTheHeaderAndItsClicksReachTheListsParent) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 9));
  EXPECT_EQ(list.InsertColumn(0, "Symbol", LVCFMT_LEFT, 80), 0);
  EXPECT_EQ(list.InsertColumn(1, "Price", LVCFMT_RIGHT, 60), 1);
  EXPECT_EQ(list.InsertColumn(1, "Name", LVCFMT_LEFT, 100), 1);  // between them
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetDlgCtrlID(), 0);
  EXPECT_EQ(header->GetItemCount(), 3);
  EXPECT_EQ(header->GetItemText(1), "Name");
  EXPECT_EQ(list.GetColumnFormat(2), LVCFMT_RIGHT);
  CRect rc;
  // An item starts where the widths before it end: 80 for Symbol and 100 for Name make 180, and
  // Price's own 60 ends it at 240.
  header->GetItemRect(2, &rc);
  EXPECT_EQ(rc.left, 180);
  EXPECT_EQ(rc.right, 240);
  // x 200 lies between 180 and 240, so both notifications must name 2, the place Price moved to,
  // and not the 1 it was inserted at.
  Click(*header, CPoint(200, 5));
  EXPECT_EQ(clickedItem, 2);
  EXPECT_EQ(clickedColumn, 2);
  EXPECT_EQ(codes, (std::vector<UINT>{HDN_ITEMCLICK, LVN_COLUMNCLICK}));
  // Dragging an item's right edge resizes the column.
  codes.clear();
  // The press lands on x 80, the border of the first two columns, and a move of 15 pixels makes
  // the width 80 + 15 = 95. The release ends a drag and not a click, so no HDN_ITEMCLICK follows.
  header->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 5));
  header->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(95, 5));
  header->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(95, 5));
  EXPECT_EQ(list.GetColumnWidth(0), 95);
  EXPECT_EQ(codes, std::vector<UINT>{HDN_ENDTRACKA});
}

TEST_F(ListCtrlTest, AClickSelectsItsRowOnlyWhenTheParentAllowsTheChange) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 300, 200),
                          &parent, 9));
  list.InsertColumn(0, "Symbol", LVCFMT_LEFT, 80);
  for (const char* s : {"2330", "2317", "1101"}) list.InsertItem(list.GetItemCount(), s);
  CRect row;
  ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
  // Rows start below the header, so row 1 begins one header and one row height down while nothing
  // is scrolled.
  EXPECT_EQ(row.top, list.GetHeaderHeight() + list.GetRowHeight());
  Click(list, row.CenterPoint());
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
  EXPECT_EQ(codes, (std::vector<UINT>{LVN_ITEMCHANGING, LVN_ITEMCHANGED, NM_CLICK}));
  codes.clear();
  refuse = true;
  ASSERT_TRUE(list.GetItemRect(2, &row, LVIR_BOUNDS));
  Click(list, row.CenterPoint());
  // Kept: the parent refused; the click is still told.
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
  EXPECT_EQ(codes, (std::vector<UINT>{LVN_ITEMCHANGING, NM_CLICK}));
  // Changes in code tell nobody; one selection at a time.
  codes.clear();
  // refuse is still true here, yet the selection moves: a change from code sends no
  // LVN_ITEMCHANGING, so the parent has no chance to refuse it.
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(list.GetSelectedCount(), 1u);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
}

TEST_F(ListCtrlTest, OwnerDrawnRowsAreMeasuredAndDrawnByTheParent) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED,
                          CRect(0, 0, 300, 200), &parent, 9));
  // Checked before a column or row exists, so the parent has been asked for the height by the time
  // Create returns.
  EXPECT_EQ(list.GetRowHeight(), 23);
  list.InsertColumn(0, "Symbol", LVCFMT_LEFT, 80);
  list.InsertItem(0, "a");
  list.InsertItem(1, "b");
  // drawn is not cleared before this, so the exact comparison also demands that no row was drawn
  // earlier and none twice.
  list.RedrawWindow();
  EXPECT_EQ(drawn, (std::vector<int>{0, 1}));
}

TEST_F(ListCtrlTest, ScrollBarsComeWhenRowsOrColumnsDoNotFit) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 120), &parent, 9));
  list.InsertColumn(0, "A", LVCFMT_LEFT, 150);
  EXPECT_FALSE(list.IsVScrollShown());
  EXPECT_FALSE(list.IsHScrollShown());
  // The division drops a partly visible row. With a header of 20 and rows of 18, (120 - 20) / 18
  // gives 5 whole rows and 10 pixels left over.
  const int fit = (120 - list.GetHeaderHeight()) / list.GetRowHeight();
  for (int i = 0; i < fit; ++i) list.InsertItem(i, "row");
  EXPECT_FALSE(list.IsVScrollShown());
  list.InsertItem(fit, "one more");
  EXPECT_TRUE(list.IsVScrollShown());
  EXPECT_EQ(list.GetCountPerPage(), fit);
  // The vertical bar leaves the columns too little room.
  list.SetColumnWidth(0, 200 - GetSystemMetrics(SM_CXVSCROLL) + 1);
  EXPECT_TRUE(list.IsHScrollShown());
  // Rows run from 0 to fit, so this is the last row, one more than a page holds, and showing it
  // has to move the top.
  list.EnsureVisible(fit, FALSE);
  EXPECT_GT(list.GetTopIndex(), 0);
  list.DeleteAllItems();
  EXPECT_EQ(list.GetTopIndex(), 0);
  EXPECT_FALSE(list.IsVScrollShown());
}

TEST_F(ListCtrlTest, SortsAreStableAndAnotherHeaderKeepsTheColumns) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 9));
  list.InsertColumn(0, "Key", LVCFMT_LEFT, 80);
  const char* texts[] = {"b1", "a1", "b2", "a2"};
  // The first letter is the item data, so b1 and b2 carry equal keys and compare as 0. Only a
  // stable sort is bound to leave a1 before a2 and b1 before b2.
  for (int i = 0; i < 4; ++i) list.InsertItem(i, texts[i], static_cast<DWORD_PTR>(texts[i][0]));
  list.SortItems(
      [](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a) - static_cast<int>(b); }, 0);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"a1", "a2", "b1", "b2"}));
  // By index: the comparison reads the rows as they stand before the sort.
  list.SortItemsEx(
      [](LPARAM a, LPARAM b, LPARAM l) {
        // Here a and b are row indexes, not item data as in SortItems, so the list itself has to
        // come in through the third argument to look up the texts.
        auto* self = reinterpret_cast<CListCtrl*>(l);
        // The minus turns the order round: "a1" against "b1" compares below zero, becomes
        // positive, and puts "b1" first.
        return -self->GetItemText(static_cast<int>(a), 0)
                    .compare(self->GetItemText(static_cast<int>(b), 0));
      },
      reinterpret_cast<DWORD_PTR>(&list));
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"b2", "b1", "a2", "a1"}));

  {
    // The inner block ends this header's life before the list's, which is the order of destruction
    // the checks after it depend on.
    CHeaderCtrl other;
    ASSERT_TRUE(list.SetHeaderCtrl(&other));
    EXPECT_EQ(list.GetHeaderCtrl(), &other);
    EXPECT_EQ(other.GetItemText(0), "Key");
    EXPECT_EQ(list.GetColumnCount(), 1);
    EXPECT_FALSE(list.SetHeaderCtrl(&other));  // it has its window already
  }
  // The header went before the list: the list goes on without one.
  EXPECT_EQ(list.GetHeaderCtrl(), nullptr);
  // The columns are kept by the header, so they go with it. The redraw that follows must cope with
  // having neither.
  EXPECT_EQ(list.GetColumnCount(), 0);
  list.RedrawWindow();
}

TEST_F(ListCtrlTest, RowsOfTheirOwnColoursKeepThemWhenSortedAndGiveWayToTheSelection) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 9));
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  list.InsertColumn(0, "Key", LVCFMT_LEFT, 80);
  list.InsertItem(0, "b", 2);
  list.InsertItem(1, "a", 1);
  // Two rows exist, so index 2 is just past the end and is refused.
  EXPECT_FALSE(list.SetItemColors(2, RGB(1, 2, 3), RGB(4, 5, 6)));
  ASSERT_TRUE(list.SetItemColors(0, RGB(0, 0, 0), RGB(200, 10, 10)));
  COLORREF text = 0, back = 0;
  EXPECT_FALSE(list.GetItemColors(1, &text, &back));
  // Row "b" moves down with its colours.
  list.SortItems(
      [](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a) - static_cast<int>(b); }, 0);
  // By item data, "a" with 1 goes before "b" with 2, so the coloured row is now at index 1, where
  // GetItemColors failed before the sort.
  ASSERT_TRUE(list.GetItemColors(1, &text, &back));
  EXPECT_EQ(back, RGB(200, 10, 10));
  CRect rc;
  ASSERT_TRUE(list.GetItemRect(1, &rc, LVIR_BOUNDS));
  list.RedrawWindow();
  win::CSurface picture = win::SnapshotWindow(&list);
  // Two pixels in from the right edge and one down from the top lies clear of the short text at
  // the left, so the pixel shows the background.
  EXPECT_EQ(picture.GetPixel(rc.right - 2, rc.top + 1), RGB(200, 10, 10));
  ASSERT_TRUE(list.GetItemRect(0, &rc, LVIR_BOUNDS));
  EXPECT_EQ(picture.GetPixel(rc.right - 2, rc.top + 1), GetSysColor(COLOR_WINDOW));
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list.RedrawWindow();
  // The picture is a copy of the window from an earlier moment, so it must be taken again after
  // the selection is drawn.
  picture = win::SnapshotWindow(&list);
  ASSERT_TRUE(list.GetItemRect(1, &rc, LVIR_BOUNDS));
  EXPECT_EQ(picture.GetPixel(rc.left + 2, rc.top + 1), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(ListCtrlTest, CheckBoxesToggleAsTheUsersChangeUnlessTheParentRefuses) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 9));
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
  list.InsertItem(0, "before");
  list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
  list.InsertItem(1, "after");
  // Rows from before the style and after it start unchecked.
  EXPECT_EQ(list.GetItemState(0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
  EXPECT_FALSE(list.GetCheck(1));
  EXPECT_TRUE(list.SetCheck(1, TRUE));
  EXPECT_EQ(list.GetItemState(1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
  EXPECT_TRUE(codes.empty());
  CRect row;
  ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
  // Eight pixels from the row's left edge falls on the box, as the hit test confirms before the
  // click relies on it.
  const CPoint onBox(row.left + 8, row.CenterPoint().y);
  UINT flags = 0;
  EXPECT_EQ(list.HitTest(onBox, &flags), 0);
  EXPECT_EQ(flags, LVHT_ONITEMSTATEICON);
  Click(list, onBox);
  EXPECT_TRUE(list.GetCheck(0));
  EXPECT_EQ(codes.front(), LVN_ITEMCHANGING);
  refuse = true;
  // A tick would be undone by this second click, so the box staying ticked shows that the refusal
  // covers check boxes too.
  Click(list, onBox);
  EXPECT_TRUE(list.GetCheck(0));
  // Beside the box a click selects without ticking; the space bar ticks the focused row.
  refuse = false;
  ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
  // Row 1 was ticked by SetCheck above. 80 pixels in is past the box but inside the 120 wide
  // column, so the tick stays and the row takes the focus that the space bar needs.
  Click(list, CPoint(row.left + 80, row.CenterPoint().y));
  EXPECT_TRUE(list.GetCheck(1));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
  list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_FALSE(list.GetCheck(1));
  list.RedrawWindow();
}

class CHeaderRecordingList : public CListCtrl {
 public:
  // Packs column and button into one number: a left click on column 1 gives 10, a right click on
  // column 0 gives 1. The base call must stay, since the parent's notifications are expected as
  // well.
  void OnHeaderClick(int nCol, BOOL bRight) override {
    clicks.push_back(nCol * 10 + (bRight ? 1 : 0));
    CListCtrl::OnHeaderClick(nCol, bRight);
  }
  std::vector<int> clicks;
};

TEST_F(ListCtrlTest, HeaderClicksOfBothButtonsReachTheListAndLeftOnesTheParent) {
  CHeaderRecordingList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 9));
  list.InsertColumn(0, "A", LVCFMT_LEFT, 50);
  list.InsertColumn(1, "B", LVCFMT_RIGHT, 50);
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  // x 60 is in the second column, 50 to 100. The right click at x 10 is in the first.
  Click(*header, CPoint(60, 4));
  header->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(10, 4));
  EXPECT_EQ(list.clicks, (std::vector<int>{10, 1}));
  EXPECT_EQ(codes, (std::vector<UINT>{HDN_ITEMCLICK, LVN_COLUMNCLICK, NM_RCLICK}));
  // The right click on column 0 sent NM_RCLICK but no LVN_COLUMNCLICK, so the column of the left
  // click is still the last one told.
  EXPECT_EQ(clickedColumn, 1);
  // The sort arrow is the header item's format; the alignment stays.
  EXPECT_EQ(list.GetSortArrowColumn(), -1);
  list.SetSortArrow(1, FALSE);
  EXPECT_EQ(list.GetSortArrowColumn(), 1);
  EXPECT_FALSE(list.IsSortArrowAscending());
  // The arrow shares the format with the alignment, so the alignment has to be masked out while
  // column 1 carries the arrow.
  EXPECT_EQ(list.GetColumnFormat(1) & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
  list.SetSortArrow(0, TRUE);
  EXPECT_EQ(list.GetSortArrowColumn(), 0);
  // Compared without the mask: moving the arrow to column 0 must leave no arrow bits behind in
  // column 1.
  EXPECT_EQ(list.GetColumnFormat(1), LVCFMT_RIGHT);
  header->RedrawWindow();
}

TEST_F(ListCtrlTest, AutoSizedColumnsFitTheirTextsAndTheLastOneTheRest) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 9));
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 80);
  list.InsertColumn(1, "A much longer heading", LVCFMT_LEFT, 10);
  list.InsertItem(0, "a");
  list.SetItemText(0, 1, "x");
  ASSERT_TRUE(list.SetColumnWidth(0, LVSCW_AUTOSIZE));
  const int fitted = list.GetColumnWidth(0);
  EXPECT_LT(fitted, 80);
  list.SetExtendedStyle(LVS_EX_CHECKBOXES);
  ASSERT_TRUE(list.SetColumnWidth(0, LVSCW_AUTOSIZE));
  EXPECT_GT(list.GetColumnWidth(0), fitted);  // room for the box
  ASSERT_TRUE(list.SetColumnWidth(1, LVSCW_AUTOSIZE));
  const int byText = list.GetColumnWidth(1);
  // For the last column this takes the width left over, so the two columns together fill the
  // list's 300.
  ASSERT_TRUE(list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER));
  EXPECT_GT(list.GetColumnWidth(1), byText);
  EXPECT_EQ(list.GetColumnWidth(0) + list.GetColumnWidth(1), 300);
  EXPECT_FALSE(list.SetColumnWidth(2, LVSCW_AUTOSIZE));
}

TEST_F(ListCtrlTest, TheDatePickerKeepsItsRangeAndTellsOnlyWhatTheUserDoes) {
  CDateTimeCtrl picker;
  ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 22), &parent, 1320));
  // The third field of SYSTEMTIME is the day of the week, here left 0, and the fourth the day.
  // This is 29 February in a leap year.
  SYSTEMTIME lo{2024, 2, 0, 29, 0, 0, 0, 0};
  SYSTEMTIME hi{2024, 5, 0, 31, 10, 0, 0, 0};
  SYSTEMTIME range[2]{};
  EXPECT_EQ(picker.GetRange(range), 0u);
  ASSERT_TRUE(picker.SetRange(&lo, &hi));
  EXPECT_EQ(picker.GetRange(range), GDTR_MIN | GDTR_MAX);
  EXPECT_EQ(range[0].wDay, 29);
  SYSTEMTIME in{2024, 3, 0, 15, 9, 30, 5, 0};
  ASSERT_TRUE(picker.SetTime(&in));
  SYSTEMTIME got{};
  ASSERT_EQ(picker.GetTime(&got), GDT_VALID);
  EXPECT_EQ(got.wYear, 2024);
  EXPECT_EQ(got.wMonth, 3);
  EXPECT_EQ(got.wDay, 15);
  EXPECT_EQ(got.wHour, 9);
  EXPECT_EQ(got.wSecond, 5);
  // The range is one of days: its last day at an hour after the range's end is taken (a range
  // ending "now" and today set a moment later), the day after it is not.
  SYSTEMTIME lastDayLater{2024, 5, 0, 31, 10, 0, 1, 0};
  ASSERT_TRUE(picker.SetTime(&lastDayLater));
  ASSERT_EQ(picker.GetTime(&got), GDT_VALID);
  EXPECT_EQ(got.wDay, 31);
  // Puts 15 March back after the last day was taken. The final check finds day 15, so the refused
  // calls below must leave the time alone.
  ASSERT_TRUE(picker.SetTime(&in));
  SYSTEMTIME out{2024, 6, 0, 1, 0, 0, 0, 0};
  EXPECT_FALSE(picker.SetTime(&out));
  // 30 February is no date at all, so it is refused although its numbers lie between those of the
  // two limits.
  SYSTEMTIME bad{2024, 2, 0, 30, 0, 0, 0, 0};
  EXPECT_FALSE(picker.SetTime(&bad));
  EXPECT_FALSE(picker.SetRange(&hi, &lo));
  EXPECT_TRUE(codes.empty());  // nothing the user did
  picker.DropDown();
  EXPECT_EQ(codes, std::vector<UINT>{DTN_DROPDOWN});
  CTime when;
  ASSERT_TRUE(picker.GetTime(when));
  EXPECT_EQ(when.GetDay(), 15);
}

}  // namespace
