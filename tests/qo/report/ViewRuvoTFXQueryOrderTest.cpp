// The futures group's order and match pages against the loopback broker: made by class name as
// the trade page's layout names them, they list the futures account only; the day's futures
// orders and fills come back as rows, filters re-derive them without a new request, a row's
// cancel reaches the broker, notices merge in place, and merged mode sums a symbol's fills.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "qo/report/MenuDropButton.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "toolkit/ReportDefines.h"
#include "qo/report/ViewQuery.h"
#include "qo/report/ViewRuvoTFXMatchOrder.h"
#include "qo/report/ViewRuvoTFXQueryOrder.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderModify.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "win/Menu.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

// Runs the two futures report pages in real windows against a loopback broker. Orders are placed
// and matched straight in the broker's futures book. A page is then made by its class name, its
// query button is pressed, and its rows are read back as cell text. From there the tests act on
// either side: window messages and row commands drive the page and the broker's book is read for
// the effect, or the book is changed and the page is told of it by a hand-made notice. Modal
// boxes, menus and dialogs are answered by scripts, which must be in place before the step that
// opens them.
constexpr const char* kTfxFutAccount = "A987654321-F";

// Sets up the host window, the trade service with a stock and a futures account, the connector's
// market flags and the stock manager. The helpers below make a page and play the user or the
// broker.
class ViewRuvoTFXPagesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal assertion inside a helper returns from that helper alone; the wrapper makes SetUp
    // stop as well.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 500, WS_POPUP | WS_VISIBLE));
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    started = true;
    // The stock account is there to be left out: the order page test expects a single entry in the
    // account list.
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(
        {TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId), TestAccount(2, kTfxFutAccount)}));
    // The connector serves the futures pages of a broker with that market.
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    // The connector comes from a global getter and is not owned here, so its flags are kept for
    // TearDown to write back.
    connector->GetMarketFlags(&savedFlags);
    // The bit is added to the flags already set: 1 becomes 3, and 2 stays 2.
    connector->SetMarketFlags(savedFlags | kFuturesMarketFlag);
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
  }
  // The window goes first, and the pages with it, while the stock manager and the trade service
  // are still up. googletest calls this even when SetUp has failed.
  void TearDown() override {
    host.DestroyWindow();
    StockMgr()->Fini();
    if (ITradeSrvObject* connector = NXPGetTradeSrvObject()) connector->SetMarketFlags(savedFlags);
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  static constexpr int kFuturesMarketFlag = 2;

  // Finds the class by its run-time name, so a renamed or unregistered page fails here. ASSERT
  // macros cannot be used in a function that returns a value, hence an EXPECT followed by a null
  // return; the caller asserts the result.
  template <class View>
  View* Make(const char* className) {
    CRuntimeClass* cls = CRuntimeClass::FromName(className);
    EXPECT_NE(cls, nullptr);
    if (!cls) return nullptr;
    auto* v = dynamic_cast<View*>(cls->CreateObject());
    EXPECT_NE(v, nullptr);
    if (!v) return nullptr;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 480), &host, AFX_IDW_PANE_FIRST,
                          nullptr));
    // From here the steps are ordered: the type is set once the window exists, then the page is
    // shown and made the host's current view, then it gets its initial update, and last it hears
    // that the trade service is connected.
    v->SetViewType(0);
    v->ShowWindow(SW_SHOW);
    host.m_hCurrent = v->m_hWnd;
    v->SendMessage(WM_INITIALUPDATE);
    v->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
    // Handles what those steps have posted, so that the test starts with a settled page.
    PumpPosted();
    return v;
  }
  // Enters an order at the broker without going through the page. The result carries the order
  // number by which the tests find the row again; an empty string from the book means success.
  tsbroker::CBrokerOrder Place(const std::string& lots, const char* side = "B",
                               const char* price = "22000") {
    // Starts from the ready-made buy request for the given lots, then replaces the account,
    // symbol, trade type, side and price with futures values.
    tsbroker::CBrokerOrderRequest r = CViewTradeService::BuyOrder(lots);
    r.account = kTfxFutAccount;
    r.stockId = "FITX00";
    r.tradeType = "F";
    r.side = side;
    r.price = price;
    tsbroker::CBrokerOrder placed;
    EXPECT_EQ(trade.Broker().FutOptBook().Place(r, &placed), "");
    return placed;
  }
  // Matches part or all of an order. Calls add up: 1 lot and then 3 complete an order of 4.
  void Fill(const tsbroker::CBrokerOrder& placed, long lots, const char* price) {
    EXPECT_EQ(trade.Broker().FutOptBook().Match(kTfxFutAccount, placed.orderNo, lots, price,
                                                nullptr),
              "");
  }
  // Presses the query button and waits for the answer. The enabled button is the sign that no
  // request is running, so the first wait lets an earlier one end and the second waits for this
  // one.
  template <class View>
  void Query(View* v) {
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
    v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_BUTTON, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  }
  // Setting a combo's selection from code sends no CBN_SELCHANGE to its parent, so the
  // notification is sent by hand; without it the page would not learn of the choice.
  template <class View>
  void Choose(View* v, CComboBox& combo, int index) {
    combo.SetCurSel(index);
    v->SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo.m_hWnd));
  }
  // Builds a list notice for one order. It gives the account and the order number but nothing
  // about the order's state. The record starts zeroed and each copy stops one byte short, so the
  // strings stay terminated.
  static TRADE_NOTIFY_RECORD ListNotice(const std::string& orderNo) {
    TRADE_NOTIFY_RECORD n{};
    std::strncpy(n.szAccount, kTfxFutAccount, sizeof n.szAccount - 1);
    n.list.nCount = 1;
    std::strncpy(n.list.szIDs[0], orderNo.c_str(), sizeof n.list.szIDs[0] - 1);
    return n;
  }

  int savedFlags = 0;
  CResourceLibrary resources;
  CViewTradeService trade;
  // Set after the service has started, so TearDown does not stop one whose start failed.
  bool started = false;
  CTestQotHost host;
};

