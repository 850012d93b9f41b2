/*
 * Shows a titled grid of named items and reports the chosen one to the parent window. The grid
 * child keeps the names, the current item and the scroll offsets, while the panel around it owns
 * the title, the scroll bars and the layout. A click or Return climbs as WM_NOTIFY from the grid
 * to the panel, which sends it on under its own id. For keyboard scrolling the grid sends scroll
 * messages to the panel, and the panel writes the new offset back into the grid. Relayout derives
 * row height, cell hint and margin, on which hit testing, drawing and the overflow check depend.
 */
#include "qo/document/LinkGridPanel.h"

#include <algorithm>
#include <cstring>

#include "qo/base/FontRef.h"
#include "qoUI/FlatScrollbar.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

// Padding around texts: the cell hint, the row height, the text inset and the title.
constexpr int kCellHintPad = 12;
constexpr int kRowHeightPad = 20;
constexpr int kTextInset = 4;
constexpr int kGridTopBottom = 2;
constexpr int kTitlePad = 16;
constexpr int kTitleTop = 24;
constexpr int kGridBelowTitle = 48;
// The sample of a CJK character's height.
constexpr char kRowSample[] = "\xE5\x9C\x8B";  // 國

// Without a font the text is measured in whatever font the DC has selected; with neither font nor
// DC the size is 0 by 0.
CSize Measure(CDC* pDC, CFontRef* pFont, const std::string& text) {
  CSize size(0, 0);
  if (pFont) {
    pFont->MeasureText(size, pDC, text);
  } else if (pDC) {
    size = pDC->GetTextExtent(text);
  }
  return size;
}

// Last item of the column col in row-major order.
int LastInColumnRowMajor(int col, int nItems, int nColumns) {
  if (col >= nItems) return -1;
  // With 10 items in 4 columns, column 1 gives (8 / 4) * 4 + 1 = 9 and column 2 gives (7 / 4) * 4
  // + 2 = 6, as the last row is short.
  return ((nItems - 1 - col) / nColumns) * nColumns + col;
}

}  // namespace

// ---- Arithmetic ----

int LinkGridRowCount(int nItems, int nColumns) {
  if (nItems <= 0 || nColumns <= 0) return 0;
  // Rounds up, so a partly filled row counts: 10 items in 4 columns give 13 / 4 = 3.
  return (nItems + nColumns - 1) / nColumns;
}

int LinkGridMargin(int nClientWidth, int nColumns, int nCellHint) {
  const int total = nColumns * nCellHint;
  if (nCellHint > 0 && nClientWidth > 0 && total > 0 && total < nClientWidth) {
    // The first try makes each side margin about as wide as a column: width 600, 3 columns and
    // hint 100 give 600 / 5 = 120. If that is below the hint, the columns get just the hint and
    // the rest is halved: hint 150 gives (600 - 450) / 2 = 75.
    int m = nClientWidth / (nColumns + 2);
    if (m < nCellHint) m = (nClientWidth - total) / 2;
    return m <= 1 ? 2 : m;
  }
  return 2;
}

// Gives the item index a key leads to from item a. The result is -1 both for a key that is not
// handled and for a move that would end on a itself, as with a single item.
int LinkGridKeyTarget(UINT nKey, int a, int nItems, int nColumns, int nRows, int nVisibleRows,
                      bool bColumnMajor) {
  const int n = nItems;
  const int c = nColumns;
  const int r = nRows;
  // At least one row, so that the page keys still move when no whole row fits.
  const int v = std::max(nVisibleRows, 1);
  if (c <= 0 || n <= 0) return -1;
  int d = -1;
  if (a < 0) {
    // Nothing current yet: any navigation key starts at the first item.
    switch (nKey) {
      case VK_SPACE:
      case VK_RIGHT:
      case VK_DOWN:
      case VK_LEFT:
      case VK_UP:
      case VK_PRIOR:
      case VK_NEXT:
        d = 0;
        break;
      default:
        return -1;
    }
  } else if (!bColumnMajor) {
    switch (nKey) {
      case VK_SPACE:
      case VK_RIGHT:
        d = a + 1 >= n ? 0 : a + 1;
        break;
      case VK_DOWN:
        // Past the end, Down wraps to the top of the same column: with 10 items in 4 columns, 7 +
        // 4 is too far and gives 7 % 4 = 3. Up wraps the other way, from 2 to 6.
        d = a + c >= n ? a % c : a + c;
        break;
      case VK_LEFT:
        d = a - 1 < 0 ? n - 1 : a - 1;
        break;
      case VK_UP:
        d = a - c < 0 ? LastInColumnRowMajor(a % c, n, c) : a - c;
        break;
      case VK_PRIOR:
        // Unlike the arrows, the page keys do not wrap: they stop at the first or last item of the
        // column.
        d = a - v * c < 0 ? a % c : a - v * c;
        break;
      case VK_NEXT:
        d = a + v * c >= n ? LastInColumnRowMajor(a % c, n, c) : a + v * c;
        break;
      default:
        return -1;
    }
  } else {
    // The divisions below need a row count above 0.
    if (r <= 0) return -1;
    const int row = a % r;
    const int top = (a / r) * r;
    // The last column may be short: with 10 items in 4 rows, item 9 has top 8 and bottom min(11,
    // 9) = 9.
    const int bottom = std::min(top + r - 1, n - 1);
    switch (nKey) {
      case VK_SPACE:
      case VK_DOWN:
        d = a + 1 >= n ? 0 : a + 1;
        break;
      case VK_UP:
        d = a - 1 < 0 ? n - 1 : a - 1;
        break;
      case VK_RIGHT:
        d = a + r >= n ? row : a + r;
        break;
      case VK_LEFT:
        if (a - r >= 0) {
          d = a - r;
        } else {
          // Left from the first column goes to the same row of the last column, or one column
          // earlier if that row is missing there: with 10 items in 4 rows, item 3 gives 8 + 3 =
          // 11, which is too far, so 7.
          d = ((n - 1) / r) * r + row;
          if (d >= n) d -= r;
        }
        break;
      case VK_PRIOR:
        // In this order a page runs along the column, so both page keys stay between top and
        // bottom.
        d = std::max(a - v, top);
        break;
      case VK_NEXT:
        d = std::min(a + v, bottom);
        break;
      default:
        return -1;
    }
  }
  // Keeps the target in the list even if a came in past its end: a = 20 with 5 items and Left
  // gives 19, cut to 4.
  d = std::clamp(d, 0, n - 1);
  return d == a ? -1 : d;
}

