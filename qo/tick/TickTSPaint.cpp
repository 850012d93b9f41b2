// CTickTSWnd: column layout, widths and painting.
#include <algorithm>
#include <numeric>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/quote/QuoteFieldText.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickTSWnd.h"
#include "qo/tick/ZAVBaseWnd.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOIconButton.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

// String ids loaded when a cell has no ordinary text to show: kTsPaintNoFit replaces text in a
// cell too narrow for it, the other two stand in for a price.
constexpr UINT kTsPaintNoFit = 39113;
constexpr UINT kTsPaintNoPrice = 39118;
constexpr UINT kTsPaintNoQuote = 40700;
// A bid or ask of exactly this value is a sentinel. DrawBidAskCell shows the kTsPaintNoQuote
// string for it and leaves the cell in its plain colours.
constexpr int kTsPaintNoQuoteValue = 999999999;
constexpr UINT kTsPaintCellFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
// Room kept after a price for its mark label.
constexpr const char* kTsPaintLabelRoom = "國";

// For these symbol types GetVolumeSlot colours the volume by the price move from the previous row;
// for the others it reads tick field 53 instead.
bool IsTsPriceMoveType(int nType) {
  return nType == 2 || nType == 3 || nType == 4 || nType == 11 || nType == 15 || nType == 17;
}

}  // namespace

// ---- Layout ----

void CTickTSWnd::CalcHeights() {
  // The heights may be needed before the window exists, so the device context is then made without
  // a window.
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  m_nHeaderHeight = std::max(0, CalcTextHeight(&dc, FALSE, FALSE, TRUE));
  // The digit font's height when both are equal.
  const int digit = CalcTextHeight(&dc, TRUE, TRUE, TRUE);
  const int text = CalcTextHeight(&dc, FALSE, TRUE, TRUE);
  // One row mixes cells in both fonts, so the taller font decides the height. GetVisibleRowCount
  // treats a height of 0 as no visible rows.
  m_nRowHeight = std::max({0, digit, text});
}

// The content area is the client area less a one-pixel edge on each side: a 200 by 300 client
// gives (1, 1, 199, 299). The header, the rows and both controls are placed inside it.
void CTickTSWnd::RecalcLayout(int cx, int cy) {
  m_rcContent = CRect(0, 0, cx, cy);
  m_rcContent.DeflateRect(1, 1);
  LayoutControls();
}

// The scrollbar takes a strip kBarWidth wide at the right edge, and the order button takes the
// last kBarWidth of its height. Where the content is shorter than that, the bar's height becomes 0
// instead of negative.
void CTickTSWnd::LayoutControls() {
  const CRect& r = m_rcContent;
  const int barBottom = std::max(r.bottom - kBarWidth, r.top);
  if (m_pSbVert && m_pSbVert->GetSafeHwnd())
    m_pSbVert->MoveWindow(r.right - kBarWidth, r.top, kBarWidth, barBottom - r.top, TRUE);
  if (m_pBtnOrder && m_pBtnOrder->GetSafeHwnd())
    m_pBtnOrder->MoveWindow(r.right - kBarWidth, barBottom, kBarWidth, r.bottom - barBottom, TRUE);
  // The order matters: NeedsScrollBar divides the height of m_rcRows by the row height, so the
  // rows must have their new top and bottom before it is asked. The width is reduced only
  // afterwards, which doesn't alter the row count.
  m_rcHeader = m_rcRows = r;
  m_rcHeader.bottom = m_rcRows.top = r.top + m_nHeaderHeight;
  const bool shown = NeedsScrollBar() && !(GetModeData() && IsDisplayModeTwo());
  if (m_pSbVert && m_pSbVert->GetSafeHwnd()) m_pSbVert->ShowWindow(shown ? SW_SHOW : SW_HIDE);
  if (shown) m_rcHeader.right = m_rcRows.right = r.right - kBarWidth;
}

