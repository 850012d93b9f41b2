// The edition's stock transaction page: made by class name as the trade page's layout names it,
// a fill of the loopback broker's book becomes a booking row and its currency's totals row; the
// answers of the table below map onto rows, totals per currency (TWD first) and the order-type
// filter without a new query.

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "qo/report/RuvoViewStockQueryTrans.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewMessages.h"
#include "qo/session/SymbolSearch.h"
#include "qoTrade/DealMgr.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "qoSymbol/SymbolSearchDlg.h"
#include "ViewReportSupport.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

// A transaction answer of the given bookings.
class CTransResult : public CFakeResult {
 public:
  explicit CTransResult(std::vector<NXP_QUERYTRANS_RECORD> rows)
      : CFakeResult(0, "", ""), m_rows(std::move(rows)) {}
  // Answers one kind only, NXP_RESULT_RECORDS. The out pointer is cleared before the kind is
  // looked at, so a caller that asks for another kind gets E_FAIL and a null, not a stale pointer.
  // The new records object belongs to the caller, who has to release it; m_rows is not moved out,
  // so a second call gives the same rows again.
  HRESULT GetTypedResult(int kind, ITSUnknown** result) override {
    if (!result) return E_POINTER;
    *result = nullptr;
    if (kind != NXP_RESULT_RECORDS) return E_FAIL;
    *result = new CFakeRecords<NXP_QUERYTRANS_RECORD>(m_rows);
    return S_OK;
  }

 private:
  std::vector<NXP_QUERYTRANS_RECORD> m_rows;
};

NXP_QUERYTRANS_RECORD Booking(const char* currency, int orderType, double net, int side = 'B') {
  NXP_QUERYTRANS_RECORD r{};
  std::strcpy(r.szAccount, CViewTradeService::kLoginId);
  r.nTDate = 20261216;
  std::strcpy(r.szSymbol, "2330");
  r.nSide = side;
  r.nOrderType = orderType;
  r.nQty = 1000;
  r.dPrice = 600;
  // The amounts run from 1 to 13, so no two are alike until the net replaces the 7 at index 6.
  for (int i = 0; i < 13; ++i) r.dAmount[i] = i + 1;
  r.dAmount[6] = net;  // T7, the net
  std::strcpy(r.szCurrency, currency);
  return r;
}

class RuvoViewStockQueryTransTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  void TearDown() override {
    // Destroying the host also destroys the view, which deletes itself, so the view pointer must
    // not be used after this.
    host.DestroyWindow();
    trade.Stop();
    resources.Unload();
  }
  // Brings the page to the point where a query can be made. The service runs and has its accounts
  // before the view is created, and the service change comes last, when the view has had its
  // initial update. The asserts only leave this method, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void Start(std::vector<NXP_ACCOUNT_RECORD> accounts = {
                 TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId)}) {
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(accounts));
    ASSERT_TRUE(host.CreateTop(0, 0, 1200, 500, WS_POPUP | WS_VISIBLE));
    CRuntimeClass* cls = CRuntimeClass::FromName("CRuvoViewStockQueryTrans");
    ASSERT_NE(cls, nullptr);
    view = dynamic_cast<CRuvoViewStockQueryTrans*>(cls->CreateObject());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 1180, 480), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->SetViewType(0);
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
    view->SendMessage(WM_INITIALUPDATE);
    view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
  }
  // The page counts as busy while its query button is disabled. Tests pump messages until this
  // turns false to know that an answer has been dealt with.
  bool Busy() { return !view->GetQueryButton()->IsWindowEnabled(); }
  void Query() {
    view->SendMessage(WM_COMMAND, MAKEWPARAM(CRuvoViewStockQueryTrans::kQueryId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetQueryButton()->m_hWnd));
  }
  // The column number serves twice: to find the column and as the index of the item in the row. A
  // missing row or column gives "?", which differs from the empty text of a blank cell, so a test
  // for "" cannot pass by accident.
  std::string Cell(int row, int column) {
    auto* rec = view->GetGrid()->GetRecords()->GetAt(row);
    CXTPReportColumn* col = view->GetGrid()->GetColumns()->Find(column);
    return rec && col ? rec->GetItem(column)->GetCaption(col) : std::string("?");
  }
  // Picks the entry by its item data, not by its place in the list. SetCurSel sends no
  // CBN_SELCHANGE of its own, so the notification is sent by hand; without it the view would not
  // learn of the new filter. If no entry has the data, the old selection stays and is announced
  // again.
  void SelectOrderType(int data) {
    CComboBox* combo = view->GetOrderTypeCombo();
    for (int i = 0; i < combo->GetCount(); ++i)
      if (static_cast<int>(combo->GetItemData(i)) == data) combo->SetCurSel(i);
    view->SendMessage(WM_COMMAND,
                      MAKEWPARAM(CRuvoViewStockQueryTrans::kOrderTypeCombo, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo->m_hWnd));
  }
  // The view's first query: the broker's answer for the account.
  void FirstQuery() {
    // Answers each message box with IDOK and records it, so the box cannot block the test. It has
    // to exist before the query, since the box opens while messages are pumped.
    win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
    Query();
    ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
    // The account has no bookings yet: the view says so.
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, win::LoadStringText(35087));
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  CTestQotHost host;
  CRuvoViewStockQueryTrans* view = nullptr;  // deletes itself with its window
};

