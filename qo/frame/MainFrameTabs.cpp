// The main frame's page tabs: which tab may be shown, the switch between tabs (into and out of
// the trade page), the first page each tab opens, and the pane messages the frame passes to the
// active page.

#include <algorithm>
#include <filesystem>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/Messages.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ChildFrame.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/DocUrl.h"
#include "qo/document/PageDocTemplate.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/MainFrameIds.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/mode/ModeData.h"
#include "qo/news/BarHosts.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneShared.h"
#include "qo/pane/PaneToolMgr.h"
#include "qo/pane/PaneWnd.h"
#include "qo/services/HelpPaneMgr.h"
#include "qo/services/StatusBar.h"
#include "qo/services/StatusBarTabCtrl.h"
#include "qo/services/SysParam.h"
#include "qo/trade/QotView.h"
#include "qoSymbol/ListID.h"
#include "toolkit/CommandBars.h"
#include "toolkit/CommandBarsDefines.h"
#include "toolkit/DockingPaneBase.h"
#include "toolkit/MenuBar.h"
#include "toolkit/ToolBar.h"
#include "win/Path.h"
#include "win/TextCase.h"

namespace {

constexpr UINT kTabCommandFirst = CStatusBar::kFirstPageCommand;  // 6460 + tab id
constexpr UINT kTabCommandLast = kTabCommandFirst + 8;
constexpr UINT kFirstTradeTabCommand = 6469;
constexpr UINT kHomeTabCommand = 6470;
// Key commands that switch to tab id - first: the view may take them first, and always.
constexpr UINT kTabKeyFirst = 9242;
constexpr UINT kTabKeyLast = 9252;
constexpr UINT kTabKeyAlwaysFirst = 9254;
constexpr UINT kTabKeyAlwaysLast = 9262;

constexpr int kTradeTabId = 4;
constexpr UINT kEasyToolBar = 7009;  // the menus' buttons and the symbol box

// The installation's default page: what a page tab shows when neither the user's rights nor the
// system parameters name one.
constexpr char kInstallDefaultPage[] = "page://[QOZ.RCFILE]\\Default";

CPageViewWnd* PageViewOf(CWnd* pWnd) { return DYNAMIC_DOWNCAST(CPageViewWnd, pWnd); }

}  // namespace

// ---- Tab types and rules ----

int CMainFrame::GetTabType(int nTabId) const {
  return m_pStatusBar ? m_pStatusBar->GetTabType(nTabId) : 0;
}

BOOL CMainFrame::IsPageTabAllowed(int nTabId) const {
  if (nTabId >= 0 && nTabId < frame_ids::kHomePageTab) return TRUE;
  if (nTabId == kTradeTabId) return TRUE;
  if (nTabId == frame_ids::kHomePageTab) {
    CAppHost* app = GetAppHost();
    return app && app->GetProductMode() != 0 && g_pStockMgr && QOVIsLogin();
  }
  // The module tabs work whenever the status bar shows them.
  const int type = GetTabType(nTabId);
  return nTabId >= 5 && nTabId <= 7 && type >= kTabModuleFirst && type <= kTabModuleLast;
}

// ---- Switching ----

BOOL CMainFrame::ActivatePage(int nTabId, BOOL bRedraw, BOOL bHold) {
  if (nTabId < 0) return FALSE;
  if (nTabId == m_nActivePageID) return TRUE;
  if (!IsPageTabAllowed(nTabId)) return FALSE;
  if (SelectPageTab(nTabId, bRedraw, bHold)) return TRUE;
  m_nPrevPageID = m_nActivePageID;
  StopRotateTimer();
  if (!SwitchPage(nTabId, bRedraw, bHold)) return FALSE;
  const BOOL opensPage = (nTabId >= 0 && nTabId <= 2) || (nTabId >= 5 && nTabId <= 7);
  CAppHost* app = GetAppHost();
  // A document on its way into the tab is opened by its caller: no home page first.
  if (opensPage && !m_bOpeningInTab && app && app->IsAppInitReady()) OpenTabPage(TRUE);
  return TRUE;
}

