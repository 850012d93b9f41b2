#pragma once
// The stock account's order and match history of a date range (the stock history pages): the
// request kinds, the query block, the records and their typed lists, and the result filter
// that narrows a list to one symbol. A record leads with the fields the pages filter by, then
// carries the row as the day's lists read it, so the trading model imports it as it imports
// those. Records keep their byte layout (packed, fixed-width fields).

#include <cstddef>
#include <cstdint>

#include "NXProxy2/TSQuery.h"

// Request kinds (ITSObject::Execute) and typed result kinds (ITSResult::GetTypedResult).
enum NXP_STOCK_HISTORY_KIND : int {
  NXP_REQ_QUERY_HIS_MATCH2 = 150,  // NXP_QUERYHISORDER_INFO; ITSResultHisMatch2
  NXP_REQ_QUERY_HIS_ORDER2 = 151,  // NXP_QUERYHISORDER_INFO; ITSResultHisOrder2
};
enum NXP_STOCK_HISTORY_RESULT_KIND : int {
  NXP_RESULT_HIS_MATCH2 = 150,
  NXP_RESULT_HIS_ORDER2 = 151,
};

#pragma pack(push, 1)

// The history query: the dates asked for, yyyymmdd.
struct NXP_QUERYHISORDER_INFO {
  int32_t nFromDate;  // 0
  int32_t nToDate;    // 4
  int32_t nFlag;      // 8: 4
  char szText1[20];   // 12
  int32_t nValue;     // 32: 0
  char szText2[32];   // 36
  char szText3[32];   // 68
  int32_t nLast;      // 100: -1
};

// Narrows a result's list to the records of one symbol (empty: every record).
struct NXP_FILTER_INFO {
  char szSymbol[20];
  char szText1[20];
  char szText2[32];
  char cFlag;
  char reserved[3];
};

// One past match.
struct NXP_QUERYHISMATCH2_REC {
  int32_t nDate;       // 0: the match's date
  int32_t nTradeType;  // 4
  char szSymbol[20];   // 8
  char reserved[4];    // 28
  NXP_QUERYMATCH_RECORD match;  // 32
};

// One past order.
struct NXP_QUERYHISORDER2_REC {
  char szAccount[32];  // 0
  char szOrderNo[32];  // 32
  int32_t nDate;       // 64: the order's date
  int32_t nTime;       // 68
  int32_t nState;      // 72: the broker's state (90 failed)
  char reserved0[16];  // 76
  int32_t nTradeType;  // 92
  int32_t nSide;       // 96
  int32_t nCond;       // 100
  char szSymbol[20];   // 104
  char reserved1[4];   // 124
  NXP_QUERYORDER_RECORD order;  // 128
};

#pragma pack(pop)

static_assert(sizeof(NXP_QUERYHISORDER_INFO) == 104);
static_assert(offsetof(NXP_QUERYHISORDER_INFO, nLast) == 100);
static_assert(sizeof(NXP_FILTER_INFO) == 76);
static_assert(offsetof(NXP_QUERYHISMATCH2_REC, nTradeType) == 4);
static_assert(offsetof(NXP_QUERYHISMATCH2_REC, szSymbol) == 8);
static_assert(offsetof(NXP_QUERYHISORDER2_REC, nTradeType) == 92);
static_assert(offsetof(NXP_QUERYHISORDER2_REC, szSymbol) == 104);

// The records of a history answer: the count, then the record at an index (null outside).
class ITSResultHisMatch2 : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_QUERYHISMATCH2_REC* GetAt(int index) = 0;
};

class ITSResultHisOrder2 : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_QUERYHISORDER2_REC* GetAt(int index) = 0;
};
