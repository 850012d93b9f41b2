// The trade report pane's queries, their answers, new-row marks, trade notices, account-list
// notices and what the grid adapters call back.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/QovNotices.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleBase.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/TradeReportLayout.h"
#include "qo/trade/TradeReportNoticeRules.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "qo/trade/TradeReportPaneRules.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace trpquery {

// Milliseconds that new rows stay marked: MarkNewRows starts a timer of this length and OnTimer
// kills it at its first tick, so it runs once per batch of new rows.
constexpr UINT kMarkPeriod = 3000;
constexpr UINT kFitMinimum = 10;
constexpr int kServiceStateRecord = 18;
// A mask, not a bit position: IsAutoJump tests it with &, so 8 is the fourth lowest bit.
constexpr int kAutoJumpBit = 8;
// Texts of a failed query.
constexpr UINT kNoResultText = 37490;
constexpr UINT kCodeCaption = 37438;
constexpr UINT kMessageCaption = 37439;
constexpr UINT kErrorStyle = 16;
// The kind of the request's account block.
constexpr int kAccountBlockKind = 53;
constexpr COLORREF kMarkText = RGB(255, 255, 255);
constexpr COLORREF kMarkBack = RGB(10, 36, 106);

// Copies a fixed-size character field that may be filled to its last byte without a terminator;
// strnlen stops at n. A 4-byte field holding ABCD gives four characters, one holding AB and two
// zero bytes gives two. The pointer must not be null.
std::string Text(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

// The value for "no account". Its type is -1 because 0 is a real type, that of an account of every
// market, so a zeroed record alone could be taken for one.
NXP_ACCOUNT_RECORD NoAccount() {
  NXP_ACCOUNT_RECORD account;
  std::memset(&account, 0, sizeof(account));
  account.nAccType = -1;
  return account;
}

// The report time of a row's order; 0 without one.
int RecordTime(const CXTPReportRecord* pRecord) {
  // The cast gives null for a null record and for a record of another class, so both end up as
  // time 0.
  const auto* trade = dynamic_cast<const CStockTradeRec*>(pRecord);
  return trade && trade->GetOrder() ? trade->GetOrder()->m_nReportTime : 0;
}

}  // namespace trpquery

// ---- Starting queries ----

void CTradeReportPaneImpl::EnableQueryButtons(BOOL bEnable) {
  if (m_btnQuery.GetSafeHwnd()) m_btnQuery.EnableWindow(bEnable);
  if (m_btnLayout.GetSafeHwnd()) m_btnLayout.EnableWindow(bEnable);
}

// The last times go first because AfterQueryFill hands them to MarkNewRows as the limit for what
// counts as new; times left from another account would be compared with this account's rows.
void CTradeReportPaneImpl::ResetAndQuery() {
  ResetLastTimes();
  StartQuery(1);
}

// The code OnRequery compares with its lParam. A market outside 0 to 2 gives -1, the value for no
// market.
int CTradeReportPaneImpl::GetMarketCode() const {
  switch (m_nMarket) {
    case 0:
      return REQUERY_STOCK;
    case 1:
      return REQUERY_STOCK + 1;
    case 2:
      return REQUERY_STOCK + 2;
    default:
      return -1;
  }
}

// With both parameters set, wParam is the asking pane's window and lParam its market code; the
// pane skips its own message, since its query is already under way. If either parameter is 0 the
// query starts without these checks, even in a hidden pane.
LRESULT CTradeReportPaneImpl::OnRequery(WPARAM wParam, LPARAM lParam) {
  if (wParam != 0 && lParam != 0) {
    // Another pane's query, through the stock manager: only a shown pane of that market follows.
    const BOOL visible = m_pOwner && m_pOwner->GetSafeHwnd() && m_pOwner->IsWindowVisible();
    if (!visible || reinterpret_cast<HWND>(wParam) == m_pOwner->GetSafeHwnd() ||
        lParam != GetMarketCode())
      return 1;
  }
  StartQuery(1);
  return 1;
}

// ---- Answers ----

