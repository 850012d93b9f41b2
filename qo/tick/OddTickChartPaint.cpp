// The odd-lot chart's painting: the title strip with its quote items, the status text, the price
// and volume scales, the odd-lot line, the board-lot line, the volume bars, the difference bars
// and the high and low marks.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/MarketTag.h"
#include "qo/session/SymbolSearch.h"
#include "qo/tick/OddTickChart.h"
#include "qo/tick/TickChartPaint.h"
#include "qo/tick/TickModeData.h"
#include "qoGraphic/DrawFunc.h"
#include "qoStock/StockKey.h"
#include "qoUI/QOIconButton.h"
#include "qoUtil/ExchAuthUtil.h"
#include "win/TextMetrics.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {

// Colour slots of the odd-lot chart.
enum : int {
  // These numbers are indexes for CColorScheme::GetColor, not colours, so what a slot looks like
  // depends on the scheme in use.
  kOpSlotBack = 20,
  kOpSlotNotice = 21,
  kOpSlotText = 22,
  kOpSlotFlat = 27,
  kOpSlotRise = 28,
  kOpSlotFall = 29,
  kOpSlotLimitUpBack = 31,
  kOpSlotLimitDownBack = 33,
  kOpSlotChart = 41,
  kOpSlotFrame = 70,
  kOpSlotGrid = 73,
  kOpSlotVolume = 75,
  kOpSlotLine = 78,
  kOpSlotLimitUpText = 347,
  kOpSlotLimitDownText = 348,
  kOpSlotHighMark = 445,
  kOpSlotLowMark = 446,
  kOpSlotBoardLot = 612,
};
// The four constants from here are string ids for win::LoadStringText, so the wording they stand
// for lives in the resources.
constexpr UINT kOpCaption = 39096;
constexpr UINT kOpUnit = 41071;
constexpr UINT kOpHighLowText = 39145;
constexpr UINT kOpHighLowArrow = 39146;
constexpr BYTE kOpGridPattern = 170;
// Solid pen with flat ends.
constexpr int kOpPenStyle = PS_SOLID | PS_ENDCAP_FLAT;
// DT_NOPREFIX matters because symbol names go through this format: without it DrawText would
// swallow an ampersand in a name and underline the next letter.
constexpr UINT kOpTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

// A missing scheme yields black, so callers that have not tested the scheme themselves can still
// ask for a colour.
COLORREF OpColor(const CColorScheme* scheme, int slot) {
  return scheme ? scheme->GetColor(slot) : RGB(0, 0, 0);
}

// Times count seconds of the day. Zero is rejected, while 86400, the midnight that ends the day,
// is accepted.
bool OpValidTime(int t) { return t >= 1 && t <= 86400; }

CFont* OpFontOf(CFontRef* ref) { return ref ? ref->GetFont() : nullptr; }

// Measures with whatever font is selected into the DC at that moment, so select the right font
// before calling. No DC or an empty text gives 0.
int OpTextWidth(CDC* pDC, const std::string& text) {
  return pDC && !text.empty() ? pDC->GetTextExtent(text).cx : 0;
}

// The session index of a time; -1 in a break or outside.
bool OpInSession(const std::vector<UINT>& starts, const std::vector<UINT>& ends, int t) {
  // Starts and ends are paired by index, and the walk stops at the shorter list. Both bounds are
  // inclusive, so a record stamped exactly at a session's end still counts as inside it.
  for (size_t i = 0; i < starts.size() && i < ends.size(); ++i)
    if (static_cast<int>(starts[i]) <= t && t <= static_cast<int>(ends[i])) return true;
  return false;
}

}  // namespace

// ---- Title strip ----

int COddTickChart::PlaceOptionButton(CDC* pDC, const CRect& title, int nIconIndex) {
  // Returns the x where the title text may begin. With a button size of 20 in a title 23 high, the
  // button sits 11 - 10 = 1 pixel below the title's top and the text starts at left + 24. Without
  // a button window the text starts at the title's left edge.
  int x = title.left;
  if (!m_btnOption || !m_btnOption->GetSafeHwnd()) return x;
  const int s = oddchart::OptionButtonSize(CalcTextHeight(pDC, FALSE, FALSE, TRUE));
  // A title narrower than the button hides it and gives its room back to the text. The button is
  // also shrunk to nothing, and the next paint with enough room places and shows it again.
  if (title.Width() < s || s <= 0) {
    m_btnOption->MoveWindow(0, 0, 0, 0, FALSE);
    m_btnOption->ShowWindow(SW_HIDE);
    return x;
  }
  // The icon index comes from the scheme's style in PaintPicture, and the clamp keeps a style
  // outside 0 to 2 from selecting a picture beyond the third.
  m_btnOption->SetBitmap(84, 13, 13, std::clamp(nIconIndex, 0, 2), RGB(127, 127, 127));
  const int top = title.top + title.Height() / 2 - s / 2;
  m_btnOption->MoveWindow(title.left, top, s, s, TRUE);
  // SW_SHOWNA shows the button without activating it, so a repaint does not take the focus away
  // from another window.
  if (!m_btnOption->IsWindowVisible()) m_btnOption->ShowWindow(SW_SHOWNA);
  return title.left + s + 4;
}

