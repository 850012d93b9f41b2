/*
 * Keeps a grid's columns, works out where they and the rows lie, and turns mouse input and paint
 * requests into notifications and virtual drawing calls. Column changes only store values;
 * RecalcLayout, reached through SetDirty, SetScrollColumn or a resize of the window, turns them
 * into the rects and shown flags that painting, hit tests and invalidation read. Rows are not
 * stored: their rects follow from the header height, the row height and the client area. Mouse
 * handlers report clicks and border drags to the parent, which decides what to do about them.
 */
#include "qo/quote/ColumnGridWnd.h"

#include <algorithm>
#include <cstdlib>

#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/MemDCBuffer.h"
#include "qo/document/ColorScheme.h"
#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(CColumnGridWnd, CWnd)

static_assert(sizeof(NMCOLUMNGRID) == sizeof(NMHDR));

// A column starts with its default values and is not in use until AddColumn counts it.
CColumnGridWnd::CColumnGridWnd() = default;
CColumnGridWnd::~CColumnGridWnd() = default;

BOOL CColumnGridWnd::Create(CWnd* pParentWnd, RECT rect, UINT nID) {
  const BOOL created =
      CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParentWnd, nID);
  // The frame is looked up after the window is created, when it has its place under the parent. If
  // the owner is not a CMainFrameHost, the colour table stays null until SetColorScheme supplies
  // one.
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  m_pColorScheme = frame ? frame->GetColorTable() : nullptr;
  return created;
}

BOOL CColumnGridWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // CS_DBLCLKS is needed for Windows to send double-click messages at all; without it
  // OnLButtonDblClk would never run. The class has no background brush, since the grid paints its
  // own background.
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
  cs.style |= WS_CLIPCHILDREN;
  return CWnd::PreCreateWindow(cs);
}

// ---- Columns ----

int CColumnGridWnd::AddColumn(const std::string& title, int width, BOOL bIncluded) {
  if (m_nColumnCount >= kMaxColumns) return -1;
  Column& c = ColumnAt(m_nColumnCount);
  // Both flags are provisional: the column has no new rect until the next layout, which sets them
  // again from the real widths.
  c.shown = c.fullyShown = TRUE;
  c.title = title;
  c.width = width;
  c.included = bIncluded;
  // The result is the new count, so the index of the added column is one less: the first call
  // returns 1 for column 0.
  return ++m_nColumnCount;
}

int CColumnGridWnd::RemoveAllColumns() {
  for (int i = 0; i < m_nColumnCount; ++i) {
    // A zero width in column 0 is what Paint and OnPaint take as the sign that there are no
    // columns to draw.
    ColumnAt(i).width = 0;
    ColumnAt(i).rect.SetRectEmpty();
  }
  m_bLaidOut = FALSE;
  m_nColumnCount = 0;
  return 1;
}

BOOL CColumnGridWnd::GetColumn(int nColumn, Column* pColumn) const {
  if (nColumn < 0 || nColumn > m_nColumnCount || m_nColumnCount == 0 || !pColumn) return FALSE;
  const Column& c = ColumnAt(nColumn);
  pColumn->width = c.width;
  pColumn->title = c.title;
  pColumn->shown = c.shown;
  pColumn->rect = c.rect;
  return TRUE;
}

int CColumnGridWnd::SetColumnTitle(int nColumn, const std::string& title) {
  if (nColumn >= 0 && nColumn < kMaxColumns) ColumnAt(nColumn).title = title;
  // The index comes back unchanged even when it was out of range and no title was stored, so the
  // result does not tell success.
  return nColumn;
}

BOOL CColumnGridWnd::SetColumnWidth(int nColumn, int nWidth, BOOL bRedraw) {
  if (nColumn < 0 || nColumn >= kMaxColumns) return FALSE;
  // A width of 4, for instance, is stored as 10. The rects keep their old places until a layout
  // runs, so a caller that wants the new width to take effect follows up with SetDirty or
  // SetScrollColumn.
  if (nWidth < kMinColumnWidth) {
    ColumnAt(nColumn).width = kMinColumnWidth;
    if (GetSafeHwnd()) Invalidate(TRUE);
    return TRUE;
  }
  ColumnAt(nColumn).width = nWidth;
  if (bRedraw && GetSafeHwnd()) Invalidate(TRUE);
  return TRUE;
}

void CColumnGridWnd::GetColumnWidths(std::vector<UINT>* pWidths) const {
  if (!pWidths) return;
  pWidths->clear();
  for (int i = 0; i < m_nColumnCount; ++i) pWidths->push_back(static_cast<UINT>(ColumnAt(i).width));
}

