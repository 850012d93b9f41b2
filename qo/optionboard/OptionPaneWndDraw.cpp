// The option board's own drawing: the quote strips of the band, the call and put header band,
// the middle column with its row stripes and the hot squares at the ends of its cells, and the
// commands of those squares.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/optionboard/OptionBoardLook.h"
#include "qo/optionboard/OptCallPutContractWnd.h"
#include "qo/optionboard/OptionModeData.h"
#include "qo/optionboard/OptionPaneWnd.h"
#include "qo/quote/SymbolLabel.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoUtil/ExchAuthUtil.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

using namespace optionlook;

// Paints the board in one pass from OnDraw, background first and hover frames and band outlines
// late. Printing reuses that pass, and DrawForPrint then adds the child windows at their own
// places. A quote strip is first turned into a list of items, which both the measuring and the
// drawing walk, so the two agree on widths. Unless the board is transposed, texts, tooltips and
// commands share one row numbering: visible row 0 is the series' firstRow, and a hot square's id
// is its side's first id plus the visible row. A numeric field equal to INT32_MIN is treated as
// having no value.
constexpr int kSlotFlat = 27;
constexpr int kSlotRise = 28;
constexpr int kSlotFall = 29;
constexpr int kSlotCellEven = 212;
constexpr int kSlotCellOdd = 213;
constexpr int kSlotHalt = 466;
constexpr int kSlotMark = 469;
constexpr int kSlotDelayed = 545;
constexpr int kSlotEndOfDay = 546;
constexpr int kSlotClosed = 547;
// Added after each item, the last one included, by both MeasureQuoteStrip and DrawQuoteStrip; the
// two must use the same gap or the measured width stops matching what is drawn.
constexpr int kStripGap = 12;
constexpr int kStatusSuspended = 49;  // "s"
constexpr int kStatusHalted = 50;     // "!"
constexpr int kStatusMarkA = 52;      // "*"
constexpr int kStatusMarkB = 53;      // "#"
constexpr UINT kFirstCallArea = COptionPaneWnd::kFirstCallAreaId;
constexpr UINT kFirstPutArea = COptionPaneWnd::kFirstPutAreaId;
// Inclusive bound: OnRowCommand still accepts this id.
constexpr UINT kLastArea = COptionPaneWnd::kEndAreaId;

// Returns the font that was selected before, or null when there was nothing to select. Callers put
// the old font back only if the result is non-null, so a missing font simply leaves the DC's
// current one in use.
CFont* Select(CDC* pDC, CFontRef* font) {
  return font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
}

int TextWidth(CDC* pDC, CFontRef* font, const std::string& text) {
  CFont* old = Select(pDC, font);
  const int cx = pDC->GetTextExtent(text).cx;
  if (old) pDC->SelectObject(old);
  return cx;
}

// The fonts and measures a strip's items are drawn with.
struct StripFonts {
  CFontRef* text = nullptr;
  CFontRef* digit = nullptr;
  int markerWidth = 0;     // "9"
  int suspendedWidth = 0;  // "s"
  int triangle = 0;        // the change's triangle square
};

// Width of one item without the gap behind it. A marker and an arrow share the same place after
// the text, so at most one marker width is added. DrawQuoteStrip advances by the same parts,
// including the 2 pixels behind the triangle, so a change here needs the same change there.
int ItemWidth(CDC* pDC, const StripFonts& fonts, const COptionPaneWnd::QuoteStripItem& item) {
  int width = TextWidth(pDC, item.digits ? fonts.digit : fonts.text, item.text);
  if (!item.marker.empty() || item.arrow)
    width += item.marker == "s" ? fonts.suspendedWidth : fonts.markerWidth;
  if (item.triangle) width += fonts.triangle + 2;
  return width;
}

// Takes the measures once per strip, in the digit font, because markers are drawn in that font
// whatever font the item's text uses.
StripFonts MakeStripFonts(CDC* pDC, COptionModeData* settings, int stripHeight) {
  StripFonts fonts;
  fonts.text = settings->GetLargerFont(kFontText);
  fonts.digit = settings->GetLargerFont(kFontDigit);
  fonts.markerWidth = TextWidth(pDC, fonts.digit, "9");
  fonts.suspendedWidth = TextWidth(pDC, fonts.digit, "s");
  CFont* old = Select(pDC, fonts.digit);
  fonts.triangle = pDC->GetTextExtent("9").cy;
  if (old) pDC->SelectObject(old);
  // The triangle is as tall as a digit but is held to the strip's height, so it can't stick out of
  // a low strip. A height of 0 leaves it uncapped.
  if (stripHeight > 0) fonts.triangle = std::min(fonts.triangle, stripHeight);
  return fonts;
}

