// The quote list pane's column sort: the three-state cycle of a header, the engine's background
// fetch of every row's quote with its progress dialog, the local sort and the saved row order.

#include <algorithm>

#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/document/qoDoc.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/ProgressDlg.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qo/quotelist/QuoteRowSort.h"
#include "qo/quote/QuoteFieldRules.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"

namespace {

// The program-wide state of the progress dialog.
constexpr int kDialogIdle = 888;
constexpr int kDialogShown = 666;
// Below this many items the engine is quick: no dialog, the sort waits for the finished notice.
constexpr int kDialogMinItems = 100;

// The option and warrant fields the symbol library computes against the row's spot.
bool IsOptionWarrantField(int nField) {
  return GetQuoteFieldRule(nField).sortRead == QuoteSortRead::OptWarrant;
}

}  // namespace

void CQuotePaneWnd::SortByField(int nField, bool bToggle) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pTitle || !m_pStockList) return;
  if (bToggle) {
    if (nField != m_nSortField) m_nSortState = 0;
    m_nSortState = (m_nSortState + 1) % 3;
  }
  m_nSortField = nField;
  std::string text;
  BuildIdsText(0, m_nRowCount, text);
  if (m_bSpotFields) text += BuildSpotIdsText(false);
  SortNowFlag() = 0;
  SortDialogState() = kDialogIdle;
  m_hBackProc = 0;
  // A request that starts nothing sends no progress: the rows are sorted on what is held.
  if (!StartBackProc(text, &m_hBackProc) || m_hBackProc == 0) {
    SortRowsLocally(m_nSortField);
    InvalidateGrids(FALSE);
  }
}

LRESULT CQuotePaneWnd::OnBackProcStatus(const void* pRecord) {
  const auto* r = static_cast<const BackProcStatusRecord*>(pRecord);
  if (!r || r->nRequestId != m_hBackProc || m_hBackProc == 0) return 0;
  if (r->nTotal >= kDialogMinItems) {
    if (r->nFinished && SortDialogState() == kDialogShown) {
      CloseProgressDialog();
      SortNowFlag() = 1;
    } else if (r->nFinished && SortDialogState() == kDialogIdle) {
      // Done before any dialog was needed (the engine held the quotes): no dialog would end it.
      SortNowFlag() = 1;
    } else if (SortDialogState() == kDialogIdle && !r->nFinished) {
      SortDialogState() = kDialogShown;
      // Notices that arrive while it runs come back into this handler.
      RunProgressDialog(r->nTotal);
    }
    if (m_pProgressDlg && m_pProgressDlg->GetTotal() == r->nTotal)
      m_pProgressDlg->SetProgress(r->nDone);
  } else if (r->nFinished) {
    SortNowFlag() = 1;
  }
  if (SortNowFlag()) {
    SortRowsLocally(m_nSortField);
    InvalidateGrids(FALSE);
    SortNowFlag() = 0;
  }
  return 1;
}

void CQuotePaneWnd::OnBackProcAbort(WPARAM wParam) {
  SortDialogState() = kDialogIdle;
  if (wParam == QO_PROGRESS_CANCELLED) {
    SortDialogState() = kDialogShown;
    m_nSortField = m_nLastSortField;
    m_nSortState = m_nSortState - 1 < 0 ? 2 : m_nSortState - 1;
    if (CQuoteModeData* s = GetQuoteModeData()) s->SetSort(m_nSortField, m_nSortState);
    AbortBackProc(m_hBackProc);
    InvalidateGrids(FALSE);
  } else if (wParam == QO_PROGRESS_FINISHED) {
    SortNowFlag() = 1;
  }
}

BOOL CQuotePaneWnd::ComputeSortKeys(int nField) {
  // Without any message the keys of the last sort stand.
  if (nField == kMessageField && m_messageMap.empty()) return FALSE;
  const int count = m_pStockList ? m_pStockList->GetCount() : 0;
  for (CQuoteRowRef& row : m_rows) {
    row.sortValue = FIELD_NO_VALUE;
    if (!row.IsListRow(count)) continue;
    const std::string id = m_pStockList->GetSymbolID(row.listRow);
    CStockKey* key = FindPoolKey(id);
    QuoteSortExtras extras;
    if (key) {
      extras.mapListedFields = IsListedStockOfKind(key);
      if ((nField == FIELD_ODD_PRICE_DIFF || nField == FIELD_QUOTE_PRICE_DIFF) && m_pFieldTable) {
        std::string text = "--";
        m_pFieldTable->GetFieldValue(row.listRow, nField, 1, text);
        extras.fieldTableText = text;
      } else if (IsOptionWarrantField(nField)) {
        std::string spot;
        key->GetSpotID(spot);
        extras.spotKey = spot.empty() ? nullptr : m_spotPool.GetPoolStockKey(spot);
        auto it = m_spotPrices.find(spot);
        if (it != m_spotPrices.end()) extras.spotValue = it->second;
      } else if (nField == FIELD_RELATED_SYMBOL || nField == FIELD_UNDERLYING_RATIO) {
        const int v =
            ComputeUnderlyingRatio(m_pUnderlyingList, m_underlyingKeys, key, extras.ratioText);
        extras.ratioValue = v == -2147483648 ? FIELD_NO_VALUE : v;
      } else if (nField == FIELD_KBAR) {
        extras.inKBarMap = m_kbarMap.count(row.listRow) > 0;
      } else if (nField == kMessageField) {
        auto it = m_messageMap.find(id);
        if (it != m_messageMap.end()) extras.messageText = it->second.text;
      }
    }
    quotesort::ComputeSortKey(nField, key, extras, row, &m_sortKeyCache);
  }
  return TRUE;
}

