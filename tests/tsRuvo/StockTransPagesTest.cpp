// The stock trade, trade money, unrealised gain and quota pages: the factory's classes, the
// server's own numbered attributes landing in other fields, the derived side codes and sums,
// and the quota's information block.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/eQuotaReq.h"
#include "tsRuvo/eRtTransReq.h"
#include "tsRuvo/eTransMoneyDailyReq.h"
#include "tsRuvo/eTransMoneyDetailReq.h"
#include "tsRuvo/eTransMoneyTotalReq.h"
#include "tsRuvo/eTransReq.h"
#include "tsRuvo/eUnGainsReq.h"
#include "PageRowsSupport.h"
#include "PageTestSupport.h"

namespace stocktranstest {

using namespace pagetest;
using namespace pagerows;

// Takes the stock pages along two routes. A command number goes through CreateTradeSrvRequests,
// and the request that comes back is prepared against a server address to check its class, URL and
// form. Page objects built directly parse hand-written rows into a CTradeSrvResult, which RowsOf
// turns into maps of field name to value. The quota page takes the second route too, but its
// answer ends up as an information block and not as rows. The tests share no objects, so their
// order does not matter.
template <class T>
bool Is(CTradeSrvRequest* r) {
  return dynamic_cast<T*>(r) != nullptr;
}

TEST(StockTransPagesTest, TheFactoryMakesThePagesOfTheirCommands) {
  struct Case {
    int command;
    // Commands 13, 35 and 43 share eTransMoney.aspx, so the URL cannot tell their classes apart.
    // This pointer to an Is instantiation holds the expected class in the table, and its
    // dynamic_cast settles which one was made.
    bool (*is)(CTradeSrvRequest*);
    const char* page;
  };
  const std::vector<Case> cases = {
      {5, &Is<CeTransReq>, "eTrans.aspx"},
      {13, &Is<CeTransMoneyTotalReq>, "eTransMoney.aspx"},
      {20, &Is<CeQuotaReq>, "eQuota.aspx"},
      {24, &Is<CeUnGainsReq>, "eUnGains.aspx"},
      {35, &Is<CeTransMoneyDailyReq>, "eTransMoney.aspx"},
      {39, &Is<CeRtTransReq>, "eRtTrans.aspx"},
      {43, &Is<CeTransMoneyDetailReq>, "eTransMoney.aspx"},
  };
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(1, 2, c.command, list, {}), 1);
    // The list holds plain pointers and the test takes over the one request in it, so it is freed
    // even when an assertion below returns early.
    std::unique_ptr<CTradeSrvRequest> made(list.at(0));
    EXPECT_TRUE(c.is(made.get()));
    TradeSrvParamRecords records = {Numbered(2)};
    CTradeSrvResult result;
    ASSERT_TRUE(made->Prepare(0, "http://q/", acc.One(), &sig, records, &result));
    EXPECT_EQ(made->GetUrl(), std::string("http://q/") + c.page);
    EXPECT_EQ(Names(SplitForm(made->GetParams())), Join({kAuth, PNames(2)}));
    EXPECT_EQ(made->IsTradeRequest() + made->HasCASignature() + made->IsLoggedQuery(), 0);
  }
}

