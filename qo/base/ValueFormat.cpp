/*
 * Turns quote values, amounts and axis positions into short display texts, choosing decimals, unit
 * and scale from the symbol's type and subtype, the field and a reference value. The public cell
 * formatters lead into two shared rule functions, with a flag for the quote windows' variant; the
 * label formatters lead to FormatAxisLabel or to the letter amounts. Results go into an output
 * text that some paths leave untouched, so callers must not count on it being rewritten. Where a
 * number is handed back as well, it is read from the rounded text. String helpers, field tests and
 * unit texts complete the set.
 */
#include "qo/base/ValueFormat.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "feed/Fields.h"
#include "qo/base/EmgStockDisplay.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"
#include "win/TextUtil.h"

namespace {

// Unit texts of the resource library.
constexpr UINT IDS_UNIT_WAN = 41461;  // ten thousand
constexpr UINT IDS_UNIT_YI = 41463;   // a hundred million
// Unit labels of symbol types and price sizes.
constexpr UINT IDS_41059 = 41059;
constexpr UINT IDS_41061 = 41061;
constexpr UINT IDS_41062 = 41062;
constexpr UINT IDS_41167 = 41167;
constexpr UINT IDS_41170 = 41170;

// "%.<decimals>f" of the value; decimals below 0 count as 0.
std::string Fixed(double value, int decimals) {
  return FormatText("%.*f", decimals < 0 ? 0 : decimals, value);
}

// "%d" of a floating-point value: truncated toward zero. A value outside the 32-bit range would
// print as the missing mark; it is printed whole instead.
std::string IntText(double v) {
  const double t = std::trunc(v);
  if (t >= -2147483648.0 && t <= 2147483647.0) return FormatText("%d", static_cast<int>(t));
  // NaN fails both comparisons above and would otherwise print as a word.
  if (std::isnan(t)) return "0";
  return FormatText("%.0f", t);
}

bool IsMissing(double v) { return v == VALUE_MISSING; }

// |v| >= t.
bool AtLeast(double v, double t) { return v >= t || v <= -t; }

// The leading decimal number of the text ([+-]digits[.digits]); 0 when there is none.
double LeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  // A lone sign or dot counts as no number, so "--" gives 0.
  if (digits == 0) return 0.0;
  // Only the scanned piece is converted: "1.25M" gives 1.25, and "1e5" gives 1 because the
  // exponent is not part of it.
  return std::strtod(std::string(text, start, i - start).c_str(), nullptr);
}

// The multiplier of a value: an empty field (the no-value mark) scales nothing; read as a number
// it would turn the value into a huge negative one.
int UsableScale(int nScale) { return nScale == FIELD_NO_VALUE ? 1 : nScale; }

// The subtypes of type 15 that cells show divided by 1e8 and axis labels by 1e8 or 10000. The
// other subtypes take the K and M amounts.
bool IsUnitSubType15(int nSubType) {
  return nSubType == 1 || nSubType == 2 || nSubType == 101 || nSubType == 201;
}

// The volume fields beside the five levels' that both rules below scale.
bool IsSideVolumeField(int nField) {
  return nField == FIELD_LARGE_UP_VOLUME || nField == FIELD_LARGE_DOWN_VOLUME ||
         nField == FIELD_BID_TOTAL || nField == FIELD_ASK_TOTAL ||
         nField == FIELD_BID_SIDE_TOTAL || nField == FIELD_ASK_SIDE_TOTAL ||
         nField == FIELD_UNIT_AMOUNT;
}

bool IsEmgVolumeField(int nField) {
  // Covers FIELD_DEPTH_LEVELS consecutive field numbers from the first level on, so the levels of
  // one side must stay numbered without gaps. IsType16PerScaleField below takes the first level
  // alone.
  const auto level = [nField](int first) {
    return nField >= first && nField < first + FIELD_DEPTH_LEVELS;
  };
  return level(FIELD_BID_VOLUME1) || level(FIELD_ASK_VOLUME1) || IsSideVolumeField(nField);
}

bool IsType16PerScaleField(int nField) {
  return nField == FIELD_BID_VOLUME1 || nField == FIELD_ASK_VOLUME1 || IsSideVolumeField(nField);
}

// The types whose cells show a ten-thousandth of the value: 25000 becomes 2.50.
bool IsScaledPriceType(int t) { return t == 2 || t == 3 || t == 4; }

// The counts and volumes a scaled-price symbol shows with two decimals in both rules below.
bool IsScaledCountField(int nField) {
  return nField == FIELD_BID_ORDERS || nField == FIELD_BID_ORDER_VOL ||
         nField == FIELD_ASK_ORDERS || nField == FIELD_ASK_ORDER_VOL ||
         nField == FIELD_LARGE_UP_VOLUME || nField == FIELD_LARGE_DOWN_VOLUME ||
         nField == FIELD_TRADES || nField == FIELD_TRADE_VOL;
}

}  // namespace

