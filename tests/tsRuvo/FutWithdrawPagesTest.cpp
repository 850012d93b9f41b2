// The futures and options withdrawal pages: who sends the password and the signature, the
// factory's commands, and the records each page writes for sample answers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/FutWithdrawReqs.h"
#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "PageTestSupport.h"

namespace futwithdrawtest {

using namespace pagetest;

struct WithdrawPage {
  const char* page;
  int command;
  std::function<std::unique_ptr<CTradeSrvRequest>()> make;
  bool action;  // apply or cancel
};

const std::vector<WithdrawPage>& WithdrawPages() {
  static const std::vector<WithdrawPage> pages = {
      {"efWithdrawAmount.aspx", 25, [] { return std::make_unique<CefWithdrawAmountReq>(); }, false},
      {"efWithdrawBankAccount.aspx", 29,
       [] { return std::make_unique<CefWithdrawBankAccountReq>(); }, false},
      {"efPayBankAccount.aspx", 35, [] { return std::make_unique<CefPayBankAccountReq>(); }, false},
      {"efWithdrawApply.aspx", 13, [] { return std::make_unique<CefWithdrawApplyReq>(); }, true},
      {"efWithdrawCancel.aspx", 14, [] { return std::make_unique<CefWithdrawCancelReq>(); }, true},
      {"efQueryWithdraw.aspx", 9, [] { return std::make_unique<CefQueryWithdrawReq>(); }, false},
      {"efQueryHisWithdraw.aspx", 28, [] { return std::make_unique<CefQueryHisWithdrawReq>(); },
       false},
  };
  return pages;
}

// Level 0: only apply and cancel send the password; level 1: all do; level 2: none. Only apply
// and cancel sign; all go to the query server.
TEST(FutWithdrawPagesTest, PasswordAndSignatureByPageAndLevel) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  for (const WithdrawPage& p : WithdrawPages()) {
    for (int level : {0, 1, 2}) {
      SCOPED_TRACE(std::string(p.page) + " level " + std::to_string(level));
      auto request = p.make();
      TradeSrvParamRecords records = {{"A1", "1000"}};
      CTradeSrvResult result;
      ASSERT_TRUE(request->Prepare(level, "http://q/", acc.One(), &sig, records, &result));
      EXPECT_EQ(request->GetUrl(), std::string("http://q/") + p.page);
      const bool password = level == 1 || (level == 0 && p.action);
      EXPECT_EQ(Names(SplitForm(request->GetParams())),
                Join({password ? kAuthPw : kAuth, p.action ? kSig : "", "p0,p1"}));
      EXPECT_EQ(request->IsTradeRequest(), 0);
    }
  }
}

TEST(FutWithdrawPagesTest, TheFactoryMakesThePagesOfTheirCommands) {
  for (const WithdrawPage& p : WithdrawPages()) {
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(4, 4, p.command, list, {}), 1) << p.command;
    ASSERT_EQ(list.size(), 1u);
    std::unique_ptr<CTradeSrvRequest> made(list[0]);
    EXPECT_EQ(made->GetPageName(), p.page) << p.command;
  }
}

