// The stock pages: the form each page posts (parameter names in order, rewritten values), the
// result text each page writes for a sample answer, and the typed records they hand the caller.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvIOrderRecord.h"
#include "tsRuvo/TradeSrvLogMask.h"
#include "tsRuvo/TradeSrvMatchDetail.h"
#include "tsRuvo/TradeSrvOrderRecord.h"
#include "tsRuvo/TradeSrvParseSink.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/eAccountStatusHtm.h"
#include "tsRuvo/eCASignCheck.h"
#include "tsRuvo/eCAStatusCheck.h"
#include "tsRuvo/eIQuery.h"
#include "tsRuvo/eModifyOrder.h"
#include "tsRuvo/eMultiCancelOrder.h"
#include "tsRuvo/eMultiOrder.h"
#include "tsRuvo/eOrder.h"
#include "tsRuvo/eQueryAccountHtm.h"
#include "tsRuvo/eQueryAct.h"
#include "tsRuvo/eQueryAll.h"
#include "tsRuvo/eQueryHisOrder.h"
#include "PageTestSupport.h"

namespace {

using namespace pagetest;

TEST(StockPagesTest, EachPagePostsItsParametersInOrder) {
  StockAccounts acc;
  struct Case {
    const char* what;
    std::function<std::unique_ptr<CTradeSrvRequest>()> make;
    int level;
    bool twoAccounts;
    TradeSrvParamRecords records;
    std::string page;
    std::string names;
  };
  // The cases vary the password level, the number of accounts and the number of records. The multi
  // pages join each record into one parameter behind p0, so two records give p0 to p2.
  // eCASignCheck posts four values whatever records it is given.
  const std::vector<Case> cases = {
      {"eOrder, level 0 still sends the password",
       [] { return std::make_unique<eOrder>(); },
       0,
       false,
       {Numbered(13)},
       "eOrder.aspx",
       Join({kAuthPw, kSig, PNames(13)})},
      {"eOrder, level 2 sends none",
       [] { return std::make_unique<eOrder>(); },
       2,
       false,
       {Numbered(14)},
       "eOrder.aspx",
       Join({kAuth, kSig, PNames(14)})},
      {"eModifyOrder",
       [] { return std::make_unique<eModifyOrder>(); },
       1,
       false,
       {Numbered(17)},
       "eModifyOrder.aspx",
       Join({kAuthPw, kSig, PNames(17)})},
      {"eMultiOrder joins each record",
       [] { return std::make_unique<eMultiOrder>(); },
       1,
       true,
       {Numbered(13), Numbered(13)},
       "eMultiOrder.aspx",
       Join({kAuthPw, kSig, "p0,p1,p2"})},
      {"eMultiCancelOrder",
       [] { return std::make_unique<eMultiCancelOrder>(); },
       0,
       true,
       {Numbered(9)},
       "eMultiCancelOrder.aspx",
       Join({kAuthPw, kSig, "p0,p1"})},
      {"eCASignCheck sends four values only",
       [] { return std::make_unique<eCASignCheck>(); },
       1,
       false,
       {Numbered(3)},
       "eCASignCheck.aspx",
       "p0,p1,p2,p3"},
      {"eCAStatusCheck",
       [] { return std::make_unique<eCAStatusCheck>(); },
       1,
       false,
       {},
       "eCAStatusCheck.aspx",
       Join({kAuthPw, kSig})},
      {"eAccountStatusHtm",
       [] { return std::make_unique<eAccountStatusHtm>(); },
       2,
       false,
       {},
       "eAccountStatusHtm.aspx",
       kAuth},
      {"eQueryAccountHtm",
       [] { return std::make_unique<eQueryAccountHtm>(); },
       2,
       false,
       {},
       "eQueryAccountHtm.aspx",
       kAuth},
      {"eQueryAct puts u5 at p3",
       [] {
         // The page takes its users when it is made. Two record fields still give four parameters,
         // because the joined users must stand at p3 and the gap before it is filled.
         return std::make_unique<eQueryAct>(std::vector<std::string>{"x", "y"});
       },
       2,
       false,
       {Numbered(2)},
       "eQueryAct.aspx",
       Join({kAuth, PNames(4)})},
      {"eQueryAll, several accounts",
       [] { return std::make_unique<eQueryAll>(); },
       2,
       true,
       {Numbered(5)},
       "eQueryAll.aspx",
       Join({kAuth, PNames(5)})},
      {"eQueryHisOrder, several accounts send no block",
       [] { return std::make_unique<eQueryHisOrder>(32); },
       2,
       true,
       {Numbered(3)},
       "eQueryHisOrder.aspx",
       PNames(3)},
      {"eQueryHisOrder, one account",
       [] { return std::make_unique<eQueryHisOrder>(8); },
       2,
       false,
       {Numbered(3)},
       "eQueryHisOrder.aspx",
       Join({kAuth, PNames(3)})},
      {"eIQuery",
       [] { return std::make_unique<eIQuery>(); },
       2,
       true,
       {Numbered(2)},
       "eIQuery.aspx",
       Join({kAuth, PNames(2)})},
  };
  const CTradeSrvSignature sig = Signature();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto request = c.make();
    // Prepare rewrites records in place, so it works on a copy and the table stays as written.
    TradeSrvParamRecords records = c.records;
    CTradeSrvResult result;
    // The same signature is given to all pages. Those that use none, such as the queries, must
    // leave it out of their names.
    ASSERT_TRUE(request->Prepare(c.level, "http://127.0.0.1/",
                                 c.twoAccounts ? acc.Two() : acc.One(), &sig, records, &result));
    EXPECT_EQ(request->GetUrl(), "http://127.0.0.1/" + c.page);
    // Only names and their order are compared here; the values are checked further down.
    EXPECT_EQ(Names(SplitForm(request->GetParams())), c.names);
  }
}

