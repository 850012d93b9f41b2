// The Hong Kong holdings view of the broker edition: the sellable parts of a holding (board lots,
// odd part, second quantity; the Hong Kong market type unrounded), the sell checks, which
// requery broadcasts reach the view, the rows and cells of an answer, a refused sell, and the
// road through the loopback broker: a Hong Kong buy queried back as a sellable holding.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HoldingTestSupport.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/ReportMessages.h"
#include "NXProxy2/TradeSrvObject.h"
#include "qo/report/ViewOZMHKHolding.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "ViewReportSupport.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// A holding of the market type with words of its holding block.
COrder HoldingOf(int dealType, std::vector<std::pair<int, int>> words) {
  COrder o;
  o.m_nDealType = dealType;
  o.m_strSymbol = "2330";
  o.m_nPriceType = 2;
  o.m_dPrice = 50;
  for (const auto& [w, v] : words) o.m_nHolding[w] = v;
  return o;
}

TEST(OZMHKHoldingRulesTest, AHoldingSplitsIntoBoardOddAndSecondParts) {
  struct Part {
    int tradeType, orderType, volume, glyph;
  };
  struct Case {
    const char* name;
    int dealType;
    std::vector<std::pair<int, int>> words;  // H1 word 0, H4 word 4, H6 word 6, H7 word 10
    int unit;
    std::vector<Part> parts;
  };
  const Case cases[] = {
      {"board and odd part, no second",
       0,
       {{0, 2500}, {4, 300}, {6, 400}, {10, 400}},
       1000,
       {{NX_TT_NORMAL, 0, 2000, 11}, {NX_TT_ODD, 0, 200, 11}}},
      {"the second quantity in whole units", 0, {{6, 350}, {10, 200}}, 100, {{0, 5, 100, 17}}},
      {"Hong Kong: trade type 9, the second unrounded",
       5,
       {{0, 2500}, {4, 300}, {6, 350}, {10, 200}},
       1000,
       {{9, 0, 2000, 11}, {9, 0, 200, 11}, {9, 5, 150, 17}}},
      {"nothing free to sell", 0, {{0, 800}, {4, 800}}, 1000, {}},
      {"another market type", 1, {{0, 2500}}, 1000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<OZMHKHoldingPart> parts =
        SplitOZMHKHolding(HoldingOf(c.dealType, c.words), c.unit);
    ASSERT_EQ(parts.size(), c.parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(parts[i].order.m_nTradeType, c.parts[i].tradeType);
      EXPECT_EQ(parts[i].order.m_nOrderType, c.parts[i].orderType);
      EXPECT_EQ(parts[i].order.m_nVolume, c.parts[i].volume);
      EXPECT_EQ(parts[i].nGlyph, c.parts[i].glyph);
      EXPECT_EQ(parts[i].order.m_nSide, NX_SIDE_SELL);
      EXPECT_DOUBLE_EQ(parts[i].order.m_dPrice, 50);
      // Only the second quantity becomes a limit order.
      EXPECT_EQ(parts[i].order.m_nPriceType, c.parts[i].orderType == 5 ? NX_PT_LIMIT : 2);
    }
  }
}

TEST(OZMHKHoldingRulesTest, SellChecksRefuseStoppedEmptyUnevenAndUnpricedOrders) {
  struct Case {
    const char* name;
    int dealType, tradeType, priceType, volume, flags;
    double price;
    int result;
    UINT message;
    int lastPriceType = 3;
  };
  const Case cases[] = {
      {"passes", 0, 0, 0, 1000, 0, 50, 0, 0},
      {"stop mark", 0, 0, 0, 1000, ORDER_FLAG_STOPPED, 50, 15, IDS_OZMHK_MARKET_CLOSED},
      {"no volume", 0, 0, 0, 0, 0, 50, 11, IDS_OZMHK_NEED_VOLUME},
      {"Hong Kong 150 of unit 100", 5, 9, 0, 150, 0, 50, 11, IDS_OZMHK_WHOLE_LOTS},
      {"Hong Kong 50, below one unit", 5, 9, 0, 50, 0, 50, 0, 0},
      {"stock 150 is no Hong Kong row", 0, 1, 0, 150, 0, 50, 0, 0},
      {"no price at a limit", 0, 0, 0, 1000, 0, 0, 13, IDS_OZMHK_NEED_PRICE},
      {"no price at the market's price kind", 0, 0, 2, 1000, 0, 0, 0, 0},
      {"no price for the trade type without one", 0, 2, 0, 1000, 0, 0, 0, 0},
      {"no price at the market price type here", 0, 0, 4, 1000, 0, 0, 13, IDS_OZMHK_NEED_PRICE},
      {"no price at the market price type of a Taiwan page", 0, 0, 4, 1000, 0, 0, 0, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COrder o;
    o.m_nDealType = c.dealType;
    o.m_nTradeType = c.tradeType;
    o.m_nPriceType = c.priceType;
    o.m_nVolume = c.volume;
    o.m_nOrderFlags = c.flags;
    o.m_dPrice = c.price;
    UINT message = 0;
    EXPECT_EQ(CheckOZMHKSellOrder(o, 100, &message, c.lastPriceType), c.result);
    EXPECT_EQ(message, c.message);
  }
}

TEST(OZMHKHoldingRulesTest, OnlyBroadcastsOfOthersForStocksOnPageFourReachTheShownView) {
  EXPECT_TRUE(AcceptsOZMHKBroadcast(true, false, 1, 4));
  EXPECT_FALSE(AcceptsOZMHKBroadcast(false, false, 1, 4)) << "not the shown view";
  EXPECT_FALSE(AcceptsOZMHKBroadcast(true, true, 1, 4)) << "its own broadcast";
  EXPECT_FALSE(AcceptsOZMHKBroadcast(true, false, 3, 4)) << "another market";
  EXPECT_FALSE(AcceptsOZMHKBroadcast(true, false, 1, 2)) << "another page";
}

// The view that counts the requests it makes and the requeries it gets.
class CCountingOZMView : public CViewOZMHKHolding {
 public:
  int made = 0;
  int requeries = 0;
  BOOL MakeRequest() override {
    ++made;
    return CViewOZMHKHolding::MakeRequest();
  }

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == QOT_REQUERY && wParam == 0 && lParam == 0) ++requeries;
    return CViewOZMHKHolding::OnMessage(message, wParam, lParam, pResult);
  }
};

