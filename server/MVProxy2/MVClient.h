#pragma once
// The client binding: the library's one tie to the engine. It creates and starts the engine's
// application object, owns the notify layer registered with it, the "Notify" daily log and the
// exchange alias map and quote-type cache.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "server/MVObj2/IMVApplication.h"
#include "server/MVObj2/ProviderSinkHub.h"
#include "win/Types.h"

class CDailyLog;
class CNotifyLayer;

class CMVClient {
 public:
  // Creates the "Notify" log (the user's log folder, flushed every 10 s), maps and locks.
  CMVClient();
  // Releases the application object (so no notification arrives any more), then writes and
  // deletes the Notify log and deletes the notify layer.
  ~CMVClient();
  CMVClient(const CMVClient&) = delete;
  CMVClient& operator=(const CMVClient&) = delete;

  // Steps 2 to 6 of MVSInit: keep the arguments, create and start the application object,
  // create and register the notify layer. FALSE at the first failed step; what was made stays
  // until destruction.
  BOOL Start(HWND hNotifyWnd, int nValue, const char* pszDataSet, const char* pszText);

  // The watchdog: replaces the layer when it saw no notification since the last call.
  void CheckConnect();

  // Exchange alias map and the quote-type cache.
  void SetExch(const char* pszText);
  BOOL GetExchQuoteType(int nExch, int* pnType);
  void OnDirectoryChange();          // empties the cache
  void OnExchangeChange(int nExch);  // drops one exchange's entry

  // Services for the layer.
  CDailyLog* GetNotifyLog() const { return m_pNotifyLog.get(); }
  // Nonzero while the real-time side uses the symbol (1 when it cannot be asked).
  HRESULT IsSymbolInUse(const char* pszCode, int nExch);

  // Forwarding operations: the handle, or null with *phr the engine's result.
  CMVSymbol* GetSymbol(const char* pszUpperID, HRESULT* phr);
  CMVNewsSymbol* GetNewsSymbol(const char* pszText, const char* pszText2);
  CMVStockNewsSymbol* GetStockNewsSymbol(const char* pszID, const char* pszText, int nValue);
  // Table getter: *ppRecords = null, then the operation; the count (when asked) on success.
  using TableOp = HRESULT (IMVApplication::*)(SHORT*, void**, int*);
  BOOL GetTable(TableOp op, void** ppRecords, int* pnCount);
  BOOL GetFrameSTAT(void* pRecord);

  IMVApplication* m_pApp = nullptr;  // owned: made and released through the app factory
  std::unique_ptr<CNotifyLayer> m_pLayer;
  INT_PTR m_nCookie = 0;
  int m_nSecond = 0;
  HWND m_hNotifyWnd = nullptr;
  std::string m_strDataSet;
  std::string m_strText;

  // Test seam: how the application object is made and released (default MVCreateApp and
  // MVReleaseApp). Null functions restore the default.
  using CreateAppFn = std::function<int(IMVApplication**)>;
  using ReleaseAppFn = std::function<int(IMVApplication**)>;
  static void SetAppFactory(CreateAppFn create, ReleaseAppFn release);

 private:
  std::unique_ptr<CDailyLog> m_pNotifyLog;
  CReadWriteLock m_aliasLock;
  std::map<int, int> m_alias;
  CReadWriteLock m_cacheLock;
  std::map<int, int> m_cache;
};

// The library's one application-class instance: holds the binding, null before MVSInit and
// after MVSFini.
CMVClient*& TheMVClient();
