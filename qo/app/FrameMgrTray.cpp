// The frame manager's tray icons, their state display, the tray menu and its commands.
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "qo/app/AppDetail.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/LoginFunctions.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppWnd.h"
#include "qo/base/AppLog.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/FrameCommands.h"
#include "qo/base/Messages.h"
#include "qo/base/QovCommands.h"
#include "qo/base/SharedUtil.h"
#include "qo/document/UserFolders.h"
#include "qo/frame/MainFrame.h"
#include "qo/services/StatusBar.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/session/InstalledProgram.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrAlert.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "qo/session/TradeSession.h"
#include "qo/trade/FrameTrayIcon.h"
#include "qoTrade/DealMgr.h"
#include "toolkit/TrayIcon.h"
#include "win/Menu.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/ShellNotify.h"

namespace {
using app::detail::kAppTitleText;
constexpr UINT kTrayIconId = 6688;
constexpr UINT kTrayConnectedIcon = 6687;
constexpr UINT kTrayMenuResource = 2;
constexpr char kProgramHelpFile[] = "Vexa2005.chm";
// The trading service's HTML message that names the futures password page.
constexpr int kFutPasswordMessage = 10007;
constexpr char kFutPasswordName[] = "FutChgPwdUrl";
constexpr UINT kTrayAnimation[] = {159, 160, 161, 162};
constexpr UINT kTradeIconIds[] = {7020, 7021, 7022};
constexpr UINT kTradeAnimation[] = {7023, 7024};
constexpr UINT kTradeCaptionText = 37237;
constexpr UINT kStateTexts[CFrameMgr::kTrayStates] = {37374, 37375, 37376, 37379, 37378, 37377};
constexpr UINT kConnAnimationMs = 200;
constexpr UINT kFillAnimationMs = 500;
constexpr UINT kBalloonSeconds = 10;
constexpr UINT kConnTrayUid = 1;
constexpr UINT kTradeTrayUid = 2;
// The menu bar whose first popup is the tray menu; QOC_TRADE_MENU_PLACEHOLDER marks where the
// trade services go.
constexpr UINT kMenuBarResource = 2000;
// A program's help item is its command id less this (1900 -> 1800).
constexpr UINT kItemHelpOffset = 100;
constexpr UINT kItemFailedText = 37171;
constexpr UINT kTrayNotAvailableText = 43695;
// The main frame's commands that open the symbol list and quote title editors.
constexpr UINT kMainFrameEditLists = 6410;
constexpr UINT kMainFrameEditTitles = 6411;

// A deep copy of a native popup: the tray menu keeps its own, whatever the source does later.
HMENU CopyTrayPopup(CMenu* pSource) {
  HMENU copy = ::CreatePopupMenu();
  if (!copy || !pSource) return copy;
  for (int i = 0; i < pSource->GetMenuItemCount(); ++i) {
    std::string text;
    pSource->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    const UINT state = pSource->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
    if (CMenu* sub = pSource->GetSubMenu(i)) {
      ::AppendMenu(copy, MF_POPUP, reinterpret_cast<UINT_PTR>(CopyTrayPopup(sub)), text.c_str());
    } else if (state & MF_SEPARATOR) {
      ::AppendMenu(copy, MF_SEPARATOR, 0, nullptr);
    } else {
      ::AppendMenu(copy, MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
                   pSource->GetMenuItemID(i), text.c_str());
    }
  }
  return copy;
}

void LogTrayCommandNotAvailable(UINT nID, const char* what) {
  QoLog().Write(QOLOG_INFO, "CFrameMgr: command %u (%s) not available", nID, what);
}
}  // namespace

// ---- Icons and state display ----

BOOL CFrameMgr::CreateTrayIcons() {
  const std::string title = win::LoadStringText(kAppTitleText);
  for (int i = 0; i < kTrayStates; ++i)
    m_arrTrayTips[i] = title + " - " + win::LoadStringText(kStateTexts[i]);
  auto tray = std::make_unique<CFrameTrayIcon>();
  if (!tray->Create(title.c_str(), this, kTrayIconId, kTrayMenuResource, QOC_LOGIN, QOM_TRAY_NOTIFY,
                    kConnTrayUid)) {
    QoLog().Write(QOLOG_ERROR, "CFrameMgr::CreateTrayIcons: the desktop has no notification area");
    return FALSE;
  }
  tray->SetAnimationIcons(kTrayAnimation, static_cast<int>(std::size(kTrayAnimation)));
  m_pTrayIcon = std::move(tray);
  if (IsTradeLoginEdition()) EnsureTradeIcon();
  return TRUE;
}

