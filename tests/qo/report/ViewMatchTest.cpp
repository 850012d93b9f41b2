// The match view: a stock view's rows of today's matches in buy and sell colours and its totals
// line (bought, sold, their difference, fees, taxes); an empty result's zero totals; a futures
// and options view without totals whose rows show the time and "no data"; the header's third
// click back to the insertion order; and the stock query through the loopback broker.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qo/report/ViewMatch.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeColor.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "ViewReportSupport.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/Module.h"

namespace {

// Drives a real match view inside a visible host window and checks what its list and totals line
// show. Rows come in two ways: Match builds records that Load wraps in a record set and hands
// straight to the view, or a click on the query button fetches them from a loopback broker. Totals
// reads the value cells back as text, so the formatting is tested too. Resources and trade colours
// must be loaded before a view is made, because titles, labels and row colours are compared with
// them.
NXP_QUERYMATCH_RECORD Match(const char* symbol, int side, double price, int lots, const char* no,
                            double fee = 0, double tax = 0) {
  NXP_QUERYMATCH_RECORD r{};
  std::strcpy(r.szAccount, "A1");
  std::strcpy(r.szSymbol, symbol);
  r.nSide = side;
  r.dPrice = price;
  r.nQty = lots;
  std::strcpy(r.szOrderNo, no);
  std::strcpy(r.szMatchID, no);
  // Date and time are packed as decimal digits: 20261218 is 2026/12/18, and 93000 has lost its
  // leading zero, so it must be shown as 09:30:00.
  r.nMatchDate = 20261218;
  r.nMatchTime = 93000;
  r.dFee = fee;
  r.dTax = tax;
  return r;
}

class ViewMatchTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    LoadTradeColorDefaults();
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 500, WS_POPUP | WS_VISIBLE));
  }
  void TearDown() override {
    // The host goes first, while the trade service and the string resources its child view may
    // still use exist.
    host.DestroyWindow();
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  // Makes the view as a child of the host and sends WM_INITIALUPDATE by hand, as no frame does it
  // here. The type is set before that message, so the first update already sees it. The creation
  // check is an EXPECT because a function that returns a value cannot use ASSERT.
  CViewMatch* Make(int viewType) {
    auto* v = new CViewMatch;
    v->SetViewType(viewType);
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 480), &host, AFX_IDW_PANE_FIRST,
                          nullptr));
    v->ShowWindow(SW_SHOW);
    host.m_hCurrent = v->m_hWnd;
    v->SendMessage(WM_INITIALUPDATE);
    return v;
  }
  static std::vector<std::string> Totals(CViewMatch* v) {
    std::vector<std::string> out;
    // Each total takes two columns, label then value, so k = 1 to 5 reads columns 1, 3, 5, 7 and
    // 9.
    for (int k = 1; k <= 5; ++k) out.push_back(v->GetTotalsList()->GetItemText(0, 2 * k - 1));
    return out;
  }
  static BOOL Load(CViewMatch* v, std::vector<NXP_QUERYMATCH_RECORD> records) {
    auto* result = new CFakeRecords<NXP_QUERYMATCH_RECORD>(std::move(records));
    // The outcome is kept in a variable so that the test's reference is released whether the load
    // succeeds or fails.
    const BOOL loaded = v->LoadStockMatches(result);
    result->Release();
    return loaded;
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CTestQotHost host;
};

