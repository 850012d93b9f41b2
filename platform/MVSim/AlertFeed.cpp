#include "MVSim/AlertFeed.h"

#include <algorithm>

#include "MVSim/SimMarket.h"
#include "MVSim/SimRandom.h"
#include "win/TextCase.h"

namespace mvsim {

namespace {

constexpr int kMinGap = 30;
constexpr int kMaxGap = 150;

bool IsMember(const SimSymbol& s, int16_t exchange) {
  if (s.exchange != exchange) return false;
  return exchange == kExchHK ? s.type == kTypeOverseas : s.type == kTypeStock;
}

bool InSession(const std::vector<Session>& sessions, int seconds) {
  for (const Session& s : sessions)
    if (seconds >= s.start * 60 && seconds < s.end * 60) return true;
  return false;
}

}  // namespace

const std::vector<SimAlertList>& AlertLists() {
  static const std::vector<SimAlertList> lists = {
      {"AL000134.TW", "台股強勢", kExchTW, 0, 2},
      {"AL000135.TW", "台股弱勢", kExchTW, 1, 2},
      {"AL000057.HK", "港股強勢", kExchHK, 0, 1},
      {"AL000058.HK", "港股弱勢", kExchHK, 1, 1},
  };
  return lists;
}

const SimAlertList* FindAlertList(const std::string& id) {
  for (const SimAlertList& l : AlertLists())
    if (win::EqualNoCase(id, l.id)) return &l;
  return nullptr;
}

std::vector<SimAlertTick> AlertTicks(const CSimMarket& market, const std::string& alertId,
                                     int tickList, int day, int seconds) {
  std::vector<SimAlertTick> out;
  const SimAlertList* list = FindAlertList(alertId);
  if (!list || (tickList != kTickAlerts && !(tickList == kTickAlerts2 && list->lists > 1)))
    return out;
  std::vector<const SimSymbol*> members;
  for (const SimSymbol& s : market.Master().Symbols())
    if (IsMember(s, list->exchange)) members.push_back(&s);
  if (members.empty()) return out;
  const SimSymbol& first = *members.front();
  const auto [tradingDay, at] = market.Shown(first, day, seconds);
  if (first.sessions.empty()) return out;
  CSimRandom random(
      HashCombine(HashCombine(market.Settings().seed, HashText(list->id)),
                  HashCombine(static_cast<uint64_t>(tickList), static_cast<uint64_t>(tradingDay))));
  const int open = first.sessions.front().start * 60;
  const int close = first.sessions.back().end * 60;
  for (int t = open + random.Range(kMinGap, kMaxGap); t < close && t <= at;
       t += random.Range(kMinGap, kMaxGap)) {
    // Each alert draws its pick, fired or not, so an alert's symbol never depends on another's.
    const int pick = random.Range(0, static_cast<int>(members.size()) - 1);
    if (!InSession(first.sessions, t)) continue;
    for (size_t k = 0; k < members.size(); ++k) {
      const SimSymbol& s = *members[(static_cast<size_t>(pick) + k) % members.size()];
      const SimQuote q = market.Quote(s, tradingDay, t);
      const int32_t last = q.Get(FIELD_LAST_PRICE);
      const int32_t ref = q.Get(FIELD_REF_PRICE);
      if (last == FIELD_NO_VALUE || ref == FIELD_NO_VALUE) continue;
      if (list->kind == 0 ? last > ref : last < ref) {
        out.push_back({t, s.id});
        break;
      }
    }
  }
  return out;
}

}  // namespace mvsim
