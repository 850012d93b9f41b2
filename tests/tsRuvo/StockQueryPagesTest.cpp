// The stock query pages of balances, credit, gains, matches, payments, positions and the trade
// book, and the I-order pages: the forms they post, the
// factory's classes per command, and the result text and match records of sample answers.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvIOrderRecord.h"
#include "tsRuvo/TradeSrvMatchDetail.h"
#include "tsRuvo/TradeSrvMatchRecord.h"
#include "tsRuvo/TradeSrvOrderRecord.h"
#include "tsRuvo/TradeSrvPositionRecord.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/eBankBalance.h"
#include "tsRuvo/eCaveator.h"
#include "tsRuvo/eCaveatorGroup.h"
#include "tsRuvo/eCredit.h"
#include "tsRuvo/eGains.h"
#include "tsRuvo/eHisMatch.h"
#include "tsRuvo/eIExecute.h"
#include "tsRuvo/eIOrderCancel.h"
#include "tsRuvo/eIOrderMultiCancel.h"
#include "tsRuvo/eIOrderSet.h"
#include "tsRuvo/eIavg.h"
#include "tsRuvo/eMatch.h"
#include "tsRuvo/eQueryTrade.h"
#include "tsRuvo/eQueryTrade2.h"
#include "tsRuvo/ePayMoney2.h"
#include "tsRuvo/ePositionList.h"
#include "tsRuvo/ePositionlist.h"
#include "PageTestSupport.h"

namespace {

using namespace pagetest;

// Every case hands Prepare a signature, yet no expected list of names holds the signature fields,
// so a query page that began to sign its form would fail here. The names are compared as one
// joined text, which makes their order part of the check and not just their presence.
TEST(StockQueryPagesTest, PagesPostOneRecordWithoutSignature) {
  StockAccounts acc;
  struct Case {
    const char* what;
    std::function<std::unique_ptr<CTradeSrvRequest>()> make;
    int level;
    bool twoAccounts;
    std::string page;
    std::string names;
  };
  // The level decides on the password: the single-account and eMatch cases at level 1 expect
  // kAuthPw, those at levels 0 and 2 only kAuth. With two accounts the pages differ. eMatch and
  // eQueryTrade2 still send the account block, while eHisMatch, ePositionlist and eQueryTrade send
  // the bare parameters, so a change to shared form code has to keep both behaviours.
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
      {"eQueryTrade, two accounts send no block",
       [] { return std::make_unique<eQueryTrade>(); }, 2, true, "eQueryTrade.aspx", PNames(3)},
      {"eQueryTrade2, several accounts", [] { return std::make_unique<eQueryTrade2>(); }, 2, true,
       "eQueryTrade2.aspx", Join({kAuth, PNames(3)})},
  };
  const CTradeSrvSignature sig = Signature();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto request = c.make();
    TradeSrvParamRecords records = {Numbered(3)};
    CTradeSrvResult result;
    ASSERT_TRUE(request->Prepare(c.level, "http://127.0.0.1/",
                                 c.twoAccounts ? acc.Two() : acc.One(), &sig, records, &result));
    EXPECT_EQ(request->GetUrl(), "http://127.0.0.1/" + c.page);
    const Pairs form = SplitForm(request->GetParams());
    EXPECT_EQ(Names(form), c.names);
    // The parameter names count from zero, so p2 is the last of the three. Checking its value as
    // well as the names shows that the values were not shifted against their names.
    EXPECT_EQ(ValueOf(form, "p2"), "v2");
  }
}

// The factory fills the list with raw pointers and returns how many requests it made. The test
// takes them over in unique_ptrs, so a caller of the factory has to release what it gets. Some
// commands share a class, such as 4 and 23 for eMatch, and two commands make a pair of requests
// whose order counts.
TEST(StockQueryPagesTest, FactoryMakesTheClassOfEachCommand) {
  struct Case {
    int command;
    std::string page;
    std::function<bool(CTradeSrvRequest*)> is;
  };
  // ePositionlist and ePositionList are two classes whose names, and page names, differ only in
  // the case of one letter: commands 37 and 38 make the first, 42 the second. The page name is
  // therefore compared with its case, and the cast checks the class on its own.
  const std::vector<Case> cases = {
      {4, "eMatch.aspx", [](auto* r) { return !!dynamic_cast<eMatch*>(r); }},
      {23, "eMatch.aspx", [](auto* r) { return !!dynamic_cast<eMatch*>(r); }},
      {9, "eHisMatch.aspx", [](auto* r) { return !!dynamic_cast<eHisMatch*>(r); }},
      {41, "eHisMatch.aspx", [](auto* r) { return !!dynamic_cast<eHisMatch*>(r); }},
      {19, "eBankBalance.aspx",
       [](auto* r) {
         // Commands 19 and 40 give the same class and the same page, so neither the cast nor the
         // page name tells them apart. ReadsMovements does: true for 19, false for 40.
         auto* b = dynamic_cast<eBankBalance*>(r);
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
      {22, "eQueryTrade.aspx", [](auto* r) { return !!dynamic_cast<eQueryTrade*>(r); }},
      {49, "eQueryTrade2.aspx", [](auto* r) { return !!dynamic_cast<eQueryTrade2*>(r); }},
  };
  for (const Case& c : cases) {
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(1, 2, c.command, list, {}), 1) << c.command;
    ASSERT_EQ(list.size(), 1u);
    std::unique_ptr<CTradeSrvRequest> made(list[0]);
    EXPECT_EQ(made->GetPageName(), c.page);
    EXPECT_TRUE(c.is(made.get())) << c.command;
  }
  // Commands 7 and 36 post the credit summary first, then the position details, into one result.
  for (int command : {7, 36}) {
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(1, 2, command, list, {}), 1);
    ASSERT_EQ(list.size(), 2u);
    // Both requests are owned before the first check on them, so a failing assertion further down
    // still releases the two.
    std::unique_ptr<CTradeSrvRequest> credit(list[0]), positions(list[1]);
    EXPECT_TRUE(dynamic_cast<eCredit*>(credit.get()));
    EXPECT_TRUE(dynamic_cast<ePositionlist*>(positions.get()));
    // Both answers go into the same result on purpose. The credit page writes a Summary and the
    // position page writes Records, and the second parse must leave the first one's part in place,
    // so both texts are looked for after the two parses.
    CTradeSrvResult result;
    ASSERT_TRUE(credit->ParseResultAnswer(Answer("<Row Info0='c'/>"), &result));
    ASSERT_TRUE(positions->ParseResultAnswer(Answer("<Row StockID='2330'/>"), &result));
    const std::string text = result.WriteXmlText();
    EXPECT_NE(text.find("<Summary F0='c'"), std::string::npos) << text;
    EXPECT_NE(text.find("F2='2330'"), std::string::npos) << text;
  }
}

