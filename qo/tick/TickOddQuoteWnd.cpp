/*
 * Lays out and paints the odd-lot quote pane as three bands: a two-column field table, a one-row
 * split of inner and outer volume, and the best five levels with or without bars. RecalcLayout
 * sets the rectangles from the client size, the fonts and the labels; DrawBody then walks the
 * bands and fits the best-five columns as it paints. Painting also fills the list of value cells,
 * which the cursor and double-click handlers search to send a price to another pane. A change of
 * symbol, font or data marks the layout dirty and lays it out again before the next paint.
 */
#include "qo/tick/TickOddQuoteWnd.h"

#include <algorithm>
#include <cstring>

#include "feed/OddQuoteFields.h"
#include "feed/Messages.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/pane/MarketTag.h"
#include "qo/tick/InOutVolume.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickOddQuoteRules.h"
#include "qo/tick/TickPaneHost.h"
#include "qo/tick/TickQuoteDraw.h"
#include "qoGraphic/Bar.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickOddQuoteWnd, CTickChildWnd)

namespace {

// The mode's subchart number is added to this base to find the name that goes into the notice.
constexpr int kOqNoticeSubchartBase = 39050;
constexpr unsigned kOqNoticeFormat = 62907;
constexpr unsigned kOqInnerLabel = 39110;
constexpr unsigned kOqOuterLabel = 39111;
constexpr int kOqBidBarSlot = 307;
constexpr int kOqAskBarSlot = 308;
constexpr int kOqTableSpacing = 5;
constexpr int kOqBarSpacing = 10;
// One row for the totals and price labels, then the five levels.
constexpr int kOqBestRows = 6;

// The value is put in as plain text, so a percent sign inside it does no harm. A format without
// the mark comes back unchanged.
std::string OqReplaceFirst(std::string format, const std::string& value) {
  const size_t at = format.find("%s");
  if (at != std::string::npos) format.replace(at, 2, value);
  return format;
}

// One row of the best five into its bid quantity, bid price, ask price and ask quantity cells:
// row 0 the totals and the price labels, row k level k. The totals keep their whole cells (their
// parentheses take the room measured for them); the levels' quantities sit inside it.
void OqDrawBestFiveRow(CTickOddQuoteWnd& wnd, CDC* pDC, const CRect& rcPart, int nRow,
                       const CRect (&cells)[4], int nParen) {
  if (nRow == 0) {
    wnd.DrawFieldValue(pDC, cells[0], rcPart, FIELD_ODD_BID_TOTAL);
    wnd.DrawFieldLabel(pDC, cells[1], rcPart, FIELD_ODD_BID_PRICE1, 2);
    wnd.DrawFieldLabel(pDC, cells[2], rcPart, FIELD_ODD_ASK_PRICE1, 0);
    wnd.DrawFieldValue(pDC, cells[3], rcPart, FIELD_ODD_ASK_TOTAL);
    return;
  }
  // The levels' ids follow one another, so row 3 reads the first level's id plus 2.
  const int k = nRow - 1;
  auto quantity = [&](const CRect& rc) {
    CRect r = rc;
    // Both sides give up one parenthesis: a cell of 60 with a parenthesis of 5 leaves 50.
    // MeasureColumns adds the same two widths to the quantity columns.
    r.DeflateRect(nParen, 0);
    return r;
  };
  wnd.DrawFieldValue(pDC, quantity(cells[0]), rcPart, FIELD_ODD_BID_VOLUME1 + k);
  wnd.DrawFieldValue(pDC, cells[1], rcPart, FIELD_ODD_BID_PRICE1 + k);
  wnd.DrawFieldValue(pDC, cells[2], rcPart, FIELD_ODD_ASK_PRICE1 + k);
  wnd.DrawFieldValue(pDC, quantity(cells[3]), rcPart, FIELD_ODD_ASK_VOLUME1 + k);
}

}  // namespace