// Lays the strip out from left to right with x as the running position. The symbol, caption and
// market tag come first. The quote items then run in two passes: every item is measured,
// ItemsShown decides which ones stay, and those are drawn.
void COddTickChart::DrawTitle(CDC* pDC, CRect rect, const CRect& clip) {
  CTickModeData* mode = GetModeData();
  CColorScheme* scheme = GetScheme();
  CFont* text = mode ? OpFontOf(mode->GetFont(0)) : nullptr;
  CFont* digit = mode ? OpFontOf(mode->GetFont(1)) : nullptr;
  // Both fonts are required before anything is selected into the DC, so this exit has nothing to
  // restore.
  if (!pDC || !mode || !scheme || !text || !digit) return;
  rect.top += 1;
  rect.bottom -= 1;
  CStockKey* key = GetStockKey();
  const COLORREF oldBack = pDC->SetBkColor(OpColor(scheme, kOpSlotBack));
  const COLORREF oldText = pDC->SetTextColor(OpColor(scheme, kOpSlotText));
  CFont* oldFont = pDC->SelectObject(text);
  int x = rect.left + 2;
  // The rectangle has just lost one pixel at the bottom, and adding it back lets the text cells
  // reach the original lower edge while still starting one pixel below the top.
  const int bottom = rect.bottom + 1;
  std::string symbol;
  mode->GetSymbolID(symbol);
  // Returns the full text width even when the cell is cut at the right edge or lies outside the
  // clip. Callers can therefore advance x past rect.right, and the tests of x against rect.right
  // then stop the rest of the strip.
  auto drawText = [&](const std::string& s) {
    const int w = OpTextWidth(pDC, s);
    CRect rc(x, rect.top, std::min<int>(rect.right, x + w), bottom);
    CRect meet;
    if (meet.IntersectRect(&rc, &clip)) pDC->DrawText(s, &rc, kOpTextFormat);
    return w;
  };
  // With a key the symbol reads as elsewhere in the pane: its name, with its id when the page
  // shows ids; without one the bare id.
  std::string shown = symbol;
  // The page's symbol wins; the key's own id is only asked for when the page gave none.
  if (key && shown.empty()) key->GetID(shown);
  if (key && !shown.empty())
    shown = FormatSymbolWithExchange(shown, std::string(), mode->GetShowSymbolID() ? TRUE : FALSE,
                                     TRUE);
  if (x < rect.right && !shown.empty()) {
    x += drawText(shown) + 8;
    if (x < rect.right) x += drawText(win::LoadStringText(kOpCaption));
    if (key && x < rect.right) {
      // The rectangle is handed over by address and its left edge is read back afterwards, so the
      // next item starts 8 pixels after wherever DrawMarketTag left it.
      RECT tag{x, rect.top, rect.right, bottom};
      DrawMarketTag(pDC, &tag, key, scheme);
      x = tag.left + 8;
    }
  }
  if (key && x < rect.right) {
    // Widths are stored in priority order, not in the order of drawing. All five are measured from
    // the same x, as if each item stood first in the free space.
    int widths[5];
    for (int i = 0; i < 5; ++i)
      widths[i] = DrawTitleItem(pDC, digit, text, x, rect.top, rect.right, bottom, rect, TRUE,
                                oddchart::kPriorityOrder[i]);
    const std::vector<bool> shown = oddchart::ItemsShown(widths, x, rect.right);
    for (int item : oddchart::kDisplayOrder) {
      // ItemsShown answers by priority position, so each display item is looked up there first.
      // Every item in kDisplayOrder must also be in kPriorityOrder, because a failed search gives
      // the position past the end.
      const int at =
          static_cast<int>(std::find(std::begin(oddchart::kPriorityOrder),
                                     std::end(oddchart::kPriorityOrder), item) -
                           std::begin(oddchart::kPriorityOrder));
      if (!shown[static_cast<size_t>(at)]) continue;
      x += DrawTitleItem(pDC, digit, text, x, rect.top, rect.right, bottom, rect, FALSE, item);
    }
  }
  pDC->SelectObject(oldFont);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
}

