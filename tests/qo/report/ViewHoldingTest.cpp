// The holdings views: the sellable and buy-back lots of a holding block; the sell view's rows (one
// per credit kind, the margin rows first, whole lots or the odd part); the buy-back rows; a typed
// volume in lots or shares; the send command without checked rows; the double-click only in the
// holdings view; and the road through the loopback broker: today's bought lots queried as a
// holding, turned into a sell order of the same lots and sent.

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "QOVObj/QOVTrade.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeHoldingRec.h"
#include "qo/report/TradeQueryRec.h"
#include "qo/report/ViewHolding.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/SimEngine.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "ViewReportSupport.h"
#include "ViewTestSupport.h"
#include "OrderWindowDoubles.h"
#include "ViewTradeSupport.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// A holding of 2330 with the words given.
COrder* NewHolding(std::vector<std::pair<int, int>> words, const char* symbol = "2330") {
  auto* o = new COrder;
  o->m_strSymbol = symbol;
  o->m_nPriceType = 2;
  for (const auto& [w, v] : words) o->m_nHolding[w] = v;
  return o;
}

TEST(HoldingQuantityTest, SellableAndBuyBackLotsOfTheHoldingBlock) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> words;
    int kind, viewType, expected;
  };
  const Case cases[] = {
      {"margin 1500, board lots", {{6, 1500}}, 5, 0, 1000},
      {"margin 1500, odd lots", {{6, 1500}}, 5, 1, 500},
      {"margin 1000, odd lots", {{6, 1000}}, 5, 1, 0},
      {"margin less what is not free", {{6, 3000}, {10, 1000}}, 5, 0, 2000},
      {"cash less what is not free", {{0, 2500}, {4, 400}}, 0, 0, 2000},
      {"cash odd part", {{0, 2500}, {4, 400}}, 0, 1, 100},
      {"cash fixed price: whole lots", {{0, 2999}}, 0, 2, 2000},
      {"the cost words are not read", {{0, 1000}, {2, 590000}}, 0, 0, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<COrder> o(NewHolding(c.words));
    EXPECT_EQ(CViewHoldingSell::SellableQuantity(*o, c.kind, c.viewType), c.expected);
  }
  const std::pair<std::vector<std::pair<int, int>>, int> buy[] = {
      {{{12, 999}}, 0}, {{{12, 2500}}, 2000}, {{{12, 3000}, {14, 1000}}, 2000}};
  for (const auto& [words, expected] : buy) {
    std::unique_ptr<COrder> o(NewHolding(words));
    EXPECT_EQ(CViewHoldingBuy::BuyBackQuantity(*o), expected);
  }
}

TEST(HoldingQuantityTest, HoldingValuesShowAsWholeNumbersJustOverTheValue) {
  const std::pair<double, int64_t> cases[] = {
      {12.9996, 13}, {12.998, 12}, {0.0, 0}, {1234567.5, 1234567}, {5e9, 5000000000LL}};
  for (const auto& [value, shown] : cases)
    EXPECT_EQ(CViewHolding::HoldingValueNumber(value), shown);
}

class ViewHoldingTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 500, WS_POPUP | WS_VISIBLE));
  }
  void TearDown() override {
    host.DestroyWindow();
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  template <class View>
  View* Make(int viewType) {
    auto* v = new View;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 480), &host, AFX_IDW_PANE_FIRST,
                          nullptr));
    v->SetViewType(viewType);
    v->ShowWindow(SW_SHOW);
    host.m_hCurrent = v->m_hWnd;
    return v;
  }
  static COrder* RowOrder(CViewHolding* v, int i) {
    return static_cast<CStockTradeRec*>(v->GetGrid()->GetRecords()->GetAt(i))->GetOrder();
  }
  static int RowCount(CViewHolding* v) { return v->GetGrid()->GetRecords()->GetCount(); }
  static void Command(CWnd* v, UINT id) {
    v->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
  // A notice of the grid about the row (and its cell of the column).
  static LRESULT Notify(CViewHolding* v, UINT code, int row, int column, CPoint pt = CPoint()) {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = v->GetGrid()->m_hWnd;
    nm.hdr.idFrom = IDC_VIEW_REPORT;
    nm.hdr.code = code;
    nm.pRow = v->GetGrid()->GetRows()->GetAt(row);
    nm.pColumn = v->GetGrid()->GetColumns()->Find(column);
    nm.pItem = nm.pRow ? nm.pRow->GetRecord()->GetItem(column) : nullptr;
    nm.pt = pt;
    return v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&nm));
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CTestQotHost host;
};

