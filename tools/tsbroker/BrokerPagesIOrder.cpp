#include "BrokerPagesIOrder.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "BrokerBook.h"
#include "BrokerForm.h"
#include "BrokerPagesFutCond.h"
#include "BrokerStore.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace iorderpages {

void Refuse(pugi::xml_node result, pugi::xml_node data, const std::string& code,
            const std::string& message) {
  result.remove_child(data);
  pugi::xml_node error = result.append_child("Error");
  SetAttr(error, "Code", code);
  SetAttr(error, "Msg", message);
}

bool IsSide(const std::string& side) {
  return side == "B" || side == "S" || side == "MB" || side == "MS" || side == "OB" || side == "OS";
}

bool IsDate(const std::string& text) {
  return text.size() == 8 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Why the broker would refuse the I-order; empty when it takes it.
std::string RefusalOf(const CBrokerIOrder& order) {
  if (!IsSide(order.side)) return "unknown side";
  if (order.stockId.empty()) return "no symbol";
  if (QuantityOf(order.quantity) <= 0) return "bad quantity";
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
    case kIStateWaiting:
      return "Waiting";
    case kIStateExecuted:
      return "Executed";
    case kIStateCancelled:
      return "Cancelled";
  }
  return "";
}

// The answer row of set, execute and cancel: the I-order's id, its date and the mode.
void WriteActionRow(pugi::xml_node row, const CBrokerIOrder& order) {
  SetAttr(row, "IOID", order.ioid);
  SetAttr(row, "Date", order.date);
  SetAttr(row, "Mode", "1");
}

// One I-order as "eIQuery.aspx" lists it; the stock order it became (when executed) gives the
// matched quantity and average price, and one detail.
void WriteIOrderRow(pugi::xml_node row, const CBrokerIOrder& io, const CBrokerOrder* placed) {
  const long quantity = QuantityOf(io.quantity);
  const bool cancelled = io.state == kIStateCancelled;
  const bool waiting = io.state == kIStateWaiting;
  SetAttr(row, "AID", io.account);
  SetAttr(row, "IOID", io.ioid);
  SetAttr(row, "Date", io.date);
  SetAttr(row, "FromDate", io.fromDate);
  SetAttr(row, "EndDate", io.endDate);
  SetAttr(row, "TT", io.tradeType);
  SetAttr(row, "OT", io.orderType);
  SetAttr(row, "BS", io.side);
  SetAttr(row, "StockID", io.stockId);
  SetAttr(row, "PriceType", io.priceType);
  SetAttr(row, "Price", io.price);
  SetAttr(row, "Qoriginal", io.quantity);
  SetAttr(row, "Qcancel", cancelled ? std::to_string(quantity) : "0");
  SetAttr(row, "Qcurrent", cancelled ? "0" : std::to_string(quantity));
  SetAttr(row, "Qmatched", placed ? std::to_string(placed->qMatched) : "0");
  SetAttr(row, "Qfail", "0");
  SetAttr(row, "AvgPrice", placed ? AveragePrice(*placed) : "0");
  SetAttr(row, "PayType", io.payType);
  SetAttr(row, "PromoteBroker", io.promoteBroker);
  SetAttr(row, "State", std::to_string(io.state));
  SetAttr(row, "StateMsg", IStateMessage(io.state));
  SetAttr(row, "Code", "0");
  SetAttr(row, "CodeMsg", "");
  SetAttr(row, "Source", "API");
  SetAttr(row, "CanCancel", waiting ? "Y" : "N");
  SetAttr(row, "CanExecute", waiting ? "Y" : "N");
  SetAttr(row, "CanSuspend", "N");
  // 10: the trigger was reached (here: the I-order was released by hand).
  SetAttr(row, "ReachType", io.state == kIStateExecuted ? "10" : "0");
  SetAttr(row, "CreateTime", io.createTime);
  SetAttr(row, "UpdateDate", io.updateTime.substr(0, 8));
  SetAttr(row, "UpdateTime", io.updateTime.size() >= 15 ? io.updateTime.substr(9, 6) : "");
  SetAttr(row, "TTime", io.tTime);
  SetAttr(row, "TargetTime", io.tTime);
  SetAttr(row, "ComparePrice", io.comparePrice);
  SetAttr(row, "CompareQty", io.compareQty);
  SetAttr(row, "TQty", io.tQty);
  SetAttr(row, "TSec", io.tSec);
  SetAttr(row, "Exch", io.exch);
  if (!placed) return;
  pugi::xml_node sub = row.append_child("Detail").append_child("Subrow");
  SetAttr(sub, "Action", "10");
  SetAttr(sub, "CreateTime", placed->createTime);
  SetAttr(sub, "Qcancel", std::to_string(placed->qOriginal - placed->qCurrent));
  SetAttr(sub, "Qcurrent", std::to_string(placed->qCurrent));
  SetAttr(sub, "ODID", placed->orderNo);
  SetAttr(sub, "TDate", placed->tdate);
  SetAttr(sub, "TT", placed->tradeType);
  SetAttr(sub, "StockID", placed->stockId);
  SetAttr(sub, "BS", placed->side);
  SetAttr(sub, "OT", placed->orderType);
  SetAttr(sub, "Price", placed->price);
  SetAttr(sub, "Qmatched", std::to_string(placed->qMatched));
  SetAttr(sub, "IOID", io.ioid);
  SetAttr(sub, "MatchTime", "");
  SetAttr(sub, "Fee", "0");
  SetAttr(sub, "Tax", "0");
  SetAttr(sub, "OID", placed->oid);
  SetAttr(sub, "OMID", "");
}

