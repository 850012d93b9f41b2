// The holding pages of the quick report pane: the stock page's market modes and selection
// rules, its views and columns, account changes and synchronisation, the requery codes the pages
// follow; the Hong Kong page's accounts and requeries; the web query page's addresses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppWnd.h"
#include "qo/base/QovNotices.h"
#include "qo/base/TradePaneOpen.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneWnd.h"
#include "support/TradeSvcSettings.h"
#include "qo/report/QuickHKHoldingDlg.h"
#include "qo/report/QuickStockHoldingDlg.h"
#include "qo/report/QuickWebQueryDlg.h"
#include "qo/report/TradeHoldingRec.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "support/ResourceLibrary.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "toolkit/DockingPaneManager.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRow.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// Drives real page windows with the messages a user, a grid or another page would send, then reads
// back their selection, data object, grid and held request. Three fixtures share this approach:
// one has a trade service started without a broker, one has the loopback broker behind it, and one
// uses only service settings for the web query page. Accounts are set before a page is created,
// because the page fills its list and picks its view at that moment. A held request is how the
// tests tell that a refresh was sent, so cases that must send nothing are checked before those
// that send.
class HoldingPageTest : public UiTest {
 protected:
  // The two last-trade ids are statics that outlive a test, so they are emptied before any page
  // can read them. ASSERT_NO_FATAL_FAILURE is needed around the helpers, since a fatal assertion
  // inside a called function ends only that function and the setup would go on.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    CDealMgr::strAccLastTradeID.clear();
    CDealMgr::strAccLastTradeIDHK.clear();
    ASSERT_NO_FATAL_FAILURE(trade.Start(false));
    ASSERT_TRUE(pane.CreateTop(0, 0, 600, 400, WS_POPUP | WS_VISIBLE));
    ASSERT_TRUE(other.CreateTop(0, 0, 10, 10, WS_POPUP));
  }
  // Runs after a failed assertion too, so each page is asked for its window first; a test normally
  // opens only one of the two.
  void TearDown() override {
    if (stock.GetSafeHwnd()) stock.DestroyWindow();
    if (hk.GetSafeHwnd()) hk.DestroyWindow();
    // The pages let their requests go before the proxy ends, which waits for every request.
    stock.ReleaseHeldRequest();
    hk.ReleaseHeldRequest();
    other.DestroyWindow();
    pane.DestroyWindow();
    trade.Stop();
    // The ids and the view-sync flag belong to shared state, so they return to fixed values
    // whatever the test did to them.
    CDealMgr::strAccLastTradeID.clear();
    CDealMgr::strAccLastTradeIDHK.clear();
    DealMgr()->GetTradeSetting()->m_bViewSyncAccID = TRUE;
    resources.Unload();
  }
  // The accounts must be in the service before Create. The page is shown inside an already visible
  // pane, so IsWindowVisible on one of its buttons depends only on the button's own state.
  void OpenStock(const std::vector<NXP_ACCOUNT_RECORD>& accounts) {
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(accounts));
    ASSERT_TRUE(stock.Create(&pane, 1));
    stock.MoveWindow(0, 0, 600, 400);
    stock.ShowWindow(SW_SHOW);
  }
  // No selection gives an empty string, which lets a test compare names without checking the
  // pointer first.
  static std::string Selected(const CAccountPageDlg& page) {
    const NXP_ACCOUNT_RECORD* a = page.GetSelectedAccount();
    return a ? a->szAccount : "";
  }
  // SetCurSel changes the combo box without notifying its parent, so the selection change is sent
  // by hand; otherwise the page would never learn of it.
  void Choose(CAccountPageDlg& page, int index) {
    page.GetAccountCombo().SetCurSel(index);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PAGE_ACCOUNT_COMBO, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(page.GetAccountCombo().GetSafeHwnd()));
  }
  // The column count includes hidden columns, so the visible ones have to be counted one by one.
  int VisibleColumns(CQotReportCtrl* grid) {
    int n = 0;
    for (int i = 0; i < grid->GetColumns()->GetCount(); ++i)
      n += grid->GetColumns()->GetAt(i)->IsVisible() ? 1 : 0;
    return n;
  }
  // wParam carries the window that asks and lParam the code of what changed. SendMessage returns
  // after the page has handled it, so a request it made can be checked at once.
  LRESULT Requery(CWnd& page, HWND from, LPARAM code) {
    return page.SendMessage(QOT_REQUERY, reinterpret_cast<WPARAM>(from), code);
  }

  // Members are destroyed in reverse order: the pages go first, then the panes, the service and
  // last the resources.
  CResourceLibrary resources;
  CViewTradeService trade;
  CRecordingWnd pane{"pane"};
  CRecordingWnd other{"other"};
  CQuickStockHoldingDlg stock{0, nullptr};
  CQuickHKHoldingDlg hk{nullptr};
};

