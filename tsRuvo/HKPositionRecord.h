#pragma once
// One Hong Kong position handed to the caller: fields 1 to 4 of the record base (left empty by
// the position page), then 5 to 34, all texts.

#include "tsRuvo/TradeSrvRecordBase.h"

class CHKPositionRecord : public CTradeSrvRecordBase {
 public:
  enum : int {
    StockID = 5,
    QtyInfo1 = 6,
    Qty = 7,  // QtyInfo1 plus QtyInfo4 (QtyInfo3 in the short form) less QtyInfo5
    QtyInfo2 = 8,
    QtyInfo4 = 9,
    QtyInfo3 = 10,
    QtyInfo5 = 11,
    Currency = 12,
    StockName = 13,
    TT = 14,
    StopQty = 15,
    ActType = 16,
    CloseDate = 17,
    ClosePrice = 18,
    QtyReal = 19,
    QtyLast = 20,
    QtySold = 21,
    QtySellable = 22,
    Rate = 23,
    Value = 24,
    Cost = 25,
    Gain = 26,
    GainRate = 27,
    ValueNtd = 28,
    CostNtd = 29,
    GainNtd = 30,
    GainRateNtd = 31,
    BrokerNo = 32,
    Market = 33,
    ActTypeName = 34,
  };

  CHKPositionRecord() : CTradeSrvRecordBase(ActTypeName) {}
};