// The stock market's I-orders are kept here ("S"); "F" is the futures market's
// (BrokerPagesFutCond.h).
bool IsStockMarket(const std::string& letter) { return letter == "S"; }
bool IsFuturesMarket(const std::string& letter) { return letter == "F"; }

}  // namespace iorderpages

namespace iorderpages {

constexpr const char* kColumns =
    "account, ioid, date, from_date, end_date, trade_type, order_type, side, stock_id, "
    "quantity, price_type, price, promote_broker, pay_type, t_time, compare_price, compare_qty, "
    "t_qty, t_sec, exch, state, create_time, update_time, order_no, oid";

CBrokerIOrder IOrderOfRow(const CBrokerSql& r) {
  CBrokerIOrder io;
  io.account = r.Text(0);
  io.ioid = r.Text(1);
  io.date = r.Text(2);
  io.fromDate = r.Text(3);
  io.endDate = r.Text(4);
  io.tradeType = r.Text(5);
  io.orderType = r.Text(6);
  io.side = r.Text(7);
  io.stockId = r.Text(8);
  io.quantity = r.Text(9);
  io.priceType = r.Text(10);
  io.price = r.Text(11);
  io.promoteBroker = r.Text(12);
  io.payType = r.Text(13);
  io.tTime = r.Text(14);
  io.comparePrice = r.Text(15);
  io.compareQty = r.Text(16);
  io.tQty = r.Text(17);
  io.tSec = r.Text(18);
  io.exch = r.Text(19);
  io.state = static_cast<int>(r.Int(20));
  io.createTime = r.Text(21);
  io.updateTime = r.Text(22);
  io.orderNo = r.Text(23);
  io.oid = r.Text(24);
  return io;
}

std::vector<CBrokerIOrder> Select(CBrokerStore& store, const std::string& account,
                                  const std::string* ioid) {
  std::vector<CBrokerIOrder> list;
  CBrokerSql read(store, ("SELECT " + std::string(kColumns) + " FROM iorders WHERE account=?" +
                          (ioid ? " AND ioid=?" : "") + " ORDER BY seq")
                             .c_str());
  read.Bind(1, account);
  if (ioid) read.Bind(2, *ioid);
  while (read.Row()) list.push_back(IOrderOfRow(read));
  return list;
}

constexpr const char* kNotSaved = "the I-orders could not be saved";

}  // namespace iorderpages

