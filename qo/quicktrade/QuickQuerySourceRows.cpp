// What the six query sources share: the full query, the kept answer, its rows, merges and sort.

#include <algorithm>
#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/quicktrade/QuickQuerySources.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/TradeRecord.h"
#include "qo/trade/TradeReportPaneRules.h"
#include "qoTrade/DealMgr.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "win/Wnd.h"

namespace {

const NXP_QUERYORDER_RECORD* OrderPart(const void* p) {
  // A futures order record begins with the stock order row.
  return static_cast<const NXP_QUERYORDER_RECORD*>(p);
}

// Query uses this to refuse an account whose type does not belong to the source's market. A market
// outside the three cases accepts no account, so its query ends before any request is made.
BOOL AcceptsKind(int nMarket, int nKind) {
  switch (nMarket) {
    case kAdapterStock:
      return TradeReportIsStockType(nKind);
    case kAdapterFutOpt:
      return TradeReportIsFutOptType(nKind);
    case kAdapterHK:
      return TradeReportIsHKType(nKind);
    default:
      return FALSE;
  }
}

// Without a deal manager the id is an empty string, so callers need no null test of their own.
std::string ActiveTSID() { return DealMgr() ? DealMgr()->GetActServiceTSID() : std::string(); }

}  // namespace

CQuickRecordSource::CQuickRecordSource(CQotReportCtrl* pGrid, IQuickQueryPane* pPane, int nMarket,
                                       BOOL bMatch)
    : CQuickQuerySource(pGrid, pPane, nMarket, bMatch) {}

// The kept answer is a counted reference owned by this source: OnQueryResult takes it and gives it
// back here or when the next answer arrives.
CQuickRecordSource::~CQuickRecordSource() {
  if (m_pResult) m_pResult->Release();
}

// ---- The full query and its answer ----

BOOL CQuickRecordSource::Query(BOOL bAutomatic) {
  // Sends the full query in this order: check the account, cancel a running request, get the
  // service object, build the new request in the pane's slot, add the account, send. FALSE means
  // nothing was sent; the rows on show are not touched here but in OnQueryResult.
  if (!m_pPane) return FALSE;
  NXP_ACCOUNT_RECORD account;
  std::memset(&account, 0, sizeof account);
  if (!m_pPane->GetQueryAccount(&account) || !AcceptsKind(m_nMarket, account.nAccType)) {
    std::memset(&account, 0, sizeof account);
    return FALSE;
  }
  std::memset(&account, 0, sizeof account);  // it may hold the trade password
  const int slot = m_bMatch ? kQuickMatchSlot : kQuickOrderSlot;
  ITSRequest** ppSlot = m_pPane->GetRequestSlot(slot);
  if (!ppSlot) return FALSE;
  // A request still running is cancelled before its slot is reused, so that its late answer is not
  // taken for that of the new query.
  if (*ppSlot && (*ppSlot)->IsBusy()) (*ppSlot)->Cancel();
  const std::string tsid = ActiveTSID();
  ITSObject* pObject = m_pPane->GetServiceObject(tsid);
  if (!pObject) return FALSE;
  const int kind = DateTradeKind();
  // A source whose DateTradeKind is -1 gets date 0 and sets its own date fields in MakeRequest.
  const int32_t date = kind >= 0 ? QuickQueryDate(tsid, kind) : 0;
  if (*ppSlot) (*ppSlot)->Release();
  *ppSlot = nullptr;
  // Success needs both a non-zero return and a filled slot, since the next step calls through the
  // slot.
  BOOL ok = MakeRequest(pObject, ppSlot, date, bAutomatic) && *ppSlot;
  if (ok) {
    NXP_ACCOUNT_INFO info{};
    ok = m_pPane->BuildAccountInfo(pObject, &info) && (*ppSlot)->AddAccInfo(&info) >= 0;
    std::memset(&info, 0, sizeof info);
  }
  pObject->Release();
  // A request that was made but got no account stays in the slot; the next Query releases it.
  if (!ok) return FALSE;
  // Kept for OnQueryResult, which decides by it whether the market's other panes are asked to
  // query too.
  m_bAutomatic = bAutomatic;
  return m_pPane->SendRequest(*ppSlot, slot);
}

