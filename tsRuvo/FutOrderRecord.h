#pragma once
// One futures and options order handed to the caller: fields 1 to 4 of the record base, then 5
// to 49, all texts. Field 43 is an integer that stays 0, field 50 the list of the order's
// history entries (owned). The futures order pages make it when they prepare an order and
// complete it from the answer row of the same position; the multi-market order pages make it
// for a futures account's order.
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvRecordBase.h"

class CTradeSrvMatchDetailBase;

class CFutOrderRecord : public CTradeSrvRecordBase {
 public:
  enum : int {
    TDate = 5,  // trade date, 8 digits
    ProductType = 6,
    CommID = 7,  // commodity of leg 1
    CommName = 8,
    BS = 9,  // side code 1 to 6 of leg 1
    PriceType = 10,
    Price = 11,
    Qoriginal = 12,  // contracts ordered
    Offset = 13,     // open or close
    Cond = 14,       // time in force code
    CommID2 = 15,    // commodity of leg 2
    CommName2 = 16,
    BS2 = 17,        // side code of leg 2
    OrderType = 18,  // "Type" of the answer, or the pre-order flag
    OrderNo = 19,
    Qmatched = 20,
    Qreduced = 21,     // Qoriginal minus Qcurrent
    ActionFlags = 22,  // 1 may cancel, 2 may modify
    CreateDate = 23,   // 8 digits
    CreateTime = 24,   // 6 digits
    StateClass = 25,   // 0, 1 or 2
    State = 26,        // the state number as sent
    StateMsg = 27,
    OID = 28,  // the server's order identity
    Source = 29,
    CID = 30,  // the caller's order identity
    Qcurrent = 31,
    Qopen = 32,  // Qcurrent minus Qmatched
    AvgPrice = 33,
    UpdateDate = 34,  // 8 digits
    UpdateTime = 35,  // 6 digits
    Mode = 36,        // "1": the answer carried the whole order
    Extra = 37,
    Code = 38,  // the server's code for the order
    CodeMsg = 39,
    Amt = 40,
    ConfirmDate = 41,
    ConfirmTime = 42,
    OrgPrice = 44,  // as first entered
    OrgPriceType = 45,
    OrgCond = 46,
    Session = 47,
    RejectFlag = 48,
    RejectPrice = 49,
    LastField = RejectPrice,
  };

  CFutOrderRecord();
  ~CFutOrderRecord() override;

  int GetCreateDate() const override { return IntOf(Field(CreateDate)); }
  int GetCreateTime() const override { return IntOf(Field(CreateTime)); }
  int GetUpdateDate() const override { return IntOf(Field(UpdateDate)); }
  int GetUpdateTime() const override { return IntOf(Field(UpdateTime)); }
  // "account_product_leg1_leg2_number_date_session" under the order number and under the OID,
  // each when set.
  int GetKeys(std::vector<std::string>& keys) const override;

  // Field 50: absent until a page adds the first history entry.
  std::vector<CTradeSrvMatchDetailBase*>* GetDetails() const { return m_pDetails; }
  // Takes the entry over.
  void AddDetail(CTradeSrvMatchDetailBase* detail);

  int m_nReserved = 0;  // field 43

 private:
  std::vector<CTradeSrvMatchDetailBase*>* m_pDetails = nullptr;
};
