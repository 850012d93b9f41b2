// The order basket's rules and files: the checks of a row's send and of the checked rows' send,
// the trade type's and the volume's edits, the pickers, the orders a basket of each market takes
// from a file, and the basket file itself (round trip, Big5, refused files given whole or not
// at all).

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qo/order/OrderBasketFile.h"
#include "qo/order/OrderBasketRules.h"
#include "qoTrade/Order.h"
#include "support/TestEnv.h"
#include "win/Codec.h"

namespace {

// Checks the basket's rules as plain functions on orders and its file format through real files in
// a scratch directory, without a window. This builder returns an order that passes both send
// checks (2000 shares at 600, a buy), and most tests change one or two of its fields, so a result
// can be traced to that change. Rule functions either return a verdict or edit the order they are
// given; the file tests write bytes or orders, load them and compare. Some cases put two faults
// into one order to pin down which check comes first.
COrder BasketStock(int side = NX_SIDE_BUY, int volume = 2000, double price = 600) {
  COrder o;
  o.m_nDealType = DEAL_STOCK;
  o.m_nTradeType = NX_TT_NORMAL;
  o.m_nSide = side;
  o.m_nVolume = volume;
  o.m_dPrice = price;
  o.m_strSymbol = "2330";
  o.m_strAccountID = "9801234";
  return o;
}

TEST(OrderBasketRulesTest, TheBatchChecksNameTheFirstFailingCheck) {
  struct Case {
    const char* what;
    COrder order;
    UINT message;
    // An order that passes has message 0 and an empty name. Of the failing cases, all but the
    // stopped market ask for the row to be focused.
    const char* name;
    bool focus;
  };
  // Each case gets its own copy of the good order, so changes do not leak from one case to the
  // next.
  auto with = [](auto change) {
    COrder o = BasketStock();
    change(o);
    return o;
  };
  const Case cases[] = {
      {"a good order", BasketStock(), 0, "", false},
      {"stopped market", with([](COrder& o) { o.m_nOrderFlags |= ORDER_FLAG_STOPPED; }),
       IDS_BASKET_MARKET_STOPPED, "CHECK_STOP", false},
      {"no side before no volume", with([](COrder& o) {
         // Side and volume are both missing, and the expected message is the side's, which fixes
         // the order of the two checks.
         o.m_nSide = NX_SIDE_NONE;
         o.m_nVolume = 0;
       }),
       IDS_BASKET_NEED_SIDE, "CHECK_BS", true},
      {"zero limit price", with([](COrder& o) { o.m_dPrice = 0; }), IDS_BASKET_NEED_PRICE,
       "CHECK_PRICE", true},
      {"zero price of a limit-up order", with([](COrder& o) {
         // A zero price passes here because the price type is not a plain limit. The after-hours
         // case passes on its trade type instead.
         o.m_dPrice = 0;
         o.m_nPriceType = NX_PT_UP_LIMIT;
       }),
       0, "", false},
      {"zero price after hours", with([](COrder& o) {
         o.m_dPrice = 0;
         o.m_nTradeType = NX_TT_FIXED;
       }),
       0, "", false},
      {"no volume", with([](COrder& o) { o.m_nVolume = 0; }), IDS_BASKET_NEED_VOLUME,
       "CHECK_VOL", true},
      {"not whole lots", with([](COrder& o) { o.m_nVolume = 1500; }), IDS_BASKET_WHOLE_LOTS,
       "CHECK_VOL", true},
      {"emerging zero price", with([](COrder& o) {
         // On this deal kind even a market price type does not excuse a zero price, unlike the
         // limit-up stock order above.
         o.m_nDealType = DEAL_FOREIGN;
         o.m_dPrice = 0;
         o.m_nPriceType = NX_PT_MARKET;
       }),
       IDS_BASKET_NEED_PRICE, "CHECK_PRICE", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BasketBatchCheck check = CheckBasketBatchOrder(c.order);
    EXPECT_EQ(check.nMessage, c.message);
    EXPECT_STREQ(check.pszName, c.name);
    EXPECT_EQ(check.bFocusRow, c.focus);
  }
}

TEST(OrderBasketRulesTest, AnEmergingOrderOfBrokenLotsFailsCheckZero) {
  struct Case {
    int volume;
    bool broken;
  };
  // Broken means above one lot of 1000 and not a multiple of it: 2500 is, 3000 is not, and 500 and
  // 999 are not because they stay below a whole lot.
  for (const Case& c : {Case{2500, true}, Case{500, false}, Case{3000, false}, Case{999, false}}) {
    SCOPED_TRACE(c.volume);
    COrder o = BasketStock(NX_SIDE_BUY, c.volume, 35);
    o.m_nDealType = DEAL_FOREIGN;
    EXPECT_EQ(IsBasketBrokenEmergingLot(o), c.broken);
    o.m_nDealType = DEAL_STOCK;
    EXPECT_FALSE(IsBasketBrokenEmergingLot(o)) << "the emerging market's rule only";
  }
  // Within the trading model's volume limit the batch names it.
  COrder small = BasketStock(NX_SIDE_BUY, 400, 35);
  // 400 shares pass the batch here, although a stock order of 1500 is refused for not being whole
  // lots.
  small.m_nDealType = DEAL_FOREIGN;
  EXPECT_STREQ(CheckBasketBatchOrder(small).pszName, "");
}

TEST(OrderBasketRulesTest, TheRowSendIsStricterOnTwoLegAndHongKongPrices) {
  COrder spread = BasketStock();
  spread.m_nDealType = DEAL_OPT_SPREAD;
  spread.m_dPrice = 0;
  // The legs are on the same side and the price type is market. The second argument picks the rule
  // set: true for the batch, false for a single row.
  spread.m_nLeg1Side = spread.m_nLeg2Side = NX_SIDE_BUY;
  spread.m_nPriceType = NX_PT_MARKET;
  EXPECT_TRUE(IsBasketZeroPriceRefused(spread, true)) << "the batch refuses same-side legs";
  EXPECT_FALSE(IsBasketZeroPriceRefused(spread, false)) << "the row takes them at market";
  COrder hk = BasketStock();
  hk.m_nDealType = DEAL_HK;
  hk.m_nOrderType = 12;
  // The order still has its price of 600 and the answer is yes, so the function tells whether a
  // zero price would be refused, not whether the price is zero. For this kind the row is the
  // stricter one, until the price type becomes market.
  EXPECT_TRUE(IsBasketZeroPriceRefused(hk, false));
  EXPECT_FALSE(IsBasketZeroPriceRefused(hk, true));
  hk.m_nPriceType = NX_PT_MARKET;
  EXPECT_FALSE(IsBasketZeroPriceRefused(hk, false));

  // The row check returns the message id itself, with 0 for an order that may go. Each order here
  // has a single fault.
  EXPECT_EQ(CheckBasketRowSend(BasketStock(NX_SIDE_NONE)), IDS_BASKET_NEED_SIDE);
  EXPECT_EQ(CheckBasketRowSend(BasketStock(NX_SIDE_SELL, 0)), IDS_BASKET_NEED_VOLUME);
  EXPECT_EQ(CheckBasketRowSend(BasketStock(NX_SIDE_SELL, 999)), IDS_BASKET_WHOLE_LOTS);
  EXPECT_EQ(CheckBasketRowSend(BasketStock(NX_SIDE_SELL, 1000, 0)), IDS_BASKET_NEED_PRICE);
  EXPECT_EQ(CheckBasketRowSend(BasketStock()), 0u);
}

TEST(OrderBasketRulesTest, ATradeTypeChangeMovesTheVolumeBetweenSharesAndLots) {
  COrder odd = BasketStock(NX_SIDE_BUY, 800);
  odd.m_nTradeType = NX_TT_ODD;
  odd.m_nPriceType = NX_PT_LIMIT;
  // The number in the cell stays and its unit changes from shares to lots, capped at 499. So 800
  // shares become 499 lots, stored as 499 * 1000 = 499000 shares.
  BasketTradeTypeEdit edit = ApplyBasketTradeTypeEdit(odd, NX_TT_NORMAL);
  EXPECT_TRUE(edit.bChanged);
  EXPECT_EQ(edit.nVolumeCell, 499) << "an odd lot of 800 shares becomes at most 499 lots";
  EXPECT_EQ(odd.m_nVolume, 499000);
  EXPECT_TRUE(edit.bCreditEditable);
  EXPECT_TRUE(edit.bTakeFitPrice);

  COrder board = BasketStock(NX_SIDE_BUY, 3000);
  board.m_nOrderType = NX_OT_MARGIN_BUY;
  edit = ApplyBasketTradeTypeEdit(board, NX_TT_ODD);
  // The other way round, 3000 / 1000 = 3 is kept as 3 shares. Credit is closed for odd lots, so
  // the margin order type falls back to cash.
  EXPECT_EQ(board.m_nVolume, 3) << "board lots become the shares they were typed as";
  EXPECT_FALSE(edit.bCreditEditable);
  EXPECT_EQ(board.m_nOrderType, NX_OT_CASH);

  COrder fixed = BasketStock();
  fixed.m_nPriceType = NX_PT_UP_LIMIT;
  // This trade type takes no price from the user: the cell is locked, the price is cleared to 0,
  // the limit-up type returns to limit and no fitting price is fetched.
  edit = ApplyBasketTradeTypeEdit(fixed, NX_TT_FIXED);
  EXPECT_FALSE(edit.bPriceEditable);
  EXPECT_EQ(fixed.m_nPriceType, NX_PT_LIMIT);
  EXPECT_FALSE(edit.bTakeFitPrice);
  EXPECT_EQ(fixed.m_dPrice, 0);
  EXPECT_EQ(fixed.m_nVolume, 2000) << "between board-lot types the volume stays";

  COrder same = BasketStock();
  // Choosing the type the order already has reports no change.
  EXPECT_FALSE(ApplyBasketTradeTypeEdit(same, NX_TT_NORMAL).bChanged);
}

TEST(OrderBasketRulesTest, ATypedVolumeIsWholeUnitsOrTheOrderKeepsItsOwn) {
  // The order is const: this edit only returns the new volume and cell value, whereas the trade
  // type edit above changes the order in place.
  const COrder lots = BasketStock(NX_SIDE_BUY, 3000);
  BasketVolumeEdit edit = ApplyBasketVolumeEdit(lots, 5);
  EXPECT_EQ(edit.nVolume, 5000);
  EXPECT_EQ(edit.nMessageCode, 0);
  // 2.5 lots is refused with -3. The result falls back to the order's 3000 shares, and the cell
  // value is given in lots, 3000 / 1000 = 3, ready to be put back.
  edit = ApplyBasketVolumeEdit(lots, 2.5);
  EXPECT_EQ(edit.nMessageCode, -3);
  EXPECT_EQ(edit.nVolume, 3000);
  EXPECT_EQ(edit.dCellValue, 3);
  // This entry is both negative and fractional, and the code is -12, not the -3 of a plain
  // fraction.
  EXPECT_EQ(ApplyBasketVolumeEdit(lots, -1.5).nMessageCode, -12);
  COrder hk = lots;
  hk.m_nDealType = DEAL_HK;
  EXPECT_EQ(ApplyBasketVolumeEdit(hk, 400).nVolume, 400) << "Hong Kong counts shares";
}

TEST(OrderBasketRulesTest, PickersFollowTheDealKind) {
  struct Case {
    int deal, tradeType, volume, price;
  };
  // Stock is tried with two trade types because its pickers depend on them. An option spread
  // shares the option's volume picker but has no price picker.
  const Case cases[] = {{DEAL_STOCK, NX_TT_NORMAL, 0, 0},   {DEAL_STOCK, NX_TT_ODD, 1, 1},
                        {DEAL_FUTURE, 0, 2, 2},             {DEAL_OPTION, 0, 4, 4},
                        {DEAL_OPT_SPREAD, 0, 4, kBasketNoPicker}, {DEAL_HK, 0, 6, 6},
                        {DEAL_FOREIGN, 0, 9, 7},            {DEAL_FUT_SPREAD, 0, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deal);
    COrder o;
    o.m_nDealType = c.deal;
    o.m_nTradeType = c.tradeType;
    EXPECT_EQ(BasketVolumePickerType(o), c.volume);
    EXPECT_EQ(BasketPricePickerType(o), c.price);
  }
}

NXP_ACCOUNT_RECORD BasketAccountRecord(int type, const char* id) {
  // Zero-filling matters for the copy below: strncpy adds no terminator when the id fills its
  // limit, and the last byte left at zero then ends the string.
  NXP_ACCOUNT_RECORD a{};
  a.nAccType = type;
  std::strncpy(a.szAccount, id, sizeof a.szAccount - 1);
  return a;
}

TEST(OrderBasketRulesTest, ALoadedBasketKeepsTheOrdersOfItsMarketAndAccounts) {
  COrder stock = BasketStock();
  COrder other = BasketStock();
  other.m_strAccountID = "7777777";
  COrder unknown = BasketStock();
  unknown.m_strSymbol = "NOPE";
  COrder future = BasketStock();
  future.m_nDealType = DEAL_FUTURE;
  future.m_strSymbol = "TXF";
  future.m_strAccountID = "F001";
  const std::vector<NXP_ACCOUNT_RECORD> accounts = {BasketAccountRecord(1, "9801234"), BasketAccountRecord(2, "F001")};
  // The symbol lookup is passed in as a callback, so the filter needs no symbol table here.
  auto known = [](const std::string& s) { return s != "NOPE"; };
  const std::vector<COrder> loaded = {stock, other, unknown, future};

  std::vector<COrder> kept = FilterBasketOrders(loaded, DEAL_STOCK, "RUVO", accounts, known);
  // Of the four orders, one is of another account, one has an unknown symbol and one is a future.
  // The one that stays is also stamped with the service id and with the type of the account it
  // matched.
  ASSERT_EQ(kept.size(), 1u) << "another customer's account and an unknown symbol are dropped";
  EXPECT_EQ(kept[0].m_strSymbol, "2330");
  EXPECT_EQ(kept[0].m_strServiceID, "RUVO");
  EXPECT_EQ(kept[0].m_nAccType, 1);

  kept = FilterBasketOrders(loaded, DEAL_FUTURE, "RUVO", accounts, known);
  ASSERT_EQ(kept.size(), 1u) << "a futures basket takes the futures order only";
  EXPECT_EQ(kept[0].m_strSymbol, "TXF");
  // Without accounts no order can be matched, so nothing is kept. A market of 7 takes none of the
  // four either.
  EXPECT_TRUE(FilterBasketOrders(loaded, DEAL_STOCK, "RUVO", {}, known).empty());
  EXPECT_TRUE(FilterBasketOrders(loaded, 7, "RUVO", accounts, known).empty());
}

class OrderBasketFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = QoTestScratch() / "basket-file";
    std::filesystem::create_directories(dir);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir / name).string();
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is returned. Binary mode keeps them exactly as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir;
};