std::string FormatText(const char* fmt, ...) {
  char buf[512];
  va_list args;
  va_start(args, fmt);
  // The result is the length the whole text needs, even when the buffer took less of it; a text of
  // 600 characters gives 600 and goes on to the second pass.
  const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, static_cast<size_t>(n));
  // One more than the text, for the terminator that vsnprintf writes; the resize below drops it
  // again.
  std::string out(static_cast<size_t>(n) + 1, '\0');
  // The first pass has used up args, so the list has to be started again.
  va_start(args, fmt);
  std::vsnprintf(out.data(), out.size(), fmt, args);
  va_end(args);
  out.resize(static_cast<size_t>(n));
  return out;
}

// A format from the symbol key library may only hold one double conversion (%[flags][width]
// [.precision]f|e|g), besides "%%". Anything else is not applied.
bool IsOneDoubleFormat(const std::string& fmt) {
  int conversions = 0;
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != '%') continue;
    // A percent sign at the very end starts no conversion, so the format is refused.
    if (++i >= fmt.size()) return false;
    if (fmt[i] == '%') continue;
    while (i < fmt.size() && std::strchr("-+ #0", fmt[i])) ++i;
    while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') ++i;
    if (i < fmt.size() && fmt[i] == '.') {
      ++i;
      while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') ++i;
    }
    // A '*' width, a length letter or a conversion such as 'd' or 's' ends here: each would make
    // printf expect other arguments than the one double it gets.
    if (i >= fmt.size() || !std::strchr("fFeEgG", fmt[i])) return false;
    ++conversions;
  }
  // "%.2f" and "%.2f%%" pass; a text without a conversion or with two of them does not.
  return conversions == 1;
}

// The format must have passed IsOneDoubleFormat, since nothing is checked here and a second
// conversion would read an argument that is not there.
std::string ApplyDoubleFormat(const std::string& fmt, double value) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  char buf[512];
  const int n = std::snprintf(buf, sizeof buf, fmt.c_str(), value);
#pragma GCC diagnostic pop
  if (n < 0) return {};
  // The returned length is that of the uncut text, so it is capped at the 511 characters the
  // buffer can hold.
  return std::string(buf,
                     static_cast<size_t>(n) < sizeof buf ? static_cast<size_t>(n) : sizeof buf - 1);
}