// A change in the key's decimals as text with one decimal, rounded half away from zero.
std::string OneDecimal(int32_t value, int decimals) {
  // Widened to 64 bits before multiplying or taking the absolute value, so even INT32_MIN does not
  // overflow.
  int64_t tenths = value;
  if (decimals <= 0) {
    tenths *= 10;
  } else {
    int64_t divisor = 1;
    // Starts at 1 because one decimal is kept: 2 decimals give a divisor of 10, 1 decimal gives 1.
    // The cap at 10 limits the divisor to 10^9.
    for (int i = 1; i < std::min(decimals, 10); ++i) divisor *= 10;
    // Rounds the magnitude and restores the sign afterwards, since integer division cuts towards
    // zero. With 2 decimals, 125 becomes (125 + 5) / 10 = 13, shown as "1.3", and -125 becomes
    // "-1.3".
    const int64_t magnitude = (std::abs(tenths) + divisor / 2) / divisor;
    tenths = value < 0 ? -magnitude : magnitude;
  }
  const int64_t whole = std::abs(tenths);
  // The sign is taken from the rounded value, so -4 with 2 decimals rounds to 0 and reads "0.0",
  // not "-0.0".
  return (tenths < 0 ? "-" : "") + std::to_string(whole / 10) + "." + std::to_string(whole % 10);
}

// The hot square's arrow: bars shrinking towards the tip, in the square shrunk by 6 pixels.
void DrawArrow(CDC* pDC, CRect r, bool right, COLORREF colour) {
  // A square of 12 pixels or less in either direction has nothing left after this and gets no
  // arrow.
  r.DeflateRect(6, 6);
  if (r.IsRectEmpty()) return;
  // Odd sizes give the arrow a middle line, so bars that lose the same amount at top and bottom
  // can end in a tip one pixel high.
  if (r.Height() % 2 == 0) r.bottom += 1;
  if (r.Width() % 2 == 0) r.right += 1;
  if (r.Width() < r.Height() / 2 + 1) r.right = r.left + r.Height() / 2 + 1;
  if (r.Height() < r.Width() / 2 + 1) r.bottom = r.top + r.Width() / 2 + 1;
  int barWidth = 3;
  int count = r.Width() / 3;
  // Small arrows use bars one pixel wide, larger ones bars of three. A 23 pixel square shrinks to
  // 11 by 11: 11 / 3 = 3 bars is too few, so it takes 11 / 2 + 1 = 6 thin bars of heights 11, 9,
  // 7, 5, 3 and 1.
  if (count <= 9) {
    count = r.Height() / 2 + 1;
    barWidth = 1;
  }
  const int step = std::max(1, (r.Height() - 1) / (2 * std::max(1, count)));
  int top = r.top;
  int bottom = r.bottom;
  for (int i = 0; i < count && top < bottom; ++i) {
    // The tallest bar is drawn first, at the end opposite the tip: from the left edge for a right
    // arrow, from the right edge for a left one.
    const int x = right ? r.left + i * barWidth : r.right - (i + 1) * barWidth;
    pDC->FillSolidRect(x, top, barWidth, bottom - top, colour);
    top += step;
    bottom -= step;
  }
}

}  // namespace

// ---- The band ----

