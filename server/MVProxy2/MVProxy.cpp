// The exported functions of the binding, the notices and the engine tables.
#include "server/MVProxy2/MVProxy.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "feed/SymbolAttr.h"
#include "server/MVObj2/MVSymbol.h"

#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/NotifyLayer.h"
#include "server/MVProxy2/ProxyCalls.h"
#include "server/MVProxy2/ProxyLog.h"
#include "win/Path.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

CQOLog& MVProxyLog() {
  static CQOLog* s_log = new CQOLog;  // lives on: timer and provider threads may log at exit
  return *s_log;
}

using mvproxy::detail::App;
using mvproxy::detail::Bound;

namespace {

CNotifyLayer* Layer() {
  CMVClient* client = Bound();
  return client ? client->m_pLayer.get() : nullptr;
}

std::string FixedText(const char* p, size_t size) {
  const void* z = std::memchr(p, 0, size);
  return std::string(p, z ? static_cast<const char*>(z) - p : size);
}

// The symbols registered for trade alerts (any thread may register).
std::mutex& AlertTSLock() {
  static std::mutex lock;
  return lock;
}
// A registered symbol: how many registrations hold it, and the engine handle whose trade
// ticks it follows meanwhile (null when the engine was not bound at the first registration).
struct AlertTSEntry {
  int nCount = 0;
  CMVSymbol* pSymbol = nullptr;
};

std::map<std::string, AlertTSEntry>& AlertTSSet() {
  static std::map<std::string, AlertTSEntry> ids;
  return ids;
}

// Trade alerts follow the symbol's trade list (tick kind 1): its new trades reach the notify
// window as tick notices.
constexpr int kAlertTickKind = 1;
// The callback-data kind of trade alerts.
constexpr int kAlertTSKind = 0;

void StopAlertTicks(AlertTSEntry& entry) {
  if (!entry.pSymbol) return;
  entry.pSymbol->RemoveTick(kAlertTickKind, 0);
  MVReleaseSymbol(entry.pSymbol);
  entry.pSymbol = nullptr;
}

std::vector<std::string> SplitIDs(const char* pszIDs) {
  return win::SplitTrimmed(win::UpperAscii(pszIDs ? pszIDs : ""), ',', " \t");
}

}  // namespace

