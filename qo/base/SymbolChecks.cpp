#include "qo/base/SymbolChecks.h"

#include <string>

#include "qoStock/StockKey.h"

namespace {

constexpr int kExchTaiwan = 1;
constexpr int kFieldStatus = 5;
constexpr int kFieldCounterpartTime = 467;

// The states with counterpart fields; 51 and 54 only while simulated quotes are shown, which
// the system parameters do not offer yet.
bool IsCounterpartState(int32_t state) {
  return state == 52 || state == 55 || state == 56 || state == 57;
}

}  // namespace

bool IsListedStockOfKind(const CStockKey* pKey) {
  if (!pKey) return false;
  if (pKey->GetExchID() != kExchTaiwan || pKey->GetSymbolType() != 1) return false;
  if (pKey->GetSubType() < 0 || pKey->GetSubType() > 7) return false;
  if (!IsCounterpartState(pKey->GetField(kFieldStatus))) return false;
  std::string text;
  pKey->GetFieldString(kFieldCounterpartTime, text);
  return text != "--";
}

int MapFieldCode(int nField) {
  switch (nField) {
    case 47:
      return 467;
    case 48:
      return 468;
    case 51:
      return 469;
    case 52:
      return 470;
    case 53:
      return 473;
    case 78:
      return 479;
    case 79:
      return 480;
    default:
      return nField;
  }
}

bool IsValidPrice(int32_t price, int nSymbolType, int nSubType) {
  if (nSymbolType == 6 && nSubType == 1) return price != FIELD_NO_VALUE;
  return price != FIELD_NO_VALUE && price > 0;
}

bool IsValidPositiveInt(int32_t value) { return value != FIELD_NO_VALUE && value > 0; }

bool IsValidSeconds(int32_t seconds) {
  return seconds != INT32_MIN && seconds >= 1 && seconds <= 86400;
}

bool IsValidDouble(double value) { return value != -2147483648.0 && value >= 0.0; }
