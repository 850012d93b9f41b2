// The main frame's side of its trade panes: what the trade-pane manager asks of the frame, the
// content of a trade pane when it is first shown, the panes' docking options and the trade
// commands of symbols.

#include <cstring>
#include <memory>
#include <string>

#include "NXObj/NXObj.h"

#include "qo/frame/MainFrame.h"
#include "qo/trade/QotView.h"
#include "qo/trade/TradePane.h"
#include "qo/trade/TradePaneHost.h"
#include "qo/trade/TradePaneManager.h"
#include "win/CmdUI.h"

namespace {

constexpr UINT kTradeSideTop = 5085;
constexpr UINT kTradeSideBottom = 5086;
constexpr UINT kReportSideFirst = 5087;
constexpr UINT kReportSideLast = 5090;
constexpr UINT kTradeCommandFirst = 6725;
constexpr UINT kTradeCommandLast = 6730;
constexpr size_t kServiceIdBytes = 32;
constexpr int kAccountKindBit = 0x10;
constexpr int kConnected = 2;
constexpr int kDisconnected = 0;

class CMainFrameTradePaneHost : public ITradePaneHost {
 public:
  explicit CMainFrameTradePaneHost(CMainFrame* pFrame) : m_pFrame(pFrame) {}
  CWnd* GetFrameWnd() override { return m_pFrame; }
  CQotView* GetTradeView() override { return m_pFrame->GetTradePageView(); }
  void RebuildGroupBar() override { m_pFrame->BuildGroupViewBar(); }
  void RedrawGroupBar() override { m_pFrame->RedrawGroupViewBar(); }
  void RunTradeLink(const std::string& text) override { m_pFrame->OpenTradeLink(text); }

 private:
  CMainFrame* m_pFrame;  // the frame owns the host
};

}  // namespace

void CMainFrame::InstallTradePaneHost() {
  m_pTradePaneHost = std::make_unique<CMainFrameTradePaneHost>(this);
  if (m_pTradePaneMgr) m_pTradePaneMgr->SetHost(m_pTradePaneHost.get());
}

LRESULT CMainFrame::OnTradePaneShown(CXTPDockingPane* pPane) {
  auto* pane = dynamic_cast<CTradePane*>(pPane);
  if (!pane) return 1;
  if (pane->HasContent())
    RefreshTradePane(pane);
  else if (pane->GetID() >= CTradePaneManager::kFirstTradePaneId &&
           pane->GetID() <= CTradePaneManager::kLastTradePaneId)
    pane->CreateContent(this);
  return 1;
}

void CMainFrame::RefreshTradePane(CTradePane* pPane) {
  // A pane's content is one window (the order bar's form, the report dialog or the web trade
  // page), which lays itself out: refreshing it draws it anew.
  CWnd* content = pPane ? pPane->GetChild() : nullptr;
  if (content && content->GetSafeHwnd())
    content->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

LRESULT CMainFrame::OnTradeLoginNotice(LPARAM lParam) {
  // The record: the service id (32 bytes), then its login state (0 logged out).
  const auto* record = reinterpret_cast<const char*>(lParam);
  const std::string service(record, strnlen(record, kServiceIdBytes));
  int state = 0;
  std::memcpy(&state, record + kServiceIdBytes, sizeof state);
  if (!m_pTradePaneMgr || service.empty()) return 0;
  if (state != 0) {
    // A service without the account-kind bit shows other groups.
    int kinds = 0;
    NXGetTSServiceType(m_pTradePaneMgr->GetActiveServiceId().c_str(), &kinds);
    if (!(kinds & kAccountKindBit)) UpdateGroupVisibility();
  }
  // The menus follow every login and logout: the service's default setting decides whether
  // they offer its order entry (下單交易).
  RebuildMenus();
  m_pTradePaneMgr->OnTradeConnState(service, state != 0 ? kConnected : kDisconnected, 0);
  return 0;
}

void CMainFrame::InstallTradePaneCommands() {
  win::CCommandMap& map = m_commands;
  map.OnCommand(kTradeSideTop, [this] {
    if (m_pTradePaneMgr) m_pTradePaneMgr->DockPaneCommand(xtpPaneDockTop, FALSE);
  });
  map.OnCommand(kTradeSideBottom, [this] {
    if (m_pTradePaneMgr) m_pTradePaneMgr->DockPaneCommand(xtpPaneDockBottom, FALSE);
  });
  map.OnCommandRange(kReportSideFirst, kReportSideLast, [this](UINT id) {
    if (m_pTradePaneMgr)
      m_pTradePaneMgr->DockPaneCommand(static_cast<int>(id - kReportSideFirst), TRUE);
  });
  map.OnUpdateRange(kTradeSideTop, kReportSideLast, [this](CCmdUI* pCmdUI) {
    const CTradePaneManager* mgr = m_pTradePaneMgr.get();
    pCmdUI->Enable(mgr != nullptr);
    if (!mgr) return;
    const UINT id = pCmdUI->m_nID;
    const BOOL checked = id == kTradeSideTop ? mgr->GetTradePaneSide() == xtpPaneDockTop
                         : id == kTradeSideBottom
                             ? mgr->GetTradePaneSide() == xtpPaneDockBottom
                             : mgr->GetReportPaneSide() == static_cast<int>(id - kReportSideFirst);
    pCmdUI->SetRadio(checked);
  });
  map.OnCommandRange(kTradeCommandFirst, kTradeCommandLast, [this](UINT id) {
    if (m_pTradePaneMgr) m_pTradePaneMgr->OpenTradePaneWithOrder(id, nullptr, TRUE, -1);
  });
}
