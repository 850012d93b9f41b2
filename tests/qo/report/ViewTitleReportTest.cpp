// The report title view: the grid on its form's place under the title and following the view's
// size; clearing that frees the rows' orders (and their pooled symbols only when the view pooled
// them); quotes that reach the rows' price cells; currency names, column widening, the link
// question of link cells, the framing of row buttons and the no-data message.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qo/report/QotRecItemButton.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecord.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"
#include "ViewReportSupport.h"
#include "ViewTestSupport.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// A row of plain cells (texts, or a number cell where asked) over an order of the symbol.
CStockTradeRec* TitleRow(const std::string& symbol, std::vector<std::string> texts,
                         int numberAt = -1) {
  auto* rec = new CStockTradeRec;
  for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
    if (i == numberAt)
      rec->AddItem(new CXTPReportRecordItemNumber(0));
    else
      rec->AddItem(new CXTPReportRecordItemText(texts[static_cast<size_t>(i)]));
  }
  auto* order = new COrder;
  order->m_strSymbol = symbol;
  rec->SetOrder(order);
  return rec;
}

class ViewTitleReportTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 700, 500, WS_POPUP | WS_VISIBLE));
  }
  void TearDown() override {
    host.DestroyWindow();
    DealMgr()->Term();
    resources.Unload();
  }
  CTestReportView* Make(int columns = 4, bool place = true) {
    auto* v = new CTestReportView(columns, place);
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD, CRect(0, 0, 600, 400), &host, AFX_IDW_PANE_FIRST,
                          nullptr));
    v->ShowWindow(SW_SHOW);
    return v;
  }
  CRect GridRect(CTestReportView* v) {
    CRect rc;
    v->GetGrid()->GetWindowRect(&rc);
    v->ScreenToClient(&rc);
    return rc;
  }

  CResourceLibrary resources;
  CTestQotHost host;
};

TEST_F(ViewTitleReportTest, TheGridTakesItsPlaceUnderTheTitleAndFollowsTheSize) {
  CTestReportView* v = Make();
  v->SendMessage(WM_INITIALUPDATE);
  const int top = v->GetTitleBottom();
  EXPECT_EQ(GridRect(v), CRect(0, top, 600, 400));
  EXPECT_EQ(v->GetDlgItem(IDC_VIEW_GRID_PLACE), nullptr);  // the place is gone
  v->MoveWindow(0, 0, 500, 300, TRUE);
  EXPECT_EQ(GridRect(v), CRect(0, top, 500, 300));

  // Without a place on its form the grid keeps the top-left corner it was made with; only the
  // size handler gives it its size.
  CTestReportView* bare = Make(4, false);
  bare->SendMessage(WM_INITIALUPDATE);
  EXPECT_EQ(GridRect(bare), CRect(0, 0, 600, 400));
  bare->MoveWindow(0, 0, 450, 250, TRUE);
  EXPECT_EQ(GridRect(bare), CRect(0, 0, 450, 250));
}

