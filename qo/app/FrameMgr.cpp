// The frame manager's window: its creation and what it owns, the main frames and their opening,
// the message routing and the ordered tear-down.
#include "qo/app/FrameMgr.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "MVCmdSvc/MVCmdSvc.h"
#include "qo/app/AppDetail.h"
#include "qo/app/LoginFunctions.h"
#include "qo/app/QocMgr.h"
#include "qo/app/QueryObject.h"
#include "qo/app/qoApp.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/FrameCommands.h"
#include "qo/base/KELService.h"
#include "qo/base/Messages.h"
#include "qo/base/SharedUtil.h"
#include "qo/base/TimeCostLog.h"
#include "qo/base/TradeSvcSettingMgr.h"
#include "qo/document/DeferredWndList.h"
#include "qo/document/MenuRights.h"
#include "qo/services/ServerClock.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/MonitorInfo.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/VexaAppImpl.h"
#include "qo/services/VexaUSNamedPipeMgr.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/MsgHistory.h"
#include "qoCommon/QoCommon.h"
#include "qoTrade/DealMgr.h"
#include "qoUnData/Folders.h"
#include "toolkit/TrayIcon.h"
#include "win/Dialog.h"
#include "win/Frame.h"
#include "win/Geometry.h"
#include "win/Menu.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CFrameMgr, CFrameMgrHost)

namespace {
constexpr UINT kStockMgrId = 1001;
constexpr UINT kMainFrameResource = 2;
// WS_OVERLAPPEDWINDOW with the add-to-title flag.
constexpr DWORD kMainFrameStyle = 0x00CF8000;
constexpr int kTooManyFramesError = 35002;
constexpr UINT kTooManyFramesText = 35006;
using app::detail::kAppTitleText;
constexpr UINT kNotLoggedInText = 60110;
constexpr UINT kOwnedNoticeText = 41302;
constexpr UINT kCommLogFirstText = 37487;
// The commands a new main frame runs for the open kinds 2 and 3.
constexpr UINT kOpenKind2Command = 6464;
constexpr UINT kOpenKind3Command = 6463;
}  // namespace

CWnd* const CFrameMgr::kBusyMark = CFrameMgrHost::BusyMark();

CFrameMgr::CFrameMgr()
    : m_pModalDialog(kBusyMark), m_pHostObject(std::make_unique<CVexaAppImpl>()) {}

CFrameMgr::~CFrameMgr() {
  if (m_hWnd) {
    // Deleted with its window still up: the tear-down runs, without deleting us twice.
    m_bAutoDelete = FALSE;
    DestroyWindow();
  }
}

BOOL CFrameMgr::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CWnd::PreCreateWindow(cs)) return FALSE;
  // The class a second start looks for.
  cs.lpszClass = g_strFrameMgrClass.c_str();
  return TRUE;
}

BOOL CFrameMgr::Init(int nExtraFrames) {
  CTimeCostLog cost("CFrameMgr::Init");
  m_nExtraFrames = nExtraFrames;
  if (!CreateEx(0, g_strFrameMgrClass.c_str(), "", 0, CRect(0, 0, 0, 0), nullptr, 0)) return FALSE;
  m_pDeferredWnds = std::make_unique<CDeferredWndList>();
  if (!CreateOwnedObjects()) return FALSE;
  if (!GetQocMgr()->InitPos(this)) return FALSE;
  InsertTradeServiceMenus();
  StartCommandService();
  if (g_pStockMgr && (!g_pStockMgr->Create(this, kStockMgrId) || !g_pStockMgr->InitData()))
    return FALSE;
  // The main frames build their menus from the user's rights: without them there is no program.
  if (!GetMenuRights()->Load()) return FALSE;
  // Written as "VerType" at the end, whatever the registry held.
  m_nSaveSettingByAccount = 1;
  // The account-notice window, the dialog bar, the hot keys and the cloud synchronisation have
  // no form here yet.
  if (!InitTradingModel()) return FALSE;
  InitCompanionLink();
  // Plug-in table, hot keys, popups, history scheduler.
  if (!InitPeriphery()) return FALSE;
  StartPumpTimer();
  StartDailyResetTimer();
  return TRUE;
}

