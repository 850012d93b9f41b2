/*
 * Draws the small marks at the right edge of quote cells and the bar of buy and sell shares. The
 * status functions turn status codes, exchange rights or a price move into a letter or an arrow
 * and hand back what is left of the cell, so the caller has to place its text in the returned
 * rectangle. DrawPriceCellMarks picks between two of them by field and sets a background for
 * prices at a limit. DrawBuySellPowerCell prepares the label texts and leaves the painting to
 * DrawBuySellBar. Status codes are compared as characters, so '1' stands for the number 49.
 */
#include "qo/quote/QuoteCellMarks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/SymbolChecks.h"
#include "qo/base/ValueFormat.h"
#include "qo/quote/QuoteFieldRules.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/document/ColorScheme.h"
#include "qo/services/SysParam.h"
#include "qoGraphic/DrawFunc.h"
#include "qoUtil/ExchAuthUtil.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/TextUtil.h"

namespace {

constexpr int kSlotMark = 469;
constexpr int kSlotWarnMark = 466;
constexpr int kSlotDelayMark = 545;
constexpr int kSlotEodMark = 546;
constexpr int kSlotClosedMark = 547;

bool ShowsSimQuotes() {
  CSysParam* params = GetSysParam();
  // Without system parameters, simulated quotes count as not shown.
  return params && params->IsShowSimQuote();
}

// Text extent in the font (the DC's own when none); the font is put back.
CSize MarkExtent(CDC* pDC, CFontRef* pFont, const std::string& text) {
  CFont* font = pFont ? pFont->GetFont() : nullptr;
  CFont* old = font ? pDC->SelectObject(font) : nullptr;
  const CSize size = pDC->GetTextExtent(text);
  if (font) pDC->SelectObject(old);
  return size;
}

// A letter right-aligned in the rect in the colour; colour, mode and font are put back.
void DrawMarkLetter(CDC* pDC, CFontRef* pFont, CRect rc, const char* letter, COLORREF color) {
  CFont* font = pFont ? pFont->GetFont() : nullptr;
  CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
  const COLORREF oldColor = pDC->SetTextColor(color);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(letter, &rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldColor);
  if (font) pDC->SelectObject(oldFont);
}

COLORREF SlotOf(CColorScheme* pScheme, int nSlot) { return GetSchemeColor(pScheme, nSlot); }

}  // namespace

