/*
 * Computes Black-Scholes prices and sensitivities in closed form, searches numerically for the
 * volatility behind a given price, and measures volatility from past closes. Value is the centre:
 * ImpliedVolatility calls it once per trial volatility and reuses the vega it returns as the slope
 * of the next step. HistoricalVolatility stands apart and works on closes alone. No state outlives
 * a call, and results are written only on success.
 */
#include "qo/optionboard/OptionValues.h"

#include <cmath>

namespace optval {

namespace {

constexpr double kSqrt2 = 1.4142135623730950488;
constexpr double kInvSqrt2Pi = 0.3989422804014326779;
// The search range of the implied volatility: 0.01 % to 1000 % a year.
constexpr double kVolLow = 1e-4;
constexpr double kVolHigh = 10.0;
constexpr double kPriceTolerance = 1e-10;
constexpr int kMaxIterations = 200;

bool Positive(double x) { return std::isfinite(x) && x > 0; }

// Rate and yield may be zero or negative and only have to be finite; the other three go into a
// logarithm, a root or a divisor.
bool ValidTerms(const OptionInputs& in) {
  return Positive(in.spot) && Positive(in.strike) && Positive(in.years) && std::isfinite(in.rate) &&
         std::isfinite(in.yield);
}

}  // namespace

// erfc keeps its precision far out in the tail, where 1 minus a value near 1 would round to 0.
double NormalCdf(double x) { return 0.5 * std::erfc(-x / kSqrt2); }

double NormalPdf(double x) { return kInvSqrt2Pi * std::exp(-0.5 * x * x); }

double IntrinsicValue(OptionSide side, double spot, double strike) {
  const double v = side == OptionSide::Call ? spot - strike : strike - spot;
  return v > 0 ? v : 0;
}

bool Value(const OptionInputs& in, OptionValue& out) {
  if (!ValidTerms(in) || !Positive(in.vol)) return false;
  const double sqrtT = std::sqrt(in.years);
  const double volT = in.vol * sqrtT;
  // With spot and strike 100, one year, no rate or yield and vol 0.2: d1 = 0.02 / 0.2 = 0.1, d2 =
  // -0.1, and a call costs about 7.97.
  const double d1 =
      (std::log(in.spot / in.strike) + (in.rate - in.yield + 0.5 * in.vol * in.vol) * in.years) /
      volT;
  const double d2 = d1 - volT;
  const double carry = std::exp(-in.yield * in.years);    // e^(-qT)
  const double discount = std::exp(-in.rate * in.years);  // e^(-rT)
  const double fwdSpot = in.spot * carry;
  const double pvStrike = in.strike * discount;
  const double pdf = NormalPdf(d1);
  OptionValue v;
  v.gamma = carry * pdf / (in.spot * volT);
  v.vega = fwdSpot * pdf * sqrtT;
  const double decay = -fwdSpot * pdf * in.vol / (2 * sqrtT);
  if (in.side == OptionSide::Call) {
    const double n1 = NormalCdf(d1), n2 = NormalCdf(d2);
    v.price = fwdSpot * n1 - pvStrike * n2;
    v.delta = carry * n1;
    v.theta = decay - in.rate * pvStrike * n2 + in.yield * fwdSpot * n1;
    v.rho = in.years * pvStrike * n2;
  } else {
    const double n1 = NormalCdf(-d1), n2 = NormalCdf(-d2);
    v.price = pvStrike * n2 - fwdSpot * n1;
    v.delta = -carry * n1;
    v.theta = decay + in.rate * pvStrike * n2 - in.yield * fwdSpot * n1;
    v.rho = -in.years * pvStrike * n2;
  }
  out = v;
  return true;
}

bool ImpliedVolatility(const OptionInputs& in, double price, double& vol) {
  if (!ValidTerms(in) || !std::isfinite(price)) return false;
  const double fwdSpot = in.spot * std::exp(-in.yield * in.years);
  const double pvStrike = in.strike * std::exp(-in.rate * in.years);
  const bool call = in.side == OptionSide::Call;
  const double floor = IntrinsicValue(in.side, fwdSpot, pvStrike);
  const double cap = call ? fwdSpot : pvStrike;
  if (!(price > floor) || !(price < cap)) return false;

  OptionInputs trial = in;
  OptionValue v;
  // Each call leaves v filled for this sigma, so the loop reads the matching vega without a second
  // valuation.
  auto priceAt = [&](double sigma) {
    trial.vol = sigma;
    Value(trial, v);
    return v.price;
  };
  // The price rises with the volatility: keep a bracket and take Newton's step only while it
  // stays inside it, else halve the bracket.
  double lo = kVolLow, hi = kVolHigh;
  // A price the model allows is still refused when it needs a volatility outside the search range.
  if (priceAt(lo) > price || priceAt(hi) < price) return false;
  double sigma = 0.2;
  for (int i = 0; i < kMaxIterations; ++i) {
    const double diff = priceAt(sigma) - price;
    if (std::fabs(diff) < kPriceTolerance) {
      vol = sigma;
      return true;
    }
    if (diff > 0)
      hi = sigma;
    else
      lo = sigma;
    // With a vega of 0 there is no slope; lo - 1 lies outside the bracket and so forces the
    // halving.
    const double next = v.vega > 0 ? sigma - diff / v.vega : lo - 1;
    sigma = next > lo && next < hi ? next : 0.5 * (lo + hi);
    if (hi - lo < 1e-14) break;
  }
  vol = sigma;
  return true;
}

bool HistoricalVolatility(const std::vector<double>& closes, int periodsPerYear, double& vol) {
  if (periodsPerYear <= 0) return false;
  std::vector<double> returns;
  // A bad close is not bridged: 100, 0, 110, 121 gives the single return ln(121 / 110), too few
  // for a result.
  for (size_t i = 1; i < closes.size(); ++i)
    if (Positive(closes[i - 1]) && Positive(closes[i]))
      returns.push_back(std::log(closes[i] / closes[i - 1]));
  if (returns.size() < 2) return false;
  double mean = 0;
  for (double r : returns) mean += r;
  mean /= static_cast<double>(returns.size());
  double sum = 0;
  for (double r : returns) sum += (r - mean) * (r - mean);
  // Sample variance (n - 1) scaled by the periods: a deviation of 0.01 a day over 252 days gives
  // about 0.159.
  vol = std::sqrt(sum / static_cast<double>(returns.size() - 1) * periodsPerYear);
  return true;
}

}  // namespace optval
