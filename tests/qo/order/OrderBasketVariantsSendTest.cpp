// The Hong Kong and broker baskets' send of their checked rows through the trading model, the
// proxy and the broker connector to the loopback broker's Hong Kong book: the orders go, the
// accepted rows leave, and a row's own send takes that row.

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

#include "../report/ViewTradeSupport.h"
#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "QOVObj/QOVTrade.h"
#include "qo/order/ViezOvudoM.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"

namespace {

class OrderBasketVariantsSendTest : public ::testing::Test {
 protected:
  static constexpr int kVariantHongKongFlag = 16;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 1400, 520));
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    NXP_ACCOUNT_RECORD account{};
    account.nAccType = 3;  // the customer's Hong Kong account
    std::strncpy(account.szAccount, CViewTradeService::kLoginId, sizeof account.szAccount - 1);
    std::strncpy(account.szUID, CViewTradeService::kLoginId, sizeof account.szUID - 1);
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({account}));
    // The connector serves the Hong Kong pages of a broker with that market.
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    int flags = 0;
    connector->GetMarketFlags(&flags);
    connector->SetMarketFlags(flags | kVariantHongKongFlag);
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
  CViezOvudoM* Make(const char* className) {
    CRuntimeClass* cls = CRuntimeClass::FromName(className);
    auto* v = cls ? dynamic_cast<CViezOvudoM*>(cls->CreateObject()) : nullptr;
    EXPECT_NE(v, nullptr) << className;
    if (!v) return nullptr;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1380, 500), &host,
                          AFX_IDW_PANE_FIRST, nullptr));
    v->SetViewType(0);
    v->OnInitialUpdate();
    return v;
  }
  static void AddBuy(CViezOvudoM* v, double price) {
    auto* o = new COrder;
    o->m_nDealType = DEAL_HK;
    o->m_nTradeType = NX_TT_NORMAL;
    o->m_nSide = NX_SIDE_BUY;
    o->m_strSymbol = "00700";
    o->m_dPrice = price;
    o->m_nVolume = o->GetVolUnit();
    o->m_strAccountID = CViewTradeService::kLoginId;
    o->m_strAccountText = CViewTradeService::kLoginId;
    o->m_strServiceID = CViewTradeService::kService;
    o->m_nExtra = 1;
    ASSERT_TRUE(v->AddOrderRow(o));
  }
  std::size_t HKOrders() {
    return trade.Broker().HKBook().Orders(CViewTradeService::kLoginId).size();
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CRecordingWnd host{"host"};
};

TEST_F(OrderBasketVariantsSendTest, TheHongKongBasketsSendTheirRowsAndTheAcceptedOnesLeave) {
  struct Case {
    const char* className;
    int sendCell;  // the cell of the row's own send button
  };
  const Case cases[] = {
      {"CViewHKTradeM", 13}, {"CViewWIKTradeM", 1}, {"CViewPeloTradeMHK", 1}, {"CViezOvudoMHK", 1}};
  win::CModalScript boxes(
      [](const win::ModalRequest& r) { return (r.flags & 0x0F) == MB_YESNO ? IDYES : IDOK; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    CViezOvudoM* v = Make(c.className);
    ASSERT_NE(v, nullptr);
    const std::size_t before = HKOrders();
    ASSERT_NO_FATAL_FAILURE(AddBuy(v, 380));
    ASSERT_NO_FATAL_FAILURE(AddBuy(v, 381));
    EXPECT_TRUE(v->SendCheckedOrders());
    EXPECT_EQ(HKOrders(), before + 2) << "both went to the broker's Hong Kong book";
    EXPECT_EQ(v->GetRowCount(), 0) << "accepted rows leave";

    ASSERT_NO_FATAL_FAILURE(AddBuy(v, 382));
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = v->GetGrid()->m_hWnd;
    nm.hdr.idFrom = IDC_VIEW_REPORT;
    nm.hdr.code = QOTN_ROW_ACTION;
    nm.pRow = v->GetGrid()->GetRows()->GetAt(0);
    nm.pColumn = v->GetGrid()->GetColumns()->Find(c.sendCell);
    nm.pt = CPoint(6907, 0);
    EXPECT_EQ(v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&nm)), 1);
    EXPECT_EQ(HKOrders(), before + 3);
    EXPECT_EQ(v->GetRowCount(), 0);
    v->DestroyWindow();
  }
}

}  // namespace
