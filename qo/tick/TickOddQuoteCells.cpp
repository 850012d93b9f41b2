// The odd-lot quote window's cells: the label of a field id, how its value is read and written,
// the mark or arrow beside it and its colours.

#include <algorithm>

#include "feed/OddQuoteFields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/SymbolChecks.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/MarketTag.h"
#include "qo/quote/QuoteFieldRules.h"
#include "qo/session/SymbolSearch.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickOddQuoteRules.h"
#include "qo/tick/TickOddQuoteWnd.h"
#include "qoStock/StockKey.h"
#include "qoUtil/ExchAuthUtil.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

// Two colour slots and a string id: the label text, the frame round the trial heading, and the
// title that GetFieldLabel puts after the symbol.
constexpr int kOcLabelText = 91;
constexpr int kOcFrameSlot = 395;
constexpr unsigned kOcTitleString = 39081;

bool OcIsListedKind(CStockKey* pKey) { return IsListedStockOfKind(pKey); }

}  // namespace

// ---- Texts ----

int CTickOddQuoteWnd::GetFieldText(int nField, std::string& text) {
  // The dashes are the answer while there is no symbol or no mode data. INT32_MIN means that there
  // is no number; the sign and price rules read it the same way, so such a cell gets no sign
  // colour and no direction mark.
  text = "--";
  CStockKey* pKey = GetStockKey();
  if (!pKey || !GetModeData()) return INT32_MIN;
  switch (nField) {
    // These fields have a label at most, so their text is emptied and DrawCellText later skips it.
    case FIELD_SYMBOL_NAME:
    case FIELD_BOARD:
    case FIELD_ODD_TRIAL_HEADING:
      text.clear();
      return INT32_MIN;
    // The date gives its text but no number, so nothing that works by value can act on it.
    case FIELD_QUOTE_DATE:
      pKey->GetFieldString(FIELD_QUOTE_DATE, text, 0);
      return INT32_MIN;
    // The returned number matters here as well as the text: its sign picks the triangle and the
    // colour of the cell in DrawFieldValue.
    case FIELD_ODD_CHANGE:
      return pKey->GetFieldString(FIELD_ODD_CHANGE, text, 1);
    default:
      return pKey->GetFieldString(nField, text, 0);
  }
}

// RecalcLayout measures the label cell with this same text, so a label changed here also moves the
// value beside it. A field without a string yields an empty label, which leaves a label cell of
// five pixels and nothing drawn.
std::string CTickOddQuoteWnd::GetFieldLabel(int nField) {
  if (nField == FIELD_SYMBOL_NAME) {
    CStockKey* pKey = GetStockKey();
    if (!pKey) return {};
    std::string id;
    pKey->GetID(id);
    return FormatSymbolWithExchange(id, std::string(), TRUE, TRUE) + " " +
           win::LoadStringText(kOcTitleString);
  }
  const unsigned string = oddquote::LabelStringId(nField);
  return string ? win::LoadStringText(string) : std::string();
}

// ---- Labels ----

