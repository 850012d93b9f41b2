// The exported functions of ticks, history bars, technical-analysis series, database data kinds
// and the engine-wide history requests.
#include <climits>
#include <string>

#include "server/MVObj2/MVSymbol.h"
#include "server/MVProxy2/MVProxy.h"
#include "server/MVProxy2/ProxyCalls.h"
#include "server/MVProxy2/ProxyLog.h"

using namespace mvproxy::detail;

namespace {

// The history-detail reads take this constant before their last value.
constexpr int kHDConst = 12;

bool Usable(CMVSymbol* pSymbol) { return Bound() && pSymbol; }

// An answer value of the symbol item: 0 on failure, so no stale value reaches the caller.
template <class Op>
int Answer(Op op, const char* pszName, const std::string& strSuffix) {
  int output = 0;
  return Result(op(&output), pszName, strSuffix) ? output : 0;
}

std::string FreqSuffix(int nFreq) { return IntSuffix("Freq", nFreq); }

std::string TASuffix(int nTAType, int nFreq) {
  return IntSuffix("TAType", nTAType) + IntSuffix("Freq", nFreq);
}

// The engine's success line of the history controls.
int ResultOrTrace(HRESULT hr, const char* pszName, const char* pszTrace) {
  if (!Result(hr, pszName)) return 0;
  MVProxyLog().Write(QOLOG_TRACE, "%s", pszTrace);
  return 1;
}

}  // namespace

