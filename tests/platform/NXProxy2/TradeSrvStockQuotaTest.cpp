// The quota and warning-stock answers as the proxy reads them: each row into its item, the
// garbled ones left out, and a kept answer text made into the same lists again.

#include <gtest/gtest.h>

#include <string>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvStockQuota.h"
#include "win/Codec.h"

namespace {

// Wraps rows in a complete successful answer. The literals here are UTF-8 while the header
// declares big5, so the text is converted to match its own declaration. The name checks below then
// compare in UTF-8 again, which covers the way back as well.
std::string QuotaAnswer(const std::string& rows) {
  return win::Utf8ToBig5(
      "<?xml version=\"1.0\" encoding=\"big5\"?><Result Code=\"0\"><Data><ServerTime>"
      "20270102 093000</ServerTime><Info><Data Quota=\"1\">" +
      rows + "</Data></Info></Data></Result>");
}

// Six rows go in and two come out. A row with one bad field is dropped whole, not kept with that
// field blanked, and the rows after it are still read.
TEST(TradeSrvStockQuotaTest, QuotaRowsBecomeItemsAndGarbledRowsAreLeftOut) {
  const std::string text = QuotaAnswer(
      "<Row StockID=\"2330.TW\" StockName=\"台積電\" Q1=\"500000\" Q2=\"12\" Q3=\"999999\" "
      "Q4=\"\" S1=\"1\" S3=\"0\"/>"
      "<Row StockID=\"\" Q1=\"1\" Q2=\"1\" Q3=\"1\" Q4=\"1\"/>"        // no symbol
      "<Row StockID=\"2317\" Q1=\"1.5\" Q2=\"1\" Q3=\"1\" Q4=\"1\"/>"  // no whole number
      "<Row StockID=\"2317\" Q1=\"abc\" Q2=\"1\" Q3=\"1\" Q4=\"1\"/>"
      "<Row StockID=\"123456789012345678901\" Q1=\"1\"/>"  // too long a symbol
      "<Row StockID=\"1101\" StockName=\"台泥\" Q1=\" 7 \" Q2=\"0\" Q3=\"0\" Q4=\"3\"/>");
  // The result and the list taken from it are released separately, the list first.
  ITSResult* result = RebuildStockQuotaResult(NXP_REQ_QUOTA, text);
  ASSERT_NE(result, nullptr);
  EXPECT_STREQ(result->GetAnswerTime(), "20270102 093000");
  ITSResultQuota* list = nullptr;
  ASSERT_EQ(NXPResult_Quota(result, &list), 1);
  ASSERT_EQ(list->GetCount(), 2);
  const NXP_QUOTA_ITEM* a = list->GetAt(0);
  EXPECT_STREQ(a->szSymbol, "2330.TW");
  EXPECT_STREQ(a->szName, "台積電");
  EXPECT_STREQ(a->szValue1, "500000");
  EXPECT_STREQ(a->szValue2, "12");
  // The row's Q3 of 999999 must not come back as digits: it is replaced by the text of
  // NXP_QUOTA_UNTOLD.
  EXPECT_STREQ(a->szValue3, NXP_QUOTA_UNTOLD);
  EXPECT_STREQ(a->szValue4, "0") << "an empty value is 0";
  // The flags are small numbers, not characters: S1="1" gives 1, not '1'.
  EXPECT_EQ(a->cFlag1, 1);
  EXPECT_EQ(a->cFlag3, 0);
  // Q1 was " 7 ", so blanks around a number are trimmed. The row was sixth in the answer and is
  // now at index 1, since dropped rows leave no gaps.
  EXPECT_STREQ(list->GetAt(1)->szValue1, "7");
  EXPECT_STREQ(list->GetAt(1)->szValue4, "3");
  // With two items the valid indexes are 0 and 1, and an index past either end gives null.
  EXPECT_EQ(list->GetAt(2), nullptr);
  EXPECT_EQ(list->GetAt(-1), nullptr);
  // Another kind's list is not there.
  ITSResultCaveator* other = nullptr;
  EXPECT_EQ(NXPResult_Caveator(result, &other), 0);
  list->Release();
  result->Release();
}

// A missing attribute and a garbled one differ here. The last row has only its symbol and is kept
// with zeros, while each 2317 row has one unreadable attribute and is dropped.
TEST(TradeSrvStockQuotaTest, WarningAndGroupRowsBecomeItems) {
  ITSResult* result = RebuildStockQuotaResult(
      NXP_REQ_CAVEATOR,
      QuotaAnswer("<Row StockID=\"2454\" StockName=\"聯發科\" Msg=\"注意\" Kind=\"2\" Code=\"B\" "
                  "Amt=\"5000000.5\" Group=\"02\"/>"
                  "<Row StockID=\"2317\" Kind=\"x\"/>"     // kind no number
                  "<Row StockID=\"2317\" Amt=\"1e\"/>"     // amount no number
                  "<Row StockID=\"2317\" Code=\"AB\"/>"    // code of two characters
                  "<Row StockID=\"2317\" Group=\"123\"/>"  // group code too long
                  "<Row StockID=\"1101\"/>"));
  ASSERT_NE(result, nullptr);
  ITSResultCaveator* list = nullptr;
  ASSERT_EQ(NXPResult_Caveator(result, &list), 1);
  ASSERT_EQ(list->GetCount(), 2);
  const NXP_CAVEATOR_ITEM* w = list->GetAt(0);
  EXPECT_STREQ(w->szSymbol, "2454");
  EXPECT_STREQ(w->szMessage, "注意");
  EXPECT_EQ(w->nKind, 2);
  EXPECT_EQ(w->cCode, 'B');
  EXPECT_DOUBLE_EQ(w->dAmount, 5000000.5);
  EXPECT_STREQ(w->szGroup, "02");
  EXPECT_EQ(list->GetAt(1)->nKind, 0);
  EXPECT_EQ(list->GetAt(1)->cCode, 0);
  list->Release();
  result->Release();

  // A group row needs a code of fitting length: "01" and "02" stay, the empty code and the
  // three-character "012" go.
  result = RebuildStockQuotaResult(
      NXP_REQ_CAVEATOR_GROUP,
      QuotaAnswer("<Row Group=\"01\" Name=\"注意股票\"/><Row Group=\"\" Name=\"x\"/>"
                  "<Row Group=\"012\" Name=\"x\"/><Row Group=\"02\" Name=\"處置股票\"/>"));
  ASSERT_NE(result, nullptr);
  ITSResultCaveatorGroup* groups = nullptr;
  ASSERT_EQ(NXPResult_CaveatorGroup(result, &groups), 1);
  ASSERT_EQ(groups->GetCount(), 2);
  EXPECT_STREQ(groups->GetAt(0)->szGroup, "01");
  EXPECT_STREQ(groups->GetAt(1)->szName, "處置股票");
  groups->Release();
  result->Release();
}

// The kept text goes through the general NXPCreateResult, which must hand a quota request to the
// same parsing as RebuildStockQuotaResult.
TEST(TradeSrvStockQuotaTest, KeptAnswersAreMadeAgainThroughCreateResult) {
  const std::string text =
      QuotaAnswer("<Row StockID=\"2330\" Q1=\"1\" Q2=\"2\" Q3=\"3\" Q4=\"4\"/>");
  ITSResult* result = nullptr;
  ASSERT_EQ(NXPCreateResult(NXP_REQ_QUOTA, 0, text.c_str(), &result), 1);
  ITSResultQuota* list = nullptr;
  ASSERT_EQ(NXPResult_Quota(result, &list), 1);
  EXPECT_EQ(list->GetCount(), 1);
  list->Release();
  result->Release();
  // An error answer or no text makes nothing.
  EXPECT_EQ(RebuildStockQuotaResult(NXP_REQ_QUOTA, ""), nullptr);
  EXPECT_EQ(RebuildStockQuotaResult(
                NXP_REQ_QUOTA, "<?xml version=\"1.0\"?><Result Code=\"8200\"><Data/></Result>"),
            nullptr);
  // The text is a good quota answer, so the null can only come from the request kind, which is
  // checked too.
  EXPECT_EQ(RebuildStockQuotaResult(NXP_REQ_ORDER, text), nullptr);
}

}  // namespace
