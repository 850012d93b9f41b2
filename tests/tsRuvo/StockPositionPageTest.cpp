// The real-time stock positions: the two record modes of the factory's commands, the lot
// regrouping of round lots and odd shares, the stock order, and the position records in the
// caller's result record under their stock keys.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvPositionRecord.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/eRtPositionReq.h"
#include "PageRowsSupport.h"
#include "PageTestSupport.h"

namespace stockpostest {

using namespace pagetest;
using namespace pagerows;
using P = CTradeSrvPositionRecord;

// A row of groups 0 and 3 as the lot cases give them.
std::string LotRow(const std::string& id, const char* g0i1, const char* g0i4, const char* g3i1) {
  return "<Row TT='0' StockID='" + id + "' Qty0Info1='" + g0i1 + "' Qty0Info4='" + g0i4 +
         "' Qty0Info5='0' Qty3Info1='" + g3i1 + "' Qty3Info4='0' Qty3Info5='0'/>";
}

TEST(StockPositionPageTest, TheFactoryMakesBothModesAndThePageIsAPlainQuery) {
  for (const auto& [command, mode] : {std::pair{6, 1}, std::pair{18, 0}}) {
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(1, 2, command, list, {}), 1) << command;
    ASSERT_EQ(list.size(), 1u);
    std::unique_ptr<CTradeSrvRequest> made(list[0]);
    auto* page = dynamic_cast<CeRtPositionReq*>(made.get());
    ASSERT_NE(page, nullptr) << command;
    EXPECT_EQ(page->GetRecordMode(), mode);
    EXPECT_EQ(page->IsTradeRequest(), 0);
    EXPECT_EQ(page->HasCASignature(), 0);
    EXPECT_EQ(page->IsLoggedQuery(), 1);
  }
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  for (const auto& [level, names] :
       {std::pair{1, Join({kAuthPw, PNames(2)})}, std::pair{0, Join({kAuth, PNames(2)})}}) {
    CeRtPositionReq page(1);
    TradeSrvParamRecords records = {Numbered(2)};
    CTradeSrvResult result;
    ASSERT_TRUE(page.Prepare(level, "http://q/", acc.One(), &sig, records, &result));
    EXPECT_EQ(page.GetUrl(), "http://q/eRtPosition.aspx");
    EXPECT_EQ(Names(SplitForm(page.GetParams())), names) << level;
  }
}

// Groups 0 and 3 join into whole lots and a remainder when the stock's unit is known.
TEST(StockPositionPageTest, RoundLotsAndOddSharesRegroupByTheStocksUnit) {
  KnownLots lots;
  lots.lots = {{"2330", 1000}};
  ScopedAccess access(&lots);
  struct Case {
    const char* what;
    std::string row;
    const char* whole;
    const char* odd;
  };
  const std::vector<Case> cases = {
      {"2500 round and 300 odd make two lots and 800", LotRow("2330", "2000", "500", "300"),
       "2000", "800"},
      {"an unknown stock keeps its groups", LotRow("9999", "2000", "500", "300"), "2500", "300"},
      {"a short total rounds down", LotRow("2330", "-1500", "0", "0"), "-2000", "500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CeRtPositionReq page(1);
    CTradeSrvResult result;
    ASSERT_TRUE(page.ParseResultAnswer(Answer(c.row), &result));
    const std::vector<Row> rows = RowsOf(result);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fields.at("F3"), c.whole);
    EXPECT_EQ(rows[0].fields.at("F21"), c.odd);
    EXPECT_EQ(rows[0].fields.at("F26"), "0");
  }
}

// Every field of the full record, the nets of groups 1 and 2 (which swap items 4 and 5), the
// answer's Info block, and the position record built from the row.
TEST(StockPositionPageTest, TheFullRecordCarriesEveryFieldAndItsRecord) {
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  CeRtPositionReq page(1);
  const std::string answer = Answer(
      "<Row TT='0' StockID='1101' StockName='Cement' Cost='100' RefPrice='40' AMT='4000'"
      " CRAmount='1' DBAmount='2' DBGuarantee='3' Qty0Info7='7' Qty1Info1='10' Qty1Info4='3'"
      " Qty1Info5='4' Qty2Info1='10' Qty2Info4='3' Qty2Info5='4' Qty2Info2='22' Qty2Info3='23'/>"
      "<Info Total='1'><Line>x</Line></Info>");
  ASSERT_TRUE(page.ParseResultAnswer(answer, &result));
  const std::vector<Row> rows = RowsOf(result);
  ASSERT_EQ(rows.size(), 1u);
  const Fields expected = {
      {"F0", "0"},    {"F1", "1101"},  {"F8", "10"},    {"F9", "9"},     {"F11", "3"},
      {"F13", "4"},   {"F14", "10"},   {"F15", "11"},   {"F16", "22"},   {"F17", "3"},
      {"F18", "23"},  {"F19", "4"},    {"F26", "0"},    {"F27", "100"},  {"F28", "Cement"},
      {"F29", "40"},  {"F30", "4000"}, {"F31", "1"},    {"F32", "2"},    {"F33", "3"},
      {"F34", "7"},   {"F3", "0"},     {"F21", "0"},    {"F2", ""}};
  for (const auto& [name, value] : expected) EXPECT_EQ(rows[0].fields.at(name), value) << name;
  EXPECT_EQ(rows[0].fields.size(), 35u) << "F0 to F34";
  EXPECT_NE(result.WriteXmlText().find("<Info><Data><Info Total=\"1\"><Line>x</Line></Info>"),
            std::string::npos)
      << result.WriteXmlText();

  ASSERT_EQ(holder.m_records.size(), 1u);
  auto* item = dynamic_cast<P*>(holder.m_records[0]);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Field(P::StockName), "Cement");
  EXPECT_EQ(item->Field(P::Group1 + P::Current), "9");
  EXPECT_EQ(item->Field(P::Group2 + P::Current), "11");
  EXPECT_EQ(item->Field(P::Group2 + P::Third), "23");
  EXPECT_EQ(item->Field(P::Unused32), "0");
  EXPECT_EQ(item->Field(P::Cost), "100");
  EXPECT_EQ(item->Field(P::RefPrice), "40");
  EXPECT_EQ(item->Field(P::AMT), "4000");
  EXPECT_EQ(item->Field(P::AID), "");
  EXPECT_EQ(holder.m_keys.at("_1101"), item);
}

