#pragma once
// Reading a symbol key's fields for quote cells and labels: the symbol key library's readers,
// behind one replaceable object so that tests can stand in for the library.

#include <cstdint>
#include <string>

#include "feed/Fields.h"

class CStockKey;

// How the quote cells and labels read a symbol key. The program's reader is the symbol key
// library; tests install their own.
class CQuoteKeyReader {
 public:
  virtual ~CQuoteKeyReader() = default;
  // The value (FIELD_NO_VALUE when none) and the display text of a field.
  virtual int32_t GetFieldString(const CStockKey* pKey, int nField, std::string& text,
                                 int nVariant);
  // -2147483648.0 when none.
  virtual double GetDoubleFieldString(const CStockKey* pKey, int nField, std::string& text);
  // Warrant and option figures of a key against its underlying; -2147483648.0 when none.
  virtual double GetWarrantFieldString(const CStockKey* pKey, int nField,
                                       const CStockKey* pUnderlying, double price,
                                       std::string& text);
  virtual double GetOptFieldString(const CStockKey* pKey, int nField, const CStockKey* pUnderlying,
                                   double price, std::string& text);
  virtual std::string GetStockInfoString(const CStockKey* pKey, int nField);
  // An extended attribute of the symbol (group, key name); empty when none.
  virtual std::string GetExtAttr(const CStockKey* pKey, int nGroup, const std::string& name);
  virtual CStockKey* GetRelatedStockKey(const CStockKey* pKey);
  virtual bool GetStockValue(const CStockKey* pKey, double& value);
  virtual bool IsShowStockValueFieldAsVol(const CStockKey* pKey);
  // Whether the user may see the data of the symbol's exchange.
  virtual bool IsExchangeAuthorized(const CStockKey* pKey);
};

// The reader in use; SetQuoteKeyReader(nullptr) restores the library's.
CQuoteKeyReader* GetQuoteKeyReader();
void SetQuoteKeyReader(CQuoteKeyReader* pReader);
