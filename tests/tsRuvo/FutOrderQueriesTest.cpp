// The futures and options order lists: the form each posts, the row order, the fields they
// derive from the answer, and, for the orders of the day, the futures order records with their
// history entries in the caller's result record.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/FutOrderDetailItem.h"
#include "tsRuvo/FutOrderRecord.h"
#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/efQueryAllReq.h"
#include "tsRuvo/efQueryHisOrderDetailReq.h"
#include "tsRuvo/efQueryHisOrderListReq.h"
#include "PageTestSupport.h"

namespace futqueriestest {

using namespace pagetest;
using R = CFutOrderRecord;
using D = CFutOrderDetailItem;

TEST(FutOrderQueriesTest, EachListPostsItsParameters) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  struct Case {
    const char* what;
    std::function<std::unique_ptr<CTradeSrvRequest>()> make;
    int level;
    bool twoAccounts;
    std::string page;
    std::string names;
    std::string p0;
  };
  const std::vector<Case> cases = {
      {"efQueryAll drops field 0, several accounts in u0",
       [] { return std::make_unique<CefQueryAllReq>(); }, 1, true, "efQueryAll.aspx",
       Join({kAuthPw, PNames(2)}), "v1"},
      {"efQueryAll, level 0 sends no password",
       [] { return std::make_unique<CefQueryAllReq>(); }, 0, false, "efQueryAll.aspx",
       Join({kAuth, PNames(2)}), "v1"},
      {"the plain history list sends the record as it stands",
       [] { return std::make_unique<CefQueryHisOrderListReq>(); }, 2, false,
       "efQueryHisOrder.aspx", Join({kAuth, PNames(3)}), "v0"},
      {"the detailed history list, several accounts: no account block",
       [] { return std::make_unique<CefQueryHisOrderDetailReq>(); }, 1, true,
       "efQueryHisOrder.aspx", PNames(3), "v0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto request = c.make();
    TradeSrvParamRecords records = {Numbered(3)};
    CTradeSrvResult result;
    ASSERT_TRUE(request->Prepare(c.level, "http://q/", c.twoAccounts ? acc.Two() : acc.One(),
                                 &sig, records, &result));
    EXPECT_EQ(request->GetUrl(), "http://q/" + c.page);
    const Pairs p = SplitForm(request->GetParams());
    EXPECT_EQ(Names(p), c.names);
    EXPECT_EQ(ValueOf(p, "p0"), c.p0);
    if (c.twoAccounts && c.names.find("u0") != std::string::npos) {
      EXPECT_EQ(ValueOf(p, "u0"), "A1%2CA2");
    }
    EXPECT_EQ(request->IsTradeRequest(), 0);
    EXPECT_EQ(request->HasCASignature(), 0);
  }
  CefQueryAllReq all;
  EXPECT_EQ(all.IsLoggedQuery(), 1);
}

TEST(FutOrderQueriesTest, TheFactoryMakesTheListsOfTheirCommands) {
  struct Case {
    int command;
    std::function<bool(CTradeSrvRequest*)> is;
  };
  std::vector<Case> cases;
  for (int command : {3, 15, 16, 17, 44, 45, 46})
    cases.push_back({command, [](auto* r) { return !!dynamic_cast<CefQueryAllReq*>(r); }});
  cases.push_back({5, [](auto* r) { return !!dynamic_cast<CefQueryHisOrderListReq*>(r); }});
  for (int command : {36, 37})
    cases.push_back(
        {command, [](auto* r) { return !!dynamic_cast<CefQueryHisOrderDetailReq*>(r); }});
  for (const Case& c : cases) {
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(2, 4, c.command, list, {}), 1) << c.command;
    ASSERT_EQ(list.size(), 1u);
    std::unique_ptr<CTradeSrvRequest> made(list[0]);
    EXPECT_TRUE(c.is(made.get())) << c.command;
  }
}

