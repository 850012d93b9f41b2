/*
 * Draws a day's alerts from a seeded generator and keeps those for which a member's simulated
 * quote fits the list. A stream resolves its list and members once; each Advance then maps the
 * clock to a trading day, starts over when that day differs, and goes on drawing up to the new
 * moment. The generator and the next alert time stay in the stream between calls, so many small
 * steps give the same ticks as one large step.
 */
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

// Session bounds are minutes and the end is exclusive: a session ending at minute 810 holds second
// 48599 but not 48600.
bool InSession(const std::vector<Session>& sessions, int seconds) {
  for (const Session& s : sessions)
    if (seconds >= s.start * 60 && seconds < s.end * 60) return true;
  return false;
}

}  // namespace

const std::vector<SimAlertList>& AlertLists() {
  static const std::vector<SimAlertList> lists = {
      {"AL000134.TW", "強勢 單筆逾%1股", kExchTW, 0, 2},
      {"AL000135.TW", "弱勢", kExchTW, 1, 2},
      {"AL000057.HK", "強勢 單筆逾%1萬股", kExchHK, 0, 1},
      {"AL000058.HK", "弱勢", kExchHK, 1, 1},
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
  CSimAlertStream stream(market, alertId, tickList);
  const int count = stream.Advance(day, seconds);
  return {stream.Ticks().begin(), stream.Ticks().begin() + count};
}

CSimAlertStream::CSimAlertStream(const CSimMarket& market, const std::string& alertId, int tickList)
    : m_market(market), m_list(FindAlertList(alertId)), m_tickList(tickList) {
  // A null m_list marks a stream that serves nothing, and Advance then returns 0. The Hong Kong
  // lists serve one tick list, so they refuse 25.
  if (!m_list || (tickList != kTickAlerts && !(tickList == kTickAlerts2 && m_list->lists > 1))) {
    m_list = nullptr;
    return;
  }
  for (const SimSymbol& s : market.Master().Symbols())
    if (IsMember(s, m_list->exchange)) m_members.push_back(&s);
}

void CSimAlertStream::Restart(int tradingDay) {
  m_tradingDay = tradingDay;
  m_at = -1;
  m_ticks.clear();
  m_random = CSimRandom(HashCombine(
      HashCombine(m_market.Settings().seed, HashText(m_list->id)),
      HashCombine(static_cast<uint64_t>(m_tickList), static_cast<uint64_t>(tradingDay))));
  const SimSymbol& first = *m_members.front();
  // The first member's sessions stand for the whole list. Without sessions both times are 0 and
  // the loop in Advance draws nothing.
  m_close = first.sessions.empty() ? 0 : first.sessions.back().end * 60;
  m_next = first.sessions.empty()
               ? 0
               : first.sessions.front().start * 60 + m_random.Range(kMinGap, kMaxGap);
}

int CSimAlertStream::TradingDate() const { return m_tradingDay < 0 ? 0 : YmdFromDay(m_tradingDay); }

int CSimAlertStream::Advance(int day, int seconds) {
  if (!m_list || m_members.empty()) return 0;
  const SimSymbol& first = *m_members.front();
  const auto [tradingDay, at] = m_market.Shown(first, day, seconds);
  if (tradingDay != m_tradingDay) Restart(tradingDay);
  m_at = std::max(m_at, at);
  for (; m_next < m_close && m_next <= m_at; m_next += m_random.Range(kMinGap, kMaxGap)) {
    const int t = m_next;
    // Each alert draws its pick, fired or not, so an alert's symbol never depends on another's.
    const int pick = m_random.Range(0, static_cast<int>(m_members.size()) - 1);
    if (!InSession(first.sessions, t)) continue;
    // The search starts at the pick and wraps: with five members and pick 3 it tries 3, 4, 0, 1,
    // 2. When none qualifies, the alert is dropped.
    for (size_t k = 0; k < m_members.size(); ++k) {
      const SimSymbol& s = *m_members[(static_cast<size_t>(pick) + k) % m_members.size()];
      const SimQuote q = m_market.Quote(s, tradingDay, t);
      const int32_t last = q.Get(FIELD_LAST_PRICE);
      const int32_t ref = q.Get(FIELD_REF_PRICE);
      if (last == FIELD_NO_VALUE || ref == FIELD_NO_VALUE) continue;
      if (m_list->kind == 0 ? last > ref : last < ref) {
        m_ticks.push_back({t, s.id});
        break;
      }
    }
  }
  // Counting by at, not m_at, hides later ticks from a clock set back: with ticks at 32500 and
  // 32600, moment 32550 gives 1.
  const auto end = std::upper_bound(m_ticks.begin(), m_ticks.end(), at,
                                    [](int v, const SimAlertTick& t) { return v < t.time; });
  return static_cast<int>(end - m_ticks.begin());
}

}  // namespace mvsim
