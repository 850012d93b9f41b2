// The Hong Kong order basket's rules and files: the row and batch checks, a typed volume, the
// pickers by market, the market price kinds, the default account, the orders a loaded file keeps
// for the trade bar's trade type, and basket files: a round trip in Big5, a save that cannot
// replace its target, and files refused whole (too large, no XML, another root) or in part.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "qo/trade/OZMHKBasket.h"
#include "support/FileText.h"
#include "support/TestEnv.h"
#include "win/Codec.h"

namespace fs = std::filesystem;

namespace {

// Runs the basket's rules on orders built in memory and its save and load on real files in a
// scratch folder. Order and Account make the inputs; each rule is then called directly and judged
// by what it returns or by how it changed the order it was given. A loaded file yields plain
// orders, and FilterOZMHKBasketOrders is the separate step that fits them to a trade type and the
// accounts at hand, so the two are tested apart.
COrder Order(int dealType, int tradeType, int side, int volume, double price, int priceType = 0) {
  COrder o;
  o.m_nDealType = dealType;
  o.m_nTradeType = tradeType;
  o.m_nSide = side;
  o.m_nVolume = volume;
  o.m_dPrice = price;
  o.m_nPriceType = priceType;
  // A default symbol; tests that care about the market or the filter overwrite it.
  o.m_strSymbol = "2330";
  return o;
}

// Type 1 serves as a stock account and type 2 as a futures account in these tests. Zeroing the
// record and copying one character less than each field holds keeps both ids terminated.
NXP_ACCOUNT_RECORD Account(int type, const char* id, const char* second = "") {
  NXP_ACCOUNT_RECORD a{};
  a.nAccType = type;
  std::strncpy(a.szAccount, id, sizeof a.szAccount - 1);
  std::strncpy(a.szAccount2, second, sizeof a.szAccount2 - 1);
  return a;
}

TEST(OZMHKBasketRulesTest, TheRowSendAndTheBatchSendCheckInTheirOrder) {
  struct Case {
    const char* name;
    COrder order;
    // A message id of 0 means the order passes. The check name belongs to the batch send alone and
    // is empty on a pass.
    UINT row;
    UINT batch;
    const char* check;
  };
  COrder stopped = Order(0, 0, 'B', 1000, 600);
  stopped.m_nOrderFlags = ORDER_FLAG_STOPPED;
  // Priced 0 with price type 1, this spread passes the row send; the batch send still wants a
  // price because its two figures are equal.
  COrder spread = Order(3, 0, 'B', 1, 0, 1);
  spread.m_nHolding[0] = spread.m_nHolding[3] = 2;  // H1 = H5
  // Apart from the point its name gives, a case holds valid values, so the message can be traced
  // to one rule. 1500 stock shares fail as one and a half lots, whereas 100 at deal type 5 get
  // past the volume check and fail on price.
  const Case cases[] = {
      {"passes", Order(0, 0, 'B', 2000, 600), 0, 0, ""},
      {"no side", Order(0, 0, 'N', 2000, 600), IDS_OZMB_NEED_SIDE, IDS_OZMB_NEED_SIDE, "CHECK_BS"},
      {"no volume", Order(0, 0, 'B', 0, 600), IDS_OZMB_NEED_VOLUME, IDS_OZMB_NEED_VOLUME,
       "CHECK_VOL"},
      {"not whole lots", Order(0, 0, 'B', 1500, 600), IDS_OZMB_WHOLE_LOTS, IDS_OZMB_WHOLE_LOTS,
       "CHECK_VOL"},
      {"Hong Kong without a price, whatever its price type", Order(5, 9, 'S', 100, 0, 2),
       IDS_OZMB_NEED_PRICE, IDS_OZMB_NEED_PRICE, "CHECK_PRICE"},
      {"stock without a price at a limit", Order(0, 0, 'B', 1000, 0), IDS_OZMB_NEED_PRICE,
       IDS_OZMB_NEED_PRICE, "CHECK_PRICE"},
      {"stock trade type 2 needs no price", Order(0, 2, 'B', 1000, 0), 0, 0, ""},
      {"stock at the market's price", Order(0, 0, 'B', 1000, 0, 1), 0, 0, ""},
      // The batch send asks a spread whose figures match for a price whatever its kind.
      {"spread at a price kind", spread, 0, IDS_OZMB_NEED_PRICE, "CHECK_PRICE"},
      {"stop mark: only the batch checks it", stopped, 0, IDS_OZMB_MARKET_CLOSED, "CHECK_STOP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckOZMHKRowSend(c.order), c.row);
    const OZMHKBatchCheck batch = CheckOZMHKBatchOrder(c.order);
    EXPECT_EQ(batch.nMessage, c.batch);
    EXPECT_STREQ(batch.pszName, c.check);
    // The row gets the focus when the user can correct it there; a pass and a closed market leave
    // it alone.
    EXPECT_EQ(batch.bFocusRow, c.batch != 0 && c.batch != IDS_OZMB_MARKET_CLOSED);
  }
}

TEST(OZMHKBasketRulesTest, ATypedVolumeIsWholeUnitsWithinTheMaximum) {
  const COrder board = Order(0, 0, 'B', 2000, 600);
  // The maximum counts lots, not shares, hence max * 1000 in the table. It must exceed 3 or the
  // first case would be cut.
  const int max = board.GetMaxVol();
  ASSERT_GT(max, 3);
  struct Case {
    const char* name;
    COrder order;
    double entered;
    int volume;
    double cell;
    int code;
  };
  // The typed number is in the cell's unit: 3 lots become 3000 shares, but 35 in an odd lot stay
  // 35. A fraction puts back the old 2000, shown as 2. -0.5 does so too, with its own code -3,
  // while -1 is a whole number and takes the maximum like one that is too large.
  const Case cases[] = {
      {"lots of 1000", board, 3, 3000, 3, 0},
      {"odd lots in shares", Order(0, 1, 'B', 20, 600), 35, 35, 35, 0},
      {"a fraction restores the volume", board, 2.5, 2000, 2, -12},
      {"a negative fraction", board, -0.5, 2000, 2, -3},
      {"over the maximum takes the maximum", board, max + 1.0, max * 1000, double(max), -11},
      {"below zero takes the maximum", board, -1, max * 1000, double(max), -11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OZMHKVolumeEdit edit = ApplyOZMHKVolumeEdit(c.order, c.entered);
    EXPECT_EQ(edit.nVolume, c.volume);
    EXPECT_DOUBLE_EQ(edit.dCellValue, c.cell);
    EXPECT_EQ(edit.nMessageCode, c.code);
  }
  EXPECT_EQ(OZMHKVolumeCellValue(board), 2);
  // Deal type 4 counts single units, so 400 stays 400, where the board lot above shows 2000 / 1000
  // = 2.
  EXPECT_EQ(OZMHKVolumeCellValue(Order(4, 0, 'B', 400, 60)), 400);
}

TEST(OZMHKBasketRulesTest, PickersFollowTheMarketAndTradeType) {
  struct Case {
    int dealType, tradeType, volume, price;
  };
  // Deal type 3 has a volume picker but none for the price. Deal type 6 gets -1 for both. Trade
  // type matters within one market: 0 and 1 differ for deal type 0.
  const Case cases[] = {
      {0, 0, 0, 0}, {0, 1, 1, 1}, {1, 0, 2, 2},  {2, 0, 4, 4}, {3, 0, 4, kOZMHKNoPicker},
      {4, 0, 6, 6}, {5, 9, 9, 7}, {6, 0, -1, -1}};
  for (const Case& c : cases) {
    // Puts both numbers into one label: deal type 5 with trade type 9 reads 59.
    SCOPED_TRACE(c.dealType * 10 + c.tradeType);
    const COrder o = Order(c.dealType, c.tradeType, 'B', 1, 1);
    EXPECT_EQ(OZMHKVolumePickerType(o), c.volume);
    EXPECT_EQ(OZMHKPricePickerType(o), c.price);
  }
}

TEST(OZMHKBasketRulesTest, MarketPriceKindsDefaultAccountsAndRowsThatLeave) {
  COrder buy = Order(0, 0, 'B', 1000, 600);
  // A buy gets price type 1 and a sell 2. The second argument says whether the symbol is in the
  // pool; only then is the price set to 0.
  ASSERT_TRUE(ApplyOZMHKMarketPriceKind(buy, true));
  EXPECT_EQ(buy.m_nPriceType, 1);
  EXPECT_EQ(buy.m_dPrice, 0);
  COrder sell = Order(0, 0, 'S', 1000, 600);
  ASSERT_TRUE(ApplyOZMHKMarketPriceKind(sell, false));
  EXPECT_EQ(sell.m_nPriceType, 2);
  EXPECT_EQ(sell.m_dPrice, 600) << "a symbol out of the pool keeps its price";
  // Trade type 2 already goes without a price, so the call refuses and leaves the price type at 0.
  COrder noPrice = Order(0, 2, 'S', 1000, 600);
  EXPECT_FALSE(ApplyOZMHKMarketPriceKind(noPrice, true));
  EXPECT_EQ(noPrice.m_nPriceType, 0);

  // The futures account stands first on purpose: the default must be the first account of the
  // order's type, not the first in the list.
  const std::vector<NXP_ACCOUNT_RECORD> accounts{Account(2, "F1"), Account(1, "S1", "B9"),
                                                 Account(1, "S2")};
  COrder blank;
  ASSERT_TRUE(FillOZMHKDefaultAccount(blank, accounts));
  EXPECT_EQ(blank.m_strAccountID, "S1");
  EXPECT_EQ(blank.m_strAccountID2, "B9");
  EXPECT_EQ(blank.m_strAccountText, "B9-S1") << "as the account lists show it";
  COrder own;
  own.m_strAccountID = "S2";
  ASSERT_TRUE(FillOZMHKDefaultAccount(own, accounts));
  EXPECT_EQ(own.m_strAccountID, "S2");
  // blank holds S1 by now, and still fails, as the list has no account of its type.
  EXPECT_FALSE(FillOZMHKDefaultAccount(blank, {Account(2, "F1")}));

  COrder accepted;
  // Bit 0x01 marks an order as accepted. A row leaves only with that bit set, the second argument
  // true and the third, which keeps the basket's orders, false.
  accepted.m_nOrderFlags = 0x01;
  EXPECT_TRUE(OZMHKRowLeavesAfterSend(accepted, true, false));
  EXPECT_FALSE(OZMHKRowLeavesAfterSend(accepted, true, true)) << "the basket keeps its orders";
  EXPECT_FALSE(OZMHKRowLeavesAfterSend(accepted, false, false));
  EXPECT_FALSE(OZMHKRowLeavesAfterSend(COrder(), true, false)) << "not accepted";
}

TEST(OZMHKBasketRulesTest, ALoadedBasketKeepsTheTradeTypesOrdersOfKnownSymbolsAndAccounts) {
  auto order = [](int dealType, const char* symbol, const char* account) {
    COrder o = Order(dealType, dealType == 5 ? 9 : 0, 'B', 100, 50);
    o.m_strSymbol = symbol;
    o.m_strAccountID = account;
    // Flags left from an earlier session; the filter has to clear them, or a loaded order would
    // look as if it had been sent.
    o.m_nOrderFlags = 0x21;
    return o;
  };
  // For trade type 5 the middle three fall out for one reason each: another deal type, an account
  // that is not listed, a symbol that is not known. The first and last stay, in file order.
  const std::vector<COrder> loaded{order(5, "0700", "S1"), order(0, "2330", "S1"),
                                   order(5, "0700", "GONE"), order(5, "NOPE", "S1"),
                                   order(5, "0005", "S2")};
  const std::vector<NXP_ACCOUNT_RECORD> accounts{Account(1, "S1", "B9"), Account(1, "S2")};
  const std::set<std::string> known{"0700", "0005", "2330"};
  auto isKnown = [&](const std::string& s) { return known.count(s) > 0; };
  const std::vector<COrder> kept = FilterOZMHKBasketOrders(loaded, 5, "RUVO", accounts, isKnown);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].m_strSymbol, "0700");
  EXPECT_EQ(kept[0].m_strServiceID, "RUVO");
  // The second id is filled in from the account list; the loaded order carried only S1.
  EXPECT_EQ(kept[0].m_strAccountID2, "B9");
  EXPECT_EQ(kept[0].m_nOrderFlags, 0);
  EXPECT_EQ(kept[1].m_strSymbol, "0005");
  // Trade type 0 takes the stock order; a trade type of no basket, or a service without an
  // account of the type, takes none.
  EXPECT_EQ(FilterOZMHKBasketOrders(loaded, 0, "RUVO", accounts, isKnown).size(), 1u);
  EXPECT_TRUE(FilterOZMHKBasketOrders(loaded, 7, "RUVO", accounts, isKnown).empty());
  EXPECT_TRUE(FilterOZMHKBasketOrders(loaded, 4, "RUVO", accounts, isKnown).empty());
  // A two-leg order needs both legs known and takes its side from H5.
  COrder spread = order(3, "TXO1", "F1");
  // The helper gave this order side 'B', so the 'S' found below can only come from the holding
  // field. Trade type 1 accepts it though its deal type is 3: the two numberings are not the same.
  spread.m_strLeg2Symbol = "TXO2";
  spread.m_nHolding[3] = 'S';
  const std::vector<NXP_ACCOUNT_RECORD> futures{Account(2, "F1")};
  const std::vector<COrder> legs =
      FilterOZMHKBasketOrders({spread}, 1, "RUVO", futures,
                              [](const std::string& s) { return s == "TXO1" || s == "TXO2"; });
  ASSERT_EQ(legs.size(), 1u);
  EXPECT_EQ(legs[0].m_nSide, 'S');
  // The same order with only its first leg known is dropped whole, not cut down to one leg.
  EXPECT_TRUE(FilterOZMHKBasketOrders({spread}, 1, "RUVO", futures, [](const std::string& s) {
                return s == "TXO1";
              }).empty());
}

class OZMHKBasketFileTest : public ::testing::Test {
 protected:
  // Emptying the folder first keeps a file of an earlier run from passing for one that was saved
  // now.
  void SetUp() override {
    dir = QoTestScratch() / "basket";
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void Write(const fs::path& path, const std::string& bytes) {
    // Binary mode writes the bytes as given, so sizes and encodings are exact. The stream closes
    // on return, before the file is read.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  fs::path dir;
};

TEST_F(OZMHKBasketFileTest, OrdersGoToABig5FileAndComeBack) {
  COrder a = Order(5, 9, 'S', 200, 385.2);
  a.m_strSymbol = "0700";
  a.m_strAccountID = "S1";
  a.m_nAccType = 1;
  COrder b = Order(0, 1, 'B', 30, 601);
  const fs::path path = dir / "mine.xml";
  // Saving has to replace a file that is already there, not just create a new one.
  Write(path, "old");
  ASSERT_TRUE(SaveOZMHKBasketFile(path.string(), {a, b}));
  // The save goes through a temporary file beside the target, which must be gone once it took the
  // target's place.
  EXPECT_FALSE(fs::exists(dir / "mine.xml.tmp"));
  const std::string bytes = ReadAll(path);
  EXPECT_NE(bytes.find("encoding=\"big5\""), std::string::npos);
  EXPECT_NE(bytes.find("<VuvOrdersFile>"), std::string::npos);
  std::vector<COrder> loaded;
  std::string error;
  ASSERT_TRUE(LoadOZMHKBasketFile(path.string(), loaded, &error)) << error;
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].m_strSymbol, "0700");
  EXPECT_EQ(loaded[0].m_nDealType, 5);
  EXPECT_EQ(loaded[0].m_nTradeType, 9);
  EXPECT_EQ(loaded[0].m_nSide, 'S');
  EXPECT_EQ(loaded[0].m_nVolume, 200);
  EXPECT_DOUBLE_EQ(loaded[0].m_dPrice, 385.2);
  EXPECT_EQ(loaded[0].m_strAccountID, "S1");
  EXPECT_EQ(loaded[1].m_nTradeType, 1);

