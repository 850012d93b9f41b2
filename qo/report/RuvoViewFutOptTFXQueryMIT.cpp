/*
 * Lists the market-if-touched tasks of the selected futures account and cancels them from a button
 * in the row. QueryTasks asks the task manager, which answers through OnTaskListChanged; that
 * method copies the tasks and posts them to the window, where OnTaskList replaces, inserts or
 * updates. m_tasks owns the records, m_display points into them, and m_sortOrder holds indexes
 * into m_display, so they must be cleared in the reverse order. The grid is virtual: GetOrderAt
 * builds a row's order afresh whenever a cell, button or quote needs it. The sink reads the
 * selection from a locked copy, which PublishSinkState must refresh.
 */
#include "qo/report/RuvoViewFutOptTFXQueryMIT.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <utility>

#include "feed/Messages.h"
#include "qo/base/AccountText.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/ViewMessages.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/MITHost.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoUtil/QoLogMgr.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"

IMPLEMENT_DYNCREATE(CRuvoViewFutOptTFXQueryMIT, CViewTitleReport)

namespace {

constexpr const char* kMitMakeRequestFail = "Make Request Fail";
// The cancel buttons of a row: cancel and the change command, which a task takes as a cancel.
constexpr int kMitChangeCommand = 6902;
// The rows' orders are futures and options orders.
constexpr int kMitRowDealType = DEAL_FUTURE;

// Account fields are fixed-size arrays that may be filled to the last byte without a terminator. A
// 4-byte field holding "ABCD" gives those four characters and reads no further; one holding "AB"
// and zeros gives "AB".
std::string MitRecordText(const char* text, std::size_t size) {
  return std::string(text, strnlen(text, size));
}

// Quotes are subscribed and looked up under this form of the symbol, so both sides must convert
// the same way or a row would miss its price.
std::string MitQuoteSymbolOf(const std::string& symbolId) {
  return COrderUtil::ToQuoteSymbol(symbolId, kMitRowDealType);
}

}  // namespace

CRuvoViewFutOptTFXQueryMIT::CRuvoViewFutOptTFXQueryMIT() : CViewTitleReport(kTemplate) {}

CRuvoViewFutOptTFXQueryMIT::~CRuvoViewFutOptTFXQueryMIT() {
  // Covers a view that goes without OnDestroy having run; otherwise the flag is already false and
  // the sink is not removed twice.
  if (m_bSinkAdded) TaskMgr()->RemoveTaskSink(this);
  m_tasks.clear();
}

// Null while there is no deal manager, so callers test the result before use.
IMITHost2* CRuvoViewFutOptTFXQueryMIT::TaskMgr() const {
  return DealMgr() ? DealMgr()->GetMITTaskMgr() : nullptr;
}

void CRuvoViewFutOptTFXQueryMIT::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

// ---- Creation and layout ----

int CRuvoViewFutOptTFXQueryMIT::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The title controls must exist before the grid is placed, as GetTitleBottom sets its upper
  // edge, and before the export button, which takes its top from the query button. A failed step
  // returns -1 and the window is not created.
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  CreateGridPlace(GetTitleBottom());
  ClearView();
  if (!BuildReportColumns(m_pGrid.get(), GetMITColumnDefs(), MIT_COLUMN_COUNT)) return -1;
  CRect query;
  if (CXTButton* button = GetQueryButton()) {
    button->GetWindowRect(&query);
    ScreenToClient(&query);
  }
  if (!CreateViewExportButton(this, m_btnExport, m_tooltip, kExportId, query.top)) return -1;
  StockMgr()->AddNotifyWnd(this, 1);
  // The window handle and the selection are published before the sink is added, so that a notice
  // arriving at once finds both. The other way round, it would be dropped for want of a selection
  // or a window.
  m_hSinkWnd = m_hWnd;
  PublishSinkState();
  if (IMITHost2* mgr = TaskMgr()) {
    mgr->AddTaskSink(this);
    m_bSinkAdded = true;
  }
  return 0;
}

void CRuvoViewFutOptTFXQueryMIT::OnDestroy() {
  // No notice may be posted to the window once it goes.
  if (m_bSinkAdded) TaskMgr()->RemoveTaskSink(this);
  m_bSinkAdded = false;
  m_hSinkWnd = nullptr;
  StockMgr()->RemoveNotifyWnd(this);
  ClearDisplay();
  ClearView();
  CViewTitleReport::OnDestroy();
}

