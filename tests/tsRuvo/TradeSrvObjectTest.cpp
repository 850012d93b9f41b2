// The trading-server object: its export, command dispatch over the request factories, the
// server pair and time-out of each post, the client result codes and the status, the socket
// path, the daily resets and the trade-connection check. Posts are scripted (SendPost), so no
// network is needed; the transport has tests of its own.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "QOLog/QOLog.h"
#include "tsRuvo/TradeSrvLogs.h"
#include "tsRuvo/TradeSrvObject.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvRequest.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvSocketRequest.h"
#include "support/FileText.h"

namespace {

// Runs commands on a CTradeSrvObject whose SendPost is replaced, so a request passes from the
// factory through a page to a scripted answer and back into the result text, which Read takes
// apart. The fixture initialises the object, opens markets and registers small page classes for
// some stock and Hong Kong pages. Tests of the fixture start with an object of their own, but a
// table of cases reuses it and clears the recorded posts where it counts them per case. Servers
// and time-outs in this configuration all differ, so a wrong choice shows.
const char* kConfig =
    "<TSInitData>"
    "<StockServer>http://stock/</StockServer>"
    "<StockServerForTrade>http://stocktrade/</StockServerForTrade>"
    "<HKStockServer>http://hk/</HKStockServer>"
    "<HKStockServerForTrade>http://hktrade/</HKStockServerForTrade>"
    "<StockServerSim>http://sim/</StockServerSim>"
    "<StockServerSimForTrade>http://simtrade/</StockServerSimForTrade>"
    "<HttpTimeout>11</HttpTimeout><TradeHttpTimeout>12</TradeHttpTimeout>"
    "<MultiTradeHttpTimeout>13</MultiTradeHttpTimeout><TradeSocketTimeout>14</TradeSocketTimeout>"
    "<MultiTradeSocketTimeout>15</MultiTradeSocketTimeout>"
    "<StockPwdLevel>1</StockPwdLevel><FuturePwdLevel>2</FuturePwdLevel><HKPwdLevel>3</HKPwdLevel>"
    "<Encrypt>0</Encrypt><SocketEncrypt>0</SocketEncrypt><LogLevel>0</LogLevel>"
    "<StockTradeCheckPeriod>60</StockTradeCheckPeriod>"
    "<StockResetTime>200</StockResetTime><FutureResetTime>130</FutureResetTime>"
    "</TSInitData>";

// A page of the tests: answers "ok..." are read as success and add one record naming the page;
// a "throw" answer throws while being read.
class CTradeSrvTestPage : public CTradeSrvRequest {
 public:
  CTradeSrvTestPage(std::string page, bool trade) : m_page(std::move(page)), m_trade(trade) {}
  std::string GetPageName() override { return m_page; }
  // The name up to the first dot: eMultiOrder.aspx gives eMultiOrder, which the socket test
  // expects as the API name. kUnknownPage starts with a dot and so gives an empty name.
  std::string GetApiName() override { return m_page.substr(0, m_page.find('.')); }
  int IsTradeRequest() override { return m_trade ? 1 : 0; }
  // Throws before the answer is stored; otherwise keeps the text even when it is not read as
  // success. The rfind from position 0 is a prefix test, so "ok-socket" succeeds and "garbage"
  // gives 0.
  int ParseOwnAnswer(const std::string& answer) override {
    if (answer == "throw") throw std::runtime_error("answer");
    m_answer = answer;
    return answer.rfind("ok", 0) == 0;
  }
  // Writes what ParseOwnAnswer stored, so it has to run after it. The page name in the record lets
  // a test see which pages reached the result.
  int WriteOwnResult(CTradeSrvResult* result) override {
    result->AddRecord({m_page, m_answer});
    return 1;
  }

 private:
  std::string m_page;
  bool m_trade;
  std::string m_answer;
};

// The page and its kind are template arguments because a maker is passed as a function address,
// with no captured values. The request comes back as a raw pointer from new, so ownership goes to
// the caller.
template <const char* kPage, bool kTrade>
CTradeSrvRequest* MakePage(int, const std::vector<std::string>&) {
  return new CTradeSrvTestPage(kPage, kTrade);
}

constexpr char kOrder[] = "eOrder.aspx";
constexpr char kCredit[] = "eCredit.aspx";
constexpr char kPositionlist[] = "ePositionlist.aspx";
constexpr char kMultiOrder[] = "eMultiOrder.aspx";
constexpr char kHKOrder[] = "eHKOrder.aspx";
constexpr char kXMultiCancel[] = "eXMultiCancelOrder.aspx";
constexpr char kQueryAll[] = "eQueryAll.aspx";
constexpr char kUnknownPage[] = "../admin/eOrder.aspx";  // on no page list

// A post as the script answers it.
struct ScriptedPost {
  bool ok = true;
  // Empty unless set, so an entry put into the script without an answer hands the page an empty
  // text. The "ok" fallback belongs to URLs that have no entry at all.
  std::string answer;
  int errorCode = 0;
  std::string errorText;
};

class CScriptedObject : public CTradeSrvObject {
 public:
  std::map<std::string, ScriptedPost> script;  // by URL; unscripted URLs answer "ok"
  // urls and timeouts grow together, one entry per post, so the same index in both describes the
  // same post. Posts that the script fails are recorded too.
  std::vector<std::string> urls;
  std::vector<int> timeouts;