void CTickOddQuoteWnd::DrawFieldLabel(CDC* pDC, const CRect& rcCell, const CRect& rcPart,
                                      int nField, int nAlign) {
  CColorScheme* pScheme = GetScheme();
  CStockKey* pKey = GetStockKey();
  CFontRef* text = TextFont();
  if (!pDC || !pScheme || !GetModeData() || !pKey || !text) return;
  // No path returns between here and the end, where the old background colour is put back; a new
  // early return would have to restore it too.
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(pScheme, oddquote::kBackSlot));
  const std::string label = GetFieldLabel(nField);
  const COLORREF crLabel = GetSchemeColor(pScheme, kOcLabelText);
  CRect box = rcCell;
  // Only 2 aligns to the right. The best-five table passes 2 for the bid label and 0 for the ask
  // label, so the two meet at the middle of the table.
  UINT align = nAlign == 2 ? DT_RIGHT : DT_LEFT;
  if (nField == FIELD_SYMBOL_NAME) {
    const int h = rcCell.Height();
    // RecalcLayout makes the cell five pixels wider than its label. For a label of 60 in a row 18
    // high the box is max(60, 65 - 18) = 60 wide, and the market tag starts at 63. The tag may run
    // past the cell as far as the part's right edge, since this row has no value and no field on
    // its right.
    box.right = box.left + std::max(TextWidth(pDC, text, label), rcCell.Width() - h);
    CRect marks(box.right + 3, rcCell.top, rcPart.right, rcCell.bottom);
    if (marks.Width() > 0) {
      // DrawMarketTag is handed no font, so the label's font is selected for it and taken out
      // again afterwards.
      CFont* old = pDC->SelectObject(text->GetFont());
      DrawMarketTag(pDC, &marks, pKey, pScheme);
      pDC->SelectObject(old);
    }
  } else if (nField == FIELD_ODD_BID_PRICE1 || nField == FIELD_ODD_ASK_PRICE1) {
    const int board = pKey->GetField(FIELD_BOARD);
    // Codes 49 and 50 are the characters '1' and '2': 50 draws a rising arrow and 49 a falling
    // one. Any other code leaves the label alone.
    if (board == 49 || board == 50) {
      const bool up = board == 50;
      const int arrow = TextWidth(pDC, DigitFont(), "s");
      const int labelWidth = TextWidth(pDC, text, label);
      // With room to spare the arrow goes to the outer edge, left for the bid and right for the
      // ask; otherwise it sits directly against the text. A bid label of 40 and an arrow of 8 in a
      // cell of 60 put the arrow at 0 and leave the text 8 to 60.
      const bool roomy = rcCell.Width() >= labelWidth + arrow;
      int x;
      if (nField == FIELD_ODD_BID_PRICE1)
        x = roomy ? rcCell.left : rcCell.right - labelWidth - arrow;
      else
        x = roomy ? rcCell.right - arrow : rcCell.left + labelWidth;
      // In a cell of 40 the same bid label would start its arrow at -8, so it is held at 0 and the
      // text is cut to 32 pixels. The inner max keeps the upper bound from falling under the lower
      // one in a cell narrower than the arrow, which std::clamp does not allow.
      x = std::clamp<int>(x, rcCell.left, std::max<int>(rcCell.left, rcCell.right - arrow));
      DrawUpDownArrow(pDC, up, GetSchemeColor(pScheme, up ? 28 : 29), x, rcCell.top, arrow,
                      rcCell.Height(), rcCell.Height());
      // The text keeps clear of the arrow.
      if (nField == FIELD_ODD_BID_PRICE1)
        box.left = std::max<int>(box.left, x + arrow);
      else
        box.right = std::min<int>(box.right, x);
    }
  } else if (nField == FIELD_ODD_TRIAL_HEADING) {
    CRect frame = rcCell;
    // The frame grows one pixel above and below the row, and the label is drawn in by two pixels
    // to stay off its sides.
    frame.InflateRect(0, 1);
    const COLORREF crFrame = GetSchemeColor(pScheme, kOcFrameSlot);
    pDC->Draw3dRect(&frame, crFrame, crFrame);
    box.DeflateRect(2, 0);
  }
  DrawCellText(pDC, label, box, align, text, crLabel);
  pDC->SetBkColor(oldBack);
}

// ---- Values ----

