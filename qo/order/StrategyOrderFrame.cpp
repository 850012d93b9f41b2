// The strategy order view's frame: its three panes beside the grid, the account list that
// follows the trade service, the import of the account's open futures and options positions as
// legs, and the strategy buttons that open the strategies of the page's gallery views.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "qo/alert/StrategyKChart.h"
#include "qo/base/AppWnd.h"
#include "qo/order/StrategyLookupDlg.h"
#include "qo/order/StrategyOrder.h"
#include "qo/order/ViewStrategy.h"
#include "qo/report/QotViewHost.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/ViewMessages.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "win/Menu.h"
#include "win/Module.h"

namespace {

constexpr int kStrategyButtonGap = 2;
// Menu id of the first gallery tile; tile i gets 7200 + i. It must stay above 0, because
// TrackPopupMenu returns 0 when the menu is dismissed.
constexpr UINT kFirstTileCommand = 7200;
// Account kinds of the futures and options orders (0 also serves them).
constexpr int kAccountKinds[] = {0, 2};
// The open-interest query: the kind and first flag the view passes.
constexpr int kPositionsKind = 8;
constexpr int kPositionsFlag = 1;

}  // namespace

// Each position is added to the first merged entry with the same symbol, side and trade type, or
// opens a new entry, so the order of first appearance is kept. Volumes 2 and 3 on one side become
// a single 5; a buy and a sell of one symbol are not netted.
std::vector<COrder> StrategyMergePositions(const std::vector<COrder>& positions) {
  std::vector<COrder> merged;
  for (const COrder& p : positions) {
    auto same = std::find_if(merged.begin(), merged.end(), [&](const COrder& m) {
      return m.m_strSymbol == p.m_strSymbol && m.m_nSide == p.m_nSide &&
             m.m_nTradeType == p.m_nTradeType;
    });
    if (same != merged.end())
      same->m_nVolume += p.m_nVolume;
    else
      merged.push_back(p);
  }
  return merged;
}

bool CViewStrategyDeal::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  if (!pAccount) return false;
  return std::find(std::begin(kAccountKinds), std::end(kAccountKinds), pAccount->nAccType) !=
         std::end(kAccountKinds);
}

// ---- Layout ----

void CViewStrategyDeal::OnInitialUpdate() {
  CRect rc;
  GetClientRect(&rc);
  ExcludeBottomBar(rc);
  // A view made before its tab had a size lays its panes out once it has one.
  m_bPanesPending = rc.IsRectEmpty();
  // Nothing is built while the client area is empty; OnSize or OnShowWindow calls this method
  // again later, and m_bPanesPending tells OnSize to do so.
  if (m_bPanesPending) return;
  CViewTitleBase::OnInitialUpdate();
  if (m_chkKeepOrder.GetSafeHwnd()) m_chkKeepOrder.UpdateWindow();
  CWnd* place = GetDlgItem(IDC_VIEW_GRID_PLACE);
  // An existing analysis pane means the build has already run. The placeholder is destroyed
  // further down, so a repeated call stops here and cannot make a second set of buttons or panes.
  if (!place || m_pAnalysisPane) return;
  CreateStrategyButtons();
  CreatePanes();
  place->DestroyWindow();
  LayoutPanes();
  m_pAnalysisPane->SetStatPane(m_pStatPane.get());
  m_pStatPane->SetAnalysisWnd(m_pAnalysisPane.get());
  // Rows made before the panes (the page's view data) join the analysis now.
  for (int i = 0; i < GetLegCount(); ++i) {
    CStockTradeRec* row = GetLegRow(i);
    COrder* order = row ? row->GetOrder() : nullptr;
    if (order && IsRowChecked(row)) {
      order->m_nExtra = 0;
      AnalysisAdd(order);
    }
  }
  // With the trade connection up but no account in the combo, the main frame gets a command. It is
  // posted, so it is handled after this initialisation has returned.
  if (GetAccountCombo() && GetAccountCombo()->GetCount() == 0 && DealMgr() &&
      DealMgr()->TradeConnState() != 0)
    if (CWnd* frame = GetOwnerMainFrame(this)) frame->PostMessage(WM_COMMAND, 11069, 0);
}

