#pragma once
// The rankings of the simulated market: list symbols of the quote engine ("RK000001.TW", ...)
// whose tick list 10 holds the ranked members of a market, best first, each entry naming its
// symbol. A ranking is made again at every whole minute of the session from the quotes of that
// moment, so it follows the market as it moves and a test can name every entry of any minute.
#include <cstdint>
#include <string>
#include <vector>

#include "MVSim/SimTypes.h"

namespace mvsim {

class CSimMarket;

// What a ranking orders its members by.
enum class RankMeasure {
  Gainers,  // change ratio, largest first
  Losers,   // change ratio, smallest first
  Volume,   // the day's volume, largest first
};

struct SimRankingList {
  const char* id;
  const char* name;  // UTF-8
  int16_t exchange;  // the market whose members it ranks
  RankMeasure measure;
};

// Entries of a ranking at most.
constexpr int kRankingSize = 20;

// The rankings served.
const std::vector<SimRankingList>& RankingLists();
// Null when the id is no ranking (letter case ignored).
const SimRankingList* FindRankingList(const std::string& id);

// One entry: the ranked symbol (tick field 105) and the value it is ranked by (change ratio in
// hundredths of a percent, or lots).
struct SimRankEntry {
  std::string symbol;
  int32_t value = 0;
  bool operator==(const SimRankEntry&) const = default;
};

// The moment a ranking shown at (day, seconds) is made at: the trading day and the last whole
// minute (seconds of the day), which is the moment itself outside the sessions' minutes.
struct SimRankMoment {
  int day = 0;
  int seconds = 0;
  bool operator==(const SimRankMoment&) const = default;
};
SimRankMoment RankingMoment(const CSimMarket& market, const std::string& rankingId, int day,
                            int seconds);

// The ranking shown at (day, seconds): the members of its market that traded by its moment,
// ordered by the measure (ties by symbol id), the first kRankingSize of them. Empty before the
// market's first trade of the day and for an id that is no ranking.
std::vector<SimRankEntry> Ranking(const CSimMarket& market, const std::string& rankingId, int day,
                                  int seconds);

}  // namespace mvsim
