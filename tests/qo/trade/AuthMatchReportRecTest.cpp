// The match, position and financing report rows: their colour and quantity rules as tables,
// the price helpers, and the rows themselves in a grid (cells, child rows, colours as drawn,
// limit marks, the selection they never show).

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/marketdata/StockMgr.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/trade/AuthMatchReportRules.h"
#include "qo/trade/MatchFutOptQueryRec.h"
#include "qo/trade/MatchReportRecs.h"
#include "qo/trade/ReportPriceHelpers.h"
#include "qo/trade/StoreFinanceReportRecs.h"
#include "qoStock/StockKey.h"
#include "qoUtil/StrUtil.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportPaintManager.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"

namespace {

// ---- Rules ----

TEST(AuthMatchReportRulesTest, TextColourIndexByRuleSideConditionChangeAndLimit) {
  // A rule holds its kind, up to four palette indexes and whether the cell takes limit marks.
  // SideCond reads them as buy with condition 500, buy with another known condition, then the same
  // two for sell; so side 'S' with 502 takes the fourth, 32.
  const ReportColorRule sideCond{ReportColorRule::SideCond, 29, 31, 30, 32, true};
  const ReportColorRule side{ReportColorRule::Side, 36, 37, 1, 1, false};
  // The indexes of this rule do not show in the results for known conditions: 34 and 35 come from
  // the function, and 1 is what an unknown condition gives.
  const ReportColorRule cond{ReportColorRule::Cond, 1, 1, 1, 1, false};
  const ReportColorRule change{ReportColorRule::Change, 39, 40, 41, 1, false};
  const ReportColorRule fixedLimit{ReportColorRule::Fixed, 28, 28, 28, 28, true};
  using L = ReportLimitMark;
  struct Case {
    const char* name;
    ReportColorRule rule;
    int side, cond;
    // INT32_MIN means no value. It has to be told apart before the sign is looked at, or the last
    // case would read as a fall and give 41 in place of 1.
    int32_t change;
    L limit;
    int want;
  } cases[] = {
      {"buy ROD", sideCond, 'B', 500, 0, L::None, 29},
      {"buy IOC", sideCond, 'B', 501, 0, L::None, 31},
      {"sell ROD", sideCond, 'S', 500, 0, L::None, 30},
      {"sell FOK", sideCond, 'S', 502, 0, L::None, 32},
      {"condition 0 is no ROD here", sideCond, 'B', 0, 0, L::None, 1},
      {"no side", sideCond, 'N', 500, 0, L::None, 1},
      {"limit mark wins", sideCond, 'B', 500, 0, L::Down, 1},
      {"limit on a fixed column", fixedLimit, 'B', 500, 0, L::Up, 1},
      {"buy", side, 'B', 0, 0, L::None, 36},
      {"sell", side, 'S', 0, 0, L::None, 37},
      {"no limit on a plain column", side, 'S', 0, 0, L::Up, 37},
      {"condition 0 as ROD", cond, 'B', 0, 0, L::None, 34},
      {"condition ROD", cond, 'B', 500, 0, L::None, 34},
      {"condition FOK", cond, 'B', 502, 0, L::None, 35},
      {"condition unknown", cond, 'B', 7, 0, L::None, 1},
      {"up", change, 0, 0, 5, L::None, 39},
      {"flat", change, 0, 0, 0, L::None, 40},
      {"down", change, 0, 0, -1, L::None, 41},
      {"no value", change, 0, 0, INT32_MIN, L::None, 1},
  };
  for (const Case& c : cases) {
    ReportCellColorInput in;
    in.nSide = c.side;
    in.nCond = c.cond;
    in.nChange = c.change;
    in.limit = c.limit;
    EXPECT_EQ(GetReportTextColorIndex(c.rule, in), c.want) << c.name;
  }
  // The limit background is looked up apart from the text colour. It needs both the column's flag
  // and a mark in the input; 0 means no special background.
  EXPECT_EQ(GetReportLimitBackIndex(sideCond, L::Up), 3);
  EXPECT_EQ(GetReportLimitBackIndex(sideCond, L::Down), 4);
  EXPECT_EQ(GetReportLimitBackIndex(sideCond, L::None), 0);
  EXPECT_EQ(GetReportLimitBackIndex(side, L::Up), 0) << "a column without limit marks";
}

TEST(AuthMatchReportRulesTest, ColumnTablesOfTheRowKinds) {
  // Spot checks where the kinds differ: limit columns and the colours of their cells.
  auto limits = [](const std::vector<ReportColorRule>& rules) {
    std::vector<int> out;
    for (std::size_t i = 0; i < rules.size(); ++i)
      if (rules[i].bLimit) out.push_back(static_cast<int>(i));
    return out;
  };
  EXPECT_EQ(GetMatchSortColorRules().size(), 13u);
  EXPECT_EQ(limits(GetMatchSortColorRules()), (std::vector<int>{5, 8, 11}));
  EXPECT_EQ(limits(GetMatchQueryColorRules()), (std::vector<int>{4, 7}));
  EXPECT_EQ(limits(GetMatchTradeMergerColorRules()), (std::vector<int>{4, 9}));
  EXPECT_EQ(limits(GetMatchFutOptColorRules()), (std::vector<int>{6, 9, 12}));
  EXPECT_EQ(limits(GetStoreQueryColorRules()), (std::vector<int>{1, 2}));
  ReportCellColorInput sell;
  sell.nSide = 'S';
  sell.nCond = 501;
  EXPECT_EQ(GetReportTextColorIndex(GetMatchTradeMergerColorRules()[2], sell), 89);
  EXPECT_EQ(GetReportTextColorIndex(GetMatchFutOptColorRules()[3], sell), 184);
  EXPECT_EQ(GetReportTextColorIndex(GetMatchFutOptColorRules()[8], sell), 35);
  EXPECT_EQ(GetReportTextColorIndex(GetMatchQueryColorRules()[0], sell), 59);
  EXPECT_EQ(GetReportTextColorIndex(GetStoreQueryColorRules()[18], sell), 144);
  EXPECT_EQ(GetFinanceTextColorIndex(5), 165);
  EXPECT_EQ(GetFinanceTextColorIndex(6), 166);
  EXPECT_EQ(GetFinanceTextColorIndex(0), 1);
}

TEST(AuthMatchReportRulesTest, LotsAndCombinations) {
  EXPECT_EQ(GetReportLots(2500, 1000), 2);
  EXPECT_EQ(GetReportLots(2500, 0), 2500) << "a unit below 1 counts as 1";
  EXPECT_TRUE(IsReportCombination(3));
  EXPECT_TRUE(IsReportCombination(6));
  EXPECT_FALSE(IsReportCombination(1));
}

// Type 5 divides market value by slot 4: 50 * 2000 / 60000 is 166.67 percent. Type 6 divides slot
// 4 plus slot 7 by market value: (40000 + 90000) / 100000 is 130 percent. A zero divisor gives 0
// instead of an infinite ratio, and so does type 0.
TEST(AuthMatchReportRulesTest, MaintenanceRatio) {
  struct Case {
    int type;
    double last;
    int shares, slot4, slot7;
    double want;
  } cases[] = {
      {5, 50, 2000, 60000, 0, 166.6666667}, {5, 50, 2000, 0, 0, 0},
      {6, 50, 2000, 40000, 90000, 130.0},   {6, 0, 2000, 40000, 90000, 0},
      {0, 50, 2000, 60000, 90000, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CalcMaintenanceRatio(c.type, c.last, c.shares, c.slot4, c.slot7), c.want, 1e-6)
        << c.type << " " << c.last;
}

TEST(AuthMatchReportRulesTest, RecordSlotsAndCodes) {
  // Slots count from 1 in a block of words. A real spans two words, so one that starts at 24 runs
  // off the end; reads outside the block give 0.
  COrder order;
  SetReportRecordInt(order, 4, 60000);
  SetReportRecordReal(order, 11, 12.5);
  EXPECT_EQ(GetReportRecordInt(order, 4), 60000);
  EXPECT_EQ(order.m_nHolding[3], 60000) << "slot n is word n - 1";
  EXPECT_DOUBLE_EQ(GetReportRecordReal(order, 11), 12.5);
  EXPECT_EQ(GetReportRecordInt(order, 0), 0);
  EXPECT_EQ(GetReportRecordInt(order, 25), 0);
  EXPECT_EQ(GetReportRecordReal(order, 24), 0) << "a real past the block";
  // Orders may carry the condition as a letter or as its code; the letters are mapped, while 502
  // and 0 pass through as they are.
  EXPECT_EQ(GetReportCondCode('R'), 500);
  EXPECT_EQ(GetReportCondCode('I'), 501);
  EXPECT_EQ(GetReportCondCode('F'), 502);
  EXPECT_EQ(GetReportCondCode(502), 502);
  EXPECT_EQ(GetReportCondCode(0), 0);
  EXPECT_EQ(GetReportOrderTypeTextId(0), 37203);
  EXPECT_EQ(GetReportOrderTypeTextId(16), 0);
  EXPECT_EQ(GetReportOrderFlagTextId(1), 50354);
  EXPECT_EQ(GetReportOrderFlagTextId(2), 50353);
  EXPECT_EQ(GetReportOpenCloseTextId(3), 50361);
  EXPECT_EQ(GetReportOpenCloseTextId(2), 0);
}

// ---- Price helpers ----

TEST(ReportPriceHelpersTest, PricesRoundHalfAwayFromZeroToTheSymbolsDecimals) {
  CStockAttr attr("2330.TW", 1, 0);
  // With an attribute present its decimals decide the digits and the format string is passed over:
  // at 0 decimals 99.5 gives 100 despite "%.2f". The format serves the null case.
  attr.SetDecimalPt(2);
  EXPECT_EQ(FormatReportPrice(12.346, &attr, "%.2f"), "12.35");
  EXPECT_EQ(FormatReportPrice(-12.346, &attr, "%.2f"), "-12.35");
  EXPECT_EQ(FormatReportPrice(12.344, &attr, "%.2f"), "12.34");
  EXPECT_EQ(FormatReportPrice(0, &attr, "%.2f"), "0.00");
  attr.SetDecimalPt(0);
  EXPECT_EQ(FormatReportPrice(99.5, &attr, "%.2f"), "100");
  // The rounded value is held within a 32-bit integer, so at 0 decimals 1e12 comes out as the
  // largest one, 2147483647.
  EXPECT_EQ(FormatReportPrice(1e12, &attr, "%.2f"), "2147483647") << "no overflow";
  EXPECT_EQ(FormatReportPrice(std::nan(""), &attr, "%.2f"), "--") << "no integer of a NaN";
  EXPECT_EQ(FormatReportPrice(3.14159, nullptr, "%.2f"), "3.14");
  EXPECT_FALSE(IsSymbolOfType6(nullptr));
  attr.SetSymbolType(6);
  EXPECT_TRUE(IsSymbolOfType6(&attr));
}

TEST(ReportPriceHelpersTest, LimitPricesFromAValidQuote) {
  CStockKey key("2330.TW", 1, 0);
  key.SetDecimalPt(2);
  // Prices are stored in the key as integers scaled by its decimals. With 2 decimals field 10 is
  // the upper limit and field 11, 8550, the lower one at 85.50.
  key.SetField(10, 10450);  // 104.50
  key.SetField(11, 8550);
  EXPECT_FALSE(IsLimitUpPrice("2330.TW", 104.5, &key)) << "the quote is not valid yet";
  key.SetQuoteValid(true);
  EXPECT_TRUE(IsLimitUpPrice("2330.TW", 104.5, &key));
  // 104.499 rounds to the text 104.50, which equals the limit's text; 104.0 does not.
  EXPECT_TRUE(IsLimitUpPrice("2330.TW", 104.499, &key)) << "compared as price texts";
  EXPECT_FALSE(IsLimitUpPrice("2330.TW", 104.0, &key));
  EXPECT_TRUE(IsLimitDownPrice("2330.TW", 85.5, &key));
  EXPECT_FALSE(IsLimitDownPrice("2330.TW", 104.5, &key));
  // Without this rule a price of 0 would match a limit of 0 and be marked.
  key.SetField(10, 0);
  EXPECT_FALSE(IsLimitUpPrice("2330.TW", 0, &key)) << "a limit of 0 is none";
  EXPECT_FALSE(IsLimitUpPrice("2330.TW", 104.5, nullptr));
}

// ---- Rows in a grid ----

class AuthMatchReportRecTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(parent.CreateTop(0, 0, 700, 400));
    grid = std::make_unique<CQotReportCtrl>();
    ASSERT_EQ(
        grid->CreateReport(&parent, 6947, CRect(0, 0, 600, 300), 32, 16, 74, WS_CHILD | WS_VISIBLE),
        1);
    // The key acts as a valid quote at 100.00 with a rise and limits of 110.00 and 90.00. The row
    // tests take their expected prices, colours and limit marks from these numbers, so changing
    // one here shifts many checks.
    key = std::make_unique<CStockKey>("2330.TW", 1, 0);
    key->SetName("TSMC");
    key->SetDecimalPt(2);
    key->SetQuoteValid(true);
    key->SetField(48, 10000);  // 100.00
    key->SetField(78, 150);
    key->SetField(10, 11000);
    key->SetField(11, 9000);
  }
  // The grid and its rows go before the parent window and the resources. Rows hold a plain pointer
  // to the key, which lives in the fixture and must outlast them. Clearing g_pStockMgr keeps one
  // test's hub out of the next test.
  void TearDown() override {
    grid.reset();
    parent.DestroyWindow();
    g_pStockMgr = nullptr;
    resources.Unload();
  }

