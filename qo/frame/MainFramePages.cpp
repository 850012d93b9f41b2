// The main frame's page commands: symbol pages, documents from links and files, new pages, the
// special tabs, the recent pages, the pages of the last session, auto-play and the frame's
// timers.

#include <algorithm>
#include <cstdio>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/Messages.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/AutoPlayList.h"
#include "qo/pane/AutoPlayListDlg.h"
#include "qo/document/ChildFrame.h"
#include "qo/document/DocUrl.h"
#include "qo/document/MenuRights.h"
#include "qo/document/PageDocTemplate.h"
#include "qo/document/RecentPageList.h"
#include "qo/services/ReopenPagesDlg.h"
#include "qo/document/UserFolders.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/frame/FrameLookups.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/MainFrameIds.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/dockpane/VexaPaneManager.h"
#include "qo/services/HelpPaneMgr.h"
#include "qo/services/StatusBar.h"
#include "qo/services/StatusBarTabCtrl.h"
#include "qo/services/SysParam.h"
#include "qo/session/Entitlements.h"
#include "qoCommon/QoCommon.h"
#include "qoCommon/QoModal.h"
#include "toolkit/ToolBar.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace {

constexpr UINT kNewPageCommand = 6001;
constexpr UINT kOpenPageFileCommand = 6002;
constexpr UINT kOpenLastPagesCommand = 6014;
constexpr UINT kAutoPlayCommand = 6017;
constexpr UINT kSpecialPageTabCommand = 6463;  // switch to page tab 3
constexpr UINT kAutoPlayPeriod = 500;
constexpr UINT kLastPagesRetry = 1000;
constexpr double kAutoPlayTick = 0.5;

constexpr UINT kPageOpenFailedId = 35042;
constexpr UINT kSymbolPageQuestionId = 47090;
constexpr UINT kSymbolPage1FailedId = 47094;
constexpr UINT kSymbolPage0FailedId = 47095;
constexpr UINT kLastPageTitleId = 61443;
// Sales-menu groups of the user's rights whose first entry is the home-page tab's page.

std::string PagesText(UINT id) { return win::LoadStringText(id); }

// Quotes around a file name typed or dropped from outside go.
std::string StripQuotes(std::string text) {
  text = win::Trim(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = text.substr(1, text.size() - 2);
  return text;
}

BOOL IsAbsolutePath(const std::string& path) {
  return !path.empty() &&
         (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':'));
}

}  // namespace

// ---- Symbol pages ----

BOOL CMainFrame::OpenPageCommand(const std::string& symbol, int nKind) {
  if (symbol.empty()) return FALSE;
  if (GetTabType(m_nActivePageID) == kTabTradePage) ActivatePage(0, TRUE, TRUE);
  CAppHost* app = GetAppHost();
  if (!app) return FALSE;
  const std::string link = app->GetSymbolPageUrl(nKind != 0, symbol);
  if (link.empty()) return FALSE;
  if (OpenLink(link, kOpenQuiet)) return TRUE;
  const std::string fallback = app->GetDefaultSymbolPageUrl(nKind != 0, symbol);
  if (fallback.empty()) return FALSE;
  if (win::EqualNoCase(fallback, link)) {
    ShowErrorMessage(kPageOpenFailedId,
                     PagesText(nKind ? kSymbolPage1FailedId : kSymbolPage0FailedId));
    return FALSE;
  }
  if (qoShowMessage(GetSafeHwnd(), kSymbolPageQuestionId, MB_YESNO | MB_ICONWARNING) != IDYES)
    return TRUE;
  // Back to the default page of the kind: the chosen one does not open.
  if (CSysParam* params = GetSysParam()) {
    if (nKind)
      params->SetCustomPage0("");
    else
      params->SetCustomPage1("");
    params->SaveAndNotify();
  }
  return OpenPageCommand(symbol, nKind);
}

// ---- Documents ----

