#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "KELProxy/KELProxy.h"
#include "NXObj/NXObj.h"
#include "QOVProxy/QovState.h"
#include "qo/base/QovCommands.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/QocMgr.h"
#include "qo/app/qoApp.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/news/NewsCage.h"
#include "qo/session/DataRefresh.h"
#include "qo/session/MgrAlert.h"
#include "qo/session/MsgSymbol.h"
#include "qo/document/UserFolders.h"
#include "qo/services/SysParam.h"
#include "qo/services/VexaAppImpl.h"
#include "qo/services/VexaUSNamedPipeMgr.h"
#include "tests/support/UiTest.h"

namespace fs = std::filesystem;

namespace {

// Counts the notices of one message and keeps the last wParam and record.
class CNoticeWnd : public CRecordingWnd {
 public:
  explicit CNoticeWnd(UINT message) : m_message(message) {}
  // Messages other than the chosen one go to the base class and are not counted.
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message != m_message) return CWnd::OnMessage(message, wParam, lParam, pResult);
    ++count;
    lastWParam = wParam;
    lastRecord = lParam;
    // A setting notice carries its kind as an int at byte 72 and its text from byte 76. Both are
    // copied while the message is being handled, because the record belongs to the sender and may
    // be gone once SendMessage returns; lastRecord is therefore good for comparing, not for
    // reading later.
    if (lParam && message == QOM_APP_NOTIFY && wParam == 3) {
      std::memcpy(&lastKind, reinterpret_cast<const BYTE*>(lParam) + 72, sizeof lastKind);
      lastText = reinterpret_cast<const char*>(lParam) + 76;
    }
    *pResult = 0;
    return TRUE;
  }
  int count = 0;
  WPARAM lastWParam = 0;
  LPARAM lastRecord = 0;
  int lastKind = 0;
  std::string lastText;

 private:
  UINT m_message;
};

struct RecordingListener : IVexaAppListener {
  void OnSessionNotice(int) override {}
  void OnFeedNotice(int value) override { values.push_back(value); }
  std::vector<int> values;
};

struct RecordingAlertData : CVexaSymbolAlertData {
  // The WORD is widened to int without a sign, so 0xFFFE is kept as 65534 and not as -2.
  void OnAlertNotify(WORD value) override { values.push_back(value); }
  void Reset() override {}
  std::vector<int> values;
};

// A companion link whose installer and end-of-day answers a test chooses.
struct ScriptedLink : CVexaUSNamedPipeMgr {
  BOOL installer = FALSE;
  BOOL eod = FALSE;
  int offers = 0;
  std::vector<std::string> synced;
  BOOL CheckInstaller() override { return installer; }
  // Says yes for exchange 12 alone, so the end-of-day cases work only if the hub asks about that
  // exchange.
  BOOL CheckEOD(int nExch) override { return nExch == 12 && eod; }
  BOOL AskDownload() override { return ++offers, TRUE; }
  BOOL SyncSymbolList(int nKind, const std::string& key, const std::string& name,
                      const std::vector<std::string>&) override {
    synced.push_back(std::to_string(nKind) + ":" + key + ":" + name);
    return TRUE;
  }
};

// A news cage that answers as a test says (-1: as the cage itself would) and keeps the types.
struct ScriptedCage : CNewsCage {
  int answer = -1;
  std::vector<int> types;
  int OnDataNotify(int nType, const void* pRecord) override {
    // The type is noted before the answer is chosen, so refused notices are counted as well.
    types.push_back(nType);
    return answer < 0 ? CNewsCage::OnDataNotify(nType, pRecord) : answer;
  }
};

// A frame manager whose server clock reads a time the test sets (0: no server clock).
class CClockFrameMgr : public CFrameMgr {
 public:
  std::time_t GetServerClockTime(BOOL) override { return serverTime; }
  std::time_t serverTime = 0;
};

// Opens PrepareSysFiles to the tests and replaces the news cage the hub would make. The pointer in
// cage is for looking at and steering the cage; nothing in the tests deletes it.
class CTestHub : public CStockMgr {
 public:
  using CStockMgr::PrepareSysFiles;
  bool noCage = false;
  ScriptedCage* cage = nullptr;

 protected:
  CNewsCage* NewNewsCage() override { return noCage ? nullptr : (cage = new ScriptedCage); }
};

