#include "MVSim/SimMarket.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "MVSim/SimIndexStats.h"
#include "MVSim/SimPreMarket.h"
#include "MVSim/SimRandom.h"
#include "MVSim/SimSectors.h"
#include "win/Path.h"
#include "win/Profile.h"
#include "win/Time.h"

namespace mvsim {

namespace {

constexpr size_t kPlanCacheSize = 1024;
constexpr size_t kDayCacheSize = 256;
constexpr size_t kSummaryCacheSize = 200000;
constexpr size_t kStatsCacheSize = 16;
constexpr int kMaxDailyRange = 366 * 40;
constexpr int kMaxMinuteRange = 400;
// Live days: at least this many, and two per symbol (a night session shows the next day early).
constexpr size_t kLiveCacheSize = 4096;
// A live day keeps this many trades before the oldest one still wanted (a quote needs the trade
// before the last; a feed, those after the last it reported), and lets older ones go in batches.
constexpr int kLiveKeep = 32;
constexpr int kLiveTrimBatch = 64;
// A feed this many trades behind the newest moment asked no longer holds the trades back: it
// reads from a mark when it comes back.
constexpr int kLiveFeedLag = 1024;
// A live day marks its running figures every few minutes, so that a moment before the trades it
// keeps is rebuilt from the mark before it rather than from the day's start.
constexpr size_t kMarkEvery = 4;
// A live day builds a minute up to this many seconds before it starts, each symbol its own share
// of them ahead: the minutes of thousands of symbols all start at once, and built in the same
// feed round they would make that round many times as long as the others.
constexpr int kBuildAheadSpread = 60;

// std::llround, inline: the library's is a call, and a report makes a dozen of them. Exact below
// 2^52 (the fraction x - trunc(x) is then exact); the library's beyond that, and for NaN.
int64_t RoundHalfAway(double x) {
  if (!(std::fabs(x) < 4503599627370496.0)) return std::llround(x);
  const auto whole = static_cast<int64_t>(x);  // toward zero
  const double fraction = x - static_cast<double>(whole);
  return whole + (fraction >= 0.5) - (fraction <= -0.5);  // no branch: half would be mispredicted
}

int BuildAhead(const SimSymbol& symbol) { return symbol.serial % kBuildAheadSpread; }

int32_t ToInt32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX)); }

