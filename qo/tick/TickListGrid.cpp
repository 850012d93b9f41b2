/*
 * Shows a list of symbols as a grid of quote fields, with sorting by header click, a cursor row,
 * and mouse actions that pass a symbol or price on to the pane or main frame. Three numberings
 * meet here: a visible row plus m_nTopRow gives a position, and ItemAtPosition turns the position
 * into an item, the index shared by m_arrSymbolIds and the field table. Sorting reorders only
 * m_sortRecords, so the ids and the table stay in the owner's order. Fonts, page type and the
 * saved sort come from the parent window's mode data, and scrolling is requested from the parent
 * by messages.
 */
#include "qo/tick/TickListGrid.h"

#include <algorithm>
#include <cstdlib>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/SymbolDisplayField.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/mode/ModeData.h"
#include "qo/quote/SymbolGridParts.h"
#include "qo/quote/QuoteCellText.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/services/SysParam.h"
#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickHtmlSinkBaseWnd.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "win/Codec.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

// Resource number of the first title in a set, indexed by the set; the following columns take the
// following numbers.
constexpr UINT kFirstTitle[] = {0, 40401, 40421, 40382};
constexpr int kSlotGridBack = 20;
constexpr int kSlotRawId = 21;
constexpr int kSlotHeaderBack = 50;
constexpr int kSlotHeaderHot = 51;
constexpr int kSlotHeaderLight = 52;
constexpr int kSlotHeaderDark = 53;
constexpr int kSlotHeaderHotLight = 54;
constexpr int kSlotHeaderHotDark = 55;
constexpr int kSlotHeaderText = 56;
constexpr int kSlotRowEven = 58;
constexpr int kSlotRowOdd = 59;
constexpr int kSlotCursor = 57;

bool IsTextField(int nField) { return nField == FIELD_SYMBOL_NAME || nField == FIELD_SYMBOL_ID; }

// The grid lines of the system settings (GridLineType: 1 rows and columns, 2 columns only).
const COLORREF kGridLineColour = RGB(0x77, 0x78, 0x7B);
// Without system settings the answer is 0, which draws no lines.
int GridLineType() {
  CSysParam* params = GetSysParam();
  return params ? params->GetGridLineType() : 0;
}

}  // namespace

CTickListGrid::CTickListGrid() = default;
// A grid destroyed without its window's destruction must not stay a clock listener.
CTickListGrid::~CTickListGrid() { RegisterClock(FALSE); }

int CTickListGrid::Create(CWnd* pParent, const RECT& rect, UINT nID, int nColumns) {
  if (!CColumnGridWnd::Create(pParent, rect, nID)) return -1;
  SetResizeAllowed(FALSE);
  // The sort records are indexed per column below kSortColumns, so the column count is capped
  // there. The field list gets its size here, and SetColumnField ignores columns beyond it, hence
  // also calls made before Create.
  m_nColumnsAsked = std::clamp(nColumns, 0, kSortColumns);
  m_arrFieldIds.assign(static_cast<size_t>(m_nColumnsAsked), 0);
  // No column scrolls sideways.
  SetFixedColumnCount(m_nColumnsAsked);
  // A scroll column past the last one leaves nothing to scroll.
  SetScrollColumn(m_nColumnsAsked + 1);
  EnableToolTips(TRUE);
  EnableClockUpdates(TRUE);
  return 0;
}

// Only stores the count; repainting and moving the top row are left to the caller.
BOOL CTickListGrid::SetRowCount(int n) {
  if (n < 0) return FALSE;
  m_nRowCount = n;
  return TRUE;
}

void CTickListGrid::SetFieldTable(CQuoteFieldTable* pTable, int nGridId, BOOL bRebuild) {
  m_pFieldTable = pTable;
  m_nGridId = nGridId;
  // The old records refer to rows of the former table. Until they are rebuilt, ItemAtPosition
  // returns the position itself, so the list appears in the owner's order.
  m_sortRecords.clear();
  if (bRebuild) Resort();
}

void CTickListGrid::SetColumnField(int nColumn, int nField) {
  if (nColumn >= 0 && nColumn < static_cast<int>(m_arrFieldIds.size()))
    m_arrFieldIds[static_cast<size_t>(nColumn)] = nField;
}

int CTickListGrid::GetColumnField(int nColumn) const {
  return nColumn >= 0 && nColumn < static_cast<int>(m_arrFieldIds.size())
             ? m_arrFieldIds[static_cast<size_t>(nColumn)]
             : 0;
}

// Stores the width without a new layout; RecalcLayout later treats a width of 0 as a dropped
// column.
void CTickListGrid::SetRawColumnWidth(int nColumn, int nWidth) {
  if (nColumn >= 0 && nColumn < m_nColumnCount) ColumnAt(nColumn).width = nWidth;
}

BOOL CTickListGrid::LoadColumnTitles(const std::vector<UINT>& widths, int nSet) {
  RemoveAllColumns();
  for (size_t k = 0; k < widths.size(); ++k) {
    std::string title;
    // For a set that starts at 40401, the third column (k = 2) gets string 40403. A set outside
    // the range leaves the titles empty.
    if (nSet >= kTitlesDerived && nSet <= kTitlesWarrant)
      title = win::LoadStringText(kFirstTitle[nSet] + static_cast<UINT>(k));
    if (AddColumn(title, static_cast<int>(widths[k]), TRUE) < 0) return FALSE;
  }
  return TRUE;
}

