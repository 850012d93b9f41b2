// The booking and credit views: the booking summary (what is paid, what comes in, the net), the
// credit rows' margin rates and the account's total rate, the set-up that a tab shown again
// keeps, and a query the connector does not serve yet, which changes nothing and tells nothing.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/report/ViewBookStock.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoStock/StockKey.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "support/ResourceLibrary.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/Dc.h"
#include "win/ModalHook.h"

namespace {

// Typed results as the trading proxy would hand them out.
template <class Base>
class CBookRefFake : public Base {
 public:
  // The count only goes up here. The object is made with a count of 1, so one extra AddRef needs
  // one extra Release before it can go.
  ULONG AddRef() override { return ++m_refs; }
  // The new count is kept in a local because the object, and m_refs with it, is gone after the
  // delete. That is also why a fake must come from new and never live on the stack.
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (!left) delete this;
    return left;
  }

 private:
  // Starts at 1 for whoever called new. Each test gives that reference up with Release after its
  // last fill.
  ULONG m_refs = 1;
};

class CBookFakeTrans : public CBookRefFake<ITSResultRecords> {
 public:
  std::vector<NXP_QUERYTRANS_RECORD> rows;
  int GetCount() override { return static_cast<int>(rows.size()); }
  // An index outside 0 to count - 1 gives null. The pointer leads into rows, so it is good only
  // while rows is unchanged and the object lives.
  const void* GetRecord(int i) override {
    return i >= 0 && i < GetCount() ? &rows[static_cast<size_t>(i)] : nullptr;
  }
  // Kept apart from the rows so that a test can claim a shorter record while the stored ones stay
  // whole.
  int recordSize = sizeof(NXP_QUERYTRANS_RECORD);
  int GetRecordSize() override { return recordSize; }
  int MergeRecord(const void*, BOOL*) override { return -1; }
  int GetSkippedCount() override { return 0; }
};

// The answer's own summary is optional: GetSummary gives null until hasSummary is set, and then
// the view has only the rows to work a total from.
class CBookFakeCredit : public CBookRefFake<ITSResultQueryCredit> {
 public:
  std::vector<NXP_QUERYCREDIT_RECORD> rows;
  bool hasSummary = false;
  NXP_QUERYCREDIT_SUMMARY summary{};
  int GetCount() override { return static_cast<int>(rows.size()); }
  const NXP_QUERYCREDIT_SUMMARY* GetSummary() override { return hasSummary ? &summary : nullptr; }
  const NXP_QUERYCREDIT_RECORD* GetRecord(int i) override {
    return i >= 0 && i < GetCount() ? &rows[static_cast<size_t>(i)] : nullptr;
  }
};

// Side, price and quantity are the same in every record, so the sign of the amount alone decides
// where it counts. The symbol is copied without a length check and must fit its field with the
// ending zero.
NXP_QUERYTRANS_RECORD BookTrans(const char* symbol, int amount) {
  NXP_QUERYTRANS_RECORD r{};
  std::strcpy(r.szAccount, CViewTradeService::kLoginId);
  std::strcpy(r.szSymbol, symbol);
  r.nSide = 'B';
  r.dPrice = 10;
  r.nQty = 1000;
  r.nAmount = amount;
  return r;
}

// Which figures matter depends on the kind: in the rates tested below, kind 1 is measured by its
// loan and kind 2 by its collateral. The price is fixed at 50.
NXP_QUERYCREDIT_RECORD BookCredit(const char* symbol, int kind, int qty, int repaid, int loan,
                                  int collateral) {
  NXP_QUERYCREDIT_RECORD r{};
  std::strcpy(r.szAccount, CViewTradeService::kLoginId);
  std::strcpy(r.szSymbol, symbol);
  r.nSide = 'B';
  r.nOrderType = kind;
  r.dPrice = 50;
  r.nQty = qty;
  r.nRepaid = repaid;
  r.nLoan = loan;
  r.nCollateral = collateral;
  return r;
}

class ViewBookTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 600, WS_POPUP | WS_VISIBLE));
  }
  // The host goes first and takes its child views with it, while the trade service and the
  // resources are still there. Stop runs only for a test that got the service started.
  void TearDown() override {
    host.DestroyWindow();
    if (started) trade.Stop();
    resources.Unload();
  }
  // Stands in for the page: no frame sends WM_INITIALUPDATE here, so it is sent by hand. The view
  // belongs to its window under the host, and no test deletes it.
  template <class View>
  View* MakeBookView() {
    auto* v = new View;
    v->SetViewType(0);
    // EXPECT and not ASSERT, because a function that returns a value cannot use gtest's fatal
    // assertions.
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 880, 560), &host,
                          AFX_IDW_PANE_FIRST, nullptr));
    // Set before the initial update, so the host already names this view as the current one while
    // it sets itself up.
    host.m_hCurrent = v->m_hWnd;
    v->SendMessage(WM_INITIALUPDATE);
    return v;
  }
  static std::string BookCell(CListCtrl* list, int row, int col) {
    return list->GetItemText(row, col);
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CTestQotHost host;
};

TEST_F(ViewBookTest, TheBookingSummaryTellsPaidReceivedAndNet) {
  auto* view = MakeBookView<CViewBookStock>();
  CListCtrl* sum = view->GetSummaryList();
  ASSERT_EQ(sum->GetColumnCount(), 6);
  ASSERT_EQ(sum->GetItemCount(), 1);
  EXPECT_EQ(BookCell(sum, 0, 1), "0");
  EXPECT_EQ(view->GetList()->GetColumnCount(), CViewBookStock::kStockColumns);
  auto* trans = new CBookFakeTrans;
  // 5 comes in and 3 is paid, so the net is 5 - 3 = 2; the amount of 0 adds a row but changes no
  // sum.
  trans->rows = {BookTrans("2330", 5), BookTrans("2317", -3), BookTrans("1101", 0)};
  view->FillBooking(trans);
  trans->Release();
  EXPECT_EQ(view->GetList()->GetItemCount(), 3);
  EXPECT_EQ(BookCell(sum, 0, 1), "3");
  EXPECT_EQ(BookCell(sum, 0, 3), "5");
  EXPECT_EQ(BookCell(sum, 0, 5), "2");
  // The list keeps the sign that the summary's paid figure drops.
  EXPECT_EQ(BookCell(view->GetList(), 1, 14), "-3");
  // Sums past the range of one amount are still right.
  trans = new CBookFakeTrans;
  // Each amount fits a 32-bit int, but 2000000000 + 1500000000 = 3500000000 is above its limit of
  // 2147483647. The same figure also shows that a fill replaces the earlier one; added to it, the
  // received sum would end in 5.
  trans->rows = {BookTrans("2330", 2000000000), BookTrans("2317", 1500000000),
                 BookTrans("1101", -2000000000), BookTrans("2454", -1500000000)};
  view->FillBooking(trans);
  trans->Release();
  EXPECT_EQ(BookCell(sum, 0, 1), COrderUtil::ConvertNumber("3500000000", -1));
  EXPECT_EQ(BookCell(sum, 0, 3), COrderUtil::ConvertNumber("3500000000", -1));
  EXPECT_EQ(BookCell(sum, 0, 5), "0");
  // Clearing puts the summary back to zeros.
  view->ClearView();
  EXPECT_EQ(view->GetList()->GetItemCount(), 0);
  EXPECT_EQ(BookCell(sum, 0, 3), "0");
}

TEST_F(ViewBookTest, ShortOrGarbledBookingRecordsShowNothingAndTheSummaryLeavesThemOut) {
  auto* view = MakeBookView<CViewBookStock>();
  CListCtrl* sum = view->GetSummaryList();
  auto* trans = new CBookFakeTrans;
  NXP_QUERYTRANS_RECORD garbled = BookTrans("2317", -3);
  // The amount of -3 stays readable, so only the unended symbol rules the record out. Were it
  // counted, paid would be 3 and the net 2.
  std::memset(garbled.szSymbol, 'X', sizeof garbled.szSymbol);  // a text without its end
  trans->rows = {BookTrans("2330", 5), garbled};
  view->FillBooking(trans);
  EXPECT_EQ(view->GetList()->GetItemCount(), 1);
  EXPECT_EQ(BookCell(sum, 0, 1), "0");
  EXPECT_EQ(BookCell(sum, 0, 5), "5");
  // Records shorter than the kind they claim to be: none is read.
  trans->recordSize = sizeof(NXP_QUERYTRANS_RECORD) - 1;
  // The same two rows are offered again, but one byte short in the claimed size. Even the good
  // 2330 row is refused, and the one listed before goes too.
  view->FillBooking(trans);
  trans->Release();
  EXPECT_EQ(view->GetList()->GetItemCount(), 0);
  EXPECT_EQ(BookCell(sum, 0, 5), "0");
}

