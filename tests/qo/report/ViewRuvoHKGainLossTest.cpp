// The Hong Kong realised gain and loss page: the answer's rows, totals rows and colours, and the
// road through the proxy and the connector to the loopback broker: the date range, the market
// filter of the service's configured markets, the rows shown only under the account they were
// asked for, a failing answer and the kept answer shown again when the page is made again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "qo/report/TreeReportHeader.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoHKGainLoss.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "support/ResourceLibrary.h"
#include "support/TradeSvcSettings.h"
#include "support/UiTest.h"
#include "toolkit/ReportControl.h"
#include "BrokerPagesHKFunds.h"
#include "BrokerPagesHKGain.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Time.h"

namespace {

CTradeViewRow GainRow(const std::vector<std::string>& values) {
  CTradeViewRow row;
  row.m_values = values;
  return row;
}

class HKGainLossRulesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  void TearDown() override { resources.Unload(); }
  CResourceLibrary resources;
};

TEST_F(HKGainLossRulesTest, RowsBecomeCellsTotalsRowsStayBlankAndGarbledOnesAreRefused) {
  const std::vector<CMarketInfo> markets = {{"HK", "港股"}};
  const std::vector<std::string> base = {
      "20261218", "HK",    "1",       "Cash",  "00700", "Tencent", "T+2",   "S",
      "100",      "60000", "-1234.5", "-2.05", "HKD",   "240000",  "-4938", "0"};
  auto with = [&](int field, const std::string& value) {
    std::vector<std::string> v = base;
    v[static_cast<std::size_t>(field)] = value;
    return v;
  };
  const std::string total = win::LoadStringText(40243), zero = win::LoadStringText(41169);
  ASSERT_FALSE(total.empty());
  struct Case {
    std::vector<std::string> values;
    int column;
    std::string text;
    int colour;  // -1: not a coloured column
  };
  const Case cases[] = {
      {base, 0, "2026/12/18", -1},
      {base, 1, "港股", -1},
      {with(1, "US"), 1, "", -1},  // a market the service does not list
      {base, 3, win::LoadStringText(61304), -1},
      {with(2, "2"), 3, win::LoadStringText(61303), -1},
      {with(2, "7"), 3, "", -1},
      {base, 4, "T+2", -1},
      {base, 5, "S", -1},
      {base, 6, COrderUtil::ConvertNumber("100.0000", -1), -1},
      {base, 7, "HKD", -1},
      {base, 8, COrderUtil::ConvertNumber("60000.000", -1), -1},
      {base, 9, COrderUtil::ConvertNumber("-1234.500", -1), 26},
      {base, 10, COrderUtil::ConvertNumber("-2.050", -1), 26},
      {base, 12, COrderUtil::ConvertNumber("-4938.000", -1), 26},
      {base, 13, zero, 25},  // a zero rate: its own text, in the gain colour
      {with(10, "0"), 9, COrderUtil::ConvertNumber("0.000", -1), 25},
      {with(11, ""), 10, zero, 25},  // an absent field reads 0
      // A totals row: no date, market, account type, quantity or symbol; the totals text.
      {with(0, "0"), 0, "", -1},
      {with(0, "0"), 1, "", -1},
      {with(0, "0"), 2, "", -1},
      {with(0, "0"), 3, "", -1},
      {with(0, "0"), 6, "", -1},
      {with(0, "0"), 7, total, -1},
      {with(0, "0"), 9, COrderUtil::ConvertNumber("-1234.500", -1), 26},
  };
  for (const Case& c : cases) {
    HKGainLossRow row;
    ASSERT_TRUE(ReadHKGainLossRow(GainRow(c.values), &row)) << "column " << c.column;
    EXPECT_EQ(GetHKGainLossCellText(row, c.column, markets), c.text) << "column " << c.column;
    EXPECT_EQ(GetHKGainLossColorIndex(row, c.column), c.colour) << "column " << c.column;
  }
  HKGainLossRow row;
  ASSERT_TRUE(ReadHKGainLossRow(GainRow(base), &row));
  EXPECT_NE(GetHKGainLossCellText(row, 2, markets).find("00700"), std::string::npos);
  // A number field that holds no number, a date that is no day, or a short row: left out.
  for (const auto& garbled : {with(9, "6O000"), with(0, "2026-12-18"), with(0, "20261340"),
                              with(2, "x"), std::vector<std::string>{"20261218", "HK"}})
    EXPECT_FALSE(ReadHKGainLossRow(GainRow(garbled), &row)) << garbled[0];
}