TEST(StockPagesTest, FactoriesMakeThePageClassesOfTheirCommands) {
  struct Case {
    int market;
    int command;
    std::string page;
    std::function<bool(CTradeSrvRequest*)> is;
  };
  // A command number has meaning only together with its market: command 8 is eCASignCheck in
  // market 1 but eQueryHisOrder in market 2, and 10 and 12 differ in the same way.
  const std::vector<Case> cases = {
      {1, 8, "eCASignCheck.aspx", [](auto* r) { return !!dynamic_cast<eCASignCheck*>(r); }},
      {1, 9, "eCAStatusCheck.aspx", [](auto* r) { return !!dynamic_cast<eCAStatusCheck*>(r); }},
      {1, 10, "eAccountStatusHtm.aspx",
       [](auto* r) { return !!dynamic_cast<eAccountStatusHtm*>(r); }},
      {1, 11, "eQueryAccountHtm.aspx",
       [](auto* r) { return !!dynamic_cast<eQueryAccountHtm*>(r); }},
      {1, 12, "eQueryAct.aspx", [](auto* r) { return !!dynamic_cast<eQueryAct*>(r); }},
      {2, 1, "eOrder.aspx", [](auto* r) { return !!dynamic_cast<eOrder*>(r); }},
      {2, 50, "eModifyOrder.aspx", [](auto* r) { return !!dynamic_cast<eModifyOrder*>(r); }},
      {2, 10, "eMultiOrder.aspx", [](auto* r) { return !!dynamic_cast<eMultiOrder*>(r); }},
      {2, 12, "eMultiCancelOrder.aspx",
       [](auto* r) { return !!dynamic_cast<eMultiCancelOrder*>(r); }},
      {2, 45, "eQueryAll.aspx", [](auto* r) { return !!dynamic_cast<eQueryAll*>(r); }},
      {2, 28, "eIQuery.aspx", [](auto* r) { return !!dynamic_cast<eIQuery*>(r); }},
      {2, 8, "eQueryHisOrder.aspx",
       [](auto* r) {
         // Commands 8 and 33 share both page and class, so the page name cannot tell them apart.
         // The difference is whether the page was made to read details.
         auto* h = dynamic_cast<eQueryHisOrder*>(r);
         return h && !h->WithDetails();
       }},
      {2, 33, "eQueryHisOrder.aspx",
       [](auto* r) {
         auto* h = dynamic_cast<eQueryHisOrder*>(r);
         return h && h->WithDetails();
       }},
  };
  for (const Case& c : cases) {
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(1, c.market, c.command, list, {"u"}), 1) << c.command;
    // The list holds plain pointers and the caller must free them. Taking the pointer before the
    // size check keeps the page from leaking if that check ends the test, and at() throws instead
    // of reading past an empty list.
    std::unique_ptr<CTradeSrvRequest> made(list.at(0));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(made->GetPageName(), c.page);
    EXPECT_TRUE(c.is(made.get())) << c.market << "/" << c.command;
  }
}

TEST(StockPagesTest, PagesRewriteTheValuesTheBrokerReadsAsLetters) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  CTradeSrvResult result;
  {
    eOrder order;
    // Field 3 holds the side, where 4 is sent as MS. Field 13 is sent as the letter F for 1, while
    // the quantity in field 5 passes through unchanged.
    TradeSrvParamRecords records = {
        {"0", "0", "0", "4", "2330", "3", "0", "600", "", "C1", "", "", "0", "1"}};
    ASSERT_TRUE(order.Prepare(1, "h/", acc.One(), &sig, records, &result));
    const Pairs p = SplitForm(order.GetParams());
    EXPECT_EQ(ValueOf(p, "p3"), "MS");
    EXPECT_EQ(ValueOf(p, "p5"), "3");
    EXPECT_EQ(ValueOf(p, "p13"), "F");
  }
  {
    eCASignCheck check;
    TradeSrvParamRecords records;
    ASSERT_TRUE(check.Prepare(1, "h/", acc.Two(), &sig, records, &result));
    // The values come from the signature and not from the empty records, in the same order as CA0
    // to CA3 of the group text: s3, s0, s1, s4.
    EXPECT_EQ(check.GetParams(), "p0=s3&p1=s0&p2=s1&p3=s4");
    // Its four values are the signature: no log line shows them.
    EXPECT_EQ(FormatParamsForLog(check.GetParams(), check.GetUrl()), "p0=***&p1=***&p2=***&p3=***");
    // The log mask goes by the page name at the end of the URL, whatever path stands before it.
    // With ".bak" behind the name it is another page, and p0 is shown.
    EXPECT_EQ(FormatParamsForLog("p0=s3", "https://h/x/eCASignCheck.aspx"), "p0=***");
    EXPECT_EQ(FormatParamsForLog("p0=s3", "https://h/eCASignCheck.aspx.bak"), "p0=s3");
  }
  {
    // The users are joined by a comma, which is encoded as %2C; the split form keeps values
    // encoded.
    eQueryAct act({"9A", "9B"});
    TradeSrvParamRecords records = {{"a", "b"}};
    ASSERT_TRUE(act.Prepare(2, "h/", acc.One(), &sig, records, &result));
    EXPECT_EQ(ValueOf(SplitForm(act.GetParams()), "p3"), "9A%2C9B");
    eQueryAct none({});
    // The record brings its own fourth field, "d". It is replaced by the user list even though
    // that list is empty, so a caller cannot pass users through p3.
    records = {{"a", "b", "c", "d"}};
    ASSERT_TRUE(none.Prepare(2, "h/", acc.One(), &sig, records, &result));
    EXPECT_EQ(ValueOf(SplitForm(none.GetParams()), "p3"), "");
  }
  {
    eMultiOrder multi;
    // The fields are joined by a bar, encoded as %7C, after the side in field 4 has been rewritten
    // from 1 to B. The first record stands at p1.
    TradeSrvParamRecords records = {{"A1", "x", "0", "0", "1", "2330", "2", "0"}};
    ASSERT_TRUE(multi.Prepare(1, "h/", acc.Two(), &sig, records, &result));
    EXPECT_EQ(ValueOf(SplitForm(multi.GetParams()), "p1"), "A1%7Cx%7C0%7C0%7CB%7C2330%7C2%7C0");
  }
  struct QueryAllCase {
    std::string f0, f4, p0, p4;
  };
  // Both fields are read as numbers. In field 0 a 5 is sent as 1, "05" included, and 2 as empty
  // text. In field 4 the value 20 is kept, while 0 and the unreadable "x" are sent empty.
  for (const QueryAllCase& c : std::vector<QueryAllCase>{
           {"5", "0", "1", ""}, {"2", "20", "", "20"}, {"05", "x", "1", ""}}) {
    eQueryAll all;
    TradeSrvParamRecords records = {{c.f0, "a", "b", "c", c.f4}};
    ASSERT_TRUE(all.Prepare(2, "h/", acc.One(), &sig, records, &result));
    const Pairs p = SplitForm(all.GetParams());
    EXPECT_EQ(ValueOf(p, "p0"), c.p0) << c.f0;
    EXPECT_EQ(ValueOf(p, "p4"), c.p4) << c.f4;
  }
}

