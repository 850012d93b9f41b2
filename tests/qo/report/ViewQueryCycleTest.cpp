// The title views' query cycle with requests whose completion the test decides: a result handed
// to the view once, failures told to the user only while the frame is enabled and always
// logged, the time-out, completions that no longer belong to a pending request, a requery asked
// for while busy served by exactly one new query, hiding the view, trade notices that decide a
// requery, and the page's result cache.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "QOLog/QOLog.h"
#include "support/TradeSvcSettings.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeTexts.h"
#include "qoUtil/QoLogMgr.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

class ViewQueryCycleTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_NO_FATAL_FAILURE(trade.Start(false));
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(1, "S1"), TestAccount(1, "S2")}));
    ASSERT_TRUE(host.CreateTop(0, 0, 800, 500, WS_POPUP | WS_VISIBLE));
    view = new CTestTitleView;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 780, 480), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
    view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
    // Each query sends a new request of the test's; the test completes it.
    view->makeRequest = [this](CTestTitleView& v) {
      auto* request = new CFakeRequest(++nextId, 10);
      request->m_refuse = refuse;
      const bool sent = SendRequestAsync(&v, request);
      if (sent) {
        v.AddPendingRequest(request);
        requests.push_back(request);
        request->AddRef();
      }
      request->Release();
      return sent ? TRUE : FALSE;
    };
  }
  void TearDown() override {
    host.DestroyWindow();
    for (CFakeRequest* r : requests) r->Release();
    trade.Stop();
    CQoLogMgr::Init(nullptr);
    resources.Unload();
  }
  void ClickQuery() {
    view->SendMessage(WM_COMMAND, MAKEWPARAM(CTestTitleView::kQueryId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetQueryButton()->m_hWnd));
  }
  bool Busy() { return !view->GetQueryButton()->IsWindowEnabled(); }
  // Opens the trading log the views write their query entries to; its lines come with ReadLog.
  void OpenLog() {
    ASSERT_TRUE(log.Open(QoTestScratch().string().c_str(), "Qo", "TS", FALSE, TRUE));
    CQoLogMgr::Init(&log);
  }
  std::string ReadLog() {
    std::ifstream in(log.GetFilePath());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  CTestQotHost host;
  CTestTitleView* view = nullptr;       // deletes itself with its window
  std::vector<CFakeRequest*> requests;  // one reference each
  int nextId = 0;
  bool refuse = false;
  CQOLog log;
};

TEST_F(ViewQueryCycleTest, AResultReachesTheViewOnceAndTheCycleGoesIdle) {
  ClickQuery();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(Busy());
  EXPECT_EQ(view->GetPendingCount(), 1);
  EXPECT_TRUE(view->IsQueryLog());
  requests[0]->Complete(new CFakeResult(0, "", ""));
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
  EXPECT_EQ(view->results, 1);
  EXPECT_EQ(view->afterResults, 1);
  EXPECT_EQ(view->codes, std::vector<int>{0});
  EXPECT_EQ(view->GetPendingCount(), 0);
  EXPECT_FALSE(view->IsQueryLog());
  // The same completion again finds nothing pending.
  PostMessage(view->m_hWnd, NXP_REQUEST_DONE_MESSAGE, 0, requests[0]->m_notify.lParam);
  PumpPosted();
  EXPECT_EQ(view->results, 1);
}

TEST_F(ViewQueryCycleTest, ARequestThatCannotBeMadeEnablesTheControlsAndIsLogged) {
  ASSERT_NO_FATAL_FAILURE(OpenLog());
  refuse = true;
  ClickQuery();
  EXPECT_TRUE(requests.empty());
  EXPECT_FALSE(Busy());
  EXPECT_EQ(view->GetPendingCount(), 0);
  const std::string text = ReadLog();
  EXPECT_NE(text.find("PROC_START\tQuery"), std::string::npos) << text;
  EXPECT_NE(text.find("CViewTitleBase\tCHECK_REQUSET\tMake Request Fail"), std::string::npos);
  EXPECT_NE(text.find("PROC_END\tQuery"), std::string::npos);
}

