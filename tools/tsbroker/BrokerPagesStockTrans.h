#pragma once
// The loopback broker's stock transactions with their money ("eTransMoney.aspx"): one row per
// fill of the stock book for the accounts, of the stock p0 or of every stock when p0 is empty:
// its date, stock, order and trade types, side, order number, shares and price, and its money.
// This broker charges no fee or tax: a buy pays its amount, a sale takes it.

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace tsbroker {

class CBrokerBook;
class CBrokerForm;

bool IsStockTransMoneyBrokerPage(const std::string& page);
void AnswerStockTransMoneyPage(const CBrokerForm& form, const CBrokerBook& book,
                               const std::vector<std::string>& accounts, pugi::xml_node data);

}  // namespace tsbroker
