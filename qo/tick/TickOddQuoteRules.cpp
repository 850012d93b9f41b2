#include "qo/tick/TickOddQuoteRules.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "qo/base/SymbolChecks.h"

namespace oddquote {

const int kUpperFields[kUpperFieldCount] = {2,   3,   228, 229, 860, 861, 48,  6002, 848, 849,
                                            0,   862, 863, 864, 851, 852, 850, 0,    847, 0};

namespace {

struct OddLabel {
  int nField;
  unsigned nString;
};
constexpr OddLabel kOddLabels[] = {
    {3, 64800},   {228, 64801}, {229, 64802}, {860, 64803}, {861, 64804}, {48, 64805},
    {862, 64806}, {863, 64807}, {864, 64808}, {851, 64809}, {852, 64810}, {850, 64811},
    {6002, 64812}, {848, 64813}, {849, 64814}, {847, 64815}, {827, 39007}, {837, 39008}};

struct OddStyleRow {
  int nFirst;
  int nLast;
  ValueStyle style;
};
constexpr OddStyleRow kOddStyles[] = {
    {3, 3, {ValueKind::Plain, 22, 0}},
    {847, 847, {ValueKind::Plain, 22, 0}},
    {862, 862, {ValueKind::Plain, 22, 0}},
    {832, 836, {ValueKind::Plain, 27, 0}},
    {842, 846, {ValueKind::Plain, 27, 0}},
    {860, 860, {ValueKind::Plain, 27, 0}},
    {861, 861, {ValueKind::Signed, 22, 0}},
    {864, 864, {ValueKind::BySign, 22, 0}},
    {229, 229, {ValueKind::BySideCode, 27, 865}},
    {849, 849, {ValueKind::BySideCode, 27, 871}},
    {858, 859, {ValueKind::Parenthesed, 27, 0}},
    {863, 863, {ValueKind::Triangle, 22, 0}},
    {827, 831, {ValueKind::OddPrice, 27, 0}},
    {837, 841, {ValueKind::OddPrice, 27, 0}},
    {850, 852, {ValueKind::OddPrice, 27, 0}},
    {848, 848, {ValueKind::OddPriceArrow, 27, 0}},
    {228, 228, {ValueKind::OddPriceMarker, 27, 0}},
    {48, 48, {ValueKind::LastPrice, 27, 0}},
};

// Prices whose market-price value (999999999) is written as it stands in the plain text slot.
bool OddTakesMarketPrice(int nField) {
  return nField == 226 || nField == 227 || nField == 827 || nField == 837;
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

Direction DirectionAgainst(int32_t nBefore, int32_t nValue) {
  if (nBefore == 0 || nBefore == INT32_MIN) return Direction::None;
  if (nBefore < nValue) return Direction::Up;
  if (nBefore == nValue) return Direction::Even;
  return Direction::Down;
}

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
  while (sum + 3 * nSpacing + kMinBarWidth >= nWidth) {
    --widths[1];
    --widths[6];
    sum -= 2;
    if (widths[1] <= 0 || widths[6] <= 0) {
      sum -= widths[1] + widths[6];
      widths[1] = widths[6] = 0;
      break;
    }
  }
  nSpacing = (nWidth - sum - kMinBarWidth) / 3;
}

}  // namespace oddquote