void CTradeReportPaneImpl::AfterQueryFill(CQotReportCtrl* pGrid, BOOL bOrders, BOOL bScrollTop) {
  // Ends a fill for either grid. The order matters: Populate builds the rows that FitColumns
  // measures and that MarkNewRows counts in virtual mode, and marking comes last. The time
  // returned is kept as the limit for the next fill, separately for orders and matches.
  if (!pGrid->GetSafeHwnd()) return;
  // Expanded: a two-leg order shows its legs.
  if (!pGrid->IsVirtualMode()) {
    CXTPReportRecords* records = pGrid->GetRecords();
    for (int i = 0; i < records->GetCount(); ++i)
      if (CXTPReportRecord* record = records->GetAt(i)) record->SetExpanded(TRUE);
  }
  pGrid->Populate();
  if (bScrollTop) pGrid->SetTopRow(0);
  pGrid->FitColumns(TRUE, -1, trpquery::kFitMinimum);
  if (bOrders)
    m_nLastOrderTime = MarkNewRows(pGrid, m_nLastOrderTime);
  else
    m_nLastMatchTime = MarkNewRows(pGrid, m_nLastMatchTime);
}

// Takes a finished query's answer into its grid: 0 and 2 stand for the order grid, 1 for the match
// grid. For orders the columns are arranged before the adapter takes the answer, and the cells are
// adjusted once it has it but before FinishFill.
LRESULT CTradeReportPaneImpl::OnQueryResult(LPARAM lParam) {
  CTradeReportLayout* layout = GetLayout();
  if (lParam == 0 || lParam == 2) {
    if (layout) layout->ArrangeColumns();
    if (m_pOrderAdapter) m_pOrderAdapter->TakeQueryResult();
    if (layout) layout->AdjustCells();
    if (m_pOrderAdapter) m_pOrderAdapter->FinishFill();
    AfterQueryFill(&m_gridOrder, TRUE, FALSE);
  } else if (lParam == 1) {
    if (m_pMatchAdapter) {
      m_pMatchAdapter->TakeQueryResult();
      m_pMatchAdapter->FinishFill();
    }
    AfterQueryFill(&m_gridMatch, FALSE, FALSE);
  }
  // Reached for every lParam, so buttons that were disabled when the query started come back even
  // if no grid was filled.
  EnableQueryButtons(TRUE);
  return 1;
}

// Shows again what the adapter already holds, for example after a notice was applied to it. Unlike
// OnQueryResult it takes no answer, and it scrolls to the top.
void CTradeReportPaneImpl::RefreshGrid(int nWhich) {
  if (nWhich == 0 || nWhich == 2) {
    if (CTradeReportLayout* layout = GetLayout()) {
      layout->ArrangeColumns();
      layout->AdjustCells();
    }
    if (m_pOrderAdapter) m_pOrderAdapter->FinishFill();
    AfterQueryFill(&m_gridOrder, TRUE, TRUE);
  } else if (nWhich == 1) {
    if (m_pMatchAdapter) m_pMatchAdapter->FinishFill();
    AfterQueryFill(&m_gridMatch, FALSE, TRUE);
  }
}

// ---- New rows ----

BOOL CTradeReportPaneImpl::IsRowMarked(const CXTPReportRecord* pRecord) const {
  // Compares addresses only and does not touch the record. Rows of a virtual grid are not found
  // here, because their mark is the selection.
  return pRecord && (m_marked[0].count(pRecord) || m_marked[1].count(pRecord));
}

