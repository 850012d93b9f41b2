#include "qo/dockpane/ReportServerInfo.h"

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppLog.h"

BOOL GetReportServerInfo(std::string& first, std::string& second, int /*nServerId*/,
                         BOOL bLoginRequired) {
  if (bLoginRequired && !QOVIsLogin()) return FALSE;
  // The login service's report-server entries come with the report service.
  QoLog().Write(QOLOG_INFO, "GetReportServerInfo: the report-server entry is not available");
  first.clear();
  second.clear();
  return FALSE;
}