TEST_F(ViewQueryCycleTest, FailuresAreToldWhileTheFrameIsEnabledAndAlwaysLogged) {
  ASSERT_NO_FATAL_FAILURE(OpenLog());
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  std::string known;
  ASSERT_TRUE(DealMgr()->XferErrorCode(std::string("E105"), known));
  struct Case {
    const char* name;
    ITSResult* result;  // null: no result at all
    std::string text;
    UINT icon;
    int code;
  };
  const std::string unknown = win::LoadStringText(IDS_VIEW_RESULT_CODE) + ":X42\n" +
                              win::LoadStringText(IDS_VIEW_RESULT_MSG) + ":the line broke";
  const Case cases[] = {
      {"no result", nullptr, win::LoadStringText(IDS_VIEW_NO_RESULT), MB_ICONERROR, 0},
      {"a code the model knows", new CFakeResult(8200, "E105", "bad password"), known, MB_ICONERROR,
       8200},
      {"a code it does not", new CFakeResult(8200, "X42", "the line broke"), unknown,
       MB_ICONEXCLAMATION, 8200},
  };
  int errors = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = boxes.Requests().size();
    ClickQuery();
    requests.back()->Complete(c.result);
    ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
    ASSERT_EQ(boxes.Requests().size(), before + 1);
    EXPECT_EQ(boxes.Requests().back().text, c.text);
    EXPECT_EQ(boxes.Requests().back().flags & MB_ICONMASK, c.icon);
    EXPECT_EQ(view->codes.back(), c.code);
    if (c.result) ++errors;
    EXPECT_EQ(view->errors, errors);
  }
  EXPECT_EQ(view->results, 0);
  const std::string text = ReadLog();
  EXPECT_NE(text.find("CHECK_RESULT\tCode:X42 CodeMsg:the line broke"), std::string::npos) << text;
  EXPECT_NE(text.find("CHECK_RESULT\tCode:E105 CodeMsg:bad password"), std::string::npos);

  // A disabled frame (a modal dialog over it) hears nothing; the log still does.
  host.EnableWindow(FALSE);
  ClickQuery();
  requests.back()->Complete(new CFakeResult(8200, "X43", "later"));
  ASSERT_TRUE(PumpUntil([&] { return view->errors == errors + 1; }));
  host.EnableWindow(TRUE);
  EXPECT_EQ(boxes.Requests().size(), 3u);
  EXPECT_NE(ReadLog().find("Code:X43 CodeMsg:later"), std::string::npos);
}

TEST_F(ViewQueryCycleTest, NoAnswerWithinTheTimeOutEndsTheQuerySilentlyAndALateOneIsDropped) {
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  view->SetQueryTimeout(50);
  ClickQuery();
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));  // the time-out
  EXPECT_EQ(requests[0]->m_cancels, 1);
  EXPECT_EQ(view->GetPendingCount(), 0);
  EXPECT_FALSE(view->IsQueryLog());
  EXPECT_TRUE(boxes.Requests().empty());
  requests[0]->Complete(new CFakeResult(0, "", ""));  // it raced the cancellation
  PumpPosted(3);
  EXPECT_EQ(view->results, 0);
  EXPECT_TRUE(view->codes.empty());  // no result handling at all
}

TEST_F(ViewQueryCycleTest, ARequeryAskedWhileBusyGivesExactlyOneQueryAfterTheResult) {
  view->SetAutoQueryFlag(true);
  ClickQuery();
  ASSERT_EQ(requests.size(), 1u);
  // Notices while the query runs: each only marks the requery.
  for (int i = 0; i < 3; ++i) view->SendMessage(QOT_REQUERY, 0, 0);
  EXPECT_TRUE(view->IsRequeryPending());
  EXPECT_EQ(view->requests, 1);
  requests[0]->Complete(new CFakeResult(0, "", ""));
  ASSERT_TRUE(PumpUntil([&] { return requests.size() == 2; }));
  PumpPosted(3);
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_EQ(view->maxPending, 1);
  EXPECT_FALSE(view->IsRequeryPending());
  requests[1]->Complete(new CFakeResult(0, "", ""));
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
  PumpPosted(3);
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_EQ(view->results, 2);

  // A view without auto query hands the waiting requery to its own step instead.
  view->SetAutoQueryFlag(false);
  ClickQuery();
  view->SendMessage(QOT_REQUERY, 0, 0);
  requests.back()->Complete(new CFakeResult(0, "", ""));
  ASSERT_TRUE(PumpUntil([&] { return view->deferred == 1; }));
  PumpPosted(3);
  EXPECT_EQ(requests.size(), 3u);
}