void CRuvoViewFutOptTFXQueryMIT::OnInitialUpdate() {
  // A page shown again keeps its rows and asks quietly for a fresh list; the set-up below runs
  // once.
  if (IsInitialized()) {
    QueryTasks(FALSE);
    return;
  }
  CViewTitleReport::OnInitialUpdate();
  ClearView();
  ClearTasks();
  SetDatePickersToYesterday();
  std::vector<std::pair<int, BOOL>> settings;
  GetColumnSettings(settings);
  ApplyColumnSettings(settings);
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  QueryTasks(FALSE);
  RestoreCachedResult();
}

void CRuvoViewFutOptTFXQueryMIT::OnTradeServiceChanged(const std::string& strServiceId,
                                                       BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  // A lost connection empties the list, as its tasks can no longer be kept up to date. Column
  // settings and the published selection are renewed on connecting and disconnecting alike.
  if (!bConnected) {
    ClearTasks();
    const CTime now = CTime::GetCurrentTime();
    for (BOOL from : {TRUE, FALSE})
      if (GetPicker(from)) SetPickerTime(from, now);
  }
  std::vector<std::pair<int, BOOL>> settings;
  GetColumnSettings(settings);
  ApplyColumnSettings(settings);
  ClearView();
  PublishSinkState();
}

void CRuvoViewFutOptTFXQueryMIT::SetDatePickersToYesterday() {
  // OnCreate asks for no date pickers in the title, so the loop passes over those that do not
  // exist.
  const CTime yesterday = CTime::GetCurrentTime() - CTimeSpan(1, 0, 0, 0);
  for (BOOL from : {TRUE, FALSE})
    if (GetPicker(from)) SetPickerTime(from, yesterday);
}

void CRuvoViewFutOptTFXQueryMIT::Layout(int cx, int cy) {
  LayoutGridToBottom(cx, cy);
  if (CXTButton* query = GetQueryButton()) PlaceViewExportButton(this, m_btnExport, *query);
}

void CRuvoViewFutOptTFXQueryMIT::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  // A minimised or empty window is not laid out, so the grid keeps its last usable size.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout(cx, cy);
}

void CRuvoViewFutOptTFXQueryMIT::FitColumns() {
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd)
    grid->FitColumns(TRUE, MIT_COL_SYMBOL, kFitMinWidth);
}

// ---- The title view's operations ----

void CRuvoViewFutOptTFXQueryMIT::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

// The result itself is not read: tasks reach this page through the sink. What is left to do is to
// empty the list and show the manager's time.
BOOL CRuvoViewFutOptTFXQueryMIT::OnRequestResult(ITSResult*) {
  ClearTasks();
  ShowTaskTime();
  return TRUE;
}

BOOL CRuvoViewFutOptTFXQueryMIT::AfterResult() {
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  return TRUE;
}

bool CRuvoViewFutOptTFXQueryMIT::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == 2);
}

// Finds the account by comparing its id with the order's; the combo's item data are pointers to
// account records. On false the order's account text stays as it was. GetOrderAt ignores the
// answer, so such a row is still shown, with an empty account cell.
bool CRuvoViewFutOptTFXQueryMIT::FillOrderAccount(COrder* pOrder) {
  CComboBox* combo = GetAccountCombo();
  if (!pOrder || !combo || combo->GetCount() == 0) return false;
  for (int i = 0; i < combo->GetCount(); ++i) {
    const auto* account = reinterpret_cast<const NXP_ACCOUNT_RECORD*>(combo->GetItemData(i));
    if (!account || MitRecordText(account->szAccount, sizeof account->szAccount) != pOrder->m_strAccountID)
      continue;
    pOrder->m_strAccountText = GetAccountDisplayText(account);
    // The record's trade key is a secret: the order takes the account's second id instead.
    pOrder->m_strAccountID2 = MitRecordText(account->szAccount2, sizeof account->szAccount2);
    return true;
  }
  return false;
}

std::string CRuvoViewFutOptTFXQueryMIT::SelectedAccountId() const {
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  return account ? MitRecordText(account->szAccount, sizeof account->szAccount) : std::string();
}

