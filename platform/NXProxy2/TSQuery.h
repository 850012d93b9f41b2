#pragma once
// The trading proxy's queries, trading dates and orders: the parameter records a request takes,
// the typed records its result holds and the typed-result objects that hand them out. Shared by
// the proxy, the trading model and the program. Records keep their byte layout (packed,
// fixed-width fields); texts are zero-terminated UTF-8 cut to fit (31 characters in a 32-byte
// field). Quantities are counted as the broker counts them: lots for the board-lot trade types
// of Taiwan stocks (0 and 2), shares (units) for odd lots, Hong Kong stocks and the rest; the
// trading model turns them into shares. Prices are plain numbers.

#include <cstddef>
#include <cstdint>

#include "NXProxy2/TSDetailRecords.h"
#include "NXProxy2/TSObject.h"

// Request kinds of the queries, the trading dates and the orders (ITSObject::Execute), after
// NXP_REQ_LOGIN and NXP_REQ_LOGOUT.
enum NXP_QUERY_KIND : int {
  NXP_REQ_TDATE = 3,                // NXP_TDATE_Param; ITSResultTDate
  NXP_REQ_QUERY_ORDER = 10,         // NXP_QUERY_INFO; stock orders of the day
  NXP_REQ_QUERY_ORDER_DETAIL = 11,  // NXP_QUERY_INFO (szOrderNo); one order and its matches
  NXP_REQ_QUERY_MATCH = 12,         // NXP_QUERY_INFO; stock matches of the day
  NXP_REQ_QUERY_HOLDING = 13,       // NXP_QUERY_INFO2; stock holdings
  NXP_REQ_HK_QUERY_ORDER = 20,      // NXP_QUERY_INFO; Hong Kong orders of the day
  NXP_REQ_HK_QUERY_MATCH = 21,      // NXP_QUERY_INFO; Hong Kong matches of the day
  NXP_REQ_HK_QUERY_HOLDING = 22,    // NXP_QUERY_INFO2; Hong Kong holdings
  NXP_REQ_TFX_QUERY_ORDER = 30,     // NXP_TFX_QUERY_INFO; futures and options orders
  NXP_REQ_TFX_QUERY_MATCH = 31,     // NXP_TFX_QUERY_INFO; futures and options matches
  NXP_REQ_TFX_QUERY_OI = 32,        // NXP_TFX_QUERYOI_INFO; open positions
  NXP_REQ_ORDER = 40,               // NXP_ORDER_INFO; one order, cancellation or change
  NXP_REQ_QUERY_TRANS = 14,  // NXP_QUERYTRANS; the account's transactions
  NXP_REQ_QUERY_POSITION_LIST = 16,  // NXP_POSITIONLIST_INFO; the account's position records
  // Queries the trading-server connector has no pages for yet: they answer
  // NXP_RESULT_NOT_SUPPORTED.
  NXP_REQ_TFX_QUERY_ORDER_DETAIL = 33,  // NXP_TFX_QUERY_INFO; one futures or options order
  NXP_REQ_QUERY_CREDIT = 15,            // no record; the account's credit positions
  NXP_REQ_TFX_QUERY_PRIVILEGE = 34,     // NXP_TFX_QUERYPrivilege_INFO; an account's privileges
};

// Typed result kinds (ITSResult::GetTypedResult), after NXP_RESULT_LOGIN.
enum NXP_QUERY_RESULT_KIND : int {
  NXP_RESULT_TDATE = 3,
  NXP_RESULT_RECORDS = 10,      // ITSResultRecords of the query's record kind
  NXP_RESULT_ORDER_MATCH = 11,  // ITSResultQueryOrderMatch
  NXP_RESULT_ORDER = 40,        // ITSResultRecords of NXP_ORDER_RESULT
  NXP_RESULT_CREDIT = 15,       // ITSResultQueryCredit
  NXP_RESULT_POSITION_LIST = 16,  // ITSResultPositionList
};
// The privilege query's answer (ITSResultTFXQueryPrivilege).
constexpr int NXP_RESULT_TFX_PRIVILEGE = 34;
// A futures and options order with its matches (ITSResultTFXQueryOrderMatch).
constexpr int NXP_RESULT_TFX_ORDER_MATCH = 33;
// The steps of one order (ITSResultQueryOrderDetail, ITSResultTFXQueryOrderDetail).
constexpr int NXP_RESULT_ORDER_DETAIL = 12;
constexpr int NXP_RESULT_TFX_ORDER_DETAIL = 35;