// RecalcLayout pairs the first half of these ids with the second, so their number has to stay
// even; an odd one at the end would get no cell.
CTickOddQuoteWnd::CTickOddQuoteWnd()
    : m_fieldIds(oddquote::kUpperFields, oddquote::kUpperFields + oddquote::kUpperFieldCount) {}

CTickOddQuoteWnd::~CTickOddQuoteWnd() = default;

// ---- Helpers ----

CFontRef* CTickOddQuoteWnd::TextFont() { return TickModeFont(GetModeData(), 0); }

CFontRef* CTickOddQuoteWnd::DigitFont() { return TickModeFont(GetModeData(), 1); }

int CTickOddQuoteWnd::TextWidth(CDC* pDC, CFontRef* pFont, const std::string& text) {
  return TickTextWidth(pDC, pFont, text);
}

// The taller of the two fonts sets the height, because labels and digits share a row. All three
// bands use this height, which keeps them in step.
int CTickOddQuoteWnd::RowHeight(CDC* pDC) {
  const int digit = CalcTextHeight(pDC, TRUE, FALSE, TRUE);
  const int text = CalcTextHeight(pDC, FALSE, FALSE, TRUE);
  return digit >= text ? digit : text;
}

// No symbol gives the same INT32_MIN as a missing number, so the bar code needs one test for both.
int CTickOddQuoteWnd::FieldValue(int nField) {
  CStockKey* pKey = GetStockKey();
  return pKey ? pKey->GetField(nField) : INT32_MIN;
}

// The result points into m_valueHits, which painting clears and fills again. Use it at once and do
// not keep it across a repaint. Where cells overlap, the one recorded first is found.
const CTickOddQuoteWnd::ValueHit* CTickOddQuoteWnd::HitTest(CPoint point) const {
  for (const ValueHit& hit : m_valueHits)
    if (hit.rc.PtInRect(point)) return &hit;
  return nullptr;
}

// Symbols without an odd-lot trade time are not asked for, just as DrawBody paints nothing for
// them.
void CTickOddQuoteWnd::RequestOddQuote() {
  if (CStockKey* pKey = GetStockKey())
    if (HasOddLotTradeTime(pKey)) pKey->UpdateTick(kOddTradeList, 0, 0);
}

// ---- Messages ----

void CTickOddQuoteWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // A minimized or flat window keeps its last layout, since there is nothing to measure against.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  m_bLayoutDirty = 1;
  RecalcLayout();
}

BOOL CTickOddQuoteWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint pt;
  ::GetCursorPos(&pt);
  // The hit rectangles are in client coordinates, whereas GetCursorPos gives screen coordinates.
  ScreenToClient(&pt);
  if (const ValueHit* hit = HitTest(pt)) {
    // The board's last price is handed over on a double click only.
    CMainFrameHost* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
    // Once the frame has taken the price, TRUE ends the message here and the base class does not
    // set its own cursor.
    if (hit->nField != FIELD_LAST_PRICE && CanSendFieldToPane() && frame &&
        frame->SendSymbolPriceToPane(GetStockKey(), hit->nField, TRUE, -1))
      return TRUE;
  }
  return CTickChildWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTickOddQuoteWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (const ValueHit* hit = HitTest(point)) {
    CMainFrameHost* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
    CStockKey* pKey = GetStockKey();
    // The symbol is broadcast to the other panes only after the frame has taken the price. The
    // base class gets the double click in any case.
    if (CanSendFieldToPane() && frame &&
        frame->SendSymbolPriceToPane(pKey, hit->nField, FALSE, -1)) {
      ITickPaneHost* host = FindPaneHost();
      if (host && pKey) {
        std::string id;
        pKey->GetID(id);
        host->BroadcastPaneSymbol(id, FALSE, TRUE, std::string(), 0);
      }
    }
  }
  CTickChildWnd::OnLButtonDblClk(nFlags, point);
}