// An optional entry lets a row lack the attribute without failing the answer, which the sparse
// sample rows of the later tests rely on. eBankBalance is asked through two objects because its
// table is read per object, for command 19 and for 40.
TEST(StockQueryPagesTest, AnswerTablesHoldOnlyOptionalEntries) {
  eBankBalance movements(19), balances(40);
  for (const TradeSrvAnswerEntry* table :
       {movements.AnswerTable(), balances.AnswerTable(), eCredit::AnswerTable(),
        eGains::AnswerTable(), eHisMatch::AnswerTable(), eMatch::AnswerTable(),
        ePayMoney2::AnswerTable(), ePositionlist::AnswerTable(), ePositionList::AnswerTable()}) {
    int entries = 0;
    // The table has no length; an entry with a null name ends it. A table without that last entry
    // would be read past its end.
    for (const TradeSrvAnswerEntry* e = table; e->pszName; ++e, ++entries)
      EXPECT_NE(e->nOptional, 0) << e->pszName;
    // An empty table would pass the loop without a single check, so the count has to be above
    // zero.
    EXPECT_GT(entries, 0);
  }
}

// Rows are sorted by date and then time, latest first: b of 20240103, then c at 100000, then a at
// 093000. The side letters become codes, B to 1 and OS to 6, and an unknown X becomes empty. The
// amount is price times quantity, 10.5 * 1000 = 10500.00, and 0.00 when both are missing. A time
// with milliseconds, 090000123, is cut to 090000.
TEST(StockQueryPagesTest, MatchHistoryComesNewestFirstWithSideTimeAndAmount) {
  CTradeSrvResult result;
  eHisMatch his;
  ASSERT_TRUE(his.ParseResultAnswer(
      Answer("<Row OrderNo='a' TDate='20240102' MatchTime='093000' BS='B' Price='10.5'"
             " Qmatched='1000'/>"
             "<Row OrderNo='b' TDate='20240103' MatchTime='090000123' BS='X'/>"
             "<Row OrderNo='c' TDate='20240102' MatchTime='100000' BS='OS'/>"),
      &result));
  // The whole text is compared, so the order of the fields counts too. F3, F8 and F7 are worked
  // out from the row and come after the fields copied from it, which is why the numbers do not run
  // in sequence.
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
  // The holder is declared before the result that points to it, so it is destroyed after it. It
  // has to be attached before the parse, because the match records are made while the rows are
  // read.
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
  // The two rows agree to the second and differ only in milliseconds: 093015123 gives 093015.123
  // and comes before 093015, which counts as 093015.000. The amount is 580 * 2000 = 1160000.00,
  // side S gives 2, and the conditions IOC and ROD give 2 and 0 in F19.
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
  ASSERT_EQ(record.m_records.size(), 2u);
  using R = CTradeSrvMatchRecord;
  // The holder keeps pointers to the base class, so the cast also proves that eMatch made match
  // records. They stand in the order of the written rows, newest first.
  auto* newer = dynamic_cast<R*>(record.m_records[0]);
  auto* older = dynamic_cast<R*>(record.m_records[1]);
  ASSERT_TRUE(newer && older);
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
  ASSERT_EQ(record.m_keys.size(), 1u);
  EXPECT_EQ(record.m_keys.begin()->second, older);
  // The holder also remembers the last match as numbers, the date as 20240102 and the time as
  // 93015.0. The leading zero of 093015 is lost in the number, and the milliseconds of the newer
  // match do not enter it.
  EXPECT_EQ(record.m_nLastDate, 20240102);
  EXPECT_DOUBLE_EQ(record.m_dLastTime, 93015.0);
}

// F10 holds at most the first six digits of the time. F20 needs six or nine digits: six get .000,
// nine are split before the last three, and with seven or four digits it stays empty instead of
// showing a guessed time. In F19 FOK is 1 and IOC is 2, while a missing or empty condition gives
// 99, which keeps it apart from ROD's 0.
TEST(StockQueryPagesTest, MatchTimesAndConditionsAsTheRowGivesThem) {
  struct Case {
    std::string attributes;
    std::string f10, f19, f20;
  };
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
    EXPECT_NE(text.find("F10='" + c.f10 + "' F19='" + c.f19 + "' F20='" + c.f20 + "'"),
              std::string::npos)
        << text;
  }
}