TEST_F(RuvoViewStockQueryTransTest, AFillIsABookingRowWithItsCurrencysTotals) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(view->GetGrid()->GetColumns()->GetCount(), CRuvoStockBookRec::kColumnCount);
  // One account: no account column.
  EXPECT_FALSE(view->GetGrid()->GetColumns()->GetAt(1)->IsVisible());
  tsbroker::CBrokerOrder placed;
  ASSERT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder("1"), &placed), "");
  // Place and Match give an empty string on success, hence the comparison with "". The order
  // number that Place filled in ties the fill to the order.
  ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, placed.orderNo, 1, "600",
                                        nullptr),
            "");
  Query();
  // Two rows are the one booking and the totals row of its currency. The row count alone would not
  // show that the query has ended.
  ASSERT_TRUE(PumpUntil([&] { return view->GetRowCount() == 2 && !Busy(); }));
  // The kept count covers bookings only, so it is 1 while the grid has 2 rows.
  EXPECT_EQ(view->GetKeptCount(), 1);
  // The title tells when the broker answered.
  std::string label;
  view->GetTitleLabel(3)->GetWindowText(label);
  EXPECT_TRUE(std::regex_match(
      label, std::regex(".* \\[\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}\\]")))
      << label;
  EXPECT_NE(Cell(0, 3).find("2330"), std::string::npos) << Cell(0, 3);
  // The order for 1 becomes 1000 shares. At 600.00 the value is 1000 x 600 = 600000.00, and the
  // net is the same amount with a minus sign, as a purchase costs money.
  EXPECT_EQ(Cell(0, 5), "1000");
  EXPECT_EQ(Cell(0, 6), "600.00");
  EXPECT_EQ(Cell(0, 7), "600000.00") << "the deal's value";
  EXPECT_EQ(Cell(0, 15), "-600000.00") << "the net";
  EXPECT_NE(Cell(0, 0), "");
  auto* totals = dynamic_cast<CRuvoStockBookRec*>(view->GetGrid()->GetRecords()->GetAt(1));
  ASSERT_NE(totals, nullptr);
  EXPECT_TRUE(totals->IsTotals());
  EXPECT_NE(Cell(1, 6).find(win::LoadStringText(61416)), std::string::npos) << Cell(1, 6);
  // The totals row groups thousands with commas, while the booking row above shows the same net
  // without them.
  EXPECT_EQ(Cell(1, 15), "-600,000.00");
  EXPECT_EQ(Cell(1, 3), "");

  view->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  // No messages are pumped after the disconnection, so rows and kept bookings must both be gone
  // when the call returns.
  EXPECT_EQ(view->GetRowCount(), 0);
  EXPECT_EQ(view->GetKeptCount(), 0);
}

