// Certificates, the sign check and the trade password of the trading manager, over the test
// connector and the test certificate plug-in (libtsTestCAPlugin.so, scripted through its export).

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TradeLoginTestSupport.h"
#include "qo/session/CACheckDlg.h"
#include "connector/TestCAPlugin.h"
#include "win/Module.h"

namespace {

// Checks the trading manager's certificate and password handling against scripted partners. Serve
// fills the test service object with accounts and certificate requirements and has the trading
// model take them over; the test then calls the manager. What happened is read from three
// recorders: the user interface double, the plug-in's script block and the requests the service
// object has kept. Prompts, password dialogs and logouts are posted, so a test must pump messages
// before it looks for them. Several tests also search the log for passwords or keys that must not
// be in it.
std::string CaRes(UINT id) { return win::LoadStringText(id); }

// Unset fields are zero, so an account has no password and no change flag unless a test adds them.
// The UID is fixed to U1, under which the password tests look the account up again. The texts are
// copied without a length check and must fit the record.
NXP_ACCOUNT_RECORD Account(int type, const char* account, const char* idno) {
  NXP_ACCOUNT_RECORD a{};
  a.nAccType = type;
  std::strcpy(a.szAccount, account);
  std::strcpy(a.szIDNO, idno);
  std::strcpy(a.szUID, "U1");
  return a;
}

// A required certificate with the same plug-in class and signer for each kind; tests that need
// distinct certificates change the signer afterwards. The signer key is a marker text that the log
// is searched for.
NXP_CA_RECORD Certificate(int type, int status, const char* notice = "") {
  NXP_CA_RECORD ca{};
  ca.nType = type;
  ca.nRequire = 1;
  std::strcpy(ca.szCLSID, "{TEST-CA}");
  std::strcpy(ca.szSigner, "CN=Customer");
  std::strcpy(ca.szSignerKey, "key-secret");
  std::strcpy(ca.szInitSignString, "sign-this");
  std::strcpy(ca.szMsg, notice);
  ca.nStatus = status;
  return ca;
}

class MgrNXCATest : public CTradeLoginFixture {
 protected:
  void SetUp() override {
    CTradeLoginFixture::SetUp();
    NXPSetCAPluginLibrary("tsTestCAPlugin");
    m_object = Object();
    ASSERT_NE(m_object, nullptr);
    // The test takes its own handle to the plug-in and reaches the script block through the
    // export. This relies on the proxy using the same loaded library, so that both sides see one
    // block.
    HMODULE plugin = LoadLibrary("tsTestCAPlugin.dll");
    ASSERT_NE(plugin, nullptr);
    auto script =
        reinterpret_cast<PFN_TESTCAPLUGINSCRIPT>(GetProcAddress(plugin, "TestCAPluginScript"));
    ASSERT_NE(script, nullptr);
    // The export gives a pointer to the live block, which still holds the counts and answers of an
    // earlier test until the next line clears it.
    m_script = script();
    *m_script = TestCAPluginScript{};
  }
  void TearDown() override {
    NXPSetCAPluginLibrary(nullptr);
    CTradeLoginFixture::TearDown();
  }
  // The service's accounts and requirements, and the trading model working on it.
  void Serve(const std::vector<NXP_ACCOUNT_RECORD>& accounts,
             const std::vector<NXP_CA_RECORD>& cas) {
    // The object is filled first because UpdateAccount takes the accounts over from it; making the
    // service active comes last. An assertion here only leaves this helper, which is why callers
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    m_object->m_accounts = accounts;
    m_object->m_cas = cas;
    ASSERT_TRUE(DealMgr()->UpdateAccount("RUVO", 0));
    DealMgr()->SetActService("RUVO");
  }

