// The frame manager's tray: the connection icon's state display, the tray notification rules,
// the tray menu with the trade services' popups, and a trade log-in and log-out chosen from it,
// through the trade login dialog to the loopback broker.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "NXProxy2/NXProxy2.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/app/CommLog.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppLog.h"
#include "qo/base/FrameCommands.h"
#include "qo/base/Messages.h"
#include "qo/session/InstalledProgram.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/LoginTrade2Dlg.h"
#include "qo/session/MgrMsg.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/TradeLoginDlgDriver.h"
#include "tests/tsRuvo/ConnectorLogMarks.h"
#include "support/FileText.h"
#include "support/TestEnv.h"
#include "tools/tsbroker/BrokerTestSupport.h"
#include "toolkit/TrayIcon.h"
#include "win/Menu.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/ShellNotify.h"

namespace {

// Lets a test switch between the two editions by assigning `edition`: empty is the ordinary one,
// "trade" the trade-login one. The getter returns the member itself, so a change takes effect at
// the next call, even after the frame manager exists.
class CTrayApp : public CqoApp {
 public:
  const std::string& GetEditionLoginText() const override { return edition; }
  std::string edition;
};

// A frame manager window without the program's tear-down, which would end managers these tests
// never started.
class CTrayFrameMgr : public CFrameMgr {
 public:
  // Gives the frame manager a real window handle to receive messages and own tray icons, but with
  // zero size, no parent and no visible style, so nothing appears on screen.
  BOOL CreateHidden() {
    return CreateEx(0, g_strFrameMgrClass.c_str(), "", 0, CRect(0, 0, 0, 0), nullptr, 0);
  }

 protected:
  // Goes straight to CWnd and so bypasses CFrameMgr's own handler. The icons are removed first,
  // while the window handle they are registered under is still valid.
  void OnDestroy() override {
    RemoveTrayIcons();
    CWnd::OnDestroy();
  }
};

// Sets up one application and one hidden frame manager per test, with a trade-service manager on
// request. Tray icons are left to the tests, because the notification area mode and the edition
// have to be chosen before CreateTrayIcons runs.
class FrameMgrTray : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    HMODULE resources = LoadLibrary("qoVersion.dll");
    ASSERT_NE(resources, nullptr);
    // Strings and menus are looked up in the current resource module, so this has to be in place
    // before the frame manager is built and before a test calls LoadStringText.
    AfxSetResourceHandle(resources);
    // Several tests judge a command by the text it writes to the program log, so a log that cannot
    // be opened already fails the set-up.
    ASSERT_TRUE(QoLog().Open(LogFolder().string().c_str(), "Qo", "QO", FALSE, TRUE));
    app = std::make_unique<CTrayApp>();
    frame = std::make_unique<CTrayFrameMgr>();
    // The application gets a plain pointer and the fixture keeps ownership, which is why TearDown
    // clears the pointer before deleting the frame manager.
    app->SetFrameMgrObject(frame.get());
    ASSERT_TRUE(frame->CreateHidden());
    // Start-up clears the busy mark once it is done.
    frame->DoModalDialog(nullptr);
  }
  void TearDown() override {
    // The trade manager was initialised with the frame as its window, so it is ended while that
    // window still exists. The flag skips this for tests that started no trade services or whose
    // start failed half way.
    if (tradeStarted) {
      owner->MgrNX2().TermPre();
      owner->MgrNX2().TermPos();
    }
    // The settings path is held outside the fixture; without this the next test would still point
    // at this test's scratch file.
    NXPSetSettingsFile(nullptr);
    app->SetFrameMgrObject(nullptr);
    frame.reset();
    owner.reset();
    app.reset();
    // Undoes the mode a test chose, which would otherwise carry over into the next test in the
    // same process.
    win::SetNotifyAreaMode(-1);
    QoLog().Close();
    AfxSetResourceHandle(nullptr);
    AppTest::TearDown();
  }

  // Writes a minimal settings text with one section per service. Sections count from 1 and IDs
  // from 0: {"Alpha", "Beta"} gives [Service1] with ID=S0 and Name=Alpha, then [Service2] with
  // ID=S1 and Name=Beta. A failed assertion in here only returns from the helper, so callers wrap
  // the call in ASSERT_NO_FATAL_FAILURE to stop as well.
  void StartTradeServices(const std::vector<std::string>& names) {
    std::string text =
        "[Proxy]\nConnector=tsNoSuchConnector\n[Services]\nCount=" + std::to_string(names.size()) +
        "\n";
    for (size_t i = 0; i < names.size(); ++i)
      text += "[Service" + std::to_string(i + 1) + "]\nID=S" + std::to_string(i) +
              "\nName=" + names[i] + "\n";
    StartProxy(text);
  }
  // The trade-service manager on the proxy with these settings.
  void StartProxy(const std::string& text) {
    const auto settings = QoTestScratch() / "NXProxy2.ini";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before its path is handed to the proxy.
    std::ofstream(settings) << text;
    NXPSetSettingsFile(settings.string().c_str());
    owner = std::make_unique<CQocMgr>();
    int goOn = 0;
    // InitPre has to succeed before InitPos is given the frame. The started flag is set after
    // both, so TearDown ends only a manager that came up completely.
    ASSERT_TRUE(owner->MgrNX2().InitPre(&goOn));
    ASSERT_TRUE(owner->MgrNX2().InitPos(frame.get()));
    tradeStarted = true;
  }

  // Reads what the notification area holds for one icon of the frame: 1 is the connection icon, 2
  // the trade icon. It returns a value, so it can only use EXPECT; with no such icon the test is
  // marked failed and carries on with a default record.
  win::NotifyIconRecord Record(UINT uid) {
    win::NotifyIconRecord record;
    EXPECT_TRUE(win::GetNotifyIconRecord(frame->GetSafeHwnd(), uid, &record)) << uid;
    return record;
  }
  // Builds the connection icon's expected tip, the application's string, " - " and the state's
  // text. The balloon of an animated state uses the same text.
  std::string Tip(int state) {
    return win::LoadStringText(57344) + " - " + frame->GetStateText(state);
  }
  // Imitates the shell's callback, which passes the icon id in wParam and the mouse message in
  // lParam. The result is 1 when the frame manager claims the click, even if it then does nothing
  // visible, and 0 when it ignores the message.
  LRESULT Click(UINT mouse) { return frame->SendMessage(QOM_TRAY_NOTIFY, 1, mouse); }

  std::unique_ptr<CTrayApp> app;
  std::unique_ptr<CTrayFrameMgr> frame;
  std::unique_ptr<CQocMgr> owner;
  bool tradeStarted = false;
};

