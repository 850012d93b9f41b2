#pragma once
// The key that opens the notice of a pushed report in a main frame: the order's notice template
// with its placeholders filled in, or the standard key "Q:<service id>:<market type>:<trade
// type>:<account text>:<report flags>".

#include <string>

class COrder;

// The key of the report's notice. The service is the order's own (the one its report came
// through), else the trading manager's first; without an order the standard key of that service
// for market and trade type 0, no account and flags 1.
std::string BuildNoticeKey(const COrder* pOrder);

// The same over explicit values.
std::string FormatNoticeKey(const std::string& strTemplate, const std::string& serviceId,
                            int nMarketType, int nTradeType, const std::string& accountText,
                            int nReportFlags);
