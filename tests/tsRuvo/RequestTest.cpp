// The request base: URL and page list, the multi-group post, the caller's record list, the log
// mask, and the answer handling of both kinds into the result and the post.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConfig.h"
#include "tsRuvo/TradeSrvLogMask.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvRecordBase.h"
#include "tsRuvo/TradeSrvRequest.h"
#include "tsRuvo/TradeSrvResources.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/TradeSrvText.h"

namespace {

// A page whose hooks a test sets; it notes the record selected while each record is prepared.
class CBasePage : public CTradeSrvRequest {
 public:
  // An empty m_page falls back to the call text, so a test that clears m_page lets SetCallText
  // choose the page: "eQueryAll" becomes "eQueryAll.aspx". With both empty the name is just
  // ".aspx".
  std::string GetPageName() override { return m_page.empty() ? m_strCallText + ".aspx" : m_page; }
  int IsMultiAccount() override { return m_multiAccount; }
  int IsTradeRequest() override { return m_trade; }
  int HasCASignature() override { return m_signature; }
  int IsLoggedQuery() override { return m_logged; }
  int UsesResultParse() override { return m_resultParse; }
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult*) override {
    // GetRecord(-1) gives the companion object selected at this moment, or null. Noting it for
    // each call shows whether the base moves its selection in step with the parameter records.
    m_seen.push_back(GetRecord(-1));
    // An empty list or a null first account is noted as empty text, so pages prepared without
    // accounts do not dereference anything here.
    m_accountsSeen.push_back(accounts.empty() || !accounts[0] ? "" : accounts[0]->m_user);
    // The record is changed through the reference, so the caller's own list sees the new value. A
    // record of one field is left alone.
    if (m_rewrite && record.size() > 1) record[1] = "rewritten";
    return record;
  }
  // Gives three outcomes. "bad" returns 0, a failed parse. "server error" returns 1 but leaves a
  // code and message in the base's members, which HandleAnswer then reports as a failure. Other
  // text is kept in m_own for WriteOwnResult and counts as parsed.
  int ParseOwnAnswer(const std::string& answer) override {
    if (answer == "bad") return 0;
    if (answer == "server error") {
      m_strCode = "E42";
      m_strMsg = "busy";
    }
    m_own = answer;
    return 1;
  }
  // Refusing "unwritable" gives a failure after a successful parse, which must end in a different
  // text from a failed parse.
  int WriteOwnResult(CTradeSrvResult* result) override {
    if (m_own == "unwritable") return 0;
    result->SetRawInfo("<Info>" + m_own + "</Info>");
    return 1;
  }
  // The "How" attribute of the Result element chooses the outcome: 0, a thrown int, a thrown
  // standard exception, a table parse, or plain success. The call is counted first, so calls that
  // fail or throw are counted too.
  int ParseAnswerData(const pugi::xml_node& node, CTradeSrvResult* result) override {
    ++m_dataCalls;
    const std::string how = node.attribute("How").value();
    if (how == "fail") return 0;
    if (how == "int") throw 4002;
    if (how == "throw") throw std::runtime_error("broken");
    if (how == "table") {
      // OID is required and Qty optional; the entry with a null name ends the table.
      static const TradeSrvAnswerEntry table[] = {
          {"OID", 0, 0, -1}, {"Qty", 1, 1, -1}, {nullptr, 0, 0, 0}};
      CTradeSrvAnswerParser parser(1);
      parser.SetResultBuilder(result);
      // The page passes itself as the receiver of the parser's callbacks, so the row handling of
      // the request base is what gets tested here.
      if (!parser.SelectResultData(node, table, this, CTradeSrvAnswerParser::ModeRecords)) return 0;
      result->SetRawRecords(parser.GetOutputText());
    }
    return 1;
  }

  std::string m_page = "eOrder.aspx";
  // m_resultParse starts at 1, which sends answers through ParseAnswerData. With 0 they go through
  // ParseOwnAnswer and WriteOwnResult instead.
  int m_multiAccount = 0, m_trade = 0, m_signature = 0, m_logged = 0, m_resultParse = 1;
  int m_rewrite = 0;
  int m_dataCalls = 0;
  std::string m_own;
  std::vector<CTradeSrvRecordBase*> m_seen;
  std::vector<std::string> m_accountsSeen;
};

