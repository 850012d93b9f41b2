// What the six grid adapters of the trade report pane share.

#include "qo/trade/TradeReportListAdapter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "qo/base/AppWnd.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewOrderDetailDlg.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"

namespace {

constexpr UINT IDS_ERROR_CODE = 37438;
constexpr UINT IDS_ERROR_TEXT = 37439;
constexpr UINT kErrorBoxStyle = 16;

// The buttons of a row-button cell; null for another cell.
CQuickButtonArray* ButtonsOf(CXTPReportRecordItem* pItem) {
  if (auto* p = dynamic_cast<CQuickRecItemIconButton*>(pItem)) return p->GetActions();
  if (auto* p = dynamic_cast<CQuickRecItemIconButton2*>(pItem)) return p->GetActions();
  return nullptr;
}

}  // namespace

CTradeReportListAdapter::CTradeReportListAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl,
                                                 int nMarket, BOOL bMatch)
    : CTradeReportGridAdapter(pGrid, pImpl), m_nMarket(nMarket), m_bMatch(bMatch) {}

// Gives back the one reference that SetResult took over; a set replaced earlier was already
// released there.
CTradeReportListAdapter::~CTradeReportListAdapter() {
  if (m_pResult) m_pResult->Release();
}

// Packs the date into decimal digits: 5 March 2024 has tm_year 124, tm_mon 2 and tm_mday 5, so
// 2024 * 10000 + 3 * 100 + 5 gives 20240305. Without a deal manager the service id is empty, and
// when the lookup fails or gives no positive time, the current time stands.
int32_t CTradeReportListAdapter::QueryDate(int nTradeKind) {
  QOV_TDATE date{};
  const std::string tsid = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
  std::time_t when = std::time(nullptr);
  // The login service keeps the trading date as a time.
  if (QOVGetTDate(tsid.c_str(), CDealMgr::ConvertTT2TDateType(nTradeKind), &date) && date.tDate > 0)
    when = static_cast<std::time_t>(date.tDate);
  std::tm tm{};
  localtime_r(&when, &tm);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

// ---- Queries ----

BOOL CTradeReportListAdapter::StartQuery(BYTE bFlag) {
  if (!m_pImpl) return FALSE;
  // The stock and Hong Kong matches go as soon as a query is asked for.
  if (m_bMatch && m_nMarket != kAdapterFutOpt) m_pImpl->ClearGrid(m_pGrid);
  NXP_ACCOUNT_RECORD account;
  // These checks come after the clearing above, so a match query can return FALSE and still leave
  // its grid empty.
  if (!m_pImpl->GetSelectedAccount(account) || !AcceptsAccount(account)) return FALSE;
  // The selected account serves just the acceptance check; the account block sent with the request
  // is built separately below, so the password in this copy is wiped at once.
  std::memset(account.szPassword, 0, sizeof account.szPassword);
  ITSRequest** ppSlot = m_pImpl->GetRequestSlot(m_bMatch ? 1 : 0);
  if (!ppSlot) return FALSE;
  // The slot belongs to the pane and outlives this call, so it may still hold a running request.
  // That one is cancelled here but stays in the slot until a service object is found; a failure
  // before then leaves the slot filled.
  if (*ppSlot && (*ppSlot)->IsBusy()) (*ppSlot)->Cancel();
  ITSObject* pObject =
      m_pImpl->GetServiceObject(DealMgr() ? DealMgr()->GetActServiceTSID() : std::string());
  if (!pObject) return FALSE;
  if (*ppSlot) (*ppSlot)->Release();
  *ppSlot = nullptr;
  // The slot was set to null just before, so a non-null pointer here can only be the request made
  // by this call.
  BOOL ok = MakeRequest(pObject, ppSlot, bFlag) && *ppSlot;
  if (ok) {
    // Stored once the new request is in the slot, so TakeQueryResult later reads the flag that
    // belongs to that request.
    m_bQueryFlag = bFlag;
    NXP_ACCOUNT_INFO info{};
    ok = m_pImpl->BuildAccountRequest(pObject, &info) && (*ppSlot)->AddAccInfo(&info) >= 0;
    std::memset(&info, 0, sizeof info);  // it held the trade password
  }
  // GetServiceObject's reference is given back whether or not the account block was added; from
  // here the request in the slot is enough to run the query.
  pObject->Release();
  return ok && m_pImpl->RunRequest(*ppSlot, m_bMatch ? 1 : 0);
}

// Turns the finished request in this grid's slot into rows: the old rows go, the records are read
// out of the answer, other panes may be told, and SetResult builds the new rows. When the answer
// cannot be read, the method returns FALSE with the grid already empty.
BOOL CTradeReportListAdapter::TakeQueryResult() {
  if (!m_pImpl) return FALSE;
  ITSResult* pResult = nullptr;
  ITSRequest** ppSlot = m_pImpl->GetRequestSlot(m_bMatch ? 1 : 0);
  if (!ppSlot || !m_pImpl->CheckRequestResult(*ppSlot, &pResult) || !pResult) return FALSE;
  SetResult(nullptr);
  // With the old records gone, the grid is set to zero rows before anything else runs, so it does
  // not ask for rows that have no record behind them.
  m_pGrid->SetVirtualMode(nullptr, 0);
  m_pGrid->Populate();
  ITSResultRecords* pRecords = nullptr;
  const int read = ReadResult(pResult, &pRecords);
  pResult->Release();
  if (!read || !pRecords) return FALSE;
  // Only the user's own query tells the other panes; a notice's requery (flag 1) does not,
  // even when the pane's last query was the user's.
  if (m_pImpl->GetLastQueryFlag() == 0 && m_bQueryFlag == 0) {
    CWnd* pOwner = m_pImpl->GetOwner();
    m_pImpl->PostRequery(reinterpret_cast<WPARAM>(pOwner ? pOwner->GetSafeHwnd() : nullptr),
                         MarketCode());
  }
  return SetResult(pRecords);
}

// Everything derived from the old records goes with them, since the row, sort and display lists
// hold indexes into one another and into that set. The chosen sort columns stay, but the new rows
// stand in list order until Resort runs. Null just empties the adapter and returns FALSE.
BOOL CTradeReportListAdapter::SetResult(ITSResultRecords* pResult) {
  m_nCachedRow = -1;
  if (m_pResult) m_pResult->Release();
  m_pResult = pResult;
  m_sort.clear();
  m_sortIndex.clear();
  m_rows.clear();
  m_display.clear();
  return pResult ? BuildRows() : FALSE;
}

BOOL CTradeReportListAdapter::BuildRows() {
  if (!m_pResult) return FALSE;
  m_nCachedRow = -1;
  m_pImpl->ClearGrid(m_pGrid);
  m_rows.clear();
  m_display.clear();
  for (int i = 0; i < m_pResult->GetCount(); ++i) {
    // Missing records get no row, so a row's place and its record index can differ: with record 1
    // of 0 to 2 missing, the rows hold the records 0 and 2.
    if (!m_pResult->GetRecord(i)) continue;
    const Entry entry{0, i};
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(InsertPlaceOf(i)), entry);
  }
  RebuildDisplayRows();
  InstallRows();
  return TRUE;
}