TEST(StockQueryPagesTest, BalanceCreditGainsAndNoticesWriteTheirFragments) {
  {
    CTradeSrvResult result;
    eBankBalance movements(19);
    // The creation time is split at its blank into F2 and F3. The second row's 202401020930 has no
    // blank and leaves both fields empty, but the row itself is still written.
    ASSERT_TRUE(movements.ParseResultAnswer(
        Answer("<Row AID='A1' Amount='5' CreateTime='20240102 093000'/>"
               "<Row AID='A2' CreateTime='202401020930'/>"),
        &result));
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
    // The same class under command 40 reads another table: the bank account lands in F3 and the
    // record has four fields instead of the nine that command 19 writes.
    ASSERT_TRUE(balances.ParseResultAnswer(Answer("<Row AID='A1' BankAccount='99'/>"), &result));
    EXPECT_EQ(result.WriteXmlText(),
              kHead + "<Records><Record F0='A1' F1='' F2='' F3='99'  /></Records>" + kTail);
  }
  {
    CTradeSrvResult one, two;
    eCredit credit;
    // Info0 to Info4 map to F0 to F4, and the ones the row lacks are written empty. A summary is
    // made from a single row only.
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
    // The side goes through the code conversion, MB to 3 and the unknown X to empty, and F7 is
    // written last for that reason. An unknown side does not drop the row.
    ASSERT_TRUE(gains.ParseResultAnswer(Answer("<Row BS='X' Benefit='7'/><Row BS='MB'/>"),
                                        &result));
    const std::string text = result.WriteXmlText();
    EXPECT_NE(text.find("F14='7' F15='' F7=''  />"), std::string::npos) << text;
    EXPECT_NE(text.find("F14='' F15='' F7='3'  />"), std::string::npos) << text;
    EXPECT_EQ(text, kHead +
                        "<Records><Record F0='' F1='' F2='' F3='' F4='' F5='' F6='' F8='' F9='' "
                        "F10='' F11='' F12='' F13='' F14='7' F15='' F7=''  /><Record F0='' F1='' "
                        "F2='' F3='' F4='' F5='' F6='' F8='' F9='' F10='' F11='' F12='' F13='' "
                        "F14='' F15='' F7='3'  /></Records>" +
                        kTail);
  }
  // The two lambdas have different types, and a braced list in a range-for needs one type for its
  // elements. The unary plus turns each into a plain function pointer, and the spelled-out return
  // type makes those two pointers the same type.
  for (auto make : {+[]() -> std::unique_ptr<CTradeSrvRequest> {
                      return std::make_unique<eCaveator>();
                    },
                    +[]() -> std::unique_ptr<CTradeSrvRequest> {
                      return std::make_unique<eCaveatorGroup>();
                    }}) {
    auto page = make();
    CTradeSrvResult result, none;
    ASSERT_TRUE(page->ParseResultAnswer(Answer("<N Id='1'/>"), &result));
    // The notice pages have no field table: the content of Data is written out again as XML under
    // Info, which is why the single quotes of the answer come back as double quotes.
    EXPECT_EQ(result.WriteXmlText(), kHead + "<Info><Data><N Id=\"1\"/></Data></Info>" + kTail);
    // A result without a Data element is a failure for the notice pages, with code 8200. The row
    // pages accept the same shape as an answer without rows, so this check must not move into code
    // that both use.
    EXPECT_FALSE(page->ParseResultAnswer("<Result/>", &none));
    EXPECT_EQ(none.GetCode(), 8200);
  }
}

// These pages copy the attribute texts as they are: -5 stays -5, and no number is read or
// formatted. Attribute names have to match exactly, including their case, as with refPrice.
TEST(StockQueryPagesTest, PaymentsAndPositionsPassTheServersTexts) {
  {
    CTradeSrvResult result;
    ePayMoney2 pay;
    ASSERT_TRUE(pay.ParseResultAnswer(Answer("<Row TDate='20240102'/><Row NetPay='-5'/>"),
                                      &result));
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
    EXPECT_NE(text.find("F11='' F12='3' F13='' F14='9'"), std::string::npos) << text;
    EXPECT_NE(text.find("F27='7'  /><Record F0=''"), std::string::npos) << text;
    EXPECT_NE(text.find("F13='2'"), std::string::npos) << text;
    // Every one of the 28 fields, in table order, set or empty.
    auto record = [](std::map<int, std::string> set) {
      std::string r = "<Record ";
      for (int f = 0; f < 28; ++f) r += "F" + std::to_string(f) + "='" + set[f] + "' ";
      return r + " />";
    };
    EXPECT_EQ(text, kHead + "<Records>" + record({{12, "3"}, {14, "9"}, {27, "7"}}) +
                        record({{13, "2"}}) + "</Records>" + kTail);
  }
  {
    CTradeSrvResult result;
    ePositionList positions;
    ASSERT_TRUE(positions.ParseResultAnswer(Answer("<Row AID='A1' DBQty='4' CRAmount='1.5'/>"),
                                            &result));
    EXPECT_EQ(result.WriteXmlText(),
              kHead +
                  "<Records><Record F0='' F1='A1' F2='' F3='' F4='' F5='' F6='' F7='' F8='' "
                  "F9='1.5' F10='' F11='' F12='' F13='' F14='4'  /></Records>" +
                  kTail);
  }
}