TEST_F(ViewTitleReportTest, CurrenciesColumnsLinksAndTheNoDataMessage) {
  CTestReportView* v = Make();
  DealMgr()->SetActService("RUVO");
  v->LoadCurrencies();
  std::string name;
  EXPECT_TRUE(v->FindCurrencyName("TWD", name));
  EXPECT_FALSE(name.empty());
  EXPECT_NE(name, "TWD");
  EXPECT_FALSE(v->FindCurrencyName("twd", name));  // codes match with case
  EXPECT_EQ(name, "twd");
  EXPECT_FALSE(v->FindCurrencyName("USD", name));
  EXPECT_EQ(name, "USD");
  v->FreeCurrencies();
  EXPECT_TRUE(v->GetCurrencies().empty());

  // Widening only: a wide column keeps its width, a narrow one grows to its widest text.
  CQotReportCtrl* grid = v->GetGrid();
  CXTPReportColumns* columns = grid->GetColumns();
  columns->Find(0)->SetCaption("A");
  columns->Find(0)->SetWidth(500);
  columns->Find(1)->SetCaption("B");
  columns->Find(1)->SetWidth(10);
  columns->Find(2)->SetWidth(10);  // no caption: left alone
  grid->AddRecord(
      TitleRow("2330", {"x", "a rather long cell text", "a rather long cell text", "y"}));
  grid->Populate();
  v->AutoSizeReportColumns(grid);
  EXPECT_EQ(columns->Find(0)->GetWidth(), 500);
  EXPECT_GT(columns->Find(1)->GetWidth(), 100);
  EXPECT_EQ(columns->Find(2)->GetWidth(), 10);

  // A link cell's question: the row under the point and the cell's column.
  std::vector<std::pair<int, int>> asked;
  v->isLink = [&](int column, int row) {
    asked.push_back({column, row});
    return column == 3 ? TRUE : FALSE;
  };
  grid->MoveWindow(0, 0, 400, 200, TRUE);
  grid->Invalidate(FALSE);
  grid->UpdateWindow();
  CXTPReportRow* row = grid->GetRows()->GetAt(0);
  ASSERT_NE(row, nullptr);
  CPoint on = row->GetRect().CenterPoint();
  EXPECT_EQ(v->SendMessage(QOM_LINK_QUERY, 3, reinterpret_cast<LPARAM>(&on)), 1);
  EXPECT_EQ(v->SendMessage(QOM_LINK_QUERY, 2, reinterpret_cast<LPARAM>(&on)), 0);
  CPoint below(10, 190);
  EXPECT_EQ(v->SendMessage(QOM_LINK_QUERY, 3, reinterpret_cast<LPARAM>(&below)), 0);
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{3, 0}, {2, 0}}));

  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  EXPECT_EQ(v->ShowNoDataMessage(3), 0);
  EXPECT_EQ(v->ShowNoDataMessage(0), 1);
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text, win::LoadStringText(IDS_VIEW_NO_DATA));
}

TEST_F(ViewTitleReportTest, ButtonStatesFrameTheActionsThatApplyAndNameTheClickedOne) {
  CTestReportView* v = Make();
  auto* actions = new CQuickButtonArray;
  actions->Add(6901, 0)->rc = CRect(0, 0, 20, 20);
  actions->Add(6902, 1)->rc = CRect(21, 0, 40, 20);
  actions->Add(6903, 2)->rc = CRect(41, 0, 60, 20);
  CQuickRecItemButton cell(actions);
  CQotReportCol column;
  column.SetItemIndex(1);
  v->buttonState = [](int col, int action) { return col == 1 && action != 1 ? 1 : 0; };
  XTP_NM_REPORTRECORDITEM notify{};
  notify.pItem = &cell;
  notify.pColumn = &column;
  notify.pt = CPoint(30, 5);
  QuickButtonAction* hit = v->UpdateButtonStates(&notify, 0, FALSE, TRUE);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->nActionID, 6902);
  EXPECT_EQ(CPoint(notify.pt), CPoint(6902, 0));
  EXPECT_EQ(actions->GetAt(0)->bFramed, 1);
  EXPECT_EQ(actions->GetAt(1)->bFramed, 0);
  EXPECT_EQ(actions->GetAt(2)->bFramed, 1);
  // The clear flag frames none; a point beside every button hits none.
  notify.pt = CPoint(90, 5);
  EXPECT_EQ(v->UpdateButtonStates(&notify, 0, TRUE, TRUE), nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(actions->GetAt(i)->bFramed, 0);
  EXPECT_EQ(v->UpdateButtonStates(nullptr, 0, FALSE, TRUE), nullptr);
}

// The symbol pool over the quote engine on the simulated market.
class ViewTitleReportPoolTest : public ViewTitleReportTest {
 protected:
  void SetUp() override {
    ViewTitleReportTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(simPool.Start());
  }
  void TearDown() override {
    ViewTitleReportTest::TearDown();
    simPool.Stop();
  }
  CViewSimPool simPool;
};

TEST_F(ViewTitleReportPoolTest, ClearingReleasesPooledSymbolsOnlyWhenTheViewPooledThem) {
  CTestReportView* v = Make();
  CStockMgr2* pool = StockMgr();
  ASSERT_TRUE(pool->AddPoolStockKey("2330.TW"));
  v->GetGrid()->AddRecord(TitleRow("2330.TW", {"a", "b", "c", "d"}));
  v->MarkSymbol("2330.TW");
  v->ClearView();  // not pooled by the view: the pool keeps it
  EXPECT_EQ(v->GetGrid()->GetRecords()->GetCount(), 0);
  EXPECT_NE(pool->GetPoolStockKey("2330.TW"), nullptr);
  EXPECT_FALSE(v->IsSymbolMarked("2330.TW"));

  v->SetPooledSymbols(TRUE);
  v->GetGrid()->AddRecord(TitleRow("2330.TW", {"a", "b", "c", "d"}));
  v->ClearView();
  EXPECT_EQ(pool->GetPoolStockKey("2330.TW"), nullptr);
}

