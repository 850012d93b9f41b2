// The simulated market's live path: a day's trades built a minute at a time, as far as the
// moments asked, against the whole day and against the routine that built whole days before.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "MVSim/SimMarket.h"
#include "MVSim/SimRandom.h"
#include "MVSim/SimTypes.h"
#include "SimTestSupport.h"

using namespace mvsim;

namespace {

// The whole-day routine as it was before the day could be built a minute at a time, kept as
// it stood: the reference every faster path must match trade for trade.
std::vector<SimTick> ReferenceTicks(const SimSymbol& s, DayData d, uint64_t seed) {
  d.ticks.clear();
  const bool book = s.HasBook();
  int32_t prev = d.reference;
  char prevSide = '2';
  int64_t total = 0, inner = 0, outer = 0;
  int32_t high = 0, low = 0;
  double amount = 0;
  const uint64_t key = HashCombine(seed, HashText(s.id));
  for (size_t bar = 0; bar < d.minutes.size(); ++bar) {
    const MinuteBar& m = d.minutes[bar];
    CSimRandom rng(HashCombine(HashCombine(key, static_cast<uint64_t>(d.day)),
                               1000 + static_cast<uint64_t>(m.minute)));
    bool opens = false, closes = false;
    for (size_t k = 0; k < s.sessions.size(); ++k) {
      opens |= m.minute == s.sessions[k].start && SessionOpens(s.sessions, k);
      closes |= m.minute == s.sessions[k].end - 1 && SessionCloses(s.sessions, k);
    }
    // Midnight inside a night session: second 0 would be no time of day, so trading starts at 1.
    const int firstSecond = opens || m.minute == 0 ? 1 : 0;
    const int count = m.trades;
    // Seconds: a closing minute keeps its last trade for the session end (second 60).
    std::vector<int> seconds;
    const int inMinute = closes ? count - 1 : count;
    if (s.type == kTypeIndex) {
      for (int k = 0; k < std::min(inMinute, 12); ++k) seconds.push_back(k * 5);
    } else {
      const int wanted = std::min(inMinute, 60);
      int needed = wanted;
      if (opens && needed > 0) seconds.push_back(0), --needed;
      for (int sec = firstSecond, left = 60 - sec; sec < 60 && needed > 0; ++sec, --left)
        if (rng.Uniform() * left < needed) seconds.push_back(sec), --needed;
    }
    if (closes) seconds.push_back(60);
    const int n = static_cast<int>(seconds.size());
    if (n == 0) continue;

    // Prices: open first, close last, high and low on interior trades, a walk elsewhere.
    std::vector<int32_t> prices(n, m.open);
    for (int k = 1; k < n; ++k) {
      const int move = rng.Range(-1, 1);
      int32_t p = prices[k - 1];
      if (move > 0) p = s.ticks.Up(p);
      if (move < 0) p = s.ticks.Down(p);
      prices[k] = std::clamp(p, m.low, m.high);
    }
    prices[n - 1] = m.close;
    std::vector<int> interior;
    for (int k = 1; k + 1 < n; ++k) interior.push_back(k);
    for (int32_t extreme : {m.high, m.low}) {
      if (extreme == m.open || extreme == m.close || interior.empty()) continue;
      const size_t pick = static_cast<size_t>(rng.Range(0, static_cast<int>(interior.size()) - 1));
      prices[interior[pick]] = extreme;
      interior.erase(interior.begin() + static_cast<long>(pick));
    }
    // Volumes: one lot each, the rest by random weights; the closing trade carries more.
    std::vector<double> weights(n);
    double weightSum = 0;
    for (int k = 0; k < n; ++k) {
      weights[k] = 0.2 + rng.Uniform() + (closes && k == n - 1 ? 4.0 : 0.0);
      weightSum += weights[k];
    }
    const int64_t spare = std::max<int64_t>(0, m.volume - n);
    int64_t given = 0;
    for (int k = 0; k < n; ++k) {
      SimTick t;
      const int64_t extra =
          k == n - 1 ? spare - given : static_cast<int64_t>(spare * weights[k] / weightSum);
      given += extra;
      t.time = m.minute * 60 + seconds[k];
      t.price = prices[k];
      t.volume = static_cast<int32_t>(std::min<int64_t>(1 + extra, INT32_MAX));
      total += t.volume;
      t.total = total;
      if (book) {
        t.side = t.price > prev   ? '2'
                 : t.price < prev ? '1'
                                  : (rng.Chance(0.5) ? prevSide : (prevSide == '1' ? '2' : '1'));
        if (t.side == '2') {
          t.ask = t.price;
          t.bid = t.price > d.bandLow ? s.ticks.Down(t.price) : FIELD_NO_VALUE;
          outer += t.volume;
        } else {
          t.bid = t.price;
          t.ask = t.price < d.bandHigh ? s.ticks.Up(t.price) : FIELD_NO_VALUE;
          inner += t.volume;
        }
      } else {
        t.bid = t.ask = FIELD_NO_VALUE;
      }
      t.inner = inner;
      t.outer = outer;
      high = d.ticks.empty() ? t.price : std::max(high, t.price);
      low = d.ticks.empty() ? t.price : std::min(low, t.price);
      t.high = high;
      t.low = low;
      amount += static_cast<double>(t.price) * t.volume;
      t.amount = amount;
      t.minute = static_cast<int>(bar);
      prev = t.price;
      prevSide = t.side;
      d.ticks.push_back(t);
    }
  }
  return d.ticks;
}

// Symbols of every kind, and some of the generated ones.
const char* const kLiveSymbols[] = {"2330.TW",       "1101.TW",       "0050.TW", "6488.TW",
                                    "030001.TW",     "TSE.TW",        "OTC.TW",  "FITX00.TF",
                                    "TXO22200L6.TF", "TXO23000X6.TF", "0700.HK", "HSI.HK",
                                    "FITXN00.TF",    "1000.TW",       "1003.TW", "1024.TW",
                                    "SIRQ.TW",       "7610.TW",       "601318.SH", "USDTWD.TW"};

// The market of a seed with generated symbols beside the built-in ones.
SimSettings WithGenerated(uint64_t seed) {
  SimSettings s = Seeded(seed);
  s.symbols = 243;  // the built-in symbols and 25 generated (1000.TW to 1024.TW)
  return s;
}

void ExpectSameTick(const SimTick& a, const SimTick& b, const std::string& where) {
  ASSERT_EQ(a.time, b.time) << where;
  ASSERT_EQ(a.price, b.price) << where;
  ASSERT_EQ(a.volume, b.volume) << where;
  ASSERT_EQ(a.total, b.total) << where;
  ASSERT_EQ(a.side, b.side) << where;
  ASSERT_EQ(a.bid, b.bid) << where;
  ASSERT_EQ(a.ask, b.ask) << where;
  ASSERT_EQ(a.inner, b.inner) << where;
  ASSERT_EQ(a.outer, b.outer) << where;
  ASSERT_EQ(a.high, b.high) << where;
  ASSERT_EQ(a.low, b.low) << where;
  ASSERT_EQ(a.amount, b.amount) << where;
  ASSERT_EQ(a.minute, b.minute) << where;
}

// The first field two quotes differ in; -1 when they agree on every one.
int FirstDifference(const SimQuote& a, const SimQuote& b) {
  for (int f = 0; f < static_cast<int>(a.fields.size()); ++f)
    if (a.Get(f) != b.Get(f)) return f;
  return a.trades == b.trades && a.day == b.day && a.time == b.time ? -1 : 256;
}

// Moments (calendar day, seconds) from 14:00 of the day before the test day to the test day's
// end: the night session's evening, a whole trading day of each kind and the end of the day
// before for the others.
std::vector<SimMoment> Moments(int step) {
  std::vector<SimMoment> out;
  for (int t = 14 * 3600; t < 86400; t += step) out.push_back({kDay - 1, t});
  for (int t = 0; t < 86400; t += step) out.push_back({kDay, t});
  return out;
}

}  // namespace

