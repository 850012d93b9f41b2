// The report list view (rows under a header, sub-item rectangles, hit tests, clicks told to the
// parent, scrolling), the time picker, and keyboard hooks that see and eat keys of the program's
// windows.

#include <gtest/gtest.h>

#include <vector>

#include "support/UiTest.h"
#include "win/Controls.h"
#include "win/Hook.h"
#include "win/ListCtrl.h"
#include "win/Time.h"

namespace {

// A parent window receives the notifications of the controls under test and sorts them: clicks go
// to one list with row and column, other codes to a second. It answers them all with 0, which for
// LVN_ITEMCHANGING allows the change, so clicks can select rows. The keyboard hook test uses the
// same window as the target of posted keys, which travel through the queue and need PumpPosted
// before anything can be checked.
class ListViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    parent.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM, LPARAM l, LRESULT* r) {
      if (msg != WM_NOTIFY) return false;
      const auto* hdr = reinterpret_cast<const NMHDR*>(l);
      // These two codes come with an NMITEMACTIVATE, which holds the cell. Other codes may carry
      // another structure, so just their code is read.
      if (hdr->code == NM_CLICK || hdr->code == NM_RCLICK) {
        const auto* nm = reinterpret_cast<const NMITEMACTIVATE*>(l);
        clicks.push_back({hdr->code, nm->iItem, nm->iSubItem});
      } else {
        codes.push_back(hdr->code);
      }
      *r = 0;
      return true;
    };
    ASSERT_TRUE(parent.CreateTop(0, 0, 400, 300));
  }
  void TearDown() override {
    parent.DestroyWindow();
    // Nothing of these windows stays queued for the tests that follow.
    PumpPosted();
  }

  struct Click {
    UINT code;
    int item, sub;
    // Comparing whole vectors of clicks with EXPECT_EQ needs this operator.
    bool operator==(const Click& o) const {
      return code == o.code && item == o.item && sub == o.sub;
    }
  };
  CRecordingWnd parent{"parent"};
  std::vector<Click> clicks;
  std::vector<UINT> codes;
};

// Hook procedures are plain functions with no pointer to a test object, so what they see is kept
// in globals. The pair is the key and whether it was released.
std::vector<std::pair<UINT, bool>> g_hooked;
HHOOK g_first = nullptr;
LRESULT EatF5(int code, WPARAM wParam, LPARAM lParam) {
  // Bit 31 of lParam is set when the key is being released.
  g_hooked.push_back({static_cast<UINT>(wParam), (lParam & (static_cast<LPARAM>(1) << 31)) != 0});
  // A nonzero return keeps the key from the window, and without CallNextHookEx hooks installed
  // earlier would not see it.
  if (wParam == 0x74) return 1;
  return CallNextHookEx(g_first, code, wParam, lParam);
}
int g_secondCalls = 0;
HHOOK g_second = nullptr;
LRESULT CountAll(int code, WPARAM wParam, LPARAM lParam) {
  ++g_secondCalls;
  return CallNextHookEx(g_second, code, wParam, lParam);
}

}  // namespace

