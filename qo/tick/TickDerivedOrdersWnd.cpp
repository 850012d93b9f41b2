/*
 * Paints a header and one row of bid and ask values, reading the cell values from the stock key at
 * each draw. RefreshContext sets the mode and the column count from the symbol type, and measuring
 * and drawing both depend on them, so OnActivate runs it before anything is measured. Column
 * widths live in m_nWidths, grow with the texts and shrink only through ResetWidths. A quote
 * notice that matches the symbol widens the columns where needed and asks for a redraw; OnDraw and
 * PrintToDC then share DrawTable.
 */
#include "qo/tick/TickDerivedOrdersWnd.h"

#include <algorithm>
#include <strings.h>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/ScrollKeys.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickDerivedOrdersWnd, CTickChildWnd)

namespace {

constexpr int kDoSlotBack = 20;
constexpr int kDoSlotFlat = 27;
constexpr int kDoSlotRise = 28;
constexpr int kDoSlotFall = 29;
constexpr int kDoSlotUpperBack = 31;
constexpr int kDoSlotLowerBack = 33;
constexpr int kDoSlotUpperText = 347;
constexpr int kDoSlotLowerText = 348;
constexpr int kDoSlotHeader = 92;
constexpr UINT kDoTooNarrowText = 39113;
constexpr int kDoTradeList = 1;

// Columns of mode 1 in display order, with their header strings: the bid side's volume and
// price, then the ask side's price and volume.
struct DerivedColumn {
  int field;
  UINT header;
};
constexpr DerivedColumn kDoColumns[] = {
    {FIELD_BID_DEPTH_VOLUME, 39132},
    {FIELD_DERIVED_BID_PRICE, 39133},
    {FIELD_DERIVED_ASK_PRICE, 39134},
    {FIELD_ASK_DEPTH_VOLUME, 39135},
};
// This count must not exceed kMaxColumns, the size of m_nWidths, which is indexed by column.
constexpr int kDoColumnCount = static_cast<int>(sizeof kDoColumns / sizeof kDoColumns[0]);

bool IsDoPriceField(int nField) {
  return nField == FIELD_DERIVED_BID_PRICE || nField == FIELD_DERIVED_ASK_PRICE;
}
bool IsDoVolumeField(int nField) {
  return nField == FIELD_BID_DEPTH_VOLUME || nField == FIELD_ASK_DEPTH_VOLUME;
}
// Zero counts as missing just like FIELD_NO_VALUE, so a price of 0 shows as "--" and gets no rise
// or fall colour.
bool IsDoMissing(int nValue) { return nValue == 0 || nValue == FIELD_NO_VALUE; }

}  // namespace

CTickDerivedOrdersWnd::CTickDerivedOrdersWnd() = default;

CTickDerivedOrdersWnd::~CTickDerivedOrdersWnd() {
  // The window is destroyed while its C++ object still exists; only then is the object freed.
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->DestroyWindow();
  m_pScrollBar.reset();
}

BOOL CTickDerivedOrdersWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps this window's painting from drawing over the scroll bar, which is a child window.
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

int CTickDerivedOrdersWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The colour table comes first because its style is an argument of the scroll bar's creation.
  m_pColors = GetFrameColorTable();
  m_nScrollStyle = m_pColors ? m_pColors->GetStyle() : 0;
  auto bar = std::make_unique<CFlatScrollbar>();
  // The bar starts with an empty rectangle. If it can't be created, -1 makes the creation of this
  // window fail too, and m_pScrollBar stays null.
  if (!bar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, kScrollBarId, 1,
                   m_nScrollStyle))
    return -1;
  m_pScrollBar = std::move(bar);
  return 0;
}

// ---- Rules ----

int CTickDerivedOrdersWnd::ColumnField(int nMode, int nColumn) {
  // A mode other than 1 or a column out of range gives field 0, which has no header text.
  if (nMode != 1 || nColumn < 0 || nColumn >= kDoColumnCount) return 0;
  return kDoColumns[nColumn].field;
}