TEST_F(FrameMgrTray, ConnectionStatesShowTheirIconTipAndAnimation) {
  // Must come before CreateTrayIcons, which is refused on a desktop without a notification area.
  win::SetNotifyAreaMode(1);
  ASSERT_TRUE(frame->CreateTrayIcons());
  CXTPTrayIcon* tray = frame->GetTrayIcon();
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(Record(1).uIconId, 6688u);
  EXPECT_EQ(Record(1).tip, win::LoadStringText(57344));
  EXPECT_EQ(frame->GetTradeTrayIcon(), nullptr);  // not the trade-login edition

  struct Row {
    int state;
    UINT icon;  // shown icon; 159 is the animation's first frame
    bool animating;
    bool balloon;
  };
  // 5 leaves the animation of 4 running; 0 after 2 goes back to the idle icon.
  const Row rows[] = {{1, 159, true, true},   {3, 6687, false, false}, {4, 159, true, true},
                      {5, 159, true, false},  {0, 6688, false, false}, {2, 6687, false, false},
                      {5, 6687, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    frame->SetConnectionState(row.state, "");
    const win::NotifyIconRecord record = Record(1);
    EXPECT_EQ(record.uIconId, row.icon);
    EXPECT_EQ(tray->IsAnimating() == TRUE, row.animating);
    EXPECT_EQ(tray->GetAnimationElapse(), row.animating ? 200u : 0u);
    EXPECT_EQ(record.tip, Tip(row.state));
    EXPECT_FALSE(frame->GetStateText(row.state).empty());
    // The empty balloon matters as much as the filled one. State 3 follows 1 and 5 follows 4, so
    // each checks that the earlier state's balloon does not linger in the record.
    if (row.balloon) {
      EXPECT_EQ(record.balloon, Tip(row.state));
      EXPECT_EQ(record.balloonTitle, win::LoadStringText(57344));
      EXPECT_EQ(record.balloonTimeout, 10u);
      EXPECT_EQ(record.balloonFlags, NIIF_INFO);
    } else {
      EXPECT_EQ(record.balloon, "");
    }
  }
  // The animation steps through its frames at its pace.
  frame->SetConnectionState(1, "");
  PumpTimerTicks(3, 200);
  EXPECT_NE(Record(1).uIconId, 6687u);
  // The frame that is up depends on how many ticks have run, so the test accepts any of the four
  // from 159 to 162 rather than one exact icon.
  EXPECT_GE(Record(1).uIconId, 159u);
  EXPECT_LE(Record(1).uIconId, 162u);
  // The rows above cover 0 to 5, each with a text; the values just outside that range must yield
  // an empty string.
  EXPECT_EQ(frame->GetStateText(6), "");
  EXPECT_EQ(frame->GetStateText(-1), "");
}

TEST_F(FrameMgrTray, DataServiceStateChangesReachTheTrayIcon) {
  win::SetNotifyAreaMode(1);
  ASSERT_TRUE(frame->CreateTrayIcons());
  CXTPTrayIcon* tray = frame->GetTrayIcon();
  // The data service's state lives outside the fixture. The test begins from 0 so that the step to
  // 1 is a real change, and puts 0 back at the end for the tests that follow.
  QOVSetConnState(0);
  GetMgrQov()->SetState(1);
  EXPECT_TRUE(tray->IsAnimating());
  EXPECT_EQ(frame->GetConnectionState(), 1);
  GetMgrQov()->SetState(2);
  EXPECT_FALSE(tray->IsAnimating());
  EXPECT_EQ(Record(1).uIconId, 6687u);
  EXPECT_EQ(Record(1).tip, Tip(2));
  // The same state again changes nothing.
  frame->SetConnectionState(4, "");
  GetMgrQov()->SetState(2);
  EXPECT_EQ(frame->GetConnectionState(), 4);
  QOVSetConnState(0);
}

TEST_F(FrameMgrTray, WithoutANotificationAreaTheIconsAreRefusedAndStatesStillCount) {
  // The offscreen desktop the tests run on has no notification area, as CI has none.
  EXPECT_FALSE(frame->CreateTrayIcons());
  // Asks for the missing area explicitly, so the refusal is tested whatever the desktop offers.
  win::SetNotifyAreaMode(0);
  EXPECT_FALSE(frame->CreateTrayIcons());
  EXPECT_EQ(frame->GetTrayIcon(), nullptr);
  EXPECT_FALSE(win::GetNotifyIconRecord(frame->GetSafeHwnd(), 1, nullptr));
  // With no icon to update, the state setters must still work and both state getters must follow
  // the last call.
  frame->SetConnectionState(1, "");
  frame->SetConnectionState(3, "");
  EXPECT_EQ(frame->GetConnectionState(), 3);
  EXPECT_EQ(frame->GetCommState(), 3);
}

TEST_F(FrameMgrTray, TradeLoginEditionAddsTheTradeIconWhichTellsStatesAndFills) {
  win::SetNotifyAreaMode(1);
  // The edition is consulted while the icons are created; set afterwards, it would leave the frame
  // without the trade icon.
  app->edition = "trade";
  ASSERT_TRUE(frame->CreateTrayIcons());
  CXTPTrayIcon* trade = frame->GetTradeTrayIcon();
  ASSERT_NE(trade, nullptr);
  EXPECT_EQ(Record(2).uIconId, 7020u);
  EXPECT_EQ(Record(2).tip, win::LoadStringText(57344) + " " + win::LoadStringText(37237));

  struct Row {
    int state;
    UINT icon;
    bool balloon;
  };
  // Each round starts a fresh fill notice, so every row begins with a running animation and the
  // "fill" balloon. Setting any trade state, 0 included, must stop the animation, while the
  // balloon tells which states replace it.
  for (const Row& row : {Row{1, 7021, true}, Row{7, 7022, true}, Row{0, 7020, false}}) {
    SCOPED_TRACE(row.state);
    frame->StartFillNotice("fill");
    ASSERT_TRUE(trade->IsAnimating());
    frame->SetTradeState(row.state, "state text");
    EXPECT_FALSE(trade->IsAnimating());
    EXPECT_EQ(Record(2).uIconId, row.icon);
    EXPECT_EQ(Record(2).tip, "state text");
    // State 0 leaves the fill balloon alone; the others replace it with the state text.
    EXPECT_EQ(Record(2).balloon, row.balloon ? "state text" : "fill");
  }
  // The connection icon is not touched by the trade icon.
  EXPECT_EQ(Record(1).uIconId, 6688u);
}

TEST_F(FrameMgrTray, TrayClicksOpenTheMenuOnlyWhenNothingElseClaimsThem) {
  win::SetNotifyAreaMode(1);
  app->edition = "trade";
  ASSERT_TRUE(frame->CreateTrayIcons());
  // Answering 0 closes a popup menu without a choice, so no command follows and the test counts
  // menus alone.
  win::CModalScript script([](const win::ModalRequest&) { return 0; });
  // The menu is not opened inside the click itself but by a posted message, so the queue is pumped
  // before counting; otherwise a count of 0 might only mean "not yet". The script keeps all its
  // requests, so the results are running totals: 1, 2, then 3.
  auto menusShown = [&] {
    PumpPosted();
    int n = 0;
    for (const win::ModalRequest& r : script.Requests())
      if (r.kind == win::ModalKind::PopupMenu) ++n;
    return n;
  };

  // Double clicks and other mouse messages never open it.
  EXPECT_EQ(Click(WM_LBUTTONDBLCLK), 1);
  EXPECT_EQ(Click(WM_MOUSEMOVE), 0);
  EXPECT_EQ(Click(WM_LBUTTONDOWN), 0);
  EXPECT_EQ(menusShown(), 0);

  // A modal dialog or the busy mark would swallow the clicks below, so their results mean
  // something only when neither is set.
  ASSERT_EQ(frame->GetModalDialog(), nullptr);
  // A click on an animating trade icon only stops the fill notice.
  frame->StartFillNotice("fill");
  EXPECT_EQ(Click(WM_LBUTTONUP), 1);
  EXPECT_FALSE(frame->GetTradeTrayIcon()->IsAnimating());
  EXPECT_EQ(menusShown(), 0);

  // Both buttons open it otherwise.
  EXPECT_EQ(Click(WM_LBUTTONUP), 1);
  EXPECT_EQ(menusShown(), 1);
  EXPECT_EQ(Click(WM_RBUTTONUP), 1);
  EXPECT_EQ(menusShown(), 2);
  EXPECT_EQ(script.Requests().back().flags & TPM_RIGHTBUTTON, TPM_RIGHTBUTTON);

  // While the application leaves the login service the tray offers nothing.
  GetMgrQov()->SetPollFlag(1);
  EXPECT_EQ(Click(WM_LBUTTONUP), 1);
  EXPECT_EQ(Click(WM_RBUTTONUP), 1);
  EXPECT_EQ(menusShown(), 2);
  GetMgrQov()->SetPollFlag(0);
  EXPECT_EQ(Click(WM_LBUTTONUP), 1);
  EXPECT_EQ(menusShown(), 3);
}

TEST_F(FrameMgrTray, BusyMarkSwallowsTrayClicks) {
  win::SetNotifyAreaMode(1);
  ASSERT_TRUE(frame->CreateTrayIcons());
  win::CModalScript script([](const win::ModalRequest&) { return 0; });
  // A fresh frame manager holds the busy mark until start-up clears it.
  // Its window deletes it when it goes.
  auto* starting = new CTrayFrameMgr;
  // The mark occupies the place of the modal dialog pointer without being a dialog, so it has to
  // be recognised with IsBusyMark and not used as a window.
  ASSERT_TRUE(CFrameMgrHost::IsBusyMark(starting->GetModalDialog()));
  ASSERT_TRUE(starting->CreateHidden());
  // Sent directly because Click() addresses the fixture's frame, whose busy mark SetUp has already
  // cleared.
  EXPECT_EQ(starting->SendMessage(QOM_TRAY_NOTIFY, 1, WM_LBUTTONUP), 1);
  EXPECT_EQ(starting->SendMessage(QOM_TRAY_NOTIFY, 1, WM_RBUTTONUP), 1);
  PumpPosted();
  EXPECT_TRUE(script.Requests().empty());
  starting->DestroyWindow();
}

// The tray menu's items as the popup shows them, with submenus flattened to "name>" entries.
void Flatten(const std::vector<win::ModalMenuItem>& items, std::vector<std::string>& out) {
  for (const win::ModalMenuItem& item : items) {
    if (item.separator) {
      out.push_back("-");
    } else if (item.popup || !item.subItems.empty()) {
      out.push_back(item.text + ">");
      for (const win::ModalMenuItem& sub : item.subItems)
        out.push_back(" " + std::to_string(sub.id) + (sub.enabled ? "" : " grayed"));
    } else {
      out.push_back(std::to_string(item.id));
    }
  }
}

TEST_F(FrameMgrTray, TradeServicesGetTheirPopupsWhereThePlaceholderWas) {
  ASSERT_NO_FATAL_FAILURE(StartTradeServices({"Alpha", "Beta"}));
  CMenu* tray = frame->GetTrayMenu();
  ASSERT_NE(tray, nullptr);
  // The position is remembered because the popups must appear exactly here: the first service at
  // this index, the second at the next.
  int placeholder = -1;
  for (int i = 0; i < tray->GetMenuItemCount(); ++i)
    if (tray->GetMenuItemID(i) == 1943) placeholder = i;
  ASSERT_GE(placeholder, 0);
  const int before = tray->GetMenuItemCount();

  ASSERT_TRUE(frame->InsertTradeServiceMenus());
  ASSERT_EQ(tray->GetMenuItemCount(), before + 1);  // the placeholder gave way to two popups
  const char* names[] = {"Alpha", "Beta"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    std::string caption;
    tray->GetMenuString(static_cast<UINT>(placeholder + i), caption, MF_BYPOSITION);
    EXPECT_EQ(caption, names[i]);
    CMenu* popup = tray->GetSubMenu(placeholder + i);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetMenuItemCount(), 2);
    // The command id carries the service's index: Alpha has 1950 for log-in and 1975 for log-out,
    // Beta 1951 and 1976.
    EXPECT_EQ(popup->GetMenuItemID(0), 1950u + i);
    EXPECT_EQ(popup->GetMenuItemID(1), 1975u + i);
    std::string login, logout;
    popup->GetMenuString(0, login, MF_BYPOSITION);
    popup->GetMenuString(1, logout, MF_BYPOSITION);
    EXPECT_EQ(login, win::LoadStringText(37057));
    EXPECT_EQ(logout, win::LoadStringText(37058));
  }
  for (int i = 0; i < tray->GetMenuItemCount(); ++i) EXPECT_NE(tray->GetMenuItemID(i), 1943u);

  // Shown, a service that is not connected offers its log-in only.
  win::CModalScript script([](const win::ModalRequest&) { return 0; });
  // Opens the menu within the call, without a click or an icon, so the request can be examined
  // straight away and the test needs no notification area.
  frame->SendMessage(QOM_SHOW_TRAY_MENU);
  ASSERT_EQ(script.Requests().size(), 1u);
  std::vector<std::string> shown;
  Flatten(script.Requests()[0].items, shown);
  const std::vector<std::string> expected = {"Alpha>", " 1950", " 1975 grayed",
                                             "Beta>",  " 1951", " 1976 grayed"};
  // Searches for the entries as one unbroken run. This checks their order and that nothing stands
  // between the two services, while the rest of the menu may change freely.
  auto at = std::search(shown.begin(), shown.end(), expected.begin(), expected.end());
  EXPECT_NE(at, shown.end()) << ::testing::PrintToString(shown);
  // Log-in is offered while logged out, exit always.
  EXPECT_NE(std::find(shown.begin(), shown.end(), "1940"), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "1942"), shown.end());
}

