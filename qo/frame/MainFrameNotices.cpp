// The main frame's side of shared settings: reloading after an import (and telling the other
// programs), the settings notices of the login service (1134), the report-service notice (1144),
// the requests of other windows (1036), the deferred services (1457, 1477), the reload after a
// change of user and the two bottom bars.

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameCommands.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/base/PageNoTable.h"
#include "qo/base/QovCommands.h"
#include "qo/base/QovNotices.h"
#include "qo/chart/InspectBar.h"
#include "qo/document/AutoPlayList.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/document/MenuRights.h"
#include "qo/document/UserFolders.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/FrameIds.h"
#include "qo/frame/MainFrameIds.h"
#include "qo/frame/QOToolBar.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/news/BarHosts.h"
#include "qo/news/NewsBarSettingDlg.h"
#include "qo/news/NewsPopupWnd.h"
#include "qo/pane/FieldCodeMap.h"
#include "qo/pane/PaneWnd.h"
#include "qo/services/HelpPaneMgr.h"
#include "qo/services/PluginTable.h"
#include "qo/services/StatusBar.h"
#include "qo/services/SysParam.h"
#include "qo/services/VexaAppImpl.h"
#include "qo/session/Entitlements.h"
#include "qoCommon/QoCommon.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTitle/QOTitleMgr.h"
#include "qoTrade/DealMgr.h"
#include "toolkit/CommandBars.h"
#include "toolkit/ShortcutManager.h"
#include "win/Document.h"
#include "win/MessageBox.h"
#include "win/Module.h"

namespace {

constexpr UINT kSystemNoticeDialog = 1922;
constexpr UINT kBottomNewsBar = 6253;
constexpr UINT kNewsBarSettings = 6254;
constexpr UINT kModalOpenId = 63000;
constexpr UINT kNoStartMessageId = 61135;
constexpr int kReportLogCode = 205;
constexpr UINT kReportLogText = 38986;
constexpr int kReportServiceNotice = 7;

// Record types of the settings notice (QOV_NOTIFY_CMD::nCommand).
constexpr int kLoginStateLoggedOut = 0;
constexpr int kLoginStateLoggedIn = 2;

// The host object tells its plug-ins' listeners; a new session resets the quick-trade helper.
void TellHostSessionState(int state) {
  auto* plugins = dynamic_cast<IPluginHost*>(GetFrameMgrHost());
  CVexaAppImpl* host = plugins ? plugins->GetHostObject() : nullptr;
  if (!host) return;
  if (state == 0)
    if (CVexaQuickTradeService* quick = host->GetQuickTradeService()) quick->Reset();
  host->NotifySessionNotice(state);
}
constexpr int kTypeHotKeyFonts = 24;

// The status bar's state of a login state, and the states it shows as a text (the others as
// the connection indicator).
constexpr int kLoginStateShown[] = {2, 3, 1, 4, 6, 5};
constexpr int kShownLoggedIn = 1;
int MapLoginState(int nState) {
  return nState >= 0 && nState < static_cast<int>(std::size(kLoginStateShown))
             ? kLoginStateShown[nState]
             : 0;
}
bool IsLoginStateText(int nShown) { return nShown == 0 || nShown >= 4; }

// Tells the other running programs that a group of settings changed.
void Announce(int nCommand, const char* text = "") { QOVCall("", -1, nCommand, text); }

}  // namespace

// ---- After an import of setting files ----

BOOL CMainFrame::ReloadAfterImport() {
  CUserFolders* folders = GetUserFolders();
  CSysParam* params = GetSysParam();
  if (params && folders) params->LoadFromFolder(folders->GetDataFolder());

  CQOSymbolListMgr* lists = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  if (!lists) return FALSE;
  lists->UpdateQOSymbolList();
  Announce(QOV_CMD_LISTS_CHANGED, "ListCntChange");

  CQOTitleMgr* titles = g_pStockMgr ? g_pStockMgr->GetTitleMgr() : nullptr;
  if (!titles) return FALSE;
  // The title manager keeps the system sets itself: its update builds them anew and reads the
  // imported file with the user's sets and changes, so no separate system map is reset first.
  titles->Update();
  Announce(QOV_CMD_TITLES_CHANGED);

  CPageNoTable* pages = GetPageNoTable();
  if (!pages || !folders) return FALSE;
  pages->SetFolder(folders->GetDataFolder());
  pages->Save();
  Announce(QOV_CMD_PAGE_NUMBERS);

  // The alert library reads its parameters again once the alert engine is there.
  Announce(QOV_CMD_ALERTS_CHANGED);

  // The colour tables of every main frame, in their two steps.
  CFrameMgrHost* mgr = GetFrameMgrHost();
  const int frames = mgr ? mgr->GetMainFrameCount() : 0;
  auto eachFrame = [&](auto&& fn) {
    if (frames == 0) fn(static_cast<CMainFrameHost*>(this));
    for (int i = 0; i < frames; ++i)
      if (CMainFrameHost* frame = mgr->GetMainFrameHost(i)) fn(frame);
  };
  eachFrame([](CMainFrameHost* frame) {
    if (CColorScheme* colors = frame->GetColorTable()) colors->LoadColorList();
  });
  Announce(QOV_CMD_COLORS_CHANGED);
  eachFrame([](CMainFrameHost* frame) { frame->SendMessageToDescendants(QOM_COLOR_CHANGED); });
  Announce(QOV_CMD_COLORS_CHANGED);
  if (params) {
    // The hot keys belong to the mini application; the frame only passes them on.
    for (int command : {24, 27, 28, 29, 26}) Announce(command);
    if (mgr && mgr->GetSafeHwnd()) mgr->SendMessage(WM_COMMAND, QOC_RELOAD_ACCELERATORS, 0);
    params->SaveAndNotify();
  }

  if (g_pStockMgr && params && folders)
    LoadAutoPlayList(GetAutoPlayListSet(), folders->GetDataFolder());
  return TRUE;
}