TEST_F(ViewRuvoTFXPagesTest, TheOrderPageListsTheFuturesOrdersFiltersThemAndCancelsARow) {
  // One buy stays working and one sell is filled completely, so each open or finished choice and
  // each side has a single row to pick.
  const tsbroker::CBrokerOrder working = Place("3");
  const tsbroker::CBrokerOrder done = Place("1", "S", "22010");
  Fill(done, 1, "22010");
  auto* v = Make<CViewRuvoTFXQueryOrder>("CViewRuvoTFXQueryOrder");
  ASSERT_NE(v, nullptr);
  // The futures account alone: one entry, no column of accounts.
  ASSERT_EQ(v->GetAccountCombo()->GetCount(), 1);
  CXTPReportColumns* columns = v->GetGrid()->GetColumns();
  EXPECT_FALSE(columns->Find(TFX_ORDER_COL_ACCOUNT)->IsVisible());
  EXPECT_FALSE(columns->Find(TFX_ORDER_COL_AVGPRICE)->IsVisible());
  ASSERT_EQ(v->GetFilterCombo().GetCount(), 5);
  ASSERT_EQ(v->GetOpenOnlyCombo().GetCount(), 3);
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 2);
  ASSERT_EQ(v->GetGrid()->GetRecords()->GetCount(), 2);
  // The order of the rows in the answer is not assumed. With two rows, 1 - workingRow is the
  // filled order, and the next check catches the case where neither row is the working one.
  int workingRow = v->GetCellText(0, TFX_ORDER_COL_ORDERNO, nullptr) == working.orderNo ? 0 : 1;
  EXPECT_EQ(v->GetCellText(workingRow, TFX_ORDER_COL_ORDERNO, nullptr), working.orderNo);
  EXPECT_EQ(v->GetCellText(workingRow, TFX_ORDER_COL_SIDE, nullptr), win::LoadStringText(37143));
  EXPECT_EQ(v->GetCellText(workingRow, TFX_ORDER_COL_SYMBOL, nullptr), "FITX00");
  EXPECT_EQ(v->GetCellText(workingRow, TFX_ORDER_COL_REMAIN, nullptr), "3");
  EXPECT_EQ(v->GetCellText(1 - workingRow, TFX_ORDER_COL_MATCHED, nullptr), "1");

  // The filters re-derive the rows from the kept answer.
  Choose(v, v->GetOpenOnlyCombo(), 1);
  ASSERT_EQ(v->GetRowCount(), 1);
  EXPECT_EQ(v->GetCellText(0, TFX_ORDER_COL_ORDERNO, nullptr), working.orderNo);
  // Choice 1 kept the working order; choice 2 is its opposite and keeps the filled one.
  Choose(v, v->GetOpenOnlyCombo(), 2);
  ASSERT_EQ(v->GetRowCount(), 1);
  EXPECT_EQ(v->GetCellText(0, TFX_ORDER_COL_ORDERNO, nullptr), done.orderNo);
  // Takes the open filter off first, so that the next counts depend on the product filter alone.
  Choose(v, v->GetOpenOnlyCombo(), 0);
  Choose(v, v->GetFilterCombo(), 3);  // options
  // Both orders are for the future FITX00, so the options choice leaves nothing.
  EXPECT_EQ(v->GetRowCount(), 0);
  Choose(v, v->GetFilterCombo(), 1);  // futures
  ASSERT_EQ(v->GetRowCount(), 2);
  // The rows have been derived anew, so the old index may point at the other order.
  workingRow = v->GetCellText(0, TFX_ORDER_COL_ORDERNO, nullptr) == working.orderNo ? 0 : 1;

  // Only the cancellable order takes a check.
  v->CheckAllRows();
  EXPECT_TRUE(v->IsRowChecked(workingRow));
  EXPECT_FALSE(v->IsRowChecked(1 - workingRow));
  // The one sell order is filled and cannot be checked. The buy row loses its check too: a
  // selection by side replaces the earlier checks and does not add to them.
  v->CheckSellRows();
  EXPECT_FALSE(v->IsRowChecked(workingRow));

  // The same through the selection button: its menu opens at the button's lower left corner
  // with its four items, and the chosen item checks or clears the cancellable rows.
  CMenuDropButton* select = v->GetSelectButton();
  ASSERT_NE(select->m_hWnd, nullptr);
  CRect button;
  select->GetWindowRect(&button);
  // Clicks the selection button with a script that picks the given command from the popup menu and
  // answers 0 to other requests. The menu runs inside SendMessage, so its request is on record
  // when the call returns.
  auto choose = [&](UINT command) {
    win::CModalScript menu([command](const win::ModalRequest& r) {
      return r.kind == win::ModalKind::PopupMenu ? static_cast<int>(command) : 0;
    });
    v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CHECK_ALL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(select->m_hWnd));
    ASSERT_EQ(menu.Requests().size(), 1u);
    const win::ModalRequest& r = menu.Requests()[0];
    EXPECT_EQ(r.items.size(), 4u);
    // Masked to the three flags that matter, so further alignment flags would not fail the check.
    // With TPM_RETURNCMD the chosen command comes back as the call's result.
    EXPECT_EQ(r.flags & (TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON),
              static_cast<UINT>(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON));
    EXPECT_EQ(r.x, button.left);
    EXPECT_EQ(r.y, button.bottom);
  };
  choose(58230);  // the buy orders
  EXPECT_TRUE(v->IsRowChecked(workingRow));
  EXPECT_FALSE(v->IsRowChecked(1 - workingRow));
  choose(58233);  // none
  EXPECT_FALSE(v->IsRowChecked(workingRow));

  // Its row's cancel reaches the broker.
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  // The result 1 means the command was handled. The script stays in force to the end of the test,
  // so boxes that open during the wait below are answered as well.
  EXPECT_EQ(v->RunRowCommand(workingRow, QUERY_ROW_CANCEL), 1);
  tsbroker::CBrokerOrder now;
  // The proof is the broker's own book, not the page's cells; messages are pumped until the cancel
  // has got there.
  ASSERT_TRUE(PumpUntil([&] {
    return trade.Broker().FutOptBook().Find(kTfxFutAccount, working.orderNo, &now) &&
           now.state == tsbroker::kStateCancelled;
  }));
}

