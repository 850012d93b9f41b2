#pragma once
// Shared set-up of the data-service session tests: a clean "Qozu" profile, the version
// resources, a reset login service with demo accounts, a parent frame, and both start and
// stop phases of the login manager and the quote engine.

#include <string>
#include <utility>
#include <vector>

#include "SessionTestSupport.h"
#include "QOVObj/AccountFile.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/app/QocMgr.h"
#include "qo/app/qoApp.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrQov.h"
#include "qo/session/QovLoginUi.h"
#include "support/UiTest.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/Registry.h"

// The program's application object; a test may put a frame manager of its own in place.
class CSessionFixtureApp : public CqoApp {
 public:
  CFrameMgrHost* GetFrameMgrHost() const override {
    return m_pFrameMgr ? m_pFrameMgr : CqoApp::GetFrameMgrHost();
  }
  // Non-empty: an edition that logs in through the trading service.
  const std::string& GetEditionLoginText() const override {
    return m_strEditionLogin.empty() ? CqoApp::GetEditionLoginText() : m_strEditionLogin;
  }
  CFrameMgrHost* m_pFrameMgr = nullptr;  // not owned
  std::string m_strEditionLogin;
};

// A login UI whose login dialog is cancelled at once and whose logout popups are kept.
class CPopupUi : public IQovLoginUi {
 public:
  int RunLoginDialog(CWnd*, const std::string&, const std::string&, const std::string&,
                     int* pResultCode) override {
    if (pResultCode) *pResultCode = 0;
    return IDCANCEL;
  }
  void ShowPopupLogout(const std::string& text) override { m_popups.push_back(text); }
  int RunPasswordDialog(const std::string&, std::string&) override { return IDCANCEL; }

  std::vector<std::string> m_popups;
};

class SessionFixture : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\Qozu");
    ASSERT_NO_FATAL_FAILURE(UseProgramIdentity(m_app));
    QOVFini();
    QOVSetConnState(0);

    CQovAccountFile accounts;
    ASSERT_TRUE(accounts.Load());
    const std::vector<std::string> names = Accounts();
    for (const auto& name : names) accounts.Remove(name);
    for (const auto& name : names)
      ASSERT_TRUE(accounts.Add(name, "s3cret!", CQovAccountFile::kMinIterations));
    for (const auto& name : LockedAccounts()) ASSERT_TRUE(accounts.SetLocked(name, true));
    ASSERT_TRUE(accounts.Save());

    ASSERT_NO_FATAL_FAILURE(SetUpBeforeUi());
    SetQovLoginUi(LoginUi());
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 100, 100));
  }
  void TearDown() override {
    if (m_bEngine) GetMgrMv()->TermPre();
    Mgr()->TermPre();
    Mgr()->TermPos();
    if (m_bEngine) GetMgrMv()->TermPos();
    SetQovLoginUi(nullptr);
    m_parent.DestroyWindow();
    TearDownAfterUi();
    AfxSetResourceHandle(nullptr);
  }

  // Accounts (password "s3cret!") made afresh in the service's account file.
  virtual std::vector<std::string> Accounts() const { return {"demo"}; }
  // Those of Accounts() the service refuses as locked.
  virtual std::vector<std::string> LockedAccounts() const { return {}; }
  // The login UI installed for the test.
  virtual IQovLoginUi* LoginUi() = 0;
  // Extra set-up before the UI is installed, and its undoing after the frame is gone.
  virtual void SetUpBeforeUi() {}
  virtual void TearDownAfterUi() {}

  CMgrQov* Mgr() { return &m_owner.MgrQov(); }

  // Both start phases with the given login servers ("host/path", primary).
  void Start(const std::vector<std::pair<std::string, int>>& servers = {{"localhost/qovsvr", 1}}) {
    int goOn = 1;
    ASSERT_TRUE(Mgr()->InitPre(&goOn));
    for (const auto& [hostPath, primary] : servers)
      QOVAddIP(hostPath.c_str(), hostPath.c_str(), "", primary);
    ASSERT_TRUE(Mgr()->InitPos(&m_parent));
    // The quote engine starts as at start-up, second in phase order.
    ASSERT_TRUE(GetMgrMv()->InitPre(&goOn));
    ASSERT_TRUE(GetMgrMv()->InitPos(&m_parent));
    m_bEngine = true;
  }

  CSessionFixtureApp m_app;
  CQocMgr m_owner;
  CRecordingWnd m_parent{"frame"};
  bool m_bEngine = false;
};
