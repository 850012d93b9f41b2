#pragma once
// One match handed to the caller: fields 1 to 4 of the record base, then 5 to 25.

#include <string>
#include <vector>

#include "tsRuvo/TradeSrvRecordBase.h"

class CTradeSrvMatchRecord : public CTradeSrvRecordBase {
 public:
  enum : int {
    TDate = 5,
    TT = 6,
    StockID = 7,
    StockName = 8,
    BS = 9,  // side code
    OT = 10,
    Price = 11,
    Qmatched = 12,
    Amount = 13,  // Price times Qmatched, two decimals
    OrderNo = 14,
    MatchDate = 15,  // TDate, second copy
    MatchTime = 16,  // hhmmss
    Fee = 17,
    Tax = 18,
    OID = 19,
    OMID = 20,
    Source = 21,
    CID = 22,
    Unused23 = 23,
    Cond = 24,         // time-in-force code
    MatchTimeMs = 25,  // hhmmss.fff
  };

  CTradeSrvMatchRecord() : CTradeSrvRecordBase(MatchTimeMs) {}

  int GetCreateDate() const override { return IntOf(Field(MatchDate)); }
  int GetCreateTime() const override { return IntOf(Field(MatchTime)); }
  int GetUpdateDate() const override { return IntOf(Field(MatchDate)); }
  int GetUpdateTime() const override { return IntOf(Field(MatchTime)); }
  double GetCreateTimeValue() const override { return NumberOf(Field(MatchTimeMs)); }
  int GetRecordFlag() const override { return 1; }
  // "account_type_symbol_number_OMID_date", only when both the order number and OMID are set.
  int GetKeys(std::vector<std::string>& keys) const override;
};