  // A buy of 5000 shares at 100 with nothing matched yet; tests change the fields they care about.
  // The name differs from the key's, so a test can see which of the two a row shows.
  static COrder StockOrder() {
    COrder o;
    o.m_nDealType = 0;
    o.m_nTradeType = 0;
    o.m_nSide = 'B';
    o.m_nCond = 'R';
    o.m_strSymbol = "2330.TW";
    o.m_strSymbolName = "old name";
    o.m_strOrderNo = "A0001";
    o.m_dPrice = 100;
    o.m_nVolume = 5000;
    o.m_nRemainVol = 5000;
    o.m_nOrderTime = static_cast<int32_t>(CTime(2026, 12, 18, 9, 5, 7).GetTime());
    return o;
  }
  // Adds the row to the grid and shows it with its children.
  CXTPReportRecord* Show(CXTPReportRecord* rec) {
    grid->AddRecord(rec);
    grid->Populate();
    CXTPReportRows* rows = grid->GetRows();
    // GetCount is read anew on each pass, so child rows that an expansion adds are visited too.
    for (int i = 0; i < rows->GetCount(); ++i) rows->GetAt(i)->SetExpanded(TRUE);
    return rec;
  }
  CXTPReportRow* RowOf(CXTPReportRecord* rec) {
    CXTPReportRows* rows = grid->GetRows();
    for (int i = 0; i < rows->GetCount(); ++i)
      if (rows->GetAt(i)->GetRecord() == rec) return rows->GetAt(i);
    return nullptr;
  }
  // Asks a record for its colours the way drawing would. The preset foreground RGB(1, 2, 3) would
  // show up if the record left it alone. The call has side effects too: it deselects the row and
  // sets the paint manager's link colour, which the first grid test relies on.
  XTP_REPORTRECORDITEM_METRICS Metrics(CXTPReportRecord* rec, int cell) {
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pControl = grid.get();
    args.pRow = RowOf(rec);
    args.pItem = rec->GetItem(cell);
    XTP_REPORTRECORDITEM_METRICS m;
    m.clrForeground = RGB(1, 2, 3);
    rec->GetItemMetrics(&args, &m);
    return m;
  }
  COLORREF Text(CXTPReportRecord* rec, int cell) { return Metrics(rec, cell).clrForeground; }
  COLORREF Back(CXTPReportRecord* rec, int cell) { return Metrics(rec, cell).clrBackground; }
  static std::string Caption(CXTPReportRecord* rec, int cell) {
    CXTPReportRecordItem* item = rec->GetItem(cell);
    return item ? item->GetCaption(nullptr) : "<none>";
  }
  static double Value(CXTPReportRecord* rec, int cell) {
    auto* n = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, rec->GetItem(cell));
    return n ? n->GetValue() : -999;
  }
  static std::string Str(int id) { return CStrUtil::LoadResourceString(id); }
  // Reads the table at the time of the call, so expectations follow a style change.
  COLORREF C(int index) const { return colors->GetColor(index); }

  CResourceLibrary resources;
  CRecordingWnd parent;
  std::unique_ptr<CQotReportCtrl> grid;
  std::unique_ptr<CStockKey> key;
  ReportColorTablePtr colors = std::make_shared<CReportColorTable>();
};

