#include "BrokerPagesHKQuery.h"

#include <pugixml.hpp>

#include <cstdlib>

#include "BrokerBook.h"
#include "BrokerForm.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace {

// The kinds of an order's steps: placed, cancelled.
constexpr const char* kStepPlaced = "1";
constexpr const char* kStepCancelled = "2";

void StepRow(pugi::xml_node row, const CBrokerOrder& order, const char* kind,
             const std::string& time) {
  SetAttr(row, "OrderNo", order.orderNo);
  SetAttr(row, "TT", order.tradeType);
  SetAttr(row, "BS", order.side);
  SetAttr(row, "Type", kind);
  SetAttr(row, "Price", order.price);
  SetAttr(row, "Qoriginal", std::to_string(order.qOriginal));
  // The time of day of the step ("YYYYMMDD HHMMSSmmm" in the book).
  SetAttr(row, "CreateTime", time.size() >= 15 ? time.substr(9, 6) : time);
  SetAttr(row, "ActType", "1");
  SetAttr(row, "Mark", "1");
  SetAttr(row, "MultiCurrency", "N");
  SetAttr(row, "StopPrice", "0");
  SetAttr(row, "ValidType", order.cond.empty() ? "ROD" : order.cond);
  SetAttr(row, "ErrorMsg", "");
}

double MatchedAmount(const CBrokerOrder& order) {
  double amount = 0;
  for (const CBrokerMatch& match : order.matches)
    amount += std::atof(match.price.c_str()) * static_cast<double>(match.quantity);
  return amount;
}

// The order that p3 (its number) or, when p3 is empty, p4 (its id) names.
bool FindNamedOrder(const CBrokerForm& form, const std::string& account, const CBrokerBook& book,
                    CBrokerOrder* found) {
  const std::string number = form.Get("p3"), id = form.Get("p4");
  for (const CBrokerOrder& order : book.Orders(account)) {
    if ((!number.empty() && order.orderNo == number) ||
        (number.empty() && !id.empty() && order.oid == id)) {
      *found = order;
      return true;
    }
  }
  return false;
}

}  // namespace

bool IsHKQueryBrokerPage(const std::string& page) {
  return page == "eHKQueryDetail.aspx" || page == "eHKCurrencyDetail.aspx";
}

std::string AnswerHKQueryBrokerPage(const std::string& page, const CBrokerForm& form,
                                    const std::string& account, const CBrokerBook& book) {
  pugi::xml_document doc;
  pugi::xml_node data = ResultRoot(doc).append_child("Data");
  CBrokerOrder order;
  if (page == "eHKQueryDetail.aspx") {
    // The order p0 names: its placing and, once cancelled, its cancellation.
    if (book.Find(account, form.Get("p0"), &order)) {
      StepRow(data.append_child("Row"), order, kStepPlaced, order.createTime);
      if (order.state == kStateCancelled)
        StepRow(data.append_child("Row"), order, kStepCancelled, order.updateTime);
    }
  } else if (FindNamedOrder(form, account, book, &order)) {
    // The book holds and settles Hong Kong dollars only: one line at rate 1.
    const std::string amount = Decimal2(MatchedAmount(order));
    pugi::xml_node row = data.append_child("Row");
    SetAttr(row, "TDate", order.tdate);
    SetAttr(row, "ActType", "1");
    SetAttr(row, "OrderNo", order.orderNo);
    SetAttr(row, "SettleCurrency", "HKD");
    SetAttr(row, "SettleAmt", amount);
    SetAttr(row, "Currency", "HKD");
    SetAttr(row, "Amt", amount);
    SetAttr(row, "Rate", "1");
    SetAttr(row, "Divide", "0");
  }
  return XmlText(doc);
}

}  // namespace tsbroker