TEST_F(ViewQueryCycleTest, CompletionsOfRequestsNoLongerPendingAreIgnoredAndStaleIdsEndTheQuery) {
  view->SetAutoQueryFlag(true);
  ClickQuery();
  ASSERT_EQ(requests.size(), 1u);
  // A new query drops the first one from the pending requests (without cancelling it).
  ASSERT_TRUE(view->StartQuery());
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(view->GetPendingCount(), 1);
  EXPECT_EQ(requests[0]->m_cancels, 0);
  requests[0]->Complete(new CFakeResult(0, "", ""));
  PumpPosted(3);
  EXPECT_EQ(view->results, 0);
  EXPECT_TRUE(Busy());  // the second one still runs
  // A completion context this view never made is not read.
  VIEW_QUERY_CONTEXT foreign{view, 2, 10};
  view->SendMessage(NXP_REQUEST_DONE_MESSAGE, 0, reinterpret_cast<LPARAM>(&foreign));
  PumpPosted(3);
  EXPECT_EQ(view->results, 0);

  // A result message for ids that are not pending still ends the query and serves a requery.
  view->SendMessage(QOT_REQUERY, 0, 0);
  EXPECT_TRUE(view->IsRequeryPending());
  view->SetQueryLog(1);
  view->SendMessage(QOM_QUERY_RESULT, 99, 99);
  EXPECT_FALSE(view->IsQueryLog());
  EXPECT_FALSE(view->IsRequeryPending());
  EXPECT_EQ(view->codes, std::vector<int>{0});
  ASSERT_TRUE(PumpUntil([&] { return requests.size() == 3; }));
  EXPECT_EQ(view->results, 0);
}

TEST_F(ViewQueryCycleTest, HidingTheViewCancelsItsQueryAndAHiddenParentDoesNot) {
  ClickQuery();
  ASSERT_EQ(requests.size(), 1u);
  view->SendMessage(WM_SHOWWINDOW, FALSE, 1);  // its parent closes or is covered
  EXPECT_TRUE(Busy());
  EXPECT_EQ(requests[0]->m_cancels, 0);
  view->ShowWindow(SW_HIDE);
  EXPECT_FALSE(Busy());
  EXPECT_EQ(requests[0]->m_cancels, 1);
  EXPECT_EQ(view->GetPendingCount(), 0);
}

