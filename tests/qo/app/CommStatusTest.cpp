// The communication status dialog: the connection texts it takes, the server fields, the frame
// counters, the network diagnosis (over the unprivileged ICMP socket where the system grants one,
// otherwise said to be unavailable) and the server-group change.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "QoNoteObj/QoNoteObj.h"
#include "qo/app/CommStatusDlg.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/QocMgr.h"
#include "qo/base/FrameCommands.h"
#include "qo/base/QovCommands.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/ServerGroupChangeSvcImpl.h"
#include "qo/session/MgrQov.h"
#include "qo/session/UidMgr.h"
#include "win/Icmp.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// Drives the communication status dialog the way a user and the engine do: commands, timer ticks
// and notices go to real windows as messages, and the results are read back from the text of the
// controls. Each test opens the dialog through the hidden frame, so frame, application and manager
// must exist first. Login values and the typed server address are set through global calls, so a
// test sets the ones it depends on itself. Modal boxes are answered by a script object, which has
// to be alive before the message that raises them is sent.
class CommStatus : public AppTest {
 protected:
  // The resource module is set before the frame is created, because dialogs and strings are looked
  // up through that handle. A failed ASSERT here skips the test body, but TearDown still runs and
  // may then meet empty pointers, which reset() accepts.
  void SetUp() override {
    AppTest::SetUp();
    HMODULE resources = LoadLibrary("qoVersion.dll");
    ASSERT_NE(resources, nullptr);
    AfxSetResourceHandle(resources);
    owner = std::make_unique<CQocMgr>();
    app = std::make_unique<CqoApp>();
    frame = std::make_unique<CDiagnosticFrameMgr>();
    // The application gets a raw pointer; the fixture's unique_ptr remains the owner.
    app->SetFrameMgrObject(frame.get());
    ASSERT_TRUE(frame->CreateHidden());
    frame->DoModalDialog(nullptr);
    // The current server: a typed address.
    GetMgrQov()->SetSelectedServer(-1);
    GetMgrQov()->SetTypedAddress("127.0.0.1");
  }
  // Takes things down in the reverse order of SetUp. The resets are explicit, not left to the
  // members' destructors, because those would run only after QOVFini and after the resource handle
  // is cleared.
  void TearDown() override {
    frame.reset();
    app.reset();
    owner.reset();
    QOVFini();
    AfxSetResourceHandle(nullptr);
    AppTest::TearDown();
  }
  // SendMessage returns after the command is handled, so the dialog can be asked for at once.
  // ASSERT macros need a void function, so this one uses EXPECT and returns the pointer even when
  // it is null; callers assert on it before use.
  CCommStatusDlg* Open() {
    frame->SendMessage(WM_COMMAND, QOC_COMM_STATUS, 0);
    CCommStatusDlg* dlg = frame->GetCommStatusDlg();
    EXPECT_TRUE(dlg && dlg->GetSafeHwnd() && dlg->IsWindowVisible());
    return dlg;
  }
  static std::string Text(CDialog* dlg, UINT id) {
    std::string text;
    dlg->GetDlgItemText(static_cast<int>(id), text);
    return text;
  }
  static std::string Caption(CDialog* dlg, UINT id) {
    std::string text;
    CWnd::FromHandle(::GetDlgItem(dlg->GetSafeHwnd(), static_cast<int>(id)))->GetWindowText(text);
    return text;
  }

  std::unique_ptr<CQocMgr> owner;
  std::unique_ptr<CqoApp> app;
  std::unique_ptr<CDiagnosticFrameMgr> frame;
};

