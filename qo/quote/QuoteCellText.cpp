/*
 * Works out the text, colour and value of a quote cell and paints it. GetQuoteCellText and
 * GetListCellText differ in where the row's symbol comes from and share CellText, where the
 * field's rule picks what is read and how it is formatted. PaintQuoteCell and DrawListCell run
 * that step and hand its results to PaintCell, while PaintQuoteCellText takes results worked out
 * earlier. PaintCell lays highlight, bars or marks, limit background and text over each other in
 * that order. It changes the font, colours and background mode of the caller's DC and restores
 * them at its end, so a step added there must not return early.
 */
#include "qo/quote/QuoteCellText.h"

#include <cstdlib>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockList.h"
#include "qo/quote/QuoteCellColor.h"
#include "qo/quote/QuoteCellMarks.h"
#include "qo/quote/QuoteFieldRules.h"
#include "qo/quote/QuoteFieldText.h"
#include "qo/quote/SymbolLabel.h"
#include "qoStock/StockKey.h"
#include "win/Codec.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/TextUtil.h"

namespace {

constexpr int kSlotCellText = 21;
constexpr UINT IDS_UNIT_TRILLION = 41115;
constexpr UINT IDS_UNIT_TEN_BILLION = 41062;

// Both ends are included: InCell(type, 2, 4) accepts 2, 3 and 4.
bool InCell(int v, int lo, int hi) { return v >= lo && v <= hi; }

// True for the Change kind but not for ChangeRatio, so the up and down triangles and the room kept
// for them belong to the plain change cells.
bool IsChangeCellField(int f) { return GetQuoteFieldRule(f).cell == QuoteCellPrint::Change; }

// The cell rules after the row's symbol is known; symbolId is empty without a list.
void CellText(CWnd* pWnd, CDC* pDC, const CStockKey* pKey, const CQuoteCellTableText* pTableText,
              CColorScheme* pScheme, int f, const std::string* pRowSymbol, std::string& text,
              COLORREF& color, int& value) {
  // All three outputs are set before the first early return, so a cell that stops at "--" still
  // has a defined colour and no value.
  color = GetSchemeColor(pScheme, kSlotCellText);
  text.clear();
  value = FIELD_NO_VALUE;
  if (!pKey) {
    text = "--";
    return;
  }
  // The symbol cells are settled before the validity test below, so a row whose quote is not valid
  // yet still shows its id or name.
  if (f == FIELD_SYMBOL_ID || f == FIELD_SYMBOL_NAME) {
    std::string id;
    if (pRowSymbol) {
      id = *pRowSymbol;
      if (f == FIELD_SYMBOL_NAME)
        GetSymbolDisplayName(text, id, std::string(), FALSE);
      else
        text = id;
    } else {
      // The id is read even when the name is shown, because the colour below is looked up by id.
      pKey->GetID(id);
      pKey->GetFieldString(f, text, 0);
      if (text.empty()) text = "--";
    }
    color = GetSymbolColor(id, pScheme);
    return;
  }
  if (!pKey->IsQuoteValid()) {
    text = "--";
    return;
  }
  // While this stays true GetCellColor picks the colour at the end. A case that clears it keeps
  // slot 21 or the colour it set itself.
  bool colored = true;
  // With a table text both arguments are ignored: the entry must already belong to this cell.
  // Without one, a plain read takes its value from GetField, while variants 1 and 2 keep the value
  // GetFieldString returned, as GetField takes no variant.
  auto read = [&](int field, int variant = 0) {
    if (pTableText) {
      text = pTableText->strText;
      value = pTableText->nValue;
    } else {
      value = pKey->GetFieldString(field, text, variant);
      if (variant == 0) value = pKey->GetField(field);
    }
  };
  const int type = pKey->GetSymbolType();
  const QuoteFieldRule& rule = GetQuoteFieldRule(f);
  switch (rule.cell) {
    case QuoteCellPrint::Volume:
      read(f);
      if (value != FIELD_NO_VALUE) FormatKeyFieldNumber(pKey, &text, value, f);
      break;
    case QuoteCellPrint::SideVolume:
      // The figure is read from the first level's volume field, yet formatted below under the
      // cell's own field f.
      read(f == FIELD_BID_TOTAL ? FIELD_BID_VOLUME1 : FIELD_ASK_VOLUME1);
      if (value != FIELD_NO_VALUE) FormatKeyFieldNumber(pKey, &text, value, f);
      break;
    case QuoteCellPrint::LargeVolume:
      read(f);
      // Types 2, 3, 4 and 16 get their number formatted anew; the other types keep the text as
      // read.
      if (value != FIELD_NO_VALUE && (InCell(type, 2, 4) || type == 16))
        FormatKeyFieldNumber(pKey, &text, value, f);
      break;
    case QuoteCellPrint::Change:
      // The change has no read of its own: it is variant 1 of the field named by GetFieldSource,
      // and the ratio below is variant 2.
      read(GetFieldSource(f, false), 1);
      break;
    case QuoteCellPrint::ChangeRatio:
      read(GetFieldSource(f, false), 2);
      break;
    case QuoteCellPrint::BuySellRatio:
      // Type 15, and a key whose time is still below 1, has no ratio to show. The value then stays
      // FIELD_NO_VALUE.
      if (type == 15 || pKey->GetField(FIELD_TIME) < 1 ||
          pKey->GetField(FIELD_TIME) == FIELD_NO_VALUE) {
        text = "--";
      } else {
        read(f);
      }
      break;
    case QuoteCellPrint::RefPrice:
      read(f);
      // A placeholder keeps the neutral slot 21 instead of a colour worked out from a price that
      // is not there.
      colored = text != "--/--" && text != "--";
      break;
    case QuoteCellPrint::OrderFigure:
      read(f);
      colored = text != "--";
      break;
    case QuoteCellPrint::Blank:
      colored = false;
      break;
    case QuoteCellPrint::SymbolColour: {
      read(f);
      std::string id;
      pKey->GetID(id);
      // The colour is final here, so colored is cleared below; otherwise GetCellColor would
      // replace it.
      color = GetSymbolColor(id, pScheme);
      colored = false;
      break;
    }
    case QuoteCellPrint::StockValue: {
      double stockValue = 0;
      if (!pKey->GetStockValue(stockValue)) {
        text = "--";
      } else if (InCell(type, 2, 4) || type == 11 || type == 15) {
        value = static_cast<int>(stockValue);
        // These types show the stock value as a volume, hence the total volume field in place of
        // f. The others get the abbreviated amount.
        FormatKeyFieldNumber(pKey, &text, stockValue, FIELD_TOTAL_VOLUME);
      } else {
        value = static_cast<int>(stockValue);
        FormatAbbreviatedNumber(stockValue, &text, FALSE);
      }
      break;
    }
    case QuoteCellPrint::UnitValue:
      read(f);
      if (value != FIELD_NO_VALUE) {
        std::string id;
        pKey->GetID(id);
        FormatFieldNumber(id, type, pKey->GetSubType(), &text, value, f,
                          pKey->GetField(FIELD_PREV_VOLUME), GetKeyValueScale(pKey), nullptr,
                          FALSE);
      }
      break;
    case QuoteCellPrint::Symbol:  // the symbol cells return above
    case QuoteCellPrint::Read:
      read(f);
      break;
    case QuoteCellPrint::Default:
      // The symbol library serves every field of a key, so no header size is checked here.
      read(f);
      // A table text counts as finished, so only a freshly read number is formatted here.
      if (!pTableText && value != FIELD_NO_VALUE && (rule.traits & kKeyFormatted))
        FormatKeyFieldNumber(pKey, &text, value, f);
      // This must follow the read, which would overwrite the placeholder. Only the text is
      // replaced: value keeps the number read, and the colour below is still worked out from it.
      if ((type == 10 && (rule.traits & kOrderStats)) ||
          (type == 15 && pKey->GetSubType() != 1 &&
           (f == FIELD_INNER_VOLUME || f == FIELD_OUTER_VOLUME)))
        text = "--";
      break;
  }
  if (colored) {
    const int useSettings = 1;
    color = GetCellColor(pWnd, pDC, pScheme, pKey, f, value, &useSettings, text);
  }
}

// Width of a text in the DC's font.
int CellTextWidth(CDC* pDC, const std::string& text) { return pDC->GetTextExtent(text).cx; }

// Each step builds on the one before: the highlight goes under everything, the marks narrow
// textRect, and the text is drawn last into what is left. The limits and status are read from pKey
// again here, so value and text have to come from the same key and field.
void PaintCell(CWnd* pWnd, CDC* pDC, CRect cell, const CStockKey* pKey, CFontRef* pFont,
               CColorScheme* pScheme, int f, const CQuoteCellOwner& owner, BOOL bChanged,
               BOOL bShowPrefix, std::string text, COLORREF color, int value, bool bListCell) {
  CFont* font = pFont ? pFont->GetFont() : nullptr;
  // The font has to be selected before anything is measured, since the digit and text widths below
  // depend on it. Without a font the DC's present one is used.
  CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
  const COLORREF oldText = pDC->SetTextColor(color);
  const COLORREF oldBk = pDC->GetBkColor();
  // Transparent text leaves the highlight and state fills visible behind the characters.
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const QuoteFieldRule& rule = GetQuoteFieldRule(f);
  // The digit's width is measured only for the cells whose marks are laid out by it.
  const bool prefixRoom = bShowPrefix && (rule.traits & kPrefixRoom);
  const bool needDigit = (IsChangeCellField(f) && owner.bUpDownMarks) || (bChanged && prefixRoom);
  const int digit = needDigit ? CellTextWidth(pDC, "8") : 0;

  if (bChanged) {
    const CSize size = pDC->GetTextExtent(text);
    int width = size.cx;
    // The highlighted width includes the room the marks take. With a digit of 6 and a text of 30,
    // a change cell with marks gets 30 + 13 = 43, so in a cell ending at 100 the number rect runs
    // from 55 to 98.
    if (IsChangeCellField(f) && owner.bUpDownMarks) width += 2 * digit + 1;
    if (rule.cell == QuoteCellPrint::ChangeRatio) width += 1;
    if (prefixRoom) width += digit * 3 / 2;
    const int top = cell.top + (cell.Height() - size.cy) / 2;
    const CRect number(cell.right - 2 - width, top, cell.right - 2, top + size.cy);
    // Style 1 colours the whole cell, style 2 the number's rect, and every other style falls
    // through to the frame.
    if (owner.nHighlightStyle == 1) {
      FillCellBackground35(pDC, pScheme, cell);
    } else if (owner.nHighlightStyle == 2) {
      pDC->FillSolidRect(&number, GetSchemeColor(pScheme, 60));
    } else {
      CBrush box(GetSchemeColor(pScheme, 60));
      pDC->FrameRect(&number, &box);
    }
  }

  bool drawText = true;
  CRect textRect = cell;
  if (bListCell && owner.bArrowCells) {
    // 49 and 50 are the character codes '1' and '2'; 50 gives the up arrow. Any other code, or a
    // missing key, leaves the cell without arrow and without text, though the highlight above is
    // already drawn.
    const int code = pKey ? pKey->GetField(FIELD_MARKET_STATE) : FIELD_NO_VALUE;
    if (code == 49 || code == 50)
      DrawUpDownArrow(pDC, code == 50, color, cell.left, cell.top, cell.Width(), cell.Height(), 0);
    drawText = false;
  } else if (rule.paint == QuoteCellPaint::UnderlyingBar || rule.paint == QuoteCellPaint::RatioBar) {
    // The bars stand for the value; the column range comes from the owner's table (none here).
    CColumnBarStats stats;
    if (rule.paint == QuoteCellPaint::UnderlyingBar)
      DrawPositiveBar(pDC, stats, cell, color, value);
    else
      DrawSignedBar(pDC, stats, cell, GetSchemeColor(pScheme, 28), GetSchemeColor(pScheme, 29),
                    value, GetSchemeColor(pScheme, 302));
    drawText = false;
  } else if (rule.paint == QuoteCellPaint::TrendMarks) {
    // The call hands back the text still to be printed, which replaces the original for the
    // drawing below.
    text = DrawTrendMarks(pDC, pFont, cell.left, cell.top, cell.right, cell.bottom, text,
                          GetSchemeColor(pScheme, 21), GetSchemeColor(pScheme, 28),
                          GetSchemeColor(pScheme, 29));
  } else if (rule.paint == QuoteCellPaint::PriceMarks) {
    // The returned rect is narrower when a mark took its place. A price at its limit also leaves
    // the DC opaque with a limit colour, which lasts until the restore at the end.
    textRect = DrawPriceCellMarks(pDC, pFont, pScheme, cell, pKey, f, value, text, bShowPrefix);
  } else if (rule.paint == QuoteCellPaint::BuySellBar) {
    // Rounds to two decimals of a percent: 52347 gives 52352 / 10 = 5235, so 52.35 percent against
    // 47.65. A value of -1 or none counts as 0 and gives the whole bar to the other side.
    const int v = value == -1 || value == FIELD_NO_VALUE ? 0 : (value + 5) / 10;
    const double percent = v / 100.0;
    DrawRatioBar(pDC, cell, GetSchemeColor(pScheme, 33), percent, GetSchemeColor(pScheme, 302),
                 100.0 - percent, GetSchemeColor(pScheme, 302), FALSE);
    drawText = false;
  }

  bool triangle = false;
  if (drawText && IsChangeCellField(f) && owner.bUpDownMarks && value != FIELD_NO_VALUE &&
      value != 0) {
    const int w = digit * 3 / 2;
    // The triangle sits just left of the number. With a digit of 6, a text of 30 and a right edge
    // of 100 it starts at 100 - 10 - 30 = 60, is 9 wide and ends at 69, before the number at 70.
    // If the cell itself starts at 65 it would end at 74 and touch the number, so it is left out.
    const int left = std::max(cell.left, cell.right - digit * 9 / 5 - CellTextWidth(pDC, text));
    const int margin = cell.Height() / 5;
    const CRect tri(left, cell.top + margin, left + w, cell.bottom - margin);
    if (tri.right <= cell.right - CellTextWidth(pDC, text) && !tri.IsRectEmpty()) {
      DrawUpDownTriangle(pDC, tri, color, value >= 1);
      triangle = true;
    }
  }

  if (drawText && (rule.traits & kPriceCell) && pKey && value != FIELD_NO_VALUE && text != "--") {
    if (bShowPrefix &&
        (f == FIELD_LAST_PRICE || f == FIELD_SPOT_LAST ||
         (f == FIELD_PRICE_PAIR && pKey->GetSymbolType() == 17))) {
      // The mark is drawn before the text because the call returns the cell without the mark's
      // part, which keeps the price clear of it.
      textRect =
          DrawQuoteStatusMark(pDC, pFont, pScheme, textRect, pKey->GetField(FIELD_STATUS),
                              pKey->GetField(FIELD_MARKET_STATE), pKey->GetField(FIELD_LAST_PRICE),
                              pKey->GetField(FIELD_PREV_PRICE), GetSchemeColor(pScheme, 21),
                              GetSchemeColor(pScheme, 28), GetSchemeColor(pScheme, 29),
                              pKey->GetExchID(), pKey->GetField(FIELD_EXCH_MARKET), 0, 0, f);
    }
    const int up = pKey->GetField(FIELD_UPPER_LIMIT);
    const int down = pKey->GetField(FIELD_LOWER_LIMIT);
    // A value of FIELD_NO_VALUE was ruled out above, so a limit that has no value cannot match by
    // accident.
    if (value == up || value == down) {
      const bool swap = GetFieldColorSetting(f, pScheme) == FIELD_COLOR_FOLLOW_SWAP;
      // Under the swap setting the two backgrounds trade places: a price at its upper limit then
      // gives true != true, so it takes slot 33 instead of 31.
      const bool atUp = (value == up) != swap;
      // In opaque mode DrawText paints the background colour behind the characters only, not over
      // the whole cell.
      pDC->SetBkMode(OPAQUE);
      pDC->SetBkColor(GetSchemeColor(pScheme, atUp ? 31 : 33));
    }
  }

  if (drawText) {
    int align = 0;
    // Text and alignment are both passed by pointer, so they may be used only after this call. An
    // alignment of 2 means right; anything else is drawn from the left.
    FitCellText(pDC, pFont, &text, &align, textRect, f);
    const UINT alignFlag = align == 2 ? DT_RIGHT : DT_LEFT;
    const UINT lineFlags = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
    std::string id;
    if (pKey) pKey->GetID(id);
    if (owner.bPadNames && f == FIELD_SYMBOL_NAME) {
      DrawNameCell(pDC, pKey, textRect, text, alignFlag, TRUE);
    } else if (!IsTruncatableField(f)) {
      if (f == FIELD_TIME) {
        COLORREF c = color;
        // The fill must come before the text. It may also replace the colour when that would equal
        // the new background, so the text colour is set again from c.
        FillStateCellBackground(pKey, pDC, pScheme, textRect, &c, id);
        pDC->SetTextColor(c);
      }
      if (IsChangeCellField(f) && !triangle && text.empty()) {
        // nothing more to draw
      } else if (rule.traits & kLeadingEllipsis) {
        // These fields are cut at the front so that their end stays readable, which is why the end
        // ellipsis flag is missing from the call below.
        FitTextWithLeadingEllipsis(pDC, pFont, &text, textRect.left, 0, textRect.right);
        pDC->DrawText(text, &textRect, alignFlag | lineFlags);
      } else {
        pDC->DrawText(text, &textRect, alignFlag | lineFlags | DT_END_ELLIPSIS);
      }
    } else {
      if (IsNameField(f)) {
        COLORREF c = color;
        FillStateCellBackground(pKey, pDC, pScheme, textRect, &c, id);
        pDC->SetTextColor(c);
      }
      pDC->DrawText(text, &textRect, alignFlag | lineFlags | DT_END_ELLIPSIS);
    }
  }

  // The caller goes on to use the same DC, and an opaque mode or limit colour left behind would
  // show in whatever text it draws next.
  pDC->SetBkMode(oldMode);
  pDC->SetBkColor(oldBk);
  pDC->SetTextColor(oldText);
  if (font) pDC->SelectObject(oldFont);
}

}  // namespace

