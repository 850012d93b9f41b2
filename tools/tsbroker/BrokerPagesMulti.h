#pragma once
// The loopback broker's multi-market order pages ("eXMultiOrder.aspx",
// "eXMultiCancelOrder.aspx"). The one parameter p0 holds the whole batch as
// "<Result><Data id mk><Row aid p0 p1 ... />...</Data>...</Result>"; stock rows (mk "S") act on
// the stock book, futures and options rows ("F") on the futures and options book, Hong Kong rows
// ("HK") on the Hong Kong book. The answer has one "Data" per group, one "Row" per order.

#include <string>
#include <vector>

namespace tsbroker {

class CBrokerBook;
class CBrokerForm;

// The books the multi-market rows act on.
struct CMultiBooks {
  CBrokerBook* stock = nullptr;
  CBrokerBook* futOpt = nullptr;
  CBrokerBook* hk = nullptr;
};

bool IsMultiBrokerPage(const std::string& page);

// The answer of a page served here, for the accounts of a checked login: an order row's aid
// must be one of them.
std::string AnswerMultiBrokerPage(const std::string& page, const CBrokerForm& form,
                                  const std::vector<std::string>& accounts,
                                  const CMultiBooks& books);

}  // namespace tsbroker