TEST_F(ViewHoldingTest, TheSellViewMakesOneRowPerCreditKindMarginRowsFirst) {
  auto* v = Make<CViewHoldingSell>(NX_TT_NORMAL);
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(IDS_HOLDING_SELL_TITLE));
  EXPECT_EQ(v->GetGrid()->GetColumns()->GetCount(), 8);
  // One holding of cash only, then one of both kinds.
  ASSERT_TRUE(v->AddHoldingRow(NewHolding({{0, 3000}}, "1101")));
  ASSERT_TRUE(v->AddHoldingRow(NewHolding({{6, 1500}, {0, 2000}, {4, 500}})));
  EXPECT_FALSE(v->AddHoldingRow(nullptr));
  EXPECT_EQ(v->GetPendingRowCount(), 3);
  v->FlushPendingRows();
  ASSERT_EQ(RowCount(v), 3);
  struct Row {
    std::string symbol;
    int kind, volume;
  };
  const Row expected[] = {{"2330", 5, 1000}, {"1101", 0, 3000}, {"2330", 0, 1000}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const COrder* o = RowOrder(v, i);
    EXPECT_EQ(o->m_strSymbol, expected[i].symbol);
    EXPECT_EQ(o->m_nOrderType, expected[i].kind);
    EXPECT_EQ(o->m_nVolume, expected[i].volume);
    EXPECT_EQ(o->m_nSide, NX_SIDE_SELL);
    EXPECT_EQ(o->m_nTradeType, NX_TT_NORMAL);
    // Margin rows go at the market's price; cash rows keep the holding's price type.
    EXPECT_EQ(o->m_nPriceType, expected[i].kind == 5 ? 0 : 2);
  }
  // The rows' volume cells show lots.
  auto* volume = dynamic_cast<CQotRecItemComboSpin*>(
      v->GetGrid()->GetRecords()->GetAt(0)->GetItem(v->GetVolumeColumn()));
  ASSERT_NE(volume, nullptr);
  EXPECT_DOUBLE_EQ(volume->GetValue(), 1);

  // The credit-kind buttons check the rows of their kind.
  Command(v, IDC_HOLDING_CHECK_MARGIN);
  auto checked = [&](int i) {
    return v->GetGrid()->GetRecords()->GetAt(i)->GetItem(0)->IsChecked() != FALSE;
  };
  EXPECT_TRUE(checked(0));
  EXPECT_FALSE(checked(1));
  Command(v, IDC_HOLDING_CHECK_CASH);
  EXPECT_FALSE(checked(0));
  EXPECT_TRUE(checked(1) && checked(2));
  Command(v, IDC_HOLDING_CLEAR_ALL);
  EXPECT_FALSE(checked(1));
  Command(v, IDC_HOLDING_CHECK_ALL);
  EXPECT_TRUE(checked(0) && checked(1) && checked(2));
}

