// The data-service session manager against the local login service: a silent login with an
// account of the service's account file, refused logins, the state it keeps, the quote engine
// connecting only once the login named its servers, and the logout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QOVObj/AccountFile.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "SessionFixture.h"
#include "qo/app/QocMgr.h"
#include "qo/app/qoApp.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrQov.h"
#include "qo/session/QovLoginUi.h"
#include "support/UiTest.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Registry.h"

namespace {

// Runs the session manager through whole logins and logouts and judges it by the shared login
// state, the login info and the registry. A test calls Start first, then puts a name and password
// into the login info, then logs in and pumps messages until an answer shows. The answer is either
// state 2 or a popup text, which the login UI below records instead of showing a window. Accounts
// and UI reach the base fixture through the overrides of MgrQovTest.
class CRecordingQovLoginUi : public IQovLoginUi {
 public:
  int RunLoginDialog(CWnd*, const std::string& name, const std::string&, const std::string&,
                     int* pResultCode) override {
    m_dialogs.push_back(name);
    if (pResultCode) *pResultCode = 0;
    return IDCANCEL;
  }
  void ShowPopupLogout(const std::string& text) override { m_popups.push_back(text); }
  int RunPasswordDialog(const std::string&, std::string&) override { return IDCANCEL; }

  std::vector<std::string> m_dialogs;
  std::vector<std::string> m_popups;
};

class MgrQovTest : public SessionFixture {
 protected:
  // The locked name has to be in this list too: an account the service does not know is refused
  // with another text (37048) than a locked one (37051).
  std::vector<std::string> Accounts() const override { return {"demo", "frozen"}; }
  std::vector<std::string> LockedAccounts() const override { return {"frozen"}; }
  IQovLoginUi* LoginUi() override { return &m_ui; }

  void SetCredentials(const std::string& user, const std::string& password) {
    GetLoginInfo()->m_strName = user;
    GetLoginInfo()->m_strPassword = password;
  }
  // Silent login; waits for the service's answer.
  bool LoginAndWait() {
    // True means only that an answer came, be it a session or a refusal, so callers go on to check
    // the state or the popups. False means that Connect did not start a login or that 20 seconds
    // passed.
    if (!Mgr()->Connect(1, 1)) return false;
    return PumpUntil([&] { return Mgr()->GetState() == 2 || !m_ui.m_popups.empty(); }, 20000);
  }
  static std::string Settings(const char* name) {
    // Starts from a marker that no test expects, so a text the read leaves untouched cannot pass
    // for a stored value.
    std::string text = "(missing)";
    win::RegReadString(HKEY_CURRENT_USER, "Software\\Qozu\\QOZ\\Settings", name, text);
    return text;
  }