// ---- After a change of user ----

void CMainFrame::ReloadUserSettings() {
  if (CSysParam* params = GetSysParam()) {
    std::string text, digit;
    params->GetFontFaces(text, digit);
    if (CFontMgr2* fonts = GetFontMgr2()) {
      if (!text.empty()) fonts->SetTextFace(text);
      if (!digit.empty()) fonts->SetDigitFace(digit);
    }
  }
  if (m_pHelpPaneMgr) m_pHelpPaneMgr->Reset();
  if (CXTPCommandBars* bars = GetCommandBars()) {
    const int keyboard = GetSysParam() ? GetSysParam()->GetKeyBoardType() : 0;
    bars->GetShortcutManager()->SetAccelerators(keyboard == 1 ? 16 : 15);
  }
  LoadSettings();
  if (m_pNewsBar) m_pNewsBar->ShowBar(m_bShowBottomNewsBar);
  SendMessageToDescendants(QOM_COLOR_CHANGED);
  SendMessageToDescendants(QOM_FONT_CHANGED);
  if (m_pInspectBar && m_pInspectBar->GetSafeHwnd()) m_pInspectBar->SendMessage(QOM_FONT_CHANGED);
  if (m_pFieldCodeMap)
    m_pFieldCodeMap->Fill(2, GetSysParam() ? GetSysParam()->GetKeyBoardType() : 0);
}

// ---- Notice 1134 ----

void CMainFrame::OnLoginStateRecord(const std::string& text) {
  OnUpdateFrameTitle(TRUE);
  // "%d %s": the state and the user it is for (none: every frame's).
  const int state = std::atoi(text.c_str());
  const size_t blank = text.find(' ');
  std::string user = blank == std::string::npos ? std::string() : text.substr(blank + 1);
  user = user.substr(0, user.find_first_of(" \t"));
  if (m_pStatusBar && (user.empty() || user == GetActiveDockPaneName(this))) {
    // The frame manager hands the session states to the status bars' panes; the frame keeps
    // the state they show and logs the states told by text when they change.
    const int shown = MapLoginState(state);
    CFrameMgrHost* mgr = GetFrameMgrHost();
    if (mgr && shown != m_nShownLoginState && IsLoginStateText(shown)) {
      const std::string stateText = mgr->GetStateText(state);
      if (!stateText.empty()) mgr->AddCommLog(0, stateText.c_str(), 0);
    }
    m_nShownLoginState = shown;
    // Logged in: the frames' clocks catch up with the server, and a login already past its
    // forced log-out time ends.
    if (mgr && shown == kShownLoggedIn) mgr->RefreshServerClock(TRUE);
  }
  if (state == kLoginStateLoggedIn) {
    if (CMenuRights* rights = GetMenuRights()) rights->Reload();
    // The user may be another one now, with recent pages of their own.
    ReloadRecentPages();
    RebuildMenus();
    // The report toolbar was made with the frame, before the login told the user's report group
    // (its change-password setting): its buttons follow the group the login gives.
    if (auto* reports = dynamic_cast<CMatchReportToolBar*>(GetToolBarSlot(kSlotMatchReport))) {
      reports->BuildReportButtons(reports->ReadReportModules());
      reports->DelayLayout();
    }
    // The user may be another one now, with favourites of their own.
    StartFavoriteWatcher();
    // Tabs 0 to 2 take the titles of their default pages.
    for (int tab = 0; tab < kPageTabHtmlCount && m_pStatusBar; ++tab) {
      std::string link, title;
      GetDefaultQuickLink(tab, link, title);
      if (!link.empty() && !title.empty()) m_pStatusBar->SetTabCaption(tab, title);
    }
    OpenTabPage(TRUE);
    if (m_pMatchBar)
      m_pMatchBar->ShowBar(IsFeatureAllowed(frame_ids::kMatchReportFeature) &&
                           m_bShowMatchReportBar);
    TellHostSessionState(state);
    CSysParam* params = GetSysParam();
    if (!params || !params->GetLastPage()) PostMessage(QOM_LOGIN_DONE, 1, 0);
  } else if (state == kLoginStateLoggedOut) {
    SaveBarLayout();
    if (m_pDocMgr) m_pDocMgr->SaveAllModified();
    m_bLoggedOut = TRUE;
    m_nReportViewState = 0;
    TellHostSessionState(state);
  }
}

