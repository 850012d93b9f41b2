// The grid adapters' rules: sort keys and their pairs, the sort columns of a click, the row
// buttons, the status links, the Hong Kong list order and the row-index mapping.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qo/session/TradeHelpers.h"
#include "qo/trade/TradeReportAdapterRules.h"

// A named namespace: the folder's tests are compiled in batches, where helpers of the same
// name in other files' anonymous namespaces would clash.
namespace trade_report_adapter_rules_test {

// Checks the adapter rules as plain function calls: COrder values are filled by hand, passed in,
// and the returned keys, columns, commands or indexes are compared, with no grid created. Sorting
// takes two steps: GetOrderSortKey or GetMatchSortKey turns an order, market and column into a
// key, and two such keys form the TradeReportSortKey that TradeReportSortKeyLess compares.
// Table-driven tests loop with EXPECT macros, which do not stop the test, so one bad row does not
// hide the rest. Order sets only side, condition and price; other fields keep COrder's defaults.
// The tests share no state and can run in any order.
COrder Order(int side, int cond, double price = 10) {
  COrder o;
  o.m_nSide = side;
  o.m_nCond = cond;
  o.m_dPrice = price;
  return o;
}

TEST(TradeReportAdapterRules, SortKeysCompareByValueAndPairsByTheirSecondMember) {
  // Equal futures sides are ordered by time in force; prices compare as numbers, not texts.
  COrder buyIoc = Order('B', 'I'), buyRod = Order('B', 'R'), sell = Order('S', 'I');
  // Column 4 is the futures side column. The pseudo column -2 gives the second key, which is the
  // condition for futures but the side for stocks.
  auto pair = [](const COrder& o) {
    return TradeReportSortKey{GetOrderSortKey(kAdapterFutOpt, 4, o),
                              GetOrderSortKey(kAdapterFutOpt, -2, o)};
  };
  // The sides tie at 'B', so the second keys decide: 'I' (73) comes before 'R' (82).
  EXPECT_TRUE(TradeReportSortKeyLess(pair(buyIoc), pair(buyRod)));
  EXPECT_FALSE(TradeReportSortKeyLess(pair(buyRod), pair(buyIoc)));
  // The first key wins even when the second disagrees: 'B' (66) is below 'S' (83), although 'R' is
  // above 'I'.
  EXPECT_TRUE(TradeReportSortKeyLess(pair(buyRod), pair(sell)));

  // As text "10" would sort before "9"; as doubles 9 is less than 10. The second key stays empty,
  // so only the price is compared.
  const TradeReportSortKey nine{GetOrderSortKey(kAdapterStock, 7, Order('B', 'R', 9)), {}};
  const TradeReportSortKey ten{GetOrderSortKey(kAdapterStock, 7, Order('B', 'R', 10)), {}};
  EXPECT_TRUE(TradeReportSortKeyLess(nine, ten));

  // A spread sorts by its second leg's side.
  COrder spread = Order('S', 'R');
  // The spread's own side is 'S' and its second leg's is 'B', so the expected key can only come
  // from the second leg.
  spread.m_nDealType = DEAL_FUT_SPREAD;
  spread.m_nLeg2Side = 'B';
  EXPECT_EQ(GetOrderSortKey(kAdapterFutOpt, 4, spread), TradeReportKey(int64_t{'B'}));
  // Columns without a key give empty keys, which are all equal.
  const TradeReportSortKey none{GetOrderSortKey(kAdapterHK, 0, spread), {}};
  // Less must be false in both directions for equal keys; a standard sort has undefined behaviour
  // with an ordering that puts an element before itself.
  EXPECT_FALSE(TradeReportSortKeyLess(none, none));
  // The stock match order-type column pairs with the side.
  COrder a = Order('S', 'R'), b = Order('B', 'R');
  // Equal order types make the first keys tie, which leaves the result to the sides: 'B' (66)
  // before 'S' (83).
  a.m_nOrderType = b.m_nOrderType = 3;
  EXPECT_TRUE(TradeReportSortKeyLess(
      {GetMatchSortKey(kAdapterStock, 3, b), GetMatchSortKey(kAdapterStock, -2, b)},
      {GetMatchSortKey(kAdapterStock, 3, a), GetMatchSortKey(kAdapterStock, -2, a)}));
}

TEST(TradeReportAdapterRules, TimeColumnsSortByTheTimeTheirCellsShow) {
  // The report time is when the broker took the order (m_nOrderTime), the order time its last
  // update (m_nTime2). Two orders whose two times run opposite ways tell the columns apart.
  COrder early, late;
  // By m_nOrderTime early comes first (100 < 200), by m_nTime2 late does (300 < 900), so the
  // comparison's result shows which field a column reads.
  early.m_nOrderTime = 100, early.m_nTime2 = 900;
  late.m_nOrderTime = 200, late.m_nTime2 = 300;
  struct Case {
    const char* what;
    int market, column;
    bool match, reportTime;  // sorts by the report time, else by the order time
  } cases[] = {
      {"stock report time", kAdapterStock, 13, false, true},
      {"stock order time", kAdapterStock, 15, false, false},
      {"futures order time", kAdapterFutOpt, 13, false, false},
      {"hk report time", kAdapterHK, 2, false, true},
      {"hk report date", kAdapterHK, 3, false, true},
      {"stock match time", kAdapterStock, 7, true, true},
      {"futures match time", kAdapterFutOpt, 6, true, true},
      {"hk match time", kAdapterHK, 6, true, true},
  };
  for (const Case& c : cases) {
    auto key = [&](const COrder& o) {
      return TradeReportSortKey{
          c.match ? GetMatchSortKey(c.market, c.column, o) : GetOrderSortKey(c.market, c.column, o),
          {}};
    };
    // True means the key came from m_nOrderTime. False alone would also fit empty or equal keys;
    // the exact values are checked in the all-columns test below.
    EXPECT_EQ(TradeReportSortKeyLess(key(early), key(late)), c.reportTime) << c.what;
  }
  // The futures last change: the later of the two, none without a report time.
  COrder unreported;
  // m_nOrderTime is left at its default here. A plain maximum of the two times would give 500, but
  // the expected key is 0.
  unreported.m_nTime2 = 500;
  EXPECT_EQ(GetOrderSortKey(kAdapterFutOpt, 11, early), TradeReportKey(TradeReportTime{900}));
  COrder stale = late;
  // With the update time below the report time the other branch is taken: the later of 200 and 150
  // is 200, while for early the later of 100 and 900 was 900.
  stale.m_nTime2 = 150;
  EXPECT_EQ(GetOrderSortKey(kAdapterFutOpt, 11, stale), TradeReportKey(TradeReportTime{200}));
  EXPECT_EQ(GetOrderSortKey(kAdapterFutOpt, 11, unreported), TradeReportKey(TradeReportTime{0}));
  // The futures date column: the date, then the session of the day.
  COrder regular, afterHours, nextDay;
  // The session follows the date as a last digit, as in the key 202612291 expected below for
  // 20261229 and session 1. The after-hours key 202612181 therefore still sorts before keys that
  // start with 20261219.
  regular.m_nTDate = afterHours.m_nTDate = 20261218;
  afterHours.m_nSession = 1;
  nextDay.m_nTDate = 20261219;
  auto date = [](const COrder& o) {
    return TradeReportSortKey{GetOrderSortKey(kAdapterFutOpt, 14, o), {}};
  };
  EXPECT_TRUE(TradeReportSortKeyLess(date(regular), date(afterHours)));
  EXPECT_TRUE(TradeReportSortKeyLess(date(afterHours), date(nextDay)));
}

TEST(TradeReportAdapterRules, EveryColumnOfEachMarketSortsByItsOrderValue) {
  // One order whose values all differ, so a column that read the wrong value shows.
  COrder o;
  // m_strOrderNo stays unset on purpose, so the order number columns have to fall back to "F7"
  // until the end of the test.
  o.m_nSide = 'S', o.m_nLeg2Side = 'B', o.m_nCond = 'I';
  o.m_strOrderNoFallback = "F7", o.m_nTradeType = 3, o.m_strSymbol = "2330";
  o.m_nOrderType = 4, o.m_nPriceType = 2, o.m_nOffset = 5;
  // The two match values differ because the Hong Kong match columns 1 and 8 read different
  // elements of the array, 1.5 and 2.5.
  o.m_dPrice = 12.5, o.m_dAvgPrice = 12.25, o.m_dMatchValues[0] = 1.5, o.m_dMatchValues[1] = 2.5;
  // The volumes are chosen so that derived columns stand out: 33 in stock column 9 and futures
  // column 7 is 40 ordered less 7 cancelled, and matches neither the 11 filled nor the 22
  // remaining.
  o.m_nVolume = 40, o.m_nCancelVol = 7, o.m_nMatchVol = 11, o.m_nRemainVol = 22;
  o.m_nOrderTime = 1000, o.m_nTime2 = 2000, o.m_nTDate = 20261229, o.m_nSession = 1;
  o.m_strStatusText = "status", o.m_strCodeText = "code text", o.m_strStatusDetail = "detail";
  o.m_strProdName = "product", o.m_strCode = "code", o.m_strMatchID = "M9";
  // These helpers fix the type a key is built from: integer, double, text or time. A bare literal
  // such as 3 is an int, so the conversion to int64_t happens in the parameter.
  auto I = [](int64_t v) { return TradeReportKey(v); };
  auto R = [](double v) { return TradeReportKey(v); };
  auto T = [](const std::string& v) { return TradeReportKey(v); };
  auto At = [](int64_t v) { return TradeReportKey(TradeReportTime{v}); };
  const TradeReportKey none;
  // Both texts come from the same helpers the grid rules are expected to agree with, so the table
  // checks that a column uses them, not what they write. They must be built after the order is
  // filled.
  const std::string title = BuildTradeTitle(&o, 7), symbol = o.FormatSymbolString(0);
  // The Hong Kong key "2_83" joins price type 2 and side 'S' (83) into one text. Futures columns
  // 11 and 13 both expect 2000 here, since the later of 1000 and 2000 is also the update time; the
  // time test above tells them apart. The rows run one column past the end of a market's list,
  // where the key must be empty.
  struct Case {
    int market;
    bool match;
    int column;
    TradeReportKey key;
  } cases[] = {
      {kAdapterStock, false, -2, I('S')},
      {kAdapterStock, false, 0, T("F7")},
      {kAdapterStock, false, 1, I(3)},
      {kAdapterStock, false, 2, none},
      {kAdapterStock, false, 3, none},
      {kAdapterStock, false, 4, T("2330")},
      {kAdapterStock, false, 5, T(title)},
      {kAdapterStock, false, 6, I('I')},
      {kAdapterStock, false, 7, R(12.5)},
      {kAdapterStock, false, 8, I(40)},
      {kAdapterStock, false, 9, I(33)},
      {kAdapterStock, false, 10, I(11)},
      {kAdapterStock, false, 11, R(12.25)},
      {kAdapterStock, false, 12, T("status")},
      {kAdapterStock, false, 13, At(1000)},
      {kAdapterStock, false, 14, I(7)},
      {kAdapterStock, false, 15, At(2000)},
      {kAdapterStock, false, 16, I(20261229)},
      {kAdapterStock, false, 17, T("code text")},
      {kAdapterStock, false, 18, T("detail")},
      {kAdapterStock, false, 19, none},

      {kAdapterFutOpt, false, -2, I('I')},
      {kAdapterFutOpt, false, 0, T("F7")},
      {kAdapterFutOpt, false, 1, none},
      {kAdapterFutOpt, false, 2, none},
      {kAdapterFutOpt, false, 3, T(symbol)},
      {kAdapterFutOpt, false, 4, I('S')},
      {kAdapterFutOpt, false, 5, R(12.5)},
      {kAdapterFutOpt, false, 6, I(40)},
      {kAdapterFutOpt, false, 7, I(33)},
      {kAdapterFutOpt, false, 8, I(11)},
      {kAdapterFutOpt, false, 9, R(12.25)},
      {kAdapterFutOpt, false, 10, T("status")},
      {kAdapterFutOpt, false, 11, At(2000)},
      {kAdapterFutOpt, false, 12, I(7)},
      {kAdapterFutOpt, false, 13, At(2000)},
      {kAdapterFutOpt, false, 14, I(202612291)},
      {kAdapterFutOpt, false, 15, I(20261229)},
      {kAdapterFutOpt, false, 16, T("code text")},
      {kAdapterFutOpt, false, 17, none},

      {kAdapterHK, false, -2, none},
      {kAdapterHK, false, 0, none},
      {kAdapterHK, false, 1, none},
      {kAdapterHK, false, 2, At(1000)},
      {kAdapterHK, false, 3, At(1000)},
      {kAdapterHK, false, 4, T("F7")},
      {kAdapterHK, false, 5, T("2_83")},
      {kAdapterHK, false, 6, T("product")},
      {kAdapterHK, false, 7, T("2330")},
      {kAdapterHK, false, 8, I(22)},
      {kAdapterHK, false, 9, R(12.5)},
      {kAdapterHK, false, 10, T("code")},
      {kAdapterHK, false, 11, I(2)},
      {kAdapterHK, false, 12, I(11)},
      {kAdapterHK, false, 13, I(7)},
      {kAdapterHK, false, 14, R(12.25)},
      {kAdapterHK, false, 15, T("code text")},
      {kAdapterHK, false, 16, T("status")},
      {kAdapterHK, false, 17, I(2)},
      {kAdapterHK, false, 18, none},

      {kAdapterStock, true, -2, I('S')},
      {kAdapterStock, true, 0, T("F7")},
      {kAdapterStock, true, 1, I(3)},
      {kAdapterStock, true, 2, T("2330")},
      {kAdapterStock, true, 3, I(4)},
      {kAdapterStock, true, 4, I('I')},
      {kAdapterStock, true, 5, R(12.5)},
      {kAdapterStock, true, 6, I(40)},
      {kAdapterStock, true, 7, At(1000)},
      {kAdapterStock, true, 8, R(1.5)},
      {kAdapterStock, true, 9, none},

      {kAdapterFutOpt, true, -2, I('I')},
      {kAdapterFutOpt, true, 0, T("F7")},
      {kAdapterFutOpt, true, 1, T(symbol)},
      {kAdapterFutOpt, true, 2, I(5)},
      {kAdapterFutOpt, true, 3, I('S')},
      {kAdapterFutOpt, true, 4, R(12.5)},
      {kAdapterFutOpt, true, 5, I(11)},
      {kAdapterFutOpt, true, 6, At(1000)},
      {kAdapterFutOpt, true, 7, T("M9")},
      {kAdapterFutOpt, true, 8, none},

      {kAdapterHK, true, -2, none},
      {kAdapterHK, true, 0, T("F7")},
      {kAdapterHK, true, 1, R(1.5)},
      {kAdapterHK, true, 2, T("2330")},
      {kAdapterHK, true, 3, T("2_83")},
      {kAdapterHK, true, 4, R(12.5)},
      {kAdapterHK, true, 5, I(40)},
      {kAdapterHK, true, 6, At(1000)},
      {kAdapterHK, true, 7, I(20261229)},
      {kAdapterHK, true, 8, R(2.5)},
      {kAdapterHK, true, 9, I(11)},
      {kAdapterHK, true, 10, T("product")},
      {kAdapterHK, true, 11, T("code")},
      {kAdapterHK, true, 12, T("code text")},
      {kAdapterHK, true, 13, none},

      // A market the grids do not have.
      {3, false, 0, none},
      {3, true, 0, none},
  };
  for (const Case& c : cases) {
    // The match flag picks the function, because the same column number means different things in
    // the two grids: stock column 7 is the price for orders and the report time for matches.
    const TradeReportKey key =
        c.match ? GetMatchSortKey(c.market, c.column, o) : GetOrderSortKey(c.market, c.column, o);
    EXPECT_EQ(key, c.key) << "market " << c.market << (c.match ? " match" : " order") << " column "
                          << c.column;
  }
  // The order number is shown (and sorted) in place of its fallback once the broker gives it.
  o.m_strOrderNo = "N1";
  // Only m_strOrderNo changed since the table ran, and the fallback is still "F7", so this shows
  // that the real number takes precedence.
  EXPECT_EQ(GetOrderSortKey(kAdapterHK, 4, o), TradeReportKey(std::string("N1")));
}

TEST(TradeReportAdapterRules, FutOptSortColumnsPairTheSideColumnWithTheCondition) {
  struct Case {
    // The inputs are the clicked column, the grid's last column and its side column. A secondary
    // of -2 asks for the condition as tie-breaker, -1 stands for no column.
    int column, last, side, primary, secondary;
  } cases[] = {
      {4, 17, 4, 4, -2},    // order side
      {5, 17, 4, 5, -1},    // order price
      {18, 17, 4, -1, -1},  // past the order columns
      {3, 7, 3, 3, -2},     // match side
      {8, 7, 3, -1, -1},
  };
  // The side column is passed in because it differs between the grids: 4 for orders, 3 for
  // matches. Column 3 pairs with -2 only in the match rows, and a column above the last one gives
  // -1 for both.
  for (const Case& c : cases)
    EXPECT_EQ(GetFutOptSortColumns(c.column, c.last, c.side),
              std::make_pair(c.primary, c.secondary))
        << c.column;
}

TEST(TradeReportAdapterRules, SortDirectionZeroLeavesTheRowsInListOrder) {
  // The second member is the row's place in the list, so after sorting the entries can serve as a
  // row order. The keys 3, 1, 2 are neither ascending nor descending, so both directions have to
  // move something.
  std::vector<std::pair<TradeReportSortKey, int>> entries = {
      {{int64_t{3}, {}}, 0}, {{int64_t{1}, {}}, 1}, {{int64_t{2}, {}}, 2}};
  auto down = entries;
  OrderSortEntries(down, -1);
  // Descending keys 3, 2, 1 give the list places 0, 2, 1.
  EXPECT_EQ(down[0].second, 0);
  EXPECT_EQ(down[2].second, 1);
  auto up = entries;
  OrderSortEntries(up, 1);
  // Ascending keys 1, 2, 3 give the list places 1, 2, 0.
  EXPECT_EQ(up[0].second, 1);
  // Direction zero clears the entries instead of leaving them unsorted. An empty order is what
  // MapAdapterRowIndex takes as plain list order, as its test below shows.
  OrderSortEntries(entries, 0);
  EXPECT_TRUE(entries.empty());
}

TEST(TradeReportAdapterRules, RowButtonsFollowTheActionMaskAndTheResultFlag) {
  // The actions are bits: for stocks 1 allows cancel, 2 modify and 4 re-order, so 6 has no cancel.
  // Futures re-order goes by bit 2 instead, and is refused only when the report flag 2 meets
  // condition 'I'. For Hong Kong, 9 has both bits 1 and 8 and cancel wins; 8 alone gives the other
  // command. The detail buttons ignore the mask and need a nonzero status kind.
  struct Case {
    const char* what;
    int market, column, button, actions, statusKind, reportFlags, cond;
    // A command of 0 marks a row where no button is expected; its image is then 0 too.
    int command, image;
  } cases[] = {
      {"stock cancel", kAdapterStock, 3, 0, 1, 1, 0, 'R', 6901, 4},
      {"stock cancel gone", kAdapterStock, 3, 0, 6, 1, 0, 'R', 0, 0},
      {"stock modify", kAdapterStock, 3, 1, 2, 1, 0, 'R', 6902, 9},
      {"stock re-order", kAdapterStock, 3, 2, 4, 1, 0, 'R', 6903, 10},
      {"stock detail", kAdapterStock, 19, 0, 0, 1, 0, 'R', 6914, 12},
      {"stock detail of a failed order", kAdapterStock, 19, 0, 0, 0, 0, 'R', 0, 0},
      {"futures modify", kAdapterFutOpt, 2, 1, 2, 1, 0, 'R', 6902, 5},
      {"futures re-order", kAdapterFutOpt, 2, 2, 2, 1, 0, 'I', 6903, 10},
      {"futures re-order of a reported IOC", kAdapterFutOpt, 2, 2, 2, 1, 2, 'I', 0, 0},
      {"futures re-order of a reported ROD", kAdapterFutOpt, 2, 2, 2, 1, 2, 'R', 6903, 10},
      {"futures detail", kAdapterFutOpt, 17, 0, 0, 1, 0, 'R', 6914, 12},
      {"hk cancel", kAdapterHK, 1, 0, 9, 1, 0, 'R', 6901, 1},
      {"hk other action", kAdapterHK, 1, 0, 8, 1, 0, 'R', 6918, 6},
      {"hk second button", kAdapterHK, 1, 1, 9, 1, 0, 'R', 0, 0},
      {"another column", kAdapterStock, 4, 0, 7, 1, 0, 'R', 0, 0},
  };
  for (const Case& c : cases) {
    COrder o = Order('B', c.cond);
    o.m_nActions = c.actions;
    o.m_nStatusKind = c.statusKind;
    o.m_nReportFlags = c.reportFlags;
    // Both outputs start at 0, so a refused button must not leave a command or image behind that a
    // caller could act on.
    int command = 0, image = 0;
    EXPECT_EQ(GetOrderButtonCommand(c.market, c.column, c.button, o, &command, &image),
              c.command ? 1 : 0)
        << c.what;
    EXPECT_EQ(command, c.command) << c.what;
    EXPECT_EQ(image, c.image) << c.what;
  }
}

// The linked column depends on the market: 12 for stocks and 16 for Hong Kong, the columns whose
// sort key is the status text. Futures column 10 has the same key but does not link.
TEST(TradeReportAdapterRules, OnlyStockAndHongKongStatusCellsOfFailedOrdersLink) {
  COrder failed, normal;
  failed.m_nStatusKind = 0;
  normal.m_nStatusKind = 1;
  EXPECT_TRUE(IsOrderItemLinked(kAdapterStock, 12, failed));
  EXPECT_FALSE(IsOrderItemLinked(kAdapterStock, 12, normal));
  // Column 16 links for Hong Kong, but in the stock grid it is the date column, so a failed order
  // alone is not enough.
  EXPECT_FALSE(IsOrderItemLinked(kAdapterStock, 16, failed));
  EXPECT_TRUE(IsOrderItemLinked(kAdapterHK, 16, failed));
  EXPECT_FALSE(IsOrderItemLinked(kAdapterFutOpt, 10, failed));
}

TEST(TradeReportAdapterRules, HongKongOrdersKeepWorkingOnesOnTopEachNewestFirst) {
  // Insert in arrival order; equal times keep their arrival order.
  struct In {
    const char* name;
    bool first;
    int64_t time;
  } arrivals[] = {{"done 10", false, 10}, {"work 5", true, 5},  {"done 20", false, 20},
                  {"work 8", true, 8},    {"work 8b", true, 8}, {"done 20b", false, 20}};
  std::vector<std::pair<bool, int64_t>> list;
  std::vector<std::string> names;
  for (const In& in : arrivals) {
    // The search relies on the list already being in order, so it runs before each insertion. For
    // the last arrival the list holds work 8, work 8b, work 5, done 20, done 10; "done 20b" goes
    // to place 4, behind the equal time and ahead of the older one.
    const std::size_t at = FindHKInsertPlace(list, in.first, in.time);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), {in.first, in.time});
    // The names go in at the same place as the entries, so they stay parallel and show where equal
    // times ended up.
    names.insert(names.begin() + static_cast<std::ptrdiff_t>(at), in.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"work 8", "work 8b", "work 5", "done 20", "done 20b",
                                             "done 10"}));
}

