// The main frame's command routing: the login gate in front of the framework's routing, the
// frame's command map, its numbered messages and the toolkit's notifications.

#include <cstring>

#include "feed/Messages.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/Messages.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/document/RecentPageList.h"
#include "qo/document/UserFolders.h"
#include "qo/frame/CommandKeyMap.h"
#include "qo/frame/FrameIds.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/MainFrameIds.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/news/BarHosts.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneWnd.h"
#include "qo/services/StatusBar.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/Entitlements.h"
#include "qo/session/SessionHost.h"
#include "qoCommon/QoCommon.h"
#include "qoExcelAp/ExcelServer.h"
#include "toolkit/CommandBar.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Control.h"
#include "toolkit/ControlEdit.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/DockingPaneBase.h"
#include "win/CmdUI.h"
#include "win/MessageBox.h"
#include "win/Module.h"

namespace {

// The page refresh, the page-tab selections, the next-tab and trade-tab commands and exit.
constexpr UINT kRefreshPage = 6203;
constexpr UINT kLastTabCommand = 6470;
constexpr UINT kAppExit = 57665;
constexpr UINT kLogin = 1940;
constexpr UINT kConnectSettings = 1912;
constexpr UINT kFirstRecentFile = 57616;
constexpr UINT kLastRecentFile = 57631;
constexpr UINT kNewPage = 6001;
constexpr UINT kOpenPageFile = 6002;
constexpr UINT kSavePageAs = 6430;
constexpr UINT kPageFiles = 6431;
constexpr UINT kStatusBarToggle = 59393;
constexpr UINT kSendLogs = 11081;
constexpr UINT kPageCommand = 6252;
constexpr UINT kPageListDialog = 6006;
constexpr UINT kPaneFrameNextTab = 6261;
// The spreadsheet server's links and its name.
constexpr UINT kSpreadsheetQuote = 6427;
constexpr UINT kSpreadsheetKLine = 6428;
constexpr UINT kSpreadsheetHistory = 6429;
constexpr UINT kSpreadsheetServerName = 47300;
constexpr UINT kSystemPageQuestion = 43510;
constexpr UINT kSaveFailedMessage = 35044;
// Messages of other windows to the frame.
constexpr UINT kOpenLinkMessage = 1524;
constexpr UINT kExternalBrowserMessage = 1329;
constexpr UINT kBottomBarLayoutMessage = 1475;
constexpr UINT kBookmarkChangedMessage = 1478;

// Popup buttons of the bars: executing one opens its popup.
constexpr UINT kPopupButtons[] = {5031, 5032, 5033, 5034, 5035, 5036, 5037, 5038, 5039, 5041,
                                  6257, 6258, 6259, 6260, 6268, 6286, 6290, 7101, 7102};

}  // namespace

// ---- The login gate ----

BOOL CMainFrame::IsAlwaysAllowedCommand(UINT nID) {
  return nID == kRefreshPage || (nID >= ID_PAGE_TAB_FIRST && nID <= kLastTabCommand) ||
         nID == kAppExit;
}

BOOL CMainFrame::IsEnabledBeforeLogin(UINT nID) {
  return nID == kConnectSettings || nID == kLogin || nID == 6258 || nID == 7007 || nID == 7008;
}