// Marks the rows newer than the last fill and returns the new last time, or nLast unchanged when
// the grid has no window. The times are gathered in row or record order, so entry i of the marks
// belongs to entry i of the grid; a row without an order still adds a 0 to keep the two in step.
int CTradeReportPaneImpl::MarkNewRows(CQotReportCtrl* pGrid, int nLast) {
  if (!pGrid || !pGrid->GetSafeHwnd()) return nLast;
  const int which = pGrid == &m_gridMatch ? 1 : 0;
  CTradeReportGridAdapter* adapter = which ? m_pMatchAdapter.get() : m_pOrderAdapter.get();
  const BOOL virtualMode = pGrid->IsVirtualMode();
  std::vector<int> times;
  CXTPReportRecords* records = pGrid->GetRecords();
  const int count = virtualMode ? pGrid->GetRows()->GetCount() : records->GetCount();
  for (int i = 0; i < count; ++i) {
    if (virtualMode) {
      const CTradeReportRowOrder row = adapter ? adapter->GetRowOrder(i) : CTradeReportRowOrder();
      times.push_back(row.bValid ? row.order.m_nReportTime : 0);
    } else {
      times.push_back(trpquery::RecordTime(records->GetAt(i)));
    }
  }
  const TradeReportNewRows marks = MarkTradeReportNewRows(times, nLast);
  for (int i = 0; i < count; ++i) {
    if (!marks.marked[static_cast<size_t>(i)]) continue;
    // A virtual grid has no record per row to put in the set, so the row is selected and focused
    // instead.
    if (virtualMode) {
      if (CXTPReportRow* row = pGrid->GetRows()->GetAt(i)) {
        row->SetSelected(TRUE);
        pGrid->SetFocusedRow(row, FALSE, TRUE);
        row->SetSelected(TRUE);
      }
    } else {
      m_marked[which].insert(records->GetAt(i));
    }
  }
  // The match grid uses kNoticeTimer and the order grid kRefreshTimer, the same pairing as in
  // OnTimer. Setting a timer that is already running restarts its period, so later news extends
  // the marks.
  if (marks.bAnyNew && m_pOwner && m_pOwner->GetSafeHwnd())
    m_pOwner->SetTimer(which ? kNoticeTimer : kRefreshTimer, trpquery::kMarkPeriod, nullptr);
  // One below the last time, so rows of the latest time keep their marks while older marks go.
  // With a last time of 101500 the limit is 101499: a row at 101500 stays marked and one at 101499
  // does not. The timer later clears with 101500 itself, which removes the rest.
  ClearRowMarks(pGrid, marks.nLast - 1);
  return marks.nLast;
}

// Removes the marks of rows whose time is at or below nThreshold; rows without an order count as
// time 0.
void CTradeReportPaneImpl::ClearRowMarks(CQotReportCtrl* pGrid, int nThreshold) {
  if (!pGrid || !pGrid->GetSafeHwnd()) return;
  const int which = pGrid == &m_gridMatch ? 1 : 0;
  if (pGrid->IsVirtualMode()) {
    CTradeReportGridAdapter* adapter = which ? m_pMatchAdapter.get() : m_pOrderAdapter.get();
    CXTPReportRows* rows = pGrid->GetRows();
    for (int i = 0; i < rows->GetCount(); ++i) {
      const CTradeReportRowOrder row = adapter ? adapter->GetRowOrder(i) : CTradeReportRowOrder();
      const int time = row.bValid ? row.order.m_nReportTime : 0;
      if (time > nThreshold) continue;
      CXTPReportRow* shown = rows->GetAt(i);
      // The selection serves as the mark here, so a selected row at or below the limit is
      // deselected however it came to be selected.
      if (shown && shown->IsSelected()) shown->SetSelected(FALSE);
    }
    return;
  }
  // Only records still in the grid keep a mark.
  std::set<const CXTPReportRecord*> kept;
  // The loop walks the grid's records and looks each one up in the set, not the other way round,
  // because the set may still hold addresses of records the grid has since freed, and RecordTime
  // would read through them.
  CXTPReportRecords* records = pGrid->GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    const CXTPReportRecord* record = records->GetAt(i);
    if (m_marked[which].count(record) && trpquery::RecordTime(record) > nThreshold)
      kept.insert(record);
  }
  m_marked[which].swap(kept);
}

// Colours marked rows and settles the result for cells of the match grid. Messages of other
// controls are left unhandled with FALSE.
BOOL CTradeReportPaneImpl::OnItemMetrics(int nCtrlId, NMHDR* pHdr, LRESULT* pResult) {
  if (nCtrlId != kOrderGrid && nCtrlId != kMatchGrid) return FALSE;
  if (pResult) *pResult = 0;
  auto* nm = reinterpret_cast<XTP_NM_REPORTITEMMETRICS*>(pHdr);
  XTP_REPORTRECORDITEM_DRAWARGS* args = nm->pDrawArgs;
  if (!args || !nm->pItemMetrics || !args->pRow) return TRUE;
  if (IsRowMarked(args->pRow->GetRecord())) {
    nm->pItemMetrics->clrForeground = trpquery::kMarkText;
    nm->pItemMetrics->clrBackground = trpquery::kMarkBack;
  }
  // Applies only while the match grid has the keyboard focus: cells of a selected row answer 1,
  // except the one in both the focused row and the focused column, which keeps 0.
  if (nCtrlId == kMatchGrid && args->pRow->IsSelected() && m_gridMatch.GetSafeHwnd() &&
      ::GetFocus() == m_gridMatch.GetSafeHwnd()) {
    const BOOL focusedItem = args->pRow == m_gridMatch.GetFocusedRow() &&
                             args->pColumn == m_gridMatch.GetFocusedColumn();
    if (!focusedItem && pResult) *pResult = 1;
  }
  return TRUE;
}