// Measures with the figures' font, in pixels; 0 means that there is no font or window to measure
// with yet.
int CTickListGrid::CalcColumnWidth(int nField, const std::string& text) {
  CFontRef* font = OwnerFont(1);
  if (!font || !GetSafeHwnd()) return 0;
  CClientDC dc(this);
  auto width = [&](const std::string& s) {
    CSize size;
    font->GetTextExtent(size, &dc, s);
    return static_cast<int>(size.cx);
  };
  const int w0 = width("0");
  switch (nField) {
    case FIELD_SYMBOL_NAME: {
      // Room for the expand mark before the name, and for the alert mark after it while an
      // alert manager is there.
      std::string mark;
      GetExpandMark(mark, this);
      // With a text of 60 pixels, a mark of 10 and a digit of 7, the width is 77, or 105 while an
      // alert manager exists.
      return width(text) + (mark.empty() ? 0 : width(mark)) + w0 +
             (GetIVexaSymbolAlertMgr() ? 4 * w0 : 0);
    }
    case FIELD_TIME:
      // A fixed pattern instead of the text, so the column keeps its width as the time changes.
      return width("00:00:000");
    case FIELD_LAST_PRICE:
    case FIELD_CHANGE:
      return width(text) + 2 * w0;
    case FIELD_TICK_VOLUME:
    case FIELD_TOTAL_VOLUME:
    case FIELD_LIST_SPACER:
      return width(text) + w0;
    case FIELD_CHANGE_RATIO:
      return width(text) + static_cast<int>(0.8 * w0);
    default:
      // The warrant figures and other fields: the text and a digit's margin.
      return text.empty() ? 0 : width(text) + w0;
  }
}

// ---- Rows ----

BOOL CTickListGrid::SetTopRow(int nTop) {
  // The marks are hidden while the old top row still applies, before the rows move.
  if (UsesSymbolAlerts()) HideSymbolAlertMarks();
  // The cursor row counts from the top row and is not adjusted here, nor is the selected item;
  // both are up to the caller.
  m_nTopRow = nTop;
  ClearVisibleHighlights();
  if (GetSafeHwnd()) {
    RECT header;
    GetHeaderRect(header);
    CRect client;
    GetClientRect(&client);
    // Only the area below the header is repainted, since the titles do not scroll.
    CRect area(header.left, header.bottom, header.right, client.bottom);
    InvalidateRect(&area, TRUE);
  }
  return TRUE;
}

// With records for items 2, 0, 1, position 0 gives item 2. Outside the records the answer is -1,
// but without records the position comes back unchecked, so callers that index m_arrSymbolIds must
// test the range themselves.
int CTickListGrid::ItemAtPosition(int nPosition) const {
  if (!m_sortRecords.empty()) {
    if (nPosition < 0 || nPosition >= static_cast<int>(m_sortRecords.size())) return -1;
    return m_sortRecords[static_cast<size_t>(nPosition)].nItem;
  }
  return nPosition;
}

// Takes a visible row, not a position. The cursor moves there in any case, while the selected item
// changes only if a symbol stands at that position.
BOOL CTickListGrid::SetCurSel(int nRow) {
  const int old = m_nCursorRow;
  m_nCursorRow = nRow;
  const int position = m_nTopRow + nRow;
  if (position >= 0 && position < static_cast<int>(m_arrSymbolIds.size())) {
    const int item = ItemAtPosition(position);
    if (item >= 0) m_nSelectedItem = item;
  }
  if (GetSafeHwnd()) {
    InvalidateRow(old, FALSE);
    InvalidateRow(nRow, FALSE);
  }
  return TRUE;
}

// FALSE means that the cursor is already on the top row and stays there. The selection has still
// moved to the item above, if there is one, so the caller only has to scroll.
BOOL CTickListGrid::MoveCursorUp() {
  if (m_nCursorRow - 1 < 0) {
    const int above = m_nTopRow - 1;
    if (above >= 0) {
      const int item = ItemAtPosition(above);
      if (item >= 0) m_nSelectedItem = item;
    }
    return FALSE;
  }
  // The row is invalidated before and after the move, so that both the old and the new cursor row
  // are redrawn.
  InvalidateRow(m_nCursorRow, FALSE);
  --m_nCursorRow;
  const int item = ItemAtPosition(m_nTopRow + m_nCursorRow);
  if (item >= 0) m_nSelectedItem = item;
  InvalidateRow(m_nCursorRow, FALSE);
  return TRUE;
}

BOOL CTickListGrid::MoveCursorDown() {
  const int visible = GetVisibleRowCount();
  // With 10 visible rows, top row 5, cursor row 9 and 30 rows, the cursor cannot go lower:
  // position 15 becomes the selection and FALSE is returned. On the last row of the list the
  // selection does not change.
  if (m_nCursorRow + 1 >= visible || m_nTopRow + m_nCursorRow + 1 >= m_nRowCount) {
    InvalidateRow(m_nCursorRow, FALSE);
    const int below = m_nTopRow + m_nCursorRow + 1;
    if (below < m_nRowCount) {
      const int item = ItemAtPosition(below);
      if (item >= 0) m_nSelectedItem = item;
    }
    return FALSE;
  }
  InvalidateRow(m_nCursorRow, FALSE);
  ++m_nCursorRow;
  const int item = ItemAtPosition(m_nTopRow + m_nCursorRow);
  if (item >= 0) m_nSelectedItem = item;
  InvalidateRow(m_nCursorRow, FALSE);
  return TRUE;
}

