// The futures and options order pages: the form each page posts (names in order, the codes it
// sends as letters), the orders it refuses to send, the result rows it writes for sample
// answers and the futures order records it keeps in the caller's result record.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/FutOrderRecord.h"
#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvLogMask.h"
#include "tsRuvo/TradeSrvParseSink.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/eMITfModifyOrderV2Req.h"
#include "tsRuvo/eMITfOrderV2Req.h"
#include "tsRuvo/efModifyOrderReq.h"
#include "tsRuvo/efMultiCancelOrderReq.h"
#include "tsRuvo/efMultiOrderReq.h"
#include "tsRuvo/efOrderReq.h"
#include "PageTestSupport.h"

namespace futpagestest {

using namespace pagetest;
using R = CFutOrderRecord;

// The records of a result text, each as its F attributes.
std::vector<Fields> FutRecordsOf(const CTradeSrvResult& result) {
  std::vector<Fields> records;
  pugi::xml_document doc;
  if (!doc.load_string(result.WriteXmlText().c_str())) return records;
  for (pugi::xml_node r : doc.child("Result").child("Data").child("Records").children("Record")) {
    Fields fields;
    for (pugi::xml_attribute a : r.attributes()) fields[a.name()] = a.value();
    records.push_back(fields);
  }
  return records;
}

// A single-leg futures order in the caller's codes: buy one FITX00 at 22000, ROD.
TradeSrvParamRecord NewOrder() {
  return {"x0", "F", "FITX00", "1", "0", "22000", "1", "0", "0", "", "", "x11", "C1"};
}

R* FutRecordAt(const CTradeSrvResultRecord& record, std::size_t i) {
  return i < record.m_records.size() ? dynamic_cast<R*>(record.m_records[i]) : nullptr;
}

TEST(FutOrderPagesTest, EachPagePostsItsParametersInOrder) {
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
  const std::vector<Case> cases = {
      {"efOrder, level 0 sends the password",
       [] { return std::make_unique<CefOrderReq>(); },
       0,
       false,
       {NewOrder()},
       "efOrder.aspx",
       Join({kAuthPw, kSig, PNames(13)})},
      {"efOrder, level 2 sends none, further fields pass",
       [] { return std::make_unique<CefOrderReq>(); },
       2,
       false,
       {[] {
         TradeSrvParamRecord r = NewOrder();
         r.push_back("x13");
         return r;
       }()},
       "efOrder.aspx",
       Join({kAuth, kSig, PNames(14)})},
      {"efModifyOrder",
       [] { return std::make_unique<CefModifyOrderReq>(); },
       1,
       false,
       {Numbered(14)},
       "efModifyOrder.aspx",
       Join({kAuthPw, kSig, PNames(14)})},
      {"efMultiOrder joins each record of several accounts",
       [] { return std::make_unique<CefMultiOrderReq>(); },
       1,
       true,
       {{"A1", "", "F", "FITX00", "1", "0", "22000", "1"},
        {"A2", "", "F", "FITX00", "2", "0", "22000", "1"}},
       "efMultiOrder.aspx",
       Join({kAuthPw, kSig, "p0,p1,p2"})},
      {"efMultiCancelOrder",
       [] { return std::make_unique<CefMultiCancelOrderReq>(); },
       0,
       true,
       {Numbered(8)},
       "efMultiCancelOrder.aspx",
       Join({kAuthPw, kSig, "p0,p1"})},
      {"eMITfOrderV2",
       [] { return std::make_unique<CeMITfOrderV2Req>(); },
       1,
       false,
       {NewOrder()},
       "eMITfOrderV2.aspx",
       Join({kAuthPw, kSig, PNames(13)})},
      {"eMITfModifyOrderV2",
       [] { return std::make_unique<CeMITfModifyOrderV2Req>(); },
       2,
       false,
       {Numbered(3)},
       "eMITfModifyOrderV2.aspx",
       Join({kAuth, kSig, PNames(3)})},
  };
  const CTradeSrvSignature sig = Signature();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto request = c.make();
    TradeSrvParamRecords records = c.records;
    CTradeSrvResult result;
    ASSERT_TRUE(request->Prepare(c.level, "http://127.0.0.1/",
                                 c.twoAccounts ? acc.Two() : acc.One(), &sig, records, &result));
    EXPECT_EQ(request->GetUrl(), "http://127.0.0.1/" + c.page);
    EXPECT_EQ(request->GetApiName() + ".aspx", c.page);
    EXPECT_EQ(Names(SplitForm(request->GetParams())), c.names);
    EXPECT_EQ(request->IsTradeRequest(), 1);
    EXPECT_EQ(request->HasCASignature(), 1);
  }
}