// Reads the combo on the window's own side and stores plain copies, so that OnTaskListChanged need
// not touch a control. The state is built before the lock is taken, which keeps the lock to a
// single move. Call it after a change of the selected or the requested account; until then the
// sink filters by the old ones.
void CRuvoViewFutOptTFXQueryMIT::PublishSinkState() {
  SinkState state;
  const CComboBox* combo = m_comboAccount.m_hWnd ? &m_comboAccount : nullptr;
  state.bSelected = combo && combo->GetCurSel() >= 0;
  const NXP_ACCOUNT_RECORD* account = state.bSelected ? GetSelectedAccount() : nullptr;
  state.bRecord = account != nullptr;
  if (account) state.strSelected = MitRecordText(account->szAccount, sizeof account->szAccount);
  state.strRequest = m_strRequestAccount;
  std::lock_guard<std::mutex> lock(m_sinkLock);
  m_sinkState = std::move(state);
}

// ---- Tasks ----

int CRuvoViewFutOptTFXQueryMIT::QueryTasks(BOOL bReport) {
  // Asks the manager for the selected account's tasks and returns its answer, or 0 without a
  // manager or an account. bReport marks a query made with the button: it turns on the log entries
  // and is passed on to the manager.
  if (bReport) CQoLogMgr::WriteProcStart(kQueryProc);
  IMITHost2* mgr = TaskMgr();
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  if (!mgr || !account) {
    PublishSinkState();
    return 0;
  }
  // The requested account is stored and published before the call, because the sink keeps just the
  // orders of that account. If the list came first, its tasks would be compared with the previous
  // account and left out.
  m_strRequestAccount = MitRecordText(account->szAccount, sizeof account->szAccount);
  PublishSinkState();
  const int answer = mgr->QueryTasks(MitRecordText(account->szUID, sizeof account->szUID),
                                     m_strRequestAccount, std::string(), bReport ? 1 : 0, 0);
  if (bReport && !answer) {
    CQoLogMgr::WriteLog(kLogSource, kLogKind, kMitMakeRequestFail);
    CQoLogMgr::WriteProcEnd(kQueryProc);
  }
  return answer;
}

// Copies everything by value, so the record does not depend on the task once the notice is over.
// Texts 0, 1, 2, 4, 6 and 7 are used; 1 is the task id that UpdateTask searches by, and 2 the
// cancel flag. currentPrice is not filled here and stays 0.0 until a quote arrives, which shows as
// "--".
int CRuvoViewFutOptTFXQueryMIT::BuildTaskRecord(MITTaskRecord& record, const COrder& order,
                                                const MIT_TASK_TEXTS& texts,
                                                const std::string& key) {
  record.account = order.m_strAccountID;
  record.text0 = texts.text[0];
  record.taskId = texts.text[1];
  record.symbolId = order.m_strSymbol;
  record.orderNote = order.m_strStatusDetail;
  record.text6 = texts.text[6];
  record.orderText3 = order.m_strExchange;
  record.text4 = texts.text[4];
  record.cancelFlag = texts.text[2];
  record.taskKey = key;
  record.side = order.m_nSide;
  record.condition = order.m_nCond;
  record.openClose = order.m_nOffset;
  record.priceType = order.m_nPriceType;
  record.price = order.m_dPrice;
  record.touchPrice = order.m_dPrice2;
  record.orderCode = order.m_nInfoCode;
  record.createTime = order.m_nOrderTime;
  record.text7 = texts.text[7];
  record.quantity2 = order.m_nMatchVol;
  record.quantity = order.m_nVolume;
  return 1;
}

int CRuvoViewFutOptTFXQueryMIT::OnTaskListChanged(int nKind,
                                                  const std::vector<const IMITTask*>& tasks,
                                                  const std::string& strAccount) {
  // Called by the task manager, not by the window's messages, so it works on the published state
  // and changes nothing in the view. The list goes to the window by message, and OnTaskList does
  // the rest. The answer is 0 in one case: an entry is selected but has no account record.
  if (nKind != MIT_LIST_WHOLE && nKind != MIT_LIST_ADDED && nKind != MIT_LIST_CHANGED) return 1;
  SinkState state;
  {
    std::lock_guard<std::mutex> lock(m_sinkLock);
    state = m_sinkState;
  }
  if (!state.bSelected) return 1;
  if (!state.bRecord) return 0;
  if (strAccount != state.strSelected) return 1;
  auto list = std::make_unique<MITTaskRecordArray>();
  for (const IMITTask* task : tasks) {
    const COrder* order = task ? task->GetOrder() : nullptr;
    // Only ordinary orders are listed (order type 0).
    if (!order || order->m_nOrderType != 0) continue;
    MIT_TASK_TEXTS texts;
    task->GetTexts(texts);
    // The notice's account was checked against the selection; the order's own account must also be
    // the one last asked for.
    if (order->m_strAccountID != state.strRequest) continue;
    std::string key;
    task->GetKey(key);
    auto record = std::make_unique<MITTaskRecord>();
    if (!BuildTaskRecord(*record, *order, texts, key)) continue;
    list->records.push_back(std::move(record));
  }
  const HWND hWnd = m_hSinkWnd.load();
  if (!hWnd) return 1;
  // Ownership passes to the message. If posting fails, for instance because the window has just
  // gone, nobody would receive the list, so it is deleted here.
  MITTaskRecordArray* posted = list.release();
  if (!::PostMessage(hWnd, QOT_MIT_TASK_LIST, static_cast<WPARAM>(nKind),
                     reinterpret_cast<LPARAM>(posted)))
    delete posted;
  return 1;
}

