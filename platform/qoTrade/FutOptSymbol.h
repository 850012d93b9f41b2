#pragma once
// The futures and option symbol tables of the trading model: contract records, the series lists
// of an option product (calls and puts of one month in ascending strikes), the products with
// their series and symbol groups, and the product tables (CStockMgr2::arrOption, arrFutures).
// A product owns its contract records; series lists and groups point into them. UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win/Types.h"

// Contract kinds of a record.
inline constexpr int16_t FUTOPT_KIND_FUTURES = 2;
inline constexpr int16_t FUTOPT_KIND_OPTION = 9;

class CSymbolInfoFutOpt {
 public:
  std::string m_strSymbol;     // the quote symbol id, "TXO22600L6.TF"
  std::string m_strName;       // display name
  int16_t m_nKind = FUTOPT_KIND_FUTURES;
  int m_nYear = 0;             // series year and month (options)
  int m_nMonth = 0;
  int m_nCall = 0;             // non-zero: a call
  std::string m_strStrike;     // strike text (options)
  std::string m_strQualifier;  // futures: the session or kind mark, empty for a plain contract

  bool IsOption() const { return m_nKind == FUTOPT_KIND_OPTION; }
};

// The calls and puts of one series, ascending strikes, the call and the put of a strike side by
// side (call first). An entry may be null.
class COptSymbolList {
 public:
  int m_nYear = 0, m_nMonth = 0;
  std::vector<CSymbolInfoFutOpt*> m_entries;

  int GetCount() const { return static_cast<int>(m_entries.size()); }
  CSymbolInfoFutOpt* GetAt(int i) const {
    return i >= 0 && i < GetCount() ? m_entries[static_cast<std::size_t>(i)] : nullptr;
  }
  // The contract of this series at the strike (compared as a number) and side; null when none.
  CSymbolInfoFutOpt* GetOptSymbolInfo(const std::string& strike, int call) const;
  CSymbolInfoFutOpt* GetOptSymbolInfo(double strike, int call) const;
  // The contracts at the strike nearest the price (the lower strike of two as near), the call
  // first; empty for an empty series.
  std::vector<CSymbolInfoFutOpt*> GetNearestStrikeList(double price) const;
};

// One product: an option product with its series (nearest first) or a futures product with its
// contracts in order.
class CStrikeMonth {
 public:
  std::string m_strProdID;      // "TXO", "MTX"
  std::string m_strTargetCode;  // "TX" for the index products
  std::string m_strTargetID;    // the symbol the product is found by ("TXO00.TF")
  int m_nMultiplier = 1;        // the product value of a point
  std::vector<std::unique_ptr<COptSymbolList>> m_series;
  std::vector<std::vector<CSymbolInfoFutOpt*>> m_groups;  // symbol groups (one per series)
  std::vector<CSymbolInfoFutOpt*> m_contracts;           // futures products: in order

  // Takes the record; an option joins the series of its month (made in month order) at its
  // strike's place and the group of that series. Returns the record.
  CSymbolInfoFutOpt* AddContract(std::unique_ptr<CSymbolInfoFutOpt> record);
  int GetSeriesCount() const { return static_cast<int>(m_series.size()); }
  COptSymbolList* GetSeries(int i) const {
    return i >= 0 && i < GetSeriesCount() ? m_series[static_cast<std::size_t>(i)].get() : nullptr;
  }
  COptSymbolList* GetStrikeListOnMonth(int year, int month) const;
  CSymbolInfoFutOpt* GetOptSymbolInfo(const std::string& strike, int year, int month,
                                      int call) const;
  CSymbolInfoFutOpt* GetOptSymbolInfo(double strike, int year, int month, int call) const;
  // The contracts of the nearest series that has any at the strike nearest the price (the
  // series' GetNearestStrikeList); empty when no series has a contract.
  std::vector<CSymbolInfoFutOpt*> GetNearestStrikeList(double price) const;
  // The first contract record of the symbol groups; null when there is none.
  CSymbolInfoFutOpt* GetFirstContract() const;
  const std::vector<std::unique_ptr<CSymbolInfoFutOpt>>& Records() const { return m_records; }

 private:
  std::vector<std::unique_ptr<CSymbolInfoFutOpt>> m_records;
};

class CFutOptSymbolArray {
 public:
  CStrikeMonth* Add(std::unique_ptr<CStrikeMonth> product);
  int GetCount() const { return static_cast<int>(m_products.size()); }
  CStrikeMonth* GetAt(int i) const {
    return i >= 0 && i < GetCount() ? m_products[static_cast<std::size_t>(i)].get() : nullptr;
  }
  void Clean() { m_products.clear(); }

  // The product whose target id is the id (letter case ignored); null when none.
  CStrikeMonth* LookupFromTargetID(const std::string& id) const;
  // The product holding the record; null when none.
  CStrikeMonth* GetStrikeMonth(const CSymbolInfoFutOpt* record) const;
  // The record of a symbol ("TXO22600L6.TF", or the broker's "TXO22600L6"); null when none.
  CSymbolInfoFutOpt* GetFutOptSymbolInfo(const std::string& symbol) const;

  // An option of the Taiwan futures exchange ("TXO22600L6.TF": product, strike, month letter
  // A-L calls and M-X puts, year digit) into its product (made on first use: target id product
  // + "00.TF", point value 50); null for an id that is no option.
  CSymbolInfoFutOpt* AddOption(const std::string& id, const std::string& name);
  // An index future ("FI..." ids) as a product of its own, its one contract marked "N" when it
  // trades a night session too ("FITXN00.TF"); null for another id.
  CSymbolInfoFutOpt* AddFutures(const std::string& id, const std::string& name);

 private:
  std::vector<std::unique_ptr<CStrikeMonth>> m_products;
};

// Parses an option id of the futures exchange; false when it is none.
bool ParseOptionSymbol(const std::string& id, std::string& product, std::string& strike,
                       int& year, int& month, int& call);