// With reference 1000, upper limit 1100 and lower limit 900, a price of 1100 gets the upper limit
// pair, 1050 the rise colour, 1000 the flat one and 950 the fall colour on the normal background.
CTickDerivedOrdersWnd::CellSlots CTickDerivedOrdersWnd::CellColorSlots(int nField, int nValue,
                                                                       int nReference, int nUpper,
                                                                       int nLower) {
  CellSlots slots;
  if (!IsDoPriceField(nField)) return slots;
  // This test must precede the limit tests: a missing price would otherwise equal a missing limit
  // and be painted as a limit price.
  if (IsDoMissing(nValue) || nReference <= 0) return slots;
  // The limits are tested before rise and fall, since a price at a limit normally also lies above
  // or below the reference.
  if (nValue == nUpper) return {kDoSlotUpperText, kDoSlotUpperBack};
  if (nValue == nLower) return {kDoSlotLowerText, kDoSlotLowerBack};
  slots.text = nValue > nReference ? kDoSlotRise : nValue < nReference ? kDoSlotFall : kDoSlotFlat;
  return slots;
}

CTickDerivedOrdersWnd::ColumnGap CTickDerivedOrdersWnd::ColumnGapFor(int nWidth, const int* pWidths,
                                                                     int nCount) {
  ColumnGap out;
  if (nCount <= 0) return out;
  int sum = 0;
  for (int i = 0; i < nCount; ++i) sum += pWidths[i];
  const int gaps = nCount - 1;
  // With widths summing to 180 in four columns, a width of 300 gives (300 - 180) / 3 = 40. A width
  // of 500 gives 106, cut to 70, and a width of 150 gives -10, raised to 10, so the table runs
  // past the right edge. A single column has no gaps and must not divide by zero.
  out.gap = gaps > 0 ? std::clamp((nWidth - sum) / gaps, kMinGap, kMaxGap) : kMinGap;
  // Space the gaps can't take is split between both sides: at width 500 the table needs 180 + 210
  // = 390, so it shifts by 55.
  if (sum + out.gap * gaps < nWidth) out.shift = (nWidth - out.gap * gaps - sum) / 2;
  return out;
}

// ---- State ----

void CTickDerivedOrdersWnd::RefreshContext() {
  m_pModeData = GetModeData();
  CStockKey* key = GetStockKey();
  // Without a key the earlier mode and column count stay in force.
  if (!key) return;
  m_nMode = GetMode(key->GetSymbolType());
  // With no columns Remeasure does nothing and the drawing loops are skipped, which leaves the
  // table empty.
  m_nColumnCount = m_nMode == 1 ? kDoColumnCount : 0;
}

BOOL CTickDerivedOrdersWnd::IsNoticeForSymbol(int nType, const std::string& id) {
  // This is a range test, so it relies on the numeric order of the notice types between these two.
  if (nType < MVS_Sunrise || nType > MVS_SymbolTickListChange) return FALSE;
  CStockKey* key = GetStockKey();
  if (!key || id.empty()) return FALSE;
  std::string own, readId;
  key->GetID(own);
  key->GetReadID(readId);
  // The notice may carry either the key's own id or its read id. Case is ignored, and an empty
  // read id is not compared.
  return strcasecmp(id.c_str(), own.c_str()) == 0 ||
         (!readId.empty() && strcasecmp(id.c_str(), readId.c_str()) == 0);
}

// Measuring only ever widens a column, so widths of a former symbol or font stay until they are
// cleared here.
void CTickDerivedOrdersWnd::ResetWidths() { std::fill(m_nWidths, m_nWidths + kMaxColumns, 0); }

// The result tells whether anything was measured, not whether a width changed.
BOOL CTickDerivedOrdersWnd::Remeasure(BOOL bHeaders, BOOL bValues) {
  if (!GetStockKey() || m_nColumnCount < 1) return FALSE;
  if (bHeaders) MeasureHeaderWidths();
  if (bValues) MeasureValueWidths();
  return bHeaders || bValues;
}

void CTickDerivedOrdersWnd::MeasureHeaderWidths() {
  CClientDC dc(this);
  for (int i = 0; i < m_nColumnCount; ++i) {
    const std::string text = GetHeaderText(ColumnField(m_nMode, i));
    // A header widens its column but never narrows one that a value has already made wider.
    m_nWidths[i] = std::max(m_nWidths[i], CalcTextWidth(&dc, 0, text, FALSE));
  }
}

void CTickDerivedOrdersWnd::MeasureValueWidths() {
  CClientDC dc(this);
  for (int i = 0; i < m_nColumnCount; ++i) {
    int reference = 0, value = 0;
    std::string text;
    GetCellText(ColumnField(m_nMode, i), &reference, &value, &text);
    // The text is measured as the cell shows it, placeholder included. Keeping the maximum stops
    // the columns from moving back when a number gets shorter.
    m_nWidths[i] = std::max(m_nWidths[i], CalcTextWidth(&dc, 1, text, TRUE));
  }
}

