#include "BrokerPagesFutCond.h"

#include <pugixml.hpp>

#include <cstdio>

#include "BrokerBook.h"
#include "BrokerForm.h"
#include "BrokerPagesFutOpt.h"
#include "BrokerPagesIOrder.h"
#include "BrokerStore.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace futcond {

constexpr const char* kColumns =
    "account, ioid, date, product_type, comm_id, side, price_type, price, quantity, offset, "
    "cond, t_time, reach_flag, compare_price, compare_qty, t_qty, t_sec, exch, comm_id2, side2, "
    "state, create_time, update_time, order_no";
constexpr const char* kNotSaved = "the conditional orders could not be saved";

// The texts in the order of kColumns up to side2.
std::vector<std::string*> TextsOf(CBrokerFutIOrder& o) {
  return {&o.account,  &o.ioid,         &o.date,       &o.productType, &o.commId,
          &o.side,     &o.priceType,    &o.price,      &o.quantity,    &o.offset,
          &o.cond,     &o.tTime,        &o.reachFlag,  &o.comparePrice, &o.compareQty,
          &o.tQty,     &o.tSec,         &o.exch,       &o.commId2,     &o.side2};
}

std::vector<CBrokerFutIOrder> Select(CBrokerStore& store, const std::string& account,
                                     const std::string* ioid) {
  std::vector<CBrokerFutIOrder> list;
  CBrokerSql read(store, ("SELECT " + std::string(kColumns) +
                          " FROM fut_iorders WHERE account=?" + (ioid ? " AND ioid=?" : "") +
                          " ORDER BY seq")
                             .c_str());
  read.Bind(1, account);
  if (ioid) read.Bind(2, *ioid);
  while (read.Row()) {
    CBrokerFutIOrder o;
    int column = 0;
    for (std::string* text : TextsOf(o)) *text = read.Text(column++);
    o.state = static_cast<int>(read.Int(column++));
    o.createTime = read.Text(column++);
    o.updateTime = read.Text(column++);
    o.orderNo = read.Text(column);
    list.push_back(o);
  }
  return list;
}

bool SaveState(CBrokerStore& store, const CBrokerFutIOrder& o) {
  CBrokerSql save(store, "UPDATE fut_iorders SET state=?, update_time=?, order_no=? WHERE ioid=?");
  return save.Bind(1, static_cast<int64_t>(o.state))
      .Bind(2, o.updateTime)
      .Bind(3, o.orderNo)
      .Bind(4, o.ioid)
      .Run();
}

bool IsSide(const std::string& side) {
  return side == "B" || side == "S" || side == "MB" || side == "MS" || side == "OB" || side == "OS";
}

// The record of "efIOrderSet.aspx": p2 product type, p3 commodity, p4 side letters, p5 price
// type and p6 price (as an order's), p7 contracts, p8 open or close, p9 time in force letter,
// p11 TTime, p12 ReachFlag, p13 ComparePrice, p14 CompareQty, p15 TQty, p16 TSec, p17 Exch, p18
// the second leg's commodity, p19 its side.
CBrokerFutIOrder OrderOfForm(const CBrokerForm& form, const std::string& account) {
  CBrokerFutIOrder o;
  o.account = account;
  o.productType = form.Get("p2");
  o.commId = form.Get("p3");
  o.side = form.Get("p4");
  o.priceType = form.Get("p5");
  o.price = form.Get("p6");
  o.quantity = form.Get("p7");
  o.offset = form.Get("p8");
  o.cond = form.Get("p9");
  o.tTime = form.Get("p11");
  o.reachFlag = form.Get("p12");
  o.comparePrice = form.Get("p13");
  o.compareQty = form.Get("p14");
  o.tQty = form.Get("p15");
  o.tSec = form.Get("p16");
  o.exch = form.Get("p17");
  o.commId2 = form.Get("p18");
  o.side2 = form.Get("p19");
  return o;
}

std::string RefusalOf(const CBrokerFutIOrder& o) {
  if (!IsSide(o.side)) return "unknown side";
  if (o.commId.empty()) return "no commodity";
  if (!o.productType.empty() && o.productType != "F" && o.productType != "O")
    return "unknown product type";
  if (QuantityOf(o.quantity) <= 0) return "bad quantity";
  if (!o.commId2.empty()) return "two-leg orders are not taken";
  return {};
}

std::string StateMessage(int state) {
  return state == kIStateWaiting    ? "Waiting"
         : state == kIStateExecuted ? "Executed"
         : state == kIStateCancelled ? "Cancelled"
                                     : "";
}