class ViewOZMHKHoldingTest : public UiTest {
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
  CCountingOZMView* Make(int viewType) {
    auto* v = new CCountingOZMView;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 480), &host, AFX_IDW_PANE_FIRST,
                          nullptr));
    v->SetViewType(viewType);
    v->OnInitialUpdate();
    v->ShowWindow(SW_SHOW);
    host.m_hCurrent = v->m_hWnd;
    return v;
  }
  static CStockTradeRec* Row(CViewOZMHKHolding* v, int i) {
    return static_cast<CStockTradeRec*>(v->GetGrid()->GetRecords()->GetAt(i));
  }
  static int RowCount(CViewOZMHKHolding* v) { return v->GetGrid()->GetRecords()->GetCount(); }
  static double Number(CStockTradeRec* rec, int cell) {
    auto* item = dynamic_cast<CXTPReportRecordItemNumber*>(rec->GetItem(cell));
    return item ? item->GetValue() : -1;
  }
  static LRESULT Notify(CViewOZMHKHolding* v, UINT code, int row, int column, CPoint pt) {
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

TEST_F(ViewOZMHKHoldingTest, AnAnswerBecomesOneRowPerSellablePartWithItsFigures) {
  auto* v = Make(1);
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(IDS_OZMHK_TITLE_ODD));
  ASSERT_EQ(v->GetGrid()->GetColumns()->GetCount(), CViewOZMHKHolding::kColumnCount);
  EXPECT_EQ(v->GetGrid()->GetColumns()->Find(2)->GetCaption(), win::LoadStringText(37961));
  // 3 lots held, 2 sellable; a margin holding of 2 lots; a holding with nothing free.
  NXP_HOLDING_RECORD zero = HoldingRecord("2317", 0, 1, 0);
  auto* records = new CFakeRecords<NXP_HOLDING_RECORD>(
      {HoldingRecord("2330", 0, 3, 2), HoldingRecord("1101", 0, 2, 2, 5), zero});
  ASSERT_TRUE(v->FillRows(records));
  records->Release();
  ASSERT_EQ(RowCount(v), 2);

  CStockTradeRec* cash = Row(v, 0);
  ASSERT_EQ(cash->GetItemCount(), COZMHKHoldingRec::kCellCount);
  EXPECT_EQ(cash->GetOrder()->m_nVolume, 2000);
  EXPECT_EQ(cash->GetOrder()->m_nOrderType, 0);
  EXPECT_EQ(cash->GetOrder()->m_nSide, NX_SIDE_SELL);
  EXPECT_EQ(cash->GetItem(1)->GetCaption(nullptr), "X1");
  EXPECT_EQ(cash->GetItem(11)->GetCaption(nullptr), "TWD");
  EXPECT_EQ(Number(cash, 4), 3000);             // H1 held
  EXPECT_EQ(Number(cash, 5), 2000);             // H2 sellable
  EXPECT_EQ(Number(cash, 6), 1000);             // H4 not free
  EXPECT_EQ(Number(cash, 7), 1000);             // H3 the cost
  EXPECT_EQ(Number(cash, 9), 1000 + 3000 - 0);  // H3 + H1 - H5
  EXPECT_EQ(cash->GetItem(10)->GetCaption(nullptr), "0.00");
  auto* button = dynamic_cast<CQuickRecItemButton*>(cash->GetItem(0));
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->GetActions()->GetSize(), 1);
  EXPECT_EQ(button->GetActions()->GetAt(0)->nActionID, OZMHK_ACTION_SELL);
  EXPECT_EQ(button->GetActions()->GetAt(0)->nImageID, OZMHK_GLYPH_SELL);

  CStockTradeRec* margin = Row(v, 1);
  EXPECT_EQ(margin->GetOrder()->m_strSymbol, "1101");
  EXPECT_EQ(margin->GetOrder()->m_nOrderType, 5);
  EXPECT_EQ(margin->GetOrder()->m_nVolume, 2000);
  EXPECT_EQ(
      dynamic_cast<CQuickRecItemButton*>(margin->GetItem(0))->GetActions()->GetAt(0)->nImageID,
      OZMHK_GLYPH_SELL_CREDIT);

  // An empty answer empties the grid.
  auto* none = new CFakeRecords<NXP_HOLDING_RECORD>({});
  ASSERT_TRUE(v->FillRows(none));
  none->Release();
  EXPECT_EQ(RowCount(v), 0);
  EXPECT_FALSE(v->FillRows(nullptr));

  // Made by class name, as the page layouts make it.
  CRuntimeClass* cls = CRuntimeClass::FromName("CViewOZMHKHolding");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<CObject> made(cls->CreateObject());
  EXPECT_NE(dynamic_cast<CViewTitleReport*>(made.get()), nullptr);
}