LRESULT CMainFrame::OnSettingsNotice(WPARAM wParam, LPARAM lParam) {
  if (wParam == QOV_NOTIFY_TRADE_LOGIN && lParam) return OnTradeLoginNotice(lParam);
  if (wParam != QOV_NOTIFY_COMMAND || !lParam) return 0;
  QOV_NOTIFY_CMD record;
  std::memcpy(&record, reinterpret_cast<const void*>(lParam), sizeof record);
  record.szText[sizeof record.szText - 1] = '\0';
  // The text of a settings record is at most 63 bytes.
  const std::string text(record.szText, strnlen(record.szText, 63));
  switch (record.nCommand) {
    case QOV_CMD_LISTS_CHANGED:
    case QOV_CMD_LISTS_IMPORTED:
      UpdateListControls(TRUE);
      UpdateListControls();
      break;
    case QOV_CMD_LOGIN_STATE:
      OnLoginStateRecord(text);
      break;
    case QOV_CMD_CONFIG_ITEM:
      if (!text.empty()) RebuildMenus();
      break;
    case QOV_CMD_APP_READY:
      PostMessage(WM_COMMAND, frame_ids::kRestoreLastPagesCommand, 0);
      break;
    case kTypeHotKeyFonts:
      SendMessageToDescendants(QOM_FONT_CHANGED);
      if (m_pInspectBar && m_pInspectBar->GetSafeHwnd())
        m_pInspectBar->SendMessage(QOM_FONT_CHANGED);
      break;
    case QOV_CMD_COLORS_CHANGED:
      SendMessageToDescendants(QOM_COLOR_CHANGED);
      break;
    default:
      break;
  }
  return 0;
}

// ---- Notice 1144 ----

LRESULT CMainFrame::OnReportServiceNotice(WPARAM wParam, LPARAM lParam) {
  if (wParam != kReportServiceNotice) return 0;
  if (lParam == kReportLogCode) {
    if (CFrameMgrHost* mgr = GetFrameMgrHost())
      mgr->AddCommLog(0, win::LoadStringText(kReportLogText).c_str(), 0);
    return 0;
  }
  // The frame manager reads the connections into the trading model's push state, which the
  // title shows.
  if (CFrameMgrHost* mgr = GetFrameMgrHost()) mgr->OnReportServiceNotice(lParam);
  if (m_pStatusBar) m_pStatusBar->UpdateMessageServiceState(nullptr, nullptr);
  OnUpdateFrameTitle(TRUE);
  return 0;
}

// ---- Requests of other windows (1036) ----

LRESULT CMainFrame::OnFrameRequest(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case 0: {
      CFrameMgrHost* mgr = GetFrameMgrHost();
      for (int i = 0; mgr && i < mgr->GetMainFrameCount(); ++i) {
        CMainFrameHost* frame = mgr->GetMainFrameHost(i);
        if (frame && frame->GetSafeHwnd() && !frame->IsWindowEnabled()) {
          // A modal dialog is open: closing now would pull the frame from under it.
          qoShowMessage(GetSafeHwnd(), kModalOpenId, MB_OK | MB_ICONEXCLAMATION);
          return 1;
        }
      }
      SendMessage(WM_CLOSE);
      return 1;
    }
    case 2:
      if (!lParam) return 0;
      // Showing one headline comes with the news popup's article view.
      QoLog().Write(QOLOG_INFO, "CMainFrame: news headline popup not available");
      return 1;
    case 3:
      if (m_pNewsPopup && m_pNewsPopup->GetSafeHwnd())
        m_pNewsPopup->SendMessage(WM_COMMAND, frame_ids::kNewsPopupCommand, 0);
      return 1;
    case 4:
    case 7:
    case 10: {
      if (!lParam) return 0;
      // Back to the normal mode first: the page opens in a frame the user sees.
      if (CFrameMgrHost* mgr = GetFrameMgrHost()) mgr->SetFrameMode(0);
      const char* text = reinterpret_cast<const char*>(lParam);
      PostKeyCommand(wParam == 7 ? 52 : 51, text);
      return 1;
    }
    case 1:
    case 5:
      if (CFrameMgrHost* mgr = GetFrameMgrHost()) mgr->SetFrameMode(wParam == 1 ? 2 : 0);
      return 1;
    case 6: {
      // The mini-mode window's request about the mini quote window.
      if (!lParam) return 0;
      CFrameMgrHost* mgr = GetFrameMgrHost();
      return mgr ? mgr->OnMiniQuoteRequest(reinterpret_cast<MiniQuoteRequest*>(lParam)) : 0;
    }
    case 8:
    case 9:
      // The orders and quote window are the frame manager's and the trading model's; they come
      // with them.
      if (wParam == 8 && !lParam) return 0;
      QoLog().Write(QOLOG_INFO, "CMainFrame: frame request %d not available",
                    static_cast<int>(wParam));
      return 1;
    default:
      return 1;
  }
}

