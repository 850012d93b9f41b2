#pragma once
// The trading model's codes, named once: market types (deal kinds), trade, order, price and
// time-in-force types, the order's send status, the send options, the window messages the model
// sends and the trade notice record (message 1174).

#include <cstddef>
#include <cstdint>

#include "feed/Messages.h"
#include "win/Types.h"

// Market type of an order (its deal kind): the market family it trades in.
enum QotDealType : int {
  DEAL_STOCK = 0,       // Taiwan stocks
  DEAL_FUTURE = 1,      // futures
  DEAL_OPTION = 2,      // options
  DEAL_OPT_SPREAD = 3,  // option spreads (two legs)
  DEAL_HK = 4,          // Hong Kong stocks
  DEAL_FOREIGN = 5,     // emerging stocks and foreign markets (unit converter, broker choice)
  DEAL_FUT_SPREAD = 6,  // futures spreads (two legs, one combined product id)
};

// Trade types (NX_TT).
enum NX_TT : int {
  NX_TT_NORMAL = 0,      // board lots
  NX_TT_ODD = 1,         // odd lots after the close, counted in shares
  NX_TT_FIXED = 2,       // fixed-price trading after the close
  NX_TT_FUT_SPREAD = 8,  // two legs
  NX_TT_FOREIGN = 9,
  NX_TT_OPT_SPREAD = 10,    // two legs
  NX_TT_ODD_INTRADAY = 11,  // intraday odd lots, counted in shares
};

// Sides.
constexpr int NX_SIDE_BUY = 'B';
constexpr int NX_SIDE_SELL = 'S';
constexpr int NX_SIDE_NONE = 'N';

// Order types (NX_OT): the credit kind.
enum NX_OT : int {
  NX_OT_CASH = 0,
  NX_OT_MARGIN_BUY = 5,  // coloured as a buy
  NX_OT_SHORT_SELL = 6,  // coloured as a sell
  NX_OT_DAY_TRADE = 16,  // day-trade sell first
};

// Price types (NX_PT).
enum NX_PT : int {
  NX_PT_LIMIT = 0,  // the price field holds the price
  NX_PT_UP_LIMIT = 1,
  NX_PT_DOWN_LIMIT = 2,
  NX_PT_FLAT = 3,    // the reference price
  NX_PT_MARKET = 4,  // Hong Kong prices it at the best price of the side (CalcPricePT4HK)
  NX_PT_MARKET_RANGE = 24,
};

// Time in force (NX_COND).
constexpr int NX_COND_ROD = 'R';
constexpr int NX_COND_IOC = 'I';
constexpr int NX_COND_FOK = 'F';

// Order flags (COrder::m_nOrderFlags).
constexpr int ORDER_FLAG_NET_OF_CANCEL = 0x02;  // the shown volume is net of the cancelled one
constexpr int ORDER_FLAG_STOPPED = 0x08;        // the order's market does not trade now
constexpr int ORDER_FLAG_ALT_BASKET = 0x400;

// The flag word of a pushed report (COrder::m_nReportFlags): its category (an order report or
// a deal report), the kind of change it tells, and whether the broker marked it for a warning.
constexpr int ACTREP_ORDER = 0x01;     // an order report
constexpr int ACTREP_NEW = 0x02;       // a new order
constexpr int ACTREP_DEAL = 0x04;      // a deal report (a fill)
constexpr int ACTREP_CANCEL = 0x20;    // a cancellation
constexpr int ACTREP_CHANGE = 0x40;    // a change of quantity or price
constexpr int ACTREP_MARKED = 0x80;    // the broker's warning mark
constexpr int ACTREP_PENDING = 0x800;  // a report still waiting for the broker's word
constexpr int ACTREP_OFFSET = 0x1000;  // futures and options: an open/close change
// The broker's pushed report codes (a report's status code, m_nReportStatus).
constexpr int ACTREP_CODE_NEW = 10;          // the order is working
constexpr int ACTREP_CODE_CHANGE = 20;       // its quantity or price changed
constexpr int ACTREP_CODE_CANCEL = 30;       // cancelled
constexpr int ACTREP_CODE_DEAL = 50;         // a match
constexpr int ACTREP_CODE_PART_CANCEL = 70;  // cancelled, telling what was left
constexpr int ACTREP_CODE_REFUSED = 90;      // refused by the broker

// What the model did with an order it was given to send (COrder::m_nSendStatus bits).
constexpr int ORDER_SEND_ACCEPTED = 0x01;  // the broker accepted it
constexpr int ORDER_SEND_REFUSED = 0x02;   // the broker refused it
constexpr int ORDER_SEND_UNCONFIRMED =
    0x04;                                  // no answer: it may or may not have reached the broker
