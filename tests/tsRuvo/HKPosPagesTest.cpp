// The Hong Kong order list, position, transaction and withdrawal pages: the form each posts,
// the columns each answer table writes, the values derived at a row's end, the row order, the
// typed records and the faults of the answer.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/HKOrderStateRecord.h"
#include "tsRuvo/HKPositionRecord.h"
#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/eHKQueryAll.h"
#include "tsRuvo/eHKQueryWithdraw.h"
#include "tsRuvo/eHKRtPosition.h"
#include "tsRuvo/eHKTrans.h"
#include "tsRuvo/eHKTrans2.h"
#include "tsRuvo/eHKTransHolding.h"
#include "tsRuvo/eHKWithdraw.h"
#include "tsRuvo/eHKWithdrawCancel.h"

namespace hkpostest {

using MakePage = std::function<std::unique_ptr<CTradeSrvRequest>()>;

struct HKAccounts {
  CTradeSrvAccount a1, a2;
  HKAccounts() {
    a1.m_user = "H1";
    a1.m_text4 = "B1";
    a1.m_password = "pw1";
    a1.m_marketType = 3;
    a2.m_user = "H2";
    a2.m_password = "pw2";
    a2.m_marketType = 3;
  }
  TradeSrvAccountList One() const { return {&a1}; }
  TradeSrvAccountList Two() const { return {&a1, &a2}; }
};

std::vector<std::pair<std::string, std::string>> SplitPairs(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::size_t from = 0;
  while (!text.empty() && from <= text.size()) {
    std::size_t amp = text.find('&', from);
    if (amp == std::string::npos) amp = text.size();
    const std::string pair = text.substr(from, amp - from);
    const std::size_t eq = pair.find('=');
    pairs.emplace_back(pair.substr(0, eq), eq == std::string::npos ? "" : pair.substr(eq + 1));
    from = amp + 1;
  }
  return pairs;
}

std::string NamesOf(const std::string& form) {
  std::string names;
  for (const auto& p : SplitPairs(form)) names += (names.empty() ? "" : ",") + p.first;
  return names;
}

const char* const kAuth = "u0,u1,u3,u5,u6,u7,u8,u9,t0,t1";
const char* const kAuthPw = "u0,u1,u3,u4,u5,u6,u7,u8,u9,t0,t1";
const char* const kSig = ",ca0,ca1,ca2,ca3,ca5,ca6,ca7";

const std::string kHead =
    "<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='0'>\r\n\t<Data>\r\n"
    "\t\t<ServerTime>20240102 093000</ServerTime>\r\n";
const std::string kTail = "\t</Data>\r\n</Result>";

std::string Answer(const std::string& data) {
  return "<?xml version='1.0'?><Result ServerTime='20240102 093000'><Data>" + data +
         "</Data></Result>";
}

// The records of a result text, each as its attributes; an attribute not written is absent.
std::vector<std::map<std::string, std::string>> RecordsOf(const std::string& text) {
  std::vector<std::map<std::string, std::string>> records;
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str())) return records;
  for (pugi::xml_node r : doc.child("Result").child("Data").child("Records").children("Record")) {
    std::map<std::string, std::string> fields;
    for (pugi::xml_attribute a : r.attributes()) fields[a.name()] = a.value();
    records.push_back(fields);
  }
  return records;
}

std::string FieldOr(const std::map<std::string, std::string>& record, const std::string& name) {
  auto it = record.find(name);
  return it == record.end() ? "<absent>" : it->second;
}

