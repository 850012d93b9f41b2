// The trade panes of a main frame: making them, their registry values, the active service,
// the services' connection changes, the codes of message 1335 and where the panes dock.

#include <algorithm>
#include <memory>

#include "qo/base/AppLog.h"
#include "qo/base/TradePaneOpen.h"
#include "qo/order/TradeBar.h"
#include "qo/document/UserRegConfig.h"
#include "qo/report/ViewTitleReport.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/QotView.h"
#include "qo/trade/TradeLayout.h"
#include "qo/trade/TradePane.h"
#include "qo/trade/TradePaneHost.h"
#include "qo/trade/TradePaneManager.h"
#include "qo/trade/TradePaneToggleSite.h"
#include "qo/trade/TradeReportPane.h"
#include "qo/trade/WebTradeWnd.h"
#include "qoTrade/DealMgr.h"
#include "toolkit/PropExchange.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "win/TextCase.h"

namespace {

// Builds one closed pane per trading service plus one report pane, then docks the ones the stored
// settings show. One trade pane at a time is the active one, and its id decides which service, bar
// and layout the other methods work on. Connection states reach that service's pane, which makes
// its content on demand, while orders and view states are restored at start and saved at stop.
// Docking updates the two remembered sides, which are read before the panes are made and written
// before they are destroyed.
constexpr char kOrderBarSection[] = "OrderBarProp";
constexpr char kReportBarSection[] = "ReportBarProp";
constexpr char kReportModeSection[] = "ReportBarTradeModeProp";
constexpr char kVisible[] = "Visible";
constexpr char kDirection[] = "Direction";
// A stored "Visible" of -1 counts as absent.
constexpr int kAbsent = -1;
constexpr DWORD kPaneOptions = 4;
constexpr int kReportPaneMaxWidth = 230;
constexpr int kReportPaneMaxHeight = 115;
const CSize kTradePaneSize(320, 160);
constexpr int kPaneHomeGroupId = 508;
constexpr int kPaneGroupIdBase = 500;

// Codes of message 1335 the manager takes.
constexpr int kSendOrderList = -13;
constexpr int kSendOneOrder = -1;
constexpr int kHidePane = -8;
constexpr int kTradeDialogState = -5;
constexpr int kNotifyTradeType = -4;

// The two trade pane sides the panes keep to.
int SanitizeTradeSide(int nSide) {
  // Any other value, a stored left or right included, becomes bottom.
  return nSide == xtpPaneDockTop || nSide == xtpPaneDockBottom ? nSide : xtpPaneDockBottom;
}

// The windows below the trade folder hand their orders to a frame's trade pane through this.
BOOL OpenOrderInTradePane(CXTPDockingPaneManager* pManager, UINT nCommand, COrder* pOrder,
                          int nFlag, int nPosition) {
  // A null manager and a docking manager of another class both fail the cast, so the caller gets
  // FALSE and no order moves.
  auto* manager = dynamic_cast<CTradePaneManager*>(pManager);
  return manager ? manager->OpenTradePaneWithOrder(nCommand, pOrder, nFlag, nPosition) : FALSE;
}

}  // namespace

CTradePaneManager::CTradePaneManager() { SetTradePaneOrderOpener(&OpenOrderInTradePane); }

CTradePaneManager::~CTradePaneManager() = default;

// MakePane casts what CreatePane returns to CTradePane, so a docking pane of any other class would
// leave it with no pane to set up.
CXTPDockingPaneBase* CTradePaneManager::OnCreatePane(XTPDockingPaneType type,
                                                     CXTPDockingPaneLayout* pLayout) {
  switch (type) {
    case xtpPaneTypeDockingPane:
      return new CTradePane;
    case xtpPaneTypeTabbedContainer:
      return new CTradePaneTabbedContainer;
    case xtpPaneTypeMiniWnd:
      return new CTradePaneMiniWnd;
    default:
      return CXTPDockingPaneManager::OnCreatePane(type, pLayout);
  }
}

