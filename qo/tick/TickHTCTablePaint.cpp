// CTickHTCTableWnd: column titles, width measurement, cell texts and painting.
#include <algorithm>
#include <numeric>

#include "feed/Fields.h"
#include "qo/base/AppHost.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockMgrService.h"
#include "qo/pane/NumberText.h"
#include "qo/pane/PaneShared.h"
#include "qo/tick/TickHTCTableWnd.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOIconButton.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

// String resource ids. kHtcNoFit replaces a text in a cell too narrow even for an ellipsis, and
// kHtcNoPrice stands for a value that is absent or belongs to an unknown code.
constexpr UINT kHtcNoFit = 39113;
constexpr UINT kHtcNoPrice = 39118;
constexpr UINT kHtcNotice = 40144;
constexpr UINT kHtcBuy = 40240;
constexpr UINT kHtcSell = 40241;
constexpr UINT kHtcTitleDate = 41110;
constexpr int kHtcNameTable = SYMQ_NAME;  // table 2: the code's name
constexpr int kHtcIdTable = SYMQ_ID;      // table 1: the code is known
// DrawText honours DT_VCENTER only together with DT_SINGLELINE, and DT_END_ELLIPSIS does the
// shortening that FitCellText leaves to it.
constexpr UINT kHtcSingleLine = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

struct HtcTitle {
  int field;
  UINT id;
};
constexpr HtcTitle kHtcTitles[] = {
    {FIELD_SYMBOL_ID, 39016},  {FIELD_TIME, 38994},        {FIELD_BEST_BID, 41106},
    {FIELD_BEST_ASK, 41108},   {FIELD_TICK_VOLUME, 40123}, {FIELD_BROKER_SIDE, 40121},
    {FIELD_BID_TOTAL, 41107},  {FIELD_ASK_TOTAL, 41109}};
constexpr UINT kHtcPriceTitleSnapshot = 40122;
constexpr UINT kHtcPriceTitleGrowing = 40124;

bool HtcIsPriceField(int f) {
  return f == FIELD_LAST_PRICE || f == FIELD_BEST_BID || f == FIELD_BEST_ASK;
}
bool HtcIsVolumeField(int f) {
  return f == FIELD_TICK_VOLUME || f == FIELD_BID_TOTAL || f == FIELD_ASK_TOTAL;
}

UINT HtcAlign(int nField) {
  if (nField == FIELD_SYMBOL_ID || nField == FIELD_TIME) return DT_LEFT;
  return nField == FIELD_BROKER_SIDE ? DT_CENTER : DT_RIGHT;
}

}  // namespace

std::string CTickHTCTableWnd::GetColumnTitle(int nField) const {
  if (nField == FIELD_LAST_PRICE) {
    const int type = GetHTType();
    return win::LoadStringText(type == 1 || type == 3 ? kHtcPriceTitleSnapshot
                                                      : kHtcPriceTitleGrowing);
  }
  for (const HtcTitle& t : kHtcTitles)
    if (t.field == nField) return win::LoadStringText(t.id);
  return std::string();
}

// ---- Cell texts ----

std::string CTickHTCTableWnd::CodeText(int nRow) const {
  CStockKey* key = GetStockKey();
  int kind = 0;
  std::string code;
  if (!key || !GetTickKind(kind) || nRow < 0 || nRow >= static_cast<int>(m_aryRowEntry.size()))
    return code;
  key->GetTickFieldString(kind, m_aryRowEntry[static_cast<size_t>(nRow)].nTickIndex,
                          FIELD_SYMBOL_ID, code);
  return code;
}

// A true result also proves that the service exists and the code is not empty. PriceText relies on
// this when it uses its own service pointer.
bool CTickHTCTableWnd::IsKnownCode(int nRow) const {
  IStockMgrService* service = pane::shared::Service();
  const std::string code = CodeText(nRow);
  std::string id;
  return service && !code.empty() &&
         service->LookUpSymbolGetString(kHtcIdTable, code, std::string(), id) && !id.empty();
}

