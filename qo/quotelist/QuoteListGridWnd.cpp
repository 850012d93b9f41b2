/*
 * Draws a scrolling grid of quotes and keeps its row list, cursor and marks of changed cells. A
 * row has three numbers: the visible row counted from the top of the window, the index into m_rows
 * (visible row plus m_nFirstRow), and the list row, which is a stock list position or, from
 * kCaptionRow up, a caption. RedrawCell and RedrawRowCells draw nothing themselves: they mark
 * cells and invalidate them, and OnPaint later runs PaintArea, which calls BeginRow and then
 * DrawCell, before the marks are cleared. For the length of a paint m_pPaint holds values read
 * once, and BeginRow leaves the row's keys in m_pCurKey and m_pCurSpotKey for its cells. Titles,
 * fonts, keys and cell texts come from the pane that is the grid's parent.
 */
#include "qo/quotelist/QuoteListGridWnd.h"

#include <algorithm>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/mode/ModeData.h"
#include "qo/quote/QuoteCellText.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qo/services/SysParam.h"
#include "qoGraphic/KBar.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CQuoteListGridWnd, CColumnGridWnd)

namespace {

// Header text of the message column.
constexpr UINT kMessageHeaderString = 42058;
// Colour of every grid line.
constexpr COLORREF kGridLineColor = RGB(119, 120, 123);
// The spot fields drawn from the spot key.
bool IsSpotField(int nField) {
  // A range test with both ends included: a field id numbered between the two constants counts as
  // a spot field as well.
  return nField >= FIELD_SPOT_LAST && nField <= FIELD_SPOT_CHANGE_RATIO;
}

// Right and bottom are exclusive, so a line one pixel wide needs right = left + 1. The fill also
// changes the DC's background colour.
void FillLine(CDC* pDC, int left, int top, int right, int bottom) {
  pDC->FillSolidRect(CRect(left, top, right, bottom), kGridLineColor);
}

int GridLineType() { return GetSysParam()->GetGridLineType(); }

}  // namespace

CQuoteListGridWnd::CQuoteListGridWnd() = default;
CQuoteListGridWnd::~CQuoteListGridWnd() = default;

// A paint uses the pane found at its start; otherwise the parent is cast anew, which gives null
// when it is not a quote pane. Callers have to test for null.
CQuotePaneWnd* CQuoteListGridWnd::GetPane() const {
  if (m_pPaint) return m_pPaint->pane;
  return dynamic_cast<CQuotePaneWnd*>(GetParent());
}

// One paint keeps one line type, so rows and cells drawn in it agree on where the lines run.
int CQuoteListGridWnd::LineType() const { return m_pPaint ? m_pPaint->lineType : GridLineType(); }

bool CQuoteListGridWnd::IsTextField(int nField) {
  // The same fields whose texts may be cut to fit.
  return IsTruncatableField(nField) != FALSE;
}

// ---- Rows ----

int CQuoteListGridWnd::SetFirstRow(int nRow) {
  // While a column's resize line is on the screen the scroll is refused with 0 and m_nFirstRow
  // stays as it was.
  if (m_bResizing && m_bResizeLineDrawn) return 0;
  HideAllAlertMarks();
  m_nFirstRow = nRow;
  // The marks are stored by visible row, so after a scroll they would point at other rows.
  ClearPendingCells();
  if (GetSafeHwnd()) {
    CRect rc;
    GetClientRect(&rc);
    // The header does not move with the rows and is left out of the repaint.
    rc.top = GetHeaderHeight();
    InvalidateRect(&rc, FALSE);
  }
  return 1;
}

void CQuoteListGridWnd::SetStockList(CStockList* pList) {
  m_pStockList = pList;
  ResetAlertMarks();
}

// Copies the rows and keeps the limit between 0 and their count: with 10 rows a limit of 25
// becomes 10 and a limit of -1 becomes 0. GetListRow and IsPaintableRow rely on this when they
// index m_rows after testing against m_nRowLimit alone.
void CQuoteListGridWnd::SetRows(const std::vector<CQuoteRowRef>& rows, int nLimit) {
  m_rows = rows;
  m_nRowLimit = std::clamp(nLimit, 0, static_cast<int>(m_rows.size()));
}

void CQuoteListGridWnd::ClearRows() {
  m_rows.clear();
  m_nRowLimit = 0;
}

// Turns an index into m_rows into a list row. An index outside the limit gives -1; the result may
// also be a caption's number, so a caller that needs a symbol must still test for that.
int CQuoteListGridWnd::GetListRow(int nIndex) const {
  if (m_rows.empty() || nIndex < 0 || nIndex >= m_nRowLimit) return -1;
  return m_rows[static_cast<size_t>(nIndex)].listRow;
}

// True just for rows that name an entry of the current stock list; captions fail because their
// numbers start at kCaptionRow.
BOOL CQuoteListGridWnd::IsListRowValid(int nListRow) const {
  return m_pStockList && nListRow >= 0 && nListRow < kCaptionRow &&
         nListRow < m_pStockList->GetCount();
}

// Looks at the rows now in view, not at the whole list: symbols scrolled out of sight do not
// count.
bool CQuoteListGridWnd::HasSymbolRows() const {
  if (m_nFirstRow < 0) return false;
  const int visible = GetVisibleRowCount();
  for (int r = 0; r < visible; ++r)
    if (IsListRowValid(GetListRow(m_nFirstRow + r))) return true;
  return false;
}

