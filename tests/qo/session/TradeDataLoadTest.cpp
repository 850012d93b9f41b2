// The first trade data of the working UID (the requests of the load over the test connector, the
// account filter of a re-login, the broker's error table, the MIT agreements), the settlement
// reminder's text and the body of a trade message.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TradeLoginTestSupport.h"
#include "qo/session/SettleRemindDlg.h"
#include "qo/session/TradeDataLoadDlg.h"
#include "qo/session/TradeMessageDlg.h"
#include "win/Module.h"

namespace {

// Runs the first trade data load against the test connector's object and compares the recorded
// requests with the expected ones, then checks two text builders that need no connector. Serve
// puts the accounts on the service object and into the trading model; Load then runs the load and
// returns just the requests made since it began. The account filter and the error table live
// outside the fixture, so they are cleared before and after a test. A test therefore sets filter,
// answers and result codes between Serve and Load.
std::string LoadedRes(UINT id) { return win::LoadStringText(id); }

// The record starts zeroed, so fields not set here stay 0. In the tests below the load treats type
// 1 as stock and type 2 as futures. The strings are copied without a length check, so account
// names must fit szAccount.
NXP_ACCOUNT_RECORD UidAccount(int type, const char* account) {
  NXP_ACCOUNT_RECORD a{};
  a.nAccType = type;
  std::strcpy(a.szAccount, account);
  std::strcpy(a.szUID, "U1");
  return a;
}

// Three rows but two keys: a lookup joins Source and ID with a comma, so both E1 rows share "S,E1"
// and the table counts 2 entries.
constexpr char kErrorTable[] =
    "<Result Code=\"0\"><Data>"
    "<Row ID=\"E1\" Message=\"first\" Source=\"S\"/>"
    "<Row ID=\"E2\" Message=\"other\" Source=\"S\"/>"
    "<Row ID=\"E1\" Message=\"second\" Source=\"S\"/>"
    "</Data></Result>";

class TradeDataLoadTest : public CTradeLoginFixture {
 protected:
  void SetUp() override {
    CTradeLoginFixture::SetUp();
    ClearAccountFilter();
    ClearTradeErrorTable();
    // Index 0 is RUVO, the first service in the proxy settings. The base set-up has to run first,
    // because it initialises the manager that hands out this object.
    m_object = Object();
    ASSERT_NE(m_object, nullptr);
  }
  void TearDown() override {
    ClearAccountFilter();
    ClearTradeErrorTable();
    CTradeLoginFixture::TearDown();
  }
  // The working UID U1 with the accounts, on the service and in the trading model.
  void Serve(const std::vector<NXP_ACCOUNT_RECORD>& accounts) {
    m_object->m_accounts = accounts;
    for (const NXP_ACCOUNT_RECORD& a : accounts) Uids()->AddAccount(&a);
    Uids()->SetCurrentUid("U1");
    // The assertion only leaves Serve, not the test that called it, which is why callers wrap
    // Serve in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(DealMgr()->UpdateAccount("RUVO", 0));
    DealMgr()->SetActService("RUVO");
  }
  // Runs the load without showing the dialog; the requests since `from` as kind and accounts.
  std::vector<std::pair<int, std::vector<std::string>>> Load() {
    // Marks where this run's requests begin, so a second Load in the same test does not return
    // those of the first.
    const size_t from = m_object->Asked();
    CTradeDataLoadDlg dlg;
    // The dialog's window is not created here, so the tracker is initialised by hand, with no
    // window.
    EXPECT_TRUE(dlg.GetTracker().Init(nullptr, 1));
    dlg.RunLoad();
    m_message = dlg.GetMessageText();
    // The request lists are read under the object's lock. Sent takes the same non-recursive mutex,
    // so it must not be called while this guard is held.
    std::lock_guard<std::mutex> g(m_object->m_lock);
    std::vector<std::pair<int, std::vector<std::string>>> out;
    for (size_t i = from; i < m_object->m_kinds.size(); ++i)
      out.emplace_back(m_object->m_kinds[i], m_object->m_accountIds[i]);
    return out;
  }
  using Requests = std::vector<std::pair<int, std::vector<std::string>>>;

