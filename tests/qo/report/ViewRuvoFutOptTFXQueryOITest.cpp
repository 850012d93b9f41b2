// The edition's futures and options open-interest page: which answer records the kind choice
// lets through, merging and the rows of two-leg positions, spread prices, products and groups
// of the risk list, closing orders and sort keys; the live valuation of positions against
// profits and totals worked out by hand, as quotes move; checks and the close commands; and the
// road through the loopback broker: a filled futures buy queried back as one row with its side,
// symbol and lots.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NXProxy2/TradeSrvObject.h"
#include "qo/report/ViewRuvoFutOptTFXQueryOI.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/session/TradeSvcBase.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "feed/Fields.h"
#include "qo/report/ViewMessages.h"
#include "qoStock/StockKey.h"
#include "qoTrade/OrderUtil.h"
#include "support/ResourceLibrary.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "qo/report/ReportMessages.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecordItem.h"
#include "ViewBrokerFixture.h"
#include "ViewReportSupport.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/Codec.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Sync.h"
#include "win/WinApp.h"

namespace {

COrder FutOIPosition(const char* symbol, int side, int qty, double avg, const char* leg2 = "",
                     int side2 = 'N') {
  COrder o;
  o.m_strSymbol = symbol;
  o.m_strLeg2Symbol = leg2;
  o.m_nSide = o.m_nLeg1Side = side;
  o.m_nLeg2Side = side2;
  o.m_nVolume = qty;
  o.m_dAvgPrice = avg;
  o.m_nTradeType = *leg2 ? NX_TT_FUT_SPREAD : 5;
  o.m_nPriceDecimals = 0;
  o.m_nAvgPriceDecimals = 1;
  return o;
}

TEST(FutOptOIRulesTest, TheKindChoiceLetsAllOrOnlyItsOwnKindThrough) {
  struct Case {
    bool selected;
    int choice, kind;
    bool passes;
  } const cases[] = {
      {true, 8, 5, true}, {true, 8, 6, true}, {true, 5, 5, true},
      {true, 5, 6, false}, {true, 10, 5, false}, {false, 8, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.choice << " " << c.kind);
    EXPECT_EQ(FutOptOIPassesKind(c.selected, c.choice, c.kind), c.passes);
  }
}

TEST(FutOptOIRulesTest, PositionsOfOneKeyMergeWeightedAndTwoLegPositionsTakeTwoRows) {
  const std::vector<COrder> answer = {
      FutOIPosition("FITX00", 'B', 3, 100.0), FutOIPosition("FITX00", 'S', 2, 99.0),
      FutOIPosition("FITX00", 'B', 1, 104.0),
      FutOIPosition("FITX01", 'B', 1, 50.0, "FITX02", 'S')};
  const std::vector<FutOptOIPosition> merged = BuildFutOptOIPositions(answer, true);
  ASSERT_EQ(merged.size(), 3u) << "the two buys of FITX00 are one position, the sell another";
  EXPECT_EQ(merged[0].order.m_nVolume, 4);
  EXPECT_DOUBLE_EQ(merged[0].order.m_dAvgPrice, 101.0);
  EXPECT_EQ(merged[1].order.m_nLeg1Side, 'S');
  EXPECT_EQ(BuildFutOptOIPositions(answer, false).size(), 4u);

  // A merge sums the second leg's lots and the day's lots too.
  COrder a = FutOIPosition("FITX01", 'B', 2, 50.0, "FITX02", 'S');
  a.m_nLeg2Volume = 2;
  a.m_dLeg2AvgPrice = 40;
  a.m_nAdjQty[1] = 1;
  COrder b = a;
  b.m_nLeg2Volume = 1;
  b.m_dLeg2AvgPrice = 46;
  b.m_nAdjQty[3] = 4;
  FutOptOIMerge(a, b);
  EXPECT_EQ(a.m_nLeg2Volume, 3);
  EXPECT_DOUBLE_EQ(a.m_dLeg2AvgPrice, 42);
  EXPECT_EQ(a.m_nAdjQty[1], 2);
  EXPECT_EQ(a.m_nAdjQty[3], 4);

  // A merge of no quantity keeps the position's price instead of dividing by 0.
  COrder none = FutOIPosition("FITX00", 'B', 0, 100.0);
  FutOptOIMerge(none, FutOIPosition("FITX00", 'B', 0, 50.0));
  EXPECT_DOUBLE_EQ(none.m_dAvgPrice, 100.0);

  const std::vector<FutOptOIRow> rows = BuildFutOptOIRows(merged);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2].nLeg, 0);
  EXPECT_EQ(rows[2].nPaired, -1);
  EXPECT_EQ(rows[3].nLeg, 1);
  EXPECT_EQ(rows[3].nPaired, 2);
  EXPECT_EQ(rows[3].nPosition, 2);
}