void CColumnGridWnd::SetColumnIncluded(int nColumn, BOOL bIncluded) {
  if (nColumn >= 0 && nColumn < kMaxColumns) ColumnAt(nColumn).included = bIncluded;
}

BOOL CColumnGridWnd::IsColumnIncluded(int nColumn) const {
  return nColumn >= 0 && nColumn < kMaxColumns && ColumnAt(nColumn).included;
}

// The layout is made at once, not at the next paint, and nothing is invalidated; the caller asks
// for the redraw.
void CColumnGridWnd::SetDirty() {
  RecalcLayout();
  m_bLaidOut = TRUE;
}

BOOL CColumnGridWnd::SetFixedColumnCount(int nCount) {
  if (nCount < 0) return FALSE;
  // The count may be larger than the number of columns, for example when it is set before they are
  // added; the layout and drawing code takes the smaller of the two.
  m_nFixedColumns = nCount;
  return TRUE;
}

int CColumnGridWnd::SetScrollColumn(int nColumn) {
  m_nScrollColumn = nColumn;
  // The layout comes first because the invalidated area starts at the right edge of the last fixed
  // column, which must be the new one.
  RecalcLayout();
  if (GetSafeHwnd()) {
    CRect rc;
    GetClientRect(&rc);
    const int fixed = std::min(m_nFixedColumns, m_nColumnCount);
    if (fixed > 0) rc.left = ColumnAt(fixed - 1).rect.right;
    InvalidateRect(&rc, TRUE);
  }
  return 1;
}

// ---- Geometry ----

CColumnGridWnd::CGeometryScope::CGeometryScope(const CColumnGridWnd& grid) : m_grid(grid) {
  // The getters below switch to the cache as soon as the scope count is above zero. The values are
  // therefore computed while it is still zero and the count is raised last; raising it earlier
  // would make them read a stale cache.
  if (m_grid.m_nGeometryScopes == 0) {
    GeometryCache g;
    g.mode2 = m_grid.IsFrameDisplayMode2(&g.hasFrame);
    if (m_grid.GetSafeHwnd()) m_grid.GetClientRect(&g.client);
    g.headerHeight = m_grid.GetHeaderHeight();
    g.rowHeight = m_grid.GetRowHeight();
    g.visibleRows = m_grid.ComputeVisibleRowCount(0, g.hasFrame, g.mode2);
    m_grid.m_geometry = g;
  }
  ++m_grid.m_nGeometryScopes;
}

// The cached values stay behind but are no longer read once the count is back at zero; the next
// outermost scope fills them again.
CColumnGridWnd::CGeometryScope::~CGeometryScope() { --m_grid.m_nGeometryScopes; }

BOOL CColumnGridWnd::IsFrameDisplayMode2(BOOL* pHasFrame) const {
  if (m_nGeometryScopes > 0) {
    if (pHasFrame) *pHasFrame = m_geometry.hasFrame;
    return m_geometry.mode2;
  }
  CWnd* owner = GetOwnerMainFrame(const_cast<CColumnGridWnd*>(this));
  // Any owner window counts as a frame here, while display mode 2 also needs it to be a
  // CMainFrameHost.
  if (pHasFrame) *pHasFrame = owner != nullptr;
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, owner);
  return frame && frame->IsDisplayMode2();
}

int CColumnGridWnd::GetHeaderHeight() const { return m_bHeaderShown ? GetTextHeight() + 6 : 0; }

int CColumnGridWnd::GetRowHeight() const {
  const int text = m_nRowTextHeight != -1 ? m_nRowTextHeight : GetTextHeight();
  // With a text height of 14 and the default margin of 1 a row is 14 + 2 + 1 = 17 pixels high.
  return text + 2 * m_nRowMargin + 1;
}

void CColumnGridWnd::GetHeaderRect(RECT& rect) const {
  if (m_nGeometryScopes > 0) {
    rect = CRect(0, 0, m_geometry.client.Width(), m_geometry.headerHeight);
    return;
  }
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  rect = CRect(0, 0, rc.Width(), GetHeaderHeight());
}

BOOL CColumnGridWnd::GetColumnRect(int nColumn, RECT& rect) const {
  if (nColumn < 0 || nColumn >= m_nColumnCount) return FALSE;
  rect = ColumnAt(nColumn).rect;
  return TRUE;
}

