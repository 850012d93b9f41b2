// The drawing engine of the quote detail table: the layout step and the paint of every quote
// detail type.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/CellDraw.h"
#include "qo/document/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/quote/QuoteFieldRules.h"
#include "qo/quote/QuoteCellColor.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickQuoteFields.h"
#include "qo/tick/TickQuoteWnd.h"
#include "qoGraphic/Bar.h"
#include "qoUtil/ExchAuthUtil.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Time.h"
#include "win/Module.h"

namespace {

// The limit is exclusive: a step of 10 ms is not logged, one of 11 ms is.
constexpr int kQuoteSlowMs = 10;
// Besides being the background colour slot, this value means "no highlight" when
// GetTickQuoteValueColor returns it as the back slot.
constexpr int kSlotBack = 20;
constexpr int kSlotTitle = 91;
constexpr unsigned kInnerLabel = 39110;
constexpr unsigned kOuterLabel = 39111;
constexpr unsigned kBrokerTitle = 39131;
constexpr unsigned kBuyTitle = 39007;
constexpr unsigned kSellTitle = 39008;
constexpr unsigned kSingleLevelSymbol = 60085;
// Both volume bar columns must keep at least this width after fitting, or DrawFiveLevels falls
// back to four columns without bars.
constexpr int kMinBarWidth = 50;
// Separates a bar column from the price column beside it; the other columns use the fitted gap.
constexpr int kLevelSpace = 15;
const char* const kCJKSample = "國";

// Nine rows of two ids. The length is repeated as 18 in DrawQdt4 and as 9 rows in RecalcLayout, so
// the three must change together.
const int kQdt4Type1[] = {48, 78, 79, 8, 9, 77, 225, 14, 96, 47, 51, 52, 13, 6, 7, 158, 15, 206};
// The type 6 table entry without 40, 41, 117, 42, 43 and 118, which leaves 14 ids or seven rows.
// The type 9 list below has the same length because both share one row count.
const int kQdt4Type6[] = {48, 78, 79, 217, 8, 9, 77, 47, 51, 52, 13, 37, 6, 7};
const int kQdt4Type9[] = {48, 78, 79, 114, 8, 9, 77, 47, 51, 52, 13, 37, 6, 7};
// The type 1 list without 96 and 206: 16 ids, so eight rows, with 47 starting the right half.
const int kQdt123Type1[] = {48, 78, 79, 8, 9, 77, 225, 14, 47, 51, 52, 13, 6, 7, 158, 15};

LONGLONG PerfNow() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// Zero means timing is off. Negative rates are clamped to zero, so CheckStep needs a single test
// before it divides by the result.
LONGLONG PerfTicksPerMs() {
  CAppHost* app = GetAppHost();
  if (!app || !app->IsLogPerformance()) return 0;
  return std::max<LONGLONG>(app->GetCounterTicksPerMs(), 0);
}

bool IsSkippedField(int f) {
  return f == FIELD_BID_VOLUME1 || f == FIELD_ASK_VOLUME1 || f == FIELD_BEST_BID ||
         f == FIELD_BEST_ASK;
}

// Cuts the text from its end and appends "..." until it fits the width.
void FitEllipsis(CFontRef* pFont, CDC* pDC, std::string& text, int nWidth) {
  if (!pFont || nWidth <= 0 || text.empty()) return;
  CSize size;
  pFont->GetTextExtent(size, pDC, text);
  if (size.cx <= nWidth) return;
  std::string body = text;
  // Shortens one character at a time and measures with the dots included: "ABCD" is tried as
  // "ABC...", then "AB...". If no character fits, the result is just "...", which the caller's
  // clipping may still cut.
  while (!body.empty()) {
    // Drop one UTF-8 character.
    size_t cut = body.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) --cut;
    // The cut lies on a lead byte, so no partial UTF-8 sequence remains: for "a國", four bytes
    // long, the index moves from 3 back to 1 and leaves "a".
    body.resize(cut);
    pFont->GetTextExtent(size, pDC, body + "...");
    if (size.cx <= nWidth) break;
  }
  text = body + "...";
}

int TextHeightOf(CDC* pDC, CFontRef* pFont, const std::string& text) {
  if (!pFont) return 0;
  CSize size;
  pFont->GetTextExtent(size, pDC, text);
  return size.cy;
}

}  // namespace

// ---- Fonts and measuring ----

CFontRef* CTickQuoteWnd::TextFont() { return TickModeFont(GetModeData(), 0); }

CFontRef* CTickQuoteWnd::DigitFont() { return TickModeFont(GetModeData(), 1); }

int CTickQuoteWnd::TextWidth(CDC* pDC, CFontRef* pFont, const std::string& text) {
  return TickTextWidth(pDC, pFont, text);
}

// The caller starts with a zero time and calls once to arm it; that call measures 0 ms and logs
// nothing, which is why an empty format is enough there. Later calls log the time since the
// previous call and restart the clock. A real format must take a string and then an int, in that
// order.
void CTickQuoteWnd::CheckStep(LONGLONG& start, const char* pszFormat) {
  const LONGLONG perMs = PerfTicksPerMs();
  if (!perMs) return;
  const LONGLONG now = PerfNow();
  const LONGLONG ms = start ? (now - start) / perMs : 0;
  if (ms > kQuoteSlowMs) {
    std::string id;
    if (CStockKey* pKey = GetStockKey()) pKey->GetID(id);
    QoLog().Write(QOLOG_INFO, pszFormat, id.c_str(), static_cast<int>(ms));
  }
  start = now;
}

// ---- Layout step ----

