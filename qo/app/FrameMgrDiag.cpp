// The frame manager's diagnostics and the user's dialogs: the communication logs and status, the
// connection settings, the log viewer, the installed programs and the user information and
// update dialogs.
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
#include "qo/frame/LogViewerDlg.h"
#include "qo/session/ConnectSettingDlg.h"
#include "qo/session/InstalledProgram.h"
#include "win/WinApp.h"

namespace {
constexpr UINT kConnectSavedText = 47430;
}  // namespace

struct CFrameMgr::CDiagObjects {
  std::unique_ptr<CCommLogDlg> commLog[2];
  std::unique_ptr<CCommStatusDlg> commStatus;
  std::unique_ptr<CLogViewerDlg> logViewer;
  CInstalledProgramTable installed;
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
}

void CFrameMgr::DestroyDiagnosticObjects() { m_pDiag.reset(); }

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
  LoadSaveCommLog(FALSE, nKind, entries);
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
  if (RunConnectSettingDialog(this)) ShowMessageBoxId(this, kConnectSavedText, MB_OK);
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
             "Software\\" + app->m_pszRegistryKey + "\\" + app->m_pszProfileName + "\\AppList");
  if (m_hWnd) {
    CAppHost* host = GetAppHost();
    table.ScanDownloads(host ? host->GetVersionText() : std::string());
  }
}