// The background depends on the row's place in the grid: row 0 takes index 19, row 1 takes 20.
// Deselecting happens while the metrics are asked for, so the selected state is gone after one
// such call.
TEST_F(AuthMatchReportRecTest, RowsColourByParityAndNeverShowASelection) {
  auto* first = Show(new CMatchSortRec(StockOrder(), key.get(), colors));
  auto* second = Show(new CMatchSortRec(StockOrder(), key.get(), colors));
  EXPECT_EQ(Back(first, 0), C(19)) << "index 0 is even";
  EXPECT_EQ(Back(second, 0), C(20));
  CXTPReportRow* row = RowOf(second);
  ASSERT_NE(row, nullptr);
  row->SetSelected(TRUE);
  Metrics(second, 1);
  EXPECT_FALSE(row->IsSelected());
  // The product link is drawn in the product cell's colour (21... of the match-by-order rows).
  Metrics(second, 2);
  EXPECT_EQ(grid->GetPaintManager()->m_clrHyper.GetColor(), C(23));
  // The palette follows the shared table.
  colors->SetStyle(CReportColorTable::kStyleDark);
  EXPECT_EQ(Back(second, 0), colors->GetColor(20));
  // Guards the check above: the two styles must differ at this index, or a stale palette would
  // pass too.
  EXPECT_NE(colors->GetColor(20), CReportColorTable().GetColor(20));
}

