// The futures and options conditional-order pages and their list: the form each posts (the codes
// it sends as letters), the rows they write for sample answers, and the conditional-order items
// they keep in the caller's result record.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/FutCondOrderItem.h"
#include "tsRuvo/FutCondOrderReqs.h"
#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/efIQueryReq.h"
#include "PageTestSupport.h"

namespace futcondtest {

using namespace pagetest;
using I = CFutCondOrderItem;

// A conditional order in the caller's codes: sell two TXF when the price reaches 22000, ROD.
TradeSrvParamRecord CondOrder() {
  // Twenty values, posted in this order as p0 to p19. Index 4 is the side, 7 the quantity, 9 the
  // condition and 13 the price; 18 and 19 are the second leg, empty for a single one. The values
  // beginning with "x" are markers that can be recognised in the form.
  return {"x0", "x1", "F", "FITX00", "2", "x5", "x6", "2", "0", "0", "x10",
          "093000", "1", "22000", "5", "3", "30", "TAIFEX", "", ""};
}

// Null when the index is past the end or the entry is of another class. The record keeps the item,
// so the caller must not delete the pointer.
I* ItemAt(const CTradeSrvResultRecord& record, std::size_t i) {
  return i < record.m_records.size() ? dynamic_cast<I*>(record.m_records[i]) : nullptr;
}

// Each case prepares one page and compares the whole list of field names, then only those values
// that the page converts or that a reader could confuse. No request is sent.
TEST(FutCondOrderPagesTest, EachPagePostsItsFormWithTheCodesAsLetters) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  // The same order with a second leg: side 5 is sent as "OB", condition 2 as "I", and the second
  // leg's side 4 as "MS".
  TradeSrvParamRecord spread = CondOrder();
  spread[4] = "5";
  spread[9] = "2";
  spread[18] = "FIMTX00";
  spread[19] = "4";
  struct Case {
    const char* what;
    std::function<std::unique_ptr<CTradeSrvRequest>()> make;
    // Levels 0 and 1 send the password field and level 2 leaves it out, which is why the expected
    // names start with kAuthPw or kAuth.
    int level;
    bool twoAccounts;
    TradeSrvParamRecords records;
    std::string page, api, names;
    std::vector<std::pair<std::string, std::string>> sent;
  };
  // The kind is sent as a letter: 1 as "F", 0 as "S" and anything else, such as 2, as an empty
  // text. The batch page sends the number of records in p0 and then one field per record, its
  // parts joined by an escaped bar: date 20260105, kind 1 and IO1 become 20260105%7CF%7CIO1. Its
  // two accounts share u0, joined by an escaped comma.
  const std::vector<Case> cases = {
      {"set: side 2, ROD, one leg",
       [] { return std::make_unique<CefIOrderSetReq>(); },
       0, false, {CondOrder()}, "efIOrderSet.aspx", "efIOrderSet.aspx",
       Join({kAuthPw, kSig, PNames(20)}),
       {{"p4", "S"}, {"p9", "R"}, {"p19", ""}, {"p13", "22000"}, {"p10", "x10"}, {"p0", "x0"}}},
      {"set: a spread, IOC; level 2 sends no password",
       [] { return std::make_unique<CefIOrderSetReq>(); },
       2, false, {spread}, "efIOrderSet.aspx", "efIOrderSet.aspx",
       Join({kAuth, kSig, PNames(20)}),
       {{"p4", "OB"}, {"p9", "I"}, {"p18", "FIMTX00"}, {"p19", "MS"}}},
      {"release: kind 1 is F",
       [] { return std::make_unique<CeIExecuteFutReq>(); },
       1, false, {{"y0", "20260105", "1", "IO1"}}, "eIExecute.aspx", "eIExecute",
       Join({kAuthPw, kSig, PNames(4)}),
       {{"p2", "F"}, {"p3", "IO1"}}},
      {"release: kind 2 is sent empty",
       [] { return std::make_unique<CeIExecuteFutReq>(); },
       2, false, {{"y0", "20260105", "2", "IO1"}}, "eIExecute.aspx", "eIExecute",
       Join({kAuth, kSig, PNames(4)}),
       {{"p2", ""}}},
      {"cancel: kind 0 is S",
       [] { return std::make_unique<CeIOrderCancelFutReq>(); },
       0, false, {{"y0", "0", "IO1"}}, "eIOrderCancel.aspx", "eIOrderCancel",
       Join({kAuthPw, kSig, PNames(3)}),
       {{"p1", "S"}, {"p2", "IO1"}}},
      {"batch cancel: three records of two accounts joined",
       [] { return std::make_unique<CeIOrderMultiCancelFutReq>(); },
       1, true,
       {{"20260105", "1", "IO1"}, {"20260105", "1", "IO2"}, {"20260106", "0", "IO3"}},
       "eIOrderMultiCancel.aspx", "eIOrderMultiCancel", Join({kAuthPw, kSig, "p0,p1,p2,p3"}),
       {{"p0", "3"}, {"p1", "20260105%7CF%7CIO1"}, {"p3", "20260106%7CS%7CIO3"},
        {"u0", "A1%2CA2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto request = c.make();
    // Prepare gets a copy of the records, so the constant table is not touched.
    TradeSrvParamRecords records = c.records;
    CTradeSrvResult result;
    ASSERT_TRUE(request->Prepare(c.level, "http://127.0.0.1/",
                                 c.twoAccounts ? acc.Two() : acc.One(), &sig, records, &result));
    EXPECT_EQ(request->GetUrl(), "http://127.0.0.1/" + c.page);
    // The name of the interface is not simply the page: the set page keeps ".aspx" in it, the
    // other three drop it.
    EXPECT_EQ(request->GetApiName(), c.api);
    const Pairs form = SplitForm(request->GetParams());
    EXPECT_EQ(Names(form), c.names);
    // The values are compared as posted, still escaped.
    for (const auto& [name, value] : c.sent) EXPECT_EQ(ValueOf(form, name), value) << name;
    // Every page here changes an order, so each must count as a trade request and carry the
    // signature, unlike the list of conditional orders, which is not in this table.
    EXPECT_EQ(request->IsTradeRequest(), 1);
    EXPECT_EQ(request->HasCASignature(), 1);
  }
}

TEST(FutCondOrderPagesTest, TheFactoryMakesThePagesOfTheirCommands) {
  struct Case {
    int command;
    std::function<bool(CTradeSrvRequest*)> is;
  };
  // Commands 33 and 34 are both served by the one list class.
  const std::vector<Case> cases = {
      {32, [](auto* r) { return !!dynamic_cast<CefIOrderSetReq*>(r); }},
      {33, [](auto* r) { return !!dynamic_cast<CefIQueryReq*>(r); }},
      {34, [](auto* r) { return !!dynamic_cast<CefIQueryReq*>(r); }},
      {38, [](auto* r) { return !!dynamic_cast<CeIExecuteFutReq*>(r); }},
      {39, [](auto* r) { return !!dynamic_cast<CeIOrderCancelFutReq*>(r); }},
      {40, [](auto* r) { return !!dynamic_cast<CeIOrderMultiCancelFutReq*>(r); }},
  };
  for (const Case& c : cases) {
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(4, 4, c.command, list, {}), 1) << c.command;
    // The size is asserted first because the next line indexes the list without a check, then
    // takes ownership of its plain pointer.
    ASSERT_EQ(list.size(), 1u);
    std::unique_ptr<CTradeSrvRequest> made(list[0]);
    EXPECT_TRUE(c.is(made.get())) << c.command;
  }
}

// The items keep the caller's codes; the rows complete them by position; a row without a Mode
// writes "0" and leaves the item's Mode empty; rows past the records touch no item.
TEST(FutCondOrderPagesTest, SetRowsCompleteTheItemsOfTheirPosition) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  // The record must be attached before Prepare, because the items are added to it while the
  // records are prepared, not when the answer arrives.
  result.AttachResultRecord(&record);
  CefIOrderSetReq set;
  TradeSrvParamRecords records = {CondOrder()};
  ASSERT_TRUE(set.Prepare(1, "h/", acc.One(), &sig, records, &result));
  TradeSrvParamRecord second = CondOrder();
  // A second record is prepared directly, which adds a second item. The answer below has three
  // rows, so the last one has no item to complete.
  set.PrepareRecord(second, acc.One(), &result);
  ASSERT_EQ(record.m_records.size(), 2u);
  I* first = ItemAt(record, 0);
  ASSERT_TRUE(first);
  // The item holds the caller's codes, side "2" and condition "0", although the form sends them as
  // "S" and "R". IOID is still empty, since only the server's answer can supply it.
  const std::map<int, std::string> prepared = {
      {I::AID, "A1"},        {I::ProductType, "F"},    {I::CommID, "FITX00"},
      {I::BS, "2"},          {I::Qoriginal, "2"},      {I::Offset, "0"},
      {I::Cond, "0"},        {I::TTime, "093000"},     {I::ReachFlag, "1"},
      {I::ComparePrice, "22000"}, {I::CompareQty, "5"}, {I::TQty, "3"},
      {I::TSec, "30"},       {I::Exch, "TAIFEX"},      {I::CommID2, ""},
      {I::BS2, ""},          {I::IOID, ""}};
  for (const auto& [n, v] : prepared) EXPECT_EQ(first->Field(n), v) << n;
  ASSERT_TRUE(set.ParseResultAnswer(Answer("<Row Mode='1' IOID='IO1' Date='20260105'/>"
                                           "<Row IOID='IO2' Date='20260105'/>"
                                           "<Row Mode='1' IOID='IO3'/>"),
                                    &result));
  const std::vector<QueryRow> rows = QueryRowsOf(result);
  ASSERT_EQ(rows.size(), 3u);
  // The whole map is compared, so a field too many would fail as well.
  EXPECT_EQ(rows[0].fields, (Fields{{"F0", "1"}, {"F1", "IO1"}, {"F2", "20260105"}}));
  EXPECT_EQ(rows[1].fields.at("F0"), "0");
  EXPECT_EQ(first->Field(I::Mode), "1");
  EXPECT_EQ(first->Field(I::IOID), "IO1");
  EXPECT_EQ(first->Field(I::Date), "20260105");
  EXPECT_EQ(ItemAt(record, 1)->Field(I::Mode), "");
  EXPECT_EQ(ItemAt(record, 1)->Field(I::IOID), "IO2");
  // The third row was written to the result but did not make an item of its own.
  EXPECT_EQ(record.m_records.size(), 2u);
  EXPECT_TRUE(record.m_keys.empty()) << "conditional orders have no keys";
}

// The three pages differ in what they leave in the caller's record: a release keeps its item with
// the answer's mode, a cancellation keeps none, and a batch keeps one item per row with little in
// it. Each page has its own record and result, so that their rows and items cannot mix.
TEST(FutCondOrderPagesTest, ReleaseCancelAndBatchRowsWriteTheirCodes) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  {
    CTradeSrvResultRecord record;
    CTradeSrvResult result;
    result.AttachResultRecord(&record);
    CeIExecuteFutReq release;
    TradeSrvParamRecords records = {{"y0", "20260105", "1", "IO1"}};
    ASSERT_TRUE(release.Prepare(1, "h/", acc.One(), &sig, records, &result));
    // The row has no Mode, and here the item gets the "0" that the row writes, where the set page
    // would leave it empty. The item's date follows the answer, 20260106, and not the 20260105
    // that was asked for.
    ASSERT_TRUE(release.ParseResultAnswer(Answer("<Row IOID='IO1' Date='20260106'/>"), &result));
    EXPECT_EQ(QueryRowsOf(result).at(0).fields.at("F0"), "0");
    ASSERT_TRUE(ItemAt(record, 0));
    EXPECT_EQ(ItemAt(record, 0)->Field(I::Mode), "0") << "the release keeps the row's code";
    EXPECT_EQ(ItemAt(record, 0)->Field(I::Date), "20260106");
  }
  {
    CTradeSrvResultRecord record;
    CTradeSrvResult result;
    result.AttachResultRecord(&record);
    CeIOrderCancelFutReq cancel;
    TradeSrvParamRecords records = {{"y0", "1", "IO1"}};
    ASSERT_TRUE(cancel.Prepare(1, "h/", acc.One(), &sig, records, &result));
    ASSERT_TRUE(cancel.ParseResultAnswer(Answer("<Row Mode='2' IOID='IO1'/>"), &result));
    // The server's mode is passed on as it came, not reduced to 0 or 1.
    EXPECT_EQ(QueryRowsOf(result).at(0).fields.at("F0"), "2");
    EXPECT_TRUE(record.m_records.empty()) << "a cancellation keeps no item";
  }
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  result.AttachResultRecord(&record);
  CeIOrderMultiCancelFutReq batch;
  TradeSrvParamRecords records = {{"20260105", "1", "IO1"}, {"20260105", "1", "IO2"},
                                  {"20260105", "1", "IO3"}};
  ASSERT_TRUE(batch.Prepare(1, "h/", acc.Two(), &sig, records, &result));
  // One row for each way an entry can end: a message without a code, a success, and a code that is
  // no number. F0 carries the error and F3 the mode, so the success reads "0" and "1", while "E9"
  // is replaced by 8200 just as the missing code is.
  ASSERT_TRUE(batch.ParseResultAnswer(
      Answer("<Row ErrMsg='gone' IOID='IO1' Date='20260105'/>"
             "<Row Mode='1' IOID='IO2' Date='20260105'/><Row ErrCode='E9'/>"),
      &result));
  const std::vector<QueryRow> rows = QueryRowsOf(result);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].fields.at("F0"), "8200") << "a message without a code is an error";
  EXPECT_EQ(rows[0].fields.at("F3"), "0");
  EXPECT_EQ(rows[1].fields.at("F0"), "0");
  EXPECT_EQ(rows[1].fields.at("F3"), "1");
  EXPECT_EQ(rows[2].fields.at("F0"), "8200");
  // Failed rows have items too, which keeps the items in step with the rows by position.
  ASSERT_EQ(record.m_records.size(), 3u);
  EXPECT_EQ(ItemAt(record, 1)->Field(I::IOID), "IO2");
  EXPECT_EQ(ItemAt(record, 1)->Field(I::Mode), "") << "batch items keep their date and IOID only";
}

