// The trade-service manager's small queries: a service's trade server and path (with the
// registry's last data-service server behind it), a value of the trade login's extra text and
// the web login page opened in the program's own browser.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "QOVObj/QOVObj.h"
#include "qo/app/LoginFunctions.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "TradeLoginTestSupport.h"

namespace {

class MgrNX2QueriesTest : public CTradeLoginFixture {
 protected:
  // The configured service first: the web login page is service 0's.
  std::string ProxySettings() override {
    return "[Proxy]\nConnector=tsTestConnector\n[Services]\nCount=2\n"
           "[Service1]\nID=CFG1\nName=Configured\n[Service2]\nID=RUVO\nName=Ruvo\n";
  }
  void TearDown() override {
    QOVSetExtra("");
    if (CWinApp* app = AfxGetApp()) {
      app->WriteProfileString("Settings", "LastServer", nullptr);
      app->WriteProfileString("Settings", "LastPath", nullptr);
    }
    CTradeLoginFixture::TearDown();
  }
};

TEST_F(MgrNX2QueriesTest, TradeServerPathComesFromTheConfigurationElseTheRegistryWhenAsked) {
  ASSERT_NE(Object(0), nullptr);
  ASSERT_NE(Object(1), nullptr);
  std::string server = "old", path = "old";
  EXPECT_EQ(Mgr().GetTradeServerPath(server, path, 0, 0), 1);
  EXPECT_EQ(server, "trade.cfg.example");
  EXPECT_EQ(path, "/tr");

  // A service without a configuration: nothing, unless the registry may stand in.
  EXPECT_EQ(Mgr().GetTradeServerPath(server, path, 1, 0), 0);
  EXPECT_EQ(server, "");
  EXPECT_EQ(Mgr().GetTradeServerPath(server, path, 1, 1), 0);  // the registry holds none yet
  AfxGetApp()->WriteProfileString("Settings", "LastServer", "data.example");
  EXPECT_EQ(Mgr().GetTradeServerPath(server, path, 1, 1), 0);  // both texts are needed
  AfxGetApp()->WriteProfileString("Settings", "LastPath", "/qov");
  EXPECT_EQ(Mgr().GetTradeServerPath(server, path, 1, 1), 1);
  EXPECT_EQ(server, "data.example");
  EXPECT_EQ(path, "/qov");
  EXPECT_EQ(Mgr().GetTradeServerPath(server, path, 7, 0), 0);
}

TEST_F(MgrNX2QueriesTest, ServerAndPathOfAServiceAreItsConfiguredServer) {
  ASSERT_NE(Object(0), nullptr);
  std::string server, path;
  EXPECT_TRUE(Mgr().GetServerAndPath(server, path, "CFG1", FALSE));
  EXPECT_EQ(server, "trade.cfg.example");
  EXPECT_EQ(path, "/tr");
  // Without an active service the first one answers.
  EXPECT_TRUE(Mgr().GetServerAndPath(server, path, "", FALSE));
  EXPECT_EQ(server, "trade.cfg.example");
  // A service without a server record, or one not known: the registry only when allowed.
  AfxGetApp()->WriteProfileString("Settings", "LastServer", "data.example");
  AfxGetApp()->WriteProfileString("Settings", "LastPath", "/qov");
  for (const char* id : {"RUVO", "NONE"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(Mgr().GetServerAndPath(server, path, id, FALSE));
    EXPECT_TRUE(Mgr().GetServerAndPath(server, path, id, TRUE));
    EXPECT_EQ(server, "data.example");
    EXPECT_EQ(path, "/qov");
  }
}

TEST_F(MgrNX2QueriesTest, LoginExtraValueLosesItsTags) {
  std::string value = "untouched";
  EXPECT_EQ(Mgr().GetLoginExtraValue("Broker", value), 0);  // no extra text
  EXPECT_EQ(value, "untouched");

  ASSERT_TRUE(QOVSetExtra("<Root><Broker>9A95</Broker><Flag/><Other>x</Other></Root>"));
  EXPECT_EQ(Mgr().GetLoginExtraValue("Broker", value), 1);
  EXPECT_EQ(value, "9A95");
  // An empty element is there, with an empty value.
  EXPECT_EQ(Mgr().GetLoginExtraValue("Flag", value), 1);
  EXPECT_EQ(value, "");
  EXPECT_EQ(Mgr().GetLoginExtraValue("Missing", value), 0);
  EXPECT_EQ(Mgr().GetLoginExtraValue("", value), 0);
}

TEST_F(MgrNX2QueriesTest, WebLoginUrlOfTheFirstAccountOpensInTheProgramsBrowser) {
  std::string url;
  CTestTSObject* object = Object(0);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(Mgr().GetWebLoginUrl(url), 0);  // no account yet

  NXP_ACCOUNT_RECORD account{};
  account.nAccType = 1;
  std::strcpy(account.szAccount, "9A95-1234567");
  ASSERT_EQ(object->AddAccount(&account), S_OK);
  ASSERT_EQ(Mgr().GetWebLoginUrl(url), 1);
  // The account-number login's trade id is its account number.
  EXPECT_EQ(url, "ohttps/halpac://web.cfg.example/login?TradeID=123&Account=9A95-1234567");
}

TEST_F(MgrNX2QueriesTest, SchemeOfTheProgramsBrowserReplacesAWebScheme) {
  struct Case {
    const char* path;
    const char* url;
  };
  const Case cases[] = {
      {"https://w.example/a", "ohttps/halpac://w.example/a?TradeID=T&Account=A"},
      {"http://w.example/a", "ohttp/halpac://w.example/a?TradeID=T&Account=A"},
      {"ftp://w.example/a", "ftp://w.example/a?TradeID=T&Account=A"},
      {"", "?TradeID=T&Account=A"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CMgrNX2::MakeWebLoginUrl(c.path, "T", "A"), c.url) << c.path;
}

}  // namespace

namespace {

// In an edition that logs in through the trading service the data-service login goes where the
// trading service points.
TEST_F(MgrNX2QueriesTest, TradeLoginEditionLogsInToTheTradingServicesServer) {
  ASSERT_NE(Object(0), nullptr);
  ASSERT_NE(Object(1), nullptr);
  m_app.m_strEdition = "TradeLogin";
  CMgrQov* qov = GetMgrQov();
  ASSERT_NE(qov, nullptr);
  qov->HandleConn("U1", "pw", nullptr, "CFG1");
  CWinApp* app = AfxGetApp();
  EXPECT_EQ(app->GetProfileString("Settings", "LastServer", ""), "trade.cfg.example");
  EXPECT_EQ(app->GetProfileString("Settings", "LastPath", ""), "/tr");

  // A service without a server of its own keeps the last one.
  app->WriteProfileString("Settings", "LastServer", "data.example");
  app->WriteProfileString("Settings", "LastPath", "/qov");
  qov->HandleConn("U1", "pw", nullptr, "RUVO");
  EXPECT_EQ(app->GetProfileString("Settings", "LastServer", ""), "data.example");
  EXPECT_EQ(app->GetProfileString("Settings", "LastPath", ""), "/qov");
  // The program's login server is the active trading service's, the first one while none is.
  std::string address, path;
  EXPECT_TRUE(GetLoginServerAddress(address, path));
  EXPECT_EQ(address, "trade.cfg.example");
  DealMgr()->SetActService("RUVO");
  EXPECT_TRUE(GetLoginServerAddress(address, path));
  EXPECT_EQ(address, "data.example");
  m_app.m_strEdition.clear();
}

}  // namespace
