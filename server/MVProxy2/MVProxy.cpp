// The exported functions of the binding, the notices and the engine tables.
#include "server/MVProxy2/MVProxy.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/NotifyLayer.h"
#include "server/MVProxy2/ProxyLog.h"
#include "win/Path.h"

CQOLog& MVProxyLog() {
  static CQOLog* s_log = new CQOLog;  // lives on: timer and provider threads may log at exit
  return *s_log;
}

namespace {

// The binding when it holds an application interface.
CMVClient* Bound() {
  CMVClient* client = TheMVClient();
  return client && client->m_pApp ? client : nullptr;
}

CNotifyLayer* Layer() {
  CMVClient* client = Bound();
  return client ? client->m_pLayer : nullptr;
}

std::string Upper(const char* pszText) {
  std::string text = pszText ? pszText : "";
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

extern "C" {

int MVSInit(HWND hNotifyWnd, int nValue, const char* pszDataSet, const char* pszText, int nUnused) {
  CMVClient* client = nullptr;
  try {
    client = new CMVClient;
  } catch (...) {
    return 0;
  }
  // A binding left from an earlier MVSInit without MVSFini is not taken down.
  TheMVClient() = client;
  if (!client->Start(hNotifyWnd, nValue, pszDataSet, pszText)) return 0;
  MVProxyLog().Open((win::GetModuleFolder() + "\\Log").c_str(), "QO", "MVProxy", TRUE, FALSE);
  MVProxyLog().Write(256, "MVProxy Init:  %d %s",
                     static_cast<int>(reinterpret_cast<intptr_t>(hNotifyWnd)),
                     pszDataSet ? pszDataSet : "");
  return 1;
}

void MVSFini() {
  CMVClient* client = TheMVClient();
  TheMVClient() = nullptr;
  delete client;
  MVProxyLog().Write(256, "MVProxy Fini");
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

int MVGetExch(void** ppRecords, int* pnCount) {
  CMVClient* client = Bound();
  return client ? client->GetTable(&IMVApplication::GetExch, ppRecords, pnCount) : 0;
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

CMVSymbol* MVGetSymbol(const char* pszID) {
  CMVClient* client = Bound();
  if (!client) return nullptr;
  HRESULT hr = S_OK;
  CMVSymbol* symbol = client->GetSymbol(Upper(pszID).c_str(), &hr);
  if (FAILED(hr)) {
    char line[512];
    snprintf(line, sizeof(line), "MVGetSymbol Error:%x ID=%s", static_cast<unsigned>(hr),
             pszID ? pszID : "");
    MVProxyLog().Write(256, "%s", line);
  }
  return symbol;
}

CMVNewsSymbol* MVGetNewsSymbol(const char* pszText, const char* pszText2) {
  CMVClient* client = Bound();
  return client ? client->GetNewsSymbol(pszText, pszText2) : nullptr;
}

CMVStockNewsSymbol* MVGetStockNewsSymbol(const char* pszID, const char* pszText, int nValue) {
  CMVClient* client = Bound();
  return client ? client->GetStockNewsSymbol(pszID, pszText, nValue) : nullptr;
}

}  // extern "C"
