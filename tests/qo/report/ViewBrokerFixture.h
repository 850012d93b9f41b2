#pragma once
// Fixtures of the account-page tests: a test with the resource library loaded, and one that
// also runs the pages through the proxy and the connector to the loopback broker, in a host
// window.

#include <gtest/gtest.h>

#include <vector>

#include "NXProxy2/TradeSrvObject.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

class ResourceUiTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  void TearDown() override { resources.Unload(); }
  CResourceLibrary resources;
};

class BrokerViewTest : public UiTest {
 protected:
  // The broker started with the service's login and these accounts; with bFutures the
  // connector serves the futures pages too. Call through ASSERT_NO_FATAL_FAILURE.
  void StartBroker(const std::vector<NXP_ACCOUNT_RECORD>& accounts, bool bFutures) {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 500, WS_POPUP | WS_VISIBLE));
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(accounts));
    if (bFutures) {
      ITradeSrvObject* connector = NXPGetTradeSrvObject();
      ASSERT_NE(connector, nullptr);
      connector->GetMarketFlags(&savedFlags);
      connector->SetMarketFlags(savedFlags | kFuturesMarketFlag);
      futures = true;
    }
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
  }
  void TearDown() override {
    host.DestroyWindow();
    StockMgr()->Fini();
    // The connector outlives the test: the tests after it find its markets as they were.
    if (futures)
      if (ITradeSrvObject* connector = NXPGetTradeSrvObject())
        connector->SetMarketFlags(savedFlags);
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  // A page made in the host as the account tab makes it.
  template <class View>
  View* MakeView(int nViewType) {
    auto* v = new View;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 480), &host, AFX_IDW_PANE_FIRST,
                          nullptr));
    v->SetViewType(nViewType);
    v->OnInitialUpdate();
    v->ShowWindow(SW_SHOW);
    host.m_hCurrent = v->m_hWnd;
    return v;
  }
  static constexpr int kFuturesMarketFlag = 2;
  int savedFlags = 0;
  bool futures = false;
  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CTestQotHost host;
};
