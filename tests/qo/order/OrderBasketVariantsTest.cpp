// The Hong Kong, broker and emerging-stock baskets made by class name: each grid fits the rows
// its orders get, 752 stays hidden without the configuration's switch and leaves no gap, the Hong
// Kong market step, the order kind of the order-kind basket, which baskets take a list of orders
// handed over and check all from the header, an order vector appending or replacing, and the
// broker basket's own cells reaching its orders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/order/ViewHKTradeM.h"
#include "qo/order/ViewPeloTradeMHK.h"
#include "qo/order/ViewWIKTradeM.h"
#include "qo/order/ViezOvudoM.h"
#include "qo/order/ViezOvudoMEmerge.h"
#include "qo/order/ViezOvudoMHK.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeQueryRec.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "support/ResourceLibrary.h"
#include "support/TradeSvcSettings.h"
#include "support/UiTest.h"
#include "toolkit/ReportRecordItem.h"
#include "win/ModalHook.h"

namespace {

COrder VariantOrder(const char* symbol, int dealType = DEAL_HK) {
  COrder o;
  o.m_nDealType = dealType;
  o.m_nTradeType = NX_TT_NORMAL;
  o.m_nSide = NX_SIDE_BUY;
  o.m_strSymbol = symbol;
  o.m_nVolume = 400;
  o.m_dPrice = 85.5;
  o.m_strAccountID = "H1";
  o.m_strAccountText = "H1";
  o.m_nExtra = 1;
  return o;
}

class OrderBasketVariantsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 1400, 520));
  }
  void TearDown() override {
    host.DestroyWindow();
    DealMgr()->Term();
    resources.Unload();
  }
  // Made by class name, as a page layout makes it.
  CViezOvudoM* Make(const char* className, int viewType = 0) {
    CRuntimeClass* cls = CRuntimeClass::FromName(className);
    EXPECT_NE(cls, nullptr) << className;
    auto* v = cls ? dynamic_cast<CViezOvudoM*>(cls->CreateObject()) : nullptr;
    EXPECT_NE(v, nullptr) << className;
    if (!v) return nullptr;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1380, 500), &host,
                          AFX_IDW_PANE_FIRST, nullptr));
    v->SetViewType(viewType);
    v->OnInitialUpdate();
    return v;
  }
  static void AddRow(CViezOvudoM* v, const COrder& order) {
    auto* copy = new COrder(order);
    ASSERT_TRUE(v->AddOrderRow(copy));
  }
  static LRESULT Notify(CViezOvudoM* v, UINT code, int row, int column, CPoint pt = {}) {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = v->GetGrid()->m_hWnd;
    nm.hdr.idFrom = IDC_VIEW_REPORT;
    nm.hdr.code = code;
    nm.pRow = row >= 0 ? v->GetGrid()->GetRows()->GetAt(row) : nullptr;
    nm.pColumn = v->GetGrid()->GetColumns()->Find(column);
    nm.pItem = nm.pRow ? nm.pRow->GetRecord()->GetItem(column) : nullptr;
    nm.pt = pt;
    return v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&nm));
  }
  static CRect ControlRect(CViezOvudoM* v, UINT id) {
    CRect rc;
    v->GetDlgItem(id)->GetWindowRect(&rc);
    v->ScreenToClient(&rc);
    return rc;
  }
  static int CheckedRows(CViezOvudoM* v) {
    int n = 0;
    for (int i = 0; i < v->GetRowCount(); ++i) n += v->GetRow(i)->GetItem(0)->IsChecked() ? 1 : 0;
    return n;
  }

  CResourceLibrary resources;
  CRecordingWnd host{"host"};
};

