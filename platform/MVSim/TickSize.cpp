#include "MVSim/TickSize.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mvsim {

namespace {

// (band lower bound, step) in price units.
std::vector<std::pair<double, double>> RuleBands(TickRule rule) {
  switch (rule) {
    case TickRule::TwStock:
      return {{0, 0.01}, {10, 0.05}, {50, 0.1}, {100, 0.5}, {500, 1}, {1000, 5}};
    case TickRule::TwEtf:
      return {{0, 0.01}, {50, 0.05}};
    case TickRule::TwWarrant:
      return {{0, 0.01}, {5, 0.05}, {10, 0.1}, {50, 0.5}, {100, 1}, {500, 5}};
    case TickRule::Index:
      return {{0, 0.01}};
    case TickRule::Future:
      return {{0, 1}};
    case TickRule::TxOption:
      return {{0, 0.1}, {10, 0.5}, {50, 1}, {500, 5}, {1000, 10}};
    case TickRule::HkStock:
      return {{0, 0.001}, {0.25, 0.005}, {0.5, 0.01}, {10, 0.02}, {20, 0.05}, {100, 0.1},
              {200, 0.2}, {500, 0.5},    {1000, 1},   {2000, 2},  {5000, 5}};
    case TickRule::Rate:  // a rate as a fraction: steps of a thousandth of a percent
      return {{0, 0.00001}};
  }
  return {{0, 0.01}};
}

}  // namespace

double Scale(int decimals) {
  double s = 1;
  for (int i = 0; i < decimals; ++i) s *= 10;
  return s;
}

CTickTable::CTickTable(TickRule rule, int decimals) {
  const double scale = Scale(decimals);
  for (const auto& [lower, step] : RuleBands(rule)) {
    Band band{static_cast<int32_t>(std::llround(lower * scale)),
              static_cast<int32_t>(std::llround(step * scale))};
    if (band.step < 1) band.step = 1;  // a rule finer than the symbol's decimals
    m_bands.push_back(band);
  }
  if (!m_bands.empty()) m_min = m_bands.front().step;
}

const CTickTable::Band& CTickTable::BandOf(int32_t price) const {
  // Through a pointer: a day's plan rounds every minute's prices here, and an unoptimised
  // build would call the vector's accessors at every step.
  const Band* b = m_bands.data();
  const Band* const last = b + m_bands.size() - 1;
  while (b < last && price >= b[1].lower) ++b;
  return *b;
}

std::vector<std::pair<int32_t, int32_t>> CTickTable::Bands() const {
  std::vector<std::pair<int32_t, int32_t>> bands;
  for (const Band& b : m_bands) bands.emplace_back(b.lower, b.step);
  return bands;
}

int32_t CTickTable::Step(int32_t price) const { return BandOf(price).step; }

bool CTickTable::OnGrid(int32_t price) const {
  if (price < MinPrice()) return false;
  const Band& b = BandOf(price);
  return (price - b.lower) % b.step == 0;
}

int32_t CTickTable::RoundDown(double price) const {
  if (!(price >= MinPrice())) return MinPrice();
  const double capped = price > 2.0e9 ? 2.0e9 : price;
  const auto p = static_cast<int32_t>(std::floor(capped));
  const Band& b = BandOf(p);
  return b.lower + (p - b.lower) / b.step * b.step;
}

int32_t CTickTable::RoundUp(double price) const {
  const int32_t down = RoundDown(price);
  return down < price ? Up(down) : down;
}

int32_t CTickTable::RoundNearest(double price) const {
  const int32_t down = RoundDown(price);
  if (down >= price) return down;
  const int32_t up = Up(down);
  return (price - down < up - price) ? down : up;
}

int32_t CTickTable::Up(int32_t price) const { return price + Step(price); }

int32_t CTickTable::Down(int32_t price) const {
  if (price <= MinPrice()) return MinPrice();
  // RoundDown(price - 1) in integers: a book's five levels take this for every quote.
  const int32_t p = std::min<int32_t>(price - 1, 2000000000);
  const Band& b = BandOf(p);
  return b.lower + (p - b.lower) / b.step * b.step;
}

}  // namespace mvsim
