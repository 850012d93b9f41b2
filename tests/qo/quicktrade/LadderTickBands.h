#pragma once
// A tick grid given as bands (lower bound, step) of integer prices, stepping as the symbol key
// library does: at a band's lower edge the step below is the smaller band's.

#include <cstdint>
#include <utility>
#include <vector>

#include "qo/quicktrade/LadderPrices.h"

class CBandTickGrid : public ILadderTickGrid {
 public:
  explicit CBandTickGrid(std::vector<std::pair<int32_t, int32_t>> bands)
      : m_bands(std::move(bands)) {}
  // Taiwan index futures: one point, no decimals.
  static CBandTickGrid Futures() { return CBandTickGrid({{0, 1}}); }
  // Taiwan index options at one decimal: 0.1 below 10, 0.5 below 50, 1 below 500, 5 below
  // 1000, 10 above.
  static CBandTickGrid Options() {
    return CBandTickGrid({{0, 1}, {100, 5}, {500, 10}, {5000, 50}, {10000, 100}});
  }
  static CBandTickGrid Constant(int32_t step) { return CBandTickGrid({{0, step}}); }

  int32_t FindSpread(int32_t price) const override {
    int32_t step = m_bands.front().second;
    for (const auto& [lower, s] : m_bands)
      if (price >= lower) step = s;
    return step;
  }
  int32_t CheckUpperPrice(int32_t price) const override {
    const int32_t step = FindSpread(price);
    const int32_t r = price % step;
    return r == 0 ? price : price - r + step;
  }
  int32_t FindUpperPrice1(int32_t price) const override {
    const int32_t on = CheckUpperPrice(price);
    return on != price ? on : price + FindSpread(price);
  }
  int32_t FindLowerPrice(int32_t price) const override {
    const int32_t step = FindSpread(price);
    const int32_t r = price % step;
    return r != 0 ? price - r : price - FindSpread(price - 1);
  }
  int32_t FindLowerPrice1(int32_t price) const override { return FindLowerPrice(price); }

 private:
  std::vector<std::pair<int32_t, int32_t>> m_bands;
};