void CTickQuoteWnd::RecalcLayout() {
  // Everything is emptied before the early returns below, so a failed layout leaves empty
  // rectangles, which the painting code skips. Those returns also leave m_bRecalc set, and DrawAll
  // tries again at the next paint.
  for (TickQuoteCell& c : m_upper) c = TickQuoteCell{};
  for (TickQuoteCell& c : m_lower) c = TickQuoteCell{};
  m_rcUpper.SetRectEmpty();
  m_rcBar.SetRectEmpty();
  m_rcLower.SetRectEmpty();
  if (!GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  // The same one-pixel border that OnDraw and FillBackground take off, so cached cells and the
  // painted table share their edges.
  rc.DeflateRect(1, 1);
  CStockKey* pKey = GetStockKey();
  int qdt = 0;
  if (!pKey || !IsTickQuoteDrawable(pKey->GetSymbolType()) || !GetQdtType(pKey, qdt)) return;
  const int type = GetTickQuoteLayoutType(pKey->GetSymbolType(), pKey->GetSubType());
  // The table entry is indexed by this value, and GetTickQuoteLayoutType passes unknown types
  // through unchanged.
  if (type < 0 || type >= kQuoteLayoutTypes) return;
  const TickQuoteLayoutEntry& e = m_layout[type];
  CClientDC dc(this);
  CFontRef* pText = TextFont();
  const int rowH = GetRowHeight();
  const int cjk = TextWidth(&dc, pText, kCJKSample);
  auto titleWidth = [&](int field) { return TextWidth(&dc, pText, GetFieldTitle(field)); };
  // Fills the first 36 lower cells as a six by six grid. A part 310 wide gives columns of 50, and
  // the last column runs to the right edge to absorb what the division leaves. DrawFiveLevels
  // works out its own columns from the text and does not read this grid.
  auto fiveLevelGrid = [&](const CRect& part) {
    const int colW = (part.Width() - 10) / 6;
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 6; ++c) {
        CRect& cell = m_lower[r * 6 + c].rcValue;
        cell.SetRect(part.left + c * colW, part.top + r * rowH,
                     c == 5 ? part.right : part.left + (c + 1) * colW, part.top + (r + 1) * rowH);
      }
  };
  switch (qdt) {
    case 1:
    case 2:
      m_rcUpper = rc;
      // The count is capped at kUpperCells so that the layout cannot run past m_upper; DrawAll
      // applies the same cap when it reads the cells.
      LayoutTwoPairRows(rc, rowH, cjk, e.ids, std::min(e.nUpperCount, kUpperCells), titleWidth,
                        m_upper);
      break;
    case 3:
    case 5: {
      // Two ids make a row, so the 14 upper ids of type 2 give a part seven rows high.
      m_rcUpper.SetRect(rc.left, rc.top, rc.right, rc.top + (e.nUpperCount / 2) * rowH);
      m_rcBar.SetRect(rc.left, m_rcUpper.bottom + 1, rc.right, m_rcUpper.bottom + 1 + rowH);
      int lowerTop = m_rcBar.bottom + 2;
      // Type 2 has a row of view buttons between the bar and the lower part, at least 18 pixels
      // high, and the lower part starts below it.
      if (qdt == 3 && pKey->GetSymbolType() == 2) {
        const CRect row(rc.left, m_rcBar.bottom, rc.right,
                        m_rcBar.bottom + std::max(rowH, 18));
        PlaceViewButtons(row);
        ShowViewButtons(TRUE);
        lowerTop = row.bottom + 2;
      } else if (qdt == 3) {
        // The buttons may still be visible from an earlier type 2 symbol, so the other types of
        // this QDT hide them.
        ShowViewButtons(FALSE);
      }
      // In a short window the top is held at the bottom edge. The part then has no height instead
      // of a negative one, and counts as empty when painted.
      m_rcLower.SetRect(rc.left, std::min(lowerTop, rc.bottom), rc.right, rc.bottom);
      LayoutTwoPairRows(m_rcUpper, rowH, cjk, e.ids, std::min(e.nUpperCount, kUpperCells),
                        titleWidth, m_upper);
      // QDT 3 takes its lower ids from position 16 of the entry, while m_lower is filled from cell
      // 0. QDT 5 shows price levels there instead, so it has no lower ids to place.
      if (qdt == 3)
        LayoutTwoPairRows(m_rcLower, rowH, cjk, e.ids + kQuoteLowerStart, e.nLowerCount,
                          titleWidth, m_lower);
      else
        fiveLevelGrid(m_rcLower);
      break;
    }
    case 4: {
      // The row count must match the chosen list: 9 rows read 18 ids and 7 rows read 14. A larger
      // count would read past the end of the array.
      const int rows = pKey->GetSymbolType() == 1 ? 9 : 7;
      const int* ids = pKey->GetSymbolType() == 1 ? kQdt4Type1
                       : pKey->GetSymbolType() == 6 ? kQdt4Type6
                                                    : kQdt4Type9;
      m_rcUpper.SetRect(rc.left, rc.top, rc.right, rc.top + rows * rowH);
      m_rcBar.SetRect(rc.left, m_rcUpper.bottom + 1, rc.right, m_rcUpper.bottom + 1 + rowH);
      m_rcLower.SetRect(rc.left, std::min(m_rcBar.bottom + 2, rc.bottom), rc.right, rc.bottom);
      LayoutTwoPairRows(m_rcUpper, rowH, cjk, ids, rows * 2, titleWidth, m_upper);
      fiveLevelGrid(m_rcLower);
      break;
    }
    default:
      break;  // measured and placed while drawing
  }
  // Cleared at the end alone, so the flag goes down just when a layout has run to completion.
  m_bRecalc = FALSE;
}

// ---- Paint ----

void CTickQuoteWnd::OnDraw(CDC* pDC) {
  // The hit list is rebuilt by DrawFieldValue while painting; without this, cells of the previous
  // paint would pile up.
  m_cells.clear();
  CRect clip;
  pDC->GetClipBox(&clip);
  CRect client;
  GetClientRect(&client);
  // With no buffer, the same steps paint straight to the window and the final copy is dropped.
  CDC* pBuffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* pTarget = pBuffer ? pBuffer : pDC;
  CColorScheme* pScheme = m_pColorTable ? m_pColorTable : GetScheme();
  pTarget->FillSolidRect(&clip, GetSchemeColor(pScheme, kSlotBack));
  // Without a pane host the window shows plain background.
  if (GetPaneHost()) {
    CRect table = client;
    table.DeflateRect(1, 1);
    CRect meet;
    // A clip that touches just the one-pixel border needs no table drawing; the background fill
    // has covered it.
    if (meet.IntersectRect(&table, &clip)) DrawAll(pTarget, table, clip);
  }
  if (pBuffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pBuffer, clip.left, clip.top,
                SRCCOPY);
}

// Paints the full client area into the given DC, without the buffer and the clip box that OnDraw
// uses.
void CTickQuoteWnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  CRect client;
  GetClientRect(&client);
  CColorScheme* pScheme = m_pColorTable ? m_pColorTable : GetScheme();
  pDC->FillSolidRect(&client, GetSchemeColor(pScheme, kSlotBack));
  if (!GetPaneHost()) return;
  CRect table = client;
  table.DeflateRect(1, 1);
  DrawAll(pDC, table, table);
}

// Returns the QDT that was drawn, or 0 when there is no symbol, no drawable type or no usable
// entry.
int CTickQuoteWnd::DrawAll(CDC* pDC, const CRect& rcTable, const CRect& rcClip) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !IsTickQuoteDrawable(pKey->GetSymbolType())) return 0;
  int qdt = 0;
  if (!GetQdtType(pKey, qdt)) return 0;
  // Layout is done on demand here. It has to come before the switch, since the cached cells and
  // the part rectangles are read from there on.
  if (m_bRecalc) RecalcLayout();
  const int type = GetTickQuoteLayoutType(pKey->GetSymbolType(), pKey->GetSubType());
  if (type < 0 || type >= kQuoteLayoutTypes) return 0;
  const TickQuoteLayoutEntry& e = m_layout[type];
  LONGLONG whole = 0;
  CheckStep(whole, "");
  switch (qdt) {
    case 1:
    case 2:
      DrawCachedRows(pDC, rcTable, m_upper, e.ids, 0, std::min(e.nUpperCount, kUpperCells),
                     FALSE);
      break;
    case 3: {
      LONGLONG step = 0;
      CheckStep(step, "");
      DrawCachedRows(pDC, rcTable, m_upper, e.ids, 0, std::min(e.nUpperCount, kUpperCells),
                     FALSE);
      CheckStep(step, "[%s]TickQuoteWnd DrawUpperPart over elapse(%d millisecs)!");
      DrawBar(pDC, m_rcBar);
      CheckStep(step, "[%s]TickQuoteWnd DrawBar over elapse(%d millisecs)!");
      // The id pointer is moved to the lower ids while m_lower starts at its own cell 0, so both
      // arrays run in step from index 0.
      DrawCachedRows(pDC, rcTable, m_lower, e.ids + kQuoteLowerStart, 0, e.nLowerCount, FALSE);
      CheckStep(step, "[%s]TickQuoteWnd DrawDownPart over elapse(%d millisecs)!");
      CheckStep(whole, "[%s]TickQuoteWnd DrawAll over elapse(%d millisecs)!");
      break;
    }
    case 4:
      DrawQdt4(pDC, rcTable, pKey);
      CheckStep(whole, "[%s]TickQuoteWnd DrawAll over elapse(%d millisecs)!");
      break;
    case 5:
      DrawCachedRows(pDC, rcTable, m_upper, e.ids, 0, std::min(e.nUpperCount, kUpperCells),
                     FALSE);
      DrawBar(pDC, m_rcBar);
      // Six rows are one header and five levels. TRUE gives both volume columns one common width.
      DrawFiveLevels(pDC, m_rcLower, 6, TRUE);
      break;
    case 6:
      DrawQdt6(pDC, rcTable, pKey);
      break;
    case 7:
      DrawQdt7(pDC, rcTable, pKey);
      break;
    default:
      break;
  }
  return qdt;
}

