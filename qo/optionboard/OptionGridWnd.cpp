/*
 * Draws one side of the option board as a column grid and hands its cells on to the trading panes.
 * Rows, field ids, the first visible row and the arbitrage figures are asked from the parent pane
 * at each use; the grid itself keeps column widths, layout mode and hover state. ContractIndexOf
 * and FieldIndexOf turn a cell into a contract and a field, and both drawing and hand-off go
 * through them, so a click acts on what the cell shows. Setting the cursor and double clicking
 * share HandOffCell, as a test and for real.
 */
#include "qo/optionboard/OptionGridWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "qo/base/AppWnd.h"
#include "qo/base/CellDraw.h"
#include "qo/base/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/optionboard/OptionBoardColumns.h"
#include "qo/optionboard/OptionBoardLook.h"
#include "qo/optionboard/OptionCalcTable.h"
#include "qo/optionboard/OptionModeData.h"
#include "qo/optionboard/OptionPaneWnd.h"
#include "qo/optionboard/OptionSeries.h"
#include "qo/quote/QuoteCellText.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/services/SysParam.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"
#include "feed/DBData.h"
#include "qo/marketdata/StockMgr.h"
#include "win/Dc.h"
#include "win/MessageBox.h"
#include "win/Gdi.h"

namespace {

using namespace optionlook;
constexpr int kFirstArbitrageField = COptionPaneWnd::kFirstArbitrageField;
// The arbitrage basket's fields: buy the call, sell the put and the future (1001), or the reverse.
constexpr int kBasketBuyField = kFirstArbitrageField + 1;
constexpr int kBasketSellField = kFirstArbitrageField + 3;
constexpr int kHeaderFont = kFontText;
constexpr int kCellFont = kFontDigit;
// The notice before the first arbitrage basket.
constexpr UINT kBasketNotice = 61086;
// The engine's futures ids start so ("FITX00.TF"); the product records do not.
constexpr const char* kFuturePrefix = "FI";
const COLORREF kGridLine = RGB(119, 120, 123);

// Type 1 draws lines both ways, type 2 only the vertical ones. Without system parameters the
// result is 0, which draws none.
int GridLineType() {
  CSysParam* params = GetSysParam();
  return params ? params->GetGridLineType() : 0;
}

// The bottom and right strips are painted last, so they own the top right and bottom left corner
// pixels.
void Edge(CDC* pDC, const CRect& r, COLORREF topLeft, COLORREF bottomRight) {
  pDC->FillSolidRect(r.left, r.top, r.Width(), 1, topLeft);
  pDC->FillSolidRect(r.left, r.top, 1, r.Height(), topLeft);
  pDC->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, bottomRight);
  pDC->FillSolidRect(r.right - 1, r.top, 1, r.Height(), bottomRight);
}

}  // namespace

COptionGridWnd::COptionGridWnd() {
  // No fixed columns: every column scrolls.
  m_nFixedColumns = 0;
  m_nScrollColumn = 0;
}

COptionGridWnd::~COptionGridWnd() = default;

// Null before the window exists or when the parent is of another class, so callers test the result
// before they use it.
COptionPaneWnd* COptionGridWnd::GetPane() const {
  return GetSafeHwnd() ? dynamic_cast<COptionPaneWnd*>(GetParent()) : nullptr;
}

// Replaces all columns. The old ones are removed before the sizes are compared, so lists of
// different lengths leave the grid with no columns at all.
void COptionGridWnd::SetColumns(const std::vector<std::string>& titles,
                                const std::vector<UINT>& fitWidths,
                                const std::vector<UINT>& savedWidths) {
  RemoveAllColumns();
  m_StoredWidths.clear();
  if (titles.size() != fitWidths.size() || titles.size() != savedWidths.size()) return;
  m_FitWidths = fitWidths;
  for (size_t i = 0; i < titles.size(); ++i) {
    const int width = static_cast<int>(m_UseFitWidths ? fitWidths[i] : savedWidths[i]);
    AddColumn(titles[i], width, TRUE);
    // Calls the base class directly, because this class's own SetColumnWidth would make the pane
    // save the widths for each column being loaded.
    CColumnGridWnd::SetColumnWidth(static_cast<int>(i), width, FALSE);
    m_StoredWidths.push_back(static_cast<UINT>(std::max(width, kMinColumnWidth)));
  }
  RecalcLayout();
}

