#pragma once
// The broker's pushed order and deal reports of its stock book and its futures and options book:
// a numbered message (header class "2", the subscription's message id and key, kind 3 for a
// stock order, 4 for a futures or options order; body fields by number) for a new
// order, a cancellation and a match, as the broker's message server pushes them to the
// account's subscription. The book appends each to the account's message records
// (CBrokerServer::MsgLog) and, once committed, hands it to the report sink
// (CBrokerServer::SetReportSink).

#include <string>

#include "BrokerBook.h"

namespace tsbroker {

// The message id of the accounts' report subscriptions; the key is the account.
constexpr const char* kReportMsgId = "OR";

// The report codes (the trading model's list of the broker's codes).
constexpr int kReportNew = 10;
constexpr int kReportCancel = 30;
constexpr int kReportDeal = 50;

// One report of the order: its code, the quantity it tells (the broker's units: lots of board
// lots, sent in shares), its price and its time stamp ("YYYYMMDD HHMMSSmmm").
std::string BuildStockReport(const CBrokerOrder& order, int code, long quantity,
                             const std::string& price, const std::string& stamp);
// The same of a futures or options order: the quantity in contracts, the product type (12),
// the product id (10), the price type as a letter (7: L limit, M market, O market with
// protection) and the open or close mark (14).
std::string BuildFutOptReport(const CBrokerOrder& order, int code, long quantity,
                              const std::string& price, const std::string& stamp);

}  // namespace tsbroker