void CFrameMgr::EnsureTradeIcon() {
  if (m_pTradeTrayIcon) return;
  char caption[512];
  std::snprintf(caption, sizeof caption, "%s %s", win::LoadStringText(kAppTitleText).c_str(),
                win::LoadStringText(kTradeCaptionText).c_str());
  auto tray = std::make_unique<CFrameTrayIcon>();
  // A refused trade icon is no reason to stop: the program goes on without it.
  if (!tray->Create(caption, this, kTradeIconIds[0], 0, 0, QOM_TRAY_NOTIFY, kTradeTrayUid)) return;
  tray->SetAnimationIcons(kTradeAnimation, static_cast<int>(std::size(kTradeAnimation)));
  m_pTradeTrayIcon = std::move(tray);
  // The main frames' status bars show the trade icon's state from now on.
  BroadcastToMainFrames(WM_IDLEUPDATECMDUI, TRUE, 0);
}

void CFrameMgr::RemoveTrayIcons() {
  m_pTradeTrayIcon.reset();
  m_pTrayIcon.reset();
}

std::string CFrameMgr::GetStateText(int nState) const {
  if (nState < 0 || nState >= kTrayStates) return std::string();
  return win::LoadStringText(kStateTexts[nState]);
}

std::string CFrameMgr::GetCurrentStateText() const {
  CMgrQov* qov = GetMgrQov();
  return GetStateText(qov ? qov->GetState() : CMgrQov::kNotConnected);
}

void CFrameMgr::SetConnectionState(int nState, const char* text) {
  m_nConnState = nState;
  for (CMainFrame* frame : m_arrMainFrames)
    if (CStatusBar* bar = frame ? frame->GetStatusBar() : nullptr) bar->ShowSessionState(nState);
  CXTPTrayIcon* tray = m_pTrayIcon.get();
  if (tray) tray->HideBalloonTip();
  std::string logText;
  switch (nState) {
    case CMgrQov::kNotConnected:
    case CMgrQov::kLoggedIn:
    case CMgrMv::kConnected:
      if (tray) {
        tray->StopAnimation();
        tray->SetIcon(nState == CMgrQov::kNotConnected ? kTrayIconId : kTrayConnectedIcon);
      }
      if (nState == CMgrMv::kConnected) {
        GetLoginInfo()->SerializeRegistry(0);
        StartHistSchedule();
      } else {
        if (nState == CMgrQov::kNotConnected) StopHistSchedule();
        logText = GetStateText(nState);
      }
      if (nState == CMgrQov::kLoggedIn) RunPendingStartRequest();
      break;
    case CMgrQov::kLoggingIn:
    case CMgrMv::kConnecting:
      if (tray) {
        tray->StartAnimation(kConnAnimationMs);
        ShowBalloon(m_arrTrayTips[nState].c_str(), win::LoadStringText(kAppTitleText).c_str(),
                    NIIF_INFO, kBalloonSeconds);
      }
      break;
    default:
      break;
  }
  if (tray && nState >= 0 && nState < kTrayStates)
    tray->SetTooltipText(m_arrTrayTips[nState].c_str());
  UpdateCommStatus(nState);
  // The data connection's state goes to its own log only: the report log (kind 1) tells the
  // report services' connections, which a data login does not make.
  if (!logText.empty()) AddCommLog(0, logText.c_str(), 0);
  if (CDealMgr* model = DealMgr()) model->SetDataConnState(nState);
  // A main frame shows the connection in its title (the login state text).
  const std::vector<CMainFrame*> frames = m_arrMainFrames;
  for (CMainFrame* frame : frames)
    if (frame->GetSafeHwnd()) frame->OnUpdateFrameTitle(TRUE);
  char call[512];
  std::snprintf(call, sizeof call, "%d %s", nState, text ? text : "");
  QOVCall("", -1, QOV_CMD_LOGIN_STATE, call);
}