// The tests send through Data, Status and App, which wait until the hub has handled the message;
// records on a test's stack are therefore fine to pass.
class StockMgrNoticeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Process id and test name together keep tests that run side by side out of each other's
    // folders.
    folder = fs::temp_directory_path() /
             ("hubn_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    app = std::make_unique<CqoApp>();
    frame = std::make_unique<CClockFrameMgr>();
    // The application gets a plain pointer to the frame manager, which the fixture owns. TearDown
    // has to clear it before the frame manager is destroyed.
    app->SetFrameMgrObject(frame.get());
    ASSERT_TRUE(parent.CreateTop(0, 0, 10, 10, WS_POPUP));
    hub = std::make_unique<CTestHub>();
    ASSERT_TRUE(hub->Create(&parent, 1001));
    ASSERT_TRUE(hub->InitData(folder.string()));
  }
  void TearDown() override {
    // The hub goes first, while the application and frame manager it uses are still there.
    hub.reset();
    app->SetFrameMgrObject(nullptr);
    frame.reset();
    app.reset();
    fs::remove_all(folder);
  }

  LRESULT Data(WPARAM type, const void* record) {
    return ::SendMessage(hub->GetSafeHwnd(), WM_MV_NOTIFY, type, reinterpret_cast<LPARAM>(record));
  }
  // An engine status travels as notice type 0 with a pointer to the int.
  LRESULT Status(int status) { return Data(0, &status); }
  LRESULT App(WPARAM type, const void* record) {
    return ::SendMessage(hub->GetSafeHwnd(), QOM_APP_NOTIFY, type,
                         reinterpret_cast<LPARAM>(record));
  }
  // Creates a counting window and registers it with the hub. The fixture owns it, and since the
  // vector holds pointers, the returned address stays good when more windows are added.
  CNoticeWnd* Register(UINT message) {
    auto w = std::make_unique<CNoticeWnd>(message);
    EXPECT_TRUE(w->CreateChild(&parent, 0, 0, 0, 1, 1));
    hub->AddNotifyWnd(w->GetSafeHwnd());
    windows.push_back(std::move(w));
    return windows.back().get();
  }

  fs::path folder;
  std::unique_ptr<CqoApp> app;
  std::unique_ptr<CClockFrameMgr> frame;
  CRecordingWnd parent{"parent"};
  std::unique_ptr<CTestHub> hub;
  // Declared last and so destroyed first: the child windows go before their parent.
  std::vector<std::unique_ptr<CNoticeWnd>> windows;
};

TEST_F(StockMgrNoticeTest, EngineStatusDrivesConnectionCommStateAndListeners) {
  RecordingListener listener;
  frame->GetHostObject()->AddListener(&listener);
  CNoticeWnd* w = Register(WM_MV_NOTIFY);

  Status(100);
  EXPECT_TRUE(hub->IsConnected());
  EXPECT_EQ(frame->GetEngineStatus(), 100);
  EXPECT_EQ(frame->GetCommState(), 3);
  Status(101);
  EXPECT_FALSE(hub->IsConnected());
  EXPECT_EQ(frame->GetCommState(), 5);
  // Another status is only recorded.
  Status(7);
  EXPECT_EQ(frame->GetEngineStatus(), 7);
  EXPECT_EQ(frame->GetCommState(), 5);
  EXPECT_FALSE(hub->IsConnected());

  // Status 100 tells the listeners 0 and status 101 tells them 1. Status 7 tells them nothing, yet
  // the window below still counts three notices, as forwarding does not depend on the status.
  EXPECT_EQ(listener.values, (std::vector<int>{0, 1}));
  EXPECT_EQ(w->count, 3);
  // The listener is a local object, so it must be taken off the host before the function ends.
  frame->GetHostObject()->RemoveListener(&listener);
}