// The path for a width change that must be remembered. If the base refuses the width, nothing is
// stored and the pane saves nothing.
void COptionGridWnd::SetColumnWidth(int nColumn, int nWidth) {
  if (!CColumnGridWnd::SetColumnWidth(nColumn, nWidth, TRUE)) return;
  // Columns between the old end of the list and this one get the minimum width, so the list can be
  // indexed by column number.
  if (static_cast<size_t>(nColumn) >= m_StoredWidths.size())
    m_StoredWidths.resize(static_cast<size_t>(nColumn) + 1, kMinColumnWidth);
  m_StoredWidths[static_cast<size_t>(nColumn)] =
      static_cast<UINT>(std::max(nWidth, kMinColumnWidth));
  if (COptionPaneWnd* pane = GetPane()) pane->SaveColumnWidths();
}

void COptionGridWnd::ResetColumnScroll() {
  m_nFixedColumns = 0;
  m_nScrollColumn = 0;
}

// ---- Rows and cells ----

BOOL COptionGridWnd::IsRowDrawable(int nRow) const {
  COptionPaneWnd* pane = GetPane();
  if (!pane) return FALSE;
  const int rows = pane->GetRowCount();
  const int first = pane->GetFirstVisibleRow();
  // nRow counts from the top of the view, not of the series. With 30 rows and the first visible
  // row at 25, only rows 0 to 4 can be drawn, and fewer if the view is shorter.
  return rows > 0 && first >= 0 && nRow + first < rows && nRow >= 0 && nRow < GetVisibleRowCount();
}

// Only the vertical direction scrolls by the pane's first visible row. With that row at 10, cell
// (3, 2) is contract 13 in the normal layout and contract 2 in the transposed one.
int COptionGridWnd::ContractIndexOf(int nRow, int nColumn) const {
  COptionPaneWnd* pane = GetPane();
  const int first = pane ? pane->GetFirstVisibleRow() : 0;
  return m_Transposed ? nColumn : nRow + first;
}

// The counterpart of ContractIndexOf: for the same cell (3, 2) and first row 10 it gives field 2
// normally and field 13 when transposed. A change to one needs the matching change in the other.
int COptionGridWnd::FieldIndexOf(int nRow, int nColumn) const {
  COptionPaneWnd* pane = GetPane();
  const int first = pane ? pane->GetFirstVisibleRow() : 0;
  return m_Transposed ? nRow + first : nColumn;
}

// The single lookup for a cell's contract that hides all the ways to have none: no pane, an index
// outside the side's rows, an empty entry or a placeholder all give null.
OptionContract* COptionGridWnd::GetRowContract(int nRow, int nColumn) {
  COptionPaneWnd* pane = GetPane();
  std::vector<OptionContract*>* rows = nullptr;
  std::vector<OptionContract*>* other = nullptr;
  CStockkeyPoolMgr* pool = nullptr;
  if (!pane || !pane->GetGridRows(this, &rows, &other, &pool) || !rows) return nullptr;
  const int index = ContractIndexOf(nRow, nColumn);
  if (index < 0 || index >= static_cast<int>(rows->size())) return nullptr;
  OptionContract* contract = (*rows)[static_cast<size_t>(index)];
  return contract && !contract->IsPlaceholder() ? contract : nullptr;
}

// Gathers the grid's current state for the layout arithmetic. It reads m_nLayoutMode at the moment
// of the call, which OnSize relies on when it switches the mode between two calls.
optioncolumns::ColumnLayoutInputs COptionGridWnd::LayoutInputs() const {
  RECT header;
  GetHeaderRect(header);
  optioncolumns::ColumnLayoutInputs in;
  for (int i = 0; i < m_nColumnCount; ++i) in.widths.push_back(ColumnAt(i).width);
  in.firstScrolled = m_nScrollColumn;
  in.anchor = m_nLastVisible;
  in.mode = m_nLayoutMode;
  in.leftJustified = m_LeftJustified != 0;
  in.left = header.left;
  in.right = header.right;
  return in;
}

// Copies the computed spans into the columns. A hidden column gets an empty rectangle, so no stale
// one is left from an earlier layout for hit tests and drawing to find.
void COptionGridWnd::RecalcLayout() {
  // Column rectangles are header cells; the rows take their left and right.
  RECT header;
  GetHeaderRect(header);
  const optioncolumns::ColumnLayout layout = optioncolumns::LayoutColumns(LayoutInputs());
  for (int i = 0; i < m_nColumnCount; ++i) {
    Column& c = ColumnAt(i);
    const optioncolumns::ColumnSpan& span = layout.spans[static_cast<size_t>(i)];
    c.shown = span.shown ? TRUE : FALSE;
    c.fullyShown = span.full ? TRUE : FALSE;
    c.rect = span.shown ? CRect(span.left, header.top, span.right, header.bottom) : CRect();
  }
  if (m_nLayoutMode == 2) {
    // The anchored layout decides the first scrolled column; the board keeps it.
    m_nScrollColumn = layout.firstScrolled;
    if (COptionPaneWnd* pane = GetPane()) pane->SetCallFirstColumn(m_nScrollColumn);
  }
  m_bLaidOut = TRUE;
}