void CFrameMgr::ShowBalloon(const char* text, const char* title, DWORD dwIcon, UINT nTimeout) {
  if (m_pTrayIcon) m_pTrayIcon->ShowBalloonTip(text, title, dwIcon, nTimeout);
}

void CFrameMgr::SetTradeState(int nState, const char* text) {
  CXTPTrayIcon* tray = m_pTradeTrayIcon.get();
  if (!tray) return;
  tray->StopAnimation();
  const char* tip = text ? text : "";
  if (nState == 0) {
    tray->SetIcon(kTradeIconIds[0]);
    tray->SetTooltipText(tip);
    return;
  }
  tray->HideBalloonTip();
  tray->SetIcon(nState == 1 ? kTradeIconIds[1] : kTradeIconIds[2]);
  tray->SetTooltipText(tip);
  tray->ShowBalloonTip(tip, win::LoadStringText(kAppTitleText).c_str(), NIIF_INFO, kBalloonSeconds);
}

void CFrameMgr::StartFillNotice(const std::string& text) {
  CXTPTrayIcon* tray = m_pTradeTrayIcon.get();
  if (!tray) return;
  tray->HideBalloonTip();
  tray->StartAnimation(kFillAnimationMs);
  if (!text.empty())
    tray->ShowBalloonTip(text.c_str(), win::LoadStringText(kAppTitleText).c_str(), NIIF_INFO,
                         kBalloonSeconds);
}

void CFrameMgr::StopFillNotice() {
  if (!m_pTradeTrayIcon) return;
  m_pTradeTrayIcon->StopAnimation();
  // The trade state of the first main frame: the frames do not keep one yet, so the icon shows
  // its last state.
}

// ---- Tray notification and menu ----

LRESULT CFrameMgr::OnTrayNotify(WPARAM, LPARAM lParam) {
  const UINT mouse = LOWORD(lParam);
  if (mouse == WM_LBUTTONDBLCLK) return 1;
  if (mouse != WM_LBUTTONUP && mouse != WM_RBUTTONUP) return 0;
  CWnd* modal = m_pModalDialog;
  if (modal) {
    // A login or other modal dialog runs: it comes to the front instead of the menu.
    if (modal != kBusyMark && modal->GetSafeHwnd()) {
      modal->SetForegroundWindow();
      modal->SetFocus();
    }
    return 1;
  }
  // The application is leaving the login service: its menu would offer what is ending.
  if (CMgrQov* qov = GetMgrQov(); qov && qov->GetPollFlag() != 0) return 1;
  for (CMainFrame* frame : m_arrMainFrames)
    if (frame->GetSafeHwnd() && !frame->IsWindowEnabled()) return 1;
  if (m_pTradeTrayIcon && m_pTradeTrayIcon->IsAnimating()) {
    StopFillNotice();
    return 1;
  }
  PostMessage(QOM_SHOW_TRAY_MENU);
  return 1;
}

CMenu* CFrameMgr::GetTrayMenu() {
  if (!m_pMenuBar) {
    auto bar = std::make_unique<CMenu>();
    if (!bar->LoadMenu(kMenuBarResource)) return nullptr;
    m_pMenuBar = std::move(bar);
  }
  return m_pMenuBar->GetSubMenu(0);
}

BOOL CFrameMgr::InsertTradeServiceMenus() {
  CMenu* tray = GetTrayMenu();
  if (!tray) {
    QoLog().Write(QOLOG_ERROR, "CFrameMgr: the tray menu (menu %u) is missing", kMenuBarResource);
    return FALSE;
  }
  int pos = tray->GetMenuItemCount();
  for (int i = 0; i < tray->GetMenuItemCount(); ++i) {
    if (tray->GetMenuItemID(i) == QOC_TRADE_MENU_PLACEHOLDER) {
      pos = i;
      tray->RemoveMenu(static_cast<UINT>(i), MF_BYPOSITION);
      break;
    }
  }
  // In the trade-login edition the trade login is the program's login: no menus of their own.
  if (IsTradeLoginEdition()) return TRUE;
  CMgrNX2* nx = GetMgrNX();
  CMenu services;
  if (!nx || !services.CreatePopupMenu() || !nx->BuildTradeServiceMenu(&services)) return TRUE;
  for (int i = 0; i < services.GetMenuItemCount(); ++i) {
    CMenu* sub = services.GetSubMenu(i);
    if (!sub) continue;
    std::string caption;
    services.GetMenuString(static_cast<UINT>(i), caption, MF_BYPOSITION);
    tray->InsertMenu(static_cast<UINT>(pos++), MF_BYPOSITION | MF_POPUP,
                     reinterpret_cast<UINT_PTR>(CopyTrayPopup(sub)), caption.c_str());
  }
  return TRUE;
}