// The day's orders: newest first, their derived fields, one order record each with its history
// entries, the latest update stamp and the keys.
TEST(FutOrderQueriesTest, TheDaysOrdersBecomeRowsAndOrderRecords) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  result.AttachResultRecord(&record);
  CefQueryAllReq all;
  TradeSrvParamRecords records = {{"x", "0"}};
  ASSERT_TRUE(all.Prepare(1, "h/", acc.One(), &sig, records, &result));
  const std::string answer = Answer(
      "<Row OrderNo='L1' TDate='20260105' AID='A1' ProductType='F' CommID='FITX00' Session='0'"
      " CreateTime='20260105 093000' Qoriginal='5' Qcurrent='3' Qmatched='1' State='10'"
      " BS='B' Cond='I' UpdateTime='20260105 100000' IsPreOrder='y' CanCancel='Y'"
      " CanModify='N' OrgCond='F'>"
      "<Detail><Subrow Action='2' CreateTime='20260105 093001' BS='S' Cond='R' QtyMatch='1'"
      " ConfirmTime='20260105 093002' OrderNo='L1' MatchTime='093001'/>"
      "<Subrow Action='41' PriceMatch='22001'/></Detail></Row>"
      "<Row OrderNo='L2' TDate='20260105' AID='A1' ProductType='F' CommID='FITX00' Session='0'"
      " CreateTime='20260105 101500123' Qoriginal='5' Qcurrent='3' State='90' BS2='OS'"
      " UpdateTime='20260105 101501' RejectFlag='Y'/>"
      "<Row OrderNo='L3' AID='A1' State='30' RejectFlag='Y'/>"
      "<Row OrderNo='L1' TDate='20260105' AID='A1' ProductType='F' CommID='FITX00' Session='0'"
      " CreateTime='20260105 080000' State='95' UpdateTime='20260105 080000'/>");
  ASSERT_TRUE(all.ParseResultAnswer(answer, &result));
  const std::vector<QueryRow> rows = QueryRowsOf(result);
  ASSERT_EQ(rows.size(), 4u);
  // 10:15 first, 09:30, 08:00, and the row without a creation time last.
  EXPECT_EQ(rows[0].fields.at("F3"), "L2");
  EXPECT_EQ(rows[1].fields.at("F3"), "L1");
  EXPECT_EQ(rows[2].fields.at("F13"), "20260105");
  EXPECT_EQ(rows[3].fields.at("F3"), "L3");

  const Fields& first = rows[1].fields;
  const Fields derived = {{"F7", "1"},  {"F10", ""},  {"F13", "20260105"}, {"F14", "093000"},
                          {"F15", "2"}, {"F21", "0"}, {"F25", "1"},        {"F20", "2"},
                          {"F26", "20260105"}, {"F27", "100000"},          {"F28", "1"},
                          {"F29", "L1"}, {"F34", ""}, {"F35", ""},         {"F38", "1"},
                          {"F39", "0"}};
  for (const auto& [name, value] : derived) EXPECT_EQ(first.at(name), value) << name;
  // An 18-character creation time: its date and six-digit time.
  EXPECT_EQ(rows[0].fields.at("F14"), "101500");
  EXPECT_EQ(rows[0].fields.at("F10"), "6");
  EXPECT_EQ(rows[0].fields.at("F20"), "0") << "state 90 leaves nothing to take off";
  EXPECT_EQ(rows[0].fields.at("F21"), "2") << "refused: state 90 with the reject flag";
  EXPECT_EQ(rows[2].fields.at("F21"), "1") << "state 95";
  EXPECT_EQ(rows[3].fields.at("F21"), "2") << "state 30 with the reject flag";
  // No creation or update time: those fields are not written; the confirmation always is.
  EXPECT_EQ(rows[3].fields.count("F13"), 0u);
  EXPECT_EQ(rows[3].fields.count("F26"), 0u);
  EXPECT_EQ(rows[3].fields.at("F34"), "");
  EXPECT_EQ(rows[3].fields.at("F15"), "99") << "no condition";

  ASSERT_EQ(rows[1].details.size(), 2u);
  const Fields& detail = rows[1].details[0];
  EXPECT_EQ(detail.at("F0"), "99") << "action 2 is none of the known";
  EXPECT_EQ(detail.at("F1"), "20260105");
  EXPECT_EQ(detail.at("F2"), "093001");
  EXPECT_EQ(detail.at("F12"), "20260105");
  EXPECT_EQ(detail.at("F13"), "093002");
  EXPECT_EQ(detail.at("F17"), "0");
  EXPECT_EQ(rows[1].details[1].at("F0"), "41");
  EXPECT_EQ(rows[1].details[1].count("F1"), 0u);
  EXPECT_EQ(rows[1].details[1].at("F12"), "");

  // One order record per row, in the sorted order, each with its own history entries.
  ASSERT_EQ(record.m_records.size(), 4u);
  auto* l2 = dynamic_cast<R*>(record.m_records[0]);
  auto* l1 = dynamic_cast<R*>(record.m_records[1]);
  auto* early = dynamic_cast<R*>(record.m_records[2]);
  ASSERT_TRUE(l2 && l1 && early);
  const std::map<int, std::string> item = {
      {R::TDate, "20260105"}, {R::AID, "A1"},      {R::OrderNo, "L1"},   {R::BS, "1"},
      {R::Cond, "2"},         {R::Qoriginal, "5"}, {R::Qcurrent, "3"},   {R::Qmatched, "1"},
      {R::Qreduced, "2"},     {R::Qopen, "2"},     {R::OrderType, "1"},  {R::State, "10"},
      {R::StateClass, "0"},   {R::UpdateTime, "100000"}, {R::ActionFlags, "1"},
      {R::OrgCond, "1"},      {R::Session, "0"},   {R::CreateTime, "093000"}};
  for (const auto& [n, v] : item) EXPECT_EQ(l1->Field(n), v) << n;
  ASSERT_TRUE(l1->GetDetails());
  ASSERT_EQ(l1->GetDetails()->size(), 2u);
  auto* entry = dynamic_cast<D*>(l1->GetDetails()->at(0));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->Text(D::Action), "99");
  EXPECT_EQ(entry->Text(D::BS), "2");
  EXPECT_EQ(entry->Text(D::QtyMatch), "1");
  EXPECT_EQ(entry->Text(D::ConfirmTime), "093002");
  EXPECT_EQ(entry->Text(D::MatchTime), "093001");
  EXPECT_EQ(entry->Text(D::Cond), "0");
  EXPECT_EQ(dynamic_cast<D*>(l1->GetDetails()->at(1))->Text(D::PriceMatch), "22001");
  EXPECT_EQ(l2->GetDetails(), nullptr);
  // The latest update stamp is the latest row's, whatever the row order.
  EXPECT_EQ(record.m_nLastDate, 20260105);
  EXPECT_EQ(record.m_dLastTime, 101501.0);
  // The last row repeats L1's keys: both records stay, the keys name the later one.
  std::vector<std::string> keys;
  ASSERT_EQ(l1->GetKeys(keys), 1);
  EXPECT_EQ(record.m_keys.at(keys[0]), early);
}

