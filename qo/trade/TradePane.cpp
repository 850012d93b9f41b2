#include "qo/trade/TradePane.h"

#include <algorithm>
#include <set>

#include "NXProxy2/TSObject.h"
#include "qo/base/AppLog.h"
#include "qo/base/SharedUtil.h"
#include "qo/order/TradeBar.h"
#include "qo/trade/QotView.h"
#include "qo/trade/TradePaneManager.h"
#include "qo/trade/TradeReportPane.h"
#include "qo/trade/WebTradeWnd.h"
#include "qoTrade/DealMgr.h"
#include "win/Menu.h"
#include "win/Monitor.h"

IMPLEMENT_DYNCREATE(CTradePane, CXTPDockingPane)
IMPLEMENT_DYNCREATE(CTradePaneTabbedContainer, CXTPDockingPaneTabbedContainer)
IMPLEMENT_DYNCREATE(CTradePaneMiniWnd, CXTPDockingPaneMiniWnd)

namespace {

const CSize kWebTradeMinSize(100, 55);
// The bar's host kind for a docking trade pane; the pane's bar shows no quotes.
constexpr int kPaneBarHost = 2;
// The bar's dialog of the manager's kind-1 panes.
constexpr UINT kPaneBarDialog = 520;
// How close to the work area's bottom a floating frame's top may come before it moves up.
constexpr int kBottomSlack = 2;
constexpr int kConfigAddressSize = 2056;
constexpr char kConfigPageValue[] = "ConfigPage";

CTradePane* SelectedTradePane(CXTPDockingPaneTabbedContainer* pContainer) {
  return pContainer ? dynamic_cast<CTradePane*>(pContainer->GetSelected()) : nullptr;
}

void LogOnce(const char* what, int nPaneId) {
  static std::set<std::pair<std::string, int>> logged;
  if (logged.insert({what, nPaneId}).second)
    QoLog().Write(QOLOG_ERROR, "CTradePane: %s (pane %d)", what, nPaneId);
}

}  // namespace

CTradePane::CTradePane() = default;

CTradePane::~CTradePane() {
  // The windows go before the pane; the manager parks an attached window at the site first.
  if (m_pWebTrade && m_pWebTrade->GetSafeHwnd()) m_pWebTrade->DestroyWindow();
  if (CWnd* bar = m_pTradeBar ? m_pTradeBar->GetWnd() : nullptr; bar && bar->GetSafeHwnd())
    bar->DestroyWindow();
  if (m_pReportDialog && m_pReportDialog->GetSafeHwnd()) m_pReportDialog->DestroyWindow();
}

CWnd* CTradePane::GetOwnerFrame() const {
  CXTPDockingPaneManager* manager = GetDockingPaneManager();
  return manager ? manager->GetSite() : nullptr;
}

std::string CTradePane::GetActiveServiceId() const {
  if (auto* manager = dynamic_cast<CTradePaneManager*>(GetDockingPaneManager()))
    return manager->GetActiveServiceId();
  CDealMgr* deals = DealMgr();
  return deals ? deals->GetActServiceTSID() : m_strServiceId;
}

