#pragma once
// The loopback broker's Hong Kong account information page ("eHKQueryActHtm.aspx"): the
// account's details as a ready-made HTML document in the answer's data element.

#include <string>

namespace tsbroker {

bool IsHKInfoBrokerPage(const std::string& page);
std::string AnswerHKInfoBrokerPage(const std::string& page, const std::string& account);

}  // namespace tsbroker