TEST(FutOrderPagesTest, TheFactoryMakesThePageClassesOfTheirCommands) {
  struct Case {
    int command;
    std::function<bool(CTradeSrvRequest*)> is;
  };
  const std::vector<Case> cases = {
      {1, [](auto* r) { return !!dynamic_cast<CefOrderReq*>(r); }},
      {2, [](auto* r) { return !!dynamic_cast<CefModifyOrderReq*>(r); }},
      {47, [](auto* r) { return !!dynamic_cast<CefModifyOrderReq*>(r); }},
      {10, [](auto* r) { return !!dynamic_cast<CefMultiOrderReq*>(r); }},
      {11, [](auto* r) { return !!dynamic_cast<CefMultiCancelOrderReq*>(r); }},
      {50, [](auto* r) { return !!dynamic_cast<CeMITfOrderV2Req*>(r); }},
      {51, [](auto* r) { return !!dynamic_cast<CeMITfModifyOrderV2Req*>(r); }},
  };
  for (const Case& c : cases) {
    for (int flags : {2, 4, 8}) {
      TradeSrvRequestList list;
      ASSERT_EQ(CreateTradeSrvRequests(flags, 4, c.command, list, {}), 1) << c.command;
      ASSERT_EQ(list.size(), 1u);
      std::unique_ptr<CTradeSrvRequest> made(list[0]);
      EXPECT_TRUE(c.is(made.get())) << c.command;
    }
    TradeSrvRequestList none;
    EXPECT_EQ(CreateTradeSrvRequests(1 | 16, 4, c.command, none, {}), 0) << "futures gated off";
    EXPECT_TRUE(none.empty());
  }
}