// The row must lie within m_aryRowEntry, since it is used here directly as an index; CellText has
// tested it before calling.
std::string CTickHTCTableWnd::PriceText(int nRow, int nField) const {
  CStockKey* key = GetStockKey();
  int kind = 0;
  if (!key || !GetTickKind(kind)) return win::LoadStringText(kHtcNoPrice);
  const int32_t price =
      key->GetTickField(kind, m_aryRowEntry[static_cast<size_t>(nRow)].nTickIndex, nField);
  IStockMgrService* service = pane::shared::Service();
  int decimals = 0;
  // The order of these tests matters: IsKnownCode has to succeed before service is dereferenced. A
  // zero price counts as no price and shows the placeholder.
  if (price == 0 || price == FIELD_NO_VALUE || !IsKnownCode(nRow) ||
      !service->LookUpSymbolGetInt(SYMQ_DECIMALS, CodeText(nRow), std::string(), decimals))
    return win::LoadStringText(kHtcNoPrice);
  // The instrument's own decimals; its price step does not change how many are shown.
  std::string text;
  FormatNumberText(price, 10, decimals, decimals, text);
  return text;
}

std::string CTickHTCTableWnd::CellText(int nRow, int nField, int* pSlot) const {
  // The colour slot is set before any return, so even an empty text has one: 27 by default, 28 for
  // a buy and 29 for a sell.
  if (pSlot) *pSlot = 27;
  CStockKey* key = GetStockKey();
  int kind = 0;
  if (!key || !GetTickKind(kind) || nRow < 0 || nRow >= static_cast<int>(m_aryRowEntry.size()))
    return std::string();
  const int index = m_aryRowEntry[static_cast<size_t>(nRow)].nTickIndex;
  std::string text;
  const int32_t value = key->GetTickFieldString(kind, index, nField, text);
  if (nField == FIELD_SYMBOL_ID) {
    std::string name;
    IStockMgrService* service = pane::shared::Service();
    if (service && !text.empty() &&
        service->LookUpSymbolGetString(kHtcNameTable, text, std::string(), name))
      text = name;
    return text;
  }
  if (nField == FIELD_TIME) return text;
  if (HtcIsPriceField(nField)) return PriceText(nRow, nField);
  // Codes and times have returned by now and prices make their own check, so this withholds what
  // remains, such as volumes and sides, for an unknown code.
  if (!IsKnownCode(nRow)) return win::LoadStringText(kHtcNoPrice);
  if (HtcIsVolumeField(nField)) {
    std::string id;
    key->GetID(id);
    FormatQuoteValue(id, key->GetSymbolType(), key->GetSubType(), text, static_cast<double>(value),
                     nField, key->GetField(FIELD_PREV_VOLUME), key->GetField(FIELD_LOT_SIZE),
                     nullptr, 0);
    return text;
  }
  // A side text other than 0 or 1 falls through and is shown as it came, in slot 27.
  if (nField == FIELD_BROKER_SIDE) {
    if (text == "0") {
      if (pSlot) *pSlot = 28;
      return win::LoadStringText(kHtcBuy);
    }
    if (text == "1") {
      if (pSlot) *pSlot = 29;
      return win::LoadStringText(kHtcSell);
    }
  }
  return text;
}

// ---- Widths ----

bool CTickHTCTableWnd::UpdateColumnWidths() {
  const int n = GetColumnCount();
  CStockKey* key = GetStockKey();
  // Ruling out zero columns here protects the division by n below.
  if (n <= 0 || !key || !GetSafeHwnd()) return false;
  CClientDC dc(this);
  // Each column gets at least an equal share of the row area: 400 pixels over 5 columns make 80,
  // so a 60-pixel title still counts as 80.
  const int least = m_rcRows.Width() / n;
  std::vector<int> titles(m_aryColWidth.size(), 0), cells(m_aryColWidth.size(), 0);
  bool titleFlag = false, cellFlag = false;
  for (int c = 0; c < n; ++c) {
    const size_t i = static_cast<size_t>(c);
    titles[i] = std::max(CalcTextWidth(&dc, 0, GetColumnTitle(GetColumnField(c)), FALSE), least);
    if (titles[i] != m_aryColWidth[i]) titleFlag = true;
  }
  // The range may run downwards, and -1 means that no row is visible; then the cell widths stay 0
  // and cellFlag stays false.
  int first = -1, last = -1;
  GetVisibleRowRange(NeedsScrollBar(), first, last);
  int kind = 0;
  if (first >= 0 && last >= 0 && GetTickKind(kind)) {
    const int lo = std::min(first, last), hi = std::max(first, last);
    for (int c = 0; c < n; ++c) {
      const size_t i = static_cast<size_t>(c);
      const int field = GetColumnField(c);
      int widest = 0;
      // Only visible rows are measured, so scrolling to a longer text can change the result.
      for (int r = lo; r <= hi; ++r) {
        std::string text;
        // Names and, except for symbol type 6, tick volumes are measured as CellText formats them.
        // The other columns are measured by the key's own text.
        if (field == FIELD_SYMBOL_ID || (field == FIELD_TICK_VOLUME && key->GetSymbolType() != 6))
          text = CellText(r, field, nullptr);
        else
          key->GetTickFieldString(kind, m_aryRowEntry[static_cast<size_t>(r)].nTickIndex, field,
                                  text);
        widest = std::max(widest, CalcTextWidth(&dc, field == FIELD_SYMBOL_ID ? 0 : 1, text, TRUE));
      }
      cells[i] = std::max(widest, least);
      if (cells[i] != m_aryColWidth[i]) cellFlag = true;
    }
  }
  return ht_table::MergeWidths(m_aryColWidth, titles, titleFlag, cells, cellFlag);
}