extern "C" {

int MVSInit(HWND hNotifyWnd, int nValue, const char* pszDataSet, const char* pszText, int nUnused) {
  CMVClient* client = nullptr;
  try {
    client = new CMVClient;  // owned by the binding until MVSFini
  } catch (...) {
    return 0;
  }
  // A binding left from an earlier MVSInit without MVSFini is not taken down.
  TheMVClient() = client;
  if (!client->Start(hNotifyWnd, nValue, pszDataSet, pszText)) return 0;
  MVProxyLog().Open(win::GetUserLogFolder().c_str(), "QO", "MVProxy", TRUE, FALSE);
  MVProxyLog().Write(QOLOG_TRACE, "MVProxy Init:  %d %s",
                     static_cast<int>(reinterpret_cast<intptr_t>(hNotifyWnd)),
                     pszDataSet ? pszDataSet : "");
  return 1;
}

void MVSFini() {
  {
    // The handles die with the engine; the registrations stay, without ticks.
    std::lock_guard<std::mutex> guard(AlertTSLock());
    for (auto& [id, entry] : AlertTSSet()) StopAlertTicks(entry);
  }
  std::unique_ptr<CMVClient> client(std::exchange(TheMVClient(), nullptr));
  client.reset();
  MVProxyLog().Write(QOLOG_TRACE, "MVProxy Fini");
}

IMVApplication* MVSGetApplication(IMVApplication** ppApp) {
  CMVClient* client = Bound();
  if (!client) return nullptr;
  if (ppApp) *ppApp = client->m_pApp;
  return client->m_pApp;
}

void MVCheckConnect() {
  if (CMVClient* client = Bound()) client->CheckConnect();
}

void MVGetNotify(int nIndex, void* pData, int* pnType) {
  if (CNotifyLayer* layer = Layer()) {
    layer->GetNotify(nIndex, pData, pnType);
  } else if (pnType) {
    *pnType = MVS_Invalid;
  }
}

int MVAddMsgEvent(MVMsgEventProc pfn) {
  CNotifyLayer* layer = Layer();
  return layer ? layer->AddMsgEvent(pfn) : 0;
}

int MVRemoveMsgEvent(MVMsgEventProc pfn) {
  CNotifyLayer* layer = Layer();
  return layer ? layer->RemoveMsgEvent(pfn) : 0;
}

int MVAddTimerEvent(MVTimerEventProc pfn) {
  CNotifyLayer* layer = Layer();
  return layer ? layer->SetTimerEvent(pfn) : 0;
}

int MVRemoveTimerEvent() {
  CNotifyLayer* layer = Layer();
  return layer ? layer->SetTimerEvent(nullptr) : 0;
}

int MVAddMsgDataNotify(int nKind) {
  CNotifyLayer* layer = Layer();
  return layer ? layer->AddMsgDataNotify(nKind) : 0;
}

void MVSetExch(const char* pszText) {
  if (CMVClient* client = Bound()) client->SetExch(pszText);
}

int MVGetExchQuoteType(int nExch, int* pnType) {
  CMVClient* client = Bound();
  return client ? client->GetExchQuoteType(nExch, pnType) : 0;
}

int MVGetExch(void** ppRecords, int* pnCount, int nForm) {
  CMVClient* client = Bound();
  if (!client || !client->GetTable(&IMVApplication::GetExch, ppRecords, pnCount)) return 0;
  if (nForm != 1 || !ppRecords || !*ppRecords || !pnCount) return 1;
  // Same size, the client's layout: rewritten in place through a copy of each record.
  auto* records = static_cast<BYTE*>(*ppRecords);
  for (int i = 0; i < *pnCount; ++i) {
    ExchangeRecord from;
    std::memcpy(&from, records + static_cast<size_t>(i) * sizeof from, sizeof from);
    MVExchRecord to{};
    to.nExchID = from.nExchID;
    PutText(to.szCode, sizeof to.szCode, FixedText(from.szCode, sizeof from.szCode).c_str());
    PutText(to.szName, sizeof to.szName, FixedText(from.szName, sizeof from.szName).c_str());
    to.nSpanCount = from.nSpanCount;
    std::memcpy(to.anSpan, from.anSpan, sizeof to.anSpan);
    std::memcpy(records + static_cast<size_t>(i) * sizeof to, &to, sizeof to);
  }
  return 1;
}

int MVGetSymbolType(void** ppRecords, int* pnCount) {
  CMVClient* client = Bound();
  return client ? client->GetTable(&IMVApplication::GetSymbolType, ppRecords, pnCount) : 0;
}

int MVGetSpreadRule(void** ppRecords, int* pnCount) {
  CMVClient* client = Bound();
  return client ? client->GetTable(&IMVApplication::GetSpreadRule, ppRecords, pnCount) : 0;
}

int MVGetTAData(void** ppRecords, int* pnCount) {
  CMVClient* client = Bound();
  return client ? client->GetTable(&IMVApplication::GetTAData, ppRecords, pnCount) : 0;
}

int MVGetFieldInfo(void** ppRecords, int* pnCount) {
  CMVClient* client = Bound();
  return client ? client->GetTable(&IMVApplication::GetFieldInfo, ppRecords, pnCount) : 0;
}

int MVGetFrameSTAT(void* pRecord) {
  CMVClient* client = Bound();
  return client ? client->GetFrameSTAT(pRecord) : 0;
}

int MVGetServerTime() {
  CMVClient* client = Bound();
  if (!client || !client->m_pApp) return -1;
  int value = -1;
  const HRESULT hr = client->m_pApp->GetServerTime(&value);
  if (FAILED(hr)) {
    MVProxyLog().Write(QOLOG_TRACE, "MVGetServerTime Error:%x", static_cast<unsigned>(hr));
    return -1;
  }
  return value;
}

int MVGetServerDate() {
  CMVClient* client = Bound();
  if (!client || !client->m_pApp) return -1;
  int value = -1;
  const HRESULT hr = client->m_pApp->GetServerDate(&value);
  if (FAILED(hr)) {
    MVProxyLog().Write(QOLOG_TRACE, "MVGetServerDate Error:%x", static_cast<unsigned>(hr));
    return -1;
  }
  return value;
}

void MVReleaseSymbol(CMVSymbol* pSymbol) {
  // Deleted here rather than through its application, which may be gone by then: the handle
  // holds its own references on the provider objects.
  delete pSymbol;
}

// ---- Alerts, strategies and callback data: the engine's result, no log lines ----

int MVAddAlertEvent(int nValue) {
  IMVApplication* app = App();
  return app && SUCCEEDED(app->AddAlertEvent(nValue)) ? 1 : 0;
}

int MVRemoveAlertEvent(int nValue) {
  IMVApplication* app = App();
  return app && SUCCEEDED(app->RemoveAlertEvent(nValue)) ? 1 : 0;
}

int MVSubStragegys(int nValue) {
  IMVApplication* app = App();
  return app && SUCCEEDED(app->SubStragegys(nValue)) ? 1 : 0;
}

int MVUnSubStragegys(int nValue) {
  IMVApplication* app = App();
  return app && SUCCEEDED(app->UnSubStragegys(nValue)) ? 1 : 0;
}

int MVAddCallBackDataEvent(int nKind, int nValue) {
  IMVApplication* app = App();
  return app && SUCCEEDED(app->AddCallBackDataEvent(nKind, nValue)) ? 1 : 0;
}

int MVRemoveCallBackDataEvent(int nKind, int nValue) {
  IMVApplication* app = App();
  return app && SUCCEEDED(app->RemoveCallBackDataEvent(nKind, nValue)) ? 1 : 0;
}

int MVAddCallBackData(int nKind, const char* pszList) {
  IMVApplication* app = App();
  return app && SUCCEEDED(app->AddCallBackData(nKind, pszList)) ? 1 : 0;
}

int MVRemoveCallBackData(int nKind, const char* pszList) {
  IMVApplication* app = App();
  return app && SUCCEEDED(app->RemoveCallBackData(nKind, pszList)) ? 1 : 0;
}

int MVAddAlertTSEvent(int nValue) { return MVAddCallBackDataEvent(kAlertTSKind, nValue); }

int MVRemoveAlertTSEvent(int nValue) { return MVRemoveCallBackDataEvent(kAlertTSKind, nValue); }

void MVRTSetEcho(int nValue) {
  if (IMVApplication* app = App()) app->RTSetEcho(nValue);
}

void MVRTSetNoDelay(int nValue) {
  if (IMVApplication* app = App()) app->RTSetNoDelay(nValue);
}

void MVRTSetMonitorSymbol(int nValue) {
  if (IMVApplication* app = App()) app->RTSetMonitorSymbol(nValue);
}

// The answer is the engine's, as MVAddCallBackData gives it (0 while not bound).
int MVAddAlertTS(const char* pszIDs) {
  // The feed gets the registration as the callback data of kind 0; the library keeps its own
  // count as well, since its tick following is what brings the trades while a feed sends none.
  const int result = MVAddCallBackData(kAlertTSKind, pszIDs);
  std::lock_guard<std::mutex> guard(AlertTSLock());
  for (const std::string& id : SplitIDs(pszIDs)) {
    AlertTSEntry& entry = AlertTSSet()[id];
    ++entry.nCount;
    // Also a symbol registered while no engine was bound starts following once one is.
    if (!entry.pSymbol) {
      entry.pSymbol = MVGetSymbol(id.c_str());
      if (entry.pSymbol && FAILED(entry.pSymbol->AddTick(kAlertTickKind, 0))) {
        MVReleaseSymbol(entry.pSymbol);
        entry.pSymbol = nullptr;
      }
    }
  }
  return result;
}

// Each id gives back one registration; the last one stops its trade ticks. The answer is the
// engine's, as MVRemoveCallBackData gives it.
int MVRemoveAlertTS(const char* pszIDs) {
  const int result = MVRemoveCallBackData(kAlertTSKind, pszIDs);
  std::lock_guard<std::mutex> guard(AlertTSLock());
  for (const std::string& id : SplitIDs(pszIDs)) {
    auto it = AlertTSSet().find(id);
    if (it == AlertTSSet().end()) continue;
    if (--it->second.nCount > 0) continue;
    StopAlertTicks(it->second);
    AlertTSSet().erase(it);
  }
  return result;
}

int MVGetAlertTS(char* pszOut, int nSize) {
  std::lock_guard<std::mutex> guard(AlertTSLock());
  std::string text;
  for (const auto& [id, entry] : AlertTSSet()) text += (text.empty() ? "" : ",") + id;
  if (pszOut && nSize > 0) {
    const size_t n = std::min(text.size(), static_cast<size_t>(nSize - 1));
    std::memcpy(pszOut, text.data(), n);
    pszOut[n] = 0;
  }
  return static_cast<int>(text.size());
}

}  // extern "C"