// Side and condition codes go as letters; a single leg's second side goes empty as given.
TEST(FutOrderPagesTest, PagesSendTheCodesAsLetters) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  struct Case {
    const char* what;
    std::function<std::unique_ptr<CTradeSrvRequest>()> make;
    TradeSrvParamRecord record;
    std::vector<std::pair<std::string, std::string>> sent;
  };
  TradeSrvParamRecord spread = NewOrder();
  spread[9] = "FIMTX00";
  spread[10] = "2";
  spread[8] = "2";
  TradeSrvParamRecord cond3 = NewOrder();
  cond3[8] = "3";
  cond3[3] = "6";
  const std::vector<Case> cases = {
      {"single leg",
       [] { return std::make_unique<CefOrderReq>(); },
       NewOrder(),
       {{"p3", "B"}, {"p8", "R"}, {"p9", ""}, {"p10", ""}, {"p0", "x0"}, {"p11", "x11"}}},
      {"spread, IOC",
       [] { return std::make_unique<CefOrderReq>(); },
       spread,
       {{"p3", "B"}, {"p10", "S"}, {"p8", "I"}}},
      {"condition 3 is sent empty",
       [] { return std::make_unique<CefOrderReq>(); },
       cond3,
       {{"p3", "OS"}, {"p8", ""}}},
      {"MIT order",
       [] { return std::make_unique<CeMITfOrderV2Req>(); },
       spread,
       {{"p3", "B"}, {"p8", "I"}, {"p10", "2"}}},
      {"modify: the condition at 13 only",
       [] { return std::make_unique<CefModifyOrderReq>(); },
       {"2", "20260105", "O1", "L1", "3", "F", "3", "0", "0", "", "", "0", "22100", "1"},
       {{"p13", "F"}, {"p0", "2"}, {"p12", "22100"}}},
      {"MIT change goes unchanged",
       [] { return std::make_unique<CeMITfModifyOrderV2Req>(); },
       {"2", "M1", "1"},
       {{"p0", "2"}, {"p1", "M1"}, {"p2", "1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto request = c.make();
    TradeSrvParamRecords records = {c.record};
    CTradeSrvResult result;
    ASSERT_TRUE(request->Prepare(1, "h/", acc.One(), &sig, records, &result));
    const Pairs p = SplitForm(request->GetParams());
    for (const auto& [name, value] : c.sent) EXPECT_EQ(ValueOf(p, name), value) << name;
  }
  // Batches: each record joined, the new orders' codes as letters, cancellations unchanged.
  CTradeSrvResult result;
  CefMultiOrderReq multi;
  TradeSrvParamRecords orders = {
      {"A1", "", "F", "FITX00", "1", "0", "22000", "2", "0", "1", "FIMTX00", "2"}};
  ASSERT_TRUE(multi.Prepare(1, "h/", acc.Two(), &sig, orders, &result));
  EXPECT_EQ(ValueOf(SplitForm(multi.GetParams()), "p1"),
            "A1%7C%7CF%7CFITX00%7CB%7C0%7C22000%7C2%7C0%7CF%7CFIMTX00%7CS");
  CefMultiCancelOrderReq cancel;
  TradeSrvParamRecords cancels = {{"A1", "20260105", "O1", "L1", "", "0", "F", "1"}};
  ASSERT_TRUE(cancel.Prepare(1, "h/", acc.Two(), &sig, cancels, &result));
  EXPECT_EQ(ValueOf(SplitForm(cancel.GetParams()), "p1"), "A1%7C20260105%7CO1%7CL1%7C%7C0%7CF%7C1");
  // Several accounts: u0 carries them all.
  EXPECT_EQ(ValueOf(SplitForm(cancel.GetParams()), "u0"), "A1%2CA2");
}

// The batches carry each order's account as the first field of its record: the log line of the
// post shows the orders without it.
TEST(FutOrderPagesTest, BatchLogLinesHideTheAccountOfEachRecord) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  CTradeSrvResult result;
  for (int page = 0; page < 2; ++page) {
    std::unique_ptr<CTradeSrvRequest> request;
    TradeSrvParamRecord order = NewOrder();
    order.insert(order.begin(), "F7654321");
    TradeSrvParamRecords records = {order, order};
    records[1][0] = "F1234567";
    if (page == 0) {
      request = std::make_unique<CefMultiOrderReq>();
    } else {
      request = std::make_unique<CefMultiCancelOrderReq>();
    }
    ASSERT_TRUE(request->Prepare(1, "http://h/", acc.Two(), &sig, records, &result));
    const std::string logged = FormatParamsForLog(request->GetParams(), request->GetUrl());
    SCOPED_TRACE(logged);
    for (const char* secret : {"F7654321", "F1234567"})
      EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    EXPECT_NE(logged.find("&p0=2&p1=***|x0|F|FITX00|"), std::string::npos);
    EXPECT_NE(logged.find("&p2=***"), std::string::npos);
  }
}

// An order whose side, price or quantity is none never gets a form: Prepare refuses it and
// leaves nothing to post, whatever the other records of the call.
TEST(FutOrderPagesTest, OrdersWithoutASidePriceOrQuantityAreNotPrepared) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  struct Case {
    const char* what;
    std::size_t field;
    std::string value;
    bool sent;
  };
  const std::vector<Case> cases = {
      {"side 0", 3, "0", false},
      {"side 7", 3, "7", false},
      {"side as a letter", 3, "B", false},
      {"side empty", 3, "", false},
      {"side 6", 3, "6", true},
      {"quantity 0", 6, "0", false},
      {"quantity -1", 6, "-1", false},
      {"quantity 1.5", 6, "1.5", false},
      {"quantity of ten digits", 6, "1234567890", false},
      {"quantity 999999999", 6, "999999999", true},
      {"price with text", 5, "22000abc", false},
      {"price with two points", 5, "1.2.3", false},
      {"negative price of a single leg", 5, "-5", false},
      {"no price (a market order)", 5, "", true},
      {"price 0.1", 5, "0.1", true},
      {"second side 9", 10, "9", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TradeSrvParamRecord bad = NewOrder();
    bad[c.field] = c.value;
    for (int page = 0; page < 3; ++page) {
      std::unique_ptr<CTradeSrvRequest> request;
      TradeSrvParamRecords records;
      if (page == 0) {
        request = std::make_unique<CefOrderReq>();
        records = {bad};
      } else if (page == 1) {
        if (c.field == 10) continue;  // the MIT order has one leg
        request = std::make_unique<CeMITfOrderV2Req>();
        records = {bad};
      } else {
        request = std::make_unique<CefMultiOrderReq>();
        TradeSrvParamRecord batch = bad;
        batch.insert(batch.begin(), "A1");
        TradeSrvParamRecord good = NewOrder();
        good.insert(good.begin(), "A1");
        records = {good, batch};
      }
      CTradeSrvResultRecord record;
      CTradeSrvResult result;
      result.AttachResultRecord(&record);
      EXPECT_EQ(request->Prepare(1, "h/", acc.One(), &sig, records, &result), c.sent ? 1 : 0)
          << page;
      if (!c.sent) {
        EXPECT_TRUE(request->GetParams().empty()) << page;
        EXPECT_TRUE(request->GetUrl().empty()) << page;
        EXPECT_TRUE(record.m_records.empty()) << "no order record of an order not sent";
      }
    }
  }
  // A spread's price is a difference and may be negative.
  TradeSrvParamRecord spread = NewOrder();
  spread[5] = "-12.5";
  spread[9] = "FIMTX00";
  spread[10] = "2";
  CefOrderReq order;
  TradeSrvParamRecords records = {spread};
  CTradeSrvResult result;
  EXPECT_EQ(order.Prepare(1, "h/", acc.One(), &sig, records, &result), 1);
  // A change to a price that is none, or a reduction to a quantity that is none.
  struct ChangeCase {
    TradeSrvParamRecord record;
    int sent;
  };
  for (const ChangeCase& c :
       std::vector<ChangeCase>{{{"2", "", "", "L1", "", "", "", "", "", "", "", "", "2x"}, 0},
                               {{"2", "", "", "L1", "", "", "", "", "", "", "", "", "22100"}, 1},
                               {{"1", "", "", "L1", "", "", "x"}, 0},
                               {{"1", "", "", "L1", "", "", "0"}, 1},
                               {{"0", "", "", "L1"}, 1}}) {
    CefModifyOrderReq modify;
    TradeSrvParamRecords one = {c.record};
    EXPECT_EQ(modify.Prepare(1, "h/", acc.One(), &sig, one, &result), c.sent) << c.record[0];
  }
}

// Every entry of these pages' answer tables is optional: no row is dropped for a missing one.
TEST(FutOrderPagesTest, AnswerTablesHoldOnlyOptionalEntries) {
  for (const TradeSrvAnswerEntry* table :
       {CefOrderReq::AnswerTable(), CefModifyOrderReq::AnswerTable(),
        CefMultiOrderReq::AnswerTable(), CefMultiCancelOrderReq::AnswerTable(),
        CeMITfOrderV2Req::AnswerTable(), CeMITfModifyOrderV2Req::AnswerTable()}) {
    int entries = 0;
    for (const TradeSrvAnswerEntry* e = table; e->pszName; ++e, ++entries)
      EXPECT_NE(e->nOptional, 0) << e->pszName;
    EXPECT_GT(entries, 0);
  }
}

TEST(FutOrderPagesTest, NewOrderRowsCompleteTheOrderRecords) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  result.AttachResultRecord(&record);
  CefOrderReq order;
  TradeSrvParamRecord spread = NewOrder();
  spread[9] = "FIMTX00";
  spread[10] = "2";
  TradeSrvParamRecords records = {spread};
  ASSERT_TRUE(order.Prepare(1, "h/", acc.One(), &sig, records, &result));
  // The single page sends one record; prepare two more as their own posts would.
  TradeSrvParamRecord second = NewOrder(), third = NewOrder();
  order.PrepareRecord(second, acc.One(), &result);
  order.PrepareRecord(third, acc.One(), &result);
  ASSERT_EQ(record.m_records.size(), 3u);
  R* first = FutRecordAt(record, 0);
  ASSERT_TRUE(first);
  // Codes as the caller gave them, not the letters sent.
  const std::map<int, std::string> prepared = {
      {R::AID, "A1"},      {R::ProductType, "F"},   {R::CommID, "FITX00"}, {R::BS, "1"},
      {R::PriceType, "0"}, {R::Price, "22000"},     {R::Qoriginal, "1"},   {R::Offset, "0"},
      {R::Cond, "0"},      {R::CommID2, "FIMTX00"}, {R::BS2, "2"},         {R::CID, "C1"},
      {R::OrderNo, ""}};
  for (const auto& [n, v] : prepared) EXPECT_EQ(first->Field(n), v) << n;

  // Row 1 whole (mode 1), row 2 a refusal with a lower-case pre-order flag and mode 0, row 3 an
  // 18-character creation time, a fourth row without a record.
  const std::string answer = Answer(
      "<Row OrderNo='L1' TDate='20260105' OID='O1' Mode='1' CreateTime='20260105 093015'"
      " UpdateTime='20260105 093016' CommName='TX' CommName2='MTX' Qoriginal='5' Qcurrent='3'"
      " Qmatched='1' State='30' CanCancel='Y' CanModify='y' Source='API' AvgPrice='22001'"
      " Offset='1' PriceType='1' Price='22005' Code='0' CodeMsg='ok' CID='C9' StateMsg='part'/>"
      "<Row OrderNo='L2' IsPreOrder='y' Code='E01' CodeMsg='A&amp;B' CommName='no'"
      " CreateTime='20260105 100000'/>"
      "<Row OrderNo='L3' Type='5' CreateTime='20260105 101112345'/>"
      "<Row OrderNo='L4' CreateTime='20260105 10111'/>");
  ASSERT_TRUE(order.ParseResultAnswer(answer, &result));
  EXPECT_EQ(result.WriteXmlText(),
            kHead +
                "<Records><Record F1='L1' F2='20260105' F3='O1' F0='0' F4='1' F5='1' F6='0' "
                "F7='ok'  /><Record F1='L2' F2='' F3='' F0='1' F4='0' F5='0' F6='E01' "
                "F7='A&amp;B'  /><Record F1='L3' F2='' F3='' F0='5' F4='0' F5='1' F6='' F7='' "
                " /><Record F1='L4' F2='' F3='' F0='0' F4='0' F5='1' F6='' F7=''  /></Records>" +
                kTail);
  const std::map<int, std::string> whole = {
      {R::Mode, "1"},
      {R::OrderType, "0"},
      {R::OrderNo, "L1"},
      {R::TDate, "20260105"},
      {R::OID, "O1"},
      {R::CreateDate, "20260105"},
      {R::CreateTime, "093015"},
      {R::CommName, "TX"},
      {R::CommName2, "MTX"},
      {R::Qmatched, "1"},
      {R::Qreduced, "2"},
      {R::ActionFlags, "3"},
      {R::State, "30"},
      {R::StateMsg, "part"},
      {R::StateClass, "0"},
      {R::Source, "API"},
      {R::Qcurrent, "3"},
      {R::Qopen, "2"},
      {R::AvgPrice, "22001"},
      {R::UpdateDate, "20260105"},
      {R::UpdateTime, "093016"},
      {R::Offset, "1"},
      {R::PriceType, "1"},
      {R::Price, "22005"},
      {R::Code, "0"},
      {R::CodeMsg, "ok"},
      {R::CID, "C9"},
      {R::Qoriginal, "1"}};  // the quantity ordered stays the caller's
  for (const auto& [n, v] : whole) EXPECT_EQ(first->Field(n), v) << n;
  // Mode 0: the keys, the type and the creation stamp only.
  R* refused = FutRecordAt(record, 1);
  EXPECT_EQ(refused->Field(R::OrderNo), "L2");
  EXPECT_EQ(refused->Field(R::OrderType), "1");
  EXPECT_EQ(refused->Field(R::Mode), "");
  EXPECT_EQ(refused->Field(R::CreateTime), "100000");
  EXPECT_EQ(refused->Field(R::CommName), "");
  EXPECT_EQ(refused->Field(R::Code), "");
  EXPECT_EQ(FutRecordAt(record, 2)->Field(R::CreateTime), "101112");
  EXPECT_EQ(record.m_records.size(), 3u);
}

