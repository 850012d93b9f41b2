// The trade login of the edition whose data-service login goes through it: the request's
// separate-login flag, the data-service login taken from the answer (login record, quote-engine
// connection and authorisation, stored authorisation lists and help sites, data set, client
// address), the answers that refuse it, and the extra texts every trade login hands on.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "TradeLoginTestSupport.h"
#include "qo/document/UserFolders.h"
#include "qo/session/SessionHost.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrQov.h"
#include "win/Module.h"
#include "win/Registry.h"
#include "win/WinApp.h"

namespace {

constexpr char kMvKey[] = "mv-Key-Secret9";

QOV_AUTHINFO AuthRecord(const char* id) {
  QOV_AUTHINFO r;
  std::memset(&r, 0, sizeof r);
  std::strcpy(r.szId, id);
  std::strcpy(r.szStart, "20260101");
  std::strcpy(r.szEnd, "20261231");
  r.nValid = 1;
  return r;
}

// A login answer carrying the whole data-service login.
void FillDataServiceLogin(CTestLoginResult& r) {
  r.m_hasBlock = true;
  NXP_QUOTE_ACC_INFO& b = r.m_block;
  std::strcpy(b.szExchID, "1,2");
  std::strcpy(b.szNewsID, "N1");
  std::strcpy(b.szAppID, "A1");
  std::strcpy(b.szKey, kMvKey);
  std::strcpy(b.szQovServer, "qov.example");
  std::strcpy(b.szHtmlHost, "html.example");
  std::strcpy(b.szDBServer, "db.example");
  std::strcpy(b.szRTServer, "rt.example");
  std::strcpy(b.szRTPull, "pull.example");
  b.nRTPort = 8080;
  std::strcpy(b.szSysMsgSeq, "7");
  std::strcpy(b.szUserIDFull, " ruvo-user ");
  std::strcpy(b.szExchPullFreq, "5,10");
  std::strcpy(b.szTitleText, "Ruvo Title");
  r.m_values = {{"Color", "Blue"}};
  r.m_helpPaths = {{"Guide", "https://help.example/guide"}};
  r.m_auth[0] = {AuthRecord("TSE")};
  r.m_userExtra = "<Extra><RTVer>3</RTVer><MsgPump>2</MsgPump></Extra>";
  r.m_tradeExtra = L"<Extra><ClientIP>10.1.2.3</ClientIP><MultiUID>1</MultiUID></Extra>";
  r.m_extra = L"<Extra><Note>\u4ea4\u6613</Note></Extra>";
}

class MgrNXTradeEditionTest : public CTradeLoginFixture {
 protected:
  void SetUp() override {
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\Qozu");
    CTradeLoginFixture::SetUp();
    m_app.m_strEdition = "TradeLogin";
    DealMgr()->LoadSetting("");  // the model lives as long as the process
    m_object = Object();
    ASSERT_NE(m_object, nullptr);
    m_object->m_fillLogin = FillDataServiceLogin;
  }
  void TearDown() override {
    CTradeLoginFixture::TearDown();
    QOVFini();  // the login data handed to the login service
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\Qozu");
  }
  static std::string Stored(const char* section, const char* name) {
    std::string value = "(missing)";
    win::RegReadString(HKEY_CURRENT_USER, std::string("Software\\Qozu\\QOZ\\") + section, name,
                       value);
    return value;
  }
  int Login() { return Mgr().HandleConn(0, &Mgr(), 1, -1, -1); }