TEST_F(ViewOZMHKHoldingTest, ASellWithoutAPriceIsRefusedAndItsRowFocused) {
  auto* v = Make(0);
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(IDS_OZMHK_TITLE_BOARD));
  NXP_HOLDING_RECORD unpriced = HoldingRecord("2330", 0, 1, 1);
  unpriced.dPrice = 0;
  auto* records = new CFakeRecords<NXP_HOLDING_RECORD>({HoldingRecord("1101", 0, 1, 1), unpriced});
  ASSERT_TRUE(v->FillRows(records));
  records->Release();
  ASSERT_EQ(RowCount(v), 2);
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  EXPECT_EQ(Notify(v, QOTN_ROW_ACTION, 1, 0, CPoint(OZMHK_ACTION_SELL, 0)), 1);
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text, win::LoadStringText(IDS_OZMHK_NEED_PRICE));
  ASSERT_NE(v->GetGrid()->GetFocusedRow(), nullptr);
  EXPECT_EQ(v->GetGrid()->GetFocusedRow()->GetRecord(), Row(v, 1));
  // A command that is not the sell ends the pipeline before any check.
  EXPECT_EQ(Notify(v, QOTN_ROW_ACTION, 0, 0, CPoint(6901, 0)), 1);
  EXPECT_EQ(boxes.Requests().size(), 1u);
}

