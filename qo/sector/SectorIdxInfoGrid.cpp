/*
 * Shows the owner's members as a sortable grid and turns mouse input into symbol broadcasts, price
 * hand-overs and scroll messages. Three row numbers are in play: a line counts from the top of the
 * screen, a position is m_nTopRow plus the line, and an item indexes m_symbols and the field
 * table; m_sortRows maps position to item. BuildSortRows refreshes the sort values and resets that
 * map, so SortRows has to follow it. The texts of the two computed columns sit in maps by symbol
 * id, filled by UpdateComputedText and read while drawing. OnClockTick ends the change marks.
 */
#include "qo/sector/SectorIdxInfoGrid.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneWnd.h"
#include "qo/quote/SymbolGridParts.h"
#include "qo/quote/QuoteCellText.h"
#include "qo/quote/QuoteFieldFormatter.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/sector/SectorIdxInfo.h"
#include "qo/sector/SectorIdxInfoHost.h"
#include "qo/sector/SectorIdxInfoRules.h"
#include "qo/sector/SectorModeData.h"
#include "qo/services/SysParam.h"
#include "qo/tick/TickListGrid.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "toolkit/CommandBars.h"
#include "win/Codec.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/ToolTips.h"

namespace {

// Indexes into the colour scheme, looked up at paint time; the grid keeps no colour of its own.
constexpr int kIdxGridSlotBack = 20;
constexpr int kIdxGridSlotNumber = 21;
constexpr int kIdxGridSlotUp = 28;
constexpr int kIdxGridSlotDown = 29;
constexpr int kIdxGridSlotHighlight = 35;
constexpr int kIdxGridSlotHeaderBack = 50;
constexpr int kIdxGridSlotHeaderLight = 52;
constexpr int kIdxGridSlotHeaderDark = 53;
constexpr int kIdxGridSlotHeaderText = 56;
constexpr int kIdxGridSlotMark = 57;
constexpr int kIdxGridSlotRowEven = 58;
constexpr int kIdxGridSlotRowOdd = 59;
constexpr int kIdxGridSlotFrame = 60;
const COLORREF kIdxGridLineColour = RGB(119, 120, 123);
// Titles for the SetupColumns overload that takes ids alone; the length of this array also caps
// the columns that overload adds.
constexpr UINT kIdxGridTitles0[] = {62679, 62681, 62683, 62684};

// Type 1 draws lines between rows and columns, type 2 between columns only; other values, and the
// 0 used when there are no parameters, draw none.
int IdxGridLineType() {
  CSysParam* params = GetSysParam();
  return params ? params->GetGridLineType() : 0;
}

// Fields whose text comes from ComputedCellText and not from the field table. Sorting, caching and
// drawing all ask here, so that they agree on which cells are computed.
bool IdxGridIsComputed(int nField) {
  return nField == FIELD_VOLUME_SHARE || nField == idxinfo::kFieldWeightDiff;
}

// Two decimals, so 12.3 becomes "12.30". The text is also parsed back as a number for sorting and
// for the difference.
std::string IdxGridHundredths(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  return buf;
}

// The key of the computed text maps; empty for a null key.
std::string IdxGridKeyId(const CStockKey* pKey) {
  std::string id;
  if (pKey) pKey->GetID(id);
  return id;
}

}  // namespace

CSectorIdxInfoGrid::CSectorIdxInfoGrid() = default;
// A grid gone without its window's destruction must not stay a clock listener.
CSectorIdxInfoGrid::~CSectorIdxInfoGrid() { RegisterClock(FALSE); }

// Returns 0 on success and -1 on failure. The column count is clamped to kSortColumns because each
// SortRow has room for that many values; m_fieldIds gets its size here and SetColumnField ignores
// columns beyond it.
int CSectorIdxInfoGrid::Create(CWnd* pOwner, UINT nID, int nColumns) {
  if (!CColumnGridWnd::Create(pOwner, CRect(), nID)) return -1;
  SetResizeAllowed(FALSE);
  const int columns = std::clamp(nColumns, 0, kSortColumns);
  m_fieldIds.assign(static_cast<size_t>(columns), 0);
  // Every column is fixed: nothing scrolls sideways.
  SetFixedColumnCount(columns);
  SetScrollColumn(columns + 1);
  EnableToolTips(TRUE);
  // Paired with OnDestroy; the flag in RegisterClock makes the second removal in the destructor
  // harmless.
  RegisterClock(TRUE);
  return 0;
}

// ---- Owner ----

CSectorIdxInfo* CSectorIdxInfoGrid::Owner() const {
  return DYNAMIC_DOWNCAST(CSectorIdxInfo, GetParent());
}

// Null when the grid has no pane or the pane does not implement the interface.
ISectorIdxInfoHost* CSectorIdxInfoGrid::Host() const {
  return dynamic_cast<ISectorIdxInfoHost*>(m_pane);
}

// Non-null only for a pane that is also a host, so the mouse handlers test this one result before
// they use either.
CPaneWnd* CSectorIdxInfoGrid::Pane() const {
  return Host() ? DYNAMIC_DOWNCAST(CPaneWnd, m_pane) : nullptr;
}

CSectorModeData* CSectorIdxInfoGrid::GetModeData() const {
  auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, m_pane);
  return pane ? dynamic_cast<CSectorModeData*>(pane->GetModeData(CSectorModeData::kModeId))
              : nullptr;
}

// Null without mode data, which callers must check. Index 0 serves the header and the symbol
// cells, index 1 the values.
CFontRef* CSectorIdxInfoGrid::Font(int nIndex) const {
  CSectorModeData* mode = GetModeData();
  return mode ? mode->GetFont(nIndex) : nullptr;
}

// Takes an item, not a position: a screen row has to go through GetItemAtRow first. Null without a
// pool or outside m_symbols.
CStockKey* CSectorIdxInfoGrid::KeyOfItem(int nItem) const {
  if (!m_pPool || nItem < 0 || nItem >= static_cast<int>(m_symbols.size())) return nullptr;
  return m_pPool->GetPoolStockKey(m_symbols[static_cast<size_t>(nItem)]);
}

// ---- What the owner hands over ----

