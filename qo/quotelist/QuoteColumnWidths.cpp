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
    case 1:
    case 2:
    case 208:
      // Long names are cut at six characters.
      return std::min(u.measure(text, true), 6 * wk) + 8 + (u.bAlertMarks ? 2 * wk : 0);
    case 80:
      return 4 * wk + 4;
    case 126:
      return 12 * wd + 4;
    case 253:
      return static_cast<int>(1.8 * wd + wk) + 4;
    case 159:
      return digits("000.0000") + 4;
    case 3:
      return digits("1970/01/010") + 4;
    case 47:
      return wd / 2 + digits("00:00:000") + 4;
    case 48:
    case 268: {
      int w = wd / 2 + digits(text);
      if (u.bShowSuttle) w = static_cast<int>(1.5 * wd + w);
      return w + 4;
    }
    case 78:
    case 269:
      return static_cast<int>(wd * (u.bShowUpDownSymbol ? 2.0 : 0.5)) + digits(text) + wd + 4;
    case 79:
    case 270:
      return digits(text) + static_cast<int>(0.8 * wd) + 4;
    case 103:
    case 104:
      return digits(text) + static_cast<int>(2.5 * wd) + 4;
    case 158:
      return digits(text) + static_cast<int>(1.5 * wd) + 4;
    case 38:
    case 66: {
      // A rise is shown with its sign.
      const std::string shown = std::atof(text.c_str()) > 0 ? "+" + text : text;
      return wd + digits(shown) + 4;
    }
    default:
      if (IsDigitPaddedField(nField)) return wd + digits(text) + 4;
      return wd / 2 + digits(text) + 4;
  }
}