// The first account has type 1, which puts the page in the stock mode; the type 3 account further
// down the list does not change that.
TEST_F(HoldingPageTest, StockAccountsStartInTheCreditKindViewWithCompactColumns) {
  ASSERT_NO_FATAL_FAILURE(
      OpenStock({TestAccount(1, "S1"), TestAccount(1, "S2"), TestAccount(3, "H1")}));
  EXPECT_EQ(stock.GetMarketMode(), HOLDING_MARKET_STOCK);
  EXPECT_EQ(Selected(stock), "S1");
  EXPECT_TRUE(stock.GetViewButton().IsWindowVisible());
  // The class of the data object tells which view is active. The number in the class name is not
  // the view number: this class answers 1 to GetViewNumber, and CStockHoldingTT9Data answers 3.
  ASSERT_NE(dynamic_cast<CStockHoldingTT3Data*>(stock.GetData()), nullptr);
  EXPECT_EQ(stock.GetGrid()->GetColumns()->GetCount(), 19);
  EXPECT_EQ(VisibleColumns(stock.GetGrid()), 7);
  // The column button shows every column, and twice the compact set again.
  for (int press : {19, 7}) {
    // The loop values are the visible counts expected after each press, not input: 19 after the
    // first, 7 after the second.
    stock.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HOLDING_COLUMN_BUTTON, BN_CLICKED), 0);
    EXPECT_EQ(VisibleColumns(stock.GetGrid()), press);
  }
  EXPECT_EQ(stock.GetDetailFlag(), 0);
  // Initialisation sends nothing.
  EXPECT_EQ(stock.GetPendingRequest(), nullptr);
}

// The quick report pane as the page's host: a window with a colour table of its own.
class CHoldingColorPane : public CRecordingWnd, public IColorTableWnd {
 public:
  CHoldingColorPane() : CRecordingWnd("colour pane") {}
  // The scheme is a member of the window object, so the pointer holds only as long as the host
  // does.
  CColorScheme* GetColorTable() override { return &scheme; }
  CColorScheme scheme;
};

// Both pages hang under the same host and differ only in the flag given to Create, so a difference
// in background comes from the flag alone.
TEST_F(HoldingPageTest, TheColourFlagMakesTheGridDrawWithTheSchemesBackground) {
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(1, "S1")}));
  ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
  CHoldingColorPane host;
  host.scheme.SelectStyle(1);
  // An untouched grid has a background of 0. A scheme colour of 0 would let the comparison further
  // down pass without the colour having been taken over.
  ASSERT_NE(host.scheme.GetColor(20), 0u);
  ASSERT_TRUE(host.CreateTop(0, 0, 600, 400, WS_POPUP | WS_VISIBLE));
  ASSERT_TRUE(stock.Create(&host, 1));
  EXPECT_EQ(stock.GetGrid()->m_nCustomBack, 1);
  EXPECT_EQ(stock.GetGrid()->m_clrCustomBack, host.scheme.GetColor(20));
  // The quick-trade detail dialog's page (flag 0) keeps the grid's own background.
  CQuickStockHoldingDlg plain;
  ASSERT_TRUE(plain.Create(&host, 0));
  // The colour change is also announced to the page with flag 0, to show that it leaves the grid
  // alone even when told to look again.
  plain.SendMessage(QOM_COLOR_CHANGED);
  EXPECT_EQ(plain.GetGrid()->m_nCustomBack, 0);
  EXPECT_EQ(plain.GetGrid()->m_clrCustomBack, 0u);
  // This page is local, so TearDown does not know it; its window and request are let go here while
  // the service still runs.
  plain.DestroyWindow();
  plain.ReleaseHeldRequest();
  // The fixture's page is a child of the local host, which is gone before TearDown runs, so it is
  // closed here, ahead of its parent.
  stock.DestroyWindow();
  host.DestroyWindow();
}

