// The Hong Kong pages: which class serves which command, the form each page posts (parameter
// names in order, rewritten values), the result text each page writes for sample answers
// (byte-exact), the typed match records and the bank-balance exchange with its cookie.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/HKMatchRecord.h"
#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvConfig.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvCrypto.h"
#include "tsRuvo/TradeSrvLogMask.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/eHKBankBalance.h"
#include "tsRuvo/eHKBankBalance2.h"
#include "tsRuvo/eHKBankBalance2NoResult.h"
#include "tsRuvo/eHKBankBalance2TimeOut.h"
#include "tsRuvo/eHKBankID.h"
#include "tsRuvo/eHKCancelPreDelete.h"
#include "tsRuvo/eHKHisMatch.h"
#include "tsRuvo/eHKMatch.h"
#include "tsRuvo/eHKModifyOrder.h"
#include "tsRuvo/eHKMultiCancelOrder.h"
#include "tsRuvo/eHKMultiOrder.h"
#include "tsRuvo/eHKOrder.h"
#include "tsRuvo/eHKPayMoney.h"
#include "tsRuvo/eHKQueryHisOrder.h"
#include "tsRuvo/eHKQueryHisWithdraw.h"
#include "tests/tsRuvo/TransportTestSupport.h"

namespace hkpagestest {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs FormPairs(const std::string& text) {
  Pairs pairs;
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
  for (const auto& p : FormPairs(form)) names += (names.empty() ? "" : ",") + p.first;
  return names;
}

std::string ValueIn(const std::string& form, const std::string& name) {
  for (const auto& p : FormPairs(form))
    if (p.first == name) return p.second;
  return "<none>";
}

std::string JoinNames(std::initializer_list<std::string> parts) {
  std::string s;
  for (const auto& p : parts)
    if (!p.empty()) s += (s.empty() ? "" : ",") + p;
  return s;
}

std::string PNamesTo(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += (i ? ",p" : "p") + std::to_string(i);
  return s;
}

TradeSrvParamRecord Values(int count) {
  TradeSrvParamRecord r;
  for (int i = 0; i < count; ++i) r.push_back("v" + std::to_string(i));
  return r;
}

const char* const kHKAuth = "u0,u1,u3,u5,u6,u7,u8,u9,t0,t1";
const char* const kHKAuthPw = "u0,u1,u3,u4,u5,u6,u7,u8,u9,t0,t1";
const char* const kHKSig = "ca0,ca1,ca2,ca3,ca5,ca6,ca7";

const std::string kHKHead =
    "<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='0'>\r\n\t<Data>\r\n"
    "\t\t<ServerTime>20261215 093000</ServerTime>\r\n";
const std::string kHKTail = "\t</Data>\r\n</Result>";

std::string HKAnswer(const std::string& rows) {
  return "<?xml version='1.0'?><Result ServerTime='20261215 093000'><Data>" + rows +
         "</Data></Result>";
}

// Two accounts: text 0 (group id) and text 1 (user) differ, as the bank page tells them apart.
struct HKAccounts {
  CTradeSrvAccount a1, a2;
  HKAccounts() {
    a1.m_groupId = "G1";
    a1.m_user = "A1";
    a1.m_text4 = "B1";
    a1.m_text2 = "C1";
    a1.m_password = "pw1";
    a1.m_marketType = 3;
    a2.m_groupId = "G2";
    a2.m_user = "A2";
    a2.m_password = "pw2";
    a2.m_marketType = 3;
  }
  TradeSrvAccountList One() const { return {&a1}; }
  TradeSrvAccountList Two() const { return {&a1, &a2}; }
};

CTradeSrvSignature HKSignature() {
  CTradeSrvSignature sig;
  for (int i = 0; i < 7; ++i) sig.m_texts[static_cast<std::size_t>(i)] = "s" + std::to_string(i);
  return sig;
}

// The answer handling after a post, as the trading-server object runs it.
int Handle(CTradeSrvRequest& request, const std::string& answer, CTradeSrvResult& result,
           CTradeSrvPost* postOut = nullptr) {
  CTradeSrvPost post;
  post.m_answer = answer;
  const int ok = request.HandleAnswer(&post, &result);
  if (postOut) *postOut = post;
  return ok;
}

// The family table: per command the class, its page and the switches that set it apart.
TEST(HKPagesTest, FactoryMakesTheFamilyClassesWithTheirSwitches) {
  struct Case {
    int command;
    std::string page;
    std::function<bool(CTradeSrvRequest*)> is;
    // trade, password at 0 / 1 / 2, signature, several accounts, several records, logged
    // query, result parse
    std::string switches;
  };
  const std::vector<Case> cases = {
      {1, "eHKOrder.aspx", [](auto* r) { return !!dynamic_cast<eHKOrder*>(r); }, "1 110 1 0 0 0 1"},
      {2, "eHKModifyOrder.aspx", [](auto* r) { return !!dynamic_cast<eHKModifyOrder*>(r); },
       "1 110 1 0 0 0 1"},
      {23, "eHKCancelPreDelete.aspx",
       [](auto* r) { return !!dynamic_cast<eHKCancelPreDelete*>(r); }, "1 110 1 0 0 0 1"},
      {10, "eHKMultiOrder.aspx", [](auto* r) { return !!dynamic_cast<eHKMultiOrder*>(r); },
       "1 110 1 0 1 0 1"},
      {11, "eHKMultiCancelOrder.aspx",
       [](auto* r) { return !!dynamic_cast<eHKMultiCancelOrder*>(r); }, "1 110 1 0 1 0 1"},
      {5, "eHKMatch.aspx", [](auto* r) { return !!dynamic_cast<eHKMatch*>(r); }, "0 010 0 1 0 1 1"},
      {9, "eHKHisMatch.aspx", [](auto* r) { return !!dynamic_cast<eHKHisMatch*>(r); },
       "0 010 0 0 0 0 1"},
      {8, "eHKQueryHisOrder.aspx", [](auto* r) { return !!dynamic_cast<eHKQueryHisOrder*>(r); },
       "0 010 0 0 0 0 1"},
      {26, "eHKPayMoney.aspx", [](auto* r) { return !!dynamic_cast<eHKPayMoney*>(r); },
       "0 010 0 0 0 0 1"},
      {17, "eHKQueryHisWithdraw.aspx",
       [](auto* r) { return !!dynamic_cast<eHKQueryHisWithdraw*>(r); }, "0 010 0 0 0 0 1"},
      {14, "eHKBankID.aspx", [](auto* r) { return !!dynamic_cast<eHKBankID*>(r); },
       "0 010 0 0 0 0 1"},
      {19, "",
       [](auto* r) {
         return dynamic_cast<eHKBankBalance*>(r) && !dynamic_cast<eHKBankBalance2*>(r);
       },
       "0 010 0 0 0 0 0"},
      {20, "",
       [](auto* r) {
         return dynamic_cast<eHKBankBalance2*>(r) && !dynamic_cast<eHKBankBalance2NoResult*>(r) &&
                !dynamic_cast<eHKBankBalance2TimeOut*>(r);
       },
       "0 010 0 0 0 0 0"},
      {21, "", [](auto* r) { return !!dynamic_cast<eHKBankBalance2NoResult*>(r); },
       "0 010 0 0 0 0 0"},
      {22, "", [](auto* r) { return !!dynamic_cast<eHKBankBalance2TimeOut*>(r); },
       "0 010 0 0 0 0 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(16, 5, c.command, list, {}), 1);
    ASSERT_EQ(list.size(), 1u);
    std::unique_ptr<CTradeSrvRequest> made(list[0]);
    EXPECT_TRUE(c.is(made.get()));
    EXPECT_EQ(made->GetPageName(), c.page);
    CTradeSrvRequest& r = *made;
    const std::string switches =
        std::to_string(r.IsTradeRequest()) + " " + std::to_string(!!r.UsesPassword(0)) +
        std::to_string(!!r.UsesPassword(1)) + std::to_string(!!r.UsesPassword(2)) + " " +
        std::to_string(r.HasCASignature()) + " " + std::to_string(r.IsMultiAccount()) + " " +
        std::to_string(r.IsMultiRecord()) + " " + std::to_string(r.IsLoggedQuery()) + " " +
        std::to_string(r.UsesResultParse());
    EXPECT_EQ(switches, c.switches);
  }
  // Commands without a class, and the market flag that gates the family.
  for (int command : {3, 4, 12, 13, 29, 0}) {
    TradeSrvRequestList list;
    EXPECT_EQ(CreateTradeSrvRequests(16, 5, command, list, {}), 0) << command;
    EXPECT_TRUE(list.empty());
  }
  TradeSrvRequestList gated;
  EXPECT_EQ(CreateTradeSrvRequests(1 | 2 | 4 | 8, 5, 1, gated, {}), 0);
  EXPECT_TRUE(gated.empty());
}

TEST(HKPagesTest, EachPagePostsItsParametersInOrder) {
  HKAccounts acc;
  struct Case {
    const char* what;
    std::function<std::unique_ptr<CTradeSrvRequest>()> make;
    int level;
    bool twoAccounts;
    bool signed_;
    TradeSrvParamRecords records;
    std::string page;
    std::string names;
  };
  const std::vector<Case> cases = {
      {"eHKOrder at level 0 sends the password",
       [] { return std::make_unique<eHKOrder>(); },
       0,
       false,
       true,
       {Values(9)},
       "eHKOrder.aspx",
       JoinNames({kHKAuthPw, kHKSig, PNamesTo(9)})},
      {"eHKOrder at level 2 sends none",
       [] { return std::make_unique<eHKOrder>(); },
       2,
       false,
       true,
       {Values(9)},
       "eHKOrder.aspx",
       JoinNames({kHKAuth, kHKSig, PNamesTo(9)})},
      {"eHKOrder without signature text 0 sends no ca",
       [] { return std::make_unique<eHKOrder>(); },
       1,
       false,
       false,
       {Values(4)},
       "eHKOrder.aspx",
       JoinNames({kHKAuthPw, PNamesTo(4)})},
      {"eHKModifyOrder",
       [] { return std::make_unique<eHKModifyOrder>(); },
       1,
       false,
       true,
       {Values(10)},
       "eHKModifyOrder.aspx",
       JoinNames({kHKAuthPw, kHKSig, PNamesTo(10)})},
      {"eHKCancelPreDelete",
       [] { return std::make_unique<eHKCancelPreDelete>(); },
       0,
       false,
       true,
       {Values(7)},
       "eHKCancelPreDelete.aspx",
       JoinNames({kHKAuthPw, kHKSig, PNamesTo(7)})},
      {"eHKMultiOrder joins each record",
       [] { return std::make_unique<eHKMultiOrder>(); },
       1,
       false,
       true,
       {Values(9), Values(9)},
       "eHKMultiOrder.aspx",
       JoinNames({kHKAuthPw, kHKSig, "p0,p1,p2"})},
      {"eHKMultiCancelOrder, several accounts send no block",
       [] { return std::make_unique<eHKMultiCancelOrder>(); },
       1,
       true,
       true,
       {Values(7), Values(7), Values(7)},
       "eHKMultiCancelOrder.aspx",
       JoinNames({kHKSig, "p0,p1,p2,p3"})},
      {"eHKMatch, several accounts in one block",
       [] { return std::make_unique<eHKMatch>(); },
       2,
       true,
       true,
       {},
       "eHKMatch.aspx",
       kHKAuth},
      {"eHKHisMatch",
       [] { return std::make_unique<eHKHisMatch>(); },
       2,
       false,
       true,
       {Values(3)},
       "eHKHisMatch.aspx",
       JoinNames({kHKAuth, PNamesTo(3)})},
      {"eHKQueryHisOrder",
       [] { return std::make_unique<eHKQueryHisOrder>(); },
       1,
       false,
       true,
       {Values(4)},
       "eHKQueryHisOrder.aspx",
       JoinNames({kHKAuthPw, PNamesTo(4)})},
      {"eHKPayMoney",
       [] { return std::make_unique<eHKPayMoney>(); },
       2,
       false,
       true,
       {},
       "eHKPayMoney.aspx",
       kHKAuth},
      {"eHKQueryHisWithdraw",
       [] { return std::make_unique<eHKQueryHisWithdraw>(); },
       2,
       false,
       true,
       {Values(2)},
       "eHKQueryHisWithdraw.aspx",
       JoinNames({kHKAuth, PNamesTo(2)})},
      {"eHKBankID",
       [] { return std::make_unique<eHKBankID>(); },
       2,
       false,
       true,
       {},
       "eHKBankID.aspx",
       kHKAuth},
      {"eHKBankBalance, two accounts: the first only",
       [] { return std::make_unique<eHKBankBalance>(); },
       1,
       true,
       true,
       {Values(2)},
       "eHKBankBalance.aspx",
       "u0,t0,t1"},
      {"eHKBankBalance2 with the cookie record",
       [] { return std::make_unique<eHKBankBalance2>(); },
       1,
       false,
       true,
       {Values(2)},
       "eHKBankBalance2.aspx",
       "p0,p1"},
      {"eHKBankBalance2 without a record",
       [] { return std::make_unique<eHKBankBalance2>(); },
       1,
       false,
       true,
       {},
       "eHKBankBalance2.aspx",
       ""},
      {"eHKBankBalance2TimeOut posts the same page",
       [] { return std::make_unique<eHKBankBalance2TimeOut>(); },
       1,
       false,
       true,
       {Values(2)},
       "eHKBankBalance2.aspx",
       "p0,p1"},
  };
  const CTradeSrvSignature sig = HKSignature();
  const CTradeSrvSignature unsigned_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto request = c.make();
    TradeSrvParamRecords records = c.records;
    CTradeSrvResult result;
    ASSERT_TRUE(request->Prepare(c.level, "http://127.0.0.1/hk/",
                                 c.twoAccounts ? acc.Two() : acc.One(),
                                 c.signed_ ? &sig : &unsigned_, records, &result));
    EXPECT_EQ(request->GetUrl(), "http://127.0.0.1/hk/" + c.page);
    EXPECT_EQ(NamesOf(request->GetParams()), c.names);
  }
}

TEST(HKPagesTest, PagesRewriteTheirFieldsAsTheBrokerReadsThem) {
  HKAccounts acc;
  const CTradeSrvSignature sig = HKSignature();
  CTradeSrvResult result;
  // The side code of each order page's side field goes as its letters; other codes go empty.
  struct SideCase {
    std::function<std::unique_ptr<CTradeSrvRequest>()> make;
    std::size_t field;
    std::string code, letters;
  };
  for (const SideCase& c : std::vector<SideCase>{
           {[] { return std::make_unique<eHKOrder>(); }, 3, "2", "S"},
           {[] { return std::make_unique<eHKOrder>(); }, 3, "9", ""},
           {[] { return std::make_unique<eHKModifyOrder>(); }, 6, "3", "MB"},
           {[] { return std::make_unique<eHKCancelPreDelete>(); }, 6, "6", "OS"}}) {
    auto request = c.make();
    TradeSrvParamRecords records = {Values(8)};
    records[0][c.field] = c.code;
    ASSERT_TRUE(request->Prepare(1, "h/", acc.One(), &sig, records, &result));
    EXPECT_EQ(ValueIn(request->GetParams(), "p" + std::to_string(c.field)), c.letters)
        << request->GetPageName() << " " << c.code;
    EXPECT_EQ(ValueIn(request->GetParams(), "p0"), "v0");
  }
  {
    eHKMultiOrder multi;
    TradeSrvParamRecords records = {{"A1", "x", "0", "0", "1", "00700", "500", "0", "350"},
                                    {"A1", "x", "0", "0", "4", "00005", "400", "0", "60"}};
    ASSERT_TRUE(multi.Prepare(1, "h/", acc.One(), &sig, records, &result));
    EXPECT_EQ(ValueIn(multi.GetParams(), "p0"), "2");
    EXPECT_EQ(ValueIn(multi.GetParams(), "p1"), "A1%7Cx%7C0%7C0%7CB%7C00700%7C500%7C0%7C350");
    EXPECT_EQ(ValueIn(multi.GetParams(), "p2"), "A1%7Cx%7C0%7C0%7CMS%7C00005%7C400%7C0%7C60");
  }
  {
    eHKMultiCancelOrder cancel;
    TradeSrvParamRecords records = {Values(7), Values(7), Values(7)};
    records[1][6] = "2";
    ASSERT_TRUE(cancel.Prepare(1, "h/", acc.One(), &sig, records, &result));
    EXPECT_EQ(ValueIn(cancel.GetParams(), "p0"), "3");
    EXPECT_EQ(ValueIn(cancel.GetParams(), "p2"), "v0%7Cv1%7Cv2%7Cv3%7Cv4%7Cv5%7CS");
  }
  {
    // The group form of the multi-group post rewrites every record of every group.
    eHKOrder group;
    TradeSrvParamGroupMap groups;
    groups["0"].m_accounts = acc.One();
    groups["0"].m_records = {{"A1", "0", "0", "2", "00700"}, {"A1", "0", "0", "5", "00005"}};
    TradeSrvParamRecords none;
    ASSERT_TRUE(group.PrepareEx(1, "h/", acc.One(), none, &groups, &result));
    const std::string p0 = ValueIn(group.GetParams(), "p0");
    EXPECT_NE(p0.find("p2%3D%27S%27"), std::string::npos) << p0;
    EXPECT_NE(p0.find("p2%3D%27OB%27"), std::string::npos) << p0;
  }
  {
    eHKMatch match;
    TradeSrvParamRecords none;
    ASSERT_TRUE(match.Prepare(2, "h/", acc.Two(), &sig, none, &result));
    EXPECT_EQ(ValueIn(match.GetParams(), "u0"), "A1%2CA2");
  }
  // The history pages send "0" and the first two fields; a short record is filled up.
  struct HistoryCase {
    TradeSrvParamRecord record;
    std::string form;
  };
  for (const HistoryCase& c : std::vector<HistoryCase>{
           {{"20261201", "20261215", ""}, "p0=0&p1=20261201&p2=20261215"},
           {{"20261201", "20261215", "x", "keep"}, "p0=0&p1=20261201&p2=20261215&p3=keep"},
           {{"20261201"}, "p0=0&p1=20261201&p2="},
           {{}, "p0=0&p1=&p2="}}) {
    for (int page = 0; page < 2; ++page) {
      std::unique_ptr<CTradeSrvRequest> request;
      if (page == 0)
        request = std::make_unique<eHKHisMatch>();
      else
        request = std::make_unique<eHKQueryHisOrder>();
      TradeSrvParamRecords records = {c.record};
      ASSERT_TRUE(request->Prepare(2, "h/", {}, &sig, records, &result));
      EXPECT_EQ(request->GetParams(), c.form) << request->GetPageName();
    }
  }
}

// The batch pages carry each order's account as the first field of its record: the log line of
// the post shows the orders without it.
TEST(HKPagesTest, BatchLogLinesHideTheAccountOfEachRecord) {
  HKAccounts acc;
  const CTradeSrvSignature sig = HKSignature();
  CTradeSrvResult result;
  for (int page = 0; page < 2; ++page) {
    std::unique_ptr<CTradeSrvRequest> request;
    if (page == 0)
      request = std::make_unique<eHKMultiOrder>();
    else
      request = std::make_unique<eHKMultiCancelOrder>();
    TradeSrvParamRecords records = {{"H7654321", "x", "0", "0", "1", "00700", "500"},
                                    {"H1234567"}};
    ASSERT_TRUE(request->Prepare(1, "http://h/", acc.One(), &sig, records, &result));
    const std::string logged = FormatParamsForLog(request->GetParams(), request->GetUrl());
    SCOPED_TRACE(logged);
    for (const char* secret : {"H7654321", "H1234567"})
      EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    EXPECT_NE(logged.find("&p0=2&p1=***|x|0|0|"), std::string::npos);
    EXPECT_NE(logged.find("&p2=***"), std::string::npos);
  }
  // The same fields of a page whose records start with no account stay readable.
  EXPECT_EQ(FormatParamsForLog("p0=2&p1=A%7Cx", "http://h/eHKOrder.aspx"), "p0=2&p1=A|x");
}

// The bank page sends u0 from text 0 of the first account and the token over its text 1, with
// the configured token text; the follow-up sends the cookie encoded, so it cannot add pairs.
TEST(HKPagesTest, BankPagesSendTheAccountTokenAndTheCookie) {
  ASSERT_EQ(GetTradeSrvCrypto().AcquireContext(), 0u);
  HKAccounts acc;
  CTradeSrvConfig config;
  config.m_tokenText = "hk-token";
  eHKBankBalance bank;
  bank.SetConfig(&config);
  TradeSrvParamRecords none;
  ASSERT_TRUE(bank.Prepare(1, "h/", acc.Two(), nullptr, none, nullptr));
  const std::string form = bank.GetParams();
  EXPECT_EQ(ValueIn(form, "u0"), "G1");
  const std::string t0 = ValueIn(form, "t0");
  ASSERT_EQ(t0.size(), 12u);
  std::string t1;
  httplib::detail::decode_url(ValueIn(form, "t1"), false).swap(t1);
  EXPECT_EQ(t1, tstest::Sha1Base64("A1" + t0 + "hk-token").substr(0, 16));

  eHKBankBalance empty;
  ASSERT_TRUE(empty.Prepare(1, "h/", {}, nullptr, none, nullptr));
  EXPECT_EQ(empty.GetParams(), "");
  EXPECT_EQ(empty.GetUrl(), "h/eHKBankBalance.aspx");

  eHKBankBalance2 next;
  TradeSrvParamRecords cookie = {{"0", "ab+c/d==&u0=X"}};
  ASSERT_TRUE(next.Prepare(1, "h/", acc.One(), nullptr, cookie, nullptr));
  EXPECT_EQ(next.GetParams(), "p0=0&p1=ab%2Bc%2Fd%3D%3D%26u0%3DX");
  // The cookie alone fetches the balances: no log line shows it, nor the bank page's account.
  EXPECT_EQ(FormatParamsForLog(next.GetParams(), next.GetUrl()), "p0=0&p1=***");
  EXPECT_EQ(FormatParamsForLog(form, bank.GetUrl()), "u0=***&t0=" + t0 + "&t1=***");
  EXPECT_EQ(FormatParamsForLog("p1=x", "h/eHKBankBalance2.aspx.bak"), "p1=x");
}

// "<Record F0='a' F3='b'  />" from the fields in writing order (the parser's records text).
std::string Rec(const std::vector<std::pair<int, std::string>>& fields) {
  std::string text = "<Record ";
  for (const auto& [column, value] : fields)
    text += "F" + std::to_string(column) + "='" + value + "' ";
  return text + " />";
}

std::string Records(std::initializer_list<std::string> records) {
  std::string text = "<Records>";
  for (const std::string& r : records) text += r;
  return text + "</Records>";
}

// Each row confirms one order; the mode field is "0" without "Mode", and the batch pages mark
// their failed rows with 8200 while the result stays a success.
TEST(HKPagesTest, OrderPagesWriteTheirRowsByteExact) {
  struct Case {
    std::function<std::unique_ptr<CTradeSrvRequest>()> make;
    std::string rows;
    std::string records;
  };
  const std::vector<Case> cases = {
      {[] { return std::make_unique<eHKOrder>(); },
       "<Row TDate='20261215' OID='7' OrderNo='H0001' Type='0' Mode='1'/><Row OrderNo='H0002'/>",
       Records({Rec({{0, "20261215"}, {1, "7"}, {2, "H0001"}, {3, "0"}, {4, "1"}}),
                Rec({{0, ""}, {1, ""}, {2, "H0002"}, {3, ""}, {4, "0"}})})},
      {[] { return std::make_unique<eHKModifyOrder>(); },
       "<Row TDate='20261215' OID='7' ODID='D7' OrderNo='H0001' Mode='3'/>",
       Records({Rec({{0, "20261215"}, {1, "7"}, {2, "D7"}, {3, "H0001"}, {4, "3"}})})},
      // No F3 on this page.
      {[] { return std::make_unique<eHKCancelPreDelete>(); },
       "<Row TDate='20261215' OID='7' OrderNo='H0001'/>",
       Records({Rec({{0, "20261215"}, {1, "7"}, {2, "H0001"}, {4, "0"}})})},
      {[] { return std::make_unique<eHKMultiOrder>(); },
       "<Row ErrMsg='no &amp; way'/><Row ErrCode='E9'/>"
       "<Row Type='0' OrderNo='H0003' OID='9' TDate='20261215' Mode='1'/>",
       Records(
           {Rec({{1, ""},
                 {2, "no &amp; way"},
                 {3, ""},
                 {4, ""},
                 {5, ""},
                 {6, ""},
                 {0, "8200"},
                 {7, "0"}}),
            Rec({{1, "E9"}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, ""}, {0, "8200"}, {7, "0"}}),
            Rec({{1, ""},
                 {2, ""},
                 {3, "0"},
                 {4, "H0003"},
                 {5, "9"},
                 {6, "20261215"},
                 {0, "0"},
                 {7, "1"}})})},
      {[] { return std::make_unique<eHKMultiCancelOrder>(); },
       "<Row ErrCode='E1' ErrMsg='gone'/>"
       "<Row OrderNo='H0003' OID='9' TDate='20261215' ODID='D9' Mode='1'/>",
       Records({Rec({{1, "E1"},
                     {2, "gone"},
                     {4, ""},
                     {5, ""},
                     {6, ""},
                     {7, ""},
                     {0, "8200"},
                     {3, "0"},
                     {8, "0"}}),
                Rec({{1, ""},
                     {2, ""},
                     {4, "H0003"},
                     {5, "9"},
                     {6, "20261215"},
                     {7, "D9"},
                     {0, "0"},
                     {3, "0"},
                     {8, "1"}})})},
  };
  for (const Case& c : cases) {
    auto request = c.make();
    SCOPED_TRACE(request->GetPageName());
    CTradeSrvResult result;
    ASSERT_EQ(Handle(*request, HKAnswer(c.rows), result), 1);
    EXPECT_EQ(result.WriteXmlText(), kHKHead + c.records + kHKTail);
  }
}