void CSectorIdxInfoGrid::SetFieldTable(CQuoteFieldTable* pTable, int nGridId, BOOL bResort) {
  m_pFieldTable = pTable;
  m_nGridId = nGridId;
  // The sort rows index the old table. While they are empty the rows show in the owner's order,
  // until Resort builds them for the new table.
  m_sortRows.clear();
  if (bResort) Resort();
}

// Sets only the number of rows to show; m_symbols and the sort rows stay as they are, which is why
// other methods check against those sizes as well.
BOOL CSectorIdxInfoGrid::SetRowCount(int n) {
  if (n < 0) return FALSE;
  m_nRowCount = n;
  return TRUE;
}

void CSectorIdxInfoGrid::SetColumnField(int nColumn, int nField) {
  if (nColumn >= 0 && nColumn < static_cast<int>(m_fieldIds.size()))
    m_fieldIds[static_cast<size_t>(nColumn)] = nField;
}

int CSectorIdxInfoGrid::GetColumnField(int nColumn) const {
  return nColumn >= 0 && nColumn < static_cast<int>(m_fieldIds.size())
             ? m_fieldIds[static_cast<size_t>(nColumn)]
             : 0;
}

int CSectorIdxInfoGrid::FindColumnByField(int nField) const {
  // Bounded by both counts: m_fieldIds keeps its size from Create, so with fewer columns in use
  // its tail can still hold ids of an earlier set.
  for (int c = 0; c < std::min<int>(m_nColumnCount, static_cast<int>(m_fieldIds.size())); ++c)
    if (m_fieldIds[static_cast<size_t>(c)] == nField) return c;
  return -1;
}

// Changes the stored width only; the cell rectangles follow at the next RecalcLayout.
void CSectorIdxInfoGrid::SetRawColumnWidth(int nColumn, int nWidth) {
  if (nColumn >= 0 && nColumn < m_nColumnCount) ColumnAt(nColumn).width = nWidth;
}

int CSectorIdxInfoGrid::GetRawColumnWidth(int nColumn) const {
  return nColumn >= 0 && nColumn < m_nColumnCount ? ColumnAt(nColumn).width : 0;
}

// ---- Rows ----

int CSectorIdxInfoGrid::GetItemAtRow(int nPosition) const {
  // Without sort rows a position is its own item and is passed through unchecked, so callers test
  // the result against m_symbols. With sort rows holding items 2, 0, 1, position 0 gives item 2
  // and position 3 gives -1.
  if (m_sortRows.empty()) return nPosition;
  if (nPosition < 0 || nPosition >= static_cast<int>(m_sortRows.size())) return -1;
  return m_sortRows[static_cast<size_t>(nPosition)].nRow;
}

void CSectorIdxInfoGrid::ScrollToRow(int nTop) {
  // The owner records the first row even while the grid has no window; only the repaint below
  // needs one.
  if (CSectorIdxInfo* owner = Owner()) owner->SetScreenStart(nTop);
  m_nTopRow = nTop;
  if (!GetSafeHwnd()) return;
  RecalcLayout();
  RECT header;
  GetHeaderRect(header);
  CRect client;
  GetClientRect(&client);
  // The header does not move with the rows, so only the area below it is repainted.
  CRect area(client.left, header.bottom, client.right, client.bottom);
  InvalidateRect(&area, FALSE);
}

BOOL CSectorIdxInfoGrid::SetCurSel(int nLine) {
  const int old = m_nCurLine;
  m_nCurLine = nLine;
  const int position = m_nTopRow + nLine;
  if (position >= 0 && position < static_cast<int>(m_symbols.size())) {
    const int item = GetItemAtRow(position);
    if (item >= 0) {
      m_nSelectedItem = item;
      m_nSelectedPos = position;
    }
  }
  if (GetSafeHwnd()) {
    // Both lines are repainted because the mark in the first column is drawn on the current line
    // alone.
    InvalidateRow(old, FALSE);
    InvalidateRow(nLine, FALSE);
  }
  return TRUE;
}

BOOL CSectorIdxInfoGrid::KeyUp() {
  // At the top line nothing changes and FALSE comes back; this method never scrolls.
  if (m_nCurLine - 1 < 0) return FALSE;
  SetCurSel(m_nCurLine - 1);
  return TRUE;
}

BOOL CSectorIdxInfoGrid::KeyDown() {
  const int visible = GetVisibleRowCount();
  if (m_nCurLine + 1 >= visible || m_nTopRow + m_nCurLine + 1 >= m_nRowCount) return FALSE;
  SetCurSel(m_nCurLine + 1);
  return TRUE;
}

// Takes an item. Sorting can place it on any line, so the visible lines are searched; FALSE means
// that it is scrolled out of view or that there is no window or table.
BOOL CSectorIdxInfoGrid::RedrawRow(int nItem) {
  if (!m_pFieldTable || !GetSafeHwnd()) return FALSE;
  const int visible = GetVisibleRowCount();
  for (int line = 0; line < visible; ++line) {
    const int position = m_nTopRow + line;
    if (position >= m_nRowCount) break;
    if (GetItemAtRow(position) != nItem) continue;
    InvalidateRow(line, TRUE);
    return TRUE;
  }
  return FALSE;
}

// ---- Columns ----

void CSectorIdxInfoGrid::SetupColumns(const std::vector<int>& ids) {
  const size_t count = std::min<size_t>(ids.size(), std::size(kIdxGridTitles0));
  RemoveAllColumns();
  for (size_t i = 0; i < count; ++i) {
    // Columns start with width 0, which RecalcLayout treats as dropped, so nothing shows until
    // widths have been set.
    AddColumn(win::LoadStringText(kIdxGridTitles0[i]), 0, TRUE);
    SetColumnField(static_cast<int>(i), ids[i]);
  }
}

int CSectorIdxInfoGrid::SetupColumns(const std::vector<int>& ids,
                                     const std::vector<std::string>& titles) {
  // Ids and titles are matched by index; when their counts differ the present columns are left
  // alone and 0 is returned.
  if (ids.size() != titles.size()) return 0;
  RemoveAllColumns();
  for (size_t i = 0; i < ids.size(); ++i) {
    AddColumn(titles[i], 0, TRUE);
    SetColumnField(static_cast<int>(i), ids[i]);
  }
  return 1;
}