std::size_t CTradeReportListAdapter::InsertPlaceOf(int) const { return m_rows.size(); }

const void* CTradeReportListAdapter::RecordOf(const Entry& entry) const {
  return m_pResult && entry.nRecord >= 0 ? m_pResult->GetRecord(entry.nRecord) : nullptr;
}

// Expands the row list to what the grid shows. A one-leg order at index 0 and a two-leg order at
// index 1 give (0,0), (0,1), (1,1): three grid rows for two orders. It must run after each change
// of m_rows, because the pairs hold row-list indexes.
void CTradeReportListAdapter::RebuildDisplayRows() {
  m_display.clear();
  if (!HasLegs()) return;
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    m_display.emplace_back(0, static_cast<int>(i));
    if (IsTwoLeg(RecordOf(m_rows[i]))) m_display.emplace_back(1, static_cast<int>(i));
  }
}

int CTradeReportListAdapter::GetRowCount() const {
  return HasLegs() ? static_cast<int>(m_display.size()) : static_cast<int>(m_rows.size());
}

void CTradeReportListAdapter::InstallRows() {
  // The new row object starts with an empty order. Were the cached row kept, GetRowOrder would
  // answer from the cache and leave that order unfilled.
  m_nCachedRow = -1;
  CWnd* pOwner = m_pImpl ? m_pImpl->GetOwner() : nullptr;
  CXTPReportRecord* pRow =
      NewRowObject(pOwner ? pOwner->GetSafeHwnd() : nullptr, pOwner, new COrder);
  m_pGrid->SetVirtualMode(pRow, GetRowCount());
  m_pGrid->Populate();
}

