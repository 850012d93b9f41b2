// The multi-market pages: which class serves which command and with which switches, the one
// batch parameter of the group post, the codes each market's order fields are sent with, the
// pending typed orders, the order blocks each answer table gives (byte-exact result text), the
// typed orders the answer completes, the caller-named page and the faulty answers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/FutOrderRecord.h"
#include "tsRuvo/HKOrderStateRecord.h"
#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvLogMask.h"
#include "tsRuvo/TradeSrvObject.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/TradeSrvSocketRequest.h"
#include "tsRuvo/TradeSrvOrderRecord.h"
#include "tsRuvo/TradeSrvText.h"
#include "tsRuvo/eXMultiCancelOrder.h"
#include "tsRuvo/eXMultiOrder.h"
#include "tsRuvo/eXPage.h"
#include "PageTestSupport.h"

namespace multitest {

// Fixed head of a result text that reports success, with Code='0' and CRLF line ends. The expected
// texts are compared whole, so a changed blank, tab or line end here fails each test that builds
// on it.
const std::string kHead = "<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='0'>\r\n";

// One account for each market type the pages convert, 1 stock, 2 futures and 3 Hong Kong, which go
// out as mk S, F and HK, plus one of type 9. Tests pass pointers to these members into groups and
// calls, so the Accounts object has to outlive them. m_groupId becomes the id of the batch's Data
// element and m_user goes into u0.
struct Accounts {
  CTradeSrvAccount stock, futures, hk, odd;
  Accounts() {
    stock.m_groupId = "G-S";
    stock.m_user = "A1";
    stock.m_password = "pw1";
    stock.m_marketType = 1;
    futures.m_groupId = "G-F";
    futures.m_user = "F1";
    futures.m_marketType = 2;
    hk.m_groupId = "G-HK";
    hk.m_user = "H1";
    hk.m_password = "pw2";
    hk.m_marketType = 3;
    odd.m_groupId = "G-X";
    odd.m_user = "X1";
    // Type 9 has no order table in the pages, so PrepareRecord leaves such an order as it came and
    // makes no typed order for it.
    odd.m_marketType = 9;
  }
};

// The answer handling after a post, as the trading-server object runs it.
int Handle(CTradeSrvRequest& request, const std::string& answer, CTradeSrvResult& result,
           CTradeSrvPost* postOut = nullptr) {
  // Just the answer text is filled in, so what a test finds in the post afterwards, such as
  // m_errorCode, was put there by HandleAnswer. The returned value is 1 for an answer that was
  // read and 0 for one that failed.
  CTradeSrvPost post;
  post.m_answer = answer;
  const int ok = request.HandleAnswer(&post, &result);
  // Copied after the handling, not before, so that the caller sees the error code the handling
  // left in the post.
  if (postOut) *postOut = post;
  return ok;
}

// The ServerTime attribute comes back as the ServerTime element of the result text. With empty
// data the answer is still well-formed, just without a Data element, and the classes treat that
// differently: the order page succeeds, the named page fails.
std::string Answer(const std::string& data) {
  return "<?xml version='1.0'?><Result ServerTime='20261215 093000'>" + data + "</Result>";
}

// The result text of an answer whose blocks are given; fields as the result writes them.
std::string Record(const std::vector<std::string>& fields) {
  // Each field brings a blank before and after itself, which gives the double blanks of the real
  // text: {"0", "E"} becomes <Record  F0='0'  F1='E'  />. Values are not escaped here, so a caller
  // has to pass them the way they should appear in the XML.
  std::string text = "<Record ";
  for (std::size_t i = 0; i < fields.size(); ++i)
    text += " F" + std::to_string(i) + "='" + fields[i] + "' ";
  return text + " />\r\n";
}

std::string ResultText(const std::string& blocks) {
  // With no blocks the whole OrderBlocks element is left out rather than written empty. The
  // elements of the head are indented with tabs while OrderBlocks starts at the margin.
  return kHead + "\t<Data>\r\n\t\t<ServerTime>20261215 093000</ServerTime>\r\n" +
         (blocks.empty() ? "" : "<OrderBlocks>\r\n" + blocks + "</OrderBlocks>\r\n") +
         "\t</Data>\r\n</Result>";
}

// The form is split first and the single value decoded afterwards. In the other order the '='
// signs inside the decoded batch XML would be taken for separators of the form.
std::string ParamValue(const std::string& params, const std::string& name) {
  return UrlDecode(pagetest::ValueOf(pagetest::SplitForm(params), name));
}

// Runs the factory over each command from 1 to 6 and the two numbers next to that range. Commands
// 1 and 3 give the order page, 2 and 4 the cancel page, 5 and 6 the page named by the caller.
TEST(MultiPagesTest, FactoryMakesTheThreeClassesWithTheirSwitches) {
  // The columns after api hold the answers that differ between the classes; switches that are the
  // same for all six commands are checked as constants in the loop.
  struct Case {
    int command;
    std::string page;
    std::string api;
    int password0, trade, logged, multiAccount;
  };
  // Commands 5 and 6 show an empty API name and the bare ending ".aspx" because no call text has
  // been set yet; the name of that page comes from the caller later.
  const Case cases[] = {
      {1, "eXMultiOrder.aspx", "eXMultiOrder", 1, 1, 0, 1},
      {3, "eXMultiOrder.aspx", "eXMultiOrder", 1, 1, 0, 1},
      {2, "eXMultiCancelOrder.aspx", "eXMultiCancelOrder", 1, 1, 0, 1},
      {4, "eXMultiCancelOrder.aspx", "eXMultiCancelOrder", 1, 1, 0, 1},
      {5, ".aspx", "", 0, 0, 1, 0},
      {6, ".aspx", "", 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(0, 6, c.command, list, {}), 1);
    ASSERT_EQ(list.size(), 1u);
    // The list holds raw pointers and the caller has to delete the request, so it goes into a
    // unique_ptr at once, before a check can fail.
    std::unique_ptr<CTradeSrvRequest> request(list[0]);
    EXPECT_EQ(request->GetPageName(), c.page);
    EXPECT_EQ(request->GetApiName(), c.api);
    EXPECT_EQ(request->UsesPassword(0), c.password0);
    EXPECT_EQ(request->UsesPassword(1), 1);
    EXPECT_EQ(request->UsesPassword(2), 0);
    EXPECT_EQ(request->IsTradeRequest(), c.trade);
    EXPECT_EQ(request->IsLoggedQuery(), c.logged);
    EXPECT_EQ(request->IsMultiAccount(), c.multiAccount);
    EXPECT_EQ(request->UsesResultParse(), 1);
    EXPECT_EQ(request->HasCASignature(), 0);
    EXPECT_EQ(request->IsMultiRecord(), 0);
  }
  // The commands just below and just above the range: the factory answers 0 and adds nothing to
  // the list.
  for (int command : {0, 7}) {
    TradeSrvRequestList list;
    EXPECT_EQ(CreateTradeSrvRequests(0, 6, command, list, {}), 0) << command;
    EXPECT_TRUE(list.empty());
  }
}

// Follows one batch all the way: two groups become one p0 parameter, PrepareEx makes a typed order
// for each record in the attached holder, and the answer then yields one block per group and
// completes the same typed orders.
TEST(MultiPagesTest, TwoGroupsGoAsOneBatchAndComeBackAsTwoBlocks) {
  Accounts acc;
  TradeSrvParamGroupMap groups;
  // Stock orders: 0 account, 1 -, 2 TT, 3 OT, 4 side, 5 symbol, 6 lots, 7 price type, 8 price.
  groups["0"].m_accounts = {&acc.stock};
  // The records still carry the digits of the caller: side 1 and 2 in field 4 leave as B and S.
  // Field 0 is the account and becomes the aid attribute.
  groups["0"].m_records = {{"A1", "", "0", "0", "1", "2330", "2", "0", "500"},
                           {"A1", "", "0", "0", "2", "2317", "1", "0", "100"}};
  // Seven different texts make the order of the signature elements visible. They do not go out in
  // index order: CA0 takes c3, CA1 c0, CA2 c1, CA3 c4, CA5 c2, CA6 c5 and CA7 c6, and there is no
  // CA4.
  for (int i = 0; i < 7; ++i) groups["0"].m_signature.m_texts[i] = "c" + std::to_string(i);
  groups["1"].m_accounts = {&acc.hk};
  groups["1"].m_records = {{"H1", "20261215", "0", "0", "2", "00700", "100", "0", "350"}};
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  // The holder has to be attached before PrepareEx, because the groups and typed orders are made
  // while the batch is being written.
  result.AttachResultRecord(&holder);
  eXMultiOrder request;
  TradeSrvParamRecords none;
  // The first argument is 0 and no call text is set, which makes this the batch form: the orders
  // come from the groups and the separate record list stays empty.
  ASSERT_EQ(request.PrepareEx(0, "http://b/", {&acc.stock, &acc.hk}, none, &groups, &result), 1);
  EXPECT_EQ(request.GetUrl(), "http://b/eXMultiOrder.aspx");
  const auto pairs = pagetest::SplitForm(request.GetParams());
  EXPECT_EQ(pagetest::Names(pairs), std::string(pagetest::kAuthPw) + ",p0");
  EXPECT_EQ(UrlDecode(pagetest::ValueOf(pairs, "u0")), "A1,H1");
  // Since field 0 moves to aid, field n goes as p(n-1): the symbol in field 5 is p4 and the price
  // in field 8 is p7. A group without a signature, like the Hong Kong one, still sends its CA
  // elements, all empty.
  EXPECT_EQ(ParamValue(request.GetParams(), "p0"),
            "<Result>"
            "<Data id='G-S' mk='S'>"
            "<Row aid='A1'  p0='' p1='0' p2='0' p3='B' p4='2330' p5='2' p6='0' p7='500' />"
            "<Row aid='A1'  p0='' p1='0' p2='0' p3='S' p4='2317' p5='1' p6='0' p7='100' />"
            "<CA0>c3</CA0><CA1>c0</CA1><CA2>c1</CA2><CA3>c4</CA3><CA5>c2</CA5><CA6>c5</CA6>"
            "<CA7>c6</CA7></Data>"
            "<Data id='G-HK' mk='HK'>"
            "<Row aid='H1'  p0='20261215' p1='0' p2='0' p3='S' p4='00700' p5='100' p6='0'"
            " p7='350' />"
            "<CA0></CA0><CA1></CA1><CA2></CA2><CA3></CA3><CA5></CA5><CA6></CA6><CA7></CA7>"
            "</Data></Result>");
  // The log line of the post shows the orders, never the accounts or the signature.
  const std::string logged = FormatParamsForLog(request.GetParams());
  for (const char* secret : {"'A1'", "'H1'", "G-S", "G-HK", "c3", "c6"})
    EXPECT_EQ(logged.find(secret), std::string::npos) << secret << " in " << logged;
  // The market, the side and the other order fields stay readable in the log, while the id, the
  // aid and the signature contents become ***.
  EXPECT_NE(logged.find("<Data id='***' mk='S'><Row aid='***'  p0='' p1='0' p2='0' p3='B'"),
            std::string::npos)
      << logged;
  EXPECT_NE(logged.find("<CA0>***</CA0><CA1>***</CA1>"), std::string::npos) << logged;
  // One holder group for each parameter group, in the same order, with as many typed orders as the
  // group had records. The class of each follows the market of the group's account. The answer
  // relies on this, as it is matched by position.
  ASSERT_EQ(holder.m_groups.size(), 2u);
  ASSERT_EQ(holder.m_groups[0]->m_records.size(), 2u);
  ASSERT_EQ(holder.m_groups[1]->m_records.size(), 1u);
  EXPECT_TRUE(dynamic_cast<CTradeSrvOrderRecord*>(holder.m_groups[0]->m_records[1]));
  EXPECT_TRUE(dynamic_cast<CHKOrderStateRecord*>(holder.m_groups[1]->m_records[0]));

  // The second row is refused and the Hong Kong row has an empty Type and Mode, so one answer
  // covers an accepted order, an error and missing values.
  const std::string answer = Answer(
      "<Data id='S-1' mk='S'>"
      "<Row OrderNo='N1' TDate='20261215' OID='O1' Mode='1' Type='0' Code='0' CodeMsg='ok'/>"
      "<Row ErrCode='E9' ErrMsg='no &amp; way' Code='0'/></Data>"
      "<Data id='H-1' mk='HK'><Row OrderNo='N2' OID='O2' TDate='20261216' Type='' Mode=''/>"
      "</Data>");
  ASSERT_EQ(Handle(request, answer, result), 1);
  EXPECT_EQ(CTradeSrvObject::MaskAnswerForLog(answer).find("S-1"), std::string::npos);
  // A row with an error gets F0 8200 and the error in F1 and F2. An empty or absent Mode becomes 0
  // in F7. In the stock block F8 is 1 here although the refused row was rejected, since it judges
  // the Code attribute alone and that is 0. The Hong Kong block stops at F7 and has OID before the
  // date, the reverse of the stock order. The error text is decoded on reading and escaped again
  // on writing, so &amp; survives once.
  EXPECT_EQ(result.WriteXmlText(),
            kHead +
                "\t<Data>\r\n\t\t<ServerTime>20261215 093000</ServerTime>\r\n"
                "<OrderBlocks>\r\n"
                "<OrderBlock id='S-1' mk='S'>\r\n"
                "<Record  F0='0'  F1=''  F2=''  F3='0'  F4='N1'  F5='20261215'  F6='O1'  F7='1'"
                "  F8='1'  F9='0'  F10='ok'  />\r\n"
                "<Record  F0='8200'  F1='E9'  F2='no &amp; way'  F3='0'  F4=''  F5=''  F6=''"
                "  F7='0'  F8='1'  F9='0'  F10=''  />\r\n"
                "</OrderBlock>\r\n"
                "<OrderBlock id='H-1' mk='HK'>\r\n"
                "<Record  F0='0'  F1=''  F2=''  F3=''  F4='N2'  F5='O2'  F6='20261216'  F7='0'"
                "  />\r\n"
                "</OrderBlock>\r\n"
                "</OrderBlocks>\r\n"
                "\t</Data>\r\n</Result>");
  // The groups carry the id and mk of the answer's blocks: S-1, although the request was sent with
  // G-S.
  EXPECT_EQ(holder.m_groups[0]->m_strText1, "S-1");
  EXPECT_EQ(holder.m_groups[0]->m_strText2, "S");
  EXPECT_EQ(holder.m_groups[1]->m_strText1, "H-1");
  EXPECT_EQ(holder.m_groups[1]->m_strText2, "HK");
  // The refused order keeps its error in its typed order; the accepted one its number.
  const CTradeSrvRecordBase* accepted = holder.m_groups[0]->m_records[0];
  const CTradeSrvRecordBase* refused = holder.m_groups[0]->m_records[1];
  // Typed orders hold decoded text, "no & way", where the result text has the escaped form.
  EXPECT_EQ(accepted->Field(CTradeSrvOrderRecord::OrderNo), "N1");
  EXPECT_EQ(accepted->Field(CTradeSrvOrderRecord::OID), "O1");
  EXPECT_EQ(refused->Field(CTradeSrvRecordBase::ErrCode), "E9");
  EXPECT_EQ(refused->Field(CTradeSrvRecordBase::ErrMsg), "no & way");
  EXPECT_EQ(refused->Field(CTradeSrvOrderRecord::OrderNo), "");
}

// The same batch through the trading-server object: BuildRequestEx fills a socket request, a
// second socket request plays the received answer, and ParseAnswer completes the holder. The
// holder links the two calls, so the same one must be given to both.
TEST(MultiPagesTest, OrdersGoBySocketUnderTheApiNameAndTheAnswerCompletesTheGroups) {
  CTradeSrvObject object;
  // Two different timeouts are configured so that the test can tell which setting a command
  // picked.
  ASSERT_EQ(object.Init("<TSInitData><StockServer>http://stock/</StockServer>"
                        "<HKStockServer>http://hk/</HKStockServer>"
                        "<Encrypt>0</Encrypt><SocketEncrypt>0</SocketEncrypt>"
                        "<TradeSocketTimeout>14</TradeSocketTimeout>"
                        "<MultiTradeSocketTimeout>15</MultiTradeSocketTimeout></TSInitData>"),
            1);
  Accounts acc;
  // Command 1 takes MultiTradeSocketTimeout, 15, and command 3 takes TradeSocketTimeout, 14,
  // though both are served by eXMultiOrder and build the same batch.
  for (const auto& [command, timeout] : {std::pair{1, 15}, std::pair{3, 14}}) {
    SCOPED_TRACE(command);
    TradeSrvParamGroupMap groups;
    groups["0"].m_accounts = {&acc.stock};
    groups["0"].m_records = {{"A1", "", "0", "0", "1", "2330", "2", "0", "500"}};
    groups["1"].m_accounts = {&acc.hk};
    groups["1"].m_records = {{"H1", "20261215", "0", "0", "2", "00700", "100", "0", "350"}};
    CTradeSrvResultRecord holder;
    CTradeSrvSocketRequest socket;
    TradeSrvParamRecords none;
    std::string result;
    ASSERT_EQ(object.BuildRequestEx(6, command, "", {&acc.stock, &acc.hk}, none, &groups, &socket,
                                    result, &holder),
              1)
        << result;
    EXPECT_EQ(socket.m_apiName, "eXMultiOrder");
    EXPECT_EQ(socket.m_timeout, timeout);
    const std::string batch = ParamValue(socket.m_params, "p0");
    // rfind with start position 0 can match nowhere but at the front, so a result of 0 means the
    // batch begins with this text.
    EXPECT_EQ(batch.rfind("<Result><Data id='G-S' mk='S'><Row aid='A1'  p0='' p1='0' p2='0' p3='B'",
                          0),
              0u)
        << batch;
    EXPECT_NE(batch.find("<Data id='G-HK' mk='HK'><Row aid='H1'"), std::string::npos) << batch;
    ASSERT_EQ(holder.m_groups.size(), 2u);

    // The answer the proxy received is read into blocks and completes the same holder's orders.
    CTradeSrvSocketRequest answer;
    // The answer is a separate socket request and needs the API name of the one that was sent, the
    // body, and the body's length in bytes.
    answer.m_apiName = socket.m_apiName;
    answer.m_body = Answer(
        "<Data id='S-1' mk='S'><Row OrderNo='N1' TDate='20261215' OID='O1' Mode='1' Type='0'"
        " Code='0'/></Data><Data id='H-1' mk='HK'><Row ErrCode='E1' ErrMsg='closed'/></Data>");
    answer.m_bodyLength = static_cast<int>(answer.m_body.size());
    std::string parsed;
    // Given the holder that BuildRequestEx filled, ParseAnswer pairs the first Data element with
    // the first group and the second with the second. With an empty holder there would be no typed
    // orders to look at below.
    ASSERT_EQ(object.ParseAnswer(6, command, &answer, parsed, &holder), 1) << parsed;
    EXPECT_NE(parsed.find("<OrderBlock id='S-1' mk='S'>\r\n<Record  F0='0'  F1=''  F2=''  F3='0'"
                          "  F4='N1'  F5='20261215'  F6='O1'  F7='1'  F8='1'  F9='0'  F10=''  />"),
              std::string::npos)
        << parsed;
    EXPECT_NE(parsed.find("<OrderBlock id='H-1' mk='HK'>\r\n<Record  F0='8200'  F1='E1'"),
              std::string::npos)
        << parsed;
    EXPECT_EQ(holder.m_groups[0]->m_strText1, "S-1");
    EXPECT_EQ(holder.m_groups[0]->m_records.at(0)->Field(CTradeSrvOrderRecord::OrderNo), "N1");
    EXPECT_EQ(holder.m_groups[1]->m_strText2, "HK");
  }
}

// Covers the two ways past the batch form. Both send the record's fields as separate parameters,
// and field 0 is then p0, so the side in field 4 is p4 here and not p3 as in a batch row.
TEST(MultiPagesTest, APostWithTextOrThroughRequestSendsOneOrder) {
  Accounts acc;
  TradeSrvParamGroupMap groups;
  // This group is passed to PrepareEx together with a call text and must not show up: the names
  // checked below are p0 to p5 of the single record, not one batch parameter.
  groups["0"].m_accounts = {&acc.stock};
  groups["0"].m_records = {{"A1"}};
  // With a call text, or through Request, the one order record goes as p0, p1, ...
  eXMultiOrder single;
  // Here the text is a switch and not a page name, as "x" is nothing the page knows; being
  // non-empty is what turns the batch off.
  single.SetCallText("x");
  TradeSrvParamRecords one = {{"A1", "", "0", "0", "3", "2330"}};
  // Without a result there is nowhere to put a typed order, yet the side is still converted: 3
  // goes out as MB.
  ASSERT_EQ(single.PrepareEx(1, "h/", {&acc.stock}, one, &groups, nullptr), 1);
  auto pairs = pagetest::SplitForm(single.GetParams());
  EXPECT_EQ(pagetest::Names(pairs), std::string(pagetest::kAuthPw) + ",p0,p1,p2,p3,p4,p5");
  EXPECT_EQ(pagetest::ValueOf(pairs, "p4"), "MB");
  eXMultiOrder plain;
  one = {{"A1", "", "0", "0", "4", "2330"}};
  // Prepare has no groups to send and gives the single form without a call text; side 4 goes out
  // as MS.
  ASSERT_EQ(plain.Prepare(0, "h/", {&acc.stock}, nullptr, one, nullptr), 1);
  pairs = pagetest::SplitForm(plain.GetParams());
  EXPECT_EQ(pagetest::Names(pairs), std::string(pagetest::kAuthPw) + ",p0,p1,p2,p3,p4,p5");
  EXPECT_EQ(pagetest::ValueOf(pairs, "p4"), "MS");
}

// A record with the texts given at their indexes, others "f<i>", count fields long.
TradeSrvParamRecord Fields(int count, std::initializer_list<std::pair<int, std::string>> set) {
  TradeSrvParamRecord r;
  // The numbered fillers let an expectation name its source: a typed field that equals "f7" was
  // copied from request field 7.
  for (int i = 0; i < count; ++i) r.push_back("f" + std::to_string(i));
  // The index is not checked, so each one in the set has to be below count.
  for (const auto& [i, v] : set) r[static_cast<std::size_t>(i)] = v;
  return r;
}

// Calls PrepareRecord directly, one order at a time, and checks its two effects: the record is
// converted in place to the letters the server takes, and a typed order with the caller's original
// digits is added to the holder's group.
TEST(MultiPagesTest, PrepareRecordSendsLettersAndMakesThePendingTypedOrder) {
  Accounts acc;
  struct Case {
    const char* name;
    bool cancel;
    const CTradeSrvAccount* account;
    TradeSrvParamRecord record;
    // Pairs of a field index in the request and the text expected there; fields that are not
    // listed are not checked.
    std::vector<std::pair<int, std::string>> sent;   // order fields after the conversion
    // Pairs of a field number in the typed order and its text. These numbers belong to the typed
    // record of the market, so the same number can mean something else in another case.
    std::vector<std::pair<int, std::string>> typed;  // typed-order fields
  };
  // Sides 1 to 6 become B, S, MB, MS, OB and OS, and an unknown 9 becomes empty. Time in force 2
  // gives I, 0 gives R and 7 gives empty, while typed field 42 keeps the digit. The quantity in
  // typed field 12 depends on TT and on field 13: TT 0 turns 3 lots into 3000, TT 2 with field 13
  // at 1 reads "03" as 3 shares, and TT 1 and 5 copy "03" unchanged. A record too short for a
  // field, such as 14 or 17 fields, must not grow to hold it.
  const Case cases[] = {
      {"stock order, 14 fields: no time-in-force field to convert",
       false,
       &acc.stock,
       Fields(14, {{2, "0"}, {4, "1"}, {6, "3"}, {13, ""}}),
       {{4, "B"}, {13, ""}},
       {{1, "f0"},
        {6, "0"},
        {9, "f3"},
        {8, "1"},
        {7, "f5"},
        {12, "3000"},
        {10, "f7"},
        {25, "f10"},
        {36, ""},
        {30, ""},
        {42, ""}}},
      {"stock order, 15 fields, in shares, TT 5",
       false,
       &acc.stock,
       Fields(15, {{2, "5"}, {4, "6"}, {6, "03"}, {13, "1"}, {14, "2"}}),
       {{4, "OS"}, {14, "I"}},
       {{6, "5"}, {12, "03"}, {36, "f11"}, {30, "f12"}, {42, "2"}}},
      {"stock order, TT 2 in shares",
       false,
       &acc.stock,
       Fields(15, {{2, "2"}, {4, "9"}, {6, "03"}, {13, "1"}, {14, "0"}}),
       {{4, ""}, {14, "R"}},
       {{12, "3"}, {36, ""}, {42, "0"}}},
      {"stock order, TT 1 keeps the quantity",
       false,
       &acc.stock,
       Fields(15, {{2, "1"}, {4, "2"}, {6, "03"}, {14, "7"}}),
       {{4, "S"}, {14, ""}},
       {{12, "03"}, {42, "7"}}},
      {"futures order",
       false,
       &acc.futures,
       Fields(14, {{4, "2"}, {9, "1"}, {11, "3"}}),
       {{4, "S"}, {9, "F"}, {11, "MB"}},
       {{1, "f0"},
        {6, "f2"},
        {7, "f3"},
        {9, "2"},
        {10, "f5"},
        {11, "f6"},
        {12, "f7"},
        {13, "f8"},
        {14, "1"},
        {15, "f10"},
        {17, "3"},
        {30, "f13"}}},
      {"futures order without a second leg",
       false,
       &acc.futures,
       Fields(12, {{4, "1"}, {9, "2"}, {11, ""}}),
       {{4, "B"}, {9, "I"}, {11, ""}},
       {{17, ""}, {30, ""}}},
      {"Hong Kong order",
       false,
       &acc.hk,
       Fields(9, {{4, "5"}}),
       {{4, "OB"}},
       {{1, "f0"}, {5, "f1"}, {6, "f2"}}},
      {"stock cancel, 18 fields",
       true,
       &acc.stock,
       Fields(18, {{8, "2"}, {17, "1"}}),
       {{8, "S"}, {17, "F"}},
       {{1, "f0"},
        {5, "f2"},
        {6, "f3"},
        {9, "f4"},
        {23, "f5"},
        {13, "f6"},
        {7, "f7"},
        {8, "2"},
        {14, "f12"}}},
      {"stock cancel, 17 fields", true, &acc.stock, Fields(17, {{8, "1"}}), {{8, "B"}}, {{8, "1"}}},
      {"futures cancel: nothing converted",
       true,
       &acc.futures,
       Fields(10, {{4, "1"}}),
       {{4, "1"}},
       {{1, "f0"},
        {5, "f2"},
        {28, "f3"},
        {19, "1"},
        {6, "f6"},
        {18, "f9"},
        {7, "TXF"},
        {15, "MXF"}}},
      {"Hong Kong cancel",
       true,
       &acc.hk,
       Fields(12, {{7, "4"}}),
       {{7, "MS"}},
       {{1, "f0"}, {5, "f2"}, {6, "f3"}, {22, "f5"}, {29, "f11"}}},
  };
  // The companion record of a cancelled futures order: its fields 1 and 2 are the symbols.
  CFutOrderRecord companion;
  companion.Field(1) = "TXF";
  companion.Field(2) = "MXF";
  // The list stores the address of the local companion. The futures cancel is the case whose typed
  // order shows its symbols, in fields 7 and 15.
  TradeSrvRecordList companions = {&companion};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTradeSrvResultRecord holder;
    CTradeSrvResult result;
    result.AttachResultRecord(&holder);
    // PrepareRecord appends to a group of the holder, so one has to exist before the call.
    ASSERT_EQ(result.AddGroup(), 1);
    std::unique_ptr<CTradeSrvRequest> request;
    if (c.cancel)
      request = std::make_unique<eXMultiCancelOrder>();
    else
      request = std::make_unique<eXMultiOrder>();
    request->SetRecordList(&companions);
    // Chooses the companion at index 0 for the next record; PrepareEx has to do the same for each
    // record of a batch.
    request->SelectRecord(0);
    // The conversion overwrites the record it is given, so it works on a copy and the table entry
    // stays as the reference for the size check.
    TradeSrvParamRecord record = c.record;
    TradeSrvParamRecord& sent = request->PrepareRecord(record, {c.account}, &result);
    // The reference returned is the caller's own record, not a new one, which is why the caller
    // sees the converted fields in it.
    EXPECT_EQ(&sent, &record);
    EXPECT_EQ(sent.size(), c.record.size());  // nothing added
    for (const auto& [i, v] : c.sent) EXPECT_EQ(sent[static_cast<std::size_t>(i)], v) << i;
    ASSERT_EQ(holder.m_groups[0]->m_records.size(), 1u);
    // The typed order is looked at through the base class; the dynamic casts below show that its
    // real class follows the market of the account.
    const CTradeSrvRecordBase* typed = holder.m_groups[0]->m_records[0];
    if (c.account == &acc.stock) { EXPECT_TRUE(dynamic_cast<const CTradeSrvOrderRecord*>(typed)); }
    if (c.account == &acc.futures) { EXPECT_TRUE(dynamic_cast<const CFutOrderRecord*>(typed)); }
    if (c.account == &acc.hk) { EXPECT_TRUE(dynamic_cast<const CHKOrderStateRecord*>(typed)); }
    for (const auto& [n, v] : c.typed) EXPECT_EQ(typed->Field(n), v) << n;
  }
  // Without a holder group, or for an unknown market, no typed order is made.
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  eXMultiOrder request;
  TradeSrvParamRecord record = Fields(6, {{4, "1"}});
  // The holder is attached but has no group yet: the side still turns from 1 into B and no typed
  // order appears.
  request.PrepareRecord(record, {&acc.stock}, &result);
  EXPECT_EQ(record[4], "B");
  ASSERT_EQ(result.AddGroup(), 1);
  record = Fields(6, {{4, "1"}});
  // Now a group exists and the market is the unknown one: field 4 keeps its 1, and the group stays
  // empty.
  request.PrepareRecord(record, {&acc.odd}, &result);
  EXPECT_EQ(record[4], "1");
  EXPECT_TRUE(holder.m_groups[0]->m_records.empty());
}

