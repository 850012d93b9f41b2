// The ranking windows' arithmetic: number texts, shared column widths, the layout mode, and the
// total order rows read from a rank symbol's key.
#include <gtest/gtest.h>

#include "feed/BoardRankRecords.h"
#include "feed/Fields.h"
#include "qo/ranking/RankBase.h"
#include "qo/ranking/RankListParts.h"
#include "qo/ranking/TotalOrderRank.h"
#include "qoStock/StockKey.h"

namespace {

// Both ranking families scroll through this step: the vertical bar takes the line codes, the
// horizontal one the arrow-key codes, and neither takes the other's.
TEST(RankScroll, EachBarTakesItsOwnLineCodesAndPagesLeaveOneRowOfOverlap) {
  struct Case {
    UINT code;
    BOOL horizontal;
    BOOL taken;
    int pos;
  };
  constexpr int kStart = 10;
  constexpr int kPage = 5;
  constexpr UINT kThumb = 3;
  const Case cases[] = {
      {SB_LINEUP, FALSE, TRUE, 9},      {SB_LINEDOWN, FALSE, TRUE, 11},
      {SB_LINEUP, TRUE, FALSE, 10},     {SB_LINEDOWN, TRUE, FALSE, 10},
      {6, TRUE, TRUE, 9},               {7, TRUE, TRUE, 11},
      {6, FALSE, FALSE, 10},            {7, FALSE, FALSE, 10},
      {SB_PAGEUP, FALSE, TRUE, 6},      {SB_PAGEDOWN, TRUE, TRUE, 14},
      {SB_THUMBTRACK, TRUE, TRUE, 3},   {SB_THUMBPOSITION, FALSE, TRUE, 3},
      {SB_ENDSCROLL, FALSE, FALSE, 10},
  };
  for (const Case& c : cases) {
    int pos = kStart;
    EXPECT_EQ(StepRankScroll(c.code, kThumb, c.horizontal, kPage, &pos), c.taken)
        << "code " << c.code << " horizontal " << c.horizontal;
    EXPECT_EQ(pos, c.pos) << "code " << c.code << " horizontal " << c.horizontal;
  }
}

TEST(RankScroll, ARowIsHitOnlyInsideTheAreaAndAListsRows) {
  const RECT area{0, 30, 400, 300};
  const RECT rows[2] = {{0, 50, 200, 150}, {200, 50, 400, 150}};
  EXPECT_EQ(HitRankRow(area, rows, 10, 10, CPoint(5, 55)), 0);
  EXPECT_EQ(HitRankRow(area, rows, 10, 10, CPoint(5, 149)), 9);
  EXPECT_EQ(HitRankRow(area, rows, 10, 10, CPoint(205, 65)), 11);
  EXPECT_EQ(HitRankRow(area, rows, 10, 10, CPoint(5, 40)), -1) << "above the rows";
  EXPECT_EQ(HitRankRow(area, rows, 10, 5, CPoint(5, 125)), -1) << "past the list's rows";
  EXPECT_EQ(HitRankRow(area, rows, 0, 10, CPoint(5, 55)), -1) << "no row height yet";
  const RECT shifted[2] = {{0, 10, 200, 60}, {}};
  EXPECT_EQ(HitRankRow(area, shifted, 10, 10, CPoint(5, 15)), -1) << "scrolled above the area";
}

TEST(RankFormat, ThousandsGroupTheIntegerDigitsAndKeepTheSign) {
  struct Case {
    double value;
    const char* whole;
    const char* twoDecimals;
  };
  const Case cases[] = {
      {0, "0", "0.00"},
      {999, "999", "999.00"},
      {1000, "1,000", "1,000.00"},
      {-1234567, "-1,234,567", "-1,234,567.00"},
      {123456.789, "123,456", "123,456.79"},
      {-100, "-100", "-100.00"},
  };
  for (const Case& c : cases) {
    std::string text;
    CRankBase::FormatThousands(static_cast<int>(c.value), text);
    EXPECT_EQ(text, c.whole);
    CRankBase::FormatThousands2(c.value, text);
    EXPECT_EQ(text, c.twoDecimals);
  }
  std::string id;
  CRankBase::FormatRankSymbolID("60003612", FALSE, id);
  EXPECT_EQ(id, "600036.SH");
  CRankBase::FormatRankSymbolID("600036", TRUE, id);
  EXPECT_EQ(id, "--");
}

TEST(RankColumns, FirstListSetsTheWidthsAndTheSecondOnlyWidensThem) {
  std::vector<int> stored(CRankBase::kColumns, 50);
  const std::vector<int> zeros(CRankBase::kColumns, 0);
  std::vector<int> h0 = zeros, r0 = zeros, h1 = zeros, r1 = zeros;
  h0[0] = 30, r0[0] = 20, h0[1] = 10, r0[1] = 40;
  h1[0] = 25, r1[0] = 35, h1[1] = 5, r1[1] = 60;
  EXPECT_TRUE(CRankBase::MergeColumnWidths(stored, {h0, TRUE}, {r0, TRUE}, 0));
  EXPECT_EQ(stored[0], 30);  // list 0 replaces even a wider stored width
  EXPECT_EQ(stored[1], 40);
  EXPECT_EQ(stored[2], 0);
  CRankBase::MergeColumnWidths(stored, {h1, TRUE}, {r1, TRUE}, 1);
  EXPECT_EQ(stored[0], 35);  // the widest title or cell of either list
  EXPECT_EQ(stored[1], 60);
  // One side unmeasured: the stored widths only grow to the changed side.
  std::vector<int> grow = zeros;
  grow[3] = 12;
  EXPECT_TRUE(CRankBase::MergeColumnWidths(stored, {grow, TRUE}, {{}, FALSE}, 0));
  EXPECT_EQ(stored[3], 12);
  EXPECT_EQ(stored[0], 35);
  EXPECT_FALSE(CRankBase::MergeColumnWidths(stored, {zeros, FALSE}, {{}, FALSE}, 0));
  EXPECT_EQ(stored[3], 12);
}

TEST(RankLayout, NarrowWindowsStackAndWideOnesGoBackSideBySide) {
  // Five columns summing 200 need 2 * 200 + 8 * 5 = 440 pixels side by side.
  EXPECT_TRUE(CRankBase::ChooseStacked(FALSE, 439, 200, 5));
  EXPECT_FALSE(CRankBase::ChooseStacked(FALSE, 440, 200, 5));
  EXPECT_FALSE(CRankBase::ChooseStacked(TRUE, 440, 200, 5));
  EXPECT_TRUE(CRankBase::ChooseStacked(TRUE, 300, 200, 5));
}

// A plain key holding a rank symbol's rows as the engine hands them over.
void FillRows(CStockKey& key, const std::vector<std::vector<int32_t>>& cells,
              const std::vector<std::string>& codes) {
  const std::vector<int> fields = {0,
                                   FIELD_RANK_ORDERS,
                                   FIELD_RANK_VOLUME,
                                   FIELD_RANK_AMOUNT_PRICE,
                                   FIELD_RANK_AMOUNT_LOTS,
                                   FIELD_RANK_MEMBER_COUNT,
                                   FIELD_RANK_PRICE};
  std::vector<int32_t> values;
  std::vector<std::string> texts;
  for (size_t i = 0; i < cells.size(); ++i) {
    values.push_back(static_cast<int32_t>(i + 1));
    for (int32_t v : cells[i]) values.push_back(v);
    for (size_t k = cells[i].size(); k + 1 < fields.size(); ++k) values.push_back(FIELD_NO_VALUE);
    texts.push_back("");
    texts.push_back(codes[i]);
  }
  key.SetTickList(TICK_RANK_ROWS, fields, values);
  key.SetTickTexts(TICK_RANK_ROWS, {FIELD_RANK_ORDER_TIME, FIELD_SYMBOL_ID}, texts);
}

TEST(TotalOrderRows, TenRowsFromTheRankSymbolWithMissingValuesShownAsDashes) {
  CStockKey key("01AB.SH", 99, 3);
  FillRows(key,
           {{12, 3400, 1234567, 0}, {7, 2100, 1234567, 100}, {FIELD_NO_VALUE, 5}, {1, 2, 3, 4}},
           {"600036", "601398", "600000", ""});
  const auto rows = CTotalOrderRank::ReadRows(&key, CTotalOrderRank::kRows);
  ASSERT_EQ(rows.size(), 10u);
  using R = CTotalOrderRank;
  EXPECT_EQ(rows[0].symbolId, "600036.SH");
  EXPECT_EQ(R::CellText(rows[0], R::kRankColumn), "1");
  EXPECT_EQ(R::CellText(rows[0], R::kOrdersColumn), "12");
  EXPECT_EQ(R::CellText(rows[0], R::kVolumeColumn), "3,400");
  // The amount is 150 x 149 x 0.0001, the lots only when there are any.
  EXPECT_EQ(R::CellText(rows[0], R::kAmountColumn), "123.46");
  EXPECT_EQ(R::CellText(rows[1], R::kAmountColumn), "12,345.67");
  EXPECT_EQ(R::CellText(rows[2], R::kOrdersColumn), "--");
  EXPECT_EQ(R::CellText(rows[2], R::kAmountColumn), "--");
  // A row without a code and the rows past the entries keep their rank and dashes.
  for (size_t i : {3u, 4u, 9u}) {
    EXPECT_EQ(rows[i].rank, std::to_string(i + 1));
    EXPECT_EQ(rows[i].symbolId, "--");
    EXPECT_EQ(R::CellText(rows[i], R::kNameColumn), "--");
    EXPECT_EQ(R::CellText(rows[i], R::kVolumeColumn), "--");
  }
  // Without a key: ten empty rows.
  const auto none = CTotalOrderRank::ReadRows(nullptr, CTotalOrderRank::kRows);
  ASSERT_EQ(none.size(), 10u);
  EXPECT_EQ(none[0].name, "--");
}

}  // namespace