TEST(SimLive, WholeDaysMatchTheReferenceRoutine) {
  const int days[] = {DayFromYmd(20261214), kDay, DayFromYmd(20261218)};  // Mon, Wed, Fri
  for (uint64_t seed : {1u, 7u}) {
    CSimMarket market(WithGenerated(seed));
    for (const char* id : kLiveSymbols) {
      const SimSymbol& s = *market.Master().Find(id);
      for (int day : days) {
        auto data = market.Day(s, day);
        ASSERT_NE(data, nullptr) << id;
        const std::vector<SimTick> expected = ReferenceTicks(s, *market.Plan(s, day), seed);
        ASSERT_EQ(data->ticks.size(), expected.size()) << id << " " << YmdFromDay(day);
        for (size_t i = 0; i < expected.size(); ++i)
          ExpectSameTick(
              data->ticks[i], expected[i],
              std::string(id) + " " + std::to_string(YmdFromDay(day)) + " #" + std::to_string(i));
      }
    }
  }
}

TEST(SimLive, MovingMomentsShowWhatTheWholeDayShows) {
  // `live` is only asked forward in time, as a feed asks; `whole` backwards, so that it answers
  // from whole days. Both must show the trades of the reference routine.
  // `feed` reports through a cursor, as the real-time feed does, and must report what `live`
  // does; once the cursor is handed to `live` (another market) in between.
  constexpr uint64_t kSeed = 3;
  CSimMarket live(WithGenerated(kSeed));
  CSimMarket whole(WithGenerated(kSeed));
  CSimMarket feed(WithGenerated(kSeed));
  const std::vector<SimMoment> moments = Moments(53);
  for (const char* id : kLiveSymbols) {
    const SimSymbol& s = *live.Master().Find(id);
    const SimSymbol& w = *whole.Master().Find(id);
    const SimSymbol& f = *feed.Master().Find(id);
    SimLiveCursor cursor;
    SimReport viaCursor;
    std::vector<SimQuote> quotes(moments.size());
    for (size_t k = moments.size(); k-- > 0;)
      quotes[k] = whole.Quote(w, moments[k].day, moments[k].seconds);

    int known = -1, knownDay = -1;
    SimReport report;
    std::map<int, std::vector<SimTick>> refs;  // by trading day
    for (size_t k = 0; k < moments.size(); ++k) {
      const SimMoment& m = moments[k];
      const std::string where =
          std::string(id) + " at " + std::to_string(m.day - kDay) + "/" + std::to_string(m.seconds);
      const auto [td, at] = live.Shown(s, m.day, m.seconds);
      if (td != knownDay) known = -1, knownDay = td;
      const bool changed = live.Report(s, m.day, m.seconds, known, 16, report);
      const bool cursorChanged =
          k == moments.size() / 2
              ? live.Report(s, m.day, m.seconds, known, 16, viaCursor, cursor)
              : feed.Report(f, m.day, m.seconds, known, 16, viaCursor, cursor);
      ASSERT_EQ(cursorChanged, changed) << where;
      ASSERT_EQ(viaCursor.trades, report.trades) << where;
      if (changed) {
        ASSERT_EQ(viaCursor.recent.size(), report.recent.size()) << where;
        for (size_t i = 0; i < report.recent.size(); ++i)
          ExpectSameTick(viaCursor.recent[i], report.recent[i], where + " (cursor)");
        ASSERT_EQ(FirstDifference(viaCursor.quote, report.quote), -1) << where;
      }
      if (!refs.count(td)) {
        const auto plan = live.Plan(s, td);
        refs[td] = plan ? ReferenceTicks(s, *plan, kSeed) : std::vector<SimTick>();
      }
      const std::vector<SimTick>& ref = refs[td];
      const int trades = static_cast<int>(
          std::upper_bound(ref.begin(), ref.end(), at,
                           [](int t, const SimTick& tick) { return t < tick.time; }) -
          ref.begin());
      ASSERT_EQ(report.trades, trades) << where;
      ASSERT_EQ(changed, trades != known) << where;
      if (changed) {
        // The trades after those known, at most the newest 16, at least the newest.
        const int from = std::min(std::max({known, trades - 16, 0}), std::max(trades - 1, 0));
        ASSERT_EQ(report.recent.size(), static_cast<size_t>(trades - from)) << where;
        for (size_t i = 0; i < report.recent.size(); ++i)
          ExpectSameTick(report.recent[i], ref[static_cast<size_t>(from) + i], where);
        ASSERT_EQ(FirstDifference(report.quote, quotes[k]), -1) << where;
      }
      known = trades;
      // The other calls on the same moment.
      ASSERT_EQ(live.TradeCount(s, m.day, m.seconds), trades) << where;
      const SimQuote q = live.Quote(s, m.day, m.seconds);
      ASSERT_EQ(FirstDifference(q, quotes[k]), -1) << where;
      if (trades > 0) {
        ASSERT_EQ(q.Get(FIELD_LAST_PRICE), ref[static_cast<size_t>(trades - 1)].price) << where;
        ASSERT_EQ(q.Get(FIELD_OPEN_PRICE), ref.front().price) << where;
      }
      // The minute bars' count (the bars themselves are built from every trade: now and then).
      if (k % 16 == 0) {
        ASSERT_EQ(live.DayMinuteCount(s, m.day, m.seconds),
                  static_cast<int>(whole.DayMinutes(w, m.day, m.seconds).size()))
            << where;
      }
    }
  }
}