// Cell i belongs to id i, an order RecalcLayout has to keep when it places the cells. Titles and
// values are tested separately, so a row may show its title without its value when the value would
// stick out.
void CTickQuoteWnd::DrawCachedRows(CDC* pDC, const CRect& rcTable, const TickQuoteCell* cells,
                                   const int* ids, int nStart, int nCount, BOOL bSkip) {
  // Rounds down to whole pairs: 13 ids draw 12, because a last id without a partner has no row.
  const int shown = nCount / 2 * 2;
  for (int i = 0; i < shown; ++i) {
    const int field = ids[nStart + i];
    if (bSkip && IsSkippedField(field)) continue;
    const TickQuoteCell& cell = cells[nStart + i];
    // A cell that crosses the table's right or bottom edge is left out whole rather than drawn cut
    // off. Empty cells, as a failed layout leaves them, are skipped too.
    auto inside = [&](const CRect& r) {
      return !r.IsRectEmpty() && r.bottom <= rcTable.bottom && r.right <= rcTable.right;
    };
    if (inside(cell.rcTitle)) DrawFieldTitle(pDC, cell.rcTitle, rcTable, field, 0, FALSE);
    if (inside(cell.rcValue)) DrawFieldValue(pDC, cell.rcValue, rcTable, field, cell.nAlign);
  }
}

// The mark beside the last price for the exchange's and the symbol's trading state, with its
// colour slot; null when the price's direction is shown instead.
const char* CTickQuoteWnd::QuoteStatusMark(CStockKey* pKey, int& nSlot) {
  // The tests run in order of priority and the first match wins, so moving one changes what is
  // shown when several states hold at once.
  const int status = pKey->GetField(FIELD_STATUS);
  const int exchange = pKey->GetExchID();
  const int exchDate = pKey->GetField(FIELD_EXCH_MARKET);
  const BOOL trading = CExchAuthUtil::IsInTradingTime(status);
  // Slot 27 is the default, which status 49 keeps; the other marks set a slot of their own.
  nSlot = 27;
  // These three exchange states count during trading time alone; otherwise the symbol's own status
  // decides below.
  if (trading && CExchAuthUtil::IsEOD(exchange, exchDate)) {
    nSlot = 546;
    return "e";
  }
  if (trading && CExchAuthUtil::IsDelay(exchange)) {
    nSlot = 545;
    return "d";
  }
  if (trading && CExchAuthUtil::IsTWClose(exchange, exchDate)) {
    nSlot = 547;
    return "c";
  }
  if (status == 49) return "s";
  if (status == 50) {
    nSlot = 466;
    return "!";
  }
  if (status == 52 || IsListedStockOfKind(pKey)) {
    nSlot = 469;
    return "*";
  }
  if (status == 53) {
    nSlot = 469;
    return "#";
  }
  // Null makes the callers compare the last price with the previous one.
  return nullptr;
}

// Gives the width a mark adds to a value, so that MeasureRowSet reserves it. The cases must follow
// what is drawn, or the text is cut short.
int CTickQuoteWnd::ValueMarkWidth(CDC* pDC, int nField, int nRaw) {
  CFontRef* pDigit = DigitFont();
  switch (nField) {
    case 37:
      return nRaw != INT32_MIN && nRaw > 0 ? TextWidth(pDC, pDigit, "+") : 0;
    case 48: {
      CStockKey* pKey = GetStockKey();
      if (!pKey) return 0;
      int slot = 0;
      const char* mark = QuoteStatusMark(pKey, slot);
      if (!mark) {
        // Mirrors the choice made in DrawPriceMark: without a previous price there is no mark and
        // no width. Equal prices reserve the width of "=", unequal ones that of "s".
        const int prev = pKey->GetField(FIELD_PREV_PRICE);
        if (prev == 0) return 0;
        mark = prev == nRaw ? "=" : "s";
      }
      return TextWidth(pDC, pDigit, mark) + 2;
    }
    case 78:
    case 79:
    case 225:
      return nRaw != 0 ? TextWidth(pDC, pDigit, "ss") : 0;
    default:
      return 0;
  }
}

// Widths are raised and not reset, so the caller zeroes them first. DrawQdt6 relies on this to
// measure several sets into one set of columns.
void CTickQuoteWnd::MeasureRowSet(CDC* pDC, const int* ids, int nStart, int nCount,
                                  int widths[4]) {
  CFontRef* pText = TextFont();
  CFontRef* pDigit = DigitFont();
  const int half = nCount / 2;
  for (int r = 0; r < half; ++r) {
    for (int side = 0; side < 2; ++side) {
      // The right half starts at half the count: with 14 ids, row 2 reads positions 2 and 9.
      // Titles go to widths 0 and 2, values to 1 and 3.
      const int field = ids[nStart + r + side * half];
      widths[side * 2] = std::max(widths[side * 2], TextWidth(pDC, pText, GetFieldTitle(field)));
      std::string value;
      const int raw = GetFieldValueText(field, value);
      // The font has to be the one DrawFieldValue picks for the field, or the measured width would
      // not fit the drawn text.
      const int w = TextWidth(pDC, field == FIELD_TEXT ? pText : pDigit, value) +
                    ValueMarkWidth(pDC, field, raw);
      widths[side * 2 + 1] = std::max(widths[side * 2 + 1], w);
    }
  }
}

// Draws whole rows from the top and reports in nBottom where the last drawn one ends, so the
// caller can stack more below. If no row fits, nBottom equals the top of the rectangle. A positive
// nUniform replaces the measured widths.
void CTickQuoteWnd::DrawRowSet(CDC* pDC, const CRect& rc, const int* ids, int nStart, int nCount,
                               const int widths[4], int nGap, int nUniform, BOOL bSkip,
                               int& nBottom) {
  const int rowH = GetRowHeight();
  const int half = nCount / 2;
  nBottom = rc.top;
  for (int r = 0; r < half; ++r) {
    const int top = rc.top + r * rowH;
    // A row may pass the bottom edge by one pixel; anything more ends the drawing.
    if (top + rowH > rc.bottom + 1) break;
    int x = rc.left;
    for (int c = 0; c < 4; ++c) {
      // Columns 0 and 1 are the title and value of the left id, columns 2 and 3 those of the right
      // id.
      const int field = ids[nStart + r + (c / 2) * half];
      int w = nUniform > 0 ? nUniform : widths[c];
      // With uniform widths the last column takes the rest of the line up to one pixel before the
      // edge, so rounding leaves no hole.
      if (nUniform > 0 && c == 3) w = rc.right - 1 - x;
      const CRect cell(x, top, x + std::max(w, 0), top + rowH);
      if (!(bSkip && IsSkippedField(field))) {
        if (c % 2 == 0)
          DrawFieldTitle(pDC, cell, rc, field, 0, FALSE);
        else
          DrawFieldValue(pDC, cell, rc, field, 2);
      }
      // The position advances for skipped fields too, which keeps the later columns in line with
      // the other rows.
      x = cell.right + nGap;
    }
    nBottom = top + rowH;
  }
}

