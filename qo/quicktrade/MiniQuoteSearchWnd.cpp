/*
 * Paints one row of quote fields for the strip's current symbol and shows a tooltip over the
 * market badge. Symbol, colours, fonts and buffer are asked from the parent strip at each use, so
 * under another parent nothing is drawn. OnPaint walks the row; DrawField draws one field and
 * returns the width by which the next one moves right. The badge rectangle set while painting is
 * shared: the field widths and the tooltip's hit test both read it. Data notices and reloads just
 * cause a repaint, and the painting reads the values from the key.
 */
#include "qo/quicktrade/MiniQuoteSearchWnd.h"

#include <algorithm>
#include <cstring>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/Messages.h"
#include "qo/base/SymbolChecks.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/MarketTag.h"
#include "qo/quicktrade/MiniQuoteFields.h"
#include "qo/quicktrade/MiniTradeQuoteWnd.h"
#include "qo/quote/QuoteCellColor.h"
#include "qo/quote/QuoteFieldRules.h"
#include "qo/quote/QuoteFieldText.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "qoUtil/ExchAuthUtil.h"
#include "win/TextMetrics.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "win/ToolTips.h"

IMPLEMENT_DYNCREATE(CMiniQuoteSearchWnd, CWnd)

namespace {

constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT;
constexpr int kTipWidth = 500;
constexpr size_t kTipChars = 80;

// The strip the box belongs to; null under another parent.
CMiniTradeQuoteWnd* StripOf(CWnd* pWnd) {
  return pWnd ? DYNAMIC_DOWNCAST(CMiniTradeQuoteWnd, pWnd->GetParent()) : nullptr;
}

int TextWidth(CDC* pDC, const std::string& text) {
  return text.empty() ? 0 : pDC->GetTextExtent(text).cx;
}

}  // namespace

CMiniQuoteSearchWnd::CMiniQuoteSearchWnd() = default;

CMiniQuoteSearchWnd::~CMiniQuoteSearchWnd() {
  // Destroyed here, while the object is still of this class, so messages sent during the
  // destruction still reach its overrides; in the base destructor they no longer would.
  if (GetSafeHwnd()) DestroyWindow();
}

CTickModeData* CMiniQuoteSearchWnd::GetModeData() {
  CMiniTradeQuoteWnd* strip = StripOf(this);
  return strip ? strip->GetModeData() : nullptr;
}

CStockKey* CMiniQuoteSearchWnd::GetStockKey() {
  CMiniTradeQuoteWnd* strip = StripOf(this);
  return strip ? strip->GetStockKey() : nullptr;
}

CColorScheme* CMiniQuoteSearchWnd::GetColorTable() {
  CMiniTradeQuoteWnd* strip = StripOf(this);
  return strip ? strip->GetColorTable() : nullptr;
}

// The record is not read. A notice only marks the window for repainting, and only for types 1 to
// 6, with bCurrent set and the window visible.
void CMiniQuoteSearchWnd::OnDataNotify(int nType, const void* /*pRecord*/, int bCurrent) {
  if (GetSafeHwnd() && IsWindowVisible() && bCurrent && nType >= 1 && nType <= 6) Invalidate();
}

// The id is not stored: the next paint takes the symbol from the strip's key, so the strip must
// hold the new key by then.
void CMiniQuoteSearchWnd::SetSymbolText(const std::string& /*id*/) {
  if (GetSafeHwnd()) Invalidate();
}

bool CMiniQuoteSearchWnd::IsHidden(int nCode) const {
  return std::find(m_hiddenFields.begin(), m_hiddenFields.end(), static_cast<unsigned>(nCode)) !=
         m_hiddenFields.end();
}

