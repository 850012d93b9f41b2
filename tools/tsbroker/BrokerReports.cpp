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

// The header of a report of the given body kind.
std::string Header(const CBrokerOrder& order, const char* kind) {
  return Fields({{1, "2"}, {3, kReportMsgId}, {4, order.account}, {5, kind}});
}

// Field 23 of a deal: what of the order was still working when the deal came (the deal's
// quantity included), so the client tells a deal that completes the order from a partial one.
long OpenBeforeDeal(const CBrokerOrder& order, int code, long quantity) {
  return code == kReportDeal ? order.Remaining() + quantity : 0;
}

std::string LastLetter(const std::string& side) {
  return side.empty() ? std::string() : side.substr(side.size() - 1);
}

}  // namespace

std::string BuildStockReport(const CBrokerOrder& order, int code, long quantity,
                             const std::string& price, const std::string& stamp) {
  // Board lots (trade type 0) are counted in lots here and reported in shares.
  const bool boardLots = order.tradeType.empty() || order.tradeType == "0";
  const long shares = boardLots ? quantity * kBoardLotShares : quantity;
  const long open = OpenBeforeDeal(order, code, quantity);
  const long openShares = boardLots ? open * kBoardLotShares : open;
  const std::string date = stamp.substr(0, 8);
  const std::string time = stamp.size() >= 15 ? stamp.substr(9, 6) : std::string("000000");
  const std::string header = Header(order, "3");
  const std::string body =
      Fields({{4, order.orderNo},
              {1, std::to_string(code)},
              {5, order.tradeType.empty() ? "0" : order.tradeType.substr(0, 1)},
              {9, order.stockId},
              {8, LastLetter(order.side)},
              {7, order.priceType},
              {13, order.cond},
              {18, price},
              {22, std::to_string(shares)},
              {23, std::to_string(openShares)},
              {30, date},
              {31, time}});
  return header + '\x05' + body;
}

std::string BuildFutOptReport(const CBrokerOrder& order, int code, long quantity,
                              const std::string& price, const std::string& stamp) {
  const std::string date = stamp.substr(0, 8);
  const std::string time = stamp.size() >= 15 ? stamp.substr(9, 6) : std::string("000000");
  const char* priceType = order.priceType == "4"    ? "M"
                          : order.priceType == "24" ? "O"
                                                    : "L";
  const std::string body = Fields({{4, order.orderNo},
                                   {1, std::to_string(code)},
                                   {27, order.oid},
                                   {12, order.tradeType.empty() ? "F" : order.tradeType},
                                   {10, order.stockId},
                                   {8, LastLetter(order.side)},
                                   {15, LastLetter(order.side)},
                                   {7, priceType},
                                   {13, order.cond},
                                   {14, order.orderType},
                                   {19, price},
                                   {22, std::to_string(quantity)},
                                   {23, std::to_string(OpenBeforeDeal(order, code, quantity))},
                                   {30, date},
                                   {31, time}});
  return Header(order, "4") + '\x05' + body;
}

}  // namespace tsbroker
