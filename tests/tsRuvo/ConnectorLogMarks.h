#pragma once
// What a run writes to the connector's general and trade logs, which outlive a test. Header
// only, for every test that drives the connector.

#include <string>

#include "QOLog/QOLog.h"
#include "tsRuvo/TradeSrvLogs.h"
#include "support/FileText.h"

struct CConnectorLogMarks {
  // Both logs have a file: without one every "not in the log" check would pass.
  bool HaveFiles() const { return !generalPath.empty() && !tradePath.empty(); }
  // The logs' writer thread writes lines later: what is queued is written before reading.
  std::string GeneralSince() const {
    QOLogFlush();
    return general.Since();
  }
  std::string TradeSince() const {
    QOLogFlush();
    return trade.Since();
  }

  std::string generalPath = TradeSrvGeneralLog().GetFilePath();
  std::string tradePath = TradeSrvTradeLog().GetFilePath();
  CFileMark general{generalPath};
  CFileMark trade{tradePath};
};