// ---- CLinkGridBase: items ----

BOOL CLinkGridBase::AddItemName(const std::string& name) {
  if (name.empty()) return FALSE;
  m_names.push_back(name);
  return TRUE;
}

// Names and addresses are separate lists paired by position. A refused empty string adds no
// placeholder, so callers have to keep both lists in step.
BOOL CLinkGridBase::AddItemAddress(const std::string& address) {
  if (address.empty()) return FALSE;
  m_addresses.push_back(address);
  return TRUE;
}

void CLinkGridBase::ClearItemNames() {
  m_names.clear();
  // HandleKey reports m_nCurrent on Return after checking only that it is not negative, so an old
  // index must not outlive the names. The addresses and the scroll offsets are left as they are.
  m_nCurrent = -1;
  m_rcHighlight.SetRectEmpty();
  // Items set after a message line are real items again.
  m_bMessageMode = FALSE;
}

BOOL CLinkGridBase::GetItem(int nIndex, std::string& name, std::string& address) const {
  if (nIndex < 0 || nIndex >= GetItemCount()) return FALSE;
  name = m_names[static_cast<size_t>(nIndex)];
  // An item without an address leaves the caller's string as it was, and the call still returns
  // TRUE.
  if (nIndex < static_cast<int>(m_addresses.size()))
    address = m_addresses[static_cast<size_t>(nIndex)];
  return TRUE;
}

// Only sets the index: nothing is repainted or scrolled, so the highlight shows at the next paint.
BOOL CLinkGridBase::SetSelection(int nIndex) {
  if (nIndex < 0 || nIndex >= GetItemCount()) return FALSE;
  m_nCurrent = nIndex;
  return TRUE;
}

void CLinkGridBase::SetColors(int nStyle, COLORREF crBack, COLORREF crText, BYTE nByte,
                              COLORREF crCellFill, COLORREF crCellFrame, COLORREF crExtra1,
                              COLORREF crExtra2, COLORREF crHighlight) {
  m_nColorStyle = nStyle;
  m_crBack = crBack;
  m_crText = crText;
  m_nByte = nByte;
  m_crCellFill = crCellFill;
  m_crCellFrame = crCellFrame;
  m_crExtra1 = crExtra1;
  m_crExtra2 = crExtra2;
  m_crHighlight = crHighlight;
}

// ---- Layout ----

int CLinkGridBase::MeasureCellHint(CDC* pDC, CFontRef* pFont) const {
  int widest = 0;
  for (const std::string& name : m_names)
    widest = std::max<int>(widest, Measure(pDC, pFont, name).cx);
  return widest + kCellHintPad;
}

