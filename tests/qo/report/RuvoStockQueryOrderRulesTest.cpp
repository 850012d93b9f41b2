// The stock order page's rows over its kept answer: the filters, checks, the merge of a noticed
// order and the sort index; and the texts and keys of its columns.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qo/report/RuvoStockQueryOrderRules.h"
#include "qo/report/StockQueryRules.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "win/Module.h"
#include "support/ResourceLibrary.h"

namespace {

constexpr int kWorking = 10;
constexpr int kCancelled = 40;

NXP_QUERYORDER_RECORD Rec(const char* orderNo, int side, int state, int ordered, int matched,
                          int cancelled, int actions, double price = 600) {
  NXP_QUERYORDER_RECORD r{};
  std::strncpy(r.szAccount, "A12345-07", sizeof r.szAccount - 1);
  std::strncpy(r.szSymbol, "2330", sizeof r.szSymbol - 1);
  std::strncpy(r.szOrderNo, orderNo, sizeof r.szOrderNo - 1);
  r.nTradeType = NX_TT_NORMAL;
  r.nSide = side;
  r.nState = state;
  r.nQtyOriginal = ordered;
  r.nQtyCurrent = ordered - cancelled;
  r.nQtyMatched = matched;
  r.nQtyCancelled = cancelled;
  r.nQtyRemain = ordered - matched - cancelled;
  r.nActions = actions;
  r.dPrice = price;
  r.nCond = 'R';
  return r;
}

std::vector<std::string> Shown(const CRuvoStockOrderRows& rows) {
  std::vector<std::string> out;
  for (int i = 0; i < rows.GetRowCount(); ++i) out.push_back(rows.RecordAt(i)->szOrderNo);
  return out;
}

using Names = std::vector<std::string>;

class RuvoStockQueryOrderRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rows.SetAnswer({Rec("A0001", 'B', kWorking, 3, 0, 0, 7),
                    Rec("A0002", 'S', kWorking, 2, 1, 1, 0),  // open but all taken
                    Rec("A0003", 'S', kWorking, 5, 1, 0, 7, 580),
                    Rec("A0004", 'B', kCancelled, 1, 0, 1, 0)});
  }
  CRuvoStockOrderRows rows;
};

TEST_F(RuvoStockQueryOrderRulesTest, FiltersChecksAndRowPositions) {
  struct Case {
    const char* name;
    int kind, state;
    Names want;
  } cases[] = {
      {"every kind, every state", kStockAllTradeKinds, kStockStateAll,
       {"A0001", "A0002", "A0003", "A0004"}},
      {"open: matched plus cancelled equal to the ordered is not open", kStockAllTradeKinds,
       kStockStateOpen, {"A0001", "A0003"}},
      {"closed", kStockAllTradeKinds, kStockStateClosed, {"A0004"}},
      {"board lots", NX_TT_NORMAL, kStockStateAll, {"A0001", "A0002", "A0003", "A0004"}},
      {"odd lots: none", NX_TT_ODD, kStockStateAll, {}},
      {"no kind selected keeps nothing", -1, kStockStateAll, {}},
  };
  for (const Case& c : cases) {
    rows.Fill(c.kind, c.state);
    EXPECT_EQ(Shown(rows), c.want) << c.name;
  }
  EXPECT_EQ(rows.GetKeptCount(), 4);

  rows.Fill(kStockAllTradeKinds, kStockStateAll);
  // Only cancellable rows take a check; buy and sell selection clear the other side.
  rows.CheckAll(true);
  EXPECT_TRUE(rows.IsChecked(0));
  EXPECT_FALSE(rows.IsChecked(1));
  EXPECT_TRUE(rows.IsChecked(2));
  rows.CheckSide('S');
  EXPECT_FALSE(rows.IsChecked(0));
  EXPECT_TRUE(rows.IsChecked(2));
  rows.Toggle(1);  // not cancellable
  EXPECT_FALSE(rows.IsChecked(1));
  rows.Toggle(2);
  EXPECT_FALSE(rows.IsChecked(2));
  // Rows outside give nothing and change nothing.
  EXPECT_EQ(rows.RecordAt(4), nullptr);
  EXPECT_EQ(rows.RecordAt(-1), nullptr);
  rows.Toggle(9);
}

