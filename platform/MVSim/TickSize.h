#pragma once
// Price steps. A price is an integer scaled by 10^decimals; the step depends on the price band
// the price lies in (Taiwan stocks: 0.01 below 10, 0.05 below 50, ... 5 from 1000 up). Band
// bounds are multiples of both neighbouring steps, so "on the grid" is well defined.
#include <cstdint>
#include <utility>
#include <vector>

namespace mvsim {

enum class TickRule { TwStock, TwEtf, TwWarrant, Index, Future, TxOption, HkStock, Rate };

class CTickTable {
 public:
  CTickTable() = default;
  CTickTable(TickRule rule, int decimals);

  int32_t Step(int32_t price) const;  // step of the band holding price
  bool OnGrid(int32_t price) const;
  int32_t Up(int32_t price) const;           // next grid price above a grid price
  int32_t Down(int32_t price) const;         // next grid price below; never below MinPrice
  int32_t RoundDown(double price) const;     // largest grid price <= price (MinPrice at least)
  int32_t RoundUp(double price) const;       // smallest grid price >= price
  int32_t RoundNearest(double price) const;  // ties go up
  int32_t MinPrice() const { return m_min; }
  // (lower bound, step) of every band, ascending.
  std::vector<std::pair<int32_t, int32_t>> Bands() const;
  // Where the bands lie, for a prefetch.
  const void* BandsAddress() const { return m_bands.data(); }

 private:
  struct Band {
    int32_t lower;
    int32_t step;
  };
  const Band& BandOf(int32_t price) const;
  std::vector<Band> m_bands;  // ascending lower bounds, the first at 0
  int32_t m_min = 1;          // the first band's step
};

// Power of ten as a double and as an integer, for 0..6 decimals.
double Scale(int decimals);

}  // namespace mvsim