// The width a text needs in its column, with padding counted in widths of the digit 0. Returns 0
// without a font or a window, when nothing can be measured.
int CSectorIdxInfoGrid::MeasureCell(int nFieldId, const std::string& text) {
  CFontRef* font = Font(1);
  if (!font || !GetSafeHwnd()) return 0;
  CClientDC dc(this);
  auto width = [&](const std::string& s) {
    CSize size;
    font->GetTextExtent(size, &dc, s);
    return static_cast<int>(size.cx);
  };
  const int d = width("0");
  switch (nFieldId) {
    // DrawCell shifts the first column by the expand mark on every line, so the mark's width
    // counts even where it is not drawn.
    case FIELD_SYMBOL_NAME: {
      std::string mark;
      GetExpandMark(mark, this);
      return (mark.empty() ? 0 : width(mark)) + width(text);
    }
    // A fixed pattern and not the text, so the column keeps its width as the time changes.
    case FIELD_TIME:
      return width("00:00:000");
    case FIELD_LAST_PRICE:
      return width(text) + 2 * d;
    case FIELD_CHANGE:
      // A second digit width makes room for the up and down marks. With a digit 6 wide and a text
      // 24 wide this gives 36 with marks and 30 without.
      return width(text) + (m_showUpDown ? 2 * d : d);
    case FIELD_CHANGE_RATIO:
    case FIELD_SECTOR_FIGURE_A:
    case FIELD_SECTOR_FIGURE_B:
    case FIELD_SECTOR_FIGURE_C:
    case FIELD_COLOURED_VALUE:
      // The padding is cut to whole pixels: a digit 7 wide adds 5.
      return width(text) + static_cast<int>(0.8 * d);
    default:
      return width(text) + d;
  }
}

void CSectorIdxInfoGrid::RecalcLayout() {
  // A column of width 0 was dropped for room: it is neither drawn nor hit.
  for (int i = 0; i < m_nColumnCount; ++i) {
    Column& c = ColumnAt(i);
    // Has to be settled before the base class lays out the columns, as it is the base layout that
    // uses the flag.
    c.included = c.width > 0;
    if (!c.included) {
      c.shown = c.fullyShown = FALSE;
      c.rect.SetRectEmpty();
    }
  }
  CColumnGridWnd::RecalcLayout();
}

// ---- Sorting ----

void CSectorIdxInfoGrid::BuildSortRows() {
  if (!m_pFieldTable || m_pFieldTable->GetRowCount() < 1 || m_nColumnCount < 1) return;
  const int rows = m_pFieldTable->GetRowCount();
  // Sized only when empty. SetFieldTable empties the rows, so a new table gets its own row count
  // here.
  if (m_sortRows.empty()) m_sortRows.assign(static_cast<size_t>(rows), SortRow{});
  const int columns = std::min({m_nColumnCount, kSortColumns, static_cast<int>(m_fieldIds.size())});
  for (int r = 0; r < static_cast<int>(m_sortRows.size()); ++r) {
    SortRow& row = m_sortRows[static_cast<size_t>(r)];
    // Puts the rows back in the owner's order. A caller that wants the sorted order has to run
    // SortRows afterwards, even if no value changed.
    row.nRow = r;
    CStockKey* key = m_symbols.empty() ? nullptr : KeyOfItem(r);
    for (int c = 0; c < columns; ++c) {
      const size_t k = static_cast<size_t>(c);
      const int field = m_fieldIds[k];
      // A row without a key keeps these defaults, so it still has a defined place in the sort.
      double value = idxinfo::kNoSortValue;
      std::string text = "--";
      if (key && IdxGridIsComputed(field)) {
        ComputedCellText(key, field, text);
        // Computed columns sort by the two-decimal text the user sees, so members that look equal
        // tie and keep the owner's order.
        value = text == "--" ? idxinfo::kNoSortValue : std::atof(text.c_str());
      } else if (key) {
        value = m_pFieldTable->GetFieldValue(r, field, GetPriceScale(key), text);
        // The table's value goes through the tick list's conversion, which gets the text by
        // reference as well; the texts stored below are what names sort by.
        value = CTickListGrid::SortValueOf(key, field, value, text);
      }
      row.fields[k] = field;
      row.values[k] = value;
      row.texts[k] = text;
    }
  }
}

// State 1 puts the greatest first, state 2 the least. Values 3, 9, 5 in items 0, 1, 2 give the
// item order 1, 2, 0 in state 1 and 0, 2, 1 in state 2.
void CSectorIdxInfoGrid::SortRows() {
  if (m_sortRows.empty() || m_nSortColumn < 0 || m_nSortColumn >= kSortColumns) return;
  const int column = m_nSortColumn;
  const int state = m_nSortState;
  // One row is enough to decide, since BuildSortRows gives all rows the same field in a column.
  const bool numeric = m_sortRows.front().fields[static_cast<size_t>(column)] != FIELD_SYMBOL_NAME;
  std::stable_sort(m_sortRows.begin(), m_sortRows.end(), [&](const SortRow& a, const SortRow& b) {
    const size_t k = static_cast<size_t>(column);
    if (state == 1 || state == 2) {
      int order = 0;  // > 0: a is greater
      if (numeric)
        order = a.values[k] > b.values[k] ? 1 : a.values[k] < b.values[k] ? -1 : 0;
      else  // names in the order of their Big5 bytes
        order = win::Utf8ToBig5(a.texts[k]).compare(win::Utf8ToBig5(b.texts[k]));
      if (order != 0) return state == 1 ? order > 0 : order < 0;
    }
    // Ties and the unsorted state keep the owner's order.
    return a.nRow < b.nRow;
  });
}