// A list read without a result record writes its rows and keeps nothing.
TEST(FutOrderQueriesTest, WithoutAResultRecordTheRowsAreWrittenOnly) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  CTradeSrvResult result;
  CefQueryAllReq all;
  TradeSrvParamRecords records = {{"x"}};
  ASSERT_TRUE(all.Prepare(1, "h/", acc.One(), &sig, records, &result));
  ASSERT_TRUE(all.ParseResultAnswer(
      Answer("<Row OrderNo='L1'><Detail><Subrow Action='1'/></Detail></Row>"), &result));
  const std::vector<QueryRow> rows = QueryRowsOf(result);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].details.size(), 1u);
}

// A row or history entry whose stamps do not split keeps them empty: it never takes the stamps of
// the row or entry read before it.
TEST(FutOrderQueriesTest, StampsThatDoNotSplitAreNotTakenFromTheRowBefore) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  result.AttachResultRecord(&record);
  CefQueryAllReq all;
  TradeSrvParamRecords records = {{"x", "0"}};
  ASSERT_TRUE(all.Prepare(1, "h/", acc.One(), &sig, records, &result));
  ASSERT_TRUE(all.ParseResultAnswer(
      Answer("<Row OrderNo='L1' CreateTime='20260105 093000' UpdateTime='20260105 100000'>"
             "<Detail><Subrow Action='1' CreateTime='20260105 093001'/>"
             "<Subrow Action='41'/></Detail></Row>"
             "<Row OrderNo='L2' CreateTime='bad' UpdateTime=''/>"),
      &result));
  ASSERT_EQ(record.m_records.size(), 2u);
  auto* l1 = dynamic_cast<R*>(record.m_records[0]);
  auto* l2 = dynamic_cast<R*>(record.m_records[1]);
  ASSERT_TRUE(l1 && l2);
  ASSERT_EQ(l2->Field(R::OrderNo), "L2");
  for (int n : {R::CreateDate, R::CreateTime, R::UpdateDate, R::UpdateTime})
    EXPECT_EQ(l2->Field(n), "") << n;
  ASSERT_TRUE(l1->GetDetails());
  ASSERT_EQ(l1->GetDetails()->size(), 2u);
  auto* second = dynamic_cast<D*>(l1->GetDetails()->at(1));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Text(D::CreateDate), "");
  EXPECT_EQ(second->Text(D::CreateTime), "");
}

