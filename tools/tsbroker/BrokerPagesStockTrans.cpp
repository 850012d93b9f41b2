#include "BrokerPagesStockTrans.h"

#include <cstdlib>

#include "BrokerBook.h"
#include "BrokerForm.h"
#include "BrokerPagesStockPos.h"
#include "BrokerXml.h"

namespace tsbroker {

bool IsStockTransMoneyBrokerPage(const std::string& page) { return page == "eTransMoney.aspx"; }

void AnswerStockTransMoneyPage(const CBrokerForm& form, const CBrokerBook& book,
                               const std::vector<std::string>& accounts, pugi::xml_node data) {
  const std::string stock = form.Get("p0");
  for (const std::string& account : accounts) {
    for (const CBrokerOrder& order : book.Orders(account)) {
      if (!stock.empty() && order.stockId != stock) continue;
      const bool lots = order.tradeType == "0" || order.tradeType.empty();
      const bool buy = IsBuySide(order.side);
      for (const CBrokerMatch& match : order.matches) {
        const long shares = match.quantity * (lots ? kRtPositionLotShares : 1);
        const std::string amount =
            Decimal2(std::atof(match.price.c_str()) * static_cast<double>(shares));
        pugi::xml_node row = data.append_child("Row");
        SetAttr(row, "TDate", match.time.substr(0, 8));
        SetAttr(row, "StockID", order.stockId);
        SetAttr(row, "StockName", order.stockId);
        SetAttr(row, "OT", order.orderType.empty() ? "0" : order.orderType);
        SetAttr(row, "TT", order.tradeType.empty() ? "0" : order.tradeType);
        SetAttr(row, "BS", order.side);
        SetAttr(row, "OrderNo", order.orderNo);
        SetAttr(row, "Qty", std::to_string(shares));
        SetAttr(row, "Price", match.price);
        SetAttr(row, "BuyAMT", buy ? amount : "0");
        SetAttr(row, "SellAMT", buy ? "0" : amount);
        SetAttr(row, "Net", buy ? "-" + amount : amount);
        for (const char* none : {"Fee", "Tax", "Interest", "DBGuarantee", "CRDBAmount", "DBFee",
                                 "DayTradeAmount", "ExchTax", "InsuranceFee", "TenderAmt"})
          SetAttr(row, none, "0");
      }
    }
  }
}

}  // namespace tsbroker
