// The open-interest arithmetic over explicit inputs: the views' filter, the grouping and
// merging of positions, the multiplier from the product table, the profit or loss of one- and
// two-leg positions from their contracts' integer last prices, and the closing order of a
// click on a position's quantity.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/report/FutOptOIPositions.h"
#include "feed/Fields.h"

namespace {

// Builds a one-contract position. Trade types 8 and 10 get deal type 6 and the others 1; Spread
// overrides this where a test needs another deal type.
COrder Position(int tradeType, int side, const char* symbol, int qty, double avg) {
  COrder o;
  o.m_nTradeType = tradeType;
  o.m_nDealType = (tradeType == 8 || tradeType == 10) ? 6 : 1;
  o.m_nSide = side;
  o.m_strSymbol = symbol;
  o.m_nVolume = qty;
  o.m_dAvgPrice = avg;
  return o;
}

// The contracts are fixed, so two spreads made here differ only in the arguments. The second leg's
// quantity and average price stay unset until a test fills them.
COrder Spread(int tradeType, int dealType, int side, int side2, int qty, double avg) {
  COrder o = Position(tradeType, side, "TXO18000L6", qty, avg);
  o.m_nDealType = dealType;
  o.m_strLeg2Symbol = "TXO18100L6";
  o.m_nLeg2Side = side2;
  return o;
}

// The last price is an integer scaled by its decimals: Quote(123, 1) means 12.3. The base covers
// zero, one and two decimals, and a higher count would wrongly read as 100, so extend it before
// using one.
OIQuoteLeg Quote(int32_t last, int decimals, const char* code = "") {
  OIQuoteLeg leg;
  leg.bInPool = true;
  leg.nLast = last;
  leg.nDecimals = decimals;
  leg.dDecimalBase = decimals == 0 ? 1 : decimals == 1 ? 10 : 100;
  leg.strProdCode = code;
  return leg;
}

TEST(FutOptOIPositionsTest, ViewsShowTheirTradeTypes) {
  struct Case {
    int view;
    std::vector<int> shown;
  } cases[] = {{5, {5, 10}}, {6, {6, 8}},           {8, {8}},
               {10, {10}},   {7, {5, 6, 7, 8, 10}}, {300, {5, 6, 7, 8, 10}}};
  for (const Case& c : cases) {
    std::vector<int> shown;
    // Types are tried in ascending order and the vectors are compared in order, so each expected
    // list has to be ascending too.
    for (int type : {5, 6, 7, 8, 10})
      if (AcceptOIView(c.view, type)) shown.push_back(type);
    EXPECT_EQ(shown, c.shown) << "view " << c.view;
  }
  EXPECT_EQ(GetOIViewGroup(6), 1);
  EXPECT_EQ(GetOIViewGroup(10), 2);
  EXPECT_EQ(GetOIViewGroup(300), 3);
  EXPECT_EQ(GetOIViewGroup(0), 0);
}

TEST(FutOptOIPositionsTest, PositionsOfOneContractSideExchangeAndFlagAreOneRow) {
  // Merging weights the average price by quantity: (2 x 100 + 3 x 110) / 5 = 106. Holdings and
  // amounts are added up, but m_nUpperValue is not: 7 and 4 give 7.
  COrder a = Position(5, 'B', "TXFL6", 2, 100);
  a.m_nHolding[4] = 40;
  a.m_dLeg1Amount = 1.5;
  a.m_var1 = 2.0;
  a.m_nUpperValue = 7;
  COrder b = Position(5, 'B', "TXFL6", 3, 110);
  b.m_nHolding[4] = 60;
  b.m_dLeg1Amount = 2.5;
  b.m_var1 = 3.0;
  b.m_nUpperValue = 4;
  COrder otherSide = Position(5, 'S', "TXFL6", 1, 90);
  // This copy and the next differ from b in a single field each, so a row of their own proves that
  // this field is part of the grouping key.
  COrder otherFlag = b;
  otherFlag.m_nFlagValue = 1;
  COrder otherExchange = b;
  otherExchange.m_strExchange = "SGX";
  COrder notOI = Position(0, 'B', "TXFL6", 1, 100);

  // The other side stands between the two that merge, so grouping must not depend on neighbours.
  // Rows keep the order in which their group first appears, which is why the sell is rows[1].
  const std::vector<COrder> rows = MergeOIPositions({a, otherSide, b, otherFlag, otherExchange});
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].m_nVolume, 5);
  EXPECT_DOUBLE_EQ(rows[0].m_dAvgPrice, 106);
  EXPECT_EQ(rows[0].m_nHolding[4], 100);
  EXPECT_DOUBLE_EQ(rows[0].m_dLeg1Amount, 4.0);
  EXPECT_DOUBLE_EQ(GetOIHeldAmount(rows[0].m_var1), 5.0);
  EXPECT_EQ(rows[0].m_nUpperValue, 7);
  EXPECT_EQ(rows[0].m_nUpperValueCopy, 7);
  EXPECT_EQ(rows[1].m_nSide, 'S');
  // Trade type 0 belongs to no group, so such an order does not even match itself.
  EXPECT_FALSE(IsSameOIGroup(notOI, notOI));

  // Two legs: also the second leg's side and contract; its figures merge by its quantities.
  COrder s1 = Spread(10, 6, 'B', 'S', 1, 20);
  s1.m_nLeg2Volume = 1;
  SetOILeg2AvgPrice(s1, 30);
  COrder s2 = s1;
  // The second leg is weighted by its own quantities: (1 x 30 + 3 x 50) / 4 = 45.
  s2.m_nVolume = 3;
  s2.m_nLeg2Volume = 3;
  SetOILeg2AvgPrice(s2, 50);
  // Only the second leg's contract differs from s1, which is enough to keep this position apart.
  COrder s3 = s1;
  s3.m_strLeg2Symbol = "TXO18200L6";
  const std::vector<COrder> spreads = MergeOIPositions({s1, s2, s3});
  ASSERT_EQ(spreads.size(), 2u);
  EXPECT_EQ(spreads[0].m_nLeg2Volume, 4);
  EXPECT_DOUBLE_EQ(GetOILeg2AvgPrice(spreads[0]), 45);
}

