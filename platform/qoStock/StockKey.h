#pragma once
// The symbol key library's keys, as far as the program uses them so far: the attribute view of a
// symbol (id, symbol type, sub type and the display rules of emerging stocks), the key with its
// quote fields, and the static key that looks a symbol's attributes up by its id in the
// library's program-wide table of static attributes.
//
// The keys are plain records: whoever owns a key (the market-data hub) fills it from the engine's
// records. The static table is empty until the hub registers symbols, so a static key of an
// unknown symbol answers the missing-value mark. Rules chosen here are written down in README.md.

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "qoStock/Fields.h"

// Symbol type of emerging-stock symbols.
inline constexpr int SYMBOL_TYPE_EMERGING = 12;

class CStockAttr {
 public:
  CStockAttr() = default;
  CStockAttr(std::string id, int symbolType, int subType)
      : m_strID(std::move(id)), m_nSymbolType(symbolType), m_nSubType(subType) {}
  virtual ~CStockAttr() = default;

  // form 0 raw, 1 display: the same text here.
  void GetID(std::string& out, int form = 0) const {
    (void)form;
    out = m_strID;
  }
  int GetSymbolType() const { return m_nSymbolType; }
  int GetSubType() const { return m_nSubType; }
  void SetID(const std::string& id) { m_strID = id; }
  void SetSymbolType(int symbolType) { m_nSymbolType = symbolType; }
  void SetSubType(int subType) { m_nSubType = subType; }

  // The printf format (one double) that shows a value of the field for an emerging-stock
  // symbol: their volumes are lots that may hold odd shares, so three decimals unless the value
  // is whole. Empty for other symbols and for fields without a rule.
  std::string GetEMGStockFormat(int field, double value) const {
    if (m_nSymbolType != SYMBOL_TYPE_EMERGING) return {};
    if (IsEMGVolumeField(field)) {
      const double thousandths = std::trunc(value * 1000.0);
      return std::fmod(thousandths, 1000.0) != 0.0 ? "%.3f" : "%.0f";
    }
    if (field == 180 || field == 181) return "%.2f";
    return {};
  }
  // The unit caption of an emerging-stock symbol's volumes; empty for other symbols.
  std::string GetEMGStockTitleUnit() const {
    return m_nSymbolType == SYMBOL_TYPE_EMERGING ? "千股" : std::string();
  }

 private:
  static bool IsEMGVolumeField(int field) {
    return field == 13 || (field >= 22 && field <= 26) || (field >= 32 && field <= 36) ||
           field == 51 || field == 52 || field == 72 || field == 74 || field == 101 ||
           field == 102 || field == 106 || field == 107 || field == 163;
  }

  std::string m_strID;
  int m_nSymbolType = 0;
  int m_nSubType = 0;
};

class CStockKey : public CStockAttr {
 public:
  using CStockAttr::CStockAttr;

  // The field's 32-bit value; FIELD_NO_VALUE when the key has none.
  int32_t GetField(int field) const {
    auto it = m_fields.find(field);
    return it == m_fields.end() ? FIELD_NO_VALUE : it->second;
  }
  void SetField(int field, int32_t value) { m_fields[field] = value; }

 private:
  std::map<int, int32_t> m_fields;
};

// The static field that holds the symbol's own id.
inline constexpr int STATIC_FIELD_ID = 1;

class CStaticKey : public CStockAttr {
 public:
  // Loads the attributes of the symbol into this key and reads one field: STATIC_FIELD_ID gives
  // the id (result 0). FIELD_NO_VALUE, with out untouched, for a symbol that is not in the table
  // or a field the table does not hold.
  int GetFieldString(const std::string& id, int field, std::string& out, int flag = 0) {
    (void)flag;
    auto it = Table().find(id);
    if (it == Table().end()) return FIELD_NO_VALUE;
    static_cast<CStockAttr&>(*this) = it->second;
    if (field != STATIC_FIELD_ID) return FIELD_NO_VALUE;
    out = id;
    return 0;
  }

  // The program-wide table, filled by the owner of the symbol master.
  static void AddStaticAttr(const CStockAttr& attr) {
    std::string id;
    attr.GetID(id);
    Table()[id] = attr;
  }
  static void RemoveStaticAttr(const std::string& id) { Table().erase(id); }
  static void ClearStaticAttrs() { Table().clear(); }

 private:
  static std::map<std::string, CStockAttr>& Table() {
    static std::map<std::string, CStockAttr> table;
    return table;
  }
};