// In mode 2 the resize takes two passes: one as mode 3, then one in the mode that suits the new
// width. A minimised or empty window is skipped, so the layout from before it stays in place.
void COptionGridWnd::OnSize(UINT nType, int cx, int cy) {
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  const int mode = m_nLayoutMode;
  // Only mode 2 lets RecalcLayout change m_nScrollColumn and report it to the pane, so this pass
  // leaves both as they were for the fit test below.
  if (mode == 2) m_nLayoutMode = 3;
  RecalcLayout();
  if (mode == 2) {
    // The mode must be back at 2 before LayoutInputs is called, since the fit is judged for the
    // anchored layout.
    m_nLayoutMode = 2;
    const optioncolumns::ColumnLayoutInputs in = LayoutInputs();
    if (optioncolumns::AnchoredColumnsFit(in, optioncolumns::LayoutColumns(in))) {
      // Everything up to the anchor fits again: the grid lays out from column 0.
      m_nLayoutMode = 1;
      m_nScrollColumn = 0;
    }
    // Replaces the spans of the mode 3 pass with those of the mode finally chosen, 1 or 2.
    RecalcLayout();
  }
  Invalidate(TRUE);
  m_nLastWidth = cx;
  m_nLastHeight = cy;
}

// The header font's height plus 4 pixels of room; without settings or a font it falls back to 12 +
// 4 = 16.
int COptionGridWnd::GetTextHeight() const {
  COptionPaneWnd* pane = GetPane();
  COptionModeData* settings = pane ? pane->GetOptionModeData() : nullptr;
  CFontRef* font = settings ? settings->GetFont(kHeaderFont) : nullptr;
  return (font ? font->GetHeight() : 12) + 4;
}

void COptionGridWnd::DrawBackground(CDC* pDC, const CRect& rect) {
  pDC->FillSolidRect(rect, Slot(m_pColorScheme, kSlotBack));
}

void COptionGridWnd::DrawRow(int nRow, const CRect& rect, CDC* pDC) {
  if (!IsRowDrawable(nRow)) return;
  // Odd rows are not filled here; they keep the colour DrawBackground laid down.
  if (nRow % 2 == 0) pDC->FillSolidRect(rect, Slot(m_pColorScheme, kSlotRowEven));
  if (GridLineType() == 1) {
    // Only the first row draws a line at its top. For the others the bottom line of the row above
    // serves, so the lines stay one pixel thick.
    if (nRow == 0) pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, kGridLine);
    pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, kGridLine);
  }
  CColumnGridWnd::DrawRow(nRow, rect, pDC);
}

void COptionGridWnd::DrawGridLinesV(int nColumn, const CRect& rect, CDC* pDC) {
  const int type = GridLineType();
  if (type != 1 && type != 2) return;
  if (nColumn == 0) pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), kGridLine);
  // With a right edge at 100, the last column draws its line at 99, inside the cell, and the
  // others at 101, beyond it.
  const int x = nColumn == m_nColumnCount - 1 ? rect.right - 1 : rect.right + 1;
  pDC->FillSolidRect(x, rect.top, 1, rect.Height(), kGridLine);
}

