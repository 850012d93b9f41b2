/*
 * Gives the frame manager's optional services a harmless base behaviour: do nothing, or answer
 * with a neutral value such as FALSE, 0, null or an empty text. Many also write an info line to
 * the program log naming the service. An implementation that overrides one replaces both the
 * answer and the log line, so callers must be ready for the neutral answers.
 */
#include "qo/base/FrameMgrHost.h"

#include "qo/base/AppLog.h"

// Supplies the run-time class that DECLARE_DYNAMIC declares, for IsKindOf checks. It does not
// allow creation by name, which suits a class with pure virtual methods.
IMPLEMENT_DYNAMIC(CFrameMgrHost, CWnd)

namespace {

void LogNotAvailable(const char* what) {
  // The text goes to a %s, so it must be a valid string and not null.
  QoLog().Write(QOLOG_INFO, "CFrameMgr: %s is not available", what);
}

}  // namespace

void CFrameMgrHost::SetConnectionState(int, const char*) {}

std::time_t CFrameMgrHost::GetDataTime(int) { return 0; }

// Drops the line without logging, whereas ShowCommLog reports itself.
BOOL CFrameMgrHost::AddCommLog(int, const char*, int) { return FALSE; }

BOOL CFrameMgrHost::ShowCommLog(int) {
  LogNotAvailable("the communication-log dialog");
  return FALSE;
}

void CFrameMgrHost::SetCloudLoginState(int) {}

// Agrees with ShowNoticePopup below, which shows nothing here, so there is no popup to close.
BOOL CFrameMgrHost::IsNoticePopupClosed() const { return TRUE; }

void CFrameMgrHost::CloseNoticePopup() {}

BOOL CFrameMgrHost::ShowNoticePopup(int, const std::string&, const std::string&, const std::string&,
                                    UINT) {
  LogNotAvailable("the notice popup");
  return FALSE;
}

void CFrameMgrHost::ShowSystemMessageDialog(const std::string&) {
  LogNotAvailable("the system-message dialog");
}

void CFrameMgrHost::CheckUpdates() { LogNotAvailable("the update check"); }

void CFrameMgrHost::ShowUpdateRequired() { LogNotAvailable("the update-required dialog"); }

void CFrameMgrHost::ShowUpdates(int) { LogNotAvailable("the update dialog"); }

void CFrameMgrHost::ShowCompanionSetup() { LogNotAvailable("the companion setup dialog"); }

BOOL CFrameMgrHost::ShowStartMessage(const std::string&) { return FALSE; }

std::string CFrameMgrHost::GetStateText(int) const { return std::string(); }

void CFrameMgrHost::SetHistScheduleText(const std::string&) {
  LogNotAvailable("the history-schedule dialog");
}

void CFrameMgrHost::HandleCommaList(const std::string&) {
  LogNotAvailable("the comma-list setting");
}

void CFrameMgrHost::ApplyActReportOptions(const std::string&) {
  LogNotAvailable("the active-report options");
}

// The password itself is never logged.
void CFrameMgrHost::ApplyNewPassword(const std::string&) {
  LogNotAvailable("the password change from the service");
}

void CFrameMgrHost::RefreshStatus() {}

// Callers have to test for null before using the table.
CInstalledProgramTable* CFrameMgrHost::GetInstalledProgramTable() const { return nullptr; }

BOOL CFrameMgrHost::AddHistoryMessages(std::vector<std::unique_ptr<CHistoryMessage>>&) {
  // The vector is not touched, so the caller still owns its messages.
  return FALSE;
}

int CFrameMgrHost::ShowPopupLogout(const char*) { return 0; }

void CFrameMgrHost::SetWarningTexts(int, int, int) {}

void CFrameMgrHost::ShowWarningPopup() {}

void CFrameMgrHost::ShowWarningBanner() {}

void CFrameMgrHost::OnTradeStateChanged(const std::string&, int) {}

void CFrameMgrHost::RefreshTradeBars() {}

// The dialog is neither created nor shown, and nothing is logged.
BOOL CFrameMgrHost::ShowModelessDialog(CDialog*, UINT) { return FALSE; }

BOOL CFrameMgrHost::OpenMainWindow(int, int) {
  LogNotAvailable("opening another main window");
  return FALSE;
}

BOOL CFrameMgrHost::OpenQuickTrade() {
  LogNotAvailable("the quick-trade view");
  return FALSE;
}

BOOL CFrameMgrHost::OpenQuickTradeFor(const std::string&, int) {
  LogNotAvailable("the quick-trade window");
  return FALSE;
}

void CFrameMgrHost::ShowToolDialog(CWnd*) { LogNotAvailable("the tool dialog"); }

int CFrameMgrHost::ToggleMiniTrade(CWnd*, int) {
  LogNotAvailable("the mini trade window");
  return 0;
}

int CFrameMgrHost::ShowMiniTradeForOrder(COrder*, CWnd*) {
  // Logs the same text as ToggleMiniTrade, so the log does not tell which call was made. The order
  // is not touched.
  LogNotAvailable("the mini trade window");
  return 0;
}

void CFrameMgrHost::RunListItem(const std::string& paneName, const std::string&, CWnd*) {
  // Names the pane alone; the item's key, a user id, stays out of the log.
  QoLog().Write(QOLOG_INFO, "CFrameMgr: the user-id item of pane %s is not available",
                paneName.c_str());
}

void CFrameMgrHost::RunDockPaneCommand(const std::string& paneName, CWnd*) {
  QoLog().Write(QOLOG_INFO, "CFrameMgr: the trade command of pane %s is not available",
                paneName.c_str());
}

void CFrameMgrHost::SwitchTradeUid(const std::string& serviceId, const std::string&, int) {
  // Logs the service but not the UID asked for.
  QoLog().Write(QOLOG_INFO, "CFrameMgr: the UID switch of service %s is not available",
                serviceId.c_str());
}
