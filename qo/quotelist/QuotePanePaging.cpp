// The quote list pane's row array with its sub-title rows, the focus row's moves around them,
// handing the rows to the grids, the partial-sort switch and paging across the grids.

#include <algorithm>

#include "qo/mode/ModeData.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qo/services/SysParam.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"

namespace {

// Keeps the symbols and the sub-title captions together in m_rows, moves the focus over the symbol
// rows of that array and passes it on to the grids. BuildRowsWithSubTitles has to run first, since
// the other steps index the array it fills, and a row's listRow tells a symbol from a caption.
// After a change of the partial sort, ApplyPartialSort restores the order, finds the active
// symbol, sorts and pushes the rows out again. Paging moves the screen start kept in the settings
// data and brings grids, scroll bar and subscription into line with it.
constexpr UINT kPartialSortTipOff = 40130;
constexpr UINT kPartialSortTipOn = 40131;

}  // namespace

// May be zero or negative in a very small window, which is why PageFocusAcrossGrids tests the
// height before using it.
int CQuotePaneWnd::GridAreaHeight() const {
  CRect rc;
  GetClientRect(&rc);
  return rc.Height() - GetCaptionHeight();
}

int CQuotePaneWnd::RowsPerGridNow() const { return RowsPerGrid(GridAreaHeight()); }

// Works in two passes: labels claim their positions first, then the symbols fill the free rows in
// list order. Labels at 0 and 3 with four symbols make six rows: captions at 0 and 3, symbols 0
// and 1 at 1 and 2, symbols 2 and 3 at 4 and 5.
void CQuotePaneWnd::BuildRowsWithSubTitles() {
  m_rows.clear();
  if (!m_pStockList) return;
  const std::vector<StockListLabel>& labels = m_pStockList->GetLabels();
  m_nSubTitleRows = static_cast<int>(labels.size());
  const int n = m_nSubTitleRows + m_pStockList->GetCount();
  m_rows.assign(static_cast<size_t>(n), CQuoteRowRef());
  for (size_t j = 0; j < labels.size(); ++j) {
    const int at = labels[j].position;
    // A position beyond the rows would stand for no row: the label is left out.
    if (at < 0 || at >= n) continue;
    CQuoteRowRef& row = m_rows[static_cast<size_t>(at)];
    // The added 1 matters: without it the first label would get 0, which is also the list row of
    // the first symbol.
    row.listRow = CQuoteRowRef::kSubTitleBase * static_cast<int>(j + 1);
    row.rowId = at;
    // The grids draw a sub-title row's caption from its second text; its first names it too.
    row.sortText = labels[j].text;
    row.symbolText = labels[j].text;
  }
  int k = 0;
  const int listCount = m_pStockList->GetCount();
  for (int i = 0; i < n && k < listCount; ++i) {
    CQuoteRowRef& row = m_rows[static_cast<size_t>(i)];
    if (row.IsSubTitle()) continue;
    row.rowId = i;
    row.listRow = k;
    row.symbolText = m_pStockList->GetSymbolID(k);
    ++k;
  }
  if (CQuoteModeData* s = GetQuoteModeData()) s->SetSubTitleCnt(m_nSubTitleRows);
}

// The stable sort leaves rows that compare equal in their present order. Sub-titles affect the
// comparison only when they are shown and the partial sort is on.
void CQuotePaneWnd::RestoreListOrder() {
  const CRowCompare compare{m_nSortState == 1, m_bShowSubTitle && m_bPartialSort ? 1 : 0};
  std::stable_sort(m_rows.begin(), m_rows.end(), compare);
}

// Returns the focus row itself when there is no symbol row in that direction; GetFocusEdges relies
// on this to recognise the first and last one. With captions at 0 and 3 of five rows, going down
// from 2 gives 4 and going up from 1 gives 1.
int CQuotePaneWnd::FindDataRow(bool bDown) const {
  const int listCount = m_pStockList ? m_pStockList->GetCount() : 0;
  auto valid = [&](int i) { return m_rows[static_cast<size_t>(i)].IsListRow(listCount); };
  // The smaller of both counts is the limit, because the check indexes m_rows directly.
  const int rows = std::min(m_nRowCount, static_cast<int>(m_rows.size()));
  if (bDown) {
    for (int i = m_nFocusRow + 1; i < rows; ++i)
      if (i >= 0 && valid(i)) return i;
  } else if (rows > 1) {
    for (int i = std::min(m_nFocusRow - 1, rows - 1); i >= 0; --i)
      if (valid(i)) return i;
  }
  return m_nFocusRow;
}

