/*
 * Derives fills, open positions and closed trades from the orders in the book and answers the
 * pages that list them. FutFills flattens the accounts' matches into one time-ordered list;
 * FutAccountBookOf replays it for one account, and ApplyFutFill pairs closing fills with the
 * oldest open lots. AddWorkingContracts then adds what is still on order, and the row writers
 * value the result at the mark price. Nothing is stored between requests: positions are worked out
 * anew from the book, so the order of the fills decides the result.
 */
#include "BrokerPagesFutPos.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "BrokerBook.h"
#include "BrokerForm.h"
#include "BrokerPagesFutEquity.h"
#include "BrokerPagesFutOpt.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace {

// Also shapes lastPrice, which FutMarkOf reads back with atof, so the text must stay a plain
// number: a thousands separator would turn "17,500" into 17.
std::string FutPriceText(double value) { return Decimal2(value); }

// Offsets the fill against the position's opposite lots, oldest first; what is left opens a lot.
void ApplyFutFill(CFutPosition& position, CFutAccountBook& book, const CFutFill& fill) {
  // What is still unmatched of the fill. Example for a future (multiplier 200): long lots of 2 at
  // 100 and 3 at 110 meet a sale of 7 at 120. The first lot gains 20 x 2 x 200 = 8000, the second
  // 10 x 3 x 200 = 6000. Five contracts are closed with a gain of 14000, and the 2 left open a
  // short lot, taking net from 5 to -2.
  long left = fill.quantity;
  const bool closesLong = !fill.buy && position.net > 0;
  const bool closesShort = fill.buy && position.net < 0;
  if (closesLong || closesShort) {
    CFutClose close;
    close.close = fill;
    const double multiplier = FutMultiplier(fill.productType);
    while (left > 0 && !position.lots.empty()) {
      CFutLot& lot = position.lots.front();
      const long take = std::min(left, lot.quantity);
      const double points = closesLong ? fill.price - lot.open.price : lot.open.price - fill.price;
      close.gain += points * take * multiplier;
      // Records the part taken from this lot, while lot.open keeps the quantity of the opening
      // fill. A lot closed in two steps thus appears in two closes, each with its own share.
      close.openings.push_back({lot.open, take});
      lot.quantity -= take;
      left -= take;
      position.net += closesLong ? -take : take;
      // Must stay the last use of lot: the reference is invalid once the front element is erased.
      if (lot.quantity == 0) position.lots.erase(position.lots.begin());
    }
    // The close counts just the contracts that were offset; a remainder goes into a new lot below,
    // so it is not reported twice.
    close.close.quantity = fill.quantity - left;
    book.realised += close.gain;
    book.closes.push_back(close);
  }
  // Reached with contracts left when the position was flat, already on the fill's side, or used up
  // by the loop. The open lots are therefore all on one side, and net is their signed sum.
  if (left > 0) {
    CFutFill opening = fill;
    opening.quantity = left;
    position.lots.push_back({opening, left});
    position.net += fill.buy ? left : -left;
  }
}

// Prices go through the number and back to text here, while the order list copies the match's
// price text as it stands.
void WriteFutFillRow(pugi::xml_node row, const CFutFill& f) {
  SetAttr(row, "AID", f.account);
  SetAttr(row, "TDate", f.date);
  SetAttr(row, "MatchDate", f.date);
  SetAttr(row, "MatchTime", f.time);
  SetAttr(row, "CreateTime", f.date + " " + f.time);
  SetAttr(row, "ProductType", f.productType);
  SetAttr(row, "CommID", f.commId);
  SetAttr(row, "CommName", f.commId);
  SetAttr(row, "BS", f.side);
  SetAttr(row, "OrderNo", f.orderNo);
  SetAttr(row, "OID", f.oid);
  SetAttr(row, "OMID", f.matchId);
  SetAttr(row, "CID", f.cid);
  SetAttr(row, "PriceMatch", FutPriceText(f.price));
  SetAttr(row, "QtyMatch", std::to_string(f.quantity));
  SetAttr(row, "Offset", f.offset);
  SetAttr(row, "Cond", f.cond);
  SetAttr(row, "Session", "0");
  SetAttr(row, "Fee", "0");
  SetAttr(row, "Tax", "0");
  SetAttr(row, "Currency", kFutCurrency);
}