LRESULT CFrameMgr::OnShowTrayMenu(WPARAM, LPARAM) {
  CMenu* menu = GetTrayMenu();
  if (!menu) return 0;
  CPoint pt;
  CRect rc;
  // At the program's icon when its place is known, else at the mouse.
  const auto* icon = dynamic_cast<const CFrameTrayIcon*>(m_pTrayIcon.get());
  if (icon && icon->GetIconRect(rc) == 1) {
    pt = rc.TopLeft();
  } else {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    pt = CPoint(cursor.x, cursor.y);
  }
  SetForegroundWindow();
  menu->TrackPopupMenu(TPM_RIGHTBUTTON, pt.x, pt.y, this);
  // So that the menu closes when the user clicks elsewhere.
  PostMessage(WM_NULL);
  return 0;
}

HMENU CFrameMgr::CopyTrayMenu() {
  CMenu* tray = GetTrayMenu();
  if (!tray) return nullptr;
  HMENU copy = CopyTrayPopup(tray);
  if (copy) ExpandTrayHelpItem(CMenu::FromHandle(copy));
  return copy;
}

void CFrameMgr::ExpandTrayHelpItem(CMenu* pMenu) {
  for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
    if (pMenu->GetMenuItemID(i) != QOC_HELP) continue;
    std::string help;
    pMenu->GetMenuString(static_cast<UINT>(i), help, MF_BYPOSITION);
    int pos = i;
    if (CInstalledProgramTable* table = GetInstalledProgramTable()) {
      for (const CInstalledProgram* item : table->GetEntries()) {
        const UINT id = static_cast<UINT>(item->m_nCommandId) - kItemHelpOffset;
        if (id < QOC_ITEM_HELP_FIRST || id > QOC_ITEM_HELP_LAST) continue;
        const std::string caption = help + " " + item->m_strName;
        pMenu->InsertMenu(static_cast<UINT>(pos++), MF_BYPOSITION | MF_STRING, id, caption.c_str());
      }
    }
    pMenu->RemoveMenu(static_cast<UINT>(pos), MF_BYPOSITION);
    return;
  }
}