// Serves both passes of DrawTitle: with bMeasure it draws nothing and only returns the advance
// width. Both passes must take the same path to the same width, or the drawn items would not fit
// the room ItemsShown reckoned with.
int COddTickChart::DrawTitleItem(CDC* pDC, CFont* pValueFont, CFont* pCaptionFont, int x, int top,
                                 int right, int bottom, const CRect& title, BOOL bMeasure,
                                 int nItem) {
  CStockKey* key = GetStockKey();
  CColorScheme* scheme = GetScheme();
  CTickModeData* mode = GetModeData();
  if (!pDC || !key || !scheme) return 0;
  CFont* oldFont = pDC->SelectObject(pValueFont);
  const COLORREF oldText = pDC->GetTextColor();
  pDC->SetBkColor(OpColor(scheme, kOpSlotBack));
  std::string value;
  int slot = kOpSlotFlat;
  int triangle = 0;  // 1 up, -1 down
  int limitBack = 0;
  int price = FIELD_NO_VALUE;
  switch (nItem) {
    case oddchart::kItemTime:
      // A missing time leaves the text empty, and an empty item takes no room at all. Price,
      // change and ratio behave differently: they show "--" and keep a place.
      if (GetQuoteField(key, FIELD_ODD_TIME) != FIELD_NO_VALUE)
        GetQuoteFieldString(key, FIELD_ODD_TIME, &value, 0);
      break;
    case oddchart::kItemPrice: {
      price = GetQuoteField(key, FIELD_ODD_LAST);
      if (!TickIsValidPrice(price, AllowsNegativePrices(key))) {
        value = "--";
        // Clearing the price as well as showing dashes is what keeps the mark after the price from
        // being worked out further down.
        price = FIELD_NO_VALUE;
        break;
      }
      GetQuoteFieldString(key, FIELD_ODD_LAST, &value, 0);
      const int ref = GetQuoteField(key, FIELD_REF_PRICE);
      // The limits are tested before the reference price, because a price at its limit would
      // otherwise just read as a rise or a fall. Only exact equality counts as being at the limit.
      if (price == GetQuoteField(key, FIELD_ODD_UPPER_LIMIT)) {
        limitBack = kOpSlotLimitUpBack;
        slot = kOpSlotLimitUpText;
      } else if (price == GetQuoteField(key, FIELD_ODD_LOWER_LIMIT)) {
        limitBack = kOpSlotLimitDownBack;
        slot = kOpSlotLimitDownText;
      } else if (ref != FIELD_NO_VALUE) {
        slot = price > ref ? kOpSlotRise : price < ref ? kOpSlotFall : kOpSlotFlat;
      }
      break;
    }
    case oddchart::kItemChange: {
      const int change = GetQuoteField(key, FIELD_ODD_CHANGE);
      if (change == FIELD_NO_VALUE) {
        value = "--";
        break;
      }
      GetQuoteFieldString(key, FIELD_ODD_CHANGE, &value, 1);
      if (change > 0) {
        slot = kOpSlotRise;
        triangle = 1;
      } else if (change < 0) {
        slot = kOpSlotFall;
        triangle = -1;
      }
      break;
    }
    case oddchart::kItemRatio: {
      const int ratio = GetQuoteField(key, FIELD_ODD_CHANGE_RATIO);
      if (ratio == FIELD_NO_VALUE) {
        value = "--";
        break;
      }
      GetQuoteFieldString(key, FIELD_ODD_CHANGE_RATIO, &value, 0);
      slot = ratio >= 1 ? kOpSlotRise : ratio < 0 ? kOpSlotFall : kOpSlotFlat;
      break;
    }
    case oddchart::kItemVolume:
      if (GetQuoteField(key, FIELD_ODD_TOTAL_VOLUME) != FIELD_NO_VALUE)
        GetQuoteFieldString(key, FIELD_ODD_TOTAL_VOLUME, &value, 0);
      break;
    default:
      break;
  }
  const int valueWidth = OpTextWidth(pDC, value);
  int used = 0;
  int cx = x;
  pDC->SetTextColor(OpColor(scheme, slot));
  if (triangle != 0) {
    // The triangle is a square two units larger than the font size, followed by a gap of 2. A font
    // size of 14 gives a 16 pixel triangle and moves the value 18 pixels to the right.
    const int m = mode ? mode->GetFontSize() + 2 : 20;
    // A triangle and value that run past the right edge are left out together, yet their full
    // width is still returned so the measuring pass sees the item as too wide. This exit has to
    // restore the font and text colour itself.
    if (cx + m + 2 + valueWidth > right) {
      pDC->SelectObject(oldFont);
      pDC->SetTextColor(oldText);
      return m + 2 + valueWidth + 8;
    }
    if (!bMeasure)
      CDrawFunc::DrawArrow(pDC, triangle > 0, OpColor(scheme, slot), cx, (top + bottom) / 2 - m / 2,
                           m, m, m);
    cx += m + 2;
    used = m + 2;
  }
  std::string caption;
  int captionWidth = 0;
  // The unit uses the caption font, so it is measured with that font selected. The value font must
  // come back afterwards, since the value and the price mark's cell still depend on it.
  if (nItem == oddchart::kItemVolume && !value.empty()) {
    caption = win::LoadStringText(kOpUnit);
    pDC->SelectObject(pCaptionFont);
    captionWidth = OpTextWidth(pDC, caption);
    pDC->SelectObject(pValueFont);
  }
  // Value and unit are drawn together or not at all, so a volume never appears without its unit.
  const bool fits = cx + valueWidth + captionWidth <= title.right;
  if (fits && !bMeasure && !value.empty()) {
    if (limitBack) pDC->SetBkColor(OpColor(scheme, limitBack));
    CRect rc(cx, top, cx + valueWidth, bottom);
    // The limit background only shows in OPAQUE mode; other values are drawn transparently over
    // the strip. The background colour is put back right after, so the next item does not inherit
    // the limit colour.
    const int oldMode = pDC->SetBkMode(limitBack ? OPAQUE : TRANSPARENT);
    pDC->DrawText(value, &rc, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetBkMode(oldMode);
    pDC->SetBkColor(OpColor(scheme, kOpSlotBack));
    if (captionWidth > 0) {
      pDC->SelectObject(pCaptionFont);
      pDC->SetTextColor(OpColor(scheme, kOpSlotFlat));
      CRect cap(cx + valueWidth, top, cx + valueWidth + captionWidth, bottom);
      pDC->DrawText(caption, &cap, DT_SINGLELINE | DT_VCENTER);
      pDC->SelectObject(pValueFont);
    }
  }
  int markWidth = 0;
  if (nItem == oddchart::kItemPrice && price != FIELD_NO_VALUE) {
    // The width of one letter "s" sets the cell for the mark, whether the mark turns out to be an
    // arrow, an even sign or a letter.
    markWidth = OpTextWidth(pDC, "s");
    oddchart::PriceMarkInput in;
    const int exch = key->GetExchID();
    const int date = GetQuoteField(key, FIELD_EXCH_MARKET);
    in.eod = CExchAuthUtil::IsEOD(exch, date);
    in.delay = CExchAuthUtil::IsDelay(exch);
    in.twClose = CExchAuthUtil::IsTWClose(exch, date);
    in.marketCode = GetQuoteField(key, FIELD_MARKET_CODE);
    in.board = GetQuoteField(key, FIELD_BOARD);
    in.prevPrice = GetQuoteField(key, FIELD_ODD_PREV_PRICE);
    in.price = price;
    const oddchart::PriceMark mark = oddchart::PriceMarkOf(in);
    const int mx = cx + valueWidth + 2;
    // The mark has its own fit test, so a price that just fits may be shown without it.
    if (!bMeasure && fits && mark != oddchart::PriceMark::kNone && mx + markWidth <= title.right) {
      const COLORREF colour = OpColor(scheme, oddchart::PriceMarkSlot(mark));
      CRect cell(mx, top, mx + markWidth, bottom);
      if (mark == oddchart::PriceMark::kUp || mark == oddchart::PriceMark::kDown) {
        CDrawFunc::DrawArrow(pDC, mark == oddchart::PriceMark::kUp, colour, cell.left, cell.top,
                             cell.Width(), cell.Height(), cell.Width());
      } else if (mark == oddchart::PriceMark::kEven) {
        CDrawFunc::DrawEven(pDC, colour, cell.left, cell.top, cell.Width(), cell.Height());
      } else {
        pDC->SetTextColor(colour);
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(oddchart::PriceMarkText(mark), &cell, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        pDC->SetBkMode(oldMode);
      }
    }
    // The mark's room is counted even when no mark is drawn, so the items after the price do not
    // shift when a mark comes or goes. A 40 pixel price with a 6 pixel cell advances x by 40 + 6 +
    // 2 + 8 = 56.
    markWidth += 2;
  }
  pDC->SelectObject(oldFont);
  pDC->SetTextColor(oldText);
  return used + markWidth + valueWidth + captionWidth + (value.empty() ? 0 : 8);
}

// ---- Status text ----

std::string COddTickChart::GetOddStatusText(CStockKey* pKey, int* pSlot) {
  // Empty text means there is no status to show, and in that case the caller's slot is left
  // untouched. pSlot may be null when only the text is wanted.
  if (!pKey) return {};
  const int exch = pKey->GetExchID();
  const int date = GetQuoteField(pKey, FIELD_EXCH_MARKET);
  // Starts at zero so that the text has a number to show even if the delay check does not supply
  // one.
  int minutes = 0;
  const BOOL delay = CExchAuthUtil::IsDelay(exch, &minutes);
  const oddchart::Status status =
      oddchart::StatusOf(GetQuoteField(pKey, FIELD_MARKET_CODE), GetQuoteField(pKey, FIELD_BOARD),
                         delay, CExchAuthUtil::IsEOD(exch, date));
  if (status.stringId == 0) return {};
  if (pSlot) *pSlot = status.slot;
  std::string text = win::LoadStringText(status.stringId);
  // The minutes go into the text's one number; the text itself is never a format.
  if (status.withDelay) {
    // Only the first "%d" is replaced, and a text without one is returned as it is. A negative
    // delay shows as 0.
    const size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(std::max(minutes, 0)));
  }
  return text;
}

// Writes the status centred in the chart. PaintPicture calls it before the scales and the series,
// so the lines and bars are painted over the text.
void COddTickChart::DrawStatusText(CDC* pDC, const CRect& chart) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  CColorScheme* scheme = GetScheme();
  if (!pDC || !key || !mode || !scheme || chart.IsRectEmpty()) return;
  int slot = 548;
  const std::string text = GetOddStatusText(key, &slot);
  if (text.empty()) return;
  CFont* larger = OpFontOf(mode->GetLargerFont(0));
  if (!larger) return;
  std::string symbol;
  mode->GetSymbolID(symbol);
  if (!IsStatusShownFor(symbol)) return;
  LOGFONT lf{};
  larger->GetLogFont(&lf);
  // The height depends on the chart's width and the number of decoded characters. Counting UTF-8
  // bytes would make a text of four three-byte characters look 12 long and the font needlessly
  // small.
  lf.lfHeight = tickpaint::StatusFontHeight(lf.lfHeight, chart.Width(),
                                            static_cast<int>(win::DecodeUtf8(text).size()));
  CFont font;
  if (!font.CreateFontIndirect(&lf)) return;
  CFont* old = pDC->SelectObject(&font);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->SetTextColor(OpColor(scheme, slot));
  CRect rc = chart;
  pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldMode);
  // The local font must be out of the DC before it is destroyed at the end of this function, since
  // GDI does not delete a font that is still selected.
  pDC->SelectObject(old);
}