TEST_F(FrameMgrTray, TheHelpItemGivesWayToTheHelpOfEachProgramOnce) {
  frame->CreateDiagnosticObjects();
  CInstalledProgramTable* table = frame->GetInstalledProgramTable();
  ASSERT_NE(table, nullptr);
  // Drops whatever the table was created with, so the menu can only gain the two programs added
  // here.
  table->RemoveAll();
  // The id is derived from the count before the entry goes in, so the first program gets 1800 and
  // the second 1801, matching the table's order.
  for (const char* name : {"Alpha", "Beta"}) {
    auto entry = std::make_unique<CInstalledProgram>();
    entry->m_strName = name;
    ASSERT_TRUE(
        table->Add(CInstalledProgramTable::kFirstCommandId + table->GetCount(), std::move(entry)));
  }
  CMenu* tray = frame->GetTrayMenu();
  ASSERT_NE(tray, nullptr);
  // Position and caption have to be read now: the first showing replaces the item, and both are
  // needed for the checks at the end.
  int help = -1;
  for (int i = 0; i < tray->GetMenuItemCount(); ++i)
    if (tray->GetMenuItemID(i) == QOC_HELP) help = i;
  ASSERT_GE(help, 0);
  std::string helpCaption;
  tray->GetMenuString(static_cast<UINT>(help), helpCaption, MF_BYPOSITION);

  win::CModalScript script([](const win::ModalRequest&) { return 0; });
  // The second round is the point of the loop. The replacement changes the tray's own menu, so a
  // repeated showing must not insert the programs again; each id still has to occur exactly once.
  for (int shown = 0; shown < 2; ++shown) {
    SCOPED_TRACE(shown);
    frame->SendMessage(QOM_SHOW_TRAY_MENU);
    ASSERT_EQ(script.Requests().size(), static_cast<size_t>(shown + 1));
    std::vector<std::string> items;
    Flatten(script.Requests().back().items, items);
    EXPECT_EQ(std::count(items.begin(), items.end(), "1800"), 1);
    EXPECT_EQ(std::count(items.begin(), items.end(), "1801"), 1);
    EXPECT_EQ(std::find(items.begin(), items.end(), "1934"), items.end());
  }
  // In the help item's place, in the table's order, captioned "<help> <program>".
  EXPECT_EQ(tray->GetMenuItemID(help), 1800u);
  EXPECT_EQ(tray->GetMenuItemID(help + 1), 1801u);
  std::string caption;
  tray->GetMenuString(static_cast<UINT>(help + 1), caption, MF_BYPOSITION);
  EXPECT_EQ(caption, helpCaption + " Beta");
}

