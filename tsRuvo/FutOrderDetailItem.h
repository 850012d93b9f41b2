#pragma once
// One history entry of a futures or options order of the day (a change or a fill, a sub-row of
// the order list), owned by the futures order record that holds it: texts 1 to 3 in the shared
// base (action, creation date and time), then 4 to 34.

#include <array>
#include <string>

#include "tsRuvo/TradeSrvMatchDetailBase.h"

class CFutOrderDetailItem : public CTradeSrvMatchDetailBase {
 public:
  enum : int {
    Action = 1,
    CreateDate = 2,
    CreateTime = 3,
    Qcancel = 4,
    Qcurrent = 5,
    ODID = 6,
    TDate = 7,
    ProductType = 8,
    CommID = 9,
    CommName = 10,
    BS = 11,  // side code
    PriceMatch = 12,
    QtyMatch = 13,
    Offset = 14,
    CommID2 = 15,
    CommName2 = 16,
    BS2 = 17,  // side code
    PriceMatch2 = 18,
    QtyMatch2 = 19,
    OrderNo = 20,
    MatchTime = 21,
    Fee = 22,
    Tax = 23,
    Currency = 24,
    OID = 25,
    OMID = 26,
    CID = 27,
    Source = 28,
    ConfirmDate = 29,
    ConfirmTime = 30,
    PriceBefore = 31,
    PriceAfter = 32,
    PriceType = 33,
    Cond = 34,  // time-in-force code
    LastText = Cond,
  };

  ~CFutOrderDetailItem() override = default;

  // Text n (1 to 34); a number outside gives a scratch text that belongs to no field.
  std::string& Text(int n);
  const std::string& Text(int n) const { return const_cast<CFutOrderDetailItem*>(this)->Text(n); }

 private:
  std::array<std::string, LastText - CreateTime> m_texts;  // 4 to 34
  std::string m_scratch;
};