void COptionGridWnd::DrawCell(int nRow, int nColumn, const CRect& rect, CDC* pDC) {
  if (!IsRowDrawable(nRow) || (rect.left == 0 && rect.right <= 1)) return;
  // Not tested for null, because IsRowDrawable has already failed when there is no pane.
  COptionPaneWnd* pane = GetPane();
  int field = -1;
  if (!pane->GetColumnFieldID(FieldIndexOf(nRow, nColumn), field)) return;
  // Fields from here up have no quote behind them; their figures come from the pane's arbitrage
  // map.
  if (field >= kFirstArbitrageField) {
    DrawArbitrageCell(nRow, nColumn, rect, pDC);
    return;
  }
  std::vector<OptionContract*>* rows = nullptr;
  std::vector<OptionContract*>* other = nullptr;
  CStockkeyPoolMgr* pool = nullptr;
  if (!pane->GetGridRows(this, &rows, &other, &pool) || !rows || !pool) return;
  const int index = ContractIndexOf(nRow, nColumn);
  if (index < 0 || index >= static_cast<int>(rows->size())) return;
  const OptionContract* contract = (*rows)[static_cast<size_t>(index)];
  if (!contract || contract->IsPlaceholder()) return;
  // Drawn before the key lookup, so a contract without a key in the pool still gets its grid
  // lines.
  DrawGridLinesV(nColumn, rect, pDC);
  CStockKey* key = pool->GetPoolStockKey(contract->symbolId);
  if (!key) return;
  COptionModeData* settings = pane->GetOptionModeData();
  CFontRef* font = settings ? settings->GetFont(kCellFont) : nullptr;
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  CRect text = rect;
  text.DeflateRect(1, 1);
  // Rows below the first have no line at their own top, so the text takes back the pixel
  // DeflateRect removed there.
  if (nRow != 0 && GridLineType() == 1) text.top = rect.top;
  // Keeps the text off the last column's line, which lies inside the cell.
  if (nColumn == m_nColumnCount - 1) text.right -= 1;
  std::string cell;
  COLORREF colour = 0;
  int value = 0;
  CQuoteFieldTable* table = pane->GetGridCalcTable(this);
  // A calculated field is the side's table's (it holds the row's figures against its
  // underlying); the others are read from the key.
  CQuoteCellTableText tableText;
  // The table is used only if it holds both this contract's row and this field's column. If either
  // is lacking, the null table text makes GetQuoteCellText work from the key.
  const bool calculated = table && optioncalc::IsCalculatedField(field) &&
                          table->FindRow(contract->index) && table->GetCellIndex(field) >= 0;
  if (calculated) tableText.nValue = table->GetFieldText(contract->index, field, tableText.strText);
  GetQuoteCellText(this, pDC, rect.Width(), key, calculated ? &tableText : nullptr, font,
                   m_pColorScheme, field, 0, nullptr, &cell, &colour, &value, FALSE);
  // The change mark is asked of the table for any field, not just the calculated ones; without a
  // table or a row in it the cell counts as unchanged.
  const BOOL changed = table && table->FindRow(contract->index) &&
                       table->GetFieldAttr(contract->index, field) != 0;
  CQuoteCellOwner owner;
  owner.nHighlightStyle = m_UpdateBackColor;
  PaintQuoteCellText(this, pDC, text, key, font, m_pColorScheme, field, owner, changed, FALSE, cell,
                     colour, value);
  if (old) pDC->SelectObject(old);
}

// Arbitrage figures belong to the row as a whole and are shown on one side only: in the call grid
// this returns before drawing even a grid line.
void COptionGridWnd::DrawArbitrageCell(int nRow, int nColumn, const CRect& rect, CDC* pDC) {
  if (GetDlgCtrlID() == COptionPaneWnd::kCallGridId) return;
  COptionPaneWnd* pane = GetPane();
  DrawGridLinesV(nColumn, rect, pDC);
  CRect text = rect;
  text.DeflateRect(1, 1);
  if (nRow != 0 && GridLineType() == 1) text.top = rect.top;
  OptionContract* contract = GetRowContract(nRow, nColumn);
  int field = -1;
  if (!contract || !pane->GetColumnFieldID(FieldIndexOf(nRow, nColumn), field)) return;
  const auto& map = pane->GetArbitrageMap();
  const auto it = map.find({contract->index, field});
  // No entry leaves the cell blank, while an entry holding kMissing shows "--".
  if (it == map.end()) return;
  char buffer[32];
  if (it->second == optionseries::kMissing)
    std::snprintf(buffer, sizeof buffer, "--");
  else
    std::snprintf(buffer, sizeof buffer, "%.1f", it->second);
  COptionModeData* settings = pane->GetOptionModeData();
  CFontRef* font = settings ? settings->GetFont(kCellFont) : nullptr;
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Slot(m_pColorScheme, kSlotArbitrageText));
  pDC->DrawText(buffer, &text,
                DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX | DT_END_ELLIPSIS);
  const int fieldIndex = FieldIndexOf(nRow, nColumn);
  // The flashes are indexed by the field's position in the column list, not by its id, and
  // positions beyond kFieldSlots have none.
  if (fieldIndex >= 0 && fieldIndex < OptionContract::kFieldSlots &&
      contract->flashes[fieldIndex]) {
    // The width has to be measured while the cell font is still selected, or the frame would not
    // match the text.
    const int width = pDC->GetTextExtent(buffer).cx;
    const int height = font ? font->GetHeight() : text.Height();
    // The frame hugs the right-aligned text: with text.right at 100 and a width of 30 it starts at
    // 68, and it never starts left of the text area.
    CRect mark(std::max(text.right - width - 2, static_cast<int>(text.left)), 0,
               std::min(rect.right, text.right), 0);
    // Centres the frame: a font height of 12 in a row of 20 leaves 4 pixels above it.
    mark.top = rect.top + (rect.Height() - height) / 2;
    mark.bottom = mark.top + height;
    CBrush brush(Slot(m_pColorScheme, kSlotChangeMark));
    pDC->FrameRect(&mark, &brush);
  }
  if (old) pDC->SelectObject(old);
}