// Without a trading model the type is 0, which Init would treat as a trade bar, since only 1
// selects the web page.
int CTradePaneManager::GetTradeBarType() const {
  CDealMgr* deals = DealMgr();
  return deals ? deals->GetTradeBarType() : 0;
}

// The host's frame comes first; the main frame given to Init and then the docking site serve only
// while no host is set.
CWnd* CTradePaneManager::GetFrameWnd() const {
  if (m_pHost) return m_pHost->GetFrameWnd();
  return m_pMainFrame ? m_pMainFrame : GetSite();
}

// ---- Registry values ----

void CTradePaneManager::ReadPaneSettings() {
  // Without a config every member keeps the value it had, as it does for a "Visible" that is
  // absent.
  CUserRegConfig* config = m_pOrdersConfig;
  if (!config) return;
  int visible = config->LoadInt(kOrderBarSection, kVisible, kAbsent);
  if (visible != kAbsent) m_bShowTradePane = visible != 0;
  m_nTradePaneSide =
      SanitizeTradeSide(config->LoadInt(kOrderBarSection, kDirection, xtpPaneDockBottom));
  visible = config->LoadInt(kReportBarSection, kVisible, kAbsent);
  if (visible != kAbsent) m_bShowReportPane = visible != 0;
  m_nReportPaneSide = config->LoadInt(kReportBarSection, kDirection, xtpPaneDockBottom);
  // Unlike a trade pane, the report pane may sit on any of the four sides. The test relies on left
  // and bottom being the lowest and highest direction values.
  if (m_nReportPaneSide < xtpPaneDockLeft || m_nReportPaneSide > xtpPaneDockBottom)
    m_nReportPaneSide = xtpPaneDockBottom;
  visible = config->LoadInt(kReportModeSection, kVisible, kAbsent);
  // The mode is a plain number kept under "Visible", not a flag. A mode of -1 would read back as
  // absent.
  if (visible != kAbsent) m_nReportTradeMode = visible;
}

// Asks the live panes whether they are visible, so it has to run while they still exist.
void CTradePaneManager::WritePaneSettings() {
  CUserRegConfig* config = m_pOrdersConfig;
  if (!config) return;
  CTradePane* trade = FindTradePane(-1);
  // No trade pane: shown, so a service configured later comes with its pane. A trade pane
  // that cannot show (no content to make) keeps the stored choice.
  BOOL tradeShown = TRUE;
  if (trade) tradeShown = trade->CanHaveContent() ? trade->IsPaneVisible() : m_bShowTradePane;
  config->SaveInt(kOrderBarSection, kVisible, tradeShown ? 1 : 0);
  config->SaveInt(kOrderBarSection, kDirection, m_nTradePaneSide);
  CTradePane* report = FindTradePane(kReportPaneId);
  // With no report pane, 1 is stored and the pane shows at the next start.
  config->SaveInt(kReportBarSection, kVisible, report ? (report->IsPaneVisible() ? 1 : 0) : 1);
  config->SaveInt(kReportBarSection, kDirection, m_nReportPaneSide);
  config->SaveInt(kReportModeSection, kVisible, m_nReportTradeMode);
  // ReadPaneSettings does not read this direction; it is the same constant at each save.
  config->SaveInt(kReportModeSection, kDirection, xtpPaneDockBottom);
}

// ---- Making the panes ----

CTradePane* CTradePaneManager::MakePane(int nId, int nDirection, CSize size, int nKind,
                                        const std::string& tsid) {
  auto* pane =
      dynamic_cast<CTradePane*>(CreatePane(static_cast<UINT>(nId), CRect(CPoint(0, 0), size),
                                           static_cast<XTPDockingPaneDirection>(nDirection)));
  if (!pane) return nullptr;
  pane->SetKind(nKind);
  // FindServicePane matches on this id, so connection states find the pane through it. The report
  // pane gets an empty one.
  pane->SetServiceId(tsid);
  pane->SetTitle(win::LoadStringText(kPaneTitleId).c_str());
  pane->SetOptions(kPaneOptions);
  // Every pane starts closed; Init later docks only those the settings ask for.
  ClosePane(pane);
  return pane;
}

