// The order bar's interface and the order basket base: the bar's markets and its missing form,
// the basket's acceptance of orders handed over (the question on an order the model does not
// find valid), the rows of -2 and -14 in their order, the page layout's keep-orders switch, the
// rows a layout keeps, and a disconnection that empties the basket and its file buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/order/TradeBar.h"
#include "qo/order/ViezOvudoM.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/PropExchange.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

TEST(TradeBarTest, TheBarKeepsItsMarketAndHasNoWindowBeforeItIsMade) {
  struct Case {
    int market, dealType;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {4, 4}, {5, 5}, {6, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.market);
    CTradeBar bar;
    bar.SetTrade(c.market);
    EXPECT_EQ(bar.GetTrade(), c.market);
    EXPECT_EQ(bar.GetDealType(), c.dealType);
  }
  CTradeBar bar;
  bar.ChangeTrade(1, 0);
  EXPECT_EQ(bar.GetTrade(), 1);
  EXPECT_FALSE(bar.TradeBarCreate(nullptr));
  EXPECT_FALSE(bar.HasWindow());
  EXPECT_EQ(bar.GetHeight(), 0);
  EXPECT_EQ(bar.GetActiveTradeDlgInterface(), nullptr);
  EXPECT_EQ(bar.GetActiveTradeDlgDealHelper(), nullptr);
}

// A basket of three columns (check, buttons, account) whose rows show the order's symbol.
class CTestBasket : public CViezOvudoM {
 public:
  BOOL refuseRows = FALSE;
  std::vector<COrder> loaded;

  int CreateColumns() override {
    for (int i = 0; i < 3; ++i) {
      auto* column = i == 0 ? new CQotRepColCheck : new CQotReportCol;
      column->Setup(i, "", 60, FALSE, -1, TRUE, 0, i == 0, TRUE, FALSE);
      m_wndGrid.GetColumns()->Add(column);
    }
    return 1;
  }
  BOOL AddOrderRow(COrder* pOrder) override {
    if (!pOrder || refuseRows) return FALSE;
    auto* row = new CStockTradeRec;
    row->AddItem(new CQotRecItemCheck(pOrder->m_nExtra, std::string()));
    row->AddItem(new CXTPReportRecordItemText(pOrder->m_strSymbol));
    row->AddItem(new CXTPReportRecordItemText(pOrder->m_strAccountText));
    row->SetOrder(pOrder);
    m_wndGrid.GetRecords()->InsertAt(0, row);
    PoolRowSymbols(*pOrder);
    return TRUE;
  }
  void AddLoadedOrders(std::vector<COrder>& orders) override { loaded = orders; }
};

COrder OrderOf(const char* symbol, const char* account = "S1") {
  COrder o;
  o.m_strSymbol = symbol;
  o.m_strAccountID = account;
  o.m_nSide = NX_SIDE_BUY;
  o.m_nVolume = 1000;
  o.m_dPrice = 10;
  return o;
}

class OrderBasketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 800, 400));
  }
  void TearDown() override {
    host.DestroyWindow();
    DealMgr()->Term();
    resources.Unload();
  }
  CTestBasket* Make() {
    auto* v = new CTestBasket;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 780, 380), &host,
                          AFX_IDW_PANE_FIRST, nullptr));
    v->OnInitialUpdate();
    return v;
  }
  static std::string Symbol(CTestBasket* v, int row) {
    return v->GetRow(row) && v->GetRow(row)->GetOrder() ? v->GetRow(row)->GetOrder()->m_strSymbol
                                                        : std::string();
  }
  // The question the basket asks about an order the model does not find valid.
  static std::string InvalidQuestion(const std::string& symbol) {
    return COrderUtil::OrderCheckErrorString(-2, symbol, 999) + "\n\n" +
           win::LoadStringText(IDS_BASKET_ASK_INVALID);
  }

  CResourceLibrary resources;
  CRecordingWnd host{"host"};
};

TEST_F(OrderBasketTest, AnOrderTheModelDoesNotKnowIsAskedAboutAndTakenOnYes) {
  CTestBasket* v = Make();
  ASSERT_NE(v->GetGrid()->m_hWnd, nullptr);
  EXPECT_EQ(v->GetGrid()->GetColumns()->GetCount(), 3);
  EXPECT_FALSE(v->AcceptIncomingOrder(nullptr));

  win::CModalScript boxes;
  // Without an account and without a trading service to take one from: refused, nothing asked.
  COrder blank = OrderOf("ZZZ1", "");
  EXPECT_EQ(v->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_EVENT_ADD, reinterpret_cast<LPARAM>(&blank)),
            0);
  EXPECT_TRUE(boxes.Requests().empty());

  COrder unknown = OrderOf("ZZZ1");
  boxes.Push(IDNO);
  EXPECT_EQ(
      v->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_EVENT_ADD, reinterpret_cast<LPARAM>(&unknown)), 0);
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text, InvalidQuestion("ZZZ1"));
  EXPECT_EQ(boxes.Requests()[0].flags & MB_YESNO, MB_YESNO);
  EXPECT_EQ(unknown.m_nOrderFlags & 16, 16) << "the order is marked before it is checked";
  EXPECT_EQ(v->GetRowCount(), 0);

  boxes.Push(IDYES);
  EXPECT_EQ(
      v->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_EVENT_ADD, reinterpret_cast<LPARAM>(&unknown)), 1);
  COrder second = OrderOf("ZZZ2");
  boxes.Push(IDYES);
  EXPECT_EQ(v->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_EVENT_ADD, reinterpret_cast<LPARAM>(&second)),
            1);
  ASSERT_EQ(v->GetRowCount(), 2);
  EXPECT_EQ(Symbol(v, 0), "ZZZ2") << "a new order is the first row";
  EXPECT_EQ(Symbol(v, 1), "ZZZ1");
  EXPECT_EQ(v->GetRow(0)->GetOrder()->m_nExtra, 1) << "orders handed over come checked";
  EXPECT_TRUE(v->GetRow(0)->GetItem(0)->IsChecked());
  EXPECT_NE(v->GetRow(0)->GetOrder(), &second) << "the basket keeps its own copy";

  // A row that cannot be made leaves the grid as it was.
  v->refuseRows = TRUE;
  boxes.Push(IDYES);
  EXPECT_EQ(v->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_EVENT_ADD, reinterpret_cast<LPARAM>(&second)),
            0);
  EXPECT_EQ(v->GetRowCount(), 2);
  v->DestroyWindow();
}