// ---- Timers and the news icon ----

void CTradeReportPaneImpl::ShowNewsIcon(BOOL bAlert) {
  // The blink timer calls this at each tick; without this test an unchanged state would repaint
  // the icon every time.
  if (m_bNewsAlert == bAlert) return;
  m_bNewsAlert = bAlert;
  // The platform's statics show no icons: a bullet stands for the alert image.
  if (m_iconNews.GetSafeHwnd()) {
    m_iconNews.SetWindowText(bAlert ? "\xe2\x97\x8f" : "");
    m_iconNews.Invalidate();
  }
}

void CTradeReportPaneImpl::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case kBlinkTimer:
      // The state follows the clock and not a count of ticks: shown in odd seconds, hidden in even
      // ones. Several ticks within one second therefore change nothing.
      ShowNewsIcon(std::time(nullptr) % 2 == 1);
      // The command is posted, so it is handled after this timer call has returned.
      if (IsAutoJump() && m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->PostMessage(WM_COMMAND, kNewsIcon, 0);
      break;
    case kRefreshTimer:
    case kNoticeTimer: {
      CQotReportCtrl* grid = nIDEvent == kRefreshTimer ? &m_gridOrder : &m_gridMatch;
      // Windows timers repeat, so it is killed here to fire just once.
      if (m_pOwner && m_pOwner->GetSafeHwnd()) m_pOwner->KillTimer(nIDEvent);
      // The limit is the last time itself, so the newest rows, which MarkNewRows spared, lose
      // their marks too.
      ClearRowMarks(grid, nIDEvent == kRefreshTimer ? m_nLastOrderTime : m_nLastMatchTime);
      if (grid->GetSafeHwnd()) grid->RedrawControl();
      break;
    }
    default:
      break;
  }
}

// Files an account under the type TradeReportNewsType picks from the state of the three market
// tabs, whose control ids must follow one another from kTabStock. TRUE means a new entry: an
// account already filed, or a negative type, gives FALSE, and OnTradeNotice then leaves the blink
// timer alone.
BOOL CTradeReportPaneImpl::FlagAccountNews(const std::string& strAccount, int nAccType) {
  BOOL tabs[3] = {FALSE, FALSE, FALSE};
  for (int m = 0; m < 3; ++m) {
    BOOL visible = FALSE;
    GetControlState(kTabStock + m, visible, tabs[m]);
  }
  const int type = TradeReportNewsType(nAccType, tabs);
  if (type < 0) return FALSE;
  return m_news.insert({strAccount, type}).second;
}

// Type 0 also removes the account's entries of types 1, 2 and 3; another type removes just its
// own. Blinking stops only once no account is left.
void CTradeReportPaneImpl::ClearAccountNews(const std::string& strAccount, int nAccType) {
  m_news.erase({strAccount, nAccType});
  // An account of every market is filed under the market it was seen in.
  if (nAccType == 0)
    for (int type = 1; type <= 3; ++type) m_news.erase({strAccount, type});
  if (m_news.empty()) {
    StopBlink();
  }
}

