// Painting of the bid/ask detail table: the cells, the five-level table and the price-volume
// lists of stocks, and the order statistics of futures and index symbols.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/base/SymbolChecks.h"
#include "qo/base/SymbolDisplayField.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/mode/ModeData.h"
#include "qo/tick/TickBATableCells.h"
#include "qo/tick/TickBATableWnd.h"
#include "qo/tick/TickModeData.h"
#include "qoGraphic/Bar.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

constexpr UINT kBaNoDetailText = 39112;
constexpr UINT kBaKindNameText = 39057;
constexpr UINT kBaBidLabelText = 39007;
constexpr UINT kBaAskLabelText = 39008;
constexpr UINT kBaListBidText = 39282;
constexpr UINT kBaListAskText = 39283;
constexpr UINT kBaFirstSourceTitle = 63553;
constexpr int kBaLevels = 5;
constexpr int kBaPaintDepthAttr = 8;
const COLORREF kBaStatsBand = RGB(145, 145, 145);
// WM_PRINT's flag for the client area.
constexpr LPARAM kBaPrintClient = 0x0004;

// Gate of GetValueText: a field that is no level price, level volume or side total and fails this
// test comes back as FIELD_NO_VALUE with an empty text, so a new statistics field has to be
// admitted here before it can be drawn.
bool IsStatsField(int f) {
  return (f >= FIELD_BID_ORDERS && f <= FIELD_ASK_ORDER_VOL) || f == FIELD_TRADES ||
         f == FIELD_TRADE_VOL || (f >= FIELD_ORDER_COUNT_DIFF && f <= FIELD_AVG_ORDER_DIFF) ||
         f == FIELD_STATS_RISE || f == FIELD_STATS_FALL || f == FIELD_STATS_NET;
}
// A positive value of these fields gets a leading plus in GetValueText; a zero shows as a bare 0,
// and nothing is added to a negative value.
bool IsSignedField(int f) {
  return f == FIELD_ORDER_COUNT_DIFF || f == FIELD_ORDER_VOL_DIFF || f == FIELD_AVG_ORDER_DIFF ||
         f == FIELD_STATS_NET;
}
// GetStatsValue and GetDualStatsValue work these out from a count field and the volume field next
// to it instead of reading them from a tick list.
bool IsAverageField(int f) { return f >= FIELD_BID_AVG_ORDER && f <= FIELD_TRADE_AVG; }
// Narrower than IsSignedField: the net field is absent because it is read as it stands, while
// these three are the bid figure minus the ask figure.
bool IsDifferenceField(int f) {
  return f == FIELD_ORDER_COUNT_DIFF || f == FIELD_ORDER_VOL_DIFF || f == FIELD_AVG_ORDER_DIFF;
}

constexpr int kBaEmergingType = 12;
constexpr int kBaWholeLotSubType = 602;

// The best bid or ask volume of an emerging stock in lots, with the odd shares of field 1002 or
// 1003; FALSE (shown "--") for a missing value or a symbol that shows no volumes.
bool EmergingVolumeText(CStockKey* key, int nField, std::string* pText) {
  int depth = 0;
  // A symbol without the "V1" attribute passes this test; only one that carries it with the value
  // 0 shows no volumes.
  if (key->GetExtAttrIntField(kBaPaintDepthAttr, "V1", depth) && depth == 0) return false;
  const int u = key->GetField(FIELD_SYMBOL_UNIT);
  const int n = key->GetField(nField);
  const int r = key->GetField(nField == FIELD_BID_VOLUME1 ? FIELD_BID_VOLUME_FRACTION
                                                          : FIELD_ASK_VOLUME_FRACTION);
  if (u == FIELD_NO_VALUE || u == 0 || n == FIELD_NO_VALUE || r == FIELD_NO_VALUE) return false;
  // Lots and odd shares are joined into shares and divided back: 3 lots of 1000 with 250 odd
  // shares are 3250, shown as 3.250, or as 3 for the whole-lot subtype. Without odd shares the
  // text has no decimals. Outside that subtype 0 lots show 0 whatever the odd shares are.
  const double s = static_cast<double>(n) * u + r;
  char text[64];
  if (key->GetSubType() == kBaWholeLotSubType)
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(s) / u);
  else if (n == 0)
    std::snprintf(text, sizeof text, "0");
  else
    std::snprintf(text, sizeof text, r != 0 ? "%.3f" : "%.0f", s / u);
  *pText = text;
  return true;
}

std::string DefaultFieldText(int nField, int nValue) {
  std::string text;
  CStockAttr().FormatField(nField, nValue, text);
  return text;
}

}  // namespace

// ---- Painting ----

void CTickBATableWnd::OnDraw(CDC* pDC) {
  // Only a CPaintDC is served here; drawing into another DC goes through FillBackground, which
  // also paints the child controls.
  if (!pDC || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC))) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* target = buffer ? buffer : pDC;
  CRect clip;
  pDC->GetClipBox(&clip);
  if (clip.IsRectEmpty()) clip = client;
  target->FillSolidRect(&clip, GetSchemeColor(GetScheme(), 20));
  if (GetPaneHost() && GetStockKey()) {
    CRect table = client;
    table.DeflateRect(1, 1);
    if (!(table & clip).IsRectEmpty()) DrawTable(target, table, FALSE);
  }
  // Only the clipped part is copied: the background was renewed just there, so the rest of the
  // buffer is not fit to show.
  if (buffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                SRCCOPY);
  // The scroll bar is a window of its own and repaints last, after the copy has gone over the
  // pane.
  if (m_bScrollBarActive && m_pScrollBar && m_pScrollBar->GetSafeHwnd()) {
    m_pScrollBar->Invalidate(FALSE);
    m_pScrollBar->UpdateWindow();
  }
}

// Draws the complete pane into a given DC: first the table, with bIntoDC set, then the child
// controls, since they are separate windows that the table drawing does not include.
void CTickBATableWnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), 20));
  if (!GetPaneHost() || !GetStockKey()) return;
  CRect table = client;
  table.DeflateRect(1, 1);
  DrawTable(pDC, table, TRUE);
  auto paintAt = [&](CWnd* child, auto&& paint) {
    if (!child || !child->GetSafeHwnd() || !child->IsWindowVisible()) return;
    CRect rc;
    child->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // Children draw from their own origin, so the viewport is moved to their place and put back
    // afterwards. A child at (10, 20) with a factor of 2 is shifted by (20, 40).
    const CPoint shift(rc.left * nOffsetFactor, rc.top * nOffsetFactor);
    const CPoint old = pDC->OffsetViewportOrg(shift.x, shift.y);
    paint();
    pDC->SetViewportOrg(old.x, old.y);
  };
  for (CButton* radio : {m_pNoUpDownButton.get(), m_pUpDownButton.get()})
    paintAt(radio, [&] {
      radio->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), kBaPrintClient);
    });
  for (auto& button : m_pSourceButtons) paintAt(button.get(), [&] { button->Printing(pDC); });
  if (HasScrollableList()) {
    CRect area = GetListRect(pDC, FALSE, FALSE);
    const int rows = area.Height() / std::max(RowHeightDigit(pDC), 1);
    const int longer = std::max(m_leftList.GetCount(), m_rightList.GetCount());
    // For symbol type 1 the bar is painted only when the longer list exceeds the rows of its area;
    // with 12 rows and 12 entries it is left out. Other types paint it whenever it is visible.
    if (GetStockKey()->GetSymbolType() != 1 || longer > rows)
      paintAt(m_pScrollBar.get(), [&] { m_pScrollBar->Printing(pDC); });
  }
}

