#pragma once
// One futures or options fill of the day handed to the caller by the fill list: text 1 the
// account (texts 2 to 4 unused), then 5 to 30. Its dates and times are the fill's, and it is
// found again under account, product, legs, order number, fill id and trade date.

#include <string>
#include <vector>

#include "tsRuvo/TradeSrvRecordBase.h"

class CFutFillItem : public CTradeSrvRecordBase {
 public:
  enum : int {
    AccountID = AID,
    TDate = 5,
    ProductType = 6,
    CommID = 7,
    CommName = 8,
    BS = 9,  // side code of leg 1
    Empty10 = 10,
    PriceMatch = 11,
    QtyMatch = 12,
    Offset = 13,
    Cond = 14,
    CommID2 = 15,
    CommName2 = 16,
    BS2 = 17,  // side code of leg 2
    PriceMatch2 = 18,
    QtyMatch2 = 19,
    OrderNo = 20,
    MatchTime = 21,  // hhmmss
    Fee = 22,
    Tax = 23,
    Currency = 24,
    OID = 25,
    OMID = 26,  // the fill's id
    Source = 27,
    CID = 28,
    Session = 29,
    MatchDate = 30,  // yyyymmdd; empty on some servers, then the trade date stands for it
    LastField = MatchDate,
  };

  CFutFillItem() : CTradeSrvRecordBase(LastField) {}
  ~CFutFillItem() override = default;

  int GetCreateDate() const override {
    return IntOf(Field(MatchDate).empty() ? Field(TDate) : Field(MatchDate));
  }
  int GetCreateTime() const override { return IntOf(Field(MatchTime)); }
  int GetUpdateDate() const override { return IntOf(Field(MatchDate)); }
  int GetUpdateTime() const override { return IntOf(Field(MatchTime)); }
  // "account_product_leg1_leg2_order_fill_date", only when both the order number and the fill id
  // are set.
  int GetKeys(std::vector<std::string>& keys) const override {
    keys.clear();
    if (Field(OrderNo).empty() || Field(OMID).empty()) return 0;
    keys.push_back(Field(AccountID) + "_" + Field(ProductType) + "_" + Field(CommID) + "_" +
                   Field(CommID2) + "_" + Field(OrderNo) + "_" + Field(OMID) + "_" + Field(TDate));
    return 1;
  }
};
