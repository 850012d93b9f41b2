// The quick report pane's working object: controls, layouts, queries and their answers, trade
// and connection notices, new-row marks, the selection menu and the order actions' program side.

#include "qo/quicktrade/QuickReportPaneImpl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QOVProxy.h"
#include "feed/Messages.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/QovNotices.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/dockpane/QuickReportModeData.h"
#include "qo/dockpane/QuickReportPaneWnd.h"
#include "qo/dockpane/QuickReportPanel.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewDRVDetailDlg.h"
#include "qo/report/ViewTitleBase.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/TradeReportNoticeRules.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderModify.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeTypes.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/CommandBars.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "toolkit/ResizeDialog.h"
#include "win/Dc.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace {

// Runs the pane: it creates the controls, lets the layout object of the current mode arrange them,
// and sends queries through one source for orders and one for matches. An answer comes back as a
// window message, is checked against the request slot, goes to its source and is then shown and
// marked in the grid. Trade notices, connection changes and requery messages end in the same query
// path. The mode data, the account model's market and the source pair have to agree, so changes go
// through Relayout, MakeSourcePair or ConnectionChange, which stop requests or refill in a fixed
// order.
constexpr UINT kFitMinimum = 10;
constexpr UINT kMenuFlags = 0x182;  // return the command, no notification, right button
constexpr int kServiceStateRecord = 18;
constexpr int kAutoNextBit = 8;
constexpr int kAccountBlockKind = 53;
constexpr int kLastMainPage = 3;
// Texts of a failed answer and of a query without an account.
constexpr UINT kNoResultText = 37490;
constexpr UINT kCodeCaption = 37438;
constexpr UINT kMessageCaption = 37439;
constexpr UINT kErrorStyle = 16;
constexpr UINT kNotConnectedText = 37449;
constexpr UINT kNoAccountsText = 37450;
constexpr UINT kChooseAccountText = 37451;
// Texts of the buttons.
constexpr UINT kQueryText = 51048;
constexpr UINT kSelectText = 51042;
constexpr UINT kCancelText = 51043;
constexpr UINT kModeText = 51044;
constexpr UINT kFirstMarketText = 51045;
constexpr COLORREF kMarkText = RGB(255, 255, 255);
constexpr COLORREF kMarkBack = RGB(10, 36, 106);
constexpr int kTopRowHeight = 24;
// The platform's statics show no icons: a bullet stands for the lit notice icon.
constexpr char kLitNotice[] = "\xe2\x97\x8f";
constexpr char kNormalNotice[] = "\xe2\x97\x8b";

// The fields have a fixed size and may be filled to the last byte without a terminator, so the
// length is bounded by the field: 32 used bytes of 32 give a text of 32 characters.
std::string Text(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

// The families of the display modes: orders, orders with matches, matches.
enum Family { kOrders, kOrdersAndMatches, kMatches };
Family FamilyOf(int nMode) {
  // Modes 0, 9 and 11, and a mode without a layout, end in the default branch. Modes 2, 14 and 15
  // show the order grid but ask for matches as well.
  switch (GetQuickLayoutMode(nMode)) {
    case 2:
    case 14:
    case 15:
      return kOrdersAndMatches;
    case 1:
    case 10:
    case 12:
    case 16:
    case 17:
    case 18:
      return kMatches;
    default:
      return kOrders;
  }
}

}  // namespace

int QuickRowNumber(const COrder& order, int nKey) {
  (void)nKey;
  // The order time serves as the row's number, whatever the key. Marking relies on newer rows
  // having larger numbers; a row with the same time as the mark does not count as new.
  return order.m_nOrderTime;
}

CQuickReportPaneImpl::CQuickReportPaneImpl(CXTResizeDialog* pDialog)
    : m_pDialog(pDialog), m_accounts(this), m_actions(this) {
  // One layout object per mode is made up front, so changing the mode only picks another object
  // and needs no allocation. GetLayout finds them by the mode after GetQuickLayoutMode.
  for (int mode : kQuickLayoutModes)
    m_layouts[mode] = std::make_shared<CQuickReportLayout>(this, mode);
  m_menuHandlers = {{kQuickShowAllOrders, &CQuickReportPaneImpl::ShowAll},
                    {kQuickShowOpenOrders, &CQuickReportPaneImpl::ShowOpen},
                    {kQuickCheckBuy, &CQuickReportPaneImpl::CheckBuy},
                    {kQuickCheckSell, &CQuickReportPaneImpl::CheckSell},
                    {kQuickCheckAll, &CQuickReportPaneImpl::CheckAll},
                    {kQuickCheckNone, &CQuickReportPaneImpl::CheckNone},
                    {kQuickCheckOpen, &CQuickReportPaneImpl::CheckOpen}};
}

CQuickReportPaneImpl::~CQuickReportPaneImpl() {
  // The grids' records go before the sources that answer for them.
  ClearGrid(&m_gridOrder);
  ClearGrid(&m_gridMatch);
  m_pair = {};
  ReleaseRequests();
}

void CQuickReportPaneImpl::SetActionsHost(IQuickReportActionsHost* pHost) {
  // Null puts the object itself back as the host, so the actions are never left without one by
  // this call.
  m_actions.SetHost(pHost ? pHost : this);
}

CQuickReportModeData* CQuickReportPaneImpl::GetModeData() const {
  // Mode data set directly wins over the parent's. Otherwise the parent window has to be the dock
  // pane window; with another parent, or before the dialog has a window, the result is null and
  // GetDisplayMode reports 0.
  if (m_pOwnModeData) return m_pOwnModeData;
  CWnd* parent = m_pDialog && m_pDialog->GetSafeHwnd() ? m_pDialog->GetParent() : nullptr;
  auto* host = dynamic_cast<CQuickReportPaneWnd*>(parent);
  return host ? host->GetQuickReportModeData() : nullptr;
}

CQuickReportLayout* CQuickReportPaneImpl::GetLayout() const {
  auto it =
      m_layouts.find(GetQuickLayoutMode(const_cast<CQuickReportPaneImpl*>(this)->GetDisplayMode()));
  if (it == m_layouts.end()) it = m_layouts.find(0);
  return it == m_layouts.end() ? nullptr : it->second.get();
}

CQuickQuerySource* CQuickReportPaneImpl::SourceOf(int nCtrlId) const {
  if (nCtrlId == kQuickOrderGridId) return m_pair.orders.get();
  if (nCtrlId == kQuickMatchGridId) return m_pair.matches.get();
  return nullptr;
}

// ---- Creation ----