BOOL CMainFrame::IsUserLoggedIn() {
  // The trade login decides in editions that log in through the trade service.
  CMgrBase* mgr = IsTradeLoginEdition() ? static_cast<CMgrBase*>(GetMgrNX())
                                        : static_cast<CMgrBase*>(GetMgrQov());
  return mgr && mgr->GetState() != CMgrQov::kNotConnected;
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kLogin || id == kConnectSettings) return CXTPMDIFrameWnd::OnCommand(wParam, lParam);
  // Before the login nothing else runs, without a word.
  if (!IsAlwaysAllowedCommand(id) && !IsUserLoggedIn()) return TRUE;
  if (id == kRefreshPage) {
    CWnd* view = GetActiveViewWnd();
    if (!view) return TRUE;
    // An HK module view reloads as a whole; the panes of a page (or of any other view) each. A
    // page view keeps no data of its own to refresh (it only enables 6203): its panes' reload
    // is the page's refresh.
    CRuntimeClass* hkView = CRuntimeClass::FromName("CHKModuleViewWnd");
    if (hkView && view->IsKindOf(hkView))
      view->SendMessage(QOM_RELOAD_DATA, 0, 0);
    else
      view->SendMessageToDescendants(QOM_RELOAD_DATA, 0, 0, TRUE);
    return TRUE;
  }
  if (id >= kFirstRecentFile && id <= kLastRecentFile) {
    OpenRecentEntry(static_cast<int>(id - kFirstRecentFile));
    return TRUE;
  }
  if (id == kAppExit) {
    PostMessage(WM_CLOSE);
    return TRUE;
  }
  if (OnFrameCommand(id) || OnMenuCommand(id) || OnBarCommand(id) || OnKeyCommand(id) ||
      OnLinkCommand(id) || OnBookmarkCommand(id) || OnServiceCommand(id))
    return TRUE;
  return CXTPMDIFrameWnd::OnCommand(wParam, lParam);
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (nCode == CN_UPDATE_COMMAND_UI && !IsAlwaysAllowedCommand(nID) && !IsUserLoggedIn()) {
    // Before the login only the login items and a few popups look enabled.
    if (auto* ui = static_cast<CCmdUI*>(pExtra)) ui->Enable(IsEnabledBeforeLogin(nID));
    return TRUE;
  }
  if (nCode == CN_UPDATE_COMMAND_UI) {
    auto* ui = static_cast<CCmdUI*>(pExtra);
    if (!ui) return TRUE;
    if (nID == kFirstRecentFile && m_pRecentList) {
      m_pRecentList->UpdatePlaceholder(ui);
      return TRUE;
    }
    if (OnUpdateServiceCommand(ui) || OnUpdateLinkCommand(ui) || OnUpdateFrameCommand(ui) ||
        OnUpdateBarCommand(ui) || OnUpdateBookmarkCommand(ui))
      return TRUE;
  } else if (nCode == CN_COMMAND && pHandlerInfo) {
    // A probe: the commands the frame runs in OnCommand count as handled.
    if (IsMenuItemEnabled(nID) && m_pMenuKeys && m_pMenuKeys->InRange(nID)) return TRUE;
    if (nID >= kFirstRecentFile && nID <= kLastRecentFile) return TRUE;
    if (IsServiceCommand(nID)) return TRUE;
  }
  return CXTPMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMainFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The command bars see every message first (the base offers it to them).
  return CXTPMDIFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}

void CMainFrame::OnSysCommand(UINT nID, LPARAM lParam) {
  if (m_pStatusBar) m_pStatusBar->CloseDropDown();
  if (m_pStatusBar) m_pStatusBar->CancelTimedMessage();
  CXTPMDIFrameWnd::OnSysCommand(nID, lParam);
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg) {
  // Typing into an edit box (of the bars, or of a view such as the order bar's fields) is not
  // taken by the accelerators.
  if (pMsg && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
    const UINT key = static_cast<UINT>(pMsg->wParam);
    CWnd* focus = CWnd::GetFocus();
    if (focus && dynamic_cast<CEdit*>(focus) && key != VK_TAB && key != VK_RETURN &&
        key != VK_ESCAPE)
      return FALSE;
  }
  return CXTPMDIFrameWnd::PreTranslateMessage(pMsg);
}

// ---- The frame's own commands ----

