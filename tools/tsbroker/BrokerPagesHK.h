#pragma once
// The loopback broker's Hong Kong pages of orders, matches, history, money and bank: they act on
// the Hong Kong book (CBrokerServer::HKBook) and answer with the pages' result XML.

#include <string>
#include <vector>

namespace tsbroker {

class CBrokerBook;
class CBrokerForm;
class CBrokerWithdrawals;
struct CBrokerSecrets;

// The pages served here.
bool IsHKBrokerPage(const std::string& page);
// The bank-balance follow-up ("eHKBankBalance2.aspx"): it carries no account block, only the
// bank's cookie (p1), which the broker signed when it handed it out.
bool IsHKCookiePage(const std::string& page);

// The answer of a page served here, for the accounts of a checked login (the first account is
// the one of single-account pages). The history of withdrawals reads the applications.
std::string AnswerHKBrokerPage(const std::string& page, const CBrokerForm& form,
                               const std::vector<std::string>& accounts, CBrokerBook& book,
                               const CBrokerWithdrawals& withdrawals,
                               const CBrokerSecrets& secrets);
// The answer of the follow-up page; an error answer for a cookie the broker did not sign. The
// balances less the account's open applications (with withdrawals given).
std::string AnswerHKCookiePage(const CBrokerForm& form, CBrokerBook& book,
                               const CBrokerSecrets& secrets,
                               const CBrokerWithdrawals* withdrawals = nullptr);

}  // namespace tsbroker