extern "C" {

// ---- Ticks ----

int MVGetSymbolTick(CMVSymbol* pSymbol, void* pDest, const TickRequest* pRequest,
                    const char* pszDataSet) {
  if (!Usable(pSymbol) || !pRequest) return 0;
  const TickRequest r = *pRequest;
  const long long destSize = static_cast<long long>(r.nRecCount) * r.nRecordSize;
  if (r.nRecCount < 0 || r.nRecordSize < 0 || destSize > INT_MAX) return 0;
  return Answer(
      [&](int* out) {
        return pSymbol->GetTick(DataSetOr(pszDataSet), r.nKind, r.nStartIdx, r.nRecCount,
                                r.nRecordSize, static_cast<int>(destSize), pDest, out);
      },
      "MVGetSymbolTick", "");
}

int MVGetSymbolTickArray(CMVSymbol* pSymbol, int nOutput, TickRequest* pRequest,
                         const char* pszDataSet) {
  if (!Usable(pSymbol) || !pRequest) return 0;
  int result = 0;
  // Fields of a packed record: the engine moves copies, which go back afterwards.
  int start = pRequest->nStartIdx;
  int count = pRequest->nRecCount;
  const HRESULT hr = pSymbol->GetTickArray(DataSetOr(pszDataSet), pRequest->nKind,
                                           pRequest->nRecordSize, &start, &count, nOutput, &result);
  pRequest->nStartIdx = start;
  pRequest->nRecCount = count;
  return Result(hr, "MVGetSymbolTick");
}

int MVSymbolAddTick(CMVSymbol* pSymbol, int nKind, int nValue) {
  if (!Bound()) return 0;
  if (!pSymbol) {
    MVProxyLog().Write(QOLOG_TRACE, "%s", "MVSymbolAddTick Error: hSymbol = NULL");
    return 0;
  }
  return Result(pSymbol->AddTick(nKind, nValue), "MVSymbolAddTick");
}

void MVSymbolRemoveTick(CMVSymbol* pSymbol, int nKind, int nValue) {
  if (Usable(pSymbol)) pSymbol->RemoveTick(nKind, nValue);
}

int MVSymbolAskPageupTickData(CMVSymbol* pSymbol, int nKind, int nStartIdx, int nRecCount) {
  if (!Usable(pSymbol)) return 0;
  return Result(
      pSymbol->AskPageupTickData(nKind, nStartIdx, nRecCount), "AskPageupTickData",
      " StartIdx=" + std::to_string(nStartIdx) + ", RecCount=" + std::to_string(nRecCount));
}

int MVSymbolAddHistDailyTickData(CMVSymbol* pSymbol, int a, int b) {
  if (!Usable(pSymbol)) return 0;
  return Result(pSymbol->AddHistDailyTickData(a, b), "MVSymbolAddHistDailyTickData");
}

void MVSymbolRemoveHistDailyTickData(CMVSymbol* pSymbol, int a, int b) {
  if (pSymbol) pSymbol->RemoveHistDailyTickData(a, b);
}

void MVGetSymbolHistDailyTickData(CMVSymbol* pSymbol, int a, int b, int* pnFirst, int* pnOutput) {
  if (pnOutput) *pnOutput = 0;
  if (!pSymbol) return;
  int second = 0;
  if (SUCCEEDED(pSymbol->GetHistDailyTickData(a, b, pnFirst, &second)) && pnOutput)
    *pnOutput = second;
}

// ---- History bars ----

int MVSymbolAddHistData(CMVSymbol* pSymbol, int nFreq) {
  if (!Usable(pSymbol)) return 0;
  return Result(pSymbol->AddHistData(nFreq), "MVSymbolAddHistData", FreqSuffix(nFreq));
}

void MVSymbolRemoveHistData(CMVSymbol* pSymbol, int nFreq) {
  if (Usable(pSymbol))
    Result(pSymbol->RemoveHistData(nFreq), "MVSymbolRemoveHistData", FreqSuffix(nFreq));
}

int MVGetSymbolHistDataBefore(CMVSymbol* pSymbol, int nFreq, int j, int k, int l, int m, int n,
                              const char* pszDataSet, int p) {
  if (!Usable(pSymbol)) return 0;
  return Answer(
      [&](int* out) {
        return pSymbol->GetHistDataBefore(DataSetOr(pszDataSet), nFreq, l, m, k, j, n, p, out);
      },
      "MVGetSymbolHistDataBefore", FreqSuffix(nFreq));
}

int MVGetSymbolHistDataAfter(CMVSymbol* pSymbol, int nFreq, int j, int k, int l, int m, int n,
                             const char* pszDataSet, int p) {
  if (!Usable(pSymbol)) return 0;
  return Answer(
      [&](int* out) {
        return pSymbol->GetHistDataAfter(DataSetOr(pszDataSet), nFreq, l, m, k, j, n, p, out);
      },
      "MVGetSymbolHistDataAfter", FreqSuffix(nFreq));
}

int MVGetSymbolHistDataBefore2(CMVSymbol* pSymbol, int nFreq, int j, int k, int l, int m, int n,
                               const char* pszDataSet, int p, int q) {
  if (!Usable(pSymbol)) return 0;
  return Answer(
      [&](int* out) {
        return pSymbol->GetHistDataBefore2(DataSetOr(pszDataSet), nFreq, l, m, k, j, n, p, out, q);
      },
      "MVGetSymbolHistDataBefore2", FreqSuffix(nFreq));
}

int MVGetSymbolHistDataAfter2(CMVSymbol* pSymbol, int nFreq, int j, int k, int l, int m, int n,
                              const char* pszDataSet, int p, int q) {
  if (!Usable(pSymbol)) return 0;
  return Answer(
      [&](int* out) {
        return pSymbol->GetHistDataAfter2(DataSetOr(pszDataSet), nFreq, l, m, k, j, n, p, out, q);
      },
      "MVGetSymbolHistDataAfter2", FreqSuffix(nFreq));
}

int MVGetSymbolHistAckDate(CMVSymbol* pSymbol, int nFreq) {
  if (!Usable(pSymbol)) return 0;
  return Answer([&](int* out) { return pSymbol->GetHistAckDate(nFreq, out); },
                "MVGetSymbolHistAckDate", FreqSuffix(nFreq));
}

int MVGetSymbolHistDataCount(CMVSymbol* pSymbol, int nFreq, const char* pszDataSet) {
  if (!Usable(pSymbol)) return 0;
  return Answer(
      [&](int* out) { return pSymbol->GetHistDataCount(DataSetOr(pszDataSet), nFreq, out); },
      "MVGetSymbolHistDataCount", FreqSuffix(nFreq));
}

int MVGetSymbolHDBeforeData(CMVSymbol* pSymbol, int j, int k, int l, int m, int n, int p,
                            const char* pszDataSet) {
  if (!Usable(pSymbol)) return 0;
  return Result(pSymbol->GetHDBeforeData(DataSetOr(pszDataSet), j, k, l, m, n, kHDConst, p),
                "MVGetSymbolHDBeforeData");
}

int MVGetSymbolHDAfterData(CMVSymbol* pSymbol, int j, int k, int l, int m, int n, int p,
                           const char* pszDataSet) {
  if (!Usable(pSymbol)) return 0;
  return Result(pSymbol->GetHDAfterData(DataSetOr(pszDataSet), j, k, l, m, n, kHDConst, p),
                "MVGetSymbolHDAfterData");
}

int MVMergeMinData(CMVSymbol* pSymbol, int j, void* k, void* l, int m, int n, int p) {
  if (!pSymbol || !k || !l) return 0;
  return SUCCEEDED(pSymbol->MergeMinData(j, k, l, m, n, p)) ? 1 : 0;
}

// ---- Technical-analysis series ----

int MVSymbolAddTAData(CMVSymbol* pSymbol, int nTAType, int nFreq, const char* pszText) {
  if (!Usable(pSymbol)) return 0;
  return Result(pSymbol->AddTAData(nTAType, nFreq, pszText), "MVSymbolAddTAData",
                TASuffix(nTAType, nFreq));
}

void MVSymbolRemoveTAData(CMVSymbol* pSymbol, int nTAType, int nFreq, const char* pszText) {
  if (Usable(pSymbol))
    Result(pSymbol->RemoveTAData(nTAType, nFreq, pszText), "MVSymbolRemoveTAData",
           TASuffix(nTAType, nFreq));
}

int MVGetSymbolTADataBefore(CMVSymbol* pSymbol, int nTAType, int nFreq, int j, int k, int l, int m,
                            const char* pszDataSet, int n) {
  if (!Usable(pSymbol)) return 0;
  return Answer(
      [&](int* out) {
        return pSymbol->GetTADataBefore(DataSetOr(pszDataSet), nTAType, nFreq, l, k, j, m, out, n);
      },
      "MVGetSymbolTADataBefore", TASuffix(nTAType, nFreq));
}

int MVGetSymbolTADataAfter(CMVSymbol* pSymbol, int nTAType, int nFreq, int j, int k, int l, int m,
                           const char* pszDataSet, int n) {
  if (!Usable(pSymbol)) return 0;
  return Answer(
      [&](int* out) {
        return pSymbol->GetTADataAfter(DataSetOr(pszDataSet), nTAType, nFreq, l, k, j, m, out, n);
      },
      "MVGetSymbolTADataAfter", TASuffix(nTAType, nFreq));
}

int MVGetSymbolTADataBefore2(CMVSymbol* pSymbol, int nTAType, int nFreq, int j, int k, int l, int m,
                             const char* pszDataSet, int n, int p) {
  if (!Usable(pSymbol)) return 0;
  return Answer(
      [&](int* out) {
        return pSymbol->GetTADataBefore2(DataSetOr(pszDataSet), nTAType, nFreq, l, k, j, m, out, n,
                                         p);
      },
      "MVGetSymbolTADataBefore2", TASuffix(nTAType, nFreq));
}

int MVGetSymbolTADataAfter2(CMVSymbol* pSymbol, int nTAType, int nFreq, int j, int k, int l, int m,
                            const char* pszDataSet, int n, int p) {
  if (!Usable(pSymbol)) return 0;
  return Answer(
      [&](int* out) {
        return pSymbol->GetTADataAfter2(DataSetOr(pszDataSet), nTAType, nFreq, l, k, j, m, out, n,
                                        p);
      },
      "MVGetSymbolTADataAfter2", TASuffix(nTAType, nFreq));
}

// ---- Database data kinds ----

int MVSymbolAddDBData(CMVSymbol* pSymbol, int nType) {
  if (!Usable(pSymbol)) return 0;
  return Result(pSymbol->AddDBData(nType), "MVSymbolAddDBData", IntSuffix("Type", nType));
}

void MVSymbolRemoveDBData(CMVSymbol* pSymbol, int nType) {
  if (Usable(pSymbol)) pSymbol->RemoveDBData(nType);
}

int MVGetSymbolDBData(CMVSymbol* pSymbol, int nType, void** ppData, int* pnSize,
                      const char* pszDataSet) {
  if (!Usable(pSymbol)) return 0;
  int size = 0;
  if (!Result(pSymbol->GetDBData(DataSetOr(pszDataSet), nType, ppData, &size), "MVGetSymbolDBData",
              "," + IntSuffix("Type", nType)))
    return 0;
  if (pnSize) *pnSize = size;
  return 1;
}

// ---- Engine-wide history requests ----

int MVBeginHistRequest(int n1, int n2, int n3, int n4, const char* pszText) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ResultOrTrace(
      app->BeginHistRequest(static_cast<SHORT>(n1), static_cast<SHORT>(n2), static_cast<SHORT>(n3),
                            static_cast<SHORT>(n4), pszText),
      "MVBeginHistRequest", "MVBeginHistRequest");
}

int MVEndHistRequest(int n1, int n2, int n3, int n4, const char* pszText) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ResultOrTrace(app->EndHistRequest(static_cast<SHORT>(n1), static_cast<SHORT>(n2),
                                           static_cast<SHORT>(n3), static_cast<SHORT>(n4), pszText),
                       "MVEndHistRequest", "MVEndHistRequest");
}

int MVSetBackHistSpeed(int nSpeed) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ResultOrTrace(app->SetBackHistSpeed(nSpeed), "MVSetBackHistSpeed", "SetBackHistSpeed");
}

int MVBackProcAllItems(const char* pszList, int* pnRequest) {
  IMVApplication* app = App();
  if (!app) return 0;
  int request = 0;
  if (!Result(app->BackProcAllItems(pszList, &request), "MVBackProcAllItems")) return 0;
  // Also 0: the feed started nothing, which still counts as done.
  if (pnRequest) *pnRequest = request;
  return 1;
}

int MVBackProcAbort(int nRequest) {
  IMVApplication* app = App();
  return app ? Result(app->BackProcAbort(nRequest), "MVBackProcAbort") : 0;
}

}  // extern "C"
