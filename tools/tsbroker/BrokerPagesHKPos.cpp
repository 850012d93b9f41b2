#include "BrokerPagesHKPos.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "BrokerForm.h"

namespace tsbroker {

// Named rather than anonymous: the folder is built in unity batches with the server's helpers.
namespace hkpospages {

void Attr(pugi::xml_node node, const char* name, const std::string& value) {
  node.append_attribute(name) = value.c_str();
}

std::string Money(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

bool IsBuy(const std::string& side) { return side == "B" || side == "MB" || side == "OB"; }

std::string StateText(int state) {
  switch (state) {
    case kStateWorking:
      return "Working";
    case kStatePartMatched:
      return "Partly matched";
    case kStateCancelled:
      return "Cancelled";
    case kStateMatched:
      return "Matched";
  }
  return "";
}

std::string AverageOf(const CBrokerOrder& order) {
  if (order.qMatched == 0) return "0";
  double amount = 0;
  for (const CBrokerMatch& m : order.matches) amount += std::atof(m.price.c_str()) * m.quantity;
  return Money(amount / static_cast<double>(order.qMatched));
}

std::vector<CBrokerOrder> OrdersOf(const CBrokerBook& book,
                                   const std::vector<std::string>& accounts) {
  std::vector<CBrokerOrder> orders;
  for (const std::string& account : accounts) {
    const std::vector<CBrokerOrder> some = book.Orders(account);
    orders.insert(orders.end(), some.begin(), some.end());
  }
  return orders;
}

// A positive amount of at most two decimals.
bool IsAmount(const std::string& text) {
  std::size_t i = 0, digits = 0, decimals = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++decimals;
    if (decimals == 0) return false;
  }
  return i == text.size() && digits > 0 && digits <= 12 && decimals <= 2 &&
         std::atof(text.c_str()) > 0;
}

void Refuse(pugi::xml_node result, pugi::xml_node data, const std::string& code,
            const std::string& message) {
  result.remove_child(data);
  pugi::xml_node error = result.append_child("Error");
  Attr(error, "Code", code);
  Attr(error, "Msg", message);
}

// The signature block the connector sends with the money pages; it is not verified here.
bool HasSignature(const CBrokerForm& form) { return !form.Get("ca0").empty(); }

void WriteApplicationRow(pugi::xml_node row, const CBrokerWithdrawal& w) {
  Attr(row, "OID", w.oid);
  Attr(row, "Amount", w.amount);
  Attr(row, "Code", "0");
}

}  // namespace hkpospages

std::string CBrokerWithdrawals::Apply(const std::string& account, const std::string& currency,
                                      const std::string& amount, const std::string& bankAccount,
                                      CBrokerWithdrawal* applied) {
  if (!hkpospages::IsAmount(amount)) return "bad amount";
  if (currency.size() != 3 ||
      !std::all_of(currency.begin(), currency.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
    return "bad currency";
  const std::string now = BrokerNowStamp();
  std::lock_guard<std::mutex> guard(m_lock);
  char oid[16];
  std::snprintf(oid, sizeof oid, "W%04ld", m_next++);
  CBrokerWithdrawal w;
  w.account = account;
  w.oid = oid;
  w.currency = currency;
  w.amount = amount;
  w.bankAccount = bankAccount;
  w.tdate = now.substr(0, 8);
  w.ttime = now.substr(9, 6);
  m_accounts[account].push_back(w);
  if (applied) *applied = w;
  return "";
}

std::string CBrokerWithdrawals::Cancel(const std::string& account, const std::string& oid,
                                       CBrokerWithdrawal* cancelled) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_accounts.find(account);
  if (it == m_accounts.end()) return "no such application";
  for (CBrokerWithdrawal& w : it->second) {
    if (w.oid != oid) continue;
    if (w.cancelled) return "already cancelled";
    w.cancelled = true;
    if (cancelled) *cancelled = w;
    return "";
  }
  return "no such application";
}

std::vector<CBrokerWithdrawal> CBrokerWithdrawals::List(const std::string& account) const {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_accounts.find(account);
  return it == m_accounts.end() ? std::vector<CBrokerWithdrawal>() : it->second;
}

void AnswerHKQueryAll(const CBrokerBook& hkBook, const std::vector<std::string>& accounts,
                      pugi::xml_node data) {
  for (const CBrokerOrder& order : hkpospages::OrdersOf(hkBook, accounts)) {
    pugi::xml_node row = data.append_child("Row");
    hkpospages::Attr(row, "AID", order.account);
    hkpospages::Attr(row, "TDate", order.tdate);
    hkpospages::Attr(row, "TT", order.tradeType);
    hkpospages::Attr(row, "StockID", order.stockId);
    hkpospages::Attr(row, "StockName", order.stockId);
    hkpospages::Attr(row, "Market", "HK");
    hkpospages::Attr(row, "Currency", "HKD");
    hkpospages::Attr(row, "BS", order.side);
    hkpospages::Attr(row, "OT", order.orderType);
    hkpospages::Attr(row, "PriceType", order.priceType);
    hkpospages::Attr(row, "Price", order.price);
    hkpospages::Attr(row, "Qoriginal", std::to_string(order.qOriginal));
    hkpospages::Attr(row, "Qcurrent", std::to_string(order.qCurrent));
    hkpospages::Attr(row, "Qnext", std::to_string(order.qCurrent));
    hkpospages::Attr(row, "Qmatched", std::to_string(order.qMatched));
    hkpospages::Attr(row, "OrderNo", order.orderNo);
    hkpospages::Attr(row, "OID", order.oid);
    hkpospages::Attr(row, "Source", "API");
    hkpospages::Attr(row, "Code", "0");
    hkpospages::Attr(row, "CodeMsg", "");
    hkpospages::Attr(row, "AvgPrice", hkpospages::AverageOf(order));
    hkpospages::Attr(row, "Fee", "0");
    hkpospages::Attr(row, "IsPreOrder", "N");
    hkpospages::Attr(row, "MultiCurrency", "N");
    hkpospages::Attr(row, "CanCancel", order.Closed() ? "N" : "Y");
    hkpospages::Attr(row, "CanModify", order.Closed() ? "N" : "Y");
    hkpospages::Attr(row, "Closed", order.Closed() ? "Y" : "N");
    hkpospages::Attr(row, "CreateTime", order.createTime);
    hkpospages::Attr(row, "UpdateTime", order.updateTime);
    hkpospages::Attr(row, "ConfirmTime", order.createTime);
    hkpospages::Attr(row, "State", std::to_string(order.state));
    hkpospages::Attr(row, "StateMsg", hkpospages::StateText(order.state));
  }
}

void AnswerHKRtPosition(const CBrokerBook& hkBook, const std::vector<std::string>& accounts,
                        pugi::xml_node data) {
  struct Held {
    std::string account, tradeType, stockId;
    long bought = 0, sold = 0;
    double cost = 0;
  };
  std::vector<Held> held;
  for (const CBrokerOrder& order : hkpospages::OrdersOf(hkBook, accounts)) {
    for (const CBrokerMatch& match : order.matches) {
      auto it = std::find_if(held.begin(), held.end(), [&](const Held& h) {
        return h.account == order.account && h.tradeType == order.tradeType &&
               h.stockId == order.stockId;
      });
      if (it == held.end())
        it = held.insert(held.end(), {order.account, order.tradeType, order.stockId});
      if (hkpospages::IsBuy(order.side)) {
        it->bought += match.quantity;
        it->cost += std::atof(match.price.c_str()) * match.quantity;
      } else {
        it->sold += match.quantity;
      }
    }
  }
  // Nothing is held from before (QtyInfo1 0); QtyInfo3 and QtyInfo4 both carry the day's
  // bought quantity, which the two forms of the page add, and QtyInfo5 the day's sold.
  for (const Held& h : held) {
    const std::string net = std::to_string(h.bought - h.sold);
    pugi::xml_node row = data.append_child("Row");
    hkpospages::Attr(row, "AID", h.account);
    hkpospages::Attr(row, "TT", h.tradeType);
    hkpospages::Attr(row, "StockID", h.stockId);
    hkpospages::Attr(row, "StockName", h.stockId);
    hkpospages::Attr(row, "Market", "HK");
    hkpospages::Attr(row, "Currency", "HKD");
    hkpospages::Attr(row, "QtyInfo1", "0");
    hkpospages::Attr(row, "QtyInfo2", "0");
    hkpospages::Attr(row, "QtyInfo3", std::to_string(h.bought));
    hkpospages::Attr(row, "QtyInfo4", std::to_string(h.bought));
    hkpospages::Attr(row, "QtyInfo5", std::to_string(h.sold));
    hkpospages::Attr(row, "QtyReal", net);
    hkpospages::Attr(row, "QtySellable", net);
    hkpospages::Attr(row, "QtySold", std::to_string(h.sold));
    hkpospages::Attr(row, "Cost", hkpospages::Money(h.cost));
  }
}

void AnswerHKTrans(const CBrokerBook& hkBook, const std::vector<std::string>& accounts,
                   pugi::xml_node data) {
  for (const CBrokerOrder& order : hkpospages::OrdersOf(hkBook, accounts)) {
    for (const CBrokerMatch& match : order.matches) {
      const double amount = std::atof(match.price.c_str()) * match.quantity;
      pugi::xml_node row = data.append_child("Row");
      hkpospages::Attr(row, "AID", order.account);
      hkpospages::Attr(row, "ExchangeID", "SEHK");
      hkpospages::Attr(row, "TDate", match.time.substr(0, 8));
      hkpospages::Attr(row, "AccDate", match.time.substr(0, 8));
      hkpospages::Attr(row, "TT", order.tradeType);
      hkpospages::Attr(row, "StockID", order.stockId);
      hkpospages::Attr(row, "StockName", order.stockId);
      hkpospages::Attr(row, "BS", order.side);
      hkpospages::Attr(row, "Qty", std::to_string(match.quantity));
      hkpospages::Attr(row, "Price", match.price);
      hkpospages::Attr(row, "Amount", hkpospages::Money(amount));
      hkpospages::Attr(row, "Currency", "HKD");
      hkpospages::Attr(row, "Fee", "0");
      hkpospages::Attr(row, "OtherFee", "0");
      // No fees here: what a buy pays out and a sell brings in.
      hkpospages::Attr(row, "Net",
                       hkpospages::Money(hkpospages::IsBuy(order.side) ? -amount : amount));
      hkpospages::Attr(row, "Source", "API");
    }
  }
}

void AnswerHKTrans2(pugi::xml_node) {}

void AnswerHKQueryWithdraw(const CBrokerWithdrawals& withdrawals,
                           const std::vector<std::string>& accounts, pugi::xml_node data) {
  for (const std::string& account : accounts) {
    for (const CBrokerWithdrawal& w : withdrawals.List(account)) {
      pugi::xml_node row = data.append_child("Row");
      hkpospages::Attr(row, "AID", w.account);
      hkpospages::Attr(row, "OID", w.oid);
      hkpospages::Attr(row, "FuncID", "W");
      hkpospages::Attr(row, "TDate", w.tdate);
      hkpospages::Attr(row, "TTime", w.ttime);
      hkpospages::Attr(row, "Currency", w.currency);
      hkpospages::Attr(row, "Amount", w.amount);
      hkpospages::Attr(row, "Status", w.cancelled ? "9" : "0");
      hkpospages::Attr(row, "StateMsg", w.cancelled ? "Cancelled" : "Applied");
      hkpospages::Attr(row, "Source", "API");
      hkpospages::Attr(row, "BankAccount", w.bankAccount);
    }
  }
}

void AnswerHKWithdraw(CBrokerWithdrawals& withdrawals, const std::vector<std::string>& accounts,
                      const CBrokerForm& form, pugi::xml_node result, pugi::xml_node data) {
  if (!hkpospages::HasSignature(form))
    return hkpospages::Refuse(result, data, "E301", "signature missing");
  CBrokerWithdrawal applied;
  const std::string refused =
      withdrawals.Apply(accounts.front(), form.Get("p0"), form.Get("p1"), form.Get("p2"), &applied);
  if (!refused.empty()) return hkpospages::Refuse(result, data, "E401", refused);
  hkpospages::WriteApplicationRow(data.append_child("Row"), applied);
}

void AnswerHKWithdrawCancel(CBrokerWithdrawals& withdrawals,
                            const std::vector<std::string>& accounts, const CBrokerForm& form,
                            pugi::xml_node result, pugi::xml_node data) {
  if (!hkpospages::HasSignature(form))
    return hkpospages::Refuse(result, data, "E301", "signature missing");
  CBrokerWithdrawal cancelled;
  const std::string refused = withdrawals.Cancel(accounts.front(), form.Get("p0"), &cancelled);
  if (!refused.empty()) return hkpospages::Refuse(result, data, "E402", refused);
  hkpospages::WriteApplicationRow(data.append_child("Row"), cancelled);
}

}  // namespace tsbroker
