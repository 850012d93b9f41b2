/*
 * Shows two ranked lists, each fed by one rank symbol, with rank, name, orders, volume and amount
 * columns. Binding yields a key per list; data notifications go to both keys and start the base's
 * refresh cycle, whose hooks poll the keys and reread the rows into m_Rows. CellText supplies the
 * text for both measuring and drawing, so column widths fit what is painted. Drawing also narrows
 * m_RowsRect to the name column, which is what the mouse handlers test against. A hit or hot row
 * is a single index, list * kRows + row, or -1 for none.
 */
#include "qo/ranking/TotalOrderRank.h"

#include <algorithm>

#include "feed/BoardRankRecords.h"
#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/ranking/RankListParts.h"
#include "qo/tick/TickHtmlSinkBaseWnd.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTotalOrderRank, CRankBase)

namespace {

constexpr int kToSlotText = 27;
constexpr int kToSlotEven = 433;
constexpr int kToSlotOdd = 20;
constexpr int kToSlotOrders = 400;
constexpr int kToSlotVolume = 401;
constexpr int kToSlotAmount = 402;
// Left-to-right order of the columns in both lists. They have to match position by position
// because the lists share one set of widths.
constexpr int kToColumns[] = {CTotalOrderRank::kRankColumn, CTotalOrderRank::kNameColumn,
                              CTotalOrderRank::kOrdersColumn, CTotalOrderRank::kVolumeColumn,
                              CTotalOrderRank::kAmountColumn};
constexpr int kToCaptionFontStep = 2;
constexpr int kToCellInset = 2;

}  // namespace

// Values start at the no-value marker and not at 0, so an unfilled row shows "--" while a real 0
// is still formatted as a number.
TotalOrderRankRow::TotalOrderRankRow()
    : Value255(FIELD_NO_VALUE),
      Value51(FIELD_NO_VALUE),
      Value150(FIELD_NO_VALUE),
      Value149(FIELD_NO_VALUE) {}

CTotalOrderRank::CTotalOrderRank() : m_RankSymbolIDs{"01AB.SH", "01BB.SH", "01AA.SH", "01BA.SH"} {
  for (int list = 0; list < 2; ++list) {
    m_ColumnCount[list] = static_cast<int>(std::size(kToColumns));
    for (int c = 0; c < m_ColumnCount[list]; ++c) m_ColumnIds[list][c] = kToColumns[c];
    m_RowCount[list] = kRows;
    m_Rows[list].assign(kRows, TotalOrderRankRow{});
  }
  m_Stacked = FALSE;
}

CTotalOrderRank::~CTotalOrderRank() {
  m_KeyPool.ClearPoolStockKey();
  m_ListKey[0] = m_ListKey[1] = nullptr;
  m_Rows[0].clear();
  m_Rows[1].clear();
}

const std::string& CTotalOrderRank::GetRankSymbolID(int nList) const {
  // The first two ids belong to list 0 and the last two to list 1, so m_RankType must be 0 or 1.
  // Type 1 with list 1 gives index 3, "01BA.SH".
  return m_RankSymbolIDs[m_RankType + (nList == 1 ? 2 : 0)];
}

// Column ids double as string resource ids. The code and time captions are loaded the same way
// although neither is a column of the lists.
std::string CTotalOrderRank::GetColumnTitle(int nColumnId) {
  switch (nColumnId) {
    case kRankColumn:
    case kNameColumn:
    case kCodeColumn:
    case kTimeCaption:
    case kOrdersColumn:
    case kVolumeColumn:
    case kAmountColumn:
      return win::LoadStringText(static_cast<UINT>(nColumnId));
    default:
      return std::string();
  }
}

std::string CTotalOrderRank::GetListTitle(int nList) {
  // The two titles have consecutive resource ids; a list number other than 1 gets the first.
  return win::LoadStringText(kFirstListTitle + static_cast<UINT>(nList == 1 ? 1 : 0));
}

void CTotalOrderRank::BindRankSymbols() {
  m_ListKey[0] = RebindPoolKey(GetRankSymbolID(0));
  m_ListKey[1] = RebindPoolKey(GetRankSymbolID(1));
  // Keys just bound hold the rows as of now: the next poll takes them.
  m_bFreshKeys = TRUE;
}

