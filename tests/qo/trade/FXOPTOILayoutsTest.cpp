// The open-interest pages: answer records of the order model to rows and cell texts, the
// second-order rows of combinations and offsets, the sales users' hidden columns, the colours of
// sign and limit cells, and the live price cells over the simulated market (the futures match
// page's second leg too).

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qo/trade/AuthMatchReportCtrl.h"
#include "qo/trade/FXOPTOILayouts.h"
#include "qo/trade/MatchFutOptQueryRec.h"
#include "qo/trade/ReportMatchFutOptWnd.h"
#include "qo/trade/ReportColorTable.h"
#include "qo/trade/ReportFontSetting.h"
#include "QoNoteProxy/QoNoteProxy.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/OrderHelper.h"
#include "support/SimEngine.h"
#include "support/ResourceLibrary.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"

namespace {

class COISalesFrame : public CTestMainFrameHost {
 public:
  int nSalesKind = 2;
  int GetSalesMenuKind() const override { return nSalesKind; }
};

KEL_FO_LEG Leg(const char* symbol, char side, int qty, double price) {
  KEL_FO_LEG leg{};
  std::strncpy(leg.szSymbol, symbol, sizeof leg.szSymbol - 1);
  leg.cSide = side;
  leg.nQty = qty;
  leg.dPrice = price;
  return leg;
}

KEL_Q030_REC Position(int kind, KEL_FO_LEG a, KEL_FO_LEG b, int pl, double balance) {
  KEL_Q030_REC rec{};
  rec.nKind = kind;
  rec.leg[0] = a;
  rec.leg[1] = b;
  rec.nOpenPL = pl;
  rec.dHeldMargin = 123456;
  rec.dOrigMargin = 98000;
  rec.dBalance = balance;
  return rec;
}

KEL_Q020_TRADE Trade(const char* symbol, char side, int date, const char* orderNo, int matchNo) {
  KEL_Q020_TRADE t{};
  t.leg = Leg(symbol, side, 1, side == 'B' ? 17000 : 17100);
  t.nMatchDate = date;
  std::strncpy(t.szOrderNo, orderNo, sizeof t.szOrderNo - 1);
  t.nMatchNo = matchNo;
  return t;
}

class FXOPTOILayoutsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    frame = new COISalesFrame;  // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW));
    ASSERT_TRUE(wnd.CreateChild(frame, 9691, 0, 0, 700, 400));
    ASSERT_EQ(grid.CreateReport(&wnd, 9707, CRect(0, 0, 680, 300), 16, 16, 0,
                                WS_CHILD | WS_VISIBLE),
              1);
    colors->SetStyle(CReportColorTable::kStyleLight);
  }
  void TearDown() override {
    grid.DestroyWindow();
    wnd.DestroyWindow();
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
    resources.Unload();
  }
  // The rows' cell texts, top to bottom.
  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows;
    CXTPReportRecords* records = grid.GetRecords();
    for (int i = 0; i < records->GetCount(); ++i) {
      std::vector<std::string> row;
      for (int j = 0; j < records->GetAt(i)->GetItemCount(); ++j)
        row.push_back(records->GetAt(i)->GetItem(j)->GetCaption(nullptr));
      rows.push_back(row);
    }
    return rows;
  }
  CAuthMatchReportRecordItemText* Cell(int row, int column) const {
    return dynamic_cast<CAuthMatchReportRecordItemText*>(
        grid.GetRecords()->GetAt(row)->GetItem(column));
  }
  COLORREF Light(int index) const { return CReportColorTable().GetColor(index); }
  COLORREF Dark(int index) const {
    CReportColorTable t;
    t.SetStyle(CReportColorTable::kStyleDark);
    return t.GetColor(index);
  }

  CResourceLibrary resources;
  COISalesFrame* frame = nullptr;
  CRecordingWnd wnd{"report"};
  CAuthMatchReportCtrl grid;
  CReportFontSetting fonts;
  COrderHelper orders;
  ReportColorTablePtr colors = std::make_shared<CReportColorTable>();
};

