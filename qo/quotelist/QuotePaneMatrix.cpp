// The quote list pane's group selector, the sort text of a linked pane, the numbering of the grid
// matrix with the focus moves between its grids, and the columns and widths the grids take.

#include <algorithm>
#include <cstdlib>

#include "qo/base/FontRef.h"
#include "qo/marketdata/StockMgrService.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/quote/QuoteFieldFormatter.h"
#include "qo/quotelist/QuoteListDetail.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolRecords.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/TextCase.h"

namespace {

constexpr UINT kUserListsText = 46001;
constexpr UINT kTradeListsText = 46004;
// Floor for the width of the dropped list; a wider item text raises it in FillGroupCombo.
constexpr int kMinDropWidth = 150;

// Gives null when there is no market data service, so callers test the manager before each use.
CQOSymbolListMgr* GroupListMgr() {
  IStockMgrService* service = quotelist::detail::Service();
  return service ? service->GetSymbolListMgr() : nullptr;
}

// Lists of these two types stand in the selector as one item per type; lists of other types are
// told apart by their group id as well.
bool IsWholeListType(int type) { return type == LIST_TYPE_USER || type == LIST_TYPE_TRADE; }

// A missing grid counts as one without symbols, so the focus searches can pass over it without a
// test of their own.
bool GridHasSymbolRows(const CQuoteListGridWnd* grid) { return grid && grid->HasSymbolRows(); }

// Reads a number up to the next separator and removes both; false without the separator.
bool TakeNumber(std::string& text, char separator, int& value) {
  // With "12,7" and a comma, value becomes 12 and text becomes "7". Without the separator both
  // stay as they were, which is why the callers set their own default on false.
  const size_t at = text.find(separator);
  if (at == std::string::npos) return false;
  value = std::atoi(text.substr(0, at).c_str());
  text.erase(0, at + 1);
  return true;
}

std::string Trim(const std::string& text) {
  // Text of nothing but blanks comes back empty, because there is then no first character to cut
  // from.
  const size_t a = text.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return std::string();
  const size_t b = text.find_last_not_of(" \t\r\n");
  return text.substr(a, b - a + 1);
}

}  // namespace

// ---- Group selector ----

void CQuotePaneWnd::LoadGroupNames() {
  // The map is cleared before the checks, so a pane without settings, selected groups or a manager
  // ends with no names instead of old ones. FillGroupCombo leaves out groups that have no name
  // here, so this has to run before it.
  m_groupNames.clear();
  CQuoteModeData* s = GetQuoteModeData();
  CQOSymbolListMgr* mgr = GroupListMgr();
  if (!s || s->GetSelectedGroups().empty() || !mgr) return;
  // These are the same two kinds that FillGroupCombo uses when it looks up a group's handle.
  // Should a key occur in both, the name from kind 3 replaces the one from kind 1.
  for (int kind : {1, 3}) {
    const int count = mgr->GetGroupCount(kind, nullptr);
    for (int i = 0; i < count; ++i) {
      GroupInfo info{};
      if (!mgr->GetGroupInfo(kind, nullptr, i, &info) || !info.szKey[0]) continue;
      // Keys are stored in upper case because FillGroupCombo looks them up in upper case; changing
      // one side alone would lose the names.
      m_groupNames[win::UpperAscii(info.szKey)] = info.szName;
    }
  }
}