// Fills the text and returns the raw value from which DrawField chooses colour, direction and
// mark. A code without a case, such as FIELD_TOTAL_VOLUME, leaves the text empty and returns
// FIELD_NO_VALUE; DrawField reads and formats the volume itself.
int CMiniQuoteSearchWnd::GetFieldText(int nCode, std::string& text) {
  text.clear();
  CStockKey* key = GetStockKey();
  if (!key) return FIELD_NO_VALUE;
  const bool simulated = IsListedStockOfKind(key);
  int field = nCode;
  // Only the field that is read changes here. The switch below still goes by nCode, so a mapped
  // field gets the treatment of the one asked for.
  if (simulated && (nCode == FIELD_LAST_PRICE || nCode == FIELD_TOTAL_VOLUME ||
                    nCode == FIELD_CHANGE || nCode == FIELD_CHANGE_RATIO))
    field = MapFieldCode(nCode);
  switch (nCode) {
    case FIELD_SYMBOL_NAME: {
      std::string id;
      key->GetID(id);
      GetSymbolDisplayName(text, id, "", FALSE);
      // A symbol without a display name shows its id instead of an empty place.
      if (text.empty()) key->GetFieldString(FIELD_SYMBOL_ID, text);
      return FIELD_NO_VALUE;
    }
    case FIELD_LAST_PRICE: {
      // Type 17 shows the best bid in place of the last price, unless the mapping above has
      // already chosen the field.
      if (key->GetSymbolType() == 17 && !simulated) field = FIELD_BEST_BID;
      const int32_t value = key->GetFieldString(field, text, 0);
      // A price of 0 means there is none, while a change of 0 in the cases below is a real value
      // and keeps its text.
      if (value == 0 || value == FIELD_NO_VALUE) text = "--";
      return value;
    }
    case FIELD_CHANGE: {
      const int32_t value = key->GetFieldString(field, text, 1);
      if (value == FIELD_NO_VALUE) text = "--";
      return value;
    }
    case FIELD_CHANGE_RATIO: {
      const int32_t value = key->GetFieldString(field, text, 0);
      if (value == FIELD_NO_VALUE) text = "--";
      return value;
    }
    default:
      return FIELD_NO_VALUE;
  }
}

// ---- Drawing ----

void CMiniQuoteSearchWnd::DrawBadge(CDC* pDC, CStockKey* pKey, CColorScheme* pColors, CRect& field,
                                    int& x) {
  // The tag is drawn into a copy of the field, and how far the copy's left edge has moved tells
  // the room it took. An unmoved edge means no tag; the rectangle is then emptied, which also
  // turns the tooltip off.
  CRect rest(x, field.top, field.right, field.bottom);
  const int before = rest.left;
  DrawMarketTag(pDC, &rest, pKey, pColors);
  if (rest.left == before) {
    m_badgeRect.SetRectEmpty();
    return;
  }
  // The tag is as wide as the font is high, 4 pixels in, centred in the field's height.
  const int h = rest.left - before - 8;
  // In a field 24 high, an edge moved by 20 gives h = 12 and d = 6: the badge runs from 4 to 16
  // pixels after the old edge and stays 6 clear of top and bottom.
  const int d = (field.Height() - h) / 2;
  m_badgeRect = CRect(before + 4, field.top + d, before + 4 + h, field.bottom - d);
  // The caller's x moves too, so the name is drawn after the tag and not over it.
  x = rest.left;
}

// Draws the mark that follows the last price and returns the room it takes. That room is returned
// even when the mark does not fit before the right edge and is left out; it is 0 for an invalid
// price or when no mark is chosen.
int CMiniQuoteSearchWnd::DrawStateMark(CDC* pDC, CStockKey* pKey, CColorScheme* pColors,
                                       int32_t nPrice, int& x, const CRect& field) {
  if (!IsValidPrice(nPrice, pKey->GetSymbolType(), pKey->GetSubType())) return 0;
  x += 2;
  // The width of "s" in the selected font is the measure for the marks, so the caller must have
  // the price's font selected.
  const int unit = TextWidth(pDC, "s");
  pDC->SetBkColor(pColors->GetColor(MQS_BACK));
  MiniQuoteMarkInput in;
  const int exchange = pKey->GetExchID();
  const int market = pKey->GetField(FIELD_EXCH_MARKET);
  in.nState = pKey->GetField(FIELD_STATUS);
  in.bInTrading = CExchAuthUtil::IsInTradingTime(in.nState) != FALSE;
  in.bEOD = CExchAuthUtil::IsEOD(exchange, market) != FALSE;
  in.bDelay = CExchAuthUtil::IsDelay(exchange) != FALSE;
  in.bTWClose = CExchAuthUtil::IsTWClose(exchange, market) != FALSE;
  in.bSimulated = IsListedStockOfKind(pKey);
  in.nPrevPrice = pKey->GetField(FIELD_PREV_PRICE);
  in.nPrice = nPrice;
  const MiniQuoteMark mark = ChooseMiniQuoteMark(in);
  const COLORREF color = pColors->GetColor(mark.nSlot);
  switch (mark.kind) {
    case MiniQuoteMarkKind::None:
      return 0;
    case MiniQuoteMarkKind::Text: {
      if (x + unit <= m_textRect.right) {
        pDC->SetTextColor(color);
        CRect rc(x, field.top, field.right, field.bottom);
        pDC->DrawText(mark.pText, &rc, kTextFormat);
      }
      return unit + 2;
    }
    default: {
      // Arrows and the flat mark are one and a half units wide, rounded down: a unit of 7 gives
      // 10, and 12 is returned with the gap.
      const int width = unit * 3 / 2;
      if (x + width <= m_textRect.right) {
        if (mark.kind == MiniQuoteMarkKind::Flat)
          DrawFlatMark(pDC, color, x, field.top, width, field.Height());
        else
          DrawUpDownArrow(pDC, mark.kind == MiniQuoteMarkKind::Up, color, x, field.top, width,
                          field.Height(), 0);
      }
      return width + 2;
    }
  }
}