void FormatAmountCjk(double value, std::string& text, BOOL bKeepDecimals) {
  const std::string wan = win::LoadStringText(IDS_UNIT_WAN);
  const std::string yi = win::LoadStringText(IDS_UNIT_YI);
  // Each band picks the decimals that leave about three digits: 12345 shows 1.23, 123456 shows
  // 12.3 and 1234567 shows 123, each followed by the smaller unit. The bands run from large to
  // small, because AtLeast has no upper limit and the first match wins.
  if (AtLeast(value, 1e10)) {
    text = FormatText("%.0f%s", value * 1e-8, yi.c_str());
  } else if (AtLeast(value, 1e9)) {
    text = FormatText("%.1f%s", value * 1e-8, yi.c_str());
  } else if (AtLeast(value, 1e8)) {
    text = FormatText("%.2f%s", value * 1e-8, yi.c_str());
  } else if (AtLeast(value, 1e6)) {
    text = FormatText("%.0f%s", value * 0.0001, wan.c_str());
  } else if (AtLeast(value, 1e5)) {
    text = FormatText("%.1f%s", value * 0.0001, wan.c_str());
  } else if (AtLeast(value, 1e4)) {
    text = FormatText("%.2f%s", value * 0.0001, wan.c_str());
  } else if (bKeepDecimals) {
    // This print has a point in it, so stripping zeros stops there: 100 becomes "100.00", then
    // "100." and at last "100", while 12.5 ends as "12.5".
    text = FormatText("%.2f", value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    while (!text.empty() && text.back() == '.') text.pop_back();
  } else {
    text = FormatText("%.0f", value);
  }
}

void FormatAmountKmbt(double value, std::string& text, BOOL bKeepDecimals) {
  // The letter changes before the decimals do: 1234567 gives "1.23M", 123456789 gives "123M" and
  // 2.5e9 gives "2.50B". As AtLeast compares the size only, negative amounts take the same bands.
  if (AtLeast(value, 1e14)) {
    text = FormatText("%.0fT", value * 1e-12);
  } else if (AtLeast(value, 1e12)) {
    text = FormatText("%.2fT", value * 1e-12);
  } else if (AtLeast(value, 1e11)) {
    text = FormatText("%.0fB", value * 1e-9);
  } else if (AtLeast(value, 1e9)) {
    text = FormatText("%.2fB", value * 1e-9);
  } else if (AtLeast(value, 1e8)) {
    text = FormatText("%.0fM", value * 1e-6);
  } else if (AtLeast(value, 1e6)) {
    text = FormatText("%.2fM", value * 1e-6);
  } else if (AtLeast(value, 1e5)) {
    text = FormatText("%.0fK", value * 0.001);
  } else if (AtLeast(value, 1e4)) {
    const double y = value * 0.001;
    // Whole thousands drop the decimal: 12000 gives "12K", 12500 gives "12.5K".
    text = std::trunc(y) * 1000.0 == value ? FormatText("%.0fK", y) : FormatText("%.1fK", y);
  } else if (bKeepDecimals) {
    text = FormatText("%.2f", value);
  } else {
    text = FormatText("%.f", value);
  }
}

void ParseShortAmount(std::string text, double& number) {
  // Gives back what the text shows, not what it was made from: 1234567 was written as "1.23M" and
  // returns as 1230000. A text without one of the four capital letters keeps its plain number.
  number = LeadingNumber(text);
  if (text.find('K') != std::string::npos) {
    number *= 1000.0;
  } else if (text.find('M') != std::string::npos) {
    number *= 1e6;
  } else if (text.find('B') != std::string::npos) {
    number *= 1e9;
  } else if (text.find('T') != std::string::npos) {
    number *= 1e12;
  }
}

namespace {

// The two quote cell formatters share their rules; the quote windows' one (bQuoteCell) writes
// amounts of types 16 with K and M only, takes fewer decimals only for large positive prices,
// and knows a shorter list of emerging-stock volume fields.
// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void FormatQuoteValueRules(bool bQuoteCell, const std::string& symbolId, int nSymbolType,
                           int nSubType, std::string& text, double value, int nField, int nRefValue,
                           int nScale, double* pNumber, BOOL bAdaptiveDecimals) {
  // On a missing value neither the text nor *pNumber is written. The variant outside the quote
  // cells drops the fraction before comparing, so the mark with a fraction added counts as well.
  if (bQuoteCell ? value == VALUE_MISSING : std::trunc(value) == VALUE_MISSING) return;
  const int scale = UsableScale(nScale);
  const double v = value * scale;
  // Collects the number the text shows, still multiplied by the scale; the end of the function
  // takes the scale out.
  double s = 0.0;

  // Writes a Kmbt text and takes the number it shows.
  auto kmbt = [&](double x) {
    FormatAmountKmbt(x, text, FALSE);
    ParseShortAmount(text, s);
  };
  // The amounts of type 16: K and M only in quote cells.
  auto amount16 = [&](double x) {
    if (!bQuoteCell) {
      kmbt(x);
      return;
    }
    // Amounts beyond a billion stay in millions here: 2.5e9 gives "2500M", where kmbt gives
    // "2.50B".
    FormatAbbreviatedNumber(x, &text, FALSE);
    ParseShortAmount(text, s);
  };

  if (IsScaledPriceType(nSymbolType)) {
    if (v == 0.0) {
      text = "0";
    } else {
      // The small addition lifts a product that binary rounding left just below a half, so it
      // rounds up as its decimal form would. Zero was handled before, so the addition cannot
      // affect it.
      const double y = v * 0.0001 + 1e-8;
      // Tested ahead of the type and of bAdaptiveDecimals, so these fields keep two decimals
      // whatever those say.
      if (IsScaledCountField(nField) || nField == FIELD_UNIT_AMOUNT) {
        text = FormatText("%.2f", y);
      } else if (nSymbolType == 3 || nSymbolType == 4) {
        // Small reference values need the finer text: a tick volume of 12345 shows "1.2345" up to
        // a reference of 120000 and "1.23" above it.
        text = FormatText(nField == FIELD_TICK_VOLUME && nRefValue <= 120000 ? "%.4f" : "%.2f", y);
      } else if (!bAdaptiveDecimals) {
        text = FormatText("%.2f", y);
      } else if (bQuoteCell ? y >= 10.0 : AtLeast(y, 10.0)) {
        text = FormatText("%.0f", y);
      } else if (bQuoteCell ? y >= 0.1 : AtLeast(y, 0.1)) {
        text = FormatText("%.2f", y);
      } else {
        text = FormatText("%.4f", y);
      }
    }
    // Undoes the division by 10000, which puts the shown number back in the unit of v.
    s = LeadingNumber(text) * 10000.0;
  } else if (nSymbolType == SYMBOL_TYPE_EMERGING) {
    if (nField == FIELD_PREV_VOLUME || nField == FIELD_TICK_VOLUME ||
        nField == FIELD_TOTAL_VOLUME) {
      // These three volumes leave the text as the caller had it and report 0 as the number.
      s = 0.0;
    } else if (bQuoteCell ? IsType16PerScaleField(nField) : IsEmgVolumeField(nField)) {
      // The scale divides in this branch, so an empty or zero one gives no quotient and the cell
      // shows dashes.
      if (nScale == 0 || nScale == FIELD_NO_VALUE) {
        text = "--";
      } else {
        const double w = value / nScale;
        CStaticKey key;
        std::string idText;
        // The text of the id is not used; the result tells whether the symbol has one. The format
        // is then asked from the same key object, which is why this call comes first.
        if (key.GetFieldString(symbolId, STATIC_FIELD_ID, idText, 0) == FIELD_NO_VALUE) return;
        const std::string fmt = key.GetEMGStockFormat(nField, w);
        // Without a usable format the function ends here, with both the text and *pNumber left as
        // they were.
        if (fmt.empty() || !IsOneDoubleFormat(fmt)) return;
        // Zero is printed without the symbol's format and so shows as "0", with no decimals.
        text = w == 0.0 ? FormatText("%.0f", w) : ApplyDoubleFormat(fmt, w);
      }
      s = 0.0;
    } else {
      text = IntText(v);
      s = LeadingNumber(text);
    }
  } else if (nSymbolType == 15) {
    if (IsMissing(v)) {
      text = "--";
      s = VALUE_MISSING;
    } else if (IsUnitSubType15(nSubType)) {
      const double y = v * 1e-8;
      if (y == 0.0) {
        text = "0";
      } else {
        // The reference, not the value, sets the decimals: 250000000 shows "2.5000" with a
        // reference of 500000000 and "2.50" with 2000000000, at a scale of 1. The cast makes the
        // product a double, as it could exceed the int range.
        text = FormatText(static_cast<double>(nRefValue) * scale >= 1e9 ? "%.2f" : "%.4f", y);
      }
      s = LeadingNumber(text) * 1e8;
    } else {
      kmbt(v);
    }
  } else if (nSymbolType == 16) {
    if (IsMissing(v)) {
      text = "--";
      s = VALUE_MISSING;
    } else if (nSubType == 1) {
      text = IntText(v);
      s = LeadingNumber(text);
    } else if ((nSubType == 5 || (nSubType >= 501 && nSubType <= 505)) &&
               IsType16PerScaleField(nField)) {
      if (nScale == 0 || nScale == FIELD_NO_VALUE) {
        text = "--";
        s = 0.0;
      } else {
        // v already contains the scale, so the division takes it out: 500 with a scale of 10 is
        // 5000 in v and shows as "500".
        amount16(v / nScale);
      }
    } else {
      amount16(v);
    }
  } else if (nSymbolType == 17) {
    if (IsMissing(v)) {
      text = "--";
      s = VALUE_MISSING;
    } else if (v == 0.0) {
      text = "0";
      s = 0.0;
    } else {
      text = IntText(v);
      s = LeadingNumber(text);
    }
  } else if (nSymbolType == 31 || nSymbolType == 32) {
    if (IsMissing(v)) {
      text = "--";
      s = VALUE_MISSING;
    } else if (v < 0.0) {
      text = "--";
      s = 0.0;
    } else {
      // Shown in whole millions: 12600000 gives "13", and the number handed back becomes 13000000
      // before the scale is taken out.
      text = FormatText("%.0f", v * 1e-6);
      s = LeadingNumber(text) * 1e6;
    }
  } else {
    text = IntText(v);
    s = LeadingNumber(text);
  }

  // The caller gets the shown number in the unit of value: type 15 amounts of 123456 with a scale
  // of 10 show "1.23M", and 1230000 divided by 10 gives 123000. Zero and the missing mark are
  // passed on undivided.
  if (pNumber) {
    // A scale of 0 gives no quotient; the number is kept as shown.
    *pNumber = (s == 0.0 || IsMissing(s) || scale == 0) ? s : s / scale;
  }
}
#pragma GCC diagnostic pop

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void FormatQuoteValueFineRules(bool bQuoteCell, int nSymbolType, int nSubType, std::string& text,
                               double value, int nField, int nRefValue, int nScale) {
  // There is no early return for the missing mark as in FormatQuoteValueRules; types 15, 16, 17,
  // 31 and 32 test for it and write dashes.
  const int scale = UsableScale(nScale);
  const double v = value * scale;
  // Amounts: K and M only in quote cells.
  auto amount = [&](double x) {
    if (bQuoteCell)
      FormatAbbreviatedNumber(x, &text, FALSE);
    else
      FormatAmountKmbt(x, text, FALSE);
  };
  if (IsScaledPriceType(nSymbolType)) {
    if (v == 0.0) {
      text = "0";
      return;
    }
    const double y = v * 0.0001 + 1e-8;
    if (IsScaledCountField(nField)) {
      text = FormatText("%.2f", y);
    } else {
      // The limit for the finest text is 30000 here, not 120000: a tick volume of 12345 shows
      // "1.23450" up to that reference and "1.235" above it. The last digit rounds up thanks to
      // the small addition in y.
      text = FormatText((nSymbolType == 3 || nSymbolType == 4) && nField == FIELD_TICK_VOLUME &&
                                nRefValue <= 30000
                            ? "%.5f"
                            : "%.3f",
                        y);
    }
  } else if (nSymbolType == 15) {
    if (IsMissing(v)) {
      text = "--";
    } else if (IsUnitSubType15(nSubType)) {
      // The zero test comes after the rounding nudge, so a value of 0 prints with full decimals
      // and only the one that the nudge cancels shows the short zero.
      const double y = v * 1e-8 + 1e-8;
      if (y == 0.0) {
        text = "0.0";
      } else {
        text = FormatText(static_cast<double>(nRefValue) * scale >= 1e9 ? "%.3f" : "%.4f", y);
      }
    } else {
      amount(v);
    }
  } else if (nSymbolType == 16) {
    if (IsMissing(v)) {
      text = "--";
    } else if (nSubType == 1) {
      // One decimal is kept here, where FormatQuoteValueRules cuts the same subtype to a whole
      // number: 12.34 shows "12.3" and not "12".
      text = FormatText("%.1f", v);
    } else {
      amount(v);
    }
  } else if (nSymbolType == 17) {
    if (IsMissing(v)) {
      text = "--";
    } else if (v == 0.0) {
      text = "0";
    } else {
      text = FormatText("%.1f", v);
    }
  } else if (nSymbolType == 31 || nSymbolType == 32) {
    text = (IsMissing(v) || v < 0.0) ? "--" : FormatText("%.0f", v * 1e-6);
  } else {
    text = FormatText("%.1f", v);
  }
}
#pragma GCC diagnostic pop

}  // namespace