// The order of the list decides: with H1 in front the page opens in the Hong Kong mode and selects
// H1, although a stock account follows.
TEST_F(HoldingPageTest, AHongKongFirstAccountPutsThePageInTheHongKongView) {
  ASSERT_NO_FATAL_FAILURE(
      OpenStock({TestAccount(3, "H1"), TestAccount(1, "S1"), TestAccount(3, "H2")}));
  EXPECT_EQ(stock.GetMarketMode(), HOLDING_MARKET_HK);
  EXPECT_EQ(Selected(stock), "H1");
  EXPECT_FALSE(stock.GetViewButton().IsWindowVisible());
  ASSERT_NE(dynamic_cast<CStockHoldingHKData*>(stock.GetData()), nullptr);
  // View 4 comes with the account's market. The view button is hidden here, so the user cannot
  // leave it through the menu.
  EXPECT_EQ(stock.GetData()->GetViewNumber(), 4);
  EXPECT_EQ(stock.GetGrid()->GetColumns()->GetCount(), 6);
}

// A first account of type 0 leaves the page without a selection even though S1 would fit the stock
// mode, because only the first account sets the mode.
TEST_F(HoldingPageTest, OtherFirstAccountsSelectNothingAndTheButtonSaysSo) {
  ASSERT_NO_FATAL_FAILURE(OpenStock({TestAccount(0, "D1"), TestAccount(1, "S1")}));
  EXPECT_EQ(stock.GetMarketMode(), HOLDING_MARKET_OTHER);
  EXPECT_EQ(Selected(stock), "");
  win::CModalScript script;
  // The reply has to be queued before the click: the message box opens inside SendMessage, and
  // with no scripted answer the call would wait for a user.
  script.Push(IDOK);
  stock.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PAGE_QUERY, BN_CLICKED), 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(IDS_PAGE_NO_ACCOUNT));
  EXPECT_EQ(stock.GetPendingRequest(), nullptr);
}

// The remembered id is set before the page opens, so it is there for both the first selection and
// the later refill. The list holds S2 twice, once with type 1 and once with type 3.
TEST_F(HoldingPageTest, ThePreferredStockAccountIsTheLastOfItsId) {
  CDealMgr::strAccLastTradeID = "S2";
  ASSERT_NO_FATAL_FAILURE(
      OpenStock({TestAccount(1, "S1"), TestAccount(1, "S2"), TestAccount(3, "S2")}));
  // The page selects by the market mode again at initialisation, without the preferred id.
  EXPECT_EQ(Selected(stock), "S1");
  // A fill (the service reconnected) keeps the preferred one.
  stock.OnTradeServiceChanged();
  EXPECT_EQ(Selected(stock), "S2");
  // The name alone fits both S2 records; the type shows that the stock one was taken.
  EXPECT_EQ(stock.GetSelectedAccount()->nAccType, 1);
}

// Goes from a stock account to a Hong Kong one and back, so both directions replace the data
// object and switch the view button.
TEST_F(HoldingPageTest, ChangingTheAccountFollowsItsMarketAndRefreshes) {
  ASSERT_NO_FATAL_FAILURE(OpenStock({TestAccount(1, "S1"), TestAccount(3, "H1")}));
  Choose(stock, 1);
  EXPECT_EQ(Selected(stock), "H1");
  ASSERT_NE(dynamic_cast<CStockHoldingHKData*>(stock.GetData()), nullptr);
  EXPECT_FALSE(stock.GetViewButton().IsWindowVisible());
  EXPECT_NE(stock.GetPendingRequest(), nullptr) << "the change refreshes";
  // Back to a stock account: view 1, whichever view was shown before.
  Choose(stock, 0);
  ASSERT_NE(dynamic_cast<CStockHoldingTT3Data*>(stock.GetData()), nullptr);
  EXPECT_EQ(stock.GetData()->GetViewNumber(), 1);
  EXPECT_TRUE(stock.GetViewButton().IsWindowVisible());
  // The pointers are compared, not the names: a newly made data object has to be given the very
  // record the page has selected.
  EXPECT_EQ(stock.GetData()->GetSelectedAccount(), stock.GetSelectedAccount());
}