TEST_F(RuvoStockQueryOrderRulesTest, ANoticedOrderMergesInPlace) {
  rows.Fill(kStockAllTradeKinds, kStockStateOpen);
  rows.CheckAll(true);
  ASSERT_EQ(Shown(rows), (Names{"A0001", "A0003"}));
  struct Case {
    const char* name;
    NXP_QUERYORDER_RECORD record;
    bool merged;
    Names want;
    int kept;
    bool firstChecked;
  } cases[] = {
      {"a new order goes on top, unchecked", Rec("A0005", 'B', kWorking, 1, 0, 0, 7), true,
       {"A0005", "A0001", "A0003"}, 5, true},
      {"a known order is replaced; no longer cancellable, its row loses the check",
       Rec("A0001", 'B', kWorking, 3, 1, 0, 0), true, {"A0005", "A0001", "A0003"}, 5, false},
      {"the same order told again as it stands changes no row",
       Rec("A0001", 'B', kWorking, 3, 1, 0, 0), false, {"A0005", "A0001", "A0003"}, 5, false},
      {"a closed order passes no open filter: kept, no row",
       Rec("A0006", 'S', kCancelled, 1, 0, 1, 0), false, {"A0005", "A0001", "A0003"}, 6, false},
      {"a record the import refuses (no symbol) makes no row",
       [] {
         NXP_QUERYORDER_RECORD r = Rec("A0007", 'B', kWorking, 1, 0, 0, 7);
         r.szSymbol[0] = '\0';
         return r;
       }(),
       false, {"A0005", "A0001", "A0003"}, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rows.Merge(c.record, kStockAllTradeKinds, kStockStateOpen), c.merged);
    EXPECT_EQ(Shown(rows), c.want);
    EXPECT_EQ(rows.GetKeptCount(), c.kept);
    EXPECT_EQ(rows.IsChecked(1), c.firstChecked) << "A0001's check";
    EXPECT_FALSE(rows.IsChecked(0)) << "the new order";
  }
  EXPECT_TRUE(rows.IsChecked(2)) << "A0003 keeps its check";
  // The replaced record shows: A0001 now has a match.
  EXPECT_EQ(rows.RecordAt(1)->nQtyMatched, 1);
  // Without an answer nothing merges.
  CRuvoStockOrderRows empty;
  EXPECT_FALSE(empty.Merge(Rec("A0001", 'B', kWorking, 1, 0, 0, 7), kStockAllTradeKinds, 0));
}

// An order whose new state the state filter now takes gets its row; one it no longer takes
// loses its row (a cancelled order is no open order any more).
TEST_F(RuvoStockQueryOrderRulesTest, ANoticedOrderGainsOrLosesItsRowByTheFilters) {
  rows.Fill(kStockAllTradeKinds, kStockStateClosed);
  ASSERT_EQ(Shown(rows), (Names{"A0004"}));
  EXPECT_TRUE(rows.Merge(Rec("A0001", 'B', kCancelled, 3, 0, 3, 0), kStockAllTradeKinds,
                         kStockStateClosed));
  EXPECT_EQ(Shown(rows), (Names{"A0001", "A0004"}));
  EXPECT_FALSE(rows.IsChecked(0));

  rows.Fill(kStockAllTradeKinds, kStockStateOpen);
  ASSERT_EQ(Shown(rows), (Names{"A0003"}));
  rows.CheckAll(true);
  EXPECT_TRUE(rows.Merge(Rec("A0003", 'S', kCancelled, 5, 1, 4, 0), kStockAllTradeKinds,
                         kStockStateOpen));
  EXPECT_EQ(Shown(rows), Names{});
  EXPECT_EQ(rows.GetKeptCount(), 4);
  // Without a row to lose, a refused record changes no rows.
  EXPECT_FALSE(rows.Merge(Rec("A0003", 'S', kCancelled, 5, 1, 4, 0), kStockAllTradeKinds,
                          kStockStateOpen));
}

