#pragma once
// The trading service of the view tests: the trading proxy over the broker connector with the
// shipped connector configuration, the service's accounts as the test gives them, and, when a
// test queries, the loopback broker the configuration is pointed at (logged in through the
// trading model, as the program does).

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BrokerSecrets.h"
#include "BrokerServer.h"
#include "NXProxy2/NXProxy2.h"
#include "qoTrade/DealMgr.h"
#include "support/ProxySettings.h"
#include "support/TestEnv.h"
#include "support/TradeLogin.h"
#include "support/UiTest.h"

class CViewTradeService {
 public:
  static constexpr const char* kService = "RUVO";
  static constexpr const char* kLoginId = "A987654321";
  static constexpr const char* kPassword = "Pw-Secret-77";

  // The proxy and the service's object; with a broker, the broker too and the trade login.
  // Call under ASSERT_NO_FATAL_FAILURE.
  void Start(bool withBroker, tsbroker::CBrokerOptions options = {},
             const std::string& serviceSettings = std::string()) {
    ASSERT_TRUE(m_proxyWnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    if (withBroker) {
      std::string error;
      ASSERT_TRUE(tsbroker::LoadBrokerSecrets(QO_SHIPPED_TS_CONFIG, &m_secrets, &error)) << error;
      m_broker = std::make_unique<tsbroker::CBrokerServer>(m_secrets, options);
      ASSERT_TRUE(m_broker->Start(&error)) << error;
    }
    UseConnectorSettings(QO_SHIPPED_TS_CONFIG, "views-", kService, m_broker ? m_broker->Port() : 0,
                         serviceSettings);
    ASSERT_EQ(NXPInit(m_proxyWnd.GetSafeHwnd(), "svc", 1), 1);
    ASSERT_EQ(NXPGetTSObject(kService, &m_object, nullptr), 1);
    ASSERT_NE(m_object, nullptr);
    if (withBroker) {
      ASSERT_NO_FATAL_FAILURE(LogIn());
    }
  }

  // The service's accounts (each with the password) in the connection state; the trading model
  // takes them over, as after a trade login.
  void SetAccounts(const std::vector<NXP_ACCOUNT_RECORD>& accounts, int state = 2,
                   const std::string& password = kPassword) {
    m_object->ClearAccounts();
    for (NXP_ACCOUNT_RECORD a : accounts) {
      std::strncpy(a.szPassword, password.c_str(), sizeof a.szPassword - 1);
      m_object->AddAccount(&a);
      std::memset(&a, 0, sizeof a);
    }
    m_object->SetState(state);
    ASSERT_TRUE(DealMgr()->UpdateAccount(kService, 0));
    DealMgr()->SetActService(kService);
  }

  void Stop() {
    DealMgr()->Term();
    // The broker first: a post still waiting for it then ends, and the proxy can let go.
    if (m_broker) m_broker->Stop();
    if (m_object) m_object->Release();
    m_object = nullptr;
    NXPFini();
    NXPSetSettingsFile(nullptr);
    m_proxyWnd.DestroyWindow();
  }

  tsbroker::CBrokerServer& Broker() { return *m_broker; }

  // The order the broker tests place for the login account: a buy of 2330 at 600 (2 lots unless
  // told).
  static tsbroker::CBrokerOrderRequest BuyOrder(const std::string& lots = "2") {
    tsbroker::CBrokerOrderRequest order;
    order.account = kLoginId;
    order.tradeType = "0";
    order.orderType = "0";
    order.side = "B";
    order.stockId = "2330";
    order.quantity = lots;
    order.priceType = "0";
    order.price = "600";
    order.cond = "R";
    return order;
  }
  ITSObject* Object() { return m_object; }

 private:
  void LogIn() {
    CTradeLoginAnswer answer;
    ASSERT_NO_FATAL_FAILURE(SendTradeLogin(*DealMgr(), m_object, kLoginId, kPassword, 1, &answer));
    EXPECT_EQ(answer.login->GetLoginCode(), NXP_LOGIN_OK) << answer.login->GetDescription();
  }

  CRecordingWnd m_proxyWnd{"proxy"};
  tsbroker::CBrokerSecrets m_secrets;
  std::unique_ptr<tsbroker::CBrokerServer> m_broker;
  ITSObject* m_object = nullptr;
};
