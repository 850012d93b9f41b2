#include "qo/base/EmgStockDisplay.h"

#include "qoStock/StockKey.h"

void FormatNumberWithFormat(std::string& out, const CStockAttr* pSymbol, int nField, double value) {
  out.clear();
  if (pSymbol && pSymbol->GetSymbolType() == SYMBOL_TYPE_EMERGING)
    out = pSymbol->GetEMGStockFormat(nField, value);
}

void GetEMGTitleUnit(std::string& out, const CStockAttr* pSymbol) {
  out.clear();
  if (pSymbol && pSymbol->GetSymbolType() == SYMBOL_TYPE_EMERGING)
    out = pSymbol->GetEMGStockTitleUnit();
}
