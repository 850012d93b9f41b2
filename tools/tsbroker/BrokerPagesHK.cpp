#include "BrokerPagesHK.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "BrokerBook.h"
#include "BrokerCipher.h"
#include "BrokerForm.h"
#include "BrokerSecrets.h"

namespace tsbroker {

namespace hkpages {

// Every Hong Kong account starts the day with this much cash at its bank.
constexpr double kOpeningCash = 1000000.0;

std::string Text(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + out.str();
}

pugi::xml_node Root(pugi::xml_document& doc) {
  pugi::xml_node result = doc.append_child("Result");
  result.append_attribute("ServerTime") = BrokerNowStamp().substr(0, 15).c_str();
  return result;
}

std::string Error(const std::string& code, const std::string& message) {
  pugi::xml_document doc;
  pugi::xml_node error = Root(doc).append_child("Error");
  error.append_attribute("Code") = code.c_str();
  error.append_attribute("Msg") = message.c_str();
  return Text(doc);
}

void Attr(pugi::xml_node node, const char* name, const std::string& value) {
  node.append_attribute(name) = value.c_str();
}

std::string Money(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string FieldOf(const std::vector<std::string>& fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

long Quantity(const std::string& text) {
  if (text.empty() || text.size() > 9 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  return std::atol(text.c_str());
}

bool IsBuy(const std::string& side) { return side == "B" || side == "MB" || side == "OB"; }

double MatchAmount(const CBrokerMatch& match) {
  return std::atof(match.price.c_str()) * static_cast<double>(match.quantity);
}

// Cash of the account after today's matches: bought costs, sold pays.
double CashOf(const CBrokerBook& book, const std::string& account) {
  double cash = kOpeningCash;
  for (const CBrokerOrder& order : book.Orders(account))
    for (const CBrokerMatch& match : order.matches)
      cash += IsBuy(order.side) ? -MatchAmount(match) : MatchAmount(match);
  return cash;
}

// The bank's cookie for an account: opaque to the client (no account number in the clear, so
// none reaches its logs) and only this broker can make or read it.
std::string CookieFor(const std::string& account, const CBrokerSecrets& secrets) {
  const std::string plain = account + "|" + MakeToken(account, "bank", secrets.tokenText);
  return Base64Encode(Rc4WithKeyText("bank" + secrets.tokenText, plain));
}

std::string AccountOfCookie(const std::string& cookie, const CBrokerSecrets& secrets) {
  std::string bytes;
  if (cookie.empty() || !Base64Decode(cookie, &bytes)) return {};
  const std::string plain = Rc4WithKeyText("bank" + secrets.tokenText, bytes);
  const std::size_t bar = plain.rfind('|');
  if (bar == std::string::npos || bar == 0) return {};
  const std::string account = plain.substr(0, bar);
  return CookieFor(account, secrets) == cookie ? account : std::string();
}

bool InRange(const std::string& date, const std::string& from, const std::string& to) {
  return (from.empty() || date >= from) && (to.empty() || date <= to);
}

void OrderConfirmRow(pugi::xml_node row, const CBrokerOrder& order) {
  Attr(row, "TDate", order.tdate);
  Attr(row, "OID", order.oid);
  Attr(row, "OrderNo", order.orderNo);
  Attr(row, "Type", "0");
  Attr(row, "Mode", "1");
}

void ChangeConfirmRow(pugi::xml_node row, const CBrokerOrder& order) {
  Attr(row, "TDate", order.tdate);
  Attr(row, "OID", order.oid);
  Attr(row, "ODID", "D" + order.oid + "-" + order.updateTime.substr(9));
  Attr(row, "OrderNo", order.orderNo);
  Attr(row, "Mode", "1");
}

CBrokerOrderRequest OrderOf(const std::string& account, const std::vector<std::string>& f,
                            std::size_t first) {
  // Trade type, order type, side letters, symbol, quantity, price type, price from `first` on.
  CBrokerOrderRequest request;
  request.account = account;
  request.tradeType = FieldOf(f, first);
  request.orderType = FieldOf(f, first + 1);
  request.side = FieldOf(f, first + 2);
  request.stockId = FieldOf(f, first + 3);
  request.quantity = FieldOf(f, first + 4);
  request.priceType = FieldOf(f, first + 5);
  request.price = FieldOf(f, first + 6);
  return request;
}

std::vector<std::string> FormFields(const CBrokerForm& form) {
  std::vector<std::string> fields;
  for (int i = 0; form.Has("p" + std::to_string(i)); ++i)
    fields.push_back(form.Get("p" + std::to_string(i)));
  return fields;
}

// A change of the single-order pages: p0 "0" cancels, "1" lowers the quantity to p9, "2" sets
// the price p14 (price type p15); p5 names the order.
std::string Change(const CBrokerForm& form, const std::string& account, CBrokerBook& book,
                   CBrokerOrder* changed) {
  const std::string kind = form.Get("p0");
  const std::string orderNo = form.Get("p5");
  if (kind == "0") return book.Cancel(account, orderNo, changed);
  if (kind == "1") {
    const long quantity = Quantity(form.Get("p9"));
    return quantity < 0 ? "bad quantity" : book.Reduce(account, orderNo, quantity, changed);
  }
  if (kind == "2")
    return form.Get("p14").empty()
               ? "no price"
               : book.ChangePrice(account, orderNo, form.Get("p14"), form.Get("p15"), "", changed);
  return "unknown change";
}

void MatchRow(pugi::xml_node row, const CBrokerOrder& order, const CBrokerMatch& match,
              bool history) {
  const std::string amount = Money(MatchAmount(match));
  Attr(row, "TDate", match.time.substr(0, 8));
  Attr(row, "TT", order.tradeType);
  Attr(row, "StockID", order.stockId);
  Attr(row, "BS", order.side);
  Attr(row, "OT", order.orderType);
  Attr(row, "Price", match.price);
  Attr(row, "Qmatched", std::to_string(match.quantity));
  Attr(row, "OrderNo", order.orderNo);
  Attr(row, "MatchTime", match.time.substr(9));
  Attr(row, "CreateTime", match.time);
  Attr(row, "Fee", "0");
  Attr(row, "OID", order.oid);
  Attr(row, "OMID", match.matchId);
  Attr(row, "Session", "1");
  Attr(row, "Currency", "HKD");
  Attr(row, "Source", "API");
  Attr(row, "PriceType", order.priceType);
  if (history) {
    for (const char* fee : {"tax_fee", "stamp_fee", "ccass_fee", "levy_fee", "mgm_fee",
                            "service_fee", "rate_fee", "ubid_fee"})
      Attr(row, fee, "0");
    Attr(row, "net_amt", amount);
    Attr(row, "paydate", order.tdate);
    Attr(row, "HostSendTime", match.time);
    return;
  }
  Attr(row, "CID", order.cid);
  Attr(row, "UBID", "");
  Attr(row, "AID", order.account);
  Attr(row, "StockName", order.stockId);
  Attr(row, "Mark", "");
  Attr(row, "Fund", "0");
  Attr(row, "Amt", amount);
  Attr(row, "OtherFee", "0");
  Attr(row, "NetAmt", amount);
  Attr(row, "PayDate", order.tdate);
  Attr(row, "ActType", "");
  Attr(row, "MultiCurrency", "N");
  Attr(row, "SettleCurrency", "HKD");
  Attr(row, "Market", "HK");
}

void HistoryOrderRow(pugi::xml_node row, const CBrokerOrder& order) {
  Attr(row, "TDate", order.tdate);
  Attr(row, "TT", order.tradeType);
  Attr(row, "StockID", order.stockId);
  Attr(row, "BS", order.side);
  Attr(row, "OT", order.orderType);
  Attr(row, "PriceType", order.priceType);
  Attr(row, "Price", order.price);
  Attr(row, "Qoriginal", std::to_string(order.qOriginal));
  Attr(row, "Qmatched", std::to_string(order.qMatched));
  Attr(row, "Qnext", std::to_string(order.qCurrent));
  Attr(row, "Qcurrent", std::to_string(order.qCurrent));
  Attr(row, "OrderNo", order.orderNo);
  Attr(row, "OID", order.oid);
  Attr(row, "Source", "API");
  Attr(row, "Session", "1");
  Attr(row, "Currency", "HKD");
  Attr(row, "IsPreOrder", "N");
  Attr(row, "CreateTime", order.createTime);
  Attr(row, "UpdateTime", order.updateTime);
  Attr(row, "ConfirmTime", order.createTime);
  Attr(row, "State", std::to_string(order.state));
  Attr(row, "Closed", order.Closed() ? "Y" : "N");
  Attr(row, "Code", "0");
  Attr(row, "CodeMsg", "");
  Attr(row, "StateMsg", order.Closed() ? "Closed" : "Working");
}

// The balances of the accounts and the bank texts of the first.
void BalanceRows(pugi::xml_node result, const std::vector<std::string>& accounts,
                 const CBrokerBook& book) {
  pugi::xml_node data = result.append_child("Data");
  const std::string today = BrokerToday();
  for (const std::string& account : accounts) {
    const std::string cash = Money(CashOf(book, account));
    pugi::xml_node row = data.append_child("Row");
    Attr(row, "AID", account);
    Attr(row, "Currency", "HKD");
    Attr(row, "Balance", cash);
    Attr(row, "BuyingPower", cash);
    Attr(row, "TDate", today);
    Attr(row, "Type", "0");
    Attr(row, "Market", "HK");
    Attr(row, "BankAccount", "888-" + account);
    Attr(row, "BankID", "024");
    Attr(row, "BrokerID", "LB01");
    Attr(row, "WithdrawAmount", cash);
    Attr(row, "T1", cash);
    Attr(row, "T2", cash);
    Attr(row, "ConfirmDate", today);
    Attr(row, "ConfirmTime", BrokerNowStamp().substr(9, 6));
  }
  pugi::xml_node bank = result.append_child("Account").append_child("Row");
  Attr(bank, "BrokerBankID", "024");
  Attr(bank, "BrokerBankName", "Loopback Bank");
  Attr(bank, "BrokerBankAcc", "024-000001");
  Attr(bank, "InvestBankID", "024");
  Attr(bank, "InvestBankName", "Loopback Bank");
  Attr(bank, "InvestBankAcc", accounts.empty() ? std::string() : "888-" + accounts.front());
  Attr(bank, "BankUrl", "http://127.0.0.1/bank");
}

}  // namespace hkpages

bool IsHKBrokerPage(const std::string& page) {
  static const std::set<std::string> pages = {"eHKOrder.aspx",
                                              "eHKModifyOrder.aspx",
                                              "eHKCancelPreDelete.aspx",
                                              "eHKMultiOrder.aspx",
                                              "eHKMultiCancelOrder.aspx",
                                              "eHKMatch.aspx",
                                              "eHKHisMatch.aspx",
                                              "eHKQueryHisOrder.aspx",
                                              "eHKPayMoney.aspx",
                                              "eHKQueryHisWithdraw.aspx",
                                              "eHKBankID.aspx",
                                              "eHKBankBalance.aspx"};
  return pages.count(page) > 0;
}

bool IsHKCookiePage(const std::string& page) { return page == "eHKBankBalance2.aspx"; }

std::string AnswerHKBrokerPage(const std::string& page, const CBrokerForm& form,
                               const std::vector<std::string>& accounts, CBrokerBook& book,
                               const CBrokerSecrets& secrets) {
  using namespace hkpages;
  if (accounts.empty()) return Error("E101", "login required");
  const std::string& account = accounts.front();
  pugi::xml_document doc;
  pugi::xml_node result = Root(doc);

  if (page == "eHKBankBalance.aspx") {
    // The bank answers later: the row hands out the cookie to post the follow-up with.
    Attr(result.append_child("Data").append_child("Row"), "Cookie", CookieFor(account, secrets));
    return Text(doc);
  }
  pugi::xml_node data = result.append_child("Data");
  if (page == "eHKOrder.aspx") {
    CBrokerOrder placed;
    const std::string refused = book.Place(OrderOf(account, FormFields(form), 1), &placed);
    if (!refused.empty()) return Error("E201", refused);
    OrderConfirmRow(data.append_child("Row"), placed);
  } else if (page == "eHKModifyOrder.aspx" || page == "eHKCancelPreDelete.aspx") {
    CBrokerOrder changed;
    std::string refused;
    if (page == "eHKCancelPreDelete.aspx")
      refused = book.Cancel(account, form.Get("p5"), &changed);
    else
      refused = Change(form, account, book, &changed);
    if (!refused.empty()) return Error("E202", refused);
    pugi::xml_node row = data.append_child("Row");
    if (page == "eHKModifyOrder.aspx") {
      ChangeConfirmRow(row, changed);
    } else {
      Attr(row, "TDate", changed.tdate);
      Attr(row, "OID", changed.oid);
      Attr(row, "OrderNo", changed.orderNo);
      Attr(row, "Mode", "1");
    }
  } else if (page == "eHKMultiOrder.aspx" || page == "eHKMultiCancelOrder.aspx") {
    const bool cancel = page == "eHKMultiCancelOrder.aspx";
    const long count = Quantity(form.Get("p0"));
    if (count < 0 || count > 500) return Error("E106", "bad record count");
    for (long i = 1; i <= count; ++i) {
      // Each record: account first, then the fields of its order or of its cancellation.
      const std::vector<std::string> f = SplitText(form.Get("p" + std::to_string(i)), '|');
      const std::string owner = FieldOf(f, 0);
      CBrokerOrder order;
      std::string refused;
      if (std::find(accounts.begin(), accounts.end(), owner) == accounts.end())
        refused = "account not in this login";
      else if (cancel)
        refused = book.Cancel(owner, FieldOf(f, 5), &order);
      else
        refused = book.Place(OrderOf(owner, f, 2), &order);
      pugi::xml_node row = data.append_child("Row");
      if (!refused.empty()) {
        Attr(row, "ErrCode", "E201");
        Attr(row, "ErrMsg", refused);
      } else if (cancel) {
        ChangeConfirmRow(row, order);
      } else {
        OrderConfirmRow(row, order);
      }
    }
  } else if (page == "eHKMatch.aspx" || page == "eHKHisMatch.aspx") {
    const bool history = page == "eHKHisMatch.aspx";
    for (const std::string& one : history ? std::vector<std::string>{account} : accounts)
      for (const CBrokerOrder& order : book.Orders(one))
        for (const CBrokerMatch& match : order.matches)
          if (!history || InRange(match.time.substr(0, 8), form.Get("p1"), form.Get("p2")))
            MatchRow(data.append_child("Row"), order, match, history);
  } else if (page == "eHKQueryHisOrder.aspx") {
    for (const CBrokerOrder& order : book.Orders(account))
      if (InRange(order.tdate, form.Get("p1"), form.Get("p2")))
        HistoryOrderRow(data.append_child("Row"), order);
  } else if (page == "eHKPayMoney.aspx") {
    double net = 0;
    for (const CBrokerOrder& order : book.Orders(account))
      for (const CBrokerMatch& match : order.matches)
        net += IsBuy(order.side) ? -MatchAmount(match) : MatchAmount(match);
    pugi::xml_node row = data.append_child("Row");
    Attr(row, "TDate", BrokerToday());
    Attr(row, "NetPay", Money(net));
    Attr(row, "Currency", "HKD");
  } else if (page == "eHKBankID.aspx") {
    pugi::xml_node row = data.append_child("Row");
    Attr(row, "BrokerBankID", "024");
    Attr(row, "BrokerBankName", "Loopback Bank");
    Attr(row, "BrokerBankAcc", "024-000001");
    Attr(row, "InvestBankID", "024");
    Attr(row, "InvestBankName", "Loopback Bank");
    Attr(row, "InvestBankAcc", "888-" + account);
  }
  // eHKQueryHisWithdraw.aspx: no withdrawals were ever made here, the list is empty.
  return Text(doc);
}

std::string AnswerHKCookiePage(const CBrokerForm& form, CBrokerBook& book,
                               const CBrokerSecrets& secrets) {
  using namespace hkpages;
  const std::string account = AccountOfCookie(form.Get("p1"), secrets);
  if (form.Get("p0") != "0" || account.empty()) return Error("E107", "unknown cookie");
  pugi::xml_document doc;
  BalanceRows(Root(doc), {account}, book);
  return Text(doc);
}

}  // namespace tsbroker