BOOL CTickOddQuoteWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The notice counts as handled even when OnPaneNotice ignores it, and the result is then 0.
  if (message == QOM_APP_NOTIFY) {
    *pResult = OnPaneNotice(wParam, lParam);
    return TRUE;
  }
  return CTickChildWnd::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CTickOddQuoteWnd::OnPaneNotice(WPARAM wParam, LPARAM lParam) {
  if (wParam != 0 || !lParam) return 0;
  int32_t first = 0;
  // lParam is the address of a record whose first four bytes hold its kind, so it must point to at
  // least that many readable bytes. Copying them asks nothing of the record's alignment. Only kind
  // 0 leads to an update.
  std::memcpy(&first, reinterpret_cast<const void*>(lParam), sizeof first);
  if (first != 0) return 0;
  if (CStockKey* pKey = GetStockKey()) {
    pKey->UpdateQuote();
    pKey->UpdateData(3);
  }
  return 0;
}

// ---- Tick-child protocol ----

void CTickOddQuoteWnd::OnSymbolChanged() {
  // A new symbol changes the label in the first cell and may gain or lose its odd-lot time, so the
  // rectangles are worked out again before the base class carries on. The flag makes the next
  // paint measure the best-five columns afresh.
  m_bLayoutDirty = 1;
  RecalcLayout();
  RequestOddQuote();
  CTickChildWnd::OnSymbolChanged();
}

// New fonts change sizes only, so no data is requested here, unlike in the handlers for the symbol
// and for a reload.
void CTickOddQuoteWnd::OnFontChanged() {
  m_bLayoutDirty = 1;
  RecalcLayout();
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTickOddQuoteWnd::OnActivate(BOOL bShown) {
  // Hiding the pane neither marks the columns for measuring nor requests data, but the rectangles
  // are worked out either way.
  if (bShown) {
    m_bLayoutDirty = 1;
    RequestOddQuote();
  }
  RecalcLayout();
  CTickChildWnd::OnActivate(bShown);
}

void CTickOddQuoteWnd::OnDataReload() {
  m_bLayoutDirty = 1;
  RecalcLayout();
  RequestOddQuote();
  CTickChildWnd::OnDataReload();
}

void CTickOddQuoteWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  if (bCurrent != 1 || !GetSafeHwnd()) return;
  CStockKey* pKey = GetStockKey();
  // The record is read only for notice types inside this range; other types go straight to the
  // ordinary repaint below.
  if (pKey && pRecord && nType >= MVS_Sunrise && nType <= MVS_SymbolTickListChange) {
    const std::string named = CDataNotice(nType, pRecord).Symbol();
    std::string id;
    std::string read;
    pKey->GetID(id);
    // A notice may name the symbol by either id. An empty read id is left out of the comparison,
    // or it would match a notice without a name.
    pKey->GetReadID(read);
    // A notice of the symbol itself is shown before the pane gathers the split page's repaint.
    if (named == id || (!read.empty() && named == read)) {
      Invalidate(TRUE);
      UpdateWindow();
    }
  }
  // On a split page the pane is told and looks after the repaint; otherwise the window invalidates
  // itself.
  if (GetPageSplitInfo() == 1)
    NotifyPane(1);
  else
    Invalidate(TRUE);
}

// TRUE means that the notice stands in place of the quote, and OnDraw then stops. FALSE means
// either that the quote can be drawn or that the parent pane is not a tick pane host.
BOOL CTickOddQuoteWnd::DrawNoDataNotice(CDC* pDC) {
  if (!pDC || !dynamic_cast<ITickPaneHost*>(GetParentPane())) return FALSE;
  if (HasOddLotTradeTime(GetStockKey()) && IsDataAllowed()) return FALSE;
  CTickModeData* mode = GetModeData();
  const int subchart = mode ? mode->GetSubchart() : 0;
  DrawNoticeText(pDC, OqReplaceFirst(win::LoadStringText(kOqNoticeFormat),
                                     win::LoadStringText(static_cast<UINT>(
                                         kOqNoticeSubchartBase + subchart))));
  return TRUE;
}

// ---- Layout ----

