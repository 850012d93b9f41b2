// The open-interest pages: answer records of the order model to rows and cell texts, the
// second-order rows of combinations and offsets, the sales users' hidden columns and the
// colours of sign and limit cells.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qo/trade/AuthMatchReportCtrl.h"
#include "qo/trade/FXOPTOILayouts.h"
#include "qo/trade/ReportColorTable.h"
#include "qo/trade/ReportFontSetting.h"
#include "qoTrade/OrderHelper.h"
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

}  // namespace
