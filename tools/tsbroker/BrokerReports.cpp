#include "BrokerReports.h"

#include <initializer_list>
#include <utility>

namespace tsbroker {

namespace {

constexpr long kBoardLotShares = 1000;

std::string Fields(std::initializer_list<std::pair<int, std::string>> fields) {
  std::string text;
  for (const auto& [number, value] : fields) {
    if (!text.empty()) text += '\x07';
    text += std::to_string(number) + '\x06' + value;
  }
  return text;
}

}  // namespace

std::string BuildStockReport(const CBrokerOrder& order, int code, long quantity,
                             const std::string& price, const std::string& stamp) {
  // Board lots (trade type 0) are counted in lots here and reported in shares.
  const bool boardLots = order.tradeType.empty() || order.tradeType == "0";
  const long shares = boardLots ? quantity * kBoardLotShares : quantity;
  const std::string date = stamp.substr(0, 8);
  const std::string time = stamp.size() >= 15 ? stamp.substr(9, 6) : std::string("000000");
  const std::string header = Fields({{1, "2"}, {3, kReportMsgId}, {4, order.account}, {5, "3"}});
  const std::string body =
      Fields({{4, order.orderNo},
              {1, std::to_string(code)},
              {5, order.tradeType.empty() ? "0" : order.tradeType.substr(0, 1)},
              {9, order.stockId},
              {8, order.side.empty() ? "" : order.side.substr(order.side.size() - 1)},
              {7, order.priceType},
              {13, order.cond},
              {18, price},
              {22, std::to_string(shares)},
              {23, "0"},
              {30, date},
              {31, time}});
  return header + '\x05' + body;
}

}  // namespace tsbroker