// ---- Price and volume scales ----

void COddTickChart::DrawPriceScale(CDC* pDC, CStockKey* pKey, const CRect& rcLabels,
                                   const CRect& rcPrice) {
  // Chooses between two ways of labelling. A base price inside the range gets labels around a
  // reference line, and a base at or beyond an edge gets the linear grid.
  int base = FIELD_NO_VALUE;
  if (!GetBasePrice(pKey, &base)) return;
  // These two values mean the range was never filled, so there is nothing to scale.
  if (m_nPriceMax == INT_MIN || m_nPriceMin == INT_MAX) return;
  // Compares doubled values so no half is lost to integer division, and uses 64 bits so the sum
  // cannot overflow. It also catches a flat range: with maximum, minimum and base all 100, the
  // base is not strictly inside, but 200 equals 200 and the labels still go around it.
  const bool middle = static_cast<int64_t>(base) * 2 ==
                      static_cast<int64_t>(m_nPriceMax) + m_nPriceMin;
  if (middle || (base > m_nPriceMin && base < m_nPriceMax)) {
    DrawPriceLabelsByBase(pDC, pKey, rcLabels, rcPrice);
    return;
  }
  int scaleKind = 0, rangeKind = 0;
  GetScaleKind(pKey, &scaleKind, &rangeKind);
  DrawPriceGridLinear(pDC, pKey, rcLabels, rcPrice, scaleKind);
}

void COddTickChart::DrawPriceLabelsByBase(CDC* pDC, CStockKey* pKey, const CRect& rcLabels,
                                          const CRect& rcPrice) {
  CTickModeData* mode = GetModeData();
  CColorScheme* scheme = GetScheme();
  CFontRef* font = nullptr;
  if (!pDC || !scheme || !mode || !GetChartFont(&font, FALSE)) return;
  RECT upper{}, lower{};
  int top = 0, bottom = 0, ref = FIELD_NO_VALUE;
  BOOL single = TRUE;
  // The frame supplies the areas, the price bounds and the reference that YOfPrice needs.
  // DrawPriceSeries asks the same method, which keeps the labels and the lines on one scale.
  if (!GetPricePaintFrame(pKey, rcPrice, &upper, &lower, &top, &bottom, &ref, &single)) return;
  const int baseY = YOfPrice(ref, upper, lower, ref, top, bottom, single);
  DrawRefLine(pDC, rcPrice, baseY);
  m_nPriceDiffRef = baseY;
  const BOOL stock = pKey->GetSymbolType() == 1;
  for (int value : m_nPriceGrid) {
    // Grid entries that hold no price or fall outside the frame's bounds are passed over, since
    // they would land outside the plot.
    if (value == INT_MIN || value == FIELD_NO_VALUE || value > top || value < bottom) continue;
    const int y = YOfPrice(value, upper, lower, ref, top, bottom, single);
    DrawPriceLabel(pDC, pKey, font, value, rcLabels, y, FALSE);
    if (value == ref) continue;
    // The label is already drawn at this point, and only the grid line is dropped when it would
    // crowd the reference line. With the reference at y 100, a line at 102 is drawn for symbol
    // type 1 but skipped for other types.
    if (stock ? y == baseY : std::abs(y - baseY) <= 2) continue;
    // Grid lines within 3 pixels of the top edge are left out so they do not merge with the frame;
    // their labels stay.
    if (y > rcPrice.top + 3)
      CDrawFunc::DrawArtLine(pDC, rcPrice.left + 1, y, rcPrice.right, y, kOpGridPattern,
                             OpColor(scheme, kOpSlotGrid), OpColor(scheme, kOpSlotBack));
  }
}

void COddTickChart::DrawPriceLabel(CDC* pDC, CStockKey* pKey, CFontRef* pFont, int nPrice,
                                   const CRect& rcLabels, int y, BOOL bPercent) {
  CFont* font = OpFontOf(pFont);
  CColorScheme* scheme = GetScheme();
  if (!pDC || !pKey || !font || !scheme) return;
  const COLORREF oldText = pDC->SetTextColor(OpColor(scheme, kOpSlotText));
  const COLORREF oldBack = pDC->SetBkColor(OpColor(scheme, kOpSlotBack));
  CFont* oldFont = pDC->SelectObject(font);
  const int f10 = GetQuoteField(pKey, FIELD_UPPER_LIMIT);
  const int f11 = GetQuoteField(pKey, FIELD_LOWER_LIMIT);
  const int f853 = GetQuoteField(pKey, FIELD_ODD_UPPER_LIMIT);
  const int f854 = GetQuoteField(pKey, FIELD_ODD_LOWER_LIMIT);
  // A limit of zero is treated like a missing one, so a label is never coloured as being at a
  // limit of 0.
  auto present = [](int v) { return v != FIELD_NO_VALUE && v != 0; };
  // The odd-lot upper limit is used only when it is present and higher than the other one. With
  // 110 and an odd-lot limit of 115 the result is 115; with an odd-lot limit of 0 it stays 110.
  const int upper = present(f853) && f853 > f10 ? f853 : f10;
  int lower = 0;
  if (!present(f11))
    lower = f854;
  else if (!present(f854))
    lower = 0;
  else
    lower = std::min(f11, f854);
  std::string text, upperText, lowerText;
  pKey->GetPriceString(nPrice, text, 0);
  if (present(upper)) pKey->GetPriceString(upper, upperText, 0);
  if (present(lower)) pKey->GetPriceString(lower, lowerText, 0);
  const int base = GetQuoteField(pKey, FIELD_ODD_REF_PRICE);
  int slot = kOpSlotFlat;
  int back = 0;
  if (nPrice == FIELD_NO_VALUE) {
    text = "--";
  } else if (!upperText.empty() && text == upperText) {
    slot = kOpSlotLimitUpText;
    back = kOpSlotLimitUpBack;
  } else if (!lowerText.empty() && text == lowerText) {
    slot = kOpSlotLimitDownText;
    back = kOpSlotLimitDownBack;
  } else if (base != FIELD_NO_VALUE) {
    slot = nPrice > base ? kOpSlotRise : nPrice < base ? kOpSlotFall : kOpSlotFlat;
  }
  // The text turns into a percentage only after the colours were chosen from the price, so limit
  // labels keep their colours. A price of 105 against a base of 100 gives "5.00%". A base of zero
  // keeps the price text and avoids the division.
  if (bPercent && base != FIELD_NO_VALUE && base != 0 && nPrice != FIELD_NO_VALUE) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f%%", (nPrice - base) * 100.0 / base);
    text = buf;
  }
  pDC->SetTextColor(OpColor(scheme, slot));
  if (back) pDC->SetBkColor(OpColor(scheme, back));
  const CSize size = pDC->GetTextExtent(text);
  const int oldMode = pDC->SetBkMode(back ? OPAQUE : TRANSPARENT);
  CRect clip = rcLabels;
  // Aligned to the right edge of the label column and centred on y. The clip cuts a label that is
  // wider than the column instead of letting it run into the chart.
  pDC->ExtTextOut(rcLabels.right - size.cx, y - size.cy / 2, ETO_CLIPPED, &clip, text, nullptr);
  pDC->SetBkMode(oldMode);
  pDC->SelectObject(oldFont);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
}

