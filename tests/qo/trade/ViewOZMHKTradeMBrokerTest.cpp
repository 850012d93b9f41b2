// The Hong Kong order basket's send of its checked rows through the trading model, the proxy and
// the broker connector to the loopback broker: accepted rows leave the basket unless it keeps
// its orders, kept rows have their send results cleared, and a row's own send takes that row.

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "../report/ViewTradeSupport.h"
#include "QOVObj/QOVTrade.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewMessages.h"
#include "qo/trade/ViewOZMHKTradeM.h"
#include "qoTrade/DealMgr.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"

namespace {

class ViewOZMHKTradeMBrokerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 1200, 500));
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    NXP_ACCOUNT_RECORD account{};
    account.nAccType = 1;
    std::strncpy(account.szAccount, CViewTradeService::kLoginId, sizeof account.szAccount - 1);
    std::strncpy(account.szUID, CViewTradeService::kLoginId, sizeof account.szUID - 1);
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({account}));
    // The stock market trades today.
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    QOV_TDATE date{static_cast<int32_t>(mktime(&local)), 0, 0};
    ASSERT_TRUE(QOVSetTDate(CViewTradeService::kService, 0, &date));
  }
  void TearDown() override {
    host.DestroyWindow();
    if (started) trade.Stop();
    resources.Unload();
  }
  CViewOZMHKTradeM* Make() {
    auto* v = new CViewOZMHKTradeM;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1180, 480), &host,
                          AFX_IDW_PANE_FIRST, nullptr));
    v->SetViewType(0);
    v->OnInitialUpdate();
    return v;
  }
  // Two checked buys of 2330 (each new row goes on top).
  static void AddBuys(CViewOZMHKTradeM* v) {
    for (double price : {601.0, 600.0}) {
      auto* o = new COrder;
      o->m_nDealType = DEAL_STOCK;
      o->m_nTradeType = NX_TT_NORMAL;
      o->m_nSide = NX_SIDE_BUY;
      o->m_strSymbol = "2330.TW";
      o->m_nVolume = 2000;
      o->m_dPrice = price;
      o->m_nPriceDecimals = 2;
      o->m_strAccountID = CViewTradeService::kLoginId;
      o->m_strServiceID = CViewTradeService::kService;
      o->m_nExtra = 1;
      ASSERT_TRUE(v->AddOrderRow(o));
    }
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CRecordingWnd host{"host"};
};

TEST_F(ViewOZMHKTradeMBrokerTest, AcceptedRowsLeaveUnlessTheBasketKeepsItsOrders) {
  CViewOZMHKTradeM* v = Make();
  ASSERT_NE(v, nullptr);
  // The model's confirmation of a single order is answered Yes, its notices OK.
  win::CModalScript boxes(
      [](const win::ModalRequest& r) { return (r.flags & 0x0F) == MB_YESNO ? IDYES : IDOK; });
  ASSERT_NO_FATAL_FAILURE(AddBuys(v));
  ASSERT_EQ(v->GetRowCount(), 2);
  v->SetKeepOrders(TRUE);
  EXPECT_TRUE(v->SendCheckedOrders());
  ASSERT_EQ(trade.Broker().Book().Orders(CViewTradeService::kLoginId).size(), 2u)
      << "both went to the broker";
  ASSERT_EQ(v->GetRowCount(), 2) << "a basket that keeps its orders keeps the rows";
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v->GetRow(i)->GetOrder()->m_nSendStatus, 0) << "the results are cleared";
    EXPECT_NE(v->GetRow(i)->GetOrder()->m_nOrderFlags & 0x01, 0) << "accepted";
  }

  v->SetKeepOrders(FALSE);
  EXPECT_TRUE(v->SendCheckedOrders());
  EXPECT_EQ(trade.Broker().Book().Orders(CViewTradeService::kLoginId).size(), 4u);
  EXPECT_EQ(v->GetRowCount(), 0) << "accepted rows leave";

  // The row's own send button: the accepted row leaves too, the other stays.
  ASSERT_NO_FATAL_FAILURE(AddBuys(v));
  CPoint send(OZMHK_ROW_SEND, 0);
  XTP_NM_REPORTRECORDITEM nm{};
  nm.hdr.hwndFrom = v->GetGrid()->m_hWnd;
  nm.hdr.idFrom = IDC_VIEW_REPORT;
  nm.hdr.code = QOTN_ROW_ACTION;
  nm.pRow = v->GetGrid()->GetRows()->GetAt(0);
  nm.pt = send;
  EXPECT_EQ(v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&nm)), 1);
  EXPECT_EQ(trade.Broker().Book().Orders(CViewTradeService::kLoginId).size(), 5u);
  ASSERT_EQ(v->GetRowCount(), 1);
  EXPECT_DOUBLE_EQ(v->GetRow(0)->GetOrder()->m_dPrice, 601);
  v->DestroyWindow();
}

}  // namespace
