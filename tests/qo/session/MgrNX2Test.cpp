// The trade-service session manager over the trading proxy: its phases with the shipped service
// list and no connector library, with a test connector the proxy loads, the service menu and the
// forwarding of trade notices.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "SessionTestSupport.h"
#include "TradeLoginTestSupport.h"
#include "NXProxy2/NXProxy2.h"
#include "qo/app/QocMgr.h"
#include "qo/app/qoApp.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/UidMgr.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/Registry.h"
#include "win/Sync.h"

namespace {

// Runs the trade-service manager through its start and stop phases and checks what it answers in
// between. A test first chooses the proxy's settings, then calls Start, because the manager's
// service list comes from those settings. From there calls go down through the manager to its
// services and their connector objects, while trade notices come up from the proxy to the
// manager's window and on to the registered windows. The fixture owns the application, the
// manager's owner and the parent window, and stops the manager before that window goes.
constexpr UINT kTradeNotify = 1174;

class MgrNX2Test : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal assertion inside a helper only leaves the helper, so the wrapper is what makes SetUp
    // stop when the identity cannot be set.
    ASSERT_NO_FATAL_FAILURE(UseProgramIdentity(m_app));
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 100, 100));
  }
  void TearDown() override {
    // Stops in the order of the start phases, and before the parent window given to InitPos is
    // destroyed. The first test has already called TermPre itself, so this phase must also bear a
    // second call.
    Mgr().TermPre();
    Mgr().TermPos();
    // The settings file is set for the proxy as a whole and not for one fixture, so it is taken
    // back here or the next test would still be pointed at this one's scratch file.
    NXPSetSettingsFile(nullptr);
    m_parent.DestroyWindow();
    AfxSetResourceHandle(nullptr);
  }

  CMgrNX2& Mgr() { return m_owner.MgrNX2(); }

  // Points the proxy at a settings file of the scratch folder: the connector and services
  // given as "ID=..\nName=.." blocks.
  void UseSettings(const std::string& connector, const std::vector<std::string>& services) {
    // Count must equal the number of sections, and the sections are numbered from 1 while the
    // manager's indexes start at 0: two services give Count=2 with [Service1] and [Service2],
    // which become indexes 0 and 1.
    std::string text = "[Proxy]\nConnector=" + connector +
                       "\n[Services]\nCount=" + std::to_string(services.size()) + "\n";
    for (size_t i = 0; i < services.size(); ++i)
      text += "[Service" + std::to_string(i + 1) + "]\n" + services[i] + "\n";
    const auto path = QoTestScratch() / "NXProxy2.ini";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the proxy is told its path.
    std::ofstream(path) << text;
    NXPSetSettingsFile(path.string().c_str());
  }
  void Start() {
    // Starts at 0 so that the 1 expected below can only have been set by InitPre.
    int goOn = 0;
    ASSERT_TRUE(Mgr().InitPre(&goOn));
    EXPECT_EQ(goOn, 1);
    ASSERT_TRUE(Mgr().InitPos(&m_parent));
  }

  // Members are destroyed in reverse order: the window first, then the manager's owner, and the
  // application last.
  CqoApp m_app;
  CQocMgr m_owner;
  CRecordingWnd m_parent{"frame"};
};

