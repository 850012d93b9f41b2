#include "server/MVObj2/MVObjModule.h"

#include <cstdlib>

#include "server/MVObj2/ProviderSinkHub.h"
#include "server/MVObj2/RefMgr.h"
#include "win/Path.h"
#include "win/Time.h"

namespace {

// Test seam: null means the providers' own factories.
CMVObjModule::DBFactory g_pfnDBFactory = nullptr;
CMVObjModule::RTFactory g_pfnRTFactory = nullptr;

// The library's module object: built when the library loads, destroyed when it unloads.
CMVObjModule g_module;

}  // namespace

CMVObjModule& CMVObjModule::Instance() { return g_module; }

CQOLog& MVObjLog() { return g_module.Log(); }

CMVObjModule::CMVObjModule() { InitializeCriticalSection(&m_csStart); }

CMVObjModule::~CMVObjModule() {
  // A program that skipped MVFiniData still gets its providers ended.
  ReleaseProviders();
  DeleteCriticalSection(&m_csStart);
}

void CMVObjModule::SetFactoriesForTests(DBFactory pfnDB, RTFactory pfnRT) {
  g_pfnDBFactory = pfnDB;
  g_pfnRTFactory = pfnRT;
}

void CMVObjModule::ResetForTests() {
  Shutdown();
  m_log.Close();
  m_strBaseFolder.clear();
  m_strUser.clear();
  m_strDBServer.clear();
  m_strDataSet.clear();
  m_strAppID.clear();
  m_strRegion.clear();
  m_bStarted = FALSE;
  m_bServerReady = FALSE;
}

void CMVObjModule::SetBaseFolder(const char* pszFolder) {
  m_strBaseFolder = pszFolder ? pszFolder : "";
}

int CMVObjModule::Start(const char* pszDataSet, const char* pszAppID, const char* pszRegion) {
  CCriticalSectionGuard lock(&m_csStart);
  if (m_bStarted) return 1;
  m_log.Open(win::GetUserLogFolder().c_str(), "QO", "MVObj", TRUE, FALSE);
  m_log.Write(QOLOG_TRACE, "MVObj Init ");

  // Copies first: the application object passes this module's own texts.
  std::string strDataSet = pszDataSet ? pszDataSet : "";
  std::string strAppID = pszAppID ? pszAppID : "";
  std::string strRegion = pszRegion ? pszRegion : "";
  m_strDataSet = strDataSet;
  m_strAppID = strAppID;
  m_strRegion = strRegion;
  const std::string strConfig = m_strBaseFolder + "\\Config";

  // Providers obtained so far stay held until MVFiniData or the next try, which ends them.
  ReleaseProviders();
  m_pDBProxy.reset(g_pfnDBFactory ? g_pfnDBFactory() : MVDBProxyFactory());
  if (!m_pDBProxy) return 0;
  DWORD t0 = GetTickCount();
  if (!m_pDBProxy->Init(strConfig.c_str(), m_strAppID.c_str(), m_strDataSet.c_str(),
                        m_strRegion.c_str())) {
    return 0;
  }
  DWORD t1 = GetTickCount();
  m_pDBProxy->SetBridge(&m_bridge);

  m_pRTProxy.reset(g_pfnRTFactory ? g_pfnRTFactory() : MVRTProxyFactory());
  if (!m_pRTProxy) return 0;
  DWORD t2 = GetTickCount();
  if (!m_pRTProxy->Init(strConfig.c_str(), m_strAppID.c_str(), m_strRegion.c_str())) {
    return 0;
  }
  DWORD t3 = GetTickCount();
  CProviderSinkHub::ForgetLookups();  // new providers: nothing found with the old ones holds

  m_bStarted = TRUE;
  m_pRefMgr = std::make_unique<CRefMgr>();
  // The engine runs on without a pull window.
  if (!m_pRefMgr->Start()) m_pRefMgr.reset();
  DWORD t4 = GetTickCount();

  m_log.Write(QOLOG_TRACE, "MVObj::Init MVDBProxy Cost = %d", static_cast<int>(t1 - t0));
  m_log.Write(QOLOG_TRACE, "MVObj::Init MVRTProxy Cost = %d", static_cast<int>(t3 - t2));
  m_log.Write(QOLOG_TRACE, "MVObj::Init CRefMgr   Cost = %d", static_cast<int>(t4 - t3));
  return 1;
}

