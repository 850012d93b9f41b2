// The trading service's server as the communication status shows it.
#include <string>

#include "qo/base/AppLog.h"
#include "qo/session/MgrNX2.h"
#include "win/WinApp.h"

BOOL CMgrNX2::GetServerAndPath(std::string& server, std::string& path, const std::string& serviceId,
                               BOOL bFallback) {
  server.clear();
  path.clear();
  // The trading proxy hands out no connection block of a service here; the registry keeps the
  // last server of a login.
  QoLog().Write(QOLOG_TRACE, "CMgrNX2::GetServerAndPath(%s): the connection block is not available",
                serviceId.c_str());
  if (!bFallback) return FALSE;
  if (CWinApp* app = AfxGetApp()) {
    server = app->GetProfileString("Settings", "LastServer", "");
    path = app->GetProfileString("Settings", "LastPath", "");
  }
  return !server.empty() && !path.empty();
}