void CTickOddQuoteWnd::RecalcLayout() {
  // Everything is emptied before the early returns below, so a window without a usable symbol,
  // font or size keeps no old rectangles. DrawBody and the middle row both skip empty ones.
  for (Cell& c : m_cells) c = Cell{};
  m_rcUpper.SetRectEmpty();
  m_rcMiddle.SetRectEmpty();
  m_rcLower.SetRectEmpty();
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CFontRef* text = TextFont();
  if (client.IsRectEmpty() || !HasOddLotTradeTime(GetStockKey()) || !GetModeData() || !text)
    return;
  CClientDC dc(this);
  client.DeflateRect(1, 1);
  const int h = RowHeight(&dc);
  const int n = static_cast<int>(m_fieldIds.size()) / 2;
  // One pixel separates the bands. With a client area from 1 to 399, ten rows and a height of 18,
  // the upper band runs from 1 to 181, the middle one from 182 to 200, and the lower one starts at
  // 201.
  m_rcUpper.SetRect(client.left, client.top, client.right, client.top + n * h);
  const int upperBottom = m_rcUpper.bottom;
  m_rcMiddle.SetRect(client.left, upperBottom + 1, client.right, upperBottom + 1 + h);
  const int lowerTop = upperBottom + h + 2;
  // In a short window the lower band becomes empty instead of upside down, and the table drawing
  // then returns at its height test.
  m_rcLower.SetRect(client.left, lowerTop, client.right, std::max<int>(client.bottom, lowerTop));
  const int w = TextWidth(&dc, text, "國");
  // The width of one ideograph is the gutter between the columns. From 1 to 299 with a gutter of
  // 16 the split is (299 - 16 - 1) / 2 + 1 = 142, and the right column starts at 158; both are 141
  // wide.
  const int split = (client.right - w - client.left) / 2 + client.left;
  for (int i = 0; i < n && i + n < kCellSlots; ++i) {
    const int y = client.top + i * h;
    const int leftLabel = TextWidth(&dc, text, GetFieldLabel(m_fieldIds[i]));
    Cell& l = m_cells[i];
    l.labelRect.SetRect(client.left, y, client.left + leftLabel + 5, y + h);
    // A label reaching past the split leaves no width for the value, and DrawBody passes over that
    // empty cell.
    l.valueRect.SetRect(l.labelRect.right, y, split, y + h);
    const int rightLabel = TextWidth(&dc, text, GetFieldLabel(m_fieldIds[i + n]));
    Cell& r = m_cells[i + n];
    r.labelRect.SetRect(split + w, y, split + w + rightLabel + 5, y + h);
    // The max does the same for the right column, so its value cell is empty at worst and never
    // reversed.
    r.valueRect.SetRect(r.labelRect.right, y, std::max<int>(client.right, r.labelRect.right),
                        y + h);
  }
}

// ---- Painting ----

void CTickOddQuoteWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetStockKey()) return;
  // DrawFieldValue appends to this list, so without the clearing it would grow with each paint and
  // keep cells of an earlier layout.
  m_valueHits.clear();
  CRect clip;
  pDC->GetClipBox(&clip);
  CRect client;
  GetClientRect(&client);
  CDC* pBuffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  // Without a buffer the drawing goes straight to the window, and the copying at the end falls
  // away.
  CDC* pTarget = pBuffer ? pBuffer : pDC;
  pTarget->FillSolidRect(&clip, GetSchemeColor(GetScheme(), oddquote::kBackSlot));
  if (!GetPaneHost()) return;
  if (DrawNoDataNotice(pTarget)) {
    if (pBuffer)
      pDC->BitBlt(0, 0, client.Width(), client.Height(), pBuffer, 0, 0, SRCCOPY);
    return;
  }
  CRect area = client;
  area.DeflateRect(1, 1);
  CRect meet;
  // DrawBody does not look at the clip: it paints the whole content, which fills the hit list
  // again even when a small strip was invalid.
  if (meet.IntersectRect(&clip, &area)) DrawBody(pTarget, area, area);
  if (pBuffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pBuffer, clip.left, clip.top,
                SRCCOPY);
}