// Follows the selected item to its new position after a sort. If it is still in view only the
// current line changes; if not, the owner is asked to scroll.
void CSectorIdxInfoGrid::KeepSelectionVisible() {
  if (m_sortRows.empty()) return;
  for (size_t p = 0; p < m_sortRows.size(); ++p)
    if (m_sortRows[p].nRow == m_nSelectedItem) m_nSelectedPos = static_cast<int>(p);
  const int visible = GetSafeHwnd() ? GetVisibleRowCount() : 0;
  if (m_nSelectedPos >= m_nTopRow && m_nSelectedPos < m_nTopRow + visible) {
    m_nCurLine = m_nSelectedPos - m_nTopRow;
    return;
  }
  int top = m_nSelectedPos;
  m_nCurLine = 0;
  if (m_nSelectedPos >= m_nTopRow + visible) {
    m_nCurLine = std::max(visible - 1, 0);
    top = std::max(m_nSelectedPos - visible + 1, 0);
  }
  CWnd* owner = GetParent();
  if (!owner || !owner->GetSafeHwnd()) return;
  NMCOLUMNGRID record{GetSafeHwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), m_nSelectedPos};
  // The owner hears of the new position before it is told to scroll; the grid does not change
  // m_nTopRow here itself.
  owner->SendMessage(WM_NOTIFY, kNotifySelectionMoved, reinterpret_cast<LPARAM>(&record));
  owner->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, top),
                     reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

// 0 stands for no sort column, the same value GetColumnField gives outside its range.
int CSectorIdxInfoGrid::GetSortFieldId() const {
  return m_nSortColumn >= 0 && m_nSortColumn < m_nColumnCount ? GetColumnField(m_nSortColumn) : 0;
}

void CSectorIdxInfoGrid::NotifySort() {
  if (CSectorIdxInfo* owner = Owner()) owner->SetSort(GetSortFieldId(), m_nSortState);
}