TEST_F(OrderBasketVariantsTest, EachBasketsGridFitsItsRowsAndItsButtonRowHasNoGap) {
  struct Case {
    const char* className;
    int columns, quoteCell, market, dealType;
    bool rowsAtTop;
    UINT afterUncheckAll;  // the button right of 751 once 752 is hidden
    int gaps;              // between 751 and it: 752's width is taken off, or with its gap
  };
  const Case cases[] = {
      {"CViewHKTradeM", 14, 8, 6, DEAL_HK, true, IDC_BASKET_SEND, 2},
      {"CViewWIKTradeM", 12, 7, 6, DEAL_HK, false, IDC_BASKET_SEND, 2},
      {"CViewPeloTradeMHK", 10, 6, 6, DEAL_HK, false, IDC_BASKET_DELETE, 1},
      {"CViezOvudoMHK", 10, 6, 6, DEAL_HK, false, IDC_BASKET_DELETE, 1},
      {"CViezOvudoMEmerge", 12, 7, 5, DEAL_FOREIGN, true, IDC_BASKET_SEND, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    CViezOvudoM* v = Make(c.className);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetGrid()->GetColumns()->GetCount(), c.columns);
    EXPECT_EQ(v->GetQuoteCell(), c.quoteCell);
    EXPECT_EQ(v->GetTradeBar()->GetTrade(), c.market);
    // Without the configuration's switch (none here) 752 is gone and the buttons after it close
    // up; the Hong Kong row of 754 before 753 closes 752's gap too.
    CWnd* b752 = v->GetDlgItem(IDC_BASKET_MARKET_PRICE);
    EXPECT_FALSE(b752->IsWindowEnabled());
    EXPECT_EQ(b752->GetStyle() & WS_VISIBLE, 0u);
    const CRect r750 = ControlRect(v, IDC_BASKET_CHECK_ALL),
                r751 = ControlRect(v, IDC_BASKET_UNCHECK_ALL);
    const CRect next = ControlRect(v, c.afterUncheckAll);
    EXPECT_EQ(next.left - r751.right, c.gaps * (r751.left - r750.right));
    EXPECT_EQ(next.top, r751.top);

    ASSERT_NO_FATAL_FAILURE(AddRow(v, VariantOrder("00700.HK", c.dealType)));
    ASSERT_NO_FATAL_FAILURE(AddRow(v, VariantOrder("00005.HK", c.dealType)));
    ASSERT_EQ(v->GetRowCount(), 2);
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(v->GetRow(i)->GetItemCount(), c.columns) << "a cell for every column: " << i;
    EXPECT_EQ(v->GetRow(0)->GetOrder()->m_strSymbol, c.rowsAtTop ? "00005.HK" : "00700.HK");
    v->DestroyWindow();
  }
}

TEST_F(OrderBasketVariantsTest, TheBrokerBasketsRowsAreItsOwnAndItsCellsReachTheirOrders) {
  CViezOvudoM* v = Make("CViewWIKTradeM");
  ASSERT_NE(v, nullptr);
  ASSERT_NO_FATAL_FAILURE(AddRow(v, VariantOrder("00700.HK")));
  CStockTradeRec* row = v->GetRow(0);
  ASSERT_NE(dynamic_cast<CStockWIKTradeRec*>(row), nullptr);
  COrder* order = row->GetOrder();
  // Side, credit kind, volume and price sit in cells 4, 3, 8 and 9 of these rows.
  auto* side = dynamic_cast<CQotRecItemRadio*>(row->GetItem(4));
  ASSERT_NE(side, nullptr);
  side->SetSelected(1);
  EXPECT_EQ(Notify(v, QOTN_CELL_CHOSEN, 0, 4), 1);
  EXPECT_EQ(order->m_nSide, NX_SIDE_SELL);
  auto* credit = dynamic_cast<CQotRecItemCombo*>(row->GetItem(3));
  ASSERT_NE(credit, nullptr);
  credit->SetValue(NX_OT_MARGIN_BUY);
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, 3);
  EXPECT_EQ(order->m_nOrderType, NX_OT_MARGIN_BUY);
  auto* volume = dynamic_cast<CQotRecItemComboSpin*>(row->GetItem(8));
  ASSERT_NE(volume, nullptr);
  volume->SetValue(1200);
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, 8);
  EXPECT_EQ(order->m_nVolume, 1200) << "Hong Kong shares one by one";
  auto* price = dynamic_cast<CQotRecItemComboSpin*>(row->GetItem(9));
  ASSERT_NE(price, nullptr);
  price->SetValue(86.25);
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, 9);
  EXPECT_DOUBLE_EQ(order->m_dPrice, 86.25);
  // Its 752 does nothing; the special price kind follows only where the trade default enables it.
  v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BASKET_MARKET_PRICE, BN_CLICKED), 0);
  EXPECT_DOUBLE_EQ(order->m_dPrice, 86.25);
  row->GetItem(11)->SetChecked(TRUE);
  EXPECT_EQ(Notify(v, QOTN_CELL_CHOSEN, 0, 11), 0);
  EXPECT_EQ(order->m_nPriceType, NX_PT_LIMIT);
  v->DestroyWindow();
}

