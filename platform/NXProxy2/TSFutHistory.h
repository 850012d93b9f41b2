#pragma once
// The futures and options account's history queries over a date range: the positions closed,
// the past withdrawals and the buy and sell report of a day. Shared by the proxy, the trading
// model and the program. Records keep their byte layout (packed, fixed-width fields); texts are
// zero-terminated UTF-8 cut to fit.

#include <cstddef>
#include <cstdint>

#include "NXProxy2/TSObject.h"

// Request kinds (ITSObject::Execute); the typed result of each has the same number.
enum NXP_FUT_HISTORY_KIND : int {
  NXP_REQ_TFX_QUERY_CLOSED_OI = 80,  // NXP_TFX_QUERYCLOSEDOI_INFO; ITSResultTFXQueryClosedOI
  NXP_REQ_TFX_QUERY_HIS_WITHDRAW =
      81,                          // NXP_TFX_QueryHisWithdraw_INFO; ITSResultTFXQueryHisWithdraw
  NXP_REQ_TFX_QUERY_REPORT2 = 82,  // NXP_TFX_QueryReport2_INFO; ITSResultTFXQueryReport2
};
enum NXP_FUT_HISTORY_RESULT_KIND : int {
  NXP_RESULT_TFX_CLOSED_OI = 80,
  NXP_RESULT_TFX_HIS_WITHDRAW = 81,
  NXP_RESULT_TFX_REPORT2 = 82,
};

// The trade kind of a closed-position query that asks for every kind.
constexpr int32_t NXP_TFX_CLOSEDOI_ALL_KINDS = 8;

#pragma pack(push, 1)

// The positions closed between two days (yyyymmdd).
struct NXP_TFX_QUERYCLOSEDOI_INFO {
  int32_t nKind;  // NXP_TFX_CLOSEDOI_ALL_KINDS
  int32_t nFromDate;
  int32_t nToDate;
};

// The withdrawals between two days (yyyymmdd).
struct NXP_TFX_QueryHisWithdraw_INFO {
  int32_t nFromDate;
  int32_t nToDate;
};

// The buy and sell report of the days (the views ask for one day: both the same).
struct NXP_TFX_QueryReport2_INFO {
  int32_t nFromDate;
  int32_t nToDate;
};

// One closing fill: what it closed, at what price, and what it gained (the amount).
struct NXP_TFX_QUERYCLOSEDOI_REC {
  int32_t nKind;           // 0: 5 futures, 6 options, 8 and 10 their two-leg kinds
  char szCurrency[8];      // 4
  char szSymbol[20];       // 12: the broker's product id
  int32_t nSide;           // 32: 1 buy, 2 sell
  int32_t nQty;            // 36
  double dPrice;           // 40: the closing price
  double dFee;             // 48
  double dTax;             // 56
  double dRefPrice;        // 64
  double dBillPrice;       // 72
  double dAmount;          // 80: the gain of the close
  int32_t nHideAmount;     // 88: nonzero when the amount is not to be shown
  int32_t nOffsetType;     // 92
  int32_t nCloseTime;      // 96: hhmmss
  int32_t nReserved1;      // 100
  char szSymbolName[64];   // 104
  char szAccount[32];      // 168
  char szOrderNo[32];      // 200
  char szOID[32];          // 232
  char szTransNo[32];      // 264
  int32_t nReserved2;      // 296
  int32_t nCloseDate;      // 300: yyyymmdd (or yymmdd); 0 when not given
  char szCID[32];          // 304
  char szSymbol2[20];      // 336: the second leg; empty for one contract
  char szSymbolName2[64];  // 356
  char reserved3[68];      // 420
  int32_t nSide2;          // 488: 1 buy, 2 sell
};

// One withdrawal of the past.
struct NXP_TFX_QueryHisWithdraw_REC {
  char szAccount[32];      // 0
  int32_t nDate;           // 32: the day entered, yyyymmdd (0 not given)
  int32_t nTime;           // 36: hhmmss
  int32_t nKind;           // 40: 1 a withdrawal, 2 a deposit
  double dAmount;          // 44
  char szCurrency[6];      // 52
  char szBankID[11];       // 58
  char szBankAccount[32];  // 69
  char szBankName[64];     // 101
  char szStatus[32];       // 165: the broker's status code
  char szReference[32];    // 197: the application's id
};

// The buy and sell report: the page's HTML text, zero-terminated, valid while the result lives.
struct NXP_TFX_QueryReport2_REC {
  const char* pszHtml;
};

#pragma pack(pop)

static_assert(sizeof(NXP_TFX_QUERYCLOSEDOI_INFO) == 12);
static_assert(sizeof(NXP_TFX_QueryReport2_INFO) == 8);
static_assert(offsetof(NXP_TFX_QUERYCLOSEDOI_REC, szSymbol) == 12);
static_assert(offsetof(NXP_TFX_QUERYCLOSEDOI_REC, dAmount) == 80);
static_assert(offsetof(NXP_TFX_QUERYCLOSEDOI_REC, nHideAmount) == 88);
static_assert(offsetof(NXP_TFX_QUERYCLOSEDOI_REC, szSymbolName) == 104);
static_assert(offsetof(NXP_TFX_QUERYCLOSEDOI_REC, nCloseDate) == 300);
static_assert(offsetof(NXP_TFX_QUERYCLOSEDOI_REC, szSymbol2) == 336);
static_assert(offsetof(NXP_TFX_QUERYCLOSEDOI_REC, nSide2) == 488);
static_assert(offsetof(NXP_TFX_QueryHisWithdraw_REC, szReference) == 197);

// The closed positions: the record at an index (null outside), then the count.
class ITSResultTFXQueryClosedOI : public ITSUnknown {
 public:
  virtual const NXP_TFX_QUERYCLOSEDOI_REC* GetRecord(int index) = 0;
  virtual int GetCount() = 0;
};

// The past withdrawals: the count, then the record at an index (null outside).
class ITSResultTFXQueryHisWithdraw : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_TFX_QueryHisWithdraw_REC* GetRecord(int index) = 0;
};

// The buy and sell report: its count first, then record 0 (the page), null when the broker sent
// none.
class ITSResultTFXQueryReport2 : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_TFX_QueryReport2_REC* GetRecord(int index) = 0;
};