// The page through the proxy and the connector to the loopback broker.
class HKGainLossBrokerTest : public UiTest {
 protected:
  static constexpr const char* kOtherAccount = "HK-OTHER";
  static constexpr unsigned kViewId = 5861;
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 1000, 500, WS_POPUP | WS_VISIBLE));
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    started = true;
    ASSERT_NO_FATAL_FAILURE(
        trade.SetAccounts({TestAccount(3, CViewTradeService::kLoginId), TestAccount(1, "STOCKONLY"),
                           TestAccount(0, kOtherAccount)}));
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    int flags = 0;
    connector->GetMarketFlags(&flags);
    connector->SetMarketFlags(flags | 16);
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    // The view's markets: Hong Kong, one the service does not know, Taiwan.
    ViewSetting view;
    view.page = "HK,XX,TW";
    view.maxDaysBack = view.maxSpan = -1;  // no date limits
    settings.Get(CViewTradeService::kService)->SetViewSetting(kViewId, view);
  }
  void TearDown() override {
    host.DestroyWindow();
    StockMgr()->Fini();
    if (started) trade.Stop();
    DealMgr()->Term();
    resources.Unload();
  }
  // A buy of 00700 filled 500 at 600, and a sell of 100 at 650.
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
    sell.price = "650";
    ASSERT_EQ(book.Place(sell, &placed), "");
    ASSERT_EQ(book.Match(CViewTradeService::kLoginId, placed.orderNo, 100, "", nullptr), "");
  }
  template <class View>
  View* Make() {
    auto* v = new View;
    v->SetViewId(kViewId);
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 980, 480), &host, AFX_IDW_PANE_FIRST,
                          nullptr));
    v->SetViewType(0);
    v->OnInitialUpdate();
    v->ShowWindow(SW_SHOW);
    host.m_hCurrent = v->m_hWnd;
    return v;
  }
  void Query(CViewRuvoHKGainLoss* v) {
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
    v->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoHKGainLoss::kQueryId, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  }
  void Choose(CViewRuvoHKGainLoss* v, UINT combo, CComboBox* box) {
    v->SendMessage(WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(box->m_hWnd));
  }
  void ChooseAccount(CViewRuvoHKGainLoss* v, const char* account) {
    ASSERT_TRUE(v->SelectAccountInCombo(account, TRUE));
    Choose(v, IDC_VIEW_ACCOUNT_COMBO, v->GetAccountCombo());
  }
  static std::vector<std::string> Column(CViewRuvoHKGainLoss* v, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < v->GetGrid()->GetRows()->GetCount(); ++row)
      texts.push_back(v->GetCellText(row, column));
    return texts;
  }
  static void SetDay(CViewTitleBase* v, BOOL from, const CTime& day) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(day.GetYear());
    st.wMonth = static_cast<WORD>(day.GetMonth());
    st.wDay = static_cast<WORD>(day.GetDay());
    ASSERT_TRUE(v->SetPickerDate(from, &st));
  }

  CResourceLibrary resources;
  CScopedTradeSvcSettings settings;
  CViewTradeService trade;
  bool started = false;
  CTestQotHost host;
};

class CCountingGainLoss : public CViewRuvoHKGainLoss {
 public:
  int made = 0;
  BOOL MakeRequest() override {
    ++made;
    return CViewRuvoHKGainLoss::MakeRequest();
  }
};