// Result code of a request the connector cannot carry out for the service (no connector page
// for the market, no account given): never 0.
constexpr int NXP_RESULT_NOT_SUPPORTED = 8003;

#pragma pack(push, 1)

// ---- Parameter records ----

// The trading-date request: the account type whose dates are asked for (-1 every type).
struct NXP_TDATE_Param {
  int32_t nAccType;
};

// A stock or Hong Kong order or match query.
struct NXP_QUERY_INFO {
  int32_t nTDate;              // 0: trading date yyyymmdd; 0 for today
  int32_t nTradeType;          // 4: NXP_TTType of the trade type (COrderUtil::Transform); 0 all
  int32_t nFlag;               // 8: 1 a first query
  char szOrderNoFallback[32];  // 12: the order's number before the broker gave one
  char szOrderNo[32];          // 44: the one order of a detail query
  int32_t reserved[4];         // 76
};

// A holding query (stocks and Hong Kong, 12 bytes): date, kind, flag.
struct NXP_QUERY_INFO2 {
  int32_t nTDate;
  int32_t nKind;
  int32_t nFlag;
};

// A futures and options order or match query.
struct NXP_TFX_QUERY_INFO {
  int32_t nFlag;  // order queries bit 2; detail 1; match 0
  int32_t nTradeType;
  int32_t nTDate;
  int32_t nFirst;
  char szOrderNoFallback[32];
  char szOrderNo[32];
  int32_t reserved[4];
};

// A transaction query: the dates as yyyymmdd and the period chosen (0: the dates).
struct NXP_QUERYTRANS {
  int32_t nFromDate;
  int32_t nToDate;
  int32_t nPeriod;
  int32_t reserved[3];
};

// A position list query (no choice of its own: the first word is 0).
struct NXP_POSITIONLIST_INFO {
  int32_t nReserved;
};

// A futures and options open-position query (20 bytes).
struct NXP_TFX_QUERYOI_INFO {
  int32_t nTDate;
  int32_t nKind;
  int32_t nFlag1;
  int32_t nFlag2;
  int32_t nDefault;  // the default-setting word the caller hands on
};

// A futures and options privilege query (12 bytes): today and the privilege item's code.
struct NXP_TFX_QUERYPrivilege_INFO {
  int32_t nDate;   // yyyymmdd
  char szItem[8];  // at most 5 characters, zero-filled
};

// One order, cancellation or change.
enum NXP_ORDER_ACTION : int32_t {
  NXP_ORDER_NEW = 0,
  NXP_ORDER_CANCEL = 1,
  NXP_ORDER_REDUCE = 2,  // the quantity becomes nQty
  NXP_ORDER_PRICE = 3,   // the price becomes dPrice (nPriceType, nCond)
};
struct NXP_ORDER_INFO {
  int32_t nMarket;       // 0: the order's market type (0 stocks, 4 Hong Kong, 1-3 and 6 futures
                         // and options)
  int32_t nAction;       // 4: NXP_ORDER_ACTION
  int32_t nTradeType;    // 8: the broker's trade type
  int32_t nOrderType;    // 12: the broker's order type (credit kind)
  int32_t nSide;         // 16: 'B' or 'S'
  char szSymbol[32];     // 20: the broker's product id
  int32_t nQty;          // 52: the quantity as the broker takes it (lots, or shares for odd lots)
  int32_t nQtyInShares;  // 56: 1 when nQty is in shares
  int32_t nPriceType;    // 60: the broker's price type
  char szPrice[32];      // 64: the price as sent
  int32_t nCond;         // 96: 'R', 'I', 'F'
  char szOrderNo[32];    // 100: the order acted on (cancel, reduce, price)
  char szOID[32];        // 132
  int32_t nTDate;        // 164: the order's trading date
  int32_t nQtyOriginal;  // 168: the order's quantities when acting on it
  int32_t nQtyCurrent;   // 172
  int32_t nQtyMatched;   // 176
  char szCID[32];        // 180: the caller's mark, read back with the order
  // Futures and options: the order's open/close (the model's 0 new, 1 close, 2 day trade, 3
  // automatic) and, for a spread ("leg1/leg2" in szSymbol), the second leg's side.
  int32_t nOffset;       // 212
  int32_t nSide2;        // 216: 'B' or 'S'; 0 for a single contract
  int32_t reserved[2];   // 220
};

