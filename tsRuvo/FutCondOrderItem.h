#pragma once
// One futures and options conditional order (kept at the broker under its IOID) handed to the
// caller: fields 1 to 4 of the record base, then 5 to 52 texts, except 43, the list of its
// six-text entries (owned; no page fills it). The conditional-order pages make it when they
// prepare a record and complete it from the answer row of the same position; the query makes a
// whole one per row. It has no keys.

#include <array>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvRecordBase.h"

class CFutCondOrderItem : public CTradeSrvRecordBase {
 public:
  enum : int {
    Date = 5,
    FromDate = 6,
    EndDate = 7,
    ProductType = 8,
    CommID = 9,  // commodity of leg 1
    CommName = 10,
    BS = 11,  // side code of leg 1
    PriceType = 12,
    Price = 13,
    Qoriginal = 14,
    Offset = 15,
    Cond = 16,  // time in force code
    CommID2 = 17,
    CommName2 = 18,
    BS2 = 19,
    IsPreOrder = 20,  // "1" or "0"
    IOID = 21,
    Qmatched = 22,
    Qcancel = 23,
    ActionFlags = 24,  // 1 may cancel, 2 may execute, 4 may suspend
    CreateDate = 25,   // 8 digits
    CreateTime = 26,   // 6 digits
    StateFlag = 27,    // "0" while the state is one of the open ones, else "1"
    State = 28,        // as sent
    StateMsg = 29,
    Source = 31,
    Qcurrent = 33,
    Qopen = 34,  // Qcurrent minus Qmatched
    AvgPrice = 35,
    UpdateDate = 36,
    UpdateTime = 37,
    TargetTime = 38,
    Mode = 39,
    Code = 41,
    CodeMsg = 42,
    TTime = 44,
    ReachFlag = 45,
    ComparePrice = 46,
    CompareQty = 47,
    TQty = 48,
    TSec = 49,
    Exch = 50,
    Qfail = 51,
    State2 = 52,  // the state again, from the row's field
  };
  using Entry = std::array<std::string, 6>;

  CFutCondOrderItem();
  ~CFutCondOrderItem() override;

  int GetCreateDate() const override { return IntOf(Field(CreateDate)); }
  int GetCreateTime() const override { return IntOf(Field(CreateTime)); }

  // Field 43: absent until something adds an entry.
  std::vector<Entry*>* GetEntries() const { return m_pEntries; }
  void AddEntry(const Entry& texts);

 private:
  std::vector<Entry*>* m_pEntries = nullptr;
};