void CQuickReportPaneImpl::CreateControls() {
  CWnd* d = m_pDialog;
  const DWORD child = WS_CHILD | WS_VISIBLE;
  // Created without WS_VISIBLE: the band is never painted and serves as the measure from which
  // PlaceGrids takes its fallback height.
  m_band.Create("", WS_CHILD, CRect(0, 0, 600, kTopRowHeight), d, kQuickBandId);
  m_caption.Create("", child, CRect(2, 4, 60, 20), d, kQuickCaptionId);
  for (int m = 0; m < 3; ++m) {
    const int x = 62 + m * 50;
    // The captions are three consecutive strings starting at kFirstMarketText, and the buttons
    // stand 50 apart: the second one starts at 112 and ends at 160.
    m_btnMarket[m].Create(win::LoadStringText(kFirstMarketText + m).c_str(), child | WS_TABSTOP,
                          CRect(x, 4, x + 48, 20), d, kQuickMarketCmds[m]);
    m_btnMarket[m].SetXButtonStyle(0x1010, FALSE);
  }
  m_label.Create("", child, CRect(212, 4, 240, 20), d, kQuickLabelId);
  m_boxAccount.Create(child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(2, 1, 180, 200), d,
                      kQuickAccountBoxId);
  m_btnQuery.Create(win::LoadStringText(kQueryText).c_str(), child | WS_TABSTOP,
                    CRect(182, 1, 226, 22), d, kQuickQueryButtonId);
  m_btnSelect.Create(win::LoadStringText(kSelectText).c_str(), child | WS_TABSTOP,
                     CRect(228, 1, 282, 22), d, kQuickSelectMenuId);
  m_btnCancel.Create(win::LoadStringText(kCancelText).c_str(), child | WS_TABSTOP,
                     CRect(284, 1, 328, 22), d, kQuickCancelId);
  m_iconNotice.Create(kNormalNotice, child | SS_NOTIFY, CRect(330, 3, 346, 19), d,
                      kQuickNoticeIconId);
  m_btnMode.Create(win::LoadStringText(kModeText).c_str(), child | WS_TABSTOP,
                   CRect(348, 1, 392, 22), d, kQuickModeButtonId);
  // The grids' placeholders: a grid is made over the one its mode shows.
  const int mode = GetDisplayMode();
  // Exactly one of the two placeholders gets WS_VISIBLE. CreateMissingGrids replaces visible
  // placeholders only, so this choice decides which grid is made first.
  const DWORD order = IsQuickMatchGridMode(GetQuickLayoutMode(mode)) ? WS_CHILD : child;
  const DWORD match = IsQuickMatchGridMode(GetQuickLayoutMode(mode)) ? child : WS_CHILD;
  m_placeOrder.Create("", order, CRect(0, kTopRowHeight, 400, 200), d, kQuickOrderGridId);
  m_placeMatch.Create("", match, CRect(0, kTopRowHeight, 400, 200), d, kQuickMatchGridId);
}

void CQuickReportPaneImpl::BuildSelectMenu() {
  // A menu that already exists is emptied and filled again, so a second call does not double the
  // items. Removing position 0 until none is left works because the rest move up.
  if (m_menuSelect.GetSafeHmenu())
    while (m_menuSelect.GetMenuItemCount() > 0) m_menuSelect.RemoveMenu(0, MF_BYPOSITION);
  else
    m_menuSelect.CreatePopupMenu();
  // Each item shows the string of its id, but for the first: string 37285 is the pushed reports'
  // cancel-failure text, so the item that shows every order has a text of its own.
  struct CItem {
    UINT nCommand;
    UINT nText;
  };
  constexpr CItem kItems[] = {{kQuickShowAllOrders, kQuickShowAllOrdersText},
                              {kQuickShowOpenOrders, kQuickShowOpenOrders},
                              {kQuickCheckBuy, kQuickCheckBuy},
                              {kQuickCheckSell, kQuickCheckSell},
                              {kQuickCheckAll, kQuickCheckAll},
                              {kQuickCheckNone, kQuickCheckNone},
                              {kQuickCheckOpen, kQuickCheckOpen}};
  for (const CItem& item : kItems)
    m_menuSelect.AppendMenu(MF_STRING, item.nCommand,
                            CStrUtil::LoadResourceString(item.nText).c_str());
  // Has to follow the loop: the check marks can be set only on items that are already in the menu.
  SetOpenOrdersOnly(FALSE);
}

BOOL CQuickReportPaneImpl::OnInitDialog() {
  if (!m_pDialog) return FALSE;
  // The controls come first, because the layout looks them up by id and replaces the grid
  // placeholders. The layout's rows must then exist before its Init walks them.
  CreateControls();
  // Registers the dialog's window for notices; OnDestroy takes the same handle out again.
  if (CStockMgr2* mgr = StockMgr()) mgr->AddNotifyWnd(m_pDialog->GetSafeHwnd(), 1);
  if (CQuickReportLayout* layout = GetLayout()) {
    layout->BuildRows();
    layout->Init();
  }
  // After the layout made the grids: they take the frame's background colour.
  OnLookChange();
  FitColumns();
  BuildSelectMenu();
  UpdateMarketChecks();
  return TRUE;
}

void CQuickReportPaneImpl::OnDestroy() {
  // Notices are turned off before anything else is taken down. The timers follow, and the pending
  // requests are cancelled last so that they do not report to a window that is going away. The
  // request objects themselves are released in the destructor.
  if (CStockMgr2* mgr = StockMgr()) mgr->RemoveNotifyWnd(m_pDialog->GetSafeHwnd());
  m_accounts.Refill(ActiveServiceId(), FALSE);
  for (UINT_PTR timer :
       {static_cast<UINT_PTR>(kQuickNoticeTimer), kQuickOrderMarkTimer, kQuickMatchMarkTimer})
    m_pDialog->KillTimer(timer);
  StopPendingRequests();
}

void CQuickReportPaneImpl::ReleaseRequests() {
  for (ITSRequest*& request : m_requests) {
    if (request) request->Release();
    // The slot is emptied through the reference, so a second call finds null and does not release
    // the same object twice.
    request = nullptr;
  }
}

// ---- Layout ----