TEST_F(StockMgrNoticeTest, ServerTimeGoesOutAsDateAndTimeIntegers) {
  // Both libraries are set to zero first, so a time left by an earlier test can't pass for one set
  // here.
  KELSetServerTime(0, 0);
  NXSetServerTime(0, 0);
  // No server clock yet: nothing is passed on, the notice still is.
  CNoticeWnd* w = Register(WM_MV_NOTIFY);
  Data(38, nullptr);
  int date = -1, time = -1;
  NXGetServerTime(&date, &time);
  EXPECT_EQ(date, 0);
  EXPECT_EQ(w->count, 1);

  struct Case {
    // The integers are built from decimal groups: 2026, 3, 5 gives 20260305, and 9:07:03 gives 9 *
    // 10000 + 7 * 100 + 3 = 90703, with the leading zero lost.
    int y, mo, d, h, mi, s, date, time;
  } cases[] = {{2026, 3, 5, 9, 7, 3, 20260305, 90703},
               {2026, 12, 31, 23, 59, 58, 20261231, 235958}};
  for (const Case& c : cases) {
    std::tm tm{};
    tm.tm_year = c.y - 1900;
    tm.tm_mon = c.mo - 1;
    tm.tm_mday = c.d;
    tm.tm_hour = c.h;
    tm.tm_min = c.mi;
    tm.tm_sec = c.s;
    // With -1 mktime works out by itself whether summer time applies. It reads the fields as local
    // time, so the hub must convert back in local time for the hours to match.
    tm.tm_isdst = -1;
    frame->serverTime = std::mktime(&tm);
    // The notice has no record; the time comes from the frame manager's server clock.
    Data(38, nullptr);
    NXGetServerTime(&date, &time);
    EXPECT_EQ(date, c.date);
    EXPECT_EQ(time, c.time);
    // The report service is off: its library is not told.
    KELGetServerTime(&date, &time);
    EXPECT_EQ(date, 0);
    EXPECT_EQ(time, 0);
  }
}

TEST_F(StockMgrNoticeTest, AlertNoticeReachesTheSymbolAlertDataOfTheHost) {
  CNoticeWnd* w = Register(WM_MV_NOTIFY);
  const uint16_t value = 0xFFFE;
  // With no service set the value is dropped, but the notice still goes on to the windows. The
  // same holds for the null record below, which is why one value stands against three forwarded
  // notices.
  Data(48, &value);  // no symbol-alert data yet
  RecordingAlertData alerts;
  frame->GetHostObject()->SetService(CVexaAppImpl::SERVICE_SYMBOL_ALERT_DATA, &alerts);
  Data(48, &value);
  Data(48, nullptr);
  EXPECT_EQ(alerts.values, (std::vector<int>{65534}));
  EXPECT_EQ(w->count, 3);
  // The host must not keep the address of a local object past the end of the test.
  frame->GetHostObject()->SetService(CVexaAppImpl::SERVICE_SYMBOL_ALERT_DATA, nullptr);
}

TEST_F(StockMgrNoticeTest, NewsNoticesAreForwardedOnlyWhenTheNewsCageTakesThem) {
  CNoticeWnd* w = Register(WM_MV_NOTIFY);
  ScriptedCage* cage = hub->cage;
  ASSERT_NE(cage, nullptr);
  const char record[32] = "Provider1";
  // With answer -1 the real cage decides: types 12, 16 and 23 are taken even without a record, 17
  // and 19 are taken with one, and 17 and 18 are refused without one. Answer 0 refuses whatever
  // the record.
  struct Case {
    int type;
    const void* record;
    int answer;
    bool forwarded;
  } cases[] = {{12, nullptr, -1, true},  {16, nullptr, -1, true}, {23, nullptr, -1, true},
               {17, record, -1, true},   {19, record, -1, true},  {17, nullptr, -1, false},
               {18, nullptr, -1, false}, {12, nullptr, 0, false}, {16, record, 0, false},
               {23, record, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " answer " << c.answer);
    cage->answer = c.answer;
    cage->types.clear();
    const int before = w->count;
    // The sender gets 1 exactly when the notice was passed on, and the cage is asked once for each
    // notice.
    EXPECT_EQ(Data(c.type, c.record), c.forwarded ? 1 : 0);
    EXPECT_EQ(w->count, before + (c.forwarded ? 1 : 0));
    EXPECT_EQ(cage->types, (std::vector<int>{c.type}));
  }
  // Other types never reach the cage.
  cage->types.clear();
  const int value = 0;
  Data(31, &value);
  EXPECT_TRUE(cage->types.empty());
}