// Rebuilds the selector from the selected groups and picks the item of the pane's current list.
// When no selected group matches the list, it also changes the list itself, so a call can do more
// than redraw the combo. FALSE means that nothing can be selected.
BOOL CQuotePaneWnd::FillGroupCombo() {
  CQuoteModeData* s = GetQuoteModeData();
  CQOSymbolListMgr* mgr = GroupListMgr();
  CListID* list = s ? GetModeListID(s, 0) : nullptr;
  if (!s || !list || !mgr || !m_cbGroup.GetSafeHwnd()) return FALSE;
  m_cbGroup.ResetContent();
  const std::vector<UINT>& selected = s->GetSelectedGroups();
  if (selected.empty()) return FALSE;
  std::string groupId, rest;
  // Only the part before the comma is compared with the group ids; the rest is not used here.
  SplitListText(list->GetID(), groupId, rest);
  m_bEmptyGroupSkipped = 0;
  // Two numberings are kept: current is a position among the selected groups, currentItem a
  // position in the combo. They part as soon as a group gets no item: with groups A, B, C, where B
  // is left out and C is current, current is 2 but currentItem is 1.
  int current = -1;
  int currentItem = -1;
  int skipped = 0;
  std::vector<std::string> items;
  std::vector<UINT> itemGroups;  // the group each item stands for
  const std::vector<UINT>& types = s->GetGroupTypes();
  const std::vector<std::string>& ids = s->GetGroupIDs();
  for (size_t k = 0; k < selected.size(); ++k) {
    const UINT g = selected[k];
    // The selection holds indexes into the settings' group types; one that points past them is
    // ignored.
    if (g >= types.size()) continue;
    const int type = static_cast<int>(types[g]);
    const std::string id = g < ids.size() ? ids[g] : std::string();
    std::string text;
    if (IsWholeListType(type)) {
      // The match is noted before the empty check, so current can name a group that gets no item.
      if (type == list->GetType()) current = static_cast<int>(k);
      if (mgr->GetQOSymbolListCount(type) < 1) {
        ++skipped;
        m_bEmptyGroupSkipped = 1;
        continue;
      }
      text = win::LoadStringText(type == LIST_TYPE_USER ? kUserListsText : kTradeListsText);
    } else {
      if (type == list->GetType() && win::EqualNoCase(id, groupId)) current = static_cast<int>(k);
      auto it = m_groupNames.find(win::UpperAscii(id));
      // A group without a loaded name is left out and, unlike an empty whole-list type, is not
      // counted in skipped.
      if (it == m_groupNames.end() || it->second.empty()) continue;
      text = it->second;
    }
    m_cbGroup.AddString(text.c_str());
    // The list's own group is selected where its item stands: groups left out or skipped after
    // it must not move the selection.
    if (current == static_cast<int>(k)) currentItem = static_cast<int>(items.size());
    items.push_back(text);
    // Must grow together with items, since the fallback below reads the group of the first item
    // from it.
    itemGroups.push_back(g);
  }
  // The combo is then left empty, and its width and enabled state are not touched.
  if (items.empty()) return FALSE;
  int selection = 0;
  if (current < 0) {
    // The list id names none of the groups: the first item's first list becomes the list (not
    // the first selected group's, which may have been skipped or left out).
    const UINT g = itemGroups[0];
    const int type = g < types.size() ? static_cast<int>(types[g]) : 0;
    std::string text;
    if (IsWholeListType(type)) {
      QOSymbolListInfo info{};
      if (mgr->GetQOSymbolListInfo(0, &info, type)) text = info.szName;
    } else {
      // Must agree with the kinds read in LoadGroupNames: 3 for special lists, 1 for the others.
      const int kind = type == LIST_TYPE_SPECIAL ? 3 : 1;
      const std::string id = g < ids.size() ? ids[g] : std::string();
      HSYMGROUP handle = nullptr;
      GroupInfo info{};
      // The group is asked for its first child only when it has one; otherwise text stays empty
      // and the list is left unchanged.
      if (mgr->GetGroupHandle(kind, id, &handle, 0) && mgr->GetGroupCount(kind, handle) > 0 &&
          mgr->GetGroupInfo(kind, handle, 0, &info))
        text = id + "," + info.szName;
    }
    // For a group the text has the form "group,child", which SplitListText takes apart again on
    // the next fill.
    if (!text.empty()) list->SetData(type, text, 1);
  } else {
    // currentItem is missing when the list's own group was recognised but got no item. The
    // position is then estimated from the selected groups less the skipped ones, and never falls
    // below 0.
    selection = currentItem >= 0 ? currentItem : std::max(0, current - skipped);
  }
  m_cbGroup.SetCurSel(selection);
  int widest = kMinDropWidth;
  {
    CClientDC dc(&m_cbGroup);
    // Texts 90 and 210 wide give 210; if all are narrower than 150, the floor of 150 stays.
    for (const std::string& text : items) widest = std::max(widest, dc.GetTextExtent(text).cx);
  }
  m_cbGroup.SetDroppedWidth(static_cast<UINT>(widest));
  // Either lock alone is enough to disable the selector.
  m_cbGroup.EnableWindow(!(s->GetLockSymbol() || s->GetLockGroup()));
  return TRUE;
}

