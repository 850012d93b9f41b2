#pragma once
// The stock account's public offerings: the offerings open for subscription
// ("eListUnderwriting.aspx") and an application for one ("eOrderUnderwriting.aspx"). The
// application commits the customer's money: it is signed with the customer's certificate
// (CDealMgr::RequestDoSign) and refused unsigned. Shared by the proxy, the trading model and the
// program. Records keep their byte layout (packed, fixed-width fields); texts are
// zero-terminated UTF-8 cut to fit.

#include <cstddef>
#include <cstdint>

#include "NXProxy2/TSObject.h"

// Request kinds (ITSObject::Execute).
enum NXP_PURCHASE_KIND : int {
  NXP_REQ_PURCHASE_QUERY = 135,  // NXP_PURCHASEQUERY_PARAM; ITSResultPurchaseQuery
  NXP_REQ_PURCHASE_ORDER = 136,  // NXP_PURCHASEORDER_PARAM; ITSResultPurchaseOrder
};

// Typed result kinds (ITSResult::GetTypedResult): the request kind's number.
enum NXP_PURCHASE_RESULT_KIND : int {
  NXP_RESULT_PURCHASE_QUERY = 135,
  NXP_RESULT_PURCHASE_ORDER = 136,
};

#pragma pack(push, 1)

// The offerings query: the days asked for, yyyymmdd.
struct NXP_PURCHASEQUERY_PARAM {
  int32_t nReserved;  // 0
  int32_t nDateFrom;  // 4
  int32_t nDateTo;    // 8
};

// One offering open for subscription.
struct NXP_PURCHASEQUERY_REC {
  char szSymbol[20];   // 0: the offered stock's code
  char szName[64];     // 20
  char szType[16];     // 84: the kind of offering, as the broker names it
  double dPrice;       // 100: the subscription price
  double dPrice2;      // 108: the reference price (0 not given)
  int32_t nQty;        // 116: shares per application
  int32_t nQty2;       // 120: shares offered
  int32_t nQty3;       // 124: applications so far
  int32_t nDates[6];   // 128: start, end, fee deduction, drawing, refund, listing (yyyymmdd)
  char szBroker[16];   // 152: the lead underwriter
  int32_t nCancelQty;  // 168
  int32_t nCanApply;   // 172: 1 while the account may still apply
};

// An application for one offering.
struct NXP_PURCHASEORDER_PARAM {
  char szSymbol[32];  // 0: the trade id (at most 31 bytes)
  int32_t nDate;      // 32: the application day, yyyymmdd
};

// The broker's acceptance of an application: its reference.
struct NXP_PURCHASEORDER_REC {
  char szReference[64];
  char szMessage[256];
};

#pragma pack(pop)

static_assert(offsetof(NXP_PURCHASEQUERY_REC, dPrice) == 100);
static_assert(offsetof(NXP_PURCHASEQUERY_REC, nDates) == 128);
static_assert(sizeof(NXP_PURCHASEQUERY_REC) == 176);
static_assert(offsetof(NXP_PURCHASEORDER_PARAM, nDate) == 32);

// The offerings: the count, then the record at an index (null outside).
class ITSResultPurchaseQuery : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_PURCHASEQUERY_REC* GetAt(int index) = 0;
};

// The acceptance; the record lives as long as the object.
class ITSResultPurchaseOrder : public ITSUnknown {
 public:
  virtual const NXP_PURCHASEORDER_REC* GetRecord() = 0;
};