// Moves the pane to the first flagged account in the set's order, by account and then type, not by
// time of arrival. Running requests are cancelled first, so an answer for the account being left
// does not fill the new account's grids.
void CTradeReportPaneImpl::JumpToFlaggedAccount() {
  if (m_news.empty()) return;
  CancelRequests();
  // A copy and not a reference, since the entry is erased by this key further down and the calls
  // in between may change the set.
  const std::pair<std::string, int> key = *m_news.begin();
  m_nMarket = key.second == 2   ? kTradeReportFutOpt
              : key.second == 3 ? kTradeReportHK
                                : kTradeReportStock;
  InstallMarketGrids();
  // An account of every market is listed under type 0.
  if (!SelectAccount(key.first, key.second)) SelectAccount(key.first, 0);
  const int sel = m_comboAccount.GetSafeHwnd() ? m_comboAccount.GetCurSel() : -1;
  // The combo's lines and m_accounts run in parallel, so the selected index serves for both; the
  // range test covers no selection (-1) and a list of another length.
  if (sel >= 0 && sel < static_cast<int>(m_accounts.size())) m_current = m_accounts[sel];
  ResetAndQuery();
  // Erased even if neither selection succeeded; otherwise an account that is no longer listed
  // would be picked again at each jump.
  m_news.erase(key);
  if (m_news.empty()) {
    StopBlink();
  }
  RefreshTabChecks();
}

// ---- Trade notices ----

TradeReportNoticeResult CTradeReportPaneImpl::ClassifyTradeNotice(
    int nKind, const TRADE_NOTIFY_RECORD& notice) const {
  // Gathers what the notice rules need: whether the account is the selected one, whether it is
  // listed at all, and the values for this kind. Number and type must both match, because the same
  // number can be listed under several types.
  const std::string account = trpquery::Text(notice.szAccount, sizeof notice.szAccount);
  const int type = notice.nAccType;
  NXP_ACCOUNT_RECORD found;
  const BOOL selected =
      account == trpquery::Text(m_current.szAccount, sizeof m_current.szAccount) &&
      type == m_current.nAccType;
  const BOOL listed = FindAccount(account, type, found);
  TradeReportNoticeValues values;
  if (nKind == TRADE_NOTICE_MARKET) {
    // The market arrives as text: 12 in characters becomes the code 12, and text that does not
    // start with a number becomes 0.
    values.nCode =
        std::atoi(trpquery::Text(notice.market.szMarket, sizeof notice.market.szMarket).c_str());
    values.nReportFlags = GetReportFlagsOf(type, values.nCode);
  } else {
    values.nCode = notice.status.nStatus;
    values.nFlag = notice.status.nFlag;
    values.nFurtherFlag = notice.one.nMatchQty;
  }
  return ClassifyTradeReportNotice(nKind, selected, listed, values);
}

LRESULT CTradeReportPaneImpl::OnTradeNotice(WPARAM wParam, LPARAM lParam) {
  // A hidden pane drops the notice altogether, without flagging the account either.
  if (!m_pOwner || !m_pOwner->GetSafeHwnd() || !m_pOwner->IsWindowVisible()) return 1;
  const auto* notice = reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam);
  if (!notice) return 0;
  if (trpquery::Text(notice->szServiceID, sizeof notice->szServiceID) != GetActiveServiceId())
    return 0;
  const TradeReportNoticeResult result = ClassifyTradeNotice(static_cast<int>(wParam), *notice);
  // The conditions run in order: the account is filed only if the rules ask for it, and the timer
  // starts only if that made a new entry.
  if (result.bFlagAccount &&
      FlagAccountNews(trpquery::Text(notice->szAccount, sizeof notice->szAccount),
                      notice->nAccType) &&
      m_pOwner)
    m_pOwner->SetTimer(kBlinkTimer, kBlinkPeriod, nullptr);

  const int flags = result.nFlags;
  if (result.nAction == kTradeNoticeQuery) {
    // Bit 4 outranks the lower two: flags 5 start the full query, while 1, 2 or 3 query the orders
    // alone.
    if (flags & 4) {
      StartQuery(1);
    } else if (flags & 3) {
      m_bLastQueryFlag = 1;
      EnableQueryButtons(FALSE);
      // If the request did not start, no answer will come to OnQueryResult to enable the buttons,
      // so it is done here.
      if (!m_pOrderAdapter || !m_pOrderAdapter->StartQuery(1)) EnableQueryButtons(TRUE);
    }
  } else if (result.nAction == kTradeNoticeApplyOne || result.nAction == kTradeNoticeApplySeveral) {
    const BOOL several = result.nAction == kTradeNoticeApplySeveral;
    // Applies the notice to one adapter and shows its grid again; without an adapter the grid
    // stays as it is.
    auto apply = [&](CTradeReportGridAdapter* adapter, int which) {
      if (!adapter) return;
      if (several)
        adapter->ApplyOrdersNotice(notice);
      else
        adapter->ApplyOrderNotice(notice);
      RefreshGrid(which);
    };
    if (flags & 4) {
      EnableQueryButtons(FALSE);
      apply(m_pOrderAdapter.get(), 0);
      // Matches follow the orders only in a layout other than 0.
      if (GetLayoutIndex() != 0) apply(m_pMatchAdapter.get(), 1);
    } else if (flags & 3) {
      apply(m_pOrderAdapter.get(), 0);
    }
    // Applying waits for no answer, so the buttons can come back at once.
    EnableQueryButtons(TRUE);
  }
  return 0;
}

