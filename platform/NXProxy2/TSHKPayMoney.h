#pragma once
// The money a Hong Kong stock account pays or receives: one record per settlement day and
// currency. Shared by the proxy and the program's pay-money page. Records keep their byte layout
// (packed, fixed-width fields); texts are zero-terminated UTF-8 cut to fit.

#include <cstddef>
#include <cstdint>

#include "NXProxy2/TSObject.h"

// Request kind (ITSObject::Execute): no record (one byte); ITSResultPayMoneyHK.
constexpr int NXP_REQ_HK_PAY_MONEY = 160;
// Typed result kind (ITSResult::GetTypedResult).
constexpr int NXP_RESULT_HK_PAY_MONEY = 160;

#pragma pack(push, 1)

// A signed amount (positive: received) on a day (yyyymmdd, 0 when the broker gave none) in the
// currency of its id.
struct NXP_HKPayMoneyInfo {
  int32_t nDate;
  double dAmount;
  char szCurrency[8];
};

#pragma pack(pop)

static_assert(offsetof(NXP_HKPayMoneyInfo, dAmount) == 4);
static_assert(offsetof(NXP_HKPayMoneyInfo, szCurrency) == 12);

// The list: the count, then the record at a position (null outside). The records live as long
// as the list.
class ITSResultPayMoneyHK : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_HKPayMoneyInfo* GetAt(int index) = 0;
};
