// The futures and options account statements: the factory's classes, the text pages that pass
// the answer's text on whole, and the row pages with the servers' own numbered attributes.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/efEquityReq.h"
#include "tsRuvo/efHisEquityReq.h"
#include "tsRuvo/efMarginpressReq.h"
#include "tsRuvo/efQueryMarginReq.h"
#include "tsRuvo/efTransListReq.h"
#include "tsRuvo/efTransTextReq.h"
#include "tsRuvo/efmergeTransReq.h"
#include "PageRowsSupport.h"
#include "PageTestSupport.h"

namespace futaccttest {

using namespace pagetest;
using namespace pagerows;

// Gives every request class a plain function of the same signature, so that a table can hold the
// expected class as a function pointer. A null request yields false, and a class derived from T
// would pass too.
template <class T>
bool IsA(CTradeSrvRequest* r) {
  return dynamic_cast<T*>(r) != nullptr;
}

// Each command goes through the same path: the factory makes the request, Prepare fills it from
// one account and one record, and the URL, the form's field names and the request's flags are then
// read back.
TEST(FutAccountPagesTest, TheFactoryMakesTheStatementsOfTheirCommands) {
  struct Case {
    int command;
    bool (*is)(CTradeSrvRequest*);
    const char* page;
  };
  // Commands 42 and 27 post to the same page, so only the class check tells them apart: one passes
  // the answer's text on, the other turns it into rows.
  const std::vector<Case> cases = {
      {8, &IsA<CefEquityReq>, "efEquity.aspx"},
      {12, &IsA<CefmergeTransReq>, "efmergeTrans.aspx"},
      {42, &IsA<CefTransTextReq>, "efTrans.aspx"},
      {27, &IsA<CefTransListReq>, "efTrans.aspx"},
      {22, &IsA<CefHisEquityReq>, "efHisEquity.aspx"},
      {23, &IsA<CefMarginpressReq>, "efMarginpress.aspx"},
      {41, &IsA<CefQueryMarginReq>, "efQueryMargin.aspx"},
  };
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(8, 4, c.command, list, {}), 1);
    // The list holds plain pointers, so the test takes ownership here to free the request at the
    // end of each pass.
    std::unique_ptr<CTradeSrvRequest> made(list.at(0));
    EXPECT_TRUE(c.is(made.get()));
    TradeSrvParamRecords records = {Numbered(1)};
    CTradeSrvResult result;
    ASSERT_TRUE(made->Prepare(1, "http://q/", acc.One(), &sig, records, &result));
    EXPECT_EQ(made->GetUrl(), std::string("http://q/") + c.page);
    EXPECT_EQ(Names(SplitForm(made->GetParams())), Join({kAuthPw, PNames(1)}));
    // One check for three flags: the sum is 0 when the statement is no trade, carries no signature
    // and takes no joined accounts, although a signature was handed to Prepare.
    EXPECT_EQ(made->IsTradeRequest() + made->HasCASignature() + made->IsMultiAccount(), 0);
  }
}

// The text of the answer element as one CDATA block, read back as the same text; a "]]>" in it
// does not end the block early.
TEST(FutAccountPagesTest, TextPagesPassTheAnswersTextOnWhole) {
  struct Case {
    const char* what;
    std::string answer;
    std::string text;
  };
  // The texts of neighbouring elements are joined with nothing between them, and the blank before
  // "Margin" is kept. In the second case a CDATA block holding "a" is followed by the escaped text
  // "]]>b", so the whole reads "a]]>b".
  const std::vector<Case> cases = {
      {"the text of every element", Answer("<Line>Equity 100</Line><Line> Margin 5</Line>"),
       "Equity 100 Margin 5"},
      {"a CDATA end inside", Answer("<![CDATA[a]]>]]&gt;b"), "a]]>b"},
      {"no text", "<Result><Data/></Result>", ""},
  };
  // Makers instead of objects, so each case starts with a fresh page and all three classes are
  // held to the same answers.
  std::vector<std::function<std::unique_ptr<CTradeSrvRequest>()>> pages = {
      [] { return std::make_unique<CefEquityReq>(); },
      [] { return std::make_unique<CefmergeTransReq>(); },
      [] { return std::make_unique<CefTransTextReq>(); }};
  for (const auto& make : pages) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      auto page = make();
      CTradeSrvResult result;
      ASSERT_TRUE(page->ParseResultAnswer(c.answer, &result));
      pugi::xml_document doc;
      ASSERT_TRUE(doc.load_string(result.WriteXmlText().c_str())) << result.WriteXmlText();
      const pugi::xml_node data = doc.child("Result").child("Data").child("Info").child("Data");
      // The inner Data element is there even when the answer has no text.
      ASSERT_TRUE(data);
      std::string text;
      // A CDATA block cannot contain "]]>", so such a text has to be spread over more than one
      // node. Joining the values of all children gives the original text whatever the split.
      for (pugi::xml_node part : data.children()) text += part.value();
      EXPECT_EQ(text, c.text);
      // The text pages put their answer in the result as text alone and add no rows.
      EXPECT_TRUE(RowsOf(result).empty());
    }
  }
}

