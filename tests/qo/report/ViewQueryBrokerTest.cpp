// The query cycle against the loopback broker through the trading proxy and the broker
// connector, as a query view runs it: the order list of the selected account comes back as rows;
// a broker that does not answer lets the query time out, a requery asked for meanwhile waits,
// never a second request, and the late answer never fills rows; a broker that refuses or a
// connection that drops is told to the user with the broker's code.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qoTrade/DealMgr.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

class ViewQueryBrokerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  void TearDown() override {
    host.DestroyWindow();
    for (ITSRequest* r : sent) r->Release();
    trade.Stop();
    resources.Unload();
  }
  // The broker with its accounts file, the login, the one account with its password, and a view
  // that queries the account's orders of the day.
  void Start(const std::string& accountPassword) {
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    ASSERT_NO_FATAL_FAILURE(
        trade.SetAccounts({TestAccount(1, CViewTradeService::kLoginId)}, 2, accountPassword));
    ASSERT_TRUE(host.CreateTop(0, 0, 800, 500, WS_POPUP | WS_VISIBLE));
    view = new CTestTitleView;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 780, 480), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
    view->SendMessage(WM_INITIALUPDATE);
    view->makeRequest = [this](CTestTitleView& v) { return MakeOrderQuery(v); };
    view->onResult = [this](ITSResult* result) {
      rows.clear();
      ITSResultRecords* records = nullptr;
      if (!NXPResult_QueryOrder(result, &records)) return FALSE;
      for (int i = 0; i < records->GetCount(); ++i)
        rows.push_back(static_cast<const NXP_QUERYORDER_RECORD*>(records->GetRecord(i))->szOrderNo);
      records->Release();
      return TRUE;
    };
  }
  // As a query view's request: the order query of the selected account, sent with the view as
  // its target and kept pending.
  BOOL MakeOrderQuery(CTestTitleView& v) {
    ITSObject* object = DealMgr()->GetTSObject();
    if (!object) return FALSE;
    NXP_QUERY_INFO info{};
    info.nFlag = 1;
    ITSRequest* request = nullptr;
    NXP_ACCOUNT_INFO account{};
    bool made = NXPRequest_QueryOrder(object, &request, &info) && request &&
                v.BuildSelectedAccountInfo(object, &account) &&
                request->AddAccInfo(&account) >= 0 && SendRequestAsync(&v, request);
    std::memset(&account, 0, sizeof account);
    if (made) {
      v.AddPendingRequest(request);
      request->AddRef();
      sent.push_back(request);
    }
    if (request) request->Release();
    object->Release();
    return made ? TRUE : FALSE;
  }
  void PlaceOrder() {
    const tsbroker::CBrokerOrderRequest order = CViewTradeService::BuyOrder();
    tsbroker::CBrokerOrder placed;
    ASSERT_EQ(trade.Broker().Book().Place(order, &placed), "");
    placedNo = placed.orderNo;
  }
  void ClickQuery() {
    view->SendMessage(WM_COMMAND, MAKEWPARAM(CTestTitleView::kQueryId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetQueryButton()->m_hWnd));
  }
  bool Busy() { return !view->GetQueryButton()->IsWindowEnabled(); }

  CResourceLibrary resources;
  CViewTradeService trade;
  CTestQotHost host;
  CTestTitleView* view = nullptr;  // deletes itself with its window
  std::vector<ITSRequest*> sent;   // one reference each
  std::vector<std::string> rows;
  std::string placedNo;
};

TEST_F(ViewQueryBrokerTest, TheOrdersOfTheSelectedAccountBecomeTheViewsRows) {
  ASSERT_NO_FATAL_FAILURE(Start(CViewTradeService::kPassword));
  ASSERT_NO_FATAL_FAILURE(PlaceOrder());
  ClickQuery();
  EXPECT_TRUE(Busy());
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
  EXPECT_EQ(view->codes, std::vector<int>{0});
  EXPECT_EQ(rows, std::vector<std::string>{placedNo});
}

TEST_F(ViewQueryBrokerTest, ASilentBrokerTimesTheQueryOutAndItsLateAnswerFillsNoRows) {
  ASSERT_NO_FATAL_FAILURE(Start(CViewTradeService::kPassword));
  ASSERT_NO_FATAL_FAILURE(PlaceOrder());
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  // The minute of the query, made short: what ends the wait is the view's own timer.
  view->SetQueryTimeout(300);
  trade.Broker().SetFault(tsbroker::CBrokerFault::Silent);
  ClickQuery();
  ASSERT_EQ(sent.size(), 1u);
  // Requeries while the broker keeps silent wait for the query; none sends a second request.
  view->SendMessage(QOT_REQUERY, 0, 0);
  view->SendMessage(QOT_REQUERY, 0, 0);
  EXPECT_TRUE(view->IsRequeryPending());
  EXPECT_EQ(sent.size(), 1u);
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
  EXPECT_EQ(view->GetPendingCount(), 0);
  EXPECT_TRUE(boxes.Requests().empty());  // a time-out is silent
  EXPECT_EQ(view->results, 0);
  EXPECT_TRUE(rows.empty());

  // The next query is answered (the broker's fault was for one post only).
  ClickQuery();
  ASSERT_EQ(sent.size(), 2u);
  ASSERT_TRUE(PumpUntil([&] { return view->results == 1; }));
  EXPECT_EQ(rows, std::vector<std::string>{placedNo});
  EXPECT_EQ(view->maxPending, 1);
  EXPECT_EQ(view->deferred, 1);  // the requery that waited, handed to the view without auto query

  // The silent post ends when the broker stops; its answer reaches no row.
  trade.Broker().Stop();
  ASSERT_TRUE(PumpUntil([&] { return !sent[0]->IsBusy(); }));
  PumpPosted(3);
  EXPECT_EQ(view->results, 1);
  EXPECT_EQ(rows, std::vector<std::string>{placedNo});
  EXPECT_FALSE(Busy());
}

TEST_F(ViewQueryBrokerTest, ARefusalOrADroppedConnectionIsToldWithTheBrokersCode) {
  ASSERT_NO_FATAL_FAILURE(Start("not-the-password"));
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  std::string refused;
  ASSERT_TRUE(DealMgr()->XferErrorCode(std::string("E105"), refused));
  ClickQuery();
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text, refused);
  EXPECT_EQ(boxes.Requests()[0].flags & MB_ICONMASK, MB_ICONERROR);
  EXPECT_EQ(view->errors, 1);
  EXPECT_EQ(view->results, 0);
  ASSERT_EQ(view->codes.size(), 1u);
  EXPECT_NE(view->codes[0], 0);

  trade.Broker().SetFault(tsbroker::CBrokerFault::Drop);
  ClickQuery();
  ASSERT_TRUE(PumpUntil([&] { return view->errors == 2; }));
  ASSERT_EQ(boxes.Requests().size(), 2u);
  // No text of the model's for a dropped line: the code and the connector's words.
  EXPECT_EQ(boxes.Requests()[1].text.rfind(win::LoadStringText(IDS_VIEW_RESULT_CODE) + ":", 0), 0u)
      << boxes.Requests()[1].text;
  EXPECT_EQ(boxes.Requests()[1].flags & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_EQ(view->results, 0);
}

}  // namespace
