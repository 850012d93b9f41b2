// The five pages of the stock match report: their column tables and volume captions, the stored
// column choice, summary colours, and the rows each page makes of the same day's fills.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QoNoteProxy/QoNoteProxy.h"
#include "qo/trade/AuthMatchReportCtrl.h"
#include "qo/trade/AuthMatchReportRec.h"
#include "qo/trade/MatchReportLayouts.h"
#include "qo/trade/ReportColorTable.h"
#include "qo/trade/ReportFontSetting.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/OrderHelper.h"
#include "support/ResourceLibrary.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"

namespace {

// Feeds made-up fills through CFills into a real COrderHelper and lets the page layouts turn them
// into rows of one shared grid. A layout is handed just the grid and the fonts; the sales-menu
// kind sits in the frame and the stored column text in the view, so the fixture builds the whole
// window chain of frame, view, wnd and grid. Within a test the order is LoadFills, then
// SetupControl for the columns, then Refresh for the rows, and UpdateSymbol last, since it changes
// cells that Refresh made. Each new layout set up on the grid takes it over from the one before.
template <size_t N>
void PutText(char (&field)[N], const char* text) {
  // Clearing the whole field and copying at most N - 1 characters leaves a terminating zero even
  // when the text is too long and gets cut.
  std::memset(field, 0, N);
  std::strncpy(field, text, N - 1);
}

// A fill of an order of 5000 shares; remain is what the order kept working after it (by
// default what this fill alone left).
MSG_MATCH_REC Fill(int index, const char* orderNo, char side, int qty, double price, int time,
                   int tradeKind = 0, int remain = -1) {
  MSG_MATCH_REC r{};
  r.cKind = MSG_MATCH_STOCK;
  r.cSide = side;
  r.nIndex = index;
  PutText(r.szSymbol, "2330.TW");
  PutText(r.szOrderNo, orderNo);
  // The match number repeats the index, so fills given different indexes are different matches,
  // even within one order.
  r.nMatchNo = index;
  r.nTradeKind = tradeKind;
  r.nDate = 20270102;
  // The time is a plain HHMMSS number without its leading zero: 90100 is shown as 09:01:00.
  r.nTime = time;
  r.nOrderQty = 5000;
  r.nQty = qty;
  r.dOrderPrice = price;
  r.dPrice = price;
  r.dAmount = price * qty;
  // Any remain from 0 up is taken as given, so 0 can mean a filled order; the default -1 asks for
  // the sum. A first fill of 1000 leaves 5000 - 1000 = 4000, but a second fill of 2000 on that
  // order has to pass 2000, because the sum here would ignore the first and give 3000.
  r.nRemainQty = remain >= 0 ? remain : r.nOrderQty - qty;
  return r;
}

// An in-memory message for COrderHelper::SetMsgData, which reads the fills through GetCount and
// GetRecord.
class CFills : public IMSGData {
 public:
  std::vector<MSG_MATCH_REC> records;
  int GetStatus() override { return 0; }
  const MSG_STATUS_REC* GetStatusRecord() override { return nullptr; }
  char GetFullSetFlag() override { return '1'; }
  int GetCount() override { return static_cast<int>(records.size()); }
  const void* GetRecord(int index, int* pSize) override {
    *pSize = sizeof(MSG_MATCH_REC);
    // The pointer goes straight into the vector, so it holds until records changes or the object
    // ends. The index is not checked and must lie below GetCount.
    return &records[static_cast<std::size_t>(index)];
  }
};

// A main frame whose sales-menu kind the test sets.
class CSalesFrame : public CTestMainFrameHost {
 public:
  // May be changed between two SetupControl calls on the same layout; the captions are expected to
  // follow at the next one.
  int nSalesKind = 0;
  int GetSalesMenuKind() const override { return nSalesKind; }
};

// The view that keeps the stored text (the real owner is the match report view).
class CStoreView : public CWnd, public IReportFieldLayoutStore {
 public:
  // Empty stored text counts as nothing stored and returns FALSE, which is the state every test
  // starts in.
  BOOL LoadReportFieldLayout(std::string& text) override {
    text = stored;
    return !stored.empty();
  }
  // Replaces the whole text, so a caller has to pass the segments of the other pages along with
  // its own if they are to stay.
  void SaveReportFieldLayout(const std::string& text) override { stored = text; }
  std::string stored;
};

// Wraps a page layout so that it accepts CStoreView as the owner of its stored text. The inherited
// constructors let it be made from the grid and fonts like the layout itself.
template <class Layout>
class CStoredLayout : public Layout {
 public:
  using Layout::Layout;