TEST_F(FXOPTOILayoutsTest, SummaryRowsOfAContractAndACombinationWithItsSecondLeg) {
  const KEL_Q030_REC recs[] = {
      Position(0, Leg("TXFA7", 'B', 1200, 17012.5), {}, 4500, 12.4),
      Position(3, Leg("TXO17000A7", 'S', 2, 85), Leg("TXO17100A7", 'B', 2, 60), -300, -0.4),
  };
  ASSERT_TRUE(orders.SetRecordOISummaryTDF(recs, 2, sizeof recs[0]));
  CFXOPTOICollectLayout layout(grid, fonts);
  ASSERT_TRUE(layout.SetupControl());
  ASSERT_EQ(grid.GetColumns()->GetCount(), 10);
  EXPECT_EQ(grid.GetColumns()->GetAt(0)->GetCaption(), win::LoadStringText(58255));
  EXPECT_EQ(grid.GetColumns()->GetAt(9)->GetCaption(), win::LoadStringText(58264));
  ASSERT_TRUE(layout.FillRows(&orders, nullptr, colors));

  const std::string buy = win::LoadStringText(37201), sell = win::LoadStringText(37202);
  using Row = std::vector<std::string>;
  const std::vector<Row> want = {
      {"", "TXFA7", buy, "17012.50", "1200", "4500", "--", "123456", "98000", "12.400"},
      {"1", "TXO17000A7", sell, "85.00", "2", "-300", "--", "123456", "98000", "-0.400"},
      {"2", "TXO17100A7", buy, "60.00", "2", "0", "--", "0", "0", "0.000"},
  };
  EXPECT_EQ(Rows(), want);
  EXPECT_EQ(Cell(0, 1)->GetTooltip(), "TXFA7") << "without a key the tip is the symbol";

  // Side, sign and balance colours in both sets; a balance of -0.4 counts as 0.
  struct Case {
    int row, column, index;
  } cases[] = {{0, 2, 212}, {1, 2, 213}, {0, 4, 215}, {1, 4, 216}, {0, 5, 217},
               {1, 5, 218}, {2, 5, 1},   {0, 9, 224}, {1, 9, 226}, {0, 0, 210}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "/" << c.column);
    const auto& palette = Cell(c.row, c.column)->GetPaletteTextColors();
    ASSERT_GE(palette.size(), 2u);
    EXPECT_EQ(palette[0], Dark(c.index));
    EXPECT_EQ(palette[1], Light(c.index));
    EXPECT_EQ(Cell(c.row, c.column)->GetPaletteIndex(), CReportColorTable::kStyleLight);
  }
  EXPECT_EQ(Cell(0, 6)->GetBackgroundColor(), XTP_REPORT_COLOR_DEFAULT);
}

TEST_F(FXOPTOILayoutsTest, DetailRowsShowDateNumbersAndSalesUsersLoseTheirColumns) {
  KEL_Q050_REC rec{};
  rec.nKind = 0;
  rec.leg[0] = Leg("MXFB7", 'S', 3, 16890);
  rec.nOpenPL = 0;
  rec.dBalance = 0.4;
  rec.nMatchDate = 20270104;
  std::strcpy(rec.szOrderNo, "k0012");
  rec.nMatchNo = 4321;
  KEL_Q050_REC undated = rec;
  undated.nMatchDate = 0;
  const KEL_Q050_REC recs[] = {rec, undated};
  ASSERT_TRUE(orders.SetRecordOIDetailTDF(recs, 2, sizeof rec));

  CFXOPTOIClassificationLayout layout(grid, fonts);
  ASSERT_TRUE(layout.SetupControl());
  ASSERT_TRUE(layout.FillRows(&orders, nullptr, colors));
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][3], "2027/01/04");
  EXPECT_EQ(rows[0][4], "k0012");
  EXPECT_EQ(rows[0][5], "00004321");
  EXPECT_EQ(rows[0][6], "16890.00");
  EXPECT_EQ(rows[1][3], "") << "no match date";
  EXPECT_EQ(Cell(0, 12)->GetPaletteTextColors()[1], Light(253)) << "0.4 counts as 0";
  EXPECT_EQ(Cell(0, 8)->GetPaletteTextColors()[1], Light(1)) << "no open profit";
  for (int i = 0; i < 13; ++i) EXPECT_TRUE(grid.GetColumns()->GetAt(i)->IsVisible()) << i;

  // Sales users: columns 0, 5, 10 and 11 start hidden; the second window keeps column 0.
  frame->nSalesKind = 1;
  for (bool keep : {false, true}) {
    grid.ResetContent();
    CFXOPTOIClassificationLayout sales(grid, fonts, keep);
    ASSERT_TRUE(sales.SetupControl());
    for (int i = 0; i < 13; ++i) {
      const bool hidden = (i == 0 && !keep) || i == 5 || i == 10 || i == 11;
      EXPECT_EQ(grid.GetColumns()->GetAt(i)->IsVisible(), hidden ? FALSE : TRUE) << i;
    }
  }
}