// Rows come in stock order; the records follow it, and a stock's key names its last record.
TEST(StockPositionPageTest, RowsAndRecordsComeInStockOrderAndTheLaterTakesTheKey) {
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  CeRtPositionReq page(1);
  ASSERT_TRUE(page.ParseResultAnswer(
      Answer("<Row StockID='2330' Cost='1'/><Row StockID='1101'/><Row StockID='2330' Cost='2'/>"
             "<Row TT='9'/>"),
      &result));
  const std::vector<Row> rows = RowsOf(result);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].fields.at("F1"), "") << "a row without a stock sorts first";
  EXPECT_EQ(rows[1].fields.at("F1"), "1101");
  EXPECT_EQ(rows[2].fields.at("F1"), "2330");
  ASSERT_EQ(holder.m_records.size(), 4u);
  EXPECT_EQ(holder.m_records[1]->Field(P::StockID), "1101");
  EXPECT_EQ(holder.m_keys.size(), 2u) << "a record without a stock has no key";
  EXPECT_EQ(holder.m_keys.at("_2330"), holder.m_records[3]);
  EXPECT_EQ(holder.m_keys.at("_2330")->Field(P::Cost), "2");
}

// The short record: the quantities reach the record only, and come back as F2 to F25 after the
// lot split; without a result record the rows carry the stock alone.
TEST(StockPositionPageTest, TheShortRecordWritesTheRecordsGroupsOrTheStockAlone) {
  KnownLots lots;
  lots.lots = {{"2330", 1000}};
  ScopedAccess access(&lots);
  struct Case {
    const char* g0i2;
    const char* g3i2;
    const char* round;
    const char* odd;
  };
  for (const Case& c : {Case{"1500", "700", "2000", "200"}, Case{"-1500", "200", "-1000", "-300"}}) {
    SCOPED_TRACE(c.g0i2);
    CTradeSrvResultRecord holder;
    CTradeSrvResult result;
    result.AttachResultRecord(&holder);
    CeRtPositionReq page(0);
    const std::string row = std::string("<Row TT='0' StockID='2330' StockName='n' Qty0Info2='") +
                            c.g0i2 + "' Qty3Info2='" + c.g3i2 +
                            "' Qty2Info1='10' Qty2Info4='3' Qty2Info5='4' Cost='5' AMT='6'/>";
    ASSERT_TRUE(page.ParseResultAnswer(Answer(row), &result));
    const std::vector<Row> rows = RowsOf(result);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fields.at("F4"), c.round);
    EXPECT_EQ(rows[0].fields.at("F22"), c.odd);
    EXPECT_EQ(rows[0].fields.at("F15"), "11");
    EXPECT_EQ(rows[0].fields.size(), 26u) << "F0 to F25";
    ASSERT_EQ(holder.m_records.size(), 1u);
    EXPECT_EQ(holder.m_records[0]->Field(P::StockName), "") << "the short record reads no name";
    EXPECT_EQ(holder.m_records[0]->Field(P::Cost), "5");
    EXPECT_EQ(holder.m_records[0]->Field(P::AMT), "6");
    EXPECT_EQ(holder.m_records[0]->Field(P::Unused32), "0");
  }
  CeRtPositionReq page(0);
  CTradeSrvResult result;
  ASSERT_TRUE(page.ParseResultAnswer(Answer("<Row TT='0' StockID='2330' Qty0Info1='5'/>"), &result));
  const std::vector<Row> rows = RowsOf(result);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].fields, (Fields{{"F0", "0"}, {"F1", "2330"}}));
}

// No rows is no failure; an answer that is no result fails with the connector's texts and
// keeps no records; the short record writes no Info block.
TEST(StockPositionPageTest, EmptyAndBrokenAnswers) {
  for (int mode : {0, 1}) {
    CTradeSrvResultRecord holder;
    CTradeSrvResult result;
    result.AttachResultRecord(&holder);
    CeRtPositionReq page(mode);
    ASSERT_TRUE(page.ParseResultAnswer("<Result><Data><Info a='1'/></Data></Result>", &result));
    EXPECT_TRUE(RowsOf(result).empty());
    EXPECT_EQ(result.WriteXmlText().find("<Info><Data>") != std::string::npos, mode == 1);
    EXPECT_EQ(result.GetCode(), 0);

    CTradeSrvResult broken;
    broken.AttachResultRecord(&holder);
    EXPECT_FALSE(page.ParseResultAnswer("<Other><Data><Row StockID='1'/></Data></Other>", &broken));
    EXPECT_EQ(broken.GetCode(), CTradeSrvRequest::kAnswerErrorCode);
    EXPECT_TRUE(holder.m_records.empty());
  }
}

}  // namespace stockpostest