CRect DrawQuoteStatusMark(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, CRect cell, int nStatus,
                          int nStatus2, int nReference, int nCurrent, COLORREF flatColor,
                          COLORREF upColor, COLORREF downColor, int nExch, int nExch2, int nSpare,
                          BYTE bFlag, int nField) {
  (void)nExch;
  (void)nExch2;
  (void)nSpare;
  if (!pDC) return cell;
  const bool sim = ShowsSimQuotes();
  const bool oddLast = nField == FIELD_ODD_LAST;
  // Status '3' and '6' get a star only while simulated quotes are shown. Otherwise, and in the
  // FIELD_ODD_LAST cell, they go on to the price arrow unless second228 claims the cell.
  const bool simStatus = (nStatus == '3' || nStatus == '6') && sim && !oddLast;
  const bool second228 = oddLast && (nStatus2 == '1' || nStatus2 == '2');
  // The width is settled before anything is drawn, because both the mark's rectangle and the rest
  // come from it. "s" is the measure where no star or hash is chosen, the arrows included.
  const char* sizing = "s";
  if (nStatus == '5')
    sizing = "#";
  else if (nStatus == '4' || nStatus == '7' || simStatus || second228)
    sizing = "*";
  const CSize mark = MarkExtent(pDC, pFont, sizing);

  // One pixel stays free at the right: a cell from 0 to 60 with a mark 6 wide puts the mark at 53
  // to 59 and leaves 0 to 53 for the text.
  cell.right -= 1;
  CRect markRect(cell.right - mark.cx, cell.top, cell.right, cell.bottom);
  CRect rest = cell;
  rest.right = markRect.left;
  // A cell too narrow for the mark gets none, and the rectangle returned then ends left of its
  // start, so it is empty.
  if (markRect.left < cell.left) return rest;

  // The end-of-day, delayed and closed-market letters need the exchanges' data rights, which
  // the simulated market does not restrict: its quotes are real-time on every exchange.
  if (second228) {
    DrawMarkLetter(pDC, pFont, markRect, "*", SlotOf(pScheme, kSlotMark));
  } else if (nStatus == '1') {
    DrawMarkLetter(pDC, pFont, markRect, "s", flatColor);
  } else if (nStatus == '2') {
    DrawMarkLetter(pDC, pFont, markRect, "!", SlotOf(pScheme, kSlotWarnMark));
  } else if (simStatus || nStatus == '7') {
    DrawMarkLetter(pDC, pFont, markRect, "*", SlotOf(pScheme, kSlotMark));
  } else if (nStatus == '4' || nStatus == '5') {
    // Without bFlag nothing is drawn, yet the room stays reserved and no arrow takes its place.
    if (bFlag)
      DrawMarkLetter(pDC, pFont, markRect, nStatus == '4' ? "*" : "#", SlotOf(pScheme, kSlotMark));
  } else if (nCurrent >= 1) {
    // The height is that of a digit and the width that of the measured letter. A height of 12 in a
    // rectangle 20 high starts 4 below its top.
    const int h = MarkExtent(pDC, pFont, "8").cy;
    const int y = markRect.top + (markRect.Height() - h) / 2;
    // The arrow shows how nReference stands to nCurrent. DrawPriceCellMarks passes FIELD_ODD_LAST
    // as the first and FIELD_ODD_PREV_PRICE as the second, so 105 against 103 points up.
    if (nReference > nCurrent)
      DrawUpDownArrow(pDC, true, upColor, markRect.left, y, markRect.Width(), h, 0);
    else if (nReference == nCurrent)
      DrawFlatMark(pDC, flatColor, markRect.left, y, markRect.Width(), h);
    else
      DrawUpDownArrow(pDC, false, downColor, markRect.left, y, markRect.Width(), h, 0);
  }
  return rest;
}