// The index returned is the position among the selected groups, not the index into the group types
// or ids. It is set to -1 first, so a caller that ignores the result still sees "not found".
BOOL CQuotePaneWnd::FindGroupIndex(int nType, const std::string& groupId, int* pIndex) {
  if (pIndex) *pIndex = -1;
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return FALSE;
  const std::vector<UINT>& selected = s->GetSelectedGroups();
  for (size_t k = 0; k < selected.size(); ++k) {
    const UINT g = selected[k];
    if (g >= s->GetGroupTypes().size() || static_cast<int>(s->GetGroupTypes()[g]) != nType)
      continue;
    // User and trade lists match by type alone; for the other types the id must match too,
    // whatever its case.
    if (!IsWholeListType(nType) &&
        (g >= s->GetGroupIDs().size() || !win::EqualNoCase(s->GetGroupIDs()[g], groupId)))
      continue;
    if (pIndex) *pIndex = static_cast<int>(k);
    return TRUE;
  }
  return FALSE;
}

// Selections are compared in order, so {0, 2} and {2, 0} differ although they name the same
// groups.
BOOL CQuotePaneWnd::GroupSetsDiffer(CQuoteModeData& a, CQuoteModeData& b) {
  if (a.GetGroupIDs() != b.GetGroupIDs()) return TRUE;
  const std::vector<UINT>& sa = a.GetSelectedGroups();
  const std::vector<UINT>& sb = b.GetSelectedGroups();
  if (sa.size() != sb.size()) return TRUE;
  for (size_t i = 0; i < sa.size(); ++i) {
    if (sa[i] != sb[i]) return TRUE;
    // Equal selections still count as different when an entry points past the group ids.
    if (sa[i] >= a.GetGroupIDs().size()) return TRUE;
  }
  return FALSE;
}

void CQuotePaneWnd::SplitListText(const std::string& text, std::string& first, std::string& rest) {
  // Only the first comma splits: "AB,C,D" gives "AB" and "C,D". Text without a comma is all first
  // part, and rest is emptied so that no old value survives.
  const size_t at = text.find(',');
  if (at == std::string::npos) {
    first = text;
    rest.clear();
    return;
  }
  first = text.substr(0, at);
  rest = text.substr(at + 1);
}

// ---- Grid matrix ----

BOOL CQuotePaneWnd::FindNextGridWithRows(bool bForward, int* pGrid) {
  // Searches across the columns of a row, then down the rows, and stops at the end of the matrix
  // without wrapping round.
  if (pGrid) *pGrid = -1;
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || m_nFocusGrid < 0) return FALSE;
  const int rows = s->GetRow();
  const int cols = s->GetColumn();
  // Column-major positions here, whatever the settings' numbering.
  const int r0 = m_nFocusGrid % std::max(1, rows);
  const int c0 = m_nFocusGrid / std::max(1, rows);
  int r = r0, c = c0;
  if (bForward) {
    // With 2 rows and 3 columns, grid 4 is row 0, column 2. One step forward passes the last
    // column, so the search starts at row 1, column 0, which is grid 1.
    if (++c >= cols) {
      c = 0;
      if (++r >= rows) return FALSE;
    }
    // Only the first row starts at the stepped column; later rows start at their edge, which is
    // why from is reset.
    for (int row = r, from = c; row < rows; ++row, from = 0)
      for (int col = from; col < cols; ++col)
        if (GridHasSymbolRows(GetGrid(row + col * rows))) {
          if (pGrid) *pGrid = row + col * rows;
          return TRUE;
        }
  } else {
    if (--c < 0) {
      c = cols - 1;
      if (--r < 0) return FALSE;
    }
    for (int row = r, from = c; row >= 0; --row, from = cols - 1)
      for (int col = from; col >= 0; --col)
        if (GridHasSymbolRows(GetGrid(row + col * rows))) {
          if (pGrid) *pGrid = row + col * rows;
          return TRUE;
        }
  }
  return FALSE;
}