// ---- Cells ----

std::string CTickDerivedOrdersWnd::GetHeaderText(int nField) {
  for (const DerivedColumn& c : kDoColumns)
    if (c.field == nField) return win::LoadStringText(c.header);
  return std::string();
}

void CTickDerivedOrdersWnd::FormatVolume(CStockKey* pKey, int nField, int nValue,
                                         std::string* pText) {
  std::string id;
  pKey->GetID(id);
  // The engine's volumes are lots already: the lot size is no scale here.
  FormatFieldNumber(id, pKey->GetSymbolType(), pKey->GetSubType(), pText, nValue, nField,
                    pKey->GetField(FIELD_PREV_VOLUME), 1, nullptr, FALSE);
}

// All three outputs are set even without a key: an empty text, reference 0 and FIELD_NO_VALUE,
// which CellColorSlots turns into the default colours.
int CTickDerivedOrdersWnd::GetCellText(int nField, int* pReference, int* pValue,
                                       std::string* pText) {
  pText->clear();
  *pReference = 0;
  *pValue = FIELD_NO_VALUE;
  CStockKey* key = GetStockKey();
  if (!key) return FIELD_NO_VALUE;
  *pReference = key->GetField(FIELD_REF_PRICE);
  *pValue = key->GetFieldString(nField, *pText, 0);
  if (IsDoMissing(*pValue)) *pText = "--";
  // Volumes go through FormatVolume even when missing, after the placeholder has been set, so the
  // order of these two lines decides the text shown.
  if (IsDoVolumeField(nField)) FormatVolume(key, nField, *pValue, pText);
  return *pValue;
}

// In a client area of 200 by 100 with a text height of 20, the header is (1, 1, 199, 21) and the
// value area (1, 21, 199, 99), which leaves a border of one pixel.
CRect CTickDerivedOrdersWnd::CalcTableRect(CDC* pDC, BOOL bHeader, BOOL bLeaveScrollSpace) {
  CRect rc;
  GetClientRect(&rc);
  rc.left += 1;
  rc.top += 1;
  rc.right -= 1;
  if (!bHeader) rc.bottom -= 1;
  const int h = CalcTextHeight(pDC, FALSE, FALSE, TRUE);
  if (bHeader)
    rc.bottom = rc.top + h;
  else
    rc.top += h;
  if (bLeaveScrollSpace) {
    auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
    const bool narrow = !GetModeData() || (frame && frame->IsDisplayMode2());
    // In the same example the right edge moves from 199 to 181 with room for the bar, or to 197
    // without it.
    rc.right -= narrow ? 2 : kScrollBarWidth + 2;
  }
  return rc;
}

// Both rectangles get the same shift, so each value stays under its header. The widths must have
// been measured before.
int CTickDerivedOrdersWnd::CalcColumnGap(CRect* pHeader, CRect* pValues) {
  const ColumnGap g = ColumnGapFor(pHeader->Width(), m_nWidths, m_nColumnCount);
  if (g.shift > 0) {
    for (CRect* rc : {pHeader, pValues}) {
      rc->left += g.shift;
      rc->right -= g.shift;
    }
  }
  return g.gap;
}

// With bHeader FALSE this sets the basic colours of the value row instead.
void CTickDerivedOrdersWnd::SetHeaderColors(CDC* pDC, BOOL bHeader) {
  pDC->SetBkColor(GetSchemeColor(m_pColors, kDoSlotBack));
  pDC->SetTextColor(GetSchemeColor(m_pColors, bHeader ? kDoSlotHeader : kDoSlotFlat));
}

void CTickDerivedOrdersWnd::SetCellColors(CDC* pDC, int nField, int nValue, int nReference) {
  CStockKey* key = GetStockKey();
  const int upper = key ? key->GetField(FIELD_UPPER_LIMIT) : FIELD_NO_VALUE;
  const int lower = key ? key->GetField(FIELD_LOWER_LIMIT) : FIELD_NO_VALUE;
  const CellSlots slots = CellColorSlots(nField, nValue, nReference, upper, lower);
  pDC->SetBkColor(GetSchemeColor(m_pColors, slots.back));
  pDC->SetTextColor(GetSchemeColor(m_pColors, slots.text));
}

