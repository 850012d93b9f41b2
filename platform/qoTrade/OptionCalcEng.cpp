/*
 * Values the legs of a strategy over a grid of underlying prices and draws statistics from their
 * sum. CalcStrategyStat lays out the grid, sizes the curves through OptPrepare, fills a row for
 * each leg and adds it to the total row behind them. The statistics need the total at expiry,
 * which LegValue recomputes when the curves show an earlier day. OptFiguresOf works for one bought
 * unit; its callers apply side, point value and volume. The riskless rate is the state kept
 * between calls, stored as a fraction but set and read in percent.
 */
#include "qoTrade/OptionCalcEng.h"

#include <algorithm>
#include <cmath>



namespace {

double g_dOptRiskless = 0.015;  // a fraction a year; UI thread only, as every caller

constexpr double kOptDaysAYear = 365.0;

// erfc keeps the small values of the far lower tail, which 1 + erf would round away; x = 0 gives
// 0.5.
double OptCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }
double OptPdf(double x) { return std::exp(-0.5 * x * x) / std::sqrt(2.0 * M_PI); }

struct OptFigures {
  double value = 0, delta = 0, gamma = 0, theta = 0, vega = 0, rho = 0;
};

// A European call or put on the index at price s: Black and Scholes; on the last trading day
// (or without volatility) its inner value, whose delta steps at the strike.
OptFigures OptFiguresOf(bool call, double s, double k, double sigma, double t, double r) {
  OptFigures f;
  // Also keeps zero or negative inputs from the logarithm and the divisions below. Gamma, theta,
  // vega and rho stay 0 on this path.
  if (t <= 0 || sigma <= 0 || s <= 0 || k <= 0) {
    f.value = std::max(0.0, call ? s - k : k - s);
    // A call struck at 100 has delta 1 at 105, 0 at 95 and 0.5 at exactly 100; a put gets the
    // mirrored figures with a minus sign.
    const double inside = s == k ? 0.5 : ((call ? s > k : s < k) ? 1.0 : 0.0);
    f.delta = call ? inside : -inside;
    return f;
  }
  const double sq = sigma * std::sqrt(t);
  const double d1 = (std::log(s / k) + (r + 0.5 * sigma * sigma) * t) / sq;
  const double d2 = d1 - sq;
  // The strike discounted to today, shared by value, theta and rho.
  const double disc = k * std::exp(-r * t);
  const double n1 = OptPdf(d1);
  if (call) {
    f.value = s * OptCdf(d1) - disc * OptCdf(d2);
    f.delta = OptCdf(d1);
    // The yearly decay divided by 365, so theta is per calendar day.
    f.theta = (-s * n1 * sigma / (2 * std::sqrt(t)) - r * disc * OptCdf(d2)) / kOptDaysAYear;
    f.rho = t * disc * OptCdf(d2) / 100.0;
  } else {
    f.value = disc * OptCdf(-d2) - s * OptCdf(-d1);
    // Put-call parity: the put's delta is the call's less 1.
    f.delta = OptCdf(d1) - 1.0;
    f.theta = (-s * n1 * sigma / (2 * std::sqrt(t)) + r * disc * OptCdf(-d2)) / kOptDaysAYear;
    f.rho = -t * disc * OptCdf(-d2) / 100.0;
  }
  // Gamma and vega are the same for a call and a put, hence outside the branch.
  f.gamma = n1 / (s * sq);
  f.vega = s * n1 * std::sqrt(t) / 100.0;
  return f;
}

double OptPointValue(const OptionCalcEng::Item& item) {
  if (item.nKind == OptionCalcEng::ITEM_OPTION && item.dPointValue > 0) return item.dPointValue;
  // A leg without a multiplier counts 1 a point, as a 0 would flatten its whole curve.
  return item.nMultiplier > 0 ? item.nMultiplier : 1.0;
}

double OptSign(const OptionCalcEng::Item& item) { return item.nBuy ? 1.0 : -1.0; }

void OptPrepare(OptionCalcEng::Series* s, int curves, int points) {
  if (!s) return;
  s->nCurves = curves;
  s->nPoints = points;
  // Old contents must go: the total row is built by adding, so a Series used again has to start
  // from zeros.
  s->values.assign(static_cast<std::size_t>(curves) * static_cast<std::size_t>(points), 0.0);
}