  CTestTSObject* m_object = nullptr;
};

TEST_F(MgrNXTradeEditionTest, LoginTakesTheDataServiceLoginOver) {
  ASSERT_EQ(Login(), 1) << Mgr().GetLastError();
  EXPECT_EQ(Sent<NXP_LOGIN_INFO>(m_object, 0).nSeparate, 0);

  CLoginInfo* info = GetLoginInfo();
  EXPECT_EQ(info->m_strKey, kMvKey);
  EXPECT_EQ(info->m_strExchID, "1,2");
  EXPECT_EQ(info->m_strUserIDFull, " ruvo-user ");
  EXPECT_EQ(info->m_nSysMsgSeq, 7);
  EXPECT_EQ(info->m_tradeLoginSetting.m_strTitleText, "Ruvo Title");
  EXPECT_EQ(info->m_strName, "B123-9");
  EXPECT_EQ(info->m_strPassword, kTradePassword);
  std::map<std::string, std::string> values;
  info->GetValueMap(values);
  EXPECT_EQ(values, (std::map<std::string, std::string>{{"Color", "Blue"}}));

  const MVServerRecord& server = GetMgrMv()->GetServerRecord();
  EXPECT_STREQ(server.szHtmlHost, "html.example");
  EXPECT_STREQ(server.szDBServer, "db.example");
  EXPECT_STREQ(server.szRTServer, "rt.example");
  EXPECT_STREQ(server.szRTPull, "pull.example");
  EXPECT_EQ(server.nRTPort, 8080);
  EXPECT_EQ(GetMgrMv()->GetRTVersion(), 3);
  EXPECT_EQ(m_app.GetMessagePumpMode(), 2) << "the user value replaces the pump mode";
  EXPECT_EQ(GetMgrQov()->GetTypedAddress(), "qov.example");

  EXPECT_EQ(Stored("Settings", "ExchAuth"), "TSE&20260101&20261231&Y&&&");
  EXPECT_EQ(Stored("Settings", "NewsAuth"), "(missing)");
  EXPECT_EQ(Stored("HelpPath", "Guide"), "https://help.example/guide");
  // An unchanged data set (none given, none stored: the default) is stored.
  EXPECT_EQ(Stored("Settings", "DataSet"), win::LoadStringText(10018));

  // The trading model loads the user's settings from the user's data folder.
  ASSERT_NE(GetUserFolders(), nullptr);
  EXPECT_EQ(DealMgr()->GetSettingFolder(), GetUserFolders()->GetDataFolder());

  // The trade extra values: the primary UID's further-UID flag and the client address.
  EXPECT_EQ(Uids()->GetMultiUID(), 1);
  char ip[64] = {};
  EXPECT_TRUE(QOVGetTradeExtraValue("", "ClientIP", ip, sizeof ip));
  EXPECT_STREQ(ip, "10.1.2.3");
  const std::string log = LogText();
  EXPECT_NE(log.find("ExchPullFreq: 5,10"), std::string::npos);
  EXPECT_NE(log.find("CMgrNX::HandleConnResult() SetIP: 10.1.2.3."), std::string::npos);
  EXPECT_EQ(log.find(kMvKey), std::string::npos);
  EXPECT_EQ(log.find(kTradePassword), std::string::npos);
}

TEST_F(MgrNXTradeEditionTest, LogoutNamesTheTradeUid) {
  ASSERT_EQ(Login(), 1) << Mgr().GetLastError();
  ASSERT_EQ(Mgr().SendLogoutRequest(0), 1);
  ASSERT_TRUE(PumpUntil([&] { return m_object->Asked() >= 2; }));
  const NXP_LOGOUT_INFO sent = Sent<NXP_LOGOUT_INFO>(m_object, 1);
  EXPECT_EQ(sent.nSeparate, 0);
  EXPECT_EQ(sent.nAccType, 1);
  EXPECT_STREQ(sent.szLoginID, "123");
  EXPECT_STREQ(sent.szUID, "B123-9");
}

TEST_F(MgrNXTradeEditionTest, AnswersWithoutTheDataServiceLoginAreRefused) {
  struct Case {
    const char* name;
    void (*change)(CTestLoginResult&);
    bool popup;
  };
  const Case cases[] = {
      {"no login information", [](CTestLoginResult& r) { r.m_hasBlock = false; }, false},
      {"no exchange right", [](CTestLoginResult& r) { std::strcpy(r.m_block.szUserIDFull, "  "); },
       true},
  };
  int retry = 0;
  const std::string noRight = win::LoadStringText(CMgrQov::MessageIdForCode(98, &retry));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_ui.popups.clear();
    m_object->m_fillLogin = [&c](CTestLoginResult& r) {
      FillDataServiceLogin(r);
      c.change(r);
    };
    EXPECT_EQ(Login(), 0);
    if (c.popup) {
      EXPECT_EQ(m_ui.popups, std::vector<std::string>{noRight});
      EXPECT_EQ(Mgr().GetLastError(), noRight);
    } else {
      EXPECT_TRUE(m_ui.popups.empty());
      EXPECT_NE(Mgr().GetLastError().find("MgrNX2Login.cpp:"), std::string::npos);
    }
    EXPECT_NE(GetLoginInfo()->m_strKey, kMvKey);
  }
  EXPECT_NE(LogText().find("CMgrNX::HandleConnResult() GetQuoteAccInfo Failed."),
            std::string::npos);
  EXPECT_NE(LogText().find("has not any exchange right."), std::string::npos);
}