CqoDoc* CMainFrame::OpenDocument(const std::string& link, int nFlags) {
  qoResetErrCode();
  if (!m_pPageTemplate || link.empty()) return nullptr;
  CAppHost* app = GetAppHost();
  std::string address = link;
  if (!IsUrlText(address)) {
    // A page or link file: the address it was opened from.
    std::string path = StripQuotes(address);
    if (!IsAbsolutePath(path)) {
      std::string joined;
      if (!frame_ids::JoinUnder(GetUserFolders()->GetPageFolder(), path, joined)) return nullptr;
      path = joined;
    }
    std::string fileUrl;
    if (!app || !app->GetDocOriUrlFromFile(path, fileUrl)) {
      if (!(nFlags & kOpenQuiet)) ShowErrorMessage(kPageOpenFailedId, link);
      return nullptr;
    }
    address = fileUrl;
  }
  // Pages never open in the trade page's window.
  if (GetTabType(m_nActivePageID) == kTabTradePage) ActivatePage(0, FALSE, FALSE);
  if (m_pHelpPaneMgr) m_pHelpPaneMgr->SetHelpAddress(address);
  CqoDoc* doc = m_pPageTemplate->OpenInPage(address.c_str(), -1, 0);
  if (auto* nav = dynamic_cast<CVexaPaneManager*>(m_pHelpPaneMgr.get()); nav && doc) nav->ApplyDocument(address);
  if (!doc) {
    if (!(nFlags & kOpenQuiet)) ShowErrorMessage(kPageOpenFailedId, link);
    if (m_pRecentList) m_pRecentList->Remove(link);
  }
  if (auto* active = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument())) active->UpdateTitle();
  HideExtraBar();
  return doc;
}

CqoDoc* CMainFrame::OpenPageByAddress(const std::string& address, int nOption) {
  // A text that is no address is a page path (a system page's "[QOZ.RCFILE]\..." too); only a
  // link file is read for the address it holds.
  const std::string linkExt = "." + CqoDoc::GetLinkFileExtension();
  const BOOL linkFile = address.size() > linkExt.size() &&
                        win::EqualNoCase(address.substr(address.size() - linkExt.size()), linkExt);
  if (address.empty() || IsUrlText(address) || linkFile) return OpenDocument(address, nOption);
  return OpenDocument(CqoDoc::MakeBlankPageUrl() + address, nOption);
}

CqoDoc* CMainFrame::NewPageDocument(const std::string& layoutName, BOOL bFromWizard) {
  if (!win::EqualNoCase(layoutName, "Blank")) {
    // Page layouts by name and the wizard's layouts come with the page layouts.
    QoLog().Write(QOLOG_INFO, "CMainFrame::NewPageDocument(%s, %d) page layouts are not available",
                  layoutName.c_str(), bFromWizard);
    ShowErrorMessage(kPageOpenFailedId, layoutName);
    return nullptr;
  }
  CqoDoc* doc = m_pPageTemplate ? m_pPageTemplate->OpenInPage(nullptr, -1, 0) : nullptr;
  if (!doc) {
    qoShowMessage(GetSafeHwnd(), frame_ids::kNewPageFailedId, MB_OK | MB_ICONEXCLAMATION);
    if (auto* active = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument())) active->UpdateTitle();
  }
  if (m_pHelpPaneMgr) m_pHelpPaneMgr->SetHelpAddress(doc ? doc->GetUrl().GetText() : "");
  return doc;
}

BOOL CMainFrame::OpenTabLink(int nTabId, const std::string& link, int nFlags) {
  const int previous = m_nActivePageID;
  m_bOpeningInTab = TRUE;
  const BOOL switched = ActivatePage(nTabId, FALSE, FALSE);
  CqoDoc* doc = nullptr;
  if (switched && m_nActivePageID == nTabId) {
    if (!link.empty()) doc = OpenDocument(link, nFlags);
    if (!doc) doc = OpenDocument(CqoDoc::MakeBlankPageUrl(), kOpenQuiet);
  }
  m_bOpeningInTab = FALSE;
  // Back where the user was: an ordinary page tab, else the first tab.
  const int back = GetTabType(previous) == kTabOrdinary ? previous : 0;
  if (back != m_nActivePageID) ActivatePage(back, FALSE, FALSE);
  return doc != nullptr;
}