// The result is 0 without a window or an owning main frame, so such a grid has no row rects, no
// body hits and draws no rows.
int CColumnGridWnd::GetVisibleRowCount(int nHeight) const {
  if (!GetSafeHwnd()) return 0;
  if (m_nGeometryScopes > 0) {
    if (nHeight == 0) return m_geometry.visibleRows;
    return ComputeVisibleRowCount(nHeight, m_geometry.hasFrame, m_geometry.mode2);
  }
  BOOL hasFrame = FALSE;
  const BOOL mode2 = IsFrameDisplayMode2(&hasFrame);
  return ComputeVisibleRowCount(nHeight, hasFrame, mode2);
}

int CColumnGridWnd::ComputeVisibleRowCount(int nHeight, BOOL bHasFrame, BOOL bMode2) const {
  if (!GetSafeHwnd() || !bHasFrame) return 0;
  if (nHeight == 0) {
    CRect rc;
    GetClientRect(&rc);
    nHeight = rc.Height();
  }
  // Display mode 2 allows one pixel more. With a client height of 291, a header of 20 and rows of
  // 17, 271 / 17 gives 15 rows, but 272 / 17 gives 16, the last of which ends at 292, one pixel
  // below the client area.
  const int d = nHeight - GetHeaderHeight() + (bMode2 ? 1 : 0);
  const int row = GetRowHeight();
  return row > 0 ? std::max(0, d / row) : 0;
}

BOOL CColumnGridWnd::GetRowRect(int nRow, RECT& rect) const {
  rect = CRect();
  if (nRow < 0 || nRow >= GetVisibleRowCount()) return FALSE;
  if (m_nGeometryScopes > 0) {
    const GeometryCache& g = m_geometry;
    const int top = g.headerHeight + nRow * g.rowHeight;
    const CRect row(0, top, g.client.Width(), top + g.rowHeight);
    // Only display mode 2 may return a row that runs past the bottom, which matches the extra
    // pixel in ComputeVisibleRowCount. The uncached path below applies the same test, and the two
    // must stay alike.
    if (row.bottom > g.client.bottom && g.hasFrame && !g.mode2) return FALSE;
    rect = row;
    return TRUE;
  }
  RECT header;
  GetHeaderRect(header);
  const int top = GetHeaderHeight() + nRow * GetRowHeight();
  const CRect row(header.left, top, header.right, top + GetRowHeight());
  CRect client;
  GetClientRect(&client);
  BOOL hasFrame = FALSE;
  const BOOL mode2 = IsFrameDisplayMode2(&hasFrame);
  if (row.bottom > client.bottom && hasFrame && !mode2) return FALSE;
  rect = row;
  return TRUE;
}

BOOL CColumnGridWnd::GetCellRect(int nRow, int nColumn, RECT& rect) const {
  RECT row, column;
  if (!GetRowRect(nRow, row) || !GetColumnRect(nColumn, column)) {
    rect = CRect();
    return FALSE;
  }
  rect = CRect(column.left, row.top, column.right, row.bottom);
  return TRUE;
}

// ---- Layout ----