// Answers from the sorted order alone. Without records, or outside them, it gives 0, which is also
// the number of the first item, whereas ItemAtPosition would give the position or -1.
int CTickListGrid::GetItemAtRow(int nPosition) const {
  if (m_sortRecords.empty()) return 0;
  if (nPosition < 0 || nPosition >= static_cast<int>(m_sortRecords.size())) return 0;
  return m_sortRecords[static_cast<size_t>(nPosition)].nItem;
}

// Finds the visible row that shows the item; FALSE also covers an item scrolled out of view, which
// needs no repaint.
BOOL CTickListGrid::RedrawRow(int nItem) {
  if (!m_pFieldTable || !GetSafeHwnd()) return FALSE;
  const int visible = GetVisibleRowCount();
  for (int r = 0; r < visible; ++r) {
    const int position = m_nTopRow + r;
    if (position >= m_nRowCount) break;
    if (ItemAtPosition(position) != nItem) continue;
    InvalidateRow(r, TRUE);
    return TRUE;
  }
  return FALSE;
}

// ---- Sorting ----

void CTickListGrid::BuildSortRecords() {
  // Leaves existing records as they are when there is no table, no row or no column to build from.
  if (!m_pFieldTable || m_pFieldTable->GetRowCount() < 1 || m_arrFieldIds.empty()) return;
  const int items = m_pFieldTable->GetRowCount();
  // Starts again in the owner's order, one record per table row, so no earlier sort carries over.
  m_sortRecords.assign(static_cast<size_t>(items), ListGridSortRecord{});
  const int columns = std::min<int>(kSortColumns, static_cast<int>(m_arrFieldIds.size()));
  for (int c = 0; c < items; ++c) {
    ListGridSortRecord& r = m_sortRecords[static_cast<size_t>(c)];
    r.nItem = c;
    CStockKey* key = m_pStockKeyPool && c < static_cast<int>(m_arrSymbolIds.size())
                         ? m_pStockKeyPool->GetPoolStockKey(m_arrSymbolIds[static_cast<size_t>(c)])
                         : nullptr;
    // A symbol without a key in the pool still gets a record, with default values, so the number
    // of positions matches the table.
    if (key) FillSortColumns(r, c, key, columns);
  }
}

void CTickListGrid::FillSortColumns(ListGridSortRecord& r, int nTableRow, const CStockKey* pKey,
                                    int nColumns) const {
  // Volumes and amounts at the symbol's own unit, so that lists mixing lot sizes sort right.
  const int scale = GetPriceScale(pKey);
  for (int k = 0; k < nColumns; ++k) {
    const int field = m_arrFieldIds[static_cast<size_t>(k)];
    std::string text;
    // One call yields both forms of the field: the number for numeric sorting and the text for
    // names and prices.
    const double value = m_pFieldTable->GetFieldValue(nTableRow, field, scale, text);
    r.fields[static_cast<size_t>(k)] = field;
    r.values[static_cast<size_t>(k)] = SortValueOf(pKey, field, value, text);
    r.texts[static_cast<size_t>(k)] = text;
  }
}

// Gives the number a field is sorted by. It differs from the table's value for the volumes of
// emerging symbols, for prices read from their text, and for the spacer field.
double CTickListGrid::SortValueOf(const CStockKey* pKey, int nField, double tableValue,
                                  const std::string& text) {
  if (pKey && pKey->GetSymbolType() == SYMBOL_TYPE_EMERGING &&
      (nField == FIELD_TOTAL_VOLUME || nField == FIELD_TICK_VOLUME)) {
    const int32_t whole = pKey->GetField(nField);
    const int32_t fraction = pKey->GetField(
        nField == FIELD_TOTAL_VOLUME ? FIELD_TOTAL_VOLUME_FRACTION : FIELD_ODD_VOLUME);
    const int32_t unit = GetSymbolDisplayField(pKey);
    // A missing part makes the whole volume count as missing; the test for 0 also guards the
    // division below.
    if (whole == FIELD_NO_VALUE || fraction == FIELD_NO_VALUE || unit == FIELD_NO_VALUE ||
        unit == 0)
      return static_cast<double>(FIELD_NO_VALUE);
    const double d = unit;
    // With 3 whole units, a fraction of 250 and a unit of 1000, this gives 3250 / 1000 = 3.25.
    return (static_cast<double>(whole) * d + fraction) / d;
  }
  if (nField == FIELD_LAST_PRICE || nField == FIELD_STOCK_VALUE) {
    std::string digits;
    // atof stops at a comma, so "1,234.50" would count as 1; without commas it is 1234.5. An empty
    // text gives 0.
    for (char ch : text)
      if (ch != ',') digits += ch;
    return std::atof(digits.c_str());
  }
  if (nField == FIELD_LIST_SPACER) return tableValue > 0 ? tableValue : 0;
  return tableValue;
}

