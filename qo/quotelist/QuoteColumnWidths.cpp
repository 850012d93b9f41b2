#include "qo/quotelist/QuoteColumnWidths.h"

#include <algorithm>
#include <cstdlib>

#include "feed/Fields.h"
#include "qo/quote/QuoteFieldRules.h"

bool IsDigitPaddedField(int nField) { return HasFieldTrait(nField, kDigitPadded); }

int MeasureQuoteFieldWidth(int nField, const std::string& text, const CColumnWidthUnits& u) {
  if (!u.measure) return 0;
  const int wk = u.wk;
  const int wd = u.wd;
  auto digits = [&](const std::string& s) { return u.measure(s, false); };
  switch (nField) {
    case FIELD_SYMBOL_ID:
    case FIELD_SYMBOL_NAME:
    case FIELD_UNDERLYING:
      // Long names are cut at six characters.
      return std::min(u.measure(text, true), 6 * wk) + 8 + (u.bAlertMarks ? 2 * wk : 0);
    case FIELD_BUY_RATIO:
      return 4 * wk + 4;
    case FIELD_TREND_MARKS:
      return 12 * wd + 4;
    case FIELD_KBAR:
      return static_cast<int>(1.8 * wd + wk) + 4;
    case FIELD_RELATED_SYMBOL:
      return digits("000.0000") + 4;
    case FIELD_QUOTE_DATE:
      return digits("1970/01/010") + 4;
    case FIELD_TIME:
      return wd / 2 + digits("00:00:000") + 4;
    case FIELD_LAST_PRICE:
    case FIELD_SPOT_LAST: {
      int w = wd / 2 + digits(text);
      if (u.bShowSuttle) w = static_cast<int>(1.5 * wd + w);
      return w + 4;
    }
    case FIELD_CHANGE:
    case FIELD_SPOT_CHANGE:
      return static_cast<int>(wd * (u.bShowUpDownSymbol ? 2.0 : 0.5)) + digits(text) + wd + 4;
    case FIELD_CHANGE_RATIO:
    case FIELD_SPOT_CHANGE_RATIO:
      return digits(text) + static_cast<int>(0.8 * wd) + 4;
    case FIELD_PRICE_PAIR:
    case FIELD_PREV_PRICE_PAIR:
      return digits(text) + static_cast<int>(2.5 * wd) + 4;
    case FIELD_STOCK_VALUE:
      return digits(text) + static_cast<int>(1.5 * wd) + 4;
    case FIELD_SIGNED_FIGURE_B:
    case FIELD_ODD_PRICE_DIFF: {
      // A rise is shown with its sign.
      const std::string shown = std::atof(text.c_str()) > 0 ? "+" + text : text;
      return wd + digits(shown) + 4;
    }
    default:
      if (IsDigitPaddedField(nField)) return wd + digits(text) + 4;
      return wd / 2 + digits(text) + 4;
  }
}
