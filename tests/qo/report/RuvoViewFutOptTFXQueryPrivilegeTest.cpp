// The edition's futures and options account equity page: the currencies its settings offer,
// the request record, and the road through the loopback broker: the account's statement shown
// as the server's page with its equity and margin.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "feed/Messages.h"
#include "qo/base/QovNotices.h"
#include "qo/base/StockMgrLink.h"
#include "support/NullStockMgrLink.h"
#include "qo/report/RuvoViewFutOptTFXQueryPrivilege.h"
#include "NXProxy2/TradeSrvObject.h"
#include "qoTrade/DealMgr.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

// Knows a name for USD alone and returns empty text for any other code, so the table below can
// tell an item named by the callback from one that nobody names.
std::string PrivilegeTestName(const std::string& code, void*) {
  return code == "USD" ? "美元" : std::string();
}

TEST(PrivilegeRulesTest, CurrencyItemsTakeTheirNameOrTheServicesAndNamelessOnesAreLeftOut) {
  struct Case {
    // In the first row NTD keeps its own name, USD has an equals sign but no name and so asks the
    // callback, and JPY gets no name from either and is dropped. In the last row "=x" has a name
    // but no code and is dropped too.
    const char* text;
    std::vector<std::pair<std::string, std::string>> list;
  } const cases[] = {
      {"NTD=台幣,USD=,JPY", {{"NTD", "台幣"}, {"USD", "美元"}}},
      {"USD", {{"USD", "美元"}}},
      {"", {}},
      {"=x,,HKD=港幣", {{"HKD", "港幣"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParsePrivilegeCurrencies(c.text, &PrivilegeTestName, nullptr), c.list);
  }
}

TEST(PrivilegeRulesTest, TheRequestCarriesTodayAndACodeOfAtMostFiveCharacters) {
  NXP_TFX_QUERYPrivilege_INFO info{};
  ASSERT_TRUE(MakePrivilegeInfo("NTD", info));
  EXPECT_STREQ(info.szItem, "NTD");
  // The date is one number in year, month, day order, so a plain comparison shows that a real day
  // was filled in.
  EXPECT_GT(info.nDate, 20000101);
  EXPECT_TRUE(MakePrivilegeInfo("ABCDE", info));
  // Six characters are refused outright, not cut to five; a shortened code would ask for another
  // currency.
  EXPECT_FALSE(MakePrivilegeInfo("ABCDEF", info));
  EXPECT_FALSE(MakePrivilegeInfo("", info));
}

// The hub's list manager, with the trading accounts' lists the test sets.
struct PrivilegeListHub : CNullStockMgrLink {
  CQOSymbolListMgr* GetSymbolListMgr() const override { return lists; }
  // Not owned. The test that sets it points it at a local object and must set it back to null
  // before that object goes.
  CQOSymbolListMgr* lists = nullptr;
};
// Global because the link source is a plain function pointer and cannot carry an object with it.
PrivilegeListHub g_privilegeHub;
IStockMgrLink* PrivilegeHubSource() { return &g_privilegeHub; }

TEST(PrivilegeRulesTest, OnlyAWholeItemOfTheListTextIsASymbolOfTheLists) {
  const char* lists = "TXFA7,2330.TW,MXFB7";
  struct Case {
    const char* symbol;
    bool found;
  } cases[] = {{"TXFA7", true}, {"MXFB7", true}, {"2330.TW", true},
               {"TXF", false},  {"2330", false}, {"", false}};
  for (const Case& c : cases)
    EXPECT_EQ(IsPrivilegeListSymbol(lists, c.symbol), c.found) << c.symbol;
  EXPECT_FALSE(IsPrivilegeListSymbol("", "TXFA7"));
}

class PrivilegeBrokerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure inside a called function returns from that function alone; this macro makes
    // SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 500, WS_POPUP | WS_VISIBLE));
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    // Set once the start has succeeded. TearDown also runs after a SetUp that stopped early, and
    // it stops the service only when this is true.
    started = true;
    ASSERT_NO_FATAL_FAILURE(
        trade.SetAccounts({TestAccount(2, kPrivAccount)}));
    // The connector serves the futures pages of a broker with that market.
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    connector->GetMarketFlags(&savedFlags);
    // The futures bit is added to the saved flags, so markets already switched on stay on.
    connector->SetMarketFlags(savedFlags | kFuturesMarketFlag);
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
  }
  static constexpr int kFuturesMarketFlag = 2;
  int savedFlags = 0;
  void TearDown() override {
    // The page is a child of the host and goes with it, while the trade service and the resources
    // it uses are still there.
    host.DestroyWindow();
    StockMgr()->Fini();
    // The connector outlives the test: the tests after it find its markets as they were.
    if (ITradeSrvObject* connector = NXPGetTradeSrvObject()) connector->SetMarketFlags(savedFlags);
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  CRuvoViewFutOptTFXQueryPrivilege* Make() {
    auto* v = new CRuvoViewFutOptTFXQueryPrivilege;
    // A fatal assertion cannot be used in a function that returns a value, so a failed creation is
    // reported here without stopping.
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 480), &host, AFX_IDW_PANE_FIRST,
                          nullptr));
    v->OnInitialUpdate();
    v->ShowWindow(SW_SHOW);
    host.m_hCurrent = v->m_hWnd;
    return v;
  }
  static constexpr const char* kPrivAccount = "A987654321-F";
  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CTestQotHost host;
};

