#pragma once
// One futures and options order handed to the caller: fields 1 to 4 of the record base, then 5
// to 39, all texts. The multi-market order pages make it for a futures account's order; the
// futures pages that will fill it from their own answers add their field names here.
#include "tsRuvo/TradeSrvRecordBase.h"

class CFutOrderRecord : public CTradeSrvRecordBase {
 public:
  enum : int { LastField = 39 };
  CFutOrderRecord() : CTradeSrvRecordBase(LastField) {}
};