LRESULT CRuvoViewFutOptTFXQueryMIT::OnTaskList(WPARAM wParam, LPARAM lParam) {
  // Takes ownership before anything else, so that the list is freed on each return below.
  std::unique_ptr<MITTaskRecordArray> list(reinterpret_cast<MITTaskRecordArray*>(lParam));
  if (!list) return 0;
  const int kind = static_cast<int>(wParam);
  const std::size_t count = list->records.size();
  // When another window is the owner, the list is dropped and the query log is closed.
  // OnInitialUpdate asks again when the page comes back through it.
  if (FindOwnerQotViewHwnd(this) != m_hWnd) {
    SetQueryLog(0);
    return 0;
  }
  if (kind == MIT_LIST_WHOLE) {
    ClearTasks();
    ShowTaskTime();
    ReplaceTasks(std::move(list->records));
    // Must follow ReplaceTasks, which reads the flag to decide on the no-data message.
    SetQueryLog(0);
  } else if (kind == MIT_LIST_ADDED && count == 1) {
    InsertTask(list->records[0]);
  } else if (kind == MIT_LIST_CHANGED && count == 1) {
    UpdateTask(*list->records[0]);
  } else {
    // An added or changed notice is acted on when it carries exactly one task. With none or
    // several, the rows stay as they are.
    SetQueryLog(0);
  }
  return 0;
}

// Appends to m_tasks without emptying it, so the caller has to run ClearTasks first, as OnTaskList
// does; otherwise the old tasks would be listed again.
void CRuvoViewFutOptTFXQueryMIT::ReplaceTasks(std::vector<std::unique_ptr<MITTaskRecord>> records) {
  ClearView();
  ClearDisplay();
  for (auto& record : records)
    if (record) m_tasks.push_back(std::move(record));
  const std::string selected = SelectedAccountId();
  std::string symbols;
  int count = 0;
  for (const auto& task : m_tasks) {
    // If the user has moved to another account since the request, the tasks are kept but none is
    // displayed, and the count stays 0.
    if (m_strRequestAccount != selected) continue;
    // A comma follows each symbol, the last included: two tasks give "A,B,". Two tasks on one
    // symbol name it twice.
    symbols += MitQuoteSymbolOf(task->symbolId) + ",";
    m_display.push_back(task.get());
    ++count;
  }
  // The message belongs to a query made with the button; quiet refreshes pass without it.
  if (IsQueryLog()) ShowNoDataMessage(count);
  InstallRows();
  // The header still shows the user's sort: the new list follows it.
  if (m_nSortColumn >= 0 && !m_display.empty()) RebuildSortOrder();
  SubscribeRowSymbols(symbols, 1, MIT_COL_PRICE_NOW);
  FitColumns();
}

