/*
 * Shows a day's stock orders in a virtual grid and lets the user check, cancel, modify or reorder
 * them. A full answer is kept in m_rows and FillRows derives the rows from it by the two combos;
 * single orders and order lists named in trade notices are fetched on their own and merged into
 * the same store. One template record draws all the rows, so PrepareCell sets check, buttons and
 * link from the row's order before a cell is drawn. Check marks therefore live in m_rows and not
 * in the grid. Row commands work on copies of the orders.
 */
#include "qo/report/ViewRuvoStockQueryOrder.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <ctime>
#include <memory>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "feed/Messages.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/StockQueryRules.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewOrderDetailDlg.h"
#include "qo/report/ViewRuvoStockQueryMatch.h"
#include "qo/report/ViewTexts.h"
#include "qoTrade/TradeTypes.h"
#include "qo/base/AppWnd.h"
#include "qo/report/ReportMessages.h"
#include "qoTrade/OrderUtil.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "qo/report/ViewTabContainer.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderModify.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/StockMgr2.h"
#include "qoUtil/QoLogMgr.h"
#include "win/Module.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"

// DYNCREATE needs a default constructor, which the view has; the record's constructor takes a
// window, so it gets run-time type information only.
IMPLEMENT_DYNAMIC(CRuvoStockQueryOrderRec, CRuvoVirtualQueryRec)
IMPLEMENT_DYNCREATE(CViewRuvoStockQueryOrder, CViewRuvoStockVirtualQuery)

namespace {

// The trade kind of the query: every kind (the view filters its rows itself).
constexpr int kAllTradeKinds = 4;
// The length of an order number's link ("A00000000").
constexpr int kOrderNoLinkLength = 9;
// The action cell's button width: three buttons fill its 114 pixels.
constexpr int kActionButtonWidth = 38;
// The notice's key texts: at most 19 and 31 characters.
constexpr std::size_t kNoticeKey1 = 19;
constexpr std::size_t kNoticeKey2 = 31;

// The captions are the page's own (67220 to 67235): the ids other grids share name other
// columns there. The check and action columns keep their widths when the columns are fitted.
#define ORDER_COLUMN(index, width, align, sortable, fit) \
  { RUNTIME_CLASS(CQotReportCol), index, 67219 + (index), width, -1, sortable, align, 0, 1, fit }

// The index of a column must equal the place of its cell in CRuvoStockQueryOrderRec. The macro
// derives the caption from it: index 1 gives 67220 and index 16 gives 67235, so a column inserted
// in the middle shifts the captions after it. Columns 0 and 1, check and actions, neither sort nor
// take part in the fit.
const ReportColumnDef kOrderColumns[] = {
    {RUNTIME_CLASS(CQotRepColCheck), 0, 61000, 36, -1, 0, 0, 1, 1, 0},
    ORDER_COLUMN(1, 114, 1, 0, 0),
    ORDER_COLUMN(2, 180, 1, 1, 1),
    ORDER_COLUMN(3, 180, 1, 1, 1),
    ORDER_COLUMN(4, 180, 1, 1, 1),
    ORDER_COLUMN(5, 60, 1, 1, 1),
    ORDER_COLUMN(6, 180, 1, 1, 1),
    ORDER_COLUMN(7, 180, 1, 1, 1),
    ORDER_COLUMN(8, 180, 2, 1, 1),
    ORDER_COLUMN(9, 180, 2, 1, 1),
    ORDER_COLUMN(10, 180, 2, 1, 1),
    ORDER_COLUMN(11, 180, 2, 1, 1),
    ORDER_COLUMN(12, 180, 1, 1, 1),
    ORDER_COLUMN(13, 180, 1, 1, 1),
    ORDER_COLUMN(14, 180, 1, 1, 1),
    ORDER_COLUMN(15, 180, 1, 1, 1),
    ORDER_COLUMN(16, 180, 2, 1, 1),
};
#undef ORDER_COLUMN

// Copies at most nMax characters, cut further to leave room for the terminator: 25 characters with
// a limit of 19 and a 20-byte buffer copy 19 and put the zero at index 19. nSize must be at least
// 1, since nSize - 1 is unsigned and would wrap at 0.
void CopyNoticeText(char* pDest, std::size_t nSize, const std::string& strText, std::size_t nMax) {
  const std::size_t n = std::min({strText.size(), nMax, nSize - 1});
  std::memcpy(pDest, strText.data(), n);
  pDest[n] = '\0';
}

}  // namespace