void WriteFutPositionRow(pugi::xml_node row, const CFutPosition& p, const FutMarkPrice& mark) {
  // Asked for once, so that the gain, the margin and both price attributes of the row rest on the
  // same price even if the market moves meanwhile.
  const double price = FutMarkOf(p, mark);
  std::string tdate;
  // The latest opening date among the lots still open. Dates are the first eight characters of the
  // match time, so comparing them as text gives calendar order when written year first.
  for (const CFutLot& lot : p.lots) tdate = std::max(tdate, lot.open.date);
  const std::string margin = Decimal2(FutInitialMargin(p, price));
  SetAttr(row, "AID", p.account);
  SetAttr(row, "ProductType", p.productType);
  SetAttr(row, "CommID", p.commId);
  SetAttr(row, "CommName", p.commId);
  // There is no case for a flat position, which would show as "S"; FutAccountBookOf drops those
  // beforehand.
  SetAttr(row, "BS", p.net > 0 ? "B" : "S");
  SetAttr(row, "Qty", std::to_string(std::labs(p.net)));
  SetAttr(row, "AvgPrice", FutPriceText(FutAveragePrice(p)));
  SetAttr(row, "Gain", Decimal2(FutOpenGain(p, price)));
  SetAttr(row, "RefPrice", FutPriceText(price));
  SetAttr(row, "CurPrice", FutPriceText(price));
  SetAttr(row, "Deposit", margin);
  SetAttr(row, "Deposit1", margin);
  SetAttr(row, "TDate", tdate);
  SetAttr(row, "Currency", kFutCurrency);
  // Ordered (filled and working) and filled contracts of the day: what the closing side has
  // working is not closable again.
  SetAttr(row, "BQty", std::to_string(p.bought + p.buyWorking));
  SetAttr(row, "SQty", std::to_string(p.sold + p.sellWorking));
  SetAttr(row, "BMQty", std::to_string(p.bought));
  SetAttr(row, "SMQty", std::to_string(p.sold));
  SetAttr(row, "Offset", "0");
}

// One row for the closing fill, with a Subrow for each lot it was offset against. The Subrow
// quantities add up to Qty; the gain is given for the whole close and not split by lot.
void WriteFutCloseRow(pugi::xml_node row, const CFutClose& c) {
  const CFutFill& f = c.close;
  SetAttr(row, "AID", f.account);
  SetAttr(row, "ProductType", f.productType);
  SetAttr(row, "MatchTime", f.date + " " + f.time);
  SetAttr(row, "TDate", f.date);
  SetAttr(row, "CommID", f.commId);
  SetAttr(row, "CommName", f.commId);
  SetAttr(row, "BS", f.side);
  SetAttr(row, "Qty", std::to_string(f.quantity));
  SetAttr(row, "AvgPrice", FutPriceText(f.price));
  SetAttr(row, "Currency", kFutCurrency);
  SetAttr(row, "Fee", "0");
  SetAttr(row, "Tax", "0");
  SetAttr(row, "Gain", Decimal2(c.gain));
  SetAttr(row, "OffsetGain", Decimal2(c.gain));
  SetAttr(row, "OrderNo", f.orderNo);
  SetAttr(row, "OID", f.oid);
  SetAttr(row, "TransNo", f.matchId);
  SetAttr(row, "CID", f.cid);
  SetAttr(row, "Offset", "1");
  pugi::xml_node detail = row.append_child("Detail");
  for (const CFutLot& lot : c.openings) {
    pugi::xml_node sub = detail.append_child("Subrow");
    SetAttr(sub, "OrgTDate", lot.open.date);
    SetAttr(sub, "OrgTransNo", lot.open.matchId);
    SetAttr(sub, "OrgOrderNo", lot.open.orderNo);
    SetAttr(sub, "OrgQty", std::to_string(lot.quantity));
    SetAttr(sub, "OrgPrice", FutPriceText(lot.open.price));
    SetAttr(sub, "OrgCID", lot.open.cid);
    SetAttr(sub, "OrgBS", lot.open.side);
    SetAttr(sub, "OrgCurrency", kFutCurrency);
    SetAttr(sub, "OrgFee", "0");
    SetAttr(sub, "OrgTax", "0");
  }
}

