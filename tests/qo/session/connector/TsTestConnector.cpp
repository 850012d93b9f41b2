// A broker connector library for tests (libtsTestConnector.so): the proxy loads it by the name in
// its settings and gets a scripted service object for every service id except "NONE".
#include <cstring>

#include "TestConnector.h"

extern "C" __attribute__((visibility("default"))) int GetTSObject(LPCSTR serviceId, ITSHost*,
                                                                  ITSObject** object) {
  if (!object) return 0;
  *object = nullptr;
  if (!serviceId || std::strcmp(serviceId, "NONE") == 0) return 0;
  *object = new CTestTSObject;
  return 1;
}