// ---- Rows ----

int CTradeReportListAdapter::ListIndexOf(int nRow) const {
  return MapAdapterRowIndex(nRow, HasLegs() ? &m_display : nullptr, m_sortIndex,
                            static_cast<int>(m_rows.size()));
}

int CTradeReportListAdapter::LegOf(int nRow) const {
  if (!HasLegs() || nRow < 0 || nRow >= static_cast<int>(m_display.size())) return 0;
  return m_display[static_cast<std::size_t>(nRow)].first;
}

// Adds to the imported record what the pane knows: service, market and account. Without a pane the
// bare import counts as success. Clearing m_nActions for an unserved Hong Kong order also clears
// bit 0, which CellStep tests before it lets a row be ticked.
BOOL CTradeReportListAdapter::ImportAndComplete(COrder& order, const void* pRecord) {
  if (!ImportRecord(order, pRecord)) return FALSE;
  if (!m_pImpl) return TRUE;
  m_pImpl->FillOrderTSID(&order);
  m_pImpl->FillOrderMarket(&order);
  if (m_nMarket == kAdapterHK && !m_bMatch) {
    // An order of a market its own service does not serve cannot be acted on.
    const CTradeSvcSetting* pSetting = GetTradeSvcSetting(order.m_strServiceID);
    if (!pSetting || !pSetting->IsSupportedMarket(order.m_strExchange)) order.m_nActions = 0;
  }
  m_pImpl->FillOrderAccount(&order);
  return TRUE;
}

// Finds the record behind a grid row, fills the shared row object's order from it and returns a
// copy. A row out of range, without a record or without a row object gives a default result, so
// callers test bValid first.
CTradeReportRowOrder CTradeReportListAdapter::GetRowOrder(int nRow) {
  if (!m_pResult || nRow < 0 || nRow >= GetRowCount()) return {};
  const int index = ListIndexOf(nRow);
  if (index < 0) return {};
  const void* pRecord = RecordOf(m_rows[static_cast<std::size_t>(index)]);
  if (!pRecord) return {};
  auto* pRow = dynamic_cast<CStockTradeRec*>(m_pGrid->GetRecords()->GetVirtualRecord());
  COrder* pOrder = pRow ? pRow->GetOrder() : nullptr;
  if (!pOrder) return {};
  if (nRow == m_nCachedRow) return m_cached;
  // The shared order starts afresh for every row: nothing of the last row drawn stays.
  *pOrder = COrder();
  ImportAndComplete(*pOrder, pRecord);
  CTradeReportRowOrder row;
  row.bValid = TRUE;
  row.nLeg = LegOf(nRow);
  row.order = *pOrder;
  m_nCachedRow = nRow;
  m_cached = row;
  return row;
}

// Both legs of an order get the same number, its place in the sort order or, unsorted, in the row
// list. With m_sortIndex {1, 0}, a display row of index 1 gets number 0. Outside the rows the
// answer is -1 with legs, but 0 for a negative row without them.
int CTradeReportListAdapter::GetRowNumber(int nRow) {
  if (!HasLegs()) return nRow < 0 ? 0 : nRow;
  if (nRow < 0 || nRow >= static_cast<int>(m_display.size())) return -1;
  const int index = m_display[static_cast<std::size_t>(nRow)].second;
  if (m_sortIndex.empty()) return index;
  const auto it = std::find(m_sortIndex.begin(), m_sortIndex.end(), index);
  return it == m_sortIndex.end() ? -1 : static_cast<int>(it - m_sortIndex.begin());
}

BOOL CTradeReportListAdapter::IsRowChecked(int nRow) {
  if (m_bMatch || !m_pResult || nRow < 0 || nRow >= GetRowCount()) return FALSE;
  const int index = ListIndexOf(nRow);
  return index >= 0 && m_rows[static_cast<std::size_t>(index)].nCheck == 1;
}

