/*
 * Turns prices into comparable texts and uses those texts to test for limit prices. The two limit
 * tests share one path that differs only in quote field and table column: FindLimitPrice looks up
 * the limit, then FormatReportPrice writes both prices in the same way. Nothing is kept between
 * calls.
 */
#include "qo/trade/ReportPriceHelpers.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "qo/base/StockMgrLink.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolTableMgr.h"

namespace {

constexpr int kLimitUpColumn = 170;
constexpr int kLimitDownColumn = 171;

// The limit price of the key's quote, else of the symbol table; 0 when neither has one.
double FindLimitPrice(const std::string& symbol, const CStockKey* pKey, int nField, int nColumn) {
  if (pKey && pKey->IsQuoteValid()) {
    const int32_t raw = pKey->GetField(nField);
    // A missing or zero field is no limit, so the search goes on in the symbol table.
    if (raw != FIELD_NO_VALUE && raw != 0) {
      std::string text;
      pKey->GetFieldString(nField, text);
      const double price = std::atof(text.c_str());
      if (price != 0) return price;
    }
  }
  IStockMgrLink* hub = GetStockMgrLink();
  CSymbolTableMgr* table = hub ? hub->GetSymbolTableMgr() : nullptr;
  std::string text;
  if (table && table->LookUpSymbolGetString(nColumn, symbol, std::string(), text))
    return std::atof(text.c_str());
  return 0;
}

bool IsLimitPrice(const std::string& symbol, double dPrice, const CStockKey* pKey, int nField,
                  int nColumn) {
  const double limit = FindLimitPrice(symbol, pKey, nField, nColumn);
  // Without this test a price of 0 would match an unknown limit.
  if (limit == 0) return false;
  // Equal texts mean equal at the displayed decimals, which sidesteps tiny differences between
  // doubles.
  return FormatReportPrice(limit, pKey, "%.2f") == FormatReportPrice(dPrice, pKey, "%.2f");
}

}  // namespace

std::string FormatReportPrice(double dValue, const CStockAttr* pAttr, const char* pszFormat) {
  if (!pAttr) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pszFormat ? pszFormat : "%.2f", dValue);
    return buf;
  }
  // A value that is no number (a broker's "nan") has no integer price: the missing mark.
  if (std::isnan(dValue)) return "--";
  const int decimals = pAttr->GetDecimalPt() < 0 ? 0 : pAttr->GetDecimalPt();
  const double scale = std::pow(10.0, decimals);
  int32_t scaled = 0;
  if (dValue != 0) {
    const double sign = dValue > 0 ? 1.0 : -1.0;
    // With two decimals, 10.126 plus 0.005 is 10.131, times 100 is 1013.1, cut to 1013; -10.126
    // gives -1013. The sign makes both round away from zero.
    const double x = std::trunc((dValue + 5 * sign / (scale * 10)) * scale);
    // Beyond the integer prices, the nearest one (never the no-value mark).
    scaled = x >= INT32_MAX ? INT32_MAX : x <= -INT32_MAX ? -INT32_MAX : static_cast<int32_t>(x);
  }
  std::string out;
  pAttr->GetPriceString(scaled, out);
  return out;
}

bool IsLimitUpPrice(const std::string& symbol, double dPrice, const CStockKey* pKey) {
  return IsLimitPrice(symbol, dPrice, pKey, FIELD_UPPER_LIMIT, kLimitUpColumn);
}

bool IsLimitDownPrice(const std::string& symbol, double dPrice, const CStockKey* pKey) {
  return IsLimitPrice(symbol, dPrice, pKey, FIELD_LOWER_LIMIT, kLimitDownColumn);
}

bool IsSymbolOfType6(const CStockAttr* pAttr) { return pAttr && pAttr->GetSymbolType() == 6; }
