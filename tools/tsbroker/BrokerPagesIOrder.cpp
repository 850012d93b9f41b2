#include "BrokerPagesIOrder.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "BrokerBook.h"
#include "BrokerForm.h"

namespace tsbroker {

namespace iorderpages {

void Attr(pugi::xml_node node, const char* name, const std::string& value) {
  node.append_attribute(name) = value.c_str();
}

void Refuse(pugi::xml_node result, pugi::xml_node data, const std::string& code,
            const std::string& message) {
  result.remove_child(data);
  pugi::xml_node error = result.append_child("Error");
  Attr(error, "Code", code);
  Attr(error, "Msg", message);
}

std::string FieldOf(const std::vector<std::string>& fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

bool IsSide(const std::string& side) {
  return side == "B" || side == "S" || side == "MB" || side == "MS" || side == "OB" ||
         side == "OS";
}

bool IsDate(const std::string& text) {
  return text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) {
           return c >= '0' && c <= '9';
         });
}

long IOrderQuantity(const std::string& text) {
  if (text.empty() || text.size() > 9) return -1;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Why the broker would refuse the I-order; empty when it takes it.
std::string RefusalOf(const CBrokerIOrder& order) {
  if (!IsSide(order.side)) return "unknown side";
  if (order.stockId.empty()) return "no symbol";
  if (IOrderQuantity(order.quantity) <= 0) return "bad quantity";
  if ((!order.fromDate.empty() && !IsDate(order.fromDate)) ||
      (!order.endDate.empty() && !IsDate(order.endDate)))
    return "bad date";
  if (!order.fromDate.empty() && !order.endDate.empty() && order.endDate < order.fromDate)
    return "end date before start date";
  return {};
}

// The record of "eIOrderSet.aspx" (and of its check, "eIavg.aspx"): p0 FromDate, p1 EndDate,
// p2 trade type, p3 order type, p4 side letters, p5 symbol, p6 quantity, p7 price type, p8 price,
// p10 PromoteBroker and p11 PayType (trade type 5), p12 TTime, p14 ComparePrice, p15 CompareQty,
// p16 TQty, p17 TSec, p18 Exch.
CBrokerIOrder IOrderOfForm(const CBrokerForm& form, const std::string& account) {
  CBrokerIOrder order;
  order.account = account;
  order.fromDate = form.Get("p0");
  order.endDate = form.Get("p1");
  order.tradeType = form.Get("p2");
  order.orderType = form.Get("p3");
  order.side = form.Get("p4");
  order.stockId = form.Get("p5");
  order.quantity = form.Get("p6");
  order.priceType = form.Get("p7");
  order.price = form.Get("p8");
  if (order.tradeType == "5") {
    order.promoteBroker = form.Get("p10");
    order.payType = form.Get("p11");
  }
  order.tTime = form.Get("p12");
  order.comparePrice = form.Get("p14");
  order.compareQty = form.Get("p15");
  order.tQty = form.Get("p16");
  order.tSec = form.Get("p17");
  order.exch = form.Get("p18");
  return order;
}

std::string IStateMessage(int state) {
  switch (state) {
    case kIStateWaiting: return "Waiting";
    case kIStateExecuted: return "Executed";
    case kIStateCancelled: return "Cancelled";
  }
  return "";
}

std::string AverageOf(const CBrokerOrder& order) {
  if (order.qMatched == 0) return "0";
  double amount = 0;
  for (const CBrokerMatch& m : order.matches) amount += std::atof(m.price.c_str()) * m.quantity;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", amount / static_cast<double>(order.qMatched));
  return text;
}

// The answer row of set, execute and cancel: the I-order's id, its date and the mode.
void WriteActionRow(pugi::xml_node row, const CBrokerIOrder& order) {
  Attr(row, "IOID", order.ioid);
  Attr(row, "Date", order.date);
  Attr(row, "Mode", "1");
}

// One I-order as "eIQuery.aspx" lists it; the stock order it became (when executed) gives the
// matched quantity and average price, and one detail.
void WriteIOrderRow(pugi::xml_node row, const CBrokerIOrder& io, const CBrokerOrder* placed) {
  const long quantity = IOrderQuantity(io.quantity);
  const bool cancelled = io.state == kIStateCancelled;
  const bool waiting = io.state == kIStateWaiting;
  Attr(row, "AID", io.account);
  Attr(row, "IOID", io.ioid);
  Attr(row, "Date", io.date);
  Attr(row, "FromDate", io.fromDate);
  Attr(row, "EndDate", io.endDate);
  Attr(row, "TT", io.tradeType);
  Attr(row, "OT", io.orderType);
  Attr(row, "BS", io.side);
  Attr(row, "StockID", io.stockId);
  Attr(row, "PriceType", io.priceType);
  Attr(row, "Price", io.price);
  Attr(row, "Qoriginal", io.quantity);
  Attr(row, "Qcancel", cancelled ? std::to_string(quantity) : "0");
  Attr(row, "Qcurrent", cancelled ? "0" : std::to_string(quantity));
  Attr(row, "Qmatched", placed ? std::to_string(placed->qMatched) : "0");
  Attr(row, "Qfail", "0");
  Attr(row, "AvgPrice", placed ? AverageOf(*placed) : "0");
  Attr(row, "PayType", io.payType);
  Attr(row, "PromoteBroker", io.promoteBroker);
  Attr(row, "State", std::to_string(io.state));
  Attr(row, "StateMsg", IStateMessage(io.state));
  Attr(row, "Code", "0");
  Attr(row, "CodeMsg", "");
  Attr(row, "Source", "API");
  Attr(row, "CanCancel", waiting ? "Y" : "N");
  Attr(row, "CanExecute", waiting ? "Y" : "N");
  Attr(row, "CanSuspend", "N");
  // 10: the trigger was reached (here: the I-order was released by hand).
  Attr(row, "ReachType", io.state == kIStateExecuted ? "10" : "0");
  Attr(row, "CreateTime", io.createTime);
  Attr(row, "UpdateDate", io.updateTime.substr(0, 8));
  Attr(row, "UpdateTime", io.updateTime.size() >= 15 ? io.updateTime.substr(9, 6) : "");
  Attr(row, "TTime", io.tTime);
  Attr(row, "TargetTime", io.tTime);
  Attr(row, "ComparePrice", io.comparePrice);
  Attr(row, "CompareQty", io.compareQty);
  Attr(row, "TQty", io.tQty);
  Attr(row, "TSec", io.tSec);
  Attr(row, "Exch", io.exch);
  if (!placed) return;
  pugi::xml_node sub = row.append_child("Detail").append_child("Subrow");
  Attr(sub, "Action", "10");
  Attr(sub, "CreateTime", placed->createTime);
  Attr(sub, "Qcancel", std::to_string(placed->qOriginal - placed->qCurrent));
  Attr(sub, "Qcurrent", std::to_string(placed->qCurrent));
  Attr(sub, "ODID", placed->orderNo);
  Attr(sub, "TDate", placed->tdate);
  Attr(sub, "TT", placed->tradeType);
  Attr(sub, "StockID", placed->stockId);
  Attr(sub, "BS", placed->side);
  Attr(sub, "OT", placed->orderType);
  Attr(sub, "Price", placed->price);
  Attr(sub, "Qmatched", std::to_string(placed->qMatched));
  Attr(sub, "IOID", io.ioid);
  Attr(sub, "MatchTime", "");
  Attr(sub, "Fee", "0");
  Attr(sub, "Tax", "0");
  Attr(sub, "OID", placed->oid);
  Attr(sub, "OMID", "");
}

// Only the stock market's I-orders are kept here ("S"; "F" is the futures market).
bool IsStockMarket(const std::string& letter) { return letter == "S"; }

}  // namespace iorderpages

std::string CBrokerIOrders::Set(CBrokerIOrder order, CBrokerIOrder* set) {
  const std::string refused = iorderpages::RefusalOf(order);
  if (!refused.empty()) return refused;
  if (order.account.empty()) return "no account";
  std::lock_guard<std::mutex> guard(m_lock);
  char number[16];
  std::snprintf(number, sizeof number, "I%04ld", m_next % 10000);
  ++m_next;
  order.ioid = number;
  order.createTime = order.updateTime = BrokerNowStamp();
  order.date = order.createTime.substr(0, 8);
  order.state = kIStateWaiting;
  m_accounts[order.account].push_back(order);
  if (set) *set = order;
  return {};
}

std::string CBrokerIOrders::Execute(const std::string& account, const std::string& ioid,
                                    CBrokerBook& book, CBrokerIOrder* executed) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto list = m_accounts.find(account);
  if (list == m_accounts.end()) return "no such I-order";
  for (CBrokerIOrder& io : list->second) {
    if (io.ioid != ioid) continue;
    if (io.state != kIStateWaiting) return "I-order closed";
    CBrokerOrderRequest request;
    request.account = io.account;
    request.tradeType = io.tradeType;
    request.orderType = io.orderType;
    request.side = io.side;
    request.stockId = io.stockId;
    request.quantity = io.quantity;
    request.priceType = io.priceType;
    request.price = io.price;
    request.payType = io.payType;
    request.promoteBroker = io.promoteBroker;
    CBrokerOrder placed;
    const std::string refused = book.Place(request, &placed);
    if (!refused.empty()) return refused;
    io.state = kIStateExecuted;
    io.orderNo = placed.orderNo;
    io.oid = placed.oid;
    io.updateTime = BrokerNowStamp();
    if (executed) *executed = io;
    return {};
  }
  return "no such I-order";
}