constexpr int ORDER_SEND_NOT_SENT = 0x08;  // stopped before it went out (check, confirmation)

// Send options of CDealMgr::SendOrder.
enum QotSendOption : int {
  SEND_NEW = 0,
  SEND_CANCEL = 1,
  SEND_MODIFY = 2,  // the order's volume or price, as its fields say
  SEND_CANCEL_5 = 5,
  SEND_CANCEL_6 = 6,
  SEND_CHANGE = 12,
  SEND_CHANGE_SIM = 13,
};

// Window messages of the model.
constexpr UINT QOT_SEND_RESULT = 1334;   // to the result window of a send: wParam 101 all
                                         // accepted, 102 not all; lParam QotSendResults*
constexpr UINT QOT_ORDER_EVENT = 1335;
// A panel to the quote strip it made by class name: lParam the COrder whose symbol it shows.
constexpr UINT QOT_QUOTE_FOLLOW = 1624;

constexpr WPARAM QOT_SEND_ALL_ACCEPTED = 101;
constexpr WPARAM QOT_SEND_NOT_ALL = 102;

// Quote notice kinds of the symbol pool (wParam of WM_MV_NOTIFY).
constexpr WPARAM QOT_POOL_QUOTE = 3;
constexpr WPARAM QOT_POOL_TICK = 4;
constexpr WPARAM QOT_POOL_TICKLIST = 5;

// Trade notice kinds (wParam of NXP_TRADE_NOTIFY_MESSAGE).
enum QotTradeNotice : int {
  TRADE_NOTICE_STATUS = 0,      // nStatus, nFlag: 300, or 100 with the flag, asks for a requery
  TRADE_NOTICE_MARKET = 1,      // the account's orders of a market (szMarket)
  TRADE_NOTICE_ORDERS = 2,      // the account's orders changed (a pushed order report)
  TRADE_NOTICE_MATCHES = 3,     // the account's matches changed (a pushed deal report)
  TRADE_NOTICE_ORDER_LIST = 4,  // several orders
  TRADE_NOTICE_ORDER = 5,       // one order was sent, cancelled or changed
  TRADE_NOTICE_STATE = 6,  // the service's connection state (nState; 1 and 3 ask for a requery)
};

// The change a notice of one or several orders tells.
enum QotNoticeChange : int {
  NOTICE_CHANGE_NEW = 0,
  NOTICE_CHANGE_CANCEL = 1,
  NOTICE_CHANGE_MODIFY = 2,
  NOTICE_CHANGE_REPORT = 3,
  NOTICE_CHANGE_PRICE = 6,  // the order moved to another price: its old level must let it go
};

#pragma pack(push, 1)
// The record of a trade notice (at most 384 bytes, the proxy's notice size).
struct TRADE_NOTIFY_RECORD {
  char szServiceID[32];  // 0
  char szAccount[32];    // 32: the account (a broker id text for some notices)
  int32_t nAccType;      // 64
  int32_t nMarket;       // 68: the order's market type
  union {
    struct {                // TRADE_NOTICE_ORDER
      int32_t nNumber;      // 72
      char szID1[20];       // 76: the symbol (first leg)
      char szID2[20];       // 96: the second leg
      char szOrderNo[32];   // 116
      int32_t nMatchQty;    // 148
      int32_t nMatchCount;  // 152
      int32_t reserved[2];  // 156
      int32_t nChange;      // 164: QotNoticeChange
    } one;
    struct {                // TRADE_NOTICE_ORDER_LIST
      int32_t nCount;       // 72
      int32_t nNumbers[6];  // 76
      char szIDs[6][32];    // 100: order numbers
      int32_t reserved[6];  // 292
      int32_t nChange;      // 316
    } list;
    struct {            // TRADE_NOTICE_STATUS
      int32_t nStatus;  // 72
      int32_t nFlag;    // 76
    } status;
    struct {              // TRADE_NOTICE_MARKET
      char szMarket[32];  // 72: the market number in its first two characters
    } market;
    struct {           // TRADE_NOTICE_STATE
      int32_t nState;  // 72
    } state;
    char raw[312];
  };
};
#pragma pack(pop)
static_assert(sizeof(TRADE_NOTIFY_RECORD) == 384);
static_assert(offsetof(TRADE_NOTIFY_RECORD, one.szOrderNo) == 116);
static_assert(offsetof(TRADE_NOTIFY_RECORD, one.nChange) == 164);
static_assert(offsetof(TRADE_NOTIFY_RECORD, list.szIDs) == 100);
static_assert(offsetof(TRADE_NOTIFY_RECORD, list.nChange) == 316);

// Market codes of a requery (QOT_REQUERY lParam).
constexpr int REQUERY_STOCK = 1;
constexpr int REQUERY_FUTOPT = 2;
constexpr int REQUERY_HK = 3;
