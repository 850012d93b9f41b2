// The pause dialog ends its own modal run from its timer, without anyone pressing a button.

#include <gtest/gtest.h>

#include "qo/base/ModalPauseDlg.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"

namespace {

class ModalPauseDlgTest : public UiTest {};

TEST_F(ModalPauseDlgTest, AModalRunEndsByItselfWithCancel) {
  CRecordingWnd owner("owner");
  ASSERT_TRUE(owner.CreateTop(0, 0, 100, 100));
  CModalPauseDlg dlg(&owner);
  bool ended = false;
  // The script only lets the loop run: the dialog must close itself meanwhile.
  win::CModalScript script([&](const win::ModalRequest& r) {
    EXPECT_EQ(r.resourceId, CModalPauseDlg::IDD);
    ended = PumpUntil([&] { return dlg.IsEnded(); });
    return IDOK;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(script.Errors().empty());

  // A timer of another id is not its own.
  CModalPauseDlg other(&owner);
  win::CModalScript second([&](const win::ModalRequest& r) {
    ::KillTimer(r.window, CModalPauseDlg::kCloseTimer);
    ::SendMessage(r.window, WM_TIMER, 7, 0);
    EXPECT_FALSE(other.IsEnded());
    return IDOK;
  });
  EXPECT_EQ(other.DoModal(), IDOK);
  owner.DestroyWindow();
}

}  // namespace
