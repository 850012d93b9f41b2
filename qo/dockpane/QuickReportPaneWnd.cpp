/*
 * Hosts the report panel chosen by the pane's layout and keeps it sized, informed and up to date.
 * RebuildPanels is the centre: OnCreate and SetNeedUpdate call it to drop the old panel and make
 * one for the current layout, with m_pPanel owning the result or staying null. OnMessage hands
 * notices on to the panel if its window exists. The pane is registered with the deal manager from
 * OnCreate to OnDestroy.
 */
#include "qo/dockpane/QuickReportPaneWnd.h"

#include "feed/Messages.h"
#include "qo/base/AppLog.h"
#include "qo/base/Messages.h"
#include "qo/dockpane/QuickReportPanel.h"
#include "qo/pane/PaneRecord.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeTypes.h"
#include "win/Dialog.h"
#include "win/Messages.h"

IMPLEMENT_DYNCREATE(CQuickReportPaneWnd, CPaneWnd)

namespace {

// The account sync of a trade view (message 1335).
constexpr WPARAM kViewSyncParam = static_cast<WPARAM>(-16);

}  // namespace

CQuickReportPaneWnd::CQuickReportPaneWnd() = default;

CQuickReportPaneWnd::~CQuickReportPaneWnd() {
  // The window is destroyed while the object is still of this class; from the base destructor a
  // virtual call would no longer reach OnDestroy here.
  if (m_hWnd) DestroyWindow();
  m_pPanel.reset();
}

CQuickReportModeData* CQuickReportPaneWnd::GetQuickReportModeData() const {
  return DYNAMIC_DOWNCAST(CQuickReportModeData, GetModeData(CQuickReportModeData::kModeId));
}

BOOL CQuickReportPaneWnd::ShowsOrderList(int nLayout) {
  switch (nLayout) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 13:
    case 19:
      return FALSE;
    default:
      return TRUE;
  }
}

CWnd* CQuickReportPaneWnd::MakeOrderList() {
  CRuntimeClass* cls = CRuntimeClass::FromName(kOrderListClass);
  return cls ? DYNAMIC_DOWNCAST(CWnd, cls->CreateObject()) : nullptr;
}

void CQuickReportPaneWnd::DestroyPanel() {
  // The window goes before the object that handles its messages is deleted.
  if (m_pPanel && m_pPanel->GetSafeHwnd()) m_pPanel->DestroyWindow();
  m_pPanel.reset();
}

void CQuickReportPaneWnd::RebuildPanels() {
  DestroyPanel();
  CQuickReportModeData* data = GetQuickReportModeData();
  const int layout = data ? data->GetLayout() : 0;
  if (!ShowsOrderList(layout)) {
    QoLog().Write(QOLOG_INFO, "CQuickReportPaneWnd: the panel of layout %d is not available",
                  layout);
    return;
  }
  std::unique_ptr<CWnd> panel(MakeOrderList());
  // dialog points into the object panel owns; if Create fails, the early return deletes that
  // object and m_pPanel stays null.
  auto* dialog = dynamic_cast<CDialog*>(panel.get());
  if (!dialog) {
    QoLog().Write(QOLOG_INFO, "CQuickReportPaneWnd: the order list is not available");
    return;
  }
  if (!dialog->Create(kOrderListTemplate, this)) return;
  m_pPanel = std::move(panel);
  m_pPanel->SendMessage(WM_COMMAND, kQuickReportRelayoutCmd, 0);
  // The trade service notice is optional for a panel: one without the interface skips it. Without
  // a deal manager the id is empty and the state is FALSE.
  if (auto* entry = dynamic_cast<IQuickReportPanel*>(m_pPanel.get())) {
    CDealMgr* deals = DealMgr();
    const std::string tsid = deals ? deals->GetActServiceTSID() : std::string();
    entry->OnTradeServiceChanged(tsid, deals && deals->TradeConnState(tsid) != 0);
  }
  CRect rc;
  GetClientRect(&rc);
  m_rcPanel = rc;
  m_pPanel->MoveWindow(&rc, TRUE);
  m_pPanel->ShowWindow(SW_SHOW);
  // Posted, so the requery is handled after this function has placed and shown the panel.
  m_pPanel->PostMessage(QOT_REQUERY, 0, 0);
}

void CQuickReportPaneWnd::SetNeedUpdate() {
  RebuildPanels();
  CPaneWnd::SetNeedUpdate();
}

void CQuickReportPaneWnd::OnActivate(int bActive) {
  CPaneWnd::OnActivate(bActive);
  if (bActive && m_pPanel && m_pPanel->GetSafeHwnd()) m_pPanel->PostMessage(QOT_REQUERY, 0, 0);
}

int CQuickReportPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (CDealMgr* deals = DealMgr()) deals->AddNotifyWnd(this);
  // A page area saved without quick report settings starts from the default ones.
  if (!GetQuickReportModeData())
    if (CPaneRecord* record = GetPaneRecord())
      if (CModeData* fresh = record->CreateModeData(CQuickReportModeData::kModeId))
        fresh->ApplyDefaults();
  // Built last, because the layout is read from the settings made sure of above.
  RebuildPanels();
  return 0;
}

void CQuickReportPaneWnd::OnDestroy() {
  if (CDealMgr* deals = DealMgr()) deals->RemoveNotifyWnd(this);
  DestroyPanel();
  CPaneWnd::OnDestroy();
}

void CQuickReportPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  // A minimised or empty pane keeps the last usable rectangle and leaves the panel's size alone.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  m_rcPanel = CRect(0, 0, cx, cy);
  if (m_pPanel && m_pPanel->GetSafeHwnd()) m_pPanel->MoveWindow(&m_rcPanel, TRUE);
}

BOOL CQuickReportPaneWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  CWnd* panel = m_pPanel && m_pPanel->GetSafeHwnd() ? m_pPanel.get() : nullptr;
  switch (message) {
    case QOT_ORDER_EVENT:
      if (wParam == kViewSyncParam && panel) {
        // The pair lives on the stack, so it has to be sent and not posted, and the panel must not
        // keep its address.
        QuickReportSyncPair pair{reinterpret_cast<const void*>(lParam),
                                 IsShownPane() ? TRUE : FALSE};
        panel->SendMessage(QOT_ORDER_EVENT, wParam, reinterpret_cast<LPARAM>(&pair));
      }
      *pResult = 1;
      return TRUE;
    case QOM_COLOR_CHANGED:
      if (panel) panel->SendMessage(message, wParam, lParam);
      Invalidate();
      *pResult = 0;
      return TRUE;
    case QOM_RELOAD_DATA:
      Invalidate();
      if (panel) panel->PostMessage(message, wParam, lParam);
      *pResult = 0;
      return TRUE;
    default:
      break;
  }
  return CPaneWnd::OnMessage(message, wParam, lParam, pResult);
}