// The settings are read first because the sides they hold go into MakePane. Without a trading
// model the result is FALSE, with the docking site installed but no pane made.
BOOL CTradePaneManager::Init(CWnd* pMainFrame) {
  m_pMainFrame = pMainFrame;
  ReadPaneSettings();
  if (!pMainFrame || !InstallDockingPanes(pMainFrame)) return FALSE;
  SetTheme(xtpPaneThemeOffice2003);
  if (!DealMgr()) return FALSE;
  const int kind = GetTradeBarType() == 1 ? CTradePane::kWebTrade : CTradePane::kTradeBar;
  if (CMgrNX2* mgr = GetMgrNX()) {
    // Both ends of the id range are usable, hence the + 1. Services beyond the range get no pane.
    const int count =
        std::min(mgr->GetTradeServiceCount(), kLastTradePaneId - kFirstTradePaneId + 1);
    for (int i = 0; i < count; ++i)
      MakePane(kFirstTradePaneId + i, m_nTradePaneSide, kTradePaneSize, kind,
               mgr->GetTradeServiceId(i));
  }
  CRect frame;
  pMainFrame->GetClientRect(&frame);
  // The report pane never starts larger than the client area: a frame 200 wide and 600 high gives
  // 200 by 115.
  const CSize report(std::min(kReportPaneMaxWidth, frame.Width()),
                     std::min(kReportPaneMaxHeight, frame.Height()));
  MakePane(kReportPaneId, m_nReportPaneSide, report, CTradePane::kReportPane, std::string());
  // Of the trade panes only the active one is docked below; the panes of other services stay
  // closed.
  if (m_bShowReportPane)
    if (CTradePane* pane = FindTradePane(kReportPaneId)) DockPaneSmart(pane, m_nReportPaneSide);
  if (m_bShowTradePane)
    if (CTradePane* pane = FindTradePane(-1); pane && pane->CanHaveContent())
      DockPaneSmart(pane, m_nTradePaneSide);
  return TRUE;
}

void CTradePaneManager::Term() {
  if (!GetSite()) return;
  // Must come before DestroyAll: with the panes gone, the visible flags would all be written as 1.
  WritePaneSettings();
  DestroyAll();
  m_pReportPane.reset();
}

// Needs the report pane Init made and a frame that already has its window.
BOOL CTradePaneManager::CreateReportPane(CWnd* pFrame, CTradeReportModeData* pSettings) {
  CTradePane* pane = FindTradePane(kReportPaneId);
  if (!pane || !pFrame || !pFrame->GetSafeHwnd()) return FALSE;
  auto dialog = std::make_shared<CTradeReportPane>();
  dialog->SetModeData(pSettings);
  dialog->SetDockPosition(m_nReportPaneSide);
  // The pane and the manager share the dialog. The pane must hold it before CreateReportDialog,
  // and lets go of it again on failure, so no dialog without a window stays behind.
  pane->SetReportDialog(dialog);
  if (!pane->CreateReportDialog(pFrame)) {
    pane->SetReportDialog(nullptr);
    return FALSE;
  }
  m_pReportPane = std::move(dialog);
  const std::string tsid = GetActiveServiceId();
  CDealMgr* deals = DealMgr();
  // Any state but 0 counts as connected here, so 1 and 2 both pass TRUE.
  m_pReportPane->OnTradeServiceChanged(tsid, deals && deals->TradeConnState(tsid) != 0);
  return TRUE;
}

CTradeReportPane* CTradePaneManager::GetReportPane() const { return m_pReportPane.get(); }

// ---- Finding panes ----

CTradePane* CTradePaneManager::FindTradePane(int nId) const {
  // An id of -1 means the active pane. The result is null when no pane has the id or the pane is
  // of another class, so callers must check it.
  return dynamic_cast<CTradePane*>(FindPane(nId == -1 ? m_nActivePaneId : nId));
}