// ---- The row record ----

CRuvoStockQueryOrderRec::CRuvoStockQueryOrderRec(HWND hView) {
  // The cells follow kOrderColumns one by one: eight up to the order number (0 to 7), four numbers
  // from the loop (8 to 11) and five more (12 to 16), 17 in all.
  auto* check = new CQotRecItemCheck(0, std::string());
  AddItem(check);
  // The buttons are added in the order of GetRuvoOrderButtons. PrepareCell walks the same list by
  // index to enable them, so both must keep that order.
  auto* actions = new CQuickButtonArray;
  for (const RuvoOrderButton& b : GetRuvoOrderButtons()) actions->Add(b.nCommand, b.nImage);
  AddItem(new CQuickRecItemIconButton(actions, kActionButtonWidth));
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CQuickRecordItemType(std::string()));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CReportRecordItemProdID(std::string(), std::string()));
  CXTPReportRecordItem* number = AddItem(new CRecordItemVirtualText(std::string(), hView));
  // The link is set once on the template, for nine characters from the start. Whether a given row
  // really offers it is decided in PrepareCell and again in OnRowLink.
  number->AddHyperlink(0, kOrderNoLinkLength);
  for (int i = RUVO_ORDER_COL_ORDERED; i <= RUVO_ORDER_COL_CANCELLED; ++i)
    AddItem(new CRecordItemVirtualNumber);
  AddItem(new CXTPReportRecordItemDateTime);
  AddItem(new CXTPReportRecordItemDateTime);
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CXTPReportRecordItemDateTime);
  AddItem(new CRecordItemVirtualNumber);
}

// ---- The view ----

CViewRuvoStockQueryOrder::CViewRuvoStockQueryOrder() : CViewRuvoStockVirtualQuery(kTemplate) {}

void CViewRuvoStockQueryOrder::GetRowMetrics(CRuvoVirtualQueryRec*, XTP_REPORTRECORDITEM_DRAWARGS*,
                                             XTP_REPORTRECORDITEM_METRICS* pItemMetrics,
                                             const COrder* pOrder) {
  // Only the background is set, and a row without an order keeps the metrics it came with.
  if (pOrder) pItemMetrics->clrBackground = GetRuvoOrderRowColor(*pOrder);
}

CRuvoVirtualQueryRec* CViewRuvoStockQueryOrder::MakeTemplateRecord() {
  // The order number cell is given the view's window, so the record has to be made after that
  // window exists.
  return new CRuvoStockQueryOrderRec(m_hWnd);
}

// The position is an index into the kept records, already translated from the shown row. False
// tells the caller that the order was not filled.
bool CViewRuvoStockQueryOrder::ImportRowAt(int nPosition, COrder& order) const {
  const NXP_QUERYORDER_RECORD* record = m_rows.RecordAtPosition(nPosition);
  return record && order.ImportQueryResData(record);
}

CViewRuvoStockQueryOrder::~CViewRuvoStockQueryOrder() = default;

bool CViewRuvoStockQueryOrder::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return IsRuvoStockPageAccount(pAccount);
}

void CViewRuvoStockQueryOrder::OnInitialUpdate() {
  if (SkipInitialUpdate()) return;
  // The base sets up the title and grid first. After that the columns are built before
  // ApplyColumnVisibility, which looks them up, and the fit runs last, when hidden columns are
  // already hidden.
  CViewRuvoStockVirtualQuery::OnInitialUpdate();
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !grid->m_hWnd) return;
  BuildReportColumns(grid, kOrderColumns, static_cast<int>(std::size(kOrderColumns)));
  SetupColumns(grid);
  ApplyColumnVisibility();
  ClearResult();
  FillFilterCombos();
  SetupSelectMenu();
  grid->FitColumns(TRUE, GetFitColumn(), kFitMinWidth);
}