TEST_F(CommStatus, TakesOnlyTheQuoteEngineStatesAndTellsSinceWhenItIsConnected) {
  // The third field of SYSTEMTIME is the weekday: 1, 5, 5 reads January, Friday, the 5th, so the
  // clock stands at 09:30:15.
  win::SetTestClock(win::LocalToTimePoint(SYSTEMTIME{2024, 1, 5, 5, 9, 30, 15, 0}));
  // A state kept before the window exists shows when it opens.
  frame->ShowCommState(3);
  CCommStatusDlg* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(Text(dlg, CCommStatusDlg::kConnStateText), frame->GetStateText(3));
  EXPECT_EQ(Text(dlg, CCommStatusDlg::kConnTimeText), "2024/01/05 09:30:15");
  // The data service's states change nothing; 5 changes the text but keeps the time.
  dlg->SetConnectionState(1, "logging in");
  EXPECT_EQ(Text(dlg, CCommStatusDlg::kConnStateText), frame->GetStateText(3));
  // The clock moves on to 09:45:00, so a time wrongly rewritten by state 5 would differ from the
  // 09:30:15 expected below.
  win::SetTestClock(win::LocalToTimePoint(SYSTEMTIME{2024, 1, 5, 5, 9, 45, 0, 0}));
  frame->ShowCommState(5);
  EXPECT_EQ(Text(dlg, CCommStatusDlg::kConnStateText), frame->GetStateText(5));
  EXPECT_EQ(Text(dlg, CCommStatusDlg::kConnTimeText), "2024/01/05 09:30:15");
  EXPECT_FALSE(Text(dlg, CCommStatusDlg::kLocalAddressText).empty());
  // The part before the dash is the address typed in SetUp.
  EXPECT_EQ(Text(dlg, CCommStatusDlg::kServerText), "127.0.0.1 - qovsvr");
  win::ClearTestClock();
}

TEST_F(CommStatus, ServerGroupFieldShowsIdAndName) {
  struct Case {
    const char* id;
    const char* name;
    const char* shown;
  };
  // The brackets belong to the name: G1 with North gives G1[North], G1 without a name gives plain
  // G1, and with neither the field is empty.
  const Case cases[] = {{"G1", "North", "G1[North]"}, {"G1", "", "G1"}, {"", "", ""}};
  CCommStatusDlg* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  for (const Case& c : cases) {
    QOVSetLoginInfo(QOV_INFO_GROUP_ID, c.id);
    QOVSetLoginInfo(QOV_INFO_GROUP_NAME, c.name);
    // Each showing reads the fields again.
    dlg->ShowWindow(SW_HIDE);
    dlg->ShowWindow(SW_SHOW);
    EXPECT_EQ(Text(dlg, CCommStatusDlg::kGroupText), c.shown) << c.id << "/" << c.name;
  }
}

TEST_F(CommStatus, FrameTimerLeavesTheTimeOfAnEmptySummaryAlone) {
  CCommStatusDlg* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  // A marker that no summary produced; if the tick wrote the time at all, this text would be gone.
  dlg->SetDlgItemText(CCommStatusDlg::kFrameTimeText, "09:00:00");
  // No feed runs: the summary's time is 0 and its counters 0.
  dlg->SendMessage(WM_TIMER, CCommStatusDlg::kFrameTimer, 0);
  EXPECT_EQ(Text(dlg, CCommStatusDlg::kFrameTimeText), "09:00:00");
  // The counters, unlike the time, are written even when they are zero.
  for (UINT id : {CCommStatusDlg::kFrameCount1Text, CCommStatusDlg::kFrameCount2Text,
                  CCommStatusDlg::kFrameCount3Text})
    EXPECT_EQ(Text(dlg, id), "0") << id;
}

TEST_F(CommStatus, DiagnosisWithoutATargetSaysSoAndStartsNothing) {
  // Removes the address SetUp typed. With the selected server at -1 as well, no target is left to
  // diagnose.
  GetMgrQov()->SetTypedAddress("");
  CCommStatusDlg* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  // The box opens inside the SendMessage call below, so its answer has to be queued beforehand.
  win::CModalScript script;
  script.Push(IDOK);
  dlg->SendMessage(WM_COMMAND, CCommStatusDlg::kDiagnoseButton, 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(37179));
  EXPECT_FALSE(dlg->IsDiagnosisRunning());
  EXPECT_EQ(Text(dlg, CCommStatusDlg::kOutputEdit), "");
}