// All three panes are made together, which LayoutPanes relies on: it checks the analysis pane
// alone before it moves the chart.
void CViewStrategyDeal::CreatePanes() {
  m_pStatPane = std::make_unique<CStrategyStatDlg>();
  m_pStatPane->Create(this);
  m_pAnalysisPane = std::make_unique<CStrategyAnalysisDlg>();
  m_pAnalysisPane->Create(this);
  m_pKChart = std::make_unique<CStrategyKChart>();
  m_pKChart->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                    this, IDC_SDEAL_KCHART);
  for (CWnd* pane : {static_cast<CWnd*>(m_pStatPane.get()), static_cast<CWnd*>(m_pAnalysisPane.get())})
    if (pane->GetSafeHwnd()) pane->ShowWindow(SW_SHOW);
}

// The lower three fifths of the client area go to the panes and the rest, from m_nGridTop down, to
// the grid. For an area 1000 wide and 500 high, w is 500 and h is 300; a statistics dialog 180
// high then leaves 120 for the chart beneath it.
void CViewStrategyDeal::LayoutPanes() {
  CRect rc;
  GetClientRect(&rc);
  ExcludeBottomBar(rc);
  if (rc.IsRectEmpty()) return;
  const int w = rc.Width() / 2;
  const int h = rc.Height() * 3 / 5;
  const int statHeight =
      m_pStatPane && m_pStatPane->GetSafeHwnd() ? std::min(h, m_pStatPane->GetDialogHeight()) : 0;
  const int bottomTop = rc.bottom - h;
  // The grid is placed even before the panes exist, and its height is held at 0 when the panes
  // reach above m_nGridTop.
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->GetSafeHwnd())
    grid->MoveWindow(rc.left, m_nGridTop, rc.Width(), std::max(0, bottomTop - m_nGridTop), TRUE);
  if (!m_pAnalysisPane || !m_pAnalysisPane->GetSafeHwnd()) return;
  // The statistics and the K-line chart one above the other at the left, the analysis beside.
  m_pStatPane->MoveWindow(rc.left, bottomTop, w, statHeight, TRUE);
  m_pKChart->MoveWindow(rc.left, bottomTop + statHeight, w, h - statHeight, TRUE);
  // The analysis takes rc.Width() - w instead of w, so an odd width leaves no gap: 1001 splits
  // into 500 and 501.
  m_pAnalysisPane->MoveWindow(rc.left + w, bottomTop, rc.Width() - w, h, TRUE);
}

void CViewStrategyDeal::OnShowWindow(BOOL bShow, UINT nStatus) {
  CViewTitleReport::OnShowWindow(bShow, nStatus);
  // The trade page makes the views of some groups before their tabs show and tells none of them
  // of it: the view that shows without its initial update runs it itself.
  if (!bShow || IsInitialized() || m_pAnalysisPane) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty())
    m_bPanesPending = true;
  else
    OnInitialUpdate();
}

void CViewStrategyDeal::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  // The height must exceed the footer bar, since OnInitialUpdate takes the bottom bar off and
  // would otherwise find the rectangle empty again. It also lays the panes out itself, hence the
  // return.
  if (m_bPanesPending && cx > 0 && cy > GetFooterBarHeight()) {
    OnInitialUpdate();
    return;
  }
  LayoutPanes();
}

// ---- Accounts ----

void CViewStrategyDeal::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  for (UINT id : {IDC_SDEAL_LOAD, IDC_SDEAL_SAVE})
    if (CXTButton* b = GetButton(id)) b->EnableWindow(bConnected);
  if (!bConnected) {
    // The rows go before the base empties its grid: the analysis holds their orders.
    RemoveAllLegs();
    CViewTitleBase::OnTradeServiceChanged(strServiceId, bConnected);
    if (CXTButton* send = GetButton(IDC_SDEAL_SEND)) send->EnableWindow(FALSE);
    return;
  }
  CViewTitleBase::OnTradeServiceChanged(strServiceId, bConnected);
  CComboBox* combo = GetAccountCombo();
  const BOOL any = combo && combo->GetCount() > 0;
  if (CXTButton* send = GetButton(IDC_SDEAL_SEND)) send->EnableWindow(any);
  if (!any) return;
  if (!CDealMgr::strAccLastTradeIDFutOpt.empty())
    SelectAccountInCombo(CDealMgr::strAccLastTradeIDFutOpt, TRUE);
}

// ---- Positions ----

