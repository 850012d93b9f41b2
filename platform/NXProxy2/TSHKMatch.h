#pragma once
// The Hong Kong match query's typed list: the day's Hong Kong matches of one or several
// accounts, as NXPResult_HKQueryMatch reads them from a result of NXPRequest_HKQueryMatch.

#include "NXProxy2/TSQuery.h"

// The count, then the record at a position (null outside). The records live as long as the list,
// so pages keep pointers into them.
class ITSResultHKQueryMatch : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_QUERYMATCH_RECORD_HK* GetAt(int index) = 0;
};