// The reduced quantity follows the state: nothing is left to take off a final order.
TEST(FutOrderPagesTest, ReducedQuantityFollowsTheState) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  struct Case {
    std::string state, reduced, stateClass;
  };
  for (const Case& c : std::vector<Case>{{"10", "2", "0"},
                                         {"90", "0", "0"},
                                         {"97", "2", "0"},
                                         {"95", "0", "1"},
                                         {"", "2", "0"}}) {
    CTradeSrvResultRecord record;
    CTradeSrvResult result;
    result.AttachResultRecord(&record);
    CefOrderReq order;
    TradeSrvParamRecords records = {NewOrder()};
    ASSERT_TRUE(order.Prepare(1, "h/", acc.One(), &sig, records, &result));
    ASSERT_TRUE(order.ParseResultAnswer(
        Answer("<Row Mode='1' Qoriginal='5' Qcurrent='3' State='" + c.state + "'/>"), &result));
    EXPECT_EQ(FutRecordAt(record, 0)->Field(R::Qreduced), c.reduced) << c.state;
    EXPECT_EQ(FutRecordAt(record, 0)->Field(R::StateClass), c.stateClass) << c.state;
  }
}

// A stamp that does not split (14 characters) leaves the record's date and time as they were.
TEST(FutOrderPagesTest, StampsThatDoNotSplitLeaveTheRecordAsItWas) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  result.AttachResultRecord(&record);
  CefOrderReq order;
  TradeSrvParamRecords records = {NewOrder()};
  ASSERT_TRUE(order.Prepare(1, "h/", acc.One(), &sig, records, &result));
  FutRecordAt(record, 0)->Field(R::CreateTime) = "before";
  ASSERT_TRUE(order.ParseResultAnswer(
      Answer("<Row Mode='1' CreateTime='20260105 10111' UpdateTime='2026010510111x'/>"), &result));
  EXPECT_EQ(FutRecordAt(record, 0)->Field(R::CreateTime), "before");
  EXPECT_EQ(FutRecordAt(record, 0)->Field(R::CreateDate), "");
  EXPECT_EQ(FutRecordAt(record, 0)->Field(R::UpdateDate), "");
}