TEST(HKPosPagesTest, EachPagePostsItsParametersInOrder) {
  HKAccounts acc;
  CTradeSrvSignature sig;
  for (int i = 0; i < 7; ++i) sig.m_texts[static_cast<std::size_t>(i)] = "s" + std::to_string(i);
  struct Case {
    const char* what;
    MakePage make;
    int level;
    bool twoAccounts;
    std::string page;
    std::string names;
    int trade, signs, logged;  // MatchesLogMask of bits 1, 2 and 4
  };
  const std::string p3 = ",p0,p1,p2";
  const std::vector<Case> cases = {
      {"eHKQueryAll, several accounts in one block", [] { return std::make_unique<eHKQueryAll>(); },
       1, true, "eHKQueryAll.aspx", kAuthPw + p3, 0, 0, 1},
      {"eHKQueryAll, level 2 sends no password", [] { return std::make_unique<eHKQueryAll>(); }, 2,
       false, "eHKQueryAll.aspx", kAuth + p3, 0, 0, 1},
      {"eHKQueryWithdraw, trade server", [] { return std::make_unique<eHKQueryWithdraw>(); }, 1,
       false, "eHKQueryWithdraw.aspx", kAuthPw + p3, 1, 0, 0},
      {"eHKQueryWithdraw, level 0 sends no password",
       [] { return std::make_unique<eHKQueryWithdraw>(); }, 0, false, "eHKQueryWithdraw.aspx",
       kAuth + p3, 1, 0, 0},
      {"eHKRtPosition mode 1", [] { return std::make_unique<eHKRtPosition>(1); }, 1, false,
       "eHKRtPosition.aspx", kAuthPw + p3, 0, 0, 1},
      {"eHKRtPosition, several accounts send no block",
       [] { return std::make_unique<eHKRtPosition>(0); }, 1, true, "eHKRtPosition.aspx",
       p3.substr(1), 0, 0, 1},
      {"eHKTrans", [] { return std::make_unique<eHKTrans>(); }, 1, false, "eHKTrans.aspx",
       kAuthPw + p3, 0, 0, 0},
      {"eHKTransHolding posts the same page", [] { return std::make_unique<eHKTransHolding>(); }, 1,
       false, "eHKTrans.aspx", kAuthPw + p3, 0, 0, 0},
      {"eHKTrans2", [] { return std::make_unique<eHKTrans2>(); }, 1, false, "eHKTrans2.aspx",
       kAuthPw + p3, 0, 0, 0},
      {"eHKWithdraw signs", [] { return std::make_unique<eHKWithdraw>(); }, 1, false,
       "eHKWithdraw.aspx", kAuthPw + std::string(kSig) + p3, 0, 1, 0},
      {"eHKWithdrawCancel signs", [] { return std::make_unique<eHKWithdrawCancel>(); }, 2, false,
       "eHKWithdrawCancel.aspx", kAuth + std::string(kSig) + p3, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto request = c.make();
    TradeSrvParamRecords records = {{"HKD", "1 000", "a&b"}};
    CTradeSrvResult result;
    ASSERT_TRUE(request->Prepare(c.level, "http://127.0.0.1/hk/",
                                 c.twoAccounts ? acc.Two() : acc.One(), &sig, records, &result));
    EXPECT_EQ(request->GetUrl(), "http://127.0.0.1/hk/" + c.page);
    EXPECT_EQ(NamesOf(request->GetParams()), c.names);
    // The caller's fields go out unchanged, only form-encoded.
    const auto pairs = SplitPairs(request->GetParams());
    const std::size_t n = pairs.size();
    ASSERT_GE(n, 3u);
    EXPECT_EQ(pairs[n - 3].second, "HKD");
    EXPECT_EQ(pairs[n - 2].second, "1+000");
    EXPECT_EQ(pairs[n - 1].second, "a%26b");
    if (c.twoAccounts && c.names != p3.substr(1)) {
      EXPECT_EQ(pairs[0].second, "H1%2CH2");
    }
    EXPECT_EQ(request->MatchesLogMask(1), c.trade);
    EXPECT_EQ(request->MatchesLogMask(2), c.signs);
    EXPECT_EQ(request->MatchesLogMask(4), c.logged);
  }
}

TEST(HKPosPagesTest, FactoryMakesTheClassOfEachCommand) {
  struct Case {
    int command;
    std::string page;
    std::function<bool(CTradeSrvRequest*)> is;
  };
  const std::vector<Case> cases = {
      {24, "eHKQueryAll.aspx", [](auto* r) { return !!dynamic_cast<eHKQueryAll*>(r); }},
      {18, "eHKQueryWithdraw.aspx", [](auto* r) { return !!dynamic_cast<eHKQueryWithdraw*>(r); }},
      {7, "eHKRtPosition.aspx",
       [](auto* r) {
         auto* p = dynamic_cast<eHKRtPosition*>(r);
         return p && p->GetMode() == 1;
       }},
      {25, "eHKRtPosition.aspx",
       [](auto* r) {
         auto* p = dynamic_cast<eHKRtPosition*>(r);
         return p && p->GetMode() == 0;
       }},
      {6, "eHKTrans.aspx", [](auto* r) { return !!dynamic_cast<eHKTrans*>(r); }},
      {27, "eHKTrans.aspx", [](auto* r) { return !!dynamic_cast<eHKTransHolding*>(r); }},
      {28, "eHKTrans2.aspx", [](auto* r) { return !!dynamic_cast<eHKTrans2*>(r); }},
      {15, "eHKWithdraw.aspx", [](auto* r) { return !!dynamic_cast<eHKWithdraw*>(r); }},
      {16, "eHKWithdrawCancel.aspx", [](auto* r) { return !!dynamic_cast<eHKWithdrawCancel*>(r); }},
  };
  for (const Case& c : cases) {
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(16, 5, c.command, list, {}), 1) << c.command;
    ASSERT_EQ(list.size(), 1u);
    std::unique_ptr<CTradeSrvRequest> made(list[0]);
    EXPECT_EQ(made->GetPageName(), c.page);
    EXPECT_TRUE(c.is(made.get())) << c.command;
    // Without the Hong Kong flag the command makes nothing.
    TradeSrvRequestList none;
    EXPECT_EQ(CreateTradeSrvRequests(1 | 2, 5, c.command, none, {}), 0);
    EXPECT_TRUE(none.empty());
  }
}