TEST_F(ViewHoldingTest, OddLotAndBuyBackViewsTakeTheirOwnParts) {
  auto* odd = Make<CViewHoldingSell>(NX_TT_ODD);
  EXPECT_EQ(odd->GetTitle(), win::LoadStringText(IDS_HOLDING_SELL_ODD_TITLE));
  EXPECT_FALSE(odd->GetButton(IDC_HOLDING_CHECK_MARGIN)->IsWindowVisible());
  EXPECT_EQ(odd->GetGrid()->GetColumns()->Find(6)->GetCaption(),
            win::LoadStringText(IDS_HOLDING_ODD_VOLUME));
  ASSERT_TRUE(odd->AddHoldingRow(NewHolding({{6, 1500}, {0, 1000}})));
  odd->FlushPendingRows();
  ASSERT_EQ(RowCount(odd), 1);  // 1000 cash shares have no odd part
  EXPECT_EQ(RowOrder(odd, 0)->m_nVolume, 500);
  EXPECT_EQ(RowOrder(odd, 0)->m_nTradeType, NX_TT_ODD);

  auto* buy = Make<CViewHoldingBuy>(NX_TT_NORMAL);
  EXPECT_EQ(buy->GetTitle(), win::LoadStringText(IDS_HOLDING_BUY_TITLE));
  ASSERT_TRUE(buy->AddHoldingRow(NewHolding({{12, 999}})));  // no whole lot
  ASSERT_TRUE(buy->AddHoldingRow(NewHolding({{12, 2500}})));
  ASSERT_EQ(RowCount(buy), 1);
  const COrder* o = RowOrder(buy, 0);
  EXPECT_EQ(o->m_nVolume, 2000);
  EXPECT_EQ(o->m_nSide, NX_SIDE_BUY);
  EXPECT_EQ(o->m_nOrderType, 6);
  EXPECT_EQ(o->m_nPriceType, 0);

  // Fixed-price trading has no price column and no limit-price button.
  auto* fixed = Make<CViewHoldingBuy>(NX_TT_FIXED);
  EXPECT_EQ(fixed->GetTitle(), win::LoadStringText(IDS_HOLDING_BUY_FIXED_TITLE));
  EXPECT_FALSE(fixed->GetGrid()->GetColumns()->Find(7)->IsVisible());
  EXPECT_FALSE(fixed->GetButton(IDC_HOLDING_LIMIT)->IsWindowVisible());
}

