// The stock history answers as the proxy reads them: each row into its record with the fields
// the pages filter by, a garbled row left out, the list narrowed to a symbol, a refused or bad
// request answered with its code, and a kept answer made into the same list again.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvStockHistory.h"

namespace {

std::string HisAnswer(const std::string& records) {
  return "<?xml version='1.0' encoding='big5'?><Result Code='0'><Data>"
         "<ServerTime>20270102 093000</ServerTime><Records>" +
         records + "</Records></Data></Result>";
}

// A match row of the history page: date, trade type, symbol, side code, price, quantity, time,
// match id, order id, order number, account.
std::string HisMatchRecord(const char* symbol, const char* tradeType, const char* qty) {
  return std::string("<Record F0='20261230' F1='") + tradeType + "' F2='" + symbol +
         "' F3='1' F4='0' F5='601' F6='" + qty + "' F7='' F8='093000' F9='' F10='' F11='M" +
         symbol + qty + "' F12='OID1' F13='L0001' F14='A1'/>";
}

TEST(TradeSrvStockHistoryTest, MatchRowsBecomeRecordsAndAGarbledRowIsLeftOut) {
  const std::string text = HisAnswer(HisMatchRecord("2330", "0", "2") +
                                  HisMatchRecord("2317", "2", "") +  // no quantity
                                  HisMatchRecord("2317", "2", "1"));
  ITSResult* result = RebuildStockHistoryResult(NXP_REQ_QUERY_HIS_MATCH2, text);
  ASSERT_NE(result, nullptr);
  EXPECT_STREQ(result->GetAnswerTime(), "20270102 093000");
  ITSResultHisMatch2* list = nullptr;
  ASSERT_EQ(NXPResult_QueryHisMatch2(result, &list, nullptr), 1);
  ASSERT_EQ(list->GetCount(), 2);
  const NXP_QUERYHISMATCH2_REC* a = list->GetAt(0);
  EXPECT_STREQ(a->szSymbol, "2330");
  EXPECT_EQ(a->nTradeType, 0);
  EXPECT_EQ(a->nDate, 20261230);
  EXPECT_EQ(a->match.nQty, 2);
  EXPECT_EQ(list->GetAt(1)->nTradeType, 2);
  EXPECT_EQ(list->GetAt(2), nullptr);
  list->Release();

  // The filter's symbol narrows the list; an empty one leaves it whole.
  NXP_FILTER_INFO filter;
  std::memset(&filter, 0, sizeof filter);
  std::strcpy(filter.szSymbol, "2317");
  ASSERT_EQ(NXPResult_QueryHisMatch2(result, &list, &filter), 1);
  ASSERT_EQ(list->GetCount(), 1);
  EXPECT_STREQ(list->GetAt(0)->szSymbol, "2317");
  list->Release();
  filter.szSymbol[0] = 0;
  ASSERT_EQ(NXPResult_QueryHisMatch2(result, &list, &filter), 1);
  EXPECT_EQ(list->GetCount(), 2);
  list->Release();
  // The other page's list is not there.
  ITSResultHisOrder2* orders = nullptr;
  EXPECT_EQ(NXPResult_QueryHisOrder2(result, &orders, nullptr), 0);
  result->Release();
}

TEST(TradeSrvStockHistoryTest, OrderRowsCarryTheirTradeTypeAndSymbolWhereThePagesReadThem) {
  // The full form: ids, account, dates, kinds, side, symbol, quantities, price, the failure.
  std::string row;
  for (int f = 0; f <= 28; ++f) {
    static const char* const kFields[29] = {
        "OID1", "A1", "20261230", "20261230", "093005", "2", "0", "1", "2330", "2", "600.00",
        "0", "L0001", "0", "0", "0", "", "", "E12", "no money", "1", "refused", "API", "0",
        "", "", "", "C1", "0"};
    row += " F" + std::to_string(f) + "='" + kFields[f] + "'";
  }
  row = "<Record" + row + "/>";
  const std::string text = HisAnswer(row + "<Record F0='x'/>");
  ITSResult* result = nullptr;
  ASSERT_EQ(NXPCreateResult(NXP_REQ_QUERY_HIS_ORDER2, 0, text.c_str(), &result), 1);
  ITSResultHisOrder2* list = nullptr;
  ASSERT_EQ(NXPResult_QueryHisOrder2(result, &list, nullptr), 1);
  ASSERT_EQ(list->GetCount(), 1);
  const NXP_QUERYHISORDER2_REC* r = list->GetAt(0);
  int32_t tradeType = 0;
  std::memcpy(&tradeType, reinterpret_cast<const char*>(r) + 92, sizeof tradeType);
  EXPECT_EQ(tradeType, 2);
  EXPECT_STREQ(reinterpret_cast<const char*>(r) + 104, "2330");
  EXPECT_STREQ(r->szOrderNo, "L0001");
  EXPECT_STREQ(r->order.szAccount, "A1");
  EXPECT_EQ(r->nDate, 20261230);
  // The broker refused it: failed, its code and text kept for the page's link.
  EXPECT_EQ(r->order.nState, 90);
  EXPECT_STREQ(r->order.szCode, "E12");
  EXPECT_STREQ(r->order.szCodeMsg, "no money");
  list->Release();
  result->Release();
}

TEST(TradeSrvStockHistoryTest, RefusedAndBadRequestsAnswerTheirCodes) {
  // A refusal of the broker or no text makes no list.
  EXPECT_EQ(RebuildStockHistoryResult(
                NXP_REQ_QUERY_HIS_MATCH2,
                "<?xml version='1.0'?><Result Code='8200'><Data/></Result>"),
            nullptr);
  EXPECT_EQ(RebuildStockHistoryResult(NXP_REQ_QUERY_HIS_ORDER2, ""), nullptr);
  EXPECT_EQ(RebuildStockHistoryResult(NXP_REQ_QUOTA, HisAnswer("")), nullptr);
  // A block of another size, or no stock account: refused before anything is asked.
  CTradeSrvRequestContext context;
  NXP_QUERYHISORDER_INFO info{};
  ITSResult* bad = RunStockHistoryRequest(context, NXP_REQ_QUERY_HIS_MATCH2, &info, 8, nullptr, 0);
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->GetResultCode(), E_INVALIDARG);
  ITSResultHisMatch2* list = nullptr;
  EXPECT_EQ(NXPResult_QueryHisMatch2(bad, &list, nullptr), 0);
  bad->Release();
  ITSResult* none = RunStockHistoryRequest(context, NXP_REQ_QUERY_HIS_ORDER2, &info,
                                           static_cast<int>(sizeof info), nullptr, 0);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->GetResultCode(), NXP_RESULT_NOT_SUPPORTED);
  none->Release();
}

}  // namespace