// A null settings file selects the shipped service list, so the id and name expected here are
// those of the installation and not of a scratch file.
TEST_F(MgrNX2Test, ShippedServiceRunsOnTheInstalledConnectorAndStartUpGoesOn) {
  NXPSetSettingsFile(nullptr);
  Start();
  ASSERT_EQ(Mgr().GetTradeServiceCount(), 1);
  EXPECT_EQ(Mgr().GetTradeServiceId(0), "RUVO");
  EXPECT_EQ(Mgr().GetTradeServiceAt(0)->GetDisplayName(), "Ruvo Securities");
  // Start-up must also enter the service in the global UID manager array, under the same id and
  // with its display name.
  CUidMgr* uids = GetUidMgrArray().FindTradeService("RUVO");
  ASSERT_NE(uids, nullptr);
  EXPECT_EQ(uids->m_strTSName, "Ruvo Securities");

  // The installation's connector serves the shipped service at once: an object, not connected
  // until a login.
  EXPECT_EQ(Mgr().GetTradeServiceAt(0)->InitTSObject(Mgr().GetRequestTracker()), 1);
  ASSERT_NE(Mgr().GetTSObject(0), nullptr);
  EXPECT_EQ(Mgr().GetTSObject("RUVO"), Mgr().GetTSObject(0));
  EXPECT_EQ(Mgr().TradeConnState(0), 0);
  EXPECT_EQ(Mgr().GetState(), 0);
  EXPECT_FALSE(Mgr().GetRequestTracker().IsBusy());

  // TermPre alone already empties the service list; TermPos is left to TearDown.
  ASSERT_TRUE(Mgr().TermPre());
  EXPECT_EQ(Mgr().GetTradeServiceCount(), 0);
}

// The block without an id leaves no gap: AAA, BBB and CCC get indexes 0, 1 and 2, although BBB is
// the third block in the settings.
TEST_F(MgrNX2Test, ServicesWithoutIdAreSkippedAndBadIndexesAnswerNothing) {
  UseSettings("tsNoSuchConnector",
              {"ID=AAA\nName=Alpha", "Name=no id", "ID=BBB\nName=Beta", "ID=CCC\nName=Gamma"});
  Start();
  ASSERT_EQ(Mgr().GetTradeServiceCount(), 3);
  EXPECT_EQ(Mgr().GetTradeServiceId(1), "BBB");
  EXPECT_EQ(Mgr().FindTradeServiceIndex("CCC"), 2);
  EXPECT_EQ(Mgr().FindTradeServiceById("BBB"), Mgr().GetTradeServiceAt(1));

  // With three services, -1 and 3 are the values just outside the range 0 to 2, so both bounds are
  // tested at their edge.
  for (int bad : {-1, 3}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Mgr().GetTradeServiceAt(bad), nullptr);
    EXPECT_EQ(Mgr().GetTradeServiceId(bad), "");
    EXPECT_EQ(Mgr().TradeUid(bad, "U1"), "");
    EXPECT_EQ(Mgr().TradeConnState(bad), 0);
  }
  // Ids are compared exactly: another case or a trailing blank finds nothing, and neither does an
  // empty id, even though one block came without one.
  for (const char* unknown : {"", "bbb", "BBB "}) {
    EXPECT_EQ(Mgr().FindTradeServiceIndex(unknown), -1) << unknown;
    EXPECT_EQ(Mgr().FindTradeServiceById(unknown), nullptr) << unknown;
  }
  // An empty UID keeps the current one.
  EXPECT_EQ(Mgr().TradeUid(1, "A123456789"), "A123456789");
  EXPECT_EQ(Mgr().TradeUid(1, ""), "A123456789");
  // The UID is kept per service, so setting service 1's leaves service 0 without one.
  EXPECT_EQ(Mgr().TradeUid(0, ""), "");
}

TEST_F(MgrNX2Test, DateCheckWakesTheNamedServiceOrEveryService) {
  UseSettings("tsNoSuchConnector", {"ID=AAA\nName=Alpha", "ID=BBB\nName=Beta"});
  Start();
  // A zero timeout only polls the event: one that is not signalled answers false at once instead
  // of blocking the test.
  auto woken = [&](int i) {
    return WaitForSingleObject(Mgr().GetTradeServiceAt(i)->m_hDatesEvent, 0) == WAIT_OBJECT_0;
  };
  // The result tells whether a service was woken. An unknown id wakes none and gives 0, while the
  // empty id below stands for every service.
  EXPECT_EQ(Mgr().SignalTradeDateCheck("ZZZ"), 0);
  EXPECT_FALSE(woken(0));
  EXPECT_FALSE(woken(1));
  EXPECT_EQ(Mgr().SignalTradeDateCheck("BBB"), 1);
  EXPECT_FALSE(woken(0));
  EXPECT_TRUE(woken(1));
  EXPECT_EQ(Mgr().SignalTradeDateCheck(""), 1);
  EXPECT_TRUE(woken(0));
  EXPECT_TRUE(woken(1));
}

