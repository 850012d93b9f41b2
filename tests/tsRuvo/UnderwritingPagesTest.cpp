// The underwriting pages: their forms (the action pages signed, with the password at levels 0
// and 1), the factory's commands, the list pages' records and the action pages' answer text.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/UnderwritingReqs.h"
#include "PageTestSupport.h"

namespace underwritingtest {

using namespace pagetest;

struct UnderwritingPage {
  int command;
  std::function<std::unique_ptr<CTradeSrvRequest>()> make;
  const char* page;
  bool action;
};

const std::vector<UnderwritingPage>& UnderwritingPages() {
  static const std::vector<UnderwritingPage> pages = {
      {1, [] { return std::make_unique<CeQueryUnderwritingReq>(); }, "eQueryUnderwriting.aspx",
       false},
      {2, [] { return std::make_unique<CeCancelUnderwritingReq>(); }, "eCancelUnderwriting.aspx",
       true},
      {3, [] { return std::make_unique<CeOrderUnderwritingReq>(); }, "eOrderUnderwriting.aspx",
       true},
      {4, [] { return std::make_unique<CeListUnderwritingReq>(); }, "eListUnderwriting.aspx",
       false},
  };
  return pages;
}

TEST(UnderwritingPagesTest, FormsByPageAndPasswordLevel) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  for (const UnderwritingPage& p : UnderwritingPages()) {
    for (int level : {0, 1, 2}) {
      SCOPED_TRACE(std::string(p.page) + " level " + std::to_string(level));
      auto request = p.make();
      TradeSrvParamRecords records = {{"2330", "1", "x"}};
      CTradeSrvResult result;
      ASSERT_TRUE(request->Prepare(level, "http://t/", acc.One(), &sig, records, &result));
      const bool password = level == 1 || (level == 0 && p.action);
      const Pairs form = SplitForm(request->GetParams());
      EXPECT_EQ(Names(form), Join({password ? kAuthPw : kAuth, p.action ? kSig : "", "p0,p1,p2"}));
      EXPECT_EQ(ValueOf(form, "p0"), "2330") << "the record goes unchanged";
      EXPECT_EQ(request->IsTradeRequest(), p.action ? 1 : 0);
      if (p.action) {
        EXPECT_EQ(request->GetApiName() + ".aspx", p.page);
      }
    }
  }
}

TEST(UnderwritingPagesTest, TheFactoryMakesCommandsOneToFourOnly) {
  for (const UnderwritingPage& p : UnderwritingPages()) {
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(1, 3, p.command, list, {}), 1) << p.command;
    ASSERT_EQ(list.size(), 1u);
    std::unique_ptr<CTradeSrvRequest> made(list[0]);
    EXPECT_EQ(made->GetPageName(), p.page);
  }
  for (int command : {0, 5}) {
    TradeSrvRequestList none;
    EXPECT_EQ(CreateTradeSrvRequests(1, 3, command, none, {}), 0) << command;
    EXPECT_TRUE(none.empty());
  }
}

TEST(UnderwritingPagesTest, ListRowsAndActionTexts) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  {
    CeListUnderwritingReq issues;
    TradeSrvParamRecords records = {{""}};
    CTradeSrvResult result;
    ASSERT_TRUE(issues.Prepare(1, "h/", acc.One(), &sig, records, &result));
    ASSERT_TRUE(issues.ParseResultAnswer(
        Answer("<Row StockID='6901' StockName='New' Price='50' Qty1='1000' Date6='20260110'/>"
               "<Row StockID='6902'/>"),
        &result));
    const auto rows = QueryRowsOf(result);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fields.at("F0"), "6901");
    EXPECT_EQ(rows[0].fields.at("F3"), "50");
    EXPECT_EQ(rows[0].fields.at("F5"), "1000");
    EXPECT_EQ(rows[0].fields.at("F13"), "20260110");
    EXPECT_EQ(rows[1].fields.at("F14"), "") << "a missing Broker is written empty";
    EXPECT_EQ(rows[1].fields.size(), 16u);
  }
  {
    CeQueryUnderwritingReq mine;
    TradeSrvParamRecords records = {{""}};
    CTradeSrvResult result;
    ASSERT_TRUE(mine.Prepare(1, "h/", acc.One(), &sig, records, &result));
    ASSERT_TRUE(mine.ParseResultAnswer(
        Answer("<Row StockID='6901' OID='U1' Status='1' CanCancel='Y' Date7='20260112'"
               " Broker='9A00' CancelQty='0'/>"),
        &result));
    const auto rows = QueryRowsOf(result);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fields.at("F4"), "U1");
    EXPECT_EQ(rows[0].fields.at("F9"), "Y");
    EXPECT_EQ(rows[0].fields.at("F21"), "20260112");
    EXPECT_EQ(rows[0].fields.at("F22"), "9A00");
    EXPECT_EQ(rows[0].fields.size(), 24u);
  }
  // The action pages hand the answer's text on whole; a "]]>" in it stays inside the section.
  struct Case {
    std::string answer;
    std::string records;
  };
  const std::vector<Case> cases = {
      {"<Result><Msg>ok</Msg></Result>", "<Info><Data><![CDATA[ok]]></Data></Info>"},
      {"<Result/>", "<Info><Data><![CDATA[]]></Data></Info>"},
      {"<Result><A>one</A><B>two<C>three</C></B></Result>",
       "<Info><Data><![CDATA[onetwothree]]></Data></Info>"},
      {"<Result><Msg>a]]&gt;b</Msg></Result>",
       "<Info><Data><![CDATA[a]]]]><![CDATA[>b]]></Data></Info>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    CeOrderUnderwritingReq order;
    TradeSrvParamRecords records = {{"6901", "1"}};
    CTradeSrvResult result;
    ASSERT_TRUE(order.Prepare(1, "h/", acc.One(), &sig, records, &result));
    ASSERT_TRUE(order.ParseResultAnswer(c.answer, &result));
    EXPECT_NE(result.WriteXmlText().find(c.records), std::string::npos) << result.WriteXmlText();
  }
}

}  // namespace underwritingtest
