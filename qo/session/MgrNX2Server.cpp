// The trading service's server as the communication status shows it.
#include <algorithm>
#include <string>

#include "qo/session/MgrNX2.h"
#include "qoTrade/DealMgr.h"

BOOL CMgrNX2::GetServerAndPath(std::string& server, std::string& path, const std::string& serviceId,
                               BOOL bFallback) {
  int index = FindTradeServiceIndex(serviceId);
  if (serviceId.empty()) {
    // The active service, else the first one.
    CDealMgr* model = DealMgr();
    index = std::max(model ? FindTradeServiceIndex(model->GetActServiceTSID()) : -1, 0);
  }
  // The service's server record; the registry keeps the last server of a login.
  return GetTradeServerPath(server, path, index, bFallback) ? TRUE : FALSE;
}
