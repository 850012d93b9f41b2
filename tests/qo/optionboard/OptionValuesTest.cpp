// The option values against figures worked by hand in the textbooks the folder's README names:
// prices and sensitivities of the generalised Black-Scholes model, the implied volatility that
// gives a price back, and the terms the model cannot value.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "qo/optionboard/OptionValues.h"

namespace {

using optval::OptionInputs;
using optval::OptionSide;
using optval::OptionValue;

struct PriceCase {
  const char* name;
  OptionInputs in;
  double price;
  double tolerance;  // half a unit of the last digit the source prints
};

// Hull, Options, Futures and Other Derivatives: example 15.6 (a stock without dividends);
// Haug, The Complete Guide to Option Pricing Formulas: the generalised model with a yield, and
// Black's model of an option on a future (the yield equal to the rate).
const PriceCase kPriceCases[] = {
    {"HullCall", {OptionSide::Call, 42, 40, 0.5, 0.10, 0, 0.20}, 4.76, 0.005},
    {"HullPut", {OptionSide::Put, 42, 40, 0.5, 0.10, 0, 0.20}, 0.81, 0.005},
    {"HaugYieldPut", {OptionSide::Put, 75, 70, 0.5, 0.10, 0.05, 0.35}, 4.0870, 0.00005},
    {"HaugIndexPut", {OptionSide::Put, 100, 95, 0.5, 0.10, 0.05, 0.20}, 2.4648, 0.00005},
    {"HaugFuturePut", {OptionSide::Put, 19, 19, 0.75, 0.10, 0.10, 0.28}, 1.7011, 0.00005},
};

TEST(OptionValuesTest, PricesMatchTheWorkedExamples) {
  for (const PriceCase& c : kPriceCases) {
    OptionValue v;
    ASSERT_TRUE(optval::Value(c.in, v)) << c.name;
    EXPECT_NEAR(v.price, c.price, c.tolerance) << c.name;
  }
}

TEST(OptionValuesTest, SensitivitiesMatchTheWorkedExample) {
  // Hull's running example of the Greek letters: a call on a stock at 49, strike 50, 20 weeks.
  const OptionInputs in{OptionSide::Call, 49, 50, 0.3846, 0.05, 0, 0.20};
  OptionValue v;
  ASSERT_TRUE(optval::Value(in, v));
  EXPECT_NEAR(v.delta, 0.522, 0.0005);
  EXPECT_NEAR(v.gamma, 0.066, 0.0005);
  EXPECT_NEAR(v.theta, -4.31, 0.005);
  EXPECT_NEAR(v.theta / 365, -0.0118, 0.00005);
  EXPECT_NEAR(v.vega, 12.1, 0.05);
  EXPECT_NEAR(v.rho, 8.91, 0.005);
}

TEST(OptionValuesTest, CallAndPutKeepParity) {
  // c - p = S e^(-qT) - K e^(-rT), and the deltas differ by e^(-qT), for either carry.
  for (double yield : {0.0, 0.03, 0.02}) {
    OptionInputs in{OptionSide::Call, 22350, 22400, 45.0 / 365, 0.02, yield, 0.18};
    OptionValue call, put;
    ASSERT_TRUE(optval::Value(in, call));
    in.side = OptionSide::Put;
    ASSERT_TRUE(optval::Value(in, put));
    const double carry = std::exp(-yield * in.years);
    EXPECT_NEAR(call.price - put.price, 22350 * carry - 22400 * std::exp(-0.02 * in.years), 1e-7);
    EXPECT_NEAR(call.delta - put.delta, carry, 1e-12);
    EXPECT_NEAR(call.gamma, put.gamma, 1e-15);
    EXPECT_NEAR(call.vega, put.vega, 1e-9);
  }
}

TEST(OptionValuesTest, ImpliedVolatilityGivesThePriceBack) {
  const struct {
    OptionSide side;
    double strike;
    double vol;
  } cases[] = {{OptionSide::Call, 22400, 0.18}, {OptionSide::Put, 22400, 0.18},
               {OptionSide::Call, 21500, 0.35}, {OptionSide::Put, 21500, 0.35},  // deep in, out
               {OptionSide::Call, 23500, 0.05}, {OptionSide::Put, 23500, 1.50}};
  for (const auto& c : cases) {
    OptionInputs in{c.side, 22350, c.strike, 30.0 / 365, 0.02, 0.02, c.vol};
    OptionValue v;
    ASSERT_TRUE(optval::Value(in, v));
    double vol = 0;
    ASSERT_TRUE(optval::ImpliedVolatility(in, v.price, vol)) << c.strike << " " << c.vol;
    EXPECT_NEAR(vol, c.vol, 1e-6) << c.strike << " " << c.vol;
  }
}

TEST(OptionValuesTest, TermsTheModelCannotValueAreRefused) {
  const OptionInputs good{OptionSide::Call, 100, 100, 0.5, 0.05, 0, 0.2};
  const struct {
    const char* name;
    OptionInputs in;
  } bad[] = {
      {"zero strike", {OptionSide::Call, 100, 0, 0.5, 0.05, 0, 0.2}},
      {"zero spot", {OptionSide::Call, 0, 100, 0.5, 0.05, 0, 0.2}},
      {"expired", {OptionSide::Call, 100, 100, 0, 0.05, 0, 0.2}},
      {"no volatility", {OptionSide::Call, 100, 100, 0.5, 0.05, 0, 0}},
      {"not a number", {OptionSide::Call, NAN, 100, 0.5, 0.05, 0, 0.2}},
  };
  OptionValue v;
  v.price = -1;
  for (const auto& b : bad) {
    EXPECT_FALSE(optval::Value(b.in, v)) << b.name;
    EXPECT_EQ(v.price, -1) << b.name;
  }
  double vol = -1;
  // A price at or below the discounted intrinsic value, or above what the option can be worth.
  OptionInputs itm = good;
  itm.spot = 130;
  const double floor = 130 - 100 * std::exp(-0.05 * 0.5);
  EXPECT_FALSE(optval::ImpliedVolatility(itm, floor, vol));
  EXPECT_FALSE(optval::ImpliedVolatility(itm, floor - 1, vol));
  EXPECT_FALSE(optval::ImpliedVolatility(good, 100, vol));
  EXPECT_FALSE(optval::ImpliedVolatility(good, 0, vol));
  OptionInputs noStrike = good;
  noStrike.strike = 0;
  EXPECT_FALSE(optval::ImpliedVolatility(noStrike, 5, vol));
  EXPECT_EQ(vol, -1);
}

TEST(OptionValuesTest, IntrinsicValueNeverGoesBelowZero) {
  EXPECT_EQ(optval::IntrinsicValue(OptionSide::Call, 22350, 22200), 150);
  EXPECT_EQ(optval::IntrinsicValue(OptionSide::Call, 22350, 22400), 0);
  EXPECT_EQ(optval::IntrinsicValue(OptionSide::Put, 22350, 22400), 50);
  EXPECT_EQ(optval::IntrinsicValue(OptionSide::Put, 22350, 22200), 0);
}

TEST(OptionValuesTest, HistoricalVolatilityOfLogReturns) {
  double vol = 0;
  // ln 1.1 and ln 0.9 around their mean, sample deviation, 252 returns a year (worked by hand:
  // sqrt(2 x 0.100335^2 x 252) = 2.25252).
  ASSERT_TRUE(optval::HistoricalVolatility({100, 110, 99}, 252, vol));
  EXPECT_NEAR(vol, 2.25252, 0.000005);
  // A missing close (0) breaks the pairs it is part of only.
  ASSERT_TRUE(optval::HistoricalVolatility({100, 110, 0, 100, 110, 99}, 252, vol));
  // Returns ln 1.1, ln 1.1, ln 0.9: sample deviation 0.115858, times sqrt(252).
  EXPECT_NEAR(vol, 1.83918, 0.000005);
  EXPECT_FALSE(optval::HistoricalVolatility({100, 110}, 252, vol));
  EXPECT_FALSE(optval::HistoricalVolatility({100, 0, 110}, 252, vol));
  EXPECT_FALSE(optval::HistoricalVolatility({100, 110, 99}, 0, vol));
}

}  // namespace