TEST(FutOptOIRulesTest, ARowIsValuedByItsLivePricesAndMultiplier) {
  struct Case {
    const char* what;
    COrder order;
    double live1, live2;
    double pnl;
  } const cases[] = {
      {"a buy gains", FutOIPosition("FITX00", 'B', 2, 100), 105, 0, 500},
      {"a sell loses", FutOIPosition("FITX00", 'S', 2, 100), 105, 0, -500},
      {"no live price", FutOIPosition("FITX00", 'B', 2, 100), 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(FutOptOIPnl(c.order, c.live1, c.live2, 50), c.pnl);
  }
  EXPECT_DOUBLE_EQ(FutOptOICurrentValue(FutOIPosition("A", 'B', 1, 0, "B", 'B'), 100, 101), 201);
  EXPECT_DOUBLE_EQ(FutOptOICurrentValue(FutOIPosition("A", 'B', 1, 0, "B", 'S'), 100.5, 101.25),
                   0.75);
}

TEST(FutOptOIRulesTest, ASpreadIsPricedFromBothLegsAtTheLargerDecimalCount) {
  struct Case {
    const char* what;
    int32_t last1;
    int decimals1;
    int32_t last2;
    int decimals2;
    bool sameSides;
    double price;
    int whole;
  } const cases[] = {
      {"buy/sell: the second less the first", 10050, 2, 10125, 2, false, 0.75, 0},
      {"buy/buy: the sum", 100, 0, 101, 0, true, 201, 201},
      {"the leg of fewer decimals is brought up", 1005, 1, 102, 0, false, 1.5, 1},
      {"a leg without a trade", 0, 0, 101, 0, false, 0, 0},
      {"a missing field", static_cast<int32_t>(0x80000000u), 0, 101, 0, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double price = -1;
    EXPECT_EQ(FutOptOISpreadPrice(c.last1, c.decimals1, c.last2, c.decimals2, c.sameSides, price),
              c.whole);
    EXPECT_DOUBLE_EQ(price, c.price);
  }
  // A buy/sell spread at cost 2 priced 5, one lot, multiplier 200, second leg sold: -600.
  EXPECT_DOUBLE_EQ(FutOptOISpreadPnl(FutOIPosition("A", 'B', 1, 2, "B", 'S'), 5, 200), -600);
}

// The product table (12): code, factor, multiplier, -, group, ..., type letter in column 10; the
// group table (13): code, name.
const StockInfoArray kOIProducts = {
    {"TXF", "1", "200", "", "G1", "", "", "", "", "", "F"},
    {"MXF", "1", "50", "", "G1"},
    {"TXO", "0", "50", "", "G1", "", "", "", "", "", "O"},
    {"STK", "1", "2000", "", "G2", "", "", "", "", "", "s"},
    {"BAD", "1"},
};
const StockInfoArray kOIGroups = {{"G1", "Index"}, {"G2", "Stock"}};

TEST(FutOptOIRulesTest, ProductTablesGiveMultipliersFactorsGroupsAndRiskProducts) {
  EXPECT_DOUBLE_EQ(FutOptOIProductMultiplier(&kOIProducts, "TXF"), 200);
  EXPECT_DOUBLE_EQ(FutOptOIProductMultiplier(&kOIProducts, ""), 1) << "no product code";
  EXPECT_DOUBLE_EQ(FutOptOIProductMultiplier(&kOIProducts, "XXX"), 1) << "no product row";
  EXPECT_DOUBLE_EQ(FutOptOIProductMultiplier(&kOIProducts, "BAD"), 1) << "a row too short";
  EXPECT_DOUBLE_EQ(FutOptOIProductMultiplier(nullptr, "TXF"), 1) << "no table";
  EXPECT_EQ(FuturesFactor(&kOIProducts, "MXF"), 1);
  EXPECT_EQ(FuturesFactor(&kOIProducts, "XXX"), 0);
  EXPECT_EQ(ProductGroup(&kOIProducts, &kOIGroups, "MXF"),
            std::make_pair(std::string("G1"), std::string("Index")));
  EXPECT_EQ(ProductGroup(&kOIProducts, nullptr, "MXF"),
            std::make_pair(std::string("G1"), std::string()));
  EXPECT_EQ(ProductGroup(&kOIProducts, &kOIGroups, "BAD"),
            std::make_pair(std::string(), std::string()));
  EXPECT_TRUE(IsRiskProduct(&kOIProducts, "TXF"));
  EXPECT_TRUE(IsRiskProduct(&kOIProducts, "MXF")) << "a row without the type letter counts";
  EXPECT_FALSE(IsRiskProduct(&kOIProducts, "STK")) << "type S in either case is left out";
  EXPECT_FALSE(IsRiskProduct(&kOIProducts, "XXX"));
}

TEST(FutOptOIRulesTest, GroupRiskSumsNetQuantityTimesEachFigure) {
  FutOptOISymbolRiskMap symbols;
  // Futures: 3 long and 1 short of the same contract (factor 1), 2 long of another.
  FutOptOISymbolRisk txf{"TXF1", "TXF", "G1", "Index", 5, 0, {1, 0, 0, 0}};
  AddFutOptOILegRisk(symbols, txf, 3);
  AddFutOptOILegRisk(symbols, txf, -1);
  AddFutOptOILegRisk(symbols, {"MXF1", "MXF", "G1", "Index", 5, 0, {1, 0, 0, 0}}, 2);
  // An option: 4 lots short with figures 0.5, 0.01, 12, -3.
  AddFutOptOILegRisk(symbols, {"TXO1", "TXO", "G1", "Index", 6, 0, {0.5, 0.01, 12, -3}}, -4);
  AddFutOptOILegRisk(symbols, {"STK1", "STK", "G2", "Stock", 5, 0, {2, 0, 0, 0}}, 1);
  ASSERT_EQ(symbols.at("TXF1").nNetQty, 2);
  const FutOptOIGroupRiskMap groups = BuildGroupRisk(symbols);
  ASSERT_EQ(groups.size(), 2u);
  const FutOptOIGroupRisk& index = groups.at("G1");
  EXPECT_EQ(index.strName, "Index");
  // 2 x 1 + 2 x 1 - 4 x 0.5 = 2; -4 x 0.01; -4 x 12; -4 x -3.
  EXPECT_DOUBLE_EQ(index.dValue[0], 2);
  EXPECT_DOUBLE_EQ(index.dValue[1], -0.04);
  EXPECT_DOUBLE_EQ(index.dValue[2], -48);
  EXPECT_DOUBLE_EQ(index.dValue[3], 12);
  EXPECT_DOUBLE_EQ(groups.at("G2").dValue[0], 2);
}

TEST(FutOptOIRulesTest, ClosingOrdersReverseTheSidesAndCheckSidesFollowTheLastLeg) {
  COrder buy = FutOIPosition("FITX00", 'B', 2, 100);
  const COrder closeBuy = MakeFutOptOIClosingOrder(buy, 105);
  EXPECT_EQ(closeBuy.m_nLeg1Side, 'S');
  EXPECT_EQ(closeBuy.m_nSide, 'S');
  EXPECT_EQ(closeBuy.m_nOffset, 1);
  EXPECT_DOUBLE_EQ(closeBuy.m_dPrice, 105);
  EXPECT_EQ(closeBuy.m_nVolume, 2);
  // The row button's order closes the closable lots; the basket's keeps the position's.
  buy.m_nAdjQty[1] = 2;  // sells ordered
  buy.m_nAdjQty[3] = 1;  // of them filled
  EXPECT_EQ(MakeFutOptOIClosingOrder(buy, 105, true).m_nVolume, 1);
  EXPECT_EQ(MakeFutOptOIClosingOrder(buy, 105).m_nVolume, 2);
  COrder shortSide = FutOIPosition("FITX00", 'S', 5, 100);
  shortSide.m_nAdjQty[0] = 2;
  EXPECT_EQ(MakeFutOptOIClosingOrder(shortSide, 99, true).m_nVolume, 3);
  COrder odd = buy;
  odd.m_nLeg1Side = 'N';
  EXPECT_EQ(MakeFutOptOIClosingOrder(odd, 0).m_nLeg1Side, 'N');

  // A buy/sell spread closes with its first side the reverse of its second (a buy) and its
  // second side the reverse of its first (a sell).
  const COrder spread = FutOIPosition("FITX01", 'B', 1, 50, "FITX02", 'S');
  const COrder closeSpread = MakeFutOptOIClosingOrder(spread, 3);
  EXPECT_EQ(closeSpread.m_nLeg1Side, 'B');
  EXPECT_EQ(closeSpread.m_nOrderLeg2Side, 'B');
  EXPECT_EQ(closeSpread.m_nLeg2Side, 'S');
  EXPECT_EQ(FutOptOICheckSide(spread), 'S') << "a two-leg position is checked by its second leg";
  EXPECT_EQ(FutOptOICheckSide(buy), 'B');
  EXPECT_TRUE(IsFutOptOIClosable(buy));
  EXPECT_FALSE(IsFutOptOIClosable(FutOIPosition("FITX00", 'B', 0, 100)));
}

TEST(FutOptOIRulesTest, PositionsSortByTheirKeysAndUnsortableColumnsKeepTheOrder) {
  const std::vector<COrder> orders = {FutOIPosition("FITX03", 'S', 5, 101),
                                      FutOIPosition("FITX01", 'B', 2, 103),
                                      FutOIPosition("FITX02", 'B', 7, 102)};
  const auto keysOf = [&](int column) {
    std::vector<std::pair<FutOptOISortKey, FutOptOISortKey>> keys;
    for (const COrder& o : orders) {
      FutOptOISortInput in;
      in.pOrder = &o;
      keys.emplace_back(FutOptOISortKeyOf(in, column), FutOptOISortKeyOf(in, -1));
    }
    return keys;
  };
  EXPECT_EQ(SortFutOptOIPositions(keysOf(3), 1), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(SortFutOptOIPositions(keysOf(4), -1), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(SortFutOptOIPositions(keysOf(5), 1), (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(SortFutOptOIPositions(keysOf(10), -1), (std::vector<int>{0, 1, 2}))
      << "column 10 gives no key: all equal, answer order";
  EXPECT_TRUE(SortFutOptOIPositions(keysOf(3), 0).empty()) << "no direction: no sort list";
  for (int column : {0, 1, 6, 7}) EXPECT_FALSE(IsFutOptOISortable(column)) << column;
  for (int column : {2, 3, 4, 5, 8, 9, 10}) EXPECT_TRUE(IsFutOptOISortable(column)) << column;
}

class FutOptOICellsTest : public ResourceUiTest {};

TEST_F(FutOptOICellsTest, CellsShowSideLotsPricesAndDashesWithoutAPrice) {
  const COrder buy = FutOIPosition("FITX00", 'B', 2, 100);
  const FutOptOIRow leg0;
  FutOptOICellInput in;
  in.pOrder = &buy;
  in.pRow = &leg0;
  in.dLast1 = 105;
  in.dRef1 = 101;
  in.bValued = true;
  in.nPnl = -1500;
  EXPECT_EQ(FutOptOICellText(in, 2), win::LoadStringText(37143));
  EXPECT_EQ(FutOptOICellText(in, 4), "2");
  EXPECT_EQ(FutOptOICellText(in, 5), "100.0");
  EXPECT_EQ(FutOptOICellText(in, 6), "105");
  EXPECT_EQ(FutOptOICellText(in, 7), "-1500");
  EXPECT_EQ(FutOptOICellText(in, 10), "101");
  EXPECT_EQ(FutOptOICellText(in, 9), "") << "futures carry no option value";
  EXPECT_EQ(FutOptOICellText(in, 0), "");

  in.dLast1 = 0;
  in.dRef1 = 0;
  in.bValued = false;
  for (int column : {6, 7, 10}) EXPECT_EQ(FutOptOICellText(in, column), "--") << column;

  // The second row of a spread: its leg's side, symbol and reference price only.
  const COrder spread = FutOIPosition("FITX01", 'B', 1, 50, "FITX02", 'S');
  FutOptOIRow leg1;
  leg1.nLeg = 1;
  leg1.nPaired = 0;
  in.pOrder = &spread;
  in.pRow = &leg1;
  in.dRef2 = 77;
  in.bValued = true;
  EXPECT_EQ(FutOptOICellText(in, 2), win::LoadStringText(37144));
  EXPECT_EQ(FutOptOICellText(in, 3), "FITX02");
  EXPECT_EQ(FutOptOICellText(in, 4), "");
  EXPECT_EQ(FutOptOICellText(in, 7), "");
  EXPECT_EQ(FutOptOICellText(in, 10), "77");

  // An offset code of 3 shows the other side text and no closable lots.
  COrder offset = FutOIPosition("FITX00", 'B', 2, 100);
  offset.m_nOffset = 3;
  in.pOrder = &offset;
  in.pRow = &leg0;
  EXPECT_EQ(FutOptOICellText(in, 2), win::LoadStringText(37142));
  EXPECT_EQ(FutOptOICellText(in, 4), "--");
}

// The closable lots: the lots plus the day's filled less ordered lots of the closing side (a1 to
// a4: bought ordered, sold ordered, bought filled, sold filled); the cell never shows below 0,
// and the check box follows a4 + lots - a2 whatever the side.
TEST_F(FutOptOICellsTest, ClosableLotsLeaveOutTheWorkingLotsOfTheClosingSide) {
  struct Case {
    int side, qty, a1, a2, a3, a4;
    int closable;
    const char* cell;
    bool canClose;
  } const cases[] = {
      {'S', 5, 2, 0, 0, 0, 3, "3", true},     // a sell with 2 buys working
      {'B', 4, 0, 3, 0, 1, 2, "2", true},     // a buy: 3 sells ordered, 1 filled
      {'B', 1, 0, 4, 0, 1, -2, "0", false},   // more sells ordered than lots: 0, not closable
      {'S', 2, 3, 0, 1, 0, 0, "0", true},     // the check box tests the sell side's words
      {'B', 2, 9, 0, 9, 0, 2, "2", true},     // a buy ignores the buy words
  };
  const FutOptOIRow leg0;
  for (const Case& c : cases) {
    COrder o = FutOIPosition("FITX00", c.side, c.qty, 100);
    const int adj[4] = {c.a1, c.a2, c.a3, c.a4};
    std::copy(std::begin(adj), std::end(adj), std::begin(o.m_nAdjQty));
    FutOptOICellInput in;
    in.pOrder = &o;
    in.pRow = &leg0;
    EXPECT_EQ(FutOptOIClosableQty(o), c.closable) << c.side << c.qty;
    EXPECT_EQ(FutOptOICellText(in, 4), c.cell) << c.side << c.qty;
    EXPECT_EQ(IsFutOptOIClosable(o), c.canClose) << c.side << c.qty;
    FutOptOISortInput sort;
    sort.pOrder = &o;
    EXPECT_DOUBLE_EQ(FutOptOISortKeyOf(sort, 4).dValue, c.closable) << "the key is not floored";
  }
}

// ---- Live valuation, checks and closing, over answers handed in and quotes set by hand ----

// Open-position records as the proxy hands them out.
class CFutOIRecords : public ITSResultRecords {
 public:
  explicit CFutOIRecords(std::vector<NXP_TFX_QUERYOI_REC> recs) : m_recs(std::move(recs)) {}
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  int GetCount() override { return static_cast<int>(m_recs.size()); }
  const void* GetRecord(int i) override {
    return i >= 0 && i < GetCount() ? &m_recs[static_cast<size_t>(i)] : nullptr;
  }
  int GetRecordSize() override { return sizeof(NXP_TFX_QUERYOI_REC); }
  int MergeRecord(const void*, BOOL*) override { return -1; }
  int GetSkippedCount() override { return 0; }

 private:
  ULONG m_refs = 1;
  std::vector<NXP_TFX_QUERYOI_REC> m_recs;
};

class CFutOIResult : public CFakeResult {
 public:
  explicit CFutOIResult(std::vector<NXP_TFX_QUERYOI_REC> recs)
      : CFakeResult(0, "", ""), m_recs(std::move(recs)) {}
  HRESULT GetTypedResult(int kind, ITSUnknown** result) override {
    if (!result) return E_POINTER;
    *result = kind == NXP_RESULT_RECORDS ? new CFutOIRecords(m_recs) : nullptr;
    return *result ? S_OK : E_FAIL;
  }

 private:
  std::vector<NXP_TFX_QUERYOI_REC> m_recs;
};

NXP_TFX_QUERYOI_REC FutOIRecord(int kind, const char* symbol, int side, int qty, double avg,
                                const char* leg2 = "") {
  NXP_TFX_QUERYOI_REC r{};
  r.nKind = kind;
  std::strncpy(r.szSymbol, symbol, sizeof r.szSymbol - 1);
  std::strncpy(r.szSymbol2, leg2, sizeof r.szSymbol2 - 1);
  std::strncpy(r.szAccount, "F1", sizeof r.szAccount - 1);
  r.nSide = side;
  r.nQty = qty;
  r.dAvgPrice = avg;
  return r;
}

// The main frame of the page: it keeps the closing orders handed to it.
class CFutOIFrame : public CTestMainFrameHost {
 public:
  struct Posted {
    UINT message;
    WPARAM wParam;
    std::vector<COrder> orders;
  };
  std::vector<Posted> posted;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == QOT_ORDER_EVENT) {
      std::unique_ptr<COrder> order(reinterpret_cast<COrder*>(lParam));
      posted.push_back({msg, wParam, {*order}});
      return 1;
    }
    if (msg == trade_page::QOM_TRADE_ORDERS) {
      std::unique_ptr<trade_page::CTradeOrderList> list(
          reinterpret_cast<trade_page::CTradeOrderList*>(lParam));
      Posted p{msg, wParam, {}};
      for (COrder* order : list->orders) {
        p.orders.push_back(*order);
        delete order;
      }
      posted.push_back(p);
      return 1;
    }
    return CTestMainFrameHost::WindowProc(msg, wParam, lParam);
  }
};

// The page's tab view: its order basket is (mode 501, tab 2).
class CFutOIHost : public CTestQotHost {
 public:
  void GetOrderWndPair(int nPair, int& nModePlus500, int& nTab) override {
    nModePlus500 = nPair == 5 ? 501 : -1;
    nTab = nPair == 5 ? 2 : -1;
  }
};

// The page over contracts of its own: plain keys whose quotes the test sets (no quote engine).
class CHandQuotedFutOIView : public CViewRuvoFutOptTFXQueryOI {
 public:
  std::map<std::string, std::unique_ptr<CStockKey>> keys;

 protected:
  CStockKey* PoolKey(const std::string& symbol) const override {
    const auto at = keys.find(symbol);
    return at == keys.end() ? nullptr : at->second.get();
  }
};

// The pool's contracts carry their product code as a number in field 184 (they have no symbol
// record): 101 a 200-point index future, 102 a 50-point one, 103 a 50-point option.
const StockInfoArray kOIPoolProducts = {
    {"101", "1", "200", "", "G1", "", "", "", "", "", "F"},
    {"102", "1", "50", "", "G1", "", "", "", "", "", "F"},
    {"103", "0", "50", "", "G1", "", "", "", "", "", "O"},
};

class FutOptOIValuationTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    CStockKey::SetInfoRecords(kFutOptOIProductTable, kOIPoolProducts);
    CStockKey::SetInfoRecords(kFutOptOIGroupTable, kOIGroups);
    frame = new CFutOIFrame;  // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW));
    ASSERT_TRUE(host.CreateChild(frame, 100, 0, 0, 900, 500));
    view = new CHandQuotedFutOIView;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 880, 480), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->SetViewType(7);
    view->OnInitialUpdate();
    host.m_hCurrent = view->m_hWnd;
  }
  void TearDown() override {
    if (frame) frame->DestroyWindow();
    StockMgr()->Fini();
    CStockKey::SetInfoRecords(kFutOptOIProductTable, {});
    CStockKey::SetInfoRecords(kFutOptOIGroupTable, {});
    resources.Unload();
  }
  static std::string Quoted(const char* id) { return COrderUtil::ToQuoteSymbol(id, DEAL_FUTURE); }
  // A contract in the pool at a whole price (no decimals), of the product, in NTD.
  CStockKey* Contract(const char* id, int32_t product, int32_t last) {
    auto& key = view->keys[Quoted(id)];
    key = std::make_unique<CStockKey>();
    key->SetID(Quoted(id));
    key->SetDecimalPt(0);
    key->SetField(FIELD_PROD_CODE, product);
    key->SetCurrency("NTD");
    key->SetField(FIELD_LAST_PRICE, last);
    return key.get();
  }
  void Move(CStockKey* key, const char* id, int32_t last) {
    key->SetField(FIELD_LAST_PRICE, last);
    const std::string symbol = Quoted(id);
    view->SendMessage(WM_MV_NOTIFY, 3, reinterpret_cast<LPARAM>(symbol.c_str()));
  }
  static std::string Amount(double value) {
    return COrderUtil::ConvertNumber(FutOptOIPriceText(value, 0), -1);
  }
  CResourceLibrary resources;
  CFutOIFrame* frame = nullptr;
  CFutOIHost host;
  CHandQuotedFutOIView* view = nullptr;
};

TEST_F(FutOptOIValuationTest, PositionsAreValuedLiveAgainstProfitsWorkedOutByHand) {
  CStockKey* txf = Contract("TXFL6", 101, 22010);
  CStockKey* mxf = Contract("MXFL6", 102, 22010);
  Contract("TXO22000L6", 103, 100);
  Contract("TXFB7", 101, 22010);
  CStockKey* far = Contract("TXFC7", 101, 22060);
  ASSERT_TRUE(txf && mxf && far);
  CFutOIResult answer({FutOIRecord(5, "TXFL6", 'B', 2, 22000),
                       FutOIRecord(5, "MXFL6", 'S', 3, 22050),
                       FutOIRecord(6, "TXO22000L6", 'B', 4, 120),
                       FutOIRecord(5, "TXFA7", 'B', 1, 100),
                       FutOIRecord(8, "TXFB7", 'B', 1, 40, "TXFC7")});
  ASSERT_TRUE(view->OnRequestResult(&answer));
  ASSERT_EQ(view->GetRows().size(), 6u) << "the spread takes two rows";
  EXPECT_EQ(view->GetRows()[5].nLeg, 1);
  EXPECT_EQ(view->GetRows()[5].nPaired, 4);

  // multiplier x (live - cost) x lots x side, with multipliers 200 (TXF) and 50 (MXF, TXO).
  struct Row {
    const char* what;
    int row;
    std::string pnl;
    COLORREF colour;
  } const before[] = {
      {"a TXF buy of 2 from 22000 at 22010: 200 x 10 x 2", 0, Amount(4000), RGB(0, 0, 0)},
      {"an MXF sell of 3 from 22050 at 22010: 50 x -40 x 3 x -1", 1, Amount(6000), RGB(0, 0, 0)},
      {"a TXO buy of 4 from 120 at 100: 50 x -20 x 4, a loss in red", 2, Amount(-4000),
       RGB(255, 0, 0)},
      {"a contract without a quote is not valued", 3, "--", RGB(0, 0, 0)},
      {"a buy/sell spread from 40 at 22060 - 22010: 200 x 10 x 1 x -1 (its sold leg)", 4,
       Amount(-2000), RGB(255, 0, 0)},
      {"the spread's second row shows no valuation of its own", 5, "", RGB(0, 0, 0)},
  };
  for (const Row& r : before) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(view->GetRowCellText(r.row, 7), r.pnl);
    EXPECT_EQ(view->GetCellTextColor(r.row, 7), r.colour);
  }
  EXPECT_EQ(view->GetRowCellText(3, 6), "--");
  EXPECT_EQ(view->GetRowCellText(4, 6), FutOptOIPriceText(50, 4)) << "the spread's price";
  // The totals: one currency, 4000 + 6000 - 4000 - 2000; the option values of the option
  // (50 x 4 x 120) and of the two-leg kind 8 (200 x 1 x 40).
  ASSERT_EQ(view->GetCurrencyTotals().size(), 1u);
  EXPECT_EQ(view->GetCurrencyTotals()[0].first, "NTD");
  EXPECT_DOUBLE_EQ(view->GetCurrencyTotals()[0].second, 4000);
  EXPECT_DOUBLE_EQ(view->GetOptionValueTotal(), 32000);
  CXTListCtrl* totals = view->GetCurrencyList();
  ASSERT_EQ(totals->GetItemCount(), 1);
  EXPECT_EQ(totals->GetItemText(0, 0), win::LoadStringText(37935));
  EXPECT_EQ(totals->GetItemText(0, 2), Amount(4000) + " ");
  EXPECT_EQ(totals->GetItemText(0, 3), win::LoadStringText(61420));
  EXPECT_EQ(totals->GetItemText(0, 4), COrderUtil::ConvertNumber("32000.0000", -1) + " ");
  EXPECT_EQ(view->GetRowCellText(2, 9), COrderUtil::ConvertNumber("24000.00000", -1))
      << "the option's value cell, at the cost price's decimals (the futures' four and one)";
  // The futures lots by the products' factor 1 (2 - 3, and the spread's +1 and -1) in their
  // group; the option without figures adds nothing.
  ASSERT_EQ(view->GetGroupRisk().size(), 1u);
  EXPECT_DOUBLE_EQ(view->GetGroupRisk().at("G1").dValue[0], -1);
  ASSERT_EQ(view->GetRiskList()->GetItemCount(), 1);
  EXPECT_EQ(view->GetRiskList()->GetItemText(0, 0), "Index");
  // The risk list's columns are frozen: a drag of a column's right edge leaves its width.
  CHeaderCtrl* riskHeader = view->GetRiskList()->GetHeaderCtrl();
  ASSERT_NE(riskHeader, nullptr);
  CRect first;
  ASSERT_TRUE(riskHeader->GetItemRect(0, &first));
  riskHeader->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.right, 5));
  riskHeader->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(first.right + 30, 5));
  riskHeader->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(first.right + 30, 5));
  EXPECT_EQ(view->GetRiskList()->GetColumnWidth(0), first.Width());

  // The market moves: TXF to 22020 (200 x 20 x 2), then MXF to 22000 (50 x -50 x 3 x -1).
  Move(txf, "TXFL6", 22020);
  EXPECT_EQ(view->GetRowCellText(0, 7), Amount(8000));
  EXPECT_DOUBLE_EQ(view->GetCurrencyTotals()[0].second, 8000);
  EXPECT_EQ(totals->GetItemText(0, 2), Amount(8000) + " ");
  Move(mxf, "MXFL6", 22000);
  EXPECT_EQ(view->GetRowCellText(1, 7), Amount(7500));
  EXPECT_DOUBLE_EQ(view->GetCurrencyTotals()[0].second, 9500);
  // The spread's second leg to 22070: its first row takes 200 x 20 x -1.
  Move(far, "TXFC7", 22070);
  EXPECT_EQ(view->GetRowCellText(4, 7), Amount(-4000));
  EXPECT_DOUBLE_EQ(view->GetCurrencyTotals()[0].second, 7500);
  // A notice without a price move, or for a symbol the page did not ask for, changes nothing.
  EXPECT_FALSE(view->UpdateSymbolQuote(Quoted("MXFL6"), CViewRuvoFutOptTFXQueryOI::kPriceColumn));
  EXPECT_FALSE(view->UpdateSymbolQuote("2330.TW", CViewRuvoFutOptTFXQueryOI::kPriceColumn));
  EXPECT_DOUBLE_EQ(view->GetCurrencyTotals()[0].second, 7500);

  // A reconnection keeps the rows but empties the totals until the next answer, and applies
  // the column settings again (the cost column's caption of the detail mode).
  CXTPReportColumn* cost = view->GetGrid()->GetColumns()->Find(5);
  ASSERT_NE(cost, nullptr);
  cost->SetCaption("stale");
  view->OnTradeServiceChanged("", TRUE);
  EXPECT_EQ(cost->GetCaption(), win::LoadStringText(61017));
  EXPECT_EQ(view->GetRows().size(), 6u);
  EXPECT_TRUE(view->GetCurrencyTotals().empty());
  EXPECT_EQ(totals->GetItemCount(), 0);
}

