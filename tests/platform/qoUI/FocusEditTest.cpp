// The focus edit: taking the focus selects its whole text, so that typing replaces it.

#include <gtest/gtest.h>

#include "qoUI/FocusEdit.h"
#include "support/UiTest.h"

namespace {

class FocusEditTest : public UiTest {};

TEST_F(FocusEditTest, TakingTheFocusSelectsTheWholeText) {
  CRecordingWnd top("top");
  ASSERT_TRUE(top.CreateTop(100, 100, 300, 200));
  CFocusEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 30), &top, 1001));
  CEdit other;
  ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(10, 50, 150, 70), &top, 1002));
  other.SetFocus();
  edit.SetWindowText("1234.5");
  edit.SetSel(2, 2);
  edit.SetFocus();
  int start = -1, end = -1;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 6);
  // A plain edit keeps its caret where it was.
  other.SetWindowText("980");
  other.SetSel(1, 1);
  edit.SetFocus();
  other.SetFocus();
  other.GetSel(start, end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 1);
}

}  // namespace