TEST_F(ViewMatchTest, StockMatchesShowInTheirSidesColoursWithTheTotalsLine) {
  CViewMatch* v = Make(NX_TT_NORMAL);
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(IDS_MATCH_STOCK_TITLE));
  EXPECT_TRUE(v->GetTotalsList()->IsWindowVisible());
  EXPECT_FALSE(v->GetTradeTypeCombo()->IsWindowVisible());
  EXPECT_EQ(Totals(v), (std::vector<std::string>(5, "0.00")));  // before any query
  EXPECT_EQ(v->GetTotalsList()->GetItemText(0, 0), win::LoadStringText(IDS_MATCH_TOTAL_BOUGHT));

  // A buy of 1000 (1 lot at 1.0) and a sell of 400 with their fees and taxes.
  ASSERT_TRUE(Load(
      v, {Match("2330", 'B', 1.0, 1, "L0001", 20, 0), Match("2317", 'S', 0.4, 1, "L0002", 1, 3)}));
  // A lot is 1000 shares: 1 x 1000 x 1.0 = 1000 bought, 1 x 1000 x 0.4 = 400 sold, difference 600,
  // fees 20 + 1 = 21, taxes 0 + 3 = 3.
  EXPECT_EQ(Totals(v), (std::vector<std::string>{"1000.00", "400.00", "600.00", "21.00", "3.00"}));
  CXTListCtrl* list = v->GetList();
  ASSERT_EQ(list->GetItemCount(), 2);
  EXPECT_EQ(list->GetItemText(0, 0), "2026/12/18 09:30:00");
  EXPECT_EQ(list->GetItemText(0, 1), win::LoadStringText(IDS_MATCH_TRADE_TYPE_BASE));
  EXPECT_EQ(list->GetItemText(0, 4), "1000");
  EXPECT_EQ(list->GetItemText(0, 5), "1");
  EXPECT_EQ(list->GetItemText(0, 6), "1000");
  EXPECT_EQ(list->GetItemText(0, 9), "L0001");
  // The row's item data is a pointer to its order, and the order's view data holds the row's
  // insertion position, 1 for the second row.
  auto* order = reinterpret_cast<COrder*>(list->GetItemData(1));
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->m_nViewData, 1);
  COLORREF text = 0, back = 0;
  ASSERT_TRUE(list->GetItemColors(0, &text, &back));
  // Row 0 is the buy and takes colour 39 as its background; row 1 is the sell and takes colour 40.
  EXPECT_EQ(back, GetColor(39));
  ASSERT_TRUE(list->GetItemColors(1, &text, &back));
  EXPECT_EQ(back, GetColor(40));

  // A sell-only result: the difference is negative.
  ASSERT_TRUE(Load(v, {Match("2330", 'S', 0.5, 1, "L0003")}));
  // 1 x 1000 x 0.5 = 500 sold against nothing bought. The 1000 of the first load is gone, so a
  // load replaces the totals and does not add to them.
  EXPECT_EQ(Totals(v), (std::vector<std::string>{"0.00", "500.00", "-500.00", "0.00", "0.00"}));
  ASSERT_TRUE(Load(v, {}));
  EXPECT_EQ(list->GetItemCount(), 0);
  EXPECT_EQ(Totals(v), (std::vector<std::string>(5, "0.00")));
  // Records shorter than a match record (a garbled answer) give no row and count in no total.
  struct Short {
    char bytes[40];
  };
  auto* cut = new CFakeRecords<Short>({Short{}, Short{}});
  ASSERT_TRUE(v->LoadStockMatches(cut));
  cut->Release();
  EXPECT_EQ(list->GetItemCount(), 0);
  EXPECT_EQ(Totals(v), (std::vector<std::string>(5, "0.00")));

  // A -1 leaves its value empty; the totals line is never selected.
  v->SetTotals(-1, 1, -1, 2, 3);
  EXPECT_EQ(Totals(v), (std::vector<std::string>{"", "1.00", "", "2.00", "3.00"}));
  v->GetTotalsList()->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  NMLISTVIEW change{};
  change.hdr.idFrom = IDC_MATCH_TOTALS;
  change.hdr.code = LVN_ITEMCHANGING;
  // For LVN_ITEMCHANGING a nonzero answer forbids the change. The notification is sent by hand so
  // that this answer can be read.
  EXPECT_EQ(v->SendMessage(WM_NOTIFY, IDC_MATCH_TOTALS, reinterpret_cast<LPARAM>(&change)), 1);
}

