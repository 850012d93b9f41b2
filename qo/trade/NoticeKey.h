#pragma once
// The key that opens the notice of a pushed report in a main frame: the order's notice template
// with its placeholders filled in, or the standard key "Q:<service id>:<market type>:<trade
// type>:<account text>:<report flags>".

#include <string>

class COrder;

// The key of the report's notice: the service at the order's service index in the trading
// manager (the order's own service id when the manager has none there), its market and trade
// type, its account (the subscription's, in the order's account id) and report flags. Without
// an order the standard key of the first service for market and trade type 0, no account and
// flags 1.
std::string BuildNoticeKey(const COrder* pOrder);
// The same with the id of the service at the order's service index (at index 0 without an
// order) given by the caller.
std::string BuildNoticeKey(const COrder* pOrder, const std::string& strIndexedService);

// The same over explicit values.
std::string FormatNoticeKey(const std::string& strTemplate, const std::string& serviceId,
                            int nMarketType, int nTradeType, const std::string& accountText,
                            int nReportFlags);