TEST_F(HKGainLossBrokerTest, SettlementsOfTheRangeAndMarketAreListedWithTheirTotals) {
  ASSERT_NO_FATAL_FAILURE(PlaceFills());
  std::vector<std::string> boxes;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) boxes.push_back(r.text);
    return IDOK;
  });
  auto* v = Make<CCountingGainLoss>();
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(CViewRuvoHKGainLoss::kTitle));
  ASSERT_EQ(v->GetGrid()->GetColumns()->GetCount(), CRuvoHKGainLossRec::kColumnCount);
  EXPECT_EQ(v->GetAccountCombo()->GetCount(), 2) << "stock and Hong Kong accounts only";
  // Two header lines: cost, gain and rate under the trade and the home currency.
  auto* header = dynamic_cast<CTreeReportHeader*>(v->GetGrid()->GetReportHeader());
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetColumnTreeDepth(), 2);
  const std::string trade = win::LoadStringText(67721), home = win::LoadStringText(67722);
  EXPECT_EQ(header->GetColumnCaption(9).rfind(trade, 0), 0u) << header->GetColumnCaption(9);
  EXPECT_EQ(header->GetColumnCaption(12).rfind(home, 0), 0u) << header->GetColumnCaption(12);
  EXPECT_EQ(header->GetColumnCaption(7).find(trade), std::string::npos);
  // All markets, then the configured ones the service knows, in the configured order.
  ASSERT_EQ(v->GetMarketCombo()->GetCount(), 3);
  EXPECT_EQ(v->GetMarketCombo()->GetCurSel(), 0);
  ASSERT_TRUE(v->SelectAccountInCombo(CViewTradeService::kLoginId, TRUE));

  // Today alone: the sell settles two days on, so nothing, and the user is told.
  ASSERT_NO_FATAL_FAILURE(Query(v));
  EXPECT_EQ(v->made, 1);
  EXPECT_EQ(v->GetRowCount(), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], win::LoadStringText(IDS_VIEW_NO_DATA));

  // Over the settlement day: the sell's settlement and the totals row after it.
  const CTime later = CTime::GetCurrentTime() + CTimeSpan(5, 0, 0, 0);
  ASSERT_NO_FATAL_FAILURE(SetDay(v, FALSE, later));
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 2);
  EXPECT_EQ(v->GetGrid()->GetRows()->GetCount(), 2);
  const std::string settle = tsbroker::HKFundsSettleDate(CTime::GetCurrentTime().Format("%Y%m%d"), 2);
  EXPECT_EQ(Column(v, 0)[0], settle.substr(0, 4) + "/" + settle.substr(4, 2) + "/" + settle.substr(6));
  EXPECT_EQ(Column(v, 0)[1], "");
  EXPECT_EQ(Column(v, 7), (std::vector<std::string>{"HKD", win::LoadStringText(40243)}));
  // Cost 100 x 600, gain 100 x 50, the rate in per cent; the home currency at the broker's rate.
  EXPECT_EQ(Column(v, 8)[0], COrderUtil::ConvertNumber("60000.000", -1));
  EXPECT_EQ(Column(v, 9), (std::vector<std::string>(2, COrderUtil::ConvertNumber("5000.000", -1))));
  EXPECT_EQ(Column(v, 10)[0], COrderUtil::ConvertNumber("8.333", -1));
  static_assert(tsbroker::kHKGainHomeRate == 4.0);
  EXPECT_EQ(Column(v, 11)[0], COrderUtil::ConvertNumber("240000.000", -1));
  EXPECT_EQ(Column(v, 12)[0], COrderUtil::ConvertNumber("20000.000", -1));
  EXPECT_EQ(boxes.size(), 1u);

  // Taiwan (the third entry) filters the kept answer without asking; Hong Kong shows it again.
  v->GetMarketCombo()->SetCurSel(2);
  Choose(v, CViewRuvoHKGainLoss::kMarketCombo, v->GetMarketCombo());
  EXPECT_EQ(v->SelectedMarket(), "TW");
  EXPECT_EQ(v->GetRowCount(), 0);
  v->GetMarketCombo()->SetCurSel(1);
  Choose(v, CViewRuvoHKGainLoss::kMarketCombo, v->GetMarketCombo());
  EXPECT_EQ(v->GetRowCount(), 2);
  EXPECT_EQ(v->made, 2);
  // Asked for Taiwan, the broker has nothing.
  v->GetMarketCombo()->SetCurSel(2);
  ASSERT_NO_FATAL_FAILURE(Query(v));
  EXPECT_EQ(v->GetParsedCount(), 0);
  EXPECT_EQ(boxes.size(), 2u);
  v->GetMarketCombo()->SetCurSel(0);
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 2);

  // Another account empties the grid without a message; the asked one brings the rows back.
  ASSERT_NO_FATAL_FAILURE(ChooseAccount(v, kOtherAccount));
  EXPECT_EQ(v->GetRowCount(), 0);
  ASSERT_NO_FATAL_FAILURE(ChooseAccount(v, CViewTradeService::kLoginId));
  EXPECT_EQ(v->GetRowCount(), 2);
  EXPECT_EQ(boxes.size(), 2u);
  const int made = v->made;

  // Made again, the page shows the kept answer at once, with its dates, without a request.
  v->DestroyWindow();
  auto* again = Make<CCountingGainLoss>();
  EXPECT_EQ(again->made, 0);
  EXPECT_EQ(again->GetRowCount(), 2);
  EXPECT_EQ(again->GetPickerDate(FALSE), std::stoi(later.Format("%Y%m%d")));
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_GT(made, 0);
  // A lost service empties it.
  again->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(again->GetRowCount(), 0);
  EXPECT_EQ(again->GetRowAt(0), nullptr);
}

