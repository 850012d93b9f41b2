#pragma once
// The engine library's one module object: obtains, starts, connects and releases the two feed
// providers, forwards the control calls to them and owns the reference manager and the
// library's log.

#include <memory>
#include <string>

#include "MVDBSP/DBProxy.h"
#include "MVRTSP/RTProxy.h"
#include "QOLog/QOLog.h"
#include "win/Sync.h"
#include "win/Types.h"

class CRefMgr;

class CMVObjModule {
 public:
  // The library's instance.
  static CMVObjModule& Instance();

  CMVObjModule();
  ~CMVObjModule();
  CMVObjModule(const CMVObjModule&) = delete;
  CMVObjModule& operator=(const CMVObjModule&) = delete;

  // MVInit: the base folder ("\Config" is appended to it).
  void SetBaseFolder(const char* pszFolder);
  // The engine start, once per process (also reached from the application object's Start with
  // the stored texts); 1 started or already started, 0 failed.
  int Start(const char* pszDataSet, const char* pszAppID, const char* pszRegion);
  // MVFiniData: reference manager, real-time provider, database provider; the started flag
  // stays set.
  void Shutdown();
  void SetServerReady();

  // Forwarding to the providers; 0 (or nothing) without the provider.
  int DBConnect(const char* pszServer);
  void DBDisconnect();
  int RTConnect(ConnectionInfo* pInfo);
  void RTDisconnect();
  void SetAuth(const char* a, const char* b, const char* c, const char* d);
  // Applies a committed batch's change list when there is a reference manager.
  void UpdateReference(const ReferenceChangeList& changes);
  int SetPullFreq(int nExch, int nFreq);
  // Frame summary: counts a, b, c and the time d (second time, else first); all 0 without a
  // record.
  void GetFrameSummary(LONG& a, LONG& b, LONG& c, LONG& d);

  IDBProxy* GetDBProxy() const { return m_pDBProxy.get(); }
  IRTProxy* GetRTProxy() const { return m_pRTProxy.get(); }
  CRefMgr* GetRefMgr() const { return m_pRefMgr.get(); }
  BOOL IsStarted() const { return m_bStarted; }
  BOOL IsServerReady() const { return m_bServerReady; }
  const std::string& GetBaseFolder() const { return m_strBaseFolder; }
  const std::string& GetUser() const { return m_strUser; }
  const std::string& GetDBServer() const { return m_strDBServer; }
  const std::string& GetDataSet() const { return m_strDataSet; }
  const std::string& GetAppID() const { return m_strAppID; }
  const std::string& GetRegion() const { return m_strRegion; }
  // The library's log ("QO", "MVObj" in the user's log folder, win::GetUserLogFolder).
  CQOLog& Log() { return m_log; }

  // Test seam: replaces the provider factories (null restores MVDBProxyFactory and
  // MVRTProxyFactory), and puts the module back to its state at load.
  using DBFactory = IDBProxy* (*)();
  using RTFactory = IRTProxy* (*)();
  static void SetFactoriesForTests(DBFactory pfnDB, RTFactory pfnRT);
  void ResetForTests();

 private:
  // Handed to the database provider: its one call reaches the real-time provider.
  class CBridge : public IMVProviderBridge {
   public:
    explicit CBridge(CMVObjModule* pModule) : m_pModule(pModule) {}
    int Call(int n1, int n2, int n3, int n4, int n5) override;

   private:
    CMVObjModule* m_pModule;  // not owned: the module holds the bridge
  };

  // Ends the reference manager and both providers, each pointer cleared before its object goes.
  void ReleaseProviders();

  std::string m_strBaseFolder;
  std::unique_ptr<CRefMgr> m_pRefMgr;
  std::unique_ptr<IDBProxy> m_pDBProxy;
  std::unique_ptr<IRTProxy> m_pRTProxy;
  CBridge m_bridge{this};
  std::string m_strUser;
  std::string m_strDBServer;
  CRITICAL_SECTION m_csStart;
  BOOL m_bStarted = FALSE;
  BOOL m_bServerReady = FALSE;
  std::string m_strDataSet;
  std::string m_strAppID;
  std::string m_strRegion;
  CQOLog m_log;
};

// The library's log (CMVObjModule::Instance().Log()).
CQOLog& MVObjLog();
