#include "qo/base/AppLog.h"

CQOLog& QoLog() {
  static CQOLog* log = new CQOLog;  // lives to the very end: destructors of statics still log
  return *log;
}

CQOLog& QoTradeLog() {
  static CQOLog* log = new CQOLog;
  return *log;
}

CQOLog& QoWebTradeLog() {
  static CQOLog* log = new CQOLog;
  return *log;
}