CTradePane* CTradePaneManager::FindServicePane(const std::string& tsid) const {
  // An empty id stands for the active pane rather than for no pane.
  if (tsid.empty()) return FindTradePane(-1);
  for (CXTPDockingPane* p : GetPaneList()) {
    auto* pane = dynamic_cast<CTradePane*>(p);
    if (pane && pane->GetKind() != CTradePane::kReportPane &&
        win::EqualNoCase(pane->GetServiceId(), tsid))
      return pane;
  }
  return nullptr;
}

CTradePane* CTradePaneManager::FindPaneOfBar(const void* pTradeBar) const {
  // Panes without a trade bar return null from GetTradeBar, so a null argument would match the
  // first of them.
  if (!pTradeBar) return nullptr;
  for (CXTPDockingPane* p : GetPaneList()) {
    auto* pane = dynamic_cast<CTradePane*>(p);
    // The pointer is only compared, never followed, which lets OnTradeMessage pass a raw message
    // value.
    if (pane && pane->GetTradeBar() == pTradeBar) return pane;
  }
  return nullptr;
}

int CTradePaneManager::CountPanes(int nKind) const {
  int count = 0;
  for (CXTPDockingPane* p : GetPaneList()) {
    auto* pane = dynamic_cast<CTradePane*>(p);
    // Kind 0 counts every trade pane class object, the report pane included.
    if (pane && (nKind == 0 || pane->GetKind() == nKind)) ++count;
  }
  return count;
}

std::string CTradePaneManager::GetActiveServiceId() const {
  // The active pane's service wins over the model's, which matters while ActivateServicePane is
  // switching and the model still has the earlier one.
  if (CTradePane* pane = FindTradePane(-1)) return pane->GetServiceId();
  // Without trade panes (no trading service configured) the model's choice stands.
  CDealMgr* deals = DealMgr();
  return deals ? deals->GetActServiceTSID() : std::string();
}

BOOL CTradePaneManager::IsKnownService(const std::string& tsid) const {
  CDealMgr* deals = DealMgr();
  return !tsid.empty() && deals && deals->GetTradeService(tsid) != nullptr;
}

// ---- The active service ----

void CTradePaneManager::ActivateServicePane(int nId) {
  // Set before anything else, because every lookup with -1 below depends on it. The id stays set
  // even when no pane has it.
  m_nActivePaneId = nId;
  CTradePane* pane = FindTradePane(nId);
  if (!pane) return;
  const std::string tsid = pane->GetServiceId();
  // The home layout is merged only when the service has no layout yet, so a later activation
  // leaves an existing layout as it is.
  if (!GetServiceLayout(tsid)) {
    EnsureServiceLayout(tsid);
    MergeHomeLayout(tsid);
  }
  if (m_pHost) {
    CQotView* view = m_pHost->GetTradeView();
    CWnd* frame = m_pHost->GetFrameWnd();
    // Painting stops only when both view and frame exist, the same condition under which it is
    // switched on again below. A frame left with redraw off would stay unpainted.
    if (view && frame) frame->SetRedraw(FALSE);
    m_pHost->RebuildGroupBar();
    if (view) {
      // Sent, not posted, so the command states are updated before a group is selected.
      if (view->GetSafeHwnd()) view->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
      int initDoc = kPaneHomeGroupId;
      if (CTradeLayout* layout = GetServiceLayout(tsid)) {
        // Puts the layout in loading mode so that PX_Int reads "InitDoc" instead of writing it; an
        // absent value gives the home group.
        layout->SetLoading(TRUE);
        PX_Int(layout, "InitDoc", initDoc, kPaneHomeGroupId);
      }
      // Group ids count from 500, so the default 508 selects group 8 and a stored 503 selects
      // group 3.
      view->SelectGroup(initDoc - kPaneGroupIdBase);
      m_pHost->RedrawGroupBar();
      if (frame) {
        frame->SetRedraw(TRUE);
        frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
      }
    }
  }
  CDealMgr* deals = DealMgr();
  // Replays the current state for the newly active pane, which creates its content if needed.
  // Without a model the state is 0 and the pane is treated as logged out.
  OnTradeConnState(tsid, deals ? deals->TradeConnState(tsid) : 0, 0);
  if (deals) deals->SetActService(tsid);
}

