#include "BrokerPagesStockPos.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "BrokerBook.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace {

// Bought and sold shares of a stock: board lots (group 0) and the other trade types (group 3),
// with what was paid and the last fill's price.
struct CStockHolding {
  long bought[2] = {0, 0};
  long sold[2] = {0, 0};
  double cost = 0;
  std::string lastPrice = "0";
};

}  // namespace

void AnswerStockRtPosition(const CBrokerBook& book, const std::vector<std::string>& accounts,
                           pugi::xml_node data) {
  for (const std::string& account : accounts) {
    std::map<std::string, CStockHolding> holdings;  // by stock: the page's rows are in its order
    for (const CBrokerOrder& order : book.Orders(account)) {
      const bool lots = order.tradeType == "0" || order.tradeType.empty();
      const int group = lots ? 0 : 1;
      for (const CBrokerMatch& match : order.matches) {
        CStockHolding& h = holdings[order.stockId];
        const long shares = match.quantity * (lots ? kRtPositionLotShares : 1);
        if (IsBuySide(order.side)) {
          h.bought[group] += shares;
          h.cost += std::atof(match.price.c_str()) * static_cast<double>(shares);
        } else {
          h.sold[group] += shares;
        }
        h.lastPrice = match.price;
      }
    }
    for (const auto& [stock, h] : holdings) {
      pugi::xml_node row = data.append_child("Row");
      SetAttr(row, "TT", "0");
      SetAttr(row, "StockID", stock);
      SetAttr(row, "StockName", stock);
      // Info1 held before today (none here), Info4 bought today, Info5 sold today; the other
      // items and groups 1 and 2 (margin and short positions) hold nothing at this broker.
      for (int group = 0; group < 4; ++group) {
        for (int info = 1; info <= 5; ++info) {
          std::string value = "0";
          const int side = group == 0 ? 0 : group == 3 ? 1 : -1;
          if (side >= 0 && info == 4) value = std::to_string(h.bought[side]);
          if (side >= 0 && info == 5) value = std::to_string(h.sold[side]);
          SetAttr(row, ("Qty" + std::to_string(group) + "Info" + std::to_string(info)).c_str(),
                  value);
        }
      }
      const long net = h.bought[0] + h.bought[1] - h.sold[0] - h.sold[1];
      SetAttr(row, "Qty0Info7", "0");
      SetAttr(row, "Cost", Decimal2(h.cost));
      SetAttr(row, "RefPrice", h.lastPrice);
      SetAttr(row, "AMT", Decimal2(std::atof(h.lastPrice.c_str()) * static_cast<double>(net)));
      SetAttr(row, "CRAmount", "0");
      SetAttr(row, "DBAmount", "0");
      SetAttr(row, "DBGuarantee", "0");
    }
  }
}

}  // namespace tsbroker
