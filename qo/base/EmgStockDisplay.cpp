/*
 * Chooses printf formats and unit captions for emerging stocks. One route asks the symbol object
 * itself, the other decides from type, item kind, field and value without a symbol. Each function
 * clears its output first, so an early return leaves an empty text and not the caller's old one.
 */
#include "qo/base/EmgStockDisplay.h"

#include <cstdio>

#include <algorithm>
#include <iterator>

#include "feed/Fields.h"
#include "qoStock/StockKey.h"

namespace {

// The item kind whose values are always whole.
constexpr int kWholeItemKind = 602;

// The fields whose emerging-stock values are lots that may hold odd shares.
bool IsLotField(int nField) {
  switch (nField) {
    case FIELD_PREV_VOLUME:
    case FIELD_TICK_VOLUME:
    case FIELD_TOTAL_VOLUME:
    case FIELD_LARGE_UP_VOLUME:
    case FIELD_LARGE_DOWN_VOLUME:
    case FIELD_BID_TOTAL:
    case FIELD_ASK_TOTAL:
    case FIELD_BID_SIDE_TOTAL:
    case FIELD_ASK_SIDE_TOTAL:
    case FIELD_UNIT_AMOUNT:
      return true;
    default:
      break;
  }
  // Each of these ids starts a run of FIELD_DEPTH_LEVELS consecutive ids, one per depth level; the
  // end of the run is exclusive.
  for (int first : {FIELD_BID_VOLUME1, FIELD_ASK_VOLUME1, FIELD_BID_LOTS1, FIELD_ASK_LOTS1})
    if (nField >= first && nField < first + FIELD_DEPTH_LEVELS) return true;
  return false;
}

// The fields shown with two decimals.
constexpr int kTwoDecimalFields[] = {FIELD_EMG_TWO_DECIMAL_A, FIELD_EMG_TWO_DECIMAL_B};

std::string DecimalsFormat(int nDecimals) {
  char format[16];
  // "%%" leaves a literal percent sign, so 3 gives "%.3f" and 0 gives "%.0f".
  std::snprintf(format, sizeof format, "%%.%df", nDecimals);
  return format;
}

}  // namespace

void FormatNumberWithFormat(std::string& out, const CStockAttr* pSymbol, int nField, double value) {
  out.clear();
  if (pSymbol && pSymbol->GetSymbolType() == SYMBOL_TYPE_EMERGING)
    out = pSymbol->GetEMGStockFormat(nField, value);
}

void GetEMGFieldFormat(std::string& out, int nSymbolType, int nItemKind, int nField, double value) {
  out.clear();
  if (nSymbolType != SYMBOL_TYPE_EMERGING) return;
  // Tested before the fields, so this kind overrides the lot and two-decimal rules.
  if (nItemKind == kWholeItemKind) {
    out = DecimalsFormat(0);
    return;
  }
  if (IsLotField(nField)) {
    // Counts in thousandths, cutting off anything finer: 2.5 gives 2500, remainder 500, so three
    // decimals; 3.0 gives 3000 and 0.0004 gives 0, so none. A negative fraction leaves a negative
    // remainder, which also counts as not 0.
    const long long thousandths = static_cast<long long>(value * 1000.0);
    out = DecimalsFormat(thousandths % 1000 != 0 ? 3 : 0);
  } else if (std::find(std::begin(kTwoDecimalFields), std::end(kTwoDecimalFields), nField) !=
             std::end(kTwoDecimalFields)) {
    out = DecimalsFormat(2);
  }
}

void GetEMGTitleUnit(std::string& out, const CStockAttr* pSymbol) {
  out.clear();
  if (pSymbol && pSymbol->GetSymbolType() == SYMBOL_TYPE_EMERGING)
    out = pSymbol->GetEMGStockTitleUnit();
}