void CMVObjModule::ReleaseProviders() {
  // Each pointer is cleared before its object goes (reset does so), so nothing reaches a
  // half-destroyed one through the getters.
  m_pRefMgr.reset();
  if (m_pRTProxy) {
    m_pRTProxy->Terminate();
    m_pRTProxy.reset();
  }
  if (m_pDBProxy) {
    m_pDBProxy->Terminate();
    m_pDBProxy.reset();
  }
  CProviderSinkHub::ForgetLookups();
}

void CMVObjModule::Shutdown() {
  ReleaseProviders();
  m_log.Write(QOLOG_TRACE, "MVObj Fini ");
}

void CMVObjModule::SetServerReady() {
  m_bServerReady = TRUE;
  m_log.Write(QOLOG_TRACE, "MVObj Server OK ");
}

int CMVObjModule::DBConnect(const char* pszServer) {
  m_strDBServer = pszServer ? pszServer : "";
  if (!m_pDBProxy) return 0;
  // Another server may hold other symbols and exchanges.
  CProviderSinkHub::ForgetLookups();
  return m_pDBProxy->Connect(m_strDBServer.c_str(), m_strUser.c_str()) ? 1 : 0;
}

void CMVObjModule::DBDisconnect() {
  if (m_pDBProxy) m_pDBProxy->Disconnect();
  CProviderSinkHub::ForgetLookups();
}

int CMVObjModule::RTConnect(ConnectionInfo* pInfo) {
  if (!m_pRTProxy) return 0;
  CProviderSinkHub::ForgetLookups();
  return m_pRTProxy->Connect(m_strUser.c_str(), pInfo) ? 1 : 0;
}

void CMVObjModule::RTDisconnect() {
  if (m_pRTProxy) m_pRTProxy->Disconnect();
  CProviderSinkHub::ForgetLookups();
}

void CMVObjModule::SetAuth(const char* a, const char* b, const char* c, const char* d) {
  m_strUser = a ? a : "";
  if (m_pDBProxy) m_pDBProxy->SetAuth(b, c, d);
  if (m_pRTProxy) m_pRTProxy->SetAuth(b, c, d);
}

void CMVObjModule::UpdateReference(const ReferenceChangeList& changes) {
  // Items come and go with the references: a tick index is looked up again.
  CProviderSinkHub::ForgetLookups();
  if (m_pRefMgr) m_pRefMgr->UpdateReference(changes);
}

int CMVObjModule::SetPullFreq(int nExch, int nFreq) {
  if (!m_pRefMgr) return 0;
  return m_pRefMgr->SetPullFreq(nExch, nFreq);
}

void CMVObjModule::GetFrameSummary(LONG& a, LONG& b, LONG& c, LONG& d) {
  FrameStatRecord* pRecord = nullptr;
  if (m_pRTProxy) m_pRTProxy->GetFrameStat(&pRecord);
  if (!pRecord) {
    a = b = c = d = 0;
    return;
  }
  a = pRecord->nFirstCount;
  b = pRecord->nSecondCount;
  c = pRecord->nThirdCount;
  d = pRecord->nSecondTime != 0 ? pRecord->nSecondTime : pRecord->nFirstTime;
  std::free(pRecord);
}

int CMVObjModule::CBridge::Call(int n1, int n2, int n3, int n4, int n5) {
  IRTProxy* pRT = m_pModule->GetRTProxy();
  return pRT ? pRT->BridgeCall(n1, n2, n3, n4, n5) : 0;
}