void CMainFrame::SetViewEdge(int nTabId, BOOL bEdge) {
  for (CChildFrame* page : m_arrPageWnds) {
    if (nTabId != -1 && page->GetPageID() != nTabId) continue;
    CView* view = page->GetActiveView();
    if (!view || !view->GetSafeHwnd()) continue;
    view->ModifyStyleEx(bEdge ? 0 : WS_EX_CLIENTEDGE, bEdge ? WS_EX_CLIENTEDGE : 0,
                        SWP_FRAMECHANGED);
    view->Invalidate();
  }
}

// ---- Special tabs ----

BOOL CMainFrame::ShowSpecialTab(BOOL bShow, int nTabId) {
  if (CXTPToolBar* bar = GetToolBarSlot(2)) bar->RedrawBar();
  if (!m_pStatusBar) return FALSE;
  if (nTabId == 3) {
    CAppHost* app = GetAppHost();
    if (!app || app->GetProductMode() == 0) return FALSE;
  } else if (nTabId < 5 || nTabId > 7) {
    return FALSE;
  }
  if (nTabId == 3)
    return bShow ? m_pStatusBar->AddSpecialPageTab() : m_pStatusBar->RemoveSpecialPageTab();
  return bShow ? m_pStatusBar->AddTab(nTabId) : m_pStatusBar->RemoveTab(nTabId);
}

BOOL CMainFrame::GetChangePasswordUrl(std::string& link) {
  link.clear();
  CMenuRights* rights = GetMenuRights();
  CMenuModuleGroup group;
  if (!rights || !rights->GetGroup(GetChangePasswordGroup(), group)) return FALSE;
  const CMenuModuleItem* entry = group.GetEntry(0);
  if (!entry || entry->link.empty()) return FALSE;
  link = entry->link;
  return TRUE;
}

BOOL CMainFrame::FillSpecialTab(int nTabId) {
  std::string link;
  if (nTabId == 3) {
    GetChangePasswordUrl(link);
  } else if (nTabId >= 5 && nTabId <= 7) {
    link = CqoDoc::MakeNullModuleUrl();
  } else {
    return FALSE;
  }
  const BOOL opened = OpenTabLink(nTabId, link, kOpenQuiet);
  RecalcLayout();
  return opened;
}

BOOL CMainFrame::ReloadSpecialTab(int nTabId) {
  if (CChildFrame* old = FindPageWnd(nTabId)) {
    RemovePageWnd(old);
    old->DestroyWindow();
  }
  CPageDocTemplate* tmpl = GetTabType(nTabId) == kTabTradePage ? m_pTradeTemplate : m_pPageTemplate;
  const std::string empty = CqoDoc::MakeNullModuleUrl();
  const int active = m_nActivePageID;
  if (!tmpl || !tmpl->OpenInPage(empty.c_str(), nTabId, CPageDocTemplate::kNoRecent)) return FALSE;
  // A new window comes up active: the user's tab is brought back before the tab is filled.
  if (m_nActivePageID != active) {
    if (CChildFrame* page = FindPageWnd(active)) {
      page->MDIActivate();
      SetActivePageID(active);
    }
  }
  return FillSpecialTab(nTabId);
}

// ---- Recent pages ----

BOOL CMainFrame::OpenRecentEntry(int nIndex) {
  if (!m_pRecentList) return FALSE;
  const std::string entry = m_pRecentList->GetEntry(nIndex);
  if (entry.empty()) return FALSE;
  CAppHost* app = GetAppHost();
  std::string stored;
  if (app && !IsUrlText(entry) && app->GetDocOriUrlFromFile(entry, stored)) {
    CDocUrl url;
    if (url.Parse(stored) && url.GetType() == URL_MODULE) {
      const int module = std::atoi(url.GetPath().c_str());
      if (module >= 8 && module <= 15) {
        // Saved module pages of the special page open in page tab 3.
        SendMessage(WM_COMMAND, kSpecialPageTabCommand, 0);
        m_pRecentList->Remove(entry);
        return OpenLink(stored, 0);
      }
    }
  }
  if (OpenDocument(entry, 0)) {
    RecalcLayout();
    return TRUE;
  }
  m_pRecentList->Remove(entry);
  return FALSE;
}