// The answer tables as the pages read them: every attribute into its column, in table order;
// then what each row's end adds. A row with every attribute and a row with none (all entries
// are optional: the row is kept with empty values).
TEST(HKPosPagesTest, AnswerTablesWriteEveryColumnInOrder) {
  struct Entry {
    const char* attr;
    int column;
  };
  struct Case {
    const char* what;
    MakePage make;
    std::vector<Entry> table;
    std::vector<const char*> workAttrs;  // read only into work slots
    std::string endFull, endEmpty;       // the fields the row's end writes
  };
  const std::vector<Case> cases = {
      {"eHKQueryAll",
       [] { return std::make_unique<eHKQueryAll>(); },
       {{"TDate", 0},
        {"TT", 1},
        {"StockID", 2},
        {"OT", 4},
        {"PriceType", 5},
        {"Price", 6},
        {"Qoriginal", 7},
        {"OrderNo", 8},
        {"StateMsg", 15},
        {"OID", 16},
        {"Source", 17},
        {"OID", 18},
        {"Session", 19},
        {"CodeMsg", 20},
        {"Currency", 21},
        {"AvgPrice", 23},
        {"AID", 25},
        {"StopPrice", 26},
        {"Fee", 27},
        {"Qcurrent", 28},
        {"Code", 29},
        {"Mark", 30},
        {"CancelConfirmTime", 31},
        {"ActType", 33},
        {"StockName", 34},
        {"Market", 35}},
       {"BS", "IsPreOrder", "Qmatched", "Qnext", "CanCancel", "CanModify", "CreateTime", "State",
        "UpdateTime", "Closed", "ConfirmTime", "MultiCurrency"},
       "F3='' F24='0' F9='vQmatched' F10='0' F11='0' F14='0' F32='0' F36='vState' ",
       "F3='' F24='0' F9='' F10='0' F11='0' F14='0' F32='0' F36='' "},
      {"eHKQueryWithdraw",
       [] { return std::make_unique<eHKQueryWithdraw>(); },
       {{"AID", 0},
        {"OID", 1},
        {"FuncID", 2},
        {"TDate", 3},
        {"TTime", 4},
        {"Currency", 5},
        {"Amount", 6},
        {"ConfirmDate", 7},
        {"Status", 8},
        {"ConfirmTime", 9},
        {"CodeMsg", 10},
        {"Action", 11},
        {"WebID", 12},
        {"Source", 13},
        {"BankAccount", 14},
        {"BankID", 15},
        {"BrokerID", 16},
        {"StateMsg", 17}},
       {},
       "",
       ""},
      {"eHKRtPosition mode 1",
       [] { return std::make_unique<eHKRtPosition>(1); },
       {{"StockID", 0},       {"QtyInfo1", 1},   {"QtyInfo2", 3},   {"QtyInfo4", 4},
        {"QtyInfo3", 5},      {"QtyInfo5", 6},   {"Currency", 7},   {"TT", 9},
        {"StopQty", 10},      {"ActType", 11},   {"CloseDate", 12}, {"ClosePrice", 13},
        {"QtyReal", 14},      {"QtyLast", 15},   {"QtySold", 16},   {"QtySellable", 17},
        {"Rate", 18},         {"Value", 19},     {"Cost", 20},      {"Gain", 21},
        {"GainRate", 22},     {"Value_ntd", 23}, {"Cost_ntd", 24},  {"Gain_ntd", 25},
        {"GainRate_ntd", 26}, {"BrokerNo", 27},  {"Market", 28},    {"ActTypeName", 29}},
       {"StockName"},
       "F2='0' F8='vStockName' ",
       "F2='0' F8='' "},
      {"eHKRtPosition mode 0",
       [] { return std::make_unique<eHKRtPosition>(0); },
       {{"TT", 0}, {"StockID", 1}, {"StockName", 2}},
       {"QtyInfo1", "QtyInfo2",    "QtyInfo3",  "QtyInfo4",   "QtyInfo5",     "Currency",
        "StopQty",  "ActType",     "CloseDate", "ClosePrice", "QtyReal",      "QtyLast",
        "QtySold",  "QtySellable", "Rate",      "Value",      "Cost",         "Gain",
        "GainRate", "Value_ntd",   "Cost_ntd",  "Gain_ntd",   "GainRate_ntd", "BrokerNo",
        "Market",   "ActTypeName"},
       "",
       ""},
      {"eHKTrans",
       [] { return std::make_unique<eHKTrans>(); },
       {{"AID", 0},     {"UBID", 1},      {"ExchangeID", 2}, {"TDate", 3}, {"AccDate", 4},
        {"StockID", 5}, {"Qty", 7},       {"Amount", 8},     {"Price", 9}, {"Currency", 10},
        {"Fee1", 11},   {"OtherFee", 12}, {"Net", 13},       {"Fee2", 14}, {"Fee3", 15},
        {"Fee4", 16},   {"Fee5", 17},     {"Fee6", 18},      {"Fee7", 19}, {"Source", 20},
        {"TT", 21},     {"Fee", 22},      {"StockName", 23}},
       {"BS"},
       "F6='' ",
       "F6='' "},
      {"eHKTransHolding",
       [] { return std::make_unique<eHKTransHolding>(); },
       {{"ComID", 0},
        {"ComName", 1},
        {"Currency", 2},
        {"ExchID", 3},
        {"Qty", 4},
        {"Price", 5},
        {"MarketPrice", 6},
        {"Cost", 7},
        {"Net", 8},
        {"Net2", 9},
        {"custodian", 10},
        {"Rate", 11},
        {"Cost2", 12},
        {"Cost3", 13},
        {"Currency2", 14},
        {"marketname", 16},
        {"comtype", 17}},
       {"Type"},
       "",
       ""},
      {"eHKTrans2",
       [] { return std::make_unique<eHKTrans2>(); },
       {{"TDate", 0},
        {"TDate2", 1},
        {"ComID", 2},
        {"ComName", 3},
        {"Currency", 4},
        {"TradeType", 6},
        {"Qty", 7},
        {"Price", 8},
        {"Amount", 9},
        {"Fee", 10},
        {"Fee2", 11},
        {"net_amt_base", 12},
        {"net_amt_base2", 13},
        {"Rate", 14},
        {"marketname", 16},
        {"trade_note", 17},
        {"paydate", 18},
        {"orderno", 19},
        {"BS", 20}},
       {"ProdType"},
       "F5='' F15='' ",
       "F5='' F15='' "},
      {"eHKWithdraw",
       [] { return std::make_unique<eHKWithdraw>(); },
       {{"OID", 0}, {"Amount", 1}, {"Code", 2}},
       {},
       "",
       ""},
      {"eHKWithdrawCancel",
       [] { return std::make_unique<eHKWithdrawCancel>(); },
       {{"OID", 0}, {"Amount", 1}, {"Code", 2}},
       {},
       "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, bool> written;
    std::string row = "<Row";
    std::string full, empty;
    for (const Entry& e : c.table) {
      const std::string value = std::string("v") + e.attr;
      if (!written[e.attr]) row += std::string(" ") + e.attr + "='" + value + "'";
      written[e.attr] = true;
      full += "F" + std::to_string(e.column) + "='" + value + "' ";
      empty += "F" + std::to_string(e.column) + "='' ";
    }
    for (const char* attr : c.workAttrs)
      if (!written[attr]) row += std::string(" ") + attr + "='v" + attr + "'";
    row += "/>";
    // One answer each: two rows of equal sort keys would come in no defined order.
    for (const auto& [data, fields] :
         {std::pair{row, full + c.endFull}, std::pair{std::string("<Row/>"), empty + c.endEmpty}}) {
      auto request = c.make();
      CTradeSrvResult result;
      ASSERT_TRUE(request->ParseResultAnswer(Answer(data), &result));
      EXPECT_EQ(result.GetCode(), 0);
      EXPECT_EQ(result.WriteXmlText(),
                kHead + "<Records><Record " + fields + " /></Records>" + kTail);
    }
  }
}

TEST(HKPosPagesTest, OrderListDerivesFlagsAndSortsNewestFirst) {
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  eHKQueryAll all;
  // Row 5's time has hours and minutes only: it sorts as (0, 0), last; row 2's 18 characters
  // split like their first 15.
  const std::string answer = Answer(
      "<Row OrderNo='1' CreateTime='20240102 093000' BS='bs' IsPreOrder='y' State='A1'"
      " CanCancel='Y' CanModify='N' Qoriginal='5000'/>"
      "<Row OrderNo='2' CreateTime='20240102 101500123' BS='MB' IsPreOrder='N' State='95'"
      " CanCancel='y' CanModify='y' Qoriginal='5000' Qnext='3000' MultiCurrency='y'/>"
      "<Row OrderNo='3' CreateTime='20240101 235959' BS='OS' State='97'/>"
      "<Row OrderNo='4' CreateTime='20231231 120000' State='100'/>"
      "<Row OrderNo='5' CreateTime='20240102 1015' State=''/>");
  ASSERT_TRUE(all.ParseResultAnswer(answer, &result));
  const auto records = RecordsOf(result.WriteXmlText());
  ASSERT_EQ(records.size(), 5u);
  struct Expect {
    const char *orderNo, *f3, *f24, *f10, *f11, *f12, *f13, *f14, *f32;
  };
  const Expect expected[] = {
      {"2", "3", "0", "2000", "3", "20240102", "101500", "1", "1"},
      {"1", "", "1", "5000", "1", "20240102", "093000", "0", "0"},
      {"3", "6", "0", "0", "0", "20240101", "235959", "0", "0"},
      {"4", "", "0", "0", "0", "20231231", "120000", "1", "0"},
      {"5", "", "0", "0", "0", "<absent>", "<absent>", "0", "0"},
  };
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Expect& e = expected[i];
    SCOPED_TRACE(e.orderNo);
    const auto& r = records[i];
    EXPECT_EQ(FieldOr(r, "F8"), e.orderNo);
    EXPECT_EQ(FieldOr(r, "F3"), e.f3);
    EXPECT_EQ(FieldOr(r, "F24"), e.f24);
    EXPECT_EQ(FieldOr(r, "F10"), e.f10);
    EXPECT_EQ(FieldOr(r, "F11"), e.f11);
    EXPECT_EQ(FieldOr(r, "F12"), e.f12);
    EXPECT_EQ(FieldOr(r, "F13"), e.f13);
    EXPECT_EQ(FieldOr(r, "F14"), e.f14);
    EXPECT_EQ(FieldOr(r, "F32"), e.f32);
    EXPECT_EQ(FieldOr(r, "F22"), "<absent>");
  }
  // The typed records follow the sorted rows; the row whose time does not split gets no date of
  // the row read before it.
  ASSERT_EQ(holder.m_records.size(), 5u);
  using R = CHKOrderStateRecord;
  const auto* newest = dynamic_cast<R*>(holder.m_records[0]);
  const auto* unsplit = dynamic_cast<R*>(holder.m_records[4]);
  ASSERT_TRUE(newest && unsplit);
  EXPECT_EQ(newest->Field(R::OrderNo), "2");
  EXPECT_EQ(newest->GetCreateDate(), 20240102);
  EXPECT_EQ(newest->GetCreateTime(), 101500);
  EXPECT_EQ(unsplit->Field(R::OrderNo), "5");
  EXPECT_EQ(unsplit->Field(R::CreateDate), "");
  EXPECT_EQ(unsplit->Field(R::CreateTime), "");
  EXPECT_EQ(unsplit->GetCreateDate(), 0);
}