TEST_F(OrderBasketFileTest, ASavedBasketReadsBackInItsOrderAsBig5) {
  COrder a = BasketStock(NX_SIDE_BUY, 2000, 600.5);
  COrder b = BasketStock(NX_SIDE_SELL, 1000, 35);
  b.m_strSymbol = "2317";
  // The second order differs from the first in each of these fields, so a field that was dropped
  // and replaced by a default would show up after loading.
  b.m_nTradeType = NX_TT_ODD;
  b.m_nVolume = 120;
  b.m_nOrderType = NX_OT_SHORT_SELL;
  b.m_nPriceType = NX_PT_DOWN_LIMIT;
  b.m_strAccountID = "帳號一";
  const std::string path = (dir / "basket.xml").string();
  ASSERT_TRUE(SaveBasketFile(path, {&a, &b}));
  const std::string bytes = Read(path);
  EXPECT_NE(bytes.find("encoding=\"big5\""), std::string::npos);
  EXPECT_NE(bytes.find(win::Utf8ToBig5("帳號一")), std::string::npos) << "Big5 bytes";
  EXPECT_NE(bytes.find("<VuvOrdersFile>"), std::string::npos);
  // No temporary file may remain beside the basket after a successful save.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  std::vector<COrder> read;
  std::string error;
  ASSERT_TRUE(LoadBasketFile(path, read, &error)) << error;
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].m_strSymbol, "2330");
  EXPECT_DOUBLE_EQ(read[0].m_dPrice, 600.5);
  EXPECT_EQ(read[1].m_strSymbol, "2317");
  EXPECT_EQ(read[1].m_nSide, NX_SIDE_SELL);
  EXPECT_EQ(read[1].m_nTradeType, NX_TT_ODD);
  EXPECT_EQ(read[1].m_nVolume, 120);
  EXPECT_EQ(read[1].m_nOrderType, NX_OT_SHORT_SELL);
  EXPECT_EQ(read[1].m_nPriceType, NX_PT_DOWN_LIMIT);
  EXPECT_EQ(read[1].m_strAccountID, "帳號一");

  // An empty basket: an "Orders" section without orders.
  ASSERT_TRUE(SaveBasketFile(path, {}));
  EXPECT_NE(Read(path).find("<Orders"), std::string::npos);
  EXPECT_EQ(Read(path).find("<Order>"), std::string::npos);
  // The vector still holds the two orders of the previous load, so its being empty afterwards
  // shows that loading replaces the content and does not append.
  ASSERT_TRUE(LoadBasketFile(path, read, &error));
  EXPECT_TRUE(read.empty());
}