TEST_F(ListViewTest, RowsColumnsAndHitTestsFollowTheHeaderAndTheRowHeight) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 100), &parent, 77));
  EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 60), 0);
  EXPECT_EQ(list.InsertColumn(1, "State", LVCFMT_LEFT, 80), 1);
  EXPECT_EQ(list.InsertItem(0, "first"), 0);
  // Index -1 appends, and the new row's index comes back.
  EXPECT_EQ(list.InsertItem(-1, "second"), 1);
  EXPECT_TRUE(list.SetItemText(1, 1, "waiting"));
  EXPECT_FALSE(list.SetItemText(1, 2, "no such column"));
  EXPECT_TRUE(list.SetItemData(1, 42));
  EXPECT_EQ(list.GetItemText(1, 1), "waiting");
  EXPECT_EQ(list.GetItemText(0, 1), "");
  EXPECT_EQ(list.GetItemData(1), 42u);
  list.SetRowHeight(20);
  const int header = list.GetHeaderHeight();
  CRect cell;
  ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_BOUNDS, cell));
  // Column 1 starts after the 60 of column 0 and is 80 wide, so it spans 60 to 140. Row 1 begins
  // one row height of 20 below the header.
  EXPECT_EQ(cell, CRect(60, header + 20, 140, header + 40));
  // x 70 is in 60 to 140, and 25 pixels below the header is past the first 20, so the hit is row
  // 1, column 1.
  LVHITTESTINFO hit{POINT{70, header + 25}, 0, -1, -1};
  EXPECT_EQ(list.SubItemHitTest(&hit), 1);
  EXPECT_EQ(hit.iSubItem, 1);
  EXPECT_EQ(list.HitTest(CPoint(10, header - 1)), -1);
  EXPECT_EQ(list.HitTest(CPoint(200, header + 5)), -1);  // right of the columns

  // Clicks select the row and tell the parent which cell.
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, header + 25));
  list.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, header + 5));
  EXPECT_EQ(clicks, (std::vector<Click>{{NM_CLICK, 1, 1}, {NM_RCLICK, 0, 0}}));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);

  // Rows scroll by the wheel: the cells move up, the top index follows.
  for (int i = 0; i < 10; ++i) list.InsertItem(-1, "more");
  list.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(list.GetTopIndex(), 1);
  ASSERT_TRUE(list.GetSubItemRect(1, 0, LVIR_BOUNDS, cell));
  EXPECT_EQ(cell.top, header);
  EXPECT_TRUE(list.EnsureVisible(0, FALSE));
  EXPECT_EQ(list.GetTopIndex(), 0);
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(list.GetItemText(0, 0), "second");
  // Row 0 took its selection with it. "second", clicked first, is not selected either, so the
  // right click had replaced that selection.
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ListViewTest, TheTimePickerKeepsHoursAndMinutesAndTellsTheUsersChanges) {
  CDateTimeCtrl picker;
  ASSERT_TRUE(
      picker.Create(WS_CHILD | WS_VISIBLE | DTS_TIMEFORMAT, CRect(0, 0, 80, 20), &parent, 5));
  // The date fields stay zero, and a picker with DTS_TIMEFORMAT must accept that.
  SYSTEMTIME in{};
  in.wHour = 23;
  in.wMinute = 45;
  EXPECT_TRUE(picker.SetTime(&in));
  SYSTEMTIME out{};
  EXPECT_EQ(picker.GetTime(&out), GDT_VALID);
  EXPECT_EQ(out.wHour, 23);
  EXPECT_EQ(out.wMinute, 45);
  in.wHour = 24;
  EXPECT_FALSE(picker.SetTime(&in));
  EXPECT_TRUE(codes.empty());  // set in code: nobody told
}

TEST_F(ListViewTest, KeyboardHooksSeeKeysFirstAndTheNewestChoosesWhatGoesOn) {
  // Globals outlive a test run, so a repeated run must start from empty records.
  g_hooked.clear();
  g_secondCalls = 0;
  g_first = SetWindowsHookEx(WH_KEYBOARD, EatF5, nullptr, 0);
  ASSERT_NE(g_first, nullptr);
  // Installed last, so it runs first and has to pass keys on before EatF5 can see them.
  g_second = SetWindowsHookEx(WH_KEYBOARD, CountAll, nullptr, 0);
  EXPECT_EQ(SetWindowsHookEx(99, CountAll, nullptr, 0), nullptr);
  // Posted and not sent, because a keyboard hook runs when a key message is taken from the queue.
  parent.PostMessage(WM_KEYDOWN, 0x74, 0);
  // 0xC0000001 has bit 31 set, so EatF5 records this one as a release.
  parent.PostMessage(WM_KEYUP, 0x74, static_cast<LPARAM>(0xC0000001u));
  parent.PostMessage(WM_KEYDOWN, 0x41, 0);
  parent.PostMessage(WM_CHAR, 'a', 0);
  PumpPosted();
  // The newest hook ran first and passed every key on; F5 stopped at the older one.
  EXPECT_EQ(g_secondCalls, 3);
  EXPECT_EQ(g_hooked,
            (std::vector<std::pair<UINT, bool>>{{0x74, false}, {0x74, true}, {0x41, false}}));
  EXPECT_EQ(parent.Messages({WM_KEYDOWN, WM_KEYUP, WM_CHAR}),
            (std::vector<UINT>{WM_KEYDOWN, WM_CHAR}));
  EXPECT_TRUE(UnhookWindowsHookEx(g_second));
  // Hooks left installed would go on eating F5 in later tests. Removing the same handle twice
  // fails the second time.
  EXPECT_TRUE(UnhookWindowsHookEx(g_first));
  EXPECT_FALSE(UnhookWindowsHookEx(g_first));
  parent.PostMessage(WM_KEYDOWN, 0x74, 0);
  PumpPosted();
  // One is the 0x41 from before, the other the F5 that now gets through.
  EXPECT_EQ(parent.Count(WM_KEYDOWN), 2);
}