TEST_F(FXOPTOILayoutsTest, OffsetRowsShowTheClosingTradeFirstAndSalesUsersOnlyThat) {
  KEL_Q020_REC rec{};
  rec.open = Trade("TXFA7", 'B', 20270102, "a01", 11);
  rec.close = Trade("TXFA7", 'S', 20270104, "b02", 22);
  rec.nQty = 1;
  rec.dOffsetPL = 0.4;
  ASSERT_TRUE(orders.SetOffsetData(&rec, 1, sizeof rec));
  const std::string buy = win::LoadStringText(37201), sell = win::LoadStringText(37202);

  CFXOPTOffsetLayout layout(grid, fonts);
  ASSERT_TRUE(layout.SetupControl());
  EXPECT_TRUE(grid.GetColumns()->GetAt(3)->IsVisible());
  ASSERT_TRUE(layout.FillRows(&orders, nullptr, colors));
  using Row = std::vector<std::string>;
  EXPECT_EQ(Rows(), (std::vector<Row>{
                        {"TXFA7", "2027/01/04", "b02", "00000022", sell, "17100.00", "1", "0"},
                        {"TXFA7", "2027/01/02", "a01", "00000011", buy, "17000.00", "1", "0"},
                    }));
  EXPECT_EQ(Cell(0, 7)->GetPaletteTextColors()[1], Light(269)) << "0.4 counts as positive";
  EXPECT_EQ(Cell(0, 4)->GetPaletteTextColors()[1], Light(266));

  frame->nSalesKind = 1;
  grid.ResetContent();
  CFXOPTOffsetLayout sales(grid, fonts);
  ASSERT_TRUE(sales.SetupControl());
  EXPECT_FALSE(grid.GetColumns()->GetAt(3)->IsVisible()) << "MATCHNO starts hidden";
  ASSERT_TRUE(sales.FillRows(&orders, nullptr, colors));
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0][2], "b02");
}

TEST_F(FXOPTOILayoutsTest, PagesWithoutAFrameOrWithoutSymbolsAddNothing) {
  // An entry whose first order has no symbol gives no row, its second leg neither.
  CPairOrder pair;
  pair.m_pFirst = std::make_unique<COrder>();
  pair.m_pSecond = std::make_unique<COrder>();
  pair.m_pSecond->m_strSymbol = "TXO17100A7";
  CFXOPTOICollectLayout collect(grid, fonts);
  ASSERT_TRUE(collect.SetupControl());
  EXPECT_FALSE(collect.AddOrderRow(&pair, nullptr, colors));
  EXPECT_EQ(grid.GetRecords()->GetCount(), 0);
  EXPECT_FALSE(collect.FillRows(&orders, nullptr, colors)) << "the model has no list yet";

  // Outside a main frame the trade and offset pages cannot set up their columns.
  CRecordingWnd lone{"lone"};
  ASSERT_TRUE(lone.CreateTop(0, 0, 300, 200));
  CAuthMatchReportCtrl other;
  ASSERT_EQ(other.CreateReport(&lone, 9707, CRect(0, 0, 280, 180), 16, 16, 0,
                               WS_CHILD | WS_VISIBLE),
            1);
  CFXOPTOIClassificationLayout detail(other, fonts);
  CFXOPTOffsetLayout offset(other, fonts);
  CFXOPTOIRealTimeLayout live(other, fonts);
  EXPECT_FALSE(detail.SetupControl());
  EXPECT_FALSE(offset.SetupControl());
  EXPECT_TRUE(live.SetupControl());
  EXPECT_EQ(other.GetColumns()->GetCount(), 7);
  other.DestroyWindow();
  lone.DestroyWindow();
}