TEST_F(ViewOZMHKHoldingTest, AfterASendTheOrderWindowNeedsAFrameAndAnAcceptedOrderRequeries) {
  auto* v = Make(0);
  VIEW_ORDER_LIST sent;
  VIEW_ORDER_ENTRY entry;
  entry.order.m_strAccountID = "X1";
  sent.entries.push_back(entry);
  // The send asks for the order window, but no main frame encloses the view.
  EXPECT_EQ(v->AfterOrderAction(OZMHK_ACTION_SELL, sent, VIEW_SEND_RESULT{1, 1}), 4);
  EXPECT_EQ(v->AfterOrderAction(OZMHK_ACTION_SELL, sent, VIEW_SEND_RESULT{1, 0}), 1);
  VIEW_ORDER_LIST none;
  EXPECT_EQ(v->AfterOrderAction(OZMHK_ACTION_SELL, none, VIEW_SEND_RESULT{1, 1}), 2);
  PumpPosted();
  EXPECT_EQ(v->requeries, 0) << "nothing was accepted";
  // An order with flag bit 0 but no accepted send status is no accepted order: the trading
  // model tells acceptance in the send status only.
  sent.entries.front().order.m_nOrderFlags = 0x01;
  EXPECT_EQ(v->AfterOrderAction(OZMHK_ACTION_SELL, sent, VIEW_SEND_RESULT{1, 0}), 1);
  PumpPosted();
  EXPECT_EQ(v->requeries, 0);
  // An accepted order brings the holdings again.
  sent.entries.front().order.m_nOrderFlags = 0;
  sent.entries.front().order.m_nSendStatus = ORDER_SEND_ACCEPTED;
  EXPECT_EQ(v->AfterOrderAction(OZMHK_ACTION_SELL, sent, VIEW_SEND_RESULT{1, 0}), 1);
  PumpPosted();
  EXPECT_EQ(v->requeries, 1);
}

// The query through the proxy and the connector to the loopback broker.
class ViewOZMHKHoldingBrokerTest : public ViewOZMHKHoldingTest {
 protected:
  void SetUp() override {
    ViewOZMHKHoldingTest::SetUp();
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(1, CViewTradeService::kLoginId)}));
    // The connector serves the Hong Kong pages of a broker with that market.
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    int flags = 0;
    connector->GetMarketFlags(&flags);
    connector->SetMarketFlags(flags | kHongKongMarketFlag);
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    ASSERT_TRUE(listener.CreateTop(0, 0, 10, 10, WS_POPUP));
    StockMgr()->AddNotifyWnd(listener.GetSafeHwnd(), 1);
  }
  void TearDown() override {
    host.DestroyWindow();
    StockMgr()->Fini();
    listener.DestroyWindow();
    ViewOZMHKHoldingTest::TearDown();
  }
  static constexpr int kHongKongMarketFlag = 16;
  CRecordingWnd listener{"listener"};
};

