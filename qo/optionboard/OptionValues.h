// Values of a European option: the price and sensitivities of the generalised Black-Scholes
// model (a cost-of-carry yield covers an index's dividends and, equal to the rate, an option on
// a future), the volatility that a market price implies, the intrinsic value and the
// historical volatility of a price series. Pure functions; the formulas and their sources are
// in this folder's README.
#pragma once

#include <vector>

namespace optval {

enum class OptionSide { Call, Put };

// The terms and the market of one valuation. Rates and volatilities are fractions a year
// (0.02 for 2 %), years the time to expiry in years.
struct OptionInputs {
  OptionSide side = OptionSide::Call;
  double spot = 0;  // the underlying's price (a future's price for an option on a future)
  double strike = 0;
  double years = 0;
  double rate = 0;   // continuously compounded riskless rate
  double yield = 0;  // continuous dividend yield; equal to rate for an underlying future
  double vol = 0;
};

// theta per year and vega per unit of volatility (divide by 365 and by 100 for a day and a
// volatility point); rho per unit of rate.
struct OptionValue {
  double price = 0;
  double delta = 0;
  double gamma = 0;
  double theta = 0;
  double vega = 0;
  double rho = 0;
};

double NormalCdf(double x);
double NormalPdf(double x);

// The intrinsic value (spot against strike, never below 0).
double IntrinsicValue(OptionSide side, double spot, double strike);

// False, with out untouched, unless spot, strike, years and vol are positive and finite.
bool Value(const OptionInputs& in, OptionValue& out);

// The volatility at which Value gives price (in.vol is not read). False when the price lies
// outside the model's range (at or below the discounted intrinsic value, or at or above the
// discounted spot for a call / strike for a put) or the terms are not valid.
bool ImpliedVolatility(const OptionInputs& in, double price, double& vol);

// The annualised standard deviation of the log returns of closes (oldest first), with
// periodsPerYear returns a year; a close of 0 or less drops the two returns it is part of.
// False with fewer than two returns.
bool HistoricalVolatility(const std::vector<double>& closes, int periodsPerYear, double& vol);

}  // namespace optval
