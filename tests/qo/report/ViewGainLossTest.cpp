// The real-time gain-and-loss web view: the request GUID's form, the account-number part, the
// address filled with encoded values (and a format with other directives refused), and the view:
// the built-in address of the selected account, a fresh GUID per query, no rebuild on an account
// change, nothing without an address format or host, the blank page after a disconnection.

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include "qo/report/ViewRuvoRealTimeStockGainLoss.h"
#include "qo/session/UidMgr.h"
#include "support/UiTest.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "web/WebView.h"

namespace {

TEST(GainLossRulesTest, TheGuidHasItsGroupsAndIsNewEachTime) {
  const uint8_t bytes[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                             0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
  EXPECT_EQ(FormatGainLossGuid(bytes), "01234567-89AB-cdef-FEDC-BA9876543210");
  const std::string a = MakeGainLossGuid(), b = MakeGainLossGuid();
  EXPECT_NE(a, b);
  const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-[0-9a-f]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
  EXPECT_TRUE(std::regex_match(a, form)) << a;
  EXPECT_TRUE(std::regex_match(b, form)) << b;
}

TEST(GainLossRulesTest, TheAccountPartFollowsTheFirstHashes) {
  const std::pair<const char*, const char*> cases[] = {
      {"AB###12345", "12345"}, {"a###b###c", "b###c"}, {"9812345", "12345"}, {"98", ""}, {"", ""}};
  for (const auto& [number, part] : cases) EXPECT_EQ(GainLossAccountPart(number), part) << number;
}

TEST(GainLossRulesTest, ValuesGoIntoTheFormatEncodedAndOtherDirectivesAreRefused) {
  const std::string format = BuiltInGainLossFormat("ol.test");
  EXPECT_EQ(format,
            "https://ol.test/TSWeb/loginForOutside.asp?i=%s&t=%s&m=%s&linkName=C0305&source=d");
  EXPECT_EQ(FillGainLossAddress(format, "A1", "12345", "G"),
            "https://ol.test/TSWeb/loginForOutside.asp?i=A1&t=12345&m=G&linkName=C0305&source=d");
  // A value cannot add parameters of its own.
  const std::string filled = FillGainLossAddress("x?i=%s", "1&admin=1", "", "");
  EXPECT_EQ(filled.find("&admin"), std::string::npos) << filled;
  EXPECT_EQ(FillGainLossAddress("p?a=%s&b=%d", "1", "2", "3"), "");
  EXPECT_EQ(FillGainLossAddress("100%%?a=%s", "1", "", ""), "100%?a=1");
  EXPECT_EQ(BuiltInGainLossFormat(""), "");
}

class ViewGainLossTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(trade.Start(false));
    NXP_ACCOUNT_RECORD a = TestAccount(1, "S1");
    std::strcpy(a.szTradeKey, "PRE###12345");
    std::strcpy(a.szIDNO, "A123456789");
    NXP_ACCOUNT_RECORD b = TestAccount(1, "S2");
    std::strcpy(b.szTradeKey, "7754321");
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({a, b}));
    GetUidMgrArray().AddTradeService(CViewTradeService::kService);
    ASSERT_TRUE(host.CreateTop(0, 0, 700, 500, WS_POPUP | WS_VISIBLE));
    view = new CViewRuvoRealTimeStockGainLoss;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 600, 400), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->SendMessage(WM_INITIALUPDATE);
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
  }
  void TearDown() override {
    host.DestroyWindow();
    trade.Stop();
    GetUidMgrArray().ClearTradeService(CViewTradeService::kService, TRUE);
  }
  void Query() { view->SendMessage(WM_COMMAND, MAKEWPARAM(743, BN_CLICKED), 0); }
  void Select(int index) {
    view->GetAccountCombo()->SetCurSel(index);
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_ACCOUNT_COMBO, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(view->GetAccountCombo()->m_hWnd));
  }

  CViewTradeService trade;
  CTestQotHost host;
  CViewRuvoRealTimeStockGainLoss* view = nullptr;
};

TEST_F(ViewGainLossTest, AQueryBuildsTheSelectedAccountsAddressWithAFreshGuid) {
  ASSERT_NE(view->GetBrowser(), nullptr);
  // Nothing dropped on the page takes it elsewhere.
  EXPECT_FALSE(view->GetBrowser()->IsDropTarget());
  ASSERT_NE(view->GetAccountCombo(), nullptr);
  ASSERT_EQ(view->GetAccountCombo()->GetCount(), 2);
  // Without an address format or an outside-login host there is no page to show.
  Select(0);
  Query();
  EXPECT_EQ(view->GetAddress(), "");
  EXPECT_TRUE(view->GetQueryButton()->IsWindowEnabled());

  view->SetOutsideLoginHost("ol.test");
  Query();
  const std::string first = view->GetAddress();
  const std::string head = "https://ol.test/TSWeb/loginForOutside.asp?i=A123456789&t=12345&m=";
  ASSERT_EQ(first.rfind(head, 0), 0u) << first;
  EXPECT_NE(first.find("&linkName=C0305&source=d"), std::string::npos);
  EXPECT_TRUE(view->GetQueryButton()->IsWindowEnabled()) << "enabled again after the query";
  Query();
  EXPECT_NE(view->GetAddress(), first) << "a new GUID for every query";
  EXPECT_EQ(view->GetAddress().rfind(head, 0), 0u);

  // Another account waits for the next query; its number without hashes loses two characters.
  const std::string shown = view->GetAddress();
  Select(1);
  EXPECT_EQ(view->GetAddress(), shown);
  Query();
  EXPECT_NE(view->GetAddress().find("?i=&t=54321&m="), std::string::npos) << view->GetAddress();

  // A disconnection shows the blank page, also once the service's login records are gone.
  ASSERT_NE(view->GetBrowser()->GetUrl(), "about:blank");
  GetUidMgrArray().ClearTradeService(CViewTradeService::kService, TRUE);
  view->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(view->GetAddress(), "about:blank");
  EXPECT_EQ(view->GetBrowser()->GetUrl(), "about:blank");
}

}  // namespace
