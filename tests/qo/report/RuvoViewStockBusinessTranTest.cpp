// The stock business transactions page: the valuation of an opening transaction, the change
// cell, the order of the currency totals, the proxy's reading of the broker's rows, and the page
// through the proxy and the connector to the loopback broker: the rows and their totals, the
// live price and gain on a quote notice, the symbol filter, an account change and a failing
// answer.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NXProxy2/TradeSrvStockTrans.h"
#include "feed/Messages.h"
#include "qo/report/RuvoViewStockBusinessTran.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

using CView = CRuvoViewStockBusinessTran;

NXP_TRANSMONEY3_REC Tran(const char* code, int direction, int orderType, int qty, double price,
                         double fee = 0, double tax = 0) {
  // Zeroes the whole record, so fields a test does not set, such as the net amount and the trade
  // type, count as 0.
  NXP_TRANSMONEY3_REC r{};
  r.nDate = 20261218;
  std::strcpy(r.szStockNo, code);
  r.nDirection = direction;
  r.nOrderType = orderType;
  r.nQty = qty;
  r.dPrice = price;
  r.dFee = fee;
  r.dTax = tax;
  return r;
}

TEST(StockBusinessTranRulesTest, OpeningTransactionsAreValuedAtThePriceLessTheirCosts) {
  struct Case {
    NXP_TRANSMONEY3_REC record;
    double price;
    bool open;
    double gain;
  };
  // A buy gains (11 - 10) x 1000 - 20 = 980. The short sale turns the difference round: (10 - 9) x
  // 1000 - 20 - 30 = 950. Direction 3 is valued like a buy: (9 - 10) x 1000 - 20 - 5 = -1025.
  // Direction 6 is valued like a short sale: (10 - 12) x 10 = -20.
  const Case cases[] = {
      {Tran("2330", 1, 0, 1000, 10.0, 20, 0), 11.0, true, 980.0},
      {Tran("2330", 1, 2, 1000, 10.0, 20, 0), 11.0, false, 0.0},  // a buy-back closes
      {Tran("2330", 3, 1, 1000, 10.0, 20, 5), 9.0, true, -1025.0},
      {Tran("2330", 2, 2, 1000, 10.0, 20, 30), 9.0, true, 950.0},  // a short sale gains below
      {Tran("2330", 2, 0, 1000, 10.0), 9.0, false, 0.0},           // a cash sale closes
      {Tran("2330", 4, 5, 1000, 10.0), 9.0, false, 0.0},
      {Tran("2330", 6, 4, 10, 10.0), 12.0, true, -20.0},
      {Tran("2330", 0, 0, 1000, 10.0), 11.0, true, 0.0},  // no direction: open, but no value
  };
  for (const Case& c : cases) {
    // Direction and order type decide together: direction 1 opens with order type 0 but closes
    // with 2, and direction 2 does the reverse.
    EXPECT_EQ(CView::IsOpenTransaction(&c.record), c.open)
        << c.record.nDirection << "/" << c.record.nOrderType;
    EXPECT_DOUBLE_EQ(CView::CalcUnrealisedGainLoss(&c.record, c.price), c.gain)
        << c.record.nDirection << "/" << c.record.nOrderType;
  }
  // A null record is accepted: it is not open and is worth 0.
  EXPECT_FALSE(CView::IsOpenTransaction(nullptr));
  EXPECT_EQ(CView::CalcUnrealisedGainLoss(nullptr, 10), 0);
}

