#pragma once
// What every page of the loopback broker writes its answers with: the result document, the
// error answer, attributes, money texts, and the small readers of forms and the book.

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "BrokerBook.h"

namespace tsbroker {

inline std::string XmlText(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + out.str();
}

// The "Result" element with the broker's time.
inline pugi::xml_node ResultRoot(pugi::xml_document& doc) {
  pugi::xml_node result = doc.append_child("Result");
  result.append_attribute("ServerTime") = BrokerNowStamp().substr(0, 15).c_str();
  return result;
}

// A refusal as the pages answer errors: <Result><Error Code=".." Msg=".."/></Result>.
inline std::string ErrorAnswer(const std::string& code, const std::string& message) {
  pugi::xml_document doc;
  pugi::xml_node error = ResultRoot(doc).append_child("Error");
  error.append_attribute("Code") = code.c_str();
  error.append_attribute("Msg") = message.c_str();
  return XmlText(doc);
}

inline void SetAttr(pugi::xml_node node, const char* name, const std::string& value) {
  node.append_attribute(name) = value.c_str();
}

// An order row's state, from "Mode" to "CanModify", as the stock order pages write it after the
// order's number, date, id (and account).
inline void WriteOrderState(pugi::xml_node row, const CBrokerOrder& order) {
  SetAttr(row, "Mode", "1");
  SetAttr(row, "IsPreOrder", "N");
  SetAttr(row, "Type", "0");
  SetAttr(row, "CreateTime", order.createTime);
  SetAttr(row, "UpdateTime", order.updateTime);
  SetAttr(row, "ConfirmTime", order.createTime);
  SetAttr(row, "TT", order.tradeType);
  SetAttr(row, "OT", order.orderType);
  SetAttr(row, "Closed", order.Closed() ? "Y" : "N");
  SetAttr(row, "BS", order.side);
  SetAttr(row, "StockID", order.stockId);
  SetAttr(row, "Qoriginal", std::to_string(order.qOriginal));
  SetAttr(row, "Price", order.price);
  SetAttr(row, "PriceType", order.priceType);
  SetAttr(row, "Qcurrent", std::to_string(order.qCurrent));
  SetAttr(row, "Qnext", std::to_string(order.qCurrent));
  SetAttr(row, "Qmatched", std::to_string(order.qMatched));
  SetAttr(row, "Code", "0");
  SetAttr(row, "CodeMsg", "");
  SetAttr(row, "CanCancel", order.Closed() ? "N" : "Y");
  SetAttr(row, "CanModify", order.Closed() ? "N" : "Y");
}

inline std::string Decimal2(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Field index of a record; empty past its end.
inline std::string FieldAt(const std::vector<std::string>& fields, size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

// A quantity of at most nine digits; -1 for anything else.
inline long QuantityOf(const std::string& text) {
  if (text.empty() || text.size() > 9 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  return std::atol(text.c_str());
}

inline bool IsBuySide(const std::string& side) {
  return side == "B" || side == "MB" || side == "OB";
}

inline std::string StateMessage(int state) {
  switch (state) {
    case kStateWorking: return "Working";
    case kStatePartMatched: return "Partly matched";
    case kStateCancelled: return "Cancelled";
    case kStateMatched: return "Matched";
  }
  return "";
}

// The average price of what the order matched, two decimals; "0" before any match.
inline std::string AveragePrice(const CBrokerOrder& order) {
  if (order.qMatched == 0) return "0";
  double amount = 0;
  for (const CBrokerMatch& m : order.matches) amount += std::atof(m.price.c_str()) * m.quantity;
  return Decimal2(amount / static_cast<double>(order.qMatched));
}

}  // namespace tsbroker