void GetQuoteCellText(CWnd* pWnd, CDC* pDC, int nCellWidth, const CStockKey* pKey,
                      const CQuoteCellTableText* pTableText, CFontRef* pFont, CColorScheme* pScheme,
                      int nField, int nRow, const CStockList* pList, std::string* pText,
                      COLORREF* pColor, int* pValue, BOOL bShowPrefix) {
  (void)nCellWidth;
  (void)pFont;
  (void)bShowPrefix;
  std::string text;
  COLORREF color = 0;
  int value = FIELD_NO_VALUE;
  std::string rowSymbol;
  // A row outside the list is treated like no list at all: CellText gets a null symbol and asks
  // the key instead.
  const bool hasRow = pList && nRow >= 0 && nRow < pList->GetCount();
  if (hasRow) rowSymbol = pList->GetSymbolID(nRow);
  CellText(pWnd, pDC, pKey, pTableText, pScheme, nField, hasRow ? &rowSymbol : nullptr, text, color,
           value);
  // Each output is optional, so a caller may pass null for what it does not need.
  if (pText) *pText = text;
  if (pColor) *pColor = color;
  if (pValue) *pValue = value;
}

void GetListCellText(CWnd* pWnd, CDC* pDC, int nCellWidth, const CStockKey* pKey,
                     const CQuoteCellTableText* pTableText, CFontRef* pFont, CColorScheme* pScheme,
                     int nField, int nRow, const std::vector<std::string>* pSymbols,
                     std::string* pText, COLORREF* pColor, int* pValue, BOOL bShowPrefix) {
  (void)nCellWidth;
  (void)pFont;
  (void)bShowPrefix;
  std::string text;
  COLORREF color = 0;
  int value = FIELD_NO_VALUE;
  std::string rowSymbol;
  const bool hasRow = pSymbols && nRow >= 0 && nRow < static_cast<int>(pSymbols->size());
  // The part after the last dot is kept, because the text serves as the symbol id for the name and
  // colour lookups.
  if (hasRow) GetArrayText(&rowSymbol, *pSymbols, nRow, FALSE);
  CellText(pWnd, pDC, pKey, pTableText, pScheme, nField, hasRow ? &rowSymbol : nullptr, text, color,
           value);
  if (pText) *pText = text;
  if (pColor) *pColor = color;
  if (pValue) *pValue = value;
}