TEST(FutOrderPagesTest, ChangeRowsTakeTheTypeAndDateOfTheirRecord) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  result.AttachResultRecord(&record);
  CefModifyOrderReq modify;
  // The caller's object at the record's position names the legs (fields 1 and 2).
  R legs;
  legs.Field(1) = "FITX00";
  legs.Field(2) = "FIMTX00";
  TradeSrvRecordList parallel = {&legs};
  modify.SetRecordList(&parallel);
  TradeSrvParamRecords records = {
      {"2", "20260105", "O1", "L1", "5", "F", "3", "1", "1", "", "", "0", "22100", "2"}};
  ASSERT_TRUE(modify.Prepare(1, "h/", acc.One(), &sig, records, &result));
  R* order = FutRecordAt(record, 0);
  ASSERT_TRUE(order);
  const std::map<int, std::string> prepared = {
      {R::AID, "A1"},      {R::TDate, "20260105"}, {R::OID, "O1"},        {R::OrderNo, "L1"},
      {R::Qoriginal, "5"}, {R::ProductType, "F"},  {R::Qcurrent, "3"},    {R::Qmatched, "1"},
      {R::OrderType, "1"}, {R::Price, "22100"},    {R::CommID, "FITX00"}, {R::CommID2, "FIMTX00"},
      {R::Cond, ""}};
  for (const auto& [n, v] : prepared) EXPECT_EQ(order->Field(n), v) << n;

  // No TDate in the answer: F2 from the record; F0 the record's order type; a second row has no
  // record and takes both from the answer alone.
  ASSERT_TRUE(modify.ParseResultAnswer(
      Answer("<Row OrderNo='L1' OID='O1' Mode='1' UpdateTime='20260105 093100' CommID='FITX00'"
             " CommName='TX' Qcurrent='3' Price='22100' PriceType='0' Cond='R'"
             " CreateTime='20260105 093015' Code='0' CodeMsg='done'/>"
             "<Row OrderNo='L7' TDate='20260106' Code='E9'/>"),
      &result));
  const std::vector<Fields> rows = FutRecordsOf(result);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (Fields{{"F0", "1"},
                             {"F1", "L1"},
                             {"F2", "20260105"},
                             {"F3", "O1"},
                             {"F4", "1"},
                             {"F5", "1"},
                             {"F6", "0"},
                             {"F7", "done"}}));
  EXPECT_EQ(rows[1], (Fields{{"F0", "0"},
                             {"F1", "L7"},
                             {"F2", "20260106"},
                             {"F3", ""},
                             {"F4", "0"},
                             {"F5", "0"},
                             {"F6", "E9"},
                             {"F7", ""}}));
  EXPECT_EQ(order->Field(R::Mode), "1");
  EXPECT_EQ(order->Field(R::UpdateTime), "093100");
  EXPECT_EQ(order->Field(R::CommName), "TX");
  EXPECT_EQ(order->Field(R::CommID2), "");  // a whole row names the legs as they now stand
  EXPECT_EQ(order->Field(R::Cond), "0") << "the code of the answer's letter";
  EXPECT_EQ(order->Field(R::CreateDate), "20260105");
  EXPECT_EQ(order->Field(R::CodeMsg), "done");
  EXPECT_EQ(order->Field(R::Qmatched), "1");  // not on a change's row
}