TEST_F(ViewTitleReportPoolTest, AQuoteReachesThePriceCellsOfTheSymbolsRows) {
  CTestReportView* v = Make();
  CQotReportCtrl* grid = v->GetGrid();
  EXPECT_FALSE(v->UpdateSymbolQuote("2330.TW", 2));  // no rows
  grid->AddRecord(TitleRow("2330.TW", {"a", "b", "", "d"}, 2));
  grid->AddRecord(TitleRow("2317.TW", {"a", "b", "", "d"}, 2));
  grid->Populate();
  EXPECT_FALSE(v->UpdateSymbolQuote("2330.TW", 2));  // not in the pool
  EXPECT_FALSE(v->UpdateSymbolQuote("", 2));
  ASSERT_TRUE(StockMgr()->AddPoolStockKey("2330.TW"));
  CStockKey* key = StockMgr()->GetPoolStockKey("2330.TW");
  ASSERT_NE(key, nullptr);
  key->UpdateQuote();
  const double price = CStockMgr2::GetPriceNow(key, 0, "");
  ASSERT_GT(price, 0);
  EXPECT_FALSE(v->UpdateSymbolQuote("2330.TW", -1));
  EXPECT_TRUE(v->UpdateSymbolQuote("2330.TW", 2));
  auto* first = DYNAMIC_DOWNCAST(CStockTradeRec, grid->GetRecords()->GetAt(0));
  auto* second = DYNAMIC_DOWNCAST(CStockTradeRec, grid->GetRecords()->GetAt(1));
  EXPECT_DOUBLE_EQ(first->GetOrder()->m_dCurPrice, price);
  EXPECT_DOUBLE_EQ(static_cast<CXTPReportRecordItemNumber*>(first->GetItem(2))->GetValue(), price);
  EXPECT_FALSE(first->GetItem(2)->GetCaption(nullptr).empty());
  EXPECT_DOUBLE_EQ(second->GetOrder()->m_dCurPrice, 0);

  // A symbol no row holds still counts as a change while the rows answer after their quote.
  ASSERT_TRUE(StockMgr()->AddPoolStockKey("2454.TW"));
  EXPECT_TRUE(v->UpdateSymbolQuote("2454.TW", 2));
  v->afterRowQuote = [](COrder*) { return false; };
  EXPECT_FALSE(v->UpdateSymbolQuote("2454.TW", 2));
  EXPECT_TRUE(v->UpdateSymbolQuote("2330.TW", 2));
  v->ClearView();
  StockMgr()->DelPoolStockKey("2330.TW");
  StockMgr()->DelPoolStockKey("2454.TW");
}

TEST_F(ViewTitleReportPoolTest, SubscribedRowSymbolsArePooledAndTheirRowsRefreshed) {
  CTestReportView* v = Make();
  CQotReportCtrl* grid = v->GetGrid();
  grid->AddRecord(TitleRow("2317.TW", {"a", "b", "", "d"}, 2));
  grid->Populate();
  v->SubscribeRowSymbols("", 0, 2);  // nothing to do
  EXPECT_EQ(StockMgr()->GetPoolStockKey("2317.TW"), nullptr);
  v->SubscribeRowSymbols("2317.TW,2330.TW", 0, 2);
  ASSERT_NE(StockMgr()->GetPoolStockKey("2317.TW"), nullptr);
  ASSERT_NE(StockMgr()->GetPoolStockKey("2330.TW"), nullptr);
  auto* rec = DYNAMIC_DOWNCAST(CStockTradeRec, grid->GetRecords()->GetAt(0));
  EXPECT_GT(rec->GetOrder()->m_dCurPrice, 0);
  v->SetPooledSymbols(TRUE);
  v->ClearView();
  EXPECT_EQ(StockMgr()->GetPoolStockKey("2317.TW"), nullptr);
  StockMgr()->DelPoolStockKey("2330.TW");
}

}  // namespace