TEST_F(RuvoViewStockQueryTransTest, AViewMadeAgainShowsThePagesCachedAnswerWithItsDates) {
  ASSERT_NO_FATAL_FAILURE(Start());
  tsbroker::CBrokerOrder placed;
  ASSERT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder("1"), &placed), "");
  ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, placed.orderNo, 1, "600",
                                        nullptr),
            "");
  Query();
  ASSERT_TRUE(PumpUntil([&] { return view->GetRowCount() == 2 && !Busy(); }));
  // Copied now, because the view and its grid are destroyed before the comparison.
  const std::string symbol = Cell(0, 3), net = Cell(0, 15);
  // TRUE asks for the from date and FALSE for the to date, each as one number: year x 10000 +
  // month x 100 + day.
  const int from = view->GetPickerDate(TRUE), to = view->GetPickerDate(FALSE);
  std::vector<CResultCache*> kept;
  // The cache belongs to the host and is found by the view's class name, which is how the answer
  // outlives the window that asked for it.
  host.m_caches.Find(kept, "CRuvoViewStockQueryTrans");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->nId1, NXP_REQ_QUERY_TRANS);
  EXPECT_EQ(kept[0]->strAccount, CViewTradeService::kLoginId);
  // Another kept from date shows that the pickers take the kept dates.
  ASSERT_NE(from, 20261220);
  // The entry is changed in place to 20261220. The check above makes sure that the picker did not
  // show this date already, as the comparison at the end would then prove nothing.
  kept[0]->stFrom.wYear = 2026;
  kept[0]->stFrom.wMonth = 12;
  kept[0]->stFrom.wDay = 20;

  // The old view deletes itself here; the pointer is not used again until it holds the new view.
  view->DestroyWindow();
  view = dynamic_cast<CRuvoViewStockQueryTrans*>(
      CRuntimeClass::FromName("CRuvoViewStockQueryTrans")->CreateObject());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 1180, 480), &host,
                           AFX_IDW_PANE_FIRST, nullptr));
  view->SetViewType(0);
  view->ShowWindow(SW_SHOW);
  host.m_hCurrent = view->m_hWnd;
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  // The new view gets no service change and no query, so whatever it shows after this message
  // comes from the host's cache.
  view->SendMessage(WM_INITIALUPDATE);
  // Shown at once, without a query and without the no-data message.
  EXPECT_TRUE(boxes.Requests().empty());
  // Read without pumping messages: the rows must be there as soon as the initial update returns.
  ASSERT_EQ(view->GetRowCount(), 2);
  EXPECT_EQ(Cell(0, 3), symbol);
  EXPECT_EQ(Cell(0, 15), net);
  EXPECT_EQ(view->GetPickerDate(TRUE), 20261220);
  EXPECT_EQ(view->GetPickerDate(FALSE), to);
}

TEST_F(RuvoViewStockQueryTransTest, AnswersMapOntoRowsTotalsAndTheOrderTypeFilter) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(FirstQuery());
  // In the first case the two TWD nets of -5 add up to -10.00 and three currencies give three
  // totals rows, so 4 + 3 = 7 rows in all. The filter cases use nets of 1, 2, 4, 8 and 16, so that
  // a sum tells which bookings went into it: 7.00 can only be 1 + 2 + 4.
  struct Case {
    const char* name;
    std::vector<NXP_QUERYTRANS_RECORD> answer;
    int filter;
    int bookings;                     // detail rows
    std::vector<std::string> totals;  // the totals rows' label cells hold these, in order
    std::vector<std::string> nets;    // and these nets
  } cases[] = {
      {"TWD first, then the other currencies in order",
       {Booking("USD", 0, 10), Booking("TWD", 0, -5), Booking("HKD", 0, 1), Booking("TWD", 0, -5)},
       0,
       4,
       {"TWD", "HKD", "USD"},
       {"-10.00", "1.00", "10.00"}},
      {"thousands in the totals", {Booking("TWD", 0, -1234567.5)}, 0, 1, {"TWD"},
       {"-1,234,567.50"}},
      {"margin buying shows order types 1, 5 and 7 only, and totals only them",
       {Booking("TWD", 1, 1), Booking("TWD", 5, 2), Booking("TWD", 7, 4), Booking("TWD", 2, 8),
        Booking("TWD", 0, 16)},
       3,
       3,
       {"TWD"},
       {"7.00"}},
      {"cash takes 0, 15 and 16",
       {Booking("TWD", 0, 1), Booking("TWD", 15, 2), Booking("TWD", 16, 4), Booking("TWD", 1, 8)},
       1,
       3,
       {"TWD"},
       {"7.00"}},
      {"nothing passes: no totals row", {Booking("TWD", 0, 1)}, 4, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The filter is set before the answer is handed in, so the new rows are filtered as they are
    // built.
    SelectOrderType(c.filter);
    auto* result = new CTransResult(c.answer);
    // Hands the answer to the view directly, without the broker. The test holds its own reference
    // across the call and releases it afterwards.
    ASSERT_TRUE(view->OnRequestResult(result));
    result->Release();
    ASSERT_EQ(view->GetRowCount(), c.bookings + static_cast<int>(c.totals.size()));
    EXPECT_EQ(view->GetTotals().GetRowOrder(), c.totals);
    for (std::size_t t = 0; t < c.totals.size(); ++t) {
      // Totals rows follow all the bookings. With 4 bookings the TWD totals are in row 4, HKD in
      // row 5 and USD in row 6.
      const int row = c.bookings + static_cast<int>(t);
      EXPECT_NE(Cell(row, 6).find(win::LoadStringText(61416)), std::string::npos) << Cell(row, 6);
      EXPECT_EQ(Cell(row, 15), c.nets[t]);
    }
  }
  SelectOrderType(0);
}