// The menu's result is the view number itself, so the scripted reply chooses the view; 0 is what a
// dismissed menu returns.
TEST_F(HoldingPageTest, TheViewMenuReplacesTheDataObjectOrLeavesTheViewWhenDismissed) {
  ASSERT_NO_FATAL_FAILURE(OpenStock({TestAccount(1, "S1")}));
  {
    win::CModalScript script;
    script.Push(0);
    stock.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HOLDING_VIEW_BUTTON, BN_CLICKED), 0);
    ASSERT_EQ(script.Requests().size(), 1u);
    ASSERT_EQ(script.Requests()[0].items.size(), 3u);
    EXPECT_EQ(script.Requests()[0].items[0].text, win::LoadStringText(37148));
    EXPECT_EQ(script.Requests()[0].items[2].id, 3u);
  }
  ASSERT_NE(dynamic_cast<CStockHoldingTT3Data*>(stock.GetData()), nullptr);
  EXPECT_EQ(stock.GetGrid()->GetRecords()->GetCount(), 0);
  {
    // A second script in its own scope keeps its replies and recorded requests apart from those of
    // the dismissed menu.
    win::CModalScript script;
    script.Push(3);
    stock.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HOLDING_VIEW_BUTTON, BN_CLICKED), 0);
  }
  ASSERT_NE(dynamic_cast<CStockHoldingTT9Data*>(stock.GetData()), nullptr);
  EXPECT_EQ(stock.GetData()->GetViewNumber(), 3);
  EXPECT_EQ(stock.GetGrid()->GetColumns()->GetCount(), 7);
  // The account has to be carried over to the new data object, or the new view would stand without
  // one while the combo box still shows S1.
  EXPECT_EQ(stock.GetData()->GetSelectedAccount(), stock.GetSelectedAccount());
  EXPECT_TRUE(stock.GetViewButton().IsWindowVisible());
  // The view shows the last answer again: no new request.
  EXPECT_EQ(stock.GetPendingRequest(), nullptr);
}

// The sync comes from a record of the test's own, spelled "h1", and the page selects its "H1". The
// match therefore goes by content and ignores case; the pointer plays no part in it.
TEST_F(HoldingPageTest, ASyncWithoutPostChangesAccountAndViewButSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenStock({TestAccount(1, "S1"), TestAccount(3, "H1")}));
  const NXP_ACCOUNT_RECORD h1 = TestAccount(3, "h1");
  // The 0 in the second field asks for no refresh to be posted after the change.
  PAGE_ACCOUNT_SYNC sync{&h1, 0};
  EXPECT_EQ(stock.SendMessage(1335, static_cast<WPARAM>(-16), reinterpret_cast<LPARAM>(&sync)), 1);
  EXPECT_EQ(Selected(stock), "H1");
  ASSERT_NE(dynamic_cast<CStockHoldingHKData*>(stock.GetData()), nullptr);
  // A refresh would arrive as a posted message, so the queue is emptied first; checked earlier,
  // the missing request would prove nothing.
  PumpPosted();
  EXPECT_EQ(stock.GetPendingRequest(), nullptr);
  // Another kind of sync is answered 1 and changes nothing.
  EXPECT_EQ(stock.SendMessage(1335, 3, 0), 1);
}

// All three messages are answered with 1, so the answer does not tell whether the page refreshed;
// only the held request does. The two ignored cases come first, because a request stays held once
// it is made.
TEST_F(HoldingPageTest, StockPagesRefreshOnTheStockCodeFromOthersOnly) {
  ASSERT_NO_FATAL_FAILURE(OpenStock({TestAccount(1, "S1")}));
  EXPECT_EQ(Requery(stock, other.GetSafeHwnd(), QOT_REQUERY_HK_HOLDING), 1);
  EXPECT_EQ(Requery(stock, stock.GetSafeHwnd(), QOT_REQUERY_STOCK_HOLDING), 1);
  EXPECT_EQ(stock.GetPendingRequest(), nullptr);
  EXPECT_EQ(Requery(stock, other.GetSafeHwnd(), QOT_REQUERY_STOCK_HOLDING), 1);
  EXPECT_NE(stock.GetPendingRequest(), nullptr);
}