// Chooses the drawing by symbol type and, for types 1 and 12 and the queue subtypes of 16, by
// page. Without mode data the page is 0, which lies outside those page ranges, so these cases then
// draw nothing.
void CTickBATableWnd::DrawTable(CDC* pDC, const CRect& rc, BOOL bIntoDC) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !GetScheme()) return;
  const int type = key->GetSymbolType();
  const int page = mode ? mode->GetPageType() : 0;
  CRect table = rc;
  switch (type) {
    case 1:
      if (page >= 1 && page <= 3) DrawStockTable(pDC, table);
      if (page == 4 || page == 5) DrawStockListTable(pDC, table);
      return;
    case 2:
      // The band is filled before the title so that the title lies on it, and the table then
      // starts one pixel below the band. Both rectangles come from LayoutStatsControls, which has
      // to have run before.
      DrawStatsBand(pDC);
      DrawStatsTitle(pDC);
      if (m_rcStatsBand.bottom + 1 > table.top) table.top = m_rcStatsBand.bottom + 1;
      if (m_nStatsSource == 4)
        DrawStatsTableAll(pDC, table);
      else
        DrawStatsTable(pDC, table);
      return;
    case 6:
    case 8:
    case 9:
      DrawIndexStats(pDC, table, FALSE);
      return;
    case 11:
      DrawIndexStats(pDC, table, TRUE);
      return;
    case 26:
      // Type 26 shows its statistics on screen only; into another DC it gets the notice instead.
      if (bIntoDC)
        DrawNoDetailNotice(pDC, table, 0);
      else
        DrawIndexStats(pDC, table, TRUE);
      return;
    case 12:
      if (page >= 1 && page <= 3) DrawDealerTable(pDC, table, TRUE);
      if (page == 4 || page == 5) DrawDealerTable(pDC, table, FALSE);
      return;
    case 27:
      DrawPostedQuoteBoard(pDC, table);
      return;
    case 16:
      if (IsQueueSubType(key->GetSubType())) {
        if (page >= 1 && page <= 6) DrawQueueTable(pDC, table);
      } else {
        int depth = kBaLevels;
        // An absent or negative attribute falls back to five levels, so the drawing below does not
        // receive a negative count.
        if (!key->GetExtAttrIntField(kBaPaintDepthAttr, "V1", depth) || depth < 0)
          depth = kBaLevels;
        DrawLevelsWithBars(pDC, table, depth);
      }
      return;
    case 3:
    case 4:
    case 5:
    case 7:
    case 10:
    case 13:
    case 14:
    case 15:
      // Into another DC these types leave the table area empty; on screen they share the notice of
      // the unlisted types.
      if (bIntoDC) return;
      [[fallthrough]];
    default:
      DrawNoDetailNotice(pDC, table, 0);
      return;
  }
}

// With a text id of 0 the notice is put together from two strings, otherwise the given string
// stands alone. The larger font may be missing, in which case font 0 takes over; without mode data
// nothing is drawn.
void CTickBATableWnd::DrawNoDetailNotice(CDC* pDC, const CRect& table, UINT nTextId) {
  CTickModeData* mode = GetModeData();
  if (!mode) return;
  CFontRef* font = mode->GetLargerFont(0);
  if (!font) font = mode->GetFont(0);
  const std::string text =
      nTextId ? win::LoadStringText(nTextId)
              : win::LoadStringText(kBaNoDetailText) + win::LoadStringText(kBaKindNameText);
  DrawColorText(pDC, text, table.left, table.top, table, font ? font->GetFont() : nullptr,
                GetSchemeColor(GetScheme(), 120), GetSchemeColor(GetScheme(), 20), 0);
}

// ---- Measuring ----

int CTickBATableWnd::TextWidth(CDC* pDC, int nFont, const std::string& text) {
  return CalcTextWidth(pDC, nFont, text, FALSE);
}

// Measures with whatever font is selected into pDC, so the caller must select the cell's font
// first, or the text is cut for the wrong width.
void CTickBATableWnd::FitCellText(CDC* pDC, std::string* pText, const CRect& cell, BOOL bNumeric) {
  *pText = ba_table::FitCellText(*pText, cell.Width(), bNumeric,
                                 [pDC](const std::string& t) { return pDC->GetTextExtent(t).cx; });
}

// Widens the columns bid volume, bid price, ask price and ask volume to their texts. It only
// enlarges m_colWidth, so a caller zeroes the array first and may then add MeasureListColumns to
// make the levels and the list share one set of columns.
void CTickBATableWnd::MeasureLevelColumns(CDC* pDC, int nLevels) {
  CStockKey* key = GetStockKey();
  const int paren = TextWidth(pDC, 1, "()");
  std::string t0 = "00000", t3 = "00000";
  if (key) {
    SideTotalText(106, FALSE, &t0);
    SideTotalText(107, FALSE, &t3);
  }
  // Room for both brackets is added because the header shows the side total in brackets; the level
  // volumes get the same room and are drawn clear of the closing bracket.
  m_colWidth[0] = std::max(m_colWidth[0], TextWidth(pDC, 1, t0) + paren);
  m_colWidth[3] = std::max(m_colWidth[3], TextWidth(pDC, 1, t3) + paren);
  m_colWidth[1] = std::max(m_colWidth[1], TextWidth(pDC, 0, win::LoadStringText(kBaBidLabelText)));
  m_colWidth[2] = std::max(m_colWidth[2], TextWidth(pDC, 0, win::LoadStringText(kBaAskLabelText)));
  if (!key) return;
  std::string text;
  for (int k = 0; k < nLevels; ++k) {
    GetValueText(22 + k, FALSE, FALSE, FALSE, 0, &text);
    m_colWidth[0] = std::max(m_colWidth[0], TextWidth(pDC, 1, text) + paren);
    GetValueText(32 + k, FALSE, FALSE, FALSE, 0, &text);
    m_colWidth[3] = std::max(m_colWidth[3], TextWidth(pDC, 1, text) + paren);
    key->GetFieldString(17 + k, text);
    m_colWidth[1] = std::max(m_colWidth[1], TextWidth(pDC, 1, text));
    key->GetFieldString(27 + k, text);
    m_colWidth[2] = std::max(m_colWidth[2], TextWidth(pDC, 1, text));
  }
}

// Measures a few samples only: the side totals stand for the volumes, and the entry at each list's
// last index stands for the prices. A longer text among the other entries is left to the cell
// fitting.
void CTickBATableWnd::MeasureListColumns(CDC* pDC) {
  CStockKey* key = GetStockKey();
  const int paren = TextWidth(pDC, 1, "()");
  std::string t0 = "00000", t3 = "00000";
  if (key) {
    SideTotalText(106, TRUE, &t0);
    SideTotalText(107, TRUE, &t3);
  }
  m_colWidth[0] = std::max(m_colWidth[0], TextWidth(pDC, 1, t0) + paren);
  m_colWidth[3] = std::max(m_colWidth[3], TextWidth(pDC, 1, t3) + paren);
  std::string text;
  if (key && m_leftList.GetCount() > 0) {
    key->GetPriceString(m_leftList.GetAt(m_leftList.GetLastIndex()).GetPrice(), text);
    m_colWidth[1] = std::max(m_colWidth[1], TextWidth(pDC, 1, text));
  }
  if (key && m_rightList.GetCount() > 0) {
    key->GetPriceString(m_rightList.GetAt(m_rightList.GetLastIndex()).GetPrice(), text);
    m_colWidth[2] = std::max(m_colWidth[2], TextWidth(pDC, 1, text));
  }
  m_colWidth[1] = std::max(m_colWidth[1], TextWidth(pDC, 0, win::LoadStringText(kBaListBidText)));
  m_colWidth[2] = std::max(m_colWidth[2], TextWidth(pDC, 0, win::LoadStringText(kBaListAskText)));
}

// Gives the bar scale of the levels. Missing volumes are skipped, and when nothing is left the
// result is 0, which UseWideLayout takes as a refusal of bars.
int CTickBATableWnd::GetMaxLevelVolume() {
  CStockKey* key = GetStockKey();
  if (!key) return 0;
  int largest = 0;
  for (int k = 0; k < kBaLevels; ++k) {
    for (int field : {22 + k, 32 + k}) {
      const int v = key->GetField(field);
      if (v != FIELD_NO_VALUE) largest = std::max(largest, v);
    }
  }
  return largest;
}

// Keeps the columns clear of the scroll bar, and so has to run before they are fitted. Room is
// taken only while the bar is active and has a range to scroll.
void CTickBATableWnd::ApplyScrollReserve(CRect* pTable) {
  if (!m_pScrollBar || !m_pScrollBar->GetSafeHwnd()) return;
  int lo = 0, hi = 0;
  m_pScrollBar->GetScrollRange(&lo, &hi);
  if (hi > lo && m_bScrollBarActive && GetModeData() && !IsFrameDispModeTwo(this))
    pTable->right -= kScrollReserve;
}

