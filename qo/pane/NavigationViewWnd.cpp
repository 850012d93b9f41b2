/*
 * Fills a grid of links from one menu group and keeps it current. The start parameter names the
 * group, the column count and a text added to opened addresses; Reload parses it, filters the
 * group's entries and refills the panel only when they differ. Server notices and login changes
 * trigger Reload again. The derived window reuses all this, centres the texts and handles a
 * command that returns to the extra tab.
 */
#include "qo/pane/NavigationViewWnd.h"

#include <cstdlib>
#include <cstring>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppWnd.h"
#include "qo/base/KELService.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/base/QovCommands.h"
#include "qo/document/MenuRights.h"
#include "qo/document/NavGridPanel.h"
#include "qo/document/qoDoc.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/LinkViewShared.h"
#include "qo/pane/PaneWnd.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/CmdUI.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CNavigationViewWnd, CLinkPanelViewWnd)
IMPLEMENT_DYNCREATE(CNavigationWnd, CNavigationViewWnd)

namespace {

// Login states of the setting notice that make the group worth reading again.
constexpr int kLoginStateIn = 2;
constexpr int kLoginStateOther = 3;

}  // namespace

// "12,3;x" gives group 12, 3 columns and extra ";x"; "12" leaves the columns at 0, which makes
// Reload use the group's own count. A ";" or "," in first place does not split the text, so ";x"
// gives group 0 and no extra.
NavStartParam ParseNavStartParam(const std::string& text) {
  NavStartParam out;
  std::string param = text;
  const size_t semi = param.find(';');
  if (semi != std::string::npos && semi > 0) {
    out.extra = param.substr(semi);
    param.resize(semi);
  }
  const size_t comma = param.find(',');
  if (comma != std::string::npos && comma >= 1) {
    out.nGroupId = std::atoi(param.substr(0, comma).c_str());
    out.nColumns = std::atoi(param.substr(comma + 1).c_str());
  } else {
    out.nGroupId = std::atoi(param.c_str());
  }
  return out;
}

// ---- CNavigationViewWnd ----

CNavigationViewWnd::CNavigationViewWnd()
    : CLinkPanelViewWnd(linkview::kKeyOpenAddress),
      m_pPanel(std::make_unique<CNavGridPanel>()),
      m_nColorMessage(QOM_COLOR_CHANGED) {}

CNavigationViewWnd::~CNavigationViewWnd() {
  // The panel's window is destroyed while its C++ object still exists; the unique_ptr frees the
  // object afterwards.
  if (m_pPanel && m_pPanel->GetSafeHwnd()) m_pPanel->DestroyWindow();
}

CLinkGridPanelBase& CNavigationViewWnd::Panel() { return *m_pPanel; }

std::string CNavigationViewWnd::ChoiceText(const std::string& address) const {
  return address + m_strExtra;
}

void CNavigationViewWnd::Reload() {
  const NavStartParam param = ParseNavStartParam(GetStartParam());
  // Stored before the early return below, so a changed extra text applies to later choices even
  // when the items stay the same.
  m_strExtra = param.extra;
  CMenuRights* rights = GetMenuRights();
  CMenuModuleList* list = rights ? rights->GetGroupForId(param.nGroupId) : nullptr;
  CMenuModuleGroup group;
  const bool found = list && list->GetGroup(param.nGroupId, group) != 0;
  int columns = param.nColumns;
  std::string title;
  std::vector<std::string> names;
  std::vector<std::string> addresses;
  if (found) {
    title = group.name;
    if (columns == 0) columns = group.nColumns;
    const int mode = GetKELServiceMode();
    for (const CMenuModuleItem& entry : group.entries) {
      // Flag 0 admits an entry in every service mode; otherwise it must share a bit with the mode.
      // With mode 2, flag 6 passes and flag 4 is dropped.
      if (entry.nAccessFlag != 0 && (entry.nAccessFlag & mode) == 0) continue;
      // Names and addresses stay parallel: an entry without either has nothing to open.
      if (entry.name.empty() || entry.link.empty()) continue;
      names.push_back(entry.name);
      addresses.push_back(entry.link);
    }
  }
  if (title.empty()) title = win::LoadStringText(kLinkGridDefaultTitleId);
  if (found) {
    // Equal lists end the reload here, so repeated notices do not reset the user's selection;
    // title and columns also stay.
    if (m_pPanel->HasSameItems(names, addresses)) return;
    m_pPanel->ClearItemNames();
    m_pPanel->ClearItemAddresses();
    m_pPanel->SetTitle(title);
    for (size_t i = 0; i < names.size(); ++i) {
      m_pPanel->AddItemName(names[i]);
      m_pPanel->AddItemAddress(addresses[i]);
    }
  } else {
    m_pPanel->SetTitle(title);
    m_pPanel->ClearItemNames();
    m_pPanel->ClearItemAddresses();
    m_pPanel->ShowMessage(std::string());
    // A message line in no columns would not be drawn at all.
    if (columns < 1) columns = 1;
  }
  m_pPanel->SetColumnCount(columns);
  m_pPanel->UpdateRowCount();
  m_pPanel->SetSelection(found ? 0 : -1);
  // Before the panel has a window there is nothing to apply fonts and colours to.
  if (m_pPanel->GetSafeHwnd()) ApplyFontsAndColors();
}

