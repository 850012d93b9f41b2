#pragma once
// The loopback broker's stock positions and trades, read from the fills of the stock book:
// "eRtPosition.aspx" (one row per account and stock, quantities in shares), "eTrans.aspx" and
// "eRtTrans.aspx" (one row per fill), "eUnGains.aspx" (the open gain of each stock held) and
// "eQuota.aspx" (the day's buying quota and what the fills used of it).

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace tsbroker {

class CBrokerBook;

// Shares in a board lot of the Taiwan market, the unit trade type 0 counts in.
constexpr long kRtPositionLotShares = 1000;

// The rows of the accounts' positions into the answer's data element.
void AnswerStockRtPosition(const CBrokerBook& book, const std::vector<std::string>& accounts,
                           pugi::xml_node data);

// The day's buying quota of an account at this broker.
constexpr double kStockQuota = 10000000;

bool IsStockTransBrokerPage(const std::string& page);
// The rows (or the quota's data) of a trade page into the answer's data element.
void AnswerStockTransPage(const std::string& page, const CBrokerBook& book,
                          const std::vector<std::string>& accounts, pugi::xml_node data);

}  // namespace tsbroker