// Brings the focus into the row range first, then moves it off a row that holds no symbol,
// searching in the given direction.
void CQuotePaneWnd::ClampFocusRow(bool bDown) {
  if (m_rows.empty() || !m_pStockList || m_pStockList->GetCount() == 0) return;
  if (m_nFocusRow < 0) m_nFocusRow = 0;
  if (m_nFocusRow >= m_nRowCount) m_nFocusRow = m_nRowCount - 1;
  if (m_nFocusRow < 0 || m_nFocusRow >= static_cast<int>(m_rows.size())) return;
  if (!m_rows[static_cast<size_t>(m_nFocusRow)].IsListRow(m_pStockList->GetCount()))
    m_nFocusRow = FindDataRow(bDown);
}

void CQuotePaneWnd::SkipSubTitleFocus(bool bDown) {
  ClampFocusRow(bDown);
  if (m_nFocusRow >= 0 && m_nFocusRow < static_cast<int>(m_rows.size()) &&
      m_rows[static_cast<size_t>(m_nFocusRow)].IsSubTitle())
    ClampFocusRow(!bDown);
}

void CQuotePaneWnd::GetFocusEdges(bool& bFirst, bool& bLast) const {
  bFirst = FindDataRow(false) == m_nFocusRow;
  bLast = FindDataRow(true) == m_nFocusRow;
}

void CQuotePaneWnd::FocusActiveSymbol() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || s->GetActiveSymbolID().empty()) return;
  int row = -1;
  if (!FindSymbolRow(s->GetActiveSymbolID(), &row)) return;
  m_nPrevFocusRow = m_nFocusRow = row;
  // Derived from the new focus row, so it has to follow the assignment above.
  m_nFocusGrid = GridOfFocusRow(GridAreaHeight());
}

bool CQuotePaneWnd::CollectSubTitleRows(std::vector<int>& rows) const {
  rows.clear();
  for (size_t i = 0; i < m_rows.size(); ++i)
    if (m_rows[i].IsSubTitle()) rows.push_back(static_cast<int>(i));
  return !rows.empty();
}

void CQuotePaneWnd::PushRowsToGrids(CQuoteModeData* pSettings) {
  if (!pSettings) return;
  // The grids receive the whole array, captions included, but a count without them when they are
  // hidden: 42 rows with 2 captions are announced as 40.
  const int shown = m_nRowCount - (m_bShowSubTitle ? 0 : m_nSubTitleRows);
  for (const auto& grid : m_grids) {
    grid->SetRows(m_rows, shown);
    grid->SetTotalRows(shown);
    grid->SetShowCaptionRows(m_bShowSubTitle != 0);
  }
}

void CQuotePaneWnd::ApplyPartialSort(CQuoteModeData* pSettings) {
  if (m_btnPartialSort.GetSafeHwnd()) {
    m_toolTip.UpdateTipText(
        win::LoadStringText(m_bPartialSort ? kPartialSortTipOn : kPartialSortTipOff).c_str(),
        &m_btnPartialSort);
    m_btnPartialSort.SetCheck(m_bPartialSort ? 0 : 1);
  }
  // The grids are served last because SetRows hands over the rows in the order they have at that
  // moment.
  RestoreListOrder();
  FocusActiveSymbol();
  SortRowsLocally(m_nSortField);
  if (pSettings) PushRowsToGrids(pSettings);
}

// Scrolls by as many rows as the focus has run past the shown range, and only when the focus grid
// is the first or the last one.
void CQuotePaneWnd::PageFocusAcrossGrids(bool bDown) {
  CQuoteModeData* s = GetQuoteModeData();
  CQuoteListGridWnd* focus = GetGrid(m_nFocusGrid);
  if (!m_scrollBar.GetSafeHwnd() || !s || m_rows.empty() || !focus) return;
  const int grids = GetGridCount();
  const int a = s->GetScreenStart();
  // The last row on screen: a start of 0 with two grids of 20 rows gives 39. Moving down to row 41
  // then makes the distance 2 and the new start 2.
  const int b = a + focus->GetVisibleRowCount() * grids - 1;
  if (bDown ? b >= m_nRowCount - 1 : a <= 0) return;
  const bool first = m_nFocusGrid == 0;
  const bool last = m_nFocusGrid == grids - 1;
  if (!first && !last) return;
  int d = 0;
  if (last)
    d = m_nFocusRow - b;
  else
    d = bDown ? m_nFocusRow - b : a - m_nFocusRow;
  if (d <= 0) return;
  const int start = bDown ? a + d : a - d;
  s->SetScreenStart(start);
  const int height = GridAreaHeight();
  if (height > 0) m_nFocusGrid = GridOfFocusRow(height);
  for (int i = 0; i < static_cast<int>(m_grids.size()); ++i) UpdateGrid(i);
  m_scrollBar.SetScrollPos(start, TRUE);
  SubscribeVisibleRows(start, FALSE);
}

