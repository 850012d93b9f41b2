#pragma once
// The trading model's texts by id: the program's resource patch module first (TradeRcPatch.h),
// then the model's own table in the folder "qoTrade.res" beside the program.

#include <string>

#include "win/Types.h"

std::string TradeLoadString(UINT id);

// Ids of the model's own texts (resources/qoTrade.res/strings.txt).
enum TradeTextId : UINT {
  TXT_BUY = 1001,
  TXT_SELL = 1002,
  TXT_OT_BASE = 1100,  // + the order type 0, 5, 6, 16
  TXT_TT_BASE = 1200,  // + the trade type
  TXT_SEND_ACCEPTED = 1300,
  TXT_SEND_REFUSED = 1301,
  TXT_SEND_UNCONFIRMED = 1302,
  TXT_SEND_NOT_SENT = 1303,
  TXT_CANCEL_ACCEPTED = 1304,
  TXT_MODIFY_ACCEPTED = 1305,
  TXT_CANCEL_REFUSED = 1306,
  TXT_MODIFY_REFUSED = 1307,
  TXT_CHANGE_UNCONFIRMED = 1308,
  TXT_CONFIRM_NEW = 1400,
  TXT_CONFIRM_CANCEL = 1401,
  TXT_CONFIRM_MODIFY = 1402,
  TXT_CHECK_BASE = 1500,  // - a check code of COrder::IsValid (1502, 1503, 1504, 1512)
  TXT_NOT_CONNECTED = 1600,
  TXT_NO_ACCOUNT = 1601,
  TXT_NO_SYMBOL = 1602,
  TXT_NO_ORDER_NO = 1603,
  TXT_MARKET_NOT_SERVED = 1604,
  TXT_BUSY = 1605,
  TXT_MARKET_TW = 1700,
  TXT_MARKET_HK = 1701,
  TXT_MARKET_TF = 1702,
  TXT_CURRENCY_TWD = 1710,
  TXT_CURRENCY_HKD = 1711,
  TXT_EXCH_TSE = 1720,
  TXT_EXCH_OTC = 1721,
  TXT_EXCH_HKEX = 1722,
  TXT_UNIT_LOT = 1730,
  TXT_UNIT_SHARE = 1731,
  // The pushed reports' status texts (the broker's report codes, CDealMgr::GetActReportInfoList).
  TXT_ACTREP_NEW = 1740,
  TXT_ACTREP_CHANGE = 1741,
  TXT_ACTREP_CANCEL = 1742,
  TXT_ACTREP_DEAL = 1743,
  TXT_ACTREP_REFUSED = 1744,
  // The order bar's form (qo/order/TradeBar.h): market choices 1800 + product, labels, price
  // types, open/close 1820 + offset, times in force 1830 + choice, the send button, the status
  // line of an accepted order, the contracts' unit, the sides.
  TXT_BAR_PRODUCT_BASE = 1800,
  TXT_BAR_ACCOUNT = 1810,
  TXT_BAR_SYMBOL = 1811,
  TXT_BAR_PRICE = 1812,
  TXT_BAR_VOLUME = 1813,
  TXT_BAR_LIMIT = 1814,
  TXT_BAR_MARKET = 1815,
  TXT_BAR_OFFSET_BASE = 1820,
  TXT_BAR_COND_BASE = 1830,
  TXT_BAR_SEND = 1840,
  TXT_BAR_ACCEPTED = 1841,
  TXT_UNIT_CONTRACT = 1842,
  TXT_BAR_BUY = 1843,
  TXT_BAR_SELL = 1844,
  TXT_BAR_TWO_LEGS = 1845,
  // The contract picker of the strategy tools (StrategyGetSymbol.h): its titles.
  TXT_PICK_OPTION = 1850,
  TXT_PICK_FUTURES = 1851,
  TXT_BROKER_CODE_BASE = 2000,  // + the number of a broker code "Ennn"
  // The messages of the order checks.
  TXT_NEED_PRICE = 37452,
  TXT_NEED_SIDE = 37453,
  TXT_NEED_VOLUME = 37460,
};