TEST_F(RuvoStockQueryOrderRulesTest, TheSortIndexOrdersTheRowsByTheColumnsKeys) {
  rows.Fill(kStockAllTradeKinds, kStockStateAll);
  auto sortBy = [&](int column, int direction) {
    std::vector<CRuvoStockOrderRows::SortEntry> entries;
    for (int p = 0; p < rows.GetRowCount(); ++p) {
      COrder o;
      EXPECT_TRUE(o.ImportQueryResData(rows.RecordAtPosition(p)));
      entries.push_back({p, BuildSortKey(o, column), BuildSecondarySortKey(o, column)});
    }
    rows.SetSortIndex(std::move(entries), direction);
    return Shown(rows);
  };
  EXPECT_EQ(sortBy(RUVO_ORDER_COL_PRICE, 1), (Names{"A0003", "A0001", "A0002", "A0004"}));
  EXPECT_EQ(sortBy(RUVO_ORDER_COL_ORDERNO, -1), (Names{"A0004", "A0003", "A0002", "A0001"}));
  // Ordered quantities 3, 2, 5, 1.
  EXPECT_EQ(sortBy(RUVO_ORDER_COL_ORDERED, 1), (Names{"A0004", "A0002", "A0001", "A0003"}));
  // Side first: 'B' (66) before 'S' (83).
  sortBy(RUVO_ORDER_COL_CAPTION, 1);
  EXPECT_EQ(rows.RecordAt(0)->nSide, 'B');
  EXPECT_EQ(rows.RecordAt(3)->nSide, 'S');
  // Direction 0 shows the array order again.
  EXPECT_EQ(sortBy(RUVO_ORDER_COL_PRICE, 0), (Names{"A0001", "A0002", "A0003", "A0004"}));
  // Checks follow the rows through the index.
  sortBy(RUVO_ORDER_COL_ORDERNO, -1);
  rows.Toggle(3);  // A0001
  rows.SetSortIndex({}, 0);
  EXPECT_TRUE(rows.IsChecked(0));
}

NXP_QUERYMATCH_RECORD MatchOf(const char* id, int side, int qty, double price, int tradeType) {
  NXP_QUERYMATCH_RECORD r{};
  std::strncpy(r.szAccount, "A12345-07", sizeof r.szAccount - 1);
  std::strncpy(r.szSymbol, "2330", sizeof r.szSymbol - 1);
  std::strncpy(r.szOrderNo, id, sizeof r.szOrderNo - 1);
  r.nSide = side;
  r.nQty = qty;
  r.dPrice = price;
  r.nTradeType = tradeType;
  return r;
}

// The match page's rows: each match in detail mode, one summed record per key in summary mode,
// both by the trade kind; the sort index over them as over the order page's rows.
TEST(RuvoStockMatchRowsTest, DetailAndSummaryRowsByTheTradeKind) {
  CRuvoStockMatchRows rows;
  rows.Fill(kStockAllTradeKinds, true);
  EXPECT_EQ(rows.GetRowCount(), 0);
  EXPECT_FALSE(rows.HasAnswer());
  rows.SetAnswer({MatchOf("M1", 'B', 1000, 10, NX_TT_NORMAL), MatchOf("M2", 'B', 1000, 12, NX_TT_NORMAL),
                  MatchOf("M3", 'S', 1000, 11, NX_TT_NORMAL), MatchOf("M4", 'B', 10, 9, NX_TT_ODD)});
  EXPECT_EQ(rows.GetKeptCount(), 4);
  rows.Fill(kStockAllTradeKinds, true);
  ASSERT_EQ(rows.GetRowCount(), 4);
  EXPECT_STREQ(rows.RecordAt(3)->szOrderNo, "M4");
  rows.Fill(NX_TT_ODD, true);
  ASSERT_EQ(rows.GetRowCount(), 1);
  EXPECT_STREQ(rows.RecordAt(0)->szOrderNo, "M4");
  rows.Fill(-1, true);
  EXPECT_EQ(rows.GetRowCount(), 0);
  // Two buys of 1000 shares at 10 and 12: one row of 2000 shares at 11; the sell its own.
  rows.Fill(NX_TT_NORMAL, false);
  ASSERT_EQ(rows.GetRowCount(), 2);
  EXPECT_EQ(rows.RecordAt(0)->nQty, 2000);
  EXPECT_DOUBLE_EQ(rows.RecordAt(0)->dPrice, 11);
  EXPECT_EQ(rows.RecordAt(1)->nSide, 'S');
  // Filled again, the summary starts afresh.
  rows.Fill(NX_TT_NORMAL, false);
  EXPECT_EQ(rows.RecordAt(0)->nQty, 2000);
  rows.SetSortIndex({{0, RuvoOrderSortKey{2.0}, {}}, {1, RuvoOrderSortKey{1.0}, {}}}, 1);
  EXPECT_EQ(rows.RecordAt(0)->nSide, 'S');
  EXPECT_EQ(rows.PositionAt(2), -1);
  EXPECT_EQ(rows.RecordAt(2), nullptr);
  rows.Clear();
  EXPECT_EQ(rows.GetRowCount(), 0);
  EXPECT_EQ(rows.GetKeptCount(), 0);
}