void CTradePaneManager::SaveOrRestoreOrders(BOOL bRestore) {
  if (CTradeLayout* layout = GetActiveTradeLayout())
    layout->ExchangeOrders(bRestore, m_pOrdersConfig);
}

BOOL CTradePaneManager::OnTradeConnState(const std::string& tsid, int nState, int nExtra) {
  // State 1 needs no action and counts as handled, even for an empty or unknown service. Only 2
  // (started) and 0 (stopped) do work further down.
  if (nState == 1) return TRUE;
  if (tsid.empty()) return FALSE;
  CTradePane* pane = FindServicePane(tsid);
  if (!pane) return FALSE;
  // Content is made at the first state that needs it. The web and bar pointers are fetched after
  // this, since before it they could still be null.
  if (!pane->HasContent()) pane->CreateContent(GetFrameWnd());
  CQotView* view = m_pHost ? m_pHost->GetTradeView() : nullptr;
  CWebTradeWnd* web = pane->GetWebTradeWnd();
  CTradeBar* bar = pane->GetTradeBar();
  // The trading model's reset flag (4 while trading starts, 3 while it stops) has no reader in
  // the model here: nothing is set.
  if (nState == 2) {
    pane->SelectMaintenanceAccountTrade();
    // The orders the user left in the layout's order views come back when trading starts.
    SaveOrRestoreOrders(TRUE);
    if (view) {
      view->OnTradeConnState(tsid, 1, nExtra);
      view->ExchangeViewStates(TRUE, TRUE);
    }
    if (CDealHelper* helper = bar ? bar->GetActiveTradeDlgDealHelper() : nullptr)
      helper->OnServiceChanged(tsid, TRUE, nExtra);
    if (web && web->GetSafeHwnd()) web->OpenTradePage();
  } else if (nState == 0) {
    // Stopping mirrors starting: view states and orders are saved first, and only then does the
    // view hear that trading is off.
    if (view) view->ExchangeViewStates(FALSE, TRUE);
    SaveOrRestoreOrders(FALSE);
    if (view) view->OnTradeConnState(tsid, 0, nExtra);
    if (CDealHelper* helper = bar ? bar->GetActiveTradeDlgDealHelper() : nullptr)
      helper->OnServiceChanged(tsid, FALSE, nExtra);
    if (web && web->GetSafeHwnd()) web->ShowLoggedOut();
  }
  return TRUE;
}

BOOL CTradePaneManager::OnTradeMessage(int nCode, LPARAM lParam) {
  switch (nCode) {
    case kSendOrderList:
      SendOrders(reinterpret_cast<VIEW_ORDER_LIST*>(lParam));
      return TRUE;
    case kSendOneOrder: {
      auto* order = reinterpret_cast<COrder*>(lParam);
      if (!order) return FALSE;
      VIEW_ORDER_LIST list;
      // The single order travels as a list of one, by copy. The copy is written back afterwards,
      // so the caller sees what SendOrders changed in it.
      list.entries.push_back(VIEW_ORDER_ENTRY{*order, -1});
      const int result = SendOrders(&list);
      *order = list.entries.front().order;
      return result != 0;
    }
    case kHidePane: {
      // An lParam of 0 means the first trade pane, not the active one; any other value is taken as
      // a pane id.
      const int id = lParam == 0 ? kFirstTradePaneId : static_cast<int>(lParam);
      if (CXTPDockingPane* pane = FindPane(id)) ClosePane(pane);
      return TRUE;
    }
    case kTradeDialogState: {
      CDealMgr* deals = DealMgr();
      const std::string tsid = GetActiveServiceId();
      // Without a model the state counts as 1, so nobody is notified.
      const int state = deals ? deals->TradeConnState(tsid) : 1;
      if (state == 1) return TRUE;
      // The bar of the active pane and the trade view's bar hear of the service.
      CTradePane* pane = FindTradePane(-1);
      CQotView* view = m_pHost ? m_pHost->GetTradeView() : nullptr;
      for (CTradeBar* bar : {pane ? pane->GetTradeBar() : nullptr,
                             view ? view->GetTradeBar() : nullptr})
        if (CDealHelper* helper = bar ? bar->GetActiveTradeDlgDealHelper() : nullptr)
          helper->OnServiceChanged(tsid, state != 0, 0);
      return TRUE;
    }
    case kNotifyTradeType:
      // A bar that belongs to no pane is ignored, and the answer is still TRUE.
      if (CTradePane* pane = FindPaneOfBar(reinterpret_cast<const void*>(lParam)))
        pane->NotifyTradeType();
      return TRUE;
    default:
      return TRUE;
  }
}