// Run this after the names or the font size change, since the measures are kept and not refreshed
// by AddItemName. Without a window it measures with no DC and uses the smallest margin.
void CLinkGridBase::Relayout(int nFontSize) {
  m_font.SetSize(nFontSize);
  CFontRef* font = m_font.GetFont(FONT_KIND_TEXT);
  if (GetSafeHwnd()) {
    CClientDC dc(this);
    CFont* old = font && font->GetFont() ? dc.SelectObject(font->GetFont()) : nullptr;
    m_nCellHint = MeasureCellHint(&dc, font);
    // The height comes from a fixed sample and not from the names, so it depends on the font
    // alone: a sample 16 high gives rows of 36.
    m_nRowHeight = Measure(&dc, font, kRowSample).cy + kRowHeightPad;
    if (old) dc.SelectObject(old);
    CRect rc;
    GetClientRect(&rc);
    m_nMargin = LinkGridMargin(rc.Width(), m_nColumns, m_nCellHint);
  } else {
    m_nCellHint = MeasureCellHint(nullptr, font);
    m_nRowHeight = Measure(nullptr, font, kRowSample).cy + kRowHeightPad;
    m_nMargin = 2;
  }
  m_nShownColumns = m_nColumns;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// Shrinks the font until all columns fit, then enlarges it while the next size still fits. Both
// loops use the same limit, so they cannot undo each other: with width 400 and 3 columns, a hint
// of 131 fits (397) and 132 does not (400). The result replaces the size set before, which is only
// a starting point. At the smallest size the loop ends even if the names are still too wide.
void CLinkGridBase::FitFontToWidth() {
  if (*m_font.GetSize() == 0 || !GetSafeHwnd()) {
    Relayout(*m_font.GetSize());
    return;
  }
  CRect rc;
  GetClientRect(&rc);
  const int width = rc.Width();
  CClientDC dc(this);
  while (m_font.CanSizeDown()) {
    const int w = MeasureCellHint(&dc, m_font.GetFont(FONT_KIND_TEXT));
    if (m_nColumns * w + 4 < width) break;
    if (!m_font.SizeDown()) break;
  }
  while (m_font.CanSizeUp()) {
    // The next size is measured before the step is taken, so a size that is too wide is never set.
    const int w = MeasureCellHint(&dc, m_font.GetScaledFont(1, FONT_KIND_TEXT));
    if (m_nColumns * w + 4 >= width) break;
    if (!m_font.SizeUp()) break;
  }
  Relayout(*m_font.GetSize());
}

int CLinkGridBase::GetColumnWidth() const {
  if (m_nShownColumns <= 0) return 1;
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  // Can be zero or negative in a very narrow window, which is why HitTest checks it. The division
  // also leaves a strip at the right: 296 over 7 columns gives 42 and 2 left over.
  return (rc.Width() - 2 * m_nMargin) / m_nShownColumns;
}

CRect CLinkGridBase::GetGridRect() const {
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  rc.left += m_nMargin;
  rc.right -= m_nMargin;
  rc.top += kGridTopBottom;
  rc.bottom -= kGridTopBottom;
  return rc;
}

int CLinkGridBase::GetVisibleRows() const {
  if (m_nRowHeight <= 0) return 0;
  // Counts whole rows only: a client height of 200 leaves 196, and rows of 36 give 5.
  return std::max(GetGridRect().Height(), 0) / m_nRowHeight;
}

// ---- Hit test and cells ----

int CLinkGridBase::HitTest(CPoint pt, CRect* pCell) const {
  const int cw = GetColumnWidth();
  if (m_nColumns <= 0 || cw <= 0 || m_nRowHeight <= 0 || m_bMessageMode) return -1;
  const CRect area = GetGridRect();
  if (!area.PtInRect(pt)) return -1;
  const int col = (pt.x - area.left) / cw;
  const int row = (pt.y - area.top) / m_nRowHeight;
  // The strip left over by the column division and the space below the last row belong to no item.
  if (col >= m_nColumns || row >= m_nRows) return -1;
  // m_nFirstRowOffset has two meanings. In column-major order it counts rows: with 4 rows and
  // offset 1, column 1 and row 2 give 1 + 2 + 4 = 7. In row-major order it is the index of the
  // first item shown, a multiple of the column count: with 3 columns and offset 6, row 1 and
  // column 2 give 11.
  const int index = m_bColumnMajor ? m_nFirstRowOffset + row + (col + m_nFirstColumn) * m_nRows
                                   : m_nFirstRowOffset + m_nFirstColumn + row * m_nColumns + col;
  if (index < 0 || index >= GetItemCount()) return -1;
  if (pCell) {
    const int x = m_nMargin + col * cw;
    const int y = kGridTopBottom + row * m_nRowHeight;
    *pCell = CRect(x, y, x + cw, y + m_nRowHeight);
  }
  return index;
}

// The reverse of HitTest. Items scrolled off above or to the side give an empty rectangle, but one
// below the visible rows still gets its place there, as the bottom is not checked.
CRect CLinkGridBase::GetItemRect(int nIndex) const {
  const int cw = GetColumnWidth();
  if (nIndex < 0 || nIndex >= GetItemCount() || m_nColumns <= 0 || m_nRowHeight <= 0)
    return CRect();
  int col = 0;
  int row = 0;
  if (m_bColumnMajor) {
    if (m_nRows <= 0) return CRect();
    col = nIndex / m_nRows - m_nFirstColumn;
    row = nIndex % m_nRows - m_nFirstRowOffset;
  } else {
    const int rel = nIndex - m_nFirstRowOffset;
    if (rel < 0) return CRect();
    col = nIndex % m_nColumns - m_nFirstColumn;
    row = rel / m_nColumns;
  }
  if (col < 0 || col >= m_nShownColumns || row < 0) return CRect();
  const int x = m_nMargin + col * cw;
  const int y = kGridTopBottom + row * m_nRowHeight;
  return CRect(x, y, x + cw, y + m_nRowHeight);
}

// ---- Drawing ----

void CLinkGridBase::Draw(CDC* pDC) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  CFontRef* font = m_font.GetFont(FONT_KIND_TEXT);
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  pDC->FillSolidRect(&rc, m_crBack);
  const COLORREF oldText = pDC->SetTextColor(m_crText);
  const COLORREF oldBack = pDC->SetBkColor(m_crBack);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const int cw = GetColumnWidth();
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX |
                      (m_bCentered ? DT_CENTER : DT_LEFT);
  // drawItem sets this again if the current item is drawn; otherwise it stays empty, so no
  // outdated cell is invalidated later.
  m_rcHighlight.SetRectEmpty();

  auto drawItem = [&](int index, int col, int row) -> bool {
    const int x = m_nMargin + col * cw;
    const int y = kGridTopBottom + row * m_nRowHeight;
    CRect cell(x, y, x + cw, y + m_nRowHeight);
    // A row that does not fit whole is not drawn, which agrees with the count of GetVisibleRows.
    // False tells the loops to stop.
    if (cell.bottom > rc.bottom - kGridTopBottom) return false;
    CRect text = cell;
    text.DeflateRect(kTextInset, kTextInset);
    if (index == m_nCurrent) {
      pDC->SetTextColor(m_crHighlight);
      m_rcHighlight = cell;
    } else {
      pDC->SetTextColor(m_crText);
    }
    pDC->DrawText(m_names[static_cast<size_t>(index)], &text, format);
    return true;
  };

  const int n = GetItemCount();
  if (m_nColumns > 0 && m_nRowHeight > 0) {
    if (!m_bColumnMajor) {
      bool done = false;
      for (int row = 0; !done; ++row) {
        for (int i = 0; i < m_nShownColumns; ++i) {
          const int index = m_nFirstRowOffset + row * m_nColumns + m_nFirstColumn + i;
          if (index >= n || m_nFirstColumn + i >= m_nColumns) {
            // Running out of columns ends only this row; running out of items ends the drawing.
            done = index >= n;
            break;
          }
          if (!drawItem(index, i, row)) {
            done = true;
            break;
          }
        }
        // This also ends the loop when no column is shown and the inner loop never runs.
        if (m_nFirstRowOffset + (row + 1) * m_nColumns >= n) done = true;
      }
    } else if (m_nRows > 0) {
      for (int j = 0; j < m_nShownColumns; ++j) {
        const int col = j + m_nFirstColumn;
        const int end = std::min((col + 1) * m_nRows, n);
        // The break leaves only this column, so the next one still starts at the top.
        for (int index = col * m_nRows + m_nFirstRowOffset; index < end; ++index)
          if (!drawItem(index, j, index - col * m_nRows - m_nFirstRowOffset)) break;
      }
    }
  }
  pDC->SetBkMode(oldMode);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
  if (oldFont) pDC->SelectObject(oldFont);
}