void COddTickChart::DrawVolumeScale(CDC* pDC, const CRect& volume, const CRect& column) {
  DrawVolumeLabels(pDC, volume, column);
}

void COddTickChart::DrawVolumeLabels(CDC* pDC, const CRect& volume, const CRect& column) {
  CStockKey* key = GetStockKey();
  CColorScheme* scheme = GetScheme();
  CFontRef* font = nullptr;
  if (!pDC || !scheme || !GetModeData() || !key || !GetChartFont(&font, FALSE) ||
      volume.IsRectEmpty())
    return;
  CSize zero;
  font->GetTextExtent(zero, pDC, "0");
  // The height of a "0" sets the row, which decides below how near the top a label may come and
  // how far the clip is widened.
  const int row = ScaleRowHeight(zero.cy);
  int max = 0, step = 0;
  if (!GetVolumeScaleMax(&max, &step) || max <= 0) return;
  CFont* old = pDC->SelectObject(font->GetFont());
  const COLORREF oldText = pDC->SetTextColor(OpColor(scheme, kOpSlotNotice));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const std::string zeroText = FormatVolumeLabel(key, 0, nullptr);
  int previous = INT_MIN;
  for (int i = 0; i < 4; ++i) {
    const int value = m_nVolumeGrid[i];
    const std::string text = FormatVolumeLabel(key, value, nullptr);
    // With small volumes several grid values can round to the same text or repeat, and those are
    // skipped to avoid doubled labels. The first entry is exempt, so the zero label itself can be
    // drawn.
    if (i > 0 && (text == zeroText || value == previous)) continue;
    previous = value;
    const int y = YOfVolumeValue(value, volume, max, step);
    // This ends the loop instead of skipping one label, so it relies on the grid values rising and
    // each later label lying higher.
    if (y < volume.top + row) break;
    const CSize size = pDC->GetTextExtent(text);
    CRect clip = column;
    // Labels are centred on their y, so the one on the bottom edge hangs half below the column.
    // Widening the clip by a row above and below keeps it whole.
    clip.InflateRect(0, row);
    pDC->ExtTextOut(column.right - size.cx, y - size.cy / 2, ETO_CLIPPED, &clip, text, nullptr);
    if (value != 0)
      CDrawFunc::DrawArtLine(pDC, volume.left + 1, y, volume.right, y, kOpGridPattern,
                             OpColor(scheme, kOpSlotGrid), OpColor(scheme, kOpSlotBack));
  }
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  pDC->SelectObject(old);
}

// ---- Series ----

void COddTickChart::DrawSeries(CDC* pDC, const CRect& price, const CRect& volume,
                               const CRect& chart) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode || price.IsRectEmpty()) return;
  const BOOL negatives = AllowsNegativePrices(key);
  // Stops before any drawing when the price range is not usable, since every y position in the
  // series is derived from it.
  if (!TickIsValidPrice(m_nPriceMax, negatives) || !TickIsValidPrice(m_nPriceMin, negatives) ||
      m_nPriceMin == INT_MAX)
    return;
  DrawPriceSeries(pDC, price);
  DrawVolume(pDC, volume);
  // The difference bars read the rectangle and zero line set here, so this call has to come before
  // DrawOddPriceDiff.
  SetPriceDifArea(chart, volume, price);
  if (mode->GetShowOddPriceDifForOdd()) DrawOddPriceDiff(key, pDC, m_rcDiffMark);
}

// Centres the band for the difference bars on the top edge of the volume area, reaching half that
// area's height each way. A volume area with top 300 and height 80 gives a band from 260 to 340
// with its zero at 300.
void COddTickChart::SetPriceDifArea(const CRect& chart, const CRect& volume, const CRect&) {
  const int zero = volume.top;
  const int h = volume.Height();
  m_rcDiffMark.SetRect(chart.left, zero - h / 2, chart.right, zero + h / 2);
  m_nPriceDiffRef = zero;
}

void COddTickChart::DrawPriceSeries(CDC* pDC, const CRect& price) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode) return;
  RECT upper{}, lower{};
  int top = 0, bottom = 0, ref = FIELD_NO_VALUE;
  BOOL single = TRUE;
  if (!GetPricePaintFrame(key, price, &upper, &lower, &top, &bottom, &ref, &single)) return;
  // Both price lines read their scale from m_paintFrame, so it must be filled before either is
  // drawn. Otherwise they would use the scale of an earlier paint.
  m_paintFrame.rcUpper = upper;
  m_paintFrame.rcLower = lower;
  m_paintFrame.nTop = top;
  m_paintFrame.nBottom = bottom;
  m_paintFrame.nRefPrice = ref;
  m_paintFrame.bSingle = single;
  // The board-lot line goes first so that the odd-lot line lies on top where they cross.
  if (mode->GetShowTickChartForOdd()) DrawBoardLotSeries(pDC, price);
  DrawMinPriceLine(pDC, key, upper, lower, ref, GetTickRecordCount(key, kOddMinuteSet));
}

void COddTickChart::DrawBoardLotSeries(CDC* pDC, const CRect& price) {
  if (CStockKey* key = GetStockKey()) DrawBoardLotLine(pDC, key, price);
}

namespace {

// A price line over the paint frame: a lead-in at the base price from the first session's
// start, then one point per usable record.
struct OpLine {
  CDC* dc;
  CPoint last;
  bool started = false;
  // LineTo leaves out its end pixel, so the point is set separately. SetPixel takes the DC's text
  // colour, which is why the caller sets the text colour to the pen's colour before using this.
  void To(int x, int y) {
    dc->LineTo(x, y);
    dc->SetPixel(x, y, dc->GetTextColor());
    last = CPoint(x, y);
  }
};

}  // namespace