// ---- Result records ----

// Trading dates of one market date type (the first seven words of the model's entry).
struct NXP_TDATE_RECORD {
  int32_t date;  // yyyymmdd
  int32_t dateMark;
  int32_t timeNext;  // server clock, seconds since 1970
  int32_t dateNext;  // yyyymmdd
  int32_t dateNextMark;
  int32_t dateLast;  // yyyymmdd
  int32_t accType;   // the account type whose request delivered it
};
// Trading date of one account type.
struct NXP_ACCTDATE_RECORD {
  int32_t date;
  int32_t timeNext;
  int32_t accType;  // the account type to ask again when it expires
};

// A stock or Hong Kong order of the day.
struct NXP_QUERYORDER_RECORD {
  char szAccount[32];     // 0
  int32_t nTDate;         // 32
  int32_t nTradeType;     // 36: the broker's trade type
  char szSymbol[32];      // 40
  char szSymbolName[64];  // 72
  int32_t nSide;          // 136: 'B', 'S'
  int32_t nOrderType;     // 140
  int32_t nPriceType;     // 144
  double dPrice;          // 148
  int32_t nQtyOriginal;   // 156
  int32_t nQtyCurrent;    // 160: after reductions
  int32_t nQtyMatched;    // 164
  int32_t nQtyCancelled;  // 168
  int32_t nQtyRemain;     // 172: still working
  double dAvgPrice;       // 176
  char szOrderNo[32];     // 184
  char szOID[32];         // 216
  int32_t nState;         // 248: the broker's state (10 working, 30 partly matched, 40
                          // cancelled, 50 matched, 90 failed)
  char szStateMsg[128];   // 252
  int32_t nActions;       // 380: bit 0 may be cancelled, bit 1 changed, bit 2 raised
  int32_t nCreateDate;    // 384: yyyymmdd
  int32_t nCreateTime;    // 388: hhmmss
  int32_t nUpdateDate;    // 392
  int32_t nUpdateTime;    // 396
  int32_t nCond;          // 400: 'R', 'I', 'F'; 0 none
  char szCode[32];        // 404: the broker's code of a refused order
  char szCodeMsg[128];    // 436
  char szCurrency[8];     // 564
  char szCID[32];         // 572
  int32_t nPreOrder;      // 604
  int32_t nMatchCount;    // 608
};

// A stock or Hong Kong match.
struct NXP_QUERYMATCH_RECORD {
  char szAccount[32];     // 0
  int32_t nTDate;         // 32
  int32_t nTradeType;     // 36
  char szSymbol[32];      // 40
  char szSymbolName[64];  // 72
  int32_t nSide;          // 136
  int32_t nOrderType;     // 140
  double dPrice;          // 144
  int32_t nQty;           // 152
  char szOrderNo[32];     // 156
  char szMatchID[32];     // 188
  int32_t nMatchDate;     // 220
  int32_t nMatchTime;     // 224: hhmmss
  double dFee;            // 228
  double dTax;            // 236
  char szCurrency[8];     // 244
};

// A stock or Hong Kong holding: the symbol text at byte 4.
struct NXP_HOLDING_RECORD {
  int32_t nKind;          // 0: the holding's order type (0 cash, 5 and 6 credit)
  char szSymbol[32];      // 4
  char szSymbolName[64];  // 36
  char szAccount[32];     // 100
  int32_t nTradeType;     // 132
  int32_t nQty;           // 136: held
  int32_t nQtySellable;   // 140
  double dPrice;          // 144: average cost price
  double dCost;           // 152
  char szCurrency[8];     // 160
};