void CViewStrategyDeal::StartPositionsImport() {
  // The log setting has to be off before the query starts, because MakeRequest reads it and sends
  // nFlag2 as 1 when it is off.
  SetQueryLog(FALSE);
  StartQuery();
}

void CViewStrategyDeal::SetQueryUiState(BOOL bDone) {
  if (!bDone && !m_bWaitCursor) {
    m_bWaitCursor = true;
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
  } else if (bDone && m_bWaitCursor) {
    m_bWaitCursor = false;
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
  }
}

BOOL CViewStrategyDeal::MakeRequest() {
  CDealMgr* deals = DealMgr();
  ITSObject* object = deals ? deals->GetTSObject(deals->GetActServiceTSID()) : nullptr;
  if (!object) return FALSE;
  // The current time is only the fallback; when QOVGetTDate succeeds, its tLast decides the query
  // date.
  QOV_TDATE tdate{};
  std::time_t when = std::time(nullptr);
  if (QOVGetTDate(deals->GetActServiceTSID().c_str(), -1, &tdate)) when = static_cast<std::time_t>(tdate.tLast);
  std::tm local{};
  localtime_r(&when, &local);
  NXP_TFX_QUERYOI_INFO info{};
  info.nTDate = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
  info.nKind = kPositionsKind;
  info.nFlag1 = kPositionsFlag;
  info.nFlag2 = IsQueryLog() ? 0 : 1;
  info.nDefault = 0;
  ITSRequest* request = nullptr;
  // The request is sent only if it could be built. Both it and the service object are released on
  // either outcome, so a failed send leaks no reference.
  const BOOL sent = NXPRequest_TFXQueryOI(object, &request, &info) &&
                    SendSelectedAccountRequest(object, request);
  if (request) request->Release();
  object->Release();
  return sent;
}

BOOL CViewStrategyDeal::OnRequestResult(ITSResult* pResult) {
  CComboBox* combo = GetAccountCombo();
  // The old legs are removed only after the account is selected and the result has been read, so a
  // failure in either leaves the view's legs as they were.
  if (!combo || !OnAccountSelected(combo->GetCurSel(), FALSE)) return FALSE;
  ITSResultRecords* positions = nullptr;
  if (!NXPResult_TFXQueryOI(pResult, &positions, nullptr) || !positions) return FALSE;
  RemoveAllLegs();
  std::vector<COrder> read;
  const int size = positions->GetRecordSize();
  for (int i = 0; i < positions->GetCount(); ++i) {
    std::unique_ptr<COrder> one = ImportQueryOrder<NXP_TFX_QUERYOI_REC>(
        positions->GetRecord(i), size > 0 ? static_cast<std::size_t>(size) : 0,
        &COrder::ImportFutOptQueryOIData, "CViewStrategyDeal");
    if (one) read.push_back(*one);
  }
  positions->Release();
  const std::vector<COrder> merged = StrategyMergePositions(read);
  for (const COrder& m : merged) {
    if (!IsStrategySymbol(m.m_strSymbol)) continue;
    const BOOL option = CStockMgr2::arrOption.GetFutOptSymbolInfo(m.m_strSymbol) != nullptr;
    // A side of 1 and NX_SIDE_BUY both mean a buy here; any other value becomes a sell.
    const int side = m.m_nSide == 1 || m.m_nSide == NX_SIDE_BUY ? NX_SIDE_BUY : NX_SIDE_SELL;
    AddLeg(m.m_strSymbol, m.m_strSymbolName, side, option, m.m_nVolume);
  }
  if (!merged.empty()) GetGrid()->Populate();
  return TRUE;
}

// ---- Strategy buttons ----

void CViewStrategyDeal::AddStrategyButton(int nRefView) {
  // The cap is the number of control ids reserved for strategy buttons, since button i is created
  // with the first id plus i. Only the object is stored here; its window comes from
  // CreateStrategyButtons, so buttons must be added before OnInitialUpdate builds the view.
  if (nRefView < 0 || m_strategyButtons.size() >= IDC_SDEAL_LAST_STRATEGY - IDC_SDEAL_FIRST_STRATEGY + 1)
    return;
  m_strategyButtons.push_back(std::make_unique<CStrategyButton>(nRefView));
}