TEST(HKPagesTest, MatchPagesSortLatestFirstAndDeriveTheirFields) {
  // The earlier row comes first in the answer, and it is the one whose create time splits:
  // the later row (written first) must not lend it its date and time, nor the reverse.
  const std::string rows =
      "<Row TDate='20261214' TT='0' StockID='00700' OT='0' Price='12.5' Qmatched='1000'"
      " OrderNo='H1' CID='C' Fee='3' OID='7' Session='1' Currency='HKD' Source='API'"
      " PriceType='0' OMID='M1' UBID='U' AID='A1' StockName='Ten' Mark='m' Fund='f' Amt='12500'"
      " OtherFee='1' NetAmt='12504' PayDate='20261216' ActType='a' SettleCurrency='HKD'"
      " Market='HK' BS='B' MatchTime='93015' CreateTime='20261214 091500' MultiCurrency='y'/>"
      "<Row TDate='20261215' Price='2' Qmatched='3' BS='MS' MatchTime='0930151'"
      " CreateTime='not a date'/>";
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  eHKMatch match;
  ASSERT_EQ(Handle(match, HKAnswer(rows), result), 1);
  auto empties = [](std::vector<std::pair<int, std::string>> f) { return f; };
  const std::string later = Rec(empties(
      {{0, "20261215"}, {1, ""},         {2, ""},        {4, ""},  {5, "2"}, {6, "3"}, {8, ""},
       {11, ""},        {12, ""},        {13, ""},       {14, ""}, {15, ""}, {16, ""}, {17, ""},
       {20, ""},        {21, ""},        {22, ""},       {23, ""}, {24, ""}, {25, ""}, {26, ""},
       {27, ""},        {28, ""},        {29, ""},       {30, ""}, {32, ""}, {33, ""}, {3, "4"},
       {7, "6.00"},     {9, "20261215"}, {10, "093015"}, {31, "0"}}));
  const std::string earlier =
      Rec({{0, "20261214"}, {1, "0"},         {2, "00700"},   {4, "0"},         {5, "12.5"},
           {6, "1000"},     {8, "H1"},        {11, "C"},      {12, "3"},        {13, "7"},
           {14, "1"},       {15, "HKD"},      {16, "API"},    {17, "0"},        {20, "M1"},
           {21, "U"},       {22, "A1"},       {23, "Ten"},    {24, "m"},        {25, "f"},
           {26, "12500"},   {27, "1"},        {28, "12504"},  {29, "20261216"}, {30, "a"},
           {32, "HKD"},     {33, "HK"},       {3, "1"},       {7, "12500.00"},  {9, "20261214"},
           {10, "93015"},   {18, "20261214"}, {19, "091500"}, {31, "1"}});
  EXPECT_EQ(result.WriteXmlText(), kHKHead + Records({later, earlier}) + kHKTail);

  ASSERT_EQ(holder.m_records.size(), 2u);
  auto* first = dynamic_cast<CHKMatchRecord*>(holder.m_records[0]);
  auto* second = dynamic_cast<CHKMatchRecord*>(holder.m_records[1]);
  ASSERT_TRUE(first && second);
  using R = CHKMatchRecord;
  EXPECT_EQ(first->Field(R::TDate), "20261215");
  EXPECT_EQ(first->Field(R::CreateDate), "");
  EXPECT_EQ(first->Field(R::CreateTime), "");
  EXPECT_EQ(first->GetCreateDate(), 20261215);
  EXPECT_EQ(first->GetCreateTime(), 93015);
  const std::vector<std::pair<int, std::string>> expected = {{R::AID, "A1"},
                                                             {2, ""},
                                                             {R::TDate, "20261214"},
                                                             {R::TT, "0"},
                                                             {R::StockID, "00700"},
                                                             {R::BS, "1"},
                                                             {R::OT, "0"},
                                                             {R::Price, "12.5"},
                                                             {R::Qmatched, "1000"},
                                                             {R::Amount, "12500.00"},
                                                             {R::OrderNo, "H1"},
                                                             {R::MatchDate, "20261214"},
                                                             {R::MatchTime, "93015"},
                                                             {R::CID, "C"},
                                                             {R::Fee, "3"},
                                                             {R::OID, "7"},
                                                             {R::Session, "1"},
                                                             {R::Currency, "HKD"},
                                                             {R::Source, "API"},
                                                             {R::PriceType, "0"},
                                                             {R::CreateDate, "20261214"},
                                                             {R::CreateTime, "091500"},
                                                             {R::UBID, "U"},
                                                             {R::OMID, "M1"},
                                                             {R::StockName, "Ten"},
                                                             {R::Mark, "m"},
                                                             {R::Fund, "f"},
                                                             {R::Amt, "12500"},
                                                             {R::OtherFee, "1"},
                                                             {R::NetAmt, "12504"},
                                                             {R::PayDate, "20261216"},
                                                             {R::ActType, "a"},
                                                             {R::MultiCurrency, "1"},
                                                             {R::SettleCurrency, "HKD"},
                                                             {R::Market, "HK"}};
  for (const auto& [field, value] : expected) EXPECT_EQ(second->Field(field), value) << field;
  EXPECT_EQ(second->GetFieldCount(), 37);

  // The row read first splits its create time, the next does not: the next typed record keeps
  // its create date and time empty rather than the first row's.
  CTradeSrvResultRecord swappedHolder;
  CTradeSrvResult swapped;
  swapped.AttachResultRecord(&swappedHolder);
  eHKMatch reversed;
  ASSERT_EQ(Handle(reversed,
                   HKAnswer("<Row TDate='20261214' MatchTime='93015' CreateTime='bad'/>"
                            "<Row TDate='20261215' MatchTime='93015'"
                            " CreateTime='20261215 091500'/>"),
                   swapped),
            1);
  ASSERT_EQ(swappedHolder.m_records.size(), 2u);
  EXPECT_EQ(swappedHolder.m_records[0]->Field(R::CreateDate), "20261215");
  EXPECT_EQ(swappedHolder.m_records[0]->Field(R::CreateTime), "091500");
  EXPECT_EQ(swappedHolder.m_records[1]->Field(R::TDate), "20261214");
  EXPECT_EQ(swappedHolder.m_records[1]->Field(R::CreateDate), "");
  EXPECT_EQ(swappedHolder.m_records[1]->Field(R::CreateTime), "");

  // Without a result record the rows are still written, and no typed record is made.
  CTradeSrvResult plain;
  eHKMatch again;
  ASSERT_EQ(Handle(again, HKAnswer(rows), plain), 1);
  EXPECT_EQ(plain.WriteXmlText(), kHKHead + Records({later, earlier}) + kHKTail);

  // The history of matches: its own columns, the same order.
  CTradeSrvResult history;
  eHKHisMatch his;
  ASSERT_EQ(Handle(his,
                   HKAnswer("<Row TDate='20261214' MatchTime='0930151' Price='1.25' Qmatched='4'"
                            " BS='S' CreateTime='20261214 091500' tax_fee='t' Fee='9'/>"
                            "<Row TDate='20261215' MatchTime='1' CreateTime='x'/>"),
                   history),
            1);
  auto his1 = [](const std::string& date, const std::string& price, const std::string& qty,
                 const std::string& tax, const std::string& fee) {
    std::vector<std::pair<int, std::string>> f = {{0, date}, {1, ""},    {2, ""},
                                                  {4, ""},   {5, price}, {6, qty}};
    for (int c : {9, 10, 11, 14, 15, 16, 17}) f.push_back({c, ""});
    f.push_back({18, tax});
    for (int c = 19; c <= 27; ++c) f.push_back({c, ""});
    f.push_back({28, fee});
    return f;
  };
  auto a = his1("20261215", "", "", "", "");
  a.insert(a.end(), {{3, ""}, {7, "0.00"}, {8, "1"}});
  auto b = his1("20261214", "1.25", "4", "t", "9");
  b.insert(b.end(), {{3, "2"}, {7, "5.00"}, {8, "093015"}, {12, "20261214"}, {13, "091500"}});
  EXPECT_EQ(history.WriteXmlText(), kHKHead + Records({Rec(a), Rec(b)}) + kHKTail);
}