// The positions' contracts of the account's orders still working.
void AddWorkingContracts(CFutAccountBook& positions, const CBrokerBook& book,
                         const std::string& account) {
  for (const CBrokerOrder& order : book.Orders(account)) {
    // Skips orders that can no longer fill, so their contracts do not count as working.
    if (order.Closed() || order.Remaining() <= 0) continue;
    // Adds to open positions only: a working order in a contract the account does not hold creates
    // no row. Positions must therefore be built before this is called.
    for (CFutPosition& p : positions.positions)
      if (p.productType == order.tradeType && p.commId == order.stockId)
        (IsBuySide(order.side) ? p.buyWorking : p.sellWorking) += order.Remaining();
  }
}

}  // namespace

// Money per point and contract. A product type other than "O" counts as a future.
double FutMultiplier(const std::string& productType) { return productType == "O" ? 50 : 200; }

// Copies what later steps need from order and match, so a fill stands without the book. Each
// account should be listed once: a repeated one would have its fills replayed twice and its
// positions doubled.
std::vector<CFutFill> FutFills(const CBrokerBook& book, const std::vector<std::string>& accounts) {
  std::vector<std::pair<int64_t, CFutFill>> fills;
  for (const std::string& account : accounts) {
    for (const CBrokerOrder& order : book.Orders(account)) {
      for (const CBrokerMatch& match : order.matches) {
        CFutFill f;
        f.account = order.account;
        f.productType = order.tradeType;
        f.commId = order.stockId;
        f.side = order.side;
        f.offset = order.orderType;
        f.cond = order.cond;
        f.orderNo = order.orderNo;
        f.oid = order.oid;
        f.cid = order.cid;
        f.matchId = match.matchId;
        f.date = match.time.substr(0, 8);
        // A match time too short to hold the whole time part gives an empty time, which sorts
        // before the other fills of its date.
        f.time = match.time.size() >= 15 ? match.time.substr(9, 6) : std::string();
        f.quantity = match.quantity;
        f.price = std::atof(match.price.c_str());
        f.buy = IsBuySide(order.side);
        fills.emplace_back(order.seq, f);
      }
    }
  }
  // Sorts by date, time, then the order's sequence number, across accounts. Two orders filled in
  // the same second, numbered 9 and 7, come out as 7 then 9. The stable sort keeps several matches
  // of one order in that second in the order the book lists them.
  std::stable_sort(fills.begin(), fills.end(), [](const auto& a, const auto& b) {
    return std::tie(a.second.date, a.second.time, a.first) <
           std::tie(b.second.date, b.second.time, b.first);
  });
  std::vector<CFutFill> ordered;
  for (auto& [seq, f] : fills) ordered.push_back(std::move(f));
  return ordered;
}

// Replays the fills from the first on, so they must come in time order as FutFills gives them;
// another order would pair closes with the wrong lots and change the realised gain.
CFutAccountBook FutAccountBookOf(const std::vector<CFutFill>& fills, const std::string& account) {
  CFutAccountBook book;
  std::vector<CFutPosition> all;
  for (const CFutFill& fill : fills) {
    if (fill.account != account || fill.quantity <= 0) continue;
    auto it = std::find_if(all.begin(), all.end(), [&](const CFutPosition& p) {
      return p.productType == fill.productType && p.commId == fill.commId;
    });
    if (it == all.end()) {
      all.push_back({account, fill.productType, fill.commId});
      // push_back may move the vector's elements, so the old iterator cannot be used again.
      it = all.end() - 1;
    }
    (fill.buy ? it->bought : it->sold) += fill.quantity;
    // Overwritten by each fill, so it ends as the price of the latest one, the fallback when the
    // market has no price.
    it->lastPrice = FutPriceText(fill.price);
    ApplyFutFill(*it, book, fill);
  }
  // Contracts closed out in full leave no position, but their closes and realised gain are already
  // in the book.
  for (CFutPosition& p : all)
    if (p.net != 0) book.positions.push_back(std::move(p));
  return book;
}

// An unset function, an empty text and an unreadable or non-positive price all end at the last
// fill's price, so a position can be valued without a market.
double FutMarkOf(const CFutPosition& position, const FutMarkPrice& mark) {
  const std::string market = mark ? mark(position.commId) : std::string();
  const double price = std::atof(market.c_str());
  return price > 0 ? price : std::atof(position.lastPrice.c_str());
}

