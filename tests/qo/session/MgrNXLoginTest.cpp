// Trade login and logout of the trade-service manager against the test connector: a silent login
// taking the answer over, refused logins (forced update and others), the request built from the
// login record, a re-login under another UID, the logout request and the agreement pages.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TradeLoginTestSupport.h"
#include "win/Module.h"

namespace {

constexpr const char* kPassword = kTradePassword;

class MgrNXLoginTest : public CTradeLoginFixture {};

TEST_F(MgrNXLoginTest, SilentLoginTakesTheUidAndAccountsOver) {
  CTestTSObject* object = Object();
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(Mgr().DoTradeConnect(0, 1), 1);
  EXPECT_EQ(Mgr().TradeConnState(0), 2);
  EXPECT_EQ(Mgr().GetLastLoginCode(), NXP_LOGIN_OK);
  EXPECT_EQ(Mgr().GetLastError(), "");

  const NXP_LOGIN_INFO sent = Sent<NXP_LOGIN_INFO>(object, 0);
  EXPECT_EQ(sent.nSeparate, 1);
  EXPECT_EQ(sent.nAccType, 1);
  EXPECT_STREQ(sent.szBID, "B");
  EXPECT_STREQ(sent.szLoginID, "B123-9");
  EXPECT_STREQ(sent.szPassword, kPassword);

  // The connector answers with the login id as UID and one account.
  EXPECT_EQ(Mgr().TradeUid(0, ""), "B123-9");
  ASSERT_EQ(object->GetAccCount(), 1);
  NXP_ACCOUNT_RECORD account;
  ASSERT_TRUE(object->GetAccount(0, &account));
  EXPECT_STREQ(account.szAccount, "9A95-1234567");
  EXPECT_STREQ(account.szPassword, kPassword);
  ASSERT_NE(Uids(), nullptr);
  EXPECT_EQ(Uids()->m_strMainUid, "B123-9");
  EXPECT_EQ(Uids()->GetCurrentUid(), "B123-9");
  EXPECT_NE(Uids()->FindAccount("B123-9", "9A95-1234567"), nullptr);
  EXPECT_EQ(Uids()->GetLoginState("B123-9"), 1);
  EXPECT_EQ(Setting().m_nTestAccount, 0);
  EXPECT_EQ(m_ui.refreshes, 1);
  EXPECT_TRUE(m_ui.messages.empty());

  const std::string log = LogText();
  // The login is logged, never the user id, the account or the password.
  EXPECT_NE(log.find("Trade UID: ***"), std::string::npos);
  EXPECT_EQ(log.find("B123-9"), std::string::npos);
  EXPECT_EQ(log.find("9A95-1234567"), std::string::npos);
  EXPECT_EQ(log.find(kPassword), std::string::npos);
}

TEST_F(MgrNXLoginTest, RefusedLoginLeavesTheServiceDisconnected) {
  struct Case {
    int code;
    bool forceUpdate;
  };
  for (const Case& c : {Case{NXP_LOGIN_FORCE_UPDATE, true}, Case{5, false}}) {
    SCOPED_TRACE(c.code);
    m_ui = CRecordingTradeLoginUi();
    CTestTSObject* object = Object();
    ASSERT_NE(object, nullptr);
    object->m_loginCode = c.code;
    EXPECT_EQ(Mgr().DoTradeConnect(0, 1), 0);
    EXPECT_EQ(Mgr().GetLastLoginCode(), c.code);
    EXPECT_EQ(Mgr().GetLastError(), "update required(E017)");
    if (c.forceUpdate)
      EXPECT_EQ(m_ui.forceUpdates, std::vector<std::string>{"qozRuvo 9.9"});
    else
      EXPECT_TRUE(m_ui.forceUpdates.empty());
    EXPECT_EQ(Mgr().TradeConnState(0), 0);
    EXPECT_EQ(object->GetAccCount(), 0);
    EXPECT_EQ(Mgr().TradeUid(0, ""), "");
    EXPECT_EQ(Uids()->FindByUid("B123-9"), nullptr);
    EXPECT_EQ(m_ui.refreshes, 0);
  }
  // A service whose connector gives no object cannot log in.
  EXPECT_EQ(Mgr().DoTradeConnect(1, 1), 0);
  EXPECT_EQ(Mgr().DoTradeConnect(7, 1), 0);
}

TEST_F(MgrNXLoginTest, OnlyATestAccountLogsInWithoutAccounts) {
  CTestTSObject* object = Object();
  ASSERT_NE(object, nullptr);
  object->m_noAccounts = true;
  object->m_tradeDate = "20261217";
  struct Case {
    BOOL testAccount;
    int result;
    const char* logLine;
  };
  for (const Case& c : {Case{FALSE, 0, "CMgrNX::HandleConnResult() GetAccCount return 0."},
                        Case{TRUE, 1, "Test Account !!"}}) {
    SCOPED_TRACE(c.testAccount);
    object->m_testAccount = c.testAccount;
    Setting().m_nTestAccount = -1;
    EXPECT_EQ(Mgr().HandleConn(0, &Mgr(), 1, -1, -1), c.result);
    EXPECT_EQ(Setting().m_nTestAccount, c.testAccount ? 1 : 0);
    EXPECT_NE(LogText().find(c.logLine), std::string::npos);
    // The answer is taken over as far as the trading date only when the login goes through.
    EXPECT_EQ(Mgr().GetTradeServiceAt(0)->GetTradingDate(), c.result ? "20261217" : "");
    if (!c.result) {
      EXPECT_NE(Mgr().GetLastError().find("MgrNX2Login.cpp:"), std::string::npos);
    }
  }
}

TEST_F(MgrNXLoginTest, RefusedRequestLeavesTheBrokersWordsAsLastError) {
  CTestTSObject* object = Object();
  ASSERT_NE(object, nullptr);
  const std::string codeLabel = win::LoadStringText(37438);
  const std::string descLabel = win::LoadStringText(37439);
  ASSERT_FALSE(codeLabel.empty());
  ASSERT_FALSE(descLabel.empty());
  struct Case {
    const char *err, *desc, *login, *uidLogin;
  };
  const std::string both = codeLabel + ":E9\n" + descLabel + ":no such account";
  const std::string codeOnly = codeLabel + ":E9\n" + descLabel + ":";
  const Case cases[] = {
      {"E9", "no such account", "no such account(E9)", both.c_str()},
      {"E9", "", "(E9)", codeOnly.c_str()},
      {"", "", "", nullptr},  // nothing from the broker: a UID login names its own failure
  };
  object->m_resultCode = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.err) + "/" + c.desc);
    object->m_resultErr = c.err;
    object->m_resultDesc = c.desc;
    EXPECT_EQ(Mgr().HandleConn(0, &Mgr(), 1, -1, -1), 0);
    EXPECT_EQ(Mgr().GetLastError(), c.login);
    EXPECT_EQ(Mgr().ConnectUid("RUVO", "U2", "pw-U2", 1, nullptr), 0);
    if (c.uidLogin)
      EXPECT_EQ(Mgr().GetLastError(), c.uidLogin);
    else
      EXPECT_NE(Mgr().GetLastError().find("MgrNX2Login.cpp:"), std::string::npos);
  }
  EXPECT_EQ(Mgr().TradeUid(0, ""), "");
  EXPECT_EQ(Uids()->FindByUid("U2"), nullptr);
  const std::string log = LogText();
  EXPECT_NE(log.find("CMgrNX::HandleConn() GetResultCode() is 3"), std::string::npos);
  EXPECT_NE(log.find("CMgrNX::HandleConnUID() GetResultCode() is 3"), std::string::npos);
}