// The rate functions are static and need no window, so these tests run without the fixture.
TEST(ViewBookRateFigures, RowRatesByCreditKind) {
  struct Case {
    int kind, qty, repaid, loan, loanNow, collateral;
    double price;
    const char* rate;
  } cases[] = {
      {1, 2000, 0, 60000, 0, 0, 45, "150.00"},         // 45 x 2000 x 100 / 60000
      {5, 2000, 1000, 40000, 30000, 0, 45, "150.00"},  // the loan as it stands, 1000 held
      {2, 1000, 0, 0, 0, 70000, 50, "140.00"},         // collateral x 100 / (50 x 1000)
      {1, 2000, 0, 60000, 0, 0, 0, "0"},               // no price yet
      {1, 2000, 0, 0, 0, 0, 45, "0"},                  // no loan: no divisor
      {2, 1000, 1000, 0, 0, 70000, 50, "0"},           // nothing held
  };
  for (const Case& c : cases) {
    COrder o;
    o.m_nOrderType = c.kind;
    o.m_nMatchVol = c.qty;
    // The slots of m_nHolding used here are 0 for the repaid quantity, 1 for the first loan, 2 for
    // the current loan and 12 for the collateral. For kind 5 the rate is 45 x (2000 - 1000) x 100
    // / 30000 = 150; the first loan of 40000 would give 112.50.
    o.m_nHolding[0] = c.repaid;
    o.m_nHolding[1] = c.loan;
    o.m_nHolding[2] = c.loanNow;
    o.m_nHolding[12] = c.collateral;
    EXPECT_EQ(CViewBookRate::GetRowRateText(c.price, &o), c.rate) << c.kind << " " << c.price;
  }
  // A missing order gives the same plain "0" as a row that cannot be worked out.
  EXPECT_EQ(CViewBookRate::GetRowRateText(45, nullptr), "0");
}

TEST(ViewBookRateFigures, TheTotalRateOverAllRows) {
  COrder margin, shortSale;
  margin.m_nOrderType = 1;
  margin.m_nMatchVol = 2000;
  margin.m_nHolding[1] = 60000;
  margin.m_dCurPrice = 45;  // 90000 held against 60000 lent
  shortSale.m_nOrderType = 2;
  shortSale.m_nMatchVol = 1000;
  shortSale.m_nHolding[12] = 70000;
  shortSale.m_dCurPrice = 50;  // 70000 collateral against 50000 held
  // The sums are divided, not the row rates averaged: 160000 x 100 / 110000 is about 145.45, while
  // the mean of 150 and 140 would be 145. Prices come from m_dCurPrice here, not from an argument.
  EXPECT_DOUBLE_EQ(CViewBookRate::GetTotalRate({&margin, &shortSale}),
                   (90000.0 + 70000.0) * 100 / (60000.0 + 50000.0));
  // Rows of other kinds at price 0: no denominator.
  shortSale.m_dCurPrice = 0;
  EXPECT_DOUBLE_EQ(CViewBookRate::GetTotalRate({&shortSale}), 0);
}