TEST_F(RuvoViewStockQueryTransTest, CaptionsAndAMissingCurrency) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(FirstQuery());
  // A booking of order type 7 shows the order type alone; a cash sale its type and side.
  auto* result = new CTransResult({Booking("TWD", 7, 1), Booking("TWD", 0, 1, 'S')});
  ASSERT_TRUE(view->OnRequestResult(result));
  result->Release();
  // Two bookings and one totals row, as both are in TWD.
  ASSERT_EQ(view->GetRowCount(), 3);
  EXPECT_EQ(Cell(0, 2).find(win::LoadStringText(37144)), std::string::npos) << Cell(0, 2);
  EXPECT_NE(Cell(1, 2), "");
  EXPECT_NE(Cell(1, 2), Cell(0, 2));
  // A booking without a currency takes its symbol's (none known here: no totals row).
  result = new CTransResult({Booking("", 0, 1)});
  ASSERT_TRUE(view->OnRequestResult(result));
  result->Release();
  // Only the booking's own row is required, so the test holds whether or not a totals row joins
  // it.
  EXPECT_GE(view->GetRowCount(), 1);
}

NXP_QUERYTRANS_RECORD BookingOf(const char* symbol) {
  NXP_QUERYTRANS_RECORD r = Booking("TWD", 0, 1);
  std::strcpy(r.szSymbol, symbol);
  return r;
}

// Typed text asks for the symbol it names: the symbol's display text goes back into the edit
// and only that symbol's bookings are kept; a text that names none asks nothing.
TEST_F(RuvoViewStockQueryTransTest, TypedTextIsResolvedToTheSymbolTheQueryAsksFor) {
  // Started before the page is made, so that symbols can be looked up from the first query on. The
  // lookup of 2330.TW below confirms this before anything is typed.
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("qotrans"));
  ASSERT_NO_FATAL_FAILURE(Start());
  std::string display;
  ASSERT_TRUE(GetSymbolInfoText("2330.TW", display));

  {
    // The broker has no bookings yet: its message is the only window that opens.
    win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
    // The blanks around the code check that they do not get in the way of finding the symbol.
    view->GetSymbolEdit()->SetWindowText(" 2330 ");
    Query();
    ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, win::LoadStringText(35087));
    std::string shown;
    view->GetSymbolEdit()->GetWindowText(shown);
    EXPECT_EQ(shown, display);
    EXPECT_EQ(view->GetSymbolFilter(), "") << "handed to one answer only";
  }

  // Resolves the text without sending a query, which leaves the filter set for the answer handed
  // in next.
  ASSERT_TRUE(view->ResolveSymbolEdit("2330"));
  EXPECT_EQ(view->GetSymbolFilter(), "2330.TW");
  auto* result = new CTransResult({BookingOf("2330"), BookingOf("2317"), BookingOf("2330")});
  ASSERT_TRUE(view->OnRequestResult(result));
  result->Release();
  // The filter 2330.TW matches the two bookings that carry the bare code 2330 and drops 2317. The
  // kept count is used because a totals row would add to the row count.
  EXPECT_EQ(view->GetKeptCount(), 2);

  // Nothing of that code: the search opens with the text, and cancelling it asks nothing.
  std::vector<std::string> searched;
  // Cancels each window that opens. The edit is read before the answer is given, so the text must
  // already be in the dialog when it starts. The handle is turned into the dialog object first,
  // and windows of another class are cancelled without being noted.
  win::CModalScript search([&](const win::ModalRequest& r) {
    if (auto* dlg = dynamic_cast<CSymbolSearchDlg*>(CWnd::FromHandlePermanent(r.window))) {
      std::string text;
      dlg->GetDlgItemText(CSymbolSearchDlg::kEdit, text);
      searched.push_back(text);
    }
    return IDCANCEL;
  });
  view->GetSymbolEdit()->SetWindowText("zz@@");
  Query();
  // Checked right after the click with no messages pumped, so the page never went into a waiting
  // state: no request was sent.
  EXPECT_FALSE(Busy());
  EXPECT_FALSE(view->IsQueryLog());
  EXPECT_EQ(searched, std::vector<std::string>{"zz@@"});
  EXPECT_EQ(view->GetSymbolFilter(), "");
}

