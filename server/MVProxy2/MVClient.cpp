/*
 * Ties the process to one engine application object and keeps what depends on it. Start makes the
 * object, starts it and registers a notify layer with it; CheckConnect swaps that layer when it
 * has gone quiet, and the destructor takes everything down in a fixed order. The remaining calls
 * pass questions to the engine and report failure when there is no application object. Quote types
 * are the exception, as they are answered from a cache first.
 */
#include "server/MVProxy2/MVClient.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "server/MVObj2/MVObj.h"
#include "server/MVProxy2/NotifyLayer.h"
#include "server/common/DailyLog.h"
#include "win/Path.h"
#include "win/TextUtil.h"

namespace {

std::mutex g_factoryLock;
CMVClient::CreateAppFn g_createApp;
CMVClient::ReleaseAppFn g_releaseApp;

int CreateApp(IMVApplication** ppApp) {
  CMVClient::CreateAppFn create;
  {
    // The function is copied under the lock and called after it is released, so a slow factory, or
    // one that calls SetAppFactory itself, does not block on this lock.
    std::lock_guard lk(g_factoryLock);
    create = g_createApp;
  }
  return create ? create(ppApp) : MVCreateApp(ppApp);
}

int ReleaseApp(IMVApplication** ppApp) {
  CMVClient::ReleaseAppFn release;
  {
    std::lock_guard lk(g_factoryLock);
    release = g_releaseApp;
  }
  return release ? release(ppApp) : MVReleaseApp(ppApp);
}

}  // namespace

void CMVClient::SetAppFactory(CreateAppFn create, ReleaseAppFn release) {
  std::lock_guard lk(g_factoryLock);
  g_createApp = std::move(create);
  g_releaseApp = std::move(release);
}

CMVClient*& TheMVClient() {
  static CMVClient* s_pClient = nullptr;
  return s_pClient;
}

CMVClient::CMVClient()
    : m_pNotifyLog(std::make_unique<CDailyLog>(win::GetUserLogFolder(), "Notify", 10)) {}

CMVClient::~CMVClient() {
  // The application object goes first: with it the callback hub, so no provider thread is inside
  // the layer or writing to the Notify log while they are taken down. The layer's clock tick,
  // which asks the application object, ends before that.
  if (m_pLayer) m_pLayer->StopTimer();
  if (m_pApp) ReleaseApp(&m_pApp);
  m_pApp = nullptr;
  if (m_pLayer) m_pLayer->FlushLogDigest();
  m_pNotifyLog.reset();
  m_pLayer.reset();
}

BOOL CMVClient::Start(HWND hNotifyWnd, int nValue, const char* pszDataSet, const char* pszText) {
  m_hNotifyWnd = hNotifyWnd;
  m_nSecond = nValue;
  m_strDataSet = pszDataSet ? pszDataSet : "";
  m_strText = pszText ? pszText : "";
  if (!CreateApp(&m_pApp) || !m_pApp) return FALSE;
  // Only S_OK passes: another success code such as S_FALSE ends the start as well.
  if (m_pApp->Start() != S_OK) return FALSE;
  m_pLayer = std::make_unique<CNotifyLayer>();
  if (!m_pLayer->Init(m_hNotifyWnd, this)) return FALSE;
  // Registered last, when Init has succeeded, so the engine is never given a layer that is not set
  // up.
  return m_pApp->AddNotifyInProc(m_pLayer.get(), &m_nCookie) == S_OK ? TRUE : FALSE;
}

void CMVClient::CheckConnect() {
  // Reading and clearing the flag in one step keeps a notification that arrives during the check:
  // it counts for this check or for the next. Without a layer the code goes on and builds one.
  if (m_pLayer && m_pLayer->m_nActive.exchange(0) != 0) return;
  // No notification since the last check: a new layer, and with it a new ring. The callers'
  // callbacks go over to it: they registered with the binding, not with one layer.
  if (m_pApp) m_pApp->RemoveNotifyInProc(m_nCookie);
  // Made while the old layer still exists, because the callbacks are copied out of that one.
  auto layer = std::make_unique<CNotifyLayer>();
  if (m_pLayer) m_pLayer->CopyCallbacksTo(*layer);
  m_pLayer.reset();
  m_nCookie = 0;
  m_pLayer = std::move(layer);
  m_pLayer->Init(m_hNotifyWnd, this);
  if (m_pApp) m_pApp->AddNotifyInProc(m_pLayer.get(), &m_nCookie);
}

