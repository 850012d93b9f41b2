// The frame manager's diagnostics and the user's dialogs: the communication logs and status, the
// connection settings, the log viewer, the installed programs and the user information and
// update dialogs.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "qo/app/CommLog.h"
#include "qo/app/CommLogDlg.h"
#include "qo/app/CommStatusDlg.h"
#include "qo/app/FrameMgr.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/FrameCommands.h"
#include "qo/frame/LogViewerDlg.h"
#include "qo/session/ConnectSettingDlg.h"
#include "qo/app/LoginFunctions.h"
#include "qo/base/SharedUtil.h"
#include "qo/session/InstalledProgram.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "qo/session/UserInfoDlg.h"
#include "qo/session/UserVerDlg.h"
#include "win/WinApp.h"

namespace {
constexpr UINT kConnectSavedText = 47430;
constexpr UINT kUpdatesFoundText = 37033;
constexpr UINT kUpdatePageText = 37036;
constexpr UINT kUpgradeLinkText = 37039;
constexpr int kUpgradeLinkCommand = 6623;  // + the level
constexpr int kUpgradeTopLevel = 2;
constexpr int kUpgradePopupKind = 1;
// What cannot be done on this system, with what it was.
constexpr UINT kFileNotAvailableText = 37480;
}  // namespace

// Named, not anonymous: the frame manager's diagnostics objects hold one.
namespace framemgr_diag {
// The update dialogs start installers through the frame manager.
class CFrameMgrInstallers : public IInstallerStarter {
 public:
  explicit CFrameMgrInstallers(CFrameMgr* pFrameMgr) : m_pFrameMgr(pFrameMgr) {}
  BOOL RunDownloadedInstaller(const std::string& path, BOOL bConfirm, CWnd* pOwner) override {
    return m_pFrameMgr->RunDownloadedInstaller(path, bConfirm,
                                               pOwner ? pOwner->GetSafeHwnd() : nullptr);
  }
  BOOL RunCompanionInstaller(const std::string& path, BOOL bConfirm, CWnd* pOwner) override {
    return m_pFrameMgr->RunCompanionInstaller(path, bConfirm,
                                              pOwner ? pOwner->GetSafeHwnd() : nullptr);
  }

 private:
  CFrameMgr* m_pFrameMgr;
};
}  // namespace framemgr_diag
using framemgr_diag::CFrameMgrInstallers;

struct CFrameMgr::CDiagObjects {
  std::unique_ptr<CCommLogDlg> commLog[2];
  std::unique_ptr<CCommStatusDlg> commStatus;
  std::unique_ptr<CLogViewerDlg> logViewer;
  CInstalledProgramTable installed;
  std::unique_ptr<CFrameMgrInstallers> installers;
  std::unique_ptr<CUserInfoDlg> userInfo;
  std::unique_ptr<CSetupProgressDlg> setupProgress;
};

void CFrameMgr::CDiagObjectsDeleter::operator()(CDiagObjects* p) const { delete p; }

void CFrameMgr::CreateDiagnosticObjects() {
  if (m_pDiag) return;
  m_pDiag.reset(new CDiagObjects);
  EnsureCommLogFolder();
  m_pDiag->commLog[0] = std::make_unique<CCommLogDlg>(0, this);
  m_pDiag->commLog[1] = std::make_unique<CCommLogDlg>(1, this);
  m_pDiag->commStatus = std::make_unique<CCommStatusDlg>(this);
  m_pDiag->logViewer = std::make_unique<CLogViewerDlg>(this);
  m_pDiag->installers = std::make_unique<CFrameMgrInstallers>(this);
  m_pDiag->userInfo =
      std::make_unique<CUserInfoDlg>(&m_pDiag->installed, m_pDiag->installers.get(), this);
  m_pDiag->setupProgress = std::make_unique<CSetupProgressDlg>(this);
}

void CFrameMgr::DestroyDiagnosticObjects() {
  // The last entries are in their files before the frame manager goes.
  if (m_pDiag) FlushCommLog();
  m_pDiag.reset();
}

void CFrameMgr::DestroyDiagnosticWindows() {
  if (!m_pDiag) return;
  for (CWnd* dlg :
       std::initializer_list<CWnd*>{m_pDiag->userInfo.get(), m_pDiag->setupProgress.get(),
                                    m_pDiag->logViewer.get(), m_pDiag->commStatus.get()})
    if (dlg && dlg->GetSafeHwnd()) dlg->DestroyWindow();
}

void CFrameMgr::DestroyCommLogWindow(int nKind) {
  CCommLogDlg* dlg = GetCommLogDlg(nKind);
  if (dlg && dlg->GetSafeHwnd()) dlg->DestroyWindow();
}

// ---- Communication logs ----