BOOL CTotalOrderRank::PollRankData() {
  if (!m_ListKey[0] || !m_ListKey[1]) return FALSE;
  // The flag is used up only past the null test, so it stays set until both keys are bound.
  BOOL any = m_bFreshKeys;
  m_bFreshKeys = FALSE;
  for (CStockKey* key : m_ListKey) {
    // An update of either the quote or the rows fetches both. The loop does not stop at the first
    // changed key, so one poll brings both lists up to date.
    if (!key->IsQuoteUpdated() && !key->IsTickUpdated(TICK_RANK_ROWS)) continue;
    key->UpdateQuote();
    key->UpdateTick(TICK_RANK_ROWS, 0, 0);
    any = TRUE;
  }
  return any;
}

// Returns exactly nRows rows, or none for a negative count. A null key still gives numbered rows,
// with their values left at the marker.
std::vector<TotalOrderRankRow> CTotalOrderRank::ReadRows(const CStockKey* pKey, int nRows) {
  std::vector<TotalOrderRankRow> rows(static_cast<size_t>(std::max(nRows, 0)));
  for (int i = 0; i < nRows; ++i) {
    TotalOrderRankRow& row = rows[static_cast<size_t>(i)];
    row.rank = std::to_string(i + 1);
    if (!pKey) continue;
    std::string code;
    // A missing or empty code leaves a row with just its rank. Later rows are still read, so a gap
    // does not shift the ranks below it.
    if (pKey->GetTickFieldString(TICK_RANK_ROWS, i, FIELD_SYMBOL_ID, code) == FIELD_NO_VALUE ||
        code.empty())
      continue;
    FormatRankSymbolID(code, FALSE, row.symbolId);
    GetSymbolDisplayName(row.name, row.symbolId, std::string(), TRUE);
    row.Value255 = pKey->GetTickField(TICK_RANK_ROWS, i, FIELD_RANK_ORDERS);
    row.Value51 = pKey->GetTickField(TICK_RANK_ROWS, i, FIELD_RANK_VOLUME);
    row.Value150 = pKey->GetTickField(TICK_RANK_ROWS, i, FIELD_RANK_AMOUNT_PRICE);
    row.Value149 = pKey->GetTickField(TICK_RANK_ROWS, i, FIELD_RANK_AMOUNT_LOTS);
  }
  return rows;
}

// An unbound list keeps its former rows, but DrawRows does not paint them.
void CTotalOrderRank::RebuildRows() {
  for (int list = 0; list < 2; ++list)
    if (m_ListKey[list]) m_Rows[list] = ReadRows(m_ListKey[list], m_RowCount[list]);
}

std::string CTotalOrderRank::CellText(const TotalOrderRankRow& row, int nColumnId) {
  std::string text = "--";
  switch (nColumnId) {
    case kRankColumn:
      return row.rank;
    case kNameColumn:
      return row.name;
    case kOrdersColumn:
      if (row.Value255 != FIELD_NO_VALUE) FormatThousands(row.Value255, text);
      return text;
    case kVolumeColumn:
      if (row.Value51 != FIELD_NO_VALUE) FormatThousands(row.Value51, text);
      return text;
    case kAmountColumn: {
      if (row.Value150 == FIELD_NO_VALUE) return text;
      // The product is formed in double, so it cannot overflow an integer. Value150 = 50000 and
      // Value149 = 300 give 15,000,000, shown in ten-thousands as 1500. Without a positive
      // Value149, Value150 is scaled alone and gives 5.
      double amount = double(row.Value150);
      if (row.Value149 != FIELD_NO_VALUE && row.Value149 > 0) amount *= row.Value149;
      FormatThousands2(amount * 0.0001, text);
      return text;
    }
    default:
      return std::string();
  }
}

CRankBase::Widths CTotalOrderRank::MeasureRowWidths(int nList) {
  // Sized for kColumns positions; those past the list's own columns stay 0.
  std::vector<int> widths(kColumns, 0);
  if (nList < 0 || nList > 1 || m_Rows[nList].empty()) return {widths, FALSE};
  CClientDC dc(this);
  for (int c = 0; c < m_ColumnCount[nList]; ++c) {
    const int id = m_ColumnIds[nList][c];
    // Same split as in DrawRows, where names use the text font and the other cells the digit font.
    const int font = id == kNameColumn ? 0 : 1;
    for (const TotalOrderRankRow& row : m_Rows[nList])
      widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)],
                                                CalcTextWidth(&dc, font, CellText(row, id), TRUE));
  }
  return {widths, widths != m_ColumnWidths ? TRUE : FALSE};
}