class TradeSrvRequestTest : public ::testing::Test {
 protected:
  // Two accounts in different groups. Market type 1 is written as mk='S' in the group text; type 7
  // lets a test see what happens when a market has no letter.
  void SetUp() override {
    m_config.m_tokenText = "TestTokenText1";
    m_config.m_passwordKey = "9F05D7E1-2A6C-4e1d-B390-5E8C2A41D06F";
    m_a1.m_groupId = "G1";
    m_a1.m_user = "A1";
    m_a1.m_marketType = 1;
    m_a2.m_groupId = "G2";
    m_a2.m_user = "A2";
    m_a2.m_marketType = 7;  // no letter of its own
  }

  CTradeSrvConfig m_config;
  CTradeSrvAccount m_a1;
  CTradeSrvAccount m_a2;
};

TEST_F(TradeSrvRequestTest, UrlIsServerAndKnownPageOnly) {
  CBasePage page;
  page.SetConfig(&m_config);
  TradeSrvAccountList none;
  TradeSrvParamRecords records = {{"1", "2330"}};
  ASSERT_EQ(page.Prepare(0, "http://127.0.0.1:8080/", none, nullptr, records, nullptr), 1);
  EXPECT_EQ(page.GetUrl(), "http://127.0.0.1:8080/eOrder.aspx");
  // With no accounts there is no account block, and the fields of the one record become p0, p1 and
  // so on in their order.
  EXPECT_EQ(page.GetParams(), "p0=1&p1=2330");

  // A page named by the caller is taken only from the known list.
  for (const std::string name : {"eQueryAll", "ePositionlist", "ePositionList"}) {
    CBasePage named;
    named.m_page.clear();
    named.SetCallText(name);
    TradeSrvParamRecords one = {{"x"}};
    EXPECT_EQ(named.PrepareEx(0, "https://h/", none, one, nullptr, nullptr), 1) << name;
    EXPECT_EQ(named.GetUrl(), "https://h/" + name + ".aspx");
    EXPECT_EQ(named.GetParams(), "p0=x");
  }
  // The whole name must match, case included: "EORDER" is refused although eOrder.aspx is a known
  // page. A path in front or a query behind the name also makes it unknown. After a refusal
  // neither URL nor parameters may hold anything.
  for (const std::string name : {"", "Abc", "../admin/eOrder", "eOrder.aspx?x=1&y", "EORDER"}) {
    CBasePage named;
    named.m_page.clear();
    named.SetCallText(name);
    TradeSrvParamRecords one = {{"x"}};
    EXPECT_EQ(named.PrepareEx(0, "https://h/", none, one, nullptr, nullptr), 0) << name;
    EXPECT_EQ(named.GetUrl(), "") << name;
    EXPECT_EQ(named.GetParams(), "") << name;
    // The same names are now tried as the page's own name, so the check covers both sources. For
    // the empty name GetPageName falls back to the empty call text and yields ".aspx", which is
    // refused as well.
    named.m_page = name;
    EXPECT_EQ(named.Prepare(0, "https://h/", none, nullptr, one, nullptr), 0) << name;
    EXPECT_EQ(named.GetUrl(), "") << name;
  }
  CTradeSrvRequest base;  // no page of its own
  EXPECT_EQ(base.Prepare(0, "https://h/", none, nullptr, records, nullptr), 0);
  EXPECT_TRUE(IsKnownTradeSrvPage("eHKBankBalance2.aspx"));
  EXPECT_FALSE(IsKnownTradeSrvPage("check.aspx/../x"));
}

