/*
 * Holds the tables and the arithmetic behind the odd-lot quote cells, without touching a window or
 * a device context. A field id is looked up for its label string and its value style; the style's
 * kind then tells the drawing code which of the colour rules here to ask. The rules share no state
 * and read INT32_MIN as a missing number. The share texts and the column fitting serve the middle
 * row and the best-five table in the same way.
 */
#include "qo/tick/TickOddQuoteRules.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "feed/OddQuoteFields.h"
#include "qo/base/SymbolChecks.h"

namespace oddquote {

// Entry i and entry i + 10 share a row: FIELD_ODD_LAST at 2 stands beside FIELD_ODD_CHANGE at 12.
// A field added to one half needs an entry or a 0 in the other, or the rows below shift.
const int kUpperFields[kUpperFieldCount] = {
    FIELD_SYMBOL_NAME, FIELD_QUOTE_DATE, FIELD_ODD_LAST, FIELD_ODD_VOLUME, FIELD_ODD_TOTAL_VOLUME,
    FIELD_ODD_VOLUME_CHANGE, FIELD_LAST_PRICE, FIELD_ODD_TRIAL_HEADING, FIELD_ODD_MATCH_PRICE,
    FIELD_ODD_TICK_VOLUME,
    // the right column
    0, FIELD_ODD_TIME, FIELD_ODD_CHANGE, FIELD_ODD_CHANGE_RATIO, FIELD_ODD_HIGH, FIELD_ODD_LOW,
    FIELD_ODD_REF_PRICE, 0, FIELD_ODD_TRIAL_TIME, 0};

namespace {

struct OddLabel {
  int nField;
  unsigned nString;
};
constexpr OddLabel kOddLabels[] = {
    {FIELD_QUOTE_DATE, 64800},   {FIELD_ODD_LAST, 64801}, {FIELD_ODD_VOLUME, 64802}, {FIELD_ODD_TOTAL_VOLUME, 64803}, {FIELD_ODD_VOLUME_CHANGE, 64804}, {FIELD_LAST_PRICE, 64805},
    {FIELD_ODD_TIME, 64806}, {FIELD_ODD_CHANGE, 64807}, {FIELD_ODD_CHANGE_RATIO, 64808}, {FIELD_ODD_HIGH, 64809}, {FIELD_ODD_LOW, 64810}, {FIELD_ODD_REF_PRICE, 64811},
    {FIELD_ODD_TRIAL_HEADING, 64812}, {FIELD_ODD_MATCH_PRICE, 64813}, {FIELD_ODD_TICK_VOLUME, 64814}, {FIELD_ODD_TRIAL_TIME, 64815}, {FIELD_ODD_BID_PRICE1, 39007}, {FIELD_ODD_ASK_PRICE1, 39008}};

// A row covers the ids from nFirst to nLast, both included, and the first match wins. The five
// levels of a price or volume fit one row because their ids follow one another.
struct OddStyleRow {
  int nFirst;
  int nLast;
  ValueStyle style;
};
constexpr OddStyleRow kOddStyles[] = {
    {FIELD_QUOTE_DATE, FIELD_QUOTE_DATE, {ValueKind::Plain, 22, 0}},
    {FIELD_ODD_TRIAL_TIME, FIELD_ODD_TRIAL_TIME, {ValueKind::Plain, 22, 0}},
    {FIELD_ODD_TIME, FIELD_ODD_TIME, {ValueKind::Plain, 22, 0}},
    {FIELD_ODD_BID_VOLUME1, FIELD_ODD_BID_VOLUME1 + 4, {ValueKind::Plain, 27, 0}},
    {FIELD_ODD_ASK_VOLUME1, FIELD_ODD_ASK_VOLUME1 + 4, {ValueKind::Plain, 27, 0}},
    {FIELD_ODD_TOTAL_VOLUME, FIELD_ODD_TOTAL_VOLUME, {ValueKind::Plain, 27, 0}},
    {FIELD_ODD_VOLUME_CHANGE, FIELD_ODD_VOLUME_CHANGE, {ValueKind::Signed, 22, 0}},
    {FIELD_ODD_CHANGE_RATIO, FIELD_ODD_CHANGE_RATIO, {ValueKind::BySign, 22, 0}},
    {FIELD_ODD_VOLUME, FIELD_ODD_VOLUME, {ValueKind::BySideCode, 27, FIELD_ODD_SIDE_CODE}},
    {FIELD_ODD_TICK_VOLUME, FIELD_ODD_TICK_VOLUME,
     {ValueKind::BySideCode, 27, FIELD_ODD_TICK_SIDE_CODE}},
    {FIELD_ODD_BID_TOTAL, FIELD_ODD_ASK_TOTAL, {ValueKind::Parenthesed, 27, 0}},
    {FIELD_ODD_CHANGE, FIELD_ODD_CHANGE, {ValueKind::Triangle, 22, 0}},
    {FIELD_ODD_BID_PRICE1, FIELD_ODD_BID_PRICE1 + 4, {ValueKind::OddPrice, 27, 0}},
    {FIELD_ODD_ASK_PRICE1, FIELD_ODD_ASK_PRICE1 + 4, {ValueKind::OddPrice, 27, 0}},
    {FIELD_ODD_REF_PRICE, FIELD_ODD_LOW, {ValueKind::OddPrice, 27, 0}},
    {FIELD_ODD_MATCH_PRICE, FIELD_ODD_MATCH_PRICE, {ValueKind::OddPriceArrow, 27, 0}},
    {FIELD_ODD_LAST, FIELD_ODD_LAST, {ValueKind::OddPriceMarker, 27, 0}},
    {FIELD_LAST_PRICE, FIELD_LAST_PRICE, {ValueKind::LastPrice, 27, 0}},
};

// Prices whose market-price value (999999999) is written as it stands in the plain text slot.
bool OddTakesMarketPrice(int nField) {
  return nField == FIELD_ODD_BID || nField == FIELD_ODD_ASK || nField == FIELD_ODD_BID_PRICE1 ||
         nField == FIELD_ODD_ASK_PRICE1;
}

}  // namespace

unsigned LabelStringId(int nField) {
  for (const OddLabel& l : kOddLabels)
    if (l.nField == nField) return l.nString;
  return 0;
}

ValueStyle GetValueStyle(int nField) {
  for (const OddStyleRow& row : kOddStyles)
    if (nField >= row.nFirst && nField <= row.nLast) return row.style;
  return ValueStyle{};
}

int SideCodeSlot(int32_t nCode) {
  if (nCode == 49) return 29;
  if (nCode == 50) return 28;
  return 27;
}

int SignSlot(int32_t nValue, int nNeutral) {
  if (nValue == INT32_MIN) return nNeutral;
  if (nValue >= 1) return 28;
  if (nValue < 0) return 29;
  return nNeutral;
}

// The order of the tests matters. The market-price value is taken first, before the validity test
// can judge it. A limit comes before the reference: 110 with an upper limit of 110 and a reference
// of 100 gets slots 347 on 31, not the plain rise slot 28.
PriceColours ApplyPriceRule(const PriceInput& in) {
  PriceColours out;
  if (OddTakesMarketPrice(in.nField) && in.nValue == kMarketPriceValue) {
    out.nText = 21;
    return out;
  }
  if (!IsValidPrice(in.nValue, in.nSymbolType, in.nSubType)) {
    out.bDashes = true;
    return out;
  }
  if (in.nValue == in.nLimitUp) {
    out.nText = 347;
    out.nBack = 31;
  } else if (in.nValue == in.nLimitDown) {
    out.nText = 348;
    out.nBack = 33;
  } else if (IsValidPrice(in.nReference, in.nSymbolType, in.nSubType)) {
    out.nText = in.nValue > in.nReference ? 28 : in.nValue < in.nReference ? 29 : 27;
  }
  return out;
}

// The new value is not checked here; both callers in the cell drawing pass one that has already
// proved a valid price.
Direction DirectionAgainst(int32_t nBefore, int32_t nValue) {
  if (nBefore == 0 || nBefore == INT32_MIN) return Direction::None;
  if (nBefore < nValue) return Direction::Up;
  if (nBefore == nValue) return Direction::Even;
  return Direction::Down;
}

// Quantities of 30 and 10 give "75.00%" and "25.00%"; 30 and a missing one give "100.00%" and
// "0.00%". The sum is taken in double, so two large quantities cannot overflow it.
void ShareTexts(int32_t q1, int32_t q2, std::string& first, std::string& second) {
  first = second = "0.00%";
  auto set = [](int32_t q) { return q != INT32_MIN && q != 0; };
  const double a = set(q1) ? q1 : 0.0;
  const double b = set(q2) ? q2 : 0.0;
  char buf[32];
  if (set(q2) && a + b != 0) {
    std::snprintf(buf, sizeof buf, "%.2f%%", b * 100.0 / (a + b));
    second = buf;
  }
  if (set(q1) && a + b != 0) {
    std::snprintf(buf, sizeof buf, "%.2f%%", a * 100.0 / (a + b));
    first = buf;
  }
}

void FitBarColumns(int widths[8], int& nSpacing, int nWidth) {
  int sum = std::accumulate(widths, widths + 8, 0);
  // With widths 50, 60, 40, 8, 8, 40, 60, 50 (sum 316), a spacing of 10 and a width of 340, the
  // loop runs 14 times until 288 + 30 + 20 is below 340. The bars end at 46 and the spacing at
  // (340 - 288 - 20) / 3 = 10.
  while (sum + 3 * nSpacing + kMinBarWidth >= nWidth) {
    --widths[1];
    --widths[6];
    sum -= 2;
    if (widths[1] <= 0 || widths[6] <= 0) {
      // What is left of the other bar leaves the sum as well, so the spacing is worked out from
      // the six remaining columns.
      sum -= widths[1] + widths[6];
      widths[1] = widths[6] = 0;
      break;
    }
  }
  nSpacing = (nWidth - sum - kMinBarWidth) / 3;
}

}  // namespace oddquote