// ---- The last pages ----

std::map<int, std::pair<std::string, std::string>> CMainFrame::ReadLastPages() const {
  std::map<int, std::pair<std::string, std::string>> pages;
  const std::string group = GetSettingGroup();
  for (int i = 0; i < kPageTabHtmlCount; ++i) {
    const std::string n = std::to_string(i);
    const std::string link = m_regConfig.LoadString(group, "LastUrl" + n, "");
    if (link.empty()) continue;
    char untitled[256];
    std::snprintf(untitled, sizeof untitled, PagesText(kLastPageTitleId).c_str(), i + 1);
    pages[i] = {m_regConfig.LoadString(group, "LastUrlTitle" + n, untitled), link};
  }
  return pages;
}

void CMainFrame::OnRestoreLastPages() {
  CSysParam* params = GetSysParam();
  if (!params || !params->GetUseLastPage()) m_bRestoreLastPages = TRUE;
  CAppHost* app = GetAppHost();
  if (!app || !app->IsAppInitReady() || m_bRestoreLastPages) return;
  if (!IsWindowEnabled()) {
    // A modal dialog is open over the frame: again once it is gone.
    if (!m_bLastPagesTimer)
      m_bLastPagesTimer = SetTimer(kLastPagesTimer, kLastPagesRetry, nullptr) != 0;
    return;
  }
  if (m_bLastPagesTimer) KillTimer(kLastPagesTimer);
  m_bLastPagesTimer = FALSE;
  m_bRestoreLastPages = TRUE;
  m_lastPagesJob.clear();
  for (const auto& [tab, page] : ReadLastPages())
    if (!page.first.empty() && !page.second.empty()) m_lastPagesJob.push_back({tab, page});
  if (m_lastPagesJob.empty()) return;
  m_bLastPagesJob = TRUE;
  EnableWindow(FALSE);
  CDialogNestGuard::Increment();
  // The user picks the pages to open again; the dialog posts 6014 when it closes.
  m_pReopenDlg = std::make_unique<CReopenPagesDlg>();
  for (const auto& [tab, page] : m_lastPagesJob) {
    m_pReopenDlg->GetInput().push_back(page.first);
    m_pReopenDlg->GetInput().push_back(page.second);
  }
  if (!m_pReopenDlg->Create(this)) {
    // Without the dialog every page is taken, as the job stands.
    m_pReopenDlg.reset();
    PostMessage(WM_COMMAND, kOpenLastPagesCommand, 0);
  }
}