BOOL CMainFrame::SelectPageTab(int nTabId, BOOL bRedraw, BOOL bHold) {
  if (nTabId == m_nActivePageID) return TRUE;
  if (m_nDisplayMode == 1 || m_nDisplayMode == 2) SetDisplayMode(0);
  CXTPCommandBars* bars = GetCommandBars();
  if (GetTabType(nTabId) != kTabTradePage) {
    if (GetTabType(m_nActivePageID) == kTabTradePage) {
      // Leaving the trade page: the bars as they were before it.
      if (!LoadBarLayout()) ApplyDefaultBarLayout();
      ApplyBarVisibility();
      if (m_bShowBottomNewsBar && m_pNewsBar) m_pNewsBar->ShowBar(TRUE);
      if (m_bHelpPaneBeforeTrade && m_pHelpPaneMgr) {
        if (CXTPDockingPane* pane = m_pHelpPaneMgr->GetHelpPane()) {
          m_pHelpPaneMgr->ShowPane(pane, FALSE);
          m_pHelpPaneMgr->SetDocked(TRUE);
        }
      }
      m_bHelpPaneBeforeTrade = FALSE;
    }
    if (bars) bars->ShowToolBar(frame_ids::kGroupViewToolBar, FALSE);
    return FALSE;
  }

  // Entering the trade page: its own bars, the group-view bar with the trade groups; and the bar
  // that carries the menus and the symbol box (the easy toolbar, or the menu bar in its place)
  // stays as it was, so the page is never left without a way to the menus.
  SaveBarLayout();
  SetRedraw(FALSE);
  if (bars) {
    const CXTPCommandBar* menuBar = bars->GetMenuBar();
    for (int i = 0; i < bars->GetCount(); ++i) {
      CXTPToolBar* bar = bars->GetAt(i);
      if (!bar) continue;
      const UINT id = bar->GetBarID();
      if (id != frame_ids::kGroupViewToolBar && id != 1 && id != kEasyToolBar &&
          static_cast<const CXTPCommandBar*>(bar) != menuBar)
        bar->SetVisible(FALSE);
    }
    SelectDefaultTradeGroup();
    bars->ShowToolBar(frame_ids::kGroupViewToolBar, TRUE);
  }
  if (m_bShowBottomNewsBar && m_pNewsBar) m_pNewsBar->ShowBar(FALSE);
  m_bHelpPaneBeforeTrade = FALSE;
  if (m_pHelpPaneMgr) {
    CXTPDockingPane* pane = m_pHelpPaneMgr->GetHelpPane();
    if (pane && IsPaneShown(pane)) {
      m_bHelpPaneBeforeTrade = TRUE;
      m_pHelpPaneMgr->ClosePane(pane);
    }
  }
  m_nPrevPageID = m_nActivePageID;
  StopRotateTimer();
  SwitchPage(nTabId, bRedraw, bHold);
  SetRedraw(TRUE);
  RecalcLayout();
  if (bRedraw) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
  return TRUE;
}

