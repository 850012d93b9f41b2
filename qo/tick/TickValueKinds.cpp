/*
 * Decides how an indicator's number is written, then writes it. AxisKind and CursorKind turn an
 * indicator id and symbol type into a TickValueKind, which carries a kind number and perhaps a
 * format text. FormatAxisValue and FormatCursorValue switch on that kind and ask the key for
 * symbol-dependent texts. Unit and name texts are looked up separately by id. Nothing is kept
 * between calls, but the kind should be made for the key's own symbol type, because the type is
 * consulted in both steps.
 */
#include "qo/tick/TickValueKinds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "feed/Fields.h"
#include "qo/base/ValueFormat.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"

namespace {

// Format texts of the values and their units.
enum : UINT {
  kTvFormatA = 39151,
  kTvFormatB = 39152,
  kTvFormatFlow = 39154,
  kTvCursorFormatA = 39161,
  kTvCursorFormatB = 39162,
  kTvUnitTenThousand = 39164,
  kTvUnitType11 = 39165,
  kTvUnitShares = 39166,
  kTvUnitLots = 39167,
  kTvUnitContracts = 39168,
  kTvUnitAmount = 39169,
  kTvUnitContractAmount = 39170,
  kTvUnitCount = 39171,
  kTvUnitPercent = 39172,
};

// Names of ids 1 to 68 follow one base; ids 69 to 76 have these.
constexpr UINT kTvNameBase = 43300;
constexpr int kTvNameBaseLast = 68;
// Position is the id minus 69, so the order matters; an entry added at the end extends the range
// GetIndicatorName accepts.
constexpr UINT kTvLaterNames[] = {43724, 43725, 43726, 43369, 43727, 43730, 43731, 43732};

bool TvIn(int id, std::initializer_list<int> ids) {
  for (int i : ids)
    if (i == id) return true;
  return false;
}

// Values of these symbol types are shown in ten-thousands: FormatScaled and FormatWithUnit
// multiply them by 0.0001.
bool TvDerivative(int type) { return type >= 2 && type <= 4; }

// The kinds both tables share; the two tables differ in the format ids and a few rows.
struct TvFormats {
  UINT a;  // 39151 or 39161
  UINT b;  // 39152 or 39162
};

// Ids 1, 7 and 36 (volumes) and the rows without a format: FALSE when the id is none of them.
bool TvCommonKind(int id, int type, bool volumeAsShort, TickValueKind* out) {
  if (id == 1 || id == 7) {
    // The flag lets ids 1 and 7 share the volume kind yet stay distinguishable: FormatCursorValue
    // gives them a unit even when bYValue is false.
    out->flag = TRUE;
    id = 36;
  }
  if (id == 36) {
    // Kind 2 is the abbreviated form and kind 3 the full number; types outside the list get the
    // full number even when the short form is asked for.
    out->kind = volumeAsShort && TvIn(type, {1, 6, 9, 11, 12, 13}) ? 2 : 3;
    return true;
  }
  if (TvIn(id, {11, 19, 25, 29, 34}))
    out->kind = 4;
  else if (TvIn(id, {37, 63}))
    out->kind = 7;
  else if (TvIn(id, {44, 62}))
    out->kind = 8;
  else if (TvIn(id, {51, 52, 53, 54, 58, 59}))
    out->kind = 5;
  else if (TvIn(id, {55, 56, 60, 61}))
    out->kind = 6;
  else if (id == 57)
    out->kind = 9;
  else
    return false;
  return true;
}

// A format of 0 means none was chosen. A loaded text turns the kind into 10, plain formatting,
// except for kind 1, which must survive because it also scales by symbol type. A text that loads
// empty leaves the kind as it was.
void TvFinish(TickValueKind* out, UINT format) {
  if (format) out->format = win::LoadStringText(format);
  if (!out->format.empty() && out->kind != 1) out->kind = 10;
}

const int kTvScaledIds[] = {5, 13, 15, 16, 23, 27, 38, 40, 41, 45, 49, 73};

bool TvScaledId(int id) {
  return std::find(std::begin(kTvScaledIds), std::end(kTvScaledIds), id) != std::end(kTvScaledIds);
}

// The one conversion of a format text: a floating one, flags, width and precision before it;
// "%%" is a plain percent sign.
bool TvOneFloatConversion(const std::string& format) {
  int conversions = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (i + 1 < format.size() && format[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < format.size() && std::strchr("-+ #0123456789.", format[j])) ++j;
    if (j >= format.size() || !std::strchr("fFeEgG", format[j])) return false;
    ++conversions;
    // Resumes after the conversion letter, so its flags and digits are not scanned again.
    i = j;
  }
  return conversions == 1;
}

// Rounds toward zero, so -3.7 becomes -3 and not -4.
double TvTrunc(double v) { return std::trunc(v); }

}  // namespace