// Ascending prices where the curve crosses or touches zero, by straight lines between points.
std::vector<double> OptBreakEven(const std::vector<double>& t, int first, int step) {
  std::vector<double> out;
  const int n = static_cast<int>(t.size());
  for (int i = 0; i < n; ++i) {
    const double x = first + static_cast<double>(i) * step;
    if (t[static_cast<std::size_t>(i)] == 0) {
      // A run of zeros reports its first point alone: 0, 0, 5 at 100, 101, 102 gives 100.
      if (i == 0 || t[static_cast<std::size_t>(i - 1)] != 0) out.push_back(x);
      continue;
    }
    if (i + 1 < n) {
      const double a = t[static_cast<std::size_t>(i)], b = t[static_cast<std::size_t>(i + 1)];
      // With -20 at 100 and 30 at 110 the crossing is 100 + 10 * -20 / -50 = 104. When b is 0 the
      // next turn reports that point, so it is not listed twice.
      if (b != 0 && (a < 0) != (b < 0)) out.push_back(x + step * a / (a - b));
    }
  }
  return out;
}

}  // namespace

void COptionCalcEng::Set_RisklessR(double percent) { g_dOptRiskless = percent / 100.0; }

double COptionCalcEng::Get_RisklessR() { return g_dOptRiskless * 100.0; }

double COptionCalcEng::LegValue(const OptionCalcEng::Item& item, double price, double sigma, double years,
                                double rate) {
  // Two sold calls struck at 100, premium 5, point value 50, make units -100; at expiry with the
  // price at 108 the result is (8 - 5) * -100 = -300.
  const double units = OptSign(item) * OptPointValue(item) * item.nVolume;
  if (item.nKind != OptionCalcEng::ITEM_OPTION) return (price - item.dPrice) * units;
  const OptFigures f = OptFiguresOf(item.nCall != 0, price, item.nStrike, sigma, years, rate);
  return (f.value - item.dPrice) * units;
}

