// The edition's stock match page against the loopback broker: made by class name as the trade
// page's layout names it, a fill of the broker's book becomes its row; the mode combo sums the
// matches of one order kind and symbol into one row and hides the detail columns, without a new
// query.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoStockQueryMatch.h"
#include "QOVProxy/QOVProxy.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"

namespace {

class ViewRuvoStockQueryMatchTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  void TearDown() override {
    host.DestroyWindow();
    trade.Stop();
    resources.Unload();
  }
  void Start() {
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId),
                                               TestAccount(QOV_ACC_FUTOPT, "F0001")}));
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 500, WS_POPUP | WS_VISIBLE));
    CRuntimeClass* cls = CRuntimeClass::FromName("CViewRuvoStockQueryMatch");
    ASSERT_NE(cls, nullptr);
    view = dynamic_cast<CViewRuvoStockQueryMatch*>(cls->CreateObject());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 880, 480), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->SetViewType(0);
    view->ShowWindow(SW_SHOW);
    host.m_hCurrent = view->m_hWnd;
    view->SendMessage(WM_INITIALUPDATE);
    view->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
  }
  bool Busy() { return !view->GetQueryButton()->IsWindowEnabled(); }
  void Query() {
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_BUTTON, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetQueryButton()->m_hWnd));
  }
  std::string Cell(int row, int column) { return view->GetCellText(row, column, nullptr); }
  // The title's answer-time label (668).
  std::string AnswerLabel() {
    std::string text;
    view->GetTitleLabel(3)->GetWindowText(text);
    return text;
  }
  void SelectMode(int data) {
    CComboBox& modes = view->GetOpenOnlyCombo();
    for (int i = 0; i < modes.GetCount(); ++i)
      if (static_cast<int>(modes.GetItemData(i)) == data) modes.SetCurSel(i);
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_OPEN_ONLY, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(modes.m_hWnd));
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  CTestQotHost host;
  CViewRuvoStockQueryMatch* view = nullptr;  // deletes itself with its window
};

TEST_F(ViewRuvoStockQueryMatchTest, FillsAreListedInDetailAndSummedInSummary) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Detail mode first; the price column says so.
  EXPECT_TRUE(view->IsDetailMode());
  CXTPReportColumns* columns = view->GetGrid()->GetColumns();
  ASSERT_EQ(columns->GetCount(), CRuvoStockQueryMatchRec::kColumnCount);
  EXPECT_EQ(columns->GetAt(7)->GetCaption(), win::LoadStringText(67204));

  tsbroker::CBrokerOrder placed;
  ASSERT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder("3"), &placed), "");
  ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, placed.orderNo, 1, "600",
                                        nullptr),
            "");
  ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, placed.orderNo, 1, "610",
                                        nullptr),
            "");
  Query();
  ASSERT_TRUE(PumpUntil([&] { return view->GetRowCount() == 2 && !Busy(); }));
  EXPECT_EQ(view->GetKeptCount(), 2);
  // The grid shows the rows virtually: one template record of 10 cells, the row count its own.
  EXPECT_TRUE(view->GetGrid()->IsVirtualMode());
  EXPECT_EQ(view->GetGrid()->GetRows()->GetCount(), 2);
  EXPECT_NE(dynamic_cast<CRuvoStockQueryMatchRec*>(view->GetGrid()->GetRecords()->GetAt(0)),
            nullptr);
  VIEW_ROW_DATA data;
  view->GetOrderAt(data, 0);
  ASSERT_TRUE(data.HasOrder());
  EXPECT_EQ(data.order->m_strOrderNo, placed.orderNo);
  VIEW_ROW_DATA outside;
  EXPECT_FALSE(view->GetOrderAt(outside, 2).HasOrder());
  EXPECT_EQ(Cell(2, 5), "");
  // The title shows when the broker answered.
  EXPECT_TRUE(std::regex_match(AnswerLabel(),
                               std::regex(".* \\[\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}\\]")))
      << AnswerLabel();
  EXPECT_NE(Cell(0, 5).find("2330"), std::string::npos) << Cell(0, 5);
  EXPECT_EQ(Cell(0, 6).substr(0, 1), "1") << Cell(0, 6);
  EXPECT_NE(Cell(0, 1), "");

  // Summary: one row of 2 lots at the weighted price 605 and the amount 1,210,000.
  SelectMode(CViewRuvoStockQueryMatch::kModeSummary);
  EXPECT_FALSE(view->IsDetailMode());
  ASSERT_EQ(view->GetRowCount(), 1);
  EXPECT_EQ(Cell(0, 6).substr(0, 1), "2") << Cell(0, 6);
  EXPECT_EQ(Cell(0, 7), "605.00");
  EXPECT_EQ(Cell(0, 8), "1,210,000.00");
  EXPECT_EQ(columns->GetAt(7)->GetCaption(), win::LoadStringText(61007));
  EXPECT_FALSE(columns->GetAt(1)->IsVisible());
  EXPECT_FALSE(columns->GetAt(9)->IsVisible());
  EXPECT_FALSE(columns->GetAt(4)->IsVisible());
  // One stock account: no account column.
  EXPECT_FALSE(columns->GetAt(0)->IsVisible());

  SelectMode(CViewRuvoStockQueryMatch::kModeDetail);
  EXPECT_EQ(view->GetRowCount(), 2);
  EXPECT_TRUE(columns->GetAt(1)->IsVisible());

  view->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(view->GetRowCount(), 0);
  EXPECT_EQ(view->GetKeptCount(), 0);
}