// Repaints a single cell outside a full paint. The text is drawn transparently, so the background
// must be laid down first, and its stripes and lines have to match those of DrawRow.
void COptionGridWnd::DrawCellNow(CDC* pDC, int nRow, int nColumn, const CRect& rect) {
  pDC->FillSolidRect(rect, Slot(m_pColorScheme, nRow % 2 == 0 ? kSlotRowEven : kSlotBack));
  if (GridLineType() == 1) {
    if (nRow == 0) pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, kGridLine);
    pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, kGridLine);
  }
  DrawCell(nRow, nColumn, rect, pDC);
}

// Paints at once through a client DC instead of invalidating. Rows or columns out of view are
// dropped, so callers may pass any cell.
void COptionGridWnd::RedrawCell(int nRow, int nColumn) {
  if (nRow < 0 || nRow >= GetVisibleRowCount() || nColumn < 0 || nColumn >= m_nColumnCount ||
      !ColumnAt(nColumn).shown || !IsRowDrawable(nRow))
    return;
  RECT cell;
  if (!GetCellRect(nRow, nColumn, cell)) return;
  CClientDC dc(this);
  DrawCellNow(&dc, nRow, nColumn, CRect(cell));
}

void COptionGridWnd::RedrawRow(int nRow) {
  for (int c = 0; c < m_nColumnCount; ++c) RedrawCell(nRow, c);
}

void COptionGridWnd::InvalidateRowRect(int nRow) { InvalidateRow(nRow, TRUE); }

int COptionGridWnd::GetFirstVisibleColumn(BOOL* pFully) const {
  for (int i = 0; i < m_nColumnCount; ++i)
    if (ColumnAt(i).shown) {
      if (pFully) *pFully = ColumnAt(i).fullyShown;
      return i;
    }
  if (pFully) *pFully = FALSE;
  return -1;
}

// When no column is shown, the result depends on the scroll position: 0 for an unscrolled grid and
// -1 otherwise. GetFirstVisibleColumn gives -1 in both cases.
int COptionGridWnd::GetLastVisibleColumnShown(BOOL* pFully) const {
  for (int i = m_nColumnCount - 1; i >= 0; --i)
    if (ColumnAt(i).shown) {
      if (pFully) *pFully = ColumnAt(i).fullyShown;
      return i;
    }
  if (pFully) *pFully = FALSE;
  return m_nScrollColumn == 0 ? 0 : -1;
}

// ---- Header ----

void COptionGridWnd::DrawHeaderCell(int nColumn, const CRect& rect, CDC* pDC) {
  COptionPaneWnd* pane = GetPane();
  COptionModeData* settings = pane ? pane->GetOptionModeData() : nullptr;
  CFontRef* font = settings ? settings->GetFont(kHeaderFont) : nullptr;
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const bool hovered = nColumn == m_HoverColumn;
  if (hovered) pDC->FillSolidRect(rect, Slot(m_pColorScheme, kSlotHeaderHover));
  const bool pressed = ColumnAt(nColumn).pressed != FALSE;
  CRect text = rect;
  if (pressed) {
    // The same two colours as the normal state but swapped, which makes the cell look sunk.
    Edge(pDC, rect, Slot(m_pColorScheme, kSlotEdgeDark), Slot(m_pColorScheme, kSlotEdgeLight));
  } else if (hovered) {
    Edge(pDC, rect, Slot(m_pColorScheme, kSlotHoverLight), Slot(m_pColorScheme, kSlotHoverDark));
    // A hovered title shifts one pixel up and left, in step with its raised edge.
    text.OffsetRect(-1, -1);
    text.right -= 1;
  } else {
    Edge(pDC, rect, Slot(m_pColorScheme, kSlotEdgeLight), Slot(m_pColorScheme, kSlotEdgeDark));
  }
  int state = 0;
  int grid = 0;
  const int fontHeight = font ? font->GetHeight() : 12;
  // The pane keeps one sort for both sides, so the column number alone is not enough: the grid id
  // must match as well, or the same column of the other side would show the mark too.
  if (pane && m_ShowSortMark && pane->GetSortState(state, grid) == nColumn &&
      grid == static_cast<int>(GetDlgCtrlID()) && (state == 1 || state == 2)) {
    // The mark's box at the right end; the title gives up its room.
    CRect box(text.right - 3 - fontHeight, text.top + 2, text.right - 3,
              text.bottom - (pressed ? 5 : 7));
    // The shared grids' bevelled arrow: up for ascending, down for descending.
    if (pressed || box.left > text.left)
      DrawBevelTriangle(pDC, state == 2 ? 0 : 1, box.left, box.top, box.right, box.bottom);
    // The room is given up even when the box was too narrow for the arrow. A font height of 12
    // costs the title 20 pixels, or 18 when pressed.
    text.right -= fontHeight + (pressed ? 6 : 8);
  }
  if (pressed) {
    text.bottom += 1;
  } else {
    text.top += 2;
    text.bottom -= 1;
  }
  CColumnGridWnd::Column column;
  GetColumn(nColumn, &column);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Slot(m_pColorScheme, kSlotHeaderText));
  CRect inner = text;
  inner.DeflateRect(1, 1);
  // A cell too narrow for one wide character and the dots shows the dots alone.
  const std::string title =
      inner.Width() < pDC->GetTextExtent("國...").cx ? std::string("...") : column.title;
  pDC->DrawText(title, &inner, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_END_ELLIPSIS);
  if (old) pDC->SelectObject(old);
}

