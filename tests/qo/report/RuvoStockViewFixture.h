#pragma once
// A fixture for the edition's stock account views against the loopback broker: the view is made
// by class name as the trade page's layout names it, in a shown host, on view type 0, with the
// trade service connected and the given accounts listed.

#include <gtest/gtest.h>

#include <vector>

#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Module.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

template <class View>
class RuvoStockViewFixture : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  void TearDown() override {
    host.DestroyWindow();
    trade.Stop();
    resources.Unload();
  }
  // The view of the class, its host of the size (the view 20 pixels less each way).
  void StartView(const char* className, const std::vector<NXP_ACCOUNT_RECORD>& accounts,
                 int width, int height) {
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(accounts));
    ASSERT_TRUE(host.CreateTop(0, 0, width, height, WS_POPUP | WS_VISIBLE));
    CRuntimeClass* cls = CRuntimeClass::FromName(className);
    ASSERT_NE(cls, nullptr);
    view = dynamic_cast<View*>(cls->CreateObject());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, width - 20, height - 20), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->SetViewType(0);
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
    view->SendMessage(WM_INITIALUPDATE);
    view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
  }
  bool Busy() { return !view->GetQueryButton()->IsWindowEnabled(); }

  CResourceLibrary resources;
  CViewTradeService trade;
  CTestQotHost host;
  View* view = nullptr;  // deletes itself with its window
};