TEST_F(CommStatus, DiagnosisRunsOverTheICMPSocketOrSaysItIsNotAvailable) {
  CCommStatusDlg* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  // Kept before the press, because the button carries another caption while a diagnosis runs and
  // must get this one back.
  const std::string caption = Caption(dlg, CCommStatusDlg::kDiagnoseButton);
  dlg->SendMessage(WM_COMMAND, CCommStatusDlg::kDiagnoseButton, 0);
  const std::string header = "目前登入伺服器\r\n" + win::LoadStringText(37180) + "\r\n";
  if (!win::IsIcmpEchoAvailable()) {
    // The check cannot run here; the dialog says so and goes on working.
    EXPECT_FALSE(dlg->IsDiagnosisRunning());
    EXPECT_EQ(Text(dlg, CCommStatusDlg::kOutputEdit), header + win::LoadStringText(37496) + "\r\n");
    EXPECT_EQ(Caption(dlg, CCommStatusDlg::kDiagnoseButton), caption);
    frame->ShowCommState(4);
    EXPECT_EQ(Text(dlg, CCommStatusDlg::kConnStateText), frame->GetStateText(4));
    return;
  }
  ASSERT_TRUE(dlg->IsDiagnosisRunning());
  EXPECT_EQ(Caption(dlg, CCommStatusDlg::kDiagnoseButton), win::LoadStringText(37075));
  // Waits by pumping messages instead of sleeping, so that what is posted to the dialog gets
  // handled while the run goes on.
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsDiagnosisRunning(); }, 60000));
  const std::string output = Text(dlg, CCommStatusDlg::kOutputEdit);
  // rfind with position 0 can match only at the very start, so this checks that the output begins
  // with the header.
  EXPECT_EQ(output.rfind(header, 0), 0u);
  EXPECT_NE(output.find("PING 127.0.0.1"), std::string::npos);
  EXPECT_NE(output.find("4 packets transmitted, 4 received"), std::string::npos);
  EXPECT_NE(output.find("traceroute to 127.0.0.1"), std::string::npos);
  EXPECT_EQ(Caption(dlg, CCommStatusDlg::kDiagnoseButton), caption);
}

TEST_F(CommStatus, SecondPressStopsTheDiagnosisAndItsOutputIsNeverShown) {
  if (!win::IsIcmpEchoAvailable()) GTEST_SKIP() << "no unprivileged ICMP socket on this system";
  CCommStatusDlg* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  const std::string caption = Caption(dlg, CCommStatusDlg::kDiagnoseButton);
  dlg->SendMessage(WM_COMMAND, CCommStatusDlg::kDiagnoseButton, 0);
  // Read before any posted message is pumped, so it holds just what the press itself wrote.
  const std::string started = Text(dlg, CCommStatusDlg::kOutputEdit);
  // The same button command starts a diagnosis when none runs and stops the one that does.
  dlg->SendMessage(WM_COMMAND, CCommStatusDlg::kDiagnoseButton, 0);
  EXPECT_FALSE(dlg->IsDiagnosisRunning());
  EXPECT_EQ(Caption(dlg, CCommStatusDlg::kDiagnoseButton), caption);
  // Whatever the stopped run still finds posts nothing that shows.
  PumpPosted(4);
  EXPECT_EQ(Text(dlg, CCommStatusDlg::kOutputEdit), started);
}

TEST_F(CommStatus, OtherGroupsLeaveTheCurrentOneOut) {
  QOVSetLoginInfo(QOV_INFO_GROUP_ID, "X");
  QOVSetLoginInfo(QOV_INFO_GROUP_NAME, "Main");
  // The empty piece is dropped before ids and names are paired: X, B, C line up with Main, Taipei
  // North, North. If it kept its place, there would be four ids for three names.
  QOVSetLoginInfo(QOV_INFO_GROUP_IDS, "X,B,,C");
  QOVSetLoginInfo(QOV_INFO_GROUP_NAMES, "Main,Taipei North,North");
  CServerGroupChangeSvcImpl svc;
  EXPECT_EQ(svc.CurrentServerGroupID(), "X");
  EXPECT_EQ(svc.OtherServerGroupIDs(), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(svc.OtherServerGroupNames(), (std::vector<std::string>{"Taipei North", "North"}));
  // Without the real-time connection's manager nothing can switch.
  EXPECT_FALSE(svc.HandleChangeServerGroup("B"));
}

// The group dialog over a service whose switches are written down.
struct GroupRun {
  // The ids handed to the service's switch function, in order; empty when the change was refused,
  // cancelled or had nothing to offer.
  std::vector<std::string> switched;
  std::vector<std::string> boxes;
  std::string chosenId;
};

// Runs the group dialog once, presses OK and reports what happened. An empty choice leaves the
// list as the dialog filled it; confirmAnswer is given to every message box, whether it asks or
// refuses.
GroupRun RunGroupDialog(const std::string& choose, int confirmAnswer) {
  GroupRun run;
  // Captures run by reference, which holds because the service and the dialog are used only while
  // run is in scope. Returning true reports the switch as done.
  auto svc = std::make_shared<CServerGroupChangeSvcImpl>([&run](const std::string& id) {
    run.switched.push_back(id);
    return true;
  });
  CChangeServerGroupDlg dlg(svc, nullptr);
  // This handler is entered again from within itself: the first call is for the group dialog, and
  // OnOK below may raise a message box, which comes back here and takes the first branch.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      run.boxes.push_back(r.text);
      return confirmAnswer;
    }
    auto* combo = static_cast<CComboBox*>(
        CWnd::FromHandlePermanent(::GetDlgItem(r.window, CChangeServerGroupDlg::kGroupList)));
    if (!choose.empty()) {
      // SelectString matches the beginning of an entry, searching from the top, so "North" picks
      // the entry North and not Taipei North. Selecting from code sends no CBN_SELCHANGE, so the
      // notification is sent by hand for the dialog to learn of the choice.
      combo->SelectString(-1, choose.c_str());
      ::SendMessage(r.window, WM_COMMAND,
                    MAKEWPARAM(CChangeServerGroupDlg::kGroupList, CBN_SELCHANGE), 0);
    }
    dlg.OnOK();
    return IDOK;
  });
  dlg.DoModal();
  run.chosenId = dlg.GetChosenId();
  return run;
}

