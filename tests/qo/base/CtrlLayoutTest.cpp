// Rows of dialog controls: spare width widens the items only within their maximum (controls read
// from the dialog keep their width), a row too narrow shrinks items down to their minimum or,
// when even that does not fit, stays as it is, alignment groups, the gap, hidden items, and the
// key forwarder of the account pages and small trade windows.

#include <gtest/gtest.h>

#include "qo/base/CtrlLayout.h"
#include "qo/base/MiniTradeKeyForwarder.h"
#include "support/UiTest.h"
#include "win/Controls.h"
#include "win/Messages.h"

namespace {

class CtrlLayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(dlg.CreateTop(0, 0, 400, 100, WS_POPUP | WS_VISIBLE));
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(
          ctrl[i].Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20 + 2 * i), &dlg, 100 + i));
  }
  void TearDown() override { dlg.DestroyWindow(); }
  CCtrlLayoutRow Row(int groups[3], int minimum = -1) {
    CCtrlLayoutRow row(5, 1);
    for (int i = 0; i < 3; ++i) {
      CCtrlLayoutItem item;
      item.Init(&dlg, 100 + i, TRUE, TRUE, groups[i]);
      if (minimum >= 0) item.SetWidth(minimum);
      row.Add(item);
    }
    return row;
  }
  CRect At(int i) {
    CRect rc;
    ctrl[i].GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    return rc;
  }
  CRecordingWnd dlg{"dlg"};
  CStatic ctrl[3];
};

TEST_F(CtrlLayoutTest, SpareWidthOnlySpacesControlsReadFromTheDialog) {
  int left[3] = {0, 0, 0};
  CCtrlLayoutRow row = Row(left);
  EXPECT_EQ(row.SpreadWidth(CRect(0, 10, 400, 10), &dlg), 24 + 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(At(i).left, 5 + i * 55) << i;
    EXPECT_EQ(At(i).Width(), 50) << i;
  }
  // Centred vertically in the row: 26 high, the 20-pixel control 3 below its top.
  EXPECT_EQ(At(0).top, 13);
  EXPECT_EQ(At(2).top, 11);
}

TEST_F(CtrlLayoutTest, GroupsPlaceLeftCentreAndRight) {
  int groups[3] = {0, 1, 2};
  CCtrlLayoutRow row = Row(groups);
  row.SpreadWidth(CRect(0, 0, 400, 0), &dlg);
  EXPECT_EQ(At(0).left, 5);
  EXPECT_EQ(At(2).right, 395);
  EXPECT_EQ(At(1).left, (400 - 60) / 2 + 5);
}

// Spare width goes to the items in row order, each up to its maximum; a centre block that
// would overlap the left block starts where that block ends.
TEST_F(CtrlLayoutTest, SpareWidthWidensItemsInRowOrderUpToTheirMaximum) {
  int groups[3] = {0, 1, 1};
  CCtrlLayoutRow row = Row(groups);
  row.GetItems()[0].SetMaxWidth(250);
  row.GetItems()[1].SetMaxWidth(90);
  // 400 - 4 gaps - 150 = 230 spare: the first takes 200 of its 200 room, the second the last 30.
  row.SpreadWidth(CRect(0, 0, 400, 0), &dlg);
  EXPECT_EQ(At(0), CRect(5, 3, 255, 23));
  EXPECT_EQ(At(1).Width(), 80);
  EXPECT_EQ(At(2).Width(), 50);
  EXPECT_EQ(At(1).left, 255 + 5) << "the centre block starts after the left block";
  EXPECT_EQ(At(2).left, 255 + 5 + 80 + 5);
}

// Without a dialog there is nothing to measure or move.
TEST_F(CtrlLayoutTest, ARowWithoutADialogMovesNothing) {
  int left[3] = {0, 0, 0};
  CCtrlLayoutRow row = Row(left);
  row.GetItems()[0].SetMaxWidth(300);
  EXPECT_EQ(row.SpreadWidth(CRect(0, 0, 400, 0), nullptr), 0);
  EXPECT_EQ(row.GetItems()[0].GetRect(), At(0));
  CCtrlLayout layout;
  layout.Add(row);
  EXPECT_EQ(layout.Layout(CRect(0, 0, 400, 100), nullptr), 100);
  EXPECT_EQ(At(0), CRect(0, 0, 50, 20));
}