TEST_F(FXOPTOILayoutsTest, TitlesSummaryColoursAndKeys) {
  CFXOPTOICollectLayout collect(grid, fonts);
  CFXOPTOIClassificationLayout detail(grid, fonts);
  CFXOPTOffsetLayout offset(grid, fonts);
  CFXOPTOIRealTimeLayout live(grid, fonts);
  struct Case {
    CFXOPTOILayoutBase* layout;
    UINT title;
    int summary;
    std::size_t keys;
  } cases[] = {{&collect, 58250, 208, 10}, {&detail, 58251, 232, 13}, {&offset, 58252, 259, 8},
               {&live, 58253, 208, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(c.layout->GetTitle(), win::LoadStringText(c.title));
    EXPECT_EQ(c.layout->GetColumnKeys().size(), c.keys);
    for (int id : {50190, 50195, 50200, 50205})
      EXPECT_EQ(c.layout->GetSummaryColor(id, colors, 0), Light(c.summary)) << id;
    for (int id : {50189, 50196, 50210})
      EXPECT_EQ(c.layout->GetSummaryColor(id, colors, 0), Light(1)) << id;
  }
}


// The live price column over the simulated market's quotes.
class FXOPTOILiveTest : public FXOPTOILayoutsTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FXOPTOILayoutsTest::SetUp());
    ASSERT_TRUE(engine.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(PrepareSimMarket(), engine.GetSafeHwnd()));
    pool.Init("test");
  }
  void TearDown() override {
    pool.ClearPoolStockKey();
    StopSimEngine();
    FXOPTOILayoutsTest::TearDown();
  }
  static std::string Field(CStockKey* key, int field) {
    std::string text;
    key->GetFieldString(field, text);
    return text;
  }

  CRecordingWnd engine{"engine"};
  CStockkeyPoolMgr pool{0};
};

TEST_F(FXOPTOILiveTest, TheLivePriceFollowsTheQuoteAndTheLimitPriceIsMarked) {
  const KEL_Q030_REC recs[] = {Position(0, Leg("2330.TW", 'B', 1, 600), {}, 10, 1)};
  ASSERT_TRUE(orders.SetRecordOISummaryTDF(recs, 1, sizeof recs[0]));
  CFXOPTOICollectLayout layout(grid, fonts);
  ASSERT_TRUE(layout.SetupControl());
  ASSERT_TRUE(layout.Refresh(&orders, &pool, colors, SB_BOTTOM, -1, true));
  ASSERT_EQ(grid.GetRecords()->GetCount(), 1);
  CStockKey* key = pool.GetPoolStockKey("2330.TW");
  ASSERT_NE(key, nullptr);
  const std::string last = Field(key, FIELD_LAST_PRICE);
  ASSERT_FALSE(last.empty());
  const int live = layout.FindColumn("RTPRICE");
  EXPECT_EQ(Cell(0, live)->GetCaption(nullptr), last);
  EXPECT_DOUBLE_EQ(Cell(0, live)->GetDoubleValue(), std::atof(last.c_str()));
  std::string name;
  key->GetName(name);
  EXPECT_EQ(Cell(0, layout.FindColumn("CONTRACT"))->GetCaption(nullptr), name);

  // A quote of the row's contract brings the price back; a key the rows do not show does not.
  Cell(0, live)->SetCaption("x");
  pool.AddPoolStockKey("1101.TW", 0, 1, 1);
  CStockKey* other = pool.GetPoolStockKey("1101.TW");
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(layout.HasSymbol(&orders, &pool, other));
  EXPECT_EQ(Cell(0, live)->GetCaption(nullptr), "x");
  EXPECT_TRUE(layout.HasSymbol(&orders, &pool, key));
  EXPECT_TRUE(layout.UpdateSymbol(&orders, &pool, key, colors));
  EXPECT_EQ(Cell(0, live)->GetCaption(nullptr), last);
  Cell(0, live)->SetCaption("x");
  EXPECT_TRUE(layout.UpdateAllQuotes(&orders, &pool, colors));
  EXPECT_EQ(Cell(0, live)->GetCaption(nullptr), Field(key, FIELD_LAST_PRICE));

  // At the limit-up price the cell takes back colour 3 and plain text; a price within the
  // limits keeps no back colour and the change colour.
  const FXOIColumnDef& def = layout.GetColumnDefs()[static_cast<std::size_t>(live)];
  const double up = std::atof(Field(key, FIELD_UPPER_LIMIT).c_str());
  ASSERT_GT(up, 0);
  const CReportColorTable& table = *colors;
  EXPECT_EQ(layout.GetCellBackColor(def, "2330.TW", up, key, table),
            table.GetColor(CReportColorTable::kLimitUp));
  COrder none;
  EXPECT_EQ(layout.GetCellTextColor(def, none, "2330.TW", up, key, table),
            table.GetColor(CReportColorTable::kText));
  const double down = std::atof(Field(key, FIELD_LOWER_LIMIT).c_str());
  EXPECT_EQ(layout.GetCellBackColor(def, "2330.TW", down, key, table),
            table.GetColor(CReportColorTable::kLimitDown));
  const double within = (up + down) / 2;
  EXPECT_EQ(layout.GetCellBackColor(def, "2330.TW", within, key, table), XTP_REPORT_COLOR_DEFAULT);
}


