// The option series of the hub, read from the information records of kind 17.

#include <algorithm>
#include <cstdlib>

#include "qo/marketdata/StockMgr.h"
#include "qoStock/StockKey.h"

namespace {

constexpr int kOptionInfoKind = 17;

const StockInfoArray& OptionRecords() {
  static const StockInfoArray s_none;
  const StockInfoArray* records = CStockKey::GetInfoArray(kOptionInfoKind);
  return records ? *records : s_none;
}

// A flag field reads as the number 1 ("1", " 1", "1.0").
bool ReadsAsOne(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return end != text.c_str() && value == 1.0;
}

}  // namespace

BOOL CStockMgr::FindInfoRecords(int nKind, int nField, const std::string& value,
                                std::vector<std::string>& out) {
  const StockInfoArray* records = CStockKey::GetInfoArray(nKind);
  if (!records || nField < 0) return FALSE;
  for (const StockInfoRecord& record : *records)
    if (static_cast<size_t>(nField) < record.size() &&
        record[static_cast<size_t>(nField)] == value) {
      out = record;
      return TRUE;
    }
  return FALSE;
}

std::vector<std::pair<std::string, std::string>> CStockMgr::ListOptionMarkets() {
  std::vector<std::pair<std::string, std::string>> out;
  // A record without its series id (fewer than five fields) names no market.
  for (const StockInfoRecord& record : OptionRecords()) {
    if (record.size() < 5) continue;
    const bool seen = std::any_of(out.begin(), out.end(),
                                  [&](const auto& entry) { return entry.first == record[0]; });
    if (!seen) out.emplace_back(record[0], record[1]);
  }
  return out;
}

std::vector<std::string> CStockMgr::ListOptionProducts(const std::string& id) {
  std::vector<std::string> out;
  for (const StockInfoRecord& record : OptionRecords())
    if (record.size() >= 5 && record[1] == id &&
        std::find(out.begin(), out.end(), record[2]) == out.end())
      out.push_back(record[2]);
  return out;
}

std::vector<std::pair<std::string, std::string>> CStockMgr::ListOptionSeries(
    const std::string& id, const std::string& product) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const StockInfoRecord& record : OptionRecords()) {
    if (record.size() < 5 || record[1] != id || record[2] != product) continue;
    if (record.size() > 5 && ReadsAsOne(record[5])) continue;
    out.emplace_back(record[3], record[4]);
  }
  return out;
}