// ---- Docking ----

BOOL CTradePaneManager::DocksNextToClient(int nKind, int nDirection, int nTradeSide,
                                          int nReportSide) {
  // A report pane at the bottom goes next to the client only if the trade side is top; with both
  // at the bottom it does not. At left or right it always does.
  if (nKind == CTradePane::kReportPane)
    return nDirection == xtpPaneDockLeft || nDirection == xtpPaneDockRight ||
           nTradeSide == xtpPaneDockTop;
  // For a trade pane its own direction plays no part: only a report side of bottom puts it next to
  // the client.
  return nReportSide == xtpPaneDockBottom;
}

void CTradePaneManager::DockPaneSmart(CXTPDockingPane* pPane, int nDirection) {
  auto* pane = dynamic_cast<CTradePane*>(pPane);
  if (!pane) return;
  // A direction of -1 docks the pane where the docking layout says it belongs.
  const int direction = nDirection == -1 ? GetPaneDirection(pane) : nDirection;
  const int kind = pane->GetKind();
  if (kind == CTradePane::kReportPane) {
    // The sides are updated before DocksNextToClient reads them, and WritePaneSettings stores them
    // later. A trade pane sent left or right docks there, but the remembered side stays top or
    // bottom.
    m_nReportPaneSide = direction;
  } else if (direction == xtpPaneDockTop || direction == xtpPaneDockBottom) {
    m_nTradePaneSide = direction;
  }
  // A trade pane that can make no window would stand empty: it keeps the side only.
  if (kind != CTradePane::kReportPane && !pane->CanHaveContent()) return;
  const BOOL next = DocksNextToClient(kind, direction, m_nTradePaneSide, m_nReportPaneSide);
  DockPane(pane, static_cast<XTPDockingPaneDirection>(direction), next ? GetClientPane() : nullptr);
}

void CTradePaneManager::DockReportWithTrade(BOOL bTabbed) {
  CTradePane* trade = FindTradePane(-1);
  CTradePane* report = FindTradePane(kReportPaneId);
  if (!trade || !report) return;
  m_nTradePaneSide = xtpPaneDockBottom;
  m_nReportPaneSide = xtpPaneDockBottom;
  // The trade pane is docked first because the report pane then takes it as its neighbour;
  // attaching as a tab comes after both have a place.
  DockPane(trade, xtpPaneDockBottom, GetClientPane());
  DockPane(report, xtpPaneDockBottom, trade);
  if (bTabbed) AttachPane(report, trade);
  RedrawPanes();
}

void CTradePaneManager::DockPaneCommand(int nDirection, BOOL bReport) {
  // A pane that is not found comes through as null, which DockPaneSmart ignores.
  DockPaneSmart(FindTradePane(bReport ? kReportPaneId : -1), nDirection);
}

void CTradePaneManager::ShowActivePane() {
  CTradePane* pane = FindTradePane(-1);
  if (!pane || !pane->CanHaveContent()) return;
  // A floating pane is brought up in its own frame and not docked back.
  if (pane->IsFloating()) {
    pane->ShowFloatingFrame(FALSE, TRUE);
    return;
  }
  // A pane already visible is left alone; a closed one returns to its own direction through -1.
  if (!pane->IsPaneVisible()) DockPaneSmart(pane, -1);
}
