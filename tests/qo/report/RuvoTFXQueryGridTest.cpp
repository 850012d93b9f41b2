// The rules the futures and options query pages share: the product-kind filter, the two rows of
// a spread, the sort over records, the merge of matches and the summary's totals, and the texts
// of the order page's cells.

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "qo/report/RuvoTFXQueryGrid.h"
#include "qo/report/RuvoTFXQueryGridView.h"
#include "qo/report/ViewRuvoTFXQueryOrder.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "support/ResourceLibrary.h"
#include "win/Module.h"

namespace {

// Builds order and match records by hand and runs the pages' shared rules on them without opening
// a page. The records go by pointer into a row array, which lays them out as rows and is then
// given sort entries; the rows have to be built before they are read, and the records must stay
// alive as long as the array uses them. Merging, totals, filters and cell texts are called
// directly on single records or orders. Expected words come from the string table, so the fixture
// loads the resources before each test and unloads them after it.
NXP_TFX_QUERYORDER_RECORD TfxOrderRecord(const char* orderNo, const char* symbol,
                                      const char* symbol2 = "", int side = 'B') {
  NXP_TFX_QUERYORDER_RECORD r{};
  std::strncpy(r.order.szAccount, "A987654321-F", sizeof r.order.szAccount - 1);
  std::strncpy(r.order.szOrderNo, orderNo, sizeof r.order.szOrderNo - 1);
  std::strncpy(r.order.szSymbol, symbol, sizeof r.order.szSymbol - 1);
  std::strncpy(r.szSymbol2, symbol2, sizeof r.szSymbol2 - 1);
  r.order.nSide = side;
  // The second leg takes the opposite side: 'B' gives 'S', and whatever else is passed gives 'B'.
  // It is filled in even when symbol2 is empty, so a single order carries a second side as well;
  // the second symbol is what makes a spread here.
  r.nSide2 = side == 'B' ? 'S' : 'B';
  r.order.nQtyOriginal = r.order.nQtyCurrent = 2;
  return r;
}

// The zeroed record leaves the last byte of each text field at '\0'. The copies rely on that,
// because strncpy writes no terminator when the text fills the size minus one characters it may
// take.
NXP_TFX_QUERYMATCH_RECORD TfxMatchRecord(const char* symbol, int side, int qty, double price,
                                      const char* symbol2 = "") {
  NXP_TFX_QUERYMATCH_RECORD r{};
  std::strncpy(r.match.szAccount, "A987654321-F", sizeof r.match.szAccount - 1);
  std::strncpy(r.match.szSymbol, symbol, sizeof r.match.szSymbol - 1);
  std::strncpy(r.szSymbol2, symbol2, sizeof r.szSymbol2 - 1);
  r.match.nSide = side;
  r.match.nQty = qty;
  r.match.dPrice = price;
  return r;
}

class RuvoTFXQueryGridTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(resources.Load()); }
  void TearDown() override { resources.Unload(); }
  CResourceLibrary resources;
};

TEST_F(RuvoTFXQueryGridTest, TheProductKindLetsItsRecordsThroughAndAllLetsEveryRecordThrough) {
  struct Case {
    int selected;
    int tradeType;
    const char* symbol;
    const char* symbol2;
    bool passes;
  } cases[] = {
      {kTFXKindAll, 0, "FITX00", "", true},
      {kTFXKindAll, 0, "TXO22600L6", "TXO22800L6", true},
      {kTFXKindFutures, 0, "FITX00", "", true},
      {kTFXKindFutures, 0, "TXO22600L6", "", false},
      {kTFXKindOptions, 0, "TXO22600L6", "", true},
      {kTFXKindFutSpread, 0, "FITX00", "FITX01", true},
      {kTFXKindOptSpread, 0, "TXO22600L6", "TXO22800L6", true},
      {kTFXKindOptSpread, 0, "FITX00", "FITX01", false},
      // A trade type the broker gives decides over the legs.
      {kTFXKindOptions, kTFXKindOptions, "FITX00", "", true},
      // No selection lets nothing through.
      {-1, 0, "FITX00", "", false},
  };
  // With a trade type of 0 the kind is worked out from the symbols, and a second symbol makes it a
  // spread: FITX00 with FITX01 passes the futures spread filter and fails the options spread one.
  for (const Case& c : cases)
    EXPECT_EQ(TFXProductPasses(c.selected, TFXRecordKind(c.tradeType, c.symbol, c.symbol2)),
              c.passes)
        << c.selected << " " << c.symbol << " " << c.symbol2;
  // The combo's entries: every kind first; a refill keeps an entry above the first.
  ASSERT_EQ(GetTFXProductEntries().size(), 5u);
  EXPECT_EQ(GetTFXProductEntries()[0].nKind, kTFXKindAll);
  EXPECT_EQ(SelectTFXProductEntry(3, 5), 3);
  EXPECT_EQ(SelectTFXProductEntry(0, 5), 0);
  // The arguments are the entry selected before and the number of entries now. Entry 3 of 5 is
  // kept, -1 and 7 fall back to the first entry, and an empty list gives -1, which is no
  // selection.
  EXPECT_EQ(SelectTFXProductEntry(-1, 5), 0);
  EXPECT_EQ(SelectTFXProductEntry(7, 5), 0);
  EXPECT_EQ(SelectTFXProductEntry(2, 0), -1);
}

