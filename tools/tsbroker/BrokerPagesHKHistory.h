#pragma once
// The loopback broker's Hong Kong history pages: the past orders ("eHKQueryHisOrder.aspx") and
// the position adjustments ("eHKPositionAdjustment.aspx") of the login's first account. The
// history holds the book's Hong Kong orders and a few orders of earlier days that every account
// starts with, so that a range before today shows rows too; the adjustments are such seeded
// rows alone. Both keep the rows whose day lies between p1 and p2 (yyyymmdd).

#include <string>
#include <vector>

namespace tsbroker {

class CBrokerBook;
class CBrokerForm;

bool IsHKHistoryBrokerPage(const std::string& page);
std::string AnswerHKHistoryBrokerPage(const std::string& page, const CBrokerForm& form,
                                      const std::string& account, const CBrokerBook& book);

// The seeded rows of an account for the day today (yyyymmdd): field name and value pairs, in
// the order the page writes them.
using HKHistoryRow = std::vector<std::pair<std::string, std::string>>;
std::vector<HKHistoryRow> SeededHKHistoryOrders(const std::string& account,
                                                const std::string& today);
std::vector<HKHistoryRow> SeededHKPositionAdjustments(const std::string& today);

}  // namespace tsbroker
