#pragma once
// One line of the futures and options position summary handed to the caller by the combined
// trade query: texts 1 to 4 of the record base (text 4 "3"), then 5 to 30 (product, legs with
// their side codes and names, quantities, prices, gains, deposits, identities, the sort key).
// No keys and no dates.

#include "tsRuvo/TradeSrvRecordBase.h"

class CFutPositionSumItem : public CTradeSrvRecordBase {
 public:
  enum : int {
    ProductType = 5,
    CommID = 6,
    BS = 7,  // side code
    CommLongName = 8,
    CommName = 9,
    Qty = 10,
    AvgPrice = 11,
    Gain = 12,
    RefPrice = 13,
    Deposit = 14,
    CommID2 = 15,
    BS2 = 16,  // side code
    CommLongName2 = 17,
    CommName2 = 18,
    Qty2 = 19,
    AvgPrice2 = 20,
    Gain2 = 21,
    RefPrice2 = 22,
    Deposit2 = 23,
    ChargeQty = 24,
    MixQty = 25,
    SetQty = 26,
    CID = 27,
    Source = 28,
    Currency = 29,
    SortKey = 30,
    LastField = SortKey,
  };

  CFutPositionSumItem() : CTradeSrvRecordBase(LastField) {}
  ~CFutPositionSumItem() override = default;
};