// k is a position on the screen, counted from the top of the row area, not a list row; a negative
// k asks for the header cell. With widths 60, 80, 80 and a gap of 10, column 2 starts 2 * 10 + 60
// + 80 = 160 pixels after the centred left edge, and k = 3 at a row height of 18 starts 54 pixels
// down.
CRect CTickHTCTableWnd::GetCellRect(int nCol, int k) const {
  const int n = GetColumnCount();
  if (nCol < 0 || nCol >= n) return CRect(0, 0, 0, 0);
  const int gap = GetColumnGap();
  const int sum = std::accumulate(m_aryColWidth.begin(), m_aryColWidth.begin() + n, 0);
  const CRect& area = k < 0 ? m_rcHeader : m_rcRows;
  int left = area.left + ht_table::CenterShift(area.Width(), sum, n, gap) + nCol * gap;
  for (int i = 0; i < nCol; ++i) left += m_aryColWidth[static_cast<size_t>(i)];
  const int top = k < 0 ? area.top : area.top + k * m_nRowHeight;
  const int height = k < 0 ? m_nHeaderHeight : m_nRowHeight;
  return CRect(left, top, left + m_aryColWidth[static_cast<size_t>(nCol)], top + height);
}

// Extents depend on the font selected in pDC, so the caller selects it first. For digits, with
// "9..." 30 pixels wide, a 120-pixel text stays in an 80-pixel cell and is replaced in a 20-pixel
// one. A text narrower than the sample is replaced as soon as it does not fit, because least is
// then its own width.
bool CTickHTCTableWnd::FitCellText(CDC* pDC, std::string& text, const CRect& cell, BOOL bDigits) {
  if (!pDC || text.empty()) return false;
  const int extent = pDC->GetTextExtent(text).cx;
  if (extent <= cell.Width()) return true;
  const int least = std::min(pDC->GetTextExtent(bDigits ? "9..." : "國...").cx, extent);
  if (cell.Width() < least) {
    text = win::LoadStringText(kHtcNoFit);
    return false;
  }
  return true;  // the ellipsis of DrawText shortens it
}

// ---- Painting ----

void CTickHTCTableWnd::DrawNotice(CDC* pDC) {
  // The button is a child window and would stay visible over the notice.
  if (m_pBtnOrder && m_pBtnOrder->GetSafeHwnd()) m_pBtnOrder->ShowWindow(SW_HIDE);
  DrawNoticeText(pDC, win::LoadStringText(kHtcNotice));
}

void CTickHTCTableWnd::OnDraw(CDC* pDC) {
  if (!pDC) return;
  const CAppHost* app = GetAppHost();
  // While IsEditSystemPage holds, the table is drawn even without mode data or a list type, so the
  // title, header and row methods test for null mode data themselves.
  if ((!app || !app->IsEditSystemPage()) && (!GetModeData() || GetHTType() == 0)) {
    DrawNotice(pDC);
    return;
  }
  CRect client;
  GetClientRect(&client);
  DrawContent(pDC, client);
}

// Lists rows from the top of the screen down, following the range in either direction and stopping
// at the visible count. From 9 to 5 with 4 visible rows gives 9, 8, 7, 6. An entry's index is the
// k that GetCellRect expects.
std::vector<int> CTickHTCTableWnd::DrawnRows() const {
  std::vector<int> rows;
  int first = -1, last = -1;
  GetVisibleRowRange(NeedsScrollBar(), first, last);
  if (first < 0 || last < 0) return rows;
  const int step = first <= last ? 1 : -1;
  const int visible = GetVisibleRowCount();
  for (int r = first;; r += step) {
    if (static_cast<int>(rows.size()) >= visible) break;
    rows.push_back(r);
    if (r == last) break;
  }
  return rows;
}