TEST(SimLive, MomentsBeforeTheKeptTradesAreRebuilt) {
  CSimMarket market(Seeded(5));
  const SimSymbol& s = *market.Master().Find("2330.TW");
  const std::vector<SimTick>& day = market.Day(s, kDay)->ticks;
  // Late in the session first, then back to the morning: the live day has let the morning's
  // trades go.
  const int late = market.TradeCount(s, kDay, 13 * 3600);
  ASSERT_GT(late, 1000);
  std::vector<SimTick> trades;
  market.Trades(s, kDay, 13 * 3600, 0, trades);
  ASSERT_EQ(trades.size(), static_cast<size_t>(late));
  market.Trades(s, kDay, 9 * 3600 + 600, 5, trades);
  const int morning = market.TradeCount(s, kDay, 9 * 3600 + 600);
  ASSERT_GT(morning, 5);
  ASSERT_EQ(trades.size(), static_cast<size_t>(morning - 5));
  for (size_t i = 0; i < trades.size(); ++i) ExpectSameTick(trades[i], day[5 + i], "morning");
  // A first index past the moment's trades asks for none.
  market.Trades(s, kDay, 9 * 3600 + 600, morning + 3, trades);
  EXPECT_TRUE(trades.empty());
  // A Saturday shows Friday's end: every trade, and nothing new for a feed that has them all.
  const int friday = DayFromYmd(20261218);
  const int all = static_cast<int>(market.Day(s, friday)->ticks.size());
  SimReport report;
  EXPECT_TRUE(market.Report(s, friday + 1, 10 * 3600, 0, 16, report));
  EXPECT_EQ(report.day, friday);
  EXPECT_EQ(report.trades, all);
  EXPECT_EQ(report.recent.size(), 16u);
  EXPECT_EQ(report.quote.Get(FIELD_LAST_PRICE), market.Day(s, friday)->close);
  EXPECT_FALSE(market.Report(s, friday + 1, 11 * 3600, all, 16, report));
  EXPECT_EQ(report.trades, all);
}