TEST_F(MgrNXLoginTest, ForcedUpdateLeftInTheLoginDialogOpensTheUpdateDialog) {
  // Service CFG3 has a configuration, so its login dialog opens; the dialog logs in itself.
  CTestTSObject* object = Object(2);
  ASSERT_NE(object, nullptr);
  m_ui.runDialog = [this](int index) { return Mgr().HandleConn(index, &Mgr(), 1, -1, -1); };
  struct Case {
    int loginCode, result, updateDialogs;
  };
  for (const Case& c : {Case{NXP_LOGIN_FORCE_UPDATE, 0, 1}, Case{5, 0, 0}, Case{0, 1, 0}}) {
    SCOPED_TRACE(c.loginCode);
    m_ui.forceUpdateDlgs = 0;
    object->m_loginCode = c.loginCode;
    EXPECT_EQ(Mgr().DoTradeConnect(2, 0), c.result);
    EXPECT_EQ(Mgr().GetLastLoginCode(), c.loginCode);
    EXPECT_EQ(m_ui.forceUpdateDlgs, c.updateDialogs);
  }
  EXPECT_EQ(m_ui.dialogs, (std::vector<int>{2, 2, 2}));

  // Without windows of its own, the trade login asks the frame manager for its update dialog.
  ASSERT_EQ(m_frameMgr.m_nUpdateRequired, 0);
  DefaultTradeLoginUi().OpenForceUpdateDlg();
  EXPECT_EQ(m_frameMgr.m_nUpdateRequired, 1);
}