BOOL CMainFrame::SwitchPage(int nTabId, BOOL bRedraw, BOOL bHold) {
  CChildFrame* page = nTabId >= 0 ? FindPageWnd(nTabId) : nullptr;
  if (!page) return FALSE;
  if (nTabId == m_nActivePageID) return TRUE;

  // The page being left: its drawing tool off, its views told.
  CWnd* oldView = GetActiveViewWnd();
  if (CPageViewWnd* view = PageViewOf(oldView)) {
    if (CPaneWnd* pane = view->GetActivePaneWnd(); pane && pane->GetSafeHwnd() && m_pToolMgr) {
      if (CWnd* host = pane->GetToolHost()) m_pToolMgr->ActivateOnPane(host, FALSE);
    }
  }
  auto* oldDoc = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument());
  if (oldView && oldDoc && oldDoc->GetActivePage())
    oldView->SendMessageToDescendants(QOM_PAGE_LEAVING, static_cast<WPARAM>(m_nActivePageID), 0);

  OnPageTabChanged(nTabId);
  const int newType = GetTabType(nTabId);
  const BOOL typeChanged = newType != GetTabType(m_nActivePageID);
  if (bHold) SetRedraw(FALSE);
  page->MDIActivate();
  SetActivePageID(nTabId);

  // The home-page tab follows the match colour set; the others the frame's colour set.
  if (m_pColorTable) {
    if (newType == kTabHomePage) {
      m_pColorTable->SetOverride(1);
      m_pColorTable->SetOverrideStyle(m_nMatchColorSet != 0 ? 1 : 0);
      m_pColorTable->SelectStyle(m_nMatchColorSet != 0 ? 2 : 0);
    } else if (m_pColorTable->IsOverridden() || m_pColorTable->GetStyle() != m_nColorSet) {
      m_pColorTable->SetOverride(0);
      m_pColorTable->SetStyle(m_nColorSet);
      m_pColorTable->SelectStyle(m_nColorSet);
    }
  }
  if (typeChanged)
    SendMessageToDescendants(
        newType == kTabHomePage ? QOM_MATCH_COLORS : QOM_COLOR_CHANGED, 0, 0);

  const UINT tool = m_pToolMgr ? m_pToolMgr->GetCurrentToolId() : 0;
  ClosePaneBar(0);
  HideExtraBar();
  page->ActivateFrame();
  if (bHold) SetRedraw(TRUE);
  if (bRedraw) {
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME | RDW_ERASE);
    RecalcLayout();
    page->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
  if (m_pStatusBar) m_pStatusBar->SelectTabById(nTabId);
  UpdateListControls();

  // The new page's active pane: the inspector stays when both panes take it.
  if (CPageViewWnd* view = PageViewOf(GetActiveViewWnd()); view && m_pToolMgr) {
    if (CPaneWnd* pane = view->GetActivePaneWnd(); pane && pane->GetSafeHwnd()) {
      CWnd* host = pane->GetToolHost();
      if (host) m_pToolMgr->CancelTool(host);
      if (tool == static_cast<UINT>(pane::shared::kInspectorTool) && host &&
          m_pToolMgr->CanHostUseTool(host, pane::shared::kInspectorTool)) {
        m_pToolMgr->SelectTool(pane::shared::kInspectorTool);
        pane->SendMessage(QOM_DRAW_TOOL, pane::shared::kInspectorTool, 1);
        pane->Invalidate();
      } else {
        m_pToolMgr->SelectTool(0);
        pane->SendMessage(QOM_DRAW_TOOL, 0, 1);
      }
    }
  }
  OnUpdateFrameTitle(TRUE);
  return TRUE;
}

// ---- Tab documents and their first pages ----

BOOL CMainFrame::OpenTabDocument(int nTabId) {
  if (FindPageWnd(nTabId)) return TRUE;
  if (GetTabType(nTabId) == kTabTradePage) {
    if (!m_pTradeTemplate || !m_pTradeTemplate->OpenInPage(nullptr, nTabId, 0)) return FALSE;
    // The trade page's view is the one the trade commands and links reach.
    if (CChildFrame* page = FindPageWnd(nTabId))
      if (auto* view = DYNAMIC_DOWNCAST(CQotView, page->GetActiveView())) m_pTradePageView = view;
    return TRUE;
  }
  // The empty module page: the tab opens its own first page when it is first shown.
  const std::string empty = CqoDoc::MakeNullModuleUrl();
  return m_pPageTemplate &&
         m_pPageTemplate->OpenInPage(empty.c_str(), nTabId, CPageDocTemplate::kNoRecent) != nullptr;
}

BOOL CMainFrame::IsEmptyTabDocument(CDocument* pDoc) const {
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, pDoc);
  return doc && doc->GetDocKind() == URL_MODULE && doc->GetFixedViewNo() == 0;
}

BOOL CMainFrame::OpenTabPage(BOOL bUseLastPage) {
  CDocument* active = GetActiveDocument();
  if (!active) return FALSE;
  if (!IsEmptyTabDocument(active)) {
    auto* doc = DYNAMIC_DOWNCAST(CqoDoc, active);
    if (doc && m_pHelpPaneMgr) m_pHelpPaneMgr->SetHelpAddress(doc->GetUrl().GetText());
    return FALSE;
  }
  const int tab = m_nActivePageID;
  BOOL opened = FALSE;
  if (tab >= 0 && tab <= 2) {
    opened = OpenTabPageUrl(tab, bUseLastPage);
  } else if (tab >= 5 && tab <= 7) {
    opened = OpenSpecialTabPage(tab);
  } else {
    UpdateListControls();
    return TRUE;
  }
  if (opened) UpdateListControls();
  return opened;
}

