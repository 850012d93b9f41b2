// When the trade login may start at all, and what a login takes over besides the accounts: the
// user-action gate (frame manager window, an open login dialog, a connected service), a request
// that cannot be sent, the trading date, and the agreement address of the active service.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TradeLoginTestSupport.h"
#include "qo/session/LoginDlg.h"
#include "win/Dialog.h"
#include "win/Module.h"

namespace {

class MgrNXLoginGateTest : public CTradeLoginFixture {};

TEST_F(MgrNXLoginGateTest, UserActionLoginStartsOnlyWithAFrameMgrAndNoLoginDialogOpen) {
  CLoginDlg loginDlg;
  CDialog otherDlg;
  struct Case {
    const char* name;
    bool frameMgr;
    CWnd* modal;
    bool starts;  // it goes on to the service's configuration (none here: message 37060)
  };
  const Case cases[] = {
      {"no frame manager", false, nullptr, false},
      {"data-service login dialog open", true, &loginDlg, false},
      {"nothing open", true, nullptr, true},
      {"another dialog open", true, &otherDlg, true},
      {"frame manager busy without a dialog", true, CFrameMgr::kBusyMark, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_ui.messages.clear();
    m_app.SetFrameMgrObject(c.frameMgr ? &m_frameMgr : nullptr);
    m_frameMgr.m_pDialog = c.modal;
    EXPECT_EQ(Mgr().DoTradeConnect(0, 0), 0);
    EXPECT_EQ(m_ui.messages.size(), c.starts ? 1u : 0u);
    EXPECT_TRUE(m_ui.dialogs.empty());
  }
  m_frameMgr.m_pDialog = nullptr;
  m_app.SetFrameMgrObject(&m_frameMgr);

  // A frame manager object whose window is gone counts as none.
  CLoginTestFrameMgr closed;
  m_app.SetFrameMgrObject(&closed);
  m_ui.messages.clear();
  EXPECT_EQ(Mgr().DoTradeConnect(0, 0), 0);
  EXPECT_TRUE(m_ui.messages.empty());
  m_app.SetFrameMgrObject(&m_frameMgr);
}

TEST_F(MgrNXLoginGateTest, RequestThatCannotBeSentIsAnInternalFailure) {
  CTestTSObject* object = Object();
  ASSERT_NE(object, nullptr);
  // Without the tracker's notification the proxy refuses to send.
  Mgr().GetRequestTracker().Fini();
  const std::string notSent = win::LoadStringText(37063);
  ASSERT_FALSE(notSent.empty());
  struct Case {
    const char* where;
    std::function<int()> login;
  };
  const Case cases[] = {
      {"HandleConn", [&] { return Mgr().HandleConn(0, &Mgr(), 1, -1, -1); }},
      {"HandleConnUID", [&] { return Mgr().HandleConnUID("RUVO", "U2", "pw-U2", nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(c.login(), 0);
    EXPECT_NE(Mgr().GetLastError(), notSent);
    EXPECT_NE(Mgr().GetLastError().find("MgrNX2Login.cpp:"), std::string::npos);
    EXPECT_NE(LogText().find(std::string("CMgrNX::") + c.where + "() Call fail.-1"),
              std::string::npos);
  }
  EXPECT_EQ(object->Asked(), 0u);
}

TEST_F(MgrNXLoginGateTest, LoginTakesTheTradingDateOver) {
  CTestTSObject* object = Object();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(Mgr().GetTradeServiceAt(0)->GetTradingDate(), "");
  object->m_tradeDate = "20261217";
  ASSERT_EQ(Mgr().DoTradeConnect(0, 1), 1);
  EXPECT_EQ(Mgr().GetTradeServiceAt(0)->GetTradingDate(), "20261217");
  EXPECT_NE(LogText().find("Handle Trade Date..."), std::string::npos);

  object->m_tradeDate = "20261218";
  ASSERT_EQ(Mgr().HandleConn(0, &Mgr(), 0, -1, -1), 1);
  EXPECT_EQ(Mgr().GetTradeServiceAt(0)->GetTradingDate(), "20261218");
}

TEST_F(MgrNXLoginGateTest, AgreementAddressComesFromTheActiveServicesSetting) {
  m_ui.formatService = "CFG3";
  m_ui.formatAction = 9002;
  m_ui.format = "https://broker.example/agree?id=%s&guid=%s&n=%d%n";
  struct Case {
    const char* active;
    const char* url;
  };
  const Case cases[] = {
      // The setting's other placeholders stay as they are.
      {"CFG3", "https://broker.example/agree?id=A100&guid=G-1&n=%d%n"},
      {"RUVO", "/Member/agree/tradeDefault.asp?IDNO=A100&GUID=G-1"},
      {"", "/Member/agree/tradeDefault.asp?IDNO=A100&GUID=G-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active);
    m_ui.urls.clear();
    DealMgr()->SetActService(c.active);
    Mgr().OpenAgreementPages({{"A100", "key###G-1"}, {"A200", "no guid"}});
    ASSERT_EQ(m_ui.urls.size(), 1u);
    EXPECT_NE(m_ui.urls[0].find(c.url), std::string::npos) << m_ui.urls[0];
  }
  // Only the agreement action's address field counts.
  m_ui.formatAction = 12010;
  m_ui.urls.clear();
  DealMgr()->SetActService("CFG3");
  Mgr().OpenAgreementPages({{"A100", "key###G-1"}});
  ASSERT_EQ(m_ui.urls.size(), 1u);
  EXPECT_NE(m_ui.urls[0].find("/Member/agree/tradeDefault.asp?IDNO=A100"), std::string::npos);
}

}  // namespace
