#include "tsRuvo/TradeSrvLogs.h"

#include "QOLog/QOLog.h"

CQOLog& TradeSrvGeneralLog() {
  static CQOLog log;
  return log;
}

CQOLog& TradeSrvTradeLog() {
  static CQOLog log;
  return log;
}