void CQuickReportPaneImpl::FullRedraw() {
  if (m_pDialog && m_pDialog->GetSafeHwnd())
    m_pDialog->RedrawWindow(nullptr, nullptr,
                            RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

void CQuickReportPaneImpl::FitColumns() {
  if (m_gridOrder.GetSafeHwnd()) m_gridOrder.FitColumns(TRUE, -1, kFitMinimum);
  if (m_gridMatch.GetSafeHwnd()) m_gridMatch.FitColumns(TRUE, -1, kFitMinimum);
}

void CQuickReportPaneImpl::PlaceGridsInClient() {
  if (!m_pDialog || !m_pDialog->GetSafeHwnd()) return;
  CRect rc;
  m_pDialog->GetClientRect(&rc);
  if (CQuickReportLayout* layout = GetLayout()) layout->PlaceGrids(rc);
}

void CQuickReportPaneImpl::OnSize(UINT nType, int cx, int cy) {
  // A minimised window or a zero side would squeeze the grids to nothing; the last placement is
  // kept instead until a real size arrives.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  if (CQuickReportLayout* layout = GetLayout()) layout->PlaceGrids(CRect(0, 0, cx, cy));
  FullRedraw();
  FitColumns();
}

void CQuickReportPaneImpl::AnchorBand() {
  if (m_pDialog) m_pDialog->SetResize(kQuickBandId, SZ_TOP_LEFT, SZ_TOP_RIGHT);
}

void CQuickReportPaneImpl::ToggleMode() {
  // The stored mode is exchanged for its partner, and the relayout is posted rather than called,
  // so it runs after the button's click has been dealt with.
  if (CQuickReportModeData* data = GetModeData())
    data->SetLayout(GetQuickPairedMode(data->GetLayout()));
  m_pDialog->PostMessage(WM_COMMAND, kQuickRelayoutCmd, 0);
}

void CQuickReportPaneImpl::Relayout() {
  // An answer to the old mode's query must not arrive while the grids change, so pending requests
  // are cancelled first.
  StopPendingRequests();
  // The layout anchors the band again during its own Relayout; without this the old anchor entry
  // would remain beside the new one.
  m_pDialog->RemoveAllResizeControls();
  m_bCheckAll = 0;
  if (CQuickReportLayout* layout = GetLayout()) layout->Relayout();
  UpdateMarketButtons();
  UpdateNoticeIcon();
  PlaceGridsInClient();
  FitColumns();
  FullRedraw();
  UpdateMarketChecks();
}

void CQuickReportPaneImpl::UpdateMarketButtons() {
  for (int m = 0; m < 3; ++m) {
    BOOL any = FALSE;
    for (const NXP_ACCOUNT_RECORD& a : m_accounts.GetAccounts())
      if (QuickAccountInMarket(a.nAccType, m)) any = TRUE;
    if (!m_btnMarket[m].GetSafeHwnd()) continue;
    // The buttons are always hidden, but their enabled state still carries information:
    // IsMarketEnabled reads it to tell whether the market has an account.
    m_btnMarket[m].EnableWindow(any);
    m_btnMarket[m].ShowWindow(SW_HIDE);
  }
}

void CQuickReportPaneImpl::UpdateNoticeIcon() {
  // With a single account a notice cannot point to another one, so the icon appears from two
  // accounts on.
  const BOOL shown = m_accounts.GetAccounts().size() > 1 ? TRUE : FALSE;
  if (!m_iconNotice.GetSafeHwnd()) return;
  m_iconNotice.ShowWindow(shown ? SW_SHOW : SW_HIDE);
  m_iconNotice.EnableWindow(shown);
}

void CQuickReportPaneImpl::WidenAccountList() {
  if (!m_boxAccount.GetSafeHwnd()) return;
  CDC* pDC = m_boxAccount.GetDC();
  // Starts from the present width, so the list can grow but never shrinks here. With a width of
  // 180 and a text of 200 the result is 208, the 8 being room around the text. Without a device
  // context the loop does not run and the width stays.
  int widest = m_boxAccount.GetDroppedWidth();
  for (int i = 0; pDC && i < m_boxAccount.GetCount(); ++i) {
    std::string text;
    m_boxAccount.GetLBText(i, text);
    widest = std::max<int>(widest, pDC->GetTextExtent(text).cx + 8);
  }
  if (pDC) m_boxAccount.ReleaseDC(pDC);
  m_boxAccount.SetDroppedWidth(static_cast<UINT>(widest));
}

// ---- Queries ----

BOOL CQuickReportPaneImpl::IsShown() const {
  // IsWindowVisible also asks the parents, so a dialog inside a hidden dock pane counts as not
  // shown and starts no query.
  return m_pDialog && m_pDialog->GetSafeHwnd() && m_pDialog->IsWindowVisible();
}

std::string CQuickReportPaneImpl::ActiveServiceId() const {
  CDealMgr* deals = DealMgr();
  return deals ? deals->GetActServiceTSID() : std::string();
}

int CQuickReportPaneImpl::ActiveConnState() const {
  CDealMgr* deals = DealMgr();
  return deals ? deals->TradeConnState(deals->GetActServiceTSID()) : 0;
}

void CQuickReportPaneImpl::OnQueryCommand() {
  // The button is disabled while a query is under way. The check is needed because the command can
  // also be posted without a click, as the reload message does.
  if (!m_btnQuery.GetSafeHwnd() || !m_btnQuery.IsWindowEnabled()) return;
  const int sel = m_boxAccount.GetCurSel();
  if (sel >= 0 && sel < static_cast<int>(m_accounts.GetAccounts().size())) {
    // Setting the marks back to 0 makes every row with a positive number new for the coming
    // answer, so its newest row gets marked even if it was there before.
    m_nOrderMark = m_nMatchMark = 0;
    RunRequery(FALSE);
    return;
  }
  const int state = ActiveConnState();
  // Without a valid selection the message names the first thing in the way: a connection state
  // other than 2 or 3, then an empty account box, then the missing choice.
  const UINT text = state != 2 && state != 3       ? kNotConnectedText
                    : m_boxAccount.GetCount() == 0 ? kNoAccountsText
                                                   : kChooseAccountText;
  ShowMessageBoxId(m_pDialog, text, 0);
  m_boxAccount.SetFocus();
}

BOOL CQuickReportPaneImpl::RunRequery(BOOL bAutomatic) {
  if (!IsShown()) return FALSE;
  m_bAutomatic = bAutomatic;
  // Disabled before the query starts, because the answer is what enables it again. If nothing
  // starts, no answer will come, and the button is enabled below.
  EnableQueryButton(FALSE);
  BOOL started = FALSE;
  switch (FamilyOf(GetDisplayMode())) {
    case kOrders:
      started = m_pair.orders && m_pair.orders->Query(bAutomatic);
      break;
    case kMatches:
      started = m_pair.matches && m_pair.matches->Query(bAutomatic);
      break;
    case kOrdersAndMatches: {
      // Both queries are called into separate variables, so a failing order query does not keep
      // the match query from starting. The result is TRUE only when both started.
      const BOOL orders = m_pair.orders && m_pair.orders->Query(bAutomatic);
      const BOOL matches = m_pair.matches && m_pair.matches->Query(bAutomatic);
      started = orders && matches;
      break;
    }
  }
  if (!started) EnableQueryButton(TRUE);
  return started;
}

void CQuickReportPaneImpl::AfterAnswer(CQotReportCtrl* pGrid, int nWhich) {
  if (!pGrid->GetSafeHwnd()) return;
  // The rows have to be rebuilt before they can be measured and marked, since marking walks the
  // grid's rows next to the source's orders.
  pGrid->Populate();
  pGrid->FitColumns(TRUE, -1, kFitMinimum);
  if (nWhich == 0)
    m_nOrderMark = MarkNewRows(pGrid, m_nOrderMark, 0);
  else
    m_nMatchMark = MarkNewRows(pGrid, m_nMatchMark, 1);
}

BOOL CQuickReportPaneImpl::IsCurrentAnswer(WPARAM wParam, LPARAM lParam) const {
  // The value 1 names the match slot and every other value the order slot, the same split that
  // OnAnswer uses.
  const ITSRequest* current = m_requests[lParam == 1 ? kQuickMatchSlot : kQuickOrderSlot];
  // An answer that was already on its way when a newer query took the slot is not the slot's:
  // the newer request's answer is still to come, and reading the slot now would find none.
  return current && reinterpret_cast<const ITSRequest*>(wParam) == current &&
         !const_cast<ITSRequest*>(current)->IsBusy();
}

LRESULT CQuickReportPaneImpl::OnAnswer(WPARAM wParam, LPARAM lParam) {
  // A late answer leaves the query button alone, because the newer request is still running and
  // will enable it.
  if (!IsCurrentAnswer(wParam, lParam)) return 1;
  CQuickReportLayout* layout = GetLayout();
  if (lParam == 0 || lParam == 2) {
    if (layout) layout->ApplyColumns();
    if (m_pair.orders) m_pair.orders->OnQueryResult();
    // The trim flags sit on the records' items, so they are set once the source has taken the
    // result in, and before the grid is populated. The match branch keeps the same order.
    if (layout) layout->ApplyItemKinds();
    if (m_pair.orders) m_pair.orders->OnResultShown();
    AfterAnswer(&m_gridOrder, 0);
  } else if (lParam == 1) {
    if (layout) layout->ApplyColumns();
    if (m_pair.matches) m_pair.matches->OnQueryResult();
    if (layout) layout->ApplyItemKinds();
    if (m_pair.matches) m_pair.matches->OnResultShown();
    AfterAnswer(&m_gridMatch, 1);
  }
  EnableQueryButton(TRUE);
  return 1;
}

LRESULT CQuickReportPaneImpl::OnRequeryRequest(WPARAM wParam, LPARAM lParam) {
  // With a zero in either parameter the request goes straight to RunRequery. Otherwise it names a
  // sender and a market: the pane's own request, one for another market, and one arriving while a
  // page above kLastMainPage is active are dropped.
  if (wParam != 0 && lParam != 0) {
    if (!IsShown() || reinterpret_cast<HWND>(wParam) == m_pDialog->GetSafeHwnd()) return 1;
    if (lParam != QuickMarketNumber(m_accounts.GetMarket())) return 1;
    auto* frame = dynamic_cast<CMainFrameHost*>(GetOwnerMainFrame(m_pDialog));
    if (frame && frame->GetActivePageID() > kLastMainPage) return 1;
  }
  RunRequery(TRUE);
  return 1;
}

// ---- New rows ----

int CQuickReportPaneImpl::MarkNewRows(CQotReportCtrl* pGrid, int nMark, int nKey) {
  CQuickQuerySource* source = pGrid == &m_gridOrder ? m_pair.orders.get() : m_pair.matches.get();
  if (!source || !pGrid->GetSafeHwnd()) return nMark;
  CXTPReportRows* rows = pGrid->GetRows();
  int mark = nMark;
  BOOL any = FALSE;
  // The mark rises during the walk. With numbers 100, 105, 103 and a mark of 0, rows 100 and 105
  // are selected and 103 is passed over; the mark ends at 105.
  for (int i = 0; i < rows->GetCount(); ++i) {
    const int number = QuickRowNumber(source->GetOrderAt(i), nKey);
    if (number <= mark) continue;
    if (CXTPReportRow* row = rows->GetAt(i)) {
      pGrid->SetFocusedRow(row, FALSE, TRUE);
      row->SetSelected(TRUE);
    }
    mark = number;
    any = TRUE;
  }
  if (any)
    m_pDialog->SetTimer(pGrid == &m_gridOrder ? kQuickOrderMarkTimer : kQuickMatchMarkTimer,
                        kQuickMarkMs, nullptr);
  // The threshold is one below the mark, so the newest row stays selected while older marks go:
  // with a mark of 105, rows up to 104 are cleared. The timer later clears with the mark itself
  // and takes the newest row too.
  ClearMarks(pGrid, mark - 1, nKey);
  return mark;
}

void CQuickReportPaneImpl::ClearMarks(CQotReportCtrl* pGrid, int nThreshold, int nKey) {
  CQuickQuerySource* source = pGrid == &m_gridOrder ? m_pair.orders.get() : m_pair.matches.get();
  if (!source || !pGrid->GetSafeHwnd()) return;
  CXTPReportRows* rows = pGrid->GetRows();
  for (int i = 0; i < rows->GetCount(); ++i) {
    // Rows above the threshold keep their selection. The grid's row i and the source's order i
    // have to be the same row, so this must not run between a reload and Populate.
    if (QuickRowNumber(source->GetOrderAt(i), nKey) > nThreshold) continue;
    CXTPReportRow* row = rows->GetAt(i);
    if (row && row->IsSelected()) row->SetSelected(FALSE);
  }
}

void CQuickReportPaneImpl::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case kQuickNoticeTimer: {
      CLoginInfo* info = GetLoginInfo();
      const BOOL autoNext = info && (info->GetLoginInfoInt19() & kAutoNextBit) != 0;
      m_accounts.OnBlinkTimer(static_cast<long long>(std::time(nullptr)), autoNext);
      break;
    }
    case kQuickOrderMarkTimer:
    case kQuickMatchMarkTimer: {
      const BOOL orders = nIDEvent == kQuickOrderMarkTimer;
      CQotReportCtrl* grid = orders ? &m_gridOrder : &m_gridMatch;
      // A window timer repeats until it is killed, and the marks need to be cleared just once. The
      // notice timer above is left running because blinking needs its repeats.
      m_pDialog->KillTimer(nIDEvent);
      ClearMarks(grid, orders ? m_nOrderMark : m_nMatchMark, orders ? 0 : 1);
      if (grid->GetSafeHwnd()) grid->RedrawControl();
      break;
    }
    default:
      break;
  }
}

