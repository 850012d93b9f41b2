#pragma once
// Reading a page's result back as a person of the caller would: the records of the result text
// with their fields and details, and the connector's lot sizes and name as a test sets them.

#include <map>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvResult.h"
#include "PageTestSupport.h"

namespace pagerows {

using Fields = pagetest::Fields;
using Row = pagetest::QueryRow;

inline std::vector<Row> RowsOf(const CTradeSrvResult& result) {
  return pagetest::QueryRowsOf(result);
}

// Lot sizes of the stocks it knows; any other stock is unknown. The connector's name as given.
struct KnownLots : ITradeSrvObjectAccess {
  std::map<std::string, int> lots;
  std::string name = "t";
  int GetLotSize(const char* symbol, int* found) override {
    auto it = lots.find(symbol ? symbol : "");
    if (it == lots.end()) return 0;
    if (found) *found = 1;
    return it->second;
  }
  std::string GetName() override { return name; }
};

// Installs the access for one test and takes it away after.
struct ScopedAccess {
  explicit ScopedAccess(ITradeSrvObjectAccess* access) { SetTradeSrvObjectAccess(access); }
  ~ScopedAccess() { SetTradeSrvObjectAccess(nullptr); }
  ScopedAccess(const ScopedAccess&) = delete;
  ScopedAccess& operator=(const ScopedAccess&) = delete;
};

}  // namespace pagerows