TEST_F(FutOptOIValuationTest, CheckedPositionsCloseIntoTheBasketAndARowButtonIntoTheTradeBar) {
  Contract("TXFL6", 101, 22010);
  Contract("MXFL6", 102, 22010);
  CFutOIResult answer({FutOIRecord(5, "TXFL6", 'B', 2, 22000),
                       FutOIRecord(5, "MXFL6", 'S', 3, 22050)});
  ASSERT_TRUE(view->OnRequestResult(&answer));
  ASSERT_EQ(view->GetRows().size(), 2u);

  // Nothing checked: the user is told, nothing goes out.
  std::vector<std::string> boxes;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) boxes.push_back(r.text);
    return IDOK;
  });
  EXPECT_FALSE(view->CloseCheckedPositions());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], win::LoadStringText(37462));

  // The selection menu's sell item checks the sell only.
  view->CheckSellOrders();
  EXPECT_FALSE(view->IsRowChecked(0));
  EXPECT_TRUE(view->IsRowChecked(1));
  view->CheckAllOrders();
  EXPECT_TRUE(view->IsRowChecked(0));
  view->UncheckAllOrders();
  EXPECT_FALSE(view->IsRowChecked(1));
  view->ToggleRowCheck(1);
  ASSERT_TRUE(view->IsRowChecked(1));

  ASSERT_TRUE(view->CloseCheckedPositions());
  PumpPosted();
  ASSERT_EQ(frame->posted.size(), 1u);
  EXPECT_EQ(frame->posted[0].message, trade_page::QOM_TRADE_ORDERS);
  EXPECT_EQ(frame->posted[0].wParam, static_cast<WPARAM>(1 | (2 << 16)));
  ASSERT_EQ(frame->posted[0].orders.size(), 1u);
  const COrder& basket = frame->posted[0].orders[0];
  EXPECT_EQ(basket.m_strSymbol, "MXFL6");
  EXPECT_EQ(basket.m_nLeg1Side, 'B') << "a sell closes with a buy";
  EXPECT_EQ(basket.m_nVolume, 3);
  EXPECT_EQ(basket.m_nOffset, 1);
  EXPECT_DOUBLE_EQ(basket.m_dPrice, 22010) << "at the position's current value";

  // The first row's button: the buy's closing sell to the page's trade bar.
  ASSERT_TRUE(view->ClosePosition(0));
  PumpPosted();
  ASSERT_EQ(frame->posted.size(), 2u);
  EXPECT_EQ(frame->posted[1].message, QOT_ORDER_EVENT);
  EXPECT_EQ(frame->posted[1].wParam, static_cast<WPARAM>(-11));
  EXPECT_EQ(frame->posted[1].orders[0].m_nLeg1Side, 'S');
  EXPECT_EQ(frame->posted[1].orders[0].m_nVolume, 2);
}