// A missing Data element and a Data element without rows both count as a good answer. The result
// then has no Records element at all, not an empty one, so readers of the text have to cope with
// its absence.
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
    EXPECT_EQ(history.WriteXmlText().find("Records"), std::string::npos);
    EXPECT_EQ(payments.WriteXmlText().find("Records"), std::string::npos);
  }
}

// Knows the lot size of 2330 alone, 1000 shares. For another symbol it returns 0 and leaves the
// found flag as it was, so a caller that reads the flag has to clear it before the call. The flag
// pointer may be null.
struct ThousandLots : ITradeSrvObjectAccess {
  int GetLotSize(const char* symbol, int* found) override {
    if (std::string(symbol) != "2330") return 0;
    if (found) *found = 1;
    return 1000;
  }
  std::string GetName() override { return "test"; }
};

// A trade book answer: matches, orders and positions, each element's rows out of order.
const std::string kTradeBook =
    "<?xml version='1.0'?><Result ServerTime='20240102 093000'>"
    "<Data Type='1'>"
    "<Row AID='A1' TDate='20240102' MatchTime='090000' Price='12.5' Qmatched='3000' BS='S'"
    " OrderNo='N1' OMID='M1' Cond='IOC'/>"
    "<Row AID='A1' TDate='20240102' MatchTime='093015123' Price='1' Qmatched='2'/></Data>"
    "<Data Type='0'>"
    "<Row AID='A1' TDate='20240102' StockID='2330' OrderNo='N0' BS='B' Qoriginal='5000'"
    " Qcurrent='4000' Qmatched='1000' Qnext='3000' State='10' CanCancel='Y' CanModify='n'"
    " CanHigh='Y' RejectFlag='Y' Cond='FOK' IsPreOrder='y' CreateTime='20240102 090000'/>"
    "<Row AID='A1' OrderNo='N1' State='30' CreateTime='20240102 093000123'"
    " ConfirmTime='20240102 093001'>"
    "<Detail><Subrow Action='7' CreateTime='20240102 093002' Qcancel='1' OMID='M1'"
    " ConfirmTime='20240102 093003'/></Detail></Row></Data>"
    "<Data Type='2'>"
    "<Row AID='A1' StockID='2330' Qty0Info1='4000' Qty0Info2='2500' Qty0Info4='1000'"
    " Qty0Info5='2000' Qty3Info2='700' Qty2Info1='4000' Qty2Info4='1000' Qty2Info5='2000'"
    " Cost='9'/>"
    "<Row AID='A1' StockID='1101' Qty0Info1='1'/></Data>"
    "<Data Type='7'><Row AID='X'/></Data><Data><Row AID='Y'/></Data>"
    "</Result>";

