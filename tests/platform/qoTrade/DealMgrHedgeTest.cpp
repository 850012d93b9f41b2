// The deal manager's warning of a day-trade sale: a Yes/No box over the asking view, No the
// default, that answers 1 only for Yes.

#include <gtest/gtest.h>

#include <string>

#include "qoCommon/QoCommon.h"
#include "qoTrade/DealMgr.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// Answers the hedge warning once with Yes and once with No, and checks both the value returned and
// the message box requested. The resource library is loaded before the expected text is read and
// stays loaded until both boxes have been shown.
class DealMgrHedgeTest : public UiTest {};

TEST_F(DealMgrHedgeTest, TheHedgeWarningAsksOverTheViewAndOnlyYesAccepts) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  CRecordingWnd view{"view"};
  ASSERT_TRUE(view.CreateTop(0, 0, 200, 100, WS_POPUP));
  const std::string warning = win::LoadStringText(62735);
  EXPECT_FALSE(warning.empty()) << "the warning's text is in the resource library";
  struct Case {
    int answer, result;
  } cases[] = {{IDYES, 1}, {IDNO, 0}};
  CDealMgr model;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // A new script for each answer, so its request list holds this box alone.
    win::CModalScript script([&](const win::ModalRequest&) { return c.answer; });
    EXPECT_EQ(model.DoHedgeWarningDlg(view.GetSafeHwnd()), c.result);
    ASSERT_EQ(script.Requests().size(), 1u);
    const win::ModalRequest& box = script.Requests().front();
    EXPECT_EQ(box.kind, win::ModalKind::MessageBox);
    EXPECT_EQ(box.owner, view.GetSafeHwnd());
    // The flags pack buttons, default button and icon into one value; each mask picks out one of
    // them.
    EXPECT_EQ(box.flags & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(box.flags & MB_DEFMASK, MB_DEFBUTTON2) << "No is the default";
    EXPECT_EQ(box.flags & MB_ICONMASK, MB_ICONWARNING);
    EXPECT_EQ(box.text, warning);
    EXPECT_EQ(box.caption, std::string(qoGetCaption()));
  }
  view.DestroyWindow();
  resources.Unload();
}

}  // namespace