TEST_F(TradeSrvRequestTest, GroupFormOfTheMultiGroupPost) {
  CTradeSrvRecordBase c0, c1, c2;
  TradeSrvParamGroupMap groups;
  CTradeSrvParamGroup& g0 = groups["0"];
  g0.m_accounts = {&m_a1};
  g0.m_records = {{"A1", "2330", "B"}, {"A1", "x'<&"}};
  g0.m_recordList = {&c0, &c1};
  // Numbered texts make the reordering visible: CA0 takes s3, CA1 s0, CA2 s1, CA3 s4, CA5 s2, CA6
  // s5 and CA7 s6. There is no CA4 element.
  for (int i = 0; i < 7; ++i) g0.m_signature.m_texts[i] = "s" + std::to_string(i);
  // Groups are looked up by the keys "0", "1" and so on up to the entry count. Two entries mean
  // "0" and "1" are tried, so key "2" is not reached.
  CTradeSrvParamGroup& g2 = groups["2"];  // skipped: the map counts two groups
  g2.m_accounts = {&m_a2};
  g2.m_records = {{"A2", "9"}};
  g2.m_recordList = {&c2};

  CBasePage page;
  page.SetConfig(&m_config);
  page.m_rewrite = 1;
  CTradeSrvResult result;
  CTradeSrvResultRecord record;
  result.AttachResultRecord(&record);
  TradeSrvAccountList none;
  TradeSrvParamRecords records;
  ASSERT_EQ(page.PrepareEx(1, "http://h/", none, records, &groups, &result), 1);
  // The first field of a record becomes aid and the rest are numbered from p0, so record[1], the
  // field the page rewrites, shows up as p0. The second record loses its special characters to the
  // rewrite and has no third field, hence no p1.
  const std::string p0 =
      "<Result><Data id='G1' mk='S'><Row aid='A1'  p0='rewritten' p1='B' /><Row aid='A1'  "
      "p0='rewritten' />"
      "<CA0>s3</CA0><CA1>s0</CA1><CA2>s1</CA2><CA3>s4</CA3><CA5>s2</CA5><CA6>s5</CA6>"
      "<CA7>s6</CA7></Data></Result>";
  EXPECT_EQ(page.GetParams(), "p0=" + UrlEncode(p0));
  // One group was sent, so the attached result record gains one group; the skipped one leaves no
  // empty entry.
  EXPECT_EQ(record.m_groups.size(), 1u);
  EXPECT_EQ(page.m_seen, (std::vector<CTradeSrvRecordBase*>{&c0, &c1}));
  // The call's own account list is empty, so "A1" can only come from the group: each group's
  // accounts are handed to PrepareRecord with its records.
  EXPECT_EQ(page.m_accountsSeen, (std::vector<std::string>{"A1", "A1"}));
  // The rewrite reached the caller's record.
  EXPECT_EQ(g0.m_records[0][1], "rewritten");

  // Keys "0" and "1": both groups go; the second group's market keeps the first one's letter, and
  // an order field cannot break the group text.
  groups["1"] = groups["2"];
  groups.erase("2");
  groups["1"].m_records = {{"A2", "a' p9='x"}};
  CBasePage second;
  TradeSrvAccountList one = {&m_a1};
  // This call also gives an account list, so an account block is posted besides the groups. The
  // result is null here, which a group post must cope with.
  ASSERT_EQ(second.PrepareEx(2, "http://h/", one, records, &groups, nullptr), 1);
  const std::string params = second.GetParams();
  const std::string data1 =
      "<Data id='G2' mk='S'><Row aid='A2'  p0='a&apos; p9=&apos;x' /><CA0></CA0><CA1></CA1>"
      "<CA2></CA2><CA3></CA3><CA5></CA5><CA6></CA6><CA7></CA7></Data></Result>";
  EXPECT_NE(params.find(UrlEncode(data1)), std::string::npos) << params;
  // The account block of the one account precedes p0.
  EXPECT_EQ(params.rfind("u0=A1&", 0), 0u);
  EXPECT_NE(params.find("&t1="), std::string::npos);
  EXPECT_NE(params.find("&p0="), std::string::npos);
}

// The group text carries account numbers and signatures inside p0: a log line shows neither,
// while the order fields stay readable.
TEST_F(TradeSrvRequestTest, GroupFormReachesLogsMasked) {
  TradeSrvParamGroupMap groups;
  CTradeSrvParamGroup& g0 = groups["0"];
  // The group id shares the text "9A95" with the account number below, so one search in the log
  // line covers both.
  m_a1.m_groupId = "G9A95-77";
  g0.m_accounts = {&m_a1};
  g0.m_records = {{"9A95-1234567", "2330", "B"}};
  // Each signature text holds a quote. Masking has to take the whole attribute or element value,
  // or the part behind the quote would remain in the log line.
  for (int i = 0; i < 7; ++i) g0.m_signature.m_texts[i] = "SIGN" + std::to_string(i) + "x'y";
  CBasePage page;
  TradeSrvAccountList none;
  TradeSrvParamRecords records;
  ASSERT_EQ(page.PrepareEx(0, "http://h/", none, records, &groups, nullptr), 1);
  const std::string shown = FormatParamsForLog(page.GetParams(), page.GetUrl());
  EXPECT_EQ(shown,
            "p0=<Result><Data id='***' mk='S'><Row aid='***'  p0='2330' p1='B' />"
            "<CA0>***</CA0><CA1>***</CA1><CA2>***</CA2><CA3>***</CA3><CA5>***</CA5>"
            "<CA6>***</CA6><CA7>***</CA7></Data></Result>");
  // Looks for the quoted part in its raw and its escaped form, since the group text escapes it
  // before it reaches the log.
  for (const char* secret : {"9A95", "SIGN", "x'y", "x&apos;y"})
    EXPECT_EQ(shown.find(secret), std::string::npos) << secret;
}