// Follows one answer into both outputs, the rows with their details and the items in the caller's
// record, and checks that the two are ordered alike and that absent values do not leak from one
// row to the next.
TEST(FutCondOrderPagesTest, TheListWritesRowsLatestFirstAndWholeItems) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  result.AttachResultRecord(&record);
  CefIQueryReq list;
  TradeSrvParamRecords records = {{"x"}};
  ASSERT_TRUE(list.Prepare(1, "h/", acc.Two(), &sig, records, &result));
  EXPECT_EQ(ValueOf(SplitForm(list.GetParams()), "u0"), "A1%2CA2");
  // The rows come out of order on purpose: IO1 from 09:30 with nearly every attribute, IO2 from
  // 10:15 with milliseconds in its time, and IO3 with no time and an empty condition. IO1 also has
  // two detail rows, the second with a time that cannot be split.
  const std::string answer = Answer(
      "<Row Date='20260105' AID='A1' IOID='IO1' FromDate='20260101' ProductType='F'"
      " CommID='FITX00' BS='S' Cond='FOK' State='10' IsPreOrder='y' CanCancel='Y'"
      " CanExecute='N' CanSuspend='Y' ReachType='10' CreateTime='20260105 093000'"
      " Qcurrent='5' Qmatched='2' EndDate='20260110' TTime='093000' Exch='TAIFEX'>"
      "<Detail><Subrow Action='15' CreateTime='20260105 093001' Qcancel='1' QtyMatch='2'/>"
      "<Subrow Action='20' CreateTime='bad'/></Detail></Row>"
      "<Row IOID='IO2' BS2='OB' ReachType='1' State='35' CreateTime='20260105 101500123'/>"
      "<Row IOID='IO3' Cond=''/>");
  ASSERT_TRUE(list.ParseResultAnswer(answer, &result));
  const std::vector<QueryRow> rows = QueryRowsOf(result);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].fields.at("F2"), "IO2") << "10:15 before 09:30";
  EXPECT_EQ(rows[1].fields.at("F2"), "IO1");
  EXPECT_EQ(rows[2].fields.at("F2"), "IO3") << "no creation time sorts last";
  // Letters become the caller's codes again: side "S" is written as 2 in F7 and "FOK" as 1 in F15.
  // F10 is the second leg's side, empty because IO1 has none. The creation time is split into a
  // date in F13 and a time in F14.
  const Fields derived = {{"F7", "2"},  {"F10", ""},  {"F13", "20260105"}, {"F14", "093000"},
                          {"F15", "1"}, {"F21", "0"}, {"F25", "1"},        {"F28", "5"},
                          {"F29", "20260101"},        {"F34", "1"},        {"F41", "10"}};
  for (const auto& [name, value] : derived) EXPECT_EQ(rows[1].fields.at(name), value) << name;
  EXPECT_EQ(rows[0].fields.at("F14"), "101500") << "18 characters are cut to 15";
  EXPECT_EQ(rows[0].fields.at("F10"), "5");
  // The reach flag is 1 for IO1's type 10 but 0 for type 1.
  EXPECT_EQ(rows[0].fields.at("F34"), "0");
  EXPECT_EQ(rows[0].fields.at("F21"), "1") << "state 35 is not an open one";
  // An empty condition gives 99, the code for an unknown one.
  EXPECT_EQ(rows[2].fields.at("F15"), "99");
  // Without a creation time the field is left out altogether, not written empty, so anything
  // reading these rows must allow for its absence.
  EXPECT_EQ(rows[2].fields.count("F13"), 0u);
  ASSERT_EQ(rows[1].details.size(), 2u);
  // An unknown action does not drop the detail: it is written under 99 with its time and
  // quantities intact.
  EXPECT_EQ(rows[1].details[0].at("F0"), "99") << "action 15 is none of the known";
  EXPECT_EQ(rows[1].details[0].at("F2"), "093001");
  EXPECT_EQ(rows[1].details[0].at("F3"), "1");
  EXPECT_EQ(rows[1].details[0].at("F6"), "2");
  EXPECT_EQ(rows[1].details[1].at("F0"), "20");
  // The same holds for a detail whose time cannot be split: the row stays and the date field is
  // missing.
  EXPECT_EQ(rows[1].details[1].count("F1"), 0u);

  ASSERT_EQ(record.m_records.size(), 3u);
  // Items follow the sorted rows, not the answer: IO1 came first from the server but stands second
  // here, behind IO2.
  I* io1 = ItemAt(record, 1);
  ASSERT_TRUE(io1);
  // Some values are worked out from others: the open quantity is 5 - 2 = 3, and the action flags
  // add up to 5 because cancel and suspend are allowed and execute is not. The small "y" of
  // IsPreOrder counts as yes. Mode stays empty, since a list row reports no outcome.
  const std::map<int, std::string> item = {
      {I::Date, "20260105"},  {I::AID, "A1"},       {I::IOID, "IO1"},     {I::BS, "2"},
      {I::Cond, "1"},         {I::Qcurrent, "5"},   {I::Qmatched, "2"},   {I::Qopen, "3"},
      {I::StateFlag, "0"},    {I::State, "10"},     {I::State2, "10"},    {I::IsPreOrder, "1"},
      {I::ActionFlags, "5"},  {I::ReachFlag, "1"},  {I::EndDate, "20260110"},
      {I::CreateDate, "20260105"}, {I::CreateTime, "093000"}, {I::Exch, "TAIFEX"},
      {I::Mode, ""}};
  for (const auto& [n, v] : item) EXPECT_EQ(io1->Field(n), v) << n;
  // The date is also available as a number, and is 0 when the item has none, as for IO3 below.
  EXPECT_EQ(io1->GetCreateDate(), 20260105);
  // The two detail rows of IO1 are written to the result only; the item offers no entries.
  EXPECT_EQ(io1->GetEntries(), nullptr);
  EXPECT_TRUE(record.m_keys.empty());
  // The row after IO1 has no creation time: its item carries none, not IO1's.
  I* io3 = ItemAt(record, 2);
  ASSERT_TRUE(io3);
  EXPECT_EQ(io3->Field(I::IOID), "IO3");
  EXPECT_EQ(io3->Field(I::CreateDate), "");
  EXPECT_EQ(io3->Field(I::CreateTime), "");
  EXPECT_EQ(io3->GetCreateDate(), 0);
}