void CColumnGridWnd::RecalcLayout() {
  RECT header;
  GetHeaderRect(header);
  const int r = header.right;
  // Scrolled columns may reach one pixel past the client width, so that the right border of a cut
  // column falls outside the window.
  const int l = r + 1;
  const int b = header.bottom;
  const int fixed = std::min(m_nFixedColumns, m_nColumnCount);

  int x = 0;
  // Fixed columns are stacked from the left and clamped to the client width. With a width of 100
  // and two columns of 60, the first gets 0 to 60 and the second 60 to 100, shown but not fully
  // shown.
  for (int i = 0; i < fixed; ++i) {
    Column& c = ColumnAt(i);
    if (!c.included) {
      c.rect.SetRectEmpty();
      continue;
    }
    const int left = x;
    if (c.width > 0) x += c.width;
    c.fullyShown = x <= r;
    c.shown = left < r;
    x = std::min(x, r);
    c.rect = CRect(left, c.rect.top, x, b);
  }
  // Scrolled columns start out hidden and the branches below show those they place. A column that
  // is not placed can keep the rect of an earlier layout, so drawing and hit tests must check
  // shown before using the rect.
  for (int i = fixed; i < m_nColumnCount; ++i) ColumnAt(i).shown = ColumnAt(i).fullyShown = FALSE;
  const int x0 = fixed > 0 ? ColumnAt(fixed - 1).rect.right : 0;
  const int s = m_nScrollColumn;

  // Mode 2 places columns leftwards from the right edge, starting at m_nLastVisible. With a width
  // of 300, fixed columns up to 100 and scrolled widths 80, 90 and 70, the last gets 230 to 300,
  // the middle 140 to 230, and the first is cut to 100 to 140.
  if (m_nLayoutMode == 2) {
    int right = r;
    for (int i = std::min(m_nLastVisible, m_nColumnCount - 1); i >= s && i >= 0; --i) {
      Column& c = ColumnAt(i);
      if (!c.included) {
        c.rect.SetRectEmpty();
        continue;
      }
      const int left = right - c.width;
      c.shown = c.fullyShown = TRUE;
      if (left >= x0) {
        c.rect = CRect(left, c.rect.top, right, b);
        right = left;
        continue;
      }
      if (right < x0) {
        c.rect = CRect(left, c.rect.top, right, b);
        c.shown = c.fullyShown = FALSE;
      } else {
        c.rect = CRect(x0, c.rect.top, right, b);
      }
      break;
    }
  } else if (m_nLayoutMode == 3) {
    if (s < 0 || s >= m_nColumnCount) return;
    ColumnAt(s).shown = ColumnAt(s).fullyShown = TRUE;
    // If a later column is the last visible one, the first scrolled column keeps its present rect
    // and only the columns after it are placed. A column that mode 2 cut on its left thus stays
    // cut when OnSize changes to mode 3. Otherwise the placing starts at s itself.
    const int start = s + 1 < m_nColumnCount - 1 && m_nLastVisible > s ? s + 1 : s;
    for (int i = start; i < m_nColumnCount; ++i) {
      Column& c = ColumnAt(i);
      const int left = i == s ? x0 : ColumnAt(i - 1).rect.right;
      const int right = left + c.width;
      if (right <= l) {
        c.rect = CRect(left, c.rect.top, right, b);
        c.shown = c.fullyShown = TRUE;
        continue;
      }
      c.rect = CRect(left, c.rect.top, l, b);
      c.fullyShown = FALSE;
      c.shown = left <= l;
      // The column cut by the right edge becomes the last visible one; if they all fit, the old
      // value stays.
      m_nLastVisible = i;
      break;
    }
  } else if (m_nColumnCount >= 2) {
    for (int i = std::max(s, 0); i < m_nColumnCount; ++i) {
      Column& c = ColumnAt(i);
      if (!c.included) {
        c.rect.SetRectEmpty();
        continue;
      }
      const int left = x;
      const int right = x + c.width;
      c.shown = c.fullyShown = TRUE;
      if (right <= l) {
        c.rect = CRect(left, c.rect.top, right, b);
        x = right;
        continue;
      }
      if (left > l) {
        c.rect = CRect(left, c.rect.top, right, b);
        c.shown = c.fullyShown = FALSE;
      } else {
        c.rect = CRect(left, c.rect.top, l, b);
      }
      break;
    }
  }
}

int CColumnGridWnd::ScrollColumn(UINT nCommand) {
  const int s = m_nScrollColumn;
  const int fixed = std::min(m_nFixedColumns, m_nColumnCount);
  const int x0 = fixed > 0 ? ColumnAt(fixed - 1).rect.right : 0;
  RECT header;
  GetHeaderRect(header);
  const int width = header.right - header.left;
  if (nCommand == kCmdScrollRight) {
    // There must be a column after the first scrolled one, which also makes s + 1 a valid index
    // further down.
    if (s + 1 >= m_nColumnCount || s < 0) return 0;
    // The column where the columns from s on pass the right edge.
    int sum = x0 + ColumnAt(s).rect.Width();
    // The first scrolled column counts with the width it shows now, the later ones with their full
    // width. With a grid width of 300, fixed columns up to 100 and widths 80, 90 and 70 from s =
    // 2, the sums are 180, 270 and 340, so j becomes 4.
    int j = sum > width ? s : -1;
    for (int k = s + 1; j < 0 && k < m_nColumnCount; ++k) {
      sum += ColumnAt(k).width;
      if (sum > width) j = k;
    }
    int first = s;
    if (j >= 0) {
      // When the first scrolled column alone passes the edge, the next one is the column to bring
      // in.
      if (j == s) j = s + 1;
      m_nLastVisible = j;
      // Back from j: the column that no longer fits right of the fixed ones comes first.
      int back = 0;
      for (int k = j; k >= s; --k) {
        back += ColumnAt(k).width;
        // Continuing the example from j = 4, the space left is 230, then 140, then 60, which is
        // less than 100, so column 2 stays first and mode 2 shows it cut on the left.
        if (width - back < x0) {
          first = k;
          break;
        }
      }
    }
    SetScrollColumn(first);
    return 1;
  }
  if (nCommand == kCmdScrollLeft) {
    if (s - 1 < m_nFixedColumns - 1) return 0;
    // The first scrollable column is already in front, yet the layout is made again so that it can
    // be shown from its left side if it was cut.
    if (s == m_nFixedColumns) {
      SetScrollColumn(s);
      return 1;
    }
    int first = s - 1;
    if (s >= 0 && s < m_nColumnCount) {
      const Column& c = ColumnAt(s);
      CRect client;
      if (GetSafeHwnd()) GetClientRect(&client);
      // A cut column is first shown whole before the grid moves on.
      if (c.rect.Width() < c.width && x0 + c.width <= client.Width()) first = s;
    }
    SetScrollColumn(first);
    return 1;
  }
  return 1;
}

