#include "qo/quotelist/QuoteListGridWnd.h"

#include <algorithm>

#include "qo/document/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/TitleRef.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CQuoteListGridWnd, CColumnGridWnd)

namespace {

// Header text of the message column.
constexpr UINT kMessageHeaderString = 42058;
// Plain text colour of a cell until the shared cell drawing gives up and down colours.
constexpr int kCellTextSlot = 21;

}  // namespace

CQuoteListGridWnd::CQuoteListGridWnd() = default;
CQuoteListGridWnd::~CQuoteListGridWnd() = default;

CQuotePaneWnd* CQuoteListGridWnd::GetPane() const {
  return dynamic_cast<CQuotePaneWnd*>(GetParent());
}

bool CQuoteListGridWnd::IsTextField(int nField) {
  // The same fields whose texts may be cut to fit.
  return IsTruncatableField(nField) != FALSE;
}

// ---- Rows ----

int CQuoteListGridWnd::SetFirstRow(int nRow) {
  m_nFirstRow = nRow;
  ClearPendingCells();
  if (GetSafeHwnd()) {
    CRect rc;
    GetClientRect(&rc);
    rc.top = GetHeaderHeight();
    InvalidateRect(&rc, FALSE);
  }
  return 1;
}

void CQuoteListGridWnd::SetRows(const std::vector<CQuoteRowRef>& rows, int nLimit) {
  m_rows = rows;
  m_nRowLimit = std::clamp(nLimit, 0, static_cast<int>(m_rows.size()));
}

void CQuoteListGridWnd::ClearRows() {
  m_rows.clear();
  m_nRowLimit = 0;
}

int CQuoteListGridWnd::GetListRow(int nIndex) const {
  if (m_rows.empty() || nIndex < 0 || nIndex >= m_nRowLimit) return -1;
  return m_rows[static_cast<size_t>(nIndex)].listRow;
}

void CQuoteListGridWnd::SetFixedColumns(int n) {
  SetFixedColumnCount(n == 2 ? 2 : 1);
  SetDirty();
}

BOOL CQuoteListGridWnd::SetCursorRow(int nVisibleRow) {
  m_nPrevCursorRow = m_nCursorRow;
  const int visible = GetVisibleRowCount();
  if (nVisibleRow < 0 || nVisibleRow >= visible) return FALSE;
  if (m_nFirstRow + nVisibleRow >= static_cast<int>(m_rows.size()))
    nVisibleRow = std::max(0, static_cast<int>(m_rows.size()) - 1 - m_nFirstRow);
  if (m_nShowCursor != 1) return TRUE;
  m_nCursorRow = nVisibleRow;
  if (m_nPrevCursorRow >= 0) InvalidateRow(m_nPrevCursorRow, TRUE);
  InvalidateRow(m_nCursorRow, TRUE);
  return TRUE;
}

// ---- Columns ----

void CQuoteListGridWnd::SetupColumns(const std::vector<UINT>& widths) {
  RemoveAllColumns();
  CQuotePaneWnd* pane = GetPane();
  CTitleRef* title = pane ? pane->GetTitle() : nullptr;
  if (!widths.empty() && title) {
    const int columns = title->GetColumnCount();
    for (int c = 0; c < columns; ++c) {
      char name[260];
      title->GetFieldName(0, c, name);
      AddColumn(name, c < static_cast<int>(widths.size()) ? static_cast<int>(widths[c]) : 0, TRUE);
    }
    if (static_cast<int>(widths.size()) > columns)
      AddColumn(win::LoadStringText(kMessageHeaderString), static_cast<int>(widths[columns]), TRUE);
  }
  CFontRef* font = pane ? pane->GetTextFont() : nullptr;
  if (font && font->GetFont() && GetSafeHwnd()) {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(font->GetFont());
    SetRowHeightFixed(dc.GetTextExtent("國").cy);
    dc.SelectObject(old);
  }
  SetDirty();
}

// ---- Drawing ----

