#pragma once
// The loopback broker's futures and options position and fill pages ("efPosition.aspx",
// "efClosedPosition.aspx", "efCoverCall.aspx", "efMatch.aspx", "efHisMatch.aspx") and the
// combined trade query ("efQueryTrade.aspx"), read from
// the fills of the futures and options book, and what its equity and margin pages
// (BrokerPagesFutEquity.h) compute from: each account's fills in time order, offset first in,
// first out, into open lots and closed trades.

#include <pugixml.hpp>

#include <functional>
#include <string>
#include <vector>

namespace tsbroker {

class CBrokerBook;
class CBrokerForm;

// The price a position is valued at now (the simulated market's last trade of the product, its
// reference price before the first trade); empty when the market has none: the position's last
// fill price stands in.
using FutMarkPrice = std::function<std::string(const std::string& commId)>;

// One fill of the futures and options book.
struct CFutFill {
  std::string account, productType, commId, side, offset, cond, orderNo, oid, cid, matchId;
  std::string date;  // YYYYMMDD
  std::string time;  // HHMMSS
  long quantity = 0;
  double price = 0;
  bool buy = false;
};

// A part of an opening fill still open, or offset by a closing fill.
struct CFutLot {
  CFutFill open;
  long quantity = 0;
};

// The open position of one account in one product: long (net above 0) or short, its open lots
// oldest first.
struct CFutPosition {
  std::string account, productType, commId;
  long net = 0;
  long bought = 0, sold = 0;  // contracts filled today, both sides
  // Contracts of the day's orders still working, both sides (the position page adds them to
  // the filled ones as the ordered contracts).
  long buyWorking = 0, sellWorking = 0;
  std::vector<CFutLot> lots;
  std::string lastPrice;  // of the product's last fill
};

// A closing fill with the opening lots it offset and the gain it made.
struct CFutClose {
  CFutFill close;
  std::vector<CFutLot> openings;
  double gain = 0;
};

struct CFutAccountBook {
  std::vector<CFutPosition> positions;  // open ones, in the order the products first filled
  std::vector<CFutClose> closes;
  double realised = 0;
};

// Points per contract: options 50, futures 200.
double FutMultiplier(const std::string& productType);
// The fills of the accounts, oldest first (ties in the order the book accepted the orders).
std::vector<CFutFill> FutFills(const CBrokerBook& book, const std::vector<std::string>& accounts);
// One account's positions and closed trades from its fills.
CFutAccountBook FutAccountBookOf(const std::vector<CFutFill>& fills, const std::string& account);
// The price a position is valued at: the market's, else its last fill's.
double FutMarkOf(const CFutPosition& position, const FutMarkPrice& mark);
// The average price of the open lots.
double FutAveragePrice(const CFutPosition& position);
// The position's gain at the mark price.
double FutOpenGain(const CFutPosition& position, double mark);

bool IsFutPosBrokerPage(const std::string& page);
// The answer of a page served here, for the accounts of a checked login.
std::string AnswerFutPosBrokerPage(const std::string& page, const CBrokerForm& form,
                                   const std::vector<std::string>& accounts,
                                   const CBrokerBook& book, const FutMarkPrice& mark);

}  // namespace tsbroker