// Measures in the font selected in pDC, so the caller must select it first.
void CTickDerivedOrdersWnd::FitText(CDC* pDC, std::string* pText, const CRect& rect, BOOL bDigits) {
  const int width = pDC->GetTextExtent(*pText).cx;
  if (width <= rect.Width()) return;
  const int sample = pDC->GetTextExtent(bDigits ? "9..." : "國...").cx;
  // The text already exceeds the rectangle here, so the sample decides. With a text of 60 and a
  // sample of 25, a rectangle of 40 keeps the text for DrawText to shorten, while one of 20 gets
  // the replacement string.
  if (rect.Width() < std::min(width, sample)) *pText = win::LoadStringText(kDoTooNarrowText);
}

void CTickDerivedOrdersWnd::DrawHeaderCell(CDC* pDC, const CRect& cell, const CRect& header,
                                           int nField) {
  if (cell.left > header.right) return;
  std::string text = GetHeaderText(nField);
  if (text.empty()) return;
  UINT align = DT_RIGHT;
  CRect rc = TextPlace(pDC, cell, header, text, &align);
  if (rc.left >= rc.right) return;
  FitText(pDC, &text, rc, FALSE);
  pDC->DrawText(text, &rc, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

// For a cell from 150 to 200, a bound ending at 190 and a text 30 wide, the result is 170 to 190,
// left-aligned, so the last 10 pixels are cut. With a bound ending at 165 the left side passes the
// right one, which the callers take as nothing to draw.
CRect CTickDerivedOrdersWnd::TextPlace(CDC* pDC, const CRect& cell, const CRect& bound,
                                       const std::string& text, UINT* pAlign) {
  CRect rc = cell;
  *pAlign = DT_RIGHT;
  if (cell.right > bound.right) {
    // The text keeps its place at the cell's right and is cut at the table.
    rc.left = cell.right - pDC->GetTextExtent(text).cx;
    rc.right = bound.right;
    *pAlign = DT_LEFT;
  }
  return rc;
}

void CTickDerivedOrdersWnd::DrawValueCell(CDC* pDC, const CRect& cell, const CRect& values,
                                          int nField) {
  int reference = 0, value = 0;
  std::string text;
  GetCellText(nField, &reference, &value, &text);
  SetCellColors(pDC, nField, value, reference);
  CRect shown = cell;
  // The limit background must not run past the table's right edge, though TextPlace below still
  // needs the full cell.
  shown.right = std::min(shown.right, values.right);
  if (shown.right <= shown.left) return;
  // The key can be used without a test because DrawTable returns early when there is none.
  const CellSlots slots =
      CellColorSlots(nField, value, reference, GetStockKey()->GetField(FIELD_UPPER_LIMIT),
                     GetStockKey()->GetField(FIELD_LOWER_LIMIT));
  // The normal background has already been filled by OnDraw or PrintToDC, so only limit prices
  // need a fill of their own.
  if (slots.back != kDoSlotBack) pDC->FillSolidRect(&shown, GetSchemeColor(m_pColors, slots.back));
  UINT align = DT_RIGHT;
  CRect rc = TextPlace(pDC, cell, values, text, &align);
  if (rc.left >= rc.right) return;
  FitText(pDC, &text, rc, TRUE);
  pDC->DrawText(text, &rc, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

void CTickDerivedOrdersWnd::DrawValueRow(CDC* pDC, const CRect& values, int nGap,
                                         const CRect& clip) {
  const int h = CalcTextHeight(pDC, TRUE, TRUE, TRUE);
  int left = values.left;
  for (int i = 0; i < m_nColumnCount; ++i) {
    // The position advances before the clip test, so a skipped column still takes its space.
    if (i > 0) left += m_nWidths[i - 1] + nGap;
    if (left > values.right) break;
    const CRect cell(left, values.top, left + m_nWidths[i], values.top + h);
    if ((cell & clip).IsRectEmpty()) continue;
    // DrawValueCell leaves its own colours in the DC, so each cell starts again from the basic
    // ones.
    SetHeaderColors(pDC, FALSE);
    DrawValueCell(pDC, cell, values, ColumnField(m_nMode, i));
  }
}

void CTickDerivedOrdersWnd::DrawTable(CDC* pDC, const CRect& clip) {
  if (!GetStockKey() || !pDC) return;
  CTickModeData* mode = GetModeData();
  CRect header = CalcTableRect(pDC, TRUE, FALSE);
  CRect values = CalcTableRect(pDC, FALSE, FALSE);
  // This moves both rectangles, so it has to come before any cell position is taken from them.
  const int gap = CalcColumnGap(&header, &values);
  const COLORREF oldBack = pDC->GetBkColor();
  const COLORREF oldText = pDC->GetTextColor();
  // The header is left out when only the value area needs painting, as after the partial
  // invalidation in OnVScroll.
  if (!(header & clip).IsRectEmpty()) {
    CFontRef* font = mode ? mode->GetFont(0) : nullptr;
    // If there is no font, the DC's current one is used and nothing has to be put back.
    CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
    SetHeaderColors(pDC, TRUE);
    int left = header.left;
    for (int i = 0; i < m_nColumnCount; ++i) {
      if (i > 0) left += m_nWidths[i - 1] + gap;
      const CRect cell(left, header.top, left + m_nWidths[i], header.bottom);
      DrawHeaderCell(pDC, cell, header, ColumnField(m_nMode, i));
    }
    if (oldFont) pDC->SelectObject(oldFont);
  }
  CFontRef* digits = mode ? mode->GetSmallerFont(1) : nullptr;
  CFont* oldFont = digits && digits->GetFont() ? pDC->SelectObject(digits->GetFont()) : nullptr;
  SetHeaderColors(pDC, FALSE);
  DrawValueRow(pDC, values, gap, clip);
  if (oldFont) pDC->SelectObject(oldFont);
  // The DC may be the pane's buffer, so its colours are put back as they were found.
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
}

void CTickDerivedOrdersWnd::OnDraw(CDC* pDC) {
  if (!pDC) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CRect clip;
  pDC->GetClipBox(&clip);
  if (clip.IsRectEmpty()) clip = client;
  CDC* target = buffer ? buffer : pDC;
  target->FillSolidRect(&clip, GetSchemeColor(m_pColors, kDoSlotBack));
  if (GetPaneHost()) {
    // Cells that touch only the outermost pixel frame are not drawn. The area selects cells and is
    // not set as a clip region.
    CRect area = client;
    area.DeflateRect(1, 1);
    area &= clip;
    if (!area.IsRectEmpty()) DrawTable(target, area);
  }
  // Only the clip box is copied, since nothing outside it was painted in this pass.
  if (buffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                SRCCOPY);
}

void CTickDerivedOrdersWnd::PrintToDC(CDC* pDC, int nFactor) {
  if (!pDC) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(m_pColors, kDoSlotBack));
  if (!GetPaneHost()) return;
  DrawTable(pDC, client);
  // The bar's window is kept hidden on screen, but its image is printed when the tick list has
  // more entries than fit the height.
  if (NeedsScrollBar(pDC, client.Height(), TRUE) && m_pScrollBar && m_pScrollBar->GetSafeHwnd()) {
    const CPoint origin = pDC->GetViewportOrg();
    const int x = client.right - kScrollBarWidth;
    // The viewport origin is in device units, so the logical offset is scaled: with a client width
    // of 200 and factor 3 the bar starts 184 * 3 = 552 units to the right. A factor below 1 counts
    // as 1.
    pDC->SetViewportOrg(origin.x + x * std::max(nFactor, 1), origin.y);
    m_pScrollBar->Printing(pDC);
    pDC->SetViewportOrg(origin);
  }
}

BOOL CTickDerivedOrdersWnd::NeedsScrollBar(CDC* pDC, int nHeight, BOOL /*bPrinting*/) {
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  const int row = CalcTextHeight(pDC, TRUE, TRUE, TRUE);
  // Guards the division below.
  if (row <= 0) return FALSE;
  const int rows = nHeight / row;
  // With a height of 100 and rows of 20, five rows fit: a tick index of 5 needs no bar, 6 does. A
  // height below one row never asks for one.
  return rows >= 1 && rows < key->GetTickCurrentIndex(kDoTradeList);
}

CRect CTickDerivedOrdersWnd::GetScrollBarRect() {
  CRect rc;
  GetClientRect(&rc);
  rc.left = rc.right - kScrollBarWidth;
  return rc;
}

void CTickDerivedOrdersWnd::UpdateScrollBar(int /*nReason*/) {
  if (!m_pScrollBar || !m_pScrollBar->GetSafeHwnd()) return;
  // One value row never scrolls: the bar stays empty and hidden.
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  m_pScrollBar->SetScrollInfo(&si, FALSE);
  m_pScrollBar->ShowWindow(SW_HIDE);
}

// ---- Notices and the protocol ----

void CTickDerivedOrdersWnd::Redraw() {
  // On a split page the pane is told to redraw; otherwise the window invalidates itself.
  if (GetPageSplitInfo())
    NotifyPane(1);
  else if (GetSafeHwnd())
    Invalidate(FALSE);
}

void CTickDerivedOrdersWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL /*bCurrent*/) {
  if (GetStockKey()) {
    // A notice without a record has an empty id and is rejected while there is a key. Without a
    // key each notice leads to a redraw.
    const std::string id = pRecord ? CDataNotice(nType, pRecord).Symbol() : std::string();
    if (!IsNoticeForSymbol(nType, id)) return;
    UpdateScrollBar(0);
    // Header texts don't depend on quotes, so they are measured again only at sunrise, while the
    // values are measured on each accepted notice.
    Remeasure(nType == MVS_Sunrise, TRUE);
  }
  Redraw();
}

void CTickDerivedOrdersWnd::OnSymbolChanged() {
  // The widths must be cleared before Remeasure, or the new symbol would keep the wider columns of
  // the old one.
  ResetWidths();
  UpdateScrollBar(0);
  Remeasure(TRUE, TRUE);
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->ColorSetChange(m_nScrollStyle);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickDerivedOrdersWnd::OnFontChanged() {
  m_pModeData = GetModeData();
  UpdateScrollBar(0);
  // Widths measured in the old font no longer apply, and a smaller font could not shrink them
  // without the reset.
  ResetWidths();
  Remeasure(TRUE, TRUE);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickDerivedOrdersWnd::OnColorChanged() {
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->ColorSetChange(m_nScrollStyle);
  // Cells look up their colours through m_pColors while painting, so a repaint is enough and no
  // width changes.
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickDerivedOrdersWnd::OnActivate(BOOL bShow) {
  // This runs on hiding too, and must come before OnSymbolChanged, which measures with the column
  // count set here.
  RefreshContext();
  if (bShow) OnSymbolChanged();
}

void CTickDerivedOrdersWnd::OnDataReload() {
  ResetWidths();
  UpdateScrollBar(0);
  Remeasure(TRUE, TRUE);
  if (!GetSafeHwnd()) return;
  Invalidate(FALSE);
  // Paints now instead of waiting for the next paint message.
  UpdateWindow();
}

void CTickDerivedOrdersWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // A minimized or empty window has no room for a table, so nothing is measured.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) {
    if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->ShowWindow(SW_HIDE);
    return;
  }
  UpdateScrollBar(0);
  Remeasure(FALSE, TRUE);
}

void CTickDerivedOrdersWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  SendKeyAsVScroll(this, nChar, m_pScrollBar.get());
}

void CTickDerivedOrdersWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  if (!m_pScrollBar || !m_pScrollBar->GetSafeHwnd()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  m_pScrollBar->GetScrollInfo(&si, SIF_ALL);
  const int page = static_cast<int>(si.nPage);
  int pos = si.nPos;
  switch (nSBCode) {
    case SB_LINEUP:
      pos -= 1;
      break;
    case SB_LINEDOWN:
      pos += 1;
      break;
    case SB_PAGEUP:
      // A page step keeps one line in common with the previous page: with a page of 10 it moves by
      // 9.
      pos -= page - 1;
      break;
    case SB_PAGEDOWN:
      pos += page - 1;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // The track position from SCROLLINFO is preferred because the one in the message is limited
      // to 16 bits. A track position of 0 falls back to nPos.
      pos = si.nTrackPos ? si.nTrackPos : static_cast<int>(nPos);
      break;
    default:
      return;
  }
  // The last position still shows a full page: a range of 0 to 99 with a page of 10 ends at 90.
  // The outer max wins when the page is larger than the range.
  pos = std::max(si.nMin, std::min(pos, si.nMax - page + 1));
  if (pos == si.nPos) return;
  m_pScrollBar->SetScrollPos(pos);
  // After measuring, the columns may have moved, header included, so the whole window is
  // repainted. Otherwise the value area is enough, and it is painted at once.
  if (Remeasure(FALSE, TRUE)) {
    Invalidate(FALSE);
    return;
  }
  CClientDC dc(this);
  CRect values = CalcTableRect(&dc, FALSE, FALSE);
  InvalidateRect(&values, FALSE);
  UpdateWindow();
}