TEST_F(FutOptOIValuationTest, AHeaderSortOrdersPositionsAndKeepsASpreadsRowsTogether) {
  Contract("TXFL6", 101, 22010);
  Contract("MXFL6", 102, 22010);
  Contract("TXFB7", 101, 22010);
  Contract("TXFC7", 101, 22060);
  CFutOIResult answer({FutOIRecord(5, "TXFL6", 'B', 2, 22000),
                       FutOIRecord(8, "TXFB7", 'B', 1, 40, "TXFC7"),
                       FutOIRecord(5, "MXFL6", 'S', 3, 22050)});
  ASSERT_TRUE(view->OnRequestResult(&answer));
  // The rows' contracts, as the ids their cells start with.
  const auto contracts = [&] {
    std::vector<std::string> out;
    for (int r = 0; r < static_cast<int>(view->GetRows().size()); ++r)
      out.push_back(view->GetRowCellText(r, 3).substr(0, 5));
    return out;
  };
  const auto sortBy = [&](int column, bool increasing) {
    CXTPReportColumn* col = view->GetGrid()->GetColumns()->Find(column);
    ASSERT_NE(col, nullptr);
    view->SendMessage(QOM_GRID_HEADER_CLICK, reinterpret_cast<WPARAM>(col), 0);
    CXTPReportColumnOrder* order = view->GetGrid()->GetColumns()->GetSortOrder();
    order->Clear();
    order->Add(col);
    col->SetSortIncreasing(increasing);
    XTP_NM_REPORTRECORDITEM notify{};
    notify.hdr.hwndFrom = view->GetGrid()->m_hWnd;
    notify.hdr.idFrom = IDC_VIEW_REPORT;
    notify.hdr.code = XTP_NM_REPORT_SORTORDERCHANGED;
    view->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&notify));
  };
  using Ids = std::vector<std::string>;
  ASSERT_EQ(contracts(), (Ids{"TXFL6", "TXFB7", "TXFC7", "MXFL6"})) << "answer order";
  // The striped rows follow positions: the spread's two rows share a place.
  const auto places = [&] {
    std::vector<int> out;
    for (int r = 0; r < static_cast<int>(view->GetRows().size()); ++r)
      out.push_back(view->GetTradeRecordRowIndex(view->GetGrid()->GetRows()->GetAt(r), 0));
    return out;
  };
  ASSERT_EQ(view->GetGrid()->GetRows()->GetCount(), 4);
  EXPECT_EQ(places(), (std::vector<int>{0, 1, 1, 2}));
  EXPECT_EQ(view->GetSortedPosition(4), -1);

  // By contract, falling: TXFL6, the spread (keyed by its second leg, TXFC7), MXFL6.
  sortBy(3, false);
  EXPECT_EQ(contracts(), (Ids{"TXFL6", "TXFB7", "TXFC7", "MXFL6"}));
  sortBy(3, true);
  EXPECT_EQ(contracts(), (Ids{"MXFL6", "TXFB7", "TXFC7", "TXFL6"}));
  EXPECT_EQ(view->GetRows()[2].nLeg, 1) << "the spread's second row stays under its first";
  EXPECT_EQ(view->GetRows()[2].nPaired, 1);
  EXPECT_EQ(places(), (std::vector<int>{0, 1, 1, 2})) << "places in the sorted list";
  // By cost, falling: MXFL6 (22050), TXFL6 (22000), the spread (40).
  sortBy(5, false);
  EXPECT_EQ(contracts(), (Ids{"MXFL6", "TXFL6", "TXFB7", "TXFC7"}));
  // The profit-and-loss header does not sort: the cost stays the key.
  sortBy(7, true);
  EXPECT_EQ(contracts(), (Ids{"TXFB7", "TXFC7", "TXFL6", "MXFL6"}));
  // The totals follow the rows: 4000 + 6000 - 2000 whatever the order.
  EXPECT_DOUBLE_EQ(view->GetCurrencyTotals()[0].second, 8000);
}