void CTickOddQuoteWnd::DrawLastPriceMarker(CDC* pDC, CStockKey* pKey, CRect& rcText,
                                           int32_t nValue) {
  CColorScheme* pScheme = GetScheme();
  CFontRef* digit = DigitFont();
  const int exchange = pKey->GetExchID();
  const int state = pKey->GetField(FIELD_EXCH_MARKET);
  const int code = pKey->GetField(FIELD_STATUS);
  const bool listed = OcIsListedKind(pKey);
  const char* letter = nullptr;
  int slot = 27;
  // The first test that holds wins, so the three exchange states hide the status codes. Whatever
  // mark is drawn, rcText.right moves to its left edge, and the caller then fits the price into
  // what remains.
  if (CExchAuthUtil::IsEOD(exchange, state)) {
    letter = "e";
    slot = 546;
  } else if (CExchAuthUtil::IsDelay(exchange)) {
    letter = "d";
    slot = 545;
  } else if (CExchAuthUtil::IsTWClose(exchange, state)) {
    letter = "c";
    slot = 547;
  } else if (code == 49) {
    letter = "s";
  } else if (code == 50) {
    letter = "!";
    slot = 466;
  } else if (code == 52 || (listed && code != 57)) {
    // For a listed kind one of these last two tests holds for any code: 57 gives the hash, 53 and
    // the rest the star. Such a symbol therefore never gets as far as the direction mark. For
    // other symbols just 52 and 53 count.
    letter = "*";
    slot = 469;
  } else if (code == 53 || (listed && code == 57)) {
    letter = "#";
    slot = 469;
  }
  if (letter) {
    const int w = TextWidth(pDC, digit, letter);
    const CRect mark(rcText.right - w, rcText.top, rcText.right, rcText.bottom);
    DrawCellText(pDC, letter, mark, DT_RIGHT, digit, GetSchemeColor(pScheme, slot));
    rcText.right = mark.left;
    return;
  }
  const oddquote::Direction dir =
      oddquote::DirectionAgainst(pKey->GetField(FIELD_PREV_PRICE), nValue);
  // Without an earlier price there is nothing to compare with, and the price keeps the full width
  // of its cell.
  if (dir == oddquote::Direction::None) return;
  const bool even = dir == oddquote::Direction::Even;
  // The characters are measured for their width alone; the mark itself is drawn as a shape.
  const int w = TextWidth(pDC, digit, even ? "=" : "s");
  const CRect mark(rcText.right - w, rcText.top, rcText.right, rcText.bottom);
  if (even) {
    DrawFlatMark(pDC, GetSchemeColor(pScheme, 27), mark.left, mark.top, mark.Width(),
                 mark.Height());
  } else {
    const bool up = dir == oddquote::Direction::Up;
    DrawUpDownArrow(pDC, up, GetSchemeColor(pScheme, up ? 28 : 29), mark.left, mark.top,
                    mark.Width(), mark.Height(), mark.Height());
  }
  rcText.right = mark.left;
}