// Measures and draws one field in a single pass. A part that would cross the right edge of
// m_textRect is left out but still counts in the returned width, so later fields do not slide into
// its place. Once the colours and font have been changed, every way out has to call restore.
int CMiniQuoteSearchWnd::DrawField(CDC* pDC, int nCode, CFont* pFieldFont, CFont* pTextFont,
                                   CRect& field) {
  CColorScheme* colors = GetColorTable();
  if (!colors) return 0;
  const COLORREF oldBack = pDC->SetBkColor(colors->GetColor(MQS_BACK));
  const COLORREF oldText = pDC->SetTextColor(colors->GetColor(MQS_TEXT));
  CFont* oldFont = pDC->SelectObject(pFieldFont);
  auto restore = [&] {
    pDC->SetBkColor(oldBack);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(oldFont);
  };
  CStockKey* key = GetStockKey();
  if (!key) {
    restore();
    return 0;
  }
  std::string text;
  int32_t value = GetFieldText(nCode, text);
  const int32_t reference = key->GetField(FIELD_REF_PRICE);
  std::string unit;
  int direction = 0;
  bool atLimit = false;
  int x = field.left;
  int markWidth = 0;
  int unitWidth = 0;
  switch (nCode) {
    case FIELD_LAST_PRICE: {
      const MiniQuotePriceLook look = GetMiniQuotePriceLook(
          value, key->GetField(FIELD_UPPER_LIMIT), key->GetField(FIELD_LOWER_LIMIT), reference);
      pDC->SetTextColor(colors->GetColor(look.nTextSlot));
      // A price with a background slot is drawn here, on a band just as wide as its text. atLimit
      // then keeps the common code below from drawing it again, and x moves on in any case so that
      // the state mark comes after it.
      if (look.nBackSlot) {
        atLimit = true;
        const int width = TextWidth(pDC, text);
        if (x + width <= m_textRect.right) {
          CRect rc(x, field.top, x + width, field.bottom);
          pDC->FillSolidRect(&rc, colors->GetColor(look.nBackSlot));
          pDC->DrawText(text, &rc, kTextFormat);
        }
        x += width;
      }
      break;
    }
    case FIELD_TOTAL_VOLUME: {
      // The mapped code serves for reading only; the number is still formatted as
      // FIELD_TOTAL_VOLUME.
      const int field52 =
          IsListedStockOfKind(key) ? MapFieldCode(FIELD_TOTAL_VOLUME) : FIELD_TOTAL_VOLUME;
      // A missing volume shows the key's own text for it ("--").
      value = key->GetFieldString(field52, text, 0);
      if (value != FIELD_NO_VALUE) {
        // The key's own value scale, as every quote window formats a volume.
        FormatKeyFieldNumber(key, &text, value, FIELD_TOTAL_VOLUME, nullptr, FALSE);
        GetSymbolTypeText(key, unit);
      }
      break;
    }
    case FIELD_CHANGE:
      direction = GetMiniQuoteChangeDirection(value);
      pDC->SetTextColor(colors->GetColor(direction > 0   ? MQS_UP
                                         : direction < 0 ? MQS_DOWN
                                                         : MQS_FLAT));
      break;
    case FIELD_CHANGE_RATIO:
      pDC->SetTextColor(GetChangeColor(key, colors));
      break;
    default:
      pDC->SetTextColor(colors->GetColor(MQS_FLAT));
      break;
  }
  const int textWidth = TextWidth(pDC, text);
  if (!unit.empty()) {
    // The unit is drawn in the text font and so has to be measured in it; the field font returns
    // at once because the value is drawn with it.
    pDC->SelectObject(pTextFont);
    unitWidth = TextWidth(pDC, unit);
    pDC->SelectObject(pFieldFont);
  }
  bool stop = false;
  if (direction != 0) {
    CTickModeData* mode = GetModeData();
    // The triangle's side follows the font size: size 14 gives 16, and in a field from 10 to 30
    // its top is 20 - 8 = 12. Without mode data the side is 20.
    const int v = mode ? mode->GetFontSize() + 2 : 20;
    const int top = (field.top + field.bottom) / 2 - v / 2;
    if (direction < 0) field.bottom += 1;
    // Triangle, gap and text are tested together, so a triangle is never drawn without its number.
    if (x + v + textWidth + 2 > m_textRect.right) {
      stop = true;
    } else {
      DrawUpDownTriangle(pDC, CRect(x, top, x + v, top + v), pDC->GetTextColor(), direction > 0);
      x += v + 2;
    }
    markWidth = v + 2;
  }
  if (!stop && !atLimit) {
    if (x + textWidth <= m_textRect.right) {
      if (nCode == kNameField) DrawBadge(pDC, key, colors, field, x);
      if (nCode == FIELD_TOTAL_VOLUME && !unit.empty()) {
        // A volume with a unit appears whole or not at all, since a number without its unit could
        // be misread.
        if (x + textWidth + unitWidth <= m_textRect.right) {
          CRect rc(x, field.top, field.right, field.bottom);
          pDC->DrawText(text, &rc, kTextFormat);
          pDC->SelectObject(pTextFont);
          CRect unitRect(x + textWidth, field.top, field.right, field.bottom);
          pDC->DrawText(unit, &unitRect, kTextFormat);
          pDC->SelectObject(pFieldFont);
        }
      } else {
        CRect rc(x, field.top, field.right, field.bottom);
        pDC->DrawText(text, &rc, kTextFormat);
      }
      x += textWidth;
    }
  }
  // This runs after the text because x must already stand behind it. A price on a limit band gets
  // its mark as well.
  if (!stop && nCode == FIELD_LAST_PRICE)
    markWidth = DrawStateMark(pDC, key, colors, value, x, field);
  int width = 0;
  // Every field with text keeps the room of the name's badge after it, as the row is spaced.
  if (!text.empty()) width = m_badgeRect.Width() + textWidth + 8;
  // With a badge 12 wide, a text of 40 and a triangle's room of 18, the field takes 12 + 40 + 8 +
  // 18 = 78.
  width += markWidth + unitWidth;
  restore();
  return width;
}