  // A target that cannot be replaced keeps what it had, and no temporary file stays.
  fs::create_directories(dir / "taken.xml" / "inside");
  // The target is a folder with something in it, which a file cannot replace, so the save fails at
  // its last step and has to remove its temporary file.
  EXPECT_FALSE(SaveOZMHKBasketFile((dir / "taken.xml").string(), {a}));
  EXPECT_TRUE(fs::is_directory(dir / "taken.xml"));
  EXPECT_FALSE(fs::exists(dir / "taken.xml.tmp"));
  // The save does not create a missing parent folder; it fails.
  EXPECT_FALSE(SaveOZMHKBasketFile((dir / "missing" / "x.xml").string(), {a}));
}

TEST_F(OZMHKBasketFileTest, BadFilesAreRefusedAndBadOrdersSkipped) {
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
    size_t orders;
  };
  // One byte over the limit, so a file of exactly the maximum size is not what is refused here.
  const std::string big(kOZMHKBasketMaxBytes + 1, ' ');
  // A wrong root refuses the file, but a right root without orders loads as an empty basket, and
  // an order with an empty ID costs only itself: of the two in the last case one remains.
  const Case cases[] = {
      {"too large", big, false, 0},
      {"no XML", "Orders: 0700 x 100", false, 0},
      {"another root", "<Basket><Orders/></Basket>", false, 0},
      {"no orders section", "<VuvOrdersFile/>", true, 0},
      {"an order without a symbol is skipped",
       "<VuvOrdersFile><Orders><Order ID=\"\" Vol=\"100\"/><Order ID=\"0005\" Vol=\"400\""
       " DealType=\"5\"/></Orders></VuvOrdersFile>",
       true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir / "in.xml";
    Write(path, c.bytes);
    // Starting with one order shows that the load clears the list first: a refused file must leave
    // 0 orders, not the old one.
    std::vector<COrder> loaded{COrder()};
    std::string error;
    EXPECT_EQ(LoadOZMHKBasketFile(path.string(), loaded, &error), c.loads);
    EXPECT_EQ(loaded.size(), c.orders);
    // An error text is given exactly when the load fails.
    EXPECT_EQ(error.empty(), c.loads);
  }
  std::vector<COrder> none;
  // The error pointer may be null; a missing file is then reported by the result alone.
  EXPECT_FALSE(LoadOZMHKBasketFile((dir / "absent.xml").string(), none, nullptr));
}

}  // namespace