// A new order goes in at row 0 and pushes the rest down, while a known one is updated in its own
// row. Checks belong to the order, not to the row number.
TEST_F(ViewRuvoTFXPagesTest, AnOrderNoticePutsANewOrderOnTopAndUnchecksOneNoLongerCancellable) {
  const tsbroker::CBrokerOrder first = Place("2");
  auto* v = Make<CViewRuvoTFXQueryOrder>("CViewRuvoTFXQueryOrder");
  ASSERT_NE(v, nullptr);
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 1);
  v->CheckAllRows();
  ASSERT_TRUE(v->IsRowChecked(0));

  // Placed after the query, so the answer the page holds does not contain it.
  const tsbroker::CBrokerOrder second = Place("1");
  EXPECT_TRUE(v->OnOrderNotice(ListNotice(second.orderNo)));
  ASSERT_EQ(v->GetRowCount(), 2);
  EXPECT_EQ(v->GetCellText(0, TFX_ORDER_COL_ORDERNO, nullptr), second.orderNo);
  EXPECT_FALSE(v->IsRowChecked(0));
  // The check moved with the first order from row 0 to row 1.
  EXPECT_TRUE(v->IsRowChecked(1));

  // The first order is filled at the broker: it can no longer be cancelled.
  Fill(first, 2, "22000");
  EXPECT_TRUE(v->OnOrderNotice(ListNotice(first.orderNo)));
  ASSERT_EQ(v->GetRowCount(), 2);
  EXPECT_EQ(v->GetCellText(1, TFX_ORDER_COL_ORDERNO, nullptr), first.orderNo);
  EXPECT_FALSE(v->IsRowChecked(1));
  EXPECT_EQ(v->GetCellText(1, TFX_ORDER_COL_MATCHED, nullptr), "2");
  // The notice about the first order updated its record; had it been added again, there would be
  // three.
  EXPECT_EQ(v->GetRecordCount(), 2);

  // Under the open filter, an order that a notice shows finished asks for the day's orders.
  Choose(v, v->GetOpenOnlyCombo(), 1);
  // The first order is filled by now, so the second is the one left under the open filter.
  ASSERT_EQ(v->GetRowCount(), 1);
  ASSERT_EQ(trade.Broker().FutOptBook().Cancel(kTfxFutAccount, second.orderNo, nullptr), "");
  EXPECT_TRUE(v->OnOrderNotice(ListNotice(second.orderNo)));
  // The row goes when the new request is answered. Both conditions are needed: an empty list alone
  // could be seen while that request is still running.
  ASSERT_TRUE(PumpUntil([&] { return v->GetRowCount() == 0 && v->GetQueryButton()->IsWindowEnabled(); }));
}

