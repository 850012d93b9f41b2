#pragma once
// The loopback broker's futures and options equity, margin and transaction pages
// ("efEquity.aspx", "efHisEquity.aspx", "efMarginpress.aspx", "efQueryMargin.aspx",
// "efTrans.aspx", "efmergeTrans.aspx"), computed from each account's fills (BrokerPagesFutPos.h)
// and the prices of the simulated market. The rules are in README.md ("Futures equity and
// margin").

#include <memory>
#include <string>
#include <vector>

#include "BrokerPagesFutPos.h"

namespace tsbroker {

class CBrokerForm;

constexpr const char* kFutCurrency = "NTD";
// What each futures account holds before its first fill: the book keeps no deposits.
constexpr double kFutOpeningBalance = 1000000;
// The initial margin is this part of a contract's value at the mark price, the maintenance
// margin this part of the initial one.
constexpr double kFutMarginRate = 0.10;
constexpr double kFutMaintenanceRate = 0.75;

// The initial margin of a position at the price: futures on both sides and sold options; a
// bought option has paid its premium and needs none.
double FutInitialMargin(const CFutPosition& position, double mark);

// One account's statement.
struct CFutEquity {
  double balance = kFutOpeningBalance;
  double realised = 0;
  double unrealised = 0;
  double equity = 0;
  double initialMargin = 0;
  double maintenanceMargin = 0;
  double excess = 0;     // equity less the initial margin
  double riskRatio = 0;  // equity over the maintenance margin, in per cent; 0 without margin
  double call = 0;       // what restores the initial margin once equity is below maintenance
};
CFutEquity FutEquityOf(const CFutAccountBook& book, const FutMarkPrice& mark);

bool IsFutEquityBrokerPage(const std::string& page);
std::string AnswerFutEquityBrokerPage(const std::string& page, const CBrokerForm& form,
                                      const std::vector<std::string>& accounts,
                                      const CBrokerBook& book, const FutMarkPrice& mark);

}  // namespace tsbroker

namespace mvsim {
class CSimMarket;
}

namespace tsbroker {

class CBrokerMatcher;

// The futures and options book's mark prices from the simulated market: the product's last
// trade as of now, its reference price before the day's first trade; none without a market.
FutMarkPrice FutMarketMark(std::shared_ptr<const mvsim::CSimMarket> market,
                           const CBrokerMatcher* matcher, const CBrokerBook& book);

}  // namespace tsbroker
