#pragma once
// The loopback broker's Hong Kong realised gain and loss page ("eHKGainLoss.aspx"): every sell
// fill of the Hong Kong book settles on the second day after its trade date, at a cost of the
// average price of the stock's buy fills; a settlement is kept when its market is p0 (empty:
// every market) and its settlement date lies between p1 and p2 (yyyymmdd). After the
// settlements, one totals row per currency (settlement date 0). The home currency's figures
// are the trade currency's at a fixed rate.

#include <string>

namespace tsbroker {

class CBrokerBook;
class CBrokerForm;

// New Taiwan dollars to one Hong Kong dollar on this broker's home-currency columns.
constexpr double kHKGainHomeRate = 4.0;

bool IsHKGainBrokerPage(const std::string& page);
std::string AnswerHKGainBrokerPage(const CBrokerForm& form, const std::string& account,
                                   const CBrokerBook& book);

}  // namespace tsbroker