void CLinkGridBase::OnPaint() {
  CPaintDC dc(this);
  Draw(&dc);
}

// Draw fills the whole client area itself, so erasing first would only cause flicker.
BOOL CLinkGridBase::OnEraseBkgnd(CDC*) { return TRUE; }

void CLinkGridBase::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // Each new size can change the font and with it the row height. The panel's Layout counts on
  // this: once MoveWindow has resized the grid, RowsOverflow already sees the new row height.
  FitFontToWidth();
}

// ---- Mouse and keys ----

void CLinkGridBase::MoveHighlight(int nIndex) {
  const CRect old = m_rcHighlight;
  m_nCurrent = nIndex;
  const CRect cell = GetItemRect(nIndex);
  if (!old.IsRectEmpty()) InvalidateRect(&old, FALSE);
  if (!cell.IsRectEmpty()) InvalidateRect(&cell, FALSE);
  m_rcHighlight = cell;
  UpdateWindow();
}

void CLinkGridBase::OnMouseMove(UINT, CPoint point) {
  // Windows can send this message without real movement, for example when the content under the
  // pointer changes. Without the check, a resting mouse could take the highlight back from the
  // keyboard.
  if (point == m_ptLast) return;
  m_ptLast = point;
  const int index = HitTest(point, nullptr);
  // Hovering only moves the highlight; opening takes a click.
  if (index >= 0 && index != m_nCurrent) MoveHighlight(index);
}