void FormatQuoteValue(std::string symbolId, int nSymbolType, int nSubType, std::string& text,
                      double value, int nField, int nRefValue, int nScale, double* pNumber,
                      BOOL bAdaptiveDecimals) {
  // The symbol id matters only for the volume fields of emerging stocks, whose format is looked up
  // by symbol.
  FormatQuoteValueRules(false, symbolId, nSymbolType, nSubType, text, value, nField, nRefValue,
                        nScale, pNumber, bAdaptiveDecimals);
}

void FormatQuoteValueFine(std::string symbolId, int nSymbolType, int nSubType, std::string& text,
                          double value, int nField, int nRefValue, int nScale) {
  (void)symbolId;
  FormatQuoteValueFineRules(false, nSymbolType, nSubType, text, value, nField, nRefValue, nScale);
}

void FormatFieldNumber(std::string symbolId, int nSymbolType, int nSubType, std::string* pText,
                       double value, int nField, int nRefValue, int nScale, double* pNumber,
                       BOOL bAdaptive) {
  // With no text to write the number is not computed either, so *pNumber stays as it was.
  if (!pText) return;
  FormatQuoteValueRules(true, symbolId, nSymbolType, nSubType, *pText, value, nField, nRefValue,
                        nScale, pNumber, bAdaptive);
}