TEST_F(FutOptOIValuationTest, AShortTitleRowHidesTheTimeLabelFirstThenTheExportButton) {
  CWnd* label = view->GetDlgItem(IDC_VIEW_TITLE3);
  CXTButton* close = view->GetCloseButton();
  CQOIconButton* exportButton = view->GetExportButton();
  ASSERT_TRUE(label && close->m_hWnd && exportButton->m_hWnd);
  // Shown as the view set it (its own show state, whatever its frame's).
  const auto shown = [](CWnd* w) { return (w->GetStyle() & WS_VISIBLE) != 0; };
  const auto rightOf = [&](CWnd* w) {
    CRect rc;
    w->GetWindowRect(&rc);
    view->ScreenToClient(&rc);
    return rc.right;
  };
  CRect button;
  exportButton->GetWindowRect(&button);
  view->OnTitleResized(0);
  EXPECT_TRUE(shown(label) && shown(exportButton)) << "room for all";
  // Room for the export button right of the close button, not right of the label.
  const int closeRight = rightOf(close);
  ASSERT_GT(rightOf(label), closeRight + 20);
  view->OnTitleResized(closeRight + 3 + button.Width() + 3 + 10);
  EXPECT_FALSE(shown(label));
  EXPECT_TRUE(shown(exportButton));
  EXPECT_TRUE(shown(close));
  // Less: the export button goes, the close button stays.
  view->OnTitleResized(closeRight + button.Width());
  EXPECT_FALSE(shown(exportButton));
  EXPECT_TRUE(shown(close));
}

