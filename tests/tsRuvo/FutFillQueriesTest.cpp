// The futures and options fill lists: the forms they post, the newest fill first, the side
// codes, and for the day's fills one fill record each under its key, raising the latest
// update stamp.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/FutFillItem.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/efHisMatchReq.h"
#include "tsRuvo/efMatchReq.h"
#include "PageRowsSupport.h"
#include "PageTestSupport.h"

namespace futfilltest {

using namespace pagetest;
using namespace pagerows;
using I = CFutFillItem;

TEST(FutFillQueriesTest, TheFactoryMakesTheListsAndEachPostsItsForm) {
  for (int command : {4, 31, 6}) {
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(4, 4, command, list, {}), 1) << command;
    std::unique_ptr<CTradeSrvRequest> made(list.at(0));
    if (command == 6)
      EXPECT_NE(dynamic_cast<CefHisMatchReq*>(made.get()), nullptr);
    else
      EXPECT_NE(dynamic_cast<CefMatchReq*>(made.get()), nullptr) << command;
  }
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  CefMatchReq day;
  TradeSrvParamRecords records = {Numbered(2)};
  CTradeSrvResult result;
  ASSERT_TRUE(day.Prepare(1, "http://q/", acc.Two(), &sig, records, &result));
  EXPECT_EQ(day.GetUrl(), "http://q/efMatch.aspx");
  const Pairs form = SplitForm(day.GetParams());
  EXPECT_EQ(ValueOf(form, "u0"), "A1%2CA2");
  EXPECT_EQ(ValueOf(form, "p1"), "v1");
  EXPECT_NE(ValueOf(form, "u4"), "<none>") << "level 1 sends the password";
  EXPECT_EQ(day.IsLoggedQuery(), 1);
  CefHisMatchReq past;
  records = {Numbered(2)};
  ASSERT_TRUE(past.Prepare(0, "http://q/", acc.One(), &sig, records, &result));
  EXPECT_EQ(Names(SplitForm(past.GetParams())), Join({kAuth, PNames(2)}));
  EXPECT_EQ(past.IsMultiAccount(), 0);
  EXPECT_EQ(past.IsLoggedQuery(), 0);
  EXPECT_EQ(past.HasCASignature() + day.HasCASignature() + day.IsTradeRequest(), 0);
}

const char* const kFills =
    "<Row AID='A1' TDate='20260105' MatchDate='20260105' MatchTime='093001' ProductType='F'"
    " CommID='FITX' CommName='TX' BS='OS' BS2='X' OrderNo='L1' OMID='M1' PriceMatch='22000'"
    " QtyMatch='1' Offset='0' Cond='R' Session='0' Fee='50' Tax='9' Currency='NTD' OID='O1'"
    " Source='A' CID='c1' CommID2='' PriceMatch2='' QtyMatch2=''/>"
    "<Row AID='A1' TDate='20260106' MatchTime='080000' OrderNo='L2' OMID='M2' BS='B'/>"
    "<Row AID='A1' TDate='20260105' MatchDate='20260105' MatchTime='101502' OrderNo='L1'"
    " OMID='M1' BS='S' Session='1' ProductType='F' CommID='FITX'/>"
    "<Row AID='A1' MatchDate='20260104' MatchTime='120000' BS='MB'/>";

