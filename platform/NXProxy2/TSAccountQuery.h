#pragma once
// The trading proxy's account requests: the trade password change, the certificate sign check,
// the account summary of a trade UID, the first trade-data queries after a login and the named
// data queries (the broker's error table, MIT agreements). Their parameter records and typed
// results; shared by the proxy, the program and the connectors. Records keep their byte layout
// (packed, fixed-width fields, texts zero-terminated UTF-8 cut to fit).

#include <cstddef>
#include <cstdint>

#include "NXProxy2/TSObject.h"

// Request kinds (ITSObject::Execute), after those of NXProxy2/TSQuery.h.
enum NXP_ACCOUNT_REQUEST_KIND : int {
  NXP_REQ_CHANGE_PWD = 60,       // NXP_CHANGEPWD_INFO; ITSResultChangePwd
  NXP_REQ_CA_SIGN_CHECK = 61,    // NXP_CASIGNCHECK; ITSResultCASignCheck
  NXP_REQ_QUERY_ACT = 62,        // NXP_QUERYACT_INFO; ITSResultRecords of NXP_QUERYACT_RECORD
  NXP_REQ_QUERY_TRADE2 = 63,     // no record (one byte); the stock trade book of the accounts
  NXP_REQ_TFX_QUERY_TRADE = 64,  // no record (one byte); the futures and options trade book
  NXP_REQ_MIX_QUERY = 65,        // NXP_MIXQUERY_INFO; the answer text
  NXP_REQ_PAY_MONEY = 66,        // no record (one byte); ITSResultPayMoney of the stock account
  NXP_REQ_QUERY_ACCOUNT_HTM = 67,  // NXP_QueryAccountHtm_INFO; ITSResultQueryAccountHtm
  NXP_REQ_MIX_HK_QUERY = 68,       // NXP_MIXHKQUERY_INFO; the answer text
};

// Typed result kinds (ITSResult::GetTypedResult).
enum NXP_ACCOUNT_RESULT_KIND : int {
  NXP_RESULT_CHANGE_PWD = 60,
  NXP_RESULT_CA_SIGN_CHECK = 61,
  NXP_RESULT_QUERY_ACT = 62,  // ITSResultRecords
  NXP_RESULT_PAY_MONEY = 66,
  NXP_RESULT_ACCOUNT_HTM = 67,
};

#pragma pack(push, 1)

// The sign check of a certificate requirement.
struct NXP_CASIGNCHECK {
  char szSigner[256];          // 0
  char szInitSignString[256];  // 256
};

// A password change: kind 0 the trade UID's password; the dialogs also use 1 and 2.
struct NXP_CHANGEPWD_INFO {
  int32_t nKind;       // 0
  char szPrefix[32];   // 4: the account prefix (may be empty)
  char szTarget[256];  // 36: the trade UID for kind 0, else the caller's target
  char szOldPwd[256];  // 292: a secret
  char szNewPwd[256];  // 548: a secret
};

// The account summary of a trade UID: byte 0 "0", bytes 257 to 512 the UID, byte 513 "5".
struct NXP_QUERYACT_INFO {
  char cFlag;  // 0: '0'
  char reserved[256];
  char szUID[256];  // 257
  char cKind;       // 513: '5'
};

// One account line of the account summary.
struct NXP_QUERYACT_RECORD {
  char cKind;           // 0: 'S' stock accounts
  char szAccount[64];   // 1
  char szName[256];     // 65
  char szID[64];        // 321
  char reserved1[487];  // 385
  double dAmount1;      // 872: the amount to settle
  double dAmount2;      // 880: the second amount to settle
  char reserved2[8];    // 888
  double dRatio;        // 896: percent
  char cFlag;           // 904: the electronic-trading flag ('0' when it is off)
  char reserved3[7];    // 905
};

// A named data query of the broker ("eError", "eMITAgreement", "eQuota", "eUnGains") with the
// values of its parameter set (the page's fields in order).
constexpr int NXP_MIXQUERY_VALUES = 4;
struct NXP_MIXQUERY_INFO {
  char szName[64];
  int32_t nFlag;
  int32_t nValueCount;
  char szValues[NXP_MIXQUERY_VALUES][64];
};

// A named Hong Kong page with the values of its parameter set (p0, p1, ... in order).
struct NXP_MIXHKQUERY_INFO {
  char szName[64];
  int32_t nValueCount;
  char szValues[NXP_PARAM_VALUES][64];
};

// One amount the stock account has to settle: per trade date, settlement date and currency.
struct NXP_PAYMONEY_RECORD {
  int32_t nPayDate;      // 0: the settlement date, yyyymmdd (0 none)
  int32_t nTDate;        // 4: the trade date, yyyymmdd (0 none)
  double dAmount;        // 8: what the account gets (positive) or pays
  char szCurrency[16];   // 16
};

// The account information page: byte 0 is 0, then the account record's text, zero-ended.
struct NXP_QueryAccountHtm_INFO {
  char cFlag;
  char szText[256];
};

#pragma pack(pop)

static_assert(offsetof(NXP_PAYMONEY_RECORD, szCurrency) == 16);
static_assert(sizeof(NXP_QueryAccountHtm_INFO) == 257);
static_assert(sizeof(NXP_CASIGNCHECK) == 512);
static_assert(sizeof(NXP_CHANGEPWD_INFO) == 804);
static_assert(offsetof(NXP_CHANGEPWD_INFO, szNewPwd) == 548);
static_assert(sizeof(NXP_QUERYACT_INFO) == 514);
static_assert(offsetof(NXP_QUERYACT_INFO, szUID) == 257);
static_assert(offsetof(NXP_QUERYACT_RECORD, szName) == 65);
static_assert(offsetof(NXP_QUERYACT_RECORD, dAmount1) == 872);
static_assert(offsetof(NXP_QUERYACT_RECORD, dAmount2) == 880);
static_assert(offsetof(NXP_QUERYACT_RECORD, dRatio) == 896);
static_assert(offsetof(NXP_QUERYACT_RECORD, cFlag) == 904);

// The typed answer of a password change.
class ITSResultChangePwd : public ITSUnknown {
 public:
  virtual BOOL IsSuccess() = 0;
  virtual LPCSTR GetCode() = 0;
  virtual LPCSTR GetDescription() = 0;
};

// The typed answer of a sign check: its message and whether it must be shown.
class ITSResultCASignCheck : public ITSUnknown {
 public:
  virtual LPCSTR GetMessage() = 0;
  virtual BOOL GetFlag() = 0;
};

// The amounts to settle: the records, valid while the object lives.
class ITSResultPayMoney : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_PAYMONEY_RECORD* GetRecord(int index) = 0;
};

// The account information page as the broker gives it (an HTML text), valid while the object
// lives.
class ITSResultQueryAccountHtm : public ITSUnknown {
 public:
  virtual LPCSTR GetHtml() = 0;
};
