#pragma once
// Reading a page's result back as a person of the caller would: the records of the result text
// with their fields and details, and the connector's lot sizes and name as a test sets them.

#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvResult.h"

namespace pagerows {

using Fields = std::map<std::string, std::string>;

struct Row {
  Fields fields;
  std::vector<Fields> details;
};

inline std::vector<Row> RowsOf(const CTradeSrvResult& result) {
  std::vector<Row> rows;
  pugi::xml_document doc;
  if (!doc.load_string(result.WriteXmlText().c_str())) return rows;
  for (pugi::xml_node r : doc.child("Result").child("Data").child("Records").children("Record")) {
    Row row;
    for (pugi::xml_attribute a : r.attributes()) row.fields[a.name()] = a.value();
    for (pugi::xml_node d : r.children("Detail")) {
      Fields detail;
      for (pugi::xml_attribute a : d.attributes()) detail[a.name()] = a.value();
      row.details.push_back(detail);
    }
    rows.push_back(row);
  }
  return rows;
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
