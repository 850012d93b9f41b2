#include "qo/quote/ColumnGridWnd.h"

#include <algorithm>

#include "qo/document/ColorScheme.h"
#include "win/Dc.h"

IMPLEMENT_DYNAMIC(CColumnGridWnd, CWnd)

CColumnGridWnd::CColumnGridWnd() = default;
CColumnGridWnd::~CColumnGridWnd() = default;

BOOL CColumnGridWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID);
}

// ---- Columns ----

int CColumnGridWnd::AddColumn(const std::string& text, int width, int flag) {
  if (GetColumnCount() >= kMaxColumns) return -1;
  Column c;
  c.text = text;
  c.width = std::max(width, 0);
  m_columns.push_back(std::move(c));
  return GetColumnCount() - 1;
}

void CColumnGridWnd::RemoveAllColumns() {
  m_columns.clear();
  m_nLastShown = -1;
}

const CColumnGridWnd::Column* CColumnGridWnd::GetColumn(int n) const {
  return n >= 0 && n < GetColumnCount() ? &m_columns[static_cast<size_t>(n)] : nullptr;
}

void CColumnGridWnd::SetColumnText(int n, const std::string& text) {
  if (n >= 0 && n < GetColumnCount()) m_columns[static_cast<size_t>(n)].text = text;
}

void CColumnGridWnd::SetColumnWidth(int nColumn, int nWidth, bool bRepaint) {
  if (nColumn < 0 || nColumn >= kMaxColumns || nColumn >= GetColumnCount()) return;
  m_columns[static_cast<size_t>(nColumn)].width = std::max(nWidth, 10);
  if (bRepaint) SetDirty();
}

void CColumnGridWnd::SetScrollColumn(int n) {
  m_nScrollColumn = n;
  SetDirty();
}

void CColumnGridWnd::SetFixedColumnCount(int n) {
  if (n >= 0) m_nFixedColumns = n;
}

void CColumnGridWnd::SetHeaderVisible(bool bShow) { m_bHeader = bShow; }

