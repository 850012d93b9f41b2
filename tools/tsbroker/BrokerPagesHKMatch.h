#pragma once
// The loopback broker's Hong Kong match rows' settlement fields: what the history match page
// ("eHKHisMatch.aspx") names of each fill besides the fields it shares with the day's page
// (account, name, amount, net amount and fees, pay date two days after the trade date, account
// kind, currencies, market).

#include <pugixml.hpp>

namespace tsbroker {

struct CBrokerOrder;
struct CBrokerMatch;

void WriteHKHistoryMatchFields(pugi::xml_node row, const CBrokerOrder& order,
                               const CBrokerMatch& match);

}  // namespace tsbroker
