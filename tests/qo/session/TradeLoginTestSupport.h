#pragma once
// What the trade login tests share: windows around the trade login that record what they were
// asked, a frame manager window whose current modal dialog a test chooses, and a fixture with the
// trade-service manager on the test connector (services RUVO, NONE without an object, CFG3 with
// a configuration) and an account-number login in the login record.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "SessionTestSupport.h"
#include "platform/NXProxy2/TestConnector.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/QocMgr.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppLog.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/TradeLoginUi.h"
#include "qo/session/TradeMessageDlg.h"
#include "qo/session/UidMgr.h"
#include "qoTrade/DealMgr.h"
#include "support/FileText.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Types.h"

class CRecordingTradeLoginUi : public ITradeLoginUi {
 public:
  // The dialog's own login, when the test gives one; else it is cancelled.
  int RunTradeLoginDlg(int nIndex, ITSConfig*) override {
    dialogs.push_back(nIndex);
    return runDialog ? runDialog(nIndex) : 0;
  }
  int RunReLoginDlg(ITSConfig* pConfig, const std::string& serviceId) override {
    reLogins.push_back(serviceId + (pConfig ? "" : " (no configuration)"));
    return reLoginResult;
  }
  void RunFirstTradeDataDlg() override { ++firstTradeData; }
  // Answers with the scripted passwords, one per prompt; cancelled when they run out.
  int PromptUidPassword(const std::string& uid, std::string& password) override {
    prompts.push_back(uid);
    if (passwords.empty()) return 0;
    password = passwords.front();
    passwords.erase(passwords.begin());
    return 1;
  }
  void HandleForceUpdate(const std::string& info) override { forceUpdates.push_back(info); }
  void OpenForceUpdateDlg() override { ++forceUpdateDlgs; }
  void ShowMessage(CWnd*, const std::string& text) override { messages.push_back(text); }
  void ShowPopupLogout(const std::string& text) override { popups.push_back(text); }
  void RefreshTradePanes() override { ++refreshes; }
  void OpenUrlInBrowser(const std::string& url) override { urls.push_back(url); }
  std::string GetServiceFormatInfo(const std::string& serviceId, int nAction, int nField) override {
    return serviceId == formatService && nAction == formatAction && nField == 2 ? format
                                                                                : std::string();
  }

  int RunChangePasswordDlg(int, const std::string& uid, int bFromNotice,
                           std::string& newPassword) override {
    passwordDialogs.push_back(uid + (bFromNotice ? " (notice)" : ""));
    if (passwordResult == IDOK) newPassword = newPasswordGiven;
    return passwordResult;
  }
  int RunCACheckDlg(const std::string& serviceId) override {
    caChecks.push_back(serviceId);
    return IDOK;
  }
  void RunSettleRemindDlg() override { ++settleReminders; }
  BOOL ShowTradeMessage(CTradeMessageDlg* pDlg) override {
    tradeMessages.push_back(pDlg ? pDlg->GetMessageText() : std::string());
    return TRUE;
  }
  void LogoutSession(int nReason) override { logouts.push_back(nReason); }
  void NotifyTradeState(const std::string& serviceId, int nState) override {
    tradeStates.push_back(serviceId + ":" + std::to_string(nState));
  }

  std::vector<int> dialogs;
  std::vector<std::string> reLogins, prompts, passwords, forceUpdates, messages, popups, urls;
  std::vector<std::string> passwordDialogs, caChecks, tradeMessages, tradeStates;
  std::vector<int> logouts;
  int passwordResult = IDCANCEL;
  std::string newPasswordGiven;
  int settleReminders = 0;
  std::function<int(int)> runDialog;
  int reLoginResult = 0;
  int forceUpdateDlgs = 0;
  int firstTradeData = 0;
  int refreshes = 0;
  std::string formatService, format;
  int formatAction = 0;
};

// The program's own windows for the trade login dialog; the windows a connected service opens
// afterwards (first trade data, settlement reminder, certificate check) are only counted.
class CDialogTradeLoginUi : public CDefaultTradeLoginUi {
 public:
  void RunFirstTradeDataDlg() override { ++firstTradeData; }
  void RunSettleRemindDlg() override { ++settleReminders; }
  int RunCACheckDlg(const std::string& serviceId) override {
    caChecks.push_back(serviceId);
    return IDOK;
  }
  int firstTradeData = 0;
  int settleReminders = 0;
  std::vector<std::string> caChecks;
};