int CViewRuvoStockQueryOrder::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Both -1 returns come before the registration below, so a view whose creation fails is not
  // added to the pool here.
  if (CViewRuvoStockVirtualQuery::OnCreate(lpCreateStruct) == -1) return -1;
  // One menu button takes the four selection buttons' place; the batch cancel stays.
  if (CreateSelectButton() == -1) return -1;
  if (CStockMgr2* pool = StockMgr()) pool->AddNotifyWnd(this, 1);
  return 0;
}

void CViewRuvoStockQueryOrder::OpenSelectMenu() {
  m_btnSelect.ShowMenuBelow(this, TPM_LEFTALIGN | TPM_RETURNCMD, this);
}

// ---- Checks ----

void CViewRuvoStockQueryOrder::CheckAllRows() {
  // The marks are set in the store, because the one template record cannot hold a state for each
  // row; the grid then shows them through PrepareCell.
  m_rows.CheckAll(true);
  if (GetGrid()) GetGrid()->Populate();
}
void CViewRuvoStockQueryOrder::UncheckAllRows() {
  m_rows.CheckAll(false);
  if (GetGrid()) GetGrid()->Populate();
}
void CViewRuvoStockQueryOrder::CheckBuyRows() {
  m_rows.CheckSide('B');
  if (GetGrid()) GetGrid()->Populate();
}
void CViewRuvoStockQueryOrder::CheckSellRows() {
  m_rows.CheckSide('S');
  if (GetGrid()) GetGrid()->Populate();
}
void CViewRuvoStockQueryOrder::ToggleRowCheck(int nRow) {
  // Neither the number nor the order of the rows changes, so a redraw is enough: PrepareCell reads
  // the new mark as the cell is drawn.
  m_rows.Toggle(nRow);
  if (GetGrid()) GetGrid()->RedrawControl();
}

void CViewRuvoStockQueryOrder::OnDestroy() {
  // Undoes the AddNotifyWnd of OnCreate before the rows go away, so the pool no longer points at
  // this view.
  if (CStockMgr2* pool = StockMgr()) pool->RemoveNotifyWnd(this);
  ClearResult();
  CViewRuvoStockVirtualQuery::OnDestroy();
}

void CViewRuvoStockQueryOrder::FillFilterCombos() {
  // The trade-kind combo is filled by the function shared with the match page and may keep its
  // entry; the state combo below starts over at its first entry, all orders.
  FillStockTradeKindCombo(this, GetFilterCombo());
  CComboBox& states = GetOpenOnlyCombo();
  states.ResetContent();
  for (const auto& [text, data] : std::vector<std::pair<UINT, int>>{
           {IDS_QUERY_ALL_ORDERS, kStockStateAll}, {37286, kStockStateOpen}, {41412, kStockStateClosed}}) {
    const int i = states.AddString(win::LoadStringText(text).c_str());
    states.SetItemData(i, static_cast<DWORD_PTR>(data));
  }
  states.SetCurSel(0);
}

// Gives the value stored with the selected entry, not its index. -1 means no window or no
// selection; MakeRequest refuses to ask in that case.
int CViewRuvoStockQueryOrder::SelectedItemData(CComboBox& combo) const {
  const int sel = combo.m_hWnd ? combo.GetCurSel() : -1;
  return sel >= 0 ? static_cast<int>(combo.GetItemData(sel)) : -1;
}

void CViewRuvoStockQueryOrder::OnTradeServiceChanged(const std::string& strServiceId,
                                                     BOOL bConnected) {
  CViewRuvoStockVirtualQuery::OnTradeServiceChanged(strServiceId, bConnected);
  // Orders of a lost connection cannot be acted on, so they are dropped. The columns are checked
  // again in both cases, as the new service may have other accounts or be simulated.
  if (!bConnected) ClearResult();
  ApplyColumnVisibility();
}