 protected:
  // Stands in for the network. A failed post sets the error code and text and leaves the answer
  // alone; a successful one sets just the answer. The lookup uses find, so asking for an
  // unscripted URL adds no entry to the script.
  BOOL SendPost(CTradeSrvPost& post) override {
    urls.push_back(post.m_url);
    timeouts.push_back(post.m_timeout);
    ScriptedPost s;
    s.answer = "ok";
    auto it = script.find(post.m_url);
    if (it != script.end()) s = it->second;
    if (!s.ok) {
      post.m_errorCode = s.errorCode;
      post.m_errorText = s.errorText;
      return FALSE;
    }
    post.m_answer = s.answer;
    return TRUE;
  }
};

struct ResultView {
  int code = -1;
  std::string clientError;
  std::string errCode;
  std::string desc;
};

// Missing elements need no checks, since pugixml gives empty nodes and empty texts for them: a
// result without an Error element reads with empty error fields. Text that is not XML, or has no
// Code, leaves the code at -1, which cannot be mistaken for the success code 0.
ResultView Read(const std::string& text) {
  ResultView v;
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str())) return v;
  pugi::xml_node root = doc.child("Result");
  v.code = root.attribute("Code").as_int(-1);
  v.clientError = root.child("Error").child_value("ClientError");
  v.errCode = root.child("Error").child_value("ErrCode");
  v.desc = root.child("Error").child_value("Desc");
  return v;
}

class TradeSrvObjectTest : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running on an object that has no transport.
  // In the flags, 1 opens stocks and 16 Hong Kong, as the cases of unsupported commands show.
  void SetUp() override {
    ASSERT_EQ(object.Init(kConfig), 1);
    object.SetMarketFlags(1 | 2 | 16);
  }

  int Run(int market, int command, std::string& result) {
    TradeSrvAccountList accounts;
    TradeSrvParamRecords records;
    return object.Request(market, command, accounts, nullptr, records, nullptr, result, nullptr);
  }

  CScriptedObject object;
  CTradeSrvRequestMakerRegistration order{kOrder, 1, &MakePage<kOrder, true>};
  CTradeSrvRequestMakerRegistration credit{kCredit, 1, &MakePage<kCredit, false>};
  CTradeSrvRequestMakerRegistration positions{kPositionlist, 1, &MakePage<kPositionlist, false>};
  CTradeSrvRequestMakerRegistration multi{kMultiOrder, 1, &MakePage<kMultiOrder, true>};
  CTradeSrvRequestMakerRegistration hk{kHKOrder, 1, &MakePage<kHKOrder, true>};
  CTradeSrvRequestMakerRegistration xcancel{kXMultiCancel, 1, &MakePage<kXMultiCancel, true>};
  CTradeSrvRequestMakerRegistration query{kQueryAll, 1, &MakePage<kQueryAll, false>};
};

TEST(TradeSrvObjectExport, HandsOutTheOneObject) {
  EXPECT_EQ(GetTSObject(nullptr), 0);
  void* first = nullptr;
  void* second = nullptr;
  ASSERT_EQ(GetTSObject(&first), 1);
  ASSERT_EQ(GetTSObject(&second), 1);
  EXPECT_EQ(first, second);
  // The void pointer must hold the address of the interface, not of the class: callers cast it
  // straight back to ITradeSrvObject, and that is valid only for the type it came from.
  EXPECT_EQ(first, static_cast<ITradeSrvObject*>(&TheTradeSrvObject()));
  char name[32] = {};
  EXPECT_EQ(static_cast<ITradeSrvObject*>(first)->GetName(nullptr), 0);
  ASSERT_EQ(static_cast<ITradeSrvObject*>(first)->GetName(name), 1);
  EXPECT_STREQ(name, "RUVO");
}