  // Neither pointer is owned here: the object comes from the base fixture and the script block
  // lives inside the plug-in library.
  CTestTSObject* m_object = nullptr;
  TestCAPluginScript* m_script = nullptr;
};

TEST_F(MgrNXCATest, SetupShowsTheNoticeAndStateOncePerCertificateAndPromptsByStatus) {
  struct Case {
    int status;
    bool prompt;
  };
  // Only status 2 leads to the prompt. The value 31 has that bit set too and must not prompt, so a
  // plain test for the bit would fail here.
  for (const Case& c : {Case{2, true}, Case{31, false}, Case{0, false}}) {
    SCOPED_TRACE(c.status);
    m_ui.tradeMessages.clear();
    m_ui.messages.clear();
    m_ui.caChecks.clear();
    *m_script = TestCAPluginScript{};
    // Set after the block is cleared, as clearing would wipe it. Each round needs fresh counters,
    // because exactly one status query is expected below.
    m_script->state = -2;
    // Two stock accounts share one certificate; the futures account has none.
    ASSERT_NO_FATAL_FAILURE(
        Serve({Account(1, "A1", "ID1"), Account(1, "A2", "ID1"), Account(2, "F1", "ID1")},
              {Certificate(1, c.status, "<HTML><BODY>renew</BODY></HTML>")}));
    EXPECT_EQ(Mgr().SetupCA(0), 1);
    // The HTML wrapper is cut off and the BODY element kept. Accounts A1 and A2 lead to the same
    // certificate, so its notice appears once and not twice.
    EXPECT_EQ(m_ui.tradeMessages, std::vector<std::string>{"<BODY>renew</BODY>"});
    // It stays 1 in all three rounds, so each SetupCA counts afresh instead of adding to the last
    // one.
    EXPECT_EQ(Mgr().GetCANoticeCount(), 1);
    EXPECT_EQ(m_script->statusQueries, 1);
    EXPECT_EQ(m_script->lastDays, 30) << "no certificate setting: 30 days of warning";
    EXPECT_STREQ(m_script->lastSigner, "CN=Customer");
    EXPECT_EQ(m_ui.messages, std::vector<std::string>{CMgrNX2::CAStatusText(1, -2)});
    // The prompt is posted and not shown from within SetupCA, so it can only be recorded once the
    // queue has been pumped.
    PumpPosted();
    EXPECT_EQ(m_ui.caChecks,
              c.prompt ? std::vector<std::string>{"RUVO"} : std::vector<std::string>{});
  }
  // Every requirement key of a re-login's kind is an identity number.
  m_ui.tradeMessages.clear();
  // The only account of kind 2 is F1, and no requirement covers that kind: there is nothing to
  // show, and that still counts as success.
  EXPECT_EQ(Mgr().SetupTypeCA(0, 2), 1);
  EXPECT_TRUE(m_ui.tradeMessages.empty());
  EXPECT_EQ(LogText().find("key-secret"), std::string::npos);
}

// Two customers of one kind under one login: each account's requirement is the one named for
// its identity number, so each customer gets their own notice and their own certificate state.
TEST_F(MgrNXCATest, RequirementsAreLookedUpByKindAndIdentityNumber) {
  auto named = [](const char* idno, const char* signer, const char* notice) {
    NXP_CA_RECORD ca = Certificate(2, 2, notice);
    std::strcpy(ca.szIDNO, idno);
    std::strcpy(ca.szSigner, signer);
    return ca;
  };
  ASSERT_NO_FATAL_FAILURE(Serve(
      {Account(2, "F1", "IDA"), Account(2, "F2", "IDB")},
      {named("IDA", "CN=A", "<BODY>for A</BODY>"), named("IDB", "CN=B", "<BODY>for B</BODY>")}));
  EXPECT_EQ(Mgr().SetupTypeCA(0, 2), 1);
  EXPECT_EQ(m_ui.tradeMessages,
            (std::vector<std::string>{"<BODY>for A</BODY>", "<BODY>for B</BODY>"}));
  EXPECT_EQ(Mgr().GetCANoticeCount(), 2);
  int state = 0;
  m_script->state = -3;
  // The return value tells whether a requirement was found, and the certificate's state comes back
  // through the first argument. The signer the plug-in saw proves that the second requirement was
  // used, not simply the first of the kind.
  ASSERT_EQ(Mgr().QueryCAStatus(state, 2, "IDB"), 1);
  EXPECT_STREQ(m_script->lastSigner, "CN=B");
  EXPECT_EQ(state, -3);
  // A requirement that names nobody holds for every customer of its kind; a customer named by
  // none of them has none.
  ASSERT_NO_FATAL_FAILURE(
      Serve({Account(2, "F1", "IDA")}, {named("IDB", "CN=B", ""), Certificate(2, 2)}));
  // The requirement named for IDB comes first in the list but is passed over for IDA; the unnamed
  // one applies, recognisable by its unchanged signer.
  ASSERT_EQ(Mgr().QueryCAStatus(state, 2, "IDA"), 1);
  EXPECT_STREQ(m_script->lastSigner, "CN=Customer");
  ASSERT_NO_FATAL_FAILURE(Serve({Account(2, "F1", "IDA")}, {named("IDB", "CN=B", "")}));
  EXPECT_EQ(Mgr().QueryCAStatus(state, 2, "IDA"), 0);
}

// The states -2, -3 and -99 get the warning heading, with the kind's name in front where there is
// one: kind 7 has none and starts with the heading. States 0 and -1 are plain texts, and an
// unknown state such as 5 gives an empty one.
TEST_F(MgrNXCATest, StateMessagesNameTheKindOnlyForWarnings) {
  struct Case {
    int kind, state;
    std::string want;
  } cases[] = {
      {1, -2, CaRes(37497) + CaRes(38235) + ":\n\n" + CaRes(38238)},
      {3, -99, CaRes(37499) + CaRes(38235) + ":\n\n" + CaRes(38240)},
      {7, -3, CaRes(38235) + ":\n\n" + CaRes(38239)},
      {2, 0, CaRes(38236)},
      {2, -1, CaRes(38237)},
      {1, 5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CMgrNX2::CAStatusText(c.kind, c.state), c.want) << c.state;
  // Guards the table above: if the resource texts were missing, both sides of the comparisons
  // would be empty and match.
  EXPECT_FALSE(CaRes(38238).empty());
}

TEST_F(MgrNXCATest, SignCheckAnswersAndFailuresBecomeTheLastError) {
  const NXP_CA_RECORD ca = Certificate(1, 2);
  // Without a certificate record the check answers 0 straight away.
  EXPECT_EQ(Mgr().SignCheck(m_object, nullptr), 0);

  // Signed and answered: an empty message and a cleared flag leave no text.
  EXPECT_EQ(Mgr().SignCheck(m_object, &ca), 1);
  EXPECT_EQ(Mgr().GetLastError(), "");
  EXPECT_EQ(m_script->signs, 1);
  EXPECT_STREQ(m_script->lastSignData, "sign-this");
  {
    // The list of request kinds is guarded by the object's lock. The extra scope releases it
    // before the test goes on to the object's other calls.
    std::lock_guard<std::mutex> g(m_object->m_lock);
    ASSERT_FALSE(m_object->m_kinds.empty());
    EXPECT_EQ(m_object->m_kinds.back(), NXP_REQ_CA_SIGN_CHECK);
  }
  // Requests are numbered from 0, so the count less one is the latest.
  const NXP_CASIGNCHECK sent = Sent<NXP_CASIGNCHECK>(m_object, m_object->Asked() - 1);
  EXPECT_STREQ(sent.szSigner, "CN=Customer");
  EXPECT_STREQ(sent.szInitSignString, "sign-this");

  m_object->m_signMsg = "certificate renewed";
  EXPECT_EQ(Mgr().SignCheck(m_object, &ca), 1);
  EXPECT_EQ(Mgr().GetLastError(), "certificate renewed");

  // The service now refuses the request: its description and code form the text "signature
  // missing[E301]", and the message still set from the step before must not show through.
  m_object->m_resultCode = 9123;
  m_object->m_resultErr = "E301";
  m_object->m_resultDesc = "signature missing";
  EXPECT_EQ(Mgr().SignCheck(m_object, &ca), 0);
  EXPECT_EQ(Mgr().GetLastError(), "signature missing[E301]");
  // Cleared so that the next failure can only come from the plug-in's signing.
  m_object->m_resultCode = 0;

  m_script->signResult = 0;
  EXPECT_EQ(Mgr().SignCheck(m_object, &ca), 0);
  EXPECT_EQ(Mgr().GetLastError(), "no certificate(-4)");

  // Without the plug-in library nothing is signed.
  NXPSetCAPluginLibrary("tsNoSuchCAPlugin");
  EXPECT_EQ(Mgr().SignCheck(m_object, &ca), 0);
  const std::string format = CaRes(37222);
  ASSERT_NE(format.find("%s"), std::string::npos);
  // Builds the expected text by putting string 37212 in place of the %s in string 37222; the + 2
  // skips the two characters of the placeholder.
  EXPECT_EQ(Mgr().GetLastError(), format.substr(0, format.find("%s")) + CaRes(37212) +
                                      format.substr(format.find("%s") + 2));
  EXPECT_NE(LogText().find("CMgrNX::SignCheck() NXPGetCAObject fail."), std::string::npos);
}

TEST_F(MgrNXCATest, PluginsAreToldTheUidAndResetByKind) {
  NXP_CA_RECORD noClass = Certificate(3, 0);
  // An empty class id makes this a requirement that names no plug-in.
  noClass.szCLSID[0] = '\0';
  ASSERT_NO_FATAL_FAILURE(
      Serve({Account(1, "A1", "ID1")}, {Certificate(1, 0), Certificate(2, 0), noClass}));
  Uids()->SetCurrentUid("U1");
  EXPECT_EQ(Mgr().NotifyCAPlugin(7001, "x"), 0);
  EXPECT_EQ(Mgr().NotifyCAPlugin(7002, "frame item"), 1);
  // Kinds 1 and 2 name the same plug-in class, so it is told the UID once, whereas the reset below
  // runs once per kind.
  EXPECT_EQ(m_script->uidNotices, 1);
  EXPECT_STREQ(m_script->lastSigner, "U1");
  EXPECT_STREQ(m_script->lastText2, "frame item");
  Mgr().ResetCAPlugins(0);
  EXPECT_EQ(m_script->resets, 2) << "kinds 1 and 2; kind 3 names no plug-in";
}

TEST_F(MgrNXCATest, PasswordChangeUpdatesTheStoredAccountsOnSuccessOnly) {
  NXP_ACCOUNT_RECORD a = Account(1, "PFX-T1", "ID1");
  std::strcpy(a.szPassword, "old-pw");
  ASSERT_NO_FATAL_FAILURE(Serve({a, Account(1, "PFX-T2", "ID1")}, {}));
  // The account is now held in two places, the service object's list and the UID manager, and a
  // successful change must reach both.
  Uids()->AddAccount(&a);
  Mgr().TradeUid(0, "U1");

  m_object->m_pwdOk = FALSE;
  m_object->m_pwdCode = "P17";
  m_object->m_pwdDesc = "too short";
  // Prefix PFX and target T1 together address the account PFX-T1. A refusal gives the description
  // with the code in round brackets and leaves the stored password alone.
  EXPECT_EQ(Mgr().ChangePwd(0, "new-Secret9", "PFX", 1, "T1"), 0);
  EXPECT_EQ(Mgr().GetLastError(), "too short(P17)");
  EXPECT_STREQ(m_object->m_accounts[0].szPassword, "old-pw");

  m_object->m_pwdOk = TRUE;
  EXPECT_EQ(Mgr().ChangePwd(0, "new-Secret9", "PFX", 1, "T1"), 1);
  const NXP_CHANGEPWD_INFO sent = Sent<NXP_CHANGEPWD_INFO>(m_object, m_object->Asked() - 1);
  EXPECT_EQ(sent.nKind, 1);
  EXPECT_STREQ(sent.szPrefix, "PFX");
  EXPECT_STREQ(sent.szTarget, "T1");
  // The old password sent is the one of the trade login, not the "old-pw" stored with the account.
  EXPECT_STREQ(sent.szOldPwd, kTradePassword);
  EXPECT_STREQ(sent.szNewPwd, "new-Secret9");
  EXPECT_STREQ(m_object->m_accounts[0].szPassword, "new-Secret9");
  EXPECT_STREQ(m_object->m_accounts[1].szPassword, "") << "only the account of the key";
  const NXP_ACCOUNT_RECORD* copy = Uids()->FindAccount("U1", "PFX-T1");
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->szPassword, "new-Secret9");

  // Kind 0 is the trade UID's own password.
  EXPECT_EQ(Mgr().ChangePwd(0, "another-1", "", 0, "ignored"), 1);
  EXPECT_STREQ(Sent<NXP_CHANGEPWD_INFO>(m_object, m_object->Asked() - 1).szTarget, "U1");

  // A refused request with neither texts nor a known code leaves an empty text.
  m_object->m_resultCode = 9124;
  EXPECT_EQ(Mgr().ChangePwd(0, "x-1", "", 0, ""), 0);
  EXPECT_EQ(Mgr().GetLastError(), "");
  m_object->m_resultCode = 0;
  // Checked at the very end, so the log covers the refused change as well as the successful ones.
  for (const char* secret : {"new-Secret9", "another-1", "old-pw"})
    EXPECT_EQ(LogText().find(secret), std::string::npos) << secret;
}

TEST_F(MgrNXCATest, AFlaggedAccountAsksForTheDialogWhoseOutcomeMayEndTheSession) {
  NXP_ACCOUNT_RECORD flagged = Account(1, "A1", "ID1");
  // Only the second account carries the flag, so the check has to look beyond the first one.
  flagged.nChangePwd = 1;
  ASSERT_NO_FATAL_FAILURE(Serve({Account(1, "A0", "ID1"), flagged}, {}));
  Mgr().TradeUid(0, "U1");

  // From a notice without an account: yes, and nothing posted.
  EXPECT_EQ(Mgr().CheckPasswordChange(0, 1, nullptr), 1);
  const NXP_ACCOUNT_RECORD other = Account(1, "A0", "ID1");
  // When an account is given, only that one counts: A0 has no flag, so the answer is 0 although A1
  // is flagged.
  EXPECT_EQ(Mgr().CheckPasswordChange(0, 1, &other), 0);
  PumpPosted();
  EXPECT_TRUE(m_ui.passwordDialogs.empty());

  // After a login: the dialog is asked for, from the notice.
  m_ui.passwordResult = 6;
  // With 0 as the second argument the check also posts the request for the dialog, which is why
  // the test has to wait for it.
  EXPECT_EQ(Mgr().CheckPasswordChange(0, 0, nullptr), 1);
  ASSERT_TRUE(PumpUntil([&] { return !m_ui.passwordDialogs.empty(); }));
  EXPECT_EQ(m_ui.passwordDialogs, std::vector<std::string>{"U1 (notice)"});
  PumpPosted();
  EXPECT_TRUE(m_ui.logouts.empty()) << "a later change keeps the session";

  struct Case {
    int result;
    bool logout;
  };
  // After this call, cancelling the dialog ends the session with a logout, while OK keeps it.
  for (const Case& c : {Case{IDOK, false}, Case{IDCANCEL, true}}) {
    SCOPED_TRACE(c.result);
    m_ui.logouts.clear();
    m_ui.passwordResult = c.result;
    m_ui.newPasswordGiven = "typed-New1";
    // Set again in each round, so that the cancelled one shows that the typed text was not taken
    // over.
    GetLoginInfo()->Password("before");
    EXPECT_EQ(Mgr().ShowChangePasswordDialog(0, 1), 1);
    PumpPosted();
    EXPECT_EQ(m_ui.logouts, c.logout ? std::vector<int>{1} : std::vector<int>{});
    EXPECT_EQ(GetLoginInfo()->Password(""), c.result == IDOK ? "typed-New1" : "before");
  }
  // Still the password from the OK round: the cancelled dialog after it has not changed the trade
  // setting.
  EXPECT_EQ(Setting().m_strTradePWD, "typed-New1");
}

TEST_F(MgrNXCATest, TheCertificateCheckDialogChecksEachCertificateOnce) {
  NXP_CA_RECORD other = Certificate(2, 2);
  std::strcpy(other.szSigner, "CN=Other");
  NXP_CA_RECORD quiet = Certificate(3, 2);
  // Not required, so the dialog must skip it although the account H1 has that kind.
  quiet.nRequire = 0;
  ASSERT_NO_FATAL_FAILURE(Serve({Account(1, "A1", "ID1"), Account(1, "A2", "ID1"),
                                 Account(2, "F1", "ID1"), Account(3, "H1", "ID1")},
                                {Certificate(1, 2), other, quiet}));
  m_object->m_signMsg = "renew soon";
  CCACheckDlg dlg;
  dlg.SetServiceId("RUVO");
  // Four accounts lead to two checks: A1 and A2 share one certificate, F1 has its own, and H1's is
  // not required.
  EXPECT_EQ(dlg.RunChecks(), 2);
  EXPECT_EQ(dlg.GetMessages(), "renew soon\nrenew soon\n");
  EXPECT_EQ(m_script->signs, 2) << "the second stock account shares the first one's certificate";
  // Nothing to say: no message.
  m_object->m_signMsg.clear();
  // The result counts messages and not checks: the same certificates with nothing to say give 0.
  // An unknown service gives 0 as well.
  EXPECT_EQ(dlg.RunChecks(), 0);
  dlg.SetServiceId("NOSUCH");
  EXPECT_EQ(dlg.RunChecks(), 0);
}

}  // namespace
