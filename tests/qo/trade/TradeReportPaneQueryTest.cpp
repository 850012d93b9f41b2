// The trade report pane's queries and their answers, requery broadcasts, trade notices, new-row
// marks, flagged accounts with the automatic jump, and account-list notices.

#include "TradeReportPaneFixture.h"
#include "QOVProxy/QOVProxy.h"
#include "toolkit/ReportRow.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace trpquerytest {

using namespace trpfixture;

class TradeReportQueryTest : public TradeReportPaneFixture {};

// Follows one query from the click to its answers, then one that fails to start. The buttons must
// come back in both cases, or the user could not query again.
TEST_F(TradeReportQueryTest, QueryButtonQueriesAndTheButtonsWaitForTheAnswer) {
  impl->accounts = {Account("S1", 1)};
  Open(2);
  Connect();
  // Logging in has already queried, so the counts are cleared to leave just what the click causes.
  impl->order->calls = {};
  impl->match->calls = {};
  // Any nonzero time will do: the zero expected below then proves that the click reset it.
  impl->m_nLastOrderTime = 50;
  Click(CTradeReportPaneImpl::kQueryButton);
  EXPECT_EQ(impl->order->calls.queries, (std::vector<int>{0})) << "the button's query is flag 0";
  EXPECT_EQ(impl->match->calls.queries, (std::vector<int>{0}));
  EXPECT_EQ(impl->m_nLastOrderTime, 0);
  EXPECT_FALSE(Enabled(CTradeReportPaneImpl::kQueryButton));
  EXPECT_FALSE(Enabled(CTradeReportPaneImpl::kLayoutButton));
  // An answer for no grid only gives the buttons back.
  pane->SendMessage(1337, 0, 7);
  EXPECT_TRUE(Enabled(CTradeReportPaneImpl::kQueryButton));
  EXPECT_TRUE(Enabled(CTradeReportPaneImpl::kLayoutButton));
  // The sum is zero only if neither adapter was asked to take a result for code 7.
  EXPECT_EQ(impl->order->calls.takes + impl->match->calls.takes, 0);
  // The order grid's answer (code 0 or 2) and the match grid's (1).
  pane->SendMessage(1337, 0, 2);
  pane->SendMessage(1337, 0, 1);
  EXPECT_EQ(impl->order->calls.takes, 1);
  EXPECT_EQ(impl->order->calls.finishes, 1);
  EXPECT_EQ(impl->match->calls.takes, 1);

  // Orders only: the match grid is not queried; a query that cannot start gives the buttons back.
  settings.SetLayout(0);
  // With the start refused no answer will come, so the buttons must be enabled again by the click
  // itself.
  impl->order->starts = FALSE;
  impl->match->calls = {};
  Click(CTradeReportPaneImpl::kQueryButton);
  EXPECT_TRUE(impl->match->calls.queries.empty());
  EXPECT_TRUE(Enabled(CTradeReportPaneImpl::kQueryButton));
}

// Message 1379 carries the sending window and a market, either of which may be zero. The selected
// account S1 is of type 1, so market 1 matches and market 2 does not.
TEST_F(TradeReportQueryTest, ARequeryOfAnotherPaneCountsOnlyForTheSameMarket) {
  impl->accounts = {Account("S1", 1), Account("F1", 2)};
  Open(0);
  Connect();
  const WPARAM own = reinterpret_cast<WPARAM>(pane->GetSafeHwnd());
  const WPARAM other = reinterpret_cast<WPARAM>(owner.GetSafeHwnd());
  struct Case {
    const char* name;
    WPARAM sender;
    LPARAM market;
    bool queries;
  } cases[] = {
      {"its own broadcast", own, 1, false},
      {"another market", other, 2, false},
      {"the stock market", other, 1, true},
      {"a plain requery", 0, 0, true},
      {"a requery naming only a sender", other, 0, true},
  };
  for (const Case& c : cases) {
    impl->order->calls = {};
    // The message returns 1 whether or not it leads to a query, so the recorded flags are what
    // tells the cases apart.
    EXPECT_EQ(pane->SendMessage(1379, c.sender, c.market), 1) << c.name;
    // A requery by message uses flag 1, unlike the button's flag 0.
    EXPECT_EQ(impl->order->calls.queries == std::vector<int>{1}, c.queries) << c.name;
    // Ends any query the case started, so the next one begins with the buttons enabled.
    Answer();
  }
  // A hidden pane does not follow the others.
  pane->ShowWindow(SW_HIDE);
  // The same sender and market did query while the pane was visible, so visibility is the one
  // difference.
  impl->order->calls = {};
  pane->SendMessage(1379, other, 1);
  EXPECT_TRUE(impl->order->calls.queries.empty());
}