// A futures and options open position: the two leg symbols at bytes 4 and 89.
struct NXP_TFX_QUERYOI_REC {
  int32_t nKind;       // 0
  char szSymbol[85];   // 4
  char szSymbol2[85];  // 89: empty for a single contract
  char szAccount[32];  // 174
  int32_t nSide;       // 206
  int32_t nQty;        // 210
  double dAvgPrice;    // 214
  // Read from the broker's later fields; 0 or empty where its answer has none.
  int32_t nSide2;      // 222: the second leg's side; 0: the other side of the first leg
  int32_t nQty2;       // 226: the second leg's lots
  double dAvgPrice2;   // 230: the second leg's average price
  // 238: the day's lots q1 to q4: bought and sold ordered, bought and sold filled (a position's
  // closable lots are its lots less the opposite side's working ones).
  int32_t nAdjQty[4];
  char szCurrency[8];  // 254
  int32_t nOffset;     // 262: the position's open/close code
};

// One position record of the account (200 bytes): cash shares, a margin purchase or a short
// sale with its cost, date and credit amounts.
struct NXP_POSITIONLIST_ITEM {
  int32_t nTDate;         // 0: yyyymmdd, 0 when none
  int32_t nKind;          // 4: 0 cash, 1 and 3 margin purchase, 2 and 4 short sale
  char szSymbol[20];      // 8
  char szAccount[32];     // 28
  char szSymbolName[64];  // 60
  int32_t reserved1;      // 124
  double dCostPrice;      // 128
  int32_t nQty;           // 136: shares
  int32_t reserved2;      // 140
  double dLoanAmount;     // 144
  double dShortAmount;    // 152
  double dShortDeposit;   // 160
  double dRatio;          // 168: the position's ratio as the broker tells it
  double dAccountRatio;   // 176: the account's ratio in percent
  char reserved3[16];     // 184
};

// One transaction of the account (the booking list): the deal and what it cost or brought.
struct NXP_QUERYTRANS_RECORD {
  char szAccount[32];     // 0
  int32_t nTDate;         // 32: yyyymmdd
  int32_t nTradeType;     // 36
  char szSymbol[32];      // 40
  char szSymbolName[64];  // 72
  int32_t nSide;          // 136: 'B', 'S'
  int32_t nOrderType;     // 140: the credit kind
  double dPrice;          // 144
  int32_t nQty;           // 152: the quantity dealt
  double dCostPrice;      // 156: the cost price per share
  int32_t nFee;           // 164
  double dValue;          // 168: the deal's value
  int32_t nAmount;        // 176: what the account pays (negative) or gets
  int32_t nTax;           // 180
  int32_t nInterest;      // 184
  int32_t nLoanFee;       // 188
  int32_t nMargin;        // 192
  int32_t nCollateral;    // 196
  int32_t nOther;         // 200
  // The broker's amount fields of the booking in the order its page gives them (T1 to T13),
  // and the currency they are in.
  double dAmount[13];     // 204
  char szCurrency[16];    // 308
};

// One credit position of the account: what is held, borrowed and deposited for it.
struct NXP_QUERYCREDIT_RECORD {
  char szAccount[32];     // 0
  int32_t nTradeType;     // 32
  char szSymbol[32];      // 36
  char szSymbolName[64];  // 68
  int32_t nSide;          // 132
  int32_t nOrderType;     // 136: the credit kind (1 and 5 margin buying)
  double dPrice;          // 140: the price of the position
  int32_t nQty;           // 148: the quantity of the position
  int32_t nRepaid;        // 152: already repaid or returned
  int32_t nLoan;          // 156: the loan (margin buying)
  int32_t nLoanNow;       // 160: the loan as it stands, 0 when unchanged
  int32_t nDeposit;       // 164: the deposit (short selling)
  int32_t nDepositNow;    // 168
  int32_t nMargin;        // 172: the margin paid
  int32_t nMarginNow;     // 176
  double dInterestRate;   // 180
  int32_t nCollateral;    // 188: the collateral of a short position
};
// The account's credit figures: its margin rate and two amounts.
struct NXP_QUERYCREDIT_SUMMARY {
  double dRate;
  int32_t nAmount1;
  int32_t nAmount2;
};