// Both trade book pages read the same answer, and the checks on the variable later mark where they
// part: milliseconds, conditions, the reject flag and the lot split belong to eQueryTrade2 only.
// Code shared by the two pages has to keep the earlier one's empty fields empty.
TEST(StockQueryPagesTest, TradeBookBuildsTypedRecordsOfEachElement) {
  ThousandLots lots;
  for (bool later : {false, true}) {
    SCOPED_TRACE(later ? "eQueryTrade2" : "eQueryTrade");
    // The access has to be set during the parse, because the positions are split there: the values
    // checked further down are already regrouped although the access is gone by then.
    SetTradeSrvObjectAccess(&lots);
    CTradeSrvResultRecord record;
    CTradeSrvResult result;
    result.AttachResultRecord(&record);
    std::unique_ptr<CTradeSrvRequest> page;
    if (later)
      page = std::make_unique<eQueryTrade2>();
    else
      page = std::make_unique<eQueryTrade>();
    ASSERT_TRUE(page->ParseResultAnswer(kTradeBook, &result));
    SetTradeSrvObjectAccess(nullptr);
    // The trade book reaches the caller through the typed records alone; its rows are not written
    // into the result text.
    EXPECT_EQ(result.WriteXmlText().find("Records"), std::string::npos);
    // Matches, orders, positions in the order of their elements; unknown types skipped.
    ASSERT_EQ(record.m_records.size(), 6u);
    using M = CTradeSrvMatchRecord;
    using O = CTradeSrvOrderRecord;
    using P = CTradeSrvPositionRecord;
    // Within an element the rows are sorted again, so the match at 093015 comes before the one at
    // 090000, and order N1, created at 093000, before N0, created at 090000. The Kind field of a
    // record repeats the Type of its Data element: 1 for matches, 0 for orders, 2 for positions.
    auto* newerMatch = dynamic_cast<M*>(record.m_records[0]);
    auto* olderMatch = dynamic_cast<M*>(record.m_records[1]);
    auto* newerOrder = dynamic_cast<O*>(record.m_records[2]);
    auto* olderOrder = dynamic_cast<O*>(record.m_records[3]);
    auto* first = dynamic_cast<P*>(record.m_records[4]);
    auto* second = dynamic_cast<P*>(record.m_records[5]);
    ASSERT_TRUE(newerMatch && olderMatch && newerOrder && olderOrder && first && second);

    EXPECT_EQ(newerMatch->Field(M::MatchTime), "093015");
    EXPECT_EQ(newerMatch->Field(M::MatchTimeMs), later ? "093015.123" : "");
    EXPECT_EQ(olderMatch->Field(M::Kind), "1");
    // Price times quantity again, 12.5 * 3000 = 37500.00. The match date is taken from TDate.
    EXPECT_EQ(olderMatch->Field(M::Amount), "37500.00");
    EXPECT_EQ(olderMatch->Field(M::BS), "2");
    EXPECT_EQ(olderMatch->Field(M::MatchDate), "20240102");
    EXPECT_EQ(olderMatch->Field(M::MatchTimeMs), later ? "090000.000" : "");
    EXPECT_EQ(olderMatch->Field(M::Cond), later ? "2" : "");

    EXPECT_EQ(newerOrder->Field(O::OrderNo), "N1");
    EXPECT_EQ(newerOrder->Field(O::CreateTime), "093000");
    EXPECT_EQ(newerOrder->Field(O::CreateTimeMs), later ? "093000.123" : "");
    EXPECT_EQ(newerOrder->Field(O::ConfirmTime), "093001");
    // The detail list exists only for an order whose row has a Detail element. For the other order
    // GetDetails gives null and not an empty list, so callers have to test the pointer before they
    // walk the list.
    ASSERT_TRUE(newerOrder->GetDetails());
    ASSERT_EQ(newerOrder->GetDetails()->size(), 1u);
    auto* detail = dynamic_cast<CTradeSrvMatchDetail*>(newerOrder->GetDetails()->at(0));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->Text(1), "99");  // an unknown action
    EXPECT_EQ(detail->Text(3), "093002");
    EXPECT_EQ(detail->m_strQcancel, "1");
    EXPECT_EQ(detail->m_strOMID, "M1");
    EXPECT_EQ(detail->m_strCID, "");
    EXPECT_EQ(detail->m_strConfirmTime, "093003");
    EXPECT_EQ(olderOrder->GetDetails(), nullptr);

    EXPECT_EQ(olderOrder->Field(O::Kind), "0");
    EXPECT_EQ(olderOrder->Field(O::BS), "1");
    EXPECT_EQ(olderOrder->Field(O::Type), "1");
    EXPECT_EQ(olderOrder->Field(O::Qreduced), "2000");  // state below 30: original - next
    // The open rest is the current quantity less the matched one, 4000 - 1000 = 3000.
    EXPECT_EQ(olderOrder->Field(O::Qremain), "3000");
    // The earlier page never sets the third flag and never classes an order as rejected.
    EXPECT_EQ(olderOrder->Field(O::Flags), later ? "5" : "1");
    EXPECT_EQ(olderOrder->Field(O::StateFlag), later ? "2" : "0");
    EXPECT_EQ(olderOrder->Field(O::Cond), later ? "1" : "");
    EXPECT_EQ(olderOrder->Field(O::RejectFlag), later ? "Y" : "");
    EXPECT_EQ(olderOrder->Field(O::ConfirmDate), "");
    // Unlike eMatch, the trade book pages enter no keys and leave the last date at zero, although
    // their matches carry dates. Code that looks records up by key or goes on from the last match
    // finds nothing here after a trade book query.
    EXPECT_TRUE(record.m_keys.empty());
    EXPECT_EQ(record.m_nLastDate, 0);

    // Positions by symbol bytes: 1101 before 2330.
    EXPECT_EQ(first->Field(P::StockID), "1101");
    EXPECT_EQ(second->Field(P::Kind), "2");
    EXPECT_EQ(second->Field(P::Cost), "9");
    // Group 2 counts its fourth and fifth items the other way round from group 0: 4000 - 1000 +
    // 2000 = 5000, where group 0 with the same three numbers gives 4000 + 1000 - 2000 = 3000.
    EXPECT_EQ(second->Field(P::Group2 + P::Current), "5000");
    EXPECT_EQ(second->Field(P::Group0 + P::First), "4000");
    // The first quantities are not regrouped by either page: group 0 keeps its 4000, and group 3
    // stays empty because the row has no such attribute.
    EXPECT_EQ(second->Field(P::Group3 + P::First), "");
    if (later) {
      // Second quantities 2500 + 700 in lots of 1000; current 4000 + 1000 - 2000 over both.
      EXPECT_EQ(second->Field(P::Group0 + P::Second), "3000");
      EXPECT_EQ(second->Field(P::Group3 + P::Second), "200");
      EXPECT_EQ(second->Field(P::Group0 + P::Current), "3000");
      EXPECT_EQ(second->Field(P::Group3 + P::Current), "0");
      EXPECT_EQ(first->Field(P::Group0 + P::Current), "1");  // unit unknown: as computed
    } else {
      // The earlier page leaves the groups as the server gave them, even though the unit of 2330
      // was known during its parse.
      EXPECT_EQ(second->Field(P::Group0 + P::Second), "2500");
      EXPECT_EQ(second->Field(P::Group3 + P::Second), "700");
      EXPECT_EQ(second->Field(P::Group0 + P::Current), "3000");
    }
  }
}