void CMiniQuoteSearchWnd::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CMiniTradeQuoteWnd* strip = StripOf(this);
  CDC* buffer = strip ? strip->GetBufferDC(client.Width(), client.Height(), 0) : nullptr;
  // Without a buffer the row is drawn straight to the window, and the copy at the end is skipped.
  CDC* dc = buffer ? buffer : &paint;
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  // Rebuilt by each paint. Hidden fields add no entry, so an index here counts the visible fields
  // and not the places in kMiniQuoteRow.
  m_fieldWidths.clear();
  CColorScheme* colors = GetColorTable();
  if (colors) {
    CTickModeData* mode = GetModeData();
    if (mode && mode->GetPageType() != 1)
      GradientFillRect(dc, client, colors->GetColor(MQS_GRADIENT_FROM),
                       colors->GetColor(MQS_GRADIENT_TO), GRADIENT_FILL_RECT_H);
    else
      dc->FillSolidRect(&client, colors->GetColor(MQS_BACK));
    CFontRef* textFont = mode ? mode->GetFont(0) : nullptr;
    CFontRef* digitFont = mode ? mode->GetFont(1) : nullptr;
    // If either font is missing, only the background is painted.
    if (textFont && digitFont && textFont->GetFont() && digitFont->GetFont()) {
      // With the name hidden DrawBadge does not run, and the rectangle of an earlier paint would
      // go on answering the tooltip and widening the other fields.
      if (IsHidden(kNameField)) m_badgeRect.SetRectEmpty();
      // A copy, because it is moved along the row while m_textRect stays the limit for every fit
      // test.
      CRect field = m_textRect;
      for (int code : kMiniQuoteRow) {
        if (IsHidden(code)) continue;
        CFont* font = code == kNameField ? textFont->GetFont() : digitFont->GetFont();
        const int width = DrawField(dc, code, font, textFont->GetFont(), field);
        m_fieldWidths.push_back(width);
        field.left += width;
      }
    }
  }
  if (buffer) paint.BitBlt(0, 0, client.Width(), client.Height(), buffer, 0, 0, SRCCOPY);
  // The buffer outlives this paint, so its background mode must be put back for whoever draws in
  // it next.
  dc->SetBkMode(oldMode);
}