TEST(FutOptOIPositionsTest, MultiplierFromTheProductTable) {
  // The code is in the first column and the multiplier, as text, in the third. The first row
  // matches "TXF" but has no third column, so the search must go on to the later row with 200.
  const StockInfoArray table = {{"TXF"}, {"MTX", "mini", "50"}, {"TXF", "big", "200"}};
  const COrder one = Position(5, 'B', "TXFL6", 1, 100);
  COrder coded = one;
  coded.m_strLeg1ProdCode = "MTX";
  // The quote's product code comes first and the order's own is used when that is empty. When no
  // multiplier can be found the result is 1, which leaves a profit unscaled instead of wiping it
  // out.
  struct Case {
    const char* name;
    COrder order;
    OIQuoteLeg leg1, leg2;
    double expected;
  } cases[] = {
      {"quote's code, short rows passed over", one, Quote(1, 0, "TXF"), {}, 200},
      {"the order's code without one in the quote", coded, Quote(1, 0), {}, 50},
      {"no code", one, Quote(1, 0), {}, 1},
      {"unknown code", one, Quote(1, 0, "XYZ"), {}, 1},
      {"two legs need both codes", Spread(8, 3, 'B', 'S', 1, 1), Quote(1, 0, "MTX"), Quote(1, 0),
       1},
      {"two legs with both", Spread(8, 3, 'B', 'S', 1, 1), Quote(1, 0, "MTX"), Quote(1, 0, "MTX"),
       50},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(GetOIMultiplier(c.order, c.leg1, c.leg2, &table), c.expected) << c.name;
  EXPECT_DOUBLE_EQ(GetOIMultiplier(one, Quote(1, 0, "TXF"), {}, nullptr), 1);
}

TEST(FutOptOIPositionsTest, OneLegProfitFromTheLastPrice) {
  // Outside the pool the reference price stands in for the last price: (104 - 100) x 2 x 1 = 8.
  COrder refOnly = Position(5, 'B', "TXFL6", 2, 100);
  refOnly.m_dRefPrice = 104;
  // Profit is the price difference times quantity times multiplier, with the sign turned for a
  // sell: 900 at one decimal is 90, so (100 - 90) x 2 x 50 = 1000. A side that is neither still
  // counts as priced but yields 0.
  struct Case {
    const char* name;
    COrder order;
    OIQuoteLeg leg;
    double mult;
    bool priced;
    double profit;
  } cases[] = {
      {"short, opened at 100, last 90", Position(5, 'S', "TXFL6", 2, 100), Quote(900, 1), 50, true,
       1000},
      {"long at a loss", Position(6, 'B', "TXO", 3, 10), Quote(8, 0), 50, true, -300},
      {"neither side", Position(7, 'N', "TXFL6", 3, 10), Quote(20, 0), 1, true, 0},
      {"no last price", Position(5, 'B', "TXFL6", 2, 100), Quote(0, 0), 50, false, 0},
      {"the missing marker", Position(5, 'B', "TXFL6", 2, 100), Quote(FIELD_NO_VALUE, 0), 50, false,
       0},
      {"not in the pool: the reference price", refOnly, OIQuoteLeg{}, 1, true, 8},
      {"not in the pool without a reference price", Position(5, 'B', "TXFL6", 2, 100), OIQuoteLeg{},
       1, false, 0},
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that the function writes 0 itself when there is no price, so callers
    // never keep an old figure.
    double profit = -1;
    EXPECT_EQ(CalcOIProfit(c.order, c.leg, OIQuoteLeg{}, c.mult, profit), c.priced) << c.name;
    EXPECT_DOUBLE_EQ(profit, c.profit) << c.name;
  }
}

TEST(FutOptOIPositionsTest, TwoLegProfitFromTheCombinationPrice) {
  // Legs of one and two decimals: 12.3 and 4.56 meet in the scale of two decimals.
  const COrder same = Spread(10, 6, 'B', 'B', 2, 10);
  // With opposite sides the first leg is taken from the second: 4.56 - 12.30 = -7.74. With equal
  // sides the two are added.
  const COrder crossed = Spread(10, 6, 'B', 'S', 2, 10);
  double k = 0;
  ASSERT_TRUE(CalcOICombinationPrice(same, Quote(123, 1), Quote(456, 2), k));
  EXPECT_DOUBLE_EQ(k, 16.86);
  ASSERT_TRUE(CalcOICombinationPrice(crossed, Quote(123, 1), Quote(456, 2), k));
  EXPECT_DOUBLE_EQ(k, -7.74);
  // Both legs need a usable last price; one outside the pool or one at zero leaves the combination
  // without a price.
  EXPECT_FALSE(CalcOICombinationPrice(same, Quote(123, 1), OIQuoteLeg{}, k));
  EXPECT_FALSE(CalcOICombinationPrice(same, Quote(0, 1), Quote(456, 2), k));

  double profit = 0;
  // Sign from the second leg's side: (16.86 - 10) x 2 x +1 x 50.
  ASSERT_TRUE(CalcOIProfit(same, Quote(123, 1), Quote(456, 2), 50, profit));
  EXPECT_NEAR(profit, 686, 1e-9);
  // A combination price between -1 and 1 counts as none.
  EXPECT_FALSE(CalcOIProfit(same, Quote(5, 1), Quote(20, 2), 50, profit));
  // 0.5 + 0.20 = 0.70 falls in that range, and the 686 left from the call before is overwritten.
  EXPECT_DOUBLE_EQ(profit, 0);
}

TEST(FutOptOIPositionsTest, AClickOnTheQuantityClosesThePosition) {
  OIFitPrices prices;
  prices.bKey1 = prices.bKey2 = true;
  prices.nDecimals1 = 1;
  prices.nDecimals2 = 2;
  std::vector<std::pair<int, int>> asked;
  // Records each leg and side it is asked for, and gives leg 1 different prices for a sell and a
  // buy, so asking with the wrong side shows up in the order's price.
  prices.fitPrice = [&](int leg, int side) {
    asked.emplace_back(leg, side);
    return leg == 1 ? (side == 'S' ? 99.0 : 101.0) : 120.0;
  };
  // The integer prices use the decimals set above: 123 is 12.3 and 456 is 4.56.
  prices.fitPriceLong = [](int leg, int) { return leg == 1 ? 123 : 456; };

  // A long position: a sell at the price a sell would meet.
  const COrder longPos = Position(5, 'B', "TXFL6", 2, 100);
  COrder copy = longPos;
  AdjustOIOrder(copy, longPos, OI_ITEM_QUANTITY, prices);
  EXPECT_EQ(copy.m_nSide, 'S');
  EXPECT_DOUBLE_EQ(copy.m_dPrice, 99);
  EXPECT_EQ(copy.m_nFlagValue, 1);
  // One lookup, made with the new side; the position's own 'B' would have given 101.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 'S'}}));
  // Another column copies the position unchanged; a side of neither becomes 'N'.
  copy = longPos;
  AdjustOIOrder(copy, longPos, 3, prices);
  EXPECT_EQ(copy.m_nSide, 'B');
  EXPECT_EQ(copy.m_nFlagValue, 0);
  EXPECT_EQ(OppositeOISide('N'), 'N');

  // Two legs: both sides reversed; the order takes the second leg's new side.
  const COrder diff = Spread(10, 6, 'B', 'S', 1, 10);
  copy = diff;
  AdjustOIOrder(copy, diff, OI_ITEM_QUANTITY, prices);
  EXPECT_EQ(copy.m_nLeg2Side, 'S');
  EXPECT_EQ(copy.m_nOrderLeg2Side, 'B');
  EXPECT_EQ(copy.m_nSide, 'B');
  // The first leg turns into a sell at 99 and the second into a buy at 120, and since the new
  // sides differ the prices are subtracted.
  EXPECT_DOUBLE_EQ(copy.m_dPrice, 120 - 99);
  // m_nSide was 'B' before the click as well, so the flag and the price are what show that the
  // order was rewritten.
  EXPECT_EQ(copy.m_nFlagValue, 1);
  // Deal type 3: the integer prices in one scale, summed when the new sides agree.
  const COrder summed = Spread(8, 3, 'B', 'B', 1, 10);
  copy = summed;
  AdjustOIOrder(copy, summed, OI_ITEM_QUANTITY, prices);
  // 123 has one decimal and is raised to 1230 to match the second leg's two, giving 1686 / 100 =
  // 16.86.
  EXPECT_DOUBLE_EQ(copy.m_dPrice, (456 + 1230) / 100.0);
  // Without the first leg's key nothing changes.
  prices.bKey1 = false;
  // The copy is taken afresh because the previous calls changed it. The second leg's key is still
  // present, so the first one missing is enough to stop the change.
  copy = diff;
  AdjustOIOrder(copy, diff, OI_ITEM_QUANTITY, prices);
  EXPECT_EQ(copy.m_nSide, 'B');
  EXPECT_EQ(copy.m_nFlagValue, 0);
}

}  // namespace