// Weighted by what is still open, not by what was first bought or sold: 1 lot at 100 and 3 at 120
// give 460 / 4 = 115. Without lots the result is 0, which avoids a division by zero.
double FutAveragePrice(const CFutPosition& position) {
  double value = 0;
  long quantity = 0;
  for (const CFutLot& lot : position.lots) {
    value += lot.open.price * lot.quantity;
    quantity += lot.quantity;
  }
  return quantity > 0 ? value / quantity : 0;
}

// Falling prices favour a short position: 2 futures sold at 110 and marked at 105 gain 5 x 2 x 200
// = 2000, and 2 options 5 x 2 x 50 = 500.
double FutOpenGain(const CFutPosition& position, double mark) {
  const double points = position.net > 0 ? mark - FutAveragePrice(position)
                                         : FutAveragePrice(position) - mark;
  return points * std::labs(position.net) * FutMultiplier(position.productType);
}

// A page named here without a branch in AnswerFutPosBrokerPage is answered with an empty Data
// element, as efCoverCall is.
bool IsFutPosBrokerPage(const std::string& page) {
  return page == "efPosition.aspx" || page == "efClosedPosition.aspx" ||
         page == "efCoverCall.aspx" || page == "efMatch.aspx" || page == "efHisMatch.aspx" ||
         page == "efQueryTrade.aspx";
}

std::string AnswerFutPosBrokerPage(const std::string& page, const CBrokerForm& form,
                                   const std::vector<std::string>& accounts,
                                   const CBrokerBook& book, const FutMarkPrice& mark) {
  pugi::xml_document doc;
  pugi::xml_node data = ResultRoot(doc).append_child("Data");
  const std::vector<CFutFill> fills = FutFills(book, accounts);
  if (page == "efQueryTrade.aspx") {
    // The whole picture: orders with their fills (0), fills (1), positions (2) and one summary
    // line per position (3).
    pugi::xml_node result = data.parent();
    SetAttr(data, "Type", "0");
    for (const std::string& account : accounts)
      for (const CBrokerOrder& order : book.Orders(account))
        WriteFutOptListRow(data.append_child("Row"), order);
    pugi::xml_node fillData = result.append_child("Data");
    SetAttr(fillData, "Type", "1");
    for (const CFutFill& f : fills) WriteFutFillRow(fillData.append_child("Row"), f);
    pugi::xml_node positionData = result.append_child("Data");
    SetAttr(positionData, "Type", "2");
    // Created before any position is written, so the four blocks keep the order 0 to 3 while the
    // loop below fills the last two side by side.
    pugi::xml_node summaryData = result.append_child("Data");
    SetAttr(summaryData, "Type", "3");
    // Runs on across the accounts, so no two summary lines of an answer share a key.
    int sortKey = 0;
    for (const std::string& account : accounts) {
      CFutAccountBook positions = FutAccountBookOf(fills, account);
      AddWorkingContracts(positions, book, account);
      for (const CFutPosition& p : positions.positions) {
        WriteFutPositionRow(positionData.append_child("Row"), p, mark);
        pugi::xml_node line = summaryData.append_child("Row");
        WriteFutPositionRow(line, p, mark);
        SetAttr(line, "SortKey", std::to_string(++sortKey));
      }
    }
    return XmlText(doc);
  }
  if (page == "efMatch.aspx" || page == "efHisMatch.aspx") {
    // The book holds today only: the past fills are what it holds.
    for (const CFutFill& f : fills) WriteFutFillRow(data.append_child("Row"), f);
  } else if (page == "efPosition.aspx" || page == "efClosedPosition.aspx") {
    // The fills cover all accounts and are replayed for one at a time, so contracts of different
    // accounts never offset each other.
    for (const std::string& account : accounts) {
      CFutAccountBook positions = FutAccountBookOf(fills, account);
      AddWorkingContracts(positions, book, account);
      // Open positions are shown as they stand now, whatever days the form asks for; closes are
      // filtered by the date of the closing fill, not of the opening ones.
      if (page == "efPosition.aspx")
        for (const CFutPosition& p : positions.positions)
          WriteFutPositionRow(data.append_child("Row"), p, mark);
      else
        for (const CFutClose& c : positions.closes)
          if (IsInFormDays(form, c.close.date)) WriteFutCloseRow(data.append_child("Row"), c);
    }
  }
  // efCoverCall: this broker keeps no stock against sold calls; the list is empty.
  return XmlText(doc);
}

}  // namespace tsbroker
