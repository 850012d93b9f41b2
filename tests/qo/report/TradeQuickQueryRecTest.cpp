// The virtual-mode records of the order and match panes: one record for every row, the texts and
// colours of each row made from the pane's list entry at the row's index, and the grid's column
// fitting that measures those texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TradeSvcSettings.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/TradeQuickQueryRec.h"
#include "qoTrade/TradeColor.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {

// A pane that hosts a grid of virtual rows and keeps their entries.
class CTestPane : public CRecordingWnd, public ITradeRecordHost {
 public:
  explicit CTestPane(int kind) : CRecordingWnd("pane"), m_kind(kind) {}
  int GetTradeRecordHostKind() const override { return m_kind; }
  int GetTradeRecordRowIndex(CXTPReportRow* pRow, int) override {
    return pRow ? pRow->GetIndex() : -1;
  }
  std::shared_ptr<CQuickQueryData> GetQuickQueryData() override { return m_data; }

  int m_kind;
  std::shared_ptr<CQuickQueryData> m_data = std::make_shared<CQuickQueryData>();
};

COrder Order(int side, int actions, int matched) {
  COrder o;
  o.m_nDealType = DEAL_STOCK;
  o.m_strSymbol = "2330";
  o.m_strOrderNo = "A01";
  o.m_nSide = side;
  o.m_nActions = actions;
  o.m_nMatchVol = matched;
  o.m_nVolume = 5000;
  return o;
}

QuickOrderEntry OrderEntry(const COrder& o, int leg2 = 0) {
  QuickOrderEntry e;
  e.order = o;
  e.nLeg2 = leg2;
  return e;
}

class TradeQuickQueryRecTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    LoadTradeColorDefaults();
  }
  void TearDown() override {
    grid.reset();
    if (pane) pane->DestroyWindow();
    settings.reset();
    resources.Unload();
  }
  // A pane of that kind with a grid of n columns showing the record in virtual mode over the
  // pane's entries.
  void Show(int kind, CXTPReportRecord* pRecord, int nColumns,
            std::shared_ptr<CQuickQueryData> data) {
    pane = std::make_unique<CTestPane>(kind);
    ASSERT_TRUE(pane->CreateTop(0, 0, 900, 400));
    grid = std::make_unique<CQotReportCtrl>();
    ASSERT_EQ(grid->CreateReport(pane.get(), 6947, CRect(0, 0, 880, 300), 32, 16, 74,
                                 WS_CHILD | WS_VISIBLE),
              1);
    std::vector<ReportColumnDef> defs;
    for (int i = 0; i < nColumns; ++i)
      defs.push_back({RUNTIME_CLASS(CQotReportCol), i, 0, 40, -1, 1, 0, 0, 1, 1});
    ASSERT_TRUE(BuildReportColumns(grid.get(), defs.data(), nColumns));
    pane->m_data = data;
    Virtual(pRecord, static_cast<int>(data->orders.size() + data->matches.size()));
  }
  void Virtual(CXTPReportRecord* pRecord, int n) {
    grid->SetVirtualMode(pRecord, n);
    grid->Populate();
  }
  // The row's cell of that column as it is drawn: text and colours.
  XTP_REPORTRECORDITEM_METRICS Metrics(int row, int column) {
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pControl = grid.get();
    args.pRow = grid->GetRows()->GetAt(row);
    args.pColumn = grid->GetColumns()->GetAt(column);
    args.pItem = args.pRow->GetRecord()->GetItem(column);
    XTP_REPORTRECORDITEM_METRICS m;
    m.strText = args.pItem->GetCaption(args.pColumn);
    args.pRow->GetItemMetrics(&args, &m);
    return m;
  }
  std::string Text(int row, int column) { return Metrics(row, column).strText; }

  CResourceLibrary resources;
  std::unique_ptr<CTestPane> pane;
  std::unique_ptr<CQotReportCtrl> grid;
  std::unique_ptr<CScopedTradeSvcSettings> settings;
};