TEST(HKPosPagesTest, OrderListRecordTakesTheRowsColumns) {
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  eHKQueryAll all;
  ASSERT_TRUE(all.ParseResultAnswer(
      Answer("<Row TDate='20240102' TT='T0' StockID='00700' OT='O1' PriceType='2' Price='380.2'"
             " Qoriginal='500' OrderNo='N7' StateMsg='Working' OID='O7' Source='API' Session='S'"
             " CodeMsg='ok' Currency='HKD' AvgPrice='380.1' AID='H1' StopPrice='370'"
             " Fee='12' Qcurrent='400' Code='C0' Mark='M' CancelConfirmTime='CC' ActType='A'"
             " StockName='Tencent' Market='HK' BS='S' IsPreOrder='Y' Qmatched='100' Qnext='350'"
             " CanCancel='Y' CanModify='Y' CreateTime='20240102 093001' State='30'"
             " MultiCurrency='N'/>"),
      &result));
  ASSERT_EQ(holder.m_records.size(), 1u);
  const auto* order = dynamic_cast<CHKOrderStateRecord*>(holder.m_records[0]);
  ASSERT_TRUE(order);
  ASSERT_EQ(order->GetFieldCount(), 39);
  const std::vector<std::string> expected = {"H1",       "",       "",      "",       // 1 to 4
                                             "20240102", "T0",     "00700", "2",      // 5 to 8
                                             "O1",       "2",      "380.2", "500",    // 9 to 12
                                             "N7",       "100",    "150",   "3",      // 13 to 16
                                             "20240102", "093001", "0",     "30",     // 17 to 20
                                             "Working",  "O7",     "API",   "S",      // 21 to 24
                                             "C0",       "ok",     "HKD",   "380.1",  // 25 to 28
                                             "1",        "370",    "12",    "400",    // 29 to 32
                                             "M",        "CC",     "0",     "A",      // 33 to 36
                                             "Tencent",  "HK",     "30"};             // 37 to 39
  for (int n = 1; n <= 39; ++n)
    EXPECT_EQ(order->Field(n), expected[static_cast<std::size_t>(n - 1)]) << "field " << n;
}

