#include "BrokerPagesMulti.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

#include "BrokerBook.h"
#include "BrokerForm.h"
#include "BrokerPagesFutOpt.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace multipages {

// More orders than this in one post are refused as a whole.
constexpr int kMaxRows = 500;

// Order field n of a row: aid is field 0, p0 field 1, p1 field 2 and so on.
std::string Field(const pugi::xml_node& row, int n) {
  if (n == 0) return row.attribute("aid").as_string();
  return row.attribute(("p" + std::to_string(n - 1)).c_str()).as_string();
}

CBrokerOrderRequest OrderOf(const pugi::xml_node& row, bool stock) {
  CBrokerOrderRequest request;
  request.account = Field(row, 0);
  request.tradeType = Field(row, 2);
  request.orderType = Field(row, 3);
  request.side = Field(row, 4);
  request.stockId = Field(row, 5);
  request.quantity = Field(row, 6);
  request.priceType = Field(row, 7);
  request.price = Field(row, 8);
  if (stock) {
    request.cid = Field(row, 10);
    request.promoteBroker = Field(row, 11);
    request.payType = Field(row, 12);
    request.cond = Field(row, 14);
  }
  return request;
}

// A futures or options row: p1 (field 2) the product type, p2 (3) the product id, p3 (4) the
// side letters, p4 (5) the price type (as the stock pages: 0 the price, 1 to 3 the limits and the
// reference, 4 and 24 market), p5 (6) the price, p6 (7) the contracts, p7 (8) the open or close
// mark, p8 (9) the time in force letter, p9 (10) a second leg's product id, p12 (13) the
// caller's mark. Fields 1, 11 and 12 are not read.
std::string PlaceFutOpt(CBrokerBook& book, const pugi::xml_node& in, CBrokerOrder* order) {
  CBrokerOrderRequest request;
  request.account = Field(in, 0);
  request.tradeType = Field(in, 2);
  request.stockId = Field(in, 3);
  request.side = Field(in, 4);
  request.priceType = Field(in, 5);
  request.price = Field(in, 6);
  request.quantity = Field(in, 7);
  request.orderType = Field(in, 8);
  request.cond = Field(in, 9);
  request.cid = Field(in, 13);
  return PlaceFutOptOrder(book, request, Field(in, 10), order);
}

void StockRow(pugi::xml_node row, const CBrokerOrder& order) {
  SetAttr(row, "OrderNo", order.orderNo);
  SetAttr(row, "TDate", order.tdate);
  SetAttr(row, "OID", order.oid);
  WriteOrderState(row, order);
  SetAttr(row, "Source", "API");
  SetAttr(row, "PayType", order.payType);
  SetAttr(row, "State", std::to_string(order.state));
  SetAttr(row, "PromoteBroker", order.promoteBroker);
  SetAttr(row, "CID", order.cid);
  SetAttr(row, "Cond", order.cond);
}

void HKRow(pugi::xml_node row, const CBrokerOrder& order, bool cancel) {
  SetAttr(row, "TDate", order.tdate);
  SetAttr(row, "OID", order.oid);
  SetAttr(row, "OrderNo", order.orderNo);
  if (cancel)
    SetAttr(row, "ODID", "D" + order.oid + "-" + order.updateTime.substr(9));
  else
    SetAttr(row, "Type", "0");
  SetAttr(row, "Mode", "1");
}

// The Hong Kong cancellation names its order by the order id (field 5).
std::string CancelHKByOid(CBrokerBook& book, const std::string& account, const std::string& oid,
                          CBrokerOrder* changed) {
  for (const CBrokerOrder& order : book.Orders(account)) {
    if (!oid.empty() && order.oid == oid) return book.Cancel(account, order.orderNo, changed);
  }
  return "no such order";
}

}  // namespace multipages

bool IsMultiBrokerPage(const std::string& page) {
  return page == "eXMultiOrder.aspx" || page == "eXMultiCancelOrder.aspx";
}

std::string AnswerMultiBrokerPage(const std::string& page, const CBrokerForm& form,
                                  const std::vector<std::string>& accounts,
                                  const CMultiBooks& books) {
  CBrokerBook& book = *books.stock;
  CBrokerBook& futBook = *books.futOpt;
  CBrokerBook& hkBook = *books.hk;
  const bool cancel = page == "eXMultiCancelOrder.aspx";
  pugi::xml_document batch;
  if (form.Get("p0").empty() || !batch.load_string(form.Get("p0").c_str()) ||
      !batch.child("Result"))
    return ErrorAnswer("E107", "bad order batch");
  int rows = 0;
  for (pugi::xml_node data : batch.child("Result").children("Data"))
    rows +=
        static_cast<int>(std::distance(data.children("Row").begin(), data.children("Row").end()));
  if (rows > multipages::kMaxRows) return ErrorAnswer("E106", "bad record count");

  pugi::xml_document doc;
  pugi::xml_node result = ResultRoot(doc);
  for (pugi::xml_node group : batch.child("Result").children("Data")) {
    const std::string mk = group.attribute("mk").as_string();
    pugi::xml_node data = result.append_child("Data");
    SetAttr(data, "id", group.attribute("id").as_string());
    SetAttr(data, "mk", mk);
    for (pugi::xml_node in : group.children("Row")) {
      const std::string account = multipages::Field(in, 0);
      pugi::xml_node row = data.append_child("Row");
      CBrokerOrder order;
      std::string refused;
      if (std::find(accounts.begin(), accounts.end(), account) == accounts.end())
        refused = "account not in this login";
      else if (mk == "S")
        refused = cancel ? book.Cancel(account, multipages::Field(in, 6), &order)
                         : book.Place(multipages::OrderOf(in, true), &order);
      else if (mk == "HK")
        refused = cancel
                      ? multipages::CancelHKByOid(hkBook, account, multipages::Field(in, 5), &order)
                      : hkBook.Place(multipages::OrderOf(in, false), &order);
      else if (mk == "F")
        // A cancellation names its order by the order number (field 4).
        refused = cancel ? futBook.Cancel(account, multipages::Field(in, 4), &order)
                         : multipages::PlaceFutOpt(futBook, in, &order);
      else
        refused = "unknown market";
      if (!refused.empty()) {
        SetAttr(row, "ErrCode", "E201");
        SetAttr(row, "ErrMsg", refused);
      } else if (mk == "S") {
        multipages::StockRow(row, order);
      } else if (mk == "F") {
        WriteFutOptOrderRow(row, order, cancel);
      } else {
        multipages::HKRow(row, order, cancel);
      }
    }
  }
  return XmlText(doc);
}

}  // namespace tsbroker