std::string CBrokerIOrders::Cancel(const std::string& account, const std::string& ioid,
                                   CBrokerIOrder* cancelled) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto list = m_accounts.find(account);
  if (list == m_accounts.end()) return "no such I-order";
  for (CBrokerIOrder& io : list->second) {
    if (io.ioid != ioid) continue;
    if (io.state != kIStateWaiting) return "I-order closed";
    io.state = kIStateCancelled;
    io.updateTime = BrokerNowStamp();
    if (cancelled) *cancelled = io;
    return {};
  }
  return "no such I-order";
}

std::vector<CBrokerIOrder> CBrokerIOrders::List(const std::string& account) const {
  std::lock_guard<std::mutex> guard(m_lock);
  auto list = m_accounts.find(account);
  return list == m_accounts.end() ? std::vector<CBrokerIOrder>{} : list->second;
}

bool CBrokerIOrders::Find(const std::string& account, const std::string& ioid,
                          CBrokerIOrder* order) const {
  for (const CBrokerIOrder& io : List(account)) {
    if (io.ioid != ioid) continue;
    if (order) *order = io;
    return true;
  }
  return false;
}

bool IsIOrderBrokerPage(const std::string& page) {
  return IsIOrderTradePage(page) || page == "eIavg.aspx" || page == "eIQuery.aspx";
}