void CMainFrame::OpenPendingPage() {
  if (!m_bFirstPagePending || !GetSafeHwnd()) return;
  m_bFirstPagePending = FALSE;
  // Another page may have come into the tab meanwhile: OpenTabPage leaves a full tab alone.
  OpenTabPage(TRUE);
}

BOOL CMainFrame::OpenTabPageUrl(int nTabIndex, BOOL bUseLastPage) {
  if (nTabIndex < 0 || nTabIndex > 2) return FALSE;
  SwitchPage(nTabIndex, FALSE, FALSE);
  if (bUseLastPage) {
    std::string address;
    auto it = m_mapLastPages.find(nTabIndex);
    if (it != m_mapLastPages.end()) {
      const size_t semi = it->second.find(';');
      if (semi != std::string::npos) address = it->second.substr(semi + 1);
      m_mapLastPages.erase(it);
    }
    if (address.empty()) {
      std::string title;
      address = GetDefaultTabUrl(nTabIndex, title);
    }
    if (!address.empty() && OpenDocument(address, kOpenQuiet)) return TRUE;
  }
  return OpenDocument(CqoDoc::MakeBlankPageUrl(), 0) != nullptr;
}

BOOL CMainFrame::OpenSpecialTabPage(int nTabId) {
  if (!g_pStockMgr || nTabId < 5 || nTabId > 7) return FALSE;
  // The page-menu groups of the user's rights (the module tabs' pages) are not read yet.
  QoLog().Write(QOLOG_INFO,
                "CMainFrame::OpenSpecialTabPage(%d) the page of the user's rights is "
                "not available",
                nTabId);
  return FALSE;
}

std::string CMainFrame::GetDefaultTabUrl(int nTabIndex, std::string& title) {
  std::string defaultUrl;
  GetDefaultQuickLink(nTabIndex, defaultUrl, title);
  if (defaultUrl.empty()) defaultUrl = kInstallDefaultPage;
  CSysParam* params = GetSysParam();
  const int type = params ? params->GetHomePageType(nTabIndex) : 0;
  std::string chosen = defaultUrl;
  if (type == 1) {
    const auto last = ReadLastPages();
    auto it = last.find(nTabIndex);
    if (it != last.end()) {
      chosen = it->second.second;
      title = it->second.first;
    }
  } else if (type == 2 && params) {
    const std::string text = params->GetHomePageUrl(nTabIndex);
    const size_t at = text.find('@');
    if (at != std::string::npos) {
      title = text.substr(0, at);
      chosen = text.substr(at + 1);
    }
  }
  // A page file that is gone gives way to the tab's default page.
  CAppHost* app = GetAppHost();
  const std::string extension = app ? app->GetResourceText(0) : std::string();
  if (!chosen.empty() && !extension.empty() && chosen.size() >= extension.size() &&
      win::EqualNoCase(chosen.substr(chosen.size() - extension.size()), extension)) {
    // The scheme compares without case; the path keeps its case (file names here do not).
    std::string path = chosen;
    if (path.size() >= 7 && win::EqualNoCase(path.substr(0, 7), "page://")) path.erase(0, 7);
    if (app) path = app->ExpandPlaceholders(path);
    if (!PathFileExists(path.c_str())) chosen = defaultUrl;
  }
  if (chosen.empty()) chosen = defaultUrl;
  return chosen;
}

// ---- Commands and messages ----