// The sum runs over the whole width array, so columns past the current layout's count must hold 0.
// The measuring methods leave them at 0, and ResetColumnWidths clears the array when the layout
// can change.
int CTickTSWnd::GetColumnGap() const {
  const int sum = std::accumulate(m_aryColWidth.begin(), m_aryColWidth.end(), 0);
  return CalcColumnGap(m_rcRows.Width(), sum, m_aryLayoutCount[m_nLayout]);
}

namespace {

// A cell of column col at vertical offset top in area, the table centred when it is narrower.
CRect TsCellRect(const std::vector<int>& widths, int nCount, int nGap, CRect area, int col,
                 int top, int height) {
  // An empty rectangle is the answer for a column outside the layout. Callers that intersect it
  // with the clip then skip the cell.
  if (col < 0 || col >= nCount) return CRect(0, 0, 0, 0);
  const int sum = std::accumulate(widths.begin(), widths.end(), 0);
  // Space is left over mainly when the gap has reached its upper limit. Widths 40, 60 and 50 in an
  // area of 400 give a gap of 70 and extra = 400 - 140 - 150 = 110, so the table moves in by 55.
  // Column 1 then starts at 55 + 70 + 40 = 165 from the area's left. A negative extra leaves the
  // table at the left edge, running past the right one.
  const int extra = area.Width() - (nCount - 1) * nGap - sum;
  if (extra > 0) area.DeflateRect(extra / 2, 0);
  int left = col * nGap;
  for (int i = 0; i < col; ++i) left += widths[static_cast<size_t>(i)];
  CRect cell(left, top, left + widths[static_cast<size_t>(col)], top + height);
  cell.OffsetRect(area.left, area.top);
  return cell;
}

}  // namespace

CRect CTickTSWnd::GetHeaderCellRect(int nCol) const {
  return TsCellRect(m_aryColWidth, m_aryLayoutCount[m_nLayout], GetColumnGap(), m_rcHeader, nCol,
                    0, m_nHeaderHeight);
}

// nRow counts screen rows from the top of the list, not entries of m_aryRowIndex. A row that
// doesn't fit completely gets an empty rectangle, so DrawRows paints nothing for it.
CRect CTickTSWnd::GetCellRect(int nCol, int nRow) const {
  if (nRow < 0 || nRow >= GetVisibleRowCount()) return CRect(0, 0, 0, 0);
  return TsCellRect(m_aryColWidth, m_aryLayoutCount[m_nLayout], GetColumnGap(), m_rcRows, nCol,
                    nRow * m_nRowHeight, m_nRowHeight);
}

// ---- Column titles and widths ----

std::string CTickTSWnd::GetColumnTitle(int nField) {
  CStockKey* key = GetStockKey();
  if (nField == FIELD_LAST_PRICE && !key) return std::string();
  return ZAVBaseWnd::ColumnTitleOf(key, nField);
}

// Measures the titles of the current layout. *pChanged reports only growth, that is, a title wider
// than its stored column; narrower titles don't count. Without a symbol or window the widths are
// all 0 and nothing is reported.
std::vector<int> CTickTSWnd::CalcHeaderWidths(BOOL* pChanged) {
  std::vector<int> widths(kMaxColumns, 0);
  *pChanged = FALSE;
  if (!GetStockKey() || !GetSafeHwnd()) return widths;
  CClientDC dc(this);
  for (int i = 0; i < m_aryLayoutCount[m_nLayout]; ++i)
    widths[static_cast<size_t>(i)] =
        CalcTextWidth(&dc, 0, GetColumnTitle(m_aryLayoutField[m_nLayout][i]), FALSE);
  for (int j = 0; j < kMaxColumns; ++j)
    if (m_aryColWidth[static_cast<size_t>(j)] < widths[static_cast<size_t>(j)]) *pChanged = TRUE;
  return widths;
}