BOOL CFrameMgr::CreateOwnedObjects() {
  GetLoginInfo()->SerializeRegistry(1);
  // The menu bar "QOC Menu" (menu 2000) whose first popup is the tray menu; it loads on first
  // use (GetTrayMenu).
  CreateDiagnosticObjects();
  LoadSetupItems(FALSE);
  // The message history dialog (its report grid costs a start some milliseconds) is made when
  // it is first shown; messages before that have no dialog to go to either way. Its folder of
  // message records is there from the start.
  EnsureMsgRecFolder();
  const std::string first = win::LoadStringText(kCommLogFirstText);
  AddCommLog(1, first.c_str(), 0);
  AddCommLog(0, first.c_str(), 0);
  return TRUE;
}

BOOL CFrameMgr::OpenMainWindow(int nKind, int nArg) {
  if (!m_hWnd || m_bClosing) return FALSE;
  CMonitorInfo* monitors = GetMonitorInfo();
  const int monitorCount = monitors ? monitors->GetCount() : 1;
  const int n = std::max(1, monitorCount + m_nExtraFrames);
  const int open = static_cast<int>(m_arrMainFrames.size());
  if (open >= 2 * n) {
    _qoSetErrCode(kTooManyFramesError);
    char text[512];
    std::snprintf(text, sizeof(text), win::LoadStringText(kTooManyFramesText).c_str(), 2,
                  win::LoadStringText(kAppTitleText).c_str());
    ShowFrameMessage(text, this, MB_OK);
    return FALSE;
  }
  int toOpen = 1;
  if (nKind == 0) {
    toOpen = n - open;
    if (m_nStartFrameLimit != 0 && m_nStartFrameLimit < toOpen) toOpen = m_nStartFrameLimit;
  }
  for (int i = 0; i < toOpen; ++i) {
    auto* frame = new CMainFrame;
    frame->SetFrameIndex(GetFreeFrameNumber());
    if (!frame->LoadFrame(kMainFrameResource, kMainFrameStyle, nullptr, nullptr)) {
      // A failed frame deleted itself with its window.
      return FALSE;
    }
    m_arrMainFrames.push_back(frame);
    frame->SetOpenRequest(nKind, nArg);
    if (m_bDeferFirstPages) frame->DeferFirstPage();
    // Restores the saved window state and shows the frame.
    frame->InitialShow(nKind, nullptr);
    if (nKind == 2) frame->SendMessage(WM_COMMAND, kOpenKind2Command, 0);
    if (nKind == 3) frame->SendMessage(WM_COMMAND, kOpenKind3Command, 0);
    if (GetKELServiceMode() != 0)
      QoLog().Write(QOLOG_INFO, "CFrameMgr: the report-service page is not available");
  }
  CWnd* front =
      nKind != 0 && !m_arrMainFrames.empty() ? m_arrMainFrames.back() : GetOwnerMainFrame(nullptr);
  ForceForegroundWindow(front);
  // The account-notice dialog comes with the first main frame; at the start, once the login
  // dialog is up (nothing reaches it before the login).
  if (m_bDeferFirstPages && !m_pActReportDlg)
    m_bActReportDlgDue = TRUE;
  else
    CreateActReportDialog();
  return TRUE;
}

void CFrameMgr::AwaitLoginForPendingPages() {
  if (!SetTimer(kPendingPagesTimer, kPendingPagesMs, nullptr)) OpenPendingPages();
}

void CFrameMgr::OpenPendingPages() {
  m_bDeferFirstPages = FALSE;
  KillTimer(kPendingPagesTimer);
  if (m_bClosing) return;
  CreateDueActReportDialog();
  // A copy: building a page may open or close frames.
  const std::vector<CMainFrame*> frames = m_arrMainFrames;
  for (CMainFrame* frame : frames)
    if (std::find(m_arrMainFrames.begin(), m_arrMainFrames.end(), frame) != m_arrMainFrames.end())
      frame->OpenPendingPage();
  if (QOVIsLogin()) RunPendingStartRequest();
}

int CFrameMgr::GetFreeFrameNumber() const {
  for (int number = 1;; ++number) {
    bool used = false;
    for (CMainFrame* frame : m_arrMainFrames)
      if (frame->GetFrameIndex() == number) used = true;
    if (!used) return number;
  }
}

