/*
 * Keeps one bad record from stopping its caller: a guard runs the function that makes the row and
 * turns any exception into a log line and a null result, while two helpers only log records that
 * are too short or unreadable.
 */
#include "qo/report/TradeRecordImport.h"

#include <exception>

#include "qo/base/AppLog.h"

namespace traderecordimport {

void LogShort(const char* szWhat, std::size_t nSize, std::size_t nNeeded) {
  QoTradeLog().Write(QOLOG_ERROR, "%s: a record of %zu bytes is shorter than %zu: skipped",
                     szWhat ? szWhat : "", nSize, nNeeded);
}

void LogRefused(const char* szWhat) {
  QoTradeLog().Write(QOLOG_ERROR, "%s: a record that cannot be read whole: skipped",
                     szWhat ? szWhat : "");
}

}  // namespace traderecordimport

CXTPReportRecord* MakeTradeRecordGuarded(const char* szWhat,
                                         const std::function<CXTPReportRecord*()>& make) {
  try {
    // An empty function gives null without a log line, so callers must expect null in either case.
    return make ? make() : nullptr;
  } catch (const std::exception& e) {
    QoTradeLog().Write(QOLOG_ERROR, "%s: an unexpected record (%s): skipped", szWhat ? szWhat : "",
                       e.what());
  } catch (...) {
    QoTradeLog().Write(QOLOG_ERROR, "%s: an unexpected record: skipped", szWhat ? szWhat : "");
  }
  return nullptr;
}