// The broker's order-type and trade-type codes name the row's kind text and symbol market.
TEST(StockBusinessTranRulesTest, RowsNameTheirKindAndMarketFromTheBrokersCodes) {
  CResourceLibrary resources;
  // Loaded before the expected texts are built, since those come from the same formatter the row
  // uses.
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  struct Case {
    int direction, orderType, tradeType;
    std::string kind;
    const char* code;
    const char* quote;
  };
  const std::string buy = COrderUtil::FormatBSString('B'), sell = COrderUtil::FormatBSString('S');
  // Several codes share one text: order types 1 and 3 both read as margin, 2 and 4 both as short
  // selling. Type 16 shows the day-trade text with no buy or sell word after it. Trade type 7
  // gives the .TF market, while 0, 1 and 9 give .TW.
  const Case cases[] = {
      {1, 0, 0, COrderUtil::FormatOTString(NX_OT_CASH, 0, 0) + buy, "2330", "2330.TW"},
      {1, 1, 1, COrderUtil::FormatOTString(NX_OT_MARGIN_BUY, 0, 0) + buy, "2330", "2330.TW"},
      {2, 3, 0, COrderUtil::FormatOTString(NX_OT_MARGIN_BUY, 0, 0) + sell, "2330", "2330.TW"},
      {2, 2, 0, COrderUtil::FormatOTString(NX_OT_SHORT_SELL, 0, 0) + sell, "2330", "2330.TW"},
      {1, 4, 0, COrderUtil::FormatOTString(NX_OT_SHORT_SELL, 0, 0) + buy, "2330", "2330.TW"},
      {2, 16, 0, COrderUtil::FormatOTString(NX_OT_DAY_TRADE, 0, 0), "2330", "2330.TW"},
      {1, 0, 9, COrderUtil::FormatOTString(NX_OT_CASH, 0, 0) + buy, "6488", "6488.TW"},
      {1, 0, 7, COrderUtil::FormatOTString(NX_OT_CASH, 0, 0) + buy, "FITX00", "FITX00.TF"},
  };
  for (const Case& c : cases) {
    NXP_TRANSMONEY3_REC record = Tran(c.code, c.direction, c.orderType, 1000, 10.0);
    record.nTradeType = c.tradeType;
    // The record is declared before the row and so outlives it.
    CRuvoStockBusinessTran row(&record, "TWD", "TWD", std::string());
    // Two empty texts would compare equal, so this makes sure that the next check compares real
    // words.
    EXPECT_FALSE(c.kind.empty());
    EXPECT_EQ(row.GetItem(4)->GetCaption(nullptr), c.kind) << c.orderType;
    EXPECT_EQ(row.GetQuoteSymbol(), c.quote) << c.tradeType;
  }
  resources.Unload();
}

TEST(StockBusinessTranRulesTest, ChangesTotalsAndTheirOrder) {
  struct Change {
    const char* text;
    std::string caption;
    int colour;
  };
  // The sign picks the arrow and the colour and is then dropped from the caption. Zero gets no
  // arrow and keeps its text as written, "0" or "0.00".
  for (const Change& c : {Change{"+0.50", "▲0.50", 25}, Change{"-0.50", "▼0.50", 26},
                          Change{"0", "0", 20}, Change{"0.00", "0.00", 20}}) {
    const CView::ChangeCell cell = CView::MakeChangeCell(c.text);
    EXPECT_EQ(cell.caption, c.caption) << c.text;
    EXPECT_EQ(cell.colour, c.colour) << c.text;
  }
  // The number keeps the sign that the caption loses.
  EXPECT_DOUBLE_EQ(CView::MakeChangeCell("-0.50").value, -0.5);

  std::map<std::string, NXP_TRANSMONEY3_REC> totals;
  for (const char* id : {"USD", "HKD", "TWD", "JPY"}) totals[id] = {};
  // The map itself would give HKD, JPY, TWD, USD. TWD is moved to the front and the others keep
  // the map's order.
  EXPECT_EQ(CView::TotalOrder(totals), (std::vector<std::string>{"TWD", "HKD", "JPY", "USD"}));
  totals.erase("TWD");
  // Without TWD nothing is put in its place; the list simply begins with the first code of the
  // map.
  EXPECT_EQ(CView::TotalOrder(totals).front(), "HKD");

  // Quantities and the money add up; the price and the day-trade amount do not.
  NXP_TRANSMONEY3_REC total{};
  NXP_TRANSMONEY3_REC a = Tran("2330", 1, 0, 1000, 600, 855, 0);
  a.dNet = -600855;
  a.dDayTradeAmount = 7;
  NXP_TRANSMONEY3_REC b = Tran("2330", 2, 0, 500, 610, 434, 915);
  b.dNet = 303651;
  CView::AddToTotals(total, a);
  CView::AddToTotals(total, b);
  // Bought and sold quantities are added without a sign: 1000 + 500.
  EXPECT_EQ(total.nQty, 1500);
  EXPECT_DOUBLE_EQ(total.dFee, 1289);
  EXPECT_DOUBLE_EQ(total.dTax, 915);
  // The net amounts carry their own sign: -600855 + 303651 = -297204.
  EXPECT_DOUBLE_EQ(total.dNet, -297204);
  EXPECT_DOUBLE_EQ(total.dPrice, 0);
  EXPECT_DOUBLE_EQ(total.dDayTradeAmount, 0);
}