 protected:
  // Accepts any window, so the class of the view plays no part in the choice.
  bool IsOwningView(CWnd*) const override { return true; }
};

// Holds the windows, the order model and the colour table that the tests share. The frame lives on
// the heap and belongs to its window; the other windows are members and must outlive their
// handles.
class MatchReportLayoutsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // An ASSERT inside Load leaves only Load; the wrapper makes its failure end SetUp as well.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    frame = new CSalesFrame;  // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW));
    ASSERT_TRUE(
        view.Create(nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 500), frame, 1));
    // Parents come before children: wnd needs the view's window here, and the grid below needs
    // wnd.
    ASSERT_TRUE(wnd.Create(nullptr, "wnd", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 500), &view, 2));
    ASSERT_EQ(
        grid.CreateReport(&wnd, 9703, CRect(0, 0, 780, 400), 16, 16, 0, WS_CHILD | WS_VISIBLE), 1);
    // Style 1 is the starting palette, which the colour test expects to find again after a
    // refresh.
    colors->SetStyle(1);
  }
  // The grid goes first, while its parents still exist. Destroying the frame takes the view and
  // wnd with it and deletes the frame object, so the pointer must not be used afterwards. The
  // resources are unloaded once no window is left.
  void TearDown() override {
    grid.DestroyWindow();
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
    resources.Unload();
  }
  std::string Cell(int row, int column) {
    CXTPReportRecord* rec = grid.GetRecords()->GetAt(row);
    CXTPReportRecordItem* item = rec ? rec->GetItem(column) : nullptr;
    return item ? item->GetCaption(nullptr) : "<none>";
  }
  // The message ends with this call while the tests go on reading orders, so they count on
  // SetMsgData having taken what it needs from it.
  void LoadFills(std::vector<MSG_MATCH_REC> records) {
    CFills data;
    data.records = std::move(records);
    ASSERT_TRUE(orders.SetMsgData(&data));
  }

  CResourceLibrary resources;
  CSalesFrame* frame = nullptr;
  CStoreView view;
  CWnd wnd;
  CAuthMatchReportCtrl grid;
  CReportFontSetting fonts;
  COrderHelper orders;
  CStockkeyPoolMgr pool{0};
  ReportColorTablePtr colors = std::make_shared<CReportColorTable>();
};

TEST_F(MatchReportLayoutsTest, EachPageBuildsItsColumnsWithTheVolumeCaptionsOfTheSalesMenuKind) {
  // The caption ids depend on the kind: page 0 shows 50053 in column 9 for kind 0 and 50058 for
  // kind 2.
  struct Case {
    int page;
    UINT title;
    int columns;
    int volumeColumn;  // a volume caption's column
    UINT kind0, kind2;
    int rightColumn;  // a right-aligned column
    BOOL sortable;
  } cases[] = {
      {0, 50031, 13, 9, 50053, 50058, 11, TRUE}, {2, 50060, 11, 3, 50053, 50058, 7, TRUE},
      {3, 50080, 13, 6, 50051, 50056, 9, TRUE},  {4, 58320, 7, 4, 50053, 50058, 6, FALSE},
      {5, 58321, 6, 3, 50053, 50058, 5, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    auto layout = MakeMatchPageLayout(c.page, grid, fonts);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->GetTitle(), win::LoadStringText(c.title));
    EXPECT_FALSE(layout->GetTitle().empty());
    // Going back to 0 shows that the caption follows the present kind both ways, and that a
    // repeated SetupControl replaces the columns: page 0 still has 13 after the third round, not
    // 39.
    for (int kind : {0, 2, 0}) {
      frame->nSalesKind = kind;
      ASSERT_TRUE(layout->SetupControl());
      CXTPReportColumns* columns = grid.GetColumns();
      ASSERT_EQ(columns->GetCount(), c.columns);
      EXPECT_EQ(columns->GetAt(c.volumeColumn)->GetCaption(),
                win::LoadStringText(kind == 0 ? c.kind0 : c.kind2));
      EXPECT_EQ(columns->GetAt(c.rightColumn)->GetAlignment(), 2);
      EXPECT_EQ(columns->GetAt(0)->IsSortable(), c.sortable);
      // Nothing is stored in the view here, so every column has to be visible and none sorted
      // upwards.
      for (int i = 0; i < columns->GetCount(); ++i) {
        EXPECT_TRUE(columns->GetAt(i)->IsVisible());
        EXPECT_FALSE(columns->GetAt(i)->IsSortedIncreasing());
      }
    }
  }
  // Merged trades show the same pair in both amount columns.
  auto merged = MakeMatchPageLayout(3, grid, fonts);
  frame->nSalesKind = 2;
  ASSERT_TRUE(merged->SetupControl());
  EXPECT_EQ(grid.GetColumns()->GetAt(3)->GetCaption(), win::LoadStringText(50056));
  EXPECT_EQ(grid.GetColumns()->GetAt(6)->GetCaption(), win::LoadStringText(50056));
  // Page number 1 has no layout in this factory, so callers have to expect null.
  EXPECT_EQ(MakeMatchPageLayout(1, grid, fonts), nullptr);
  // An id that is not one of the volume captions comes back unchanged, even for kind 2.
  EXPECT_EQ(MatchVolumeCaption(50044, 2), 50044u);
}