void CQuoteListGridWnd::RecalcLayout() {
  CQuotePaneWnd* pane = GetPane();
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

bool CQuoteListGridWnd::IsPaintableRow(int nVisibleRow) const {
  if (nVisibleRow < 0 || nVisibleRow >= GetVisibleRowCount() || m_nFirstRow < 0) return false;
  const int index = m_nFirstRow + nVisibleRow;
  if (index >= m_nTotalRows || index >= m_nRowLimit || m_rows.empty()) return false;
  const int listRow = m_rows[static_cast<size_t>(index)].listRow;
  if (listRow < 0) return false;
  return listRow < CQuoteRowRef::kSubTitleBase || m_bShowCaptionRows;
}

// Even visible rows are banded.
void CQuoteListGridWnd::FillRowBackground(int nVisibleRow, const CRect& rect, CDC* pDC) {
  pDC->FillSolidRect(&rect, GetSchemeColor(m_pColorScheme, nVisibleRow % 2 == 0 ? 58 : 20));
}

void CQuoteListGridWnd::DrawRow(int nRow, const CRect& rect, CDC* pDC) {
  if (!IsPaintableRow(nRow)) return;
  const int listRow = m_rows[static_cast<size_t>(m_nFirstRow + nRow)].listRow;
  CQuotePaneWnd* pane = GetPane();
  m_pCurKey = nullptr;
  if (m_pStockList && pane && listRow < CQuoteRowRef::kSubTitleBase)
    m_pCurKey = pane->FindPoolKey(m_pStockList->GetSymbolID(listRow));
  if (nRow % 2 == 0) FillRowBackground(nRow, rect, pDC);
  CColumnGridWnd::DrawRow(nRow, rect, pDC);
  m_pCurKey = nullptr;
}

void CQuoteListGridWnd::DrawCell(int nRow, int nColumn, const CRect& rect, CDC* pDC) {
  CQuotePaneWnd* pane = GetPane();
  if (!pane || !m_pColorScheme || m_nFirstRow < 0 || m_nFirstRow + nRow >= m_nTotalRows) return;
  CTitleRef* title = pane->GetTitle();
  if (!title) return;
  const int columns = title->GetColumnCount();
  int field = nColumn < columns ? title->GetFieldID(m_nTitleRow, nColumn) : -1;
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
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  if (listRow < CQuoteRowRef::kSubTitleBase) {
    if (m_pStockList && listRow < m_pStockList->GetCount() && nColumn < columns) {
      CRect r2 = rect;
      r2.left += 1;
      r2.top += 1;
      r2.bottom -= 1;
      if (nColumn == GetColumnCount() - 1) r2.right -= 1;
      std::string text;
      pane->FormatCellText(listRow, field, m_pCurKey, text);
      pDC->SetTextColor(GetSchemeColor(m_pColorScheme, kCellTextSlot));
      const UINT align = IsTextField(field) ? DT_LEFT : DT_RIGHT;
      pDC->DrawText(text, &r2, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    } else if (nColumn == columns) {
      DrawMessageCell(listRow, r1, pDC, nullptr);
    }
  } else if (nColumn == 0) {
    // A caption row spans the grid's width.
    RECT header;
    GetHeaderRect(header);
    CRect r2 = r1;
    r2.right = header.right;
    pDC->FillSolidRect(&r2, GetSchemeColor(m_pColorScheme, 66));
    pDC->SetTextColor(GetSchemeColor(m_pColorScheme, 62));
    pDC->DrawText(m_rows[static_cast<size_t>(m_nFirstRow + nRow)].sortText, &r2,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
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
  const int sample = pDC->GetTextExtent(field == 253 ? "K棒" : "國...").cx;
  if (nColumn == m_nHotHeader) pDC->FillSolidRect(&rect, GetSchemeColor(m_pColorScheme, 51));
  pDC->Draw3dRect(&rect, GetSchemeColor(m_pColorScheme, 52), GetSchemeColor(m_pColorScheme, 53));
  CRect text = rect;
  text.DeflateRect(2, 0);
  const bool left = IsTextField(field) || field == 1000;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSchemeColor(m_pColorScheme, 56));
  pDC->DrawText(rect.Width() < sample ? std::string("...") : column.title, &text,
                (left ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  pDC->SetTextColor(GetSchemeColor(m_pColorScheme, 20));
  pDC->SetBkMode(oldMode);
  if (oldFont) pDC->SelectObject(oldFont);
}

void CQuoteListGridWnd::RedrawCell(int nVisibleRow, int nColumn) {
  Column column;
  if (!GetSafeHwnd() || !GetColumn(nColumn, &column) || !column.shown) return;
  RECT cell;
  if (!GetCellRect(nVisibleRow, nColumn, cell) || CRect(cell).IsRectEmpty()) return;
  if (!IsPaintableRow(nVisibleRow) || !m_pStockList || m_pStockList->GetCount() == 0) return;
  MarkPendingCell(nVisibleRow, nColumn, GetVisibleRowCount());
  InvalidateRect(&cell, FALSE);
}

void CQuoteListGridWnd::RedrawRowCells(int nVisibleRow, int nColumns) {
  if (!GetSafeHwnd() || !m_pStockList || m_pStockList->GetCount() == 0) return;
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
  if (m_nPendingColumns != columns || m_pendingCells.size() < cells) {
    // Sized to the grid's rows and columns; a new layout starts afresh.
    m_pendingCells.assign(cells, 0);
    m_nPendingColumns = columns;
    m_nPendingCells = 0;
  }
  unsigned char& mark = m_pendingCells[static_cast<size_t>(nVisibleRow * columns + nColumn)];
  if (!mark) ++m_nPendingCells;
  // The last change decides how the cell is drawn.
  mark = pane && pane->IsInCellUpdate() ? kCellChangedInUpdate : kCellChanged;
}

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
  CPaintDC dc(this);
  PaintArea(&dc, CRect(dc.m_ps.rcPaint));
  ClearPendingCells();
}

// What lies outside the area is clipped away anyway; it is skipped so that a frame with a few
// changed cells costs those cells.
void CQuoteListGridWnd::PaintArea(CDC* pDC, const CRect& area) {
  CRect rc;
  GetClientRect(&rc);
  DrawBackground(pDC, rc);
  const int rows = GetVisibleRowCount();
  const int fixed = std::min(GetFixedColumnCount(), GetColumnCount());
  for (int r = 0; r < rows; ++r) {
    RECT rowRect;
    GetRowRect(r, rowRect);
    const CRect row(rowRect);
    if (row.bottom <= area.top || row.top >= area.bottom) continue;
    if (!IsPaintableRow(r)) continue;
    const int listRow = m_rows[static_cast<size_t>(m_nFirstRow + r)].listRow;
    CQuotePaneWnd* pane = GetPane();
    m_pCurKey = nullptr;
    if (m_pStockList && pane && listRow < CQuoteRowRef::kSubTitleBase)
      m_pCurKey = pane->FindPoolKey(m_pStockList->GetSymbolID(listRow));
    if (r % 2 == 0) FillRowBackground(r, row, pDC);
    // The cells in the order the base grid draws them.
    auto cell = [&](int i) {
      const Column& c = m_columns[static_cast<size_t>(i)];
      // A caption row's first cell fills the whole row.
      const bool spans = i == 0 && listRow >= CQuoteRowRef::kSubTitleBase;
      if (!spans && (c.rect.right <= area.left || c.rect.left >= area.right)) return;
      m_bDrawingUpdatedCell = PendingMark(r, i) == kCellChangedInUpdate;
      DrawCell(r, i, CRect(c.rect.left, row.top, c.rect.right, row.bottom), pDC);
      m_bDrawingUpdatedCell = false;
    };
    for (int i = 0; i < fixed; ++i)
      if (m_columns[static_cast<size_t>(i)].shown) cell(i);
    for (int i = std::max(m_nScrollColumn, fixed); i < GetColumnCount(); ++i) {
      const Column& c = m_columns[static_cast<size_t>(i)];
      if (c.rect.left > row.right) break;
      if (c.shown) cell(i);
    }
    m_pCurKey = nullptr;
  }
  RECT header;
  GetHeaderRect(header);
  if (header.bottom > area.top) DrawHeaderBack(CRect(header), pDC, area);
}
