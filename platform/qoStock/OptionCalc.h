#pragma once
// The option calculation of the symbol library: the figures CStockKey::GetOptFieldString gives
// for an option contract (its volatilities, sensitivities and theoretical price) from the
// contract's terms, its quote and its underlying. The library gathers the inputs; the pricing
// model is the program's, handed over once at start-up (SetOptionPricer). Without a pricer the
// figures are missing.

#include <string>
#include <vector>

// The terms and market of one valuation; rates a year as fractions, years to expiry.
struct OptionPricingTerms {
  bool call = true;
  double spot = 0;
  double strike = 0;
  double years = 0;
  double rate = 0;
  double yield = 0;  // equal to rate for an option on a future
};

// theta a year, vega per unit of volatility.
struct OptionPricingValue {
  double price = 0;
  double delta = 0;
  double gamma = 0;
  double theta = 0;
  double vega = 0;
};

class IOptionPricer {
 public:
  virtual ~IOptionPricer() = default;
  virtual bool Value(const OptionPricingTerms& terms, double vol,
                     OptionPricingValue& out) const = 0;
  virtual bool ImpliedVolatility(const OptionPricingTerms& terms, double price,
                                 double& vol) const = 0;
  // Closes of trading days, oldest first: the volatility a year.
  virtual bool HistoricalVolatility(const std::vector<double>& closes, double& vol) const = 0;
};

// The program's pricer (not owned; it outlives every key), or null to take it back.
void SetOptionPricer(const IOptionPricer* pricer);
const IOptionPricer* GetOptionPricer();

namespace optcalc {

// The riskless rate a year the figures assume: the market serves none.
inline constexpr double kRiskFreeRate = 0.015;
// Daily closes of the underlying behind its historical volatility (20 returns).
inline constexpr int kHistoryCloses = 21;

// The last trading day of an index option named by the exchange's rule: product, strike, the
// month letter (A-L calls, M-X puts, January first), the year's last digit, then the exchange
// suffix ("TXO22400L6.TF": December of the year ending in 6 nearest to tradingDate). The day is
// the month's third Wednesday, as YYYYMMDD. False for any other id or a bad date.
bool ExpiryDateOfContract(const std::string& id, int tradingDate, int& expiry);

// Calendar days from one YYYYMMDD date to another, in years of 365 days; the expiry day itself
// counts as half a day, as the contract settles at its close. Negative once expired; false for
// a bad date.
bool YearsToExpiry(int tradingDate, int expiry, double& years);

}  // namespace optcalc
