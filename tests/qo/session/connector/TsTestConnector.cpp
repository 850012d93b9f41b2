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

// Broker "CFG" with personal-id logins only and no branches, trade server "trade.cfg.example"
// under "/tr" and a web login page.
class CTestConfig : public CTestRefCounted<ITSConfig> {
 public:
  HRESULT GetConfigItem(void* record, int size) override {
    if (!record || size < static_cast<int>(sizeof(NXP_CONFIG_INFO))) return E_INVALIDARG;
    auto* info = static_cast<NXP_CONFIG_INFO*>(record);
    std::memset(info->szText, 0, sizeof info->szText);
    if (info->nKind != NXP_CONFIG_SERVER) return E_FAIL;
    std::strcpy(info->szText, "trade.cfg.example");
    std::strcpy(info->szText + 32, "/tr");
    return S_OK;
  }
  HRESULT GetConfigValue(LPCSTR name, LPSTR buffer, int size) override {
    if (buffer && size > 0) buffer[0] = '\0';
    static constexpr char kPath[] = "<WebLoginPath>https://web.cfg.example/login</WebLoginPath>";
    if (!name || std::strcmp(name, "WebLoginPath") != 0 || !buffer ||
        size < static_cast<int>(sizeof kPath))
      return E_FAIL;
    std::memcpy(buffer, kPath, sizeof kPath);
    return S_OK;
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