TEST_F(FrameMgrTray, TradeLoginEditionHasNoTradeServiceMenus) {
  ASSERT_NO_FATAL_FAILURE(StartTradeServices({"Alpha", "Beta"}));
  app->edition = "trade";
  CMenu* tray = frame->GetTrayMenu();
  ASSERT_NE(tray, nullptr);
  const int before = tray->GetMenuItemCount();
  ASSERT_TRUE(frame->InsertTradeServiceMenus());
  // The placeholder is removed and nothing takes its place, so the menu shrinks by one, yet the
  // call still reports success.
  EXPECT_EQ(tray->GetMenuItemCount(), before - 1);
  for (int i = 0; i < tray->GetMenuItemCount(); ++i) {
    EXPECT_EQ(tray->GetSubMenu(i), nullptr) << i;
    EXPECT_NE(tray->GetMenuItemID(i), 1943u);
  }
}

TEST_F(FrameMgrTray, WithoutATrayIconTheMenuComesAsACopyWithTheTraysRules) {
  ASSERT_NO_FATAL_FAILURE(StartTradeServices({"Alpha"}));
  // Done before copying, so that the copy contains the service's popup.
  ASSERT_TRUE(frame->InsertTradeServiceMenus());
  win::SetNotifyAreaMode(0);
  EXPECT_FALSE(frame->CreateTrayIcons());
  EXPECT_FALSE(frame->HasTrayIcon());
  CMenu* tray = frame->GetTrayMenu();
  ASSERT_NE(tray, nullptr);
  const int traySize = tray->GetMenuItemCount();
  // The copy belongs to the caller, who releases it with DestroyMenu. That also destroys its
  // submenus, so handles taken from it are valid only until then.
  HMENU copy = frame->CopyTrayMenu();
  ASSERT_NE(copy, nullptr);
  // The copy is the frames' own: the help item gives way in it, never in the tray's menu.
  EXPECT_EQ(tray->GetMenuItemCount(), traySize);
  std::vector<UINT> ids;
  int service = -1;
  for (int i = 0; i < ::GetMenuItemCount(copy); ++i) {
    ids.push_back(::GetMenuItemID(copy, i));
    // Remembers the last position holding a submenu. With a single service configured, this is
    // that service's popup.
    if (::GetSubMenu(copy, i)) service = i;
  }
  for (UINT id : {QOC_LOGIN, QOC_LOGOUT, QOC_COMM_LOG_TRADE, QOC_LOG_VIEWER, QOC_EXIT})
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  ASSERT_GE(service, 0);
  HMENU logins = ::GetSubMenu(copy, service);
  ASSERT_EQ(::GetMenuItemCount(logins), 2);
  EXPECT_EQ(::GetMenuItemID(logins, 0), QOC_TRADE_LOGIN_FIRST);
  EXPECT_EQ(::GetMenuItemID(logins, 1), QOC_TRADE_LOGOUT_FIRST);
  ::DestroyMenu(copy);
  // The frames ask the tray's rules: a service not connected offers its log-in only; an id the
  // tray does not hold has none.
  BOOL enable = FALSE, check = TRUE;
  ASSERT_TRUE(frame->GetTrayCommandState(QOC_TRADE_LOGIN_FIRST, &enable, &check));
  EXPECT_TRUE(enable);
  EXPECT_FALSE(check);
  ASSERT_TRUE(frame->GetTrayCommandState(QOC_TRADE_LOGOUT_FIRST, &enable, &check));
  EXPECT_FALSE(enable);
  EXPECT_FALSE(frame->GetTrayCommandState(6410, &enable, &check));
}

