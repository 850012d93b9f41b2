// The stock query pages of balances, credit, gains, matches, payments and positions: the forms they post, the
// factory's classes per command, and the result text and match records of sample answers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/exe/rivur/TradeSrvMatchRecord.h"
#include "server/exe/rivur/TradeSrvRequestFactory.h"
#include "server/exe/rivur/TradeSrvResult.h"
#include "server/exe/rivur/TradeSrvResultRecord.h"
#include "server/exe/rivur/eBankBalance.h"
#include "server/exe/rivur/eCaveator.h"
#include "server/exe/rivur/eCaveatorGroup.h"
#include "server/exe/rivur/eCredit.h"
#include "server/exe/rivur/eGains.h"
#include "server/exe/rivur/eHisMatch.h"
#include "server/exe/rivur/eMatch.h"
#include "server/exe/rivur/ePayMoney2.h"
#include "server/exe/rivur/ePositionList.h"
#include "server/exe/rivur/ePositionlist.h"
#include "PageTestSupport.h"

namespace {

using namespace pagetest;

// Prepare is given a valid pointer to a signature in each case, yet the expected field names never
// include one. The names are compared as a whole string, so a signature field, or any other extra
// field, fails the case.
TEST(StockQueryPagesTest, PagesPostOneRecordWithoutSignature) {
  StockAccounts acc;
  // One row of the table. The request is made by a function rather than held, so that each case
  // starts from a fresh object that no earlier Prepare has touched.
  struct Case {
    const char* what;
    std::function<std::unique_ptr<CTradeSrvRequest>()> make;
    int level;
    // Chooses between acc.Two() and acc.One() in the Prepare call. Pages differ here: with two
    // accounts eMatch still sends its account block, while eHisMatch and ePositionlist send the
    // parameters alone.
    bool twoAccounts;
    std::string page;
    std::string names;
  };
  // The expected block depends on level and page together. In these rows the password goes out at
  // level 1 and not at 0 or 2, and PNames(3) always ends the list because the loop passes one
  // record of three parameters.
  const std::vector<Case> cases = {
      {"eMatch, several accounts, password at level 1",
       [] { return std::make_unique<eMatch>(); }, 1, true, "eMatch.aspx", Join({kAuthPw, PNames(3)})},
      {"eMatch, level 0 sends no password",
       [] { return std::make_unique<eMatch>(); }, 0, false, "eMatch.aspx", Join({kAuth, PNames(3)})},
      {"eHisMatch", [] { return std::make_unique<eHisMatch>(); }, 2, false, "eHisMatch.aspx",
       Join({kAuth, PNames(3)})},
      {"eHisMatch, several accounts send no block",
       [] { return std::make_unique<eHisMatch>(); }, 2, true, "eHisMatch.aspx", PNames(3)},
      {"eBankBalance", [] { return std::make_unique<eBankBalance>(19); }, 1, false,
       "eBankBalance.aspx", Join({kAuthPw, PNames(3)})},
      {"eCredit", [] { return std::make_unique<eCredit>(); }, 2, false, "eCredit.aspx",
       Join({kAuth, PNames(3)})},
      {"eGains", [] { return std::make_unique<eGains>(); }, 2, false, "eGains.aspx",
       Join({kAuth, PNames(3)})},
      {"eCaveator", [] { return std::make_unique<eCaveator>(); }, 2, false, "eCaveator.aspx",
       Join({kAuth, PNames(3)})},
      {"eCaveatorGroup", [] { return std::make_unique<eCaveatorGroup>(); }, 2, false,
       "eCaveatorGroup.aspx", Join({kAuth, PNames(3)})},
      {"ePayMoney2", [] { return std::make_unique<ePayMoney2>(); }, 1, false, "ePayMoney2.aspx",
       Join({kAuthPw, PNames(3)})},
      {"ePositionlist, two accounts send no block",
       [] { return std::make_unique<ePositionlist>(); }, 1, true, "ePositionlist.aspx", PNames(3)},
      {"ePositionList", [] { return std::make_unique<ePositionList>(); }, 2, false,
       "ePositionList.aspx", Join({kAuth, PNames(3)})},
  };
  const CTradeSrvSignature sig = Signature();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto request = c.make();
    TradeSrvParamRecords records = {Numbered(3)};
    CTradeSrvResult result;
    // An assertion, not an expectation: the URL and form read below mean something only after
    // Prepare has succeeded. The trace set above names the failing case.
    ASSERT_TRUE(request->Prepare(c.level, "http://127.0.0.1/",
                                 c.twoAccounts ? acc.Two() : acc.One(), &sig, records, &result));
    EXPECT_EQ(request->GetUrl(), "http://127.0.0.1/" + c.page);
    const Pairs form = SplitForm(request->GetParams());
    EXPECT_EQ(Names(form), c.names);
    // The comparison of names says nothing about values, so one parameter is sampled to show that
    // names and values stay paired.
    EXPECT_EQ(ValueOf(form, "p2"), "v2");
  }
}

