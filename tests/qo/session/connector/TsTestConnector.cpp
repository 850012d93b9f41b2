// A broker connector library for tests (libtsTestConnector.so): the proxy loads it by the name in
// its settings and gets a scripted service object for every service id except "NONE". Services
// whose id begins with "CFG" also have a configuration, so the trade login dialog can be opened;
// those whose id begins with "SLOW" take 400 ms to answer a logout.
#include <chrono>
#include <map>
#include <string>
#include <cstring>
#include <thread>

#include "TestConnector.h"

namespace {

// Broker "CFG" with personal-id logins only and no branches.
class CTestConfig : public CTestRefCounted<ITSConfig> {
 public:
  HRESULT GetConfigItem(void*, int) override { return E_FAIL; }
  HRESULT GetConfigValue(LPCSTR, LPSTR buffer, int size) override {
    if (buffer && size > 0) buffer[0] = '\0';
    return E_FAIL;
  }
  HRESULT GetBrokerInfo(NXP_BRANCH_INFO* record) override {
    std::memset(record, 0, sizeof *record);
    std::strcpy(record->szCode, "CFG");
    std::strcpy(record->szName, "Configured");
    return S_OK;
  }
  int GetBranchCount() override { return 0; }
  HRESULT GetBranchInfo(int, NXP_BRANCH_INFO* record) override {
    std::memset(record, 0, sizeof *record);
    return E_FAIL;
  }
  int GetLoginMethods() override { return NXP_LOGIN_METHOD_ID; }
};

class CConfiguredTSObject : public CTestTSObject {
 public:
  HRESULT GetConfig(ITSConfig** c) override {
    *c = new CTestConfig;
    return S_OK;
  }
};

class CSlowLogoutTSObject : public CTestTSObject {
 public:
  HRESULT Execute(int kind, const void* record, int size, const NXP_ACCOUNT_INFO* accounts,
                  int accountCount, ITSResult** out) override {
    if (kind == NXP_REQ_LOGOUT) std::this_thread::sleep_for(std::chrono::milliseconds(400));
    return CTestTSObject::Execute(kind, record, size, accounts, accountCount, out);
  }
};

}  // namespace

namespace {
// One object per service, as the proxy serves them: the trading manager and the trading model
// see the same accounts. The library's references go when it is unloaded.
struct CServiceObjects {
  std::map<std::string, ITSObject*> objects;
  ~CServiceObjects() {
    for (auto& [id, object] : objects) object->Release();
  }
};
CServiceObjects g_objects;
}  // namespace

extern "C" __attribute__((visibility("default"))) int GetTSServiceObject(LPCSTR serviceId, ITSHost*,
                                                                         ITSObject** object) {
  if (!object) return 0;
  *object = nullptr;
  if (!serviceId || std::strcmp(serviceId, "NONE") == 0) return 0;
  ITSObject*& held = g_objects.objects[serviceId];
  if (!held) {
    if (std::strncmp(serviceId, "CFG", 3) == 0)
      held = new CConfiguredTSObject;
    else if (std::strncmp(serviceId, "SLOW", 4) == 0)
      held = new CSlowLogoutTSObject;
    else
      held = new CTestTSObject;
  }
  held->AddRef();
  *object = held;
  return 1;
}