// Moves the focus row, not m_nFocusGrid. The search runs down a column and then into the next one,
// with grids numbered row by row.
void CQuotePaneWnd::MoveFocusToGrid(bool bForward) {
  CQuoteModeData* s = GetQuoteModeData();
  CQuoteListGridWnd* focus = GetGrid(m_nFocusGrid);
  if (!s || !focus) return;
  const int rows = s->GetRow();
  const int cols = std::max(1, s->GetColumn());
  // With 3 columns, grid 4 is row 1, column 1. In a matrix of 2 rows, the next grid forward is
  // then row 0 of column 2, grid 2.
  const int r0 = m_nFocusGrid / cols;
  const int c0 = m_nFocusGrid % cols;
  const int p = focus->GetVisibleRowCount();
  const int start = s->GetScreenStart();
  int found = -1;
  if (bForward) {
    int r = r0 + 1, c = c0;
    if (r >= rows) {
      r = 0;
      // Past the last column the method ends at once, without the sub-title step at its end.
      if (++c >= cols) return;
    }
    for (int col = c, from = r; col < cols && found < 0; ++col, from = 0)
      for (int row = from; row < rows; ++row)
        if (GridHasSymbolRows(GetGrid(col + row * cols))) {
          found = col + row * cols;
          break;
        }
    if (found >= 0 && found != m_nFocusGrid)
      m_nFocusRow = std::min(start + found * p, m_nRowCount - 1);
  } else {
    int r = r0 - 1, c = c0;
    if (r < 0) {
      r = rows - 1;
      if (--c < 0) return;
    }
    for (int col = c, from = r; col >= 0 && found < 0; --col, from = rows - 1)
      for (int row = from; row >= 0; --row)
        if (GridHasSymbolRows(GetGrid(col + row * cols))) {
          found = col + row * cols;
          break;
        }
    if (found >= 0 && found != m_nFocusGrid)
      m_nFocusRow = std::clamp(start + (found + 1) * p - 1, 0, std::max(0, m_nRowCount - 1));
  }
  // Runs even when no grid with symbols was found, and gets the direction of the move.
  SkipSubTitleFocus(bForward);
}

// Unlike the two searches above, this takes the plain neighbour without asking whether it has
// symbols, and it follows the settings' own numbering. The row and column are written only on
// success; -1 means the edge of the matrix.
int CQuotePaneWnd::GetNeighbourGrid(bool bForward, int* pRow, int* pColumn) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || m_nFocusGrid < 0 || s->GetRow() < 1 || s->GetColumn() < 1) return -1;
  const int rows = s->GetRow();
  const int cols = s->GetColumn();
  int r = 0, c = 0;
  if (s->GetRowMajorGrids()) {
    r = m_nFocusGrid / cols;
    c = m_nFocusGrid % cols;
  } else {
    r = m_nFocusGrid % rows;
    c = m_nFocusGrid / rows;
  }
  if (bForward) {
    if (++c >= cols) {
      c = 0;
      if (++r >= rows) return -1;
    }
  } else if (--c < 0) {
    c = cols - 1;
    if (--r < 0) return -1;
  }
  if (pRow) *pRow = r;
  if (pColumn) *pColumn = c;
  return s->GetGridIndex(r, c);
}

// ---- Sort text of a linked pane ----

BOOL CQuotePaneWnd::SortDiffers(int nState, int nField, const std::vector<UINT>& index) {
  // Without settings there is nothing to compare with, so the sort counts as different.
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return TRUE;
  return index != s->GetSortIdxInList() || nState != m_nSortState || nField != m_nSortField;
}