TEST_F(OrderBasketVariantsTest, TheBrokerHongKongRowsShowTheMarketOfTheirExchange) {
  CScopedTradeSvcSettings settings;
  settings.Get("S1")->SetExchanges({{"HK", "HKEX"}});
  struct Case {
    const char* className;
    const char* market;  // cell 4 of the row
  };
  for (const Case& c : {Case{"CViewPeloTradeMHK", "HKEX"}, Case{"CViezOvudoMHK", ""}}) {
    SCOPED_TRACE(c.className);
    CViezOvudoM* v = Make(c.className);
    ASSERT_NE(v, nullptr);
    COrder order = VariantOrder("00700.HK");
    order.m_strServiceID = "S1";
    ASSERT_NO_FATAL_FAILURE(AddRow(v, order));
    CXTPReportRecordItem* cell = v->GetRow(0)->GetItem(4);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(v->GetRow(0)->GetOrder()->m_strMarketName, c.market);
    if (*c.market) {
      EXPECT_EQ(cell->GetCaption(v->GetGrid()->GetColumns()->Find(4)), c.market);
    }
    v->DestroyWindow();
  }
}

TEST_F(OrderBasketVariantsTest, TheHongKongMarketStepSendsWhatTheRowShows) {
  CViezOvudoM* v = Make("CViewHKTradeM");
  ASSERT_NE(v, nullptr);
  ASSERT_NO_FATAL_FAILURE(AddRow(v, VariantOrder("00700.HK")));
  COrder sell = VariantOrder("00005.HK");
  sell.m_nSide = NX_SIDE_SELL;
  ASSERT_NO_FATAL_FAILURE(AddRow(v, sell));
  v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BASKET_MARKET_PRICE, BN_CLICKED), 0);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    auto* price = dynamic_cast<CQotRecItemComboSpinButton*>(v->GetRow(i)->GetItem(10));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GetSelected(), NX_PT_MARKET);
    EXPECT_EQ(v->GetRow(i)->GetOrder()->m_nPriceType, NX_PT_MARKET) << "the order as shown";
    EXPECT_DOUBLE_EQ(price->GetValue(), v->GetRow(i)->GetOrder()->m_dPrice);
  }
  v->DestroyWindow();
}

TEST_F(OrderBasketVariantsTest, TheOrderKindLocksOrFreesThePrice) {
  CViezOvudoM* v = Make("CViezOvudoMHK");
  ASSERT_NE(v, nullptr);
  COrder order = VariantOrder("00700.HK");
  order.m_nOrderType = HK_ORDER_KIND_PRICED;
  order.m_dCurPrice = 84;
  ASSERT_NO_FATAL_FAILURE(AddRow(v, order));
  CStockTradeRec* row = v->GetRow(0);
  auto* kind = dynamic_cast<CQotRecItemCombo*>(row->GetItem(4));
  auto* price = dynamic_cast<CQotRecItemComboSpin*>(row->GetItem(8));
  ASSERT_NE(kind, nullptr);
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(v->GetGrid()->GetColumns()->Find(4)->GetEditOptions()->GetConstraints()->GetCount(), 2);
  struct Step {
    int kind;
    double price;
    BOOL editable;
  };
  for (const Step& s :
       {Step{HK_ORDER_KIND_UNPRICED, 0, FALSE}, Step{HK_ORDER_KIND_PRICED, 84, TRUE}}) {
    SCOPED_TRACE(s.kind);
    kind->SetValue(s.kind);
    Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, 4);
    EXPECT_EQ(row->GetOrder()->m_nOrderType, s.kind);
    EXPECT_DOUBLE_EQ(row->GetOrder()->m_dPrice, s.price);
    EXPECT_DOUBLE_EQ(price->GetValue(), s.price);
    EXPECT_EQ(price->IsEnabled(), s.editable);
  }
  v->DestroyWindow();
}