// ---- Cells ----

std::vector<CRect> CTickBATableWnd::ColumnRects(const CRect& table, int top, int height,
                                                const int* widths, int nCount, int nGap,
                                                int nUniform, const int* gapsAfter) {
  // Lays the columns from left to right at the same top and height. From a left edge of 1, a
  // uniform width of 50 and a gap of 19 give cells from 1 to 51, 70 to 120, 139 to 189 and 208 to
  // 258.
  std::vector<CRect> cells;
  int left = table.left;
  bool full = false;
  for (int c = 0; c < nCount; ++c) {
    // Entry c of gapsAfter is the gap in front of column c, so entry 0 is never read.
    if (c > 0) left = cells.back().right + (gapsAfter ? gapsAfter[c] : nGap);
    const int width = nUniform ? nUniform : widths[c];
    // Nothing more once a column ended at the table's right edge.
    if (full)
      cells.emplace_back(table.right, top, table.right, top + height);
    else
      cells.emplace_back(left, top, left + width, top + height);
    full = full || cells.back().right == table.right;
  }
  return cells;
}

void CTickBATableWnd::PlaceCellText(CDC* pDC, CRect* pCell, const CRect& table, int nAlign,
                                    BOOL bNumeric, std::string* pText) {
  // Right alignment is done by moving the left edge, which also narrows the area a limit price
  // fills behind its text. A text of 25 in a cell from 100 to 160 gets 135 to 160. With the table
  // ending at 150 the cell is then cut to 135 to 150, so the text no longer fits and goes through
  // the shortening.
  if (nAlign == 2) {
    const int width = pDC->GetTextExtent(*pText).cx;
    if (width <= pCell->Width()) pCell->left = pCell->right - width;
  }
  pCell->right = std::min(pCell->right, table.right);
  FitCellText(pDC, pText, *pCell, bNumeric);
}

void CTickBATableWnd::DrawLabelCell(CDC* pDC, CRect cell, const CRect& table, int nLabelId,
                                    int nAlign, BOOL bVariant, BOOL bSecondBlock) {
  CTickModeData* mode = GetModeData();
  if (!mode) return;
  const UINT id = ba_table::LabelStringId(nLabelId, bVariant, bSecondBlock);
  if (!id) return;
  std::string text = win::LoadStringText(id);
  if (text.empty()) return;
  CFontRef* font = mode->GetFont(0);
  // Selected before PlaceCellText, which measures with the DC's current font. The old font,
  // colours and mode are put back at the end because the other cells draw with the same DC.
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(GetScheme(), 20));
  const COLORREF oldText =
      pDC->SetTextColor(GetSchemeColor(GetScheme(), ba_table::LabelTextSlot(nLabelId)));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  PlaceCellText(pDC, &cell, table, nAlign, FALSE, &text);
  // DT_LEFT serves both alignments, as PlaceCellText has already moved the left edge of a
  // right-aligned cell.
  pDC->DrawText(text, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  if (oldFont) pDC->SelectObject(oldFont);
}

// Gives the side total as a value and as text without brackets. A missing total leaves the text
// empty, which GetValueText relies on to put no brackets around nothing.
int CTickBATableWnd::SideTotalText(int nField, BOOL bListTotals, std::string* pText) {
  pText->clear();
  CStockKey* key = GetStockKey();
  if (!key) return FIELD_NO_VALUE;
  const int v = bListTotals
                    ? (nField == FIELD_BID_SIDE_TOTAL ? m_nLeftListTotal : m_nRightListTotal)
                    : key->GetField(nField);
  if (v == FIELD_NO_VALUE) return v;
  std::string id;
  key->GetID(id);
  const int type = key->GetSymbolType();
  *pText = std::to_string(v);
  FormatFieldNumber(id, type, key->GetSubType(), pText, v, 51, key->GetField(FIELD_PREV_VOLUME),
                    type == 12 ? GetSymbolDisplayField(key) : 1, nullptr, FALSE);
  return v;
}

// Returns the raw value, which decides the colours, and writes the shown text to pText. The
// branches run from special to general: the best price and volume of type 12, level prices, level
// volumes, side totals, then the statistics. The order matters, since the type 12 fields also fall
// into the general level ranges.
int CTickBATableWnd::GetValueText(int nField, BOOL bStats, BOOL bFirstRecord, BOOL bListTotals,
                                  int nBlock, std::string* pText) {
  pText->clear();
  CStockKey* key = GetStockKey();
  if (!key) return FIELD_NO_VALUE;
  const int type = key->GetSymbolType();
  std::string id;
  key->GetID(id);
  auto firstOf = [&](int series, int field) {
    // An empty list counts as 0 and not as missing, so the cell shows 0 instead of dashes.
    if (key->GetTickCurrentIndex(series) <= 0) {
      *pText = "0";
      return 0;
    }
    return key->GetTickFieldString(series, 0, field, *pText);
  };
  int v = FIELD_NO_VALUE;
  if (type == kBaEmergingType && (nField == FIELD_BID_PRICE1 || nField == FIELD_ASK_PRICE1)) {
    v = key->GetField(nField);
    if (IsValidPrice(v, type, key->GetSubType())) key->GetPriceString(v, *pText);
    if (v == 0 || v == FIELD_NO_VALUE) *pText = "--";
    return v;
  }
  if (type == kBaEmergingType && (nField == FIELD_BID_VOLUME1 || nField == FIELD_ASK_VOLUME1)) {
    v = key->GetField(nField);
    if (!EmergingVolumeText(key, nField, pText)) {
      *pText = "--";
      return v;
    }
    const int unit = key->GetField(FIELD_SYMBOL_UNIT);
    // The text is in lots and goes back to shares for the formatter, which also gets the unit:
    // 3.250 with a unit of 1000 becomes 3250.
    FormatQuoteValue(id, type, key->GetSubType(), *pText, std::atof(pText->c_str()) * unit, 51,
                     key->GetField(FIELD_PREV_VOLUME), unit, nullptr, FALSE);
    return v;
  }
  if ((nField >= FIELD_BID_PRICE1 && nField <= FIELD_BID_PRICE1 + FIELD_DEPTH_LEVELS - 1) ||
      (nField >= FIELD_ASK_PRICE1 && nField <= FIELD_ASK_PRICE1 + FIELD_DEPTH_LEVELS - 1)) {
    v = key->GetFieldString(nField, *pText);
    if (v == 0 || v == FIELD_NO_VALUE) *pText = "--";
    return v;
  }
  if ((nField >= FIELD_BID_VOLUME1 && nField <= FIELD_BID_VOLUME1 + FIELD_DEPTH_LEVELS - 1) ||
      (nField >= FIELD_ASK_VOLUME1 && nField <= FIELD_ASK_VOLUME1 + FIELD_DEPTH_LEVELS - 1)) {
    v = key->GetFieldString(nField, *pText);
    if (v == FIELD_NO_VALUE) {
      *pText = "--";
      return v;
    }
    const int unit = GetSymbolDisplayField(key);
    if (unit != FIELD_NO_VALUE) {
      double value = v;
      // For these symbols the number in the field's text is multiplied by the unit; for others the
      // field value goes in unchanged.
      if (type == 12 || (key->GetExchID() == 12 && type == 16))
        value = std::atof(pText->c_str()) * unit;
      // The engine's volumes are lots already: only emerging stocks take the unit.
      FormatQuoteValue(id, type, key->GetSubType(), *pText, value, 51,
                       key->GetField(FIELD_PREV_VOLUME), type == 12 ? unit : 1, nullptr, FALSE);
    }
    // Tested after the formatting, which would otherwise write over the dashes.
    if (v == 0) *pText = "--";
    return v;
  }
  if (nField == FIELD_BID_SIDE_TOTAL || nField == FIELD_ASK_SIDE_TOTAL) {
    v = SideTotalText(nField, bListTotals, pText);
    if (!pText->empty()) *pText = "(" + *pText + ")";
    return v;
  }
  if (!IsStatsField(nField)) return FIELD_NO_VALUE;
  // Without bStats the trade volume and average stay blank, and with it the rise, fall and net
  // fields do; the text is left empty here, not dashes.
  if ((nField == FIELD_TRADE_VOL || nField == FIELD_TRADE_AVG) && !bStats) return FIELD_NO_VALUE;
  if ((nField == FIELD_STATS_RISE || nField == FIELD_STATS_FALL || nField == FIELD_STATS_NET) &&
      bStats)
    return FIELD_NO_VALUE;
  // Outside the statistics mode the trades cell carries the total volume, taken from the first
  // trade tick when the first record is asked for.
  if (nField == FIELD_TRADES && !bStats) {
    v = bFirstRecord ? firstOf(TICK_TRADES, FIELD_TOTAL_VOLUME)
                     : key->GetFieldString(FIELD_TOTAL_VOLUME, *pText);
  } else if (type == 2 && bStats) {
    v = m_nStatsSource == 4 ? GetDualStatsValue(nField, pText, nBlock)
                            : GetStatsValue(nField, pText, bFirstRecord);
  } else if (bFirstRecord && nField != FIELD_STATS_RISE && nField != FIELD_STATS_FALL &&
             nField != FIELD_STATS_NET) {
    v = firstOf(TICK_STATS_MARKET, nField);
  } else {
    v = key->GetFieldString(nField, *pText);
  }
  if (v == FIELD_NO_VALUE) {
    *pText = "--";
    return v;
  }
  if (v == 0) *pText = "0";
  if (IsSignedField(nField) && v > 0 && (pText->empty() || pText->front() != '+'))
    *pText = "+" + *pText;
  return v;
}