// Needs no frame manager: the state and its text are composed by a static function from the
// connections passed in. Only the resource module has to be set, and it is reset at the end.
TEST(ReportServiceState, TheConnectionsGiveTheStateAndTheirText) {
  HMODULE resources = LoadLibrary("qoVersion.dll");
  ASSERT_NE(resources, nullptr);
  AfxSetResourceHandle(resources);
  auto connection = [](const char* name, int port, int connected) {
    CMsgConnection c;
    c.m_strName = name;
    c.m_strHost = "127.0.0.1";
    c.m_nPort = port;
    c.m_nConnected = connected;
    return c;
  };
  const CMsgConnection up = connection("OR", 18451, 1);
  // A separate object with the same name, host and port as `up`. The case using both expects one
  // entry, so duplicates are recognised by their content and not by their address.
  const CMsgConnection upAgain = connection("OR", 18451, 1);
  const CMsgConnection down = connection("NT", 18452, 0);
  const std::string word = win::LoadStringText(37173) + ":";
  const std::string on = win::LoadStringText(38993), off = win::LoadStringText(38992);
  const struct {
    std::vector<const CMsgConnection*> connections;
    int state;
    std::string text;
  } cases[] = {
      {{}, 0, word + " " + win::LoadStringText(37377)},
      {{&up}, 1, word + "OR[127.0.0.1:18451]-" + on + " "},
      {{&up, &upAgain}, 1, word + "OR[127.0.0.1:18451]-" + on + " "},
      {{&up, &down}, 2, word + "OR[127.0.0.1:18451]-" + on + " NT[127.0.0.1:18452]-" + off + " "},
      {{&down}, 2, word + "NT[127.0.0.1:18452]-" + off + " "},
  };
  for (const auto& c : cases) {
    std::string text;
    EXPECT_EQ(CFrameMgr::ComposeMessageServiceState(c.connections, &text), c.state) << c.text;
    EXPECT_EQ(text, c.text);
  }
  AfxSetResourceHandle(nullptr);
}