// Measures only the rows now in view, so the result can change with each scroll. Unlike
// CalcHeaderWidths, it reports any difference from the stored widths, narrower ones included.
std::vector<int> CTickTSWnd::CalcCellWidths(BOOL* pChanged) {
  std::vector<int> widths(kMaxColumns, 0);
  *pChanged = FALSE;
  CStockKey* key = GetStockKey();
  if (!key || !GetSafeHwnd()) return widths;
  int first = -1, last = -1;
  GetVisibleRowRange(NeedsScrollBar(), first, last);
  if (first < 0 || last < 0) return widths;
  CClientDC dc(this);
  const int type = key->GetSymbolType();
  const bool labels = TakesExPriceTicks(key);
  // With the newest row on top the range runs downwards, for example from 99 to 90, so the step
  // follows the order of the two ends.
  const int step = first <= last ? 1 : -1;
  for (int c = 0; c < m_aryLayoutCount[m_nLayout]; ++c) {
    const int field = m_aryLayoutField[m_nLayout][c];
    int widest = 0;
    // Both ends belong to the range and it may run either way, so the loop stops after handling
    // the last row instead of testing a bound.
    for (int r = first;; r += step) {
      const int ref = m_aryRowIndex[static_cast<size_t>(r)];
      std::string text;
      if (field == FIELD_LAST_PRICE) {
        GetTickText(ref, 48, text, GetPriceFormatFlag(48, key, ref));
        // Each price gets the room for a label, whether or not it has one. The column therefore
        // keeps its width when a labelled tick scrolls into view.
        if (labels) text += std::string(" ") + kTsPaintLabelRoom;
      } else if ((field == FIELD_TICK_VOLUME || field == FIELD_TOTAL_VOLUME) && type != 12) {
        text = VolumeText(ref, field);
      } else {
        GetTickText(ref, field, text, 0);
      }
      // The font must be the one used for drawing: the text font for FIELD_TEXT, the digit font
      // for the other fields.
      widest = std::max(widest, CalcTextWidth(&dc, field == FIELD_TEXT ? 0 : 1, text, TRUE));
      if (r == last) break;
    }
    widths[static_cast<size_t>(c)] = widest;
  }
  for (int j = 0; j < kMaxColumns; ++j)
    if (m_aryColWidth[static_cast<size_t>(j)] != widths[static_cast<size_t>(j)]) *pChanged = TRUE;
  return widths;
}

// Returns TRUE when a stored width changed, which tells callers that a repaint of the rows alone
// isn't enough, because the header cells move too.
BOOL CTickTSWnd::UpdateColumnWidths(BOOL bTitles, BOOL bCells) {
  // A vector that wasn't measured stays empty. Its flag then stays FALSE as well, so the code
  // below doesn't index it.
  BOOL titlesChanged = FALSE, cellsChanged = FALSE;
  std::vector<int> titles, cells;
  if (bTitles) titles = CalcHeaderWidths(&titlesChanged);
  if (bCells) cells = CalcCellWidths(&cellsChanged);
  // Example: stored widths 40 and 80, titles 50 and 30, cells 35 and 45. Both flags are set, and
  // the new widths are 50 and 45, so the second column shrinks.
  if (titlesChanged && cellsChanged) {
    // Both measured afresh: they replace the stored widths, which may shrink.
    for (size_t i = 0; i < m_aryColWidth.size(); ++i) m_aryColWidth[i] = std::max(titles[i], cells[i]);
    return TRUE;
  }
  // With only one of the two changed, columns can only grow. Cells that became narrower leave the
  // widths alone, which keeps the table from jittering while scrolling.
  const std::vector<int>* grown = titlesChanged ? &titles : cellsChanged ? &cells : nullptr;
  if (!grown) return FALSE;
  BOOL grew = FALSE;
  for (size_t i = 0; i < m_aryColWidth.size(); ++i) {
    if ((*grown)[i] > m_aryColWidth[i]) {
      m_aryColWidth[i] = (*grown)[i];
      grew = TRUE;
    }
  }
  return grew;
}

// ---- Value rules ----

int CTickTSWnd::GetVolumeUnit(int nField, CStockKey* pKey, int nTickRef) {
  if (!pKey) return 1;
  // A negative reference names a tick of the kExPriceTickList list. For sub type 2, its volume is
  // left unscaled when field 197 reads P, D or M.
  if (nField == FIELD_TICK_VOLUME && nTickRef < 0 && pKey->GetSubType() == 2) {
    std::string kind;
    GetTickText(nTickRef, 197, kind, 0);
    if (kind == "P" || kind == "D" || kind == "M") return 1;
  }
  // The quote list's volume scale: volumes are lots already except emerging stocks' shares.
  return GetKeyValueScale(pKey);
}

