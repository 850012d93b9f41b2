// Everything a main frame opens goes through OpenLink: a command link, a page of the companion
// program, a web link for the desktop's browser, or a page document in the frame. Beside it the
// view context added to links and the commands that open fixed module and stock pages.

#include "feed/Fields.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/KELService.h"
#include "qo/base/PageNoTable.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/DocUrl.h"
#include "qo/document/MenuRights.h"
#include "qo/document/qoDoc.h"
#include "qo/frame/FrameIds.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/MenuDefBuilder.h"
#include "qo/marketdata/StockMgrHost.h"
#include "qo/services/VexaUSNamedPipeMgr.h"
#include "qo/session/IsOpenIE.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/CloseChoiceDlg.h"
#include "qo/trade/LoginNoticeDlg.h"
#include "qoStock/StockKey.h"
#include "win/CmdUI.h"
#include "win/Module.h"
#include "win/UrlLaunch.h"

namespace {

constexpr char kCommandScheme[] = "command://";
constexpr char kStrategyStore[] = "sz_StrategyStore";
constexpr char kEscapeClauseDlg[] = "sz_EscapeClauseDlg";
constexpr char kViewContext[] = ";PG,";
constexpr int kCompanionExchange = 12;
constexpr UINT kFirstModuleCommand = 6275;
constexpr UINT kLastModuleCommand = 6281;
// Subtracting this from a module command gives the module number used in the link: 6275 becomes 8
// and 6281 becomes 14.
constexpr UINT kModuleOffset = 6267;
constexpr UINT kFirstStockPage = 7051;
constexpr UINT kLastStockPage = 7076;
constexpr int kStockPageGroup = 1104;
constexpr int kWebButtonGroup = 1950;
constexpr UINT kBrowserPage = 6439;
constexpr UINT kBrowserHomeText = 39999;
constexpr int kTradePageTab = 3;

}  // namespace

// The targets are tried in a fixed order: command, companion program, browser, document. TRUE
// means that a command or the companion took the link or that a document opened; a link handed to
// the browser returns FALSE.
BOOL CMainFrame::OpenLink(const std::string& address, int nFlags) {
  const BOOL fromOutside = (nFlags & kLinkFromOutside) != 0;
  // The origin flag is taken out, so OpenDocument receives the plain mode. A link marked as coming
  // from outside skips RunCommandLink and continues with the other targets.
  const int mode = nFlags & ~kLinkFromOutside;
  if (!fromOutside && address.find(kCommandScheme) != std::string::npos && RunCommandLink(address))
    return TRUE;
  if (HandleVexaUS(address)) return TRUE;
  BOOL opened = FALSE;
  if (!OpenInBrowser(address)) opened = OpenDocument(address, mode) != nullptr;
  // Reached only after the browser or document step; links that a command or the companion took
  // return earlier and leave the extra bar as it is.
  HideExtraBar();
  return opened;
}

// FALSE means that no command was found, and OpenLink then tries its other targets with the same
// link.
BOOL CMainFrame::RunCommandLink(const std::string& link) {
  const size_t at = link.find(kCommandScheme);
  if (at == std::string::npos) return FALSE;
  const size_t nameStart = at + std::string(kCommandScheme).size();
  const size_t question = link.find('?', nameStart);
  const std::string name = link.substr(
      nameStart, question == std::string::npos ? std::string::npos : question - nameStart);
  // The two built-in names are matched anywhere within the name and come before the plug-ins and
  // the rights' command table.
  if (name.find(kStrategyStore) != std::string::npos) {
    DoStrategyStore();
    return TRUE;
  }
  if (name.find(kEscapeClauseDlg) != std::string::npos) {
    CLoginNoticeDlg dlg(this);
    dlg.DoModal();
    return TRUE;
  }
  // Plug-ins see the query, question mark included, before the command name is looked up, so a
  // query they accept keeps the command from running.
  if (question != std::string::npos && OfferLinkToPlugins(link.substr(question))) return TRUE;
  int command = 0;
  CMenuRights* rights = GetMenuRights();
  if (rights && rights->LookupCommandKey(name, command)) {
    // The command is posted and runs after the caller has finished with the link.
    PostMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
    return TRUE;
  }
  return FALSE;
}