// With bAll set, bBuy is the new tick for all rows that qualify; without it, bBuy picks the side
// to tick and the other side is unticked. So (1, 0) ticks buys and unticks sells, while (0, 1)
// clears both. Rows skipped below keep the tick they had, and the grid is not redrawn here.
void CTradeReportListAdapter::SetChecks(BYTE bBuy, BYTE bAll) {
  if (m_bMatch) return;
  const CTradeSvcSetting* pActive = m_nMarket == kAdapterHK && DealMgr()
                                        ? GetTradeSvcSetting(DealMgr()->GetActServiceTSID())
                                        : nullptr;
  for (Entry& entry : m_rows) {
    const void* pRecord = RecordOf(entry);
    if (!pRecord || !IsCancellable(pRecord)) continue;
    // Hong Kong rows are tested against the active service's markets; with no setting for that
    // service, no tick changes.
    if (m_nMarket == kAdapterHK) {
      COrder order;
      if (!pActive || !ImportRecord(order, pRecord) ||
          !pActive->IsSupportedMarket(order.m_strExchange))
        continue;
    }
    if (bAll)
      entry.nCheck = bBuy ? 1 : 0;
    else
      entry.nCheck = SideCodeOf(pRecord) == (bBuy ? 1 : 2) ? 1 : 0;
  }
}

// ---- Cells ----

int CTradeReportListAdapter::GetButtonCommand(int nColumn, int nButton, QuickButtonAction* pButton,
                                              const CTradeReportRowOrder& row) {
  if (m_bMatch || !row.bValid) return 0;
  int command = 0, image = 0;
  if (!GetOrderButtonCommand(m_nMarket, nColumn, nButton, row.order, &command, &image)) return 0;
  // A null pButton just asks whether the button has a command.
  if (pButton) {
    pButton->nActionID = command;
    pButton->nImageID = image;
  }
  return 1;
}

BOOL CTradeReportListAdapter::IsItemLinked(int nColumn, int nRow) {
  if (m_bMatch) return FALSE;
  const CTradeReportRowOrder row = GetRowOrder(nRow);
  return row.bValid && IsOrderItemLinked(m_nMarket, nColumn, row.order);
}

// Drawing and clicking share this path so that a click is judged by the same order state and
// button rules as the drawn cell. The return value is the command of the button hit, or 0 when
// there is none.
int CTradeReportListAdapter::CellStep(void* pNotify, bool bClick) {
  auto* pNm = static_cast<XTP_NM_REPORTRECORDITEM*>(pNotify);
  if (m_bMatch || !pNm || !pNm->pRow || !pNm->pItem || !pNm->pColumn) return 0;
  const int column = pNm->pColumn->GetItemIndex();
  const int nRow = pNm->pRow->GetIndex();
  const CTradeReportRowOrder row = GetRowOrder(nRow);
  if (!row.bValid) return 0;
  const bool cancellable = (row.order.m_nActions & 1) != 0;
  if (column == GetCheckColumn()) {
    if (!bClick) {
      // One row object serves all grid rows, so the item still carries the state of the row drawn
      // before; it is set both ways, not just switched on.
      pNm->pItem->SetEditable(cancellable);
      pNm->pItem->SetChecked(cancellable && IsRowChecked(nRow));
    } else if (cancellable && LegOf(nRow) == 0) {
      // The tick belongs to the order, not the display row: a click on the second leg is ignored,
      // and the first leg flips the entry that both legs read.
      const int index = ListIndexOf(nRow);
      if (index >= 0) m_rows[static_cast<std::size_t>(index)].nCheck ^= 1;
    }
    return 0;
  }
  if (!bClick) {
    if (auto* pText = dynamic_cast<CRecordItemVirtualText*>(pNm->pItem)) {
      if (column == GetOrderLinkColumn(m_nMarket))
        pText->SetUnderline(row.order.m_nStatusKind != 1);
      else if (m_nMarket == kAdapterFutOpt && column == 10)
        pText->SetUnderline(FALSE);
    }
  }
  if (column != GetOrderActionColumn(m_nMarket) && column != GetOrderDetailColumn(m_nMarket))
    return 0;
  CQuickButtonArray* pButtons = ButtonsOf(pNm->pItem);
  if (!pButtons) return 0;
  const bool valid =
      column != GetOrderActionColumn(m_nMarket) || COrderUtil::IsValidSymbol(row.order.m_strSymbol);
  QuickButtonAction* pHit = nullptr;
  for (int i = 0; i < pButtons->GetSize(); ++i) {
    QuickButtonAction* pButton = pButtons->GetAt(i);
    // GetButtonCommand writes the command and image for this order into the button, so nActionID
    // is current by the time a hit is read. A symbol that is not valid disables the action
    // column's buttons without asking.
    pButton->bEnabled = valid && GetButtonCommand(column, i, pButton, row) == 1 ? 1 : 0;
    // Only a live button answers a click: a dead one's command must not run on the order.
    if (pButton->bEnabled && pNm->pt.x >= pButton->rc.left && pNm->pt.x <= pButton->rc.right)
      pHit = pButton;
  }
  if (!pHit) return 0;
  // The notification's point is reused to hand the command back: x carries the action id in place
  // of the mouse position, so the hit test has to be finished by now.
  pNm->pt.x = pHit->nActionID;
  pNm->pt.y = 0;
  return pHit->nActionID;
}