// ---- Invalidation ----

void CColumnGridWnd::InvalidateRow(int nRow, BOOL bWhole) {
  if (!GetSafeHwnd() || nRow < 0 || nRow >= GetVisibleRowCount()) return;
  RECT rc;
  if (bWhole) {
    if (GetRowRect(nRow, rc)) InvalidateRect(&rc, FALSE);
    return;
  }
  // A partial redraw covers just the leading cell of the row: column 0, or column 1 when there are
  // two fixed columns and the first is not shown.
  const int column = m_nFixedColumns == 2 && !ColumnAt(0).shown ? 1 : 0;
  if (GetCellRect(nRow, column, rc)) InvalidateRect(&rc, TRUE);
}

void CColumnGridWnd::InvalidateCell(int nRow, int nColumn) {
  if (!GetSafeHwnd() || nRow < 0 || nRow >= GetVisibleRowCount()) return;
  RECT rc;
  if (GetCellRect(nRow, nColumn, rc)) InvalidateRect(&rc, TRUE);
}

void CColumnGridWnd::InvalidateHeader(BOOL bErase) {
  if (!GetSafeHwnd()) return;
  RECT rc;
  GetHeaderRect(rc);
  InvalidateRect(&rc, bErase);
}

void CColumnGridWnd::InvalidateColumn(int nColumn) {
  RECT column;
  if (!GetSafeHwnd() || !GetColumnRect(nColumn, column)) return;
  CRect client;
  GetClientRect(&client);
  const CRect band(column.left, client.top, column.right, client.bottom);
  InvalidateRect(&band, TRUE);
}

// The band ends below the last visible row, so the empty strip under the rows is not redrawn,
// unlike in InvalidateColumn.
void CColumnGridWnd::InvalidateColumnToLastRow(int nColumn) {
  RECT column;
  if (!GetSafeHwnd() || !GetColumnRect(nColumn, column)) return;
  const int rows = GetVisibleRowCount();
  const CRect band(column.left, column.top, column.right,
                   GetHeaderHeight() + rows * GetRowHeight());
  InvalidateRect(&band, TRUE);
}

// Releasing the button leaves m_bHeaderPressActive set; in this class only this method clears it.
// It does not redraw, so a caller that wants the cell shown as released invalidates the header.
void CColumnGridWnd::ResetHeaderPress() {
  if (m_nPressedColumn >= 0 && m_nPressedColumn < kMaxColumns)
    ColumnAt(m_nPressedColumn).pressed = FALSE;
  m_bHeaderPressActive = FALSE;
}

// ---- Hit tests ----

BOOL CColumnGridWnd::IsPointInHeader(int x, int y) const {
  RECT header;
  GetHeaderRect(header);
  return CRect(header).PtInRect(CPoint(x, y));
}

// The hit column is stored even when the pointer merely hovers, since OnSetCursor calls this too.
// m_nResizeColumn alone therefore does not mean that a drag is on; m_bResizing does.
BOOL CColumnGridWnd::HitTestBorder(int x, int y, int* pColumn) {
  if (m_nColumnCount == 0 || !IsPointInHeader(x, y)) return FALSE;
  int hit = -1;
  for (int i = 0; i < m_nColumnCount && hit < 0; ++i) {
    const Column& c = ColumnAt(i);
    // A border catches three pixels: with a right edge at 180 these are x = 179, 180 and 181.
    if (c.shown && c.fullyShown && c.rect.right - 2 < x && x < c.rect.right + 2) hit = i;
  }
  if (hit < 0 && GetSafeHwnd()) {
    // The grip at the right edge belongs to the column that runs past it.
    CRect client;
    GetClientRect(&client);
    // With a client width of 300 only x = 298 is the grip. For shown widths 100, 80, 90 and 70 the
    // sums are 100, 180, 270 and 340, so the fourth column is hit.
    if (x == client.right - 2) {
      int sum = 0;
      for (int i = 0; i < m_nColumnCount && hit < 0; ++i) {
        if (!ColumnAt(i).shown) continue;
        sum += ColumnAt(i).width;
        if (sum > client.right) hit = i;
      }
    }
  }
  if (hit < 0) return FALSE;
  m_nResizeColumn = hit;
  if (pColumn) *pColumn = hit;
  return TRUE;
}

