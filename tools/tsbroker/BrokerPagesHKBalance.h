#pragma once
// The loopback broker's Hong Kong holding record page: the bought lots behind one holding
// ("eHKPositionDetail.aspx"), read from the Hong Kong book for the first account of the login.

#include <string>

namespace tsbroker {

class CBrokerBook;
class CBrokerForm;

bool IsHKBalanceBrokerPage(const std::string& page);
std::string AnswerHKBalanceBrokerPage(const std::string& page, const CBrokerForm& form,
                                      const std::string& account, const CBrokerBook& book);

}  // namespace tsbroker