TEST(StockBusinessTranRulesTest, TheProxyReadsTheBrokersRowsAndLeavesGarbledOnesOut) {
  CTradeSrvAnswerRecord row;
  // The reader goes by position: 0 is the date, 1 the code, 5 the direction, 7 the quantity, 8 the
  // price, 9 the fee and 17 the net amount. The fields from 13 on, apart from the net, hold
  // different small numbers, so that two swapped positions would show.
  row.fields = {"20261218", "2330",     "TSMC",    "0", "0", "1", "A0001", "2000",
                "600.5",    "855",      "1201000", "0", "0", "1", "2",     "3",
                "4",        "-1201855", "5",       "6", "7", "8"};
  NXP_TRANSMONEY3_REC r;
  ASSERT_TRUE(tsstocktrans::ReadTransMoney3Row(row, &r));
  EXPECT_EQ(r.nDate, 20261218);
  EXPECT_STREQ(r.szStockNo, "2330");
  EXPECT_EQ(r.nDirection, 1);
  EXPECT_STREQ(r.szOrderNo, "A0001");
  EXPECT_EQ(r.nQty, 2000);
  EXPECT_DOUBLE_EQ(r.dPrice, 600.5);
  EXPECT_DOUBLE_EQ(r.dFee, 855);
  EXPECT_DOUBLE_EQ(r.dBuyAmount, 1201000);
  EXPECT_DOUBLE_EQ(r.dInterest, 1);
  EXPECT_DOUBLE_EQ(r.dShortMargin, 2);
  EXPECT_DOUBLE_EQ(r.dLoanAmount, 3);
  EXPECT_DOUBLE_EQ(r.dLoanFee, 4);
  EXPECT_DOUBLE_EQ(r.dNet, -1201855);
  EXPECT_DOUBLE_EQ(r.dDayTradeAmount, 5);
  EXPECT_DOUBLE_EQ(r.dExchangeFee, 6);
  EXPECT_DOUBLE_EQ(r.dPremium, 7);
  EXPECT_DOUBLE_EQ(r.dTenderAmount, 8);
  // Changes one field in a copy, so that each bad row has a single fault and the good row stays
  // whole for the last check.
  auto with = [&](std::size_t field, const char* value) {
    CTradeSrvAnswerRecord bad = row;
    bad.fields[field] = value;
    return bad;
  };
  // One bad field refuses the whole row: a direction of 7, a quantity of "2k", a price of "six", a
  // net amount with an unfinished exponent, or a negative date.
  for (const CTradeSrvAnswerRecord& bad : {with(1, ""), with(5, ""), with(5, "7"), with(7, "2k"),
                                           with(8, "six"), with(17, "1e"), with(0, "-1")})
    EXPECT_FALSE(tsstocktrans::ReadTransMoney3Row(bad, &r)) << bad.fields[0];
  // Nine fields end with the price at position 8. A missing money field is therefore treated
  // differently from a garbled one, which refuses the row.
  row.fields.resize(9);  // the money fields absent: read as 0
  EXPECT_TRUE(tsstocktrans::ReadTransMoney3Row(row, &r));
  EXPECT_DOUBLE_EQ(r.dNet, 0);
}