// Every entry of these pages' answer tables is optional: a row that lacks them is kept with
// empty values, never dropped.
TEST(StockPagesTest, AnswerTablesHoldOnlyOptionalEntries) {
  // The answer table of this page depends on the kind it was made with, so both kinds are checked.
  eQueryHisOrder his8(8), his32(32);
  for (const TradeSrvAnswerEntry* table :
       {eOrder::AnswerTable(), eModifyOrder::AnswerTable(), eMultiOrder::AnswerTable(),
        eMultiCancelOrder::AnswerTable(), eQueryAct::AnswerTable(), eQueryAll::AnswerTable(),
        his8.AnswerTable(), his32.AnswerTable(), eIQuery::AnswerTable(), eIQuery::DetailTable()}) {
    int entries = 0;
    // The loop runs to the entry with a null name. A table without that entry would be read past
    // its end.
    for (const TradeSrvAnswerEntry* e = table; e->pszName; ++e, ++entries)
      EXPECT_NE(e->nOptional, 0) << e->pszName;
    // An empty table would pass the loop without checking anything, so at least one entry is
    // required.
    EXPECT_GT(entries, 0);
  }
}

TEST(StockPagesTest, OrderPagesWriteTheirRowsAndCompleteTheOrderRecords) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  result.AttachResultRecord(&record);
  eOrder order;
  TradeSrvParamRecords records = {
      {"0", "0", "0", "1", "2330", "3", "0", "600", "", "C1", "", "", "0"},
      {"0", "0", "0", "2", "2317", "2", "0", "100", "", "", "", "", "1"}};
  // The single page sends one record; prepare the second as its own post would.
  TradeSrvParamRecord next = records[1];
  records.pop_back();
  ASSERT_TRUE(order.Prepare(1, "h/", acc.One(), &sig, records, &result));
  // PrepareRecord adds an order record to the attached result, so the result now holds two orders
  // for the answer rows to complete.
  order.PrepareRecord(next, acc.One(), &result);
  ASSERT_EQ(record.m_records.size(), 2u);
  auto* first = dynamic_cast<CTradeSrvOrderRecord*>(record.m_records[0]);
  auto* second = dynamic_cast<CTradeSrvOrderRecord*>(record.m_records[1]);
  ASSERT_TRUE(first && second);
  // The first order is counted in lots: 3 becomes 3 x 1000 = 3000. The second has 1 in field 12,
  // and its quantity 2 is kept as it is.
  EXPECT_EQ(first->Field(CTradeSrvOrderRecord::Qoriginal), "3000");
  EXPECT_EQ(second->Field(CTradeSrvOrderRecord::Qoriginal), "2");
  EXPECT_EQ(first->Field(CTradeSrvOrderRecord::BS), "1");
  EXPECT_EQ(first->Field(CTradeSrvOrderRecord::AID), "A1");

  // Row 1 has no "Code" (optional: accepted), row 2 a refusal and a lower-case pre-order flag,
  // and a third row has no order record to update.
  const std::string answer = Answer(
      "<Row OrderNo='N1' TDate='20240102' OID='O1' Mode='1' CreateTime='20240102 093015'"
      " UpdateTime='20240102 093016123' Qoriginal='3000' Qcurrent='3000' Qnext='0'"
      " Qmatched='1000' State='10' CanCancel='Y' CanModify='y' Price='600' PriceType='0'/>"
      "<Row OrderNo='N2' IsPreOrder='y' Code='E12' CodeMsg='A&amp;B'/>"
      "<Row OrderNo='N3' Type='0'/>");
  // Rows are matched to the order records by position, so the order of Prepare calls decides which
  // order a row completes.
  ASSERT_TRUE(order.ParseResultAnswer(answer, &result));
  // F5 is 1 for the rows without a code and 0 for the one with E12. F4 is the mode, 0 when absent.
  // The code message keeps its escaped ampersand.
  EXPECT_EQ(result.WriteXmlText(),
            kHead +
                "<Records><Record F1='N1' F2='20240102' F3='O1' F0='0' F4='1' F5='1' F6='' F7='' "
                " /><Record F1='N2' F2='' F3='' F0='1' F4='0' F5='0' F6='E12' F7='A&amp;B' "
                " /><Record F1='N3' F2='' F3='' F0='0' F4='0' F5='1' F6='' F7='' "
                " /></Records>" +
                kTail);
  using R = CTradeSrvOrderRecord;
  EXPECT_EQ(first->Field(R::OrderNo), "N1");
  EXPECT_EQ(first->Field(R::CreateDate), "20240102");
  // A time without milliseconds is filled up to .000; with them, 093016123 is split into
  // 093016.123.
  EXPECT_EQ(first->Field(R::CreateTimeMs), "093015.000");
  EXPECT_EQ(first->Field(R::CreateTime), "093015");
  EXPECT_EQ(first->Field(R::UpdateTimeMs), "093016.123");
  // The reduced quantity is Qoriginal less Qnext: 3000 - 0 = 3000.
  EXPECT_EQ(first->Field(R::Qreduced), "3000");
  // The flags add 1 for CanCancel and 2 for CanModify; the lower-case y counts as well, which
  // gives 3.
  EXPECT_EQ(first->Field(R::Flags), "3");
  // The remaining quantity is Qcurrent less Qmatched: 3000 - 1000 = 2000.
  EXPECT_EQ(first->Field(R::Qremain), "2000");
  EXPECT_EQ(first->Field(R::StateFlag), "0");
  EXPECT_EQ(second->Field(R::OrderNo), "N2");
  // The flag came as a lower-case y and still reads as a pre-order.
  EXPECT_EQ(second->Field(R::Type), "1");
  // Mode is not 1: the second order takes nothing more from its row.
  EXPECT_EQ(second->Field(R::Code), "");
  // The third row was written to the text but created no order record of its own.
  EXPECT_EQ(record.m_records.size(), 2u);
}

