// The guard against nested modal commands: only the outermost guarded handler goes on, the user
// is told once, and the count always comes back.

#include <gtest/gtest.h>

#include <stdexcept>

#include "qo/base/DialogNestGuard.h"
#include "support/UiTest.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

class DialogNestGuardTest : public UiTest {};

// A guarded handler as the program writes them: the guard first, nothing when refused.
bool RunGuardedCommand(CWnd* pOwner, int* pRuns) {
  CDialogNestGuard guard;
  if (!guard.CanProceed(pOwner)) return false;
  ++*pRuns;
  return true;
}

}  // namespace

TEST_F(DialogNestGuardTest, AloneAHandlerGoesOnWithoutAMessage) {
  win::CModalScript script;
  int runs = 0;
  EXPECT_TRUE(RunGuardedCommand(nullptr, &runs));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(script.Requests().empty());
  EXPECT_EQ(CDialogNestGuard::GetCount(), 0);
}

TEST_F(DialogNestGuardTest, ACommandDuringAnotherDialogIsRefusedOnceOverItsOwner) {
  CRecordingWnd owner("owner");
  ASSERT_TRUE(owner.CreateTop(0, 0, 50, 50));
  win::CModalScript script;
  script.Push(IDOK);
  int runs = 0;
  {
    CDialogNestGuard open;  // a guarded dialog is up
    EXPECT_FALSE(RunGuardedCommand(&owner, &runs));
    EXPECT_EQ(CDialogNestGuard::GetCount(), 1);
  }
  EXPECT_EQ(runs, 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  const win::ModalRequest& box = script.Requests()[0];
  EXPECT_EQ(box.text, win::LoadStringText(35077));
  EXPECT_EQ(box.owner, owner.GetSafeHwnd());
  EXPECT_EQ(box.flags & 0xFF, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  // Once the first dialog closed, the next command proceeds.
  EXPECT_TRUE(RunGuardedCommand(&owner, &runs));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(CDialogNestGuard::GetCount(), 0);
}

TEST_F(DialogNestGuardTest, ACommandWhileTheRefusalIsUpIsRefusedSilently) {
  int runs = 0;
  bool thirdRefused = false;
  win::CModalScript script([&](const win::ModalRequest&) {
    // The refusal's own message loop brings a third command.
    thirdRefused = !RunGuardedCommand(nullptr, &runs);
    return IDOK;
  });
  {
    CDialogNestGuard open;
    EXPECT_FALSE(RunGuardedCommand(nullptr, &runs));
  }
  EXPECT_TRUE(thirdRefused);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(script.Requests().size(), 1u);  // one message only
  EXPECT_EQ(CDialogNestGuard::GetCount(), 0);
  // The flag is down again: a later refusal shows its message.
  script.SetCallback([](const win::ModalRequest&) { return IDOK; });
  {
    CDialogNestGuard open;
    EXPECT_FALSE(RunGuardedCommand(nullptr, &runs));
  }
  EXPECT_EQ(script.Requests().size(), 2u);
}

TEST_F(DialogNestGuardTest, AnExceptionLeavingTheHandlerReleasesItsGuard) {
  const auto handler = [] {
    CDialogNestGuard guard;
    if (guard.CanProceed()) throw std::runtime_error("dialog failed");
  };
  EXPECT_THROW(handler(), std::runtime_error);
  EXPECT_EQ(CDialogNestGuard::GetCount(), 0);
  win::CModalScript script;
  int runs = 0;
  EXPECT_TRUE(RunGuardedCommand(nullptr, &runs));
  EXPECT_TRUE(script.Requests().empty());
}

TEST_F(DialogNestGuardTest, AWindowHoldingTheCountRefusesEveryGuardedCommand) {
  // The print preview, or a modeless dialog with its frame disabled.
  EXPECT_EQ(CDialogNestGuard::Increment(), 1);
  win::CModalScript script;
  script.Push(IDOK);
  script.Push(IDOK);
  int runs = 0;
  EXPECT_FALSE(RunGuardedCommand(nullptr, &runs));
  EXPECT_FALSE(RunGuardedCommand(nullptr, &runs));
  EXPECT_EQ(script.Requests().size(), 2u);
  EXPECT_EQ(CDialogNestGuard::Decrement(), 0);
  EXPECT_TRUE(RunGuardedCommand(nullptr, &runs));
  EXPECT_EQ(runs, 1);
}
