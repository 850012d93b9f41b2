#pragma once
// One Hong Kong order handed to the caller: fields 1 to 4 of the record base, then 5 to 39, all
// texts. The order list fills it from an answer row; the multi-market order pages make it too.

#include "tsRuvo/TradeSrvRecordBase.h"

class CHKOrderStateRecord : public CTradeSrvRecordBase {
 public:
  enum : int {
    TDate = 5,
    TT = 6,
    StockID = 7,
    BS = 8,  // side code 1 to 6
    OT = 9,
    PriceType = 10,
    Price = 11,
    Qoriginal = 12,
    OrderNo = 13,
    Qmatched = 14,
    Qreduced = 15,    // Qoriginal less Qnext
    Flags = 16,       // 1 can cancel, 2 can modify
    CreateDate = 17,  // 8 digits
    CreateTime = 18,  // 6 digits
    StateFlag = 19,
    State = 20,  // the state code as sent
    StateMsg = 21,
    OID = 22,
    Source = 23,
    Session = 24,
    Code = 25,
    CodeMsg = 26,
    Currency = 27,
    AvgPrice = 28,
    PreOrder = 29,  // "1" or "0"
    StopPrice = 30,
    Fee = 31,
    Qcurrent = 32,
    Mark = 33,
    CancelConfirmTime = 34,
    MultiCurrency = 35,  // "1" or "0"
    ActType = 36,
    StockName = 37,
    Market = 38,
    StateText = 39,  // the state code once more
  };

  CHKOrderStateRecord() : CTradeSrvRecordBase(StateText) {}

  int GetCreateDate() const override { return IntOf(Field(CreateDate)); }
  int GetCreateTime() const override { return IntOf(Field(CreateTime)); }
};