// An answer whose text is no XML, or one the proxy reports failed: an empty grid.
class CTextResult : public CFakeResult {
 public:
  explicit CTextResult(std::string text) : CFakeResult(0, "", ""), m_text(std::move(text)) {}
  LPCSTR GetAnswer() override { return m_text.c_str(); }

 private:
  std::string m_text;
};

TEST_F(HKGainLossBrokerTest, AFailingOrUnreadableAnswerLeavesTheGridEmpty) {
  ASSERT_NO_FATAL_FAILURE(PlaceFills());
  std::vector<std::string> boxes;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) boxes.push_back(r.text);
    return IDOK;
  });
  auto* v = Make<CViewRuvoHKGainLoss>();
  ASSERT_TRUE(v->SelectAccountInCombo(CViewTradeService::kLoginId, TRUE));
  ASSERT_NO_FATAL_FAILURE(SetDay(v, FALSE, CTime::GetCurrentTime() + CTimeSpan(5, 0, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(v->GetRowCount(), 2);
  // Not XML: no rows and no message.
  CTextResult garbage("<Result><Data><Row SettleDate=");
  EXPECT_FALSE(v->OnRequestResult(&garbage));
  EXPECT_EQ(v->GetRowCount(), 0);
  EXPECT_EQ(v->GetGrid()->GetRows()->GetCount(), 0);
  // One garbled row among good ones: the others show.
  CTextResult mixed(
      "<Result><Data>"
      "<Row SettleDate=\"20261218\" Market=\"HK\" ActType=\"1\" StockID=\"00700\" Cost=\"1\"/>"
      "<Row SettleDate=\"20261218\" Market=\"HK\" ActType=\"1\" StockID=\"00005\" Cost=\"x\"/>"
      "<Row SettleDate=\"0\" Market=\"HK\" Cost=\"1\"/>"
      "</Data></Result>");
  EXPECT_TRUE(v->OnRequestResult(&mixed));
  EXPECT_EQ(v->GetParsedCount(), 2);
  EXPECT_EQ(v->GetRowCount(), 2);
  EXPECT_EQ(boxes.size(), 0u);
  // The broker refuses an account it holds no login for: told in a message box, no rows.
  ASSERT_NO_FATAL_FAILURE(ChooseAccount(v, kOtherAccount));
  ASSERT_NO_FATAL_FAILURE(Query(v));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0], win::LoadStringText(IDS_VIEW_NO_DATA));
  EXPECT_EQ(v->GetRowCount(), 0);
  EXPECT_EQ(v->GetGrid()->GetRows()->GetCount(), 0);
}

}  // namespace