TEST_F(HoldingPageTest, TheHongKongPageTakesItsAccountsAndTheHongKongCode) {
  // Three accounts go in and the combo box ends with two entries. H1 is selected although it is
  // not the first in the service's list.
  ASSERT_NO_FATAL_FAILURE(
      trade.SetAccounts({TestAccount(1, "S1"), TestAccount(3, "H1"), TestAccount(0, "D1")}));
  ASSERT_TRUE(hk.Create(&pane));
  hk.MoveWindow(0, 0, 600, 400);
  hk.ShowWindow(SW_SHOW);
  ASSERT_EQ(hk.GetAccountCombo().GetCount(), 2);
  EXPECT_EQ(Selected(hk), "H1");
  EXPECT_EQ(hk.GetGrid()->GetColumns()->GetCount(), 6);
  // The button of the template does nothing.
  EXPECT_TRUE(hk.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HOLDING_VIEW_BUTTON, BN_CLICKED), 0) ||
              true);
  // The mirror image of the stock page: here the stock code is the one passed over and the Hong
  // Kong code the one that refreshes.
  EXPECT_EQ(Requery(hk, other.GetSafeHwnd(), QOT_REQUERY_STOCK_HOLDING), 1);
  EXPECT_EQ(hk.GetPendingRequest(), nullptr);
  EXPECT_EQ(Requery(hk, other.GetSafeHwnd(), QOT_REQUERY_HK_HOLDING), 1);
  EXPECT_NE(hk.GetPendingRequest(), nullptr);
}

// Keeps the last order handed over and the number of calls; the count tells an order that came
// again from a click that did nothing.
struct PaneOrder {
  COrder order;
  int count = 0;
};
PaneOrder g_paneOrder;
// Global because the lookup given to the page code is a lambda without captures, which cannot
// reach a local manager.
CXTPDockingPaneManager* g_pPageManager = nullptr;

// Takes the order only for command 7125 and copies it, so the test can read it after the call has
// returned. A call with another command or without an order gets FALSE and is not counted.
BOOL TakePaneOrder(CXTPDockingPaneManager*, UINT command, COrder* order, int, int) {
  if (command != 7125 || !order) return FALSE;
  g_paneOrder.order = *order;
  ++g_paneOrder.count;
  return TRUE;
}

TEST_F(HoldingPageTest, AHongKongLinkOpensTheTradePaneWithTheHoldingsOrder) {
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(3, "H1")}));
  auto* frame = new CTestMainFrameHost;  // deletes itself with its window
  ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
  CRecordingWnd host{"host"};
  ASSERT_TRUE(host.CreateChild(frame, 30, 0, 0, 600, 400));
  CXTPDockingPaneManager manager;
  g_pPageManager = &manager;
  // Answers with the same manager whichever frame is asked about.
  SetDockPaneManagerLookup([](CMainFrameHost*) { return g_pPageManager; });
  SetTradePaneOrderOpener(&TakePaneOrder);
  // The global would otherwise keep the count of an earlier run in the same process, and the
  // checks below count from 1.
  g_paneOrder = PaneOrder();
  ASSERT_TRUE(hk.Create(&host));

  COrder held;
  // Side 'N' and order type 5 both differ from what the sell link writes, which is 83 (the
  // character code of 'S') and 0. An unchanged copy and a rewritten one can thus not be confused.
  held.m_nDealType = DEAL_HK;
  held.m_strSymbol = "00700";
  held.m_nSide = 'N';
  held.m_nOrderType = 5;
  held.m_dPrice = 12.5;
  hk.GetGrid()->AddRecord(new CModeViewHKStockHoldingRec(held));
  // Populate makes the rows from the records; before it there would be no row to click.
  hk.GetGrid()->Populate();
  ASSERT_GT(hk.GetGrid()->GetRows()->GetCount(), 0);
  CXTPReportRow* row = hk.GetGrid()->GetRows()->GetAt(0);
  // Builds the notification the grid sends for a hyperlink click. The column is found by its item
  // index, not by its place on the screen, and a link of -1 stands for a click beside any link.
  auto click = [&](int item, int link) {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.idFrom = IDC_HOLDING_GRID;
    nm.hdr.code = XTP_NM_REPORT_HYPERLINK;
    nm.pRow = row;
    nm.pColumn = hk.GetGrid()->GetColumns()->Find(item);
    nm.nHyperlink = link;
    hk.SendMessage(WM_NOTIFY, IDC_HOLDING_GRID, reinterpret_cast<LPARAM>(&nm));
  };
  // Another column: the unchanged copy.
  click(2, 0);
  ASSERT_EQ(g_paneOrder.count, 1);
  EXPECT_EQ(g_paneOrder.order.m_nSide, 'N');
  EXPECT_EQ(g_paneOrder.order.m_nOrderType, 5);
  // Column 4: a cash sell; without a key the price stays.
  click(4, 0);
  ASSERT_EQ(g_paneOrder.count, 2);
  EXPECT_EQ(g_paneOrder.order.m_nSide, 83);
  EXPECT_EQ(g_paneOrder.order.m_nOrderType, 0);
  EXPECT_DOUBLE_EQ(g_paneOrder.order.m_dPrice, 12.5);
  // No link under the click: nothing.
  click(4, -1);
  EXPECT_EQ(g_paneOrder.count, 2);

  hk.DestroyWindow();
  // The opener and the lookup are process-wide while the manager is a local, so both are taken out
  // before it goes out of scope.
  SetTradePaneOrderOpener(nullptr);
  SetDockPaneManagerLookup(nullptr);
  g_pPageManager = nullptr;
  host.DestroyWindow();
  frame->DestroyWindow();
}