BOOL CFrameMgr::RemoveMainFrame(CMainFrameHost* pFrame) {
  auto it = std::find(m_arrMainFrames.begin(), m_arrMainFrames.end(), pFrame);
  if (it == m_arrMainFrames.end()) return FALSE;
  m_arrMainFrames.erase(it);
  if (m_arrMainFrames.empty())
    OnLastFrameRemoved();
  else
    RebindMiniWindow(static_cast<CMainFrame*>(pFrame));
  return TRUE;
}

std::string CFrameMgr::GetLoginStateText() const {
  CMgrQov* qov = GetMgrQov();
  if (qov && qov->GetState() != CMgrQov::kNotConnected) return GetLoginInfo()->Name();
  return win::LoadStringText(kNotLoggedInText);
}

BOOL CFrameMgr::BroadcastToMainFrames(UINT message, WPARAM wParam, LPARAM lParam,
                                      BOOL bOnlyWhenReady) {
  if (bOnlyWhenReady) {
    CqoApp* app = GetQoApp();
    if (!app || !app->IsAppInitReady()) return FALSE;
  }
  if (m_arrMainFrames.empty()) return FALSE;
  // A frame may close while it handles the message: the copy keeps the walk valid.
  const std::vector<CMainFrame*> frames = m_arrMainFrames;
  for (CMainFrame* frame : frames)
    if (frame->GetSafeHwnd()) frame->SendMessage(message, wParam, lParam);
  return TRUE;
}

BOOL CFrameMgr::SendToFirstVisibleFrame(UINT message, WPARAM wParam, LPARAM lParam) {
  CqoApp* app = GetQoApp();
  if (!app || !app->IsAppInitReady()) return FALSE;
  for (CMainFrame* frame : m_arrMainFrames) {
    if (!frame->GetSafeHwnd() || frame->IsIconic()) continue;
    frame->SendMessage(message, wParam, lParam);
    return TRUE;
  }
  return FALSE;
}

BOOL CFrameMgr::ShowModelessDialog(CDialog* pDlg, UINT nTemplateId) {
  if (!pDlg) return FALSE;
  if (!pDlg->GetSafeHwnd() && !pDlg->Create(nTemplateId, this)) return FALSE;
  if (pDlg->IsIconic())
    pDlg->ShowWindow(SW_RESTORE);
  else
    pDlg->ShowWindow(SW_SHOW);
  ForceForegroundWindow(pDlg);
  return TRUE;
}

void ForceForegroundWindow(CWnd* pWnd) {
  // The desktop here has no per-thread input queues to attach.
  if (pWnd) BringWindowToFront(pWnd->GetSafeHwnd());
}

void ShowControlBarWithFocus(CFrameWnd* pFrame, CControlBar* pBar, BOOL bShow) {
  if (!pFrame || !pBar) return;
  pFrame->ShowControlBar(pBar, bShow, FALSE);
  if (bShow && pBar->GetSafeHwnd()) pBar->SetFocus();
}

BOOL CFrameMgr::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case QOC_EXIT:
      OnExitCommand();
      return TRUE;
    case QOC_LOGIN:
    case QOC_LOGOUT: {
      CDialogNestGuard guard;
      if (!guard.CanProceed(GetOwnerMainFrame(nullptr))) return TRUE;
      // Busy: a tray click while the login runs does nothing.
      CWnd* previous = m_pModalDialog;
      m_pModalDialog = kBusyMark;
      ToggleLogin(0);
      if (m_pModalDialog == kBusyMark) m_pModalDialog = previous == kBusyMark ? nullptr : previous;
      // The start's pages, if the dialog did not wait long enough to build them.
      OpenPendingPages();
      return TRUE;
    }
    case QOC_UID_DIALOG: {
      CWnd* owner = GetOwnerMainFrame(nullptr);
      ShozOvudoUidDialog(DealMgr()->GetActServiceTSID(), owner ? owner : this);
      return TRUE;
    }
    default:
      if (OnTrayCommand(LOWORD(wParam))) return TRUE;
      if (GetMgrNX()->OnServiceMenuCommand(LOWORD(wParam))) return TRUE;
      break;
  }
  return CWnd::OnCommand(wParam, lParam);
}