// Takes both rectangles by value because it moves their left edges. Besides drawing the line it
// finds the day's high and low, which CalcHighLowMark reads later in the same paint.
void COddTickChart::DrawMinPriceLine(CDC* pDC, CStockKey* pKey, CRect upper, CRect lower,
                                     int nRefPrice, int nCount) {
  CTickModeData* mode = GetModeData();
  CColorScheme* scheme = GetScheme();
  if (!pDC || !pKey || nCount <= 0 || !scheme || !mode || m_sessionStarts.empty()) return;
  CPen pen(kOpPenStyle, std::max(mode->GetLineWidth(), 1), OpColor(scheme, kOpSlotLine));
  CPen* oldPen = pDC->SelectObject(&pen);
  const COLORREF oldText = pDC->SetTextColor(OpColor(scheme, kOpSlotLine));
  auto yOf = [&](int p) {
    return YOfPrice(p, upper, lower, nRefPrice, m_paintFrame.nTop, m_paintFrame.nBottom,
                    m_paintFrame.bSingle);
  };
  CRect full(upper);
  // A split frame has two price areas stacked on each other, and the time axis runs over their
  // union.
  if (!m_paintFrame.bSingle) full.UnionRect(&upper, &lower);
  const int x0 = TimeToX(full, static_cast<int>(m_sessionStarts[0]), FALSE);
  const int y0 = yOf(nRefPrice);
  pDC->MoveTo(x0, y0);
  pDC->LineTo(x0 + 10, y0);
  // The first 10 pixels belong to the flat lead-in at the reference price. Moving the left edges
  // afterwards makes the time axis for the records begin behind it.
  upper.left += 10;
  lower.left += 10;
  full.left += 10;
  CRect clip;
  pDC->GetClipBox(&clip);
  // With an empty clip nothing could become visible, so the walk over the records is skipped; the
  // pen and text colour are still restored.
  if (clip.IsRectEmpty()) {
    pDC->SelectObject(oldPen);
    pDC->SetTextColor(oldText);
    return;
  }
  m_priceCache.nLast = nCount - 1;
  // Every paint walks the whole day: the day high and low are found again on the way.
  const int first = 0;
  int firstMinute = -1;
  for (int i = 0; i < nCount; ++i) {
    // The time comes from the tick set and the prices from the minute set under one index, so both
    // sets must hold the same record at the same position.
    const int t = GetTickField(pKey, kOddTickSet, i, FIELD_TIME);
    const int close = GetTickField(pKey, kOddMinuteSet, i, FIELD_MINUTE_CLOSE);
    if (OpValidTime(t) && TickIsValidPrice(close, FALSE) &&
        OpInSession(m_sessionStarts, m_sessionEnds, t)) {
      firstMinute = i;
      break;
    }
  }
  if (firstMinute < 0) {
    pDC->SelectObject(oldPen);
    pDC->SetTextColor(oldText);
    return;
  }
  const int tFirst = GetTickField(pKey, kOddTickSet, firstMinute, FIELD_TIME);
  // The lead-in runs on at the reference price to the start of the first usable minute: a first
  // time of 34230 is cut back by 30 to 34200. Later segments continue from the DC's current
  // position, which the two calls below leave at this point.
  OpLine line{pDC, CPoint(TimeToX(full, tFirst - tFirst % 60, FALSE), y0)};
  pDC->MoveTo(x0 + 10, y0);
  pDC->LineTo(line.last.x, y0);
  // Reset only after a usable record is known to exist and before the walk, so the high and low
  // found belong to this pass alone.
  ResetHighLowTracking();
  CPoint prev = line.last;
  bool havePrev = false;
  for (int i = first; i < nCount; ++i) {
    const int t = GetTickField(pKey, kOddTickSet, i, FIELD_TIME);
    int close = GetTickField(pKey, kOddMinuteSet, i, FIELD_MINUTE_CLOSE);
    if (!OpValidTime(t) || !OpInSession(m_sessionStarts, m_sessionEnds, t) ||
        !TickIsValidPrice(close, FALSE))
      continue;
    int open = GetTickField(pKey, kOddMinuteSet, i, FIELD_MINUTE_OPEN);
    int high = GetTickField(pKey, kOddMinuteSet, i, FIELD_MINUTE_HIGH);
    int low = GetTickField(pKey, kOddMinuteSet, i, FIELD_MINUTE_LOW);
    // Only the close is essential. A missing open becomes the close, and a missing high or low is
    // taken from the open and close, so with a close of 50 and nothing else all four are 50.
    if (!TickIsValidPrice(open, FALSE)) open = close;
    if (!TickIsValidPrice(high, FALSE)) high = std::max(open, close);
    if (!TickIsValidPrice(low, FALSE)) low = std::min(open, close);
    const int x = TimeToX(full, t, FALSE);
    const int y = yOf(close);
    if (x <= 0 || y <= 0) continue;
    // A record that would lie left of the previous point is dropped, so the line never runs
    // backwards. An equal x is allowed and gives a vertical stroke.
    if (havePrev && x < prev.x) continue;
    if (m_nHighPrice == FIELD_NO_VALUE || high > m_nHighPrice) {
      m_nHighPrice = high;
      m_nHighTime = t;
    }
    // There is no test for an unset low here, so this depends on ResetHighLowTracking leaving a
    // start value above real prices. The update comes after the position checks, so the marks
    // belong to records that are part of the line.
    if (low < m_nLowPrice) {
      m_nLowPrice = low;
      m_nLowTime = t;
    }
    // Drawing lags one record behind: each accepted record draws the one before it, and the call
    // after the loop draws the last.
    if (havePrev) line.To(prev.x, prev.y);
    prev = CPoint(x, y);
    havePrev = true;
  }
  if (havePrev) line.To(prev.x, prev.y);
  pDC->SelectObject(oldPen);
  pDC->SetTextColor(oldText);
}

