// Further trade UIDs of a logged-in service and the re-login of another account: the password
// prompt of a UID login, switching the working UID, and the re-login dialog of the active
// service with the password check of the account it names.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TradeLoginTestSupport.h"
#include "qo/base/DialogNestGuard.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

constexpr char kMainUid[] = "B123-9";  // the test connector answers with the login id as UID

NXP_CA_RECORD CaRecord(int type, const char* clsid) {
  NXP_CA_RECORD ca;
  std::memset(&ca, 0, sizeof ca);
  ca.nType = type;
  std::strcpy(ca.szCLSID, clsid);
  return ca;
}

std::vector<std::string> AccountUids(CTestTSObject* object) {
  std::vector<std::string> uids;
  for (const NXP_ACCOUNT_RECORD& a : object->m_accounts) uids.push_back(a.szUID);
  return uids;
}

class MgrNXUidTest : public CTradeLoginFixture {
 protected:
  // Service 0 logged in under its main UID, and a second UID "U2" with its own certificate
  // requirement.
  void LogInTwoUids() {
    m_object = Object();
    ASSERT_NE(m_object, nullptr);
    ASSERT_EQ(Mgr().DoTradeConnect(0, 1), 1);
    m_object->m_answerCAs = {CaRecord(2, "{CA-U2}")};
    ASSERT_EQ(Mgr().ConnectUid("RUVO", "U2", "pw-U2", 1, nullptr), 1);
    m_object->m_answerCAs.clear();
  }

  CTestTSObject* m_object = nullptr;
};

TEST_F(MgrNXUidTest, UidLoginWithoutPasswordPromptsUntilItSucceedsOrIsCancelled) {
  CTestTSObject* object = Object();
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(Mgr().DoTradeConnect(0, 1), 1);
  struct Case {
    const char* name;
    int loginCode;
    std::vector<std::string> passwords;
    int result;
    size_t prompts, messages;
  };
  const Case cases[] = {
      // Two refused tries, each shown, then cancelled.
      {"refused twice", 5, {"pw-a", "pw-b"}, 0, 3, 2},
      {"cancelled at once", 0, {}, 0, 1, 0},
      {"accepted", 0, {"pw-c"}, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    object->m_loginCode = c.loginCode;
    m_ui.prompts.clear();
    m_ui.messages.clear();
    m_ui.passwords = c.passwords;
    const size_t asked = object->Asked();
    EXPECT_EQ(Mgr().ConnectUid("RUVO", "U2", "", 1, nullptr), c.result);
    EXPECT_EQ(m_ui.prompts, std::vector<std::string>(c.prompts, "U2"));
    ASSERT_EQ(m_ui.messages.size(), c.messages);
    for (const std::string& m : m_ui.messages) EXPECT_EQ(m, "update required(E017)");
    EXPECT_EQ(object->Asked() - asked, c.passwords.size());
    EXPECT_EQ(Uids()->GetLoginState("U2"), c.result);
  }
  // The typed password went out as the UID's password, and never into the log.
  NXP_LOGIN_INFO sent = Sent<NXP_LOGIN_INFO>(object, object->Asked() - 1);
  EXPECT_EQ(sent.nSeparate, 1);
  EXPECT_EQ(sent.nAccType, 0);
  EXPECT_STREQ(sent.szBID, "");
  EXPECT_STREQ(sent.szLoginID, "U2");
  EXPECT_STREQ(sent.szPassword, "pw-c");
  EXPECT_EQ(LogText().find("pw-c"), std::string::npos);
}

TEST_F(MgrNXUidTest, UidLogoutKeepsTheUidButNotItsAccounts) {
  ASSERT_NO_FATAL_FAILURE(LogInTwoUids());
  ASSERT_NE(Uids()->FindByUid("U2"), nullptr);
  ASSERT_FALSE(Uids()->FindByUid("U2")->m_arrAccounts.empty());
  ASSERT_FALSE(Uids()->FindByUid("U2")->m_arrCA.empty());
  const size_t asked = m_object->Asked();

  EXPECT_EQ(Mgr().ConnectUid("NONE", "U2", "", 0, nullptr), 0);  // no object: nothing sent
  ASSERT_EQ(Mgr().ConnectUid("RUVO", "U2", "", 0, nullptr), 1);
  EXPECT_TRUE(m_ui.prompts.empty());
  ASSERT_TRUE(PumpUntil([&] { return m_object->Asked() > asked; }));
  {
    std::lock_guard<std::mutex> g(m_object->m_lock);
    EXPECT_EQ(m_object->m_kinds.back(), NXP_REQ_LOGOUT);
  }
  const NXP_LOGOUT_INFO sent = Sent<NXP_LOGOUT_INFO>(m_object, asked);
  EXPECT_EQ(sent.nSeparate, 1);
  EXPECT_EQ(sent.nAccType, 0);
  EXPECT_STREQ(sent.szBID, "");
  EXPECT_STREQ(sent.szLoginID, "U2");

  const CUidRecord* record = Uids()->FindByUid("U2");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_nLoginState, 0);
  EXPECT_TRUE(record->m_arrAccounts.empty());
  EXPECT_TRUE(record->m_arrCA.empty());
  // The service's working UID is untouched.
  EXPECT_EQ(Uids()->GetLoginState(kMainUid), 1);
  EXPECT_EQ(AccountUids(m_object), std::vector<std::string>{kMainUid});
}