TEST(RuvoStockQueryOrderCellsTest, TextsAndColoursOfTheColumns) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  COrder o;
  NXP_QUERYORDER_RECORD r = Rec("A0001", 'S', kWorking, 3, 1, 0, 7, 612.5);
  r.nCreateDate = 20270102;
  r.nCreateTime = 91500;
  r.nTDate = 20270102;
  std::strncpy(r.szStateMsg, "委託成功", sizeof r.szStateMsg - 1);
  ASSERT_TRUE(o.ImportQueryResData(&r));
  o.m_nPriceDecimals = 2;
  o.m_strAccountText = "A12345-07 王";
  const std::string unit = o.GetVolUnitTypeString(0);
  struct Case {
    int column;
    std::string text;
  } cases[] = {
      {RUVO_ORDER_COL_CHECK, ""},
      {RUVO_ORDER_COL_ACCOUNT, "A12345-07 王"},
      {RUVO_ORDER_COL_COND, win::LoadStringText(37279)},
      {RUVO_ORDER_COL_ORDERNO, "A0001"},
      {RUVO_ORDER_COL_ORDERED, "3" + unit},
      {RUVO_ORDER_COL_PRICE, "612.50"},
      {RUVO_ORDER_COL_MATCHED, "1" + unit},
      {RUVO_ORDER_COL_CANCELLED, "0"},
      {RUVO_ORDER_COL_DATE, "2027/01/02"},
      {RUVO_ORDER_COL_TIME, "2027/01/02 09:15:00"},
      {RUVO_ORDER_COL_MESSAGE, "委託成功"},
      {RUVO_ORDER_COL_TIME2, ""},
      {RUVO_ORDER_COL_PRICE2, "--"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetRuvoOrderCellText(o, c.column, nullptr), c.text) << c.column;
  // The order number in red while the order offers a detail, black when it does not; the trade
  // caption in the side's colour.
  COLORREF ink = 0;
  GetRuvoOrderCellText(o, RUVO_ORDER_COL_ORDERNO, &ink);
  EXPECT_EQ(ink, RGB(255, 0, 0));
  EXPECT_TRUE(RuvoOrderHasDetail(o));
  COrder unnumbered = o;
  unnumbered.m_strOrderNo.clear();
  GetRuvoOrderCellText(unnumbered, RUVO_ORDER_COL_ORDERNO, &ink);
  EXPECT_EQ(ink, RGB(0, 0, 0));
  EXPECT_FALSE(RuvoOrderHasDetail(unnumbered));
  GetRuvoOrderCellText(o, RUVO_ORDER_COL_CAPTION, &ink);
  EXPECT_EQ(ink, GetColor(1));
  // No quantity: "--" for the ordered, "0" for the matched and cancelled.
  o.m_nVolume = o.m_nMatchVol = o.m_nCancelVol = 0;
  EXPECT_EQ(GetRuvoOrderCellText(o, RUVO_ORDER_COL_ORDERED, nullptr), "--");
  EXPECT_EQ(GetRuvoOrderCellText(o, RUVO_ORDER_COL_MATCHED, nullptr), "0");
  // Row colours: white once the order ended with matches; the no-action colour without them.
  o.m_nActions = 0;
  EXPECT_EQ(GetRuvoOrderRowColor(o), GetRuvoOrderRowColor([&] {
              COrder other = o;
              other.m_nMatchVol = 0;
              other.m_nActions = 7;
              other.m_nSide = 0;
              return other;
            }()));
  o.m_nMatchVol = 1000;
  EXPECT_EQ(GetRuvoOrderRowColor(o), RGB(255, 255, 255));
  resources.Unload();
}

}  // namespace

// An answer the page asks again for is compared with the kept one before the grid is refilled.
TEST(RuvoStockOrderAnswerTest, TheSameAnswerIsTheKeptOneByteForByte) {
  const std::vector<NXP_QUERYORDER_RECORD> kept = {Rec("A0001", 'B', kWorking, 3, 0, 0, 7),
                                                   Rec("A0002", 'S', kWorking, 2, 1, 1, 0)};
  CRuvoStockOrderRows rows;
  EXPECT_FALSE(rows.IsSameAnswer({})) << "no answer kept yet";
  rows.SetAnswer(kept);
  EXPECT_TRUE(rows.IsSameAnswer(kept));
  std::vector<NXP_QUERYORDER_RECORD> matched = kept;
  matched[1] = Rec("A0002", 'S', kWorking, 2, 2, 0, 0);
  EXPECT_FALSE(rows.IsSameAnswer(matched)) << "an order filled meanwhile";
  EXPECT_FALSE(rows.IsSameAnswer({kept[0]})) << "an order fewer";
  rows.SetAnswer({});
  EXPECT_TRUE(rows.IsSameAnswer({})) << "no orders, still none";
}