TEST_F(FrameMgrTray, TheDataLoginStaysOutOfTheReportLogWhichTellsTheReportConnections) {
  EnsureCommLogFolder();
  // The day's logs may hold the lines of the tests before.
  auto logOf = [](int kind) {
    CCommLogEntries entries;
    LoadSaveCommLog(TRUE, kind, entries);
    std::vector<std::string> lines;
    for (const auto& entry : entries) lines.push_back(entry->m_strDesc);
    return lines;
  };
  const std::vector<std::string> dataBefore = logOf(0), reportBefore = logOf(1);
  // The data service logged in: its state goes to the real-time log only.
  frame->SetConnectionState(CMgrQov::kLoggedIn, "");
  std::vector<std::string> data = logOf(0);
  ASSERT_EQ(data.size(), dataBefore.size() + 1);
  EXPECT_EQ(data.back(), win::LoadStringText(37376));
  EXPECT_EQ(logOf(1), reportBefore);
  // The report channels' notice, once from each frame: no connection is configured, which the
  // report log says once.
  frame->OnReportServiceNotice(0);
  frame->OnReportServiceNotice(0);
  EXPECT_EQ(frame->GetReportState(), 0);
  std::vector<std::string> report = logOf(1);
  ASSERT_EQ(report.size(), reportBefore.size() + 1);
  EXPECT_EQ(report.back(), frame->GetReportStateText());
  EXPECT_NE(report.back().find(win::LoadStringText(37377)), std::string::npos);
}

TEST_F(FrameMgrTray, ChoosingATradeLoginFromTheTrayReachesTheTradeServiceManager) {
  ASSERT_NO_FATAL_FAILURE(StartTradeServices({"Alpha", "Beta"}));
  ASSERT_TRUE(frame->InsertTradeServiceMenus());
  win::SetNotifyAreaMode(1);
  ASSERT_TRUE(frame->CreateTrayIcons());
  // Choosing 1951 in the popup makes the frame manager run that command as if the user had picked
  // it; any other window is answered with 0.
  win::CModalScript script(
      [](const win::ModalRequest& r) { return r.kind == win::ModalKind::PopupMenu ? 1951 : 0; });
  // The user clicks the tray and picks Beta's log-in.
  EXPECT_EQ(Click(WM_RBUTTONUP), 1);
  // The menu and the command it yields come from posted messages after the click has returned, so
  // the test has to pump until the trade service manager's log line appears.
  ASSERT_TRUE(PumpUntil([&] {
    return ReadLogs().find("** Login ** NX DoTradeConnect: UserAction Mode") != std::string::npos;
  }));
  // The service is not connected yet, so its log-out does nothing.
  const std::string before = ReadLogs();
  frame->SendMessage(WM_COMMAND, 1976, 0);
  PumpPosted();
  EXPECT_EQ(ReadLogs(), before);
}

constexpr char kBrokerLogin[] = "A12345-07";  // a personal id with its serial
constexpr char kBrokerPassword[] = "pw-Tray7";

// The shipped trade services on the broker's connector, whose shipped configuration points at a
// loopback broker that answers as the one scripts/run starts.
class FrameMgrTrayBrokerLogin : public FrameMgrTray {
 protected:
  void SetUp() override {
    tsbroker::CBrokerOptions options;
    options.gzipAnswers = true;
    options.encryptAnswers = true;
    options.accounts = {{kBrokerLogin, kBrokerPassword}};
    // The broker is created first, because the connector configuration written below is made from
    // the running instance.
    broker = std::make_unique<brokertest::CBrokerFixture>(options);
    ASSERT_NO_FATAL_FAILURE(FrameMgrTray::SetUp());
    const auto config = QoTestScratch() / "tsRuvo.xml";
    std::ofstream(config, std::ios::binary) << brokertest::ShippedConfigFor(*broker);
    std::string settings = ReadAll(QO_SHIPPED_PROXY_SETTINGS);
    const std::string connector = "Connector=tsRuvo\n";
    // The configuration line has to stand directly below the connector's line to belong to the
    // same section. The check that follows also protects the arithmetic: with npos, `at +
    // connector.size()` would wrap round to a small offset and insert the text in the wrong place.
    const auto at = settings.find(connector);
    ASSERT_NE(at, std::string::npos) << settings;
    settings.insert(at + connector.size(), "ConnectorConfig=" + config.string() + "\n");
    ASSERT_NO_FATAL_FAILURE(StartProxy(settings));
  }
  // The trade manager is ended first, then the proxy, and the broker last, so nothing is left
  // talking to it when it disappears.
  void TearDown() override {
    FrameMgrTray::TearDown();
    NXPFini();
    broker.reset();
  }

  std::unique_ptr<brokertest::CBrokerFixture> broker;
};