void PaintQuoteCell(CWnd* pWnd, CDC* pDC, CRect cell, const CStockKey* pKey,
                    const CQuoteCellTableText* pTableText, CFontRef* pFont, CColorScheme* pScheme,
                    int nField, int nRow, const CStockList* pList, const CQuoteCellOwner& owner,
                    BOOL bChanged, BOOL bShowPrefix) {
  if (!pDC) return;
  std::string text;
  COLORREF color = 0;
  int value = FIELD_NO_VALUE;
  GetQuoteCellText(pWnd, pDC, cell.Width(), pKey, pTableText, pFont, pScheme, nField, nRow, pList,
                   &text, &color, &value, bShowPrefix);
  // The last argument marks this as no list cell, so owner.bArrowCells has no effect here.
  PaintCell(pWnd, pDC, cell, pKey, pFont, pScheme, nField, owner, bChanged, bShowPrefix, text,
            color, value, false);
}

void PaintQuoteCellText(CWnd* pWnd, CDC* pDC, CRect cell, const CStockKey* pKey, CFontRef* pFont,
                        CColorScheme* pScheme, int nField, const CQuoteCellOwner& owner,
                        BOOL bChanged, BOOL bShowPrefix, const std::string& text, COLORREF color,
                        int value) {
  // Nothing is read again for the text here, so colour and value must match it; value is still
  // compared with the key's limits.
  if (!pDC) return;
  PaintCell(pWnd, pDC, cell, pKey, pFont, pScheme, nField, owner, bChanged, bShowPrefix, text,
            color, value, false);
}