// ---- Account-list notices ----

LRESULT CTradeReportPaneImpl::OnAccountListNotice(WPARAM wParam, LPARAM lParam) {
  // Reads a service id and a state from one of two notices, then acts on the state: 0 cancels the
  // requests, stops the blinking and refills the list, anything else switches to the service and
  // its main account. Returns 1 if handled and 0 if ignored.
  std::string service;
  int state = 0;
  if (wParam == QOV_NOTIFY_COMMAND) {
    const auto* record = reinterpret_cast<const QOV_NOTIFY_CMD*>(lParam);
    if (!record || record->nCommand != trpquery::kServiceStateRecord) return 0;
    const std::string text = trpquery::Text(record->szText, sizeof record->szText);
    // The text is a number and an id, so "2 ABC" gives state 2 and service ABC. The width 435
    // leaves one byte for the terminator in a buffer of 436; if szText gets shorter than that, the
    // width must shrink with it.
    char id[sizeof record->szText] = {};
    if (text.empty() || std::sscanf(text.c_str(), "%d %435s", &state, id) != 2) return 0;
    // Other states are ignored for this notice, whereas the login notice below treats every state
    // but 0 alike.
    if (state != 0 && state != 2) return 0;
    service = id;
  } else if (wParam == QOV_NOTIFY_TRADE_LOGIN) {
    if (!lParam) return 0;
    const char* bytes = reinterpret_cast<const char*>(lParam);
    service = trpquery::Text(bytes, 32);
    // The state is an int right behind the 32 bytes of the id. It is copied with memcpy because a
    // plain byte pointer promises no alignment for an int.
    std::memcpy(&state, bytes + 32, sizeof state);
    if (service.empty()) return 0;
  } else {
    return 0;
  }
  if (state == 0) {
    CancelRequests();
    StopBlink();
    FillAccounts(service, FALSE);
  } else {
    OnTradeServiceChanged(service, TRUE);
    // Noted after the service change and before SelectMainAccount, so the comparison below is
    // between the account the fill chose and the main one, not the account of the former service.
    const std::string before = trpquery::Text(m_current.szAccount, sizeof m_current.szAccount);
    const int beforeType = m_current.nAccType;
    SelectMainAccount();
    // The fill's query went out for the account it selected: when the main account is another,
    // the grids and the market follow it, so they never show one account under another's name.
    if (before != trpquery::Text(m_current.szAccount, sizeof m_current.szAccount) ||
        beforeType != m_current.nAccType) {
      CancelRequests();
      const int sel = m_comboAccount.GetSafeHwnd() ? m_comboAccount.GetCurSel() : -1;
      if (sel >= 0 && sel < static_cast<int>(m_accounts.size())) m_current = m_accounts[sel];
      SyncMarketToAccount();
      AfterAccountSelected();
      RefreshTabChecks();
    }
  }
  return 1;
}

// ---- What the adapters call back ----

BOOL CTradeReportPaneImpl::GetSelectedAccount(NXP_ACCOUNT_RECORD& account) const {
  // Set first, so that a caller who overlooks FALSE finds type -1 and not an old account.
  account = trpquery::NoAccount();
  if (!m_comboAccount.GetSafeHwnd()) return FALSE;
  const int count = m_comboAccount.GetCount();
  const int sel = m_comboAccount.GetCurSel();
  // If the combo and m_accounts differ in length, an index may point at another account, so
  // nothing is returned.
  if (count != static_cast<int>(m_accounts.size()) || sel < 0 || sel >= count) return FALSE;
  account = m_accounts[static_cast<size_t>(sel)];
  return TRUE;
}