TEST(HKPagesTest, HistoryOrdersMoneyAndWithdrawalsWriteTheirTables) {
  CTradeSrvResult orders;
  eHKQueryHisOrder his;
  ASSERT_EQ(Handle(his,
                   HKAnswer("<Row TDate='20261215' BS='B' Qoriginal='5000' Qnext='1000'"
                            " Qcurrent='2000' State='10' Qmatched='300' Source='API'"
                            " CreateTime='20261215 091500'/>"
                            "<Row Qoriginal='5000' Qnext='1000' Qcurrent='2000' State='92'"
                            " IsPreOrder='y' Qmatched='300' CreateTime='x'/>"),
                   orders),
            1);
  auto row = [](const std::string& date, const std::string& source) {
    std::vector<std::pair<int, std::string>> f = {
        {0, date},    {1, ""},  {2, ""},  {4, ""},  {5, ""},      {6, ""},  {7, "5000"}, {8, ""},
        {11, source}, {15, ""}, {16, ""}, {17, ""}, {18, source}, {19, ""}, {20, ""},    {21, ""}};
    return f;
  };
  auto first = row("20261215", "API");
  first.insert(first.end(),
               {{3, "1"}, {9, "300"}, {10, "4000"}, {12, "20261215"}, {13, "091500"}, {14, "0"}});
  auto second = row("", "");
  second.insert(second.end(), {{3, ""}, {9, "0"}, {10, "0"}, {14, "1"}});
  EXPECT_EQ(orders.WriteXmlText(), kHKHead + Records({Rec(first), Rec(second)}) + kHKTail);

  CTradeSrvResult money;
  eHKPayMoney pay;
  ASSERT_EQ(
      Handle(pay, HKAnswer("<Row TDate='20261215' NetPay='-1.50' Currency='HKD' X='1'/>"), money),
      1);
  EXPECT_EQ(money.WriteXmlText(),
            kHKHead + Records({Rec({{0, "20261215"}, {1, "-1.50"}, {2, "HKD"}})}) + kHKTail);

  CTradeSrvResult withdrawals;
  eHKQueryHisWithdraw draw;
  ASSERT_EQ(Handle(draw,
                   HKAnswer("<Row AID='A1' OID='1' FuncID='F' TDate='d' TTime='t' Currency='HKD'"
                            " Amount='10' Status='1' CodeMsg='ok' ApplyDate='a' Source='S'"
                            " StateMsg='done'/>"),
                   withdrawals),
            1);
  EXPECT_EQ(withdrawals.WriteXmlText(), kHKHead +
                                            Records({Rec({{0, "A1"},
                                                          {1, "1"},
                                                          {2, "F"},
                                                          {3, "d"},
                                                          {4, "t"},
                                                          {5, "HKD"},
                                                          {6, "10"},
                                                          {7, "1"},
                                                          {8, "ok"},
                                                          {9, "a"},
                                                          {10, "S"},
                                                          {11, "done"}})}) +
                                            kHKTail);

  CTradeSrvResult banks;
  eHKBankID id;
  ASSERT_EQ(
      Handle(id, HKAnswer("<Row BrokerBankID='1' BrokerBankName='B&amp;C' InvestBankAcc='9'/>"),
             banks),
      1);
  EXPECT_EQ(banks.WriteXmlText(),
            kHKHead +
                Records({Rec({{0, "1"}, {1, "B&amp;C"}, {2, ""}, {3, ""}, {4, ""}, {5, "9"}})}) +
                kHKTail);
  // An empty Data element: a result without records.
  CTradeSrvResult none;
  eHKBankID empty;
  ASSERT_EQ(Handle(empty, HKAnswer(""), none), 1);
  EXPECT_EQ(none.WriteXmlText(), kHKHead + kHKTail);
}

