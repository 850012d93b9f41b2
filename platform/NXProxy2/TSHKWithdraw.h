#pragma once
// The Hong Kong account's money pages: the balances at the bank per currency, the day's
// withdrawal and transfer applications, an application and its cancel (signed with the
// customer's certificate, CDealMgr::RequestDoSign), and the applications of a period. Shared by
// the proxy and the program's pages, which read the rows in place by their byte offsets.
// Records keep their byte layout (packed, fixed-width fields); texts are zero-terminated UTF-8
// cut to fit.

#include <cstddef>
#include <cstdint>

#include "NXProxy2/TSObject.h"

// Request kinds (ITSObject::Execute).
enum NXP_HK_WITHDRAW_KIND : int {
  NXP_REQ_HK_QUERY_BANK_BALANCE = 125,   // no record (one byte); ITSResultHKQueryBankBalance
  NXP_REQ_HK_QUERY_WITHDRAW = 126,       // no record (one byte); ITSResultHKQueryWithdraw
  NXP_REQ_HK_WITHDRAW = 127,             // NXP_HKWithdrawParam; ITSResultHKWithdraw
  NXP_REQ_HK_WITHDRAW_CANCEL = 128,      // NXP_HKWithdrawCancelParam; ITSResultHKWithdrawCancel
  NXP_REQ_HK_QUERY_HIST_WITHDRAW = 129,  // NXP_HKQueryWithdrawParam; ITSResultHKQueryWithdraw
};

// Typed result kinds (ITSResult::GetTypedResult): the request kind's number.
enum NXP_HK_WITHDRAW_RESULT_KIND : int {
  NXP_RESULT_HK_QUERY_BANK_BALANCE = 125,
  NXP_RESULT_HK_QUERY_WITHDRAW = 126,
  NXP_RESULT_HK_WITHDRAW = 127,
  NXP_RESULT_HK_WITHDRAW_CANCEL = 128,
  NXP_RESULT_HK_QUERY_HIST_WITHDRAW = 129,
};

// The status text of an accepted application or cancel.
constexpr const char* NXP_HK_WITHDRAW_OK = "OK";

#pragma pack(push, 1)

// An application: the amount in the currency, applied for on the day (yyyymmdd).
struct NXP_HKWithdrawParam {
  double dAmount;
  char szCurrency[6];  // at most 5 bytes
  int32_t nDate;
};

// The cancel of an application: its amount, currency and day, and its reference.
struct NXP_HKWithdrawCancelParam {
  double dAmount;
  char szCurrency[6];
  int32_t nDate;
  char szText1[32];  // the application's reference
  char szText2[32];  // empty
};

// The applications of a period, both days yyyymmdd.
struct NXP_HKQueryWithdrawParam {
  int32_t nFromDate;
  int32_t nToDate;
};

// One currency's balance at the bank. Bank text 1 is the bank account, 2 the bank's id and 3
// the broker's id at the bank.
struct NXP_BankBalanceInfo {
  char szAccount[20];    // 0
  char szMarket[18];     // 20
  char szCurrency[8];    // 38
  char szReserved[130];  // 46
  char szBank1[32];      // 176
  char szBank2[32];      // 208
  char szBank3[32];      // 240
  double dAvailable;     // 272: what may be withdrawn
  double dBalance;       // 280
};

// One application. The bank texts as in NXP_BankBalanceInfo.
struct NXP_HKQueryWithdrawInfo {
  char szAccount[256];    // 0
  char szReference[32];   // 256: sent back with a cancel
  int32_t nReserved;      // 288
  int32_t nDate;          // 292: yyyymmdd, 0 when none
  int32_t nTime;          // 296: hhmmss
  char szCurrency[12];    // 300
  double dAmount;         // 312
  char szReserved2[268];  // 320
  int32_t nCancellable;   // 588: non-zero while the application may be cancelled
  char szReserved3[32];   // 592
  int32_t nConfirmDate;   // 624: yyyymmdd, 0 when none
  char szRemark[32];      // 628
  char szStatus[256];     // 660
  char szBank1[32];       // 916
  char szBank2[32];       // 948
  char szBank3[32];       // 980
};

// The answer on an application or a cancel: NXP_HK_WITHDRAW_OK when accepted, else the broker's
// code.
struct NXP_HKWithdrawRec {
  char szReference[32];  // 0
  double dAmount;        // 32
  char szStatus[64];     // 40
};

#pragma pack(pop)

static_assert(offsetof(NXP_BankBalanceInfo, szCurrency) == 38);
static_assert(offsetof(NXP_BankBalanceInfo, szBank1) == 176);
static_assert(offsetof(NXP_BankBalanceInfo, szBank2) == 208);
static_assert(offsetof(NXP_BankBalanceInfo, szBank3) == 240);
static_assert(offsetof(NXP_BankBalanceInfo, dAvailable) == 272);
static_assert(offsetof(NXP_HKQueryWithdrawInfo, szReference) == 256);
static_assert(offsetof(NXP_HKQueryWithdrawInfo, nDate) == 292);
static_assert(offsetof(NXP_HKQueryWithdrawInfo, szCurrency) == 300);
static_assert(offsetof(NXP_HKQueryWithdrawInfo, dAmount) == 312);
static_assert(offsetof(NXP_HKQueryWithdrawInfo, nCancellable) == 588);
static_assert(offsetof(NXP_HKQueryWithdrawInfo, nConfirmDate) == 624);
static_assert(offsetof(NXP_HKQueryWithdrawInfo, szRemark) == 628);
static_assert(offsetof(NXP_HKQueryWithdrawInfo, szStatus) == 660);
static_assert(offsetof(NXP_HKQueryWithdrawInfo, szBank1) == 916);
static_assert(offsetof(NXP_HKQueryWithdrawInfo, szBank2) == 948);
static_assert(offsetof(NXP_HKQueryWithdrawInfo, szBank3) == 980);
static_assert(offsetof(NXP_HKWithdrawRec, szStatus) == 40);

// The lists: the count, then the row at a position (null outside). The rows live as long as the
// list.
class ITSResultHKQueryBankBalance : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_BankBalanceInfo* GetAt(int index) = 0;
};

class ITSResultHKQueryWithdraw : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_HKQueryWithdrawInfo* GetAt(int index) = 0;
};

// The answer on an application or a cancel; the record lives as long as the object.
class ITSResultHKWithdraw : public ITSUnknown {
 public:
  virtual const NXP_HKWithdrawRec* GetRecord() = 0;
};

class ITSResultHKWithdrawCancel : public ITSUnknown {
 public:
  virtual const NXP_HKWithdrawRec* GetRecord() = 0;
};