TEST_F(AuthMatchReportRecTest, MatchByOrderCellsAndChildRows) {
  COrder o = StockOrder();
  // Volume 5000, matched 1000 and remaining 1000 do not add up, so cell 10 tells whether the row
  // shows the stored rest, 1 lot, or reckons 5 - 1 = 4.
  o.m_nMatchVol = 1000;
  o.m_nRemainVol = 1000;
  o.m_dAvgPrice = 100.5;
  for (int i = 0; i < 3; ++i) {
    COrder c;
    c.m_dAvgPrice = 100 + i;
    c.m_nMatchVol = 1000;
    o.m_childOrders.push_back(c);
  }
  auto* rec = Show(new CMatchSortRec(o, key.get(), colors));
  ASSERT_EQ(rec->GetItemCount(), CMatchSortRec::kCellCount);
  EXPECT_EQ(Caption(rec, 0), "09:05:07");
  EXPECT_EQ(rec->GetItem(0)->GetTooltip(), "2026/12/18 09:05:07");
  EXPECT_EQ(Caption(rec, 2), "TSMC") << "names from the key";
  EXPECT_EQ(rec->GetItem(2)->GetTooltip(), "2330.TW");
  ASSERT_EQ(rec->GetItem(2)->GetHyperlinksCount(), 1);
  EXPECT_EQ(rec->GetItem(2)->GetHyperlinkAt(0)->m_nHyperTextLen, 4);
  EXPECT_EQ(Caption(rec, 3), Str(37203) + Str(37201));
  EXPECT_EQ(Caption(rec, 6), "5");
  EXPECT_EQ(Caption(rec, 7), Str(50350));
  EXPECT_EQ(Caption(rec, 8), "100.50");
  EXPECT_EQ(Caption(rec, 9), "1");
  EXPECT_EQ(Caption(rec, 10), "1") << "what the last fill left working, in lots";
  EXPECT_EQ(Caption(rec, 11), "100.00");
  // The row writes the key's last price into the order it holds: field 48 is 10000, which at 2
  // decimals is 100.0.
  EXPECT_DOUBLE_EQ(static_cast<CMatchSortRec*>(rec)->GetOrder()->m_dCurPrice, 100.0);
  EXPECT_EQ(Caption(rec, 12), "--") << "no trade-source map";

  CXTPReportRecords* childs = rec->GetChilds();
  ASSERT_EQ(childs->GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    CXTPReportRecord* child = childs->GetAt(i);
    // A child row has the full 13 cells, like its parent, but fills just the deal price in cell 8
    // and the matched lots in cell 9.
    ASSERT_EQ(child->GetItemCount(), 13);
    for (int cell = 0; cell < 13; ++cell)
      if (cell != 8 && cell != 9) {
        EXPECT_EQ(Caption(child, cell), "") << i << " " << cell;
      }
    EXPECT_EQ(Caption(child, 8), FormatReportPrice(100 + i, key.get(), "%.2f"));
    EXPECT_EQ(Caption(child, 9), "1");
  }
}

