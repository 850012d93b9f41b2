#pragma once
// The loopback broker's futures and options withdrawal pages: the withdrawable amount, the bank
// accounts ("efWithdrawBankAccount.aspx", "efPayBankAccount.aspx"), applying for a withdrawal and
// cancelling one (both signed), and the lists of the applications ("efQueryWithdraw.aspx",
// "efQueryHisWithdraw.aspx"). The applications are kept in the store as the Hong Kong ones are.

#include <functional>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tsbroker {

class CBrokerForm;
class CBrokerWithdrawals;

// What an account may withdraw before its applications: its statement's excess (equity less
// the initial margin, BrokerPagesFutEquity.h).
using FutExcessOf = std::function<double(const std::string& account)>;

bool IsFutWithdrawBrokerPage(const std::string& page);
// The apply and cancel pages, which move money and so need the password and the signature.
bool IsFutWithdrawTradePage(const std::string& page);
void AnswerFutWithdrawPage(const std::string& page, const CBrokerForm& form,
                           const std::vector<std::string>& accounts,
                           CBrokerWithdrawals& withdrawals, const FutExcessOf& excess,
                           pugi::xml_node data);

}  // namespace tsbroker
