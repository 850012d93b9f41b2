// The filters, cell texts and match summary the stock order and match pages share.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qo/report/StockQueryRules.h"
#include "qoTrade/TradeTypes.h"

namespace {

NXP_QUERYORDER_RECORD OrderRec(int state, int ordered, int matched, int cancelled) {
  NXP_QUERYORDER_RECORD r{};
  r.nState = state;
  r.nQtyOriginal = ordered;
  r.nQtyMatched = matched;
  r.nQtyCancelled = cancelled;
  return r;
}

NXP_QUERYMATCH_RECORD MatchRec(const char* account, int side, const char* symbol, int qty,
                            double price, int orderType = 0, int tradeType = 0) {
  NXP_QUERYMATCH_RECORD r{};
  std::strncpy(r.szAccount, account, sizeof r.szAccount - 1);
  std::strncpy(r.szSymbol, symbol, sizeof r.szSymbol - 1);
  r.nSide = side;
  r.nQty = qty;
  r.dPrice = price;
  r.nOrderType = orderType;
  r.nTradeType = tradeType;
  return r;
}

TEST(StockQueryRulesTest, TradeKindFilter) {
  struct Case {
    int selected, kind;
    bool passes;
  } cases[] = {
      {kStockAllTradeKinds, NX_TT_NORMAL, true}, {kStockAllTradeKinds, NX_TT_FOREIGN, true},
      {NX_TT_NORMAL, NX_TT_NORMAL, true},        {NX_TT_NORMAL, NX_TT_ODD, false},
      {NX_TT_FOREIGN, NX_TT_FOREIGN, true},      {NX_TT_ODD_INTRADAY, NX_TT_ODD, false},
      {-1, NX_TT_NORMAL, false},  // nothing selected keeps nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesTradeKind(c.selected, c.kind), c.passes) << c.selected << "/" << c.kind;
  // A record's own kind stands when the pool does not know its symbol as emerging.
  EXPECT_EQ(GetRecordTradeKind(NX_TT_ODD, "2330"), NX_TT_ODD);
  // A symbol of the "TE" exchange, in any letter case, is filtered as a foreign one.
  EXPECT_EQ(GetRecordTradeKind(NX_TT_ODD, "ZKEI.TE"), kStockForeignTradeKind);
  EXPECT_EQ(GetRecordTradeKind(NX_TT_NORMAL, "zkei.te"), kStockForeignTradeKind);
  EXPECT_EQ(GetRecordTradeKind(NX_TT_ODD, ""), NX_TT_ODD);
  // Six entries, the foreign one last and only with the trade bar's support.
  const auto& entries = GetStockTradeKindEntries();
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries.front().nKind, kStockAllTradeKinds);
  EXPECT_TRUE(entries.back().bNeedsForeignSupport);
  EXPECT_EQ(entries.back().nKind, kStockForeignTradeKind);
}

TEST(StockQueryRulesTest, TheTradeModeChoosesTheTradeKindEntry) {
  const std::vector<int> withForeign = {4, 0, 2, 11, 1, 9};
  const std::vector<int> without = {4, 0, 2, 11, 1};
  struct Case {
    const std::vector<int>* kinds;
    int mode, remembered;
    bool fill;
    int entry;
  } cases[] = {
      {&withForeign, 0, 2, true, 2},   // the remembered entry
      {&withForeign, 0, 9, true, 0},   // one that is gone: the first
      {&withForeign, 5, 2, true, 3},   // intraday odd lots
      {&withForeign, 11, 2, true, 5},  // the foreign entry
      {&without, 11, 2, true, 0},      // ... or the first without it
      {&withForeign, 11, 0, false, 5}, {&withForeign, 5, 3, false, 0},
      {&withForeign, 0, 2, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SelectStockTradeKindEntry(*c.kinds, c.mode, c.remembered, c.fill), c.entry)
        << c.mode << "/" << c.remembered << "/" << c.fill;
}

TEST(StockQueryRulesTest, OrderStateFilter) {
  struct Case {
    const char* name;
    NXP_QUERYORDER_RECORD record;
    bool all, open, closed;
  } cases[] = {
      {"working", OrderRec(10, 5, 0, 0), true, true, false},
      {"partly matched", OrderRec(30, 5, 2, 0), true, true, false},
      // Open by its state, yet nothing is left of it.
      {"open but done", OrderRec(30, 5, 3, 2), true, false, false},
      {"cancelled", OrderRec(40, 5, 0, 5), true, false, true},
      {"matched", OrderRec(50, 5, 5, 0), true, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesStateFilter(kStockStateAll, c.record), c.all) << c.name;
    EXPECT_EQ(MatchesStateFilter(kStockStateOpen, c.record), c.open) << c.name;
    EXPECT_EQ(MatchesStateFilter(kStockStateClosed, c.record), c.closed) << c.name;
  }
}

TEST(StockQueryRulesTest, CellTexts) {
  EXPECT_EQ(FormatStockUnits(3000, 1000, "張", "--"), "3張");
  EXPECT_EQ(FormatStockUnits(0, 1000, "張", "--"), "--");
  EXPECT_EQ(FormatStockUnits(0, 1000, "張", "0"), "0");
  EXPECT_EQ(FormatStockUnits(-5, 1, "股", "0"), "0");
  EXPECT_EQ(FormatStockPrice(600.5, 2), "600.50");
  EXPECT_EQ(FormatStockPrice(0, 2), "--");
  EXPECT_EQ(FormatStockPrice(12.5, -1), "12.500000");
  EXPECT_EQ(FormatStockAmount(1234567.5), "1,234,567.50");
  EXPECT_EQ(FormatStockAmount(-1), "--");
  const struct {
    double value;
    int decimals;
    const char* shown;
  } separated[] = {{1234567.5, 0, "1,234,568"}, {-30100, 0, "-30,100"}, {999, 0, "999"},
                   {-0.2, 0, "0"},           {1002.5, 2, "1,002.50"}, {-123456.789, 2, "-123,456.79"},
                   {100, 2, "100.00"}};
  for (const auto& c : separated)
    EXPECT_EQ(FormatSeparatedNumber(c.value, c.decimals), c.shown) << c.value;
  EXPECT_EQ(GetStockConditionTextId('R'), 37279u);
  EXPECT_EQ(GetStockConditionTextId('I'), 37283u);
  EXPECT_EQ(GetStockConditionTextId('F'), 37282u);
  EXPECT_EQ(GetStockConditionTextId(0), 0u);
}

TEST(StockQueryRulesTest, MatchSummarySumsPerKeyWithTheWeightedPrice) {
  CStockMatchSummary summary;
  NXP_QUERYMATCH_RECORD* first = summary.Add(MatchRec("A1", 'B', "2330", 1, 10000));
  ASSERT_NE(first, nullptr);
  // The same key adds to the first one's record.
  EXPECT_EQ(summary.Add(MatchRec("A1", 'B', "2330", 1, 12000)), nullptr);
  EXPECT_EQ(first->nQty, 2);
  EXPECT_DOUBLE_EQ(first->dPrice, 11000);
  // Another side, order type, trade kind, symbol or account is a row of its own.
  EXPECT_NE(summary.Add(MatchRec("A1", 'S', "2330", 1, 10000)), nullptr);
  EXPECT_NE(summary.Add(MatchRec("A1", 'B', "2330", 1, 10000, 5)), nullptr);
  EXPECT_NE(summary.Add(MatchRec("A1", 'B', "2330", 1, 10000, 0, NX_TT_ODD)), nullptr);
  EXPECT_NE(summary.Add(MatchRec("A1", 'B', "2317", 1, 10000)), nullptr);
  EXPECT_NE(summary.Add(MatchRec("A2", 'B', "2330", 1, 10000)), nullptr);
  EXPECT_EQ(summary.GetCount(), 6);
  EXPECT_EQ(MakeMatchSummaryKey(MatchRec("A1", 'B', "2330", 1, 1)), "A1_66_0_0_2330");
  summary.Clear();
  EXPECT_EQ(summary.GetCount(), 0);
}

}  // namespace
