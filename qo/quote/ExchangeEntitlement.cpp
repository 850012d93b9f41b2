/*
 * Filters the exchange id before asking the login service, so other exchanges cost no lookup.
 */
#include "qo/quote/ExchangeEntitlement.h"

#include <cstdlib>
#include <string>

#include "QOVObj/QOVObj.h"

BOOL HasExchangeEntitlement(int nExchID) {
  if (nExchID != 8 && nExchID != 9) return FALSE;
  // Zeroed first, so a buffer left untouched reads as no answer.
  char answer[16] = {};
  const std::string key = std::to_string(nExchID);
  if (!QOVGetLoginInfo(QOV_INFO_EXCH_LEVEL, answer, 15, key.c_str()) || !answer[0]) return FALSE;
  return std::atoi(answer) == (nExchID == 8 ? 68 : 69) ? TRUE : FALSE;
}