// The page through the proxy and the connector to the loopback broker, on the simulated market.
class StockBusinessTranTest : public UiTest {
 protected:
  // Listed as a stock account on the client's side, but the broker is given no login for it, so a
  // query on it is refused.
  static constexpr const char* kOtherAccount = "STOCK-OTHER";
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_NO_FATAL_FAILURE(simPool.Start());
    // This flag and the one for the trade service are set after a successful start, so that
    // TearDown stops just what was started.
    simStarted = true;
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    tradeStarted = true;
    // The middle account is of another type and is there to be left out of the page's account
    // list.
    ASSERT_NO_FATAL_FAILURE(
        trade.SetAccounts({TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId),
                           TestAccount(3, "HKONLY"), TestAccount(QOV_ACC_STOCK, kOtherAccount)}));
    ASSERT_TRUE(host.CreateTop(0, 0, 1000, 500, WS_POPUP | WS_VISIBLE));
    CRuntimeClass* cls = CRuntimeClass::FromName("CRuvoViewStockBusinessTran");
    ASSERT_NE(cls, nullptr);
    // Made through its runtime class by name, which also proves that the class is registered for
    // dynamic creation.
    view = dynamic_cast<CView*>(cls->CreateObject());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 980, 480), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->SetViewType(0);
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
    // Sent by hand, since no frame window is here to do it. The page is already visible and
    // current in the host by then.
    view->SendMessage(WM_INITIALUPDATE);
  }
  void TearDown() override {
    // The window goes first, because the page still holds quoted symbols and uses the trade
    // service until it is destroyed.
    host.DestroyWindow();
    if (tradeStarted) trade.Stop();
    DealMgr()->Term();
    if (simStarted) simPool.Stop();
    resources.Unload();
  }
  // A buy of 2 lots of 2330 at 600 and a sale of 1 lot at 610, both filled.
  void PlaceFills() {
    // The fills are written straight into the broker's book. The page hears nothing of them and
    // has to ask.
    auto& book = trade.Broker().Book();
    tsbroker::CBrokerOrder placed;
    ASSERT_EQ(book.Place(CViewTradeService::BuyOrder("2"), &placed), "");
    // The whole order is matched, using the order number that Place has just written into the
    // record.
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 2, "", nullptr), "");
    tsbroker::CBrokerOrderRequest sell = CViewTradeService::BuyOrder("1");
    // The request is built as a buy and turned into a sale by changing its side and price.
    sell.side = "S";
    sell.price = "610";
    ASSERT_EQ(book.Place(sell, &placed), "");
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 1, "", nullptr), "");
  }
  void Query() {
    // Waits out a query that may still be running, because the button is disabled during one.
    ASSERT_TRUE(PumpUntil([&] { return view->GetQueryButton()->IsWindowEnabled(); }));
    view->SendMessage(WM_COMMAND, MAKEWPARAM(CView::kQueryId, BN_CLICKED), 0);
    // The button comes back when the answer has been handled. If the click asked nothing, the
    // button was never disabled and this passes at once.
    ASSERT_TRUE(PumpUntil([&] { return view->GetQueryButton()->IsWindowEnabled(); }));
  }
  void ChooseAccount(const char* account) {
    ASSERT_TRUE(view->SelectAccountInCombo(account, TRUE));
    // Windows sends this notification for a user's choice but not for a selection made by code, so
    // the page has to be told.
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_ACCOUNT_COMBO, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(view->GetAccountCombo()->m_hWnd));
  }
  // Counts the total rows as well as the transactions.
  int Rows() { return view->GetGrid()->GetRecords()->GetCount(); }
  CRuvoStockBusinessTran* Row(int row) {
    return dynamic_cast<CRuvoStockBusinessTran*>(view->GetGrid()->GetRecords()->GetAt(row));
  }
  std::string Cell(int row, int column) {
    CXTPReportColumn* col = view->GetGrid()->GetColumns()->Find(column);
    // A question mark stands for a row of another type or a column that is not there, so a check
    // fails with a readable value.
    return Row(row) && col ? Row(row)->GetItem(column)->GetCaption(col) : std::string("?");
  }

  CResourceLibrary resources;
  CViewSimPool simPool;
  CViewTradeService trade;
  CTestQotHost host;
  CView* view = nullptr;  // deletes itself with its window
  bool simStarted = false, tradeStarted = false;
};