TEST_F(ViewHoldingTest, TypedVolumesSendingNothingCheckedAndTheDoubleClick) {
  auto* v = Make<CViewHoldingSell>(NX_TT_NORMAL);
  ASSERT_TRUE(v->AddHoldingRow(NewHolding({{0, 5000}})));
  v->FlushPendingRows();
  v->GetGrid()->Populate();
  auto* cell = dynamic_cast<CQotRecItemComboSpin*>(
      v->GetGrid()->GetRecords()->GetAt(0)->GetItem(v->GetVolumeColumn()));
  ASSERT_NE(cell, nullptr);
  cell->SetValue(3);
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, v->GetVolumeColumn());
  EXPECT_EQ(RowOrder(v, 0)->m_nVolume, 3000);  // lots of a board-lot row
  RowOrder(v, 0)->m_nTradeType = NX_TT_ODD;
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, v->GetVolumeColumn());
  EXPECT_EQ(RowOrder(v, 0)->m_nVolume, 3);  // shares of an odd-lot row
  RowOrder(v, 0)->m_nTradeType = NX_TT_NORMAL;
  RowOrder(v, 0)->m_nDealType = DEAL_HK;
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, v->GetVolumeColumn());
  EXPECT_EQ(RowOrder(v, 0)->m_nVolume, 3);
  RowOrder(v, 0)->m_nDealType = DEAL_STOCK;

  // A typed price makes the row a limit order at that price.
  auto* price = dynamic_cast<CQotRecItemComboSpinRadio*>(
      v->GetGrid()->GetRecords()->GetAt(0)->GetItem(v->GetPriceColumn()));
  ASSERT_NE(price, nullptr);
  price->SetValue(588.5);
  price->SetSelected(1);
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, v->GetPriceColumn());
  EXPECT_DOUBLE_EQ(RowOrder(v, 0)->m_dPrice, 588.5);
  EXPECT_EQ(RowOrder(v, 0)->m_nPriceType, 0);
  EXPECT_EQ(price->GetSelected(), 0);

  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  Command(v, IDC_HOLDING_SEND);
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text, win::LoadStringText(IDS_HOLDING_NONE_CHECKED));

  // A Hong Kong row without a price, and a row whose market does not trade, are not sent.
  COrder* row = RowOrder(v, 0);
  row->m_nDealType = DEAL_HK;
  row->m_dPrice = 0;
  EXPECT_EQ(Notify(v, QOTN_ROW_ACTION, 0, 1, CPoint(HOLDING_ACTION_SEND, 0)), 0);
  ASSERT_EQ(boxes.Requests().size(), 2u);
  EXPECT_EQ(boxes.Requests()[1].text, win::LoadStringText(IDS_HOLDING_NEED_PRICE));
  row->m_nDealType = DEAL_STOCK;
  row->m_nOrderFlags |= ORDER_FLAG_STOPPED;
  EXPECT_EQ(Notify(v, QOTN_ROW_ACTION, 0, 1, CPoint(HOLDING_ACTION_SEND, 0)), 0);
  Command(v, IDC_HOLDING_CHECK_ALL);
  Command(v, IDC_HOLDING_SEND);
  ASSERT_EQ(boxes.Requests().size(), 4u);
  EXPECT_EQ(boxes.Requests()[2].text, win::LoadStringText(IDS_HOLDING_MARKET_CLOSED));
  EXPECT_EQ(boxes.Requests()[3].text, win::LoadStringText(IDS_HOLDING_MARKET_CLOSED));
  row->m_nOrderFlags = 0;

  // The sell view does nothing on a double-click; the holdings view opens the sell order.
  EXPECT_EQ(Notify(v, NM_DBLCLK, 0, 3), 0);
  auto* holdings = Make<CViewHolding>(0);
  EXPECT_EQ(holdings->GetTitle(), win::LoadStringText(IDS_HOLDING_TITLE));
  EXPECT_EQ(holdings->GetGrid()->GetColumns()->GetCount(), CViewHolding::kColumnCount);
  COrder* held = NewHolding({{0, 2000}});
  held->m_nSide = NX_SIDE_BUY;
  ASSERT_TRUE(holdings->AddHoldingRow(held));
  holdings->GetGrid()->Populate();
  ASSERT_EQ(RowCount(holdings), 1);
  EXPECT_NE(dynamic_cast<CStockHoldingRec*>(holdings->GetGrid()->GetRecords()->GetAt(0)), nullptr);
  EXPECT_EQ(Notify(holdings, NM_DBLCLK, 0, 3), 1);
  EXPECT_EQ(RowOrder(holdings, 0)->m_nSide, NX_SIDE_SELL);
  EXPECT_EQ(Notify(holdings, QOTN_RESERVED, 0, 3), 0);
  EXPECT_EQ(Notify(holdings, QOTN_ROW_ACTION, 0, 1, CPoint(1234, 0)), 0);  // not an action
}


