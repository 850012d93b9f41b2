#pragma once
// The stock account's business transactions with their money ("eTransMoney.aspx", one row per
// trade): the request for one symbol or all, and the typed list whose records the pages read
// in place by their byte offsets. Shared by the proxy and the program's pages. Records keep
// their byte layout (packed, little-endian, fixed-width fields); texts are zero-terminated
// UTF-8 cut to fit.

#include <cstddef>
#include <cstdint>

#include "NXProxy2/TSObject.h"

// Request kinds (ITSObject::Execute).
enum NXP_STOCK_TRANS_KIND : int {
  NXP_REQ_TRANS_MONEY3 = 165,  // NXP_TRANSMONEY3_INFO; ITSResultTransMoney3
};

// Typed result kinds (ITSResult::GetTypedResult): the request kind's number.
enum NXP_STOCK_TRANS_RESULT_KIND : int {
  NXP_RESULT_TRANS_MONEY3 = 165,
};

#pragma pack(push, 1)

// The transactions of one symbol (its code, at most 19 characters), empty for every symbol.
struct NXP_TRANSMONEY3_INFO {
  char szSymbol[20];
};

// One transaction. Directions 1, 3, 5 buy and 2, 4, 6 sell (B, S, MB, MS, OB, OS). The money:
// 152 the fee and 176 the tax (both taken off a gain), 160 what a buy pays, 168 what a sale
// takes, 184 the margin loan, 192 the exchange's charges, 200 the supplementary premium, 208
// the net amount, 216 the tender amount, 224 the day-trade amount, 232 the interest, 240 the
// stock loan fee, 248 the short-sale margin.
struct NXP_TRANSMONEY3_REC {
  int32_t nDate;           // 0: yyyymmdd
  char szStockNo[88];      // 4
  int32_t nOrderType;      // 92: the broker's order-type code (0 cash, 1, 3 margin, 2, 4 short)
  int32_t nTradeType;      // 96: the broker's trade-type code
  int32_t nDirection;      // 100
  char szOrderNo[32];      // 104
  int32_t nQty;            // 136
  char reserved[4];        // 140
  double dPrice;           // 144
  double dFee;             // 152
  double dBuyAmount;       // 160
  double dSellAmount;      // 168
  double dTax;             // 176
  double dLoanAmount;      // 184
  double dExchangeFee;     // 192
  double dPremium;         // 200
  double dNet;             // 208
  double dTenderAmount;    // 216
  double dDayTradeAmount;  // 224
  double dInterest;        // 232
  double dLoanFee;         // 240
  double dShortMargin;     // 248
};

#pragma pack(pop)

static_assert(sizeof(NXP_TRANSMONEY3_INFO) == 20);
static_assert(sizeof(NXP_TRANSMONEY3_REC) == 256);
static_assert(offsetof(NXP_TRANSMONEY3_REC, szStockNo) == 4);
static_assert(offsetof(NXP_TRANSMONEY3_REC, nOrderType) == 92);
static_assert(offsetof(NXP_TRANSMONEY3_REC, nDirection) == 100);
static_assert(offsetof(NXP_TRANSMONEY3_REC, szOrderNo) == 104);
static_assert(offsetof(NXP_TRANSMONEY3_REC, nQty) == 136);
static_assert(offsetof(NXP_TRANSMONEY3_REC, dPrice) == 144);
static_assert(offsetof(NXP_TRANSMONEY3_REC, dTax) == 176);
static_assert(offsetof(NXP_TRANSMONEY3_REC, dDayTradeAmount) == 224);
static_assert(offsetof(NXP_TRANSMONEY3_REC, dShortMargin) == 248);

// The list: the count, then the record at a position (null outside). The records live as long
// as the list.
class ITSResultTransMoney3 : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_TRANSMONEY3_REC* GetAt(int index) = 0;
};
