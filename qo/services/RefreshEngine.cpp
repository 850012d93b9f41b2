#include "qo/services/RefreshEngine.h"

#include <cstdlib>
#include <cstring>

#include "server/MVObj2/MVObj.h"
#include "server/MVProxy2/MVProxy.h"

int CRefreshEngine::Begin(const CRefreshLogin& login) {
  return MVRefreshBegin(login.host.c_str(), login.key.c_str(), "");
}

int CRefreshEngine::RefreshSetting(DWORD mask, DWORD* refreshed, int mode) {
  return MVRefreshSetting(mask, refreshed, mode);
}

int CRefreshEngine::RefreshSymbol(const std::vector<UINT>& ids, std::vector<UINT>& refreshed,
                                  int mode1, int mode2) {
  return MVRefreshSymbol(ids, refreshed, mode1, mode2);
}

int CRefreshEngine::RefreshGroup(DWORD mask, DWORD* refreshed, int mode,
                                 const std::string& groups) {
  return MVRefreshGroup(mask, refreshed, mode, groups.c_str());
}

int CRefreshEngine::End() { return MVRefreshEnd(); }

int CRefreshEngine::Abort() { return MVRefreshAbort(); }

BOOL CRefreshEngine::GetExchanges(std::vector<std::pair<int, std::string>>& exchanges) {
  exchanges.clear();
  void* block = nullptr;
  int count = 0;
  if (!MVGetExch(&block, &count, 1) || !block) {
    std::free(block);
    return FALSE;
  }
  const auto* records = static_cast<const MVExchRecord*>(block);
  for (int i = 0; i < count; ++i) {
    const MVExchRecord& r = records[i];
    exchanges.emplace_back(r.nExchID, std::string(r.szName, strnlen(r.szName, sizeof r.szName)));
  }
  std::free(block);
  return TRUE;
}

CRefreshEngine* GetRefreshEngine() {
  static CRefreshEngine engine;
  return &engine;
}