void DrawListCell(CWnd* pWnd, CDC* pDC, CRect cell, const CStockKey* pKey,
                  const CQuoteCellTableText* pTableText, CFontRef* pFont, CColorScheme* pScheme,
                  int nField, int nRow, const std::vector<std::string>* pSymbols,
                  const CQuoteCellOwner& owner, BOOL bChanged, BOOL bShowPrefix) {
  if (!pDC) return;
  std::string text;
  COLORREF color = 0;
  int value = FIELD_NO_VALUE;
  GetListCellText(pWnd, pDC, cell.Width(), pKey, pTableText, pFont, pScheme, nField, nRow, pSymbols,
                  &text, &color, &value, bShowPrefix);
  // Passing true lets owner.bArrowCells replace the text by an arrow, which the other two paint
  // functions never do.
  PaintCell(pWnd, pDC, cell, pKey, pFont, pScheme, nField, owner, bChanged, bShowPrefix, text,
            color, value, true);
}

void GetArrayText(std::string* pOut, const std::vector<std::string>& items, int nIndex,
                  BOOL bCutExtension) {
  // A bad index leaves *pOut as it was instead of clearing it, so callers start from an empty
  // string.
  if (!pOut || nIndex < 0 || nIndex >= static_cast<int>(items.size())) return;
  std::string text = win::TrimRight(items[static_cast<size_t>(nIndex)]);
  if (bCutExtension) {
    // Only the last dot counts: "A.B.C" becomes "A.B", and a text without a dot stays whole.
    const size_t dot = text.rfind('.');
    if (dot != std::string::npos) text.resize(dot);
  }
  *pOut = text;
}