// Trading units by symbol: 2330 trades in 1000s, 0050 in 500s.
struct SymbolLots : ITradeSrvObjectAccess {
  int GetLotSize(const char* symbol, int* found) override {
    if (found) *found = 1;
    return std::string(symbol) == "0050" ? 500 : 1000;
  }
  std::string GetName() override { return "t"; }
};

TEST(MultiPagesTest, PendingStockQuantityInLotsUsesTheUnitOfTheOrdersSymbol) {
  SymbolLots lots;
  // This sets a pointer shared by the whole program, not by this request, and it refers to a local
  // variable.
  SetTradeSrvObjectAccess(&lots);
  Accounts acc;
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  ASSERT_EQ(result.AddGroup(), 1);
  eXMultiOrder request;
  // Field 5 is the symbol; field 7 (the price type) holds another symbol to tell them apart.
  for (const char* tt : {"0", "2"}) {
    // 3 lots of 0050 give 3 x 500 = 1500. Had the unit been looked up with field 7 the result
    // would be 3000. TT 0 and TT 2 are the two values that multiply, and field 13 holds a filler
    // here, so the quantity counts as lots.
    TradeSrvParamRecord record = Fields(14, {{2, tt}, {5, "0050"}, {6, "3"}, {7, "2330"}});
    request.PrepareRecord(record, {&acc.stock}, &result);
  }
  // Reset as soon as the records are prepared, before the checks, so that a failing ASSERT cannot
  // leave the shared pointer aimed at a dead local.
  SetTradeSrvObjectAccess(nullptr);
  ASSERT_EQ(holder.m_groups[0]->m_records.size(), 2u);
  for (const CTradeSrvRecordBase* order : holder.m_groups[0]->m_records)
    EXPECT_EQ(order->Field(CTradeSrvOrderRecord::Qoriginal), "1500");
}