// The style of the field decides the course. The value is read, then its kind may alter the text,
// draw a mark that narrows rcText, or choose the colour slots, and the text is written last into
// the space left over.
void CTickOddQuoteWnd::DrawFieldValue(CDC* pDC, const CRect& rcCell, const CRect& rcPart,
                                      int nField) {
  CStockKey* pKey = GetStockKey();
  CColorScheme* pScheme = GetScheme();
  CFontRef* digit = DigitFont();
  CTickModeData* mode = GetModeData();
  if (!pDC || !mode || !pScheme || !pKey || !digit) return;
  // The cell is recorded before its kind is known, so a cell that shows nothing can be hit too.
  // This list is what HitTest searches for the cursor and the double click.
  m_valueHits.push_back(ValueHit{rcCell, nField});
  const oddquote::ValueStyle style = oddquote::GetValueStyle(nField);
  if (style.kind == oddquote::ValueKind::None) return;
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(pScheme, oddquote::kBackSlot));
  std::string text;
  int32_t value = INT32_MIN;
  if (style.kind == oddquote::ValueKind::LastPrice) {
    // Only the source of the number changes for these symbols. The hit list and the price rule
    // still go by nField.
    int source = FIELD_LAST_PRICE;
    if (pKey->GetSymbolType() == 17)
      source = FIELD_BEST_BID;
    else if (OcIsListedKind(pKey))
      source = MapFieldCode(FIELD_LAST_PRICE);
    text = "--";
    value = pKey->GetFieldString(source, text, 0);
  } else {
    value = GetFieldText(nField, text);
  }
  int textSlot = style.nSlot;
  int backSlot = oddquote::kBackSlot;
  CRect rcText = rcCell;
  // Works on the locals by reference: it overwrites both colour slots and may turn the text into
  // dashes. It has to run after the value is read and before the text is measured below.
  auto priceRule = [&](int reference, int up, int down) {
    oddquote::PriceInput in;
    in.nField = nField;
    in.nValue = value;
    in.nReference = pKey->GetField(reference);
    in.nLimitUp = pKey->GetField(up);
    in.nLimitDown = pKey->GetField(down);
    in.nSymbolType = pKey->GetSymbolType();
    in.nSubType = pKey->GetSubType();
    const oddquote::PriceColours c = oddquote::ApplyPriceRule(in);
    textSlot = c.nText;
    backSlot = c.nBack;
    if (c.bDashes) text = "--";
  };
  // The same test decides the dashes in ApplyPriceRule, so a state or direction mark never stands
  // beside a price shown as dashes.
  const bool validPrice = IsValidPrice(value, pKey->GetSymbolType(), pKey->GetSubType());
  switch (style.kind) {
    case oddquote::ValueKind::Signed:
      // A value of 5 becomes "+5"; zero, negative and missing values keep the text as read.
      if (value != INT32_MIN && value > 0) text = "+" + text;
      break;
    case oddquote::ValueKind::BySign:
      textSlot = oddquote::SignSlot(value, style.nSlot);
      break;
    case oddquote::ValueKind::BySideCode:
      // The colour comes from a separate side-code field, not from the volume shown.
      textSlot = oddquote::SideCodeSlot(pKey->GetField(style.nSideField));
      break;
    case oddquote::ValueKind::Parenthesed:
      text = "(" + text + ")";
      break;
    case oddquote::ValueKind::OddPrice:
      priceRule(FIELD_ODD_REF_PRICE, FIELD_ODD_UPPER_LIMIT, FIELD_ODD_LOWER_LIMIT);
      break;
    case oddquote::ValueKind::OddPriceArrow: {
      const int board = pKey->GetField(FIELD_BOARD);
      if ((board == 49 || board == 50) && value != INT32_MIN) {
        const bool up = board == 50;
        const int arrow = TextWidth(pDC, digit, "s");
        const int textWidth = TextWidth(pDC, digit, text);
        int x = rcCell.right - arrow;
        if (rcCell.Width() < textWidth + arrow) x = std::min<int>(rcCell.left + textWidth, x);
        // In a cell narrower than the arrow, the arrow is held at the left edge. The text
        // rectangle then has no width and DrawCellText leaves the text out.
        x = std::max<int>(x, rcCell.left);
        DrawUpDownArrow(pDC, up, GetSchemeColor(pScheme, up ? 28 : 29), x, rcCell.top, arrow,
                        rcCell.Height(), rcCell.Height());
        rcText.right = x;
      }
      priceRule(FIELD_ODD_REF_PRICE, FIELD_ODD_UPPER_LIMIT, FIELD_ODD_LOWER_LIMIT);
      break;
    }
    case oddquote::ValueKind::OddPriceMarker:
      if (validPrice) {
        const char* letter = nullptr;
        int slot = 27;
        const int board = pKey->GetField(FIELD_BOARD);
        // The market code is asked before the board, so a symbol that meets both shows the s.
        // Either letter takes the place of the direction mark.
        if (pKey->GetField(FIELD_MARKET_CODE) == 49) {
          letter = "s";
        } else if (board == 49 || board == 50) {
          letter = "*";
          slot = 469;
        }
        if (letter) {
          const int w = TextWidth(pDC, digit, letter);
          const CRect mark(rcText.right - w, rcText.top, rcText.right, rcText.bottom);
          DrawCellText(pDC, letter, mark, DT_RIGHT, digit, GetSchemeColor(pScheme, slot));
          rcText.right = mark.left;
        } else {
          const oddquote::Direction dir =
              oddquote::DirectionAgainst(pKey->GetField(FIELD_ODD_PREV_PRICE), value);
          if (dir != oddquote::Direction::None) {
            const bool even = dir == oddquote::Direction::Even;
            const int w = TextWidth(pDC, digit, even ? "=" : "s");
            const CRect mark(rcText.right - w, rcText.top, rcText.right, rcText.bottom);
            if (even) {
              DrawFlatMark(pDC, GetSchemeColor(pScheme, 27), mark.left, mark.top, mark.Width(),
                           mark.Height());
            } else {
              const bool up = dir == oddquote::Direction::Up;
              DrawUpDownArrow(pDC, up, GetSchemeColor(pScheme, up ? 28 : 29), mark.left,
                              mark.top, mark.Width(), mark.Height(), mark.Height());
            }
            rcText.right = mark.left;
          }
        }
      }
      priceRule(FIELD_ODD_REF_PRICE, FIELD_ODD_UPPER_LIMIT, FIELD_ODD_LOWER_LIMIT);
      break;
    case oddquote::ValueKind::LastPrice:
      if (validPrice)
        DrawLastPriceMarker(pDC, pKey, rcText, value);
      else
        text = "--";
      // The last price is judged by its own reference and limits, not by the odd-lot ones used
      // above.
      priceRule(FIELD_REF_PRICE, FIELD_UPPER_LIMIT, FIELD_LOWER_LIMIT);
      break;
    case oddquote::ValueKind::Triangle: {
      textSlot = oddquote::SignSlot(value, style.nSlot);
      const int size = mode->GetFontSize();
      // A slot other than the neutral one means the value has a sign, so zero and missing values
      // get no triangle. The cell must also hold the triangle and at least one digit.
      if (textSlot != style.nSlot && size > 0 &&
          rcCell.Width() >= size + TextWidth(pDC, digit, "1")) {
        // The triangle ends one digit and one pixel before the text. In a cell from 0 to 80 with a
        // size of 12, where the text and its extra digit measure 40, right is 80 - 40 - 1 = 39 and
        // the triangle spans 27 to 39. The max keeps it from leaving the cell on the left.
        const int right = std::max<int>(rcCell.left + size,
                                        rcText.right - TextWidth(pDC, digit, text + "9") - 1);
        const int top = rcCell.top + (rcCell.Height() - size) / 2;
        const CRect tri(right - size, top, right, top + size);
        DrawUpDownTriangle(pDC, tri, GetSchemeColor(pScheme, textSlot), textSlot == 28);
        rcText.left = std::max<int>(rcText.left, tri.right);
      }
      break;
    }
    default:
      break;
  }
  const int width = TextWidth(pDC, digit, text);
  // A text too wide for its space is set to the left, so the leading digits stay and the ellipsis
  // falls at the end.
  const UINT align = width > rcText.Width() ? DT_LEFT : DT_RIGHT;
  if (backSlot != oddquote::kBackSlot && !text.empty()) {
    // A limit price: the highlight lies behind the text only.
    CRect fill = rcText;
    // A text of 30 in a rectangle from 0 to 80 is highlighted from 50 to 80. A text set to the
    // left fills the whole rectangle.
    if (align == DT_RIGHT) fill.left = std::max<int>(fill.left, fill.right - width);
    fill.right = std::min<int>(fill.right, rcPart.right);
    pDC->FillSolidRect(&fill, GetSchemeColor(pScheme, backSlot));
  }
  // DrawCellText writes with a transparent background, so the fill laid down above stays visible
  // round the digits.
  DrawCellText(pDC, text, rcText, align, digit, GetSchemeColor(pScheme, textSlot));
  pDC->SetBkColor(oldBack);
}