  CRecordingQovLoginUi m_ui;
};

TEST_F(MgrQovTest, SilentLoginTakesOverTheSessionAndRemembersTheServer) {
  Start();
  SetCredentials("demo", "s3cret!");
  EXPECT_EQ(Mgr()->GetState(), 0);
  ASSERT_TRUE(LoginAndWait());
  ASSERT_TRUE(m_ui.m_popups.empty()) << m_ui.m_popups.front();
  EXPECT_EQ(Mgr()->GetState(), 2);
  EXPECT_TRUE(QOVIsLogin());
  EXPECT_TRUE(m_ui.m_dialogs.empty()) << "a silent login opens no dialog";

  CLoginInfo* info = GetLoginInfo();
  EXPECT_EQ(info->m_strExchID, "1,2,7");
  EXPECT_EQ(info->m_strDefExch, "1");
  EXPECT_FALSE(info->m_strKey.empty());
  // The time differs from run to run, so only a dash somewhere in it is looked for.
  EXPECT_NE(info->m_strServerTime.find('-'), std::string::npos);
  EXPECT_EQ(Settings("LastServer"), "localhost");
  EXPECT_EQ(Settings("LastPath"), "qovsvr");
  // The engine's servers come from the service.
  EXPECT_STREQ(GetMgrMv()->GetServerRecord().szDBServer, "MVSim");
  EXPECT_EQ(GetMgrMv()->GetServerRecord().nRTPort, 80);
}

TEST_F(MgrQovTest, TheEngineConnectsOnlyAfterTheLogin) {
  Start();
  PumpPosted();  // the start's own messages have run
  // This check has weight only after the pump above: with the start's messages still queued, the
  // engine would be disconnected whether it waits for the login or not.
  EXPECT_EQ(GetMgrMv()->GetState(), CMgrMv::kDisconnected) << "no connect before the login";
  SetCredentials("demo", "s3cret!");
  ASSERT_TRUE(LoginAndWait());
  ASSERT_EQ(Mgr()->GetState(), 2);
  // State 2 does not mean that the engine is up; it connects while messages are pumped, so it gets
  // a wait of its own.
  EXPECT_TRUE(PumpUntil([] { return GetMgrMv()->GetState() == CMgrMv::kConnected; }, 10000));
  // Mode 1 logs out without a question, which matters because no modal script is set up here to
  // answer one.
  EXPECT_TRUE(Mgr()->Connect(0, 1));
}

TEST_F(MgrQovTest, RefusedLoginsCloseTheSessionAndShowTheCodesText) {
  const struct {
    const char* user;
    const char* password;
    UINT messageId;
  } cases[] = {
      {"demo", "wrong", 37049},      // wrong password
      {"nobody", "s3cret!", 37048},  // unknown user
      {"frozen", "s3cret!", 37051},  // locked account
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    // LoginAndWait ends on any recorded popup, so the text of the previous case would end the next
    // wait before its answer came.
    m_ui.m_popups.clear();
    SetCredentials(c.user, c.password);
    ASSERT_TRUE(LoginAndWait());
    ASSERT_EQ(m_ui.m_popups.size(), 1u);
    EXPECT_EQ(m_ui.m_popups[0], win::LoadStringText(c.messageId));
    // Two empty texts would pass the comparison above, so a missing string resource has to be
    // caught separately.
    EXPECT_FALSE(m_ui.m_popups[0].empty());
    EXPECT_EQ(Mgr()->GetState(), 0);
    EXPECT_FALSE(QOVIsLogin());
    EXPECT_TRUE(GetLoginInfo()->m_strKey.empty()) << "no session information is taken over";
  }
}

TEST_F(MgrQovTest, ALoginWithoutExchangesStaysLoggedOut) {
  Start();
  PumpPosted();
  QOVSetLoginInfo(QOV_INFO_EXCH, " ");  // the service grants no exchange
  SetCredentials("demo", "s3cret!");
  ASSERT_TRUE(LoginAndWait());
  ASSERT_EQ(m_ui.m_popups.size(), 1u);
  EXPECT_EQ(m_ui.m_popups[0], win::LoadStringText(37026));
  EXPECT_EQ(Mgr()->GetState(), 0);
  EXPECT_FALSE(QOVIsLogin());
  // Gives a wrongly posted connect the chance to run; without it the next check could pass too
  // early.
  PumpPosted();
  EXPECT_EQ(GetMgrMv()->GetState(), CMgrMv::kDisconnected) << "no engine without a session";

  // The next login with exchanges is taken over as usual.
  QOVSetLoginInfo(QOV_INFO_EXCH, "1,2");
  // Only the old popup is cleared. The name and password are not set again, so this login relies
  // on the ones given above.
  m_ui.m_popups.clear();
  ASSERT_TRUE(LoginAndWait());
  EXPECT_TRUE(m_ui.m_popups.empty());
  EXPECT_EQ(Mgr()->GetState(), 2);
  EXPECT_TRUE(PumpUntil([] { return GetMgrMv()->GetState() == CMgrMv::kConnected; }, 10000));
}

TEST_F(MgrQovTest, MessageIdsOfResultCodes) {
  const struct {
    int code;
    UINT id;
    int retry;
  } cases[] = {{1, 37048, 0},  {2, 37049, 0},   {6, 37053, 0}, {50, 37210, 0}, {98, 37026, 1},
               {99, 37054, 1}, {100, 37046, 1}, {7, 37047, 1}, {0, 37047, 1},  {-5, 37047, 1}};
  for (const auto& c : cases) {
    // No row expects -1, so a call that leaves the retry value unwritten fails. Codes 7, 0 and -5
    // share the text 37047 and allow a retry.
    int retry = -1;
    EXPECT_EQ(CMgrQov::MessageIdForCode(c.code, &retry), c.id) << c.code;
    EXPECT_EQ(retry, c.retry) << c.code;
  }
}

TEST_F(MgrQovTest, SetStateChangesTheSharedStateOnlyWhenItDiffers) {
  Start();
  // The manager and the library share one state: the 1 set here shows in QOVGetConnState, and the
  // 2 written straight to the library below shows in GetState.
  Mgr()->SetState(1);
  EXPECT_EQ(QOVGetConnState(), 1);
  EXPECT_EQ(Mgr()->GetState(), 1);
  QOVSetConnState(2);  // another program of the maker changed it
  EXPECT_EQ(Mgr()->GetState(), 2);
  Mgr()->SetState(0);
  EXPECT_EQ(QOVGetConnState(), 0);
}

TEST_F(MgrQovTest, LogoutAsksInModeZeroAndNoKeepsTheSession) {
  Start();
  SetCredentials("demo", "s3cret!");
  ASSERT_TRUE(LoginAndWait());
  ASSERT_EQ(Mgr()->GetState(), 2);

  win::CModalScript script;
  script.Push(IDNO);
  EXPECT_FALSE(Mgr()->Connect(0, 0));
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(37024));
  // 0x124 is 0x100 + 0x20 + 0x4: No as the default button, the question icon, and Yes/No buttons.
  // The mask leaves out the higher style bits.
  EXPECT_EQ(script.Requests()[0].flags & 0xFFF, 0x124u);
  EXPECT_TRUE(QOVIsLogin());