// 刪除勾選 (754) cancels every checked order at the broker, and says so when none is checked.
TEST_F(ViewRuvoTFXPagesTest, TheCheckedOrdersAreCancelledTogether) {
  // Three orders without a fill, so any of them can be checked and what is cancelled depends on
  // the checks alone.
  const tsbroker::CBrokerOrder first = Place("1", "B", "100");
  const tsbroker::CBrokerOrder second = Place("1", "S", "99000");
  const tsbroker::CBrokerOrder kept = Place("1", "B", "110");
  auto* v = Make<CViewRuvoTFXQueryOrder>("CViewRuvoTFXQueryOrder");
  ASSERT_NE(v, nullptr);
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 3);
  std::vector<std::string> boxes;
  {
    // Collects the message box texts of the first press, made with nothing checked. The inner
    // scope ends this script before the next one is set up.
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) boxes.push_back(r.text);
      return IDOK;
    });
    v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CANCEL_CHECKED, BN_CLICKED), 0);
  }
  // Exactly one box: the notice that nothing is checked is not followed by a question.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], win::LoadStringText(IDS_QUERY_NONE_CHECKED));
  // Picks the rows by order number, since the order of the rows is not assumed.
  for (int row = 0; row < v->GetRowCount(); ++row)
    if (v->GetCellText(row, TFX_ORDER_COL_ORDERNO, nullptr) != kept.orderNo) v->ToggleRowCheck(row);
  win::CModalScript answers([](const win::ModalRequest&) { return IDOK; });
  v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CANCEL_CHECKED, BN_CLICKED), 0);
  // Reads an order's state from the broker, or -1 when the book does not have it.
  auto state = [&](const tsbroker::CBrokerOrder& o) {
    tsbroker::CBrokerOrder now;
    return trade.Broker().FutOptBook().Find(kTfxFutAccount, o.orderNo, &now) ? now.state : -1;
  };
  ASSERT_TRUE(PumpUntil([&] {
    return state(first) == tsbroker::kStateCancelled && state(second) == tsbroker::kStateCancelled;
  }));
  EXPECT_NE(state(kept), tsbroker::kStateCancelled);
}

