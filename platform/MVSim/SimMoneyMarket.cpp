#include "MVSim/SimMoneyMarket.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "MVSim/SimRandom.h"
#include "MVSim/SimTypes.h"

namespace mvsim {

namespace {

// Terms of the deal feed's deals, days; the last two lie past the usual half-year range.
constexpr int32_t kFeedTerms[] = {1, 2, 7, 10, 14, 20, 30, 45, 60, 90, 120, 150, 180, 270, 365};
constexpr int kTermMonths[] = {1, 3, 6, 9, 12};

// Of 100 trades, this many amend a deal before them: corrections, then cancellations.
constexpr uint64_t kCorrections = 4;
constexpr uint64_t kCancellations = 2;
constexpr int kAmendReach = 6;  // an amendment names one of the deals just before it

SimSymbol RateSymbol(const std::string& id, const std::string& name, const std::string& english,
                     int subType, double percent, double amount, double deals) {
  SimSymbol s = NamedSymbol(id, name, english);
  s.type = kTypeMoneyMarket;
  s.subType = subType;
  s.decimals = 6;  // the rate as a fraction in millionths: 1.65 % is 16500
  s.rule = TickRule::Rate;
  // An amount in thousands, so that a day's total fits 32 bits; the windows show it in millions
  // (their rule for the money-market kinds scales it by this unit).
  s.lotSize = 1000;
  s.base = percent / 100;
  s.dailyVolume = amount;
  s.ticksPerMinute = deals;
  s.volatility = 0.004;
  s.limits = false;
  s.sessions = {MakeSession(900, 1200)};
  return s;
}

uint64_t TradeKey(uint64_t seed, const SimSymbol& symbol, int day, int index) {
  return HashCombine(HashCombine(HashCombine(seed, HashText(symbol.id)), HashText("deal")),
                     HashCombine(static_cast<uint64_t>(day), static_cast<uint64_t>(index)));
}

// The term a rate symbol's code names ("RIT06" -> 180 days), 0 for the deal feed.
int32_t SymbolTerm(const SimSymbol& symbol) {
  if (symbol.subType == kSubDealFeed || symbol.code.size() < 2) return 0;
  const int months = std::atoi(symbol.code.c_str() + symbol.code.size() - 2);
  return months * 30;
}

DealFields OrdinaryDeal(uint64_t seed, const SimSymbol& symbol, int day, int index) {
  CSimRandom r(HashCombine(TradeKey(seed, symbol, day, index), 1));
  DealFields d;
  d.serial = index + 1;
  d.dealClass = r.Range(1, 5);
  d.subClass = r.Range(1, 2);
  const int32_t term = SymbolTerm(symbol);
  d.term = term > 0 ? term
                    : kFeedTerms[r.Range(0, static_cast<int>(std::size(kFeedTerms)) - 1)];
  return d;
}

// 0 for a deal of its own, else the kind of amendment the trade is.
int32_t AmendmentKind(uint64_t seed, const SimSymbol& symbol, int day, int index) {
  if (index <= 0) return kDealOrdinary;
  const uint64_t roll = TradeKey(seed, symbol, day, index) % 100;
  if (roll < kCorrections) return kDealCorrection;
  if (roll < kCorrections + kCancellations) return kDealCancellation;
  return kDealOrdinary;
}

}  // namespace

bool IsMoneyMarket(const SimSymbol& symbol) { return symbol.type == kTypeMoneyMarket; }

std::vector<SimSymbol> MoneyMarketSymbols() {
  std::vector<SimSymbol> list;
  list.push_back(RateSymbol("SIRQ.TW", "票券次級市場成交", "Bills Secondary Market Deals",
                            kSubDealFeed, 1.62, 12e6, 1.2));
  static const char* const kMonths[] = {"一個月", "三個月", "六個月", "九個月", "一年"};
  for (size_t i = 0; i < std::size(kTermMonths); ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%02d", kTermMonths[i]);
    const double percent = 1.50 + 0.06 * static_cast<double>(i);
    list.push_back(RateSymbol("RIT" + std::string(code) + ".TW",
                              std::string("票券利率") + kMonths[i],
                              "Bills Rate " + std::string(code) + "M", kSubBillRate, percent + 0.05,
                              3e6, 0.4));
    list.push_back(RateSymbol("RI" + std::string(code) + ".TW",
                              std::string("貨幣市場利率") + kMonths[i],
                              "Money Market Rate " + std::string(code) + "M", kSubMoneyRate,
                              percent, 4e6, 0.5));
  }
  return list;
}

DealFields DealOf(uint64_t seed, const SimSymbol& symbol, int day, int index) {
  const int32_t kind = AmendmentKind(seed, symbol, day, index);
  if (kind == kDealOrdinary) return OrdinaryDeal(seed, symbol, day, index);
  const int reach = std::min(index, kAmendReach);
  const int target =
      index - 1 - static_cast<int>(HashCombine(TradeKey(seed, symbol, day, index), 2) %
                                   static_cast<uint64_t>(reach));
  // Only a deal of its own is amended; a trade naming an amendment is a deal of its own.
  if (AmendmentKind(seed, symbol, day, target) != kDealOrdinary)
    return OrdinaryDeal(seed, symbol, day, index);
  DealFields d = OrdinaryDeal(seed, symbol, day, target);
  d.kind = kind;
  return d;
}

}  // namespace mvsim
