// The edition's Hong Kong match page against the loopback broker: made by class name, it queries
// the chosen account (or all of them at once) for the day's Hong Kong matches, lists them one
// row per match or one combined row per order, keeps its account and mode for the next time it
// is made, and a failing answer is told.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoHKQueryMatch.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "RuvoStockViewFixture.h"

namespace {

// Both tests drive the page through window messages while the loopback broker holds the orders.
// Start brings up the broker and the host window once, then calls Make, which can be called again
// in the same test for a new page over the same broker. Fill writes orders and matches straight
// into the broker's book, so the page knows nothing of them until Query clicks the button and
// waits for the answer. The helpers share trade, host and view from the fixture.
constexpr int kMatchHKMarketFlag = 16;
constexpr const char* kHKSecond = "H0002";

class ViewRuvoHKQueryMatchTest : public RuvoStockViewFixture<CViewRuvoHKQueryMatch> {
 protected:
  // The broker knows both logins whatever the test passes; accounts decides which ones the trade
  // service offers. The ASSERTs here leave only this function, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  void Start(std::vector<NXP_ACCOUNT_RECORD> accounts) {
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword},
                        {kHKSecond, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(accounts));
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 500, WS_POPUP | WS_VISIBLE));
    ASSERT_NO_FATAL_FAILURE(Make());
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    int flags = 0;
    // The flags are read first and one bit is added, so those already set stay. This comes after
    // Make but before any Query.
    connector->GetMarketFlags(&flags);
    connector->SetMarketFlags(flags | kMatchHKMarketFlag);
  }
  void Make() {
    CRuntimeClass* cls = CRuntimeClass::FromName("CViewRuvoHKQueryMatch");
    ASSERT_NE(cls, nullptr);
    view = dynamic_cast<CViewRuvoHKQueryMatch*>(cls->CreateObject());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 480), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->SetViewType(0);
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
    // The page is created directly, not by a frame, so the initial update is sent by hand,
    // followed by the notice that the service is up.
    view->SendMessage(WM_INITIALUPDATE);
    view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
  }
  // A buy of 00700 filled 200 and 300 at 600 for the account.
  std::string Fill(const std::string& account, long first, long second) {
    // The order is for the sum of both fills, so it ends fully matched: 200 and 300 make an order
    // of 500. A second of 0 leaves one match for the whole order. EXPECT is used because ASSERT
    // can't stand in a function that returns a value.
    tsbroker::CBrokerOrderRequest buy = CViewTradeService::BuyOrder(std::to_string(first + second));
    buy.account = account;
    buy.stockId = "00700";
    tsbroker::CBrokerOrder placed;
    auto& book = trade.Broker().HKBook();
    EXPECT_EQ(book.Place(buy, &placed), "");
    EXPECT_EQ(book.Match(account, placed.orderNo, first, "", nullptr), "");
    if (second > 0) EXPECT_EQ(book.Match(account, placed.orderNo, second, "", nullptr), "");
    return placed.orderNo;
  }
  void Query() {
    // An earlier request is let finish before the click; the second wait keeps the rows from being
    // read halfway through an answer.
    ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_BUTTON, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return !Busy() && view->GetPendingCount() == 0; }));
  }
  void ChooseMode(int entry) {
    // SetCurSel sends no notification, so the CBN_SELCHANGE a user's choice would cause is sent
    // here. Entry 0 is combined, 1 is detail.
    view->GetModeCombo().SetCurSel(entry);
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_FILTER, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(view->GetModeCombo().m_hWnd));
  }
  bool Shown(int column) { return view->GetGrid()->GetColumns()->Find(column)->IsVisible() != FALSE; }
};

