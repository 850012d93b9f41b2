#include "qo/optionboard/OptionPricer.h"

#include "qo/optionboard/OptionValues.h"

namespace {

// Trading days a year, for the historical volatility of daily closes.
constexpr int kTradingDaysPerYear = 252;

optval::OptionInputs InputsOf(const OptionPricingTerms& t, double vol) {
  return {t.call ? optval::OptionSide::Call : optval::OptionSide::Put,
          t.spot,
          t.strike,
          t.years,
          t.rate,
          t.yield,
          vol};
}

class COptionValuesPricer final : public IOptionPricer {
 public:
  bool Value(const OptionPricingTerms& terms, double vol, OptionPricingValue& out) const override {
    optval::OptionValue v;
    if (!optval::Value(InputsOf(terms, vol), v)) return false;
    out = {v.price, v.delta, v.gamma, v.theta, v.vega};
    return true;
  }
  bool ImpliedVolatility(const OptionPricingTerms& terms, double price,
                         double& vol) const override {
    return optval::ImpliedVolatility(InputsOf(terms, 0), price, vol);
  }
  bool HistoricalVolatility(const std::vector<double>& closes, double& vol) const override {
    return optval::HistoricalVolatility(closes, kTradingDaysPerYear, vol);
  }
};

const COptionValuesPricer g_pricer;

// Set up with the program, before any window asks a key for a figure.
const bool g_registered = (SetOptionPricer(&g_pricer), true);

}  // namespace

const IOptionPricer& GetOptionValuesPricer() { return g_pricer; }