TEST_F(ViewOZMHKHoldingBrokerTest, AUserQueryListsTheHongKongBuyAndTellsTheOtherViews) {
  tsbroker::CBrokerOrderRequest buy = CViewTradeService::BuyOrder("500");
  buy.stockId = "00700";
  tsbroker::CBrokerOrder placed;
  ASSERT_EQ(trade.Broker().HKBook().Place(buy, &placed), "");
  ASSERT_EQ(
      trade.Broker().HKBook().Match(CViewTradeService::kLoginId, placed.orderNo, 500, "", nullptr),
      "");
  auto* v = Make(0);
  ASSERT_NE(v->GetSelectedAccount(), nullptr);
  // The view queries by itself once its accounts are in; that query tells nobody.
  PumpPosted();
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  PumpPosted();
  EXPECT_EQ(listener.Count(QOT_REQUERY), 0);
  const int made = v->made;
  v->SendMessage(WM_COMMAND, MAKEWPARAM(743, BN_CLICKED), 0);
  EXPECT_EQ(v->made, made + 1);
  EXPECT_FALSE(v->GetQueryButton()->IsWindowEnabled()) << "disabled until the answer";
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  ASSERT_GE(RowCount(v), 1);
  int volume = 0;
  for (int i = 0; i < RowCount(v); ++i) {
    const COrder* o = Row(v, i)->GetOrder();
    EXPECT_EQ(o->m_strSymbol, "00700");
    EXPECT_EQ(o->m_strAccountID, CViewTradeService::kLoginId);
    volume += o->m_nVolume;
  }
  const OZMHKHoldingFigures f = GetOZMHKHoldingFigures(*Row(v, 0)->GetOrder());
  EXPECT_GT(f.H(1), 0);
  EXPECT_EQ(volume, f.H(1) - f.H(4));
  // A user query tells the other views through the trading model's window.
  ASSERT_TRUE(PumpUntil([&] { return listener.Count(QOT_REQUERY) == 1; }));
  EXPECT_EQ(listener.Last(QOT_REQUERY)->wParam, reinterpret_cast<WPARAM>(v->GetSafeHwnd()));
  EXPECT_EQ(listener.Last(QOT_REQUERY)->lParam, 1);

  // Its own broadcast, or one while no main frame shows page 4, asks nothing; a requery does,
  // and tells nobody.
  v->SendMessage(QOT_REQUERY, reinterpret_cast<WPARAM>(v->GetSafeHwnd()), 1);
  v->SendMessage(QOT_REQUERY, reinterpret_cast<WPARAM>(listener.GetSafeHwnd()), 1);
  EXPECT_EQ(v->made, made + 1);
  v->SendMessage(QOT_REQUERY, 0, 0);
  EXPECT_EQ(v->made, made + 2);
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  PumpPosted();
  EXPECT_EQ(listener.Count(QOT_REQUERY), 1);
  EXPECT_GE(RowCount(v), 1);

  // A sell the trading model sends and the broker accepts requeries the holdings when no order
  // window is asked for.
  win::CModalScript boxes(
      [](const win::ModalRequest& r) { return (r.flags & 0x0F) == MB_YESNO ? IDYES : IDOK; });
  VIEW_ORDER_LIST sold;
  sold.entries.push_back({*Row(v, 0)->GetOrder(), 0});
  COrder& sell = sold.entries.front().order;
  if (sell.m_dPrice == 0) sell.m_dPrice = 500;
  sell.m_nVolume = sell.GetVolUnit();
  int accepted = 0;
  ASSERT_EQ(DealMgr()->SendOrder(&sell, 0, &accepted, nullptr), 1) << sell.m_strSendMsg;
  ASSERT_EQ(accepted, 1);
  // The model's trade notice of the sell comes first.
  PumpPosted();
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  const int requeries = v->requeries;
  EXPECT_EQ(v->AfterOrderAction(OZMHK_ACTION_SELL, sold, VIEW_SEND_RESULT{1, 0}), 1);
  PumpPosted();
  EXPECT_EQ(v->requeries, requeries + 1);
}

}  // namespace