TEST_F(MgrNXUidTest, SwitchUidPutsTheUidsAccountsAndRequirementsOnTheService) {
  ASSERT_NO_FATAL_FAILURE(LogInTwoUids());
  // A further UID's login leaves the service's own accounts alone.
  EXPECT_EQ(AccountUids(m_object), std::vector<std::string>{kMainUid});
  EXPECT_TRUE(m_object->m_cas.empty());

  // The logins showed the first trade data already; count the switches' own.
  m_ui.firstTradeData = 0;
  ASSERT_EQ(Mgr().SwitchUid("RUVO", "U2"), 1);
  EXPECT_EQ(AccountUids(m_object), std::vector<std::string>{"U2"});
  ASSERT_EQ(m_object->m_cas.size(), 1u);
  EXPECT_STREQ(m_object->m_cas[0].szCLSID, "{CA-U2}");
  EXPECT_EQ(Uids()->GetCurrentUid(), "U2");
  EXPECT_EQ(Uids()->m_strMainUid, kMainUid);
  EXPECT_EQ(m_ui.firstTradeData, 1);
  // The service's message channel is suspended around the switch.
  const std::string log = LogText();
  const size_t off = log.find("CMgrMsg::Connect(0, 0) service RUVO");
  ASSERT_NE(off, std::string::npos);
  EXPECT_NE(log.find("CMgrMsg::Connect(1, 0) service RUVO", off), std::string::npos);

  ASSERT_EQ(Mgr().SwitchUid("RUVO", kMainUid), 1);
  EXPECT_EQ(AccountUids(m_object), std::vector<std::string>{kMainUid});
  EXPECT_EQ(Uids()->GetCurrentUid(), kMainUid);
  EXPECT_EQ(m_ui.firstTradeData, 2);
}

TEST_F(MgrNXUidTest, SwitchToAnUnknownUidOrServiceChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(LogInTwoUids());
  m_ui.firstTradeData = 0;
  struct Case {
    const char* service;
    const char* uid;
  };
  for (const Case& c : {Case{"RUVO", "U9"}, Case{"RUVO", "u2"}, Case{"XX", "U2"}}) {
    SCOPED_TRACE(std::string(c.service) + "/" + c.uid);
    EXPECT_EQ(Mgr().SwitchUid(c.service, c.uid), 0);
    EXPECT_EQ(AccountUids(m_object), std::vector<std::string>{kMainUid});
    EXPECT_EQ(Uids()->GetCurrentUid(), kMainUid);
    EXPECT_EQ(m_ui.firstTradeData, 0);
  }
}

