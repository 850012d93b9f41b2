/*
 * Answers the exchange-state questions with constants and judges a trade status by exclusion: a
 * positive value other than 10 and 11 gives TRUE, so 12 passes and 0 fails.
 */
#include "qoUtil/ExchAuthUtil.h"

BOOL CExchAuthUtil::IsEOD(int /*nExchange*/, int /*nExchDate*/) { return FALSE; }

BOOL CExchAuthUtil::IsTWClose(int /*nExchange*/, int /*nExchDate*/) { return FALSE; }

BOOL CExchAuthUtil::IsDelay(int /*nExchange*/) { return FALSE; }

BOOL CExchAuthUtil::IsDelay(int nExchange, int* pMinutes) {
  if (pMinutes) *pMinutes = 0;
  return IsDelay(nExchange);
}

BOOL CExchAuthUtil::IsInTradingTime(int nStatus) {
  return nStatus > 0 && nStatus != kStatusBeforeOpen && nStatus != kStatusClosed;
}