// State 1 puts the greater value first, state 2 the smaller, and any other state keeps the order
// of the items. A column out of range makes all records equal, which leaves a stable sort without
// effect.
bool CTickListGrid::CompareSortRecords(const ListGridSortRecord& a, const ListGridSortRecord& b,
                                       int nColumn, bool bNumeric, int nState) {
  if (nColumn < 0 || nColumn >= kSortColumns) return false;
  const size_t k = static_cast<size_t>(nColumn);
  if (nState == 1 || nState == 2) {
    int order = 0;  // > 0: a is greater
    if (bNumeric)
      order = a.values[k] > b.values[k] ? 1 : a.values[k] < b.values[k] ? -1 : 0;
    else  // the names in the order of their Big5 bytes, as the multi-byte comparison has them
      order = win::Utf8ToBig5(a.texts[k]).compare(win::Utf8ToBig5(b.texts[k]));
    if (order != 0) return nState == 1 ? order > 0 : order < 0;
  }
  // Ties and the unsorted state keep the owner's order.
  return a.nItem < b.nItem;
}

void CTickListGrid::SortRecords() {
  if (m_sortRecords.empty() || m_nSortColumn < 0 || m_nSortColumn >= kSortColumns) return;
  // The symbol name is the one field compared as text; the others are compared by their sort
  // values.
  const bool numeric =
      m_sortRecords.front().fields[static_cast<size_t>(m_nSortColumn)] != FIELD_SYMBOL_NAME;
  const int column = m_nSortColumn;
  const int state = m_nSortState;
  std::stable_sort(m_sortRecords.begin(), m_sortRecords.end(),
                   [&](const ListGridSortRecord& a, const ListGridSortRecord& b) {
                     return CompareSortRecords(a, b, column, numeric, state);
                   });
}

// Repeated clicks on one column run through 1, 2 and 0, that is descending, ascending and
// unsorted. A click on a different column starts at 1, whatever state that column had before.
void CTickListGrid::ToggleSortState() {
  if (m_nSortColumn < 0 || m_nSortColumn >= kSortColumns) return;
  // On the first click after a reset, the column counts as the last one toggled, so its stored
  // state moves on: 0 becomes 1.
  if (m_nLastToggled < 0) m_nLastToggled = m_nSortColumn;
  int& state = m_arrColumnSortStates[static_cast<size_t>(m_nSortColumn)];
  if (m_nSortColumn == m_nLastToggled) {
    state = state == 0 ? 1 : state == 1 ? 2 : 0;
  } else {
    state = 1;
    m_nLastToggled = m_nSortColumn;
  }
  m_nSortState = state;
}

// Expects m_nSortColumn to be set already. The state must change before the sort and the save, as
// both use m_nSortState. State 0 is sorted too, which brings back the owner's order.
void CTickListGrid::SortByHeaderClick() {
  BuildSortRecords();
  ToggleSortState();
  SaveSort(m_nGridId);
  if (m_pFieldTable && m_pFieldTable->GetRowCount() > 0 && !m_sortRecords.empty() &&
      m_nSortColumn >= 0) {
    SortRecords();
    KeepSelectionVisible();
  }
  if (GetSafeHwnd()) Invalidate(TRUE);
}

// The same rebuild and sort as after a header click, but with the column and state in force and
// nothing saved.
void CTickListGrid::Resort() {
  BuildSortRecords();
  if (m_pFieldTable && m_pFieldTable->GetRowCount() > 0 && !m_sortRecords.empty() &&
      m_nSortColumn >= 0) {
    SortRecords();
    KeepSelectionVisible();
  }
  if (GetSafeHwnd()) Invalidate(TRUE);
}

// Refreshes the sort values after a table row has changed. The order of the records stays as it is
// until the next Resort or header click.
void CTickListGrid::UpdateSortRecord(int nTableRow) {
  if (!m_pFieldTable || m_sortRecords.empty() || nTableRow < 0 ||
      nTableRow >= m_pFieldTable->GetRowCount() || m_arrFieldIds.empty())
    return;
  const int columns = std::min<int>(static_cast<int>(m_arrFieldIds.size()), kSortColumns);
  std::string key;
  // The first column's text identifies the record, so it must be a field that does not change with
  // the quotes.
  m_pFieldTable->GetFieldValue(nTableRow, m_arrFieldIds[0], 1, key);
  // The new values by the same rules as the records were built with: a record updated in other
  // units than its neighbours would sort out of place.
  const CStockKey* pKey =
      m_pStockKeyPool && nTableRow < static_cast<int>(m_arrSymbolIds.size())
          ? m_pStockKeyPool->GetPoolStockKey(m_arrSymbolIds[static_cast<size_t>(nTableRow)])
          : nullptr;
  for (ListGridSortRecord& r : m_sortRecords) {
    // The loop goes on after a match, so a symbol listed more than once has all of its records
    // refreshed.
    if (r.texts[0] != key) continue;
    if (pKey) {
      FillSortColumns(r, nTableRow, pKey, columns);
      continue;
    }
    // Without a key there is no symbol unit to scale by: the table's values are taken as they are,
    // at scale 1.
    for (int k = 0; k < columns; ++k) {
      const int field = m_arrFieldIds[static_cast<size_t>(k)];
      std::string text;
      r.values[static_cast<size_t>(k)] = m_pFieldTable->GetFieldValue(nTableRow, field, 1, text);
      r.fields[static_cast<size_t>(k)] = field;
      r.texts[static_cast<size_t>(k)] = text;
    }
  }
}