TEST_F(PrivilegeBrokerTest, TheQueryShowsTheAccountsStatementWithItsEquityAndMargin) {
  auto* v = Make();
  ASSERT_GT(v->GetCurrencyCombo()->GetCount(), 0) << "the service's currencies are offered";
  ASSERT_TRUE(v->SelectAccountInCombo(kPrivAccount, FALSE));
  // Lets anything the account choice posted run first; otherwise the empty page checked next would
  // prove nothing.
  PumpPosted();
  EXPECT_TRUE(v->GetShownHtml().empty()) << "without a refresh period only the button asks";
  v->SendMessage(WM_COMMAND, MAKEWPARAM(CRuvoViewFutOptTFXQueryPrivilege::kQueryId, BN_CLICKED),
                 0);
  // The click returns before the broker has answered, so messages are pumped until the statement
  // arrives.
  ASSERT_TRUE(PumpUntil([&] { return !v->GetShownHtml().empty(); }));
  const std::string html = v->GetShownHtml();
  EXPECT_NE(html.find(kPrivAccount), std::string::npos) << html;
  EXPECT_NE(html.find("Equity 1000000.00"), std::string::npos) << html;
  EXPECT_NE(html.find("Margin 0.00"), std::string::npos) << html;
  EXPECT_EQ(v->GetRequestAccount(), kPrivAccount);

  // The button is disabled while a query runs. Waiting for it here keeps the check after the
  // requery from seeing the state of the first query.
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));

  // A requery without a refresh period asks nothing; a lost service empties the page.
  v->SendMessage(QOT_REQUERY, 0, 0);
  EXPECT_TRUE(v->GetQueryButton()->IsWindowEnabled());
  v->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_TRUE(v->GetShownHtml().empty());

  CRuntimeClass* cls = CRuntimeClass::FromName("CRuvoViewFutOptTFXQueryPrivilege");
  ASSERT_NE(cls, nullptr);
  // This object never gets a window to delete it, so the unique_ptr does.
  std::unique_ptr<CObject> made(cls->CreateObject());
  EXPECT_NE(dynamic_cast<CViewTitleBase*>(made.get()), nullptr);
}

TEST_F(PrivilegeBrokerTest, ATradeLoginOrHoldingsNoticeMakesTheNextRefreshTickAsk) {
  auto* v = Make();
  ASSERT_TRUE(v->SelectAccountInCombo(kPrivAccount, FALSE));
  PumpPosted();
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  v->SendMessage(QOV_NOTIFY_MESSAGE, QOV_NOTIFY_SYS_MESSAGE, 0);
  EXPECT_FALSE(v->IsRefreshDue()) << "a notice of no account change";
  // The timer message is sent by hand, so the test does not depend on a real timer period.
  v->SendMessage(WM_TIMER, CRuvoViewFutOptTFXQueryPrivilege::kRefreshTimer, 0);
  PumpPosted();
  EXPECT_TRUE(v->GetShownHtml().empty()) << "a tick with nothing due asks nothing";
  for (WPARAM notice : {WPARAM{QOV_NOTIFY_TRADE_LOGIN}, WPARAM{QOV_NOTIFY_TRADE_HOLDINGS}}) {
    // A notice just marks the refresh as due; the question to the broker waits for the next tick.
    v->SendMessage(QOV_NOTIFY_MESSAGE, notice, 0);
    EXPECT_TRUE(v->IsRefreshDue()) << notice;
  }
  v->SendMessage(WM_TIMER, CRuvoViewFutOptTFXQueryPrivilege::kRefreshTimer, 0);
  // The tick uses up the mark, so one change leads to one question.
  EXPECT_FALSE(v->IsRefreshDue());
  ASSERT_TRUE(PumpUntil([&] { return !v->GetShownHtml().empty(); }));
  EXPECT_NE(v->GetShownHtml().find(kPrivAccount), std::string::npos);
}

TEST_F(PrivilegeBrokerTest, ATickOfASymbolTheAccountsHoldMarksARefresh) {
  CQOSymbolListMgr lists;
  ASSERT_TRUE(lists.Init(""));
  // The middle entry is a heading inside the list, not a symbol; the joined text expected below
  // leaves it out.
  lists.SetTradeLists({{"TS_1", "期貨", {"TXFA7", "持倉:", "MXFB7"}}});
  g_privilegeHub.lists = &lists;
  // The program's hub comes back whatever happens below.
  struct CHubBack {
    // Holds the source that was set before. This guard is declared after the lists, so it is
    // destroyed first and the hub never points at a dead list manager.
    StockMgrLinkSource program = SetStockMgrLinkSource(&PrivilegeHubSource);
    ~CHubBack() {
      SetStockMgrLinkSource(program);
      g_privilegeHub.lists = nullptr;
    }
  } back;
  auto* v = Make();
  EXPECT_EQ(v->GetSymbolLists(), "TXFA7,MXFB7") << "read when the currencies are filled";
  struct Case {
    WPARAM kind;
    const char* symbol;
    bool due;
  } cases[] = {{5, "2330.TW", false}, {3, "TXFA7", false}, {5, "", false}, {5, "TXFA7", true}};
  for (const Case& c : cases) {
    // The symbol travels as a bare pointer, which is fine because SendMessage returns after the
    // page has handled it.
    v->SendMessage(WM_MV_NOTIFY, c.kind, reinterpret_cast<LPARAM>(c.symbol));
    EXPECT_EQ(v->IsRefreshDue(), c.due) << c.kind << " " << c.symbol;
  }
  // A holdings notice reads the lists again.
  lists.SetTradeLists({{"TS_1", "期貨", {"TXFC7"}}});
  v->SendMessage(QOV_NOTIFY_MESSAGE, QOV_NOTIFY_TRADE_HOLDINGS, 0);
  EXPECT_EQ(v->GetSymbolLists(), "TXFC7");
  // Destroyed here and not in TearDown, because the local lists and the test hub are gone by then.
  v->DestroyWindow();
}

}  // namespace