const char* const kHKBalanceRow1 =
    "<Row AID='A1' Currency='HKD' Balance='100' BuyingPower='90' TDate='20261215' Type='0'"
    " Market='HK' BankAccount='888' BankID='024' BrokerID='LB' WithdrawAmount='80' T-2='m2'"
    " T-1='m1' T1='p1' T2='p2' T3='p3' T4='p4' T5='p5' T6='p6' T7='p7' T8='p8' T9='p9'"
    " T10='p10' SellAmount='s' BuyAmount='b' ConfirmDate='20261215' ConfirmTime='093000'"
    " Cookie='ignored'/>";
// Reading stops at the missing ConfirmDate: what came before stays, the rest is empty.
const char* const kHKBalanceRowShort =
    "<Row AID='A2' Currency='USD' Balance='5' BuyingPower='4' TDate='20261214' T1='q1'/>";
const char* const kHKBankAccount =
    "<Account><Row BrokerBankID='024' BrokerBankName='Bank &amp; Co' BrokerBankAcc='ba'"
    " InvestBankID='025' InvestBankName='Other' InvestBankAcc='ia'/></Account>";

std::string BankAnswer(const std::string& rows, const std::string& account = "") {
  return "<?xml version='1.0'?><Result ServerTime='20261215 093000'><Data>" + rows + "</Data>" +
         account + "</Result>";
}