TEST_F(TradeSrvRequestTest, CallTextFormSendsOneRecordOnly) {
  CBasePage page;
  page.SetCallText("eXMultiOrder");
  TradeSrvAccountList none;
  TradeSrvParamRecords two = {{"a"}, {"b"}};
  // Without groups, two records still give a return of 1, but no parameters are built. A caller
  // cannot tell this case from the return value alone.
  ASSERT_EQ(page.PrepareEx(0, "s/", none, two, nullptr, nullptr), 1);
  EXPECT_EQ(page.GetParams(), "");
  TradeSrvParamRecords one = {{"a b", "c"}};
  ASSERT_EQ(page.PrepareEx(0, "s/", none, one, nullptr, nullptr), 1);
  // A blank is encoded as a plus sign: "a b" is sent as "a+b".
  EXPECT_EQ(page.GetParams(), "p0=a+b&p1=c");
}

TEST_F(TradeSrvRequestTest, RecordListSelection) {
  CTradeSrvRecordBase r0, r1;
  TradeSrvRecordList list = {&r0, &r1};
  CBasePage page;
  // Before a list is set, selecting and reading both fail quietly with 0 and null. A null list is
  // refused in the same way.
  EXPECT_EQ(page.SelectRecord(0), 0);
  EXPECT_EQ(page.GetRecord(0), nullptr);
  EXPECT_EQ(page.SetRecordList(nullptr), 0);
  ASSERT_EQ(page.SetRecordList(&list), 1);
  EXPECT_EQ(page.GetRecord(-1), nullptr);  // nothing selected yet
  EXPECT_EQ(page.GetRecord(1), &r1);
  EXPECT_EQ(page.GetRecord(2), nullptr);
  // Of the negative indexes -1 means the current selection; -2 is out of range like any other bad
  // index.
  EXPECT_EQ(page.GetRecord(-2), nullptr);
  EXPECT_EQ(page.SelectRecord(1), 1);
  EXPECT_EQ(page.GetRecord(-1), &r1);
  EXPECT_EQ(page.SelectRecord(2), 0);  // refused, and the earlier selection is gone
  EXPECT_EQ(page.GetRecord(-1), nullptr);

  // Records without a list of companion objects are prepared with none selected.
  CBasePage bare;
  TradeSrvAccountList none;
  TradeSrvParamRecords records = {{"1"}};
  ASSERT_EQ(bare.Prepare(0, "s/", none, nullptr, records, nullptr), 1);
  // One null entry shows that PrepareRecord ran once with nothing selected, rather than not at
  // all.
  EXPECT_EQ(bare.m_seen, (std::vector<CTradeSrvRecordBase*>{nullptr}));
}

TEST_F(TradeSrvRequestTest, LogMaskAndBaseAnswers) {
  struct Case {
    int trade, signature, logged, mask, expected;
  };
  // Each property has its own mask bit: 1 for trade requests, 2 for pages with a signature, 4 for
  // logged queries. A trade request matches mask 1 but not 6 (2 + 4). Mask 0 matches nothing, and
  // a page without any property does not match even 7.
  const Case cases[] = {{1, 0, 0, 1, 1}, {1, 0, 0, 6, 0}, {0, 1, 0, 2, 1}, {0, 1, 0, 5, 0},
                        {0, 0, 1, 4, 1}, {0, 0, 1, 3, 0}, {1, 1, 1, 0, 0}, {0, 0, 0, 7, 0},
                        {1, 0, 0, 7, 1}, {0, 0, 1, 7, 1}};
  for (const Case& c : cases) {
    CBasePage page;
    page.m_trade = c.trade;
    page.m_signature = c.signature;
    page.m_logged = c.logged;
    EXPECT_EQ(page.MatchesLogMask(c.mask), c.expected)
        << c.trade << c.signature << c.logged << " mask " << c.mask;
  }
  CTradeSrvRequest base;
  // In the base the password goes out at level 1 only; a page such as eOrder also sends it at
  // level 0.
  EXPECT_EQ(base.UsesPassword(0), 0);
  EXPECT_EQ(base.UsesPassword(1), 1);
  EXPECT_EQ(base.UsesPassword(2), 0);
  EXPECT_EQ(base.AllowsEncryption(), 1);
  EXPECT_EQ(base.GetApiName(), "");
}

