// The symbol library's option figures through the program's pricer: the inputs a key gathers
// (strike and prices in their decimals, the expiry from the contract's id, the underlying
// future's carry and daily closes) and the figures it cannot give.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qo/optionboard/OptionPricer.h"
#include "qo/optionboard/OptionValues.h"
#include "qoStock/OptionCalc.h"
#include "qoStock/StockKey.h"

namespace {

constexpr double kNone = -2147483648.0;
constexpr int kToday = 20270104;
// TXO's January 2027 contracts end on the third Wednesday, 20 January: 16 days and the half
// day of the expiry.
constexpr double kYears = 16.5 / 365;
const std::vector<double> kCloses = {22010, 22105, 21980, 22240, 22190, 22350};

struct FiguresFixture : ::testing::Test {
  CStockKey future{"FITX00.TF", SYMBOL_TYPE_FUTURE, 0};
  CStockKey call{"TXO22400A7.TF", 3, 1};

  void SetUp() override {
    SetOptionPricer(&GetOptionValuesPricer());
    future.SetDecimalPt(0);
    future.SetField(FIELD_LAST_PRICE, 22350);
    std::vector<QOHistData> days;
    for (size_t i = 0; i < kCloses.size(); ++i) {
      QOHistData d{};
      d.nDate = 20261228 + static_cast<int>(i);
      d.nClose = static_cast<int32_t>(kCloses[i]);
      days.push_back(d);
    }
    future.SetHistData(8, days);
    call.SetDecimalPt(1);
    call.SetField(FIELD_STRIKE, 224000);  // a plain key's strike is in its own decimals
    call.SetField(FIELD_BEST_BID, 2480);
    call.SetField(FIELD_BEST_ASK, 2530);
    call.SetField(FIELD_LAST_PRICE, 2505);
    call.SetTradingDate(kToday);
  }