TEST_F(StockMgrNoticeTest, InitDataGivesTheAlertManagerItsStockKey) {
  CQoAlertMgr* alerts = GetAlertMgr();
  // The fixture's own hub has already run InitData, so the key is dropped first; only then does
  // finding one afterwards prove that the second hub supplied it.
  alerts->Fini();
  ASSERT_EQ(alerts->GetStockKey(), nullptr);
  CTestHub other;
  ASSERT_TRUE(other.Create(&parent, 1002));
  ASSERT_TRUE(other.InitData(folder.string()));
  EXPECT_NE(alerts->GetStockKey(), nullptr);
  other.Term();
}

TEST_F(StockMgrNoticeTest, InitDataFailsWithoutANewsCage) {
  CTestHub other;
  // Has to be set before InitData, which asks for the cage and fails when it gets null.
  other.noCage = true;
  ASSERT_TRUE(other.Create(&parent, 1002));
  EXPECT_FALSE(other.InitData(folder.string()));
  other.Term();
  // Term must also clean up after a failed InitData: either the handle is gone or it no longer
  // names a window.
  EXPECT_FALSE(other.GetSafeHwnd() && ::IsWindow(other.GetSafeHwnd()));
}

TEST_F(StockMgrNoticeTest, AlertFolderChangeResetsTheFoldersAndBecomesASettingNotice) {
  // A wrong folder is planted so that the reset can be seen.
  GetQocMgr()->MgrAlert().SetSoundFolder("stale");
  CNoticeWnd* w = Register(QOM_APP_NOTIFY);
  // The notice comes in as QOM_LIST_COUNT and leaves as QOM_APP_NOTIFY with wParam 3, the kind 38
  // and a fixed text.
  EXPECT_EQ(::SendMessage(hub->GetSafeHwnd(), QOM_LIST_COUNT, 3, 38), 1);
  // Not kept per account (the default): the folder all users share.
  EXPECT_EQ(GetQocMgr()->MgrAlert().GetSoundFolder(),
            GetUserFolders()->GetUserFolder(FALSE) + "\\Sound\\");
  EXPECT_EQ(w->count, 1);
  EXPECT_EQ(w->lastKind, 38);
  EXPECT_EQ(w->lastText, "ListCntChange");
}

TEST_F(StockMgrNoticeTest, TdfReadyTextsTheReportServiceDoesNotTakeAreForwarded) {
  CNoticeWnd* w = Register(NXM_NOTIFY_MESSAGE);
  CMsgSymbol symbol(0, -1, "TDF", "K", "K", 0);
  // First index 1 and count 3 cover the entries 1 to 3; the empty entry 0 lies outside the range.
  // The last text has just two characters, so a reader can't rely on a minimum length. However
  // many texts the batch holds, it is forwarded as one notice.
  symbol.m_arrRecords = {"", "99XXXXXXXXXXXXXXXX", "12ABCDEFGHIJKLMNOP", "12"};
  symbol.m_nFirstIndex = 1;
  symbol.m_nCount = 3;
  ::SendMessage(hub->GetSafeHwnd(), NXM_NOTIFY_MESSAGE, 2, reinterpret_cast<LPARAM>(&symbol));
  ::SendMessage(hub->GetSafeHwnd(), NXM_NOTIFY_MESSAGE, 5, 0);
  EXPECT_EQ(w->count, 2);
}

TEST_F(StockMgrNoticeTest, TradeLoginSetsTheCompanionFlagAndOffersTheDownloadOnlyWhenNeeded) {
  auto owned = std::make_unique<ScriptedLink>();
  // Keeps a plain pointer for the test, because ownership moves to the frame manager on the next
  // line.
  ScriptedLink* link = owned.get();
  frame->SetNamedPipeMgr(std::move(owned));
  CNoticeWnd* w = Register(QOM_APP_NOTIFY);
  // The flag follows the mode alone. The download is offered in one case: mode 1 with neither an
  // installer nor end-of-day data present. Either of the two is enough to suppress it.
  struct Case {
    int mode;
    BOOL installer, eod;
    int flag, offers;
  } cases[] = {{1, FALSE, FALSE, 1, 1},
               {1, TRUE, FALSE, 1, 0},
               {1, FALSE, TRUE, 1, 0},
               {0, FALSE, FALSE, 0, 0}};
  for (const Case& c : cases) {
    link->installer = c.installer;
    link->eod = c.eod;
    link->offers = 0;
    const int before = w->count;
    // The record starts with the account text and has the mode as an int at byte 32; the rest
    // stays zero.
    BYTE record[72] = {};
    std::memcpy(record, "9800123", 7);
    std::memcpy(record + 32, &c.mode, sizeof c.mode);
    EXPECT_EQ(App(8, record), 1);
    EXPECT_EQ(link->IsEnabled(), c.flag);
    EXPECT_EQ(link->offers, c.offers);
    EXPECT_EQ(w->count, before + 1);  // forwarded exactly once
  }
  App(8, nullptr);  // only forwarded
  EXPECT_EQ(w->count, 5);
}