// ---- Trade and connection notices ----

void CQuickReportPaneImpl::RefreshAfterNotice(int nWhich) {
  CQotReportCtrl* grid = nWhich == 0 ? &m_gridOrder : &m_gridMatch;
  CQuickQuerySource* source = nWhich == 0 ? m_pair.orders.get() : m_pair.matches.get();
  if (nWhich == 0)
    if (CQuickReportLayout* layout = GetLayout()) {
      layout->ApplyColumns();
      layout->ApplyItemKinds();
    }
  // The source is brought up to date before Populate, which rebuilds the rows from it; the marks
  // follow on the rebuilt rows.
  if (source) source->OnResultShown();
  if (!grid->GetSafeHwnd()) return;
  grid->Populate();
  grid->SetTopRow(0);
  grid->FitColumns(TRUE, -1, kFitMinimum);
  int& mark = nWhich == 0 ? m_nOrderMark : m_nMatchMark;
  mark = MarkNewRows(grid, mark, 0);
}

LRESULT CQuickReportPaneImpl::OnTradeNotice(WPARAM wParam, LPARAM lParam) {
  // A hidden pane drops the notice.
  if (!IsShown()) return 1;
  const auto* notice = reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam);
  if (!notice) return 0;
  // Notices of other trade services are ignored; an account number says nothing without its
  // service.
  if (Text(notice->szServiceID, sizeof notice->szServiceID) != ActiveServiceId()) return 0;
  const std::string account = Text(notice->szAccount, sizeof notice->szAccount);
  const int kind = static_cast<int>(wParam);
  NXP_ACCOUNT_RECORD current;
  const BOOL hasCurrent = m_accounts.GetCurrentAccount(&current);
  // The number and the account type both have to match, as the same number may occur under two
  // types. The same pair decides below whether the account is in the list at all.
  const BOOL shown = hasCurrent && Text(current.szAccount, sizeof current.szAccount) == account &&
                     current.nAccType == notice->nAccType;
  BOOL listed = FALSE;
  for (const NXP_ACCOUNT_RECORD& a : m_accounts.GetAccounts())
    if (a.nAccType == notice->nAccType && Text(a.szAccount, sizeof a.szAccount) == account)
      listed = TRUE;
  TradeReportNoticeValues values;
  // The kind tells which part of the record is filled: a market notice carries its code as text,
  // other kinds carry status fields. Without a setting object the report flags are 0.
  if (kind == TRADE_NOTICE_MARKET) {
    values.nCode = std::atoi(Text(notice->market.szMarket, sizeof notice->market.szMarket).c_str());
    CTradeSvcSetting* setting = GetTradeSvcSetting(ActiveServiceId());
    values.nReportFlags = setting ? setting->GetReportFlags(notice->nAccType, values.nCode) : 0;
  } else {
    values.nCode = notice->status.nStatus;
    values.nFlag = notice->status.nFlag;
    values.nFurtherFlag = notice->one.nMatchQty;
  }
  TradeReportNoticeResult result = ClassifyTradeReportNotice(kind, shown, listed, values);
  // The trade report pane applies an order report to one order; this pane asks its orders again.
  if (kind == TRADE_NOTICE_ORDERS && result.nAction == kTradeNoticeApplyOne)
    result.nAction = kTradeNoticeQuery;
  // A new entry starts the blinking (timer 9239) itself.
  if (result.bFlagAccount) m_accounts.QueueNoticeAccount(account, notice->nAccType);

  const int mask = result.nFlags;
  if (result.nAction == kTradeNoticeQuery) {
    // Bit 4 is tested first and wins: a mask of 5 runs the whole query of the display mode, while
    // a mask of 1, 2 or 3 asks for the orders alone.
    if (mask & 4) {
      RunRequery(TRUE);
    } else if (mask & 3) {
      EnableQueryButton(FALSE);
      if (!m_pair.orders || !m_pair.orders->Query(TRUE)) EnableQueryButton(TRUE);
    }
  } else if (result.nAction == kTradeNoticeApplyOne || result.nAction == kTradeNoticeApplySeveral) {
    const BOOL several = result.nAction == kTradeNoticeApplySeveral;
    // One helper serves both branches: it hands the notice to the source for one or several orders
    // and then refreshes the matching grid. A missing source makes it do nothing.
    auto apply = [&](CQuickQuerySource* source, int which) {
      if (!source) return;
      if (several)
        source->RefreshOrders(notice);
      else
        source->RefreshOrder(notice);
      RefreshAfterNotice(which);
    };
    if (mask & 4) {
      EnableQueryButton(FALSE);
      if (FamilyOf(GetDisplayMode()) == kMatches)
        apply(m_pair.matches.get(), 1);
      else
        apply(m_pair.orders.get(), 0);
    } else if (mask & 3) {
      apply(m_pair.orders.get(), 0);
    }
    // No request was sent on this path, so there will be no answer to enable the button; it has to
    // happen here.
    EnableQueryButton(TRUE);
  }
  return 0;
}