TEST_F(FrameMgrTrayBrokerLogin, TrayLoginThroughTheDialogReachesTheBrokerAndTrayLogoutEndsIt) {
  using Dlg = CLoginTrade2Dlg;
  ASSERT_TRUE(frame->InsertTradeServiceMenus());
  win::SetNotifyAreaMode(1);
  ASSERT_TRUE(frame->CreateTrayIcons());
  CMgrNX2& mgr = owner->MgrNX2();

  // The script captures this by reference, so changing it later makes the same script choose the
  // log-out when the menu opens a second time.
  UINT pick = 1950;  // the first service's log-in
  std::vector<std::vector<std::string>> menus;
  std::vector<std::string> boxes;
  std::string dialogLog;
  int dialogs = 0;
  std::unique_ptr<CConnectorLogMarks> connectorLogs;
  // Plays the user for the whole session. A menu is recorded and answered with `pick`, a message
  // box is recorded and accepted, and a dialog is filled in as the trade login. The records are
  // checked after the pumping ends.
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    if (r.kind == win::ModalKind::PopupMenu) {
      menus.emplace_back();
      Flatten(r.items, menus.back());
      return static_cast<int>(pick);
    }
    if (r.kind != win::ModalKind::Dialog) {
      boxes.push_back(r.text);
      // A question is answered with Yes, so the confirmation before the log-out lets it go ahead.
      return (r.flags & MB_YESNO) == MB_YESNO ? IDYES : IDOK;
    }
    ++dialogs;
    EXPECT_EQ(r.resourceId, Dlg::IDD);
    // Finds the existing C++ object behind the dialog window. Unlike FromHandle this creates no
    // temporary wrapper, which the cast to the dialog class could not work with.
    auto* dlg = static_cast<Dlg*>(CWnd::FromHandlePermanent(r.window));
    if (!dlg) return IDCANCEL;
    // The connector, and with it its logs, started with the command.
    connectorLogs = std::make_unique<CConnectorLogMarks>();
    ChooseMethod(*dlg, 0);
    dlg->SetDlgItemText(Dlg::kIdEdit1, kBrokerLogin);
    dlg->SetDlgItemText(Dlg::kPasswordEdit, kBrokerPassword);
    PressOk(*dlg);
    // Copied while the dialog window still exists; once the script returns, its controls can no
    // longer be read.
    dialogLog = DlgItemText(*dlg, Dlg::kLogEdit);
    EXPECT_TRUE(dlg->IsEnded()) << dialogLog;
    return IDCANCEL;  // it ended itself after the login
  });

  EXPECT_EQ(Click(WM_LBUTTONUP), 1);
  // Waits for state 2, connected, of service 0. Requiring that a dialog was seen as well excludes
  // a connection made without asking for credentials.
  ASSERT_TRUE(PumpUntil([&] { return dialogs > 0 && mgr.TradeConnState(0) == 2; }))
      << mgr.GetLastError() << "\n"
      << dialogLog << "\n"
      << ::testing::PrintToString(boxes);
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
  EXPECT_TRUE(script.Errors().empty()) << ::testing::PrintToString(script.Errors());
  ASSERT_EQ(menus.size(), 1u);
  const std::vector<std::string> loggedOut = {"Ruvo Securities>", " 1950", " 1975 grayed"};
  EXPECT_NE(std::search(menus[0].begin(), menus[0].end(), loggedOut.begin(), loggedOut.end()),
            menus[0].end())
      << ::testing::PrintToString(menus[0]);
  EXPECT_NE(dialogLog.find(win::LoadStringText(37080)), std::string::npos) << dialogLog;

  ITSObject* object = mgr.GetTSObject(0);
  ASSERT_NE(object, nullptr);
  // The customer's account and the futures and options, Hong Kong and emerging-stock accounts
  // the broker keeps beside it.
  ASSERT_EQ(object->GetAccCount(), 4);
  NXP_ACCOUNT_RECORD account;
  ASSERT_TRUE(object->GetAccount(0, &account));
  EXPECT_STREQ(account.szAccount, kBrokerLogin);
  ASSERT_TRUE(object->GetAccount(2, &account));
  // The second check of an account shows the suffix put on the login: account 2 reads
  // "A12345-07-F".
  EXPECT_EQ(std::string(account.szAccount), std::string(kBrokerLogin) + "-F");

  // Connected, the menu offers the log-out, which asks first and then ends the session.
  pick = 1975;
  EXPECT_EQ(Click(WM_RBUTTONUP), 1);
  // Starts at -1 so that an unwritten value is not taken for 0, the logged-out state. Both the
  // manager and the trade object have to report 0 before the session counts as ended.
  int state = -1;
  ASSERT_TRUE(PumpUntil([&] {
    return mgr.TradeConnState(0) == 0 && object->GetState(&state) == S_OK && state == 0;
  }));
  ASSERT_EQ(menus.size(), 2u);
  const std::vector<std::string> loggedIn = {"Ruvo Securities>", " 1950 grayed", " 1975"};
  EXPECT_NE(std::search(menus[1].begin(), menus[1].end(), loggedIn.begin(), loggedIn.end()),
            menus[1].end())
      << ::testing::PrintToString(menus[1]);
  EXPECT_EQ(dialogs, 1);
  ASSERT_EQ(boxes.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests that the
  // question opens with the service's name on a line of its own.
  EXPECT_EQ(boxes[0].rfind("Ruvo Securities\n", 0), 0u) << boxes[0];

  ASSERT_NE(connectorLogs, nullptr);
  ASSERT_TRUE(connectorLogs->HaveFiles());
  const std::string program = ReadLogs();
  const std::string general = connectorLogs->GeneralSince();
  const std::string trade = connectorLogs->TradeSince();
  // Shows that the trade log really covers the session's account query. Without this, an empty log
  // would pass the search for secrets below.
  EXPECT_NE(trade.find("eQueryAct.aspx"), std::string::npos) << trade;
  for (const auto& [name, log] : {std::pair{"program", &program}, std::pair{"general", &general},
                                  std::pair{"trade", &trade}}) {
    SCOPED_TRACE(name);
    // The id without its serial is searched too, so a log that hides only the "-07" part still
    // fails.
    for (const char* secret : {kBrokerLogin, "A12345", kBrokerPassword})
      EXPECT_EQ(log->find(secret), std::string::npos) << secret << "\n" << *log;
  }
  EXPECT_EQ(dialogLog.find(kBrokerPassword), std::string::npos) << dialogLog;
}

TEST_F(FrameMgrTray, CommandsWhoseProgramsAreMissingSayTheyAreNotAvailable) {
  // The log sender is not part of this installation.
  for (UINT id : {QOC_SEND_LOG}) {
    SCOPED_TRACE(id);
    // The script is created inside the loop, so its request count starts at zero for the command
    // and it is gone before the next script is installed.
    win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
    frame->SendMessage(WM_COMMAND, id, 0);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(43695));
  }
  // The data refresh opens its dialog.
  win::CModalScript script([](const win::ModalRequest&) { return IDCANCEL; });
  frame->SendMessage(WM_COMMAND, QOC_DATA_REFRESH, 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].kind, win::ModalKind::Dialog);
  EXPECT_EQ(script.Requests()[0].resourceId, 383u);
}