// One combination fill of the message service.
class CLiveFills : public IMSGData {
 public:
  MSG_MATCH_REC rec{};
  MSG_STATUS_REC status{};
  int GetStatus() override { return 0; }
  const MSG_STATUS_REC* GetStatusRecord() override { return &status; }
  char GetFullSetFlag() override { return '1'; }
  int GetCount() override { return 1; }
  const void* GetRecord(int, int* pSize) override {
    *pSize = sizeof(MSG_MATCH_REC);
    return &rec;
  }
};

TEST_F(FXOPTOILiveTest, TheMatchPagesSecondLegPriceFollowsTheSecondSymbol) {
  CLiveFills fills;
  fills.rec.cKind = MSG_MATCH_FUTOPT;
  fills.rec.cSide = 'B';
  fills.rec.cSide2 = 'S';
  fills.rec.nIndex = 1;
  std::strcpy(fills.rec.szSymbol, "2330.TW");
  std::strcpy(fills.rec.szSymbol2, "1101.TW");
  std::strcpy(fills.rec.szOrderNo, "o0001");
  fills.rec.nMatchNo = 1;
  fills.rec.nDealType = 3;
  fills.rec.nDate = 20270104;
  fills.rec.nTime = 90001;
  fills.rec.nOrderQty = fills.rec.nQty = 1;
  fills.rec.dOrderPrice = fills.rec.dPrice = 10;
  ASSERT_TRUE(orders.SetMsgData(&fills));
  CMatchFutOptQueryLayout layout(grid, fonts);
  ASSERT_TRUE(layout.SetupControl());
  ASSERT_TRUE(layout.Refresh(&orders, &pool, colors, SB_BOTTOM, -1, true));
  ASSERT_EQ(grid.GetRecords()->GetCount(), 1);
  auto* row = dynamic_cast<CMatchFutOptQueryRec*>(grid.GetRecords()->GetAt(0));
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->HasChildren());
  CXTPReportRecord* leg2 = row->GetChilds()->GetAt(0);
  const int price = CMatchFutOptQueryLayout::kPriceCell;
  CStockKey* first = pool.GetPoolStockKey("2330.TW");
  CStockKey* second = pool.GetPoolStockKey("1101.TW");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);

  // Each leg's quote reaches only its own row's PRICE cell.
  row->GetItem(price)->SetCaption("x");
  leg2->GetItem(price)->SetCaption("y");
  EXPECT_TRUE(layout.HasSymbol(&orders, &pool, second));
  // A key of no row changes nothing and says so.
  pool.AddPoolStockKey("2317.TW", 0, 1, 1);
  CStockKey* none = pool.GetPoolStockKey("2317.TW");
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(layout.HasSymbol(&orders, &pool, none));
  EXPECT_FALSE(layout.UpdateSymbol(&orders, &pool, none, colors));
  EXPECT_EQ(row->GetItem(price)->GetCaption(nullptr), "x");
  EXPECT_TRUE(layout.UpdateSymbol(&orders, &pool, second, colors));
  EXPECT_EQ(row->GetItem(price)->GetCaption(nullptr), "x");
  const std::string last2 = Field(second, FIELD_LAST_PRICE);
  EXPECT_EQ(leg2->GetItem(price)->GetCaption(nullptr), last2);
  EXPECT_DOUBLE_EQ(row->GetOrder()->m_dLeg2Price, std::atof(last2.c_str()));
  EXPECT_TRUE(layout.UpdateSymbol(&orders, &pool, first, colors));
  EXPECT_EQ(row->GetItem(price)->GetCaption(nullptr), Field(first, FIELD_LAST_PRICE));

  row->GetItem(price)->SetCaption("x");
  leg2->GetItem(price)->SetCaption("y");
  EXPECT_TRUE(layout.UpdateAllQuotes(&orders, &pool, colors));
  EXPECT_EQ(row->GetItem(price)->GetCaption(nullptr), Field(first, FIELD_LAST_PRICE));
  EXPECT_EQ(leg2->GetItem(price)->GetCaption(nullptr), Field(second, FIELD_LAST_PRICE));
}

}  // namespace