// An answer is taken whole or not at all. HandleAnswer must return 0, put 8200 in the result and
// write no row, while the item made by Prepare keeps the caller's values.
TEST(FutCondOrderPagesTest, BrokenAnswersAreRefusedWholeAndTheItemsStayAsPrepared) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  // Three ways to fail: cut off in the middle, no XML at all, and well-formed XML under the wrong
  // root. The first holds a complete row before the break, which would show up here if rows were
  // taken while reading.
  for (const char* answer : {"<Result><Data><Row IOID='IO1' Mode='1'/>", "not xml",
                             "<Other><Data><Row IOID='IO1'/></Data></Other>"}) {
    SCOPED_TRACE(answer);
    CTradeSrvResultRecord record;
    CTradeSrvResult result;
    result.AttachResultRecord(&record);
    CefIOrderSetReq set;
    TradeSrvParamRecords records = {CondOrder()};
    ASSERT_TRUE(set.Prepare(1, "h/", acc.One(), &sig, records, &result));
    CTradeSrvPost post;
    // The answer is placed in the post by hand, so its handling is tested without a connection.
    post.m_answer = answer;
    EXPECT_EQ(set.HandleAnswer(&post, &result), 0);
    EXPECT_EQ(result.GetCode(), 8200);
    EXPECT_TRUE(QueryRowsOf(result).empty());
    ASSERT_EQ(record.m_records.size(), 1u);
    // The empty IOID shows that the row's IO1 never reached the item, and the contract shows that
    // the refusal did not clear what was prepared.
    EXPECT_EQ(ItemAt(record, 0)->Field(I::IOID), "");
    EXPECT_EQ(ItemAt(record, 0)->Field(I::CommID), "FITX00");
  }
}

}  // namespace futcondtest