void CQuoteListGridWnd::SetFixedColumns(int n) {
  // Two is kept and any other number becomes one, so 0 and 3 both give one fixed column.
  SetFixedColumnCount(n == 2 ? 2 : 1);
  SetDirty();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// Searches from the row next to nFrom to the edge of the window and does not scroll. With 10
// visible rows and nFrom 4, the search down tries 5 to 9. When no symbol row is found nFrom itself
// comes back, which callers read as "no move".
int CQuoteListGridWnd::NearestSymbolRow(int nFrom, BOOL bDown) const {
  if (!m_pStockList || m_pStockList->GetCount() == 0) return nFrom;
  const int visible = GetVisibleRowCount();
  for (int r = bDown ? nFrom + 1 : nFrom - 1; r >= 0 && r < visible; r += bDown ? 1 : -1)
    if (IsListRowValid(GetListRow(m_nFirstRow + r))) return r;
  return nFrom;
}

// Puts the cursor on a symbol row when it stands on a caption, trying the given direction first
// and the opposite one second.
void CQuoteListGridWnd::MoveOffCaptionRows(BOOL bDown) {
  const int visible = GetVisibleRowCount();
  if (m_rows.empty() || !m_pStockList || m_pStockList->GetCount() == 0 || visible <= 0) return;
  // A cursor before the first row or past the data has no row to judge, so it is just brought
  // inside the window and no search is made.
  if (m_nCursorRow < 0 || m_nFirstRow + m_nCursorRow >= m_nRowLimit) {
    if (m_nCursorRow < 0)
      m_nCursorRow = 0;
    else if (m_nCursorRow >= visible)
      m_nCursorRow = visible - 1;
    return;
  }
  auto onCaption = [&] { return GetListRow(m_nFirstRow + m_nCursorRow) >= kCaptionRow; };
  if (!onCaption()) return;
  m_nCursorRow = NearestSymbolRow(m_nCursorRow, bDown);
  // The lambda reads m_nCursorRow afresh, so this runs when the first search found nothing. With a
  // caption in visible row 0 and a move up onto it, the search up leaves the cursor at 0 and the
  // search down then takes it to the symbol below.
  if (onCaption()) m_nCursorRow = NearestSymbolRow(m_nCursorRow, !bDown);
}

// FALSE means the row lies outside the window. The previous cursor row is recorded before that
// test, so it is overwritten even by a refused call.
BOOL CQuoteListGridWnd::SetCursorRow(int nVisibleRow) {
  m_nPrevCursorRow = m_nCursorRow;
  const int visible = GetVisibleRowCount();
  if (nVisibleRow < 0 || nVisibleRow >= visible) return FALSE;
  // A row below the data moves up to the last one: with 8 rows, first row 5 and visible row 6, the
  // result is 8 - 1 - 5 = 2.
  if (m_nFirstRow + nVisibleRow >= static_cast<int>(m_rows.size()))
    nVisibleRow = std::max(0, static_cast<int>(m_rows.size()) - 1 - m_nFirstRow);
  // With any other m_nShowCursor value the call succeeds but the cursor stays where it was.
  if (m_nShowCursor != 1) return TRUE;
  m_nCursorRow = nVisibleRow;
  // Captions are skipped in the direction of travel; without an earlier cursor the search goes
  // down.
  MoveOffCaptionRows(m_nPrevCursorRow < 0 || nVisibleRow >= m_nPrevCursorRow);
  if (m_nPrevCursorRow >= 0) InvalidateRow(m_nPrevCursorRow, TRUE);
  InvalidateRow(m_nCursorRow, TRUE);
  return TRUE;
}

// Moves to the next symbol row within the window, passing over captions. FALSE tells the caller
// that the cursor could not move without a scroll.
BOOL CQuoteListGridWnd::MoveCursorDown() {
  const int visible = GetVisibleRowCount();
  const int below = m_nCursorRow + 1;
  const int index = m_nFirstRow + below;
  const int listRow = GetListRow(index);
  // There is at least one more row beyond the one below, so the search may step over a caption. At
  // the last visible row this fails and symbolBelow decides: with 10 visible rows and the cursor
  // at 8, the move needs a symbol in row 9 itself.
  const bool room = below < visible - 1 && index < m_nTotalRows - 1;
  const bool symbolBelow =
      below <= visible - 1 && index <= m_nTotalRows - 1 && listRow >= 0 && listRow < kCaptionRow;
  const int old = m_nCursorRow;
  if (room || symbolBelow) m_nCursorRow = NearestSymbolRow(m_nCursorRow, TRUE);
  if (m_nCursorRow != old) {
    if (m_nShowCursor == 1) {
      InvalidateRow(old, TRUE);
      InvalidateRow(m_nCursorRow, TRUE);
    }
    return TRUE;
  }
  InvalidateRow(m_nCursorRow, TRUE);
  return FALSE;
}

// The mirror of MoveCursorDown: from visible row 1 the move needs a symbol in row 0, while from
// lower rows a caption just above may be stepped over.
BOOL CQuoteListGridWnd::MoveCursorUp() {
  const int above = m_nCursorRow - 1;
  const int index = m_nFirstRow + above;
  const int listRow = GetListRow(index);
  const bool room = above > 0 && index > 0;
  const bool symbolAbove = above >= 0 && index >= 0 && listRow >= 0 && listRow < kCaptionRow;
  const int old = m_nCursorRow;
  if (room || symbolAbove) m_nCursorRow = NearestSymbolRow(m_nCursorRow, FALSE);
  if (m_nCursorRow != old) {
    if (m_nShowCursor == 1) {
      InvalidateRow(old, TRUE);
      InvalidateRow(m_nCursorRow, TRUE);
    }
    return TRUE;
  }
  InvalidateRow(m_nCursorRow, TRUE);
  return FALSE;
}

// ---- Columns ----

void CQuoteListGridWnd::SetupColumns(const std::vector<UINT>& widths) {
  // The old columns go first, so a call with no widths or without a title leaves the grid with no
  // columns.
  RemoveAllColumns();
  CQuotePaneWnd* pane = GetPane();
  CTitleRef* title = pane ? pane->GetTitle() : nullptr;
  if (!widths.empty() && title) {
    const int columns = title->GetColumnCount();
    for (int c = 0; c < columns; ++c) {
      char name[260];
      title->GetFieldName(0, c, name);
      // A title column without a width of its own is still added, with width 0, so that grid
      // column numbers stay equal to title column numbers.
      AddColumn(name, c < static_cast<int>(widths.size()) ? static_cast<int>(widths[c]) : 0, TRUE);
    }
    // One width more than the title has columns asks for the message column: with 12 title columns
    // and 13 widths it becomes column 12 and takes widths[12].
    if (static_cast<int>(widths.size()) > columns)
      AddColumn(win::LoadStringText(kMessageHeaderString), static_cast<int>(widths[columns]), TRUE);
  }
  CFontRef* font = pane ? pane->GetTextFont() : nullptr;
  if (font && font->GetFont() && GetSafeHwnd()) {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(font->GetFont());
    // The row height follows the pane's text font, measured on a full-width character. It needs a
    // window for the DC, so before the window exists the height is not set here.
    SetRowHeightFixed(dc.GetTextExtent("國").cy);
    dc.SelectObject(old);
  }
  SetDirty();
}

// Brings the header texts in line with one title row and invalidates just the shown header cells
// whose text differs. Widths are not touched, and the smaller of the two column counts keeps the
// message column out.
void CQuoteListGridWnd::RefreshHeaderTexts(int nTitleRow) {
  CQuotePaneWnd* pane = GetPane();
  CTitleRef* title = pane ? pane->GetTitle() : nullptr;
  if (!title) return;
  const int columns = std::min(title->GetColumnCount(), GetColumnCount());
  for (int c = 0; c < columns; ++c) {
    char name[260] = "";
    title->GetFieldName(nTitleRow, c, name);
    if (ColumnAt(c).title == name) continue;
    SetColumnTitle(c, name);
    if (GetSafeHwnd() && ColumnAt(c).shown) {
      RECT header;
      GetHeaderRect(header);
      CRect cell(ColumnAt(c).rect.left, header.top, ColumnAt(c).rect.right, header.bottom);
      InvalidateRect(&cell, FALSE);
    }
  }
}

// The column is filled in whatever the result; it is to be used when TRUE comes back.
BOOL CQuoteListGridWnd::GetMenuHeader(int& nColumn) const {
  nColumn = m_nMenuHeader;
  return m_bMenuOnHeader;
}

// Gives the field shown under the current title row, or -1 for a column outside the title, which
// includes the message column.
int CQuoteListGridWnd::ColumnField(int nColumn) const {
  CQuotePaneWnd* pane = GetPane();
  CTitleRef* title = pane ? pane->GetTitle() : nullptr;
  if (!title || nColumn < 0 || nColumn >= title->GetColumnCount()) return -1;
  return title->GetFieldID(m_nTitleRow, nColumn);
}

// ---- Keys ----

CStockKey* CQuoteListGridWnd::FindRowKey(const std::string& symbol) const {
  CQuotePaneWnd* pane = GetPane();
  return pane ? pane->FindPoolKey(symbol) : nullptr;
}

CStockKey* CQuoteListGridWnd::FindSpotKey(const std::string& symbol) const {
  CQuotePaneWnd* pane = GetPane();
  return pane ? pane->FindSpotKey(symbol) : nullptr;
}

// ---- Drawing ----

void CQuoteListGridWnd::RecalcLayout() {
  CQuotePaneWnd* pane = GetPane();
  // Without a pane and its title there is nothing to lay out, so the previous layout stays.
  if (!pane || !pane->GetTitle()) return;
  CColumnGridWnd::RecalcLayout();
}

int CQuoteListGridWnd::GetTextHeight() const {
  CQuotePaneWnd* pane = GetPane();
  CFontRef* font = pane ? pane->GetTextFont() : nullptr;
  return font ? font->GetHeight() : 0;
}

void CQuoteListGridWnd::DrawBackground(CDC* pDC, const CRect& rect) {
  pDC->FillSolidRect(&rect, GetSchemeColor(m_pColorScheme, 20));
}

// The guard for BeginRow and PaintArea, which index m_rows without a test of their own. The index
// must be below m_nTotalRows as well as m_nRowLimit, and rows from kSubTitleBase up pass just
// while captions are shown.
bool CQuoteListGridWnd::IsPaintableRow(int nVisibleRow) const {
  if (nVisibleRow < 0 || nVisibleRow >= GetVisibleRowCount() || m_nFirstRow < 0) return false;
  const int index = m_nFirstRow + nVisibleRow;
  if (index >= m_nTotalRows || index >= m_nRowLimit || m_rows.empty()) return false;
  const int listRow = m_rows[static_cast<size_t>(index)].listRow;
  if (listRow < 0) return false;
  return listRow < CQuoteRowRef::kSubTitleBase || m_bShowCaptionRows;
}

// The background under the banded rows would be filled over at once: it is left out. The odd
// rows keep the background colour, as do the header and the area below the last row.
void CQuoteListGridWnd::FillBackgroundAroundRows(CDC* pDC, const CRect& client, const CRect& area) {
  const int saved = pDC->SaveDC();
  const int rows = GetVisibleRowCount();
  // The same rows, and the same test, as PaintArea's banded fills.
  for (int r = 0; saved && r < rows; r += 2) {
    RECT rowRect;
    if (!GetRowRect(r, rowRect)) continue;
    const CRect row(rowRect);
    if (row.IsRectEmpty()) continue;
    if (row.top >= client.bottom) break;
    // A row that PaintArea will not fill must stay in the clip region; excluded here, it would
    // keep its old pixels.
    if (row.bottom <= area.top || row.top >= area.bottom || !IsPaintableRow(r)) continue;
    pDC->ExcludeClipRect(&row);
  }
  const COLORREF colour = GetSchemeColor(m_pColorScheme, 20);
  pDC->FillSolidRect(&client, colour);
  // The exclusions must be gone before the rows are drawn, or the banded rows would be clipped
  // away. If SaveDC failed nothing was excluded and the whole client area was filled, which costs
  // time but gives the same picture.
  if (saved) pDC->RestoreDC(saved);
  // The fill leaves its colour as the DC's background colour.
  pDC->SetBkColor(colour);
}

// Even visible rows are banded.
void CQuoteListGridWnd::FillRowBackground(int nVisibleRow, const CRect& rect, CDC* pDC) {
  pDC->FillSolidRect(&rect, GetSchemeColor(m_pColorScheme, nVisibleRow % 2 == 0 ? 58 : 20));
}

// With line type 1: the top edge of the first row and the bottom edge of every row.
void CQuoteListGridWnd::DrawGridLinesH(int nVisibleRow, const CRect& rect, CDC* pDC) {
  if (LineType() != 1) return;
  if (nVisibleRow == 0) FillLine(pDC, rect.left, rect.top, rect.right, rect.top + 1);
  FillLine(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom);
}

// Prepares one row before its cells: finds its keys, then draws the band and the lines. The row
// must have passed IsPaintableRow. The band has to come first because it would cover the lines and
// cells.
void CQuoteListGridWnd::BeginRow(int nRow, const CRect& rect, CDC* pDC) {
  const int listRow = m_rows[static_cast<size_t>(m_nFirstRow + nRow)].listRow;
  // Cleared before the lookup so that a caption, or a symbol without a key, does not show the
  // values of the row before.
  m_pCurKey = nullptr;
  m_pCurSpotKey = nullptr;
  if (m_pStockList && listRow < kCaptionRow) {
    const std::string symbol = m_pStockList->GetSymbolID(listRow);
    m_pCurKey = FindRowKey(symbol);
    m_pCurSpotKey = FindSpotKey(symbol);
  }
  if (nRow % 2 == 0) FillRowBackground(nRow, rect, pDC);
  DrawGridLinesH(nRow, rect, pDC);
  const int type = LineType();
  if (type == 1 || type == 2) FillLine(pDC, rect.right - 1, rect.top, rect.right, rect.bottom);
}

// Treats one row as PaintArea does, except that the base grid walks the cells. The keys are
// dropped afterwards because they belong to this row alone.
void CQuoteListGridWnd::DrawRow(int nRow, const CRect& rect, CDC* pDC) {
  if (!IsPaintableRow(nRow)) return;
  BeginRow(nRow, rect, pDC);
  CColumnGridWnd::DrawRow(nRow, rect, pDC);
  m_pCurKey = nullptr;
  m_pCurSpotKey = nullptr;
}

int CQuoteListGridWnd::RowMarkWidth(CDC* pDC, CFontRef* pFont) const {
  // Without a font the width is taken as 16 pixels, whatever the mark's text.
  if (!pFont || !pFont->GetFont()) return 16;
  if (m_pPaint) {
    // Measured once a paint per font: the cell has selected the font before asking.
    if (m_pPaint->markFont != pFont) {
      m_pPaint->markWidth =
          m_pPaint->rowMark.empty() ? 0 : pDC->GetTextExtent(m_pPaint->rowMark).cx;
      m_pPaint->markFont = pFont;
    }
    return m_pPaint->markWidth;
  }
  const std::string mark = RowMark();
  return mark.empty() ? 0 : pDC->GetTextExtent(mark).cx;
}

std::string CQuoteListGridWnd::RowMark() const {
  if (m_pPaint) return m_pPaint->rowMark;
  CQuotePaneWnd* pane = GetPane();
  return pane ? pane->GetMessageHeaderMark() : std::string();
}

// Colour index 20 doubles as "no cue", and it is also the grid's background. A background cue
// comes before a signal cue for the same cell, even when its colour is 20: the signal is then not
// looked at and the result is FALSE.
BOOL CQuoteListGridWnd::GetCellCueColor(int /*nVisibleRow*/, int nListRow, int nField,
                                        int& nColor) const {
  nColor = 20;
  CQuotePaneWnd* pane = GetPane();
  if (!m_pColorScheme || !pane) return FALSE;
  const auto& background = pane->GetBkCueMap();
  const auto& signal = pane->GetSignalCueMap();
  const auto key = std::make_pair(nListRow, nField);
  auto it = background.find(key);
  if (it != background.end()) {
    nColor = it->second.colour;
  } else {
    auto sig = signal.find(key);
    if (sig != signal.end()) nColor = sig->second.colour;
  }
  return nColor != 20 && (!background.empty() || !signal.empty());
}

void CQuoteListGridWnd::DrawKBarCell(int nListRow, const CRect& rect, CDC* pDC, BOOL bPrint) {
  CQuotePaneWnd* pane = GetPane();
  if (!pane || !m_pStockList || !pDC) return;
  const auto& bars = pane->GetKBarMap();
  auto it = bars.find(nListRow);
  if (it == bars.end()) return;
  const CKBarValues& v = it->second;
  CStockKey* key = nListRow >= 0 && nListRow < m_pStockList->GetCount()
                       ? FindRowKey(m_pStockList->GetSymbolID(nListRow))
                       : nullptr;
  // Without a key both limits are passed as 0.
  const int upper = key ? key->GetField(FIELD_UPPER_LIMIT) : 0;
  const int lower = key ? key->GetField(FIELD_LOWER_LIMIT) : 0;
  // The first colour needs a close above the open; open 100 and close 100 take the second branch,
  // which is black when printing.
  const COLORREF fill = v.open < v.close ? GetSchemeColor(m_pColorScheme, 256)
                        : bPrint         ? RGB(0, 0, 0)
                                         : GetSchemeColor(m_pColorScheme, 276);
  CRect candle = rect;
  candle.DeflateRect(0, 1);
  int centre = (candle.left + candle.right) / 2;
  // An odd centre gives the candle the same middle pixel rule in each row. A cell from 10 to 50
  // has centre 30, which becomes 29, and the candle runs from 23 to 35; narrower cells cut it at
  // their own edges.
  if (centre % 2 == 0) --centre;
  candle.left = std::max<int>(candle.left, centre - 6);
  candle.right = std::min<int>(candle.right, centre + 6);
  CKBar::DrawKBar(pDC, candle, v.open, v.high, v.low, v.close, upper, lower, fill,
                  GetSchemeColor(m_pColorScheme, 0));
}

// Formats the cell once and draws it, and hands the text back so that DrawLinkUnderline can
// measure the same string.
void CQuoteListGridWnd::DrawQuoteCellValue(CDC* pDC, int nField, int nListRow, CStockKey* pKey,
                                           const CRect& cell, const CRect& textRect,
                                           CFontRef* pFont, std::string& text) {
  CQuotePaneWnd* pane = GetPane();
  CQuoteFieldTable* table = pane ? pane->GetFieldTable() : nullptr;
  CQuoteModeData* settings = pane ? pane->GetQuoteModeData() : nullptr;
  if (!pane) return;
  const BOOL changed =
      table && table->FindRow(nListRow) && table->GetFieldAttr(nListRow, nField) > 0;
  // The sides come from the cell, already narrowed for the row mark and alert square; top and
  // bottom come from the larger text area.
  const CRect rc(cell.left, textRect.top, cell.right, textRect.bottom);
  COLORREF colour = 0;
  int value = 0;
  pane->FormatQuoteCell(this, pDC, cell.Width(), pKey, pFont, nField, nListRow, text, &colour,
                        &value);
  // Symbol id and name are drawn here, left aligned and cut with an ellipsis. DT_NOPREFIX keeps an
  // ampersand in a name from turning into an underline.
  if (nField == FIELD_SYMBOL_ID || nField == FIELD_SYMBOL_NAME) {
    pDC->SetTextColor(colour);
    CRect r = rc;
    pDC->DrawText(text, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    return;
  }
  CQuoteCellOwner owner;
  owner.nHighlightStyle = m_nOwnerValue;
  owner.bUpDownMarks = settings && settings->GetShowUpDownSymbol();
  // The cell's text, colour and value are those just read for it.
  PaintQuoteCellText(this, pDC, rc, pKey, pFont, m_pColorScheme, nField, owner, changed,
                     settings && settings->GetShowSuttle(), text, colour, value);
}

// Underlines the hovered cell in two cases: the underlying field in any column, or a name field
// within the fixed columns. DrawCell tests the row; the column is tested here.
void CQuoteListGridWnd::DrawLinkUnderline(CDC* pDC, int nField, int nListRow, int nColumn,
                                          const CRect& r1, int nTextLeft, CFontRef* pFont,
                                          const std::string& text) {
  if (m_nHoverColumn < 0 || nColumn != m_nHoverColumn || !m_pStockList) return;
  const bool name = IsNameField(nField) && nColumn < GetFixedColumnCount();
  if (nField != FIELD_UNDERLYING && !name) return;
  std::string symbol;
  if (nField == FIELD_UNDERLYING) {
    if (!m_pCurSpotKey) return;
    m_pCurSpotKey->GetID(symbol);
  } else {
    symbol = m_pStockList->GetSymbolID(nListRow);
  }
  IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
  int kind = 0;
  // The kind itself is not used: a symbol the service cannot look up gets no underline.
  if (!service || !service->LookUpSymbolGetInt(SYMQ_KIND, symbol, "", kind)) return;
  int right = r1.right;
  // Measured with the font now selected in the DC, so the call has to come before DrawCell puts
  // the old font back. With the text at 20 and the cell ending at 100, a text of 50 pixels ends
  // the line at 70, and one of 95 would reach 115 and is cut to 98.
  if (pFont && pFont->GetFont()) right = nTextLeft + pDC->GetTextExtent(text).cx;
  if (right > r1.right) right = r1.right - 2;
  if (right <= nTextLeft) return;
  pDC->FillSolidRect(CRect(nTextLeft, r1.bottom - 1, right, r1.bottom),
                     GetSymbolColor(symbol, m_pColorScheme));
}

// Draws one cell on a row that BeginRow has prepared, since the values come from m_pCurKey and
// m_pCurSpotKey.
void CQuoteListGridWnd::DrawCell(int nRow, int nColumn, const CRect& rect, CDC* pDC) {
  CQuotePaneWnd* pane = GetPane();
  if (!pane || !m_pColorScheme || m_nFirstRow < 0 || m_nFirstRow + nRow >= m_nTotalRows) return;
  CTitleRef* title = pane->GetTitle();
  if (!title) return;
  const int columns = title->GetColumnCount();
  int field = nColumn < columns ? title->GetFieldID(m_nTitleRow, nColumn) : -1;
  // For a cell redrawn by an update under a title of several sub rows, id 51 in title row 0 takes
  // precedence over the field of m_nTitleRow. The stored flag is needed because the pane's update
  // may be over when the paint runs.
  if ((pane->IsInCellUpdate() || m_bDrawingUpdatedCell) && title->GetSubRowCount() > 1 &&
      title->GetFieldID(0, nColumn) == 51)
    field = 51;
  CFontRef* font =
      (IsTextField(field) || nColumn >= columns) ? pane->GetTextFont() : pane->GetDigitFont();
  if (rect.left == 0 && rect.right <= 1) return;
  CRect r1 = rect;
  r1.DeflateRect(1, 1);
  const int listRow = GetListRow(m_nFirstRow + nRow);
  if (listRow < 0) return;
  // From here on the function must run to its end, where the background mode and font are put
  // back.
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const int lineType = LineType();
  const bool lines = lineType == 1 || lineType == 2;
  const bool lastColumn = nColumn == GetColumnCount() - 1;
  if (lines) {
    if (nColumn == 0) FillLine(pDC, rect.left, rect.top, rect.left + 1, rect.bottom);
    if (listRow < kCaptionRow) {
      // The separator goes into the first pixel of the next column, so it is drawn just when some
      // later column is shown. The last column draws it on its own last pixel instead.
      bool nextShown = false;
      for (int c = nColumn + 1; c < GetColumnCount() && !nextShown; ++c)
        nextShown = ColumnAt(c).shown != FALSE;
      if (lastColumn)
        FillLine(pDC, rect.right - 1, rect.top, rect.right, rect.bottom);
      else if (nextShown)
        FillLine(pDC, rect.right, rect.top, rect.right + 1, rect.bottom);
    }
  }
  const BOOL modeTwo = m_pPaint ? m_pPaint->modeTwo : IsFrameDispModeTwo(this);
  const int cursorValue = modeTwo ? 0 : m_nShowCursor;
  int textLeft = r1.left;
  std::string drawn;
  bool drewValue = false;
  if (listRow < kCaptionRow) {
    if (m_pStockList && m_pStockList->GetCount() > 0 && listRow < m_pStockList->GetCount()) {
      // r2 is the part of the cell that a cue may fill without covering lines: the left pixel
      // holds the previous column's separator and the bottom one the row line. With line type 1
      // the top pixel is free below row 0, because the line above belongs to the previous row.
      CRect r2 = rect;
      r2.left += 1;
      r2.bottom -= 1;
      if (!(nRow > 0 && lineType == 1)) r2.top += 1;
      if (lastColumn) r2.right -= 1;
      if (field == FIELD_KBAR) {
        DrawKBarCell(listRow, r1, pDC, FALSE);
      } else if (nColumn < columns) {
        int cue = 20;
        if (GetCellCueColor(nRow, listRow, field, cue))
          pDC->FillSolidRect(&r2, GetSchemeColor(m_pColorScheme, cue));
        // The row mark lives in the first column only.
        if (nColumn == 0) {
          const std::string mark = m_pPaint ? std::string() : RowMark();
          const std::string& shownMark = m_pPaint ? m_pPaint->rowMark : mark;
          const int markWidth = RowMarkWidth(pDC, font);
          if (nRow == m_nCursorRow && cursorValue && !shownMark.empty()) {
            CRect rc(r1.left, r1.top, r1.left + markWidth, r1.bottom);
            pDC->SetTextColor(GetSchemeColor(m_pColorScheme, 57));
            pDC->DrawText(shownMark, &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
          }
          // The mark's width is taken off in every symbol row, not just the cursor's, so the text
          // does not shift as the cursor moves.
          r1.left += markWidth;
        }
        textLeft = r1.left;
        CStockKey* key = IsSpotField(field) ? m_pCurSpotKey : m_pCurKey;
        if (IsNameField(field) && key && HasMarketTag(key))
          DrawMarketTag(pDC, r1, textLeft, key, nColumn);
        if (field == FIELD_SYMBOL_NAME) {
          CRect square = r2;
          square.DeflateRect(1, 1);
          // The alert square sits at the right end of the name cell. With r2 ending at 100 and 20
          // high it runs from 79 to 99, and if a mark is drawn the name must end at 77.
          square.left = std::max<int>(square.right - r2.Height(), r1.left);
          if (DrawAlertMarks(listRow, square, pDC, 0))
            r1.right = square.left - 2 > r1.left ? square.left - 2 : square.left;
        }
        DrawQuoteCellValue(pDC, field, listRow, key, r1, r2, font, drawn);
        drewValue = true;
      } else if (nColumn == columns) {
        DrawMessageCell(listRow, r1, pDC, font ? font->GetFont() : nullptr);
      }
    }
  } else if (nColumn == 0) {
    // A caption row spans the grid's width.
    RECT header;
    GetHeaderRect(header);
    CRect r2 = r1;
    r2.right = header.right;
    // Leaves the last pixel to the line on the right. Below row 0 the fill also takes in the row's
    // top pixel, which in row 0 belongs to the top line.
    if (lines) {
      r2.right = std::max<int>(r2.left, r2.right - 1);
      if (nRow > 0) r2.top = std::max<int>(0, r2.top - 1);
    }
    pDC->FillSolidRect(&r2, GetSchemeColor(m_pColorScheme, 66));
    pDC->SetTextColor(GetSchemeColor(m_pColorScheme, 62));
    pDC->DrawText(m_rows[static_cast<size_t>(m_nFirstRow + nRow)].sortText, &r2,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  // m_nHoverRow is an index into the rows, not a visible row, hence the sum.
  if (drewValue && m_nHoverRow == m_nFirstRow + nRow && listRow < kCaptionRow)
    DrawLinkUnderline(pDC, field, listRow, nColumn, r1, textLeft, font, drawn);
  if (oldFont) pDC->SelectObject(oldFont);
  pDC->SetBkMode(oldMode);
}

void CQuoteListGridWnd::DrawHeaderCell(int nColumn, const CRect& rect, CDC* pDC) {
  CQuotePaneWnd* pane = GetPane();
  CTitleRef* title = pane ? pane->GetTitle() : nullptr;
  Column column;
  if (!title || !GetColumn(nColumn, &column)) return;
  const int field =
      nColumn < title->GetColumnCount() ? title->GetFieldID(m_nTitleRow, nColumn) : 1000;
  CFontRef* font = pane->GetTextFont();
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  // Measured after the font is selected. A column narrower than this sample shows "..." in place
  // of its title.
  const int sample = pDC->GetTextExtent(field == FIELD_KBAR ? "K棒" : "國...").cx;
  const bool hot = nColumn == m_nHotHeader;
  if (hot) pDC->FillSolidRect(&rect, GetSchemeColor(m_pColorScheme, 51));
  const bool sorted = field == pane->GetSortField() && m_nSortState > 0;
  const int arrowWidth = font && font->GetFont() ? font->GetHeight() : 16;
  CRect text = rect;
  text.DeflateRect(2, 0);
  // The arrow is as wide as the font is high and ends 3 pixels before the right edge. With a right
  // edge of 100 and a font height of 14 it spans 83 to 97, and the title ends at 77 when pressed
  // or 75 otherwise.
  auto arrowRect = [&](int bottomInset) {
    CRect rc = rect;
    rc.DeflateRect(0, 2, 3, bottomInset);
    rc.left = rc.right - arrowWidth;
    return rc;
  };
  // The press state is the base's; the column copy leaves it out.
  if (ColumnAt(nColumn).pressed && m_bHeaderPressActive) {
    // The two edge colours are swapped against the normal state, which makes the header look
    // pushed in.
    pDC->Draw3dRect(&rect, GetSchemeColor(m_pColorScheme, 53), GetSchemeColor(m_pColorScheme, 52));
    if (sorted) {
      const CRect arrow = arrowRect(5);
      DrawBevelTriangle(pDC, m_nSortState == 2 ? 1 : 0, arrow.left, arrow.top, arrow.right,
                        arrow.bottom);
      text.right = arrow.left - 6;
    }
  } else {
    if (hot) {
      CRect frame = rect;
      frame.OffsetRect(-1, -1);
      pDC->Draw3dRect(&frame, GetSchemeColor(m_pColorScheme, 54),
                      GetSchemeColor(m_pColorScheme, 55));
    } else {
      pDC->Draw3dRect(&rect, GetSchemeColor(m_pColorScheme, 52),
                      GetSchemeColor(m_pColorScheme, 53));
    }
    if (sorted) {
      const CRect arrow = arrowRect(7);
      // In a column too narrow for the arrow the arrow is dropped and the title keeps the full
      // width.
      if (arrow.left > rect.left) {
        DrawBevelTriangle(pDC, m_nSortState == 2 ? 1 : 0, arrow.left, arrow.top, arrow.right,
                          arrow.bottom);
        text.right = arrow.left - 8;
      }
    }
  }
  const bool left = IsTextField(field) || field == FIELD_MESSAGE;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSchemeColor(m_pColorScheme, 56));
  pDC->DrawText(rect.Width() < sample ? std::string("...") : column.title, &text,
                (left ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  pDC->SetTextColor(GetSchemeColor(m_pColorScheme, 20));
  pDC->SetBkMode(oldMode);
  if (oldFont) pDC->SelectObject(oldFont);
}

// Takes an index into the rows and redraws the first cell whose change mark is set, then stops.
// The cell's place in the table row serves as the grid column. TRUE says that a mark was found,
// even if RedrawCell then skips a hidden column; the mark is not reset here.
BOOL CQuoteListGridWnd::RedrawChangedCell(int nRowIndex) {
  CQuotePaneWnd* pane = GetPane();
  CQuoteFieldTable* table = pane ? pane->GetFieldTable() : nullptr;
  const int visible = nRowIndex - m_nFirstRow;
  if (!table || m_nFirstRow < 0 || visible < 0 || visible >= GetVisibleRowCount()) return FALSE;
  CQuoteFieldRow* row = table->FindRow(GetListRow(nRowIndex));
  if (!row) return FALSE;
  for (int i = 0; i < row->GetCellCount(); ++i) {
    if (!row->GetCellAt(i)->m_nChangeMark) continue;
    RedrawCell(visible, i);
    return TRUE;
  }
  return FALSE;
}

void CQuoteListGridWnd::RedrawCell(int nVisibleRow, int nColumn) {
  if (!GetSafeHwnd() || nColumn < 0 || nColumn >= GetColumnCount() || !ColumnAt(nColumn).shown)
    return;
  const CGeometryScope geometry(*this);
  RECT cell;
  if (!GetCellRect(nVisibleRow, nColumn, cell) || CRect(cell).IsRectEmpty()) return;
  if (!IsPaintableRow(nVisibleRow) || !m_pStockList || m_pStockList->GetCount() == 0) return;
  // Marked after the checks above, so a cell that cannot be painted leaves no mark behind.
  MarkPendingCell(nVisibleRow, nColumn, GetVisibleRowCount());
  InvalidateRect(&cell, FALSE);
}

// Does for the first nColumns columns of a row what RedrawCell does for one cell, with a single
// invalidation. A count above the grid's is cut to it, and hidden or empty cells are passed over.
void CQuoteListGridWnd::RedrawRowCells(int nVisibleRow, int nColumns) {
  if (!GetSafeHwnd() || !m_pStockList || m_pStockList->GetCount() == 0) return;
  const CGeometryScope geometry(*this);
  RECT rowRect;
  if (!GetRowRect(nVisibleRow, rowRect) || !IsPaintableRow(nVisibleRow)) return;
  const int visible = GetVisibleRowCount();
  const int last = std::min(nColumns, GetColumnCount());
  CRect all;
  for (int c = 0; c < last; ++c) {
    const Column& column = ColumnAt(c);
    if (!column.shown) continue;
    const CRect cell(column.rect.left, rowRect.top, column.rect.right, rowRect.bottom);
    if (cell.IsRectEmpty()) continue;
    MarkPendingCell(nVisibleRow, c, visible);
    all = all.IsRectEmpty() ? cell : (all | cell);
  }
  // The window's update area is one rectangle: the row's cells are invalidated at once.
  if (!all.IsRectEmpty()) InvalidateRect(&all, FALSE);
}

void CQuoteListGridWnd::MarkPendingCell(int nVisibleRow, int nColumn, int nVisibleRows) {
  CQuotePaneWnd* pane = GetPane();
  const int columns = GetColumnCount();
  const size_t cells = static_cast<size_t>(nVisibleRows) * static_cast<size_t>(columns);
  // Starting afresh loses earlier marks but no repaint: the invalidated area stands, and a mark
  // just decides how the cell's field is chosen. Fewer visible rows keep the larger array.
  if (m_nPendingColumns != columns || m_pendingCells.size() < cells) {
    // Sized to the grid's rows and columns; a new layout starts afresh.
    m_pendingCells.assign(cells, 0);
    m_nPendingColumns = columns;
    m_nPendingCells = 0;
  }
  // The marks lie row after row: with 12 columns, visible row 3 and column 5 share index 3 * 12 +
  // 5 = 41.
  unsigned char& mark = m_pendingCells[static_cast<size_t>(nVisibleRow * columns + nColumn)];
  // A cell marked twice counts once.
  if (!mark) ++m_nPendingCells;
  // The last change decides how the cell is drawn.
  mark = pane && pane->IsInCellUpdate() ? kCellChangedInUpdate : kCellChanged;
}

// Uses the column count the marks were stored with, not the grid's present one, so an index is not
// read with the wrong row length. Anything outside the array counts as unmarked.
unsigned char CQuoteListGridWnd::PendingMark(int nVisibleRow, int nColumn) const {
  if (m_nPendingCells == 0 || nColumn >= m_nPendingColumns) return 0;
  const size_t i = static_cast<size_t>(nVisibleRow * m_nPendingColumns + nColumn);
  return i < m_pendingCells.size() ? m_pendingCells[i] : 0;
}

void CQuoteListGridWnd::ClearPendingCells() {
  if (m_nPendingCells == 0) return;
  std::fill(m_pendingCells.begin(), m_pendingCells.end(), 0);
  m_nPendingCells = 0;
}

void CQuoteListGridWnd::OnPaint() {
  // The rows whose notices wait are drawn first: their cells join this paint.
  if (CQuotePaneWnd* pane = GetPane()) pane->FlushRowNotices();
  // BeginPaint takes over the update area and clears it, so cells invalidated after this line
  // would have to wait for another paint.
  CPaintDC dc(this);
  PaintArea(&dc, CRect(dc.m_ps.rcPaint));
  // Must follow PaintArea, which reads the marks to choose how changed cells are drawn.
  ClearPendingCells();
}

// What lies outside the area is clipped away anyway; it is skipped so that a frame with a few
// changed cells costs those cells.
void CQuoteListGridWnd::PaintArea(CDC* pDC, const CRect& area) {
  const CGeometryScope geometry(*this);
  PaintState state;
  // A nested call finds m_pPaint set, goes on with the outer call's values and leaves the pointer
  // alone.
  const bool outer = m_pPaint == nullptr;
  if (outer) {
    state.pane = GetPane();
    state.lineType = GridLineType();
    state.modeTwo = IsFrameDispModeTwo(this);
    state.rowMark = RowMark();
    // Set after the state is filled, because GetPane and RowMark read from m_pPaint once it is not
    // null and would return the empty state's own values.
    m_pPaint = &state;
  }
  // Clears the pointer on every way out, exceptions included. It is declared after state and so
  // destroyed before it, which keeps m_pPaint from pointing at a dead local.
  struct Reset {
    CQuoteListGridWnd* grid;
    bool outer;
    ~Reset() {
      if (outer) grid->m_pPaint = nullptr;
    }
  } reset{this, outer};
  CRect rc;
  GetClientRect(&rc);
  FillBackgroundAroundRows(pDC, rc, area);
  const int rows = GetVisibleRowCount();
  const int fixed = std::min(GetFixedColumnCount(), GetColumnCount());
  for (int r = 0; r < rows; ++r) {
    RECT rowRect;
    GetRowRect(r, rowRect);
    const CRect row(rowRect);
    if (row.bottom <= area.top || row.top >= area.bottom) continue;
    if (!IsPaintableRow(r)) continue;
    const int listRow = m_rows[static_cast<size_t>(m_nFirstRow + r)].listRow;
    BeginRow(r, row, pDC);
    // The cells in the order the base grid draws them.
    auto cell = [&](int i) {
      const Column& c = m_columns[static_cast<size_t>(i)];
      // A caption row's first cell fills the whole row.
      const bool spans = i == 0 && listRow >= CQuoteRowRef::kSubTitleBase;
      if (!spans && (c.rect.right <= area.left || c.rect.left >= area.right)) return;
      // Tells DrawCell that this change came during a pane update; it is reset straight after so
      // that the next cell does not inherit it.
      m_bDrawingUpdatedCell = PendingMark(r, i) == kCellChangedInUpdate;
      DrawCell(r, i, CRect(c.rect.left, row.top, c.rect.right, row.bottom), pDC);
      m_bDrawingUpdatedCell = false;
    };
    for (int i = 0; i < fixed; ++i)
      if (m_columns[static_cast<size_t>(i)].shown) cell(i);
    // Starting at the larger of the two keeps fixed columns from being drawn twice. With 2 fixed
    // columns and scroll column 5, columns 0 and 1 are followed by 5, 6 and so on.
    for (int i = std::max(m_nScrollColumn, fixed); i < GetColumnCount(); ++i) {
      const Column& c = m_columns[static_cast<size_t>(i)];
      if (c.rect.left > row.right) break;
      if (c.shown) cell(i);
    }
    m_pCurKey = nullptr;
    m_pCurSpotKey = nullptr;
  }
  RECT header;
  GetHeaderRect(header);
  // The header is drawn after the rows, and is skipped when the area begins at or below its bottom
  // edge.
  if (header.bottom > area.top) DrawHeaderBack(CRect(header), pDC, area);
}
