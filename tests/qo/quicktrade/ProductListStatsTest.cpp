// The product list's figures: order sums by side, position totals and average price, the
// profit or loss with its point value, and the recent-products list of the buttons.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qo/quicktrade/ProductListStats.h"
#include "qoTrade/Order.h"

namespace {

COrder Order(int side, int volume, int matched = 0, int cancelled = 0, int state = 10) {
  COrder o;
  o.m_strSymbol = "FITX00.TF";
  o.m_nSide = side;
  o.m_nVolume = volume;
  o.m_nMatchVol = matched;
  o.m_nCancelVol = cancelled;
  o.m_nState = state;
  return o;
}

COrder Position(int side, int volume, double price, const char* symbol = "FITX00.TF") {
  COrder o;
  o.m_strSymbol = symbol;
  o.m_nSide = side;
  o.m_nVolume = volume;
  o.m_dAvgPrice = price;
  return o;
}

std::vector<COrder*> Ptrs(std::vector<COrder>& orders) {
  std::vector<COrder*> out;
  for (COrder& o : orders) out.push_back(&o);
  return out;
}

}  // namespace

TEST(ProductListStats, OrdersSumPerSideWithPartialFillsCancelsAndFailures) {
  std::vector<COrder> orders = {
      Order('B', 5),            // working
      Order('B', 4, 1, 2),      // partly matched, partly cancelled
      Order('B', 3, 0, 0, 90),  // failed: its whole volume
      Order('S', 6, 6),         // filled
      Order('S', 2, 0, 2),      // cancelled
      Order('N', 9),            // neither side
  };
  std::vector<COrder*> list = Ptrs(orders);
  list.push_back(nullptr);
  const ProductOrderStats s = SumProductOrders(list);
  struct Row {
    const char* name;
    const int* sums;
    int buy, sell;
  } rows[] = {
      {"ordered", s.ordered, 12, 8}, {"cancelled", s.cancelled, 2, 2}, {"matched", s.matched, 1, 6},
      {"failed", s.failed, 3, 0},    {"remaining", s.remaining, 6, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.sums[0], r.buy) << r.name;
    EXPECT_EQ(r.sums[1], r.sell) << r.name;
  }
  const ProductOrderStats none = SumProductOrders({});
  EXPECT_EQ(none.ordered[0] + none.ordered[1] + none.remaining[0] + none.remaining[1], 0);
}

TEST(ProductListStats, PositionsGiveTotalsAverageAndWhichSidesArePresent) {
  struct Case {
    const char* name;
    std::vector<COrder> positions;
    int longTotal, shortTotal;
    bool hasLong, hasShort;
    double average;
  } cases[] = {
      {"long only", {Position('B', 2, 22000), Position('B', 1, 22300)}, 3, 0, true, false, 22100},
      {"short only", {Position('S', 4, 21950.5)}, 0, 4, false, true, 21950.5},
      {"both sides", {Position('B', 1, 22000), Position('S', 1, 22100)}, 1, 1, true, true, 22050},
      // Open/close sides mark a side without counting in the buy and sell totals.
      {"open marks", {Position('O', 2, 100), Position('L', 2, 200)}, 0, 0, true, true, 150},
      {"no volume", {Position('B', 0, 22000)}, 0, 0, true, false, 0},
      {"none", {}, 0, 0, false, false, 0},
  };
  for (Case& c : cases) {
    const ProductPositionSummary s = SummarisePositions(Ptrs(c.positions));
    EXPECT_EQ(s.longTotal, c.longTotal) << c.name;
    EXPECT_EQ(s.shortTotal, c.shortTotal) << c.name;
    EXPECT_EQ(s.hasLong, c.hasLong) << c.name;
    EXPECT_EQ(s.hasShort, c.hasShort) << c.name;
    EXPECT_DOUBLE_EQ(s.average, c.average) << c.name;
  }
}

TEST(ProductListStats, ProfitUsesThePointValueAndDropsTotalsUnderOneUnit) {
  const std::map<std::string, double> prices = {{"FITX00.TF", 22010}, {"TXO22200L6.TF", 101}};
  const std::map<std::string, double> points = {{"FITX00.TF", 200}, {"TXO22200L6.TF", 50}};
  ProductQuoteSource quotes{
      [&](const COrder& p) { return prices.count(p.m_strSymbol) ? prices.at(p.m_strSymbol) : 0; },
      [&](const COrder& p) { return points.count(p.m_strSymbol) ? points.at(p.m_strSymbol) : 1; }};
  struct Case {
    const char* name;
    std::vector<COrder> positions;
    double result;
  } cases[] = {
      {"futures long", {Position('B', 2, 22000)}, 200.0 * 10 * 2},
      {"futures short", {Position('S', 1, 22000)}, -200.0 * 10},
      {"long and short add", {Position('B', 1, 22000), Position('S', 3, 22020)}, 2000 + 6000},
      {"option at 50 a point", {Position('B', 4, 100, "TXO22200L6.TF")}, 50.0 * 1 * 4},
      // Only the first position's symbol counts.
      {"other symbol left out",
       {Position('B', 1, 22000), Position('B', 5, 90, "TXO22200L6.TF")},
       2000},
      {"no quote", {Position('B', 1, 22000, "FIMTX00.TF")}, -22000},
      {"none", {}, 0},
  };
  for (Case& c : cases)
    EXPECT_DOUBLE_EQ(SumProfitLoss(Ptrs(c.positions), quotes), c.result) << c.name;

  // 0.6 on the long side and -0.4 on the short side each count as nothing.
  const ProductQuoteSource fractions{
      [](const COrder&) { return 10.0; },
      [](const COrder& p) { return p.m_nSide == 'B' ? 0.06 : 0.04; }};
  std::vector<COrder> small = {Position('B', 1, 0), Position('S', 1, 0)};  // 0.6 and -0.4
  EXPECT_DOUBLE_EQ(SumProfitLoss(Ptrs(small), fractions), 0.0);
  std::vector<COrder> whole = {Position('B', 25, 0)};  // 25 x 10 x 0.06 = 15
  EXPECT_DOUBLE_EQ(SumProfitLoss(Ptrs(whole), fractions), 15.0);
}