TEST(FutOrderPagesTest, BatchRowsUpdateTheRecordsOfTheirPosition) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  result.AttachResultRecord(&record);
  CefMultiOrderReq multi;
  TradeSrvParamRecords records;
  for (const char* account : {"A1", "A2", "A1"}) {
    TradeSrvParamRecord r = NewOrder();
    r.insert(r.begin(), account);
    records.push_back(r);
  }
  ASSERT_TRUE(multi.Prepare(1, "h/", acc.Two(), &sig, records, &result));
  ASSERT_EQ(record.m_records.size(), 3u);
  EXPECT_EQ(FutRecordAt(record, 1)->Field(R::AID), "A2");
  EXPECT_EQ(FutRecordAt(record, 1)->Field(R::CID), "") << "a batch order keeps no CID of its own";
  // Row 2 carries an error message only: 8200, no type, and its record keeps what it had.
  ASSERT_TRUE(multi.ParseResultAnswer(
      Answer("<Row OrderNo='L1' TDate='20260105' OID='O1' Mode='1' Qoriginal='3' Qcurrent='1'"
             " State='90' Offset='9' CreateTime='20260105 093015'/>"
             "<Row ErrMsg='no margin' OrderNo='X'/>"
             "<Row OrderNo='L3' IsPreOrder='Y' CreateTime='20260105 093015'/>"
             "<Row OrderNo='L4'/>"),
      &result));
  const std::vector<Fields> rows = FutRecordsOf(result);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].at("F0"), "0");
  EXPECT_EQ(rows[0].at("F3"), "0");
  EXPECT_EQ(rows[0].at("F7"), "1");
  EXPECT_EQ(rows[1], (Fields{{"F0", "8200"},
                             {"F1", ""},
                             {"F2", "no margin"},
                             {"F4", "X"},
                             {"F5", ""},
                             {"F6", ""},
                             {"F7", "0"},
                             {"F8", "1"},
                             {"F9", ""},
                             {"F10", ""}}));
  EXPECT_EQ(rows[2].at("F3"), "1");
  R* placed = FutRecordAt(record, 0);
  EXPECT_EQ(placed->Field(R::OrderNo), "L1");
  EXPECT_EQ(placed->Field(R::Qreduced), "2") << "the plain difference, whatever the state";
  EXPECT_EQ(placed->Field(R::Offset), "0") << "a batch row's mark is not taken";
  EXPECT_EQ(placed->Field(R::CreateTime), "093015");
  R* failed = FutRecordAt(record, 1);
  EXPECT_EQ(failed->Field(R::ErrMsg), "no margin");
  EXPECT_EQ(failed->Field(R::OrderNo), "");
  EXPECT_EQ(failed->Field(R::CommID), "FITX00");
  R* third = FutRecordAt(record, 2);
  EXPECT_EQ(third->Field(R::OrderType), "1");
  EXPECT_EQ(third->Field(R::CreateTime), "") << "mode 0 takes no creation stamp in a batch";
  EXPECT_EQ(record.m_records.size(), 3u);
}