int CTickTSWnd::GetPriceFormatFlag(int nField, CStockKey* pKey, int nTickRef) {
  // Format 3 applies only to the price of a kExPriceTickList tick of sub type 2 whose field 197 is
  // "P"; any other case uses format 0.
  if (nField != FIELD_LAST_PRICE || nTickRef >= 0 || !pKey || pKey->GetSubType() != 2) return 0;
  std::string kind;
  GetTickText(nTickRef, 197, kind, 0);
  return kind == "P" ? 3 : 0;
}

std::string CTickTSWnd::VolumeText(int nTickRef, int nField) {
  std::string text;
  CStockKey* key = GetStockKey();
  if (!key) return text;
  // The tick supplies both a raw number and a text. The number goes to FormatQuoteValue together
  // with the unit for this very tick, since the unit can differ from row to row.
  const int value = GetTickText(nTickRef, nField, text, 0);
  std::string id;
  key->GetID(id);
  // Futures and options count contracts (TableKindOfSymbolType).
  FormatQuoteValue(id, TableKindOfSymbolType(key->GetSymbolType()), key->GetSubType(), text,
                   static_cast<double>(value), nField, key->GetField(FIELD_PREV_VOLUME), GetVolumeUnit(nField, key, nTickRef),
                   nullptr, 0);
  return text;
}

void CTickTSWnd::GetPriceSlots(int nValue, int* pText, int* pBack) const {
  *pText = 27;
  *pBack = 20;
  CStockKey* key = GetStockKey();
  if (!key) return;
  // The limits are tested before the reference price because they also change the background.
  // Callers handle 0 and FIELD_NO_VALUE first, so a missing price isn't compared with a missing
  // limit.
  if (nValue == key->GetField(FIELD_UPPER_LIMIT)) {
    *pText = 347;
    *pBack = 31;
    return;
  }
  if (nValue == key->GetField(FIELD_LOWER_LIMIT)) {
    *pText = 348;
    *pBack = 33;
    return;
  }
  const int ref = key->GetField(FIELD_REF_PRICE);
  // Without a usable reference price the neutral slots remain. With a reference of 100, a price of
  // 101 gives text slot 28, 99 gives 29 and 100 gives 27.
  if (ref == 0 || ref == FIELD_NO_VALUE) return;
  *pText = nValue > ref ? 28 : nValue < ref ? 29 : 27;
}

int CTickTSWnd::GetVolumeSlot(int nRow) const {
  CStockKey* key = GetStockKey();
  if (!key || nRow < 0 || nRow >= GetRowCount()) return 27;
  // The tick getters aren't const although this method is; nothing is modified through the cast.
  auto* self = const_cast<CTickTSWnd*>(this);
  const int ref = m_aryRowIndex[static_cast<size_t>(nRow)];
  if (IsTsPriceMoveType(key->GetSymbolType())) {
    const int price = self->GetTickValue(ref, 48);
    // The previous row is the one before it in m_aryRowIndex, whichever way the list is displayed.
    // Row 0 is compared with itself and so stays at 27.
    const int previous =
        self->GetTickValue(m_aryRowIndex[static_cast<size_t>(nRow > 0 ? nRow - 1 : nRow)], 48);
    return price > previous ? 28 : price < previous ? 29 : 27;
  }
  std::string side;
  self->GetTickText(ref, 53, side, 0);
  return side.empty() ? 27 : side[0] == '1' ? 29 : side[0] == '2' ? 28 : 27;
}

// ---- Fitting ----