// Newest first by fill date (the trade date where it is empty) and time; the derived fields.
TEST(FutFillQueriesTest, TheDaysFillsComeNewestFirstWithTheirSideCodes) {
  CefMatchReq page;
  CTradeSrvResult result;
  ASSERT_TRUE(page.ParseResultAnswer(Answer(kFills), &result));
  const std::vector<Row> rows = RowsOf(result);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].fields.at("F15"), "L2") << "no fill date: the trade date 20260106";
  EXPECT_EQ(rows[1].fields.at("F16"), "101502");
  EXPECT_EQ(rows[2].fields.at("F16"), "093001");
  EXPECT_EQ(rows[3].fields.at("F16"), "120000");
  const Fields expected = {{"F0", "20260105"}, {"F1", "F"},     {"F2", "FITX"},  {"F3", "TX"},
                           {"F4", "6"},        {"F5", ""},      {"F6", "22000"}, {"F7", "1"},
                           {"F8", "0"},        {"F9", "R"},     {"F12", ""},     {"F15", "L1"},
                           {"F17", "M1"},      {"F18", "50"},   {"F19", "9"},    {"F20", "A1"},
                           {"F21", "NTD"},     {"F22", "O1"},   {"F23", "A"},    {"F24", "c1"},
                           {"F25", "0"},       {"F26", "20260105"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(rows[2].fields.at(name), value) << name;
  EXPECT_EQ(rows[2].fields.size(), 27u) << "F0 to F26";
  EXPECT_EQ(rows[3].fields.at("F4"), "3");
}

// One record per fill in the sorted order; the key of a fill names its later twin; a fill
// without its order number or id has none; the stamp rises to the newest fill only.
TEST(FutFillQueriesTest, TheDaysFillsBecomeRecordsUnderTheirKeys) {
  CTradeSrvResultRecord holder;
  holder.m_nLastDate = 20260105;
  holder.m_dLastTime = 100000;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  CefMatchReq page;
  ASSERT_TRUE(page.ParseResultAnswer(Answer(kFills), &result));
  ASSERT_EQ(holder.m_records.size(), 4u);
  auto* later = dynamic_cast<I*>(holder.m_records[1]);
  auto* earlier = dynamic_cast<I*>(holder.m_records[2]);
  ASSERT_TRUE(later && earlier);
  EXPECT_EQ(earlier->Field(I::AccountID), "A1");
  EXPECT_EQ(earlier->Field(I::TDate), "20260105");
  EXPECT_EQ(earlier->Field(I::BS), "6");
  EXPECT_EQ(earlier->Field(I::Empty10), "");
  EXPECT_EQ(earlier->Field(I::PriceMatch), "22000");
  EXPECT_EQ(earlier->Field(I::OMID), "M1");
  EXPECT_EQ(earlier->Field(I::Fee), "50");
  EXPECT_EQ(earlier->Field(I::Currency), "NTD");
  EXPECT_EQ(earlier->Field(I::Session), "0");
  EXPECT_EQ(earlier->Field(I::MatchDate), "20260105");
  EXPECT_EQ(earlier->GetCreateDate(), 20260105);
  EXPECT_EQ(earlier->GetUpdateTime(), 93001);
  auto* undated = dynamic_cast<I*>(holder.m_records[0]);
  ASSERT_NE(undated, nullptr);
  EXPECT_EQ(undated->GetCreateDate(), 20260106) << "the trade date stands in";
  EXPECT_EQ(undated->GetUpdateDate(), 0);

  const std::string key = "A1_F_FITX__L1_M1_20260105";
  ASSERT_EQ(holder.m_keys.count(key), 1u);
  EXPECT_EQ(holder.m_keys.at(key), earlier) << "the later row of the list takes the key";
  EXPECT_EQ(holder.m_keys.size(), 2u) << "the fill without order number and id has no key";
  // 20260106 has no fill date and counts 0; 20260105 10:15:02 is the newest dated fill.
  EXPECT_EQ(holder.m_nLastDate, 20260105);
  EXPECT_EQ(holder.m_dLastTime, 101502);

  CTradeSrvResultRecord newer;
  newer.m_nLastDate = 20270101;
  CTradeSrvResult second;
  second.AttachResultRecord(&newer);
  ASSERT_TRUE(page.ParseResultAnswer(Answer(kFills), &second));
  EXPECT_EQ(newer.m_nLastDate, 20270101) << "older fills leave a later stamp";

  // Without a result record: the same rows.
  CTradeSrvResult plain;
  ASSERT_TRUE(page.ParseResultAnswer(Answer(kFills), &plain));
  EXPECT_EQ(plain.WriteXmlText(), result.WriteXmlText());
}

TEST(FutFillQueriesTest, PastFillsComeByTradeDateAndTimeWithTheirOwnLayout) {
  CefHisMatchReq page;
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  ASSERT_TRUE(page.ParseResultAnswer(
      Answer("<Row TDate='20260102' MatchTime='090000' OrderNo='a' BS='B' BS2='OS' Offset='1'"
             " AID='A1' CommLongName='long' OMID='m' CreateTime='x'/>"
             "<Row TDate='20260103' MatchTime='080000' OrderNo='b' BS='Z'/>"),
      &result));
  const std::vector<Row> rows = RowsOf(result);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].fields.at("F12"), "b");
  EXPECT_EQ(rows[0].fields.at("F4"), "");
  const Fields expected = {{"F4", "1"},    {"F9", "6"},  {"F20", "1"},    {"F21", "A1"},
                           {"F22", "long"}, {"F17", "m"}, {"F13", "090000"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(rows[1].fields.at(name), value) << name;
  EXPECT_EQ(rows[1].fields.size(), 24u) << "F0 to F23";
  EXPECT_TRUE(holder.m_records.empty()) << "past fills make no records";
}

}  // namespace futfilltest