// Checks both the page name and the C++ class for each command number, since several commands
// share a page and two class names differ only in the case of one letter.
TEST(StockQueryPagesTest, FactoryMakesTheClassOfEachCommand) {
  struct Case {
    int command;
    std::string page;
    // Receives the base pointer and tells whether the object is of the wanted class. The generic
    // lambdas below take their parameter type from this signature.
    std::function<bool(CTradeSrvRequest*)> is;
  };
  // Commands 4 and 23, 9 and 41, and 37 and 38 make the same class in pairs. Commands 37 and 38
  // give ePositionlist but 42 gives ePositionList, so a slip in the letter case picks the wrong
  // page.
  const std::vector<Case> cases = {
      {4, "eMatch.aspx", [](auto* r) { return !!dynamic_cast<eMatch*>(r); }},
      {23, "eMatch.aspx", [](auto* r) { return !!dynamic_cast<eMatch*>(r); }},
      {9, "eHisMatch.aspx", [](auto* r) { return !!dynamic_cast<eHisMatch*>(r); }},
      {41, "eHisMatch.aspx", [](auto* r) { return !!dynamic_cast<eHisMatch*>(r); }},
      {19, "eBankBalance.aspx",
       [](auto* r) {
         auto* b = dynamic_cast<eBankBalance*>(r);
         // Commands 19 and 40 make the same class with the same page name, so only ReadsMovements
         // tells them apart. The null test comes first because the cast yields null for another
         // class.
         return b && b->ReadsMovements();
       }},
      {40, "eBankBalance.aspx",
       [](auto* r) {
         auto* b = dynamic_cast<eBankBalance*>(r);
         return b && !b->ReadsMovements();
       }},
      {21, "eCaveator.aspx", [](auto* r) { return !!dynamic_cast<eCaveator*>(r); }},
      {48, "eCaveatorGroup.aspx", [](auto* r) { return !!dynamic_cast<eCaveatorGroup*>(r); }},
      {25, "eGains.aspx", [](auto* r) { return !!dynamic_cast<eGains*>(r); }},
      {44, "ePayMoney2.aspx", [](auto* r) { return !!dynamic_cast<ePayMoney2*>(r); }},
      {37, "ePositionlist.aspx", [](auto* r) { return !!dynamic_cast<ePositionlist*>(r); }},
      {38, "ePositionlist.aspx", [](auto* r) { return !!dynamic_cast<ePositionlist*>(r); }},
      {42, "ePositionList.aspx", [](auto* r) { return !!dynamic_cast<ePositionList*>(r); }},
  };
  for (const Case& c : cases) {
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(1, 2, c.command, list, {}), 1) << c.command;
    // Must hold before list[0] is read. The 1 returned above is no count of requests: the
    // two-request commands further down return 1 as well.
    ASSERT_EQ(list.size(), 1u);
    // The list holds raw pointers; the test takes the object over here, so it is deleted at the
    // end of each pass.
    std::unique_ptr<CTradeSrvRequest> made(list[0]);
    EXPECT_EQ(made->GetPageName(), c.page);
    EXPECT_TRUE(c.is(made.get())) << c.command;
  }
  // Commands 7 and 36 post the credit summary first, then the position details, into one result.
  for (int command : {7, 36}) {
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(1, 2, command, list, {}), 1);
    // Two requests come from a single command, and their order in the list is part of the
    // contract: the casts below fail if the positions come before the credit.
    ASSERT_EQ(list.size(), 2u);
    std::unique_ptr<CTradeSrvRequest> credit(list[0]), positions(list[1]);
    EXPECT_TRUE(dynamic_cast<eCredit*>(credit.get()));
    EXPECT_TRUE(dynamic_cast<ePositionlist*>(positions.get()));
    // Shared by both parses on purpose. The second answer must add its record without wiping the
    // summary that the first one wrote.
    CTradeSrvResult result;
    ASSERT_TRUE(credit->ParseResultAnswer(Answer("<Row Info0='c'/>"), &result));
    ASSERT_TRUE(positions->ParseResultAnswer(Answer("<Row StockID='2330'/>"), &result));
    const std::string text = result.WriteXmlText();
    EXPECT_NE(text.find("<Summary F0='c'"), std::string::npos) << text;
    // StockID lands in F2 of the position record, while the credit's Info0 lands in F0 of the
    // summary, so the two searches cannot be met by the same answer.
    EXPECT_NE(text.find("F2='2330'"), std::string::npos) << text;
  }
}

