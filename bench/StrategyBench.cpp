// The option strategy engine on the road of the strategy order view's chart: one butterfly's
// profit and loss curves (each leg and the total) over 501 prices of the underlying, with the
// five sensitivities, the statistics and the break-even points (target 1 ms); beside it the
// same total evaluated price by price, leg by leg, through the engine's single-price call.

#include <benchmark/benchmark.h>

#include "qoTrade/OptionCalcEng.h"

namespace {

OptionCalcEng::Item Leg(bool buy, int strike, double premium, int volume) {
  OptionCalcEng::Item i;
  i.nKind = OptionCalcEng::ITEM_OPTION;
  i.nBuy = buy;
  i.nCall = 1;
  i.nStrike = strike;
  i.dPrice = premium;
  i.nVolume = volume;
  i.nDays = 30;
  i.nMultiplier = 50;
  i.dPointValue = 50;
  return i;
}

const OptionCalcEng::Item kButterfly[] = {Leg(true, 22400, 180, 1), Leg(false, 22500, 120, 1),
                                          Leg(false, 22500, 120, 1), Leg(true, 22600, 70, 1)};
// 22500 less and plus 250 points: 501 prices a point apart.
constexpr double kRange = 250.0 / 22500.0 * 100.0;

void BM_StrategyCurves(benchmark::State& state) {
  OptionCalcEng::Series pnl;
  OptionCalcEng::Greeks greeks;
  int points = 0;
  for (auto _ : state) {
    auto stat = COptionCalcEng::CalcStrategyStat(4, kButterfly, 22500, 20, 18, kRange, 1, nullptr,
                                                 nullptr, true, 30, &pnl, &greeks);
    benchmark::DoNotOptimize(stat->breakEven.data());
    points = pnl.nPoints;
  }
  state.counters["points"] = points;
  state.SetLabel("4 legs, curves + 5 sensitivities + statistics; target <= 1 ms");
}
BENCHMARK(BM_StrategyCurves)->Unit(benchmark::kMicrosecond);

void BM_StrategyCurvesPeer(benchmark::State& state) {
  const double rate = COptionCalcEng::Get_RisklessR() / 100.0;
  for (auto _ : state) {
    double sum = 0;
    for (int price = 22250; price <= 22750; ++price)
      for (const OptionCalcEng::Item& leg : kButterfly)
        sum += COptionCalcEng::LegValue(leg, price, 0.18, 30 / 365.0, rate);
    benchmark::DoNotOptimize(sum);
  }
  state.SetLabel("peer: the total alone, price by price through the single-price call");
}
BENCHMARK(BM_StrategyCurvesPeer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