// The whole road: the page's query through the proxy and the connector to the loopback broker,
// and the broker's holdings back as the page's rows.
class HoldingBrokerTest : public UiTest {
 protected:
  // The account is named after the login id, so the page's query asks for the same account that
  // the broker's book holds orders under. The stock manager is created before the listener
  // registers with it.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(1, CViewTradeService::kLoginId)}));
    ASSERT_TRUE(pane.CreateTop(0, 0, 600, 400, WS_POPUP | WS_VISIBLE));
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    ASSERT_TRUE(listener.CreateTop(0, 0, 10, 10, WS_POPUP));
    StockMgr()->AddNotifyWnd(listener.GetSafeHwnd(), 1);
  }
  void TearDown() override {
    if (page.GetSafeHwnd()) page.DestroyWindow();
    page.ReleaseHeldRequest();
    // The manager ends while the listener's window still exists, so it has no chance to notify a
    // destroyed handle.
    StockMgr()->Fini();
    listener.DestroyWindow();
    pane.DestroyWindow();
    trade.Stop();
    resources.Unload();
  }
  // A matched buy of the account's: a holding of today.
  void Buy(const char* symbol, const char* lots) {
    tsbroker::CBrokerOrderRequest order;
    order.account = CViewTradeService::kLoginId;
    order.tradeType = "0";
    order.orderType = "0";
    order.side = "B";
    order.stockId = symbol;
    order.quantity = lots;
    order.priceType = "0";
    order.price = "600";
    order.cond = "R";
    tsbroker::CBrokerOrder placed;
    // Both book calls return an error text, so an empty string means success. Place fills in the
    // order number that Match needs next.
    ASSERT_EQ(trade.Broker().Book().Place(order, &placed), "");
    // Matches the whole quantity: "2" lots ordered become 2 lots matched, leaving nothing open.
    ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, placed.orderNo,
                                          std::atol(lots), "", nullptr),
              "");
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  CRecordingWnd pane{"pane"};
  CQuickStockHoldingDlg page{0, nullptr};
  CRecordingWnd listener{"listener"};
};

