// The engine library's exported functions: thin forwarding to the module object and the
// providers it holds.
#include "server/MVObj2/MVObj.h"

#include <new>

#include "server/MVObj2/MVApplication.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVObj2/ModuleProviders.h"

namespace {

CMVObjModule& Module() { return CMVObjModule::Instance(); }
using mvobj::detail::DB;
using mvobj::detail::RT;

}  // namespace

extern "C" int MVCreateApp(IMVApplication** ppApp) {
  try {
    *ppApp = new (std::nothrow) CMVApplication();
    return 1;
  } catch (...) {
    return 0;
  }
}

extern "C" int MVReleaseApp(IMVApplication** ppApp) {
  if (ppApp && *ppApp) {
    delete *ppApp;
    *ppApp = nullptr;
  }
  return 1;
}

int MVInit(HINSTANCE, const char* pszFolder, const char*, const char*) {
  Module().SetBaseFolder(pszFolder);
  return 1;
}

void MVFini() {}

int MVInitData(const char* pszDataSet, const char* pszAppID, const char* pszRegion) {
  return Module().Start(pszDataSet, pszAppID, pszRegion);
}

void MVFiniData() { Module().Shutdown(); }

void MVServerOK() { Module().SetServerReady(); }

int MVDBConnect(const char* pszServer) { return Module().DBConnect(pszServer); }

void MVDBDisconnect() { Module().DBDisconnect(); }

int MVRTConnect(ConnectionInfo* pInfo) { return Module().RTConnect(pInfo); }

void MVRTDisconnect() { Module().RTDisconnect(); }

void MVRTSetExch(const char* pszList) {
  if (RT()) RT()->SetExch(pszList);
}

int MVRTGetPullState() { return RT() ? RT()->GetPullState() : 0; }

void MVSetAuth(const char* a, const char* b, const char* c, const char* d) {
  Module().SetAuth(a, b, c, d);
}

int MVRefreshBegin(const char* psz1, const char* psz2, const char* psz3) {
  return DB() ? DB()->RefreshBegin(psz1, psz2, psz3) : 0;
}

int MVRefreshSetting(DWORD nFlags, DWORD* pnResult, int nMode) {
  if (!DB()) return 0;
  DB()->RefreshSetting(nFlags, pnResult, nMode);
  return pnResult && *pnResult != 0 ? 1 : 0;
}

int MVRefreshGroup(DWORD nFlags, DWORD* pnResult, int nMode, const char* pszGroups) {
  if (!DB()) return 0;
  DB()->RefreshGroup(nFlags, pnResult, nMode, pszGroups);
  return pnResult && *pnResult != 0 ? 1 : 0;
}

int MVRefreshSymbol(const std::vector<UINT>& in, std::vector<UINT>& out, int n1, int n2) {
  if (!DB()) return 0;
  // The provider's own answer does not count: only whether it reported any symbol.
  DB()->RefreshSymbol(in, out, n1, n2);
  return out.empty() ? 0 : 1;
}

int MVRefreshEnd() { return DB() ? DB()->RefreshEnd() : 0; }

int MVRefreshAbort() { return DB() ? DB()->RefreshAbort() : 0; }

void MVGetFrameSummary(LONG& a, LONG& b, LONG& c, LONG& d) { Module().GetFrameSummary(a, b, c, d); }

int MVProcessCmdLine(const char*, int*, int*) { return 1; }

int MVRegisterClassFactory() { return 1; }

int MVGetLockCount() { return 0; }

int MVBeginHistReqDirect(HWND hWnd, short n1, short n2, short n3, short n4, const char* pszText) {
  return DB() ? DB()->BeginHistReqDirect(hWnd, n1, n2, n3, n4, pszText) : 0;
}

int MVEndHistReqDirect(HWND hWnd, short n1, short n2, short n3, short n4, const char* pszText) {
  return DB() ? DB()->EndHistReqDirect(hWnd, n1, n2, n3, n4, pszText) : 0;
}

int MVHistReqDirectParse(const char* pszText, short nValue, const char* pszText2) {
  return DB() ? DB()->HistReqDirectParse(pszText, nValue, pszText2) : 0;
}

int MVNewBackHistObj(int n1, int n2, int n3, int n4, const char* pszText, void** ppObject,
                     int& nSteps, const char* pszText2) {
  // 1 in every case: the caller cleared its object pointer and tests it.
  if (!DB()) return 1;
  void* pObject = nullptr;
  int nLocalSteps = 0;
  if (DB()->NewBackHistObj(n1, n2, n3, n4, pszText, &pObject, &nLocalSteps, pszText2)) {
    if (ppObject) *ppObject = pObject;
    nSteps = nLocalSteps;
  }
  return 1;
}

int MVBackHistExec(void* pObject, int nStep) {
  return DB() ? DB()->BackHistExec(pObject, nStep) : 0;
}

int MVReleaseBackHistObj(int n1, int n2, int n3, int n4, const char* pszText, void* pObject) {
  return DB() ? DB()->ReleaseBackHistObj(n1, n2, n3, n4, pszText, pObject) : 0;
}

int MVBackHistAbort(void* pObject) { return DB() ? DB()->BackHistAbort(pObject) : 0; }

int MVSetPullFreq(int nExch, int nFreq) { return Module().SetPullFreq(nExch, nFreq); }

void MVSetServerTime(LONG nDate, LONG nTime) {
  if (DB()) DB()->SetServerTime(nDate, nTime);
}

int MVSetExchBackup(int n1, int n2) {
  if (!RT()) return 0;
  RT()->SetExchBackup(n1, n2);
  return 1;
}