int CTickListGrid::FindColumnByField(int nField) const {
  for (size_t c = 0; c < m_arrFieldIds.size(); ++c)
    if (m_arrFieldIds[c] == nField) return static_cast<int>(c);
  return -1;
}

// Turns a point into a column, or -1 when it lies outside the header or on a column that is not
// shown.
int CTickListGrid::HeaderHitTest(CPoint point) const {
  int column = -1;
  if (!HitTestHeader(point.x, point.y, &column, nullptr) || column < 0 ||
      column >= GetColumnCount() || !ColumnAt(column).shown)
    return -1;
  return column;
}

void CTickListGrid::SetHotHeader(int nColumn) {
  // Without this test, repeated calls for the same column would repaint its title each time.
  if (nColumn == m_nHotHeader) return;
  const int old = m_nHotHeader;
  m_nHotHeader = nColumn;
  // Only the header that loses the highlight and the one that gains it are repainted; -1 stands
  // for no header and is skipped.
  for (int column : {old, nColumn}) {
    if (column < 0 || column >= GetColumnCount() || !GetSafeHwnd()) continue;
    CRect rc = ColumnAt(column).rect;
    InvalidateRect(&rc, FALSE);
  }
}

// Clears what ToggleSortState remembers, so the next click starts at state 1. The sort in force,
// m_nSortColumn and m_nSortState, is not touched.
void CTickListGrid::ResetSortStates() {
  m_arrColumnSortStates.fill(0);
  m_nLastToggled = -1;
}

void CTickListGrid::SaveSort(int nGridId) {
  if (CTickModeData* mode = GetOwnerModeData())
    mode->SetGridSort(m_nSortColumn, m_nSortState, nGridId);
}

// Without mode data the two outputs are not written, so callers should set them beforehand.
void CTickListGrid::LoadSort(int* pColumn, int* pState, int nGridId) {
  if (CTickModeData* mode = GetOwnerModeData()) mode->GetGridSort(pColumn, pState, nGridId);
}

// Sets the sort in force without sorting or saving; the states per column that ToggleSortState
// counts from stay as they were.
void CTickListGrid::SetSort(int nColumn, int nState) {
  m_nSortColumn = nColumn;
  m_nSortState = nState;
}

// Sorting moves items to other positions, so the cursor has to follow the selected item. At
// position 12, with top row 10 and 8 visible rows, it goes to row 2 without scrolling.
void CTickListGrid::KeepSelectionVisible() {
  if (m_sortRecords.empty() || !m_pFieldTable) return;
  if (m_nSelectedItem < 0 || m_nSelectedItem >= static_cast<int>(m_sortRecords.size())) return;
  for (size_t p = 0; p < m_sortRecords.size(); ++p)
    if (m_sortRecords[p].nItem == m_nSelectedItem) m_nSelectedPos = static_cast<int>(p);
  const int visible = GetVisibleRowCount();
  if (m_nSelectedPos >= m_nTopRow && m_nSelectedPos < m_nTopRow + visible) {
    m_nCursorRow = std::clamp(m_nSelectedPos - m_nTopRow, 0, std::max(visible - 1, 0));
    return;
  }
  ScrollToSelection();
}

// Brings the selected position in by the shortest way: to the last visible row if it was below the
// view, to the first if above. For position 25 with 10 visible rows and top row 0, the cursor goes
// to row 9 and the new top is 16.
void CTickListGrid::ScrollToSelection() {
  const int visible = GetVisibleRowCount();
  int top = m_nTopRow;
  if (m_nSelectedPos >= m_nTopRow + visible) {
    m_nCursorRow = std::max(visible - 1, 0);
    top = m_nSelectedPos - visible + 1;
  } else {
    m_nCursorRow = 0;
    top = m_nSelectedPos;
  }
  CWnd* parent = GetParent();
  if (!parent || !parent->GetSafeHwnd()) return;
  // SendMessage returns after the parent has handled the message, so a record on the stack is
  // enough. The parent hears of the new selection before it is asked to scroll; m_nTopRow is not
  // changed here.
  NMCOLUMNGRID record{GetSafeHwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), m_nSelectedPos};
  parent->SendMessage(WM_NOTIFY, kNotifySelectionMoved, reinterpret_cast<LPARAM>(&record));
  parent->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, top),
                      reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

// ---- Layout and drawing ----

CTickModeData* CTickListGrid::GetOwnerModeData() const {
  // The cast gives null for a parent of another class. The grid then has no mode data, and with it
  // no fonts, so headers and cells are not drawn.
  auto* owner = DYNAMIC_DOWNCAST(CTickChildWnd, GetParent());
  return owner ? owner->GetModeData() : nullptr;
}

CFontRef* CTickListGrid::OwnerFont(int nIndex) const {
  CTickModeData* mode = GetOwnerModeData();
  return mode ? mode->GetFont(nIndex) : nullptr;
}

void CTickListGrid::RecalcLayout() {
  // A column of width 0 was dropped for room: it is neither drawn nor hit.
  for (int i = 0; i < m_nColumnCount; ++i) {
    Column& c = ColumnAt(i);
    c.included = c.width > 0;
    if (!c.included) {
      c.shown = c.fullyShown = FALSE;
      c.rect.SetRectEmpty();
    }
  }
  // The base lays out the columns last, after the dropped ones have been marked above.
  CColumnGridWnd::RecalcLayout();
}