TEST(StockPagesTest, ChangeAndBatchPagesWriteTheirRows) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  {
    CTradeSrvResultRecord record;
    CTradeSrvResult result;
    result.AttachResultRecord(&record);
    eModifyOrder modify;
    TradeSrvParamRecords records = {{"1", "20240102", "0", "0", "O1", "N1", "2330", "2", "3", "2",
                                     "1", "1", "", "0", "610", "0", "2"}};
    ASSERT_TRUE(modify.Prepare(0, "h/", acc.One(), &sig, records, &result));
    const Pairs p = SplitForm(modify.GetParams());
    // Side 2 in field 7 is sent as S, and 2 in the last field as I.
    EXPECT_EQ(ValueOf(p, "p7"), "S");
    EXPECT_EQ(ValueOf(p, "p16"), "I");
    auto* order = dynamic_cast<CTradeSrvOrderRecord*>(record.m_records.at(0));
    ASSERT_TRUE(order);
    // The new quantity of 2 lots is kept in the order record as 2000.
    EXPECT_EQ(order->Field(CTradeSrvOrderRecord::Qcurrent), "2000");
    // The price 610 is in the input record all the same, so a page that copied it without looking
    // at the change kind would fail here.
    EXPECT_EQ(order->Field(CTradeSrvOrderRecord::Price), "");  // change kind 1 keeps no price
    EXPECT_EQ(order->Field(CTradeSrvOrderRecord::Cond), "");
    // No "Type": the pre-order flag comes from the order record.
    ASSERT_TRUE(modify.ParseResultAnswer(Answer("<Row OrderNo='N1' Mode='2'/>"), &result));
    EXPECT_EQ(result.WriteXmlText(),
              kHead +
                  "<Records><Record F1='N1' F2='' F3='' F0='1' F4='2' F5='1' F6='' F7='' "
                  " /></Records>" +
                  kTail);
  }
  {
    CTradeSrvResultRecord record;
    CTradeSrvResult result;
    result.AttachResultRecord(&record);
    eMultiOrder multi;
    TradeSrvParamRecords records = {{"A1", "", "0", "0", "1", "2330", "1", "0"},
                                    {"A2", "", "0", "0", "2", "2317", "2", "0"}};
    ASSERT_TRUE(multi.Prepare(1, "h/", acc.Two(), &sig, records, &result));
    // Each input record gets its own order record, in input order; the rows below rely on those
    // positions.
    ASSERT_EQ(record.m_records.size(), 2u);
    ASSERT_TRUE(multi.ParseResultAnswer(
        Answer("<Row ErrMsg='no money' OrderNo='X'/>"
               "<Row OrderNo='N2' TDate='20240102' OID='O2' Mode='1' Code='0'"
               " CreateTime='20240102 093015123' Qoriginal='2000' Qnext='500'/>"),
        &result));
    // A row with an error message but no error code is given 8200 in F0, while the good row has 0.
    // The failed row still shows its order number in the text.
    EXPECT_EQ(result.WriteXmlText(),
              kHead +
                  "<Records><Record F1='' F2='no money' F4='X' F5='' F6='' F0='8200' F3='0' "
                  "F7='0' F8='1' F9='' F10='' "
                  " /><Record F1='' F2='' F4='N2' F5='20240102' F6='O2' F0='0' F3='0' F7='1' "
                  "F8='1' F9='0' F10='' "
                  " /></Records>" +
                  kTail);
    using R = CTradeSrvOrderRecord;
    // A failed row leaves its message in the order record but not its order number, so no order
    // looks placed when it was not.
    const auto* failed = record.m_records[0];
    EXPECT_EQ(failed->Field(R::ErrMsg), "no money");
    EXPECT_EQ(failed->Field(R::OrderNo), "");
    const auto* placed = record.m_records[1];
    EXPECT_EQ(placed->Field(R::OrderNo), "N2");
    EXPECT_EQ(placed->Field(R::CreateTime), "093015");
    // The answer does carry milliseconds here, but the batch page keeps the time down to the
    // second.
    EXPECT_EQ(placed->Field(R::CreateTimeMs), "");
    // 2000 - 500 = 1500, the reduced quantity worked out as on the single page.
    EXPECT_EQ(placed->Field(R::Qreduced), "1500");
  }
  {
    // No result record is attached in this block: the page must write its rows even when there are
    // no order records to update.
    CTradeSrvResult result;
    eMultiCancelOrder cancel;
    TradeSrvParamRecords records = {{"A1", "20240102", "0", "0", "O1", "N1", "2330", "6", "1"}};
    ASSERT_TRUE(cancel.Prepare(1, "h/", acc.Two(), &sig, records, &result));
    // Side 6 is sent as OS; the other fields are joined unchanged.
    EXPECT_EQ(ValueOf(SplitForm(cancel.GetParams()), "p1"),
              "A1%7C20240102%7C0%7C0%7CO1%7CN1%7C2330%7COS%7C1");
    ASSERT_TRUE(cancel.ParseResultAnswer(Answer("<Row ErrCode='E1' Type='1'/>"), &result));
    // An error code without a message is enough to make the row a failure with 8200, and the code
    // itself is kept in F1.
    EXPECT_EQ(result.WriteXmlText(),
              kHead +
                  "<Records><Record F1='E1' F2='' F4='' F5='' F6='' F0='8200' F3='1' F7='0' "
                  "F8='1' F9='' F10='' "
                  " /></Records>" +
                  kTail);
  }
}