TEST(FutOrderQueriesTest, PastOrdersBecomeRowsWithTheirHistory) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  const std::string rowsText =
      "<Row OrderNo='H1' TDate='20260102' BS='S' BS2='B' Cond='F' Qoriginal='4' Qcurrent='1'"
      " State='10' CreateTime='20260102 090000' ConfirmTime='20260102 090001' OrgCond='I'"
      " MatchPrice='22000' CID='C1'><Detail><Subrow Action='5' Cond='I'/></Detail></Row>"
      "<Row OrderNo='H2' State='A1' CreateTime='20260102 120000'/>";
  CTradeSrvResultRecord record;
  {
    CTradeSrvResult result;
    result.AttachResultRecord(&record);
    CefQueryHisOrderListReq list;
    TradeSrvParamRecords records = {{"20260101", "20260102"}};
    ASSERT_TRUE(list.Prepare(1, "h/", acc.One(), &sig, records, &result));
    ASSERT_TRUE(list.ParseResultAnswer(Answer(rowsText), &result));
    const std::vector<QueryRow> rows = QueryRowsOf(result);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fields.at("F13"), "H2");
    const Fields& h1 = rows[1].fields;
    const Fields derived = {{"F4", "2"},  {"F9", "1"},         {"F12", "1"},
                            {"F15", "3"}, {"F17", "20260102"}, {"F18", "090000"},
                            {"F19", "0"}, {"F21", "22000"}};
    for (const auto& [name, value] : derived) EXPECT_EQ(h1.at(name), value) << name;
    EXPECT_EQ(h1.count("F25"), 0u) << "the plain list reads no CID";
    EXPECT_TRUE(rows[1].details.empty());
    EXPECT_EQ(rows[0].fields.at("F19"), "0") << "a state of letters";
  }
  {
    CTradeSrvResult result;
    result.AttachResultRecord(&record);
    CefQueryHisOrderDetailReq detailed;
    TradeSrvParamRecords records = {{"20260101", "20260102"}};
    ASSERT_TRUE(detailed.Prepare(1, "h/", acc.One(), &sig, records, &result));
    ASSERT_TRUE(detailed.ParseResultAnswer(Answer(rowsText), &result));
    const std::vector<QueryRow> rows = QueryRowsOf(result);
    ASSERT_EQ(rows.size(), 2u);
    const Fields& h1 = rows[1].fields;
    EXPECT_EQ(h1.at("F25"), "C1");
    EXPECT_EQ(h1.at("F29"), "20260102");
    EXPECT_EQ(h1.at("F30"), "090001");
    EXPECT_EQ(h1.at("F33"), "2");
    EXPECT_EQ(rows[0].fields.at("F29"), "");
    ASSERT_EQ(rows[1].details.size(), 1u);
    EXPECT_EQ(rows[1].details[0].at("F0"), "5");
    EXPECT_EQ(rows[1].details[0].at("F17"), "2");
  }
  EXPECT_TRUE(record.m_records.empty()) << "the history lists keep no order records";
}

// Every attribute of the lists is optional: no row is dropped for a missing one; the detailed
// history reads all that the plain one reads.
TEST(FutOrderQueriesTest, AnswerTablesHoldOnlyOptionalEntries) {
  std::vector<std::string> plain, detailed;
  for (const TradeSrvAnswerEntry* e = CefQueryHisOrderListReq::AnswerTable(); e->pszName; ++e)
    plain.push_back(e->pszName);
  for (const TradeSrvAnswerEntry* e = CefQueryHisOrderDetailReq::AnswerTable(); e->pszName; ++e)
    detailed.push_back(e->pszName);
  ASSERT_GT(detailed.size(), plain.size());
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), detailed.begin()));
  for (const TradeSrvAnswerEntry* table :
       {CefQueryAllReq::AnswerTable(), CefQueryHisOrderListReq::AnswerTable(),
        CefQueryHisOrderDetailReq::AnswerTable()})
    for (const TradeSrvAnswerEntry* e = table; e->pszName; ++e)
      EXPECT_NE(e->nOptional, 0) << e->pszName;
}

}  // namespace futqueriestest