LRESULT CQuickReportPaneImpl::OnConnectionNotice(WPARAM wParam, LPARAM lParam) {
  if (!m_pDialog || !m_pDialog->GetSafeHwnd()) return 0;
  std::string service;
  int state = 0;
  if (wParam == static_cast<WPARAM>(QOV_NOTIFY_COMMAND)) {
    const auto* record = reinterpret_cast<const QOV_NOTIFY_CMD*>(lParam);
    if (!record || record->nCommand != kServiceStateRecord) return 1;
    const std::string text = Text(record->szText, sizeof record->szText);
    char id[sizeof record->szText] = {};
    // Both parts must be present: "2 ABC" gives state 2 and service ABC, while "2" alone is
    // refused. The width in the format keeps the id to 435 characters plus the terminator, so it
    // must stay below the size of szText.
    if (text.empty() || std::sscanf(text.c_str(), "%d %435s", &state, id) != 2) return 1;
    if (state != 0 && state != 2) return 1;
    service = id;
  } else if (wParam == static_cast<WPARAM>(QOV_NOTIFY_TRADE_LOGIN)) {
    if (!lParam) return 1;
    const char* bytes = reinterpret_cast<const char*>(lParam);
    service = Text(bytes, 32);
    // The block holds 32 bytes of service id followed by the state. The state is copied out byte
    // by byte because a plain char pointer promises no alignment for an int.
    std::memcpy(&state, bytes + 32, sizeof state);
    if (service.empty()) return 1;
    // A login notice may carry other non-zero states; they are folded into 2 so that both kinds of
    // notice continue with 0 or 2.
    if (state != 0) state = 2;
  } else {
    return 1;
  }
  if (state == 0) {
    // On a lost connection the requests are cancelled before the account list is refilled as
    // disconnected, and no new query follows.
    StopPendingRequests();
    SetNoticeBlinking(FALSE);
    m_accounts.Refill(service, FALSE);
  } else {
    ConnectionChange(service, TRUE);
  }
  return 1;
}

void CQuickReportPaneImpl::ConnectionChange(const std::string& strTSID, BOOL bConnected) {
  // The refill comes first, because the list's width, the market buttons and the notice icon are
  // all worked out from the new accounts.
  m_accounts.Refill(strTSID, bConnected);
  WidenAccountList();
  SetOpenOrdersOnly(FALSE);
  UpdateMarketButtons();
  UpdateNoticeIcon();
  // The market follows the account the refill selected.
  m_accounts.OnAccountChanged(FALSE);
  UpdateMarketChecks();
  PlaceGridsInClient();
  FullRedraw();
  // Accounts still queued after the refill need the blinking, so the timer is set again. Setting
  // an id that is already running restarts it instead of adding a second timer.
  if (!m_accounts.GetQueue().empty())
    m_pDialog->SetTimer(kQuickNoticeTimer, kQuickNoticeBlinkMs, nullptr);
  RunRequery(TRUE);
}

LRESULT CQuickReportPaneImpl::OnAccountSyncMessage(WPARAM wParam, LPARAM lParam) {
  if (wParam != kQuickAccountSyncParam) return 1;
  // Both records are read through the sender's pointers, so the sender has to keep them alive
  // until this returns. The account is copied into a string here; a null pointer counts as an
  // empty account.
  const auto* pair = reinterpret_cast<const QuickReportSyncPair*>(lParam);
  const auto* record =
      pair ? static_cast<const CTradeReportPaneImpl::ViewSyncRecord*>(pair->pRecord) : nullptr;
  if (!record) return 1;
  const std::string account = record->pszAccount ? Text(record->pszAccount, 32) : std::string();
  return m_accounts.OnAccountSync(wParam, record->nAccType, account, pair->bRequery,
                                  QuickAccountModel::FromDealMgr());
}

LRESULT CQuickReportPaneImpl::OnLookChange() {
  CColorScheme* colours = GetFrameColorTable(m_pDialog);
  if (!colours) return 0;
  for (CQotReportCtrl* grid : {&m_gridOrder, &m_gridMatch}) {
    // A grid that has not been made yet is passed over, so the call has to be repeated once the
    // layout has created the grids, as OnInitDialog does.
    if (!grid->GetSafeHwnd()) continue;
    grid->SetBackColorFromScheme(colours);
    grid->Populate();
  }
  return 0;
}

LRESULT CQuickReportPaneImpl::OnErrorHit(WPARAM wParam, LPARAM lParam) {
  // Only the order grid has an error area to test; in a match mode, without a source or without a
  // point the answer is 0.
  if (!IsQuickOrderGridMode(GetQuickLayoutMode(GetDisplayMode())) || !m_pair.orders || !lParam)
    return 0;
  return m_pair.orders->HitTestError(static_cast<int>(wParam),
                                     *reinterpret_cast<const CPoint*>(lParam));
}

LRESULT CQuickReportPaneImpl::OnSortColumn(WPARAM wParam, LPARAM) {
  const int mode = GetQuickLayoutMode(GetDisplayMode());
  CQuickQuerySource* source =
      IsQuickMatchGridMode(mode) ? m_pair.matches.get() : m_pair.orders.get();
  if (!source) return -1;
  return source->SetSortColumn(reinterpret_cast<CXTPReportColumn*>(wParam));
}

// ---- Commands and notifications ----