void CLinkGridBase::OnLButtonDown(UINT, CPoint point) {
  const int index = HitTest(point, nullptr);
  if (index < 0) return;
  if (index != m_nCurrent) MoveHighlight(index);
  // Sent last, because the parent handles it before the call returns and may change the grid
  // meanwhile.
  NotifyChosen(index);
}

void CLinkGridBase::OnKeyDown(UINT nChar, UINT, UINT) { HandleKey(nChar); }

// TRUE means the key was used. Return counts as used even without a current item, while a
// navigation key that leads nowhere gives FALSE.
BOOL CLinkGridBase::HandleKey(UINT nKey) {
  if (m_nColumns <= 0 || m_bMessageMode) return FALSE;
  if (nKey == VK_RETURN) {
    if (m_nCurrent >= 0) NotifyChosen(m_nCurrent);
    return TRUE;
  }
  const int d = LinkGridKeyTarget(nKey, m_nCurrent, GetItemCount(), m_nColumns, m_nRows,
                                  GetVisibleRows(), m_bColumnMajor);
  if (d < 0) return FALSE;
  // The view moves first so that the new cell is where it is drawn.
  ScrollIntoView(d);
  MoveHighlight(d);
  return TRUE;
}

void CLinkGridBase::ScrollIntoView(int d) {
  CWnd* panel = GetParent();
  if (!panel || m_nColumns <= 0) return;
  const int visible = std::max(GetVisibleRows(), 1);
  // SendMessage returns after the panel has handled the scroll, so the watched offset, taken by
  // reference, already has its new value. If it did not change, the bar is hidden or at its end,
  // and the false result keeps the loops from running forever.
  auto step = [&](UINT msg, UINT code, const int& watched) {
    const int before = watched;
    panel->SendMessage(msg, MAKEWPARAM(code, 0), 0);
    return watched != before;
  };
  if (!m_bColumnMajor) {
    // The offset is an item index here, so it is divided into rows. Scrolling stops as soon as the
    // row shows: with 3 columns, 5 visible rows and offset 6, item 22 in row 7 needs one line
    // down, to offset 9.
    const int row = d / m_nColumns;
    while (row < m_nFirstRowOffset / m_nColumns && step(WM_VSCROLL, SB_LINEUP, m_nFirstRowOffset)) {
    }
    while (row >= m_nFirstRowOffset / m_nColumns + visible &&
           step(WM_VSCROLL, SB_LINEDOWN, m_nFirstRowOffset)) {
    }
    const int col = d % m_nColumns;
    while (col < m_nFirstColumn && step(WM_HSCROLL, SB_LINEUP, m_nFirstColumn)) {
    }
    while (col >= m_nFirstColumn + m_nShownColumns &&
           step(WM_HSCROLL, SB_LINEDOWN, m_nFirstColumn)) {
    }
  } else if (m_nRows > 0) {
    const int row = d % m_nRows;
    const int col = d / m_nRows;
    if (row < m_nFirstRowOffset) {
      while (row < m_nFirstRowOffset && step(WM_VSCROLL, SB_LINEUP, m_nFirstRowOffset)) {
      }
    } else if (row >= m_nFirstRowOffset + visible) {
      // Here scrolling down goes on until the row is the topmost one or the bar reaches its end,
      // not just until it comes into view.
      while (row > m_nFirstRowOffset && step(WM_VSCROLL, SB_LINEDOWN, m_nFirstRowOffset)) {
      }
    }
    if (col >= m_nFirstColumn + m_nShownColumns) {
      while (col > m_nFirstColumn && step(WM_HSCROLL, SB_LINEDOWN, m_nFirstColumn)) {
      }
    } else if (col < m_nFirstColumn) {
      while (col < m_nFirstColumn && step(WM_HSCROLL, SB_LINEUP, m_nFirstColumn)) {
      }
    }
  }
}