TEST_F(StockBusinessTranTest, TransactionsAreListedWithTotalsAndValuedLiveOnQuotes) {
  ASSERT_NO_FATAL_FAILURE(PlaceFills());
  std::vector<std::string> boxes;
  // Answers each modal request with OK, so no message box can block the test, and keeps the texts
  // of the message boxes. The checks below count on this list growing by one with each expected
  // message.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) boxes.push_back(r.text);
    return IDOK;
  });
  ASSERT_EQ(view->GetGrid()->GetColumns()->GetCount(), CRuvoStockBusinessTran::kColumnCount);
  EXPECT_FALSE(view->GetGrid()->GetColumns()->Find(16)->IsVisible());
  EXPECT_EQ(view->GetAccountCombo()->GetCount(), 2) << "stock accounts only";
  ASSERT_TRUE(view->SelectAccountInCombo(CViewTradeService::kLoginId, TRUE));
  ASSERT_NO_FATAL_FAILURE(Query());
  EXPECT_TRUE(boxes.empty());

  // The two fills, then the TWD total.
  ASSERT_EQ(view->GetDetailCount(), 2);
  ASSERT_EQ(Rows(), 3);
  ASSERT_NE(Row(0)->GetRecord(), nullptr);
  // A total row has no record behind it; that is how it can be told from a transaction.
  EXPECT_EQ(Row(2)->GetRecord(), nullptr);
  EXPECT_EQ(Row(0)->GetCurrencyId(), "TWD");
  EXPECT_EQ(Cell(0, 0), CTime::GetCurrentTime().Format("%Y/%m/%d"));
  EXPECT_NE(Cell(0, 1).find("2330"), std::string::npos);
  EXPECT_EQ(Cell(0, 4), COrderUtil::FormatOTString(0, 0, 0) + COrderUtil::FormatBSString('B'));
  EXPECT_EQ(Cell(1, 4), COrderUtil::FormatOTString(0, 0, 0) + COrderUtil::FormatBSString('S'));
  // Two lots are 2000 shares.
  EXPECT_EQ(Cell(0, 5), "2000");
  EXPECT_EQ(Cell(0, 6), "600.00");
  // 2000 x 600, with no fee in it.
  EXPECT_EQ(Cell(0, 8), "1200000.00") << "what the buy pays";
  EXPECT_EQ(Cell(1, 9), "610000.00") << "what the sale takes";
  const std::string label = Cell(2, 4);
  // A search from the end that may match only at position 0 is a test for the beginning of the
  // text; more may follow the label.
  EXPECT_EQ(label.rfind(win::LoadStringText(61416), 0), 0u) << label;
  // 2000 bought and 1000 sold are added without regard to the side.
  EXPECT_EQ(Cell(2, 5), COrderUtil::ConvertNumber("3000", -1));
  // -1200000 + 610000 = -590000, so these fills carry no fee and no tax. The gain worked out
  // further down relies on that.
  EXPECT_EQ(Cell(2, 15), COrderUtil::ConvertNumber("-590000.00", -1)) << "the net amounts";
  // Both transactions are in the same stock, and the set holds its symbol once.
  EXPECT_EQ(view->GetQuotedSymbols(), (std::set<std::string>{"2330.TW"}));

  // The quotes of the simulated market value the buy; the cash sale closes and has no value.
  CStockKey* key = StockMgr()->GetPoolStockKey("2330.TW");
  ASSERT_NE(key, nullptr);
  // The page handles the notice before SendMessage returns, so the cells can be read directly
  // afterwards.
  EXPECT_EQ(view->SendMessage(WM_MV_NOTIFY, 3, reinterpret_cast<LPARAM>("2330.TW")), 1);
  // The simulated price is not fixed, so the expected cells are worked out from the price of the
  // moment.
  const double price = CStockMgr2::GetPriceNow(key, 0, std::string());
  ASSERT_GT(price, 0);
  char gain[64];
  // The buy was made at 600 for 2000 shares. At a price of 605, for example, the gain would be
  // 10000.00.
  std::snprintf(gain, sizeof gain, "%.2f", (price - 600) * 2000);
  EXPECT_EQ(Cell(0, 19), COrderUtil::ConvertNumber(price, key->GetDecimalPt()));
  EXPECT_EQ(Cell(0, 21), gain);
  // A closed transaction shows a blank, not 0.00, which would look like a valuation.
  EXPECT_EQ(Cell(1, 21), " ");
  // The buy is the one valued row, so the total equals its gain.
  EXPECT_EQ(Cell(2, 21), COrderUtil::ConvertNumber(gain, -1)) << "the TWD total follows";
  // A notice of another symbol or kind changes nothing.
  Row(0)->GetItem(21)->SetCaption("x");
  view->SendMessage(WM_MV_NOTIFY, 3, reinterpret_cast<LPARAM>("2317.TW"));
  view->SendMessage(WM_MV_NOTIFY, 9, reinterpret_cast<LPARAM>("2330.TW"));
  // The marker would have been overwritten if either notice had valued the row again.
  EXPECT_EQ(Cell(0, 21), "x");

  // Another account shows nothing until it is asked for; the asked one brings the rows back.
  ASSERT_NO_FATAL_FAILURE(ChooseAccount(kOtherAccount));
  EXPECT_EQ(Rows(), 0);
  // The symbols are given up together with the rows, so no quotes are kept for an account that is
  // not shown.
  EXPECT_TRUE(view->GetQuotedSymbols().empty());
  ASSERT_NO_FATAL_FAILURE(ChooseAccount(CViewTradeService::kLoginId));
  // No query was made in between; these are the rows kept from the first answer.
  EXPECT_EQ(Rows(), 3);
  EXPECT_TRUE(boxes.empty());

  // A symbol that is not traded: the broker lists nothing, and the user is told. Typed text is
  // resolved through the market-data hub's symbol list.
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("bustran"));
  view->GetSymbolEdit()->SetWindowText("2317");
  ASSERT_NO_FATAL_FAILURE(Query());
  EXPECT_EQ(view->GetSymbolFilter(), "2317");
  EXPECT_EQ(Rows(), 0);
  // This is the first message of the test, as an earlier check found the list still empty.
  ASSERT_EQ(boxes.size(), 1u);
  view->GetSymbolEdit()->SetWindowText("2330");
  ASSERT_NO_FATAL_FAILURE(Query());
  EXPECT_EQ(view->GetSymbolFilter(), "2330");
  // The filter names the stock of both fills, so the two rows and their total return.
  EXPECT_EQ(Rows(), 3);
  // Text that names no symbol asks nothing.
  view->GetSymbolEdit()->SetWindowText("zz@@");
  ASSERT_NO_FATAL_FAILURE(Query());
  // The rows of the last good query stay, and no message is shown.
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(boxes.size(), 1u);

  // A lost service empties the grid; the kept list comes back with the account.
  view->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(Rows(), 0);
  EXPECT_TRUE(view->GetQuotedSymbols().empty()) << "the pool symbols are let go";
  view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
  // The return of the service does not fill the grid by itself; choosing the account does.
  EXPECT_EQ(Rows(), 0);
  ASSERT_NO_FATAL_FAILURE(ChooseAccount(CViewTradeService::kLoginId));
  EXPECT_EQ(Rows(), 3);

  // Made again, the page shows the kept list at once, without asking.
  host.m_hCurrent = nullptr;
  // The page object deletes itself here, so the pointer is invalid until the next statement
  // replaces it. The host's current window was cleared first so that it does not keep a dead
  // handle.
  view->DestroyWindow();
  view =
      dynamic_cast<CView*>(CRuntimeClass::FromName("CRuvoViewStockBusinessTran")->CreateObject());
  ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 980, 480), &host, AFX_IDW_PANE_FIRST,
                           nullptr));
  view->SetViewType(0);
  view->ShowWindow(SW_SHOW);
  host.m_hCurrent = view->m_hWnd;
  view->SendMessage(WM_INITIALUPDATE);
  // The kept list therefore outlives the page object and does not belong to it.
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(Row(0)->GetCurrencyId(), "TWD");
  // The new page has asked for the quotes of its rows again, not just drawn them.
  EXPECT_EQ(view->GetQuotedSymbols(), (std::set<std::string>{"2330.TW"}));

  // The broker refuses an account it holds no login for: told, and no rows.
  ASSERT_NO_FATAL_FAILURE(ChooseAccount(kOtherAccount));
  view->GetSymbolEdit()->SetWindowText("");
  ASSERT_NO_FATAL_FAILURE(Query());
  ASSERT_EQ(boxes.size(), 2u);
  // A refusal must not look like an empty result: the user gets a different text from the one for
  // no data.
  EXPECT_NE(boxes[1], win::LoadStringText(IDS_VIEW_NO_DATA));
  EXPECT_EQ(Rows(), 0);
}

}  // namespace