// One conditional order as "efIQuery.aspx" lists it; the order it became gives the matched
// contracts and the average price.
void WriteListRow(pugi::xml_node row, const CBrokerFutIOrder& o, const CBrokerOrder* placed) {
  const bool waiting = o.state == kIStateWaiting;
  const char* const texts[][2] = {{"Date", o.date.c_str()},
                                  {"AID", o.account.c_str()},
                                  {"IOID", o.ioid.c_str()},
                                  {"FromDate", o.date.c_str()},
                                  {"EndDate", o.date.c_str()},
                                  {"ProductType", o.productType.c_str()},
                                  {"CommID", o.commId.c_str()},
                                  {"CommName", o.commId.c_str()},
                                  {"BS", o.side.c_str()},
                                  {"PriceType", o.priceType.c_str()},
                                  {"Price", o.price.c_str()},
                                  {"Cond", o.cond.c_str()},
                                  {"Offset", o.offset.c_str()},
                                  {"Qoriginal", o.quantity.c_str()},
                                  {"Qcurrent", o.quantity.c_str()},
                                  {"CreateTime", o.createTime.c_str()},
                                  {"UpdateTime", o.updateTime.c_str()},
                                  {"TTime", o.tTime.c_str()},
                                  {"ComparePrice", o.comparePrice.c_str()},
                                  {"CompareQty", o.compareQty.c_str()},
                                  {"TQty", o.tQty.c_str()},
                                  {"TSec", o.tSec.c_str()},
                                  {"Exch", o.exch.c_str()},
                                  {"Source", "API"},
                                  {"Code", "0"}};
  for (const auto& [name, value] : texts) SetAttr(row, name, value);
  SetAttr(row, "UpdateDate", o.updateTime.substr(0, 8));
  SetAttr(row, "State", std::to_string(o.state));
  SetAttr(row, "StateMsg", StateMessage(o.state));
  SetAttr(row, "ReachType", o.reachFlag == "1" ? "10" : "0");
  SetAttr(row, "Qmatched", placed ? std::to_string(placed->qMatched) : "0");
  SetAttr(row, "Qcancel", o.state == kIStateCancelled ? o.quantity : "0");
  SetAttr(row, "AvgPrice", placed && placed->qMatched > 0 ? AveragePrice(*placed) : "0");
  SetAttr(row, "CanCancel", waiting ? "Y" : "N");
  SetAttr(row, "CanExecute", waiting ? "Y" : "N");
  SetAttr(row, "CanSuspend", "N");
  SetAttr(row, "IsPreOrder", "N");
  if (!placed) return;
  pugi::xml_node sub = row.append_child("Detail").append_child("Subrow");
  SetAttr(sub, "Action", std::to_string(kIStateExecuted));
  SetAttr(sub, "CreateTime", o.updateTime);
  SetAttr(sub, "Qcurrent", std::to_string(placed->qCurrent));
  SetAttr(sub, "Qcancel", "0");
  SetAttr(sub, "QtyMatch", std::to_string(placed->qMatched));
  SetAttr(sub, "PriceMatch", placed->qMatched > 0 ? AveragePrice(*placed) : "0");
  SetAttr(sub, "OrderNo", placed->orderNo);
  SetAttr(sub, "OID", placed->oid);
}

}  // namespace futcond

std::string CBrokerFutIOrders::Set(CBrokerFutIOrder order, CBrokerFutIOrder* set) {
  const std::string refused = futcond::RefusalOf(order);
  if (!refused.empty()) return refused;
  if (order.account.empty()) return "no account";
  CBrokerTxn txn(m_store);
  const int64_t number = txn.Ok() ? m_store.NextNumber("fut_iorder") : 0;
  if (number <= 0) return futcond::kNotSaved;
  char text[32];
  std::snprintf(text, sizeof text, "F%04lld", static_cast<long long>(number));
  order.ioid = text;
  order.createTime = order.updateTime = BrokerNowStamp();
  order.date = order.createTime.substr(0, 8);
  order.state = kIStateWaiting;
  CBrokerSql add(m_store, ("INSERT INTO fut_iorders(" + std::string(futcond::kColumns) +
                           ") VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?)")
                              .c_str());
  int column = 0;
  for (std::string* value : futcond::TextsOf(order)) add.Bind(++column, *value);
  add.Bind(column + 1, static_cast<int64_t>(order.state))
      .Bind(column + 2, order.createTime)
      .Bind(column + 3, order.updateTime)
      .Bind(column + 4, order.orderNo);
  if (!add.Run() || !txn.Commit()) return futcond::kNotSaved;
  if (set) *set = order;
  return {};
}