void CTradeReportListAdapter::PrepareItem(void* pNotify, LPARAM) { CellStep(pNotify, false); }

int CTradeReportListAdapter::GetItemCommand(void* pNotify, LPARAM) {
  return CellStep(pNotify, true);
}

void CTradeReportListAdapter::OnRowDoubleClick(void* pNotify, LPARAM) {
  auto* pNm = static_cast<XTP_NM_REPORTRECORDITEM*>(pNotify);
  if (m_bMatch || !pNm || !pNm->pRow || !pNm->pItem) return;
  auto* pRecord = dynamic_cast<CStockTradeRec*>(pNm->pRow->GetRecord());
  if (!pRecord) return;
  const int nRow = pNm->pRow->GetIndex();
  // The link test has just imported this row, so the GetRowOrder call below is normally answered
  // from the cache.
  if (!IsItemLinked(pRecord->IndexOf(pNm->pItem), nRow)) return;
  const CTradeReportRowOrder row = GetRowOrder(nRow);
  CWnd* pOwner = m_pImpl ? m_pImpl->GetOwner() : nullptr;
  if (m_nMarket == kAdapterStock) {
    // The dialog gets its own copy of the order, since the shared one is overwritten as other rows
    // are drawn.
    CViewOrderDetailDlg dlg(new COrder(row.order), pOwner);
    qoDoModal(&dlg, 0, 1, 0);
  } else if (m_nMarket == kAdapterHK) {
    const std::string text =
        CStrUtil::LoadResourceString(IDS_ERROR_CODE) + ":" + row.order.m_strCode + "\n" +
        CStrUtil::LoadResourceString(IDS_ERROR_TEXT) + ":" + row.order.m_strCodeText;
    ShowMessageBox(pOwner, text.c_str(), kErrorBoxStyle);
  }
}

// ---- Sorting ----

int CTradeReportListAdapter::OnSortColumn(WPARAM wParam, LPARAM) {
  // The pane hands the clicked column to both adapters: only this grid's counts.
  auto* pColumn = reinterpret_cast<CXTPReportColumn*>(wParam);
  CXTPReportColumns* pColumns = m_pGrid->GetColumns();
  bool mine = false;
  for (int i = 0; pColumn && i < pColumns->GetCount(); ++i)
    mine = mine || pColumns->GetAt(i) == pColumn;
  if (!mine) return -1;
  // A column of this grid that cannot be sorted still answers 1, so it differs from a foreign
  // column's -1, and the earlier sort column stays. This method just records the choice; Resort
  // does the ordering.
  if (!pColumn->IsSortable()) return 1;
  const int column = pColumn->GetItemIndex();
  if (m_nMarket == kAdapterFutOpt) {
    const auto sorted =
        m_bMatch ? GetFutOptSortColumns(column, 7, 3) : GetFutOptSortColumns(column, 17, 4);
    m_nSortColumn = sorted.first;
    m_nSortColumn2 = sorted.second;
  } else {
    m_nSortColumn = column;
  }
  return 1;
}

TradeReportSortKey CTradeReportListAdapter::SortKeyOf(const COrder& order) const {
  auto key = [&](int column) {
    return m_bMatch ? GetMatchSortKey(m_nMarket, column, order)
                    : GetOrderSortKey(m_nMarket, column, order);
  };
  TradeReportSortKey sortKey;
  if (m_nMarket == kAdapterFutOpt) {
    sortKey.first = key(m_nSortColumn);
    sortKey.second = key(m_nSortColumn2);
    return sortKey;
  }
  sortKey.first = key(m_nSortColumn);
  // The pairs: the side (or nothing) orders equal keys of these columns.
  const int pairColumn = m_bMatch ? 3 : m_nMarket == kAdapterHK ? 5 : -1;
  // The test for a non-negative pair column matters for stock orders: they have no pair (-1), and
  // m_nSortColumn is also -1 before the first click, so the two would match. For matches, sorting
  // by column 3 adds the side as second key; column 4 leaves it at its default.
  if (m_nSortColumn == pairColumn && pairColumn >= 0) sortKey.second = key(-2);
  return sortKey;
}