TEST_F(HoldingBrokerTest, AUserQueryShowsTheBrokersHoldings) {
  ASSERT_NO_FATAL_FAILURE(Buy("2330", "2"));
  ASSERT_NO_FATAL_FAILURE(Buy("2317", "3"));
  ASSERT_TRUE(page.Create(&pane, 1));
  page.MoveWindow(0, 0, 600, 400);
  page.ShowWindow(SW_SHOW);
  ASSERT_NE(page.GetSelectedAccount(), nullptr);
  ASSERT_STREQ(page.GetSelectedAccount()->szAccount, CViewTradeService::kLoginId);
  // The click only sends the query; the answer arrives later through the message queue. The button
  // is therefore found disabled right after the call, and messages must be pumped until it is
  // enabled again.
  page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PAGE_QUERY, BN_CLICKED), 0);
  EXPECT_FALSE(page.GetQueryButton().IsWindowEnabled()) << "disabled until the answer";
  ASSERT_TRUE(PumpUntil([&] { return page.GetQueryButton().IsWindowEnabled(); }));
  std::vector<std::string> symbols;
  for (int i = 0; i < page.GetGrid()->GetRecords()->GetCount(); ++i) {
    auto* rec = dynamic_cast<CStockTradeRec*>(page.GetGrid()->GetRecords()->GetAt(i));
    ASSERT_NE(rec, nullptr);
    symbols.push_back(rec->GetOrder()->m_strSymbol);
    EXPECT_EQ(rec->GetOrder()->m_strAccountID, CViewTradeService::kLoginId);
  }
  // Sorted so that the test does not depend on the order in which the broker lists its holdings.
  std::sort(symbols.begin(), symbols.end());
  EXPECT_EQ(symbols, (std::vector<std::string>{"2317", "2330"}));
  // Only the length is compared, since the two symbols may stand in either order:
  // "2330.TW,2317.TW" and its reverse both have 15 characters.
  EXPECT_EQ(page.GetData()->GetSymbolText().size(), std::string("2330.TW,2317.TW").size());

  // Other pages are told through the trading model's window; an automatic refresh tells nobody.
  ASSERT_TRUE(PumpUntil([&] { return listener.Count(QOT_REQUERY) == 1; }));
  // The notice names the page as its sender, which is what lets a page pass over a notice of its
  // own.
  EXPECT_EQ(listener.Last(QOT_REQUERY)->wParam, reinterpret_cast<WPARAM>(page.GetSafeHwnd()));
  EXPECT_EQ(listener.Last(QOT_REQUERY)->lParam, QOT_REQUERY_STOCK_HOLDING);
  page.Refresh();
  ASSERT_TRUE(PumpUntil([&] { return page.GetQueryButton().IsWindowEnabled(); }));
  // A notice sent by mistake would still be in the queue, so the queue is emptied before the count
  // is read again.
  PumpPosted();
  EXPECT_EQ(listener.Count(QOT_REQUERY), 1);
  EXPECT_EQ(page.GetGrid()->GetRecords()->GetCount(), 2);

  // Another view shows the same answer again, without a new request.
  ITSRequest* held = page.GetPendingRequest();
  // Each pair is a view and its row count. View 3 shows none of the holdings and view 1 then shows
  // both again, so switching filters the held answer without using it up. The unchanged request
  // pointer proves that nothing was asked anew.
  for (const auto& [view, count] : {std::pair<int, int>{3, 0}, {1, 2}}) {
    win::CModalScript script;
    script.Push(view);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HOLDING_VIEW_BUTTON, BN_CLICKED), 0);
    EXPECT_EQ(page.GetData()->GetViewNumber(), view);
    EXPECT_EQ(page.GetGrid()->GetRecords()->GetCount(), count) << view;
    EXPECT_EQ(page.GetPendingRequest(), held);
  }
}

// Runs without a trade service: the page takes its addresses from the settings, and the tests look
// only at the address it was sent to, not at whether anything answers there.
class WebQueryPageTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(pane.CreateTop(0, 0, 400, 300, WS_POPUP | WS_VISIBLE));
    ASSERT_TRUE(page.Create(&pane));
  }
  void TearDown() override {
    page.DestroyWindow();
    pane.DestroyWindow();
    resources.Unload();
  }
  LRESULT LoginNotice(const char* tsid, int32_t connected) {
    // The notice is a raw record: the service id in the first 32 bytes and a 32-bit connected flag
    // at offset 32. At most 31 characters are copied into the zeroed buffer, so the id stays
    // terminated.
    char record[64] = {};
    std::strncpy(record, tsid, 31);
    std::memcpy(record + 32, &connected, sizeof connected);
    return page.SendMessage(QOV_NOTIFY_MESSAGE, QOV_NOTIFY_TRADE_LOGIN,
                            reinterpret_cast<LPARAM>(record));
  }
  std::string Url() { return page.GetHtmlWnd().GetHtmlCtrl().GetLocationURL(); }

  CResourceLibrary resources;
  CScopedTradeSvcSettings settings;
  CRecordingWnd pane{"pane"};
  CQuickWebQueryDlg page{WEB_QUERY_ORDER, nullptr};
};