class CCountingFutOIView : public CViewRuvoFutOptTFXQueryOI {
 public:
  int made = 0;
  BOOL MakeRequest() override {
    ++made;
    return CViewRuvoFutOptTFXQueryOI::MakeRequest();
  }
};

// The query through the proxy and the connector to the loopback broker.
class FutOptOIBrokerTest : public BrokerViewTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartBroker({TestAccount(2, kFutAccount)}, true));
  }
  void TearDown() override {
    BrokerViewTest::TearDown();
    // The session manager lets its services go after the proxy has stopped.
    if (m_bSessions) GetMgrNX()->TermPre();
  }
  bool m_bSessions = false;
  // A futures order of the account at the broker, filled with the lots given.
  void PlaceFutures(const std::string& side, const std::string& lots, long filled) {
    tsbroker::CBrokerOrderRequest r = CViewTradeService::BuyOrder(lots);
    r.side = side;
    r.account = kFutAccount;
    r.stockId = "FITX00";
    r.tradeType = "F";
    r.price = "22000";
    tsbroker::CBrokerOrder placed;
    ASSERT_EQ(trade.Broker().FutOptBook().Place(r, &placed), "");
    if (filled > 0)
      ASSERT_EQ(trade.Broker().FutOptBook().Match(kFutAccount, placed.orderNo, filled, "",
                                                  nullptr),
                "");
  }
  // A futures buy of the account at the broker, filled.
  void FillFuturesBuy(const std::string& lots) {
    tsbroker::CBrokerOrderRequest r = CViewTradeService::BuyOrder(lots);
    r.account = kFutAccount;
    r.stockId = "FITX00";
    r.tradeType = "F";
    r.price = "22000";
    tsbroker::CBrokerOrder placed;
    ASSERT_EQ(trade.Broker().FutOptBook().Place(r, &placed), "");
    ASSERT_EQ(trade.Broker().FutOptBook().Match(kFutAccount, placed.orderNo, std::stoi(lots), "",
                                                nullptr),
              "");
  }
  CCountingFutOIView* Make() { return MakeView<CCountingFutOIView>(7); }
  static constexpr const char* kFutAccount = "A987654321-F";
};

