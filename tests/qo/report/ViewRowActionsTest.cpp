// The row order actions of the report views: the pipeline's statuses (no order, no row command,
// the base's stop at the confirmation), the commands' actions, the checked rows' collection, the
// orders written back into their rows; and a view whose actions go all the way: a row's cancel
// reaching the loopback broker and its answer shown in the row, a refusal shown as refused.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/report/QotRecItem.h"
#include "qo/report/TradeRecord.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "ViewReportSupport.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/ModalHook.h"

namespace {

constexpr int kStatusColumn = 3;

// An order view: its rows' cancel and the checked rows' cancel go out; afterwards the sent
// orders come back into their rows, whose status cell shows the model's word on them.
class CTestOrderView : public CTestReportView {
 public:
  CTestOrderView() : CTestReportView(4) {}
  bool act = false;  // confirm and prepare; else the base's steps
  std::vector<int> sentActions;

  VIEW_ROW_COMMAND& GetBatchCommand(VIEW_ROW_COMMAND& command) override {
    if (!act) return CViewTitleReport::GetBatchCommand(command);
    command = {6901, true};
    return command;
  }
  int ConfirmOrderAction(int nCommand, VIEW_ORDER_LIST& orders) override {
    return act ? kStatusConfirmed : CViewTitleReport::ConfirmOrderAction(nCommand, orders);
  }
  VIEW_PREPARED_ORDERS& PrepareOrders(VIEW_PREPARED_ORDERS& prepared, int nCommand,
                                      VIEW_ORDER_LIST& orders) override {
    if (!act) return CViewTitleReport::PrepareOrders(prepared, nCommand, orders);
    prepared.orders = orders;
    prepared.nStatus = kStatusPrepared;
    return prepared;
  }
  int AfterOrderAction(int nCommand, VIEW_ORDER_LIST& prepared,
                       const VIEW_SEND_RESULT& result) override {
    sentActions.push_back(CommandToOrderAction(nCommand));
    std::vector<COrder*> copies;
    CopyOrderList(prepared, copies);
    WriteBackOrders(GetGrid(), copies, TRUE);
    CXTPReportRecords* records = GetGrid()->GetRecords();
    for (int i = 0; i < records->GetCount(); ++i) {
      auto* rec = static_cast<CStockTradeRec*>(records->GetAt(i));
      if (auto* cell = dynamic_cast<CXTPReportRecordItemText*>(rec->GetItem(kStatusColumn)))
        cell->SetValue(rec->GetOrder()->m_strStatusText);
    }
    GetGrid()->RedrawControl();
    return result.nResult ? kStatusDone : -1;
  }
};

// A row of a check cell, two texts and a status cell over the order.
CStockTradeRec* ActionOrderRow(COrder* order, BOOL checked = FALSE) {
  auto* rec = new CStockTradeRec;
  auto* check = new CQotRecItemCheck(checked, std::string());
  rec->AddItem(check);
  rec->AddItem(new CXTPReportRecordItemText(order ? order->m_strSymbol : ""));
  rec->AddItem(new CXTPReportRecordItemText(order ? order->m_strOrderNo : ""));
  rec->AddItem(new CXTPReportRecordItemText(""));
  rec->SetOrder(order);
  return rec;
}

COrder* StockOrder(const std::string& no, int priceType = 0, double price = 600) {
  auto* o = new COrder;
  o->m_nDealType = DEAL_STOCK;
  o->m_strSymbol = "2330";
  o->m_strOrderNo = no;
  o->m_strAccountID = CViewTradeService::kLoginId;
  o->m_nSide = NX_SIDE_BUY;
  o->m_nVolume = 2000;
  o->m_nPriceType = priceType;
  o->m_dPrice = price;
  return o;
}

class ViewRowActionsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 800, 500, WS_POPUP | WS_VISIBLE));
    view = new CTestOrderView;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 780, 480), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
  }
  void TearDown() override {
    host.DestroyWindow();
    DealMgr()->GetTradeSetting()->m_bSplit = TRUE;
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  CStockTradeRec* Add(COrder* order, BOOL checked = FALSE) {
    CStockTradeRec* rec = ActionOrderRow(order, checked);
    view->GetGrid()->AddRecord(rec);
    view->GetGrid()->Populate();
    return rec;
  }
  // The button cell's notice of the row at index with the command.
  int RunRow(int row, int command) {
    XTP_NM_REPORTRECORDITEM notify{};
    notify.pRow = view->GetGrid()->GetRows()->GetAt(row);
    notify.pt = CPoint(command, 0);
    return view->RunRowAction(&notify, 0);
  }
  COrder* RowOrder(int i) {
    return static_cast<CStockTradeRec*>(view->GetGrid()->GetRecords()->GetAt(i))->GetOrder();
  }
  std::string StatusText(int i) {
    return view->GetGrid()->GetRecords()->GetAt(i)->GetItem(kStatusColumn)->GetCaption(nullptr);
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CTestQotHost host;
  CTestOrderView* view = nullptr;
};

TEST(RowCommandTest, CommandsBecomeTheActionsTheTradingModelSendsWith) {
  CTestReportView v;
  const std::pair<int, int> table[] = {{6901, 1},      {6902, 2},      {6903, 12},   {6904, 0},
                                       {6905, 6905},   {6906, 1},      {6907, 6907}, {6908, 6908},
                                       {6909, 3},      {6914, 6914},   {6918, 6},    {6952, 6952},
                                       {25800, 25800}, {25801, 25801}, {6900, 6900}, {1234, 1234}};
  for (const auto& [command, action] : table) {
    SCOPED_TRACE(command);
    EXPECT_EQ(v.CommandToOrderAction(command), action);
    EXPECT_EQ(CViewTitleReport::IsRowCommand(command), command != 6900 && command != 1234);
  }
  EXPECT_FALSE(DealMgr()->IsTradeSimType(0));  // so 6903 is the change without simulation
  EXPECT_STREQ(CViewTitleReport::GetCommandLogName(6906), "Cancel");
  EXPECT_STREQ(CViewTitleReport::GetCommandLogName(6902), "Modify");
  EXPECT_STREQ(CViewTitleReport::GetCommandLogName(6908), "Order");
  EXPECT_STREQ(CViewTitleReport::GetCommandLogName(6914), "Detail");
  EXPECT_STREQ(CViewTitleReport::GetCommandLogName(25800), "Unknow Trade");
}

TEST_F(ViewRowActionsTest, ThePipelineStopsWithoutAnOrderACommandOrTheViewsConfirmation) {
  Add(nullptr);
  Add(StockOrder("L0001"));
  EXPECT_EQ(RunRow(0, 6901), CViewTitleReport::kStatusNoOrder);
  EXPECT_EQ(RunRow(1, 6900), CViewTitleReport::kStatusNoCommand);
  EXPECT_EQ(RunRow(1, 7000), CViewTitleReport::kStatusNoCommand);
  EXPECT_EQ(RunRow(1, 6901), 0);  // the base confirms nothing
  EXPECT_EQ(view->RunCheckedAction(0), CViewTitleReport::kStatusNoOrder);  // none checked
  Add(StockOrder("L0002"), TRUE);
  EXPECT_EQ(view->RunCheckedAction(0), CViewTitleReport::kStatusNoCommand);  // no batch command
  EXPECT_TRUE(view->sentActions.empty());
  // A notice without a row collects nothing.
  EXPECT_FALSE(view->CollectRowOrders(nullptr).bCollected);
}

TEST_F(ViewRowActionsTest, CheckedRowsAreCollectedAsCopiesAndMarketPricedRowsLoseTheirPrice) {
  CStockTradeRec* market = Add(StockOrder("L0001", 2, 600), TRUE);
  CStockTradeRec* limit = Add(StockOrder("L0002", 0, 580), TRUE);
  Add(StockOrder("L0003", 1, 590), FALSE);
  VIEW_ORDER_LIST list;
  ASSERT_TRUE(view->CollectCheckedOrders(view->GetGrid(), list, 0));
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_TRUE(list.bCollected);
  EXPECT_EQ(list.entries.front().order.m_pRowRecord, market);
  EXPECT_EQ(list.entries.back().order.m_pRowRecord, limit);
  EXPECT_DOUBLE_EQ(market->GetOrder()->m_dPrice, 0);  // the row shows price 0 now
  EXPECT_DOUBLE_EQ(list.entries.front().order.m_dPrice, 0);
  EXPECT_DOUBLE_EQ(limit->GetOrder()->m_dPrice, 580);
  EXPECT_DOUBLE_EQ(RowOrder(2)->m_dPrice, 590);  // unchecked: untouched
  EXPECT_NE(&list.entries.front().order, market->GetOrder());

  std::vector<COrder*> rowOrders;
  ASSERT_TRUE(CollectCheckedOrderPtrs(view->GetGrid(), rowOrders, 0));
  ASSERT_EQ(rowOrders.size(), 2u);
  EXPECT_EQ(rowOrders[0], market->GetOrder());  // the rows' own orders
  EXPECT_EQ(rowOrders[0]->m_pRowRecord, market);
  std::vector<COrder*> copies;
  ASSERT_TRUE(CopyOrderArray(rowOrders, copies));
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(copies[0], rowOrders[0]);
  EXPECT_TRUE(FreeOrderArray(copies));
  EXPECT_TRUE(copies.empty());
  std::vector<COrder*> withNull{rowOrders[0], nullptr};
  EXPECT_FALSE(CopyOrderArray(withNull, copies));
  EXPECT_TRUE(copies.empty());
}

TEST_F(ViewRowActionsTest, SentOrdersComeBackIntoTheirRowsWholeOrOnlyTheirFlagsWhenSplit) {
  CStockTradeRec* rec = Add(StockOrder("L0001"));
  std::vector<COrder*> none;
  CQotReportCtrl empty;
  EXPECT_FALSE(WriteBackOrders(&empty, none, TRUE));

  // Splitting on and a stock row: the flags alone come back.
  auto* sent = new COrder(*rec->GetOrder());
  sent->m_pRowRecord = rec;
  sent->m_nOrderFlags = 0x80;
  sent->m_strStatusText = "accepted";
  std::vector<COrder*> one{sent};
  EXPECT_TRUE(WriteBackOrders(view->GetGrid(), one, TRUE));
  EXPECT_TRUE(one.empty());
  EXPECT_EQ(rec->GetOrder()->m_nOrderFlags, 0x80);
  EXPECT_EQ(rec->GetOrder()->m_strStatusText, "");

  // Without splitting the row's order becomes the sent one; an order of another row is not
  // written into this one.
  DealMgr()->GetTradeSetting()->m_bSplit = FALSE;
  // The single-order form leaves the order with its caller.
  COrder other;
  other.m_pRowRecord = nullptr;
  other.m_strStatusText = "other";
  COrder mine(*rec->GetOrder());
  mine.m_pRowRecord = rec;
  mine.m_strStatusText = "accepted";
  EXPECT_TRUE(WriteBackOrder(view->GetGrid(), &other));
  EXPECT_EQ(rec->GetOrder()->m_strStatusText, "");
  EXPECT_TRUE(WriteBackOrder(view->GetGrid(), &mine));
  EXPECT_EQ(mine.m_strStatusText, "accepted");
  EXPECT_EQ(rec->GetOrder()->m_strStatusText, "accepted");
}

// The loopback broker behind the trading proxy, an account logged in.
class ViewRowActionsBrokerTest : public ViewRowActionsTest {
 protected:
  void Start(const std::string& password) {
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    ASSERT_NO_FATAL_FAILURE(
        trade.SetAccounts({TestAccount(1, CViewTradeService::kLoginId)}, 2, password));
    view->SendMessage(WM_INITIALUPDATE);
    DealMgr()->GetTradeSetting()->m_bSplit = FALSE;
    view->act = true;
  }
  std::string Place() {
    const tsbroker::CBrokerOrderRequest order = CViewTradeService::BuyOrder();
    tsbroker::CBrokerOrder placed;
    EXPECT_EQ(trade.Broker().Book().Place(order, &placed), "");
    return placed.orderNo;
  }
  tsbroker::CBrokerOrder BookOrder(const std::string& no) {
    tsbroker::CBrokerOrder order;
    EXPECT_TRUE(trade.Broker().Book().Find(CViewTradeService::kLoginId, no, &order));
    return order;
  }
};

TEST_F(ViewRowActionsBrokerTest, ARowsCancelReachesTheBrokerAndTheRowShowsItsAnswer) {
  ASSERT_NO_FATAL_FAILURE(Start(CViewTradeService::kPassword));
  const std::string first = Place();
  const std::string second = Place();
  Add(StockOrder(first));
  Add(StockOrder(second), TRUE);
  win::CModalScript boxes([](const win::ModalRequest& r) {
    return (r.flags & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
  });
  EXPECT_EQ(RunRow(0, 6901), CViewTitleReport::kStatusDone);
  EXPECT_EQ(BookOrder(first).state, tsbroker::kStateCancelled);
  EXPECT_EQ(BookOrder(second).state, tsbroker::kStateWorking);
  EXPECT_EQ(RowOrder(0)->m_nSendStatus, ORDER_SEND_ACCEPTED);
  EXPECT_FALSE(StatusText(0).empty());
  EXPECT_EQ(StatusText(0), RowOrder(0)->m_strStatusText);
  EXPECT_EQ(StatusText(1), "");

  // The checked rows' command: the second row's order is cancelled at the broker too.
  EXPECT_EQ(view->RunCheckedAction(0), CViewTitleReport::kStatusDone);
  EXPECT_EQ(BookOrder(second).state, tsbroker::kStateCancelled);
  EXPECT_EQ(RowOrder(1)->m_nSendStatus, ORDER_SEND_ACCEPTED);
  EXPECT_EQ(view->sentActions, (std::vector<int>{1, 1}));
}

TEST_F(ViewRowActionsBrokerTest, AnOrderTheBrokerRefusesIsShownRefusedNotSent) {
  ASSERT_NO_FATAL_FAILURE(Start("not-the-password"));
  const std::string no = Place();
  Add(StockOrder(no));
  win::CModalScript boxes([](const win::ModalRequest& r) {
    return (r.flags & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
  });
  std::string refused;
  ASSERT_TRUE(DealMgr()->XferErrorCode(std::string("E105"), refused));
  EXPECT_EQ(RunRow(0, 6901), -1);  // the send answered nothing accepted
  EXPECT_EQ(BookOrder(no).state, tsbroker::kStateWorking);
  EXPECT_EQ(RowOrder(0)->m_nSendStatus, ORDER_SEND_REFUSED);
  EXPECT_EQ(RowOrder(0)->m_strSendCode, "E105");
  EXPECT_EQ(StatusText(0), RowOrder(0)->m_strStatusText);
  EXPECT_FALSE(StatusText(0).empty());
  // The user is told the broker's word on it.
  bool told = false;
  for (const win::ModalRequest& r : boxes.Requests())
    if (r.text.find(refused) != std::string::npos) told = true;
  EXPECT_TRUE(told);
}

}  // namespace