TEST_F(ViewRuvoHKQueryMatchTest, AllAccountsMatchesShowInDetailAndCombinedPerOrder) {
  ASSERT_NO_FATAL_FAILURE(Start({TestAccount(QOV_ACC_HK, CViewTradeService::kLoginId),
                                 TestAccount(QOV_ACC_HK, kHKSecond),
                                 TestAccount(QOV_ACC_FUTOPT, "F0001")}));
  CComboBox* accounts = view->GetAccountCombo();
  ASSERT_NE(accounts, nullptr);
  // The match with the three accounts passed in is chance: the QOV_ACC_FUTOPT one is left out and
  // the all-accounts entry is added.
  ASSERT_EQ(accounts->GetCount(), 3) << "the all-accounts entry, then the two Hong Kong accounts";
  ASSERT_EQ(view->GetGrid()->GetColumns()->GetCount(), RUVO_HKMATCH_COLUMNS);
  EXPECT_EQ(view->GetTitle(), win::LoadStringText(CViewRuvoHKQueryMatch::kTitle));
  // The mode box: combined, detail; detail chosen, out of sight.
  ASSERT_EQ(view->GetModeCombo().GetCount(), 2);
  EXPECT_TRUE(view->IsDetailMode());
  EXPECT_FALSE(view->GetModeCombo().IsWindowVisible());
  EXPECT_GE(view->GetMarketCombo().GetCount(), 1);

  const std::string mine = Fill(CViewTradeService::kLoginId, 200, 300);
  Fill(kHKSecond, 100, 0);
  accounts->SetCurSel(0);
  ASSERT_NO_FATAL_FAILURE(Query());
  ASSERT_EQ(view->GetRowCount(), 3) << "every match of both accounts";
  EXPECT_TRUE(Shown(RUVO_HKMATCH_COL_ACCOUNT));
  for (int column : {RUVO_HKMATCH_COL_DATE, RUVO_HKMATCH_COL_MATCHNO, RUVO_HKMATCH_COL_MARK})
    EXPECT_TRUE(Shown(column)) << column;
  EXPECT_FALSE(Shown(RUVO_HKMATCH_COL_CURRENCY));
  EXPECT_FALSE(Shown(RUVO_HKMATCH_COL_COSTS));
  EXPECT_EQ(view->GetGrid()->GetColumns()->Find(RUVO_HKMATCH_COL_PRICE)->GetCaption(),
            win::LoadStringText(67623));
  // No row order is assumed: the volumes are summed (200 + 300 + 100 = 600) and the quantity texts
  // are sorted before comparing. Sorting as text works because each has three digits.
  long shares = 0;
  std::vector<std::string> quantities;
  for (int row = 0; row < 3; ++row) {
    VIEW_ROW_DATA data;
    view->GetOrderAt(data, row);
    ASSERT_TRUE(data.HasOrder()) << row;
    EXPECT_EQ(data.order->m_strMarketCode, "HK");
    shares += data.order->m_nMatchVol;
    quantities.push_back(view->GetCellText(row, RUVO_HKMATCH_COL_QTY, nullptr));
    EXPECT_EQ(view->GetCellText(row, RUVO_HKMATCH_COL_PRICE, nullptr), "600.000")
        << "the market's three decimals";
    EXPECT_EQ(view->GetCellText(row, RUVO_HKMATCH_COL_SYMBOL, nullptr).substr(0, 5), "00700");
    EXPECT_EQ(view->GetCellText(row, RUVO_HKMATCH_COL_ACCKIND, nullptr), win::LoadStringText(61304));
  }
  EXPECT_EQ(shares, 600);
  std::sort(quantities.begin(), quantities.end());
  EXPECT_EQ(quantities, (std::vector<std::string>{"100", "200", "300"})) << "shares of lot 1";

  // Combined: one row per order with the sums; the detail columns go, the price is the average.
  ChooseMode(0);
  EXPECT_FALSE(view->IsDetailMode());
  // No query runs in between: the three matches already received are regrouped at once, two of
  // them falling into one order.
  ASSERT_EQ(view->GetRowCount(), 2);
  for (int column : {RUVO_HKMATCH_COL_DATE, RUVO_HKMATCH_COL_MATCHNO, RUVO_HKMATCH_COL_MARK})
    EXPECT_FALSE(Shown(column)) << column;
  EXPECT_EQ(view->GetGrid()->GetColumns()->Find(RUVO_HKMATCH_COL_PRICE)->GetCaption(),
            win::LoadStringText(67624));
  int found = 0;
  for (int row = 0; row < 2; ++row) {
    VIEW_ROW_DATA data;
    view->GetOrderAt(data, row);
    ASSERT_TRUE(data.HasOrder());
    // The order is found by its number, not its position; the count afterwards proves it has
    // exactly one row.
    if (data.order->m_strOrderNo != mine) continue;
    ++found;
    // 200 + 300 = 500 shares, worth 300000, and 300000 / 500 gives the average of 600.
    EXPECT_EQ(data.order->m_nMatchVol, 500);
    EXPECT_DOUBLE_EQ(data.order->m_dMatchValues[0], 500 * 600.0);
    EXPECT_DOUBLE_EQ(data.order->m_dPrice, 600.0);
  }
  EXPECT_EQ(found, 1);

  // The sort, then a market change: the rows come in answer order again.
  view->SendMessage(QOM_GRID_HEADER_CLICK,
                    reinterpret_cast<WPARAM>(view->GetGrid()->GetColumns()->Find(RUVO_HKMATCH_COL_QTY)),
                    0);
  EXPECT_EQ(view->GetSortColumn(), RUVO_HKMATCH_COL_QTY);
  // The market selection itself is left alone; the notification is enough to drop the sort.
  view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_OPEN_ONLY, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(view->GetMarketCombo().m_hWnd));
  EXPECT_TRUE(view->GetRows().GetSortIndex().empty());
  ChooseMode(1);
  // Combining loses nothing: the single matches come back without a new query.
  EXPECT_EQ(view->GetRowCount(), 3);

  view->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(view->GetRowCount(), 0);
}