void CLinkGridBase::NotifyChosen(int nIndex) {
  CWnd* parent = GetParent();
  if (!parent) return;
  NMLINKGRID nm;
  std::memset(&nm, 0, sizeof(nm));
  nm.hdr.hwndFrom = GetSafeHwnd();
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  nm.hdr.code = 0;
  nm.nItem = nIndex;
  parent->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// ---- CLinkGridPanelBase ----

CLinkGridPanelBase::CLinkGridPanelBase(std::unique_ptr<CLinkGridBase> pGrid)
    : m_pGrid(std::move(pGrid)),
      m_pVBar(std::make_unique<CFlatScrollbar>()),
      m_pHBar(std::make_unique<CFlatScrollbar>()) {
  // SCROLLINFO must carry its size. Both structures are kept as the scroll state and reused, so
  // setting it once is enough.
  m_vert.cbSize = sizeof(SCROLLINFO);
  m_horz.cbSize = sizeof(SCROLLINFO);
}

CLinkGridPanelBase::~CLinkGridPanelBase() {
  // The children go before the objects that back them.
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->DestroyWindow();
  if (m_pVBar && m_pVBar->GetSafeHwnd()) m_pVBar->DestroyWindow();
  if (m_pHBar && m_pHBar->GetSafeHwnd()) m_pHBar->DestroyWindow();
}

int CLinkGridPanelBase::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Replaces whatever title was there, so a different one has to be set after the window is
  // created.
  m_strTitle = win::LoadStringText(kLinkGridDefaultTitleId);
  // The children start empty and get their places from the first OnSize. The bars lack WS_VISIBLE,
  // so the vertical one stays hidden until Layout finds that the rows overflow.
  const CRect empty(0, 0, 0, 0);
  if (!m_pGrid->Create(nullptr, "", WS_CHILD | WS_VISIBLE, empty, this, kLinkGridId)) return -1;
  if (!m_pVBar->Create(WS_CHILD, empty, this, kLinkGridVBarId, 1, m_nColorStyle)) return -1;
  // The horizontal bar is never laid out: every column is always shown.
  if (!m_pHBar->Create(WS_CHILD, empty, this, kLinkGridHBarId, 0, m_nColorStyle)) return -1;
  return 0;
}

void CLinkGridPanelBase::SetColors(int nStyle, COLORREF crBack, COLORREF crTitle,
                                   COLORREF crTitleFrame, COLORREF crText, BYTE nByte,
                                   COLORREF crCellFill, COLORREF crCellFrame, COLORREF crExtra1,
                                   COLORREF crExtra2, COLORREF crHighlight) {
  m_nColorStyle = nStyle;
  m_crBack = crBack;
  m_crTitle = crTitle;
  m_crTitleFrame = crTitleFrame;
  m_pGrid->SetColors(nStyle, crBack, crText, nByte, crCellFill, crCellFrame, crExtra1, crExtra2,
                     crHighlight);
  // Bars not created yet pick up the style from m_nColorStyle in OnCreate.
  if (m_pVBar->GetSafeHwnd()) m_pVBar->ColorSetChange(nStyle);
  if (m_pHBar->GetSafeHwnd()) m_pHBar->ColorSetChange(nStyle);
  if (GetSafeHwnd()) Invalidate(FALSE);
  if (m_pGrid->GetSafeHwnd()) m_pGrid->Invalidate(FALSE);
}

void CLinkGridPanelBase::SetFontSizes(int nGridSize, int nTitleSize) {
  m_titleFont.SetSize(nTitleSize);
  m_pGrid->Relayout(nGridSize);
  // A grid that already has its size fits the new size now: the panel's layout below only
  // resizes it (and so fits it) when its size changes.
  if (m_pGrid->GetSafeHwnd()) {
    CRect rc;
    m_pGrid->GetClientRect(&rc);
    if (!rc.IsRectEmpty()) m_pGrid->FitFontToWidth();
  }
  if (GetSafeHwnd()) {
    CRect rc;
    GetClientRect(&rc);
    if (rc.Width() != 0 && rc.Height() != 0) Layout(rc.Width(), rc.Height());
    Invalidate(FALSE);
  }
  if (m_pGrid->GetSafeHwnd()) m_pGrid->Invalidate(FALSE);
}

int CLinkGridPanelBase::TitleHeight(CDC* pDC) const {
  // GetFont may rebind a slot of the setting, so it is not const, although the title's size and
  // face stay the same.
  CFontRef* font = const_cast<CFontSizeSetting&>(m_titleFont).GetFont(FONT_KIND_TEXT);
  // An empty title is measured as one letter, so the box keeps its height.
  return Measure(pDC, font, m_strTitle.empty() ? std::string("X") : m_strTitle).cy + kTitlePad;
}

BOOL CLinkGridPanelBase::IsVertBarVisible() const {
  // Reads the bar's own style bit, so the answer holds even while the panel itself is hidden.
  // Layout uses it to tell whether the bar was already in use.
  return m_pVBar->GetSafeHwnd() && (m_pVBar->GetStyle() & WS_VISIBLE) ? TRUE : FALSE;
}

bool CLinkGridPanelBase::RowsOverflow() const {
  const int rows = m_pGrid->GetRowCount();
  if (rows == 0) return false;
  if (m_pGrid->IsColumnMajor()) {
    CRect rc;
    m_pGrid->GetClientRect(&rc);
    // The 4 is the gap of 2 above and below the rows: a height of 200 leaves 196, so 5 rows of 36
    // (180) fit and 6 (216) overflow.
    return rc.Height() - 4 < rows * m_pGrid->GetRowHeight();
  }
  return m_pGrid->GetVisibleRows() < rows;
}