// Paints one value: GetValueText supplies text and number, ValueCellColours the slots and
// PlaceCellText the final cell. The limit background is filled after the placing, so it covers
// just the narrowed cell, and before the text, which is drawn transparently over it.
void CTickBATableWnd::DrawValueCell(CDC* pDC, CRect cell, const CRect& table, int nField,
                                    int nAlign, BOOL bStats, BOOL bFirstRecord, BOOL bListTotals,
                                    int nBlock) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode) return;
  CFontRef* font = mode->GetFont(1);
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  CColorScheme* scheme = GetScheme();
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(scheme, 20));
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(scheme, 21));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  std::string text;
  const int v = GetValueText(nField, bStats, bFirstRecord, bListTotals, nBlock, &text);
  const BOOL valid = IsValidPrice(v, key->GetSymbolType(), key->GetSubType()) && v != 0;
  const ba_table::CellColours colours = ba_table::ValueCellColours(
      nField, v, valid, key->GetField(FIELD_REF_PRICE), key->GetField(FIELD_UPPER_LIMIT),
      key->GetField(FIELD_LOWER_LIMIT));
  // Slot 21 stays for a zero difference; every other cell takes its colour.
  pDC->SetTextColor(GetSchemeColor(scheme, colours.text));
  PlaceCellText(pDC, &cell, table, nAlign, TRUE, &text);
  if (colours.limit) pDC->FillSolidRect(&cell, GetSchemeColor(scheme, colours.back));
  pDC->DrawText(text, &cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  if (oldFont) pDC->SelectObject(oldFont);
}

void CTickBATableWnd::DrawListCell(CDC* pDC, CRect cell, const CRect& table, int nField, int nRow,
                                   int nSide) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode || nRow < 1) return;
  const auto& list = nSide == 0 ? m_leftList : m_rightList;
  const int n = list.GetCount();
  // The left list is read from its end and the right one from its start. With 20 entries row 1
  // shows index 19 on the left and index 0 on the right; the shorter list runs out of range first
  // and leaves its cells blank.
  const int index = nSide == 0 ? n - nRow : nRow - 1;
  if (index < 0 || index >= n) return;
  const CBAPriceLevel entry = list.GetAt(index);
  CFontRef* font = mode->GetFont(1);
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  CColorScheme* scheme = GetScheme();
  std::string text;
  ba_table::CellColours colours;
  colours.text = 21;
  if (nField == FIELD_LAST_PRICE) {
    if (entry.GetPrice() != 0) key->GetPriceString(entry.GetPrice(), text);
    colours = ba_table::ListPriceColours(entry.GetPrice(), key->GetField(FIELD_REF_PRICE),
                                         key->GetField(FIELD_UPPER_LIMIT),
                                         key->GetField(FIELD_LOWER_LIMIT));
  } else if (entry.GetVolume() != 0) {
    text = std::to_string(entry.GetVolume());
  }
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(scheme, 20));
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(scheme, colours.text));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  PlaceCellText(pDC, &cell, table, 2, TRUE, &text);
  if (colours.limit) pDC->FillSolidRect(&cell, GetSchemeColor(scheme, colours.back));
  pDC->DrawText(text, &cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  if (oldFont) pDC->SelectObject(oldFont);
}

// The bar is as high as the digit 8 in font 0 less one pixel and ends one pixel above the cell's
// bottom. The left bar grows from its right end and the right bar from its left end, so both
// extend outward from the price columns.
void CTickBATableWnd::DrawBar(CDC* pDC, CRect cell, int nBarMax, int nValue, BOOL bLeft) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  if (!font || nValue == FIELD_NO_VALUE) return;
  CSize size;
  font->GetTextExtent(size, pDC, "8");
  cell.top = cell.bottom - size.cy;
  cell.bottom -= 1;
  CBar::DrawBar(pDC, cell, nBarMax, nValue, GetSchemeColor(GetScheme(), 306),
                bLeft ? CBar::kFromRight : CBar::kFromLeft);
}

// ---- Five levels and price-volume lists ----

int CTickBATableWnd::DrawLevels(CDC* pDC, const CRect& rc, int nGap, int nUniform, int nLevels) {
  // The result is the bottom of the last row drawn, from which DrawStockTable places the
  // price-volume list; when not even the header fits, it is the table's own top.
  const int header = RowHeightTall(pDC);
  const int d = RowHeightDigit(pDC);
  if (rc.top + header > rc.bottom) return rc.top;
  const int paren = TextWidth(pDC, 1, ")");
  std::vector<CRect> c = ColumnRects(rc, rc.top, header, m_colWidth, 4, nGap, nUniform, nullptr);
  DrawValueCell(pDC, c[0], rc, 106, 2, FALSE, FALSE, FALSE, 0);
  DrawLabelCell(pDC, c[1], rc, 17, 2, FALSE, FALSE);
  DrawLabelCell(pDC, c[2], rc, 27, 2, FALSE, FALSE);
  DrawValueCell(pDC, c[3], rc, 107, 2, FALSE, FALSE, FALSE, 0);
  int top = rc.top + header;
  int bottom = top;
  for (int k = 1; k <= nLevels; ++k) {
    // One pixel of overhang is allowed: with the bottom at 100 and a row height of 20 a row may
    // start at 81 but not at 82.
    if (top + d > rc.bottom + 1) break;
    c = ColumnRects(rc, top, d, m_colWidth, 4, nGap, nUniform, nullptr);
    // The header's closing bracket ends at the column edge, so the volumes stop one bracket
    // earlier and their digits line up under those of the total.
    c[0].right -= paren;
    c[3].right -= paren;
    DrawValueCell(pDC, c[0], rc, 22 + k - 1, 2, FALSE, FALSE, FALSE, 0);
    DrawValueCell(pDC, c[1], rc, 17 + k - 1, 2, FALSE, FALSE, FALSE, 0);
    DrawValueCell(pDC, c[2], rc, 27 + k - 1, 2, FALSE, FALSE, FALSE, 0);
    DrawValueCell(pDC, c[3], rc, 32 + k - 1, 2, FALSE, FALSE, FALSE, 0);
    bottom = top + d;
    // Levels past the fifth share the fifth row's place.
    if (k < kBaLevels) top += d;
  }
  return bottom;
}

