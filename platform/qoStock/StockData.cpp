#include "qoStock/StockData.h"

#include <map>
#include <mutex>

#include "QOLog/QOLog.h"
#include "qoStock/StockKey.h"

namespace {

struct StockDataValues {
  std::map<std::string, int> ints;
  std::map<std::string, std::vector<std::string>> strings;
  std::map<std::string, std::vector<int>> intArrays;
};

struct StockDataStore {
  std::mutex lock;
  std::map<std::string, StockDataValues> bySymbol;
};

StockDataStore& Store() {
  static StockDataStore store;
  return store;
}

std::string StockDataId(CStockKey* pKey) {
  std::string id;
  if (pKey) pKey->GetID(id);
  return id;
}

template <typename Fn>
void WithValues(CStockKey* pKey, Fn fn) {
  const std::string id = StockDataId(pKey);
  if (id.empty()) return;
  StockDataStore& store = Store();
  std::lock_guard<std::mutex> guard(store.lock);
  fn(store.bySymbol[id]);
}

}  // namespace

void fnRemoveStockDataInt(CStockKey* pKey, const std::string& name) {
  WithValues(pKey, [&](StockDataValues& v) { v.ints.erase(name); });
}

void fnRemoveStockDataStrings(CStockKey* pKey, const std::string& name) {
  WithValues(pKey, [&](StockDataValues& v) { v.strings.erase(name); });
}

void fnRemoveStockDataInts(CStockKey* pKey, const std::string& name) {
  WithValues(pKey, [&](StockDataValues& v) { v.intArrays.erase(name); });
}

void fnSetStockDataInt(CStockKey* pKey, const std::string& name, int value) {
  WithValues(pKey, [&](StockDataValues& v) { v.ints[name] = value; });
}

void fnAppendStockDataString(CStockKey* pKey, const std::string& name, const std::string& value) {
  WithValues(pKey, [&](StockDataValues& v) { v.strings[name].push_back(value); });
}

void fnAppendStockDataInt(CStockKey* pKey, const std::string& name, int value) {
  WithValues(pKey, [&](StockDataValues& v) { v.intArrays[name].push_back(value); });
}

BOOL fnGetStockDataInt(CStockKey* pKey, const std::string& name, int* pValue) {
  BOOL found = FALSE;
  WithValues(pKey, [&](StockDataValues& v) {
    auto it = v.ints.find(name);
    if (it == v.ints.end()) return;
    if (pValue) *pValue = it->second;
    found = TRUE;
  });
  return found;
}

BOOL fnGetStockDataStrings(CStockKey* pKey, const std::string& name,
                           std::vector<std::string>* pValues) {
  BOOL found = FALSE;
  WithValues(pKey, [&](StockDataValues& v) {
    auto it = v.strings.find(name);
    if (it == v.strings.end()) return;
    if (pValues) *pValues = it->second;
    found = TRUE;
  });
  return found;
}

BOOL fnGetStockDataInts(CStockKey* pKey, const std::string& name, std::vector<int>* pValues) {
  BOOL found = FALSE;
  WithValues(pKey, [&](StockDataValues& v) {
    auto it = v.intArrays.find(name);
    if (it == v.intArrays.end()) return;
    if (pValues) *pValues = it->second;
    found = TRUE;
  });
  return found;
}

BOOL fnUpdateStockFile(CStockKey* pKey) {
  if (!pKey) return FALSE;
  static std::once_flag logged;
  std::call_once(logged, [] {
    CQOLog log;
    log.Open(nullptr, "QO", "qoStock");
    log.Write(QOLOG_INFO, "qoStock: the symbol data store file is not available");
  });
  return FALSE;
}