std::string CBrokerFutIOrders::Execute(const std::string& account, const std::string& ioid,
                                       CBrokerBook& book, CBrokerFutIOrder* executed) {
  CBrokerTxn txn(m_store);
  if (!txn.Ok()) return futcond::kNotSaved;
  std::vector<CBrokerFutIOrder> found = futcond::Select(m_store, account, &ioid);
  if (found.empty()) return "no such conditional order";
  CBrokerFutIOrder& o = found.front();
  if (o.state != kIStateWaiting) return "conditional order closed";
  CBrokerOrderRequest request;
  request.account = o.account;
  request.tradeType = o.productType;
  request.orderType = o.offset;
  request.side = o.side;
  request.stockId = o.commId;
  request.quantity = o.quantity;
  request.priceType = o.priceType;
  request.price = o.price;
  request.cond = o.cond;
  CBrokerOrder placed;
  const std::string refused = PlaceFutOptOrder(book, request, o.commId2, &placed);
  if (!refused.empty()) return refused;
  o.state = kIStateExecuted;
  o.orderNo = placed.orderNo;
  o.updateTime = BrokerNowStamp();
  // The order and the conditional order it came from are kept together or not at all.
  if (!futcond::SaveState(m_store, o) || !txn.Commit()) return futcond::kNotSaved;
  if (executed) *executed = o;
  return {};
}

std::string CBrokerFutIOrders::Cancel(const std::string& account, const std::string& ioid,
                                      CBrokerFutIOrder* cancelled) {
  CBrokerTxn txn(m_store);
  if (!txn.Ok()) return futcond::kNotSaved;
  std::vector<CBrokerFutIOrder> found = futcond::Select(m_store, account, &ioid);
  if (found.empty()) return "no such conditional order";
  CBrokerFutIOrder& o = found.front();
  if (o.state != kIStateWaiting) return "conditional order closed";
  o.state = kIStateCancelled;
  o.updateTime = BrokerNowStamp();
  if (!futcond::SaveState(m_store, o) || !txn.Commit()) return futcond::kNotSaved;
  if (cancelled) *cancelled = o;
  return {};
}

std::vector<CBrokerFutIOrder> CBrokerFutIOrders::List(const std::string& account) const {
  CBrokerTxn txn(m_store);
  return futcond::Select(m_store, account, nullptr);
}

bool CBrokerFutIOrders::Find(const std::string& account, const std::string& ioid,
                             CBrokerFutIOrder* order) const {
  CBrokerTxn txn(m_store);
  const std::vector<CBrokerFutIOrder> found = futcond::Select(m_store, account, &ioid);
  if (found.empty()) return false;
  if (order) *order = found.front();
  return true;
}

bool IsFutCondBrokerPage(const std::string& page) {
  return page == "efIOrderSet.aspx" || page == "efIQuery.aspx";
}

void WriteFutCondActionRow(pugi::xml_node row, const CBrokerFutIOrder& order) {
  SetAttr(row, "IOID", order.ioid);
  SetAttr(row, "Date", order.date);
  SetAttr(row, "Mode", "1");
}

namespace {

// The date the caller names must be the conditional order's own (an empty one names none).
std::string Checked(CBrokerFutCond futures, const std::string& account, const std::string& date,
                    const std::string& ioid) {
  CBrokerFutIOrder found;
  if (!futures.orders.Find(account, ioid, &found)) return "no such conditional order";
  if (!date.empty() && date != found.date) return "no such conditional order on that date";
  return {};
}

}  // namespace

std::string ExecuteFutCond(CBrokerFutCond futures, const std::string& account,
                           const std::string& date, const std::string& ioid,
                           CBrokerFutIOrder* done) {
  std::string refused = Checked(futures, account, date, ioid);
  return refused.empty() ? futures.orders.Execute(account, ioid, futures.book, done) : refused;
}

std::string CancelFutCond(CBrokerFutCond futures, const std::string& account,
                          const std::string& date, const std::string& ioid,
                          CBrokerFutIOrder* done) {
  std::string refused = Checked(futures, account, date, ioid);
  return refused.empty() ? futures.orders.Cancel(account, ioid, done) : refused;
}

void AnswerFutCondPage(const std::string& page, const CBrokerForm& form,
                       const std::vector<std::string>& accounts, CBrokerFutCond futures,
                       pugi::xml_node result, pugi::xml_node data) {
  if (page == "efIOrderSet.aspx") {
    CBrokerFutIOrder set;
    const std::string refused =
        futures.orders.Set(futcond::OrderOfForm(form, accounts.front()), &set);
    if (!refused.empty()) {
      result.remove_child(data);
      pugi::xml_node error = result.append_child("Error");
      SetAttr(error, "Code", "E501");
      SetAttr(error, "Msg", refused);
      return;
    }
    WriteFutCondActionRow(data.append_child("Row"), set);
  } else if (page == "efIQuery.aspx") {
    for (const std::string& owner : accounts) {
      for (const CBrokerFutIOrder& o : futures.orders.List(owner)) {
        CBrokerOrder placed;
        const bool hasOrder = !o.orderNo.empty() && futures.book.Find(owner, o.orderNo, &placed);
        futcond::WriteListRow(data.append_child("Row"), o, hasOrder ? &placed : nullptr);
      }
    }
  }
}

}  // namespace tsbroker