// The split works out the current quantity over groups 0 and 3 and rounds whole lots down, not
// towards zero, so the odd rest stays from 0 to 999 even when the total is negative. Here 0 - 300
// = -300 becomes -1000 and 700, which add up to -300 again.
TEST(StockQueryPagesTest, OddLotRestOfAPositionStaysInRange) {
  ThousandLots lots;
  SetTradeSrvObjectAccess(&lots);
  using P = CTradeSrvPositionRecord;
  eQueryTrade2 page;
  P record;
  record.Field(P::StockID) = "2330";
  record.Field(P::Group0 + P::First) = "0";
  record.Field(P::Group3 + P::Fifth) = "300";  // current quantity -300
  SplitLotQuantities(&page, &record);
  EXPECT_EQ(record.Field(P::Group0 + P::Current), "-1000");
  EXPECT_EQ(record.Field(P::Group3 + P::Current), "700");
  // The fifth quantities are joined and split in the same way: 300 in all is less than a lot, so
  // group 0 gets 0 and group 3 keeps 300.
  EXPECT_EQ(record.Field(P::Group0 + P::Fifth), "0");
  EXPECT_EQ(record.Field(P::Group3 + P::Fifth), "300");
  P unknown;
  unknown.Field(P::StockID) = "9999";
  unknown.Field(P::Group0 + P::Second) = "2500";
  // The lot size of 9999 is unknown, so there is nothing to divide by and 2500 stays whole in
  // group 0.
  SplitLotQuantities(&page, &unknown);
  EXPECT_EQ(unknown.Field(P::Group0 + P::Second), "2500");
  SplitLotQuantities(nullptr, &record);  // nothing to do, no crash
  // Quantities at the end of the 64-bit range from a broken answer: no overflow, the rest still
  // in range and the whole lots a multiple of the unit.
  P huge;
  huge.Field(P::StockID) = "2330";
  // The current quantity adds the first and fourth items of both groups, four times the largest
  // 64-bit value, and the second quantity adds two of them. A plain signed sum would overflow,
  // which is undefined in C++.
  for (int group : {P::Group0, P::Group3})
    for (int offset : {P::First, P::Second, P::Fourth})
      huge.Field(group + offset) = "9223372036854775807";
  SplitLotQuantities(&page, &huge);
  for (int offset : {P::Current, P::Second}) {
    // stoll throws when a text does not fit into 64 bits, so reading the values back is itself a
    // check of their range.
    const long long whole = std::stoll(huge.Field(P::Group0 + offset));
    const long long rest = std::stoll(huge.Field(P::Group3 + offset));
    EXPECT_GT(whole, 0) << offset;
    EXPECT_EQ(whole % 1000, 0) << offset;
    EXPECT_TRUE(rest >= 0 && rest < 1000) << offset << ": " << rest;
  }
  SetTradeSrvObjectAccess(nullptr);

  // GetKeys replaces the content of the list it is given and returns the number of keys. The stale
  // entry has to vanish, also when the record has no stock and the answer is 0. The key is an
  // underscore followed by the stock.
  std::vector<std::string> keys = {"stale"};
  EXPECT_EQ(unknown.GetKeys(keys), 1);
  EXPECT_EQ(keys, std::vector<std::string>{"_9999"});
  P empty;
  EXPECT_EQ(empty.GetKeys(keys), 0);
  EXPECT_TRUE(keys.empty());
}

// The quantities lie at the ends of the 32-bit range, and their difference lies just outside it:
// 2147483647 - (-1) = 2147483648. The subtraction therefore has to be done in a wider type. An
// empty quantity counts as 0, so 0 - 7 gives -7.
TEST(StockQueryPagesTest, TradeBookOrderRemainderOfExtremeQuantities) {
  struct Case {
    const char *current, *matched, *remain;
  };
  for (const Case& c : {Case{"2147483647", "-1", "2147483648"},
                        Case{"-2147483648", "1", "-2147483649"}, Case{"", "7", "-7"}}) {
    SCOPED_TRACE(c.current);
    CTradeSrvResultRecord record;
    CTradeSrvResult result;
    result.AttachResultRecord(&record);
    eQueryTrade page;
    ASSERT_TRUE(page.ParseResultAnswer(std::string("<Result><Data Type='0'><Row Qcurrent='") +
                                           c.current + "' Qmatched='" + c.matched +
                                           "'/></Data></Result>",
                                       &result));
    ASSERT_EQ(record.m_records.size(), 1u);
    EXPECT_EQ(record.m_records[0]->Field(CTradeSrvOrderRecord::Qremain), c.remain);
  }
}

// With no holder attached the parse still succeeds, but the rows go nowhere. eMatch, in contrast,
// writes its rows into the text with or without a holder.
TEST(StockQueryPagesTest, TradeBookWithoutResultRecordWritesNothing) {
  CTradeSrvResult result;
  eQueryTrade2 page;
  ASSERT_TRUE(page.ParseResultAnswer(kTradeBook, &result));
  EXPECT_EQ(result.WriteXmlText().find("Record"), std::string::npos);
}