// Draws on the scale DrawPriceSeries stored in m_paintFrame, so both lines can be compared
// directly. Only the base price is asked for again, to place the flat lead-in.
void COddTickChart::DrawBoardLotLine(CDC* pDC, CStockKey* pKey, const CRect& price) {
  CTickModeData* mode = GetModeData();
  CColorScheme* scheme = GetScheme();
  const int n = pKey ? GetTickRecordCount(pKey, kBoardLotMinuteSet) : 0;
  if (!pDC || n <= 0 || !scheme || !mode || m_sessionStarts.empty()) return;
  int base = FIELD_NO_VALUE;
  if (!GetBasePrice(pKey, &base)) return;
  const int width = std::max(mode->GetLineWidth(), 1);
  CPen pen(kOpPenStyle, width, OpColor(scheme, kOpSlotBoardLot));
  CPen* oldPen = pDC->SelectObject(&pen);
  const PricePaintFrame& f = m_paintFrame;
  auto yOf = [&](int p) {
    return YOfPrice(p, f.rcUpper, f.rcLower, f.nRefPrice, f.nTop, f.nBottom, f.bSingle);
  };
  CRect plot(f.rcUpper);
  if (!f.bSingle) plot.UnionRect(&f.rcUpper, &f.rcLower);
  const int x0 = TimeToX(plot, static_cast<int>(m_sessionStarts[0]), FALSE);
  const int yBase = yOf(base);
  pDC->MoveTo(x0, yBase);
  // Chart kind 3 has no 10 pixel lead-in, so its time axis keeps the full width of the plot.
  if (mode->GetChart() != 3) {
    pDC->LineTo(x0 + 10, yBase);
    plot.left += 10;
  }
  CRect clip;
  pDC->GetClipBox(&clip);
  if (clip.IsRectEmpty()) {
    pDC->SelectObject(oldPen);
    return;
  }
  bool started = false;
  int prevX = INT_MIN;
  CPoint closePt;
  for (int i = 0; i < n; ++i) {
    const int t = GetTickField(pKey, kBoardLotMinuteSet, i, FIELD_TIME);
    const int close = GetTickField(pKey, kBoardLotMinuteSet, i, FIELD_MINUTE_CLOSE);
    if (!OpValidTime(t) || !TickIsValidPrice(close, FALSE)) continue;
    const int x = TimeToX(plot, t, TRUE);
    // The first record with a valid time and close extends the flat base line to its x, and the
    // flag keeps this from happening twice.
    if (!started) {
      pDC->LineTo(x, yBase);
      started = true;
    }
    int open = GetTickField(pKey, kBoardLotMinuteSet, i, FIELD_MINUTE_OPEN);
    int high = GetTickField(pKey, kBoardLotMinuteSet, i, FIELD_MINUTE_HIGH);
    int low = GetTickField(pKey, kBoardLotMinuteSet, i, FIELD_MINUTE_LOW);
    if (!TickIsValidPrice(open, FALSE)) open = close;
    if (!TickIsValidPrice(high, FALSE)) high = std::max(open, close);
    if (!TickIsValidPrice(low, FALSE)) low = std::min(open, close);
    const int y = yOf(close);
    // Points off the plot's origin or behind the last drawn column are skipped, which keeps the
    // line moving to the right.
    if (x <= 0 || x < prevX || y <= 0) continue;
    // A minute column: to its open, a stroke from its high to its low, then at its close.
    pDC->LineTo(x, yOf(open));
    pDC->MoveTo(x, yOf(high));
    pDC->LineTo(x, yOf(low));
    pDC->MoveTo(x, y);
    closePt = CPoint(x, y);
    prevX = x;
  }
  // INT_MIN still being there means no column was drawn, so closePt holds no point to extend.
  if (prevX != INT_MIN) {
    // The last column only moved to its close without drawing it, so a short stub makes the final
    // price visible. Its length is 3 pixels for a width of 1 and 4 for a width of 3, limited by
    // the plot's right edge and never negative.
    const int stub = std::min<int>((width + 1) / 2 + 2, plot.right - closePt.x);
    pDC->LineTo(closePt.x + std::max(stub, 0), closePt.y);
  }
  pDC->SelectObject(oldPen);
}

void COddTickChart::DrawVolume(CDC* pDC, const CRect& volume) {
  if (!volume.IsRectEmpty()) DrawMinVolBars(pDC, volume);
}

void COddTickChart::DrawMinVolBars(CDC* pDC, CRect volume) {
  CStockKey* key = GetStockKey();
  CColorScheme* scheme = GetScheme();
  int has = 0, max = 0, step = 0;
  if (!pDC || !key || !scheme || !GetModeData() || m_sessionStarts.empty() ||
      !HasVolumeScale(&has) || !GetVolumeScaleMax(&max, &step) || max <= 0)
    return;
  // The same 10 pixels as the price line's lead-in, so each bar stands under its price point.
  volume.left += 10;
  CRect clip;
  pDC->GetClipBox(&clip);
  // The pen is not selected yet, so this exit has nothing to undo.
  if (clip.IsRectEmpty()) return;
  const int n = GetTickRecordCount(key, kOddMinuteSet);
  m_volumeCache.nLast = n - 1;
  CPen pen(PS_SOLID, 1, OpColor(scheme, kOpSlotVolume));
  CPen* old = pDC->SelectObject(&pen);
  for (int i = 0; i < n; ++i) {
    const int t = GetTickField(key, kOddTickSet, i, FIELD_TIME);
    const int v = GetTickField(key, kOddMinuteSet, i, FIELD_MINUTE_VOLUME);
    // Records without a volume, or with a negative one, get no bar, but they do not end the walk.
    if (!OpValidTime(t) || v == FIELD_NO_VALUE || v < 0) continue;
    const int x = TimeToX(volume, t, FALSE);
    pDC->MoveTo(x, YOfVolumeValue(v, volume, max, step));
    pDC->LineTo(x, volume.bottom - 1);
  }
  pDC->SelectObject(old);
}

// ---- High and low marks, frames ----

BOOL COddTickChart::CalcHighLowMark(CDC* pDC, CStockKey* pKey, const CRect& price, BOOL bHigh,
                                    CRect* pRect, std::string* pText) {
  // The rectangle is emptied first, so a caller that gets FALSE never sees a leftover position.
  pRect->SetRectEmpty();
  CTickModeData* mode = GetModeData();
  if (!mode || !mode->GetShowHighLowPriceForOdd() || !pDC) return FALSE;
  RECT upper{}, lower{};
  int top = 0, bottom = 0, ref = FIELD_NO_VALUE;
  BOOL single = TRUE;
  if (!GetPricePaintFrame(pKey, price, &upper, &lower, &top, &bottom, &ref, &single)) return FALSE;
  CRect plot(upper);
  if (!single) plot.UnionRect(&upper, &lower);
  plot.left += 10;
  const int t = bHigh ? m_nHighTime : m_nLowTime;
  const int p = bHigh ? m_nHighPrice : m_nLowPrice;
  // Nothing was tracked when the time or price is still unset; INT_MAX is tested too because a low
  // that was never lowered can still hold its start value.
  if (t == FIELD_NO_VALUE || p == FIELD_NO_VALUE || p == INT_MAX) return FALSE;
  std::string priceText;
  pKey->GetPriceString(p, priceText, 0);
  *pText = win::LoadStringText(kOpHighLowText) + priceText;
  const int x = TimeToX(plot, t, FALSE);
  const int y = YOfPrice(p, upper, lower, ref, top, bottom, single);
  CRect rc(0, 0, 0, 0);
  // DT_CALCRECT draws nothing and only sizes the empty rectangle to the text, which is then moved
  // to the point. It measures with the selected font, so DrawHighLowMarks selects the chart font
  // first.
  pDC->DrawText(*pText, &rc, DT_CALCRECT | DT_SINGLELINE);
  rc.OffsetRect(x, y);
  // The high's text stands above its point and the low's hangs below, so neither covers the line
  // at the extreme.
  if (bHigh) rc.OffsetRect(0, -rc.Height());
  if (rc.right > plot.right) {
    // Moves the text to the left of its point when it would pass the plot's right edge. With the
    // edge at 500, x at 480 and a width of 60, the right side is 540, so it shifts by -60 and
    // covers 420 to 480.
    rc.OffsetRect(x - rc.right, 0);
    *pText = priceText + win::LoadStringText(kOpHighLowArrow);
  }
  *pRect = rc;
  return TRUE;
}