void CLinkGridPanelBase::Layout(int cx, int cy) {
  if (cx == 0 || cy == 0 || !m_pGrid->GetSafeHwnd()) return;
  CClientDC dc(this);
  const int t = TitleHeight(&dc);
  // The title box starts 24 down and is t high, so 24 remain between it and the grid.
  const int top = t + kGridBelowTitle;
  const int height = std::max(cy - top, 0);
  m_pGrid->MoveWindow(0, top, cx, height, TRUE);
  m_pGrid->ShowWindow(SW_SHOW);
  const bool column = m_pGrid->IsColumnMajor();
  if (RowsOverflow()) {
    // A bar about to appear starts at the top; if it was already shown, the scroll position is
    // kept.
    if (!IsVertBarVisible()) m_pGrid->SetFirstRowOffset(0);
    m_pGrid->MoveWindow(0, top, cx - kLinkGridBarWidth, height, TRUE);
    // Asked again because the narrower grid may have picked a smaller font, whose lower rows now
    // fit. In that case the grid stays narrow without a bar, since at full width the rows would
    // overflow again.
    if (RowsOverflow()) {
      m_pVBar->MoveWindow(cx - kLinkGridBarWidth, top, kLinkGridBarWidth, height, TRUE);
      m_pVBar->ShowWindow(SW_SHOW);
      const int columns = std::max(m_pGrid->GetColumnCount(), 1);
      m_vert.fMask = SIF_ALL;
      m_vert.nMin = 0;
      m_vert.nMax = m_pGrid->GetRowCount() - 1;
      m_vert.nPage = static_cast<UINT>(m_pGrid->GetVisibleRows());
      // The bar counts rows in both orders, so a row-major offset is divided here and multiplied
      // again when written back.
      m_vert.nPos = column ? m_pGrid->GetFirstRowOffset() : m_pGrid->GetFirstRowOffset() / columns;
      const int page = static_cast<int>(m_vert.nPage);
      // After the panel grows, the old position may leave empty space below. With 12 rows and 5
      // visible, nMax is 11 and position 9 is pulled back to 11 - 5 + 1 = 7.
      if (m_vert.nMax >= page && m_vert.nPos + page > m_vert.nMax + 1) {
        m_vert.nPos = m_vert.nMax - page + 1;
        m_pGrid->SetFirstRowOffset(column ? m_vert.nPos : m_vert.nPos * columns);
      }
      m_pVBar->SetScrollInfo(&m_vert, TRUE);
      return;
    }
  }
  // Has to come before the bar is hidden, as it reads the bar's state. Without the reset, the
  // first rows would stay scrolled off with no bar to bring them back.
  if (IsVertBarVisible()) m_pGrid->SetFirstRowOffset(0);
  m_pVBar->ShowWindow(SW_HIDE);
}

void CLinkGridPanelBase::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (cx != 0 && cy != 0) Layout(cx, cy);
}

// Works out the new position and tells whether it differs. Callers make sure that nMax is not
// below the page. With nMax 11 and page 5 the last position is 7: a line down from 6 is allowed
// and from 7 is not, and a page down from 3 gives 7 because 11 is below 13.
BOOL CLinkGridPanelBase::ApplyScroll(SCROLLINFO& info, UINT nSBCode, int nPos) {
  const int page = static_cast<int>(info.nPage);
  int pos = info.nPos;
  switch (nSBCode) {
    case SB_LINEDOWN:
    case SB_BOTTOM:
      if (info.nMax >= page + pos) ++pos;
      break;
    case SB_PAGEUP:
      pos = std::max(pos - page, 0);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      pos = nPos;
      break;
    case SB_PAGEDOWN:
      pos = info.nMax < pos + 2 * page ? info.nMax - page + 1 : pos + page;
      break;
    case SB_LINEUP:
    case SB_TOP:
      pos = std::max(pos - 1, 0);
      break;
    default:
      break;
  }
  const BOOL changed = pos != info.nPos;
  info.nPos = pos;
  return changed;
}

void CLinkGridPanelBase::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  // With all rows visible or the bar hidden nothing moves, which also ends the stepping in
  // ScrollIntoView.
  if (m_vert.nMax < static_cast<int>(m_vert.nPage) || !IsVertBarVisible()) return;
  const int pos = (nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK)
                      ? ThumbMessagePos(m_pVBar.get(), nPos)
                      : static_cast<int>(nPos);
  const BOOL changed = ApplyScroll(m_vert, nSBCode, pos);
  m_vert.fMask = SIF_ALL;
  // The bar is updated even when the position is unchanged, so that its thumb agrees with the
  // stored position.
  m_pVBar->SetScrollInfo(&m_vert, TRUE);
  if (!changed) return;
  const int columns = std::max(m_pGrid->GetColumnCount(), 1);
  m_pGrid->SetFirstRowOffset(m_pGrid->IsColumnMajor() ? m_vert.nPos : m_vert.nPos * columns);
  m_pGrid->Invalidate(FALSE);
  Invalidate(FALSE);
}

