#pragma once
// The K-line pane's quote bars: three bar records, oldest first, the newest being the period
// still trading, built from the newest history bars, the day's ticks or minute bars and the
// current quote of a key. The chart windows merge them into their chart model.

#include <cstdint>
#include <vector>

#include "qoStock/HistData.h"

class CStockKey;

// The newest (at most three) history bars of one frequency of a key, as the pane last asked for
// them, with the acknowledgement date and the history count of that frequency.
struct KChartHistBars {
  std::vector<QOHistData> bars;  // oldest first
  int nCount = 0;
  int nAckDate = 0;
  int nHistCount = 0;

  void Clear() {
    bars.clear();
    nCount = 0;
    nAckDate = 0;
    nHistCount = 0;
  }
};

namespace kchart {

inline constexpr int kQuoteBarCount = 3;
inline constexpr int kQuoteBarBytes = kQuoteBarCount * static_cast<int>(sizeof(QOHistData));
inline constexpr int32_t kEmptyPrice = INT32_MIN;

// Today of the key: its end date, else its trading date; 0 when neither is known.
int32_t GetKeyToday(const CStockKey* pKey);
// Whether today opens a new week, month, quarter, half-year or year after lastDate.
bool IsNewPeriod(int32_t lastDate, int32_t today, int nFreq);
// Days since 1970-01-01 of a yyyymmdd date (proleptic Gregorian).
int DaysFromDate(int32_t date);
// Day of week of a yyyymmdd date, 1 Sunday to 7 Saturday.
int DayOfWeek(int32_t date);

}  // namespace kchart
