#pragma once
// The futures and options matches of a date range (the history match page): its request kind,
// its info record and its rows. A row is the day's match row with the second leg's price and
// quantity, which the history page gives and the day's list does not.

#include <cstddef>
#include <cstdint>

#include "NXProxy2/TSQuery.h"

// Request kind of the history matches (NXPRequest_TFXQueryHisMatch).
constexpr int NXP_REQ_TFX_QUERY_HISMATCH = 39;

#pragma pack(push, 1)

// A history query of futures and options: the dates as yyyymmdd.
struct NXP_TFX_QUERYHISORDER_INFO {
  int32_t nFromDate;
  int32_t nToDate;
  int32_t nFlag;  // the history match page sends 8
  char szText1[32];
  char szText2[32];
};

// One past match of a futures or options account.
struct NXP_TFX_QUERYHISMATCH_REC {
  NXP_TFX_QUERYMATCH_RECORD fill;  // 0: as the day's match list reads it
  double dPrice2;                  // 292: the second leg's price
  int32_t nQty2;                   // 300: the second leg's quantity
};

#pragma pack(pop)

static_assert(sizeof(NXP_TFX_QUERYHISORDER_INFO) == 76);
static_assert(offsetof(NXP_TFX_QUERYHISMATCH_REC, dPrice2) == 292);
static_assert(sizeof(NXP_TFX_QUERYHISMATCH_REC) == 304);
