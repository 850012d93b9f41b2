#include "BrokerPagesFutEquity.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "BrokerBook.h"
#include "BrokerForm.h"
#include "BrokerMatcher.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SymbolMaster.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace {

// A fill as a line of the text statements.
std::string FutTransLine(const CFutFill& f) {
  return f.date + " " + f.time + " " + f.account + " " + f.commId + " " + f.side + " " +
         std::to_string(f.quantity) + " @ " + Decimal2(f.price) + "\n";
}

void WriteFutTransRow(pugi::xml_node row, const CFutFill& f) {
  SetAttr(row, "TDate", f.date);
  SetAttr(row, "F1", f.commId);
  SetAttr(row, "F2", f.commId);
  SetAttr(row, "F3", f.side);
  SetAttr(row, "F4", std::to_string(f.quantity));
  SetAttr(row, "F5", Decimal2(f.price));
  SetAttr(row, "F6", f.offset);
  SetAttr(row, "F7", "0");
  SetAttr(row, "F8", "0");
  SetAttr(row, "Currency", kFutCurrency);
  SetAttr(row, "BillPrice", Decimal2(f.price));
  SetAttr(row, "OrderNo", f.orderNo);
  // The text form of the same page reads the rows' text.
  row.text().set(FutTransLine(f).c_str());
}

}  // namespace

double FutInitialMargin(const CFutPosition& position, double mark) {
  if (position.productType == "O" && position.net > 0) return 0;
  return std::round(kFutMarginRate * mark * FutMultiplier(position.productType) *
                    std::labs(position.net));
}

CFutEquity FutEquityOf(const CFutAccountBook& book, const FutMarkPrice& mark) {
  CFutEquity e;
  e.realised = book.realised;
  for (const CFutPosition& p : book.positions) {
    const double price = FutMarkOf(p, mark);
    e.unrealised += FutOpenGain(p, price);
    e.initialMargin += FutInitialMargin(p, price);
  }
  e.maintenanceMargin = std::round(e.initialMargin * kFutMaintenanceRate);
  e.equity = e.balance + e.realised + e.unrealised;
  e.excess = e.equity - e.initialMargin;
  if (e.maintenanceMargin > 0) e.riskRatio = e.equity / e.maintenanceMargin * 100;
  if (e.equity < e.maintenanceMargin) e.call = e.initialMargin - e.equity;
  return e;
}

FutMarkPrice FutMarketMark(std::shared_ptr<const mvsim::CSimMarket> market,
                           const CBrokerMatcher* matcher, const CBrokerBook& book) {
  if (!market || !matcher) return {};
  return [market, matcher, &book](const std::string& commId) -> std::string {
    const mvsim::SimSymbol* s = matcher->SymbolOf(book, commId);
    if (!s) return {};
    const mvsim::SimMoment now = market->Clock().Now();
    const mvsim::SimQuote quote = market->Quote(*s, now.day, now.seconds);
    int32_t price = quote.Get(FIELD_LAST_PRICE);
    if (price == FIELD_NO_VALUE || price <= 0) price = quote.Get(FIELD_REF_PRICE);
    if (price == FIELD_NO_VALUE || price <= 0) return {};
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", s->decimals, price / s->PriceScale());
    return text;
  };
}

bool IsFutEquityBrokerPage(const std::string& page) {
  return page == "efEquity.aspx" || page == "efHisEquity.aspx" || page == "efMarginpress.aspx" ||
         page == "efQueryMargin.aspx" || page == "efTrans.aspx" || page == "efmergeTrans.aspx";
}

std::string AnswerFutEquityBrokerPage(const std::string& page, const CBrokerForm& form,
                                      const std::vector<std::string>& accounts,
                                      const CBrokerBook& book, const FutMarkPrice& mark) {
  pugi::xml_document doc;
  pugi::xml_node data = ResultRoot(doc).append_child("Data");
  const std::vector<CFutFill> fills = FutFills(book, accounts);
  if (page == "efTrans.aspx") {
    for (const CFutFill& f : fills) WriteFutTransRow(data.append_child("Row"), f);
    return XmlText(doc);
  }
  if (page == "efmergeTrans.aspx") {
    std::string text;
    for (const CFutFill& f : fills)
      if (IsInFormDays(form, f.date)) text += FutTransLine(f);
    data.text().set(text.c_str());
    return XmlText(doc);
  }
  std::string statement;
  for (const std::string& account : accounts) {
    const CFutAccountBook positions = FutAccountBookOf(fills, account);
    const CFutEquity e = FutEquityOf(positions, mark);
    if (page == "efEquity.aspx") {
      statement += account + " " + kFutCurrency + " Balance " + Decimal2(e.balance) +
                   " Realised " + Decimal2(e.realised) + " Unrealised " +
                   Decimal2(e.unrealised) + " Equity " + Decimal2(e.equity) + " Margin " +
                   Decimal2(e.initialMargin) + " Maintenance " + Decimal2(e.maintenanceMargin) +
                   " Excess " + Decimal2(e.excess) + "\n";
    } else if (page == "efHisEquity.aspx") {
      pugi::xml_node row = data.append_child("Row");
      SetAttr(row, "Date", BrokerToday());
      SetAttr(row, "Currency", kFutCurrency);
      const double values[] = {e.balance,       e.realised,          e.unrealised, 0,
                               e.equity,        e.initialMargin,     e.maintenanceMargin,
                               e.excess,        e.riskRatio,         e.call};
      for (int i = 0; i < 10; ++i)
        SetAttr(row, ("F" + std::to_string(i + 1)).c_str(), Decimal2(values[i]));
      SetAttr(row, "F11", account);
    } else if (page == "efMarginpress.aspx") {
      pugi::xml_node row = data.append_child("Row");
      SetAttr(row, "AID", account);
      SetAttr(row, "TDate", BrokerToday());
      const double values[] = {e.equity,    e.initialMargin, e.maintenanceMargin, e.excess,
                               e.riskRatio, e.realised,      e.unrealised};
      for (int i = 0; i < 7; ++i)
        SetAttr(row, ("F" + std::to_string(i + 1)).c_str(), Decimal2(values[i]));
      SetAttr(row, "Amount", Decimal2(e.call));
      SetAttr(row, "Currency", kFutCurrency);
    } else if (page == "efQueryMargin.aspx") {
      // Per contract of each product held, at its mark price.
      for (const CFutPosition& p : positions.positions) {
        CFutPosition one = p;
        one.net = p.net > 0 ? 1 : -1;
        const double initial = FutInitialMargin(one, FutMarkOf(p, mark));
        pugi::xml_node row = data.append_child("Row");
        SetAttr(row, "CommID", p.commId);
        SetAttr(row, "CommName", p.commId);
        SetAttr(row, "Deposit", Decimal2(initial));
        SetAttr(row, "KeepDeposit", Decimal2(std::round(initial * kFutMaintenanceRate)));
      }
    }
  }
  if (page == "efEquity.aspx") data.text().set(statement.c_str());
  return XmlText(doc);
}

}  // namespace tsbroker
