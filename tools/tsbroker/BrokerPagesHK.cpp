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
#include "BrokerPagesHKPos.h"
#include "BrokerPagesHKFunds.h"
#include "BrokerPagesHKMoney.h"
#include "BrokerPagesHKQuery.h"
#include "BrokerPagesHKBalance.h"
#include "BrokerPagesHKInfo.h"
#include "BrokerPagesHKHistory.h"
#include "BrokerXml.h"
#include "BrokerSecrets.h"

namespace tsbroker {

namespace hkpages {

// Every Hong Kong account starts the day with this much cash at its bank.
constexpr double kOpeningCash = 1000000.0;

double MatchAmount(const CBrokerMatch& match) {
  return std::atof(match.price.c_str()) * static_cast<double>(match.quantity);
}

// Cash of the account after today's matches: bought costs, sold pays.
double CashOf(const CBrokerBook& book, const std::string& account) {
  double cash = kOpeningCash;
  for (const CBrokerOrder& order : book.Orders(account))
    for (const CBrokerMatch& match : order.matches)
      cash += IsBuySide(order.side) ? -MatchAmount(match) : MatchAmount(match);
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
  SetAttr(row, "TDate", order.tdate);
  SetAttr(row, "OID", order.oid);
  SetAttr(row, "OrderNo", order.orderNo);
  SetAttr(row, "Type", "0");
  SetAttr(row, "Mode", "1");
}

void ChangeConfirmRow(pugi::xml_node row, const CBrokerOrder& order) {
  SetAttr(row, "TDate", order.tdate);
  SetAttr(row, "OID", order.oid);
  SetAttr(row, "ODID", "D" + order.oid + "-" + order.updateTime.substr(9));
  SetAttr(row, "OrderNo", order.orderNo);
  SetAttr(row, "Mode", "1");
}

CBrokerOrderRequest OrderOf(const std::string& account, const std::vector<std::string>& f,
                            std::size_t first) {
  // Trade type, order type, side letters, symbol, quantity, price type, price from `first` on.
  CBrokerOrderRequest request;
  request.account = account;
  request.tradeType = FieldAt(f, first);
  request.orderType = FieldAt(f, first + 1);
  request.side = FieldAt(f, first + 2);
  request.stockId = FieldAt(f, first + 3);
  request.quantity = FieldAt(f, first + 4);
  request.priceType = FieldAt(f, first + 5);
  request.price = FieldAt(f, first + 6);
  return request;
}

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::vector<std::string> FormFields(const CBrokerForm& form) {
  std::vector<std::string> fields;
  for (int i = 0; form.Has("p" + std::to_string(i)); ++i)
    fields.push_back(form.Get("p" + std::to_string(i)));
  return fields;
}
#pragma GCC diagnostic pop

// A change of the single-order pages: p0 "0" cancels, "1" lowers the quantity to p9, "2" sets
// the price p14 (price type p15); p5 names the order.
std::string Change(const CBrokerForm& form, const std::string& account, CBrokerBook& book,
                   CBrokerOrder* changed) {
  const std::string kind = form.Get("p0");
  const std::string orderNo = form.Get("p5");
  if (kind == "0") return book.Cancel(account, orderNo, changed);
  if (kind == "1") {
    const long quantity = QuantityOf(form.Get("p9"));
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
  const std::string amount = Decimal2(MatchAmount(match));
  SetAttr(row, "TDate", match.time.substr(0, 8));
  SetAttr(row, "TT", order.tradeType);
  SetAttr(row, "StockID", order.stockId);
  SetAttr(row, "BS", order.side);
  SetAttr(row, "OT", order.orderType);
  SetAttr(row, "Price", match.price);
  SetAttr(row, "Qmatched", std::to_string(match.quantity));
  SetAttr(row, "OrderNo", order.orderNo);
  SetAttr(row, "MatchTime", match.time.substr(9));
  SetAttr(row, "CreateTime", match.time);
  SetAttr(row, "Fee", "0");
  SetAttr(row, "OID", order.oid);
  SetAttr(row, "OMID", match.matchId);
  SetAttr(row, "Session", "1");
  SetAttr(row, "Currency", "HKD");
  SetAttr(row, "Source", "API");
  SetAttr(row, "PriceType", order.priceType);
  if (history) {
    for (const char* fee : {"tax_fee", "stamp_fee", "ccass_fee", "levy_fee", "mgm_fee",
                            "service_fee", "rate_fee", "ubid_fee"})
      SetAttr(row, fee, "0");
    SetAttr(row, "net_amt", amount);
    SetAttr(row, "paydate", order.tdate);
    SetAttr(row, "HostSendTime", match.time);
    return;
  }
  SetAttr(row, "CID", order.cid);
  SetAttr(row, "UBID", "");
  SetAttr(row, "AID", order.account);
  SetAttr(row, "StockName", order.stockId);
  SetAttr(row, "Mark", "");
  SetAttr(row, "Fund", "0");
  SetAttr(row, "Amt", amount);
  SetAttr(row, "OtherFee", "0");
  SetAttr(row, "NetAmt", amount);
  SetAttr(row, "PayDate", order.tdate);
  SetAttr(row, "ActType", "");
  SetAttr(row, "MultiCurrency", "N");
  SetAttr(row, "SettleCurrency", "HKD");
  SetAttr(row, "Market", "HK");
}

void WithdrawalHistoryRow(pugi::xml_node row, const CBrokerWithdrawal& w) {
  WriteWithdrawalHead(row, w);
  SetAttr(row, "CodeMsg", "");
  SetAttr(row, "ApplyDate", w.tdate);
  SetAttr(row, "Source", "API");
  SetAttr(row, "StateMsg", w.cancelled ? "Cancelled" : "Applied");
}

// The balances of the accounts and the bank texts of the first.
// What the account may still withdraw: its cash less the Hong Kong dollars of its open
// applications.
double WithdrawableOf(const CBrokerBook& book, const CBrokerWithdrawals* withdrawals,
                      const std::string& account) {
  double left = CashOf(book, account);
  if (withdrawals)
    for (const CBrokerWithdrawal& w : withdrawals->List(account))
      if (!w.cancelled && w.currency == "HKD") left -= std::atof(w.amount.c_str());
  return left;
}

void BalanceRows(pugi::xml_node result, const std::vector<std::string>& accounts,
                 const CBrokerBook& book, const CBrokerWithdrawals* withdrawals = nullptr) {
  pugi::xml_node data = result.append_child("Data");
  const std::string today = BrokerToday();
  for (const std::string& account : accounts) {
    const std::string cash = Decimal2(WithdrawableOf(book, withdrawals, account));
    pugi::xml_node row = data.append_child("Row");
    SetAttr(row, "AID", account);
    SetAttr(row, "Currency", "HKD");
    SetAttr(row, "Balance", cash);
    SetAttr(row, "BuyingPower", cash);
    SetAttr(row, "TDate", today);
    SetAttr(row, "Type", "0");
    SetAttr(row, "Market", "HK");
    SetAttr(row, "BankAccount", "888-" + account);
    SetAttr(row, "BankID", "024");
    SetAttr(row, "BrokerID", "LB01");
    SetAttr(row, "WithdrawAmount", cash);
    SetAttr(row, "T1", cash);
    SetAttr(row, "T2", cash);
    SetAttr(row, "ConfirmDate", today);
    SetAttr(row, "ConfirmTime", BrokerNowStamp().substr(9, 6));
  }
  pugi::xml_node bank = result.append_child("Account").append_child("Row");
  SetAttr(bank, "BrokerBankID", "024");
  SetAttr(bank, "BrokerBankName", "Loopback Bank");
  SetAttr(bank, "BrokerBankAcc", "024-000001");
  SetAttr(bank, "InvestBankID", "024");
  SetAttr(bank, "InvestBankName", "Loopback Bank");
  SetAttr(bank, "InvestBankAcc", accounts.empty() ? std::string() : "888-" + accounts.front());
  SetAttr(bank, "BankUrl", "http://127.0.0.1/bank");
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
                                              "eHKPayMoney.aspx",
                                              "eHKQueryHisWithdraw.aspx",
                                              "eHKBankID.aspx",
                                              "eHKBankBalance.aspx"};
  return pages.count(page) > 0 || IsHKQueryBrokerPage(page) || IsHKBalanceBrokerPage(page) ||
         IsHKInfoBrokerPage(page) || IsHKFundsBrokerPage(page) ||
         IsHKHistoryBrokerPage(page);
}

bool IsHKCookiePage(const std::string& page) { return page == "eHKBankBalance2.aspx"; }

std::string AnswerHKBrokerPage(const std::string& page, const CBrokerForm& form,
                               const std::vector<std::string>& accounts, CBrokerBook& book,
                               const CBrokerWithdrawals& withdrawals,
                               const CBrokerSecrets& secrets) {
  using namespace hkpages;
  if (accounts.empty()) return ErrorAnswer("E101", "login required");
  const std::string& account = accounts.front();
  if (IsHKQueryBrokerPage(page)) return AnswerHKQueryBrokerPage(page, form, account, book);
  if (IsHKBalanceBrokerPage(page)) return AnswerHKBalanceBrokerPage(page, form, account, book);
  if (IsHKInfoBrokerPage(page)) return AnswerHKInfoBrokerPage(page, account);
  if (IsHKFundsBrokerPage(page)) return AnswerHKFundsBrokerPage(form, account, book);
  if (IsHKBalanceListForm(page, form))
    return AnswerHKBalanceList(
        form, account, book,
        {CashOf(book, account), WithdrawableOf(book, &withdrawals, account)});
  if (IsHKMatchSummaryForm(page, form)) return AnswerHKMatchSummary(accounts, book);
  if (IsHKHistoryBrokerPage(page)) return AnswerHKHistoryBrokerPage(page, form, account, book);
  pugi::xml_document doc;
  pugi::xml_node result = ResultRoot(doc);

  if (page == "eHKBankBalance.aspx") {
    // The bank answers later: the row hands out the cookie to post the follow-up with.
    SetAttr(result.append_child("Data").append_child("Row"), "Cookie", CookieFor(account, secrets));
    return XmlText(doc);
  }
  pugi::xml_node data = result.append_child("Data");
  if (page == "eHKOrder.aspx") {
    CBrokerOrder placed;
    const std::string refused = book.Place(OrderOf(account, FormFields(form), 1), &placed);
    if (!refused.empty()) return ErrorAnswer("E201", refused);
    OrderConfirmRow(data.append_child("Row"), placed);
  } else if (page == "eHKModifyOrder.aspx" || page == "eHKCancelPreDelete.aspx") {
    CBrokerOrder changed;
    std::string refused;
    if (page == "eHKCancelPreDelete.aspx")
      refused = book.Cancel(account, form.Get("p5"), &changed);
    else
      refused = Change(form, account, book, &changed);
    if (!refused.empty()) return ErrorAnswer("E202", refused);
    pugi::xml_node row = data.append_child("Row");
    if (page == "eHKModifyOrder.aspx") {
      ChangeConfirmRow(row, changed);
    } else {
      SetAttr(row, "TDate", changed.tdate);
      SetAttr(row, "OID", changed.oid);
      SetAttr(row, "OrderNo", changed.orderNo);
      SetAttr(row, "Mode", "1");
    }
  } else if (page == "eHKMultiOrder.aspx" || page == "eHKMultiCancelOrder.aspx") {
    const bool cancel = page == "eHKMultiCancelOrder.aspx";
    const long count = QuantityOf(form.Get("p0"));
    if (count < 0 || count > 500) return ErrorAnswer("E106", "bad record count");
    for (long i = 1; i <= count; ++i) {
      // Each record: account first, then the fields of its order or of its cancellation.
      const std::vector<std::string> f = SplitText(form.Get("p" + std::to_string(i)), '|');
      const std::string owner = FieldAt(f, 0);
      CBrokerOrder order;
      std::string refused;
      if (std::find(accounts.begin(), accounts.end(), owner) == accounts.end())
        refused = "account not in this login";
      else if (cancel)
        refused = book.Cancel(owner, FieldAt(f, 5), &order);
      else
        refused = book.Place(OrderOf(owner, f, 2), &order);
      pugi::xml_node row = data.append_child("Row");
      if (!refused.empty()) {
        SetAttr(row, "ErrCode", "E201");
        SetAttr(row, "ErrMsg", refused);
      } else if (cancel) {
        ChangeConfirmRow(row, order);
      } else {
        OrderConfirmRow(row, order);
      }
    }
  } else if (page == "eHKMatch.aspx" || page == "eHKHisMatch.aspx") {
    const bool history = page == "eHKHisMatch.aspx";
    // The named form "01" asks for one order's matches: p4 its number.
    const bool oneOrder = !history && form.Get("p3") == "01";
    for (const std::string& one : history ? std::vector<std::string>{account} : accounts)
      for (const CBrokerOrder& order : book.Orders(one))
        for (const CBrokerMatch& match : order.matches)
          if ((!history || InRange(match.time.substr(0, 8), form.Get("p1"), form.Get("p2"))) &&
              (!oneOrder || order.orderNo == form.Get("p4")))
            MatchRow(data.append_child("Row"), order, match, history);
  } else if (page == "eHKPayMoney.aspx") {
    double net = 0;
    for (const CBrokerOrder& order : book.Orders(account))
      for (const CBrokerMatch& match : order.matches)
        net += IsBuySide(order.side) ? -MatchAmount(match) : MatchAmount(match);
    pugi::xml_node row = data.append_child("Row");
    SetAttr(row, "TDate", BrokerToday());
    SetAttr(row, "NetPay", Decimal2(net));
    SetAttr(row, "Currency", "HKD");
  } else if (page == "eHKBankID.aspx") {
    pugi::xml_node row = data.append_child("Row");
    SetAttr(row, "BrokerBankID", "024");
    SetAttr(row, "BrokerBankName", "Loopback Bank");
    SetAttr(row, "BrokerBankAcc", "024-000001");
    SetAttr(row, "InvestBankID", "024");
    SetAttr(row, "InvestBankName", "Loopback Bank");
    SetAttr(row, "InvestBankAcc", "888-" + account);
  } else if (page == "eHKQueryHisWithdraw.aspx") {
    // The account's applications, cancelled ones too, applied from p0 to p1.
    for (const CBrokerWithdrawal& w : withdrawals.List(account))
      if (InRange(w.tdate, form.Get("p0"), form.Get("p1")))
        WithdrawalHistoryRow(data.append_child("Row"), w);
  }
  return XmlText(doc);
}

std::string AnswerHKCookiePage(const CBrokerForm& form, CBrokerBook& book,
                               const CBrokerSecrets& secrets,
                               const CBrokerWithdrawals* withdrawals) {
  using namespace hkpages;
  const std::string account = AccountOfCookie(form.Get("p1"), secrets);
  if (form.Get("p0") != "0" || account.empty()) return ErrorAnswer("E107", "unknown cookie");
  pugi::xml_document doc;
  BalanceRows(ResultRoot(doc), {account}, book, withdrawals);
  return XmlText(doc);
}

}  // namespace tsbroker