void CColumnGridWnd::SetDirty() {
  RecalcLayout();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// ---- Geometry ----

int CColumnGridWnd::GetHeaderHeight() const { return m_bHeader ? GetTextHeight() + 6 : 0; }

int CColumnGridWnd::GetRowHeight() const {
  return (m_nRowHeight > 0 ? m_nRowHeight : GetTextHeight()) + 2 * m_nMargin + 1;
}

int CColumnGridWnd::GetVisibleRowCount(int nHeight) const {
  if (nHeight == 0 && GetSafeHwnd()) {
    CRect rc;
    GetClientRect(&rc);
    nHeight = rc.Height();
  }
  const int row = GetRowHeight();
  const int room = nHeight - GetHeaderHeight();
  return row > 0 && room > 0 ? room / row : 0;
}

BOOL CColumnGridWnd::GetRowRect(int nRow, RECT& rect) const {
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  const int top = GetHeaderHeight() + nRow * GetRowHeight();
  rect = CRect(0, top, rc.right, top + GetRowHeight());
  return nRow >= 0;
}

BOOL CColumnGridWnd::GetCellRect(int nRow, int nColumn, RECT& rect) const {
  rect = CRect();
  const Column* c = GetColumn(nColumn);
  if (!c || !c->shown || nRow < 0 || nRow >= GetVisibleRowCount()) return FALSE;
  RECT row;
  GetRowRect(nRow, row);
  rect = CRect(c->rect.left, row.top, c->rect.right, row.bottom);
  return TRUE;
}

void CColumnGridWnd::GetHeaderRect(RECT& rect) const {
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  rect = CRect(0, 0, rc.Width(), GetHeaderHeight());
}

void CColumnGridWnd::GetColumnRect(int nColumn, RECT& rect) const {
  const Column* c = GetColumn(nColumn);
  rect = c ? static_cast<RECT>(c->rect) : CRect();
}

bool CColumnGridWnd::ScrollColumn(int nCode) {
  if (nCode == 1452) {
    if (m_nLastShown < 0 || m_nLastShown >= GetColumnCount() - 1 ||
        (m_nLastShown == GetColumnCount() - 1 && GetColumn(m_nLastShown)->fullyShown))
      return false;
    SetScrollColumn(std::max(m_nScrollColumn, m_nFixedColumns) + 1);
    return true;
  }
  if (nCode == 1453) {
    if (m_nScrollColumn <= m_nFixedColumns) return false;
    SetScrollColumn(m_nScrollColumn - 1);
    return true;
  }
  return false;
}

// Fixed columns from the left edge, then the scrolled ones from the first scrolled column; the
// column passing the right edge is clipped to it and the later ones hidden.
void CColumnGridWnd::RecalcLayout() {
  RECT header;
  GetHeaderRect(header);
  const int width = header.right;
  const int top = header.top;
  const int bottom = header.bottom;
  for (Column& c : m_columns) {
    c.shown = c.fullyShown = false;
    c.rect = CRect();
  }
  m_nLastShown = -1;
  int x = 0;
  const int fixed = std::min(m_nFixedColumns, GetColumnCount());
  for (int i = 0; i < fixed; ++i) {
    Column& c = m_columns[static_cast<size_t>(i)];
    if (!c.enabled) continue;
    c.shown = x < width;
    c.fullyShown = x + c.width <= width;
    if (c.shown) c.rect = CRect(x, top, std::min(x + c.width, width), bottom);
    x += c.width;
  }
  bool clipped = false;
  for (int i = std::max(m_nScrollColumn, fixed); i < GetColumnCount(); ++i) {
    Column& c = m_columns[static_cast<size_t>(i)];
    if (!c.enabled || clipped) continue;
    if (x >= width + 1) break;
    c.shown = true;
    c.fullyShown = x + c.width <= width + 1;
    c.rect = CRect(x, top, std::min(x + c.width, width + 1), bottom);
    m_nLastShown = i;
    if (!c.fullyShown) clipped = true;
    x += c.width;
  }
}

void CColumnGridWnd::InvalidateRow(int nRow, BOOL bWhole) {
  if (!GetSafeHwnd()) return;
  RECT rc;
  GetRowRect(nRow, rc);
  InvalidateRect(&rc, FALSE);
}

// ---- Drawing ----

void CColumnGridWnd::DrawRow(int nRow, const CRect& rect, CDC* pDC) {
  const int fixed = std::min(m_nFixedColumns, GetColumnCount());
  auto cell = [&](int i) {
    const Column& c = m_columns[static_cast<size_t>(i)];
    DrawCell(nRow, i, CRect(c.rect.left, rect.top, c.rect.right, rect.bottom), pDC);
  };
  for (int i = 0; i < fixed; ++i)
    if (m_columns[static_cast<size_t>(i)].shown) cell(i);
  for (int i = std::max(m_nScrollColumn, fixed); i < GetColumnCount(); ++i) {
    const Column& c = m_columns[static_cast<size_t>(i)];
    if (c.rect.left > rect.right) break;
    if (c.shown) cell(i);
  }
}

void CColumnGridWnd::DrawHeader(CDC* pDC) {
  RECT header;
  GetHeaderRect(header);
  if (header.bottom <= header.top) return;
  pDC->FillSolidRect(&header, GetSchemeColor(m_pColorScheme, 50));
  for (int i = 0; i < GetColumnCount(); ++i) {
    const Column& c = m_columns[static_cast<size_t>(i)];
    if (c.shown && !c.rect.IsRectEmpty()) DrawHeaderCell(i, c.rect, pDC);
  }
}

void CColumnGridWnd::Paint(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  DrawBackground(pDC, rc);
  const int rows = GetVisibleRowCount();
  for (int r = 0; r < rows; ++r) {
    RECT row;
    GetRowRect(r, row);
    DrawRow(r, row, pDC);
  }
  DrawHeader(pDC);
}

void CColumnGridWnd::OnPaint() {
  CPaintDC dc(this);
  Paint(&dc);
}

void CColumnGridWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  RecalcLayout();
}
