#include "qo/base/SymbolChecks.h"

#include "feed/Fields.h"

bool IsValidPrice(int32_t price, int nSymbolType, int nSubType) {
  if (nSymbolType == 6 && nSubType == 1) return price != FIELD_NO_VALUE;
  return price != FIELD_NO_VALUE && price > 0;
}

bool IsValidPositiveInt(int32_t value) { return value != FIELD_NO_VALUE && value > 0; }

bool IsValidSeconds(int32_t seconds) {
  return seconds != FIELD_NO_VALUE && seconds >= 1 && seconds <= 86400;
}

bool IsValidDouble(double value) { return value != -2147483648.0 && value >= 0.0; }