TEST_F(TradeSrvRequestTest, ResetTimeShapes) {
  struct Case {
    const char* xml;
    int read;
    const char* a;
    const char* b;
  };
  // The accepted shape is six digits, a hyphen and six digits. The third case has the right length
  // of 13 but no hyphen, and the fourth has the hyphen in place but one digit too many, so neither
  // test alone would do.
  const Case cases[] = {
      {"<Data ResetTime='103000-235959'/>", 1, "103000", "235959"},
      {"<Data ResetTime='1030-2359'/>", 0, "", ""},
      {"<Data ResetTime='1030002359590'/>", 0, "", ""},
      {"<Data ResetTime='103000-2359590'/>", 0, "", ""},
      {"<Data/>", 0, "", ""},
  };
  for (const Case& c : cases) {
    CBasePage page;
    CTradeSrvResult result;
    CTradeSrvResultRecord record;
    result.AttachResultRecord(&record);
    CTradeSrvPost post;
    post.m_answer = std::string("<Result ServerTime='20261215 090500'>") + c.xml + "</Result>";
    // A reset time of the wrong shape does not fail the answer: both texts stay empty and the
    // server time is still taken.
    ASSERT_EQ(page.HandleAnswer(&post, &result), 1) << c.xml;
    EXPECT_EQ(record.m_strText1, c.a) << c.xml;
    EXPECT_EQ(record.m_strText2, c.b) << c.xml;
    EXPECT_EQ(result.GetServerTime(), "20261215 090500");
    pugi::xml_document doc;
    doc.load_string(c.xml);
    EXPECT_EQ(page.ReadResetTime(doc.first_child()), c.read) << c.xml;
  }
  pugi::xml_document doc;
  doc.load_string("<Row ErrCode='' ErrMsg='no'/>");
  // The code starts as "x" so that the next check can see it being cleared by an empty ErrCode.
  std::string code = "x", msg;
  // A message alone is enough to count as a row error; a row with neither attribute returns 0.
  EXPECT_EQ(CTradeSrvRequest::ReadRowError(doc.first_child(), code, msg), 1);
  EXPECT_EQ(code, "");
  EXPECT_EQ(msg, "no");
  doc.load_string("<Row/>");
  EXPECT_EQ(CTradeSrvRequest::ReadRowError(doc.first_child(), code, msg), 0);
}