// Takes over the order, scroll position and active symbol sent by a linked pane.
// "sort:SYM,10,3,1;x:2,0,1" gives the symbol SYM, screen start 10, sort column 3, state 1 and the
// row ids 2, 0, 1.
void CQuotePaneWnd::OnSortText(const std::string& text) {
  CQuoteModeData* s = GetQuoteModeData();
  if (text.empty() || !s) return;
  std::string rest = text;
  for (size_t at; (at = rest.find("sort:")) != std::string::npos;) rest.erase(at, 5);
  std::string symbol;
  int screenStart = -1, sortColumn = -1, ascending = 0;
  // Without a semicolon the leading values keep their defaults, but an order after a colon is
  // still read.
  if (rest.find(';') != std::string::npos) {
    const size_t comma = rest.find(',');
    if (comma != std::string::npos) {
      symbol = rest.substr(0, comma);
      rest.erase(0, comma + 1);
    }
    // Each number is cut off the front as it is read, so the order of these steps must follow the
    // order in the text.
    if (!TakeNumber(rest, ',', screenStart)) screenStart = -1;
    if (!TakeNumber(rest, ',', sortColumn)) sortColumn = -1;
    if (!rest.empty()) {
      const size_t semi = rest.find(';');
      ascending = semi == std::string::npos ? 0 : std::atoi(rest.substr(0, semi).c_str());
    }
  }
  std::string indexText;
  std::vector<UINT> index;
  const size_t colon = rest.find(':');
  if (colon != std::string::npos) {
    indexText = Trim(rest.substr(colon + 1));
    for (size_t p = 0; p <= indexText.size();) {
      size_t c = indexText.find(',', p);
      if (c == std::string::npos) c = indexText.size();
      const std::string piece = indexText.substr(p, c - p);
      // An empty last piece is dropped, so "2,0,1," reads like "2,0,1"; an empty piece in the
      // middle reads as 0.
      if (!(c == indexText.size() && piece.empty()))
        index.push_back(static_cast<UINT>(std::atoi(piece.c_str())));
      p = c + 1;
    }
  }
  // An order equal to the present one ends here, so receiving the same text again does not rebuild
  // the grids.
  if (index.empty() || !SortDiffers(ascending, sortColumn, index)) return;
  // An order that does not fit the rows is refused whole: the sort state must match the rows.
  if (!IsRowOrder(index)) return;
  m_nSortState = ascending;
  m_nSortField = sortColumn;
  s->SetSort(sortColumn, ascending);
  s->SetScreenStart(screenStart);
  m_nPrevFocusRow = m_nFocusRow;
  ApplySortIndexText(indexText);
  if (!win::EqualNoCase(s->GetActiveSymbolID(), symbol)) s->SetSymbolID(symbol, TRUE, FALSE);
  FocusActiveSymbol();
  CRect rc;
  GetClientRect(&rc);
  // An empty client area leaves the focus grid as it is.
  if (!rc.IsRectEmpty()) m_nFocusGrid = GridOfFocusRow(GridAreaHeight());
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.SetScrollPos(s->GetScreenStart(), TRUE);
  m_bListChanged = 1;
  // The rows are handed out before the loop, so each grid is updated with the new order and the
  // new sort state together.
  PushRowsToGrids(s);
  for (int i = 0; i < static_cast<int>(m_grids.size()); ++i) {
    m_grids[static_cast<size_t>(i)]->SetSortState(m_nSortState);
    UpdateGrid(i);
  }
}

void CQuotePaneWnd::ApplySortIndexText(const std::string& text) {
  CQuoteModeData* s = GetQuoteModeData();
  if (text.empty() || !s) return;
  std::vector<UINT> items;
  for (size_t p = 0; p <= text.size();) {
    size_t c = text.find(',', p);
    if (c == std::string::npos) c = text.size();
    const std::string piece = text.substr(p, c - p);
    if (!(c == text.size() && piece.empty()))
      items.push_back(static_cast<UINT>(std::atoi(piece.c_str())));
    p = c + 1;
  }
  // Beyond refusing a bad order, this check keeps the lookup below in bounds: listRows has one
  // entry a row, and each accepted id is smaller than the row count.
  if (items.empty() || !IsRowOrder(items)) return;
  // The text names rows by their ids; each takes the list row of its id here, so that sub-title
  // rows (whose ids are not list rows) keep pointing at the symbols they stood beside.
  std::vector<UINT> listRows(m_rows.size(), 0);
  for (const CQuoteRowRef& row : m_rows)
    if (row.rowId >= 0 && static_cast<size_t>(row.rowId) < listRows.size())
      listRows[static_cast<size_t>(row.rowId)] = static_cast<UINT>(row.listRow);
  std::vector<UINT> idx(items.size());
  for (size_t i = 0; i < items.size(); ++i) idx[i] = listRows[items[i]];
  // Both forms are stored before RestoreSavedOrder is called: the row ids as received, and the
  // list rows they stand for.
  s->GetSortIdxInList() = items;
  s->GetSortIdx() = idx;
  RestoreSavedOrder();
}