TEST(FutOrderPagesTest, CancelRowsTakeTheTypeOfTheirRecord) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  result.AttachResultRecord(&record);
  CefMultiCancelOrderReq cancel;
  TradeSrvParamRecords records = {{"A1", "20260105", "O1", "L1", "", "1", "F"},
                                  {"A2", "20260105", "O2", "L2", "", "0", "O"}};
  ASSERT_TRUE(cancel.Prepare(1, "h/", acc.Two(), &sig, records, &result));
  ASSERT_TRUE(cancel.ParseResultAnswer(
      Answer("<Row OrderNo='L1' Mode='1' UpdateTime='20260105 100000' Qcurrent='0'"
             " CommID='FITX00' ODID='D1' CID='C1'/>"
             "<Row ErrCode='E5' Type='1'/><Row OrderNo='L9'/>"),
      &result));
  const std::vector<Fields> rows = FutRecordsOf(result);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at("F3"), "1") << "no Type: the record's order type";
  EXPECT_EQ(rows[1].at("F0"), "8200");
  EXPECT_EQ(rows[1].count("F3"), 0u);
  EXPECT_EQ(rows[2].at("F3"), "") << "no record, no Type";
  R* first = FutRecordAt(record, 0);
  EXPECT_EQ(first->Field(R::UpdateTime), "100000");
  EXPECT_EQ(first->Field(R::Qcurrent), "0");
  EXPECT_EQ(first->Field(R::CommID), "FITX00");
  EXPECT_EQ(first->Field(R::ProductType), "F");
  EXPECT_EQ(FutRecordAt(record, 1)->Field(R::ErrCode), "E5");
}