TEST_F(AuthMatchReportRecTest, MatchByOrderWithoutMatchesKeyOrTime) {
  COrder o = StockOrder();
  o.m_nOrderTime = 0;
  auto* rec = Show(new CMatchSortRec(o, nullptr, colors));
  EXPECT_EQ(Caption(rec, 0), "--");
  EXPECT_EQ(Caption(rec, 2), "2330.TW") << "the id is the name without a key";
  EXPECT_EQ(rec->GetItem(2)->GetHyperlinksCount(), 0);
  // Average price and matched volume are 0 here, and their cells stay blank instead of showing 0;
  // the remaining cell still shows 5000 / 1000 = 5 lots.
  EXPECT_EQ(Caption(rec, 8), "") << "no deal price";
  EXPECT_EQ(Caption(rec, 9), "") << "no match";
  EXPECT_EQ(Caption(rec, 10), "5") << "the whole order remains";
  EXPECT_EQ(Caption(rec, 11), "--");
  EXPECT_FALSE(rec->HasChildren());
  o.m_nOrderTime = -5;
  auto* negative = Show(new CMatchSortRec(o, nullptr, colors));
  EXPECT_EQ(Caption(negative, 0), "--");
  EXPECT_EQ(Value(negative, 0), -999) << "a date-time cell, not a number";
}

TEST_F(AuthMatchReportRecTest, OddLotPrefixInRowsAndChildRows) {
  COrder o = StockOrder();
  // With trade type 1 volumes are shown undivided behind the prefix, so 300 stays 300 where a
  // division into lots of 1000 would give 0.
  o.m_nTradeType = 1;  // shares
  o.m_nVolume = 300;
  o.m_nMatchVol = 100;
  o.m_nRemainVol = 150;
  COrder c;
  // The fill's own 50 and the running total differ: volume 300 less remaining 280 is 20. Cell 6 of
  // a merged child shows the first, cell 8 the second.
  c.m_nMatchVol = 50;
  c.m_nVolume = 300;
  c.m_nRemainVol = 280;  // 20 matched up to this fill
  o.m_childOrders.push_back(c);
  const std::string prefix = Str(47099);
  // With an empty prefix the checks below would pass on bare numbers and prove nothing about it.
  ASSERT_FALSE(prefix.empty());
  auto* sort = Show(new CMatchSortRec(o, key.get(), colors));
  EXPECT_EQ(Caption(sort, 6), prefix + "300");
  EXPECT_EQ(Caption(sort, 9), prefix + "100");
  EXPECT_EQ(Caption(sort, 10), prefix + "150");
  EXPECT_EQ(Caption(sort->GetChilds()->GetAt(0), 9), prefix + "50");
  auto* merged = Show(new CMatchTradeMergerRec(o, key.get(), colors));
  EXPECT_EQ(Caption(merged, 3), prefix + "300");
  EXPECT_EQ(Caption(merged->GetChilds()->GetAt(0), 6), prefix + "50");
  EXPECT_EQ(Caption(merged->GetChilds()->GetAt(0), 8), prefix + "20");
}

TEST_F(AuthMatchReportRecTest, MatchByOrderColoursBySideAndCondition) {
  COrder o = StockOrder();
  o.m_nCond = 'I';  // 501
  auto* ioc = Show(new CMatchSortRec(o, key.get(), colors));
  EXPECT_EQ(Text(ioc, 3), C(31));
  EXPECT_EQ(Text(ioc, 5), C(31));
  EXPECT_EQ(Text(ioc, 7), C(35));
  o.m_nCond = 0;
  auto* none = Show(new CMatchSortRec(o, key.get(), colors));
  EXPECT_EQ(Text(none, 3), C(1));
  EXPECT_EQ(Text(none, 5), C(1));
  EXPECT_EQ(Text(none, 7), C(34)) << "0 counts as 500 for the condition colour only";
  o.m_nCond = 'R';
  auto* rod = Show(new CMatchSortRec(o, key.get(), colors));
  EXPECT_EQ(Text(rod, 3), C(29));
  EXPECT_EQ(Text(rod, 12), C(1));
  // Outside the table and without a row the defaults stay.
  XTP_REPORTRECORDITEM_DRAWARGS args;
  args.pItem = rod->GetItem(3);
  auto* rec = static_cast<CMatchSortRec*>(rod);
  EXPECT_EQ(rec->GetItemTextColor(rod->GetItem(3), nullptr, RGB(9, 9, 9)), RGB(9, 9, 9));
  EXPECT_EQ(rec->GetItemTextColor(nullptr, RowOf(rod), RGB(9, 9, 9)), RGB(9, 9, 9));
}

TEST_F(AuthMatchReportRecTest, LimitMarksOnPriceCells) {
  COrder o = StockOrder();
  o.m_dPrice = 110;  // limit up
  auto* up = Show(new CMatchQueryRec(o, key.get(), colors));
  // The mark's background comes from GetColor2, a second set of colours beside GetColor, while the
  // text goes to index 1 of the usual set.
  EXPECT_EQ(Back(up, 4), colors->GetColor2(3));
  EXPECT_EQ(Text(up, 4), C(1));
  EXPECT_EQ(Back(up, 3), C(56)) << "other cells keep the row background";
  EXPECT_EQ(Text(up, 3), C(58));
  o.m_dPrice = 90;
  auto* down = Show(new CMatchQueryRec(o, key.get(), colors));
  EXPECT_EQ(Back(down, 4), colors->GetColor2(4));
  EXPECT_EQ(Back(down, 4) == Back(down, 3), false);
  o.m_dPrice = 100;
  auto* plain = Show(new CMatchQueryRec(o, key.get(), colors));
  EXPECT_EQ(Back(plain, 4), C(56)) << "third row: even";
  EXPECT_EQ(Text(plain, 4), C(58));
}