// The Hong Kong order rows have the stock rows' layout.
using NXP_QUERYORDER_RECORD_HK = NXP_QUERYORDER_RECORD;
// A Hong Kong match: the stock match row, then what the Hong Kong answer adds of its settlement.
struct NXP_QUERYMATCH_RECORD_HK {
  NXP_QUERYMATCH_RECORD match;  // 0
  double dAmount;               // 252: the broker's amount; 0 when it names none
  double dOtherFee;             // 260
  double dNetAmount;            // 268
  int32_t nPayDate;             // 276: yyyymmdd, 0 when none
  int32_t nActType;             // 280: the account kind, 1 or 2; 0 for any other
  int32_t nMultiCurrency;       // 284: 1 when the match settles in several currencies
  char szMarket[8];             // 288: the market's code ("HK", "US", ...)
  char szSettleCurrency[8];     // 296
  char szSource[16];            // 304
  char szMark[8];               // 320
};

// A futures and options order of the day: the first leg as a stock order row, and the second.
struct NXP_TFX_QUERYORDER_RECORD {
  NXP_QUERYORDER_RECORD order;  // 0: the first leg's symbol, side and quantities
  int32_t nOffset;              // 612: open/close
  char szSymbol2[32];           // 616: the second leg; empty for a single contract
  int32_t nSide2;               // 648
  int32_t nLeg2Remain;          // 652
  int32_t nLeg2Matched;         // 656
  double dLeg2AvgPrice;         // 660
};
// A futures and options match.
struct NXP_TFX_QUERYMATCH_RECORD {
  NXP_QUERYMATCH_RECORD match;  // 0
  int32_t nOffset;              // 252
  char szSymbol2[32];           // 256
  int32_t nSide2;               // 288
};

// What the broker answered to one order, cancellation or change.
struct NXP_ORDER_RESULT {
  int32_t nAccepted;    // 0: 1 when the broker took it
  char szOrderNo[32];   // 4
  char szOID[32];       // 36
  int32_t nTDate;       // 68
  char szCode[32];      // 72: the broker's code of a refusal
  char szCodeMsg[128];  // 104
  int32_t nState;       // 232
};

#pragma pack(pop)

static_assert(sizeof(NXP_TDATE_Param) == 4);
static_assert(sizeof(NXP_QUERY_INFO2) == 12);
static_assert(sizeof(NXP_TFX_QUERYOI_INFO) == 20);
static_assert(sizeof(NXP_TFX_QUERYPrivilege_INFO) == 12);
static_assert(sizeof(NXP_TDATE_RECORD) == 28);
static_assert(offsetof(NXP_QUERYORDER_RECORD, nMatchCount) == 608);
static_assert(offsetof(NXP_QUERYMATCH_RECORD, szCurrency) == 244);
static_assert(offsetof(NXP_HOLDING_RECORD, szSymbol) == 4);
static_assert(offsetof(NXP_TFX_QUERYOI_REC, szSymbol2) == 89);
static_assert(offsetof(NXP_TFX_QUERYOI_REC, nAdjQty) == 238);
static_assert(sizeof(NXP_TFX_QUERYOI_REC) == 266);
static_assert(offsetof(NXP_ORDER_INFO, szCID) == 180);
static_assert(offsetof(NXP_ORDER_RESULT, nState) == 232);
static_assert(offsetof(NXP_TFX_QUERYORDER_RECORD, szSymbol2) == 616);
static_assert(offsetof(NXP_TFX_QUERYMATCH_RECORD, szSymbol2) == 256);
static_assert(offsetof(NXP_QUERYMATCH_RECORD_HK, szMark) == 320);
static_assert(offsetof(NXP_QUERYTRANS_RECORD, nOther) == 200);
static_assert(offsetof(NXP_QUERYTRANS_RECORD, szCurrency) == 308);
static_assert(offsetof(NXP_QUERYCREDIT_RECORD, nCollateral) == 188);
static_assert(offsetof(NXP_POSITIONLIST_ITEM, dCostPrice) == 128);
static_assert(offsetof(NXP_POSITIONLIST_ITEM, dAccountRatio) == 176);
static_assert(sizeof(NXP_POSITIONLIST_ITEM) == 200);