TEST_F(FrameMgrTray, SetupItemCommandWithoutItemReportsTheFailureWithAnEmptyCaption) {
  win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
  frame->SendMessage(WM_COMMAND, 1903, 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  char expected[512];
  // The message is a format with room for the item's caption; as no item is set up, the expected
  // text is that format filled with an empty string.
  std::snprintf(expected, sizeof expected, win::LoadStringText(37171).c_str(), "");
  EXPECT_EQ(script.Requests()[0].text, expected);
  BOOL enable = TRUE, check = TRUE;
  // The tray knows the command, hence the TRUE result, but offers it grayed. The message above
  // appears because the command was sent directly and not chosen from the menu.
  ASSERT_TRUE(frame->GetTrayCommandState(1903, &enable, &check));
  EXPECT_FALSE(enable);
}

}  // namespace

namespace {

TEST_F(FrameMgrTray, OwnedNoticeIsShownOverTheGivenWindow) {
  win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
  constexpr UINT kShowOwnedNotice = 1476;
  // The handle in lParam names the window the notice must belong to, and the recorded owner is
  // compared with it.
  EXPECT_EQ(frame->SendMessage(kShowOwnedNotice, 0, reinterpret_cast<LPARAM>(frame->GetSafeHwnd())),
            1);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].kind, win::ModalKind::MessageBox);
  EXPECT_EQ(script.Requests()[0].owner, frame->GetSafeHwnd());
  EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(41302));
}

// The connection settings of the tray name the first of the login service's servers (its name,
// else its host); without servers they name none.
TEST_F(FrameMgrTray, ConnectionSettingsNameTheFirstLoginServer) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> servers;  // host/path, name
    const char* shown;
  } cases[] = {{{{"main.example/qovsvr", "Main"}, {"other.example/qov2", "Other"}}, "Main"},
               {{{"bare.example/qovsvr", ""}}, "bare.example"},
               {{}, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Empties the server list left by the case before. The manager keeps its own list, so it has
    // to be refreshed after the servers are added and before one is selected.
    QOVFini();
    for (const auto& [hostPath, name] : c.servers) ASSERT_TRUE(QOVAddIP(hostPath, name, "", 1));
    GetMgrQov()->RefreshServerList();
    // Selects the last server: index 1 of two, 0 of one, -1 of none. With two servers the
    // selection is "Other" while "Main" is expected, which proves that the dialog shows the first
    // server and not the selected one.
    GetMgrQov()->SetSelectedServer(static_cast<int>(c.servers.size()) - 1);
    // The case without servers expects an empty text, so a different starting value is needed to
    // tell an empty field from a dialog that did not open.
    std::string shown = "(not opened)";
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind != win::ModalKind::Dialog) return IDOK;
      EXPECT_EQ(r.resourceId, 354u);
      HWND text = ::GetDlgItem(r.window, 443);
      EXPECT_NE(text, nullptr);
      char buffer[256] = {};
      if (text) ::GetWindowText(text, buffer, sizeof buffer);
      shown = buffer;
      return IDCANCEL;
    });
    frame->SendMessage(WM_COMMAND, QOC_CONNECT_SETTINGS, 0);
    EXPECT_EQ(shown, c.shown);
    // The chosen server stays the chosen one.
    EXPECT_EQ(GetMgrQov()->GetSelectedServer(), static_cast<int>(c.servers.size()) - 1);
  }
  // The server list and the selection are shared with other tests, so both are put back to an
  // empty list and index 0.
  QOVFini();
  GetMgrQov()->RefreshServerList();
  GetMgrQov()->SetSelectedServer(0);
}

// The password change needs a login, and is not the automatic user's (login mode 2).
TEST_F(FrameMgrTray, PasswordChangeIsOfferedToALoggedInUserOtherThanTheAutomaticOne) {
  // Both conditions are needed: {2, 1} is logged in with another login mode and is enabled, {2, 2}
  // is logged in but automatic, and {0, 0} is not logged in.
  struct Case {
    int connState, autoPro;
    BOOL enabled;
  } cases[] = {{0, 0, FALSE}, {2, 0, TRUE}, {2, 1, TRUE}, {2, 2, FALSE}, {0, 2, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.connState) + " " + std::to_string(c.autoPro));
    ASSERT_TRUE(QOVSetConnState(c.connState));
    GetLoginInfo()->m_nAutoPro = c.autoPro;
    // Starts as the opposite of the expected value, so an output that was not written shows up as
    // a failure.
    BOOL enable = !c.enabled, check = TRUE;
    ASSERT_TRUE(frame->GetTrayCommandState(QOC_CHANGE_PASSWORD, &enable, &check));
    EXPECT_EQ(enable, c.enabled);
    EXPECT_FALSE(check);
  }
  QOVSetConnState(0);
  GetLoginInfo()->m_nAutoPro = 0;
}

TEST_F(FrameMgrTray,
       PasswordChangeGoesToTheTradingServiceInTheTradeLoginEditionElseTheDataService) {
  ASSERT_NO_FATAL_FAILURE(StartTradeServices({"Alpha"}));
  // The edition is read again for each command, so one frame manager can be tried in both editions
  // without being rebuilt.
  for (const char* edition : {"", "trade"}) {
    SCOPED_TRACE(edition);
    app->edition = edition;
    // The log keeps growing across both rounds; remembering its length lets each round look only
    // at the text its own command added.
    const size_t before = ReadLogs().size();
    frame->SendMessage(WM_COMMAND, 1927, 0);
    const std::string added = ReadLogs().substr(before);
    const bool viaDataService = added.find("password dialog") != std::string::npos;
    // An empty edition string means the ordinary edition, which must log the data service's
    // password dialog; the trade edition must not.
    EXPECT_EQ(viaDataService, *edition == '\0') << added;
    EXPECT_EQ(added.find("command 1927"), std::string::npos) << added;
  }
}

}  // namespace