std::string CBrokerIOrders::Set(CBrokerIOrder order, CBrokerIOrder* set) {
  const std::string refused = iorderpages::RefusalOf(order);
  if (!refused.empty()) return refused;
  if (order.account.empty()) return "no account";
  CBrokerTxn txn(m_store);
  const int64_t number = txn.Ok() ? m_store.NextNumber("iorder") : 0;
  if (number <= 0) return iorderpages::kNotSaved;
  char text[32];
  std::snprintf(text, sizeof text, "I%04lld", static_cast<long long>(number));
  order.ioid = text;
  order.createTime = order.updateTime = BrokerNowStamp();
  order.date = order.createTime.substr(0, 8);
  order.state = kIStateWaiting;
  CBrokerSql add(m_store, ("INSERT INTO iorders(" + std::string(iorderpages::kColumns) +
                           ") VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?)")
                              .c_str());
  const std::string* texts[] = {
      &order.account,       &order.ioid,      &order.date,      &order.fromDate,
      &order.endDate,       &order.tradeType, &order.orderType, &order.side,
      &order.stockId,       &order.quantity,  &order.priceType, &order.price,
      &order.promoteBroker, &order.payType,   &order.tTime,     &order.comparePrice,
      &order.compareQty,    &order.tQty,      &order.tSec,      &order.exch};
  int column = 0;
  for (const std::string* text : texts) add.Bind(++column, *text);
  add.Bind(column + 1, static_cast<int64_t>(order.state))
      .Bind(column + 2, order.createTime)
      .Bind(column + 3, order.updateTime)
      .Bind(column + 4, order.orderNo)
      .Bind(column + 5, order.oid);
  if (!add.Run() || !txn.Commit()) return iorderpages::kNotSaved;
  if (set) *set = order;
  return {};
}

bool CBrokerIOrders::Save(const CBrokerIOrder& io) {
  CBrokerSql save(m_store,
                  "UPDATE iorders SET state=?, update_time=?, order_no=?, oid=? WHERE ioid=?");
  return save.Bind(1, static_cast<int64_t>(io.state))
      .Bind(2, io.updateTime)
      .Bind(3, io.orderNo)
      .Bind(4, io.oid)
      .Bind(5, io.ioid)
      .Run();
}

std::string CBrokerIOrders::Execute(const std::string& account, const std::string& ioid,
                                    CBrokerBook& book, CBrokerIOrder* executed) {
  CBrokerTxn txn(m_store);
  if (!txn.Ok()) return iorderpages::kNotSaved;
  std::vector<CBrokerIOrder> found = iorderpages::Select(m_store, account, &ioid);
  if (found.empty()) return "no such I-order";
  CBrokerIOrder& io = found.front();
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
  // The order and the I-order it came from are kept together or not at all.
  if (!Save(io) || !txn.Commit()) return iorderpages::kNotSaved;
  if (executed) *executed = io;
  return {};
}

std::string CBrokerIOrders::Cancel(const std::string& account, const std::string& ioid,
                                   CBrokerIOrder* cancelled) {
  CBrokerTxn txn(m_store);
  if (!txn.Ok()) return iorderpages::kNotSaved;
  std::vector<CBrokerIOrder> found = iorderpages::Select(m_store, account, &ioid);
  if (found.empty()) return "no such I-order";
  CBrokerIOrder& io = found.front();
  if (io.state != kIStateWaiting) return "I-order closed";
  io.state = kIStateCancelled;
  io.updateTime = BrokerNowStamp();
  if (!Save(io) || !txn.Commit()) return iorderpages::kNotSaved;
  if (cancelled) *cancelled = io;
  return {};
}

