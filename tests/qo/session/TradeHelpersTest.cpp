// Trade helpers: the string ids that label orders, the kind mappings, lots and hedge quantities,
// the price check, the active-account test of report records and the date months ago.

#include <gtest/gtest.h>

#include <vector>

#include "qo/session/TradeHelpers.h"

namespace {

using Parts = std::vector<TRADE_TEXT_PART>;

// Sets only these four fields. Tests that need the sub-kind or the offset set them on the returned
// order before building the texts.
COrder Order(int kind, int side, int tradeType, int condition = 'R') {
  COrder o;
  o.m_nOrderType = kind;
  o.m_nSide = side;
  o.m_nTradeType = tradeType;
  o.m_nCond = condition;
  return o;
}

TEST(TradeHelpersTest, OrderTexts) {
  const COrder buy5 = Order(5, TRADE_SIDE_BUY, 2, 'F');
  const COrder sell7 = Order(7, TRADE_SIDE_SELL, 9, 'I');
  // The mask picks the parts bit by bit. For buy5, 15 gives the kind 37204 (bit 0), the side 37201
  // (bit 1), the type 37147 in parentheses (bit 2) and the condition 37282 (bit 3). A TRUE third
  // argument leaves the condition out even with its bit set. Kind 7 shows its side only without
  // the kind bit: mask 3 gives 62730 alone, mask 2 gives 37202.
  struct Case {
    const char* name;
    Parts got;
    Parts want;
  } cases[] = {
      {"title, all parts",
       TradeTitleParts(buy5, 15, FALSE),
       {{37204, false}, {37201, false}, {37147, true}, {37282, false}}},
      {"title, simulated: no condition",
       TradeTitleParts(buy5, 15, TRUE),
       {{37204, false}, {37201, false}, {37147, true}}},
      {"title, kind 7 with mask 3: kind only", TradeTitleParts(sell7, 3, FALSE), {{62730, false}}},
      {"title, kind 7 with mask 2: side", TradeTitleParts(sell7, 2, FALSE), {{37202, false}}},
      {"title, unknown kind and market", TradeTitleParts(Order(99, 0, 3), 7, FALSE), {}},
      {"caption, type 150 secondary 5",
       [] {
         // Built in a lambda because the sub-kind has to be set before the parts are computed, and
         // the helper above has no parameter for it.
         COrder o = Order(6, TRADE_SIDE_BUY, 150);
         o.m_nSubKind = 5;
         return TradeCaptionParts(o, 7, FALSE);
       }(),
       {{37159, false}, {37143, false}, {51035, true}}},
      {"caption, unknown kind, bit 3 ignored",
       TradeCaptionParts(Order(1, TRADE_SIDE_SELL, 9), 13, FALSE),
       {{37153, false}, {37199, true}}},
      {"caption, kind 16 alternative",
       TradeCaptionParts(Order(16, TRADE_SIDE_SELL, 1), 7, TRUE),
       {{62734, false}, {38082, true}}},
      {"caption, kind 16",
       TradeCaptionParts(Order(16, TRADE_SIDE_SELL, 11), 5, FALSE),
       {{62732, false}, {38080, true}}},
  };
  for (const Case& c : cases) {
    // The sizes must agree before the loop indexes both lists. A mismatch ends the whole test, so
    // later cases are not reached.
    ASSERT_EQ(c.got.size(), c.want.size()) << c.name;
    for (size_t i = 0; i < c.got.size(); ++i) {
      EXPECT_EQ(c.got[i].nStringId, c.want[i].nStringId) << c.name << " part " << i;
      EXPECT_EQ(c.got[i].bParens, c.want[i].bParens) << c.name << " part " << i;
    }
  }

  // The order's own side is 0, so the 37202 in the result can only come from the side passed to
  // the call.
  COrder o = Order(5, 0, 2, 'R');
  o.m_nOffset = 4;
  const Parts status = OrderStatusParts(o, TRADE_SIDE_SELL, 7);
  const Parts want = {{50356, false}, {37202, false}, {37279, false}, {38065, true}};
  EXPECT_EQ(status, want) << "kind 4 appends its type in parentheses";
  o.m_nOffset = 2;
  // With offset 2 and mask 3 just the side is left, while offset 4 above also put 50356 in front
  // of it.
  EXPECT_EQ(OrderStatusParts(o, TRADE_SIDE_BUY, 3), (Parts{{37201, false}}));

  // A code without a name gets a fixed fallback text, which is compared literally.
  EXPECT_EQ(GetTradeActionName(6903), "Unknow Trade");
  EXPECT_EQ(GetTradeActionName(6918), "Cancel");
  EXPECT_EQ(GetTradeActionName(6902), "Modify");
  EXPECT_EQ(GetTradeActionName(6908), "Order");
  EXPECT_EQ(GetTradeActionName(6914), "Detail");
  // A null order gives an empty text in the three builders, so callers need no check of their own
  // before showing it.
  EXPECT_EQ(BuildTradeTitle(nullptr, 15), "");
  EXPECT_EQ(BuildTradeCaption(nullptr, 7, FALSE), "");
  EXPECT_EQ(BuildOrderStatusText(nullptr, TRADE_SIDE_BUY, 7), "");
  EXPECT_EQ(GetPriceConditionText('X'), "");
  EXPECT_EQ(GetTradeTypeText(5), "");
}

TEST(TradeHelpersTest, MappingsAndQuantities) {
  // type0 and type1, like code0 and code1, are the answers for flag 0 and flag 1. Only kind 6
  // depends on the flag in this table: its type goes from 1 to 6 and its code from 5 to 10. Kinds
  // without a market answer 99 for the type and 999 for the code, and a kind without a quantity
  // unit answers -1.
  struct Map {
    int in;
    int unit, mask, type0, type1, code0, code1;
  } maps[] = {
      {0, 1, 1, 99, 99, 999, 999},    {1, 2, 14, 0, 0, 0, 0},        {4, 3, 1, 99, 99, 999, 999},
      {5, 1, 1, 99, 99, 999, 999},    {6, 2, 1, 1, 6, 5, 10},        {3, 2, 0, 2, 2, 6, 6},
      {9, -1, 16, 2, 2, 6, 6},        {12, -1, 64, 5, 5, 9, 9},      {16, -1, 0, 4, 4, 100, 100},
      {11, -1, 32, 99, 99, 999, 999}, {7, -1, 14, 99, 99, 999, 999},
  };
  for (const Map& m : maps) {
    EXPECT_EQ(MapQuantityUnitType(m.in), m.unit) << m.in;
    EXPECT_EQ(MapTradeKindMask(m.in), m.mask) << m.in;
    EXPECT_EQ(MapTradeMarketType(m.in, 0), m.type0) << m.in;
    EXPECT_EQ(MapTradeMarketType(m.in, 1), m.type1) << m.in;
    EXPECT_EQ(MapTradeMarketCode(m.in, 0), m.code0) << m.in;
    EXPECT_EQ(MapTradeMarketCode(m.in, 1), m.code1) << m.in;
  }
  // The engine's Taiwan futures (2) trade as kind 6, a spread with flag 1.
  EXPECT_EQ(MapTradeMarketType(2, 0), 1);
  EXPECT_EQ(MapTradeMarketType(2, 1), 6);
  EXPECT_EQ(MapTradeMarketCode(2, 0), 5);
  EXPECT_EQ(MapTradeMarketCode(2, 1), 10);

  // The first quantity loses what C has over B: 10 - (5 - 3) = 8. Once B is 6 and exceeds C
  // nothing is taken off, and the result stays at 10 rather than growing to 11.
  COrder o;
  o.m_nQtyA = 10;
  o.m_nQtyB = 3;
  o.m_nQtyC = 5;
  EXPECT_EQ(HedgeQuantityFirst(&o), 8);
  EXPECT_EQ(HedgeQuantitySecond(&o), 3);
  o.m_nQtyB = 6;
  EXPECT_EQ(HedgeQuantityFirst(&o), 10);
  EXPECT_EQ(HedgeQuantityFirst(nullptr), 0);

  // Odd shares are the remainder of the lot size and lots the quotient: 2500 at 1000 gives 500 and
  // 2. Type 9 uses the symbol's size for both, so 1250 at 500 gives 250 and 2. Type 1 mixes two
  // sizes: 1250 at the market's 500 leaves 250 odd, but at the order's 1000 makes 1 lot. Size 0
  // must not be divided by, so the 70 shares are all odd.
  struct Lots {
    const char* name;
    int tradeType, own, symbol, market, qty, odd, lots;
  } lots[] = {
      {"own lot size", 2, 1000, 0, 0, 2500, 500, 2},
      {"type 9: the symbol's lot size", 9, 1000, 500, 0, 1250, 250, 2},
      {"type 1: odd by the market, lots by the order", 1, 1000, 300, 500, 1250, 250, 1},
      {"lot size 0 forms no lot", 2, 0, 0, 0, 70, 70, 0},
  };
  for (const Lots& l : lots) {
    EXPECT_EQ(OddQuantityOf(l.tradeType, l.own, l.symbol, l.market, l.qty), l.odd) << l.name;
    EXPECT_EQ(OrderLotsOf(l.tradeType, l.own, l.symbol, l.market, l.qty), l.lots) << l.name;
  }
  // An order of board lots of a symbol the pool does not hold: 1000 shares a lot.
  COrder board;
  board.m_strSymbol = "2330";
  EXPECT_EQ(GetOddQuantity(&board, 2500), 500);
  EXPECT_EQ(CalcOrderLots(&board, 2500), 2);
  // Trade type 9 takes the lot service's size, which knows no symbol here: no lot is formed.
  board.m_nTradeType = 9;
  EXPECT_EQ(CalcOrderLots(&board, 2500), 0);
  EXPECT_EQ(CalcOrderLots(nullptr, 10), 0);
  // Without an order the answer is 0, not the quantity passed in, unlike the case of lot size 0.
  EXPECT_EQ(GetOddQuantity(nullptr, 10), 0);

  // Only a field holding -1 is filled; a value already set stays. Kind 5 keeps its first value 7
  // and gets 2 for the second, and kind 6 gets 4 for the first and keeps its second value 1. The
  // default itself depends on the kind: 2, 3 or 4 here.
  struct Defaults {
    int kind, first, second, want1, want2;
  } defaults[] = {
      {0, -1, -1, 2, 2}, {5, 7, -1, 7, 2}, {1, -1, -1, 4, 4}, {6, -1, 1, 4, 1}, {4, -1, -1, 3, 3}};
  for (const Defaults& d : defaults) {
    COrder q;
    q.m_nDealType = d.kind;
    q.m_nDefault1 = d.first;
    q.m_nDefault2 = d.second;
    ApplyOrderDefaults(&q);
    EXPECT_EQ(q.m_nDefault1, d.want1) << d.kind;
    EXPECT_EQ(q.m_nDefault2, d.want2) << d.kind;
  }
}

TEST(TradeHelpersTest, PriceCheckAccountsAndDates) {
  // Price 0 asks for the market price in states 2 and 3 but not in state 0, and kind 3 does not
  // ask for it even in state 3. The empty price is a different case: it clears the flag and is
  // turned into 0, except for kind 6, which keeps it.
  struct Price {
    const char* name;
    int kind;
    double price;
    int state;
    BOOL useMarket;
    double after;
  } prices[] = {
      {"price 0, disconnected", 0, 0.0, 0, FALSE, 0.0},
      {"price 0, state 3", 0, 0.0, 3, TRUE, 0.0},
      {"price 0, state 2", 1, 0.0, 2, TRUE, 0.0},
      {"no price", 0, TRADE_PRICE_NONE, 3, FALSE, 0.0},
      {"kind 3 never", 3, 0.0, 3, FALSE, 0.0},
      {"kind 6 keeps the empty price", 6, TRADE_PRICE_NONE, 3, FALSE, TRADE_PRICE_NONE},
      {"a price", 0, 12.5, 3, FALSE, 12.5},
  };
  for (const Price& p : prices) {
    COrder o;
    o.m_nDealType = p.kind;
    o.m_dPrice = p.price;
    // Starts as TRUE so that an expected FALSE proves the call wrote the flag. It must be declared
    // inside the loop, or one case would pass its result to the next.
    BOOL use = TRUE;
    CheckOrderPriceInState(o, p.state, use);
    EXPECT_EQ(use, p.useMarket) << p.name;
    EXPECT_EQ(o.m_dPrice, p.after) << p.name;
  }
  BOOL use = TRUE;
  // A null order is refused and also clears the flag, which the previous line had set.
  EXPECT_FALSE(CheckOrderPrice(nullptr, nullptr, use));
  EXPECT_FALSE(use);

  // Two-leg orders merge their legs; a null order answers 105.
  std::string merged;
  char side = 0;
  EXPECT_EQ(MergeOptFutID(nullptr, merged, side), 105);
  COrder spread;
  spread.m_nDealType = DEAL_FUT_SPREAD;
  spread.m_strSymbol = "FITXA";
  spread.m_strLeg2Symbol = "FITXB";
  spread.m_nLeg1Side = NX_SIDE_BUY;
  spread.m_nLeg2Side = NX_SIDE_SELL;
  std::string want;
  int wantSide = 0;
  // The expected values come from the order class's own merge, so this checks that the helper
  // hands over the legs and sides in the right order, not what the merged symbol looks like. Both
  // calls have run by the time the outputs are compared below.
  EXPECT_EQ(MergeOptFutID(&spread, merged, side),
            COrder::MergeOptFutID(DEAL_FUT_SPREAD, "FITXA", NX_SIDE_BUY, "FITXB", NX_SIDE_SELL,
                                  want, wantSide));
  EXPECT_EQ(merged, want);
  // The helper returns the side as a char while the class method fills an int, hence the cast
  // before comparing.
  EXPECT_EQ(side, static_cast<char>(wantSide));

  // The trade symbol's text: nothing without a service or symbol; a program symbol as it is.
  EXPECT_EQ(GetTradeSymbolText("", 0, "2330"), "");
  EXPECT_EQ(GetTradeSymbolText("TS1", 0, ""), "");
  EXPECT_EQ(GetTradeSymbolText("TS1", 0, "2330.TW"), "2330.TW");

  TRADE_REPORT_FIELDS rec;
  rec.strServiceId = "TS1";
  rec.strAccount = "A1";
  rec.nAccountIndex = 2;
  rec.strFlagId = "07";
  // Stands in for the market flag lookup and answers 4 only for index 2 and number 7, so the
  // record's "07" has to be read as the number 7 to get a match.
  auto flag = [](int index, int number) { return index == 2 && number == 7 ? 4 : 0; };
  // The result is a number, not just yes or no: a match gives 2 for kind 4 and 3 for kind 5. For
  // kind 1 the mask must share a bit with the flag 4: 6 does, 3 does not.
  struct Account {
    const char* name;
    int kind;
    TRADE_REPORT_FIELDS record;
    int mask;
    const char* service;
    const char* account;
    int index;
    int want;
  } accounts[] = {
      {"kind 2 matching", 2, rec, 0, "TS1", "A1", 2, TRUE},
      {"other service", 2, rec, 0, "TS2", "A1", 2, FALSE},
      {"no account", 2, rec, 0, "TS1", "", 2, FALSE},
      {"index -1", 3, rec, 0, "TS1", "A1", -1, FALSE},
      {"kind 3 other index", 3, rec, 0, "TS1", "A1", 1, FALSE},
      {"kind 4", 4, rec, 0, "TS1", "A1", 2, 2},
      {"kind 4 other account", 4, rec, 0, "TS1", "B", 2, 0},
      {"kind 5", 5, rec, 0, "TS1", "A1", 2, 3},
      {"kind 1 market flag shared", 1, rec, 6, "TS1", "A1", 2, TRUE},
      {"kind 1 market flag not shared", 1, rec, 3, "TS1", "A1", 2, FALSE},
      {"kind 6", 6, rec, 0, "TS1", "A1", 2, FALSE},
  };
  for (const Account& a : accounts)
    EXPECT_EQ(
        IsRecordOfActiveAccount(a.kind, &a.record, a.mask, a.service, a.account, a.index, flag),
        a.want)
        << a.name;
  // For kind 1 a record that names no account still belongs to the active one.
  TRADE_REPORT_FIELDS noAccount = rec;
  noAccount.strAccount.clear();
  EXPECT_EQ(IsRecordOfActiveAccount(1, &noAccount, 0, "TS1", "A1", 2, flag), TRUE);
  // For kind 0 the status and value decide: status 100 is refused until the value is set to 5, and
  // status 300 with that value is accepted too.
  TRADE_REPORT_FIELDS status = rec;
  status.nStatus = 100;
  EXPECT_EQ(IsRecordOfActiveAccount(0, &status, 0, "TS1", "A1", 2, flag), FALSE);
  status.nValue = 5;
  EXPECT_EQ(IsRecordOfActiveAccount(0, &status, 0, "TS1", "A1", 2, flag), TRUE);
  status.nStatus = 300;
  EXPECT_EQ(IsRecordOfActiveAccount(0, &status, 0, "TS1", "A1", 2, flag), TRUE);
  // A null record is accepted even with no account and index -1, so this is answered before the
  // checks that refuse those above.
  EXPECT_EQ(IsRecordOfActiveAccount(2, nullptr, 0, "TS1", "", -1, flag), TRUE);

  // A day the target month lacks becomes that month's last day: 31 March less one month is 28
  // February, or 29 in 2024. Months carry into earlier years: 25 months before May 2026 is two
  // years and one month, so April 2024, and 31 becomes 30.
  struct Date {
    const char* name;
    int y, m, d, months, wy, wm, wd;
  } dates[] = {
      {"1 month from 31 March", 2026, 3, 31, 1, 2026, 2, 28},
      {"1 month from 31 March, leap year", 2024, 3, 31, 1, 2024, 2, 29},
      {"12 months", 2026, 12, 18, 12, 2025, 12, 18},
      {"3 months from February", 2026, 2, 10, 3, 2025, 11, 10},
      {"3 months from March", 2026, 3, 31, 3, 2025, 12, 31},
      {"25 months", 2026, 5, 31, 25, 2024, 4, 30},
      {"0 months", 2026, 7, 4, 0, 2026, 7, 4},
  };
  for (const Date& d : dates) {
    SYSTEMTIME out{};
    ASSERT_TRUE(GetDateMonthsAgoFrom(d.y, d.m, d.d, d.months, out)) << d.name;
    EXPECT_EQ(out.wYear, d.wy) << d.name;
    EXPECT_EQ(out.wMonth, d.wm) << d.name;
    EXPECT_EQ(out.wDay, d.wd) << d.name;
  }
  // This variant reads the real clock, so only a lower bound of the year can be checked.
  SYSTEMTIME today{};
  EXPECT_TRUE(GetDateMonthsAgo(0, today));
  EXPECT_GE(today.wYear, 2024);
}

}  // namespace
