/*
 * Hands out one shared log, opened on the first call.
 */
#include "qoTrade/TradeLog.h"

CQOLog& TradeLog() {
  static CQOLog log;
  static const bool opened = log.Open(nullptr, "Qo", "qoTrade");
  (void)opened;
  return log;
}