std::unique_ptr<OptionCalcEng::StatData> COptionCalcEng::CalcStrategyStat(int count, const OptionCalcEng::Item* items, double S,
                                                           double vol1, double vol2, double range,
                                                           int step, int* first, int* last,
                                                           bool atExpiry, int days, OptionCalcEng::Series* pnl,
                                                           OptionCalcEng::Greeks* greeks) {
  // Written as negated comparisons so that NaN is refused too.
  if (count <= 0 || !items || !(S > 0) || !(range > 0)) return nullptr;
  if (step <= 0) step = 1;
  const double sigma = (vol2 > 0 ? vol2 : std::max(0.0, vol1)) / 100.0;
  const double years = std::max(0, days) / kOptDaysAYear;
  const double r = g_dOptRiskless;

  // The price range: S less and plus `range` percent, on the step's grid, above 0.
  int lo = static_cast<int>(std::floor(S * (1 - range / 100.0) / step)) * step;
  const int hi = static_cast<int>(std::ceil(S * (1 + range / 100.0) / step)) * step;
  // A range of 100 percent or more would reach 0 or below, where the weights' logarithm and
  // division by the price fail.
  if (lo < step) lo = step;
  const int points = hi >= lo ? (hi - lo) / step + 1 : 1;
  if (first) *first = lo;
  if (last) *last = lo + (points - 1) * step;

  OptionCalcEng::Series local;
  // The statistics read the total row, so a local series stands in when the caller wants no
  // curves.
  OptionCalcEng::Series* curves = pnl ? pnl : &local;
  OptPrepare(curves, count + 1, points);
  if (greeks)
    for (OptionCalcEng::Series& s : greeks->sensitivity) OptPrepare(&s, count + 1, points);

  const double valueYears = atExpiry ? 0.0 : years;
  auto stat = std::make_unique<OptionCalcEng::StatData>();
  // Offset of the total row, right after the rows of the count legs.
  const std::size_t total = static_cast<std::size_t>(count) * static_cast<std::size_t>(points);
  for (int c = 0; c < count; ++c) {
    const OptionCalcEng::Item& item = items[c];
    const double sign = OptSign(item);
    const double units = sign * OptPointValue(item) * item.nVolume;
    // Sold legs have negative units, so their premium adds and a bought one's subtracts.
    if (item.nKind == OptionCalcEng::ITEM_OPTION) stat->dNetPremium -= item.dPrice * units;
    const std::size_t row = static_cast<std::size_t>(c) * static_cast<std::size_t>(points);
    for (int i = 0; i < points; ++i) {
      const double x = lo + static_cast<double>(i) * step;
      const std::size_t at = row + static_cast<std::size_t>(i);
      double v;
      OptFigures g;
      if (item.nKind == OptionCalcEng::ITEM_OPTION) {
        const bool call = item.nCall != 0;
        const OptFigures f = OptFiguresOf(call, x, item.nStrike, sigma, valueYears, r);
        v = (f.value - item.dPrice) * units;
        // The sensitivities keep the days left even when the curve shows expiry; the figures just
        // computed serve when both times agree.
        if (greeks) g = valueYears == years ? f : OptFiguresOf(call, x, item.nStrike, sigma, years, r);
      } else {
        v = (x - item.dPrice) * units;
        g.delta = 1.0;
      }
      curves->values[at] = v;
      curves->values[total + static_cast<std::size_t>(i)] += v;
      if (greeks) {
        const double k[5] = {g.delta, g.gamma, g.theta, g.vega, g.rho};
        for (int s = 0; s < 5; ++s) {
          OptionCalcEng::Series& out = greeks->sensitivity[s];
          out.values[at] = sign * k[s];
          // A leg's row holds one contract's signed figure, while the total is weighted by volume:
          // two sold calls of delta 0.6 give -0.6 and -1.2.
          out.values[total + static_cast<std::size_t>(i)] += sign * k[s] * item.nVolume;
        }
      }
    }
  }

  // The statistics over the total at the last trading day: a lognormal price there, weighted on
  // the range's points; without volatility or days, the price stays S.
  std::vector<double> t(curves->values.begin() + static_cast<std::ptrdiff_t>(total),
                        curves->values.end());
  // With atExpiry the total row already holds the last day's figures and the copy serves as it is.
  if (!atExpiry) {
    for (int i = 0; i < points; ++i) {
      double sum = 0;
      for (int c = 0; c < count; ++c)
        sum += LegValue(items[c], lo + static_cast<double>(i) * step, sigma, 0, r);
      t[static_cast<std::size_t>(i)] = sum;
    }
  }
  std::vector<double> w(static_cast<std::size_t>(points), 0.0);
  const double sd = sigma * std::sqrt(years);
  double weight = 0;
  if (sd > 0) {
    const double mean = (r - 0.5 * sigma * sigma) * years;
    for (int i = 0; i < points; ++i) {
      const double x = lo + static_cast<double>(i) * step;
      const double z = (std::log(x / S) - mean) / sd;
      // The lognormal density without its constant factor, which cancels, like the even step, when
      // each weight is divided by the sum.
      w[static_cast<std::size_t>(i)] = OptPdf(z) / x;
      weight += w[static_cast<std::size_t>(i)];
    }
  }
  // Reached without volatility or days, and also when a tiny sd makes every density underflow to
  // 0. The full weight goes to the point nearest S: 103 on a grid from 90 by 5 takes 105.
  if (!(weight > 0)) {
    int nearest = static_cast<int>(std::lround((S - lo) / step));
    nearest = std::clamp(nearest, 0, points - 1);
    std::fill(w.begin(), w.end(), 0.0);
    w[static_cast<std::size_t>(nearest)] = weight = 1;
  }
  stat->dMaxProfit = *std::max_element(t.begin(), t.end());
  stat->dMaxLoss = *std::min_element(t.begin(), t.end());
  for (int i = 0; i < points; ++i) {
    // The shares sum to 1 over the grid, so prices outside the range carry no probability.
    const double p = w[static_cast<std::size_t>(i)] / weight;
    const double v = t[static_cast<std::size_t>(i)];
    // A point at exactly 0 counts as neither profit nor loss.
    if (v > 0) stat->dWinRate += p, stat->dExpProfit += p * v;
    if (v < 0) stat->dExpLoss -= p * v;
    stat->dExpValue += p * v;
  }
  stat->breakEven = OptBreakEven(t, lo, step);
  return stat;
}