  // What the figures must be: our option values on the terms worked out by hand.
  static optval::OptionInputs Terms(double vol) {
    return {optval::OptionSide::Call, 22350, 22400, kYears, optcalc::kRiskFreeRate,
            optcalc::kRiskFreeRate,   vol};
  }
  static double Implied(double price) {
    double vol = 0;
    EXPECT_TRUE(optval::ImpliedVolatility(Terms(0), price, vol));
    return vol * 100;
  }
  static double Hist() {
    double vol = 0;
    EXPECT_TRUE(optval::HistoricalVolatility(kCloses, 252, vol));
    return vol;
  }
  std::string Text(int field, double price = 0) {
    std::string text;
    call.GetOptFieldString(field, &future, price, text);
    return text;
  }
};

TEST_F(FiguresFixture, FiguresFromTheContractAndItsUnderlying) {
  optval::OptionValue atHist;
  ASSERT_TRUE(optval::Value(Terms(Hist()), atHist));
  const struct {
    int field;
    double expected;
  } cases[] = {
      {137, Implied(248.0)},     {138, Implied(253.0)},       {139, Implied(250.5)},
      {144, Implied(250.5)},  // the middle of 248 and 253
      {140, Hist() * 100},       {142, atHist.gamma * 22350}, {143, atHist.price},
      {147, atHist.theta / 365}, {148, atHist.vega / 100},
  };
  for (const auto& c : cases) {
    std::string text;
    const double v = call.GetOptFieldString(c.field, &future, 0, text);
    EXPECT_NEAR(v, c.expected, 1e-9) << c.field;
    char want[32];
    std::snprintf(want, sizeof want, "%.2f", c.expected);
    EXPECT_EQ(text, want) << c.field;
  }
  // A caller's underlying price wins over the key's.
  std::string text;
  optval::OptionValue higher;
  ASSERT_TRUE(optval::Value({optval::OptionSide::Call, 22500, 22400, kYears, optcalc::kRiskFreeRate,
                             optcalc::kRiskFreeRate, Hist()},
                            higher));
  EXPECT_NEAR(call.GetOptFieldString(143, &future, 22500, text), higher.price, 1e-9);
  // The underlying's field 219 is the value a contract reads of it.
  EXPECT_EQ(future.GetFieldString(FIELD_SPOT_QUOTE, text), 22350);
  EXPECT_EQ(text, "22350");
}

TEST_F(FiguresFixture, WhatTheMarketCannotGiveIsMissing) {
  const struct {
    const char* name;
    void (*spoil)(CStockKey& call, CStockKey& future);
    int field;
  } cases[] = {
      {"no bid", [](CStockKey& c, CStockKey&) { c.SetField(FIELD_BEST_BID, FIELD_NO_VALUE); }, 137},
      {"no bid for the middle", [](CStockKey& c, CStockKey&) { c.SetField(FIELD_BEST_BID, 0); },
       144},
      {"a price below its intrinsic value",
       [](CStockKey& c, CStockKey& f) {
         f.SetField(FIELD_LAST_PRICE, 23000);
         c.SetField(FIELD_LAST_PRICE, 10);
       },
       139},
      {"zero strike", [](CStockKey& c, CStockKey&) { c.SetField(FIELD_STRIKE, 0); }, 143},
      {"no underlying price",
       [](CStockKey&, CStockKey& f) { f.SetField(FIELD_LAST_PRICE, FIELD_NO_VALUE); }, 139},
      {"no daily closes", [](CStockKey&, CStockKey& f) { f.SetHistData(8, {}); }, 143},
      {"expired", [](CStockKey& c, CStockKey&) { c.SetTradingDate(20270121); }, 139},
      {"no trading date", [](CStockKey& c, CStockKey&) { c.SetTradingDate(FIELD_NO_VALUE); }, 139},
      {"an id without month and year", [](CStockKey& c, CStockKey&) { c.SetID("TXO00.TF"); }, 139},
  };
  for (const auto& c : cases) {
    SetUp();
    ASSERT_NE(Text(c.field), "--") << c.name;
    c.spoil(call, future);
    std::string text = "x";
    EXPECT_EQ(call.GetOptFieldString(c.field, &future, 0, text), kNone) << c.name;
    EXPECT_EQ(text, "--") << c.name;
  }
}

TEST_F(FiguresFixture, WithoutThePricerNoFigureIsMade) {
  SetOptionPricer(nullptr);
  EXPECT_EQ(Text(139), "--");
  EXPECT_EQ(Text(143), "--");
  SetOptionPricer(&GetOptionValuesPricer());
  EXPECT_NE(Text(139), "--");
}

TEST(OptionExpiryTest, ThirdWednesdayOfTheContractMonth) {
  const struct {
    const char* id;
    int today;
    int expiry;  // 0: refused
  } cases[] = {
      {"TXO22400L6.TF", 20261201, 20261216},  // December 2026 call
      {"TXO22400X6.TF", 20261201, 20261216},  // its put
      {"TXO22400A7.TF", 20261231, 20270120},  // January 2027, across the year
      {"TXO22400M7.TF", 20270104, 20270120},
      {"TXO22400L6.TF", 20270104, 20261216},  // the year digit nearest the trading day
      {"TXO9000C0.TF", 20270104, 20300320},   // a digit ahead names a later year
      {"txo22400a7.tf", 20270104, 20270120},
      {"TXO00.TF", 20270104, 0},
      {"2330.TW", 20270104, 0},
      {"TXOL6.TF", 20270104, 0},
      {"TXO22400Z6.TF", 20270104, 0},
      {"TXO22400L.TF", 20270104, 0},
      {"TXO22400L6.TF", 0, 0},
      {"TXO22400L6.TF", 20271340, 0},
  };
  for (const auto& c : cases) {
    int expiry = 0;
    EXPECT_EQ(optcalc::ExpiryDateOfContract(c.id, c.today, expiry), c.expiry != 0)
        << c.id << " " << c.today;
    if (c.expiry) {
      EXPECT_EQ(expiry, c.expiry) << c.id;
    }
  }
  double years = 0;
  ASSERT_TRUE(optcalc::YearsToExpiry(20270104, 20270120, years));
  EXPECT_DOUBLE_EQ(years, 16.5 / 365);
  ASSERT_TRUE(optcalc::YearsToExpiry(20270120, 20270120, years));
  EXPECT_GT(years, 0);
  ASSERT_TRUE(optcalc::YearsToExpiry(20270121, 20270120, years));
  EXPECT_LT(years, 0);
  EXPECT_FALSE(optcalc::YearsToExpiry(20270199, 20270120, years));
}

}  // namespace