void CQuotePaneWnd::SortRowsLocally(int nField) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pTitle || !m_pStockList) return;
  m_nLastSortField = m_nSortField;
  m_nRowCount = static_cast<int>(m_rows.size());
  // Every row's quote, not just the subscribed window's: the order depends on all of them.
  std::string ids;
  BuildIdsText(0, m_nRowCount, ids);
  if (m_bShowMessageField)
    for (const std::string& alert : s->GetCheckedAlertIDs()) ids = AppendIdText(ids, alert);
  m_hKeyList = SubscribeKeys(ids);
  RebuildSpotPool(false);
  ReloadSpotPrices();
  ClearAlertMessages();
  RefreshKBarValues(false);
  RebuildReadPool(false);
  ComputeSortKeys(nField);
  const int focusId = m_nFocusRow >= 0 && m_nFocusRow < m_nRowCount
                          ? m_rows[static_cast<size_t>(m_nFocusRow)].rowId
                          : -1;
  RestoreListOrder();
  std::vector<UINT>& inList = s->GetSortIdxInList();
  std::vector<UINT>& idx = s->GetSortIdx();
  if (m_nSortState == 0) {
    inList.assign(m_rows.size(), 0);
    idx.assign(m_rows.size(), 0);
  } else {
    std::vector<int> subTitles;
    CollectSubTitleRows(subTitles);
    quotesort::SortSegments(m_rows, m_nSortState, quotesort::IsTextField(nField), subTitles);
    inList.resize(m_rows.size());
  }
  idx.resize(m_rows.size());
  SaveSortOrder();
  for (int i = 0; i < m_nRowCount; ++i)
    if (m_rows[static_cast<size_t>(i)].rowId == focusId) {
      m_nFocusRow = i;
      break;
    }
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  const int height = GridAreaHeight();
  const int page = RowsPerGrid(height) * GetGridCount();
  const int pageIndex = PageOfRow(m_nFocusRow, height);
  s->SetScreenStart(ClampScreenStart(page > 0 && pageIndex > 0 ? pageIndex * page : 0, height));
  m_nFocusGrid = GridOfFocusRow(height);
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.SetScrollPos(s->GetScreenStart(), TRUE);
  if (m_nSortState == 0) m_nSortField = -1;
  s->SetSort(m_nSortField, m_nSortState);
  SubscribeVisibleRows(s->GetScreenStart(), FALSE);
  PushRowsToGrids(s);
  for (int i = 0; i < static_cast<int>(m_grids.size()); ++i) {
    m_grids[static_cast<size_t>(i)]->SetSortState(m_nSortState);
    UpdateGrid(i);
  }
  MarkPageChanged(2);
}

void CQuotePaneWnd::SaveSortOrder() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  std::vector<UINT>& inList = s->GetSortIdxInList();
  std::vector<UINT>& idx = s->GetSortIdx();
  inList.resize(m_rows.size());
  idx.resize(m_rows.size());
  for (size_t i = 0; i < m_rows.size(); ++i) {
    inList[i] = static_cast<UINT>(m_rows[i].rowId);
    idx[i] = static_cast<UINT>(m_rows[i].listRow);
  }
}

void CQuotePaneWnd::RebuildRows(BOOL bRestoreSavedOrder) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pStockList) {
    // Nothing bound: no row may point into a list that is gone.
    m_rows.clear();
    m_nRowCount = 0;
    for (const auto& grid : m_grids) grid->ClearRows();
    return;
  }
  BuildRowsWithSubTitles();
  m_nRowCount = static_cast<int>(m_rows.size());
  m_sortKeyCache.Clear();
  m_rowBatch.Clear();
  if (bRestoreSavedOrder) ApplySavedSort();
  if (s->GetAscending() != 0) {
    FocusActiveSymbol();
    if (!bRestoreSavedOrder) SortRowsLocally(m_nSortField);
  } else {
    RestoreListOrder();
    FocusActiveSymbol();
  }
  PushRowsToGrids(s);
}

