#pragma once
// The option strategy engine: for the legs of a strategy (futures and options, bought or sold),
// the profit and loss over a range of the underlying's price, per leg and in total, the five
// sensitivities, seven statistics and the break-even points. Pure functions of their inputs
// (the riskless rate aside, which Set_RisklessR keeps); the formulas are in README.md.

#include <cstdint>
#include <memory>
#include <vector>

namespace OptionCalcEng {

inline constexpr int32_t ITEM_FUTURES = 1;
inline constexpr int32_t ITEM_OPTION = 2;

// One leg, 48 bytes as the callers lay it out.
struct Item {
  int32_t nKind = 0;        // ITEM_FUTURES, ITEM_OPTION
  int32_t nBuy = 0;         // 1 bought, 0 sold
  double dPrice = 0;        // the leg's price (premium or futures price)
  int32_t nVolume = 0;      // contracts
  int32_t nCall = 0;        // options: non-zero a call
  int32_t nStrike = 0;      // options: the strike
  int32_t nDays = 0;        // days to the last trading day
  int32_t nMultiplier = 0;  // the product value of a point
  int32_t nReserved = 0;
  double dPointValue = 0;  // options: the value of a point; 0 takes the multiplier
};
static_assert(sizeof(Item) == 48);

// The statistics: seven doubles first (the callers copy these 56 bytes), then the break-even
// points.
struct StatData {
  double dMaxProfit = 0;    // the total's highest value over the range
  double dMaxLoss = 0;      // its lowest value (negative for a loss)
  double dWinRate = 0;      // probability of a profit at the last trading day (0 to 1)
  double dExpProfit = 0;    // expected profit: the mean of the total's positive part
  double dExpValue = 0;     // expected profit and loss
  double dExpLoss = 0;      // expected loss: the mean of the total's negative part, as a magnitude
  double dNetPremium = 0;   // premiums taken less premiums paid, in money
  std::vector<double> breakEven;  // ascending prices where the total crosses zero
};

// Curves of one calculation: (legs + 1) curves of points values, leg 0 first, the total last.
struct Series {
  int nCurves = 0;
  int nPoints = 0;
  std::vector<double> values;  // curve c, point i at c * nPoints + i
  double At(int curve, int point) const {
    return values[static_cast<std::size_t>(curve) * static_cast<std::size_t>(nPoints) +
                  static_cast<std::size_t>(point)];
  }
};

// The five sensitivities of each curve, sensitivity k (1 to 5: delta, gamma, theta a day, vega
// a volatility point, rho a rate point) in series k - 1.
struct Greeks {
  Series sensitivity[5];
};

}  // namespace OptionCalcEng

class COptionCalcEng {
 public:
  // The riskless rate in percent a year.
  static void Set_RisklessR(double percent);
  static double Get_RisklessR();

  // count legs; S the underlying's price; vol1 and vol2 volatilities in percent a year (vol2
  // when above 0, else vol1); range the half width of the price range in percent of S (above 0);
  // step the price step (1 when not above 0); atExpiry: the curves show the last trading day's
  // profit and loss, else the value after `days` less none (the remaining days' time value kept);
  // days the days left. first, last: the range's first and last price; pnl and greeks the curves
  // (each may be null). Null for no leg, no items, S not above 0 or a range not above 0.
  static std::unique_ptr<OptionCalcEng::StatData> CalcStrategyStat(
      int count, const OptionCalcEng::Item* items, double S, double vol1, double vol2,
      double range, int step, int* first, int* last, bool atExpiry, int days,
      OptionCalcEng::Series* pnl, OptionCalcEng::Greeks* greeks);

  // The profit and loss of the legs at one price of the underlying (in money), with the
  // volatility (a fraction) and the years left; years 0 is the last trading day.
  static double LegValue(const OptionCalcEng::Item& item, double price, double sigma,
                         double years, double rate);
};