BOOL CTickTSWnd::FitCellText(CDC* pDC, std::string& text, const CRect& cell, BOOL bDigits) {
  // The caller must have selected the drawing font, because the extents come from the device
  // context. FALSE means that the text was empty or has been replaced; TRUE means that it can be
  // drawn, shortened if need be.
  if (!pDC || text.empty()) return FALSE;
  const int extent = pDC->GetTextExtent(text).cx;
  if (extent <= cell.Width()) return TRUE;
  // The least useful width is one character and the dots, or the whole text if that is shorter.
  // With a text of 42 pixels and "9..." at 16, a cell of 30 gets an ellipsis, while a cell of 12
  // gets the replacement string.
  const int least = std::min(pDC->GetTextExtent(bDigits ? "9..." : "國...").cx, extent);
  if (cell.Width() < least) {
    text = win::LoadStringText(kTsPaintNoFit);
    return FALSE;
  }
  return TRUE;  // the ellipsis of DrawText shortens it
}

// The strip kept free at the right of the price column, half a space plus the label. The header
// and the price cells subtract the same amount, so the title lines up with the prices. It is 0
// when no rows are shown or the symbol takes no such ticks.
std::pair<BOOL, int> CTickTSWnd::CalcLabelWidth(CDC* pDC) {
  CStockKey* key = GetStockKey();
  int first = -1, last = -1;
  GetVisibleRowRange(NeedsScrollBar(), first, last);
  if (!pDC || !key || first < 0) return {FALSE, 0};
  if (!TakesExPriceTicks(key)) return {TRUE, 0};
  return {TRUE, CalcTextWidth(pDC, 1, " ", TRUE) / 2 + CalcTextWidth(pDC, 1, kTsPaintLabelRoom, TRUE)};
}

// ---- Painting ----

void CTickTSWnd::OnDraw(CDC* pDC) {
  if (!pDC) return;
  CRect clip;
  pDC->GetClipBox(&clip);
  DrawList(pDC, &clip);
}

void CTickTSWnd::DrawList(CDC* pDC, const CRect* pClip) {
  if (!pDC || !pClip) return;
  const CRect clip = *pClip;
  // Without a buffer the drawing goes straight to pDC, and neither the shift nor the final copy
  // takes place.
  CDC* buffer = GetPaneBufferDC(clip.Width(), clip.Height(), 0);
  CDC* target = buffer ? buffer : pDC;
  // The buffer holds the clip only: draw in client coordinates shifted onto it.
  const CPoint oldOrg = buffer ? buffer->SetViewportOrg(-clip.left, -clip.top) : CPoint();
  target->FillSolidRect(&clip, GetSchemeColor(GetScheme(), 20));
  if (GetPaneHost()) {
    const CRect table = clip & m_rcContent;
    if (!table.IsRectEmpty()) DrawTable(target, table);
  }
  if (buffer) {
    // The origin must be back before BitBlt, whose source position (0, 0) would otherwise be
    // shifted by the clip offset.
    buffer->SetViewportOrg(oldOrg);
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, 0, 0, SRCCOPY);
  }
}

void CTickTSWnd::DrawTable(CDC* pDC, const CRect& clip) {
  int first = -1, last = -1;
  GetVisibleRowRange(NeedsScrollBar(), first, last);
  CRect header = m_rcHeader, rows = m_rcRows;
  const int count = m_aryLayoutCount[m_nLayout];
  const int gap = GetColumnGap();
  const int used =
      std::accumulate(m_aryColWidth.begin(), m_aryColWidth.end(), 0) + gap * std::max(count - 1, 0);
  // The same centring as in TsCellRect. It is repeated here because the right edges of the two
  // rectangles become the limit at which cells are cut off.
  if (used < header.Width()) {
    const int half = (header.Width() - used) / 2;
    header.DeflateRect(half, 0);
    rows.DeflateRect(half, 0);
  }
  DrawHeader(pDC, clip, header, count, m_aryLayoutField[m_nLayout]);
  DrawRows(pDC, clip, rows, count, m_aryLayoutField[m_nLayout], first, last, gap);
}

