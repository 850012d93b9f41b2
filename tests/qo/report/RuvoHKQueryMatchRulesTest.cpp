// The Hong Kong match page's rows over the held answer: one per match report or one combined row
// per order (a report delivered again counts once), the market filter, the texts of its columns
// from the model's order, and the proxy's reading of the broker's match rows.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NXProxy2/TradeSrvAnswer.h"
#include "qo/report/RuvoHKQueryMatchRules.h"
#include "qo/report/TradeRecordTexts.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Module.h"

namespace {

// Checks the three stages a Hong Kong match passes through, each on its own: the broker's text
// fields become a record, a list of records becomes detail or combined rows, and a record imported
// into an order becomes cell texts and sort keys. The records are built by hand and reach the row
// model through a fake list, so the row tests need neither a service nor a window. Every Fill
// replaces the rows of the one before, which lets a test reuse one model with other filters and
// modes.
NXP_QUERYMATCH_RECORD_HK HKMatch(const char* orderNo, const char* matchId, int qty, double price,
                                 double fee = 0, const char* market = "HK",
                                 const char* account = "H0001") {
  // Zeroed first, so copying at most one character less than each field holds leaves a terminator.
  // The amount stays 0 as well, and the combined rows then use quantity times price.
  NXP_QUERYMATCH_RECORD_HK r{};
  std::strncpy(r.match.szAccount, account, sizeof r.match.szAccount - 1);
  std::strncpy(r.match.szSymbol, "00700", sizeof r.match.szSymbol - 1);
  std::strncpy(r.match.szOrderNo, orderNo, sizeof r.match.szOrderNo - 1);
  std::strncpy(r.match.szMatchID, matchId, sizeof r.match.szMatchID - 1);
  std::strncpy(r.match.szCurrency, "HKD", sizeof r.match.szCurrency - 1);
  std::strncpy(r.szMarket, market, sizeof r.szMarket - 1);
  r.match.nTDate = 20270102;
  r.match.nMatchDate = 20270102;
  r.match.nMatchTime = 93000;
  r.match.nTradeType = 0;
  r.match.nSide = 'B';
  r.match.nQty = qty;
  r.match.dPrice = price;
  r.match.dFee = fee;
  return r;
}

// A list as the proxy hands it, with a null record at one position.
class CHKFakeMatchList : public ITSResultHKQueryMatch {
 public:
  // The default of -1 means that no position is null.
  explicit CHKFakeMatchList(std::vector<NXP_QUERYMATCH_RECORD_HK> records, int nNullAt = -1)
      : m_records(std::move(records)), m_nNullAt(nNullAt) {}
  // The fake lives on the test's stack, so the reference calls do nothing and never delete it.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  // The comparison adds 1 for the null entry when there is one: six records and a null make 7.
  int GetCount() override { return static_cast<int>(m_records.size()) + (m_nNullAt >= 0); }
  // Positions behind the null are shifted back by one. With the null at 2, positions 0 and 1 give
  // records 0 and 1, position 2 gives null and position 3 gives record 2.
  const NXP_QUERYMATCH_RECORD_HK* GetAt(int i) override {
    if (i == m_nNullAt) return nullptr;
    if (m_nNullAt >= 0 && i > m_nNullAt) --i;
    return i >= 0 && i < static_cast<int>(m_records.size()) ? &m_records[i] : nullptr;
  }