// The six-column form of DrawLevels: volume, bar, price, price, bar, volume. The bars take the raw
// field values on the scale nBarMax, and m_wideColWidth must have come through FitWideColumns
// first.
int CTickBATableWnd::DrawLevelsWide(CDC* pDC, const CRect& rc, int nGap, int nBarMax, int nLevels) {
  const int header = RowHeightTall(pDC);
  const int d = RowHeightDigit(pDC);
  if (rc.top + header > rc.bottom) return rc.top;
  const int paren = TextWidth(pDC, 1, ")");
  // Used by ColumnRects as the gap in front of a column. The sum is three times nGap plus two bar
  // gaps, the same total FitWideColumns reserves.
  const int gaps[6] = {0, nGap, ba_table::kBarGap, nGap, ba_table::kBarGap, nGap};
  std::vector<CRect> c = ColumnRects(rc, rc.top, header, m_wideColWidth, 6, nGap, 0, gaps);
  DrawValueCell(pDC, c[0], rc, 106, 2, FALSE, FALSE, FALSE, 0);
  DrawLabelCell(pDC, c[2], rc, 17, 2, FALSE, FALSE);
  DrawLabelCell(pDC, c[3], rc, 27, 2, FALSE, FALSE);
  DrawValueCell(pDC, c[5], rc, 107, 2, FALSE, FALSE, FALSE, 0);
  CStockKey* key = GetStockKey();
  int top = rc.top + header;
  int bottom = top;
  for (int k = 1; k <= nLevels && key; ++k) {
    if (top + d > rc.bottom + 1) break;
    c = ColumnRects(rc, top, d, m_wideColWidth, 6, nGap, 0, gaps);
    c[0].right -= paren;
    c[5].right -= paren;
    DrawValueCell(pDC, c[0], rc, 22 + k - 1, 2, FALSE, FALSE, FALSE, 0);
    DrawBar(pDC, c[1], nBarMax, key->GetField(22 + k - 1), TRUE);
    DrawValueCell(pDC, c[2], rc, 17 + k - 1, 2, FALSE, FALSE, FALSE, 0);
    DrawValueCell(pDC, c[3], rc, 27 + k - 1, 2, FALSE, FALSE, FALSE, 0);
    DrawBar(pDC, c[4], nBarMax, key->GetField(32 + k - 1), FALSE);
    DrawValueCell(pDC, c[5], rc, 32 + k - 1, 2, FALSE, FALSE, FALSE, 0);
    bottom = top + d;
    if (k < kBaLevels) top += d;
  }
  return bottom;
}

// The longer list sets the number of rows, so both sides scroll together. nRowHeight divides here
// and must not be 0; the callers raise it to at least 1.
BOOL CTickBATableWnd::ShownListRows(const CRect& rc, int nHeader, int nRowHeight, int* pFirst,
                                    int* pLast) {
  const int n = std::max(m_leftList.GetCount(), m_rightList.GetCount());
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  // Without a scroll bar window the info stays zero, and a list longer than its space then yields
  // FALSE and is not drawn.
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->GetScrollInfo(&si, SIF_ALL);
  return ba_table::ListRowRange(n, (rc.Height() - nHeader) / nRowHeight, si.nPos, si.nMax,
                                static_cast<int>(si.nPage), pFirst, pLast);
}

void CTickBATableWnd::DrawPriceVolumeList(CDC* pDC, const CRect& rc, int nGap, int nUniform) {
  const int header = RowHeightTall(pDC);
  const int d = std::max(RowHeightDigit(pDC), 1);
  if (rc.top + header > rc.bottom) return;
  const int paren = TextWidth(pDC, 1, ")");
  int first = 0, last = 0;
  if (!ShownListRows(rc, header, d, &first, &last)) return;
  int top = rc.top;
  // The header is painted in place of row first, so entry first is the one just scrolled away; at
  // position 0 nothing is lost, since entries count from 1.
  for (int r = first; r <= last; ++r) {
    const int height = r == first ? header : d;
    if (top + height > rc.bottom + 1) break;
    std::vector<CRect> c = ColumnRects(rc, top, height, m_colWidth, 4, nGap, nUniform, nullptr);
    if (r == first) {
      DrawValueCell(pDC, c[0], rc, 106, 2, FALSE, FALSE, TRUE, 0);
      DrawLabelCell(pDC, c[1], rc, 49, 2, FALSE, FALSE);
      DrawLabelCell(pDC, c[2], rc, 50, 2, FALSE, FALSE);
      DrawValueCell(pDC, c[3], rc, 107, 2, FALSE, FALSE, TRUE, 0);
    } else {
      c[0].right -= paren;
      c[3].right -= paren;
      DrawListCell(pDC, c[0], rc, FIELD_TICK_VOLUME, r, 0);
      DrawListCell(pDC, c[1], rc, FIELD_LAST_PRICE, r, 0);
      DrawListCell(pDC, c[2], rc, FIELD_LAST_PRICE, r, 1);
      DrawListCell(pDC, c[3], rc, FIELD_TICK_VOLUME, r, 1);
    }
    top += height;
  }
}

// Shows the same rows as DrawPriceVolumeList in the six wide columns. A bar takes its volume from
// GetListVolume with the row number and side of the text cell next to it, so number and bar agree
// only while GetListVolume and DrawListCell map rows alike.
void CTickBATableWnd::DrawPriceVolumeListWide(CDC* pDC, const CRect& rc, int nGap, int nBarMax) {
  const int header = RowHeightTall(pDC);
  const int d = std::max(RowHeightDigit(pDC), 1);
  if (rc.top + header > rc.bottom) return;
  const int paren = TextWidth(pDC, 1, ")");
  int first = 0, last = 0;
  if (!ShownListRows(rc, header, d, &first, &last)) return;
  const int gaps[6] = {0, nGap, ba_table::kBarGap, nGap, ba_table::kBarGap, nGap};
  int top = rc.top;
  for (int r = first; r <= last; ++r) {
    const int height = r == first ? header : d;
    if (top + height > rc.bottom + 1) break;
    std::vector<CRect> c = ColumnRects(rc, top, height, m_wideColWidth, 6, nGap, 0, gaps);
    if (r == first) {
      DrawValueCell(pDC, c[0], rc, 106, 2, FALSE, FALSE, TRUE, 0);
      DrawLabelCell(pDC, c[2], rc, 49, 2, FALSE, FALSE);
      DrawLabelCell(pDC, c[3], rc, 50, 2, FALSE, FALSE);
      DrawValueCell(pDC, c[5], rc, 107, 2, FALSE, FALSE, TRUE, 0);
    } else {
      c[0].right -= paren;
      c[5].right -= paren;
      DrawListCell(pDC, c[0], rc, FIELD_TICK_VOLUME, r, 0);
      DrawBar(pDC, c[1], nBarMax, GetListVolume(r, 0), TRUE);
      DrawListCell(pDC, c[2], rc, FIELD_LAST_PRICE, r, 0);
      DrawListCell(pDC, c[3], rc, FIELD_LAST_PRICE, r, 1);
      DrawBar(pDC, c[4], nBarMax, GetListVolume(r, 1), FALSE);
      DrawListCell(pDC, c[5], rc, FIELD_TICK_VOLUME, r, 1);
    }
    top += height;
  }
}

// Draws the five levels with the price-volume list below them in one set of columns. The steps
// depend on their order: zero and measure the widths, derive the wide ones, take off the scroll
// bar's room, fit, and only then choose between the two layouts.
void CTickBATableWnd::DrawStockTable(CDC* pDC, CRect table) {
  std::fill(std::begin(m_colWidth), std::end(m_colWidth), 0);
  std::fill(std::begin(m_wideColWidth), std::end(m_wideColWidth), 0);
  MeasureLevelColumns(pDC, kBaLevels);
  MeasureListColumns(pDC);
  ba_table::SetWideColumns(m_colWidth, m_wideColWidth);
  ApplyScrollReserve(&table);
  int gap = 5;
  ba_table::FitWideColumns(m_wideColWidth, table.left, table.right, &gap);
  // One maximum for levels and list keeps their bars on a common scale, so equal volumes compare
  // directly across both parts.
  const int barMax = std::max(GetMaxListVolume(), GetMaxLevelVolume());
  if (!ba_table::UseWideLayout(m_wideColWidth, barMax)) {
    std::fill(std::begin(m_colWidth), std::end(m_colWidth), 0);
    MeasureLevelColumns(pDC, kBaLevels);
    MeasureListColumns(pDC);
    const int uniform = ba_table::LayoutColumns(m_colWidth, table.left, table.right, &gap);
    const int bottom = DrawLevels(pDC, table, gap, uniform, kBaLevels);
    // The list starts 5 pixels below the last level row; when its header no longer fits there, it
    // is left out.
    DrawPriceVolumeList(pDC, CRect(table.left, bottom + 5, table.right, table.bottom), gap,
                        uniform);
    return;
  }
  const int bottom = DrawLevelsWide(pDC, table, gap, barMax, kBaLevels);
  DrawPriceVolumeListWide(pDC, CRect(table.left, bottom + 5, table.right, table.bottom), gap,
                          barMax);
}