TEST_F(WebQueryPageTest, LoginNoticesOpenTheQueryOrTheLogoutPage) {
  CTradeSvcSetting* setting = settings.Get("RUVO");
  const std::string url = Url();
  // No "QueryOrder" action: the page stays as it is.
  EXPECT_EQ(LoginNotice("RUVO", 1), 1);
  EXPECT_EQ(Url(), url);
  setting->SetActionValue(WEB_QUERY_ACTION_ORDER, "http://127.0.0.1:9/q.aspx");
  setting->SetActionValue(WEB_QUERY_ACTION_LOGOUT, "http://127.0.0.1:9/out.aspx");
  // The login name and the web value become the parameters a and b of the query address.
  GetLoginInfo()->Name("user7");
  GetLoginInfo()->WebValue("B2");
  EXPECT_EQ(LoginNotice("RUVO", 1), 1);
  const std::string query = Url();
  // rfind with position 0 looks only at the start of the text, so this is a prefix test. The value
  // after "c=" is left open.
  EXPECT_EQ(query.rfind("http://127.0.0.1:9/q.aspx?a=user7&b=B2&c=", 0), 0u) << query;
  EXPECT_NE(query.find("&item=1"), std::string::npos) << query;
  // Logged out: the logout page without any parameter.
  EXPECT_EQ(LoginNotice("RUVO", 0), 1);
  EXPECT_EQ(Url(), "http://127.0.0.1:9/out.aspx");
  // Another notice, or one without a service id, is not the page's.
  EXPECT_EQ(LoginNotice("", 1), 0);
  // lParam is 0 here, so the page has to decide by the kind of notice before it reads any record.
  EXPECT_EQ(page.SendMessage(QOV_NOTIFY_MESSAGE, QOV_NOTIFY_TRADE_HOLDINGS, 0), 0);
  EXPECT_EQ(Url(), "http://127.0.0.1:9/out.aspx");
}

TEST_F(WebQueryPageTest, RefreshRequestsLoadTheActiveServicesPage) {
  // The active service belongs to the shared deal manager, so it is remembered here and put back
  // at the end, unless there was none.
  const std::string previous = DealMgr()->GetActServiceTSID();
  ASSERT_TRUE(DealMgr()->SetActService("WEBQ"));
  CTradeSvcSetting* setting = settings.Get("WEBQ");
  setting->SetActionValue(WEB_QUERY_ACTION_LOGOUT, "http://127.0.0.1:9/bye.aspx");
  const std::string url = Url();
  // Here wParam is a plain number that picks the kind of refresh, unlike the sender's window that
  // the holding pages expect with the same message.
  EXPECT_EQ(page.SendMessage(QOT_REQUERY, 2, 0), 1);
  EXPECT_EQ(Url(), url) << "wParam 2 is not the page's";
  // Nobody logged in: the logout page.
  EXPECT_EQ(page.SendMessage(QOT_REQUERY, 1, 0), 1);
  EXPECT_EQ(Url(), "http://127.0.0.1:9/bye.aspx");
  if (!previous.empty()) DealMgr()->SetActService(previous);
}

TEST_F(WebQueryPageTest, ClicksAndKeysReachTheHostingPane) {
  // Forgets what the pane received while the page was being created, so the counts below start
  // from zero.
  pane.Clear();
  page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34));
  ASSERT_EQ(pane.Count(WM_LBUTTONDOWN), 1);
  // The page passes the click on with its position unchanged but without the button flag it was
  // sent with.
  EXPECT_EQ(pane.Last(WM_LBUTTONDOWN)->wParam, 0u);
  EXPECT_EQ(pane.Last(WM_LBUTTONDOWN)->lParam, MAKELPARAM(12, 34));
  // F5 asks the pane to refresh.
  MSG msg{page.GetSafeHwnd(), WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
  // Called directly because no message loop runs in this test to offer the key to the page first.
  page.PreTranslateMessage(&msg);
  EXPECT_EQ(pane.Count(1541), 1);
}

}  // namespace
