#pragma once
// The command-service library: the program's link to the maker's command service, started with
// the installation's folder, the application id and its language and connected after a login
// with the quote engine's command address and key.
//
// The service has no form on this system: every call answers 0 (failed) and logs once that it
// is not available, and the program goes on without it.

#include "win/Types.h"

class MVCmdSvr {
 public:
  // 0: the service could not be started.
  static int mvCmdSvcInit(int nFlags, LPCSTR installFolder, LPCSTR appId, LPCSTR language);
  // 0: not connected. The key is never logged.
  static int mvCmdSvcConnect(LPCSTR address, LPCSTR key);
  static int mvCmdSvcDisconnect();
  static int mvCmdSvcFini();
};