int CMainFrame::OfferLinkToPlugins(const std::string& query) {
  // Only a query that names a plug-in ("?WISDOMTRADE") is the loader's: the query of any other
  // command link (a symbol, say) leaves the command to run.
  const size_t start = query.find_first_not_of('?');
  if (start == std::string::npos || GetPluginFileName(query.substr(start)).empty()) return 0;
  return LoadPlugin(query, 1);
}

// The link is turned into a key and the key into a page tag, which is what the companion is asked
// to open. A missing pipe, a positive end-of-day check or an unknown key returns FALSE and leaves
// the link to the browser or the frame.
BOOL CMainFrame::HandleVexaUS(const std::string& link) {
  IStockMgrHost* host = GetStockMgrHost();
  CVexaUSNamedPipeMgr* pipe = host ? host->GetNamedPipeMgr() : nullptr;
  if (!pipe || pipe->CheckEOD(kCompanionExchange)) return FALSE;
  const std::string key = CMenuDefBuilder::MakeCompanionKey(link, FALSE);
  QoLog().Write(QOLOG_INFO, "CMainFrame::HandleVexaUS() Key:%s", link.c_str());
  std::string tag;
  CPageNoTable* pages = GetPageNoTable();
  if (!pages || !pages->LookupPageKey(key, tag) || tag.empty()) return FALSE;
  return pipe->OpenPage(tag);
}

void CMainFrame::SendCommandSymbolToCompanion(BOOL bKLine) {
  // Drops a list joined to the symbol: "AB|list" becomes "AB". Without a bar find returns npos and
  // the whole text is kept.
  const std::string symbol = m_strCommandText.substr(0, m_strCommandText.find('|'));
  IStockMgrHost* host = GetStockMgrHost();
  CVexaUSNamedPipeMgr* pipe = host ? host->GetNamedPipeMgr() : nullptr;
  if (symbol.empty() || !pipe) return;
  if (bKLine)
    pipe->Execk(symbol);
  else
    pipe->ExecTick(symbol);
}

int CMainFrame::NavigateHelp(int nMode, const std::string& path) {
  // Mode 0 or an empty path gives 0, and modes other than 1 give 1 without any navigation. Only
  // mode 1 reaches the active view, and then its answer decides.
  if (nMode == 0 || path.empty()) return 0;
  if (nMode != 1) return 1;
  // The web view puts the path on the HTML server, or runs the command words itself.
  auto* view = DYNAMIC_DOWNCAST(CChildViewWnd, GetActiveViewWnd());
  return view && view->GetSafeHwnd() && view->RunHtmlCommand(path) ? 1 : 0;
}

BOOL CMainFrame::OpenInBrowser(const std::string& link) {
  // "ohttp" and "ohttps" links go to the desktop's browser as http and https; it takes no
  // request headers and no window name, so a named target opens like any other.
  return IsOpenIE(link);
}

// Adds the active symbol, and its list if there is one, to the end of the link. When FALSE is
// returned the link is unchanged, so callers may ignore the result and open the link anyway.
BOOL CMainFrame::AppendViewContext(std::string& link) {
  CDocUrl url;
  if (!url.Parse(link)) return FALSE;
  switch (url.GetType()) {
    case URL_MODULE: {
      // Among the module pages just these two paths receive the context.
      const std::string path = url.GetPath();
      if (path != "7" && path != "16") return FALSE;
      break;
    }
    case URL_PAGE:
    case URL_HTTP_F10:
      break;
    default:
      return FALSE;
  }
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument());
  auto* view = doc ? DYNAMIC_DOWNCAST(CChildViewWnd, doc->GetChildView()) : nullptr;
  if (!view) return FALSE;
  std::string symbol;
  if (!view->GetActiveSymbol(symbol) || symbol.empty()) return FALSE;
  std::string context = symbol;
  std::string list;
  if (view->GetListText(list) && !list.empty()) context += "|" + list;
  // The question mark is added only if the link has none: "a" becomes "a?;PG,AB|list" and "a?x"
  // becomes "a?x;PG,AB|list".
  link += (link.find('?') != std::string::npos ? "" : "?") + std::string(kViewContext) + context;
  return TRUE;
}

