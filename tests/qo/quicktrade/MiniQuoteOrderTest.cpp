// The order of a price double click in a mini quote table: the fields that trade and their
// sides, the price a click takes, and the checks and the filling against the quote engine and
// the trading model.

#include "qo/quicktrade/MiniQuoteOrder.h"

#include <gtest/gtest.h>

#include <string>

#include "MiniQuoteTradeSideDouble.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"

namespace {

TEST(MiniQuoteOrderRules, FieldsTradeWithTheirSides) {
  struct Case {
    int field;
    bool tradable;
    UINT command;
  };
  // The rows sit on the edges of the ranges, for example 16, 17, 21 and 22, so a limit that is off
  // by one fails. Command 0 on a tradable field means that the field takes a price but names no
  // side, which later gives 'N'.
  const Case cases[] = {
      {5, false, 0},      {6, true, 6729},    {9, true, 6729},     {10, true, 0},
      {11, true, 0},      {12, false, 0},     {16, false, 0},      {17, true, 6729},
      {21, true, 6729},   {22, false, 0},     {26, false, 0},      {27, true, 6730},
      {31, true, 6730},   {32, false, 0},     {44, true, 0},       {45, false, 0},
      {48, true, 6729},   {49, true, 6729},   {50, true, 6730},    {51, false, 0},
      {82, true, 0},      {85, true, 0},      {86, false, 0},      {143, true, 0},
      {170, true, 0},     {171, true, 0},     {172, false, 0},     {225, false, 0},
      {226, true, 6729},  {227, true, 6730},  {228, true, 6729},   {229, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(IsMiniQuoteTradableField(c.field) != FALSE, c.tradable);
    EXPECT_EQ(MiniQuoteFieldCommand(c.field), c.command);
  }
  EXPECT_EQ(MiniQuoteCommandSide(6729), 'B');
  EXPECT_EQ(MiniQuoteCommandSide(6730), 'S');
  EXPECT_EQ(MiniQuoteCommandSide(0), 'N');
  // The flag 1 marks the odd-lot prices and 999 the ordinary ones; the volume rule below reads the
  // same two values.
  EXPECT_EQ(MiniQuotePriceFlag(226), 1);
  EXPECT_EQ(MiniQuotePriceFlag(228), 1);
  EXPECT_EQ(MiniQuotePriceFlag(48), 999);
}

TEST(MiniQuoteOrderRules, APriceWithoutTextFallsBackToTheLastThenTheReference) {
  EXPECT_DOUBLE_EQ(MiniQuoteClickPrice("585.00", "590.00", "580.00"), 585.0);
  EXPECT_DOUBLE_EQ(MiniQuoteClickPrice("--", "590.00", "580.00"), 590.0);
  EXPECT_DOUBLE_EQ(MiniQuoteClickPrice("--", "--", "580.00"), 580.0);
  // With no usable text at all the result is the lowest 32-bit integer as a double, a mark for "no
  // price" that callers must not take for a number.
  EXPECT_DOUBLE_EQ(MiniQuoteClickPrice("--", "--", "--"), -2147483648.0);
  // The cut is made at the first dot, so "FITXA7.TF.X" keeps "TF.X". An id without a dot is
  // returned whole, and the combined futures test below depends on that.
  EXPECT_EQ(MiniQuoteExchangePart("2330.TW"), "TW");
  EXPECT_EQ(MiniQuoteExchangePart("FITXA7.TF.X"), "TF.X");
  EXPECT_EQ(MiniQuoteExchangePart("FITX"), "FITX");
  // Stocks in shares (a board lot, one share at an odd-lot price), contracts one, others none.
  EXPECT_EQ(MiniQuoteOrderVolume(DEAL_STOCK, 999), 1000);
  EXPECT_EQ(MiniQuoteOrderVolume(DEAL_STOCK, 1), 1);
  for (int deal : {1, 2, 3, 5, 6}) EXPECT_EQ(MiniQuoteOrderVolume(deal, 999), 1) << deal;
  EXPECT_EQ(MiniQuoteOrderVolume(DEAL_HK, 999), 0);
}

class MiniQuoteOrderTest : public ::testing::Test {
 protected:
  // The three prices differ, so the price found in an order tells which text it came from.
  MiniQuoteClick Click(int field, const std::string& text = "585.00") {
    MiniQuoteClick c;
    c.nField = field;
    c.id = "2330.TW";
    c.nSymbolType = 1;
    c.text = text;
    c.lastText = "590.00";
    c.referenceText = "580.00";
    return c;
  }
  // Each build starts from a fresh order, so a field found filled was filled by this call. The
  // state is kept between builds, as it is between clicks.
  BOOL Build(const MiniQuoteClick& click) {
    m_order = COrder();
    return BuildMiniQuoteOrder(click, m_side, &m_state, &m_order);
  }
  CMiniQuoteTradeSideDouble m_side;
  MiniQuoteOrderState m_state;
  COrder m_order;
};

TEST_F(MiniQuoteOrderTest, AnOddLotAskSellsOneShareAndTheFlagReturns) {
  // Field 227 has command 6730, hence side 'S', and price flag 1, hence one share in place of the
  // board lot of 1000.
  ASSERT_TRUE(Build(Click(227, "584.50")));
  EXPECT_EQ(m_order.m_strSymbol, "2330.TW");
  EXPECT_EQ(m_order.m_strLeg2Symbol, "");
  EXPECT_EQ(m_order.m_nDealType, DEAL_STOCK);
  EXPECT_EQ(m_order.m_nSide, 'S');
  EXPECT_DOUBLE_EQ(m_order.m_dPrice, 584.5);
  EXPECT_EQ(m_order.m_nPriceKindFlag, 1);
  EXPECT_EQ(m_order.m_nVolume, 1);
  EXPECT_EQ(m_order.m_nCond, 'R');
  EXPECT_EQ(m_order.m_nDefault1, -1);
  EXPECT_EQ(m_order.m_nDefault2, 2);
  // The market fields from the service's settings, without their trade type for an odd lot.
  EXPECT_EQ(m_order.m_strMarketName, "matched");
  EXPECT_EQ(m_side.m_matched, std::vector<BOOL>{FALSE});
  EXPECT_EQ(m_state.strContractID, "2330.TW");
  EXPECT_DOUBLE_EQ(m_state.dPrice, 584.5);
  // The order keeps flag 1 while the state is back at 999, so the next click on an ordinary price
  // is not treated as an odd lot.
  EXPECT_EQ(m_state.nPriceFlag, 999);
}

TEST_F(MiniQuoteOrderTest, SidesFollowTheFieldAndTheUsersSetting) {
  struct Case {
    const char* name;
    int field;
    BOOL turn;
    int side;
    int volume;
  };
  // The setting swaps buy and sell after the field has named the side: field 48 buys and becomes
  // 'S'. A field without a side has nothing to swap and stays 'N'.
  const Case cases[] = {
      {"a bid buys a board lot", 8, FALSE, 'B', 1000},
      {"an ask sells", 27, FALSE, 'S', 1000},
      {"a limit names no side", 44, FALSE, 'N', 1000},
      {"the setting turns a buy", 48, TRUE, 'S', 1000},
      {"no side stays none under the setting", 10, TRUE, 'N', 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_side.m_bTurnSides = c.turn;
    ASSERT_TRUE(Build(Click(c.field)));
    EXPECT_EQ(m_order.m_nSide, c.side);
    EXPECT_EQ(m_order.m_nPriceKindFlag, 999);
    EXPECT_EQ(m_order.m_nVolume, c.volume);
  }
}

TEST_F(MiniQuoteOrderTest, ADashPriceTakesTheNextOneOrNone) {
  ASSERT_TRUE(Build(Click(17, "--")));
  EXPECT_DOUBLE_EQ(m_order.m_dPrice, 590.0);
  MiniQuoteClick none = Click(17, "--");
  none.lastText = none.referenceText = "--";
  // A missing price does not stop the order: it is built and carries the "no price" mark.
  ASSERT_TRUE(Build(none));
  EXPECT_DOUBLE_EQ(m_order.m_dPrice, -2147483648.0);
}

TEST_F(MiniQuoteOrderTest, WhatSendsNothing) {
  struct Case {
    const char* name;
    int field;
    const char* id;
    int symbolType;
    std::vector<std::string> markets;
  };
  // Each row spoils one condition and leaves the others valid, so a refusal can be traced to that
  // condition.
  const Case cases[] = {
      {"a volume field", 22, "2330.TW", 1, {"TW"}},
      {"a market the service does not trade", 48, "2330.TW", 1, {"HK"}},
      {"a symbol without a trading id", 48, "9999.TW", 1, {"TW"}},
      {"a symbol type the service does not trade", 48, "2330.TW", 3, {"TW"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_side.m_markets = c.markets;
    MiniQuoteClick click = Click(c.field);
    click.id = c.id;
    click.nSymbolType = c.symbolType;
    EXPECT_FALSE(Build(click));
    // The check must refuse whatever the build refuses. Both leg outputs may be null when the
    // caller just wants the answer.
    EXPECT_FALSE(CheckMiniQuoteClick(click, m_side, nullptr, nullptr));
  }
  // No quote connection: the cursor says so (the table does not even make an order).
  m_side.m_markets = {"TW"};
  m_side.m_nQuoteState = 1;
  EXPECT_FALSE(CheckMiniQuoteClick(Click(48), m_side, nullptr, nullptr));
  // The click is the same as before; the quote state alone turns the answer round.
  m_side.m_nQuoteState = 2;
  EXPECT_TRUE(CheckMiniQuoteClick(Click(48), m_side, nullptr, nullptr));
}

TEST_F(MiniQuoteOrderTest, ACombinedFuturesIdTradesAsItsTwoLegs) {
  m_side.m_tradeIds = {"FITXA7", "FITXB7"};
  // The id has no dot, so its exchange part is the whole id, and that is what the service's market
  // list must contain.
  m_side.m_markets = {"FITXA7/FITXB7"};
  MiniQuoteClick click = Click(50);
  click.id = "FITXA7/FITXB7";
  click.nSymbolType = 6;
  click.nSubType = 1;
  std::string leg1, leg2;
  // The id is split at the slash, and each half needs a trading id of its own.
  ASSERT_TRUE(CheckMiniQuoteClick(click, m_side, &leg1, &leg2));
  EXPECT_EQ(leg1, "FITXA7");
  EXPECT_EQ(leg2, "FITXB7");
  ASSERT_TRUE(Build(click));
  EXPECT_EQ(m_order.m_strSymbol, "FITXA7");
  EXPECT_EQ(m_order.m_strLeg2Symbol, "FITXB7");
  EXPECT_EQ(m_order.m_nDealType, DEAL_FUT_SPREAD);
  EXPECT_EQ(m_order.m_nVolume, 1);
  // One leg without a trading id sends nothing.
  m_side.m_tradeIds = {"FITXA7"};
  // The second leg is now unknown; a spread is never reduced to the leg that remains.
  EXPECT_FALSE(Build(click));
}

TEST_F(MiniQuoteOrderTest, ReadIdAndMarketKinds) {
  // The read id names the contract a continuous id stands for.
  m_side.m_tradeIds = {"FITXA7.TF"};
  m_side.m_markets = {"TF"};
  MiniQuoteClick click = Click(48);
  click.id = "FITX*1.TF";
  click.readId = "FITXA7.TF";
  click.nSymbolType = 6;
  ASSERT_TRUE(Build(click));
  EXPECT_EQ(m_order.m_strSymbol, "FITXA7.TF");
  EXPECT_EQ(m_order.m_nDealType, DEAL_FUTURE);
  EXPECT_EQ(m_order.m_nDefault2, 2);
  // Options keep their second default at 0.
  click.nSymbolType = 9;
  ASSERT_TRUE(Build(click));
  EXPECT_EQ(m_order.m_nDealType, DEAL_OPTION);
  EXPECT_EQ(m_order.m_nDefault2, 0);
}

TEST_F(MiniQuoteOrderTest, WithoutAMarketKindOrTradingModelTheOrderGoesOutUnfilled) {
  // A symbol type the service takes without a market kind (7, an index): sent with deal type 0
  // and nothing filled.
  m_side.m_symbolTypes.insert(7);
  MiniQuoteClick click = Click(227);
  click.nSymbolType = 7;
  ASSERT_TRUE(Build(click));
  // DEAL_STOCK has the value 0 here and says nothing about a stock; the empty symbol and the zero
  // volume show that the filling was skipped although the build reports success.
  EXPECT_EQ(m_order.m_nDealType, DEAL_STOCK);
  EXPECT_EQ(m_order.m_strSymbol, "");
  EXPECT_EQ(m_order.m_nVolume, 0);
  EXPECT_TRUE(m_side.m_matched.empty());
  // Without the trading model neither markets nor symbol types are asked.
  m_side.m_bTradeModel = FALSE;
  // With both lists empty a lookup would refuse the click, so success shows that they were not
  // consulted.
  m_side.m_markets.clear();
  m_side.m_symbolTypes.clear();
  ASSERT_TRUE(Build(Click(48)));
  EXPECT_EQ(m_order.m_strSymbol, "");
  EXPECT_EQ(m_order.m_nSide, 'N');
  // A trading id is still needed.
  m_side.m_tradeIds.clear();
  EXPECT_FALSE(Build(Click(48)));
}

}  // namespace