void CViewRuvoStockQueryOrder::ApplyColumnVisibility() {
  // The account column only with two accounts or more, the condition column not for a
  // simulated service, the second time and price never.
  CXTPReportColumns* columns = GetGrid() ? GetGrid()->GetColumns() : nullptr;
  if (!columns) return;
  CComboBox* accounts = GetAccountCombo();
  const bool simulated = DealMgr() && DealMgr()->IsTradeSimType(0);
  const std::pair<int, bool> shown[] = {
      {RUVO_ORDER_COL_ACCOUNT, accounts && accounts->GetCount() > 1},
      {RUVO_ORDER_COL_COND, !simulated},
      {RUVO_ORDER_COL_TIME2, false},
      {RUVO_ORDER_COL_PRICE2, false}};
  // A column that Find does not know is skipped, so a service change before the columns are built
  // does no harm.
  for (const auto& [column, visible] : shown)
    if (CXTPReportColumn* c = columns->Find(column)) c->SetVisible(visible ? TRUE : FALSE);
}

// ---- Rows ----

void CViewRuvoStockQueryOrder::ClearRows() {
  // Drops the derived rows and empties the grid but keeps the broker's answer; ClearResult drops
  // the answer as well.
  m_rows.ClearRows();
  ClearVirtualRows();
}

void CViewRuvoStockQueryOrder::ClearResult() {
  // The answer goes first. FillRows then finds none and returns FALSE until the next result
  // arrives.
  m_rows.Clear();
  ClearRows();
}

BOOL CViewRuvoStockQueryOrder::FillRows() {
  if (!m_rows.HasAnswer()) return FALSE;
  // Rows shown afresh come in the answer's order.
  ClearSortMark();
  // Both filters work on the kept answer, so a combo change rebuilds the rows without asking the
  // broker.
  m_rows.Fill(SelectedItemData(GetFilterCombo()), SelectedItemData(GetOpenOnlyCombo()));
  InstallRows();
  return TRUE;
}

BOOL CViewRuvoStockQueryOrder::IsLinkCell(int nColumn, int nRow) {
  if (nColumn != RUVO_ORDER_COL_ORDERNO) return FALSE;
  // The order is built from the row's record on each call, so the reply follows the current rows.
  // A row without an order, or whose order has no detail, is no link.
  VIEW_ROW_DATA data;
  GetOrderAt(data, nRow);
  return data.HasOrder() && RuvoOrderHasDetail(*data.order) ? TRUE : FALSE;
}

// ---- The query ----

BOOL CViewRuvoStockQueryOrder::MakeRequest() {
  // Without a trade kind there is no trading date to ask for, so nothing is sent.
  if (SelectedItemData(GetFilterCombo()) < 0) return FALSE;
  NXP_QUERY_INFO info{};
  // The selected kind only picks the trading date here; the request itself covers all kinds, and
  // FillRows narrows them down.
  info.nTDate = StockQueryTradeDate(DealMgr() ? DealMgr()->GetActServiceTSID() : std::string(),
                                    SelectedItemData(GetFilterCombo()));
  info.nTradeType = kAllTradeKinds;
  info.nFlag = IsQueryLog() ? 0 : 1;
  return SendStockAccountsQuery(this, &NXPRequest_QueryAll, info);
}

// Takes a full answer. A result that cannot be read empties the page and gives FALSE. A readable
// one is copied and compared, and only then does it replace the old rows, so a requery that brings
// nothing new does not disturb the user.
BOOL CViewRuvoStockQueryOrder::OnRequestResult(ITSResult* pResult) {
  ITSResultRecords* records = nullptr;
  if (!pResult || !NXPResult_QueryAll(pResult, &records, nullptr) || !records) {
    ClearResult();
    return FALSE;
  }
  std::vector<NXP_QUERYORDER_RECORD> answer;
  KeepStockQueryAnswer(records, answer, "CViewRuvoStockQueryOrder", "short order records");
  // Released right after the copy; answer holds the records by value from here on.
  records->Release();
  // The page's own asking again (after a notice) that finds the orders as shown leaves the grid
  // as it is: its place, its sort and a click under way.
  if (!IsQueryLog() && m_rows.IsSameAnswer(answer)) {
    // The grid stays, but the time is brought up to date, since the orders were confirmed just
    // now.
    ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
    return TRUE;
  }
  // Must come after the comparison above, which needs the old answer.
  ClearResult();
  m_rows.SetAnswer(std::move(answer));
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  if (IsQueryLog()) PostToStockMgr(this, 1);
  return FillRows();
}