BOOL CTradePane::CreateContent(CWnd* pMainFrame) {
  if (HasContent()) return TRUE;
  if (!pMainFrame || !pMainFrame->GetSafeHwnd()) return FALSE;
  switch (m_nKind) {
    case kWebTrade: {
      auto web = std::make_unique<CWebTradeWnd>();
      if (!web->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                       pMainFrame, kWebTradeWndId))
        return FALSE;
      SetMinTrackSize(kWebTradeMinSize);
      m_pWebTrade = std::move(web);
      Attach(m_pWebTrade.get());
      return TRUE;
    }
    case kTradeBar: {
      auto bar = std::make_unique<CTradeBar>();
      if (!CQotView::SetupTradeBar(m_strServiceId, bar.get(), pMainFrame, kPaneBarHost,
                                   FALSE)) {
        if (CWnd* w = bar->GetWnd(); w && w->GetSafeHwnd()) w->DestroyWindow();
        LogOnce("the order bar could not be made", GetID());
        return FALSE;
      }
      CSize minSize, maxSize;
      bar->GetMinMaxSize(minSize, maxSize);
      SetMinTrackSize(minSize);
      SetMaxTrackSize(maxSize);
      m_pTradeBar = std::move(bar);
      Attach(m_pTradeBar->GetWnd());
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void CTradePane::SetReportDialog(std::shared_ptr<CTradeReportPane> pDialog) {
  m_pReportDialog = std::move(pDialog);
}

BOOL CTradePane::CreateReportDialog(CWnd* pParent) {
  if (!pParent) return FALSE;
  if (!m_pReportDialog) m_pReportDialog = std::make_shared<CTradeReportPane>();
  if (!m_pReportDialog->GetSafeHwnd() && !m_pReportDialog->Create(pParent)) return FALSE;
  Attach(m_pReportDialog.get());
  return TRUE;
}

void CTradePane::ChangeBarDialog(int nManagerKind) {
  if (m_nKind == kTradeBar && nManagerKind == kTradeBar && m_pTradeBar)
    m_pTradeBar->ChangeTradeBarDlg(kPaneBarDialog);
}

BOOL CTradePane::IsPaneVisible() const {
  if (IsFloating()) {
    auto* container = dynamic_cast<CXTPDockingPaneTabbedContainer*>(GetContainer());
    auto* frame =
        container ? dynamic_cast<CXTPDockingPaneMiniWnd*>(container->GetContainer()) : nullptr;
    return frame && frame->GetSafeHwnd() && frame->IsWindowVisible();
  }
  if (IsHidden()) {
    auto* panel = dynamic_cast<CXTPDockingPaneAutoHidePanel*>(GetContainer());
    return panel && panel->GetSlidOutPane() == this;
  }
  return !IsClosed();
}

BOOL CTradePane::ShowFloatingFrame(BOOL bHide, BOOL bForce) {
  if (!IsFloating()) return FALSE;
  auto* container = dynamic_cast<CXTPDockingPaneTabbedContainer*>(GetContainer());
  auto* frame =
      container ? dynamic_cast<CXTPDockingPaneMiniWnd*>(container->GetContainer()) : nullptr;
  if (!frame || !frame->GetSafeHwnd()) return FALSE;
  BOOL show = FALSE;
  if (bHide)
    show = FALSE;
  else if (bForce)
    show = TRUE;
  else
    show = !frame->IsWindowVisible();
  if (!show) {
    frame->ShowWindow(SW_HIDE);
    return TRUE;
  }
  CRect rc;
  frame->GetWindowRect(&rc);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfo(MonitorFromWindow(frame->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &info)) {
    const int bottom = info.rcWork.bottom;
    // A frame that would open below the work area comes up to stand on its bottom.
    if (rc.top >= bottom - kBottomSlack)
      frame->SetWindowPos(nullptr, rc.left, bottom - rc.Height(), 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  frame->ShowWindow(SW_SHOWNOACTIVATE);
  return TRUE;
}

void CTradePane::OpenConfigPage() {
  CDealMgr* deals = DealMgr();
  ITSConfig* config = deals ? deals->GetConfigObject(m_strServiceId) : nullptr;
  if (!config) return;
  char address[kConfigAddressSize] = {};
  const HRESULT hr = config->GetConfigValue(kConfigPageValue, address, sizeof address);
  config->Release();
  if (hr < 0 || address[0] == '\0') return;
  OpenUrlInBrowser(address, std::string(), std::string(), std::string());
}

// ---- The trade panes' containers ----

CTradePaneTabbedContainer::CTradePaneTabbedContainer() {
  bool added = false;
  AddCaptionButtonTo(m_buttons, kConfigButton, this, &added);
}

BOOL CTradePaneTabbedContainer::IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) {
  switch (pButton->GetID()) {
    case XTP_IDS_DOCKINGPANE_AUTOHIDE:
      return FALSE;
    case kConfigButton:
      return !IsFloating();
    default:
      return CXTPDockingPaneTabbedContainer::IsCaptionButtonVisible(pButton);
  }
}

void CTradePaneTabbedContainer::OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) {
  CTradePane* pane = SelectedTradePane(this);
  switch (pButton->GetID()) {
    case kConfigButton:
      if (pane) pane->OpenConfigPage();
      return;
    case XTP_IDS_DOCKINGPANE_CLOSE:
      if (pane && GetDockingPaneManager()) GetDockingPaneManager()->ClosePane(pane);
      return;
    default:
      CXTPDockingPaneTabbedContainer::OnCaptionButtonClick(pButton);
  }
}

CTradePaneMiniWnd::CTradePaneMiniWnd() {
  bool added = false;
  AddCaptionButtonTo(m_buttons, CTradePaneTabbedContainer::kConfigButton, this, &added);
}

BOOL CTradePaneMiniWnd::IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) {
  if (pButton->GetID() == CTradePaneTabbedContainer::kConfigButton) return TRUE;
  return CXTPDockingPaneMiniWnd::IsCaptionButtonVisible(pButton);
}

void CTradePaneMiniWnd::OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) {
  CTradePane* pane = SelectedTradePane(GetTopContainer());
  switch (pButton->GetID()) {
    case CTradePaneTabbedContainer::kConfigButton:
      if (pane) pane->OpenConfigPage();
      return;
    case XTP_IDS_DOCKINGPANE_CLOSE:
      if (pane) pane->ShowFloatingFrame(FALSE, FALSE);
      return;
    default:
      CXTPDockingPaneMiniWnd::OnCaptionButtonClick(pButton);
  }
}

LRESULT CTradePaneMiniWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const LRESULT result = CXTPDockingPaneMiniWnd::WindowProc(message, wParam, lParam);
    // The floating trade pane keeps the size of its content.
    ModifyStyle(WS_THICKFRAME, 0);
    return result;
  }
  if (message == WM_RBUTTONUP) {
    const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    auto* manager = dynamic_cast<CTradePaneManager*>(GetDockingPaneManager());
    if (manager && GetCaptionRect().PtInRect(pt)) {
      CPoint screen = pt;
      ClientToScreen(&screen);
      const int id = manager->ShowPaneListPopup(screen.x, screen.y, std::string());
      if (id > 0) manager->ShowPane(id, FALSE);
      return 0;
    }
  }
  return CXTPDockingPaneMiniWnd::WindowProc(message, wParam, lParam);
}