void CTickTSWnd::DrawHeader(CDC* pDC, const CRect& clip, const CRect& header, int nCount,
                            const int* pFields) {
  // The band covers the whole width of the clip, including the margins beside a centred table.
  const CRect band(clip.left, header.top, clip.right, header.bottom);
  pDC->FillSolidRect(&band, GetSchemeColor(GetScheme(), 20));
  CTickModeData* settings = GetModeData();
  CFontRef* font = settings ? settings->GetFont(0) : nullptr;
  // The font is selected before the cells are drawn because fitting a title measures with the
  // current font. Without settings, the titles use the font already selected.
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  for (int i = 0; i < nCount; ++i) DrawHeaderCell(pDC, GetHeaderCellRect(i), pFields[i], header.right);
  if (old) pDC->SelectObject(old);
}

void CTickTSWnd::DrawHeaderCell(CDC* pDC, const CRect& cell, int nField, int nRight) {
  if (nRight < cell.left) return;
  CRect rc = cell;
  rc.right = std::min(rc.right, nRight);
  // The title is right-aligned, so it ends where the prices end and not where their labels do.
  if (nField == FIELD_LAST_PRICE) rc.right -= CalcLabelWidth(pDC).second;
  std::string text = GetColumnTitle(nField);
  FitCellText(pDC, text, rc, FALSE);
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), 92));
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(GetScheme(), 20));
  pDC->DrawText(text, &rc, kTsPaintCellFormat);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
}

void CTickTSWnd::DrawRows(CDC* pDC, const CRect& clip, const CRect& rows, int nCount,
                          const int* pFields, int nFirst, int nLast, int /*nGap*/) {
  CTickModeData* settings = GetModeData();
  CStockKey* key = GetStockKey();
  // The loop below ends only on reaching nLast, and r indexes m_aryRowIndex, so an empty range
  // (-1) must not get that far.
  if (!settings || nFirst < 0 || nLast < 0 || !key || (clip & rows).IsRectEmpty()) return;
  CFontRef* digit = settings->GetSmallerFont(1);
  CFontRef* text = settings->GetSmallerFont(0);
  const int type = key->GetSymbolType();
  const int step = nFirst <= nLast ? 1 : -1;
  // r is the entry in m_aryRowIndex and k the row on the screen. For a range from 99 to 95, entry
  // 99 is drawn at k = 0 and entry 95 at k = 4.
  for (int r = nFirst, k = 0;; r += step, ++k) {
    for (int c = 0; c < nCount; ++c) {
      const CRect cell = GetCellRect(c, k);
      if (!(cell & clip).IsRectEmpty())
        DrawCell(pDC, digit, text, cell, r, pFields[c], rows.right, type);
    }
    if (r == nLast) break;
  }
}

void CTickTSWnd::DrawCell(CDC* pDC, CFontRef* pDigit, CFontRef* pText, const CRect& cell, int nRow,
                          int nField, int nRight, int nSymbolType) {
  // Each field number of the layout leads to its own drawing method. A number not listed here
  // leaves its cell as background.
  switch (nField) {
    case 47: DrawTimeCell(pDC, pDigit, pText, cell, nRow, nField, nRight, nSymbolType); break;
    case 48: DrawPriceCell(pDC, pDigit, pText, cell, nRow, nField, nRight, nSymbolType); break;
    case 49: DrawBidAskCell(pDC, pDigit, pText, cell, nRow, nField, nRight, nSymbolType); break;
    case 50: DrawAskCell(pDC, pDigit, pText, cell, nRow, nField, nRight, nSymbolType); break;
    case 51: DrawVolumeCell(pDC, pDigit, pText, cell, nRow, nField, nRight, nSymbolType); break;
    case 52: DrawTotalVolumeCell(pDC, pDigit, pText, cell, nRow, nField, nRight, nSymbolType); break;
    case 99: DrawTextCell(pDC, pDigit, pText, cell, nRow, nField, nRight, nSymbolType); break;
    default: break;
  }
}