// ---- Deferred services (1457) and start messages (1477) ----

LRESULT CMainFrame::OnDeferredServices(WPARAM wParam) {
  switch (wParam) {
    case 0:
      // The trade service's notice page comes with the notice bar's page.
      break;
    case 1:
      OnRestoreHelpPane();
      break;
    case 2:
      m_regConfig.Open(m_nFrameIndex);
      if (GetTabType(m_nActivePageID) == kTabOrdinary) {
        SetRedraw(FALSE);
        if (!LoadBarLayout()) ApplyDefaultBarLayout();
        m_bStatusBarVisible = m_pStatusBar && (m_pStatusBar->GetStyle() & WS_VISIBLE) != 0;
        if (CXTPCommandBars* bars = GetCommandBars())
          bars->ShowToolBar(frame_ids::kGroupViewToolBar, FALSE);
        ApplyBarVisibility();
        LoadSettings();
        PostReportPaneSettings();
        SetRedraw(TRUE);
        RecalcLayout();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
      }
      break;
    case 3:
      RestoreDisplayMode();
      break;
    case 4:
      ReloadBookmarkBar();
      break;
    default:
      break;
  }
  return 1;
}

LRESULT CMainFrame::OnStartMessageRequest(WPARAM wParam) {
  if (wParam == 1) {
    CFrameMgrHost* mgr = GetFrameMgrHost();
    CDealMgr* model = DealMgr();
    const std::string service = model ? model->GetActServiceTSID() : std::string();
    if (!mgr || !mgr->ShowStartMessage(service))
      qoShowMessage(GetSafeHwnd(), kNoStartMessageId, MB_OK | MB_ICONINFORMATION);
  } else if (wParam == 2) {
    if (CFrameMgrHost* mgr = GetFrameMgrHost())
      mgr->PostMessage(WM_COMMAND, kSystemNoticeDialog, 0);
  }
  return 0;
}

// ---- The bottom bars ----

void CMainFrame::InstallNoticeCommands() {
  win::CCommandMap& map = m_commands;
  map.OnCommand(kBottomNewsBar, [this] {
    m_bShowBottomNewsBar = !m_bShowBottomNewsBar;
    if (m_pNewsBar) m_pNewsBar->ShowBar(m_bShowBottomNewsBar);
    RecalcLayout();
  });
  map.OnUpdate(kBottomNewsBar, [this](CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bShowBottomNewsBar);
  });
  map.OnCommand(kNewsBarSettings,
                [this] { OpenNewsBarSettings(m_pNewsBar.get(), m_pNewsBarData.get(), this); });
  // Disabled until the host holds a news bar window: the settings would apply to nothing.
  map.OnUpdate(kNewsBarSettings,
               [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_pNewsBar && m_pNewsBar->HasNewsBar()); });
  map.OnCommand(frame_ids::kMatchReportBar, [this] {
    if (!IsFeatureAllowed(frame_ids::kMatchReportFeature)) return;
    m_bShowMatchReportBar = !m_bShowMatchReportBar;
    if (m_pMatchBar) m_pMatchBar->ShowBar(m_bShowMatchReportBar);
    RecalcLayout();
  });
  map.OnUpdate(frame_ids::kMatchReportBar, [this](CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bShowMatchReportBar);
  });
  map.OnCommand(frame_ids::kMatchReportSettings, [] {
    QoLog().Write(QOLOG_INFO, "CMainFrame: the match-report settings dialog is not available");
  });
  map.OnUpdate(frame_ids::kMatchReportSettings, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
}