TEST_F(CommStatus, GroupChangeTakesTheFirstGroupWhoseNameHoldsTheChoiceAndAsksFirst) {
  QOVSetLoginInfo(QOV_INFO_GROUP_ID, "X");
  QOVSetLoginInfo(QOV_INFO_GROUP_NAME, "Main");
  QOVSetLoginInfo(QOV_INFO_GROUP_IDS, "X,B,C");
  QOVSetLoginInfo(QOV_INFO_GROUP_NAMES, "Main,Taipei North,North");
  // "North" is part of "Taipei North", which comes first.
  GroupRun run = RunGroupDialog("North", IDOK);
  // The selected entry belongs to C, but the id is looked up by name text: the first name
  // containing "North" is Taipei North, whose id is B.
  EXPECT_EQ(run.switched, (std::vector<std::string>{"B"}));
  EXPECT_EQ(run.chosenId, "B");
  ASSERT_EQ(run.boxes.size(), 1u);
  // The question has to name both the current group's id and the new one.
  EXPECT_NE(run.boxes[0].find("X"), std::string::npos);
  EXPECT_NE(run.boxes[0].find("B"), std::string::npos);
  // Cancelled at the question: nothing switches.
  run = RunGroupDialog("Taipei North", IDCANCEL);
  EXPECT_TRUE(run.switched.empty());
  EXPECT_EQ(run.chosenId, "");
  // While the engine is failing to connect or swapping, the change is refused with a message.
  for (int status : {102, 104}) {
    frame->SetEngineStatus(status);
    // The answer is IDOK, so an empty switch list can come only from the refusal and not from a
    // cancelled question.
    run = RunGroupDialog("North", IDOK);
    EXPECT_TRUE(run.switched.empty()) << status;
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0], win::LoadStringText(64983));
  }
}

TEST_F(CommStatus, GroupListsThatDoNotPairOfferNothing) {
  QOVSetLoginInfo(QOV_INFO_GROUP_ID, "X");
  QOVSetLoginInfo(QOV_INFO_GROUP_NAME, "Main");
  QOVSetLoginInfo(QOV_INFO_GROUP_IDS, "X,B,C");
  // Three ids against two names: it can't be told which id lacks its name, so no group is offered
  // and pressing OK raises not even the question.
  QOVSetLoginInfo(QOV_INFO_GROUP_NAMES, "Main,North");
  GroupRun run = RunGroupDialog("", IDOK);
  EXPECT_TRUE(run.switched.empty());
  EXPECT_TRUE(run.boxes.empty());
}