// Rebuilds the sort order without moving m_rows, so ticks and record indexes stay put. Three rows
// with keys C, A, B sorted upward give m_sortIndex {1, 2, 0}. pNotify is tested for null and not
// read further.
void CTradeReportListAdapter::Resort(void* pNotify, LPARAM) {
  if (!pNotify) return;
  m_nCachedRow = -1;
  m_sort.clear();
  m_sortIndex.clear();
  bool complete = true;
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const void* pRecord = RecordOf(m_rows[i]);
    if (!pRecord) {
      complete = false;
      break;
    }
    COrder order;
    // The keys are taken from a completed order, the same form the cells are drawn from, so each
    // record is imported once per resort into a local order and the shared one is left alone.
    ImportAndComplete(order, pRecord);
    m_sort.emplace_back(SortKeyOf(order), static_cast<int>(i));
  }
  if (complete) OrderSortEntries(m_sort, GetReportSortDirection(m_pGrid->GetReportHeader()));
  for (const auto& entry : m_sort) m_sortIndex.push_back(entry.second);
  m_pGrid->Populate();
}

// ---- Pushed orders and matches ----

BOOL CTradeReportListAdapter::NoticeObjectAndAccount(const TRADE_NOTIFY_RECORD& notice,
                                                     ITSObject** ppObject,
                                                     NXP_ACCOUNT_INFO& info) const {
  *ppObject = nullptr;
  if (!m_pImpl) return FALSE;
  // The notice's fields may fill their arrays to the last character, so each is copied into a
  // zeroed buffer one longer, which guarantees the terminator.
  char service[sizeof notice.szServiceID + 1] = {};
  std::memcpy(service, notice.szServiceID, sizeof notice.szServiceID);
  char account[sizeof notice.szAccount + 1] = {};
  std::memcpy(account, notice.szAccount, sizeof notice.szAccount);
  ITSObject* pObject = m_pImpl->GetServiceObject(service);
  if (!pObject) return FALSE;
  if (!m_pImpl->BuildAccountRequest(pObject, &info, account, notice.nAccType)) {
    // On failure the reference is given back here and *ppObject stays null; on success the caller
    // has to release it.
    pObject->Release();
    return FALSE;
  }
  *ppObject = pObject;
  return TRUE;
}

// A record already known is updated in place and keeps its row and tick. *pIndex is the index in
// the result object, the number UntickIfDone expects, not a row number; it is left untouched when
// the merge fails.
BOOL CTradeReportListAdapter::MergeIntoRows(const void* pRecord, BOOL* pIsNew, int* pIndex) {
  if (pIsNew) *pIsNew = FALSE;
  if (!pRecord || !m_pResult) return FALSE;
  BOOL isNew = FALSE;
  const int index = m_pResult->MergeRecord(pRecord, &isNew);
  if (index < 0) return FALSE;
  m_nCachedRow = -1;
  if (isNew) {
    // The sort order still holds the indexes of before until the next resort; it is dropped so
    // that no row shows another's data.
    m_rows.insert(m_rows.begin(), Entry{0, index});
    // The insert at the front moves each older row one place down: a sort index of 0 would now
    // mean the new record instead of the row it was made for.
    m_sort.clear();
    m_sortIndex.clear();
    RebuildDisplayRows();
  }
  if (pIsNew) *pIsNew = isNew;
  if (pIndex) *pIndex = index;
  return TRUE;
}

void CTradeReportListAdapter::UntickIfDone(int nRecord) {
  // Rows are searched by record index because the two numberings drift apart: after one new order
  // joins three, record 3 is row 0 and record 0 is row 1. A record has one entry, so the search
  // ends at the first match.
  for (Entry& entry : m_rows) {
    if (entry.nRecord != nRecord) continue;
    const void* pRecord = RecordOf(entry);
    if (pRecord && !IsCancellable(pRecord)) entry.nCheck = 0;
    return;
  }
}

void CTradeReportListAdapter::ShowMergedRows() {
  // A new row object carries the new row count and drops the cached row; the scroll to the top
  // follows, where a newly merged record stands.
  InstallRows();
  m_pGrid->SetTopRow(0);
}