CCommLogDlg* CFrameMgr::GetCommLogDlg(int nKind) const {
  return m_pDiag ? m_pDiag->commLog[nKind == 1 ? 1 : 0].get() : nullptr;
}

BOOL CFrameMgr::AddCommLog(int nKind, const char* text, int nValue) {
  CCommLogEntries entries;
  auto entry = std::make_unique<CCommLogEntry>();
  entry->m_nKind = nKind;
  entry->m_time = CTime::GetCurrentTime();
  entry->m_strDesc = text ? text : "";
  entry->m_nValue = nValue;
  entries.push_back(std::move(entry));
  // The writer thread appends it: the UI thread does not wait for the file.
  QueueCommLogEntries(nKind, entries);
  // A window that is not made yet reads the day's file when it is; the entry is freed here.
  if (CCommLogDlg* dlg = GetCommLogDlg(nKind)) dlg->AddEntries(entries);
  return TRUE;
}

BOOL CFrameMgr::ShowCommLog(int nKind) {
  return ShowModelessDialog(GetCommLogDlg(nKind), CCommLogDlg::IDD);
}

// ---- Communication status ----

CCommStatusDlg* CFrameMgr::GetCommStatusDlg() const {
  return m_pDiag ? m_pDiag->commStatus.get() : nullptr;
}

BOOL CFrameMgr::ShowCommStatus() {
  CCommStatusDlg* dlg = GetCommStatusDlg();
  if (!dlg) return FALSE;
  // The state kept while the window was not made shows at once.
  if (!dlg->GetSafeHwnd() && m_nCommState != 0)
    dlg->SetConnectionState(m_nCommState, GetStateText(m_nCommState).c_str());
  return ShowModelessDialog(dlg, CCommStatusDlg::IDD);
}

void CFrameMgr::UpdateCommStatus(int nState) { ShowCommState(nState); }

// ---- Connection settings ----

void CFrameMgr::RunConnectSettings() {
  CDialogNestGuard guard;
  if (!guard.CanProceed(GetOwnerMainFrame(nullptr))) return;
  // The dialog names the first of the login service's servers: its name, else its host.
  std::string server;
  CMgrQov* qov = GetMgrQov();
  if (qov && qov->GetServerCount() > 0) {
    // The manager hands out the chosen record only: choose the first, then restore.
    const int saved = qov->GetSelectedServer();
    QOV_SERVERINFO record{};
    qov->SetSelectedServer(0);
    const BOOL ok = qov->GetCurrentServerRecord(record);
    qov->SetSelectedServer(saved);
    if (ok) {
      server.assign(record.szName, strnlen(record.szName, sizeof record.szName));
      if (server.empty())
        server.assign(record.szHost, strnlen(record.szHost, sizeof record.szHost));
    }
  }
  if (RunConnectSettingDialog(this, server)) ShowMessageBoxId(this, kConnectSavedText, MB_OK);
}

// ---- Log viewer ----

CLogViewerDlg* CFrameMgr::GetLogViewerDlg() const {
  return m_pDiag ? m_pDiag->logViewer.get() : nullptr;
}

BOOL CFrameMgr::ShowLogViewer() {
  return ShowModelessDialog(GetLogViewerDlg(), CLogViewerDlg::IDD);
}

// ---- Installed programs ----

CInstalledProgramTable* CFrameMgr::GetInstalledProgramTable() const {
  return m_pDiag ? &m_pDiag->installed : nullptr;
}

void CFrameMgr::LoadSetupItems(BOOL) {
  CreateDiagnosticObjects();
  CInstalledProgramTable& table = m_pDiag->installed;
  table.RemoveAll();
  CWinApp* app = AfxGetApp();
  if (!app) return;
  table.Load(FALSE,
             CInstalledProgramTable::MakeKeyPath(app->m_pszRegistryKey, app->m_pszProfileName));
  if (m_hWnd) table.ScanDownloads();
}

// ---- The user information dialog and the updates ----

CUserInfoDlg* CFrameMgr::GetUserInfoDlg() const {
  return m_pDiag ? m_pDiag->userInfo.get() : nullptr;
}

CSetupProgressDlg* CFrameMgr::GetSetupProgressDlg() const {
  return m_pDiag ? m_pDiag->setupProgress.get() : nullptr;
}

BOOL CFrameMgr::ShowUserInfo() {
  CUserInfoDlg* dlg = GetUserInfoDlg();
  if (!ShowModelessDialog(dlg, CUserInfoDlg::IDD)) return FALSE;
  dlg->RefreshUserName();
  return TRUE;
}

void CFrameMgr::ShowUpdateDialog(int nMode) {
  CUserInfoDlg* dlg = GetUserInfoDlg();
  if (!ShowModelessDialog(dlg, CUserInfoDlg::IDD)) return;
  dlg->SetPendingCommand(nMode);
  PostMessage(WM_COMMAND, QOC_USER_DIALOG, 0);
}