TEST_F(MgrNX2Test, NoConfiguredServiceStartsWithAnEmptyMenu) {
  UseSettings("tsNoSuchConnector", {});
  Start();
  EXPECT_EQ(Mgr().GetTradeServiceCount(), 0);
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  // The result 1 means the menu was built and is not a count of entries: with no services it is
  // still 1.
  EXPECT_EQ(Mgr().BuildTradeServiceMenu(&menu), 1);
  EXPECT_EQ(menu.GetMenuItemCount(), 0);
}

// Takes one service through the states 0, 1, 2 and back to 0 and counts what the user interface is
// told on the way; the connector refuses the service named NONE.
TEST_F(MgrNX2Test, TestConnectorGivesEachServiceItsObjectAndState) {
  UseSettings("tsTestConnector", {"ID=RUVO\nName=Ruvo", "ID=NONE\nName=Refused"});
  Start();
  ASSERT_EQ(Mgr().GetTradeServiceCount(), 2);
  CTradeSvcBase* svc = Mgr().GetTradeServiceAt(0);
  ASSERT_EQ(svc->InitTSObject(Mgr().GetRequestTracker()), 1);
  ITSObject* object = Mgr().GetTSObject(0);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(Mgr().GetTSObject("RUVO"), object);
  // A second call keeps the object it holds.
  EXPECT_EQ(svc->InitTSObject(Mgr().GetRequestTracker()), 1);
  EXPECT_EQ(Mgr().GetTSObject(0), object);

  CRecordingTradeLoginUi ui;
  Mgr().SetTradeLoginUi(&ui);
  EXPECT_EQ(Mgr().TradeConnState(0), 0);
  // With one argument TradeConnState reads the state; with three it sets it, the last one being
  // the force flag.
  Mgr().TradeConnState(0, 1, 0);
  EXPECT_EQ(Mgr().TradeConnState(0), 1);
  EXPECT_EQ(ui.firstTradeData, 0);
  // Connected: the first trade data, then the settlement reminder; the tray is told each state.
  Mgr().SetState(2);
  EXPECT_EQ(Mgr().GetState(), 2);
  int state = -1;
  ASSERT_EQ(object->GetState(&state), S_OK);
  EXPECT_EQ(state, 2);
  EXPECT_EQ(ui.firstTradeData, 1);
  EXPECT_EQ(ui.settleReminders, 1);
  // The same state again without force does nothing; forced it runs again. A test account gets
  // neither dialog, and a user who switched the reminder off no reminder.
  Mgr().TradeConnState(0, 2, 0);
  EXPECT_EQ(ui.firstTradeData, 1);
  // Only the reminder depends on this setting: the forced call raises firstTradeData to 2 and
  // leaves settleReminders at 1.
  DealMgr()->GetTradeSetting()->m_bDeliveryAlert = FALSE;
  Mgr().TradeConnState(0, 2, 1);
  EXPECT_EQ(ui.firstTradeData, 2);
  EXPECT_EQ(ui.settleReminders, 1);
  DealMgr()->GetTradeSetting()->m_bDeliveryAlert = TRUE;
  GetLoginInfo()->m_tradeLoginSetting.m_nTestAccount = 1;
  Mgr().TradeConnState(0, 2, 1);
  // The login information is shared, so the flag is put back before anything else runs on it.
  GetLoginInfo()->m_tradeLoginSetting.m_nTestAccount = 0;
  EXPECT_EQ(ui.firstTradeData, 2);
  EXPECT_EQ(ui.settleReminders, 1);
  Mgr().TradeConnState(0, 0, 1);
  EXPECT_EQ(Mgr().TradeConnState(0), 0);
  // One entry for each state that was carried out: 1, then 2 from SetState, two forced 2s and the
  // forced 0. The unforced repeat of 2 adds none.
  EXPECT_EQ(ui.tradeStates,
            (std::vector<std::string>{"RUVO:1", "RUVO:2", "RUVO:2", "RUVO:2", "RUVO:0"}));
  // The recorder is a local of this test and TearDown still calls the manager, so the manager must
  // not keep its address.
  Mgr().SetTradeLoginUi(nullptr);

  // The connector refuses the second service: it stays without object and state.
  EXPECT_EQ(Mgr().GetTradeServiceAt(1)->InitTSObject(Mgr().GetRequestTracker()), 0);
  EXPECT_EQ(Mgr().GetTSObject(1), nullptr);
  // Even a forced state is ignored for a service that has no object.
  Mgr().TradeConnState(1, 2, 1);
  EXPECT_EQ(Mgr().TradeConnState(1), 0);
}

