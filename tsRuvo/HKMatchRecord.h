#pragma once
// One Hong Kong match handed to the caller (the day's matches page): fields 1 to 4 of the record
// base (only the account is set), then 5 to 37.

#include "tsRuvo/TradeSrvRecordBase.h"

class CHKMatchRecord : public CTradeSrvRecordBase {
 public:
  enum : int {
    TDate = 5,
    TT = 6,
    StockID = 7,
    BS = 8,  // side code
    OT = 9,
    Price = 10,
    Qmatched = 11,
    Amount = 12,  // Price times Qmatched, two decimals
    OrderNo = 13,
    MatchDate = 14,  // TDate, second copy
    MatchTime = 15,  // hhmmss
    CID = 16,
    Fee = 17,
    OID = 18,
    Session = 19,
    Currency = 20,
    Source = 21,
    PriceType = 22,
    CreateDate = 23,
    CreateTime = 24,
    UBID = 25,
    OMID = 26,
    StockName = 27,
    Mark = 28,
    Fund = 29,
    Amt = 30,
    OtherFee = 31,
    NetAmt = 32,
    PayDate = 33,
    ActType = 34,
    MultiCurrency = 35,  // "1" or "0"
    SettleCurrency = 36,
    Market = 37,
  };

  CHKMatchRecord() : CTradeSrvRecordBase(Market) {}
  ~CHKMatchRecord() override = default;

  // The trade date and the match time.
  int GetCreateDate() const override { return IntOf(Field(TDate)); }
  int GetCreateTime() const override { return IntOf(Field(MatchTime)); }
};