TEST_F(TradeQuickQueryRecTest, OrderRowsColourByActionsAndMatchesAndShowTheirEntry) {
  COrder odd = Order('S', 0, 0);
  odd.m_nTradeType = NX_TT_ODD;
  odd.m_nVolume = 300;
  odd.m_nCancelVol = -100;
  odd.m_nStatusKind = 1;
  COrder matched = Order('B', 0, 1000);
  COrder working = Order('B', 0x01, 0);
  working.m_nStatusKind = 0;
  working.m_strStatusText = "failed";
  auto data = std::make_shared<CQuickQueryData>();
  data->orders = {OrderEntry(odd), OrderEntry(matched), OrderEntry(working), QuickMatchEntry{}};
  auto* pRecord = new CQuickStockAuthQuery(new COrder, nullptr, 0);
  ASSERT_EQ(pRecord->GetItemCount(), 20);
  ASSERT_NO_FATAL_FAILURE(Show(TRADE_HOST_QUICK_PANE, pRecord, 20, data));

  // Neither actions nor matches: colour 4; matched: white; with actions: by side.
  EXPECT_EQ(Metrics(0, 0).clrBackground, GetColor(4));
  EXPECT_EQ(Metrics(1, 0).clrBackground, RGB(255, 255, 255));
  EXPECT_EQ(Metrics(2, 0).clrBackground, GetColor(39));
  // An entry of another list's type: empty texts and white.
  EXPECT_EQ(Text(3, 0), "");
  EXPECT_EQ(Metrics(3, 0).clrBackground, RGB(255, 255, 255));
  // Rows of the entries.
  EXPECT_EQ(Text(1, 0), "A01");
  EXPECT_EQ(Text(1, 8), "5");  // lots
  // Odd lots with a negative cancelled volume: that much more ordered, none cancelled.
  EXPECT_EQ(Text(0, 8), "400" + win::LoadStringText(37274));
  EXPECT_EQ(Text(0, 9), "400" + win::LoadStringText(37274));
  EXPECT_EQ(Text(0, 14), "0" + win::LoadStringText(37274));
  // The side text in the side's colour, the status black when plain and red otherwise.
  EXPECT_EQ(Metrics(0, 5).clrForeground, GetColor(1));
  EXPECT_EQ(Metrics(0, 12).clrForeground, 0u);
  EXPECT_EQ(Metrics(2, 12).clrForeground, 255u);
  EXPECT_EQ(Text(2, 12), "failed");
  EXPECT_EQ(Text(1, 11), "--");  // no average price
}

TEST_F(TradeQuickQueryRecTest, FutOptSecondLegEntriesAndLatestTimes) {
  COrder spread;
  spread.m_nDealType = DEAL_FUT_SPREAD;
  spread.m_nTradeType = NX_TT_FUT_SPREAD;
  spread.m_strSymbol = "FITX00";
  spread.m_strLeg2Symbol = "FITX03";
  spread.m_strOrderNo = "F1";
  spread.m_nSide = 'S';
  spread.m_nLeg2Side = 'B';
  spread.m_nActions = 1;
  // Five contracts, two matched: three still working.
  spread.m_nVolume = 5;
  spread.m_nMatchVol = 2;
  spread.m_nRemainVol = 3;
  spread.m_nOrderTime = 1765850400;
  spread.m_nTime2 = spread.m_nOrderTime + 60;
  COrder earlier = spread;
  earlier.m_nTime2 = spread.m_nOrderTime - 60;
  earlier.m_nInfoCode = 'X';
  earlier.m_strStatusDetail = "detail";
  earlier.m_strServiceID = "TS1";
  auto data = std::make_shared<CQuickQueryData>();
  data->orders = {OrderEntry(spread), OrderEntry(spread, 1), OrderEntry(earlier)};
  auto* pRecord = new CQuickFutOptAuthQuery(new COrder, nullptr, 0);
  ASSERT_EQ(pRecord->GetItemCount(), 18);
  ASSERT_NO_FATAL_FAILURE(Show(TRADE_HOST_QUICK_PANE, pRecord, 18, data));

  // The second leg's entry fills only the symbol and the action text, by its own side.
  for (int c = 0; c < 18; ++c)
    if (c != 3 && c != 4) {
      EXPECT_EQ(Text(1, c), "") << c;
    }
  EXPECT_EQ(Text(1, 3), "FITX03");
  EXPECT_EQ(Metrics(1, 4).clrForeground, GetColor(0));
  EXPECT_EQ(Metrics(0, 4).clrForeground, GetColor(1));
  // The rows colour by the second leg's side (deal kind 6) either way.
  EXPECT_EQ(Metrics(1, 0).clrBackground, GetColor(39));
  EXPECT_EQ(Text(0, 0), "F1");
  EXPECT_EQ(Text(0, 6), "3");
  EXPECT_EQ(Text(0, 7), "3");
  EXPECT_EQ(Text(0, 8), "2");
  // The latest time: the change when it is not earlier than the order.
  EXPECT_EQ(Text(0, 11), "10:01:00");
  EXPECT_EQ(Text(2, 11), "10:00:00");
  // The service's info text of the code, else the order's own text.
  EXPECT_EQ(Text(2, 16), "detail");
  settings = std::make_unique<CScopedTradeSvcSettings>();
  settings->Get("TS1")->SetSourceName(2, "X", "expired");
  EXPECT_EQ(Text(2, 16), "expired");
}