void FormatFieldNumberFine(std::string symbolId, int nSymbolType, int nSubType, std::string* pText,
                           double value, int nField, int nRefValue, int nScale) {
  (void)symbolId;
  if (!pText) return;
  FormatQuoteValueFineRules(true, nSymbolType, nSubType, *pText, value, nField, nRefValue, nScale);
}

void FormatAbbreviatedNumber(double value, std::string* pText, BOOL bKeepDecimals) {
  if (!pText) return;
  std::string& text = *pText;
  // The bands match those of FormatAmountKmbt up to 1e8. From there on it stays with M, so
  // 123456789 gives "123M" and a trillion gives "1000000M".
  if (AtLeast(value, 1e8)) {
    text = FormatText("%.0fM", value * 1e-6);
  } else if (AtLeast(value, 1e6)) {
    text = FormatText("%.2fM", value * 1e-6);
  } else if (AtLeast(value, 1e5)) {
    text = FormatText("%.0fK", value * 0.001);
  } else if (AtLeast(value, 1e4)) {
    const double k = value * 0.001;
    text = std::trunc(k) * 1000.0 == value ? FormatText("%.0fK", k) : FormatText("%.1fK", k);
  } else if (bKeepDecimals) {
    text = FormatText("%.2f", value);
  } else {
    text = FormatText("%.f", value);
  }
}

void FormatAxisNumber(double value, double step, std::string& text, const int* pDecimals,
                      const double* pHigh, const double* pLow, BOOL bExtraDecimal, BOOL bNoUnits) {
  // A bound that is not given counts as 2147483648, ten digits, which permits both units. Both
  // bounds lose their sign, so no minus is counted as a digit.
  const double high = pHigh ? std::fabs(*pHigh) : 2147483648.0;
  const double low = pLow ? std::fabs(*pLow) : 2147483648.0;
  const size_t digits = FormatText("%.f", high > low ? high : low).size();
  // Zero carries neither unit nor decimals, whatever the rest of the axis shows.
  if (value == 0.0) {
    text = FormatText("%.0f", value);
    return;
  }
  const char* unit = "";
  if (!bNoUnits) {
    // The larger bound must have seven digits and the step must be at least one whole million,
    // since smaller steps would give neighbouring labels the same text. With a bound of 5000000
    // and a step of 500000 the test fails and K is used: 1500000 shows "1500K". A step of 0 gets
    // no letter.
    if (digits >= 7 && std::trunc(step * 1e-6) > 0) {
      value *= 1e-6;
      unit = "M";
    } else if (digits >= 5 && std::trunc(step * 0.001) > 0) {
      value *= 0.001;
      unit = "K";
    }
  }
  // The decimals do not follow from the step; without pDecimals and the extra one, labels are
  // whole numbers.
  const int decimals = (pDecimals ? *pDecimals : 0) + (bExtraDecimal ? 1 : 0);
  text = Fixed(value, decimals) + unit;
}

int CountDecimals(std::string text) {
  // Works on its own copy, so the caller's text is not trimmed. "1.2500" counts 2, "3.00" counts
  // 0.
  TrimTrailingZeros(text);
  const size_t dot = text.find('.');
  // A text that begins with the dot, such as ".5", counts as having no decimals.
  if (dot == std::string::npos || dot == 0) return 0;
  return static_cast<int>(text.size() - dot - 1);
}

void TrimTrailingZeros(std::string& text) {
  const size_t dot = text.find('.');
  // Whole numbers must stay as they are, or "100" would lose its zeros.
  if (dot == std::string::npos) return;
  while (text.size() >= 2 && text.size() - 1 > dot && text.back() == '0') text.pop_back();
  // "3.00" has become "3." by now and ends as "3".
  if (!text.empty() && text.back() == '.') text.pop_back();
}

