// The option strategy engine against hand-computed strategies at the last trading day: the
// profit and loss of every point, the extremes, the net premium and the break-even points; and
// its sensitivities, which follow Black and Scholes before that day.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qoTrade/OptionCalcEng.h"

namespace {

using OptionCalcEng::Item;

Item OptLeg(bool buy, bool call, int strike, double premium, int volume = 1) {
  Item i;
  i.nKind = OptionCalcEng::ITEM_OPTION;
  i.nBuy = buy;
  i.nCall = call;
  i.nStrike = strike;
  i.dPrice = premium;
  i.nVolume = volume;
  i.nMultiplier = 50;
  i.dPointValue = 50;
  return i;
}

Item FutLeg(bool buy, double price) {
  Item i;
  i.nKind = OptionCalcEng::ITEM_FUTURES;
  i.nBuy = buy;
  i.dPrice = price;
  i.nVolume = 1;
  i.nMultiplier = 50;
  return i;
}

struct EngineCase {
  std::string name;
  std::vector<Item> legs;
  // profit and loss at the last trading day (money) at some prices
  std::vector<std::pair<int, double>> at;
  double maxProfit, maxLoss, netPremium;
  std::vector<double> breakEven;
};

TEST(OptionCalcEngTest, HandComputedStrategiesAtTheLastTradingDay) {
  const std::vector<EngineCase> cases = {
      // buy 22500 call at 120, sell 22700 call at 40: 80 paid, 200 wide
      {"bull call spread",
       {OptLeg(true, true, 22500, 120), OptLeg(false, true, 22700, 40)},
       {{22400, -4000}, {22500, -4000}, {22580, 0}, {22600, 1000}, {22700, 6000}, {22900, 6000}},
       6000, -4000, -4000, {22580}},
      // buy the 22500 call at 150 and the put at 130: 280 paid
      {"long straddle",
       {OptLeg(true, true, 22500, 150), OptLeg(true, false, 22500, 130)},
       {{22220, 0}, {22500, -14000}, {22780, 0}, {22100, 6000}, {22900, 6000}},
       8500, -14000, -14000, {22220, 22780}},
      // sold: the mirror image
      {"short straddle",
       {OptLeg(false, true, 22500, 150), OptLeg(false, false, 22500, 130)},
       {{22500, 14000}, {22220, 0}, {22780, 0}},
       14000, -8500, 14000, {22220, 22780}},
      // 22400 / 22500 x2 / 22600 calls at 180, 120, 70: 10 paid
      {"butterfly",
       {OptLeg(true, true, 22400, 180), OptLeg(false, true, 22500, 120, 2),
        OptLeg(true, true, 22600, 70)},
       {{22300, -500}, {22410, 0}, {22500, 4500}, {22590, 0}, {22700, -500}},
       4500, -500, -500, {22410, 22590}},
      // futures bought at 22550, a 22700 call sold at 60: capped above 22700
      {"covered call",
       {FutLeg(true, 22550), OptLeg(false, true, 22700, 60)},
       {{22490, 0}, {22550, 3000}, {22700, 10500}, {22900, 10500}},
       10500, -22000, 3000, {22490}},
  };
  for (const EngineCase& c : cases) {
    SCOPED_TRACE(c.name);
    OptionCalcEng::Series pnl;
    int first = 0, last = 0;
    auto stat = COptionCalcEng::CalcStrategyStat(static_cast<int>(c.legs.size()), c.legs.data(),
                                                 22500, 20, 0, 2, 1, &first, &last, true, 0,
                                                 &pnl, nullptr);
    ASSERT_TRUE(stat);
    // 22500 less and plus 2 %, one point a step
    EXPECT_EQ(first, 22050);
    EXPECT_EQ(last, 22950);
    ASSERT_EQ(pnl.nPoints, 901);
    ASSERT_EQ(pnl.nCurves, static_cast<int>(c.legs.size()) + 1);
    const int total = pnl.nCurves - 1;
    for (const auto& [price, value] : c.at) {
      EXPECT_DOUBLE_EQ(pnl.At(total, price - first), value) << price;
      double sum = 0;
      for (int leg = 0; leg < total; ++leg) sum += pnl.At(leg, price - first);
      EXPECT_DOUBLE_EQ(sum, value) << "the total is the legs' sum at " << price;
    }
    EXPECT_DOUBLE_EQ(stat->dMaxProfit, c.maxProfit);
    EXPECT_DOUBLE_EQ(stat->dMaxLoss, c.maxLoss);
    EXPECT_DOUBLE_EQ(stat->dNetPremium, c.netPremium);
    ASSERT_EQ(stat->breakEven.size(), c.breakEven.size());
    for (std::size_t i = 0; i < c.breakEven.size(); ++i)
      EXPECT_NEAR(stat->breakEven[i], c.breakEven[i], 1e-9);
  }
}

TEST(OptionCalcEngTest, BreakEvenBetweenGridPointsIsInterpolated) {
  // 80.5 paid: the break-even lies half a point past 22580
  const Item legs[] = {OptLeg(true, true, 22500, 120.5), OptLeg(false, true, 22700, 40)};
  auto stat = COptionCalcEng::CalcStrategyStat(2, legs, 22500, 20, 0, 2, 1, nullptr, nullptr,
                                               true, 0, nullptr, nullptr);
  ASSERT_TRUE(stat);
  ASSERT_EQ(stat->breakEven.size(), 1u);
  EXPECT_NEAR(stat->breakEven[0], 22580.5, 1e-9);
}

TEST(OptionCalcEngTest, WithoutVolatilityTheOutcomeIsTheCurrentPrice) {
  const Item legs[] = {OptLeg(true, true, 22500, 120), OptLeg(false, true, 22700, 40)};
  // at 22650 the spread earns 70 points: a sure profit when nothing moves
  auto stat = COptionCalcEng::CalcStrategyStat(2, legs, 22650, 0, 0, 2, 1, nullptr, nullptr,
                                               true, 30, nullptr, nullptr);
  ASSERT_TRUE(stat);
  EXPECT_DOUBLE_EQ(stat->dWinRate, 1.0);
  EXPECT_DOUBLE_EQ(stat->dExpValue, 3500);
  EXPECT_DOUBLE_EQ(stat->dExpLoss, 0);
  // with volatility and days the outcome spreads over the range
  stat = COptionCalcEng::CalcStrategyStat(2, legs, 22650, 20, 0, 5, 1, nullptr, nullptr, true, 30,
                                          nullptr, nullptr);
  ASSERT_TRUE(stat);
  EXPECT_GT(stat->dWinRate, 0.3);
  EXPECT_LT(stat->dWinRate, 0.9);
  EXPECT_GT(stat->dExpLoss, 0);
  EXPECT_NEAR(stat->dExpProfit - stat->dExpLoss, stat->dExpValue, 1e-6);
}

TEST(OptionCalcEngTest, SensitivitiesFollowBlackAndScholes) {
  COptionCalcEng::Set_RisklessR(0);
  const Item call = OptLeg(true, true, 22500, 0);
  OptionCalcEng::Greeks greeks;
  int first = 0;
  ASSERT_TRUE(COptionCalcEng::CalcStrategyStat(1, &call, 22500, 20, 0, 2, 1, &first, nullptr,
                                               false, 365, nullptr, &greeks));
  const int atMoney = 22500 - first;
  // at the money, a year, 20 %, no rate: d1 = 0.1
  const double d1 = 0.1;
  const double n1 = std::exp(-0.5 * d1 * d1) / std::sqrt(2 * M_PI);
  EXPECT_NEAR(greeks.sensitivity[0].At(0, atMoney), 0.5 * std::erfc(-d1 / std::sqrt(2.0)), 1e-12);
  EXPECT_NEAR(greeks.sensitivity[1].At(0, atMoney), n1 / (22500 * 0.2), 1e-12);
  EXPECT_NEAR(greeks.sensitivity[3].At(0, atMoney), 22500 * n1 / 100, 1e-9);
  EXPECT_LT(greeks.sensitivity[2].At(0, atMoney), 0) << "time costs a bought option";
  // a sold leg turns every sensitivity over; the total counts its volume
  Item sold = call;
  sold.nBuy = 0;
  sold.nVolume = 3;
  OptionCalcEng::Greeks short3;
  ASSERT_TRUE(COptionCalcEng::CalcStrategyStat(1, &sold, 22500, 20, 0, 2, 1, nullptr, nullptr,
                                               false, 365, nullptr, &short3));
  for (int k = 0; k < 5; ++k) {
    EXPECT_DOUBLE_EQ(short3.sensitivity[k].At(0, atMoney), -greeks.sensitivity[k].At(0, atMoney));
    EXPECT_DOUBLE_EQ(short3.sensitivity[k].At(1, atMoney), -3 * greeks.sensitivity[k].At(0, atMoney));
  }
  COptionCalcEng::Set_RisklessR(1.5);
}

TEST(OptionCalcEngTest, RefusesWhatCannotBeComputed) {
  const Item leg = OptLeg(true, true, 22500, 100);
  EXPECT_FALSE(COptionCalcEng::CalcStrategyStat(0, &leg, 22500, 20, 0, 2, 1, nullptr, nullptr,
                                                true, 0, nullptr, nullptr));
  EXPECT_FALSE(COptionCalcEng::CalcStrategyStat(1, nullptr, 22500, 20, 0, 2, 1, nullptr, nullptr,
                                                true, 0, nullptr, nullptr));
  EXPECT_FALSE(COptionCalcEng::CalcStrategyStat(1, &leg, 0, 20, 0, 2, 1, nullptr, nullptr, true,
                                                0, nullptr, nullptr));
  EXPECT_FALSE(COptionCalcEng::CalcStrategyStat(1, &leg, 22500, 20, 0, 0, 1, nullptr, nullptr,
                                                true, 0, nullptr, nullptr));
}

}  // namespace