TEST_F(ViewBookTest, CreditRowsStartAtZeroRatesAndTheSummaryTakesTheAnswersFigures) {
  auto* view = MakeBookView<CViewBookRate>();
  CListCtrl* sum = view->GetSummaryList();
  auto* credit = new CBookFakeCredit;
  credit->hasSummary = true;
  // The three figures land in different cells: the rate in the first summary row, the two amounts
  // in the second.
  credit->summary = {166.5, 120000, 30000};
  credit->rows = {BookCredit("NOSUCH", 2, 1000, 0, 0, 70000)};
  view->FillCredit(credit);
  credit->Release();
  ASSERT_EQ(view->GetList()->GetItemCount(), 1);
  EXPECT_EQ(BookCell(view->GetList(), 0, 1), "");  // no quote of the symbol yet
  // The starting text is "0.00", whereas GetRowRateText gives "0" for a price of 0.
  EXPECT_EQ(BookCell(view->GetList(), 0, 8), "0.00");
  EXPECT_EQ(BookCell(view->GetList(), 0, 3), "1000");
  EXPECT_EQ(BookCell(sum, 0, 1), "166.50");
  EXPECT_EQ(BookCell(sum, 1, 1), "120000");
  EXPECT_EQ(BookCell(sum, 1, 3), "30000");
  // A recomputation from the stored prices (all 0) gives the zero rate.
  view->UpdateTotalRate();
  // The answer's 166.50 is overwritten: 1000 held at price 0 leaves nothing to divide by.
  EXPECT_EQ(BookCell(sum, 0, 1), "0.00");
}

TEST_F(ViewBookTest, TheCreditViewsBackgroundRunsFromTheListsTopColourToTheSummary) {
  LoadTradeColorDefaults();
  // If the two colours were equal, the pixel check could not tell one from the other.
  ASSERT_NE(GetColor(6), GetColor(3));
  auto* view = MakeBookView<CViewBookRate>();
  view->ShowWindow(SW_SHOW);
  view->Invalidate(FALSE);
  // Paints at once, so the pixels are on the window before they are read.
  view->UpdateWindow();
  CRect rc;
  view->GetClientRect(&rc);
  CRect sum;
  view->GetSummaryList()->GetWindowRect(&sum);
  view->ScreenToClient(&sum);
  ASSERT_GT(sum.top, 0);
  CClientDC dc(view);
  // Only the top right pixel is compared; the one just above the summary is printed with
  // GetColor(4) when the check fails.
  EXPECT_EQ(dc.GetPixel(rc.right - 1, 0), GetColor(6))
      << sum.top << " " << dc.GetPixel(rc.right - 1, sum.top - 1) << " " << GetColor(4);
}

// The symbol pool over the quote engine on the simulated market.
class ViewBookPoolTest : public ViewBookTest {
 protected:
  void SetUp() override {
    ViewBookTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(simPool.Start());
  }
  // The views are destroyed with the host before the pool stops, so none is left to use it.
  void TearDown() override {
    ViewBookTest::TearDown();
    simPool.Stop();
  }
  CViewSimPool simPool;
};

TEST_F(ViewBookPoolTest, CreditRowsTakeTheirSymbolsPriceAndLeaveThePoolWithTheRows) {
  auto* view = MakeBookView<CViewBookRate>();
  auto* credit = new CBookFakeCredit;
  credit->rows = {BookCredit("2330", 1, 2000, 0, 60000, 0)};
  view->FillCredit(credit);
  credit->Release();
  CStockKey* key = StockMgr()->GetPoolStockKey("2330.TW");
  ASSERT_NE(key, nullptr);
  // The price comes from the simulated market, so the expected texts are worked out from it. The
  // checks below need it to stay the same until the notice is handled.
  const double price = CStockMgr2::GetPriceNow(key, 0, "");
  ASSERT_GT(price, 0);
  // The row's item data is its order. The pointer is used only until ClearView empties the list.
  auto* order = reinterpret_cast<COrder*>(view->GetList()->GetItemData(0));
  EXPECT_DOUBLE_EQ(order->m_dCurPrice, price);
  EXPECT_EQ(BookCell(view->GetList(), 0, 8), CViewBookRate::GetRowRateText(price, order));
  EXPECT_NE(BookCell(view->GetList(), 0, 1), "");
  char total[32];
  // This answer has no summary, so the total must come from the single row; a price of 60, for
  // example, would give 60 x 2000 x 100 / 60000 = 200.00.
  std::snprintf(total, sizeof total, "%.2f", price * 2000 * 100 / 60000);
  EXPECT_EQ(BookCell(view->GetSummaryList(), 0, 1), total);
  // A quote notice of the symbol recomputes from the pool's price; one without rows does nothing.
  order->m_dCurPrice = 0;
  // SendMessage returns after the view has handled the notice, so the price, set to 0 above, can
  // be checked straight away.
  EXPECT_EQ(view->SendMessage(WM_MV_NOTIFY, 5, reinterpret_cast<LPARAM>("2330.TW")), 1);
  EXPECT_DOUBLE_EQ(order->m_dCurPrice, price);
  view->ClearView();
  EXPECT_EQ(StockMgr()->GetPoolStockKey("2330.TW"), nullptr);

  // Another window holding the symbol keeps it after the rows go, also when the broker's symbol
  // already is the quote form.
  ASSERT_TRUE(StockMgr()->AddPoolStockKey("2330.TW", 0));
  // Both spellings lead to the pool key 2330.TW. If clearing the rows gave back more than the fill
  // took, the test's own hold would be lost and the key would be null.
  for (const char* symbol : {"2330", "2330.TW"}) {
    SCOPED_TRACE(symbol);
    credit = new CBookFakeCredit;
    credit->rows = {BookCredit(symbol, 1, 2000, 0, 60000, 0)};
    view->FillCredit(credit);
    credit->Release();
    view->ClearView();
    EXPECT_NE(StockMgr()->GetPoolStockKey("2330.TW"), nullptr);
  }
  // Gives back the test's own hold. The key must then be gone, which shows that neither pass left
  // one behind.
  StockMgr()->DelPoolStockKey("2330.TW");
  EXPECT_EQ(StockMgr()->GetPoolStockKey("2330.TW"), nullptr);
}