TEST_F(RuvoTFXQueryGridTest, ASpreadShowsTwoRowsAndTheSortRunsOverRecords) {
  const std::vector<NXP_TFX_QUERYORDER_RECORD> answer = {
      TfxOrderRecord("B1", "FITX00"), TfxOrderRecord("B2", "FITX00", "FITX01"),
      TfxOrderRecord("B3", "FITX00")};
  CRuvoTFXRows<NXP_TFX_QUERYORDER_RECORD> rows;
  // The array stores the address and not a copy, as the comparisons with &answer[2] below show. A
  // vector that grew while the rows are in use would leave these pointers dangling.
  for (const auto& r : answer) rows.Append(&r);
  rows.BuildRows();
  ASSERT_EQ(rows.GetRecordCount(), 3);
  ASSERT_EQ(rows.GetRowCount(), 4);
  // Rows 0 to 3 hold B1, B2 leg 0, B2 leg 1 and B3. The two middle rows share one record pointer,
  // so a caller needs the leg to tell them apart.
  EXPECT_EQ(rows.LegOfRow(1), 0);
  EXPECT_EQ(rows.LegOfRow(2), 1);
  EXPECT_EQ(rows.RecordOfRow(1), rows.RecordOfRow(2));
  EXPECT_EQ(rows.RecordOfRow(3), &answer[2]);
  // Rows outside the array have no record (their cells are empty).
  EXPECT_EQ(rows.RecordOfRow(4), nullptr);
  EXPECT_EQ(rows.RecordOfRow(-1), nullptr);
  // A sorted position counts records, not rows: row 3 is B3, the third record, so its position is
  // 2 although three rows stand above it.
  EXPECT_EQ(rows.SortedPositionOfRow(3), 2);
  EXPECT_EQ(rows.SortedPositionOfRow(9), -1);

  // The base makes one entry per row; the sort takes each record once, equal keys in record
  // order, and keeps a spread's legs together.
  auto entries = [&](std::vector<double> keys) {
    // Keys are looked up by record number, which follows the append order even after a sort, so
    // the same list {2, 1, 2} fits each call. Both rows of the spread B2 get its key 1.
    std::vector<RuvoSortEntry> out;
    for (int row = 0; row < rows.GetRowCount(); ++row)
      out.push_back({row, keys[static_cast<std::size_t>(rows.RowAt(row)->nRecord)], {}});
    return out;
  };
  // Descending, the keys 2, 1, 2 give B1, B3 and then both legs of B2. Equal keys keep record
  // order in this direction too, so the result is not the ascending order read backwards: that one
  // is B2, B1, B3.
  rows.SetSort(TFXRecordSortEntries(rows, entries({2, 1, 2})), -1);
  ASSERT_EQ(rows.GetRowCount(), 4);
  EXPECT_EQ(rows.RecordOfRow(0), &answer[0]);
  EXPECT_EQ(rows.RecordOfRow(1), &answer[2]);
  EXPECT_EQ(rows.RecordOfRow(2), &answer[1]);
  EXPECT_EQ(rows.LegOfRow(3), 1);
  EXPECT_EQ(rows.SortedPositionOfRow(1), 1);
  rows.SetSort(TFXRecordSortEntries(rows, entries({2, 1, 2})), 1);
  EXPECT_EQ(rows.RecordOfRow(0), &answer[1]);
  EXPECT_EQ(rows.RecordOfRow(2), &answer[0]);
  EXPECT_EQ(rows.RecordOfRow(3), &answer[2]);
  // A header without a direction shows the answer's order.
  rows.SetSort(TFXRecordSortEntries(rows, entries({2, 1, 2})), 0);
  // The entries handed over with direction 0 are not kept, so an empty sort means that the rows
  // stand in append order.
  EXPECT_TRUE(rows.GetSort().empty());
  EXPECT_EQ(rows.RecordOfRow(0), &answer[0]);
  EXPECT_EQ(rows.RecordOfRow(3), &answer[2]);
}