CRect DrawListStatusMark(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, CRect cell, int nStatus,
                         int nStatus2, int nReference, int nCurrent, COLORREF flatColor,
                         COLORREF upColor, COLORREF downColor, int nExch, int nExch2, int nSpare,
                         BYTE bFlag, int nField) {
  (void)nSpare;
  if (!pDC) return cell;
  const bool oddLast = nField == FIELD_ODD_LAST;
  const bool second228 = oddLast && (nStatus2 == '1' || nStatus2 == '2');
  // At most one of these three is true, in the order end-of-day, delayed, closed; a later check is
  // not called once an earlier one holds.
  const bool eod = CExchAuthUtil::IsEOD(nExch, nExch2) != FALSE;
  const bool delay = !eod && CExchAuthUtil::IsDelay(nExch) != FALSE;
  const bool closed = !eod && !delay && CExchAuthUtil::IsTWClose(nExch, nExch2) != FALSE;
  const char* sizing = "s";
  if (!oddLast && (nStatus == '4' || nStatus == '6' || nStatus == '8'))
    sizing = "*";
  else if (nStatus == '5' || nStatus == '9')
    sizing = "#";
  else if (eod)
    sizing = "e";
  else if (delay)
    sizing = "d";
  else if (closed)
    sizing = "c";
  else if (second228)
    sizing = "*";
  const CSize mark = MarkExtent(pDC, pFont, sizing);

  cell.right -= 1;
  CRect markRect(cell.right - mark.cx, cell.top, cell.right, cell.bottom);
  CRect rest = cell;
  rest.right = markRect.left;
  if (markRect.left < cell.left) return rest;

  const bool simStatus = (nStatus == '3' || nStatus == '6') && ShowsSimQuotes();
  // The exchange letters win over the status code and the price move: an end-of-day exchange shows
  // "e" even with status '2'. DrawQuoteStatusMark ignores the exchange.
  if (eod) {
    DrawMarkLetter(pDC, pFont, markRect, "e", SlotOf(pScheme, kSlotEodMark));
  } else if (delay) {
    DrawMarkLetter(pDC, pFont, markRect, "d", SlotOf(pScheme, kSlotDelayMark));
  } else if (closed) {
    DrawMarkLetter(pDC, pFont, markRect, "c", SlotOf(pScheme, kSlotClosedMark));
  } else if (second228) {
    DrawMarkLetter(pDC, pFont, markRect, "*", SlotOf(pScheme, kSlotMark));
  } else if (nStatus == '1') {
    DrawMarkLetter(pDC, pFont, markRect, "s", flatColor);
  } else if (nStatus == '2') {
    DrawMarkLetter(pDC, pFont, markRect, "!", SlotOf(pScheme, kSlotWarnMark));
  } else if (nStatus == '5' || nStatus == '9') {
    if (bFlag) DrawMarkLetter(pDC, pFont, markRect, "#", SlotOf(pScheme, kSlotMark));
  } else if (!oddLast && (nStatus == '4' || nStatus == '7' || nStatus == '8' || simStatus)) {
    // Each star of this branch needs bFlag, status '7' and the simulated quotes included, while
    // DrawQuoteStatusMark draws those two without it.
    if (bFlag) DrawMarkLetter(pDC, pFont, markRect, "*", SlotOf(pScheme, kSlotMark));
  } else if (nCurrent >= 1) {
    const int y0 = markRect.top;
    if (nReference == nCurrent) {
      // The flat mark takes the height of the font, the arrows below that of a digit. Without
      // pFont both measure "8" in the DC's own font.
      const int h = pFont ? pFont->GetHeight() : MarkExtent(pDC, pFont, "8").cy;
      CDrawFunc::DrawEven(pDC, flatColor, markRect.left, y0 + (markRect.Height() - h) / 2,
                          markRect.Width(), h);
    } else {
      const int h = MarkExtent(pDC, pFont, "8").cy;
      DrawUpDownArrow(pDC, nReference > nCurrent, nReference > nCurrent ? upColor : downColor,
                      markRect.left, y0 + (markRect.Height() - h) / 2, markRect.Width(), h, 0);
    }
  }
  return rest;
}

CRect DrawPriceStatusMark(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, CRect cell, int nStatus,
                          const std::string& status2, int nExch, int nExch2, COLORREF flatColor,
                          COLORREF upColor, COLORREF downColor) {
  (void)pScheme;
  (void)nExch;
  (void)nExch2;
  (void)flatColor;
  if (!pDC) return cell;
  // The codes listed first leave the cell whole and without an arrow. '3' and '6' join them only
  // while simulated quotes are shown; other codes go on to the side below.
  switch (nStatus) {
    case '1':
    case '2':
    case '4':
    case '5':
    case '7':
    case '8':
    case '9':
      return cell;
    case '3':
    case '6':
      if (ShowsSimQuotes()) return cell;
      break;
    default:
      break;
  }
  const char side = status2.empty() ? '\0' : status2[0];
  // '2' points up and '1' down, as with the side codes in the colour rules. An empty status2 or
  // another first character leaves the cell as it is.
  if (side != '1' && side != '2') return cell;
  const CSize mark = MarkExtent(pDC, pFont, "s");
  const int h = MarkExtent(pDC, pFont, "8").cy;
  CRect markRect(cell.right - 1 - mark.cx, cell.top, cell.right - 1, cell.bottom);
  // A narrow cell comes back whole here, unlike in the two functions above, so the text keeps all
  // the room.
  if (markRect.left < cell.left) return cell;
  const int y = markRect.top + (markRect.Height() - h) / 2;
  DrawUpDownArrow(pDC, side == '2', side == '2' ? upColor : downColor, markRect.left, y,
                  markRect.Width(), h, 0);
  CRect rest = cell;
  rest.right = markRect.left;
  return rest;
}

