// The Hong Kong history match page's rows: the answer's fields into rows (a garbled row
// refused), the rows' order and the texts and sort keys of the columns through the page's
// order, the side texts of the service's setting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/report/RuvoHKHisMatchRules.h"
#include "qo/report/RuvoHKRecordDlg.h"
#include "qo/report/TradeRecordTexts.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Module.h"

namespace {

// The fields in the table's order: OMID, OrderNo, AID, CID, CreateTime, TT, OT, BS, StockID,
// StockName, Price, PriceType, Qmatched, TDate, MatchTime, Fee, Currency, Source, Mark, Fund,
// Amt, OtherFree, NetAmt, PayDate, ActType, MultiCurrency, SettleCurrency, Market.
const std::vector<std::string> kBase = {
    "M1",       "H00001",   "A987654321", "C1",       "20270102 093015123", "0",   "0",
    "B",        "00700",    "Tencent",    "350.2",    "0",                  "500", "20270102",
    "093015",   "12.5",     "HKD",        "API",      "1",                  "0",   "175100",
    "0",        "175087.5", "20270106",   "1",        "0",                  "TWD", "HK"};
enum { kFieldOMID, kFieldBS = 7, kFieldPrice = 10, kFieldQty = 12, kFieldTDate = 13, kFieldTime = 14, kFieldFee = 15, kFieldMark = 18,
       kFieldNet = 22, kFieldPayDate = 23, kFieldActType = 24, kFieldSettle = 26, kFieldMarket = 27 };

std::vector<std::string> With(std::initializer_list<std::pair<int, std::string>> changes) {
  std::vector<std::string> v = kBase;
  for (const auto& [index, value] : changes) v[static_cast<std::size_t>(index)] = value;
  return v;
}

CTradeViewRow Parsed(const std::vector<std::string>& values) {
  CTradeViewRow row;
  row.m_values = values;
  return row;
}

class HKHisMatchRulesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  void TearDown() override { resources.Unload(); }
  CResourceLibrary resources;
};

TEST_F(HKHisMatchRulesTest, RowsBecomeCellsThroughThePagesOrder) {
  const HKSideTexts sides = ParseHKSideTexts("X:" + std::string("交割") + ",Y:Other");
  struct Case {
    std::vector<std::string> values;
    int column;
    std::string text;
  };
  const Case cases[] = {
      {kBase, RUVO_HKHISMATCH_COL_DATE, "2027/01/02"},
      {kBase, RUVO_HKHISMATCH_COL_TIME, "09:30:15"},
      {With({{kFieldTime, "093015250"}}), RUVO_HKHISMATCH_COL_TIME, "09:30:15"},  // with its milliseconds
      {With({{kFieldTDate, "0"}, {kFieldTime, "0"}}), RUVO_HKHISMATCH_COL_DATE, ""},
      {kBase, RUVO_HKHISMATCH_COL_ACCKIND, win::LoadStringText(61304)},
      {With({{kFieldActType, "2"}}), RUVO_HKHISMATCH_COL_ACCKIND, win::LoadStringText(61303)},
      {With({{kFieldActType, "3"}}), RUVO_HKHISMATCH_COL_ACCKIND, ""},
      {kBase, RUVO_HKHISMATCH_COL_QTY, "500"},
      {With({{kFieldQty, "1500"}}), RUVO_HKHISMATCH_COL_QTY, COrderUtil::ConvertNumber(std::string("1500"), -1)},
      // A fund market's fraction shows with three decimals.
      {With({{kFieldMarket, "FD"}, {kFieldQty, "1.5"}}), RUVO_HKHISMATCH_COL_QTY, "1.500"},
      {kBase, RUVO_HKHISMATCH_COL_PRICE, "350.2000"},
      {kBase, RUVO_HKHISMATCH_COL_AMOUNT, COrderUtil::ConvertNumber(std::string("175100.0000"), -1)},
      {kBase, RUVO_HKHISMATCH_COL_CURRENCY, "HKD"},
      {kBase, RUVO_HKHISMATCH_COL_SETTLE, "TWD"},
      {kBase, RUVO_HKHISMATCH_COL_FEE, "12.500 TWD"},
      {kBase, RUVO_HKHISMATCH_COL_NET, COrderUtil::ConvertNumber(std::string("175087.500"), -1) + " TWD"},
      // Without a settlement currency the blank stays.
      {With({{kFieldSettle, ""}}), RUVO_HKHISMATCH_COL_FEE, "12.500 "},
      {kBase, RUVO_HKHISMATCH_COL_PAYDATE, "2027/01/06"},
      {With({{kFieldPayDate, ""}}), RUVO_HKHISMATCH_COL_PAYDATE, ""},
      {kBase, RUVO_HKHISMATCH_COL_MARK, win::LoadStringText(37153)},
      {With({{kFieldMark, "3"}}), RUVO_HKHISMATCH_COL_MARK, win::LoadStringText(67635)},
      {With({{kFieldMark, "9"}}), RUVO_HKHISMATCH_COL_MARK, ""},
      {kBase, RUVO_HKHISMATCH_COL_SOURCE, "API"},
      // Neither buy nor sell: the setting's text of the code, empty when it is not listed.
      {With({{kFieldBS, "X"}}), RUVO_HKHISMATCH_COL_SIDE, "交割"},
      {With({{kFieldBS, "Z"}}), RUVO_HKHISMATCH_COL_SIDE, ""},
  };
  COrder scratch;
  for (const Case& c : cases) {
    HKHisMatchRow row;
    ASSERT_TRUE(ReadHKHisMatchRow(Parsed(c.values), &row)) << "column " << c.column;
    FillHKHisMatchOrder(row, sides, &scratch);
    EXPECT_EQ(GetHKHisMatchCellText(scratch, c.column), c.text) << "column " << c.column;
  }
  // A price of 0 shows the order's price type text.
  HKHisMatchRow row;
  ASSERT_TRUE(ReadHKHisMatchRow(Parsed(With({{kFieldPrice, "0"}})), &row));
  FillHKHisMatchOrder(row, sides, &scratch);
  EXPECT_EQ(GetHKHisMatchCellText(scratch, RUVO_HKHISMATCH_COL_PRICE), GetPriceTypeText(&scratch));
  EXPECT_FALSE(GetHKHisMatchCellText(scratch, RUVO_HKHISMATCH_COL_SIDE).empty()) << "a buy";
}

