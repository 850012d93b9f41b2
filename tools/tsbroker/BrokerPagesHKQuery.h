#pragma once
// The loopback broker's named Hong Kong record pages: one order's steps ("eHKQueryDetail.aspx")
// and how its amount settles per currency ("eHKCurrencyDetail.aspx"), read from the Hong Kong
// book (CBrokerServer::HKBook) for the first account of the login.

#include <string>

namespace tsbroker {

class CBrokerBook;
class CBrokerForm;

bool IsHKQueryBrokerPage(const std::string& page);
std::string AnswerHKQueryBrokerPage(const std::string& page, const CBrokerForm& form,
                                    const std::string& account, const CBrokerBook& book);

}  // namespace tsbroker