// An entry that was not optional would go against the parsing tests below, whose rows leave out
// most attributes and still expect success with empty fields.
TEST(StockQueryPagesTest, AnswerTablesHoldOnlyOptionalEntries) {
  // The balance page is asked through objects because its table depends on the command given to
  // the constructor; the other tables are reached through the class alone.
  eBankBalance movements(19), balances(40);
  for (const TradeSrvAnswerEntry* table :
       {movements.AnswerTable(), balances.AnswerTable(), eCredit::AnswerTable(),
        eGains::AnswerTable(), eHisMatch::AnswerTable(), eMatch::AnswerTable(),
        ePayMoney2::AnswerTable(), ePositionlist::AnswerTable(), ePositionList::AnswerTable()}) {
    int entries = 0;
    // A table has no stored length: it ends at the entry whose name is null, and that entry must
    // be present or the walk runs past the array.
    for (const TradeSrvAnswerEntry* e = table; e->pszName; ++e, ++entries)
      EXPECT_NE(e->nOptional, 0) << e->pszName;
    // Without this count an empty table would pass, as the loop would then check nothing.
    EXPECT_GT(entries, 0);
  }
}

// Rows arrive as a, b, c and must leave as b, c, a. Date outranks time: b has the earliest time of
// day but the latest date, while c at 100000 precedes a at 093000 on the same date.
TEST(StockQueryPagesTest, MatchHistoryComesNewestFirstWithSideTimeAndAmount) {
  CTradeSrvResult result;
  eHisMatch his;
  ASSERT_TRUE(his.ParseResultAnswer(
      Answer("<Row OrderNo='a' TDate='20240102' MatchTime='093000' BS='B' Price='10.5'"
             " Qmatched='1000'/>"
             "<Row OrderNo='b' TDate='20240103' MatchTime='090000123' BS='X'/>"
             "<Row OrderNo='c' TDate='20240102' MatchTime='100000' BS='OS'/>"),
      &result));
  // F3, F8 and F7 are derived and follow the copied fields. Side B gives 1, OS gives 6 and the
  // unknown X gives an empty text; 090000123 is cut to 090000; 10.5 times 1000 gives 10500.00, and
  // a row without price and quantity gives 0.00.
  EXPECT_EQ(result.WriteXmlText(),
            kHead +
                "<Records><Record F0='20240103' F1='' F2='' F4='' F5='' F6='' F9='' F10='' "
                "F11='' F12='' F13='b' F14='' F3='' F8='090000' F7='0.00'  />"
                "<Record F0='20240102' F1='' F2='' F4='' F5='' F6='' F9='' F10='' F11='' "
                "F12='' F13='c' F14='' F3='6' F8='100000' F7='0.00'  />"
                "<Record F0='20240102' F1='' F2='' F4='' F5='10.5' F6='1000' F9='' F10='' "
                "F11='' F12='' F13='a' F14='' F3='1' F8='093000' F7='10500.00'  /></Records>" +
                kTail);
}