BOOL CQuotePaneWnd::ApplySavedSort() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return FALSE;
  const bool column =
      IsOnWarrantPage() || (s->GetSortColumn() >= 0 && TitleHasField(s->GetSortColumn(), TRUE));
  const size_t n = s->GetSortIdxInList().size();
  if (!column || n == 0 || s->GetSortIdx().size() != n || static_cast<int>(n) != m_nRowCount)
    return FALSE;
  // The saved order must name every row once, each with the list row it has now: a page file
  // that says otherwise (edited, or from an older list) would hide symbols or show some twice.
  const std::vector<UINT>& ids = s->GetSortIdxInList();
  const std::vector<UINT>& listRows = s->GetSortIdx();
  std::vector<char> seen(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const UINT id = ids[i];
    if (id >= n || seen[id] || static_cast<UINT>(m_rows[id].listRow) != listRows[i]) return FALSE;
    seen[id] = 1;
  }
  m_nSortField = s->GetSortColumn();
  m_nSortState = s->GetAscending();
  RestoreSavedOrder();
  PushRowsToGrids(s);
  for (const auto& grid : m_grids) grid->SetSortState(m_nSortState);
  return TRUE;
}

void CQuotePaneWnd::RestoreSavedOrder() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  const std::vector<UINT>& inList = s->GetSortIdxInList();
  const std::vector<UINT>& idx = s->GetSortIdx();
  const size_t n = std::min(inList.size(), idx.size());
  if (n == 0) return;
  // The texts come from the row of the same id, wherever the current order holds it.
  std::vector<CQuoteRowRef> old(m_rows.size());
  for (CQuoteRowRef& row : m_rows)
    if (row.rowId >= 0 && static_cast<size_t>(row.rowId) < old.size())
      old[static_cast<size_t>(row.rowId)] = std::move(row);
  m_rows.assign(n, CQuoteRowRef());
  for (size_t i = 0; i < n; ++i) {
    CQuoteRowRef& row = m_rows[i];
    if (inList[i] < old.size()) row = old[inList[i]];
    row.rowId = static_cast<int>(inList[i]);
    row.listRow = static_cast<int>(idx[i]);
  }
  m_nRowCount = static_cast<int>(m_rows.size());
}

int CQuotePaneWnd::RestoreFocusRow() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pStockList) return 0;
  std::string symbol;
  s->GetSymbolID(symbol);
  int row = -1;
  // Without a stored symbol the focus stays; only a symbol the rows lack resets it.
  if (!symbol.empty()) {
    if (FindSymbolRow(symbol, &row)) {
      const bool up = row < m_nFocusRow;
      m_nFocusRow = m_nPrevFocusRow = row;
      SkipSubTitleFocus(!up);
    } else {
      m_nFocusRow = m_nPrevFocusRow = m_nFocusGrid = 0;
      SkipSubTitleFocus(true);
      std::string focused;
      if (GetSymbolText(&focused) && !focused.empty())
        s->SetSymbolID(focused, TRUE, FALSE);
      else
        s->ClearSymbolID();
      s->SetScreenStart(0);
    }
  }
  s->SetScreenStart(ClampScreenStart(s->GetScreenStart(), GridAreaHeight()));
  return s->GetScreenStart();
}

BOOL CQuotePaneWnd::IsOnWarrantPage() {
  CPageViewWnd* view = GetPageViewWnd();
  CPageItem* page = view ? view->GetActivePage() : nullptr;
  return page && page->IsWarrantPage();
}

// ---- Outside services ----

int CQuotePaneWnd::StartBackProc(const std::string& ids, int* pHandle) {
  return MVBackProcAllItems(ids.c_str(), pHandle);
}

void CQuotePaneWnd::AbortBackProc(int nHandle) {
  if (nHandle) MVBackProcAbort(nHandle);
}

void CQuotePaneWnd::RunProgressDialog(int nTotal) {
  // The dialog takes its total when it is made: one per request.
  m_pProgressDlg = std::make_unique<CProgressDlg>(nTotal, this);
  m_pProgressDlg->DoModal();
}

void CQuotePaneWnd::CloseProgressDialog() {
  if (m_pProgressDlg && m_pProgressDlg->GetSafeHwnd()) m_pProgressDlg->EndDialog(IDOK);
}

BOOL CQuotePaneWnd::IsActivePaneFrame() {
  CPaneFrame* frame = GetPaneFrame();
  return frame && frame->IsActivePane();
}

void CQuotePaneWnd::MarkPageChanged(int nKind) { MarkPageModified(nKind); }