// The four order pages read their answers through one shared list of rows: each must still take
// every attribute it keeps from its own slot (a row moved to another slot, or a page given the
// other pages' last rows, shows here as a field taken from the wrong attribute or not at all).
TEST(StockPagesTest, OrderPagesTakeTheOrderStateOfAFullRow) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  // The quantities 5000, 4000, 3000 and 1500 all differ, so a value taken from a neighbouring
  // attribute cannot pass unnoticed.
  const std::string answer = Answer(
      "<Row OrderNo='N9' TDate='20240105' OID='O9' Mode='1' IsPreOrder='Y' Type='0'"
      " UpdateTime='20240105 101112345' CreateTime='20240105 090807123' TT='0' OT='0'"
      " Closed='N' BS='B' StockID='2330' Qoriginal='5000' Price='612.5' PriceType='2'"
      " Qcurrent='4000' Qnext='3000' Qmatched='1500' ConfirmTime='20240105 090808' Code='0'"
      " CodeMsg='ok' CanCancel='Y' CanModify='N' Source='W' PayType='P1' AvgPrice='611'"
      " State='20' StateMsg='part' PromoteBroker='B7' CID='C9'/>");
  struct Case {
    const char* name;
    std::function<std::unique_ptr<CTradeSrvRequest>()> make;
    TradeSrvAccountList accounts;
    TradeSrvParamRecord record;
    bool newOrder;  // the new-order pages take the whole state, the change pages a part
    bool withMs;    // the single pages keep the milliseconds of the times
  };
  const std::vector<Case> cases = {
      {"eOrder",
       [] { return std::make_unique<eOrder>(); },
       acc.One(),
       {"0", "0", "0", "1", "2330", "3", "0", "600", "", "", "", "", "0"},
       true,
       true},
      {"eMultiOrder",
       [] { return std::make_unique<eMultiOrder>(); },
       acc.Two(),
       {"A1", "", "0", "0", "1", "2330", "1", "0"},
       true,
       false},
      {"eModifyOrder",
       [] { return std::make_unique<eModifyOrder>(); },
       acc.One(),
       {"1", "20240102", "0", "0", "O1", "N1", "2330", "2", "3", "2", "1", "1", "", "0"},
       false,
       true},
      {"eMultiCancelOrder",
       [] { return std::make_unique<eMultiCancelOrder>(); },
       acc.Two(),
       {"A1", "20240102", "0", "0", "O1", "N1", "2330", "6", "1"},
       false,
       false},
  };
  using R = CTradeSrvOrderRecord;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTradeSrvResultRecord record;
    CTradeSrvResult result;
    result.AttachResultRecord(&record);
    const std::unique_ptr<CTradeSrvRequest> page = c.make();
    TradeSrvParamRecords records = {c.record};
    // Prepare has to come first, since it creates the order record which the single answer row
    // then fills.
    ASSERT_TRUE(page->Prepare(1, "h/", c.accounts, &sig, records, &result));
    ASSERT_TRUE(page->ParseResultAnswer(answer, &result));
    ASSERT_EQ(record.m_records.size(), 1u);
    const auto* order = dynamic_cast<const R*>(record.m_records[0]);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->Field(R::Mode), "1");
    EXPECT_EQ(order->Field(R::Type), "0");  // "Type" before "IsPreOrder"
    EXPECT_EQ(order->Field(R::Qcurrent), "4000");
    EXPECT_EQ(order->Field(R::Code), "0");
    EXPECT_EQ(order->Field(R::CodeMsg), "ok");
    EXPECT_EQ(order->Field(R::CreateDate), "20240105");
    EXPECT_EQ(order->Field(R::CreateTime), "090807");
    EXPECT_EQ(order->Field(R::UpdateDate), "20240105");
    EXPECT_EQ(order->Field(R::UpdateTime), "101112");
    // All pages get the same times with milliseconds. On the batch pages these two fields must
    // stay empty, while the plain times above are filled on all four.
    EXPECT_EQ(order->Field(R::CreateTimeMs), c.withMs ? "090807.123" : "");
    EXPECT_EQ(order->Field(R::UpdateTimeMs), c.withMs ? "101112.345" : "");
    // The checks below are for the pages placing new orders. The change pages are tested on the
    // common part only.
    if (!c.newOrder) continue;
    EXPECT_EQ(order->Field(R::OrderNo), "N9");
    EXPECT_EQ(order->Field(R::TDate), "20240105");
    EXPECT_EQ(order->Field(R::OID), "O9");
    EXPECT_EQ(order->Field(R::Qmatched), "1500");
    // 5000 - 3000 = 2000.
    EXPECT_EQ(order->Field(R::Qreduced), "2000");  // Qoriginal - Qnext below state 30
    // 4000 - 1500 = 2500.
    EXPECT_EQ(order->Field(R::Qremain), "2500");
    EXPECT_EQ(order->Field(R::Flags), "1");  // may cancel, may not modify
    EXPECT_EQ(order->Field(R::State), "20");
    EXPECT_EQ(order->Field(R::StateMsg), "part");
    EXPECT_EQ(order->Field(R::Source), "W");
    EXPECT_EQ(order->Field(R::PayType), "P1");
    EXPECT_EQ(order->Field(R::AvgPrice), "611");
    EXPECT_EQ(order->Field(R::PriceType), "2");
    EXPECT_EQ(order->Field(R::Price), "612.5");
    EXPECT_EQ(order->Field(R::CID), "C9");
    // The answer's broker is not taken: the order keeps the one it was sent with (none here).
    EXPECT_EQ(order->Field(R::PromoteBroker), "");
  }
}

// Stands in for the object lookup and reports a lot size of 500 for any symbol, a value that
// differs from the 1000 seen without a lookup. The found flag is optional for the caller.
struct LotSizes : ITradeSrvObjectAccess {
  int GetLotSize(const char*, int* found) override {
    if (found) *found = 1;
    return 500;
  }
  std::string GetName() override { return "t"; }
};

