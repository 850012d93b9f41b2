#pragma once
// One order handed to the caller: fields 1 to 4 of the record base, then 5 to 46. Field 40 is
// the list of the order's match details (owned), field 41 an integer that stays 0.

#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvRecordBase.h"

class CTradeSrvMatchDetailBase;

class CTradeSrvOrderRecord : public CTradeSrvRecordBase {
 public:
  enum : int {
    TDate = 5,    // trade date
    TT = 6,       // trade type code
    StockID = 7,  // symbol
    BS = 8,       // side code 1 to 6
    OT = 9,       // order type
    PriceType = 10,
    Price = 11,
    Qoriginal = 12,  // quantity in shares
    OrderNo = 13,
    Type = 14,  // pre-order flag "1" or "0"
    Qmatched = 15,
    Qreduced = 16,
    Flags = 17,       // 1 can cancel, 2 can modify, 4 third flag of the order query
    CreateDate = 18,  // 8 digits
    CreateTime = 19,  // 6 digits
    StateFlag = 20,
    State = 21,  // the state code as sent
    StateMsg = 22,
    OID = 23,
    Source = 24,
    CID = 25,
    Code = 26,  // the server's code for the order
    CodeMsg = 27,
    Qcurrent = 28,
    Qremain = 29,  // Qcurrent minus Qmatched
    PayType = 30,
    AvgPrice = 31,
    UpdateDate = 32,  // 8 digits
    UpdateTime = 33,  // 6 digits
    Mode = 34,        // mode of the order answer
    Extra = 35,
    PromoteBroker = 36,
    Amt = 37,
    ConfirmDate = 38,
    ConfirmTime = 39,   // 6 digits
    Cond = 42,          // time-in-force code
    CreateTimeMs = 43,  // hhmmss.fff
    UpdateTimeMs = 44,
    ConfirmTimeMs = 45,
    RejectFlag = 46,
  };

  CTradeSrvOrderRecord();
  ~CTradeSrvOrderRecord() override;

  int GetCreateDate() const override { return IntOf(Field(CreateDate)); }
  int GetCreateTime() const override { return IntOf(Field(CreateTime)); }
  int GetUpdateDate() const override { return IntOf(Field(UpdateDate)); }
  int GetUpdateTime() const override { return IntOf(Field(UpdateTime)); }
  double GetCreateTimeValue() const override { return NumberOf(Field(CreateTimeMs)); }
  double GetUpdateTimeValue() const override { return NumberOf(Field(UpdateTimeMs)); }
  int GetRecordFlag() const override { return 1; }
  // "account_type_symbol_number_date" under the order number and under the OID, each when set.
  int GetKeys(std::vector<std::string>& keys) const override;

  // Field 40: absent until a page adds the first detail.
  std::vector<CTradeSrvMatchDetailBase*>* GetDetails() const { return m_pDetails; }
  // The detail list, made empty when absent.
  std::vector<CTradeSrvMatchDetailBase*>& Details();
  // Takes the detail over.
  void AddDetail(CTradeSrvMatchDetailBase* detail);

  int m_nReserved = 0;  // field 41

 private:
  std::vector<CTradeSrvMatchDetailBase*>* m_pDetails = nullptr;
};