// Kind 5 carries one order and kind 4 several. What reaches the match grid depends on the layout,
// and notices are dropped for another service or a hidden pane.
TEST_F(TradeReportQueryTest, NoticesOfTheSelectedAccountFollowTheLayout) {
  impl->accounts = {Account("S1", 1), Account("S2", 1)};
  Open(0);
  Connect();
  TRADE_NOTIFY_RECORD one = Notice("TS1", "S1", 1);
  one.one.nMatchQty = 1000;  // matches came with it
  impl->order->calls = {};
  impl->match->calls = {};
  SendNotice(5, one);
  EXPECT_EQ(impl->order->calls.applyOne, 1);
  EXPECT_EQ(impl->match->calls.applyOne, 0) << "orders only: the match grid is left alone";
  // Applying a notice starts no query, so the buttons stay enabled.
  EXPECT_TRUE(Enabled(CTradeReportPaneImpl::kQueryButton));

  settings.SetLayout(2);
  SendNotice(5, one);
  // The counts were not cleared after the first notice: the order grid goes from 1 to 2, the match
  // grid from 0 to 1.
  EXPECT_EQ(impl->order->calls.applyOne, 2);
  EXPECT_EQ(impl->match->calls.applyOne, 1);
  // Several orders.
  TRADE_NOTIFY_RECORD list = Notice("TS1", "S1", 1);
  SendNotice(4, list);
  EXPECT_EQ(impl->order->calls.applySeveral, 1);
  // The match grid is told as well, though this record has no match quantity set.
  EXPECT_EQ(impl->match->calls.applySeveral, 1);

  // Status 100 with its flag asks for a query whatever the account.
  TRADE_NOTIFY_RECORD status = Notice("TS1", "NOBODY", 1);
  status.status.nStatus = 100;
  status.status.nFlag = 1;
  impl->order->calls = {};
  SendNotice(0, status);
  EXPECT_EQ(impl->order->calls.queries, (std::vector<int>{1}));
  Answer();
  // Another service's notice changes nothing.
  TRADE_NOTIFY_RECORD foreign = Notice("TS9", "S1", 1);
  foreign.one.nMatchQty = 1;
  impl->order->calls = {};
  SendNotice(5, foreign);
  EXPECT_EQ(impl->order->calls.applyOne, 0);
  // A hidden pane does not take notices.
  pane->ShowWindow(SW_HIDE);
  // The hidden pane still returns 1; the unchanged count shows that the notice was ignored.
  EXPECT_EQ(SendNotice(5, one), 1);
  EXPECT_EQ(impl->order->calls.applyOne, 0);
}