// Writes the time of the list's rank symbol at the right end of the title bar, in a font two sizes
// below the mode's. An unbound list shows "--"; without a font nothing is drawn.
void CTotalOrderRank::DrawTitleExtra(CDC* pDC, int nList, RECT* pTitle) {
  CTickModeData* mode = GetModeData();
  if (!pDC || !pTitle || !mode) return;
  CFontRef* font = nullptr;
  if (!GetFontMgr2() || !GetFontMgr2()->GetFont(mode->GetFontSize() - kToCaptionFontStep, &font) ||
      !font || !font->GetFont())
    return;
  std::string time = "--";
  if (CStockKey* key = m_ListKey[nList == 1 ? 1 : 0]) key->GetFieldString(FIELD_TIME, time);
  const std::string text = win::LoadStringText(kTimeCaption) + ": " + time;
  CFont* old = pDC->SelectObject(font->GetFont());
  pDC->SetTextColor(Slot(kToSlotText));
  RECT cell = *pTitle;
  cell.right -= kToCellInset;
  DrawCellText(pDC, text, cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  pDC->SelectObject(old);
}

void CTotalOrderRank::DrawFirstListRows(CDC* pDC, CFont* pText, CFont* pDigits, RECT* pRows,
                                        RECT* pArea) {
  DrawRows(pDC, 0, pText, pDigits, pRows, pArea);
}

void CTotalOrderRank::DrawSecondListRows(CDC* pDC, CFont* pText, CFont* pDigits, RECT* pRows,
                                         RECT* pArea) {
  DrawRows(pDC, 1, pText, pDigits, pRows, pArea);
}

void CTotalOrderRank::DrawRows(CDC* pDC, int nList, CFont* pText, CFont* pDigits, RECT* pRows,
                               RECT* pArea) {
  if (!pDC || !pRows || !pArea) return;
  // An unbound list draws no rows, so none of them is hit either.
  if (!m_ListKey[nList]) m_RowsRect[nList].right = m_RowsRect[nList].left;
  if (!m_ListKey[nList]) return;
  // An empty range until GetVisibleRowRange fills it.
  int first = 0, last = -1;
  if (!GetVisibleRowRange(nList, &first, &last)) return;
  const int bottom = pArea->bottom - (m_HScrollShown ? kBarSize : 0);
  const int h = m_RowHeight;
  for (int i = first; i <= last && i < static_cast<int>(m_Rows[nList].size()); ++i) {
    // i counts from the list's first row, not from the first visible one: with pRows->top at -40
    // and h = 20, row 2 starts at 0.
    const int top = pRows->top + i * h;
    // Only rows that fit completely are drawn. With bottom at 200, a row from 190 to 210 ends the
    // loop.
    if (top + h > bottom) break;
    const TotalOrderRankRow& row = m_Rows[nList][static_cast<size_t>(i)];
    // Striping follows the row's index, so a row keeps its shade while the list scrolls.
    const COLORREF back = Slot(i % 2 == 0 ? kToSlotEven : kToSlotOdd);
    int x = pRows->left;
    for (int c = 0; c < m_ColumnCount[nList]; ++c) {
      const int id = m_ColumnIds[nList][c];
      CRect cell(x, top, x + m_ColumnWidths[static_cast<size_t>(c)] + m_ColumnSpacing, top + h);
      x = cell.right;
      pDC->FillSolidRect(&cell, back);
      DrawCellFrame(pDC, cell);
      const std::string text = CellText(row, id);
      CRect inner = cell;
      inner.DeflateRect(kToCellInset, 0);
      UINT format = DT_VCENTER | DT_SINGLELINE;
      COLORREF color = Slot(kToSlotText);
      CFont* font = pDigits;
      if (id == kRankColumn) {
        format |= DT_CENTER;
      } else if (id == kNameColumn) {
        format |= DT_LEFT;
        font = pText;
        inner.left += 1;
        if (row.name != "--") color = RankNameColor(row.symbolId, GetScheme());
        // Limits the hit area to the name column at its current horizontal position; top and
        // bottom stay as they were. HitTest therefore finds a row only over its name.
        m_RowsRect[nList].left = cell.left;
        m_RowsRect[nList].right = cell.right;
      } else {
        format |= DT_RIGHT;
        color = Slot(id == kOrdersColumn   ? kToSlotOrders
                     : id == kVolumeColumn ? kToSlotVolume
                                           : kToSlotAmount);
      }
      CFont* old = font ? pDC->SelectObject(font) : nullptr;
      pDC->SetTextColor(color);
      DrawCellText(pDC, text, inner, format);
      if (old) pDC->SelectObject(old);
      // The hot row is encoded as HitTest returns it, so the list offset must be the same kRows
      // here.
      if (id == kNameColumn && m_HotRow == i + nList * kRows)
        DrawUnderline(pDC, font, &inner, text, color);
    }
  }
}

int CTotalOrderRank::HitTest(CPoint point) const {
  // The point must be in client coordinates. Passing kRows as the row count fixes the encoding
  // that Click, OnContextMenu and DrawRows rely on.
  return HitRankRow(GetListArea(), m_RowsRect, m_RowHeight, kRows, point);
}

BOOL CTotalOrderRank::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint point;
  GetCursorPos(&point);
  ScreenToClient(&point);
  const int hot = HitTest(point);
  // Repaints only when the mouse enters another row or leaves the names (-1), not on every mouse
  // move.
  if (hot != m_HotRow) {
    m_HotRow = hot;
    Invalidate();
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTotalOrderRank::Click(CPoint point, BOOL bDouble) {
  if (!GetParentPane() || !GetModeData()) return;
  const int hit = HitTest(point);
  if (hit < 0) return;
  // Undoes the hit encoding: if kRows were 10, hit 13 would be row 3 of list 1.
  const int list = hit / kRows;
  const auto& rows = m_Rows[list];
  const size_t row = static_cast<size_t>(hit % kRows);
  if (row < rows.size()) LinkSymbol(rows[row].symbolId, bDouble);
}

void CTotalOrderRank::OnLButtonDown(UINT, CPoint point) { Click(point, FALSE); }

// Windows sends a button-down before the double-click message, so the symbol is first linked and
// then opened.
void CTotalOrderRank::OnLButtonDblClk(UINT, CPoint point) { Click(point, TRUE); }

void CTotalOrderRank::OnContextMenu(CWnd* pWnd, CPoint pos) {
  // Uses the row found by the last OnSetCursor, since pos is in screen coordinates and is passed
  // on as such. With no hot row, or when the menu is not handled, the default processing follows.
  if (m_HotRow >= 0 && GetParentPane() && GetModeData()) {
    const auto& rows = m_Rows[m_HotRow / kRows];
    const size_t row = static_cast<size_t>(m_HotRow % kRows);
    // The pane's frame becomes the page's active one first, as a click in it would make it.
    TickActivateOwnFrame(this);
    if (row < rows.size() && TrackSymbolMenu(rows[row].symbolId, pos)) return;
  }
  CWnd::OnContextMenu(pWnd, pos);
}

void CTotalOrderRank::OnMVDataNotify(int nType, const void* pRecord, BOOL) {
  if (!m_ListKey[0] || !m_ListKey[1]) return;
  // Both keys receive the record before Refresh, so that the poll can see what it changed. Types
  // outside 3 to 6 are passed on without a refresh.
  m_ListKey[0]->OnMVSDataNotify(nType, pRecord);
  m_ListKey[1]->OnMVSDataNotify(nType, pRecord);
  constexpr int kFirstDataType = 3;
  constexpr int kLastDataType = 6;
  if (nType >= kFirstDataType && nType <= kLastDataType) Refresh();
}

// Starts over from the top left with newly bound keys. The order matters: rows are read from the
// new keys, and widths are measured from those rows before the layout uses them.
void CTotalOrderRank::OnDataReload() {
  if (m_VScroll.GetSafeHwnd()) m_VScroll.SetScrollPos(0, TRUE);
  if (m_HScroll.GetSafeHwnd()) m_HScroll.SetScrollPos(0, TRUE);
  BindRankSymbols();
  RebuildRows();
  // List 0 must come first, because it sets each width and list 1 only widens it. In reverse
  // order, list 0 would overwrite the width list 1 needs.
  UpdateColumnWidths(TRUE, TRUE, 0);
  UpdateColumnWidths(TRUE, TRUE, 1);
  RecalcLayout(FALSE);
  Invalidate();
  UpdateWindow();
}
