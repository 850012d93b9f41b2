// The exported functions of news, information data, HTML blocks and fixed pages.
#include <algorithm>
#include <string>

#include "server/MVObj2/MVSymbol.h"
#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/MVProxy.h"
#include "server/MVProxy2/ProxyCalls.h"

using namespace mvproxy::detail;

namespace {

// A block and its size from an engine read of the form op(&block, &size): the size goes to the
// caller only on success.
template <class Op>
int ReadBlock(Op op, int* pnSize, const char* pszName, int nType) {
  int size = 0;
  if (!Result(op(&size), pszName, IntSuffix("Type", nType))) return 0;
  if (pnSize) *pnSize = size;
  return 1;
}

}  // namespace

extern "C" {

// ---- Subscriptions and tables ----

int MVAddNews(const char* pszProviders) {
  IMVApplication* app = App();
  return app ? Result(app->AddNews(pszProviders), "MVAddNews") : 0;
}

void MVRemoveNews(const char* pszProviders) {
  if (IMVApplication* app = App()) Result(app->RemoveNews(pszProviders), "MVRemoveNews");
}

void MVUpdateNews(const char* pszProvider) {
  if (IMVApplication* app = App())
    Result(app->UpdateNews(pszProvider), "MVUpdateNews",
           std::string(" Provider=") + (pszProvider ? pszProvider : ""));
}

int MVGetNewsProviderInfos(void** ppRecords, int* pnCount) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ReadTable(
      [&](SHORT* n, void** pp, int* size) { return app->GetNewsProviderInfos(n, pp, size); },
      ppRecords, pnCount, "MVGetNewsProviderInfos");
}

int MVGetNewsSymbolInfos(const char* pszProvider, void** ppRecords, int* pnCount) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ReadTable([&](SHORT* n, void** pp,
                       int* size) { return app->GetNewsSymbolInfos(pszProvider, n, pp, size); },
                   ppRecords, pnCount, "MVGetNewsSymbolInfos");
}

int MVGetNewsCategoryInfos(void** ppRecords, int* pnCount) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ReadTable(
      [&](SHORT* n, void** pp, int* size) { return app->GetNewsCategoryInfos(n, pp, size); },
      ppRecords, pnCount, "MVGetNewsCategoryInfos");
}

// ---- News of a provider ----

CMVNewsSymbol* MVGetNewsSymbol(const char* pszText, const char* pszText2) {
  CMVClient* client = Bound();
  return client ? client->GetNewsSymbol(pszText, pszText2) : nullptr;
}

void MVReleaseNewsSymbol(CMVNewsSymbol* pNews) {
  if (!pNews) return;
  if (IMVApplication* app = App()) {
    app->ReleaseNewsSymbol(pNews);
  } else {
    // The handle holds its own references, so it goes also after the binding did.
    delete pNews;
  }
}

int MVGetNewsSymbolCount(CMVNewsSymbol* pNews) {
  if (!Bound() || !pNews) return 0;
  int count = 0;
  return Result(pNews->GetCount(DataSetOr(nullptr), &count), "MVGetNewsSymbolCount") ? count : 0;
}

int MVGetNewsItemInfo(CMVNewsSymbol* pNews, void* pDest, int nStart, int nCount) {
  if (!Bound() || !pNews) return 0;
  const char* dataSet = DataSetOr(nullptr);
  int written = 0;
  const HRESULT hr = pNews->GetItemInfo(dataSet, nCount * static_cast<int>(sizeof(MVNewsItemInfo)),
                                        pDest, nStart, nCount, &written);
  if (!Result(hr, "MVGetNewsItemInfo")) return 0;
  // Never past the records the caller made room for.
  const int records = pDest ? std::min(written, nCount) : 0;
  auto* items = static_cast<MVNewsItemInfo*>(pDest);
  for (int i = 0; i < records; ++i) {
    MVNewsItemInfo& item = items[i];
    int count = 0, size = 0;
    if (FAILED(pNews->GetItemTable1(dataSet, nStart + i, &count, &item.pTable1, &size))) continue;
    item.nCount1 = static_cast<int16_t>(count);
    if (SUCCEEDED(pNews->GetItemTable2(dataSet, nStart + i, &count, &item.pTable2, &size)))
      item.nCount2 = static_cast<int16_t>(count);
  }
  return written;
}

int MVGetNewsHeadline(CMVNewsSymbol* pNews, void* pDest, int nStart, int nCount,
                      const char* pszDataSet) {
  if (!Bound() || !pNews) return 0;
  const char* dataSet = DataSetOr(pszDataSet);
  int written = 0;
  const HRESULT hr = pNews->GetHeadline(dataSet, nCount * static_cast<int>(sizeof(MVNewsHeadline)),
                                        pDest, nStart, nCount, &written);
  if (!Result(hr, "MVGetNewsHeadline")) return 0;
  const int records = pDest ? std::min(written, nCount) : 0;
  auto* headlines = static_cast<MVNewsHeadline*>(pDest);
  for (int i = 0; i < records; ++i) {
    MVNewsHeadline& headline = headlines[i];
    int count = 0, size = 0;
    void* codes = nullptr;
    if (FAILED(pNews->GetItemTable1(dataSet, nStart + i, &count, &codes, &size))) continue;
    headline.pCodes = static_cast<char*>(codes);
    headline.nCount2 = 0;
    headline.pSecond = nullptr;
    headline.nCodeCount = static_cast<int16_t>(count);
  }
  return written;
}