TEST(StockTransPagesTest, RowsCarryTheirFieldsInTheServersOrder) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<CTradeSrvRequest>()> make;
    std::string rows;
    Fields first;
    std::size_t count;
  };
  // In the first case F7 is 1.5, F9 is 2 and the absent F11 adds nothing, so F14 is 3.5000. The
  // server's F1 lands in F10 while field F1 stays empty, which a copy by equal names would get
  // wrong. The side codes seen here are B 1, S 2, MB 3 and OS 6.
  const std::vector<Case> cases = {
      {"trades: F14 sums F7, F9 and F11", [] { return std::make_unique<CeTransReq>(); },
       "<Row TDate='20260105' BS='OS' F7='1.5' F9='2' F1='a' F2='b' F4='d' F13='m' F12='x'"
       " Currency='NTD'/><Row BS='Q'/>",
       {{"F0", "20260105"}, {"F1", ""}, {"F4", "6"}, {"F14", "3.5000"}, {"F10", "a"},
        {"F8", "b"}, {"F20", "d"}, {"F17", "m"}, {"F35", "NTD"}},
       36},
      {"real-time trades", [] { return std::make_unique<CeRtTransReq>(); },
       "<Row TDate='1' Action='A' BS='MB' F1='a' F13='m' TTime='t' Source='s'/><Row/>",
       {{"F1", "A"}, {"F6", "3"}, {"F10", "a"}, {"F22", "m"}, {"F26", "t"}, {"F27", "s"}},
       28},
      {"money totals ignore other attributes",
       [] { return std::make_unique<CeTransMoneyTotalReq>(); },
       "<Row TDate='x' T='1' BAcc='2' SNet='8'/><Row/>",
       {{"F0", "1"}, {"F1", "2"}, {"F7", "8"}, {"F3", ""}},
       8},
      {"money by date", [] { return std::make_unique<CeTransMoneyDailyReq>(); },
       "<Row TDate='1' Gains='9' Net='3'/><Row/>", {{"F0", "1"}, {"F10", "9"}, {"F12", "3"}}, 13},
      {"money by trade", [] { return std::make_unique<CeTransMoneyDetailReq>(); },
       "<Row TDate='1' BS='S' OrderNo='L1' TenderAmt='5'/><Row/>",
       {{"F5", "2"}, {"F6", "L1"}, {"F21", "5"}},
       22},
      {"unrealised gains", [] { return std::make_unique<CeUnGainsReq>(); },
       "<Row StockID='2330' BS='B' avgCost='580' CRSelfAmt='7'/><Row/>",
       {{"F1", "2330"}, {"F5", "1"}, {"F9", "580"}, {"F31", "7"}},
       32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto page = c.make();
    CTradeSrvResult result;
    ASSERT_TRUE(page->ParseResultAnswer(Answer(c.rows), &result));
    const std::vector<Row> rows = RowsOf(result);
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& [name, value] : c.first) EXPECT_EQ(rows[0].fields.at(name), value) << name;
    EXPECT_EQ(rows[0].fields.size(), c.count);
    EXPECT_EQ(rows[1].fields.size(), c.count) << "a row without attributes is still written";
  }
  // An unknown side gives an empty code, and a sum of any size keeps all its digits.
  CeTransReq trades;
  // 1e300 written with four decimals has 301 digits before the point and 5 characters after them,
  // 306 in all. In the second row -1e70 takes a sign, 71 digits and the same 5; the added 0.00005
  // is far below what a double of that size can hold. A text buffer sized for ordinary money would
  // cut both.
  CTradeSrvResult result;
  ASSERT_TRUE(trades.ParseResultAnswer(
      Answer("<Row BS='Q' F7='1e300'/><Row F7='-1e70' F9='0.00005'/>"), &result));
  EXPECT_EQ(RowsOf(result).at(0).fields.at("F4"), "");
  const std::string big = RowsOf(result).at(0).fields.at("F14");
  EXPECT_EQ(big.size(), 301u + 5u) << big;
  EXPECT_EQ(big.substr(0, 2), "10");
  EXPECT_EQ(big.substr(big.size() - 5), ".0000");
  const std::string negative = RowsOf(result).at(1).fields.at("F14");
  EXPECT_EQ(negative.substr(0, 3), "-10") << negative;
  EXPECT_EQ(negative.size(), 1u + 71u + 5u) << negative;
}

TEST(StockTransPagesTest, TheQuotaIsTheAnswersDataWhole) {
  CeQuotaReq quota;
  CTradeSrvResult result;
  ASSERT_TRUE(quota.ParseResultAnswer(
      "<Result><Data Limit='500000' Used='1'><Row StockID='2330'/></Data></Result>", &result));
  // The expected text has double quotes where the answer had single ones: the block is written out
  // again from the parsed XML, with the row inside Data kept.
  EXPECT_NE(result.WriteXmlText().find(
                "<Info><Data Limit=\"500000\" Used=\"1\"><Row StockID=\"2330\"/></Data></Info>"),
            std::string::npos)
      << result.WriteXmlText();
  EXPECT_TRUE(RowsOf(result).empty());
  CTradeSrvResult none;
  // An answer without a Data element is a failure with the answer error code, not an empty quota.
  EXPECT_FALSE(quota.ParseResultAnswer("<Result/>", &none));
  EXPECT_EQ(none.GetCode(), CTradeSrvRequest::kAnswerErrorCode);
}

}  // namespace stocktranstest