// ---- Notices ----

BOOL CViewRuvoStockQueryOrder::MergeOrderRecord(const NXP_QUERYORDER_RECORD* pRecord) {
  if (!pRecord) return FALSE;
  // The current filters go along, so a merged order is held to the same choice as the rest of the
  // list. The result tells whether anything changed, and the callers rebuild the grid only then.
  return m_rows.Merge(*pRecord, SelectedItemData(GetFilterCombo()),
                      SelectedItemData(GetOpenOnlyCombo()))
             ? TRUE
             : FALSE;
}

// Fetches the one order a notice names and merges it, without a full requery. The call hands back
// its answer directly through the out parameter, so the work is finished on return. TRUE means
// that the rows changed; FALSE covers a notice whose query could not be opened, a missing answer
// and an order that stands as shown.
BOOL CViewRuvoStockQueryOrder::OnOrderNotice(const TRADE_NOTIFY_RECORD& notice) {
  NXP_ACCOUNT_INFO account{};
  ITSObject* object = OpenNoticeQuery(notice, &account);
  if (!object) return FALSE;
  NXP_QUERY_INFO info{};
  info.nFlag = 1;
  // Two keys go out, each cut to its own limit: the first identifier as the fallback and the order
  // number as the main key.
  CopyNoticeText(info.szOrderNoFallback, sizeof info.szOrderNoFallback,
           RuvoOrderRecordText(notice.one.szID1, sizeof notice.one.szID1), kNoticeKey1);
  CopyNoticeText(info.szOrderNo, sizeof info.szOrderNo,
           RuvoOrderRecordText(notice.one.szOrderNo, sizeof notice.one.szOrderNo), kNoticeKey2);
  ITSResultQueryOrderMatch* answer = nullptr;
  const int got = NXPGet_QueryOrderMatch2(object, &account, &info, &answer);
  // The account data is needed for this one call only, so it is wiped before the answer is looked
  // at.
  std::memset(&account, 0, sizeof account);
  object->Release();
  BOOL merged = FALSE;
  if (got && answer) {
    ShowAnswerTime(answer->GetAnswerTime() ? answer->GetAnswerTime() : "");
    // GetOrder gives a pointer from the answer, so the merge has to happen before the answer is
    // released below.
    merged = MergeOrderRecord(answer->GetOrder());
  }
  // Tested apart from the call's return value, so an answer object that came with a failure code
  // is released too.
  if (answer) answer->Release();
  if (merged) ShowNoticeRows();
  return merged;
}

// Does the same for a list of orders, with one service object and one account for all entries. It
// returns TRUE once the query could be opened, even if no order changed, whereas OnOrderNotice
// reports the change itself.
BOOL CViewRuvoStockQueryOrder::OnOrderListNotice(const TRADE_NOTIFY_RECORD& notice) {
  NXP_ACCOUNT_INFO account{};
  ITSObject* object = OpenNoticeQuery(notice, &account);
  if (!object) return FALSE;
  // The count comes from the notice and indexes its fixed arrays, so it is held between 0 and the
  // array size: -1 asks for nothing, and a count above the size stops at the last entry.
  const int count =
      std::clamp(notice.list.nCount, 0, static_cast<int>(std::size(notice.list.szIDs)));
  bool answered = false, changed = false;
  std::string time;
  for (int i = 0; i < count; ++i) {
    // A fresh zeroed query for each entry keeps the key of the previous order from staying behind.
    NXP_QUERY_INFO info{};
    info.nFlag = 1;
    info.nTradeType = notice.list.nNumbers[i];
    CopyNoticeText(info.szOrderNo, sizeof info.szOrderNo,
             RuvoOrderRecordText(notice.list.szIDs[i], sizeof notice.list.szIDs[i]), kNoticeKey2);
    ITSResultQueryOrderMatch* answer = nullptr;
    if (NXPGet_QueryOrderMatch(object, &account, &info, &answer) && answer) {
      answered = true;
      // The text is copied because the answer is released in the same round. The last answered
      // entry gives the time that is shown.
      time = answer->GetAnswerTime() ? answer->GetAnswerTime() : "";
      if (MergeOrderRecord(answer->GetOrder())) changed = true;
    }
    if (answer) answer->Release();
  }
  std::memset(&account, 0, sizeof account);
  object->Release();
  // Shown once after the loop, and also when no order changed, because the broker did answer.
  if (answered) ShowAnswerTime(time);
  // Orders told as they stand leave the grid as it is.
  if (changed) ShowNoticeRows();
  return TRUE;
}