TEST_F(MatchReportLayoutsTest, AStoredSegmentHidesColumnsAndSortsOnlyThePagesThatKeepASort) {
  // A segment opens with its name and closes with a slash, the name and a semicolon. Between them
  // stand pairs of column key and 1 or 0 for visible or hidden, then the text of 50003 and the
  // sort: -1_PRICE means downwards by PRICE. The second segment names a sort too, which page 4 has
  // to ignore.
  view.stored = "CMatchSortDataTime,TIME,0,NO,1,PRICE,1," + win::LoadStringText(50003) +
                ",-1_PRICE,/CMatchSortDataTime;CMatchArrangeByAuthNoData,NO,1,STOCK,0," +
                win::LoadStringText(50003) + ",1_MATCHPRICE,/CMatchArrangeByAuthNoData;";
  CStoredLayout<CMatchSortLayout> page0(grid, fonts);
  ASSERT_TRUE(page0.SetupControl());
  // TIME,0 hides column 0 and NO,1 keeps column 1.
  EXPECT_FALSE(grid.GetColumns()->GetAt(0)->IsVisible());
  EXPECT_TRUE(grid.GetColumns()->GetAt(1)->IsVisible());
  CXTPReportColumn* sorted = grid.GetColumns()->GetSortOrder()->GetAt(0);
  ASSERT_NE(sorted, nullptr);
  // Column 11 is the one whose key is PRICE; the -1 before the key makes the order a falling one.
  EXPECT_EQ(sorted->GetItemIndex(), 11);
  EXPECT_FALSE(sorted->IsSortedIncreasing());

  // Set up on the same grid, this page must also drop the sort that page 0 left there.
  CStoredLayout<CMatchArrangeByAuthNoLayout> page4(grid, fonts);
  ASSERT_TRUE(page4.SetupControl());
  EXPECT_FALSE(grid.GetColumns()->GetAt(1)->IsVisible());
  EXPECT_EQ(grid.GetColumns()->GetSortOrder()->GetAt(0), nullptr) << "page 4 keeps no sort";

  // Saving writes the page's own segment back.
  grid.GetColumns()->GetAt(1)->SetVisible(TRUE);
  page4.SaveLayout();
  // STOCK was stored as 0, so the 1 can only come from the grid's present state, which SaveLayout
  // reads back.
  EXPECT_NE(view.stored.find("CMatchArrangeByAuthNoData,NO,1,STOCK,1,"), std::string::npos);
}

TEST_F(MatchReportLayoutsTest, SummaryColoursFollowTheCellIdAndFlag) {
  // The flag picks between two colours for some cells: on page 0, cell 50015 takes index 11 with
  // it and 12 without. A cell id the page gives no summary colour, such as 50017 on page 0, falls
  // back to index 1.
  struct Case {
    int page, cell, flag, index;
  } cases[] = {
      {0, 50013, 0, 9},  {0, 50015, 1, 11}, {0, 50015, 0, 12}, {0, 50016, 1, 13},
      {2, 50011, 0, 44}, {3, 50014, 0, 68}, {3, 50016, 0, 72}, {4, 50012, 0, 45},
      {5, 50015, 1, 48}, {0, 50017, 0, 1},  {4, 1, 1, 1},
  };
  for (const Case& c : cases) {
    auto layout = MakeMatchPageLayout(c.page, grid, fonts);
    // Colours are compared, not indexes, so two indexes that share a colour in style 1 would pass
    // for each other.
    EXPECT_EQ(layout->GetSummaryColor(c.cell, colors, c.flag), colors->GetColor(c.index))
        << c.page << " " << c.cell << " " << c.flag;
  }
}