void TruncateDecimals(std::string& text, int nDecimals) {
  const size_t k = text.find('K');
  const size_t m = text.find('M');
  // A text with a unit letter after its first character is left alone, because a cut at the dot
  // would take the letter along.
  if ((k != std::string::npos && k > 0) || (m != std::string::npos && m > 0)) return;
  const size_t dot = text.find('.');
  if (dot == std::string::npos || dot == 0) return;
  if (nDecimals > 0) {
    // Padding lets short fractions fill up: "1.5" with 3 decimals becomes "1.50000" and is cut to
    // "1.500". The cut does not round, so "1.999" with 2 gives "1.99". The four zeros limit how
    // far a text can grow.
    text += "0000";
    text.resize(std::min(text.size(), dot + static_cast<size_t>(nDecimals) + 1));
  } else {
    text.resize(dot);
  }
}

void FormatScaledAxisLabel(const CStockAttr* pAttr, double value, double divisor,
                           const double* pStep, const double* pHigh, const double* pLow,
                           std::string& text, BOOL bExtraDecimal, BOOL bNoUnits) {
  (void)pAttr;
  (void)pLow;
  // The divisor must not be 0; FormatAxisLabel passes 1, 10000 or 1e8.
  const double v = value / divisor;
  if (pStep) {
    const double s = *pStep / divisor;
    std::string stepText = FormatText("%f", s);
    TrimTrailingZeros(stepText);
    // The step sets the decimals, so the labels of one axis share them: a step of 2500 over 10000
    // is 0.25 and gives 2, and the value 12500 then shows "1.25".
    const int d = CountDecimals(stepText) + (bExtraDecimal ? 1 : 0);
    if (divisor > 1.0) {
      if (d > 0) {
        text = FormatText("%f", v);
        TruncateDecimals(text, d);
      } else {
        text = FormatText("%.0f", v);
      }
    } else {
      // A bound that is not given is passed on as 0, so it does not get the ten digits
      // FormatAxisNumber assumes for a null one.
      const double high = pHigh ? *pHigh : 0.0;
      const double low = 0.0;
      FormatAxisNumber(v, s, text, nullptr, &high, &low, bExtraDecimal, bNoUnits);
    }
    return;
  }
  text = FormatText("%f", v);
  TrimTrailingZeros(text);
  const size_t dot = text.find('.');
  // Without a step, whole numbers show plain and others with two decimals: 3 gives "3", 1.5 gives
  // "1.50".
  if (dot != std::string::npos && dot > 0) text = FormatText("%.2f", v + 1e-8);
}

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void FormatAxisLabel(const CStockAttr* pAttr, double value, const double* pHigh, const double* pLow,
                     const double* pStep, std::string& text, BOOL bExtraDecimal, BOOL bNoUnits) {
  if (!pAttr) return;
  // Absent values become 0 and are handed on by address, so FormatAxisNumber does not apply its
  // own default for the bounds, and a step of 0 keeps its unit letters off.
  const double step = pStep ? *pStep : 0.0;
  const double high = pHigh ? *pHigh : 0.0;
  const double low = pLow ? *pLow : 0.0;
  const int type = pAttr->GetSymbolType();
  const int sub = pAttr->GetSubType();

  if (type == SYMBOL_TYPE_EMERGING) {
    std::string fmt;
    FormatNumberWithFormat(fmt, pAttr, 51, value);
    if (value == 0.0) {
      text = "0";
    } else {
      // What the call left in fmt is used as a printf format, so it is checked first; anything
      // else falls back to a whole number.
      text = IsOneDoubleFormat(fmt) ? ApplyDoubleFormat(fmt, value) : FormatText("%.0f", value);
    }
    return;
  }
  if (type == 2 || type == 3 || type == 4 || type == 11 || type == 17) {
    // For type 17 the divisor is 1, which changes no value but takes the path through the step.
    // For the others a high of 250000 divides by 10000: 150000 with a step of 50000 shows "15".
    // GetSymbolTypeTextByValue changes the unit text of types 2, 3, 4 and 11 at the same 10000.
    const double threshold = type == 17 ? 1.0 : 10000.0;
    if (high >= threshold) {
      FormatScaledAxisLabel(pAttr, value, threshold, pStep, pHigh, pLow, text, bExtraDecimal,
                            bNoUnits);
    } else if (type == 17 && sub == 1) {
      FormatScaledAxisLabel(pAttr, value, 10000.0, pStep, nullptr, nullptr, text, bExtraDecimal,
                            bNoUnits);
    } else {
      FormatAxisNumber(value, step, text, nullptr, &high, &low, bExtraDecimal, bNoUnits);
    }
    return;
  }
  if (type == 15 && IsUnitSubType15(sub)) {
    // A high of exactly 1e8 still divides by 10000; the larger divisor starts above it.
    const double divisor = high > 1e8 ? 1e8 : 10000.0;
    FormatScaledAxisLabel(pAttr, value, divisor, pStep, nullptr, nullptr, text, bExtraDecimal,
                          bNoUnits);
    return;
  }
  if (type == 15 || type == 16) {
    // The caller's bNoUnits is not passed on: K and M stay allowed for these amounts.
    FormatAxisNumber(value, step, text, nullptr, &high, &low, bExtraDecimal, FALSE);
    return;
  }
  FormatAxisNumber(value, step, text, nullptr, &high, &low, bExtraDecimal, bNoUnits);
}
#pragma GCC diagnostic pop