int CTickListGrid::GetTextHeight() const {
  return GridTextHeight(OwnerFont(0));
}

void CTickListGrid::DrawBackground(CDC* pDC, const CRect& rect) {
  FillGridBack(pDC, rect, GetColorScheme(), kSlotGridBack);
}

void CTickListGrid::DrawHeaderBack(const CRect& /*header*/, CDC* pDC, const CRect& clip) {
  DrawShownHeaderCells(pDC, clip);
}

void CTickListGrid::DrawHeaderCell(int nColumn, const CRect& rect, CDC* pDC) {
  CFontRef* font = OwnerFont(0);
  CFont* f = font ? font->GetFont() : nullptr;
  if (!f) return;
  CColorScheme* scheme = GetColorScheme();
  auto slot = [&](int n) { return GetSchemeColor(scheme, n); };
  CRect r(rect);
  r.DeflateRect(1, 1);
  CFont* oldFont = pDC->SelectObject(f);
  CSize minimum;
  // The narrowest useful title is one wide character with dots; below that width the title is
  // replaced by the dots alone.
  font->GetTextExtent(minimum, pDC, "國...");
  TEXTMETRIC tm{};
  pDC->GetTextMetrics(&tm);
  const int arrowWidth = tm.tmAveCharWidth;
  pDC->FillSolidRect(&r, slot(nColumn == m_nHotHeader ? kSlotHeaderHot : kSlotHeaderBack));
  std::string text = ColumnAt(nColumn).title;
  const BOOL sorted = nColumn == m_nSortColumn && m_nSortState != 0;
  if (ColumnAt(nColumn).included) {
    // A pressed header looks sunken; the sort mark sits at the right end.
    if (ColumnAt(nColumn).pressed) pDC->Draw3dRect(&rect, slot(kSlotHeaderDark), slot(kSlotHeaderLight));
    if (sorted) {
      CRect arrow(r.left, r.top + 2, r.right - 3, r.bottom - 5);
      // With r.right at 100 and an average character width of 6, the mark spans 91 to 97 and the
      // title then ends at 88, clear of the mark.
      arrow.left = arrow.right - arrowWidth;
      DrawBevelTriangle(pDC, m_nSortState == 2 ? 1 : 0, arrow.left, arrow.top, arrow.right,
                        arrow.bottom);
      r.DeflateRect(0, 0, arrow.Width() + 6, -1);
    }
  } else {
    if (nColumn == m_nHotHeader) {
      r.InflateRect(1, 1, 1, 0);
      pDC->Draw3dRect(&r, slot(kSlotHeaderHotLight), slot(kSlotHeaderHotDark));
    } else {
      pDC->Draw3dRect(&r, slot(kSlotHeaderLight), slot(kSlotHeaderDark));
    }
    if (sorted) {
      CRect arrow(r.left, r.top + 2, r.right - 3, r.bottom - 7);
      arrow.left = arrow.right - arrowWidth;
      // A column too narrow for the mark goes without it.
      if (arrow.left > r.left)
        DrawBevelTriangle(pDC, m_nSortState == 2 ? 1 : 0, arrow.left, arrow.top, arrow.right,
                          arrow.bottom);
      r.DeflateRect(0, 2, arrow.Width() + 8, 1);
    }
  }
  if (r.Width() < minimum.cx) text = "...";
  pDC->SetTextColor(slot(kSlotHeaderText));
  pDC->SetBkMode(TRANSPARENT);
  // The title is aligned left for fields whose text may be cut, and right for the others.
  const UINT align = IsTruncatableField(GetColumnField(nColumn)) ? DT_LEFT : DT_RIGHT;
  pDC->DrawText(text, &r, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetTextColor(slot(kSlotGridBack));
  pDC->SetBkMode(OPAQUE);
  pDC->SelectObject(oldFont);
}

void CTickListGrid::DrawRow(int nRow, const CRect& rect, CDC* pDC) {
  // Rows past the end of the list, or a list without symbols, are left with the plain background.
  if (m_arrSymbolIds.empty() || nRow < 0 || nRow >= GetVisibleRowCount() ||
      m_nTopRow + nRow >= m_nRowCount || m_nTopRow < 0)
    return;
  pDC->FillSolidRect(&rect,
                     GetSchemeColor(GetColorScheme(), nRow % 2 ? kSlotRowOdd : kSlotRowEven));
  if (GridLineType() == 1) {
    // Lines over the first row and under every row.
    if (nRow == 0) DrawSolidLine(pDC, rect.left, rect.top, rect.right, rect.top, 0, kGridLineColour);
    DrawSolidLine(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, 0, kGridLineColour);
  }
  // The base's row drawing comes after the fill and the lines, which would otherwise cover the
  // cells.
  CColumnGridWnd::DrawRow(nRow, rect, pDC);
}

// Goes from the visible row to position, item and symbol key, then draws the field's text. The
// early returns come before the font and background mode are changed; an exit added further down
// must restore both.
void CTickListGrid::DrawCell(int nRow, int nColumn, const CRect& rect, CDC* pDC) {
  CTickModeData* mode = GetOwnerModeData();
  if (!mode || !m_pFieldTable) return;
  const int field = GetColumnField(nColumn);
  CFontRef* font = mode->GetFont(IsTextField(field) ? 0 : 1);
  CFont* f = font ? font->GetFont() : nullptr;
  if (!f || rect.Width() <= 1) return;
  const int position = m_nTopRow + nRow;
  if (position < 0 || position >= static_cast<int>(m_arrSymbolIds.size())) return;
  const int item = ItemAtPosition(position);
  if (item < 0 || item >= static_cast<int>(m_arrSymbolIds.size())) return;
  const int lines = GridLineType();
  if (lines == 1 || lines == 2) {
    const bool last = nColumn == GetColumnCount() - 1;
    if (nColumn == 0) DrawSolidLine(pDC, rect.left, rect.top, rect.left, rect.bottom, 0, kGridLineColour);
    // The last column's line moves one pixel inwards, because rect.right already lies outside the
    // cell.
    const int x = last ? rect.right - 1 : rect.right;
    DrawSolidLine(pDC, x, rect.top, x, rect.bottom, 0, kGridLineColour);
  }
  CRect text(rect);
  text.DeflateRect(1, 1);
  CFont* oldFont = pDC->SelectObject(f);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CColorScheme* scheme = GetColorScheme();
  // The expand mark before the first column's text, shown in the cursor row.
  if (nColumn == 0) {
    std::string mark;
    GetExpandMark(mark, this);
    if (!mark.empty()) {
      if (nRow == m_nCursorRow && m_bShowCursorMark && !IsFrameDisplayMode2(nullptr)) {
        pDC->SetTextColor(GetSchemeColor(scheme, kSlotCursor));
        pDC->DrawText(mark, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      }
      // The text is indented in every row, marked or not, so the names stay aligned as the cursor
      // moves.
      text.left += pDC->GetTextExtent(mark).cx;
    }
  }
  const std::string& id = m_arrSymbolIds[static_cast<size_t>(item)];
  CStockKey* key = m_pStockKeyPool ? m_pStockKeyPool->GetPoolStockKey(id) : nullptr;
  // A square of the row's height, plus two pixels, is kept free at the right of the name when an
  // alert mark was drawn.
  if (key) {
    if (field == FIELD_SYMBOL_NAME && UsesSymbolAlerts() && DrawSymbolAlertMark(id, rect, pDC))
      text.right = rect.right - rect.Height() - 2;
    CQuoteCellTableText cell;
    cell.nValue = m_pFieldTable->GetFieldText(item, field, cell.strText);
    CQuoteCellOwner owner;
    owner.nHighlightStyle = m_nOwnerValue;
    // The attribute is read only if the table has the row; a value above 0 marks the field as
    // changed.
    const BOOL changed = m_pFieldTable->FindRow(item) && m_pFieldTable->GetFieldAttr(item, field) > 0;
    // A row subscribed after the table was filled has no text yet: the key is read instead.
    DrawListCell(this, pDC, text, key, cell.strText.empty() ? nullptr : &cell, font, scheme, field,
                 item, &m_arrSymbolIds, owner, changed, FALSE);
    // The hover row is a position in the list, so it is compared with position and not with the
    // visible row.
    if (position == m_nHoverRow && field == FIELD_SYMBOL_NAME) {
      // The link under the name: as wide as the name, in the symbol's colour.
      std::string name;
      GetSymbolDisplayName(name, id, std::string(), FALSE);
      // The underline ends with the cell when the name is wider than the room left for it.
      const int width = std::min<int>(pDC->GetTextExtent(name).cx, text.Width());
      CRect line(text.left, text.bottom - 1, text.left + width, text.bottom);
      pDC->FillSolidRect(&line, GetSymbolColor(id, scheme));
    }
  } else if (field == FIELD_SYMBOL_ID) {
    // Not subscribed yet: the code column shows the raw id, the others stay empty.
    pDC->SetTextColor(GetSchemeColor(scheme, kSlotRawId));
    pDC->DrawText(id, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  pDC->SetBkMode(oldMode);
  pDC->SelectObject(oldFont);
}

// ---- Mouse ----

ITickPaneHost* CTickListGrid::OwnerPane() const {
  auto* owner = DYNAMIC_DOWNCAST(CTickChildWnd, GetParent());
  return owner ? owner->FindPaneHost() : nullptr;
}

BOOL CTickListGrid::IsOwnPageType() const {
  CTickModeData* mode = GetOwnerModeData();
  return mode && mode->GetPageType() == kOwnPageType ? TRUE : FALSE;
}

// Gives the item under a point, or -1 in the header, beside the cells or below the last row. The
// row written to pRow is a visible row, and both pointers are required.
int CTickListGrid::HitItem(CPoint point, int* pRow, int* pColumn) const {
  if (IsPointInHeader(point.x, point.y) || !HitTest(point.x, point.y, pRow, pColumn, nullptr))
    return -1;
  const int position = m_nTopRow + *pRow;
  const int item = position < m_nRowCount ? ItemAtPosition(position) : -1;
  return item >= 0 && item < static_cast<int>(m_arrSymbolIds.size()) ? item : -1;
}

void CTickListGrid::OnLButtonDown(UINT nFlags, CPoint point) {
  ITickPaneHost* pane = OwnerPane();
  if (!pane) return;
  int row = -1;
  int column = -1;
  const int item = HitItem(point, &row, &column);
  if (item >= 0) {
    // The name's link in the first column: the symbol goes to the page (or the page of its own).
    if (column == 0 && m_nHoverRow >= 0) {
      m_nSelectedItem = item;
      const std::string& id = m_arrSymbolIds[static_cast<size_t>(item)];
      // On its own page type the grid hands the symbol straight to the pane; elsewhere it is
      // broadcast, unless the frame is in display mode 2.
      if (IsOwnPageType())
        pane->TakeListSymbol(id, FALSE);
      else if (!IsFrameDisplayMode2(nullptr))
        pane->BroadcastPaneSymbol(id, FALSE, TRUE, "", -1);
    }
    if (GetColumnField(column) == FIELD_SYMBOL_NAME && UsesSymbolAlerts())
      if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr()) mgr->OnMouseEvent(1, this, point, 0);
  }
  CColumnGridWnd::OnLButtonDown(nFlags, point);
}

void CTickListGrid::OnLButtonUp(UINT nFlags, CPoint point) {
  int column = -1;
  // The column is noted before the base handles the release, so that a sort started from there
  // finds m_nSortColumn already set.
  if (HitTestHeader(point.x, point.y, &column, nullptr) && column >= 0 && ColumnAt(column).shown)
    m_nSortColumn = column;
  CColumnGridWnd::OnLButtonUp(nFlags, point);
}

void CTickListGrid::OnLButtonDblClk(UINT nFlags, CPoint point) {
  ITickPaneHost* pane = OwnerPane();
  int row = -1;
  int column = -1;
  const int item = pane ? HitItem(point, &row, &column) : -1;
  if (item < 0) {
    CColumnGridWnd::OnLButtonDblClk(nFlags, point);
    return;
  }
  // A double click on the name's link opens the symbol and ends here; on any other cell the price
  // is sent on first and then the base handles the click.
  if (column == 0 && m_nHoverRow == m_nTopRow + row) {
    const std::string& id = m_arrSymbolIds[static_cast<size_t>(item)];
    if (IsOwnPageType())
      pane->TakeListSymbol(id, TRUE);
    else if (!IsFrameDisplayMode2(nullptr))
      pane->OpenListSymbol(id);
    return;
  }
  SendCellPrice(item, column, FALSE);
  CColumnGridWnd::OnLButtonDblClk(nFlags, point);
}

void CTickListGrid::OnContextMenu(CWnd* pWnd, CPoint pos) {
  ITickPaneHost* pane = OwnerPane();
  if (!pane) return;
  // Outside its own page type, the grid activates its frame before any menu appears.
  if (GetOwnerModeData() && !IsOwnPageType()) {
    auto* owner = DYNAMIC_DOWNCAST(CTickChildWnd, GetParent());
    TickActivateOwnFrame(owner);
  }
  // The position arrives in screen coordinates, while the hit tests need client coordinates. The
  // unchanged pos is what the base receives.
  CPoint point = pos;
  ScreenToClient(&point);
  int row = -1;
  int column = -1;
  const BOOL inHeader = IsPointInHeader(point.x, point.y);
  RECT cell{};
  const BOOL onCell = !inHeader && HitTest(point.x, point.y, &row, &column, &cell);
  if (!inHeader && !onCell) return;
  const int position = m_nTopRow + row;
  // With no link under the mouse, or below the last row, the base brings up the general menu. With
  // a link active, the symbol's menu opens on that very cell and nowhere else.
  if (!onCell || position >= m_nRowCount || m_nHoverRow < 0) {
    // The owner's menu.
    CColumnGridWnd::OnContextMenu(pWnd, pos);
    return;
  }
  const int item = ItemAtPosition(position);
  if (column != 0 || m_nHoverRow != position || item < 0 ||
      item >= static_cast<int>(m_arrSymbolIds.size()) || !m_pStockKeyPool)
    return;
  CStockKey* key = m_pStockKeyPool->GetPoolStockKey(m_arrSymbolIds[static_cast<size_t>(item)]);
  if (!key) return;
  // The menu opens at the lower left corner of the name's cell, whatever point was clicked.
  CPoint corner(cell.left, cell.bottom);
  ClientToScreen(&corner);
  pane->TrackListSymbolMenu(key, corner.x, corner.y);
}

// Passes the symbol with the clicked column's field to the main frame and returns the frame's
// answer; 0 also stands for a missing frame, an index out of range or a symbol without a key.
int CTickListGrid::SendCellPrice(int nItem, int nColumn, BOOL bQuery) {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  if (!frame || GetColumnCount() <= 0 || nColumn < 0 || nColumn >= GetColumnCount() || nItem < 0 ||
      nItem >= static_cast<int>(m_arrSymbolIds.size()) || !m_pStockKeyPool)
    return 0;
  CStockKey* key = m_pStockKeyPool->GetPoolStockKey(m_arrSymbolIds[static_cast<size_t>(nItem)]);
  if (!key) return 0;
  return frame->SendSymbolPriceToPane(key, GetColumnField(nColumn), bQuery, 0);
}

BOOL CTickListGrid::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/) {
  CWnd* parent = GetParent();
  if (!parent || !parent->GetSafeHwnd()) return FALSE;
  // One wheel message asks the parent for one page, however large the delta; a negative delta goes
  // down. The grid does not change its own top row here.
  parent->SendMessage(WM_VSCROLL, zDelta < 0 ? SB_PAGEDOWN : SB_PAGEUP, 0);
  return TRUE;
}