// 改單 opens the futures modify dialog over the row's order; OK sends the change to the broker,
// Cancel sends nothing; a leg-1 row or a command that is no row button does nothing.
TEST_F(ViewRuvoTFXPagesTest, ModifyGoesThroughTheFuturesModifyDialog) {
  const tsbroker::CBrokerOrder placed = Place("3", "B", "100");
  auto* v = Make<CViewRuvoTFXQueryOrder>("CViewRuvoTFXQueryOrder");
  ASSERT_NE(v, nullptr);
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 1);
  EXPECT_EQ(v->RunRowCommand(0, 6903), 0);
  // Both cases work on the same order, so their sequence matters: the cancelled one must still
  // find 100 before the changed one makes it 120.
  struct Case {
    const char* name;
    int answer;
    const char* wantPrice;
  } cases[] = {{"cancelled", IDCANCEL, "100"}, {"changed", IDOK, "120"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int dialogs = 0;
    {
      win::CModalScript script([&](const win::ModalRequest& r) {
        if (r.kind != win::ModalKind::Dialog) return IDOK;  // the model's notices
        // The price is typed in the cancelled case too, so a price of 100 left at the broker shows
        // that Cancel dropped an edit that was really made.
        ++dialogs;
        ::SetWindowText(::GetDlgItem(r.window, COrderModify::kPriceEdit), "120");
        return c.answer;
      });
      // The result is 1 for both answers: it says that the command belongs to a row button, not
      // that the order was changed.
      EXPECT_EQ(v->RunRowCommand(0, QUERY_ROW_MODIFY), 1);
    }
    EXPECT_EQ(dialogs, 1);
    tsbroker::CBrokerOrder now;
    // Compared as numbers, so that a price kept as 120.00 equals 120.
    ASSERT_TRUE(PumpUntil([&] {
      return trade.Broker().FutOptBook().Find(kTfxFutAccount, placed.orderNo, &now) &&
             std::stod(now.price) == std::stod(c.wantPrice);
    })) << now.price;
    // Waits for any request after the dialog to finish, so the next case starts from an idle page.
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  }
}

