#pragma once
// The loopback broker's Hong Kong money movements page ("eHKCashInOut.aspx"): every fill of the
// Hong Kong book settles as one movement (a buy pays out, a sell pays in) on the second day
// after its trade date, kept when its trade date (p0 0) or its action date (p0 1) lies between
// p1 and p2 (yyyymmdd).

#include <string>

namespace tsbroker {

class CBrokerBook;
class CBrokerForm;

bool IsHKFundsBrokerPage(const std::string& page);
std::string AnswerHKFundsBrokerPage(const CBrokerForm& form, const std::string& account,
                                    const CBrokerBook& book);
// The yyyymmdd text days after a yyyymmdd text; the text itself when it is no date.
std::string HKFundsDateAfter(const std::string& date, int days);
// The settlement day: days trading days (Monday to Friday) after a yyyymmdd trade date, so a
// fill the market dated on its last weekday still settles after the weekend that follows it.
std::string HKFundsSettleDate(const std::string& date, int days);

}  // namespace tsbroker