void CLinkGridPanelBase::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  const BOOL visible = m_pHBar->GetSafeHwnd() && (m_pHBar->GetStyle() & WS_VISIBLE);
  // Layout never shows this bar, so as long as it stays hidden the call ends here.
  if (m_horz.nMax < static_cast<int>(m_horz.nPage) || !visible) return;
  const BOOL changed = ApplyScroll(m_horz, nSBCode, static_cast<int>(nPos));
  m_horz.fMask = SIF_ALL;
  m_pHBar->SetScrollInfo(&m_horz, TRUE);
  if (!changed) return;
  m_pGrid->SetFirstColumn(m_horz.nPos);
  m_pGrid->Invalidate(FALSE);
  Invalidate(FALSE);
}

void CLinkGridPanelBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // A page key scrolls the view first; HandleKey then moves the current item and scrolls further
  // if that item is still out of view.
  if (nChar == VK_PRIOR) OnVScroll(SB_PAGEUP, 0, nullptr);
  if (nChar == VK_NEXT) OnVScroll(SB_PAGEDOWN, 0, nullptr);
  m_pGrid->HandleKey(nChar);
  (void)nRepCnt;
  (void)nFlags;
}

BOOL CLinkGridPanelBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* in = reinterpret_cast<const NMLINKGRID*>(lParam);
  if (wParam != kLinkGridId || !in) return CWnd::OnNotify(wParam, lParam, pResult);
  CWnd* parent = GetParent();
  LRESULT result = 0;
  if (parent) {
    NMLINKGRID out;
    std::memset(&out, 0, sizeof(out));
    // The panel puts in its own handle and id, so its parent sees the panel as the sender and need
    // not know about the inner grid. The parent's answer goes back to the grid as the result.
    out.hdr.hwndFrom = GetSafeHwnd();
    out.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    out.hdr.code = 0;
    out.nItem = in->nItem;
    result = parent->SendMessage(WM_NOTIFY, out.hdr.idFrom, reinterpret_cast<LPARAM>(&out));
  }
  if (pResult) *pResult = result;
  return TRUE;
}

CRect CLinkGridPanelBase::GetTitleRect(CDC* pDC, int cx) const {
  CFontRef* font = const_cast<CFontSizeSetting&>(m_titleFont).GetFont(FONT_KIND_TEXT);
  const int t = TitleHeight(pDC);
  const int titleWidth = Measure(pDC, font, m_strTitle).cx;
  const int margin = m_pGrid->GetMargin();
  // A title too wide for the panel gets a box over nearly the full width: with cx 400, a title of
  // 395 exceeds 392 and the box runs from 4 to 396. Otherwise the box lines up with the grid's
  // margins.
  if (titleWidth > cx - 8) return CRect(4, kTitleTop, cx - 4, t + kTitleTop);
  return CRect(margin, kTitleTop, cx - margin, t + kTitleTop);
}

void CLinkGridPanelBase::DrawPanel(CDC* pDC, int cx, int cy) {
  pDC->FillSolidRect(0, 0, cx, cy, m_crBack);
  CFontRef* font = m_titleFont.GetFont(FONT_KIND_TEXT);
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  CRect box = GetTitleRect(pDC, cx);
  CBrush frame(m_crTitleFrame);
  pDC->FrameRect(&box, &frame);
  const COLORREF oldText = pDC->SetTextColor(m_crTitle);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(m_strTitle, &box,
                DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  if (oldFont) pDC->SelectObject(oldFont);
}

void CLinkGridPanelBase::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  DrawPanel(&dc, rc.Width(), rc.Height());
}

BOOL CLinkGridPanelBase::OnEraseBkgnd(CDC*) { return TRUE; }

void CLinkGridPanelBase::Print(CDC* pDC, int nScale) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  DrawPanel(pDC, rc.Width(), rc.Height());
  CRect grid;
  m_pGrid->GetWindowRect(&grid);
  ScreenToClient(&grid);
  // The grid draws from its own corner, so the origin is moved to where it sits in the panel.
  // Viewport offsets are in device units and not scaled by the mapping, hence the factor: a top of
  // 84 at scale 4 moves by 336. The opposite offset afterwards restores the origin for the bar and
  // the caller.
  pDC->OffsetViewportOrg(nScale * grid.left, nScale * grid.top);
  m_pGrid->Draw(pDC);
  pDC->OffsetViewportOrg(-nScale * grid.left, -nScale * grid.top);
  if (RowsOverflow() && IsVertBarVisible()) {
    CRect bar;
    m_pVBar->GetWindowRect(&bar);
    ScreenToClient(&bar);
    pDC->OffsetViewportOrg(nScale * bar.left, nScale * bar.top);
    m_pVBar->Printing(pDC);
    pDC->OffsetViewportOrg(-nScale * bar.left, -nScale * bar.top);
  }
}

// ---- CLinkGridPanel ----

CLinkGridPanel::CLinkGridPanel() : CLinkGridPanelBase(std::make_unique<CLinkGridWnd>()) {}
