// The Hong Kong bank and stock balance page through the proxy and the connector to the loopback
// broker: the currencies the setting offers, the balances of the asked currency after the day's
// fills, the trade-amount column and the rows that show only under the asked currency and
// account, the sort of the text-keyed columns, a failing answer and the kept answer shown again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoHKStockAccBalance.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/TradeSvcSettings.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

constexpr unsigned kBalanceViewId = 5871;

class CCountingBalance : public CViewRuvoHKStockAccBalance {
 public:
  int made = 0;
  BOOL MakeRequest() override {
    ++made;
    return CViewRuvoHKStockAccBalance::MakeRequest();
  }
};

class HKBalanceBrokerTest : public UiTest {
 protected:
  static constexpr const char* kOtherAccount = "HK-OTHER";
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 1000, 500, WS_POPUP | WS_VISIBLE));
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(
        {TestAccount(3, CViewTradeService::kLoginId), TestAccount(0, kOtherAccount)}));
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    int flags = 0;
    connector->GetMarketFlags(&flags);
    connector->SetMarketFlags(flags | 16);
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    // The view's setting names two codes the service knows, one it does not, and an empty rest.
    ViewSetting info;
    info.page = "HK,XX,TW,";
    settings.Get(CViewTradeService::kService)->SetViewSetting(kBalanceViewId, info);
  }
  void TearDown() override {
    host.DestroyWindow();
    StockMgr()->Fini();
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  // A buy of 00700 filled 500 at 600 and a sell filled 100.
  void PlaceFills() {
    auto& book = trade.Broker().HKBook();
    tsbroker::CBrokerOrderRequest buy = CViewTradeService::BuyOrder("500");
    buy.stockId = "00700";
    tsbroker::CBrokerOrder placed;
    ASSERT_EQ(book.Place(buy, &placed), "");
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 500, "", nullptr), "");
    tsbroker::CBrokerOrderRequest sell = buy;
    sell.side = "S";
    sell.quantity = "100";
    ASSERT_EQ(book.Place(sell, &placed), "");
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 100, "", nullptr), "");
  }
  CCountingBalance* Make() {
    auto* v = new CCountingBalance;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 980, 480), &host, AFX_IDW_PANE_FIRST,
                          nullptr));
    v->SetViewId(kBalanceViewId);
    v->SetViewType(0);
    v->OnInitialUpdate();
    v->ShowWindow(SW_SHOW);
    host.m_hCurrent = v->m_hWnd;
    return v;
  }
  void Query(CViewRuvoHKStockAccBalance* v) {
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
    v->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoHKStockAccBalance::kQueryId, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  }
  static void ChooseCurrency(CViewRuvoHKStockAccBalance* v, int index) {
    v->GetCurrencyCombo()->SetCurSel(index);
    v->SendMessage(WM_COMMAND,
                   MAKEWPARAM(CViewRuvoHKStockAccBalance::kCurrencyCombo, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(v->GetCurrencyCombo()->m_hWnd));
  }
  static bool TradeColumnVisible(CViewRuvoHKStockAccBalance* v) {
    return v->GetGrid()->GetColumns()->Find(kHKBalanceTradeColumn)->IsVisible();
  }

  CResourceLibrary resources;
  CScopedTradeSvcSettings settings;
  CViewTradeService trade;
  bool started = false;
  CTestQotHost host;
};