// The same fills as each page shows them: rows and their leading cells.
TEST_F(MatchReportLayoutsTest, EachPageMapsTheDaysFillsToItsRows) {
  // B1 fills 1000 and then 2000 of its 5000 shares, so the second fill passes its remainder of
  // 2000. D1 has trade kind 1, an odd lot, and its 50 shares are shown apart from the lots.
  ASSERT_NO_FATAL_FAILURE(LoadFills(
      {Fill(1, "B1", 'B', 1000, 100, 90100), Fill(2, "B1", 'B', 2000, 100, 90200, 0, 2000),
       Fill(3, "S1", 'S', 3000, 102, 90400), Fill(4, "D1", 'B', 50, 101, 90500, 1)}));
  const std::string subtotal = win::LoadStringText(58345);
  const std::string buy = win::LoadStringText(58346), sell = win::LoadStringText(58347);
  // Volumes are shown in lots of 1000: 4000 shares left read "4", and B1's 1000 + 2000 matched
  // read "3". Amounts stay whole: 3000 shares at 102 give 306000.
  struct Case {
    int page;
    int rows;
    std::vector<std::vector<std::string>> cells;  // {row, column, text}
  } cases[] = {
      // Time order, one row per fill: its time, and what its order kept working after it.
      {0,
       4,
       {{"0", "0", "09:01:00"},
        {"0", "1", "B1"},
        {"0", "10", "4"},
        {"1", "0", "09:02:00"},
        {"1", "10", "2"},
        {"2", "10", "2"}}},
      // Each fill's amount and time.
      {2, 4, {{"0", "5", "100000"}, {"0", "6", "09:01:00"}, {"2", "5", "306000"}}},
      // The merged page folds B1's two fills at one price: its remainder after the last, what it
      // matched so far, the merged amount and the last fill's time.
      {3,
       3,
       {{"0", "0", "B1"},
        {"0", "7", "2"},
        {"0", "8", "3"},
        {"0", "10", "300000"},
        {"0", "11", "09:02:00"}}},
      // By order number: B1 two fills, its buy subtotal and a blank; D1 (odd lot); S1.
      {4,
       10,
       {{"0", "0", "B1"},
        {"1", "0", "B1"},
        {"2", "0", subtotal},
        {"2", "1", buy},
        {"2", "4", "3"},
        {"2", "5", "300000"},
        {"3", "0", ""},
        {"4", "4", "@50"},
        {"7", "0", "S1"},
        {"7", "4", "3"},
        {"8", "1", sell},
        {"9", "1", ""}}},
      // By symbol: one group with buy and sell subtotals.
      {5,
       7,
       {{"0", "0", "2330.TW"},
        {"4", "0", subtotal},
        {"4", "1", buy},
        {"5", "1", sell},
        {"5", "3", "3"},
        {"6", "0", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    auto layout = MakeMatchPageLayout(c.page, grid, fonts);
    ASSERT_TRUE(layout->SetupControl());
    ASSERT_TRUE(layout->Refresh(&orders, &pool, colors, SB_TOP, 0, true));
    // Page 4 gets 10 rows from 4 fills because each of its 3 orders adds a subtotal and a blank: 4
    // for B1, 3 for D1, 3 for S1. Page 5 has one symbol, so 4 fills, 2 subtotals and 1 blank make
    // 7.
    ASSERT_EQ(grid.GetRecords()->GetCount(), c.rows);
    for (const auto& cell : c.cells)
      EXPECT_EQ(Cell(std::stoi(cell[0]), std::stoi(cell[1])), cell[2])
          << "row " << cell[0] << " column " << cell[1];
    // On these pages a row carries its order, which quote updates use later; the grouped pages 4
    // and 5 are not asked for it.
    if (c.page <= 3) {
      auto* first = dynamic_cast<CAuthMatchReportRec*>(grid.GetRecords()->GetAt(0));
      ASSERT_NE(first, nullptr);
      EXPECT_EQ(first->GetOrder()->m_strSymbol, "2330.TW");
    }
  }
  // Without the order model's list nothing is filled.
  COrderHelper empty;
  auto layout = MakeMatchPageLayout(4, grid, fonts);
  ASSERT_TRUE(layout->SetupControl());
  EXPECT_FALSE(layout->FillRows(&empty, &pool, colors));
  EXPECT_FALSE(layout->FillRows(nullptr, &pool, colors));
}

TEST_F(MatchReportLayoutsTest, MatchRowsColourTheirCellsForBothPalettes) {
  ASSERT_NO_FATAL_FAILURE(
      LoadFills({Fill(1, "B1", 'B', 1000, 100, 90100), Fill(2, "S1", 'S', 1000, 100, 90200)}));
  auto layout = MakeMatchPageLayout(4, grid, fonts);
  ASSERT_TRUE(layout->SetupControl());
  ASSERT_TRUE(layout->Refresh(&orders, &pool, colors, SB_TOP, 0, true));
  // Reads the colour a cell keeps for one palette, 0 or 1; at() throws for a palette the cell does
  // not have. A cell of another class gives 0.
  auto colorOf = [&](int row, int column, int palette) {
    auto* cell = dynamic_cast<CAuthMatchReportRecordItemText*>(
        grid.GetRecords()->GetAt(row)->GetItem(column));
    return cell ? cell->GetPaletteTextColors().at(static_cast<std::size_t>(palette)) : 0;
  };
  // Separate tables supply the expected colours, so they do not depend on the state in which the
  // refresh leaves colors.
  CReportColorTable dark, light;
  dark.SetStyle(0);
  light.SetStyle(1);
  // Rows 0 to 3 are B1's match, its buy subtotal, a blank, and S1's match. Columns 2 and 3 take
  // index 103 for a buy and 104 for a sell.
  struct Case {
    int row, column, index;
  } cases[] = {
      {0, 0, 101}, {0, 1, 102}, {0, 2, 103}, {0, 3, 103},
      {0, 4, 107}, {0, 5, 108}, {0, 6, 1},  // no quote: the change is empty
      {1, 0, 112}, {1, 4, 112},             // the buy subtotal
      {3, 2, 104}, {3, 3, 104},             // the sell match
  };
  for (const Case& c : cases) {
    EXPECT_EQ(colorOf(c.row, c.column, 0), dark.GetColor(c.index)) << c.row << "," << c.column;
    EXPECT_EQ(colorOf(c.row, c.column, 1), light.GetColor(c.index)) << c.row << "," << c.column;
  }
  // A cell keeps colours of both styles though it is filled from one table, so a style left
  // switched would recolour whatever reads the table next.
  EXPECT_EQ(colors->GetStyle(), 1) << "the table's colour set is restored";
  EXPECT_EQ(Cell(0, 6), "--");
  EXPECT_EQ(Cell(0, 3), "100.00");
}

TEST_F(MatchReportLayoutsTest, QuoteNoticesSetThePriceCellOfOneLegRowsOnly) {
  ASSERT_NO_FATAL_FAILURE(
      LoadFills({Fill(1, "B1", 'B', 1000, 100, 90100), Fill(2, "C1", 'B', 1000, 100, 90200)}));
  CMatchSortLayout layout(grid, fonts);
  ASSERT_TRUE(layout.SetupControl());
  ASSERT_TRUE(layout.Refresh(&orders, &pool, colors, SB_TOP, 0, true));
  CStockKey key;
  key.SetID("2330.TW");
  // Finds the row by order number, so the test does not rely on row order, and returns the price
  // cell in column 11. It gives null when the row is missing or the cell holds no number.
  auto price = [&](const char* orderNo) -> CXTPReportRecordItemNumber* {
    for (int i = 0; i < grid.GetRecords()->GetCount(); ++i) {
      auto* rec = dynamic_cast<CAuthMatchReportRec*>(grid.GetRecords()->GetAt(i));
      if (rec && rec->GetOrder()->m_strOrderNo == orderNo)
        return dynamic_cast<CXTPReportRecordItemNumber*>(rec->GetItem(11));
    }
    return nullptr;
  };
  ASSERT_NE(price("B1"), nullptr);
  // The second row stands for a two-leg order (a spread keeps its second leg).
  for (int i = 0; i < grid.GetRecords()->GetCount(); ++i) {
    auto* rec = dynamic_cast<CAuthMatchReportRec*>(grid.GetRecords()->GetAt(i));
    // The change comes after Refresh, so the row was built like a one-leg row and still has the
    // same symbol. Its deal type alone must keep UpdateSymbol away from it.
    if (rec && rec->GetOrder()->m_strOrderNo == "C1") rec->GetOrder()->m_nDealType = 3;
  }
  ASSERT_NE(price("C1"), nullptr);
  const std::string comboBefore = price("C1")->GetCaption(nullptr);
  EXPECT_TRUE(layout.HasSymbol(&orders, &pool, &key));
  key.SetField(FIELD_LAST_PRICE, 10150);
  EXPECT_TRUE(layout.UpdateSymbol(&orders, &pool, &key, colors));
  // The expected text comes from the key's own formatting, so the test does not fix how 10150 is
  // scaled.
  std::string expected;
  key.GetFieldString(FIELD_LAST_PRICE, expected, 0);
  EXPECT_EQ(price("B1")->GetCaption(nullptr), expected);
  EXPECT_DOUBLE_EQ(price("B1")->GetValue(), std::atof(expected.c_str()));
  EXPECT_EQ(price("C1")->GetCaption(nullptr), comboBefore) << "two legs stay";
  // A notice without a last price shows "--" and keeps 0 as the live price.
  CStockKey empty;
  empty.SetID("2330.TW");
  EXPECT_TRUE(layout.UpdateSymbol(&orders, &pool, &empty, colors));
  EXPECT_EQ(price("B1")->GetCaption(nullptr), "--");
  EXPECT_DOUBLE_EQ(price("B1")->GetValue(), 0);
  CStockKey other;
  other.SetID("2317.TW");
  EXPECT_FALSE(layout.HasSymbol(&orders, &pool, &other));
  EXPECT_FALSE(layout.UpdateSymbol(&orders, &pool, &other, colors));
  // Merged trades show no live cells.
  CMatchTradeMergerLayout merged(grid, fonts);
  // False even though the key's symbol is among the orders, as this page has nothing for a quote
  // to change.
  EXPECT_FALSE(merged.UpdateSymbol(&orders, &pool, &key, colors));

  // The match query follows the price, the change and the day's volume, and its rows keep them.
  CMatchQueryLayout query(grid, fonts);
  ASSERT_TRUE(query.SetupControl());
  ASSERT_TRUE(query.Refresh(&orders, &pool, colors, SB_TOP, 0, true));
  key.SetField(FIELD_CHANGE, 150);
  key.SetField(FIELD_TOTAL_VOLUME, 12345);
  key.SetField(FIELD_PREV_VOLUME, 0);
  key.SetField(FIELD_LOT_SIZE, 1000);
  EXPECT_TRUE(query.UpdateSymbol(&orders, &pool, &key, colors));
  std::string change;
  key.GetFieldString(FIELD_CHANGE, change, 0);
  auto* row = dynamic_cast<CAuthMatchReportRec*>(grid.GetRecords()->GetAt(0));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(Cell(0, 7), expected);
  EXPECT_EQ(Cell(0, 8), change);
  // boost::get throws when the variant holds another type, so this also proves that the change is
  // kept as a double and, below, the volume as an int.
  EXPECT_DOUBLE_EQ(boost::get<double>(row->GetOrder()->m_var1), std::atof(change.c_str()));
  const std::string volume = Cell(0, 9);
  // atol turns text such as "--" into 0; without this check an empty volume could match a stored 0
  // in the next comparison.
  EXPECT_NE(std::atol(volume.c_str()), 0) << volume;
  EXPECT_EQ(boost::get<int>(row->GetOrder()->m_var2), std::atol(volume.c_str()));
}

// FormatMatchVolume is static and needs no grid, so this test runs without the fixture. Trade type
// 1 shows 50 shares as "@50", while a default order divides by its unit: 3000 / 1000 = 3.
TEST(MatchReportVolumeTest, OddLotsShowSharesWithTheirMarkOtherKindsLots) {
  COrder odd;
  odd.m_strSymbol = "2330.TW";
  odd.m_nTradeType = 1;
  EXPECT_EQ(CMatchGroupLayoutBase::FormatMatchVolume(50, odd), "@50");
  COrder lot;
  lot.m_strSymbol = "2330.TW";
  EXPECT_EQ(lot.GetVolUnit(), 1000);
  EXPECT_EQ(CMatchGroupLayoutBase::FormatMatchVolume(3000, lot), "3");
}

}  // namespace
