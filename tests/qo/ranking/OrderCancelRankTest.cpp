// The order and cancel rankings: their rank symbols per market, price texts by decimal places,
// the cells of ten rows over fewer or more entries, the layout mode and kept scroll positions.
#include <gtest/gtest.h>

#include "feed/BoardRankRecords.h"
#include "feed/Fields.h"
#include "qo/ranking/OrderCancelRank.h"
#include "qoStock/StockKey.h"

namespace {

// Reaches the windows' keys without the engine.
template <class Wnd>
struct Probe : Wnd {
  using Wnd::SelectMarket;
  void Bind(CStockKey* first, CStockKey* second) {
    this->m_ListKey[0] = first;
    this->m_ListKey[1] = second;
    this->RebuildRows();
  }
  ~Probe() override { this->m_ListKey[0] = this->m_ListKey[1] = nullptr; }
};

TEST(OrderCancelRank, EachMarketBindsItsPairOfRankSymbols) {
  Probe<CSingleOrderCancelRank> single;
  Probe<CAccOrderCancelRank> acc;
  EXPECT_EQ(single.GetRankSymbolID(0), "03AB.SH");
  EXPECT_EQ(single.GetRankSymbolID(1), "03AA.SH");
  EXPECT_EQ(acc.GetRankSymbolID(0), "04AB.SH");
  EXPECT_EQ(acc.GetRankSymbolID(1), "04AA.SH");
  single.SelectMarket(1);
  acc.SelectMarket(1);
  EXPECT_EQ(single.GetRankSymbolID(0), "03BB.SH");
  EXPECT_EQ(single.GetRankSymbolID(1), "03BA.SH");
  EXPECT_EQ(acc.GetRankSymbolID(0), "04BB.SH");
  EXPECT_EQ(acc.GetRankSymbolID(1), "04BA.SH");
}

TEST(OrderCancelRank, PricesKeepTwoDecimalsOfTheSymbolsScale) {
  struct Case {
    int32_t value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {123456, 4, "12.34"},      {123456, 2, "1,234.56"}, {123456, 0, "123,456.00"},
      {-123456, 2, "-1,234.56"}, {5, 3, "0.00"},          {FIELD_NO_VALUE, 2, "--"},
      {199999, 5, "1.99"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(COrderCancelRankWnd::FormatPrice(c.value, c.decimals), c.text)
        << c.value << " at " << c.decimals;
}

TEST(OrderCancelRank, TenRowsWhateverTheEntriesWithDashesPastTheData) {
  // Three entries, one of them without a code.
  CStockKey first("03AB.SH", 99, 3), second("03AA.SH", 99, 3);
  const std::vector<int> cells = {0,
                                  FIELD_RANK_ORDERS,
                                  FIELD_RANK_VOLUME,
                                  FIELD_RANK_AMOUNT_PRICE,
                                  FIELD_RANK_AMOUNT_LOTS,
                                  FIELD_RANK_MEMBER_COUNT,
                                  FIELD_RANK_PRICE};
  const int32_t none = FIELD_NO_VALUE;
  first.SetTickList(TICK_RANK_ROWS, cells,
                    {1,    none, 1234567, none, none, none, 4510, 2,    none, 88,  none,
                     none, none, 3300,    3,    none, 7,    none, none, none, none});
  first.SetTickTexts(TICK_RANK_ROWS, {FIELD_RANK_ORDER_TIME, FIELD_SYMBOL_ID},
                     {"10:31:05", "601318  ", "10:40:00", "600000", "", ""});
  // Twelve entries: only ten rows are shown.
  std::vector<int32_t> many;
  std::vector<std::string> texts;
  for (int i = 0; i < 12; ++i) {
    for (int32_t v : {i + 1, none, 100 - i, none, none, none, 1000}) many.push_back(v);
    texts.push_back("");
    texts.push_back("6000" + std::to_string(10 + i));
  }
  second.SetTickList(TICK_RANK_ROWS, cells, many);
  second.SetTickTexts(TICK_RANK_ROWS, {FIELD_RANK_ORDER_TIME, FIELD_SYMBOL_ID}, texts);
  Probe<CSingleOrderCancelRank> wnd;
  wnd.Bind(&first, &second);
  using W = COrderCancelRankWnd;
  EXPECT_EQ(wnd.GetRowIndex(0).size(), 3u);
  EXPECT_EQ(wnd.RowCode(0, 0), "601318");
  EXPECT_EQ(wnd.CellText(0, 0, W::kRankKind), "1");
  EXPECT_EQ(wnd.CellText(0, 0, W::kTimeKind), "10:31:05");
  EXPECT_EQ(wnd.CellText(0, 0, W::kVolumeKind), "1,234,567");
  EXPECT_EQ(wnd.CellText(0, 1, W::kVolumeKind), "88");
  // A row without a code names nothing; the rows past the data keep their numbers.
  EXPECT_EQ(wnd.CellText(0, 2, W::kNameKind), "--");
  for (int row : {3, 9}) {
    EXPECT_EQ(wnd.CellText(0, row, W::kRankKind), std::to_string(row + 1));
    EXPECT_EQ(wnd.CellText(0, row, W::kNameKind), "--");
    EXPECT_EQ(wnd.CellText(0, row, W::kVolumeKind), "--");
    EXPECT_EQ(wnd.CellText(0, row, W::kPriceKind), "--");
  }
  EXPECT_EQ(wnd.RowCode(1, 9), "600019");
  EXPECT_EQ(wnd.CellText(1, 9, W::kVolumeKind), "91");
}

TEST(OrderCancelRank, NarrowWindowsStackAndScrollPositionsAreKept) {
  // Three columns summing 150 need 2 x (150 + 4 x 3) = 324 pixels side by side.
  EXPECT_TRUE(COrderCancelRankWnd::ChooseStacked(FALSE, 323, 150, 3));
  EXPECT_FALSE(COrderCancelRankWnd::ChooseStacked(TRUE, 324, 150, 3));
  struct Case {
    BOOL had;
    int pos, oldEnd, newEnd, kept;
  };
  const Case cases[] = {
      {FALSE, 5, 10, 10, 0},   // no information before
      {TRUE, 3, 10, 8, 3},     // inside the new range
      {TRUE, 9, 10, 6, 6},     // past the new end
      {TRUE, 10, 10, 14, 14},  // at the end it stays at the end
      {TRUE, 4, 10, -2, 0},    // the end is negative
  };
  for (const Case& c : cases)
    EXPECT_EQ(COrderCancelRankWnd::KeptPosition(c.had, c.pos, c.oldEnd, c.newEnd), c.kept)
        << c.pos << " " << c.oldEnd << " " << c.newEnd;
}

}  // namespace