template <typename Map>
void Bound(Map& map, size_t limit) {
  // Keeps the cache small without bookkeeping: drop the oldest days first, an eighth of the
  // cache at a time, so that a run of new days (a long history) does not walk the whole cache
  // at each one.
  if (map.size() <= limit) return;
  std::vector<int> days;
  days.reserve(map.size());
  for (const auto& entry : map) days.push_back(entry.first.second);
  const size_t drop = map.size() - limit + limit / 8;
  std::nth_element(days.begin(), days.begin() + static_cast<std::ptrdiff_t>(drop - 1), days.end());
  const int newestDropped = days[drop - 1];
  size_t dropped = 0;
  for (auto it = map.begin(); it != map.end() && dropped < drop;) {
    if (it->first.second < newestDropped) {
      it = map.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  for (auto it = map.begin(); it != map.end() && dropped < drop;) {
    if (it->first.second == newestDropped) {
      it = map.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
}

int PeriodKey(BarUnit unit, int day) {
  const int ymd = YmdFromDay(day);
  const int year = ymd / 10000, month = ymd / 100 % 100;
  switch (unit) {
    case BarUnit::Week:
      return day - Weekday(day);
    case BarUnit::Month:
      return ymd / 100;
    case BarUnit::Quarter:
      return year * 10 + (month - 1) / 3;
    case BarUnit::HalfYear:
      return year * 10 + (month - 1) / 6;
    case BarUnit::Year:
      return year;
    default:
      return day;
  }
}

int PeriodStart(BarUnit unit, int day) {
  const int ymd = YmdFromDay(day);
  const int year = ymd / 10000, month = ymd / 100 % 100;
  switch (unit) {
    case BarUnit::Week:
      return day - Weekday(day);
    case BarUnit::Month:
      return DayFromYmd(year * 10000 + month * 100 + 1);
    case BarUnit::Quarter:
      return DayFromYmd(year * 10000 + ((month - 1) / 3 * 3 + 1) * 100 + 1);
    case BarUnit::HalfYear:
      return DayFromYmd(year * 10000 + ((month - 1) / 6 * 6 + 1) * 100 + 1);
    case BarUnit::Year:
      return DayFromYmd(year * 10000 + 101);
    default:
      return day;
  }
}

// The first of `trades` trades asked for: after the `known` ones, at most the `newest`.
int FirstAsked(int trades, int known, int newest) {
  const int64_t oldest = static_cast<int64_t>(trades) - newest;
  return static_cast<int>(std::clamp<int64_t>(std::max<int64_t>(known, oldest), 0, trades));
}

// Index of the last trade at or before seconds; -1 when none.
int LastTradeAt(const DayData& data, int seconds) {
  auto it = std::upper_bound(data.ticks.begin(), data.ticks.end(), seconds,
                             [](int s, const SimTick& t) { return s < t.time; });
  return static_cast<int>(it - data.ticks.begin()) - 1;
}

}  // namespace

struct CSimMarket::LiveDay {
  std::mutex lock;  // everything below
  std::shared_ptr<const DayData> plan;
  DayRefs refs;
  int32_t prevVolume = FIELD_NO_VALUE;  // the day before's, FIELD_NO_VALUE without one
  TickCarry carry;
  int first = 0;     // index in the day of ticks.front()
  int32_t open = 0;  // the first trade's price
  // The first trade a feed (Report, Trades) last asked for; its next round asks from there on,
  // at a moment that may be earlier than a quote asked meanwhile. -1: none yet.
  int feed = -1;
  std::vector<SimTick> ticks;
  std::vector<TickCarry> marks;  // before minute k * kMarkEvery of the plan
  // The start (seconds) of the next minute to build, INT_MAX when all are built: read here
  // rather than in the plan, which a round would otherwise fetch for every symbol.
  int nextMinuteAt = INT_MIN;
};

struct CSimMarket::Moment {
  DayRefs refs;  // reference, limits and bands of the day
  int32_t prevVolume = FIELD_NO_VALUE;
  int trades = 0;         // up to the moment
  SimTick last{};         // the newest of them
  int32_t prevPrice = 0;  // the price of the trade before it (the reference before the first)
  int32_t open = 0;       // the first trade's price
};

SimSettings SimSettings::Load(const std::string& configFolder) {
  SimSettings s;
  const std::string file = win::NativePath(configFolder) + "/" + kFileName;
  const char* section = "Market";
  const std::string seed = win::ProfileGetString(file, section, "Seed", "1");
  s.seed = std::strtoull(seed.c_str(), nullptr, 10);
  const double speed =
      std::strtod(win::ProfileGetString(file, section, "Speed", "1").c_str(), nullptr);
  s.speed = speed > 0 && speed <= 1e6 ? speed : 1;
  const int date = win::ProfileGetInt(file, section, "Date", 0);
  if (date >= 19000101 && date <= 99991231 && YmdFromDay(DayFromYmd(date)) == date) s.date = date;
  const std::string start = win::ProfileGetString(file, section, "StartTime", "");
  if (!start.empty()) {
    const int hhmmss = std::atoi(start.c_str());
    const int h = hhmmss / 10000, m = hhmmss / 100 % 100, sec = hhmmss % 100;
    if (hhmmss >= 0 && h < 24 && m < 60 && sec < 60) s.startTime = h * 3600 + m * 60 + sec;
  }
  s.builtIn = win::ProfileGetInt(file, section, "BuiltIn", 1) != 0;
  s.symbols = std::clamp(win::ProfileGetInt(file, section, "Symbols", 0), 0, 30000);
  const std::string symbols = win::ProfileGetString(file, section, "SymbolFile", "");
  std::string path;
  if (!symbols.empty() && win::JoinInside(win::NativePath(configFolder), symbols, path))
    s.symbolFile = path;
  if (const char* epoch = std::getenv("QO_MARKET_EPOCH")) {
    const double value = std::strtod(epoch, nullptr);
    if (value > 0 && value < 1e11) s.epoch = value;
  }
  return s;
}

namespace {
std::atomic<uint64_t> g_marketInstances{0};
}  // namespace

CSimMarket::CSimMarket(const SimSettings& settings)
    : m_instance(++g_marketInstances), m_settings(settings), m_model(m_master, settings.seed) {
  const SYSTEMTIME now = win::LocalTimeNow();
  const int today = DayFromYmd(now.wYear * 10000 + now.wMonth * 100 + now.wDay);
  const int seconds = now.wHour * 3600 + now.wMinute * 60 + now.wSecond;
  m_clock.SetIdle(settings.date ? DayFromYmd(settings.date) : today,
                  settings.startTime >= 0 ? settings.startTime : seconds, settings.speed);
  if (settings.epoch > 0) {
    // The moment the epoch stands for (its own day and time where the settings name none), and
    // as far on from it as the real time has gone since.
    const std::time_t whole = static_cast<std::time_t>(settings.epoch);
    std::tm tm{};
    localtime_r(&whole, &tm);
    const int day =
        settings.date
            ? DayFromYmd(settings.date)
            : DayFromYmd((tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday);
    const int start = settings.startTime >= 0 ? settings.startTime
                                              : tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    const double real =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() -
        settings.epoch;
    const double at =
        static_cast<double>(day) * 86400 + start + std::max(0.0, real) * settings.speed;
    const double atDay = std::floor(at / 86400);
    m_clock.Start(static_cast<int>(atDay), static_cast<int>(at - atDay * 86400), settings.speed);
  }
  // The option chain lists the months that trade on the market's first day.
  m_master.Load(settings.builtIn, settings.symbolFile, settings.symbols, settings.seed,
                YmdFromDay(m_clock.Now().day));
  m_sectors = std::make_shared<const CSimSectors>(m_master);
}

std::shared_ptr<const DayData> CSimMarket::Plan(const SimSymbol& symbol, int day) const {
  if (symbol.IsList()) return nullptr;  // a list trades nothing
  const Key key{symbol.serial, day};
  {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_plans.find(key);
    if (it != m_plans.end()) return it->second;
  }
  std::shared_ptr<const DayData> under;
  if (symbol.IsDerived()) {
    const SimSymbol* u = m_master.Find(symbol.underlying);
    if (!u || !(under = Plan(*u, day))) return nullptr;
  }
  std::shared_ptr<DayData> plan = m_model.BuildPlan(symbol, day, under.get());
  if (!plan) return nullptr;
  std::lock_guard<std::mutex> guard(m_lock);
  m_plans[key] = plan;
  Bound(m_plans, kPlanCacheSize);
  return plan;
}

std::shared_ptr<const DayData> CSimMarket::Day(const SimSymbol& symbol, int day) const {
  const Key key{symbol.serial, day};
  {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_days.find(key);
    if (it != m_days.end()) return it->second;
  }
  std::shared_ptr<const DayData> plan = Plan(symbol, day);
  if (!plan) return nullptr;
  auto data = std::make_shared<DayData>(*plan);
  m_model.BuildTicks(symbol, *data);
  std::lock_guard<std::mutex> guard(m_lock);
  m_days[key] = data;
  Bound(m_days, kDayCacheSize);
  return data;
}

std::pair<int, int> CSimMarket::Shown(const SimSymbol& symbol, int day, int seconds) const {
  if (!symbol.sessions.empty() && symbol.sessions.front().start < 0 &&
      seconds >= TimeOfDay(symbol.sessions.front().start * 60) && IsTradingDay(day + 1))
    return {day + 1, seconds - 86400};
  const int td = LastTradingDayOnOrBefore(day);
  return {td, td == day ? seconds : 86400};
}

std::shared_ptr<CSimMarket::LiveDay> CSimMarket::Live(const SimSymbol& symbol, int day) const {
  const Key key{symbol.serial, day};
  {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_live.find(key);
    if (it != m_live.end()) return it->second;
  }
  std::shared_ptr<const DayData> plan = Plan(symbol, day);
  if (!plan) return nullptr;
  auto live = std::make_shared<LiveDay>();
  live->plan = plan;
  live->refs = DayRefs::Of(*plan);
  live->carry = CDayModel::StartTicks(*plan);
  if (auto prev = Plan(symbol, PrevTradingDay(day))) live->prevVolume = ToInt32(prev->volume);
  std::lock_guard<std::mutex> guard(m_lock);
  auto [it, added] = m_live.emplace(key, std::move(live));  // or the one made meanwhile
  const size_t limit = std::max(kLiveCacheSize, 2 * m_master.Symbols().size());
  if (added && m_live.size() > limit) {
    // Every live day of the oldest day goes at once: one scan per day, not per symbol.
    int oldest = it->first.second;
    for (const auto& entry : m_live) oldest = std::min(oldest, entry.first.second);
    std::shared_ptr<LiveDay> kept = it->second;
    std::erase_if(m_live, [&](const auto& entry) { return entry.first.second == oldest; });
    return kept;
  }
  return it->second;
}

void SimLiveCursor::Prefetch() const {
  if (const CSimMarket::LiveDay* d = m_live.get()) {
    __builtin_prefetch(d);
    __builtin_prefetch(reinterpret_cast<const char*>(d) + 64);
    __builtin_prefetch(reinterpret_cast<const char*>(d) + 128);
  }
  // Addresses only, never read here: harmless should the market have gone meanwhile.
  if (const char* s = reinterpret_cast<const char*>(m_symbol)) {
    for (size_t at = 0; at < sizeof(SimSymbol); at += 64) __builtin_prefetch(s + at);
    __builtin_prefetch(s + sizeof(SimSymbol) - 1);
  }
}

void SimLiveCursor::PrefetchTrades(int known) const {
  // Only a prefetch: the trades may have moved since (the address is then harmless).
  if (const SimTick* t = m_hint; t && m_hintKnown == known) {
    __builtin_prefetch(t);
    __builtin_prefetch(t + 1);
    __builtin_prefetch(t + 2);
  }
  for (const void* p : m_symbolArrays)
    if (p) __builtin_prefetch(p);
}

bool CSimMarket::At(const SimSymbol& symbol, int day, int at, int known, int newest, Moment& out,
                    std::vector<SimTick>* recent, SimLiveCursor* cursor) const {
  std::shared_ptr<LiveDay> held;
  if (!cursor || cursor->m_market != m_instance || cursor->m_serial != symbol.serial ||
      cursor->m_day != day) {
    held = Live(symbol, day);
    if (cursor) {
      cursor->m_market = m_instance;
      cursor->m_serial = symbol.serial;
      cursor->m_day = day;
      cursor->m_live = held;
      cursor->m_hint = nullptr;
      cursor->m_symbol = &symbol;
      cursor->m_symbolArrays[0] = symbol.sessions.data();
      cursor->m_symbolArrays[1] = symbol.ticks.BandsAddress();
    }
  }
  LiveDay* live = cursor ? cursor->m_live.get() : held.get();
  if (!live) return false;  // no trading
  std::lock_guard<std::mutex> guard(live->lock);
  LiveDay& d = *live;
  const DayData& plan = *d.plan;
  // Every minute that started by then (a minute's trades come at or after its start), and the
  // next one when it starts within the symbol's share of kBuildAheadSpread: trades after `at`
  // are built but not counted.
  const int ahead = BuildAhead(symbol);
  auto nextMinuteAt = [&] {
    return d.carry.bar < plan.minutes.size() ? plan.minutes[d.carry.bar].minute * 60 - ahead
                                             : INT_MAX;
  };
  if (d.nextMinuteAt == INT_MIN) d.nextMinuteAt = nextMinuteAt();
  if (d.nextMinuteAt <= at) {
    while (d.carry.bar < plan.minutes.size() &&
           plan.minutes[d.carry.bar].minute * 60 - ahead <= at) {
      if (d.carry.bar == d.marks.size() * kMarkEvery) d.marks.push_back(d.carry);
      m_model.BuildMinute(symbol, plan, d.carry, d.ticks);
    }
    d.nextMinuteAt = nextMinuteAt();
  }
  if (d.first == 0 && !d.ticks.empty()) d.open = d.ticks.front().price;

  // The moment from trades [base, ...) in v: its count, the first asked for, and the oldest one
  // needed (that one, and the one before the last for a quote's previous price).
  int trades = 0, from = 0, needed = 0;
  auto count = [&](const std::vector<SimTick>& v, int base) {
    const auto later = [](int s, const SimTick& t) { return s < t.time; };
    auto end = v.end();
    // A feed asks from the trades it knows, a few before the moment: walked from there, the
    // search reads the trades it reports rather than a binary search's worth of cold lines.
    const int64_t hint = static_cast<int64_t>(known) - base;
    if (recent && hint >= 1 && hint <= static_cast<int64_t>(v.size()) &&
        v[static_cast<size_t>(hint - 1)].time <= at) {
      auto it = v.begin() + hint;
      for (int steps = 0; it != v.end() && it->time <= at && steps < 32; ++steps) ++it;
      end = it == v.end() || it->time > at ? it : std::upper_bound(it, v.end(), at, later);
    } else {
      end = std::upper_bound(v.begin(), v.end(), at, later);
    }
    trades = base + static_cast<int>(end - v.begin());
    from = recent ? FirstAsked(trades, known, newest) : trades;
    needed = trades > 0 ? std::max(0, std::min(from, trades - 2)) : 0;
  };
  auto fill = [&](const std::vector<SimTick>& v, int base) {
    out.refs = d.refs;
    out.prevVolume = d.prevVolume;
    out.trades = trades;
    out.open = d.open;
    if (trades > 0) {
      out.last = v[static_cast<size_t>(trades - 1 - base)];
      out.prevPrice = trades > 1 ? v[static_cast<size_t>(trades - 2 - base)].price : plan.reference;
    }
    if (recent) recent->assign(v.begin() + (from - base), v.begin() + (trades - base));
  };

  count(d.ticks, d.first);
  if (needed >= d.first) {
    fill(d.ticks, d.first);
    if (recent) d.feed = from;
    const int wanted =
        d.feed >= 0 && trades - d.feed <= kLiveFeedLag ? std::min(needed, d.feed) : needed;
    const int keepFrom = wanted - kLiveKeep;
    if (keepFrom - d.first >= kLiveTrimBatch) {
      d.ticks.erase(d.ticks.begin(), d.ticks.begin() + (keepFrom - d.first));
      d.first = keepFrom;
    }
    if (cursor && recent && trades > d.first) {
      // The next round walks on from the newest trade reported.
      cursor->m_hint = d.ticks.data() + (trades - 1 - d.first);
      cursor->m_hintKnown = trades;
    }
    return true;
  }
  // A moment before the trades kept: rebuilt from the last mark before it, or from an earlier
  // one when trades before that mark are asked for.
  m_rebuilds.fetch_add(1, std::memory_order_relaxed);
  size_t k = d.marks.size();
  while (k > 0 && plan.minutes[d.marks[k - 1].bar].minute * 60 > at) --k;
  std::vector<SimTick> rebuilt;
  int base = 0;
  for (;;) {
    TickCarry c = k > 0 ? d.marks[k - 1] : CDayModel::StartTicks(plan);
    base = c.trades;
    rebuilt.clear();
    while (c.bar < d.carry.bar && plan.minutes[c.bar].minute * 60 <= at)
      m_model.BuildMinute(symbol, plan, c, rebuilt);
    count(rebuilt, base);
    if (needed >= base) break;
    while (k > 0 && d.marks[k - 1].trades > needed) --k;
  }
  fill(rebuilt, base);
  return true;
}

int CSimMarket::TradeCount(const SimSymbol& symbol, int day, int seconds) const {
  const auto [td, at] = Shown(symbol, day, seconds);
  Moment m;
  return At(symbol, td, at, 0, 0, m, nullptr) ? m.trades : 0;
}

void CSimMarket::Trades(const SimSymbol& symbol, int day, int seconds, int from,
                        std::vector<SimTick>& out) const {
  out.clear();
  const auto [td, at] = Shown(symbol, day, seconds);
  Moment m;
  At(symbol, td, at, from, INT_MAX, m, &out);
}

bool CSimMarket::Report(const SimSymbol& symbol, int day, int seconds, int known, int newest,
                        SimReport& out) const {
  return ReportAt(symbol, day, seconds, known, newest, out, nullptr);
}

bool CSimMarket::Report(const SimSymbol& symbol, int day, int seconds, int known, int newest,
                        SimReport& out, SimLiveCursor& cursor) const {
  return ReportAt(symbol, day, seconds, known, newest, out, &cursor);
}

bool CSimMarket::ReportAt(const SimSymbol& symbol, int day, int seconds, int known, int newest,
                          SimReport& out, SimLiveCursor* cursor) const {
  const auto [td, at] = Shown(symbol, day, seconds);
  out.day = td;
  out.quote.fields.fill(FIELD_NO_VALUE);  // as a new SimQuote, without building one to copy
  out.quote.trades = 0;
  out.quote.day = td;
  out.quote.time = at;
  Moment m;
  const bool trading = At(symbol, td, at, known, newest, m, &out.recent, cursor);
  out.trades = trading ? m.trades : 0;
  if (!trading) out.recent.clear();
  if (out.trades == known) return false;
  if (out.recent.empty() && out.trades > 0) out.recent.push_back(m.last);
  FillQuote(symbol, trading ? &m : nullptr, out.quote);
  m_sectors->AddSectorFields(*this, symbol, day, seconds, out.quote);
  AddIndexStatsFields(*this, symbol, out.quote);
  return true;
}

SimQuote CSimMarket::Quote(const SimSymbol& symbol, int day, int seconds) const {
  SimQuote q;
  const auto [td, at] = Shown(symbol, day, seconds);
  q.day = td;
  q.time = at;
  Moment m;
  FillQuote(symbol, At(symbol, td, at, 0, 0, m, nullptr) ? &m : nullptr, q);
  m_sectors->AddSectorFields(*this, symbol, day, seconds, q);
  AddIndexStatsFields(*this, symbol, q);
  return q;
}

namespace {

// The state at a trade time of the trading day (seconds from its midnight).
int32_t StateAt(const SimSymbol& symbol, int at) {
  if (symbol.sessions.empty() || symbol.IsList()) return kStateTrading;
  if (at < symbol.sessions.front().start * 60) return kStateBeforeOpen;
  if (at >= symbol.sessions.back().end * 60) return kStateClosed;
  return kStateTrading;
}

}  // namespace

int32_t CSimMarket::TradingState(const SimSymbol& symbol, int day, int seconds) const {
  return StateAt(symbol, Shown(symbol, day, seconds).second);
}

void CSimMarket::FillQuote(const SimSymbol& symbol, const Moment* moment, SimQuote& q) const {
  q.fields[FIELD_STATUS] = StateAt(symbol, q.time);
  q.fields[FIELD_QUOTE_DATE] = CalendarTimeOfDay(q.day);
  q.fields[FIELD_MARKET_STATE] = static_cast<unsigned char>(symbol.boardMark);
  q.fields[FIELD_LOT_SIZE] = symbol.lotSize;
  if (!moment) return;  // no trading
  const Moment& m = *moment;
  const DayRefs& data = m.refs;
  q.fields[FIELD_REF_PRICE] = data.reference;
  q.fields[FIELD_UPPER_LIMIT] = data.limitUp;
  q.fields[FIELD_LOWER_LIMIT] = data.limitDown;
  if (m.prevVolume != FIELD_NO_VALUE) q.fields[FIELD_PREV_VOLUME] = m.prevVolume;
  const int j = m.trades - 1;
  q.trades = j + 1;
  q.fields[FIELD_TRADE_COUNT] = j + 1;
  q.fields[FIELD_TOTAL_VOLUME] = 0;
  if (j < 0) return;
  const SimTick& t = m.last;
  const int32_t ref = data.reference;
  q.fields[FIELD_OPEN_PRICE] = m.open;
  q.fields[FIELD_HIGH_PRICE] = t.high;
  q.fields[FIELD_LOW_PRICE] = t.low;
  q.fields[FIELD_TIME] = TimeOfDay(t.time);
  q.fields[FIELD_LAST_PRICE] = t.price;
  q.fields[FIELD_TICK_VOLUME] = t.volume;
  q.fields[FIELD_TOTAL_VOLUME] = ToInt32(t.total);
  q.fields[FIELD_AVG_PRICE] =
      t.total > 0 ? static_cast<int32_t>(RoundHalfAway(t.amount / static_cast<double>(t.total)))
                  : FIELD_NO_VALUE;
  q.fields[FIELD_CHANGE] = t.price - ref;
  q.fields[FIELD_CHANGE_RATIO] =
      ref > 0 ? static_cast<int32_t>(RoundHalfAway((t.price - ref) * 10000.0 / ref))
              : FIELD_NO_VALUE;
  q.fields[FIELD_PREV_PRICE] = m.prevPrice;
  if (symbol.HasBook()) {
    q.fields[FIELD_TRADE_SIDE] = static_cast<unsigned char>(t.side);
    q.fields[FIELD_INNER_VOLUME] = ToInt32(t.inner);
    q.fields[FIELD_OUTER_VOLUME] = ToInt32(t.outer);
    BookAt(symbol, data, j, t, q);
  }
}

void CSimMarket::FillBook(const SimSymbol& symbol, const DayData& data, int trade,
                          SimQuote& q) const {
  if (trade < 0 || trade >= static_cast<int>(data.ticks.size())) return;
  BookAt(symbol, DayRefs::Of(data), trade, data.ticks[static_cast<size_t>(trade)], q);
}

void CSimMarket::BookAt(const SimSymbol& symbol, const DayRefs& data, int trade, const SimTick& t,
                        SimQuote& q) const {
  CSimRandom rng(
      HashCombine(HashCombine(m_settings.seed, HashText(symbol.id)),
                  static_cast<uint64_t>(data.day) * 100000 + static_cast<uint64_t>(trade)));
  const bool shares = symbol.exchange == kExchHK;  // Hong Kong volumes are shares
  const double lots = std::max(1.0, symbol.dailyVolume / (shares ? symbol.lotSize : 1) / 300.0);
  auto volume = [&]() {
    const int64_t v = std::max<int64_t>(1, RoundHalfAway(lots * (0.2 + 1.8 * rng.Uniform())));
    return ToInt32(shares ? v * symbol.lotSize : v);
  };
  int32_t bid = t.bid, ask = t.ask;
  int64_t bidTotal = 0, askTotal = 0;
  int bidOrders = 0, askOrders = 0;
  for (int k = 0; k < 5; ++k) {
    if (k > 0 && bid != FIELD_NO_VALUE)
      bid = bid > data.bandLow ? symbol.ticks.Down(bid) : FIELD_NO_VALUE;
    if (k > 0 && ask != FIELD_NO_VALUE)
      ask = ask < data.bandHigh ? symbol.ticks.Up(ask) : FIELD_NO_VALUE;
    const int32_t bv = volume(), av = volume();
    q.fields[FIELD_BID_PRICE1 + k] = bid;
    q.fields[FIELD_ASK_PRICE1 + k] = ask;
    q.fields[FIELD_BID_VOLUME1 + k] = bid == FIELD_NO_VALUE ? FIELD_NO_VALUE : bv;
    q.fields[FIELD_ASK_VOLUME1 + k] = ask == FIELD_NO_VALUE ? FIELD_NO_VALUE : av;
    if (bid != FIELD_NO_VALUE) bidTotal += bv, bidOrders += 1 + rng.Range(0, 20);
    if (ask != FIELD_NO_VALUE) askTotal += av, askOrders += 1 + rng.Range(0, 20);
  }
  // Levels 6 to 10 from a draw of their own, so the first five keep their values.
  CSimRandom deep(HashCombine(
      HashCombine(HashCombine(m_settings.seed, HashText(symbol.id)), 10),
      static_cast<uint64_t>(data.day) * 100000 + static_cast<uint64_t>(trade)));
  for (int k = 0; k < 5; ++k) {
    if (bid != FIELD_NO_VALUE) bid = bid > data.bandLow ? symbol.ticks.Down(bid) : FIELD_NO_VALUE;
    if (ask != FIELD_NO_VALUE) ask = ask < data.bandHigh ? symbol.ticks.Up(ask) : FIELD_NO_VALUE;
    const auto deepVolume = [&]() {
      const int64_t v = std::max<int64_t>(1, RoundHalfAway(lots * (0.2 + 1.8 * deep.Uniform())));
      return ToInt32(shares ? v * symbol.lotSize : v);
    };
    const int32_t bv = deepVolume(), av = deepVolume();
    q.fields[FIELD_BID_PRICE6 + k] = bid;
    q.fields[FIELD_ASK_PRICE6 + k] = ask;
    q.fields[FIELD_BID_VOLUME6 + k] = bid == FIELD_NO_VALUE ? FIELD_NO_VALUE : bv;
    q.fields[FIELD_ASK_VOLUME6 + k] = ask == FIELD_NO_VALUE ? FIELD_NO_VALUE : av;
  }
  if (symbol.exchange == kExchSH) {
    // Each side's header: a large resting order from 1 to 15 steps off the best price, so now
    // among the ten levels and now beyond them.
    auto header = [&](int32_t best, bool down) {
      int32_t price = best;
      for (int n = deep.Range(1, 15); n > 1 && price != FIELD_NO_VALUE; --n)
        price = down ? (price > data.bandLow ? symbol.ticks.Down(price) : FIELD_NO_VALUE)
                     : (price < data.bandHigh ? symbol.ticks.Up(price) : FIELD_NO_VALUE);
      return price;
    };
    const int32_t bidHeader = t.bid == FIELD_NO_VALUE ? FIELD_NO_VALUE : header(t.bid, true);
    const int32_t askHeader = t.ask == FIELD_NO_VALUE ? FIELD_NO_VALUE : header(t.ask, false);
    q.fields[FIELD_BID_HEADER_PRICE] = bidHeader;
    q.fields[FIELD_ASK_HEADER_PRICE] = askHeader;
    q.fields[FIELD_BID_HEADER_VOLUME] =
        bidHeader == FIELD_NO_VALUE ? FIELD_NO_VALUE : ToInt32(int64_t{volume()} * 20);
    q.fields[FIELD_ASK_HEADER_VOLUME] =
        askHeader == FIELD_NO_VALUE ? FIELD_NO_VALUE : ToInt32(int64_t{volume()} * 20);
  }
  q.fields[FIELD_BEST_BID] = t.bid;
  q.fields[FIELD_BEST_ASK] = t.ask;
  FillDerivedOrders(m_settings.seed, symbol, data.day, trade + 1, t.bid, t.ask, data.limitUp,
                    data.limitDown, q);
  q.fields[FIELD_BID_SIDE_TOTAL] = ToInt32(bidTotal);
  q.fields[FIELD_ASK_SIDE_TOTAL] = ToInt32(askTotal);
  q.fields[FIELD_BID_ORDER_VOL] = ToInt32(bidTotal);
  q.fields[FIELD_ASK_ORDER_VOL] = ToInt32(askTotal);
  q.fields[FIELD_BID_ORDERS] = bidOrders;
  q.fields[FIELD_ASK_ORDERS] = askOrders;
}

bool CSimMarket::Summary(const SimSymbol& symbol, int day, int asOfDay, int asOfSeconds,
                         DaySummary& out) const {
  if (day > asOfDay || !IsTradingDay(day)) return false;
  if (day == asOfDay) {
    Moment m;
    if (!At(symbol, day, asOfSeconds, 0, 0, m, nullptr) || m.trades == 0) return false;
    const SimTick& t = m.last;
    out = {m.open, t.high, t.low, t.price, t.total};
    return true;
  }
  const Key key{symbol.serial, day};
  {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_summaries.find(key);
    if (it != m_summaries.end()) return out = it->second, true;
  }
  auto plan = Plan(symbol, day);
  if (!plan) return false;
  out = {plan->open, plan->high, plan->low, plan->close, plan->volume};
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_summaries.size() >= kSummaryCacheSize) m_summaries.clear();
  m_summaries[key] = out;
  return true;
}

void CSimMarket::MinuteBars(const SimSymbol& symbol, int day, int asOfDay, int asOfSeconds,
                            int length, std::vector<SimBar>& out) const {
  if (day > asOfDay || !IsTradingDay(day)) return;
  // One-minute bars first: from the plan for a finished day, from the trades for the day
  // in progress (the same bars once the day is over).
  std::vector<MinuteBar> minutes;
  if (day < asOfDay) {
    if (auto plan = Plan(symbol, day)) minutes = plan->minutes;
  } else if (auto data = Day(symbol, day)) {
    const int last = LastTradeAt(*data, asOfSeconds);
    for (int j = 0; j <= last; ++j) {
      const SimTick& t = data->ticks[static_cast<size_t>(j)];
      int minute = FloorDiv(t.time, 60);
      for (const Session& s : symbol.sessions)
        if (t.time == s.end * 60) minute = s.end - 1;  // the closing trade ends the last bar
      if (minutes.empty() || minutes.back().minute != minute) {
        MinuteBar m;
        m.minute = minute;
        m.open = m.high = m.low = t.price;
        minutes.push_back(m);
      }
      MinuteBar& m = minutes.back();
      m.high = std::max(m.high, t.price);
      m.low = std::min(m.low, t.price);
      m.close = t.price;
      m.volume += t.volume;
      ++m.trades;
    }
  }
  const int ymd = YmdFromDay(day);
  int lastBucket = -1;
  for (const MinuteBar& m : minutes) {
    const Session* session = nullptr;
    int sessionIndex = 0;
    for (const Session& s : symbol.sessions) {
      if (m.minute >= s.start && m.minute < s.end) {
        session = &s;
        break;
      }
      ++sessionIndex;
    }
    if (!session) continue;
    const int k = (m.minute - session->start) / length;
    const int bucket = sessionIndex * 10000 + k;
    const int end = std::min(session->start + (k + 1) * length, session->end);
    if (bucket != lastBucket) {
      SimBar bar;
      bar.date = ymd;
      bar.time = Session::HhmmOf(end <= 0 ? end + 24 * 60 : end);
      bar.open = m.open;
      bar.high = m.high;
      bar.low = m.low;
      out.push_back(bar);
      lastBucket = bucket;
    }
    SimBar& bar = out.back();
    bar.high = std::max(bar.high, m.high);
    bar.low = std::min(bar.low, m.low);
    bar.close = m.close;
    bar.volume += m.volume;
  }
}

std::vector<SimBar> CSimMarket::Bars(const SimSymbol& symbol, int frequency, int fromDay, int toDay,
                                     int asOfDay, int asOfSeconds) const {
  std::vector<SimBar> bars;
  const BarShape shape = FrequencyToBarShape(frequency);
  const int end = std::min(toDay, asOfDay);
  if (shape.unit == BarUnit::None || fromDay > end) return bars;
  if (shape.unit == BarUnit::Minute) {
    for (int d = std::max(fromDay, end - kMaxMinuteRange); d <= end; ++d)
      MinuteBars(symbol, d, asOfDay, asOfSeconds, shape.minutes, bars);
    return bars;
  }
  const int start = std::max(PeriodStart(shape.unit, fromDay), end - kMaxDailyRange);
  int lastKey = 0;
  for (int d = start; d <= end; ++d) {
    DaySummary s;
    if (!Summary(symbol, d, asOfDay, asOfSeconds, s)) continue;
    const int key = PeriodKey(shape.unit, d);
    if (shape.unit == BarUnit::Day || bars.empty() || key != lastKey) {
      SimBar bar;
      bar.open = s.open;
      bar.high = s.high;
      bar.low = s.low;
      bars.push_back(bar);
      lastKey = key;
    }
    SimBar& bar = bars.back();
    bar.date = YmdFromDay(d);
    bar.high = std::max(bar.high, s.high);
    bar.low = std::min(bar.low, s.low);
    bar.close = s.close;
    bar.volume += s.volume;
  }
  return bars;
}

std::vector<SimBar> CSimMarket::DayMinutes(const SimSymbol& symbol, int day, int seconds) const {
  const auto [td, at] = Shown(symbol, day, seconds);
  std::vector<SimBar> bars;
  MinuteBars(symbol, td, td, at, 1, bars);
  return bars;
}

int CSimMarket::DayMinuteCount(const SimSymbol& symbol, int day, int seconds) const {
  const auto [td, at] = Shown(symbol, day, seconds);
  Moment m;
  return At(symbol, td, at, 0, 0, m, nullptr) && m.trades > 0 ? m.last.minute + 1 : 0;
}

std::shared_ptr<const StatsDay> CSimMarket::Stats(const SimSymbol& marketSymbol, int day) const {
  const Key key{marketSymbol.serial, day};
  {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_stats.find(key);
    if (it != m_stats.end()) return it->second;
  }
  std::shared_ptr<StatsDay> stats = BuildStatsDay(*this, marketSymbol, day);
  if (!stats) return nullptr;
  std::lock_guard<std::mutex> guard(m_lock);
  m_stats[key] = stats;
  Bound(m_stats, kStatsCacheSize);
  return stats;
}

int CSimMarket::StatsCount(const SimSymbol& marketSymbol, int kind, int day, int seconds) const {
  const int td = LastTradingDayOnOrBefore(day);
  auto stats = Stats(marketSymbol, td);
  const std::vector<StatsRecord>* list = stats ? stats->List(kind) : nullptr;
  if (!list) return 0;
  const int asOf = td == day ? seconds : 86400;
  auto it = std::upper_bound(list->begin(), list->end(), asOf,
                             [](int s, const StatsRecord& r) { return s < r.time; });
  return static_cast<int>(it - list->begin());
}

std::vector<PriceVolumeEntry> CSimMarket::PriceVolumes(const SimSymbol& symbol, int day,
                                                       int seconds) const {
  const int td = Shown(symbol, day, seconds).first;
  const int total = TradeCount(symbol, day, seconds);
  auto data = total > 0 ? Day(symbol, td) : nullptr;
  if (!data) return {};
  return PriceVolumesOf(data->ticks.data(), std::min<size_t>(data->ticks.size(), total));
}

std::vector<OddLotMatch> CSimMarket::OddLotMatches(const SimSymbol& symbol, int day,
                                                   int seconds) const {
  if (!HasAuctionLists(symbol)) return {};
  const auto [td, at] = Shown(symbol, day, seconds);
  auto data = Day(symbol, td);
  if (!data) return {};
  std::vector<OddLotMatch> out = OddLotMatchesOf(m_settings.seed, symbol, *data);
  const int shownAt = at;
  out.erase(std::remove_if(out.begin(), out.end(),
                           [shownAt](const OddLotMatch& m) { return m.time > shownAt; }),
            out.end());
  return out;
}

std::shared_ptr<CSimMarket> SharedMarket(const std::string& configFolder) {
  static std::mutex lock;
  static std::map<std::string, std::weak_ptr<CSimMarket>> markets;
  const std::string key = win::NativePath(configFolder);
  std::lock_guard<std::mutex> guard(lock);
  if (auto market = markets[key].lock()) return market;
  auto market = std::make_shared<CSimMarket>(SimSettings::Load(configFolder));
  markets[key] = market;
  return market;
}

}  // namespace mvsim