TEST_F(OrderBasketFileTest, AMalformedBasketIsRefusedWholeAndGivesNoOrder) {
  const std::string good =
      "<Order><ID>2330</ID><BS>B</BS><Vol>1000</Vol><Price>600</Price></Order>";
  auto file = [](const std::string& orders) {
    return "<?xml version=\"1.0\" encoding=\"big5\"?><VuvOrdersFile><Orders>" + orders +
           "</Orders></VuvOrdersFile>";
  };
  std::string many;
  // The <= makes one order more than the limit.
  for (std::size_t i = 0; i <= kBasketFileMaxOrders; ++i) many += good;
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Most cases put a good order before the bad one, so a loader that kept what it had read so far
  // would be caught. The first 80 bytes of a file end inside its first order, just after the ID,
  // with elements still open. The large file is padded with blanks only, so its size is the fault.
  const Case cases[] = {
      {"no XML", "this is no basket"},
      {"cut short", file(good).substr(0, 80)},
      {"another root", "<OrdersFile><Orders>" + good + "</Orders></OrdersFile>"},
      {"an order without symbol", file(good + "<Order><Vol>1000</Vol></Order>")},
      {"a negative volume", file(good + "<Order><ID>2317</ID><Vol>-5</Vol></Order>")},
      {"a price that is no finite number",
       file(good + "<Order><ID>2317</ID><Vol>1000</Vol><Price>nan</Price></Order>")},
      {"an unknown kind", file(good + "<Order><ID>2317</ID><DealType>42</DealType></Order>")},
      {"too many orders", file(many)},
      {"too large", file(std::string(kBasketFileMaxBytes, ' ') + good)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts with one order in the vector, so the emptiness check also proves that a refusal
    // clears what the caller passed in.
    std::vector<COrder> read = {BasketStock()};
    std::string error;
    EXPECT_FALSE(LoadBasketFile(Write("bad.xml", c.bytes), read, &error));
    EXPECT_TRUE(read.empty()) << "never half loaded";
    EXPECT_FALSE(error.empty());
  }
  std::vector<COrder> read;
  std::string error;
  EXPECT_FALSE(LoadBasketFile((dir / "missing.xml").string(), read, &error));
  // The same wrapper with two good orders loads, so the refusals above come from the planted
  // defects and not from the wrapper.
  ASSERT_TRUE(LoadBasketFile(Write("good.xml", file(good + good)), read, &error)) << error;
  EXPECT_EQ(read.size(), 2u);
}

}  // namespace

