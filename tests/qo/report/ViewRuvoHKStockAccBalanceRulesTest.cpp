// The Hong Kong balance page's rules: an answer's rows by the field table (numbers that are no
// numbers read 0, a row short of fields is left out), the currencies a setting text offers, the
// cells' texts and the sort keys of the amount and the trade-amount columns.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/report/ViewRuvoHKStockAccBalanceRules.h"
#include "qoTrade/OrderUtil.h"

namespace {

// Reads an answer in two steps: ParseXml splits it into rows of field texts by the field table,
// then MakeHKBalanceRow turns each of them into a typed row or refuses it. An answer that can't be
// parsed and one without a usable row both come back as an empty vector, so a test can't tell them
// apart here.
std::vector<CRuvoHKStockAccBalanceRow> ParseBalance(const std::string& answer) {
  std::vector<std::unique_ptr<CTradeViewRow>> parsed;
  std::vector<CRuvoHKStockAccBalanceRow> rows;
  if (!CTradeViewParser::ParseXml(answer, HKBalanceFieldTable(), parsed, nullptr)) return rows;
  for (const auto& p : parsed) {
    CRuvoHKStockAccBalanceRow r;
    if (MakeHKBalanceRow(*p, &r)) rows.push_back(r);
  }
  return rows;
}

TEST(HKStockAccBalanceRulesTest, AnswerRowsAndTheirCells) {
  const std::vector<CRuvoHKStockAccBalanceRow> rows = ParseBalance(
      "<Data><Row ActType='1' Currency='HKD' Amt='1000000' BuyAmt='1500.5' SellAmt='0' "
      "StockAmt='2' TransferAmt='3' CashAmt='4' TradeAmt='5' FundAmt='6' KeepAmt='7'/>"
      "<Row ActType='2' Currency='USD' Amt='n/a' TradeAmt='12,5'/></Data>");
  ASSERT_EQ(rows.size(), 2u);
  // These stand in column order, which is not the order of the answer's attributes: the trade
  // amount 5 comes before the cash amount 4.
  const std::vector<std::string> cells = {"1",     "HKD",   "1000000.000", "1500.500",
                                          "0.000", "2.000", "3.000",       "5.000",
                                          "4.000", "6.000", "7.000"};
  for (int c = 0; c < kHKBalanceColumnCount; ++c) {
    // The first two columns are plain texts; the amounts pass through ConvertNumber on both sides,
    // so the test doesn't fix how that function writes a number.
    const std::string expected = c < 2 ? cells[c] : COrderUtil::ConvertNumber(cells[c], -1);
    EXPECT_EQ(HKBalanceCellText(rows[0], c), expected) << "column " << c;
  }
  EXPECT_EQ(rows[1].dAmt, 0) << "a text that is no number reads 0";
  // Reading stops at the comma, so '12,5' gives 12 and neither 12.5 nor 125.
  EXPECT_EQ(rows[1].dTradeAmt, 12) << "as far as it is a number";
  // The count itself is one past the last column and gives an empty text.
  EXPECT_EQ(HKBalanceCellText(rows[0], kHKBalanceColumnCount), "");

  CTradeViewRow shortRow;
  shortRow.m_values = {"1", "HKD", "5"};
  CRuvoHKStockAccBalanceRow r;
  EXPECT_FALSE(MakeHKBalanceRow(shortRow, &r)) << "a row short of fields is left out";
  EXPECT_TRUE(ParseBalance("not <xml").empty());
  EXPECT_EQ(HKBalanceColumns()[kHKBalanceTradeColumn].nCaption, 61402u);
}

TEST(HKStockAccBalanceRulesTest, TheCurrenciesASettingTextOffers) {
  // USD stands twice, and ahead of HKD, so the cases show both which duplicate wins and whose
  // order the result follows.
  const std::vector<CMarketInfo> markets = {
      {"USD", "Extra dollar"}, {"HKD", "Hong Kong dollar"}, {"USD", "US dollar"}};
  const struct {
    const char* text;
    std::vector<std::string> codes;
    std::vector<std::string> names;
  } cases[] = {
      {"HKD,USD,", {"HKD", "USD", ""}, {"Hong Kong dollar", "Extra dollar"}},
      {"HKD", {"HKD"}, {"Hong Kong dollar"}},
      {"", {}, {}},
      {"JPY,hkd", {"JPY", "hkd"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A trailing comma leaves an empty last code: "HKD,USD," splits into three codes but matches
    // two names. The names follow the order of the codes, not of the markets, and an empty text
    // gives no code at all.
    const std::vector<std::string> codes = SplitHKCurrencyCodes(c.text);
    EXPECT_EQ(codes, c.codes);
    std::vector<std::string> names;
    for (const CMarketInfo& m : MatchHKCurrencyEntries(codes, markets)) names.push_back(m.name);
    EXPECT_EQ(names, c.names) << "the first entry of a code, compared exactly";
  }
}

TEST(HKStockAccBalanceRulesTest, TradeAmountsSortByTheirTextsAmountsByValue) {
  CRuvoHKStockAccBalanceRow nine, ten;
  nine.dAmt = nine.dTradeAmt = nine.dKeepAmt = 9;
  ten.dAmt = ten.dTradeAmt = ten.dKeepAmt = 10;
  nine.strCurrency = "USD";
  ten.strCurrency = "HKD";
  EXPECT_LT(HKBalanceSortKey(nine, 2), HKBalanceSortKey(ten, 2));
  // As texts the first characters decide, '1' before '9', so ten sorts ahead of nine here although
  // its value is larger.
  EXPECT_LT(HKBalanceSortKey(ten, kHKBalanceTradeColumn),
            HKBalanceSortKey(nine, kHKBalanceTradeColumn));
  EXPECT_LT(HKBalanceSortKey(ten, 10), HKBalanceSortKey(nine, 10));
  EXPECT_LT(HKBalanceSortKey(ten, 1), HKBalanceSortKey(nine, 1));
  // Column 11 is past the last one and gets the default key, so such a column can't tell rows
  // apart.
  EXPECT_EQ(HKBalanceSortKey(ten, 11), RuvoQuotaSortKey{});

  // The first number of an entry is the row's place before the sort; it travels with the key,
  // which is how the sorted index still leads back to its row.
  std::vector<RuvoQuotaSortEntry> index = {{0, HKBalanceSortKey(nine, kHKBalanceTradeColumn)},
                                           {1, HKBalanceSortKey(ten, kHKBalanceTradeColumn)}};
  SortRuvoQuotaEntries(index, 1);
  EXPECT_EQ(index[0].nPosition, 1) << "\"10.000\" before \"9.000\"";
}

}  // namespace