TEST_F(ViewHoldingTest, ADoubleClickHandsTheSellOrderToThePageOnlyFromAViewInThePage) {
  auto* frame = new COrderFrame;
  ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW));
  CPairHost page;
  ASSERT_TRUE(page.CreateChild(frame, 100, 0, 0, 900, 500));
  CRecordingWnd other("other");
  ASSERT_TRUE(other.CreateChild(&page, 101, 0, 0, 900, 500));
  auto makeIn = [](CWnd* parent) {
    auto* v = new CViewHolding;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 480), parent,
                          AFX_IDW_PANE_FIRST, nullptr));
    v->SetViewType(0);
    COrder* held = NewHolding({{0, 2000}});
    held->m_nSide = NX_SIDE_BUY;
    EXPECT_TRUE(v->AddHoldingRow(held));
    v->GetGrid()->Populate();
    return v;
  };
  // Straight in the page: the sell order goes to pair 1's window.
  auto* inPage = makeIn(&page);
  EXPECT_EQ(Notify(inPage, NM_DBLCLK, 0, 3), 1);
  ASSERT_TRUE(PumpUntil([&] { return frame->orders.size() == 1; }));
  EXPECT_EQ(LOWORD(frame->orders[0].first), 12);
  EXPECT_EQ(HIWORD(frame->orders[0].first), 3);
  EXPECT_EQ(frame->orders[0].second.m_nSide, NX_SIDE_SELL);
  EXPECT_EQ(frame->orders[0].second.m_strSymbol, "2330");
  // In a window of its own inside the page: nothing is handed on.
  auto* nested = makeIn(&other);
  Notify(nested, NM_DBLCLK, 0, 3);
  PumpPosted();
  EXPECT_EQ(frame->orders.size(), 1u);
  nested->DestroyWindow();
  inPage->DestroyWindow();
  other.DestroyWindow();
  page.DestroyWindow();
  frame->DestroyWindow();
}

TEST_F(ViewHoldingTest, TheTodayDealViewProposesASellAndABuyRowPerHolding) {
  auto* v = Make<CViewTodayDeal>(NX_TT_NORMAL);
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(IDS_TODAY_DEAL_TITLE));
  EXPECT_TRUE(v->IsSwapCreditKinds());
  EXPECT_EQ(v->GetQuoteColumn(), 4);
  EXPECT_EQ(v->GetValueColumn(), -1);
  EXPECT_EQ(v->GetGrid()->GetColumns()->GetCount(), 8);
  EXPECT_EQ(v->GetGrid()->GetColumns()->Find(5)->GetCaption(), win::LoadStringText(37589));
  // Holding one: sell 2500 - 400 -> 2000, buy 1800 - 500 -> 1000; holding two: a buy only.
  ASSERT_TRUE(v->AddHoldingRow(NewHolding({{9, 2500}, {16, 400}, {17, 1800}, {8, 500}}, "2330")));
  ASSERT_TRUE(v->AddHoldingRow(NewHolding({{17, 3000}}, "1101")));
  ASSERT_TRUE(v->AddHoldingRow(NewHolding({{9, 999}}, "2454")));  // no whole lot: no row
  v->FlushPendingRows();
  v->GetGrid()->Populate();
  ASSERT_EQ(RowCount(v), 3);
  struct Row {
    std::string symbol;
    int kind, side, volume;
  };
  const Row expected[] = {{"2330", 5, NX_SIDE_SELL, 2000},
                          {"2330", 6, NX_SIDE_BUY, 1000},
                          {"1101", 6, NX_SIDE_BUY, 3000}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const COrder* o = RowOrder(v, i);
    EXPECT_EQ(o->m_strSymbol, expected[i].symbol);
    EXPECT_EQ(o->m_nOrderType, expected[i].kind);
    EXPECT_EQ(o->m_nSide, expected[i].side);
    EXPECT_EQ(o->m_nVolume, expected[i].volume);
    EXPECT_EQ(o->m_nPriceType, 0);
    EXPECT_NE(dynamic_cast<CStockHoldingDealRec*>(v->GetGrid()->GetRecords()->GetAt(i)), nullptr);
  }
  auto checked = [&](int i) {
    return v->GetGrid()->GetRecords()->GetAt(i)->GetItem(0)->IsChecked() != FALSE;
  };
  Command(v, IDC_HOLDING_CHECK_MARGIN);  // the sell rows
  EXPECT_TRUE(checked(0));
  EXPECT_FALSE(checked(1) || checked(2));
  Command(v, IDC_HOLDING_CHECK_CASH);  // the buy rows
  EXPECT_FALSE(checked(0));
  EXPECT_TRUE(checked(1) && checked(2));
  EXPECT_EQ(Notify(v, NM_DBLCLK, 0, 3), 0);

  auto* fixed = Make<CViewTodayDeal>(NX_TT_FIXED);
  EXPECT_EQ(fixed->GetTitle(), win::LoadStringText(IDS_TODAY_DEAL_FIXED_TITLE));
  EXPECT_FALSE(fixed->GetGrid()->GetColumns()->Find(7)->IsVisible());
  EXPECT_FALSE(fixed->GetButton(IDC_HOLDING_LIMIT)->IsWindowVisible());
  // Made by class name, as the page layouts make it.
  CRuntimeClass* cls = CRuntimeClass::FromName("CViewTodayDeal");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<CObject> made(cls->CreateObject());
  EXPECT_NE(dynamic_cast<CViewHolding*>(made.get()), nullptr);
}

