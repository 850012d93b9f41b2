// The option values against an independent pricer: the analytic European engine of QuantLib
// over a grid of index and future options (moneyness, time, carry, volatility), for the price,
// every sensitivity and the implied volatility. The only file that uses that library.

#include <gtest/gtest.h>

#include <ql/exercise.hpp>
#include <ql/instruments/vanillaoption.hpp>
#include <ql/pricingengines/vanilla/analyticeuropeanengine.hpp>
#include <ql/processes/blackscholesprocess.hpp>
#include <ql/quotes/simplequote.hpp>
#include <ql/settings.hpp>
#include <ql/termstructures/volatility/equityfx/blackconstantvol.hpp>
#include <ql/termstructures/yield/flatforward.hpp>
#include <ql/time/calendars/nullcalendar.hpp>
#include <ql/time/daycounters/actual365fixed.hpp>

#include <string>

#include "qo/optionboard/OptionValues.h"

namespace {

namespace ql = QuantLib;
using optval::OptionInputs;
using optval::OptionSide;

struct QlResult {
  double price, delta, gamma, theta, vega, rho, implied;
};

// The engine's figures of one option expiring `days` calendar days after the valuation date.
QlResult PriceWithQuantLib(const OptionInputs& in, int days) {
  const ql::Date today(4, ql::January, 2027);
  ql::Settings::instance().evaluationDate() = today;
  const ql::DayCounter dc = ql::Actual365Fixed();
  auto spot = ql::ext::make_shared<ql::SimpleQuote>(in.spot);
  ql::Handle<ql::YieldTermStructure> rate(
      ql::ext::make_shared<ql::FlatForward>(today, in.rate, dc));
  ql::Handle<ql::YieldTermStructure> yield(
      ql::ext::make_shared<ql::FlatForward>(today, in.yield, dc));
  ql::Handle<ql::BlackVolTermStructure> vol(
      ql::ext::make_shared<ql::BlackConstantVol>(today, ql::NullCalendar(), in.vol, dc));
  auto process = ql::ext::make_shared<ql::BlackScholesMertonProcess>(ql::Handle<ql::Quote>(spot),
                                                                     yield, rate, vol);
  ql::VanillaOption option(
      ql::ext::make_shared<ql::PlainVanillaPayoff>(
          in.side == OptionSide::Call ? ql::Option::Call : ql::Option::Put, in.strike),
      ql::ext::make_shared<ql::EuropeanExercise>(today + days));
  option.setPricingEngine(ql::ext::make_shared<ql::AnalyticEuropeanEngine>(process));
  QlResult r{
      option.NPV(), option.delta(), option.gamma(), option.theta(), option.vega(), option.rho(), 0};
  r.implied = option.impliedVolatility(r.price, process, 1e-10, 500, 1e-4, 10.0);
  return r;
}

TEST(OptionValuesQuantLibTest, EveryFigureAgreesWithTheIndependentPricer) {
  const struct {
    double spot, strike;
    int days;
    double rate, yield, vol;
  } grid[] = {
      {22350, 22400, 17, 0.02, 0.02, 0.18},  // an index future's option near the money
      {22350, 21500, 45, 0.02, 0.02, 0.25},  // in the money (call), out (put)
      {22350, 23500, 45, 0.02, 0.02, 0.25},
      {22350, 22000, 3, 0.015, 0.0, 0.12},     // the index itself, a few days left
      {22350, 22800, 180, 0.03, 0.035, 0.30},  // a yield above the rate
      {100, 60, 365, 0.05, 0.0, 0.60},         // deep in or out, a long year
  };
  for (const auto& g : grid)
    for (OptionSide side : {OptionSide::Call, OptionSide::Put}) {
      const OptionInputs in{side, g.spot, g.strike, g.days / 365.0, g.rate, g.yield, g.vol};
      const std::string name = std::string(side == OptionSide::Call ? "call " : "put ") +
                               std::to_string(g.strike) + " " + std::to_string(g.days) + "d";
      const QlResult q = PriceWithQuantLib(in, g.days);
      optval::OptionValue v;
      ASSERT_TRUE(optval::Value(in, v)) << name;
      const double scale = g.spot * 1e-9;  // relative to the underlying's size
      EXPECT_NEAR(v.price, q.price, scale) << name;
      EXPECT_NEAR(v.delta, q.delta, 1e-9) << name;
      EXPECT_NEAR(v.gamma, q.gamma, 1e-9) << name;
      EXPECT_NEAR(v.theta, q.theta, scale * 10) << name;
      EXPECT_NEAR(v.vega, q.vega, scale * 10) << name;
      EXPECT_NEAR(v.rho, q.rho, scale * 10) << name;
      double implied = 0;
      ASSERT_TRUE(optval::ImpliedVolatility(in, q.price, implied)) << name;
      EXPECT_NEAR(implied, q.implied, 1e-6) << name;
    }
}

}  // namespace
