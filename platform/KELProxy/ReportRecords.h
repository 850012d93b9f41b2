#pragma once
// The records of the report service's answer blocks and of the message service's match data:
// one struct per record kind, shared by the services that write them and the order model that
// reads them. Fixed widths, packed; texts zero-terminated and zero-padded; symbols in the
// program's form ("2330.TW", "TXFA7.TF"); dates yyyymmdd, times hhmmss; sides 'B' or 'S'.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// ---- Report service blocks (IKELTDF) ----

// "F011": one stock position. Quantities in shares, by position kind: [0] cash, [1] margin
// purchase, [2] short sale.
struct KEL_F011_REC {
  char szSymbol[16];
  int32_t nPrev[3];    // the previous day's balance
  int32_t nBuy[3];     // bought today
  int32_t nSell[3];    // sold today
  int32_t nRemain[3];  // balance now
  int32_t nUsable[3];  // what may still be sold
  double dAvgPrice;    // the average cost of what is held
};
static_assert(sizeof(KEL_F011_REC) == 84);

// "F023": one financing position, summed by symbol and credit kind.
struct KEL_F023_REC {
  char szSymbol[16];
  int32_t nQty;        // shares
  int32_t nKind;       // 5 margin purchase, 6 short sale
  double dAmount;      // the financing amount (5) or the guarantee deposit (6)
  double dCollateral;  // the collateral of a short sale
  int32_t nDate;       // the first open date
  double dPrice;       // the average open price
};
static_assert(sizeof(KEL_F023_REC) == 52);

// "F024": one financing position by its opening trade.
struct KEL_F024_REC {
  char szSymbol[16];
  int32_t nQty;
  int32_t nKind;
  double dAmount;
  double dCollateral;
  int32_t nMatchDate;
  double dMatchPrice;
  char szOrderNo[12];
};
static_assert(sizeof(KEL_F024_REC) == 64);

// "F031" header: the account's credit figures. Category: -1 no credit account, 0 normal,
// 1 and 2 under a call for more margin, 3 closed out.
struct KEL_F031_HEADER {
  int32_t nCategory;
  double dMarginValue;   // the market value of the margin purchases
  double dShortValue;    // the market value of the short sales
  double dMarginAmount;  // financing used
  double dShortAmount;   // deposits and collateral held
  double dRatio;         // the account's maintenance ratio the broker computed, in percent
};
static_assert(sizeof(KEL_F031_HEADER) == 44);

// "F040" header: the account's credit limits.
struct KEL_F040_HEADER {
  double dLimit;      // the credit line
  double dLimitLeft;  // what is left of it
};
static_assert(sizeof(KEL_F040_HEADER) == 16);

// "Q011" header: the futures account's eight figures, in the order of the order model's
// header (h1 to h8).
struct KEL_Q011_HEADER {
  double dEquity;     // h1 account equity
  double dRiskValue;  // h2 the value the risk rate is taken of
  double dAvailable;  // h3 available margin
  double dRiskRate;   // h4 risk rate, percent
  double dMaintRate;  // h5 maintenance rate, percent
  double dInitRate;   // h6 initial margin rate, percent
  double dOpenPL;     // h7 open profit and loss
  double dBalance;    // h8 the cash balance
};
static_assert(sizeof(KEL_Q011_HEADER) == 64);

// One leg of a futures or options position or trade.
struct KEL_FO_LEG {
  char szSymbol[16];
  char cSide;  // 'B' or 'S'
  char cReserved[3];
  int32_t nQty;
  double dPrice;
};
static_assert(sizeof(KEL_FO_LEG) == 32);

// "Q030": one open position summed by contract (a combination has two legs).
struct KEL_Q030_REC {
  int32_t nKind;  // 0 a contract, 3 a combination
  KEL_FO_LEG leg[2];
  int32_t nOpenPL;
  double dHeldMargin;
  double dOrigMargin;
  double dBalance;
};
static_assert(sizeof(KEL_Q030_REC) == 96);

// "Q050": one open position by its opening trade.
struct KEL_Q050_REC {
  int32_t nKind;
  KEL_FO_LEG leg[2];
  int32_t nOpenPL;
  double dHeldMargin;
  double dOrigMargin;
  double dBalance;
  int32_t nMatchDate;
  char szOrderNo[12];
  int32_t nMatchNo;
};
static_assert(sizeof(KEL_Q050_REC) == 116);

// "Q020": one offset, the opening trade and the trade that closed it.
struct KEL_Q020_TRADE {
  KEL_FO_LEG leg;
  int32_t nMatchDate;
  char szOrderNo[12];
  int32_t nMatchNo;
};
static_assert(sizeof(KEL_Q020_TRADE) == 52);
struct KEL_Q020_REC {
  KEL_Q020_TRADE open;
  KEL_Q020_TRADE close;
  int32_t nQty;
  double dOffsetPL;
};
static_assert(sizeof(KEL_Q020_REC) == 116);

// "Q040": the transaction statement, an HTML text cut into records of this size (the last one
// zero-padded).
constexpr std::size_t KEL_Q040_TEXT = 256;
struct KEL_Q040_REC {
  char szText[KEL_Q040_TEXT];
};

// ---- Message service data (IMSGData) ----

// The status record of a message answer: the service's reset count and the number of its last
// record (the counters a query sends back), and when the data last changed.
struct MSG_STATUS_REC {
  int32_t nDate;
  int32_t nTime;
  int32_t nReserved;
  int32_t nResetCount;  // 12
  int32_t nLastIndex;   // 16
};
static_assert(offsetof(MSG_STATUS_REC, nResetCount) == 12);
static_assert(offsetof(MSG_STATUS_REC, nLastIndex) == 16);

// Kinds of a match record.
constexpr char MSG_MATCH_STOCK = 'S';
constexpr char MSG_MATCH_FUTOPT = 'F';

// One fill of the day.
struct MSG_MATCH_REC {
  char cKind;  // MSG_MATCH_*
  char cSide;  // 'B', 'S'
  char cReserved[2];
  int32_t nIndex;  // the record's number at the service, from 1
  char szSymbol[16];
  char szSymbol2[16];  // the second leg of a futures or options combination
  char cSide2;
  char cReserved2[3];
  char szOrderNo[12];
  int32_t nMatchNo;
  int32_t nTradeKind;   // stock: 0 board lot, 1 odd lot (counted in shares), 2 after-hours
  int32_t nCreditKind;  // stock: 0 cash, 5 margin purchase, 6 short sale; futures: 0 open, 1 close
  int32_t nDealType;    // 0 stock, 1 futures, 2 options, 3 option combination, 6 futures one
  int32_t nDate;
  int32_t nTime;
  int32_t nOrderQty;   // the order's quantity (shares or contracts)
  int32_t nRemainQty;  // what the order still waits for after this fill
  int32_t nQty;        // this fill
  double dOrderPrice;
  double dPrice;   // the fill's price (a combination: the net price)
  double dPrice2;  // a combination's second-leg price
  double dAmount;  // price x quantity
  double dFee;
  double dTax;
  char szSource[4];  // the order's source code
};
static_assert(sizeof(MSG_MATCH_REC) == 144);

#pragma pack(pop)