void CFrameMgr::OnTrayMenuInit(CMenu* pMenu) {
  if (!pMenu) return;
  // The help item gives way to one help item per setup and download program, once.
  ExpandTrayHelpItem(pMenu);
  for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
    const UINT id = pMenu->GetMenuItemID(i);
    if (id == 0 || id == static_cast<UINT>(-1)) continue;
    BOOL enable = TRUE;
    BOOL check = FALSE;
    if (!GetTrayCommandState(id, &enable, &check)) continue;
    pMenu->EnableMenuItem(static_cast<UINT>(i), MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
    pMenu->CheckMenuItem(static_cast<UINT>(i), MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
  }
}

BOOL CFrameMgr::GetTrayCommandState(UINT nID, BOOL* pEnable, BOOL* pCheck) {
  const BOOL loggedIn = IsLoggedIn();
  *pCheck = FALSE;
  if (nID >= QOC_TRADE_LOGIN_FIRST && nID <= QOC_TRADE_LOGOUT_LAST) {
    CMgrNX2* nx = GetMgrNX();
    const bool login = nID < QOC_TRADE_LOGOUT_FIRST;
    const int index =
        static_cast<int>(nID - (login ? QOC_TRADE_LOGIN_FIRST : QOC_TRADE_LOGOUT_FIRST));
    const bool connected = nx && nx->TradeConnState(index) != TS_NOT_CONNECTED;
    *pEnable = login ? !connected : connected;
    return TRUE;
  }
  if (nID >= QOC_ITEM_FIRST && nID <= QOC_ITEM_LAST) {
    // Enabled when the installed program exists and is shown.
    CInstalledProgramTable* table = GetInstalledProgramTable();
    CInstalledProgram* item = table ? table->Find(nID) : nullptr;
    *pEnable = item && item->m_nShow > 0;
    return TRUE;
  }
  switch (nID) {
    case QOC_QUICK_TRADE_FRAME:
      *pEnable = CanOpenQuickTradeFrame();
      return TRUE;
    case QOC_COMM_STATUS:
    case QOC_COMM_LOG:
    case QOC_COMM_LOG_TRADE:
    case QOC_CONNECT_SETTINGS:
    case QOC_EXIT:
      *pEnable = TRUE;
      return TRUE;
    case QOC_LOGIN:
      *pEnable = !loggedIn;
      return TRUE;
    case QOC_LOGOUT:
      *pEnable = loggedIn;
      return TRUE;
    case QOC_TOGGLE_POPUP:
      *pEnable = TRUE;
      *pCheck = GetLoginInfo()->m_nShowPopup != 0;
      return TRUE;
    case QOC_CHANGE_PASSWORD:
      // The automatic user (login mode 2) logs in with the installation's password: it has
      // none of its own to change.
      *pEnable = loggedIn && GetLoginInfo()->m_nAutoPro != 2;
      return TRUE;
    case QOC_REPORT_SETTINGS:
      // In the usual edition too: notices start off, and this dialog is the user's only way to
      // turn them on, so without it a fill would never show as a card there.
      *pEnable = loggedIn;
      return TRUE;
    default:
      break;
  }
  if ((nID >= QOC_USER_DIALOG && nID <= QOC_LOGGED_IN_LAST) || nID == QOC_SEND_LOG ||
      nID == QOC_ACCOUNT_ASSOC) {
    *pEnable = loggedIn;
    return TRUE;
  }
  return FALSE;
}

BOOL CFrameMgr::OnTrayCommand(UINT nID) {
  switch (nID) {
    case QOC_TOGGLE_POPUP: {
      CLoginInfo* info = GetLoginInfo();
      info->m_nShowPopup = info->m_nShowPopup ? 0 : 1;
      if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt("Settings", "ShowPopup", info->m_nShowPopup);
      return TRUE;
    }
    case QOC_SYSTEM_NOTICE:
      ShowMsgHistoryDialog();
      return TRUE;
    case QOC_QUICK_TRADE_FRAME:
      OpenQuickTradeFrame(nullptr);
      return TRUE;
    // Diagnostics and the user's dialogs (FrameMgrDiag.cpp).
    case QOC_COMM_STATUS:
      ShowCommStatus();
      return TRUE;
    case QOC_COMM_LOG:
      ShowCommLog(0);
      return TRUE;
    case QOC_COMM_LOG_TRADE:
      ShowCommLog(1);
      return TRUE;
    case QOC_CONNECT_SETTINGS:
      RunConnectSettings();
      return TRUE;
    case QOC_LOG_VIEWER:
      ShowLogViewer();
      return TRUE;
    case QOC_USER_DIALOG:
      ShowUserInfo();
      return TRUE;
    case QOC_HIST_SCHEDULE:
      ShowHistScheduleDialog();
      return TRUE;
    case QOC_EDIT_LISTS:
    case QOC_EDIT_TITLES:
    case QOC_ACCOUNT_ASSOC: {
      // The first main frame that is not minimised runs it; without one, the stock manager's
      // editors open.
      CWnd* previous = m_pModalDialog;
      m_pModalDialog = kBusyMark;
      CMainFrame* target = nullptr;
      for (CMainFrame* frame : m_arrMainFrames)
        if (frame->GetSafeHwnd() && !frame->IsIconic()) {
          target = frame;
          break;
        }
      const UINT forwarded = nID == QOC_EDIT_LISTS    ? kMainFrameEditLists
                             : nID == QOC_EDIT_TITLES ? kMainFrameEditTitles
                                                      : QOC_ACCOUNT_ASSOC;
      if (target)
        target->SendMessage(WM_COMMAND, forwarded, 0);
      else if (nID == QOC_EDIT_LISTS && g_pStockMgr)
        g_pStockMgr->DoSymbolListUI(GetSafeHwnd());
      else if (nID == QOC_EDIT_TITLES && g_pStockMgr)
        g_pStockMgr->DoTitleListUI(GetSafeHwnd());
      if (m_pModalDialog == kBusyMark) m_pModalDialog = previous == kBusyMark ? nullptr : previous;
      return TRUE;
    }
    case QOC_RELOAD_ACCELERATORS:
      BroadcastToMainFrames(WM_COMMAND, QOC_RELOAD_ACCELERATORS, 0);
      return TRUE;
    case QOC_CHANGE_PASSWORD:
      // Through the trading service in the trade-login edition, else the data service.
      ChangeLoginPassword();
      return TRUE;
    case QOC_HELP:
      if (CqoApp* app = GetQoApp()) QOVWinExec(app->GetAppId().c_str(), kProgramHelpFile, "");
      return TRUE;
    case QOC_UID_DIALOG: {
      CWnd* owner = GetMainFrame(0);
      if (CDealMgr* deal = DealMgr())
        ShozOvudoUidDialog(deal->GetActServiceTSID(), owner ? owner : this);
      return TRUE;
    }
    case QOC_FUT_PASSWORD: {
      CDealMgr* deal = DealMgr();
      std::string url, html;
      int width = 0, height = 0;
      if (deal &&
          deal->GetHtmlTextMessage(deal->GetActServiceTSID(), kFutPasswordMessage, kFutPasswordName,
                                   url, html, width, height) &&
          !url.empty())
        OpenUrlInBrowser(url, std::string(), std::string(), std::string());
      return TRUE;
    }
    case QOC_REPORT_SETTINGS:
      OnActReportSettings();
      return TRUE;
    case QOC_ALERT_SETUP: {
      // Busy while the alert library's setup dialog runs over the user's data folder.
      CMgrAlert* alerts = GetAlertMgr();
      CUserFolders* folders = GetUserFolders();
      if (!alerts || !folders) return TRUE;
      CWnd* previous = m_pModalDialog;
      m_pModalDialog = kBusyMark;
      CWnd* owner = GetMainFrame(0);
      // The charts that draw the alert prices read them again.
      if (alerts->SetupAlert(folders->GetDataFolder(), std::string(), owner ? owner : this))
        QOVCall("", -1, QOV_CMD_ALERTS_CHANGED, "");
      if (m_pModalDialog == kBusyMark) m_pModalDialog = previous == kBusyMark ? nullptr : previous;
      return TRUE;
    }
    case QOC_ALERT_HISTORY:
    case QOC_ALERT_HISTORY_ALT:
      if (CMgrAlert* alerts = GetAlertMgr()) {
        CUserFolders* folders = GetUserFolders();
        alerts->AlertHistory(folders ? folders->GetUserFolder(TRUE) : std::string(), nullptr);
      }
      return TRUE;
    case QOC_DATA_REFRESH:
      GetMgrMv()->ShowDataRefreshDialog(GetMainFrame(0));
      return TRUE;
    case QOC_SEND_LOG:
      // Their programs are not part of this installation: the user is told so.
      LogTrayCommandNotAvailable(nID, "service");
      ShowFrameMessage(win::LoadStringText(kTrayNotAvailableText).c_str(), this, MB_OK);
      return TRUE;
    default:
      break;
  }
  // The installed programs: an item's help falls back to the program help, and an item that
  // is missing or fails reports the failure with its caption (empty without an item).
  CInstalledProgramTable* table = GetInstalledProgramTable();
  if (nID >= QOC_ITEM_HELP_FIRST && nID <= QOC_ITEM_HELP_LAST) {
    CInstalledProgram* item = table ? table->Find(nID + 100) : nullptr;
    if (!item || !item->ShowHelp(std::string())) return OnTrayCommand(QOC_HELP);
    return TRUE;
  }
  if (nID >= QOC_ITEM_FIRST && nID <= QOC_ITEM_LAST) {
    CInstalledProgram* item = table ? table->Find(nID) : nullptr;
    if (item && item->Launch(std::string())) return TRUE;
    char text[512];
    std::snprintf(text, sizeof text, win::LoadStringText(kItemFailedText).c_str(),
                  item ? item->m_strName.c_str() : "");
    ShowFrameMessage(text, this, MB_OK);
    return TRUE;
  }
  return FALSE;
}
