// The edition's personal information page against the loopback broker: made by class name as
// the trade page's layout names it, its query shows the broker's account page of the chosen
// account; a disconnection empties it. The request block carries the identity number cut to fit.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qo/report/RuvoViewStockPersonalInfo.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Module.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

class RuvoViewStockPersonalInfoTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  // The host window goes first and takes its child view with it, so no page is left on screen when
  // the service stops and the strings are unloaded. gtest also runs this after a SetUp that failed
  // half way.
  void TearDown() override {
    host.DestroyWindow();
    trade.Stop();
    resources.Unload();
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  CTestQotHost host;
};

TEST_F(RuvoViewStockPersonalInfoTest, TheQueryShowsTheBrokersAccountPage) {
  tsbroker::CBrokerOptions options;
  options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
  ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
  ASSERT_NO_FATAL_FAILURE(
      trade.SetAccounts({TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId)}));
  ASSERT_TRUE(host.CreateTop(0, 0, 900, 500, WS_POPUP | WS_VISIBLE));
  CRuntimeClass* cls = CRuntimeClass::FromName("CRuvoViewStockPersonalInfo");
  ASSERT_NE(cls, nullptr);
  auto* view = dynamic_cast<CRuvoViewStockPersonalInfo*>(cls->CreateObject());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 480), &host,
                           AFX_IDW_PANE_FIRST, nullptr));
  view->SetViewType(0);
  view->ShowWindow(SW_SHOW);
  host.m_hCurrent = view->m_hWnd;
  view->SendMessage(WM_INITIALUPDATE);
  // Tells the page that the service is up. The query button may still be disabled when this
  // returns, so the test then pumps messages until it is enabled.
  view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
  ASSERT_TRUE(PumpUntil([&] { return view->GetQueryButton()->IsWindowEnabled(); }));
  // The command goes straight to the view, so a disabled button would not hold it back; only the
  // wait above keeps the click from coming too early.
  view->SendMessage(WM_COMMAND,
                    MAKEWPARAM(CRuvoViewStockPersonalInfo::kQueryId, BN_CLICKED),
                    reinterpret_cast<LPARAM>(view->GetQueryButton()->m_hWnd));
  // Both parts are needed: the login id shows that the account's page has arrived, the enabled
  // button that the query is over. On a timeout the HTML shown so far is printed.
  ASSERT_TRUE(PumpUntil([&] {
    return view->GetShownHtml().find(CViewTradeService::kLoginId) != std::string::npos &&
           view->GetQueryButton()->IsWindowEnabled();
  })) << view->GetShownHtml();
  view->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  // Checked without pumping messages, so the page has to be emptied inside the service call
  // itself.
  EXPECT_EQ(view->GetShownHtml(), "");
}

TEST(RuvoStockPersonalInfoRulesTest, TheRequestBlockCarriesTheIdentityNumberCutToFit) {
  // No account is allowed and gives an empty text.
  EXPECT_EQ(MakeAccountHtmInfo(nullptr).szText[0], '\0');
  NXP_ACCOUNT_RECORD account{};
  std::strcpy(account.szIDNO, "A123456789");
  NXP_QueryAccountHtm_INFO info = MakeAccountHtmInfo(&account);
  EXPECT_EQ(info.cFlag, '\0');
  EXPECT_STREQ(info.szText, "A123456789");
  std::memset(account.szIDNO, 'x', sizeof account.szIDNO);  // no end inside the field
  info = MakeAccountHtmInfo(&account);
  // The text is cut one byte short of its field so that the terminating zero still fits.
  EXPECT_EQ(std::strlen(info.szText), sizeof info.szText - 1);
}

}  // namespace
