#pragma once
// The loopback broker's Hong Kong account money pages that the account views name: the named
// form of "eHKBankBalance.aspx" (it carries p0, the currency, empty for all; the bank's own form
// carries none and gets the cookie) answers the balance rows per currency, and the summary form
// of "eHKMatch.aspx" (p3 "02") one row per order with its fills added up.

#include <string>
#include <vector>

namespace tsbroker {

class CBrokerBook;
class CBrokerForm;

// The cash of an account as the bank sees it: after today's fills, and what is left of it once
// the open withdrawal applications are set aside.
struct CBrokerHKCash {
  double cash = 0;
  double withdrawable = 0;
};

bool IsHKBalanceListForm(const std::string& page, const CBrokerForm& form);
bool IsHKMatchSummaryForm(const std::string& page, const CBrokerForm& form);
// The account holds Hong Kong dollars only: one row for p0 empty or "HKD", none for another
// currency.
std::string AnswerHKBalanceList(const CBrokerForm& form, const std::string& account,
                                const CBrokerBook& book, const CBrokerHKCash& cash);
// The login's accounts' orders with fills: quantity and amount summed, the average price.
std::string AnswerHKMatchSummary(const std::vector<std::string>& accounts,
                                 const CBrokerBook& book);

}  // namespace tsbroker