TEST(StockQueryPagesTest, TodaysMatchesFillMatchRecordsAndTheKeyMap) {
  // Declared before the result that is attached to it, so it is destroyed after that result and
  // the attached pointer stays valid for the result's whole life.
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  result.AttachResultRecord(&record);
  eMatch match;
  // Two matches of one order: the key map ends with the row read last, the older one.
  const std::string same =
      "AID='A1' TT='0' StockID='2330' OrderNo='N1' OMID='M1' TDate='20240102' BS='S'"
      " Price='580' Qmatched='2000' StockName='S' OID='O1' Source='W' CID='C' Fee='20' Tax='3'";
  ASSERT_TRUE(match.ParseResultAnswer(
      Answer("<Row " + same + " MatchTime='093015' Cond='ROD'/><Row " + same +
             " MatchTime='093015123' Cond='IOC'/>"),
      &result));
  // The row with 123 milliseconds comes out first although it was read second in the answer. 580
  // times 2000 gives F7 1160000.00, side S gives 2, IOC gives 2 and ROD gives 0 in F19, and a time
  // without milliseconds gets .000 in F20.
  EXPECT_EQ(result.WriteXmlText(),
            kHead +
                "<Records><Record F0='20240102' F1='0' F2='2330' F4='' F5='580' F6='2000' "
                "F8='N1' F11='20' F12='3' F13='A1' F14='O1' F15='M1' F16='S' F17='W' F18='C' "
                "F3='2' F7='1160000.00' F9='20240102' F10='093015' F19='2' "
                "F20='093015.123'  />"
                "<Record F0='20240102' F1='0' F2='2330' F4='' F5='580' F6='2000' F8='N1' "
                "F11='20' F12='3' F13='A1' F14='O1' F15='M1' F16='S' F17='W' F18='C' F3='2' "
                "F7='1160000.00' F9='20240102' F10='093015' F19='0' F20='093015.000'  />"
                "</Records>" +
                kTail);
  // The match records follow the newest-first order of the written text, not the order of the
  // answer. The size is asserted because both slots are read next.
  ASSERT_EQ(record.m_records.size(), 2u);
  using R = CTradeSrvMatchRecord;
  auto* newer = dynamic_cast<R*>(record.m_records[0]);
  auto* older = dynamic_cast<R*>(record.m_records[1]);
  ASSERT_TRUE(newer && older);
  // Match records have a numbering of their own: the account is field 1 here but F13 in the
  // written text, so the two sets of numbers must not be mixed.
  EXPECT_EQ(newer->Field(1), "A1");
  EXPECT_EQ(newer->Field(R::StockID), "2330");
  EXPECT_EQ(newer->Field(R::StockName), "S");
  EXPECT_EQ(newer->Field(R::BS), "2");
  EXPECT_EQ(newer->Field(R::Amount), "1160000.00");
  EXPECT_EQ(newer->Field(R::OrderNo), "N1");
  EXPECT_EQ(newer->Field(R::MatchDate), "20240102");
  EXPECT_EQ(newer->Field(R::MatchTime), "093015");
  EXPECT_EQ(newer->Field(R::Fee), "20");
  EXPECT_EQ(newer->Field(R::Tax), "3");
  EXPECT_EQ(newer->Field(R::OID), "O1");
  EXPECT_EQ(newer->Field(R::OMID), "M1");
  EXPECT_EQ(newer->Field(R::Source), "W");
  EXPECT_EQ(newer->Field(R::CID), "C");
  EXPECT_EQ(newer->Field(R::Cond), "2");
  EXPECT_EQ(newer->Field(R::MatchTimeMs), "093015.123");
  // Both rows carry the same order, so they share one key, and the entry for the newer match is
  // replaced by the older one.
  ASSERT_EQ(record.m_keys.size(), 1u);
  EXPECT_EQ(record.m_keys.begin()->second, older);
  EXPECT_EQ(record.m_nLastDate, 20240102);
  // The time is kept as a number, so 093015 loses its leading zero and becomes 93015.0; the 123
  // milliseconds of the newer match do not show in it.
  EXPECT_DOUBLE_EQ(record.m_dLastTime, 93015.0);
}