// The list alone over the whole table: the level texts are not measured, and the bar scale comes
// from the list only.
void CTickBATableWnd::DrawStockListTable(CDC* pDC, CRect table) {
  std::fill(std::begin(m_colWidth), std::end(m_colWidth), 0);
  std::fill(std::begin(m_wideColWidth), std::end(m_wideColWidth), 0);
  MeasureListColumns(pDC);
  ba_table::SetWideColumns(m_colWidth, m_wideColWidth);
  ApplyScrollReserve(&table);
  int gap = 5;
  ba_table::FitWideColumns(m_wideColWidth, table.left, table.right, &gap);
  const int barMax = GetMaxListVolume();
  if (!ba_table::UseWideLayout(m_wideColWidth, barMax)) {
    std::fill(std::begin(m_colWidth), std::end(m_colWidth), 0);
    MeasureListColumns(pDC);
    const int uniform = ba_table::LayoutColumns(m_colWidth, table.left, table.right, &gap);
    DrawPriceVolumeList(pDC, table, gap, uniform);
    return;
  }
  DrawPriceVolumeListWide(pDC, table, gap, barMax);
}

void CTickBATableWnd::DrawLevelsWithBars(CDC* pDC, CRect table, int nLevels) {
  std::fill(std::begin(m_colWidth), std::end(m_colWidth), 0);
  std::fill(std::begin(m_wideColWidth), std::end(m_wideColWidth), 0);
  MeasureLevelColumns(pDC, nLevels);
  ba_table::SetWideColumns(m_colWidth, m_wideColWidth);
  ApplyScrollReserve(&table);
  int gap = 5;
  ba_table::FitWideColumns(m_wideColWidth, table.left, table.right, &gap);
  const int barMax = GetMaxLevelVolume();
  if (!ba_table::UseWideLayout(m_wideColWidth, barMax)) {
    std::fill(std::begin(m_colWidth), std::end(m_colWidth), 0);
    MeasureLevelColumns(pDC, nLevels);
    const int uniform = ba_table::LayoutColumns(m_colWidth, table.left, table.right, &gap);
    DrawLevels(pDC, table, gap, uniform, nLevels);
    return;
  }
  DrawLevelsWide(pDC, table, gap, barMax, kBaLevels);
}

// ---- Order statistics ----

int CTickBATableWnd::GetStatsValue(int nField, std::string* pText, BOOL bFirst) {
  *pText = "--";
  CStockKey* key = GetStockKey();
  if (!key) return FIELD_NO_VALUE;
  std::string part;
  // Differences and averages call this method again for their two operands. An average difference
  // goes two steps down, first to the averages 117 and 118 and from there to counts and volumes,
  // so the m_bNoUpDown deduction below reaches derived figures through their operands.
  if (IsDifferenceField(nField)) {
    const int a = nField == FIELD_ORDER_COUNT_DIFF ? 40 : nField == FIELD_ORDER_VOL_DIFF ? 41 : 117;
    const int b = nField == FIELD_ORDER_COUNT_DIFF ? 42 : nField == FIELD_ORDER_VOL_DIFF ? 43 : 118;
    const int x = GetStatsValue(a, &part, bFirst), y = GetStatsValue(b, &part, bFirst);
    if (x == FIELD_NO_VALUE || y == FIELD_NO_VALUE) return FIELD_NO_VALUE;
    *pText = DefaultFieldText(nField, x - y);
    return x - y;
  }
  if (IsAverageField(nField)) {
    // The volume field follows its count field directly, so c + 1 is 41, 43 or 98.
    const int c = nField == FIELD_BID_AVG_ORDER ? 40 : nField == FIELD_ASK_AVG_ORDER ? 42 : 97;
    const int v = GetStatsValue(c, &part, bFirst), w = GetStatsValue(c + 1, &part, bFirst);
    const int avg = StatsAverage(v, w);
    if (avg == FIELD_NO_VALUE) return avg;
    *pText = DefaultFieldText(nField, avg);
    return avg;
  }
  static constexpr int kSeries[] = {0, TICK_STATS_ALL, TICK_STATS_FUNDS, TICK_STATS_STOCKS};
  if (m_nStatsSource < 1 || m_nStatsSource > 3) return FIELD_NO_VALUE;
  int series = kSeries[m_nStatsSource];
  int i = key->GetTickCurrentIndex(series) - 1;
  // Source 1 falls back to the market list while its own list is empty; the other sources then
  // give no value.
  if (i < 0 && m_nStatsSource == 1) {
    series = TICK_STATS_MARKET;
    i = key->GetTickCurrentIndex(series) - 1;
  }
  if (i < 0) return FIELD_NO_VALUE;
  if (bFirst) i = 0;
  int v = key->GetTickField(series, i, nField);
  // With m_bNoUpDown set, a figure from field 351 on is taken off the order fields: field 41 loses
  // field 352 of the same record. A missing deduction makes the result missing and does not pass
  // the full figure on.
  if (m_bNoUpDown && nField >= FIELD_BID_ORDERS && nField <= FIELD_ASK_ORDER_VOL &&
      v != FIELD_NO_VALUE) {
    const int base = key->GetTickField(series, i, 351 + nField - 40);
    v = base == FIELD_NO_VALUE ? FIELD_NO_VALUE : v - base;
  }
  if (v == FIELD_NO_VALUE) return v;
  *pText = StatsText(nField, v);
  return v;
}

int CTickBATableWnd::GetDualStatsValue(int nField, std::string* pText, int nBlock) {
  *pText = "--";
  CStockKey* key = GetStockKey();
  if (!key) return FIELD_NO_VALUE;
  std::string part;
  // This test has to precede the one for block 1: an average of the combined block is then formed
  // from the summed counts and volumes, not by adding the averages of blocks 2 and 3.
  if (IsDifferenceField(nField) || IsAverageField(nField)) {
    const bool diff = IsDifferenceField(nField);
    const int a = diff ? (nField == FIELD_ORDER_COUNT_DIFF ? 40
                          : nField == FIELD_ORDER_VOL_DIFF ? 41
                                                           : 117)
                       : (nField == FIELD_BID_AVG_ORDER   ? 40
                          : nField == FIELD_ASK_AVG_ORDER ? 42
                                                          : 97);
    const int b = diff ? (nField == FIELD_ORDER_COUNT_DIFF ? 42
                          : nField == FIELD_ORDER_VOL_DIFF ? 43
                                                           : 118)
                       : a + 1;
    const int x = GetDualStatsValue(a, &part, nBlock), y = GetDualStatsValue(b, &part, nBlock);
    const int v = diff ? (x == FIELD_NO_VALUE || y == FIELD_NO_VALUE ? FIELD_NO_VALUE : x - y)
                       : StatsAverage(x, y);
    if (v != FIELD_NO_VALUE) *pText = DefaultFieldText(nField, v);
    return v;
  }
  // Block 1 is the sum of blocks 2 and 3, so 300 and 200 give 500, and it is missing as soon as
  // one of them is.
  if (nBlock == 1) {
    const int x = GetDualStatsValue(nField, &part, 2), y = GetDualStatsValue(nField, &part, 3);
    if (x == FIELD_NO_VALUE || y == FIELD_NO_VALUE) return FIELD_NO_VALUE;
    *pText = StatsText(nField, x + y);
    return x + y;
  }
  const int series = nBlock == 2 ? TICK_STATS_ETF : TICK_STATS_WARRANT;
  const int i = key->GetTickCurrentIndex(series) - 1;
  if (i < 0) return FIELD_NO_VALUE;
  int v = key->GetTickField(series, i, nField);
  if (m_bNoUpDown && nField >= FIELD_BID_ORDERS && nField <= FIELD_ASK_ORDER_VOL &&
      v != FIELD_NO_VALUE) {
    const int base = key->GetTickField(series, i, 351 + nField - 40);
    v = base == FIELD_NO_VALUE ? FIELD_NO_VALUE : v - base;
  }
  if (v != FIELD_NO_VALUE) *pText = StatsText(nField, v);
  return v;
}

