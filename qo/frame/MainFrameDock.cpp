// The main frame's docking panes (the trade panes and the help pane) and its list of common
// pages ("\CommonPage.xml").

#include <pugixml.hpp>

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/document/UserFolders.h"
#include "qo/document/UserRegConfig.h"
#include "qo/document/qoDoc.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/MainFrameIds.h"
#include "qo/dockpane/VexaPaneManager.h"
#include "qo/frame/QODockingPaneTheme.h"
#include "qo/services/HelpPaneMgr.h"
#include "qo/services/StatusBar.h"
#include "qo/trade/TradePane.h"
#include "qo/trade/TradePaneManager.h"
#include "qoCommon/QoCommon.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"
#include "win/MessageBox.h"
#include "win/Path.h"
#include "win/TextUtil.h"

namespace {

constexpr UINT kHelpPaneCaptionId = 62909;
constexpr UINT kCommonPageWriteFailedId = 63513;
constexpr UINT kCommonPageLast = frame_ids::kCommonPageFirst + CMainFrame::kCommonPageCount - 1;
constexpr UINT kEditCommonPages = 6000;
constexpr UINT kHelpPaneFloat = 6255;
constexpr UINT kHelpPaneDock = 6256;

}  // namespace

// ---- The two docking managers ----

BOOL CMainFrame::CreateTradePaneManager() {
  m_pTradePaneMgr = std::make_unique<CTradePaneManager>();
  // The panes' places and the layouts' saved orders live in the frame's registry settings.
  m_pTradePaneMgr->SetOrdersConfig(&m_regConfig);
  InstallTradePaneHost();
  if (!m_pTradePaneMgr->Init(this)) {
    if (!m_pTradePaneMgr->GetSite()) return FALSE;
    QoLog().Write(QOLOG_INFO, "CMainFrame: the trade panes wait for the trading model");
  }
  // The docked trade panes' look: vertical captions on the wide panes, vertical tabs, the
  // configuration button.
  m_pTradePaneMgr->SetCustomTheme(new CQODockingPaneTheme);
  // The trade page's groups and the group toolbar come from the service's trade layout.
  m_pTradePaneMgr->LoadFirstServiceLayout();
  m_pTradePaneMgr->ActivateServicePane(CTradePaneManager::kFirstTradePaneId);
  // The trade report pane (6703): hidden at the bottom until shown, told the active service.
  if (!m_pTradePaneMgr->CreateReportPane(this, m_pTradeReportData.get()))
    QoLog().Write(QOLOG_INFO, "CMainFrame: the trade report pane could not be made");
  if (m_pStatusBar && !m_pStatusBar->CreateCommandPanes(m_pTradePaneMgr->GetToggleSite()))
    QoLog().Write(QOLOG_INFO, "CMainFrame: the status bar's docking toggles could not be made");
  return TRUE;
}

void CMainFrame::PostReportPaneSettings() {
  CXTPDockingPane* pane =
      m_pTradePaneMgr ? m_pTradePaneMgr->FindPane(CTradePaneManager::kReportPaneId) : nullptr;
  CWnd* wnd = pane ? pane->GetChild() : nullptr;
  if (wnd && wnd->GetSafeHwnd())
    wnd->PostMessage(WM_COMMAND, frame_ids::kReportPaneSettingsCommand, 0);
}

BOOL CMainFrame::CreateHelpPaneManager() {
  // The help pane carries the navigator.
  auto navigator = std::make_unique<CVexaPaneManager>();
  if (!navigator->Install(this, kHelpPaneCaptionId)) return FALSE;
  m_pHelpPaneMgr = std::move(navigator);
  return TRUE;
}

BOOL CMainFrame::IsPaneShown(CXTPDockingPane* pPane) const {
  if (!pPane) return FALSE;
  CXTPDockingPaneManager* mgr = pPane->GetDockingPaneManager();
  if (!mgr) return FALSE;
  return !mgr->IsPaneClosed(pPane) &&
         (!mgr->IsPaneHidden(pPane) || CVexaPaneManager::IsNavigatorSlidOut(pPane));
}

void CMainFrame::ToggleHelpPane(BOOL bDocked) {
  CXTPDockingPane* pane = m_pHelpPaneMgr ? m_pHelpPaneMgr->GetHelpPane() : nullptr;
  if (!pane) return;
  if (CWnd* child = pane->GetChild()) child->ShowWindow(SW_HIDE);
  if (IsPaneShown(pane)) {
    m_pHelpPaneMgr->SetDocked(FALSE);
    m_pHelpPaneMgr->ClosePane(pane);
  } else if (bDocked) {
    m_pHelpPaneMgr->SetDocked(TRUE);
    m_pHelpPaneMgr->ShowPane(pane, FALSE);
    if (CWnd* child = pane->GetChild()) child->ShowWindow(SW_SHOW);
  } else {
    m_pHelpPaneMgr->PrepareFloating();
    m_pHelpPaneMgr->SetDocked(FALSE);
    m_pHelpPaneMgr->ShowPane(pane, FALSE);
  }
  if (auto* nav = dynamic_cast<CVexaPaneManager*>(m_pHelpPaneMgr.get())) {
    auto* doc = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument());
    nav->OnShownByUser(doc ? doc->GetUrl().GetText() : std::string(), IsPaneShown(pane));
  }
  RecalcLayout();
}