// The first entry matching both number and type wins. On a miss the output is the empty account of
// type -1.
BOOL CTradeReportPaneImpl::FindAccount(const std::string& strAccount, int nAccType,
                                       NXP_ACCOUNT_RECORD& account) const {
  for (const NXP_ACCOUNT_RECORD& a : m_accounts) {
    if (a.nAccType == nAccType && trpquery::Text(a.szAccount, sizeof a.szAccount) == strAccount) {
      account = a;
      return TRUE;
    }
  }
  account = trpquery::NoAccount();
  return FALSE;
}

BOOL CTradeReportPaneImpl::BuildAccountRequest(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo) {
  NXP_ACCOUNT_RECORD account;
  if (!GetSelectedAccount(account)) return FALSE;
  return BuildAccountRequest(pObject, pInfo,
                             trpquery::Text(account.szAccount, sizeof account.szAccount),
                             account.nAccType);
}

// Looks the account up again to get its second number, so an account not in the list fails here
// before DealMgr is asked.
BOOL CTradeReportPaneImpl::BuildAccountRequest(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo,
                                               const std::string& strAccount, int nAccType) {
  NXP_ACCOUNT_RECORD account;
  if (!pObject || !pInfo || !FindAccount(strAccount, nAccType, account)) return FALSE;
  return DealMgr()->BuildRequestAccInfo(
             pObject, pInfo, strAccount,
             trpquery::Text(account.szAccount2, sizeof account.szAccount2),
             trpquery::kAccountBlockKind, account.nAccType) != 0;
}

// TRUE means only that the request was accepted. Its outcome is announced to the owner window by
// NXP_REQUEST_DONE_MESSAGE with nCode, and CheckRequestResult then judges it.
BOOL CTradeReportPaneImpl::RunRequest(ITSRequest* pRequest, int nCode) {
  if (!pRequest || !m_pOwner || !m_pOwner->GetSafeHwnd()) return FALSE;
  NXP_NOTIFYPARAM notify{m_pOwner->GetSafeHwnd(), NXP_REQUEST_DONE_MESSAGE,
                         static_cast<LPARAM>(nCode), nullptr};
  return pRequest->Call(&notify) >= 0;
}

// Fetches a request's result and shows a message if it failed. On TRUE with ppResult given, the
// caller owns the result and must release it; in the other cases it is released here and *ppResult
// stays null.
BOOL CTradeReportPaneImpl::CheckRequestResult(ITSRequest* pRequest, ITSResult** ppResult) {
  if (ppResult) *ppResult = nullptr;
  ITSResult* result = nullptr;
  if (!pRequest || pRequest->GetResult(&result) < 0 || !result) {
    ShowMessageBoxId(m_pOwner, trpquery::kNoResultText, trpquery::kErrorStyle);
    return FALSE;
  }
  const int code = result->GetResultCode();
  if (code == 0) {
    if (ppResult)
      *ppResult = result;
    else
      result->Release();
    return TRUE;
  }
  std::string text;
  // The manager's own text for the code comes first. Without one, the text is built from the
  // result's code and description, with a null pointer read as empty.
  if (!DealMgr()->XferErrorCode(code, text) || text.empty()) {
    const std::string formatted = win::LoadStringText(trpquery::kCodeCaption) + ":" +
                                  (result->GetErrorCode() ? result->GetErrorCode() : "") + "\n" +
                                  win::LoadStringText(trpquery::kMessageCaption) + ":" +
                                  (result->GetDescription() ? result->GetDescription() : "");
    text = formatted;
  }
  // Released only now, because the code and description were read from the result while building
  // the text.
  result->Release();
  ShowMessageBox(m_pOwner, text.c_str(), trpquery::kErrorStyle);
  return FALSE;
}

// TRUE only if the id was filled in; an order that has one keeps it. FillOrderMarket finds its
// setting by this id, so it needs the id beforehand.
BOOL CTradeReportPaneImpl::FillOrderTSID(COrder* pOrder) {
  if (!pOrder || !pOrder->m_strServiceID.empty()) return FALSE;
  pOrder->m_strServiceID = GetActiveServiceId();
  return TRUE;
}