TEST_F(MgrNX2Test, ServiceMenuHasLoginAndLogoutCommandsPerService) {
  UseSettings("tsNoSuchConnector", {"ID=AAA\nName=Alpha", "ID=BBB\nName=Beta"});
  Start();
  EXPECT_EQ(Mgr().BuildTradeServiceMenu(nullptr), 0);
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  ASSERT_EQ(Mgr().BuildTradeServiceMenu(&menu), 1);
  ASSERT_EQ(menu.GetMenuItemCount(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    std::string name;
    menu.GetMenuString(static_cast<UINT>(i), name, MF_BYPOSITION);
    EXPECT_EQ(name, i == 0 ? "Alpha" : "Beta");
    CMenu* popup = menu.GetSubMenu(i);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetMenuItemCount(), 2);
    // Log-in commands count up from 1950 and log-out commands from 1975 by service index, so
    // service 1 gets 1951 and 1976.
    EXPECT_EQ(popup->GetMenuItemID(0), 1950u + i);
    EXPECT_EQ(popup->GetMenuItemID(1), 1975u + i);
    std::string login;
    popup->GetMenuString(0, login, MF_BYPOSITION);
    EXPECT_EQ(login, win::LoadStringText(37057));
    // The service keeps its two command ids as well, and they must agree with those in the menu.
    EXPECT_EQ(Mgr().GetTradeServiceAt(i)->m_nLoginCmd, 1950u + i);
    EXPECT_EQ(Mgr().GetTradeServiceAt(i)->m_nLogoutCmd, 1975u + i);
  }
}

TEST_F(MgrNX2Test, ServiceMenuStopsWhereTheCommandRangesEnd) {
  // Service 25's log-in id would be service 0's log-out id.
  std::vector<std::string> services;
  for (int i = 0; i < 26; ++i)
    services.push_back("ID=S" + std::to_string(i) + "\nName=Svc" + std::to_string(i));
  UseSettings("tsNoSuchConnector", services);
  Start();
  ASSERT_EQ(Mgr().GetTradeServiceCount(), 26);
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  ASSERT_EQ(Mgr().BuildTradeServiceMenu(&menu), 1);
  ASSERT_EQ(menu.GetMenuItemCount(), 25);
  CMenu* last = menu.GetSubMenu(24);
  ASSERT_NE(last, nullptr);
  // Each range holds 25 ids, so index 24 is the last that fits: 1950 + 24 = 1974 and 1975 + 24 =
  // 1999.
  EXPECT_EQ(last->GetMenuItemID(0), 1974u);
  EXPECT_EQ(last->GetMenuItemID(1), 1999u);
  // The service beyond the ranges still exists in the manager, but it has no menu entry and its
  // command ids stay 0.
  EXPECT_EQ(Mgr().GetTradeServiceAt(25)->m_nLoginCmd, 0u);
  EXPECT_EQ(Mgr().GetTradeServiceAt(25)->m_nLogoutCmd, 0u);
}