TEST_F(HKHisMatchRulesTest, AGarbledRowIsRefused) {
  for (const auto& values :
       {With({{kFieldPrice, "12x"}}), With({{kFieldQty, "1.5"}}), With({{kFieldQty, "-3"}}),
        With({{kFieldTDate, "2027/01/02"}}), With({{kFieldFee, "nan"}}), With({{kFieldNet, "lots"}}),
        With({{kFieldMarket, "FD"}, {kFieldQty, "one"}}), std::vector<std::string>(kBase.begin(), kBase.end() - 1)}) {
    HKHisMatchRow row;
    EXPECT_FALSE(ReadHKHisMatchRow(Parsed(values), &row)) << values[kFieldQty] << " " << values.size();
  }
  // An absent number reads 0; a create time without a date reads none.
  HKHisMatchRow row;
  ASSERT_TRUE(ReadHKHisMatchRow(Parsed(With({{kFieldFee, ""}, {4, "x"}})), &row));
  EXPECT_EQ(row.fee, 0);
  EXPECT_EQ(row.createDate, 0);
  ASSERT_TRUE(ReadHKHisMatchRow(Parsed(kBase), &row));
  EXPECT_EQ(row.createDate, 20270102);
  EXPECT_EQ(row.createTime, 93015);
}

TEST_F(HKHisMatchRulesTest, RowsComeLatestFirstAndSortByTheirKeys) {
  std::vector<HKHisMatchRow> rows(4);
  const int days[] = {20270101, 20270102, 20270102, 20261231};
  const int times[] = {150000, 93000, 101500, 235959};
  for (int i = 0; i < 4; ++i) {
    rows[i].tradeDate = days[i];
    rows[i].matchTime = times[i];
    rows[i].matchId = std::to_string(i);
  }
  SortHKHisMatchRows(rows);
  std::vector<std::string> ids;
  for (const auto& r : rows) ids.push_back(r.matchId);
  EXPECT_EQ(ids, (std::vector<std::string>{"2", "1", "0", "3"}));

  // The side column: a side text orders before a side, both ways round.
  const HKSideTexts sides = ParseHKSideTexts("X:Transfer");
  std::vector<HKHisMatchSortEntry> entries;
  const char* codes[] = {"S", "X", "B"};
  COrder o;
  for (int i = 0; i < 3; ++i) {
    HKHisMatchRow r;
    ASSERT_TRUE(ReadHKHisMatchRow(Parsed(With({{kFieldBS, codes[i]}})), &r));
    FillHKHisMatchOrder(r, sides, &o);
    entries.push_back({i, GetHKHisMatchSortKey(o, RUVO_HKHISMATCH_COL_SIDE), {}});
  }
  auto order = [&] {
    std::vector<int> out;
    for (const auto& e : entries) out.push_back(e.nRow);
    return out;
  };
  SortHKHisMatchEntries(entries, 1);
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));
  SortHKHisMatchEntries(entries, -1);
  EXPECT_EQ(order(), (std::vector<int>{0, 2, 1}));
  SortHKHisMatchEntries(entries, 0);
  EXPECT_TRUE(entries.empty());

  // The quantity of a fund market still sorts by its whole shares.
  HKHisMatchRow fund;
  ASSERT_TRUE(ReadHKHisMatchRow(Parsed(With({{kFieldMarket, "FF"}, {kFieldQty, "7.25"}})), &fund));
  FillHKHisMatchOrder(fund, sides, &o);
  EXPECT_EQ(std::get<long long>(GetHKHisMatchSortKey(o, RUVO_HKHISMATCH_COL_QTY)), 7);
}

TEST(HKHisMatchSideTextsTest, TheSettingsListSplitsIntoCodesAndTexts) {
  const HKSideTexts texts = ParseHKSideTexts("X:Transfer,Y:In:Out,Plain,");
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[1], (std::pair<std::string, std::string>{"Y", "In:Out"}));
  EXPECT_EQ(texts[2], (std::pair<std::string, std::string>{"", "Plain"}));
  EXPECT_EQ(GetHKSideText(texts, "Y"), "In:Out");
  EXPECT_EQ(GetHKSideText(texts, "Q"), "");
  EXPECT_EQ(GetHKSideText(texts, ""), "Plain") << "the first pair with the code";
  EXPECT_TRUE(ParseHKSideTexts("").empty());
}

}  // namespace