// Text and rectangle are taken by value because the text may be shortened here. Of the format
// bits, DT_RIGHT and DT_END_ELLIPSIS are acted on; the text is placed on one line and centred
// vertically in any case.
void CTickQuoteWnd::DrawPlacedText(CDC* pDC, std::string text, CRect rc, UINT nFormat,
                                   CFontRef* pFont, COLORREF crText) {
  if (!pFont || text.empty() || rc.IsRectEmpty()) return;
  if (nFormat & DT_END_ELLIPSIS) FitEllipsis(pFont, pDC, text, rc.Width());
  CSize size;
  // Measured after any shortening, since right alignment needs the width of the text actually
  // drawn.
  pFont->GetTextExtent(size, pDC, text);
  const int x = (nFormat & DT_RIGHT) ? rc.right - size.cx : rc.left;
  const int y = rc.top + (rc.Height() - size.cy) / 2;
  CFont* pOld = pDC->SelectObject(pFont->GetFont());
  const COLORREF oldColor = pDC->SetTextColor(crText);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->ExtTextOut(x, y, ETO_CLIPPED, &rc, text, nullptr);
  // The DC is shared with the other drawing steps, so mode, colour and font are put back.
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldColor);
  if (pOld) pDC->SelectObject(pOld);
}

void CTickQuoteWnd::DrawFieldTitle(CDC* pDC, const CRect& rcCell, const CRect& rcTable,
                                   int nField, int nAlign, BOOL bMark) {
  CColorScheme* pScheme = m_pColorTable ? m_pColorTable : GetScheme();
  CRect cell = rcCell;
  if (cell.right > rcTable.right) cell.right = rcTable.right;
  if (cell.IsRectEmpty()) return;
  pDC->FillSolidRect(&cell, GetSchemeColor(pScheme, kSlotBack));
  CFontRef* pText = TextFont();
  const std::string title = GetFieldTitle(nField);
  CStockKey* pKey = GetStockKey();
  // The direction mark belongs to the first bid and ask titles, and only when the caller asks for
  // it; type 12 goes without.
  if (bMark && pKey && (nField == FIELD_BID_PRICE1 || nField == FIELD_ASK_PRICE1) &&
      pKey->GetSymbolType() != 12) {
    const int state = pKey->GetField(FIELD_MARKET_STATE);
    // 48 is the character '0' that DrawFieldValue tests for the same field. INT32_MIN stands for a
    // missing value, and neither draws a mark.
    if (state != 48 && state != INT32_MIN) {
      const int sq = TextWidth(pDC, DigitFont(), "s");
      const int tw = TextWidth(pDC, pText, title);
      int x = nField == FIELD_BID_PRICE1 ? cell.right - tw - sq : cell.left + tw;
      // Keeps the mark inside the right edge. If it then starts left of the cell, the next test
      // drops it.
      x = std::min(x, cell.right - sq);
      // State 50 points up in slot 28 and state 49 points down in slot 29; other states draw
      // nothing.
      if (x >= cell.left && sq > 0 && (state == 49 || state == 50)) {
        const bool up = state == 50;
        DrawUpDownArrow(pDC, up, GetSchemeColor(pScheme, up ? 28 : 29), x, cell.top, sq,
                        cell.Height(), cell.Height());
      }
    }
  }
  DrawPlacedText(pDC, title, cell, (nAlign == 2 ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE |
                                       DT_VCENTER | DT_END_ELLIPSIS,
                 pText, GetSchemeColor(pScheme, kSlotTitle));
}

// A status letter takes precedence over the direction. Without one, the price is compared with the
// previous price: equal gives a flat mark, higher an up arrow, lower a down arrow.
void CTickQuoteWnd::DrawPriceMark(CDC* pDC, CStockKey* pKey, const CRect& rcMark, int nRaw) {
  CColorScheme* pScheme = m_pColorTable ? m_pColorTable : GetScheme();
  int slot = 27;
  const char* letter = QuoteStatusMark(pKey, slot);
  if (letter) {
    DrawPlacedText(pDC, letter, rcMark, DT_RIGHT | DT_SINGLELINE | DT_VCENTER, DigitFont(),
                   GetSchemeColor(pScheme, slot));
    return;
  }
  const int prev = pKey->GetField(FIELD_PREV_PRICE);
  // With either price missing there is nothing to compare, and the area stays blank.
  if (prev == 0 || prev == INT32_MIN || nRaw == INT32_MIN) return;
  // Marks as tall as a digit, centred on the row.
  const int h = std::min<int>(TextHeightOf(pDC, DigitFont(), "8"), rcMark.Height());
  const int y = rcMark.top + (rcMark.Height() - h) / 2;
  if (prev == nRaw) {
    DrawFlatMark(pDC, GetSchemeColor(pScheme, 27), rcMark.left, y, rcMark.Width(), h);
    return;
  }
  const bool up = prev < nRaw;
  DrawUpDownArrow(pDC, up, GetSchemeColor(pScheme, up ? 28 : 29), rcMark.left, y, rcMark.Width(),
                  h, 0);
}

// Works from back to front: background, price mark, highlight, triangle, and the text last, so
// that no fill covers the text.
void CTickQuoteWnd::DrawFieldValue(CDC* pDC, const CRect& rcCell, const CRect& rcTable,
                                   int nField, int nAlign) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return;
  CColorScheme* pScheme = m_pColorTable ? m_pColorTable : GetScheme();
  CRect cell = rcCell;
  if (cell.right > rcTable.right) cell.right = rcTable.right;
  if (cell.IsRectEmpty()) return;
  const COLORREF crBack = GetSchemeColor(pScheme, kSlotBack);
  pDC->FillSolidRect(&cell, crBack);
  CFontRef* pDigit = DigitFont();
  const UINT format = (nAlign == 2 ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE | DT_VCENTER |
                      DT_END_ELLIPSIS;
  // Returns before the cell is recorded, so the message field does not enter the hit list.
  if (nField == FIELD_MESSAGE) {
    // The message column's slot: the order ratio of futures, not a drawn value cell.
    if (pKey->GetSymbolType() == 2)
      DrawPlacedText(pDC, GetTickQuoteOrderRatioText(pKey), cell, format, pDigit,
                     GetSchemeColor(pScheme, 27));
    return;
  }
  // Records the cell as laid out, not the copy cut at the table edge.
  m_cells.push_back(CellHit{rcCell, nField});
  std::string text;
  const int raw = GetFieldValueText(nField, text);
  const TickQuoteColor color =
      GetTickQuoteValueColor(pKey, nField, raw, text, ReadsTrialSources() != FALSE);
  // The slot colour is the starting value; the two special kinds below replace it with one
  // computed from the symbol or the field.
  COLORREF crText = GetSchemeColor(pScheme, color.nText);
  if (color.kind == TickQuoteColor::ChangeColor) crText = GetChangeColor(pKey, pScheme);
  if (color.kind == TickQuoteColor::FieldValueColor)
    crText = GetFieldTextColor(this, pDC, pScheme, pKey, nField, raw, text, FALSE);
  CFontRef* pFont = nField == FIELD_TEXT ? TextFont() : pDigit;
  CRect textRect = cell;
  if (nField == FIELD_LAST_PRICE) {
    // The last price gives up the width of one "s" at its right end for the mark, and the text
    // area stops where the mark begins. For a cell ending at 200 and a mark 8 wide, the text ends
    // at 192.
    const int markW = TextWidth(pDC, pDigit, "s");
    const CRect mark(cell.right - markW, cell.top, cell.right, cell.bottom);
    textRect.right = mark.left;
    DrawPriceMark(pDC, pKey, mark, raw);
  }
  // First-to-last ask prices lose the same width on the left when the market state is set, leaving
  // less room before the text is shortened.
  if (nField >= FIELD_ASK_PRICE1 && nField < FIELD_ASK_PRICE1 + FIELD_DEPTH_LEVELS &&
      pKey->GetField(FIELD_MARKET_STATE) != '0')
    textRect.left += TextWidth(pDC, pDigit, "s");
  if (color.nBack != kSlotBack) {
    // Limit prices: the highlight covers the text only when it is right-aligned.
    CRect fill = textRect;
    // For a text 40 wide in an area ending at 200, the fill starts at 160; max keeps it from
    // starting left of the area when the text is wider.
    if (nAlign == 2) fill.left = std::max(fill.left, textRect.right - TextWidth(pDC, pFont, text));
    pDC->FillSolidRect(&fill, GetSchemeColor(pScheme, color.nBack));
  }
  // The triangle sits one pixel left of the text, a position counted back from the right edge. A
  // missing or zero change has none.
  if (nField == FIELD_CHANGE && raw != INT32_MIN && raw != 0 && pFont) {
    const int size = pFont->GetHeight() > 0 ? pFont->GetHeight() : cell.Height();
    const int right = textRect.right - TextWidth(pDC, pFont, text) - 1;
    const CRect tri(right - size, cell.top + (cell.Height() - size) / 2, right,
                    cell.top + (cell.Height() - size) / 2 + size);
    // A triangle that would leave the cell is dropped, so it cannot paint over the neighbour. Its
    // direction follows the sign of the raw value.
    if (tri.left >= cell.left && tri.top >= cell.top && tri.bottom <= cell.bottom)
      DrawUpDownTriangle(pDC, tri, crText, raw > 0);
  }
  DrawPlacedText(pDC, text, textRect, format, pFont, crText);
}

// ---- Bar row ----

void CTickQuoteWnd::DrawBar(CDC* pDC, const CRect& rcRow) {
  CRect client;
  GetClientRect(&client);
  // The row is drawn whole or not at all: it needs one more pixel below it inside the client area.
  if (rcRow.IsRectEmpty() || client.bottom < rcRow.bottom + 1) return;
  CColorScheme* pScheme = m_pColorTable ? m_pColorTable : GetScheme();
  pDC->FillSolidRect(&rcRow, GetSchemeColor(pScheme, kSlotBack));
  CFontRef* pText = TextFont();
  CFontRef* pDigit = DigitFont();
  if (!pText || !pDigit) return;
  // The width of one digit is the unit for the spacing along this row.
  const int t = TextWidth(pDC, pDigit, "0");
  const std::string innerLabel = win::LoadStringText(kInnerLabel);
  const std::string outerLabel = win::LoadStringText(kOuterLabel);
  std::string left;
  std::string right;
  RatioTexts(left, right);
  const COLORREF crDown = GetSchemeColor(pScheme, 29);
  const COLORREF crUp = GetSchemeColor(pScheme, 28);
  // Lower limits keep the label and number areas from collapsing when their texts are very short.
  const int minLabel = TextWidth(pDC, pText, kCJKSample);
  const int minText = TextWidth(pDC, pDigit, "8...");
  // Left side: label, text.
  int x = rcRow.left;
  const int lw = std::max(TextWidth(pDC, pText, innerLabel), minLabel);
  DrawPlacedText(pDC, innerLabel, CRect(x, rcRow.top, x + lw, rcRow.bottom),
                 DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, pText, crDown);
  x += lw + t / 3;
  // Both percentages get the width of the wider one, so the two ends of the row are of equal size.
  const int tw = std::max({TextWidth(pDC, pDigit, left), TextWidth(pDC, pDigit, right), minText});
  DrawPlacedText(pDC, left, CRect(x, rcRow.top, x + tw, rcRow.bottom),
                 DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, pDigit, crDown);
  x += tw + t / 3;
  const int rw = std::max(TextWidth(pDC, pText, outerLabel), minLabel);
  // Space kept free for the right label, the right number and their gaps. With rw 30, tw 40 and t
  // 9 this is 30 + 13 + 3 + 40 = 86.
  const int need = rw + t * 3 / 2 + t / 3 + tw;
  const int d = rcRow.right - x;
  // The bar takes what is left, but at least 30 pixels. With 86 needed, 186 available pixels give
  // a bar of 100, while 100 available pixels give 30.
  const int barW = d > need + 30 ? d - need : 30;
  const CRect bar(x, rcRow.top + 2, x + barW, rcRow.top + 2 + std::max(m_textH[1] - 1, 1));
  DrawRatioBarOf(pDC, bar);
  // Right side, right-aligned: label then text.
  const CRect rightText(rcRow.right - tw, rcRow.top, rcRow.right, rcRow.bottom);
  DrawPlacedText(pDC, right, rightText, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS,
                 pDigit, crUp);
  const CRect rightLabel(rightText.left - t / 3 - rw, rcRow.top, rightText.left - t / 3,
                         rcRow.bottom);
  // In a narrow row the bar at its minimum width can reach the outer label, which is then left
  // out; the percentage is drawn regardless.
  if (rightLabel.left >= bar.right)
    DrawPlacedText(pDC, outerLabel, rightLabel,
                   DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, pText, crUp);
}

// ---- Five levels ----

void CTickQuoteWnd::DrawFiveLevels(CDC* pDC, const CRect& rc, int nRows, BOOL bVolumeCommon,
                                   BOOL bLogSteps) {
  // Measures the texts, chooses between six columns with volume bars and four without, then draws
  // a header and the levels. nRows counts the header, so 6 means five levels and 1 means the
  // header alone.
  CStockKey* pKey = GetStockKey();
  if (!pKey || rc.IsRectEmpty() || nRows <= 0) return;
  LONGLONG step = 0;
  if (bLogSteps) CheckStep(step, "");
  CColorScheme* pScheme = m_pColorTable ? m_pColorTable : GetScheme();
  CFontRef* pText = TextFont();
  CFontRef* pDigit = DigitFont();
  const int rowH = GetRowHeight();
  const int levels = nRows - 1;
  // CalcWidth2: the four columns of the header and the level values.
  int four[4] = {};
  // The text is measured after the colour call, the same order in which DrawFieldValue uses it.
  auto value = [&](int field) {
    std::string text;
    const int raw = GetFieldValueText(field, text);
    std::string shown = text;
    GetTickQuoteValueColor(pKey, field, raw, shown, ReadsTrialSources() != FALSE);
    return TextWidth(pDC, pDigit, shown);
  };
  // The header values 106 and 107 stand in the volume columns, and the titles of 17 and 27 in the
  // price columns, so each pair shares one width.
  four[0] = value(106);
  four[3] = value(107);
  four[1] = TextWidth(pDC, pText, GetFieldTitle(17));
  four[2] = TextWidth(pDC, pText, GetFieldTitle(27));
  const int paren = TextWidth(pDC, pDigit, ")");
  int widestPrice = 0;
  int maxVolume = 0;
  for (int i = 1; i <= levels && i <= 5; ++i) {
    // Level i reads bid volume 21 + i, bid price 16 + i, ask price 26 + i and ask volume 31 + i;
    // level 1 is therefore 22, 17, 27 and 32. Two extra paren widths match the margin taken off
    // both sides when drawing.
    four[0] = std::max(four[0], value(21 + i) + 2 * paren);
    four[1] = std::max(four[1], value(16 + i));
    four[2] = std::max(four[2], value(26 + i));
    four[3] = std::max(four[3], value(31 + i) + 2 * paren);
  }
  // Runs over all five levels even when fewer rows are shown, so the price width and the bar scale
  // do not depend on nRows.
  for (int i = 0; i < 5; ++i) {
    widestPrice = std::max({widestPrice, value(17 + i), value(27 + i)});
    const int bv = pKey->GetField(22 + i);
    const int av = pKey->GetField(32 + i);
    // INT32_MIN marks a missing volume and stays out of the maximum.
    if (bv != INT32_MIN) maxVolume = std::max(maxVolume, bv);
    if (av != INT32_MIN) maxVolume = std::max(maxVolume, av);
  }
  if (bVolumeCommon) {
    // The stored width can only grow here, which keeps the columns from jumping as volumes get
    // shorter between paints.
    m_nVolumeColW = std::max({m_nVolumeColW, four[0], four[3]});
    four[0] = four[3] = m_nVolumeColW;
  }
  if (bLogSteps)
    CheckStep(step, "[%s]TickQuoteWnd DoDrawQDT_123() down part CalcWidth2 over elapse(%d millisecs) error!");
  // CalcWidth1: six columns with bars.
  int six[6] = {four[0], std::max(kMinBarWidth, 3 * widestPrice), std::max(four[1], widestPrice),
                std::max(four[2], widestPrice), std::max(kMinBarWidth, 3 * widestPrice), four[3]};
  int gap6 = 5;
  FitQuoteColumns6(six, gap6, rc.Width());
  // Bars need both columns still wide enough after fitting and at least one positive volume,
  // because maxVolume is the scale of the bars.
  const bool bars = six[1] >= kMinBarWidth && six[4] >= kMinBarWidth && maxVolume >= 1;
  int cols[6];
  int nCols;
  int gap = 5;
  if (bars) {
    std::copy(six, six + 6, cols);
    nCols = 6;
    gap = gap6;
  } else {
    // Fitted from the separate four-column widths, which the six-column attempt has not altered.
    FitQuoteColumns4(four, gap, rc.Width());
    std::copy(four, four + 4, cols);
    nCols = 4;
  }
  if (bLogSteps)
    CheckStep(step, "[%s]TickQuoteWnd DoDrawQDT_123() down part CalcWidth1 over elapse(%d millisecs) error!");
  // Column rectangles of one row.
  int lefts[6];
  int x = rc.left;
  for (int c = 0; c < nCols; ++c) {
    // With six columns the spaces run gap, 15, gap, 15, gap, which sets the bars apart from the
    // prices.
    if (c > 0) x += (nCols == 6 && (c == 2 || c == 4)) ? kLevelSpace : gap;
    lefts[c] = x;
    x += cols[c];
  }
  auto colRect = [&](int c, int top) { return CRect(lefts[c], top, lefts[c] + cols[c], top + rowH); };
  const int bidVol = 0;
  // The text columns sit at different positions in the two arrangements; columns 1 and 4 of the
  // wide one hold the bars.
  const int bidPrice = nCols == 6 ? 2 : 1;
  const int askPrice = nCols == 6 ? 3 : 2;
  const int askVol = nCols == 6 ? 5 : 3;
  // Widths changed since the last paint: the old cells may show through.
  if (!std::equal(cols, cols + nCols, m_lastLevelW) || m_lastGap[1] != gap) {
    pDC->FillSolidRect(&rc, GetSchemeColor(pScheme, kSlotBack));
    std::copy(cols, cols + nCols, m_lastLevelW);
    m_lastGap[1] = gap;
  }
  for (int r = 0; r < nRows; ++r) {
    const int top = rc.top + r * rowH;
    if (top + rowH > rc.bottom + 1) break;
    if (r == 0) {
      CRect v = colRect(bidVol, top);
      DrawFieldValue(pDC, v, rc, 106, 2);
      DrawFieldTitle(pDC, colRect(bidPrice, top), rc, 17, 2, TRUE);
      DrawFieldTitle(pDC, colRect(askPrice, top), rc, 27, 2, TRUE);
      DrawFieldValue(pDC, colRect(askVol, top), rc, 107, 2);
      continue;
    }
    CRect bv = colRect(bidVol, top);
    // Takes one paren width off each side, the room added when the column was measured; the header
    // value above uses the full column.
    bv.DeflateRect(paren, 0);
    DrawFieldValue(pDC, bv, rc, 21 + r, 2);
    DrawFieldValue(pDC, colRect(bidPrice, top), rc, 16 + r, 2);
    DrawFieldValue(pDC, colRect(askPrice, top), rc, 26 + r, 2);
    CRect av = colRect(askVol, top);
    av.DeflateRect(paren, 0);
    DrawFieldValue(pDC, av, rc, 31 + r, 2);
    if (nCols == 6 && maxVolume >= 1) {
      const int barH = std::max(TextHeightOf(pDC, pDigit, "8"), 1);
      const COLORREF crBar = GetSchemeColor(pScheme, 306);
      auto drawBar = [&](int c, int volume, int nFlag) {
        if (volume == INT32_MIN) return;
        const CRect cell = colRect(c, top);
        // The bar stands one pixel above the cell's bottom edge and is as tall as a digit.
        const int bottom = cell.bottom - 1;
        CBar::DrawBar(pDC, CRect(cell.left, bottom - barH, cell.right, bottom), maxVolume, volume,
                      crBar, nFlag);
      };
      // Bid bars start at the right and ask bars at the left, so both grow outwards from the
      // prices in the middle.
      drawBar(1, pKey->GetField(21 + r), CBar::kFromRight);
      drawBar(4, pKey->GetField(31 + r), CBar::kFromLeft);
    }
  }
  if (bLogSteps)
    CheckStep(step, nCols == 6
                        ? "[%s]TickQuoteWnd DoDrawQDT_123() down part DrawData1 over elapse(%d millisecs) error!"
                        : "[%s]TickQuoteWnd DoDrawQDT_123() down part DrawData2 over elapse(%d millisecs) error!");
}

// ---- QDT 4 and its variant ----

void CTickQuoteWnd::DrawFixedRowsBarLevels(CDC* pDC, const CRect& rcTable, CStockKey* pKey,
                                           const int* ids, int nCount, BOOL bEightSteps) {
  // Shared by QDT 4 and its variant: a measured row set, the ratio bar, then the levels.
  // bEightSteps changes what is timed and logged, not what is drawn.
  CColorScheme* pScheme = m_pColorTable ? m_pColorTable : GetScheme();
  LONGLONG step = 0;
  CheckStep(step, "");
  int widths[4] = {};
  MeasureRowSet(pDC, ids, 0, nCount, widths);
  if (bEightSteps) CheckStep(step, "[%s]TickQuoteWnd DoDrawQDT_123() upper part CalcWidth1 over elapse(%d millisecs) error!");
  int gap = 5;
  // Falls back to the whole table when no layout has set the upper part.
  CRect upper = m_rcUpper.IsRectEmpty() ? rcTable : m_rcUpper;
  FitQuoteColumns4(widths, gap, upper.Width());
  if (bEightSteps) CheckStep(step, "[%s]TickQuoteWnd DoDrawQDT_123() upper part CalcWidth2 over elapse(%d millisecs) error!");
  // Cells are not redrawn at their old places once widths or gap change, so the part is cleared
  // first. Index 0 of m_lastGap belongs to this part and index 1 to the levels.
  if (!std::equal(widths, widths + 4, m_lastColW) || m_lastGap[0] != gap) {
    pDC->FillSolidRect(&upper, GetSchemeColor(pScheme, kSlotBack));
    std::copy(widths, widths + 4, m_lastColW);
    m_lastGap[0] = gap;
  }
  std::copy(widths, widths + 4, m_colW);
  int bottom = 0;
  DrawRowSet(pDC, upper, ids, 0, nCount, widths, gap, 0, FALSE, bottom);
  CheckStep(step, bEightSteps
                      ? "[%s]TickQuoteWnd DoDrawQDT_123() upper part DrawData over elapse(%d millisecs) error!"
                      : "[%s]TickQuoteWnd DrawUpperPart over elapse(%d millisecs)!");
  DrawBar(pDC, m_rcBar);
  CheckStep(step, bEightSteps
                      ? "[%s]TickQuoteWnd DoDrawQDT_123() middle part DrawBar over elapse(%d millisecs) error!"
                      : "[%s]TickQuoteWnd DrawBar over elapse(%d millisecs)!");
  int levels = 6;
  if (pKey->GetSymbolType() == 6) {
    const int v = m_nExtAttr;
    // Type 6 can limit its levels: an empty text or a negative number means five, otherwise the
    // number capped at five, plus the header. A value of 3 gives four rows, 8 gives six, and 0
    // leaves the header alone.
    levels = (m_extAttrText.empty() || v < 0 ? 5 : std::min(v, 5)) + 1;
  }
  DrawFiveLevels(pDC, m_rcLower, levels, FALSE, bEightSteps);
  // With the finer steps on, DrawFiveLevels has already logged its own parts.
  if (!bEightSteps) CheckStep(step, "[%s]TickQuoteWnd DrawDownPart over elapse(%d millisecs)!");
}

// The counts passed here are the lengths of the arrays and must change with them.
void CTickQuoteWnd::DrawQdt4(CDC* pDC, const CRect& rcTable, CStockKey* pKey) {
  if (!pKey) return;
  const int type = pKey->GetSymbolType();
  if (type == 1)
    DrawFixedRowsBarLevels(pDC, rcTable, pKey, kQdt4Type1, 18, FALSE);
  else
    DrawFixedRowsBarLevels(pDC, rcTable, pKey, type == 6 ? kQdt4Type6 : kQdt4Type9, 14, FALSE);
}

// Differs from DrawQdt4 in the shorter type 1 list, 16 ids instead of 18, and in the finer timing
// steps.
void CTickQuoteWnd::DoDrawQDT_123(CDC* pDC, const CRect& rcTable, CStockKey* pKey) {
  if (!pKey) return;
  const int type = pKey->GetSymbolType();
  if (type == 1)
    DrawFixedRowsBarLevels(pDC, rcTable, pKey, kQdt123Type1, 16, TRUE);
  else
    DrawFixedRowsBarLevels(pDC, rcTable, pKey, type == 6 ? kQdt4Type6 : kQdt4Type9, 14, TRUE);
}

// ---- QDT 6 and 7 ----

void CTickQuoteWnd::DrawQdt6(CDC* pDC, const CRect& rcTable, CStockKey* pKey) {
  const std::string& attr8 = m_extAttrText;
  const int v = m_nExtAttr;
  const TickQuoteLayoutEntry& own = m_layout[16];
  const TickQuoteLayoutEntry& stock = m_layout[1];
  struct Set {
    const int* ids;
    int count;
  };
  // The sets are collected before drawing so that they can be measured together and share their
  // columns.
  std::vector<Set> sets;
  std::string id;
  pKey->GetID(id);
  static const int kPair[] = {17, 27};
  static const int kExtra[] = {130, 186};
  // Value 0 shows the type 16 rows alone. Value 1 adds a block of bid and ask fields. Other
  // values, negative ones included, switch to the type 1 rows.
  if (v == 0) {
    sets.push_back({own.ids, own.nUpperCount});
  } else if (v == 1) {
    sets.push_back({own.ids, own.nUpperCount});
    if (id == win::LoadStringText(kSingleLevelSymbol))
      sets.push_back({kPair, 2});
    else
      sets.push_back({own.ids + kQuoteLowerStart, 4});
  } else {
    sets.push_back({stock.ids, stock.nUpperCount});
    const int sub = pKey->GetSubType();
    if (sub == 2 || (sub >= 201 && sub <= 204)) sets.push_back({kExtra, 2});
  }
  int widths[4] = {};
  // One array for all sets gives the widest need per column, so stacked blocks line up.
  for (const Set& s : sets) MeasureRowSet(pDC, s.ids, 0, s.count, widths);
  int gap = 5;
  FitQuoteColumns4(widths, gap, rcTable.Width());
  std::copy(widths, widths + 4, m_colW);
  CRect rc = rcTable;
  for (const Set& s : sets) {
    int bottom = rc.top;
    DrawRowSet(pDC, rc, s.ids, 0, s.count, widths, gap, 0, FALSE, bottom);
    // The next set starts where the last drawn row ended.
    rc.top = bottom;
  }
  const int rowH = GetRowHeight();
  std::string attr7;
  if (GetExtAttrV1(7, pKey, attr7) != 1) {
    // RecalcLayout places nothing for this QDT, so the bar's rectangle is derived here from the
    // rows just drawn.
    const CRect bar(rc.left, rc.top + 1, rc.right, rc.top + 1 + rowH);
    DrawBar(pDC, bar);
    rc.top = bar.bottom + 2;
  }
  // Value 1 has shown its prices in the added set, so the level table is left out.
  if (v == 1) return;
  int rows = 6;
  // An empty text keeps the full six rows. Otherwise 3 gives four rows, and zero or less gives
  // none, at which DrawFiveLevels returns at once.
  if (!attr8.empty()) rows = v > 0 ? v + 1 : 0;
  DrawFiveLevels(pDC, rc, rows, FALSE);
}

// Draws the 12 ids of entry 27 as six rows, with the broker lists below.
void CTickQuoteWnd::DrawQdt7(CDC* pDC, const CRect& rcTable, CStockKey* pKey) {
  const TickQuoteLayoutEntry& e = m_layout[27];
  int widths[4] = {};
  MeasureRowSet(pDC, e.ids, 0, e.nUpperCount, widths);
  int gap = 5;
  FitQuoteColumns4(widths, gap, rcTable.Width());
  std::copy(widths, widths + 4, m_colW);
  int bottom = rcTable.top;
  DrawRowSet(pDC, rcTable, e.ids, 0, e.nUpperCount, widths, gap, 0, FALSE, bottom);
  CRect rc = rcTable;
  // Leaves one empty row between the fields and the lists.
  rc.top = bottom + GetRowHeight();
  DrawBrokerLists(pDC, rc);
}

// Places buy and sell lists side by side, three columns each: name, price and volume. All rows are
// measured first, since the gap depends on the total width of both sides.
void CTickQuoteWnd::DrawBrokerLists(CDC* pDC, const CRect& rc) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || rc.IsRectEmpty()) return;
  CColorScheme* pScheme = m_pColorTable ? m_pColorTable : GetScheme();
  CFontRef* pText = TextFont();
  CFontRef* pDigit = DigitFont();
  const int rowH = GetRowHeight();
  // Sums are kept as double and printed without decimals, so large totals do not wrap as an int
  // would.
  double totals[2] = {};
  for (int i = 0; i < m_nBuy; ++i) totals[0] += m_buy[i].GetVolume();
  for (int i = 0; i < m_nSell; ++i) totals[1] += m_sell[i].GetVolume();
  auto volumeText = [](double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return std::string(buf);
  };
  const std::string nameTitle = win::LoadStringText(kBrokerTitle);
  const std::string priceTitles[2] = {win::LoadStringText(kBuyTitle),
                                      win::LoadStringText(kSellTitle)};
  // These widths start again from zero at every call, so they shrink when shorter rows arrive.
  for (int& w : m_brokerW) w = 0;
  for (int side = 0; side < 2; ++side) {
    int* w = m_brokerW + side * 3;
    // The name column is at least two CJK characters wide, even with a short title and no rows.
    w[0] = std::max(TextWidth(pDC, pText, nameTitle), TextWidth(pDC, pText, "國國"));
    w[1] = TextWidth(pDC, pText, priceTitles[side]);
    // The header shows the side's total above the volumes, so the total counts towards that width.
    w[2] = TextWidth(pDC, pDigit, volumeText(totals[side]));
    const CTickBrokerRow* rows = side == 0 ? m_buy : m_sell;
    const int n = side == 0 ? m_nBuy : m_nSell;
    for (int i = 0; i < n; ++i) {
      w[0] = std::max(w[0], TextWidth(pDC, pText, rows[i].GetName()));
      w[1] = std::max(w[1], TextWidth(pDC, pDigit, rows[i].GetPriceText(pKey)));
      w[2] = std::max(w[2], TextWidth(pDC, pDigit, volumeText(rows[i].GetVolume())));
    }
  }
  int sum = 0;
  for (int w : m_brokerW) sum += w;
  // Six columns have five gaps. Widths summing to 300 in a space of 350 give a gap of 10; in 305
  // there is no room for 2 pixels per gap, and the minimum of 2 is used anyway.
  const int gap = sum + 10 <= rc.Width() ? (rc.Width() - sum) / 5 : 2;
  const COLORREF crBack = GetSchemeColor(pScheme, kSlotBack);
  const COLORREF crTitle = GetSchemeColor(pScheme, kSlotTitle);
  int x = rc.left;
  for (int side = 0; side < 2; ++side) {
    const int* w = m_brokerW + side * 3;
    const int lefts[3] = {x, x + w[0] + gap, x + w[0] + gap + w[1] + gap};
    auto cell = [&](int c, int top) { return CRect(lefts[c], top, lefts[c] + w[c], top + rowH); };
    int top = rc.top;
    if (top + rowH <= rc.bottom) {
      const CRect row(x, top, lefts[2] + w[2], top + rowH);
      pDC->FillSolidRect(&row, crBack);
      DrawPlacedText(pDC, nameTitle, cell(0, top), DT_LEFT | DT_SINGLELINE | DT_VCENTER, pText,
                     crTitle);
      DrawPlacedText(pDC, priceTitles[side], cell(1, top), DT_RIGHT | DT_SINGLELINE | DT_VCENTER,
                     pText, crTitle);
      DrawPlacedText(pDC, volumeText(totals[side]), cell(2, top),
                     DT_RIGHT | DT_SINGLELINE | DT_VCENTER, pDigit, crTitle);
      top += rowH;
    }
    const CTickBrokerRow* rows = side == 0 ? m_buy : m_sell;
    const int n = side == 0 ? m_nBuy : m_nSell;
    // Rows that would pass the bottom are not started, so the list ends with a whole row.
    for (int i = 0; i < n && top + rowH <= rc.bottom; ++i, top += rowH) {
      COLORREF crText = 0;
      COLORREF crRowBack = crBack;
      // The row may choose its own text and back colour, so its background is filled after this
      // call.
      rows[i].GetColors(pScheme, pKey, crText, crRowBack);
      const CRect row(x, top, lefts[2] + w[2], top + rowH);
      pDC->FillSolidRect(&row, crRowBack);
      DrawPlacedText(pDC, rows[i].GetName(), cell(0, top),
                     DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, pText, crText);
      DrawPlacedText(pDC, rows[i].GetPriceText(pKey), cell(1, top),
                     DT_RIGHT | DT_SINGLELINE | DT_VCENTER, pDigit, crText);
      DrawPlacedText(pDC, volumeText(rows[i].GetVolume()), cell(2, top),
                     DT_RIGHT | DT_SINGLELINE | DT_VCENTER, pDigit, crText);
    }
    // The sell side begins one gap after the last buy column, the fifth of the gaps counted above.
    x = lefts[2] + w[2] + gap;
  }
}