TEST(SimLive, QuotesAskedAheadOfAFeedLeaveItsTrades) {
  // The feed reads each round at the moment the round began; quotes asked meanwhile, at the
  // clock's newer moment, must not let go of the trades the feed has yet to report.
  CSimMarket market(Seeded(6));
  const SimSymbol& s = *market.Master().Find("2330.TW");
  const std::vector<SimTick>& day = market.Day(s, kDay)->ticks;
  const int64_t reads = market.Rebuilds();
  SimReport report;
  int known = -1;
  for (int t = 9 * 3600 + 60; t < 10 * 3600; t += 60) {
    ASSERT_TRUE(market.Report(s, kDay, t, known, 16, report)) << t;
    const int from = std::max(known, report.trades - 16);
    if (known >= 0) {
      ASSERT_EQ(report.recent.size(), static_cast<size_t>(report.trades - from)) << t;
      for (size_t i = 0; i < report.recent.size(); ++i)
        ExpectSameTick(report.recent[i], day[static_cast<size_t>(from) + i], std::to_string(t));
    }
    known = report.trades;
    // Half an hour ahead: hundreds of trades past the feed's.
    const SimQuote ahead = market.Quote(s, kDay, t + 1800);
    ASSERT_GT(ahead.trades, known + 100) << t;
  }
  EXPECT_EQ(market.Rebuilds(), reads);
  // A moment before those kept is rebuilt, and shows what the whole day shows.
  const SimQuote early = market.Quote(s, kDay, 9 * 3600 + 30);
  EXPECT_GT(market.Rebuilds(), reads);
  const int trades = market.TradeCount(s, kDay, 9 * 3600 + 30);
  ASSERT_GT(trades, 0);
  EXPECT_EQ(early.Get(FIELD_LAST_PRICE), day[static_cast<size_t>(trades - 1)].price);
}

TEST(SimLive, AFeedSecondBySecondSeesNoTradeBeforeItsTime) {
  // A live day builds minutes before they start: a feed asking every second across the opening
  // and the minute boundaries after it must count, report and quote only the trades up to then.
  CSimMarket market(WithGenerated(7));
  for (const char* id : kLiveSymbols) {
    const SimSymbol& s = *market.Master().Find(id);
    if (s.sessions.empty() || s.sessions.front().start < 0) continue;
    const auto data = market.Day(s, kDay);
    ASSERT_TRUE(data) << id;
    const std::vector<SimTick>& day = data->ticks;
    SimLiveCursor cursor;
    SimReport report;
    int known = -1;
    const int open = s.sessions.front().start * 60;
    for (int t = open - 30; t < open + 400; ++t) {
      const std::string where = std::string(id) + " at " + std::to_string(t);
      const int trades = static_cast<int>(
          std::upper_bound(day.begin(), day.end(), t,
                           [](int at, const SimTick& tick) { return at < tick.time; }) -
          day.begin());
      const bool changed = market.Report(s, kDay, t, known, 16, report, cursor);
      ASSERT_EQ(report.trades, trades) << where;
      ASSERT_EQ(changed, trades != known) << where;
      if (changed && trades > 0) {
        const SimTick& last = day[static_cast<size_t>(trades - 1)];
        ASSERT_EQ(report.recent.back().time, last.time) << where;
        ASSERT_EQ(report.quote.Get(FIELD_LAST_PRICE), last.price) << where;
        ASSERT_EQ(report.quote.Get(FIELD_HIGH_PRICE), last.high) << where;
        ASSERT_EQ(report.quote.Get(FIELD_TOTAL_VOLUME), static_cast<int32_t>(last.total)) << where;
      }
      ASSERT_EQ(market.TradeCount(s, kDay, t), trades) << where;
      known = trades;
    }
  }
}