// The symbol pool over the quote engine on the simulated market.
class ViewHoldingPoolTest : public ViewHoldingTest {
 protected:
  void SetUp() override {
    ViewHoldingTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(simPool.Start());
  }
  void TearDown() override {
    ViewHoldingTest::TearDown();
    simPool.Stop();
  }
  CViewSimPool simPool;
};

TEST_F(ViewHoldingPoolTest, RowsTakeTheMarketsPricesLimitPricesAndHoldingValues) {
  auto* v = Make<CViewHoldingSell>(NX_TT_NORMAL);
  ASSERT_TRUE(v->AddHoldingRow(NewHolding({{0, 2000}}, "2330.TW")));
  v->FlushPendingRows();
  v->GetGrid()->Populate();
  ASSERT_EQ(RowCount(v), 1);
  CStockKey* key = StockMgr()->GetPoolStockKey("2330.TW");
  ASSERT_NE(key, nullptr);  // the row pooled its symbol
  const double now = CStockMgr2::GetPriceNow(key, 0, "");
  ASSERT_GT(now, 0);
  EXPECT_DOUBLE_EQ(RowOrder(v, 0)->m_dPrice, now);
  auto* quote = dynamic_cast<CXTPReportRecordItemNumber*>(
      v->GetGrid()->GetRecords()->GetAt(0)->GetItem(v->GetQuoteColumn()));
  ASSERT_NE(quote, nullptr);
  EXPECT_DOUBLE_EQ(quote->GetValue(), now);  // filled once, as the row came

  // The limit-price button: a sell row at the down limit.
  Command(v, IDC_HOLDING_LIMIT);
  std::string text;
  const int32_t down = key->GetFieldString(FIELD_LOWER_LIMIT, text, 0);
  ASSERT_GT(down, 0);
  auto* price = dynamic_cast<CQotRecItemComboSpinRadio*>(
      v->GetGrid()->GetRecords()->GetAt(0)->GetItem(v->GetPriceColumn()));
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->GetSelected(), 2);
  EXPECT_EQ(RowOrder(v, 0)->m_nPriceType, 2);
  EXPECT_DOUBLE_EQ(RowOrder(v, 0)->m_dPrice, down / CStockMgr2::GetDecimalBase(key, 0));
  // Choosing the typed-price option again: the market's price, a limit order.
  price->SetSelected(0);
  EXPECT_EQ(Notify(v, QOTN_CELL_CHOSEN, 0, v->GetPriceColumn()), 0);
  EXPECT_EQ(RowOrder(v, 0)->m_nPriceType, 0);
  EXPECT_DOUBLE_EQ(RowOrder(v, 0)->m_dPrice, now);
  price->SetSelected(1);
  EXPECT_EQ(Notify(v, QOTN_CELL_CHOSEN, 0, v->GetPriceColumn()), 1);
  EXPECT_EQ(RowOrder(v, 0)->m_nPriceType, 1);

  // The holdings view keeps the value of the holding at the market's price.
  auto* holdings = Make<CViewHolding>(0);
  ASSERT_TRUE(holdings->AddHoldingRow(NewHolding({{0, 2000}, {6, 1000}}, "2330.TW")));
  auto* value = dynamic_cast<CXTPReportRecordItemNumber*>(
      holdings->GetGrid()->GetRecords()->GetAt(0)->GetItem(holdings->GetValueColumn()));
  ASSERT_NE(value, nullptr);
  EXPECT_DOUBLE_EQ(value->GetValue(), CViewHolding::HoldingValueNumber(3000 * now));
  value->SetValue(0);
  EXPECT_EQ(
      holdings->SendMessage(WM_MV_NOTIFY, QOT_POOL_QUOTE, reinterpret_cast<LPARAM>("2330.TW")), 1);
  EXPECT_DOUBLE_EQ(value->GetValue(), CViewHolding::HoldingValueNumber(3000 * now));
  EXPECT_EQ(holdings->SendMessage(WM_MV_NOTIFY, 9, reinterpret_cast<LPARAM>("2330.TW")), 1);
}

