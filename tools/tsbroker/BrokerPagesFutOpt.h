#pragma once
// The loopback broker's futures and options order pages ("efOrder.aspx", "efModifyOrder.aspx",
// "efMultiOrder.aspx", "efMultiCancelOrder.aspx", "eMITfOrderV2.aspx",
// "eMITfModifyOrderV2.aspx"), which act on the futures and options book, and its order lists
// ("efQueryAll.aspx", "efQueryHisOrder.aspx"). A market-if-touched
// order is kept in that book as an order at its trigger price, marked "MIT": the matcher fills
// it from the first trade that touches the price, at that trade's price, as a market order
// released at the touch would fill.

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace tsbroker {

class CBrokerBook;
class CBrokerForm;
struct CBrokerOrder;
struct CBrokerOrderRequest;

// The mark of a market-if-touched order in the book (its pay type, which futures have none of).
constexpr const char* kMITMark = "MIT";

bool IsFutOptBrokerPage(const std::string& page);
// The order pages among them, which need the password.
bool IsFutOptTradePage(const std::string& page);

// The answer of a page served here, for the accounts of a checked login (the first one for the
// pages of one order; a batch record's account must be one of them).
std::string AnswerFutOptBrokerPage(const std::string& page, const CBrokerForm& form,
                                   const std::vector<std::string>& accounts, CBrokerBook& book);

// A futures or options order into the book: the product type "F" or "O" (empty reads "F"), one
// leg only (secondLeg empty); empty when placed, else the reason.
std::string PlaceFutOptOrder(CBrokerBook& book, CBrokerOrderRequest request,
                             const std::string& secondLeg, CBrokerOrder* placed);
// An order's row as the futures order pages answer it; a cancellation's row carries its ODID.
void WriteFutOptOrderRow(pugi::xml_node row, const CBrokerOrder& order, bool cancel);
// An order's row of the lists, each match a "Detail/Subrow".
void WriteFutOptListRow(pugi::xml_node row, const CBrokerOrder& order);

}  // namespace tsbroker