TEST_F(TradeQuickQueryRecTest, TradePaneRowsResetCellColoursAndMatchesReadTheirList) {
  COrder o = Order('B', 1, 0);
  auto data = std::make_shared<CQuickQueryData>();
  data->orders = {OrderEntry(o)};
  QuickMatchEntry match;
  match.order = Order('S', 0, 2000);
  match.order.m_dPrice = 580;
  match.order.m_nPriceDecimals = 1;
  match.order.m_dMatchValues[0] = 1160000;
  data->matches = {match};
  auto* pRecord = new CQuickStockAuthQuery(new COrder, nullptr, 1);
  ASSERT_NO_FATAL_FAILURE(Show(TRADE_HOST_TRADE_PANE, pRecord, 20, data));
  // A colour left on a cell goes back to black before the trade pane's text is made.
  pRecord->GetItem(0)->SetTextColor(RGB(9, 9, 9));
  EXPECT_EQ(Metrics(0, 0).clrForeground, 0u);
  EXPECT_EQ(Metrics(0, 5).clrForeground, GetColor(0));  // the side keeps its colour

  // A match record reads the match list.
  auto* pMatches = new CQuickStockMatchQuery(new COrder, nullptr, 1);
  ASSERT_EQ(pMatches->GetItemCount(), 9);
  Virtual(pMatches, 1);
  EXPECT_EQ(Text(0, 5), "580.0");
  EXPECT_EQ(Text(0, 6), "5");
  EXPECT_EQ(Text(0, 8), "1160000");
  EXPECT_EQ(Metrics(0, 3).clrForeground, GetColor(1));
}

TEST_F(TradeQuickQueryRecTest, FittingMeasuresTheHostsTextsInVirtualMode) {
  COrder o = Order('B', 1, 0);
  o.m_strOrderNo = "ORDER-NUMBER-THAT-IS-LONG";
  auto data = std::make_shared<CQuickQueryData>();
  data->orders = {OrderEntry(o)};
  auto* pRecord = new CQuickStockAuthQuery(new COrder, nullptr, 0);
  ASSERT_NO_FATAL_FAILURE(Show(99, pRecord, 3, data));
  CClientDC dc(grid.get());
  CFont* pOld = dc.SelectObject(grid->GetPaintManager()->GetCaptionFont());
  const int want = dc.GetTextExtent(o.m_strOrderNo).cx + 6;
  dc.SelectObject(pOld);
  // Outside the hosts the rows' texts are unknown: they are not measured.
  grid->FitColumns(FALSE, 2, 10);
  EXPECT_LT(grid->GetColumns()->GetAt(0)->GetWidth(), want);
  pane->m_kind = TRADE_HOST_QUICK_PANE;
  grid->FitColumns(FALSE, 2, 10);
  EXPECT_EQ(grid->GetColumns()->GetAt(0)->GetWidth(), want);
}

TEST_F(TradeQuickQueryRecTest, VirtualFittingMeasuresUpToTwoScreenfulsBelowTheTopRow) {
  COrder shortRow = Order('B', 1, 0);
  shortRow.m_strOrderNo = "1";
  COrder longRow = shortRow;
  longRow.m_strOrderNo = "ORDER-NUMBER-THAT-IS-LONG";
  auto data = std::make_shared<CQuickQueryData>();
  auto* pRecord = new CQuickStockAuthQuery(new COrder, nullptr, 0);
  data->orders.assign(200, OrderEntry(shortRow));
  ASSERT_NO_FATAL_FAILURE(Show(TRADE_HOST_QUICK_PANE, pRecord, 3, data));
  const int page = grid->GetPageRowCount();
  ASSERT_GT(page, 0);
  ASSERT_GT(200, 3 * page);
  CClientDC dc(grid.get());
  CFont* pOld = dc.SelectObject(grid->GetPaintManager()->GetCaptionFont());
  const int want = dc.GetTextExtent(longRow.m_strOrderNo).cx + 6;
  dc.SelectObject(pOld);
  struct Case {
    int row;
    bool measured;
  } cases[] = {{2 * page - 1, true}, {2 * page + page / 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    data->orders.assign(200, OrderEntry(shortRow));
    data->orders[static_cast<size_t>(c.row)] = OrderEntry(longRow);
    grid->GetColumns()->GetAt(0)->SetWidth(40);
    grid->FitColumns(FALSE, 2, 10);
    EXPECT_EQ(grid->GetColumns()->GetAt(0)->GetWidth() == want, c.measured);
  }
}

}  // namespace