TEST(StockPagesTest, OrderQuantityInLotsUsesTheSymbolsLotSize) {
  LotSizes lots;
  // The lookup is registered globally by plain pointer to a local object. It is cleared again
  // before the first assertion that can leave the test, so later tests do not use a dead object.
  SetTradeSrvObjectAccess(&lots);
  StockAccounts acc;
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  result.AttachResultRecord(&record);
  eOrder order;
  TradeSrvParamRecord r = {"0", "2", "0", "1", "2330", "3", "0", "600", "", "", "", "", "0"};
  // Calling PrepareRecord directly builds the order record without a URL, signature or post.
  order.PrepareRecord(r, acc.One(), &result);
  TradeSrvParamRecord odd = {"0",   "5", "0", "1", "2330", "3", "0",
                             "600", "",  "",  "P", "T",    "0", "2"};
  order.PrepareRecord(odd, acc.One(), &result);
  SetTradeSrvObjectAccess(nullptr);
  ASSERT_EQ(record.m_records.size(), 2u);
  using R = CTradeSrvOrderRecord;
  // 3 lots x 500 = 1500.
  EXPECT_EQ(record.m_records[0]->Field(R::Qoriginal), "1500");
  // The lot size is available here too, but this record's quantity is not in lots, so 3 stays 3.
  EXPECT_EQ(record.m_records[1]->Field(R::Qoriginal), "3");
  // The broker and the payment type come from fields 10 and 11 of the record.
  EXPECT_EQ(record.m_records[1]->Field(R::PromoteBroker), "P");
  EXPECT_EQ(record.m_records[1]->Field(R::PayType), "T");
  EXPECT_EQ(record.m_records[1]->Field(R::Cond), "");
  // The rewrite to a letter is made in the caller's record itself.
  EXPECT_EQ(odd[13], "I");
}

TEST(StockPagesTest, OrderListSortsLatestFirstAndBuildsOrdersWithDetails) {
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  result.AttachResultRecord(&record);
  eQueryAll all;
  // The first row lacks "ConfirmTime" (written empty) and "CreateTime" (not written); the later
  // row comes first. The same order key twice: the key map keeps the row read last.
  const std::string answer = Answer(
      "<Row AID='A1' TT='0' StockID='2330' OrderNo='N1' TDate='20240102' BS='MS' State='97'"
      " RejectFlag='Y' Qoriginal='5000' Qnext='3000' Qcurrent='4000' Qmatched='1000'"
      " Cond='FOK' UpdateTime='20240102 100000'/>"
      "<Row AID='A1' TT='0' StockID='2330' OrderNo='N1' TDate='20240102' BS='bs' State='10'"
      " Qoriginal='5000' Qnext='3000' Qcurrent='4000' CreateTime='20240102 093015123'"
      " ConfirmTime='20240102 093016'>"
      "<Detail><Subrow Action='2' CreateTime='20240102 093020' Qmatched='1000' OMID='M1'/>"
      "<Subrow Action='31'/></Detail></Row>");
  ASSERT_TRUE(all.ParseResultAnswer(answer, &result));
  // The reduced quantity in F11 depends on the state. State 10 gives Qoriginal less Qnext, 5000 -
  // 3000 = 2000; state 97 gives Qoriginal less Qcurrent, 5000 - 4000 = 1000. The side MS is
  // written as 4 in F3, while the lower-case bs is not recognised and leaves F3 empty.
  EXPECT_EQ(
      result.WriteXmlText(),
      kHead +
          "<Records><Record F0='20240102' F1='0' F2='2330' F4='' F5='' F6='' F7='5000' F8='N1' "
          "F16='' F17='' F18='' F19='' F20='' F21='A1' F22='4000' F23='' F24='' F27='' F28='' "
          "F29='' F30='' F37='' F3='' F9='0' F10='' F11='2000' F12='0' F13='20240102' "
          "F14='093015' F34='093015.123' F15='0' F31='20240102' F32='093016' "
          "F36='093016.000' F33='99'  ><Detail F0='99' F1='20240102' F2='093020' F3='' F4='' "
          "F5='' F6='1000' F7='' F8='' F9='' F10=''  /><Detail F0='31' F3='' F4='' F5='' F6='' "
          "F7='' F8='' F9='' F10=''  /></Record>"
          "<Record F0='20240102' F1='0' F2='2330' F4='' F5='' F6='' F7='5000' F8='N1' F16='' "
          "F17='' F18='' F19='' F20='' F21='A1' F22='4000' F23='' F24='' F27='' F28='' F29='' "
          "F30='' F37='Y' F3='4' F9='0' F10='1000' F11='1000' F12='0' F15='2' F25='20240102' "
          "F26='100000' F35='100000.000' F31='' F32='' F36='' F33='1'  /></Records>" +
          kTail);
  ASSERT_EQ(record.m_records.size(), 2u);
  using R = CTradeSrvOrderRecord;
  auto* later = dynamic_cast<R*>(record.m_records[0]);
  auto* earlier = dynamic_cast<R*>(record.m_records[1]);
  // Both pointers are checked before use, as the sorted order decides which row stands at which
  // place.
  ASSERT_TRUE(later && earlier);
  ASSERT_TRUE(later->GetDetails());
  ASSERT_EQ(later->GetDetails()->size(), 2u);
  auto* detail = dynamic_cast<CTradeSrvMatchDetail*>(later->GetDetails()->at(0));
  ASSERT_TRUE(detail);
  // Action 2 is turned into 99 in the detail object just as in the text, while the second detail's
  // 31 is written unchanged.
  EXPECT_EQ(detail->m_strAction, "99");
  EXPECT_EQ(detail->m_strCreateTime, "093020");
  EXPECT_EQ(detail->m_strQmatched, "1000");
  EXPECT_EQ(detail->m_strOMID, "M1");
  // A row without a Detail element has a null list, not an empty one, so callers must test the
  // pointer before walking it.
  EXPECT_EQ(earlier->GetDetails(), nullptr);
  // The row without "CreateTime" keeps no creation time of the row before it.
  EXPECT_EQ(earlier->Field(R::CreateDate), "");
  EXPECT_EQ(earlier->Field(R::CreateTimeMs), "");
  EXPECT_EQ(earlier->Field(R::State), "97");
  // 4000 - 1000 = 3000.
  EXPECT_EQ(earlier->Field(R::Qremain), "3000");
  // The key joins account, TT, symbol, order number and trade date by underscores. Orders are
  // added after sorting, so the last one added, and therefore kept, is the older row.
  EXPECT_EQ(record.m_keys.at("A1_0_2330_N1_20240102"), earlier);
  // The latest date and time are noted as numbers. 100000 is the update time of the row written
  // second, later than any time in the first, so creation times alone would not give it.
  EXPECT_EQ(record.m_nLastDate, 20240102);
  EXPECT_DOUBLE_EQ(record.m_dLastTime, 100000.0);
}