  script.Push(IDYES);
  EXPECT_TRUE(Mgr()->Connect(0, 0));
  EXPECT_FALSE(QOVIsLogin());
  // A silent logout (mode 1) asks nothing.
  ASSERT_TRUE(LoginAndWait());
  EXPECT_TRUE(Mgr()->Connect(0, 1));
  // Still the two requests answered with No and Yes; neither the new login nor the silent logout
  // added one.
  EXPECT_EQ(script.Requests().size(), 2u);
  EXPECT_FALSE(QOVIsLogin());
}

TEST_F(MgrQovTest, TermPreStoresTheAuthorisationListsOfTheSession) {
  Start();
  SetCredentials("demo", "s3cret!");
  ASSERT_TRUE(LoginAndWait());
  ASSERT_TRUE(Mgr()->TermPre());
  const std::string exch = Settings("ExchAuth");
  // The text must begin with "1&", since rfind from position 0 can only match there. With "#2&"
  // and "#7&" it covers the exchanges 1, 2 and 7 of the login.
  EXPECT_EQ(exch.rfind("1&", 0), 0u) << exch;
  EXPECT_NE(exch.find("#2&"), std::string::npos) << exch;
  EXPECT_NE(exch.find("#7&"), std::string::npos) << exch;
  // No Connect(0, ...) was called: TermPre itself ends the session.
  EXPECT_FALSE(QOVIsLogin());
}

TEST_F(MgrQovTest, ActiveServerAndTheStoredServerIndex) {
  // The stored index points at a backup record: the first record stays selected.
  m_app.WriteProfileInt("Setting", "LastHostIdx", 1);
  Start({{"main/qovsvr", 1}, {"spare/qovsvr", 0}, {"other/qov2", 1}});
  EXPECT_EQ(Mgr()->GetServerCount(), 3);
  EXPECT_EQ(Mgr()->GetSelectedServer(), 0);
  std::string host, path;
  ASSERT_TRUE(Mgr()->GetActiveServer(host, path));
  EXPECT_EQ(host + "/" + path, "main/qovsvr");

  // Index 1 carries the flag 0 of a backup record and is accepted; index 2 carries 1, a primary
  // record, and is refused below.
  EXPECT_TRUE(Mgr()->SelectBackupServer(1));
  ASSERT_TRUE(Mgr()->GetActiveServer(host, path));
  EXPECT_EQ(host, "spare");
  EXPECT_FALSE(Mgr()->SelectBackupServer(2));

  // Index -1 stands for the typed address.
  Mgr()->SetSelectedServer(-1);
  EXPECT_FALSE(Mgr()->GetActiveServer(host, path));
  Mgr()->SetTypedAddress("10.0.0.9");
  ASSERT_TRUE(Mgr()->GetActiveServer(host, path));
  // The typed address names no path, so "qovsvr" is filled in.
  EXPECT_EQ(host + "/" + path, "10.0.0.9/qovsvr");
  // With records the current record of an index out of range is the first.
  QOV_SERVERINFO record;
  ASSERT_TRUE(Mgr()->GetCurrentServerRecord(record));
  EXPECT_STREQ(record.szHost, "main");
}

TEST_F(MgrQovTest, StoredIndexPastTheEndOrAtAPrimaryRecord) {
  m_app.WriteProfileInt("Setting", "LastHostIdx", 2);
  Start({{"main/qovsvr", 1}, {"other/qov2", 1}});
  // With two records the valid indexes are 0 and 1; the stored 2 is one past the end and falls
  // back to 0.
  EXPECT_EQ(Mgr()->GetSelectedServer(), 0);
  Mgr()->TermPre();
  Mgr()->TermPos();

  CQocMgr owner;  // a fresh manager, as at the next start
  m_app.WriteProfileInt("Setting", "LastHostIdx", 1);
  int goOn = 1;
  ASSERT_TRUE(owner.MgrQov().InitPre(&goOn));
  // The records go in between the two phases, so that they are there when InitPos runs. Index 1 is
  // a primary record this time and is therefore kept.
  QOVAddIP("main/qovsvr", "a", "", 1);
  QOVAddIP("other/qov2", "b", "", 1);
  ASSERT_TRUE(owner.MgrQov().InitPos(&m_parent));
  EXPECT_EQ(owner.MgrQov().GetSelectedServer(), 1);
  owner.MgrQov().TermPre();
  owner.MgrQov().TermPos();
}

TEST_F(MgrQovTest, WithoutServerSilentLoginFailsAtOnce) {
  Start({});
  // The credentials are complete, which leaves the missing server as the reason for the refusal.
  // Connect itself fails, so there is no answer to wait for.
  SetCredentials("demo", "s3cret!");
  EXPECT_FALSE(Mgr()->Connect(1, 1));
  EXPECT_FALSE(QOVIsLogin());
}

TEST_F(MgrQovTest, InteractiveLoginNeedsTheFrameManager) {
  Start();
  // No frame manager window: the dialog is not opened.
  EXPECT_FALSE(Mgr()->Connect(1, 0));
  EXPECT_TRUE(m_ui.m_dialogs.empty());
}

}  // namespace