void DrawNameCell(CDC* pDC, const CStockKey* pKey, CRect cell, const std::string& text,
                  UINT nFormat, BOOL bPad) {
  if (!pDC) return;
  std::string name = pKey ? text : std::string("--");
  if (pKey && bPad) {
    const int type = pKey->GetSymbolType();
    if ((type >= 1 && type <= 4) || type == 11 || type == 12) {
      // In Big5 a Chinese character takes two bytes, so a two-character name is exactly four bytes
      // long and can be split in its middle. In UTF-8 the same name would usually have six.
      const std::string bytes = win::Utf8ToBig5(name);
      if (bytes.size() == 4) {
        // A full-width space between the two characters of a two-character name.
        const std::string padded = bytes.substr(0, 2) + "\xA1\x40" + bytes.substr(2);
        name = win::Big5ToUtf8(padded);
      }
    }
  }
  pDC->DrawText(name, &cell, nFormat | DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
}

void FillCellBackground35(CDC* pDC, CColorScheme* pScheme, CRect rect) {
  if (!pDC) return;
  // FillSolidRect changes the DC's background colour, so it is saved here and put back for the
  // caller.
  const COLORREF oldBk = pDC->GetBkColor();
  pDC->FillSolidRect(&rect, GetSchemeColor(pScheme, 35));
  pDC->SetBkColor(oldBk);
}

BOOL FillStateCellBackground(const CStockKey* pKey, CDC* pDC, CColorScheme* pScheme, CRect rect,
                             COLORREF* pTextColor, const std::string& symbolId) {
  if (!pKey || !pDC || !pScheme) return FALSE;
  const int state = pKey->GetField(FIELD_STATUS);
  // TRUE does not mean that something was filled: every other state returns it with rect and text
  // colour untouched.
  if (state != 10 && state != 11) return TRUE;
  const COLORREF back = pScheme->GetColor(state == 10 ? 538 : 539);
  const COLORREF oldBk = pDC->GetBkColor();
  pDC->FillSolidRect(&rect, back);
  pDC->SetBkColor(oldBk);
  // Text in the colour of its own background could not be read, so it falls back to the symbol's
  // colour.
  if (pTextColor && *pTextColor == back) *pTextColor = GetSymbolColor(symbolId, pScheme);
  return TRUE;
}

// GCC 12 at -O3 takes std::string's inlined small buffer here for an unset one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
void FormatLargeValueWithUnit(const double* pValue, std::string* pOut, int nUnitKind,
                              BOOL bTwoDecimals) {
  if (!pValue || !pOut) return;
  const double v = *pValue;
  // Exactly 1e10 or -1e10 already counts as large and goes on to the scaled form.
  if (v < 1e10 && v > -1e10) {
    FormatAbbreviatedNumber(v, pOut, bTwoDecimals);
    return;
  }
  const bool trillions = v >= 1e12 || v <= -1e12;
  std::string unit;
  // With kind 2 and two decimals 2.5e12 becomes "2.50MM" and 3.456e10 becomes "3.46HM". Any other
  // kind still divides the number but adds no unit.
  if (nUnitKind == 1)
    unit = win::LoadStringText(trillions ? IDS_UNIT_TRILLION : IDS_UNIT_TEN_BILLION);
  else if (nUnitKind == 2)
    unit = trillions ? "MM" : "HM";
  *pOut = FormatText(bTwoDecimals ? "%.2f" : "%.0f", v / (trillions ? 1e12 : 1e10)) + unit;
}
#pragma GCC diagnostic pop