TEST(StockPagesTest, OrderListKeepsTheServersOrderWhenAsked) {
  CTradeSrvResult result;
  eQueryAll all;
  // The 20 in field 4 asks for the server's order. The page remembers it from PrepareRecord, which
  // must therefore run before the answer is parsed.
  TradeSrvParamRecord r = {"0", "", "", "", "20"};
  all.PrepareRecord(r, {}, &result);
  ASSERT_TRUE(all.ParseResultAnswer(Answer("<Row OrderNo='1' CreateTime='20240101 090000'/>"
                                           "<Row OrderNo='2' CreateTime='20240102 090000'/>"),
                                    &result));
  const std::string text = result.WriteXmlText();
  // The older order stays in front, where the default sort would have put order 2 first.
  EXPECT_LT(text.find("F8='1'"), text.find("F8='2'"));
}

TEST(StockPagesTest, HistoryPagesWriteTheirTwoForms) {
  {
    CTradeSrvResult result;
    // Kind 8 writes no details. Its rows are sorted latest first, so order 2 comes before order 1
    // in the text below.
    eQueryHisOrder his(8);
    ASSERT_TRUE(his.ParseResultAnswer(
        Answer("<Row OrderNo='1' BS='B' State='95' Qoriginal='5' Qcurrent='2'"
               " CreateTime='20240101 090000'/><Row OrderNo='2' CreateTime='20240102 090000'/>"),
        &result));
    EXPECT_EQ(result.WriteXmlText(),
              kHead +
                  "<Records><Record F0='' F1='' F2='' F4='' F5='' F6='' F7='' F8='2' F9='' "
                  "F11='' F15='' F16='' F17='' F18='' F19='' F12='20240102' F13='090000' F3='' "
                  "F14='0' F10='0'  /><Record F0='' F1='' F2='' F4='' F5='' F6='' F7='5' F8='1' "
                  "F9='' F11='' F15='' F16='' F17='' F18='' F19='' F12='20240101' F13='090000' "
                  "F3='1' F14='1' F10='0'  /></Records>" +
                  kTail);
  }
  {
    CTradeSrvResult result;
    // Kind 32 has another field layout and adds the details.
    eQueryHisOrder his(32);
    ASSERT_TRUE(his.ParseResultAnswer(
        Answer("<Row OrderNo='1' Cond='I' State='50' Qoriginal='5' Qcurrent='2'>"
               "<Detail><Subrow Action='1' ConfirmTime='20240102 090001'/></Detail></Row>"),
        &result));
    EXPECT_EQ(result.WriteXmlText(),
              kHead +
                  "<Records><Record F0='' F1='' F2='' F5='' F6='' F8='' F9='5' F10='' F11='' "
                  "F12='1' F14='' F15='' F18='' F19='' F21='' F22='' F23='' F24='' F27='' "
                  "F7='' F20='0' F13='3' F16='' F17='' F28='2'  ><Detail F0='1' F3='' F4='' "
                  "F5='' F6='' F7='' F8='' F9='20240102' F10='090001'  /></Record></Records>" +
                  kTail);
  }
}

TEST(StockPagesTest, ConditionalOrderListBuildsIOrderRecords) {
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  result.AttachResultRecord(&record);
  eIQuery query;
  ASSERT_TRUE(query.ParseResultAnswer(
      Answer("<Row IOID='I1' AID='A1' BS='OB' ReachType='10' State='15' Qcurrent='7'"
             " Qmatched='2' CanExecute='Y' CreateTime='20240102 080000'>"
             "<Detail><Subrow Action='20'/><Subrow Action='21'/></Detail></Row>"),
      &result));
  const std::string text = result.WriteXmlText();
  // The side OB is written as 5. F12 adds up the permissions: 1 for cancel, 2 for execute, 4 for
  // suspend, so execute alone gives 2. Action 20 is written unchanged, 21 as 99.
  EXPECT_NE(text.find("F3='5' F10='2' F12='2' F13='20240102' F14='080000' F15='0' F30='1'  >"
                      "<Detail F0='20' F3='' F4='' F5='' F6=''  /><Detail F0='99' F3='' F4='' "
                      "F5='' F6=''  /></Record></Records>"),
            std::string::npos)
      << text;
  ASSERT_EQ(record.m_records.size(), 1u);
  const auto* order = dynamic_cast<CTradeSrvIOrderRecord*>(record.m_records[0]);
  ASSERT_TRUE(order);
  EXPECT_EQ(order->Field(CTradeSrvIOrderRecord::IOID), "I1");
  EXPECT_EQ(order->Field(CTradeSrvIOrderRecord::BS), "5");
  // The remaining quantity is Qcurrent less Qmatched: 7 - 2 = 5.
  EXPECT_EQ(order->Field(32), "5");
  EXPECT_EQ(order->Field(43), "1");
  EXPECT_EQ(order->GetCreateDate(), 20240102);
  // Unlike the order list, this page enters no keys, so its orders can be found only by walking
  // the records.
  EXPECT_TRUE(record.m_keys.empty());
}