BOOL CQuickReportPaneImpl::OnCommand(UINT nID, UINT nCode) {
  switch (nID) {
    case kQuickQueryButtonId:
      OnQueryCommand();
      return TRUE;
    case kQuickSelectMenuId:
      OnSelectMenu();
      return TRUE;
    case kQuickModeButtonId:
      ToggleMode();
      return TRUE;
    case kQuickCancelId:
      CancelChecked();
      return TRUE;
    case kQuickShowNextAccountCmd:
      m_accounts.ShowNextQueuedAccount();
      return TRUE;
    case 1178:
    case 1179:
    case 1180:
      // The command minus 1178 is the market: 1178 gives 0, 1179 gives 1 and 1180 gives 2.
      m_accounts.OnMarketButton(static_cast<int>(nID) - 1178, QuickAccountModel::FromDealMgr());
      UpdateMarketChecks();
      return TRUE;
    case kQuickAccountBoxId:
      // The box sends other codes as well, such as opening its list. They are reported as handled
      // without doing anything.
      if (nCode == CBN_SELCHANGE) m_accounts.OnAccountChanged(TRUE);
      return TRUE;
    case kQuickRelayoutCmd:
      Relayout();
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CQuickReportPaneImpl::OnItemMetrics(int nCtrlId, NMHDR* pHdr, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  auto* nm = reinterpret_cast<XTP_NM_REPORTITEMMETRICS*>(pHdr);
  XTP_REPORTRECORDITEM_DRAWARGS* args = nm->pDrawArgs;
  // Not every call describes a row's cell; without draw arguments, metrics or a row the default
  // drawing stays, as the result is already 0.
  if (!args || !nm->pItemMetrics || !args->pRow) return TRUE;
  const auto* trade = dynamic_cast<const CStockTradeRec*>(args->pRow->GetRecord());
  if (trade && trade->GetSelectedFlag()) {
    nm->pItemMetrics->clrForeground = kMarkText;
    nm->pItemMetrics->clrBackground = kMarkBack;
  }
  // Concerns the match grid while it has the keyboard focus: in a selected row, every cell but the
  // focused one gets result 1.
  if (nCtrlId == kQuickMatchGridId && args->pRow->IsSelected() &&
      ::GetFocus() == m_gridMatch.GetSafeHwnd()) {
    const BOOL focusedItem = args->pRow == m_gridMatch.GetFocusedRow() &&
                             args->pColumn == m_gridMatch.GetFocusedColumn();
    if (!focusedItem && pResult) *pResult = 1;
  }
  return TRUE;
}

BOOL CQuickReportPaneImpl::OnNotify(int nCtrlId, NMHDR* pHdr, LRESULT* pResult) {
  if (!pHdr || (nCtrlId != kQuickOrderGridId && nCtrlId != kQuickMatchGridId)) return FALSE;
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(pHdr);
  const BOOL orders = nCtrlId == kQuickOrderGridId;
  const int mode = GetQuickLayoutMode(GetDisplayMode());
  if (pHdr->code == NM_CLICK) {
    // A click without a row but with a column hit the header. Clicks on rows are left to the base
    // class by returning FALSE.
    if (item->pRow || !item->pColumn) return FALSE;
    if (orders && m_pair.orders && item->pColumn->GetItemIndex() == m_pair.orders->GetCheckColumn())
      OnCheckAllHeader();
    return TRUE;
  }
  if (pHdr->code == XTP_NM_REPORT_GETITEMMETRICS) return OnItemMetrics(nCtrlId, pHdr, pResult);
  if (orders && pHdr->code == kQuickRowCommandNotify) {
    OnRowCommand(pHdr, pResult);
    return TRUE;
  }
  if (orders && pHdr->code == kQuickPrepareItemNotify) {
    if (IsQuickOrderGridMode(mode) && m_pair.orders) m_pair.orders->PrepareItem(item);
    return TRUE;
  }
  if (orders && pHdr->code == XTP_NM_REPORT_HYPERLINK) {
    if (m_pair.orders) m_pair.orders->OnCellDblClick(item);
    return TRUE;
  }
  if (pHdr->code == XTP_NM_REPORT_SORTORDERCHANGED) {
    // The choice follows the shown mode, not the control that sent the notification.
    CQuickQuerySource* shown =
        IsQuickMatchGridMode(mode) ? m_pair.matches.get() : m_pair.orders.get();
    if (shown) shown->Sort(pHdr);
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return FALSE;
}

// ---- The selection menu ----

UINT CQuickReportPaneImpl::OnSelectMenu() {
  if (!m_btnSelect.GetSafeHwnd() || !m_menuSelect.GetSafeHmenu()) return 0;
  CRect rc;
  m_btnSelect.GetWindowRect(&rc);
  const UINT command = static_cast<UINT>(
      CXTPCommandBars::TrackPopupMenu(&m_menuSelect, kMenuFlags, rc.left, rc.bottom, m_pDialog));
  // The menu returns the chosen command instead of sending it to the dialog, so it has to be run
  // here. Closing the menu without a choice gives 0, which has no handler and does nothing.
  RunMenuCommand(command);
  return command;
}

void CQuickReportPaneImpl::RunMenuCommand(UINT nCommand) {
  auto it = m_menuHandlers.find(nCommand);
  if (it != m_menuHandlers.end()) (this->*(it->second))();
}

void CQuickReportPaneImpl::SetOpenOrdersOnly(BOOL bOn) {
  // The flag is stored even when there is no menu yet; BuildSelectMenu resets it to all orders and
  // sets the marks then. Exactly one of the two items is checked.
  m_bOpenOnly = bOn;
  if (!m_menuSelect.GetSafeHmenu()) return;
  m_menuSelect.CheckMenuItem(kQuickShowAllOrders, bOn ? MF_UNCHECKED : MF_CHECKED);
  m_menuSelect.CheckMenuItem(kQuickShowOpenOrders, bOn ? MF_CHECKED : MF_UNCHECKED);
}

void CQuickReportPaneImpl::ShowAll() {
  SetOpenOrdersOnly(FALSE);
  if (m_pair.orders) m_pair.orders->ReloadRows();
}

void CQuickReportPaneImpl::ShowOpen() {
  SetOpenOrdersOnly(TRUE);
  if (m_pair.orders) m_pair.orders->ReloadRows();
}

void CQuickReportPaneImpl::CheckBuy() {
  // How the first two arguments work together: with FALSE as the second, the first picks buy or
  // sell; with TRUE, it says whether all rows are checked or unchecked. The source changes its
  // rows, and Populate brings the change into the grid.
  if (m_pair.orders) m_pair.orders->CheckRows(TRUE, FALSE, 0);
  if (m_gridOrder.GetSafeHwnd()) m_gridOrder.Populate();
}

void CQuickReportPaneImpl::CheckSell() {
  if (m_pair.orders) m_pair.orders->CheckRows(FALSE, FALSE, 0);
  if (m_gridOrder.GetSafeHwnd()) m_gridOrder.Populate();
}

void CQuickReportPaneImpl::CheckAll() {
  // The flag remembers what the header click should do next. Checking by side or by open orders
  // does not touch it, so after CheckBuy from an unchecked state a header click still checks
  // everything.
  m_bCheckAll = 1;
  if (m_pair.orders) m_pair.orders->CheckRows(TRUE, TRUE, 0);
  if (m_gridOrder.GetSafeHwnd()) m_gridOrder.Populate();
}

void CQuickReportPaneImpl::CheckNone() {
  m_bCheckAll = 0;
  if (m_pair.orders) m_pair.orders->CheckRows(FALSE, TRUE, 0);
  if (m_gridOrder.GetSafeHwnd()) m_gridOrder.Populate();
}

void CQuickReportPaneImpl::CheckOpen() {
  // The third argument alone selects the open orders here; the first two are the same as for sell.
  if (m_pair.orders) m_pair.orders->CheckRows(FALSE, FALSE, 1);
  if (m_gridOrder.GetSafeHwnd()) m_gridOrder.Populate();
}

void CQuickReportPaneImpl::OnCheckAllHeader() {
  if (m_bCheckAll)
    CheckNone();
  else
    CheckAll();
}

// ---- Order actions ----

int CQuickReportPaneImpl::OnRowCommand(NMHDR* pHdr, LRESULT* pResult) {
  if (!IsQuickOrderGridMode(GetQuickLayoutMode(GetDisplayMode())) || !m_pair.orders) return 0;
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(pHdr);
  LRESULT hit = 0;
  const int command = m_pair.orders->HitItemButton(item, &hit);
  // The click was not on a button of the row, so the result stays untouched and no action runs.
  if (command <= 0) return 0;
  const int row = item->pRow ? item->pRow->GetIndex() : -1;
  // The order is copied, because the action may open a dialog, and while that runs, notices can
  // replace the source's rows. A pointer into the source could then be stale.
  const COrder order = row >= 0 ? m_pair.orders->GetOrderAt(row) : COrder();
  const BOOL found = row >= 0 && row < m_pair.orders->GetRowCount();
  m_actions.OnRowButton(static_cast<UINT>(command), found ? &order : nullptr);
  if (pResult) *pResult = 1;
  return command;
}

int CQuickReportPaneImpl::CancelChecked() { return m_actions.CancelChecked(); }

CWnd* CQuickReportPaneImpl::GetActionsDialog() { return m_pDialog; }

void CQuickReportPaneImpl::ShowActionsMessage(UINT nStringId) {
  ShowMessageBoxId(m_pDialog, nStringId, 0);
}

int CQuickReportPaneImpl::SendActionOrders(const std::vector<COrder*>& orders, int nOption,
                                           int* pCount, BOOL bConfirm) {
  CDealMgr* deals = DealMgr();
  if (!deals) return 0;
  // The frame manager is passed on only when it has a window; otherwise null goes in its place.
  // Without the trading model nothing is sent and the result is 0, with the count left as it was.
  CFrameMgrHost* mgr = GetFrameMgrHost();
  CWnd* frameMgr = mgr && mgr->GetSafeHwnd() ? mgr : nullptr;
  return deals->SendOrder(orders, nOption, pCount, m_pDialog, frameMgr, bConfirm ? 1 : 0);
}

INT_PTR CQuickReportPaneImpl::RunModifyDialog(COrder* pOrder, BOOL bFutOpt, int nModifyType,
                                              int* pModifyType) {
  CDealMgr* deals = DealMgr();
  const int credit = deals ? deals->GetCreditType() : 0;
  if (bFutOpt) {
    COrderModifyFutOpt dlg(pOrder, m_pDialog);
    // A modify leaves the modify type to the user; a change asks for 0.
    if (nModifyType == 0) dlg.m_nModifyType = 0;
    dlg.SetCreditType(credit);
    // The modify type is read back after the dialog has closed, since the user may have changed
    // it. The stock branch does not write to pModifyType, so the caller needs to set it
    // beforehand.
    const INT_PTR answer = qoDoModal(&dlg, 0, 1, 0);
    if (pModifyType) *pModifyType = dlg.m_nModifyType;
    return answer;
  }
  COrderModifyStock dlg(pOrder, m_pDialog);
  dlg.m_nModifyType = nModifyType;
  dlg.SetCreditType(credit);
  return qoDoModal(&dlg, 0, 1, 0);
}

void CQuickReportPaneImpl::RunDetailDialog(COrder* pOrder) {
  const int market = m_accounts.GetMarket();
  // This method takes over the order, so the path that opens no dialog has to delete it. On the
  // other path the dialog receives the pointer.
  if (market != 0 && market != 1) {
    // Hong Kong orders have no detail dialog.
    delete pOrder;
    return;
  }
  CViewDRVDetailDlg dlg(
      market == 0 ? CViewDRVDetailDlg::kKindStock : CViewDRVDetailDlg::kKindFutOpt, pOrder,
      m_pDialog);
  qoDoModal(&dlg);
}

BOOL CQuickReportPaneImpl::SendTradeCommand(const std::string& strText) {
  auto* frame = dynamic_cast<CMainFrameHost*>(GetOwnerMainFrame(m_pDialog));
  if (!frame) return FALSE;
  frame->OpenTradeLink(strText);
  return TRUE;
}

int CQuickReportPaneImpl::GetTradeSettingWord(int nWord) {
  CDealMgr* deals = DealMgr();
  CTradePriceSetting* setting = deals ? deals->GetTradeSetting() : nullptr;
  return setting ? setting->GetOption(nWord) : 0;
}

// ---- The row entries ----

BOOL CQuickReportPaneImpl::GetRowEntry(CXTPReportRow* pRow, BOOL bMatch, QuickQueryValue* pValue) {
  if (!pRow || !pValue) return FALSE;
  CXTPReportControl* grid = pRow->GetControl();
  const BOOL match = grid == &m_gridMatch;
  // The grid has to be one of the pane's two and has to fit the kind asked for. Comparing with
  // FALSE first turns other non-zero flags into a plain true.
  if (match != (bMatch != FALSE) || (!match && grid != &m_gridOrder)) return FALSE;
  auto* source =
      dynamic_cast<CQuickRecordSource*>(match ? m_pair.matches.get() : m_pair.orders.get());
  if (!source) return FALSE;
  int leg = 0;
  // A row without a record is still the pane's row, so the answer is TRUE with an empty value.
  // FALSE is kept for rows the pane cannot answer for at all.
  if (!source->RecordAt(pRow->GetIndex(), &leg)) {
    *pValue = std::monostate();
    return TRUE;
  }
  QuickQueryEntry entry;
  entry.nLeg2 = leg;
  entry.order = source->GetOrderAt(pRow->GetIndex());
  // Both wrappers hold the same entry; the type in the variant tells the reader whether it is a
  // match or an order.
  if (match)
    *pValue = QuickMatchEntry{entry};
  else
    *pValue = QuickOrderEntry{entry};
  return TRUE;
}

int CQuickReportPaneImpl::GetRowIndex(CXTPReportRow* pRow) {
  if (!pRow) return -1;
  // A row from a control other than the two grids leads to no source and gives -1.
  CQuickQuerySource* source = pRow->GetControl() == &m_gridMatch   ? m_pair.matches.get()
                              : pRow->GetControl() == &m_gridOrder ? m_pair.orders.get()
                                                                   : nullptr;
  return source ? source->GetRowPosition(pRow->GetIndex()) : -1;
}

// ---- IQuickQueryPane ----

BOOL CQuickReportPaneImpl::GetQueryAccount(NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && m_accounts.GetCurrentAccount(pAccount);
}

ITSObject* CQuickReportPaneImpl::GetServiceObject(const std::string& strTSID) {
  CDealMgr* deals = DealMgr();
  return deals ? deals->GetTSObject(strTSID) : nullptr;
}

BOOL CQuickReportPaneImpl::BuildAccountInfo(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo) {
  return m_accounts.BuildAccountInfo(pObject, pInfo);
}

BOOL CQuickReportPaneImpl::BuildNamedAccountInfo(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo,
                                                 const std::string& strAccount, int nAccType) {
  return m_accounts.BuildNamedAccountInfo(pObject, pInfo, strAccount, nAccType);
}

ITSRequest** CQuickReportPaneImpl::GetRequestSlot(int nSlot) {
  // Hands out the address of the slot, so the source can put its request in and the pane can later
  // compare, cancel and release it. Other slot numbers give null.
  return nSlot == kQuickOrderSlot || nSlot == kQuickMatchSlot ? &m_requests[nSlot] : nullptr;
}

BOOL CQuickReportPaneImpl::SendRequest(ITSRequest* pRequest, LPARAM lParam) {
  if (!pRequest || !m_pDialog || !m_pDialog->GetSafeHwnd()) return FALSE;
  // The value passed here comes back as lParam of the done message, where OnAnswer uses it to tell
  // matches, sent with 1, from orders. A negative return of Call counts as not sent.
  NXP_NOTIFYPARAM notify{m_pDialog->GetSafeHwnd(), NXP_REQUEST_DONE_MESSAGE, lParam, nullptr};
  return pRequest->Call(&notify) >= 0;
}

BOOL CQuickReportPaneImpl::CheckAnswer(ITSRequest* pRequest, ITSResult** ppResult) {
  if (ppResult) *ppResult = nullptr;
  ITSResult* result = nullptr;
  if (!pRequest || pRequest->GetResult(&result) < 0 || !result) {
    ShowMessageBoxId(m_pDialog, kNoResultText, kErrorStyle);
    return FALSE;
  }
  const int code = result->GetResultCode();
  if (code == 0) {
    // On success the result goes to the caller, who then has to release it. If no place for it was
    // given, it is released here. On failure the caller's pointer stays null.
    if (ppResult)
      *ppResult = result;
    else
      result->Release();
    return TRUE;
  }
  std::string text;
  CDealMgr* deals = DealMgr();
  // The trading model's own text is preferred. If it has none, code and description are put
  // together under their captions; snprintf cuts the line at the buffer's size, and missing parts
  // become empty.
  if (!deals || !deals->XferErrorCode(code, text) || text.empty()) {
    char line[1024];
    std::snprintf(line, sizeof line, "%s:%s\n%s:%s", win::LoadStringText(kCodeCaption).c_str(),
                  result->GetErrorCode() ? result->GetErrorCode() : "",
                  win::LoadStringText(kMessageCaption).c_str(),
                  result->GetDescription() ? result->GetDescription() : "");
    text = line;
  }
  // Released after the text is complete, because the code and description strings belong to the
  // result.
  result->Release();
  ShowMessageBox(m_pDialog, text.c_str(), kErrorStyle);
  return FALSE;
}

void CQuickReportPaneImpl::PostRequery(int nMarketNumber) {
  CStockMgr2* mgr = StockMgr();
  // The pane's own handle travels as wParam, which lets OnRequeryRequest recognise and drop its
  // own request. The market number lets other panes skip it.
  if (mgr && mgr->GetSafeHwnd() && m_pDialog)
    mgr->PostMessage(QOT_REQUERY, reinterpret_cast<WPARAM>(m_pDialog->GetSafeHwnd()),
                     nMarketNumber);
}

void CQuickReportPaneImpl::FillOrderTSID(COrder* pOrder) { FillServiceTSID(pOrder); }

void CQuickReportPaneImpl::FillOrderMarket(COrder* pOrder) {
  // The decimals are filled separately only when filling the market did not succeed.
  if (!QuickFillOrderMarket(pOrder)) QuickFillOrderDecimals(pOrder);
}

void CQuickReportPaneImpl::FillOrderAccount(COrder* pOrder) { m_accounts.FillOrderAccount(pOrder); }

CWnd* CQuickReportPaneImpl::GetPaneWnd() { return m_pDialog; }

// ---- IQuickReportAccountsPane ----

BOOL CQuickReportPaneImpl::HasAccountBox() {
  return m_boxAccount.GetSafeHwnd() && StockMgr() ? TRUE : FALSE;
}

void CQuickReportPaneImpl::ClearAccountBox() { m_boxAccount.ResetContent(); }

BOOL CQuickReportPaneImpl::AddAccountText(const std::string& text) {
  // A combo box reports failure, including lack of space, with a negative index.
  return m_boxAccount.AddString(text.c_str()) >= 0;
}

int CQuickReportPaneImpl::GetAccountCount() {
  return m_boxAccount.GetSafeHwnd() ? m_boxAccount.GetCount() : 0;
}

int CQuickReportPaneImpl::GetAccountSel() {
  return m_boxAccount.GetSafeHwnd() ? m_boxAccount.GetCurSel() : -1;
}

void CQuickReportPaneImpl::SetAccountSel(int nIndex) {
  if (m_boxAccount.GetSafeHwnd()) m_boxAccount.SetCurSel(nIndex);
}

void CQuickReportPaneImpl::EnableQueryButton(BOOL bEnable) {
  if (m_btnQuery.GetSafeHwnd()) m_btnQuery.EnableWindow(bEnable);
}

void CQuickReportPaneImpl::SetNoticeBlinking(BOOL bOn) {
  // The icon's state below is updated even without a window. Switching on lights it at once, and
  // the timer takes over from there.
  if (m_pDialog && m_pDialog->GetSafeHwnd()) {
    if (bOn)
      m_pDialog->SetTimer(kQuickNoticeTimer, kQuickNoticeBlinkMs, nullptr);
    else
      m_pDialog->KillTimer(kQuickNoticeTimer);
  }
  ShowNoticeIcon(bOn);
}

void CQuickReportPaneImpl::ShowNoticeIcon(BOOL bLit) {
  // The blink timer may ask for the state already shown; returning early avoids a needless
  // repaint.
  if (m_bNoticeLit == bLit) return;
  m_bNoticeLit = bLit;
  if (m_iconNotice.GetSafeHwnd()) {
    m_iconNotice.SetWindowText(bLit ? kLitNotice : kNormalNotice);
    m_iconNotice.Invalidate();
  }
}

BOOL CQuickReportPaneImpl::IsMarketEnabled(int nMarket) {
  // The range is checked before the index is used, so an unknown market is simply not enabled.
  if (nMarket < 0 || nMarket > 2 || !m_btnMarket[nMarket].GetSafeHwnd()) return FALSE;
  return m_btnMarket[nMarket].IsWindowEnabled();
}

void CQuickReportPaneImpl::UpdateMarketChecks() {
  const int market = m_accounts.GetMarket();
  for (int m = 0; m < 3; ++m)
    if (m_btnMarket[m].GetSafeHwnd()) m_btnMarket[m].SetCheck(m == market ? 1 : 0);
}

void CQuickReportPaneImpl::PostCommand(UINT nCommand) {
  if (m_pDialog && m_pDialog->GetSafeHwnd()) m_pDialog->PostMessage(WM_COMMAND, nCommand, 0);
}

int CQuickReportPaneImpl::GetDisplayMode() {
  CQuickReportModeData* data = GetModeData();
  // This is the stored mode as it is, which may have no layout. Code that picks a grid or layout
  // from it passes it through GetQuickLayoutMode first.
  return data ? data->GetLayout() : 0;
}

void CQuickReportPaneImpl::SetDisplayMode(int nMode) {
  CQuickReportModeData* data = GetModeData();
  // Setting the mode already stored posts nothing, so repeated calls cause no extra relayout.
  if (!data || data->GetLayout() == nMode) return;
  data->SetLayout(nMode);
  // Another mode may show the other grid.
  PostCommand(kQuickRelayoutCmd);
}

void CQuickReportPaneImpl::ClearGrids() {
  ClearGrid(&m_gridOrder);
  ClearGrid(&m_gridMatch);
}

void CQuickReportPaneImpl::ClearGrid(CQotReportCtrl* pGrid) {
  if (!pGrid || !pGrid->GetSafeHwnd()) return;
  // A virtual grid has no records of its own to remove; its row count is set to 0 by leaving
  // virtual mode. The sort marks in the header go too, since they would describe rows that are no
  // longer there.
  if (pGrid->IsVirtualMode())
    pGrid->SetVirtualMode(nullptr, 0);
  else
    pGrid->GetRecords()->RemoveAll();
  if (CXTPReportHeader* header = pGrid->GetReportHeader()) ClearReportSortOrder(header);
  pGrid->Populate();
}

void CQuickReportPaneImpl::MakeSourcePair(int nMarket) {
  // The order matters: requests are stopped so that no answer reaches a source being replaced, the
  // grids are emptied while their old sources still exist, and only then is the old pair dropped.
  StopPendingRequests();
  ClearGrids();
  m_pair = {};
  for (BOOL match : {FALSE, TRUE}) {
    CQotReportCtrl* grid = match ? &m_gridMatch : &m_gridOrder;
    if (!grid->GetSafeHwnd()) continue;
    // The grid first gets the market's full column table. The layout's plan can be applied at the
    // end only because the columns it moves and hides are in place by then.
    const std::vector<ReportColumnDef> columns = GetQuickQueryColumns(nMarket, match);
    BuildReportColumns(grid, columns.data(), static_cast<int>(columns.size()));
  }
  m_pair = MakeQuickQueryPair(nMarket, &m_gridOrder, &m_gridMatch, this);
  if (CQuickReportLayout* layout = GetLayout()) layout->ApplyColumns();
}

void CQuickReportPaneImpl::StopPendingRequests() {
  // Cancelled requests stay in their slots, and finished ones are left alone. Releasing them is
  // the job of ReleaseRequests.
  for (ITSRequest* request : m_requests)
    if (request && request->IsBusy()) request->Cancel();
}

void CQuickReportPaneImpl::Requery(BOOL bAutomatic) {
  // Forgetting both marks makes the next answer's newest row count as new, as suits a list that
  // may belong to another account.
  m_nOrderMark = m_nMatchMark = 0;
  RunRequery(bAutomatic);
}

// ---- IQuickReportLayoutHost ----

CWnd* CQuickReportPaneImpl::GetLayoutDialog() { return m_pDialog; }

void CQuickReportPaneImpl::SetLayoutMarket(int nMarket) { m_accounts.SetMarket(nMarket); }

BOOL CQuickReportPaneImpl::IsSimulated() {
  CDealMgr* deals = DealMgr();
  return deals && deals->IsTradeSimType(0);
}