void CTickTSWnd::DrawCellText(CDC* pDC, CFontRef* pFont, CRect cell, int nRight, std::string text,
                              int nTextSlot, int nBackSlot, BOOL bDigits) {
  // cell and text are copies, so cutting the cell at nRight or replacing the text doesn't affect
  // the caller.
  if (nRight < cell.left) return;
  cell.right = std::min(cell.right, nRight);
  CFont* old = pFont && pFont->GetFont() ? pDC->SelectObject(pFont->GetFont()) : nullptr;
  const COLORREF back = GetSchemeColor(GetScheme(), nBackSlot);
  // Slot 20 has already been filled behind the table by DrawList or PrintToDC, so only other
  // backgrounds need painting.
  if (nBackSlot != 20) pDC->FillSolidRect(&cell, back);
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), nTextSlot));
  const COLORREF oldBack = pDC->SetBkColor(back);
  FitCellText(pDC, text, cell, bDigits);
  pDC->DrawText(text, &cell, kTsPaintCellFormat);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
  if (old) pDC->SelectObject(old);
}

void CTickTSWnd::DrawTimeCell(CDC* pDC, CFontRef* pDigit, CFontRef*, const CRect& cell, int nRow,
                              int nField, int nRight, int) {
  std::string text;
  GetTickText(m_aryRowIndex[static_cast<size_t>(nRow)], nField, text, 0);
  DrawCellText(pDC, pDigit, cell, nRight, text, 27, 20, TRUE);
}

void CTickTSWnd::DrawTextCell(CDC* pDC, CFontRef*, CFontRef* pText, const CRect& cell, int nRow,
                              int nField, int nRight, int) {
  std::string text;
  GetTickText(m_aryRowIndex[static_cast<size_t>(nRow)], nField, text, 0);
  DrawCellText(pDC, pText, cell, nRight, text, 27, 20, TRUE);
}

void CTickTSWnd::DrawTotalVolumeCell(CDC* pDC, CFontRef* pDigit, CFontRef*, const CRect& cell,
                                     int nRow, int nField, int nRight, int) {
  DrawCellText(pDC, pDigit, cell, nRight, VolumeText(m_aryRowIndex[static_cast<size_t>(nRow)], nField),
               27, 20, TRUE);
}

void CTickTSWnd::DrawVolumeCell(CDC* pDC, CFontRef* pDigit, CFontRef*, const CRect& cell, int nRow,
                                int nField, int nRight, int) {
  // The text needs the tick reference, but the colour needs the row number, because GetVolumeSlot
  // may look at the neighbouring row.
  DrawCellText(pDC, pDigit, cell, nRight, VolumeText(m_aryRowIndex[static_cast<size_t>(nRow)], nField),
               GetVolumeSlot(nRow), 20, TRUE);
}

void CTickTSWnd::DrawBidAskCell(CDC* pDC, CFontRef* pDigit, CFontRef*, const CRect& cell, int nRow,
                                int nField, int nRight, int) {
  std::string text;
  const int v = GetTickText(m_aryRowIndex[static_cast<size_t>(nRow)], nField, text, 0);
  int textSlot = 27, backSlot = 20;
  // Both replacement strings keep the neutral slots; only a real price is compared with the limits
  // and the reference.
  if (v == 0 || v == FIELD_NO_VALUE)
    text = win::LoadStringText(kTsPaintNoPrice);
  else if (v == kTsPaintNoQuoteValue)
    text = win::LoadStringText(kTsPaintNoQuote);
  else
    GetPriceSlots(v, &textSlot, &backSlot);
  DrawCellText(pDC, pDigit, cell, nRight, text, textSlot, backSlot, TRUE);
}

void CTickTSWnd::DrawAskCell(CDC* pDC, CFontRef* pDigit, CFontRef* pText, const CRect& cell,
                             int nRow, int nField, int nRight, int nSymbolType) {
  // Both sides follow the same rules; nField alone decides which price is read.
  DrawBidAskCell(pDC, pDigit, pText, cell, nRow, nField, nRight, nSymbolType);
}