std::string FollowUp(const std::string& cookie) {
  return "<Request Cmd='5' SubCmd= '20'>\r\n\t<ParametersArray Count='1'>\r\n"
         "\t\t<Parameters Count='2'>\r\n\t\t\t<P0>0</P0>\r\n\t\t\t<P1>" +
         cookie + "</P1>\r\n\t\t</Parameters>\r\n\t</ParametersArray>\r\n</Request>\r\n";
}

// " F0='a'  F1='b' " as the result builder writes its own records and summary.
std::string Fields(std::initializer_list<std::string> values) {
  std::string text;
  int i = 0;
  for (const std::string& v : values) text += " F" + std::to_string(i++) + "='" + v + "' ";
  return text;
}

TEST(HKPagesTest, BankBalanceGivesRecordsAndBankTextsOrTheFollowUp) {
  // Command 19: the balances at once, with the bank texts as the summary.
  {
    eHKBankBalance bank;
    CTradeSrvResult result;
    ASSERT_EQ(Handle(bank,
                     BankAnswer(std::string(kHKBalanceRow1) + kHKBalanceRowShort +
                                    "<Row ErrCode='E1' ErrMsg='bank down' AID='x'/>",
                                kHKBankAccount),
                     result),
              1);
    EXPECT_EQ(result.WriteXmlText(),
              "<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='0'>\r\n\t<Data>\r\n"
              "\t\t<ServerTime>20261215 093000</ServerTime>\r\n"
              "\t\t<Summary  " +
                  Fields({"024", "Bank &amp; Co", "ba", "025", "Other", "ia", ""}) +
                  " />\r\n\t\t<Records>\r\n\t\t\t<Record  " +
                  Fields({"A1",  "HK",       "HKD", "p2", "p1", "100", "90",  "20261215", "093000",
                          "0",   "20261215", "p3",  "p4", "p5", "p6",  "p7",  "p8",       "p9",
                          "p10", "s",        "b",   "m1", "m2", "888", "024", "LB",       "80"}) +
                  " />\r\n\t\t\t<Record  " +
                  Fields({"A2", "", "USD", "", "q1", "5", "4", "", "", "", "20261214", "", "", "",
                          "",   "", "",    "", "",   "",  "",  "", "", "", "",         "", ""}) +
                  " />\r\n\t\t\t<Record  " +
                  Fields({"", "", "", "", "", "", "", "", "", "", "", "", "", "",
                          "", "", "", "", "", "", "", "", "", "", "", "", ""}) +
                  " />\r\n\t\t</Records>\r\n\t</Data>\r\n</Result>");
    ASSERT_EQ(bank.Rows().size(), 3u);
    EXPECT_EQ(bank.Rows()[2]->Text(CHKBankBalanceRow::ErrorFlag), "1");
    EXPECT_EQ(bank.Rows()[2]->Text(CHKBankBalanceRow::ErrorMessage), "bank down");
    EXPECT_EQ(bank.Rows()[2]->Text(CHKBankBalanceRow::AID), "");
  }
  // Command 20: 24 fields, F1 and F9 empty, no summary even with the bank texts.
  {
    eHKBankBalance2 next;
    CTradeSrvResult result;
    ASSERT_EQ(Handle(next, BankAnswer(kHKBalanceRow1, kHKBankAccount), result), 1);
    EXPECT_EQ(result.WriteXmlText(),
              "<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='0'>\r\n\t<Data>\r\n"
              "\t\t<ServerTime>20261215 093000</ServerTime>\r\n"
              "\t\t<Records>\r\n\t\t\t<Record  " +
                  Fields({"A1",     "",   "HKD",      "p2", "p1", "100", "90", "20261215",
                          "093000", "",   "20261215", "p3", "p4", "p5",  "p6", "p7",
                          "p8",     "p9", "p10",      "s",  "b",  "m1",  "m2", "888"}) +
                  " />\r\n\t\t</Records>\r\n\t</Data>\r\n</Result>");
  }
  // A row with only a cookie, alone or after balance rows: the follow-up for 19 and 20 alike.
  const std::string cookieRow = "<Row Cookie='ck&amp;1'/>";
  for (const std::string& rows :
       {cookieRow, std::string(kHKBalanceRow1) + kHKBalanceRow1 + cookieRow + kHKBalanceRowShort}) {
    for (int command = 19; command <= 20; ++command) {
      SCOPED_TRACE(command);
      std::unique_ptr<eHKBankBalance> request;
      if (command == 19)
        request = std::make_unique<eHKBankBalance>();
      else
        request = std::make_unique<eHKBankBalance2>();
      CTradeSrvResult result;
      ASSERT_EQ(Handle(*request, BankAnswer(rows, kHKBankAccount), result), 1);
      EXPECT_EQ(result.GetCode(), 100);
      EXPECT_EQ(result.GetStatus(), 2);
      EXPECT_EQ(result.WriteXmlText(), FollowUp("ck&amp;1"));
    }
  }
}