TEST(HKPosPagesTest, PositionsSortBySymbolTextAndFillTheirRecords) {
  const std::string rows = Answer(
      "<Row StockID='9' TT='0' StockName='A&amp;B' QtyInfo1='1000' QtyInfo2='7' QtyInfo3='50'"
      " QtyInfo4='200' QtyInfo5='300' Currency='HKD' StopQty='1' ActTypeName='Cash'/>"
      "<Row StockID='10' StockName='X'/>");
  using R = CHKPositionRecord;
  {
    CTradeSrvResultRecord holder;
    CTradeSrvResult result;
    result.AttachResultRecord(&holder);
    eHKRtPosition full(1);
    ASSERT_TRUE(full.ParseResultAnswer(rows, &result));
    const std::string text = result.WriteXmlText();
    const auto records = RecordsOf(text);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(FieldOr(records[0], "F0"), "10");  // byte order of the text, not numeric
    EXPECT_EQ(FieldOr(records[1], "F0"), "9");
    EXPECT_EQ(FieldOr(records[1], "F2"), "900");
    // The name is escaped by the page and once more by the records text.
    EXPECT_NE(text.find("F8='A&amp;amp;B'"), std::string::npos) << text;
    ASSERT_EQ(holder.m_records.size(), 2u);
    const R* p = dynamic_cast<R*>(holder.m_records[1]);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->GetFieldCount(), 34);
    EXPECT_EQ(p->Field(R::StockID), "9");
    EXPECT_EQ(p->Field(R::Qty), "900");
    EXPECT_EQ(p->Field(R::QtyInfo3), "50");
    EXPECT_EQ(p->Field(R::QtyInfo4), "200");
    EXPECT_EQ(p->Field(R::StockName), "A&amp;B");
    EXPECT_EQ(p->Field(R::ActTypeName), "Cash");
  }
  {
    CTradeSrvResultRecord holder;
    CTradeSrvResult result;
    result.AttachResultRecord(&holder);
    eHKRtPosition brief(0);
    ASSERT_TRUE(brief.ParseResultAnswer(rows, &result));
    EXPECT_EQ(result.WriteXmlText(),
              kHead +
                  "<Records><Record F0='' F1='10' F2='X'  /><Record F0='0' F1='9' "
                  "F2='A&amp;B'  /></Records>" +
                  kTail);
    ASSERT_EQ(holder.m_records.size(), 2u);
    const R* p = dynamic_cast<R*>(holder.m_records[1]);
    ASSERT_TRUE(p);
    // The same record as mode 1 but for the quantity (QtyInfo3 added) and the plain name.
    const std::map<int, std::string> expected = {
        {R::StockID, "9"},        {R::QtyInfo1, "1000"}, {R::Qty, "750"},      {R::QtyInfo2, "7"},
        {R::QtyInfo4, "200"},     {R::QtyInfo3, "50"},   {R::QtyInfo5, "300"}, {R::Currency, "HKD"},
        {R::StockName, "A&B"},    {R::TT, "0"},          {R::StopQty, "1"},    {R::ActType, ""},
        {R::ActTypeName, "Cash"}, {R::AID, ""}};
    for (const auto& [field, value] : expected) EXPECT_EQ(p->Field(field), value) << field;
  }
}