// Paints the same content straight into the given context, with no buffer and no notice. It clears
// the hit list for the same reason as OnDraw.
void CTickOddQuoteWnd::FillBackground(CDC* pDC, int /*nOffsetFactor*/) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), oddquote::kBackSlot));
  if (!GetPaneHost()) return;
  m_valueHits.clear();
  CRect area = client;
  area.DeflateRect(1, 1);
  DrawBody(pDC, area, area);
}

void CTickOddQuoteWnd::DrawBody(CDC* pDC, const CRect& /*rcArea*/, const CRect& /*rcClip*/) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !HasOddLotTradeTime(pKey)) return;
  // A cell must lie fully within the upper band; one that would stick out at the bottom or the
  // right is left out, not cut.
  auto inside = [this](const CRect& r) {
    return !r.IsRectEmpty() && r.bottom <= m_rcUpper.bottom && r.right <= m_rcUpper.right;
  };
  for (size_t i = 0; i < m_fieldIds.size() && i < static_cast<size_t>(kCellSlots); ++i) {
    const Cell& cell = m_cells[i];
    if (inside(cell.labelRect)) DrawFieldLabel(pDC, cell.labelRect, m_rcUpper, m_fieldIds[i], 0);
    if (inside(cell.valueRect)) DrawFieldValue(pDC, cell.valueRect, m_rcUpper, m_fieldIds[i]);
  }
  DrazOvudoSplit(pDC);
  // Measuring has to come before fitting, because the bar fitting shrinks the stored widths in
  // place.
  if (m_bLayoutDirty) MeasureColumns(pDC);
  int barSpacing = kOqBarSpacing;
  FitBarColumns(m_rcLower, barSpacing);
  // Starting from 0 keeps missing volumes, which are INT32_MIN, from ever being the largest.
  int largest = 0;
  for (int k = 0; k < oddquote::kBestLevels; ++k)
    largest = std::max(
        {largest, FieldValue(FIELD_ODD_BID_VOLUME1 + k), FieldValue(FIELD_ODD_ASK_VOLUME1 + k)});
  // Bars need room on both sides and at least one level with a volume. Symbol types other than 1
  // have bar widths of 0 and so end up in the plain table.
  m_bDrewBars = m_barWidths[1] >= oddquote::kMinBarWidth &&
                m_barWidths[6] >= oddquote::kMinBarWidth && largest >= 1;
  if (!m_bDrewBars) {
    // The plain table has widths and a spacing of its own, so the failed attempt with bars does
    // not affect it.
    int spacing = kOqTableSpacing;
    FitTableColumns(m_rcLower, spacing);
    DrawBestFiveTable(pDC, m_rcLower, spacing, kOqBestRows);
  } else {
    DrawBestFiveBars(pDC, m_rcLower, barSpacing, kOqBestRows);
  }
}

