#pragma once
// The news headlines of a symbol: a few a trading day, drawn from the seed, the symbol and the
// day alone, so the same query always gives the same headlines.
#include <cstdint>
#include <string>
#include <vector>

#include "MVSim/SymbolMaster.h"

namespace mvsim {

struct SimNewsHeadline {
  std::string provider;  // "01" or "02"
  int date = 0;          // yyyymmdd
  int time = 0;          // hhmmss
  int number = 0;        // the article's number within its day, from 1
  std::string title;     // UTF-8
};

// At most this many days are asked at once.
constexpr int kMaxNewsDays = 366;

// The headlines of the trading days among the `days` calendar days ending with ymd, newest
// first (none for days < 1 or a date that does not read as one).
std::vector<SimNewsHeadline> StockNewsHeadlines(uint64_t seed, const SimSymbol& symbol, int ymd,
                                                int days);
// The article of a headline of the symbol (its date and number); empty when there is none.
std::string StockNewsArticle(uint64_t seed, const SimSymbol& symbol, int date, int number);

}  // namespace mvsim
