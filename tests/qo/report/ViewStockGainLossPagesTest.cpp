// The realized and unrealized gain-and-loss pages: made by class name as the stock group's
// layout names them, each builds the selected account's address on the balance server's path.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qo/report/ViewRuvoStockGainLossPages.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qo/session/UidMgr.h"
#include "support/UiTest.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

// Checks which address and which login code each gain-and-loss page produces. SetUp gives the
// trade service one account whose trade key and ID number are known, and registers the service
// with the shared uid manager; TearDown takes that entry out again. The first test gives each page
// a window, chooses the account, sets a test host and presses the button, then compares the start
// of the address. The second makes the pages without a window and reads the login code's text from
// them.
class ViewStockGainLossPagesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(trade.Start(false));
    NXP_ACCOUNT_RECORD a = TestAccount(1, "S1");
    // The expected addresses carry t=12345, the part of the key after the ### mark.
    std::strcpy(a.szTradeKey, "PRE###12345");
    std::strcpy(a.szIDNO, "A123456789");
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({a}));
    GetUidMgrArray().AddTradeService(CViewTradeService::kService);
    ASSERT_TRUE(host.CreateTop(0, 0, 700, 500, WS_POPUP | WS_VISIBLE));
  }
  void TearDown() override {
    host.DestroyWindow();
    trade.Stop();
    GetUidMgrArray().ClearTradeService(CViewTradeService::kService, TRUE);
  }

  CViewTradeService trade;
  CTestQotHost host;
};

TEST_F(ViewStockGainLossPagesTest, EachPageQueriesItsOwnPathOnTheBalanceServer) {
  const struct {
    const char* cls;
    const char* path;
  } pages[] = {{"CViewRuvoStockRealizedGainLoss", "/BALR/list.asp?i=A123456789&t=12345&m="},
               {"CViewRuvoStockUnRealizedGainLoss", "/BALU/list.asp?i=A123456789&t=12345&m="}};
  for (const auto& page : pages) {
    CRuntimeClass* cls = CRuntimeClass::FromName(page.cls);
    ASSERT_NE(cls, nullptr) << page.cls;
    auto* view = dynamic_cast<CViewRuvoRealTimeStockGainLoss*>(cls->CreateObject());
    ASSERT_NE(view, nullptr) << page.cls;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 600, 400), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->SendMessage(WM_INITIALUPDATE);
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
    view->GetAccountCombo()->SetCurSel(0);
    // Set before the button is pressed, because the address is built from this host at the press.
    view->SetOutsideLoginHost("bal.test");
    view->SendMessage(WM_COMMAND, MAKEWPARAM(743, BN_CLICKED), 0);
    const std::string head = std::string("https://bal.test") + page.path;
    // Searching backwards from position 0 can match at the very start only, so this is a prefix
    // test; whatever follows m= is left open.
    EXPECT_EQ(view->GetAddress().rfind(head, 0), 0u) << view->GetAddress();
    view->DestroyWindow();
  }
}

TEST_F(ViewStockGainLossPagesTest, TheBalancePagesLoginCodeCarriesThePasswordTheRealTimePagesTheUser) {
  CLoginInfo* login = GetLoginInfo();
  ASSERT_NE(login, nullptr);
  // The login record is shared, so it is copied before the test values go in and written back
  // after the loop.
  const CLoginInfo saved = *login;
  login->Name("user1");
  login->Password("secret1");
  const struct {
    const char* cls;
    const char* plain;
  } pages[] = {{"CViewRuvoStockRealizedGainLoss", "secret1"},
               {"CViewRuvoStockUnRealizedGainLoss", "secret1"},
               {"CViewRuvoRealTimeStockGainLoss", "user1"}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.cls);
    // The cast works for all three names because the real-time page's class is the common base. No
    // window is made, so the object is deleted by hand.
    auto* view =
        dynamic_cast<CViewRuvoRealTimeStockGainLoss*>(CRuntimeClass::FromName(page.cls)->CreateObject());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetLoginCodeText(), page.plain);
    delete view;
  }
  *login = saved;
}

}  // namespace