void CTickOddQuoteWnd::DrawCellText(CDC* pDC, std::string text, CRect rc, UINT nFormat,
                                    CFontRef* pFont, COLORREF crText) {
  // Empty texts and rectangles stop here, so callers can pass a cell squeezed to nothing by a
  // mark.
  if (!pFont || !pFont->GetFont() || text.empty() || rc.IsRectEmpty()) return;
  CFont* old = pDC->SelectObject(pFont->GetFont());
  const COLORREF oldText = pDC->SetTextColor(crText);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  // DT_VCENTER takes effect only together with DT_SINGLELINE.
  pDC->DrawText(text, &rc, nFormat | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  pDC->SelectObject(old);
}

// Places the pieces from left to right, each starting where the last one ended: inner label, inner
// share, ratio bar, outer label, outer share. The bar takes the width that the texts leave.
void CTickOddQuoteWnd::DrazOvudoSplit(CDC* pDC) {
  CStockKey* pKey = GetStockKey();
  CColorScheme* pScheme = GetScheme();
  CTickModeData* mode = GetModeData();
  if (!pDC || !pKey || !pScheme || !mode || m_rcMiddle.IsRectEmpty()) return;
  CRect client;
  GetClientRect(&client);
  // The row is drawn whole or not at all; a window too short for it shows just the upper table.
  if (m_rcMiddle.bottom + 1 > client.bottom) return;
  CFontRef* text = TextFont();
  CFontRef* digit = DigitFont();
  if (!text || !digit) return;
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(pScheme, oddquote::kBackSlot));
  const int32_t q1 = pKey->GetField(FIELD_ODD_INNER_VOLUME);
  const int32_t q2 = pKey->GetField(FIELD_ODD_OUTER_VOLUME);
  std::string first;
  std::string second;
  oddquote::ShareTexts(q1, q2, first, second);
  const int z = TextWidth(pDC, digit, "0");
  // Both shares get the width of the wider one, so the room kept for them on the two sides is
  // equal.
  const int a = std::max(TextWidth(pDC, digit, first), TextWidth(pDC, digit, second));
  const std::string inner = win::LoadStringText(kOqInnerLabel);
  const std::string outer = win::LoadStringText(kOqOuterLabel);
  const int b = TextWidth(pDC, text, inner);
  const CRect& row = m_rcMiddle;
  const COLORREF crInner = GetSchemeColor(pScheme, 29);
  const COLORREF crOuter = GetSchemeColor(pScheme, 28);
  // No piece reaches past the right edge of the row; in a narrow window the last ones shrink and
  // may become empty.
  auto piece = [&row](int left, int width) {
    return CRect(left, row.top, std::min<int>(left + width, row.right), row.bottom);
  };
  int x = row.left;
  CRect box = piece(x, z / 3 + b);
  DrawCellText(pDC, inner, box, DT_LEFT, text, crInner);
  x = box.right;
  box = piece(x, z * 3 / 2 + a);
  DrawCellText(pDC, first, box, DT_CENTER, digit, crInner);
  x = box.right;
  // With a digit of 8, shares of 40 and a label of 24 in a row from 1 to 299, the left pieces end
  // at 79, and the bar gets 299 - 79 - (2 + 12 + 40 + 24) = 142. Less than 30 is raised to 30, at
  // the cost of the texts on its right.
  const int rest = row.right - x - (z / 3 + z * 3 / 2 + a + b);
  const int barWidth = rest > 30 ? rest : 30;
  CSize cjk;
  text->GetTextExtent(cjk, pDC, "國");
  CRect bar = piece(x, barWidth);
  // The bar is as high as an ideograph less two pixels at the top, so it lines up with the labels
  // and does not fill the row.
  bar.top = row.top + 2;
  bar.bottom = row.top + cjk.cy;
  if (bar.Width() > 0 && bar.Height() > 0) {
    // Missing and negative volumes count as 0, and the middle of the three parts is not used here.
    const double parts[3] = {q1 != INT32_MIN && q1 > 0 ? double(q1) : 0.0, 0.0,
                             q2 != INT32_MIN && q2 > 0 ? double(q2) : 0.0};
    const double none[3] = {0.0, 0.0, 0.0};
    CInOutVolume::DrawInOutRatioBar(pDC, pScheme, second, first, parts, none, TRUE, digit, bar,
                                    FALSE, 1);
  }
  x = bar.right + z / 3;
  box = piece(x, TextWidth(pDC, text, outer) + z / 3);
  DrawCellText(pDC, outer, box, DT_RIGHT, text, crOuter);
  x = box.right;
  box = piece(x, z * 3 / 2 + a);
  DrawCellText(pDC, second, box, DT_RIGHT, digit, crOuter);
  pDC->SetBkColor(oldBack);
}