namespace {

bool ShowsSymbolRows(const CQuoteListGridWnd* grid) { return grid && grid->HasSymbolRows(); }

}  // namespace

// Without row-major grids, neighbours that show no symbol rows are skipped. If no target is found,
// the focus and both cursors stay as they are.
void CQuotePaneWnd::MoveFocusGrid(bool bNext) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || m_nFocusGrid < 0) return;
  int target = -1;
  if (s->GetRowMajorGrids()) {
    target = GridOfFocusRow(GridAreaHeight());
  } else {
    const int count = static_cast<int>(m_grids.size());
    for (int i = m_nFocusGrid + (bNext ? 1 : -1); i >= 0 && i < count; i += bNext ? 1 : -1)
      if (ShowsSymbolRows(GetGrid(i))) {
        target = i;
        break;
      }
  }
  CQuoteListGridWnd* to = GetGrid(target);
  if (!to) return;
  if (CQuoteListGridWnd* from = GetGrid(m_nFocusGrid)) {
    const int row = from->GetCursorRow();
    from->SetShowCursor(0);
    // Repainted after the cursor is switched off, so that the old grid loses its highlight.
    if (row >= 0) from->InvalidateRow(row, TRUE);
  }
  m_nFocusGrid = target;
  to->SetShowCursor(1);
  if (bNext) {
    to->SetCursorRow(0);
  } else {
    // The last grid may be only partly filled: 50 rows with a first row of 40 and room for 20
    // leave 10, so the cursor goes to row 9.
    const int shown = std::min(
        to->GetVisibleRowCount(),
        std::max(0, static_cast<int>(to->GetRows().size()) - std::max(0, to->GetFirstRow())));
    to->SetCursorRow(std::max(0, shown - 1));
  }
}

void CQuotePaneWnd::RefreshOnShow() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  // The flag is passed on before it is reset, so a changed list counts for one showing only.
  SubscribeVisibleRows(s->GetScreenStart(), !m_bListChanged);
  m_bListChanged = 0;
}

std::string CQuotePaneWnd::GetMessageHeaderMark() {
  CQuoteModeData* s = GetQuoteModeData();
  if (s && s->GetShowCursor()) return std::string();
  std::string mark;
  GetExpandMark(mark, this);
  return mark;
}

void CQuotePaneWnd::ApplyUpdateBackColor() {
  const int on = GetSysParam() ? GetSysParam()->GetShowDataUpdateBkClr() : 0;
  for (const auto& grid : m_grids) grid->SetOwnerValue(on);
}

bool CQuotePaneWnd::IsSpecialSymbol(const CStockKey* pKey) {
  return pKey && pKey->GetExchID() == 12 && pKey->GetSymbolType() == 16;
}

bool CQuotePaneWnd::IsAlertField(int nField) {
  // Relies on the field numbers between these two staying contiguous; a field inserted there would
  // count as an alert field.
  if (nField >= FIELD_ODD_BID && nField <= FIELD_ODD_VOLUME) return true;
  switch (nField) {
    case 832:
    case 842:
    case 847:
    case 848:
    case 849:
    case 851:
    case 852:
    case 857:
    case 860:
    case 861:
    case 862:
    case 863:
    case 864:
    case 873:
      return true;
    default:
      return false;
  }
}

// The comma closes each id, so results can be extended again: "A," and "B" give "A,B,".
std::string CQuotePaneWnd::AppendIdText(const std::string& text, const std::string& id) {
  return text + id + ",";
}

void CQuotePaneWnd::AddSymbolToTable(CStockTable& table, const std::string& symbol, int nValue) {
  if (symbol.empty()) return;
  table.Add(symbol.c_str(), nValue);
}
