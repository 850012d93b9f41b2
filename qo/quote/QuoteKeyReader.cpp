/*
 * Gives quote code one place to read symbol keys, with a fixed answer for a null key instead of a
 * call through it. Callers fetch the reader in use with GetQuoteKeyReader and call its virtual
 * methods; the default ones forward to the key, apart from the exchange check, which asks the
 * stock manager's service. The choice of reader is a global pointer, so a replacement takes effect
 * from the next GetQuoteKeyReader call.
 */
#include "qo/quote/QuoteKeyReader.h"

#include "feed/Fields.h"
#include "qo/marketdata/StockMgr.h"
#include "qoStock/StockKey.h"

namespace {

// The engine's mark of a missing value.
constexpr double kNoDouble = -2147483648.0;

CQuoteKeyReader g_libraryReader;
// Null means that g_libraryReader answers, which is also the state at start.
CQuoteKeyReader* g_pReader = nullptr;

std::string KeyIdOf(const CStockKey* key) {
  std::string id;
  if (key) key->GetID(id);
  return id;
}

}  // namespace

int32_t CQuoteKeyReader::GetFieldString(const CStockKey* pKey, int nField, std::string& text,
                                        int nVariant) {
  // The text is written even without a key, so a string the caller reuses does not keep the
  // previous symbol's text.
  if (!pKey) {
    text = "--";
    return FIELD_NO_VALUE;
  }
  return pKey->GetFieldString(nField, text, nVariant);
}

double CQuoteKeyReader::GetDoubleFieldString(const CStockKey* pKey, int nField, std::string& text) {
  if (!pKey) {
    text = "--";
    return kNoDouble;
  }
  return pKey->GetDoubleFieldString(nField, text);
}

double CQuoteKeyReader::GetWarrantFieldString(const CStockKey* pKey, int nField,
                                              const CStockKey* pUnderlying, double price,
                                              std::string& text) {
  if (!pKey) {
    text = "--";
    return kNoDouble;
  }
  return pKey->GetWarrantFieldString(nField, pUnderlying, price, text, 0);
}

double CQuoteKeyReader::GetOptFieldString(const CStockKey* pKey, int nField,
                                          const CStockKey* pUnderlying, double price,
                                          std::string& text) {
  if (!pKey) {
    text = "--";
    return kNoDouble;
  }
  return pKey->GetOptFieldString(nField, pUnderlying, price, text, 0);
}

std::string CQuoteKeyReader::GetStockInfoString(const CStockKey* pKey, int nField) {
  return pKey ? pKey->GetStockInfoString(nField) : std::string();
}

std::string CQuoteKeyReader::GetExtAttr(const CStockKey* pKey, int nGroup,
                                        const std::string& name) {
  std::string value;
  if (pKey) pKey->GetExtAttrField(nGroup, name, value);
  return value;
}

CStockKey* CQuoteKeyReader::GetRelatedStockKey(const CStockKey* pKey) {
  return pKey ? pKey->GetRelatedStockKey() : nullptr;
}

bool CQuoteKeyReader::GetStockValue(const CStockKey* pKey, double& value) {
  return pKey && pKey->GetStockValue(value);
}

bool CQuoteKeyReader::IsShowStockValueFieldAsVol(const CStockKey* pKey) {
  return pKey && pKey->IsShowStockValueFieldAsVol();
}

bool CQuoteKeyReader::IsExchangeAuthorized(const CStockKey* pKey) {
  if (!pKey || !g_pStockMgr) return false;
  int granted = 0;
  // The call must succeed and also report a grant; a failed call counts as no, whatever it left in
  // granted.
  return g_pStockMgr->GetService()->GetSymbolExchAuth(KeyIdOf(pKey), &granted) && granted != 0;
}

CQuoteKeyReader* GetQuoteKeyReader() { return g_pReader ? g_pReader : &g_libraryReader; }

// Takes no ownership: the caller must keep pReader alive until another reader, or null, is set.
void SetQuoteKeyReader(CQuoteKeyReader* pReader) { g_pReader = pReader; }
