// The main frame's commands that the frame manager or a trading service carries out: another
// main window, the quick-trade view, the tool dialog beside the frame, the trading modes, the
// page of the rights store's item 2000, the active docking pane's trade command and the trade
// user ids of its service.

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/document/MenuRights.h"
#include "qo/frame/CommandKeyMap.h"
#include "qo/frame/EmbeddedNews.h"
#include "qo/frame/MainFrame.h"
#include "qo/session/ShellUtil.h"
#include "qo/session/UidMgr.h"
#include "qoUtil/URLRespStrUtil.h"
#include "win/CmdUI.h"

namespace {

constexpr UINT kQuickTrade = 6264;
constexpr UINT kToolDialog = 6265;
constexpr UINT kTradingMode1 = 6266;
constexpr UINT kTradingMode2 = 6267;
constexpr UINT kStoreItemPage = 6432;
constexpr int kStoreItem = 2000;
constexpr UINT kOtherWindowFirst = 6491;  // start mode id - 6490
constexpr UINT kOtherWindowLast = 6492;
constexpr UINT kDockPaneCommand = 6699;
constexpr UINT kEmbeddedNews = 26078;

// The trading service whose id is the name of the frame's active docking pane; null for none.
CUidMgr* ActivePaneService(CWnd* pFrame) {
  const std::string pane = GetActiveDockPaneName(pFrame);
  return pane.empty() ? nullptr : GetUidMgrArray().FindTradeService(pane);
}

BOOL LookupStoreItem(std::string& link) {
  CMenuRights* rights = GetMenuRights();
  return rights && rights->LookupUrlItem(kStoreItem, link) && !link.empty();
}

}  // namespace

BOOL CMainFrame::IsServiceCommand(UINT nID) const {
  return (nID >= kQuickTrade && nID <= kTradingMode2) || nID == kStoreItemPage ||
         (nID >= kOtherWindowFirst && nID <= kOtherWindowLast) || nID == kDockPaneCommand ||
         nID == kEmbeddedNews || (m_pUidKeys && m_pUidKeys->InRange(nID));
}

BOOL CMainFrame::OnServiceCommand(UINT nID) {
  CFrameMgrHost* mgr = GetFrameMgrHost();
  switch (nID) {
    case kQuickTrade:
      if (mgr) mgr->OpenQuickTrade();
      return TRUE;
    case kToolDialog:
      if (mgr) mgr->ShowToolDialog(this);
      return TRUE;
    case kTradingMode1:
    case kTradingMode2:
      if (mgr) mgr->SetFrameMode(nID == kTradingMode1 ? 1 : 2);
      return TRUE;
    case kStoreItemPage: {
      std::string link;
      if (LookupStoreItem(link)) OpenLink(link, 0);
      return TRUE;
    }
    case kDockPaneCommand:
      if (mgr && ActivePaneService(this))
        mgr->RunDockPaneCommand(GetActiveDockPaneName(this), this);
      return TRUE;
    case kEmbeddedNews:
      OpenEmbeddedNews();
      return TRUE;
    default:
      break;
  }
  if (nID >= kOtherWindowFirst && nID <= kOtherWindowLast) {
    if (mgr) mgr->OpenMainWindow(static_cast<int>(nID - 6490), GetFrameIndex());
    return TRUE;
  }
  if (m_pUidKeys && m_pUidKeys->InRange(nID)) {
    const CCommandKeyMap::CEntry* entry = m_pUidKeys->Find(nID);
    if (entry && mgr) mgr->RunListItem(GetActiveDockPaneName(this), entry->key, this);
    return TRUE;
  }
  return FALSE;
}

BOOL CMainFrame::OnUpdateServiceCommand(CCmdUI* pCmdUI) {
  const UINT id = pCmdUI->m_nID;
  if (id == kStoreItemPage) {
    std::string link;
    pCmdUI->Enable(LookupStoreItem(link));
    return TRUE;
  }
  if (id == kDockPaneCommand) {
    const CUidMgr* service = ActivePaneService(this);
    pCmdUI->Enable(service && IsUserLoggedIn() && service->GetMultiUID() != 0);
    return TRUE;
  }
  if (m_pUidKeys && m_pUidKeys->InRange(id)) {
    pCmdUI->Enable(TRUE);
    // The id the customer works with at the pane's service is checked.
    const CCommandKeyMap::CEntry* entry = m_pUidKeys->Find(id);
    const CUidMgr* service = ActivePaneService(this);
    pCmdUI->SetCheck(entry && service && !service->GetCurrentUid().empty() &&
                             entry->key == service->GetCurrentUid()
                         ? 1
                         : 0);
    return TRUE;
  }
  return FALSE;
}

void CMainFrame::OpenEmbeddedNews() {
  CAppHost* app = GetAppHost();
  if (!app) return;
  const std::string key = app->GetUserValue("MVKEY");
  const std::string address = BuildEmbeddedNewsAddress(
      app->GetUserValue("NewsEmbedAPI"), app->GetAppId(), [&key](const std::string& url) {
        std::string error;
        std::string answer = CURLRespStrUtil::GetRespStr(url, error, key);
        if (!error.empty()) QoLog().Write(QOLOG_INFO, "CMainFrame: news token: %s", error.c_str());
        return answer;
      });
  if (address.empty()) {
    QoLog().Write(QOLOG_INFO, "CMainFrame: no embedded news page");
    return;
  }
  OpenUrlInChrome(address);
}