// Puts one task into a list that runs from newest to oldest. With creation times 300, 200, 100, a
// task of 250 goes before 200; one of 200 goes after the existing 200, since the comparison is
// strict; one of 50 goes to the end. On 0 the caller still owns the record, on 1 it has been moved
// out.
int CRuvoViewFutOptTFXQueryMIT::InsertTask(std::unique_ptr<MITTaskRecord>& record) {
  if (!record || m_strRequestAccount != SelectedAccountId()) return 0;
  auto at = m_tasks.end();
  for (auto it = m_tasks.begin(); it != m_tasks.end(); ++it) {
    if (!*it) continue;
    // A task without a time goes to the top; others before the first older one.
    if (record->createTime == 0 || record->createTime > (*it)->createTime) {
      at = it;
      break;
    }
  }
  // Both pointers are taken before the insertion, which invalidates the iterator and empties
  // record. They point at the records themselves, which stay where they are when the list's
  // entries shift.
  MITTaskRecord* before = at == m_tasks.end() ? nullptr : at->get();
  MITTaskRecord* added = record.get();
  m_tasks.insert(at, std::move(record));
  // The display list takes the task before the same neighbour. If that neighbour is not displayed,
  // the task goes to the end.
  auto shown = before ? std::find(m_display.begin(), m_display.end(), before) : m_display.end();
  m_display.insert(shown, added);
  // The sort's entries hold display indexes, which the insertion moved: sort again.
  if (!m_sortOrder.empty()) RebuildSortOrder();
  ShowTaskTime();
  // Scrolls to the top, where a new task normally stands as long as no sort is active.
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) grid->SetTopRow(0);
  InstallRows();
  const std::string symbol = MitQuoteSymbolOf(added->symbolId);
  // The symbol has to be in the pool before RefreshSymbolRows looks it up there, or the new row
  // would get no price.
  AddPoolSymbol(symbol, 1);
  RefreshSymbolRows(symbol);
  FitColumns();
  return 1;
}

// Finds the task by its id and overwrites the record in place, so the pointers in m_display remain
// valid. 0 means that the account has changed or the task is not in the list.
int CRuvoViewFutOptTFXQueryMIT::UpdateTask(const MITTaskRecord& record) {
  if (m_strRequestAccount != SelectedAccountId()) return 0;
  auto it = std::find_if(m_tasks.begin(), m_tasks.end(),
                         [&](const auto& t) { return t && t->taskId == record.taskId; });
  if (it == m_tasks.end()) return 0;
  **it = record;
  ShowTaskTime();
  // The incoming record has a current price of 0.0, which has just replaced the known one. The
  // refresh puts the quote back; without it the cell would show "--" until the next tick.
  RefreshSymbolRows(MitQuoteSymbolOf(record.symbolId));
  FitColumns();
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) grid->RedrawControl();
  return 1;
}

void CRuvoViewFutOptTFXQueryMIT::ClearTasks() {
  // The display list and the sort order point into the tasks: they go first.
  ClearDisplay();
  m_tasks.clear();
}

// Empties the sort order and the display list, then gives the grid zero rows, so that it does not
// ask for rows whose records are about to go. m_tasks is left alone.
void CRuvoViewFutOptTFXQueryMIT::ClearDisplay() {
  m_sortOrder.clear();
  m_display.clear();
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) {
    grid->SetVirtualMode(nullptr, 0);
    grid->Populate();
  }
}

void CRuvoViewFutOptTFXQueryMIT::InstallRows() {
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !grid->m_hWnd) return;
  // The row count is the length of m_display, so this must run after every insertion or
  // replacement there. Sorting does not change the count and needs just a Populate.
  grid->SetVirtualMode(new CRuvoTFXQueryMITRec, static_cast<int>(m_display.size()));
  grid->Populate();
}

void CRuvoViewFutOptTFXQueryMIT::ShowTaskTime() {
  if (IMITHost2* mgr = TaskMgr()) ShowAnswerTime(mgr->GetTaskTime());
}

// The task key travels in m_strExtraText, where FillMITRowOrder put it; the task id in
// m_strOrderNo is a different value. Returns 0 without a manager or a selected account. The grid
// is not changed here.
int CRuvoViewFutOptTFXQueryMIT::CancelTaskOfRow(const COrder& order) {
  IMITHost2* mgr = TaskMgr();
  const std::string account = SelectedAccountId();
  if (!mgr || account.empty()) return 0;
  return mgr->CancelTask(account, order.m_strExtraText);
}

// ---- Rows ----

int CRuvoViewFutOptTFXQueryMIT::DisplayIndexOfRow(int nRow) const {
  // With a sort order whose entries hold display indexes 2, 0, 1, grid row 0 is display entry 2.
  // Without a sort the row is the index itself. There is no upper check on a plain row, so callers
  // compare the result with the size of m_display.
  if (nRow < 0) return -1;
  if (nRow < static_cast<int>(m_sortOrder.size())) return m_sortOrder[nRow].nDisplay;
  return nRow;
}

