/*
 * Helpers that turn engine results into a 1 or 0, the caller's output values and log lines. App
 * and DataSetOr reach the client through Bound, so a client without an application counts as none.
 * Result and HandOut go by the sign of the HRESULT, so S_FALSE also gives 1.
 */
#include "server/MVProxy2/ProxyCalls.h"

#include <cstdio>
#include <cstdlib>

#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/ProxyLog.h"
#include "win/TextCase.h"

namespace mvproxy::detail {

CMVClient* Bound() {
  CMVClient* client = TheMVClient();
  return client && client->m_pApp ? client : nullptr;
}

IMVApplication* App() {
  CMVClient* client = Bound();
  return client ? client->m_pApp : nullptr;
}

void LogRefusal(const char* pszName, HRESULT hr, const std::string& strSuffix) {
  const std::string line = std::string(pszName) + " Error:";
  char code[16];
  snprintf(code, sizeof code, "%x", static_cast<unsigned>(hr));
  // The line is passed through %s because an id in the suffix may hold percent signs.
  MVProxyLog().Write(QOLOG_TRACE, "%s", (line + code + strSuffix).c_str());
}

void LogInterfaceError(HRESULT hr) {
  MVProxyLog().Write(QOLOG_TRACE, "Interface Error %d", static_cast<int>(hr));
}

std::string IDSuffix(const char* pszList) {
  return " ID=" + std::string(pszList ? pszList : "").substr(0, 256);
}

std::string IntSuffix(const char* pszLabel, int nValue) {
  return std::string(" ") + pszLabel + "=" + std::to_string(nValue);
}

std::string Upper(const char* pszText) { return win::UpperAscii(pszText ? pszText : ""); }

// The default points into the client's own string, so it is good only while that string stays
// unchanged.
const char* DataSetOr(const char* pszDataSet) {
  if (pszDataSet && *pszDataSet) return pszDataSet;
  CMVClient* client = Bound();
  return client ? client->m_strDataSet.c_str() : "";
}

// The block must come from malloc, as std::free releases it here; once stored in ppRecords it is
// the caller's.
int HandOut(HRESULT hr, void* pBlock, int nCount, void** ppRecords, int* pnCount) {
  if (FAILED(hr)) {
    std::free(pBlock);
    return 0;
  }
  if (ppRecords) {
    *ppRecords = pBlock;
  } else {
    std::free(pBlock);
  }
  if (pnCount) *pnCount = nCount;
  return 1;
}

int Result(HRESULT hr, const char* pszName, const std::string& strSuffix) {
  if (SUCCEEDED(hr)) return 1;
  if (pszName) LogRefusal(pszName, hr, strSuffix);
  return 0;
}

}  // namespace mvproxy::detail