BOOL CViewRuvoStockQueryOrder::PostRequeryForRecord(const TRADE_NOTIFY_RECORD* pRecord) {
  // Despite the name nothing is posted: the order is fetched and merged before this returns.
  return pRecord ? OnOrderNotice(*pRecord) : FALSE;
}

BOOL CViewRuvoStockQueryOrder::PostRequeryIf(int nFlag) {
  // With a flag and a notice at hand the listed orders are updated in place; otherwise the base
  // decides about a requery.
  if (nFlag && m_pNotice) return OnOrderListNotice(*m_pNotice);
  return CViewRuvoStockVirtualQuery::PostRequeryIf(nFlag);
}

// ---- Row actions ----

LRESULT CViewRuvoStockQueryOrder::RunRowCommand(int nRow, int nCommand) {
  // Only the three order commands are taken. The result is 0 when nothing was done and 1 when the
  // command was handled, which includes a dialog the user closed without OK.
  if (nCommand != QUERY_ROW_CANCEL && nCommand != QUERY_ROW_MODIFY &&
      nCommand != QUERY_ROW_REORDER)
    return 0;
  VIEW_ROW_DATA data;
  GetOrderAt(data, nRow);
  if (!data.HasOrder() || !DealMgr()) return 0;
  // A copy, because the dialog below works on it through a pointer and the copy is what gets sent;
  // the rows in m_rows stay as they are.
  std::vector<COrder> orders{*data.order};
  if (nCommand != QUERY_ROW_CANCEL) {
    // The type is a static member shared by all dialogs of this class, so it is set each time
    // before one is built: modify opens the reduce form, reorder the price form.
    COrderModifyStock::m_nModifyType = nCommand == QUERY_ROW_MODIFY
                                           ? COrderModifyStock::kReduce
                                           : COrderModifyStock::kChangePrice;
    COrderModifyStock dlg(&orders.front(), this);
    dlg.SetCreditType(DealMgr()->GetCreditType());
    if (qoDoModal(&dlg) != IDOK) return 1;
  }
  // A cancel comes straight here with the order unchanged; the other two arrive only after OK.
  SendRowOrders(orders, CommandToOrderAction(nCommand));
  return 1;
}

void CViewRuvoStockQueryOrder::CancelCheckedRows() {
  // Collects copies of the checked orders first and hands them over in one call, so rows that
  // change while the cancels run do not affect the list. Only rows that pass the current filters
  // are looked at.
  std::vector<COrder> orders;
  for (int row = 0; row < m_rows.GetRowCount(); ++row) {
    if (!m_rows.IsChecked(row)) continue;
    VIEW_ROW_DATA data;
    GetOrderAt(data, row);
    if (data.HasOrder()) orders.push_back(*data.order);
  }
  CancelOrders(orders);
}