TEST_F(ViewRuvoTFXPagesTest, AHeaderClickSortsByRecordAndANewOrderComesOnTopUnsorted) {
  Place("1", "B", "100");
  Place("1", "B", "300");
  Place("1", "B", "200");
  auto* v = Make<CViewRuvoTFXQueryOrder>("CViewRuvoTFXQueryOrder");
  ASSERT_NE(v, nullptr);
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 3);
  CQotReportCtrl* grid = v->GetGrid();
  // Plays the grid's part in a header click: the page is told the column, the grid's sort order is
  // set, and the sort notification makes the page reorder its rows. Direction 1 is rising, -1
  // falling, and 0 leaves the sort order empty.
  auto click = [&](int index, int direction) {
    CXTPReportColumn* column = grid->GetColumns()->Find(index);
    v->SendMessage(QOM_GRID_HEADER_CLICK, reinterpret_cast<WPARAM>(column), 0);
    grid->GetColumns()->GetSortOrder()->Clear();
    if (direction != 0) {
      // Asks the page for its sort column and does not use the clicked one, because the page may
      // refuse the click and keep the earlier column.
      CXTPReportColumn* sorted = grid->GetColumns()->Find(v->GetSortColumn());
      if (sorted) {
        sorted->SetSortIncreasing(direction > 0);
        grid->GetColumns()->GetSortOrder()->Add(sorted);
      }
    }
    XTP_NM_REPORTRECORDITEM notify{};
    notify.hdr = {grid->m_hWnd, IDC_VIEW_REPORT, XTP_NM_REPORT_SORTORDERCHANGED};
    v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&notify));
  };
  // Joins the first three characters of each price, so 100.00 reads as 100; this works because the
  // prices used here have three whole digits.
  auto prices = [&] {
    std::string out;
    for (int i = 0; i < v->GetRowCount(); ++i)
      out += v->GetCellText(i, TFX_ORDER_COL_PRICE, nullptr).substr(0, 3) + ";";
    return out;
  };
  // Recorded and not assumed, to compare with once the sort is taken off.
  const std::string answerOrder = prices();
  click(TFX_ORDER_COL_PRICE, 1);
  EXPECT_EQ(v->GetSortColumn(), TFX_ORDER_COL_PRICE);
  EXPECT_EQ(prices(), "100;200;300;");
  EXPECT_EQ(v->GetSortedPosition(0), 0);
  click(TFX_ORDER_COL_PRICE, -1);
  EXPECT_EQ(prices(), "300;200;100;");
  // The symbol column is not sortable: the sort column stays.
  click(TFX_ORDER_COL_SYMBOL, -1);
  EXPECT_EQ(v->GetSortColumn(), TFX_ORDER_COL_PRICE);
  // A header without a direction shows the answer's order.
  click(TFX_ORDER_COL_PRICE, 0);
  EXPECT_EQ(prices(), answerOrder);
  click(TFX_ORDER_COL_PRICE, 1);
  // A new order comes on top and the header's sort is cleared.
  const tsbroker::CBrokerOrder fresh = Place("1", "B", "150");
  EXPECT_TRUE(v->OnOrderNotice(ListNotice(fresh.orderNo)));
  ASSERT_EQ(v->GetRowCount(), 4);
  // Under the rising sort, 150 would stand second, between 100 and 200; row 0 shows that it was
  // put on top instead.
  EXPECT_EQ(v->GetCellText(0, TFX_ORDER_COL_ORDERNO, nullptr), fresh.orderNo);
  // The header's sort and the rows' own sort are both cleared; if the header kept its sort, it
  // would claim an order that the rows no longer have.
  EXPECT_EQ(grid->GetColumns()->GetSortOrder()->GetCount(), 0);
  EXPECT_TRUE(v->GetRows().GetSort().empty());
}

