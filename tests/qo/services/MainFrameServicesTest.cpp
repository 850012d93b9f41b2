// Small main-frame services: the choice of the last session's pages, the server groups, the
// main page template's path and the toolbar control of the notice window.

#include <gtest/gtest.h>

#include "QOVObj/QOVObj.h"
#include "qo/services/NoticeToolbarControl.h"
#include "qo/services/PagePathHelper.h"
#include "qo/services/ReopenPagesDlg.h"
#include "qo/services/ServerGroupChangeSvcImpl.h"
#include "support/DialogDriver.h"
#include "support/UiTest.h"

namespace {

class MainFrameServicesTest : public UiTest {};

// The dialog over a frame, answered by code as the user would, with the command it posts.
struct ReopenRun {
  // The names the list offered, read while the dialog was open.
  std::vector<std::string> rows;
  // What the dialog hands back, one "name;path" text for each checked page.
  std::vector<std::string> output;
  int closedCommands = 0;
};

ReopenRun RunReopen(const std::vector<std::string>& input,
                    const std::function<void(CReopenPagesDlg&)>& work) {
  ReopenRun run;
  CRecordingWnd frame{"frame"};
  frame.CreateTop(0, 0, 500, 400);
  CReopenPagesDlg dlg;
  // The input must be in place before Create, which fills the list and returns with the dialog
  // open.
  dlg.GetInput() = input;
  EXPECT_TRUE(dlg.Create(&frame));
  EXPECT_TRUE(dlg.IsWindowVisible());
  // The rows are read before the work runs, because the work closes the dialog and its window is
  // then gone.
  run.rows = dlgdrive::Rows(dlg, CReopenPagesDlg::kPageList);
  work(dlg);
  EXPECT_FALSE(dlg.GetSafeHwnd()) << "the dialog destroys its window when it closes";
  // The closing command is posted to the frame, so the queue must be emptied before the log is
  // searched for it.
  PumpPosted();
  for (const RecordedMsg& m : frame.m_log)
    if (m.msg == WM_COMMAND && m.wParam == CReopenPagesDlg::kClosedCommand && m.lParam == 0)
      ++run.closedCommands;
  // The dialog object outlives its window, so its output can still be read here.
  run.output = dlg.GetOutput();
  frame.DestroyWindow();
  return run;
}

TEST_F(MainFrameServicesTest, TheReopenDialogOffersNamedPagesAndHandsBackTheCheckedOnes) {
  const std::vector<std::string> input{"Alpha", "page://a.qop", "", "page://b.qop",
                                       "Gamma", "page://c.qop"};
  // Pressing OK with nothing touched returns both pages, so the entries start out checked.
  ReopenRun run = RunReopen(input, [](CReopenPagesDlg& d) { dlgdrive::Press(d, IDOK); });
  EXPECT_EQ(run.rows, (std::vector<std::string>{"Alpha", "Gamma"}));
  EXPECT_EQ(run.output, (std::vector<std::string>{"Alpha;page://a.qop", "Gamma;page://c.qop"}));
  EXPECT_EQ(run.closedCommands, 1);

  run = RunReopen(input, [](CReopenPagesDlg& d) {
    d.GetList().SetCheck(0, BST_UNCHECKED);
    dlgdrive::Press(d, IDOK);
  });
  EXPECT_EQ(run.output, (std::vector<std::string>{"Gamma;page://c.qop"}));

  // Every entry unchecked, Cancel and the close box all hand back nothing.
  const std::function<void(CReopenPagesDlg&)> ends[] = {
      [](CReopenPagesDlg& d) {
        for (int i = 0; i < d.GetList().GetCount(); ++i) d.GetList().SetCheck(i, BST_UNCHECKED);
        dlgdrive::Press(d, IDOK);
      },
      [](CReopenPagesDlg& d) { dlgdrive::Press(d, IDCANCEL); },
      [](CReopenPagesDlg& d) { d.SendMessage(WM_CLOSE); }};
  for (const auto& end : ends) {
    run = RunReopen(input, end);
    EXPECT_TRUE(run.output.empty());
    // The frame is told exactly once however the dialog ends, even when there is nothing to
    // reopen.
    EXPECT_EQ(run.closedCommands, 1);
  }
}

TEST_F(MainFrameServicesTest, OtherServerGroupsLeaveOutTheFirstCurrentOneOnly) {
  struct Case {
    const char* ids;
    const char* current;
    std::vector<std::string> others;
  } cases[] = {{"G1,G2,,G3", "G2", {"G1", "G3"}},
               {"G1,G3", "G2", {"G1", "G3"}},
               {"G2,G1,G2", "G2", {"G1", "G2"}},
               {"", "G2", {}}};
  for (const Case& c : cases) {
    // The login info is shared by the whole process, so it is set anew for each case and emptied
    // again at the end of the test.
    QOVSetLoginInfo(QOV_INFO_GROUP_ID, c.current);
    QOVSetLoginInfo(QOV_INFO_GROUP_IDS, c.ids);
    CServerGroupChangeSvcImpl impl;
    CServerGroupChangeSvc& svc = impl;
    EXPECT_EQ(svc.OtherServerGroupIDs(), c.others) << c.ids;
  }
  // The switch is asked for only where something can switch.
  std::vector<std::string> asked;
  CServerGroupChangeSvcImpl with([&asked](const std::string& id) {
    asked.push_back(id);
    return true;
  });
  EXPECT_TRUE(with.HandleChangeServerGroup("G3"));
  EXPECT_EQ(asked, (std::vector<std::string>{"G3"}));
  CServerGroupChangeSvcImpl without;
  // Without a handler the request is refused with false and nothing else happens.
  EXPECT_FALSE(without.HandleChangeServerGroup("G3"));
  QOVSetLoginInfo(QOV_INFO_GROUP_ID, "");
  QOVSetLoginInfo(QOV_INFO_GROUP_IDS, "");
}

TEST_F(MainFrameServicesTest, TheMainPageTemplateLiesUnderTheApplicationsFolder) {
  EXPECT_EQ(CPagePathHelper::MainPageTemplatePath("C:\\qo\\System\\WebTemplate", "3"),
            "C:\\qo\\System\\WebTemplate\\3\\MainPage\\MainPage.html");
  // The folder in front depends on where the test program runs, so only the fixed middle part of
  // the path is looked for.
  const std::string path = GetPagePathHelper().GetMainPageTemplatePath();
  EXPECT_NE(path.find("\\System\\WebTemplate\\"), std::string::npos) << path;
  // Each call must give the same helper object.
  EXPECT_EQ(&GetPagePathHelper(), &GetPagePathHelper());
}

TEST_F(MainFrameServicesTest, TheNoticeControlPassesClicksAndHoverToItsWindow) {
  CRecordingWnd bar{"bar"};
  ASSERT_TRUE(bar.CreateTop(0, 0, 200, 30));
  CRecordingWnd notice{"notice"};
  ASSERT_TRUE(notice.CreateChild(&bar, 6300, 0, 0, 24, 24));
  std::unique_ptr<CNoticeToolbarControl> control(CNoticeToolbarControl::CreateNoticeControl(&notice));
  // Drops what the window recorded while it was being created, so that only the control's own
  // messages are compared.
  notice.Clear();
  // Selecting sends WM_MOUSEHOVER, deselecting WM_MOUSELEAVE and a click WM_LBUTTONDOWN, in the
  // order of these three calls.
  control->OnSetSelected(TRUE);
  control->OnSetSelected(FALSE);
  control->OnClick();
  EXPECT_EQ(notice.Messages({WM_MOUSEHOVER, WM_MOUSELEAVE, WM_LBUTTONDOWN}),
            (std::vector<UINT>{WM_MOUSEHOVER, WM_MOUSELEAVE, WM_LBUTTONDOWN}));
  EXPECT_EQ(control->NotifySelected(TRUE), 1);
  EXPECT_EQ(control->NotifySelected(FALSE), 0);
  // Without its window the control sends nothing and answers 0.
  notice.DestroyWindow();
  // The control still points to the notice object, whose window is now gone, so it has to look at
  // the window and not just at the pointer.
  EXPECT_EQ(control->NotifySelected(TRUE), 0);
  control->OnClick();
  bar.DestroyWindow();
}

}  // namespace