std::vector<CBrokerIOrder> CBrokerIOrders::List(const std::string& account) const {
  CBrokerTxn txn(m_store);
  return iorderpages::Select(m_store, account, nullptr);
}

bool CBrokerIOrders::Find(const std::string& account, const std::string& ioid,
                          CBrokerIOrder* order) const {
  CBrokerTxn txn(m_store);
  const std::vector<CBrokerIOrder> found = iorderpages::Select(m_store, account, &ioid);
  if (found.empty()) return false;
  if (order) *order = found.front();
  return true;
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
                      CBrokerBook& book, CBrokerFutCond futures, pugi::xml_node result,
                      pugi::xml_node data) {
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
      SetAttr(row, "ErrCode", "E501");
      SetAttr(row, "ErrMsg", refused);
    }
  } else if (page == "eIExecute.aspx") {
    // p1 the I-order's date, p2 the market letter, p3 its IOID.
    if (IsFuturesMarket(form.Get("p2"))) {
      CBrokerFutIOrder done;
      const std::string refused =
          ExecuteFutCond(futures, account, form.Get("p1"), form.Get("p3"), &done);
      if (!refused.empty()) return Refuse(result, data, "E502", refused);
      return WriteFutCondActionRow(data.append_child("Row"), done);
    }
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
    if (IsFuturesMarket(form.Get("p1"))) {
      CBrokerFutIOrder done;
      const std::string refused = CancelFutCond(futures, account, "", form.Get("p0"), &done);
      if (!refused.empty()) return Refuse(result, data, "E503", refused);
      return WriteFutCondActionRow(data.append_child("Row"), done);
    }
    CBrokerIOrder cancelled;
    const std::string refused = !IsStockMarket(form.Get("p1"))
                                    ? "market not served"
                                    : iorders.Cancel(account, form.Get("p0"), &cancelled);
    if (!refused.empty()) return Refuse(result, data, "E503", refused);
    WriteActionRow(data.append_child("Row"), cancelled);
  } else if (page == "eIOrderMultiCancel.aspx") {
    // p0 records, each "date|market letter|IOID"; the I-order may be of any of the login's
    // accounts.
    const long count = QuantityOf(form.Get("p0"));
    if (count < 0 || count > 500) return Refuse(result, data, "E106", "bad record count");
    for (long i = 1; i <= count; ++i) {
      const std::vector<std::string> fields = SplitText(form.Get("p" + std::to_string(i)), '|');
      const std::string ioid = FieldAt(fields, 2);
      std::string refused = "no such I-order";
      CBrokerIOrder found, cancelled;
      if (IsFuturesMarket(FieldAt(fields, 1))) {
        CBrokerFutIOrder done;
        for (const std::string& owner : accounts) {
          if (!futures.orders.Find(owner, ioid, nullptr)) continue;
          refused = CancelFutCond(futures, owner, FieldAt(fields, 0), ioid, &done);
          break;
        }
        pugi::xml_node row = data.append_child("Row");
        if (refused.empty()) {
          WriteFutCondActionRow(row, done);
        } else {
          SetAttr(row, "ErrCode", "E503");
          SetAttr(row, "ErrMsg", refused);
        }
        continue;
      }
      if (!IsStockMarket(FieldAt(fields, 1))) {
        refused = "market not served";
      } else {
        for (const std::string& owner : accounts) {
          if (!iorders.Find(owner, ioid, &found)) continue;
          refused = !FieldAt(fields, 0).empty() && FieldAt(fields, 0) != found.date
                        ? "no such I-order on that date"
                        : iorders.Cancel(owner, ioid, &cancelled);
          break;
        }
      }
      pugi::xml_node row = data.append_child("Row");
      if (refused.empty()) {
        WriteActionRow(row, cancelled);
      } else {
        SetAttr(row, "ErrCode", "E503");
        SetAttr(row, "ErrMsg", refused);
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