TEST(ProductListStats, PointValueFromTheContractTableElseTheTradingModel) {
  const std::vector<std::vector<std::string>> table = {
      {"TXF", "台指", "200"}, {"MXF", "小台"}, {"TXO", "台選", "50"}, {"TXF", "台指", "250"}};
  struct Case {
    const char* code;
    const std::vector<std::vector<std::string>>* table;
    const char* symbol;
    double multiplier;
  } cases[] = {
      {"TXF", &table, "FITX00.TF", 250},  // the last matching row wins
      {"TXO", &table, "TXO22200L6.TF", 50},
      {"MXF", &table, "FIMTX00.TF", 50},   // a row under three texts: the model's
      {"", nullptr, "FITX00.TF", 200},     // no table: the model's index futures
      {"", nullptr, "FIMTX00.TF", 50},     // mini futures
      {"", nullptr, "TXO22200L6.TF", 50},  // index options
      {"", nullptr, "2330.TW", 1},         // neither knows it
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ProductContractMultiplier(c.code, c.table, c.symbol), c.multiplier)
        << c.code << " " << c.symbol;
}

TEST(RecentProducts, SeedingMakesTheFifthEntryAnOption) {
  CRecentProducts recent;
  EXPECT_FALSE(recent.Seed({}));
  ASSERT_TRUE(recent.Seed({"FITX01.TF", "FITE01.TF", "FITF01.TF", "FIMTX01.TF", "TXO17200A7.TF"}));
  std::vector<int> kinds;
  for (const ProductEntry& e : recent.Entries()) kinds.push_back(e.kind);
  EXPECT_EQ(kinds, (std::vector<int>{1, 1, 1, 1, 2}));
  // A futures id without a key leaves an empty id: the option moves up and is handed on as 1.
  ASSERT_TRUE(recent.Seed({"FITX01.TF", "", "FITF01.TF", "FIMTX01.TF", "TXO17200A7.TF"}));
  ASSERT_EQ(recent.Entries().size(), 4u);
  EXPECT_EQ(recent.Entries()[3].id, "TXO17200A7.TF");
  EXPECT_EQ(recent.Entries()[3].kind, 1);
}

TEST(RecentProducts, NewProductsGoInFrontAndTheEleventhDropsTheOldest) {
  CRecentProducts recent;
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(recent.Add("P" + std::to_string(i), 1));
  ASSERT_EQ(recent.Entries().size(), 10u);
  EXPECT_EQ(recent.Entries().front().id, "P9");
  EXPECT_EQ(recent.Entries().back().id, "P0");
  // One already listed keeps its place.
  EXPECT_FALSE(recent.Add("P4", 2));
  EXPECT_EQ(recent.Entries()[5].id, "P4");
  EXPECT_EQ(recent.Entries()[5].kind, 1);
  EXPECT_TRUE(recent.Add("P10", 2));
  ASSERT_EQ(recent.Entries().size(), 10u);
  EXPECT_EQ(recent.Entries().front().id, "P10");
  EXPECT_EQ(recent.Entries().front().kind, 2);
  EXPECT_EQ(recent.Entries().back().id, "P1");
  EXPECT_FALSE(recent.Contains("P0"));
}

TEST(RecentProducts, TheFirstPanelKeepsFive) {
  CRecentProducts recent(5);
  // Seeding from more records than buttons keeps the first five.
  ASSERT_TRUE(recent.Seed({"A", "B", "C", "D", "E", "F"}));
  ASSERT_EQ(recent.Entries().size(), 5u);
  EXPECT_EQ(recent.Entries().back().id, "E");
  EXPECT_EQ(recent.Entries().back().kind, 2);
  // A sixth distinct product drops the fifth entry.
  EXPECT_TRUE(recent.Add("G", 1));
  ASSERT_EQ(recent.Entries().size(), 5u);
  EXPECT_EQ(recent.Entries().front().id, "G");
  EXPECT_EQ(recent.Entries().back().id, "D");
}