// Only the trades field of window kind 2 takes the scaled amount; the trade volume and the rest
// keep the default format.
std::string CTickBATableWnd::StatsText(int nField, int nValue) const {
  return m_nWindowKind == 2 && nField == FIELD_TRADES ? FormatScaledAmount(nValue)
                                                      : DefaultFieldText(nField, nValue);
}

// Places the source buttons, the two radio buttons and the title band, and so has to run before
// DrawStatsBand and DrawStatsTitle, which only read the rectangles. For anything but type 2 it
// empties both rectangles and hides the controls, which would otherwise stay over another symbol's
// table.
void CTickBATableWnd::LayoutStatsControls() {
  CStockKey* key = GetStockKey();
  CWnd* controls[6] = {m_pSourceButtons[0].get(), m_pSourceButtons[1].get(),
                       m_pSourceButtons[2].get(), m_pSourceButtons[3].get(),
                       m_pNoUpDownButton.get(),   m_pUpDownButton.get()};
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  CTickModeData* mode = GetModeData();
  if (!key || key->GetSymbolType() != 2 || client.IsRectEmpty() || !mode) {
    m_rcStatsTitle.SetRectEmpty();
    m_rcStatsBand.SetRectEmpty();
    for (CWnd* w : controls)
      if (w && w->GetSafeHwnd()) {
        w->MoveWindow(CRect(0, 0, 0, 0), FALSE);
        w->ShowWindow(SW_HIDE);
      }
    return;
  }
  CClientDC dc(this);
  CFontRef* font = mode->GetFont(0);
  CFont* oldFont = font && font->GetFont() ? dc.SelectObject(font->GetFont()) : nullptr;
  CRect area = client;
  area.DeflateRect(1, 1);
  const int w = dc.GetTextExtent("國").cx;
  const int w1 = dc.GetTextExtent(win::LoadStringText(63561)).cx;
  const int w2 = dc.GetTextExtent(win::LoadStringText(63562)).cx;
  const int h = dc.GetTextExtent(win::LoadStringText(63562)).cy;
  // The control row is at least 32 high, and buttons and radio texts are centred in it: with a
  // text height of 16 both start 8 below the area's top.
  const int row = std::max(h, 32);
  const int half = 3 * w / 2;
  int x = area.left;
  const int y = area.top + (row - 16) / 2;
  for (int i = 0; i < kSourceCount; ++i) {
    if (m_pSourceButtons[i] && m_pSourceButtons[i]->GetSafeHwnd()) {
      m_pSourceButtons[i]->MoveWindow(CRect(x, y, x + 32, y + 16), FALSE);
      m_pSourceButtons[i]->ShowWindow(SW_SHOW);
    }
    x += 34;
  }
  // The pair is right-aligned but stays clear of the source buttons, the fourth of which ends at 3
  // * 34 + 32 = 134. With an area from 1 to 399, w 12, half 18, w1 50 and w2 60, left2 is the
  // larger of 321 and 203 and left1 the larger of 135 and 241. On a narrow pane they become 203
  // and 135, and the first ends where the second starts.
  const int left2 = std::max(std::max(area.right - half - w2, 0), area.left + half + w1 + 134);
  const int left1 = std::max(area.left + 134, std::max(std::max(left2 - w, 0) - half - w1, 0));
  const int ry = area.top + (row - h) / 2;
  if (m_pUpDownButton && m_pUpDownButton->GetSafeHwnd()) {
    m_pUpDownButton->MoveWindow(CRect(left2, ry, std::max(area.right, left2), ry + h), FALSE);
    m_pUpDownButton->ShowWindow(SW_SHOW);
  }
  if (m_pNoUpDownButton && m_pNoUpDownButton->GetSafeHwnd()) {
    m_pNoUpDownButton->MoveWindow(CRect(left1, ry, left1 + half + w1, ry + h), FALSE);
    m_pNoUpDownButton->ShowWindow(SW_SHOW);
    // The title takes two text lines plus 4 pixels, starting 2 below the radio texts. It is set
    // only with this button present, and the band is the same rectangle.
    const int textHeight = dc.GetTextExtent("國國").cy;
    m_rcStatsTitle = CRect(area.left, ry + h + 2, area.right, ry + h + 2 + 2 * textHeight + 4);
    m_rcStatsBand = m_rcStatsTitle;
  }
  if (oldFont) dc.SelectObject(oldFont);
}

void CTickBATableWnd::DrawStatsBand(CDC* pDC) {
  if (!m_rcStatsBand.IsRectEmpty()) pDC->FillSolidRect(&m_rcStatsBand, kBaStatsBand);
}

void CTickBATableWnd::DrawStatsTitle(CDC* pDC) {
  CTickModeData* mode = GetModeData();
  if (!mode || m_rcStatsTitle.IsRectEmpty()) return;
  CFontRef* font = mode->GetFont(0);
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const COLORREF oldBack = pDC->SetBkColor(kBaStatsBand);
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), 21));
  CRect rc = m_rcStatsTitle;
  // Sources 1 to 4 take the strings from 63553 on, source 3 for instance 63555.
  pDC->DrawText(win::LoadStringText(kBaFirstSourceTitle + static_cast<UINT>(m_nStatsSource - 1)),
                &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  if (oldFont) pDC->SelectObject(oldFont);
}

std::string CTickBATableWnd::MeasuredValueText(int nField, BOOL bStats, BOOL bFirst, int nBlock) {
  std::string text;
  GetValueText(nField, bStats, bFirst, FALSE, nBlock, &text);
  return text;
}

// Finds the widths of the statistics tables: the label column from one sample string, the value
// columns from their headings and the texts of their fields. It measures through GetValueText,
// which DrawValueCell uses too, so the widths suit what is drawn as long as the flags passed here
// match those of the drawing.
void CTickBATableWnd::LayoutStatsColumns(CDC* pDC, BOOL bIndex, BOOL bFiveColumns) {
  std::fill(std::begin(m_colWidth), std::end(m_colWidth), 0);
  const UINT heads[5] = {40441, 40025, 39009, 40026, 40054};
  for (int c = 0; c < (bIndex ? 5 : 4); ++c)
    m_colWidth[c] = TextWidth(pDC, 0, win::LoadStringText(heads[c]));
  // A zero fifth width makes LayoutColumns spread the space over four columns.
  if (bIndex && !bFiveColumns) m_colWidth[4] = 0;
  const int columns[3][4] = {{40, 42, 97, 115}, {41, 43, 98, 116}, {117, 118, 119, 120}};
  CStockKey* key = GetStockKey();
  const BOOL firstToo =
      bIndex ? key && key->GetTickCurrentIndex(TICK_STATS_MARKET) > 0 : m_nStatsSource <= 2;
  for (int c = 0; c < 3; ++c) {
    for (int field : columns[c]) {
      if (bIndex && (field == FIELD_TRADES || field == FIELD_TRADE_VOL || field == FIELD_TRADE_AVG))
        continue;
      auto widen = [&](const std::string& t) {
        m_colWidth[c + 1] = std::max(m_colWidth[c + 1], TextWidth(pDC, 1, t));
      };
      if (!bIndex && m_nStatsSource == 4) {
        // The longest text by byte count stands for the three blocks and is the only one measured.
        std::string longest;
        for (int block = 1; block <= 3; ++block) {
          const std::string t = MeasuredValueText(field, TRUE, FALSE, block);
          if (t.size() > longest.size()) longest = t;
        }
        widen(longest);
        continue;
      }
      const BOOL stats = !bIndex || !bFiveColumns;
      widen(MeasuredValueText(field, stats, FALSE, 0));
      if (firstToo) widen(MeasuredValueText(field, stats, TRUE, 0));
    }
  }
  // The fifth column is measured with bStats off, the only way GetValueText yields these three
  // fields.
  if (bIndex && bFiveColumns)
    for (int field : {FIELD_STATS_RISE, FIELD_STATS_FALL, FIELD_STATS_NET})
      m_colWidth[4] =
          std::max(m_colWidth[4], TextWidth(pDC, 1, MeasuredValueText(field, FALSE, FALSE, 0)));
}

