#pragma once
// A symbol key for the indicator calculator's tests: tick lists given as rows of (field, value)
// records over a plain key, and its sessions, so a test can change the newest record or append
// one between two runs.

#include <algorithm>
#include <map>
#include <vector>

#include "qoStock/StockKey.h"

class CIndicatorTestKey : public CStockKey {
 public:
  using Record = std::map<int, int32_t>;

  explicit CIndicatorTestKey(int symbolType = 1) : CStockKey("2330", symbolType, 0) {
    SetTradeTimes({9001330});
  }
  // Replaces a list's records; a field a record lacks reads as missing.
  void SetRecords(int kind, const std::vector<Record>& records) {
    m_lists[kind] = records;
    Publish(kind);
  }
  void Append(int kind, const Record& record) {
    m_lists[kind].push_back(record);
    Publish(kind);
  }
  void ChangeNewest(int kind, int field, int32_t value) {
    m_lists[kind].back()[field] = value;
    Publish(kind);
  }

 private:
  void Publish(int kind) {
    std::vector<int> fields;
    for (const Record& r : m_lists[kind])
      for (const auto& [f, v] : r)
        if (std::find(fields.begin(), fields.end(), f) == fields.end()) fields.push_back(f);
    std::vector<int32_t> values;
    for (const Record& r : m_lists[kind])
      for (int f : fields) {
        auto it = r.find(f);
        values.push_back(it == r.end() ? FIELD_NO_VALUE : it->second);
      }
    SetTickList(kind, fields, values);
  }
  std::map<int, std::vector<Record>> m_lists;
};
