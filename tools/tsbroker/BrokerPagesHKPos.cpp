/*
 * Fills the Data element of the Hong Kong order, position, transaction and withdrawal pages. The
 * query pages recompute their rows from the book on each call and leave it unchanged, while
 * withdrawal applications live in a table of the store that CBrokerWithdrawals works on inside
 * transactions. A request to apply or cancel passes the signature test, then the one-account test,
 * then Apply or Cancel. These two return a refusal as text, empty for success, and the page turns
 * such a text into an Error element in place of Data.
 */
#include "BrokerPagesHKPos.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "BrokerForm.h"
#include "BrokerStore.h"
#include "BrokerXml.h"

namespace tsbroker {

// Named rather than anonymous: the folder is built in unity batches with the server's helpers.
namespace hkpospages {

// Orders come out account by account, in the sequence of the list. An account named twice brings
// its orders twice, and the positions would then count its fills double.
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
  // The scan by hand admits digits and one point only, so signs, blanks and exponents, which atof
  // would take, are refused. "1500" and "0.5" pass; ".5", "5.", "1.234" and "0.00" do not.
  std::size_t i = 0, digits = 0, decimals = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++decimals;
    if (decimals == 0) return false;
  }
  // The whole text must have been used up. Twelve digits and two decimals stay within the fifteen
  // significant digits a double can hold.
  return i == text.size() && digits > 0 && digits <= 12 && decimals <= 2 &&
         std::atof(text.c_str()) > 0;
}

// An answer carries either Data or Error, so the Data element goes first. Its node is destroyed
// here and the caller's handle must not be used again, which is why the callers return at once.
void Refuse(pugi::xml_node result, pugi::xml_node data, const std::string& code,
            const std::string& message) {
  result.remove_child(data);
  pugi::xml_node error = result.append_child("Error");
  SetAttr(error, "Code", code);
  SetAttr(error, "Msg", message);
}

// The signature block the connector sends with the money pages; it is not verified here.
bool HasSignature(const CBrokerForm& form) { return !form.Get("ca0").empty(); }

// The short row that applying and cancelling both answer with; Code 0 stands for success, since a
// refusal goes through Refuse instead.
void WriteApplicationRow(pugi::xml_node row, const CBrokerWithdrawal& w) {
  SetAttr(row, "OID", w.oid);
  SetAttr(row, "Amount", w.amount);
  SetAttr(row, "Code", "0");
}

}  // namespace hkpospages

// Writes the fields taken from the stored application, after which a page can add its own. It lies
// outside hkpospages, so other code of tsbroker can call it without that name. Status is 9 for a
// cancelled application and 0 for an open one.
void WriteWithdrawalHead(pugi::xml_node row, const CBrokerWithdrawal& w) {
  SetAttr(row, "AID", w.account);
  SetAttr(row, "OID", w.oid);
  SetAttr(row, "FuncID", "W");
  SetAttr(row, "TDate", w.tdate);
  SetAttr(row, "TTime", w.ttime);
  SetAttr(row, "Currency", w.currency);
  SetAttr(row, "Amount", w.amount);
  SetAttr(row, "Status", w.cancelled ? "9" : "0");
}

namespace hkpospages {

// Reads the applications of one account in seq order, or just the one named when oid is not null.
// The table name is joined into the statement because a placeholder can stand for a value but not
// for a table.
std::vector<CBrokerWithdrawal> SelectWithdrawals(CBrokerStore& store, const std::string& table,
                                                 const std::string& account,
                                                 const std::string* oid) {
  std::vector<CBrokerWithdrawal> list;
  CBrokerSql read(store, ("SELECT account, oid, currency, amount, bank_account, tdate, ttime, "
                          "cancelled FROM " + table + " WHERE account=?" +
                          (oid ? " AND oid=?" : "") + " ORDER BY seq")
                             .c_str());
  read.Bind(1, account);
  // This test has to match the one that adds the second placeholder to the statement, or the
  // number of bound values and placeholders would differ.
  if (oid) read.Bind(2, *oid);
  while (read.Row()) {
    // Columns are read by position from 0 in the sequence of the SELECT list, while Bind counts
    // from 1. A column added in the middle of the list shifts all the numbers after it.
    CBrokerWithdrawal w;
    w.account = read.Text(0);
    w.oid = read.Text(1);
    w.currency = read.Text(2);
    w.amount = read.Text(3);
    w.bankAccount = read.Text(4);
    w.tdate = read.Text(5);
    w.ttime = read.Text(6);
    w.cancelled = read.Int(7) != 0;
    list.push_back(w);
  }
  return list;
}

constexpr const char* kNotSaved = "the applications could not be saved";
// The book settles in Hong Kong dollars (as its position detail page): the settlement figures
// are the trading ones.
constexpr double kHKSettleRate = 1;

}  // namespace hkpospages