TEST_F(MgrNXTradeEditionTest, ChangedDataSetAfterInitialisationNeedsARestartForTheRestOfTheRun) {
  m_object->m_fillLogin = [](CTestLoginResult& r) {
    FillDataServiceLogin(r);
    r.m_userExtra = "<Extra><DataSet>Other</DataSet></Extra>";
  };
  ASSERT_TRUE(m_app.IsAppInitReady());
  const std::string restart = win::LoadStringText(59347);
  EXPECT_EQ(Login(), 0);
  EXPECT_EQ(m_ui.messages, std::vector<std::string>{restart});
  EXPECT_EQ(Mgr().GetLastErrorCode(), -1);
  EXPECT_EQ(Mgr().GetLastError(), restart);
  EXPECT_EQ(Stored("Settings", "DataSet"), "Other");

  // The stored data set now matches, yet every later trade login of the run fails alike.
  m_ui.messages.clear();
  EXPECT_EQ(Login(), 0);
  EXPECT_EQ(m_ui.messages, std::vector<std::string>{restart});
  EXPECT_TRUE(GetSessionHost()->IsDataSetRestartNeeded());
}

TEST_F(MgrNXTradeEditionTest, ARestartNeededByTheDataServiceLoginRefusesTradeLogins) {
  GetSessionHost()->SetDataSetRestartNeeded();  // as the data-service login leaves it
  EXPECT_EQ(Login(), 0);
  EXPECT_EQ(Mgr().GetLastError(), win::LoadStringText(59347));
}

TEST_F(MgrNXTradeEditionTest, ChangedDataSetBeforeInitialisationRefreshesTheEngineOrRestarts) {
  m_app.m_bInitReady = FALSE;
  m_object->m_fillLogin = [](CTestLoginResult& r) {
    FillDataServiceLogin(r);
    r.m_userExtra = "<Extra><DataSet>Other</DataSet></Extra>";
  };
  // No engine database runs here, so the refresh cannot start: a restart is needed.
  EXPECT_EQ(Login(), 0);
  EXPECT_EQ(m_ui.messages, std::vector<std::string>{win::LoadStringText(59347)});
}

TEST_F(MgrNXTradeEditionTest, SilentLoginGoesOnToTheDataServiceLogin) {
  // The answer names no data-service address, and there is no server list: the data-service
  // login cannot start, and the silent login fails with it.
  m_object->m_fillLogin = [](CTestLoginResult& r) {
    FillDataServiceLogin(r);
    r.m_block.szQovServer[0] = '\0';
  };
  EXPECT_EQ(Mgr().DoTradeConnect(0, 1), 0);
  EXPECT_EQ(GetLoginInfo()->m_strKey, kMvKey);  // the trade login itself went through
  EXPECT_NE(LogText().find("HandleConn: Active Qov Server Error"), std::string::npos);
}

TEST_F(MgrNXTradeEditionTest, UsualEditionTakesOnlyTheExtraTextsOver) {
  m_app.m_strEdition.clear();
  ASSERT_EQ(Login(), 1);
  EXPECT_EQ(Sent<NXP_LOGIN_INFO>(m_object, 0).nSeparate, 1);
  EXPECT_NE(GetLoginInfo()->m_strKey, kMvKey);
  EXPECT_EQ(DealMgr()->GetSettingFolder(), "");
  EXPECT_EQ(Uids()->GetMultiUID(), 1);
  char ip[64] = {};
  EXPECT_TRUE(QOVGetTradeExtraValue("", "ClientIP", ip, sizeof ip));
  EXPECT_STREQ(ip, "10.1.2.3");
  EXPECT_EQ(LogText().find("SetIP"), std::string::npos);
}

}  // namespace
