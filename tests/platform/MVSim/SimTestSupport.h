#pragma once
// What the simulated market's tests share.

#include <cstdint>

#include "MVSim/SimCalendar.h"
#include "MVSim/SimMarket.h"

// The day number of the tests' market day, a Wednesday.
inline const int kDay = mvsim::DayFromYmd(20261216);

// Settings of a market day: the seed's random walk on Wednesday 2026-12-16 from 09:00.
inline mvsim::SimSettings Seeded(uint64_t seed) {
  mvsim::SimSettings s;
  s.seed = seed;
  s.date = 20261216;
  s.startTime = 9 * 3600;
  return s;
}