// A frame manager window without the program's start-up behind it; its modal dialog is the one
// the test sets (null at first).
class CLoginTestFrameMgr : public CFrameMgr {
 public:
  CWnd* GetModalDialog() const override { return m_pDialog; }
  void ShowUpdateRequired() override { ++m_nUpdateRequired; }
  BOOL CreateHidden() { return CreateEx(0, "", "", 0, CRect(0, 0, 0, 0), nullptr, 0); }

  CWnd* m_pDialog = nullptr;
  int m_nUpdateRequired = 0;

 protected:
  // Nothing of the program's to end here, and the test owns the object.
  void OnDestroy() override { CWnd::OnDestroy(); }
  void PostNcDestroy() override {}
};

inline constexpr char kTradePassword[] = "pw-Secret1";

// The application with the edition and the initialisation report a test chooses.
class CTradeTestApp : public CqoApp {
 public:
  const std::string& GetEditionLoginText() const override { return m_strEdition; }
  BOOL IsAppInitReady() const override { return m_bInitReady; }

  std::string m_strEdition;  // non-empty: the trade-login edition
  BOOL m_bInitReady = TRUE;
};

class CTradeLoginFixture : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(UseProgramIdentity(m_app));
    m_logDir = QoTestScratch() / "MgrNXLoginLog";
    std::filesystem::remove_all(m_logDir);
    ASSERT_TRUE(QoLog().Open(m_logDir.string().c_str(), "Qo", "QO", FALSE, TRUE));
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 100, 100));
    ASSERT_TRUE(m_frameMgr.CreateHidden());
    m_app.SetFrameMgrObject(&m_frameMgr);

    const auto path = QoTestScratch() / "NXProxy2.ini";
    std::ofstream(path) << ProxySettings();
    NXPSetSettingsFile(path.string().c_str());
    int goOn = 0;
    ASSERT_TRUE(Mgr().InitPre(&goOn));
    ASSERT_TRUE(Mgr().InitPos(&m_parent));
    Mgr().SetTradeLoginUi(&m_ui);
    // The UID collection lives as long as the process: start each test without UIDs.
    GetUidMgrArray().ClearTradeService("RUVO", TRUE);
    Uids()->m_strMainUid.clear();
    Uids()->m_strCurrentUid.clear();

    // An account-number login: branch B, account 123, serial -9.
    CTradeLoginSetting& s = Setting();
    s.m_nTradeMethod = 2;
    s.m_strTradeBID = "B";
    s.m_strTradeIVACNO = "123";
    s.m_strLoginSerial = "-9";
    s.m_strTradePWD = kTradePassword;
  }
  void TearDown() override {
    DealMgr()->SetActService("");
    Mgr().SetTradeLoginUi(nullptr);
    Mgr().TermPre();
    Mgr().TermPos();
    NXPSetSettingsFile(nullptr);
    QoLog().Close();
    m_app.SetFrameMgrObject(nullptr);
    m_frameMgr.DestroyWindow();
    m_parent.DestroyWindow();
    AfxSetResourceHandle(nullptr);
  }

  // The proxy's settings: the test connector's services unless a test serves another.
  virtual std::string ProxySettings() {
    return "[Proxy]\nConnector=tsTestConnector\n[Services]\nCount=3\n"
           "[Service1]\nID=RUVO\nName=Ruvo\n[Service2]\nID=NONE\nName=Refused\n"
           "[Service3]\nID=CFG3\nName=Third\n";
  }
  CMgrNX2& Mgr() { return m_owner.MgrNX2(); }
  CTradeLoginSetting& Setting() { return GetLoginInfo()->m_tradeLoginSetting; }
  CUidMgr* Uids() { return GetUidMgrArray().FindTradeService("RUVO"); }
  // The connector's object of a service (the test connector hands out CTestTSObject).
  CTestTSObject* Object(int index = 0) {
    if (!Mgr().GetTradeServiceAt(index)->InitTSObject(Mgr().GetRequestTracker())) return nullptr;
    return static_cast<CTestTSObject*>(Mgr().GetTSObject(index));
  }
  template <class T>
  T Sent(CTestTSObject* object, size_t i) {
    std::lock_guard<std::mutex> g(object->m_lock);
    T record;
    std::memset(&record, 0, sizeof record);
    if (i < object->m_records.size() && object->m_records[i].size() == sizeof record)
      std::memcpy(&record, object->m_records[i].data(), sizeof record);
    return record;
  }
  std::string LogText() { return ReadFolder(m_logDir); }

  CTradeTestApp m_app;
  CQocMgr m_owner;
  CRecordingWnd m_parent{"frame"};
  CLoginTestFrameMgr m_frameMgr;
  CRecordingTradeLoginUi m_ui;
  std::filesystem::path m_logDir;
};