// Returns the caller's own rowData, with the order unset when the row has no task; callers must
// test HasOrder. The order is a temporary copy, so a lasting change has to go into the record in
// m_display, as OnVirtualRowQuote does.
VIEW_ROW_DATA& CRuvoViewFutOptTFXQueryMIT::GetOrderAt(VIEW_ROW_DATA& rowData, int nRow) {
  rowData.order.reset();
  if (nRow < 0 || nRow >= static_cast<int>(m_tasks.size())) return rowData;
  const int index = DisplayIndexOfRow(nRow);
  if (index < 0 || index >= static_cast<int>(m_display.size()) || !m_display[index])
    return rowData;
  COrder order;
  // Set before FillMITRowOrder, whose symbol conversion depends on it.
  order.m_nDealType = kMitRowDealType;
  if (!FillMITRowOrder(*m_display[index], order)) return rowData;
  FillServiceTSID(&order);
  FillOrderMarketInfo(&order);
  FillOrderAccount(&order);
  rowData.order = std::move(order);
  return rowData;
}

std::string CRuvoViewFutOptTFXQueryMIT::GetCellText(int nRow, int nColumn, COLORREF* pTextColor) {
  if (pTextColor) *pTextColor = RGB(0, 0, 0);
  VIEW_ROW_DATA data;
  GetOrderAt(data, nRow);
  if (!data.HasOrder()) return std::string();
  // Colour 0 is taken for a buy, 1 for a sell and 5 for any other side; the remaining columns stay
  // black.
  if (pTextColor && nColumn == MIT_COL_SIDE)
    *pTextColor = GetColor(data.order->m_nSide == NX_SIDE_BUY    ? 0
                           : data.order->m_nSide == NX_SIDE_SELL ? 1
                                                                 : 5);
  return GetMITCellText(*data.order, nColumn);
}

std::string& CRuvoViewFutOptTFXQueryMIT::GetVirtualCellText(std::string& strText, int nRow,
                                                            int nColumn) {
  VIEW_ROW_DATA data;
  GetOrderAt(data, nRow);
  // A row without a task gives one space here, whereas GetCellText gives an empty text.
  strText = data.HasOrder() ? GetMITCellText(*data.order, nColumn) : " ";
  return strText;
}

// Returns 1 and fills pAction for a live cancel button, 0 for a button that is not offered, and -1
// without a place for the answer. Action 0 of the cancel column is live when bit 0 of the order's
// actions is set. Drawing and clicking both go through this test, so they cannot disagree.
int CRuvoViewFutOptTFXQueryMIT::GetButtonStateVirtual(int nColumn, int nAction,
                                                      QuickButtonAction* pAction,
                                                      VIEW_ROW_DATA rowData) {
  if (!pAction) return -1;
  const int state = rowData.HasOrder() ? rowData.order->m_nActions : 0;
  if (nColumn != MIT_COL_CANCEL || nAction != 0 || !(state & 1)) return 0;
  pAction->nActionID = MIT_CANCEL_COMMAND;
  pAction->nImageID = MIT_CANCEL_IMAGE;
  return 1;
}

// Writes the price into the task record, because the order from GetOrderAt is thrown away on
// return. The next drawing and the next sort by column 13 then see it. FALSE stands for a missing
// key; a row of another symbol is left as it is and answers TRUE.
BOOL CRuvoViewFutOptTFXQueryMIT::OnVirtualRowQuote(CStockKey* pKey, int nRow) {
  if (!pKey) return FALSE;
  VIEW_ROW_DATA data;
  GetOrderAt(data, nRow);
  if (!data.HasOrder()) return TRUE;
  const COrder& order = *data.order;
  // The order may hold the converted id or, where conversion failed, the task's own symbol, so the
  // key is tried against the symbol and against its quote form.
  if (!pKey->IsMyID(order.m_strSymbol) && !pKey->IsMyID(MitQuoteSymbolOf(order.m_strSymbol)))
    return TRUE;
  const int index = DisplayIndexOfRow(nRow);
  if (index >= 0 && index < static_cast<int>(m_display.size()) && m_display[index])
    m_display[index]->currentPrice = CStockMgr2::GetPriceNow(pKey, 0, std::string());
  return TRUE;
}

BOOL CRuvoViewFutOptTFXQueryMIT::UpdateSymbolQuote(const std::string& strSymbol, int) {
  return RefreshSymbolRows(strSymbol);
}