CMainFrame* CFrameMgr::GetMainFrame(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_arrMainFrames.size())) return nullptr;
  return m_arrMainFrames[nIndex];
}

CMainFrameHost* CFrameMgr::GetMainFrameHost(int nIndex) const { return GetMainFrame(nIndex); }

void CFrameMgr::StartDialogBar() {}

void CFrameMgr::OnDestroy() {
  {
    CTimeCostLog cost("CFrameMgr::OnDestroy");
    DestroyDiagnosticObjects();
    TermPeripheryFirst();
    m_pHostObject->Shutdown();
    DestroyMsgHistoryDialog();
    StopPerformanceQuery();
    StopPumpTimer();
    StopDailyResetTimer();
    MVCmdSvr::mvCmdSvcDisconnect();
    MVCmdSvr::mvCmdSvcFini();
    RemoveTrayIcons();
    // Main frames still open go first: they lean on the hub and the managers ended below.
    m_bClosing = TRUE;
    while (!m_arrMainFrames.empty()) {
      CMainFrame* frame = m_arrMainFrames.back();
      if (!frame->GetSafeHwnd() || !frame->DestroyWindow()) RemoveMainFrame(frame);
    }
    // The HTML controls the closed windows handed over, now that no frame is left to show them.
    if (m_pDeferredWnds) m_pDeferredWnds->DisposeAll();
    GetMenuRights()->Clear();
    TermTradingModel();
    if (g_pStockMgr) {
      g_pStockMgr->Term();
      delete g_pStockMgr;
      g_pStockMgr = nullptr;
    }
    if (CWinApp* app = AfxGetApp())
      app->WriteProfileInt("Settings", "VerType", m_nSaveSettingByAccount);
    if (CqoApp* app = GetQoApp())
      app->QocTerm(this);
    else
      GetQocMgr()->Term();
    EndSymbolAlerts();
    m_pNamedPipeMgr.reset();
    TermPeripheryLast();
  }
  CWnd::OnDestroy();
}

void CFrameMgr::PostNcDestroy() {
  if (CqoApp* app = GetQoApp()) app->ForgetFrameMgr(this);
  if (m_bAutoDelete) delete this;
}

BOOL CFrameMgr::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (OnPeripheryMessage(message, wParam, lParam, pResult)) return TRUE;
  if (OnTradeMessage(message, wParam, lParam, pResult)) return TRUE;
  switch (message) {
    case WM_ENTERIDLE:
      // A main frame's modal dialog waits for the user.
      if (!m_bClosing) CreateDueActReportDialog();
      *pResult = 0;
      return TRUE;
    case QOM_SHELL_COMMAND:
      *pResult = OnShellCommand(wParam, lParam);
      return TRUE;
    case QOM_OPEN_MAIN_WINDOW:
      *pResult = OnOpenMainWindowRequest(wParam, lParam);
      return TRUE;
    case QOM_WEB_LOGIN_HOOK:
      *pResult = OnWebLoginHook(wParam, lParam);
      return TRUE;
    case QOM_FRAME_CLOSED:
      *pResult = OnFrameClosed(wParam, lParam);
      return TRUE;
    case QOM_SERVICE_OFFLINE:
      *pResult = OnServiceOffline(wParam, lParam);
      return TRUE;
    case QOM_SERVER_CLOCK:
      *pResult = OnServerClock(wParam, lParam);
      return TRUE;
    case QOM_TRAY_NOTIFY:
      *pResult = OnTrayNotify(wParam, lParam);
      return TRUE;
    case QOM_SHOW_TRAY_MENU:
      *pResult = OnShowTrayMenu(wParam, lParam);
      return TRUE;
    case QOM_SHOW_OWNED_NOTICE:
      ShowMessageBox(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),
                     win::LoadStringText(kOwnedNoticeText).c_str(), MB_OK);
      *pResult = 1;
      return TRUE;
    case WM_INITMENUPOPUP:
      OnTrayMenuInit(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));
      *pResult = 0;
      return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

CFrameMgr* GetFrameMgr() {
  CqoApp* app = GetQoApp();
  return app ? app->GetFrameMgrObject() : nullptr;
}