TEST(MultiPagesTest, WithoutATypedResultHolderTheBlocksAreMadeAsUsual) {
  CTradeSrvResult result;
  eXMultiOrder request;
  // No holder is attached, so there are no typed orders to update or to take missing values from;
  // the blocks come from the rows alone.
  ASSERT_EQ(Handle(request,
                   Answer("<Data id='s' mk='S'><Row OrderNo='N' Mode='1' Code='0'/></Data>"
                          "<Data id='f' mk='F'><Row OrderNo='M' Type='1'/></Data>"),
                   result),
            1);
  // Absent attributes fall back: the stock row without Type gets 0 in F3, the futures row without
  // Mode gets 0 in F7, and a missing Code counts as good, with 1 in F8 and an empty F9.
  EXPECT_EQ(result.WriteXmlText(),
            ResultText("<OrderBlock id='s' mk='S'>\r\n" +
                       Record({"0", "", "", "0", "N", "", "", "1", "1", "0", ""}) +
                       "</OrderBlock>\r\n<OrderBlock id='f' mk='F'>\r\n" +
                       Record({"0", "", "", "1", "M", "", "", "0", "1", "", ""}) +
                       "</OrderBlock>\r\n"));
}

// One block layout per market and page, each case with the rows that show where a column falls
// back to another source.
TEST(MultiPagesTest, AnswerTablesPerMarketGiveTheirRecords) {
  struct Case {
    const char* name;
    bool cancel;
    std::string data;
    std::string blocks;
  };
  // An error text alone is enough for 8200, even next to Code 0, while a bad Code such as E1
  // leaves F0 at 0 and shows in F8 as 0. A refused futures or Hong Kong order loses its Type in
  // F3. Hong Kong rows have eight columns for an order and nine for a cancel, without the verdict
  // columns. Market names match in either case and the block repeats mk as it was sent. A cancel
  // row that lacks Type or date takes them from the typed order at its position.
  const Case cases[] = {
      {"stock: Type, else IsPreOrder as a Y flag, else 0; Code verdict in F8", false,
       "<Data id='s' mk='S'>"
       "<Row ErrMsg='m' Code='0' Type='' IsPreOrder='y'/>"
       "<Row Mode='2' Code='E1' CodeMsg='bad'/>"
       "<Row Type='1' IsPreOrder='Y' Code=''/></Data>",
       "<OrderBlock id='s' mk='S'>\r\n" +
           Record({"8200", "", "m", "1", "", "", "", "0", "1", "0", ""}) +
           Record({"0", "", "", "0", "", "", "", "2", "0", "E1", "bad"}) +
           Record({"0", "", "", "1", "", "", "", "0", "1", "", ""}) + "</OrderBlock>\r\n"},
      {"futures: F3 only for an accepted order", false,
       "<Data id='f' mk='F'>"
       "<Row OrderNo='1' TDate='d' OID='o' Type='T' Mode='1' Code='0' CodeMsg='c'/>"
       "<Row ErrCode='E' Type='T2'/>"
       "<Row IsPreOrder='Y'/></Data>",
       "<OrderBlock id='f' mk='F'>\r\n" +
           Record({"0", "", "", "T", "1", "d", "o", "1", "1", "0", "c"}) +
           Record({"8200", "E", "", "", "", "", "", "0", "1", "", ""}) +
           Record({"0", "", "", "1", "", "", "", "0", "1", "", ""}) + "</OrderBlock>\r\n"},
      {"Hong Kong, lower-case mk: OID in F5, TDate in F6", false,
       "<Data id='h' mk='hk'>"
       "<Row OrderNo='N' OID='O' TDate='D' Type='P' Mode='1'/>"
       "<Row ErrCode='E' Type='P'/></Data>",
       "<OrderBlock id='h' mk='hk'>\r\n" + Record({"0", "", "", "P", "N", "O", "D", "1"}) +
           Record({"8200", "E", "", "", "", "", "", "0"}) + "</OrderBlock>\r\n"},
      {"an unknown market gives a block without records, left out", false,
       "<Data id='t' mk='TW'><Row OrderNo='1'/></Data><Data id='s' mk='s'><Row/></Data>",
       "<OrderBlock id='s' mk='s'>\r\n" + Record({"0", "", "", "0", "", "", "", "0", "1", "", ""}) +
           "</OrderBlock>\r\n"},
      {"stock cancel: Type, else the typed order's pre-order flag", true,
       "<Data id='s' mk='S'><Row OrderNo='N' TDate='D' OID='O' Mode='1' Code='0'/>"
       "<Row Type='1'/></Data>",
       "<OrderBlock id='s' mk='S'>\r\n" +
           Record({"0", "", "", "P", "N", "D", "O", "1", "1", "0", ""}) +
           Record({"0", "", "", "1", "", "", "", "0", "1", "", ""}) + "</OrderBlock>\r\n"},
      {"futures cancel: TDate, else the typed order's date, in F5", true,
       "<Data id='f' mk='F'><Row OrderNo='N' OID='O' TDate='D'/>"
       "<Row ErrMsg='x'/></Data>",
       "<OrderBlock id='f' mk='F'>\r\n" +
           Record({"0", "", "", "", "N", "D", "O", "0", "1", "", ""}) +
           Record({"8200", "", "x", "", "", "TD1", "", "0", "1", "", ""}) + "</OrderBlock>\r\n"},
      {"Hong Kong cancel: TDate F5, OID F6, ODID F8; Type else field 14 of the typed order", true,
       "<Data id='h' mk='HK'><Row OrderNo='N' TDate='D' OID='O' ODID='X' Mode='1'/></Data>",
       "<OrderBlock id='h' mk='HK'>\r\n" + Record({"0", "", "", "P", "N", "D", "O", "1", "X"}) +
           "</OrderBlock>\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Typed orders as PrepareEx would have made them: a pre-order flag P on the first stock
    // order, a trade date TD1 on the second futures order.
    CTradeSrvResultRecord holder;
    CTradeSrvResult result;
    result.AttachResultRecord(&holder);
    ASSERT_EQ(result.AddGroup(), 1);
    // Two typed orders of different classes share the one group, because rows are matched by
    // position: the first row of a block meets the P order and the second the TD1 order. They are
    // handed over as raw pointers and not deleted here.
    auto* first = new CTradeSrvOrderRecord;
    first->Field(CTradeSrvOrderRecord::Type) = "P";
    auto* second = new CFutOrderRecord;
    second->Field(5) = "TD1";
    // Two orders, while the first cases have three rows: a row without a typed order still gives
    // its record.
    holder.m_groups[0]->m_records = {first, second};
    std::unique_ptr<CTradeSrvRequest> request;
    if (c.cancel)
      request = std::make_unique<eXMultiCancelOrder>();
    else
      request = std::make_unique<eXMultiOrder>();
    ASSERT_EQ(Handle(*request, Answer(c.data), result), 1);
    EXPECT_EQ(result.WriteXmlText(), ResultText(c.blocks));
  }
}

// Row text of an order record as the batch sends it (fields after the conversion).
std::string BatchRow(const TradeSrvParamRecord& sent) {
  // Builds a row with the same shift as the page, aid from field 0 and p(j-1) from field j. The
  // record therefore needs at least one field. The blank after aid and the one before p0 together
  // give the double blank of the real text.
  std::string row = "<Row aid='" + sent[0] + "' ";
  for (std::size_t j = 1; j < sent.size(); ++j)
    row += " p" + std::to_string(j - 1) + "='" + sent[j] + "'";
  return row + " />";
}

// The cancel counterpart of the two-group test, with all three markets in one batch, and with
// answers that stop the update of a typed order at different points.
TEST(MultiPagesTest, CancelBatchGoesOutPerMarketAndItsAnswerUpdatesEachOrderByOutcome) {
  Accounts acc;
  const std::string noSignature =
      "<CA0></CA0><CA1></CA1><CA2></CA2><CA3></CA3><CA5></CA5><CA6></CA6><CA7></CA7>";
  TradeSrvParamGroupMap groups;
  groups["0"].m_accounts = {&acc.stock};
  // Side 2 in field 8 leaves as S and the 1 in field 17 as F; the typed order keeps the 2, which
  // is checked at the end.
  groups["0"].m_records = {Fields(18, {{0, "A1"}, {8, "2"}, {17, "1"}})};
  // Each cancelled futures order takes its symbols from the companion at its own index.
  CFutOrderRecord first, second;
  first.Field(1) = "TXF";
  first.Field(2) = "MXF";
  second.Field(1) = "TEF";
  second.Field(2) = "TFF";
  groups["1"].m_accounts = {&acc.futures};
  groups["1"].m_records = {Fields(10, {{0, "F1"}, {4, "1"}}),
                           Fields(10, {{0, "F1"}, {4, "2"}, {9, "T2"}})};
  // Runs parallel to m_records: the first futures cancel gets TXF and MXF, the second TEF and TFF.
  // The companions are given by pointer and must live until PrepareEx has read them.
  groups["1"].m_recordList = {&first, &second};
  groups["2"].m_accounts = {&acc.hk};
  groups["2"].m_records = {Fields(12, {{0, "H1"}, {7, "4"}})};
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  eXMultiCancelOrder request;
  TradeSrvParamRecords none;
  ASSERT_EQ(request.PrepareEx(0, "http://b/", {&acc.stock, &acc.futures, &acc.hk}, none, &groups,
                              &result),
            1);
  EXPECT_EQ(request.GetUrl(), "http://b/eXMultiCancelOrder.aspx");
  EXPECT_EQ(pagetest::Names(pagetest::SplitForm(request.GetParams())),
            std::string(pagetest::kAuthPw) + ",p0");
  // The futures sides stay 1 and 2 in the batch, unlike those of the stock and Hong Kong rows,
  // since nothing is converted for a futures cancel.
  EXPECT_EQ(ParamValue(request.GetParams(), "p0"),
            "<Result><Data id='G-S' mk='S'>" +
                BatchRow(Fields(18, {{0, "A1"}, {8, "S"}, {17, "F"}})) + noSignature +
                "</Data><Data id='G-F' mk='F'>" + BatchRow(Fields(10, {{0, "F1"}, {4, "1"}})) +
                BatchRow(Fields(10, {{0, "F1"}, {4, "2"}, {9, "T2"}})) + noSignature +
                "</Data><Data id='G-HK' mk='HK'>" + BatchRow(Fields(12, {{0, "H1"}, {7, "MS"}})) +
                noSignature + "</Data></Result>");
  ASSERT_EQ(holder.m_groups.size(), 3u);
  ASSERT_EQ(holder.m_groups[1]->m_records.size(), 2u);

  // A refused stock cancellation, a futures one whose mode stops the update after the times, a
  // futures one without type or date (both from its typed order), a refused Hong Kong one.
  const std::string answer = Answer(
      "<Data id='S-1' mk='S'><Row ErrCode='E7' ErrMsg='gone' OrderNo='x' Mode='1'"
      " UpdateTime='20261215 101010123'/></Data>"
      "<Data id='F-1' mk='F'><Row Mode='0' OrderNo='N1' OID='O1' UpdateTime='20261215 101011'"
      " CommID='XX' Code='3' CodeMsg='late'/><Row OrderNo='N2'/></Data>"
      "<Data id='H-1' mk='HK'><Row ErrCode='E8' Type='9' OrderNo='N3' Mode='1'/></Data>");
  ASSERT_EQ(Handle(request, answer, result), 1);
  // Where a row has no Type, F3 comes from the typed order: f12 for stock, f9 and T2 for futures.
  // The futures dates in F5 are f2, the request's own field 2. The refused Hong Kong row leaves F3
  // empty although it carries Type 9.
  EXPECT_EQ(result.WriteXmlText(),
            ResultText("<OrderBlock id='S-1' mk='S'>\r\n" +
                       Record({"8200", "E7", "gone", "f12", "x", "", "", "1", "1", "", ""}) +
                       "</OrderBlock>\r\n<OrderBlock id='F-1' mk='F'>\r\n" +
                       Record({"0", "", "", "f9", "N1", "f2", "O1", "0", "0", "3", "late"}) +
                       Record({"0", "", "", "T2", "N2", "f2", "", "0", "1", "", ""}) +
                       "</OrderBlock>\r\n<OrderBlock id='H-1' mk='HK'>\r\n" +
                       Record({"8200", "E8", "", "", "N3", "", "", "1", ""}) +
                       "</OrderBlock>\r\n"));
  const std::pair<std::string, std::string> texts[] = {{"S-1", "S"}, {"F-1", "F"}, {"H-1", "HK"}};
  for (std::size_t g = 0; g < 3; ++g) {
    EXPECT_EQ(holder.m_groups[g]->m_strText1, texts[g].first);
    EXPECT_EQ(holder.m_groups[g]->m_strText2, texts[g].second);
  }
  using R = CTradeSrvOrderRecord;
  // The refusal reached the typed order as an error and nothing else: OrderNo is still f6 from the
  // request rather than the x of the row, and the row's mode and update time were not taken over.
  const CTradeSrvRecordBase& refused = *holder.m_groups[0]->m_records[0];
  const std::pair<int, std::string> refusedFields[] = {
      {R::ErrCode, "E7"}, {R::ErrMsg, "gone"}, {R::OrderNo, "f6"}, {R::Mode, ""},
      {R::UpdateDate, ""}, {R::BS, "2"},
  };
  for (const auto& [n, v] : refusedFields) EXPECT_EQ(refused.Field(n), v) << "stock " << n;
  const CTradeSrvRecordBase& f1 = *holder.m_groups[1]->m_records[0];
  const CTradeSrvRecordBase& f2 = *holder.m_groups[1]->m_records[1];
  // Mode 0 lets the mode and the update time in, fields 36, 34 and 35, and then stops: the symbol
  // stays TXF although the row says XX, and field 38 is empty although the row has Code 3.
  const std::pair<int, std::string> futuresFields[] = {
      {36, "0"}, {34, "20261215"}, {35, "101011"}, {7, "TXF"}, {15, "MXF"}, {38, ""}, {18, "f9"},
  };
  for (const auto& [n, v] : futuresFields) EXPECT_EQ(f1.Field(n), v) << "futures " << n;
  // The second order has the symbols of the second companion, which shows that the selection moved
  // on with the record index.
  EXPECT_EQ(f2.Field(7), "TEF");
  EXPECT_EQ(f2.Field(15), "TFF");
  EXPECT_EQ(f2.Field(18), "T2");
}

// Feeds nearly complete rows to both pages and reads the typed orders field by field. The order
// page takes over most of the row, the cancel page a smaller part.
TEST(MultiPagesTest, AcceptedRowsCompleteTheirTypedOrders) {
  using R = CTradeSrvOrderRecord;
  // The update time has milliseconds and the creation time has none, to cover both forms.
  const std::string stockRow =
      "Mode='1' Type='0' OrderNo='N1' TDate='20261215' OID='O1' CreateTime='20261215 093015'"
      " UpdateTime='20261215 093016123' Qoriginal='5000' Qnext='4000' Qmatched='1000'"
      " Qcurrent='4000' CanCancel='y' CanModify='N' State='30' StateMsg='part' Source='API'"
      " Code='0' CodeMsg='ok' PayType='P' AvgPrice='12.5' PriceType='1' Price='12'"
      " CID='C9' Cond='IOC'";
  const std::string futuresRow =
      "Mode='1' Type='1' OrderNo='N2' TDate='20261215' OID='O2' CommID='TXF' CommName='tx'"
      " CommID2='MXF' CommName2='mx' CreateTime='20261215 084501' UpdateTime='20261215 084502'"
      " Qoriginal='5' Qcurrent='4' Qmatched='1' CanCancel='Y' CanModify='Y' State='10'"
      " StateMsg='w' Source='S' AvgPrice='100' PriceType='2' Price='99' Code='0' CodeMsg='c'"
      " CID='C2'";
  Accounts acc;
  // Makes one typed order per market and then handles the answer. The holder is a parameter
  // because the typed orders are read after the local result is gone.
  auto run = [&](CTradeSrvRequest& request, const std::string& data,
                 CTradeSrvResultRecord& holder) {
    CTradeSrvResult result;
    result.AttachResultRecord(&holder);
    for (const CTradeSrvAccount* account : {&acc.stock, &acc.futures}) {
      // One new group before each record puts the stock order in the first group and the futures
      // order in the second, in line with the order of the Data elements in the answers.
      ASSERT_EQ(result.AddGroup(), 1);
      TradeSrvParamRecord record = Fields(15, {{2, "1"}});
      request.PrepareRecord(record, {account}, &result);
    }
    ASSERT_EQ(Handle(request, Answer(data), result), 1);
  };

  CTradeSrvResultRecord placed;
  eXMultiOrder order;
  run(order,
      "<Data mk='S'><Row " + stockRow + "/></Data><Data mk='F'><Row " + futuresRow + "/></Data>",
      placed);
  const CTradeSrvRecordBase& s = *placed.m_groups[0]->m_records[0];
  // Derived values: Qreduced is 5000 - 4000 = 1000 and Qremain is 4000 - 1000 = 3000. Flags counts
  // 1 for CanCancel and 2 for CanModify, so y and N give 1. The time 093016123 is split into
  // 093016.123 and 093016, and one without milliseconds gets .000. The condition IOC is stored as
  // 2.
  const std::pair<int, std::string> stockFields[] = {
      {R::Mode, "1"},
      {R::Type, "0"},
      {R::OrderNo, "N1"},
      {R::TDate, "20261215"},
      {R::OID, "O1"},
      {R::CreateDate, "20261215"},
      {R::CreateTimeMs, "093015.000"},
      {R::CreateTime, "093015"},
      {R::Qmatched, "1000"},
      {R::Qreduced, "1000"},
      {R::Flags, "1"},
      {R::State, "30"},
      {R::StateMsg, "part"},
      {R::StateFlag, "0"},
      {R::Source, "API"},
      {R::Code, "0"},
      {R::CodeMsg, "ok"},
      {R::Qcurrent, "4000"},
      {R::Qremain, "3000"},
      {R::PayType, "P"},
      {R::AvgPrice, "12.5"},
      {R::UpdateDate, "20261215"},
      {R::UpdateTimeMs, "093016.123"},
      {R::UpdateTime, "093016"},
      {R::PriceType, "1"},
      {R::Price, "12"},
      {R::CID, "C9"},
      {R::Cond, "2"},
      {R::ErrCode, ""},
      {R::ErrMsg, ""},
  };
  for (const auto& [n, v] : stockFields) EXPECT_EQ(s.Field(n), v) << "stock " << n;
  const CTradeSrvRecordBase& f = *placed.m_groups[1]->m_records[0];
  // The same derivations under the futures numbers: field 21 is 5 - 4 = 1, field 32 is 4 - 1 = 3,
  // and field 22 is 1 + 2 = 3 because both the cancel and the modify flag are Y.
  const std::pair<int, std::string> futuresFields[] = {
      {36, "1"},        {18, "1"},      {19, "N2"}, {5, "20261215"}, {28, "O2"},
      {23, "20261215"}, {24, "084501"}, {8, "tx"},  {16, "mx"},      {20, "1"},
      {21, "1"},        {22, "3"},      {26, "10"}, {27, "w"},       {25, "0"},
      {29, "S"},        {31, "4"},      {32, "3"},  {33, "100"},     {34, "20261215"},
      {35, "084502"},   {10, "2"},      {11, "99"}, {38, "0"},       {39, "c"},
      {30, "C2"},
  };
  for (const auto& [n, v] : futuresFields) EXPECT_EQ(f.Field(n), v) << "futures " << n;

  CTradeSrvResultRecord cancelled;
  eXMultiCancelOrder cancel;
  run(cancel,
      "<Data mk='S'><Row " + stockRow + "/></Data><Data mk='F'><Row " + futuresRow + "/></Data>",
      cancelled);
  const CTradeSrvRecordBase& cs = *cancelled.m_groups[0]->m_records[0];
  // The cancel page updates mode, times, current quantity and the Code verdict. The number f6 and
  // the empty Qmatched show that the row's OrderNo and Qmatched are left alone.
  const std::pair<int, std::string> cancelStock[] = {
      {R::Mode, "1"},
      {R::UpdateDate, "20261215"},
      {R::UpdateTimeMs, "093016.123"},
      {R::UpdateTime, "093016"},
      {R::Qcurrent, "4000"},
      {R::CreateDate, "20261215"},
      {R::CreateTimeMs, "093015.000"},
      {R::CreateTime, "093015"},
      {R::Code, "0"},
      {R::CodeMsg, "ok"},
      {R::Qmatched, ""},
      {R::OrderNo, "f6"},
  };
  for (const auto& [n, v] : cancelStock) EXPECT_EQ(cs.Field(n), v) << "stock cancel " << n;
  const CTradeSrvRecordBase& cf = *cancelled.m_groups[1]->m_records[0];
  // A futures cancel also takes the symbols and names from the row, and leaves field 20, the
  // matched quantity, empty.
  const std::pair<int, std::string> cancelFutures[] = {
      {36, "1"}, {34, "20261215"}, {35, "084502"}, {7, "TXF"}, {8, "tx"}, {15, "MXF"}, {16, "mx"},
      {31, "4"}, {23, "20261215"}, {24, "084501"}, {38, "0"},  {39, "c"}, {20, ""},
  };
  for (const auto& [n, v] : cancelFutures) EXPECT_EQ(cf.Field(n), v) << "futures cancel " << n;

  // Mode other than 1 stops after the mode and the times; a refused row only takes its error.
  CTradeSrvResultRecord partial;
  eXMultiOrder again;
  run(again,
      "<Data mk='S'><Row Mode='0' OrderNo='N' CreateTime='20261215 093015' Qmatched='9'/>"
      "</Data><Data mk='F'><Row ErrCode='E1' ErrMsg='no' OrderNo='N'/></Data>",
      partial);
  const CTradeSrvRecordBase& ps = *partial.m_groups[0]->m_records[0];
  EXPECT_EQ(ps.Field(R::OrderNo), "N");
  EXPECT_EQ(ps.Field(R::CreateTime), "093015");
  EXPECT_EQ(ps.Field(R::Qmatched), "");
  const CTradeSrvRecordBase& pf = *partial.m_groups[1]->m_records[0];
  EXPECT_EQ(pf.Field(CTradeSrvRecordBase::ErrCode), "E1");
  EXPECT_EQ(pf.Field(CTradeSrvRecordBase::ErrMsg), "no");
  // The refused futures row carries OrderNo N, and field 19 stays empty all the same.
  EXPECT_EQ(pf.Field(19), "");
}

TEST(MultiPagesTest, NamedPageHandsBackItsDataAndRefusesUnknownNames) {
  Accounts acc;
  TradeSrvParamRecords none;
  eXPage page;
  page.SetCallText("eQueryAll");
  // The call text names the page, so it has to be set before PrepareEx, and the URL is the server
  // address plus that name and .aspx. With no records just the login parameters go out.
  ASSERT_EQ(page.PrepareEx(1, "http://b/", {&acc.stock}, none, nullptr, nullptr), 1);
  EXPECT_EQ(page.GetUrl(), "http://b/eQueryAll.aspx");
  EXPECT_EQ(pagetest::Names(pagetest::SplitForm(page.GetParams())), pagetest::kAuthPw);
  // A name off the connector's page list, and the empty name of a post through Request.
  for (const char* name : {"Abc", "../x", ""}) {
    eXPage other;
    other.SetCallText(name);
    // A refusal returns 0 and also leaves the URL empty, so nothing can be posted by mistake from
    // a half-prepared request.
    EXPECT_EQ(other.PrepareEx(1, "http://b/", {&acc.stock}, none, nullptr, nullptr), 0) << name;
    EXPECT_EQ(other.GetUrl(), "");
  }
  eXPage plain;
  EXPECT_EQ(plain.Prepare(1, "http://b/", {&acc.stock}, nullptr, none, nullptr), 0);

  CTradeSrvResult result;
  ASSERT_EQ(Handle(page, Answer("<Data id='1'><Row a='x&amp;y'/></Data>"), result), 1);
  // The Data element is handed back inside Info instead of being turned into order blocks. Its
  // attributes are written again with double quotes, &amp; stays escaped, and no line break
  // follows the Info element.
  EXPECT_EQ(result.WriteXmlText(),
            kHead +
                "\t<Data>\r\n\t\t<ServerTime>20261215 093000</ServerTime>\r\n"
                "<Info><Data id=\"1\"><Row a=\"x&amp;y\"/></Data></Info>\t</Data>\r\n"
                "</Result>");
  CTradeSrvResult empty;
  CTradeSrvPost post;
  // Without a Data element this page has nothing to hand back and fails with 8200, both in the
  // result and in the post.
  EXPECT_EQ(Handle(page, Answer(""), empty, &post), 0);
  EXPECT_EQ(empty.GetCode(), 8200);
  EXPECT_EQ(post.m_errorCode, 8200);
  EXPECT_NE(empty.GetDesc().find("(E004)"), std::string::npos) << empty.GetDesc();
}

TEST(MultiPagesTest, FaultyAnswersFailThePostWithoutBlocks) {
  // In turn: an Error element next to a good Data element, which must win over it; XML that breaks
  // off; bytes that begin like gzip data but cannot be unpacked; and an empty answer. The blank
  // after \x08 ends the hex escape.
  const std::string faults[] = {
      "<Result><Error Code='E1' Msg='closed'/><Data mk='S'><Row OrderNo='1'/></Data></Result>",
      "<Result><Data mk='S'><Row OrderNo='1'/>",
      "\x1f\x8b\x08 not gzip",
      "",
  };
  for (const std::string& bad : faults) {
    SCOPED_TRACE(bad);
    // Both pages get each faulty answer with a fresh holder and result, so no state is carried
    // from one fault to the next.
    for (int cancel = 0; cancel < 2; ++cancel) {
      CTradeSrvResultRecord holder;
      CTradeSrvResult result;
      result.AttachResultRecord(&holder);
      std::unique_ptr<CTradeSrvRequest> request;
      if (cancel)
        request = std::make_unique<eXMultiCancelOrder>();
      else
        request = std::make_unique<eXMultiOrder>();
      CTradeSrvPost post;
      EXPECT_EQ(Handle(*request, bad, result, &post), 0);
      EXPECT_EQ(result.GetCode(), 8200);
      EXPECT_EQ(result.GetStatus(), 0);
      // Even where the answer held a readable row, as in the first two faults, no block may reach
      // the result text.
      EXPECT_EQ(result.WriteXmlText().find("OrderBlock"), std::string::npos);
    }
  }
  // An answer without any Data is read: no blocks, success.
  eXMultiOrder request;
  CTradeSrvResult result;
  ASSERT_EQ(Handle(request, Answer(""), result), 1);
  EXPECT_EQ(result.WriteXmlText(), ResultText(""));
}

}  // namespace multitest