TEST_F(RuvoTFXQueryGridTest, MatchesMergeByKeyWithTheWeightedPriceAndCountInTheTotals) {
  NXP_TFX_QUERYMATCH_RECORD group = TfxMatchRecord("FITX00", 'B', 1, 22000);
  const NXP_TFX_QUERYMATCH_RECORD later = TfxMatchRecord("FITX00", 'B', 3, 22004);
  // The key leaves out quantity and price, which differ here, and takes in side and symbol, so a
  // buy does not merge into a sell, nor one symbol into another.
  EXPECT_EQ(TFXMatchMergeKey(group), TFXMatchMergeKey(later));
  EXPECT_NE(TFXMatchMergeKey(group), TFXMatchMergeKey(TfxMatchRecord("FITX00", 'S', 1, 22000)));
  EXPECT_NE(TFXMatchMergeKey(group), TFXMatchMergeKey(TfxMatchRecord("FITX01", 'B', 1, 22000)));
  // The first argument is changed in place: (1 x 22000 + 3 x 22004) / 4 = 22003, where a plain
  // mean would give 22002.
  MergeTFXMatchInto(group, later);
  EXPECT_EQ(group.match.nQty, 4);
  EXPECT_DOUBLE_EQ(group.match.dPrice, 22003);

  TFXMatchTotals totals;
  totals.Add(TfxMatchRecord("FITX00", 'B', 2, 1));
  totals.Add(TfxMatchRecord("FITX00", 'S', 5, 1));
  EXPECT_EQ(totals.dBought, 2);
  EXPECT_EQ(totals.dSold, 5);
  // A spread counts on both sides.
  totals.Add(TfxMatchRecord("FITX00", 'B', 3, 1, "FITX01"));
  // The spread of 3 carries side 'B', yet it raises bought from 2 to 5 and sold from 5 to 8.
  EXPECT_EQ(totals.dBought, 5);
  EXPECT_EQ(totals.dSold, 8);

  // Negative zero equals zero, but ordinary number formatting would print it with a minus sign, so
  // its text is checked apart.
  EXPECT_EQ(FormatTFXTotal(-0.0), "0");
  EXPECT_EQ(FormatTFXTotal(0), "0");
  EXPECT_EQ(FormatTFXTotal(1234567), "1,234,567");
  EXPECT_EQ(FormatTFXTotal(999), "999");
}