TEST(StockQueryPagesTest, IOrderPagesPostTheirFormsAndRewriteCodes) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  struct Case {
    const char* what;
    std::function<std::unique_ptr<CTradeSrvRequest>()> make;
    int level;
    TradeSrvParamRecords records;
    std::string names;
    std::string field, value;  // a rewritten value of the form
  };
  // The pages that act on I-orders sign their forms and send the password at level 0 too, where
  // the query pages leave it out; at level 2 it is dropped here as well. Codes become letters on
  // the way: side 3 gives MB, mode 1 gives F, an empty mode gives S, and the unknown 7 gives an
  // empty value. eIavg is a query and rewrites nothing.
  const std::vector<Case> cases = {
      {"eIOrderSet, side letters", [] { return std::make_unique<eIOrderSet>(); }, 0,
       {{"d0", "d1", "2", "0", "3", "2330", "5", "", "", "", "", "", "", "", "", "", "", "", ""}},
       Join({kAuthPw, kSig, PNames(19)}), "p4", "MB"},
      {"eIExecute, code 1", [] { return std::make_unique<eIExecute>(); }, 1,
       {{"x", "20240102", "1", "IO1"}}, Join({kAuthPw, kSig, PNames(4)}), "p2", "F"},
      {"eIExecute, code 7", [] { return std::make_unique<eIExecute>(); }, 1,
       {{"x", "20240102", "7", "IO1"}}, Join({kAuthPw, kSig, PNames(4)}), "p2", ""},
      {"eIExecute, empty code", [] { return std::make_unique<eIExecute>(); }, 2,
       {{"x", "20240102", "", "IO1"}}, Join({kAuth, kSig, PNames(4)}), "p2", "S"},
      {"eIOrderCancel", [] { return std::make_unique<eIOrderCancel>(); }, 1, {{"IO1", "1"}},
       Join({kAuthPw, kSig, PNames(2)}), "p1", "F"},
      {"eIOrderMultiCancel, a count and joined records",
       [] { return std::make_unique<eIOrderMultiCancel>(); }, 0,
       {{"20240102", "0", "IO1"}, {"20240102", "1", "IO2"}}, Join({kAuthPw, kSig, PNames(3)}),
       "p2", "20240102%7cF%7cIO2"},
      {"eIavg, a query", [] { return std::make_unique<eIavg>(); }, 0, {{"a", "b"}},
       Join({kAuth, PNames(2)}), "p1", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto request = c.make();
    // The case is const and Prepare gets a list it may change, so each run works on its own copy.
    TradeSrvParamRecords records = c.records;
    CTradeSrvResult result;
    ASSERT_TRUE(request->Prepare(c.level, "http://127.0.0.1/", acc.One(), &sig, records, &result));
    const Pairs form = SplitForm(request->GetParams());
    EXPECT_EQ(Names(form), c.names);
    std::string value = ValueOf(form, c.field);
    // The form values are compared as posted, still escaped, and the hex digits of an escape may
    // be in either case: %7C and %7c both mean the bar. Both sides are lowered before the
    // comparison. The cast to unsigned char is needed because tolower is undefined for negative
    // values.
    for (char& ch : value) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::string expected = c.value;
    for (char& ch : expected) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(value, expected);
  }
  for (auto [command, page] : std::vector<std::pair<int, std::string>>{
           {27, "eIOrderSet.aspx"}, {30, "eIExecute.aspx"}, {31, "eIOrderCancel.aspx"},
           {34, "eIOrderMultiCancel.aspx"}, {26, "eIavg.aspx"}}) {
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(1, 2, command, list, {}), 1) << command;
    std::unique_ptr<CTradeSrvRequest> made(list.at(0));
    EXPECT_EQ(made->GetPageName(), page);
  }
}