// Both forms of the position page hand the caller the same record, field by field, but for the
// quantity (QtyInfo4 or QtyInfo3 added) and the name (escaped by the full form).
TEST(HKPosPagesTest, PositionRecordIsAlikeInBothForms) {
  // Record fields 5 to 34 in order; the quantity (7) is computed.
  const std::vector<std::string> fields = {"StockID",   "QtyInfo1",   "",
                                           "QtyInfo2",  "QtyInfo4",   "QtyInfo3",
                                           "QtyInfo5",  "Currency",   "StockName",
                                           "TT",        "StopQty",    "ActType",
                                           "CloseDate", "ClosePrice", "QtyReal",
                                           "QtyLast",   "QtySold",    "QtySellable",
                                           "Rate",      "Value",      "Cost",
                                           "Gain",      "GainRate",   "Value_ntd",
                                           "Cost_ntd",  "Gain_ntd",   "GainRate_ntd",
                                           "BrokerNo",  "Market",     "ActTypeName"};
  const std::map<std::string, std::string> quantities = {{"QtyInfo1", "1000"},
                                                         {"QtyInfo2", "7"},
                                                         {"QtyInfo3", "50"},
                                                         {"QtyInfo4", "200"},
                                                         {"QtyInfo5", "300"}};
  std::string row = "<Row";
  for (const std::string& name : fields) {
    if (name.empty()) continue;
    const auto q = quantities.find(name);
    row += " " + name + "='" + (q != quantities.end() ? q->second : "v" + name + "&amp;") + "'";
  }
  row += "/>";
  using R = CHKPositionRecord;
  for (const int mode : {1, 0}) {
    SCOPED_TRACE(mode);
    CTradeSrvResultRecord holder;
    CTradeSrvResult result;
    result.AttachResultRecord(&holder);
    eHKRtPosition page(mode);
    ASSERT_TRUE(page.ParseResultAnswer(Answer(row), &result));
    ASSERT_EQ(holder.m_records.size(), 1u);
    const R* p = dynamic_cast<R*>(holder.m_records[0]);
    ASSERT_TRUE(p);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(p->Field(n), "") << "field " << n;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const int n = static_cast<int>(i) + 5;
      const std::string& name = fields[i];
      std::string expected;
      if (n == R::Qty)
        expected = mode == 1 ? "900" : "750";
      else if (n == R::StockName)
        expected = mode == 1 ? "vStockName&amp;" : "vStockName&";
      else
        expected = quantities.count(name) ? quantities.at(name) : "v" + name + "&";
      EXPECT_EQ(p->Field(n), expected) << "field " << n << " " << name;
    }
  }
}