TEST_F(ViewQueryCycleTest, TradeNoticesOfTheShownAccountsOfTheActiveServiceAskForARequery) {
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(1, "S1"), TestAccount(2, "F1")}));
  view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
  CScopedTradeSvcSettings settings;
  CActReportInfo market7;
  market7.statusCode = 7;
  market7.reportFlags = 0x3;
  settings.Get(CViewTradeService::kService)->SetActReportInfo(1, {market7});
  view->SetAutoQueryFlag(true);
  view->makeRequest = nullptr;  // each requery is counted and the view stays idle
  auto record = [](int type, const char* account, int kind) {
    TRADE_NOTIFY_RECORD r{};
    std::strcpy(r.szServiceID, CViewTradeService::kService);
    std::strcpy(r.szAccount, account);
    r.nAccType = kind;
    if (type == TRADE_NOTICE_MARKET) std::strcpy(r.market.szMarket, "07TW");
    return r;
  };
  struct Case {
    const char* name;
    int type;
    TRADE_NOTIFY_RECORD rec;
    int mask;
    bool requery;
  };
  TRADE_NOTIFY_RECORD status300 = record(TRADE_NOTICE_STATUS, "", 0);
  status300.status.nStatus = 300;
  TRADE_NOTIFY_RECORD status100 = status300;
  status100.status.nStatus = 100;
  TRADE_NOTIFY_RECORD status100Flag = status100;
  status100Flag.status.nFlag = 1;
  TRADE_NOTIFY_RECORD state1 = record(TRADE_NOTICE_STATE, "", 0);
  state1.state.nState = 1;
  TRADE_NOTIFY_RECORD state2 = state1;
  state2.state.nState = 2;
  TRADE_NOTIFY_RECORD otherService = record(TRADE_NOTICE_ORDERS, "S1", 1);
  std::strcpy(otherService.szServiceID, "OTHER");
  const Case cases[] = {
      {"status 300", TRADE_NOTICE_STATUS, status300, 1, true},
      {"status 100 without its flag", TRADE_NOTICE_STATUS, status100, 1, false},
      {"status 100 with its flag", TRADE_NOTICE_STATUS, status100Flag, 1, true},
      {"orders of the shown account", TRADE_NOTICE_ORDERS, record(2, "S1", 1), 1, true},
      {"matches of another account", TRADE_NOTICE_MATCHES, record(3, "F1", 2), 1, false},
      {"another service", TRADE_NOTICE_ORDERS, otherService, 1, false},
      {"a market of no account", TRADE_NOTICE_MARKET, record(1, "", 0), 1, true},
      {"a market the flag names", TRADE_NOTICE_MARKET, record(1, "S1", 1), 2, true},
      {"a market the flag does not name", TRADE_NOTICE_MARKET, record(1, "S1", 1), 4, false},
      {"one order, no mask", TRADE_NOTICE_ORDER, record(4, "S1", 1), 0, false},
      {"one order", TRADE_NOTICE_ORDER, record(4, "S1", 1), 5, true},
      {"orders", TRADE_NOTICE_ORDER_LIST, record(5, "S1", 1), 5, true},
      {"connection state 1", TRADE_NOTICE_STATE, state1, 1, true},
      {"connection state 2", TRADE_NOTICE_STATE, state2, 1, false},
      {"another type", 9, record(9, "S1", 1), 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->marketMask = c.mask;
    const int before = view->requests;
    view->SendMessage(NXP_TRADE_NOTIFY_MESSAGE, static_cast<WPARAM>(c.type),
                      reinterpret_cast<LPARAM>(&c.rec));
    PumpPosted();
    EXPECT_EQ(view->requests - before, c.requery ? 1 : 0);
  }
  // Several orders go through the flag's hook, one order through the record's.
  view->marketMask = 5;
  view->hooks.clear();
  const TRADE_NOTIFY_RECORD orders = record(5, "S1", 1), one = record(4, "S1", 1);
  view->SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER_LIST,
                    reinterpret_cast<LPARAM>(&orders));
  view->SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER, reinterpret_cast<LPARAM>(&one));
  PumpPosted();
  EXPECT_EQ(view->hooks, (std::vector<std::string>{"if", "record"}));
  // A notice without a record decides for itself, but for one or several orders.
  int before = view->requests;
  view->SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDERS, 0);
  PumpPosted();
  EXPECT_EQ(view->requests - before, 1);
  before = view->requests;
  view->SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_ORDER, 0);
  PumpPosted();
  EXPECT_EQ(view->requests, before);
  // Only the view its page shows counts notices.
  host.m_hCurrent = nullptr;
  view->SendMessage(NXP_TRADE_NOTIFY_MESSAGE, TRADE_NOTICE_STATUS,
                    reinterpret_cast<LPARAM>(&status300));
  PumpPosted();
  EXPECT_EQ(view->requests, before);
}

TEST_F(ViewQueryCycleTest, ThePageKeepsTheResultCacheOfTheViewsClass) {
  EXPECT_TRUE(view->FindCachedResults("CViewTest").empty());
  EXPECT_EQ(view->GetCachedResult("CViewTest", TRUE), nullptr);
  CResultCache* cache = view->GetCachedResult("CViewTest", FALSE);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->nKind, RESULT_CACHE_EMPTY);
  cache->strResult = "<Result/>";
  cache->strAccount = "S1";
  cache->nKind = RESULT_CACHE_QUERY;
  EXPECT_EQ(view->GetCachedResult("CViewTest", TRUE), cache);  // read only: as it is
  EXPECT_EQ(cache->strResult, "<Result/>");
  EXPECT_EQ(view->GetCachedResult("CViewTest", FALSE), cache);  // found and reset
  EXPECT_TRUE(cache->strResult.empty());
  EXPECT_EQ(cache->nKind, RESULT_CACHE_EMPTY);
  CResultCache* byId = view->GetCachedResultById("CViewTest", 3, 4, FALSE);
  ASSERT_NE(byId, nullptr);
  EXPECT_NE(byId, cache);
  EXPECT_EQ(view->GetCachedResultById("CViewTest", 3, 4, TRUE), byId);
  EXPECT_EQ(view->FindCachedResults("CViewTest").size(), 2u);
  EXPECT_EQ(view->GetCachedResult("CViewTest", TRUE), nullptr);  // two of them: none
}

}  // namespace
