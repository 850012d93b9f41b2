/*
 * Two passes over one snapshot of the account's orders build the answer. The first adds up amount
 * and shares of the buy fills per stock, whatever their date; the second sets each sell fill
 * against that average, so a buy made after a sell still moves the sell's cost. A sell row that
 * passes the date filter also feeds the running totals, and these become the last row once at
 * least one row was kept.
 */
#include "BrokerPagesHKGain.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "BrokerBook.h"
#include "BrokerForm.h"
#include "BrokerPagesHKFunds.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace {

constexpr const char* kGainMarket = "HK";
constexpr const char* kGainCurrency = "HKD";
constexpr int kGainSettleDays = 2;

// An empty or non-numeric text becomes 0: as p1 that sets no lower limit, as p2 it lets no dated
// row through.
long GainDateNumber(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

std::string GainDecimal3(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// A cost of 0 gives a rate of 0 instead of a division by zero; a gain of 50 on a cost of 200 gives
// 25.
double GainRatePercent(double gain, double cost) { return cost != 0 ? gain / cost * 100 : 0; }

struct CGainSums {
  double cost = 0, gain = 0;
};

// Shared by the sell rows and the totals row, so both carry the same columns. The rate is the same
// in both currencies because the fixed factor cancels out: cost 100 and gain 10 become 400 and 40,
// still 10 percent.
void WriteGainFigures(pugi::xml_node row, double cost, double gain) {
  SetAttr(row, "Cost", GainDecimal3(cost));
  SetAttr(row, "Gain", GainDecimal3(gain));
  SetAttr(row, "GainRate", GainDecimal3(GainRatePercent(gain, cost)));
  SetAttr(row, "Currency", kGainCurrency);
  SetAttr(row, "Cost_ntd", GainDecimal3(cost * kHKGainHomeRate));
  SetAttr(row, "Gain_ntd", GainDecimal3(gain * kHKGainHomeRate));
  SetAttr(row, "GainRate_ntd", GainDecimal3(GainRatePercent(gain, cost)));
}

}  // namespace

bool IsHKGainBrokerPage(const std::string& page) { return page == "eHKGainLoss.aspx"; }

std::string AnswerHKGainBrokerPage(const CBrokerForm& form, const std::string& account,
                                   const CBrokerBook& book) {
  const std::string market = form.Get("p0");
  const long from = GainDateNumber(form.Get("p1")), to = GainDateNumber(form.Get("p2"));
  const std::vector<CBrokerOrder> orders = book.Orders(account);
  // The average buy price per stock.
  std::map<std::string, std::pair<double, long>> bought;
  for (const CBrokerOrder& order : orders) {
    if (order.side.find('B') == std::string::npos) continue;
    for (const CBrokerMatch& match : order.matches) {
      // The first fill of a stock creates its pair at zero. Fills of 100 at 10 and 300 at 12 leave
      // 4600 and 400, an average of 11.5 weighted by shares.
      auto& [amount, shares] = bought[order.stockId];
      amount += std::atof(match.price.c_str()) * static_cast<double>(match.quantity);
      shares += match.quantity;
    }
  }
  pugi::xml_document doc;
  pugi::xml_node data = ResultRoot(doc).append_child("Data");
  CGainSums total;
  bool any = false;
  const bool marketKept = market.empty() || market == kGainMarket;
  for (const CBrokerOrder& order : orders) {
    // A request for another market skips every order and so answers an empty Data element, not an
    // error.
    if (!marketKept || order.side.find('S') == std::string::npos) continue;
    const auto held = bought.find(order.stockId);
    // A stock sold without a buy fill has an average of 0: its whole proceeds count as gain, at a
    // rate of 0.
    const double average = held != bought.end() && held->second.second > 0
                               ? held->second.first / static_cast<double>(held->second.second)
                               : 0;
    for (const CBrokerMatch& match : order.matches) {
      const std::string tdate = match.time.size() >= 8 ? match.time.substr(0, 8) : order.tdate;
      const std::string settle = HKFundsSettleDate(tdate, kGainSettleDays);
      const long day = GainDateNumber(settle);
      // Both ends of the range are included, and it is the settlement day that counts: a Friday
      // fill is tested as the following Tuesday.
      if (day < from || day > to) continue;
      const double qty = static_cast<double>(match.quantity);
      const double cost = average * qty;
      const double gain = std::atof(match.price.c_str()) * qty - cost;
      pugi::xml_node row = data.append_child("Row");
      SetAttr(row, "SettleDate", settle);
      SetAttr(row, "Market", kGainMarket);
      SetAttr(row, "ActType", "1");
      SetAttr(row, "ActTypeName", "Cash");
      SetAttr(row, "StockID", order.stockId);
      SetAttr(row, "StockName", order.stockId);
      SetAttr(row, "SettleType", "T+2");
      SetAttr(row, "TradeType", order.side);
      SetAttr(row, "SettleQty", std::to_string(match.quantity));
      WriteGainFigures(row, cost, gain);
      total.cost += cost;
      total.gain += gain;
      any = true;
    }
  }
  if (any) {
    pugi::xml_node row = data.append_child("Row");
    SetAttr(row, "SettleDate", "0");
    SetAttr(row, "Market", kGainMarket);
    WriteGainFigures(row, total.cost, total.gain);
  }
  return XmlText(doc);
}

}  // namespace tsbroker
