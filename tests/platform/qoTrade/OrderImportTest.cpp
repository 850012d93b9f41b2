// Orders made from the proxy's query records: a record read whole fills the order (volumes in
// shares), and a record that is garbled (a text without its end, a side or quantity that makes
// no sense, a price that is no number) is refused whole, leaving the order as it was.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "qoTrade/Order.h"

namespace {

template <std::size_t N>
void Put(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::strncpy(field, text, N - 1);
}

NXP_QUERYORDER_RECORD GoodOrder() {
  NXP_QUERYORDER_RECORD r{};
  Put(r.szAccount, "A987654321");
  r.nTDate = 20261216;
  r.nTradeType = NX_TT_NORMAL;
  Put(r.szSymbol, "2330");
  Put(r.szSymbolName, "台積電");
  r.nSide = 'B';
  r.dPrice = 580.5;
  r.nQtyOriginal = 3;  // lots
  r.nQtyCurrent = 3;
  r.nQtyMatched = 1;
  r.nQtyRemain = 2;
  Put(r.szOrderNo, "L0001");
  Put(r.szOID, "1");
  r.nState = 30;
  Put(r.szStateMsg, "Partly matched");
  r.nActions = 3;
  r.nCreateDate = 20261216;
  r.nCreateTime = 93005;
  r.nCond = 'R';
  return r;
}

TEST(OrderImportTest, OrderRowsGoodAndGarbled) {
  COrder order;
  const NXP_QUERYORDER_RECORD good = GoodOrder();
  ASSERT_TRUE(order.ImportQueryResData(&good));
  EXPECT_EQ(order.m_nDealType, DEAL_STOCK);
  EXPECT_EQ(order.m_strAccountID, "A987654321");
  EXPECT_EQ(order.m_strSymbol, "2330");
  EXPECT_EQ(order.FormatSymbolString(1), "2330 台積電");
  EXPECT_EQ(order.m_nSide, 'B');
  EXPECT_DOUBLE_EQ(order.m_dPrice, 580.5);
  EXPECT_EQ(order.m_nVolume, 3000);  // board lots in shares
  EXPECT_EQ(order.m_nMatchVol, 1000);
  EXPECT_EQ(order.m_nRemainVol, 2000);
  EXPECT_EQ(order.GetVolUnit(), 1000);
  EXPECT_EQ(order.m_strOrderNo, "L0001");
  EXPECT_EQ(order.m_nState, 30);
  EXPECT_EQ(order.m_strStatusText, "Partly matched");
  EXPECT_EQ(order.m_nStatusKind, 1);
  EXPECT_GT(order.m_nOrderTime, 0);

  // Odd lots count in shares; a Hong Kong row is in shares too.
  NXP_QUERYORDER_RECORD odd = good;
  odd.nTradeType = NX_TT_ODD_INTRADAY;
  ASSERT_TRUE(order.ImportQueryResData(&odd));
  EXPECT_EQ(order.m_nVolume, 3);
  ASSERT_TRUE(order.ImportHKQueryResData(&good));
  EXPECT_EQ(order.m_nDealType, DEAL_HK);
  EXPECT_EQ(order.m_nVolume, 3);
  // The record dialogs name a Hong Kong order by its number, its order id standing by.
  EXPECT_EQ(order.m_nAltNoFlag, 1);
  EXPECT_EQ(order.m_strOrderNoFallback, order.m_strOID);
  EXPECT_EQ(order.m_strExchange, "HKEX");

  struct Garbled {
    const char* what;
    std::function<void(NXP_QUERYORDER_RECORD&)> spoil;
  };
  const Garbled garbled[] = {
      {"order number without its end",
       [](auto& r) { std::memset(r.szOrderNo, 'X', sizeof r.szOrderNo); }},
      {"state text without its end",
       [](auto& r) { std::memset(r.szStateMsg, 'X', sizeof r.szStateMsg); }},
      {"no order number", [](auto& r) { r.szOrderNo[0] = 0; }},
      {"no account", [](auto& r) { r.szAccount[0] = 0; }},
      {"a symbol the broker cannot name", [](auto& r) { Put(r.szSymbol, "23 30"); }},
      {"side X", [](auto& r) { r.nSide = 'X'; }},
      {"negative quantity", [](auto& r) { r.nQtyOriginal = -1; }},
      {"more matched than working", [](auto& r) { r.nQtyMatched = 4; }},
      {"more current than original", [](auto& r) { r.nQtyCurrent = 5; }},
      {"price no number", [](auto& r) { r.dPrice = std::numeric_limits<double>::quiet_NaN(); }},
      {"negative price", [](auto& r) { r.dPrice = -1; }},
      {"time in force Z", [](auto& r) { r.nCond = 'Z'; }},
      {"shares past the int range", [](auto& r) { r.nQtyOriginal = r.nQtyCurrent = 3000000; }},
  };
  for (const Garbled& g : garbled) {
    NXP_QUERYORDER_RECORD r = GoodOrder();
    g.spoil(r);
    COrder kept;
    kept.m_strOrderNo = "before";
    kept.m_nVolume = 7;
    EXPECT_FALSE(kept.ImportQueryResData(&r)) << g.what;
    EXPECT_EQ(kept.m_strOrderNo, "before") << g.what;  // never half-read
    EXPECT_EQ(kept.m_nVolume, 7) << g.what;
  }
  EXPECT_FALSE(order.ImportQueryResData(nullptr));
}

TEST(OrderImportTest, MatchAndHoldingRows) {
  NXP_QUERYMATCH_RECORD m{};
  Put(m.szAccount, "A1");
  m.nTradeType = NX_TT_NORMAL;
  Put(m.szSymbol, "2330");
  m.nSide = 'S';
  m.dPrice = 581;
  m.nQty = 2;
  Put(m.szOrderNo, "L0002");
  Put(m.szMatchID, "M1");
  m.nMatchDate = 20261216;
  m.nMatchTime = 100000;
  m.dFee = 826;
  COrder match;
  ASSERT_TRUE(match.ImportMatchResData(&m));
  EXPECT_EQ(match.m_nVolume, 2000);
  EXPECT_EQ(match.m_nMatchVol, 2000);
  EXPECT_EQ(match.m_strMatchID, "M1");
  EXPECT_EQ(match.m_nHolding[0], 1162000);  // the amount
  EXPECT_EQ(match.m_nHolding[1], 826);
  EXPECT_DOUBLE_EQ(match.m_dMatchValues[0], 1162000);  // amount, fee and tax
  EXPECT_DOUBLE_EQ(match.m_dMatchValues[1], 826);
  EXPECT_EQ(match.m_nDetailCode, -1);
  // A detail record of an order is one of its matches.
  COrder detail;
  ASSERT_TRUE(detail.ImportQueryDetailData(&m));
  EXPECT_EQ(detail.m_nDetailCode, 5);
  NXP_QUERYMATCH_RECORD zero = m;
  zero.nQty = 0;
  EXPECT_FALSE(match.ImportMatchResData(&zero));
  NXP_QUERYMATCH_RECORD fee = m;
  fee.dFee = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(match.ImportMatchResData(&fee));

  NXP_HOLDING_RECORD h{};
  Put(h.szSymbol, "2330");
  Put(h.szAccount, "A1");
  h.nKind = NX_OT_MARGIN_BUY;
  h.nQty = 5;
  h.nQtySellable = 4;
  h.dPrice = 575.2;
  COrder holding;
  holding.m_nHoldingE = 700;  // an earlier holding's
  ASSERT_TRUE(holding.ImportStockHoldingRec(&h));
  EXPECT_EQ(holding.m_nHoldingE, 0) << "the broker's rows carry no quantity ahead of the block";
  EXPECT_EQ(holding.m_nSide, 'S');
  EXPECT_EQ(holding.m_nVolume, 5000);
  EXPECT_EQ(holding.m_nHolding[6], 5000);  // the margin group
  EXPECT_EQ(holding.m_nHolding[7], 4000);
  EXPECT_EQ(holding.m_nHolding[0], 0);
  // The variant values: the cost as a number, the link switch as an integer.
  EXPECT_EQ(boost::get<int>(holding.m_var2), 1);
  EXPECT_NO_THROW(boost::get<double>(holding.m_var1));
  EXPECT_THROW(boost::get<double>(holding.m_var2), boost::bad_get);
  double value = 0;
  EXPECT_TRUE(holding.CalcHoldPrice(580, value));
  EXPECT_DOUBLE_EQ(value, 2900000);
  NXP_HOLDING_RECORD more = h;
  more.nQtySellable = 6;
  EXPECT_FALSE(holding.ImportStockHoldingRec(&more));
  ASSERT_TRUE(holding.ImportHKHoldingRec(&h));
  EXPECT_EQ(holding.m_nVolume, 5);  // Hong Kong holdings count shares

  NXP_TFX_QUERYOI_REC oi{};
  Put(oi.szSymbol, "TXO22200L6");
  Put(oi.szSymbol2, "TXO22300L6");
  Put(oi.szAccount, "F1");
  oi.nSide = 'B';
  oi.nQty = 2;
  COrder position;
  ASSERT_TRUE(position.ImportFutOptQueryOIData(&oi));
  EXPECT_EQ(position.m_nDealType, DEAL_FUT_SPREAD);
  EXPECT_EQ(position.m_strLeg2Symbol, "TXO22300L6");
  // A spread: two legs of opposite sides; the block holds the second side and the quantity.
  EXPECT_EQ(position.m_nTradeType, NX_TT_FUT_SPREAD);
  EXPECT_EQ(position.m_nLeg2Side, 'S');
  EXPECT_EQ(position.m_nHolding[0], 'S');
  EXPECT_EQ(position.m_nHolding[4], 2);
  // One contract: its kind names the trade type (5 to 7), anything else leaves the default.
  NXP_TFX_QUERYOI_REC single = oi;
  std::memset(single.szSymbol2, 0, sizeof single.szSymbol2);
  for (const auto& [kind, type] : {std::pair{6, 6}, std::pair{5, 5}, std::pair{9, 0}}) {
    single.nKind = kind;
    COrder one;
    ASSERT_TRUE(one.ImportFutOptQueryOIData(&single));
    EXPECT_EQ(one.m_nTradeType, type) << kind;
  }
  // The broker's second side, the second leg's lots and price, the day's lots, the currency and
  // the open/close code are carried over; a bad side, lots or text refuses the record.
  NXP_TFX_QUERYOI_REC both = oi;
  both.nSide2 = 'B';
  both.nQty2 = 3;
  both.dAvgPrice2 = 41.5;
  both.nAdjQty[0] = 1;
  both.nAdjQty[1] = 2;
  both.nAdjQty[2] = 3;
  both.nAdjQty[3] = 4;
  Put(both.szCurrency, "NTD");
  both.nOffset = 3;
  COrder spread;
  ASSERT_TRUE(spread.ImportFutOptQueryOIData(&both));
  EXPECT_EQ(spread.m_nLeg2Side, 'B') << "the broker's own second side, not the other one";
  EXPECT_EQ(spread.m_nLeg2Volume, 3);
  EXPECT_DOUBLE_EQ(spread.m_dLeg2AvgPrice, 41.5);
  EXPECT_EQ(spread.m_nAdjQty[0], 1);
  EXPECT_EQ(spread.m_nAdjQty[3], 4);
  EXPECT_EQ(spread.m_strCurrency, "NTD");
  EXPECT_EQ(spread.m_nOffset, 3);
  for (const auto& spoil : std::vector<void (*)(NXP_TFX_QUERYOI_REC&)>{
           [](NXP_TFX_QUERYOI_REC& r) { r.nSide2 = 'X'; },
           [](NXP_TFX_QUERYOI_REC& r) { r.nQty2 = -1; },
           [](NXP_TFX_QUERYOI_REC& r) { r.nAdjQty[2] = -1; },
           [](NXP_TFX_QUERYOI_REC& r) { std::memset(r.szCurrency, 'N', sizeof r.szCurrency); }}) {
    NXP_TFX_QUERYOI_REC bad = both;
    spoil(bad);
    COrder refused;
    EXPECT_FALSE(refused.ImportFutOptQueryOIData(&bad));
  }
  std::memset(oi.szSymbol2, 'Y', sizeof oi.szSymbol2);
  EXPECT_FALSE(position.ImportFutOptQueryOIData(&oi));
}

}  // namespace