CRect DrawPriceCellMarks(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, CRect cell,
                         const CStockKey* pKey, int nField, int value, const std::string& text,
                         BOOL bMark) {
  if (GetQuoteFieldRule(nField).paint != QuoteCellPaint::PriceMarks) return cell;
  // Past this line value is not FIELD_NO_VALUE, which the limit test at the end relies on: a
  // missing limit cannot match it.
  if (!pDC || !pKey || value == FIELD_NO_VALUE || text == "--") return cell;
  // These slots are read without asking for the field's setting, so swapped up and down colours do
  // not reach the marks.
  const COLORREF flat = SlotOf(pScheme, 21);
  const COLORREF up = SlotOf(pScheme, 28);
  const COLORREF down = SlotOf(pScheme, 29);
  if (bMark && nField == FIELD_ODD_LAST) {
    // valid is passed on as bFlag, so the star or hash of status '4' and '5' appears only beside a
    // valid price.
    const BOOL valid = IsValidPrice(value, pKey->GetSymbolType(), pKey->GetSubType()) ? 1 : 0;
    cell = DrawQuoteStatusMark(pDC, pFont, pScheme, cell, pKey->GetField(FIELD_MARKET_CODE),
                               pKey->GetField(FIELD_BOARD), pKey->GetField(FIELD_ODD_LAST),
                               pKey->GetField(FIELD_ODD_PREV_PRICE), flat, up, down,
                               pKey->GetExchID(), pKey->GetField(FIELD_EXCH_MARKET), valid, 0,
                               FIELD_ODD_LAST);
  } else if (bMark && nField == FIELD_ODD_MATCH_PRICE) {
    std::string second;
    // The board is read as text because DrawPriceStatusMark looks at its first character.
    pKey->GetFieldString(FIELD_BOARD, second, 0);
    cell =
        DrawPriceStatusMark(pDC, pFont, pScheme, cell, pKey->GetField(FIELD_MARKET_CODE), second,
                            pKey->GetField(FIELD_EXCH_MARKET), pKey->GetExchID(), flat, up, down);
  }
  const int limitUp = pKey->GetField(FIELD_UPPER_LIMIT);
  const int limitDown = pKey->GetField(FIELD_LOWER_LIMIT);
  if (value == limitUp || value == limitDown) {
    // Mode and background colour stay set on return, so that text drawn next stands on slot 31 or
    // 33; drawing after that has to set its own. If both limits are equal, the upper one wins.
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(SlotOf(pScheme, value == limitUp ? 31 : 33));
  }
  return cell;
}

