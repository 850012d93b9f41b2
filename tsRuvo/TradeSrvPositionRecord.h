#pragma once
// One position handed to the caller by the trade book pages: fields 1 to 4 of the record base
// (account, kind "2"), then 5 to 35. Four quantity groups of six texts each; within a group the
// first quantity, the current quantity (computed), then the second, fourth, third and fifth.

#include <string>
#include <vector>

#include "tsRuvo/TradeSrvRecordBase.h"

class CTradeSrvRequest;

class CTradeSrvPositionRecord : public CTradeSrvRecordBase {
 public:
  enum : int {
    TT = 5,
    StockID = 6,
    StockName = 7,
    Group0 = 8,  // fields 8 to 13
    Group1 = 14,
    Group2 = 20,
    Group3 = 26,  // fields 26 to 31
    Unused32 = 32,
    Cost = 33,
    RefPrice = 34,
    AMT = 35,
  };
  // Offsets inside a group.
  static constexpr int First = 0, Current = 1, Second = 2, Fourth = 3, Third = 4, Fifth = 5;

  CTradeSrvPositionRecord() : CTradeSrvRecordBase(AMT) {}
  ~CTradeSrvPositionRecord() override = default;

  // The one key "_" + symbol; none for an empty symbol.
  int GetKeys(std::vector<std::string>& keys) const override;
};

// Splits the quantities of groups 0 and 3 into whole lots (group 0) and the odd rest (group 3)
// by the symbol's trading unit, when the lot-size provider knows the symbol and the unit is
// above 0; otherwise, or with a null argument, the record stays as it is. The first quantities are
// kept.
void SplitLotQuantities(CTradeSrvRequest* request, CTradeSrvPositionRecord* record);