BOOL CColumnGridWnd::HitTestHeader(int x, int y, int* pColumn, RECT* pRect) const {
  for (int i = 0; i < m_nColumnCount; ++i) {
    const Column& c = ColumnAt(i);
    if (c.shown && c.rect.PtInRect(CPoint(x, y))) {
      if (pColumn) *pColumn = i;
      if (pRect) *pRect = c.rect;
      return TRUE;
    }
  }
  return FALSE;
}

// On a miss the row and column are set to -1 and pRect is left as it was. The search stops at the
// row that contains y, even if no column is found there.
BOOL CColumnGridWnd::HitTest(int x, int y, int* pRow, int* pColumn, RECT* pRect) const {
  if (pRow) *pRow = -1;
  if (pColumn) *pColumn = -1;
  const int rows = GetVisibleRowCount();
  for (int r = 0; r < rows; ++r) {
    RECT row;
    if (!GetRowRect(r, row) || y < row.top || y >= row.bottom) continue;
    for (int i = 0; i < m_nColumnCount; ++i) {
      const Column& c = ColumnAt(i);
      if (!c.shown || x < c.rect.left || x >= c.rect.right) continue;
      if (pRow) *pRow = r;
      if (pColumn) *pColumn = i;
      if (pRect) *pRect = CRect(c.rect.left, row.top, c.rect.right, row.bottom);
      return TRUE;
    }
    return FALSE;
  }
  return FALSE;
}

// ---- Mouse ----

void CColumnGridWnd::SendGridNotify(UINT nCode, UINT_PTR a, int b) {
  CWnd* parent = GetParent();
  if (!parent || !parent->GetSafeHwnd()) return;
  // SendMessage returns only after the parent has handled the notice, so its reply, such as a new
  // column width, is already in force for the code that follows. The record lives on the stack and
  // the receiver must not keep its address.
  NMCOLUMNGRID record{GetSafeHwnd(), a, b};
  parent->SendMessage(WM_NOTIFY, nCode, reinterpret_cast<LPARAM>(&record));
}

BOOL CColumnGridWnd::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/) {
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  int column = -1;
  ::SetCursor(::LoadCursor(nullptr, HitTestBorder(pt.x, pt.y, &column) ? IDC_SIZEWE : IDC_ARROW));
  // TRUE ends the handling here; passing the message on would let the default code set the cursor
  // again.
  return TRUE;
}

void CColumnGridWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  int column = -1;
  RECT cell;
  // The border is tested before the header cell because its pixels also lie within the cells. When
  // resizing is not allowed, a press there counts as a press on the header cell.
  if (HitTestBorder(point.x, point.y, &column) && m_bResizeAllowed) {
    if (!m_bCaptured) {
      // The capture lets the button release reach the grid even when the pointer has left the
      // window.
      SetCapture();
      m_bCaptured = TRUE;
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
    m_bResizing = TRUE;
    OnBeginResize(column);
  } else if (HitTestHeader(point.x, point.y, &column, &cell)) {
    if (!m_bCaptured) {
      SetCapture();
      m_bCaptured = TRUE;
    }
    ColumnAt(column).pressed = TRUE;
    m_nPressedColumn = column;
    m_bHeaderPressActive = TRUE;
    InvalidateRect(&cell, TRUE);
  } else {
    int row = -1;
    const BOOL hit = HitTest(point.x, point.y, &row, &column, nullptr);
    SendGridNotify(kNotifyBodyPress, hit ? static_cast<UINT_PTR>(::GetWindowLong(GetSafeHwnd(), GWL_ID)) : 0,
                   hit ? row : -1);
  }
  CWnd::OnLButtonDown(nFlags, point);
}

void CColumnGridWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // The comparison is exact, so no line is drawn while Ctrl, Shift or another button is held too.
  // The line stops at the minimum width: for a column starting at 180, a pointer at 175 gives a
  // line at 190.
  if (nFlags == MK_LBUTTON && m_bResizing && m_nResizeColumn >= 0)
    DrawResizeLine(std::max<int>(point.x, ColumnAt(m_nResizeColumn).rect.left + kMinColumnWidth));
  CWnd::OnMouseMove(nFlags, point);
}

void CColumnGridWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bCaptured) {
    m_bCaptured = FALSE;
    ::ReleaseCapture();
  }
  if (m_bResizing && m_nResizeColumn >= 0) {
    m_bResizing = FALSE;
    OnEndResize(m_nResizeColumn);
    m_nResizeLineX = point.x;
    // For a column starting at 180, a release at 250 reports 70 and a release at 185 reports 10.
    // The end of the drag has already been reported by OnEndResize, so the owner gets 8064 before
    // 8066.
    const int width = std::max<int>(kMinColumnWidth, point.x - ColumnAt(m_nResizeColumn).rect.left);
    SendGridNotify(kNotifyResized, static_cast<UINT_PTR>(width), m_nResizeColumn);
    // Without this reset the next drag would first XOR a line at the old place and so leave a
    // stray one there.
    m_bResizeLineDrawn = FALSE;
    InvalidateHeader(TRUE);
  }
  if (m_nPressedColumn >= 0 && m_nPressedColumn < kMaxColumns) {
    Column& c = ColumnAt(m_nPressedColumn);
    const int column = m_nPressedColumn;
    c.pressed = FALSE;
    // The press is cleared before the notice goes out, so a handler that redraws the header
    // already finds the cell released. A release outside the pressed cell sends no click and only
    // redraws it.
    m_nPressedColumn = -1;
    if (c.rect.PtInRect(point))
      SendGridNotify(kNotifyHeaderClick, static_cast<UINT_PTR>(GetDlgCtrlID()), column);
    else if (GetSafeHwnd())
      InvalidateRect(&c.rect, TRUE);
  }
  CWnd::OnLButtonUp(nFlags, point);
}

// Windows sends this in place of the second button press, so a double-click does not start another
// drag or take the capture again.
void CColumnGridWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  int column = -1;
  if (HitTestBorder(point.x, point.y, &column))
    SendGridNotify(kNotifyBorderDblClk, static_cast<UINT_PTR>(GetDlgCtrlID()), column);
  CWnd::OnLButtonDblClk(nFlags, point);
}

void CColumnGridWnd::OnCancelMode() {
  if (m_bCaptured) {
    m_bCaptured = FALSE;
    ::ReleaseCapture();
    if (m_nResizeColumn >= 0) {
      Column& c = ColumnAt(m_nResizeColumn);
      c.width = std::abs(m_nResizeLineX - c.rect.left);
    }
    m_bResizeLineDrawn = FALSE;
    // The drag is over: later moves must not draw lines any more.
    m_bResizing = FALSE;
    // No button release will end this drag, so the owner is told here; 8066 is not sent on this
    // path.
    OnEndResize(m_nResizeColumn);
  }
  CWnd::OnCancelMode();
}

void CColumnGridWnd::OnBeginResize(int /*nColumn*/) {
  SendGridNotify(kNotifyResizeState, static_cast<UINT_PTR>(GetDlgCtrlID()), 1);
}

void CColumnGridWnd::OnEndResize(int /*nColumn*/) {
  SendGridNotify(kNotifyResizeState, static_cast<UINT_PTR>(GetDlgCtrlID()), 0);
}

// The line is XORed in so that drawing it again takes it away.
void CColumnGridWnd::DrawResizeLine(int x) {
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
  CPen* oldPen = dc.SelectObject(&pen);
  const int oldRop = dc.SetROP2(R2_XORPEN);
  // The second XOR at the stored position restores the pixels under the previous line before the
  // new one is drawn.
  if (m_bResizeLineDrawn) {
    dc.MoveTo(m_nResizeLineX, client.top);
    dc.LineTo(m_nResizeLineX, client.bottom);
  }
  dc.MoveTo(x, client.top);
  dc.LineTo(x, client.bottom);
  dc.SetROP2(oldRop);
  // The old pen has to be back in the DC before the local pen is destroyed, as GDI does not delete
  // a selected pen.
  dc.SelectObject(oldPen);
  m_nResizeLineX = x;
  m_bResizeLineDrawn = TRUE;
}

// ---- Drawing ----