// Returns an empty text on success and the reason otherwise. Amount and currency are checked
// before the transaction opens, so bad input takes no application number.
std::string CBrokerWithdrawals::Apply(const std::string& account, const std::string& currency,
                                      const std::string& amount, const std::string& bankAccount,
                                      CBrokerWithdrawal* applied) {
  if (!hkpospages::IsAmount(amount)) return "bad amount";
  // Checks the form alone: "HKD" passes, "hkd" and "HK" do not, and any other three capitals are
  // accepted as well.
  if (currency.size() != 3 ||
      !std::all_of(currency.begin(), currency.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
    return "bad currency";
  const std::string now = BrokerNowStamp();
  CBrokerTxn txn(m_store);
  // A transaction that did not open is given the number 0, so the one test below covers that case
  // and a failed numbering alike.
  const int64_t number = txn.Ok() ? m_store.NextNumber("withdrawal") : 0;
  if (number <= 0) return hkpospages::kNotSaved;
  char oid[32];
  // Four digits are a minimum, not a limit: 7 becomes W0007 and 12345 becomes W12345. The buffer
  // has room for the longest 64-bit number.
  std::snprintf(oid, sizeof oid, "W%04lld", static_cast<long long>(number));
  CBrokerWithdrawal w;
  w.account = account;
  w.oid = oid;
  w.currency = currency;
  w.amount = amount;
  w.bankAccount = bankAccount;
  // The stamp holds the day in its first eight characters, one separator, and then the six digits
  // of the clock, hence the jump to index 9.
  w.tdate = now.substr(0, 8);
  w.ttime = now.substr(9, 6);
  // Seven values are bound and the eighth, cancelled, is a literal 0, so an application starts out
  // open. The bind numbers follow the column list.
  CBrokerSql add(m_store, ("INSERT INTO " + m_table +
                           "(account, oid, currency, amount, bank_account, tdate, ttime, "
                           "cancelled) VALUES(?, ?, ?, ?, ?, ?, ?, 0)")
                              .c_str());
  add.Bind(1, w.account)
      .Bind(2, w.oid)
      .Bind(3, w.currency)
      .Bind(4, w.amount)
      .Bind(5, w.bankAccount)
      .Bind(6, w.tdate)
      .Bind(7, w.ttime);
  // Commit is reached only when the insert ran. The caller's copy is filled after that, so it
  // never shows an application that was not saved.
  if (!add.Run() || !txn.Commit()) return hkpospages::kNotSaved;
  if (applied) *applied = w;
  return "";
}

// Look-up and update share one transaction. The look-up asks for account and oid together, so an
// oid of another account is answered like one that does not exist, and a second cancellation is
// refused rather than repeated.
std::string CBrokerWithdrawals::Cancel(const std::string& account, const std::string& oid,
                                       CBrokerWithdrawal* cancelled) {
  CBrokerTxn txn(m_store);
  if (!txn.Ok()) return hkpospages::kNotSaved;
  std::vector<CBrokerWithdrawal> found = hkpospages::SelectWithdrawals(m_store, m_table, account, &oid);
  if (found.empty()) return "no such application";
  CBrokerWithdrawal& w = found.front();
  if (w.cancelled) return "already cancelled";
  // Set on the copy in memory too, so that the application handed back shows its new state without
  // being read again.
  w.cancelled = true;
  // The oid is enough here, since the look-up has already tied it to the account.
  CBrokerSql save(m_store, ("UPDATE " + m_table + " SET cancelled=1 WHERE oid=?").c_str());
  if (!save.Bind(1, w.oid).Run() || !txn.Commit()) return hkpospages::kNotSaved;
  if (cancelled) *cancelled = w;
  return "";
}

// The null oid asks for all applications of the account, cancelled ones included. Nothing is
// written, so no Commit follows the read.
std::vector<CBrokerWithdrawal> CBrokerWithdrawals::List(const std::string& account) const {
  CBrokerTxn txn(m_store);
  return hkpospages::SelectWithdrawals(m_store, m_table, account, nullptr);
}

// One row per order, with or without fills and closed or not. CanCancel and CanModify are Y or N
// on this page, unlike the 1 and 0 of the order history, and both turn to N as soon as the order
// is closed.
void AnswerHKQueryAll(const CBrokerBook& hkBook, const std::vector<std::string>& accounts,
                      pugi::xml_node data) {
  for (const CBrokerOrder& order : hkpospages::OrdersOf(hkBook, accounts)) {
    pugi::xml_node row = data.append_child("Row");
    SetAttr(row, "AID", order.account);
    SetAttr(row, "TDate", order.tdate);
    SetAttr(row, "TT", order.tradeType);
    SetAttr(row, "StockID", order.stockId);
    SetAttr(row, "StockName", order.stockId);
    SetAttr(row, "Market", "HK");
    SetAttr(row, "Currency", "HKD");
    SetAttr(row, "BS", order.side);
    SetAttr(row, "OT", order.orderType);
    SetAttr(row, "PriceType", order.priceType);
    SetAttr(row, "Price", order.price);
    SetAttr(row, "Qoriginal", std::to_string(order.qOriginal));
    SetAttr(row, "Qcurrent", std::to_string(order.qCurrent));
    SetAttr(row, "Qnext", std::to_string(order.qCurrent));
    SetAttr(row, "Qmatched", std::to_string(order.qMatched));
    SetAttr(row, "OrderNo", order.orderNo);
    SetAttr(row, "OID", order.oid);
    SetAttr(row, "Source", "API");
    SetAttr(row, "Code", "0");
    SetAttr(row, "CodeMsg", "");
    SetAttr(row, "AvgPrice", AveragePrice(order));
    SetAttr(row, "Fee", "0");
    SetAttr(row, "IsPreOrder", "N");
    SetAttr(row, "MultiCurrency", "N");
    SetAttr(row, "CanCancel", order.Closed() ? "N" : "Y");
    SetAttr(row, "CanModify", order.Closed() ? "N" : "Y");
    SetAttr(row, "Closed", order.Closed() ? "Y" : "N");
    SetAttr(row, "CreateTime", order.createTime);
    SetAttr(row, "UpdateTime", order.updateTime);
    SetAttr(row, "ConfirmTime", order.createTime);
    SetAttr(row, "State", std::to_string(order.state));
    SetAttr(row, "StateMsg", StateMessage(order.state));
  }
}

// Works in two steps: the fills are first gathered into one entry per account, trade type and
// stock, then each entry becomes a row. The entries sit in a vector searched from the front, so
// rows appear in the sequence in which their first fills were met.
void AnswerHKRtPosition(const CBrokerBook& hkBook, const std::vector<std::string>& accounts,
                        pugi::xml_node data) {
  struct Held {
    std::string account, tradeType, stockId;
    long bought = 0, sold = 0;
    double cost = 0;
    std::string lastPrice, lastDate;
  };
  std::vector<Held> held;
  for (const CBrokerOrder& order : hkpospages::OrdersOf(hkBook, accounts)) {
    for (const CBrokerMatch& match : order.matches) {
      auto it = std::find_if(held.begin(), held.end(), [&](const Held& h) {
        return h.account == order.account && h.tradeType == order.tradeType &&
               h.stockId == order.stockId;
      });
      // The braces name only the three key fields; the sums start from their defaults of zero. An
      // insertion may move the vector's storage, so the iterator has to be taken anew from its
      // result.
      if (it == held.end())
        it = held.insert(held.end(), {order.account, order.tradeType, order.stockId});
      // An empty lastDate sorts before any time, so the first fill always sets the price. After
      // that a later time wins, and on equal times the fill met last. Buys and sells both count as
      // the last price.
      if (match.time >= it->lastDate) {
        it->lastDate = match.time;
        it->lastPrice = match.price;
      }
      // Only buys add to the cost, so cost divided by bought stays the average buy price however
      // much was sold.
      if (IsBuySide(order.side)) {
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
    SetAttr(row, "AID", h.account);
    SetAttr(row, "TT", h.tradeType);
    SetAttr(row, "StockID", h.stockId);
    SetAttr(row, "StockName", h.stockId);
    SetAttr(row, "Market", "HK");
    SetAttr(row, "Currency", "HKD");
    SetAttr(row, "QtyInfo1", "0");
    SetAttr(row, "QtyInfo2", "0");
    SetAttr(row, "QtyInfo3", std::to_string(h.bought));
    SetAttr(row, "QtyInfo4", std::to_string(h.bought));
    SetAttr(row, "QtyInfo5", std::to_string(h.sold));
    SetAttr(row, "QtyReal", net);
    SetAttr(row, "QtySellable", net);
    SetAttr(row, "QtySold", std::to_string(h.sold));
    // The values at the last match; the cost is what the shares still held cost on average.
    const long netQty = h.bought - h.sold;
    const double close = std::atof(h.lastPrice.c_str());
    // Bought 400 for 4600, sold 100, last price 12: the 300 left cost 3450 and are worth 3600, a
    // gain of 150 or 4.35 percent. An entry with sells alone has no average, so its cost and rate
    // are 0 and its net quantity is negative.
    const double heldCost = h.bought > 0 ? h.cost / static_cast<double>(h.bought) * netQty : 0;
    const double value = close * static_cast<double>(netQty);
    const double gain = value - heldCost;
    const double rate = heldCost != 0 ? gain / heldCost * 100 : 0;
    SetAttr(row, "Cost", Decimal2(heldCost));
    SetAttr(row, "ActType", "1");
    SetAttr(row, "ActTypeName", "Cash");
    SetAttr(row, "CloseDate", h.lastDate.substr(0, 8));
    SetAttr(row, "ClosePrice", h.lastPrice);
    SetAttr(row, "QtyLast", "0");
    SetAttr(row, "StopQty", "0");
    SetAttr(row, "Rate", Decimal2(hkpospages::kHKSettleRate));
    SetAttr(row, "Value", Decimal2(value));
    SetAttr(row, "Gain", Decimal2(gain));
    SetAttr(row, "GainRate", Decimal2(rate));
    SetAttr(row, "Value_ntd", Decimal2(value * hkpospages::kHKSettleRate));
    SetAttr(row, "Cost_ntd", Decimal2(heldCost * hkpospages::kHKSettleRate));
    SetAttr(row, "Gain_ntd", Decimal2(gain * hkpospages::kHKSettleRate));
    SetAttr(row, "GainRate_ntd", Decimal2(rate));
    SetAttr(row, "BrokerNo", "HK01");
  }
}

// One row per fill, not per order, dated by the fill's own time; an order without fills leaves no
// trace here. A buy of 100 at 18.5 shows an Amount of 1850 and a Net of -1850, a sell 1850 in
// both.
void AnswerHKTrans(const CBrokerBook& hkBook, const std::vector<std::string>& accounts,
                   pugi::xml_node data) {
  for (const CBrokerOrder& order : hkpospages::OrdersOf(hkBook, accounts)) {
    for (const CBrokerMatch& match : order.matches) {
      const double amount = std::atof(match.price.c_str()) * match.quantity;
      pugi::xml_node row = data.append_child("Row");
      SetAttr(row, "AID", order.account);
      SetAttr(row, "ExchangeID", "SEHK");
      SetAttr(row, "TDate", match.time.substr(0, 8));
      SetAttr(row, "AccDate", match.time.substr(0, 8));
      SetAttr(row, "TT", order.tradeType);
      SetAttr(row, "StockID", order.stockId);
      SetAttr(row, "StockName", order.stockId);
      SetAttr(row, "BS", order.side);
      SetAttr(row, "Qty", std::to_string(match.quantity));
      SetAttr(row, "Price", match.price);
      SetAttr(row, "Amount", Decimal2(amount));
      SetAttr(row, "Currency", "HKD");
      SetAttr(row, "Fee", "0");
      SetAttr(row, "OtherFee", "0");
      // No fees here: what a buy pays out and a sell brings in.
      SetAttr(row, "Net", Decimal2(IsBuySide(order.side) ? -amount : amount));
      SetAttr(row, "Source", "API");
    }
  }
}

// Adds nothing, so the Data element handed in stays as it was.
void AnswerHKTrans2(pugi::xml_node) {}

// Rows follow the accounts as listed and, within an account, the sequence of List. Cancelled
// applications stay visible and are told apart by Status and StateMsg.
void AnswerHKQueryWithdraw(const CBrokerWithdrawals& withdrawals,
                           const std::vector<std::string>& accounts, pugi::xml_node data) {
  for (const std::string& account : accounts) {
    for (const CBrokerWithdrawal& w : withdrawals.List(account)) {
      pugi::xml_node row = data.append_child("Row");
      WriteWithdrawalHead(row, w);
      SetAttr(row, "StateMsg", w.cancelled ? "Cancelled" : "Applied");
      SetAttr(row, "Source", "API");
      SetAttr(row, "BankAccount", w.bankAccount);
    }
  }
}

// The checks run from the cheapest on, and nothing is stored until all have passed. Here p0 is the
// currency, p1 the amount and p2 the bank account. Code E301 means a missing signature; E401
// covers every other refusal, with the reason given by Apply as its message.
void AnswerHKWithdraw(CBrokerWithdrawals& withdrawals, const std::vector<std::string>& accounts,
                      const CBrokerForm& form, pugi::xml_node result, pugi::xml_node data) {
  if (!hkpospages::HasSignature(form))
    return hkpospages::Refuse(result, data, "E301", "signature missing");
  // The block of several accounts carries the last one's password: it authorises no money of
  // the first.
  if (accounts.size() != 1)
    return hkpospages::Refuse(result, data, "E401", "one account per withdrawal");
  CBrokerWithdrawal applied;
  // No bank account named: the one on file, as the balance page tells it.
  const std::string bank = form.Get("p2").empty() ? "888-" + accounts.front() : form.Get("p2");
  // front() is valid because the size test above turns away an empty list of accounts as well as a
  // longer one.
  const std::string refused =
      withdrawals.Apply(accounts.front(), form.Get("p0"), form.Get("p1"), bank, &applied);
  if (!refused.empty()) return hkpospages::Refuse(result, data, "E401", refused);
  hkpospages::WriteApplicationRow(data.append_child("Row"), applied);
}

// Follows the same path as an application, but p0 holds the oid of the application to cancel, and
// refusals after the signature test carry E402. On success the row repeats the oid and amount of
// the cancelled application.
void AnswerHKWithdrawCancel(CBrokerWithdrawals& withdrawals,
                            const std::vector<std::string>& accounts, const CBrokerForm& form,
                            pugi::xml_node result, pugi::xml_node data) {
  if (!hkpospages::HasSignature(form))
    return hkpospages::Refuse(result, data, "E301", "signature missing");
  if (accounts.size() != 1)
    return hkpospages::Refuse(result, data, "E402", "one account per withdrawal");
  CBrokerWithdrawal cancelled;
  const std::string refused = withdrawals.Cancel(accounts.front(), form.Get("p0"), &cancelled);
  if (!refused.empty()) return hkpospages::Refuse(result, data, "E402", refused);
  hkpospages::WriteApplicationRow(data.append_child("Row"), cancelled);
}

}  // namespace tsbroker
