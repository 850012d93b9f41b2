#pragma once
// The callback hub: receives every callback of both feed providers and forwards it to every
// registered listener (the client library's notify layers), building the full symbol id
// ("2330.TW") from a symbol code and an exchange id on the way. One per application object.

#include <pthread.h>

#include <memory>
#include <string>
#include <vector>

#include "MVDBSP/DBProxy.h"
#include "MVRTSP/RTProxy.h"
#include "server/MVObj2/NotifyListener.h"
#include "win/Sync.h"

class CDailyLog;

// Many readers (the providers' callbacks) or one writer (listener changes). A waiting writer
// blocks new readers and waits, without a time limit, for the readers inside to leave. A
// reader's way in and out is one atomic operation each: the hub takes it for every callback, so
// it keeps a cache line to itself (whatever lies beside it in memory is written by others).
class alignas(64) CReadWriteLock {
 public:
  CReadWriteLock();
  ~CReadWriteLock();
  CReadWriteLock(const CReadWriteLock&) = delete;
  CReadWriteLock& operator=(const CReadWriteLock&) = delete;

  void EnterRead();
  void LeaveRead();
  void EnterWrite();
  void LeaveWrite();

 private:
  pthread_rwlock_t m_lock;
};

// Read or write access to a CReadWriteLock for a scope.
class CReadLock {
 public:
  explicit CReadLock(CReadWriteLock& lock) : m_lock(lock) { m_lock.EnterRead(); }
  ~CReadLock() { m_lock.LeaveRead(); }
  CReadLock(const CReadLock&) = delete;
  CReadLock& operator=(const CReadLock&) = delete;

 private:
  CReadWriteLock& m_lock;
};

class CWriteLock {
 public:
  explicit CWriteLock(CReadWriteLock& lock) : m_lock(lock) { m_lock.EnterWrite(); }
  ~CWriteLock() { m_lock.LeaveWrite(); }
  CWriteLock(const CWriteLock&) = delete;
  CWriteLock& operator=(const CWriteLock&) = delete;

 private:
  CReadWriteLock& m_lock;
};

class CProviderSinkHub {
 public:
  CProviderSinkHub();
  ~CProviderSinkHub();
  CProviderSinkHub(const CProviderSinkHub&) = delete;
  CProviderSinkHub& operator=(const CProviderSinkHub&) = delete;

  // Creates the "Call" log in the user's log folder (win::GetUserLogFolder); FALSE when it cannot.
  BOOL Init();

  // With bInProc set the listener is appended and its address is the cookie; without it
  // nothing is added and the cookie is 0.
  INT_PTR AddListener(INotifyListener* pListener, BOOL bInProc);
  // Removes the first listener equal to the cookie (bInProc set only).
  void RemoveListener(INT_PTR nCookie, BOOL bInProc);
  size_t GetListenerCount();

  // The faces handed to the providers (IDBProxy::RegisterSink, IRTProxy::RegisterSink).
  IDBProxySink* GetDBSink();
  IRTProxySink* GetRTSink();

  // Symbol reference hooks of the application object; nothing is done with them.
  void OnAddSymbolRef(const char* pszKey, int nExch, int nFlag) {}
  void OnRemoveSymbolRef(const char* pszKey, int nExch, int nFlag) {}
  void OnAddQuoteRef(const char* pszKey, int nExch, int nFlag) {}
  void OnRemoveQuoteRef(const char* pszKey, int nExch, int nFlag) {}

  // "code.exchange-code" from the database provider's exchange code text ("2330.TW").
  static std::string MakeSymbolID(const std::string& strCode, int nExch);
  // The real-time item's tick index for a tick-list callback; -1 without symbol or item.
  static int GetTickIndex(const std::string& strCode, int nExch, int nValue);
  // Both answers are kept per provider thread (the feed asks for every symbol in every round);
  // this forgets them all. Called when the providers, their symbols, exchanges or references
  // change, and by the database notices that tell of such a change.
  static void ForgetLookups();

  CDailyLog* GetCallLog() { return m_pCallLog.get(); }

 private:
  class CDBFace;
  class CRTFace;

  // Calls f(listener) for every listener in order under the reader lock; a throwing listener
  // ends the delivery of this callback.
  template <class F>
  void FanOut(F&& f);
  // A provider's run of callbacks on this thread (IRTProxySink::OnRunBegin): the reader lock
  // is taken once for all of them. A listener added or removed meanwhile waits for the run's
  // end.
  void BeginRun();
  void EndRun();

  std::unique_ptr<CDBFace> m_pDBFace;
  std::unique_ptr<CRTFace> m_pRTFace;
  std::vector<INotifyListener*> m_listeners;  // not owned
  CReadWriteLock m_lock;
  std::unique_ptr<CDailyLog> m_pCallLog;
};