// ---- Mouse ----

void COptionGridWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // Windows drops a leave request once it has been delivered, so it is renewed on each move;
  // without it OnMouseLeave would not run and the hover colour would stay.
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = GetSafeHwnd();
  track.dwHoverTime = 1;
  TrackMouseEvent(&track);
  if (IsPointInHeader(point.x, point.y) && !IsResizing() && !m_Busy) {
    int hit = -1;
    for (int i = 0; i < m_nColumnCount; ++i)
      if (ColumnAt(i).shown && ColumnAt(i).rect.PtInRect(point)) {
        hit = i;
        break;
      }
    // Repaints only when the hovered column changes, not on each move within it. A point in the
    // header beyond the columns gives -1 and clears the hover.
    if (hit != m_HoverColumn) {
      if (m_HoverColumn >= 0) InvalidateColumn(m_HoverColumn);
      m_HoverColumn = hit;
      InvalidateHeader(TRUE);
    }
  } else if (m_HoverColumn >= 0) {
    // Reached over the rows, and also over the header while a column is being resized or the grid
    // is busy: the hover look is dropped then.
    InvalidateHeader(TRUE);
    m_HoverColumn = -1;
  }
  CColumnGridWnd::OnMouseMove(nFlags, point);
}

void COptionGridWnd::OnMouseLeave() {
  if (m_HoverColumn >= 0) InvalidateHeader(TRUE);
  m_HoverColumn = -1;
}

// nGrid is filled in even on a miss, so callers must go by the return value. A hit without a row
// index of 0 or more counts as a miss, and pColumn then gets -1.
BOOL COptionGridWnd::HitTestScreenPoint(CPoint point, int& nRow, UINT& nGrid, int* pColumn) const {
  ScreenToClient(&point);
  int column = -1;
  nGrid = GetDlgCtrlID();
  const BOOL hit = HitTest(point.x, point.y, &nRow, &column, nullptr) && nRow >= 0;
  if (pColumn) *pColumn = hit ? column : -1;
  return hit;
}

// Offers a cell to the main frame and returns what the frame answers, or 0 when there is nothing
// to offer. With bTestOnly it only asks whether the cell would be taken, which is how OnSetCursor
// uses it.
int COptionGridWnd::HandOffCell(int nRow, int nColumn, BOOL bTestOnly) {
  auto* frame = dynamic_cast<CMainFrameHost*>(GetOwnerMainFrame(this));
  COptionPaneWnd* pane = GetPane();
  std::vector<OptionContract*>* rows = nullptr;
  std::vector<OptionContract*>* other = nullptr;
  CStockkeyPoolMgr* pool = nullptr;
  if (!frame || !pane || !pane->GetGridRows(this, &rows, &other, &pool) || !rows || !pool) return 0;
  // The cell's contract and field as it is drawn: in the transposed layout the contracts run
  // across and the fields down.
  const int index = ContractIndexOf(nRow, nColumn);
  if (index < 0 || index >= static_cast<int>(rows->size())) return 0;
  const OptionContract* contract = (*rows)[static_cast<size_t>(index)];
  if (!contract || contract->IsPlaceholder()) return 0;
  CStockKey* key = pool->GetPoolStockKey(contract->symbolId);
  int field = -1;
  if (!key || !pane->GetColumnFieldID(FieldIndexOf(nRow, nColumn), field)) return 0;
  if (field == kBasketBuyField || field == kBasketSellField)
    return HandOffBasket(frame, key, index, field, bTestOnly);
  // The remaining arbitrage fields are figures to read only; they have no order behind them.
  if (field >= kFirstArbitrageField) return 0;
  return frame->SendSymbolPriceToPane(key, field, bTestOnly, -1);
}