TEST(FutAccountPagesTest, RowPagesPutTheServersNumberedAmountsOneFieldOn) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<CTradeSrvRequest>()> make;
    std::string row;
    Fields expected;
    std::size_t count;
  };
  // Where named attributes fill F0 and F1, the server's numbers move up by one: after Date and
  // Currency, its F1 is written as F2 and its F11 as F12. The transactions keep their numbers,
  // since only TDate stands before F1, and their F3 is a side turned into a code, "OS" to "6".
  const std::vector<Case> cases = {
      {"equity by day", [] { return std::make_unique<CefHisEquityReq>(); },
       "<Row Date='20260105' Currency='NTD' F1='a' F7='g' F11='k'/>",
       {{"F0", "20260105"}, {"F1", "NTD"}, {"F2", "a"}, {"F8", "g"}, {"F12", "k"}, {"F3", ""}},
       13},
      {"margin amounts", [] { return std::make_unique<CefMarginpressReq>(); },
       "<Row AID='A1' TDate='20260105' F1='a' F7='g' Amount='9' Currency='NTD'/>",
       {{"F0", "A1"}, {"F1", "20260105"}, {"F2", "a"}, {"F8", "g"}, {"F9", "9"}, {"F10", "NTD"}},
       11},
      {"margin table", [] { return std::make_unique<CefQueryMarginReq>(); },
       "<Row CommID='FITX' CommName='TX' Deposit='184000' KeepDeposit='141000'/>",
       {{"F0", "FITX"}, {"F1", "TX"}, {"F2", "184000"}, {"F3", "141000"}},
       4},
      {"transactions, a side", [] { return std::make_unique<CefTransListReq>(); },
       "<Row TDate='20260105' F1='FITX' F3='OS' F8='h' Currency='NTD' BillPrice='1'"
       " OrderNo='L1'/>",
       {{"F0", "20260105"}, {"F1", "FITX"}, {"F3", "6"}, {"F8", "h"}, {"F9", "NTD"},
        {"F10", "1"}, {"F11", "L1"}},
       12},
      {"transactions without a side", [] { return std::make_unique<CefTransListReq>(); },
       "<Row TDate='20260105'/>", {{"F3", ""}, {"F2", ""}}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto page = c.make();
    CTradeSrvResult result;
    // The bare row added to each answer shows that the number of fields does not depend on which
    // attributes the server sent.
    ASSERT_TRUE(page->ParseResultAnswer(Answer(c.row + "<Row/>"), &result));
    const std::vector<Row> rows = RowsOf(result);
    ASSERT_EQ(rows.size(), 2u) << "a row without attributes is still written";
    // Looking a field up with at() throws when it is absent, so an expected empty value means that
    // the field was written empty, not left out.
    for (const auto& [name, value] : c.expected) EXPECT_EQ(rows[0].fields.at(name), value) << name;
    EXPECT_EQ(rows[0].fields.size(), c.count);
    EXPECT_EQ(rows[1].fields.size(), c.count);

    CTradeSrvResult empty;
    // An answer without a Data element is accepted and gives no rows.
    ASSERT_TRUE(page->ParseResultAnswer("<Result/>", &empty));
    EXPECT_TRUE(RowsOf(empty).empty());
  }
}

}  // namespace futaccttest