TEST_F(AuthMatchReportRecTest, MatchQueryQuoteColumns) {
  COrder o = StockOrder();
  o.m_report.dMatchAmount = 500000.0;
  auto* rec = Show(new CMatchQueryRec(o, key.get(), colors));
  ASSERT_EQ(rec->GetItemCount(), CMatchQueryRec::kCellCount);
  EXPECT_EQ(Caption(rec, 0), "A0001");
  EXPECT_DOUBLE_EQ(Value(rec, 5), 500000.0);
  EXPECT_EQ(Caption(rec, 7), "100.00");
  std::string change;
  // The change is compared with the key's own text for field 78, so this test does not fix how the
  // key formats it. The row also stores the number in that text in m_var1.
  key->GetFieldString(78, change);
  EXPECT_EQ(Caption(rec, 8), change);
  EXPECT_DOUBLE_EQ(boost::get<double>(static_cast<CMatchQueryRec*>(rec)->GetOrder()->m_var1),
                   std::atof(change.c_str()));
  EXPECT_EQ(Text(rec, 8), C(60)) << "price up";

  // Without a key the quote cells fall back: -- for price and change, 0 for the number in cell 9,
  // and index 1 for their text, as no change is known.
  auto* bare = Show(new CMatchQueryRec(o, nullptr, colors));
  EXPECT_EQ(Caption(bare, 7), "--");
  EXPECT_EQ(Caption(bare, 8), "--");
  EXPECT_EQ(Value(bare, 9), 0);
  EXPECT_EQ(boost::get<int>(static_cast<CMatchQueryRec*>(bare)->GetOrder()->m_var2), 0);
  for (int cell : {7, 8, 9}) EXPECT_EQ(Text(bare, cell), C(1)) << cell;
}

TEST_F(AuthMatchReportRecTest, MergedTradeTimesAndChildren) {
  COrder o = StockOrder();
  // A missing time looks different by level: a space on the order row, -- on its child. Zeros
  // differ too: cell 10 is empty on the order row and 0 on the child.
  o.m_nOrderTime = 0;
  COrder c;
  o.m_childOrders.push_back(c);
  auto* rec = Show(new CMatchTradeMergerRec(o, key.get(), colors));
  ASSERT_EQ(rec->GetItemCount(), CMatchTradeMergerRec::kCellCount);
  EXPECT_EQ(Caption(rec, 11), " ");
  EXPECT_EQ(Caption(rec, 10), "") << "blank when zero";
  CXTPReportRecord* child = rec->GetChilds()->GetAt(0);
  ASSERT_EQ(child->GetItemCount(), 13);
  EXPECT_EQ(Caption(child, 11), "--");
  EXPECT_EQ(Caption(child, 10), "0") << "child cells are not blank when zero";
  EXPECT_EQ(Caption(child, 6), "0");
}

TEST_F(AuthMatchReportRecTest, TradeSourceNamesFromTheHub) {
  CStockMgr hub;
  // Map 0 serves stock rows and map 1 futures rows. The same stock order goes into both rows
  // below, so the map is chosen by the kind of row and not by the order's deal type.
  hub.SetTradeSources(0, {{"W", "Web"}});
  hub.SetTradeSources(1, {{"W", "Futures web"}});
  g_pStockMgr = &hub;
  COrder o = StockOrder();
  o.m_strTradeSource = "W";
  auto* stock = Show(new CMatchSortRec(o, key.get(), colors));
  EXPECT_EQ(Caption(stock, 12), "Web");
  auto* fut = Show(new CMatchFutOptQueryRec(o, key.get(), nullptr, colors));
  EXPECT_EQ(Caption(fut, 13), "Futures web");
  o.m_strTradeSource = "X";
  auto* unknown = Show(new CMatchSortRec(o, key.get(), colors));
  EXPECT_EQ(Caption(unknown, 12), "--");
  std::string name;
  EXPECT_FALSE(hub.GetTradeName(2, "W", name)) << "only maps 0 and 1";
  // The hub is a local object behind a global pointer, so the records are removed and the pointer
  // cleared before it goes out of scope.
  grid->GetRecords()->RemoveAll();
  g_pStockMgr = nullptr;
}

// ---- Futures and options ----

COrder FutOrder() {
  // A sell of 10 at 100 with condition 500. Futures and options rows show volumes as they stand,
  // without the division into lots.
  COrder o;
  o.m_nDealType = 1;
  o.m_nSide = 'S';
  o.m_nCond = 'R';
  o.m_strSymbol = "TXF.TW";
  o.m_strOrderNo = "F01";
  o.m_dPrice = 100;
  o.m_nVolume = 10;
  return o;
}

