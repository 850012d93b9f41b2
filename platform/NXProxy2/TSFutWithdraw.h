#pragma once
// The futures and options account's money requests: the broker's bank accounts for paying in,
// the bank accounts a withdrawal may go to, today's withdrawal applications, and applying for a
// withdrawal or cancelling one. The two applications move money: they are signed with the
// customer's certificate before they are run (CDealMgr::RequestDoSign) and refused unsigned.
// Shared by the proxy, the trading model and the program. Records keep their byte layout
// (packed, fixed-width fields); texts are zero-terminated UTF-8 cut to fit.

#include <cstddef>
#include <cstdint>

#include "NXProxy2/TSObject.h"

// Request kinds (ITSObject::Execute), after those of NXProxy2/TSAccountQuery.h.
enum NXP_FUT_WITHDRAW_KIND : int {
  NXP_REQ_TFX_PAY_BANK_ACCOUNT = 70,       // no record (one byte); ITSResultTFXPayBankAccount
  NXP_REQ_TFX_WITHDRAW_BANK_ACCOUNT = 71,  // NXP_TFX_QUERY_INFO2; ITSResultTFXWithdrawBankAccount
  NXP_REQ_TFX_QUERY_WITHDRAW = 72,         // no record (one byte); ITSResultTFXQueryWithdraw
  NXP_REQ_TFX_WITHDRAW = 73,               // NXP_TFX_WithdrawParam; ITSResultTFXWithdraw
  NXP_REQ_TFX_WITHDRAW_CANCEL = 74,  // NXP_TFX_WithdrawCancelParam; ITSResultTFXWithdrawCancel
};

// Typed result kinds (ITSResult::GetTypedResult): the request kind's number.
enum NXP_FUT_WITHDRAW_RESULT_KIND : int {
  NXP_RESULT_TFX_PAY_BANK_ACCOUNT = 70,
  NXP_RESULT_TFX_WITHDRAW_BANK_ACCOUNT = 71,
  NXP_RESULT_TFX_QUERY_WITHDRAW = 72,
  NXP_RESULT_TFX_WITHDRAW = 73,
  NXP_RESULT_TFX_WITHDRAW_CANCEL = 74,
};

// The kind of account a withdrawal names (the records' last field).
constexpr char NXP_TFX_WITHDRAW_KIND = '5';

#pragma pack(push, 1)

// The withdrawal bank-account query: nKind 1 the accounts of withdrawals.
struct NXP_TFX_QUERY_INFO2 {
  int32_t nKind;
  int32_t nFlag;
  int32_t nReserved;
};

// One of the broker's bank accounts a customer pays into, with what the account may pay.
struct NXP_TFX_PAYBANKACCOUNT_REC {
  char szBankID[11];       // 0: bank and branch code
  char szBankAccount[32];  // 11
  char szCurrency[6];      // 43
  char szBankName[64];     // 49
  double dAmount;          // 113
};

// One of the customer's bank accounts a withdrawal may go to.
struct NXP_TFX_WITHDRAWBANKACCOUNT_REC {
  char szBankID[11];       // 0
  char szBankAccount[32];  // 11
  char szCurrency[6];      // 43
  char szBankName[64];     // 49
  char szAccount[32];      // 113: the futures account
  double dAmount;          // 145: what it may withdraw
};

// One withdrawal application of the day.
struct NXP_TFX_QueryWithdrawInfo {
  char szAccount[32];      // 0
  char szBankID[11];       // 32
  char szBankAccount[32];  // 43
  int32_t nEntryDate;      // 75: when it was entered, yyyymmdd (0 not given)
  int32_t nEntryTime;      // 79: hhmmss
  int32_t nApplyDate;      // 83: the day it applies for, yyyymmdd
  int32_t nApplyTime;      // 87: hhmmss
  double dAmount;          // 91
  char szStatus[32];       // 99: the broker's status text
  char szCurrency[6];      // 131
  char szReference[32];    // 137: the application's id, which its cancel names
  int32_t nCanCancel;      // 169: 1 when it may still be cancelled
};

// A withdrawal application.
struct NXP_TFX_WithdrawParam {
  char szBankID[11];       // 0
  char szBankAccount[32];  // 11
  double dAmount;          // 43
  char szCurrency[6];      // 51
  char cKind;              // 57: NXP_TFX_WITHDRAW_KIND
};

// The cancel of one application.
struct NXP_TFX_WithdrawCancelParam {
  char szBankID[11];       // 0
  char szBankAccount[32];  // 11
  int32_t nApplyTime;      // 43: the application's time, seconds since 1970
  char szReference[32];    // 47: the application's id
  char cKind;              // 79: NXP_TFX_WITHDRAW_KIND
};

// The broker's verdict on an application or a cancel: 0 accepted, with its message.
struct NXP_TFX_WITHDRAW_REC {
  int32_t nCode;
  char szMessage[256];
};

#pragma pack(pop)

static_assert(offsetof(NXP_TFX_PAYBANKACCOUNT_REC, dAmount) == 113);
static_assert(offsetof(NXP_TFX_WITHDRAWBANKACCOUNT_REC, dAmount) == 145);
static_assert(offsetof(NXP_TFX_QueryWithdrawInfo, nCanCancel) == 169);
static_assert(sizeof(NXP_TFX_WithdrawParam) == 58);
static_assert(sizeof(NXP_TFX_WithdrawCancelParam) == 80);

// The broker's bank accounts for paying in: the record count, then the record at an index.
class ITSResultTFXPayBankAccount : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_TFX_PAYBANKACCOUNT_REC* GetRecord(int index) = 0;
};

// The withdrawal bank accounts: the record at an index, then the count.
class ITSResultTFXWithdrawBankAccount : public ITSUnknown {
 public:
  virtual const NXP_TFX_WITHDRAWBANKACCOUNT_REC* GetRecord(int index) = 0;
  virtual int GetCount() = 0;
};

// Today's applications: the count, then the record at an index.
class ITSResultTFXQueryWithdraw : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_TFX_QueryWithdrawInfo* GetRecord(int index) = 0;
};

// The verdict on an application; the record lives as long as the object.
class ITSResultTFXWithdraw : public ITSUnknown {
 public:
  virtual const NXP_TFX_WITHDRAW_REC* GetRecord() = 0;
};

class ITSResultTFXWithdrawCancel : public ITSUnknown {
 public:
  virtual const NXP_TFX_WITHDRAW_REC* GetRecord() = 0;
};

// What CDealMgr::RequestDoSign has signed: the text the request names for signing.
enum NXP_CADataType : int {
  NXP_CADATA_REQUEST = 0,
};