TEST_F(HKBalanceBrokerTest, BalancesPerCurrencyFollowTheComboAndAreShownAgain) {
  ASSERT_NO_FATAL_FAILURE(PlaceFills());
  std::vector<std::string> boxes;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) boxes.push_back(r.text);
    return IDOK;
  });
  auto* v = Make();
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(CViewRuvoHKStockAccBalance::kTitle));
  ASSERT_EQ(v->GetGrid()->GetColumns()->GetCount(), kHKBalanceColumnCount);
  // All currencies, then the setting's known codes in its order; the unknown one is left out.
  CComboBox* combo = v->GetCurrencyCombo();
  ASSERT_EQ(combo->GetCount(), 3);
  std::string text;
  combo->GetLBText(0, text);
  EXPECT_EQ(text, win::LoadStringText(CViewRuvoHKStockAccBalance::kAllCurrencies));
  EXPECT_EQ(combo->GetCurSel(), 0);
  EXPECT_FALSE(TradeColumnVisible(v)) << "no currency chosen: no trade amount";
  ASSERT_TRUE(v->SelectAccountInCombo(CViewTradeService::kLoginId, TRUE));

  // All currencies: the one Hong Kong dollar row after the fills (300000 bought, 60000 sold).
  ASSERT_NO_FATAL_FAILURE(Query(v));
  EXPECT_EQ(v->made, 1);
  EXPECT_EQ(v->GetRequestCurrency(), "");
  ASSERT_EQ(v->GetRowCount(), 1);
  EXPECT_EQ(v->GetGrid()->GetRows()->GetCount(), 1);
  EXPECT_EQ(v->GetCellText(0, 1), "HKD");
  EXPECT_EQ(v->GetCellText(0, 2), COrderUtil::ConvertNumber("760000.000", -1));
  EXPECT_EQ(v->GetCellText(0, 3), COrderUtil::ConvertNumber("300000.000", -1));
  EXPECT_EQ(v->GetCellText(0, 4), COrderUtil::ConvertNumber("60000.000", -1));
  EXPECT_EQ(v->GetCellText(0, 5), COrderUtil::ConvertNumber("240000.000", -1));
  EXPECT_EQ(v->GetCellText(0, 10), COrderUtil::ConvertNumber("0.000", -1));
  EXPECT_TRUE(boxes.empty());

  // Another currency: the trade amount shows, the grid empties without a request.
  ChooseCurrency(v, 1);
  EXPECT_TRUE(TradeColumnVisible(v));
  EXPECT_EQ(v->GetRowCount(), 0);
  EXPECT_EQ(v->made, 1);
  // Asked for "HK", which the broker's account does not hold: no rows, and the user is told.
  ASSERT_NO_FATAL_FAILURE(Query(v));
  EXPECT_EQ(v->GetRequestCurrency(), "HK");
  EXPECT_EQ(v->GetRowCount(), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], win::LoadStringText(IDS_VIEW_NO_DATA));
  ChooseCurrency(v, 0);
  EXPECT_FALSE(TradeColumnVisible(v));
  EXPECT_EQ(v->GetRowCount(), 0) << "the kept answer was for another currency";
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 1);
  // Another account empties the grid; the asked one brings the row back, no request.
  ASSERT_TRUE(v->SelectAccountInCombo(kOtherAccount, TRUE));
  v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_ACCOUNT_COMBO, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(v->GetAccountCombo()->m_hWnd));
  EXPECT_EQ(v->GetRowCount(), 0);
  ASSERT_TRUE(v->SelectAccountInCombo(CViewTradeService::kLoginId, TRUE));
  v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_ACCOUNT_COMBO, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(v->GetAccountCombo()->m_hWnd));
  EXPECT_EQ(v->GetRowCount(), 1);
  EXPECT_EQ(v->made, 3);
  EXPECT_EQ(boxes.size(), 1u);

  // Made again, the page shows the kept answer under all currencies, without a request.
  v->DestroyWindow();
  auto* again = Make();
  EXPECT_EQ(again->made, 0);
  EXPECT_EQ(again->GetCurrencyCombo()->GetCurSel(), 0);
  EXPECT_EQ(again->GetRowCount(), 1);
  EXPECT_EQ(again->GetRequestAccount(), CViewTradeService::kLoginId);
  // A lost service empties it.
  again->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(again->GetRowCount(), 0);
  EXPECT_EQ(again->GetRowAt(0), nullptr);
}

// Kept answers fed to the page: the sort of the text-keyed trade amount against the amount, and
// an answer that is no XML.
TEST_F(HKBalanceBrokerTest, TextKeyedColumnsSortByCharactersAndABadAnswerShowsNothing) {
  auto* v = Make();
  ASSERT_TRUE(v->SelectAccountInCombo(CViewTradeService::kLoginId, TRUE));
  ASSERT_NO_FATAL_FAILURE(Query(v));  // the request account and the all-currencies request
  ITSResult* result = nullptr;
  ASSERT_EQ(NXPCreateResult(NXP_REQ_MIX_HK_QUERY, 0,
                            "<Data><Row ActType='A' Currency='HKD' Amt='10' TradeAmt='10'/>"
                            "<Row ActType='B' Currency='USD' Amt='9' TradeAmt='9'/></Data>",
                            &result),
            1);
  ASSERT_TRUE(v->OnRequestResult(result));
  result->Release();
  ASSERT_EQ(v->GetRowCount(), 2);
  auto sortBy = [&](int column) {
    CXTPReportColumns* columns = v->GetGrid()->GetColumns();
    v->SendMessage(QOM_GRID_HEADER_CLICK, reinterpret_cast<WPARAM>(columns->Find(column)), 0);
    columns->GetSortOrder()->Clear();
    columns->Find(column)->SetSortIncreasing(TRUE);
    columns->GetSortOrder()->Add(columns->Find(column));
    XTP_NM_REPORTRECORDITEM notify{};
    notify.hdr = NMHDR{v->GetGrid()->m_hWnd, IDC_VIEW_REPORT, XTP_NM_REPORT_SORTORDERCHANGED};
    v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&notify));
    return v->GetCellText(0, 0);
  };
  EXPECT_EQ(sortBy(2), "B") << "the amount by value: 9 before 10";
  EXPECT_EQ(sortBy(kHKBalanceTradeColumn), "A") << "the trade amount by text: 10 before 9";

  ASSERT_EQ(NXPCreateResult(NXP_REQ_MIX_HK_QUERY, 0, "<Data><Row", &result), 1);
  EXPECT_FALSE(v->OnRequestResult(result));
  result->Release();
  EXPECT_EQ(v->GetRowCount(), 0);
  EXPECT_EQ(v->GetGrid()->GetRows()->GetCount(), 0);
}

}  // namespace