int COptionGridWnd::HandOffBasket(CMainFrameHost* pFrame, CStockKey* pKey, int nIndex, int nField,
                                  BOOL bTestOnly) {
  COptionPaneWnd* pane = GetPane();
  if (!bTestOnly && pFrame->m_bArbitrageNotice) {
    // Cleared before the box opens, so the notice is not shown again while the flag stays down.
    pFrame->m_bArbitrageNotice = FALSE;
    ShowMessageBoxId(this, kBasketNotice, MB_OK);
  }
  // The cell's text; a value the map does not hold reads as missing (the cell shows none).
  std::vector<OptionContract*>* rows = nullptr;
  CStockkeyPoolMgr* pool = nullptr;
  if (!pane->GetGridRows(this, &rows, nullptr, &pool) || !rows) return 0;
  const OptionContract* put = (*rows)[static_cast<size_t>(nIndex)];
  const auto& map = pane->GetArbitrageMap();
  const auto it = map.find({put->index, nField});
  // Applies to the test call as well, so a cell showing "--" or nothing is never offered.
  if (it == map.end() || it->second == optionseries::kMissing) return 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", it->second);
  // The orders are owned here as raw pointers. A receiver that keeps one must take it out of the
  // list, because whatever is left is deleted below.
  std::vector<COrder*> orders;
  // A test builds no orders. If the basket cannot be built for a real hand-off, the frame still
  // gets the key, field and text, with a null order list.
  if (!bTestOnly && !BuildArbitrageBasket(nIndex, nField, orders)) orders.clear();
  const int taken = pFrame->SendSpreadToTradePane(pKey, nField, bTestOnly, text,
                                                  orders.empty() ? nullptr : &orders);
  // What the receiver did not take is still ours.
  for (COrder* order : orders) delete order;
  return taken;
}

namespace {

// An order leg of the basket: the symbol in its trade form, at the market, immediate or cancel.
BOOL FillBasketLeg(COrder& order, CStockKey* pKey, char side, int quantity,
                   const std::string& source) {
  optioncolumns::DealCodes codes;
  // A key whose type has no deal codes cannot become an order, and the leg fails before the order
  // is touched.
  if (!pKey || (side != 'B' && side != 'S') ||
      !optioncolumns::DealCodesOf(pKey->GetSymbolType(), pKey->GetSubType(), codes))
    return FALSE;
  std::string id;
  pKey->GetID(id, 1);
  // The plain id stands in when the key has none in form 1.
  if (id.empty()) pKey->GetID(id);
  order.m_nDealType = codes.dealKind;
  order.m_nSide = side;
  order.m_nVolume = quantity;
  order.m_dPrice = 0;
  order.m_nPriceType = NX_PT_MARKET;
  order.m_nCond = NX_COND_IOC;
  order.m_strTradeSource = source;
  std::string product, name;
  // When the conversion fails, the order carries the id as the quote side knows it.
  order.m_strSymbol = COrderUtil::ConvertSymbol(id, codes.dealKind, product, name) ? product : id;
  if (!name.empty()) order.m_strSymbolName = name;
  return TRUE;
}

// A product's multiplier record is under its code; a futures code of the quote ids ("FITX")
// is also tried without the futures prefix the engine's ids carry ("TX").
int BasketRatio(const std::string& futureCode, const std::string& optionCode) {
  const StockInfoArray* records = CStockKey::GetInfoArray(INFO_PRODUCTS);
  // 0 means that no ratio is known.
  if (!records) return 0;
  int ratio = optioncolumns::ContractSizeRatio(*records, futureCode, optionCode);
  // rfind with position 0 matches only at the start, so a code with "FI" further on is left alone.
  // The second lookup runs only after the first has found nothing.
  if (ratio == 0 && futureCode.rfind(kFuturePrefix, 0) == 0)
    ratio = optioncolumns::ContractSizeRatio(
        *records, futureCode.substr(std::strlen(kFuturePrefix)), optionCode);
  return ratio;
}

}  // namespace