namespace tick_value {

TickValueKind AxisKind(int nId, int nSymbolType, BOOL bPercent, BOOL bSkipPercent) {
  TickValueKind out;
  UINT format = 0;
  // Percent display overrides the id's own kind unless the caller opts out.
  if (bPercent && !bSkipPercent) {
    format = kTvFormatB;
  } else if (TvCommonKind(nId, nSymbolType, true, &out)) {
  } else if (TvIn(nId, {3, 17, 42, 47, 64})) {
    format = kTvFormatA;
  } else if (TvScaledId(nId)) {
    format = TvDerivative(nSymbolType) ? kTvFormatA : kTvFormatB;
    out.kind = 1;
  } else if (TvIn(nId, {9, 21, 22, 31, 33})) {
    format = kTvFormatB;
  }
  TvFinish(&out, format);
  return out;
}

// Parallels AxisKind but differs in a few rows: id 64 becomes kind 6 instead of a plain format,
// ids 21 and 22 have no row, and bAlternate turns off the abbreviated volumes. An id in no row
// keeps the default kind.
TickValueKind CursorKind(int nId, int nSymbolType, BOOL bPercent, BOOL bAlternate) {
  TickValueKind out;
  UINT format = 0;
  if (bPercent) {
    format = bAlternate ? kTvFormatA : kTvCursorFormatB;
  } else if (nId == 64) {
    out.kind = 6;
  } else if (TvCommonKind(nId, nSymbolType, !bAlternate, &out)) {
  } else if (TvIn(nId, {3, 17, 42, 47})) {
    format = kTvCursorFormatA;
  } else if (TvScaledId(nId)) {
    format = TvDerivative(nSymbolType) ? kTvCursorFormatA : kTvCursorFormatB;
    out.kind = 1;
  } else if (TvIn(nId, {9, 31, 33})) {
    format = kTvCursorFormatB;
  }
  TvFinish(&out, format);
  return out;
}

std::string GetValueUnitFormat(int nId) {
  return win::LoadStringText(nId == 36 ? kTvFormatFlow : kTvFormatA);
}

std::string GetValueUnitText(int nId, int nSymbolType, BOOL bPercent, BOOL bSkipPercent) {
  UINT id = 0;
  if (bPercent && !bSkipPercent) {
    // Types 21 and 22 get no unit in percent display; they do not fall back to the unit of the id.
    if (nSymbolType != 21 && nSymbolType != 22) id = kTvUnitPercent;
  } else if (TvIn(nId, {55, 56, 60, 61})) {
    id = kTvUnitPercent;
  } else if (TvIn(nId, {42, 47})) {
    id = kTvUnitLots;
  } else if (TvIn(nId, {16, 41, 45})) {
    id = TvDerivative(nSymbolType) ? UINT{kTvUnitContractAmount} : UINT{kTvUnitAmount};
  } else if (TvIn(nId, {9, 31, 33})) {
    id = kTvUnitCount;
  } else if (nId == 36) {
    id = kTvUnitTenThousand;
  } else if (TvIn(nId, {3, 17})) {
    id = kTvUnitShares;
  } else if (TvIn(nId, {1, 5, 7, 13, 15, 23, 27, 38, 40, 49, 73})) {
    if (TvDerivative(nSymbolType))
      id = kTvUnitContracts;
    else if (nSymbolType == 6 || nSymbolType == 9)
      id = kTvUnitLots;
    else
      id = kTvUnitShares;
  }
  // An id left at 0 yields an empty text, not a failed load.
  return id ? win::LoadStringText(id) : std::string();
}

// Ids 1 to 68 map to 43301 to 43368. Id 70 takes table index 70 - 68 - 1 = 1, which is 43725, and
// id 76 the last entry. For other ids the name is cleared and FALSE returned.
BOOL GetIndicatorName(int nId, std::string* pName) {
  pName->clear();
  UINT id = 0;
  if (nId >= 1 && nId <= kTvNameBaseLast)
    id = kTvNameBase + static_cast<UINT>(nId);
  else if (nId > kTvNameBaseLast &&
           nId <= kTvNameBaseLast + static_cast<int>(std::size(kTvLaterNames)))
    id = kTvLaterNames[nId - kTvNameBaseLast - 1];
  if (!id) return FALSE;
  *pName = win::LoadStringText(id);
  return TRUE;
}

std::string ApplyFormat(const std::string& format, double value) {
  char text[128];
  // The format is a resource text; anything but one floating conversion would read garbage.
  if (!TvOneFloatConversion(format) || format.size() > 32) {
    std::snprintf(text, sizeof text, "%.2f", value);
  } else {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(text, sizeof text, format.c_str(), value);
#pragma GCC diagnostic pop
  }
  return text;
}

// pShown receives the number as printed, read back from the text, so it includes the rounding.
// With type 2 and "%.2f", 123456 prints as "12.35" and is reported as 123500.
void FormatScaled(double value, int nSymbolType, std::string* pOut, const std::string& format,
                  double* pShown) {
  if (TvDerivative(nSymbolType)) {
    *pOut = ApplyFormat(format, value * 0.0001);
    if (pShown) *pShown = std::atof(pOut->c_str()) * 10000;
  } else {
    *pOut = ApplyFormat(format, value);
    if (pShown) *pShown = std::atof(pOut->c_str());
  }
}

// Only the first two branches set pUnit, so a caller must clear it beforehand, as
// FormatCursorValue does. It may be null, as may pShown.
void FormatWithUnit(double value, int nSymbolType, std::string* pOut, std::string* pUnit,
                    BOOL bAlternate, double* pShown) {
  if (TvDerivative(nSymbolType) || nSymbolType == 15) {
    *pOut = ApplyFormat(win::LoadStringText(bAlternate ? kTvCursorFormatA : kTvFormatA),
                        value * 0.0001);
    if (pUnit) *pUnit = win::LoadStringText(kTvUnitTenThousand);
    if (pShown) *pShown = std::atof(pOut->c_str()) * 10000;
  } else if (nSymbolType == 11) {
    *pOut = ApplyFormat(win::LoadStringText(bAlternate ? kTvCursorFormatB : kTvFormatB), value);
    if (pUnit) *pUnit = win::LoadStringText(kTvUnitType11);
    if (pShown) *pShown = std::atof(pOut->c_str());
  } else {
    // Other symbols show the volume as it stands: a label without a text would leave a grid
    // line unnamed.
    *pOut = ApplyFormat("%.0f", value);
    // Reports the value itself, not the rounded text, unlike the branches above.
    if (pShown) *pShown = value;
  }
}

// On FALSE the text is empty and pShown is left unwritten. Otherwise pShown gets the value the
// label stands for, which can differ from the input after rounding.
BOOL FormatAxisValue(const TickValueKind& kind, CStockKey* pKey, double value, BOOL bMaximum,
                     std::string* pOut, double* pShown) {
  pOut->clear();
  if (!pKey || kind.kind < 1 || kind.kind > 10) return FALSE;
  const int type = pKey->GetSymbolType();
  double shown = value;
  bool reported = true;
  switch (kind.kind) {
    case 1:
      FormatScaled(value, type, pOut, kind.format, &shown);
      break;
    case 2:
      // The short text is parsed back, so the reported value follows the abbreviated label.
      FormatAbbreviatedNumber(value, pOut, FALSE);
      ParseShortAmount(*pOut, shown);
      break;
    case 3: {
      std::string id;
      pKey->GetID(id);
      FormatFieldNumber(id, type, pKey->GetSubType(), pOut, TvTrunc(value), FIELD_TICK_VOLUME,
                        pKey->GetField(FIELD_PREV_VOLUME), pKey->GetField(FIELD_LOT_SIZE), &shown,
                        FALSE);
      break;
    }
    case 4:
      FormatWithUnit(value, type, pOut, nullptr, FALSE, &shown);
      break;
    case 7:
      shown = pKey->GetBaseDifString(static_cast<int32_t>(TvTrunc(value)), *pOut);
      break;
    case 8:
      shown = pKey->GetInnerValueString(static_cast<int32_t>(TvTrunc(value)), *pOut);
      break;
    case 9:
      // The maximum is written as a price, other grid values as a theory price, and the maximum
      // reports its input unchanged.
      if (bMaximum) {
        pKey->GetPriceString(static_cast<int32_t>(TvTrunc(value)), *pOut);
        reported = false;
      } else {
        shown = pKey->GetTheoryPriceString(static_cast<int32_t>(TvTrunc(value)), *pOut);
      }
      break;
    case 10:
      *pOut = ApplyFormat(kind.format, value);
      reported = false;
      break;
    case 5:
    case 6: {
      // Away from 0, so a zero grid value reads like its neighbours.
      const double moved = value >= 0 ? value + 0.0001 : value - 0.0001;
      shown = pKey->GetOPTVolatilityString(moved, *pOut, kind.kind == 6);
      break;
    }
    default:
      return FALSE;
  }
  if (pShown) *pShown = reported ? shown : value;
  return TRUE;
}

// Both outputs are cleared first, so a kind that sets no unit returns an empty one, and on FALSE
// both are empty.
BOOL FormatCursorValue(const TickValueKind& kind, CStockKey* pKey, double value, BOOL bYValue,
                       std::string* pOut, std::string* pUnit) {
  pOut->clear();
  pUnit->clear();
  if (!pKey || kind.kind < 1 || kind.kind > 10) return FALSE;
  const int type = pKey->GetSymbolType();
  const int32_t whole = static_cast<int32_t>(TvTrunc(value));
  int k = kind.kind;
  // Abbreviation is kept for Y values; elsewhere the same volume is written in full.
  if (k == 2 && !bYValue) k = 3;
  switch (k) {
    case 1:
      FormatScaled(value, type, pOut, kind.format, nullptr);
      break;
    case 4:
      FormatWithUnit(value, type, pOut, pUnit, bYValue, nullptr);
      break;
    case 2: {
      // Handled apart, since the fallback below could otherwise show zero as "0.0".
      if (value == 0) {
        *pOut = "0";
        break;
      }
      std::string text;
      FormatAbbreviatedNumber(value, &text, TRUE);
      *pOut = text.find_first_of("KM") != std::string::npos ? text : ApplyFormat("%.1f", value);
      break;
    }
    case 3: {
      // Type 12 skips the quote formatting and prints the truncated integer, so 12.9 reads "12".
      if (type == 12) {
        *pOut = std::to_string(whole);
      } else {
        std::string id;
        pKey->GetID(id);
        FormatQuoteValue(id, type, pKey->GetSubType(), *pOut, value, FIELD_TICK_VOLUME,
                         pKey->GetField(FIELD_PREV_VOLUME), pKey->GetField(FIELD_LOT_SIZE), nullptr,
                         FALSE);
      }
      if (bYValue || kind.flag) GetSymbolTypeText(pKey, *pUnit);
      break;
    }
    case 7:
      pKey->GetBaseDifString(whole, *pOut);
      break;
    case 8:
      pKey->GetInnerValueString(whole, *pOut);
      break;
    case 9:
      pKey->GetTheoryPriceString(whole, *pOut, bYValue ? 2 : 0);
      break;
    case 10:
      *pOut = ApplyFormat(kind.format, value);
      break;
    case 5:
    case 6:
      // A Y value keeps its fraction; any other is cut to a whole number first. Kinds 5 and 6
      // differ just in the last argument.
      pKey->GetOPTVolatilityString(bYValue ? value : whole, *pOut, k == 6);
      break;
    default:
      return FALSE;
  }
  return TRUE;
}

}  // namespace tick_value