TEST_F(CommStatus, GroupNoticeShowsTheChangeAndGoesWhenTheEngineIsBack) {
  QOVSetLoginInfo(QOV_INFO_GROUP_ID, "X");
  QOVSetLoginInfo(QOV_INFO_GROUP_NAME, "Main");
  QOVSetLoginInfo(QOV_INFO_GROUP_IDS, "X,B");
  QOVSetLoginInfo(QOV_INFO_GROUP_NAMES, "Main,North");
  CCommStatusDlg* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) return IDOK;
    // Nothing is chosen before OK. The current group X is left out of the list, so B is the only
    // group that can be taken.
    auto* group = static_cast<CChangeServerGroupDlg*>(CWnd::FromHandlePermanent(r.window));
    group->OnOK();
    return IDOK;
  });
  dlg->SendMessage(WM_COMMAND, CCommStatusDlg::kChangeGroupButton, 0);
  CDialog* notice = dlg->GetGroupNoticeWnd();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsWindowVisible());
  std::string text;
  notice->GetDlgItemText(1000, text);
  EXPECT_EQ(text, FormatResourceText(64980, "B"));
  // Another notice than the engine's connection leaves it up.
  QOV_NOTIFY_CMD record{};
  record.nCommand = QOV_CMD_LOGIN_STATE;
  // The state travels as text at the start of szText, a number followed by a space. State 4 is not
  // the connected one, so the notice must keep its first text.
  std::snprintf(record.szText, sizeof record.szText, "%d ", 4);
  // The record is a local passed by pointer, which works because SendMessage returns only after
  // the dialog has handled it.
  dlg->SendMessage(QOM_APP_NOTIFY, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&record));
  notice->GetDlgItemText(1000, text);
  EXPECT_EQ(text, FormatResourceText(64980, "B"));
  // State 3 is the one that counts as connected, the same that sets the connection time in the
  // first test.
  std::snprintf(record.szText, sizeof record.szText, "%d ", 3);
  dlg->SendMessage(QOM_APP_NOTIFY, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&record));
  notice->GetDlgItemText(1000, text);
  EXPECT_EQ(text, FormatResourceText(64981, "B"));
  // The raw handle is kept because IsWindow can be asked about it after the notice is gone, when
  // the dialog pointer may no longer be used.
  const HWND noticeWnd = notice->GetSafeHwnd();
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(noticeWnd); }));
}

TEST_F(CommStatus, ServerInformationListsEachServerKeyOnce) {
  // Accounts: stock on key A, futures on key A, Hong Kong on key B, an unknown kind on key C.
  CUidRecord record;
  // The kinds 1 and 2 share key A to show that a repeated key adds no second line; kind 7 shows
  // what an unlisted kind is labelled as.
  const std::pair<int, const char*> accounts[] = {{1, "A"}, {2, "A"}, {3, "B"}, {7, "C"}};
  for (const auto& [kind, key] : accounts) {
    auto account = std::make_unique<NXP_ACCOUNT_RECORD>();
    account->nAccType = kind;
    std::snprintf(account->szMsgServerName, sizeof account->szMsgServerName, "%s", key);
    record.m_arrAccounts.push_back(std::move(account));
  }
  std::vector<std::string> asked;
  // Writes down each question as kind and key, such as 1A, so repeats would show. Key B gets an
  // empty answer, which must leave its line out.
  auto trade = [&](int kind, const std::string& key) {
    asked.push_back(std::to_string(kind) + key);
    return key == "B" ? std::string() : "ts-" + key;
  };
  auto message = [](const std::string& key) { return "msg-" + key; };
  const std::string text = CCommStatusDlg::BuildServerInfoText(&record, trade, message);
  const std::string stock = win::LoadStringText(37497);
  const std::string hk = win::LoadStringText(37499);
  // Trade servers come first: A under the stock label, B omitted for its empty answer, and C under
  // the Hong Kong label, which kind 7 falls back to. The message servers follow after a blank
  // line, and there B does answer, so all three keys appear.
  EXPECT_EQ(text, win::LoadStringText(38282) + "\r\n" + stock + ": ts-A\r\n" + hk + ": ts-C" +
                      "\r\n\r\n" + win::LoadStringText(38283) + "\r\n" + stock + ": msg-A\r\n" +
                      win::LoadStringText(37499) + ": msg-B\r\n" + hk + ": msg-C");
  // Key A answered once and is not asked again; key B answered nothing.
  EXPECT_EQ(asked, (std::vector<std::string>{"1A", "3B", "7C"}));
  EXPECT_EQ(CCommStatusDlg::BuildServerInfoText(nullptr, trade, message), "");
  // The message library names the server kept under the key, and nothing for another key.
  ASSERT_TRUE(MVMsgAddConnectInfo("A", "msg.example.com", "", 7011));
  EXPECT_EQ(MVMGetServerInfo("A"), "msg.example.com:7011");
  EXPECT_EQ(MVMGetServerInfo("B"), "");
  EXPECT_EQ(MVMGetServerInfo(nullptr), "");
  // Empties the library's server list, which the next check confirms for key A; it also keeps the
  // entry from reaching later tests.
  MVMsgFiniData();
  EXPECT_EQ(MVMGetServerInfo("A"), "");
}

}  // namespace