// Walks the whole display list, since several tasks may wait on one symbol. An order is built for
// each row, so the cost of a quote grows with the list. FALSE when the symbol is empty or not in
// the pool.
BOOL CRuvoViewFutOptTFXQueryMIT::RefreshSymbolRows(const std::string& strQuoteSymbol) {
  CStockKey* key = strQuoteSymbol.empty() ? nullptr : StockMgr()->GetPoolStockKey(strQuoteSymbol);
  if (!key) return FALSE;
  key->UpdateQuote();
  for (int row = 0; row < static_cast<int>(m_display.size()); ++row) OnVirtualRowQuote(key, row);
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) grid->RedrawControl();
  return TRUE;
}

// Builds one entry per displayed task and sorts the entries; the tasks and m_display do not move.
// For creation times 100, 300, 200, a descending sort leaves the display indexes 1, 2, 0. It must
// run again whenever m_display changes, as its entries are positions there.
void CRuvoViewFutOptTFXQueryMIT::RebuildSortOrder() {
  m_sortOrder.clear();
  m_sortOrder.reserve(m_display.size());
  for (int i = 0; i < static_cast<int>(m_display.size()); ++i) {
    if (!m_display[i]) break;
    COrder order;
    order.m_nDealType = kMitRowDealType;
    FillMITRowOrder(*m_display[i], order);
    // The same filling as in GetOrderAt, so that a row sorts by what its cell shows: the account
    // text, for one, comes from FillOrderAccount.
    FillServiceTSID(&order);
    FillOrderMarketInfo(&order);
    FillOrderAccount(&order);
    m_sortOrder.push_back(
        {i, GetMITSortValue(order, m_nSortColumn), GetMITSortValue(order, m_nSortColumn2)});
  }
  CQotReportCtrl* grid = GetGrid();
  const int direction = grid ? GetReportSortDirection(grid->GetReportHeader()) : 0;
  // Compares the main key and, where it is equal, the second one. The descending sort swaps the
  // arguments instead of negating the result: a negated "less" would be true for equal keys, which
  // std::sort does not allow.
  auto less = [](const SortEntry& a, const SortEntry& b) {
    return std::tie(a.primary, a.secondary) < std::tie(b.primary, b.secondary);
  };
  if (direction > 0)
    std::sort(m_sortOrder.begin(), m_sortOrder.end(), less);
  else if (direction < 0)
    std::sort(m_sortOrder.begin(), m_sortOrder.end(),
              [&](const SortEntry& a, const SortEntry& b) { return less(b, a); });
  else
    m_sortOrder.clear();
  if (grid && grid->m_hWnd) grid->Populate();
}

BOOL CRuvoViewFutOptTFXQueryMIT::ExportRows() {
  std::vector<int> columns;
  // Column 0 goes along with the others; its text is empty, as the button has none.
  for (int c = 0; c < MIT_COLUMN_COUNT; ++c) columns.push_back(c);
  return ExportCsvVirtual(this, GetGrid(), columns, -1);
}

// Returns the command of the button under the click, or 0. The test is horizontal and includes
// both edges: a button from 4 to 34 answers at x = 34 but not at 35.
int CRuvoViewFutOptTFXQueryMIT::HitCancelButton(XTP_NM_REPORTRECORDITEM* pItem,
                                                const VIEW_ROW_DATA& data) {
  auto* cell = dynamic_cast<CQuickRecItemIconButton*>(pItem->pItem);
  if (!cell) return 0;
  for (int i = 0; i < cell->GetActions()->GetSize(); ++i) {
    QuickButtonAction* a = cell->GetActions()->GetAt(i);
    QuickButtonAction def;
    // Only a live button answers a click.
    if (GetButtonStateVirtual(MIT_COL_CANCEL, i, &def, data) != 1) continue;
    if (pItem->pt.x >= a->rc.left && pItem->pt.x <= a->rc.right) return a->nActionID;
  }
  return 0;
}

// ---- Messages ----