TEST_F(FutOptOIBrokerTest, AFilledFuturesBuyShowsAsOneRowWithItsSideSymbolAndLots) {
  ASSERT_NO_FATAL_FAILURE(FillFuturesBuy("2"));
  ASSERT_NO_FATAL_FAILURE(FillFuturesBuy("1"));
  auto* v = Make();
  EXPECT_EQ(v->GetTitle(), win::LoadStringText(CViewRuvoFutOptTFXQueryOI::kTitle));
  ASSERT_NE(v->GetSelectedAccount(), nullptr);
  ASSERT_EQ(v->GetKindCombo()->GetCount(), 5);
  EXPECT_EQ(v->GetKindCombo()->GetCurSel(), 0);
  PumpPosted();
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  v->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoFutOptTFXQueryOI::kQueryId, BN_CLICKED), 0);
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  // The broker keeps one open position of the two fills.
  ASSERT_EQ(v->GetRows().size(), 1u);
  EXPECT_EQ(v->GetRowCellText(0, 2), win::LoadStringText(37143));
  EXPECT_NE(v->GetRowCellText(0, 3).find("FITX00"), std::string::npos) << v->GetRowCellText(0, 3);
  EXPECT_EQ(v->GetRowCellText(0, 4), "3");
  EXPECT_EQ(v->GetGrid()->GetRows()->GetCount(), 1) << "one grid row for the position";

  // The options choice lets the futures position out without asking the broker again.
  v->GetKindCombo()->SetCurSel(3);
  v->SendMessage(WM_COMMAND,
                 MAKEWPARAM(CViewRuvoFutOptTFXQueryOI::kKindCombo, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(v->GetKindCombo()->m_hWnd));
  EXPECT_TRUE(v->GetRows().empty());
  EXPECT_EQ(v->GetGrid()->GetRows()->GetCount(), 0);
  v->GetKindCombo()->SetCurSel(1);
  v->SendMessage(WM_COMMAND,
                 MAKEWPARAM(CViewRuvoFutOptTFXQueryOI::kKindCombo, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(v->GetKindCombo()->m_hWnd));
  EXPECT_EQ(v->GetRows().size(), 1u);

  // The export writes the rows' side, contract and lots under the columns' captions.
  {
    CWinApp app{"QOZ"};
    const std::filesystem::path file =
        std::filesystem::path(testing::TempDir()) / "futoi-export.csv";
    std::filesystem::remove(file);
    win::CModalScript save([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::Dialog && r.path) *r.path = file.string();
      return IDOK;
    });
    ASSERT_TRUE(v->ExportRows());
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string csv = win::Big5ToUtf8(text.str());
    EXPECT_NE(csv.find(win::LoadStringText(37923)), std::string::npos) << csv;
    EXPECT_NE(csv.find(win::LoadStringText(37143) + ",\tFITX00,3,"), std::string::npos) << csv;
  }

  // A lost service drops the rows.
  v->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_TRUE(v->GetRows().empty());
}