// Replaces the kept answer with the one waiting in the request slot. An answer that fails the
// pane's check leaves the old rows in place; one that passes but cannot be read leaves the grid
// empty, because the old rows are already gone by then.
BOOL CQuickRecordSource::OnQueryResult() {
  if (!m_pPane) return FALSE;
  ITSRequest** ppSlot = m_pPane->GetRequestSlot(m_bMatch ? kQuickMatchSlot : kQuickOrderSlot);
  ITSResult* pAnswer = nullptr;
  if (!ppSlot || !*ppSlot || !m_pPane->CheckAnswer(*ppSlot, &pAnswer) || !pAnswer) return FALSE;
  if (m_pResult) m_pResult->Release();
  m_pResult = nullptr;
  m_sort.clear();
  m_rows.clear();
  m_legs.clear();
  // The grid is emptied before the new answer is read, so it cannot ask for rows whose records
  // were just released.
  m_pGrid->SetVirtualMode(nullptr, 0);
  m_pGrid->Populate();
  ITSResultRecords* pRecords = nullptr;
  const int read = ReadResult(pAnswer, &pRecords);
  pAnswer->Release();
  if (!read || !pRecords) {
    if (pRecords) pRecords->Release();
    return FALSE;
  }
  m_pResult = pRecords;
  // Only the user's own query asks the market's other panes: theirs are automatic, so two panes
  // never requery each other in a loop.
  if (!m_bAutomatic) m_pPane->PostRequery(QuickMarketNumber(m_nMarket));
  RebuildRows();
  InstallRows();
  return TRUE;
}

// ---- Rows ----

const void* CQuickRecordSource::RecordOf(const Row& row) const {
  // Rows hold an index and not a pointer, so each access goes through the kept answer; no answer
  // or index -1 gives null.
  return m_pResult && row.nRecord >= 0 ? m_pResult->GetRecord(row.nRecord) : nullptr;
}

// With 10 ordered, 4 matched and 6 remaining the order is open (4 + 0 != 10). With 4 matched and 6
// cancelled the sum is 10 and it is closed, whatever nQtyRemain says. The record must not be null.
bool CQuickRecordSource::IsOpenRecord(const void* pRecord) {
  const NXP_QUERYORDER_RECORD* p = OrderPart(pRecord);
  return p->nQtyMatched + p->nQtyCancelled != p->nQtyOriginal && p->nQtyRemain > 0;
}

bool CQuickRecordSource::PassesFilter(const void* pRecord) const {
  if (m_bMatch || !m_pPane || !m_pPane->IsOpenOrdersOnly()) return true;
  return IsOpenRecord(pRecord);
}

// The default place is the end, which keeps the order of the answer.
std::size_t CQuickRecordSource::PlaceOf(const void*) const { return m_rows.size(); }

// Builds new rows from the kept answer, so check marks and the sort are lost. PlaceOf sees the
// rows placed so far, which is why the records go in one at a time.
void CQuickRecordSource::RebuildRows() {
  m_rows.clear();
  m_sort.clear();
  if (m_pResult) {
    for (int i = 0; i < m_pResult->GetCount(); ++i) {
      const void* pRecord = m_pResult->GetRecord(i);
      if (!pRecord || !PassesFilter(pRecord)) continue;
      m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(PlaceOf(pRecord)), Row{0, i});
    }
  }
  RebuildLegs();
}

// Must run after each change of m_rows or m_sort, since both decide the leg index. With row 0
// single and row 1 two-leg, the unsorted legs are {0,0}, {0,1}, {1,1}: three grid rows. Sorted as
// 1, 0 they become {0,1}, {1,1}, {0,0}.
void CQuickRecordSource::RebuildLegs() {
  m_legs.clear();
  if (!HasLegs()) return;
  auto add = [this](int position) {
    m_legs.emplace_back(0, position);
    if (IsTwoLeg(RecordOf(m_rows[static_cast<std::size_t>(position)])))
      m_legs.emplace_back(1, position);
  };
  if (m_sort.empty()) {
    for (std::size_t i = 0; i < m_rows.size(); ++i) add(static_cast<int>(i));
  } else {
    for (const auto& entry : m_sort) add(entry.second);
  }
}

int CQuickRecordSource::GetRowCount() const {
  return HasLegs() ? static_cast<int>(m_legs.size()) : static_cast<int>(m_rows.size());
}

// One row record stands for the whole grid in virtual mode, and GetOrderAt fills its order for the
// row asked about. The count is handed over here, so a changed number of rows shows after this
// call.
void CQuickRecordSource::InstallRows() {
  CWnd* pPaneWnd = m_pPane ? m_pPane->GetPaneWnd() : nullptr;
  CXTPReportRecord* pRow = NewRowRecord(pPaneWnd ? pPaneWnd->GetSafeHwnd() : nullptr, new COrder);
  m_pGrid->SetVirtualMode(pRow, GetRowCount());
  m_pGrid->Populate();
}