BOOL CNavigationViewWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_MV_NOTIFY:
      if (wParam == MVS_GropTypeChange || wParam == MVS_GroupChange) Reload();
      *pResult = 0;
      return TRUE;
    case QOM_APP_NOTIFY: {
      const auto* record = reinterpret_cast<const QOV_NOTIFY_CMD*>(lParam);
      if (wParam == QOV_NOTIFY_COMMAND && record && record->nCommand == QOV_CMD_LOGIN_STATE) {
        int state = 0;
        char user[64] = {};
        // The state alone is enough, so a notice without a user name still counts: "2" reloads,
        // "1" does not. The width 63 leaves room for the terminator in the 64-byte buffer.
        if (std::sscanf(record->szText, "%d %63s", &state, user) >= 1 &&
            (state == kLoginStateIn || state == kLoginStateOther))
          Reload();
      }
      *pResult = 0;
      return TRUE;
    }
    // Answered as handled without any work, so the base class never sees these two.
    case QOM_RELOAD_DATA:
    case QOM_FONT_CHANGED:
      *pResult = 0;
      return TRUE;
    default:
      break;
  }
  // The view follows the colour notice, the window the colour style notice and ignores the
  // colour notice.
  if (message == m_nColorMessage || message == QOM_COLOR_CHANGED) {
    if (message == m_nColorMessage) linkview::ApplyColors(*m_pPanel, this);
    *pResult = 0;
    return TRUE;
  }
  return CLinkPanelViewWnd::OnMessage(message, wParam, lParam, pResult);
}

// ---- CNavigationWnd ----

CNavigationWnd::CNavigationWnd() { m_nColorMessage = QOM_MATCH_COLORS; }

void CNavigationWnd::Reload() {
  CNavigationViewWnd::Reload();
  // Runs after every base Reload, including one that returned early with unchanged items, and the
  // grid and panel are then repainted.
  m_pPanel->SetCentered();
  if (m_pPanel->GetGrid()->GetSafeHwnd()) m_pPanel->GetGrid()->Invalidate(FALSE);
  if (m_pPanel->GetSafeHwnd()) m_pPanel->Invalidate(FALSE);
}

BOOL CNavigationWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (nID == linkview::ID_NAV_BACK_TO_EXTRA_TAB && nCode == CN_COMMAND) {
    // With handler info the framework is only asking whether a handler exists, so the answer is
    // yes and nothing is run.
    if (pHandlerInfo) return TRUE;
    auto* frame = dynamic_cast<CMainFrameHost*>(GetOwnerMainFrame(this));
    // Tab index 2 sends the first tab command plus 2. When no extra tab is known or the active
    // page is 2 or lower, nothing is sent, yet the command still counts as handled.
    if (frame && frame->GetActivePageID() > 2 && frame->GetExtraTabIndex() != -1)
      frame->SendMessage(WM_COMMAND,
                         linkview::ID_PAGE_TAB_COMMAND_FIRST + frame->GetExtraTabIndex(), 0);
    return TRUE;
  }
  return CNavigationViewWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