void CTradeReportPaneImpl::FillOrderMarket(COrder* pOrder) {
  if (!pOrder) return;
  if (CTradeSvcSetting* setting = GetTradeSvcSetting(pOrder->m_strServiceID)) {
    if (pOrder->m_nDealType == 4)
      setting->FillOrderFromMarkets(pOrder, 0, 1);
    else
      setting->MatchOrderMarket(pOrder, 0);
    setting->SetOrderCurrencyName(pOrder);
  }
  const int type = pOrder->m_nDealType;
  // Default decimals by deal type: type 0 gets 2, type 3 gets 4, type 4 gets 3.
  const int decimals = type == 0 || type == 5                             ? 2
                       : type == 1 || type == 2 || type == 3 || type == 6 ? 4
                                                                          : 3;
  // -1 means not set yet. A value already there, 0 included, is kept.
  if (pOrder->m_nPriceDecimals == -1) pOrder->m_nPriceDecimals = decimals;
  if (pOrder->m_nAvgPriceDecimals == -1) pOrder->m_nAvgPriceDecimals = decimals;
}

BOOL CTradeReportPaneImpl::FillOrderAccount(COrder* pOrder) {
  if (!pOrder || !m_comboAccount.GetSafeHwnd() ||
      m_comboAccount.GetCount() != static_cast<int>(m_accounts.size()))
    return FALSE;
  for (const NXP_ACCOUNT_RECORD& a : m_accounts) {
    // Compares the number alone, as the type is not considered here, so the first entry with that
    // number supplies the texts.
    if (trpquery::Text(a.szAccount, sizeof a.szAccount) != pOrder->m_strAccountID) continue;
    pOrder->m_strAccountText = GetAccountDisplayText(&a);
    pOrder->m_strAccountID2 = trpquery::Text(a.szAccount2, sizeof a.szAccount2);
    return TRUE;
  }
  return FALSE;
}

// Posted to the stock manager's window and not sent, so the caller goes on before it is handled.
// FALSE if there is no such window.
BOOL CTradeReportPaneImpl::PostRequery(WPARAM wParam, LPARAM lParam) {
  CStockMgr2* mgr = StockMgr();
  if (!mgr || !mgr->GetSafeHwnd()) return FALSE;
  return mgr->PostMessage(QOT_REQUERY, wParam, lParam);
}

void CTradeReportPaneImpl::ClearGrid(CQotReportCtrl* pGrid) {
  if (!pGrid || !pGrid->GetSafeHwnd()) return;
  const int which = pGrid == &m_gridMatch ? 1 : 0;
  // Marks are record addresses, so they go before the records are freed; a later record placed at
  // an old address would otherwise appear marked.
  m_marked[which].clear();
  if (pGrid->IsVirtualMode()) {
    pGrid->SetVirtualMode(nullptr, 0);
  } else {
    // The records own their orders: removing them frees both.
    pGrid->GetRecords()->RemoveAll();
  }
  if (CXTPReportHeader* header = pGrid->GetReportHeader()) ClearReportSortOrder(header);
  pGrid->Populate();
}

// Gives the address of the slot, so the caller can both read and replace the request in it; an
// index other than 0 or 1 gives null.
ITSRequest** CTradeReportPaneImpl::GetRequestSlot(int nSlot) {
  return nSlot == 0 || nSlot == 1 ? &m_requests[nSlot] : nullptr;
}

// ---- The program's answers ----

std::string CTradeReportPaneImpl::GetActiveServiceId() const {
  return DealMgr()->GetActServiceTSID();
}

BOOL CTradeReportPaneImpl::IsAutoJump() const {
  CLoginInfo* info = GetLoginInfo();
  // Without login information the jump is off.
  return info && (info->GetLoginInfoInt19() & trpquery::kAutoJumpBit) != 0;
}

int CTradeReportPaneImpl::GetReportFlagsOf(int nAccType, int nCode) const {
  CTradeSvcSetting* setting = GetTradeSvcSetting(GetActiveServiceId());
  // A service without a setting has no report flags, so the notice rules see 0.
  return setting ? setting->GetReportFlags(nAccType, nCode) : 0;
}