TEST_F(MgrNX2Test, TradeNoticesReachRegisteredWindowsOnceInOrder) {
  UseSettings("tsNoSuchConnector", {"ID=AAA\nName=Alpha"});
  Start();
  // Declared before the windows because their handlers hold a reference to it: locals are
  // destroyed in reverse order, so it outlives them.
  std::vector<std::string> got;
  CRecordingWnd first{"first"}, second{"second"}, gone{"gone"}, other{"other"};
  for (CRecordingWnd* w : {&first, &second, &gone, &other}) {
    ASSERT_TRUE(w->CreateTop(0, 0, 10, 10, WS_POPUP));
    // The record lives only during the send: read it there.
    w->onMessage = [&got](CRecordingWnd& self, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
      if (msg == kTradeNotify)
        got.push_back(self.m_name + ":" + std::to_string(wParam) + ":" +
                      reinterpret_cast<const char*>(lParam));
      return false;
    };
  }
  // Registered in another order than created, so the expected result shows that delivery follows
  // registration.
  Mgr().AddNotifyWnd(kTradeNotify, second.GetSafeHwnd());
  Mgr().AddNotifyWnd(kTradeNotify, first.GetSafeHwnd());
  Mgr().AddNotifyWnd(kTradeNotify, second.GetSafeHwnd());  // no duplicate
  Mgr().AddNotifyWnd(kTradeNotify, gone.GetSafeHwnd());
  Mgr().AddNotifyWnd(1175, other.GetSafeHwnd());  // only 1174 is taken
  // Destroyed while still registered: its entry must lead to no delivery and must not disturb the
  // others.
  gone.DestroyWindow();

  const char deal[] = "deal 2330";
  // The size includes the terminating zero, 10 bytes for nine characters, since the handlers read
  // the record as a C string.
  NXPGetHost()->PostTradeNotify(4, deal, sizeof deal);
  ASSERT_TRUE(PumpUntil([&] { return got.size() >= 2; }));
  // Pumps on after the two expected notices, so that a duplicate or a wrongly delivered third one
  // would still show up.
  PumpPosted();
  EXPECT_EQ(got, (std::vector<std::string>{"second:4:deal 2330", "first:4:deal 2330"}));

  got.clear();
  Mgr().RemoveNotifyWnd(kTradeNotify, second.GetSafeHwnd());
  Mgr().RemoveNotifyWnd(1175, first.GetSafeHwnd());  // ignored
  NXPGetHost()->PostTradeNotify(7, "order", 6);
  ASSERT_TRUE(PumpUntil([&] { return !got.empty(); }));
  PumpPosted();
  EXPECT_EQ(got, (std::vector<std::string>{"first:7:order"}));
  for (CRecordingWnd* w : {&first, &second, &other}) w->DestroyWindow();
}

TEST_F(MgrNX2Test, NoticeWhoseStoredTypeDiffersFromTheMessageIsDropped) {
  UseSettings("tsNoSuchConnector", {"ID=AAA\nName=Alpha"});
  Start();
  int seen = 0;
  CRecordingWnd target{"target"};
  ASSERT_TRUE(target.CreateTop(0, 0, 10, 10, WS_POPUP));
  target.onMessage = [&seen](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == kTradeNotify) ++seen;
    return false;
  };
  Mgr().AddNotifyWnd(kTradeNotify, target.GetSafeHwnd());
  // The proxy tells the manager's window 1174 with type 4; a 1174 with type 5 for the same store
  // entry (whatever its index) comes first and must drop the notice, so nothing is delivered.
  NXPGetHost()->PostTradeNotify(4, "x", 2);
  for (LPARAM index = 0; index < 4096; ++index)
    ::SendMessage(Mgr().GetSafeHwnd(), kTradeNotify, 5, index);
  PumpPosted();
  EXPECT_EQ(seen, 0);
  target.DestroyWindow();
}

}  // namespace