void CTickOddQuoteWnd::MeasureColumns(CDC* pDC) {
  // Both sets start at 0, so a return below leaves no widths from an earlier symbol.
  std::fill(std::begin(m_tableWidths), std::end(m_tableWidths), 0);
  std::fill(std::begin(m_barWidths), std::end(m_barWidths), 0);
  CStockKey* pKey = GetStockKey();
  CFontRef* text = TextFont();
  CFontRef* digit = DigitFont();
  if (!pKey || !text || !digit) return;
  // GetFieldText gives the totals without the parentheses that DrawFieldValue adds, so their room
  // is counted here. The levels get it too, because their cells are drawn in by one parenthesis on
  // each side.
  const int p = 2 * TextWidth(pDC, digit, ")");
  const int board = pKey->GetField(FIELD_BOARD);
  // A board code of 49 or 50 puts an arrow beside the price labels, and one digit's width is kept
  // for it.
  const int a = board == 49 || board == 50 ? TextWidth(pDC, digit, "0") : 0;
  auto fieldWidth = [&](int field) {
    std::string value;
    GetFieldText(field, value);
    return TextWidth(pDC, digit, value);
  };
  m_tableWidths[0] = p + fieldWidth(FIELD_ODD_BID_TOTAL);
  m_tableWidths[3] = p + fieldWidth(FIELD_ODD_ASK_TOTAL);
  int bidPrices = 0;
  int askPrices = 0;
  for (int k = 0; k < oddquote::kBestLevels; ++k) {
    // With 10 for the parentheses, a total of 35 and a widest level of 38, the column becomes 48
    // wide.
    m_tableWidths[0] = std::max(m_tableWidths[0], p + fieldWidth(FIELD_ODD_BID_VOLUME1 + k));
    m_tableWidths[3] = std::max(m_tableWidths[3], p + fieldWidth(FIELD_ODD_ASK_VOLUME1 + k));
    bidPrices = std::max(bidPrices, fieldWidth(FIELD_ODD_BID_PRICE1 + k));
    askPrices = std::max(askPrices, fieldWidth(FIELD_ODD_ASK_PRICE1 + k));
  }
  m_tableWidths[1] =
      std::max(a + TextWidth(pDC, text, GetFieldLabel(FIELD_ODD_BID_PRICE1)), bidPrices);
  m_tableWidths[2] =
      std::max(a + TextWidth(pDC, text, GetFieldLabel(FIELD_ODD_ASK_PRICE1)), askPrices);
  // Other symbol types keep bar widths of 0, which is how DrawBody knows to draw the plain table.
  if (pKey->GetSymbolType() != 1) return;
  const int zero = TextWidth(pDC, digit, "0");
  const int bidColumn = std::max(m_tableWidths[1], bidPrices);
  const int askColumn = std::max(m_tableWidths[2], askPrices);
  // This is the width wished for: price columns of 50 and 56 ask for bars of 112. FitBarColumns
  // then takes away what the row cannot hold.
  const int bar = std::max(2 * std::max(bidColumn, askColumn), oddquote::kMinBarWidth);
  // The positions are fixed: quantities at 0 and 7, bars at 1 and 6, prices at 2 and 5, and two
  // narrow columns in the middle. The fitting and DrawBestFiveBars rely on these indexes.
  const int widths[8] = {m_tableWidths[0], bar, bidColumn, zero,
                         zero,             askColumn, bar, m_tableWidths[3]};
  std::copy(std::begin(widths), std::end(widths), m_barWidths);
}

void CTickOddQuoteWnd::FitTableColumns(const CRect& rc, int& nSpacing) {
  FitQuoteColumns4(m_tableWidths, nSpacing, rc.Width());
}

void CTickOddQuoteWnd::FitBarColumns(const CRect& rc, int& nSpacing) {
  oddquote::FitBarColumns(m_barWidths, nSpacing, rc.Width());
}

