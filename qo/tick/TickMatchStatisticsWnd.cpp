/*
 * Paints a table of one header row and six value rows, with a label column and three value
 * columns. OnDraw paints it for a futures symbol and a notice for others, while FillBackground
 * paints the table whatever the symbol type. Both go through DrawMatchTable, which has
 * LayoutMatchColumns fill the inherited m_colWidth before it draws the cells. GetMatchValue
 * supplies the text for measuring as well as for drawing, so a change there also moves the
 * columns.
 */
#include "qo/tick/TickMatchStatisticsWnd.h"

#include <algorithm>
#include <climits>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickBATableCells.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickMatchStatisticsWnd, CTickBATableWnd)

namespace {

constexpr UINT kMsNotFuturesText = 63563;
constexpr int kMsFuturesType = 2;
// The first label of column 0 (rows 1 to 6) and of the header row (columns 1 to 3).
constexpr int kMsFirstRowLabel = 154;
// Labels are found by adding an offset: rows 1 to 6 use ids 154 to 159 and columns 1 to 3 use 160
// to 162, so both runs must stay unbroken.
constexpr int kMsFirstHeadLabel = 160;
// Column 1 of rows 1 to 6 (row 4 is the sum of rows 5 and 6).
constexpr int kMsVolumeFields[CTickMatchStatisticsWnd::kRows] = {
    0, FIELD_TOTAL_VOLUME, FIELD_FUNDS_VOLUME, FIELD_STOCKS_VOLUME, 0, FIELD_ETF_VOLUME,
    FIELD_WARRANT_VOLUME};
// Entry i belongs to table column i + 1. The key picks the value in GetMatchValue and is also the
// string id measured for the title width.
constexpr UINT kMsColumns[3] = {CTickMatchStatisticsWnd::kVolumeColumn,
                                CTickMatchStatisticsWnd::kTradesColumn,
                                CTickMatchStatisticsWnd::kTradeVolColumn};

}  // namespace

CTickMatchStatisticsWnd::CTickMatchStatisticsWnd() {
  m_bNoUpDown = FALSE;
  m_nWindowKind = 2;
}

int CTickMatchStatisticsWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The table's scroll bar and brush, without the detail table's buttons.
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  return CreateTableBase() ? 0 : -1;
}

void CTickMatchStatisticsWnd::OnDraw(CDC* pDC) {
  if (!pDC || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC))) return;
  CStockKey* key = GetStockKey();
  if (!key) return;
  CRect client;
  GetClientRect(&client);
  // Without a buffer the same calls paint straight into the window and the copy at the end is
  // skipped.
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* target = buffer ? buffer : pDC;
  CRect clip;
  pDC->GetClipBox(&clip);
  if (clip.IsRectEmpty()) clip = client;
  target->FillSolidRect(&clip, GetSchemeColor(GetScheme(), 20));
  if (GetPaneHost()) {
    CRect table = client;
    table.DeflateRect(1, 1);
    // The table keeps a one-pixel margin: a 200 by 100 client gives (1,1)-(199,99). If the clip
    // box touches nothing but that margin, the background fill is enough.
    if (!(table & clip).IsRectEmpty()) {
      if (key->GetSymbolType() == kMsFuturesType)
        DrawMatchTable(target, table);
      else
        DrawNotFuturesNotice(target, table);
    }
  }
  if (buffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                SRCCOPY);
}

void CTickMatchStatisticsWnd::FillBackground(CDC* pDC, int /*nOffsetFactor*/) {
  if (!pDC || !GetSafeHwnd() || !GetScheme() || !GetPaneHost() || !GetStockKey()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), 20));
  // Printed, the table stands for any symbol: its cells read "--" where a future's lists are.
  DrawMatchTable(pDC, client);
}

void CTickMatchStatisticsWnd::DrawNotFuturesNotice(CDC* pDC, const CRect& rc) {
  if (!pDC || !GetScheme() || rc.IsRectEmpty()) return;
  pDC->FillSolidRect(&rc, GetSchemeColor(GetScheme(), 20));
  CTickModeData* mode = GetModeData();
  if (!mode) return;
  DrawSlotText(pDC, 0, win::LoadStringText(kMsNotFuturesText), rc, DT_CENTER, 21);
}