BOOL CQuotePaneWnd::IsRowOrder(const std::vector<UINT>& ids) const {
  // Another pane's order fits only when it names every row once.
  if (ids.size() != m_rows.size()) return FALSE;
  std::vector<char> seen(ids.size(), 0);
  for (UINT id : ids) {
    // For three rows, 2, 0, 1 fits while 0, 0, 2 does not. A negative number in the text has
    // become a very large unsigned id and fails the range test.
    if (id >= ids.size() || seen[id]) return FALSE;
    seen[id] = 1;
  }
  return TRUE;
}

// ---- Columns ----

void CQuotePaneWnd::ApplyColumnsToGrids() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pTitle) return;
  const size_t n = static_cast<size_t>(m_pTitle->GetColumnCount() + (m_bShowMessageField ? 1 : 0));
  std::vector<UINT>& widths = s->GetColumnWidths();
  // A changed column count discards all widths, because the old ones no longer belong to the same
  // columns. Zero widths also make FitColumnWidthsToContent return early.
  if (widths.size() != n) widths.assign(n, 0);
  for (const auto& grid : m_grids) {
    grid->RemoveAllColumns();
    grid->SetupColumns(widths);
    grid->SetTitleRow(m_nTitleCycle);
    grid->SetFixedColumns(m_nFixedColumns);
    grid->SetLayoutMode(s->GetGridAlign());
    grid->SetScrollColumn(std::max(0, s->GetFirstCol()));
  }
  FitColumnWidths(TRUE);
  UpdateColumnButtons();
}

// Widens columns to the texts collected by the tracker and never narrows them: a width of 60
// becomes 75 for content of 75, but stays 60 for content of 50.
void CQuotePaneWnd::FitColumnWidthsToContent(CColumnTextTracker* pTracker) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!m_pStockList || !s || !m_pTitle || !pTracker || pTracker->m_texts.empty() || !m_pTextFont ||
      !m_pDigitFont || !GetSafeHwnd())
    return;
  std::vector<UINT>& widths = s->GetColumnWidths();
  const int titleColumns = m_pTitle->GetColumnCount();
  // The first and last title columns must already have a width; until then there is no layout to
  // widen.
  if (widths.empty() || widths[0] == 0 || titleColumns < 1 ||
      static_cast<int>(widths.size()) < titleColumns ||
      widths[static_cast<size_t>(titleColumns - 1)] == 0)
    return;
  const int n = titleColumns + (m_bShowMessageField ? 1 : 0);
  BOOL changed = FALSE;
  for (int i = 0; i < n; ++i) {
    int b = 0;
    if (i < titleColumns) {
      const int subRows = std::min(3, std::max(1, m_pTitle->GetSubRowCount()));
      for (int r = 0; r < subRows; ++r) {
        // A column holds up to three stacked fields, so it takes the widest header or value among
        // them.
        b = std::max(b, GetHeaderWidth(r, i));
        const int field = m_pTitle->GetFieldID(r, i);
        std::string text;
        if (field > 0 && pTracker->Lookup(field, text))
          b = std::max(b, MeasureFieldWidth(field, text, FALSE));
      }
      if (i == 0) {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(m_pTextFont->GetFont());
        b += dc.GetTextExtent(GetMessageHeaderMark()).cx;
        // The old font goes back before the device context is released, as GDI requires.
        dc.SelectObject(old);
      }
    } else {
      b = std::max(GetHeaderWidth(0, i), WidestPageMessage());
    }
    // Only the message column can be missing here, since at least one width for each title column
    // was checked above.
    if (i >= static_cast<int>(widths.size())) {
      widths.push_back(static_cast<UINT>(b));
      changed = TRUE;
    } else if (static_cast<UINT>(b) > widths[static_cast<size_t>(i)]) {
      widths[static_cast<size_t>(i)] = static_cast<UINT>(b);
      changed = TRUE;
    }
  }
  if (!changed) return;
  for (const auto& grid : m_grids) {
    // The grid's own column count also bounds the loop, so a grid with fewer columns is not asked
    // for one it lacks.
    for (int c = 0; c < n && c < grid->GetColumnCount(); ++c)
      grid->SetColumnWidth(c, static_cast<int>(widths[static_cast<size_t>(c)]), FALSE);
    grid->SetDirty();
    grid->Invalidate(FALSE);
  }
}