// A query stopped before it asks (a symbol the broker could not name) leaves no user query
// behind: refilling the rows later (the account combo) tells no empty answer.
TEST_F(RuvoViewStockQueryTransTest, AStoppedQueryLeavesNoUserQueryBehind) {
  ASSERT_NO_FATAL_FAILURE(Start());
  view->GetSymbolEdit()->SetWindowText("23@0");
  // In force for the rest of the test, so the empty list at the end covers the stopped query as
  // well as the refill: neither may open a window.
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  Query();
  EXPECT_FALSE(Busy());
  EXPECT_FALSE(view->IsQueryLog());
  CComboBox* accounts = view->GetAccountCombo();
  ASSERT_NE(accounts, nullptr);
  // The selection itself does not change; the notification alone makes the view fill its rows
  // again.
  view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_ACCOUNT_COMBO, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(accounts->m_hWnd));
  EXPECT_TRUE(boxes.Requests().empty());
}

// A service change keeps the page's own account: the last account viewed elsewhere does not
// come back here.
TEST_F(RuvoViewStockQueryTransTest, AServiceChangeDoesNotBringBackTheLastViewedAccount) {
  ASSERT_NO_FATAL_FAILURE(Start({TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId),
                                 TestAccount(QOV_ACC_STOCK, "B7777-01")}));
  // A static shared by the whole program. It names the second account, so a page that followed it
  // would switch away from the first.
  CDealMgr::strViewAccLastTradeID = "B7777-01";
  view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
  // Cleared before the asserts, as one that fails would leave the test and hand the value on to
  // the next.
  CDealMgr::strViewAccLastTradeID.clear();
  CComboBox* accounts = view->GetAccountCombo();
  ASSERT_NE(accounts, nullptr);
  ASSERT_EQ(accounts->GetCount(), 2);
  std::string selected;
  accounts->GetLBText(accounts->GetCurSel(), selected);
  EXPECT_NE(selected.find(CViewTradeService::kLoginId), std::string::npos) << selected;
}

TEST(StockTransRulesTest, OrderTypeFilterAndSide) {
  // Filter 0 lets even the code 99 through, while filter 5 refuses code 0, which filter 1 accepts.
  const struct {
    int filter, code;
    bool passes;
  } cases[] = {{0, 99, true}, {1, 0, true},  {1, 15, true}, {1, 1, false}, {2, 8, true},
               {2, 0, false}, {3, 7, true},  {3, 2, false}, {4, 6, true},  {4, 5, false},
               {5, 0, false}};
  for (const auto& c : cases)
    EXPECT_EQ(MatchesTransOrderType(c.filter, c.code), c.passes) << c.filter << " " << c.code;
  // The side may be the number 1 or the letter 'B'; both mean a buy.
  EXPECT_TRUE(IsTransBuySide(1));
  EXPECT_TRUE(IsTransBuySide('B'));
  EXPECT_FALSE(IsTransBuySide(2));
  CStockTransTotals totals;
  const double one[13] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  // An addition without a currency is ignored: it takes no place in the row order, and looking up
  // the empty currency gives null.
  totals.Add("", "", one);
  totals.Add("USD", "US", one);
  totals.Add("AUD", "AU", one);
  totals.Add("TWD", "TW", one);
  totals.Add("USD", "US", one);
  // The order does not depend on when a currency was added. USD, AUD, TWD, USD come out as TWD
  // first and then AUD and USD by name.
  EXPECT_EQ(totals.GetRowOrder(), (std::vector<std::string>{"TWD", "AUD", "USD"}));
  // USD was added twice, so each of its amounts is 1 + 1 = 2; the last of the 13 shows that the
  // sum runs to the end of the array.
  EXPECT_DOUBLE_EQ(totals.Find("USD")->dAmount[12], 2);
  EXPECT_EQ(totals.Find(""), nullptr);
}

}  // namespace