// The strategy buttons take the place of the positions button, which moves behind them. With that
// button at 100 and 80 wide, two strategy buttons land at 100 and 182, the positions button at
// 264, and shift becomes 164.
void CViewStrategyDeal::CreateStrategyButtons() {
  CXTButton* positions = GetButton(IDC_SDEAL_POSITIONS);
  if (!positions || m_strategyButtons.empty()) return;
  CRect rc;
  positions->GetWindowRect(&rc);
  ScreenToClient(&rc);
  IQotViewHost* host = FindOwnerQotView(this);
  CRect at = rc;
  for (std::size_t i = 0; i < m_strategyButtons.size(); ++i) {
    CStrategyButton& b = *m_strategyButtons[i];
    const std::string caption = (host ? host->GetTabCaption(b.m_nRefView) : std::string()) + " ▼";
    b.Create(caption.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, at, this,
             IDC_SDEAL_FIRST_STRATEGY + static_cast<UINT>(i));
    b.SetFont(positions->GetFont(), FALSE);
    b.SetXButtonStyle(4112, FALSE);
    at.OffsetRect(rc.Width() + kStrategyButtonGap, 0);
  }
  positions->MoveWindow(at.left, at.top, rc.Width(), rc.Height(), TRUE);
  // The controls that stood right of the positions button (load, save, keep orders) move on
  // with it, so the strategy buttons cover none of them.
  const int shift = at.left - rc.left;
  std::vector<CWnd*> after;
  for (UINT id : {IDC_SDEAL_LOAD, IDC_SDEAL_SAVE, IDC_SDEAL_KEEP_ORDER})
    if (CWnd* w = GetDlgItem(id)) after.push_back(w);
  for (CWnd* w : after) {
    CRect wr;
    w->GetWindowRect(&wr);
    ScreenToClient(&wr);
    // Only controls that stood to the right of the positions button's old rectangle and overlap
    // its row are moved; rc still holds that old place.
    if (wr.left >= rc.right && wr.top < rc.bottom && wr.bottom > rc.top)
      w->MoveWindow(wr.left + shift, wr.top, wr.Width(), wr.Height(), TRUE);
  }
}

int CViewStrategyDeal::ShowStrategyGallery(CViewStrategy* pGallery, CWnd* pButton) {
  // The gallery's strategies as a menu under the button: the installation has no gallery menu
  // bar of the command bars.
  CMenu menu;
  if (!pGallery || !pButton || !menu.CreatePopupMenu()) return -1;
  for (int i = 0; i < pGallery->GetTileCount(); ++i)
    menu.AppendMenu(MF_STRING, kFirstTileCommand + static_cast<UINT>(i),
                    pGallery->GetTile(i)->m_strName.c_str());
  CRect rc;
  pButton->GetWindowRect(&rc);
  // The position is in screen coordinates, as GetWindowRect gave them. TPM_RETURNCMD makes the
  // call return the chosen id; a dismissed menu returns 0, which falls below 7200 and becomes -1.
  const UINT chosen = static_cast<UINT>(
      menu.TrackPopupMenu(TPM_RIGHTALIGN | TPM_RETURNCMD, rc.right, rc.bottom + 1, this));
  if (chosen < kFirstTileCommand ||
      chosen >= kFirstTileCommand + static_cast<UINT>(pGallery->GetTileCount()))
    return -1;
  return static_cast<int>(chosen - kFirstTileCommand);
}

void CViewStrategyDeal::OnStrategyButton(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_strategyButtons.size())) return;
  CStrategyButton& b = *m_strategyButtons[static_cast<std::size_t>(nIndex)];
  IQotViewHost* host = FindOwnerQotView(this);
  auto* gallery = host ? dynamic_cast<CViewStrategy*>(host->GetTabView(b.m_nRefView)) : nullptr;
  if (!gallery || !b.GetSafeHwnd()) return;
  const int chosen = ShowStrategyGallery(gallery, &b);
  CStrategyPane* tile = chosen >= 0 ? gallery->GetTile(chosen) : nullptr;
  if (!tile) return;
  CStrategyPackVector* packs = nullptr;
  CStrategyLookupDlg dialog(tile, this);
  dialog.SetResultSlot(&packs);
  const INT_PTR rc = qoDoModal(&dialog);
  // Ownership is taken whatever the dialog returned, so a pack vector left in the slot by a
  // cancelled dialog is deleted too. Only IDOK turns it into legs.
  std::unique_ptr<CStrategyPackVector> owned(packs);
  if (rc == IDOK && owned) AddStrategyLegs(owned.get(), FALSE, TRUE);
}
