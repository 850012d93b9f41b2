#pragma once
// One open futures or options position handed to the caller by the open-position page: texts 1
// to 4 of the record base (empty here), then 5 to 40, text 5 + n holding the page's field Fn
// (product type, legs, quantity, prices, gains, deposits, the day's quantities, identities). It
// has no keys and no dates: the caller finds positions by walking its list.

#include "tsRuvo/TradeSrvRecordBase.h"

class CFutPositionItem : public CTradeSrvRecordBase {
 public:
  enum : int {
    FirstField = 5,  // F0, the product type
    LastField = 40,  // F35, the OMID
  };

  CFutPositionItem() : CTradeSrvRecordBase(LastField) {}
  ~CFutPositionItem() override = default;

  // The text of the page's field Fn (0 to 35).
  std::string& PageField(int n) { return Field(FirstField + n); }
  const std::string& PageField(int n) const { return Field(FirstField + n); }
};