void CTickHTCTableWnd::DrawContent(CDC* pDC, const CRect& rect) {
  if (!pDC) return;
  pDC->FillSolidRect(&rect, GetSchemeColor(GetScheme(), 20));
  if (!GetPaneHost()) return;
  if ((rect & m_rcContent).IsRectEmpty()) return;
  if (GetHTType() == 1) DrawTitleLine(pDC, rect);
  if (ht_table::IsGrowingHTType(GetHTType())) {
    int first = -1, last = -1;
    GetVisibleRowRange(NeedsScrollBar(), first, last);
    // The range can be descending, so it is sorted first, and its end is passed as one past the
    // last row.
    if (first >= 0 && last >= 0) ScanMarker(std::min(first, last), std::max(first, last) + 1);
  }
  DrawHeader(pDC);
  DrawRows(pDC, rect);
  if (GetSafeHwnd()) ValidateRect(&m_rcContent);
}

void CTickHTCTableWnd::DrawTitleLine(CDC* pDC, const CRect& rect) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode) return;
  const int ymd = key->GetField(FIELD_TICK_DATE);
  std::string when;
  key->GetFieldString(FIELD_TIME, when);
  // A list whose date has not arrived yet is titled without one.
  std::string text = win::LoadStringText(kHtcTitleDate);
  // 20231105 becomes 2023/11/5: the divisions cut out year, month and day, and no leading zeros
  // are added.
  if (ymd != FIELD_NO_VALUE && ymd > 0)
    text += std::to_string(ymd / 10000) + "/" + std::to_string(ymd / 100 % 100) + "/" +
            std::to_string(ymd % 100);
  text += " " + when;
  CRect band(rect.left, rect.top, rect.right, m_rcContent.top);
  band.left += 2;
  band.top += 2;
  CFontRef* font = mode->GetSmallerFont(0);
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), 21));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(text, &band, DT_LEFT | kHtcSingleLine);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  if (old) pDC->SelectObject(old);
}

void CTickHTCTableWnd::DrawHeader(CDC* pDC) {
  CTickModeData* mode = GetModeData();
  if (!mode) return;
  pDC->FillSolidRect(&m_rcHeader, GetSchemeColor(GetScheme(), 20));
  CFontRef* font = mode->GetFont(0);
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), 92));
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(GetScheme(), 20));
  for (int c = 0; c < GetColumnCount(); ++c) {
    CRect cell = GetCellRect(c, -1);
    cell.right = std::min(cell.right, m_rcHeader.right);
    if (cell.right <= cell.left) continue;
    const int field = GetColumnField(c);
    std::string title = GetColumnTitle(field);
    FitCellText(pDC, title, cell, FALSE);
    pDC->DrawText(title, &cell, HtcAlign(field) | kHtcSingleLine);
  }
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
  if (old) pDC->SelectObject(old);
}

// Neighbouring rows with the same flag form one framed block. Flags true, true, false at a row
// height of 18 give one block from 0 to 36 and another from 36 to 54 below the top of the rows.
// The flags follow screen order, as drawn does, so a run's numbers are screen positions.
void CTickHTCTableWnd::DrawBands(CDC* pDC, const std::vector<int>& drawn) {
  const int n = GetColumnCount();
  if (n <= 0) return;
  std::vector<bool> flags;
  for (int r : drawn) flags.push_back(m_aryRowEntry[static_cast<size_t>(r)].bBand);
  // The block reaches one pixel past the outer columns on each side, which keeps its frame clear
  // of the cells.
  const int left = GetCellRect(0, 0).left - 1;
  const int right = GetCellRect(n - 1, 0).right + 1;
  for (const ht_table::BandRun& run : ht_table::BandRuns(flags)) {
    CRect block(left, m_rcRows.top + run.nFirst * m_nRowHeight, right,
                m_rcRows.top + (run.nLast + 1) * m_nRowHeight);
    pDC->FillSolidRect(&block, GetSchemeColor(GetScheme(), run.bBand ? 124 : 125));
    CBrush border(GetSchemeColor(GetScheme(), run.bBand ? 126 : 127));
    pDC->FrameRect(&block, &border);
  }
}

