// The program's trade login on the broker's own connector: the trade-service manager logs in
// through the proxy and the trading-server connector to the loopback broker, takes the broker's
// accounts over and logs out; neither the program's log nor the connector's logs hold the login,
// the account or the password afterwards.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "BrokerSecrets.h"
#include "BrokerServer.h"
#include "QOLog/QOLog.h"
#include "TradeLoginTestSupport.h"
#include "tsRuvo/TradeSrvLogs.h"
#include "tests/tsRuvo/ConnectorLogMarks.h"
#include "support/FileText.h"

namespace {

// The login record's user: branch B, account 123, serial -9.
constexpr char kLoginId[] = "B123-9";

class MgrNXBrokerLoginTest : public CTradeLoginFixture {
 protected:
  void SetUp() override {
    tsbroker::CBrokerSecrets secrets;
    std::string error;
    ASSERT_TRUE(tsbroker::LoadBrokerSecrets(QO_SHIPPED_TS_CONFIG, &secrets, &error)) << error;
    tsbroker::CBrokerOptions options;
    options.gzipAnswers = true;
    options.encryptAnswers = true;
    options.accounts = {{kLoginId, kTradePassword}};
    m_broker = std::make_unique<tsbroker::CBrokerServer>(secrets, options);
    ASSERT_TRUE(m_broker->Start(&error)) << error;
    std::string config = ReadAll(QO_SHIPPED_TS_CONFIG);
    config = std::regex_replace(config, std::regex("127\\.0\\.0\\.1:18450"),
                                "127.0.0.1:" + std::to_string(m_broker->Port()));
    m_config = (QoTestScratch() / "tsRuvo.xml").string();
    std::ofstream(m_config, std::ios::binary) << config;
    CTradeLoginFixture::SetUp();
  }
  void TearDown() override {
    CTradeLoginFixture::TearDown();
    NXPFini();
    if (m_broker) m_broker->Stop();
  }
  std::string ProxySettings() override {
    return "[Proxy]\nConnector=tsRuvo\nConnectorConfig=" + m_config +
           "\n[Services]\nCount=1\n[Service1]\nID=RUVO\nName=Ruvo\n";
  }

  std::unique_ptr<tsbroker::CBrokerServer> m_broker;
  std::string m_config;
};

TEST_F(MgrNXBrokerLoginTest, SilentLoginTakesTheBrokersAccountsAndLogsNoSecret) {
  ASSERT_TRUE(Mgr().GetTradeServiceAt(0)->InitTSObject(Mgr().GetRequestTracker()));
  ITSObject* object = Mgr().GetTSObject(0);
  ASSERT_NE(object, nullptr);
  const CConnectorLogMarks logs;
  ASSERT_TRUE(logs.HaveFiles());

  // A refused password leaves the service disconnected with the broker's words.
  Setting().m_strTradePWD = "wrong-pw";
  EXPECT_EQ(Mgr().DoTradeConnect(0, 1), 0);
  EXPECT_EQ(Mgr().TradeConnState(0), 0);
  EXPECT_NE(Mgr().GetLastError().find("password refused"), std::string::npos)
      << Mgr().GetLastError();

  Setting().m_strTradePWD = kTradePassword;
  ASSERT_EQ(Mgr().DoTradeConnect(0, 1), 1) << Mgr().GetLastError();
  EXPECT_EQ(Mgr().TradeConnState(0), 2);
  EXPECT_EQ(Mgr().GetLastLoginCode(), NXP_LOGIN_OK);
  EXPECT_EQ(Mgr().TradeUid(0, ""), kLoginId);
  // A stock login: the stock account and the customer's emerging-stock account.
  ASSERT_EQ(object->GetAccCount(), 2);
  NXP_ACCOUNT_RECORD account;
  ASSERT_TRUE(object->GetAccount(0, &account));
  EXPECT_STREQ(account.szAccount, kLoginId);  // the loopback broker's account is its login
  ASSERT_NE(Uids(), nullptr);
  EXPECT_NE(Uids()->FindAccount(kLoginId, kLoginId), nullptr);
  EXPECT_EQ(Uids()->GetLoginState(kLoginId), 1);
  int state = -1;
  ASSERT_EQ(object->GetState(&state), S_OK);
  EXPECT_EQ(state, 2);

  // The logout goes without waiting; the service object forgets the user.
  ASSERT_EQ(Mgr().SendLogoutRequest(0), 1);
  ASSERT_TRUE(PumpUntil([&] { return object->GetState(&state) == S_OK && state == 0; }));

  const std::string program = LogText();
  const std::string general = logs.GeneralSince();
  const std::string trade = logs.TradeSince();
  EXPECT_NE(program.find("Trade UID: ***"), std::string::npos);
  EXPECT_NE(trade.find("eQueryAct.aspx"), std::string::npos);
  for (const auto& [name, log] :
       {std::pair{"program", &program}, std::pair{"general", &general}, std::pair{"trade", &trade}}) {
    SCOPED_TRACE(name);
    for (const char* secret : {kLoginId, kTradePassword, "wrong-pw"})
      EXPECT_EQ(log->find(secret), std::string::npos) << secret << "\n" << *log;
  }
}

}  // namespace