std::vector<COptionPaneWnd::QuoteStripItem> COptionPaneWnd::QuoteStripItems(CStockKey* pKey,
                                                                            BOOL bMarkers) {
  // A null key gives an empty list; otherwise the list has name, price, change and ratio in that
  // order. DrawQuoteStrip relies on the name being first, as the first item is the one it may cut.
  std::vector<QuoteStripItem> items;
  if (!pKey) return items;
  QuoteStripItem name;
  pKey->GetFieldString(FIELD_SYMBOL_NAME, name.text);
  name.slot = -1;  // the symbol's own colour
  items.push_back(name);

  QuoteStripItem price;
  const int32_t last = pKey->GetFieldString(FIELD_LAST_PRICE, price.text);
  // A last price of 0 counts as no trade yet, the same as a missing value: "--" in the flat
  // colour, with no marker or arrow.
  if (last == INT32_MIN || last == 0) {
    price.text = "--";
    price.slot = kSlotFlat;
  } else {
    const int32_t reference = pKey->GetField(FIELD_REF_PRICE);
    price.digits = true;
    // The price's colour compares it with the reference price, while the arrow further down
    // compares it with the previous trade. A price can therefore stand in the rise colour with a
    // falling arrow.
    price.slot = last > reference ? kSlotRise : last < reference ? kSlotFall : kSlotFlat;
    // The exchange's own states first while it trades (end of day only, delayed, closed), then
    // the trading status, then the move from the trade before.
    const int32_t status = pKey->GetField(FIELD_STATUS);
    const int exchange = pKey->GetExchID();
    const int market = pKey->GetField(FIELD_EXCH_MARKET);
    const BOOL trading = CExchAuthUtil::IsInTradingTime(status);
    // Default colour, kept by the "s" and "=" markers; the other branches replace it.
    price.markerSlot = kSlotArbitrageText;
    if (trading && CExchAuthUtil::IsEOD(exchange, market)) {
      price.marker = "e";
      price.markerSlot = kSlotEndOfDay;
    } else if (trading && CExchAuthUtil::IsDelay(exchange)) {
      price.marker = "d";
      price.markerSlot = kSlotDelayed;
    } else if (trading && CExchAuthUtil::IsTWClose(exchange, market)) {
      price.marker = "c";
      price.markerSlot = kSlotClosed;
    } else if (status == kStatusSuspended) {
      price.marker = "s";
    } else if (status == kStatusHalted) {
      price.marker = "!";
      // Outside trading time the three exchange states are skipped, so a halted symbol on a
      // delayed exchange then shows "!" instead of "d".
      price.markerSlot = kSlotHalt;
    } else if (bMarkers && (status == kStatusMarkA || status == kStatusMarkB)) {
      // With bMarkers off, these two statuses drop through to the comparison with the previous
      // trade, so the strip shows "=" or an arrow in their place.
      price.marker = status == kStatusMarkA ? "*" : "#";
      price.markerSlot = kSlotMark;
    } else {
      const int32_t before = pKey->GetField(FIELD_PREV_PRICE);
      if (before == last) {
        price.marker = "=";
      } else {
        price.arrow = last > before ? 1 : -1;
        price.markerSlot = last > before ? kSlotRise : kSlotFall;
      }
    }
  }
  items.push_back(price);

  QuoteStripItem change;
  const int32_t delta = pKey->GetFieldString(FIELD_CHANGE, change.text);
  // INT32_MIN has to be tested before the sign, or a missing change would count as a large
  // negative one and take the fall colour.
  const int changeSlot = delta == INT32_MIN || delta == 0 ? kSlotFlat
                         : delta > 0                      ? kSlotRise
                                                          : kSlotFall;
  change.slot = changeSlot;
  if (delta == INT32_MIN) {
    change.text = "--";
  } else {
    change.digits = true;
    if (delta == 0) {
      change.text = "0.00";
    } else {
      // Replaces the field's own text with one decimal. An unchanged price keeps the fixed "0.00"
      // and gets no triangle.
      change.text = OneDecimal(delta, pKey->GetDecimalPt());
      change.triangle = delta > 0 ? 1 : -1;
    }
  }
  items.push_back(change);

  QuoteStripItem ratio;
  const int32_t percent = pKey->GetFieldString(FIELD_CHANGE_RATIO, ratio.text);
  // The ratio takes the colour of the change rather than of its own sign, so the two figures
  // match; a missing ratio is flat.
  ratio.slot = percent == INT32_MIN ? kSlotFlat : changeSlot;
  ratio.digits = percent != INT32_MIN;
  if (percent == INT32_MIN) ratio.text = "--";
  items.push_back(ratio);
  return items;
}

// Returns the width of the leading items that fit in the header band, each with its gap, and stops
// at the first that does not. With 200 pixels and items of 80, 60 and 50, x goes to 92 and 164;
// the third would reach 226, so the result is 164. If even the name does not fit, the result is 0.
int COptionPaneWnd::MeasureQuoteStrip(CDC* pDC, CStockKey* pKey) {
  COptionModeData* settings = GetOptionModeData();
  if (!pKey || !settings) return 0;
  const StripFonts fonts = MakeStripFonts(pDC, settings, m_HeaderRect.Height());
  int x = m_HeaderRect.left;
  for (const QuoteStripItem& item : QuoteStripItems(pKey, TRUE)) {
    const int next = x + ItemWidth(pDC, fonts, item) + kStripGap;
    if (next > m_HeaderRect.right) break;
    x = next;
  }
  return x - m_HeaderRect.left;
}