bool IsIOrderTradePage(const std::string& page) {
  return page == "eIOrderSet.aspx" || page == "eIExecute.aspx" || page == "eIOrderCancel.aspx" ||
         page == "eIOrderMultiCancel.aspx";
}

void AnswerIOrderPage(const std::string& page, const CBrokerForm& form,
                      const std::vector<std::string>& accounts, CBrokerIOrders& iorders,
                      CBrokerBook& book, pugi::xml_node result, pugi::xml_node data) {
  using namespace iorderpages;
  const std::string account = accounts.front();
  if (page == "eIOrderSet.aspx") {
    CBrokerIOrder set;
    const std::string refused = iorders.Set(IOrderOfForm(form, account), &set);
    if (!refused.empty()) return Refuse(result, data, "E501", refused);
    WriteActionRow(data.append_child("Row"), set);
  } else if (page == "eIavg.aspx") {
    // A check of an I-order before it is set: one row, with the reason when it would be refused.
    const std::string refused = RefusalOf(IOrderOfForm(form, account));
    pugi::xml_node row = data.append_child("Row");
    if (!refused.empty()) {
      Attr(row, "ErrCode", "E501");
      Attr(row, "ErrMsg", refused);
    }
  } else if (page == "eIExecute.aspx") {
    // p1 the I-order's date, p2 the market letter, p3 its IOID.
    CBrokerIOrder found, executed;
    std::string refused;
    if (!IsStockMarket(form.Get("p2")))
      refused = "market not served";
    else if (!iorders.Find(account, form.Get("p3"), &found))
      refused = "no such I-order";
    else if (!form.Get("p1").empty() && form.Get("p1") != found.date)
      refused = "no such I-order on that date";
    else
      refused = iorders.Execute(account, found.ioid, book, &executed);
    if (!refused.empty()) return Refuse(result, data, "E502", refused);
    WriteActionRow(data.append_child("Row"), executed);
  } else if (page == "eIOrderCancel.aspx") {
    // p0 the IOID, p1 the market letter.
    CBrokerIOrder cancelled;
    const std::string refused = !IsStockMarket(form.Get("p1"))
                                    ? "market not served"
                                    : iorders.Cancel(account, form.Get("p0"), &cancelled);
    if (!refused.empty()) return Refuse(result, data, "E503", refused);
    WriteActionRow(data.append_child("Row"), cancelled);
  } else if (page == "eIOrderMultiCancel.aspx") {
    // p0 records, each "date|market letter|IOID"; the I-order may be of any of the login's
    // accounts.
    const long count = IOrderQuantity(form.Get("p0"));
    if (count < 0 || count > 500) return Refuse(result, data, "E106", "bad record count");
    for (long i = 1; i <= count; ++i) {
      const std::vector<std::string> fields = SplitText(form.Get("p" + std::to_string(i)), '|');
      const std::string ioid = FieldOf(fields, 2);
      std::string refused = "no such I-order";
      CBrokerIOrder found, cancelled;
      if (!IsStockMarket(FieldOf(fields, 1))) {
        refused = "market not served";
      } else {
        for (const std::string& owner : accounts) {
          if (!iorders.Find(owner, ioid, &found)) continue;
          refused = !FieldOf(fields, 0).empty() && FieldOf(fields, 0) != found.date
                        ? "no such I-order on that date"
                        : iorders.Cancel(owner, ioid, &cancelled);
          break;
        }
      }
      pugi::xml_node row = data.append_child("Row");
      if (refused.empty()) {
        WriteActionRow(row, cancelled);
      } else {
        Attr(row, "ErrCode", "E503");
        Attr(row, "ErrMsg", refused);
      }
    }
  } else if (page == "eIQuery.aspx") {
    for (const std::string& owner : accounts) {
      for (const CBrokerIOrder& io : iorders.List(owner)) {
        CBrokerOrder placed;
        const bool hasOrder = !io.orderNo.empty() && book.Find(owner, io.orderNo, &placed);
        WriteIOrderRow(data.append_child("Row"), io, hasOrder ? &placed : nullptr);
      }
    }
  }
}

}  // namespace tsbroker
