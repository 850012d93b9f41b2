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

namespace {

// Shares of a fill: board lots (trade type 0) count in lots.
long SharesOf(const CBrokerOrder& order, const CBrokerMatch& match) {
  const bool lots = order.tradeType == "0" || order.tradeType.empty();
  return match.quantity * (lots ? kRtPositionLotShares : 1);
}

void WriteTradeRow(pugi::xml_node row, const CBrokerOrder& order, const CBrokerMatch& match) {
  const long shares = SharesOf(order, match);
  const double amount = std::atof(match.price.c_str()) * static_cast<double>(shares);
  SetAttr(row, "AID", order.account);
  SetAttr(row, "TDate", match.time.substr(0, 8));
  SetAttr(row, "TTime", match.time.size() >= 15 ? match.time.substr(9, 6) : std::string());
  SetAttr(row, "Action", "1");
  SetAttr(row, "StockID", order.stockId);
  SetAttr(row, "StockName", order.stockId);
  SetAttr(row, "TT", order.tradeType);
  SetAttr(row, "OT", order.orderType);
  SetAttr(row, "BS", order.side);
  SetAttr(row, "Qty", std::to_string(shares));
  SetAttr(row, "Price", match.price);
  // Money in for a sale, out for a purchase; this broker charges no fee or tax.
  SetAttr(row, "Net", Decimal2(IsBuySide(order.side) ? -amount : amount));
  SetAttr(row, "F7", "0");
  SetAttr(row, "F9", "0");
  SetAttr(row, "F11", "0");
  SetAttr(row, "OrderNo", order.orderNo);
  SetAttr(row, "CID", order.cid);
  SetAttr(row, "Currency", "NTD");
}

}  // namespace

bool IsStockTransBrokerPage(const std::string& page) {
  return page == "eTrans.aspx" || page == "eRtTrans.aspx" || page == "eUnGains.aspx" ||
         page == "eQuota.aspx";
}

void AnswerStockTransPage(const std::string& page, const CBrokerBook& book,
                          const std::vector<std::string>& accounts, pugi::xml_node data) {
  double bought = 0;
  for (const std::string& account : accounts) {
    // Per stock: net shares, what the bought shares cost, the last fill's price.
    struct Held {
      long net = 0, boughtShares = 0;
      double cost = 0;
      std::string last = "0";
      std::string tradeType;
    };
    std::map<std::string, Held> held;
    for (const CBrokerOrder& order : book.Orders(account)) {
      for (const CBrokerMatch& match : order.matches) {
        if (page == "eTrans.aspx" || page == "eRtTrans.aspx")
          WriteTradeRow(data.append_child("Row"), order, match);
        const long shares = SharesOf(order, match);
        Held& h = held[order.stockId];
        h.tradeType = order.tradeType;
        h.last = match.price;
        if (IsBuySide(order.side)) {
          h.net += shares;
          h.boughtShares += shares;
          h.cost += std::atof(match.price.c_str()) * static_cast<double>(shares);
          bought += std::atof(match.price.c_str()) * static_cast<double>(shares);
        } else {
          h.net -= shares;
        }
      }
    }
    if (page != "eUnGains.aspx") continue;
    for (const auto& [stock, h] : held) {
      if (h.net <= 0) continue;
      const double average = h.boughtShares > 0 ? h.cost / static_cast<double>(h.boughtShares) : 0;
      const double last = std::atof(h.last.c_str());
      pugi::xml_node row = data.append_child("Row");
      SetAttr(row, "TDate", BrokerToday());
      SetAttr(row, "StockID", stock);
      SetAttr(row, "StockName", stock);
      SetAttr(row, "TT", h.tradeType);
      SetAttr(row, "BS", "B");
      SetAttr(row, "Qty", std::to_string(h.net));
      SetAttr(row, "avgCost", Decimal2(average));
      SetAttr(row, "Price", h.last);
      SetAttr(row, "Bcost", Decimal2(average * static_cast<double>(h.net)));
      SetAttr(row, "Amt", Decimal2(last * static_cast<double>(h.net)));
      SetAttr(row, "Benefit", Decimal2((last - average) * static_cast<double>(h.net)));
      SetAttr(row, "Fee", "0");
      SetAttr(row, "Tax", "0");
    }
  }
  if (page == "eQuota.aspx") {
    SetAttr(data, "TDate", BrokerToday());
    SetAttr(data, "Quota", Decimal2(kStockQuota));
    SetAttr(data, "Used", Decimal2(bought));
    SetAttr(data, "Left", Decimal2(kStockQuota - bought));
  }
}

}  // namespace tsbroker
