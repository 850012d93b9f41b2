#include "BrokerPagesHKBalance.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <vector>

#include "BrokerBook.h"
#include "BrokerForm.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace {

// p0 the account type (1 or 2), p1 the market, p2 the stock code, p3 the broker code: one row
// per bought fill of the stock. The book holds and settles Hong Kong dollars only (rate 1);
// nothing sold is set against the lots, and the last fill's price values them.
std::string PositionDetail(const CBrokerForm& form, const std::string& account,
                           const CBrokerBook& book) {
  pugi::xml_document doc;
  pugi::xml_node data = ResultRoot(doc).append_child("Data");
  const std::string stock = form.Get("p2");
  const std::string actType = form.Get("p0") == "2" ? "2" : "1";
  std::vector<std::pair<CBrokerOrder, CBrokerMatch>> lots;
  std::string last;
  for (const CBrokerOrder& order : book.Orders(account)) {
    if (order.stockId != stock) continue;
    for (const CBrokerMatch& match : order.matches) {
      last = match.price;
      if (IsBuySide(order.side)) lots.emplace_back(order, match);
    }
  }
  const double close = std::atof(last.c_str());
  for (const auto& [order, match] : lots) {
    const double cost = std::atof(match.price.c_str()) * static_cast<double>(match.quantity);
    const double value = close * static_cast<double>(match.quantity);
    const std::string gain = Decimal2(cost > 0 ? (value - cost) / cost * 100 : 0);
    pugi::xml_node row = data.append_child("Row");
    SetAttr(row, "ActType", actType);
    SetAttr(row, "TDate", order.tdate);
    SetAttr(row, "Seq", match.matchId.empty() ? order.orderNo : match.matchId);
    SetAttr(row, "TradeType", order.tradeType);
    SetAttr(row, "TradeQty", std::to_string(match.quantity));
    SetAttr(row, "SavedQty", std::to_string(match.quantity));
    SetAttr(row, "ClosePrice", last);
    SetAttr(row, "MatchPrice", match.price);
    SetAttr(row, "Currency", "HKD");
    SetAttr(row, "Cost", Decimal2(cost));
    SetAttr(row, "Value", Decimal2(value));
    SetAttr(row, "GainRate", gain);
    SetAttr(row, "Rate", "1");
    SetAttr(row, "Rate_trade", "1");
    SetAttr(row, "SettleCurrency", "HKD");
    SetAttr(row, "Cost_settle", Decimal2(cost));
    SetAttr(row, "Value_settle", Decimal2(value));
    SetAttr(row, "GainRate_settle", gain);
  }
  return XmlText(doc);
}

}  // namespace

bool IsHKBalanceBrokerPage(const std::string& page) { return page == "eHKPositionDetail.aspx"; }

std::string AnswerHKBalanceBrokerPage(const std::string& page, const CBrokerForm& form,
                                      const std::string& account, const CBrokerBook& book) {
  (void)page;
  return PositionDetail(form, account, book);
}

}  // namespace tsbroker
