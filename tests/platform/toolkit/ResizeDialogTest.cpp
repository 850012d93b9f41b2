// The resize dialog: controls follow the dialog's size by their anchors, never below the size
// they were laid out for.

#include <gtest/gtest.h>

#include "support/UiTest.h"
#include "toolkit/ResizeDialog.h"
#include "win/Controls.h"

namespace {

class CAnchoredDlg : public CXTResizeDialog {
 public:
  CAnchoredDlg() : CXTResizeDialog(900) { SetTemplate(WS_POPUP | WS_THICKFRAME, 100, 60, "R"); }
  BOOL OnInitDialog() override {
    CXTResizeDialog::OnInitDialog();
    fixed.Create("", WS_CHILD | WS_VISIBLE, CRect(4, 4, 20, 20), this, 1);
    grow.Create("", WS_CHILD | WS_VISIBLE, CRect(4, 24, 60, 60), this, 2);
    right.Create("", WS_CHILD | WS_VISIBLE, CRect(64, 4, 80, 20), this, 3);
    EXPECT_TRUE(SetResize(2, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT));
    EXPECT_TRUE(SetResize(3, SZ_TOP_RIGHT, SZ_TOP_RIGHT));
    EXPECT_FALSE(SetResize(77, SZ_TOP_LEFT, SZ_TOP_LEFT));
    return TRUE;
  }
  CRect RectOf(int nID) const {
    CRect rc;
    GetDlgItem(nID)->GetWindowRect(&rc);
    ScreenToClient(&rc);
    return rc;
  }
  CStatic fixed, grow, right;
};

using ResizeDialogTest = UiTest;

TEST_F(ResizeDialogTest, ControlsFollowTheirAnchors) {
  CAnchoredDlg dlg;
  ASSERT_TRUE(dlg.Create(900, nullptr));
  const CSize base = dlg.GetBaseSize();
  ASSERT_GT(base.cx, 0);
  CRect window;
  dlg.GetWindowRect(&window);
  CRect client;
  dlg.GetClientRect(&client);
  const CSize frame(window.Width() - client.Width(), window.Height() - client.Height());

  dlg.MoveWindow(0, 0, base.cx + 50 + frame.cx, base.cy + 30 + frame.cy);
  EXPECT_EQ(dlg.RectOf(1), CRect(4, 4, 20, 20));
  EXPECT_EQ(dlg.RectOf(2), CRect(4, 24, 110, 90));
  EXPECT_EQ(dlg.RectOf(3), CRect(114, 4, 130, 20));

  // Smaller than the base: the controls stay as laid out.
  dlg.MoveWindow(0, 0, base.cx - 20 + frame.cx, base.cy - 20 + frame.cy);
  EXPECT_EQ(dlg.RectOf(2), CRect(4, 24, 60, 60));
  dlg.DestroyWindow();
}

}  // namespace
