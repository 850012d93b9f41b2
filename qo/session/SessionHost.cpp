#include "qo/session/SessionHost.h"

#include <atomic>

namespace {
std::atomic<ISessionHost*> g_pCurrent{nullptr};
std::atomic<void (*)()> g_pfnMake{nullptr};
}  // namespace

ISessionHost* GetSessionHost() {
  if (!g_pCurrent) {
    if (void (*make)() = g_pfnMake) make();
  }
  return g_pCurrent;
}

ISessionHost* SetSessionHost(ISessionHost* pHost) { return g_pCurrent.exchange(pHost); }

void RestoreSessionHost(ISessionHost* pHost, ISessionHost* pPrevious) {
  g_pCurrent.compare_exchange_strong(pHost, pPrevious);
}

void SetSessionHostMaker(void (*pfnMake)()) { g_pfnMake = pfnMake; }

CMgrQov* GetMgrQov() { return &GetSessionHost()->MgrQov(); }
CMgrMv* GetMgrMv() { return &GetSessionHost()->MgrMv(); }
CMgrNX2* GetMgrNX() { return &GetSessionHost()->MgrNX2(); }
CMgrMsg* GetMgrMsg() { return &GetSessionHost()->MgrMsg(); }
CMgrDDE* GetMgrDDE() { return &GetSessionHost()->MgrDDE(); }
CMgrAlert* GetAlertMgr() { return &GetSessionHost()->MgrAlert(); }
CMgrKEL* GetMgrKEL() { return &GetSessionHost()->MgrKEL(); }
CLoginInfo* GetLoginInfo() { return &GetSessionHost()->LoginInfo(); }
