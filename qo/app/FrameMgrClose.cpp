// Closing: the exit command, close-all, the last main frame, the frame manager's own WM_CLOSE and
// the offline logout; the keeper of the frame manager's current modal dialog.
#include <string>
#include <vector>

#include "MVCmdSvc/MVCmdSvc.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/LoginFunctions.h"
#include "qo/app/QocMgr.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/TimeCostLog.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/MonitorInfo.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/LoginUi.h"
#include "qo/session/MgrQov.h"
#include "qo/services/VexaUSNamedPipeMgr.h"
#include "toolkit/TrayIcon.h"
#include "win/Dialog.h"
#include "win/Module.h"
#include "win/WndEnum.h"

namespace {
constexpr UINT kExitQuestion = 37181;
constexpr UINT kExitLogoutQuestion = 37182;
constexpr UINT kOfflineDefaultText = 37224;
constexpr UINT kCommLogLastText = 37488;

struct CWindowSearch {
  const CWnd* pWanted = nullptr;
  BOOL bFound = FALSE;
  HWND hFirstActive = nullptr;  // the first enabled and visible one
};

BOOL FindLiveWindow(HWND hWnd, LPARAM lParam) {
  auto* search = reinterpret_cast<CWindowSearch*>(lParam);
  if (CWnd::FromHandlePermanent(hWnd) != search->pWanted) return TRUE;
  search->bFound = TRUE;
  return FALSE;
}

BOOL FindFirstActive(HWND hWnd, LPARAM lParam) {
  if (!::IsWindowVisible(hWnd) || !::IsWindowEnabled(hWnd)) return TRUE;
  reinterpret_cast<CWindowSearch*>(lParam)->hFirstActive = hWnd;
  return FALSE;
}

// The pointer is compared with the program's windows, never followed, so a dialog that has
// gone answers FALSE instead of faulting.
BOOL IsLiveTopLevel(const CWnd* pWnd) {
  CWindowSearch search;
  search.pWanted = pWnd;
  EnumWindows(&FindLiveWindow, reinterpret_cast<LPARAM>(&search));
  return search.bFound;
}
}  // namespace

// ---- Exit and close-all ----

void CFrameMgr::OnExitCommand() {
  CqoApp* app = GetQoApp();
  if (!app || app->GetQuietExitText().empty()) {
    const UINT question =
        (QOVApCount("") <= 1 && m_arrMainFrames.empty()) ? kExitLogoutQuestion : kExitQuestion;
    if (ShowFrameMessage(win::LoadStringText(question).c_str(), nullptr, 0x124) == IDNO) return;
  }
  CloseAll();
}

void CFrameMgr::CloseAll() {
  m_bClosingAll = TRUE;
  CMonitorInfo* monitors = GetMonitorInfo();
  const int count = static_cast<int>(m_arrMainFrames.size());
  const int monitorCount = monitors ? monitors->GetCount() : 1;
  if (CWinApp* app = AfxGetApp())
    app->WriteProfileInt("Settings", "LastMonitorOpened", count == monitorCount ? 0 : count);
  if (m_pNamedPipeMgr) m_pNamedPipeMgr->closevexaus();
  if (m_arrMainFrames.empty()) {
    OnLastFrameRemoved();
    return;
  }
  m_nClosingFrames = count;
  // From the last to the first; the first by post, so this call returns before it goes.
  const std::vector<CMainFrame*> frames = m_arrMainFrames;
  for (size_t i = frames.size(); i-- > 1;) frames[i]->SendMessage(WM_CLOSE);
  frames[0]->PostMessage(WM_CLOSE);
}

LRESULT CFrameMgr::OnFrameClosed(WPARAM, LPARAM) {
  if (m_nClosingFrames > 0 && --m_nClosingFrames == 0) m_bClosingAll = FALSE;
  return 1;
}

void CFrameMgr::OnLastFrameRemoved() {
  if (QOVApCount("") <= 1) {
    m_bClosing = TRUE;
    MVCmdSvr::mvCmdSvcDisconnect();
    // Posted: the last frame calls here from its own destruction, which ends first.
    PostMessage(WM_CLOSE);
    return;
  }
  // Other applications of the login service run: after close-all this one leaves the service
  // and ends once the service lets it; a frame closed alone keeps the frame manager and its tray.
  if (m_bClosingAll) GetMgrQov()->StartAppPoll();
}

// ---- WM_CLOSE, WM_SYSCOMMAND ----

void CFrameMgr::OnSysCommand(UINT, LPARAM) {}

void CFrameMgr::CancelModalDialog() {
  CWindowSearch search;
  EnumWindows(&FindFirstActive, reinterpret_cast<LPARAM>(&search));
  if (search.hFirstActive) ::SendMessage(search.hFirstActive, WM_COMMAND, IDCANCEL, 0);
}

void CFrameMgr::OnClose() {
  CTimeCostLog cost("CFrameMgr::OnClose");
  if (m_pTrayIcon) m_pTrayIcon->RemoveIcon();
  if (m_pTradeTrayIcon) m_pTradeTrayIcon->RemoveIcon();
  if (m_pModalDialog) CancelModalDialog();
  // The popups and the owned windows go before the closing splash and the logout, so that none
  // is left on the screen to take a click while the program logs out. What the trading model or
  // the managers still reach during the logout keeps its object until OnDestroy.
  DestroyActReportPopups();
  DestroyPopups();
  DestroyDiagnosticWindows();
  DestroyHistScheduleDialog();
  DestroyMsgHistoryDialog();
  DestroyTradeWindows();
  const std::string last = win::LoadStringText(kCommLogLastText);
  AddCommLog(1, last.c_str(), 0);
  DestroyCommLogWindow(1);
  AddCommLog(0, last.c_str(), 0);
  DestroyCommLogWindow(0);
  CqoApp* app = GetQoApp();
  if (app && app->ReadIniInt("App", "ShowSplash", 1) == 1) GetQocMgr()->ShowSplash(TRUE);
  if (IsLoggedIn()) Logout(1);
  GetLoginInfo()->SerializeRegistry(0);
  CWnd::OnClose();
}

// ---- Offline logout ----

LRESULT CFrameMgr::OnServiceOffline(WPARAM, LPARAM) {
  QoLog().Write(QOLOG_WARNING, "Do Offline logout\n");
  std::string text;
  GetMgrQov()->GetQovLastError(text);
  if (text.empty()) text = win::LoadStringText(kOfflineDefaultText);
  if (GetLoginState() != 0) Logout(1);
  ShowPopupLogout(text.c_str());
  return 1;
}

// ---- The modal-dialog keeper ----

INT_PTR CFrameMgr::DoModalDialog(CDialog* pDlg) {
  if (!pDlg) {
    m_pModalDialog = nullptr;
    return 1;
  }
  // A dialog run from inside another one hands the keeper back to the outer one after it.
  CWnd* previous = m_pModalDialog;
  m_pModalDialog = pDlg;
  SetForegroundWindow();
  SetActiveWindow();
  const INT_PTR result = pDlg->DoModal();
  m_pModalDialog = previous == pDlg ? nullptr : previous;
  return result;
}

BOOL CFrameMgr::IsLoginDialogModal(BOOL bActivate) {
  CWnd* modal = m_pModalDialog;
  if (!modal || modal == kBusyMark || !IsLiveTopLevel(modal)) return FALSE;
  // The trade web login and the derivatives trade login dialogs are not built yet.
  if (!IsLoginDialog(modal)) return FALSE;
  if (bActivate) ForceForegroundWindow(modal);
  return TRUE;
}
