// The frame manager's alert commands: the alert library's setup dialog over the user's data
// folder, where what the user keeps is stored, and its history, which is not available yet; the
// alert-history setting handed to the library when symbol alerts start.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AppTestSupport.h"
#include "QoAlert/AlertSetupDlg.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppLog.h"
#include "qo/base/FrameCommands.h"
#include "qo/document/UserFolders.h"
#include "qo/services/SysParam.h"
#include "qo/services/VexaAppImpl.h"
#include "qo/session/MgrAlert.h"
#include "qo/session/SessionHost.h"
#include "support/DialogDriver.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// Sends the alert commands to a hidden frame manager and checks what reaches the disk, the user
// and the alert manager. Dialogs and message boxes are modal, so each test sets up a script with
// the answers before it sends the command. The user folders, system parameters and alert manager
// are shared by the whole process: SetUp points the folders at the test's installation, and the
// last test puts back the parameters it changes.
class CAlertSetupFrameMgr : public CFrameMgr {
 public:
  BOOL CreateHidden() {
    return CreateEx(0, g_strFrameMgrClass.c_str(), "", 0, CRect(0, 0, 0, 0), nullptr, 0);
  }

 protected:
  // Skips the frame manager's own handling of its destruction, so ending a test runs just the
  // window's part.
  void OnDestroy() override { CWnd::OnDestroy(); }
};

class FrameMgrAlertSetup : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    HMODULE resources = LoadLibrary("qoVersion.dll");
    ASSERT_NE(resources, nullptr);
    AfxSetResourceHandle(resources);
    ASSERT_TRUE(QoLog().Open(LogFolder().string().c_str(), "Qo", "QO", FALSE, TRUE));
    // The setup dialog stores its conditions below this root, so it has to be set before a command
    // is sent.
    ASSERT_TRUE(GetUserFolders()->SetRootFromModule(nullptr));
    app = std::make_unique<CqoApp>();
    frame = std::make_unique<CAlertSetupFrameMgr>();
    app->SetFrameMgrObject(frame.get());
    ASSERT_TRUE(frame->CreateHidden());
    frame->DoModalDialog(nullptr);
  }
  void TearDown() override {
    // Unregistered first, so the application holds no pointer to a frame manager that is being
    // destroyed.
    app->SetFrameMgrObject(nullptr);
    frame.reset();
    app.reset();
    QoLog().Close();
    AfxSetResourceHandle(nullptr);
    AppTest::TearDown();
  }

  std::unique_ptr<CqoApp> app;
  std::unique_ptr<CAlertSetupFrameMgr> frame;
};

TEST_F(FrameMgrAlertSetup, TheCommandOpensTheAlertLibrarysDialogAndStoresWhatItKeeps) {
  // Runs inside the dialog while SendMessage waits below. Add turns the two typed fields into a
  // condition, and the returned IDOK closes the dialog.
  dlgdrive::CDialogScript<CAlertSetupDlg> script([](CAlertSetupDlg& d) {
    dlgdrive::Type(d, CAlertSetupDlg::kSymbolId, "2330.TW");
    dlgdrive::Type(d, CAlertSetupDlg::kValueId, "600");
    dlgdrive::Press(d, CAlertSetupDlg::kAddId);
    return IDOK;
  });
  frame->SendMessage(WM_COMMAND, QOC_ALERT_SETUP, 0);
  EXPECT_EQ(script.Dialogs(), 1);
  // A fresh manager that reads the folder shows the condition was written to disk, not just kept
  // in memory.
  CQoAlertMgr stored;
  ASSERT_TRUE(stored.LoadAlertSettings(GetUserFolders()->GetDataFolder()));
  ASSERT_EQ(stored.GetAlertConditions().size(), 1u);
  EXPECT_EQ(stored.GetAlertConditions()[0].symbol, "2330.TW");
  EXPECT_EQ(stored.GetAlertConditions()[0].value, "600");
  // The busy mark is gone once the dialog closed.
  EXPECT_EQ(frame->GetModalDialog(), nullptr);
}

TEST_F(FrameMgrAlertSetup, TheAlertHistorySaysItIsNotAvailableYet) {
  win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
  frame->SendMessage(WM_COMMAND, QOC_ALERT_HISTORY, 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].kind, win::ModalKind::MessageBox);
  EXPECT_EQ(script.Requests()[0].text, "警示記錄功能尚未提供。");
}

TEST_F(FrameMgrAlertSetup, SymbolAlertsStartWithTheAlertHistorySettingOfTheSystemParameters) {
  CSysParam* params = GetSysParam();
  ASSERT_NE(params, nullptr);
  const int saved = params->GetAlertHistDlgShow();
  const std::string savedFolder = params->GetDataFolder();
  const std::filesystem::path folder = m_install / "alerthist";
  std::filesystem::create_directories(folder);
  // Each save of the setting writes SysParam.xml into the data folder, so the test moves it to a
  // folder of its own first.
  params->SetDataFolder(folder.string());
  // Without the host object's alert manager nothing starts and nothing is handed over.
  GetAlertMgr()->SetAlertHistSys(FALSE);
  params->SetAlertHistDlgShowAndSave(TRUE);
  EXPECT_FALSE(frame->InitSymbolAlerts());
  EXPECT_FALSE(GetAlertMgr()->GetAlertHistSys());
  CVexaService alertService;
  frame->GetHostObject()->SetService(CVexaAppImpl::SERVICE_ALERT_MGR, &alertService);
  for (const BOOL show : {TRUE, FALSE}) {
    params->SetAlertHistDlgShowAndSave(show);
    // Starts from the opposite value, so the final comparison can't pass unless InitSymbolAlerts
    // hands the setting over: for TRUE the manager is at FALSE before the call.
    GetAlertMgr()->SetAlertHistSys(!show);
    EXPECT_TRUE(frame->InitSymbolAlerts());
    EXPECT_EQ(GetAlertMgr()->GetAlertHistSys(), show);
  }
  // The service is a local object, so the host must let go of it before the test returns.
  frame->GetHostObject()->SetService(CVexaAppImpl::SERVICE_ALERT_MGR, nullptr);
  // Restored while the folder is still the test's, because this call saves too; the other way
  // round it would write into the original folder.
  params->SetAlertHistDlgShowAndSave(saved);
  params->SetDataFolder(savedFolder);
  EXPECT_TRUE(std::filesystem::exists(folder / "SysParam.xml"));
}

}  // namespace