TEST(TradeSrvObjectLifecycle, CommandsNeedInit) {
  CScriptedObject object;
  object.SetMarketFlags(1);
  TradeSrvAccountList accounts;
  TradeSrvParamRecords records;
  // A marker for the result: before Init the commands return 0 and leave the text alone, whereas
  // an unsupported command on a ready object writes a result with code 8003.
  std::string result = "untouched";
  EXPECT_EQ(object.Request(2, 1, accounts, nullptr, records, nullptr, result, nullptr), 0);
  EXPECT_EQ(object.RequestEx(2, 1, "", accounts, records, nullptr, result, nullptr), 0);
  CTradeSrvSocketRequest socket;
  EXPECT_EQ(object.ParseAnswer(2, 1, &socket, result, nullptr), 0);
  EXPECT_EQ(object.SetProxy("p", "b", "", ""), 0);
  EXPECT_EQ(result, "untouched");
  EXPECT_TRUE(object.urls.empty());
  // A configuration that does not parse leaves the object without a transport.
  EXPECT_EQ(object.Init("<TSInitData>"), 0);
  EXPECT_EQ(object.Init(""), 0);
  EXPECT_FALSE(object.HasTransport());
  ASSERT_EQ(object.Init(kConfig), 1);
  object.Uninit();
  EXPECT_EQ(object.Request(2, 1, accounts, nullptr, records, nullptr, result, nullptr), 0);
  EXPECT_EQ(result, "untouched");
}

// Commands without a request: the market gated off, a number the table does not serve, or a
// page whose class is not built. None posts, none reads as success.
TEST_F(TradeSrvObjectTest, UnsupportedCommandsAnswer8003) {
  struct Case {
    int flags;
    int market;
    int command;
  };
  const std::vector<Case> cases = {
      {1 | 16, 2, 16},  // not in the table
      {16, 2, 1},       // stocks gated off
      {1, 5, 1},        // Hong Kong gated off
      {31, 4, 18},      // a futures number the table does not serve
      {31, 9, 1},       // no such market
  };
  for (const Case& c : cases) {
    object.SetMarketFlags(c.flags);
    std::string result;
    EXPECT_EQ(Run(c.market, c.command, result), 0) << c.market << "/" << c.command;
    const ResultView v = Read(result);
    EXPECT_EQ(v.code, 8003) << c.market << "/" << c.command;
    EXPECT_EQ(v.clientError, "1");
  }
  EXPECT_TRUE(object.urls.empty());

  CTradeSrvSocketRequest socket;
  std::string result;
  // The same unserved command gives 8003 on both paths, but ClientError is 1 when a request is
  // refused and 0 when an answer is.
  EXPECT_EQ(object.ParseAnswer(2, 16, &socket, result, nullptr), 0);
  EXPECT_EQ(Read(result).code, 8003);
  EXPECT_EQ(Read(result).clientError, "0");
}

// Server pair and time-out of each post.
TEST_F(TradeSrvObjectTest, ServerAndTimeoutPerCommand) {
  struct Case {
    int simulation;
    int market;
    int command;
    bool ex;
    std::string url;
    int timeout;
  };
  // Plain queries take 11, single trades 12 and orders in bulk 13. Simulation moves the stock and
  // futures pages to the simulation servers while Hong Kong stays on hktrade. Market 6 depends on
  // the entry point and the command: command 4 goes to hktrade through RequestEx but to stocktrade
  // through Request, and command 2 through RequestEx goes to stocktrade with the bulk time-out,
  // though the page is the same.
  const std::vector<Case> cases = {
      {0, 2, 1, false, "http://stocktrade/eOrder.aspx", 12},
      {0, 2, 3, false, "http://stock/eQueryAll.aspx", 11},
      {0, 2, 10, false, "http://stocktrade/eMultiOrder.aspx", 13},
      {1, 2, 1, false, "http://simtrade/eOrder.aspx", 12},
      {1, 2, 3, false, "http://sim/eQueryAll.aspx", 11},
      {1, 5, 1, false, "http://hktrade/eHKOrder.aspx", 12},
      {0, 6, 4, true, "http://hktrade/eXMultiCancelOrder.aspx", 12},
      {0, 6, 4, false, "http://stocktrade/eXMultiCancelOrder.aspx", 12},
      {0, 6, 2, true, "http://stocktrade/eXMultiCancelOrder.aspx", 13},
      {0, 4, 1, false, "http://stocktrade/efOrder.aspx", 12},
      {1, 4, 47, false, "http://simtrade/efModifyOrder.aspx", 12},
      {0, 4, 10, false, "http://stocktrade/efMultiOrder.aspx", 13},
      {0, 4, 11, false, "http://stocktrade/efMultiCancelOrder.aspx", 13},
      {0, 4, 50, false, "http://stocktrade/eMITfOrderV2.aspx", 12},
      {0, 4, 51, false, "http://stocktrade/eMITfModifyOrderV2.aspx", 12},
  };
  for (const Case& c : cases) {
    // The object lives through the whole table, so simulation is set again for each case and the
    // records of the last post are dropped; otherwise urls would hold more than one entry.
    object.SetSimulation(c.simulation);
    object.urls.clear();
    object.timeouts.clear();
    // The futures pages are the library's own, which read a result document.
    if (c.market == 4) object.script[c.url].answer = "<Result/>";
    TradeSrvAccountList accounts;
    TradeSrvParamRecords records;
    std::string result;
    const int status =
        c.ex ? object.RequestEx(c.market, c.command, "", accounts, records, nullptr, result,
                                nullptr)
             : object.Request(c.market, c.command, accounts, nullptr, records, nullptr, result,
                              nullptr);
    EXPECT_EQ(status, 1) << c.url;
    ASSERT_EQ(object.urls.size(), 1u) << c.url;
    EXPECT_EQ(object.urls[0], c.url);
    EXPECT_EQ(object.timeouts[0], c.timeout) << c.url;
  }
}