// Every attribute of the conditional order list lands in its field, byte for byte: the table in
// its order (IOID three times), then the derived fields.
TEST(StockPagesTest, ConditionalOrderListWritesEveryAttribute) {
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  result.AttachResultRecord(&record);
  eIQuery query;
  ASSERT_TRUE(query.ParseResultAnswer(
      Answer("<Row EndDate='20240131' TT='0' StockID='2330' OT='0' PriceType='1' Price='580'"
             " Qoriginal='2000' IOID='I7' FromDate='20240102' Qcancel='0' StateMsg='Waiting'"
             " Source='API' CodeMsg='ok' AID='A1' Qcurrent='2000' PayType='P' AvgPrice='0'"
             " UpdateDate='20240102' UpdateTime='093000' Code='0' PromoteBroker='B'"
             " TTime='0930' ComparePrice='575' CompareQty='10' TQty='5' TSec='30' Exch='T'"
             " Date='20240103' Qfail='1' State='90' TargetTime='0931' BS='S' Qmatched='500'"
             " CanCancel='Y' CanExecute='n' CreateTime='20240102 080000123' CanSuspend='y'"
             " ReachType='1'/>"),
      &result));
  // Cancel and suspend are allowed and execute is not, so F12 is 1 + 4 = 5; the lower-case y and n
  // are understood. Compared with the test above, state 90 turns F15 to 1 and ReachType 1 turns
  // F30 to 0. The milliseconds of CreateTime are dropped.
  EXPECT_EQ(result.WriteXmlText(),
            kHead +
                "<Records><Record F0='20240131' F1='0' F2='2330' F4='0' F5='1' F6='580' "
                "F7='2000' F8='I7' F9='20240102' F11='0' F16='Waiting' F17='I7' F18='API' "
                "F19='ok' F20='I7' F21='A1' F22='2000' F23='P' F24='0' F25='20240102' "
                "F26='093000' F27='0' F28='B' F29='0930' F31='575' F32='10' F33='5' F34='30' "
                "F35='T' F36='20240103' F37='1' F38='90' F39='0931' F3='2' F10='500' F12='5' "
                "F13='20240102' F14='080000' F15='1' F30='0'  /></Records>" +
                kTail);
  ASSERT_EQ(record.m_records.size(), 1u);
  using R = CTradeSrvIOrderRecord;
  const auto* order = dynamic_cast<R*>(record.m_records[0]);
  ASSERT_TRUE(order);
  EXPECT_EQ(order->Field(R::AID), "A1");
  EXPECT_EQ(order->Field(R::Date), "20240103");
  EXPECT_EQ(order->Field(R::FromDate), "20240102");
  EXPECT_EQ(order->Field(R::EndDate), "20240131");
  EXPECT_EQ(order->Field(R::BS), "2");
  EXPECT_EQ(order->Field(R::Qfail), "1");
  EXPECT_EQ(order->Field(R::Qcancel), "0");
  EXPECT_EQ(order->Field(20), "5");
  EXPECT_EQ(order->Field(23), "1");
  EXPECT_EQ(order->Field(R::State), "90");
  // IOID is read into more than one place, so the order record carries it a second time.
  EXPECT_EQ(order->Field(R::IOID2), "I7");
  EXPECT_EQ(order->Field(31), "2000");
  // 2000 - 500 = 1500.
  EXPECT_EQ(order->Field(32), "1500");
  EXPECT_EQ(order->Field(R::TargetTime), "0931");
  EXPECT_EQ(order->Field(R::PromoteBroker), "B");
  EXPECT_EQ(order->Field(R::TTime), "0930");
  EXPECT_EQ(order->Field(43), "0");
  EXPECT_EQ(order->Field(R::Exch), "T");
  // The state is held twice as well and both copies must agree.
  EXPECT_EQ(order->Field(R::State2), "90");
  // These positions have no attribute to fill them and must stay empty, so that a shifted index
  // shows up here.
  for (int empty : {2, 3, 4, 16, 28, 38, 39}) EXPECT_EQ(order->Field(empty), "") << empty;
}

TEST(StockPagesTest, AccountPagesCopyTheirAnswerAsFragments) {
  {
    CTradeSrvResult result;
    eCAStatusCheck check;
    // The element with an empty Type is left out and the other two are copied with their
    // attributes.
    ASSERT_TRUE(check.ParseResultAnswer(
        Answer("<CA Type='1' Id='a'/><CA Type='' Id='b'/><CA Type='3' Id='c'/>"), &result));
    EXPECT_EQ(result.WriteXmlText(), kHead +
                                         "<Info><Data><CA Type=\"1\" Id=\"a\"/><CA Type=\"3\" "
                                         "Id=\"c\"/></Data></Info>" +
                                         kTail);
    CTradeSrvResult none;
    // With nothing to copy the page fails with 8200 instead of writing an empty Info block.
    EXPECT_FALSE(check.ParseResultAnswer(Answer(""), &none));
    EXPECT_EQ(none.GetCode(), 8200);
  }
  {
    CTradeSrvResult result;
    eCASignCheck sign;
    ASSERT_TRUE(sign.ParseResultAnswer(Answer("<R A='1'/>"), &result));
    EXPECT_EQ(result.WriteXmlText(), kHead + "<Info><Data><R A=\"1\"/></Data></Info>" + kTail);
    CTradeSrvResult none;
    // A Result without Data is a failure on this page, although the request base lets it through
    // to the page.
    EXPECT_FALSE(sign.ParseResultAnswer("<Result/>", &none));
    EXPECT_EQ(none.GetCode(), 8200);
  }
  {
    // The text goes unescaped into a CDATA section; a "]]>" in it cannot end the section.
    CTradeSrvResult result;
    eAccountStatusHtm page;
    // The closing mark is split between two sections, "]]" ending the first and ">" opening the
    // second. An XML reader joins them back to "a <b> ]]> c".
    ASSERT_TRUE(page.ParseResultAnswer(Answer("a &lt;b&gt; ]]> c"), &result));
    EXPECT_EQ(result.WriteXmlText(),
              kHead + "<Info><Data><![CDATA[a <b> ]]]]><![CDATA[> c]]></Data></Info>" + kTail);
  }
  {
    CTradeSrvResult result;
    eQueryAct act({});
    // Three attributes far apart in the table show that each keeps its own number: Type in F0, AID
    // in F3 and NetAmtCNY in F15, with the absent ones written empty in between.
    ASSERT_TRUE(act.ParseResultAnswer(Answer("<Row Type='1' AID='9' NetAmtCNY='5'/>"), &result));
    EXPECT_EQ(result.WriteXmlText(),
              kHead +
                  "<Records><Record F0='1' F1='' F2='' F3='9' F4='' F5='' F6='' F7='' F8='' "
                  "F9='' F10='' F11='' F12='' F13='' F14='' F15='5'  /></Records>" +
                  kTail);
  }
}

}  // namespace
