/*
 * Drives the login calls end to end: accounts are written to a fresh account file, a login is
 * started, and its result arrives later as a message to a recording window. Login() joins these
 * steps by pumping messages until a new notice is counted, then handing back its code. The tests
 * then read the session through the query calls and compare what a good, refused, aborted or ended
 * login leaves behind. The library's state outlives a single test, so it is shut down both before
 * and after each one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "QOVObj/AccountFile.h"
#include "QOVObj/QOVObj.h"
#include "AccountTestSupport.h"
#include "support/UiTest.h"

namespace {

std::string LoginInfo(int number, const char* key = nullptr) {
  char buf[1024] = "junk";
  if (!QOVGetLoginInfo(number, buf, sizeof(buf), key)) return "<none>";
  return buf;
}

class LoginTest : public UiTest {
 protected:
  // The order matters: the state is cleared first, the accounts are saved before a login can look
  // them up, and the window exists before its handle is registered for notices.
  void SetUp() override {
    UiTest::SetUp();
    QOVFini();
    CQovAccountFile file;
    // Starts without a file, so a password changed or a line edited by an earlier test cannot
    // carry over.
    std::remove(file.GetPath().c_str());
    ASSERT_TRUE(file.Add("alice", "right-pw", kFast));
    ASSERT_TRUE(file.Add("bob", "bobs-pw", kFast));
    ASSERT_TRUE(file.SetLocked("bob", true));
    ASSERT_TRUE(file.Save());
    ASSERT_TRUE(wnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_TRUE(QOVInit(nullptr, "qozRuvo", "Qov"));
    ASSERT_TRUE(QOVInitData2("1.0.0,100,QOZ", "127.0.0.1", FALSE, "1.0.0,100,QOZ"));
    ASSERT_TRUE(QOVPInit(wnd.GetSafeHwnd(), 1, "Qov"));
  }
  void TearDown() override {
    QOVFini();
    wnd.DestroyWindow();
  }

  // The login's result code, -1 when none came.
  int Login(const char* user, const char* password) {
    // The window's log keeps the notices of earlier logins in the same test, so only a rise above
    // this count marks the new result: with one notice logged, the wait ends at two.
    const int before = wnd.Count(QOV_NOTIFY_MESSAGE);
    if (!QOVLogin(nullptr, user, password, "localhost", "qovsvr", "", "")) return -1;
    // Running counts as logged in; a refused login may already have ended by now, an accepted
    // one reads as logged in either way.
    const bool loggedInMeanwhile = QOVIsLogin();
    if (!PumpUntil([&] { return wnd.Count(QOV_NOTIFY_MESSAGE) > before; }, 10000)) return -1;
    const RecordedMsg* m = wnd.Last(QOV_NOTIFY_MESSAGE);
    EXPECT_EQ(m->wParam, static_cast<WPARAM>(QOV_NOTIFY_LOGIN));
    if (m->lParam == QOV_LOGIN_OK) {
      EXPECT_TRUE(loggedInMeanwhile);
    }
    return static_cast<int>(m->lParam);
  }

  CRecordingWnd wnd{"mgr"};
};

TEST_F(LoginTest, RightPasswordOpensSessionWithUserInformation) {
  ASSERT_EQ(Login("alice", "right-pw"), QOV_LOGIN_OK);
  EXPECT_TRUE(QOVIsLogin());
  EXPECT_EQ(LoginInfo(QOV_INFO_USER_ID_FULL), "alice");
  char buf[1024] = {};
  ASSERT_TRUE(QOVGetUserInfo(QOV_INFO_USER_ID_FULL, buf, ""));
  EXPECT_STREQ(buf, "alice");
  EXPECT_EQ(LoginInfo(QOV_INFO_EXCH), "1,2,7");
  EXPECT_EQ(LoginInfo(QOV_INFO_APP), "QOZ");
  EXPECT_EQ(LoginInfo(QOV_INFO_EXCH_LEVEL, "2"), "1");
  EXPECT_EQ(LoginInfo(QOV_INFO_EXCH_LEVEL, "99"), "<none>");
  EXPECT_EQ(LoginInfo(QOV_INFO_EXCH_LEVEL, "8"), "68");  // the ten-level right of exchange 8
  EXPECT_EQ(LoginInfo(QOV_INFO_MVKEY).size(), 32u);
  // The expected form is eight date digits, a dash and six time digits, as in 20240102-090000: 15
  // characters with the dash at index 8.
  const std::string serverTime = LoginInfo(QOV_INFO_SERVER_TIME);
  ASSERT_EQ(serverTime.size(), 15u);
  EXPECT_EQ(serverTime[8], '-');

  QOV_MVSINFO mvs{};
  ASSERT_TRUE(QOVGetMVSInfo(&mvs));
  EXPECT_STREQ(mvs.szRTServer, "MVSim");
  EXPECT_STREQ(mvs.szDBServer, "MVSim");
  EXPECT_EQ(mvs.nRTPort, 80);

  QOV_AUTHINFO* auth = nullptr;
  int count = 0;
  // The call allocates the array and the caller releases it with free. Its three entries follow
  // the exchange list "1,2,7", so index 1 is exchange 2 and index 2 is exchange 7.
  ASSERT_TRUE(QOVGetLoginInfoAuth(QOV_AUTH_EXCH, &auth, &count));
  ASSERT_EQ(count, 3);
  EXPECT_STREQ(auth[1].szId, "2");
  EXPECT_EQ(auth[1].nValid, 1);
  EXPECT_STREQ(auth[2].szTitle, "香港證券");
  std::free(auth);

  // Every login draws a new session key.
  const std::string key = LoginInfo(QOV_INFO_MVKEY);
  // Logs in again without a logout: a live session does not block a new login, it is replaced by
  // it.
  ASSERT_EQ(Login("alice", "right-pw"), QOV_LOGIN_OK);
  EXPECT_NE(LoginInfo(QOV_INFO_MVKEY), key);
}

TEST_F(LoginTest, RefusedLoginsGiveTheirCodeAndNoSession) {
  struct Case {
    const char* user;
    const char* password;
    int code;
  } cases[] = {
      {"alice", "wrong-pw", QOV_LOGIN_WRONG_PASSWORD},
      {"bob", "bobs-pw", QOV_LOGIN_LOCKED},
      {"carol", "right-pw", QOV_LOGIN_UNKNOWN_USER},
  };
  // Each case isolates one reason: bob's password is right, so the lock alone refuses him, and
  // carol offers a password that is valid for alice but has no account.
  for (const Case& c : cases) {
    EXPECT_EQ(Login(c.user, c.password), c.code) << c.user;
    EXPECT_FALSE(QOVIsLogin()) << c.user;
    EXPECT_EQ(LoginInfo(QOV_INFO_USER_ID_FULL), "<none>") << c.user;
    EXPECT_EQ(LoginInfo(QOV_INFO_MVKEY), "<none>") << c.user;
    QOV_MVSINFO mvs{};
    EXPECT_FALSE(QOVGetMVSInfo(&mvs)) << c.user;
  }
  // A refused login after a good one leaves no trace of the earlier session either.
  ASSERT_EQ(Login("alice", "right-pw"), QOV_LOGIN_OK);
  EXPECT_EQ(Login("alice", "wrong-pw"), QOV_LOGIN_WRONG_PASSWORD);
  EXPECT_FALSE(QOVIsLogin());
  EXPECT_EQ(LoginInfo(QOV_INFO_USER_ID_FULL), "<none>");
}

TEST_F(LoginTest, AccountWithAHugeIterationCountIsRefusedAtOnce) {
  // A hand-edited count that would hold the check for minutes: the line is refused.
  const std::string path = CQovAccountFile().GetPath();
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    bytes = ss.str();
  }
  // The tabs on both sides make the match cover the whole field, not digits inside another one.
  const std::string count = "\t" + std::to_string(kFast) + "\t";
  // The search starts at alice's line because bob's line holds the same count.
  const size_t at = bytes.find(count, bytes.find("alice\t"));
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, count.size(), "\t2147483647\t");
  // The temporary stream closes at the end of this statement, so the edited bytes are in the file
  // before the login reads it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  // With her line refused alice is unknown, not a user with a wrong password. Bob's answer below
  // shows that the other lines still count.
  EXPECT_EQ(Login("alice", "right-pw"), QOV_LOGIN_UNKNOWN_USER);
  EXPECT_FALSE(QOVIsLogin());
  EXPECT_EQ(Login("bob", "bobs-pw"), QOV_LOGIN_LOCKED);
}

TEST_F(LoginTest, LogoutEndsSessionAndKeepsProgramValues) {
  ASSERT_EQ(Login("alice", "right-pw"), QOV_LOGIN_OK);
  ASSERT_TRUE(QOVSetLoginInfo(19, "12"));
  ASSERT_TRUE(QOVLogout(nullptr));
  EXPECT_FALSE(QOVIsLogin());
  EXPECT_EQ(LoginInfo(QOV_INFO_USER_ID_FULL), "<none>");
  EXPECT_EQ(LoginInfo(19), "12");
  // The odd starting values prove that the call itself writes null and 0. Without a session it
  // still succeeds, with an empty list.
  QOV_AUTHINFO* auth = reinterpret_cast<QOV_AUTHINFO*>(1);
  int count = -1;
  ASSERT_TRUE(QOVGetLoginInfoAuth(QOV_AUTH_EXCH, &auth, &count));
  EXPECT_EQ(auth, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(QOVChangePwd("new-pw", 1));  // nobody to change it for
}

TEST_F(LoginTest, PasswordChangeAtTheServiceTakesEffect) {
  ASSERT_EQ(Login("alice", "right-pw"), QOV_LOGIN_OK);
  EXPECT_TRUE(QOVChangePwd("next-pw-4411", 0));  // only told: the account is unchanged
  // An empty password is refused even when the second argument asks for the change to be made.
  EXPECT_FALSE(QOVChangePwd("", 1));
  ASSERT_TRUE(QOVChangePwd("next-pw-4411", 1));

  std::ifstream in(CQovAccountFile::DefaultPath(), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // The new password must not stand in the account file as plain text.
  EXPECT_EQ(bytes.str().find("next-pw-4411"), std::string::npos);

  QOVLogout(nullptr);
  EXPECT_EQ(Login("alice", "right-pw"), QOV_LOGIN_WRONG_PASSWORD);
  EXPECT_EQ(Login("alice", "next-pw-4411"), QOV_LOGIN_OK);
}

TEST_F(LoginTest, AbortedLoginNeverReports) {
  ASSERT_TRUE(QOVLogin(nullptr, "alice", "right-pw", "", "", "", ""));
  EXPECT_FALSE(QOVLogin(nullptr, "alice", "right-pw", "", "", "", ""));  // one at a time
  ASSERT_TRUE(QOVAbort());
  EXPECT_FALSE(QOVIsLogin());
  // The next login waits for the voided one; only its own result arrives.
  EXPECT_EQ(Login("alice", "wrong-pw"), QOV_LOGIN_WRONG_PASSWORD);
  // Gives a late notice of the aborted login the chance to arrive before counting. Two logins were
  // started, and one notice is expected.
  PumpPosted();
  EXPECT_EQ(wnd.Count(QOV_NOTIFY_MESSAGE), 1);
  EXPECT_FALSE(QOVIsLogin());
}

TEST_F(LoginTest, LoginNeedsAUserAndAWindow) {
  EXPECT_FALSE(QOVLogin(nullptr, "", "right-pw", "", "", "", ""));
  EXPECT_FALSE(QOVLogin(nullptr, nullptr, "right-pw", "", "", "", ""));
  EXPECT_FALSE(QOVLogin(nullptr, "alice", nullptr, "", "", "", ""));
  // Takes away the window registered in SetUp, so valid credentials alone no longer suffice: the
  // result would have nowhere to go.
  QOVSetNotify(nullptr);
  EXPECT_FALSE(QOVLogin(nullptr, "alice", "right-pw", "", "", "", ""));
  EXPECT_FALSE(QOVIsLogin());
  // A window given to the call is enough.
  CRecordingWnd other{"dlg"};
  ASSERT_TRUE(other.CreateTop(0, 0, 10, 10, WS_POPUP));
  ASSERT_TRUE(QOVLogin(other.GetSafeHwnd(), "alice", "right-pw", "", "", "", ""));
  ASSERT_TRUE(PumpUntil([&] { return other.Count(QOV_NOTIFY_MESSAGE) == 1; }, 10000));
  EXPECT_EQ(other.Last(QOV_NOTIFY_MESSAGE)->lParam, QOV_LOGIN_OK);
  EXPECT_EQ(wnd.Count(QOV_NOTIFY_MESSAGE), 0);
  other.DestroyWindow();
}

TEST_F(LoginTest, DefaultLoginDataAnswersUntilALogin) {
  const char* xml =
      "<Result><Data Code=\"0\"><MVKey>old-key</MVKey><App>QOZ</App><Exch>1,7</Exch>"
      "<News/><ServerTime>20240102-090000</ServerTime><DataSet>B</DataSet>"
      "<RTServer>rt.example</RTServer><RTPort>8080</RTPort><SysMsgSeq>5</SysMsgSeq>"
      "<ExchAuth><Exch ID=\"1\" StartDate=\"20000101\" EndDate=\"99991231\" Valid=\"Y\"/>"
      "</ExchAuth></Data></Result>";
  // Two ways to fail: a text that is not well-formed, and a well-formed one with the wrong root
  // element.
  EXPECT_FALSE(QOVDefaultLogin("<Result><Data>"));
  EXPECT_FALSE(QOVDefaultLogin("<Other/>"));
  ASSERT_TRUE(QOVDefaultLogin(xml));
  EXPECT_FALSE(QOVIsLogin());
  EXPECT_EQ(LoginInfo(QOV_INFO_MVKEY), "old-key");
  EXPECT_EQ(LoginInfo(QOV_INFO_EXCH), "1,7");
  EXPECT_EQ(LoginInfo(QOV_INFO_NEWS), "");
  EXPECT_EQ(LoginInfo(QOV_INFO_SYSMSG_SEQ), "5");
  char extra[1024] = {};
  EXPECT_TRUE(QOVGetUserExtraValue("", "DataSet", extra, sizeof(extra)));
  EXPECT_STREQ(extra, "B");
  // DataSet holds plain text and can be read as a user extra value; ExchAuth holds child elements
  // and cannot.
  EXPECT_FALSE(QOVGetUserExtraValue("", "ExchAuth", extra, sizeof(extra)));
  QOV_MVSINFO mvs{};
  ASSERT_TRUE(QOVGetMVSInfo(&mvs));
  EXPECT_STREQ(mvs.szRTServer, "rt.example");
  EXPECT_EQ(mvs.nRTPort, 8080);

  ASSERT_EQ(Login("alice", "right-pw"), QOV_LOGIN_OK);
  EXPECT_NE(LoginInfo(QOV_INFO_MVKEY), "old-key");
  // A real login replaces the default data as a whole, so a value that it does not bring itself is
  // gone.
  EXPECT_FALSE(QOVGetUserExtraValue("", "DataSet", extra, sizeof(extra)));
  ASSERT_TRUE(QOVGetMVSInfo(&mvs));
  EXPECT_STREQ(mvs.szRTServer, "MVSim");
  EXPECT_FALSE(QOVDefaultLogin(xml));  // old data never overwrite a live session
}

TEST_F(LoginTest, ServerListAndInitState) {
  // The address is split at the slash: "qov1.example/qovsvr" gives the host qov1.example and the
  // path qovsvr, and without a slash the path is empty. The last argument is the reverse of
  // nBackup: 1 is stored as 0, and 0 as 1.
  ASSERT_TRUE(QOVAddIP("qov1.example/qovsvr", "Main", "", 1));
  ASSERT_TRUE(QOVAddIP("qov2.example", "Backup", "", 0));
  EXPECT_FALSE(QOVAddIP("", "Empty", "", 1));
  QOV_SERVERINFO* servers = nullptr;
  int count = 0;
  ASSERT_TRUE(QOVGetQOVInfo(&servers, &count));
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(servers[0].szName, "Main");
  EXPECT_STREQ(servers[0].szHost, "qov1.example");
  EXPECT_STREQ(servers[0].szPath, "qovsvr");
  EXPECT_EQ(servers[0].nBackup, 0);
  EXPECT_STREQ(servers[1].szPath, "");
  EXPECT_EQ(servers[1].nBackup, 1);
  std::free(servers);

  // A failed query must leave the caller's variable alone, so 7 has to survive until a state has
  // been set.
  int state = 7;
  EXPECT_FALSE(QOVGetAppInitState(&state));
  EXPECT_EQ(state, 7);
  ASSERT_TRUE(QOVAppInitState(3));
  ASSERT_TRUE(QOVGetAppInitState(&state));
  EXPECT_EQ(state, 3);
}

}  // namespace
