#pragma once
// The loopback broker's real-time stock positions ("eRtPosition.aspx"), read from the fills of
// the stock book: one row per account and stock, quantities in shares.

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

}  // namespace tsbroker