TEST(HKPagesTest, BankBalanceVariantsAndBadAnswers) {
  const std::string answer = BankAnswer(kHKBalanceRow1, kHKBankAccount);
  {
    eHKBankBalance2NoResult quiet;
    CTradeSrvResult result;
    ASSERT_EQ(Handle(quiet, answer, result), 1);
    EXPECT_EQ(result.WriteXmlText(),
              "<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='0'>\r\n\t<Data>\r\n"
              "\t\t<ServerTime></ServerTime>\r\n\t</Data>\r\n</Result>");
  }
  {
    eHKBankBalance2TimeOut late;
    CTradeSrvResult result;
    Handle(late, answer, result);
    EXPECT_EQ(result.GetCode(), 8200);
    EXPECT_EQ(result.GetClientError(), 0);
    EXPECT_EQ(result.GetErrCodeText(), "");
    EXPECT_EQ(result.GetDesc(), "Time Out");
  }
  // The server's error element: its code and message.
  {
    eHKBankBalance bank;
    CTradeSrvResult result;
    CTradeSrvPost post;
    EXPECT_EQ(Handle(bank, "<Result><Error Code='B7' Msg='no bank'/></Result>", result, &post), 0);
    EXPECT_EQ(result.GetCode(), 8200);
    EXPECT_EQ(result.GetErrCodeText(), "B7");
    EXPECT_EQ(result.GetDesc(), "no bank");
    EXPECT_EQ(post.m_errorCode, 8200);
  }
  // Answers that are no answer of the page: an error, never an empty success.
  for (const std::string& bad :
       {std::string("not xml"), std::string(""), std::string("<Result><Data><Row AID='A1'"),
        std::string("<Other><Data><Row/></Data></Other>"),
        std::string("\x1f\x8b\x08\x00plain", 9)}) {
    for (int variant = 0; variant < 2; ++variant) {
      std::unique_ptr<eHKBankBalance> request;
      if (variant == 0)
        request = std::make_unique<eHKBankBalance>();
      else
        request = std::make_unique<eHKBankBalance2NoResult>();
      CTradeSrvResult result;
      CTradeSrvPost post;
      EXPECT_EQ(Handle(*request, bad, result, &post), 0) << bad;
      EXPECT_EQ(result.GetCode(), 8200) << bad;
      EXPECT_EQ(result.GetStatus(), 0);
      EXPECT_EQ(post.m_errorCode, 8200);
    }
  }
  // A request read twice keeps only the rows of the second answer.
  eHKBankBalance twice;
  CTradeSrvResult first, second;
  ASSERT_EQ(Handle(twice, answer, first), 1);
  ASSERT_EQ(Handle(twice, BankAnswer(kHKBalanceRowShort), second), 1);
  ASSERT_EQ(twice.Rows().size(), 1u);
  EXPECT_EQ(twice.Rows()[0]->Text(CHKBankBalanceRow::AID), "A2");
}

}  // namespace hkpagestest