TEST(FutWithdrawPagesTest, AnswersBecomeRecordsOfTheirPage) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  struct Case {
    std::function<std::unique_ptr<CTradeSrvRequest>()> make;
    std::string rows;
    std::vector<Fields> expected;
  };
  const std::string row =
      "<Row AID='A1' TDate='20260105' OID='W1' WD='1' Amount='5000' Currency='TWD' BankNo='812'"
      " BankAccount='00123' Status='0' Type='1' TTime='093000' CreateTime='20260105 093000123'"
      " CanModify='y' CID='C1' Source='API' Action='0' BankName='Bank'/>";
  const std::vector<Case> cases = {
      {[] { return std::make_unique<CefWithdrawAmountReq>(); },
       "<Row AID='A1' Amount='120000' Currency='TWD'/><Row AID='A2'/>",
       {{{"F0", "A1"}, {"F1", "120000"}, {"F2", "TWD"}},
        {{"F0", "A2"}, {"F1", ""}, {"F2", ""}}}},
      {[] { return std::make_unique<CefWithdrawBankAccountReq>(); },
       "<Row BankNo='812' BankAccount='00123' Currency='TWD' BankName='Bank' AID='A1' Amount='9'/>",
       {{{"F0", "812"}, {"F1", "00123"}, {"F2", "TWD"}, {"F3", "Bank"}, {"F4", "A1"}, {"F5", "9"}}}},
      {[] { return std::make_unique<CefPayBankAccountReq>(); },
       "<Row BankNo='812' BankAccount='00123' Currency='TWD' BankName='Bank' Amount='9'/>",
       {{{"F0", "812"}, {"F1", "00123"}, {"F2", "TWD"}, {"F3", "Bank"}, {"F4", "9"}}}},
      {[] { return std::make_unique<CefWithdrawApplyReq>(); },
       "<Row Code='0' Msg='accepted'/>",
       {{{"F0", "0"}, {"F1", "accepted"}}}},
      {[] { return std::make_unique<CefQueryWithdrawReq>(); },
       row + "<Row CreateTime='bad' CanModify='N'/>",
       {{{"F0", "A1"}, {"F1", "20260105"}, {"F2", "20260105"}, {"F3", "093000"}, {"F4", "W1"},
         {"F5", "1"}, {"F6", "5000"}, {"F7", "TWD"}, {"F8", "812"}, {"F9", "00123"},
         {"F10", "0"}, {"F11", "1"}, {"F12", "093000"}, {"F13", "1"}, {"F14", "C1"},
         {"F15", "API"}, {"F16", "0"}},
        {{"F0", ""}, {"F1", ""}, {"F2", ""}, {"F3", ""}, {"F4", ""}, {"F5", ""}, {"F6", ""},
         {"F7", ""}, {"F8", ""}, {"F9", ""}, {"F10", ""}, {"F11", ""}, {"F12", ""}, {"F13", "0"},
         {"F14", ""}, {"F15", ""}, {"F16", ""}}}},
      {[] { return std::make_unique<CefQueryHisWithdrawReq>(); },
       row,
       {{{"F0", "A1"}, {"F1", "20260105"}, {"F2", "20260105"}, {"F3", "093000"}, {"F4", "W1"},
         {"F5", "1"}, {"F6", "5000"}, {"F7", "TWD"}, {"F8", "812"}, {"F9", "00123"},
         {"F10", "0"}, {"F11", "1"}, {"F12", "093000"}, {"F13", "1"}, {"F14", "Bank"},
         {"F15", "0"}, {"F16", "C1"}, {"F17", "API"}}}},
  };
  for (const Case& c : cases) {
    auto request = c.make();
    SCOPED_TRACE(request->GetPageName());
    TradeSrvParamRecords records = {{"A1"}};
    CTradeSrvResult result;
    ASSERT_TRUE(request->Prepare(1, "h/", acc.One(), &sig, records, &result));
    ASSERT_TRUE(request->ParseResultAnswer(Answer(c.rows), &result));
    std::vector<Fields> got;
    for (const QueryRow& r : QueryRowsOf(result)) got.push_back(r.fields);
    EXPECT_EQ(got, c.expected);
  }
  // No rows: a success with no records.
  CefQueryWithdrawReq empty;
  TradeSrvParamRecords records = {{"A1"}};
  CTradeSrvResult result;
  ASSERT_TRUE(empty.Prepare(1, "h/", acc.One(), &sig, records, &result));
  ASSERT_TRUE(empty.ParseResultAnswer(Answer(""), &result));
  EXPECT_TRUE(QueryRowsOf(result).empty());
  EXPECT_EQ(result.GetCode(), 0);
}

}  // namespace futwithdrawtest