// Rows 0 to 4 show the last record and rows 5 to 9 the first one, both with a heading row on top;
// source 3 has just the former. Row 7 gives k = 2, thus label 42 and the ask fields from the first
// record.
void CTickBATableWnd::DrawStatsTable(CDC* pDC, CRect table) {
  LayoutStatsColumns(pDC, FALSE, FALSE);
  int gap = 0;
  const int uniform = ba_table::LayoutColumns(m_colWidth, table.left, table.right, &gap);
  const int h = RowHeightTall(pDC);
  const int rows = m_nStatsSource == 3 ? 5 : 10;
  const int fields[4][3] = {{FIELD_BID_ORDERS, FIELD_BID_ORDER_VOL, FIELD_BID_AVG_ORDER},
                            {FIELD_ASK_ORDERS, FIELD_ASK_ORDER_VOL, FIELD_ASK_AVG_ORDER},
                            {FIELD_TRADES, FIELD_TRADE_VOL, FIELD_TRADE_AVG},
                            {FIELD_ORDER_COUNT_DIFF, FIELD_ORDER_VOL_DIFF, FIELD_AVG_ORDER_DIFF}};
  const int labels[4] = {40, 42, 97, 115};
  for (int r = 0; r < rows; ++r) {
    const int top = table.top + r * h;
    if (top + h > table.bottom) break;
    std::vector<CRect> c = ColumnRects(table, top, h, m_colWidth, 4, gap, uniform, nullptr);
    const int k = r % 5;
    if (k == 0) {
      DrawLabelCell(pDC, c[1], table, 150, 2, TRUE, FALSE);
      DrawLabelCell(pDC, c[2], table, 151, 2, TRUE, FALSE);
      DrawLabelCell(pDC, c[3], table, 152, 2, TRUE, FALSE);
      continue;
    }
    // The arrays are indexed by k - 1, as k = 0 is the heading row. From row 5 on the second-block
    // flag switches label 40 from string 39011 to 40441.
    DrawLabelCell(pDC, c[0], table, labels[k - 1], 0, TRUE, r >= 5);
    for (int col = 0; col < 3; ++col)
      DrawValueCell(pDC, c[col + 1], table, fields[k - 1][col], 2, TRUE, r >= 5, FALSE, 0);
  }
}

// Fifteen rows in three groups: rows 1 to 4 are block 1, the sum, 6 to 9 block 2 and 11 to 14
// block 3, with rows 5 and 10 as headings of the last two. It expects source 4 to be active, so
// that LayoutStatsColumns measures the three blocks.
void CTickBATableWnd::DrawStatsTableAll(CDC* pDC, CRect table) {
  LayoutStatsColumns(pDC, FALSE, FALSE);
  int gap = 0;
  const int uniform = ba_table::LayoutColumns(m_colWidth, table.left, table.right, &gap);
  const int h = RowHeightTall(pDC);
  const int indent = TextWidth(pDC, 0, "國");
  const int fields[4][3] = {{FIELD_BID_ORDERS, FIELD_BID_ORDER_VOL, FIELD_BID_AVG_ORDER},
                            {FIELD_ASK_ORDERS, FIELD_ASK_ORDER_VOL, FIELD_ASK_AVG_ORDER},
                            {FIELD_TRADES, FIELD_TRADE_VOL, FIELD_TRADE_AVG},
                            {FIELD_ORDER_COUNT_DIFF, FIELD_ORDER_VOL_DIFF, FIELD_AVG_ORDER_DIFF}};
  const int labels[4] = {40, 42, 97, 115};
  for (int r = 0; r < 15; ++r) {
    const int top = table.top + r * h;
    if (top + h > table.bottom) break;
    std::vector<CRect> c = ColumnRects(table, top, h, m_colWidth, 4, gap, uniform, nullptr);
    if (r == 0) {
      DrawLabelCell(pDC, c[1], table, 150, 2, TRUE, FALSE);
      DrawLabelCell(pDC, c[2], table, 151, 2, TRUE, FALSE);
      DrawLabelCell(pDC, c[3], table, 152, 2, TRUE, FALSE);
      continue;
    }
    if (r == 5 || r == 10) {
      DrawLabelCell(pDC, c[0], table, r == 5 ? 158 : 159, 0, TRUE, FALSE);
      continue;
    }
    // Row 12 gives block 12 / 5 + 1 = 3 and k = 2, the ask line of the third block.
    const int block = r / 5 + 1;
    const int k = r % 5;
    CRect label = c[0];
    // Labels under a block heading are indented by one character, but not past the label column's
    // right edge.
    if (block > 1) label.left = std::min(label.left + indent, label.right);
    DrawLabelCell(pDC, label, table, labels[k - 1], 0, TRUE, FALSE);
    for (int col = 0; col < 3; ++col)
      DrawValueCell(pDC, c[col + 1], table, fields[k - 1][col], 2, TRUE, FALSE, FALSE, block);
  }
}

// One flag serves three purposes: with four columns it picks the variant headings, turns bStats on
// for the cells and drops the fifth column. With five columns bStats is off, so the trade row
// shows the total volume in its first value cell and nothing in the next two.
void CTickBATableWnd::DrawIndexStats(CDC* pDC, CRect table, BOOL bFourColumns) {
  LayoutStatsColumns(pDC, TRUE, !bFourColumns);
  int gap = 0;
  const int uniform = ba_table::LayoutColumns(m_colWidth, table.left, table.right, &gap);
  const int h = RowHeightTall(pDC);
  const BOOL flags = bFourColumns;
  const int fields[4][3] = {{FIELD_BID_ORDERS, FIELD_BID_ORDER_VOL, FIELD_BID_AVG_ORDER},
                            {FIELD_ASK_ORDERS, FIELD_ASK_ORDER_VOL, FIELD_ASK_AVG_ORDER},
                            {FIELD_TRADES, FIELD_TRADE_VOL, FIELD_TRADE_AVG},
                            {FIELD_ORDER_COUNT_DIFF, FIELD_ORDER_VOL_DIFF, FIELD_AVG_ORDER_DIFF}};
  const int labels[4] = {40, 42, 97, 115};
  // The fifth column's field by row: 0 leaves the cell blank, apart from row 0, which holds the
  // heading. Only the upper block has this column, so rows 5 to 9 never index past the end.
  const int fifth[5] = {0, 122, 123, 0, 311};
  const int count = bFourColumns ? 4 : 5;
  for (int r = 0; r < 10; ++r) {
    const int top = table.top + r * h;
    if (top + h > table.bottom) break;
    std::vector<CRect> c = ColumnRects(table, top, h, m_colWidth, count, gap, uniform, nullptr);
    const int k = r % 5;
    if (k == 0) {
      DrawLabelCell(pDC, c[1], table, 150, 2, flags, FALSE);
      DrawLabelCell(pDC, c[2], table, 151, 2, flags, FALSE);
      DrawLabelCell(pDC, c[3], table, 152, 2, flags, FALSE);
    } else {
      DrawLabelCell(pDC, c[0], table, labels[k - 1], 0, flags, r >= 5);
      for (int col = 0; col < 3; ++col)
        DrawValueCell(pDC, c[col + 1], table, fields[k - 1][col], 2, flags, r >= 5, FALSE, 0);
    }
    if (!bFourColumns && r < 5) {
      if (r == 0)
        DrawLabelCell(pDC, c[4], table, 153, 2, FALSE, FALSE);
      else if (fifth[r])
        DrawValueCell(pDC, c[4], table, fifth[r], 2, FALSE, FALSE, FALSE, 0);
    }
  }
}