void CMainFrame::OnTabCommand(UINT nId) {
  if (nId >= kTabCommandFirst && nId <= kTabCommandLast) {
    ActivatePage(static_cast<int>(nId - kTabCommandFirst), TRUE, TRUE);
  } else if (nId == kFirstTradeTabCommand) {
    // The status bar names the tab by its id.
    const int id = m_pStatusBar ? m_pStatusBar->FindFirstTabOfType3() : -1;
    if (id >= 0) ActivatePage(id, TRUE, TRUE);
  } else if (nId == kHomeTabCommand) {
    if (GetTabType(frame_ids::kHomePageTab) != 0) ActivatePage(frame_ids::kHomePageTab, TRUE, TRUE);
  } else if (nId >= kTabKeyFirst && nId <= kTabKeyLast) {
    // The view may want the key itself (F1 onwards).
    CWnd* view = GetActiveViewWnd();
    CPageViewWnd* pageView = PageViewOf(view);
    const UINT key = VK_F1 + (nId - kTabKeyFirst);
    const int keyboard = GetSysParam() ? GetSysParam()->GetKeyBoardType() : 0;
    if (keyboard == 1) {
      if (!pageView || pageView->OnKeyCommand(key)) return;
    } else if (pageView && pageView->OnKeyCommand(key)) {
      return;
    }
    ActivatePage(static_cast<int>(nId - kTabKeyFirst), TRUE, TRUE);
  } else if (nId >= kTabKeyAlwaysFirst && nId <= kTabKeyAlwaysLast) {
    ActivatePage(static_cast<int>(nId - kTabKeyAlwaysFirst), TRUE, TRUE);
  }
}

LRESULT CMainFrame::OnPaneListMessage(WPARAM wParam, LPARAM lParam) {
  auto* list = reinterpret_cast<CListID*>(wParam);
  CPageViewWnd* view = PageViewOf(GetActiveViewWnd());
  CPaneFrame* frame = view ? view->GetActivePaneFrame() : nullptr;
  CPaneRecord* record = frame ? frame->GetRecord() : nullptr;
  if (!record) return 0;
  if (record->GetMode() == 1 && list && list->GetType() == 3) return 1;
  // A quote list locked to its group hears of a list of another group itself.
  CModeData* settings = record->GetCurrentModeData();
  CListID* own = settings && settings->GetLockGroup() ? settings->GetListID(FALSE) : nullptr;
  if (list && own && !own->IsEqualGroup(*list)) {
    view->SendMessage(QOM_SYMBOL_LIST, wParam, lParam);
    return 1;
  }
  UpdateListControls();
  return 1;
}

LRESULT CMainFrame::OnPaneToolMessage(WPARAM wParam, LPARAM lParam) {
  CPageViewWnd* view = PageViewOf(GetActiveViewWnd());
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument());
  if (!view || !doc || doc->GetDocKind() != URL_PAGE) return 0;
  CPaneWnd* pane = view->GetActivePaneWnd();
  CPaneFrame* frame = view->GetActivePaneFrame();
  if (!pane || !pane->GetSafeHwnd() || !frame) return 0;
  if (static_cast<ULONG_PTR>(lParam) > 0xFFFF && m_pToolMgr)
    m_pToolMgr->SelectTool(LOWORD(lParam) != 0 ? static_cast<UINT>(wParam) : 0);
  frame->SendMessage(QOM_DRAW_TOOL, wParam, LOWORD(lParam));
  return 1;
}

LRESULT CMainFrame::OnNewPageWizard(WPARAM wParam) {
  // The wizard sheet and its option pages come with the new-page wizard.
  QoLog().Write(QOLOG_INFO, "CMainFrame::OnNewPageWizard(%d) the new-page wizard is not available",
                static_cast<int>(wParam));
  return 0;
}

void CMainFrame::InstallTabCommands() {
  win::CCommandMap& map = m_commands;
  map.OnCommandRange(kTabCommandFirst, kTabCommandLast, [this](UINT id) { OnTabCommand(id); });
  map.OnUpdateRange(kTabCommandFirst, kTabCommandLast, [this](CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(static_cast<int>(pCmdUI->m_nID) ==
                     m_nActivePageID + static_cast<int>(kTabCommandFirst));
  });
  map.OnCommand(kFirstTradeTabCommand, [this] { OnTabCommand(kFirstTradeTabCommand); });
  map.OnCommand(kHomeTabCommand, [this] { OnTabCommand(kHomeTabCommand); });
  map.OnCommandRange(kTabKeyFirst, kTabKeyLast, [this](UINT id) { OnTabCommand(id); });
  map.OnCommandRange(kTabKeyAlwaysFirst, kTabKeyAlwaysLast, [this](UINT id) { OnTabCommand(id); });
}