// A change of the program's init state reaches the application's ready flag.
TEST_F(StockMgrNoticeTest, AppReadyNoticeRefreshesTheApplicationsFlag) {
  // The two fields are changed together under the state lock. The lock ends with the lambda,
  // before the notice is sent, so it is not held while the hub handles the message.
  auto setState = [](int state) {
    auto lock = qov::LockState();
    qov::State().bHaveInitState = true;
    qov::State().nAppInitState = state;
  };
  BYTE record[512] = {};
  const int kind = QOV_CMD_APP_READY;
  std::memcpy(record + 72, &kind, sizeof kind);
  struct Case {
    int state;
    BOOL ready;
  } cases[] = {{1, FALSE}, {APP_INIT_READY, TRUE}, {0, FALSE}, {APP_INIT_READY_UNREFRESHED, TRUE}};
  // The states alternate between not ready and ready, so a flag that was simply left as it was
  // fails at the next step.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    setState(c.state);
    App(QOV_NOTIFY_COMMAND, record);
    EXPECT_EQ(app->IsAppInitReady(), c.ready);
  }
  // The state is shared by the whole process and would leak into later tests.
  qov::ResetState();
}

TEST_F(StockMgrNoticeTest, LogoutKeepsTheUserAsTheLastOne) {
  // A different name is planted first, so the comparison below can't succeed on an old value.
  GetQocMgr()->SetLastUser("before");
  CNoticeWnd* w = Register(QOM_APP_NOTIFY);
  const int status = 999;
  App(0, &status);
  EXPECT_EQ(GetQocMgr()->GetLastUser(), hub->GetUserID());
  EXPECT_EQ(w->count, 1);
}

// The user's system files: the old packed file ends up aside as "OldqoSysFile.dll" and the
// title file is copied once.
TEST_F(StockMgrNoticeTest, SystemFilesOfTheDataFolder) {
  const fs::path root = folder / "root", data = folder / "data";
  fs::create_directories(root);
  fs::create_directories(data);
  // One installed file is the source of both copies, hence the same content "common" under two
  // names below.
  std::ofstream(root / "qoCommon.dll") << "common";
  auto read = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  // First login: both copied from the installation, the packed file put aside.
  hub->PrepareSysFiles(root.string(), data.string());
  EXPECT_EQ(read(data / "qoSysTitle.dll"), "common");
  EXPECT_FALSE(fs::exists(data / "qoSysFile.dll"));
  EXPECT_EQ(read(data / "OldqoSysFile.dll"), "common");

  // Next login: the set-aside file is used again, not a new copy; the title file is kept.
  std::ofstream(data / "OldqoSysFile.dll") << "user";
  std::ofstream(data / "qoSysTitle.dll") << "title";
  hub->PrepareSysFiles(root.string(), data.string());
  EXPECT_EQ(read(data / "OldqoSysFile.dll"), "user");
  EXPECT_EQ(read(data / "qoSysTitle.dll"), "title");

  // No folders known: nothing is touched.
  hub->PrepareSysFiles(std::string(), data.string());
  EXPECT_EQ(read(data / "OldqoSysFile.dll"), "user");

  // A packed file next to a converted database and an older copy aside: the copy aside is not
  // overwritten, the packed file stays where it is.
  const fs::path db = data / ("QoSysFileSQLite" + app->GetRegionCode() + ".db");
  std::ofstream(db) << "db";
  std::ofstream(data / "qoSysFile.dll") << "new";
  hub->PrepareSysFiles(root.string(), data.string());
  EXPECT_EQ(read(data / "OldqoSysFile.dll"), "user");
  EXPECT_EQ(read(data / "qoSysFile.dll"), "new");
}

}  // namespace