// A header's sort orders the rows by the column's value, not by its text: quantities, prices
// and amounts as numbers, both ways.
// Shown, the page has the trading model take the login's fee and tax rates.
TEST_F(ViewRuvoStockQueryMatchTest, TheTradingModelTakesTheLoginsFeeAndTax) {
  ASSERT_TRUE(QOVSetUserInfo(24, "0.001425", "FeeRate"));
  ASSERT_TRUE(QOVSetUserInfo(24, "0.003", "TaxRate"));
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ(DealMgr()->GetFeeSpec(), "0.001425");
  EXPECT_EQ(DealMgr()->GetTaxSpec(), "0.003");
  QOVSetUserInfo(24, "", "FeeRate");
  QOVSetUserInfo(24, "", "TaxRate");
}

TEST_F(ViewRuvoStockQueryMatchTest, RowsSortByTheColumnsValues) {
  ASSERT_NO_FATAL_FAILURE(Start());
  tsbroker::CBrokerOrder a, b;
  ASSERT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder("12"), &a), "");
  ASSERT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder("3"), &b), "");
  ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, a.orderNo, 10, "590", nullptr),
            "");
  ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, b.orderNo, 2, "1150", nullptr),
            "");
  ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, a.orderNo, 1, "600", nullptr),
            "");
  Query();
  ASSERT_TRUE(PumpUntil([&] { return view->GetRowCount() == 3 && !Busy(); }));
  CQotReportCtrl* grid = view->GetGrid();
  auto shown = [&](int column) {
    std::string out;
    for (int i = 0; i < view->GetRowCount(); ++i) out += Cell(i, column).substr(0, 4) + ";";
    return out;
  };
  // A header click chooses the column; the grid's sort notification sorts the view's index.
  auto sortBy = [&](int column, bool increasing) {
    CXTPReportColumn* col = grid->GetColumns()->Find(column);
    view->SendMessage(QOM_GRID_HEADER_CLICK, reinterpret_cast<WPARAM>(col), 0);
    grid->GetColumns()->GetSortOrder()->Clear();
    col->SetSortIncreasing(increasing ? TRUE : FALSE);
    grid->GetColumns()->GetSortOrder()->Add(col);
    XTP_NM_REPORTRECORDITEM notify{};
    notify.hdr = {grid->m_hWnd, IDC_VIEW_REPORT, XTP_NM_REPORT_SORTORDERCHANGED};
    view->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&notify));
  };
  struct Case {
    int column;
    bool increasing;
    const char* want;
  } cases[] = {
      // Lots 1, 2 and 10 ("10" would sort first as a text).
      {6, true, "1\xe5\xbc\xb5;2\xe5\xbc\xb5;10\xe5\xbc;"},
      {6, false, "10\xe5\xbc;2\xe5\xbc\xb5;1\xe5\xbc\xb5;"},
      {7, true, "590.;600.;1150;"},
      // Amounts 5,900,000, 2,300,000 and 600,000: a text sort would put "600,000" first.
      {8, false, "5,90;2,30;600,;"},
  };
  for (const Case& c : cases) {
    sortBy(c.column, c.increasing);
    EXPECT_EQ(view->GetSortColumn(), c.column);
    EXPECT_EQ(shown(c.column), c.want) << c.column << (c.increasing ? " up" : " down");
  }
  // The rows shown afresh (another mode) come in the answer's order, the header unsorted.
  SelectMode(CViewRuvoStockQueryMatch::kModeDetail);
  EXPECT_EQ(grid->GetColumns()->GetSortOrder()->GetCount(), 0);
  EXPECT_TRUE(view->GetRows().GetSortIndex().empty());
}

TEST(StockQueryRequeryTest, ARelayedRequeryCountsOnlyForTheShownViewOnTheTradePage) {
  struct Case {
    bool relayed, visible, self;
    LPARAM code;
    int page;
    bool accepted;
  } cases[] = {
      {false, false, true, 0, -1, true},  // a plain requery always counts
      {true, true, false, 1, 4, true},   {true, false, false, 1, 4, false},
      {true, true, true, 1, 4, false},   {true, true, false, 2, 4, false},
      {true, true, false, 1, 3, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AcceptsStockQueryRequery(c.relayed, c.visible, c.self, c.code, c.page), c.accepted)
        << c.relayed << c.visible << c.self << c.code << c.page;
}

}  // namespace