// Runs for a cell about to be drawn and gives the shared template record the state of that row.
// Each state a case controls must be set both on and off, or the value of the row drawn before
// would show through.
void CViewRuvoStockQueryOrder::PrepareCell(XTP_NM_REPORTRECORDITEM* pItem) {
  if (!pItem->pRow || !pItem->pItem || !pItem->pColumn) return;
  const int row = pItem->pRow->GetIndex();
  VIEW_ROW_DATA data;
  GetOrderAt(data, row);
  // A row without an order gets no action bits, so its check box and buttons come out disabled.
  const int actions = data.HasOrder() ? data.order->m_nActions : 0;
  switch (pItem->pColumn->GetItemIndex()) {
    case RUVO_ORDER_COL_CHECK: {
      // Bit 0x01 decides whether a row may be checked. A mark kept in m_rows is not shown once the
      // bit is gone: actions 0x02 with a checked row draws an empty, locked box.
      const bool live = (actions & 0x01) != 0;
      pItem->pItem->SetEditable(live);
      pItem->pItem->SetChecked(live && m_rows.IsChecked(row));
      break;
    }
    case RUVO_ORDER_COL_ACTIONS:
      if (auto* cell = dynamic_cast<CQuickRecItemIconButton*>(pItem->pItem)) {
        // A button needs a valid symbol and its own action bit, so an invalid symbol turns off all
        // of them.
        const bool valid = data.HasOrder() && COrderUtil::IsValidSymbol(data.order->m_strSymbol);
        const auto& buttons = GetRuvoOrderButtons();
        // Bounded by both lists, since the cell's buttons and the rule's buttons are matched by
        // index.
        for (int i = 0; i < cell->GetActions()->GetSize() && i < static_cast<int>(buttons.size());
             ++i)
          cell->GetActions()->GetAt(i)->bEnabled = valid && (actions & buttons[i].nBit) ? 1 : 0;
      }
      break;
    case RUVO_ORDER_COL_ORDERNO:
      if (auto* cell = dynamic_cast<CRecordItemVirtualText*>(pItem->pItem))
        cell->SetUnderline(IsLinkCell(RUVO_ORDER_COL_ORDERNO, row));
      break;
  }
}

// ---- Messages ----

BOOL CViewRuvoStockQueryOrder::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // Either combo only filters the kept orders. The command counts as handled even if there is no
  // answer yet to filter.
  if (code == CBN_SELCHANGE && (id == IDC_QUERY_FILTER || id == IDC_QUERY_OPEN_ONLY)) {
    FillRows();
    return TRUE;
  }
  if (OnAccountOrQueryCommand(wParam, lParam)) return TRUE;
  return CViewRuvoStockVirtualQuery::OnCommand(wParam, lParam);
}

void CViewRuvoStockQueryOrder::OnCheckHeaderClick() {
  // The check column's header checks every cancellable row, or clears them again.
  m_bCheckAll = !m_bCheckAll;
  m_bCheckAll ? CheckAllRows() : UncheckAllRows();
}

void CViewRuvoStockQueryOrder::OnRowLink(XTP_NM_REPORTRECORDITEM* pItem, int nColumn) {
  // The row is tested again at the click, because the link on the template says nothing about this
  // row's order.
  if (nColumn != RUVO_ORDER_COL_ORDERNO || !IsLinkCell(nColumn, pItem->pRow->GetIndex())) return;
  VIEW_ROW_DATA data;
  GetOrderAt(data, pItem->pRow->GetIndex());
  if (!data.HasOrder()) return;
  // The dialog takes its own copy of the order.
  CViewOrderDetailDlg dlg(new COrder(*data.order), this);
  qoDoModal(&dlg);
}

BOOL CViewRuvoStockQueryOrder::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                         LRESULT* pResult) {
  // The shared page messages go first, then trade notices, and the base gets the rest.
  if (OnStockPageMessage(message, wParam, lParam, pResult)) return TRUE;
  if (message == NXP_TRADE_NOTIFY_MESSAGE) {
    // Single orders and order lists update in place; other notices ask for the day's orders.
    OnTradeNoticeMessage(wParam, lParam, 7);
    *pResult = 0;
    // TRUE keeps the notice from the base, which would otherwise see it a second time.
    return TRUE;
  }
  return CViewRuvoStockVirtualQuery::OnMessage(message, wParam, lParam, pResult);
}
