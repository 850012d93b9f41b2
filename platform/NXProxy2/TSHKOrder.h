#pragma once
// The merged Hong Kong order query's typed list: the day's Hong Kong orders of one or several
// accounts, as NXPResult_HKQueryOrder reads them from a result of NXPRequest_HKQueryMergeOrder.

#include "NXProxy2/TSQuery.h"

// The market every row of the Hong Kong order answer belongs to: the connector asks the broker's
// Hong Kong market only, and its rows name no market of their own.
constexpr const char* NXP_HK_ORDER_MARKET = "HK";

// The count, then the record at a position (null outside). The records live as long as the list,
// so pages keep pointers into them.
class ITSResultHKQueryOrder : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_QUERYORDER_RECORD_HK* GetAt(int index) = 0;
};