namespace {

// Chart axis labels and the quote windows' indicator values differ only in the letters of the
// amounts of types 15 and 16 (K and M only for the latter).
void FormatScaledLabel(bool bQuoteCell, const CStockAttr* pAttr, double value, double high,
                       int nScale, std::string& text) {
  if (!pAttr) return;
  // Both are scaled alike, since the choice of divisor in FormatAxisLabel compares the high with
  // fixed limits.
  value *= nScale;
  high *= nScale;
  const int type = pAttr->GetSymbolType();
  const int sub = pAttr->GetSubType();
  const bool axis = (type == 15 && IsUnitSubType15(sub)) || (type == 16 && sub == 1) ||
                    (type != 15 && type != 16);
  if (axis) {
    // No step is given, so FormatAxisNumber adds no unit letter and FormatScaledAxisLabel takes
    // its form without a step.
    FormatAxisLabel(pAttr, value, &high, nullptr, nullptr, text, FALSE, FALSE);
  } else if (bQuoteCell) {
    FormatAbbreviatedNumber(value, &text, FALSE);
  } else {
    FormatAmountKmbt(value, text, FALSE);
  }
}

}  // namespace

void FormatChartAxisLabel(const CStockAttr* pAttr, double value, double high, int nScale,
                          std::string& text) {
  FormatScaledLabel(false, pAttr, value, high, nScale, text);
}

void FormatIndicatorValueScaled(const CStockAttr* pAttr, double value, double reference, int nScale,
                                std::string* pText) {
  if (!pText) return;
  FormatScaledLabel(true, pAttr, value, reference, nScale, *pText);
}

void SplitString(const std::string& text, std::vector<std::string>* pOut, char sep) {
  if (!pOut) return;
  *pOut = win::Split(text, sep, win::SplitEmpty::DropLast);
}

void SplitToUIntArray(const std::string& text, std::vector<UINT>* pOut, char sep) {
  if (!pOut) return;
  // Old entries go first. A piece that is no number still adds an entry of 0, so the count follows
  // the pieces, and "-1" wraps to the largest UINT.
  pOut->clear();
  for (const std::string& piece : win::Split(text, sep, win::SplitEmpty::DropLast))
    pOut->push_back(static_cast<UINT>(std::atoi(piece.c_str())));
}

// Both parts go in as they stand, so body has to bring its own body element if the page is to have
// one.
void BuildHtmlPage(const std::string& head, const std::string& body, std::string* pOut) {
  if (!pOut) return;
  *pOut = "<html><head>" + head + "</head>" + body + "</html>";
}

int ReplaceText(std::string* pText, const std::string& oldText, const std::string& newText) {
  // An empty search text would be found at every position, and the loop would not end.
  if (!pText || oldText.empty()) return 0;
  int count = 0;
  // The search goes on behind the inserted text. DoubleAmpersands depends on this: its replacement
  // contains the text searched for, and "a&b" must become "a&&b" once.
  for (size_t pos = pText->find(oldText); pos != std::string::npos;
       pos = pText->find(oldText, pos + newText.size())) {
    pText->replace(pos, oldText.size(), newText);
    ++count;
  }
  return count;
}

// Windows captions take a single ampersand as the mark of a shortcut letter and show a doubled one
// as a plain character.
std::string DoubleAmpersands(std::string text) {
  ReplaceText(&text, "&", "&&");
  return text;
}

std::string CopyString(std::string text) { return text; }

namespace {

// The symbol's id, its name and the name's alternatives (155 and 156 are the English and the
// full name).
constexpr int kNameFields[] = {FIELD_SYMBOL_ID,  FIELD_SYMBOL_NAME,        FIELD_RANK_TIME,
                               FIELD_RANK_VALUE, FIELD_ENGLISH_SHORT_NAME, FIELD_SHORT_NAME};
// The other texts a cell cuts rather than shows in the digit font.
constexpr int kTruncatableTextFields[] = {
    FIELD_CURRENCY, FIELD_TEXT,     FIELD_TEXT_B,         FIELD_ENTITLED_TEXT_A, FIELD_ENTITLED_TEXT_B,
    FIELD_CALL_PUT, FIELD_UNDERLYING, FIELD_SIM_MATCH_TEXT};

bool IsFieldIn(int nField, const int* first, const int* last) {
  return std::find(first, last, nField) != last;
}

}  // namespace

BOOL IsTruncatableField(int nField) {
  // Name fields are included, so a field added to kNameFields becomes truncatable without a second
  // entry.
  return IsNameField(nField) || IsFieldIn(nField, std::begin(kTruncatableTextFields),
                                          std::end(kTruncatableTextFields));
}

BOOL IsNameField(int nField) {
  return IsFieldIn(nField, std::begin(kNameFields), std::end(kNameFields));
}

