#pragma once
// The earlier days of the loopback broker's stock order history ("eQueryHisOrder.aspx"): beside
// the book's orders, each account holds an order of an earlier day that the exchange refused,
// so the history shows a refused order with its code and reason. The rows are fixed, dated back
// from today.

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace tsbroker {

class CBrokerForm;

// The earlier days' orders of the accounts whose day lies between p0 and p1 (yyyymmdd), into
// the history page's data element; nothing unless both dates are given.
void AppendStockHistoryOrders(const CBrokerForm& form, const std::vector<std::string>& accounts,
                              pugi::xml_node data);

}  // namespace tsbroker
