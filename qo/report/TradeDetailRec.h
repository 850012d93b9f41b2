#pragma once
// The row of the order-detail grid: one detail record of an order (an ordered, cancelled or
// matched quantity, by the record's detail code). A two-leg order's row gets a child row for the
// second leg that shows the parent's order without owning it.

#include "qo/report/TradeRecord.h"

class CDetailRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CDetailRec)

 public:
  // The child row's (no cells).
  CDetailRec() = default;
  // Takes the order over.
  explicit CDetailRec(COrder* pOrder);
};