int GetPriceScale(const CStockKey* pKey) {
  // The no-value mark works as a scale of 1 in the cell formatters, through UsableScale.
  if (!pKey) return FIELD_NO_VALUE;
  const int type = pKey->GetSymbolType();
  // Fixed for these types, without asking for the lot size. It matches the 0.0001 that the cells
  // of types 2, 3 and 4 apply.
  if (type == 2 || type == 3 || type == 4 || type == 11) return 10000;
  return pKey->GetField(FIELD_LOT_SIZE);
}

void GetSymbolTypeText(const CStockAttr* pAttr, std::string& text) {
  // Cleared before any test, so a null symbol or a type without a unit gives an empty text.
  text.clear();
  if (!pAttr) return;
  const int sub = pAttr->GetSubType();
  switch (pAttr->GetSymbolType()) {
    case 1:
      text = win::LoadStringText(IDS_41059);
      break;
    case 2:
    case 3:
    case 4:
      text = win::LoadStringText(IDS_41062);
      break;
    case 6:
    case 9:
    case 13:
      text = win::LoadStringText(IDS_41061);
      break;
    case 11:
      text = win::LoadStringText(IDS_41167);
      break;
    case SYMBOL_TYPE_EMERGING:
      GetEMGTitleUnit(text, pAttr);
      break;
    case 15:
      if (IsUnitSubType15(sub)) text = win::LoadStringText(IDS_41062);
      break;
    case 16:
      if (sub == 1) text = win::LoadStringText(IDS_41170);
      break;
    default:
      break;
  }
}

// Goes with labels whose divisor depends on the size of the value, so types 2, 3, 4 and 11 choose
// between two unit texts, where GetSymbolTypeText has one fixed text for each type.
void GetSymbolTypeTextByValue(const CStockAttr* pAttr, double value, std::string& text) {
  text.clear();
  if (!pAttr) return;
  const int sub = pAttr->GetSubType();
  switch (pAttr->GetSymbolType()) {
    case 1:
      text = win::LoadStringText(IDS_41059);
      break;
    case 2:
    case 3:
    case 4:
    case 11:
      // The value 10000 itself already takes IDS_41062; for type 15 below it still takes
      // IDS_41167, and only subtypes 1 and 2 have a text.
      text = win::LoadStringText(value >= 10000 ? IDS_41062 : IDS_41167);
      break;
    case 6:
    case 9:
    case 10:
    case 13:
      text = win::LoadStringText(IDS_41061);
      break;
    case SYMBOL_TYPE_EMERGING:
      GetEMGTitleUnit(text, pAttr);
      break;
    case 15:
      if (sub == 1 || sub == 2) text = win::LoadStringText(value > 10000 ? IDS_41062 : IDS_41167);
      break;
    case 16:
      if (sub == 1) text = win::LoadStringText(IDS_41170);
      break;
    default:
      break;
  }
}

// Fills a printf-like format without variable arguments: each %d takes the next of ints, each %s
// the next of texts, and each %f the same number. A format that asks for more than it is given
// gets 0 or nothing, so no argument is read past the end.
std::string FormatResourceText(const std::string& fmt, std::initializer_list<int> ints,
                               std::initializer_list<std::string> texts, double number) {
  std::string out;
  auto nextInt = ints.begin();
  auto nextText = texts.begin();
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != '%') {
      out += fmt[i];
      continue;
    }
    if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    size_t j = i + 1;
    const bool zero = j < fmt.size() && fmt[j] == '0';
    if (zero) ++j;
    int width = 0;
    // Reading stops once the width has reached 100, so three digits are the most it takes.
    // "%1234d" is then no known conversion and is copied as it stands.
    while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9' && width < 100)
      width = width * 10 + (fmt[j++] - '0');
    // Stays -1 when no precision is written, which later means six decimals; a dot without digits
    // means 0.
    int precision = -1;
    if (j < fmt.size() && fmt[j] == '.') {
      precision = 0;
      ++j;
      while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9' && precision < 20)
        precision = precision * 10 + (fmt[j++] - '0');
    }
    char buf[128];
    if (j < fmt.size() && fmt[j] == 'd') {
      const int v = nextInt != ints.end() ? *nextInt++ : 0;
      // The width is passed as an argument: "%02d" with 5 gives "05". A result longer than the
      // buffer is cut to 127 characters.
      std::snprintf(buf, sizeof buf, zero ? "%0*d" : "%*d", width, v);
      out += buf;
    } else if (j < fmt.size() && fmt[j] == 's') {
      // A width or precision on %s is read but not applied; the text goes in whole, without
      // passing through buf.
      if (nextText != texts.end()) out += *nextText++;
    } else if (j < fmt.size() && fmt[j] == 'f') {
      std::snprintf(buf, sizeof buf, "%*.*f", width, precision < 0 ? 6 : precision, number);
      out += buf;
    } else {
      // Unknown conversions stay visible: "%5x" is copied unchanged. At the end of the format
      // append takes just the characters that are left.
      out.append(fmt, i, j - i + 1);
    }
    // Lands on the conversion letter, and the loop's own step then moves past it.
    i = j;
  }
  return out;
}