// Maps a grid row to a place in m_rows, through m_legs for futures and options and otherwise
// through m_sort when it is filled. If the sort entries point to 2, 0, 1, grid row 0 gives
// position 2. A row out of range gives -1.
int CQuickRecordSource::PositionAt(int nRow, int* pLeg) const {
  if (pLeg) *pLeg = 0;
  if (nRow < 0) return -1;
  const int size = static_cast<int>(m_rows.size());
  if (HasLegs()) {
    if (nRow >= static_cast<int>(m_legs.size())) return -1;
    const auto& leg = m_legs[static_cast<std::size_t>(nRow)];
    if (pLeg) *pLeg = leg.first;
    return leg.second < size ? leg.second : -1;
  }
  int position = nRow;
  if (!m_sort.empty() && nRow < static_cast<int>(m_sort.size()))
    position = m_sort[static_cast<std::size_t>(nRow)].second;
  return position < size ? position : -1;
}

const void* CQuickRecordSource::RecordAt(int nRow, int* pLeg) const {
  const int position = PositionAt(nRow, pLeg);
  return position < 0 ? nullptr : RecordOf(m_rows[static_cast<std::size_t>(position)]);
}

// Gives the record index in the kept answer for each grid row, or -1 where the row does not
// resolve; a two-leg record appears twice.
std::vector<int> CQuickRecordSource::GetDisplayedRecords() const {
  std::vector<int> out;
  for (int row = 0; row < GetRowCount(); ++row) {
    const int position = PositionAt(row, nullptr);
    out.push_back(position < 0 ? -1 : m_rows[static_cast<std::size_t>(position)].nRecord);
  }
  return out;
}

// Gives the record's place in display order, not counting second legs. Sorted as 1, 0 with record
// 1 two-leg, grid rows 0 and 1 both give 0 and grid row 2 gives 1.
int CQuickRecordSource::GetRowPosition(int nRow) {
  if (!HasLegs()) return nRow;
  const int position = PositionAt(nRow, nullptr);
  if (position < 0 || m_sort.empty()) return position;
  const auto it = std::find_if(m_sort.begin(), m_sort.end(),
                               [position](const auto& e) { return e.second == position; });
  return it == m_sort.end() ? -1 : static_cast<int>(it - m_sort.begin());
}

BOOL CQuickRecordSource::ImportAndFix(COrder& order, const void* pRecord) const {
  if (!pRecord || !ImportRecord(order, pRecord)) return FALSE;
  if (m_pPane) {
    m_pPane->FillOrderTSID(&order);
    m_pPane->FillOrderMarket(&order);
    m_pPane->FillOrderAccount(&order);
  }
  return TRUE;
}

// Fills the order of the grid's virtual record and returns a copy of it. A row that does not
// resolve or import gives an empty order.
COrder CQuickRecordSource::GetOrderAt(int nRow) {
  const void* pRecord = RecordAt(nRow);
  if (!pRecord) return COrder();
  auto* pShared =
      m_pGrid ? dynamic_cast<CStockTradeRec*>(m_pGrid->GetRecords()->GetVirtualRecord()) : nullptr;
  // Stands in when the grid has no virtual record of the expected type, so the row can still be
  // read.
  COrder scratch;
  COrder* pOrder = pShared && pShared->GetOrder() ? pShared->GetOrder() : &scratch;
  // The shared order starts afresh: nothing of the row drawn before stays.
  *pOrder = COrder();
  if (!ImportAndFix(*pOrder, pRecord)) return COrder();
  if (m_nMarket == kAdapterHK && !m_bMatch) {
    // An order of a market the active service does not serve cannot be acted on.
    const CTradeSvcSetting* pSetting = GetTradeSvcSetting(ActiveTSID());
    if (!pSetting || !pSetting->IsSupportedMarket(pOrder->m_strExchange)) pOrder->m_nActions = 0;
  }
  return *pOrder;
}

// ---- Merges ----

void CQuickRecordSource::InsertTop(int nRecord) {
  m_rows.insert(m_rows.begin(), Row{0, nRecord});
  // The sort index held the positions of before: rows show in row order until the next sort.
  m_sort.clear();
  // The sort must be cleared first: RebuildLegs follows it while it has entries, and each old
  // position is now one too low.
  RebuildLegs();
}