TEST(FutOrderPagesTest, MITPagesMapTheirAnswers) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  result.AttachResultRecord(&record);
  CeMITfOrderV2Req mit;
  TradeSrvParamRecords records = {NewOrder()};
  ASSERT_TRUE(mit.Prepare(1, "h/", acc.One(), &sig, records, &result));
  EXPECT_TRUE(record.m_records.empty());
  ASSERT_TRUE(mit.ParseResultAnswer(
      Answer("<Row Mode='1' MITOID='M1' MITOrderNo='T1' CommID='FITX00' Price='21900' Qty='2'"
             " SeqNo='7' MITDate='20260105' OrderTime='093015' Offset='0' Cond='R' BS='S'/>"
             "<Row BS='X'/>"),
      &result));
  std::vector<Fields> rows = FutRecordsOf(result);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (Fields{{"F0", "1"},
                             {"F1", "M1"},
                             {"F2", "T1"},
                             {"F3", "FITX00"},
                             {"F4", "21900"},
                             {"F5", "2"},
                             {"F6", "2"},
                             {"F7", "7"},
                             {"F8", "20260105"},
                             {"F9", "093015"},
                             {"F10", "0"},
                             {"F11", "R"}}));
  EXPECT_EQ(rows[1].at("F5"), "");

  CTradeSrvResult changed;
  CeMITfModifyOrderV2Req change;
  records = {{"0", "T1"}};
  ASSERT_TRUE(change.Prepare(1, "h/", acc.One(), &sig, records, &changed));
  ASSERT_TRUE(change.ParseResultAnswer(Answer("<Row Code='0' CodeMsg='cancelled'/>"), &changed));
  rows = FutRecordsOf(changed);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (Fields{{"F0", "0"}, {"F1", "cancelled"}}));
}

// An answer that is not a result document is refused whole: the error, no rows, and the records
// keep only what preparing gave them.
TEST(FutOrderPagesTest, BrokenAnswersAreRefusedWhole) {
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  struct Case {
    std::string answer;
    std::string desc;
  };
  const std::vector<Case> cases = {
      {"<Result><Data><Row OrderNo='L1' Mode='1' State='10'/>", "(E003)"},  // cut short
      {"<Other><Data><Row OrderNo='L1'/></Data></Other>", "(E004)"},
      {"not xml", "(E003)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    CTradeSrvResultRecord record;
    CTradeSrvResult result;
    result.AttachResultRecord(&record);
    CefOrderReq order;
    TradeSrvParamRecords records = {NewOrder()};
    ASSERT_TRUE(order.Prepare(1, "h/", acc.One(), &sig, records, &result));
    CTradeSrvPost post;
    post.m_answer = c.answer;
    EXPECT_EQ(order.HandleAnswer(&post, &result), 0);
    EXPECT_EQ(result.GetCode(), 8200);
    EXPECT_EQ(result.GetDesc().rfind(c.desc, 0), 0u) << result.GetDesc();
    EXPECT_TRUE(FutRecordsOf(result).empty());
    ASSERT_EQ(record.m_records.size(), 1u);
    EXPECT_EQ(FutRecordAt(record, 0)->Field(R::OrderNo), "");
    EXPECT_EQ(FutRecordAt(record, 0)->Field(R::CommID), "FITX00");
  }
}

TEST(FutOrderPagesTest, AnOrderIsFoundByItsNumberAndByItsIdentity) {
  R order;
  std::vector<std::string> keys = {"stale"};
  EXPECT_EQ(order.GetKeys(keys), 0);
  EXPECT_TRUE(keys.empty());
  order.Field(R::AID) = "A1";
  order.Field(R::ProductType) = "F";
  order.Field(R::CommID) = "FITX00";
  order.Field(R::TDate) = "20260105";
  order.Field(R::Session) = "1";
  order.Field(R::OrderNo) = "L1";
  order.Field(R::OID) = "O1";
  ASSERT_EQ(order.GetKeys(keys), 1);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"A1_F_FITX00__L1_20260105_1", "A1_F_FITX00__O1_20260105_1"}));
  order.Field(R::OrderNo).clear();
  ASSERT_EQ(order.GetKeys(keys), 1);
  EXPECT_EQ(keys, std::vector<std::string>{"A1_F_FITX00__O1_20260105_1"});
  // The result record maps each key to the order.
  CTradeSrvResultRecord record;
  auto* kept = new R;
  kept->Field(R::OrderNo) = "L2";
  record.AddRecord(kept);
  record.AddKeys(kept);
  EXPECT_EQ(record.m_keys.at("____L2__"), kept);
  EXPECT_EQ(kept->GetFieldCount(), R::LastField);
}

}  // namespace futpagestest
