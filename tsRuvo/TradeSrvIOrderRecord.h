#pragma once
// One I-order (a conditional order kept at the broker) handed to the caller: fields 1 to 4 of the
// record base, then 5 to 40 texts, 41 a list of sub-records of six texts (owned; no page fills it
// yet), 42 to 49 texts. Fields 16, 28, 32 and 39 are filled by no page.

#include <array>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvRecordBase.h"

class CTradeSrvIOrderRecord : public CTradeSrvRecordBase {
 public:
  enum : int {
    Date = 5,  // date of the I-order
    FromDate = 6,
    EndDate = 7,
    TT = 8,  // trade type code
    StockID = 9,
    BS = 10,  // side code
    OT = 11,
    PriceType = 12,
    Price = 13,
    Qoriginal = 14,  // quantity in shares
    IOID = 15,
    Qfail = 18,
    Qcancel = 19,
    State = 24,  // as sent
    StateMsg = 25,
    IOID2 = 26,  // as the query returns it a second time
    Source = 27,
    Code = 29,
    CodeMsg = 30,
    PayType = 33,
    AvgPrice = 34,
    UpdateDate = 35,
    UpdateTime = 36,
    TargetTime = 37,
    Mode = 38,
    PromoteBroker = 40,
    TTime = 42,
    RequestField13 = 43,
    ComparePrice = 44,
    CompareQty = 45,
    TQty = 46,
    TSec = 47,
    Exch = 48,
    State2 = 49,  // second copy from the query
  };
  using SubRecord = std::array<std::string, 6>;

  CTradeSrvIOrderRecord();
  ~CTradeSrvIOrderRecord() override;

  int GetCreateDate() const override { return IntOf(Field(21)); }
  int GetCreateTime() const override { return IntOf(Field(22)); }
  double GetUpdateTimeValue() const override { return 0.0; }

  // Field 41: absent until something adds a sub-record.
  std::vector<SubRecord*>* GetSubRecords() const { return m_pSubRecords; }
  void AddSubRecord(const SubRecord& texts);

 private:
  std::vector<SubRecord*>* m_pSubRecords = nullptr;
};