BOOL CRuvoViewFutOptTFXQueryMIT::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // Besides the button's click, a command with lParam 0 counts, as menus and accelerators send it.
  // A disabled button still swallows the command, so these cannot start a query while the button
  // is off.
  if (id == kQueryId && (code == BN_CLICKED || lParam == 0)) {
    CXTButton* button = GetQueryButton();
    if (!button || !button->IsWindowEnabled()) return TRUE;
    // Switched on before the query, because the answer reads it to decide whether to report an
    // empty list.
    SetQueryLog(1);
    CComboBox* combo = GetAccountCombo();
    if (OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE)) QueryTasks(TRUE);
    return TRUE;
  }
  if (id == kExportId && (code == BN_CLICKED || lParam == 0)) {
    ExportRows();
    return TRUE;
  }
  // The old account's rows are removed before the new query, so they are not on screen under the
  // new selection while the answer is on its way.
  if ((id == IDC_VIEW_ACCOUNT_COMBO || id == kSecondCombo) && code == CBN_SELCHANGE) {
    if (id == IDC_VIEW_ACCOUNT_COMBO) SaveViewAccountFutOpt();
    ClearTasks();
    ClearView();
    QueryTasks(FALSE);
    return TRUE;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

BOOL CRuvoViewFutOptTFXQueryMIT::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // The cast below is valid for the report grid's notices alone, so those of other controls go to
  // the base first.
  if (!hdr || hdr->idFrom != IDC_VIEW_REPORT)
    return CViewTitleReport::OnNotify(wParam, lParam, pResult);
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
  switch (hdr->code) {
    case XTP_NM_REPORT_SORTORDERCHANGED:
      RebuildSortOrder();
      *pResult = 0;
      return TRUE;
    case QOTN_CELL_DRAW:
    case QOTN_ROW_ACTION: {
      const int column = item->pColumn ? item->pColumn->GetItemIndex() : -1;
      // Outside the cancel column there is nothing to draw or press, but the notice still counts
      // as handled.
      if (column != MIT_COL_CANCEL || !item->pRow) {
        *pResult = hdr->code == QOTN_ROW_ACTION ? 1 : 0;
        return TRUE;
      }
      VIEW_ROW_DATA data;
      GetOrderAt(data, item->pRow->GetIndex());
      if (hdr->code == QOTN_CELL_DRAW) {
        if (auto* cell = dynamic_cast<CQuickRecItemIconButton*>(item->pItem))
          for (int i = 0; i < cell->GetActions()->GetSize(); ++i) {
            QuickButtonAction def;
            QuickButtonAction* a = cell->GetActions()->GetAt(i);
            // The virtual record's buttons serve whichever row is being drawn, so their state has
            // to be set anew before each drawing; a state left from the last row would show on
            // this one.
            a->bEnabled = GetButtonStateVirtual(MIT_COL_CANCEL, i, &def, data) == 1 ? 1 : 0;
            // A task that can no longer be cancelled shows no button at all.
            a->bFramed = a->bEnabled;
            a->nImageID = a->bEnabled ? MIT_CANCEL_IMAGE : -1;
          }
        *pResult = 0;
        return TRUE;
      }
      const int command = HitCancelButton(item, data);
      // HitCancelButton gives 0 when the click missed a live button, and then nothing is sent.
      if ((command == MIT_CANCEL_COMMAND || command == kMitChangeCommand) && data.HasOrder())
        CancelTaskOfRow(*data.order);
      *pResult = 1;
      return TRUE;
    }
  }
  return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

BOOL CRuvoViewFutOptTFXQueryMIT::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                           LRESULT* pResult) {
  switch (message) {
    case QOT_MIT_TASK_LIST:
      *pResult = OnTaskList(wParam, lParam);
      return TRUE;
    case WM_MV_NOTIFY: {
      const char* symbol = reinterpret_cast<const char*>(lParam);
      // Codes 3 to 6 with a symbol bring that symbol's quote into the rows. Other notices just
      // redraw the grid with the prices already held.
      if (wParam >= 3 && wParam <= 6 && symbol && *symbol) RefreshSymbolRows(symbol);
      if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) grid->RedrawControl();
      *pResult = 1;
      return TRUE;
    }
    case QOM_GRID_HEADER_CLICK: {
      const auto* column = reinterpret_cast<CXTPReportColumn*>(wParam);
      // Records which column to sort by; the sorting itself is done by RebuildSortOrder when the
      // grid reports a changed sort order. The second column is set to -1, so its keys compare
      // equal and the first column alone decides.
      if (column && IsMITColumnSortable(column->GetItemIndex())) {
        const int index = column->GetItemIndex();
        m_nSortColumn = index >= 0 && index < MIT_COLUMN_COUNT ? index : -1;
        m_nSortColumn2 = -1;
      }
      *pResult = 1;
      return TRUE;
    }
  }
  return CViewTitleReport::OnMessage(message, wParam, lParam, pResult);
}