TEST_F(RuvoTFXQueryGridTest, TheOrderPagesCellsFollowTheOrdersPriceTypeTimesAndLeg) {
  COrder o;
  o.m_nSide = NX_SIDE_BUY;
  o.m_nLeg2Side = NX_SIDE_SELL;
  o.m_strSymbol = "FITX00";
  o.m_strLeg2Symbol = "FITX01";
  o.m_nPriceDecimals = 1;
  o.m_nVolume = 5;
  o.m_nMatchVol = 2;
  o.m_strStatusText = "working";
  o.m_nStatusKind = 1;
  struct PriceCase {
    int priceType;
    double price;
    std::string text;
  } prices[] = {
      {NX_PT_LIMIT, 22000, "22000.0"},
      {NX_PT_MARKET, 0, win::LoadStringText(37229)},
      {NX_PT_MARKET, 22000, "22000.0"},
      {NX_PT_MARKET_RANGE, 0, win::LoadStringText(37232)},
      {NX_PT_MARKET_RANGE, 22000, win::LoadStringText(37232) + " 22000.0"},
  };
  // A market order shows its word only while the price is 0; with 22000 it shows the number as a
  // limit order does. A market range order keeps its word and puts the price behind it.
  for (const PriceCase& c : prices) {
    o.m_nPriceType = c.priceType;
    o.m_dPrice = c.price;
    EXPECT_EQ(GetTFXOrderCellText(o, TFX_ORDER_COL_PRICE, 0, nullptr), c.text) << c.priceType;
  }

  const std::time_t first = 1767225600;  // 2026/01/01 08:00:00 in Taipei
  struct TimeCase {
    int32_t first;
    int32_t second;
    std::time_t shown;
  } times[] = {{static_cast<int32_t>(first), 0, first},
               {static_cast<int32_t>(first), static_cast<int32_t>(first - 60), first},
               {static_cast<int32_t>(first), static_cast<int32_t>(first + 60), first + 60},
               {0, static_cast<int32_t>(first), 0}};
  // The second time is shown only when it is later than the first: 60 seconds earlier is ignored,
  // 60 seconds later wins. Without a first time the second is not used either, and the cell shows
  // the text of time 0.
  for (const TimeCase& c : times) {
    o.m_nOrderTime = c.first;
    o.m_nTime2 = c.second;
    EXPECT_EQ(GetTFXOrderCellText(o, TFX_ORDER_COL_TIME, 0, nullptr), TFXTimeText(c.shown))
        << c.first << " " << c.second;
  }
  EXPECT_EQ(TFXTimeText(first), "2026/01/01 08:00:00");

  // Leg 1 shows the second leg's side and symbol and nothing of the order's state.
  EXPECT_EQ(GetTFXOrderCellText(o, TFX_ORDER_COL_SIDE, 0, nullptr), win::LoadStringText(37143));
  EXPECT_EQ(GetTFXOrderCellText(o, TFX_ORDER_COL_SIDE, 1, nullptr), win::LoadStringText(37144));
  EXPECT_EQ(GetTFXOrderCellText(o, TFX_ORDER_COL_SYMBOL, 1, nullptr), "FITX01");
  // The remainder is 5 ordered less 2 matched. It belongs to the whole order, so leg 1 leaves it
  // empty and a spread does not show it twice.
  EXPECT_EQ(GetTFXOrderCellText(o, TFX_ORDER_COL_REMAIN, 0, nullptr), "3");
  EXPECT_EQ(GetTFXOrderCellText(o, TFX_ORDER_COL_REMAIN, 1, nullptr), "");
  EXPECT_EQ(GetTFXOrderCellText(o, TFX_ORDER_COL_STATE, 1, nullptr), "");
  o.m_nMatchVol = 0;
  EXPECT_EQ(GetTFXOrderCellText(o, TFX_ORDER_COL_MATCHED, 0, nullptr), "--");
  // The trade kind is the order's open or close mark.
  o.m_nOffset = 1;
  EXPECT_EQ(GetTFXOrderCellText(o, TFX_ORDER_COL_KIND, 0, nullptr), win::LoadStringText(37277));
  EXPECT_EQ(GetTFXOrderCellText(o, TFX_ORDER_COL_KIND, 1, nullptr), "");
  // A state that is no plain text shows red.
  COLORREF color = 0;
  // The kind was 1 up to here. The colour starts at 0, which is black, so the red has to come from
  // the call.
  o.m_nStatusKind = 0;
  GetTFXOrderCellText(o, TFX_ORDER_COL_STATE, 0, &color);
  EXPECT_EQ(color, RGB(255, 0, 0));
  // The trading date with its session.
  o.m_nTDate = 20260102;
  o.m_nSession = 1;
  EXPECT_EQ(GetTFXOrderCellText(o, TFX_ORDER_COL_DATE, 0, nullptr),
            "2026/01/02 " + win::LoadStringText(61431));
  // Session 2 adds no name, but the space after the date stays in the text.
  o.m_nSession = 2;
  EXPECT_EQ(GetTFXOrderCellText(o, TFX_ORDER_COL_DATE, 0, nullptr), "2026/01/02 ");
}

TEST_F(RuvoTFXQueryGridTest, TheStateFilterKeepsOpenOrFinishedOrders) {
  NXP_TFX_QUERYORDER_RECORD working = TfxOrderRecord("B1", "FITX00");
  working.order.nState = 10;
  NXP_TFX_QUERYORDER_RECORD matched = TfxOrderRecord("B2", "FITX00");
  matched.order.nState = 50;
  matched.order.nQtyMatched = 2;
  for (int state : {kTFXStateAll, kTFXStateOpen, kTFXStateDone}) {
    // Each order fails just the filter opposite to it: state 10 with nothing matched counts as
    // open, state 50 with 2 of 2 matched as finished.
    EXPECT_EQ(TFXOrderPassesState(working, state), state != kTFXStateDone) << state;
    EXPECT_EQ(TFXOrderPassesState(matched, state), state != kTFXStateOpen) << state;
  }
  // The futures pages' requery broadcast: code 2 only, for the shown view, from another window.
  EXPECT_TRUE(CViewRuvoTFXQueryGrid::AcceptsRequery(false, false, false, 0, 0));
  // This accepted call is the base for the four refused ones after it, each of which differs from
  // it in a single argument. With the first argument false, as in the call before, even code 0
  // gets through.
  EXPECT_TRUE(CViewRuvoTFXQueryGrid::AcceptsRequery(true, true, false, 2, 4));
  EXPECT_FALSE(CViewRuvoTFXQueryGrid::AcceptsRequery(true, true, false, 1, 4));
  EXPECT_FALSE(CViewRuvoTFXQueryGrid::AcceptsRequery(true, true, true, 2, 4));
  EXPECT_FALSE(CViewRuvoTFXQueryGrid::AcceptsRequery(true, false, false, 2, 4));
  EXPECT_FALSE(CViewRuvoTFXQueryGrid::AcceptsRequery(true, true, false, 2, 3));
}

}  // namespace
