/*
 * Turns hashed keys into closes, minute bars and single trades. A plain symbol's plan is a random
 * bridge between its open and close, while a derived symbol's plan reprices the bars of its
 * underlying, so the underlying's plan has to be built first. BuildMinute then spreads one planned
 * bar over the seconds of its minute and hands the running totals on in a TickCarry. The model
 * itself keeps no state between calls, so days can be built in any order, but the minutes of one
 * day must be built in sequence with the same carry.
 */
#include "MVSim/DayModel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "MVSim/SimRandom.h"
#include "MVSim/SimTypes.h"
#include "feed/Fields.h"

namespace mvsim {

namespace {

// Scales of the daily path, in trading days, and their amplitudes. A knot every T days, linear
// in between: one unit of volatility moves a close by at most 3.4 units from one day to the next.
constexpr int kPeriods[] = {1, 5, 21, 63, 250};
// With knots drawn between -1 and 1, a scale moves at most twice its amplitude over its period, so
// a day's change is bounded by 2 + 3/5 + 8/21 + 16/63 + 32/250, about 3.4. Changing either array
// changes that bound.
constexpr double kAmplitudes[] = {1.0, 1.5, 4.0, 8.0, 16.0};

// A smooth max(0, z): 0.69 at z = 0 and nearly z for large z. Above 30 the difference is
// negligible, and returning z keeps exp from overflowing.
double Softplus(double z) { return z > 30 ? z : std::log1p(std::exp(z)); }

// std::clamp needs bandLow <= bandHigh, so the bands must be set before the first call.
int32_t Clamp(int32_t price, const DayData& d) { return std::clamp(price, d.bandLow, d.bandHigh); }

// The last part separates generators of one symbol and day: the plans use 1 and the trades 1000
// plus the minute, so drawing trades cannot disturb the plan.
uint64_t Key(uint64_t a, uint64_t b, uint64_t c = 0) { return HashCombine(HashCombine(a, b), c); }

// Trades a minute needs to show its bar: the open, the close, and a high or low that is
// neither of them.
int RequiredTrades(const MinuteBar& m) {
  if (m.open == m.close && m.high == m.open && m.low == m.open) return 1;
  // Open 100, high 103, low 99 and close 101 need four trades; with a close of 103 the high is
  // already shown and three are enough.
  return 2 + (m.high != m.open && m.high != m.close) + (m.low != m.open && m.low != m.close);
}

// The minute of the day every planned minute index stands for, and whether it opens or closes
// a session.
struct MinuteSlot {
  int minute;
  bool first;
  bool last;
};
std::vector<MinuteSlot> Slots(const SimSymbol& s) {
  std::vector<MinuteSlot> slots;
  for (size_t i = 0; i < s.sessions.size(); ++i) {
    const Session& session = s.sessions[i];
    // The flags come from SessionOpens and SessionCloses, not from the bounds alone. A one-minute
    // session can carry both.
    const bool opens = SessionOpens(s.sessions, i), closes = SessionCloses(s.sessions, i);
    for (int m = session.start; m < session.end; ++m)
      slots.push_back({m, opens && m == session.start, closes && m == session.end - 1});
  }
  return slots;
}

int TickCount(const SimSymbol& s, double weight, CSimRandom& rng) {
  if (s.type == kTypeIndex) return 12;
  const double lambda = s.ticksPerMinute * weight;
  // The count varies between 0.4 and 1.6 times the mean, plus one: a mean of 10 gives 5 to 16
  // trades. A fixed spacing of 5 seconds raises it to at least 12.
  const int drawn = 1 + static_cast<int>(lambda * (0.4 + 1.2 * rng.Uniform()));
  return s.tradeEvery > 0 ? std::max(drawn, 60 / s.tradeEvery) : drawn;
}

// Whether a second of a minute holds a trade of the symbol's fixed spacing (TradeEvery).
bool FixedSecond(const SimSymbol& s, int second) {
  return s.tradeEvery > 0 && second % s.tradeEvery == 0;
}

double TradeChance(const SimSymbol& s, double weight) {
  if (s.tradeEvery > 0) return 1.0;  // every minute trades
  // The Poisson chance of at least one trade in the minute: a mean of 0.5 trades gives about 0.39.
  return 1.0 - std::exp(-s.ticksPerMinute * weight);
}

}  // namespace

double MinuteWeight(int index, int count) {
  // In a day of 270 minutes the first weighs about 3.5, the middle about 1 and the last about 2.2.
  // The planners divide by the mean, so only the proportions matter.
  return 1.0 + 2.5 * std::exp(-index / 12.0) + 1.2 * std::exp(-(count - 1 - index) / 8.0);
}

uint64_t CDayModel::SymbolKey(const SimSymbol& symbol) const {
  return HashCombine(m_seed, HashText(symbol.id));
}

double CDayModel::Noise(uint64_t key, int ordinal) const {
  double sum = 0;
  for (size_t j = 0; j < std::size(kPeriods); ++j) {
    // Neighbouring days share their knots, which keeps the path continuous without any stored
    // history. For period 21, ordinal 23 lies between knots 1 and 2 with frac 2/21.
    const int k = FloorDiv(ordinal, kPeriods[j]);
    const double frac = static_cast<double>(ordinal - k * kPeriods[j]) / kPeriods[j];
    const double v0 = KeyedSigned(Key(key, j, static_cast<uint64_t>(k)));
    // On a knot the second value would have no weight, so its hash is skipped; period 1 always
    // takes this way.
    const double v1 = frac == 0 ? v0 : KeyedSigned(Key(key, j, static_cast<uint64_t>(k + 1)));
    sum += kAmplitudes[j] * (v0 + (v1 - v0) * frac);
  }
  return sum;
}

double CDayModel::DriverVolatility(const SimSymbol& symbol) const {
  const SimSymbol* driver = symbol.driver.empty() ? nullptr : m_master.Find(symbol.driver);
  return driver ? driver->volatility * symbol.beta : 0;
}

double CDayModel::Level(const SimSymbol& symbol, int day) const {
  const int n = TradingOrdinal(day);
  // The noise adds up in logarithms, so the level stays positive for a positive base. The driver's
  // part uses the driver's own key, which makes its followers move together; a driver of the
  // driver is not followed.
  double x = symbol.volatility * Noise(SymbolKey(symbol), n);
  if (const SimSymbol* driver = symbol.driver.empty() ? nullptr : m_master.Find(symbol.driver))
    x += symbol.beta * driver->volatility * Noise(SymbolKey(*driver), n);
  return symbol.base * symbol.PriceScale() * std::exp(x);
}

int32_t CDayModel::Derive(const SimSymbol& symbol, const SimSymbol& under,
                          int32_t underPrice) const {
  const double x = underPrice / under.PriceScale();
  // z is how far the option is in the money, in price units rather than grid integers.
  const double z = symbol.IsPut() ? symbol.strike - x : x - symbol.strike;
  const double w = symbol.timeValue;
  // Time value lifts the price above the plain payoff: at the strike, with timeValue 4 and ratio
  // 1, the value is 4 x 0.69, about 2.77. A zero timeValue must take the other branch, since z / w
  // would divide by zero.
  const double value = symbol.ratio * (w > 0 ? w * Softplus(z / w) : std::max(0.0, z));
  return std::max(symbol.ticks.MinPrice(), symbol.ticks.RoundNearest(value * symbol.PriceScale()));
}

int32_t CDayModel::Close(const SimSymbol& symbol, int day) const {
  if (symbol.IsDerived()) {
    const SimSymbol* under = m_master.Find(symbol.underlying);
    // Goes down to the underlying's close of the same day, so option and underlying closes agree.
    // An unknown underlying gives the lowest price on the grid.
    return under ? Derive(symbol, *under, Close(*under, day)) : symbol.ticks.MinPrice();
  }
  return symbol.ticks.RoundNearest(Level(symbol, day));
}

int32_t CDayModel::Reference(const SimSymbol& symbol, int day) const {
  return Close(symbol, PrevTradingDay(day));
}

void CDayModel::Bands(const SimSymbol& symbol, int32_t reference, DayData& data) const {
  data.reference = reference;
  // Both bounds round inwards to stay within ten percent: for a reference of 1003 and a grid of 5,
  // 1103.3 becomes 1100 and 902.7 becomes 905.
  data.bandHigh = symbol.ticks.RoundDown(reference * 1.1);
  data.bandLow = std::max(symbol.ticks.MinPrice(), symbol.ticks.RoundUp(reference * 0.9));
  data.limitUp = symbol.limits ? data.bandHigh : FIELD_NO_VALUE;
  data.limitDown = symbol.limits ? data.bandLow : FIELD_NO_VALUE;
}

std::shared_ptr<DayData> CDayModel::BuildPlan(const SimSymbol& symbol, int day,
                                              const DayData* under) const {
  if (!IsTradingDay(day) || symbol.sessions.empty()) return nullptr;
  auto data = std::make_shared<DayData>();
  // Set before planning, because both planners read the day for their generator key.
  data->day = day;
  if (symbol.IsDerived()) {
    const SimSymbol* u = m_master.Find(symbol.underlying);
    if (!u || !under) return nullptr;
    PlanDerived(symbol, *under, *data);
  } else {
    PlanPlain(symbol, *data);
  }
  // A derived symbol may match no minute of its underlying; front and back below need at least one
  // bar.
  if (data->minutes.empty()) return nullptr;
  data->open = data->minutes.front().open;
  data->close = data->minutes.back().close;
  // Starts from the open, since the zero defaults would win every min.
  data->high = data->open;
  data->low = data->open;
  for (const MinuteBar& m : data->minutes) {
    data->high = std::max(data->high, m.high);
    data->low = std::min(data->low, m.low);
    data->volume += m.volume;
  }
  return data;
}

void CDayModel::PlanPlain(const SimSymbol& s, DayData& d) const {
  // Comes first because Clamp reads the bands and the open below starts from the reference.
  Bands(s, Reference(s, d.day), d);
  const int32_t close = Clamp(Close(s, d.day), d);
  // The plan's draws share this one generator, so adding, removing or reordering a draw changes
  // the rest of the day.
  CSimRandom rng(Key(SymbolKey(s), static_cast<uint64_t>(d.day), 1));
  const double vol = s.volatility + DriverVolatility(s);
  const int32_t open =
      Clamp(s.ticks.RoundNearest(d.reference * std::exp(0.25 * vol * rng.Bell())), d);

  const std::vector<MinuteSlot> slots = Slots(s);
  const int count = static_cast<int>(slots.size());
  // A Brownian bridge from the open to the close, in logarithms.
  const double sigma = vol * 0.9 / std::sqrt(static_cast<double>(count));
  std::vector<double> walk(count + 1, 0.0);
  for (int i = 1; i <= count; ++i) walk[i] = walk[i - 1] + sigma * rng.Bell();
  const double lo = std::log(static_cast<double>(open));
  const double lc = std::log(static_cast<double>(close));
  std::vector<double> path(count + 1);
  for (int i = 0; i <= count; ++i) {
    const double t = static_cast<double>(i) / count;
    // Taking away t times the walk's final value pins both ends: t = 0 gives the open and t = 1
    // the close, whatever the walk did between.
    path[i] = std::exp(lo + (lc - lo) * t + walk[i] - t * walk[count]);
  }

  double weightSum = 0;
  for (int i = 0; i < count; ++i) weightSum += MinuteWeight(i, count);
  const double meanWeight = weightSum / count;
  // Busier days: some by chance, more when the price moves far.
  const double busy = std::exp(0.3 * rng.Bell() + 3.0 * std::fabs(lc - std::log(d.reference)));
  for (int i = 0; i < count; ++i) {
    // Dividing by the mean makes the weights average 1, so they shift volume between minutes
    // without changing the expected day total.
    const double w = MinuteWeight(i, count) / meanWeight;
    const bool forced = slots[i].first || slots[i].last;
    if (!forced && !rng.Chance(TradeChance(s, w))) {
      continue;
    }
    MinuteBar m;
    m.minute = slots[i].minute;
    // A bar opens at the path point where the bar before it closed, so consecutive traded minutes
    // join without a gap. The two ends use the exact integers instead of going through exp and
    // log.
    m.open = i == 0 ? open : Clamp(s.ticks.RoundNearest(path[i]), d);
    m.close = i == count - 1 ? close : Clamp(s.ticks.RoundNearest(path[i + 1]), d);
    const double spread = sigma * 0.6;
    const double hi = std::max(path[i], path[i + 1]) * std::exp(std::fabs(rng.Bell()) * spread);
    const double lw = std::min(path[i], path[i + 1]) * std::exp(-std::fabs(rng.Bell()) * spread);
    // Rounding and clamping can pull the extreme inside the bar, so open and close are compared
    // again to keep low <= open, close <= high.
    m.high = std::max({Clamp(s.ticks.RoundNearest(hi), d), m.open, m.close});
    m.low = std::min({Clamp(s.ticks.RoundNearest(lw), d), m.open, m.close});
    m.trades = std::max(RequiredTrades(m), TickCount(s, w, rng));
    if (slots[i].last) ++m.trades;  // the session's closing trade
    // At least one unit per trade, because BuildMinute gives each trade one before it shares out
    // the rest. A dailyVolume of 27000 over 270 minutes, with busy and w at 1 and a draw of 0.5,
    // gives 100.
    m.volume = std::max<int64_t>(
        m.trades, std::llround(s.dailyVolume * busy * w / count * (0.5 + rng.Uniform())));
    d.minutes.push_back(m);
  }
}

void CDayModel::PlanDerived(const SimSymbol& s, const DayData& u, DayData& d) const {
  // Dereferenced unchecked: BuildPlan has already found the underlying.
  const SimSymbol& under = *m_master.Find(s.underlying);
  const int32_t ref = Derive(s, under, u.reference);
  d.reference = ref;
  int32_t hi = Derive(s, under, u.bandHigh), lo = Derive(s, under, u.bandLow);
  // A put loses value as the underlying rises, so the underlying's upper bound gives its lower
  // one.
  if (s.IsPut()) std::swap(hi, lo);
  d.bandHigh = hi;
  d.bandLow = lo;
  d.limitUp = s.limits ? hi : FIELD_NO_VALUE;
  d.limitDown = s.limits ? lo : FIELD_NO_VALUE;

  CSimRandom rng(Key(SymbolKey(s), static_cast<uint64_t>(d.day), 1));
  const std::vector<MinuteSlot> slots = Slots(s);
  const int count = static_cast<int>(slots.size());
  double weightSum = 0;
  for (int i = 0; i < count; ++i) weightSum += MinuteWeight(i, count);
  const double meanWeight = weightSum / count;
  const double busy = std::exp(0.3 * rng.Bell());
  size_t at = 0;
  // Walks the slots and the underlying's bars side by side. The index at moves only on a match, so
  // the underlying's traded minutes must be among this symbol's slots.
  for (int i = 0; i < count && at < u.minutes.size(); ++i) {
    const double w = MinuteWeight(i, count) / meanWeight;
    // The three draws come before any skip, so a minute the underlying did not trade leaves the
    // later minutes' draws unchanged.
    const bool chance = rng.Chance(TradeChance(s, w));
    const int ticks = TickCount(s, w, rng);
    const double share = 0.5 + rng.Uniform();
    if (u.minutes[at].minute != slots[i].minute) continue;  // the underlying did not trade
    const MinuteBar& um = u.minutes[at++];
    // The underlying's bar is already consumed here, which keeps both lists in step when this
    // symbol sits the minute out.
    if (!(slots[i].first || slots[i].last) && !chance) continue;
    MinuteBar m;
    m.minute = um.minute;
    m.open = Derive(s, under, um.open);
    m.close = Derive(s, under, um.close);
    m.high = Derive(s, under, s.IsPut() ? um.low : um.high);
    m.low = Derive(s, under, s.IsPut() ? um.high : um.low);
    m.trades = std::max(RequiredTrades(m), ticks);
    if (slots[i].last) ++m.trades;
    m.volume = std::max<int64_t>(m.trades, std::llround(s.dailyVolume * busy * w / count * share));
    d.minutes.push_back(m);
  }
}

void CDayModel::BuildTicks(const SimSymbol& s, DayData& d) const {
  // BuildMinute appends, so building a day twice would otherwise double its trades.
  d.ticks.clear();
  TickCarry carry = StartTicks(d);
  while (carry.bar < d.minutes.size()) BuildMinute(s, d, carry, d.ticks);
}

TickCarry CDayModel::StartTicks(const DayData& plan) {
  TickCarry carry;
  // The first trade has no predecessor, so its side is judged against the reference.
  carry.prev = plan.reference;
  return carry;
}

void CDayModel::BuildMinute(const SimSymbol& s, const DayData& d, TickCarry& c,
                            std::vector<SimTick>& out) const {
  if (c.bar >= d.minutes.size()) return;
  // The carry moves on before anything can return, so the loop in BuildTicks ends even if a minute
  // yields no trade.
  const size_t bar = c.bar++;
  const MinuteBar& m = d.minutes[bar];
  const bool book = s.HasBook();
  CSimRandom rng(
      Key(SymbolKey(s), static_cast<uint64_t>(d.day), 1000 + static_cast<uint64_t>(m.minute)));
  // A bar does not store whether it opens or closes a session, so this is worked out again by the
  // rule Slots uses.
  bool opens = false, closes = false;
  for (size_t k = 0; k < s.sessions.size(); ++k) {
    opens |= m.minute == s.sessions[k].start && SessionOpens(s.sessions, k);
    closes |= m.minute == s.sessions[k].end - 1 && SessionCloses(s.sessions, k);
  }
  // Midnight inside a night session: second 0 would be no time of day, so trading starts at 1.
  const int firstSecond = opens || m.minute == 0 ? 1 : 0;
  const int count = m.trades;
  // At most one trade a second and the closing one; fixed arrays keep a minute off the heap.
  constexpr int kMaxTrades = 61;
  // Seconds: a closing minute keeps its last trade for the session end (second 60).
  std::array<int, kMaxTrades> seconds;
  int n = 0;
  const int inMinute = closes ? count - 1 : count;
  if (s.type == kTypeIndex) {
    for (int k = 0; k < std::min(inMinute, 12); ++k) seconds[n++] = k * 5;
  } else {
    const int wanted = std::min(inMinute, 60);
    int needed = wanted;
    // The opening trade takes second 0; the draw below then starts at second 1 and cannot pick it
    // again.
    if (opens && needed > 0) seconds[n++] = 0, --needed;
    // Without a branch on the draw: half of them would be mispredicted, sixty a minute.
    if (s.tradeEvery == 0) {
      for (int sec = firstSecond, left = 60 - sec; sec < 60 && needed > 0; ++sec, --left) {
        // Takes a second with chance needed / left, which gives exactly the wanted number in time
        // order: 15 trades over 60 seconds start at one in four, and once needed equals left every
        // second is taken.
        const int take = rng.Uniform() * left < needed;
        seconds[n] = sec;
        n += take;
        needed -= take;
      }
    } else {
      // The fixed seconds first, the rest drawn among the others as above (the plan gives the
      // minute at least as many trades as it has fixed seconds).
      int fixedLeft = 0;
      for (int sec = firstSecond; sec < 60; ++sec) fixedLeft += FixedSecond(s, sec);
      for (int sec = firstSecond, left = 60 - sec - fixedLeft; sec < 60 && needed > 0; ++sec) {
        int take = 1;
        if (FixedSecond(s, sec)) {
          --fixedLeft;
        } else {
          // Trades owed to the coming fixed seconds are held back. With a spacing of 5 and 20
          // trades from second 0, 12 are fixed and the other 8 are drawn from 48 seconds, a chance
          // of one in six at first.
          take = rng.Uniform() * left < needed - fixedLeft;
          --left;
        }
        seconds[n] = sec;
        n += take;
        needed -= take;
      }
    }
  }
  // Second 60 is the session end itself: minute 809 gives 809 x 60 + 60 = 48600, which is
  // 13:30:00.
  if (closes) seconds[n++] = 60;
  if (n == 0) return;

  // Prices: open first, close last, high and low on interior trades, a walk elsewhere.
  std::array<int32_t, kMaxTrades> prices;
  prices[0] = m.open;
  for (int k = 1; k < n; ++k) {
    const int move = rng.Range(-1, 1);
    int32_t p = prices[k - 1];
    if (move > 0) p = s.ticks.Up(p);
    if (move < 0) p = s.ticks.Down(p);
    // The walk moves one grid step at most and stays inside the bar, so it cannot make a new high
    // or low.
    prices[k] = std::clamp(p, m.low, m.high);
  }
  // Overwrites the walk's last price. With a single trade it also replaces the open, which is the
  // same price because RequiredTrades allows one trade only for a flat bar.
  prices[n - 1] = m.close;
  std::array<int, kMaxTrades> interior;
  int interiorCount = 0;
  for (int k = 1; k + 1 < n; ++k) interior[interiorCount++] = k;
  for (int32_t extreme : {m.high, m.low}) {
    if (extreme == m.open || extreme == m.close || interiorCount == 0) continue;
    const int pick = rng.Range(0, interiorCount - 1);
    prices[interior[pick]] = extreme;
    // Removes the used position so the low cannot overwrite the high. With four trades the
    // positions are 1 and 2, and each extreme gets one.
    std::copy(interior.begin() + pick + 1, interior.begin() + interiorCount,
              interior.begin() + pick);
    --interiorCount;
  }
  // Volumes: one lot each, the rest by random weights; the closing trade carries more.
  std::array<double, kMaxTrades> weights;
  double weightSum = 0;
  for (int k = 0; k < n; ++k) {
    weights[k] = 0.2 + rng.Uniform() + (closes && k == n - 1 ? 4.0 : 0.0);
    weightSum += weights[k];
  }
  const int64_t spare = std::max<int64_t>(0, m.volume - n);
  int64_t given = 0;
  // Made in place: a tick built aside and copied in cost a stalled copy per trade.
  for (int k = 0; k < n; ++k) {
    SimTick& t = out.emplace_back();
    // The shares are rounded down and the last trade takes what is left, so the trades add up to
    // the bar's volume.
    const int64_t extra =
        k == n - 1 ? spare - given : static_cast<int64_t>(spare * weights[k] / weightSum);
    given += extra;
    t.time = m.minute * 60 + seconds[k];
    t.price = prices[k];
    t.volume = static_cast<int32_t>(std::min<int64_t>(1 + extra, INT32_MAX));
    c.total += t.volume;
    t.total = c.total;
    if (book) {
      // A rise trades at the ask and a fall at the bid; an unchanged price keeps the previous side
      // half of the time.
      t.side = t.price > c.prev ? '2'
               : t.price < c.prev
                   ? '1'
                   : (rng.Chance(0.5) ? c.prevSide : (c.prevSide == '1' ? '2' : '1'));
      if (t.side == '2') {
        t.ask = t.price;
        // At the lower band no lower bid can exist, so it has no value; the ask at the upper band
        // is treated alike.
        t.bid = t.price > d.bandLow ? s.ticks.Down(t.price) : FIELD_NO_VALUE;
        c.outer += t.volume;
      } else {
        t.bid = t.price;
        t.ask = t.price < d.bandHigh ? s.ticks.Up(t.price) : FIELD_NO_VALUE;
        c.inner += t.volume;
      }
    } else {
      t.bid = t.ask = FIELD_NO_VALUE;
    }
    t.inner = c.inner;
    t.outer = c.outer;
    // The carry's high and low start at 0, so the first trade sets them instead of being compared.
    c.high = c.trades == 0 ? t.price : std::max(c.high, t.price);
    c.low = c.trades == 0 ? t.price : std::min(c.low, t.price);
    t.high = c.high;
    t.low = c.low;
    c.amount += static_cast<double>(t.price) * t.volume;
    t.amount = c.amount;
    t.minute = static_cast<int>(bar);
    // Updated after the side is chosen, since that choice compares with the trade before.
    c.prev = t.price;
    c.prevSide = t.side;
    ++c.trades;
  }
}

std::vector<PriceVolumeEntry> PriceVolumesOf(const SimTick* ticks, size_t count) {
  std::vector<PriceVolumeEntry> out;
  for (size_t i = 0; i < count; ++i) {
    const SimTick& t = ticks[i];
    if (t.side != '1' && t.side != '2') continue;
    out.push_back({t.price, t.volume, t.side});
  }
  std::sort(out.begin(), out.end(), [](const PriceVolumeEntry& a, const PriceVolumeEntry& b) {
    // Sorting by side and then price puts equal pairs next to each other, which the merge below
    // relies on.
    return a.side != b.side ? a.side < b.side : a.price < b.price;
  });
  // Trades of one side at one price add up into the first of them.
  size_t kept = 0;
  // Compacts in place: kept never passes i, so no unread entry is overwritten. Bid trades of 3 and
  // 5 at one price become a single entry of 8.
  for (size_t i = 0; i < out.size(); ++i) {
    if (kept > 0 && out[kept - 1].side == out[i].side && out[kept - 1].price == out[i].price)
      out[kept - 1].volume += out[i].volume;
    else
      out[kept++] = out[i];
  }
  out.resize(kept);
  return out;
}

}  // namespace mvsim