  CTestTSObject* m_object = nullptr;
  std::string m_message;
};

TEST_F(TradeDataLoadTest, StockAccountsGoTogetherAndEachFuturesAccountAlone) {
  ASSERT_NO_FATAL_FAILURE(
      Serve({UidAccount(1, "A1"), UidAccount(2, "F1"), UidAccount(1, "A2"), UidAccount(3, "H1")}));
  m_object->m_mixAnswers["eError"] = kErrorTable;
  // Stock accounts share one query and F1 gets its own. H1, of type 3, is not asked for at all.
  // The two mixed queries are the error table, sent with the first stock account, and the
  // agreement of the futures account.
  const Requests want = {{NXP_REQ_QUERY_TRADE2, {"A1", "A2"}},
                         {NXP_REQ_TFX_QUERY_TRADE, {"F1"}},
                         {NXP_REQ_MIX_QUERY, {"A1"}},
                         {NXP_REQ_MIX_QUERY, {"F1"}}};
  EXPECT_EQ(Load(), want);
  // The error table is the last request but one, the agreement the last; the kind is the same for
  // both, so only szName tells them apart.
  const NXP_MIXQUERY_INFO error = Sent<NXP_MIXQUERY_INFO>(m_object, m_object->Asked() - 2);
  EXPECT_STREQ(error.szName, "eError");
  EXPECT_STREQ(Sent<NXP_MIXQUERY_INFO>(m_object, m_object->Asked() - 1).szName, "eMITAgreement");
  // A later row of the same key wins.
  std::string message;
  EXPECT_EQ(LookupTradeErrorMessage("S,E1", message), 1);
  EXPECT_EQ(message, "second");
  EXPECT_EQ(GetTradeErrorCount(), 2);
  // An unknown key answers 0 and leaves the caller's text as it was, here still "second".
  EXPECT_EQ(LookupTradeErrorMessage("S,E9", message), 0);
  EXPECT_EQ(message, "second");
  EXPECT_EQ(m_message, "");
}

TEST_F(TradeDataLoadTest, AReloginsFilterLimitsTheFuturesQueriesOnceButNotTheAgreements) {
  ASSERT_NO_FATAL_FAILURE(Serve({UidAccount(2, "FA"), UidAccount(2, "FB")}));
  // The filter must be on before the account is added, since an addition made while it is off is
  // not kept.
  EnableAccountFilter();
  AddAccountFilter("FB");
  const Requests first = Load();
  // FA is missing from the trade query because of the filter. The second entry is the error table,
  // sent with FB, and the last two are the agreements, which ask for FA as well.
  const Requests want = {{NXP_REQ_TFX_QUERY_TRADE, {"FB"}},
                         {NXP_REQ_MIX_QUERY, {"FB"}},
                         {NXP_REQ_MIX_QUERY, {"FA"}},
                         {NXP_REQ_MIX_QUERY, {"FB"}}};
  EXPECT_EQ(first, want) << "the error table goes with the last account when none is a stock one";
  EXPECT_FALSE(IsAccountFilterOn());
  // Off again, every futures account is asked.
  const Requests again = Load();
  // Stops the test before the two index accesses below if too few requests were made.
  ASSERT_GE(again.size(), 2u);
  EXPECT_EQ(again[0], (std::pair<int, std::vector<std::string>>{NXP_REQ_TFX_QUERY_TRADE, {"FA"}}));
  EXPECT_EQ(again[1], (std::pair<int, std::vector<std::string>>{NXP_REQ_TFX_QUERY_TRADE, {"FB"}}));
  // A filter that is off keeps nothing added to it.
  AddAccountFilter("FA");
  EnableAccountFilter();
  EXPECT_FALSE(IsAccountInFilter("FA"));
}

TEST_F(TradeDataLoadTest, FailuresShowTheirTextAndLeaveTheErrorTableAlone) {
  ASSERT_NO_FATAL_FAILURE(Serve({UidAccount(1, "A1")}));
  // Fills the table first, so that the refused load can be seen to leave its 2 entries in place.
  ASSERT_EQ(LoadTradeErrorTable(kErrorTable), 1);
  // Every request refused: the label keeps the last text; the table stays.
  m_object->m_resultCode = 9125;
  m_object->m_resultErr = "E501";
  m_object->m_resultDesc = "busy";
  Load();
  // The label is the description, a space and the error code.
  EXPECT_EQ(m_message, "busy E501");
  EXPECT_EQ(GetTradeErrorCount(), 2);
  // An answer that is no table empties it.
  m_object->m_resultCode = 0;
  m_object->m_mixAnswers["eError"] = "not xml <";
  Load();
  EXPECT_EQ(GetTradeErrorCount(), 0);

  // No record of the working UID: nothing is asked and the filter goes off.
  Uids()->SetCurrentUid("U9");
  EnableAccountFilter();
  EXPECT_TRUE(Load().empty());
  EXPECT_FALSE(IsAccountFilterOn());
}

TEST_F(TradeDataLoadTest, OnlyCodeZeroAuthorisesAnMITAccount) {
  // Calls the handler directly, with no load around it. The codes are compared as text: "00" is
  // logged like "0" but gives no authorisation.
  CTradeDataLoadDlg::HandleMITAgreementAnswer(
      "F1",
      "<Result><Data><Row ID=\"1\" Code=\"00\" CodeMsg=\"pending\"/>"
      "<Row ID=\"2\" Code=\"0\" CodeMsg=\"in force\"/></Data></Result>");
  const std::string log = LogText();
  EXPECT_NE(log.find("MIT Argeement : AID: F1 Code:00 CodeMsg: pending"), std::string::npos);
  EXPECT_NE(log.find("MIT Argeement : AID: F1 Code:0 CodeMsg: in force"), std::string::npos);
  // The one authorisation finds the MIT tasks missing on this installation.
  size_t count = 0;
  // The search resumes one character after a hit, so a further occurrence is counted too.
  for (size_t at = log.find("MIT Auth:"); at != std::string::npos;
       at = log.find("MIT Auth:", at + 1))
    ++count;
  EXPECT_EQ(count, 1u);
  // Nothing is checked afterwards; the call only has to return when the answer cannot be parsed.
  CTradeDataLoadDlg::HandleMITAgreementAnswer("F1", "no xml <");
}

TEST(SettleRemindText, BlocksOfStockAccountsWithSomethingDue) {
  auto record = [](char kind, const char* name, double a1, double a2, double ratio, char flag) {
    NXP_QUERYACT_RECORD r{};
    r.cKind = kind;
    std::strcpy(r.szName, name);
    r.dAmount1 = a1;
    r.dAmount2 = a2;
    r.dRatio = ratio;
    r.cFlag = flag;
    return r;
  };
  const std::string title = LoadedRes(63527);
  // A negative first amount is a payment: -1234.5 appears without its sign and with two decimals,
  // as 1234.50.
  const std::string pay = LoadedRes(63520) + LoadedRes(63524) + LoadedRes(61417) + " 1234.50" + LoadedRes(59255);
  const std::string receive = LoadedRes(63520) + LoadedRes(63523) + LoadedRes(61418) + " 20.00" + LoadedRes(59255);
  // With no stock record the text is 35087, and with stock records but nothing due it is 63525.
  // Once one account has something due, an account without amounts gets a block too, as Ann does
  // with 63522 before Bob's.
  struct Case {
    const char* name;
    std::vector<NXP_QUERYACT_RECORD> records;
    std::string want;
  } cases[] = {
      {"no stock account", {record('F', "Fut", 5, 0, 0, 'Y')}, LoadedRes(35087)},
      {"nothing due", {record('S', "Ann", 0, 0, 0, 'Y')}, LoadedRes(63525)},
      {"a payment, shown as its absolute value",
       {record('S', "Ann", -1234.5, 0, 0, 'Y')},
       title + "Ann\r\n" + pay},
      {"two blocks, the lower case kind counts",
       {record('S', "Ann", 0, 0, 0, '0'), record('s', "Bob", 0, 20, 12.5, 'Y')},
       title + "Ann\r\n" + LoadedRes(63522) + "\r\n\r\n" + title + "Bob\r\n" + receive + "\r\n" +
           LoadedRes(63521) + "12.50%"},
  };
  for (const Case& c : cases) EXPECT_EQ(CSettleRemindDlg::BuildText(c.records), c.want) << c.name;
}

TEST(TradeMessageBody, FromTheBodyToItsEnd) {
  // The cut starts at the body tag, attributes included, and runs to the end of the text when the
  // closing tag is missing. Text without a body tag comes back whole. The lower case input begins
  // and ends with its tags, so its result equals the input either way.
  struct Case {
    const char* html;
    const char* want;
  } cases[] = {
      {"<HTML><BODY a=1>x</BODY></HTML>", "<BODY a=1>x</BODY>"},
      {"<HTML><BODY>no end", "<BODY>no end"},
      {"plain text", "plain text"},
      {"<body>lower</body>", "<body>lower</body>"},
  };
  for (const Case& c : cases) EXPECT_EQ(CTradeMessageDlg::BodyOfHtml(c.html), c.want) << c.html;
}

}  // namespace