// Every answer of the result-XML road: what the result, the post and the request say.
TEST_F(TradeSrvRequestTest, ResultAnswerTable) {
  const std::string e4002 = TradeSrvLoadString(4002);
  const std::string e4003 = TradeSrvLoadString(4003);
  ASSERT_EQ(e4002.rfind("(E003)", 0), 0u);
  ASSERT_EQ(e4003, "(E004)處理錯誤：非預期的資料格式。");
  struct Case {
    const char* answer;
    int ok;
    int code;
    std::string errCode;
    std::string desc;
    int dataCalls;
  };
  // Unreadable XML and the thrown int 4002 end in text 4002. A wrong root, a page returning 0 and
  // a thrown standard exception end in text 4003. An Error element fails the answer if its code or
  // message is filled; with both empty the data is still parsed.
  const std::vector<Case> cases = {
      {"not xml", 0, 8200, "8200", e4002, 0},
      {"", 0, 8200, "8200", e4002, 0},
      {"<Result><Data", 0, 8200, "8200", e4002, 0},
      {"<Result><Error Code='E1' Msg='Bad &amp; worse'/></Result>", 0, 8200, "E1",
       "Bad &amp; worse", 0},
      {"<Result><Error Code='' Msg='only msg'/></Result>", 0, 8200, "", "only msg", 0},
      {"<Result><Error Code='' Msg=''/><Data/></Result>", 1, 0, "", "", 1},
      // Every page answers under "Result": another root is no answer, never an empty success.
      {"<Other/>", 0, 8200, "8200", e4003, 0},
      {"<Other ServerTime='20261215 090500'><Data><Row OID='7'/></Data></Other>", 0, 8200, "8200",
       e4003, 0},
      {"<Result/>", 1, 0, "", "", 1},
      {"<Result How='fail'><Data/></Result>", 0, 8200, "8200", e4003, 1},
      {"<Result How='int'/>", 0, 8200, "8200", e4002, 1},
      {"<Result How='throw'/>", 0, 8200, "8200", e4003, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    CBasePage page;
    CTradeSrvResult result;
    CTradeSrvPost post;
    post.m_answer = c.answer;
    EXPECT_EQ(page.HandleAnswer(&post, &result), c.ok);
    EXPECT_EQ(result.GetCode(), c.code);
    // These failures come from the answer, so the client error flag stays 0 even for code 8200.
    EXPECT_EQ(result.GetClientError(), 0);
    EXPECT_EQ(result.GetErrCodeText(), c.errCode);
    EXPECT_EQ(result.GetDesc(), c.desc);
    EXPECT_EQ(post.m_errorCode, c.ok ? 0 : 8200);
    // The count shows where handling stopped: 0 means it ended before ParseAnswerData, 1 that the
    // page itself was asked and then succeeded or failed.
    EXPECT_EQ(page.m_dataCalls, c.dataCalls);
  }
  CBasePage page;
  CTradeSrvResult result;
  CTradeSrvPost post;
  // A null post or a null result is refused with 0 and not dereferenced.
  EXPECT_EQ(page.HandleAnswer(nullptr, &result), 0);
  EXPECT_EQ(page.HandleAnswer(&post, nullptr), 0);
}

TEST_F(TradeSrvRequestTest, TableParseThroughTheBaseCallbacks) {
  CBasePage page;
  CTradeSrvResult result;
  CTradeSrvPost post;
  // The second row lacks its required OID and is dropped; the missing optional Qty reads empty.
  post.m_answer =
      "<Result How='table'><Data><Row OID='7' Qty='1000'/><Row Qty='5'/><Row OID='8'/></Data>"
      "</Result>";
  // The parser calls back into the page for each row, its output text becomes the raw records, and
  // WriteXmlText puts them into the result.
  ASSERT_EQ(page.HandleAnswer(&post, &result), 1);
  const std::string text = result.WriteXmlText();
  EXPECT_NE(text.find("F0='7'"), std::string::npos) << text;
  EXPECT_NE(text.find("F1='1000'"), std::string::npos) << text;
  EXPECT_NE(text.find("F0='8'"), std::string::npos) << text;
  // The value 5 occurs in the dropped row alone, so finding it would mean that row was written.
  EXPECT_EQ(text.find("F1='5'"), std::string::npos) << text;
}

TEST_F(TradeSrvRequestTest, OwnAnswerRoad) {
  const std::string e4002 = TradeSrvLoadString(4002);
  const std::string e4003 = TradeSrvLoadString(4003);
  struct Case {
    const char* answer;
    int ok;
    std::string errCode, desc, postText;
  };
  // A failed parse gives text 4002 and a failed write 4003, in the result as well as in the post.
  // With "server error" the result takes the page's own code and message, while the post gets the
  // error code 8200 but no text.
  const std::vector<Case> cases = {
      {"bad", 0, "8200", e4002, e4002},
      {"server error", 0, "E42", "busy", ""},
      {"unwritable", 0, "8200", e4003, e4003},
      {"fine", 1, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    CBasePage page;
    // Switches from the result XML to the page's own parse, so the answers below need not be XML.
    page.m_resultParse = 0;
    CTradeSrvResult result;
    CTradeSrvPost post;
    post.m_answer = c.answer;
    EXPECT_EQ(page.HandleAnswer(&post, &result), c.ok);
    EXPECT_EQ(result.GetCode(), c.ok ? 0 : 8200);
    EXPECT_EQ(result.GetErrCodeText(), c.errCode);
    EXPECT_EQ(result.GetDesc(), c.desc);
    EXPECT_EQ(post.m_errorCode, c.ok ? 0 : 8200);
    EXPECT_EQ(post.m_errorText, c.postText);
    if (c.ok) {
      EXPECT_NE(result.WriteXmlText().find("<Info>fine</Info>"), std::string::npos);
    }
  }
  // The base alone has no parse of its own.
  CTradeSrvRequest base;
  CTradeSrvResult result;
  CTradeSrvPost post;
  post.m_answer = "<Result/>";
  // This same answer succeeds for a page that uses the result parse, as the table above shows;
  // here it fails because the base has nothing to read it with.
  EXPECT_EQ(base.HandleAnswer(&post, &result), 0);
  EXPECT_EQ(result.GetDesc(), e4002);
}

}  // namespace
