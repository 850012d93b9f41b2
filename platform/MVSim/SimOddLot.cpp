#include "MVSim/SimOddLot.h"

#include <algorithm>

#include "MVSim/SimMarket.h"
#include "MVSim/SimRandom.h"
#include "feed/Fields.h"

namespace mvsim {

namespace {

constexpr int kAfterHoursStart = 1340;
constexpr int kAfterHoursEnd = 1430;
// Most minutes match at the board lot's price; one in four a step away.
constexpr int kStepMoves[] = {-1, 0, 0, 1};
constexpr int kMaxShares = 999;

int SecondsOfHhmm(int hhmm) { return (hhmm / 100 * 60 + hhmm % 100) * 60; }

int32_t Moved(const SimSymbol& s, const OddLotDay& day, int32_t price, int move) {
  int32_t p = move > 0 ? s.ticks.Up(price) : move < 0 ? s.ticks.Down(price) : price;
  if (day.limitUp != FIELD_NO_VALUE && p > day.limitUp) p = day.limitUp;
  if (day.limitDown != FIELD_NO_VALUE && p < day.limitDown) p = day.limitDown;
  return p;
}

}  // namespace

std::vector<Session> OddLotSessionsOf(const SimSymbol& symbol) {
  if (symbol.type != kTypeStock) return {};
  std::vector<Session> out = symbol.sessions;
  out.push_back(MakeSession(kAfterHoursStart, kAfterHoursEnd));
  return out;
}

std::vector<OddLotMatch> OddLotMatchesOf(const SimSymbol& symbol, const OddLotDay& day,
                                         const std::vector<SimBar>& boardMinutes, int at) {
  std::vector<OddLotMatch> out;
  if (symbol.type != kTypeStock || boardMinutes.empty()) return out;
  const uint64_t base = HashCombine(HashCombine(day.seed, HashText(symbol.id)),
                                    static_cast<uint64_t>(day.day) * 0x4f1bbcdcULL + 58);
  auto add = [&](int time, int32_t boardPrice, uint64_t draw) {
    OddLotMatch m;
    m.time = time;
    m.price = Moved(symbol, day, boardPrice, kStepMoves[draw % 4]);
    m.side = m.price < boardPrice ? '1' : '2';
    m.prevPrice = out.empty() ? 0 : out.back().price;
    m.open = out.empty() ? m.price : out.back().price;
    m.close = m.price;
    m.high = std::max(m.open, m.close);
    m.low = std::min(m.open, m.close);
    m.volume = 1 + static_cast<int64_t>((draw >> 8) % kMaxShares);
    m.cumVolume = (out.empty() ? 0 : out.back().cumVolume) + m.volume;
    m.priceDiff = m.price - boardPrice;
    out.push_back(m);
  };
  for (const SimBar& bar : boardMinutes) {
    const int time = SecondsOfHhmm(bar.time);
    if (time > at) break;
    add(time, bar.close, HashCombine(base, static_cast<uint64_t>(time)));
  }
  const int afterHours = SecondsOfHhmm(kAfterHoursEnd);
  if (at >= afterHours)
    add(afterHours, boardMinutes.back().close, HashCombine(base, static_cast<uint64_t>(afterHours)));
  return out;
}

}  // namespace mvsim