void CTickOddQuoteWnd::DrawBestFiveTable(CDC* pDC, const CRect& rc, int nSpacing, int nRows) {
  const int h = RowHeight(pDC);
  if (h <= 0 || rc.Height() < h) return;
  const int paren = TextWidth(pDC, DigitFont(), ")");
  int x[4];
  x[0] = rc.left;
  // Widths of 48, 50, 50 and 48 with a spacing of 5 start the columns at 0, 53, 108 and 163 from
  // the left edge.
  for (int c = 1; c < 4; ++c) x[c] = x[c - 1] + m_tableWidths[c - 1] + nSpacing;
  for (int row = 0; row < nRows; ++row) {
    const int top = rc.top + row * h;
    // A row may pass the bottom by one pixel; the first that passes it by more ends the table, so
    // no level is shown in part.
    if (top + h > rc.bottom + 1) break;
    auto cell = [&](int c) { return CRect(x[c], top, x[c] + m_tableWidths[c], top + h); };
    const CRect cells[4] = {cell(0), cell(1), cell(2), cell(3)};
    OqDrawBestFiveRow(*this, pDC, rc, row, cells, paren);
  }
}

void CTickOddQuoteWnd::DrawBestFiveBars(CDC* pDC, const CRect& rc, int nSpacing, int nRows) {
  const int h = RowHeight(pDC);
  if (h <= 0 || rc.Height() < h) return;
  CFontRef* text = TextFont();
  const int paren = TextWidth(pDC, DigitFont(), ")");
  CSize eight;
  if (text) text->GetTextExtent(eight, pDC, "8");
  // Gaps before each column: the spacing before the quantities' bars and the ask side, ten
  // pixels between a bar and its price.
  const int gaps[8] = {0, nSpacing, 10, 0, nSpacing, 0, 10, nSpacing};
  int x[8];
  x[0] = rc.left;
  // The gaps come to three spacings and 20 pixels, the same amount that the bar fitting sets aside
  // beside the widths. Changing a gap here means changing that sum as well.
  for (int c = 1; c < 8; ++c) x[c] = x[c - 1] + m_barWidths[c - 1] + gaps[c];
  // Both sides share one scale, so a bid bar and an ask bar of equal length mean equal volumes.
  // DrawBody comes here only when the largest is at least 1.
  int largest = 0;
  for (int k = 0; k < oddquote::kBestLevels; ++k)
    largest = std::max(
        {largest, FieldValue(FIELD_ODD_BID_VOLUME1 + k), FieldValue(FIELD_ODD_ASK_VOLUME1 + k)});
  CColorScheme* pScheme = GetScheme();
  for (int row = 0; row < nRows; ++row) {
    const int top = rc.top + row * h;
    if (top + h > rc.bottom + 1) break;
    auto cell = [&](int c) { return CRect(x[c], top, x[c] + m_barWidths[c], top + h); };
    const CRect cells[4] = {cell(0), cell(2), cell(5), cell(7)};
    OqDrawBestFiveRow(*this, pDC, rc, row, cells, paren);
    // The row of totals and labels has no level behind it and so no bars.
    if (row == 0) continue;
    const int k = row - 1;
    auto bar = [&](int c, bool bid) {
      CRect r = cell(c);
      // The bar stands at the foot of the row, as high as a digit of the text font less one pixel.
      // In a row of 18 with a digit of 15 it covers 3 to 17.
      r.top += h - eight.cy;
      r.bottom -= 1;
      // A wide gap is partly given to the bar: with a spacing of 25 it grows by 15 towards the
      // quantity and leaves 10 pixels free. Up to 15 the bar keeps its fitted width.
      if (nSpacing > 15) {
        if (bid)
          r.left -= nSpacing - 10;
        else
          r.right += nSpacing - 10;
      }
      const int32_t qty = FieldValue((bid ? FIELD_ODD_BID_VOLUME1 : FIELD_ODD_ASK_VOLUME1) + k);
      if (qty == INT32_MIN) return;
      // The bid bar grows from its right end and the ask bar from its left, so both start beside
      // their price and reach out towards their quantity.
      CBar::DrawBar(pDC, r, largest, qty,
                    GetSchemeColor(pScheme, bid ? kOqBidBarSlot : kOqAskBarSlot),
                    bid ? CBar::kFromRight : CBar::kFromLeft);
    };
    bar(1, true);
    bar(6, false);
  }
}