int CMainFrame::ExchangeHelpPaneState(int nPaneId, CUserRegConfig& config, BOOL bLoad) {
  CXTPDockingPane* pane = m_pHelpPaneMgr ? m_pHelpPaneMgr->FindPane(nPaneId) : nullptr;
  if (!pane) return 0;
  if (m_pHelpPaneMgr->IsFixed()) return 1;
  // The navigator keeps its tab and tab list in the settings.
  if (auto* nav = dynamic_cast<CVexaPaneManager*>(m_pHelpPaneMgr.get()); nav && nav->GetNavigator())
    bLoad ? nav->GetNavigator()->LoadState(config) : nav->GetNavigator()->SaveState(config);
  return 1;
}

void CMainFrame::OnRestoreHelpPane() {
  if (m_bHelpPaneDocked && GetTabType(m_nActivePageID) == kTabOrdinary) m_bHelpPaneDocked = FALSE;
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument());
  if (!m_pHelpPaneMgr || !doc) return;
  const int docType = m_regConfig.LoadInt("Setting", "szVexaHelpDocType", 0);
  const BOOL web = doc->GetDocKind() == URL_HTTP || doc->GetDocKind() == URL_HTTP2;
  if ((web && docType == 2) || (!web && docType == 1)) {
    m_pHelpPaneMgr->SetDocked(TRUE);
    m_pHelpPaneMgr->SetHelpAddress(doc->GetUrl().GetText());
  }
}

LRESULT CMainFrame::OnDockingPaneNotify(WPARAM wParam, LPARAM lParam) {
  if (wParam == XTP_DPN_SHOWWINDOW) {
    if (auto* pane = dynamic_cast<CTradePane*>(reinterpret_cast<CXTPDockingPane*>(lParam)))
      OnTradePaneShown(pane);
    return 1;
  }
  if (wParam != XTP_DPN_ACTION) return 0;
  auto* action = reinterpret_cast<XTP_DOCKINGPANE_ACTION*>(lParam);
  if (!action || !action->pPane) return 0;
  if (auto* trade = dynamic_cast<CTradePane*>(action->pPane)) {
    // The trade panes keep the size the user gave them: their splitters do not move.
    if (action->action == xtpPaneActionSplitterResizing) {
      action->bCancel = TRUE;
      return 1;
    }
    const int kind = trade->GetKind();
    if ((kind == CTradePane::kReportPane && action->action == xtpPaneActionActivated) ||
        ((kind == CTradePane::kTradeBar || kind == CTradePane::kWebTrade) &&
         action->action == xtpPaneActionExpanded))
      RefreshTradePane(trade);
    return 0;
  }
  CXTPDockingPane* help = m_pHelpPaneMgr ? m_pHelpPaneMgr->GetHelpPane() : nullptr;
  if (action->pPane != help || m_pHelpPaneMgr->IsFixed()) return 0;
  switch (action->action) {
    case xtpPaneActionDocking:
    case xtpPaneActionDocked:
      m_pHelpPaneMgr->SetDocked(TRUE);
      if (CWnd* child = help->GetChild()) child->ShowWindow(SW_SHOW);
      RecalcLayout();
      return 1;
    case xtpPaneActionClosing:
    case xtpPaneActionClosed:
      m_pHelpPaneMgr->SetDocked(FALSE);
      ExchangeHelpPaneState(CHelpPaneMgr::kHelpPaneId, m_regConfig, FALSE);
      return 1;
    case xtpPaneActionSplitterResizing:
      action->bCancel = TRUE;
      return 1;
    default:
      return 0;
  }
}

// ---- Common pages ----

std::string CMainFrame::GetCommonPageFile() {
  return GetUserFolders()->GetDataFolder() + "\\CommonPage.xml";
}

void CMainFrame::GetCommonPage(int nIndex, std::string& url, std::string& name) const {
  url.clear();
  name.clear();
  if (nIndex < 0 || nIndex >= kCommonPageCount) return;
  url = m_arrCommonUrl[nIndex];
  name = m_arrCommonName[nIndex];
}