TEST_F(AuthMatchReportRecTest, FutOptPlainRowCells) {
  COrder o = FutOrder();
  // Price type 4 is a market order: cell 6 shows a text in place of a price, and its sort value is
  // 0 though m_dPrice is 100.
  o.m_nPriceType = 4;
  o.m_nOffset = 1;
  o.m_nCond = 'F';
  o.m_nMatchVol = 2;
  o.m_nRemainVol = 8;
  COrder c = o;  // the fill is its own first child
  c.m_dAvgPrice = 0;
  o.m_childOrders.push_back(c);
  auto* rec = Show(new CMatchFutOptQueryRec(o, key.get(), nullptr, colors));
  ASSERT_EQ(rec->GetItemCount(), CMatchFutOptQueryRec::kCellCount);
  EXPECT_EQ(Caption(rec, 3), Str(37202));
  EXPECT_EQ(Caption(rec, 4), Str(50356));
  EXPECT_EQ(Caption(rec, 6), Str(37229));
  EXPECT_EQ(Value(rec, 6), 0) << "a market price sorts as 0";
  EXPECT_EQ(Caption(rec, 11), "8") << "what the fill left working, not 10 - 2 - 2";
  EXPECT_EQ(Text(rec, 8), C(35)) << "condition 502";
  CXTPReportRecord* child = rec->GetChilds()->GetAt(0);
  ASSERT_EQ(child->GetItemCount(), 14);
  EXPECT_EQ(Caption(child, 9), "") << "no deal price";
  EXPECT_EQ(Caption(child, 10), "2");
}

TEST_F(AuthMatchReportRecTest, FutOptCombinationLegRows) {
  // One decimal place against the first key's two lets a caption reveal which key formatted it:
  // 101 shows as 101.0 or 101.00.
  CStockKey leg2("TXF2.TW", 2, 0);
  leg2.SetName("Leg two");
  leg2.SetDecimalPt(1);
  leg2.SetQuoteValid(true);
  leg2.SetField(48, 995);  // 99.5
  COrder o = FutOrder();
  o.m_nDealType = 6;
  o.m_strLeg2Symbol = "TXF2.TW";
  o.m_nMatchVol = 4;
  o.m_nRemainVol = 6;
  // Slot 1 of the order holds the combination's side. It is 'B' while m_nSide is 'S', so cell 3
  // shows which of the two is read. In the fills below, slot 1 holds the side of that fill.
  SetReportRecordInt(o, 1, 'B');
  for (int side : {'S', 'B', 'S'}) {
    COrder c;
    c.m_nMatchVol = 2;
    c.m_dAvgPrice = 101;
    SetReportRecordInt(c, 1, side);
    o.m_childOrders.push_back(c);
  }
  // One child: the second-leg row only.
  COrder one = o;
  one.m_childOrders.resize(1);
  auto* single = Show(new CMatchFutOptQueryRec(one, key.get(), &leg2, colors));
  ASSERT_EQ(single->GetChilds()->GetCount(), 1);
  EXPECT_EQ(Caption(single, 11), "6") << "what the fill left working";

  auto* rec = Show(new CMatchFutOptQueryRec(o, key.get(), &leg2, colors));
  EXPECT_EQ(Caption(rec, 3), Str(37201)) << "the combination side";
  CXTPReportRecords* childs = rec->GetChilds();
  ASSERT_EQ(childs->GetCount(), 3);
  // Child rows alternate between the legs, beginning with the second: places 0 and 2 use the
  // second leg's key and place 1 the first. The order of m_childOrders therefore decides which leg
  // a fill is shown under.
  auto* second = static_cast<CMatchFutOptQueryRec*>(childs->GetAt(0));
  EXPECT_EQ(second->GetStockKey(), &leg2);
  EXPECT_EQ(Caption(second, 2), "Leg two");
  EXPECT_EQ(second->GetItem(2)->GetTooltip(), "TXF2.TW");
  EXPECT_EQ(second->GetItem(2)->GetHyperlinksCount(), 1);
  EXPECT_EQ(Caption(second, 3), Str(37202)) << "the first child's side";
  EXPECT_EQ(Caption(second, 9), "101.0") << "in the second leg's decimals";
  EXPECT_EQ(Caption(second, 12), "99.5");
  EXPECT_DOUBLE_EQ(Value(second, 12), 99.5);
  EXPECT_EQ(static_cast<CMatchFutOptQueryRec*>(childs->GetAt(1))->GetStockKey(), key.get());
  EXPECT_EQ(static_cast<CMatchFutOptQueryRec*>(childs->GetAt(2))->GetStockKey(), &leg2);
  EXPECT_EQ(Caption(childs->GetAt(1), 9), "101.00");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(childs->GetAt(i)->GetItemCount(), 14);
  // Cells 3 and 9 colour by the side of the child at the row's place.
  EXPECT_EQ(Text(childs->GetAt(1), 9), C(36)) << "second child buys";
  EXPECT_EQ(Text(childs->GetAt(2), 9), C(37)) << "third child sells";

  // Without a second-leg key the row stays, with the id as its text.
  auto* bare = Show(new CMatchFutOptQueryRec(o, key.get(), nullptr, colors));
  auto* bareLeg = bare->GetChilds()->GetAt(0);
  EXPECT_EQ(Caption(bareLeg, 2), "TXF2.TW");
  EXPECT_EQ(bareLeg->GetItem(2)->GetHyperlinksCount(), 0);
  EXPECT_EQ(Caption(bareLeg, 12), "--");
  EXPECT_EQ(Value(bareLeg, 12), 0);
  // Without child orders: no children, whatever the keys.
  COrder lone = o;
  lone.m_childOrders.clear();
  auto* alone = Show(new CMatchFutOptQueryRec(lone, key.get(), &leg2, colors));
  EXPECT_FALSE(alone->HasChildren());
}