TEST_F(ViewRuvoTFXPagesTest, TheMatchPageListsFillsOrMergesThemWithTheirTotals) {
  // Two fills of one buy and one fill of a sell give three rows.
  const tsbroker::CBrokerOrder buy = Place("4");
  Fill(buy, 1, "22000");
  Fill(buy, 3, "22004");
  const tsbroker::CBrokerOrder sell = Place("2", "S", "22010");
  Fill(sell, 2, "22010");
  auto* v = Make<CViewRuvoTFXMatchOrder>("CViewRuvoTFXMatchOrder");
  ASSERT_NE(v, nullptr);
  // On this page the second combo chooses the mode: entry 0 lists single fills, entry 1 merges
  // them.
  ASSERT_EQ(v->GetOpenOnlyCombo().GetCount(), 2);
  EXPECT_FALSE(v->IsMergedMode());
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 3);
  // Totals count lots, not fills: 1 + 3 bought and 2 sold.
  EXPECT_EQ(v->GetData().GetTotals().dBought, 4);
  EXPECT_EQ(v->GetData().GetTotals().dSold, 2);
  // All fills are in one symbol, so the summary has one line, with the bought lots in column 1 and
  // the sold lots in column 3.
  ASSERT_EQ(v->GetSummaryList()->GetItemCount(), 1);
  EXPECT_EQ(v->GetSummaryList()->GetItemText(0, 1), "4");
  EXPECT_EQ(v->GetSummaryList()->GetItemText(0, 3), "2");
  CXTPReportColumns* columns = v->GetGrid()->GetColumns();
  EXPECT_TRUE(columns->Find(TFX_MATCH_COL_TIME)->IsVisible());
  // A quote of the rows' symbol becomes their market price; another symbol's changes nothing.
  CStockKey quote("FITX00.TF", 2, 0), other("FITX01.TF", 2, 0);
  // With no decimals the price is shown as the whole number 22100.
  quote.SetDecimalPt(0);
  other.SetDecimalPt(0);
  quote.SetField(FIELD_LAST_PRICE, 22100);
  other.SetField(FIELD_LAST_PRICE, 1);
  for (int row = 0; row < v->GetRowCount(); ++row) {
    // The quote's key is FITX00.TF while the orders carry FITX00, so the page has to match the two
    // forms.
    EXPECT_TRUE(v->OnVirtualRowQuote(&quote, row));
    // Sent after the matching quote: if the symbol were not compared, the cell would now show 1.
    // The result is true all the same, since the row exists.
    EXPECT_TRUE(v->OnVirtualRowQuote(&other, row));
    EXPECT_EQ(v->GetCellText(row, TFX_MATCH_COL_CURPRICE, nullptr).substr(0, 5), "22100") << row;
  }
  // Rows count from 0, so the row count itself is the first index past the end.
  EXPECT_FALSE(v->OnVirtualRowQuote(&quote, v->GetRowCount()));

  // Merged: the buy's two fills are one row of four lots at their weighted price.
  Choose(v, v->GetOpenOnlyCombo(), 1);
  ASSERT_TRUE(v->IsMergedMode());
  ASSERT_EQ(v->GetRowCount(), 2);
  int buyRow = v->GetCellText(0, TFX_MATCH_COL_SIDE, nullptr) == win::LoadStringText(37143) ? 0 : 1;
  EXPECT_EQ(v->GetCellText(buyRow, TFX_MATCH_COL_QTY, nullptr), "4");
  // The weighted price is (1 x 22000 + 3 x 22004) / 4 = 22003; a plain average of the two fills
  // would give 22002. Searching for the digits leaves the number of decimals open.
  EXPECT_NE(v->GetCellText(buyRow, TFX_MATCH_COL_PRICE, nullptr).find("22003"), std::string::npos)
      << v->GetCellText(buyRow, TFX_MATCH_COL_PRICE, nullptr);
  EXPECT_EQ(columns->Find(TFX_MATCH_COL_PRICE)->GetCaption(), win::LoadStringText(67450));
  // A merged row stands for several fills, which can differ in time, date and order number, so it
  // has no single value for these columns.
  for (int column : {TFX_MATCH_COL_TIME, TFX_MATCH_COL_CURPRICE, TFX_MATCH_COL_DATE,
                     TFX_MATCH_COL_ORDERNO})
    EXPECT_FALSE(columns->Find(column)->IsVisible()) << column;
  // The totals come from the fills and do not change with the mode.
  EXPECT_EQ(v->GetData().GetTotals().dBought, 4);

  // A notice of one order without a match changes nothing.
  TRADE_NOTIFY_RECORD none{};
  std::strncpy(none.szAccount, kTfxFutAccount, sizeof none.szAccount - 1);
  std::strncpy(none.one.szOrderNo, buy.orderNo.c_str(), sizeof none.one.szOrderNo - 1);
  EXPECT_FALSE(v->OnMatchNotice(none));
  // A later fill of the buy joins its group; one told again is counted once.
  const tsbroker::CBrokerOrder more = Place("1");
  Fill(more, 1, "22008");
  TRADE_NOTIFY_RECORD list = ListNotice(more.orderNo);
  EXPECT_TRUE(v->OnOrderNotice(list));
  // The same notice again: counting its lot twice would give 6 instead of 5.
  EXPECT_TRUE(v->OnOrderNotice(list));
  ASSERT_EQ(v->GetRowCount(), 2);
  buyRow = v->GetCellText(0, TFX_MATCH_COL_SIDE, nullptr) == win::LoadStringText(37143) ? 0 : 1;
  EXPECT_EQ(v->GetCellText(buyRow, TFX_MATCH_COL_QTY, nullptr), "5");
  EXPECT_EQ(v->GetData().GetTotals().dBought, 5);
  EXPECT_EQ(v->GetSummaryList()->GetItemText(0, 1), "5");
}

}  // namespace