TEST_F(ViewBookTest, ShowingTheCreditTabAgainKeepsItsColumnsAndSummary) {
  auto* view = MakeBookView<CViewBookRate>();
  // MakeBookView has already sent the first one, so these are the second and third. Set-up
  // repeated each time would leave 12 summary columns and 6 rows instead of 4 and 2.
  view->SendMessage(WM_INITIALUPDATE);
  view->SendMessage(WM_INITIALUPDATE);
  EXPECT_EQ(view->GetList()->GetColumnCount(), CViewBookRate::kRateColumns);
  EXPECT_EQ(view->GetSummaryList()->GetColumnCount(), 4);
  EXPECT_EQ(view->GetSummaryList()->GetItemCount(), 2);
}

TEST_F(ViewBookTest, AnAccountWithoutFillsHasNoBookingsAndTellsNothing) {
  tsbroker::CBrokerOptions options;
  options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
  ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
  // Set only once Start has passed, so TearDown does not stop a service that failed to start.
  started = true;
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(1, CViewTradeService::kLoginId)}));
  win::CModalScript boxes;
  auto* view = MakeBookView<CViewBookStock>();
  auto* trans = new CBookFakeTrans;
  // A row is put in first, so the empty list and the zero after the query show that the answer
  // replaced it.
  trans->rows = {BookTrans("2330", 5)};
  view->FillBooking(trans);
  trans->Release();
  ASSERT_GT(view->GetAccountCombo()->GetCount(), 0);
  view->GetAccountCombo()->SetCurSel(0);
  EXPECT_TRUE(view->RunQuery());
  EXPECT_EQ(view->GetList()->GetItemCount(), 0);
  EXPECT_EQ(BookCell(view->GetSummaryList(), 0, 3), "0");
  EXPECT_TRUE(view->GetQueryButton()->IsWindowEnabled());
  // The script was in place before the view was made, so a message box from the set-up, the fill
  // or the query would be recorded here.
  EXPECT_TRUE(boxes.Requests().empty());
}

TEST_F(ViewBookTest, AToDateBeforeTheFromDateQueriesNothing) {
  auto* view = MakeBookView<CViewBookStock>();
  SYSTEMTIME from{}, to{};
  // The dates differ by one day and their time fields are all 0, so the day alone puts them in the
  // wrong order.
  from.wYear = 2026, from.wMonth = 5, from.wDay = 10;
  to.wYear = 2026, to.wMonth = 5, to.wDay = 9;
  // TRUE picks the from date and FALSE the to date.
  ASSERT_TRUE(view->SetPickerDate(TRUE, &from));
  ASSERT_TRUE(view->SetPickerDate(FALSE, &to));
  EXPECT_FALSE(view->RunQuery());
}

}  // namespace