void CMVClient::SetExch(const char* pszText) {
  {
    // Cached types were found through the old aliases, so they go too. The block ends before the
    // alias lock is taken, so the two locks are not held together.
    CWriteLock lk(m_cacheLock);
    m_cache.clear();
  }
  CWriteLock lk(m_aliasLock);
  m_alias.clear();
  // The text "3:7;4:;5" leaves one alias, 3 to 7: an item without a colon or without a value is
  // skipped. When an id comes twice, the later item wins.
  for (const std::string& item : win::Split(pszText, ';', win::SplitEmpty::Drop)) {
    const size_t colon = item.find(':');
    if (colon == std::string::npos) continue;
    const std::string value = item.substr(colon + 1);
    if (value.empty()) continue;
    m_alias[std::atoi(item.substr(0, colon).c_str())] = std::atoi(value.c_str());
  }
}

// TRUE means the engine or the cache answered, not that a type was found: when no item of the text
// matches, *pnType keeps the value the caller gave it.
BOOL CMVClient::GetExchQuoteType(int nExch, int* pnType) {
  {
    CReadLock lk(m_cacheLock);
    auto it = m_cache.find(nExch);
    if (it != m_cache.end()) {
      if (pnType) *pnType = it->second;
      return TRUE;
    }
  }
  std::string text;
  if (!m_pApp || FAILED(m_pApp->GetExchQuoteType(nExch, text))) return FALSE;
  // An empty text counts as type 0 and is not cached, so the next call asks the engine again.
  if (text.empty()) {
    if (pnType) *pnType = 0;
    return TRUE;
  }
  int key = nExch;
  {
    CReadLock lk(m_aliasLock);
    auto it = m_alias.find(nExch);
    if (it != m_alias.end()) key = it->second;
  }
  // With alias 3 to 7 and the text "5=1;7=2", asking for 3 looks for key 7 and gives 2. The first
  // matching item ends the search.
  for (const std::string& item : win::Split(text.c_str(), ';', win::SplitEmpty::Drop)) {
    const size_t eq = item.find('=');
    if (eq == std::string::npos || std::atoi(item.substr(0, eq).c_str()) != key) continue;
    const int type = std::atoi(item.substr(eq + 1).c_str());
    if (pnType) *pnType = type;
    // Kept under the asked id, so the next question for it is answered from the cache.
    CWriteLock lk(m_cacheLock);
    m_cache[nExch] = type;
    break;
  }
  return TRUE;
}

void CMVClient::OnDirectoryChange() {
  CWriteLock lk(m_cacheLock);
  m_cache.clear();
}

void CMVClient::OnExchangeChange(int nExch) {
  CWriteLock lk(m_cacheLock);
  m_cache.erase(nExch);
}

HRESULT CMVClient::IsSymbolInUse(const char* pszCode, int nExch) {
  return m_pApp ? m_pApp->IsSymbolInUse(pszCode, nExch) : 1;
}

CMVSymbol* CMVClient::GetSymbol(const char* pszUpperID, HRESULT* phr) {
  CMVSymbol* symbol = nullptr;
  const HRESULT hr = m_pApp ? m_pApp->GetSymbol(pszUpperID, &symbol) : E_FAIL;
  if (phr) *phr = hr;
  return SUCCEEDED(hr) ? symbol : nullptr;
}

CMVNewsSymbol* CMVClient::GetNewsSymbol(const char* pszText, const char* pszText2) {
  CMVNewsSymbol* news = nullptr;
  if (!m_pApp || FAILED(m_pApp->GetNewsSymbol(pszText, pszText2, &news))) return nullptr;
  return news;
}

CMVStockNewsSymbol* CMVClient::GetStockNewsSymbol(const char* pszID, const char* pszText,
                                                  int nValue) {
  CMVStockNewsSymbol* news = nullptr;
  if (!m_pApp || FAILED(m_pApp->GetStockNewsSymbol(pszID, pszText, nValue, &news))) return nullptr;
  return news;
}

BOOL CMVClient::GetTable(TableOp op, void** ppRecords, int* pnCount) {
  if (!m_pApp || !ppRecords) return FALSE;
  *ppRecords = nullptr;
  SHORT count = 0;
  int size = 0;
  // The count goes through a local SHORT because the engine's getters take that type; on failure
  // *pnCount is left as it was.
  if (FAILED((m_pApp->*op)(&count, ppRecords, &size))) return FALSE;
  if (pnCount) *pnCount = count;
  return TRUE;
}

BOOL CMVClient::GetFrameSTAT(void* pRecord) {
  if (!m_pApp) return FALSE;
  void* block = nullptr;
  int size = 0;
  if (FAILED(m_pApp->GetFrameSTAT(&block, &size))) {
    std::free(block);
    return FALSE;
  }
  if (block && pRecord && size > 0) std::memcpy(pRecord, block, static_cast<size_t>(size));
  // The engine hands over the block, so it is freed on both paths; free accepts the null left when
  // none was made.
  std::free(block);
  return TRUE;
}