// ---- Messages ----

int CMiniQuoteSearchWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  EnableToolTips(TRUE);
  return 0;
}

void CMiniQuoteSearchWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A size with a zero side, as when minimised, keeps the last text rectangle. A client of 200 by
  // 24 gives (2, 2, 198, 22).
  if (cx && cy) {
    GetClientRect(&m_textRect);
    m_textRect.DeflateRect(2, 2);
  }
}

// The badge is the box's only tool; -1 means that no tool is under the point. The callback text
// makes the tip ask for its words when it is about to show, which OnNotify answers.
INT_PTR CMiniQuoteSearchWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  if (m_badgeRect.IsRectEmpty() || !m_badgeRect.PtInRect(point)) return -1;
  if (pTI) {
    pTI->hwnd = GetSafeHwnd();
    pTI->uId = kBadgeToolId;
    pTI->rect = m_badgeRect;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return 1;
}

BOOL CMiniQuoteSearchWnd::OnNeedText(NMHDR* pHeader, BOOL bWide) {
  CToolTipCtrl* tip = GetThreadToolTip();
  if (!tip) return FALSE;
  tip->SetMaxTipWidth(kTipWidth);
  // Without this style the tip would treat an ampersand in the label as a prefix and drop it.
  tip->ModifyStyle(0, TTS_NOPREFIX);
  std::string label;
  if (CStockKey* key = GetStockKey())
    GetMarketTagText(key->GetField(FIELD_MARKET_CODE), key->GetField(FIELD_BOARD), &label);
  // At most 80 characters; the text lives here until the tip has read it.
  std::u32string chars = win::DecodeUtf8(label);
  // Cut while decoded, so no character is split: 80 times "國" is kept whole, although it takes 240
  // bytes in UTF-8.
  if (chars.size() > kTipChars) chars.resize(kTipChars);
  m_strTipA = win::EncodeUtf8(chars);
  if (bWide) {
    m_strTipW = win::Utf8ToUtf16(m_strTipA);
    reinterpret_cast<NMTTDISPINFOW*>(pHeader)->lpszText = m_strTipW.data();
  } else {
    reinterpret_cast<NMTTDISPINFOA*>(pHeader)->lpszText = m_strTipA.data();
  }
  ::SetWindowPos(tip->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}

BOOL CMiniQuoteSearchWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // The tip may ask in either form, and the code tells OnNeedText which structure the header
  // really is.
  if (header && (header->code == TTN_NEEDTEXTA || header->code == TTN_NEEDTEXTW)) {
    // Without a tooltip control the request ends here unanswered and does not go on to the base
    // class.
    if (!OnNeedText(header, header->code == TTN_NEEDTEXTW)) return FALSE;
    *pResult = 0;
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

LRESULT CMiniQuoteSearchWnd::OnRefresh() {
  for (int code : kMiniQuoteRow) {
    if (IsHidden(code)) continue;
    std::string text;
    GetFieldText(code, text);
  }
  if (GetSafeHwnd()) {
    // UpdateWindow paints at once instead of waiting for the queue, so a visible box shows the new
    // values before the reload message returns.
    Invalidate();
    UpdateWindow();
  }
  return 1;
}

// The reload message ends here with the result 1; all others go on to the base class.
BOOL CMiniQuoteSearchWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_RELOAD_DATA) {
    *pResult = OnRefresh();
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}