// The caller-named page of market 6 is a query: command 6 goes to the Hong Kong pair, command 5
// to the stock pair (its simulation server when simulating), both with the plain time-out.
TEST_F(TradeSrvObjectTest, NamedPageServerPerCommand) {
  struct Case {
    int simulation;
    int command;
    std::string url;
  };
  const Case cases[] = {
      {0, 5, "http://stock/eQueryAll.aspx"},
      {1, 5, "http://sim/eQueryAll.aspx"},
      {0, 6, "http://hk/eQueryAll.aspx"},
      {1, 6, "http://hk/eQueryAll.aspx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    object.SetSimulation(c.simulation);
    object.urls.clear();
    object.timeouts.clear();
    // This answer does not begin with ok, so the registered test page would refuse it. That it
    // succeeds, with Data copied into Info, shows that a page named by the caller is read by
    // another class.
    object.script[c.url].answer = "<Result><Data a='1'/></Result>";
    TradeSrvAccountList accounts;
    TradeSrvParamRecords records;
    std::string result;
    EXPECT_EQ(object.RequestEx(6, c.command, "eQueryAll", accounts, records, nullptr, result,
                               nullptr),
              1);
    ASSERT_EQ(object.urls.size(), 1u);
    EXPECT_EQ(object.urls[0], c.url);
    EXPECT_EQ(object.timeouts[0], 11);
    EXPECT_NE(result.find("<Info><Data a=\"1\"/></Info>"), std::string::npos) << result;
  }
}

// Two pages of one command fill one result; a failure stops the command with its code.
TEST_F(TradeSrvObjectTest, FailuresMapToResultCodes) {
  struct Case {
    const char* what;
    ScriptedPost credit;
    ScriptedPost positions;
    int posts;
    int code;
    const char* clientError;
    std::string desc;
  };
  ScriptedPost ok;
  ok.answer = "ok";
  ScriptedPost transport;
  transport.ok = false;
  transport.errorCode = 8200;
  transport.errorText = "network";
  // Fails with error code 0, which must not reach the caller as success: the result gets 8000.
  ScriptedPost noCode;
  noCode.ok = false;
  ScriptedPost unreadable;
  unreadable.answer = "garbage";
  ScriptedPost throwing;
  throwing.answer = "throw";
  // Both posts go out before an answer is read, so garbage or a throw in the first page still
  // counts 2 posts, while a failed first post leaves the count at 1. ClientError is 1 when a post
  // fails and 0 when reading an answer does.
  const std::vector<Case> cases = {
      {"both read", ok, ok, 2, 0, "", ""},
      {"second post fails", ok, transport, 2, 8200, "1", "network"},
      {"first post fails", transport, ok, 1, 8200, "1", "network"},
      {"post fails without a code", noCode, ok, 1, 8000, "1", ""},
      {"answer not read", unreadable, ok, 2, 8200, "0", ""},
      {"answer reading throws", throwing, ok, 2, 8001, "0", ""},
  };
  for (const Case& c : cases) {
    object.urls.clear();
    object.script["http://stock/eCredit.aspx"] = c.credit;
    object.script["http://stock/ePositionlist.aspx"] = c.positions;
    std::string result;
    const int status = Run(2, 7, result);
    const ResultView v = Read(result);
    EXPECT_EQ(static_cast<int>(object.urls.size()), c.posts) << c.what;
    EXPECT_EQ(v.code, c.code) << c.what;
    EXPECT_EQ(status, c.code == 0 ? 1 : 0) << c.what;
    EXPECT_EQ(v.clientError, c.clientError) << c.what;
    // An answer that is not read has code 8200 too, so ClientError is needed to pick out the
    // failed posts. The std::string makes this a comparison of text and not of pointers.
    if (c.code == 8200 && c.clientError == std::string("1")) {
      EXPECT_EQ(v.errCode, "8200") << c.what;
      EXPECT_EQ(v.desc, c.desc) << c.what;
    }
    if (c.code == 0) { EXPECT_NE(result.find("eCredit.aspx"), std::string::npos); }
    if (c.code == 0) { EXPECT_NE(result.find("ePositionlist.aspx"), std::string::npos); }
  }
}

// A futures order whose side, price or quantity is none is refused before its form is built, on
// the posted and the socket path alike: nothing goes out and the result is a client error.
TEST_F(TradeSrvObjectTest, RefusedOrderRecordsAreNeverPosted) {
  CTradeSrvAccount account;
  account.m_user = "F1";
  TradeSrvAccountList accounts = {&account};
  // The fourth value is the side: 9 is no side and is refused, 1 is accepted below with the rest
  // of the record unchanged, so nothing else in it can be the cause.
  TradeSrvParamRecords records = {{"", "F", "FITX00", "9", "0", "22000", "1", "0", "0"}};
  std::string result;
  EXPECT_EQ(object.Request(4, 1, accounts, nullptr, records, nullptr, result, nullptr), 0);
  EXPECT_EQ(Read(result).code, 8001);
  EXPECT_EQ(Read(result).clientError, "1");
  CTradeSrvSocketRequest socket;
  EXPECT_EQ(object.BuildRequest(4, 1, accounts, nullptr, records, nullptr, &socket, result,
                                nullptr),
            0);
  EXPECT_EQ(Read(result).code, 8001);
  EXPECT_TRUE(socket.m_params.empty());
  EXPECT_TRUE(object.urls.empty());
  // The same order with a side goes out.
  records[0][3] = "1";
  object.script["http://stocktrade/efOrder.aspx"].answer = "<Result/>";
  EXPECT_EQ(object.Request(4, 1, accounts, nullptr, records, nullptr, result, nullptr), 1);
  EXPECT_EQ(object.urls.size(), 1u);
}

TEST_F(TradeSrvObjectTest, TradePostsRenewTheirGroupsLastTradeTime) {
  std::string result;
  ASSERT_EQ(Run(2, 3, result), 1);  // a query: no trade server
  EXPECT_EQ(object.GetLastTradeTime(CTradeSrvObject::kStockGroup), 0);
  ASSERT_EQ(Run(2, 1, result), 1);
  EXPECT_NE(object.GetLastTradeTime(CTradeSrvObject::kStockGroup), 0);
  EXPECT_EQ(object.GetLastTradeTime(CTradeSrvObject::kHKGroup), 0);
  ASSERT_EQ(Run(5, 1, result), 1);
  EXPECT_NE(object.GetLastTradeTime(CTradeSrvObject::kHKGroup), 0);
}

TEST_F(TradeSrvObjectTest, BuildRequestNeedsOneTradeRequest) {
  TradeSrvAccountList accounts;
  TradeSrvParamRecords records;
  struct Case {
    int market;
    int command;
    int code;
  };
  // Command 7 makes two pages, command 3 makes one that is no trade page, and 16 makes none; the
  // first two fail with 8001 and the last with 8003.
  const std::vector<Case> failing = {{2, 7, 8001}, {2, 3, 8001}, {2, 16, 8003}};
  for (const Case& c : failing) {
    CTradeSrvSocketRequest socket;
    std::string result;
    EXPECT_EQ(object.BuildRequest(c.market, c.command, accounts, nullptr, records, nullptr,
                                  &socket, result, nullptr),
              0);
    EXPECT_EQ(Read(result).code, c.code) << c.market << "/" << c.command;
    EXPECT_EQ(Read(result).clientError, "1");
  }
  CTradeSrvSocketRequest socket;
  std::string result = "untouched";
  ASSERT_EQ(object.BuildRequest(2, 10, accounts, nullptr, records, nullptr, &socket, result,
                                nullptr),
            1);
  EXPECT_EQ(result, "untouched");
  EXPECT_EQ(socket.m_apiName, "eMultiOrder");
  // 15 is the socket time-out for multiple trades; the same command posted over HTTP gets 13.
  EXPECT_EQ(socket.m_timeout, 15);
  EXPECT_EQ(socket.m_bodyLength, static_cast<int>(socket.m_body.size()));
  EXPECT_TRUE(object.urls.empty());

  // The answer the proxy received for it is read by the same page.
  CTradeSrvSocketRequest answer;
  answer.m_apiName = socket.m_apiName;
  answer.m_body = "ok-socket";
  answer.m_bodyLength = static_cast<int>(answer.m_body.size());
  std::string parsed;
  EXPECT_EQ(object.ParseAnswer(2, 10, &answer, parsed, nullptr), 1);
  EXPECT_EQ(Read(parsed).code, 0);
  EXPECT_NE(parsed.find("ok-socket"), std::string::npos);
  // A query is not sent over the socket, so its answer is not read either.
  EXPECT_EQ(object.ParseAnswer(2, 3, &answer, parsed, nullptr), 0);
  EXPECT_EQ(Read(parsed).code, 8001);
  EXPECT_EQ(Read(parsed).clientError, "0");
}

// The configured answer limit reaches the transport: a socket answer one byte past it is no
// success.
TEST_F(TradeSrvObjectTest, ConfiguredAnswerLimitBoundsSocketAnswers) {
  std::string config = kConfig;
  config.insert(config.find("</TSInitData>"), "<MaxAnswerSize>16</MaxAnswerSize>");
  ASSERT_EQ(object.Init(config.c_str()), 1);
  // 16 and 17 bytes: both begin with ok, so the page would read either and the size alone decides.
  // A body exactly at the limit still passes.
  for (const std::string body : {"ok-0123456789abc", "ok-0123456789abcd"}) {
    CTradeSrvSocketRequest answer;
    answer.m_apiName = "eMultiOrder";
    answer.m_body = body;
    answer.m_bodyLength = static_cast<int>(body.size());
    std::string parsed;
    const bool fits = body.size() <= 16;
    EXPECT_EQ(object.ParseAnswer(2, 10, &answer, parsed, nullptr), fits ? 1 : 0) << body;
    EXPECT_EQ(Read(parsed).code, fits ? 0 : 8000) << body;
  }
}

// The socket path takes a page only from the known list, as the posting path does: a page class
// whose name is off the list builds nothing and the command fails.
TEST_F(TradeSrvObjectTest, BuildRequestRefusesAnUnknownPage) {
  // Registered under the name of eMultiOrder.aspx, which the fixture has registered too, and the
  // later registration is used. With the fixture's page command 10 builds a socket request; here
  // it fails because this page reports a name that is off the list.
  CTradeSrvRequestMakerRegistration unknown{kMultiOrder, 1, &MakePage<kUnknownPage, true>};
  TradeSrvAccountList accounts;
  TradeSrvParamRecords records;
  for (const bool ex : {false, true}) {
    CTradeSrvSocketRequest socket;
    std::string result;
    const int status =
        ex ? object.BuildRequestEx(2, 10, "", accounts, records, nullptr, &socket, result, nullptr)
           : object.BuildRequest(2, 10, accounts, nullptr, records, nullptr, &socket, result,
                                 nullptr);
    EXPECT_EQ(status, 0) << ex;
    EXPECT_EQ(Read(result).code, 8001) << ex;
    EXPECT_EQ(Read(result).clientError, "1") << ex;
    EXPECT_TRUE(socket.m_body.empty()) << ex;
    EXPECT_EQ(socket.m_bodyLength, 0) << ex;
  }
  EXPECT_TRUE(object.urls.empty());
}

TEST_F(TradeSrvObjectTest, DailyResetsOncePerDay) {
  const std::time_t stock = object.GetStockResetMoment();
  const std::time_t future = object.GetFutureResetMoment();
  ASSERT_GT(stock, 0);
  // StockResetTime 200 reads as hours and minutes, 02:00 in local time, hence the conversion
  // before the parts are compared.
  std::tm local = {};
  localtime_r(&stock, &local);
  EXPECT_EQ(local.tm_hour, 2);
  EXPECT_EQ(local.tm_min, 0);
  // IsResetDueAt changes state: once the moment has been reached it answers 1 and moves the moment
  // on by a day. One second early gives 0, the moment itself 1, the same time again 0, and a day
  // later 1 again.
  EXPECT_EQ(object.IsResetDueAt(2, stock - 1), 0);
  EXPECT_EQ(object.IsResetDueAt(2, stock), 1);
  EXPECT_EQ(object.IsResetDueAt(2, stock), 0);
  EXPECT_EQ(object.IsResetDueAt(2, stock + 86400), 1);
  // After a long pause the moment may still lie behind: the next call answers again.
  EXPECT_EQ(object.IsResetDueAt(4, future + 3 * 86400), 1);
  // Three days late, the first call moves the moment on by one day and the second by another, and
  // both times it was still behind the given time.
  EXPECT_EQ(object.IsResetDueAt(4, future + 3 * 86400), 1);
  EXPECT_EQ(object.IsResetDueAt(5, future + 3 * 86400), 0);
}

TEST_F(TradeSrvObjectTest, TradeConnectionCheckedOncePerPeriod) {
  const std::time_t now = 1'800'000'000;
  EXPECT_EQ(object.CheckTradeConnectionAt(1, now), 0);  // no group
  EXPECT_EQ(object.CheckTradeConnectionAt(5, now), 0);  // Hong Kong period 0: never
  ScriptedPost down;
  down.ok = false;
  // The server setting ends in a slash and the check page is appended with its own, so the key
  // needs both; a URL that differs by one character would be answered ok.
  object.script["http://stocktrade//check.aspx"] = down;
  // 1 says that a check was made, not that it succeeded: this post is scripted to fail.
  EXPECT_EQ(object.CheckTradeConnectionAt(2, now), 1);
  ASSERT_EQ(object.urls.size(), 1u);
  EXPECT_EQ(object.urls[0], "http://stocktrade//check.aspx");
  EXPECT_EQ(object.timeouts[0], 120);
  // The failed check restarts the period for the whole stock group.
  EXPECT_EQ(object.CheckTradeConnectionAt(4, now + 60), 0);
  // More than the 60 seconds of StockTradeCheckPeriod must have passed: 60 is too early, 61 is
  // enough.
  EXPECT_EQ(object.CheckTradeConnectionAt(4, now + 61), 1);
}

TEST_F(TradeSrvObjectTest, SettersAndTexts) {
  // Texts are null until LoadConfigTexts has run; after it, 0 and 2 are valid indexes while -1 and
  // 3 lie outside.
  EXPECT_EQ(object.GetConfigText(0), nullptr);
  EXPECT_EQ(object.LoadConfigTexts(), 1);
  EXPECT_NE(object.GetConfigText(0), nullptr);
  EXPECT_NE(object.GetConfigText(2), nullptr);
  EXPECT_EQ(object.GetConfigText(3), nullptr);
  EXPECT_EQ(object.GetConfigText(-1), nullptr);
  std::string text;
  object.GetBatchText(text);
  EXPECT_EQ(text, "4");
  object.GetLimitText(text);
  EXPECT_EQ(text, "200");
  char broker[32] = {};
  ASSERT_EQ(object.GetBrokerID(broker), 1);
  EXPECT_STREQ(broker, "RUVO");
  int flags = 0;
  object.SetMarketFlags(18);
  object.GetMarketFlags(&flags);
  EXPECT_EQ(flags, 18);
  EXPECT_EQ(object.GetPasswordLevel(2), 1);
  EXPECT_EQ(object.GetPasswordLevel(4), 2);
  EXPECT_EQ(object.GetPasswordLevel(5), 3);
  EXPECT_EQ(object.GetPasswordLevel(6), 1);
  int found = 0;
  EXPECT_EQ(object.GetLotSize("2330", &found), 1000);
}

// One trade-log line per page read; a failed command writes one level-8 line for the first
// page and stops there. The form and the answer appear without account, password or token.
TEST_F(TradeSrvObjectTest, TradeLogLinesPerPost) {
  CQOLog& log = TradeSrvTradeLog();
  const std::string folder = std::string(std::getenv("HOME")) + "/tsRuvo-object-log";
  ASSERT_TRUE(log.Open(folder.c_str(), "TS", "RUVO", FALSE, TRUE));
  CFileMark mark(log.GetFilePath());
  std::string written;
  // Flushes first, since lines still waiting in the log would be missed, then takes what was added
  // since the last call. The text is also gathered in written, so the search for secrets at the
  // end covers the runs before it.
  auto newLines = [&]() {
    QOLogFlush();
    const std::string fresh = mark.TakeNew();
    written += fresh;
    return fresh;
  };
  newLines();
  CTradeSrvAccount account;
  account.m_user = "A1234567";
  account.m_text2 = "B7654321";
  account.m_password = "Pw-Secret";
  TradeSrvAccountList accounts{&account};
  TradeSrvParamRecords records;
  auto run = [&]() {
    std::string result;
    return object.Request(2, 7, accounts, nullptr, records, nullptr, result, nullptr);
  };

  ASSERT_EQ(run(), 1);
  std::string lines = newLines();
  EXPECT_NE(lines.find("[64] Dur=["), std::string::npos) << lines;
  EXPECT_NE(lines.find("Url=[http://stock/eCredit.aspx?u0=***&u1="), std::string::npos) << lines;
  EXPECT_NE(lines.find("Url=[http://stock/ePositionlist.aspx?"), std::string::npos) << lines;
  EXPECT_NE(lines.find("Err=[0] Code=[] Msg=[]"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("[8] "), std::string::npos) << lines;

  ScriptedPost down;
  down.ok = false;
  down.errorCode = 8200;
  down.errorText = "network";
  object.script["http://stock/ePositionlist.aspx"] = down;
  EXPECT_EQ(run(), 0);
  lines = newLines();
  // No level-64 line even though the first page was posted and answered: when a later page fails,
  // the command writes its failure line alone.
  EXPECT_EQ(lines.find("[64] "), std::string::npos) << lines;
  ASSERT_NE(lines.find("[8] Dur=["), std::string::npos) << lines;
  // Looks for a second level-8 line just past the first. The assertion above is needed: with no
  // first hit, npos + 1 wraps to 0 and the search would start over.
  EXPECT_EQ(lines.find("[8] ", lines.find("[8] ") + 1), std::string::npos) << lines;
  EXPECT_NE(lines.find("eCredit.aspx?"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("ePositionlist.aspx"), std::string::npos) << lines;
  // The one line names the credit page but carries the error of the positions page that stopped
  // the command.
  EXPECT_NE(lines.find("Err=[8200] Code=[8200] Msg=[network]"), std::string::npos) << lines;

  ScriptedPost unreadable;
  // ePositionlist.aspx is still scripted to fail, so the command stops there again and its one
  // line shows the first page's answer, with the account replaced and the quantity kept.
  unreadable.answer = "<Row AID='A1234567' Qty='5'/>";
  object.script["http://stock/eCredit.aspx"] = unreadable;
  EXPECT_EQ(run(), 0);
  lines = newLines();
  EXPECT_NE(lines.find("<Row AID='***' Qty='5'/>"), std::string::npos) << lines;

  // A read answer goes with its line only when the LogLevel setting names the page's kind
  // (1: trade-server pages).
  ScriptedPost order;
  order.answer = "ok <Row AID='A1234567' OrderNo='X1'/>";
  object.script["http://stocktrade/eOrder.aspx"] = order;
  for (const int level : {0, 1}) {
    std::string config = kConfig;
    config.replace(config.find("<LogLevel>0<"), 12, "<LogLevel>" + std::to_string(level) + "<");
    ASSERT_EQ(object.Init(config.c_str()), 1);
    ASSERT_TRUE(log.Open(folder.c_str(), "TS", "RUVO", FALSE, TRUE));
    std::string result;
    ASSERT_EQ(object.Request(2, 1, accounts, nullptr, records, nullptr, result, nullptr), 1);
    lines = newLines();
    EXPECT_NE(lines.find("[64] Dur=["), std::string::npos) << lines;
    EXPECT_EQ(lines.find("OrderNo='X1'") != std::string::npos, level == 1) << lines;
    if (level == 1) { EXPECT_NE(lines.find("AID='***'"), std::string::npos) << lines; }
  }
  log.Close();
  for (const char* secret : {"A1234567", "B7654321", "Pw-Secret"})
    EXPECT_EQ(written.find(secret), std::string::npos) << secret;
}

TEST(TradeSrvObjectLog, AnswersShowNoAccounts) {
  struct Case {
    std::string answer;
    std::string shown;
  };
  // Names are matched whole, so PAID and AIDX stay though both contain AID. Blanks around the
  // equals sign and a line break before the name are accepted, the quote style is kept, and a
  // value cut off before its closing quote is masked to the end. BankID and FBID are shown, unlike
  // the bank account numbers and ID itself.
  const std::vector<Case> cases = {
      {"<Row AID=\"9A95-1234567\" Price='10'/>", "<Row AID=\"***\" Price='10'/>"},
      {"<Row\nBankAccount = '0012' Account='77'/>", "<Row\nBankAccount = '***' Account='***'/>"},
      {"<Row PAID='5' AIDX='6'/>", "<Row PAID='5' AIDX='6'/>"},
      {"<Row AID='cut", "<Row AID='***"},
      {"<Row BrokerBankAcc='024-000001' InvestBankAcc=\"888-9A95\" BankID='12'/>",
       "<Row BrokerBankAcc='***' InvestBankAcc=\"***\" BankID='12'/>"},
      {"<Row AID='9A95' ID='A123456789' Name='N' AuthKey='K9' FBID='7'/>",
       "<Row AID='***' ID='***' Name='N' AuthKey='***' FBID='7'/>"},
      {"<Row Cookie='c2s+Q==' ErrMsg='wait'/>", "<Row Cookie='***' ErrMsg='wait'/>"},
  };
  for (const Case& c : cases) EXPECT_EQ(CTradeSrvObject::MaskAnswerForLog(c.answer), c.shown);
}

}  // namespace