// Sells still working close part of a long position already, so they are not closable again;
// the currency comes with the answer. The user's query makes the trading service refresh its
// futures data; a requery does not.
TEST_F(FutOptOIBrokerTest, WorkingSellsAreNotClosableAndAUsersQueryRefreshesTheService) {
  ASSERT_NO_FATAL_FAILURE(PlaceFutures("B", "3", 3));
  ASSERT_NO_FATAL_FAILURE(PlaceFutures("S", "2", 0));
  CRecordingWnd parent{"session"};
  ASSERT_TRUE(parent.CreateTop(0, 0, 10, 10, WS_POPUP));
  CMgrNX2* sessions = GetMgrNX();
  m_bSessions = true;
  ASSERT_TRUE(sessions->InitPos(&parent));
  CTradeSvcBase* service = sessions->FindTradeServiceById(CViewTradeService::kService);
  ASSERT_NE(service, nullptr);
  auto* v = Make();
  PumpPosted();
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  v->SendMessage(QOT_REQUERY, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  EXPECT_EQ(WaitForSingleObject(service->m_hHoldingsEvent, 0), WAIT_TIMEOUT)
      << "an automatic requery";
  v->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoFutOptTFXQueryOI::kQueryId, BN_CLICKED), 0);
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  EXPECT_EQ(WaitForSingleObject(service->m_hHoldingsEvent, 0), WAIT_OBJECT_0);

  ASSERT_EQ(v->GetRows().size(), 1u);
  EXPECT_EQ(v->GetRowCellText(0, 4), "1") << "3 lots, 2 of them being sold";
  EXPECT_EQ(v->GetPositions()[0].order.m_strCurrency, "NTD");
  EXPECT_TRUE(IsFutOptOIClosable(v->GetPositions()[0].order));
  parent.DestroyWindow();
}

TEST_F(FutOptOIBrokerTest, ThePageMadeAgainShowsTheAccountAndKindItHad) {
  auto* v = Make();
  ASSERT_NE(v->GetSelectedAccount(), nullptr);
  v->GetKindCombo()->SetCurSel(3);
  v->DestroyWindow();
  auto* again = Make();
  ASSERT_NE(again->GetSelectedAccount(), nullptr);
  EXPECT_EQ(again->GetKindCombo()->GetCurSel(), 3);
  again->GetKindCombo()->SetCurSel(0);
}

TEST_F(FutOptOIBrokerTest, AUserQuerySendsNoAutomaticFlagAndARequeryDoes) {
  auto* v = Make();
  NXP_TFX_QUERYOI_INFO info{};
  v->SetQueryLog(1);
  ASSERT_TRUE(v->MakeQueryInfo("", info));
  EXPECT_EQ(info.nFlag1, 1);
  EXPECT_EQ(info.nFlag2, 0);
  EXPECT_EQ(info.nDefault, 0);
  EXPECT_GT(info.nTDate, 20000101);
  v->SetQueryLog(0);
  ASSERT_TRUE(v->MakeQueryInfo("", info));
  EXPECT_EQ(info.nFlag2, 1);
  v->GetKindCombo()->SetCurSel(-1);
  EXPECT_FALSE(v->MakeQueryInfo("", info)) << "no kind chosen";
  EXPECT_FALSE(v->MakeRequest());

  CRuntimeClass* cls = CRuntimeClass::FromName("CViewRuvoFutOptTFXQueryOI");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<CObject> made(cls->CreateObject());
  EXPECT_NE(dynamic_cast<CViewTitleReport*>(made.get()), nullptr);
}

TEST_F(FutOptOIBrokerTest, OnlyOtherViewsFuturesBroadcastsReachTheShownViewAndARequeryAsks) {
  auto* v = Make();
  PumpPosted();
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  const int made = v->made;
  CRecordingWnd other{"other"};
  ASSERT_TRUE(other.CreateTop(0, 0, 10, 10, WS_POPUP));
  const WPARAM otherWnd = reinterpret_cast<WPARAM>(other.GetSafeHwnd());
  v->SendMessage(QOT_REQUERY, reinterpret_cast<WPARAM>(v->GetSafeHwnd()), 2);
  v->SendMessage(QOT_REQUERY, otherWnd, 1);
  EXPECT_EQ(v->made, made) << "its own broadcast and a stock family's ask nothing";
  host.m_hCurrent = other.GetSafeHwnd();
  v->SendMessage(QOT_REQUERY, otherWnd, 2);
  EXPECT_EQ(v->made, made) << "not the view its page shows";
  host.m_hCurrent = v->m_hWnd;
  v->SendMessage(QOT_REQUERY, otherWnd, 2);
  EXPECT_EQ(v->made, made + 1);
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  v->SendMessage(QOT_REQUERY, 0, 0);
  EXPECT_EQ(v->made, made + 2);
  EXPECT_FALSE(v->IsQueryLog()) << "a requery is not the user's";
  ASSERT_TRUE(PumpUntil([&] { return v->GetQueryButton()->IsWindowEnabled(); }));
  other.DestroyWindow();
}

}  // namespace