// Depends on the extremes DrawMinPriceLine collected in this paint, so it has to run after
// DrawSeries.
void COddTickChart::DrawHighLowMarks(CDC* pDC, CStockKey* pKey, const CRect& price) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = nullptr;
  CColorScheme* scheme = GetScheme();
  if (!pDC || !mode || !scheme || !mode->GetShowHighLowPriceForOdd() ||
      !GetChartFont(&font, FALSE))
    return;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CFont* old = pDC->SelectObject(font->GetFont());
  const COLORREF oldText = pDC->GetTextColor();
  for (const BOOL high : {TRUE, FALSE}) {
    CRect rc;
    std::string text;
    if (!CalcHighLowMark(pDC, pKey, price, high, &rc, &text)) continue;
    if (rc.left < price.left || rc.right > price.right || rc.top < price.top ||
        rc.bottom > price.bottom) {
      // A mark that leaves the price area is moved vertically only, the high to the top edge and
      // the low to the bottom edge. A high mark starting at 40 in an area starting at 50 moves
      // down by 10.
      if (high)
        rc.OffsetRect(0, price.top - rc.top);
      else
        rc.OffsetRect(0, price.bottom - rc.bottom);
    }
    pDC->SetTextColor(OpColor(scheme, high ? kOpSlotHighMark : kOpSlotLowMark));
    pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    (high ? m_rcHighMark : m_rcLowMark) = rc;
  }
  pDC->SetTextColor(oldText);
  pDC->SelectObject(old);
  pDC->SetBkMode(oldMode);
}

void COddTickChart::DrawAreaFrames(CDC* pDC, const CRect& chart, const CRect& price,
                                   const CRect& volume) {
  CColorScheme* scheme = GetScheme();
  if (!pDC || !scheme || !GetModeData() || !GetStockKey()) return;
  CBrush brush(OpColor(scheme, kOpSlotFrame));
  // Without a price area the frame goes around the whole chart, so the picture still has a border.
  for (const CRect& rc : {price.IsRectEmpty() ? chart : price, volume})
    if (!rc.IsRectEmpty()) pDC->FrameRect(&rc, &brush);
}

// ---- The picture ----

void COddTickChart::PaintPicture(CDC* pDC, const CRect& client, BOOL bScreen, CRect* pTitle,
                                 CRect areas[oddchart::kAreaCount]) {
  // Shared by the screen and by FillBackground. The caller supplies the title and area rectangles,
  // so each picture can keep its own layout. The order is the layering: backgrounds, labels and
  // status, scales and frames, then the series, with the high and low marks on top.
  CColorScheme* scheme = GetScheme();
  pDC->FillSolidRect(&client, OpColor(scheme, kOpSlotBack));
  CStockKey* key = GetStockKey();
  if (!key || DrawNoDataNotice(pDC)) {
    // The button is a window of its own and painting over the client does not remove it, so it is
    // hidden explicitly when there is no chart to go with it.
    if (m_btnOption && m_btnOption->GetSafeHwnd() && m_btnOption->IsWindowVisible())
      m_btnOption->ShowWindow(SW_HIDE);
    return;
  }
  // Only the picture that is not for the screen gives way to the closed-market notice; on screen
  // the chart is drawn regardless.
  if (!bScreen && DrawMarketClosedNotice(pDC, key)) return;
  *pTitle = CalcTitleRect(pDC, client);
  int x = pTitle->left;
  if (bScreen) {
    x = PlaceOptionButton(pDC, *pTitle, scheme ? scheme->GetStyle() : 0);
  } else if (m_btnOption && m_btnOption->GetSafeHwnd() && m_btnOption->IsWindowVisible()) {
    // The button keeps its place in a printed picture.
    x = pTitle->left + oddchart::OptionButtonSize(CalcTextHeight(pDC, FALSE, FALSE, TRUE)) + 4;
  }
  CRect clip;
  pDC->GetClipBox(&clip);
  // DrawTitle leaves out text cells that do not meet the clip, so an empty clip box is replaced by
  // the whole client to keep the title from vanishing.
  if (clip.IsRectEmpty()) clip = client;
  DrawTitle(pDC, CRect(x, pTitle->top, pTitle->right, pTitle->bottom), clip);
  // The title is already painted here, so a client too small for the chart areas still shows its
  // title strip.
  if (!CalcAreas(pDC, client, areas)) return;
  const CRect& chart = areas[oddchart::kAreaChart];
  pDC->FillSolidRect(&chart, OpColor(scheme, kOpSlotChart));
  if (!areas[oddchart::kAreaTime].IsRectEmpty())
    DrawTimeLabels(pDC, areas[oddchart::kAreaTime], chart);
  DrawStatusText(pDC, chart);
  DrawPriceScale(pDC, key, areas[oddchart::kAreaPriceScale], areas[oddchart::kAreaPrice]);
  DrawVolumeScale(pDC, areas[oddchart::kAreaVolume], areas[oddchart::kAreaVolumeScale]);
  DrawAreaFrames(pDC, chart, areas[oddchart::kAreaPrice], areas[oddchart::kAreaVolume]);
  DrawSeries(pDC, areas[oddchart::kAreaPrice], areas[oddchart::kAreaVolume], chart);
  DrawHighLowMarks(pDC, key, areas[oddchart::kAreaPrice]);
}

void COddTickChart::OnDraw(CDC* pDC) {
  // Anything other than a paint DC is refused; FillBackground is the way to draw the chart into
  // another DC.
  if (!GetScheme() || !pDC || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC))) return;
  CRect client;
  GetClientRect(&client);
  tickpaint::PaintBuffer paint;
  tickpaint::OpenPaintBuffer(
      pDC, client, [this](int cx, int cy) { return GetPaneBufferDC(cx, cy, FALSE); }, &paint);
  CDC* dc = paint.dc;
  // The screen picture writes its layout into the members, so they describe what the window
  // currently shows.
  PaintPicture(dc, client, TRUE, &m_rcTitle, m_rcArea);
  if (GetStockKey()) {
    CRgn clientRgn;
    // The DC works with its own copy of the region, so the local region may go out of scope before
    // the buffer is closed.
    if (clientRgn.CreateRectRgnIndirect(&client)) pDC->SelectClipRgn(&clientRgn);
    CToolMgr* mgr = GetToolMgr();
    // The tools go into the same buffer after the chart, so they lie on top of it. They are left
    // out when there is no key or when tool drawing is suppressed.
    if (mgr && !IsToolDrawSuppressed()) mgr->DrawTools(this, dc, 0);
  }
  tickpaint::ClosePaintBuffer(pDC, paint);
}

// Paints the non-screen picture straight into the given DC, without a buffer or tools. The title
// and areas are locals, so the layout stored for the window stays as the last screen paint left
// it.
void COddTickChart::FillBackground(CDC* pDC, int) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CRect title;
  CRect areas[oddchart::kAreaCount];
  PaintPicture(pDC, client, FALSE, &title, areas);
}