TEST_F(OrderBasketVariantsTest, WhichBasketsTakeAListAndCheckAllFromTheHeader) {
  struct Case {
    const char* className;
    bool takesList;  // -14: the basket's check (asked, Yes) or ignored
    bool headerChecksAll;
  };
  const Case cases[] = {
      {"CViewPeloTradeMHK", false, false},
      {"CViezOvudoMHK", true, false},
      {"CViewHKTradeM", true, true},
      {"CViezOvudoMEmerge", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    CViezOvudoM* v = Make(c.className);
    ASSERT_NE(v, nullptr);
    const int deal = std::string(c.className) == "CViezOvudoMEmerge" ? DEAL_FOREIGN : DEAL_HK;
    COrder a = VariantOrder("ZZZ1", deal), b = VariantOrder("ZZZ2", deal);
    std::vector<COrder*> list{&a, &b};
    win::CModalScript boxes([](const win::ModalRequest&) { return IDYES; });
    EXPECT_EQ(v->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_EVENT_ADD_LIST,
                             reinterpret_cast<LPARAM>(&list)) != 0,
              c.takesList);
    EXPECT_EQ(v->GetRowCount(), c.takesList ? 2 : 0);
    EXPECT_EQ(boxes.Requests().size(), c.takesList ? 2u : 0u) << "unknown symbols are asked about";
    // One order handed over is taken by every basket.
    COrder one = VariantOrder("ZZZ3", deal);
    EXPECT_EQ(v->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_EVENT_ADD, reinterpret_cast<LPARAM>(&one)),
              1);
    const int rows = v->GetRowCount();
    ASSERT_EQ(rows, c.takesList ? 3 : 1);

    v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BASKET_UNCHECK_ALL, BN_CLICKED), 0);
    EXPECT_EQ(CheckedRows(v), 0);
    const CRect header = v->GetGrid()->GetHeaderRectangle();
    Notify(v, NM_CLICK, -1, 1, CPoint(10, header.top + 2));
    EXPECT_EQ(CheckedRows(v), c.headerChecksAll ? rows : 0);
    v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BASKET_CHECK_ALL, BN_CLICKED), 0);
    EXPECT_EQ(CheckedRows(v), rows) << "750 checks all everywhere";
    v->DestroyWindow();
  }
}

TEST_F(OrderBasketVariantsTest, AnOrderVectorReplacesTheEmergingRowsAndAppendsElsewhere) {
  struct Case {
    const char* className;
    int dealType, rowsAfterTwoVectors;
  };
  const Case cases[] = {
      {"CViezOvudoMEmerge", DEAL_FOREIGN, 2},
      {"CViewPeloTradeMHK", DEAL_HK, 4},
      {"CViewHKTradeM", DEAL_HK, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    CViezOvudoM* v = Make(c.className);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->AddOrders({VariantOrder("ZZZ1", c.dealType), VariantOrder("ZZZ2", c.dealType)}));
    EXPECT_TRUE(v->AddOrders({VariantOrder("ZZZ3", c.dealType), VariantOrder("ZZZ4", c.dealType)}));
    EXPECT_EQ(v->GetRowCount(), c.rowsAfterTwoVectors);
    v->DestroyWindow();
  }
  // Only the domestic basket's vector fills in an account (and refuses an order it has none
  // for); the Hong Kong and emerging ones take the orders as they are.
  CViezOvudoM* pelo = Make("CViewPeloTradeMHK");
  COrder blank = VariantOrder("ZZZ5");
  blank.m_strAccountID.clear();
  EXPECT_TRUE(pelo->AddOrders({blank}));
  EXPECT_EQ(pelo->GetRowCount(), 1);
  pelo->DestroyWindow();
}

}  // namespace
