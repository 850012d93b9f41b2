#pragma once
// The captions of the rows the intraday charts give the inspect window and their tips, and the
// colour slots those rows are drawn in: one name for each, whichever chart asks.

#include "win/Types.h"

namespace tick_texts {

enum : UINT {
  kName = 39016,
  kTime = 39122,
  kPrice = 39001,
  kChange = 40001,
  kRatio = 40002,
  kVolume = 39005,
  kTotal = 39006,
  kMinuteTime = 39125,
  kMinuteVolume = 39126,
  kValue = 39018,
  kNoData = 39119,
  kBarTip = 43756,
};

constexpr int kSlotFlat = 27;
constexpr int kSlotRise = 28;
constexpr int kSlotFall = 29;
constexpr int kSlotBenchFirst = 79;
constexpr int kSlotBenchLast = 88;

}  // namespace tick_texts
