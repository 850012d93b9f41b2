/*
 * Makes a ranking afresh on each call: the id picks a list, the list's market and the shown moment
 * settle the day and second, and the quotes of that moment are filtered, sorted and cut. Moments
 * within one session minute round to the same second, so they read the same quotes. An unknown id
 * gives no entries, while RankingMoment hands back the moment it was given.
 */
#include "MVSim/RankingFeed.h"

#include <algorithm>

#include "MVSim/SimMarket.h"
#include "win/TextCase.h"

namespace mvsim {

namespace {

bool IsRanked(const SimSymbol& s, int16_t exchange) {
  if (s.exchange != exchange) return false;
  return exchange == kExchHK ? s.type == kTypeOverseas : s.type == kTypeStock;
}

// The first member in master order stands for its whole market: its sessions alone decide the
// minute a ranking is made at.
const SimSymbol* FirstMember(const CSimMarket& market, int16_t exchange) {
  for (const SimSymbol& s : market.Master().Symbols())
    if (IsRanked(s, exchange)) return &s;
  return nullptr;
}

}  // namespace

const std::vector<SimRankingList>& RankingLists() {
  static const std::vector<SimRankingList> lists = {
      {"RK000001.TW", "台股漲幅排行", kExchTW, RankMeasure::Gainers},
      {"RK000002.TW", "台股跌幅排行", kExchTW, RankMeasure::Losers},
      {"RK000003.TW", "台股成交量排行", kExchTW, RankMeasure::Volume},
      {"RK000011.HK", "港股漲幅排行", kExchHK, RankMeasure::Gainers},
  };
  return lists;
}

const SimRankingList* FindRankingList(const std::string& id) {
  for (const SimRankingList& l : RankingLists())
    if (win::EqualNoCase(id, l.id)) return &l;
  return nullptr;
}

SimRankMoment RankingMoment(const CSimMarket& market, const std::string& rankingId, int day,
                            int seconds) {
  const SimRankingList* list = FindRankingList(rankingId);
  const SimSymbol* first = list ? FirstMember(market, list->exchange) : nullptr;
  if (!first) return {day, seconds};
  const auto [tradingDay, at] = market.Shown(*first, day, seconds);
  // 09:05:30 is second 32730, and 32730 / 60 * 60 gives 32700, or 09:05:00. The session end is
  // exclusive, so a moment after the close keeps its seconds.
  for (const Session& s : first->sessions)
    if (at >= s.start * 60 && at < s.end * 60) return {tradingDay, at / 60 * 60};
  return {tradingDay, at};
}

std::vector<SimRankEntry> Ranking(const CSimMarket& market, const std::string& rankingId, int day,
                                  int seconds) {
  std::vector<SimRankEntry> out;
  const SimRankingList* list = FindRankingList(rankingId);
  if (!list) return out;
  const SimRankMoment at = RankingMoment(market, rankingId, day, seconds);
  for (const SimSymbol& s : market.Master().Symbols()) {
    if (!IsRanked(s, list->exchange)) continue;
    const SimQuote q = market.Quote(s, at.day, at.seconds);
    if (q.trades <= 0) continue;
    const int32_t value = list->measure == RankMeasure::Volume ? q.Get(FIELD_TOTAL_VOLUME)
                                                               : q.Get(FIELD_CHANGE_RATIO);
    if (value == FIELD_NO_VALUE) continue;
    out.push_back({s.id, value});
  }
  const bool ascending = list->measure == RankMeasure::Losers;
  // std::sort keeps no order among equals, so the id settles ties and the cut below drops the same
  // symbols each time.
  std::sort(out.begin(), out.end(), [&](const SimRankEntry& a, const SimRankEntry& b) {
    if (a.value != b.value) return ascending ? a.value < b.value : a.value > b.value;
    return a.symbol < b.symbol;
  });
  if (out.size() > static_cast<size_t>(kRankingSize)) out.resize(kRankingSize);
  return out;
}

}  // namespace mvsim