TEST_F(ViewRuvoHKQueryMatchTest, OneAccountHidesItsColumnTheModeIsKeptAndAFailureIsTold) {
  ASSERT_NO_FATAL_FAILURE(Start({TestAccount(QOV_ACC_HK, CViewTradeService::kLoginId)}));
  ASSERT_EQ(view->GetAccountCombo()->GetCount(), 1);
  EXPECT_FALSE(Shown(RUVO_HKMATCH_COL_ACCOUNT));
  Fill(CViewTradeService::kLoginId, 200, 300);
  // Chosen before any rows exist, the mode applies to the answer when it arrives, so two matches
  // give one row.
  ChooseMode(0);
  ASSERT_NO_FATAL_FAILURE(Query());
  ASSERT_EQ(view->GetRowCount(), 1);

  // Made again, the page takes the account and the combined mode it had.
  view->DestroyWindow();
  // The broker still holds the fills, so the empty grid below shows that rows are not carried
  // over, while the next query finds the order again.
  ASSERT_NO_FATAL_FAILURE(Make());
  EXPECT_FALSE(view->IsDetailMode());
  EXPECT_EQ(view->GetRowCount(), 0) << "no answer is replayed";
  ASSERT_NE(view->GetSelectedAccount(), nullptr);

  ASSERT_NO_FATAL_FAILURE(Query());
  ASSERT_EQ(view->GetRowCount(), 1);
  // The script answers message boxes in place of a user. It starts after the successful query, so
  // the one request counted below belongs to the failing one.
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  trade.Broker().SetFault(tsbroker::CBrokerFault::Drop);
  // Query's own wait also checks the failure path: the page has to become idle with nothing
  // pending even without a good answer.
  ASSERT_NO_FATAL_FAILURE(Query());
  EXPECT_EQ(boxes.Requests().size(), 1u) << "the user is told";
  EXPECT_TRUE(view->GetQueryButton()->IsWindowEnabled());
}

}  // namespace
