#include "qo/base/EmgStockDisplay.h"

#include <cstdio>

#include "qoStock/StockKey.h"

namespace {

// The item kind whose values are always whole.
constexpr int kWholeItemKind = 602;

// The fields whose emerging-stock values are lots that may hold odd shares.
bool IsLotField(int nField) {
  switch (nField) {
    case 13:
    case 51:
    case 52:
    case 72:
    case 74:
    case 101:
    case 102:
    case 106:
    case 107:
    case 163:
      return true;
    default:
      return (nField >= 22 && nField <= 26) || (nField >= 32 && nField <= 36) ||
             (nField >= 675 && nField <= 679) || (nField >= 685 && nField <= 689);
  }
}

std::string DecimalsFormat(int nDecimals) {
  char format[16];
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
  if (nItemKind == kWholeItemKind) {
    out = DecimalsFormat(0);
    return;
  }
  if (IsLotField(nField)) {
    const long long thousandths = static_cast<long long>(value * 1000.0);
    out = DecimalsFormat(thousandths % 1000 != 0 ? 3 : 0);
  } else if (nField == 180 || nField == 181) {
    out = DecimalsFormat(2);
  }
}

void GetEMGTitleUnit(std::string& out, const CStockAttr* pSymbol) {
  out.clear();
  if (pSymbol && pSymbol->GetSymbolType() == SYMBOL_TYPE_EMERGING)
    out = pSymbol->GetEMGStockTitleUnit();
}