// The holding query and the sell order through the loopback broker.
class ViewHoldingBrokerTest : public ViewHoldingTest {
 protected:
  void Start() {
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(1, CViewTradeService::kLoginId)}));
    // The login service's trading date of the stock market: today.
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    QOV_TDATE date{static_cast<int32_t>(mktime(&local)), 0, 0};
    ASSERT_TRUE(QOVSetTDate(CViewTradeService::kService, 0, &date));
  }
  // A bought order of 2330 matched in full.
  void BuyAndMatch(const char* lots) {
    const tsbroker::CBrokerOrderRequest order = CViewTradeService::BuyOrder(lots);
    tsbroker::CBrokerOrder placed;
    ASSERT_EQ(trade.Broker().Book().Place(order, &placed), "");
    ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, placed.orderNo,
                                          std::stol(lots), "", nullptr),
              "");
  }
  std::vector<tsbroker::CBrokerOrder> Sells() {
    std::vector<tsbroker::CBrokerOrder> out;
    for (const auto& o : trade.Broker().Book().Orders(CViewTradeService::kLoginId))
      if (o.side == "S") out.push_back(o);
    return out;
  }
};

TEST_F(ViewHoldingBrokerTest, TodaysBoughtLotsBecomeASellOrderOfTheSameLots) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(BuyAndMatch("3"));
  auto* v = Make<CViewHoldingSell>(NX_TT_NORMAL);
  v->SendMessage(WM_INITIALUPDATE);
  Command(v, IDC_HOLDING_QUERY);
  ASSERT_EQ(RowCount(v), 1);
  const COrder* row = RowOrder(v, 0);
  EXPECT_EQ(row->m_strSymbol, "2330");
  EXPECT_EQ(row->m_nVolume, 3000);
  EXPECT_EQ(row->m_nOrderType, 0);
  EXPECT_EQ(row->m_strAccountID, CViewTradeService::kLoginId);
  EXPECT_TRUE(v->GetQueryButton()->IsWindowEnabled());

  // The row's price is typed in; the checked row goes out after the user's yes.
  auto* price = dynamic_cast<CQotRecItemComboSpinRadio*>(
      v->GetGrid()->GetRecords()->GetAt(0)->GetItem(v->GetPriceColumn()));
  ASSERT_NE(price, nullptr);
  price->SetValue(610);
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, v->GetPriceColumn());
  Command(v, IDC_HOLDING_CHECK_ALL);
  win::CModalScript boxes([](const win::ModalRequest& r) {
    return (r.flags & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
  });
  Command(v, IDC_HOLDING_SEND);
  const std::vector<tsbroker::CBrokerOrder> sells = Sells();
  ASSERT_EQ(sells.size(), 1u);
  EXPECT_EQ(sells[0].stockId, "2330");
  EXPECT_EQ(sells[0].qOriginal, 3);  // lots, as the broker counts board lots
  EXPECT_EQ(sells[0].price, "610.00");
  EXPECT_EQ(sells[0].tradeType, "0");

  // The row's own button sends its order once more.
  Notify(v, QOTN_ROW_ACTION, 0, 1, CPoint(HOLDING_ACTION_SEND, 0));
  EXPECT_EQ(Sells().size(), 2u);
}

