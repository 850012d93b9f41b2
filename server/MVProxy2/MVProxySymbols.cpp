// The exported functions of symbols, symbol information, attributes and quotes.
#include <cstdio>
#include <string>

#include "server/MVObj2/MVSymbol.h"
#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/MVProxy.h"
#include "server/MVProxy2/ProxyCalls.h"
#include "server/MVProxy2/ProxyLog.h"

using namespace mvproxy::detail;

namespace {

// Quote requests of more fields are refused before the engine is asked.
constexpr int kMaxQuoteFields = 24;
// Room of the caller's tick index array.
constexpr int kIndexCapacity = 100;

}  // namespace

extern "C" {

CMVSymbol* MVGetSymbol(const char* pszID) {
  CMVClient* client = Bound();
  if (!client) return nullptr;
  HRESULT hr = S_OK;
  CMVSymbol* symbol = client->GetSymbol(Upper(pszID).c_str(), &hr);
  // The id as the caller wrote it.
  if (FAILED(hr)) LogRefusal("MVGetSymbol", hr, std::string(" ID=") + (pszID ? pszID : ""));
  return symbol;
}

int MVFindSymbol(const char* pszText, void** ppRecords, int* pnCount, int a, int b) {
  IMVApplication* app = App();
  if (!app) return 0;
  const std::string text = Upper(pszText);
  return ReadTable([&](SHORT* n, void** pp,
                       int* size) { return app->FindSymbol(text.c_str(), n, a, b, pp, size); },
                   ppRecords, pnCount, "MVFindSymbol");
}

int MVFindSymbol2(const char* pszText, const char* pszText2, void** ppRecords, int* pnCount, int a,
                  int b) {
  IMVApplication* app = App();
  if (!app) return 0;
  const std::string text = Upper(pszText);
  return ReadTable(
      [&](SHORT* n, void** pp, int* size) {
        return app->FindSymbol2(text.c_str(), pszText2, n, a, b, pp, size);
      },
      ppRecords, pnCount, "MVFindSymbol");
}

int MVGetSymbolInfo(const char* pszID, SymbolInfoRecord* pRecord) {
  IMVApplication* app = App();
  if (!app) return 0;
  return Result(app->GetSymbolInfo(Upper(pszID).c_str(), MV_SYMBOL_INFO_RECORD_SIZE, pRecord),
                nullptr);
}

int MVGetSymbolInfos(const char* pszList, void** ppRecords, int* pnCount) {
  IMVApplication* app = App();
  if (!app) return 0;
  const std::string list = Upper(pszList);
  return ReadTable([&](SHORT* n, void** pp,
                       int* size) { return app->GetSymbolInfos(list.c_str(), n, pp, size); },
                   ppRecords, pnCount, nullptr);
}

int MVGetSymbolInfos2(int a, int b, void** ppRecords, int* pnCount, int nValue) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ReadTable([&](SHORT* n, void** pp,
                       int* size) { return app->GetSymbolInfos2(a, b, nValue, n, pp, size); },
                   ppRecords, pnCount, nullptr, "", true);
}

int MVGetBaseAttrs(const char* pszList, void** ppRecords, int* pnCount, int) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ReadTable(
      [&](SHORT* n, void** pp, int* size) { return app->GetBaseAttrs(pszList, n, pp, size); },
      ppRecords, pnCount, "MVGetBaseAttrs");
}

int MVGetBaseAttrs2(int a, int b, void** ppRecords, int* pnCount, int nValue) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ReadTable(
      [&](SHORT* n, void** pp, int* size) { return app->GetBaseAttrs2(a, b, nValue, n, pp, size); },
      ppRecords, pnCount, "MVGetBaseAttrs2");
}

int MVGetSymbolBaseAttr(CMVSymbol* pSymbol, ProviderSymbolRecord* pRecord) {
  if (!Bound() || !pSymbol) return 0;
  return Result(pSymbol->GetBaseAttr(MV_PROVIDER_SYMBOL_RECORD_SIZE, pRecord),
                "MVGetSymbolBaseAttr");
}

int MVGetSymbolExtendedAttr(CMVSymbol* pSymbol, void** ppRecords, int* pnCount) {
  if (!Bound() || !pSymbol) return 0;
  return ReadTable(
      [&](SHORT* n, void** pp, int* size) { return pSymbol->GetExtendedAttr(n, pp, size); },
      ppRecords, pnCount, "MVGetSymbolExtendedAttr");
}

int MVGetExtendedAttr(const char* pszID, void** ppRecords, int* pnCount) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ReadTable(
      [&](SHORT* n, void** pp, int* size) { return app->GetExtendedAttr(pszID, n, pp, size); },
      ppRecords, pnCount, "MVGetExtendedAttr", std::string(" ID=") + (pszID ? pszID : ""));
}

int MVGetExtendAttr(const char* pszList, int nKind, void** ppRecords, int* pnCount) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ReadTable([&](SHORT* n, void** pp,
                       int* size) { return app->GetExtendAttr(pszList, nKind, n, pp, size); },
                   ppRecords, pnCount, "MVGetExtendAttr", IDSuffix(pszList));
}

int MVGetRelation(const char* pszID, int nType, void** ppRecords, int* pnCount) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ReadTable(
      [&](SHORT* n, void** pp, int* size) { return app->GetRelation(pszID, nType, n, pp, size); },
      ppRecords, pnCount, "MVGetRelation", IDSuffix(pszID));
}