TEST_F(CtrlLayoutTest, ANarrowRowShrinksItemsToTheirMinimumOrStaysAsItIs) {
  int left[3] = {0, 0, 0};
  CCtrlLayoutRow row = Row(left, 10);
  // 150 pixels of controls in 120: no gap, the first gives up 30.
  EXPECT_EQ(row.GetGap(CRect(0, 0, 120, 0), &dlg), 0);
  row.SpreadWidth(CRect(0, 0, 120, 0), &dlg);
  EXPECT_EQ(At(0).Width(), 20);
  EXPECT_EQ(At(1).left, 20);
  ctrl[0].MoveWindow(7, 7, 50, 20);
  CCtrlLayoutRow fixed = Row(left);
  fixed.SpreadWidth(CRect(0, 0, 120, 0), &dlg);
  EXPECT_EQ(At(0), CRect(7, 7, 57, 27));
}

TEST_F(CtrlLayoutTest, HiddenItemsTakeNoRoom) {
  int left[3] = {0, 0, 0};
  CCtrlLayoutRow row = Row(left);
  row.GetItems()[0].SetVisible(FALSE);
  ctrl[0].MoveWindow(300, 50, 50, 20);
  EXPECT_EQ(row.CountVisible(), 2);
  row.SpreadWidth(CRect(0, 0, 400, 0), &dlg);
  EXPECT_EQ(At(1).left, 5);
  EXPECT_EQ(At(0).left, 300);
}

TEST_F(CtrlLayoutTest, TheLayoutFindsUpdatesAppliesAndStacksItsRows) {
  int left[3] = {0, 0, 0};
  CCtrlLayout layout;
  layout.Add(Row(left));
  CCtrlLayoutRow second(5, 1);
  CCtrlLayoutItem described;
  // An empty rectangle reads the control's own; the description's range holds.
  described.InitFromDesc(&dlg, CtrlLayoutDesc{101, TRUE, FALSE, 2, 10, 80}, CRect());
  EXPECT_EQ(described.GetRect().Width(), 50);
  EXPECT_EQ(described.GetMaxWidth(), 80);
  second.Add(described);
  layout.Add(second);

  EXPECT_EQ(layout.FindItem(101).GetGroup(), 0);  // the first row's copy
  EXPECT_EQ(layout.FindItem(999).GetCtrlID(), 0);
  CCtrlLayoutItem hidden = layout.FindItem(100);
  hidden.SetVisible(FALSE);
  hidden.SetEnabled(FALSE);
  layout.UpdateItem(hidden);
  EXPECT_FALSE(layout.FindItem(100).IsVisible());

  // Row 1 is 26 high (the 24-pixel control plus margins); row 2 holds control 101 again.
  EXPECT_EQ(layout.Layout(CRect(0, 0, 400, 100), &dlg), 100 - 26 - 24);
  EXPECT_EQ(At(1).right, 395);  // the second row placed it last, on the right
  EXPECT_EQ(layout.Layout(CRect(0, 0, 400, 30), &dlg), 0);

  EXPECT_TRUE(layout.ApplyStates(&dlg));
  EXPECT_FALSE(ctrl[0].IsWindowVisible());
  EXPECT_FALSE(ctrl[0].IsWindowEnabled());
  EXPECT_FALSE(ctrl[1].IsWindowEnabled());  // the last item of id 101 is the described one
  EXPECT_TRUE(ctrl[2].IsWindowVisible());
  CCtrlLayoutRow missing;
  CCtrlLayoutItem gone;
  gone.Init(nullptr, 555, TRUE, TRUE, 0);
  missing.Add(gone);
  layout.Add(missing);
  EXPECT_FALSE(layout.ApplyStates(&dlg));
}

TEST_F(CtrlLayoutTest, TheForwarderHandsKeysAndClicksToItsTarget) {
  CRecordingWnd target{"target"};
  ASSERT_TRUE(target.CreateTop(0, 0, 10, 10, WS_POPUP));
  CMiniTradeKeyForwarder fwd(&target);
  struct Case {
    UINT msg;
    WPARAM key;
    int answer;
    UINT sent;
  } cases[] = {{WM_KEYDOWN, VK_F5, -1, QOM_RELOAD_DATA},
               {WM_KEYDOWN, 'A', 0, WM_KEYDOWN},
               {WM_CHAR, 'a', 0, WM_CHAR},
               {WM_SYSKEYDOWN, VK_F10, 1, WM_COMMAND},
               {WM_SYSKEYDOWN, 'X', -1, 0},
               {WM_RBUTTONUP, 0, 1, WM_RBUTTONUP},
               {WM_LBUTTONDOWN, 0, -1, WM_LBUTTONDOWN},
               {WM_MOUSEMOVE, 0, -1, 0}};
  for (const Case& c : cases) {
    target.Clear();
    MSG msg{};
    msg.message = c.msg;
    msg.wParam = c.key;
    EXPECT_EQ(fwd.Forward(&msg), c.answer) << c.msg;
    if (c.sent) {
      EXPECT_EQ(target.Count(c.sent), 1) << c.msg;
    }
  }
  target.DestroyWindow();
}

}  // namespace