// Each row sends one notice and compares both grids. A query is flag 1 in a grid's list, an empty
// list means none, and the last two numbers count single-order updates.
TEST_F(TradeReportQueryTest, WhatEachNoticeOfTheSelectedAccountAsksOfTheGrids) {
  impl->accounts = {Account("S1", 1), Account("S2", 1)};
  Open(2);
  Connect();
  struct Case {
    const char* name;
    int kind;
    int code;
    int flag;
    int reportFlags;
    std::vector<int> orderQueries, matchQueries;
    int orderApplies, matchApplies;
  } cases[] = {
      {"market notice, flag 4: both grids", 1, 0, 0, 4, {1}, {1}, 0, 0},
      {"market notice, flag 2: the order grid", 1, 0, 0, 2, {1}, {}, 0, 0},
      {"market notice without flags", 1, 0, 0, 0, {}, {}, 0, 0},
      {"status 300", 0, 300, 0, 0, {1}, {1}, 0, 0},
      {"status 100 without its flag", 0, 100, 0, 0, {}, {}, 0, 0},
      {"status 200", 0, 200, 1, 0, {}, {}, 0, 0},
      {"order report with a code", 2, 1, 0, 0, {}, {}, 1, 0},
      {"order report with code and flag", 2, 1, 1, 0, {}, {}, 1, 1},
      {"order report without either", 2, 0, 0, 0, {}, {}, 0, 0},
      {"deal report", 3, 1, 1, 0, {}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    TRADE_NOTIFY_RECORD r = Notice("TS1", "S1", 1);
    // A market notice names a market instead of a status; what it then asks for depends on the
    // report flags the test implementation returns. Flag 4 queries both grids, flag 2 the order
    // grid.
    if (c.kind == 1) {
      std::strcpy(r.market.szMarket, "01");
    } else {
      r.status.nStatus = c.code;
      r.status.nFlag = c.flag;
    }
    impl->reportFlags = c.reportFlags;
    impl->order->calls = {};
    impl->match->calls = {};
    SendNotice(c.kind, r);
    EXPECT_EQ(impl->order->calls.queries, c.orderQueries) << c.name;
    EXPECT_EQ(impl->match->calls.queries, c.matchQueries) << c.name;
    EXPECT_EQ(impl->order->calls.applyOne, c.orderApplies) << c.name;
    EXPECT_EQ(impl->match->calls.applyOne, c.matchApplies) << c.name;
    // The buttons are disabled exactly when the order grid was queried. Every row that queries the
    // match grid queries the order grid too, so one list is enough.
    EXPECT_EQ(Enabled(CTradeReportPaneImpl::kQueryButton), c.orderQueries.empty()) << c.name;
    // Without this a row that queried would leave the button disabled and spoil the check of the
    // next row.
    Answer();
  }
  EXPECT_TRUE(impl->GetNewsSet().empty()) << "the selected account is never flagged";
}

// A report for a listed account that is not selected puts its id and type in the news set. The
// blink timer then moves the selection there, which clears the set and hides the alert.
TEST_F(TradeReportQueryTest, ReportsOfAnotherAccountBlinkAndTheJumpShowsIt) {
  impl->accounts = {Account("S1", 1), Account("F1", 2), Account("S2", 1)};
  impl->autoJump = TRUE;
  Open(0);
  Connect();
  // The rest makes sense only if F1 is not already selected, so the test stops here otherwise.
  ASSERT_EQ(std::string(impl->GetCurrentAccount().szAccount), "S1");
  TRADE_NOTIFY_RECORD report = Notice("TS1", "F1", 2);
  report.status.nStatus = 1;
  SendNotice(2, report);
  ASSERT_EQ(impl->GetNewsSet().size(), 1u);
  EXPECT_EQ(*impl->GetNewsSet().begin(), (std::pair<std::string, int>{"F1", 2}));
  // One tick of the blink: with the automatic jump the pane switches to the flagged account.
  impl->order->calls = {};
  // The timer handler is called directly, so the test need not wait for a real tick.
  impl->OnTimer(CTradeReportPaneImpl::kBlinkTimer);
  // Messages are pumped because the switch need not be complete when the handler returns.
  ASSERT_TRUE(PumpUntil([&] { return std::string(impl->GetCurrentAccount().szAccount) == "F1"; }));
  EXPECT_EQ(impl->GetMarket(), 1);
  EXPECT_TRUE(impl->GetNewsSet().empty());
  EXPECT_FALSE(impl->IsNewsAlertShown());
  // The switch to the other market created new adapters, so this list holds the whole history of
  // the futures one.
  EXPECT_EQ(impl->order->calls.queries, (std::vector<int>{1})) << "the futures adapter queries";
  // An account the pane does not list is not flagged.
  TRADE_NOTIFY_RECORD stranger = Notice("TS1", "X9", 1);
  // This notice has the right service and kind, so the unknown account is the reason nothing is
  // flagged.
  SendNotice(2, stranger);
  EXPECT_TRUE(impl->GetNewsSet().empty());
}

// A mark belongs to a row newer than the last time remembered. The test walks through marking,
// drawing, the timer, the reset by the button, replacement by a newer row, and logout.
TEST_F(TradeReportQueryTest, NewRowsAreMarkedUntilTheirTimerAndAgainAfterTheQueryButton) {
  impl->accounts = {Account("S1", 1)};
  Open(0);
  Connect();
  CQotReportCtrl* grid = impl->GetOrderGrid();
  // The fake adapter adds no rows, so they go in by hand and the answer message then makes the
  // pane examine them.
  CStockTradeRec* first = AddOrderRow(grid, NewOrder("S1", 100));
  CStockTradeRec* second = AddOrderRow(grid, NewOrder("S1", 100));
  CStockTradeRec* older = AddOrderRow(grid, NewOrder("S1", 90));
  // From zero, the first row's 100 is newer and becomes the last time; the second 100 is only
  // equal and 90 is older, so one mark remains.
  impl->ResetLastTimes();
  pane->SendMessage(1337, 0, 0);
  EXPECT_TRUE(impl->IsRowMarked(first));
  EXPECT_FALSE(impl->IsRowMarked(second)) << "a later row must be strictly newer";
  EXPECT_FALSE(impl->IsRowMarked(older));
  EXPECT_EQ(impl->m_nLastOrderTime, 100);

  // A marked row is drawn white on dark blue; another keeps its colours.
  auto metrics = [&](int row) {
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pRow = grid->GetRows()->GetAt(row);
    XTP_REPORTRECORDITEM_METRICS m;
    XTP_NM_REPORTITEMMETRICS nm{};
    nm.hdr.code = XTP_NM_REPORT_GETITEMMETRICS;
    nm.pDrawArgs = &args;
    nm.pItemMetrics = &m;
    pane->SendMessage(WM_NOTIFY, CTradeReportPaneImpl::kOrderGrid, reinterpret_cast<LPARAM>(&nm));
    return std::make_pair(m.clrForeground, m.clrBackground);
  };
  EXPECT_EQ(metrics(0), std::make_pair(RGB(255, 255, 255), RGB(10, 36, 106)));
  // The default colour means the pane left the background alone.
  EXPECT_EQ(metrics(1).second, XTP_REPORT_COLOR_DEFAULT);

  // The same rows again: nothing is newer.
  pane->SendMessage(1337, 0, 0);
  EXPECT_TRUE(impl->IsRowMarked(first));
  // The order grid's timer takes every mark.
  impl->OnTimer(CTradeReportPaneImpl::kRefreshTimer);
  EXPECT_FALSE(impl->IsRowMarked(first));
  // The query button starts over: the first timed row is new again.
  Click(CTradeReportPaneImpl::kQueryButton);
  // The click set the last time back to zero, so 100 counts as newer again although the row has
  // not changed.
  pane->SendMessage(1337, 0, 0);
  EXPECT_TRUE(impl->IsRowMarked(first));
  // A newer row takes the mark from the older ones.
  CStockTradeRec* newest = AddOrderRow(grid, NewOrder("S1", 120));
  pane->SendMessage(1337, 0, 0);
  EXPECT_TRUE(impl->IsRowMarked(newest));
  EXPECT_FALSE(impl->IsRowMarked(first));
  // A logout takes the rows and their marks, so no later row inherits one.
  const CXTPReportRecord* gone = newest;
  pane->OnTradeServiceChanged("TS1", FALSE);
  EXPECT_EQ(grid->GetRecords()->GetCount(), 0);
  EXPECT_FALSE(impl->IsRowMarked(gone));
}

// The pane's return value tells the match grid to keep a cell's own colours. It is 1 unless the
// cell is the focused one, the grid lacks the keyboard focus, or another grid asks.
TEST_F(TradeReportQueryTest, SelectedMatchRowsKeepTheirColoursButInTheFocusedCell) {
  impl->accounts = {Account("S1", 1)};
  Open(2);
  Connect();
  CQotReportCtrl* grid = impl->GetMatchGrid();
  AddOrderRow(grid, NewOrder("S1", 10));
  AddOrderRow(grid, NewOrder("S1", 20));
  // The rows fetched below exist only once the grid has been populated from its records.
  grid->Populate();
  CXTPReportRow* first = grid->GetRows()->GetAt(0);
  CXTPReportRow* second = grid->GetRows()->GetAt(1);
  grid->SetFocus();
  // The expected answers depend on real keyboard focus, so the test stops if the window did not
  // get it.
  ASSERT_EQ(::GetFocus(), grid->GetSafeHwnd());
  grid->SetFocusedRow(second);
  grid->SetFocusedColumn(grid->GetColumns()->GetAt(2));
  // Selected last, because moving the focused row may change the selection.
  first->SetSelected(TRUE);
  // Returns the pane's raw answer to the drawing notification for one cell; the grid id is a
  // parameter so the same cell can be asked about under another grid's name.
  auto keeps = [&](int nGrid, CXTPReportRow* row, int column) {
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pRow = row;
    args.pColumn = grid->GetColumns()->GetAt(column);
    XTP_REPORTRECORDITEM_METRICS m;
    XTP_NM_REPORTITEMMETRICS nm{};
    nm.hdr.code = XTP_NM_REPORT_GETITEMMETRICS;
    nm.pDrawArgs = &args;
    nm.pItemMetrics = &m;
    return pane->SendMessage(WM_NOTIFY, nGrid, reinterpret_cast<LPARAM>(&nm));
  };
  EXPECT_EQ(keeps(CTradeReportPaneImpl::kMatchGrid, first, 2), 1);
  EXPECT_EQ(keeps(CTradeReportPaneImpl::kMatchGrid, second, 2), 0) << "the focused cell";
  // Same row as the focused cell but column 3 instead of 2, so row and column must both match for
  // the exception.
  EXPECT_EQ(keeps(CTradeReportPaneImpl::kMatchGrid, second, 3), 1);
  EXPECT_EQ(keeps(CTradeReportPaneImpl::kOrderGrid, first, 2), 0) << "the match grid only";
  // The first cell checked gave 1; with the focus in the account combo the same question gives 0.
  impl->GetAccountCombo()->SetFocus();
  EXPECT_EQ(keeps(CTradeReportPaneImpl::kMatchGrid, first, 2), 0) << "without the focus";
}

// In virtual mode the rows do not each have a record to mark, so new ones are shown by selection.
// Times 50, 70 and 60 leave just the middle row: 70 overtakes 50, and 60 is not newer than 70.
TEST_F(TradeReportQueryTest, NewRowsOfAVirtualGridAreSelected) {
  impl->accounts = {Account("S1", 1)};
  Open(0);
  Connect();
  COrder a, b, c;
  a.m_nReportTime = 50;
  b.m_nReportTime = 70;
  c.m_nReportTime = 60;
  impl->order->ShowRows({a, b, c});
  impl->ResetLastTimes();
  pane->SendMessage(1337, 0, 0);
  CXTPReportRows* rows = impl->GetOrderGrid()->GetRows();
  EXPECT_FALSE(rows->GetAt(0)->IsSelected()) << "newer than nothing, but older than the newest";
  EXPECT_TRUE(rows->GetAt(1)->IsSelected());
  EXPECT_FALSE(rows->GetAt(2)->IsSelected());
  // The timer that removes marks in a plain grid removes the selection here.
  impl->OnTimer(CTradeReportPaneImpl::kRefreshTimer);
  EXPECT_FALSE(rows->GetAt(1)->IsSelected());
}

// Message 1134 brings account-list notices in two forms, told apart by the first parameter: 8 for
// a service state, 3 for a settings record. It returns 1 when the notice was used and 0 when it
// was ignored.
TEST_F(TradeReportQueryTest, AccountListNoticesLogTheServiceInAndOut) {
  impl->accounts = {Account("S1", 1), Account("S2", 1)};
  Open(0);
  Connect();
  // The pane reads this through a raw pointer, so the 32-byte id followed by a 32-bit state must
  // keep this layout. State 0 logs out and 1 logs in.
  struct ServiceState {
    char id[32];
    int32_t state;
  } out{"TS1", 0}, in{"TS1", 1}, empty{"", 1};
  EXPECT_EQ(pane->SendMessage(1134, 8, reinterpret_cast<LPARAM>(&out)), 1);
  EXPECT_TRUE(impl->GetAccounts().empty());
  // Type -1 means that no account is selected.
  EXPECT_EQ(impl->GetCurrentAccount().nAccType, -1);
  // The state says login but no service is named, so the list stays empty.
  EXPECT_EQ(pane->SendMessage(1134, 8, reinterpret_cast<LPARAM>(&empty)), 0);
  EXPECT_TRUE(impl->GetAccounts().empty());
  EXPECT_EQ(pane->SendMessage(1134, 8, reinterpret_cast<LPARAM>(&in)), 1);
  EXPECT_EQ(impl->GetAccounts().size(), 2u);

  // The settings notice: record type 18, "<state> <service>"; only states 0 and 2 count.
  QOV_NOTIFY_CMD record{};
  record.nCommand = 18;
  std::strcpy(record.szText, "0 TS1");
  EXPECT_EQ(pane->SendMessage(1134, 3, reinterpret_cast<LPARAM>(&record)), 1);
  EXPECT_TRUE(impl->GetAccounts().empty());
  // Sent while logged out, so a wrongly accepted state would be seen in the return value before
  // the valid login follows.
  std::strcpy(record.szText, "5 TS1");
  EXPECT_EQ(pane->SendMessage(1134, 3, reinterpret_cast<LPARAM>(&record)), 0);
  std::strcpy(record.szText, "2 TS1");
  EXPECT_EQ(pane->SendMessage(1134, 3, reinterpret_cast<LPARAM>(&record)), 1);
  EXPECT_EQ(impl->GetAccounts().size(), 2u);
  // The text still holds the valid "2 TS1", so the record type alone causes the refusal.
  record.nCommand = 17;
  EXPECT_EQ(pane->SendMessage(1134, 3, reinterpret_cast<LPARAM>(&record)), 0);
}

// Accounts of type 1 belong to market 0 and those of type 2 to market 1, so choosing F1 as main
// account must move the selection, the market and the adapters together.
TEST_F(TradeReportQueryTest, ALoginSelectsTheMainAccountAndTheGridsFollowIt) {
  impl->accounts = {Account("S1", 1), Account("F1", 2)};
  Open(0);
  Connect();
  ASSERT_EQ(impl->GetMarket(), 0);
  impl->mainAccount = "f1";  // compared without case
  struct ServiceState {
    char id[32];
    int32_t state;
  } in{"TS1", 1};
  pane->SendMessage(1134, 8, reinterpret_cast<LPARAM>(&in));
  EXPECT_EQ(impl->GetAccountCombo()->GetCurSel(), 1);
  // The selection holds the id as listed, not the lower-case spelling of the main account.
  EXPECT_STREQ(impl->GetCurrentAccount().szAccount, "F1");
  EXPECT_EQ(impl->GetMarket(), 1) << "the market of the main account";
  EXPECT_EQ(impl->GetInstalledMarket(), 1);
  // These adapters were created by the change of market, so the earlier stock query is not in the
  // list.
  EXPECT_EQ(impl->order->calls.queries, (std::vector<int>{1})) << "the futures orders are asked";
  // The main account already selected: the fill's own query is the only one.
  impl->order->calls = {};
  pane->SendMessage(1134, 8, reinterpret_cast<LPARAM>(&in));
  // Comparing the whole list also catches a second query, which a check for the flag alone would
  // miss.
  EXPECT_EQ(impl->order->calls.queries, (std::vector<int>{1}));
}

// Covers the services the pane's implementation offers its adapters: finding accounts, running
// requests, checking results and completing orders.
TEST_F(TradeReportQueryTest, WhatTheAdaptersCallBack) {
  impl->accounts = {Account("S1", 1), Account("S2", 1)};
  Open(0);
  Connect();
  NXP_ACCOUNT_RECORD selected;
  ASSERT_TRUE(impl->GetSelectedAccount(selected));
  EXPECT_STREQ(selected.szAccount, "S1");
  NXP_ACCOUNT_RECORD found;
  EXPECT_TRUE(impl->FindAccount("S2", 1, found));
  EXPECT_FALSE(impl->FindAccount("S2", 2, found)) << "the key is the id and the type";

  // A run request answers to the pane with the grid's code; the pane cancels it on a change of
  // account and lets it go with the window.
  auto* request = new CFakeRequest();
  *impl->GetRequestSlot(0) = request;
  // The slot holds the first reference and this is the second, so the request can still be
  // inspected after the pane has released its own.
  request->AddRef();  // the test's own
  ASSERT_TRUE(impl->RunRequest(request, 1));
  // The record is packed: its fields are read by value.
  const HWND target = request->notify.hWnd;
  const UINT message = request->notify.nMsg;
  const LPARAM code = request->notify.lParam;
  EXPECT_EQ(target, pane->GetSafeHwnd());
  EXPECT_EQ(message, 1337u);
  EXPECT_EQ(code, 1);
  // Setting the selection from code does not make a combo box notify its parent, so the change
  // notification is sent by hand.
  impl->GetAccountCombo()->SetCurSel(1);
  pane->SendMessage(WM_COMMAND, MAKEWPARAM(CTradeReportPaneImpl::kAccountCombo, CBN_SELCHANGE), 0);
  EXPECT_EQ(request->cancels, 1);

  // Results: none, an error the trading model names, another error, success.
  struct Case {
    const char* name;
    ITSResult* result;
    BOOL ok;
    // An empty text means the wording is not compared; a failing case must still show some
    // message.
    std::string text;
  } cases[] = {
      {"no result", nullptr, FALSE, win::LoadStringText(37490)},
      {"model's code", new CFakeResult(8003, "8003", "x"), FALSE, ""},
      {"server's code", new CFakeResult(9001, "E9", "bad"), FALSE,
       win::LoadStringText(37438) + ":E9\n" + win::LoadStringText(37439) + ":bad"},
      {"success", new CFakeResult(0, "", ""), TRUE, ""},
  };
  for (Case& c : cases) {
    // The request owns its result, so the previous case's result is released before being
    // replaced.
    if (request->result) request->result->Release();
    request->result = c.result;
    // Answers the message box in place of a user, so the test does not block. A new script for
    // each case makes the number of boxes start at zero.
    win::CModalScript script;
    script.Push(IDOK);
    ITSResult* out = nullptr;
    EXPECT_EQ(impl->CheckRequestResult(request, &out), c.ok) << c.name;
    EXPECT_EQ(out != nullptr, c.ok == TRUE) << c.name;
    // A returned result carries its own reference, separate from the one the request keeps.
    if (out) out->Release();
    // Fatal on a mismatch, because the checks below read the first box.
    ASSERT_EQ(script.Requests().size(), c.ok ? 0u : 1u) << c.name;
    if (!c.text.empty()) {
      EXPECT_EQ(script.Requests()[0].text, c.text) << c.name;
    }
    if (!c.ok) {
      EXPECT_FALSE(script.Requests()[0].text.empty()) << c.name;
    }
  }
  pane->DestroyWindow();
  // Two references existed, the slot's and the test's; destroying the window leaves the test's.
  EXPECT_EQ(request->refs, 1u) << "the pane let its reference go";
  // The last release deletes the request, which in turn releases the success result it still
  // holds.
  request->Release();

  // Orders from an answer: the active service and default decimals by market type.
  COrder order;
  EXPECT_TRUE(impl->FillOrderTSID(&order));
  EXPECT_EQ(order.m_strServiceID, "TS1");
  // The service is already filled in, so a second call reports that it did nothing.
  EXPECT_FALSE(impl->FillOrderTSID(&order));
  // Each pair is a deal type and its decimals: 0 and 5 give 2, 1 and 6 give 4, and 4 gives 3. The
  // price and the average price must agree.
  for (auto [type, decimals] : {std::pair{0, 2}, {5, 2}, {1, 4}, {6, 4}, {4, 3}}) {
    COrder o;
    o.m_nDealType = type;
    impl->FillOrderMarket(&o);
    EXPECT_EQ(o.m_nPriceDecimals, decimals) << type;
    EXPECT_EQ(o.m_nAvgPriceDecimals, decimals) << type;
  }
}

}  // namespace trpquerytest