int MVGetRelationID(const char* pszID, int nType, void** ppRecords, int* pnCount) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ReadTable(
      [&](SHORT* n, void** pp, int* size) { return app->GetRelationID(pszID, nType, n, pp, size); },
      ppRecords, pnCount, "MVGetRelationID", IDSuffix(pszID));
}

int MVGetSymbolRelation(CMVSymbol* pSymbol, int nKind, void** ppRecords, int* pnCount) {
  if (!Bound() || !pSymbol) return 0;
  return ReadTable(
      [&](SHORT* n, void** pp, int* size) { return pSymbol->GetRelation(nKind, n, pp, size); },
      ppRecords, pnCount, "MVGetSymbolRelation", IntSuffix("Type", nKind));
}

int MVGetSymbolRelationID(CMVSymbol* pSymbol, int nKind, void** ppRecords, int* pnCount) {
  if (!Bound() || !pSymbol) return 0;
  return ReadTable(
      [&](SHORT* n, void** pp, int* size) { return pSymbol->GetRelationID(nKind, n, pp, size); },
      ppRecords, pnCount, "MVGetSymbolRelationID", IntSuffix("Type", nKind));
}

int MVGetSymbolBenchmark(CMVSymbol* pSymbol, void** ppRecords, int* pnCount) {
  if (!Bound() || !pSymbol) return 0;
  return ReadTable(
      [&](SHORT* n, void** pp, int* size) { return pSymbol->GetBenchmark(n, pp, size); }, ppRecords,
      pnCount, "MVGetSymbolBenchmark");
}

int MVGetSymbolLotSize(CMVSymbol* pSymbol, int nValue) {
  if (!Bound() || !pSymbol) return 0;
  int lotSize = 0;
  return Result(pSymbol->GetLotSize(nValue, &lotSize), "MVGetSymbolLotSize",
                IntSuffix("Freq", nValue))
             ? lotSize
             : 0;
}

int MVAddQuote(const char* pszList, int a, int b) {
  IMVApplication* app = App();
  if (!app) return 0;
  int handle = 0;
  return Result(app->AddQuote(pszList, a, b, &handle), "MVAddQuote", IDSuffix(pszList)) ? handle
                                                                                        : 0;
}

int MVUpdateQuote(int nHandle, const char* pszList, int a, int b) {
  IMVApplication* app = App();
  if (!app) return 0;
  return Result(app->UpdateQuote(nHandle, pszList, a, b), "MVUpdateQuote", IDSuffix(pszList));
}

void MVRemoveQuote(int nHandle, int a, int b) {
  if (IMVApplication* app = App()) Result(app->RemoveQuote(nHandle, a, b), "MVRemoveQuote");
}

int MVGetQuote(char* pBuffer, int nBufferLen, int nRecords, const char* pszDataSet) {
  IMVApplication* app = App();
  if (!app) return 0;
  return Result(app->GetQuote(DataSetOr(pszDataSet), nBufferLen, pBuffer, nRecords), "MVGetQuote");
}

int MVGetSymbolQuote(CMVSymbol* pSymbol, void* pData, const QuoteRequest* pRequest, int* pnIndexes,
                     const char* pszDataSet) {
  if (!Bound() || !pSymbol || !pRequest) return 0;
  // A negative count would read no field lengths and still pass.
  if (pRequest->nFields >= kMaxQuoteFields || pRequest->nFields < 0) return 0;
  int length = pRequest->nBaseLen;
  for (int i = 0; i < pRequest->nFields; ++i) length += pRequest->anFieldLen[i];
  return Result(pSymbol->GetQuote(DataSetOr(pszDataSet), sizeof(QuoteRequest), pRequest, length,
                                  pData, kIndexCapacity, pnIndexes),
                "MVGetSymbolQuote");
}

int MVGetSymbolCurrentIndex(CMVSymbol* pSymbol, int* pnIndexes) {
  if (!Bound() || !pSymbol) return 0;
  return Result(pSymbol->GetCurrentIndex(DataSetOr(nullptr), kIndexCapacity, pnIndexes),
                "MVGetSymbolCurrentIndex");
}

int MVSymbolAddQuote(CMVSymbol* pSymbol, int nClientHandle) {
  if (!Bound() || !pSymbol) return 0;
  return Result(pSymbol->AddQuote(nClientHandle), "MVSymbolAddQuote");
}

void MVSymbolRemoveQuote(CMVSymbol* pSymbol, int nClientHandle) {
  if (pSymbol) pSymbol->RemoveQuote(nClientHandle);
}

void MVClearBuffer(const char* pszList, int nFlags, const char* pszDataSet) {
  if (IMVApplication* app = App())
    Result(app->ClearBuffer(pszList, nFlags, pszDataSet), "MVClearBuffer", IDSuffix(pszList));
}

void MVUpdateData(const char* pszList, int nFlags, const char* pszDataSet) {
  if (IMVApplication* app = App())
    Result(app->UpdateData(pszList, nFlags, pszDataSet), "MVUpdateData", IDSuffix(pszList));
}

void MVSymbolClearBuffer(CMVSymbol* pSymbol, int nFlags, const char* pszText) {
  if (Bound() && pSymbol) Result(pSymbol->ClearBuffer(nFlags, pszText), "MVSymbolClearBuffer");
}

void MVSymbolUpdateData(CMVSymbol* pSymbol, int nFlags, const char* pszText) {
  if (Bound() && pSymbol) Result(pSymbol->UpdateData(nFlags, pszText), "MVSymbolUpdateData");
}

}  // extern "C"