TEST(HKPosPagesTest, TransactionPagesCodeSidesAndProducts) {
  struct Case {
    const char* what;
    MakePage make;
    std::string row;
    std::string field;
    std::string value;  // "<absent>" when not written
  };
  const std::vector<Case> cases = {
      {"side letters", [] { return std::make_unique<eHKTrans>(); }, "<Row BS='OS'/>", "F6", "6"},
      {"side in lower case", [] { return std::make_unique<eHKTrans>(); }, "<Row BS='b'/>", "F6",
       ""},
      {"holding type in mixed case", [] { return std::make_unique<eHKTransHolding>(); },
       "<Row Type='Fs'/>", "F15", "1"},
      {"holding type BD", [] { return std::make_unique<eHKTransHolding>(); }, "<Row Type='BD'/>",
       "F15", "3"},
      {"other holding type", [] { return std::make_unique<eHKTransHolding>(); }, "<Row Type='EQ'/>",
       "F15", "<absent>"},
      {"product type pt", [] { return std::make_unique<eHKTrans2>(); }, "<Row ProdType='pt'/>",
       "F5", "2"},
      {"product type pt, again in F15", [] { return std::make_unique<eHKTrans2>(); },
       "<Row ProdType='pt'/>", "F15", "2"},
      {"other product type", [] { return std::make_unique<eHKTrans2>(); }, "<Row ProdType='FSX'/>",
       "F5", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTradeSrvResult result;
    auto request = c.make();
    ASSERT_TRUE(request->ParseResultAnswer(Answer(c.row), &result));
    const auto records = RecordsOf(result.WriteXmlText());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(FieldOr(records[0], c.field), c.value);
  }
}

// The pages that do not sort keep the answer's rows in their order, and what a row's end
// derives belongs to that row alone: a row without the value has no code of the row before.
TEST(HKPosPagesTest, UnsortedPagesKeepTheAnswersRowsAndDeriveEachRowAlone) {
  struct Case {
    const char* what;
    MakePage make;
    std::string rows;
    std::string key;                    // the column that tells the rows apart
    std::string derived;                // the column the row's end writes, or ""
    std::vector<std::string> expected;  // per row: key value, then the derived value
  };
  const std::vector<Case> cases = {
      {"eHKTrans", [] { return std::make_unique<eHKTrans>(); },
       "<Row StockID='3' BS='S'/><Row StockID='1'/><Row StockID='2' BS='MB'/>", "F5", "F6",
       {"3", "2", "1", "", "2", "3"}},
      {"eHKTransHolding", [] { return std::make_unique<eHKTransHolding>(); },
       "<Row ComID='3' Type='FS'/><Row ComID='1' Type='EQ'/><Row ComID='2' Type='bd'/>", "F0",
       "F15", {"3", "1", "1", "<absent>", "2", "3"}},
      {"eHKTrans2", [] { return std::make_unique<eHKTrans2>(); },
       "<Row ComID='3' ProdType='PT'/><Row ComID='1'/><Row ComID='2' ProdType='fs'/>", "F2", "F5",
       {"3", "2", "1", "", "2", "1"}},
      {"eHKWithdraw", [] { return std::make_unique<eHKWithdraw>(); },
       "<Row OID='W3' Code='0'/><Row OID='W1'/><Row OID='W2'/>", "F0", "F2",
       {"W3", "0", "W1", "", "W2", ""}},
      {"eHKWithdrawCancel", [] { return std::make_unique<eHKWithdrawCancel>(); },
       "<Row OID='W3' Code='0'/><Row OID='W1'/><Row OID='W2'/>", "F0", "F2",
       {"W3", "0", "W1", "", "W2", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTradeSrvResult result;
    ASSERT_TRUE(c.make()->ParseResultAnswer(Answer(c.rows), &result));
    const auto records = RecordsOf(result.WriteXmlText());
    ASSERT_EQ(records.size(), 3u);
    std::vector<std::string> got;
    for (const auto& r : records) {
      got.push_back(FieldOr(r, c.key));
      got.push_back(FieldOr(r, c.derived));
    }
    EXPECT_EQ(got, c.expected);
  }
}

std::vector<std::pair<const char*, MakePage>> AllPages() {
  return {{"eHKQueryAll", [] { return std::make_unique<eHKQueryAll>(); }},
          {"eHKQueryWithdraw", [] { return std::make_unique<eHKQueryWithdraw>(); }},
          {"eHKRtPosition 1", [] { return std::make_unique<eHKRtPosition>(1); }},
          {"eHKRtPosition 0", [] { return std::make_unique<eHKRtPosition>(0); }},
          {"eHKTrans", [] { return std::make_unique<eHKTrans>(); }},
          {"eHKTransHolding", [] { return std::make_unique<eHKTransHolding>(); }},
          {"eHKTrans2", [] { return std::make_unique<eHKTrans2>(); }},
          {"eHKWithdraw", [] { return std::make_unique<eHKWithdraw>(); }},
          {"eHKWithdrawCancel", [] { return std::make_unique<eHKWithdrawCancel>(); }}};
}

TEST(HKPosPagesTest, AnswersWithoutRowsAreEmptySuccesses) {
  const std::vector<std::string> answers = {
      "<Result ServerTime='20240102 093000'/>",
      "<Result ServerTime='20240102 093000'><Data/></Result>",
      "<Result ServerTime='20240102 093000'><Data><Other/></Data></Result>",
  };
  for (const auto& [name, make] : AllPages()) {
    for (const std::string& answer : answers) {
      SCOPED_TRACE(std::string(name) + ": " + answer);
      CTradeSrvResultRecord holder;
      CTradeSrvResult result;
      result.AttachResultRecord(&holder);
      auto request = make();
      ASSERT_TRUE(request->ParseResultAnswer(answer, &result));
      EXPECT_EQ(result.GetCode(), 0);
      // No records element at all, not an empty one.
      EXPECT_EQ(result.WriteXmlText().find("Records"), std::string::npos);
      EXPECT_TRUE(holder.m_records.empty());
    }
  }
}

TEST(HKPosPagesTest, FaultyAnswersGiveTheErrorResult) {
  struct Fault {
    const char* what;
    std::string answer;
    std::string errCode;
  };
  const std::vector<Fault> faults = {
      {"not XML", "Service Unavailable", "8200"},
      {"truncated", "<Result ServerTime='20240102 093000'><Data><Row OrderNo='1'", "8200"},
      {"empty", "", "8200"},
      {"error element", "<Result><Error Code='E12' Msg='no login'/></Result>", "E12"},
  };
  for (const auto& [name, make] : AllPages()) {
    for (const Fault& f : faults) {
      SCOPED_TRACE(std::string(name) + ": " + f.what);
      CTradeSrvResultRecord holder;
      CTradeSrvResult result;
      result.AttachResultRecord(&holder);
      auto request = make();
      EXPECT_FALSE(request->ParseResultAnswer(f.answer, &result));
      EXPECT_EQ(result.GetCode(), 8200);
      EXPECT_EQ(result.GetErrCodeText(), f.errCode);
      EXPECT_TRUE(holder.m_records.empty());
    }
  }
}

// Without the caller's result record the records text is the same and no typed record is made.
TEST(HKPosPagesTest, RecordsTextDoesNotDependOnTheResultRecord) {
  const std::string answer =
      Answer("<Row StockID='1' OrderNo='2' CreateTime='20240102 093000' State='10'/>");
  for (const auto& [name, make] : AllPages()) {
    SCOPED_TRACE(name);
    CTradeSrvResultRecord holder;
    CTradeSrvResult with;
    with.AttachResultRecord(&holder);
    CTradeSrvResult without;
    ASSERT_TRUE(make()->ParseResultAnswer(answer, &with));
    ASSERT_TRUE(make()->ParseResultAnswer(answer, &without));
    EXPECT_EQ(with.WriteXmlText(), without.WriteXmlText());
  }
}

}  // namespace hkpostest
