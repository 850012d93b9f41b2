/*
 * Serves the status bar's docking toggles by passing calls on to the pane manager it holds by
 * reference. Except for docking, a call that takes a generic docking pane first narrows it to a
 * trade pane with a runtime cast, and a pane of another class gets FALSE or an empty name. The
 * site keeps no state of its own: the pane sides and the report pane's remembered flag are read
 * from and written to the manager, which also creates the site on first request.
 */
#include "qo/trade/TradePaneToggleSite.h"

#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/TradePane.h"
#include "qo/trade/TradePaneManager.h"
#include "qo/trade/TradeReportPane.h"

namespace {
// A null pointer and a pane of another class both come back as null, so callers need a single test
// for the two.
const CTradePane* AsTradePane(const CXTPDockingPane* pPane) {
  return dynamic_cast<const CTradePane*>(pPane);
}
}  // namespace

// Null while the manager has no site, so a caller must test the result before using it. The
// manager is a reference member, which is why a const method can hand out a non-const pointer to
// it.
CXTPDockingPaneManager* CTradePaneToggleSite::GetManager() const {
  return m_manager.GetSite() ? &m_manager : nullptr;
}

int CTradePaneToggleSite::CountTradePanes(int nKind) const { return m_manager.CountPanes(nKind); }

CXTPDockingPane* CTradePaneToggleSite::FindTradePane(int nId) const {
  return m_manager.FindTradePane(nId);
}

BOOL CTradePaneToggleSite::IsTradePane(const CXTPDockingPane* pPane) const {
  const CTradePane* pane = AsTradePane(pPane);
  return pane && pane->GetKind() != CTradePane::kReportPane;
}

// The report pane must have content now; for the other kinds it is enough that they can get some.
BOOL CTradePaneToggleSite::CanShowPane(const CXTPDockingPane* pPane) const {
  const CTradePane* pane = AsTradePane(pPane);
  if (!pane) return FALSE;
  return pane->GetKind() == CTradePane::kReportPane ? pane->HasContent() : pane->CanHaveContent();
}

void CTradePaneToggleSite::SwitchTradePane(int nId) { m_manager.ActivateServicePane(nId); }

int CTradePaneToggleSite::ChooseTradePane(int x, int y, const std::string& status) {
  return m_manager.ShowPaneListPopup(x, y, status);
}

void CTradePaneToggleSite::DockTradePane(CXTPDockingPane* pPane, int nDirection) {
  m_manager.DockPaneSmart(pPane, nDirection);
}

BOOL CTradePaneToggleSite::ShowFloatingTradePane(CXTPDockingPane* pPane, BOOL bHide, BOOL bShow) {
  auto* pane = dynamic_cast<CTradePane*>(pPane);
  return pane ? pane->ShowFloatingFrame(bHide, bShow) : FALSE;
}

BOOL CTradePaneToggleSite::IsDockingPaneShown(const CXTPDockingPane* pPane) const {
  const CTradePane* pane = AsTradePane(pPane);
  return pane ? pane->IsPaneVisible() : FALSE;
}

// Goes from the pane's service id to the service's display name. The name is empty when the pane
// is not a trade pane, when there is no session manager or when no service has that id.
std::string CTradePaneToggleSite::GetTradePaneServiceName(const CXTPDockingPane* pPane) const {
  const CTradePane* pane = AsTradePane(pPane);
  if (!pane) return std::string();
  CMgrNX2* mgr = GetMgrNX();
  CTradeSvcBase* service = mgr ? mgr->FindTradeServiceById(pane->GetServiceId()) : nullptr;
  return service ? service->GetDisplayName() : std::string();
}

void CTradePaneToggleSite::RelayoutReportPane() {
  if (CTradeReportPane* report = m_manager.GetReportPane())
    report->SetDockPosition(m_manager.GetReportPaneSide());
}

int CTradePaneToggleSite::GetTradePaneSide() const { return m_manager.GetTradePaneSide(); }

void CTradePaneToggleSite::SetTradePaneSide(int nSide) { m_manager.SetTradePaneSide(nSide); }

int CTradePaneToggleSite::GetReportPaneSide() const { return m_manager.GetReportPaneSide(); }

void CTradePaneToggleSite::SetReportPaneSide(int nSide) { m_manager.SetReportPaneSide(nSide); }

BOOL CTradePaneToggleSite::GetReportPaneRemembered() const {
  return m_manager.GetReportPaneRemembered();
}

void CTradePaneToggleSite::SetReportPaneRemembered(BOOL bShown) {
  m_manager.SetReportPaneRemembered(bShown);
}

int CTradePaneToggleSite::GetCurrentTradePaneId() const { return m_manager.GetActivePaneId(); }

// Built on the first call and then reused. The manager keeps ownership, so the returned pointer
// must not be deleted and ends with the manager's member.
IDockToggleSite* CTradePaneManager::GetToggleSite() {
  if (!m_pToggleSite) m_pToggleSite = std::make_unique<CTradePaneToggleSite>(*this);
  return m_pToggleSite.get();
}