BOOL CMainFrame::OnFrameCommand(UINT nID) {
  switch (nID) {
    case kSavePageAs: {
      auto* doc = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument());
      if (!doc) return TRUE;
      if (doc->IsSystemPage() && ShowMessageBoxId(this, kSystemPageQuestion, MB_YESNO) != IDYES)
        return TRUE;
      CDialogNestGuard guard;
      if (!guard.CanProceed(this)) return TRUE;
      if (doc->IsModified()) doc->DoFileSave();
      std::string path = doc->GetTitle();
      if (!RunAddFavoriteDialog(path)) return TRUE;
      _qoSetErrCode(0);
      // The copy saved under the user's name is the user's own page: it no longer carries the
      // installed page's System and Lock marks, so it can be edited and enters the recent list.
      IPageSetModel* set = doc->GetPageSetModel();
      const int oldSystem = set ? set->GetFlag(IPageSetModel::kSystem) : 0;
      const int oldLock = set ? set->GetFlag(IPageSetModel::kLock) : 0;
      if (set && oldSystem) {
        set->SetFlag(IPageSetModel::kSystem, 0);
        set->SetFlag(IPageSetModel::kLock, 0);
      }
      if (!doc->DoSave(path.c_str())) {
        if (set && oldSystem) {
          set->SetFlag(IPageSetModel::kSystem, oldSystem);
          set->SetFlag(IPageSetModel::kLock, oldLock);
        }
        ShowErrorMessage(kSaveFailedMessage, path);
      }
      return TRUE;
    }
    case kPageFiles: {
      CDialogNestGuard guard;
      if (!guard.CanProceed(this)) return TRUE;
      RunOrganizeFavoriteDialog();
      return TRUE;
    }
    case kSpreadsheetQuote:
    case kSpreadsheetKLine:
    case kSpreadsheetHistory: {
      // The spreadsheet server's links, under the server's name.
      const std::string server = win::LoadStringText(kSpreadsheetServerName);
      if (nID == kSpreadsheetQuote)
        DDEQuote(server.c_str(), GetUserFolders()->GetDataFolder().c_str());
      else if (nID == kSpreadsheetKLine)
        DDEKLine(server.c_str());
      else
        DDEHist(server.c_str());
      return TRUE;
    }
    case kStatusBarToggle:
      m_bStatusBarVisible = !m_bStatusBarVisible;
      if (m_pStatusBar) {
        m_pStatusBar->ShowWindow(m_bStatusBarVisible ? SW_SHOW : SW_HIDE);
        RecalcLayout();
      }
      return TRUE;
    case kSendLogs:
      if (CFrameMgrHost* mgr = GetFrameMgrHost()) mgr->SendMessage(WM_COMMAND, kSendLogs, 0);
      return TRUE;
    case kPageListDialog: {
      CDialogNestGuard guard;
      if (!guard.CanProceed(this)) return TRUE;
      RunPageListDialog();
      return TRUE;
    }
    case kPageCommand:
      // The page view's own command routing (its active pane frame first) runs it.
      if (auto* view = DYNAMIC_DOWNCAST(CPageViewWnd, GetActiveViewWnd()))
        view->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
      return TRUE;
    case kPaneFrameNextTab:
      if (auto* view = DYNAMIC_DOWNCAST(CPageViewWnd, GetActiveViewWnd()))
        if (CPaneFrame* frame = view->GetActivePaneFrame())
          if (frame->GetSafeHwnd()) frame->SendMessage(WM_COMMAND, nID, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CMainFrame::OnUpdateFrameCommand(CCmdUI* pCmdUI) {
  const UINT id = pCmdUI->m_nID;
  for (UINT popup : kPopupButtons) {
    if (id == popup) {
      if (id != 7101 && id != 7102) pCmdUI->Enable(TRUE);
      return id != 7101 && id != 7102;
    }
  }
  if ((id >= ID_ACCOUNT_POPUP_FIRST && id <= ID_ACCOUNT_POPUP_LAST) || (id >= 5012 && id <= 5017) ||
      (id >= 5003 && id <= 5005) ||  // the symbol-list picker
      id == 6150 || (id >= 6450 && id <= 6458) || (id >= 7006 && id <= 7008) ||
      (id >= 6705 && id <= 6799) || (id >= 6911 && id <= 6913)) {
    pCmdUI->Enable(TRUE);
    return TRUE;
  }
  if (id == kStatusBarToggle) {
    pCmdUI->Enable(m_pStatusBar != nullptr);
    pCmdUI->SetCheck(m_bStatusBarVisible ? 1 : 0);
    return TRUE;
  }
  if (id == kSendLogs) {
    pCmdUI->Enable(IsUserLoggedIn());
    return TRUE;
  }
  if (id == kNewPage || id == kOpenPageFile) {
    // The rights refuse them outside the settings kept per account: they show so.
    pCmdUI->Enable(IsPageCommandAllowed(id, this, GetFrameMgrHost()));
    return TRUE;
  }
  if (id == kSavePageAs || id == kPageFiles) {
    pCmdUI->Enable(id == kPageFiles || GetActiveDocument() != nullptr);
    return TRUE;
  }
  if (m_pMenuKeys && m_pMenuKeys->InRange(id)) {
    pCmdUI->Enable(IsMenuItemEnabled(id));
    return TRUE;
  }
  if (m_pFavoriteKeys && m_pFavoriteKeys->InRange(id)) {
    pCmdUI->Enable(m_pFavoriteKeys->Find(id) != nullptr);
    return TRUE;
  }
  return FALSE;
}

// ---- Messages ----

BOOL CMainFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The login dialog of the start is up and waiting for the user: time for the page behind it.
  if (message == WM_ENTERIDLE) {
    OpenPendingPage();
    // The frame manager has start work of its own that waits for the same moment.
    if (CFrameMgrHost* mgr = GetFrameMgrHost(); mgr && mgr->GetSafeHwnd())
      mgr->SendMessage(WM_ENTERIDLE, wParam, lParam);
  }
  switch (message) {
    case kOpenLinkMessage: {
      // The text may come from a page's script: it opens pages, never commands.
      const char* link = reinterpret_cast<const char*>(wParam);
      if (link) OpenLink(link, kLinkFromOutside);
      *pResult = 1;
      return TRUE;
    }
    case kExternalBrowserMessage: {
      const char* text = reinterpret_cast<const char*>(wParam);
      *pResult = 0;
      if (!text) return TRUE;
      // The address goes to the desktop's browser as an "ohttp" link.
      std::string address = text;
      const size_t at = address.find("http://");
      if (at == std::string::npos)
        address = "ohttp://" + address;
      else
        address.replace(at, 7, "ohttp://");
      *pResult = OpenInBrowser(address);
      return TRUE;
    }
    case kBottomBarLayoutMessage: {
      const BOOL news = m_pNewsBar && m_pNewsBar->GetSafeHwnd() && m_pNewsBar->IsWindowVisible();
      const BOOL match =
          m_pMatchBar && m_pMatchBar->GetSafeHwnd() && m_pMatchBar->IsWindowVisible();
      if (news || match) RecalcLayout();
      *pResult = 0;
      return TRUE;
    }
    case kBookmarkChangedMessage:
      ReloadBookmarkBar();
      *pResult = 0;
      return TRUE;
    case WM_MV_NOTIFY:
      OnDataNotice(wParam, lParam);
      *pResult = 0;
      return TRUE;
    // The active page's pane messages (page tabs).
    case QOM_SYMBOL_TEXT:
      if (CWnd* view = GetActiveViewWnd()) view->SendMessage(QOM_SYMBOL_TEXT, wParam, 0);
      *pResult = 1;
      return TRUE;
    case QOM_SYMBOL_LIST:
      *pResult = OnPaneListMessage(wParam, lParam);
      return TRUE;
    case QOM_DRAW_TOOL:
      *pResult = OnPaneToolMessage(wParam, lParam);
      return TRUE;
    case QOM_SYMBOL_EVERY_PANE:
      if (auto* view = DYNAMIC_DOWNCAST(CPageViewWnd, GetActiveViewWnd()))
        *pResult = view->SendMessage(QOM_SYMBOL_EVERY_PANE, wParam, lParam);
      else
        *pResult = 0;
      return TRUE;
    case frame_ids::QOM_NEW_PAGE_WIZARD:
      *pResult = OnNewPageWizard(wParam);
      return TRUE;
    case frame_ids::QOM_AUTO_PLAY_STEP:
      OnAutoPlayStep();
      *pResult = 0;
      return TRUE;
    case XTPWM_DOCKINGPANE_NOTIFY:
      *pResult = OnDockingPaneNotify(wParam, lParam);
      return TRUE;
    // Settings notices, requests of other windows and the deferred services.
    case QOM_APP_NOTIFY:
      *pResult = OnSettingsNotice(wParam, lParam);
      return TRUE;
    case NXM_NOTIFY_MESSAGE:
      *pResult = OnReportServiceNotice(wParam, lParam);
      return TRUE;
    case frame_ids::QOM_FRAME_REQUEST:
      *pResult = OnFrameRequest(wParam, lParam);
      return TRUE;
    case QOM_LOGIN_DONE:
      *pResult = OnDeferredServices(wParam);
      return TRUE;
    case frame_ids::QOM_START_MESSAGE:
      *pResult = OnStartMessageRequest(wParam);
      return TRUE;
    case WM_XTP_CREATECONTROL:
      *pResult = OnCreateControl(reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam));
      return TRUE;
    case WM_XTP_INITCOMMANDSPOPUP:
      *pResult = OnInitCommandsPopup(reinterpret_cast<CXTPCommandBar*>(lParam));
      return TRUE;
    case WM_XTP_AFTERCREATECONTROL:
      *pResult = 0;
      return TRUE;
    default:
      if (OnTradeMessage(message, wParam, lParam, pResult)) return TRUE;
      return CXTPMDIFrameWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

BOOL CMainFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && header->code == CBN_XTP_EXECUTE) {
    if (OnControlNotify(static_cast<UINT>(header->idFrom), reinterpret_cast<NMXTPCONTROL*>(lParam),
                        pResult))
      return TRUE;
  }
  return CXTPMDIFrameWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CMainFrame::OnControlNotify(UINT nID, NMXTPCONTROL* pNotify, LRESULT* pResult) {
  CXTPControl* control = pNotify ? pNotify->pControl : nullptr;
  if (OnListSelectorNotify(nID, control)) return (*pResult = 1, TRUE);
  // The symbol box and its buttons.
  if (nID >= 5013 && nID <= 5017) {
    if (!IsUserLoggedIn()) return FALSE;
    OnSymbolBoxNotify(nID, control, pResult);
    return TRUE;
  }
  BOOL popup = nID >= ID_ACCOUNT_POPUP_FIRST && nID <= ID_ACCOUNT_POPUP_LAST;
  for (UINT id : kPopupButtons) popup = popup || id == nID;
  if (popup) {
    // The button's popup opens.
    if (auto* button = DYNAMIC_DOWNCAST(CXTPControlPopup, control)) {
      if (button->GetParent()) button->ExpandPopup();
      *pResult = 1;
    }
    return TRUE;
  }
  if (nID >= 25311 && nID <= 25340) return OnBookmarkCommand(nID) ? (*pResult = 1, TRUE) : FALSE;
  return OnTradeMenuNotify(nID, pNotify, pResult);
}