void CMainFrame::OnOpenLastPages() {
  if (!m_bLastPagesJob) return;
  m_bLastPagesJob = FALSE;
  if (m_pReopenDlg) {
    // Only the pages the user kept checked.
    const std::vector<std::string> chosen = m_pReopenDlg->GetOutput();
    m_pReopenDlg.reset();
    std::erase_if(m_lastPagesJob, [&chosen](const auto& job) {
      const std::string text = job.second.first + ";" + job.second.second;
      return std::find(chosen.begin(), chosen.end(), text) == chosen.end();
    });
  }
  EnableWindow(TRUE);
  CDialogNestGuard::Decrement();
  ShowWindow(SW_SHOW);
  SetForegroundWindow();
  BringWindowToTop();
  for (const auto& [tab, page] : m_lastPagesJob)
    m_mapLastPages[tab] = page.first + ";" + page.second;
  if (!m_lastPagesJob.empty()) {
    // The first page opens in the first tab; the others wait for their tabs.
    const std::string link = m_lastPagesJob.front().second.second;
    m_bOpeningInTab = TRUE;
    ActivatePage(0, FALSE, FALSE);
    if (m_nActivePageID == 0) {
      if (link.empty() || !OpenDocument(link, kOpenQuiet))
        OpenDocument(CqoDoc::MakeBlankPageUrl(), kOpenQuiet);
    }
    m_bOpeningInTab = FALSE;
    ActivatePage(0, TRUE, FALSE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
    RecalcLayout();
  }
  m_lastPagesJob.clear();
  PostMessage(QOM_LOGIN_DONE, 1, 0);
}

// ---- Auto-play ----

void CMainFrame::OnAutoPlayCommand() {
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CAutoPlayListDlg dlg(GetAutoPlayListSet(), m_nFrameIndex, GetUserFolders()->GetDataFolder(),
                       this);
  if (qoDoModal(&dlg) == IDOK) StartAutoPlay();
}

void CMainFrame::StartAutoPlay() {
  m_nAutoPlayIndex = 0;
  m_dAutoPlayCountdown = 0;
  SetTimer(kAutoPlayTimer, kAutoPlayPeriod, nullptr);
}

void CMainFrame::StopRotateTimer() {
  if (m_nAutoPlayIndex < 0) return;
  KillTimer(kAutoPlayTimer);
  m_nAutoPlayIndex = -1;
  m_dAutoPlayCountdown = -1.0;
}

void CMainFrame::OnAutoPlayStep() {
  if (!IsWindowEnabled() || IsIconic()) {
    StopRotateTimer();
    return;
  }
  if (m_nAutoPlayIndex < 0) return;
  CAutoPlayListSet* set = GetAutoPlayListSet();
  CAutoPlayList* list = nullptr;
  if (!set || !set->GetAt(set->GetSelection(m_nFrameIndex), &list) || !list) return;
  if (m_dAutoPlayCountdown != 0) {
    m_dAutoPlayCountdown -= kAutoPlayTick;
    if (m_dAutoPlayCountdown < 0) m_dAutoPlayCountdown = 0;
    return;
  }
  const int count = list->GetItemCount();
  if (count == 0) return;
  // A list that became shorter plays on from its top.
  if (m_nAutoPlayIndex >= count) m_nAutoPlayIndex = 0;
  CAutoPlayItem item;
  list->GetItem(m_nAutoPlayIndex, &item);
  m_dAutoPlayCountdown = item.m_nTime;
  m_nAutoPlayIndex = (m_nAutoPlayIndex + 1) % count;
  OpenLink(item.m_strUrl, 0);
}

void CMainFrame::EndPageActivity() {
  auto* view = DYNAMIC_DOWNCAST(CPageViewWnd, GetActiveViewWnd());
  if (!view) return;
  StopRotateTimer();
  view->CloseModalDialog();
}

// ---- Timers ----

BOOL CMainFrame::OnPagesTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case kFrameTimer:
      // A guarded dialog's own loop runs: the frame's bars still follow.
      if (IsWindowEnabled() && CDialogNestGuard::GetCount() > 0) {
        if (m_pToolMgr) m_pToolMgr->OnIdleUpdate();
        SendMessage(WM_IDLEUPDATECMDUI, 1, 0);
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, 1, 0, TRUE);
      }
      return TRUE;
    case kAutoPlayTimer:
      PostMessage(frame_ids::QOM_AUTO_PLAY_STEP, 0, 0);
      return TRUE;
    case kLastPagesTimer:
      PostMessage(WM_COMMAND, frame_ids::kRestoreLastPagesCommand, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

void CMainFrame::InstallPageCommands() {
  win::CCommandMap& map = m_commands;
  map.OnCommand(kNewPageCommand, [this] { OnNewPage(); });
  map.OnCommand(kOpenPageFileCommand, [this] { OnOpenPageFile(); });
  map.OnCommand(frame_ids::kRestoreLastPagesCommand, [this] { OnRestoreLastPages(); });
  map.OnCommand(kOpenLastPagesCommand, [this] { OnOpenLastPages(); });
  map.OnCommand(kAutoPlayCommand, [this] { OnAutoPlayCommand(); });
}