// Puts one order into the kept answer, then brings the rows in line; the caller redraws the grid.
BOOL CQuickRecordSource::MergeOrderRecord(const void* pRecord) {
  if (!pRecord || !m_pResult) return FALSE;
  BOOL isNew = FALSE;
  const int index = m_pResult->MergeRecord(pRecord, &isNew);
  if (index < 0) return FALSE;
  const void* pMerged = m_pResult->GetRecord(index);
  if (!pMerged || !PassesFilter(pMerged)) return FALSE;
  const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                               [index](const Row& r) { return r.nRecord == index; });
  // An order can be known to the answer and still have no row, because the open filter left it out
  // earlier; it then goes on top like a new one.
  if (isNew || it == m_rows.end()) {
    InsertTop(index);
    return TRUE;
  }
  // A known order keeps its row; it loses its mark once it can no longer be cancelled.
  if (!(OrderPart(pMerged)->nActions & 1)) it->nCheck = 0;
  return TRUE;
}

// A match already known is updated in the kept answer and keeps its row, so the rows change for a
// new match alone.
void CQuickRecordSource::MergeMatchRecord(const void* pRecord) {
  if (!pRecord || !m_pResult) return;
  BOOL isNew = FALSE;
  const int index = m_pResult->MergeRecord(pRecord, &isNew);
  if (index >= 0 && isNew) InsertTop(index);
}

ITSObject* CQuickRecordSource::NoticeObject(const TRADE_NOTIFY_RECORD& notice,
                                            NXP_ACCOUNT_INFO* pInfo) const {
  if (!m_pPane) return nullptr;
  // The length is bounded by the field, since a full field may have no terminating zero.
  const std::string service(notice.szServiceID,
                            strnlen(notice.szServiceID, sizeof notice.szServiceID));
  const std::string account(notice.szAccount, strnlen(notice.szAccount, sizeof notice.szAccount));
  ITSObject* pObject = m_pPane->GetServiceObject(service);
  if (!pObject) return nullptr;
  if (!m_pPane->BuildNamedAccountInfo(pObject, pInfo, account, notice.nAccType)) {
    pObject->Release();
    return nullptr;
  }
  return pObject;
}

// Merges change the rows but not the grid, so the new count is installed here; the scroll brings
// the merged records on top into view.
void CQuickRecordSource::ShowRefreshedRows() {
  InstallRows();
  m_pGrid->SetTopRow(0);
}

// ---- Sorting ----

int CQuickRecordSource::SetSortColumn(CXTPReportColumn* pColumn) {
  if (!pColumn) return -1;
  if (!pColumn->IsSortable()) return 1;
  const int column = pColumn->GetItemIndex();
  if (HasLegs()) {
    // The last column that can be a key for futures and options; a column beyond it is stored as
    // -1.
    const int last = m_bMatch ? 7 : 17;
    m_nSortColumn = column >= 0 && column <= last ? column : -1;
  } else {
    m_nSortColumn = column;
  }
  return 1;
}

// Builds one {key, position} entry for each row and orders the entries, leaving m_rows and its
// check marks where they are.
void CQuickRecordSource::Sort(NMHDR*) {
  m_sort.clear();
  m_sort.reserve(m_rows.size());
  // The columns whose key is a pair with a second key.
  const int pairColumn = m_nMarket == kAdapterStock    ? (m_bMatch ? 3 : -1)
                         : m_nMarket == kAdapterFutOpt ? (m_bMatch ? 3 : 4)
                                                       : (m_bMatch ? 3 : 5);
  COrder scratch;
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    // The order is emptied for each row, so a field that an import leaves alone cannot carry over
    // into the next key.
    scratch = COrder();
    ImportAndFix(scratch, RecordOf(m_rows[i]));
    TradeReportSortKey key;
    key.first = GetQuickSortKey(m_nMarket, m_bMatch, m_nSortColumn, scratch);
    if (m_nSortColumn == pairColumn && m_nMarket != kAdapterHK)
      key.second = m_bMatch ? GetMatchSortKey(m_nMarket, -2, scratch)
                            : GetOrderSortKey(m_nMarket, -2, scratch);
    m_sort.emplace_back(std::move(key), static_cast<int>(i));
  }
  OrderSortEntries(m_sort, m_pGrid ? GetReportSortDirection(m_pGrid->GetReportHeader()) : 0);
  if (HasLegs()) {
    // Legs are derived from the sort, so they are rebuilt after the entries are in order and
    // before the grid draws.
    RebuildLegs();
    InstallRows();
  } else if (m_pGrid) {
    m_pGrid->Populate();
  }
}