TEST(StockQueryPagesTest, MatchTimesAndConditionsAsTheRowGivesThem) {
  struct Case {
    std::string attributes;
    std::string f10, f19, f20;
  };
  // F10 takes at most the first six characters. F20 is filled for six or nine digits; seven or
  // four leave it empty, though F10 is still written. FOK gives 1, and a missing or empty
  // condition gives 99, which keeps it apart from ROD's 0.
  const std::vector<Case> cases = {
      {"MatchTime='093015123' Cond='IOC'", "093015", "2", "093015.123"},
      {"MatchTime='093015'", "093015", "99", "093015.000"},
      {"MatchTime='0930151' Cond='FOK'", "093015", "1", ""},
      {"MatchTime='0930' Cond=''", "0930", "99", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    CTradeSrvResult result;
    eMatch match;  // no result record: rows are written, no match record is made
    ASSERT_TRUE(match.ParseResultAnswer(Answer("<Row " + c.attributes + "/>"), &result));
    const std::string text = result.WriteXmlText();
    // The three fields stand side by side in the record, so one search with the closing quotes
    // checks each value exactly, including the empty ones.
    EXPECT_NE(text.find("F10='" + c.f10 + "' F19='" + c.f19 + "' F20='" + c.f20 + "'"),
              std::string::npos)
        << text;
  }
}

TEST(StockQueryPagesTest, BalanceCreditGainsAndNoticesWriteTheirFragments) {
  {
    CTradeSrvResult result;
    eBankBalance movements(19);
    ASSERT_TRUE(movements.ParseResultAnswer(
        Answer("<Row AID='A1' Amount='5' CreateTime='20240102 093000'/>"
               "<Row AID='A2' CreateTime='202401020930'/>"),
        &result));
    // CreateTime is split at its blank into F2 and F3. The second row has twelve digits and no
    // blank, so both parts stay empty and the row is still written.
    EXPECT_EQ(result.WriteXmlText(),
              kHead +
                  "<Records><Record F0='A1' F1='' F4='' F5='' F6='' F7='5' F8='' F2='20240102' "
                  "F3='093000'  /><Record F0='A2' F1='' F4='' F5='' F6='' F7='' F8='' F2='' "
                  "F3=''  /></Records>" +
                  kTail);
  }
  {
    CTradeSrvResult result;
    eBankBalance balances(40);
    ASSERT_TRUE(balances.ParseResultAnswer(Answer("<Row AID='A1' BankAccount='99'/>"), &result));
    // With command 40 the same class writes a shorter record of four fields, and F3 holds the bank
    // account instead of a time.
    EXPECT_EQ(result.WriteXmlText(),
              kHead + "<Records><Record F0='A1' F1='' F2='' F3='99'  /></Records>" + kTail);
  }
  {
    // Two results, because the same page object parses twice and the second check looks for the
    // absence of a summary that the first parse does write.
    CTradeSrvResult one, two;
    eCredit credit;
    ASSERT_TRUE(credit.ParseResultAnswer(Answer("<Row Info0='a' Info3='d'/>"), &one));
    EXPECT_EQ(one.WriteXmlText(),
              kHead + "<Summary F0='a' F1='' F2='' F3='d' F4=''  />" + kTail);
    // Two rows make no summary and no error.
    ASSERT_TRUE(credit.ParseResultAnswer(Answer("<Row Info0='a'/><Row Info0='b'/>"), &two));
    EXPECT_EQ(two.GetCode(), 0);
    EXPECT_EQ(two.WriteXmlText().find("Summary"), std::string::npos);
  }
  {
    CTradeSrvResult result;
    eGains gains;
    ASSERT_TRUE(gains.ParseResultAnswer(Answer("<Row BS='X' Benefit='7'/><Row BS='MB'/>"),
                                        &result));
    const std::string text = result.WriteXmlText();
    // F7 is the side, derived and therefore written last: X is unknown and gives an empty text,
    // while MB gives 3.
    EXPECT_NE(text.find("F14='7' F15='' F7=''  />"), std::string::npos) << text;
    EXPECT_NE(text.find("F14='' F15='' F7='3'  />"), std::string::npos) << text;
  }
  // The plus sign turns each lambda into a plain function pointer. Two lambdas have different
  // types, and the braced list needs one common type for the loop to compile.
  for (auto make : {+[]() -> std::unique_ptr<CTradeSrvRequest> {
                      return std::make_unique<eCaveator>();
                    },
                    +[]() -> std::unique_ptr<CTradeSrvRequest> {
                      return std::make_unique<eCaveatorGroup>();
                    }}) {
    auto page = make();
    CTradeSrvResult result, none;
    ASSERT_TRUE(page->ParseResultAnswer(Answer("<N Id='1'/>"), &result));
    // The notice pages have no records: the Data element is passed on whole inside Info. It is
    // written anew rather than copied as text, so the single quotes of the answer come out as
    // double quotes.
    EXPECT_EQ(result.WriteXmlText(), kHead + "<Info><Data><N Id=\"1\"/></Data></Info>" + kTail);
    // Here a bare Result is an error and leaves its code in the result, unlike the answers without
    // rows in the last test, which succeed.
    EXPECT_FALSE(page->ParseResultAnswer("<Result/>", &none));
    EXPECT_EQ(none.GetCode(), 8200);
  }
}

TEST(StockQueryPagesTest, PaymentsAndPositionsPassTheServersTexts) {
  {
    CTradeSrvResult result;
    ePayMoney2 pay;
    ASSERT_TRUE(pay.ParseResultAnswer(Answer("<Row TDate='20240102'/><Row NetPay='-5'/>"),
                                      &result));
    // Payments keep the order of the answer and their values stay text, so -5 is passed on
    // unchanged, and a missing attribute gives an empty field.
    EXPECT_EQ(result.WriteXmlText(),
              kHead +
                  "<Records><Record F0='20240102' F1='' F2='' F3=''  /><Record F0='' F1='' "
                  "F2='-5' F3=''  /></Records>" +
                  kTail);
  }
  {
    // "Retio" is the page's spelling; a "Ratio" leaves the field empty.
    CTradeSrvResult result;
    ePositionlist details;
    ASSERT_TRUE(details.ParseResultAnswer(
        Answer("<Row Ratio='1' refPrice='9' unfee2='3' DepositValue='7'/><Row Retio='2'/>"),
        &result));
    const std::string text = result.WriteXmlText();
    // Only the first row has unfee2, so this match belongs to it and shows that its Ratio of 1 did
    // not reach F13.
    EXPECT_NE(text.find("F11='' F12='3' F13='' F14='9'"), std::string::npos) << text;
    EXPECT_NE(text.find("F27='7'  /><Record F0=''"), std::string::npos) << text;
    // F13 is already known to be empty in the first record, so this value can come only from the
    // second row's Retio.
    EXPECT_NE(text.find("F13='2'"), std::string::npos) << text;
  }
  {
    CTradeSrvResult result;
    ePositionList positions;
    ASSERT_TRUE(positions.ParseResultAnswer(Answer("<Row AID='A1' DBQty='4' CRAmount='1.5'/>"),
                                            &result));
    // This page has its own layout, unlike that of ePositionlist: the account is in F1, CRAmount
    // in F9 and DBQty in F14. F0 stays empty because the row gives nothing for it.
    EXPECT_EQ(result.WriteXmlText(),
              kHead +
                  "<Records><Record F0='' F1='A1' F2='' F3='' F4='' F5='' F6='' F7='' F8='' "
                  "F9='1.5' F10='' F11='' F12='' F13='' F14='4'  /></Records>" +
                  kTail);
  }
}

// No rows is a normal answer, not a failure. It is tried both without a Data element and with a
// Data element that holds something other than rows.
TEST(StockQueryPagesTest, AnswerWithoutRowsWritesNoRecords) {
  for (const char* answer :
       {"<Result ServerTime='20240102 093000'/>",
        "<Result ServerTime='20240102 093000'><Data><Other/></Data></Result>"}) {
    SCOPED_TRACE(answer);
    CTradeSrvResult history, payments;
    eHisMatch his;
    ePayMoney2 pay;
    ASSERT_TRUE(his.ParseResultAnswer(answer, &history));
    ASSERT_TRUE(pay.ParseResultAnswer(answer, &payments));
    // The search is for the bare word, so even an empty Records element would fail the test.
    EXPECT_EQ(history.WriteXmlText().find("Records"), std::string::npos);
    EXPECT_EQ(payments.WriteXmlText().find("Records"), std::string::npos);
  }
}

}  // namespace