TEST_F(MgrNXUidTest, ReloginKeepsTheUidAndReconnectsTheMessageChannel) {
  ASSERT_NO_FATAL_FAILURE(LogInTwoUids());
  EXPECT_EQ(Mgr().ReloginTradeService("XX", 0, nullptr, -1), 0);
  EXPECT_EQ(LogText().find("CMgrMsg::ConnectTradeService("), std::string::npos);
  ASSERT_EQ(Mgr().ReloginTradeService("RUVO", 0, nullptr, -1), 1);
  EXPECT_EQ(Mgr().TradeConnState(0), 2);
  EXPECT_EQ(Mgr().TradeUid(0, ""), kMainUid);
  EXPECT_NE(LogText().find("CMgrMsg::ConnectTradeService(RUVO)"), std::string::npos);
}

TEST_F(MgrNXUidTest, LoginOtherAccountRunsTheActiveServicesReloginDialog) {
  // The login record names the account the connector hands out: branch 9A95, account 1234567.
  Setting().m_strTradeBID = "9A95";
  Setting().m_strTradeIVACNO = "1234567";
  ASSERT_NE(Object(), nullptr);
  ASSERT_EQ(Mgr().DoTradeConnect(0, 1), 1);
  ASSERT_NE(Object(2), nullptr);

  // A service without a configuration (or none active): message 37060, no dialog.
  for (const char* active : {"RUVO", ""}) {
    SCOPED_TRACE(active);
    m_ui.messages.clear();
    DealMgr()->SetActService(active);
    EXPECT_EQ(Mgr().LoginOtherAccount(), 0);
    EXPECT_EQ(m_ui.messages, std::vector<std::string>{win::LoadStringText(37060)});
    EXPECT_TRUE(m_ui.reLogins.empty());
  }
  EXPECT_NE(LogText().find("CMgrNX2::LoginOtherAccount GetConfig fail."), std::string::npos);

  DealMgr()->SetActService("CFG3");
  m_ui.reLoginResult = IDCANCEL;
  EXPECT_EQ(Mgr().LoginOtherAccount(), 0);
  EXPECT_EQ(m_ui.reLogins, std::vector<std::string>{"CFG3"});
  EXPECT_EQ(LogText().find("CheckPasswordChange"), std::string::npos);

  // OK: the password check gets service 0's account that the login record names, or none;
  // only that account's change-password flag asks for a new password.
  ASSERT_EQ(Object()->m_accounts.size(), 1u);
  Object()->m_accounts[0].nChangePwd = 1;
  m_ui.reLoginResult = IDOK;
  EXPECT_EQ(Mgr().LoginOtherAccount(), 1);
  ASSERT_TRUE(PumpUntil([&] { return !m_ui.passwordDialogs.empty(); }));
  EXPECT_EQ(m_ui.passwordDialogs, std::vector<std::string>{Mgr().TradeUid(0, "") + " (notice)"});
  EXPECT_EQ(LogText().find("9A95-1234567"), std::string::npos);
  // A dialog left without a change ends the session.
  ASSERT_TRUE(PumpUntil([&] { return !m_ui.logouts.empty(); }));
  EXPECT_EQ(m_ui.logouts, std::vector<int>{1});
  Setting().m_strTradeIVACNO = "7654321";
  EXPECT_EQ(Mgr().LoginOtherAccount(), 1);
  PumpPosted();
  EXPECT_EQ(m_ui.passwordDialogs.size(), 1u);
  EXPECT_EQ(m_ui.reLogins.size(), 3u);
}

TEST_F(MgrNXUidTest, LoginOtherAccountIsRefusedWhileAnotherGuardedCommandRuns) {
  DealMgr()->SetActService("CFG3");
  ASSERT_NE(Object(2), nullptr);
  m_ui.reLoginResult = IDOK;
  win::CModalScript script;
  script.Push(IDOK);
  CDialogNestGuard running;
  EXPECT_EQ(Mgr().LoginOtherAccount(), 0);
  EXPECT_TRUE(m_ui.reLogins.empty());
  ASSERT_EQ(script.Requests().size(), 1u);  // the nested-command message
}

}  // namespace