BOOL CFrameMgr::RecordVersionOffer(const std::string& name, const std::string& version,
                                   const std::string& note, const std::string& url) {
  CInstalledProgram* entry = m_pDiag ? m_pDiag->installed.FindByName(name) : nullptr;
  if (!entry || entry->m_nShow <= 0) return FALSE;
  int equal = 0;
  const BOOL newer = IsNewerVersion(version, entry->m_update.strVersion, &equal);
  if (!newer && !equal) return FALSE;
  // The previous download is forgotten and the offer recorded.
  entry->ClearDownload();
  entry->SetDownload(version, note, url);
  return newer;
}

void CFrameMgr::PostVersionCheckResult(int nOffered) {
  CMgrQov* qov = GetMgrQov();
  CUserInfoDlg* dlg = GetUserInfoDlg();
  if (!qov || !dlg || !dlg->GetSafeHwnd() || !qov->IsVersionCheckRequested()) return;
  qov->ClearVersionCheckRequested();
  dlg->PostMessage(QOM_APP_NOTIFY, kUserNoticeVersionCheck, nOffered ? 1 : 0);
}

int CFrameMgr::UpgradeInfoUpdate() {
  CMgrQov* qov = GetMgrQov();
  if (!qov || !m_pDiag) return 0;
  int result = 0;
  bool offered = false;
  std::string descriptions, lastVersion;
  // The link offers what the furthest download allows: 0 and 1 open the updates page, 2 runs
  // a downloaded installer.
  int level = 0;
  for (CInstalledProgram* entry : m_pDiag->installed.GetEntries()) {
    std::string version, file, url, extra;
    if (entry->m_nShow > 0 && qov->FindLatestUpdate(entry->m_strName, version, file, url, extra)) {
      offered = true;
      lastVersion = version;
      if (RecordVersionOffer(entry->m_strName, version, extra, url)) result = 1;
      if (!extra.empty()) descriptions += (descriptions.empty() ? "" : "\r\n") + extra;
    }
    level = std::max(level, std::clamp(entry->m_nDownloadState, 0, kUpgradeTopLevel));
  }
  PostVersionCheckResult(offered ? 1 : 0);
  CUserInfoDlg* dlg = GetUserInfoDlg();
  const bool dialogUp = dlg && dlg->GetSafeHwnd() && dlg->IsWindowVisible();
  if (offered && !dialogUp) {
    if (!IsNoticePopupClosed()) {
      QoLog().Write(QOLOG_TRACE, "UpgradeInfoUpdate: Another popup is not closed");
      CloseNoticePopup();
    }
    const std::string body =
        descriptions.empty()
            ? win::LoadStringText(kUpdatesFoundText) + "\r\n" + win::LoadStringText(kUpdatePageText)
            : descriptions;
    ShowNoticePopup(kUpgradePopupKind, body, lastVersion,
                    win::LoadStringText(kUpgradeLinkText + static_cast<UINT>(level)),
                    kUpgradeLinkCommand + level);
  }
  return result;
}

void CFrameMgr::ShowSetupProgressDialog() {
  CSetupProgressDlg* dlg = GetSetupProgressDlg();
  if (!ShowModelessDialog(dlg, CSetupProgressDlg::IDD)) return;
  if (dlg->GetSafeHwnd()) dlg->PostMessage(WM_COMMAND, CSetupProgressDlg::kStartCommand, 0);
}

BOOL CFrameMgr::RunDownloadedInstaller(const std::string& path, BOOL, HWND hOwner) {
  if (path.empty()) return FALSE;
  // Installers are Windows programs: nothing downloaded is ever run here.
  QoLog().Write(QOLOG_INFO,
                "CFrameMgr::RunDownloadedInstaller: running an installer is not available: %s",
                path.c_str());
  CWnd* owner = hOwner ? CWnd::FromHandle(hOwner) : nullptr;
  ShowFrameMessage(FormatResourceText(kFileNotAvailableText, path).c_str(), owner ? owner : this,
                   MB_OK);
  return FALSE;
}

BOOL CFrameMgr::RunCompanionInstaller(const std::string& path, BOOL, HWND hOwner) {
  // The companion program has no form on this system either.
  if (path.empty()) return FALSE;
  QoLog().Write(QOLOG_INFO,
                "CFrameMgr::RunCompanionInstaller: the companion program is not available: %s",
                path.c_str());
  CWnd* owner = hOwner ? CWnd::FromHandle(hOwner) : nullptr;
  ShowFrameMessage(FormatResourceText(kFileNotAvailableText, path).c_str(), owner ? owner : this,
                   MB_OK);
  return FALSE;
}