TEST_F(ViewHoldingBrokerTest, TodayDealOrdersGoOutWithExchangedKindsEveryTime) {
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* v = Make<CViewTodayDeal>(NX_TT_NORMAL);
  v->SendMessage(WM_INITIALUPDATE);
  ASSERT_TRUE(v->AddHoldingRow(NewHolding({{9, 2000}, {17, 1000}}, "2330")));
  v->FlushPendingRows();
  v->GetGrid()->Populate();
  ASSERT_EQ(RowCount(v), 2);
  RowOrder(v, 0)->m_dPrice = 600;
  RowOrder(v, 1)->m_dPrice = 590;
  win::CModalScript boxes([](const win::ModalRequest& r) {
    return (r.flags & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
  });
  // The sell row (kind 5) goes out as kind 6, and so does it when sent again: the row keeps its
  // own kind.
  Notify(v, QOTN_ROW_ACTION, 0, 1, CPoint(HOLDING_ACTION_SEND, 0));
  Notify(v, QOTN_ROW_ACTION, 0, 1, CPoint(HOLDING_ACTION_SEND, 0));
  const std::vector<tsbroker::CBrokerOrder> sells = Sells();
  ASSERT_EQ(sells.size(), 2u);
  EXPECT_EQ(sells[0].orderType, "6");
  EXPECT_EQ(sells[1].orderType, "6");
  EXPECT_EQ(RowOrder(v, 0)->m_nOrderType, 5);
  // The checked buy row (kind 6) goes out as kind 5.
  Command(v, IDC_HOLDING_CHECK_CASH);
  Command(v, IDC_HOLDING_SEND);
  std::vector<tsbroker::CBrokerOrder> buys;
  for (const auto& o : trade.Broker().Book().Orders(CViewTradeService::kLoginId))
    if (o.side == "B") buys.push_back(o);
  ASSERT_EQ(buys.size(), 1u);
  EXPECT_EQ(buys[0].orderType, "5");
  EXPECT_EQ(RowOrder(v, 1)->m_nOrderType, 6);
}

TEST_F(ViewHoldingBrokerTest, TheHoldingsViewListsTheHoldingWithItsSellButton) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(BuyAndMatch("2"));
  auto* v = Make<CViewHolding>(0);
  v->SendMessage(WM_INITIALUPDATE);
  Command(v, IDC_HOLDING_QUERY);
  ASSERT_EQ(RowCount(v), 1);
  auto* rec = dynamic_cast<CStockHoldingRec*>(v->GetGrid()->GetRecords()->GetAt(0));
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->GetOrder()->m_nHolding[0], 2000);
  EXPECT_EQ(rec->GetItem(3)->GetCaption(nullptr), "2000");
  auto* button = dynamic_cast<CQuickRecItemButton*>(rec->GetItem(1));
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->GetActions()->GetSize(), 1);
  EXPECT_EQ(button->GetActions()->GetAt(0)->nActionID, HOLDING_ACTION_SELL);
  // A new query replaces the rows.
  Command(v, IDC_HOLDING_QUERY);
  EXPECT_EQ(RowCount(v), 1);
  EXPECT_TRUE(Sells().empty());
  // An answer of records shorter than a holding record shows nothing of them.
  struct Short {
    char bytes[8];
  };
  auto* cut = new CFakeRecords<Short>({Short{}});
  EXPECT_TRUE(v->LoadHoldings(cut));
  cut->Release();
  EXPECT_EQ(RowCount(v), 0);
}

}  // namespace
