#pragma once
// Internal to the TATLBObj*.cpp sources: what several of them share (they compile in batches,
// so each helper lives once). Not for callers of the chart.

#include <cstdint>
#include <string>

#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Module.h"

namespace tlb::detail {

using FU = CFrequencyUtility;

inline constexpr int32_t kNoDateMark = 19700101;
inline constexpr int kSlotText = 21;
inline constexpr int kSlotUp = 28;
inline constexpr int kSlotDown = 29;
inline constexpr UINT kNoValueText = 41169;

inline int YearOf(int32_t d) { return d / 10000; }
inline int MonthOf(int32_t d) { return d / 100 % 100; }
inline int DayOf(int32_t d) { return d % 100; }

inline std::string Res(UINT id) { return win::LoadStringText(id); }

// Today's date of the key: its end date, else its trading date; 0 when it has neither.
inline int32_t TodayOf(CStockKey* pKey) {
  if (!pKey) return 0;
  int32_t d = pKey->GetEndDate();
  if (d == FIELD_NO_VALUE || d == 0) d = pKey->GetTradingDate();
  return d == FIELD_NO_VALUE ? 0 : d;
}

// The date text of a bar by frequency (tip and title line).
std::string PeriodDateText(int freq, int32_t date, int32_t time);

}  // namespace tlb::detail
