/*
 * Exercises the proxy through its public calls: a test writes a settings file, starts the proxy
 * with a recording window, fetches a service object and checks what its configuration, requests
 * and results hand back. The request tests put a CTestTSObject in place of the broker's object, so
 * the login and logout answers come from the test itself. Completions and notices reach the window
 * as messages, which is why those tests pump the queue before they look. Settings must be in place
 * before NXPInit, and references obtained from the proxy are released by the test that took them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "TestConnector.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Module.h"
#include "win/Sync.h"
#include "win/UiThread.h"

namespace {

// Gives each test its own top-level window to receive messages, and takes the proxy down
// afterwards so that no settings or state carry over to the next test.
class ProxyTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_wnd.CreateTop(0, 0, 10, 10, WS_POPUP));
  }
  void TearDown() override {
    // The proxy ends before the window is destroyed, since NXPInit was given that window's handle.
    // Passing null then drops the test's settings file.
    NXPFini();
    NXPSetSettingsFile(nullptr);
    m_wnd.DestroyWindow();
  }
  // Writes a settings file into the scratch folder and points the proxy at it.
  void UseSettings(const std::string& text) {
    const auto path = QoTestScratch() / "NXProxy2.ini";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // proxy is given the path.
    std::ofstream(path) << text;
    NXPSetSettingsFile(path.string().c_str());
  }
  CRecordingWnd m_wnd{"mgr"};
};

// Indexes follow the section numbers: Service2 has no ID, yet the count stays 3, index 1 answers 0
// and Service3 is still found at index 2. Its 40-character ID is cut to 31 and its 300-character
// name to 255.
TEST_F(ProxyTest, ServiceListFromSettingsSkipsEntriesWithoutIdAndCutsLongNames) {
  const std::string longName(300, 'N');
  UseSettings(
      "[Proxy]\nConnector=tsNoSuchConnector\n[Services]\nCount=3\n"
      "[Service1]\nID=RUVO\nName=Ruvo Securities\n"
      "[Service2]\nName=no id\n"
      "[Service3]\nID=" +
      std::string(40, 'I') + "\nName=" + longName + "\n");
  // Without a window the proxy refuses to start; the next call shows that the refusal does not
  // block a proper start.
  EXPECT_EQ(NXPInit(nullptr, "svc", 1), 0);
  ASSERT_EQ(NXPInit(m_wnd.GetSafeHwnd(), "svc", 1), 1);
  ASSERT_EQ(NXPGetTSCount(), 3);

  NXP_TSINFO info{};
  ASSERT_EQ(NXPGetTSInfo(0, &info), 1);
  EXPECT_STREQ(info.szID, "RUVO");
  EXPECT_STREQ(info.szName, "Ruvo Securities");
  EXPECT_EQ(NXPGetTSInfo(1, &info), 0);
  ASSERT_EQ(NXPGetTSInfo(2, &info), 1);
  EXPECT_EQ(std::string(info.szID), std::string(31, 'I'));
  EXPECT_EQ(std::string(info.szName), std::string(255, 'N'));
  EXPECT_EQ(NXPGetTSInfo(3, &info), 0);
  EXPECT_EQ(NXPGetTSInfo(-1, &info), 0);
}

TEST_F(ProxyTest, InstalledSettingsListTheBrokerService) {
  // With no file named, the proxy falls back to the installed settings. The count is checked only
  // as at least one, so further installed services do not break the test.
  NXPSetSettingsFile(nullptr);
  ASSERT_EQ(NXPInit(m_wnd.GetSafeHwnd(), "svc", 1), 1);
  ASSERT_GE(NXPGetTSCount(), 1);
  NXP_TSINFO info{};
  ASSERT_EQ(NXPGetTSInfo(0, &info), 1);
  EXPECT_STREQ(info.szID, "RUVO");
}

// The broker's connector hands out its one trading-server object; the proxy serves the service
// over it with the installation's connector configuration, one object per service.
TEST_F(ProxyTest, BrokerConnectorHandsOutItsObjectAndServesTheService) {
  UseSettings("[Proxy]\nConnector=tsRuvo\n[Services]\nCount=1\n[Service1]\nID=RUVO\nName=R\n");
  EXPECT_EQ(NXPGetTradeSrvObject(), nullptr);  // before NXPInit
  ASSERT_EQ(NXPInit(m_wnd.GetSafeHwnd(), "svc", 1), 1);
  ITradeSrvObject* connector = NXPGetTradeSrvObject();
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(NXPGetTradeSrvObject(), connector);
  char name[32] = {};
  ASSERT_EQ(connector->GetName(name), 1);
  EXPECT_STREQ(name, "RUVO");
  ITSObject* object = nullptr;
  NXP_NOTIFYPARAM notify{m_wnd.GetSafeHwnd(), 1337, 0, nullptr};
  ASSERT_EQ(NXPGetTSObject("RUVO", &object, &notify), 1);
  ASSERT_NE(object, nullptr);
  ITSObject* again = nullptr;
  ASSERT_EQ(NXPGetTSObject("RUVO", &again, &notify), 1);
  EXPECT_EQ(again, object);
  // Each successful NXPGetTSObject gives a reference of its own, even for the same object. This
  // releases the second one, and object stays usable through the first.
  again->Release();
  ITSConfig* config = nullptr;
  ASSERT_EQ(object->GetConfig(&config), S_OK);
  ASSERT_NE(config, nullptr);
  config->Release();
  int state = -1;
  ASSERT_EQ(object->GetState(&state), S_OK);
  // No login has been made, and the object reports state 0.
  EXPECT_EQ(state, 0);
  // The connector took its configuration: a command writes a result text (before Init it
  // would leave the text alone); an unknown command needs no broker.
  std::string text = "untouched";
  TradeSrvParamRecords records;
  // The call itself returns 0; the refusal is found only in the result text, as Code 8003. A
  // caller therefore has to read the text as well as the return value.
  EXPECT_EQ(connector->Request(2, 16, {}, nullptr, records, nullptr, text, nullptr), 0);
  EXPECT_NE(text.find("<Result Code='8003'>"), std::string::npos) << text;
  object->Release();
  EXPECT_EQ(NXPGetTSObject("OTHER", &object, &notify), 0);
}

// The credit record and the basket switches come from the service's section; a section that
// names neither gives zero fields (margin and short sale, no market price).
TEST_F(ProxyTest, CreditRecordAndBasketSwitchesFollowTheSettings) {
  struct Case {
    const char* settings;
    int creditKinds, marketPrice;
  };
  // A switch is turned into 0 or 1: BasketMarketPrice=7 reads back as 1. A key that is left out
  // reads as 0, as CreditKinds does in the second case.
  const Case cases[] = {
      {"CreditKinds=2\nBasketMarketPrice=1\n", NXP_CREDIT_KINDS_BROKER, 1},
      {"BasketMarketPrice=7\n", 0, 1},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    UseSettings(std::string("[Proxy]\nConnector=tsRuvo\n[Services]\nCount=1\n[Service1]\nID=RUVO\n"
                            "Name=R\n") +
                c.settings);
    ASSERT_EQ(NXPInit(m_wnd.GetSafeHwnd(), "svc", 1), 1);
    ITSObject* object = nullptr;
    NXP_NOTIFYPARAM notify{m_wnd.GetSafeHwnd(), 1337, 0, nullptr};
    ASSERT_EQ(NXPGetTSObject("RUVO", &object, &notify), 1);
    ITSConfig* config = nullptr;
    ASSERT_EQ(object->GetConfig(&config), S_OK);
    NXP_CREDIT_SETTING credit;
    // The record is filled with 0xff first, so the zeros checked below can only come from the
    // call. A field left unwritten would read as -1.
    std::memset(&credit, 0xff, sizeof credit);
    EXPECT_EQ(config->GetCreditSetting(&credit), S_OK);
    EXPECT_EQ(credit.reserved, 0);
    EXPECT_EQ(credit.nCreditKinds, c.creditKinds);
    NXP_BASKET_SWITCHES switches;
    std::memset(&switches, 0xff, sizeof switches);
    EXPECT_EQ(config->GetBasketSwitches(&switches), S_OK);
    EXPECT_EQ(switches.reserved[0], 0);
    EXPECT_EQ(switches.reserved[1], 0);
    EXPECT_EQ(switches.nMarketPrice, c.marketPrice);
    EXPECT_EQ(config->GetCreditSetting(nullptr), E_POINTER);
    config->Release();
    object->Release();
    // Ends the proxy in every round so that the next NXPInit starts from the newly written
    // settings. After the last round TearDown calls NXPFini once more, so a second call has to be
    // harmless.
    NXPFini();
  }
}

// The service's branches come with their market letter; one without it is a securities branch.
TEST_F(ProxyTest, BranchRecordsCarryTheirMarketLetter) {
  // A branch is split at its first comma only: "S1,Main, east" gives the code S1 and the name
  // "Main, east". Branch3 has no code and is not counted, so three entries give a count of 2.
  UseSettings(
      "[Proxy]\nConnector=tsRuvo\n[Services]\nCount=1\n[Service1]\nID=RUVO\nName=R\n"
      "BranchCount=3\nBranch1=S1,Main, east\nBranch2=F1,Futures\nBranch2Market=F\n"
      "Branch3=,no code\n");
  ASSERT_EQ(NXPInit(m_wnd.GetSafeHwnd(), "svc", 1), 1);
  ITSObject* object = nullptr;
  NXP_NOTIFYPARAM notify{m_wnd.GetSafeHwnd(), 1337, 0, nullptr};
  ASSERT_EQ(NXPGetTSObject("RUVO", &object, &notify), 1);
  ITSConfig* config = nullptr;
  ASSERT_EQ(object->GetConfig(&config), S_OK);
  ASSERT_EQ(config->GetBranchCount(), 2);
  NXP_BRANCH_INFO branch;
  ASSERT_EQ(config->GetBranchInfo(0, &branch), S_OK);
  EXPECT_STREQ(branch.szCode, "S1");
  EXPECT_STREQ(branch.szName, "Main, east");
  EXPECT_STREQ(branch.szMarket, "S");
  ASSERT_EQ(config->GetBranchInfo(1, &branch), S_OK);
  EXPECT_STREQ(branch.szMarket, "F");
  // The market letter must stay 288 bytes into the record. Adding or resizing a field before it
  // moves it and fails here.
  EXPECT_EQ(reinterpret_cast<char*>(&branch) + 288, branch.szMarket) << "the record's layout";
  // The record still holds "F" from the call before, so the empty market checked next shows that a
  // failed call clears the record.
  EXPECT_NE(config->GetBranchInfo(2, &branch), S_OK);
  EXPECT_STREQ(branch.szMarket, "");
  config->Release();
  object->Release();
}

// The service's named settings: the web login's path, whether the program's menus offer its
// order entry and its HTML messages (keys ending in Url, Html or Size); a value not given, or a
// name the settings do not have, is no value.
TEST_F(ProxyTest, NamedValuesOfTheServiceSettings) {
  // " 1 " is expected back as "1", so blanks around a value are dropped. MsgID is present in the
  // section but is still refused, because it is neither a known name nor has one of the served
  // endings. The second service shows that values are not borrowed from the first.
  UseSettings(
      "[Proxy]\nConnector=tsRuvo\n[Services]\nCount=2\n[Service1]\nID=RUVO\nName=R\n"
      "WebLoginPath=/web/login\nOrderMenu= 1 \nStartMessageHtml=<p a=1>hi</p>\n"
      "StartMessageSize=460,260\nLoginDBMessageUrl=https://x.example/n\nMsgID=OR\n"
      "[Service2]\nID=BARE\nName=B\n");
  ASSERT_EQ(NXPInit(m_wnd.GetSafeHwnd(), "svc", 1), 1);
  const struct {
    const char* service;
    const char* name;
    const char* value;  // null: no value
  } cases[] = {{"RUVO", "WebLoginPath", "/web/login"},
               {"RUVO", "OrderMenu", "1"},
               {"RUVO", "Password", nullptr},
               {"BARE", "OrderMenu", nullptr},
               {"BARE", "WebLoginPath", nullptr},
               {"RUVO", "StartMessageHtml", "<p a=1>hi</p>"},
               {"RUVO", "StartMessageSize", "460,260"},
               {"RUVO", "LoginDBMessageUrl", "https://x.example/n"},
               {"RUVO", "MsgID", nullptr},
               {"BARE", "StartMessageHtml", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.service) + " " + c.name);
    ITSObject* object = nullptr;
    // The notify parameter may be null when the caller only wants the object.
    ASSERT_EQ(NXPGetTSObject(c.service, &object, nullptr), 1);
    ITSConfig* config = nullptr;
    ASSERT_EQ(object->GetConfig(&config), S_OK);
    // Starts as "x" so that the empty string expected on failure proves the call cleared the
    // buffer.
    char value[32] = "x";
    const HRESULT hr = config->GetConfigValue(c.name, value, sizeof value);
    if (c.value) {
      EXPECT_EQ(hr, S_OK);
      EXPECT_STREQ(value, c.value);
    } else {
      EXPECT_NE(hr, S_OK);
      EXPECT_STREQ(value, "");
    }
    config->Release();
    object->Release();
  }
}

// Every request is named by two numbers of its own (a sequence number and its kind), by which a
// view matches a completion to it; the service object hands out the trade user id of its login.
TEST_F(ProxyTest, RequestsCarryTheirOwnIdsAndTheServiceItsUserId) {
  UseSettings("[Proxy]\nConnector=tsRuvo\n[Services]\nCount=1\n[Service1]\nID=RUVO\nName=R\n");
  ASSERT_EQ(NXPInit(m_wnd.GetSafeHwnd(), "svc", 1), 1);
  ITSObject* object = nullptr;
  ASSERT_EQ(NXPGetTSObject("RUVO", &object, nullptr), 1);
  // Eight bytes hold seven characters and the terminator, so the ten-character id A987654321 comes
  // back as A987654. The call still returns S_OK, so a caller is not told of the cut.
  char uid[8] = "x";
  EXPECT_FALSE(SUCCEEDED(object->GetUserId(uid, sizeof uid)));  // no login yet
  EXPECT_STREQ(uid, "");
  NXP_USER_INFO user{};
  std::strcpy(user.szUID, "A987654321");
  ASSERT_EQ(object->SetUserInfo(&user), S_OK);
  EXPECT_EQ(object->GetUserId(uid, sizeof uid), S_OK);
  EXPECT_STREQ(uid, "A987654");  // cut to the buffer
  char full[64] = {};
  EXPECT_EQ(object->GetUserId(full, sizeof full), S_OK);
  EXPECT_STREQ(full, "A987654321");

  NXP_QUERY_INFO info{};
  ITSRequest* first = nullptr;
  ITSRequest* second = nullptr;
  ITSRequest* third = nullptr;
  ASSERT_EQ(NXPRequest_QueryOrder(object, &first, &info), 1);
  ASSERT_EQ(NXPRequest_QueryOrder(object, &second, &info), 1);
  ASSERT_EQ(NXPRequest_QueryMatch(object, &third, &info), 1);
  // Each row holds a request's sequence number, then its kind.
  int ids[3][2] = {};
  first->GetRequestIds(&ids[0][0], &ids[0][1]);
  second->GetRequestIds(&ids[1][0], &ids[1][1]);
  third->GetRequestIds(&ids[2][0], &ids[2][1]);
  EXPECT_EQ(ids[0][1], NXP_REQ_QUERY_ORDER);
  EXPECT_EQ(ids[2][1], NXP_REQ_QUERY_MATCH);
  // Only the rising order is checked, not steps of one, so other requests may take numbers in
  // between.
  EXPECT_LT(ids[0][0], ids[1][0]);
  EXPECT_LT(ids[1][0], ids[2][0]);
  int again[2] = {};
  // Asking again must give the same number: it belongs to the request and is not drawn anew by
  // each call.
  first->GetRequestIds(&again[0], &again[1]);
  EXPECT_EQ(again[0], ids[0][0]);
  first->Release();
  second->Release();
  third->Release();
  object->Release();
}

TEST_F(ProxyTest, ServiceWithoutConnectorLibraryIsUnavailable) {
  UseSettings(
      "[Proxy]\nConnector=tsNoSuchConnector\n[Services]\nCount=1\n[Service1]\nID=RUVO\nName=R\n");
  ASSERT_EQ(NXPInit(m_wnd.GetSafeHwnd(), "svc", 1), 1);
  // A pointer that is not null, so the null expected after the failed call shows that the call
  // wrote it. It must not be dereferenced.
  ITSObject* object = reinterpret_cast<ITSObject*>(0x1);
  NXP_NOTIFYPARAM notify{m_wnd.GetSafeHwnd(), 1337, 0, nullptr};
  EXPECT_EQ(NXPGetTSObject("RUVO", &object, &notify), 0);
  EXPECT_EQ(object, nullptr);
  // The return value is 0 for a missing library and for an unknown service alike; the last error
  // is what names the missing library here.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(NXPGetTSObject("OTHER", &object, &notify), 0);
  EXPECT_EQ(object, nullptr);
}

// The login answer of the connector arrives through the proxy as the caller's completion message
// and reads back as a typed login result: code 0 logs in, code 17 asks for a forced update.
TEST_F(ProxyTest, LoginRequestCompletesToWindowWithTypedResult) {
  for (int loginCode : {NXP_LOGIN_OK, NXP_LOGIN_FORCE_UPDATE}) {
    SCOPED_TRACE(loginCode);
    // Clears the messages of the round before, so that the count of 1 below belongs to this login.
    m_wnd.Clear();
    auto* object = new CTestTSObject;
    object->m_loginCode = loginCode;
    NXP_LOGIN_INFO info{};
    info.nSeparate = 1;
    info.nAccType = 1;
    std::strcpy(info.szLoginID, "A123456789");
    std::strcpy(info.szPassword, "pw");

    ITSRequest* request = nullptr;
    ASSERT_EQ(NXPRequest_Login(object, &request, &info), 1);
    object->Release();  // the request keeps the object alive
    // The window, message and lParam are the caller's own choice. The completion brings back 77 as
    // lParam and the request's pointer as wParam, which lets one window tell several requests
    // apart.
    NXP_NOTIFYPARAM notify{m_wnd.GetSafeHwnd(), 1500, 77, nullptr};
    ASSERT_GE(request->Call(&notify), 0);
    // The completion is handled by this thread's message queue, so the test has to pump; a plain
    // wait would not let the window receive it.
    ASSERT_TRUE(PumpUntil([&] { return m_wnd.Count(1500) == 1; }));
    EXPECT_EQ(m_wnd.Last(1500)->wParam, reinterpret_cast<WPARAM>(request));
    EXPECT_EQ(m_wnd.Last(1500)->lParam, 77);
    EXPECT_FALSE(request->IsBusy());

    ITSResult* result = nullptr;
    ASSERT_EQ(request->GetResult(&result), S_OK);
    // The request's result code and the login code are separate: the request succeeds with 0 in
    // both rounds, even when the login asks for an update.
    EXPECT_EQ(result->GetResultCode(), 0);
    ITSResultLogin* login = nullptr;
    ASSERT_EQ(NXPResult_Login(result, &login), 1);
    EXPECT_EQ(login->GetLoginCode(), loginCode);
    if (loginCode == NXP_LOGIN_OK) {
      EXPECT_STREQ(login->GetTradeID(), "A123456789");
      ASSERT_EQ(login->GetAccCount(), 1);
      NXP_ACCOUNT_RECORD acc{};
      ASSERT_TRUE(login->GetAccount(0, &acc));
      EXPECT_STREQ(acc.szAccount, "9A95-1234567");
    } else {
      // With a forced update there is no trade id; the update text and the error code are filled
      // instead.
      EXPECT_STREQ(login->GetTradeID(), "");
      EXPECT_STREQ(login->GetUpdateInfo(), "qozRuvo 9.9");
      EXPECT_STREQ(login->GetErrorCode(), "E017");
    }
    login->Release();
    result->Release();
    request->Release();
  }
}

TEST_F(ProxyTest, LogoutRunsWithoutWaitingAndAnswersAreNoLoginResults) {
  auto* object = new CTestTSObject;
  NXP_LOGOUT_INFO info{};
  std::strcpy(info.szLoginID, "A123456789");
  std::strcpy(info.szUID, "UID01");
  ITSRequest* request = nullptr;
  ASSERT_EQ(NXPRequest_Logout(object, &request, &info), 1);
  ASSERT_GE(request->CallNoWait(), 0);
  // Both conditions are needed: the object may have been asked while the request is still
  // finishing.
  ASSERT_TRUE(PumpUntil([&] { return object->Asked() == 1 && !request->IsBusy(); }));
  EXPECT_EQ(object->m_kinds[0], NXP_REQ_LOGOUT);
  // The object receives the whole logout record as bytes, and the user id is then read at its
  // fixed offset of 296. A change to the record's layout shows up here.
  ASSERT_EQ(object->m_records[0].size(), sizeof(NXP_LOGOUT_INFO));
  EXPECT_STREQ(object->m_records[0].c_str() + 296, "UID01");
  // The worker has let go of the request (its last act): whatever it posted has been posted.
  ASSERT_TRUE(PumpUntil([&] {
    // Release returns the references that remain. After the added one is taken back, 1 means that
    // only the test's own is left.
    request->AddRef();
    return request->Release() == 1;
  }));
  // Delivers whatever is still queued, so that the loop below would see a completion message if
  // one had been posted. CallNoWait is expected to send none.
  PumpPosted();
  for (const RecordedMsg& m : m_wnd.m_log) EXPECT_NE(m.wParam, reinterpret_cast<WPARAM>(request));

  ITSResult* result = nullptr;
  ASSERT_EQ(request->GetResult(&result), S_OK);
  // The marker shows that a refused conversion sets the output to null: a logout's result cannot
  // be read as a login.
  ITSResultLogin* login = reinterpret_cast<ITSResultLogin*>(0x1);
  EXPECT_EQ(NXPResult_Login(result, &login), 0);
  EXPECT_EQ(login, nullptr);
  result->Release();
  request->Release();
  object->Release();
}

TEST_F(ProxyTest, RequestErrorsAndEventCompletion) {
  auto* object = new CTestTSObject;
  // The same marker again: a login without its record returns 0 and sets the request pointer to
  // null.
  ITSRequest* request = reinterpret_cast<ITSRequest*>(0x1);
  EXPECT_EQ(NXPRequest_Login(object, &request, nullptr), 0);
  EXPECT_EQ(request, nullptr);
  NXP_LOGIN_INFO info{};
  EXPECT_EQ(NXPRequest_Login(nullptr, &request, &info), 0);

  ASSERT_EQ(NXPRequest_Login(object, &request, &info), 1);
  ITSResult* result = nullptr;
  EXPECT_NE(request->GetResult(&result), S_OK);  // nothing ran yet
  // With neither a window nor an event there is no way to report completion, so Call refuses it,
  // as it does a null parameter. The request remains usable and runs below.
  NXP_NOTIFYPARAM none{};
  EXPECT_LT(request->Call(&none), 0);
  EXPECT_LT(request->Call(nullptr), 0);

  // A manual-reset event that starts unsignalled: it stays set once the request is done, even if
  // that happens before the wait begins.
  HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  NXP_NOTIFYPARAM notify{nullptr, 0, 0, done};
  ASSERT_GE(request->Call(&notify), 0);
  // Completion by event needs no message pump, so this thread can simply block.
  ASSERT_EQ(WaitForSingleObject(done, QoScaledMs(kQoWaitMs)), WAIT_OBJECT_0);
  ASSERT_EQ(request->GetResult(&result), S_OK);
  result->Release();
  CloseHandle(done);
  request->Release();
  object->Release();
}

TEST_F(ProxyTest, TradeNoticesAreHandedOutOnce) {
  ASSERT_EQ(NXPInit(m_wnd.GetSafeHwnd(), "svc", 1), 1);
  // Larger than a notice record, so that posting it has to cut the data.
  char pushed[500];
  std::memset(pushed, 'x', sizeof(pushed));
  NXPGetHost()->PostTradeNotify(4, pushed, sizeof(pushed));
  ASSERT_TRUE(PumpUntil([&] { return m_wnd.Count(NXP_TRADE_NOTIFY_MESSAGE) == 1; }));
  const RecordedMsg* m = m_wnd.Last(NXP_TRADE_NOTIFY_MESSAGE);
  EXPECT_EQ(m->wParam, 4u);
  // One byte more than the record, marked '#', shows whether reading the notice writes past the
  // record's end.
  char record[NXP_NOTIFY_RECORD_SIZE + 1];
  record[NXP_NOTIFY_RECORD_SIZE] = '#';
  int type = 0;
  ASSERT_EQ(NXGetNotify(m->lParam, record, &type), 1);
  EXPECT_EQ(type, 4);
  EXPECT_EQ(record[NXP_NOTIFY_RECORD_SIZE - 1], 'x');
  EXPECT_EQ(record[NXP_NOTIFY_RECORD_SIZE], '#');  // cut to the record size
  // The first read took the notice, so the same handle gives nothing the second time. A handler
  // has to read it once and keep its own copy.
  EXPECT_EQ(NXGetNotify(m->lParam, record, &type), 0);
}

// Takes notices of kind 9 and remembers their handle. Returning true claims a notice and keeps it
// from the window; false lets it go on to the window.
class CKind9Sink : public ITradeMsgEvent {
 public:
  bool TradeMsgNotify(int kind, LPARAM handle) override {
    if (kind != 9) return false;
    m_handle = handle;
    return true;
  }
  // Atomic, so the handle can be stored on one thread and read on another.
  std::atomic<LPARAM> m_handle{0};
};

TEST_F(ProxyTest, MessageChannelGivesSinkFirstChoice) {
  CKind9Sink sink;
  ASSERT_EQ(NXMInit(m_wnd.GetSafeHwnd(), &sink), 1);
  // The literal is split because a hex escape takes in every hex digit after it: "\x07" followed
  // directly by 4 would become one escape, \x074. The data is 5 + 6 = 11 bytes, and sizeof counts
  // the terminator too, hence the - 1.
  const char data[] =
      "3\x06id\x07"
      "4\x06key\x05";
  // The length 3 includes the terminator, so the record can be read back as a C string. Kind 9 is
  // posted first; the window's count of 1 then shows that it was held back.
  NXPGetHost()->PostMsgNotify(9, "r9", 3, data, sizeof(data) - 1);
  NXPGetHost()->PostMsgNotify(2, "r2", 3, nullptr, 0);
  ASSERT_TRUE(PumpUntil([&] { return m_wnd.Count(NXM_NOTIFY_MESSAGE) == 1; }));
  EXPECT_EQ(m_wnd.Last(NXM_NOTIFY_MESSAGE)->wParam, 2u);  // kind 9 went to the sink only

  char record[NXM_NOTIFY_RECORD_SIZE];
  int kind = 0;
  ASSERT_EQ(NXMGetNotify(m_wnd.Last(NXM_NOTIFY_MESSAGE)->lParam, record, &kind), 1);
  EXPECT_EQ(kind, 2);
  EXPECT_STREQ(record, "r2");

  // The sink kept only the handle, and the data is still there to be read after TradeMsgNotify has
  // returned.
  const LPARAM h = sink.m_handle;
  ASSERT_EQ(NXMGetDynamicDataLength(h), static_cast<int>(sizeof(data) - 1));
  std::string got(sizeof(data) - 1, '\0');
  ASSERT_EQ(NXMGetDynamicData(h, got.data(), static_cast<int>(got.size())), 1);
  EXPECT_EQ(got, std::string(data, sizeof(data) - 1));
  // Reading the dynamic data uses it up: the length was 11 before and is 0 now. The length must
  // therefore be asked for before the data is taken.
  EXPECT_EQ(NXMGetDynamicDataLength(h), 0);
}

}  // namespace