// The typed records of a query result; owned by the result until it is released.
class ITSResultRecords : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  // The record at the index (of GetRecordSize bytes); null outside the list.
  virtual const void* GetRecord(int index) = 0;
  virtual int GetRecordSize() = 0;
  // Merges one record of the same kind by its key (orders: account and order number; matches:
  // account, order number and match id): replaces the record with that key or appends it. The
  // record's index; *isNew 1 when it was appended. -1 for a null record.
  virtual int MergeRecord(const void* record, BOOL* isNew) = 0;
  // Rows of the answer that could not be read whole and were left out.
  virtual int GetSkippedCount() = 0;
};

// The position records of an account's position list answer.
class ITSResultPositionList : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  // Record i; null outside the list.
  virtual const NXP_POSITIONLIST_ITEM* GetRecord(int index) = 0;
};

// The credit positions of an account with its summary (absent when the answer gave none).
class ITSResultQueryCredit : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_QUERYCREDIT_SUMMARY* GetSummary() = 0;
  virtual const NXP_QUERYCREDIT_RECORD* GetRecord(int index) = 0;
};

// The trading dates a request or a trade login delivered.
class ITSResultTDate : public ITSUnknown {
 public:
  virtual int64_t GetServerTime() = 0;  // seconds since 1970; 0 when not given
  virtual int GetTDateCount() = 0;
  // The market date type and its record; FALSE outside the list.
  virtual BOOL GetTDate(int index, int* type, NXP_TDATE_RECORD* record) = 0;
  virtual int GetAccTDateCount() = 0;
  virtual BOOL GetAccTDate(int index, int* accType, NXP_ACCTDATE_RECORD* record) = 0;
};

// The broker's answer to a privilege query: an HTML text, valid while the object lives.
class ITSResultTFXQueryPrivilege : public ITSUnknown {
 public:
  virtual LPCSTR GetText() = 0;
};

// The steps of one stock order as the broker tells them, oldest first.
class ITSResultQueryOrderDetail : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_QUERYORDERDETAIL_RECORD* GetRecord(int index) = 0;  // null outside
};

// The steps of one futures or options order.
class ITSResultTFXQueryOrderDetail : public ITSUnknown {
 public:
  virtual int GetCount() = 0;
  virtual const NXP_TFX_QUERYORDERDETAIL_RECORD* GetRecord(int index) = 0;  // null outside
};

// One order with its matches (the synchronous single-order queries).
class ITSResultQueryOrderMatch : public ITSUnknown {
 public:
  // When the broker answered: "yyyymmdd hhmmss" (local time); empty when not known.
  virtual LPCSTR GetAnswerTime() { return ""; }
  virtual const NXP_QUERYORDER_RECORD* GetOrder() = 0;  // null when the order was not found
  virtual int GetMatchCount() = 0;
  virtual const NXP_QUERYMATCH_RECORD* GetMatch(int index) = 0;
};

// A futures and options order with its matches (the synchronous single-order queries).
class ITSResultTFXQueryOrderMatch : public ITSUnknown {
 public:
  // When the broker answered: "yyyymmdd hhmmss" (local time); empty when not known.
  virtual LPCSTR GetAnswerTime() { return ""; }
  virtual const NXP_TFX_QUERYORDER_RECORD* GetOrder() = 0;  // null when not found
  virtual int GetMatchCount() = 0;
  virtual const NXP_TFX_QUERYMATCH_RECORD* GetMatch(int index) = 0;
};