TEST_F(ViewMatchTest, FuturesAndOptionsMatchesHaveNoTotalsAndShowTheirTime) {
  CViewMatch* v = Make(4);
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(IDS_MATCH_FUTOPT_TITLE));
  EXPECT_FALSE(v->GetTotalsList()->IsWindowVisible());
  EXPECT_TRUE(v->GetTradeTypeCombo()->IsWindowEnabled());
  EXPECT_EQ(v->GetTradeTypeCombo()->GetCount(), 5);
  EXPECT_EQ(v->GetTradeTypeCombo()->GetItemData(0), 7u);
  auto* order = new COrder;
  // CTime takes its arguments as local time, so the expected date and time do not depend on the
  // machine's time zone.
  order->m_nOrderTime = static_cast<int32_t>(CTime(2026, 12, 18, 10, 15, 30).GetTime());
  ASSERT_EQ(v->InsertFutOptMatchRow(order), 0);
  CXTListCtrl* list = v->GetList();
  EXPECT_EQ(list->GetItemText(0, 0), "2026/12/18");
  EXPECT_EQ(list->GetItemText(0, 1), "10:15:30");
  for (int c = 2; c < CViewMatch::kColumnCount; ++c) EXPECT_EQ(list->GetItemText(0, c), "no data");
  v->ClearView();
  EXPECT_EQ(list->GetItemCount(), 0);
  struct Short {
    char bytes[40];
  };
  auto* cut = new CFakeRecords<Short>({Short{}});
  ASSERT_TRUE(v->LoadFutOptMatches(cut));
  cut->Release();
  EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(ViewMatchTest, TheThirdHeaderClickPutsTheRowsBackInTheirOrder) {
  CViewMatch* v = Make(NX_TT_NORMAL);
  // The order numbers are loaded as 2, 3, 1, so that insertion order differs from ascending and
  // from descending order.
  ASSERT_TRUE(Load(v, {Match("2330", 'B', 1, 1, "L0002"), Match("1101", 'B', 1, 1, "L0003"),
                       Match("2454", 'S', 1, 1, "L0001")}));
  auto numbers = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < v->GetList()->GetItemCount(); ++i)
      out.push_back(v->GetList()->GetItemText(i, 9));
    return out;
  };
  v->SortByColumn(9, TRUE);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"L0001", "L0002", "L0003"}));
  // Column -1 stands for no sort column.
  v->SortByColumn(-1, TRUE);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"L0002", "L0003", "L0001"}));
}

TEST_F(ViewMatchTest, TheStockQueryListsTheBrokersMatchesOfTheAccount) {
  tsbroker::CBrokerOptions options;
  options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
  // Set before Start, so that TearDown stops the service even when starting it fails halfway.
  started = true;
  ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(1, CViewTradeService::kLoginId)}));
  const tsbroker::CBrokerOrderRequest order = CViewTradeService::BuyOrder();
  tsbroker::CBrokerOrder placed;
  ASSERT_EQ(trade.Broker().Book().Place(order, &placed), "");
  ASSERT_EQ(
      trade.Broker().Book().Match(CViewTradeService::kLoginId, placed.orderNo, 2, "", nullptr), "");
  CViewMatch* v = Make(NX_TT_NORMAL);
  v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MATCH_QUERY, BN_CLICKED), 0);
  // No messages are pumped between the click and this check, so the row must be there when the
  // command handler returns.
  ASSERT_EQ(v->GetList()->GetItemCount(), 1);
  EXPECT_EQ(v->GetList()->GetItemText(0, 9), placed.orderNo);
  // 2 matched lots are 2000 shares, and at 600 each they make 1200000.
  EXPECT_EQ(Totals(v)[0], "1200000.00");
  EXPECT_TRUE(v->GetQueryButton()->IsWindowEnabled());
}

}  // namespace