 private:
  std::vector<NXP_QUERYMATCH_RECORD_HK> m_records;
  int m_nNullAt;
};

std::vector<std::string> OrderNumbers(const CRuvoHKMatchRows& rows) {
  std::vector<std::string> out;
  for (int i = 0; i < rows.GetRowCount(); ++i) out.emplace_back(rows.RecordAt(i)->match.szOrderNo);
  return out;
}

TEST(HKMatchRowsTest, CombinedRowsSumAnOrdersMatchesAndCountAReportOnce) {
  // A1 and A3 of order A, then B1; A2 comes later; A1 again unchanged, A3 again with less.
  CHKFakeMatchList list({HKMatch("A", "A1", 100, 10.0, 1.0), HKMatch("A", "A3", 300, 12.0, 3.0),
                         HKMatch("B", "B1", 50, 20.0, 0.5), HKMatch("A", "A2", 200, 11.0, 2.0),
                         HKMatch("A", "A1", 100, 10.0, 1.0), HKMatch("A", "A3", 250, 12.0, 2.5)},
                        2);
  CRuvoHKMatchRows rows;
  rows.Fill(&list, "", true);
  EXPECT_EQ(rows.GetRowCount(), 6) << "detail: every report, the null one skipped";

  rows.Fill(&list, "", false);
  ASSERT_EQ(OrderNumbers(rows), (std::vector<std::string>{"A", "B"}))
      << "a combined row stands where its order's first match stands";
  const NXP_QUERYMATCH_RECORD_HK& a = *rows.RecordAt(0);
  // A3 was delivered twice and its later quantity of 250 replaces the 300; the repeated A1 adds
  // nothing.
  EXPECT_EQ(a.match.nQty, 100 + 250 + 200);
  // The sum is 1000 + 3000 + 2200 = 6200.
  EXPECT_DOUBLE_EQ(a.dAmount, 1000.0 + 250 * 12.0 + 2200.0);
  // The combined price is the average weighted by quantity, here 6200 / 550, or about 11.27; a
  // plain average of the three prices would give 11.
  EXPECT_DOUBLE_EQ(a.match.dPrice, a.dAmount / 550);
  EXPECT_DOUBLE_EQ(a.match.dFee, 1.0 + 2.5 + 2.0);
  EXPECT_STREQ(a.match.szMatchID, "A1") << "the other fields are the first match's";
  EXPECT_EQ(rows.RecordAt(1)->match.nQty, 50);
  // Filled again, the sums start afresh.
  rows.Fill(&list, "", false);
  EXPECT_EQ(rows.RecordAt(0)->match.nQty, 550);
}

TEST(HKMatchRowsTest, TheBrokersAmountCountsAndTheSameNumbersOfAnotherAccountAreAnotherOrder) {
  NXP_QUERYMATCH_RECORD_HK first = HKMatch("A", "A1", 100, 10.0);
  // Differs from 100 * 10.0 on purpose, to show that an amount in the record is preferred to the
  // computed one.
  first.dAmount = 1001.5;
  CHKFakeMatchList list({first, HKMatch("A", "A2", 100, 10.0),
                         HKMatch("A", "A1", 100, 10.0, 0, "HK", "H0002")});
  CRuvoHKMatchRows rows;
  rows.Fill(&list, "", false);
  ASSERT_EQ(rows.GetRowCount(), 2);
  // The first match brings its own 1001.5; the second has no amount and counts as 100 * 10.0.
  EXPECT_DOUBLE_EQ(rows.RecordAt(0)->dAmount, 1001.5 + 1000.0);
  EXPECT_STREQ(rows.RecordAt(1)->match.szAccount, "H0002");
  // The keys join the order or match number with the trade type 0, the side as a number (66 is
  // 'B'), the date and the account. The account at the end keeps the same numbers of H0001 and
  // H0002 apart.
  EXPECT_EQ(MakeHKMatchOrderKey(first), "A_0_66_20270102_H0001");
  EXPECT_EQ(MakeHKMatchMatchKey(first), "A1_0_66_20270102_H0001");
}

TEST(HKMatchRowsTest, TheMarketFilterKeepsItsMarketsRowsAndTheEmptyOneKeepsAll) {
  CHKFakeMatchList list({HKMatch("A", "A1", 100, 10.0, 0, "HK"), HKMatch("U", "U1", 5, 90.0, 0, "US"),
                         HKMatch("A", "A2", 100, 10.0, 0, "HK")});
  CRuvoHKMatchRows rows;
  rows.Fill(&list, "US", true);
  EXPECT_EQ(OrderNumbers(rows), (std::vector<std::string>{"U"}));
  // The filter and the combining work together: both HK matches belong to order A and give one
  // row.
  rows.Fill(&list, "HK", false);
  EXPECT_EQ(OrderNumbers(rows), (std::vector<std::string>{"A"}));
  rows.Fill(&list, "", true);
  EXPECT_EQ(rows.GetRowCount(), 3);
  rows.Fill(&list, "JP", true);
  EXPECT_EQ(rows.GetRowCount(), 0);
}

// Some cells take their text from string resources, so these tests load the library; the row tests
// above do without it.
class HKMatchCellsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
  }
  void TearDown() override { resources.Unload(); }
  CResourceLibrary resources;
};