TEST_F(OrderBasketTest, AListAddsTheOrdersThatPassAndSkipsTheOthers) {
  CTestBasket* v = Make();
  COrder a = OrderOf("ZZZ1"), b = OrderOf("ZZZ2"), c = OrderOf("ZZZ3");
  std::vector<COrder*> list{&a, nullptr, &b, &c};
  win::CModalScript boxes;
  for (int answer : {IDYES, IDNO, IDYES}) boxes.Push(answer);
  EXPECT_EQ(
      v->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_EVENT_ADD_LIST, reinterpret_cast<LPARAM>(&list)),
      1);
  EXPECT_EQ(boxes.Requests().size(), 3u) << "the null entry is not asked about";
  ASSERT_EQ(v->GetRowCount(), 2);
  EXPECT_EQ(Symbol(v, 0), "ZZZ3");
  EXPECT_EQ(Symbol(v, 1), "ZZZ1");
  EXPECT_EQ(v->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_EVENT_ADD_LIST, 0), 0);
  // The single send without an order sends nothing.
  EXPECT_EQ(v->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_EVENT_SEND, 0), 0);

  // A batch of orders from another window: each needs an account of the service; none here.
  EXPECT_FALSE(v->AddOrders({OrderOf("ZZZ4", "")}));
  EXPECT_TRUE(v->AddOrders({OrderOf("ZZZ4"), OrderOf("ZZZ5")}));
  EXPECT_EQ(v->GetRowCount(), 4);
  EXPECT_EQ(Symbol(v, 0), "ZZZ5");

  v->RemoveRow(v->GetRow(0));
  EXPECT_EQ(v->GetRowCount(), 3);
  EXPECT_EQ(Symbol(v, 0), "ZZZ4");
  v->DestroyWindow();
}

TEST_F(OrderBasketTest, TheLayoutKeepsTheSwitchAndTheRowsAndTheLastWritingCounts) {
  CTestBasket* v = Make();
  EXPECT_FALSE(v->IsKeepOrders());
  EXPECT_TRUE(v->AddOrders({OrderOf("ZZZ1"), OrderOf("ZZZ2")}));
  v->SetKeepOrders(TRUE);
  CXTPPropExchangeXMLNode node(FALSE, "View-0");
  v->LoadViewState(&node);
  // The page writes the node again after the switch went off and a row went.
  v->SetKeepOrders(FALSE);
  v->RemoveRow(v->GetRow(0));
  v->LoadViewState(&node);
  const std::string xml = node.GetXML();
  EXPECT_NE(xml.find("KeepOrder"), std::string::npos);

  CTestBasket* w = Make();
  CXTPPropExchangeXMLNode loading(TRUE, "View-0");
  ASSERT_TRUE(loading.LoadFromString(xml));
  w->SetKeepOrders(TRUE);
  w->LoadViewState(&loading);
  EXPECT_FALSE(w->IsKeepOrders()) << "the last writing of the switch";
  ASSERT_EQ(w->loaded.size(), 1u) << "the rows of the last writing";
  EXPECT_EQ(w->loaded[0].m_strSymbol, "ZZZ1");
  EXPECT_EQ(w->loaded[0].m_strAccountID, "S1");
  w->DestroyWindow();
  v->DestroyWindow();
}

TEST_F(OrderBasketTest, ADisconnectionEmptiesTheBasketAndDisablesItsFiles) {
  CTestBasket* v = Make();
  EXPECT_TRUE(v->AddOrders({OrderOf("ZZZ1"), OrderOf("ZZZ2")}));
  CWnd* load = v->GetDlgItem(IDC_BASKET_LOAD);
  CWnd* save = v->GetDlgItem(IDC_BASKET_SAVE);
  ASSERT_NE(load, nullptr);
  ASSERT_NE(save, nullptr);
  v->OnTradeServiceChanged("RUVO", TRUE);
  EXPECT_EQ(v->GetRowCount(), 2);
  EXPECT_TRUE(load->IsWindowEnabled());
  // No service with two accepted accounts: the account column is not shown.
  EXPECT_FALSE(v->GetGrid()->GetColumns()->Find(2)->IsVisible());
  v->OnTradeServiceChanged("RUVO", FALSE);
  EXPECT_EQ(v->GetRowCount(), 0);
  EXPECT_FALSE(load->IsWindowEnabled());
  EXPECT_FALSE(save->IsWindowEnabled());
  for (UINT id : {IDC_BASKET_CHECK_ALL, IDC_BASKET_UNCHECK_ALL, IDC_BASKET_MARKET_PRICE,
                  IDC_BASKET_SEND, IDC_BASKET_DELETE, IDC_BASKET_KEEP_ORDER})
    EXPECT_NE(v->GetDlgItem(id), nullptr) << id;
  EXPECT_EQ(v->GetDlgItem(IDC_VIEW_GRID_PLACE), nullptr) << "the placeholder goes at the layout";
  v->DestroyWindow();
}

}  // namespace