// Clears the strip and draws the items from left to right. With a null key it returns before
// clearing, so what stood in the rectangle stays; OnDraw has already wiped the whole client area
// by then.
void COptionPaneWnd::DrawQuoteStrip(CDC* pDC, const CRect& rect, CStockKey* pKey, BOOL bMarkers) {
  if (!pKey || rect.IsRectEmpty()) return;
  CColorScheme* colors = GetColors();
  COptionModeData* settings = GetOptionModeData();
  if (!settings) return;
  pDC->FillSolidRect(rect, Slot(colors, kSlotBack));
  pDC->SetBkMode(TRANSPARENT);
  const StripFonts fonts = MakeStripFonts(pDC, settings, rect.Height());
  std::string id;
  pKey->GetID(id);
  auto colourOf = [&](int slot) {
    // Negative slots stand for the symbol's own colour, which is looked up by id rather than in
    // the scheme's slots.
    return slot < 0 ? GetSymbolColor(id, colors) : Slot(colors, slot);
  };
  auto text = [&](const std::string& s, CFontRef* font, COLORREF colour, int left, int right) {
    CRect cell(left, rect.top, right, rect.bottom);
    CFont* old = Select(pDC, font);
    pDC->SetTextColor(colour);
    pDC->DrawText(s, &cell, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (old) pDC->SelectObject(old);
  };
  int x = rect.left;
  bool first = true;
  for (const QuoteStripItem& item : QuoteStripItems(pKey, bMarkers)) {
    // Must be measured with the same fonts as the drawing below, as it decides both whether the
    // item fits and where the next one starts.
    const int width = ItemWidth(pDC, fonts, item);
    // Only the name is cut at the edge; a value that does not fit ends the strip.
    if (!first && x + width > rect.right) break;
    CFontRef* font = item.digits ? fonts.digit : fonts.text;
    const COLORREF colour = colourOf(item.slot);
    int left = x;
    if (item.triangle) {
      const int top = rect.top + (rect.Height() - fonts.triangle) / 2;
      DrawUpDownTriangle(pDC, CRect(left, top, left + fonts.triangle, top + fonts.triangle), colour,
                         item.triangle > 0);
      left += fonts.triangle + 2;
    }
    const int textWidth = TextWidth(pDC, font, item.text);
    // The right edge is clipped to the strip, which matters for a long name; later items were
    // already checked to fit in full.
    text(item.text, font, colour, left, std::min(left + textWidth, static_cast<int>(rect.right)));
    left += textWidth;
    if (!item.marker.empty()) {
      const int w = item.marker == "s" ? fonts.suspendedWidth : fonts.markerWidth;
      text(item.marker, fonts.digit, colourOf(item.markerSlot), left, left + w);
    } else if (item.arrow) {
      DrawUpDownArrow(pDC, item.arrow > 0, colourOf(item.markerSlot), left, rect.top,
                      fonts.markerWidth, rect.Height(), 0);
    }
    x += width + kStripGap;
    first = false;
    if (x >= rect.right) break;
  }
}

void COptionPaneWnd::DrawGridHeaders(CDC* pDC) {
  if (m_GridRect.IsRectEmpty()) return;
  CColorScheme* colors = GetColors();
  COptionModeData* settings = GetOptionModeData();
  // Without settings the font is null and the headers are written in whatever font the DC holds.
  CFontRef* font = settings ? settings->GetFont(kFontText) : nullptr;
  CFont* old = Select(pDC, font);
  pDC->FillSolidRect(m_CornerHeaderRect, Slot(colors, kSlotBack));
  pDC->FillSolidRect(m_CallHeaderRect, Slot(colors, kSlotSideHeader));
  pDC->FillSolidRect(m_PutHeaderRect, Slot(colors, kSlotSideHeader));
  pDC->SetBkMode(TRANSPARENT);
  const UINT centred = DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  CRect corner = m_CornerHeaderRect;
  pDC->SetTextColor(Slot(colors, kSlotArbitrageText));
  pDC->DrawText(win::LoadStringText(m_SeriesType == 1 ? kLabelByMonth : kLabelByStrike), &corner,
                centred);
  pDC->SetTextColor(Slot(colors, kSlotHeaderText));
  const bool callCombo = m_CallCombo.GetSafeHwnd() && m_CallCombo.IsWindowVisible();
  const bool putCombo = m_PutCombo.GetSafeHwnd() && m_PutCombo.IsWindowVisible();
  // The title is left out when the side's combo box is visible or the header is 32 pixels wide or
  // less; the background is filled in either case.
  if (m_CallHeaderRect.Width() > 32 && !callCombo) {
    CRect r = m_CallHeaderRect;
    pDC->DrawText(win::LoadStringText(kTextCall) + win::LoadStringText(kTextCallTail), &r, centred);
  }
  if (m_PutHeaderRect.Width() > 32 && !putCombo) {
    CRect r = m_PutHeaderRect;
    pDC->DrawText(win::LoadStringText(kTextPut) + win::LoadStringText(kTextPutTail), &r, centred);
  }
  if (old) pDC->SelectObject(old);
}

// ---- The middle column ----

std::string COptionPaneWnd::GetStripText(const std::string& symbol) const {
  // A symbol the pool does not know gives an empty string.
  CStockKey* key = m_ProductPool->GetPoolStockKey(symbol);
  if (!key) return std::string();
  std::string name, price, change;
  key->GetFieldString(FIELD_SYMBOL_NAME, name);
  key->GetFieldString(FIELD_LAST_PRICE, price);
  key->GetFieldString(FIELD_CHANGE, change);
  return name + " " + price + " " + change;
}

// One text for each visible row, from the top. DrawMiddleColumn uses the index as the row number,
// so rows without text must stay in the list as empty strings instead of being dropped.
std::vector<std::string> COptionPaneWnd::MiddleCellTexts() const {
  std::vector<std::string> texts;
  if (!m_Series || m_ShowType == 4 || m_VisibleRows <= 0) return texts;
  const int first = std::max(0, m_Series->firstRow);
  if (m_Transposed) {
    for (size_t i = static_cast<size_t>(first);
         i < m_ShownTitleIDs.size() && static_cast<int>(texts.size()) < m_VisibleRows; ++i) {
      // The computed fields run down the T board only.
      if (m_ShownTitleIDs[i] >= kFirstArbitrageField && m_ShowType != 1) break;
      // Transposed, the rows are fields, so firstRow counts into the shown titles. The loop ends
      // at the first computed field on a one-sided board, which also drops any title behind it.
      texts.push_back(FieldTitle(m_ShownTitleIDs[i]));
    }
    return texts;
  }
  const std::vector<OptionContract*>& side = m_ShowType == 3 ? m_Series->puts : m_Series->calls;
  // The row count comes from the calls even when the puts are shown; a put list that is shorter
  // gives blanks. With 20 calls, firstRow 15 and 10 visible rows, 5 texts result. Scrolled past
  // the end, the count is not positive and the list stays empty.
  const int rows = std::min(m_VisibleRows, static_cast<int>(m_Series->calls.size()) - first);
  for (int r = 0; r < rows; ++r) {
    const size_t i = static_cast<size_t>(first + r);
    const OptionContract* c = i < side.size() ? side[i] : nullptr;
    // A one-sided board leaves the rows of the other side's lone contracts blank.
    const bool blank = !c || ((m_ShowType == 2 || m_ShowType == 3) && c->IsPlaceholder());
    texts.push_back(blank ? std::string() : GetMiddleText(first + r));
  }
  return texts;
}

void COptionPaneWnd::DrawMiddleColumn(CDC* pDC) {
  if (m_MiddleRect.IsRectEmpty() || !m_Series || m_ShowType == 4) return;
  CColorScheme* colors = GetColors();
  COptionModeData* settings = GetOptionModeData();
  CFontRef* digit = settings ? settings->GetFont(kFontDigit) : nullptr;
  CFontRef* text = settings ? settings->GetFont(kFontText) : nullptr;
  // Room for one full-width character plus 2 pixels, kept free at both ends of the cell on the
  // two-sided board so that the text stays clear of the ends.
  const int pad = TextWidth(pDC, text, "國") + 2;
  CFont* old = Select(pDC, digit);
  pDC->FillSolidRect(m_MiddleRect, Slot(colors, kSlotBack));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Slot(colors, kSlotArbitrageText));
  const std::vector<std::string> texts = MiddleCellTexts();
  for (size_t r = 0; r < texts.size(); ++r) {
    CRect cell;
    if (texts[r].empty() || !GetRowCellRect(static_cast<int>(r), TRUE, TRUE, cell)) continue;
    // The stripe follows the visible row, not the contract, so the pattern stays still while the
    // board scrolls. Blank rows were skipped above and keep the plain background.
    pDC->FillSolidRect(cell, Slot(colors, r % 2 == 0 ? kSlotCellEven : kSlotCellOdd));
    CRect inner = cell;
    if (m_ShowType == 1 && !m_Transposed) inner.DeflateRect(pad, 0);
    pDC->DrawText(texts[r], &inner, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (old) pDC->SelectObject(old);
}

void COptionPaneWnd::DrawRowHotAreas(CDC* pDC) {
  if (m_ShowType == 4 || !m_Series) return;
  CColorScheme* colors = GetColors();
  const COLORREF arrow = Slot(colors, kSlotArbitrageText);
  auto draw = [&](const std::vector<RowHotArea>& areas, bool call) {
    for (size_t r = 0; r < areas.size(); ++r) {
      const CRect& square = areas[r].rect;
      if (square.IsRectEmpty()) continue;
      // Same parity as DrawMiddleColumn, so a square blends into its row's stripe. The squares
      // have to be drawn after the column, whose fill would otherwise cover them.
      pDC->FillSolidRect(square, Slot(colors, r % 2 == 0 ? kSlotCellEven : kSlotCellOdd));
      // The call square points left (right in a calls-only board), the put square right.
      DrawArrow(pDC, square, call ? m_ShowType == 2 : true, arrow);
    }
  };
  draw(m_CallHotAreas, true);
  draw(m_PutHotAreas, false);
}

void COptionPaneWnd::DrawSpotStrip(CDC* pDC) {
  DrawQuoteStrip(pDC, m_SpotStripRect, GetSpotKey(), TRUE);
  DrawRelatedStrip(pDC);
}

void COptionPaneWnd::DrawRelatedStrip(CDC* pDC) {
  DrawQuoteStrip(pDC, m_RelatedStripRect, GetRelatedKey(), FALSE);
}

// The order matters: the background fill wipes everything, and the hover frames come after the
// cells and squares they outline. Nothing is drawn until the board is ready and has a colour
// scheme.
void COptionPaneWnd::OnDraw(CDC* pDC) {
  CColorScheme* colors = GetColors();
  if (!colors || !m_Ready) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(client, Slot(colors, kSlotBack));
  if (m_DrawQuoteStrips) {
    DrawTrialMatchNotice(pDC);
    DrawSpotStrip(pDC);
  }
  DrawGridHeaders(pDC);
  DrawMiddleColumn(pDC);
  DrawRowHotAreas(pDC);
  DrawHoverFrames(pDC);
  DrawQuoteBand(pDC);
  DrawSpreadTitle(pDC);
}

void COptionPaneWnd::DrawHoverFrames(CDC* pDC) {
  CColorScheme* colors = GetColors();
  const COLORREF light = Slot(colors, kSlotEdgeLight);
  const COLORREF dark = Slot(colors, kSlotEdgeDark);
  // With no name hovered this picks the related rectangle, but nameKey is then null and the
  // underline is skipped.
  const CRect& name = m_NameHover == 1 ? m_SpotNameRect : m_RelatedNameRect;
  CStockKey* nameKey = m_NameHover == 1   ? GetSpotKey()
                       : m_NameHover == 2 ? GetRelatedKey()
                                          : nullptr;
  COptionModeData* settings = GetOptionModeData();
  if (!name.IsRectEmpty() && nameKey && settings && m_DrawQuoteStrips) {
    std::string id;
    nameKey->GetID(id);
    CFontRef* font = settings->GetLargerFont(kFontText);
    CFont* old = Select(pDC, font);
    const int height = pDC->GetTextExtent("國").cy;
    if (old) pDC->SelectObject(old);
    // One pixel below the text, which sits in the middle of the strip.
    const int y = (name.top + name.bottom + height) / 2 + 1;
    if (y < name.bottom)
      pDC->FillSolidRect(name.left, y, name.Width(), 1, GetSymbolColor(id, colors));
  }
  const bool dragging = m_SeparatorGrabbed || m_SeparatorDragging;
  // Takes the rectangle by value, so shrinking it leaves the stored hover rectangle alone.
  // Swapping the light and dark edges makes the frame look sunken.
  auto frame = [&](CRect r, bool raised) {
    r.DeflateRect(1, 1);
    if (!r.IsRectEmpty()) pDC->Draw3dRect(r, raised ? light : dark, raised ? dark : light);
  };
  // A press wins over a hover. Dragging the separator hides the hover frame but not the pressed
  // one.
  if (m_MiddlePress && !m_MiddlePressRect.IsRectEmpty())
    frame(m_MiddlePressRect, false);
  else if (m_MiddleHover && !dragging && !m_MiddleHoverRect.IsRectEmpty())
    frame(m_MiddleHoverRect, true);
  if (m_HotPress && !m_HotArea.rect.IsRectEmpty())
    frame(m_HotArea.rect, false);
  else if (m_HotHover && !dragging && !m_HotArea.rect.IsRectEmpty())
    frame(m_HotArea.rect, true);
}

void COptionPaneWnd::DrawQuoteBand(CDC* pDC) {
  CColorScheme* colors = GetColors();
  if (!colors || !m_ShowQuote || m_ShowType == 4) return;
  // Slot 21 frames the band's windows as well as writing the arbitrage figures.
  const COLORREF frame = Slot(colors, kSlotArbitrageText);
  for (CRect r : {m_FrameRect, m_CallBandRect, m_ContractBandRect, m_PutBandRect}) {
    if (r.IsRectEmpty()) continue;
    // Grown by one pixel so that the frame runs around the band's windows and not underneath them.
    // The loop works on copies, so the members keep their size.
    r.InflateRect(1, 1);
    pDC->Draw3dRect(r, frame, frame);
  }
  if (!m_SeparatorRect.IsRectEmpty())
    pDC->FillSolidRect(m_SeparatorRect, Slot(colors, kSlotEdgeDark));
}

// ---- Printing ----

namespace {

// The child's place in the parent's client coordinates, or an empty rectangle if the child is
// missing, has no window or is hidden. AtChild skips empty places, so callers need no visibility
// check of their own.
CRect ChildPlace(CWnd* child, CWnd& parent) {
  CRect r;
  if (!child || !child->GetSafeHwnd() || !child->IsWindowVisible()) return r;
  child->GetWindowRect(&r);
  parent.ScreenToClient(&r);
  return r;
}

// Draws with the viewport moved to the child's place at the print scale, and back afterwards.
template <typename Fn>
void AtChild(CDC* pDC, const CRect& place, int scale, Fn draw) {
  if (place.IsRectEmpty()) return;
  const CPoint old = pDC->GetViewportOrg();
  // The viewport origin is in device units, so the place is multiplied by the scale: an old origin
  // of 100, a left of 40 and a scale of 4 give 260. Adding to the old origin lets calls nest, as
  // when a side pane prints its own children.
  pDC->SetViewportOrg(old.x + place.left * scale, old.y + place.top * scale);
  draw();
  pDC->SetViewportOrg(old);
}

}  // namespace

int COptionPaneWnd::PrintDraw(CDC* pDC, int nScale) {
  if (!pDC || !GetSafeHwnd()) return 0;
  // A scale below 1 is raised to 1; with 0, every child would land on the board's own origin.
  DrawForPrint(pDC, std::max(1, nScale));
  return 1;
}

// The board's own drawing comes first and the children after it, because OnDraw fills the whole
// client area and would wipe them. For the same reason the spread grid is painted before the combo
// that stands inside it.
void COptionPaneWnd::DrawForPrint(CDC* pDC, int nScale) {
  CColorScheme* colors = GetColors();
  if (!colors) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(client, Slot(colors, kSlotBack));
  if (m_Ready) OnDraw(pDC);
  for (COptionGridWnd* grid : {&m_CallGrid, &m_PutGrid})
    AtChild(pDC, ChildPlace(grid, *this), nScale, [&] { grid->Paint(pDC); });
  if (m_ShowType == 4 && m_SpreadGrid)
    AtChild(pDC, ChildPlace(m_SpreadGrid.get(), *this), nScale, [&] { m_SpreadGrid->Paint(pDC); });
  // The spread grid's series combo stands inside the grid, so its place is taken in the board.
  if (m_ShowType == 4 && m_SpreadCombo)
    AtChild(pDC, ChildPlace(m_SpreadCombo.get(), *this), nScale,
            [&] { m_SpreadCombo->Printing(pDC, 0); });
  for (CQOCustomizeComboBox* combo : {&m_ProductCombo, &m_SeriesCombo, &m_CallCombo, &m_PutCombo,
                                      &m_ArbitrageFutureCombo, &m_PriceGapCombo})
    AtChild(pDC, ChildPlace(combo, *this), nScale, [&] { combo->Printing(pDC, 0); });
  // The scroll bar and the cycle switch stand only while more rows exist than fit.
  if (m_Series && GetRowCount() > m_VisibleRows) {
    AtChild(pDC, ChildPlace(&m_ScrollBar, *this), nScale, [&] { m_ScrollBar.Printing(pDC); });
    AtChild(pDC, ChildPlace(&m_CycleButton, *this), nScale, [&] { m_CycleButton.Printing(pDC); });
  }
  for (COptionArrowButton& arrow : m_ArrowButtons)
    AtChild(pDC, ChildPlace(&arrow, *this), nScale, [&] { arrow.Draw(pDC); });
  if (m_ShowQuote) {
    // The cast gives null for a missing pane and for a window of another type, and both are
    // skipped.
    for (CWnd* side : {m_CallQuotePane, m_PutQuotePane})
      if (auto* pane = dynamic_cast<CPaneWnd*>(side))
        AtChild(pDC, ChildPlace(pane, *this), nScale, [&] { pane->PrintDraw(pDC, nScale); });
    if (m_ContractWnd)
      AtChild(pDC, ChildPlace(m_ContractWnd, *this), nScale, [&] { m_ContractWnd->DrawInto(pDC); });
  }
}

void COptionPaneWnd::UpdateRowTooltips() {
  if (!m_ToolTip.GetSafeHwnd()) return;
  // The old tools are removed by the ids remembered from the last call, before the list is
  // cleared; otherwise they would stay registered with no record left to delete them by.
  for (UINT_PTR id : m_RowTools) m_ToolTip.DelTool(this, id);
  m_RowTools.clear();
  if (m_Transposed || m_ShowType == 4 || !m_Series) return;
  auto add = [&](const RowHotArea& area, const OptionContract* c) {
    // Placeholders and empty squares get no tooltip, and their ids are not recorded either.
    if (!c || c->IsPlaceholder() || area.rect.IsRectEmpty()) return;
    std::string text = c->symbolId;
    std::string name;
    if (CStockKey* key = m_ContractPool->GetPoolStockKey(c->symbolId))
      key->GetFieldString(FIELD_SYMBOL_NAME, name);
    // The tooltip reads "id, name"; a missing name or "--" leaves the id alone.
    if (!name.empty() && name != "--") text += ", " + name;
    m_ToolTip.AddTool(this, text.c_str(), &area.rect, static_cast<UINT_PTR>(area.id));
    m_RowTools.push_back(static_cast<UINT_PTR>(area.id));
  };
  auto row = [&](const std::vector<OptionContract*>& rows, int r) -> const OptionContract* {
    // Turns a visible row into an index into the contracts: with firstRow 10, the square whose id
    // is 3 above its side's first id belongs to contract 13. Rows past the end give null.
    const int i = m_Series->firstRow + r;
    return i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(i)] : nullptr;
  };
  for (const RowHotArea& area : m_CallHotAreas)
    add(area, row(m_Series->calls, static_cast<int>(area.id) - static_cast<int>(kFirstCallArea)));
  for (const RowHotArea& area : m_PutHotAreas) {
    const int r = static_cast<int>(area.id) - static_cast<int>(kFirstPutArea);
    // On a calls-only board the put-side squares belong to the calls, matching the choice
    // OnRowCommand makes.
    add(area, row(m_ShowType == 2 ? m_Series->calls : m_Series->puts, r));
  }
}

// ---- Commands of the hot squares ----

void COptionPaneWnd::OnRowCommand(UINT nID) {
  // Selects what the clicked square stands for. A call square selects the call alone. A put square
  // selects the call on a calls-only board, the put on a puts-only board, and both contracts of
  // the row on the two-sided board.
  if (!m_Series || nID < kFirstCallArea || nID > kLastArea) return;
  const bool putSide = nID >= kFirstPutArea;
  // Transposed, the ids name columns (the contracts across), not the scrolled field rows.
  const int row = (m_Transposed ? 0 : m_Series->firstRow) +
                  static_cast<int>(nID - (putSide ? kFirstPutArea : kFirstCallArea));
  auto at = [&](const std::vector<OptionContract*>& rows) -> const OptionContract* {
    if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
    const OptionContract* c = rows[static_cast<size_t>(row)];
    // A placeholder counts as no contract, so its id is not broadcast or stored.
    return c->IsPlaceholder() ? nullptr : c;
  };
  const OptionContract* call = nullptr;
  const OptionContract* put = nullptr;
  if (!putSide || m_ShowType == 2) call = at(m_Series->calls);
  if (putSide && m_ShowType == 3) put = at(m_Series->puts);
  if (putSide && m_ShowType == 1) {
    call = at(m_Series->calls);
    put = at(m_Series->puts);
  }
  // For a pair, the put is the one broadcast; if the put is a placeholder, the call takes its
  // place.
  const OptionContract* shown = putSide && put ? put : call;
  if (shown) BroadcastSymbol(shown->symbolId, FALSE, TRUE, std::string(), 0);
  if (COptionModeData* settings = GetOptionModeData()) {
    // A side without a contract is stored as an empty id, which overwrites the earlier choice.
    // This also happens when neither side has a contract and nothing was broadcast.
    settings->SetCallProdID(call ? call->symbolId : "");
    settings->SetPutProdID(put ? put->symbolId : "");
  }
  SelectPairByIds(call ? call->symbolId : "", put ? put->symbolId : "");
  SetFocus();
}
