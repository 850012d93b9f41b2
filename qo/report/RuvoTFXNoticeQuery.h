#pragma once

// The futures order and match pages' queries for the orders a trade notice names.

#include <functional>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "qoTrade/TradeTypes.h"

// The query of the one order a single-order notice tells (nFirst: 1 orders, 2 matches).
NXP_TFX_QUERY_INFO TFXNoticeOrderQuery(const TRADE_NOTIFY_RECORD& notice, int nFirst);

// Asks for each order an order-list notice names (at most the list's room), handing every answer
// to merge. The time of the last answer, empty when none answered.
std::string QueryTFXNoticeList(ITSObject* pObject, const NXP_ACCOUNT_INFO* pAccount,
                               const TRADE_NOTIFY_RECORD& notice, int nFirst,
                               const std::function<void(ITSResultTFXQueryOrderMatch*)>& merge);