void CMainFrame::SetCommonPage(int nIndex, const std::string& url, const std::string& name) {
  if (nIndex < 0 || nIndex >= kCommonPageCount) return;
  m_arrCommonUrl[nIndex] = url;
  m_arrCommonName[nIndex] = name;
}

BOOL CMainFrame::LoadCommonPages() {
  CXmlDoc xml;
  if (!xml.LoadFile(GetCommonPageFile())) return FALSE;
  pugi::xml_node root = xml.GetRootElement();
  for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) continue;
    int index = 0;
    if (!CXmlUtil::GetAttr(node, "Index", index)) continue;
    std::string url, name;
    if (!CXmlUtil::GetAttr(node, "Url", url) || !CXmlUtil::GetAttr(node, "Name", name)) break;
    if (url.empty() || name.empty() || index < 0 || index >= kCommonPageCount) continue;
    m_arrCommonUrl[index] = url;
    m_arrCommonName[index] = name;
  }
  return TRUE;
}

BOOL CMainFrame::SaveCommonPages() {
  const UINT cp = GetXmlCodePage();
  std::string text = cp == win::CP_BIG5 ? "<?xml version='1.0' encoding='big5' ?>\n"
                                        : "<?xml version='1.0' encoding='gb2312' ?>\n";
  text += "<COMMONUSEPAGE>\n";
  CAppHost* app = GetAppHost();
  for (int i = 0; i < kCommonPageCount; ++i) {
    if (m_arrCommonUrl[i].empty() || m_arrCommonName[i].empty()) {
      m_arrCommonUrl[i].clear();
      m_arrCommonName[i].clear();
      continue;
    }
    // A page path becomes a page link; a link read from the file stays as it is.
    std::string url = m_arrCommonUrl[i];
    if (!IsUrlText(url)) url = "page://" + (app ? app->CollapsePlaceholders(url) : url);
    text += "\t<PAGE Index='" + std::to_string(i) + "' Url='" + win::EscapeXmlAttribute(url) +
            "' Name='" + win::EscapeXmlAttribute(m_arrCommonName[i]) + "'/>\n";
  }
  text += "</COMMONUSEPAGE>\n";
  const std::string path = win::NativePath(GetCommonPageFile());
  const std::string folder = path.substr(0, path.find_last_of('/') + 1);
  if (!win::CreateDirectories(folder) ||
      !win::WriteFileAtomic(path, win::ToCodePage(text, cp == win::CP_BIG5 ? cp : win::CP_GBK))) {
    qoShowMessage(GetSafeHwnd(), kCommonPageWriteFailedId, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  return TRUE;
}

BOOL CMainFrame::OpenCommonPage(int nIndex) {
  LoadCommonPages();
  if (nIndex < 0 || nIndex >= kCommonPageCount || m_arrCommonUrl[nIndex].empty()) return FALSE;
  CAppHost* app = GetAppHost();
  const std::string address =
      app ? app->ExpandPlaceholders(m_arrCommonUrl[nIndex]) : m_arrCommonUrl[nIndex];
  if (!OpenDocument(address, 0)) return FALSE;
  UpdateListControls();
  return TRUE;
}

void CMainFrame::InstallDockCommands() {
  win::CCommandMap& map = m_commands;
  map.OnCommandRange(frame_ids::kCommonPageFirst, kCommonPageLast, [this](UINT id) {
    OpenCommonPage(static_cast<int>(id - frame_ids::kCommonPageFirst));
  });
  map.OnCommand(kEditCommonPages, [this] { OnEditCommonPages(); });
  map.OnCommand(kHelpPaneDock, [this] { ToggleHelpPane(TRUE); });
  map.OnCommand(kHelpPaneFloat, [this] { ToggleHelpPane(FALSE); });
  map.OnUpdate(kHelpPaneDock, [this](CCmdUI* pCmdUI) {
    CXTPDockingPane* pane = m_pHelpPaneMgr ? m_pHelpPaneMgr->GetHelpPane() : nullptr;
    const BOOL shown = pane && IsPaneShown(pane);
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(shown);
  });
  map.OnUpdate(kHelpPaneFloat, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
  // The trade and report pane toggles, also from the menus.
  for (UINT id : {CDockToggleBar::kTradeToggleId, CDockToggleBar::kReportToggleId}) {
    map.OnCommand(id, [this, id] {
      if (!m_pStatusBar) return;
      if (id == CDockToggleBar::kTradeToggleId)
        m_pStatusBar->ToggleTradePane();
      else
        m_pStatusBar->ToggleReportPane();
    });
    map.OnUpdate(id, [this](CCmdUI* pCmdUI) {
      if (m_pStatusBar) m_pStatusBar->UpdateToggleCommand(pCmdUI);
    });
  }
  InstallTradePaneCommands();
}