// ---- Commands of fixed pages ----

void CMainFrame::OpenModulePage(UINT nID) {
  // The tab is activated first, so that the page opens on it and not on the tab the user was on.
  ActivatePage(kTradePageTab, TRUE, FALSE);
  OpenLink(CDocUrl::Build(URL_MODULE, std::to_string(nID - kModuleOffset), ""), 0);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CMainFrame::OpenStockPage(UINT nID) {
  CMenuRights* rights = GetMenuRights();
  CMenuModuleGroup group;
  if (!rights || !rights->GetGroup(kStockPageGroup, group)) return;
  // The command's distance from the first stock page is the position in the group: 7051 gives 0
  // and 7076 gives 25. The group may be shorter, so a missing entry or an empty link ends the
  // command quietly.
  const CMenuModuleItem* entry = group.GetEntry(static_cast<int>(nID - kFirstStockPage));
  if (!entry || entry->link.empty()) return;
  std::string symbol;
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument());
  if (auto* view = doc ? DYNAMIC_DOWNCAST(CChildViewWnd, doc->GetChildView()) : nullptr)
    view->GetActiveSymbol(symbol);
  CDocUrl url;
  // The link type is read from the menu's own text, before the placeholders are expanded.
  url.Parse(entry->link);
  CAppHost* app = GetAppHost();
  std::string link = app ? app->ExpandPlaceholders(entry->link, nullptr) : entry->link;
  if (url.GetType() == URL_HTTP) {
    std::string area = "A-CN";
    CStaticKey key;
    // A symbol without an area value is dropped, which leaves its placeholder in the web address
    // empty.
    if (key.GetFieldString(symbol, FIELD_AREA, area) == FIELD_NO_VALUE) symbol.clear();
    auto replace = [&link](const std::string& what, const std::string& with) {
      // The search resumes behind the inserted text, so the loop ends even if a replacement
      // contained the searched text.
      for (size_t at = link.find(what); at != std::string::npos;
           at = link.find(what, at + with.size()))
        link.replace(at, what.size(), with);
    };
    replace("[QOZSTKPAGE.AREA]", area);
    replace("[QOZSTKPAGE.SYMBOL]", symbol);
  }
  AppendViewContext(link);
  OpenLink(link, 0);
}

// TRUE means that the id belongs here, whether or not a page could be opened for it.
BOOL CMainFrame::OnLinkCommand(UINT nID) {
  if (nID >= kFirstModuleCommand && nID <= kLastModuleCommand) {
    OpenModulePage(nID);
    return TRUE;
  }
  if (nID >= kFirstStockPage && nID <= kLastStockPage) {
    OpenStockPage(nID);
    return TRUE;
  }
  if (nID == ID_WEB_BUTTON) {
    CMenuRights* rights = GetMenuRights();
    CMenuModuleGroup group;
    if (rights && rights->GetGroup(kWebButtonGroup, group)) {
      const CMenuModuleItem* entry = group.GetEntry(0);
      if (entry && !entry->link.empty()) OpenLink(entry->link, 0);
    }
    return TRUE;
  }
  if (nID == kBrowserPage) {
    // A new browser window on the home address, when there is one.
    const std::string home = win::LoadStringText(kBrowserHomeText);
    if (!home.empty()) win::OpenUrlExternally(home);
    return TRUE;
  }
  return FALSE;
}

BOOL CMainFrame::OnUpdateLinkCommand(CCmdUI* pCmdUI) {
  const UINT id = pCmdUI->m_nID;
  if (id == kLastModuleCommand) {
    // The report-service module page needs the report service of the login.
    const int mode = GetKELServiceMode();
    pCmdUI->Enable(mode == 1 || mode == 2 || mode == 4);
    return TRUE;
  }
  // The last module command is left out of this range because the branch above has already
  // answered for it.
  if ((id >= kFirstModuleCommand && id < kLastModuleCommand) ||
      (id >= kFirstStockPage && id <= kLastStockPage)) {
    pCmdUI->Enable(TRUE);
    return TRUE;
  }
  return FALSE;
}