// Expects m_nSortColumn to hold the clicked column already. The values are rebuilt first, so the
// sort works on current quotes.
void CSectorIdxInfoGrid::SortByClickedColumn() {
  BuildSortRows();
  if (m_nSortColumn >= 0 && m_nSortColumn < kSortColumns) {
    const bool same = m_nSortColumn == m_lastSortColumn;
    int& state = m_sortStates[static_cast<size_t>(m_nSortColumn)];
    // A repeated click moves on from the column's present state; a click on another column starts
    // from 0, whatever state that column had before.
    state = idxinfo::NextSortState(same ? state : 0, same);
    m_lastSortColumn = m_nSortColumn;
    m_nSortState = state;
  }
  // The owner is told even when there are no rows to sort, so the choice is kept for later
  // members.
  NotifySort();
  if (m_nRowCount > 0 && !m_sortRows.empty() && m_nSortColumn >= 0) {
    SortRows();
    KeepSelectionVisible();
  }
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// Applies the present column and state to fresh values. Unlike a click it neither advances the
// state nor notifies the owner.
void CSectorIdxInfoGrid::Resort() {
  BuildSortRows();
  if (!m_sortRows.empty() && m_nSortColumn >= 0) {
    SortRows();
    KeepSelectionVisible();
  }
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// Forgets the click history only; m_nSortColumn and m_nSortState keep the order now in effect.
void CSectorIdxInfoGrid::ResetSort() {
  m_lastSortColumn = -1;
  m_sortStates.fill(0);
}

void CSectorIdxInfoGrid::SetSortState(int nColumn, int nState) {
  m_nSortColumn = nColumn;
  // Counts as the last clicked column, so the user's next click on it continues from this state.
  // No rows move until Resort or a click sorts them.
  m_lastSortColumn = nColumn;
  m_nSortState = nState;
  if (nColumn >= 0 && nColumn < kSortColumns) m_sortStates[static_cast<size_t>(nColumn)] = nState;
}

// ---- Computed cells ----

int CSectorIdxInfoGrid::ComputedCellText(CStockKey* pKey, int nFieldId, std::string& text) {
  // The text is "--" on every path that ends without a value. The callers in this grid use the
  // text and not the returned number, whose meaning differs between the two fields.
  text = "--";
  if (!pKey || !IdxGridIsComputed(nFieldId)) return FIELD_NO_VALUE;
  std::string weightText;
  const double weight = pKey->GetDoubleFieldString(FIELD_VOLUME_SHARE, weightText);
  if (weight == idxinfo::kNoSortValue || weightText.empty() || weightText == "--")
    return FIELD_NO_VALUE;
  // Rounded before the subtraction, so the difference agrees with the weight as displayed.
  const std::string weightHundredths = IdxGridHundredths(std::atof(weightText.c_str()));
  if (nFieldId == FIELD_VOLUME_SHARE) {
    text = weightHundredths;
    return static_cast<int>(weight);
  }
  std::string avg;
  const int32_t avgValue = pKey->GetFieldString(FIELD_REF_SHARE, avg);
  if (avgValue == FIELD_NO_VALUE || avg.empty() || avg == "--") {
    QoLog().Write(QOLOG_TRACE, "CSectorIdxInfoGrid 10DayAvgMatch::InvalidField ");
    return FIELD_NO_VALUE;
  }
  // The average is a fraction and the weight is in percent, hence the factor 100: a weight of
  // "12.34" and an average of "0.1" give 12.34 - 10 = "2.34".
  text = IdxGridHundredths(std::atof(weightHundredths.c_str()) - std::atof(avg.c_str()) * 100);
  return static_cast<int>(text.size());
}

// Stores the new text and returns TRUE when it differs from the stored one or when the symbol had
// none yet.
BOOL CSectorIdxInfoGrid::UpdateComputedText(CStockKey* pKey, int nFieldId) {
  if (!pKey || !IdxGridIsComputed(nFieldId)) return FALSE;
  std::string text;
  if (nFieldId == FIELD_VOLUME_SHARE) {
    std::string raw;
    pKey->GetDoubleFieldString(FIELD_VOLUME_SHARE, raw);
    text = raw.empty() || raw == "--" ? "--" : IdxGridHundredths(std::atof(raw.c_str()));
  } else {
    ComputedCellText(pKey, nFieldId, text);
  }
  auto& map = nFieldId == FIELD_VOLUME_SHARE ? m_weightTexts : m_diffTexts;
  // Keyed by symbol id and not by row, so the texts stay valid when the rows are sorted.
  const std::string id = IdxGridKeyId(pKey);
  auto it = map.find(id);
  const bool changed = it == map.end() || it->second != text;
  map[id] = text;
  return changed ? TRUE : FALSE;
}

// With bFill both texts of each member are stored at once, so a later UpdateComputedCells marks
// only cells that really change and not every cell as new.
void CSectorIdxInfoGrid::ResetComputedCache(BOOL bFill) {
  m_weightTexts.clear();
  m_diffTexts.clear();
  if (!bFill) return;
  for (size_t i = 0; i < m_symbols.size(); ++i) {
    CStockKey* key = KeyOfItem(static_cast<int>(i));
    if (!key) continue;
    UpdateComputedText(key, FIELD_VOLUME_SHARE);
    UpdateComputedText(key, idxinfo::kFieldWeightDiff);
  }
}

void CSectorIdxInfoGrid::UpdateComputedCells() {
  if (!m_pFieldTable || m_sortRows.empty() || m_nTopRow < 0) return;
  // The mark outlives this second: set at 100 it carries 101, and the first clock tick at 102 or
  // later removes it.
  const std::time_t end = std::time(nullptr) + 1;
  // Covers rows out of view too, since painting reads only the stored texts. Nothing is
  // invalidated here; that is left to the caller.
  for (int r = 0; r < m_pFieldTable->GetRowCount(); ++r) {
    CStockKey* key = KeyOfItem(r);
    CQuoteFieldRow* row = m_pFieldTable->FindRow(r);
    if (!key || !row) continue;
    for (int field : {FIELD_VOLUME_SHARE, idxinfo::kFieldWeightDiff}) {
      CQuoteFieldValue* cell = row->FindCell(m_pFieldTable, field);
      if (!cell || !UpdateComputedText(key, field)) continue;
      cell->m_nChangeMark = 1;
      cell->m_tTime = end;
    }
  }
}

// Never computes anything, so painting stays cheap; a symbol without a stored text shows "--".
void CSectorIdxInfoGrid::CachedComputedText(int nFieldId, CStockKey* pKey,
                                            std::string& text) const {
  text = "--";
  if (!pKey || !IdxGridIsComputed(nFieldId)) return;
  const auto& map = nFieldId == FIELD_VOLUME_SHARE ? m_weightTexts : m_diffTexts;
  auto it = map.find(IdxGridKeyId(pKey));
  if (it != map.end()) text = it->second;
}

// ---- Clock ----

void CSectorIdxInfoGrid::RegisterClock(BOOL bAdd) {
  CFrameMgrHost* mgr = GetFrameMgrHost();
  // Repeated calls do nothing. The flag is compared with the argument, so pass exactly TRUE or
  // FALSE. Without a frame manager the flag stays as it was.
  if (!mgr || bAdd == m_bClockRegistered) return;
  if (bAdd)
    mgr->AddClockListener(this);
  else
    mgr->RemoveClockListener(this);
  m_bClockRegistered = bAdd;
}

void CSectorIdxInfoGrid::EnableClock(BOOL bEnable) { RegisterClock(bEnable); }

void CSectorIdxInfoGrid::OnClockTick() {
  if (!m_pFieldTable || m_sortRows.empty() || !GetSafeHwnd()) return;
  const std::time_t now = std::time(nullptr);
  CPaneWnd* pane = Pane();
  const int visible = GetVisibleRowCount();
  // Only visible lines are looked at; a row out of view keeps its marks until a tick finds it on
  // the screen.
  for (int line = 0; line < visible; ++line) {
    if (!pane) return;
    const int position = m_nTopRow + line;
    if (position < 0 || position >= static_cast<int>(m_sortRows.size())) return;
    CQuoteFieldRow* row = m_pFieldTable->FindRow(m_sortRows[static_cast<size_t>(position)].nRow);
    if (!row) return;
    bool ended = false;
    for (int i = 0; i < row->GetCellCount(); ++i) {
      CQuoteFieldValue* cell = row->GetCellAt(i);
      // A cell marked in the current second has a later end time and is passed over until that
      // time has gone by.
      if (!cell || !cell->m_nChangeMark || cell->m_tTime >= now) continue;
      cell->m_nChangeMark = 0;
      ended = true;
    }
    CPageViewWnd* view = pane->GetPageViewWnd();
    // While the page view has split information the marks are cleared but the row is not repainted
    // from here.
    if (ended && !(view && view->GetSplitInfo())) InvalidateRow(line, TRUE);
  }
}

// ---- Drawing ----

int CSectorIdxInfoGrid::GetTextHeight() const { return GridTextHeight(Font(0)); }

void CSectorIdxInfoGrid::DrawBackground(CDC* pDC, const CRect& rect) {
  FillGridBack(pDC, rect, GetColorScheme(), kIdxGridSlotBack);
}

void CSectorIdxInfoGrid::DrawHeaderBack(const CRect& /*header*/, CDC* pDC, const CRect& clip) {
  DrawShownHeaderCells(pDC, clip);
}

void CSectorIdxInfoGrid::DrawHeaderCell(int nColumn, const CRect& rect, CDC* pDC) {
  CFontRef* font = Font(0);
  CFont* f = font ? font->GetFont() : nullptr;
  if (!f || nColumn < 0 || nColumn >= m_nColumnCount) return;
  CColorScheme* scheme = GetColorScheme();
  auto slot = [&](int n) { return GetSchemeColor(scheme, n); };
  CRect r(rect);
  r.DeflateRect(1, 1);
  CFont* oldFont = pDC->SelectObject(f);
  CSize minimum;
  // The narrowest useful title, one wide character and the dots; a column with less room shows the
  // dots alone.
  font->GetTextExtent(minimum, pDC, "國...");
  pDC->FillSolidRect(&r, slot(kIdxGridSlotHeaderBack));
  pDC->SetTextColor(slot(kIdxGridSlotHeaderText));
  pDC->SetBkMode(TRANSPARENT);
  std::string text = ColumnAt(nColumn).title;
  // Every column of this grid is pressable: sunken while pressed, flat otherwise.
  if (ColumnAt(nColumn).pressed)
    pDC->Draw3dRect(&r, slot(kIdxGridSlotHeaderDark), slot(kIdxGridSlotHeaderLight));
  if (nColumn == m_nSortColumn && m_nSortState != 0) {
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    CRect arrow(r.left, r.top + 2, r.right - 3, r.bottom - 5);
    arrow.left = arrow.right - tm.tmAveCharWidth;
    DrawBevelTriangle(pDC, m_nSortState == 2 ? 1 : 0, arrow.left, arrow.top, arrow.right,
                      arrow.bottom);
    // Keeps the title clear of the arrow: its width, the 3 pixels to its right and 3 more before
    // it. An arrow 6 wide takes 12 pixels.
    r.right -= arrow.Width() + 6;
  }
  if (r.Width() < minimum.cx) text = "...";
  const UINT align = IsTruncatableField(GetColumnField(nColumn)) ? DT_LEFT : DT_RIGHT;
  pDC->DrawText(text, &r, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  pDC->SetTextColor(slot(kIdxGridSlotBack));
  pDC->SetBkMode(OPAQUE);
  pDC->SelectObject(oldFont);
}

void CSectorIdxInfoGrid::DrawRow(int nLine, const CRect& rect, CDC* pDC) {
  if (m_symbols.empty() || nLine < 0 || nLine >= GetVisibleRowCount() ||
      m_nTopRow + nLine >= m_nRowCount || m_nTopRow < 0)
    return;
  // The stripes go by screen line, not by member, so the pattern stands still while the rows
  // scroll.
  pDC->FillSolidRect(&rect, GetSchemeColor(GetColorScheme(),
                                           nLine % 2 ? kIdxGridSlotRowOdd : kIdxGridSlotRowEven));
  CFontRef* font = Font(0);
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  if (IdxGridLineType() == 1) {
    // Each row draws its lower line, which serves as the upper line of the next; only the first
    // has to draw its own.
    if (nLine == 0)
      DrawSolidLine(pDC, rect.left, rect.top, rect.right, rect.top, 0, kIdxGridLineColour);
    DrawSolidLine(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, 0,
                  kIdxGridLineColour);
  }
  CColumnGridWnd::DrawRow(nLine, rect, pDC);
  if (oldFont) pDC->SelectObject(oldFont);
}

void CSectorIdxInfoGrid::DrawCell(int nLine, int nColumn, const CRect& rect, CDC* pDC) {
  CSectorModeData* mode = GetModeData();
  if (!mode || !m_pFieldTable || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  // A cell that would be cut off at the right edge is left out entirely.
  if (rect.right > client.right) return;
  const int field = GetColumnField(nColumn);
  CFontRef* font = mode->GetFont(field == FIELD_SYMBOL_ID || field == FIELD_SYMBOL_NAME ? 0 : 1);
  CFont* f = font ? font->GetFont() : nullptr;
  if (!f) return;
  const int position = m_nTopRow + nLine;
  const int rows = m_pFieldTable->GetRowCount();
  int item = GetItemAtRow(position);
  if (item < 0 || rows < 1 || item >= static_cast<int>(m_symbols.size())) return;
  // m_symbols can be longer than the field table; the item is held to the last table row so that
  // the lookups below stay in range.
  item = std::min(item, rows - 1);
  CStockKey* key = KeyOfItem(item);
  const int lines = IdxGridLineType();
  if (lines == 1 || lines == 2) {
    if (nColumn == 0)
      DrawSolidLine(pDC, rect.left, rect.top, rect.left, rect.bottom, 0, kIdxGridLineColour);
    // At the last column the line moves one pixel in, as it would otherwise fall outside the cell.
    const int x = nColumn == m_nColumnCount - 1 ? rect.right - 1 : rect.right;
    DrawSolidLine(pDC, x, rect.top, x, rect.bottom, 0, kIdxGridLineColour);
  }
  CRect text(rect);
  text.DeflateRect(1, 1);
  // From here to the end there must be no return: the old font and background mode are put back
  // only at the bottom.
  CFont* oldFont = pDC->SelectObject(f);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CColorScheme* scheme = GetColorScheme();
  std::string sortText;
  // This column shows the text stored with the sort row, which then takes precedence over the
  // field table's text below.
  if (field == FIELD_LIST_SPACER && !m_sortRows.empty()) {
    const int c = nColumn;
    if (c >= 0 && c < kSortColumns && position >= 0 &&
        position < static_cast<int>(m_sortRows.size()))
      sortText = m_sortRows[static_cast<size_t>(position)].texts[static_cast<size_t>(c)];
  }
  const BOOL mode2 = IsFrameDisplayMode2(nullptr);
  if (nColumn == 0) {
    std::string mark;
    GetExpandMark(mark, this);
    if (!mark.empty()) {
      if (nLine == m_nCurLine && !mode2) {
        pDC->SetTextColor(GetSchemeColor(scheme, kIdxGridSlotMark));
        pDC->DrawText(mark, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      }
      // The shift applies on every line, marked or not, so that the names stay aligned.
      text.left += pDC->GetTextExtent(mark).cx;
    }
  }
  const BOOL changed = m_pFieldTable->GetFieldAttr(item, field) > 0;
  if (IdxGridIsComputed(field)) {
    // Style 1 shows a change by filling the cell, so this comes before the text; styles 0 and 2
    // put a frame around the text afterwards.
    if (m_nUpdateStyle == 1 && changed)
      pDC->FillSolidRect(&rect, GetSchemeColor(scheme, kIdxGridSlotHighlight));
    std::string value;
    CachedComputedText(field, key, value);
    int slot = kIdxGridSlotNumber;
    // "2.34" is drawn as "+2.34" in the up colour and "-1.20" in the down colour; "0.00" and "--"
    // keep the number colour.
    if (field == idxinfo::kFieldWeightDiff && value != "--") {
      const double d = std::atof(value.c_str());
      if (d > 0) {
        slot = kIdxGridSlotUp;
        value = "+" + value;
      } else if (d < 0) {
        slot = kIdxGridSlotDown;
      }
    }
    if (text.Width() < pDC->GetTextExtent("8...").cx) value = "...";
    pDC->SetTextColor(GetSchemeColor(scheme, slot));
    pDC->DrawText(value, &text,
                  DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (changed && (m_nUpdateStyle == 0 || m_nUpdateStyle == 2)) {
      const CSize extent = pDC->GetTextExtent(value);
      // The text is right-aligned, so the frame is measured back from the right edge by the width
      // of the text, then centred on it vertically and kept within the cell.
      CRect box(text.right - extent.cx - 1, text.top, text.right,
                text.bottom - (m_nUpdateStyle == 2 ? 1 : 0));
      box.top = std::max(text.top, text.CenterPoint().y - extent.cy / 2 - 1);
      box.bottom = std::min(text.bottom - (m_nUpdateStyle == 2 ? 1 : 0),
                            text.CenterPoint().y + extent.cy / 2 + 1);
      CBrush brush(GetSchemeColor(scheme, kIdxGridSlotFrame));
      pDC->FrameRect(&box, &brush);
    }
  } else if (key) {
    // An empty text is passed on as a null pointer, which leaves the cell's content to
    // DrawListCell.
    CQuoteCellTableText cell;
    cell.nValue = m_pFieldTable->GetFieldText(item, field, cell.strText);
    if (!sortText.empty()) cell.strText = sortText;
    CQuoteCellOwner owner;
    owner.nHighlightStyle = m_nUpdateStyle;
    owner.bUpDownMarks = m_showUpDown;
    DrawListCell(this, pDC, text, key, cell.strText.empty() ? nullptr : &cell, font, scheme, field,
                 item, &m_symbols, owner, changed, FALSE);
  } else if (field == FIELD_SYMBOL_ID || field == FIELD_SYMBOL_NAME) {
    // Not subscribed yet: the id itself.
    pDC->SetTextColor(GetSchemeColor(scheme, kIdxGridSlotNumber));
    pDC->DrawText(m_symbols[static_cast<size_t>(item)], &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  // The hover row is a position, not a line, so it is compared with the position.
  if (position == m_nHoverRow && field == FIELD_SYMBOL_NAME) {
    // The link under the name, in the symbol's colour.
    const std::string& id = m_symbols[static_cast<size_t>(item)];
    std::string name;
    GetSymbolDisplayName(name, id, std::string(), FALSE);
    const int width = std::min<int>(pDC->GetTextExtent(name).cx, text.Width());
    CRect line(text.left, text.bottom - 1, text.left + width, text.bottom);
    pDC->FillSolidRect(&line, GetSymbolColor(id, scheme));
  }
  pDC->SetBkMode(oldMode);
  pDC->SelectObject(oldFont);
}

// ---- Mouse ----

BOOL CSectorIdxInfoGrid::HitName(int x, int y, const CRect& cell, int nLine) {
  const int item = GetItemAtRow(m_nTopRow + nLine);
  if (item < 0 || item >= static_cast<int>(m_symbols.size())) return FALSE;
  if (!GetSafeHwnd()) return FALSE;
  // The name cell draws one pixel in from its left edge.
  return HitSymbolNameText(this, Font(0), m_symbols[static_cast<size_t>(item)], 1, x, y, cell);
}

// The item under a point, or -1 over the header, outside the cells and past the last row. In that
// last case line and column are already set, which lets callers tell it apart. pLine must not be
// null, while callers here pass null for pCell.
int CSectorIdxInfoGrid::HitItem(CPoint point, int* pLine, int* pColumn, RECT* pCell) const {
  if (IsPointInHeader(point.x, point.y) || !HitTest(point.x, point.y, pLine, pColumn, pCell))
    return -1;
  const int position = m_nTopRow + *pLine;
  const int item = position < m_nRowCount ? GetItemAtRow(position) : -1;
  return item >= 0 && item < static_cast<int>(m_symbols.size()) ? item : -1;
}

// Takes a position, or -1 for none, and turns it into a line for the repaint. Old and new row are
// both invalidated, so the underline moves without a trace.
void CSectorIdxInfoGrid::SetHoverRow(int nRow) {
  if (nRow == m_nHoverRow) return;
  const int old = m_nHoverRow;
  m_nHoverRow = nRow;
  if (!GetSafeHwnd()) return;
  if (old >= 0) InvalidateRow(old - m_nTopRow, FALSE);
  if (nRow >= 0) InvalidateRow(nRow - m_nTopRow, FALSE);
}

void CSectorIdxInfoGrid::OnMouseMove(UINT nFlags, CPoint point) {
  // Windows drops the request once it has sent the leave message, so OnMouseLeave clears the flag
  // and the next move asks again.
  if (!m_bTrackingLeave) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = GetSafeHwnd();
    m_bTrackingLeave = ::TrackMouseEvent(&track);
  }
  int line = -1, column = -1;
  RECT cell{};
  // A row counts as hovered only over the drawn name, not over the rest of its cell. Clicks, the
  // hand cursor and the context menu all rely on this.
  if (!IsPointInHeader(point.x, point.y) && HitTest(point.x, point.y, &line, &column, &cell)) {
    if (GetColumnField(column) == FIELD_SYMBOL_NAME &&
        HitName(point.x, point.y, CRect(cell), line)) {
      const int position = m_nTopRow + line;
      SetHoverRow(position < m_nRowCount ? position : -1);
    } else {
      SetHoverRow(-1);
    }
  } else {
    SetHoverRow(-1);
  }
  CColumnGridWnd::OnMouseMove(nFlags, point);
}

void CSectorIdxInfoGrid::OnMouseLeave() {
  m_bTrackingLeave = FALSE;
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  CRect client;
  GetClientRect(&client);
  // The hover stays if the cursor is still within the client area when the message arrives.
  if (!client.PtInRect(point)) SetHoverRow(-1);
  CColumnGridWnd::OnMouseLeave();
}

BOOL CSectorIdxInfoGrid::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  int line = -1, column = -1;
  const int item = HitItem(point, &line, &column, nullptr);
  // The hover row comes from the last mouse move, so the hand appears just where a click would act
  // on the name.
  if (item >= 0 && m_nHoverRow >= 0) {
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    return TRUE;
  }
  // Over a cell whose price a double click would hand over the main frame sets the cursor.
  if (item >= 0 && SendCellPrice(item, column, TRUE)) return TRUE;
  return CColumnGridWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CSectorIdxInfoGrid::PublishItem(int nItem, BOOL bToMainFrame) {
  CPaneWnd* pane = Pane();
  if (!pane || nItem < 0 || nItem >= static_cast<int>(m_symbols.size())) return;
  // In display mode 2 nothing is broadcast; the callers still carry on with the rest of the click.
  if (!IsFrameDisplayMode2(nullptr))
    pane->BroadcastSymbol(m_symbols[static_cast<size_t>(nItem)], bToMainFrame, TRUE, "", -1);
}

void CSectorIdxInfoGrid::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!Pane()) return;
  int line = -1, column = -1;
  const BOOL inHeader = IsPointInHeader(point.x, point.y);
  const int item = inHeader ? -1 : HitItem(point, &line, &column, nullptr);
  if (!inHeader && line >= 0 && m_nTopRow + line < m_nRowCount) {
    // Only the member's name acts; the rest of a row does nothing.
    if (column != 0 || m_nHoverRow < 0 || item < 0) return;
    m_nSelectedItem = item;
    // A copy, because the calls below may lead to m_symbols being refilled, and a reference into
    // it would then dangle.
    const std::string symbol = m_symbols[static_cast<size_t>(item)];
    PublishItem(item, FALSE);
    if (CSectorIdxInfo* owner = Owner()) {
      // The active symbol is recorded before the change is announced, since the announcement can
      // restart a window that takes its base from it.
      owner->SetActiveSymbol(symbol);
      owner->OnActiveSymbolChanged(symbol);
    }
  }
  CColumnGridWnd::OnLButtonDown(nFlags, point);
}

void CSectorIdxInfoGrid::OnLButtonUp(UINT nFlags, CPoint point) {
  // Counts only when the button is released over the header it was pressed on. Set before the base
  // handler, so whatever that starts for the click finds the new column.
  if (m_nPressedColumn >= 0 && m_nPressedColumn < m_nColumnCount &&
      ColumnAt(m_nPressedColumn).rect.PtInRect(point))
    m_nSortColumn = m_nPressedColumn;
  CColumnGridWnd::OnLButtonUp(nFlags, point);
}

void CSectorIdxInfoGrid::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (Pane()) {
    int line = -1, column = -1;
    const int item = HitItem(point, &line, &column, nullptr);
    if (item >= 0 && column == 0 && m_nHoverRow >= 0) {
      // On the name, a double click publishes to the main frame as well and ends there; on other
      // cells it offers the price.
      PublishItem(item, TRUE);
      return;
    }
    if (item >= 0) SendCellPrice(item, column, FALSE);
  }
  CColumnGridWnd::OnLButtonDblClk(nFlags, point);
}

// With bQuery the main frame is only asked whether it would take the price, as the cursor code
// does; without it the price is sent. 0 when there is no frame, key or column.
int CSectorIdxInfoGrid::SendCellPrice(int nItem, int nColumn, BOOL bQuery) {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  CStockKey* key = KeyOfItem(nItem);
  if (!frame || !key || nColumn < 0 || nColumn >= m_nColumnCount) return 0;
  return frame->SendSymbolPriceToPane(key, GetColumnField(nColumn), bQuery, 0);
}

void CSectorIdxInfoGrid::OnContextMenu(CWnd* /*pWnd*/, CPoint pos) {
  CPaneWnd* pane = Pane();
  if (!pane) return;
  CPoint point = pos;
  ScreenToClient(&point);
  int line = -1, column = -1;
  RECT cell{};
  const int item = HitItem(point, &line, &column, &cell);
  // The menu belongs to the name alone, so the row clicked must also be the hovered one.
  if (item < 0 || column != 0 || m_nHoverRow != m_nTopRow + line) return;
  CStockKey* key = KeyOfItem(item);
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  if (!key || !frame) return;
  const std::unique_ptr<CMenu> menu(frame->TrackSymbolMenu(key));
  if (!menu) return;
  // The menu command carries an id but no symbol, so the host is given the symbol before the menu
  // opens.
  Host()->SetMenuSymbolID(m_symbols[static_cast<size_t>(item)]);
  pane->BroadcastSymbolAndList(key, Host()->GetIdxInfoListText(), 0, "");
  menu->AppendMenu(MF_STRING, kCmdAddToList, win::LoadStringText(kAddToListText).c_str());
  // The menu opens at the lower left corner of the name cell and not at the cursor; the popup call
  // needs screen coordinates.
  CPoint corner(cell.left, cell.bottom);
  ClientToScreen(&corner);
  CXTPCommandBars::TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON, corner.x, corner.y, frame);
}

// The owner does the scrolling, one page per message; only the sign of the delta counts, not its
// size.
BOOL CSectorIdxInfoGrid::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/) {
  CWnd* owner = GetParent();
  if (!owner || !owner->GetSafeHwnd()) return FALSE;
  if (zDelta > 0)
    owner->SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
  else if (zDelta < 0)
    owner->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  return TRUE;
}

INT_PTR CSectorIdxInfoGrid::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  int line = -1, column = -1;
  RECT cell{};
  if (m_symbols.empty() || !HitTest(point.x, point.y, &line, &column, &cell)) return -1;
  const int field = GetColumnField(column);
  if (field != FIELD_SYMBOL_ID && field != FIELD_SYMBOL_NAME) return -1;
  if (m_nTopRow + line >= m_nRowCount) return -1;
  // Numbered by line and not by member, so a line keeps its tool id while the rows scroll under
  // it.
  const INT_PTR id = kFirstRowTool + line;
  if (pTI) {
    pTI->hwnd = GetSafeHwnd();
    pTI->uId = static_cast<UINT_PTR>(id);
    pTI->rect = cell;
    pTI->lpszText = nullptr;
    // The text requests get no text: no tip shows.
    pTI->text.clear();
  }
  return id;
}

// ---- Paint and size ----

void CSectorIdxInfoGrid::OnPaint() {
  if (ISectorIdxInfoHost* host = Host(); host && host->IsSplitterDragging()) {
    // Creating the paint DC validates the dirty area; without it Windows would go on sending paint
    // messages for as long as the splitter is dragged.
    CPaintDC dc(this);
    return;
  }
  CColumnGridWnd::OnPaint();
}

void CSectorIdxInfoGrid::OnSize(UINT nType, int cx, int cy) {
  CColumnGridWnd::OnSize(nType, cx, cy);
}

void CSectorIdxInfoGrid::OnDestroy() {
  // Off the clock before the base class handles the destruction, so no tick arrives for a window
  // that is going away.
  RegisterClock(FALSE);
  CColumnGridWnd::OnDestroy();
}