// ---- Ratio bar ----

void CTickQuoteWnd::RatioTexts(std::string& left, std::string& right) const {
  // The dashes stay when there are fewer than four figures or when the two totals do not add up to
  // more than zero, which also avoids dividing by zero.
  left = right = "--";
  if (m_ratio.size() < 4) return;
  const double inner = m_ratio[0];
  const double outer = m_ratio[1];
  if (inner + outer <= 0) return;
  char buf[32];
  // Totals of 30 and 70 give "30.0%" and "70.0%". Both are rounded separately to one decimal.
  std::snprintf(buf, sizeof buf, "%.1f%%", inner * 100 / (inner + outer));
  left = buf;
  std::snprintf(buf, sizeof buf, "%.1f%%", outer * 100 / (inner + outer));
  right = buf;
}

// Turns the four ratio figures into two tiers. With fewer than four, the bar is still drawn, from
// zeros.
void CTickQuoteWnd::DrawRatioBarOf(CDC* pDC, const CRect& rcBar) {
  if (rcBar.IsRectEmpty()) return;
  // Day totals in the upper tier, the last 16 minutes in the lower one.
  double day[3] = {0, 0, 0};
  double recent[3] = {0, 0, 0};
  if (m_ratio.size() >= 4) {
    // Negative figures count as zero. Index 0 takes the inner and index 2 the outer volume; the
    // middle one stays zero.
    day[0] = std::max(m_ratio[0], 0);
    day[2] = std::max(m_ratio[1], 0);
    recent[0] = std::max(m_ratio[2], 0);
    recent[2] = std::max(m_ratio[3], 0);
  }
  CColorScheme* pScheme = m_pColorTable ? m_pColorTable : GetScheme();
  CInOutVolume::DrawInOutRatioBar(pDC, pScheme, std::string(), std::string(), day, recent, FALSE,
                                  nullptr, rcBar, FALSE, 1);
}