void CColumnGridWnd::DrawRow(int nRow, const CRect& rect, CDC* pDC) {
  const int fixed = std::min(m_nFixedColumns, m_nColumnCount);
  auto cell = [&](int i) {
    const Column& c = ColumnAt(i);
    // The horizontal bounds come from the column layout and the vertical ones from the row.
    DrawCell(nRow, i, CRect(c.rect.left, rect.top, c.rect.right, rect.bottom), pDC);
  };
  for (int i = 0; i < fixed; ++i)
    if (ColumnAt(i).shown) cell(i);
  for (int i = std::max(m_nScrollColumn, 0); i < m_nColumnCount; ++i) {
    const Column& c = ColumnAt(i);
    // Columns are laid out from left to right, so nothing after one that starts beyond the row
    // needs drawing.
    if (c.rect.left > rect.right) break;
    if (c.shown) cell(i);
  }
}

void CColumnGridWnd::DrawHeaderBack(const CRect& header, CDC* pDC, const CRect& clip) {
  pDC->FillSolidRect(&header, GetSchemeColor(m_pColorScheme, 50));
  const int fixed = std::min(m_nFixedColumns, m_nColumnCount);
  auto meets = [&](const Column& c) { return c.shown && !(c.rect & clip).IsRectEmpty(); };
  for (int i = 0; i < fixed; ++i)
    if (meets(ColumnAt(i))) DrawHeaderCell(i, ColumnAt(i).rect, pDC);
  for (int i = std::max(m_nScrollColumn, 0); i < m_nColumnCount; ++i)
    if (meets(ColumnAt(i))) DrawHeaderCell(i, ColumnAt(i).rect, pDC);
}

// Unlike DrawHeaderBack this fills no background, and it relies on the shown flags alone to leave
// out columns scrolled away.
void CColumnGridWnd::DrawShownHeaderCells(CDC* pDC, const CRect& clip) {
  for (int i = 0; i < m_nColumnCount; ++i) {
    const Column& c = ColumnAt(i);
    if (c.shown && !(c.rect & clip).IsRectEmpty()) DrawHeaderCell(i, c.rect, pDC);
  }
}

void CColumnGridWnd::PaintGrid(CDC* pDC, const CRect& clip) {
  RECT header;
  GetHeaderRect(header);
  if (!(CRect(header) & clip).IsRectEmpty()) DrawHeaderBack(CRect(header), pDC, clip);
  // Each GetRowRect call asks for the frame mode and the client rect again unless a CGeometryScope
  // is open around the paint.
  const int rows = GetVisibleRowCount();
  for (int r = 0; r < rows; ++r) {
    RECT row;
    if (GetRowRect(r, row) && !(CRect(row) & clip).IsRectEmpty()) DrawRow(r, CRect(row), pDC);
  }
}

void CColumnGridWnd::Paint(CDC* pDC) {
  if (ColumnAt(0).width <= 0 || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  DrawBackground(pDC, rc);
  PaintGrid(pDC, rc);
}

CDC* CColumnGridWnd::GetSharedMemDC(int cx, int cy, BOOL bForce) {
  return CMemDCBuffer::GetShared().GetDC(cx, cy, bForce);
}

void CColumnGridWnd::OnPaint() {
  // Constructing the paint DC validates the update region. It has to happen even when nothing is
  // drawn, or Windows would keep sending paint messages.
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CDC* mem = m_bDoubleBuffered ? GetSharedMemDC(client.Width(), client.Height(), FALSE) : nullptr;
  CRect clip;
  const int region = dc.GetClipBox(&clip);
  if (clip.IsRectEmpty() && region == NULLREGION) return;
  if (mem && clip.IsRectEmpty()) clip = client;
  CDC* target = mem ? mem : &dc;
  // The background goes first and over the whole client area, because the shared memory DC may
  // still hold the picture of another grid. It is drawn even when there are no columns.
  DrawBackground(target, client);
  if (ColumnAt(0).width > 0 && IsWindowVisible()) PaintGrid(target, clip);
  // Only the clip box is copied, from the same coordinates, so the memory DC uses the client
  // coordinates of this window.
  if (mem) dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), mem, clip.left, clip.top, SRCCOPY);
}

void CColumnGridWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // Minimising or a zero size keeps the last layout instead of squeezing the columns into nothing.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  // A resize drops the anchoring at the right edge: the columns keep their left side, and the new
  // width decides how many follow.
  if (m_nLayoutMode == 2) m_nLayoutMode = 3;
  RecalcLayout();
  Invalidate(TRUE);
  m_nLastWidth = cx;
  m_nLastHeight = cy;
}