// The arguments are the grid row, the display rows or null, the sort order and the list size. A
// row beyond a short sort order keeps its own index, as row 2 does with an order of two entries
// and a list of three.
TEST(TradeReportAdapterRules, RowIndexesGoThroughTheDisplayRowsThenTheSortOrder) {
  const std::vector<std::pair<int, int>> display = {{0, 0}, {1, 0}, {0, 1}};
  // The second member of a display pair is the index that counts: row 1 is {1, 0} and gives 0, row
  // 2 is {0, 1} and gives 1.
  EXPECT_EQ(MapAdapterRowIndex(1, &display, {}, 2), 0);
  EXPECT_EQ(MapAdapterRowIndex(2, &display, {}, 2), 1);
  // There are three display rows, so row 3 is past the end and gives -1.
  EXPECT_EQ(MapAdapterRowIndex(3, &display, {}, 2), -1);
  // Both steps apply, in this order: display row 2 gives 1, and entry 1 of the sort order {1, 0}
  // gives 0.
  EXPECT_EQ(MapAdapterRowIndex(2, &display, {1, 0}, 2), 0);
  // With no display rows the grid row goes straight to the sort order, where entry 1 of {2, 0, 1}
  // is 0.
  EXPECT_EQ(MapAdapterRowIndex(1, nullptr, {2, 0, 1}, 3), 0);
  // A sort order shorter than the list (rows merged since the last resort) maps what it has.
  EXPECT_EQ(MapAdapterRowIndex(2, nullptr, {1, 0}, 3), 2);
  // A negative row gives the same -1 as one past the end, so the index must be checked before it
  // is used on the list.
  EXPECT_EQ(MapAdapterRowIndex(-1, nullptr, {}, 3), -1);
}

}  // namespace trade_report_adapter_rules_test