TEST_F(HKMatchCellsTest, AnImportedMatchFillsTheColumns) {
  NXP_QUERYMATCH_RECORD_HK r = HKMatch("A", "M-7", 300, 12.5, 3.25);
  r.dAmount = 3750.0;
  // Joins the fee of 3.25 in the costs column, which shows 4.25, while the fee column stays at
  // 3.25.
  r.dOtherFee = 1.0;
  r.nActType = 2;
  r.nMultiCurrency = 1;
  std::strncpy(r.szMark, "1", sizeof r.szMark - 1);
  std::strncpy(r.szSettleCurrency, "TWD", sizeof r.szSettleCurrency - 1);
  COrder o;
  ASSERT_TRUE(o.ImportHKMatchResData(&r));
  EXPECT_EQ(o.m_nDealType, DEAL_HK);
  EXPECT_EQ(o.m_strMarketCode, "HK");
  EXPECT_EQ(o.m_strSettleCurrency, "TWD");
  // Set after the import because the cells depend on it: with two decimals the price 12.5 shows as
  // "12.50".
  o.m_nPriceDecimals = 2;
  o.m_strAccountText = "H0001 Chan";
  // The quantity column shows 300 divided by the order's volume unit; the lower bound of 1 keeps
  // the division from meeting a zero.
  const int unit = std::max(1, o.GetVolUnit());
  struct Case {
    int column;
    std::string text;
  };
  const Case cases[] = {
      {RUVO_HKMATCH_COL_ACCOUNT, "H0001 Chan"},
      {RUVO_HKMATCH_COL_DATE, "2027/01/02"},
      {RUVO_HKMATCH_COL_MARKET, "HK"},
      {RUVO_HKMATCH_COL_QTY, COrderUtil::ConvertNumber(std::to_string(300 / unit), -1)},
      {RUVO_HKMATCH_COL_PRICE, "12.50"},
      {RUVO_HKMATCH_COL_AMOUNT, COrderUtil::ConvertNumber(std::string("3750.00"), -1)},
      {RUVO_HKMATCH_COL_CURRENCY, "HKD"},
      {RUVO_HKMATCH_COL_FEE, "3.25"},
      {RUVO_HKMATCH_COL_COSTS, "4.25"},
      {RUVO_HKMATCH_COL_MATCHNO, "M-7"},
      {RUVO_HKMATCH_COL_TIME, "09:30"},
      {RUVO_HKMATCH_COL_ACCKIND, win::LoadStringText(61303)},
      {RUVO_HKMATCH_COL_MARK, win::LoadStringText(37153)},
      {RUVO_HKMATCH_COL_MULTICURRENCY, "Y"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetRuvoHKMatchCellText(o, c.column, nullptr), c.text) << "column " << c.column;
  // The caption is also asked for with a place for the colour; the calls above pass null, which
  // the function accepts.
  COLORREF colour = 0;
  EXPECT_FALSE(GetRuvoHKMatchCellText(o, RUVO_HKMATCH_COL_CAPTION, &colour).empty());
  // The amount sorts as a number and the match number as text. std::get throws if the key holds
  // the other type, so the kind of key is checked along with its value.
  EXPECT_EQ(std::get<double>(BuildHKMatchSortKey(o, RUVO_HKMATCH_COL_AMOUNT)), 3750.0);
  EXPECT_EQ(std::get<std::string>(BuildHKMatchSortKey(o, RUVO_HKMATCH_COL_MATCHNO)), "M-7");

  // A record whose text runs past its field is refused whole.
  NXP_QUERYMATCH_RECORD_HK bad = r;
  // Fills the whole field and leaves no room for a terminator.
  std::memset(bad.szMarket, 'X', sizeof bad.szMarket);
  COrder kept;
  EXPECT_FALSE(kept.ImportHKMatchResData(&bad));
  // The order number was readable in the bad record, so its absence shows that nothing was taken
  // over before the refusal.
  EXPECT_TRUE(kept.m_strOrderNo.empty());
}

// The order is filled by hand without an import, so every field not set here keeps its default and
// reaches the cells as an empty value.
TEST_F(HKMatchCellsTest, EmptyValuesShowTheirMarks) {
  COrder o;
  o.m_nDealType = DEAL_HK;
  o.m_strOrderNo = "A";
  o.m_nPriceDecimals = 2;
  // Nothing matched, no price, no amounts, no kind, no mark, one currency.
  EXPECT_EQ(GetRuvoHKMatchCellText(o, RUVO_HKMATCH_COL_QTY, nullptr),
            COrderUtil::ConvertNumber(std::string("--"), -1));
  EXPECT_EQ(GetRuvoHKMatchCellText(o, RUVO_HKMATCH_COL_PRICE, nullptr), GetPriceTypeText(&o));
  EXPECT_EQ(GetRuvoHKMatchCellText(o, RUVO_HKMATCH_COL_AMOUNT, nullptr), "--");
  EXPECT_EQ(GetRuvoHKMatchCellText(o, RUVO_HKMATCH_COL_FEE, nullptr), "--");
  EXPECT_EQ(GetRuvoHKMatchCellText(o, RUVO_HKMATCH_COL_COSTS, nullptr), "--");
  EXPECT_EQ(GetRuvoHKMatchCellText(o, RUVO_HKMATCH_COL_MATCHNO, nullptr), "A")
      << "the order number stands in for a missing match id";
  EXPECT_EQ(GetRuvoHKMatchCellText(o, RUVO_HKMATCH_COL_DATE, nullptr), "");
  EXPECT_EQ(GetRuvoHKMatchCellText(o, RUVO_HKMATCH_COL_ACCKIND, nullptr), "");
  EXPECT_EQ(GetRuvoHKMatchCellText(o, RUVO_HKMATCH_COL_MULTICURRENCY, nullptr), "N");
  EXPECT_EQ(HKMatchMarkText("4"), "");
  EXPECT_EQ(HKMatchMarkText("2"), win::LoadStringText(67634));
  EXPECT_EQ(HKMatchAccKindText(3), "");
}

// The proxy's reading of one row of the broker's day match page (the connector's columns).
TEST(HKMatchAnswerTest, TheSettlementFieldsAreReadAndAGarbledRowIsRefused) {
  // Indexes 0 to 33, all empty at first. Those not set below stay empty, and the row is still
  // accepted.
  std::vector<std::string> f(34);
  f[0] = "20270102";
  f[1] = "0";
  f[2] = "00700";
  f[3] = "1";  // the connector's code of a buy
  f[4] = "0";
  f[5] = "350.2";
  f[6] = "500";
  f[8] = "H00001";
  f[9] = "20270102";
  f[10] = "093015";
  f[12] = "12.5";
  f[15] = "HKD";
  f[16] = "API";
  f[20] = "M1";
  f[22] = "A987654321";
  f[24] = "2";
  f[26] = "175100.00";
  f[27] = "3.5";
  f[28] = "175087.50";
  f[29] = "20270106";
  f[30] = "2";
  f[31] = "1";
  f[32] = "TWD";
  f[33] = "US";
  CTradeSrvAnswerRecord record;
  record.fields = f;
  NXP_QUERYMATCH_RECORD_HK r{};
  ASSERT_TRUE(tsanswer::ReadHKMatchRow(record, &r));
  EXPECT_STREQ(r.match.szAccount, "A987654321");
  EXPECT_EQ(r.match.nQty, 500);
  EXPECT_STREQ(r.match.szMatchID, "M1");
  EXPECT_DOUBLE_EQ(r.dAmount, 175100.0);
  EXPECT_DOUBLE_EQ(r.dOtherFee, 3.5);
  EXPECT_DOUBLE_EQ(r.dNetAmount, 175087.5);
  EXPECT_EQ(r.nPayDate, 20270106);
  EXPECT_EQ(r.nActType, 2);
  EXPECT_EQ(r.nMultiCurrency, 1);
  EXPECT_STREQ(r.szSettleCurrency, "TWD");
  EXPECT_STREQ(r.szMarket, "US");
  EXPECT_STREQ(r.szMark, "2");
  EXPECT_STREQ(r.szSource, "API");

  // An older answer without the settlement fields still reads; a kind of no meaning is none.
  record.fields.resize(24);
  // The row now ends at index 23, just ahead of the settlement fields.
  record.fields[23] = "Tencent";
  ASSERT_TRUE(tsanswer::ReadHKMatchRow(record, &r));
  // The record still held 175100 and "US" from the first reading, so these checks also show that a
  // new reading clears old values.
  EXPECT_EQ(r.dAmount, 0);
  EXPECT_STREQ(r.szMarket, "");
  record.fields = f;
  // An unknown kind is read as 0 and does not cost the whole row, unlike the garbled values below.
  record.fields[30] = "7";
  ASSERT_TRUE(tsanswer::ReadHKMatchRow(record, &r));
  EXPECT_EQ(r.nActType, 0);

  // One bad value at a time: a quantity that is no number, a negative one, an amount in words, a
  // date with slashes and a missing account.
  for (const auto& [index, value] : std::vector<std::pair<int, std::string>>{
           {6, "5x0"}, {6, "-5"}, {26, "lots"}, {29, "2027/01/06"}, {22, ""}}) {
    // Restored on each pass, so the field under test is the only reason for the refusal.
    record.fields = f;
    record.fields[static_cast<std::size_t>(index)] = value;
    EXPECT_FALSE(tsanswer::ReadHKMatchRow(record, &r)) << "field " << index << " = " << value;
  }
}

}  // namespace