// Builds the three orders of one row: prices and contract ratio go through PlanBasket, which
// settles side and quantity per leg, and FillBasketLeg writes each order. On FALSE nothing has
// been added to out; on TRUE the caller owns three new orders.
BOOL COptionGridWnd::BuildArbitrageBasket(int nIndex, int nField, std::vector<COrder*>& out) {
  COptionPaneWnd* pane = GetPane();
  std::vector<OptionContract*>* puts = nullptr;
  std::vector<OptionContract*>* calls = nullptr;
  CStockkeyPoolMgr* pool = nullptr;
  if (!pane || !pane->GetGridRows(this, &puts, &calls, &pool) || !puts || !calls || !pool ||
      nIndex < 0 || nIndex >= static_cast<int>(puts->size()) ||
      nIndex >= static_cast<int>(calls->size()))
    return FALSE;
  // The pane returns this grid's own rows first and the other side's second, so these names hold
  // when the grid is the put side. One index serves both lists because a row pairs the put and the
  // call.
  const OptionContract* put = (*puts)[static_cast<size_t>(nIndex)];
  const OptionContract* call = (*calls)[static_cast<size_t>(nIndex)];
  if (put->IsPlaceholder() || call->IsPlaceholder()) return FALSE;
  CStockKey* putKey = pool->GetPoolStockKey(put->symbolId);
  CStockKey* callKey = pool->GetPoolStockKey(call->symbolId);
  if (!putKey || !callKey) return FALSE;
  const std::string related = pane->GetRelatedID();
  const int ratio = BasketRatio(optioncolumns::FutureProductCode(related),
                                optioncolumns::OptionProductCode(put->symbolId));
  // Each leg takes the price it would meet in the market: bought at the ask, sold at the bid. With
  // a call at 50 bid and 52 ask, the conversion uses 52 and the reverse 50.
  const bool conversion = nField == kBasketBuyField;
  std::string callText, putText;
  callKey->GetFieldString(conversion ? FIELD_BEST_ASK : FIELD_BEST_BID, callText);
  putKey->GetFieldString(conversion ? FIELD_BEST_BID : FIELD_BEST_ASK, putText);
  optioncolumns::BasketPlan plan;
  if (!optioncolumns::PlanBasket(nField, callText, putText, ratio, plan)) return FALSE;
  // The future the cell's figure was computed against; without one, the series month's future
  // of the related product.
  std::unique_ptr<CStockKey> made;
  CStockKey* future = pane->ArbitrageFuture();
  if (!future) {
    const std::string futureId = optioncolumns::BasketFutureId(related, put->attr.month);
    IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
    CStockKey* created = nullptr;
    if (futureId.empty() || !service || !service->NewStockKey(futureId.c_str(), &created, 1) ||
        !created)
      return FALSE;
    // The new key belongs to this function and goes when it returns. That suits the orders, since
    // FillBasketLeg copies texts from a key and stores no pointer to it.
    made.reset(created);
    made->UpdateQuote();
    future = made.get();
  }
  const std::string source = GetActiveDockPaneName(this);
  // Held by unique_ptr until all three legs are filled, so one failing leg frees them all and no
  // partial basket gets out.
  auto call_ = std::make_unique<COrder>(), put_ = std::make_unique<COrder>(),
       future_ = std::make_unique<COrder>();
  if (!FillBasketLeg(*call_, callKey, plan.call.side, plan.call.quantity, source) ||
      !FillBasketLeg(*put_, putKey, plan.put.side, plan.put.quantity, source) ||
      !FillBasketLeg(*future_, future, plan.future.side, plan.future.quantity, source))
    return FALSE;
  // From here the raw pointers in out own the orders, in the sequence call, put, future.
  out.push_back(call_.release());
  out.push_back(put_.release());
  out.push_back(future_.release());
  return TRUE;
}

// Asks HandOffCell in test mode, so moving the mouse over a basket cell neither shows the notice
// nor builds orders. TRUE tells Windows the cursor is settled, which keeps the base class from
// replacing it.
BOOL COptionGridWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint point;
  GetCursorPos(&point);
  ScreenToClient(&point);
  int row = -1;
  int column = -1;
  if (!m_Busy && HitTest(point.x, point.y, &row, &column, nullptr) && row >= 0 &&
      HandOffCell(row, column, TRUE))
    return TRUE;
  return CColumnGridWnd::OnSetCursor(pWnd, nHitTest, message);
}

void COptionGridWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // A quick second click on a header is a click of its own: it sorts again.
  if (IsPointInHeader(point.x, point.y)) {
    // Windows sends the double click message in place of the second button press, so the press is
    // passed on by hand; otherwise every other quick click would be lost.
    CColumnGridWnd::OnLButtonDown(nFlags, point);
    return;
  }
  int row = -1;
  int column = -1;
  if (!m_Busy && HitTest(point.x, point.y, &row, &column, nullptr) && row >= 0 &&
      HandOffCell(row, column, FALSE))
    if (auto* pane = dynamic_cast<CPaneWnd*>(GetParent())) {
      // Looked up only after the frame has taken the cell, and again through GetRowContract rather
      // than from an earlier pointer; if the row holds no contract by now, an empty symbol is
      // broadcast.
      const OptionContract* contract = GetRowContract(row, column);
      pane->BroadcastSymbol(contract ? contract->symbolId : "", 0, 1, std::string(), 0);
    }
  // The base class gets the double click whether or not the cell was handed off.
  CColumnGridWnd::OnLButtonDblClk(nFlags, point);
}