void CTickHTCTableWnd::DrawRows(CDC* pDC, const CRect& clip) {
  CTickModeData* mode = GetModeData();
  if (!mode || !GetStockKey() || (clip & m_rcRows).IsRectEmpty()) return;
  const std::vector<int> drawn = DrawnRows();
  const int type = GetHTType();
  const bool banded = type == 3 || type == 4;
  if (banded) DrawBands(pDC, drawn);
  for (int k = 0; k < static_cast<int>(drawn.size()); ++k) {
    const int r = drawn[static_cast<size_t>(k)];
    const int back = banded ? (m_aryRowEntry[static_cast<size_t>(r)].bBand ? 124 : 125) : 20;
    for (int c = 0; c < GetColumnCount(); ++c) {
      CRect cell = GetCellRect(c, k);
      // One pixel less at top and bottom keeps the text off the band's frame.
      cell.DeflateRect(0, 1);
      cell.right = std::min(cell.right, m_rcRows.right);
      if (cell.right <= cell.left || (cell & clip).IsRectEmpty()) continue;
      DrawCell(pDC, cell, r, GetColumnField(c), back);
    }
  }
}

void CTickHTCTableWnd::DrawCell(CDC* pDC, const CRect& cell, int nRow, int nField, int nBackSlot) {
  // DrawRows has already checked that mode data exists, so it is used here without a test.
  CTickModeData* mode = GetModeData();
  const bool textFont = nField == FIELD_SYMBOL_ID || nField == FIELD_BROKER_SIDE;
  CFontRef* font = mode->GetSmallerFont(textFont ? 0 : 1);
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  int slot = 27;
  std::string text = CellText(nRow, nField, &slot);
  const COLORREF back = GetSchemeColor(GetScheme(), nBackSlot);
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), slot));
  const COLORREF oldBack = pDC->SetBkColor(back);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CRect rc = cell;
  const bool marked = GetHTType() == 4 && m_bShowMarker && HtcIsPriceField(nField);
  int markWidth = 0;
  // Every price cell gives up room for the mark, whether its row has one or not, so the prices
  // stay aligned. In an 80-pixel cell with M 10 and a blank 4 wide, the price gets 66 and the mark
  // the last 10.
  if (marked) {
    markWidth = pDC->GetTextExtent("M").cx;
    rc.right -= markWidth + pDC->GetTextExtent(" ").cx;
  }
  FitCellText(pDC, text, rc, textFont ? FALSE : TRUE);
  pDC->DrawText(text, &rc, HtcAlign(nField) | kHtcSingleLine);
  if (marked) {
    int kind = 0;
    std::string mark;
    CStockKey* key = GetStockKey();
    if (key && GetTickKind(kind))
      key->GetTickFieldString(kind, m_aryRowEntry[static_cast<size_t>(nRow)].nTickIndex,
                              FIELD_EXPRICE_KIND, mark);
    // A mark is drawn only beside a price, not beside the placeholder.
    if (!mark.empty() && text != win::LoadStringText(kHtcNoPrice)) {
      CRect markCell(cell.right - markWidth, cell.top, cell.right, cell.bottom);
      pDC->SetTextColor(GetSchemeColor(GetScheme(), 21));
      pDC->DrawText(mark, &markCell, DT_RIGHT | kHtcSingleLine);
    }
  }
  pDC->SetBkMode(oldMode);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
  if (old) pDC->SelectObject(old);
}

void CTickHTCTableWnd::PrintToDC(CDC* pDC, int nOffsetFactor) {
  if (!pDC || !GetSafeHwnd()) return;
  const CAppHost* app = GetAppHost();
  if ((!app || !app->IsEditSystemPage()) && (!GetModeData() || GetHTType() == 0)) {
    DrawNotice(pDC);
    return;
  }
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), 20));
  if (GetPaneHost()) {
    DrawHeader(pDC);
    DrawRows(pDC, client);
  }
  // The controls are child windows that draw themselves, so the origin is moved to each one's
  // corner, scaled by nOffsetFactor, and restored afterwards.
  auto print = [&](CWnd* control, bool bar) {
    if (!control || !control->GetSafeHwnd()) return;
    CRect rc;
    control->GetWindowRect(&rc);
    if (rc.IsRectEmpty()) return;
    ScreenToClient(&rc);
    const int x = bar ? std::max(rc.left, rc.right - kBarWidth) : rc.left;
    const CPoint old = pDC->OffsetViewportOrg(nOffsetFactor * x, nOffsetFactor * rc.top);
    if (bar)
      m_pSbVert->Printing(pDC);
    else
      m_pBtnOrder->Printing(pDC);
    // Without this, the second control would be placed relative to the first.
    pDC->SetViewportOrg(old);
  };
  if (ht_table::IsGrowingHTType(GetHTType())) print(m_pBtnOrder.get(), false);
  if (GetVisibleRowCount() >= 1 && NeedsScrollBar()) print(m_pSbVert.get(), true);
}