TEST_F(MgrNXLoginTest, RequestFollowsTheLoginMethodAndAccountKind) {
  Setting().m_strTradePID = "A123456789";
  Setting().m_strTradeFOID = "F77";
  Setting().m_strTradeGenID = "gen";
  Setting().m_strTradeFutOptPass = "fo-Secret2";
  Setting().m_strLoginSerial.clear();
  struct Case {
    int method, kind, sentKind;
    const char* loginId;
    const char* password;
  };
  const Case cases[] = {
      {1, -1, 0, "A123456789", kPassword}, {2, -1, 1, "B123", kPassword},
      {4, -1, 2, "BF77", kPassword},       {8, -1, 9, "gen", kPassword},
      {3, -1, 0, "", kPassword},           {2, 4, 4, "B123", "fo-Secret2"},
      {1, 9, 9, "A123456789", kPassword},
  };
  CTestTSObject* object = Object();
  ASSERT_NE(object, nullptr);
  size_t asked = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.method) + "/" + std::to_string(c.kind));
    Setting().m_nTradeMethod = c.method;
    Mgr().HandleConn(0, &Mgr(), 1, c.kind, -1);
    ASSERT_EQ(object->Asked(), ++asked);
    const NXP_LOGIN_INFO sent = Sent<NXP_LOGIN_INFO>(object, asked - 1);
    EXPECT_EQ(sent.nSeparate, 1);
    EXPECT_EQ(sent.nAccType, c.sentKind);
    EXPECT_STREQ(sent.szLoginID, c.loginId);
    EXPECT_STREQ(sent.szPassword, c.password);
  }
  // An account kind outside 0-4 and 9 sends nothing.
  for (int bad : {5, 8, -2}) {
    EXPECT_EQ(Mgr().HandleConn(0, &Mgr(), 1, bad, -1), 0) << bad;
    EXPECT_EQ(object->Asked(), asked) << bad;
  }
  EXPECT_EQ(LogText().find("fo-Secret2"), std::string::npos);
}

TEST_F(MgrNXLoginTest, ReloginUnderAnotherUidIsRefusedAndChangesNothing) {
  CTestTSObject* object = Object();
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(Mgr().DoTradeConnect(0, 1), 1);
  // The same UID logs in again and keeps its accounts.
  ASSERT_EQ(Mgr().HandleConn(0, &Mgr(), 0, -1, -1), 1);
  EXPECT_TRUE(m_ui.messages.empty());

  Setting().m_strTradeIVACNO = "456";
  EXPECT_EQ(Mgr().HandleConn(0, &Mgr(), 0, -1, -1), 0);
  ASSERT_EQ(m_ui.messages.size(), 1u);
  EXPECT_EQ(m_ui.messages[0],
            win::LoadStringText(38971).empty() ? "Error 38971" : win::LoadStringText(38971));
  EXPECT_FALSE(Mgr().GetLastError().empty());
  EXPECT_EQ(Mgr().TradeUid(0, ""), "B123-9");
  EXPECT_EQ(Uids()->FindByUid("B456-9"), nullptr);
  EXPECT_EQ(Mgr().TradeConnState(0), 2);
}

TEST_F(MgrNXLoginTest, LogoutSendsThePlainLoginIdWithoutWaiting) {
  EXPECT_EQ(Mgr().SendLogoutRequest(0), 0);  // no object yet
  EXPECT_EQ(Mgr().SendLogoutRequest(5), 0);
  CTestTSObject* object = Object();
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(Mgr().DoTradeConnect(0, 1), 1);
  ASSERT_EQ(Mgr().SendLogoutRequest(0), 1);
  ASSERT_TRUE(PumpUntil([&] { return object->Asked() >= 2; }));
  {
    std::lock_guard<std::mutex> g(object->m_lock);
    EXPECT_EQ(object->m_kinds, (std::vector<int>{NXP_REQ_LOGIN, NXP_REQ_LOGOUT}));
  }
  const NXP_LOGOUT_INFO sent = Sent<NXP_LOGOUT_INFO>(object, 1);
  EXPECT_EQ(sent.nSeparate, 1);
  EXPECT_EQ(sent.nAccType, 1);
  EXPECT_STREQ(sent.szBID, "B");
  EXPECT_STREQ(sent.szLoginID, "123");
  EXPECT_STREQ(sent.szUID, "");  // the UID goes only with a trade-login edition's logout
}

TEST_F(MgrNXLoginTest, UserActionLoginNeedsAConfigurationAndSkipsConnectedServices) {
  // The test connector's object has no configuration: message 37060 after the service prefix.
  EXPECT_EQ(Mgr().DoTradeConnect(0, 0), 0);
  ASSERT_EQ(m_ui.messages.size(), 1u);
  EXPECT_EQ(m_ui.messages[0].rfind("Ruvo(RUVO)\n", 0), 0u);
  EXPECT_TRUE(m_ui.dialogs.empty());

  ASSERT_EQ(Mgr().DoTradeConnect(0, 1), 1);
  m_ui.messages.clear();
  EXPECT_EQ(Mgr().DoTradeConnect(0, 0), 0);
  EXPECT_TRUE(m_ui.messages.empty());
  EXPECT_TRUE(m_ui.dialogs.empty());
}

TEST_F(MgrNXLoginTest, AgreementPagesOpenOnlyForKeysCarryingAGuid) {
  Mgr().OpenAgreementPages({{"A100", "key###G-1"},
                            {"A200", "key without guid"},
                            {"", "key###G-3"},
                            {"A400", "###G###4"}});
  ASSERT_EQ(m_ui.urls.size(), 2u);
  EXPECT_NE(m_ui.urls[0].find("/Member/agree/tradeDefault.asp?IDNO=A100&GUID=G-1"),
            std::string::npos);
  EXPECT_NE(m_ui.urls[1].find("IDNO=A400&GUID=G###4"), std::string::npos);
}

}  // namespace
