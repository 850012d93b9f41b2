/*
 * Two tests pick the special forms of shared pages by their fields, and two functions answer them
 * from the fills in the book, which they only read. The balance adds up one account's fills on
 * each side and takes its cash figures ready-made from the caller. The summary goes over all given
 * accounts and folds each order's fills into one row.
 */
#include "BrokerPagesHKMoney.h"

#include <pugixml.hpp>

#include <cstdlib>

#include "BrokerBook.h"
#include "BrokerForm.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace {

constexpr const char* kHKCurrency = "HKD";

double FillAmount(const CBrokerMatch& match) {
  return std::atof(match.price.c_str()) * static_cast<double>(match.quantity);
}

}  // namespace

// The presence of the field decides, not its text, because an empty p0 is a valid request for all
// currencies.
bool IsHKBalanceListForm(const std::string& page, const CBrokerForm& form) {
  return page == "eHKBankBalance.aspx" && form.Has("p0");
}

bool IsHKMatchSummaryForm(const std::string& page, const CBrokerForm& form) {
  return page == "eHKMatch.aspx" && form.Get("p3") == "02";
}

std::string AnswerHKBalanceList(const CBrokerForm& form, const std::string& account,
                                const CBrokerBook& book, const CBrokerHKCash& cash) {
  pugi::xml_document doc;
  pugi::xml_node data = ResultRoot(doc).append_child("Data");
  const std::string currency = form.Get("p0");
  // A currency the account does not hold is no error: the answer keeps its Data element without
  // rows.
  if (!currency.empty() && currency != kHKCurrency) return XmlText(doc);
  double bought = 0, sold = 0;
  // The conditional yields the chosen sum itself, not a copy, so the addition lands in bought or
  // in sold. Buys of 1000 and sells of 400 give a StockAmt of 600.
  for (const CBrokerOrder& order : book.Orders(account))
    for (const CBrokerMatch& match : order.matches)
      (IsBuySide(order.side) ? bought : sold) += FillAmount(match);
  pugi::xml_node row = data.append_child("Row");
  SetAttr(row, "ActType", "Cash");
  SetAttr(row, "Currency", kHKCurrency);
  // With a cash of 5000 and a withdrawable part of 4200, Amt and CashAmt both show 5000, TradeAmt
  // 4200 and KeepAmt 800.
  SetAttr(row, "Amt", Decimal2(cash.cash));
  SetAttr(row, "BuyAmt", Decimal2(bought));
  SetAttr(row, "SellAmt", Decimal2(sold));
  SetAttr(row, "StockAmt", Decimal2(bought - sold));
  SetAttr(row, "TransferAmt", "0");
  SetAttr(row, "CashAmt", Decimal2(cash.cash));
  SetAttr(row, "TradeAmt", Decimal2(cash.withdrawable));
  SetAttr(row, "FundAmt", "0");
  // What the open withdrawal applications hold back.
  SetAttr(row, "KeepAmt", Decimal2(cash.cash - cash.withdrawable));
  return XmlText(doc);
}

std::string AnswerHKMatchSummary(const std::vector<std::string>& accounts,
                                 const CBrokerBook& book) {
  pugi::xml_document doc;
  pugi::xml_node data = ResultRoot(doc).append_child("Data");
  for (const std::string& account : accounts)
    for (const CBrokerOrder& order : book.Orders(account)) {
      // Passing over orders without fills is also what makes front() valid further down and gives
      // the average price a quantity to divide by.
      if (order.matches.empty()) continue;
      long quantity = 0;
      double amount = 0;
      for (const CBrokerMatch& match : order.matches) {
        quantity += match.quantity;
        amount += FillAmount(match);
      }
      // The first fill lends the row its id and times, while quantity, amount and price cover all
      // fills: 100 at 10 and 300 at 12 show 400 shares at 11.50.
      const CBrokerMatch& first = order.matches.front();
      pugi::xml_node row = data.append_child("Row");
      SetAttr(row, "OMID", first.matchId);
      SetAttr(row, "OrderNo", order.orderNo);
      SetAttr(row, "AID", order.account);
      SetAttr(row, "CreateTime", first.time);
      SetAttr(row, "TT", order.tradeType);
      SetAttr(row, "OT", order.orderType);
      SetAttr(row, "BS", order.side);
      SetAttr(row, "StockID", order.stockId);
      SetAttr(row, "StockName", order.stockId);
      SetAttr(row, "Price", Decimal2(amount / static_cast<double>(quantity)));
      SetAttr(row, "PriceType", order.priceType);
      SetAttr(row, "Qmatched", std::to_string(quantity));
      SetAttr(row, "TDate", first.time.substr(0, 8));
      // The day takes the first eight characters and a separator the ninth, so the clock starts at
      // index 9. The length test matters because substr throws when its start lies beyond the end
      // of the text.
      SetAttr(row, "MatchTime", first.time.size() > 9 ? first.time.substr(9) : std::string());
      SetAttr(row, "Fee", "0");
      SetAttr(row, "Currency", kHKCurrency);
      SetAttr(row, "Amt", Decimal2(amount));
      SetAttr(row, "NetAmt", Decimal2(amount));
      SetAttr(row, "PayDate", order.tdate);
      SetAttr(row, "SettleCurrency", kHKCurrency);
      SetAttr(row, "Market", "HK");
    }
  return XmlText(doc);
}

}  // namespace tsbroker
