#pragma once
// The road from one record of a query answer to a row: the record's bytes must hold the whole
// record, the trading model's import must read it whole (it refuses a text without its end, an
// unknown side, a negative or inconsistent quantity ...), and the row's constructor must accept
// the order (a holding whose values are of another kind raises). A short, garbled or unexpected
// record is logged with what it was meant to be and gives no row: nothing of it is shown.

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>

#include "qoTrade/Order.h"

class CXTPReportRecord;

// The order of one answer record of nSize bytes: a copy of the template (or an empty order)
// filled by the import; null (logged) when the record is short or the import refuses it.
template <class Record>
std::unique_ptr<COrder> ImportQueryOrder(const void* pData, std::size_t nSize,
                                         BOOL (COrder::*pImport)(const Record*), const char* szWhat,
                                         const COrder* pTemplate = nullptr);

// The row the function makes; null (logged) when it raises.
CXTPReportRecord* MakeTradeRecordGuarded(const char* szWhat,
                                         const std::function<CXTPReportRecord*()>& make);

// ---- Internals of the template ----
namespace traderecordimport {
void LogShort(const char* szWhat, std::size_t nSize, std::size_t nNeeded);
void LogRefused(const char* szWhat);
}  // namespace traderecordimport

template <class Record>
std::unique_ptr<COrder> ImportQueryOrder(const void* pData, std::size_t nSize,
                                         BOOL (COrder::*pImport)(const Record*), const char* szWhat,
                                         const COrder* pTemplate) {
  if (!pData || nSize < sizeof(Record)) {
    traderecordimport::LogShort(szWhat, pData ? nSize : 0, sizeof(Record));
    return nullptr;
  }
  // The answer's bytes need not be aligned for the record.
  auto record = std::make_unique<Record>();
  std::memcpy(record.get(), pData, sizeof(Record));
  auto order = pTemplate ? std::make_unique<COrder>(*pTemplate) : std::make_unique<COrder>();
  if (!((*order).*pImport)(record.get())) {
    traderecordimport::LogRefused(szWhat);
    return nullptr;
  }
  return order;
}