void CTickTSWnd::DrawPriceCell(CDC* pDC, CFontRef* pDigit, CFontRef*, const CRect& cell, int nRow,
                               int nField, int nRight, int) {
  if (nRight < cell.left) return;
  CStockKey* key = GetStockKey();
  const int ref = m_aryRowIndex[static_cast<size_t>(nRow)];
  std::string price;
  const int v = GetTickText(ref, nField, price, GetPriceFormatFlag(nField, key, ref));
  int textSlot = 27, backSlot = 20;
  if (v == 0 || v == FIELD_NO_VALUE)
    price = win::LoadStringText(kTsPaintNoPrice);
  else
    GetPriceSlots(v, &textSlot, &backSlot);
  std::string label, separator;
  // A tick from kExPriceTickList carries its label in field 197. An ordinary tick is labelled only
  // if InitTickIndexArray recorded its index in one of the two mark sets.
  if (ref < 0) {
    GetTickText(ref, 197, label, 0);
    if (!label.empty()) separator = " ";
  } else if (IsMarkATick(ref)) {
    label = win::LoadStringText(39136);
    separator = " ";
  } else if (IsMarkBTick(ref)) {
    label = win::LoadStringText(39137);
    separator = " ";
  }
  CRect rc = cell;
  rc.right = std::min(rc.right, nRight);
  std::string full = price + separator + label;
  CFont* old = pDigit && pDigit->GetFont() ? pDC->SelectObject(pDigit->GetFont()) : nullptr;
  // Price and label are judged as one text. If it doesn't fit, FitCellText has already put the
  // replacement into full, which then takes the whole cell.
  const BOOL fits = FitCellText(pDC, full, rc, TRUE);
  const int labelWidth = fits ? CalcLabelWidth(pDC).second : 0;
  // The font is put back here because DrawCellText selects it again by itself.
  if (old) pDC->SelectObject(old);
  if (!fits) {
    DrawCellText(pDC, pDigit, rc, nRight, full, textSlot, backSlot, TRUE);
    return;
  }
  CRect priceRect = rc;
  // The strip is left free even for a tick without a label, so prices stay aligned. With a right
  // edge of 200 and a label width of 18, the price ends at 182 and the label fills 182 to 200.
  priceRect.right -= labelWidth;
  DrawCellText(pDC, pDigit, priceRect, nRight, price, textSlot, backSlot, TRUE);
  if (!label.empty()) {
    CRect strip = rc;
    strip.left = priceRect.right;
    // The label keeps background slot 20, so the coloured background of a limit price ends with
    // the price.
    DrawCellText(pDC, pDigit, strip, nRight, label, 21, 20, TRUE);
  }
}

// ---- Printing ----

void CTickTSWnd::PrintToDC(CDC* pDC, int nOffsetFactor) {
  // Draws the whole client area directly into the given context, without the buffer of DrawList,
  // then adds the child controls, which are windows of their own.
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), 20));
  if (GetPaneHost()) DrawTable(pDC, client);
  // When all rows fit, or not even one does, neither the scrollbar nor the order button is
  // printed.
  if (m_nRowHeight <= 0 || m_rcRows.Height() / m_nRowHeight < 1 || !NeedsScrollBar()) return;
  if (m_pSbVert && m_pSbVert->GetSafeHwnd()) {
    CRect bar;
    m_pSbVert->GetWindowRect(&bar);
    ScreenToClient(&bar);
    const int x = std::max(bar.left, bar.right - kBarWidth);
    // Viewport offsets are in device units, so the client position is multiplied by nOffsetFactor:
    // x = 180 with a factor of 2 shifts by 360. The old origin is restored after each control.
    const CPoint old = pDC->OffsetViewportOrg(nOffsetFactor * x, nOffsetFactor * bar.top);
    m_pSbVert->Printing(pDC);
    pDC->SetViewportOrg(old);
  }
  if (m_pBtnOrder && m_pBtnOrder->GetSafeHwnd()) {
    CRect button;
    m_pBtnOrder->GetWindowRect(&button);
    if (button.IsRectEmpty()) return;
    ScreenToClient(&button);
    const CPoint old =
        pDC->OffsetViewportOrg(nOffsetFactor * button.left, nOffsetFactor * button.top);
    m_pBtnOrder->Printing(pDC);
    pDC->SetViewportOrg(old);
  }
}