void DrawBuySellBar(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, const std::string& buyText,
                    const std::string& sellText, const double buy[3], const double sell[3],
                    CRect cell, int nMode, BOOL bAtTop, BOOL bLabels) {
  if (!pDC || !buy || !sell || cell.IsRectEmpty()) return;
  // Kept from before the first fill and put back on both ways out, as the labels set their own
  // background.
  const COLORREF oldBk = pDC->GetBkColor();
  pDC->FillSolidRect(&cell, SlotOf(pScheme, 301));
  if (buy[0] == 0 && buy[1] == 0 && buy[2] == 0 && sell[0] == 0) {
    // The inner fill leaves a one pixel line of slot 301 at the left, at the right and on one long
    // edge: the bottom with bAtTop, the top otherwise.
    CRect empty = cell;
    empty.left += 1;
    empty.right -= 1;
    if (bAtTop)
      empty.bottom -= 1;
    else
      empty.top += 1;
    if (!empty.IsRectEmpty()) pDC->FillSolidRect(&empty, SlotOf(pScheme, 302));
    pDC->SetBkColor(oldBk);
    return;
  }
  // Each share takes the slot at its own index. The sell side mirrors the buy side, so buy[0] and
  // sell[2] share a colour, and nMode 1 exchanges 28 and 33 on both.
  const int buySlots[2][3] = {{28, 21, 33}, {33, 21, 28}};
  const int sellSlots[2][3] = {{33, 21, 28}, {28, 21, 33}};
  const int m = nMode == 1 ? 1 : 0;
  // A cell 20 high gets a bar of 7; one 9 high would get 3 and is raised to 4, so that each row
  // has at least 2 pixels.
  const int barHeight = std::max(4, static_cast<int>(std::lround(cell.Height() / 3.0)));
  const int top = bAtTop ? cell.top : cell.bottom - barHeight;
  const int width = cell.Width() - 2;
  // One side's parts laid from the left edge of its own row of the bar.
  auto lay = [&](const double shares[3], const int slots[3], int y, int h) {
    // Each side is scaled to its own sum, so a row shows the split within one side and not buy
    // against sell. A sum of 0 leaves the row in the background colour and keeps the division
    // below from dividing by 0.
    const double sum = shares[0] + shares[1] + shares[2];
    if (sum <= 0 || width <= 0) return;
    int x = cell.left + 1;
    double done = 0;
    for (int i = 0; i < 3; ++i) {
      done += shares[i];
      // Rounding the running total instead of each part leaves no gaps and ends the last part
      // exactly at the margin: three equal shares over a width of 100 end at 33, 67 and 100.
      const int end = cell.left + 1 + static_cast<int>(std::lround(width * done / sum));
      if (end > x) pDC->FillSolidRect(CRect(x, y, end, y + h), SlotOf(pScheme, slots[i]));
      // x does not move back, so a negative share cannot make a later part paint over an earlier
      // one.
      x = std::max(x, end);
    }
  };
  // An odd height gives its spare pixel to the sell row: 7 splits into 3 and 4.
  const int half = barHeight / 2;
  lay(buy, buySlots[m], top, half);
  lay(sell, sellSlots[m], top + half, barHeight - half);
  if (bLabels) {
    CFont* font = pFont ? pFont->GetFont() : nullptr;
    CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
    const COLORREF oldText = pDC->SetTextColor(SlotOf(pScheme, 21));
    const int oldMode = pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(SlotOf(pScheme, 20));
    // The labels share the part of the cell that the bar leaves: below it with bAtTop, above it
    // otherwise.
    CRect label = cell;
    if (bAtTop)
      label.top = top + barHeight;
    else
      label.bottom = top;
    pDC->DrawText(buyText, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->DrawText(sellText, &label, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    if (font) pDC->SelectObject(oldFont);
  }
  pDC->SetBkColor(oldBk);
}

void DrawBuySellPowerCell(CDC* pDC, CFontRef* pFont, CColorScheme* pScheme, const CStockKey* pKey,
                          CRect cell, const double buy[3], const double sell[3], int nMode,
                          BOOL bAtTop) {
  if (!pDC || !pKey || !IsTradedSymbolType(pKey)) return;
  // Tick data: the key follows its trades.
  if (pKey->GetTickCurrentIndex(1) <= 0) return;
  std::string ratio;
  const int32_t value = pKey->GetFieldString(FIELD_BUY_RATIO, ratio, 0);
  ratio = win::Trim(ratio, "% ");
  std::string buyText = "0.00%";
  std::string sellText = "0.00%";
  // Without a ratio both default texts stay; atof would read the missing one as 0 and the sell
  // side would show 100.00. A ratio of 62.50 gives 37.50 for the sell side.
  if (value != FIELD_NO_VALUE && !ratio.empty() && ratio != "--") {
    buyText = ratio;
    sellText = FormatText("%.2f", 100.0 - std::atof(ratio.c_str()));
  }
  // The lengths in the bar come from buy and sell, the labels from the key's ratio.
  DrawBuySellBar(pDC, pFont, pScheme, buyText, sellText, buy, sell, cell, nMode, bAtTop, TRUE);
}