int MVGetNewsDetail(CMVNewsSymbol* pNews, int a, int b, void** ppText, const char* pszDataSet) {
  if (!Bound() || !pNews) return 0;
  void* text = nullptr;
  if (!Result(pNews->GetDetail(DataSetOr(pszDataSet), a, b, &text), "MVGetNewsDetail")) return 0;
  if (ppText) *ppText = text;
  return 1;
}

// ---- News of one stock ----

CMVStockNewsSymbol* MVGetStockNewsSymbol(const char* pszID, const char* pszText, int nValue) {
  CMVClient* client = Bound();
  return client ? client->GetStockNewsSymbol(pszID, pszText, nValue) : nullptr;
}

void MVReleaseStockNewsSymbol(CMVStockNewsSymbol* pNews) {
  if (!pNews) return;
  if (IMVApplication* app = App()) {
    app->ReleaseStockNewsSymbol(pNews);
  } else {
    delete pNews;
  }
}

int MVGetStockNewsHeadline(CMVStockNewsSymbol* pNews, void** ppRecords, int* pnCount,
                           const char* pszDataSet) {
  if (!Bound() || !pNews) return 0;
  const char* dataSet = DataSetOr(pszDataSet);
  return ReadTable([&](SHORT* n, void** pp,
                       int* size) { return pNews->GetStockNewsHeadline(dataSet, n, pp, size); },
                   ppRecords, pnCount, "MVGetStockNewsHeadline");
}

int MVClearStockNewsHeadline(CMVStockNewsSymbol* pNews, const char* pszDataSet) {
  if (!Bound() || !pNews) return 0;
  return Result(pNews->ClearStockNewsHeadline(DataSetOr(pszDataSet)), "MVClearStockNewsHeadline");
}

int MVGetStockNewsDetail(CMVStockNewsSymbol* pNews, int a, int b, int c, int d, void** ppText,
                         const char* pszDataSet) {
  if (!Bound() || !pNews) return 0;
  void* text = nullptr;
  if (!Result(pNews->GetStockNewsDetail(DataSetOr(pszDataSet), a, b, c, d, &text),
              "MVGetStockNewsDetail"))
    return 0;
  if (ppText) *ppText = text;
  return 1;
}

// ---- Information data kinds ----

int MVAddInfoData(int nType) {
  IMVApplication* app = App();
  if (!app) return 0;
  // A refusal is only logged: the caller waits for the data's notice either way.
  Result(app->AddInfoData(nType), "MVAddInfoData", IntSuffix("Type", nType));
  return 1;
}

void MVRemoveInfoData(int nType) {
  if (IMVApplication* app = App())
    Result(app->RemoveInfoData(nType), "MVRemoveInfoData", IntSuffix("Type", nType));
}

int MVGetInfoData(int nType, void** ppData, int* pnSize) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ReadBlock([&](int* size) { return app->GetInfoData(nType, ppData, size); }, pnSize,
                   "MVGetInfoData", nType);
}

int MVGetTradeInfo(int nType, void** ppData, int* pnSize) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ReadBlock([&](int* size) { return app->GetTradeInfo(nType, ppData, size); }, pnSize,
                   "MVGetTradeInfo", nType);
}

int MVGetExtendData(int nType, void** ppData, int* pnSize) {
  IMVApplication* app = App();
  if (!app) return 0;
  return ReadBlock([&](int* size) { return app->GetExtendData(nType, ppData, size); }, pnSize,
                   "MVExtendData", nType);
}

// ---- HTML blocks ----

int MVGetHtmlData(const char* pszText1, const char* pszText2, const char* pszText3, void** ppBlock,
                  int* pnLength, const char* pszDataSet) {
  IMVApplication* app = App();
  if (!app) return 0;
  int length = 0;
  const HRESULT hr =
      app->GetHtmlData(DataSetOr(pszDataSet), pszText1, pszText2, pszText3, ppBlock, &length);
  if (FAILED(hr)) return 0;
  if (pnLength) *pnLength = length;
  return 1;
}

int MVAddHtmlData(const char* pszText1, const char* pszText2, const char* pszText3, int nValue) {
  IMVApplication* app = App();
  return app && app->AddHtmlData(pszText1, pszText2, pszText3, nValue) == S_OK ? 1 : 0;
}

int MVRemoveHtmlData(const char* pszText1, const char* pszText2, const char* pszText3) {
  IMVApplication* app = App();
  return app ? app->RemoveHtmlData(pszText1, pszText2, pszText3) : 0;
}

int MVClearHtmlData(const char* pszText1, const char* pszText2, const char* pszText3) {
  IMVApplication* app = App();
  return app ? app->ClearHtmlData(pszText1, pszText2, pszText3) : 0;
}

// ---- Fixed pages ----

int MVSymbolAddFixPage(CMVSymbol* pSymbol, int nPage, int nValue) {
  if (!Bound() || !pSymbol) return 0;
  return Result(pSymbol->AddFixPage(nPage, nValue), "MVSymbolAddFixPage");
}

void MVSymbolRemoveFixPage(CMVSymbol* pSymbol, int nPage, int nValue) {
  if (pSymbol) pSymbol->RemoveFixPage(nPage, nValue);
}

int MVGetSymbolFixPage(CMVSymbol* pSymbol, int nPage, int nKind, const char* pszText, int a,
                       int b) {
  if (!Bound() || !pSymbol) return 0;
  // The symbol item takes a text it may write to: it gets a copy.
  std::string text = pszText ? pszText : "";
  return Result(pSymbol->GetFixPage(DataSetOr(nullptr), nPage, nKind, text.data(), b, a), nullptr);
}

}  // extern "C"