int CTickMatchStatisticsWnd::GetMatchValue(UINT nColumnKey, int nRow, std::string* pText) {
  *pText = "--";
  CStockKey* key = GetStockKey();
  // Row 0 is the header and has no value. Refusing it here also keeps its 0 entry in
  // kMsVolumeFields from being used as a field.
  if (!key || nRow < 1 || nRow >= kRows) return FIELD_NO_VALUE;
  if (nColumnKey == kVolumeColumn) {
    int v = FIELD_NO_VALUE;
    int kind = kMsVolumeFields[nRow];
    if (nRow == 4) {
      std::string part;
      const int etf = key->GetFieldString(FIELD_ETF_VOLUME, part);
      const int warrant = key->GetFieldString(FIELD_WARRANT_VOLUME, part);
      // With 300 and 200 the row shows the sum 500. If one part is missing, adding its marker
      // would give a meaningless number, so the row stays "--"; the parts write to their own
      // string and leave that text alone.
      if (etf == FIELD_NO_VALUE || warrant == FIELD_NO_VALUE) return FIELD_NO_VALUE;
      v = etf + warrant;
      // The sum reads as the parts do.
      kind = FIELD_ETF_VOLUME;
    } else {
      v = key->GetFieldString(kind, *pText);
      // On these rows a missing volume and a zero one both return 0; the text, "--" or "0", tells
      // them apart.
      if (v == FIELD_NO_VALUE) {
        *pText = "--";
        return 0;
      }
    }
    if (v == 0) {
      *pText = "0";
      return 0;
    }
    std::string id;
    key->GetID(id);
    *pText = std::to_string(v);
    FormatFieldNumber(id, key->GetSymbolType(), key->GetSubType(), pText, v, kind,
                      key->GetField(FIELD_PREV_VOLUME), key->GetField(FIELD_LOT_SIZE), nullptr,
                      FALSE);
    return v;
  }
  if (nColumnKey != kTradesColumn && nColumnKey != kTradeVolColumn) return FIELD_NO_VALUE;
  const int field = nColumnKey == kTradesColumn ? FIELD_TRADES : FIELD_TRADE_VOL;
  if (nRow <= 3) {
    // GetStatsValue gets no row argument, so the row (1 to 3) is put in m_nStatsSource before the
    // call. The member keeps that value afterwards.
    m_nStatsSource = nRow;
    return GetStatsValue(field, pText, FALSE);
  }
  // Rows 4, 5 and 6 are passed as 1, 2 and 3.
  return GetDualStatsValue(field, pText, nRow - 3);
}

int CTickMatchStatisticsWnd::MeasureMatchColumn(CDC* pDC, UINT nColumnKey) {
  int widest = 0;
  std::string text;
  // Rows 5 and 6 are not measured: a long value there is cut by the cell's ellipsis.
  for (int row = 1; row <= 4; ++row) {
    GetMatchValue(nColumnKey, row, &text);
    widest = std::max(widest, TextWidth(pDC, 1, text));
  }
  return widest;
}

void CTickMatchStatisticsWnd::LayoutMatchColumns(CDC* pDC) {
  m_colWidth[0] = TextWidth(pDC, 0, "國國國國國");
  for (int c = 0; c < 3; ++c)
    m_colWidth[c + 1] = std::max(TextWidth(pDC, 0, win::LoadStringText(kMsColumns[c])),
                                 MeasureMatchColumn(pDC, kMsColumns[c]));
  m_colWidth[4] = 0;
}

void CTickMatchStatisticsWnd::DrawMatchTable(CDC* pDC, const CRect& table) {
  if (!pDC || !GetModeData() || !GetStockKey()) return;
  const int indent = TextWidth(pDC, 0, "國");
  LayoutMatchColumns(pDC);
  int gap = 0;
  const int uniform = ba_table::LayoutColumns(m_colWidth, table.left, table.right, &gap);
  const int h = RowHeightTall(pDC);
  for (int r = 0; r < kRows; ++r) {
    const int top = table.top + r * h;
    // A row that does not fit whole is left out with those below it: with 20-pixel rows and a
    // height of 130, rows 0 to 5 end at 120 and row 6 is dropped.
    if (top + h > table.bottom) break;
    std::vector<CRect> c = ColumnRects(table, top, h, m_colWidth, 4, gap, uniform, nullptr);
    if (r == 0) {
      for (int col = 1; col <= 3; ++col)
        DrawLabelCell(pDC, c[col], table, kMsFirstHeadLabel + col - 1, 2, TRUE, FALSE);
      continue;
    }
    CRect label = c[0];
    // Rows 5 and 6 are the parts of row 4, so they are indented by one character. The minimum
    // keeps a narrow label from turning inside out.
    if (r >= 5) label.left = std::min(label.left + indent, label.right);
    DrawLabelCell(pDC, label, table, kMsFirstRowLabel + r - 1, 0, TRUE, FALSE);
    for (int col = 1; col <= 3; ++col) DrawMatchCell(pDC, c[col], table, kMsColumns[col - 1], r, 2);
  }
}

void CTickMatchStatisticsWnd::DrawMatchCell(CDC* pDC, CRect cell, const CRect& table,
                                            UINT nColumnKey, int nRow, int nAlign) {
  CColorScheme* scheme = GetScheme();
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(scheme, 20));
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(scheme, 21));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  std::string text = "--";
  CFont* oldFont = nullptr;
  CTickModeData* mode = GetModeData();
  if (GetStockKey() && mode) {
    CFontRef* font = mode->GetFont(1);
    if (font && font->GetFont()) oldFont = pDC->SelectObject(font->GetFont());
    GetMatchValue(nColumnKey, nRow, &text);
    pDC->SetTextColor(GetSchemeColor(scheme, 27));
  }
  // The cell and the text are both passed by pointer, so this comes before DrawText uses them. The
  // cell is this method's own copy, and the caller's rectangle does not change.
  PlaceCellText(pDC, &cell, table, nAlign, TRUE, &text);
  pDC->DrawText(text, &cell,
                (nAlign == 2 ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  // The font belongs to the mode data, so it must not stay selected in the DC. A null oldFont
  // means no font was selected above.
  if (oldFont) pDC->SelectObject(oldFont);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
}