// PrepareRecord puts one record per parameter set into the caller's holder, and ParseResultAnswer
// later fills these same records from the answer's rows, matching them by position. The order of
// the PrepareRecord calls must therefore be the order in which the server answers.
TEST(StockQueryPagesTest, IOrderPagesKeepTheirIOrderRecords) {
  ThousandLots lots;
  StockAccounts acc;
  using R = CTradeSrvIOrderRecord;
  {
    SetTradeSrvObjectAccess(&lots);
    CTradeSrvResultRecord record;
    CTradeSrvResult result;
    result.AttachResultRecord(&record);
    eIOrderSet set;
    TradeSrvParamRecord lots2 = {"d0", "d1", "2", "0", "1", "2330", "5", "", "", "", "", "P",
                                 "0930", "x", "580", "9", "7", "30", "T"};
    set.PrepareRecord(lots2, acc.One(), &result);
    TradeSrvParamRecord pay5 = {"d0", "d1", "5", "0", "2", "2330", "5", "", "", "", "", "P"};
    set.PrepareRecord(pay5, acc.One(), &result);
    // The third parameter, 5 here and 2 in the record before, goes with a different reading: under
    // 5 the quantity stays 5 and the pay type P is kept, while under 2 the quantity is in lots, 5
    // * 1000 = 5000, and the pay type is left empty.
    TradeSrvParamRecord shortRecord = {"d0"};
    set.PrepareRecord(shortRecord, acc.One(), &result);  // a caller's error: read nothing past it
    SetTradeSrvObjectAccess(nullptr);
    // The conversion into shares happens in the kept record only. The caller's parameters still
    // say 5.
    EXPECT_EQ(lots2[6], "5");
    // Even the record that is too short gets its place in the holder. Without it, the records
    // after it would be matched with the wrong rows.
    ASSERT_EQ(record.m_records.size(), 3u);
    // The reference is taken before the parse and read again after it, which works because the
    // answer is written into the existing records and no new ones are made.
    const R& first = *dynamic_cast<R*>(record.m_records[0]);
    EXPECT_EQ(first.Field(R::AID), "A1");
    EXPECT_EQ(first.Field(R::Qoriginal), "5000");
    EXPECT_EQ(first.Field(R::BS), "1");
    EXPECT_EQ(first.Field(R::PayType), "");
    EXPECT_EQ(first.Field(R::TTime), "0930");
    EXPECT_EQ(first.Field(R::Exch), "T");
    const R& second = *dynamic_cast<R*>(record.m_records[1]);
    EXPECT_EQ(second.Field(R::Qoriginal), "5");
    EXPECT_EQ(second.Field(R::PayType), "P");
    // Four rows meet three records: the last row is still written to the text but has no record to
    // fill. A row without a mode gives 0, in the text and in the record.
    ASSERT_TRUE(set.ParseResultAnswer(
        Answer("<Row IOID='I1' Date='20240102' Mode='2'/><Row IOID='I2'/><Row/><Row/>"), &result));
    EXPECT_EQ(result.WriteXmlText(),
              kHead +
                  "<Records><Record F1='I1' F2='20240102' F0='2'  /><Record F1='I2' F2='' "
                  "F0='0'  /><Record F1='' F2='' F0='0'  /><Record F1='' F2='' F0='0'  />"
                  "</Records>" +
                  kTail);
    EXPECT_EQ(first.Field(R::Mode), "2");
    EXPECT_EQ(first.Field(R::IOID), "I1");
    EXPECT_EQ(first.Field(R::Date), "20240102");
    EXPECT_EQ(second.Field(R::Mode), "0");
    EXPECT_EQ(second.Field(R::IOID), "I2");
  }
  {
    CTradeSrvResultRecord record;
    CTradeSrvResult result;
    result.AttachResultRecord(&record);
    eIExecute execute;
    TradeSrvParamRecord r = {"x", "20240101", "0", "IO9"};
    execute.PrepareRecord(r, acc.One(), &result);
    ASSERT_TRUE(execute.ParseResultAnswer(Answer("<Row IOID='IO9' Date='20240102'/>"), &result));
    EXPECT_EQ(result.WriteXmlText(),
              kHead + "<Records><Record F1='IO9' F2='20240102' F0='0'  /></Records>" + kTail);
    // The answer's date replaces the prepared one, 20240101 by 20240102. eIExecute leaves the
    // account empty in its record, unlike eIOrderSet, although both are given one.
    const R& rec = *dynamic_cast<R*>(record.m_records.at(0));
    EXPECT_EQ(rec.Field(R::Mode), "0");
    EXPECT_EQ(rec.Field(R::Date), "20240102");
    EXPECT_EQ(rec.Field(R::AID), "");
  }
  {
    CTradeSrvResultRecord record;
    CTradeSrvResult result;
    result.AttachResultRecord(&record);
    eIOrderMultiCancel cancel;
    TradeSrvParamRecord a = {"20240101", "0", "IO1"}, b = {"20240101", "0", "IO2"};
    cancel.PrepareRecord(a, acc.One(), &result);
    cancel.PrepareRecord(b, acc.One(), &result);
    // The first row carries an error text, so its record takes that text only: it keeps its own
    // number IO1 and an empty mode, although the row says X and 3. The written text shows the
    // row's values with code 8200 in F0. In the second row the empty mode becomes 0 in the text.
    ASSERT_TRUE(cancel.ParseResultAnswer(
        Answer("<Row ErrMsg='gone' Mode='3' IOID='X' Date='D'/>"
               "<Row IOID='IO2' Date='20240102' Mode=''/>"),
        &result));
    EXPECT_EQ(result.WriteXmlText(),
              kHead +
                  "<Records><Record F1='' F2='gone' F4='X' F5='D' F0='8200' F3='3'  />"
                  "<Record F1='' F2='' F4='IO2' F5='20240102' F0='0' F3='0'  /></Records>" +
                  kTail);
    const R& failed = *dynamic_cast<R*>(record.m_records.at(0));
    EXPECT_EQ(failed.Field(R::ErrMsg), "gone");
    EXPECT_EQ(failed.Field(R::IOID), "IO1");
    EXPECT_EQ(failed.Field(R::Mode), "");
    const R& done = *dynamic_cast<R*>(record.m_records.at(1));
    EXPECT_EQ(done.Field(R::Mode), "");  // as answered
    EXPECT_EQ(done.Field(R::Date), "20240102");
  }
  {
    CTradeSrvResultRecord record;
    CTradeSrvResult result;
    result.AttachResultRecord(&record);
    eIOrderCancel cancel;
    eIavg avg;
    TradeSrvParamRecord r = {"IO1", "0"};
    cancel.PrepareRecord(r, acc.One(), &result);
    // eIOrderCancel keeps no record although a holder is attached, so its outcome can be read from
    // the result text alone.
    EXPECT_TRUE(record.m_records.empty());
    ASSERT_TRUE(cancel.ParseResultAnswer(Answer("<Row IOID='IO1' Mode='1'/>"), &result));
    EXPECT_EQ(result.WriteXmlText(),
              kHead + "<Records><Record F1='IO1' F2='' F0='1'  /></Records>" + kTail);
    EXPECT_TRUE(record.m_records.empty());
    // The second parse uses the same result, and its Records take the place of the cancel page's.
    // An error code in a row sets F0 to 8200 for that row only; the row after it gets 0, and the
    // parse as a whole still succeeds.
    ASSERT_TRUE(avg.ParseResultAnswer(Answer("<Row ErrCode='E1'/><Row/>"), &result));
    EXPECT_EQ(result.WriteXmlText(),
              kHead +
                  "<Records><Record F1='E1' F2='' F0='8200'  /><Record F1='' F2='' F0='0'  />"
                  "</Records>" +
                  kTail);
  }
}

}  // namespace