namespace {

TEST(OrderBasketRulesTest, AFutOptRowsTimesInForceFollowItsPriceType) {
  struct Case {
    int priceType, cond, tradeType;
    int condAfter;
    std::vector<int> offered;
  };
  // A market price offers only IOC and FOK, so ROD moves to IOC while FOK stays. A limit price
  // offers all three, yet the IOC row returns to ROD and the FOK row is kept. A futures spread
  // offers no choice and its value is left alone.
  const Case cases[] = {
      {NX_PT_MARKET, NX_COND_ROD, 5, NX_COND_IOC, {NX_COND_IOC, NX_COND_FOK}},
      {NX_PT_MARKET, NX_COND_FOK, 5, NX_COND_FOK, {NX_COND_IOC, NX_COND_FOK}},
      {NX_PT_LIMIT, NX_COND_IOC, 5, NX_COND_ROD, {NX_COND_ROD, NX_COND_IOC, NX_COND_FOK}},
      {NX_PT_LIMIT, NX_COND_FOK, 6, NX_COND_FOK, {NX_COND_ROD, NX_COND_IOC, NX_COND_FOK}},
      {NX_PT_MARKET, NX_COND_ROD, NX_TT_FUT_SPREAD, NX_COND_ROD, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.priceType * 100 + c.tradeType);
    COrder o;
    o.m_nDealType = DEAL_FUTURE;
    o.m_nPriceType = c.priceType;
    o.m_nCond = c.cond;
    o.m_nTradeType = c.tradeType;
    // This call may also rewrite the order's m_nCond, so it has to come before the check of that
    // field.
    EXPECT_EQ(BasketTimesInForce(o), c.offered);
    EXPECT_EQ(o.m_nCond, c.condAfter);
  }
}

TEST(OrderBasketRulesTest, ATwoLegPriceIsTheSumOrTheDifferenceOfItsLegs) {
  // A futures spread gives 130 - 100 = 30 whatever the sides are. An option spread depends on
  // them: both bought add up to 12 + 30 = 42, opposite sides give 30 - 12 = 18. A kind with a
  // single leg gives 0.
  EXPECT_DOUBLE_EQ(BasketTwoLegPrice(DEAL_FUT_SPREAD, 100, 130, 'B', 'S'), 30);
  EXPECT_DOUBLE_EQ(BasketTwoLegPrice(DEAL_FUT_SPREAD, 100, 130, 'B', 'B'), 30);
  EXPECT_DOUBLE_EQ(BasketTwoLegPrice(DEAL_OPT_SPREAD, 12, 30, 'B', 'B'), 42) << "both bought";
  EXPECT_DOUBLE_EQ(BasketTwoLegPrice(DEAL_OPT_SPREAD, 12, 30, 'B', 'S'), 18);
  EXPECT_DOUBLE_EQ(BasketTwoLegPrice(DEAL_FUTURE, 12, 30, 'B', 'S'), 0);
}

}  // namespace