TEST_F(AuthMatchReportRecTest, FutOptSymbolsOfType6TakeNoLimitMarks) {
  COrder o = FutOrder();
  // 110 is the key's upper limit, so a mark is due unless the symbol type rules it out. The type
  // is changed after the first row's colours have been read.
  o.m_dPrice = 110;
  auto* marked = Show(new CMatchFutOptQueryRec(o, key.get(), nullptr, colors));
  EXPECT_EQ(Back(marked, 6), colors->GetColor2(3));
  key->SetSymbolType(6);
  auto* type6 = Show(new CMatchFutOptQueryRec(o, key.get(), nullptr, colors));
  EXPECT_EQ(Back(type6, 6), C(177));
  EXPECT_EQ(Text(type6, 6), C(182)) << "sell ROD, not the limit text";
}

// ---- Positions and financing ----

TEST_F(AuthMatchReportRecTest, FinancingRowsRatioAndColours) {
  COrder o = StockOrder();
  // 2000 shares at 50.00 are worth 100000 and slot 4 is 60000, hence 166.67 percent in cell 7.
  // Slot 11 is a real and goes straight into cell 6 as a percentage.
  o.m_nOrderType = 5;
  o.m_nMatchVol = 2000;
  o.m_dAvgPrice = 48;
  SetReportRecordInt(o, 4, 60000);
  SetReportRecordReal(o, 11, 60.0);
  key->SetField(48, 5000);  // 50.00
  auto* margin = Show(new CFinanceQueryPreRec(o, key.get(), colors));
  ASSERT_EQ(margin->GetItemCount(), CFinanceQueryPreRec::kCellCount);
  EXPECT_EQ(Caption(margin, 1), Str(37158));
  EXPECT_EQ(Caption(margin, 2), "2");
  EXPECT_EQ(Caption(margin, 3), "2026/12/18");
  EXPECT_EQ(Caption(margin, 6), "60.00%");
  EXPECT_EQ(Caption(margin, 7), "166.67%");
  EXPECT_EQ(Caption(margin, 8), "50.00");
  EXPECT_EQ(Text(margin, 0), C(165));
  EXPECT_EQ(Back(margin, 8), C(163)) << "no limit marks";

  o.m_nOrderType = 6;
  // For type 6 slots 4 and 7 are summed: (40000 + 90000) / 100000 is 130 percent. Slot 4 has to be
  // written over, since o still has the 60000 of the row before.
  SetReportRecordInt(o, 4, 40000);
  SetReportRecordInt(o, 7, 90000);
  auto* shortSale = Show(new CFinanceDetailPreRec(o, key.get(), colors));
  ASSERT_EQ(shortSale->GetItemCount(), CFinanceDetailPreRec::kCellCount);
  EXPECT_EQ(Caption(shortSale, 3), "48.00");
  EXPECT_EQ(Caption(shortSale, 8), "130.00%");
  EXPECT_EQ(Text(shortSale, 9), C(166));
  auto* noKey = Show(new CFinanceDetailPreRec(o, nullptr, colors));
  EXPECT_EQ(Caption(noKey, 8), "") << "no price, no market value";

  o.m_nOrderType = 0;
  auto* cash = Show(new CFinanceQueryPreRec(o, key.get(), colors));
  EXPECT_EQ(Caption(cash, 1), "");
  EXPECT_EQ(Caption(cash, 7), "");
  for (int cell = 0; cell < 9; ++cell) EXPECT_EQ(Text(cash, cell), C(1)) << cell;
}

TEST_F(AuthMatchReportRecTest, PositionRowsShowEverySlot) {
  COrder o = StockOrder();
  o.m_strSymbol = "2330";
  // These are the slots in the order of cells 3 to 18. Slots 6, 12 and 18 are passed over, so a
  // cell cannot be found from its slot by a fixed offset: slot 5 is in cell 7, slot 7 in cell 8.
  const int slots[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 19};
  // The values differ from slot to slot, so swapped cells would show. Slot 4 gets 0 to check that
  // a zero is printed here and not left blank.
  for (int i = 0; i < 16; ++i) SetReportRecordInt(o, slots[i], i == 3 ? 0 : 100 + i);
  SetReportRecordInt(o, 6, 999);  // not shown
  auto* rec = Show(new CStoreQueryRec(o, nullptr, colors));
  ASSERT_EQ(rec->GetItemCount(), CStoreQueryRec::kCellCount);
  EXPECT_EQ(Caption(rec, 0), "2330") << "an id without exchange is its own text";
  EXPECT_EQ(Caption(rec, 2), "--");
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(Caption(rec, 3 + i), i == 3 ? "0" : std::to_string(100 + i)) << i;
  EXPECT_EQ(Text(rec, 1), C(1)) << "no key: no change colour";
  EXPECT_EQ(Text(rec, 5), C(144));
  // With a key, field 78 is above zero, so cell 1 takes the rising index 145. This is row 1, and
  // 143 is the background of an odd row.
  auto* keyed = Show(new CStoreQueryRec(StockOrder(), key.get(), colors));
  EXPECT_EQ(Text(keyed, 1), C(145));
  EXPECT_EQ(Back(keyed, 1), C(143));
}

}  // namespace
